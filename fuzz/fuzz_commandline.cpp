// Command texts and path texts: the Windows argument splitting, the program search, and the
// mapping of drive paths to native ones.
#include "FuzzSupport.h"

#include "platform/CommandLine.h"
#include "platform/DriveMap.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// An argument written so that the Windows rules give it back: quoted when it is empty or
// holds a blank or a quote, the backslashes before a quote or the closing quote doubled.
QString quoted(const QString& argument)
{
    if (!argument.isEmpty() && !argument.contains(u' ') && !argument.contains(u'\t') &&
        !argument.contains(u'"'))
        return argument;
    QString out = QStringLiteral("\"");
    qsizetype backslashes = 0;
    for (const QChar c : argument) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        if (c == u'"')
            out += QString(backslashes * 2 + 1, u'\\') + u'"';
        else
            out += QString(backslashes, u'\\') + c;
        backslashes = 0;
    }
    return out + QString(backslashes * 2, u'\\') + u'"';
}

bool isInside(const QString& path, const QString& folder)
{
    const QString clean = QDir::cleanPath(path);
    return clean == folder || clean.startsWith(folder + u'/');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir home;
    static const DriveMap drives(home.path());
    static const CommandResolver resolver(drives, home.path());

    FuzzInput input(data, size);
    const QString text = QString::fromUtf8(input.rest());

    const QStringList arguments = CommandResolver::splitArguments(text);
    FUZZ_CHECK(resolver.childArguments(text).size() == arguments.size());
    // Quoting the split arguments again gives the same arguments back.
    QStringList written;
    for (const QString& argument : arguments)
        written.append(quoted(argument));
    FUZZ_CHECK(CommandResolver::splitArguments(written.join(u' ')) == arguments);

    if (text.size() <= 200)
        (void)resolver.resolveAnyFile(text);

    // A drive path stays on its drive, however many ".." it climbs.
    const QString native = drives.nativePath(text);
    if (text.size() >= 2 && text[1] == u':' && text[0].isLetter() && text[0].unicode() < 128)
        FUZZ_CHECK(isInside(native, QDir::cleanPath(drives.driveRoot(text[0]))));
    (void)drives.isDriveRoot(text);
    return 0;
}
