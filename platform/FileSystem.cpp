#include "platform/FileSystem.h"

#include "platform/Failure.h"
#include "platform/NativeDirectory.h"
#include "platform/NativeName.h"
#include "platform/SafeFileWriter.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

FileSystem::FileSystem(DriveMap drives) : m_drives(std::move(drives)) {}

namespace {
// The system takes no path of PATH_MAX bytes or more, and no character is less than a byte: a
// longer text names no folder to walk, and is not worth converting (a project entry may be
// megabytes). Opening a file with it still asks the system, which says why it refuses.
bool tooLongForAPath(const QString& pathText)
{
    return pathText.size() >= PATH_MAX;
}
} // namespace

std::optional<QByteArray> FileSystem::nativeName(const QString& pathText) const
{
    return NativeName::encode(nativePath(pathText));
}

namespace {

// What a path names, links followed; nothing when nothing is there.
std::optional<struct stat> statusOf(const std::optional<QByteArray>& name)
{
    struct stat status {};
    if (!name || ::stat(name->constData(), &status) != 0)
        return std::nullopt;
    return status;
}

} // namespace

bool FileSystem::directoryExists(const QString& pathText) const
{
    const auto status = statusOf(nativeName(pathText));
    return status && S_ISDIR(status->st_mode);
}

bool FileSystem::fileExists(const QString& pathText) const
{
    const auto status = statusOf(nativeName(pathText));
    return status && !S_ISDIR(status->st_mode);
}

bool FileSystem::createDirectory(const QString& pathText) const
{
    const auto name = nativeName(pathText);
    return name && ::mkdir(name->constData(), 0777) == 0;
}

bool FileSystem::forEachEntry(const QString& pathText,
                              const std::function<void(const DirectoryEntry&)>& each) const
{
    if (tooLongForAPath(pathText))
        return false;
    const auto name = nativeName(pathText);
    return name && listNativeDirectory(*name, [&](const NativeEntry& native) {
               each({NativeName::decode(native.name), native.kind == NativeEntry::Kind::Directory,
                     native.kind == NativeEntry::Kind::RegularFile, native.isLink});
           });
}

QList<DirectoryEntry> FileSystem::listDirectory(const QString& pathText) const
{
    QList<DirectoryEntry> entries;
    if (!forEachEntry(pathText, [&](const DirectoryEntry& entry) { entries.append(entry); }))
        return entries;
    entries.append(DirectoryEntry{QStringLiteral(".."), true, false, false}); // its parent
    std::sort(entries.begin(), entries.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
        if (a.isDirectory != b.isDirectory)
            return a.isDirectory;
        return a.name < b.name;
    });
    return entries;
}

QString FileSystem::canonicalPath(const QString& pathText) const
{
    return tooLongForAPath(pathText) ? QString() : canonicalNativePath(nativePath(pathText));
}

namespace {

// Opens without waiting: a FIFO would otherwise hold the program until some writer came, and
// a device such as /dev/zero never ends. Only a regular file is handed back, opened for
// reading; what else is there raises, and nothing raises for a name that is simply missing
// (the answer is then null, with errno set).
std::unique_ptr<QFile> openRegular(const std::optional<QByteArray>& name, const QString& pathText)
{
    if (!name) {
        errno = ENOENT;
        return nullptr;
    }
    const int fd = ::open(name->constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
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
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw Failure::cannotOpen(pathText);
    }
    return file;
}

} // namespace

QByteArray FileSystem::readFile(const QString& pathText, FileStamp* stamp, qint64 largest) const
{
    const auto file = openRegular(nativeName(pathText), pathText);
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
    auto file = openRegular(nativeName(pathText), pathText);
    if (!file)
        throw Failure::fileNotFound();
    return file;
}

std::optional<FileStamp> FileSystem::stamp(const QString& pathText) const
{
    const auto status = statusOf(nativeName(pathText));
    if (!status)
        return std::nullopt;
    return FileStamp::of(*status);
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
    const auto name = nativeName(pathText);
    if (!name)
        throw Failure::cannotCreate(pathText);
    SafeFileWriter writer(*name, write);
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
    const auto name = nativeName(pathText);
    const int fd =
        name ? ::open(name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666)
             : -1;
    if (fd < 0)
        throw Failure::cannotCreate(pathText);
    struct stat info {};
    const bool made = ::fsync(fd) == 0 && ::fstat(fd, &info) == 0;
    ::close(fd);
    if (!made) {
        ::unlink(name->constData());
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

QString FileSystem::readPathText(const QString& pathText) const
{
    return NativeName::decode(readFile(pathText));
}

FileStamp FileSystem::writePathText(const QString& pathText, const QString& value) const
{
    return writeFile(pathText, QByteArrayView(NativeName::encodeText(value)));
}
