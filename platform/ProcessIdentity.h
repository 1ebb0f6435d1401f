#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// Which process this is, in a form that outlives it: a process id is reused once its process
// has ended, so the id comes with the moment the process started (in clock ticks since boot)
// and the boot it started in.
struct ProcessIdentity {
    qint64 pid = 0;
    quint64 startTicks = 0;
    QByteArray bootId;

    static ProcessIdentity own();
    // A running process, by its id; nothing when none runs under it.
    static std::optional<ProcessIdentity> of(qint64 pid);
    // Whether the process this names still runs: one of that id, started at that moment in
    // this boot.
    bool running() const;

    bool operator==(const ProcessIdentity&) const = default;
};
