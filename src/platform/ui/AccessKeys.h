#pragma once

class QKeyEvent;
class QObject;

namespace vek::ui {

// A key pressed with Alt (and no Ctrl) is an access key: a menu, a label's
// "&" or a button takes it as its shortcut. When none does, it never reaches
// an edit, a memo, a combo box, a list or a grid (nor a grid's cell editor)
// as a character: nothing happens, as the user asked for no text. Characters
// typed with AltGr (no Alt, or Ctrl+Alt where the keyboard says AltGr so)
// still type. Installs one application-wide filter; calling it again does
// nothing.
void installAccessKeyGuard();

// Whether a key press is an Alt chord that would otherwise type its
// character into the control it was sent to.
bool isStrayAccessKey(const QObject *receiver, const QKeyEvent *e);

} // namespace vek::ui
