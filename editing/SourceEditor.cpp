#include "editing/SourceEditor.h"

#include <QFont>
#include <QIODevice>
#include <Qsci/qscilexerpython.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

// Scintilla hands pointers back through its long result (SCI_GETRANGEPOINTER); that only works
// where a long can carry a pointer.
static_assert(sizeof(long) >= sizeof(void*), "Scintilla pointer results need a pointer-sized long");

namespace {

// The editor's plain text colour: tokens a highlighter leaves alone, and text without one.
const QColor kPlainText = Qt::black;

// Scintilla gives font sizes in hundredths of a point.
constexpr double kSizeMultiplier = int(QsciScintillaBase::SC_FONT_SIZE_MULTIPLIER);

// The lexer styles are numbered below the component's own (margins, braces, ...) from 32 on.
constexpr int kLexerStyles = QsciScintillaBase::STYLE_DEFAULT;

// The Python lexer with today's word lists. The component's own lists are those of Python 2,
// where print and exec are keywords; here they are built-ins like len, so they are drawn as
// NonKey, and True, False, async, await and nonlocal are keywords.
class PythonLexer : public QsciLexerPython {
public:
    using QsciLexerPython::QsciLexerPython;

    const char* keywords(int set) const override
    {
        switch (set) {
        case 1:
            return "False None True and as assert async await break class continue def del "
                   "elif else except finally for from global if import in is lambda nonlocal "
                   "not or pass raise return try while with yield";
        case 2:
            return "__import__ abs aiter all anext any ascii bin bool breakpoint bytearray "
                   "bytes callable chr classmethod compile complex delattr dict dir divmod "
                   "enumerate eval exec filter float format frozenset getattr globals hasattr "
                   "hash help hex id input int isinstance issubclass iter len list locals map "
                   "max memoryview min next object oct open ord pow print property range repr "
                   "reversed round set setattr slice sorted staticmethod str sum super tuple "
                   "type vars zip";
        default:
            return QsciLexerPython::keywords(set);
        }
    }
};

QColor fromScintillaColour(long value)
{
    return QColor(int(value & 0xff), int((value >> 8) & 0xff), int((value >> 16) & 0xff));
}

constexpr qsizetype kWriteChunk = qsizetype(1) << 20;

bool containsCarriageReturn(const char* bytes, qsizetype size)
{
    return size > 0 && bytes && std::memchr(bytes, '\r', size_t(size)) != nullptr;
}

} // namespace

SourceEditor::SourceEditor(QWidget* parent) : QsciScintilla(parent)
{
    m_font = QFont(QStringLiteral("Courier New"));
    m_font.setStyleHint(QFont::TypeWriter);
    m_font.setFixedPitch(true);
    m_font.setPixelSize(13);
    setHighlighter(PythonHighlighter::synPythonSyn1());

    // Code page and line ends after the lexer, so nothing the lexer set up can undo them.
    // In UTF-8 mode Scintilla still stores the bytes exactly as given; it only decides how they
    // are drawn and how the caret steps over them.
    SendScintilla(SCI_SETCODEPAGE, SC_CP_UTF8);
    SendScintilla(SCI_SETEOLMODE, SC_EOL_LF);
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 1);

    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, &SourceEditor::onModified);
}

// --- the look

void SourceEditor::setBackgroundColour(const QColor& colour)
{
    m_background = colour;
    applyLook();
}

void SourceEditor::setHighlighter(const PythonHighlighter& highlighter)
{
    m_highlighter = highlighter;
    if (!m_lexer) {
        // One lexer per editor, kept across highlighter changes: applyLook() sets every one of
        // its styles, and swapping lexers would make the component reset all its styles.
        m_lexer = new PythonLexer(this);
        setLexer(m_lexer);
    }
    applyLook();
}

void SourceEditor::removeHighlighter()
{
    m_highlighter.reset();
    if (m_lexer) {
        // Leaving the lexer resets every style of the component, margins included.
        setLexer(nullptr);
        delete m_lexer;
        m_lexer = nullptr;
    }
    applyLook();
}

std::optional<QString> SourceEditor::highlighterName() const
{
    if (!m_highlighter)
        return std::nullopt;
    return m_highlighter->name();
}

void SourceEditor::setEditorFont(const QFont& font)
{
    m_font = font;
    applyLook();
}

QFont SourceEditor::drawnFont() const
{
    if (m_font.pointSizeF() > 0)
        return m_font;
    QFont font = m_font;
    font.setPointSizeF(m_font.pixelSize() * 72.0 / logicalDpiY());
    return font;
}

