#pragma once

#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "platform/SystemLauncher.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"

#include <QTemporaryDir>
#include <memory>

class TForm1;

// What the general error dialog shows after the failure's message.
inline const QString ErrorDialogTail = QStringLiteral(
    "\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.");

// A temporary data home holding the drives, the disk seen through it, scripted dialogs, and
// a record of the program being killed.
class TestDrive {
public:
    // Starts are only recorded (in `recorder`), or really made (by `system`).
    enum class Starts { Recorded, Real };
    explicit TestDrive(Starts starts = Starts::Recorded);
    ~TestDrive();

    QString native(const QString& pathText) const { return files.nativePath(pathText); }
    QByteArray nativeName(const QString& pathText) const;
    void write(const QString& pathText, const QByteArray& bytes) const;
    QByteArray read(const QString& pathText) const;
    bool exists(const QString& pathText) const;
    void makeDirectory(const QString& pathText) const;
    // The settings folder with its three files.
    void writeSettings(const QByteArray& python, const QByteArray& interpreter,
                       const QByteArray& projects) const;

    // Creates the main window over this drive, which runs its start-up with the arguments, then
    // builds the pages that wait until they are first needed, so that every control is there.
    TForm1& startForm(const QStringList& arguments = {});
    // The same, but leaves the window as its start-up left it.
    TForm1& startFormAsStarted(const QStringList& arguments = {});
    TForm1& form() { return *m_form; }
    // Closes the window and destroys it, as the program does once its window has closed; the
    // drive, dialogs and launchers stay.
    void closeForm();

    QTemporaryDir home;
    FileSystem files;
    ScriptedDialogs dialogs;
    RecordingLauncher recorder;
    std::unique_ptr<SystemLauncher> system;
    int kills = 0;
    Platform platform;

private:
    std::unique_ptr<TForm1> m_form;
};
