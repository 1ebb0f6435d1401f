#include "editing/SourceEditor.h"

#include "editing/EditorAccessible.h"

#include <QAccessible>
#include <QFont>
#include <QIODevice>
#include <QKeyEvent>
#include <QPalette>
#include <QScrollBar>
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

// The main editor's gutter, from left to right, 65 pixels in all.
enum Margin { MarksMargin, NumbersMargin, ChangeMargin, SeparatorMargin, FoldMargin };
constexpr int kMarksWidth = 23;
constexpr int kNumbersWidth = 25;
constexpr int kChangeWidth = 4;
constexpr int kSeparatorWidth = 2;
constexpr int kFoldWidth = 11;

// Change-bar markers, below the numbers Scintilla keeps for folding.
constexpr int kChangedMarker = 20;
constexpr int kSavedMarker = 21;
const QColor kChangedColour(0xFC, 0xE9, 0x00);
const QColor kSavedColour(0x00, 0x80, 0x00);
const QColor kDebugEdgeColour(82, 82, 82);

// Line numbers of the main editor start at 0 and show at least three digits.
QByteArray gutterNumberOf(long line)
{
    return QByteArray::number(qlonglong(line)).rightJustified(3, '0');
}

} // namespace

// Changes made while one is open belong to one user action; the outermost finishes them.
class SourceEditor::Action {
public:
    explicit Action(SourceEditor& editor) : m_editor(editor) { ++m_editor.m_actionDepth; }
    ~Action()
    {
        if (--m_editor.m_actionDepth == 0)
            m_editor.finishAction();
    }
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

private:
    SourceEditor& m_editor;
};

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

    // Tab inserts a tab everywhere; the editor never indents or trims by itself.
    setTabWidth(8);
    setIndentationsUseTabs(true);
    setTabIndents(false);
    setBackspaceUnindents(false);
    setAutoIndent(false);

    EditorAccessible::install(staticMetaObject.className());
    // The lexer styles what is drawn, and everything before it first: a jump to the end of a
    // large file would wait for the whole text. Styling beyond a short slice goes on while
    // the program is idle instead (see styleViewAhead).
    SendScintilla(SCI_SETIDLESTYLING, SC_IDLESTYLING_TOVISIBLE);
    // Folding still needs its own notices; the text changes are announced before they are made
    // only (see Modification).
    SendScintilla(SCI_SETMODEVENTMASK, SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE | SC_MOD_CHANGEFOLD);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, &SourceEditor::onModified);
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, &SourceEditor::noteStatus);
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &SourceEditor::noteStatus);
    m_status = currentStatus();
}

// --- set-up

void SourceEditor::setUpAsMainEditor()
{
    m_mainEditor = true;
    SendScintilla(SCI_SETENDATLASTLINE, 0);
    SendScintilla(SCI_SETVIRTUALSPACEOPTIONS, SCVS_NONE);
    // The horizontal scroll bar follows the longest line drawn instead of a fixed width.
    SendScintilla(SCI_SETSCROLLWIDTH, 1);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setBraceMatching(SloppyBraceMatch);
    setEdgeMode(EdgeNone);
    SendScintilla(SCI_HIDESELECTION, 0);
    // The kept selection is a second selection: drawn like the first, without a caret of its
    // own.
    SendScintilla(SCI_SETADDITIONALSELBACK, palette().color(QPalette::Highlight));
    SendScintilla(SCI_SETADDITIONALCARETSVISIBLE, 0);
    syncCaretShape();

    SendScintilla(SCI_SETMARGINTYPEN, MarksMargin, SC_MARGIN_COLOUR);
    SendScintilla(SCI_SETMARGINWIDTHN, MarksMargin, kMarksWidth);
    SendScintilla(SCI_SETMARGINMASKN, MarksMargin,
                  ~(SC_MASK_FOLDERS | (1 << kChangedMarker) | (1 << kSavedMarker)));
    SendScintilla(SCI_SETMARGINTYPEN, NumbersMargin, SC_MARGIN_RTEXT);
    SendScintilla(SCI_SETMARGINWIDTHN, NumbersMargin, kNumbersWidth);
    SendScintilla(SCI_SETMARGINMASKN, NumbersMargin, 0L);
    SendScintilla(SCI_SETMARGINTYPEN, ChangeMargin, SC_MARGIN_COLOUR);
    SendScintilla(SCI_SETMARGINWIDTHN, ChangeMargin, kChangeWidth);
    SendScintilla(SCI_SETMARGINMASKN, ChangeMargin, (1 << kChangedMarker) | (1 << kSavedMarker));
    SendScintilla(SCI_SETMARGINTYPEN, SeparatorMargin, SC_MARGIN_COLOUR);
    SendScintilla(SCI_SETMARGINWIDTHN, SeparatorMargin, kSeparatorWidth);
    SendScintilla(SCI_SETMARGINMASKN, SeparatorMargin, 0L);
    setFolding(BoxedTreeFoldStyle, FoldMargin);
    SendScintilla(SCI_SETMARGINWIDTHN, FoldMargin, kFoldWidth);
    setFoldMarginColors(Qt::gray, Qt::lightGray);

    SendScintilla(SCI_MARKERDEFINE, kChangedMarker, SC_MARK_FULLRECT);
    SendScintilla(SCI_MARKERSETBACK, kChangedMarker, kChangedColour);
    SendScintilla(SCI_MARKERDEFINE, kSavedMarker, SC_MARK_FULLRECT);
    SendScintilla(SCI_MARKERSETBACK, kSavedMarker, kSavedColour);
    applyGutterLook();
    refreshGutterNumbers();
}

