#pragma once

#include <QString>
#include <Qt>

// The editor's own keys: which command a key runs, and which keys edit at the caret. Pure
// functions of the key, its modifiers and its text.
namespace EditorKeys {

// The editor's own bindings, which act before the window's shortcuts.
enum class Action { None, Undo, Redo, Cut, Copy, Paste, SelectAll, InsertLine, DeleteLine };
Action actionOf(int key, Qt::KeyboardModifiers modifiers);

// How a key that the component handles changes the text at the caret.
enum class Edit {
    None,   // moves, selects or does nothing to the text
    Typing, // a character, Tab, Return, Backspace or Delete: may join the last undo step
    Step,   // deleting a word or part of a line, or typing over text: a step of its own
};
// `overwriting`: the editor is in overwrite mode.
Edit editOf(int key, Qt::KeyboardModifiers modifiers, const QString& text, bool overwriting);

// The way out of a control that keeps Tab for itself, as the editors do: F6 moves the focus on
// to the next control of the window and Shift+F6 back to the previous one. The editor binds
// neither key, and Ctrl+Tab stays with the page controls around it, which turn their pages.
enum class FocusStep { None, Next, Previous };
FocusStep focusStepOf(int key, Qt::KeyboardModifiers modifiers);

// Shift, Ctrl, Alt and the like pressed on their own: the start of a combination.
bool isModifier(int key);

} // namespace EditorKeys
