#include "platform/CommandLine.h"

#include "platform/NativeName.h"

#include <QDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isDriveLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// "C:\x", "c:/x": a path the child could not read as it is.
bool isDrivePath(const QString& text)
{
    return text.size() >= 3 && isDriveLetter(text[0]) && text[1] == u':' &&
           (text[2] == u'\\' || text[2] == u'/');
}

// A program named without any folder is looked up in the search path, as Windows does.
bool namesFolder(const QString& text)
{
    return text.contains(u'/') || text.contains(u'\\') ||
           (text.size() >= 2 && isDriveLetter(text[0]) && text[1] == u':');
}

// The files a program path may stand for here, in the order they are tried: the settings name
// Windows programs ("python.exe"), which on this system have no extension, and Python is
// often installed as python3 only.
QStringList candidatesFor(const QString& nativePath)
{
    QStringList candidates{nativePath};
    if (nativePath.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        candidates.append(nativePath.chopped(4));
    const qsizetype slash = nativePath.lastIndexOf(u'/');
    const QString fileName = nativePath.mid(slash + 1);
    if (fileName.compare(QLatin1String("python.exe"), Qt::CaseInsensitive) == 0)
        candidates.append(nativePath.left(slash + 1) + QStringLiteral("python3"));
    return candidates;
}

QString absolute(const QString& path)
{
    if (QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    return QDir::cleanPath(NativeName::currentDirectory() + u'/' + path);
}

// A regular file, links followed.
bool isRegularFile(const QByteArray& name)
{
    struct stat status {};
    return ::stat(name.constData(), &status) == 0 && S_ISREG(status.st_mode);
}

bool isRegularFile(const QString& nativePath)
{
    const auto name = NativeName::encode(nativePath);
    return name && isRegularFile(*name);
}

} // namespace

bool isExecutableFile(const QString& nativePath)
{
    const auto name = NativeName::encode(nativePath);
    return name && isRegularFile(*name) && ::access(name->constData(), X_OK) == 0;
}

std::optional<QString> findInSearchPath(const QString& name, const QString& searchPath)
{
    if (name.isEmpty())
        return std::nullopt;
    const QStringList directories = searchPath.split(u':');
    for (const QString& directory : directories) {
        const QString path = (directory.isEmpty() ? QStringLiteral(".") : directory) + u'/' + name;
        if (isExecutableFile(path))
            return absolute(path);
    }
    return std::nullopt;
}

CommandResolver::CommandResolver(const DriveMap& drives, QString searchPath)
    : m_drives(drives), m_searchPath(std::move(searchPath))
{
}

std::optional<ResolvedCommand> CommandResolver::resolve(const QString& commandText) const
{
    return resolveWith(commandText, Accept::Executables);
}

std::optional<ResolvedCommand> CommandResolver::resolveAnyFile(const QString& commandText) const
{
    return resolveWith(commandText, Accept::AnyFile);
}

std::optional<QString> CommandResolver::findProgram(const QString& pathText) const
{
    return findProgramWith(pathText, Accept::Executables);
}

std::optional<QString> CommandResolver::findAnyFile(const QString& pathText) const
{
    return findProgramWith(pathText, Accept::AnyFile);
}

std::optional<ResolvedCommand> CommandResolver::resolveWith(const QString& commandText,
                                                            Accept accept) const
{
    const qsizetype length = commandText.size();
    qsizetype start = 0;
    while (start < length && isBlank(commandText[start]))
        ++start;
    if (start == length)
        return std::nullopt;

    if (commandText[start] == u'"') {
        // A quoted program ends at the next quote, blanks and all; it is not searched further.
        const qsizetype close = commandText.indexOf(u'"', start + 1);
        const QString programText =
            close < 0 ? commandText.mid(start + 1) : commandText.mid(start + 1, close - start - 1);
        const auto program = findProgramWith(programText, accept);
        if (!program)
            return std::nullopt;
        return ResolvedCommand{*program,
                               childArguments(close < 0 ? QString() : commandText.mid(close + 1))};
    }

    // Unquoted, the program may contain blanks: each longer blank-separated prefix is tried in
    // turn, and the first that names a program wins.
    qsizetype end = start;
    for (;;) {
        while (end < length && !isBlank(commandText[end]))
            ++end;
        if (const auto program = findProgramWith(commandText.mid(start, end - start), accept))
            return ResolvedCommand{*program, childArguments(commandText.mid(end))};
        while (end < length && isBlank(commandText[end]))
            ++end;
        if (end == length)
            return std::nullopt;
    }
}

std::optional<QString> CommandResolver::findProgramWith(const QString& pathText,
                                                        Accept accept) const
{
    if (pathText.isEmpty())
        return std::nullopt;
    const auto accepted = [accept](const QString& path) {
        return accept == Accept::AnyFile ? isRegularFile(path) : isExecutableFile(path);
    };
    QStringList directories;
    if (namesFolder(pathText)) {
        directories.append(QString());
    } else {
        directories = m_searchPath.split(u':');
        for (QString& directory : directories)
            directory = (directory.isEmpty() ? QStringLiteral(".") : directory) + u'/';
    }
    for (const QString& directory : std::as_const(directories)) {
        const QString native =
            directory.isEmpty() ? m_drives.nativePath(pathText) : directory + pathText;
        for (const QString& candidate : candidatesFor(native)) {
            if (accepted(candidate))
                return absolute(candidate);
        }
    }
    return std::nullopt;
}

QStringList CommandResolver::childArguments(const QString& text) const
{
    QStringList arguments = splitArguments(text);
    for (QString& argument : arguments) {
        if (isDrivePath(argument))
            argument = m_drives.nativePath(argument);
    }
    return arguments;
}

QStringList CommandResolver::splitArguments(const QString& text)
{
    QStringList arguments;
    QString current;
    bool inArgument = false; // "" is an argument of its own
    bool quoted = false;
    const qsizetype length = text.size();
    qsizetype i = 0;
    while (i < length) {
        const QChar c = text[i];
        if (!quoted && isBlank(c)) {
            if (inArgument) {
                arguments.append(current);
                current.clear();
                inArgument = false;
            }
            ++i;
            continue;
        }
        inArgument = true;
        if (c == u'\\') {
            qsizetype after = i;
            while (after < length && text[after] == u'\\')
                ++after;
            const qsizetype backslashes = after - i;
            if (after < length && text[after] == u'"') {
                current += QString(backslashes / 2, u'\\');
                if (backslashes % 2 == 1)
                    current += u'"';
                else
                    quoted = !quoted;
                i = after + 1;
            } else {
                current += QString(backslashes, u'\\');
                i = after;
            }
            continue;
        }
        if (c == u'"')
            quoted = !quoted;
        else
            current += c;
        ++i;
    }
    if (inArgument)
        arguments.append(current);
    return arguments;
}
