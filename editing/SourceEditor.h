#pragma once

#include "editing/PythonHighlighter.h"
#include "editing/UndoLimit.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <Qsci/qsciscintilla.h>

#include <functional>
#include <optional>

class QIODevice;
class QKeyEvent;
class QMouseEvent;
class QResizeEvent;
class QsciLexerPython;

// The one wrapper around the editor component. Everything the program asks of an editor goes
// through these typed methods; nothing else sends raw messages to it.
//
// The document is a list of lines held as plain bytes (no conversion of characters: invalid
// UTF-8, Latin-1 and NUL bytes are kept). The list may hold no line at all.
//
// Two kinds of change:
// - A recorded edit enters the undo history: typing, deleting, cut, paste, undo, redo and the
//   removal step of emptyEditor(). Each raises changed() once the user's action that made it
//   (a key, a mouse gesture, a command) is over, and recomputes the modified flag.
// - A change through the line list (clearLines, appendLine(s), setText) is not recorded: it
//   raises no changed() and leaves the modified flag as it is. All but appending also discard
//   the undo history.
//
// The look (background, highlighter, font) is not part of the document: changing it is no edit,
// raises no changed() and leaves the modified flag, the undo history and the bytes alone.
// An editor starts with the first highlighter, a white background and Courier New, 13 pixels.
class SourceEditor : public QsciScintilla {
    Q_OBJECT
public:
    explicit SourceEditor(QWidget* parent = nullptr);

    // --- set-up
    // The main editor: a tab is one tab character with stops every 8 columns, no automatic
    // indentation, scrolling past the last line but not past the end of a line, brackets
    // matched on both sides of the caret, a block caret (a line while overwriting), no
    // right margin, the selection kept visible without the focus and kept in place by typing,
    // deleting and pasting, and a gutter of marks, line numbers from 000, change bar,
    // separator and folding.
    void setUpAsMainEditor();
    // The debug editor: line numbers from 1 and a dark grey right margin at column 80.
    void setUpAsDebugEditor();

    // --- line list
    int lineCount() const;
    QByteArray line(int index) const;
    QList<QByteArray> lines() const;
    // No line is left; the undo and redo history is discarded; the caret goes to line 1, column 1.
    void clearLines();
    void appendLine(QByteArrayView line);
    // Appends several lines at once, given as bytes in which every line is followed by LF.
    void appendLines(QByteArrayView terminatedLines);
    void appendLinesOf(const SourceEditor& other);
    // Makes room for a document of this many bytes before a large load.
    void reserveBytes(qsizetype size);
    // The editor component swallows a failed allocation and goes on without the text it could
    // not hold: whether that happened since the last forget, so that a load can say so.
    bool allocationFailed() const;
    void forgetAllocationFailure();
    // Replaces the whole text at once; discards the undo history. The text's line ends (LF,
    // CR or CR LF) separate its lines.
    void setWholeText(QByteArrayView text);

    // --- the editor text: every line, the last one included, followed by CR LF
    QByteArray editorText() const;
    qsizetype editorTextLength() const;
    // Replaces the whole text by an editor text, as setWholeText() does: a final line end ends
    // the last line instead of beginning another, and the empty text leaves no line. The view
    // keeps its scroll position and the caret goes to the 1-based offset into the new text.
    void setEditorText(QByteArrayView text, qsizetype caretOffset);

    // --- saving: every line followed by the save line end
    QByteArray saveLineEnd() const { return m_saveLineEnd; }
    void setSaveLineEnd(const QByteArray& lineEnd) { m_saveLineEnd = lineEnd; }
    bool writeLines(QIODevice& out) const;
    // Lines changed since loading are shown as saved from now on.
    void markLinesSaved();
    // What the change bar shows beside a line.
    enum class LineChange { None, Changed, Saved };
    LineChange lineChange(int index) const;
    // The text of the main editor's line-number column beside a line, once the line has been
    // in view; empty otherwise.
    QString gutterNumber(int index) const;

    // --- recorded edits
    // Set when the undo history holds at least one step or has dropped steps beyond its limit.
    bool modifiedFlag() const { return m_modified; }
    void clearModifiedFlag();
    bool documentIsEmpty() const; // no line, or one empty line
    // Remove the whole text as one recorded edit (unless the document is already empty),
    // then clear the line list.
    void emptyEditor();
    void undoEdit();
    void redoEdit();
    bool canUndo() const;

    // --- edit commands, as the menus and the editor's own keys run them
    // Cut and copy act on the selection and do nothing without one.
    void cutSelection();
    void copySelection();
    // Inserts the clipboard text at the caret; a selection stays where it is.
    void pasteAtCaret();
    // Selects everything and puts the caret at the end.
    void selectAllText();
    // Breaks the caret's line at the caret; the caret stays where it was.
    void insertLineAtCaret();
    void deleteCaretLine();
    bool hasSelection() const;

    // --- status: the caret's line and column from 1, the column in screen cells
    int caretLine() const;
    int caretColumn() const;
    bool overwriteMode() const;
    // Block while inserting, a horizontal line while overwriting.
    bool blockCaret() const;

    // --- selection by 1-based offsets into the editor text (end exclusive)
    void setSelectionOffsets(qsizetype start, qsizetype end);
    qsizetype selectionStartOffset() const;
    qsizetype selectionEndOffset() const;
    qsizetype caretOffset() const;

