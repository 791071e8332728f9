#pragma once

// The one-page statement that the validation of the current company and
// month found nothing ("nada consta").

#include "validation/RelValidacaoBase.h"

class TRptNadaConsta : public TRptValidacaoBase {
public:
    TRptNadaConsta();
};

// Prints it on the current printer.
void ImprimeNadaConsta();
