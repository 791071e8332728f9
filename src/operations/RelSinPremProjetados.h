#pragma once

// The printed projections of claims and premiums (Quadro 82) of the current
// company and month: one block per group, line and operating region of a line
// that has its start row, the premiums at the left and the claims at the
// right, one line per field of the catalogue valid in the month, and the
// column totals at the end. The lines are added at run time.

#include "frame/RelatLista.h"

#include <QDate>
#include <QFont>
#include <vector>

class TInsereControlesQR;

namespace vek::sql {
class Connection;
}

// A printed line: a field of the quadro and its short title.
struct TTituloProjecao {
    int cmpID;
    QString Titulo;
};
// The fields of one grouping (0 premiums, 1 claims) valid in the month, in
// their order, titled by cmpTituloResumido (the full title when it has none).
std::vector<TTituloProjecao> TitulosProjecoes(vek::sql::Connection &conexao, QDate mes, int grupamento);
// The column of a field in the report's query.
QString ColunaProjecao(int cmpID);
// One row per group, line and region of the company and month whose line has
// a start row, with both sides side by side: a field's column is its sum, 0
// when the side has other fields but not this one, NULL when the side has no
// value at all in that block.
QString SqlProjecoesRelatorio(const std::vector<TTituloProjecao> &premios,
                              const std::vector<TTituloProjecao> &sinistros);

class TRptSinistrosPremiosProjetados : public TRelDadosMes {
public:
    TRptSinistrosPremiosProjetados();

    std::vector<TTituloProjecao> TitulosPremios, TitulosSinistros;
    vek::report::Band *banDados = nullptr;
    vek::report::Band *banTotais = nullptr;

    // Adds the lines of both sides to the detail and summary bands.
    void MontaCampos(TInsereControlesQR &fabrica, const QFont &fonte);
};

void ImprimeSinistrosPremiosProjetados(bool Preview);
