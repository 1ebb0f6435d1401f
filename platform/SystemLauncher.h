#pragma once

#include "platform/ChildWatch.h"
#include "platform/DriveMap.h"
#include "platform/Launcher.h"
#include "platform/Terminal.h"

#include <QDeadlineTimer>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

class QTemporaryDir;

// Starts programs on this system, each inside a terminal window (see Terminal) that runs the
// console host around it. Programs and folders come as the program's path texts and are found
// through the drive map and $PATH, read at each launch. Every window starts in a session of
// its own, so nothing that happens to the IDE's own terminal reaches the programs. Each
// terminal is a child of this process, collected as soon as its window closes.
class SystemLauncher : public Launcher {
public:
    // consoleHost: the native path of the console host, by default the one beside this
    // program.
    explicit SystemLauncher(const DriveMap& drives, QString consoleHost = defaultConsoleHost());
    // Leaves every program running: closing the IDE stops nothing it started. Windows still
    // open are no longer collected, so the launcher lives as long as the program.
    ~SystemLauncher() override;

    SystemLauncher(const SystemLauncher&) = delete;
    SystemLauncher& operator=(const SystemLauncher&) = delete;

    static QString defaultConsoleHost();

    // The parameters are an argument text split as Windows does. Detached and silent: nothing
    // is reported if the program cannot start, and it runs at normal priority.
    void shellOpen(const QString& file, const QString& parameters) override;

    // Both start the program at idle priority. They return once its terminal is on its way,
    // without waiting for the window: a terminal may take seconds to open, and the IDE goes on
    // meanwhile. The console host then says whether the program started; until it does (or
    // the window closes, or startPatience has passed) the start is pending and counts as
    // running. A program the system refuses, or a window that closes before it started, is
    // reported to the late-failure handler with the system's error number or the reason.
    void startProcess(const QString& commandText) override;
    void startProgram(const QString& file, const QString& parameters) override;

    // Follows the program, not its window: the console host says when the program has
    // ended, and a window that has closed ends it too. A pending start is running.
    bool processRunning() override;

    void setLateFailureHandler(LateFailureHandler handler) override;

private:
    struct Ready {
        QString searchPath;
        Terminal terminal;
    };
    // Raises NoTerminal on a machine without a terminal.
    Ready readyToStart();
    void startTracked(const Terminal& terminal, const ResolvedCommand& command,
                      const QString& commandText);
    void checkStart();
    void stopFollowing();
    void dropStatusFolder();
    void forgetClosedWindows();
    void reportLate(const Failure& failure);

    DriveMap m_drives;
    QString m_consoleHost;
    // The terminal of the program started last, while that runs.
    std::unique_ptr<ChildWatch> m_window;
    std::unique_ptr<QTemporaryDir> m_status; // where its console host reports
    // While the program started last has not been heard of: what its failure would name, and
    // how long its word is awaited.
    struct PendingStart {
        QString commandText;
        QDeadlineTimer patience;
    };
    std::optional<PendingStart> m_pending;
    QTimer m_startCheck; // looks at the pending start from the event loop
    LateFailureHandler m_lateFailure;
    std::vector<std::unique_ptr<ChildWatch>> m_closing; // other windows, until they have closed
};
