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

// Whether a control lost the focus only to the menu bar (Alt, or a menu
// opened by its key) or to a popup (a menu, a context menu, a list or a
// calendar dropped down): the user has not left it, and what it holds is
// checked when they do. A box shown while a menu opens would close it under
// the code that opens it.
bool popupTookTheFocus(const QFocusEvent *e);

// Selects the whole text of a line or text edit (nothing for other controls).
void selectWholeText(QWidget *control);

} // namespace vek::ui
