#pragma once

#include "platform/DriveMap.h"

#include <QString>
#include <QStringList>
#include <optional>

// A command ready to start: the native absolute path of an existing program and the arguments
// it receives, each exactly as the child sees it.
struct ResolvedCommand {
    QString program;
    QStringList arguments;

    friend bool operator==(const ResolvedCommand&, const ResolvedCommand&) = default;
};

// Whether a native path names a regular file (links followed) that this user may execute.
bool isExecutableFile(const QString& nativePath);

// The first directory of a search path (colon-separated, like $PATH; an empty entry is the
// current directory) that holds an executable file of that name.
std::optional<QString> findInSearchPath(const QString& name, const QString& searchPath);

// Turns the command texts of the program, written for Windows ("C:\Tools\x.exe" args,
// "/usr/bin\python.exe" script.py), into a program and arguments for this system.
class CommandResolver {
public:
    CommandResolver(const DriveMap& drives, QString searchPath);

    // Splits a command text as Windows splits an unquoted command line and resolves its
    // program: a quoted first token is the program; otherwise the shortest blank-separated
    // prefix that names an existing program is, so a path with blanks works unquoted.
    // Arguments that are drive paths are handed over as native paths. nullopt when no
    // program can be found.
    std::optional<ResolvedCommand> resolve(const QString& commandText) const;

    // The same search where any existing file counts, runnable or not: it names the file
    // that a command resolve() does not find would start, so the caller can tell why it
    // cannot run.
    std::optional<ResolvedCommand> resolveAnyFile(const QString& commandText) const;

    // One program path text given on its own, not split at blanks.
    std::optional<QString> findProgram(const QString& pathText) const;
    // The same where any existing file counts, runnable or not.
    std::optional<QString> findAnyFile(const QString& pathText) const;

    // Windows argument rules: blanks and tabs separate, double quotes group, 2n backslashes
    // before a quote give n backslashes and the quote toggles grouping, 2n+1 backslashes
    // before a quote give n backslashes and a literal quote; other backslashes are literal.
    static QStringList splitArguments(const QString& text);

    // The arguments of an argument text as the child receives them: split as above, with
    // drive paths (letter, ":", then a backslash or "/") made native since the child could
    // not read them; every other argument unchanged.
    QStringList childArguments(const QString& text) const;

private:
    enum class Accept { Executables, AnyFile };
    std::optional<ResolvedCommand> resolveWith(const QString& commandText, Accept accept) const;
    std::optional<QString> findProgramWith(const QString& pathText, Accept accept) const;

    DriveMap m_drives;
    QString m_searchPath;
};
