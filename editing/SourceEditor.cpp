#include "editing/SourceEditor.h"

#include "editing/EditorAccessible.h"
#include "editing/EditorComponent.h"
#include "editing/EditorGutter.h"
#include "editing/EditorLook.h"
#include "editing/ShownRows.h"
#include "editing/SourceEditorAction.h"

#include <QAccessible>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

// The editor's core: its set-up, the caret's status and the recorded edits. The line list and
// the text are in SourceEditorLines.cpp, the commands and the input in SourceEditorInput.cpp.

namespace {
using S = QsciScintillaBase;
} // namespace

SourceEditor::SourceEditor(QWidget* parent)
    : QWidget(parent), m_view(new EditorComponent(*this)),
      m_look(std::make_unique<EditorLook>(*m_view))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // Code page and line ends after the lexer, so nothing the lexer set up can undo them.
    // In UTF-8 mode Scintilla still stores the bytes exactly as given; it only decides how they
    // are drawn and how the caret steps over them.
    m_view->SendScintilla(S::SCI_SETCODEPAGE, S::SC_CP_UTF8);
    m_view->SendScintilla(S::SCI_SETEOLMODE, S::SC_EOL_LF);
    m_view->SendScintilla(S::SCI_SETPASTECONVERTENDINGS, 1);

    // Tab inserts a tab everywhere; the editor never indents or trims by itself.
    m_view->setTabWidth(8);
    m_view->setIndentationsUseTabs(true);
    m_view->setTabIndents(false);
    m_view->setBackspaceUnindents(false);
    m_view->setAutoIndent(false);

    EditorAccessible::install(EditorComponent::staticMetaObject.className());
    // The lexer styles what is drawn, and everything before it first: a jump to the end of a
    // large file would wait for the whole text. Styling beyond a short slice goes on while
    // the program is idle instead (see EditorLook::styleViewAhead).
    m_view->SendScintilla(S::SCI_SETIDLESTYLING, S::SC_IDLESTYLING_TOVISIBLE);
    // Folding still needs its own notices; the text changes are announced before they are made
    // only (see Modification).
    m_view->SendScintilla(S::SCI_SETMODEVENTMASK,
                          S::SC_MOD_BEFOREINSERT | S::SC_MOD_BEFOREDELETE | S::SC_MOD_CHANGEFOLD);
    connect(m_view, &QsciScintillaBase::SCN_MODIFIED, this, &SourceEditor::onModified);
    connect(m_view, &QsciScintillaBase::SCN_UPDATEUI, this, &SourceEditor::noteStatus);
    for (QScrollBar* bar : {m_view->verticalScrollBar(), m_view->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &SourceEditor::noteStatus);
    m_status = currentStatus();
}

// The component goes first, while this editor is whole: it hands its last events (focus,
// hiding) to the editor.
SourceEditor::~SourceEditor()
{
    disconnect(m_view, nullptr, this, nullptr);
    for (QScrollBar* bar : {m_view->verticalScrollBar(), m_view->horizontalScrollBar()})
        disconnect(bar, nullptr, this, nullptr);
    m_shown.reset();
    delete m_view;
}

// --- set-up

void SourceEditor::setUpAsMainEditor()
{
    m_view->SendScintilla(S::SCI_SETENDATLASTLINE, 0);
    m_view->SendScintilla(S::SCI_SETVIRTUALSPACEOPTIONS, S::SCVS_NONE);
    // The horizontal scroll bar follows the longest line drawn instead of a fixed width.
    m_view->SendScintilla(S::SCI_SETSCROLLWIDTH, 1);
    m_view->SendScintilla(S::SCI_SETSCROLLWIDTHTRACKING, 1);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setBraceMatching(QsciScintilla::SloppyBraceMatch);
    m_view->setEdgeMode(QsciScintilla::EdgeNone);
    m_view->SendScintilla(S::SCI_HIDESELECTION, 0);
    m_kept = std::make_unique<KeptSelection>(*m_view);
    m_caretFollowsMode = true;
    syncCaretShape();
    m_gutter = std::make_unique<EditorGutter>(*m_view);
    m_changeBar = std::make_unique<ChangeBar>(*m_view);
    m_shown = std::make_unique<ShownRows>(*m_view);
    m_look->whenApplied([this](const QFont& textFont) {
        m_gutter->applyLook(textFont);
        m_shown->forget();
    });
    refreshGutterNumbers();
}

void SourceEditor::setUpAsDebugEditor()
{
    DebugGutter::attach(*m_view);
    m_look->whenApplied([this](const QFont&) { DebugGutter::fit(*m_view); });
}

