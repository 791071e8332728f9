#pragma once

// How the company numbers its policies and endorsements in the month: one page
// per kind with the key's components and the rule in words.

#include "registry/RelCadastrais.h"

class TRptRelApoliceEndosso : public TRelDadosMes {
public:
    TRptRelApoliceEndosso();
    vek::report::Band *qrbGrupo; // one per kind, each on a page of its own
};

void ImprimeRelApoliceEndosso(bool Preview);
