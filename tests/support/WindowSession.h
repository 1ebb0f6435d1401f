#pragma once

#include "support/StartedWindow.h"
#include "workspace/Document.h"
#include "workspace/Settings.h"

#include <QTest>

// The window driven through its handlers, as a user drives it, with every box answered from
// a script: the suites about files on disk and what the world does to them.
struct WindowSession : StartedWindow {
    using StartedWindow::StartedWindow;
    Document& document() { return form->document(); }
    Settings& settings() { return form->settings(); }
    QString native(const QString& text) { return drive.native(text); }
    QStringList errors() const { return drive.dialogs.texts(QStringLiteral("error")); }

    void open(const QString& path)
    {
        drive.dialogs.answerOpen(path);
        form->MenuItem3Click();
    }
    void save() { form->MenuItem4Click(); }
    void saveAs(const QString& path)
    {
        drive.dialogs.answerSave(path);
        form->MenuItem8Click();
    }
    void type(const QString& text) { QTest::keyClicks(&editor(), text); }
    void createProject(const QString& root, const QString& name, const QString& author)
    {
        settings().ProjectsPath = root;
        ui->Edit2->setText(name);
        ui->Author->setPlainText(author);
        form->BitBtn11Click();
    }
    void saveGrid(const QString& name)
    {
        drive.dialogs.answerSave(name);
        form->BitBtn19Click();
    }
};

// What the general error dialog shows for a failure's message.
inline QString errorText(const QString& message)
{
    return message + u'.' + ErrorDialogTail;
}

inline QString cannotOpen(const QString& path)
{
    return errorText(QStringLiteral("Unable to open file \"%1\"").arg(path));
}

inline QString cannotCreate(const QString& path)
{
    return errorText(QStringLiteral("Unable to create file \"%1\"").arg(path));
}

inline QString notRegular(const QString& path)
{
    return errorText(
        QStringLiteral("Unable to open file \"%1\", which is not a regular file").arg(path));
}
