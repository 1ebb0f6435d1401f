#include "editing/EditorAccessible.h"
#include "editing/SourceEditor.h"
#include "editing/TextPieces.h"
#include "support/FailOnWarnings.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

using Lines = QList<QByteArray>;

namespace {

// What an assistive tool reads and edits: the accessible object of what takes the focus
// inside the editor.
struct Tool {
    explicit Tool(SourceEditor& editor)
        : face(QAccessible::queryAccessibleInterface(editor.focusProxy()))
    {
    }
    QAccessibleTextInterface& text() const { return *face->textInterface(); }
    QAccessibleEditableTextInterface& editable() const { return *face->editableTextInterface(); }
    QString all() const { return text().text(0, text().characterCount()); }

    QAccessibleInterface* face;
};

// The tool's edits, each made the way Qt's AT-SPI bridge makes it from the EditableText call
// of the same name: CopyText and CutText put text(start, end) on the clipboard (CutText then
// deletes the range), PasteText inserts the clipboard's text, and SetTextContents replaces
// everything. Setting the value is what a bridge without an editable interface would do.
enum class ToolEdit { Insert, Delete, Replace, SetTextContents, SetValue, Copy, Cut, Paste };

void edit(const Tool& tool, ToolEdit kind, int start, int end, const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    switch (kind) {
    case ToolEdit::Insert:
        tool.editable().insertText(start, text);
        break;
    case ToolEdit::Delete:
        tool.editable().deleteText(start, end);
        break;
    case ToolEdit::Replace:
        tool.editable().replaceText(start, end, text);
        break;
    case ToolEdit::SetTextContents:
        tool.editable().replaceText(0, tool.text().characterCount(), text);
        break;
    case ToolEdit::SetValue:
        tool.face->setText(QAccessible::Value, text);
        break;
    case ToolEdit::Copy:
        clipboard->setText(tool.text().text(start, end));
        break;
    case ToolEdit::Cut:
        clipboard->setText(tool.text().text(start, end));
        tool.editable().deleteText(start, end);
        break;
    case ToolEdit::Paste:
        clipboard->setText(text);
        tool.editable().insertText(start, clipboard->text());
        break;
    }
}

QString joined(const Lines& lines)
{
    return QString::fromUtf8(lines.join('\n'));
}

// One search's answer: the text found and where it lies.
QString found(const QAccessibleTextInterface& text, TextPieces::Side side, int offset,
              QAccessible::TextBoundaryType boundary)
{
    int start = -2;
    int end = -2;
    QString result;
    if (side == TextPieces::Side::Before)
        result = text.textBeforeOffset(offset, boundary, &start, &end);
    else if (side == TextPieces::Side::At)
        result = text.textAtOffset(offset, boundary, &start, &end);
    else
        result = text.textAfterOffset(offset, boundary, &start, &end);
    return QStringLiteral("%1..%2 \"%3\"").arg(start).arg(end).arg(result);
}

QString found(const QString& text, TextPieces::Side side, int offset,
              QAccessible::TextBoundaryType boundary)
{
    int start = -2;
    int end = -2;
    const QString result = TextPieces::find(text, offset, side, boundary, &start, &end);
    return QStringLiteral("%1..%2 \"%3\"").arg(start).arg(end).arg(result);
}

// The notices the editor sends, as a tool hears them: its changes ("+6 z" for an insertion,
// "-5 b" for a removal) and the caret's last offset.
QStringList g_changes;
int g_caret = -1;

void hear(QAccessibleEvent* event)
{
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* change = static_cast<QAccessibleTextInsertEvent*>(event);
        g_changes
            << QStringLiteral("+%1 %2").arg(change->changePosition()).arg(change->textInserted());
        break;
    }
    case QAccessible::TextRemoved: {
        const auto* change = static_cast<QAccessibleTextRemoveEvent*>(event);
        g_changes
            << QStringLiteral("-%1 %2").arg(change->changePosition()).arg(change->textRemoved());
        break;
    }
    case QAccessible::TextCaretMoved:
        g_caret = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
        break;
    default:
        break;
    }
}

// Plays a tool for as long as it lives: the notices go to hear() in the bridge's place.
struct Listening {
    Listening()
    {
        g_changes.clear();
        g_caret = -1;
        EditorAccessible::setListener(&hear);
    }
    ~Listening() { EditorAccessible::setListener(nullptr); }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;
};

