/*
 * Drives a SourceEditor through its public calls and through simulated keys, and checks the text,
 * undo history, selection, status and gutter that result. Text gets in by two routes: the
 * line-list calls, which leave no undo step and no change signal, and key input, which does both.
 * Most tests set the text by the first route and act by the second, so that the history and the
 * modified flag show just the action under test. Rows in the _data slots hold input and expected
 * result, and each row gets a fresh editor. The clipboard is shared by the whole process, so a
 * test that reads it puts its own text there first.
 */
#include "editing/EditorStatus.h"
#include "editing/SourceEditor.h"
#include "support/FailOnWarnings.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QRandomGenerator>
#include <QTest>
#include <Qsci/qscilexerpython.h>

using Lines = QList<QByteArray>;

namespace {

// Sets the editor to exactly these lines through the line list; noLines wins over lines.
void fill(SourceEditor& editor, bool noLines, const Lines& lines)
{
    // A new editor already holds one empty line, and appending keeps it: appending "a" at once
    // would give "", "a". Clearing first makes the result exactly the given lines, whatever the
    // editor held before.
    editor.clearLines();
    if (noLines)
        return;
    // With noLines false, an empty list stands for one empty line, a different state from no line
    // at all. Callers that pass lines.isEmpty() as noLines have returned before this point.
    if (lines.isEmpty()) {
        editor.appendLine("");
        return;
    }
    for (const QByteArray& text : lines)
        editor.appendLine(text);
}

// Sends real key events, so the text goes through the editor's key handling and is recorded for
// undo, unlike the text set by fill(). It lands at the current caret.
void typeInto(SourceEditor& editor, const QString& keys)
{
    editor.setFocus();
    QTest::keyClicks(&editor, keys);
}

// Accepts a fixed number of bytes, then writes short.
class ShortDevice : public QIODevice {
public:
    // The device opens itself because QIODevice refuses writes while it is closed. That way a test
    // needs nothing but the capacity.
    explicit ShortDevice(qint64 capacity) : m_capacity(capacity) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override
    {
        // With 2 bytes of room left, a write of 3 takes 2 and leaves 0; the next write returns 0.
        // It does not return -1, so a writer finds the failure only by comparing the returned
        // count with the size it asked for.
        const qint64 taken = qMin(size, m_capacity);
        m_capacity -= taken;
        return taken;
    }

private:
    qint64 m_capacity;
};

// Keys as a script: characters are typed, and {Name} presses a named key, with "Ctrl+" or
// "Shift+Ctrl+" before the name for a combination.
void pressKeys(SourceEditor& editor, const QString& script)
{
    // Holds the bare key names, without modifiers. A script that needs another key needs an entry
    // here first, or the lookup below fails the test.
    static const QHash<QString, Qt::Key> named = {
        {QStringLiteral("Tab"), Qt::Key_Tab},
        {QStringLiteral("Return"), Qt::Key_Return},
        {QStringLiteral("BackSpace"), Qt::Key_Backspace},
        {QStringLiteral("Delete"), Qt::Key_Delete},
        {QStringLiteral("Home"), Qt::Key_Home},
        {QStringLiteral("End"), Qt::Key_End},
        {QStringLiteral("Left"), Qt::Key_Left},
        {QStringLiteral("Right"), Qt::Key_Right},
    };
    editor.setFocus();
    for (qsizetype i = 0; i < script.size(); ++i) {
        // An opening brace always starts a key name, so a script cannot type a literal one.
        if (script[i] != u'{') {
            QTest::keyClicks(&editor, script.mid(i, 1));
            continue;
        }
        // Each opening brace needs its closing one. For "{Tab}" at i = 0, end is 4 and mid(1, 3)
        // gives "Tab".
        const qsizetype end = script.indexOf(u'}', i);
        QString name = script.mid(i + 1, end - i - 1);
        Qt::KeyboardModifiers modifiers;
        // The prefixes are stripped in a fixed order, Shift before Ctrl. "Shift+Ctrl+Right" comes
        // down to "Right", while "Ctrl+Shift+Right" would leave "Shift+Right", which is not in the
        // table.
        if (name.startsWith(QStringLiteral("Shift+"))) {
            modifiers |= Qt::ShiftModifier;
            name.remove(0, 6);
        }
        if (name.startsWith(QStringLiteral("Ctrl+"))) {
            modifiers |= Qt::ControlModifier;
            name.remove(0, 5);
        }
        // An unknown name fails the test with that name as the message and returns from this
        // helper, so the rest of the script is not pressed.
        QVERIFY2(named.contains(name), qPrintable(name));
        QTest::keyClick(&editor, named.value(name), modifiers);
        // Moves to the closing brace; the loop's own increment then steps past it.
        i = end;
    }
}

// Text selected by offsets, read back from the editor text.
QByteArray selectedBytes(const SourceEditor& editor)
{
    // Offsets are 1-based and the end is exclusive. For the lines "x", "ab" with offsets 4 and 6
    // this is mid(3, 2) of the editor text, which gives "ab".
    const qsizetype start = editor.selectionStartOffset();
    return editor.editorText().mid(start - 1, editor.selectionEndOffset() - start);
}

// Moves the caret as the user would, from the start of the text.
void caretTo(SourceEditor& editor, int line, int column)
{
    editor.setFocus();
    QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 1; i < line; ++i)
        QTest::keyClick(&editor, Qt::Key_Down);
    // One press passes one character, and a tab is one character. Column 2 of "\tx" is therefore
    // one press, although the status shows column 9 there.
    for (int i = 1; i < column; ++i)
        QTest::keyClick(&editor, Qt::Key_Right);
}

// The change operations that go through the line list.
enum class ListChange { Clear, Append, AppendBlock, AppendOther, SetWhole };

// What the user does to an editor whose caret sits in the middle of "abcdef".
enum class StatusAction { Type, Delete, Insert, ClearLines, Select, AppendLine, Scroll };

// The edits that act at the caret while a selection exists.
enum class CaretEdit { Type, Delete, Backspace, Paste, Return };

} // namespace

// Makes the enums known to Qt's meta-type system, so that addColumn and QFETCH can carry them as
// column types. The macro has to stand outside any namespace, after the enums it names.
Q_DECLARE_METATYPE(ListChange)
Q_DECLARE_METATYPE(StatusAction)
Q_DECLARE_METATYPE(CaretEdit)

class TestSourceEditor : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() before every test function and again before each data row, so the
    // setting is made anew each time.
    void init() { failOnWarnings(); }
    // --- line list
    void lineListStates_data();
    // Runs once for each row added by the slot with the same name plus _data. Qt Test pairs the
    // two by name, so they have to be renamed together.
    void lineListStates();
    void appendLinesBlock_data();
    void appendLinesBlock();
    void appendLinesOfOther_data();
    void appendLinesOfOther();
    void setWholeTextSeparatesLines_data();
    void setWholeTextSeparatesLines();

    // --- bytes
    void bytesSurviveEveryRoute_data();
    void bytesSurviveEveryRoute();

    // --- editor text and saving
    void editorText_data();
    void editorText();
    void writeLines_data();
    void writeLines();
    void writeLinesReportsShortWrite_data();
    void writeLinesReportsShortWrite();

    // --- recorded edits
    void typingIsRecorded();
    void typingEndsNoLines();
    void lineListChangesAreNotRecorded_data();
    void lineListChangesAreNotRecorded();
    void appendingKeepsUndoHistory();
    void clearingDiscardsUndoHistory();
    void emptyEditor_data();
    void emptyEditor();

    // --- selection offsets
    void selectionOffsets_data();
    void selectionOffsets();
    void selectionPutsCaretAtStart();

    // --- status
    void caretPosition_data();
    void caretPosition();
    void textLength_data();
    void textLength();
    void statusNotifications_data();
    void statusNotifications();
    void insertKeySwitchesCaretShape();

    // --- undo history
    void groupUndo_data();
    void groupUndo();
    void runsOfKeysAndTheirUndoSteps_data();
    void runsOfKeysAndTheirUndoSteps();
    void undoLimit_data();
    void undoLimit();
    void undoStepsAreTheComponentsSteps();
    void aJumpFarAheadDrawsItsLinesStyled();

    // --- persistent selection
    void editsAtTheCaretKeepTheSelection_data();
    void editsAtTheCaretKeepTheSelection();
    void deletionsOfWordsKeepTheSelection_data();
    void deletionsOfWordsKeepTheSelection();
    void cutRemovesTheSelection();
    void keptSelectionIsCopiedWithCtrlC();
    void copyAndCutWithoutSelection();

    // --- editor keys
    void editorKeys_data();
    void editorKeys();
    void tabInsertsOneTab_data();
    void tabInsertsOneTab();

    // --- gutter
    void mainGutterNumbersFromZero();
    void debugEditorNumbersFromOne();
    void changeBar();
};

