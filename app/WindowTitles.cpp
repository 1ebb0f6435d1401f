#include "app/WindowTitles.h"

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
    // Qt reads "[*]" in a title as the modified mark; a file name may hold it literally.
    QString shown = caption;
    shown.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    if (m_window) {
        m_window->setWindowTitle(shown);
        // A screen reader names the window by this, and reads it literally.
        m_window->setAccessibleName(caption);
    }
}
