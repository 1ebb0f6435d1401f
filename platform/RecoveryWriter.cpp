#include "platform/RecoveryWriter.h"

#include <sys/resource.h>
#include <unistd.h>

RecoveryWriter::RecoveryWriter(const RecoveryFolder& folder)
    : m_folder(folder), m_thread([this] { run(); })
{
}

RecoveryWriter::~RecoveryWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void RecoveryWriter::write(const QByteArray& name, Make make)
{
    give({Op::Write, name, std::move(make)});
}

void RecoveryWriter::remove(const QByteArray& name)
{
    give({Op::Remove, name, {}});
}

void RecoveryWriter::discard(const QByteArray& name)
{
    give({Op::Discard, name, {}});
}

void RecoveryWriter::give(Job job)
{
    {
        const std::lock_guard lock(m_mutex);
        // A write not started yet is outdated by a newer write or a removal of its file (but
        // not by setting the file aside, which wants it written first).
        if (job.op != Op::Discard && !m_jobs.empty() && m_jobs.back().name == job.name &&
            m_jobs.back().op == Op::Write)
            m_jobs.pop_back();
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void RecoveryWriter::flush()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

int RecoveryWriter::failures() const
{
    const std::lock_guard lock(m_mutex);
    return m_failures;
}

void RecoveryWriter::run()
{
    // Below the window's thread: typing goes first.
    ::setpriority(PRIO_PROCESS, pid_t(::gettid()), 10);
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_jobs.empty())
            return; // stopping, every job done
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        lock.unlock();
        bool done = false;
        switch (job.op) {
        case Op::Write: {
            try {
                const Pieces pieces = job.make();
                job.make = {}; // the copy it holds goes now, not with the next job
                done = m_folder.prepare() && m_folder.write(job.name, pieces);
            } catch (const std::bad_alloc&) {
                done = false;
            }
            break;
        }
        case Op::Remove:
            done = m_folder.remove(job.name);
            break;
        case Op::Discard:
            // Nothing there is nothing to set aside.
            m_folder.discard(job.name);
            done = true;
            break;
        }
        lock.lock();
        if (!done)
            ++m_failures;
        m_busy = false;
        if (m_jobs.empty())
            m_idle.notify_all();
    }
}