void SourceEditor::sendStyle(int style, const QColor& foreground, const QFont& font)
{
    SendScintilla(SCI_STYLESETFORE, style, foreground);
    SendScintilla(SCI_STYLESETBACK, style, m_background);
    SendScintilla(SCI_STYLESETFONT, style, font.family().toUtf8().constData());
    SendScintilla(SCI_STYLESETSIZEFRACTIONAL, style,
                  long(font.pointSizeF() * kSizeMultiplier + 0.5));
    // A negative weight is taken as Qt's own, as the lexer's styles pass it.
    SendScintilla(SCI_STYLESETWEIGHT, style, -font.weight());
    SendScintilla(SCI_STYLESETITALIC, style, font.italic());
}

// Sets every style from the background, the font and the highlighter, whatever they were
// before. Everything else that sets styles of the component (margins, braces) must be set
// again here: leaving the lexer resets them all.
void SourceEditor::applyLook()
{
    const QFont font = drawnFont();
    if (m_lexer) {
        m_lexer->setDefaultColor(kPlainText);
        m_lexer->setDefaultPaper(m_background);
        m_lexer->setDefaultFont(font);
        for (int style = 0; style < kLexerStyles; ++style) {
            if (m_lexer->description(style).isEmpty())
                continue;
            const PythonHighlighter::Attributes drawn = m_highlighter->styleAttributes(style);
            QFont styleFont = font;
            if (drawn.bold)
                styleFont.setBold(true);
            if (drawn.italic)
                styleFont.setItalic(true);
            m_lexer->setColor(drawn.foreground.value_or(kPlainText), style);
            m_lexer->setPaper(m_background, style);
            m_lexer->setFont(styleFont, style);
        }
    } else {
        // The component's own plain look covers the default style and style 0, which is all
        // text without a lexer; the other styles follow so none keeps a highlighter's look.
        setColor(kPlainText);
        setPaper(m_background);
        setFont(font);
        for (int style = 1; style < kLexerStyles; ++style)
            sendStyle(style, kPlainText, font);
    }
    // The default style paints the area past the end of the text and of each line.
    sendStyle(STYLE_DEFAULT, kPlainText, font);
    // The text keeps its colour on a dark theme, but the caret must stay visible.
    setCaretForegroundColor(m_background.lightness() < 128 ? Qt::white : Qt::black);
}

QColor SourceEditor::styleForeground(int style) const
{
    return fromScintillaColour(SendScintilla(SCI_STYLEGETFORE, style));
}

QColor SourceEditor::stylePaper(int style) const
{
    return fromScintillaColour(SendScintilla(SCI_STYLEGETBACK, style));
}

QFont SourceEditor::styleFont(int style) const
{
    QByteArray family(
        int(SendScintilla(SCI_STYLEGETFONT, style, static_cast<const char*>(nullptr))), '\0');
    SendScintilla(SCI_STYLEGETFONT, style, family.data());
    QFont font(QString::fromUtf8(family));
    font.setPointSizeF(double(SendScintilla(SCI_STYLEGETSIZEFRACTIONAL, style)) / kSizeMultiplier);
    // Negative: a Qt weight passed through as it is; otherwise Scintilla's, on the same scale.
    const long weight = SendScintilla(SCI_STYLEGETWEIGHT, style);
    font.setWeight(QFont::Weight(weight < 0 ? -weight : weight));
    font.setItalic(SendScintilla(SCI_STYLEGETITALIC, style) != 0);
    return font;
}

int SourceEditor::styleAt(int line, int column) const
{
    if (line < 0 || line >= lineCount())
        return -1;
    const long position = lineStart(line) + column;
    if (column < 0 || position >= lineEnd(line))
        return -1;
    // The lexer styles text when it is drawn; style the whole line without drawing (a word
    // cut short at the end of the styled range would be styled by what it starts with).
    // Past the last line the start of the next one is -1: to the end of the text.
    SendScintilla(SCI_COLOURISE, 0, lineStart(line + 1));
    return int(SendScintilla(SCI_GETSTYLEAT, static_cast<unsigned long>(position)));
}

// --- raw access

long SourceEditor::length() const
{
    return SendScintilla(SCI_GETLENGTH);
}

const char* SourceEditor::characters() const
{
    // Moves the gap to the end, so the whole buffer is one block until the next change.
    return static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
}

long SourceEditor::lineStart(int index) const
{
    return SendScintilla(SCI_POSITIONFROMLINE, index);
}

