#pragma once

#include "platform/FileStamp.h"

#include <QHash>
#include <QString>

class QFile;
class SourceEditor;
struct Platform;
struct Document;

// What the file commands change in the window besides the editor and the document.
class DocumentWindow {
public:
    virtual ~DocumentWindow() = default;
    // The application title, then the window caption, become the title text of the path.
    virtual void showTitleTextOf(const QString& path) = 0;
    virtual void showCaption(const QString& caption) = 0;
    // Status-bar panel 2.
    virtual void showCurrentFile(const QString& path) = 0;
    // The "Coding" page becomes the one shown, with the keyboard focus in the main editor, which
    // has just been given its document.
    virtual void showCodingPage() = 0;
    virtual void scanOutline() = 0;
    virtual void endApplication() = 0;

    // For what keeps a copy of unsaved text: the editor's text is about to give way to another
    // (agreed: the user said so when asked, or had nothing unsaved), then it has; or it has
    // reached its file.
    virtual void replacingText(bool /*agreed*/) {}
    virtual void textReplaced() {}
    virtual void textSaved() {}
};

// Tells the window that the editor's text gives way to another, then, whichever way the
// replacing ends, that it has.
class Replacing {
public:
    Replacing(DocumentWindow& window, bool agreed) : m_window(window)
    {
        m_window.replacingText(agreed);
    }
    ~Replacing() { m_window.textReplaced(); }
    Replacing(const Replacing&) = delete;
    Replacing& operator=(const Replacing&) = delete;

private:
    DocumentWindow& m_window;
};

// New, Open, Save, Save As and Exit on the main editor, and the steps other commands reuse.
// Failures of the disk are raised as Failure and end the command at the failing step.
//
// Each file this window reads or writes is remembered as it was then, so that a Save never
// overwrites unasked what another program wrote since.
class FileCommands {
public:
    static const QString NewFileQuestion;
    static const QString ExitQuestion;
    static const QString ChangedOnDiskQuestion; // %1 the file's path
    // Larger source files are refused before anything else happens. The editor holds every
    // byte with a style byte, the outline and Find a copy of the text, and Replace a copy, its
    // result and the search's state besides: about 11 bytes of memory for each byte of the
    // file at Replace's peak, so that 736 MB still fit in 8 GB and 752 MB did not.
    static constexpr qint64 LargestSourceFileMB = 640;
    static constexpr qint64 LargestSourceFile = LargestSourceFileMB * 1024 * 1024;

    FileCommands(SourceEditor& editor, Document& document, Platform& platform,
                 DocumentWindow& window);

    // Answers whether it went through (false when the question was answered Cancel).
    bool newFile();
    void newModule();
    void open();
    void save();
    void saveAs();
    void exit();

    // Replaces the editor's lines with the lines of the file and sets the title text. A file
    // larger than LargestSourceFile is refused before the editor is touched.
    void loadSourceFile(const QString& path);
    // Proceed (true) or stop (false); asks only when the modified flag is set.
    bool confirmDiscard(const QString& question);
    // Writes every line followed by the editor's save line end; the old file survives a
    // failed write. Over a file that another program changed since this window read or wrote
    // it, asks first: false when the answer was Cancel and nothing was written.
    bool saveTo(const QString& path);
    // Remembers a file as this window read or wrote it.
    void noteOnDisk(const QString& path, const FileStamp& stamp);

private:
    QString identity(const QString& path) const;
    bool changedOnDisk(const QString& path) const;

    SourceEditor& m_editor;
    Document& m_document;
    Platform& m_platform;
    DocumentWindow& m_window;
    // By the file's canonical native path.
    QHash<QString, FileStamp> m_onDisk;
};
