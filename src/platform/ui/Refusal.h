#pragma once

class QFocusEvent;
class QWidget;

namespace vek::ui {

// After a control refused what it holds (its box already shown), the focus
// goes back to it with its whole text selected, so that what is typed next
// replaces it, once the event that took the focus away is over. Until the
// focus has arrived, no control checks what it holds when it loses the focus
// and no click moves a grid's cell: the focus passing through them on its way
// back is not the user leaving them, and a second box would only take the
// focus away again. While a message box is up the return waits for it to
// close. One return at a time: a refusal while one is under way leaves the
// focus to it. Nothing returns to a control no longer visible (its window was
// closed or cancelled).
void returnFocusAfterRefusal(QWidget *control);
bool focusReturning();

// Whether the focus moving away from a control is the user leaving it, so
// that what it holds is checked (and refused) now. It is not when:
// - the menu bar (Alt, or a menu opened by its key) or a popup (a menu, a
//   context menu, a list or a calendar dropped down) took the focus: the
//   user has not left the control, what it holds is checked when they do,
//   and a box shown while a menu opens would close it under the code that
//   opens it;
// - the user went to another program's window (no window of the program is
//   active): the control gets the focus back when they return, and what it
//   holds is checked when they leave it;
// - the focus is passing through on its way back to a refused control
//   (returnFocusAfterRefusal);
// - the control's window is being cancelled (cancelWindow): what it holds
//   goes with the pending change, unchecked.
// Every check a control makes as it loses the focus asks this first.
bool isLeave(const QWidget *control, const QFocusEvent *e);
// The same for a change told by QApplication::focusChanged, which says
// where the focus went but not why.
bool isLeave(const QWidget *control, const QWidget *to);

// The user went to another program's window: no window of the program is
// active, and the window the system gives the keys to is none of the
// program's. (While the program only goes from one of its windows to
// another, a dialog just closed, the system still names the program's.)
bool anotherProgramActive();

// Marks a window (or the part of one that goes) as cancelled, before the
// action that hides it: until it is shown again no control in it is left as
// it goes (isLeave), so that no box asks about a change being dropped.
void cancelWindow(QWidget *window);

// Selects the whole text of a line or text edit (nothing for other controls).
void selectWholeText(QWidget *control);

} // namespace vek::ui