void SourceEditor::setUpAsDebugEditor()
{
    setMarginType(0, NumberMargin);
    setMarginLineNumbers(0, true);
    setMarginWidth(0, QStringLiteral("0000"));
    setEdgeMode(EdgeLine);
    setEdgeColumn(80);
    setEdgeColor(kDebugEdgeColour);
}

// The gutter's colours and the numbers' font; a style of the component, so applyLook() sets
// it again after every change of the look.
void SourceEditor::applyGutterLook()
{
    if (!m_mainEditor)
        return;
    const QPalette colours = palette();
    SendScintilla(SCI_SETMARGINBACKN, MarksMargin, colours.color(QPalette::Window));
    SendScintilla(SCI_SETMARGINBACKN, ChangeMargin, colours.color(QPalette::Window));
    SendScintilla(SCI_SETMARGINBACKN, SeparatorMargin, colours.color(QPalette::Mid));
    QFont numbers = drawnFont();
    numbers.setBold(true);
    numbers.setItalic(true);
    sendStyle(STYLE_LINENUMBER, colours.color(QPalette::ButtonText), numbers);
    SendScintilla(SCI_STYLESETBACK, STYLE_LINENUMBER, colours.color(QPalette::Button));
}

// Numbers are written for the lines in view only, so a large load costs nothing here; each
// scroll, resize or change of lines writes the ones that come into view.
void SourceEditor::refreshGutterNumbers()
{
    if (!m_mainEditor)
        return;
    const long lines = SendScintilla(SCI_GETLINECOUNT);
    const long first = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long shown = SendScintilla(SCI_LINESONSCREEN) + 1;
    for (long visible = first; visible <= first + shown; ++visible) {
        const long line = SendScintilla(SCI_DOCLINEFROMVISIBLE, visible);
        if (line >= lines)
            break;
        const QByteArray wanted = gutterNumberOf(line);
        if (gutterNumber(int(line)).toLatin1() == wanted)
            continue;
        SendScintilla(SCI_MARGINSETTEXT, line, wanted.constData());
        SendScintilla(SCI_MARGINSETSTYLE, line, STYLE_LINENUMBER);
    }
}

long SourceEditor::firstLineBelowView() const
{
    const long lastVisible =
        SendScintilla(SCI_GETFIRSTVISIBLELINE) + SendScintilla(SCI_LINESONSCREEN) + 1;
    return SendScintilla(SCI_DOCLINEFROMVISIBLE, lastVisible) + 1;
}

QString SourceEditor::gutterNumber(int index) const
{
    const long size = SendScintilla(SCI_MARGINGETTEXT, index, static_cast<char*>(nullptr));
    if (size <= 0)
        return {};
    QByteArray text(int(size), '\0');
    SendScintilla(SCI_MARGINGETTEXT, index, text.data());
    return QString::fromLatin1(text);
}

