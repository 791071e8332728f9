#pragma once

// The company's real-estate register, every property whatever the month (main
// menu "Cadastro de Imóveis ...").

#include "registry/RelCadastrais.h"

class TRptCadImoveis : public TRelDadosMes {
public:
    TRptCadImoveis();
};

void ImprimeCadImoveis(bool Preview);