// --- line list

void TestSourceEditor::lineListStates_data()
{
    // True starts from no lines, false from the state of a new editor. The two differ in what a
    // first appendLine does.
    QTest::addColumn<bool>("startCleared");
    QTest::addColumn<Lines>("appended");
    QTest::addColumn<Lines>("expected");

    QTest::newRow("new editor holds one empty line") << false << Lines{} << Lines{""};
    QTest::newRow("cleared editor holds no line") << true << Lines{} << Lines{};
    // After clearing, the count goes from 0 to 1 although no byte is added. An editor that judged
    // its state by the buffer's length alone would miss this line.
    QTest::newRow("empty line appended to no lines is one empty line")
        << true << Lines{""} << Lines{""};
    QTest::newRow("first line appended to no lines becomes the buffer")
        << true << Lines{"a", "bc"} << Lines{"a", "bc"};
    // The single empty line of a new editor is a real line and not a placeholder, so the appended
    // "a" becomes the second line.
    QTest::newRow("appending to one empty line keeps the empty line")
        << false << Lines{"a"} << Lines{"", "a"};
}

void TestSourceEditor::lineListStates()
{
    QFETCH(bool, startCleared);
    QFETCH(Lines, appended);
    QFETCH(Lines, expected);

    SourceEditor editor;
    if (startCleared)
        editor.clearLines();
    for (const QByteArray& text : appended)
        editor.appendLine(text);

    QCOMPARE(editor.lineCount(), expected.size());
    QCOMPARE(editor.lines(), expected);
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(editor.line(i), expected.at(i));
    QCOMPARE(editor.line(int(expected.size())), QByteArray());
    // Both no line and one empty line count as an empty document. The rows {"", "a"} and {"a",
    // "bc"} do not.
    QCOMPARE(editor.documentIsEmpty(), expected.isEmpty() || expected == Lines{""});
}

void TestSourceEditor::appendLinesBlock_data()
{
    QTest::addColumn<Lines>("before"); // empty: no lines
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<Lines>("expected");

    QTest::newRow("block into no lines keeps each line")
        << Lines{} << QByteArray("a\nb\n") << Lines{"a", "b"};
    // In a block LF ends a line instead of separating two: "\n\nx\n" has three LFs and gives three
    // lines, with no empty line after the last one.
    QTest::newRow("empty lines inside the block are kept")
        << Lines{} << QByteArray("\n\nx\n") << Lines{"", "", "x"};
    QTest::newRow("block goes after the existing lines")
        << Lines{"first"} << QByteArray("a\nb\n") << Lines{"first", "a", "b"};
    // Differs from appendLine(""), which does add a line. Zero bytes hold no line end and no text,
    // so the count stays 0.
    QTest::newRow("empty block appends no line") << Lines{} << QByteArray() << Lines{};
    QTest::newRow("last line without LF is still a line")
        << Lines{} << QByteArray("a\nb") << Lines{"a", "b"};
}

void TestSourceEditor::appendLinesBlock()
{
    QFETCH(Lines, before);
    QFETCH(QByteArray, block);
    QFETCH(Lines, expected);

    SourceEditor editor;
    // An empty "before" is passed as noLines, so the block meets an editor with 0 lines and not
    // one with a single empty line.
    fill(editor, before.isEmpty(), before);
    editor.appendLines(block);
    QCOMPARE(editor.lines(), expected);
    QCOMPARE(editor.lineCount(), expected.size());
}

void TestSourceEditor::appendLinesOfOther_data()
{
    QTest::addColumn<Lines>("before"); // empty: no lines
    QTest::addColumn<Lines>("other");  // empty: no lines
    QTest::addColumn<Lines>("expected");

    QTest::newRow("other's lines fill an editor with no lines")
        << Lines{} << Lines{"p", "", "q"} << Lines{"p", "", "q"};
    QTest::newRow("other's lines go after the existing ones")
        << Lines{"a"} << Lines{"p", "q"} << Lines{"a", "p", "q"};
    // The other editor's buffer has no bytes here but does hold one line, so the copy has to go by
    // its line count: the result is "a", "".
    QTest::newRow("other's single empty line is appended")
        << Lines{"a"} << Lines{""} << Lines{"a", ""};
    QTest::newRow("other without lines changes nothing") << Lines{"a"} << Lines{} << Lines{"a"};
    // fill() hands "p\r\nq" over as one line. Appending it from the other editor splits it at the
    // CR LF, so one appended entry arrives as the two lines "p" and "q".
    QTest::newRow("CR LF held by the other becomes a plain line end")
        << Lines{"a"} << Lines{"p\r\nq"} << Lines{"a", "p", "q"};
}

void TestSourceEditor::appendLinesOfOther()
{
    QFETCH(Lines, before);
    QFETCH(Lines, other);
    QFETCH(Lines, expected);

    SourceEditor editor;
    SourceEditor source;
    fill(editor, before.isEmpty(), before);
    fill(source, other.isEmpty(), other);
    editor.appendLinesOf(source);
    QCOMPARE(editor.lines(), expected);
    // The length has its own call, which must agree with the text really built. For "a", "p", "q"
    // both are 9: three characters and three CR LFs.
    QCOMPARE(editor.editorTextLength(), editor.editorText().size());
}

void TestSourceEditor::setWholeTextSeparatesLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Lines>("expected");

    // Here line ends separate lines, so zero bytes still give one line. appendLines() with an
    // empty block gives none.
    QTest::newRow("empty text is one empty line") << QByteArray() << Lines{""};
    QTest::newRow("LF separates") << QByteArray("a\nb") << Lines{"a", "b"};
    QTest::newRow("CR LF counts as one line end") << QByteArray("a\r\nb") << Lines{"a", "b"};
    QTest::newRow("lone CR separates") << QByteArray("a\rb") << Lines{"a", "b"};
    // The same rule at the end of the text: "a\r\n" gives "a" and an empty line, while a block
    // ending in LF adds no such line.
    QTest::newRow("final line end leaves an empty last line")
        << QByteArray("a\r\n") << Lines{"a", ""};
    // Read from the left this is CR, then CR LF, then LF: three line ends and so four empty lines.
    // Counting the CR LF as two would give five.
    QTest::newRow("mixed line ends in a row") << QByteArray("\r\r\n\n") << Lines{"", "", "", ""};
}

void TestSourceEditor::setWholeTextSeparatesLines()
{
    QFETCH(QByteArray, text);
    QFETCH(Lines, expected);

    SourceEditor editor;
    // Starts from no lines to show that setWholeText() leaves that state, even for empty text,
    // where the count has to become 1 without any byte added.
    editor.clearLines();
    editor.setWholeText(text);
    QCOMPARE(editor.lineCount(), expected.size());
    QCOMPARE(editor.lines(), expected);
}

// --- bytes

