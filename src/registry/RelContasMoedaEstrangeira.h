#pragma once

// The company's foreign-currency accounts of the month, by bank.

#include "registry/RelCadastrais.h"

class TRptContasMoedaEstrangeira : public TRelCadastral {
public:
    TRptContasMoedaEstrangeira();
};

void ImprimeContasMoedaEstrangeira(bool Preview);
