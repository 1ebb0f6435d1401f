#include "editing/EditorKeys.h"

namespace EditorKeys {

Action actionOf(int key, Qt::KeyboardModifiers modifiers)
{
    modifiers &= ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_Z:
            return Action::Undo;
        case Qt::Key_X:
            return Action::Cut;
        case Qt::Key_C:
        case Qt::Key_Insert:
            return Action::Copy;
        case Qt::Key_V:
            return Action::Paste;
        case Qt::Key_A:
            return Action::SelectAll;
        case Qt::Key_N:
            return Action::InsertLine;
        case Qt::Key_Y:
            return Action::DeleteLine;
        default:
            return Action::None;
        }
    }
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_Z)
        return Action::Redo;
    if (modifiers == Qt::ShiftModifier && key == Qt::Key_Delete)
        return Action::Cut;
    if (modifiers == Qt::ShiftModifier && key == Qt::Key_Insert)
        return Action::Paste;
    if (modifiers == Qt::AltModifier && key == Qt::Key_Backspace)
        return Action::Undo;
    return Action::None;
}

Edit editOf(int key, Qt::KeyboardModifiers modifiers, const QString& text, bool overwriting)
{
    modifiers &= ~Qt::KeypadModifier;
    const bool deletes = key == Qt::Key_Backspace || key == Qt::Key_Delete;
    if (deletes && (modifiers == Qt::ControlModifier ||
                    modifiers == (Qt::ControlModifier | Qt::ShiftModifier)))
        return Edit::Step;
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return Edit::None;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return Edit::Typing;
    case Qt::Key_Tab:
        return modifiers == Qt::NoModifier ? Edit::Typing : Edit::None;
    default:
        if (text.isEmpty() || text.front() < QChar(u' ') || text.front() == QChar(u'\x7f'))
            return Edit::None;
        return overwriting ? Edit::Step : Edit::Typing;
    }
}

FocusStep focusStepOf(int key, Qt::KeyboardModifiers modifiers)
{
    if (key != Qt::Key_F6)
        return FocusStep::None;
    modifiers &= ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier)
        return FocusStep::Next;
    if (modifiers == Qt::ShiftModifier)
        return FocusStep::Previous;
    return FocusStep::None;
}

bool isModifier(int key)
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

} // namespace EditorKeys
