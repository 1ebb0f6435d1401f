#pragma once

#include <QString>

class Dialogs;
class FileListBox;
class FileSystem;

// The "User File:" list: the entries of one directory, which "Sel-dir" changes. A folder's
// parent is listed as "[..]", except at a root.
class UserFileList {
public:
    UserFileList(FileListBox& box, const FileSystem& files);

    void show(const QString& directory);
    // Asks for a directory; a cancelled chooser leaves the list as it was.
    void chooseDirectory(Dialogs& dialogs);
    const QString& directory() const { return m_directory; }

private:
    FileListBox& m_box;
    const FileSystem& m_files;
    QString m_directory;
};
