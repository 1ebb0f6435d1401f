#pragma once

// The first text a window measures waits for the system's font configuration: fontconfig
// reads and parses its files and caches, which takes a good part of a window's start. The
// program begins that reading on a thread of its own while the toolkit starts, which needs no
// fonts: with two cores the reading costs the window little or nothing.
//
// Finds fontconfig, which the toolkit has loaded already, with dlopen, so that building needs
// nothing more. Where it cannot be found, or the thread cannot start, nothing happens early
// and the toolkit reads the configuration when it first needs it, as it always does.
namespace EarlyFonts {

// Starts reading the configuration. Call before the QApplication is made.
void start();

// Returns once the configuration started by start() is read (at once if there was none to
// wait for). Call once the QApplication is made, before anything measures text, from the thread
// that called start().
void wait();

} // namespace EarlyFonts
