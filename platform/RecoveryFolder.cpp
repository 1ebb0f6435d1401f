#include "platform/RecoveryFolder.h"

#include "platform/NativeName.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t FolderMode = 0700;

// Makes each missing folder of an absolute path; the last two with the folder mode, the ones
// above as any program would make them.
bool makeFolders(const QByteArray& path)
{
    const QList<QByteArray> parts = path.split('/');
    QByteArray sofar;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (parts[i].isEmpty())
            continue;
        sofar += '/' + parts[i];
        if (::mkdir(sofar.constData(), i + 2 >= parts.size() ? FolderMode : 0755) != 0 &&
            errno != EEXIST)
            return false;
    }
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool writeAll(int fd, QByteArrayView bytes)
{
    const char* at = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t done = ::write(fd, at, size_t(left));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        at += done;
        left -= done;
    }
    return true;
}

void syncFolder(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool exists(const QByteArray& path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0;
}

} // namespace

RecoveryFolder::RecoveryFolder(QByteArray nativePath) : m_path(std::move(nativePath)) {}

std::optional<QByteArray> RecoveryFolder::fromEnvironment()
{
    QByteArray state = qgetenv("XDG_STATE_HOME");
    // As the XDG rule has it, a relative path there is ignored.
    if (!state.startsWith('/')) {
        const QByteArray home = qgetenv("HOME");
        if (!home.startsWith('/'))
            return std::nullopt;
        state = home + "/.local/state";
    }
    return state + "/tesvio/recovery";
}

QString RecoveryFolder::shownPath() const
{
    return NativeName::decode(m_path);
}

bool RecoveryFolder::plainName(QByteArrayView name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') &&
           !name.contains('\0');
}

QByteArray RecoveryFolder::pathOf(QByteArrayView name) const
{
    return m_path + '/' + name.toByteArray();
}

bool RecoveryFolder::prepare() const
{
    if (!makeFolders(m_path) || !makeFolders(discardedPath()))
        return false;
    // A folder made earlier by hand keeps its files to this user alone all the same.
    ::chmod(m_path.constData(), FolderMode);
    return true;
}

bool RecoveryFolder::write(QByteArrayView name, const QList<QByteArray>& pieces) const
{
    if (!plainName(name))
        return false;
    QByteArray temporary = m_path + "/.writing-" + name.toByteArray() + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC); // mode 0600
    if (fd < 0)
        return false;
    bool written = true;
    for (const QByteArray& piece : pieces)
        written = written && writeAll(fd, piece);
    written = written && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written ||
        ::rename(temporary.constData(), pathOf(name).constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    syncFolder(m_path);
    return true;
}

bool RecoveryFolder::remove(QByteArrayView name) const
{
    if (!plainName(name))
        return false;
    const bool removed = ::unlink(pathOf(name).constData()) == 0 || errno == ENOENT;
    syncFolder(m_path);
    return removed;
}

std::optional<QByteArray> RecoveryFolder::discard(QByteArrayView name, QByteArrayView asName) const
{
    const QByteArray wanted = (asName.isEmpty() ? name : asName).toByteArray();
    if (!plainName(name) || !plainName(wanted) || !makeFolders(discardedPath()))
        return std::nullopt;
    const QByteArray from = pathOf(name);
    // A name already there is kept: the new one gets a number.
    QByteArray target = wanted;
    for (int n = 2; exists(discardedPath() + '/' + target); ++n)
        target = wanted + '.' + QByteArray::number(n);
    if (::rename(from.constData(), (discardedPath() + '/' + target).constData()) != 0)
        return std::nullopt;
    syncFolder(m_path);
    syncFolder(discardedPath());
    return target;
}

bool RecoveryFolder::claim(QByteArrayView name, QByteArrayView newName) const
{
    if (!plainName(name) || !plainName(newName))
        return false;
    // The link is made only where the new name is free, and fails once another process
    // removed or claimed the file; a file that is no regular one cannot be claimed.
    const QByteArray from = pathOf(name);
    const QByteArray to = pathOf(newName);
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    if (::unlink(from.constData()) != 0) {
        ::unlink(to.constData());
        return false;
    }
    return true;
}

QList<RecoveryFolder::Entry> RecoveryFolder::entries() const
{
    QList<Entry> found;
    DIR* folder = ::opendir(m_path.constData());
    if (!folder)
        return found;
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == ".." || name == "discarded")
            continue;
        struct stat info {};
        if (::lstat(pathOf(name).constData(), &info) != 0)
            continue;
        found.append(
            {name, S_ISREG(info.st_mode), qint64(info.st_size), qint64(info.st_mtim.tv_sec)});
    }
    ::closedir(folder);
    return found;
}

QByteArray RecoveryFolder::read(QByteArrayView name, qint64 largest, ReadError* error) const
{
    const auto fail = [error](ReadError why) {
        *error = why;
        return QByteArray();
    };
    *error = ReadError::None;
    if (!plainName(name))
        return fail(ReadError::Unreadable);
    // No link is followed and nothing waits on a FIFO: the kind is checked on the open file.
    const int fd = ::open(pathOf(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(errno == ELOOP ? ReadError::NotRegularFile : ReadError::Unreadable);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(ReadError::NotRegularFile);
    }
    if (info.st_size > largest) {
        ::close(fd);
        return fail(ReadError::TooLarge);
    }
    QByteArray bytes;
    try {
        bytes.resize(qsizetype(info.st_size));
    } catch (const std::bad_alloc&) {
        ::close(fd);
        return fail(ReadError::TooLarge);
    }
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t done = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0) {
            ::close(fd);
            return fail(ReadError::Unreadable);
        }
        if (done == 0)
            break;
        got += done;
    }
    ::close(fd);
    bytes.truncate(got);
    return bytes;
}

void RecoveryFolder::purgeDiscarded(qint64 nowSeconds) const
{
    const QByteArray folderPath = discardedPath();
    DIR* folder = ::opendir(folderPath.constData());
    if (!folder)
        return;
    const qint64 oldest = nowSeconds - qint64(DiscardedDays) * 24 * 60 * 60;
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArray path = folderPath + '/' + entry->d_name;
        struct stat info {};
        if (::lstat(path.constData(), &info) != 0 || S_ISDIR(info.st_mode))
            continue;
        if (info.st_mtim.tv_sec < oldest)
            ::unlink(path.constData());
    }
    ::closedir(folder);
}