long SourceEditor::lineEnd(int index) const
{
    return SendScintilla(SCI_GETLINEENDPOSITION, index);
}

bool SourceEditor::bufferHasCarriageReturn() const
{
    if (m_crState == CrState::Unknown)
        m_crState = containsCarriageReturn(characters(), length()) ? CrState::Some : CrState::None;
    return m_crState == CrState::Some;
}

template <typename Visit> void SourceEditor::forEachLine(Visit&& visit) const
{
    const int count = lineCount();
    if (count == 0)
        return;
    const char* bytes = characters();
    const qsizetype size = length();
    if (!bufferHasCarriageReturn()) {
        // Every line end is one LF: splitting the block ourselves avoids two messages per line.
        qsizetype from = 0;
        while (true) {
            if (from == size) { // empty last line (also: the one empty line of an empty buffer)
                visit(bytes + from, 0);
                return;
            }
            const void* found = std::memchr(bytes + from, '\n', size_t(size - from));
            if (!found) {
                visit(bytes + from, size - from);
                return;
            }
            const qsizetype at = static_cast<const char*>(found) - bytes;
            visit(bytes + from, at - from);
            from = at + 1;
        }
    }
    // CR or CR LF in the buffer: let Scintilla say where its lines are. Asking for positions
    // does not move the gap, so the block from characters() stays valid.
    for (int i = 0; i < count; ++i) {
        const long start = lineStart(i);
        visit(bytes + start, qsizetype(lineEnd(i) - start));
    }
}

void SourceEditor::changeSilently(const std::function<void()>& change)
{
    // Line-list changes come from the program, not the user: they go through even when the
    // user may not edit, and they never enter the undo history.
    //
    // They are also kept from the widget's own modification notices: for every insertion the
    // widget turns the inserted bytes into a QString (for accessibility), which for a large
    // file costs more than the insertion itself. So the callers keep m_noLines and m_crState
    // up to date by hand.
    const bool readOnly = SendScintilla(SCI_GETREADONLY) != 0;
    const bool collecting = SendScintilla(SCI_GETUNDOCOLLECTION) != 0;
    const long eventMask = SendScintilla(SCI_GETMODEVENTMASK);
    if (readOnly)
        SendScintilla(SCI_SETREADONLY, 0);
    SendScintilla(SCI_SETUNDOCOLLECTION, 0);
    SendScintilla(SCI_SETMODEVENTMASK, 0);
    ++m_silent;
    change();
    --m_silent;
    SendScintilla(SCI_SETMODEVENTMASK, eventMask);
    SendScintilla(SCI_SETUNDOCOLLECTION, collecting ? 1 : 0);
    if (readOnly)
        SendScintilla(SCI_SETREADONLY, 1);
}

void SourceEditor::appendRaw(const char* bytes, qsizetype size)
{
    if (size <= 0)
        return;
    if (m_crState == CrState::None && containsCarriageReturn(bytes, size))
        m_crState = CrState::Some;
    SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(size), bytes);
}

// Appends one non-empty-list worth of LF-joined lines (no trailing LF).
void SourceEditor::appendJoined(const char* bytes, qsizetype size)
{
    changeSilently([&] {
        if (m_noLines) {
            // The first line becomes the buffer. An empty first line inserts nothing, so the
            // state has to be left by hand.
            m_noLines = false;
            appendRaw(bytes, size);
        } else {
            appendRaw("\n", 1);
            appendRaw(bytes, size);
        }
    });
}

// --- line list

int SourceEditor::lineCount() const
{
    return m_noLines ? 0 : int(SendScintilla(SCI_GETLINECOUNT));
}

QByteArray SourceEditor::line(int index) const
{
    if (index < 0 || index >= lineCount())
        return {};
    const long start = lineStart(index);
    const long size = lineEnd(index) - start;
    if (size <= 0)
        return QByteArray("");
    const auto* bytes = reinterpret_cast<const char*>(static_cast<intptr_t>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), size)));
    return QByteArray(bytes, size);
}

QList<QByteArray> SourceEditor::lines() const
{
    QList<QByteArray> result;
    result.reserve(lineCount());
    forEachLine([&](const char* bytes, qsizetype size) { result.append(QByteArray(bytes, size)); });
    return result;
}

void SourceEditor::clearLines()
{
    changeSilently([&] { SendScintilla(SCI_CLEARALL); });
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    m_noLines = true;
    m_crState = CrState::None;
    SendScintilla(SCI_GOTOPOS, 0);
}