void TestSourceEditor::bytesSurviveEveryRoute_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("invalid UTF-8 kept") << QByteArray("\xff\xfe \xc3( \xe2\x82");
    QTest::newRow("Latin-1 kept") << QByteArray("caf\xe9 na\xefve \xa3");
    // The length is given because a QByteArray built from a plain C string stops at the first NUL
    // and would hold just "a".
    QTest::newRow("NUL byte kept") << QByteArray("a\0b", 3);
    QTest::newRow("only NUL bytes kept") << QByteArray("\0\0", 2);
    QTest::newRow("valid UTF-8 kept") << QByteArray("\xc3\xa9t\xc3\xa9 \xe2\x82\xac");
}

// Sends the same bytes through appendLine, appendLines, setWholeText and writeLines. Text must
// stay bytes on each of these routes: a trip through QString would replace what is not valid
// UTF-8.
void TestSourceEditor::bytesSurviveEveryRoute()
{
    QFETCH(QByteArray, bytes);

    SourceEditor appended;
    appended.clearLines();
    appended.appendLine(bytes);
    // The line is appended twice because the first one fills an editor without lines and the
    // second follows existing text, and those are different cases.
    appended.appendLine(bytes);
    QCOMPARE(appended.lines(), (Lines{bytes, bytes}));
    QCOMPARE(appended.line(1), bytes);
    QCOMPARE(appended.editorText(), bytes + "\r\n" + bytes + "\r\n");

    SourceEditor block;
    block.clearLines();
    block.appendLines(bytes + '\n' + bytes + '\n');
    QCOMPARE(block.lines(), (Lines{bytes, bytes}));

    SourceEditor whole;
    // No line end follows the second copy, since setWholeText() would turn it into a third, empty
    // line.
    whole.setWholeText(bytes + "\r\n" + bytes);
    QCOMPARE(whole.lines(), (Lines{bytes, bytes}));

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QVERIFY(whole.writeLines(out));
    // The text came in with CR LF and goes out with LF, the line end used when setSaveLineEnd()
    // has not been called. The last line gets its line end too.
    QCOMPARE(out.data(), bytes + '\n' + bytes + '\n');
}

// --- editor text and saving

void TestSourceEditor::editorText_data()
{
    QTest::addColumn<bool>("noLines");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("no line gives nothing") << true << Lines{} << QByteArray();
    // Tells one empty line from no line: the first gives 2 bytes, the second 0.
    QTest::newRow("one empty line is a lone CR LF") << false << Lines{""} << QByteArray("\r\n");
    QTest::newRow("last line gets its CR LF") << false << Lines{"abc"} << QByteArray("abc\r\n");
    QTest::newRow("every line gets CR LF")
        << false << Lines{"a", "", "b"} << QByteArray("a\r\n\r\nb\r\n");
    QTest::newRow("CR LF inside the buffer counts as one line end")
        << false << Lines{"a\r\nb"} << QByteArray("a\r\nb\r\n");
    // The lone CR makes three lines out of two entries, and each line gets its own CR LF: 9 bytes
    // in all. No bare CR may show in the editor text.
    QTest::newRow("lone CR inside the buffer ends a line")
        << false << Lines{"a\rb", "c"} << QByteArray("a\r\nb\r\nc\r\n");
}

void TestSourceEditor::editorText()
{
    QFETCH(bool, noLines);
    QFETCH(Lines, lines);
    QFETCH(QByteArray, expected);

    SourceEditor editor;
    fill(editor, noLines, lines);
    QCOMPARE(editor.editorText(), expected);
    // The selection offsets and the status length count in this text, so the length has to match
    // it byte for byte, with CR LF as two.
    QCOMPARE(editor.editorTextLength(), expected.size());
}

void TestSourceEditor::writeLines_data()
{
    QTest::addColumn<bool>("noLines");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("LF after every line")
        << false << Lines{"a", "b"} << QByteArray("\n") << QByteArray("a\nb\n");
    QTest::newRow("CR LF after every line")
        << false << Lines{"a", "", "b"} << QByteArray("\r\n") << QByteArray("a\r\n\r\nb\r\n");
    // Zero bytes for no line, one line end for one empty line: the two empty states stay apart in
    // the saved output as well.
    QTest::newRow("no line writes nothing") << true << Lines{} << QByteArray("\n") << QByteArray();
    QTest::newRow("one empty line writes one line end")
        << false << Lines{""} << QByteArray("\r\n") << QByteArray("\r\n");
    // The save line end applies to line ends already in the buffer too, so a file cannot come out
    // with mixed ones.
    QTest::newRow("CR LF held in the buffer is saved as the save line end")
        << false << Lines{"a\r\nb"} << QByteArray("\n") << QByteArray("a\nb\n");
}

void TestSourceEditor::writeLines()
{
    QFETCH(bool, noLines);
    QFETCH(Lines, lines);
    QFETCH(QByteArray, lineEnd);
    QFETCH(QByteArray, expected);

    SourceEditor editor;
    fill(editor, noLines, lines);
    // Affects the saved bytes; editorText() gives CR LF whatever is set here.
    editor.setSaveLineEnd(lineEnd);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QVERIFY(editor.writeLines(out));
    QCOMPARE(out.data(), expected);
}

void TestSourceEditor::writeLinesReportsShortWrite_data()
{
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::addColumn<qint64>("capacity");

    // Saved with LF, the text "a\nb" takes 4 bytes. With room for 2 the device takes "a" and its
    // LF and refuses "b".
    QTest::newRow("LF save cut inside the text") << QByteArray("\n") << qint64(2);
    // Room for 3 of the 4 bytes: all the text fits and just the closing LF is lost, so the result
    // of writing the last line end has to be checked as well.
    QTest::newRow("LF save cut before the last line end") << QByteArray("\n") << qint64(3);
    // With CR LF the save takes 6 bytes, and room for 5 splits the last line end between its CR
    // and its LF. A line end written in part counts as a failure.
    QTest::newRow("CR LF save cut inside the text") << QByteArray("\r\n") << qint64(5);
}

void TestSourceEditor::writeLinesReportsShortWrite()
{
    QFETCH(QByteArray, lineEnd);
    QFETCH(qint64, capacity);

    SourceEditor editor;
    editor.setWholeText("a\nb");
    editor.setSaveLineEnd(lineEnd);
    ShortDevice out(capacity);
    QVERIFY(!editor.writeLines(out));
}

// --- recorded edits

void TestSourceEditor::typingIsRecorded()
{
    SourceEditor editor;
    editor.show();
    QSignalSpy spy(&editor, &SourceEditor::changed);

    typeInto(editor, QStringLiteral("ab"));
    QCOMPARE(editor.lines(), Lines{"ab"});
    // How many signals a run of keys sends is left open; at least one is required.
    QVERIFY(spy.count() >= 1);
    QVERIFY(editor.modifiedFlag());

    // Undo back to the start leaves nothing to undo, so the flag goes.
    spy.clear();
    // The loop does not assume how many steps the typing made. The limit of 10 ends it when undo
    // has no effect, so that the test fails instead of hanging.
    for (int step = 0; step < 10 && editor.lines() != Lines{""}; ++step)
        editor.undoEdit();
    QCOMPARE(editor.lines(), Lines{""});
    QVERIFY(!editor.modifiedFlag());
    QVERIFY(spy.count() >= 1);

    // A single redo has to bring back both characters and set the flag again, because the text
    // then differs from the unmodified state once more.
    editor.redoEdit();
    QCOMPARE(editor.lines(), Lines{"ab"});
    QVERIFY(editor.modifiedFlag());

    // Saving clears the flag; the next keystroke sets it again.
    editor.clearModifiedFlag();
    QVERIFY(!editor.modifiedFlag());
    typeInto(editor, QStringLiteral("c"));
    QVERIFY(editor.modifiedFlag());
}

