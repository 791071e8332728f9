#pragma once

// The civil-liability policies of a reinsurance broker in the month, by number.

#include "registry/RelCadastrais.h"

class TRptApoliceResponsabilidadeCivil : public TRelCadastral {
public:
    TRptApoliceResponsabilidadeCivil();
};

void ImprimeApoliceResponsabilidadeCivil(bool Preview);
