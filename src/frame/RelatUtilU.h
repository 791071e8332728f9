#pragma once

// Crosstab reports: the SQL that turns value rows (one per key and cmpID) into
// one column per field, and the run-time layout of such a report's cells.

#include "platform/report/DataSource.h"
#include "platform/report/Report.h"
#include "platform/sql/FieldType.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace vek::sql {
class Connection;
}

// A typed parameter of the column query.
struct TParametrosRecord {
    QString Nome;
    QVariant Valor;
    vek::FieldType Tipo = vek::FieldType::Unknown;
};
using TParametrosConsultas = QList<TParametrosRecord>;

void AddCrosstabParam(TParametrosConsultas &Params, const QString &Name, const QVariant &Value,
                      vek::FieldType Tipo);

// Builds the crosstab SQL into Result. The column query (SQLColunas with
// Params, which are cleared after use) gives the column ids (first field) and
// captions (second field); each becomes Funcao(IIF(Pivot = id, Valor, 0)),
// named "ID_" + id when ColunaPorID, else by its caption. For the quadros whose
// field list is appended ("in ( ids )" after From) the ids are listed. TotalColuna
// adds EXACTSUM(Valor) AS Total; TotalLinha adds a row "Total" that sums every
// column, printed after the other rows, which keep their OrderBy. Both totals
// are summed as decimals (EXACTSUM) and print to the cent at any width. A Rotulo of
// several expressions ("B.tpNome, R.ufNome") gives columns ahead of
// ColunaPivot, named by their alias or column; the total row then reads
// "Total" in the first of them.
// Answers false, with Result empty, when the column query has no row: the
// report has no field column and nothing to print. Errors of the column query
// raise DatabaseError.
bool BuildCrosstabQuery(vek::sql::Connection &Conexao, const QString &Rotulo, const QString &Pivot,
                        const QString &Valor, const QString &Funcao, const QString &SQLColunas,
                        const QString &From, const QString &GroupBy, const QString &OrderBy, int QuaID,
                        TParametrosConsultas &Params, bool TotalLinha, bool TotalColuna, bool ColunaPorID,
                        QString &Result);

// The heading of a crosstab column: for a field named "ID_" + id, the caption
// (first field) of the row of Titulos whose second field is that id; any other
// field, or an id not found, keeps the field's name.
QString CrosstabColumnCaption(const QString &Campo, vek::report::DataSource &Titulos);

// Lays the cells of a crosstab out on the report's column-header, detail and
// (when there is one) summary bands: the first column (Titulo over the data's
// first field, bold) and the value columns wrapped over as many lines per
// record as ColunasPorLinha asks, with their headings from Titulos and the
// values right-aligned with ",#0.00". Raises "Erro na configuração: Cabeçalho
// ou Detalhe ausente." without a column-header or a detail band. Queries not yet
// open are opened; the report's data becomes Dados when it has none.
void BuildCrosstabReport(vek::report::Report &Report, const QString &Titulo, vek::report::DataSource &Dados,
                         int ColunasPorLinha, vek::report::DataSource &Titulos);
