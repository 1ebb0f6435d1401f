#pragma once

#include "projects/ProjectWalker.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class DocumentWindow;
class FileCommands;
class QAbstractItemView;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStringListModel;
class SourceEditor;
struct Platform;
struct Document;
struct Settings;

struct ProjectBrowserControls {
    QAbstractItemView& projectList; // ListBox1
    QStringListModel& projects;     // its entries
    QAbstractItemView& fileList;    // ListBox2
    QStringListModel& files;        // its entries
    QLabel& numberFound;            // lblNumberFound
    QLineEdit& newFileName;         // Edit1
    QPlainTextEdit& nameBuffer;     // Memo4, through which project files are read
};

// The Load Project page: the projects found below the projects root by their "project.pjct"
// files, the source files of the selected project, and opening or creating one of them.
//
// A project entry is the text of a project file, and a project folder may come from anywhere,
// so an entry is used as a folder below the projects root only when it cannot climb out of it:
// see projectFolder(). Failures of the disk are raised as Failure.
class ProjectBrowser {
public:
    static const QString ProjectPattern;
    static const QString SourcePattern;
    static const QString OutsideRootMessage;  // %1 the entry, %2 the projects root
    static const QString ExistingFileMessage; // %1 the file's path

    ProjectBrowser(SourceEditor& editor, Document& document, Settings& settings, Platform& platform,
                   FileCommands& fileCommands, DocumentWindow& window,
                   ProjectBrowserControls controls);

    void refreshProjects();
    void listProjectFiles();
    void openSelectedFile();
    void createFile();

    // The entry's folder path text below the projects root, or nothing when the entry could
    // lead outside it through a ".." component, refused even where it would come back inside,
    // because after a link it climbs from the link's target. Joined to the root, a leading
    // separator or a drive-like "a:" stays below it, as New Project made it. The empty entry
    // names the root itself. Nothing either without a projects root: the walk of "\" would be
    // a walk of the whole disk.
    std::optional<QString> projectFolder(const QString& entry) const;

private:
    QString selectedText(const QAbstractItemView& list) const;
    void findProjects(const QString& directory, const QString& pattern, bool recurse,
                      QStringList& found, QString& lastRead) const;
    void findProjectFiles(const QString& directory, const QString& pattern, bool recurse,
                          QStringList& found) const;
    void showCount(qsizetype count);

    SourceEditor& m_editor;
    Document& m_document;
    Settings& m_settings;
    Platform& m_platform;
    FileCommands& m_fileCommands;
    DocumentWindow& m_window;
    ProjectBrowserControls m_controls;
    ProjectWalker m_walker;
};
