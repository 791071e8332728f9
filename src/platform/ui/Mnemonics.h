#pragma once

// Access keys of menus. A menu finds an item by the letter after its "&"; two
// shown items with one letter make the key only highlight them in turn, and
// on the menu bar even an item that is not shown keeps its key, so that
// Alt+letter alternates between the shown menu and the hidden one. The items'
// captions keep their letters where they are unique; the later of two shown
// items with one letter takes another letter of its caption (a word's first
// letter first), and a menu bar item that is not shown has none while hidden.
// An item shown again, or given a new caption, is worked out afresh from its
// own caption each time. The letters a window of the document area takes for
// its own controls are not the bar's while it is the active one: Alt+letter
// then reaches the window's control, and the bar's item takes another letter.

#include <QChar>
#include <QSet>
#include <QString>

class QAction;
class QMenuBar;
class QWidget;

namespace vek::ui {

// The access key of a caption, in upper case ("&Editar" -> 'E', "P&rovisões"
// -> 'R'); a null QChar when it has none ("&&" is a plain ampersand).
QChar mnemonicOf(const QString &caption);

// Gives the shown items of the bar, and of every menu under it, one access
// key each; the bar's items none of the letters in reserved. Call it after
// the menus' items were shown, hidden or renamed, and when the letters
// reserved change.
void makeMnemonicsUnique(QMenuBar *bar, const QSet<QChar> &reserved = {});

// The caption an item was given, with the access key it was given: an item
// copied from another (the market's items into "Editar") takes this, not the
// caption as the keys were moved on the original, so that the copy's key is
// worked out the same way however often the menus were rebuilt before.
QString givenCaption(const QAction *item);

// The access keys the controls inside a window take (upper case): its
// buttons and boxes to tick, the labels of its fields, its group titles and
// page tabs, shown or not.
QSet<QChar> mnemonicsIn(const QWidget *window);

} // namespace vek::ui
