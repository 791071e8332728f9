#pragma once

// The lines of business the company operates in the month, by name.

#include "registry/RelCadastrais.h"

class TRptRamosOpera : public TRelCadastral {
public:
    TRptRamosOpera();
};

void ImprimeRamosOpera(bool Preview);
