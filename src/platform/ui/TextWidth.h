#pragma once

// How wide a line edit must be to show a text whole: a text wider than the
// room inside the edit's frame is scrolled, and a number so scrolled loses
// its sign and first digits, or its last ones.

#include <functional>

class QLineEdit;
class QString;
class QWidget;

namespace vek::ui {

// The width a line edit in the style and font of model (the edit itself, or
// the widget whose children the edits will be) needs to show text without
// scrolling it: the text, the cursor, the edit's inner margins and its frame.
int lineEditWidthFor(const QWidget *model, const QString &text);

// From now on the edit, whenever it is not being edited (it has not the
// focus and holds no typed text) and applies() holds (always, when not
// given), keeps its cursor at the front: a text wider than the edit, however it was set (setText puts
// the cursor at the end, even when the text stays the same), shows its first
// characters (a number's sign and head), not its tail. Entered or typed
// into, the edit has its cursor at the end again, where setText put it.
void showStartWhenNotEditing(QLineEdit *edit, std::function<bool()> applies = {});

} // namespace vek::ui
