#pragma once

// The register of the company's capitalisation plans: a block per plan with
// its process, names, capitalisation period, payment form and modality, and
// under it the plan's sale periods.

#include "frame/RelatBase.h"

#include <QString>

// The payment form of a plan's code: "PU" single, "PM" monthly, else nothing.
QString FormaPagamentoCapit(const QString &codigo);

class TrptCadPlanCapit : public TfrmRelat {
public:
    TrptCadPlanCapit();

    vek::report::QueryDataSource sqlPeriodo;
    vek::report::Band *qrgPlano = nullptr;
    vek::report::Band *QRSubDetail1 = nullptr;
    bool PrimeiroPeriodo = true; // the captions print on the plan's first period line only

    // The sale periods of the current plan.
    void AbrePeriodos();
};

// Prints (or previews) the register; nothing when the company has no
// capitalisation plan or no header row in the month.
void ImprimeCadPlanCapit(bool Preview);