void TestSourceEditor::typingEndsNoLines()
{
    SourceEditor editor;
    editor.show();
    // Puts the editor in the no-lines state, where the first keystroke has no line to go into: the
    // count goes from 0 to 1 and the text becomes "x".
    editor.clearLines();
    QCOMPARE(editor.lineCount(), 0);
    typeInto(editor, QStringLiteral("x"));
    QCOMPARE(editor.lines(), Lines{"x"});

    // Deleting the typed text again leaves one empty line, not the no-lines state.
    editor.undoEdit();
    QCOMPARE(editor.lineCount(), 1);
}

void TestSourceEditor::lineListChangesAreNotRecorded_data()
{
    // The flag column is the state before the change and also the one expected after it: these
    // calls neither set nor clear it.
    QTest::addColumn<ListChange>("change");
    QTest::addColumn<bool>("flag");

    QTest::newRow("clearing keeps a set flag") << ListChange::Clear << true;
    QTest::newRow("appending a line keeps a set flag") << ListChange::Append << true;
    QTest::newRow("appending a block leaves a clear flag") << ListChange::AppendBlock << false;
    QTest::newRow("appending another editor leaves a clear flag")
        << ListChange::AppendOther << false;
    QTest::newRow("setting the whole text keeps a set flag") << ListChange::SetWhole << true;
    QTest::newRow("setting the whole text leaves a clear flag") << ListChange::SetWhole << false;
}

void TestSourceEditor::lineListChangesAreNotRecorded()
{
    QFETCH(ListChange, change);
    QFETCH(bool, flag);

    SourceEditor editor;
    editor.show();
    // Real typing sets the flag, so that the rows with a set flag start from the state an actual
    // edit leaves.
    typeInto(editor, QStringLiteral("typed"));
    QVERIFY(editor.modifiedFlag());
    if (!flag)
        editor.clearModifiedFlag();

    SourceEditor other;
    other.setWholeText("o1\no2");
    // The spy is created after the typing, so any signal it counts comes from the change below.
    QSignalSpy spy(&editor, &SourceEditor::changed);
    switch (change) {
    case ListChange::Clear:
        editor.clearLines();
        break;
    case ListChange::Append:
        editor.appendLine("more");
        break;
    case ListChange::AppendBlock:
        editor.appendLines("m1\nm2\n");
        break;
    case ListChange::AppendOther:
        editor.appendLinesOf(other);
        break;
    case ListChange::SetWhole:
        editor.setWholeText("new\r\ntext");
        break;
    }
    // No signal at all is allowed, not even where the text changes as a whole. A listener of
    // changed() hears about edits, not about loading.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(editor.modifiedFlag(), flag);
}

void TestSourceEditor::appendingKeepsUndoHistory()
{
    SourceEditor editor;
    editor.show();
    typeInto(editor, QStringLiteral("x"));
    // The appended lines lie behind the typed "x", so the offset stored in its undo step remains
    // right. Undo must remove the "x" and leave "y" and "z".
    editor.appendLine("y");
    editor.appendLines("z\n");
    QCOMPARE(editor.lines(), (Lines{"x", "y", "z"}));

    // The typed step is still there and still hits the right bytes.
    editor.undoEdit();
    QCOMPARE(editor.lines(), (Lines{"", "y", "z"}));
    // The flag follows the recorded edits and not the text: "y" and "z" are still there, but with
    // the one typed step undone nothing recorded is left.
    QVERIFY(!editor.modifiedFlag());
}

void TestSourceEditor::clearingDiscardsUndoHistory()
{
    SourceEditor editor;
    editor.show();
    typeInto(editor, QStringLiteral("x"));
    editor.clearLines();
    // Discarding the history is no edit: the flag stays as the last edit left it.
    QVERIFY(editor.modifiedFlag());
    // Has to do nothing. A step that survived the clearing would be applied to text that is gone
    // and could bring lines back.
    editor.undoEdit();
    QCOMPARE(editor.lineCount(), 0);

    // Typing makes a new step in the cleared editor, so the undo after setWholeText() shows that
    // this call drops the history as well.
    typeInto(editor, QStringLiteral("y"));
    editor.setWholeText("whole");
    editor.undoEdit();
    QCOMPARE(editor.lines(), Lines{"whole"});
}

void TestSourceEditor::emptyEditor_data()
{
    QTest::addColumn<bool>("noLines");
    QTest::addColumn<Lines>("lines");
    // Says whether emptying counts as an edit, that is whether it signals changed() and sets the
    // flag. The lines are gone in either case.
    QTest::addColumn<bool>("recorded");

    QTest::newRow("non-empty document is removed as an edit") << false << Lines{"a", "b"} << true;
    // Two empty lines hold a line end between them, so there is something to remove although no
    // character is visible.
    QTest::newRow("document of empty lines is not empty") << false << Lines{"", ""} << true;
    QTest::newRow("one empty line is removed silently") << false << Lines{""} << false;
    QTest::newRow("no line is removed silently") << true << Lines{} << false;
}

void TestSourceEditor::emptyEditor()
{
    QFETCH(bool, noLines);
    QFETCH(Lines, lines);
    QFETCH(bool, recorded);

    SourceEditor editor;
    fill(editor, noLines, lines);
    // Emptying is recorded exactly when the document is not empty, so the one column serves both
    // checks.
    QCOMPARE(editor.documentIsEmpty(), !recorded);
    QSignalSpy spy(&editor, &SourceEditor::changed);

    editor.emptyEditor();
    QCOMPARE(editor.lineCount(), 0);
    QCOMPARE(spy.count() > 0, recorded);
    QCOMPARE(editor.modifiedFlag(), recorded);

    // The removal step went with the discarded history.
    editor.undoEdit();
    QCOMPARE(editor.lineCount(), 0);
    QCOMPARE(editor.modifiedFlag(), recorded);
}

// --- selection offsets

void TestSourceEditor::selectionOffsets_data()
{
    // Offsets count bytes of the editor text from 1, with CR LF as two, and the end is exclusive.
    // startBack and endBack are what the editor reports afterwards, which can differ from what was
    // set.
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("end");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<qsizetype>("startBack");
    QTest::addColumn<qsizetype>("endBack");

    // Editor text of "x","ab": x=1 CR=2 LF=3 a=4 b=5 CR=6 LF=7.
    const Lines xab{"x", "ab"};
    QTest::newRow("offsets 4..6 select the second line")
        << xab << qsizetype(4) << qsizetype(6) << QStringLiteral("ab") << qsizetype(4)
        << qsizetype(6);
    // Offset 3 is the LF of the first CR LF. The buffer has a single position for that line end,
    // so the start falls back to 2, and the selection holds the line end and "a".
    QTest::newRow("offset inside CR LF stops at the line end")
        << xab << qsizetype(3) << qsizetype(5) << QStringLiteral("\na") << qsizetype(2)
        << qsizetype(5);
    QTest::newRow("offset below 1 maps to the start")
        << xab << qsizetype(-5) << qsizetype(2) << QStringLiteral("x") << qsizetype(1)
        << qsizetype(2);
    // The end comes back as 6, just after "b", and not as 8: the CR LF after the last line is part
    // of the editor text but cannot be selected.
    QTest::newRow("offset past the end maps to the end")
        << xab << qsizetype(5) << qsizetype(100) << QStringLiteral("b") << qsizetype(5)
        << qsizetype(6);
    QTest::newRow("reversed offsets select the same range")
        << xab << qsizetype(6) << qsizetype(4) << QStringLiteral("ab") << qsizetype(4)
        << qsizetype(6);
    // An empty range still has a place: both offsets read back as 5, the caret's position between
    // "a" and "b".
    QTest::newRow("equal offsets select nothing")
        << xab << qsizetype(5) << qsizetype(5) << QString() << qsizetype(5) << qsizetype(5);
    // The editor text is a=1 CR=2 LF=3 b=4 CR=5 LF=6 c=7 d=8. Offsets 4 to 9 cover five bytes of
    // it but four in the buffer, where the second line end is a single LF.
    QTest::newRow("CR LF held in the buffer counts as the editor's CR LF")
        << Lines{"a\r\nb", "cd"} << qsizetype(4) << qsizetype(9) << QStringLiteral("b\ncd")
        << qsizetype(4) << qsizetype(9);
}

