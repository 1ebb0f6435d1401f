#pragma once

#include <QString>

class Launcher;

// The window's one process launcher, shared by Execute from the command line and the command
// page. It starts a program only when the one it started last has ended (or none was
// started); while that still runs, a start does nothing at all, and says nothing. A start
// with an empty command text fails with "Cannot execute empty command-line". The platform's
// launcher does the starting and tells whether the program still runs.
class ProcessLauncher {
public:
    explicit ProcessLauncher(Launcher& launcher);

    // A command text, split by the launcher.
    void startProcess(const QString& commandText);
    // One program path, blanks and all, and its argument text.
    void startProgram(const QString& file, const QString& parameters);

private:
    // Whether the start goes ahead; one with an empty command text fails.
    bool mayStart(bool emptyCommand);

    Launcher& m_launcher;
};
