#include "app/UserFileList.h"

#include "app/FileListBox.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"

UserFileList::UserFileList(FileListBox& box, const FileSystem& files) : m_box(box), m_files(files)
{
}

void UserFileList::show(const QString& directory)
{
    m_directory = directory;
    // Above a drive's root lie the program's own folders, and above "/" nothing.
    const bool root = m_files.drives().isDriveRoot(directory);
    QStringList names;
    for (const DirectoryEntry& entry : m_files.listDirectory(directory)) {
        if (root && entry.name == QStringLiteral(".."))
            continue;
        names.append(entry.isDirectory ? u'[' + entry.name + u']' : entry.name);
    }
    m_box.setDirectoryListing(directory, names);
}

void UserFileList::chooseDirectory(Dialogs& dialogs)
{
    if (const auto chosen = dialogs.chooseDirectory(m_directory))
        show(*chosen);
}
