#pragma once

// A large file lives in a few big blocks of memory (the text, its styles, its line index).
// Where every first touch of a 4 KiB page is costly, as in many virtual machines, asking the
// C library for transparent huge pages makes opening a 35 MB file several times faster.
//
// The C library reads that wish only when a process starts, so the program starts itself
// once more with it set: the same file, found through /proc/self/exe, with the same arguments,
// so that the process keeps its name. Where that file cannot be found, it goes on without. The
// restarted process takes the wish back out of its environment, so that the programs it launches
// see the environment Tesvio was started with.
//
// The C library heeds the wish only where the kernel gives huge pages to the memory that asks
// for them ("madvise" in /sys/kernel/mm/transparent_hugepage/enabled): with "always" every
// large block has them already, with "never" none can. Anywhere else there is no restart.
//
// Call first thing in main(). Returns only in the process that goes on (the restarted one,
// or this one if restarting is not possible or would change nothing). Uses the C library
// alone, so that the program's small starter (app/main.cpp) can restart before it loads the
// rest of the program.
void restartWithHugePages(char** argv);
