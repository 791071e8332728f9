#pragma once

// The printed value-rule warnings of a validation run ("V" records).

#include "validation/RelValidacaoBase.h"

class TRptValidacaoW : public TRptCruzamentoValidacao {
public:
    TRptValidacaoW(const QString &Empresa, const TListaRegraW &Lista, QDate Mes);
};

// Prints the list for the company and month on the current printer; an empty list prints nothing.
void ImprimeValidacaoW(const QString &Empresa, const TListaRegraW &Lista, QDate Mes);
