#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// The application title (the program's name in the task list and the title of the error
// dialog) and the caption of the main window. Both start as "Tesvio". The window's accessible
// name is its caption.
class WindowTitles {
public:
    explicit WindowTitles(QWidget* window);

    // The file-name part of a path (after its last "\", "/" or ":") followed by " ~ Tesvio".
    static QString titleText(const QString& path);

    // Sets the application title, then the caption, to the title text of the path.
    void showTitleTextOf(const QString& path);
    void setCaption(const QString& caption);

    const QString& applicationTitle() const { return m_applicationTitle; }
    const QString& caption() const { return m_caption; }

private:
    QPointer<QWidget> m_window;
    QString m_applicationTitle = QStringLiteral("Tesvio");
    QString m_caption;
};
