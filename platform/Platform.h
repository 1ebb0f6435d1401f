#pragma once

#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Launcher.h"

#include <functional>

// What the program's logic needs of the machine: the disk, the modal boxes, the starting of
// programs, and a way to end the process at once. Tests build one over a temporary drive root and
// scripted dialogs.
struct Platform {
    FileSystem& files;
    Dialogs& dialogs;
    Launcher& launcher;
    std::function<void()> killProgram;
};
