#include "app/WindowTitles.h"

#include "platform/NativeName.h"

WindowTitles::WindowTitles(QWidget* window) : m_window(window)
{
    setCaption(m_applicationTitle);
}

QString WindowTitles::titleText(const QString& path)
{
    qsizetype cut = -1;
    for (const QChar separator : {u'\\', u'/', u':'})
        cut = std::max(cut, path.lastIndexOf(separator));
    return path.mid(cut + 1) + QStringLiteral(" ~ Tesvio");
}

void WindowTitles::showTitleTextOf(const QString& path)
{
    m_applicationTitle = titleText(path);
    setCaption(m_applicationTitle);
}

void WindowTitles::setCaption(const QString& caption)
{
    m_caption = caption;
    // A file name that is not UTF-8 leaves the program with U+FFFD for each stray byte, as the
    // window draws it, rather than the "?" that Qt would make of it.
    const QString asDrawn = NativeName::shown(caption);
    // Qt reads "[*]" in a title as the modified mark; a file name may hold it literally.
    QString title = asDrawn;
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    if (m_window) {
        m_window->setWindowTitle(title);
        // A screen reader names the window by this, and reads it literally.
        m_window->setAccessibleName(asDrawn);
    }
}
