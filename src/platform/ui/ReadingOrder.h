#pragma once

// Tab in reading order. A window's Tab stops are visited left to right, then
// down, whatever order the controls were created in: a block (readsAsBlock)
// is read whole where it stands, its own controls in reading order inside
// it; the controls of a plain panel that only lays them out are read in the
// lines of the block around it, so two columns of fields read row by row. The order is worked out from where the
// controls are when Tab is pressed, so pages, rows built later and controls
// shown or hidden on the way are always in their place.
//
// A window calls focusNextInReadingOrder from its focusNextPrevChild (the base
// window does); controls that handle Tab themselves (grids moving from cell to
// cell) still do, and hand the focus on once they are done.

#include <QList>
#include <QStringList>

class QWidget;

namespace vek::ui {

// What the user sees as one block: a group box, a framed panel, tabs, a
// scrolling area (a grid, a list), a splitter and its panes.
bool readsAsBlock(const QWidget *w);

// The Tab stops of a window in the order Tab visits them: enabled, shown
// controls that take the focus by Tab and that the user can change (a
// control whose "readOnly" property is true, or that stands in such a group,
// is none). A combo box, spin box, list, table or text box is one stop; a
// scroll area is read through.
QList<QWidget *> tabStopsInReadingOrder(QWidget *window);

// Moves the focus from the window's focus widget to the next (or previous)
// stop, wrapping round, with the Tab (Backtab) focus reason; from a control
// that is no stop (a read-only field the user clicked into), to the stop
// after (before) where it stands. False when the focus is not in the window
// or no stop follows it.
bool focusNextInReadingOrder(QWidget *window, bool next);

// Where a window's own order differs from reading order for a few controls:
// those named (object names of controls of the window) are visited in the
// order given, taking the places reading order gives them.
void setTabSequence(QWidget *window, const QStringList &names);

} // namespace vek::ui