void TestSourceEditor::selectionOffsets()
{
    QFETCH(Lines, lines);
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, end);
    QFETCH(QString, selected);
    QFETCH(qsizetype, startBack);
    QFETCH(qsizetype, endBack);

    SourceEditor editor;
    fill(editor, false, lines);
    editor.setSelectionOffsets(start, end);
    QCOMPARE(QString::fromUtf8(editor.selectedBytes()), selected);
    QCOMPARE(editor.selectionStartOffset(), startBack);
    QCOMPARE(editor.selectionEndOffset(), endBack);
}

void TestSourceEditor::selectionPutsCaretAtStart()
{
    SourceEditor editor;
    fill(editor, false, Lines{"x", "ab"});
    editor.setSelectionOffsets(4, 6);
    QCOMPARE(editor.caretLine(), 2);
    QCOMPARE(editor.caretColumn(), 1);
}

// --- status

void TestSourceEditor::caretPosition_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<int>("line");
    // The number of the character to go to, as caretTo() counts it. The shown column counts cells
    // instead, and the two differ after a tab.
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");

    Lines twelve;
    for (int i = 0; i < 12; ++i)
        twelve.append("abcdefgh");
    QTest::newRow("line 12 column 5 reads 12: 5") << twelve << 12 << 5 << "12: 5";
    QTest::newRow("after a leading tab the caret is at column 9")
        << Lines{"\tx"} << 1 << 2 << "1: 9";
    // The three characters fill cells 1 to 3 and the tab reaches up to cell 8, so the caret stands
    // at 9, just as after a tab at the start of the line.
    QTest::newRow("a tab after three characters also reaches column 9")
        << Lines{"abc\tx"} << 1 << 5 << "1: 9";
    QTest::newRow("a character after the tab counts one cell") << Lines{"\tx"} << 1 << 3 << "1: 10";
}

void TestSourceEditor::caretPosition()
{
    QFETCH(Lines, lines);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, shown);
    SourceEditor editor;
    editor.setUpAsMainEditor();
    fill(editor, false, lines);
    editor.show();
    caretTo(editor, line, column);
    QCOMPARE(EditorStatus::caretText(editor), shown);
}

void TestSourceEditor::textLength_data()
{
    QTest::addColumn<bool>("noLines");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QString>("shown");

    // Three characters and the CR LF that the editor text puts after the last line too.
    QTest::newRow("one line abc gives 5") << false << Lines{"abc"} << "5";
    QTest::newRow("no line at all gives 0") << true << Lines{} << "0";
    // 2 + 2 for "ab", 2 for the empty line and 1 + 2 for "c" make 9.
    QTest::newRow("every line counts its CR LF") << false << Lines{"ab", "", "c"} << "9";
    // One visible character of two bytes, and the CR LF: the length counts bytes, not characters.
    QTest::newRow("a character counts its UTF-8 bytes") << false << Lines{"\xc3\xa9"} << "4";
}

void TestSourceEditor::textLength()
{
    QFETCH(bool, noLines);
    QFETCH(Lines, lines);
    QFETCH(QString, shown);
    SourceEditor editor;
    fill(editor, noLines, lines);
    QCOMPARE(EditorStatus::lengthText(editor), shown);
}

void TestSourceEditor::statusNotifications_data()
{
    QTest::addColumn<StatusAction>("action");
    QTest::addColumn<bool>("notified");

    QTest::newRow("typing moves the caret") << StatusAction::Type << true;
    // Delete takes the character behind the caret, so the caret does not move, and a document
    // already modified stays so. Nothing of the caret or the flag is new to report.
    QTest::newRow("Delete in a modified document changes the text alone")
        << StatusAction::Delete << false;
    QTest::newRow("Insert switches to overwrite mode") << StatusAction::Insert << true;
    QTest::newRow("clearing the line list") << StatusAction::ClearLines << true;
    QTest::newRow("selecting a range") << StatusAction::Select << true;
    QTest::newRow("appending a line changes the text alone") << StatusAction::AppendLine << false;
    QTest::newRow("scrolling the view") << StatusAction::Scroll << true;
}

void TestSourceEditor::statusNotifications()
{
    QFETCH(StatusAction, action);
    QFETCH(bool, notified);
    SourceEditor editor;
    editor.setUpAsMainEditor();
    fill(editor, false, Lines{"abcdef"});
    // Gives the view far more lines than its 200 pixels can show, since the Scroll row needs
    // something to scroll.
    for (int i = 0; i < 200; ++i)
        editor.appendLine("line");
    editor.resize(300, 200);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    caretTo(editor, 1, 3);
    // The first edit also sets the modified flag. Making it before the spy exists keeps that
    // change out of the count, which the Delete row relies on.
    typeInto(editor, QStringLiteral("x")); // the document is modified from here on
    QVERIFY(editor.modifiedFlag());

    QSignalSpy spy(&editor, &SourceEditor::statusChanged);
    switch (action) {
    case StatusAction::Type:
        typeInto(editor, QStringLiteral("y"));
        break;
    case StatusAction::Delete:
        QTest::keyClick(&editor, Qt::Key_Delete);
        break;
    case StatusAction::Insert:
        QTest::keyClick(&editor, Qt::Key_Insert);
        break;
    case StatusAction::ClearLines:
        editor.clearLines();
        break;
    case StatusAction::Select:
        // The caret stands at column 4 after the typed "x"; selecting 1 to 3 puts it at the start
        // of the range, so it moves as well.
        editor.setSelectionOffsets(1, 3);
        break;
    case StatusAction::AppendLine:
        editor.appendLine("more");
        break;
    case StatusAction::Scroll:
        editor.scrollToLine(20);
        break;
    }
    // Checks just whether there was a signal; one action may send several.
    QCOMPARE(spy.count() > 0, notified);
}

void TestSourceEditor::insertKeySwitchesCaretShape()
{
    SourceEditor editor;
    editor.setUpAsMainEditor();
    editor.show();
    // The block caret goes with insert mode and the other shape with overwrite mode. Both are
    // checked after each switch, as one could change without the other.
    QVERIFY(editor.blockCaret());
    QVERIFY(!editor.overwriteMode());
    editor.setFocus();
    QTest::keyClick(&editor, Qt::Key_Insert);
    QVERIFY(editor.overwriteMode());
    QVERIFY(!editor.blockCaret());
    QTest::keyClick(&editor, Qt::Key_Insert);
    QVERIFY(editor.blockCaret());
}

// --- undo history

void TestSourceEditor::groupUndo_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<bool>("moveBetween");
    QTest::addColumn<QString>("second");
    QTest::addColumn<Lines>("afterOneUndo");

    QTest::newRow("a run of typed characters is undone in one go")
        << "abc" << false << "def" << Lines{""};
    QTest::newRow("typing somewhere else starts a new step")
        << "abc" << true << "def" << Lines{"abc"};
}

void TestSourceEditor::groupUndo()
{
    QFETCH(QString, first);
    QFETCH(bool, moveBetween);
    QFETCH(QString, second);
    QFETCH(Lines, afterOneUndo);
    SourceEditor editor;
    editor.show();
    typeInto(editor, first);
    // Home puts the caret in front of "abc", away from where the last step ended. The second run
    // makes "defabc", and one undo takes back "def" alone.
    if (moveBetween)
        QTest::keyClick(&editor, Qt::Key_Home);
    typeInto(editor, second);
    editor.undoEdit();
    QCOMPARE(editor.lines(), afterOneUndo);
}

