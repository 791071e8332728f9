#pragma once

// The representation offices of an admitted reinsurer in the month, by street;
// landscape.

#include "registry/RelCadastrais.h"

class TRptRepresentacao : public TRelCadastral {
public:
    TRptRepresentacao();
};

void ImprimeRepresentacao(bool Preview);
