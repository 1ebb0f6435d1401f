#include "platform/SafeFileWriter.h"

#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

// No more links than the kernel itself follows in one path.
constexpr int MaxLinkDepth = 40;
// Tries at a free name beside the target before giving up on replacing it.
constexpr int NameAttempts = 100;

// Where a link points, as it is written; nothing when the path is no link.
std::optional<QByteArray> linkTarget(const QByteArray& path)
{
    QByteArray target(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t length = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (length < 0)
            return std::nullopt;
        if (length < target.size()) {
            target.truncate(length);
            return target;
        }
        target.resize(target.size() * 2);
    }
}

// The file a path finally leads to. A relative target is taken from the link's own folder and
// kept as it is written: the kernel resolves its ".." from where that folder really is, which
// cutting the text short would not.
QByteArray followLinks(QByteArray path)
{
    for (int depth = 0; depth < MaxLinkDepth; ++depth) {
        const auto target = linkTarget(path);
        if (!target || target->isEmpty())
            break;
        path = target->startsWith('/') ? *target : path.left(path.lastIndexOf('/') + 1) + *target;
    }
    return path;
}

QByteArray randomSuffix()
{
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray suffix(6, '\0');
    for (char& letter : suffix)
        letter = Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
    return suffix;
}

bool readAll(int fd, QByteArray& bytes)
{
    constexpr qsizetype Chunk = 64 * 1024;
    for (;;) {
        const qsizetype had = bytes.size();
        bytes.resize(had + Chunk);
        const ssize_t got = ::pread(fd, bytes.data() + had, Chunk, had);
        bytes.resize(had + std::max<ssize_t>(got, 0));
        if (got == 0)
            return true;
        if (got < 0 && errno != EINTR)
            return false;
    }
}

bool writeAllAt(int fd, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t put = ::pwrite(fd, bytes.constData() + done, bytes.size() - done, done);
        if (put > 0)
            done += put;
        else if (put == 0 || errno != EINTR)
            return false;
    }
    return true;
}

bool putBack(int fd, const QByteArray& old)
{
    return writeAllAt(fd, old) && ::ftruncate(fd, old.size()) == 0 && ::fsync(fd) == 0;
}

// A list or a value of extended attributes, read through `read(buffer, size)` as the calls of
// <sys/xattr.h> answer: asked for its size first, then read, again if it grew meanwhile. A file
// system without extended attributes has none.
template <typename Read> std::optional<QByteArray> readAttributeBytes(Read read)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? std::optional(QByteArray()) : std::nullopt;
        QByteArray bytes(std::max<ssize_t>(size, 1), Qt::Uninitialized);
        const ssize_t got = read(bytes.data(), size_t(size));
        if (got >= 0) {
            bytes.truncate(got);
            return bytes;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
    return std::nullopt;
}

std::vector<QByteArray> attributeNames(const QByteArray& list)
{
    std::vector<QByteArray> names;
    for (const QByteArray& name : list.split('\0'))
        if (!name.isEmpty())
            names.push_back(name);
    return names;
}

} // namespace

SafeFileWriter::SafeFileWriter(QByteArray nativeName, Writer writer)
    : m_target(followLinks(std::move(nativeName))), m_writer(std::move(writer))
{
}

SafeFileWriter::Result SafeFileWriter::write()
{
    const auto result = [](bool written) { return written ? Result::Written : Result::Failed; };
    struct stat old {};
    if (::stat(m_target.constData(), &old) != 0)
        return result(errno == ENOENT && replace(nullptr) == Outcome::Written);
    if (S_ISDIR(old.st_mode))
        return Result::Failed;
    if (!S_ISREG(old.st_mode))
        return Result::NotRegularFile;
    // A file the user may not write is not replaced behind their back either.
    if (::faccessat(AT_FDCWD, m_target.constData(), W_OK, AT_EACCESS) != 0)
        return Result::Failed;
    if (old.st_nlink > 1)
        return result(overwrite());
    switch (replace(&old)) {
    case Outcome::Written:
        return Result::Written;
    case Outcome::Failed:
        return Result::Failed;
    case Outcome::NotReplaceable:
        return result(overwrite());
    }
    return Result::Failed;
}

