#pragma once

#include "platform/Failure.h"
#include "run/ProcessLauncher.h"

#include <QString>
#include <functional>

class SourceEditor;
struct Platform;
struct Settings;

// Execute, Debugg and the interpreter and command buttons. The editor text goes to a scratch
// file in the settings folder, then a separate program is started; nothing waits for it.
// A start's failure ends the command as a Failure; one that comes to light only after the
// command has returned (its program's window said so later) goes to reportFailure instead.
class RunCommands {
public:
    static const QString ScratchRunFile;
    static const QString ScratchDebugFile;
    // Put before the user's program, so that line k of the editor is line k + 3 of the
    // debugged file and the debugger stops before the first of them.
    static const QByteArray DebugPreamble;

    RunCommands(SourceEditor& mainEditor, SourceEditor& debugEditor, Settings& settings,
                Platform& platform, std::function<void()> showDebugPage,
                std::function<void(const Failure&)> reportFailure);

    void run();
    void debug();
    void pythonInterpreter();
    void secondInterpreter();
    void commandLine(const QString& commandText);

private:
    // A machine without a terminal gets a message, not a failure.
    void launch(const std::function<void()>& start);

    SourceEditor& m_main;
    SourceEditor& m_debug;
    Settings& m_settings;
    Platform& m_platform;
    std::function<void()> m_showDebugPage;
    // Execute from the command line and the command page; the shell's starts bypass it.
    ProcessLauncher m_process;
};