void SourceEditor::setUpAsOutputPane()
{
    m_view->setReadOnly(true);
    m_look->removeHighlighter();
}

bool SourceEditor::isReadOnly() const
{
    return m_view->isReadOnly();
}

bool SourceEditor::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod: {
        // A key the component leaves comes here on its way up to the window.
        if (std::exchange(m_keyLeftByComponent, nullptr) == event)
            return QWidget::event(event);
        return QCoreApplication::sendEvent(m_view, event);
    }
    default:
        return QWidget::event(event);
    }
}

void SourceEditor::refreshGutterNumbers()
{
    if (m_gutter)
        m_gutter->refreshNumbers();
}

QString SourceEditor::gutterNumber(int index) const
{
    return m_gutter ? m_gutter->number(index) : QString();
}

QRect SourceEditor::gutterNumberColumn() const
{
    QRect column;
    if (m_gutter)
        column = m_gutter->numberColumn();
    else if (gutterCountsLines())
        column = DebugGutter::numberColumn(*m_view);
    else
        return {};
    return column.translated(m_view->viewport()->mapTo(this, QPoint(0, 0)));
}

void SourceEditor::componentResized()
{
    refreshGutterNumbers();
}

// Change marks and line numbers are kept per line by the component: while any line holds one,
// every line added costs it work of its own, which a load of a million lines would feel. So
// they go with the old text, and the numbers come back for the lines in view only. Called once
// the text is gone: clearing them visits every line, and for line numbers with a notification
// per line.
void SourceEditor::forgetLineMarks()
{
    if (m_changeBar)
        m_changeBar->forget();
    if (m_gutter)
        m_gutter->forgetNumbers();
}

SourceEditor::LineChange SourceEditor::lineChange(int index) const
{
    return m_changeBar ? m_changeBar->at(index) : LineChange::None;
}

void SourceEditor::markLinesSaved()
{
    if (m_changeBar)
        m_changeBar->markSaved();
}

// --- the look

void SourceEditor::setBackgroundColour(const QColor& colour)
{
    m_look->setBackground(colour);
}

QColor SourceEditor::backgroundColour() const
{
    return m_look->background();
}

void SourceEditor::setHighlighter(const PythonHighlighter& highlighter)
{
    m_look->setHighlighter(highlighter);
}

void SourceEditor::removeHighlighter()
{
    m_look->removeHighlighter();
}

std::optional<QString> SourceEditor::highlighterName() const
{
    return m_look->highlighterName();
}

void SourceEditor::setEditorFont(const QFont& font)
{
    m_look->setFont(font);
}

QFont SourceEditor::editorFont() const
{
    return m_look->font();
}

QColor SourceEditor::styleForeground(int style) const
{
    return m_look->styleForeground(style);
}

QColor SourceEditor::stylePaper(int style) const
{
    return m_look->stylePaper(style);
}

QFont SourceEditor::styleFont(int style) const
{
    return m_look->styleFont(style);
}

int SourceEditor::styleAt(int line, int column) const
{
    if (drawnStyleAt(line, column) < 0)
        return -1;
    // The lexer styles text when it is drawn; style the whole line without drawing (a word
    // cut short at the end of the styled range would be styled by what it starts with).
    // Past the last line the start of the next one is -1: to the end of the text.
    m_look->styleRange(0, lineStart(line + 1));
    return drawnStyleAt(line, column);
}

int SourceEditor::drawnStyleAt(int line, int column) const
{
    if (line < 0 || line >= lineCount() || column < 0 || lineStart(line) + column >= lineEnd(line))
        return -1;
    return m_look->storedStyle(lineStart(line) + column);
}

bool SourceEditor::styledToEnd() const
{
    return m_look->styledToEnd();
}

bool SourceEditor::componentCanUndo() const
{
    return m_view->SendScintilla(S::SCI_CANUNDO) != 0;
}

bool SourceEditor::gutterCountsLines() const
{
    return m_view->marginType(0) == QsciScintilla::NumberMargin && m_view->marginLineNumbers(0);
}

std::optional<SourceEditor::RightEdge> SourceEditor::rightEdge() const
{
    if (m_view->edgeMode() != QsciScintilla::EdgeLine)
        return std::nullopt;
    return RightEdge{m_view->edgeColumn(), m_view->edgeColor()};
}

// --- caret and status

int SourceEditor::caretLine() const
{
    return lineOf(caretPosition()) + 1;
}

