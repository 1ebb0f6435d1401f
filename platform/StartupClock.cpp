#include "platform/StartupClock.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

struct Step {
    const char* name;
    std::int64_t at;
};

// Room for the caller's steps and, always, "painted" and "idle".
constexpr int OwnSteps = 2;

struct Clock {
    bool active = false;
    std::int64_t started = 0;
    int descriptor = -1;
    Step steps[StartupClock::MostSteps + OwnSteps] = {};
    int count = 0;
};

std::int64_t now(clockid_t clock = CLOCK_MONOTONIC)
{
    timespec time{};
    clock_gettime(clock, &time);
    return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

Clock& startClock()
{
    static Clock clock = [] {
        Clock read;
        const char* value = std::getenv(StartupClock::Variable);
        long long started = 0;
        int descriptor = -1;
        if (value && std::sscanf(value, "%lld %d", &started, &descriptor) == 2 && descriptor > 2 &&
            fcntl(descriptor, F_GETFD) != -1) {
            read.active = true;
            read.started = started;
            read.descriptor = descriptor;
        }
        return read;
    }();
    return clock;
}

void note(const char* step, int room)
{
    Clock& c = startClock();
    if (c.active && c.count < room)
        c.steps[c.count++] = {step, now()};
}

void report(QSize window)
{
    Clock& c = startClock();
    std::string lines;
    for (int i = 0; i < c.count; ++i)
        lines +=
            std::string(c.steps[i].name) + ' ' + std::to_string(c.steps[i].at - c.started) + '\n';
    // The processor time of every thread, the restart's first image included: on a busy machine
    // it tells a slow start from a long wait for a core.
    lines += "cpu " + std::to_string(now(CLOCK_PROCESS_CPUTIME_ID)) + '\n';
    // The size the window was drawn at: two programs compare only at the same size.
    lines += "width " + std::to_string(window.width()) + "\nheight " +
             std::to_string(window.height()) + '\n';
    std::size_t written = 0;
    while (written < lines.size()) {
        const ssize_t part = ::write(c.descriptor, lines.data() + written, lines.size() - written);
        if (part <= 0)
            break;
        written += std::size_t(part);
    }
    ::close(c.descriptor);
    c.active = false;
}

// Counts the paint events of the window's widgets; the first idle moment after one ends the
// timing.
class IdleWatch : public QObject {
public:
    explicit IdleWatch(QWidget& window) : QObject(&window), m_window(&window) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_painted && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window) {
            m_painted = true;
            note("painted", StartupClock::MostSteps + OwnSteps);
        }
        return false;
    }

    void aboutToBlock()
    {
        if (!m_painted)
            return;
        note("idle", StartupClock::MostSteps + OwnSteps);
        QCoreApplication::instance()->removeEventFilter(this);
        disconnect(QAbstractEventDispatcher::instance(), nullptr, this, nullptr);
        report(m_window ? m_window->size() : QSize());
        QCoreApplication::quit();
    }

private:
    QPointer<QWidget> m_window;
    bool m_painted = false;
};

} // namespace

void StartupClock::mark(const char* step)
{
    note(step, MostSteps);
}

void StartupClock::reportWhenIdle(QWidget& window)
{
    Clock& c = startClock();
    if (!c.active)
        return;
    unsetenv(Variable);
    fcntl(c.descriptor, F_SETFD, FD_CLOEXEC);
    auto* watch = new IdleWatch(window);
    QCoreApplication::instance()->installEventFilter(watch);
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     watch, &IdleWatch::aboutToBlock);
}
