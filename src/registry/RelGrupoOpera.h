#pragma once

// The reinsurance groups the company operates in the month, by name.

#include "registry/RelCadastrais.h"

class TRptGruposOpera : public TRelCadastral {
public:
    TRptGruposOpera();
};

void ImprimeGruposOpera(bool Preview);
