#pragma once

#include <QSocketNotifier>
#include <QTimer>
#include <memory>
#include <sys/types.h>

// One child process of this program, collected as soon as it ends. A child that has ended
// stays in the process table (a zombie) until its parent asks for its status, and nothing
// else in a windowed program ever does: so the event loop is told when this one ends (the
// kernel's process descriptor for it becomes readable) and takes its status then.
//
// Only this child's status is taken, by its process id. Other parts of the program (QProcess
// among them) wait for children of their own, and a catch-all (SIGCHLD handler, waitpid(-1))
// would take their exit codes from them.
class ChildWatch {
public:
    explicit ChildWatch(pid_t pid);
    // A child that is still running is left to run, and nobody collects it any more.
    ~ChildWatch();

    ChildWatch(const ChildWatch&) = delete;
    ChildWatch& operator=(const ChildWatch&) = delete;

    pid_t pid() const { return m_pid; }

    // Whether the child has ended; one that has but was not collected yet is collected now,
    // before the event loop gets to it.
    bool hasEnded();

private:
    void collect();
    void stopWatching();

    pid_t m_pid;
    bool m_ended = false;
    int m_descriptor = -1; // the kernel's process descriptor (pidfd) of the child
    std::unique_ptr<QSocketNotifier> m_notifier; // kept, disabled, once the child has ended
    // Where the system gives no process descriptor, the child is looked at now and then.
    std::unique_ptr<QTimer> m_poll;
};
