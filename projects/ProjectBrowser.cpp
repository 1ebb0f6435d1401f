#include "projects/ProjectBrowser.h"

#include "editing/FileCommands.h"
#include "editing/SourceEditor.h"
#include "editing/SourceLoaders.h"
#include "platform/Failure.h"
#include "platform/Platform.h"
#include "workspace/Document.h"
#include "workspace/Settings.h"
#include "workspace/ShownText.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStringListModel>
#include <algorithm>
#include <new>

const QString ProjectBrowser::ProjectPattern = QStringLiteral("*.pjct");
const QString ProjectBrowser::SourcePattern = QStringLiteral("*.py");
const QString ProjectBrowser::OutsideRootMessage =
    QStringLiteral("The project \"%1\" does not name a folder below the projects root \"%2\"; "
                   "no file was created.");
const QString ProjectBrowser::ExistingFileMessage =
    QStringLiteral("The file \"%1\" already exists; no file was created. Choose another name.");

ProjectBrowser::ProjectBrowser(SourceEditor& editor, Document& document, Settings& settings,
                               Platform& platform, FileCommands& fileCommands,
                               DocumentWindow& window, ProjectBrowserControls controls)
    : m_editor(editor), m_document(document), m_settings(settings), m_platform(platform),
      m_fileCommands(fileCommands), m_window(window), m_controls(controls), m_walker(platform.files)
{
}

QString ProjectBrowser::selectedText(const QAbstractItemView& list) const
{
    const QModelIndexList selected = list.selectionModel()->selectedIndexes();
    // The entry itself, not what the list draws of it.
    return selected.isEmpty() ? QString() : selected.first().data(Qt::EditRole).toString();
}

void ProjectBrowser::showCount(qsizetype count)
{
    const QString text = QString::number(count) + QStringLiteral(" files found.");
    m_controls.numberFound.setText(text);
    m_controls.numberFound.setAccessibleName(text);
}

std::optional<QString> ProjectBrowser::projectFolder(const QString& entry) const
{
    if (m_settings.ProjectsPath.isEmpty())
        return std::nullopt;
    const auto parts = QStringView(entry).split(QRegularExpression(QStringLiteral("[\\\\/]")));
    if (std::any_of(parts.begin(), parts.end(), [](QStringView part) { return part == u".."; }))
        return std::nullopt;
    return m_settings.ProjectsPath + u'\\' + entry;
}

void ProjectBrowser::findProjects(const QString& directory, const QString& pattern, bool recurse,
                                  QStringList& found, QString& lastRead) const
{
    m_walker.walk(directory, pattern, recurse, [&](const QString& base, const QString& name) {
        lastRead = m_platform.files.readPathText(base + name);
        found.append(lastRead);
    });
}

void ProjectBrowser::findProjectFiles(const QString& directory, const QString& pattern,
                                      bool recurse, QStringList& found) const
{
    m_walker.walk(directory, pattern, recurse,
                  [&](const QString& base, const QString& name) { found.append(base + name); });
}

void ProjectBrowser::refreshProjects()
{
    m_controls.projects.setStringList({});
    showCount(0);
    if (m_settings.ProjectsPath.isEmpty())
        return; // "\" would be the whole disk
    // The list and the buffer are filled once, at the end, with what they would have shown
    // after each file: thousands of projects need no thousands of redraws. A project file
    // that cannot be read still leaves the projects found before it, and the count at 0.
    QStringList found;
    QString lastRead;
    const auto show = [&] {
        m_controls.projects.setStringList(found);
        if (!found.isEmpty())
            m_controls.nameBuffer.setPlainText(ShownText::shortened(lastRead));
    };
    try {
        findProjects(m_settings.ProjectsPath, ProjectPattern, true, found, lastRead);
    } catch (...) {
        show();
        throw;
    }
    show();
    showCount(found.size());
}

void ProjectBrowser::listProjectFiles()
{
    m_controls.files.setStringList({});
    const auto folder = projectFolder(selectedText(m_controls.projectList));
    if (!folder)
        return;
    QStringList found;
    findProjectFiles(*folder, SourcePattern, true, found);
    m_controls.files.setStringList(found);
}

void ProjectBrowser::openSelectedFile()
{
    if (!m_fileCommands.confirmDiscard(FileCommands::NewFileQuestion))
        return;
    const QString path = selectedText(m_controls.fileList);
    FileStamp opened;
    const QByteArray bytes =
        m_platform.files.readFile(path, &opened, FileCommands::LargestSourceFile);
    const Replacing replacing(m_window, true);
    // A text the editor could not hold is not made the save target: a Save would cut the file.
    m_editor.forgetAllocationFailure();
    bool held = true;
    try {
        SourceLoaders::loadWhole(m_editor, bytes);
    } catch (const std::bad_alloc&) {
        held = false;
    }
    if (!held || m_editor.allocationFailed()) {
        // What is left in the editor is part of this file, and no file's whole text: a Save
        // must not write it over the file that was open before.
        m_document.SaveTarget.clear();
        throw Failure::outOfMemory(path);
    }
    m_fileCommands.noteOnDisk(path, opened);
    m_document.SaveTarget = path;
    m_document.CurrentFile = path;
    m_window.showCurrentFile(path);
    m_window.showCodingPage();
}

void ProjectBrowser::createFile()
{
    // Checked before the question, so that a refusal never costs the user an answer.
    const QString entry = selectedText(m_controls.projectList);
    const auto folder = projectFolder(entry);
    if (!folder) {
        m_platform.dialogs.message(OutsideRootMessage.arg(entry, m_settings.ProjectsPath));
        return;
    }
    const QString path = *folder + u'\\' + m_controls.newFileName.text() + QStringLiteral(".py");
    // Creating writes an empty file: over an existing one it would throw its source away.
    FileSystem& files = m_platform.files;
    if (files.fileExists(path) || files.directoryExists(path)) {
        m_platform.dialogs.message(ExistingFileMessage.arg(path));
        return;
    }
    if (!m_fileCommands.confirmDiscard(FileCommands::NewFileQuestion))
        return;
    // The file first: a name the disk refuses must leave the editor with its text, and no Save
    // may then write an empty editor over the file that was open.
    m_fileCommands.noteOnDisk(path, files.createNewFile(path));
    const Replacing replacing(m_window, true);
    m_editor.clearLines();
    m_document.CurrentFile = path;
    m_document.SaveTarget = path;
    m_window.showCodingPage();
}
