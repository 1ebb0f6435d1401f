#pragma once

#include "platform/Failure.h"

#include <QString>

// Starts programs. Two ways, as the run commands expect them:
// - shellOpen: the desktop's "open" of a program with an argument text. Fire and forget: the
//   child is not tracked and a failure is silent.
// - startProcess and startProgram: start the program and follow it, so that processRunning
//   can tell whether the one started last still runs. They start what they are given and
//   never wait for the program to end: whether a start may happen at all is the run
//   commands' rule. Failures are raised as Failure: "Failed to execute <command text> :
//   <system error number>".
// Every program gets a terminal window of its own that stays open when the program ends. With
// no terminal on the machine nothing starts: each way raises NoTerminal instead.
class Launcher {
public:
    virtual ~Launcher() = default;
    // The file is one program path text, never split at blanks.
    virtual void shellOpen(const QString& file, const QString& parameters) = 0;
    // A command text split as Windows splits a command line: its program may be unquoted
    // and hold blanks.
    virtual void startProcess(const QString& commandText) = 0;
    // One program path text, not split, as shellOpen takes it. Failures name the command text
    // file + " " + parameters.
    virtual void startProgram(const QString& file, const QString& parameters) = 0;
    // Whether the program the launcher started last is still running. Its window may stay
    // open after it has ended: that does not count.
    virtual bool processRunning() = 0;
};

// Programs are shown in a terminal window, and the machine has none.
class NoTerminal : public Failure {
public:
    NoTerminal()
        : Failure(QStringLiteral(
              "No terminal program found. Tesvio shows every program it starts in a terminal "
              "window: install one, for example xterm (sudo apt install xterm), then try again."))
    {
    }
};
