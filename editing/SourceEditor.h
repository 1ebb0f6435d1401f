#pragma once

#include "editing/ChangeBar.h"
#include "editing/KeptSelection.h"
#include "editing/PythonHighlighter.h"
#include "editing/TextOffsets.h"
#include "editing/UndoLimit.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class EditorComponent;
class EditorGutter;
class EditorLook;
class ShownRows;
class QIODevice;
class QKeyEvent;
class QMouseEvent;

// The one wrapper around the editor component, and the only way into it: the component sits
// inside this widget, and everything the program asks of an editor goes through these typed
// methods.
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
//
// The core keeps the line list, the recorded edits and their undo steps, and the notices;
// the rest is attached: the look to every editor, and the gutter, the change bar, the kept
// selection and the caret's shape to the main editor.
class SourceEditor : public QWidget, private LineIndex {
    Q_OBJECT
public:
    explicit SourceEditor(QWidget* parent = nullptr);
    ~SourceEditor() override;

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
    // The output pane: read-only and plain. Its lines still change through the line list.
    void setUpAsOutputPane();
    bool isReadOnly() const;

    // --- line list
    int lineCount() const override;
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
    // Raises rewritten().
    void setEditorText(QByteArrayView text, qsizetype caretOffset);

    // --- the buffer: the lines' bytes as the component keeps them, each line end as it came
    // (LF, CR or CR LF), where the editor text has a CR LF for each
    long bufferLength() const { return length(); }
    // Moves the component's gap only when the gap lies inside the range: a range that begins
    // near the last edit costs next to nothing, the whole buffer a move of most of it.
    QByteArrayView bufferRange(long position, long size) const
    {
        return rangeBytes(position, size);
    }

    // --- saving: every line followed by the save line end
    QByteArray saveLineEnd() const { return m_saveLineEnd; }
    void setSaveLineEnd(const QByteArray& lineEnd) { m_saveLineEnd = lineEnd; }
    bool writeLines(QIODevice& out) const;
    // The same bytes in two steps, so that the second can run on another thread: a copy of
    // the text as it is now, then the bytes writeLines() would write, as pieces to write one
    // after the other.
    struct Snapshot {
        QByteArray buffer;
        bool noLines = false;
        QByteArray lineEnd;
    };
    // `reused`, when nothing else holds it and it has the room, is filled in place: a fresh
    // buffer of tens of megabytes costs the first touch of its pages, several times the copy.
    Snapshot snapshot(QByteArray reused = {}) const;
    static QList<QByteArray> savedPieces(const Snapshot& snapshot);
    // Puts back a text as writeLines() wrote it, with the save line end it was written with,
    // so that writing it again gives the same bytes. The undo history is discarded, and the
    // modified flag is set and stays set until a load: no undo makes the text a saved one.
    void restoreSavedText(QByteArrayView saved, const QByteArray& lineEnd);
    // Lines changed since loading are shown as saved from now on.
    void markLinesSaved();
    // What the change bar shows beside a line (nothing in an editor without one).
    using LineChange = ::LineChange;
    LineChange lineChange(int index) const;
    // The text of the main editor's line-number column beside a line, once the line has been
    // in view; empty otherwise.
    QString gutterNumber(int index) const;
    // Where the line-number column of the main or the debug editor is drawn, in this widget;
    // empty in an editor without one.
    QRect gutterNumberColumn() const;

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
    // Scrolls the view so that this line (from 0) is the first in view.
    void scrollToLine(int line);
    int firstVisibleLine() const;

    // --- selection by 1-based offsets into the editor text (end exclusive)
    void setSelectionOffsets(qsizetype start, qsizetype end);
    // The anchor and the caret where given, in that order.
    void selectFromTo(qsizetype anchorOffset, qsizetype caretOffset);
    // The selected bytes (the kept selection while one is shown), line ends as LF.
    QByteArray selectedBytes() const;
    qsizetype selectionStartOffset() const;
    qsizetype selectionEndOffset() const;
    qsizetype caretOffset() const;

    // --- the look
    // The paper of every style and of the area past the text; kept across highlighter changes.
    void setBackgroundColour(const QColor& colour);
    QColor backgroundColour() const;
    // The editor draws with its own lexer, made from the description.
    void setHighlighter(const PythonHighlighter& highlighter);
    // Plain text from now on, still in the editor's font and background.
    void removeHighlighter();
    std::optional<QString> highlighterName() const;
    // The font of the text and of every style; a style adds its highlighter's bold or italic
    // to the font's own. A font sized in pixels is drawn at the size in points that gives as
    // many pixels on this screen; editorFont() returns the font as it was given.
    void setEditorFont(const QFont& font);
    QFont editorFont() const;

