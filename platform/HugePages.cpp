#include "platform/HugePages.h"

#include <climits>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {
constexpr const char* Tunables = "GLIBC_TUNABLES";
constexpr const char* HugePages = "glibc.malloc.hugetlb=1";
// Holds the caller's own GLIBC_TUNABLES ("-" for none) while the restart is under way.
constexpr const char* Saved = "TESVIO_SAVED_GLIBC_TUNABLES";

// The program's own file. The restart executes it rather than "/proc/self/exe": a process is
// named after the file it executes, and "exe" is what ps, top and pgrep would show.
std::string ownProgramFile()
{
    std::string path(PATH_MAX, '\0');
    const ssize_t size = readlink("/proc/self/exe", path.data(), path.size());
    if (size <= 0 || size_t(size) >= path.size())
        return {};
    path.resize(size_t(size));
    return path;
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
        restoreTunables(std::string(saved) == "-" ? nullptr : saved);
        unsetenv(Saved);
        return;
    }
    const char* current = std::getenv(Tunables);
    const std::string own = current ? current : "";
    if (own.find("glibc.malloc.hugetlb") != std::string::npos)
        return; // the caller chose already
    const std::string program = ownProgramFile();
    if (program.empty())
        return; // without its own file the program cannot restart itself under its name
    setenv(Saved, current ? current : "-", 1);
    setenv(Tunables, own.empty() ? HugePages : (own + ":" + HugePages).c_str(), 1);
    execv(program.c_str(), argv);
    // Could not restart (the file was replaced or removed): go on as we are, with the
    // environment as it was.
    restoreTunables(current ? own.c_str() : nullptr);
    unsetenv(Saved);
}
