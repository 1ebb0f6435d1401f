#pragma once

#include "platform/Failure.h"
#include "platform/Launcher.h"

#include <QList>

// Records every start instead of starting anything. The process launcher keeps its rule for
// an empty command text, so that handlers see the same failure as with the real one.
class RecordingLauncher : public Launcher {
public:
    struct Start {
        QString kind; // "shell" or "process"
        QString file; // the shell's program, or the process's command text
        QString parameters;
        friend bool operator==(const Start&, const Start&) = default;
    };
    QList<Start> starts;

    void shellOpen(const QString& file, const QString& parameters) override
    {
        starts.append({QStringLiteral("shell"), file, parameters});
    }
    void startProcess(const QString& commandText) override
    {
        if (commandText.isEmpty())
            throw Failure(QStringLiteral("Cannot execute empty command-line"));
        starts.append({QStringLiteral("process"), commandText, {}});
    }
    bool processRunning() override { return false; }
};