int SourceEditor::caretColumn() const
{
    // Scintilla's column counts a tab up to the next tab stop.
    return int(m_view->SendScintilla(S::SCI_GETCOLUMN, caretPosition())) + 1;
}

bool SourceEditor::overwriteMode() const
{
    return m_view->SendScintilla(S::SCI_GETOVERTYPE) != 0;
}

bool SourceEditor::blockCaret() const
{
    return m_view->SendScintilla(S::SCI_GETCARETSTYLE) == S::CARETSTYLE_BLOCK;
}

void SourceEditor::scrollToLine(int line)
{
    m_view->SendScintilla(S::SCI_SETFIRSTVISIBLELINE, line);
    noteStatus();
}

int SourceEditor::firstVisibleLine() const
{
    return int(m_view->SendScintilla(S::SCI_GETFIRSTVISIBLELINE));
}

void SourceEditor::syncCaretShape()
{
    if (!m_caretFollowsMode)
        return;
    // A line caret is drawn as a bar under the character while overwriting.
    const long wanted = overwriteMode() ? S::CARETSTYLE_LINE : S::CARETSTYLE_BLOCK;
    if (m_view->SendScintilla(S::SCI_GETCARETSTYLE) != wanted)
        m_view->SendScintilla(S::SCI_SETCARETSTYLE, wanted);
}

SourceEditor::Status SourceEditor::currentStatus() const
{
    Status status;
    status.line = caretLine();
    status.column = caretColumn();
    status.firstVisibleLine = m_view->SendScintilla(S::SCI_GETFIRSTVISIBLELINE);
    status.xOffset = m_view->SendScintilla(S::SCI_GETXOFFSET);
    status.overwrite = overwriteMode();
    status.modified = m_modified;
    status.anchor = m_view->SendScintilla(S::SCI_GETANCHOR);
    status.caret = caretPosition();
    status.selections = m_view->SendScintilla(S::SCI_GETSELECTIONS);
    status.blockAnchor =
        status.selections > 1 ? m_view->SendScintilla(S::SCI_GETSELECTIONNSTART, 1) : 0;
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
    if (EditorAccessible::toolListens() &&
        (now.caret != m_status.caret || now.anchor != m_status.anchor)) {
        QAccessibleTextCursorEvent event(m_view, characterOffset(now.caret));
        EditorAccessible::notify(event);
    }
    m_status = now;
    emit statusChanged();
}

// --- characters as assistive tools count them

// Counted over the component's index of where each line starts in UTF-16 units, which it keeps
// up to date through every change: only the part of one line before the position is counted.
// The index is made at the first count, so that an editor no tool reads never keeps one.
void SourceEditor::useCharacterIndex() const
{
    if (m_characterIndex)
        return;
    m_characterIndex = true;
    m_view->SendScintilla(S::SCI_ALLOCATELINECHARACTERINDEX, S::SC_LINECHARACTERINDEX_UTF16);
}

// A text replaced whole would take the index along through every line it brings in, which
// costs more than making the index afresh at the next count (for 35 MB, 330 ms more on the
// replacement against 135 ms for the new index).
void SourceEditor::dropCharacterIndex()
{
    if (!m_characterIndex)
        return;
    m_characterIndex = false;
    m_view->SendScintilla(S::SCI_RELEASELINECHARACTERINDEX, S::SC_LINECHARACTERINDEX_UTF16);
}

int SourceEditor::characterOffset(long position) const
{
    useCharacterIndex();
    const int line = lineOf(position);
    const long lineOffset =
        m_view->SendScintilla(S::SCI_INDEXPOSITIONFROMLINE, line, S::SC_LINECHARACTERINDEX_UTF16);
    return int(lineOffset + m_view->SendScintilla(S::SCI_COUNTCODEUNITS,
                                                  static_cast<unsigned long>(lineStart(line)),
                                                  position));
}

long SourceEditor::positionOfCharacter(int offset) const
{
    if (offset <= 0)
        return 0;
    useCharacterIndex();
    const long line =
        m_view->SendScintilla(S::SCI_LINEFROMINDEXPOSITION, offset, S::SC_LINECHARACTERINDEX_UTF16);
    const long lineOffset =
        m_view->SendScintilla(S::SCI_INDEXPOSITIONFROMLINE, line, S::SC_LINECHARACTERINDEX_UTF16);
    const auto start = static_cast<unsigned long>(lineStart(int(line)));
    long position =
        m_view->SendScintilla(S::SCI_POSITIONRELATIVECODEUNITS, start, offset - lineOffset);
    // Between the two units of a character the component finds no position (it answers 0):
    // the character's end is taken. Past the end of the text it finds none either: the end.
    if (position <= 0)
        position =
            m_view->SendScintilla(S::SCI_POSITIONRELATIVECODEUNITS, start, offset - lineOffset + 1);
    return position > 0 ? position : length();
}