void pressKey(SourceEditor& editor, const QString& key)
{
    static const QHash<QString, QPair<Qt::Key, Qt::KeyboardModifiers>> named = {
        {QStringLiteral("Return"), {Qt::Key_Return, Qt::NoModifier}},
        {QStringLiteral("BackSpace"), {Qt::Key_Backspace, Qt::NoModifier}},
        {QStringLiteral("Delete"), {Qt::Key_Delete, Qt::NoModifier}},
        {QStringLiteral("Home"), {Qt::Key_Home, Qt::NoModifier}},
        {QStringLiteral("End"), {Qt::Key_End, Qt::NoModifier}},
        {QStringLiteral("Ctrl+Home"), {Qt::Key_Home, Qt::ControlModifier}},
        {QStringLiteral("Ctrl+End"), {Qt::Key_End, Qt::ControlModifier}},
    };
    if (named.contains(key))
        QTest::keyClick(&editor, named.value(key).first, named.value(key).second);
    else
        QTest::keyClicks(&editor, key);
}

} // namespace

Q_DECLARE_METATYPE(ToolEdit)
Q_DECLARE_METATYPE(TextPieces::Side)
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

class TestEditorAccessible : public QObject {
    Q_OBJECT

private slots:
    void init() { failOnWarnings(); }
    void cleanup() { EditorAccessible::setListener(nullptr); }

    void toolsReadCharactersAsAQStringCounts();
    void toolEditsAreRecordedEdits_data();
    void toolEditsAreRecordedEdits();
    void aToolEditIsAnUndoStepOfItsOwn();
    void readOnlyEditorRefusesToolEdits_data();
    void readOnlyEditorRefusesToolEdits();
    void statesOfAMultiLineText_data();
    void statesOfAMultiLineText();
    void noticesCountCharactersAsTheTextDoes_data();
    void noticesCountCharactersAsTheTextDoes();
    void piecesOfText_data();
    void piecesOfText();
    void piecesAroundAnOffsetAreThoseOfTheWholeText_data();
    void piecesAroundAnOffsetAreThoseOfTheWholeText();
    void offsetsFollowEdits();
};

// A character outside the Basic Multilingual Plane is two UTF-16 units, as a QString counts it.
void TestEditorAccessible::toolsReadCharactersAsAQStringCounts()
{
    SourceEditor editor;
    editor.setWholeText("d\xc3\xa9"
                        "f x\n"
                        "a\xf0\x9f\x98\x80"
                        "b");
    editor.show();
    editor.setFocus();
    editor.setAccessibleName(QStringLiteral("Python source"));
    const Tool tool(editor);
    QVERIFY(tool.face);
    QCOMPARE(tool.face->role(), QAccessible::EditableText);
    QCOMPARE(tool.face->text(QAccessible::Name), QStringLiteral("Python source"));
    QCOMPARE(tool.text().characterCount(), 10);
    QCOMPARE(tool.all(), QStringLiteral("d\u00e9f x\na\U0001F600b"));
    QCOMPARE(tool.text().text(1, 3), QStringLiteral("\u00e9f"));

    tool.text().setCursorPosition(9);
    QCOMPARE(editor.caretOffset(), 14); // 1-based, after line 1's CR LF and 5 bytes of line 2
    QCOMPARE(tool.text().cursorPosition(), 9);
    QTest::keyClicks(&editor, QStringLiteral("z"));
    QCOMPARE(tool.text().cursorPosition(), 10);
    QCOMPARE(tool.text().text(7, 10), QStringLiteral("\U0001F600z"));

    QSignalSpy changes(&editor, &SourceEditor::changed);
    edit(tool, ToolEdit::Copy, 1, 3, {});
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("\u00e9f"));
    QCOMPARE(changes.count(), 0);

    tool.text().setSelection(0, 9, 11);
    QCOMPARE(editor.selectedBytes(), QByteArray("zb"));
    int from = 0;
    int to = 0;
    tool.text().selection(0, &from, &to);
    QCOMPARE(from, 9);
    QCOMPARE(to, 11);
}

