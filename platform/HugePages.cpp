#include "platform/HugePages.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {
constexpr const char* Tunables = "GLIBC_TUNABLES";
constexpr const char* HugePages = "glibc.malloc.hugetlb=1";
// Holds the caller's own GLIBC_TUNABLES ("-" for none) while the restart is under way.
constexpr const char* Saved = "TESVIO_SAVED_GLIBC_TUNABLES";
} // namespace

void restartWithHugePages(char** argv)
{
    if (const char* saved = std::getenv(Saved)) {
        // The restarted process: the C library has read its tunables; put back what was there.
        if (std::string(saved) == "-")
            unsetenv(Tunables);
        else
            setenv(Tunables, saved, 1);
        unsetenv(Saved);
        return;
    }
    const char* current = std::getenv(Tunables);
    const std::string own = current ? current : "";
    if (own.find("glibc.malloc.hugetlb") != std::string::npos)
        return; // the caller chose already
    setenv(Saved, current ? current : "-", 1);
    setenv(Tunables, own.empty() ? HugePages : (own + ":" + HugePages).c_str(), 1);
    execv("/proc/self/exe", argv);
    // Could not restart: go on as we are, with the environment as it was.
    if (current)
        setenv(Tunables, current, 1);
    else
        unsetenv(Tunables);
    unsetenv(Saved);
}
