#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT (a logout, a closed terminal, Ctrl+C) end the program as they
// always do, but only once it has done what must not be lost: the signal handler only writes
// the signal's number to a pipe, and the event loop reads it, runs the last work, then raises
// the signal again with its default action.
class ShutdownSignals : public QObject {
    Q_OBJECT
public:
    // One at a time in a process.
    explicit ShutdownSignals(std::function<void()> lastWork, QObject* parent = nullptr);
    ~ShutdownSignals() override;

private:
    void arrived();

    std::function<void()> m_lastWork;
    QSocketNotifier* m_notifier = nullptr;
};
