#include "platform/FileSystem.h"

#include "platform/Failure.h"
#include "platform/SafeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

FileSystem::FileSystem(DriveMap drives) : m_drives(std::move(drives)) {}

bool FileSystem::directoryExists(const QString& pathText) const
{
    return QFileInfo(nativePath(pathText)).isDir();
}

bool FileSystem::fileExists(const QString& pathText) const
{
    const QFileInfo info(nativePath(pathText));
    return info.exists() && !info.isDir();
}

bool FileSystem::createDirectory(const QString& pathText) const
{
    return QDir().mkdir(nativePath(pathText));
}

QList<DirectoryEntry> FileSystem::listDirectory(const QString& pathText) const
{
    const QDir dir(nativePath(pathText));
    QList<DirectoryEntry> entries;
    const auto infos = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDot, QDir::DirsFirst | QDir::Name);
    for (const QFileInfo& info : infos)
        entries.append({info.fileName(), info.isDir()});
    return entries;
}

namespace {

// Opens without waiting: a FIFO would otherwise hold the program until some writer came, and
// a device such as /dev/zero never ends. Only a regular file is handed back, opened for
// reading; what else is there raises, and nothing raises for a name that is simply missing
// (the answer is then null, with errno set).
std::unique_ptr<QFile> openRegular(const QString& native, const QString& pathText)
{
    const QByteArray name = QFile::encodeName(native);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return nullptr;
        throw Failure::cannotOpen(pathText);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw Failure::notRegularFile(pathText);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>(native);
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw Failure::cannotOpen(pathText);
    }
    return file;
}

} // namespace

QByteArray FileSystem::readFile(const QString& pathText, FileStamp* stamp, qint64 largest) const
{
    const auto file = openRegular(nativePath(pathText), pathText);
    if (!file)
        throw Failure::cannotOpen(pathText);
    if (largest >= 0 && file->size() > largest)
        throw Failure::tooLarge(pathText, largest / (1024 * 1024));
    if (stamp)
        *stamp = stampOf(*file);
    QByteArray bytes;
    try {
        bytes = file->readAll();
    } catch (const std::bad_alloc&) {
        throw Failure::outOfMemory(pathText);
    }
    if (file->error() != QFileDevice::NoError)
        throw Failure::cannotOpen(pathText);
    return bytes;
}

std::unique_ptr<QFile> FileSystem::openForReading(const QString& pathText) const
{
    auto file = openRegular(nativePath(pathText), pathText);
    if (!file)
        throw Failure::fileNotFound();
    return file;
}

std::optional<FileStamp> FileSystem::stamp(const QString& pathText) const
{
    struct stat info {};
    if (::stat(QFile::encodeName(nativePath(pathText)).constData(), &info) != 0)
        return std::nullopt;
    return FileStamp::of(info);
}

FileStamp FileSystem::stampOf(const QFile& openFile)
{
    struct stat info {};
    if (::fstat(openFile.handle(), &info) != 0)
        return {};
    return FileStamp::of(info);
}

FileStamp FileSystem::writeFile(const QString& pathText, const Writer& write) const
{
    SafeFileWriter writer(nativePath(pathText), write);
    switch (writer.write()) {
    case SafeFileWriter::Result::Written:
        return writer.written();
    case SafeFileWriter::Result::NotRegularFile:
        throw Failure::notRegularTarget(pathText);
    case SafeFileWriter::Result::Failed:
        break;
    }
    throw Failure::cannotCreate(pathText);
}

FileStamp FileSystem::createNewFile(const QString& pathText) const
{
    const QByteArray name = QFile::encodeName(nativePath(pathText));
    const int fd =
        ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0)
        throw Failure::cannotCreate(pathText);
    struct stat info {};
    const bool made = ::fsync(fd) == 0 && ::fstat(fd, &info) == 0;
    ::close(fd);
    if (!made) {
        ::unlink(name.constData());
        throw Failure::cannotCreate(pathText);
    }
    return FileStamp::of(info);
}

FileStamp FileSystem::writeFile(const QString& pathText, QByteArrayView bytes) const
{
    return writeFile(pathText, [bytes](QIODevice& out) {
        return out.write(bytes.data(), bytes.size()) == bytes.size();
    });
}
