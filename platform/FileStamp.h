#pragma once

#include <QtGlobal>
#include <sys/stat.h>

// What a file on disk looked like at one moment: which file it was, its size and when its
// content last changed. Two stamps of one path differ once any program has written the file
// or put another file in its place.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;

    static FileStamp of(const struct stat& info)
    {
        return {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
                qint64(info.st_mtim.tv_sec), qint64(info.st_mtim.tv_nsec)};
    }
    bool operator==(const FileStamp&) const = default;
};