SafeFileWriter::Outcome SafeFileWriter::replace(const struct stat* old)
{
    QByteArray temporary;
    // A new file takes its permissions from the umask, as any other file the program makes.
    const int fd = createBeside(old ? S_IRUSR | S_IWUSR : 0666, temporary);
    if (fd < 0)
        return Outcome::NotReplaceable;
    bool renamed = false;
    const auto cleanUp = qScopeGuard([&] {
        ::close(fd);
        if (!renamed)
            ::unlink(temporary.constData());
    });
    if (old && (!keepAttributes(fd, *old) || !keepExtendedAttributes(fd)))
        return Outcome::NotReplaceable;
    if (!writeThrough(fd))
        return Outcome::Failed;
    renamed = ::rename(temporary.constData(), m_target.constData()) == 0;
    return renamed ? Outcome::Written : Outcome::Failed;
}

bool SafeFileWriter::overwrite()
{
    const int fd = ::open(m_target.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    QByteArray old;
    if (!readAll(fd, old))
        return false;
    // The file is cut to its new length only after the whole text is in: until then the old
    // text's blocks stay allocated, so putting it back needs no room the disk may not have.
    auto restore = qScopeGuard([&] { putBack(fd, old); });
    if (!writeThrough(fd))
        return false;
    restore.dismiss();
    return true;
}

int SafeFileWriter::createBeside(int mode, QByteArray& name) const
{
    const qsizetype slash = m_target.lastIndexOf('/');
    const QByteArray base = m_target.mid(slash + 1);
    if (base.isEmpty())
        return -1;
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        // A name at the file system's limit leaves no room for the dot and the suffix: the
        // temporary name takes as much of it as fits.
        const QByteArray suffix = randomSuffix();
        const qsizetype room = NAME_MAX - 2 - suffix.size();
        name = m_target.left(slash + 1) + '.' + base.left(room) + '.' + suffix;
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool SafeFileWriter::keepAttributes(int fd, const struct stat& old)
{
    struct stat made {};
    if (::fstat(fd, &made) != 0)
        return false;
    const bool sameOwner = made.st_uid == old.st_uid && made.st_gid == old.st_gid;
    if (!sameOwner && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    // After the owner: giving a file away clears its set-user-ID and set-group-ID bits.
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// The old file's extended attributes, and no others: a new file may have been given some of
// its own (a folder's default access control list), and one the old file had may be refused
// (a capability, a security label of another user), which leaves replacing to the caller.
bool SafeFileWriter::keepExtendedAttributes(int fd) const
{
    const char* const target = m_target.constData();
    const auto oldList = readAttributeBytes(
        [&](char* buffer, size_t size) { return ::listxattr(target, buffer, size); });
    const auto newList = readAttributeBytes(
        [&](char* buffer, size_t size) { return ::flistxattr(fd, buffer, size); });
    if (!oldList || !newList)
        return false;
    const std::vector<QByteArray> oldNames = attributeNames(*oldList);
    for (const QByteArray& name : oldNames) {
        const auto value = readAttributeBytes([&](char* buffer, size_t size) {
            return ::getxattr(target, name.constData(), buffer, size);
        });
        if (!value)
            return false;
        const auto given = readAttributeBytes([&](char* buffer, size_t size) {
            return ::fgetxattr(fd, name.constData(), buffer, size);
        });
        if (given && *given == *value)
            continue;
        if (::fsetxattr(fd, name.constData(), value->constData(), size_t(value->size()), 0) != 0)
            return false;
    }
    for (const QByteArray& name : attributeNames(*newList)) {
        if (std::find(oldNames.begin(), oldNames.end(), name) == oldNames.end() &&
            ::fremovexattr(fd, name.constData()) != 0)
            return false;
    }
    return true;
}

bool SafeFileWriter::writeThrough(int fd)
{
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return false;
    if (!m_writer(file) || !file.flush() || file.error() != QFileDevice::NoError)
        return false;
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    struct stat done {};
    if (end < 0 || ::ftruncate(fd, end) != 0 || ::fsync(fd) != 0 || ::fstat(fd, &done) != 0)
        return false;
    m_written = FileStamp::of(done);
    return true;
}
