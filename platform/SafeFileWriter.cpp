#include "platform/SafeFileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// No more links than the kernel itself follows in one path.
constexpr int MaxLinkDepth = 40;
// Tries at a free name beside the target before giving up on replacing it.
constexpr int NameAttempts = 100;

QString followLinks(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < MaxLinkDepth && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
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

} // namespace

SafeFileWriter::SafeFileWriter(const QString& nativePath, Writer writer)
    : m_target(QFile::encodeName(followLinks(nativePath))), m_writer(std::move(writer))
{
}

bool SafeFileWriter::write() const
{
    struct stat old {};
    if (::stat(m_target.constData(), &old) != 0)
        return errno == ENOENT && replace(nullptr) == Outcome::Written;
    // A file the user may not write is not replaced behind their back either.
    if (S_ISDIR(old.st_mode) || ::faccessat(AT_FDCWD, m_target.constData(), W_OK, AT_EACCESS) != 0)
        return false;
    const bool regular = S_ISREG(old.st_mode);
    if (regular && old.st_nlink > 1)
        return overwrite();
    switch (replace(&old)) {
    case Outcome::Written:
        return true;
    case Outcome::Failed:
        return false;
    case Outcome::NotReplaceable:
        return regular && overwrite();
    }
    return false;
}

SafeFileWriter::Outcome SafeFileWriter::replace(const struct stat* old) const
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
    if (old && !keepAttributes(fd, *old))
        return Outcome::NotReplaceable;
    if (!writeThrough(fd))
        return Outcome::Failed;
    renamed = ::rename(temporary.constData(), m_target.constData()) == 0;
    return renamed ? Outcome::Written : Outcome::Failed;
}

bool SafeFileWriter::overwrite() const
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

bool SafeFileWriter::writeThrough(int fd) const
{
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return false;
    if (!m_writer(file) || !file.flush() || file.error() != QFileDevice::NoError)
        return false;
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    return end >= 0 && ::ftruncate(fd, end) == 0 && ::fsync(fd) == 0;
}