// An edit of the same kind that goes on exactly where the step before it ended joins that step.
void TestSourceEditor::runsOfKeysAndTheirUndoSteps_data()
{
    QTest::addColumn<QString>("keys");
    // One entry for each undo, in order. The last entry is the one empty line of a new editor, and
    // after it no step may be left, so a missing entry fails the test too.
    QTest::addColumn<QList<Lines>>("afterEachUndo");

    QTest::newRow("a typed tab is typing") << "ab{Tab}cd" << QList<Lines>{Lines{""}};
    QTest::newRow("Return is typing") << "ab{Return}cd" << QList<Lines>{Lines{""}};
    QTest::newRow("a run of BackSpaces is one step, apart from the typing")
        << "abcd{BackSpace}{BackSpace}" << QList<Lines>{Lines{"abcd"}, Lines{""}};
    // Delete leaves the caret in place, so the second one goes on where the first ended: "abcd",
    // "bcd", "cd". One undo returns both characters.
    QTest::newRow("a run of Deletes is one step")
        << "abcd{Home}{Delete}{Delete}" << QList<Lines>{Lines{"abcd"}, Lines{""}};
    // The text goes from "abcd" to "ab" to "abxy". The typing starts exactly where the deletion
    // ended, but it is an edit of another kind and does not join.
    QTest::newRow("typing after deleting starts a step")
        << "abcd{BackSpace}{BackSpace}xy" << QList<Lines>{Lines{"ab"}, Lines{"abcd"}, Lines{""}};
    // Ctrl+BackSpace leaves "ab " and BackSpace then leaves "ab". Both delete backwards from the
    // same place, yet they stay two steps.
    QTest::newRow("a word deleted is a step of its own")
        << "ab cd{Ctrl+BackSpace}{BackSpace}"
        << QList<Lines>{Lines{"ab "}, Lines{"ab cd"}, Lines{""}};
}

void TestSourceEditor::runsOfKeysAndTheirUndoSteps()
{
    QFETCH(QString, keys);
    QFETCH(QList<Lines>, afterEachUndo);
    SourceEditor editor;
    editor.setUpAsMainEditor();
    editor.show();
    pressKeys(editor, keys);
    for (const Lines& expected : afterEachUndo) {
        editor.undoEdit();
        QCOMPARE(editor.lines(), expected);
    }
    // Finds steps beyond those listed, for example a run that was split in two.
    QVERIFY(!editor.canUndo());
}

void TestSourceEditor::undoLimit_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<Lines>("afterUndoingAll");
    QTest::addColumn<bool>("modified");

    QTest::newRow("1024 steps can all be undone, back to an unmodified text")
        << 1024 << Lines{""} << false;
    // The oldest step is the first "a". Once it is dropped there is no way back to the empty
    // start, so undoing the other 1024 leaves that "a", and the flag has to stay set.
    QTest::newRow("the 1025th step drops the oldest, which stays and keeps the flag")
        << 1025 << Lines{"a"} << true;
}

void TestSourceEditor::undoLimit()
{
    QFETCH(int, steps);
    QFETCH(Lines, afterUndoingAll);
    QFETCH(bool, modified);
    SourceEditor editor;
    editor.show();
    editor.setFocus();
    // Each character typed before the previous one is a step of its own.
    for (int i = 0; i < steps; ++i) {
        // After "a" the caret is behind it, where a further character would join the step. Left
        // takes it back to the front, so the next "a" starts a new step.
        QTest::keyClick(&editor, Qt::Key_A);
        QTest::keyClick(&editor, Qt::Key_Left);
    }
    // Five calls more than there are steps: undo with nothing left has to be harmless.
    for (int i = 0; i < steps + 5; ++i)
        editor.undoEdit();
    QCOMPARE(editor.lines(), afterUndoingAll);
    QCOMPARE(editor.modifiedFlag(), modified);
    QVERIFY(!editor.canUndo());

    // What was undone can be redone, up to the limit.
    for (int i = 0; i < steps + 5; ++i)
        editor.redoEdit();
    // Redo brings back as many characters as were undone. With 1025 steps these are 1024, and
    // together with the one that stayed the line is 1025 long again.
    QCOMPARE(editor.line(0).size(), qsizetype(steps));
}

