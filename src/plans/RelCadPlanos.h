#pragma once

// The print-out of the traditional pension plans (kind 1) or individual-life
// plans (kind 2) of the company: one band per plan, with its tables grouped
// as the detail window enables them (GruposTabuas).

#include "frame/RelatBase.h"

// The plans of the company with their company row of the month, their
// benefit type and financial regime (plans without either are left out) and
// the names of their other attributes and biometric tables; columns are
// appended to the select list (", F.funCGC") and joins after the last one.
// The caller adds its WHERE and ORDER BY.
QString SqlPlanosComAtributos(const QString &colunas, const QString &juncoes);

class TRptCadPlanosBeneficios : public TfrmRelat {
public:
    explicit TRptCadPlanosBeneficios(int tipo);

    bool Bloqueada;                    // the company operates blocked pension plans
    vek::report::Band *qrbDetalhe;

private:
    void qrbDetalheBeforePrint(vek::report::Band &banda);
};

// Prints (or previews) the kind's register; nothing when the company has no
// plan of the kind or no header row in the month.
void ImprimeCadPlanosBeneficios(int tipo, bool Preview);