void TestEditorAccessible::toolEditsAreRecordedEdits_data()
{
    QTest::addColumn<Lines>("before");
    QTest::addColumn<ToolEdit>("kind");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Lines>("after");
    QTest::addColumn<QString>("clipboard");

    const QString none;
    QTest::newRow("insert within a line")
        << Lines{"def f():", "    pass"} << ToolEdit::Insert << 4 << 4 << QStringLiteral("big_")
        << Lines{"def big_f():", "    pass"} << none;
    QTest::newRow("insert at the end of the text")
        << Lines{"ab"} << ToolEdit::Insert << 2 << 2 << QStringLiteral("c") << Lines{"abc"} << none;
    QTest::newRow("inserted CR LF, CR and LF all end lines as LF")
        << Lines{"ab"} << ToolEdit::Insert << 1 << 1 << QStringLiteral("x\r\ny\rz\n")
        << Lines{"ax", "y", "z", "b"} << none;
    QTest::newRow("insert after a character outside the BMP on an earlier line")
        << Lines{"\xf0\x9f\x98\x80", "ab"} << ToolEdit::Insert << 4 << 4 << QStringLiteral("\u00e9")
        << Lines{"\xf0\x9f\x98\x80", "a\xc3\xa9"
                                     "b"}
        << none;
    QTest::newRow("delete across a line end joins the lines")
        << Lines{"ab", "cd"} << ToolEdit::Delete << 1 << 4 << none << Lines{"ad"} << none;
    QTest::newRow("delete a character outside the BMP, two units")
        << Lines{"a\xf0\x9f\x98\x80"
                 "b"}
        << ToolEdit::Delete << 1 << 3 << none << Lines{"ab"} << none;
    QTest::newRow("delete with the offsets the other way round")
        << Lines{"abcd"} << ToolEdit::Delete << 3 << 1 << none << Lines{"ad"} << none;
    QTest::newRow("delete to -1 deletes to the end")
        << Lines{"ab", "cd"} << ToolEdit::Delete << 1 << -1 << none << Lines{"a"} << none;
    QTest::newRow("replace a word after a character outside the BMP")
        << Lines{"\xf0\x9f\x98\x80 old", "x"} << ToolEdit::Replace << 3 << 6
        << QStringLiteral("new") << Lines{"\xf0\x9f\x98\x80 new", "x"} << none;
    QTest::newRow("replace by a text with line ends")
        << Lines{"a = 1"} << ToolEdit::Replace << 4 << 5 << QStringLiteral("(\r\n1)")
        << Lines{"a = (", "1)"} << none;
    QTest::newRow("set text contents replaces everything")
        << Lines{"one", "two"} << ToolEdit::SetTextContents << 0 << 0 << QStringLiteral("x\r\ny")
        << Lines{"x", "y"} << none;
    QTest::newRow("set value replaces everything")
        << Lines{"one", "two"} << ToolEdit::SetValue << 0 << 0 << QStringLiteral("three")
        << Lines{"three"} << none;
    QTest::newRow("cut puts the range on the clipboard and removes it")
        << Lines{"abc", "d"} << ToolEdit::Cut << 1 << 3 << none << Lines{"a", "d"}
        << QStringLiteral("bc");
    QTest::newRow("paste inserts the clipboard's text")
        << Lines{"ac"} << ToolEdit::Paste << 1 << 1 << QStringLiteral("b\r\n") << Lines{"ab", "c"}
        << QStringLiteral("b\r\n");
}

// Each edit is a recorded edit like a typed one: one change event, the modified flag, the change
// bar, and one undo step that takes it back whole.
void TestEditorAccessible::toolEditsAreRecordedEdits()
{
    QFETCH(Lines, before);
    QFETCH(ToolEdit, kind);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);
    QFETCH(Lines, after);
    QFETCH(QString, clipboard);

    SourceEditor editor;
    editor.setUpAsMainEditor();
    editor.setWholeText(before.join('\n'));
    editor.show();
    const Tool tool(editor);
    QVERIFY(tool.face->editableTextInterface());
    QSignalSpy changes(&editor, &SourceEditor::changed);

    edit(tool, kind, start, end, text);
    QCOMPARE(editor.lines(), after);
    QCOMPARE(tool.all(), joined(after));
    QCOMPARE(changes.count(), 1);
    QVERIFY(editor.modifiedFlag());
    bool marked = false;
    for (int line = 0; line < editor.lineCount(); ++line)
        marked = marked || editor.lineChange(line) != SourceEditor::LineChange::None;
    QVERIFY(marked);
    if (!clipboard.isNull())
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);

    editor.undoEdit();
    QCOMPARE(editor.lines(), before);
    QCOMPARE(tool.all(), joined(before));
    QVERIFY(!editor.modifiedFlag());
    QVERIFY(!editor.canUndo());
    editor.redoEdit();
    QCOMPARE(editor.lines(), after);
}

