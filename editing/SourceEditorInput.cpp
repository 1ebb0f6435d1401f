#include "editing/SourceEditor.h"

#include "editing/EditorComponent.h"
#include "editing/EditorKeys.h"
#include "editing/EditorLook.h"
#include "editing/LineEnds.h"
#include "editing/ShownRows.h"
#include "editing/SourceEditorAction.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>

#include <algorithm>

// The edit commands, and the input the component hands over: keys, mouse gestures, the
// pop-up menu.

namespace {
using S = QsciScintillaBase;
} // namespace

// --- edit commands

bool SourceEditor::hasSelection() const
{
    const std::optional<SelectedRange> range = KeptSelection::current(*m_view);
    return range && !range->isEmpty();
}

void SourceEditor::copySelection()
{
    const std::optional<SelectedRange> range = KeptSelection::current(*m_view);
    if (!range || range->isEmpty())
        return;
    m_view->SendScintilla(S::SCI_COPYRANGE, static_cast<unsigned long>(range->start()),
                          range->end());
}

void SourceEditor::cutSelection()
{
    const Action action(*this);
    const std::optional<SelectedRange> range = KeptSelection::current(*m_view);
    if (!range || range->isEmpty() || isReadOnly())
        return;
    copySelection();
    dropShownBlock();
    m_view->SendScintilla(S::SCI_SETSEL, static_cast<unsigned long>(range->start()), range->end());
    m_view->SendScintilla(S::SCI_CLEAR);
    noteStatus();
}

void SourceEditor::pasteAtCaret()
{
    const Action action(*this);
    editKeepingSelection([this] { m_view->SendScintilla(S::SCI_PASTE); });
    noteStatus();
}

void SourceEditor::selectAllText()
{
    dropShownBlock();
    // Anchor at the start, caret at the end (the component's own select-all leaves the caret at
    // the start).
    m_view->SendScintilla(S::SCI_SETSEL, 0UL, length());
    noteStatus();
}

void SourceEditor::insertLineAtCaret()
{
    const Action action(*this);
    // Inserting at the caret leaves the caret before the new line end.
    m_view->SendScintilla(S::SCI_INSERTTEXT, caretPosition(), "\n");
    noteStatus();
}

void SourceEditor::deleteCaretLine()
{
    const Action action(*this);
    dropShownBlock();
    m_view->SendScintilla(S::SCI_LINEDELETE);
    noteStatus();
}

void SourceEditor::replaceCharacters(int startOffset, int endOffset, const QString& text)
{
    if (isReadOnly())
        return;
    const long first = positionOfCharacter(startOffset);
    const long last = endOffset < 0 ? length() : positionOfCharacter(endOffset);
    const long from = std::min(first, last);
    const long to = std::max(first, last);
    const QByteArray given = text.toUtf8();
    QByteArray bytes(given.size(), Qt::Uninitialized);
    bytes.truncate(LineEnds::copyWithLf(given, bytes.data()));
    if (from == to && bytes.isEmpty())
        return;
    const Action action(*this);
    m_typed.reset();
    dropShownBlock();
    // A caret at the place of the edit ends after the new text, as after typing it; one
    // elsewhere moves with the text around it.
    const long caret = caretPosition();
    const bool caretAtEdit = !hasSelection() && caret >= from && caret <= to;
    // The target's replacement is one step of the component's history, whatever it removes
    // and inserts, and takes NUL bytes as they are.
    m_view->SendScintilla(S::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), to);
    m_view->SendScintilla(S::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()),
                          bytes.constData());
    if (caretAtEdit)
        m_view->SendScintilla(S::SCI_SETEMPTYSELECTION,
                              static_cast<unsigned long>(from + bytes.size()));
    noteStatus();
}

void SourceEditor::editKeepingSelection(const std::function<void()>& edit)
{
    if (m_kept)
        m_kept->editKeeping(edit);
    else
        edit();
}

void SourceEditor::dropShownBlock()
{
    KeptSelection::drop(*m_view);
}

// --- keys

