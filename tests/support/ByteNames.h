#pragma once

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Files by their native names, bytes as they are on the disk, made and read without the
// program's own mapping of names to texts: what a test finds here is what really is there.
namespace ByteNames {

// Makes the folder and every missing folder above it.
inline void makeDirectory(const QByteArray& path)
{
    for (qsizetype slash = path.indexOf('/', 1); slash >= 0; slash = path.indexOf('/', slash + 1))
        ::mkdir(path.left(slash).constData(), 0777);
    ::mkdir(path.constData(), 0777);
}

// Writes the whole content, making the folders above the file.
inline bool write(const QByteArray& path, const QByteArray& content)
{
    makeDirectory(path.left(path.lastIndexOf('/')));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    return ::close(fd) == 0 && written;
}

// The whole content; "<missing>" when the file cannot be read.
inline QByteArray read(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArrayLiteral("<missing>");
    QByteArray content;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        content.append(buffer, got);
    ::close(fd);
    return content;
}

inline bool exists(const QByteArray& path)
{
    struct stat status {};
    return ::lstat(path.constData(), &status) == 0;
}

// A folder's entries by name, sorted, "." and ".." left out.
inline QList<QByteArray> entries(const QByteArray& folder)
{
    QList<QByteArray> names;
    DIR* const dir = ::opendir(folder.constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// Takes away everything in a folder, links themselves rather than what they lead to.
inline void removeContents(const QByteArray& folder)
{
    for (const QByteArray& name : entries(folder)) {
        const QByteArray path = folder + '/' + name;
        struct stat status {};
        if (::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode)) {
            ::chmod(path.constData(), 0700);
            removeContents(path);
            ::rmdir(path.constData());
        } else {
            ::unlink(path.constData());
        }
    }
}

// A temporary folder that takes its contents away whatever their names: Qt's own removal reads
// names as UTF-8 and cannot reach one that is not.
class TemporaryFolder : public QTemporaryDir {
public:
    ~TemporaryFolder() { removeContents(bytes()); }
    QByteArray bytes() const { return path().toUtf8(); }
};

} // namespace ByteNames
