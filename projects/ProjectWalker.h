#pragma once

#include <QString>
#include <functional>

class FileSystem;

// The directory walk of the project browser.
//
// Depth first: a folder's matching files come before anything found in its subfolders, and
// both are taken in the order the file system gives them. Names match the pattern without
// regard to case. Hidden files match; hidden folders (names starting with ".") are not entered.
// A folder that does not exist or cannot be listed contributes nothing.
//
// Links are followed, to files and to folders alike, but a folder is entered once per walk,
// by whichever path reaches it first: a link back into the tree being walked leads nowhere new,
// so a link loop ends. Only regular files match: reading a named pipe called "x.pjct" would
// never return.
class ProjectWalker {
public:
    // The folder's path text ending in a separator, and the matching file's name.
    using Found = std::function<void(const QString& basePath, const QString& fileName)>;

    explicit ProjectWalker(const FileSystem& files);

    void walk(const QString& directory, const QString& pattern, bool recurse,
              const Found& found) const;

    // The directory with "\" appended unless it already ends in "\" or "/"; "" gives "\".
    static QString basePath(const QString& directory);

private:
    const FileSystem& m_files;
};
