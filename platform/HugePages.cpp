#include "platform/HugePages.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr const char* Tunables = "GLIBC_TUNABLES";
constexpr const char* HugePages = "glibc.malloc.hugetlb=1";
// Holds the caller's own GLIBC_TUNABLES ("-" for none) while the restart is under way.
constexpr const char* Saved = "TESVIO_SAVED_GLIBC_TUNABLES";
constexpr const char* KernelMode = "/sys/kernel/mm/transparent_hugepage/enabled";

// Whether the kernel gives huge pages only where they are asked for: the file reads
// "always [madvise] never", the mode in force in brackets.
bool hugePagesOnRequest()
{
    const int file = open(KernelMode, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    char text[128] = {};
    const ssize_t size = read(file, text, sizeof text - 1);
    close(file);
    return size > 0 && std::strstr(text, "[madvise]") != nullptr;
}

void restoreTunables(const char* own)
{
    if (own)
        setenv(Tunables, own, 1);
    else
        unsetenv(Tunables);
}
} // namespace

void restartWithHugePages(char** argv)
{
    if (const char* saved = std::getenv(Saved)) {
        // The restarted process: the C library has read its tunables; put back what was there.
        restoreTunables(std::strcmp(saved, "-") == 0 ? nullptr : saved);
        unsetenv(Saved);
        return;
    }
    const char* current = std::getenv(Tunables);
    if (current && std::strstr(current, "glibc.malloc.hugetlb"))
        return; // the caller chose already
    if (!hugePagesOnRequest())
        return; // the wish would change nothing
    // The program's own file. The restart executes it rather than "/proc/self/exe": a process
    // is named after the file it executes, and "exe" is what ps, top and pgrep would show.
    char program[PATH_MAX];
    const ssize_t size = readlink("/proc/self/exe", program, sizeof program);
    if (size <= 0 || size_t(size) >= sizeof program)
        return; // without its own file the program cannot restart itself under its name
    program[size] = '\0';
    // Kept for the way back: setenv may replace the string `current` points into.
    char* own = current ? strdup(current) : nullptr;
    if (current && !own)
        return;
    const size_t wishSize = (own ? std::strlen(own) + 1 : 0) + std::strlen(HugePages) + 1;
    char* wish = static_cast<char*>(std::malloc(wishSize));
    if (!wish) {
        std::free(own);
        return;
    }
    if (own)
        std::snprintf(wish, wishSize, "%s:%s", own, HugePages);
    else
        std::snprintf(wish, wishSize, "%s", HugePages);
    setenv(Saved, own ? own : "-", 1);
    setenv(Tunables, wish, 1);
    std::free(wish);
    execv(program, argv);
    // Could not restart (the file was replaced or removed): go on as we are, with the
    // environment as it was.
    restoreTunables(own);
    unsetenv(Saved);
    std::free(own);
}
