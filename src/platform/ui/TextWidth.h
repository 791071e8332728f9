#pragma once

// How wide a line edit must be to show a text whole: a text wider than the
// room inside the edit's frame is scrolled, and a number so scrolled loses
// its sign and first digits, or its last ones.

#include <QStringList>

#include <functional>

class QFont;
class QLineEdit;
class QString;
class QTableView;
class QWidget;

namespace vek::ui {

// The width a line edit in the style and font of model (the edit itself, or
// the widget whose children the edits will be) needs to show text without
// scrolling it: the text, the cursor, the edit's inner margins and its frame.
int lineEditWidthFor(const QWidget *model, const QString &text);

// The whole pixels a line of text takes in the font: its width with the
// fractions of a pixel rounded up (a view elides a text wider than its room
// by any fraction, so a width rounded to the nearest pixel may cut it).
int textWidth(const QFont &font, const QString &text);

// Of texts, the one that takes the most room in the font (as textWidth
// measures it; empty for none). Measuring a text whole costs two or three
// times adding the widths of its characters, which the kerning of a text
// only narrows: a text is measured whole only where that sum reaches the
// widest found so far.
QString widestOf(const QFont &font, const QStringList &texts);

// The width a column of the table view needs to show text whole in a cell
// of its own font: the text (textWidth), the focus frame's margin and a pixel
// on each side, and the grid line when the grid is shown.
int tableCellWidthFor(const QTableView *view, const QString &text);

// From now on the edit, whenever it is not being edited (it has not the
// focus and holds no typed text) and applies() holds (always, when not
// given), keeps its cursor at the front: a text wider than the edit, however it was set (setText puts
// the cursor at the end, even when the text stays the same), shows its first
// characters (a number's sign and head), not its tail. Entered or typed
// into, the edit has its cursor at the end again, where setText put it.
void showStartWhenNotEditing(QLineEdit *edit, std::function<bool()> applies = {});

} // namespace vek::ui