void SourceEditor::resizeEvent(QResizeEvent* event)
{
    QsciScintilla::resizeEvent(event);
    refreshGutterNumbers();
}

// --- change bar

void SourceEditor::markChanged(int firstLine, bool inserted, int linesAdded)
{
    if (!m_mainEditor)
        return;
    const long last = inserted ? firstLine + std::max(linesAdded, 0) : firstLine;
    for (long line = firstLine; line <= last; ++line) {
        SendScintilla(SCI_MARKERDELETE, line, kSavedMarker);
        if (!(SendScintilla(SCI_MARKERGET, line) & (1 << kChangedMarker)))
            SendScintilla(SCI_MARKERADD, line, kChangedMarker);
    }
}

// Change marks and line numbers are kept per line by the component: while any line holds one,
// every line added costs it work of its own, which a load of a million lines would feel. So
// they go with the old text, and the numbers come back for the lines in view only. Called once
// the text is gone: clearing them visits every line, and for line numbers with a notification
// per line.
void SourceEditor::forgetLineMarks()
{
    SendScintilla(SCI_MARKERDELETEALL, -1);
    SendScintilla(SCI_MARGINTEXTCLEARALL);
}

SourceEditor::LineChange SourceEditor::lineChange(int index) const
{
    const long markers = SendScintilla(SCI_MARKERGET, index);
    if (markers & (1 << kChangedMarker))
        return LineChange::Changed;
    if (markers & (1 << kSavedMarker))
        return LineChange::Saved;
    return LineChange::None;
}

// --- caret and status

int SourceEditor::caretLine() const
{
    return int(SendScintilla(SCI_LINEFROMPOSITION, SendScintilla(SCI_GETCURRENTPOS))) + 1;
}

int SourceEditor::caretColumn() const
{
    // Scintilla's column counts a tab up to the next tab stop.
    return int(SendScintilla(SCI_GETCOLUMN, SendScintilla(SCI_GETCURRENTPOS))) + 1;
}

bool SourceEditor::overwriteMode() const
{
    return SendScintilla(SCI_GETOVERTYPE) != 0;
}

bool SourceEditor::blockCaret() const
{
    return SendScintilla(SCI_GETCARETSTYLE) == CARETSTYLE_BLOCK;
}

void SourceEditor::syncCaretShape()
{
    if (!m_mainEditor)
        return;
    // A line caret is drawn as a bar under the character while overwriting.
    const long wanted = overwriteMode() ? CARETSTYLE_LINE : CARETSTYLE_BLOCK;
    if (SendScintilla(SCI_GETCARETSTYLE) != wanted)
        SendScintilla(SCI_SETCARETSTYLE, wanted);
}

SourceEditor::Status SourceEditor::currentStatus() const
{
    Status status;
    status.line = caretLine();
    status.column = caretColumn();
    status.firstVisibleLine = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    status.xOffset = SendScintilla(SCI_GETXOFFSET);
    status.overwrite = overwriteMode();
    status.modified = m_modified;
    status.anchor = SendScintilla(SCI_GETANCHOR);
    status.caret = SendScintilla(SCI_GETCURRENTPOS);
    status.selections = SendScintilla(SCI_GETSELECTIONS);
    status.blockAnchor = status.selections > 1 ? SendScintilla(SCI_GETSELECTIONNSTART, 1) : 0;
    return status;
}

