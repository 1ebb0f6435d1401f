#pragma once

#include "platform/Failure.h"

#include <functional>

struct Platform;

// Shows an unchecked failure in the general error dialog. OK goes back to the window;
// Cancel ends the program at once.
class FailureReporter {
public:
    FailureReporter(Platform& platform, std::function<QString()> applicationTitle);

    static QString dialogText(const QString& message);
    void report(const Failure& failure);

    // Runs a handler's work; a failure ends it at the failing step and is reported.
    template <typename Work> void guarded(Work&& work)
    {
        try {
            work();
        } catch (const Failure& failure) {
            report(failure);
        }
    }

private:
    Platform& m_platform;
    std::function<QString()> m_applicationTitle;
};
