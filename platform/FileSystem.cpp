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

QByteArray FileSystem::readFile(const QString& pathText) const
{
    const auto file = openRegular(nativePath(pathText), pathText);
    if (!file)
        throw Failure::cannotOpen(pathText);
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

void FileSystem::writeFile(const QString& pathText, const Writer& write) const
{
    if (!SafeFileWriter(nativePath(pathText), write).write())
        throw Failure::cannotCreate(pathText);
}

void FileSystem::writeFile(const QString& pathText, QByteArrayView bytes) const
{
    writeFile(pathText, [bytes](QIODevice& out) {
        return out.write(bytes.data(), bytes.size()) == bytes.size();
    });
}
