#pragma once

#include <QFont>

class PathEdit;
class QPlainTextEdit;
class SourceEditor;
struct Platform;
struct Settings;

struct OptionControls {
    PathEdit& pythonFolder;          // DirectoryEdit1
    PathEdit& interpreterFile;       // FileNameEdit1
    PathEdit& projectsFolder;        // DirectoryEdit2
    QPlainTextEdit& pythonMemo;      // Memo1
    QPlainTextEdit& interpreterMemo; // Memo2
    QPlainTextEdit& projectsMemo;    // Memo3
    SourceEditor& mainEditor;        // SynEdit1
    SourceEditor& debugEditor;       // SynEdit2
    SourceEditor& outputPane;        // SynMemo1
};

// The Option page: the three stored paths, the themes, the execution mode, and the editor
// font of the Options menu. Failures of the settings files are raised as Failure.
class OptionPage {
public:
    static const QString FontDialogTitle;

    OptionPage(Settings& settings, Platform& platform, OptionControls controls);

    void applyPythonPath();      // "Apply" of "Python Main Path"
    void applyInterpreterPath(); // "Apply" of "Varnok Python Interpreter Path"
    void applyProjectsPath();    // "Apply" of "Projects Path"
    void applyTheme(int theme);  // 1, 2 or 3
    void setLaunchFromSource(bool fromSource);
    void changeFont();

    // The font the dialog shows next: its preset, then the font last confirmed in it.
    const QFont& fontDialogFont() const { return m_fontDialogFont; }

private:
    Settings& m_settings;
    Platform& m_platform;
    OptionControls m_controls;
    QFont m_fontDialogFont;
};
