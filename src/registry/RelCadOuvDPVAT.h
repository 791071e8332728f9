#pragma once

// The DPVAT ombudsman report: the company's DPVAT process with the market's
// DPVAT ombudsman valid in the reference month.

#include "frame/RelatBase.h"

class TRptCadOuvDPVAT : public TfrmRelat {
public:
    // Refuses (EVekError) a month in which more than one DPVAT ombudsman is valid.
    TRptCadOuvDPVAT();

    // sqlEntidade holds one row per DPVAT process of the company, with the
    // ombudsman's columns (ProcessoOuvidor, NomeOuvidor, ...); it drives the report.
    vek::report::Band *qrbDetalhe;
};

// Prints or previews the DPVAT report; an information box when the company
// has no DPVAT process in the month.
void ImprimeCadOuvDPVAT(bool Preview);
