// The editor's pure parts, checked without a widget: its keys, the move of a kept selection,
// offsets into the editor text, line ends, and word matching.
#include "editing/EditorKeys.h"
#include "editing/FirstOccurrence.h"
#include "editing/KeptSelection.h"
#include "editing/LineEnds.h"
#include "editing/TextOffsets.h"
#include "editing/WordMatcher.h"
#include "support/FailOnWarnings.h"

#include <QTest>

#include <algorithm>
#include <vector>

Q_DECLARE_METATYPE(EditorKeys::Action)
Q_DECLARE_METATYPE(EditorKeys::Edit)
Q_DECLARE_METATYPE(SelectedRange)

namespace EditorKeys {
char* toString(Action action)
{
    static const char* const names[] = {"None",  "Undo",      "Redo",       "Cut",       "Copy",
                                        "Paste", "SelectAll", "InsertLine", "DeleteLine"};
    return qstrdup(names[int(action)]);
}
char* toString(Edit edit)
{
    static const char* const names[] = {"None", "Typing", "Step"};
    return qstrdup(names[int(edit)]);
}
} // namespace EditorKeys

char* toString(const SelectedRange& range)
{
    return qstrdup(QByteArray("anchor " + QByteArray::number(qint64(range.anchor)) + ", caret " +
                              QByteArray::number(qint64(range.caret)))
                       .constData());
}

namespace {

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kKeypad = Qt::KeypadModifier;

// The lines of a buffer as the editor's component holds them: separated by LF, CR or CR LF, a
// line end at the very end beginning one more, empty, line.
class BufferLines final : public LineIndex {
public:
    // `reportsCr`: what hasCarriageReturn() answers. A buffer of LF line ends may still answer
    // true, which sends the offsets through the walk over the lines.
    BufferLines(const QByteArray& bytes, bool reportsCr) : m_bytes(bytes), m_reportsCr(reportsCr)
    {
        long start = 0;
        for (qsizetype at = 0; at < m_bytes.size(); ++at) {
            const char c = m_bytes[at];
            if (c != '\n' && c != '\r')
                continue;
            m_lines.push_back({start, long(at)});
            if (c == '\r' && at + 1 < m_bytes.size() && m_bytes[at + 1] == '\n')
                ++at;
            start = long(at + 1);
        }
        m_lines.push_back({start, long(m_bytes.size())});
    }
    // The state of an editor that holds no line at all.
    static BufferLines none(bool reportsCr)
    {
        BufferLines lines(QByteArray(), reportsCr);
        lines.m_lines.clear();
        return lines;
    }

    int lineCount() const override { return int(m_lines.size()); }
    long lineStart(int line) const override { return m_lines.at(size_t(line)).start; }
    long lineEnd(int line) const override { return m_lines.at(size_t(line)).end; }
    int lineOf(long position) const override
    {
        int line = 0;
        while (line + 1 < lineCount() && lineStart(line + 1) <= position)
            ++line;
        return line;
    }
    long length() const override { return long(m_bytes.size()); }
    bool hasCarriageReturn() const override { return m_reportsCr; }

private:
    struct Line {
        long start;
        long end;
    };
    QByteArray m_bytes;
    bool m_reportsCr;
    std::vector<Line> m_lines;
};

// The same lines joined each way the buffer can hold them; LF also through the walk that the
// other two take, so both ways of computing offsets meet the same expectations.
struct Joining {
    const char* name;
    QByteArray separator;
    bool reportsCr;
};
const Joining kJoinings[] = {{"joined by LF", "\n", false},
                             {"joined by LF, walked", "\n", true},
                             {"joined by CR LF", "\r\n", true},
                             {"joined by CR", "\r", true}};

// Where each line begins in the editor text, in which every line is followed by CR LF
// (0-based); the last entry is the length of the whole text.
QList<qsizetype> editorStarts(const QByteArrayList& lines)
{
    QList<qsizetype> starts{0};
    for (const QByteArray& line : lines)
        starts.append(starts.constLast() + line.size() + 2);
    return starts;
}

// Each occurrence of the word, left to right, the search going on after the end of each one.
QList<qsizetype> plainOccurrences(QByteArrayView text, QByteArrayView word)
{
    QList<qsizetype> found;
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + word.size()))
        found.append(at);
    return found;
}

template <typename Matcher> QList<qsizetype> occurrences(QByteArrayView text, QByteArrayView word)
{
    QList<qsizetype> found;
    WordMatcher::forEachOnce(text, word, Matcher(word), [&](qsizetype at) { found.append(at); });
    return found;
}

