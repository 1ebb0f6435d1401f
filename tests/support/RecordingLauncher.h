#pragma once

#include "platform/Failure.h"
#include "platform/Launcher.h"

#include <QList>

// Records every start instead of starting anything. The process launcher keeps its rule for
// an empty command text, so that handlers see the same failure as with the real one; with
// `noTerminal` set, every start fails as on a machine without a terminal.
class RecordingLauncher : public Launcher {
public:
    struct Start {
        QString kind; // "shell", "process" (a command text) or "program" (file and parameters)
        QString file; // the program, or the process's command text
        QString parameters;
        friend bool operator==(const Start&, const Start&) = default;
    };
    QList<Start> starts;
    bool noTerminal = false;

    void shellOpen(const QString& file, const QString& parameters) override
    {
        record({QStringLiteral("shell"), file, parameters});
    }
    void startProcess(const QString& commandText) override
    {
        if (commandText.isEmpty())
            throw Failure(QStringLiteral("Cannot execute empty command-line"));
        record({QStringLiteral("process"), commandText, {}});
    }
    void startProgram(const QString& file, const QString& parameters) override
    {
        if (file.isEmpty() && parameters.isEmpty())
            throw Failure(QStringLiteral("Cannot execute empty command-line"));
        record({QStringLiteral("program"), file, parameters});
    }
    bool processRunning() override { return false; }

private:
    void record(const Start& start)
    {
        if (noTerminal)
            throw NoTerminal();
        starts.append(start);
    }
};
