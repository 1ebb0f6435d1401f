#pragma once

#include <QString>
#include <vector>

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
    // Used from index 1; 200 entries at start, and longer once a text has more occurrences.
    std::vector<qsizetype> MatchPositions = std::vector<qsizetype>(201);
    qint32 MatchCursor = 0;
    qint32 MatchCount = 0;
};