long SourceEditor::caretPosition() const
{
    return m_view->SendScintilla(S::SCI_GETCURRENTPOS);
}

std::optional<SelectedRange> SourceEditor::selectedRange() const
{
    return KeptSelection::current(*m_view);
}

void SourceEditor::selectPositions(long anchor, long caret)
{
    dropShownBlock();
    m_view->SendScintilla(S::SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
    noteStatus();
}

void SourceEditor::scrollToCaret()
{
    m_view->SendScintilla(S::SCI_SCROLLCARET);
}

// --- recorded edits

void SourceEditor::onModified(int position, int modificationType, const char* /*text*/, int length,
                              int /*linesAdded*/, int /*line*/, int /*foldNow*/, int /*foldPrev*/,
                              int /*token*/, int /*annotationLinesAdded*/)
{
    const bool inserting = modificationType & S::SC_MOD_BEFOREINSERT;
    if (inserting || (modificationType & S::SC_MOD_BEFOREDELETE))
        beforeModification(inserting, position, length, modificationType & S::SC_PERFORMED_USER);
    else if ((modificationType & S::SC_MOD_CHANGEFOLD) && m_shown)
        m_shown->noteFoldChanged();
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
    if (m_kept)
        m_kept->noteChange(position, insert, length);
    if (m_silent > 0)
        return;

    Modification change{
        insert, position, length, lineOf(position), m_view->SendScintilla(S::SCI_GETLINECOUNT), {}};
    if (!insert && EditorAccessible::toolListens())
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
                m_view->SendScintilla(S::SCI_BEGINUNDOACTION);
                m_view->SendScintilla(S::SCI_ENDUNDOACTION);
            }
            m_undo.recorded(starts);
            m_typed =
                m_typing ? std::optional<Typed>(Typed{insert, position, length}) : std::nullopt;
        } else {
            m_typed.reset();
        }
    }
    if (m_actionDepth == 0 && !m_finishQueued) {
        // A change from outside any action the editor sees (a program call to the component):
        // finish it once control is back in the event loop.
        m_finishQueued = true;
        QMetaObject::invokeMethod(
            this, [this] { finishAction(); }, Qt::QueuedConnection);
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
    const long linesAdded = m_view->SendScintilla(S::SCI_GETLINECOUNT) - change.linesBefore;
    if (change.insert && m_crState == CrState::None &&
        rangeBytes(change.position, change.length).contains('\r'))
        m_crState = CrState::Some;
    if (m_changeBar)
        m_changeBar->markChanged(change.firstLine, change.insert, int(linesAdded));
    if (linesAdded != 0 && m_shown)
        m_linesMovedInAction = true;
    m_modified = m_undo.canUndo() || m_undo.hasDropped();
    if (EditorAccessible::toolListens()) {
        const int offset = characterOffset(change.position);
        if (change.insert) {
            QAccessibleTextInsertEvent event(
                m_view, offset, QString::fromUtf8(rangeBytes(change.position, change.length)));
            EditorAccessible::notify(event);
        } else {
            QAccessibleTextRemoveEvent event(m_view, offset, change.removedText);
            EditorAccessible::notify(event);
        }
    }
    emit edited(change.position, change.insert ? 0 : change.length,
                change.insert ? change.length : 0);
}

void SourceEditor::finishAction()
{
    m_finishQueued = false;
    finishModification();
    m_stepDecided = false;
    if (std::exchange(m_linesMovedInAction, false))
        m_look->styleRestOfView();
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
        const long removed = length();
        changeSilently([&] { m_view->SendScintilla(S::SCI_CLEARALL); }, true);
        m_crState = CrState::None;
        m_modified = true;
        emit edited(0, removed, 0);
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
    m_view->SendScintilla(S::SCI_UNDO);
    noteStatus();
}

void SourceEditor::redoEdit()
{
    if (!m_undo.canRedo() || !m_view->SendScintilla(S::SCI_CANREDO))
        return;
    const Action action(*this);
    m_typed.reset();
    dropShownBlock();
    m_undo.redone();
    m_view->SendScintilla(S::SCI_REDO);
    noteStatus();
}

bool SourceEditor::canUndo() const
{
    return m_undo.canUndo() && componentCanUndo();
}