void SourceEditor::runKeyAction(int action)
{
    using A = EditorKeys::Action;
    switch (A(action)) {
    case A::Undo:
        undoEdit();
        break;
    case A::Redo:
        redoEdit();
        break;
    case A::Cut:
        cutSelection();
        break;
    case A::Copy:
        copySelection();
        break;
    case A::Paste:
        pasteAtCaret();
        break;
    case A::SelectAll:
        selectAllText();
        break;
    case A::InsertLine:
        insertLineAtCaret();
        break;
    case A::DeleteLine:
        deleteCaretLine();
        break;
    case A::None:
        break;
    }
}

// A tab typed at a caret without a selection is typed text like any other character, so that it
// joins the undo step of the characters typed before it; the component's own Tab would open a
// step of its own.
bool SourceEditor::typeTab()
{
    if (m_view->SendScintilla(S::SCI_GETSELECTIONS) != 1 ||
        !m_view->SendScintilla(S::SCI_GETSELECTIONEMPTY))
        return false;
    m_view->SendScintilla(S::SCI_ADDTEXT, 1UL, "\t");
    m_view->SendScintilla(S::SCI_CHOOSECARETX);
    m_view->SendScintilla(S::SCI_SCROLLCARET);
    return true;
}

bool SourceEditor::componentEvent(QEvent* event)
{
    // The editor's own bindings win over the window's shortcuts while it has the focus.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (EditorKeys::actionOf(key->key(), key->modifiers()) != EditorKeys::Action::None) {
            event->accept();
            return true;
        }
    }
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::ContextMenu: {
        const Action action(*this);
        return m_view->componentEvent(event);
    }
    default:
        return m_view->componentEvent(event);
    }
}

// Mouse gestures (a middle-button paste, a drag and drop) and the pop-up menu act on the
// viewport.
bool SourceEditor::componentViewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Paint:
        m_look->styleViewAhead();
        if (m_shown)
            return m_shown->paint(static_cast<QPaintEvent*>(event), [this](QPaintEvent* paint) {
                return m_view->componentViewportEvent(paint);
            });
        return m_view->componentViewportEvent(event);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Drop:
    case QEvent::ContextMenu: {
        const Action action(*this);
        return m_view->componentViewportEvent(event);
    }
    default:
        return m_view->componentViewportEvent(event);
    }
}

void SourceEditor::componentKeyPress(QKeyEvent* event)
{
    // Tab is typed into the text, so the keyboard leaves the editor by F6 and Shift+F6.
    switch (EditorKeys::focusStepOf(event->key(), event->modifiers())) {
    case EditorKeys::FocusStep::Next:
        focusNextChild();
        event->accept();
        return;
    case EditorKeys::FocusStep::Previous:
        focusPreviousChild();
        event->accept();
        return;
    case EditorKeys::FocusStep::None:
        break;
    }
    const EditorKeys::Action action = EditorKeys::actionOf(event->key(), event->modifiers());
    if (action != EditorKeys::Action::None) {
        runKeyAction(int(action));
        event->accept();
        return;
    }
    const EditorKeys::Edit edit =
        isReadOnly()
            ? EditorKeys::Edit::None
            : EditorKeys::editOf(event->key(), event->modifiers(), event->text(), overwriteMode());
    if (edit != EditorKeys::Edit::None) {
        // Typing, Tab, Return, Backspace and Delete may join the undo step of the key before;
        // deleting a word or part of a line, and typing over text in overwrite mode, never do.
        m_typing = edit == EditorKeys::Edit::Typing;
        editKeepingSelection([&] {
            if (event->key() != Qt::Key_Tab || !typeTab())
                m_view->componentKeyPress(event);
        });
        // The component closes its step around these even when they change nothing, so what
        // is typed next starts a step of its own.
        if (!m_typing)
            m_typed.reset();
        m_typing = false;
    } else {
        // A modifier pressed on its own is the start of a combination (Ctrl+C on the kept
        // selection, say), not a command.
        if (!EditorKeys::isModifier(event->key()))
            dropShownBlock();
        m_view->componentKeyPress(event);
    }
    syncCaretShape();
    noteStatus();
}

void SourceEditor::componentMousePress(QMouseEvent* event)
{
    dropShownBlock();
    m_view->componentMousePress(event);
    noteStatus();
}

void SourceEditor::componentMouseRelease(QMouseEvent* event)
{
    m_view->componentMouseRelease(event);
    noteStatus();
}
