#pragma once

// The printed value-rule errors of a validation run ("V" records).

#include "validation/RelValidacaoBase.h"

class TRptValidacao : public TRptCruzamentoValidacao {
public:
    TRptValidacao(const QString &Empresa, const TListaRegra &Lista, QDate Mes);
};

// Prints the list for the company and month on the current printer; an empty list prints nothing.
void ImprimeValidacao(const QString &Empresa, const TListaRegra &Lista, QDate Mes);
