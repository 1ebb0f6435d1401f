// The program's file starts the program and nothing more. The program proper (app/Program.cpp)
// is a module of its own, loaded here: this file needs the C library alone, so that the
// huge-page restart (platform/HugePages.h) happens before Qt, QScintilla and the rest are loaded,
// rather than loading them all twice.

#include "platform/HugePages.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <initializer_list>
#include <unistd.h>

namespace {

constexpr const char* Module = "libtesvio_program.so";

// The program's module: beside this file in the build folder, in its own folder of the
// libraries once installed.
bool findModule(char (&path)[PATH_MAX])
{
    char self[PATH_MAX];
    const ssize_t size = readlink("/proc/self/exe", self, sizeof self - 1);
    if (size <= 0)
        return false;
    self[size] = '\0';
    char* slash = std::strrchr(self, '/');
    if (!slash)
        return false;
    *slash = '\0';
    for (const char* folder : {".", TESVIO_MODULE_FOLDER}) {
        const int length = std::snprintf(path, sizeof path, "%s/%s/%s", self, folder, Module);
        if (length > 0 && length < int(sizeof path) && access(path, R_OK) == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    restartWithHugePages(argv);
    char path[PATH_MAX];
    if (!findModule(path)) {
        std::fprintf(stderr, "tesvio: %s is missing\n", Module);
        return 127;
    }
    void* module = dlopen(path, RTLD_LAZY | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "tesvio: %s\n", dlerror());
        return 127;
    }
    using Program = int (*)(int, char**);
    const auto program = reinterpret_cast<Program>(dlsym(module, "tesvio_main"));
    if (!program) {
        std::fprintf(stderr, "tesvio: %s\n", dlerror());
        return 127;
    }
    return program(argc, argv);
}
