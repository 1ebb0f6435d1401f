#pragma once

#include <QStringList>

class FileCommands;
class QPlainTextEdit;
class SourceEditor;
struct Platform;
struct Document;
struct Settings;

// What start-up fills besides the document and the settings.
struct StartupControls {
    SourceEditor& mainEditor;
    SourceEditor& debugEditor;
    QPlainTextEdit& pythonPathMemo;      // Memo1
    QPlainTextEdit& interpreterPathMemo; // Memo2
    QPlainTextEdit& projectsPathMemo;    // Memo3
};

// The window's creation step: load the command-line file, then read the settings or, on a
// machine without the settings folder, make the first-run set-up. A failure ends it at the
// failing step (raised as Failure); what was done before stays.
class Startup {
public:
    static const QString FirstRunMessage;

    Startup(Document& document, Settings& settings, Platform& platform, FileCommands& files,
            StartupControls controls);

    // Answers true when the first-run set-up ran to its end (the caller shows the Option page).
    bool formCreate(const QStringList& arguments);

private:
    void readSettings();
    void firstRun();

    Document& m_document;
    Settings& m_settings;
    Platform& m_platform;
    FileCommands& m_files;
    StartupControls m_controls;
};
