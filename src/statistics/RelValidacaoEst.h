#pragma once

// The printed error list of a statistics run: one row per failed check, in
// the order recorded, with its texts, values, operator and justification,
// under the page header of the company and month. A4 landscape, previewed.

#include "frame/RelatBase.h"
#include "statistics/ErrosEst.h"

class TrptRelValidacaoEst : public TfrmRelat {
public:
    explicit TrptRelValidacaoEst(const est::TListaErrosEst &lista);

    // The rows again from the list: runs before every rendering.
    void qrBasicoBeforePrint();
    // The text with every occurrence of the character replaced.
    static QString BuscaTroca(const QString &texto, QChar procurado, const QString &troca);

    vek::report::Band *QRBand1;

private:
    void AjustaLinha(vek::report::Band &banda);

    const est::TListaErrosEst &lista_;
    vek::report::RowsDataSource linhas_;
};

// Previews the list when it holds a check; nothing otherwise.
void ImprimeRelValidacaoEst(const est::TListaErrosEst &lista);
