#pragma once

#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "support/ScriptedDialogs.h"

#include <QTemporaryDir>
#include <memory>

class TForm1;

// A temporary data home holding the drives, the disk seen through it, scripted dialogs, and
// a record of the program being killed.
class TestDrive {
public:
    TestDrive();
    ~TestDrive();

    QString native(const QString& pathText) const { return files.nativePath(pathText); }
    void write(const QString& pathText, const QByteArray& bytes) const;
    QByteArray read(const QString& pathText) const;
    bool exists(const QString& pathText) const;
    void makeDirectory(const QString& pathText) const;
    // The settings folder with its three files.
    void writeSettings(const QByteArray& python, const QByteArray& interpreter,
                       const QByteArray& projects) const;

    // Creates the main window over this drive, which runs its start-up with the arguments.
    TForm1& startForm(const QStringList& arguments = {});
    TForm1& form() { return *m_form; }

    QTemporaryDir home;
    FileSystem files;
    ScriptedDialogs dialogs;
    int kills = 0;
    Platform platform;

private:
    std::unique_ptr<TForm1> m_form;
};
