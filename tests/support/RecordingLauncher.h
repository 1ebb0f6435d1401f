#pragma once

#include "platform/Launcher.h"

#include <QList>

// Records every start instead of starting anything: a launcher with no rules of its own.
// Whether the program started last still runs is the test's answer (`running`); with
// `noTerminal` set, every start fails as on a machine without a terminal. failLate() stands
// for a start that the system refuses after the start has returned.
class RecordingLauncher : public Launcher {
public:
    struct Start {
        QString kind; // "shell", "process" (a command text) or "program" (file and parameters)
        QString file; // the program, or the process's command text
        QString parameters;
        friend bool operator==(const Start&, const Start&) = default;
    };
    QList<Start> starts;
    bool running = false;
    bool noTerminal = false;

    void shellOpen(const QString& file, const QString& parameters) override
    {
        record({QStringLiteral("shell"), file, parameters});
    }
    void startProcess(const QString& commandText) override
    {
        record({QStringLiteral("process"), commandText, {}});
    }
    void startProgram(const QString& file, const QString& parameters) override
    {
        record({QStringLiteral("program"), file, parameters});
    }
    bool processRunning() override { return running; }
    void setLateFailureHandler(LateFailureHandler handler) override
    {
        m_lateFailure = std::move(handler);
    }

    // Whether a late failure would reach anyone.
    bool hasLateFailureHandler() const { return bool(m_lateFailure); }
    void failLate(const Failure& failure)
    {
        if (m_lateFailure)
            m_lateFailure(failure);
    }

private:
    void record(const Start& start)
    {
        if (noTerminal)
            throw NoTerminal();
        starts.append(start);
    }

    LateFailureHandler m_lateFailure;
};