// Status notifications are found by comparing: the component reports its own changes only
// when it paints, and a change of the text alone must not count.
void SourceEditor::noteStatus()
{
    // Lines added or removed renumber the lines in view.
    refreshGutterNumbers();
    const Status now = currentStatus();
    if (now == m_status)
        return;
    if (QAccessible::isActive() && (now.caret != m_status.caret || now.anchor != m_status.anchor)) {
        QAccessibleTextCursorEvent event(this, EditorAccessible::offsetOf(*this, now.caret));
        QAccessible::updateAccessibility(&event);
    }
    m_status = now;
    emit statusChanged();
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
    applyGutterLook();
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

QByteArrayView SourceEditor::rangeBytes(long position, long size) const
{
    // Moves the gap only when it lies inside the range.
    if (size <= 0)
        return {};
    const auto* bytes = reinterpret_cast<const char*>(static_cast<intptr_t>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(position), size)));
    return QByteArrayView(bytes, size);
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
    const long linesBefore = m_noLines ? 0 : SendScintilla(SCI_GETLINECOUNT);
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
    // Lines appended below the view need no number yet: a load line by line stays linear.
    if (m_mainEditor && firstLineBelowView() >= linesBefore)
        refreshGutterNumbers();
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
    return rangeBytes(start, size).toByteArray();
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
    forgetLineMarks();
    m_undo.discard();
    m_typed.reset();
    m_noLines = true;
    m_crState = CrState::None;
    SendScintilla(SCI_GOTOPOS, 0);
    refreshGutterNumbers();
    // Clearing is a status notification of its own, whatever else changed.
    m_status = currentStatus();
    emit statusChanged();
}

void SourceEditor::reserveBytes(qsizetype size)
{
    if (size > length())
        SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(size));
}

bool SourceEditor::allocationFailed() const
{
    return SendScintilla(SCI_GETSTATUS) == SC_STATUS_BADALLOC;
}

void SourceEditor::forgetAllocationFailure()
{
    SendScintilla(SCI_SETSTATUS, SC_STATUS_OK);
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
        // While a single empty line is left: forgetting the marks visits every line.
        forgetLineMarks();
        m_noLines = false;
        m_crState = CrState::None; // the text goes in with LF line ends only
        if (!containsCarriageReturn(text.data(), text.size())) {
            appendRaw(text.data(), text.size());
            return;
        }
        // A run at a time, written through a pointer: the text can be a million CR LF lines.
        QByteArray normalised(text.size(), Qt::Uninitialized);
        char* out = normalised.data();
        const char* from = text.data();
        const char* const end = from + text.size();
        while (from < end) {
            const void* found = std::memchr(from, '\r', size_t(end - from));
            const char* cr = found ? static_cast<const char*>(found) : end;
            std::memcpy(out, from, size_t(cr - from));
            out += cr - from;
            if (cr == end)
                break;
            *out++ = '\n';
            from = cr + 1;
            if (from < end && *from == '\n')
                ++from;
        }
        appendRaw(normalised.constData(), out - normalised.constData());
    });
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    m_undo.discard();
    m_typed.reset();
    refreshGutterNumbers();
    noteStatus();
}

// --- editor text

