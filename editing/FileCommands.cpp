#include "editing/FileCommands.h"

#include "workspace/Document.h"
#include "editing/SourceLoaders.h"
#include "editing/SourceEditor.h"
#include "platform/Failure.h"
#include "platform/Platform.h"

#include <QFile>

#include <new>

const QString FileCommands::NewFileQuestion =
    QStringLiteral("Are you sure you want to create a new file?  You will lose any unsaved work.");
const QString FileCommands::ExitQuestion =
    QStringLiteral("Are you sure you want to exit?  You will lose any unsaved work.");

const QString FileCommands::ChangedOnDiskQuestion =
    QStringLiteral("The file \"%1\" was changed by another program since it was opened or saved."
                   "  Overwrite it?");

FileCommands::FileCommands(SourceEditor& editor, Document& document, Platform& platform,
                           DocumentWindow& window)
    : m_editor(editor), m_document(document), m_platform(platform), m_window(window)
{
}

bool FileCommands::confirmDiscard(const QString& question)
{
    return !m_editor.modifiedFlag() || m_platform.dialogs.confirm(question);
}

bool FileCommands::newFile()
{
    const bool asked = m_editor.modifiedFlag();
    if (!confirmDiscard(NewFileQuestion))
        return false;
    if (asked)
        m_editor.clearModifiedFlag();
    const Replacing replacing(m_window, true);
    m_editor.emptyEditor();
    m_document.CurrentFile.clear();
    m_document.SaveTarget.clear();
    return true;
}

void FileCommands::newModule()
{
    if (newFile())
        m_window.showCodingPage();
}

void FileCommands::open()
{
    const auto chosen = m_platform.dialogs.openFile({});
    if (!chosen)
        return;
    m_document.CurrentFile = *chosen;
    m_document.SaveTarget = *chosen;
    m_window.showCurrentFile(m_document.CurrentFile);
    try {
        loadSourceFile(m_document.CurrentFile);
    } catch (...) {
        // The editor does not hold that file: a Save must not write what it holds over it.
        m_document.SaveTarget.clear();
        throw;
    }
    m_window.scanOutline();
    m_window.showCodingPage();
}

void FileCommands::save()
{
    if (m_platform.files.fileExists(m_document.SaveTarget)) {
        saveTo(m_document.SaveTarget);
        return;
    }
    const auto chosen = m_platform.dialogs.saveFile({});
    if (!chosen)
        return;
    if (saveTo(*chosen))
        m_window.showCaption(*chosen);
}

void FileCommands::saveAs()
{
    const auto chosen = m_platform.dialogs.saveFile({});
    if (!chosen)
        return;
    const QString target = *chosen + QStringLiteral(".py");
    if (!saveTo(target))
        return;
    m_document.CurrentFile = target;
    m_document.SaveTarget = target;
    m_window.showCurrentFile(m_document.CurrentFile);
    m_window.showTitleTextOf(*chosen);
}

void FileCommands::exit()
{
    if (!confirmDiscard(ExitQuestion))
        return;
    // The user chose to leave the text: it is not kept for the next start.
    m_window.replacingText(true);
    m_window.endApplication();
}

void FileCommands::loadSourceFile(const QString& path)
{
    const auto file = m_platform.files.openForReading(path);
    if (file->size() > LargestSourceFile)
        throw Failure::tooLarge(path, LargestSourceFileMB);
    const FileStamp opened = FileSystem::stampOf(*file);
    // Nobody was asked: Open replaces the text whatever it holds.
    const Replacing replacing(m_window, false);
    m_editor.emptyEditor();
    // Out of memory, the load ends like a failed read: the lines appended so far stay, and
    // the program goes on.
    m_editor.forgetAllocationFailure();
    try {
        if (!SourceLoaders::readInChunks(m_editor, *file))
            throw Failure::cannotOpen(path);
    } catch (const std::bad_alloc&) {
        throw Failure::outOfMemory(path);
    }
    if (m_editor.allocationFailed())
        throw Failure::outOfMemory(path);
    file->close();
    noteOnDisk(path, opened);
    m_window.showTitleTextOf(path);
}

bool FileCommands::saveTo(const QString& path)
{
    if (changedOnDisk(path) && !m_platform.dialogs.confirm(ChangedOnDiskQuestion.arg(path)))
        return false;
    const FileStamp written = m_platform.files.writeFile(
        path, [this](QIODevice& out) { return m_editor.writeLines(out); });
    noteOnDisk(path, written);
    m_editor.markLinesSaved();
    m_window.textSaved();
    return true;
}

void FileCommands::noteOnDisk(const QString& path, const FileStamp& stamp)
{
    const QString key = identity(path);
    if (!key.isEmpty())
        m_onDisk.insert(key, stamp);
}

// One file under every name it has: links followed, "." and ".." taken out.
QString FileCommands::identity(const QString& path) const
{
    return m_platform.files.canonicalPath(path);
}

bool FileCommands::changedOnDisk(const QString& path) const
{
    const std::optional<FileStamp> now = m_platform.files.stamp(path);
    if (!now)
        return false;
    const auto known = m_onDisk.constFind(identity(path));
    return known != m_onDisk.constEnd() && *known != *now;
}
