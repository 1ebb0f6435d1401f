#pragma once

#include <functional>

class QAbstractItemView;
class QMenuBar;
class QWidget;

// What lets the window be used by keyboard alone, beyond what each control does by itself.
namespace KeyboardAccess {

// F10 opens the first menu of the menu bar, as on the desktop; the arrow keys then reach the
// other menus, those without an Alt letter among them.
void openMenuBarWithF10(QWidget& window, QMenuBar& bar);

// Return or Enter on the list's current entry runs `act`, as a double click on the entry does.
// The current entry is always the selected one, so that the arrow keys choose the entry that
// a button reading the selection then acts on; a list that has the focus always has one once
// it holds entries.
void actOnReturn(QAbstractItemView& list, std::function<void()> act);

// F6 and Shift+F6 move the focus from a control that keeps Tab for itself (the organizer's
// table, whose cells Tab walks through) to the next or the previous control of the window, as
// they do from the code editors.
void leaveByF6(QWidget& control);

// Where the focus of a control goes when the control can no longer take it: the next control
// on the same page in the Tab order, back round to the page's first one; none when the page
// holds no other control that can take the focus. The page is the one of the nearest page
// control around the control, or its window.
QWidget* neighbourOnPage(const QWidget& control);

} // namespace KeyboardAccess
