#pragma once

// The print-out of the traditional pension plans (kind 1) or individual-life
// plans (kind 2) of the company: one band per plan, with its tables grouped
// as the detail window enables them (GruposTabuas).

#include "frame/RelatBase.h"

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