// Every text of up to `longest` bytes made of `alphabet`, the empty one first.
QByteArrayList allTexts(QByteArrayView alphabet, qsizetype longest)
{
    QByteArrayList texts{QByteArray()};
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (texts.at(i).size() == longest)
            continue;
        for (const char c : alphabet)
            texts.append(texts.at(i) + c);
    }
    return texts;
}

} // namespace

class EditorPartsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnWarnings(); }

    // --- keys

    void keysRunTheEditorsCommands_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<EditorKeys::Action>("action");
        using A = EditorKeys::Action;
        QTest::newRow("Ctrl+Z undoes") << int(Qt::Key_Z) << kCtrl << A::Undo;
        QTest::newRow("Alt+Backspace undoes") << int(Qt::Key_Backspace) << kAlt << A::Undo;
        QTest::newRow("Ctrl+Shift+Z redoes") << int(Qt::Key_Z) << (kCtrl | kShift) << A::Redo;
        QTest::newRow("Ctrl+X cuts") << int(Qt::Key_X) << kCtrl << A::Cut;
        QTest::newRow("Shift+Delete cuts") << int(Qt::Key_Delete) << kShift << A::Cut;
        QTest::newRow("Ctrl+C copies") << int(Qt::Key_C) << kCtrl << A::Copy;
        QTest::newRow("Ctrl+Insert copies") << int(Qt::Key_Insert) << kCtrl << A::Copy;
        QTest::newRow("Ctrl+V pastes") << int(Qt::Key_V) << kCtrl << A::Paste;
        QTest::newRow("Shift+Insert pastes") << int(Qt::Key_Insert) << kShift << A::Paste;
        QTest::newRow("Ctrl+A selects all") << int(Qt::Key_A) << kCtrl << A::SelectAll;
        QTest::newRow("Ctrl+N inserts a line") << int(Qt::Key_N) << kCtrl << A::InsertLine;
        QTest::newRow("Ctrl+Y deletes the line") << int(Qt::Key_Y) << kCtrl << A::DeleteLine;

        QTest::newRow("Ctrl+keypad Insert copies")
            << int(Qt::Key_Insert) << (kCtrl | kKeypad) << A::Copy;
        QTest::newRow("Shift+keypad Delete cuts")
            << int(Qt::Key_Delete) << (kShift | kKeypad) << A::Cut;
        QTest::newRow("Shift+keypad Insert pastes")
            << int(Qt::Key_Insert) << (kShift | kKeypad) << A::Paste;

        // A binding holds for its modifiers exactly.
        QTest::newRow("Ctrl+Alt+Z is none") << int(Qt::Key_Z) << (kCtrl | kAlt) << A::None;
        QTest::newRow("Ctrl+Shift+X is none") << int(Qt::Key_X) << (kCtrl | kShift) << A::None;
        QTest::newRow("Ctrl+Shift+Alt+Z is none")
            << int(Qt::Key_Z) << (kCtrl | kShift | kAlt) << A::None;
        QTest::newRow("Shift+Z is none") << int(Qt::Key_Z) << kShift << A::None;
        QTest::newRow("Meta+Z is none")
            << int(Qt::Key_Z) << Qt::KeyboardModifiers(Qt::MetaModifier) << A::None;
        QTest::newRow("Z alone is none") << int(Qt::Key_Z) << kNone << A::None;
        QTest::newRow("Alt+Shift+Backspace is none")
            << int(Qt::Key_Backspace) << (kAlt | kShift) << A::None;
        QTest::newRow("Ctrl+Shift+Delete is none")
            << int(Qt::Key_Delete) << (kCtrl | kShift) << A::None;
        QTest::newRow("Ctrl+Shift+Insert is none")
            << int(Qt::Key_Insert) << (kCtrl | kShift) << A::None;
        QTest::newRow("Insert alone is none") << int(Qt::Key_Insert) << kNone << A::None;
        // Deleting a word is an edit at the caret, not a command.
        QTest::newRow("Ctrl+Backspace is none") << int(Qt::Key_Backspace) << kCtrl << A::None;
        QTest::newRow("another Ctrl+letter is none") << int(Qt::Key_B) << kCtrl << A::None;
    }
    void keysRunTheEditorsCommands()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(EditorKeys::Action, action);
        QCOMPARE(EditorKeys::actionOf(key, modifiers), action);
    }

    void keysEditAtTheCaret_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("overwriting");
        QTest::addColumn<EditorKeys::Edit>("edit");
        using E = EditorKeys::Edit;
        const int unknown = Qt::Key_unknown;

        QTest::newRow("a letter") << int(Qt::Key_A) << kNone << "a" << false << E::Typing;
        QTest::newRow("a shifted letter") << int(Qt::Key_A) << kShift << "A" << false << E::Typing;
        QTest::newRow("a space") << int(Qt::Key_Space) << kNone << " " << false << E::Typing;
        QTest::newRow("a keypad digit") << int(Qt::Key_5) << kKeypad << "5" << false << E::Typing;
        QTest::newRow("a letter outside ASCII") << unknown << kNone << "é" << false << E::Typing;
        QTest::newRow("a character of two UTF-16 units")
            << unknown << kNone << QString::fromUtf8("\xF0\x9F\x98\x80") << false << E::Typing;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << kNone << "\t" << false << E::Typing;
        QTest::newRow("Return") << int(Qt::Key_Return) << kNone << "\r" << false << E::Typing;
        QTest::newRow("keypad Enter")
            << int(Qt::Key_Enter) << kKeypad << "\r" << false << E::Typing;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << kNone << "\b" << false << E::Typing;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << kNone << "\x7f" << false << E::Typing;
        // Overwrite mode changes what typed characters do, not line ends or deleting.
        QTest::newRow("Return while overwriting")
            << int(Qt::Key_Return) << kNone << "\r" << true << E::Typing;
        QTest::newRow("Backspace while overwriting")
            << int(Qt::Key_Backspace) << kNone << "\b" << true << E::Typing;
        QTest::newRow("Tab while overwriting")
            << int(Qt::Key_Tab) << kNone << "\t" << true << E::Typing;

        QTest::newRow("Ctrl+Backspace")
            << int(Qt::Key_Backspace) << kCtrl << "" << false << E::Step;
        QTest::newRow("Ctrl+Delete") << int(Qt::Key_Delete) << kCtrl << "" << false << E::Step;
        QTest::newRow("Ctrl+Shift+Backspace")
            << int(Qt::Key_Backspace) << (kCtrl | kShift) << "" << false << E::Step;
        QTest::newRow("Ctrl+Shift+Delete")
            << int(Qt::Key_Delete) << (kCtrl | kShift) << "" << false << E::Step;
        QTest::newRow("Ctrl+keypad Delete")
            << int(Qt::Key_Delete) << (kCtrl | kKeypad) << "" << false << E::Step;
        QTest::newRow("a letter typed over text")
            << int(Qt::Key_A) << kNone << "a" << true << E::Step;
        QTest::newRow("a space typed over text")
            << int(Qt::Key_Space) << kNone << " " << true << E::Step;

        QTest::newRow("Shift+Tab") << int(Qt::Key_Tab) << kShift << "\t" << false << E::None;
        QTest::newRow("Shift+Tab as Backtab")
            << int(Qt::Key_Backtab) << kShift << "" << false << E::None;
        QTest::newRow("Ctrl+letter") << int(Qt::Key_B) << kCtrl << "\x02" << false << E::None;
        QTest::newRow("Ctrl+letter while overwriting")
            << int(Qt::Key_B) << kCtrl << "\x02" << true << E::None;
        QTest::newRow("Alt+letter") << int(Qt::Key_F) << kAlt << "f" << false << E::None;
        QTest::newRow("Meta+letter")
            << int(Qt::Key_F) << Qt::KeyboardModifiers(Qt::MetaModifier) << "f" << false << E::None;
        QTest::newRow("Alt+Backspace") << int(Qt::Key_Backspace) << kAlt << "" << false << E::None;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << kNone << "\x1b" << false << E::None;
        QTest::newRow("a control character") << unknown << kNone << "\x01" << false << E::None;
        QTest::newRow("a control character while overwriting")
            << unknown << kNone << "\x01" << true << E::None;
        QTest::newRow("DEL as text") << unknown << kNone << "\x7f" << false << E::None;
        QTest::newRow("DEL as text while overwriting")
            << unknown << kNone << "\x7f" << true << E::None;
        QTest::newRow("an arrow") << int(Qt::Key_Left) << kNone << "" << false << E::None;
        QTest::newRow("Shift+arrow") << int(Qt::Key_Right) << kShift << "" << false << E::None;
        QTest::newRow("an arrow while overwriting")
            << int(Qt::Key_Down) << kNone << "" << true << E::None;
        QTest::newRow("a function key") << int(Qt::Key_F5) << kNone << "" << false << E::None;
        QTest::newRow("Insert") << int(Qt::Key_Insert) << kNone << "" << false << E::None;
    }
    void keysEditAtTheCaret()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        QFETCH(bool, overwriting);
        QFETCH(EditorKeys::Edit, edit);
        QCOMPARE(EditorKeys::editOf(key, modifiers, text, overwriting), edit);
    }

    void modifiersAloneStartACombination_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("modifier");
        QTest::newRow("Shift") << int(Qt::Key_Shift) << true;
        QTest::newRow("Ctrl") << int(Qt::Key_Control) << true;
        QTest::newRow("Alt") << int(Qt::Key_Alt) << true;
        QTest::newRow("AltGr") << int(Qt::Key_AltGr) << true;
        QTest::newRow("Meta") << int(Qt::Key_Meta) << true;
        QTest::newRow("left Super") << int(Qt::Key_Super_L) << true;
        QTest::newRow("right Super") << int(Qt::Key_Super_R) << true;
        QTest::newRow("a letter") << int(Qt::Key_C) << false;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << false;
        QTest::newRow("an arrow") << int(Qt::Key_Left) << false;
        QTest::newRow("a function key") << int(Qt::Key_F1) << false;
        QTest::newRow("an unknown key") << int(Qt::Key_unknown) << false;
    }
    void modifiersAloneStartACombination()
    {
        QFETCH(int, key);
        QFETCH(bool, modifier);
        QCOMPARE(EditorKeys::isModifier(key), modifier);
    }

    // --- kept selection

    void selectedRangeEnds_data()
    {
        QTest::addColumn<SelectedRange>("range");
        QTest::addColumn<long>("start");
        QTest::addColumn<long>("end");
        QTest::addColumn<bool>("empty");
        QTest::newRow("anchored before the caret") << SelectedRange{2, 7} << 2L << 7L << false;
        QTest::newRow("anchored after the caret") << SelectedRange{7, 2} << 2L << 7L << false;
        QTest::newRow("the caret alone") << SelectedRange{5, 5} << 5L << 5L << true;
    }
    void selectedRangeEnds()
    {
        QFETCH(SelectedRange, range);
        QFETCH(long, start);
        QFETCH(long, end);
        QFETCH(bool, empty);
        QCOMPARE(range.start(), start);
        QCOMPARE(range.end(), end);
        QCOMPARE(range.isEmpty(), empty);
    }

    void keptSelectionMovesWithAChange_data()
    {
        QTest::addColumn<SelectedRange>("range");
        QTest::addColumn<long>("position");
        QTest::addColumn<bool>("inserted");
        QTest::addColumn<long>("length");
        QTest::addColumn<SelectedRange>("moved");
        const SelectedRange forward{4, 8};
        const SelectedRange reverse{8, 4};
        const SelectedRange caret{5, 5};

        QTest::newRow("inserted before: shifted")
            << forward << 2L << true << 3L << SelectedRange{7, 11};
        QTest::newRow("inserted at the start: shifted, the text outside")
            << forward << 4L << true << 3L << SelectedRange{7, 11};
        QTest::newRow("inserted inside: grown")
            << forward << 6L << true << 3L << SelectedRange{4, 11};
        QTest::newRow("inserted at the end: unchanged, the text outside")
            << forward << 8L << true << 3L << forward;
        QTest::newRow("inserted after: unchanged") << forward << 10L << true << 3L << forward;
        QTest::newRow("reverse, inserted at the start: shifted")
            << reverse << 4L << true << 3L << SelectedRange{11, 7};
        QTest::newRow("reverse, inserted inside: grown")
            << reverse << 5L << true << 3L << SelectedRange{11, 4};
        QTest::newRow("reverse, inserted at the end: unchanged")
            << reverse << 8L << true << 3L << reverse;
        QTest::newRow("caret alone, inserted there: unchanged")
            << caret << 5L << true << 3L << caret;
        QTest::newRow("caret alone, inserted before: shifted")
            << caret << 3L << true << 3L << SelectedRange{8, 8};
        QTest::newRow("caret alone, inserted after: unchanged")
            << caret << 6L << true << 3L << caret;

        QTest::newRow("deleted before: shifted back")
            << forward << 0L << false << 2L << SelectedRange{2, 6};
        QTest::newRow("deleted up to the start: shifted back")
            << forward << 2L << false << 2L << SelectedRange{2, 6};
        QTest::newRow("deleted from the end: unchanged") << forward << 8L << false << 2L << forward;
        QTest::newRow("deleted over the start: that part gone")
            << forward << 2L << false << 4L << SelectedRange{2, 4};
        QTest::newRow("deleted over the end: that part gone")
            << forward << 6L << false << 4L << SelectedRange{4, 6};
        QTest::newRow("deleted inside: shrunk")
            << forward << 5L << false << 2L << SelectedRange{4, 6};
        QTest::newRow("the range deleted: collapsed at its start")
            << forward << 4L << false << 4L << SelectedRange{4, 4};
        QTest::newRow("deleted around: collapsed where the deletion was")
            << forward << 2L << false << 8L << SelectedRange{2, 2};
        QTest::newRow("reverse, deleted over the start: that part gone")
            << reverse << 2L << false << 4L << SelectedRange{4, 2};
        QTest::newRow("reverse, deleted over the end: that part gone")
            << reverse << 6L << false << 4L << SelectedRange{6, 4};
        QTest::newRow("reverse, deleted around: collapsed")
            << reverse << 3L << false << 7L << SelectedRange{3, 3};
        QTest::newRow("caret alone, deleted around: moved to the deletion")
            << caret << 3L << false << 4L << SelectedRange{3, 3};
        QTest::newRow("caret alone, deleted from it: unchanged")
            << caret << 5L << false << 2L << caret;
        QTest::newRow("caret alone, deleted up to it: shifted back")
            << caret << 2L << false << 3L << SelectedRange{2, 2};
    }
    void keptSelectionMovesWithAChange()
    {
        QFETCH(SelectedRange, range);
        QFETCH(long, position);
        QFETCH(bool, inserted);
        QFETCH(long, length);
        QFETCH(SelectedRange, moved);
        QCOMPARE(KeptSelection::moved(range, position, inserted, length), moved);
    }

    // --- offsets into the editor text

    void offsetsStopAtLineEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("reportsCr");
        QTest::addColumn<qsizetype>("offset");
        QTest::addColumn<int>("line");
        QTest::addColumn<long>("column");
        // The editor text of {"ab", "cd"} is "ab" CR LF "cd" CR LF: offsets 1 to 8.
        const auto rows = [](const char* name, const QByteArrayList& lines, qsizetype offset,
                             int line, long column) {
            for (const Joining& joining : kJoinings) {
                QTest::addRow("%s, %s", name, joining.name)
                    << lines.join(joining.separator) << joining.reportsCr << offset << line
                    << column;
            }
        };
        const QByteArrayList two{"ab", "cd"};
        rows("offset 1 is the first byte", two, 1, 0, 0);
        rows("an offset within a line", two, 2, 0, 1);
        rows("the CR of an editor line end is the line's end", two, 3, 0, 2);
        rows("the LF of an editor line end stops at the line's end", two, 4, 0, 2);
        rows("the offset after a line end begins the next line", two, 5, 1, 0);
        rows("the last line's end", two, 7, 1, 2);
        rows("the final LF stops at the last line's end", two, 8, 1, 2);
        rows("past the end stops at the last line's end", two, 9, 1, 2);
        rows("far past the end stops at the last line's end", two, 1000, 1, 2);
        rows("offset 0 gives the start", two, 0, 0, 0);
        rows("a negative offset gives the start", two, -3, 0, 0);
        const QByteArrayList gap{"ab", "", "cd"};
        rows("an empty line between others", gap, 5, 1, 0);
        rows("the LF of an empty line stops at it", gap, 6, 1, 0);
        rows("the line after an empty line", gap, 7, 2, 0);
    }
    void offsetsStopAtLineEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, reportsCr);
        QFETCH(qsizetype, offset);
        QFETCH(int, line);
        QFETCH(long, column);
        const BufferLines lines(bytes, reportsCr);
        QCOMPARE(TextOffsets::positionFromOffset(lines, offset), lines.lineStart(line) + column);
    }

    // Every position and every offset of the text, against the editor text built from the lines.
    void offsetsAndPositionsRoundTrip_data()
    {
        QTest::addColumn<QByteArrayList>("lines");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("reportsCr");
        const auto rows = [](const char* name, const QByteArrayList& lines) {
            for (const Joining& joining : kJoinings) {
                QTest::addRow("%s, %s", name, joining.name)
                    << lines << lines.join(joining.separator) << joining.reportsCr;
            }
        };
        rows("one empty line", {""});
        rows("one line", {"abc"});
        rows("empty lines only", {"", "", ""});
        rows("an empty first line", {"", "ab"});
        rows("an empty last line", {"ab", ""});
        QByteArrayList many;
        for (int i = 0; i < 40; ++i)
            many.append(QByteArray(i * 7 % 11, char('a' + i % 26)));
        rows("many lines of many lengths", many);
    }
    void offsetsAndPositionsRoundTrip()
    {
        QFETCH(QByteArrayList, lines);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, reportsCr);
        const BufferLines buffer(bytes, reportsCr);
        QCOMPARE(buffer.lineCount(), lines.size());
        const QList<qsizetype> starts = editorStarts(lines);
        QCOMPARE(TextOffsets::editorTextLength(buffer), starts.constLast());

        // A position inside a line end (the LF of a CR LF) counts as the end of its line.
        for (long position = 0; position <= buffer.length(); ++position) {
            const int line = buffer.lineOf(position);
            const long column = std::min(position, buffer.lineEnd(line)) - buffer.lineStart(line);
            const qsizetype offset = starts.at(line) + column + 1;
            QCOMPARE(TextOffsets::offsetFromPosition(buffer, position), offset);
            QCOMPARE(TextOffsets::positionFromOffset(buffer, offset),
                     buffer.lineStart(line) + column);
        }
        // An offset inside an editor line end, or past the text, stops at the end of its line.
        for (qsizetype offset = 1; offset <= starts.constLast() + 2; ++offset) {
            const qsizetype at = std::min(offset - 1, starts.constLast() - 1);
            const int line =
                int(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
            const long column = long(std::min(at - starts.at(line), lines.at(line).size()));
            const long position = TextOffsets::positionFromOffset(buffer, offset);
            QCOMPARE(position, buffer.lineStart(line) + column);
            QCOMPARE(TextOffsets::offsetFromPosition(buffer, position),
                     starts.at(line) + column + 1);
        }
    }

    void noLinesGiveNoText_data()
    {
        QTest::addColumn<bool>("reportsCr");
        QTest::newRow("LF line ends") << false;
        QTest::newRow("CR line ends") << true;
    }
    void noLinesGiveNoText()
    {
        QFETCH(bool, reportsCr);
        const BufferLines none = BufferLines::none(reportsCr);
        QCOMPARE(TextOffsets::editorTextLength(none), qsizetype(0));
        for (const qsizetype offset : {-1, 0, 1, 2, 100})
            QCOMPARE(TextOffsets::positionFromOffset(none, offset), 0L);
    }

    // --- line ends

    void carriageReturnsAreFound_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("found");
        QTest::newRow("nothing") << QByteArray() << false;
        QTest::newRow("LF line ends") << QByteArray("a\nb\n") << false;
        QTest::newRow("CR LF") << QByteArray("a\r\nb") << true;
        QTest::newRow("a CR first") << QByteArray("\rab") << true;
        QTest::newRow("a CR last") << QByteArray("ab\r") << true;
        QTest::newRow("a CR after a NUL") << QByteArray("a\0\r", 3) << true;
    }
    void carriageReturnsAreFound()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, found);
        QCOMPARE(LineEnds::containsCarriageReturn(bytes), found);
    }

    void lineEndLengths_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qsizetype>("at");
        QTest::addColumn<qsizetype>("length");
        QTest::newRow("LF") << QByteArray("a\nb") << qsizetype(1) << qsizetype(1);
        QTest::newRow("CR LF") << QByteArray("a\r\nb") << qsizetype(1) << qsizetype(2);
        QTest::newRow("CR alone") << QByteArray("a\rb") << qsizetype(1) << qsizetype(1);
        QTest::newRow("CR last") << QByteArray("a\r") << qsizetype(1) << qsizetype(1);
        QTest::newRow("CR before CR LF") << QByteArray("\r\r\n") << qsizetype(0) << qsizetype(1);
        QTest::newRow("CR LF after a CR") << QByteArray("\r\r\n") << qsizetype(1) << qsizetype(2);
        QTest::newRow("LF before a CR") << QByteArray("\n\r") << qsizetype(0) << qsizetype(1);
        QTest::newRow("another byte") << QByteArray("a\n") << qsizetype(0) << qsizetype(0);
        QTest::newRow("NUL") << QByteArray("\0\n", 2) << qsizetype(0) << qsizetype(0);
        QTest::newRow("past the end") << QByteArray("a\n") << qsizetype(2) << qsizetype(0);
        QTest::newRow("before the start") << QByteArray("\na") << qsizetype(-1) << qsizetype(0);
        QTest::newRow("nothing") << QByteArray() << qsizetype(0) << qsizetype(0);
    }
    void lineEndLengths()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qsizetype, at);
        QFETCH(qsizetype, length);
        QCOMPARE(LineEnds::lengthAt(bytes, at), length);
    }

    void copiesWithLf_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("copy");
        QTest::addColumn<bool>("endsWithCr");
        QTest::newRow("LF line ends as they are")
            << QByteArray("a\nb\n") << QByteArray("a\nb\n") << false;
        QTest::newRow("CR LF becomes LF")
            << QByteArray("a\r\nb\r\n") << QByteArray("a\nb\n") << false;
        QTest::newRow("CR alone becomes LF") << QByteArray("a\rb") << QByteArray("a\nb") << false;
        QTest::newRow("CR CR LF is two line ends")
            << QByteArray("a\r\r\nb") << QByteArray("a\n\nb") << false;
        QTest::newRow("LF CR is two line ends")
            << QByteArray("a\n\rb") << QByteArray("a\n\nb") << false;
        QTest::newRow("a CR last") << QByteArray("a\r") << QByteArray("a\n") << true;
        QTest::newRow("two CRs last") << QByteArray("a\r\r") << QByteArray("a\n\n") << true;
        QTest::newRow("a CR alone") << QByteArray("\r") << QByteArray("\n") << true;
        QTest::newRow("CR LF last") << QByteArray("a\r\n") << QByteArray("a\n") << false;
        QTest::newRow("a CR, then more") << QByteArray("\rab") << QByteArray("\nab") << false;
        QTest::newRow("NUL and high bytes kept")
            << QByteArray("\0\xff\r\n\x80", 5) << QByteArray("\0\xff\n\x80", 4) << false;
        QTest::newRow("nothing") << QByteArray() << QByteArray() << false;
    }
    void copiesWithLf()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, copy);
        QFETCH(bool, endsWithCr);

        // Room for the bytes exactly; the guard after it stays untouched.
        const QByteArray guard(8, '#');
        QByteArray out = QByteArray(bytes.size(), '?') + guard;
        bool crLast = !endsWithCr;
        const qsizetype written = LineEnds::copyWithLf(bytes, out.data(), &crLast);
        QCOMPARE(out.first(written), copy);
        QCOMPARE(crLast, endsWithCr);
        QCOMPARE(out.sliced(bytes.size()), guard);
        QCOMPARE(LineEnds::copyWithLf(bytes, out.data()), written);

        // Copied in two pieces, split anywhere, with the LF that belongs to a CR ending the
        // first piece dropped from the second, the bytes come out as copied in one.
        for (qsizetype split = 0; split <= bytes.size(); ++split) {
            QByteArrayView second = QByteArrayView(bytes).sliced(split);
            QByteArray pieces(bytes.size(), '?');
            bool firstEndsWithCr = false;
            qsizetype size = LineEnds::copyWithLf(QByteArrayView(bytes).first(split), pieces.data(),
                                                  &firstEndsWithCr);
            if (firstEndsWithCr && second.startsWith('\n'))
                second = second.sliced(1);
            size += LineEnds::copyWithLf(second, pieces.data() + size);
            QCOMPARE(pieces.first(size), copy);
        }
    }

    void finalLineEndIsDropped_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("without");
        QTest::newRow("CR LF") << QByteArray("a\r\n") << QByteArray("a");
        QTest::newRow("LF") << QByteArray("a\n") << QByteArray("a");
        QTest::newRow("CR") << QByteArray("a\r") << QByteArray("a");
        QTest::newRow("a line end alone") << QByteArray("\r\n") << QByteArray();
        QTest::newRow("one of two LFs") << QByteArray("a\n\n") << QByteArray("a\n");
        QTest::newRow("one of two CR LFs") << QByteArray("a\r\n\r\n") << QByteArray("a\r\n");
        QTest::newRow("the CR of LF CR") << QByteArray("a\n\r") << QByteArray("a\n");
        QTest::newRow("the LF after CR LF") << QByteArray("a\r\n\n") << QByteArray("a\r\n");
        QTest::newRow("no final line end") << QByteArray("a\nb") << QByteArray("a\nb");
        QTest::newRow("nothing") << QByteArray() << QByteArray();
    }
    void finalLineEndIsDropped()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, without);
        QCOMPARE(LineEnds::withoutFinalEnd(text).toByteArray(), without);
    }

    // A piece of a larger buffer ends where it ends, also between a CR and its LF.
    void lineEndsStayInsideTheView()
    {
        const QByteArray buffer("ab\r\ncd");
        QVERIFY(!LineEnds::containsCarriageReturn(QByteArrayView(buffer).first(2)));
        const QByteArrayView toCr = QByteArrayView(buffer).first(3);
        QCOMPARE(LineEnds::lengthAt(toCr, 2), qsizetype(1));
        QCOMPARE(LineEnds::lengthAt(toCr, 3), qsizetype(0));
        QCOMPARE(LineEnds::withoutFinalEnd(toCr).toByteArray(), QByteArray("ab"));
        QByteArray out(toCr.size(), '?');
        bool endsWithCr = false;
        QCOMPARE(LineEnds::copyWithLf(toCr, out.data(), &endsWithCr), qsizetype(3));
        QCOMPARE(out, QByteArray("ab\n"));
        QVERIFY(endsWithCr);
    }

    // --- word matching

    void firstOccurrenceIsIndexOf_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("pattern");
        QTest::newRow("the text itself") << QByteArray("abab") << QByteArray("abab");
        QTest::newRow("as long as the text, not it") << QByteArray("abab") << QByteArray("abaa");
        QTest::newRow("an empty text") << QByteArray() << QByteArray("a");
        QTest::newRow("one byte, last") << QByteArray("xxxy") << QByteArray("y");
        QTest::newRow("NUL and high bytes")
            << QByteArray("\xff\0\xff\0\x01", 5) << QByteArray("\xff\0\x01", 3);
        QTest::newRow("a long run before its end")
            << QByteArray(100, 'a') + "b" << QByteArray(50, 'a') + "b";
        QTest::newRow("a border inside a border")
            << QByteArray("abaabaababaabaabab") << QByteArray("abaabab");
    }
    void firstOccurrenceIsIndexOf()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, pattern);
        QCOMPARE(firstOccurrence(text, pattern), QByteArrayView(text).indexOf(pattern));
    }

    // Over two letters, every text and pattern up to a few bytes: overlapping and periodic
    // patterns, false starts ("aab" in "aaab"), patterns longer than the text.
    void firstOccurrenceOfEveryShortPattern()
    {
        const QByteArrayList texts = allTexts("ab", 8);
        const QByteArrayList patterns = allTexts("ab", 4);
        for (const QByteArray& pattern : patterns) {
            if (pattern.isEmpty())
                continue;
            for (const QByteArray& text : texts) {
                if (firstOccurrence(text, pattern) != text.indexOf(pattern))
                    QFAIL(QByteArray(pattern + " in " + text).constData());
            }
        }
    }

    // Both matchers give each occurrence once, left to right, searching on after its end.
    void everyOccurrenceOnce_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("word");
        QTest::newRow("separate occurrences") << QByteArray("def f def g") << QByteArray("def");
        QTest::newRow("overlapping occurrences") << QByteArray("aaaaa") << QByteArray("aa");
        QTest::newRow("periodic word") << QByteArray("abababab") << QByteArray("abab");
        QTest::newRow("a false start before each") << QByteArray("aabaaabaab") << QByteArray("aab");
        QTest::newRow("none") << QByteArray("abcabc") << QByteArray("abd");
        QTest::newRow("high bytes") << QByteArray("\xe9\xe9x\xe9x") << QByteArray("\xe9x");
        QTest::newRow("many distinct bytes")
            << QByteArray("the quick brown fox, the quick brown fox") << QByteArray("quick brown");
    }
    void everyOccurrenceOnce()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, word);
        const QList<qsizetype> expected = plainOccurrences(text, word);
        QCOMPARE(occurrences<WordMatcher::TableMatcher>(text, word), expected);
        QCOMPARE(occurrences<WordMatcher::BorderMatcher>(text, word), expected);
    }

    void matchersAgreeOnEveryShortWord()
    {
        const QByteArrayList texts = allTexts("ab", 7);
        const QByteArrayList words = allTexts("ab", 4);
        for (const QByteArray& word : words) {
            if (word.isEmpty())
                continue;
            for (const QByteArray& text : texts) {
                const QList<qsizetype> expected = plainOccurrences(text, word);
                if (occurrences<WordMatcher::TableMatcher>(text, word) != expected ||
                    occurrences<WordMatcher::BorderMatcher>(text, word) != expected)
                    QFAIL(QByteArray(word + " in " + text).constData());
            }
        }
    }

    void aVisitCanEndTheSearch()
    {
        QList<qsizetype> visited;
        const QByteArray word("ab");
        WordMatcher::forEachOnce("ab ab ab", word, WordMatcher::TableMatcher(word),
                                 [&](qsizetype at) {
                                     visited.append(at);
                                     return visited.size() < 2;
                                 });
        QCOMPARE(visited, QList<qsizetype>({0, 3}));
    }
};

QTEST_APPLESS_MAIN(EditorPartsTest)
#include "tst_editorparts.moc"
