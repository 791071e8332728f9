#pragma once

// Access keys of menus. A menu finds an item by the letter after its "&"; two
// shown items with one letter make the key only highlight them in turn, and
// on the menu bar even an item that is not shown keeps its key, so that
// Alt+letter alternates between the shown menu and the hidden one. The items'
// captions keep their letters where they are unique; the later of two shown
// items with one letter takes another letter of its caption (a word's first
// letter first), and a menu bar item that is not shown has none while hidden.
// An item shown again, or given a new caption, is worked out afresh from its
// own caption each time.

#include <QChar>
#include <QString>

class QMenuBar;

namespace vek::ui {

// The access key of a caption, in upper case ("&Editar" -> 'E', "P&rovisões"
// -> 'R'); a null QChar when it has none ("&&" is a plain ampersand).
QChar mnemonicOf(const QString &caption);

// Gives the shown items of the bar, and of every menu under it, one access
// key each. Call it after the menus' items were shown, hidden or renamed.
void makeMnemonicsUnique(QMenuBar *bar);

} // namespace vek::ui
