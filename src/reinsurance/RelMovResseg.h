#pragma once

// Quadro 100 printed by ceding company: premiums, indemnities and commissions
// of each ceding company of the month (id 325), or of each ceding company and
// currency (336). One report over the two TMovRessegCedente rows;
// docs/reinsurance-movements.md.

#include "frame/RelatBase.h"
#include "reinsurance/MovRessegCedenteRegras.h"

// The rows of the company and month (:entCodigo, :mrfMesAno) with the ceding
// company's name and the company's, by the ceding company's name and then
// its id; rows whose ceding company (or currency) is unknown are left out.
QString SqlRelMovResseg(const TMovRessegCedente &m);

class TRptMovResseg : public TfrmRelat {
public:
    explicit TRptMovResseg(const TMovRessegCedente &m);

    const TMovRessegCedente &Membro;
    vek::report::Band *qrgCedente, *qrbRodapeCedente = nullptr, *qrbDetalhe = nullptr;
};

inline const QString MsgSemMovRessegCedente =
    QStringLiteral("Não foram preenchidas informações sobre Quadro 100 - Movimentação de Resseguros por Cedentes.");

void ImprimeMovResseg(bool Preview);
void ImprimeMovRessegM(bool Preview);
