#pragma once

// The company's contact persons of the month under each kind of contact valid
// in the month; the state only for the kinds that require one.

#include "registry/RelCadastrais.h"

class TRptContatosPessoas : public TRelDadosMes {
public:
    TRptContatosPessoas();
    vek::report::Band *qrbGrupo; // one per kind of contact
};

void ImprimeContatosPessoas(bool Preview);
