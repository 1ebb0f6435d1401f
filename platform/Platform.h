#pragma once

#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Launcher.h"

class RecoveryFolder;

#include <functional>

// What the program's logic needs of the machine: the disk, the modal boxes, the starting of
// programs, a way to end the process at once, and the folder that keeps unsaved work. Tests build
// one over a temporary drive root and scripted dialogs.
struct Platform {
    FileSystem& files;
    Dialogs& dialogs;
    Launcher& launcher;
    std::function<void()> killProgram;
    // Where unsaved work is kept for the next start; none: nothing is kept.
    RecoveryFolder* recovery;
};
