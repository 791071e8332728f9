#pragma once

// The regions in which the company operates in the month: the process number
// and eight boxes, black for a region operated.

#include "registry/RelCadastrais.h"

class TRptRegioes : public TRelDadosMes {
public:
    TRptRegioes();
    vek::report::Band *qrbRegioes;
    vek::report::Item *shpRegiao[8];
};

void ImprimeRegioes(bool Preview);
