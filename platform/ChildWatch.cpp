#include "platform/ChildWatch.h"

#include <cerrno>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How often a child without a process descriptor is looked at: one waitpid, and a zombie
// that lingers this long costs nothing.
constexpr int pollInterval = 500; // ms

int openProcessDescriptor(pid_t pid)
{
#ifdef SYS_pidfd_open
    // Safe from pid reuse: until it is collected, the child keeps its process id. The
    // descriptor is closed on exec.
    const long descriptor = ::syscall(SYS_pidfd_open, pid, 0);
    if (descriptor >= 0)
        return int(descriptor);
#else
    Q_UNUSED(pid);
#endif
    return -1; // an older kernel, or one that refuses the call
}

} // namespace

ChildWatch::ChildWatch(pid_t pid) : m_pid(pid)
{
    m_descriptor = openProcessDescriptor(pid);
    if (m_descriptor >= 0) {
        m_notifier = std::make_unique<QSocketNotifier>(m_descriptor, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                         [this] { collect(); });
    } else {
        m_poll = std::make_unique<QTimer>();
        m_poll->setInterval(pollInterval);
        QObject::connect(m_poll.get(), &QTimer::timeout, m_poll.get(), [this] { collect(); });
        m_poll->start();
    }
    // It may have ended already, before anything watched it.
    collect();
}

ChildWatch::~ChildWatch()
{
    stopWatching();
}

bool ChildWatch::hasEnded()
{
    collect();
    return m_ended;
}

void ChildWatch::collect()
{
    if (m_ended)
        return;
    pid_t ended;
    do {
        ended = ::waitpid(m_pid, nullptr, WNOHANG);
    } while (ended < 0 && errno == EINTR);
    if (ended == 0)
        return; // still running
    // Collected now, or (ECHILD) by someone who should not have: either way it is over.
    m_ended = true;
    stopWatching();
}

// The notifier may be the one calling: it is disabled here, not destroyed.
void ChildWatch::stopWatching()
{
    if (m_notifier)
        m_notifier->setEnabled(false);
    if (m_poll)
        m_poll->stop();
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
        m_descriptor = -1;
    }
}
