#pragma once

#include "platform/DriveMap.h"
#include "platform/FileStamp.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QFile;
class QIODevice;

// The disk as the program sees it: every path is a path text, mapped through the drive map,
// and names are mapped to texts and back by NativeName, so that every file can be reached. A
// path text that no native name reads as names nothing: it exists nowhere, cannot be read and
// cannot be written. Checked operations answer with a value; unchecked ones raise a Failure
// whose message names the path text as the program knows it.
struct DirectoryEntry {
    QString name;
    bool isDirectory = false;   // links followed
    bool isRegularFile = false; // links followed
    bool isLink = false;
};

class FileSystem {
public:
    explicit FileSystem(DriveMap drives);

    QString nativePath(const QString& pathText) const { return m_drives.nativePath(pathText); }
    const DriveMap& drives() const { return m_drives; }

    bool directoryExists(const QString& pathText) const;
    // A file, not a directory.
    bool fileExists(const QString& pathText) const;
    // One level only: the parent must exist. Answers whether the directory was made.
    bool createDirectory(const QString& pathText) const;

    // Every entry of a directory, hidden ones included, "." left out; directories first, each
    // group by name. Nothing for a directory that cannot be listed.
    QList<DirectoryEntry> listDirectory(const QString& pathText) const;
    // Every entry of a directory in the order the file system gives them, "." and ".." left
    // out. Answers false when the directory cannot be listed. `each` may throw.
    bool forEachEntry(const QString& pathText,
                      const std::function<void(const DirectoryEntry&)>& each) const;
    // The native path of what a path text names, every link followed and every "." and ".."
    // taken out: one text for one file or folder, whatever the path it was reached by. Empty
    // when nothing is there.
    QString canonicalPath(const QString& pathText) const;

    // Only regular files are read: a folder, a FIFO or a device raises "Unable to open file
    // ..., which is not a regular file" without waiting on it or reading it.

    // The whole content. Raises "Unable to open file" when the file cannot be read, and "Not
    // enough memory to open file" when its content does not fit in memory, and "... it is
    // larger than N MB" before reading a file larger than `largest` bytes (when given, a whole
    // number of megabytes). The stamp, when asked for, is that of the file as it was opened.
    QByteArray readFile(const QString& pathText, FileStamp* stamp = nullptr,
                        qint64 largest = -1) const;

    // A file opened for reading. Raises "File not found" when nothing is there, and
    // "Unable to open file" when it cannot be opened.
    std::unique_ptr<QFile> openForReading(const QString& pathText) const;

    // The file a path names (links followed) as it is now; nothing when there is none.
    std::optional<FileStamp> stamp(const QString& pathText) const;
    static FileStamp stampOf(const QFile& openFile);

    // Writes a file so that a failed write leaves the old file as it was. The file keeps its
    // owner, group, permissions, extended attributes and hard links, and a symbolic link keeps
    // pointing at its target, which is written. A file that can be overwritten can be saved
    // even where its folder refuses new files (see SafeFileWriter). Raises "Unable to create
    // file" when the write fails, and "..., which is not a regular file" for a FIFO, a socket
    // or a device, which is left as it is. Answers the written file's stamp.
    using Writer = std::function<bool(QIODevice&)>;
    FileStamp writeFile(const QString& pathText, const Writer& write) const;
    FileStamp writeFile(const QString& pathText, QByteArrayView bytes) const;

    // A file whose whole content is a path text or a name (a setting, a project's name record),
    // read and written as names are mapped, so that it can name a folder whose name is not
    // UTF-8. Raise as readFile() and writeFile() do.
    QString readPathText(const QString& pathText) const;
    FileStamp writePathText(const QString& pathText, const QString& value) const;

    // Makes a new empty file, only where nothing of that name is there yet (not even a dangling
    // link). Raises "Unable to create file" otherwise. Answers its stamp.
    FileStamp createNewFile(const QString& pathText) const;

private:
    // The native name of a path text; nothing when no name reads as the text.
    std::optional<QByteArray> nativeName(const QString& pathText) const;

    DriveMap m_drives;
};