// Typed characters join one undo step; a tool's edit in their midst is a step of its own, and
// the characters typed after it start another.
void TestEditorAccessible::aToolEditIsAnUndoStepOfItsOwn()
{
    SourceEditor editor;
    editor.setUpAsMainEditor();
    editor.setWholeText("x");
    editor.show();
    editor.setFocus();
    QTest::keyClick(&editor, Qt::Key_End);
    QTest::keyClicks(&editor, QStringLiteral("ab"));
    const Tool tool(editor);
    tool.editable().insertText(3, QStringLiteral("T"));
    QCOMPARE(tool.text().cursorPosition(), 4);
    QTest::keyClicks(&editor, QStringLiteral("cd"));
    QCOMPARE(editor.lines(), Lines{"xabTcd"});

    editor.undoEdit();
    QCOMPARE(editor.lines(), Lines{"xabT"});
    editor.undoEdit();
    QCOMPARE(editor.lines(), Lines{"xab"});
    editor.undoEdit();
    QCOMPARE(editor.lines(), Lines{"x"});
    QVERIFY(!editor.canUndo());
}

void TestEditorAccessible::readOnlyEditorRefusesToolEdits_data()
{
    QTest::addColumn<ToolEdit>("kind");
    QTest::newRow("insert") << ToolEdit::Insert;
    QTest::newRow("delete") << ToolEdit::Delete;
    QTest::newRow("replace") << ToolEdit::Replace;
    QTest::newRow("set text contents") << ToolEdit::SetTextContents;
    QTest::newRow("set value") << ToolEdit::SetValue;
    QTest::newRow("cut") << ToolEdit::Cut;
    QTest::newRow("paste") << ToolEdit::Paste;
}

void TestEditorAccessible::readOnlyEditorRefusesToolEdits()
{
    QFETCH(ToolEdit, kind);
    SourceEditor editor;
    editor.setUpAsOutputPane();
    editor.setWholeText("output\nlines");
    editor.show();
    const Tool tool(editor);
    QSignalSpy changes(&editor, &SourceEditor::changed);

    edit(tool, kind, 1, 8, QStringLiteral("typed"));
    QCOMPARE(editor.lines(), (Lines{"output", "lines"}));
    QCOMPARE(changes.count(), 0);
    QVERIFY(!editor.modifiedFlag());
    QVERIFY(!editor.canUndo());
}

void TestEditorAccessible::statesOfAMultiLineText_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("main editor is editable") << 0 << false;
    QTest::newRow("debug editor is editable") << 1 << false;
    QTest::newRow("output pane is read-only") << 2 << true;
}

void TestEditorAccessible::statesOfAMultiLineText()
{
    QFETCH(int, kind);
    QFETCH(bool, readOnly);
    SourceEditor editor;
    if (kind == 0)
        editor.setUpAsMainEditor();
    else if (kind == 1)
        editor.setUpAsDebugEditor();
    else
        editor.setUpAsOutputPane();
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    const Tool tool(editor);

    QAccessible::State state = tool.face->state();
    QCOMPARE(bool(state.editable), !readOnly);
    QCOMPARE(bool(state.readOnly), readOnly);
    QVERIFY(state.multiLine);
    QVERIFY(state.selectableText);
    QVERIFY(state.focusable);
    editor.setFocus();
    QVERIFY(tool.face->state().focused);
}

void TestEditorAccessible::noticesCountCharactersAsTheTextDoes_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<int>("caret");

    // "😀é" then "ab": the second line starts at offset 4 (two units, one, and the line end).
    QTest::newRow("a typed character") << QStringList{"Ctrl+End", "z"} << QStringList{"+6 z"} << 7;
    QTest::newRow("Backspace") << QStringList{"Ctrl+End", "BackSpace"} << QStringList{"-5 b"} << 5;
    QTest::newRow("Return") << QStringList{"Ctrl+End", "Return"} << QStringList{"+6 \n"} << 7;
    QTest::newRow("Delete of a line end")
        << QStringList{"Ctrl+Home", "End", "Delete"} << QStringList{"-3 \n"} << 3;
    QTest::newRow("caret moves alone") << QStringList{"Ctrl+End", "Home"} << QStringList{} << 4;
}

