#pragma once

#include "platform/FileStamp.h"

#include <QByteArray>
#include <functional>

class QIODevice;
struct stat;

// Writes one file so that a failed write never loses what was there.
//
// The file is normally replaced: the text goes to a new file beside it, which is given the old
// file's owner, group, permissions and extended attributes (access control lists among them)
// and renamed over it once the whole write succeeded. Replacing would break the file's other
// hard-linked names, and cannot be done when the folder refuses the new file or the owner,
// group or an attribute cannot be given to it; the file is then
// overwritten in place, after its old content is read into memory to be put back should the
// write fail. Memory rather than a copy on disk because a write fails mostly for want of disk
// space, and a copy held in memory leaves nothing behind to clean up.
//
// A symbolic link is followed, and its final target written. A file that does not exist yet
// can only be made through a new file beside it, so a folder that refuses new files refuses it.
// Only a regular file is ever written: a FIFO, a socket or a device node is left alone, since
// putting a file in its place would break whatever uses it.
class SafeFileWriter {
public:
    using Writer = std::function<bool(QIODevice&)>;
    enum class Result { Written, Failed, NotRegularFile };

    // The target by its native name, bytes as they are on the disk.
    SafeFileWriter(QByteArray nativeName, Writer writer);

    // Whether the whole text reached the disk. A writer that throws leaves the old file as a
    // failed write does.
    Result write();
    // The written file as it was left, once write() answered Written.
    const FileStamp& written() const { return m_written; }

private:
    enum class Outcome { Written, Failed, NotReplaceable };

    Outcome replace(const struct stat* old);
    bool overwrite();
    int createBeside(int mode, QByteArray& name) const;
    static bool keepAttributes(int fd, const struct stat& old);
    bool keepExtendedAttributes(int fd) const;
    bool writeThrough(int fd);

    QByteArray m_target;
    Writer m_writer;
    FileStamp m_written;
};
