#include "platform/FileSystem.h"

#include "platform/Failure.h"
#include "platform/SafeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

QByteArray FileSystem::readFile(const QString& pathText) const
{
    QFile file(nativePath(pathText));
    if (QFileInfo(file).isDir() || !file.open(QIODevice::ReadOnly))
        throw Failure::cannotOpen(pathText);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Failure::cannotOpen(pathText);
    return bytes;
}

std::unique_ptr<QFile> FileSystem::openForReading(const QString& pathText) const
{
    const QString native = nativePath(pathText);
    const QFileInfo info(native);
    if (!info.exists())
        throw Failure::fileNotFound();
    auto file = std::make_unique<QFile>(native);
    if (info.isDir() || !file->open(QIODevice::ReadOnly))
        throw Failure::cannotOpen(pathText);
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
