#include "platform/EarlyFonts.h"

#include <dlfcn.h>
#include <pthread.h>

namespace {

using Init = int (*)();

pthread_t reader;
bool reading = false;

void* readConfiguration(void* init)
{
    reinterpret_cast<Init>(init)();
    return nullptr;
}

} // namespace

void EarlyFonts::start()
{
    if (reading)
        return;
    // The toolkit's own copy: it finds the configuration read.
    void* fontconfig = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!fontconfig)
        return;
    void* init = dlsym(fontconfig, "FcInit");
    if (init)
        reading = pthread_create(&reader, nullptr, readConfiguration, init) == 0;
}

void EarlyFonts::wait()
{
    if (reading) {
        pthread_join(reader, nullptr);
        reading = false;
    }
}
