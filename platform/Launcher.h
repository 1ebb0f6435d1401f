#pragma once

#include <QString>

// Starts programs. Two ways, as the run commands expect them:
// - shellOpen: the desktop's "open" of a program with an argument text. Fire and forget: the
//   child is not tracked and a failure is silent.
// - startProcess: the window's one process launcher. It starts the command text only when the
//   child it started last has ended (or none was started); otherwise it does nothing. It never
//   waits for the child. Failures are raised as Failure: "Cannot execute empty command-line",
//   or "Failed to execute <command text> : <system error number>".
// A console program gets a terminal window of its own that stays open when the program ends.
class Launcher {
public:
    virtual ~Launcher() = default;
    virtual void shellOpen(const QString& file, const QString& parameters) = 0;
    virtual void startProcess(const QString& commandText) = 0;
    // Whether the child of startProcess is still running.
    virtual bool processRunning() = 0;
};
