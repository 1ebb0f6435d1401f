#pragma once

#include "platform/RecoveryFolder.h"

#include <QByteArray>
#include <QList>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Writes, removes and sets aside the files of a recovery folder on a thread of its own, at a
// low priority, so that keeping a copy of a large text costs the window nothing but the copy.
//
// Jobs on one name run in the order given; a write still waiting is dropped for a later write
// or removal on the same name, since only the newest copy matters. A write is given as a function
// that makes the file's pieces: the making runs on the writer's thread too.
class RecoveryWriter {
public:
    using Pieces = QList<QByteArray>;
    using Make = std::function<Pieces()>;

    explicit RecoveryWriter(const RecoveryFolder& folder);
    // Finishes every job given.
    ~RecoveryWriter();

    void write(const QByteArray& name, Make make);
    void remove(const QByteArray& name);
    void discard(const QByteArray& name);
    // Waits until every job given so far has run.
    void flush();
    // How many writes failed so far (a full disk, a folder taken away).
    int failures() const;

private:
    enum class Op { Write, Remove, Discard };
    struct Job {
        Op op;
        QByteArray name;
        Make make;
    };
    void give(Job job);
    void run();

    const RecoveryFolder& m_folder;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    bool m_busy = false;
    bool m_stopping = false;
    int m_failures = 0;
    std::thread m_thread;
};
