#include "platform/NativeDirectory.h"

#include "platform/NativeName.h"

#include <QScopeGuard>

#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

NativeEntry::Kind kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return NativeEntry::Kind::Directory;
    if (S_ISREG(mode))
        return NativeEntry::Kind::RegularFile;
    return NativeEntry::Kind::Other;
}

bool isDotOrDotDot(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

} // namespace

bool listNativeDirectory(const QByteArray& path,
                         const std::function<void(const NativeEntry&)>& each)
{
    DIR* const dir = ::opendir(path.constData());
    if (!dir)
        return false;
    const auto closeDir = qScopeGuard([dir] { ::closedir(dir); });
    const int fd = ::dirfd(dir);
    NativeEntry entry;
    while (const dirent* found = ::readdir(dir)) {
        if (isDotOrDotDot(found->d_name))
            continue;
        entry.name = QByteArray(found->d_name);
        entry.isLink = found->d_type == DT_LNK;
        // The kernel tells most types with the name; a link, or a file system that does not
        // say, needs a look at the entry itself.
        switch (found->d_type) {
        case DT_DIR:
            entry.kind = NativeEntry::Kind::Directory;
            break;
        case DT_REG:
            entry.kind = NativeEntry::Kind::RegularFile;
            break;
        case DT_LNK:
        case DT_UNKNOWN: {
            struct stat status {};
            if (found->d_type == DT_UNKNOWN &&
                ::fstatat(fd, found->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0)
                entry.isLink = S_ISLNK(status.st_mode);
            entry.kind = ::fstatat(fd, found->d_name, &status, 0) == 0 ? kindOf(status.st_mode)
                                                                       : NativeEntry::Kind::Missing;
            break;
        }
        default:
            entry.kind = NativeEntry::Kind::Other;
            break;
        }
        each(entry);
    }
    return true;
}

QString canonicalNativePath(const QString& nativePath)
{
    const auto name = NativeName::encode(nativePath);
    if (!name)
        return QString();
    char* const resolved = ::realpath(name->constData(), nullptr);
    if (!resolved)
        return QString();
    const QString path = NativeName::decode(resolved);
    std::free(resolved);
    return path;
}
