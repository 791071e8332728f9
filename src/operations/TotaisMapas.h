#pragma once

// The totals of the maps by line of business: for the company and month, one
// row per line of business in force (whether the company operates it or not),
// one column per field in force of the value quadros of the maps, the stored
// value of each line and field, and a last row of column totals. Read-only
// and modal, opened by "&Totais" of the maps window. docs/operations.md
// describes it.

#include "frame/FormVEK.h"
#include "platform/text/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class TKervoStringGridEx;

namespace vek::sql {
class Connection;
}

// The quadros whose fields are totalled (the maps' value quadros and Quadro 51).
const QList<int> &QuadrosTotaisMapas();

// The statements of the totals for the month: the fields that make the
// columns (cmpID, cmpTitulo), the crosstab of the values by line (ColunaPivot,
// then ID_<cmpID> per field), and the headings of the fields (QUANUM, cmpID,
// CMPTITULO). Parameters mrfMesAno and, for the crosstab, entCodigo.
QString SqlColunasTotaisMapas();
QString SqlTituloTotaisMapas();
QString SqlCrosstabTotaisMapas(vek::sql::Connection &conexao, QDate mes);

namespace vek::report {
class DataSource;
}

// The headings of the crosstab's value columns (ID_<cmpID>), found by the
// field id in the heading rows (QUANUM, cmpID, CMPTITULO), in whatever order
// they come: "Quadro " and the quadro's number (without the "Q" a number may
// start with) into quadros, the field's title into campos.
void CabecalhosTotaisMapas(const QStringList &colunas, vek::report::DataSource &titulos, QStringList &quadros,
                           QStringList &campos);

// What the grid shows, as texts.
struct TTabelaTotaisMapas {
    QStringList Quadros;        // per value column: "Quadro 2"
    QStringList Titulos;        // per value column: the field's title
    QStringList Rotulos;        // per line: group code, " - " and the line's name
    QList<QStringList> Valores; // per line and value column: "#,##0.00", empty for no value
    QStringList Totais;         // per value column
};
TTabelaTotaisMapas MontaTotaisMapas(vek::sql::Connection &conexao, const QString &empresa, QDate mes);

// "#,##0.00" with the decimal comma and the thousands point, whatever the
// system's locale; a column's total, summed as decimals, from its own digits.
QString FormataTotalMapas(double valor);
QString FormataTotalMapas(const vek::text::Decimal &valor);

class TfrmTotaisMapas : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmTotaisMapas(QWidget *owner = nullptr);

    QLabel *lblTotais;
    TKervoStringGridEx *KervoStringGridEx1;
    QPushButton *btnSair;

    void PreencheGrade();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void AdicionaColuna(const QString &cabecalho);
};

// Fills the window for the current company and month and shows it modally.
void AbreTotaisMapas();
