#pragma once

#include "platform/Launcher.h"

#include <QString>

// The window's one process launcher, shared by Execute from the command line and the command
// page. It starts a program only when the one it started last has ended (or none was
// started); while that still runs, a start does nothing at all, and says nothing. A start
// with an empty command text fails with "Cannot execute empty command-line". The platform's
// launcher does the starting and tells whether the program still runs; a start it has not
// finished yet counts as running.
class ProcessLauncher {
public:
    // The platform's launcher may hear of a start's failure only after the start has returned:
    // such failures go to reportLateFailure, for as long as this launcher lives.
    ProcessLauncher(Launcher& launcher, Launcher::LateFailureHandler reportLateFailure);
    ~ProcessLauncher();

    ProcessLauncher(const ProcessLauncher&) = delete;
    ProcessLauncher& operator=(const ProcessLauncher&) = delete;

    // A command text, split by the launcher.
    void startProcess(const QString& commandText);
    // One program path, blanks and all, and its argument text.
    void startProgram(const QString& file, const QString& parameters);

private:
    // Whether the start goes ahead; one with an empty command text fails.
    bool mayStart(bool emptyCommand);

    Launcher& m_launcher;
};
