#include "projects/ProjectWalker.h"

#include "platform/FileSystem.h"
#include "projects/WildcardPattern.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <vector>

namespace {
QString joined(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

struct Folder {
    QString pathText; // as the program shows it, ending in a separator
    QString native;
    QString identity; // the folder's canonical native path
};
} // namespace

ProjectWalker::ProjectWalker(const FileSystem& files) : m_files(files) {}

QString ProjectWalker::basePath(const QString& directory)
{
    if (directory.endsWith(u'\\') || directory.endsWith(u'/'))
        return directory;
    return directory + u'\\';
}

void ProjectWalker::walk(const QString& directory, const QString& pattern, bool recurse,
                         const Found& found) const
{
    const WildcardPattern matcher(pattern);
    const QString base = basePath(directory);
    const QString rootNative = m_files.nativePath(base);
    const QString rootIdentity = QFileInfo(rootNative).canonicalFilePath();
    if (rootIdentity.isEmpty())
        return; // nothing there

    // An explicit stack rather than recursion: a deep tree must not exhaust the call stack.
    std::vector<Folder> pending{{base, rootNative, rootIdentity}};
    QSet<QString> entered;
    std::vector<Folder> subfolders;
    while (!pending.empty()) {
        const Folder folder = std::move(pending.back());
        pending.pop_back();
        if (entered.contains(folder.identity))
            continue;
        entered.insert(folder.identity);

        subfolders.clear();
        QDirIterator entries(folder.native, QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System |
                                                QDir::NoDotAndDotDot);
        while (entries.hasNext()) {
            entries.next();
            const QFileInfo info = entries.fileInfo();
            const QString name = info.fileName();
            if (info.isDir()) {
                if (!recurse || info.isHidden())
                    continue;
                // Only a link can lead somewhere other than where its name says.
                QString identity =
                    info.isSymLink() ? info.canonicalFilePath() : joined(folder.identity, name);
                if (identity.isEmpty() || entered.contains(identity))
                    continue;
                subfolders.push_back({folder.pathText + name + u'\\', joined(folder.native, name),
                                      std::move(identity)});
            } else if (info.isFile() && matcher.matches(name)) {
                found(folder.pathText, name);
            }
        }
        // Reversed onto the stack, so that they are entered in the order listed.
        std::move(subfolders.rbegin(), subfolders.rend(), std::back_inserter(pending));
    }
}
