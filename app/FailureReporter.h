#pragma once

#include "platform/Failure.h"

#include <functional>
#include <new>

struct Platform;

// Shows an unchecked failure in the general error dialog. OK goes back to the window;
// Cancel ends the program at once.
class FailureReporter {
public:
    FailureReporter(Platform& platform, std::function<QString()> applicationTitle);

    static QString dialogText(const QString& message);
    void report(const Failure& failure);

    // Runs a handler's work; a failure ends it at the failing step and is reported. Memory
    // that runs out is such a failure too: the command stops, the program goes on.
    template <typename Work> void guarded(Work&& work)
    {
        try {
            work();
        } catch (const Failure& failure) {
            report(failure);
        } catch (const std::bad_alloc&) {
            report(Failure::noMemory());
        }
    }

private:
    Platform& m_platform;
    std::function<QString()> m_applicationTitle;
};