    // --- the look
    // The paper of every style and of the area past the text; kept across highlighter changes.
    void setBackgroundColour(const QColor& colour);
    QColor backgroundColour() const { return m_background; }
    // The editor draws with its own lexer, made from the description.
    void setHighlighter(const PythonHighlighter& highlighter);
    // Plain text from now on, still in the editor's font and background.
    void removeHighlighter();
    std::optional<QString> highlighterName() const;
    // The font of the text and of every style; a style adds its highlighter's bold or italic
    // to the font's own. A font sized in pixels is drawn at the size in points that gives as
    // many pixels on this screen; editorFont() returns the font as it was given.
    void setEditorFont(const QFont& font);
    QFont editorFont() const { return m_font; }

    // --- the look as the editor component draws it, read back from it (for checks)
    // Style numbers are the lexer's (QsciLexerPython) and Scintilla's (STYLE_DEFAULT).
    QColor styleForeground(int style) const;
    QColor stylePaper(int style) const;
    // Family, size in points, weight and italic of a style.
    QFont styleFont(int style) const;
    // The style of the byte at this line and byte column (0-based), highlighting its line
    // first; -1 outside the text.
    int styleAt(int line, int column) const;

signals:
    // The change event: raised by every recorded edit.
    void changed();
    // The status notification: the caret's line or column, the scroll position, insert or
    // overwrite mode, the modified flag or the selection changed, or the line list was
    // cleared. A change of the text alone raises none.
    void statusChanged();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    // The editor's own key bindings, which act before the window's shortcuts.
    enum class KeyAction { None, Undo, Redo, Cut, Copy, Paste, SelectAll, InsertLine, DeleteLine };
    static KeyAction keyAction(const QKeyEvent& event);
    void runKeyAction(KeyAction action);
    bool editsAtCaret(const QKeyEvent& event) const;
    bool typeTab();
    static bool isModifierKey(int key);

    // Persistent selection: while an edit acts at the caret, the selected range is kept aside
    // (moved along by the edit) and shown again afterwards as a second selection beside the
    // caret.
    struct Block {
        long anchor = 0;
        long caret = 0;
    };
    bool blockShown() const;
    std::optional<Block> currentBlock() const;
    void dropShownBlock();
    void editKeepingSelection(const std::function<void()>& edit);
    void moveBlock(long position, bool inserted, long length);

    struct Status {
        int line = 0;
        int column = 0;
        long firstVisibleLine = 0;
        long xOffset = 0;
        bool overwrite = false;
        bool modified = false;
        long anchor = 0;
        long caret = 0;
        long selections = 0;
        long blockAnchor = 0;
        bool operator==(const Status&) const = default;
    };
    Status currentStatus() const;
    void noteStatus();
    void syncCaretShape();

    // The component is told to announce only that it is about to change the text: its notice
    // of a change made reaches the accessibility layer, which counts the characters from the
    // start of the text each time, and at the end of a large file that costs more than
    // anything else a keystroke does. So each change is noted before it is made and finished
    // once it is made (at the next notice, or when the action that made it ends).
    struct Modification {
        bool insert = false;
        long position = 0;
        long length = 0;
        int firstLine = 0;
        long linesBefore = 0;
        QString removedText; // for assistive tools only, when one listens
    };
    class Action; // scope of one user action: a key, a mouse gesture, a command
    void beforeModification(bool insert, long position, long length, bool byUser);
    void finishModification();
    void finishAction();
    bool startsUndoStep(bool insert, long position, long length) const;
    void markChanged(int firstLine, bool inserted, int linesAdded);
    void forgetLineMarks();
    void refreshGutterNumbers();
    long firstLineBelowView() const;
    void applyGutterLook();
    void styleViewAhead();

    void onModified(int position, int modificationType, const char* text, int length,
                    int linesAdded, int line, int foldNow, int foldPrev, int token,
                    int annotationLinesAdded);
    long length() const;
    const char* characters() const;
    QByteArrayView rangeBytes(long position, long size) const;
    long positionFromOffset(qsizetype offset) const;
    qsizetype offsetFromPosition(long position) const;
    void changeSilently(const std::function<void()>& change);
    long lineStart(int index) const;
    long lineEnd(int index) const;
    bool bufferHasCarriageReturn() const;
    template <typename Visit> void forEachLine(Visit&& visit) const;
    void appendRaw(const char* bytes, qsizetype size);
    void appendJoined(const char* bytes, qsizetype size);
    void applyLook();
    QFont drawnFont() const;
    void sendStyle(int style, const QColor& foreground, const QFont& font);

    // Whether the buffer holds a CR byte; kept across edits so the LF-only fast paths need not
    // scan the whole buffer each time.
    enum class CrState { Unknown, None, Some };
    mutable CrState m_crState = CrState::None;

    bool m_noLines = false;
    bool m_modified = false;
    int m_silent = 0;
    UndoLimit m_undo;
    // The last change typed (a character, Return, Backspace or Delete at the caret): the next
    // one joins its undo step when the component would join them.
    struct Typed {
        bool insert = false;
        long position = 0;
        long length = 0;
    };
    std::optional<Typed> m_typed;
    bool m_typing = false; // a plain typing key is being handled
    int m_actionDepth = 0;
    bool m_stepDecided = false; // the action's first recorded change chose its undo step
    bool m_actionChanged = false;
    bool m_finishQueued = false;
    std::optional<Modification> m_pending;
    Status m_status;
    bool m_mainEditor = false;
    std::optional<Block> m_block; // the range kept aside while an edit acts at the caret
    QByteArray m_saveLineEnd = QByteArrayLiteral("\n");

    std::optional<PythonHighlighter> m_highlighter;
    QsciLexerPython* m_lexer = nullptr; // owned; there while m_highlighter is
    QColor m_background = Qt::white;
    QFont m_font;
};
