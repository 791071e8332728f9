#pragma once

// The printed field errors of a validation run ("O" records).

#include "validation/RelValidacaoBase.h"

class TrptRelValidacaoCampos : public TRptCamposValidacao {
public:
    TrptRelValidacaoCampos(const QString &Empresa, const TListaRegra &Lista, QDate Mes);
};

// Prints the list for the company and month on the current printer; an empty list prints nothing.
void ImprimeRelValidacaoCampos(const QString &Empresa, const TListaRegra &Lista, QDate Mes);
