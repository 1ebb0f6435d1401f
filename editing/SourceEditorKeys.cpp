#include "editing/SourceEditor.h"

#include "editing/SourceEditorAction.h"

#include <QKeyEvent>
#include <QMouseEvent>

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
    const long firstLine =
        SendScintilla(SCI_DOCLINEFROMVISIBLE, SendScintilla(SCI_GETFIRSTVISIBLELINE));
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
