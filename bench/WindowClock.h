#pragma once

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QFile>
#include <QtGlobal>

#include <ctime>

// What the benchmarks that drive the real window share: waiting for it to settle, and reading
// the process's memory.

// Runs the event loop until nothing is left to do: every posted event delivered, every
// pending paint made. Timers not yet due (the caret's blink) do not count. A window that never
// settles within `patienceMs` is a fault of its own: give up on it rather than hang.
inline void runUntilIdle(qint64 patienceMs = 60'000)
{
    QElapsedTimer running;
    running.start();
    while (QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents))
        if (running.elapsed() > patienceMs)
            qFatal("bench: the window never becomes idle");
}

// The processor time the calling thread has used, in nanoseconds: what a step costs the
// window's own thread, whatever else the machine runs meanwhile.
inline qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// A field of /proc/self/status in KiB ("VmHWM:", "VmRSS:", "VmPeak:"); -1 when unknown.
inline long statusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLong();
    return -1;
}

// Starts the resident peak (VmHWM) afresh from what is resident now.
inline bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}
