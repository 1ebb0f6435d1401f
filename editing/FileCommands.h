#pragma once

#include <QString>

class QFile;
class SourceEditor;
struct Platform;
struct Workspace;

// What the file commands change in the window besides the editor and the workspace.
class DocumentWindow {
public:
    virtual ~DocumentWindow() = default;
    // The application title, then the window caption, become the title text of the path.
    virtual void showTitleTextOf(const QString& path) = 0;
    virtual void showCaption(const QString& caption) = 0;
    // Status-bar panel 2.
    virtual void showCurrentFile(const QString& path) = 0;
    virtual void showCodingPage() = 0;
    virtual void scanOutline() = 0;
    virtual void endApplication() = 0;
};

// New, Open, Save, Save As and Exit on the main editor, and the steps other commands reuse.
// Failures of the disk are raised as Failure and end the command at the failing step.
class FileCommands {
public:
    static const QString NewFileQuestion;
    static const QString ExitQuestion;

    FileCommands(SourceEditor& editor, Workspace& workspace, Platform& platform,
                 DocumentWindow& window);

    // Answers whether it went through (false when the question was answered Cancel).
    bool newFile();
    void newModule();
    void open();
    void save();
    void saveAs();
    void exit();

    // Replaces the editor's lines with the lines of the file and sets the title text.
    void loadSourceFile(const QString& path);
    // Proceed (true) or stop (false); asks only when the modified flag is set.
    bool confirmDiscard(const QString& question);
    // Writes every line followed by the editor's save line end; the old file survives a
    // failed write.
    void saveTo(const QString& path);

private:
    void readLines(QFile& file, const QString& path);

    SourceEditor& m_editor;
    Workspace& m_workspace;
    Platform& m_platform;
    DocumentWindow& m_window;
};
