#pragma once

#include "platform/Failure.h"

#include <QString>
#include <functional>

// Starts programs. Two ways, as the run commands expect them:
// - shellOpen: the desktop's "open" of a program with an argument text. Fire and forget: the
//   child is not tracked and a failure is silent.
// - startProcess and startProgram: start the program and follow it, so that processRunning
//   can tell whether the one started last still runs. They start what they are given and
//   never wait for the program to end: whether a start may happen at all is the run
//   commands' rule. Failures are raised as Failure: "Failed to execute <command text> :
//   <system error number>".
//   What can be known at once fails at once, from the call. A launcher may also return before
//   the program has started, while it waits for word from the program's window: that start
//   counts as running, and a failure found later goes to the late-failure handler, from the
//   event loop.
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

    // Where the failures of starts that return before their program has started go. It is
    // called from the event loop, never from inside a call of this launcher; whoever sets it
    // sets an empty one before what it calls goes away. Empty (the default): they are dropped.
    using LateFailureHandler = std::function<void(const Failure&)>;
    virtual void setLateFailureHandler(LateFailureHandler handler) = 0;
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
