#pragma once

// The registration report of quadro 1: the company's identification, address,
// economic group and activity, operations and DPVAT data of the month.

#include "registry/RelCadastrais.h"

class TRptCadastro : public TRelDadosMes {
public:
    TRptCadastro();

    vek::report::Item *lblMercado; // the market after "Natureza: "
};

// The market's name as the report prints it after "Natureza: "; empty for a
// code without one.
QString NomeMercadoCadastro(int mercado);
// True when the DPVAT process text is the adhesion term (blanks around it ignored).
bool TermoAdesaoDPVAT(const QString &processo);

void ImprimeCadastro(bool Preview);
