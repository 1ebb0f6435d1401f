#pragma once

#include "platform/Dialogs.h"
#include "platform/FileSystem.h"

#include <functional>

// What the program's logic needs of the machine: the disk, the modal boxes, and a way to end
// the process at once. Tests build one over a temporary drive root and scripted dialogs.
struct Platform {
    FileSystem& files;
    Dialogs& dialogs;
    std::function<void()> killProgram;
};
