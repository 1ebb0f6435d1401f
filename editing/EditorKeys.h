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

// Shift, Ctrl, Alt and the like pressed on their own: the start of a combination.
bool isModifier(int key);

} // namespace EditorKeys