    // --- the look as the editor component draws it, read back from it (for checks)
    // Style numbers are the lexer's (QsciLexerPython) and Scintilla's (STYLE_DEFAULT).
    QColor styleForeground(int style) const;
    QColor stylePaper(int style) const;
    // Family, size in points, weight and italic of a style.
    QFont styleFont(int style) const;
    // The style of the byte at this line and byte column (0-based), highlighting its line
    // first; -1 outside the text.
    int styleAt(int line, int column) const;
    // The same without highlighting first: the style as drawn so far.
    int drawnStyleAt(int line, int column) const;
    // Whether the highlighting has reached the end of the text.
    bool styledToEnd() const;
    // The component's own undo history holds steps (the count of steps aside).
    bool componentCanUndo() const;
    // The debug editor's gutter and margin: line numbers from 1 and the right margin.
    bool gutterCountsLines() const;
    struct RightEdge {
        int column = 0;
        QColor colour;
        bool operator==(const RightEdge&) const = default;
    };
    std::optional<RightEdge> rightEdge() const;
    // How the main editor's last paint kept and moved the rows on the screen; none for the
    // other editors.
    const ShownRows* shownRows() const { return m_shown.get(); }

signals:
    // The change event: raised by every recorded edit.
    void changed();
    // The status notification: the caret's line or column, the scroll position, insert or
    // overwrite mode, the modified flag or the selection changed, or the line list was
    // cleared. A change of the text alone raises none.
    void statusChanged();
    // One change of a recorded edit is made: `removed` bytes of the buffer at the position
    // gave way to `inserted` bytes. Raised for every change, before the edit's changed().
    void edited(long position, long removed, long inserted);
    // The text is about to change through the line list or setEditorText(): not an edit, so
    // neither edited() nor changed() follows.
    void aboutToChangeUnrecorded();
    // The whole text was replaced by setEditorText() (a command such as Replace): no recorded
    // edit, so no changed(), but the text is not what was loaded or saved any more.
    void rewritten();

protected:
    // Key events sent to the wrapper go to the component, as the focus takes them there.
    bool event(QEvent* event) override;

private:
    friend class EditorComponent;
    friend class EditorAccessible;

    // --- input, handed over by the component
    bool componentEvent(QEvent* event);
    bool componentViewportEvent(QEvent* event);
    void componentKeyPress(QKeyEvent* event);
    void componentMousePress(QMouseEvent* event);
    void componentMouseRelease(QMouseEvent* event);
    void componentResized();
    void runKeyAction(int action);
    bool typeTab();
    void editKeepingSelection(const std::function<void()>& edit);
    void dropShownBlock();

    // --- the line index, over the component's buffer
    long lineStart(int index) const override;
    long lineEnd(int index) const override;
    int lineOf(long position) const override;
    long length() const override;
    bool hasCarriageReturn() const override;

    // --- characters as assistive tools count them (UTF-16 code units), and positions; each
    // conversion costs a search over the lines and a count along one line
    int characterOffset(long position) const;
    long positionOfCharacter(int offset) const;
    long caretPosition() const;
    std::optional<SelectedRange> selectedRange() const;
    void selectPositions(long anchor, long caret);
    void scrollToCaret();
    void useCharacterIndex() const;
    void dropCharacterIndex();
    // An assistive tool's edit: the characters between two offsets (the end at -1: the end of
    // the text) replaced by the text, with its line ends made LF as a paste's are. It is one
    // recorded edit and one undo step, as a command's is; a read-only editor refuses it.
    void replaceCharacters(int startOffset, int endOffset, const QString& text);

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
    void onModified(int position, int modificationType, const char* text, int length,
                    int linesAdded, int line, int foldNow, int foldPrev, int token,
                    int annotationLinesAdded);
    void beforeModification(bool insert, long position, long length, bool byUser);
    void finishModification();
    void finishAction();
    bool startsUndoStep(bool insert, long position, long length) const;
    void forgetLineMarks();
    void refreshGutterNumbers();

    const char* characters() const;
    QByteArrayView rangeBytes(long position, long size) const;
    // A change of the text that no notice follows; unless it is part of a recorded edit
    // (`recorded`), aboutToChangeUnrecorded() is raised first.
    void changeSilently(const std::function<void()>& change, bool recorded = false);
    template <typename Visit> void forEachLine(Visit&& visit) const;
    void appendRaw(const char* bytes, qsizetype size);
    void appendJoined(const char* bytes, qsizetype size);

    EditorComponent* m_view; // the component, a child of this widget
    std::unique_ptr<EditorLook> m_look;
    // Attached to the main editor only.
    std::unique_ptr<EditorGutter> m_gutter;
    std::unique_ptr<ChangeBar> m_changeBar;
    std::unique_ptr<KeptSelection> m_kept;
    std::unique_ptr<ShownRows> m_shown;
    bool m_linesMovedInAction = false;
    bool m_caretFollowsMode = false; // a block caret, a line while overwriting
    // A key event the component has just left unhandled, which the toolkit passes on to this
    // widget as the component's parent.
    const QEvent* m_keyLeftByComponent = nullptr;

    // Whether the buffer holds a CR byte; kept across edits so the LF-only fast paths need not
    // scan the whole buffer each time.
    enum class CrState { Unknown, None, Some };
    mutable CrState m_crState = CrState::None;
    // Whether the component keeps the UTF-16 offset of every line's start (from the first
    // conversion on).
    mutable bool m_characterIndex = false;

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
    QByteArray m_saveLineEnd = QByteArrayLiteral("\n");
};
