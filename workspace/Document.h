#pragma once

#include <QString>

// The file the main editor's text belongs to. Only the file commands, start-up and the project
// browser set them.
struct Document {
    // The file last opened, loaded or created, as the window shows it.
    QString CurrentFile;
    // Where Save writes without asking; empty until a file is opened, saved or created.
    QString SaveTarget;
};