void SourceEditor::reserveBytes(qsizetype size)
{
    if (size > length())
        SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(size));
}

void SourceEditor::appendLine(QByteArrayView text)
{
    appendJoined(text.data(), text.size());
}

void SourceEditor::appendLines(QByteArrayView terminatedLines)
{
    if (terminatedLines.isEmpty())
        return;
    // The block already joins its lines by LF; only the final terminator is not ours to keep.
    // A block whose last line lacks its LF is taken as it is.
    qsizetype size = terminatedLines.size();
    if (terminatedLines.back() == '\n')
        --size;
    appendJoined(terminatedLines.data(), size);
}

void SourceEditor::appendLinesOf(const SourceEditor& other)
{
    if (other.lineCount() == 0)
        return;
    if (&other == this) {
        // Appending into the buffer we read from would move it under our feet.
        const QByteArray copy(characters(), length());
        appendJoined(copy.constData(), copy.size());
        return;
    }
    if (!other.bufferHasCarriageReturn()) {
        appendJoined(other.characters(), other.length());
        return;
    }
    // The other buffer has CR line ends of its own: rejoin its lines by LF.
    QByteArray joined;
    joined.reserve(other.length());
    bool first = true;
    other.forEachLine([&](const char* bytes, qsizetype size) {
        if (!first)
            joined.append('\n');
        first = false;
        joined.append(bytes, size);
    });
    appendJoined(joined.constData(), joined.size());
}

void SourceEditor::setWholeText(QByteArrayView text)
{
    // Line ends separate lines, so a text without any is one line, and the empty text is one
    // empty line rather than no line at all. That keeps "" like a new document: lineCount() is
    // 1 and editorText() is one CR LF, the same as after typing into an editor and deleting
    // everything again.
    changeSilently([&] {
        SendScintilla(SCI_CLEARALL);
        m_noLines = false;
        m_crState = CrState::None; // the text goes in with LF line ends only
        if (!containsCarriageReturn(text.data(), text.size())) {
            appendRaw(text.data(), text.size());
            return;
        }
        QByteArray normalised;
        normalised.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c != '\r') {
                normalised.append(c);
            } else {
                normalised.append('\n');
                if (i + 1 < text.size() && text[i + 1] == '\n')
                    ++i;
            }
        }
        appendRaw(normalised.constData(), normalised.size());
    });
    SendScintilla(SCI_EMPTYUNDOBUFFER);
}

// --- editor text

QByteArray SourceEditor::editorText() const
{
    QByteArray result;
    if (lineCount() == 0)
        return result;
    result.reserve(editorTextLength());
    forEachLine([&](const char* bytes, qsizetype size) {
        result.append(bytes, size);
        result.append("\r\n", 2);
    });
    return result;
}

qsizetype SourceEditor::editorTextLength() const
{
    const int count = lineCount();
    if (count == 0)
        return 0;
    // count - 1 LF joins become CR LF, and the last line gains its CR LF.
    if (!bufferHasCarriageReturn())
        return qsizetype(length()) + count + 1;
    qsizetype total = 0;
    for (int i = 0; i < count; ++i)
        total += lineEnd(i) - lineStart(i) + 2;
    return total;
}

// --- saving

bool SourceEditor::writeLines(QIODevice& out) const
{
    if (lineCount() == 0)
        return true;
    if (m_saveLineEnd == "\n" && !bufferHasCarriageReturn()) {
        // The buffer already is the file but for the last LF: hand it over without a copy.
        const qsizetype size = length();
        if (size > 0 && out.write(characters(), size) != size)
            return false;
        return out.write("\n", 1) == 1;
    }
    QByteArray chunk;
    chunk.reserve(kWriteChunk + 4096);
    bool ok = true;
    forEachLine([&](const char* bytes, qsizetype size) {
        if (!ok)
            return;
        chunk.append(bytes, size);
        chunk.append(m_saveLineEnd);
        if (chunk.size() >= kWriteChunk) {
            ok = out.write(chunk) == chunk.size();
            chunk.resize(0);
        }
    });
    if (ok && !chunk.isEmpty())
        ok = out.write(chunk) == chunk.size();
    return ok;
}

void SourceEditor::markLinesSaved()
{
    // Nothing to do until the change bar is drawn; loaders and savers already call it.
}

// --- recorded edits

