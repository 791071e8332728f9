#pragma once

// A company's months at the widest values their columns hold, derived from
// the schema and the field catalogue: the fixture of the tests that open
// every window over values a field can only just hold.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vek::sql {
class Connection;
}

namespace vek::test {

class TestDb;

// A number column holds 15 significant digits, its decimals among them. The
// values of one with casas decimals, as text with a point: the widest
// positive one ("9999999999999.99" with 2), 123456789012345 with the point
// casas places from the right, and the smallest step ("0.01").
QString MaiorNumero(int casas);
QString NumeroMisto(int casas);
QString MenorNumero(int casas);

// The decimals the catalogue gives a number column of a table
// (bib_DefCampos.cmpCasasDecimais of its table and name; for a table of
// values keyed by field, those of the row's field cmpID), those the windows
// show a few columns the catalogue does not describe with (the questionnaire's
// loan rates, 5), 2 for any other.
int CasasDoCampo(vek::sql::Connection &c, const QString &tabela, const QString &coluna, const QVariant &cmpID = {});

// In the rows of the company in the months given (every row of the company
// in a table without a month column), every number column (REAL) outside the
// primary key holds, row by row in turn, the widest positive value, the
// widest negative one, the mixed one and the smallest step, at the decimals
// the catalogue gives the column (bib_DefCampos.cmpCasasDecimais of its table
// and name; for a table of values keyed by field, those of the row's field;
// 2 where the catalogue gives none); and every text column of 20 characters
// or more that holds a text holds, row by row in turn, the texts given: an
// empty one is the row's own text at the column's full length (the default).
void AlargaMeses(TestDb &db, const QString &empresa, const QList<QDate> &meses,
                 const QStringList &textos = {QString()});

// In the same rows, every number column that holds a value holds it with
// digits beyond those it is shown with: 0.00012345 more where the catalogue
// gives it two decimals (12.34 becomes 12.34012345), as many places further
// right for each decimal more (at 15 significant digits).
void DecimaisAlemDosMostrados(TestDb &db, const QString &empresa, const QList<QDate> &meses);

} // namespace vek::test
