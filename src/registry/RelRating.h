#pragma once

// The ratings of an admitted reinsurer in the month, by agency.

#include "registry/RelCadastrais.h"

class TRptRating : public TRelCadastral {
public:
    TRptRating();
};

void ImprimeRating(bool Preview);
