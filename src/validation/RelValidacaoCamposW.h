#pragma once

// The printed field warnings of a validation run ("C" records).

#include "validation/RelValidacaoBase.h"

class TrptRelValidacaoCamposW : public TRptCamposValidacao {
public:
    TrptRelValidacaoCamposW(const QString &Empresa, const TListaRegraW &Lista, QDate Mes);
};

// Prints the list for the company and month on the current printer; an empty list prints nothing.
void ImprimeRelValidacaoCamposW(const QString &Empresa, const TListaRegraW &Lista, QDate Mes);