// The steps the editor counts must be the steps the component takes back one by one, or the
// limit and the modified flag go wrong: after any mix of typing, caret moves and commands,
// undoing every counted step leaves exactly the starting text, with nothing left to undo and
// the flag clear, and redoing them all brings the last text back.
void TestSourceEditor::undoStepsAreTheComponentsSteps()
{
    // The text is used just for entries with Qt::Key_unknown, which are sent as an event built by
    // hand. The others go by key and modifiers.
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    // The position in this list is what the random number picks and what a failure message prints.
    // Inserting or moving an entry changes every script that follows from the seed.
    const QList<Key> keys = {
        {Qt::Key_A, Qt::NoModifier, QStringLiteral("a")},
        {Qt::Key_B, Qt::NoModifier, QStringLiteral("b")},
        {Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u00e9")}, // two bytes in UTF-8
        {Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u20ac")}, // three bytes
        {Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")},
        {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")},
        {Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")},
        {Qt::Key_Backspace, Qt::NoModifier, {}},
        {Qt::Key_Delete, Qt::NoModifier, {}},
        {Qt::Key_Delete, Qt::ControlModifier, {}},
        {Qt::Key_Backspace, Qt::ControlModifier, {}},
        {Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier, {}},
        {Qt::Key_Left, Qt::NoModifier, {}},
        {Qt::Key_Right, Qt::NoModifier, {}},
        {Qt::Key_Up, Qt::NoModifier, {}},
        {Qt::Key_Home, Qt::NoModifier, {}},
        {Qt::Key_End, Qt::NoModifier, {}},
        {Qt::Key_Left, Qt::ShiftModifier, {}},
        {Qt::Key_Insert, Qt::NoModifier, {}},
        {Qt::Key_N, Qt::ControlModifier, {}},
        {Qt::Key_Y, Qt::ControlModifier, {}},
        {Qt::Key_Z, Qt::ControlModifier, {}},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, {}},
        {Qt::Key_C, Qt::ControlModifier, {}},
        {Qt::Key_X, Qt::ControlModifier, {}},
        {Qt::Key_V, Qt::ControlModifier, {}},
    };
    // Set once for all rounds. Ctrl+C and Ctrl+X in a script can replace it, so a later paste may
    // insert what an earlier round copied.
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted\ntext"));
    // The fixed seed gives the same scripts in every run, so a failing round fails again in the
    // next run.
    QRandomGenerator random(20261217);
    for (int round = 0; round < 200; ++round) {
        SourceEditor editor;
        editor.setUpAsMainEditor();
        editor.show();
        editor.setFocus();
        const Lines start{"start", "of text"};
        // Filling makes no undo step, so the counted history starts with the first key and undoing
        // it all must end at exactly these two lines.
        fill(editor, false, start);
        QString script;
        for (int i = 0; i < 40; ++i) {
            const int index = random.bounded(int(keys.size()));
            const Key& key = keys.at(index);
            script += QString::number(index) + u' ';
            if (key.key == Qt::Key_unknown) {
                // These characters have no key code for keyClick() to press, so the event carries
                // the character as text. They make steps whose length in bytes differs from their
                // length in characters.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key.text);
                QCoreApplication::sendEvent(&editor, &press);
            } else {
                QTest::keyClick(&editor, key.key, key.modifiers);
            }
        }
        const Lines end = editor.lines();
        int undone = 0;
        // Normally canUndo() ends the loop. The limit of 1000, far above what 40 keys should make,
        // stops it if that never turns false.
        while (editor.canUndo() && undone < 1000) {
            editor.undoEdit();
            ++undone;
        }
        // The message lists the indexes into keys, such as "0 12 7", which is enough to replay the
        // failing script by hand.
        const QByteArray context = "keys: " + script.toLatin1();
        QVERIFY2(editor.lines() == start, context);
        // Asks the component itself and not the editor's count. A step still left there means the
        // editor counted too few.
        QVERIFY2(!editor.componentCanUndo(), context);
        QVERIFY2(!editor.modifiedFlag(), context);
        // Redoes exactly as many steps as were undone here. A script that ends with Ctrl+Z has
        // further steps to redo, and going on until none is left would run past the text in "end".
        for (int i = 0; i < undone; ++i)
            editor.redoEdit();
        QVERIFY2(editor.lines() == end, context);
    }
}

// Ctrl+End on a large file draws the last lines styled at once, as if nothing before them
// were open; once the idle styling reaches them they are styled as what they are, here the
// inside of a string opened on the first line.
void TestSourceEditor::aJumpFarAheadDrawsItsLinesStyled()
{
    SourceEditor editor;
    editor.setUpAsMainEditor();
    editor.resize(600, 300);
    // The quotes are not closed anywhere below, so for a lexer that has read from the top all the
    // following lines are string text.
    editor.appendLine("'''");
    QByteArray body;
    // Each pass adds 30 bytes, so it takes 66667 passes and gives 133334 lines, too many to be
    // styled before the first drawing.
    while (body.size() < 2'000'000)
        body += "def step(a):\n    return a + 1\n";
    editor.appendLines(body);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.setFocus();
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    // Paints at once, so that the first check below sees the styles from the jump itself, before
    // the event loop has had time for idle styling.
    editor.repaint();
    const int last = editor.lineCount() - 1;
    QCOMPARE(editor.line(last), QByteArray("    return a + 1"));
    // Column 4 is the "r" of "return", after four spaces. As code it is a keyword, inside the
    // string it is not, so this one place tells the two states apart.
    const auto styleOfReturn = [&] { return editor.drawnStyleAt(last, 4); };
    QCOMPARE(styleOfReturn(), int(QsciLexerPython::Keyword));
    // Runs the event loop until the style changes, for 20 seconds at most. The idle styling needs
    // that loop to work its way down to the last line.
    QTRY_COMPARE_WITH_TIMEOUT(styleOfReturn(), int(QsciLexerPython::TripleSingleQuotedString),
                              20'000);
}

// --- persistent selection

void TestSourceEditor::editsAtTheCaretKeepTheSelection_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<CaretEdit>("edit");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QByteArray>("selected");
    // The caret column expected after the edit, counted from 1, unlike anchor and caret.
    QTest::addColumn<int>("column");

    // "abcdef" with "bc" selected: anchor and caret are 0-based columns.
    QTest::newRow("typing at the caret after the selection")
        << 1 << 3 << CaretEdit::Type << Lines{"abcXYdef"} << QByteArray("bc") << 6;
    // The caret is at the start of the selection, so the new text pushes "bc" to the right. The
    // selection has to move along and not grow: the caret goes from column 2 to 4.
    QTest::newRow("typing at the caret before the selection")
        << 3 << 1 << CaretEdit::Type << Lines{"aXYbcdef"} << QByteArray("bc") << 4;
    QTest::newRow("Delete at the caret")
        << 1 << 3 << CaretEdit::Delete << Lines{"abcef"} << QByteArray("bc") << 4;
    // The character before the caret is the selected "c". Removing it shortens the selection to
    // "b"; the selection as a whole is not deleted.
    QTest::newRow("Backspace at the caret takes from the selection")
        << 1 << 3 << CaretEdit::Backspace << Lines{"abdef"} << QByteArray("b") << 3;
    QTest::newRow("pasting at the caret")
        << 1 << 3 << CaretEdit::Paste << Lines{"abcPQdef"} << QByteArray("bc") << 6;
    // The line is broken right after the selected text, so "bc" stays selected on the first line
    // while the caret goes to column 1 of the second.
    QTest::newRow("Return at the caret")
        << 1 << 3 << CaretEdit::Return << Lines{"abc", "def"} << QByteArray("bc") << 1;
}

void TestSourceEditor::editsAtTheCaretKeepTheSelection()
{
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(CaretEdit, edit);
    QFETCH(Lines, lines);
    QFETCH(QByteArray, selected);
    QFETCH(int, column);
    SourceEditor editor;
    editor.setUpAsMainEditor();
    fill(editor, false, Lines{"abcdef"});
    editor.show();
    editor.setFocus();
    // The table counts from 0 and the offsets from 1: anchor 1 and caret 3 become 2 and 4, which
    // covers "bc". The caret goes to the second argument, so 4 and 2 select the same text with the
    // caret in front.
    editor.selectFromTo(anchor + 1, caret + 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("PQ"));

    switch (edit) {
    case CaretEdit::Type:
        QTest::keyClicks(&editor, QStringLiteral("XY"));
        break;
    case CaretEdit::Delete:
        QTest::keyClick(&editor, Qt::Key_Delete);
        break;
    case CaretEdit::Backspace:
        QTest::keyClick(&editor, Qt::Key_Backspace);
        break;
    case CaretEdit::Paste:
        QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
        break;
    case CaretEdit::Return:
        QTest::keyClick(&editor, Qt::Key_Return);
        break;
    }
    QCOMPARE(editor.lines(), lines);
    QVERIFY(editor.hasSelection());
    // The lines alone would not show a selection that was kept but is now off by the length of the
    // edit.
    QCOMPARE(selectedBytes(editor), selected);
    QCOMPARE(editor.caretColumn(), column);
}

// Deleting a word, or the line's part before or after the caret, is deleting at the caret.
void TestSourceEditor::deletionsOfWordsKeepTheSelection_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QByteArray>("selected");
    QTest::addColumn<int>("column");

    // In "alpha beta gamma", from the start of the line.
    QTest::newRow("Ctrl+Delete after a word selected forwards")
        << "{Shift+Ctrl+Right}{Ctrl+Delete}" << Lines{"alpha gamma"} << QByteArray("alpha ") << 7;
    // "gamma" is selected with the caret in front of it, at column 12. Ctrl+BackSpace removes
    // "beta " before the caret, which moves to column 7 together with the selection.
    QTest::newRow("Ctrl+BackSpace before a word selected backwards")
        << "{End}{Shift+Ctrl+Left}{Ctrl+BackSpace}" << Lines{"alpha gamma"} << QByteArray("gamma")
        << 7;
    // Deletes from the caret to the end of the line, here "beta gamma". The selected "alpha " lies
    // before the caret and is not touched.
    QTest::newRow("Shift+Ctrl+Delete after a word selected forwards")
        << "{Shift+Ctrl+Right}{Shift+Ctrl+Delete}" << Lines{"alpha "} << QByteArray("alpha ") << 7;
}

void TestSourceEditor::deletionsOfWordsKeepTheSelection()
{
    QFETCH(QString, keys);
    QFETCH(Lines, lines);
    QFETCH(QByteArray, selected);
    QFETCH(int, column);
    SourceEditor editor;
    editor.setUpAsMainEditor();
    fill(editor, false, Lines{"alpha beta gamma"});
    editor.show();
    pressKeys(editor, keys);
    QCOMPARE(editor.lines(), lines);
    QVERIFY(editor.hasSelection());
    QCOMPARE(selectedBytes(editor), selected);
    QCOMPARE(editor.caretColumn(), column);
}

void TestSourceEditor::cutRemovesTheSelection()
{
    SourceEditor editor;
    editor.setUpAsMainEditor();
    fill(editor, false, Lines{"abcdef"});
    editor.show();
    editor.setFocus();
    // Selects "bc" with the caret behind it. The typed "X" then makes "abcXdef", with the
    // selection no longer touching the caret.
    editor.selectFromTo(2, 4);
    QTest::keyClicks(&editor, QStringLiteral("X")); // the selection stays beside the caret
    editor.cutSelection();
    QCOMPARE(editor.lines(), Lines{"aXdef"});
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("bc"));
    QVERIFY(!editor.hasSelection());
    // Cut is one step of the history.
    editor.undoEdit();
    // One undo returns "bc" and leaves the "X", so the cut has not joined the typing before it.
    QCOMPARE(editor.lines(), Lines{"abcXdef"});
}

void TestSourceEditor::keptSelectionIsCopiedWithCtrlC()
{
    SourceEditor editor;
    editor.setUpAsMainEditor();
    fill(editor, false, Lines{"abcdef"});
    editor.show();
    editor.setFocus();
    editor.selectFromTo(2, 4);
    QTest::keyClicks(&editor, QStringLiteral("X"));
    // Ctrl goes down on its own before C.
    QTest::keyPress(&editor, Qt::Key_Control, Qt::ControlModifier);
    // The press of Ctrl alone must not drop the selection, or there would be nothing left to copy
    // when C arrives.
    QTest::keyClick(&editor, Qt::Key_C, Qt::ControlModifier);
    QTest::keyRelease(&editor, Qt::Key_Control);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("bc"));
    QCOMPARE(selectedBytes(editor), QByteArray("bc"));
}

void TestSourceEditor::copyAndCutWithoutSelection()
{
    SourceEditor editor;
    fill(editor, false, Lines{"abc"});
    // A known text shows whether copy or cut touched the clipboard. Without a selection neither
    // may replace it, not even with an empty text.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    editor.copySelection();
    editor.cutSelection();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    QCOMPARE(editor.lines(), Lines{"abc"});
    // A cut that removes nothing must not leave an empty step behind, as the next undo would then
    // seem to do nothing.
    QVERIFY(!editor.canUndo());
}

// --- editor keys

void TestSourceEditor::editorKeys_data()
{
    // Key and modifiers go through the table as plain integers and are turned back into Qt's types
    // for the key click.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QString>("caret");

    // "one", "two", "three" with the caret at line 2, column 2; "x" typed there before.
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+Y deletes the caret's line")
        << int(Qt::Key_Y) << ctrl << Lines{"one", "three"} << "2: 1";
    // The break comes after "tx" and the caret stays at the end of that line, at 2: 3. Return
    // would have taken it to 3: 1.
    QTest::newRow("Ctrl+N breaks the line and leaves the caret")
        << int(Qt::Key_N) << ctrl << Lines{"one", "tx", "wo", "three"} << "2: 3";
    QTest::newRow("Ctrl+Z undoes the typing")
        << int(Qt::Key_Z) << ctrl << Lines{"one", "two", "three"} << "2: 2";
    QTest::newRow("Shift+Ctrl+Z redoes nothing when nothing was undone")
        << int(Qt::Key_Z) << (ctrl | int(Qt::ShiftModifier)) << Lines{"one", "txwo", "three"}
        << "2: 3";
    // "three" has five characters, so its end is column 6. This differs from
    // setSelectionOffsets(), which puts the caret at the start.
    QTest::newRow("Ctrl+A selects all and puts the caret at the end")
        << int(Qt::Key_A) << ctrl << Lines{"one", "txwo", "three"} << "3: 6";
}

void TestSourceEditor::editorKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(Lines, lines);
    QFETCH(QString, caret);
    SourceEditor editor;
    editor.setUpAsMainEditor();
    fill(editor, false, Lines{"one", "two", "three"});
    editor.show();
    caretTo(editor, 2, 2);
    typeInto(editor, QStringLiteral("x"));
    QTest::keyClick(&editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(editor.lines(), lines);
    QCOMPARE(EditorStatus::caretText(editor), caret);
}

void TestSourceEditor::tabInsertsOneTab_data()
{
    QTest::addColumn<bool>("selectBothLines");
    QTest::addColumn<Lines>("lines");

    QTest::newRow("Tab inserts a tab at the caret") << false << Lines{"\tab", "cd"};
    // The selection does not turn Tab into an indent of both lines: "ab" stays as it is, and the
    // one tab goes behind "cd", where the caret is.
    QTest::newRow("Tab over a selection of lines still inserts one tab at the caret")
        << true << Lines{"ab", "cd\t"};
}

void TestSourceEditor::tabInsertsOneTab()
{
    QFETCH(bool, selectBothLines);
    QFETCH(Lines, lines);
    SourceEditor editor;
    editor.setUpAsMainEditor();
    fill(editor, false, Lines{"ab", "cd"});
    editor.show();
    editor.setFocus();
    // The editor text is a=1 b=2 CR=3 LF=4 c=5 d=6, so offset 7 is the end of the second line, and
    // the caret goes there.
    if (selectBothLines)
        editor.selectFromTo(1, 7);
    QTest::keyClick(&editor, Qt::Key_Tab);
    QCOMPARE(editor.lines(), lines);
}

// --- gutter

void TestSourceEditor::mainGutterNumbersFromZero()
{
    SourceEditor editor;
    editor.setUpAsMainEditor();
    fill(editor, false, Lines{"a", "b", "c"});
    editor.resize(300, 200);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // The number is the 0-based line index, filled up with zeros to three digits.
    QCOMPARE(editor.gutterNumber(0), QStringLiteral("000"));
    QCOMPARE(editor.gutterNumber(1), QStringLiteral("001"));
    QCOMPARE(editor.gutterNumber(2), QStringLiteral("002"));

    // A new line at the top renumbers the lines below it.
    caretTo(editor, 1, 1);
    // Makes four lines out of three, so index 3 exists from here on and has to show "003" without
    // the text being loaded again.
    QTest::keyClick(&editor, Qt::Key_Return);
    QCOMPARE(editor.gutterNumber(3), QStringLiteral("003"));
    QCOMPARE(editor.gutterNumber(1), QStringLiteral("001"));

    // Numbers past 999 keep all their digits.
    for (int i = 0; i < 1200; ++i)
        editor.appendLine("x");
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    // The 4 lines from before and the 1200 appended make 1204, so the last number is "1203", with
    // four digits and not cut to three.
    QCOMPARE(editor.gutterNumber(editor.lineCount() - 1), QString::number(editor.lineCount() - 1));
}

void TestSourceEditor::debugEditorNumbersFromOne()
{
    SourceEditor editor;
    editor.setUpAsDebugEditor();
    // Reads the settings of the debug editor directly, so it needs neither text nor a visible
    // window.
    QVERIFY(editor.gutterCountsLines());
    QCOMPARE(editor.rightEdge(), (SourceEditor::RightEdge{80, QColor(82, 82, 82)}));
}

void TestSourceEditor::changeBar()
{
    using Change = SourceEditor::LineChange;
    SourceEditor editor;
    editor.setUpAsMainEditor();
    fill(editor, false, Lines{"a", "b", "c"});
    editor.show();
    // Loading text is no change to the lines, so the bar is clean although the lines have just
    // been added.
    QCOMPARE(editor.lineChange(1), Change::None);

    caretTo(editor, 2, 1);
    typeInto(editor, QStringLiteral("x"));
    // The bar is kept for each line: typing in the second line must leave the first one unmarked.
    QCOMPARE(editor.lineChange(0), Change::None);
    QCOMPARE(editor.lineChange(1), Change::Changed);

    editor.markLinesSaved();
    // A saved line keeps a mark of its own and does not go back to None, so lines edited since the
    // load can still be told apart.
    QCOMPARE(editor.lineChange(1), Change::Saved);

    typeInto(editor, QStringLiteral("y"));
    // A further edit takes the line from Saved back to Changed, so the bar shows what is not yet
    // in the file.
    QCOMPARE(editor.lineChange(1), Change::Changed);

    // A load starts with a clean bar.
    fill(editor, false, Lines{"a", "b"});
    QCOMPARE(editor.lineChange(1), Change::None);
}

// Supplies main() with the application object that the widgets and the clipboard need. The moc
// output is included after it because the class with Q_OBJECT is defined in a source file and not
// in a header.
QTEST_MAIN(TestSourceEditor)
#include "tst_sourceeditor.moc"