QByteArray SourceEditor::editorText() const
{
    QByteArray result;
    if (lineCount() == 0)
        return result;
    // Written through a pointer: two appends per line cost more than the copying for a
    // million lines.
    result.resize(editorTextLength());
    char* out = result.data();
    forEachLine([&](const char* bytes, qsizetype size) {
        std::memcpy(out, bytes, size_t(size));
        out += size;
        *out++ = '\r';
        *out++ = '\n';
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

void SourceEditor::setEditorText(QByteArrayView text, qsizetype caretOffset)
{
    if (text.isEmpty()) {
        clearLines();
        return;
    }
    if (text.endsWith("\r\n"))
        text.chop(2);
    else if (text.endsWith('\n') || text.endsWith('\r'))
        text.chop(1);
    const long firstLine = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long xOffset = SendScintilla(SCI_GETXOFFSET);
    setWholeText(text);
    // The caret is put without scrolling, and the view goes back to where the user had it:
    // most of the text around it is what it was.
    SendScintilla(SCI_SETEMPTYSELECTION,
                  static_cast<unsigned long>(positionFromOffset(caretOffset)));
    SendScintilla(SCI_SETFIRSTVISIBLELINE, firstLine);
    SendScintilla(SCI_SETXOFFSET, xOffset);
    noteStatus();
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
    // Visits the changed lines only, however long the document.
    const long changed = 1 << kChangedMarker;
    for (long line = SendScintilla(SCI_MARKERNEXT, 0, changed); line >= 0;
         line = SendScintilla(SCI_MARKERNEXT, line + 1, changed)) {
        SendScintilla(SCI_MARKERDELETE, line, kChangedMarker);
        SendScintilla(SCI_MARKERADD, line, kSavedMarker);
    }
}

// --- recorded edits

void SourceEditor::onModified(int position, int modificationType, const char* /*text*/,
                              int length, int /*linesAdded*/, int /*line*/, int /*foldNow*/,
                              int /*foldPrev*/, int /*token*/, int /*annotationLinesAdded*/)
{
    const bool inserting = modificationType & SC_MOD_BEFOREINSERT;
    if (inserting || (modificationType & SC_MOD_BEFOREDELETE))
        beforeModification(inserting, position, length, modificationType & SC_PERFORMED_USER);
}

void SourceEditor::beforeModification(bool insert, long position, long length, bool byUser)
{
    // The change before this one is complete now.
    finishModification();
    if (insert) {
        m_noLines = false;
    } else if (m_crState == CrState::Some) {
        // A deletion cannot bring a CR in, but it may take the last one away.
        m_crState = CrState::Unknown;
    }
    if (m_block)
        moveBlock(position, insert, length);
    if (m_silent > 0)
        return;

    Modification change{insert, position, length, int(SendScintilla(SCI_LINEFROMPOSITION, position)),
                        SendScintilla(SCI_GETLINECOUNT), {}};
    if (!insert && QAccessible::isActive())
        change.removedText = QString::fromUtf8(rangeBytes(position, length));
    m_pending = change;
    m_actionChanged = true;

    if (byUser) {
        if (!m_stepDecided) {
            m_stepDecided = true;
            const bool starts = startsUndoStep(insert, position, length);
            // An empty group closes the component's last step, so this change opens a new one
            // exactly when the count says so.
            if (starts) {
                SendScintilla(SCI_BEGINUNDOACTION);
                SendScintilla(SCI_ENDUNDOACTION);
            }
            m_undo.recorded(starts);
            m_typed = m_typing ? std::optional<Typed>(Typed{insert, position, length}) : std::nullopt;
        } else {
            m_typed.reset();
        }
    }
    if (m_actionDepth == 0 && !m_finishQueued) {
        // A change from outside any action the editor sees (a program call to the component):
        // finish it once control is back in the event loop.
        m_finishQueued = true;
        QMetaObject::invokeMethod(this, [this] { finishAction(); }, Qt::QueuedConnection);
    }
}

// The component joins a typed character to the step of the one typed just before it, and a
// Backspace or Delete of one character to the step of the one just before it, when they touch.
// Anything else starts a step of its own.
bool SourceEditor::startsUndoStep(bool insert, long position, long length) const
{
    if (!m_typing || !m_typed || m_typed->insert != insert)
        return true;
    if (insert)
        return position != m_typed->position + m_typed->length;
    if (length != 1 && length != 2)
        return true;
    return position + length != m_typed->position && position != m_typed->position;
}

void SourceEditor::finishModification()
{
    if (!m_pending)
        return;
    const Modification change = *std::exchange(m_pending, std::nullopt);
    const long linesAdded = SendScintilla(SCI_GETLINECOUNT) - change.linesBefore;
    if (change.insert && m_crState == CrState::None &&
        rangeBytes(change.position, change.length).contains('\r'))
        m_crState = CrState::Some;
    markChanged(change.firstLine, change.insert, int(linesAdded));
    m_modified = m_undo.canUndo() || m_undo.hasDropped();
    if (QAccessible::isActive()) {
        const int offset = int(SendScintilla(SCI_COUNTCHARACTERS, 0UL, change.position));
        if (change.insert) {
            QAccessibleTextInsertEvent event(
                this, offset, QString::fromUtf8(rangeBytes(change.position, change.length)));
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleTextRemoveEvent event(this, offset, change.removedText);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void SourceEditor::finishAction()
{
    m_finishQueued = false;
    finishModification();
    m_stepDecided = false;
    if (!std::exchange(m_actionChanged, false))
        return;
    noteStatus();
    emit changed();
}

void SourceEditor::clearModifiedFlag()
{
    m_modified = false;
    noteStatus();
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

// The component would undo past the limit; the count decides, and is moved before the step
// so that the modified flag seen by the step's change event is already right.
void SourceEditor::undoEdit()
{
    if (!canUndo())
        return;
    const Action action(*this);
    m_typed.reset();
    dropShownBlock();
    m_undo.undone();
    SendScintilla(SCI_UNDO);
    noteStatus();
}

void SourceEditor::redoEdit()
{
    if (!m_undo.canRedo() || !SendScintilla(SCI_CANREDO))
        return;
    const Action action(*this);
    m_typed.reset();
    dropShownBlock();
    m_undo.redone();
    SendScintilla(SCI_REDO);
    noteStatus();
}

bool SourceEditor::canUndo() const
{
    return m_undo.canUndo() && SendScintilla(SCI_CANUNDO) != 0;
}

// --- edit commands

bool SourceEditor::hasSelection() const
{
    const std::optional<Block> block = currentBlock();
    return block && block->anchor != block->caret;
}

void SourceEditor::copySelection()
{
    const std::optional<Block> block = currentBlock();
    if (!block || block->anchor == block->caret)
        return;
    SendScintilla(SCI_COPYRANGE, static_cast<unsigned long>(std::min(block->anchor, block->caret)),
                  std::max(block->anchor, block->caret));
}

void SourceEditor::cutSelection()
{
    const Action action(*this);
    const std::optional<Block> block = currentBlock();
    if (!block || block->anchor == block->caret || isReadOnly())
        return;
    copySelection();
    const long start = std::min(block->anchor, block->caret);
    const long end = std::max(block->anchor, block->caret);
    dropShownBlock();
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(start), end);
    SendScintilla(SCI_CLEAR);
    noteStatus();
}

void SourceEditor::pasteAtCaret()
{
    const Action action(*this);
    editKeepingSelection([this] { SendScintilla(SCI_PASTE); });
    noteStatus();
}

void SourceEditor::selectAllText()
{
    dropShownBlock();
    // Anchor at the start, caret at the end (the component's own select-all leaves the caret at
    // the start).
    SendScintilla(SCI_SETSEL, 0UL, length());
    noteStatus();
}

void SourceEditor::insertLineAtCaret()
{
    const Action action(*this);
    // Inserting at the caret leaves the caret before the new line end.
    SendScintilla(SCI_INSERTTEXT, SendScintilla(SCI_GETCURRENTPOS), "\n");
    noteStatus();
}

void SourceEditor::deleteCaretLine()
{
    const Action action(*this);
    dropShownBlock();
    SendScintilla(SCI_LINEDELETE);
    noteStatus();
}

// --- persistent selection

// The kept range is the second of two selections, the first being the caret alone; a
// rectangular selection of two lines is not one.
bool SourceEditor::blockShown() const
{
    return SendScintilla(SCI_GETSELECTIONS) == 2 && !SendScintilla(SCI_SELECTIONISRECTANGLE) &&
           SendScintilla(SCI_GETSELECTIONNSTART, 0UL) == SendScintilla(SCI_GETSELECTIONNEND, 0UL);
}

std::optional<SourceEditor::Block> SourceEditor::currentBlock() const
{
    if (blockShown()) {
        return Block{SendScintilla(SCI_GETSELECTIONNSTART, 1),
                     SendScintilla(SCI_GETSELECTIONNEND, 1)};
    }
    const long anchor = SendScintilla(SCI_GETANCHOR);
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    if (anchor == caret)
        return std::nullopt;
    return Block{anchor, caret};
}

// Back to one selection: the caret alone.
void SourceEditor::dropShownBlock()
{
    if (!blockShown())
        return;
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    SendScintilla(SCI_SETSELECTION, caret, caret);
}

void SourceEditor::editKeepingSelection(const std::function<void()>& edit)
{
    const std::optional<Block> block = m_mainEditor ? currentBlock() : std::nullopt;
    if (!block) {
        edit();
        return;
    }
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    m_block = block;
    SendScintilla(SCI_SETSELECTION, caret, caret);
    edit();
    const Block kept = *m_block;
    m_block.reset();
    if (kept.anchor == kept.caret)
        return;
    const long now = SendScintilla(SCI_GETCURRENTPOS);
    SendScintilla(SCI_SETSELECTION, now, now);
    SendScintilla(SCI_ADDSELECTION, kept.caret, kept.anchor);
    SendScintilla(SCI_SETMAINSELECTION, 0);
}

// Text inserted at the start of the kept range stays outside it, as does text inserted at its
// end; deleted text takes the part of the range it covered with it.
void SourceEditor::moveBlock(long position, bool inserted, long length)
{
    const long start = std::min(m_block->anchor, m_block->caret);
    const auto moved = [&](long at) {
        if (inserted) {
            const bool after = at > position ||
                               (at == position && at == start && m_block->anchor != m_block->caret);
            return after ? at + length : at;
        }
        if (at >= position + length)
            return at - length;
        return at > position ? long(position) : at;
    };
    m_block->anchor = moved(m_block->anchor);
    m_block->caret = moved(m_block->caret);
}

// --- keys

SourceEditor::KeyAction SourceEditor::keyAction(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    if (modifiers == Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_Z:
            return KeyAction::Undo;
        case Qt::Key_X:
            return KeyAction::Cut;
        case Qt::Key_C:
        case Qt::Key_Insert:
            return KeyAction::Copy;
        case Qt::Key_V:
            return KeyAction::Paste;
        case Qt::Key_A:
            return KeyAction::SelectAll;
        case Qt::Key_N:
            return KeyAction::InsertLine;
        case Qt::Key_Y:
            return KeyAction::DeleteLine;
        default:
            return KeyAction::None;
        }
    }
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_Z)
        return KeyAction::Redo;
    if (modifiers == Qt::ShiftModifier && key == Qt::Key_Delete)
        return KeyAction::Cut;
    if (modifiers == Qt::ShiftModifier && key == Qt::Key_Insert)
        return KeyAction::Paste;
    if (modifiers == Qt::AltModifier && key == Qt::Key_Backspace)
        return KeyAction::Undo;
    return KeyAction::None;
}

void SourceEditor::runKeyAction(KeyAction action)
{
    switch (action) {
    case KeyAction::Undo:
        undoEdit();
        break;
    case KeyAction::Redo:
        redoEdit();
        break;
    case KeyAction::Cut:
        cutSelection();
        break;
    case KeyAction::Copy:
        copySelection();
        break;
    case KeyAction::Paste:
        pasteAtCaret();
        break;
    case KeyAction::SelectAll:
        selectAllText();
        break;
    case KeyAction::InsertLine:
        insertLineAtCaret();
        break;
    case KeyAction::DeleteLine:
        deleteCaretLine();
        break;
    case KeyAction::None:
        break;
    }
}

bool SourceEditor::isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

// Typing, Return, Tab, Backspace and Delete, and the deletions of a word or of the line's part
// before or after the caret: the edits that act at the caret.
bool SourceEditor::editsAtCaret(const QKeyEvent& event) const
{
    if (isReadOnly())
        return false;
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const bool deletes = event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete;
    if (deletes && (modifiers == Qt::ControlModifier ||
                    modifiers == (Qt::ControlModifier | Qt::ShiftModifier)))
        return true;
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    case Qt::Key_Tab:
        return modifiers == Qt::NoModifier;
    default:
        return !event.text().isEmpty() && event.text().front() >= QChar(u' ') &&
               event.text().front() != QChar(u'\x7f');
    }
}

// A tab typed at a caret without a selection is typed text like any other character, so that it
// joins the undo step of the characters typed before it; the component's own Tab would open a
// step of its own.
bool SourceEditor::typeTab()
{
    if (SendScintilla(SCI_GETSELECTIONS) != 1 || !SendScintilla(SCI_GETSELECTIONEMPTY))
        return false;
    SendScintilla(SCI_ADDTEXT, 1UL, "\t");
    SendScintilla(SCI_CHOOSECARETX);
    SendScintilla(SCI_SCROLLCARET);
    return true;
}

bool SourceEditor::event(QEvent* event)
{
    // The editor's own bindings win over the window's shortcuts while it has the focus.
    if (event->type() == QEvent::ShortcutOverride &&
        keyAction(*static_cast<QKeyEvent*>(event)) != KeyAction::None) {
        event->accept();
        return true;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::ContextMenu: {
        const Action action(*this);
        return QsciScintilla::event(event);
    }
    default:
        return QsciScintilla::event(event);
    }
}

// Mouse gestures (a middle-button paste, a drag and drop) and the pop-up menu act on the
// viewport.
bool SourceEditor::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Paint:
        styleViewAhead();
        return QsciScintilla::viewportEvent(event);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Drop:
    case QEvent::ContextMenu: {
        const Action action(*this);
        return QsciScintilla::viewportEvent(event);
    }
    default:
        return QsciScintilla::viewportEvent(event);
    }
}

void SourceEditor::keyPressEvent(QKeyEvent* event)
{
    const KeyAction action = keyAction(*event);
    if (action != KeyAction::None) {
        runKeyAction(action);
        event->accept();
        return;
    }
    if (editsAtCaret(*event)) {
        // Typing, Tab, Return, Backspace and Delete may join the undo step of the key before;
        // deleting a word or part of a line, and typing over text in overwrite mode, never do.
        const int key = event->key();
        const bool tab = key == Qt::Key_Tab;
        const bool deletes = key == Qt::Key_Backspace || key == Qt::Key_Delete;
        const bool textKey = !tab && !deletes && key != Qt::Key_Return && key != Qt::Key_Enter;
        const bool wholeWords = deletes && (event->modifiers() & Qt::ControlModifier);
        m_typing = !wholeWords && !(textKey && overwriteMode());
        editKeepingSelection([&] {
            if (!tab || !typeTab())
                QsciScintilla::keyPressEvent(event);
        });
        // The component closes its step around these even when they change nothing, so what
        // is typed next starts a step of its own.
        if (!m_typing)
            m_typed.reset();
        m_typing = false;
    } else {
        // A modifier pressed on its own is the start of a combination (Ctrl+C on the kept
        // selection, say), not a command.
        if (!isModifierKey(event->key()))
            dropShownBlock();
        QsciScintilla::keyPressEvent(event);
    }
    syncCaretShape();
    noteStatus();
}

void SourceEditor::mousePressEvent(QMouseEvent* event)
{
    dropShownBlock();
    QsciScintilla::mousePressEvent(event);
    noteStatus();
}

void SourceEditor::mouseReleaseEvent(QMouseEvent* event)
{
    QsciScintilla::mouseReleaseEvent(event);
    noteStatus();
}

// The lines in view lie far beyond the styled text (a jump to the end of a large file): the
// idle styling would take its time to reach them. They are styled at once, as if nothing
// before them were open (a string or a bracket), and the styled text is set back to where it
// was, so the idle styling goes on from there and styles them again once it knows what comes
// before them.
void SourceEditor::styleViewAhead()
{
    // Below this the component's own slice of styling before each drawing catches up.
    constexpr long kFarAhead = 256 * 1024;
    const long styled = SendScintilla(SCI_GETENDSTYLED);
    const long firstLine = SendScintilla(SCI_DOCLINEFROMVISIBLE, SendScintilla(SCI_GETFIRSTVISIBLELINE));
    const long viewStart = SendScintilla(SCI_POSITIONFROMLINE, firstLine);
    if (!m_lexer || viewStart - styled < kFarAhead)
        return;
    const long lastLine = firstLine + SendScintilla(SCI_LINESONSCREEN) + 1;
    const long viewEnd = lastLine + 1 < SendScintilla(SCI_GETLINECOUNT)
                             ? SendScintilla(SCI_POSITIONFROMLINE, lastLine + 1)
                             : length();
    SendScintilla(SCI_COLOURISE, viewStart, viewEnd);
    SendScintilla(SCI_STARTSTYLING, styled, 0L);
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
    dropShownBlock();
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(positionFromOffset(end)),
                  positionFromOffset(start));
    noteStatus();
}

qsizetype SourceEditor::selectionStartOffset() const
{
    const std::optional<Block> block = currentBlock();
    if (!block)
        return offsetFromPosition(SendScintilla(SCI_GETCURRENTPOS));
    return offsetFromPosition(std::min(block->anchor, block->caret));
}

qsizetype SourceEditor::caretOffset() const
{
    return offsetFromPosition(SendScintilla(SCI_GETCURRENTPOS));
}

qsizetype SourceEditor::selectionEndOffset() const
{
    const std::optional<Block> block = currentBlock();
    if (!block)
        return offsetFromPosition(SendScintilla(SCI_GETCURRENTPOS));
    return offsetFromPosition(std::max(block->anchor, block->caret));
}
