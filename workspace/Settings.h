#pragma once

#include <QString>

// The settings the window's handlers share for the whole run, as start-up read them and the
// Option page changes them.
struct Settings {
    QString PythonPath;
    QString InterpreterPath;
    QString ProjectsPath;
    bool LaunchFromSource = false;
};
