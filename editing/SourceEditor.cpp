#include "editing/SourceEditor.h"

#include "editing/EditorAccessible.h"
#include "editing/SourceEditorAction.h"

#include <QAccessible>
#include <QFont>
#include <QKeyEvent>
#include <QPalette>
#include <QScrollBar>

#include <algorithm>

// The editor's core: its set-up, gutter and change bar, the caret's status and the recorded
// edits. The look, the line list, the keys and the offsets are in the SourceEditor*.cpp files
// beside this one.

namespace {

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
