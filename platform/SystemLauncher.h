#pragma once

#include "platform/DriveMap.h"
#include "platform/Launcher.h"
#include "platform/Terminal.h"

#include <QString>
#include <memory>
#include <sys/types.h>
#include <vector>

class QTemporaryDir;

// Starts programs on this system, each inside a terminal window (see Terminal) that runs the
// console host around it. Programs and folders come as the program's path texts and are found
// through the drive map and $PATH, read at each launch. Every window starts in a session of
// its own, so nothing that happens to the IDE's own terminal reaches the programs.
class SystemLauncher : public Launcher {
public:
    // consoleHost: the native path of the console host, by default the one beside this
    // program.
    explicit SystemLauncher(const DriveMap& drives, QString consoleHost = defaultConsoleHost());
    // Leaves every program running: closing the IDE stops nothing it started.
    ~SystemLauncher() override;

    SystemLauncher(const SystemLauncher&) = delete;
    SystemLauncher& operator=(const SystemLauncher&) = delete;

    static QString defaultConsoleHost();

    // The parameters are an argument text split as Windows does. Detached and silent: nothing
    // is reported if the program cannot start, and it runs at normal priority.
    void shellOpen(const QString& file, const QString& parameters) override;

    // Both start the program at idle priority and wait only until it has started, so that a
    // program the system refuses is reported with the system's error number.
    void startProcess(const QString& commandText) override;
    void startProgram(const QString& file, const QString& parameters) override;

    // Follows the program, not its window: the console host says when the program has
    // ended, and a window that has closed ends it too.
    bool processRunning() override;

private:
    struct Ready {
        QString searchPath;
        Terminal terminal;
    };
    // Raises NoTerminal on a machine without a terminal.
    Ready readyToStart();
    void startTracked(const Terminal& terminal, const ResolvedCommand& command,
                      const QString& commandText);
    void dropStatusFolder();
    struct Start {
        int error = 0;             // exec's error number for the program; 0 once it runs
        bool windowClosed = false; // and its window has closed already (and is reaped)
    };
    Start awaitStart(pid_t window, const QString& statusFolder, const QString& commandText);
    void reapClosedWindows();

    DriveMap m_drives;
    QString m_consoleHost;
    pid_t m_window = -1; // the terminal of the program started last, while that runs
    std::unique_ptr<QTemporaryDir> m_status; // where its console host reports
    std::vector<pid_t> m_closing;            // other windows, reaped once they have closed
};
