#pragma once

// Whether a box or a cell that shows an amount shows it whole: a number cut
// on the left (its sign, its first digits) or on the right reads as another
// number. Measured as the control draws: an edit scrolls its text when the
// text with the cursor is wider than the room inside its frame; a cell
// clips or elides what is wider than the cell less its margins.

#include <QString>
#include <QStringList>

class QAbstractItemView;
class QLabel;
class QLineEdit;

namespace vek::test {

// A number as the system shows it: "1.234,56", "-9.999.999.999.999,99",
// "12", "0,01"; or written without thousands points: "1234567,89", ",00".
bool TextoDeValor(const QString &texto);

// The pixels an edit's text needs, and those it has, as the edit draws it.
int LarguraPrecisa(const QLineEdit *e);
int LarguraDisponivel(const QLineEdit *e);

// Why the text of the edit, the label or a cell of the view is not shown
// whole ("mostra "...": precisa de n px, tem m"), or nothing. The view's
// cells are those that show a number, in its first linhas rows.
QString TextoCortado(const QLineEdit *e);
QString TextoCortado(const QLabel *l);
QStringList CelulasCortadas(const QAbstractItemView *v, int linhas = 200);

} // namespace vek::test
