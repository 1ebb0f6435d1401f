#include "platform/DriveMap.h"

#include "platform/NativeName.h"

#include <QDir>

#include <sys/stat.h>

DriveMap::DriveMap(QString dataHome) : m_dataHome(std::move(dataHome)) {}

DriveMap DriveMap::fromEnvironment()
{
    QString home = NativeName::environment("XDG_DATA_HOME");
    if (home.isEmpty() || !QDir::isAbsolutePath(home)) {
        QString userHome = QDir::cleanPath(NativeName::environment("HOME"));
        if (userHome.isEmpty())
            userHome = QDir::rootPath();
        home = userHome + QStringLiteral("/.local/share");
    }
    return DriveMap(home);
}

namespace {

// Makes a folder and the folders above it that are missing, as "mkdir -p" does.
void makePath(const QString& path)
{
    const auto name = NativeName::encode(path);
    struct stat status {};
    if (!name || ::stat(name->constData(), &status) == 0)
        return;
    for (qsizetype slash = name->indexOf('/', 1); slash >= 0; slash = name->indexOf('/', slash + 1))
        ::mkdir(name->left(slash).constData(), 0777);
    ::mkdir(name->constData(), 0777);
}

} // namespace

QString DriveMap::driveRoot(QChar letter) const
{
    return m_dataHome + QStringLiteral("/tesvio/drive_") + letter.toLower();
}

static bool isDriveLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

static bool startsWithDrive(const QString& pathText)
{
    return pathText.size() >= 2 && pathText[1] == u':' && isDriveLetter(pathText[0]);
}

// A root has no parent: as on Windows (and POSIX), a ".." there stays at the root, so that no
// drive path text reaches outside its drive's folder. Everything else is kept as it is written.
static QString withoutClimbAboveRoot(const QString& rest)
{
    QStringList parts = rest.split(u'/');
    int depth = 0;
    for (qsizetype i = 0; i < parts.size();) {
        const QString& part = parts[i];
        if (part == u"..") {
            if (depth == 0) {
                parts.removeAt(i);
                continue;
            }
            --depth;
        } else if (!part.isEmpty() && part != u".") {
            ++depth;
        }
        ++i;
    }
    // Nothing left but the root: keep its separator.
    if (parts.size() == 1 && parts.front().isEmpty())
        return QStringLiteral("/");
    return parts.join(u'/');
}

bool DriveMap::isDriveRoot(const QString& pathText) const
{
    const bool onDrive = startsWithDrive(pathText);
    QString rest = onDrive ? pathText.mid(2) : pathText;
    rest.replace(u'\\', u'/');
    // A relative text starts from the current directory, which has a parent.
    if (!onDrive && !rest.startsWith(u'/'))
        return false;
    const QString clean = QDir::cleanPath(withoutClimbAboveRoot(u'/' + rest)); // "C:" alone too
    return clean == u'/' || isNativeDriveFolder(clean);
}

bool DriveMap::isNativeDriveFolder(const QString& cleanPath) const
{
    const QChar letter = cleanPath.back();
    return isDriveLetter(letter) && letter.isLower() &&
           cleanPath == QDir::cleanPath(driveRoot(letter));
}

QString DriveMap::nativePath(const QString& pathText) const
{
    if (startsWithDrive(pathText)) {
        const QString root = driveRoot(pathText[0]);
        makePath(root);
        QString rest = pathText.mid(2);
        rest.replace(u'\\', u'/');
        if (!rest.startsWith(u'/'))
            rest.prepend(u'/');
        if (rest.contains(u".."))
            rest = withoutClimbAboveRoot(rest);
        return root + rest;
    }
    QString native = pathText;
    native.replace(u'\\', u'/');
    return native;
}