// The offsets of the editor's notices, for changes and caret moves, count UTF-16 units from the
// start of the text, whatever line they are on.
void TestEditorAccessible::noticesCountCharactersAsTheTextDoes()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, changes);
    QFETCH(int, caret);
    SourceEditor editor;
    editor.setWholeText("\xf0\x9f\x98\x80\xc3\xa9\nab");
    editor.show();
    editor.setFocus();
    const Listening listening;
    for (const QString& key : keys)
        pressKey(editor, key);
    QCOMPARE(g_changes, changes);
    QCOMPARE(g_caret, caret);
}

void TestEditorAccessible::piecesOfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<TextPieces::Side>("side");
    QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
    QTest::addColumn<QString>("expected");

    using S = TextPieces::Side;
    const QString code = QStringLiteral("def f(x):\n    return x  # done. Next\n");
    QTest::newRow("the word at an offset")
        << code << 1 << S::At << QAccessible::WordBoundary << QStringLiteral("0..3 \"def\"");
    QTest::newRow("the space after a word")
        << code << 1 << S::After << QAccessible::WordBoundary << QStringLiteral("3..4 \" \"");
    QTest::newRow("the line end before a line's first word")
        << code << 11 << S::Before << QAccessible::WordBoundary << QStringLiteral("9..10 \"\n\"");
    QTest::newRow("the line at an offset, with its line end")
        << code << 12 << S::At << QAccessible::LineBoundary
        << QStringLiteral("10..37 \"    return x  # done. Next\n\"");
    QTest::newRow("the line before") << code << 12 << S::Before << QAccessible::LineBoundary
                                     << QStringLiteral("0..10 \"def f(x):\n\"");
    QTest::newRow("after the last line end an empty line")
        << code << 37 << S::At << QAccessible::LineBoundary << QStringLiteral("37..37 \"\"");
    QTest::newRow("a sentence ends at its full stop's space")
        << code << 26 << S::At << QAccessible::SentenceBoundary
        << QStringLiteral("10..32 \"    return x  # done. \"");
    QTest::newRow("a character outside the BMP is one character of two units")
        << QStringLiteral("a\U0001F600b") << 2 << S::At << QAccessible::CharBoundary
        << QStringLiteral("1..3 \"\U0001F600\"");
    QTest::newRow("no character at the end")
        << QStringLiteral("ab") << 2 << S::At << QAccessible::CharBoundary
        << QStringLiteral("-1..-1 \"\"");
    QTest::newRow("the last character before the end")
        << QStringLiteral("ab") << -1 << S::Before << QAccessible::CharBoundary
        << QStringLiteral("1..2 \"b\"");
    QTest::newRow("the word at the end is the last one")
        << QStringLiteral("ab cd") << 5 << S::At << QAccessible::WordBoundary
        << QStringLiteral("3..5 \"cd\"");
    QTest::newRow("nothing after the last word")
        << QStringLiteral("ab cd") << 4 << S::After << QAccessible::WordBoundary
        << QStringLiteral("-1..-1 \"\"");
    QTest::newRow("the whole text without a boundary")
        << QStringLiteral("a\nb") << 1 << S::At << QAccessible::NoBoundary
        << QStringLiteral("0..3 \"a\nb\"");
    QTest::newRow("nothing past the end")
        << QStringLiteral("ab") << 3 << S::At << QAccessible::WordBoundary
        << QStringLiteral("-1..-1 \"\"");
}

void TestEditorAccessible::piecesOfText()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(TextPieces::Side, side);
    QFETCH(QAccessible::TextBoundaryType, boundary);
    QFETCH(QString, expected);
    QCOMPARE(found(text, side, offset, boundary), expected);
}

void TestEditorAccessible::piecesAroundAnOffsetAreThoseOfTheWholeText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("lines of code") << QByteArray("def f(x):\n"
                                                 "    return x + 1  # done. Next one\n"
                                                 "\n"
                                                 "class A:\n"
                                                 "    pass");
    QTest::newRow("characters outside the BMP and accents") << QByteArray("a\xf0\x9f\x98\x80"
                                                                          "b c\xc3\xa9"
                                                                          "d. Two\n"
                                                                          "x \xf0\x9f\x98\x80\n"
                                                                          "\xf0\x9f\x98\x80");
    QTest::newRow("text ending with a line end") << QByteArray("one two\nthree\n");
    QTest::newRow("empty lines only") << QByteArray("\n\n\n");
    QTest::newRow("one line") << QByteArray("word");
    QTest::newRow("empty text") << QByteArray("");
}

