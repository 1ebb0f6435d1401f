#include "projects/ProjectWalker.h"

#include "platform/FileSystem.h"
#include "projects/WildcardPattern.h"

#include <QSet>
#include <vector>

namespace {
QString joined(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

struct Folder {
    QString pathText; // as the program shows it, ending in a separator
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
    const QString rootIdentity = m_files.canonicalPath(base);
    if (rootIdentity.isEmpty())
        return; // nothing there

    // An explicit stack rather than recursion: a deep tree must not exhaust the call stack.
    std::vector<Folder> pending{{base, rootIdentity}};
    QSet<QString> entered;
    std::vector<Folder> subfolders;
    while (!pending.empty()) {
        const Folder folder = std::move(pending.back());
        pending.pop_back();
        if (entered.contains(folder.identity))
            continue;
        entered.insert(folder.identity);

        subfolders.clear();
        m_files.forEachEntry(folder.pathText, [&](const DirectoryEntry& entry) {
            if (entry.isDirectory) {
                if (!recurse || entry.name.startsWith(u'.'))
                    return;
                const QString pathText = folder.pathText + entry.name + u'\\';
                // Only a link can lead somewhere other than where its name says.
                QString identity = entry.isLink ? m_files.canonicalPath(pathText)
                                                : joined(folder.identity, entry.name);
                if (identity.isEmpty() || entered.contains(identity))
                    return;
                subfolders.push_back({pathText, std::move(identity)});
            } else if (entry.isRegularFile && matcher.matches(entry.name)) {
                found(folder.pathText, entry.name);
            }
        });
        // Reversed onto the stack, so that they are entered in the order listed.
        std::move(subfolders.rbegin(), subfolders.rend(), std::back_inserter(pending));
    }
}
