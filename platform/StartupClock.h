#pragma once

class QWidget;

// Lets a program outside time this one's start, from the moment it was executed until its
// window is drawn and the event loop has nothing left to do (bench/bench_startup.cpp).
//
// Only active when the environment holds TESVIO_STARTUP_CLOCK="NANOSECONDS DESCRIPTOR": the
// CLOCK_MONOTONIC time at which the timer started the program, and a descriptor open for
// writing that the program inherited. Without it every call does nothing.
class StartupClock {
public:
    static constexpr const char* Variable = "TESVIO_STARTUP_CLOCK";
    static constexpr int MostSteps = 14;

    // Notes that a step of the start is done (at most MostSteps of them; the name must outlive
    // the process, a string literal). "painted" and "idle" always find room after them.
    static void mark(const char* step);

    // Once `window` has been painted and the event loop is about to wait with nothing left to
    // do, writes one line "STEP NANOSECONDS" for every step since the program was executed,
    // "idle" the last of them, then "cpu NANOSECONDS", the processor time the process has used,
    // and "width PIXELS" and "height PIXELS", the window's size, to the descriptor, closes it
    // and quits the application. Takes the variable out of the environment, so that no program
    // started from here sees it.
    static void reportWhenIdle(QWidget& window);
};