// What the editor finds before, at and after every offset, reading the lines around it, is
// what the same search finds in the whole text.
void TestEditorAccessible::piecesAroundAnOffsetAreThoseOfTheWholeText()
{
    QFETCH(QByteArray, text);
    SourceEditor editor;
    editor.setWholeText(text);
    const Tool tool(editor);
    const QString whole = QString::fromUtf8(text);
    const QList<QAccessible::TextBoundaryType> boundaries{
        QAccessible::CharBoundary, QAccessible::WordBoundary,      QAccessible::SentenceBoundary,
        QAccessible::LineBoundary, QAccessible::ParagraphBoundary, QAccessible::NoBoundary};
    for (int offset = -1; offset <= whole.size() + 1; ++offset) {
        for (const QAccessible::TextBoundaryType boundary : boundaries) {
            for (const TextPieces::Side side :
                 {TextPieces::Side::Before, TextPieces::Side::At, TextPieces::Side::After}) {
                const QString read = found(tool.text(), side, offset, boundary);
                const QString expected = found(whole, side, offset, boundary);
                QVERIFY2(
                    read == expected,
                    qPrintable(QStringLiteral("offset %1, boundary %2, side %3: %4 instead of %5")
                                   .arg(offset)
                                   .arg(int(boundary))
                                   .arg(int(side))
                                   .arg(read, expected)));
            }
        }
    }
}

// The editor's count of characters is kept through edits anywhere in the text and through new
// texts: every offset still reads the character a QString of the same text holds there.
void TestEditorAccessible::offsetsFollowEdits()
{
    QRandomGenerator random(17);
    const QStringList pieces{QStringLiteral("a"),          QStringLiteral("\u00e9"),
                             QStringLiteral("\U0001F600"), QStringLiteral(" "),
                             QStringLiteral("\n"),         QStringLiteral("xyz")};
    const auto randomText = [&](int size) {
        QString text;
        for (int i = 0; i < size; ++i)
            text += pieces.at(random.bounded(int(pieces.size())));
        return text;
    };
    QString expected = randomText(600);
    SourceEditor editor;
    editor.setWholeText(expected.toUtf8());
    editor.show();
    editor.setFocus();
    const Tool tool(editor);
    for (int round = 0; round < 30; ++round) {
        const int count = tool.text().characterCount();
        QCOMPARE(count, expected.size());
        for (int offset = 0; offset < count; offset += 1 + random.bounded(7)) {
            // No offset lies between the two units of a character: its end is taken.
            if (expected.at(offset).isLowSurrogate()) {
                tool.text().setCursorPosition(offset);
                QCOMPARE(tool.text().cursorPosition(), offset + 1);
                continue;
            }
            const int size = expected.at(offset).isHighSurrogate() ? 2 : 1;
            QCOMPARE(tool.text().text(offset, offset + size), expected.mid(offset, size));
            tool.text().setCursorPosition(offset);
            QCOMPARE(tool.text().cursorPosition(), offset);
        }
        // Now and then a new text, whole or appended line by line after clearing, as a load
        // brings it; otherwise an edit somewhere: a tool's, or typed at a caret the tool put
        // there.
        if (round % 10 == 5) {
            expected = randomText(400);
            if (round == 5) {
                editor.setWholeText(expected.toUtf8());
            } else {
                editor.clearLines();
                for (const QString& line : expected.split(u'\n'))
                    editor.appendLine(line.toUtf8());
            }
            continue;
        }
        int at = random.bounded(count + 1);
        if (at < count && expected.at(at).isLowSurrogate())
            --at;
        const QString inserted = randomText(random.bounded(1, 6));
        if (round % 2 == 0) {
            int end = std::min<int>(count, at + random.bounded(5));
            if (end < count && expected.at(end).isLowSurrogate())
                ++end;
            tool.editable().replaceText(at, end, inserted);
            expected.replace(at, end - at, inserted);
        } else {
            tool.text().setCursorPosition(at);
            QTest::keyClick(&editor, Qt::Key_Q);
            QKeyEvent accent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                             QStringLiteral("\u00e9"));
            QCoreApplication::sendEvent(&editor, &accent);
            expected.insert(at, QStringLiteral("q\u00e9"));
        }
    }
}

QTEST_MAIN(TestEditorAccessible)
#include "tst_editoraccessible.moc"
