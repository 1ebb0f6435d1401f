#pragma once

#include <QString>

// The values that the window's handlers share for the whole run. Only the file commands
// and the project browser set SaveTarget; only start-up and the Option page set
// InterpreterPath.
struct Workspace {
    QString CurrentFile;
    QString SaveTarget;
    QString PythonPath;
    QString InterpreterPath;
    QString ProjectsPath;
    bool LaunchFromSource = false;

};
