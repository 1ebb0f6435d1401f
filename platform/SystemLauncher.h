#pragma once

#include "platform/DriveMap.h"
#include "platform/Launcher.h"

#include <sys/types.h>

// Starts programs on this system, each inside a terminal window (see Terminal). Programs and
// folders come as the program's path texts and are found through the drive map and $PATH,
// read at each launch.
class SystemLauncher : public Launcher {
public:
    explicit SystemLauncher(const DriveMap& drives);
    // Leaves the child running: closing the IDE stops no program it started.
    ~SystemLauncher() override;

    SystemLauncher(const SystemLauncher&) = delete;
    SystemLauncher& operator=(const SystemLauncher&) = delete;

    // The file is one program path text (not split at blanks), the parameters an argument
    // text split as Windows does. Detached and silent: nothing is reported if it cannot start.
    void shellOpen(const QString& file, const QString& parameters) override;

    // Starts the command text at idle priority without waiting for it, unless the child
    // started last is still running. A program that is missing or cannot be executed is
    // reported at once with the system's error number.
    void startProcess(const QString& commandText) override;

    bool processRunning() override;

private:
    DriveMap m_drives;
    pid_t m_child = -1;
};
