#pragma once

#include <QString>
#include <array>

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

    // search panel
    QString SearchWord;
    std::array<qint32, 201> MatchPositions{}; // used from index 1 to 200
    qint32 MatchCursor = 0;
    qint32 MatchCount = 0;
};