void SourceEditor::onModified(int /*position*/, int modificationType, const char* text, int length,
                              int /*linesAdded*/, int /*line*/, int /*foldNow*/, int /*foldPrev*/,
                              int /*token*/, int /*annotationLinesAdded*/)
{
    const bool inserted = modificationType & SC_MOD_INSERTTEXT;
    const bool deleted = modificationType & SC_MOD_DELETETEXT;
    if (!inserted && !deleted)
        return;
    if (inserted) {
        m_noLines = false;
        if (m_crState == CrState::None && (!text || containsCarriageReturn(text, length)))
            m_crState = text ? CrState::Some : CrState::Unknown;
    } else if (m_crState == CrState::Some) {
        // A deletion cannot bring a CR in, but it may have taken the last one away.
        m_crState = CrState::Unknown;
    }
    if (m_silent > 0)
        return;
    // Scintilla has already recorded the step when it notifies, and during an undo or redo
    // the notification of the group's last step sees the final state of the history.
    // m_droppedSteps stays 0 while the history has no size limit.
    m_modified = SendScintilla(SCI_CANUNDO) != 0 || m_droppedSteps > 0;
    // Raised from inside the editor's own notification: receivers must not change the
    // document from the slot (queue the change instead).
    emit changed();
}

bool SourceEditor::documentIsEmpty() const
{
    // No line and one empty line both leave the buffer empty.
    return length() == 0;
}

void SourceEditor::emptyEditor()
{
    if (!documentIsEmpty() && !isReadOnly()) {
        // The removal is a recorded edit whose history is dropped a moment later, so it is
        // made without copying the text into the history: with a large file that copy would
        // cost more than the load. What the edit shows is the same: the change event, and the
        // modified flag set as by any step in the history.
        changeSilently([&] { SendScintilla(SCI_CLEARALL); });
        m_crState = CrState::None;
        m_modified = true;
        emit changed();
    }
    clearLines();
}

void SourceEditor::undoEdit()
{
    if (SendScintilla(SCI_CANUNDO))
        SendScintilla(SCI_UNDO);
}

void SourceEditor::redoEdit()
{
    if (SendScintilla(SCI_CANREDO))
        SendScintilla(SCI_REDO);
}

// --- selection offsets

long SourceEditor::positionFromOffset(qsizetype offset) const
{
    const int count = lineCount();
    if (offset < 1 || count == 0)
        return 0;
    const qsizetype wanted = offset - 1; // 0-based offset into the editor text
    if (!bufferHasCarriageReturn()) {
        // With one-byte line ends, line L starts at Scintilla position start(L) and at editor
        // offset start(L) + L (each earlier LF became CR LF). Find the last line starting at or
        // before the offset.
        int low = 0;
        int high = count - 1;
        while (low < high) {
            const int mid = low + (high - low + 1) / 2;
            if (lineStart(mid) + mid <= wanted)
                low = mid;
            else
                high = mid - 1;
        }
        const long start = lineStart(low);
        const qsizetype column = wanted - (start + low);
        // Offsets into the CR LF (or past the end) stop at the line's end.
        return start + long(std::min<qsizetype>(column, lineEnd(low) - start));
    }
    qsizetype editorStart = 0;
    for (int i = 0; i < count; ++i) {
        const long start = lineStart(i);
        const qsizetype size = lineEnd(i) - start;
        if (wanted < editorStart + size + 2)
            return start + long(std::min(wanted - editorStart, size));
        editorStart += size + 2;
    }
    return length();
}

qsizetype SourceEditor::offsetFromPosition(long position) const
{
    const int lineIndex = int(SendScintilla(SCI_LINEFROMPOSITION, position));
    if (!bufferHasCarriageReturn())
        return qsizetype(position) + lineIndex + 1;
    qsizetype editorStart = 0;
    for (int i = 0; i < lineIndex; ++i)
        editorStart += lineEnd(i) - lineStart(i) + 2;
    const long start = lineStart(lineIndex);
    return editorStart + std::min<qsizetype>(position - start, lineEnd(lineIndex) - start) + 1;
}

void SourceEditor::setSelectionOffsets(qsizetype start, qsizetype end)
{
    if (end < start)
        std::swap(start, end);
    // Anchor at the end, caret at the start: the selection reads start..end and the view
    // scrolls to where it begins.
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(positionFromOffset(end)),
                  positionFromOffset(start));
}

qsizetype SourceEditor::selectionStartOffset() const
{
    return offsetFromPosition(SendScintilla(SCI_GETSELECTIONSTART));
}

qsizetype SourceEditor::selectionEndOffset() const
{
    return offsetFromPosition(SendScintilla(SCI_GETSELECTIONEND));
}
