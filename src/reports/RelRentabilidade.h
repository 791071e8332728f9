#pragma once

// The returns of the investment funds behind the PGBL and VGBL plans: quadros
// 49, 49A and 49B (one line per fund and plan kind, with the plan's short
// name) and 49C and 49D (one line per fund registered in the month). They are
// five rows of the list family (frame/RelatLista.h), landscape, each with the
// "TOTAL:" line of its six amounts.

#include "frame/RelatLista.h"

#include <QDate>

enum class TRentabilidade {
    PGBL,               // 49 (quaID 58)
    Diferimento,        // 49A (231)
    Beneficio,          // 49B (232)
    FundosDiferimento,  // 49C (341)
    FundosBeneficio,    // 49D (342)
    Quantidade,         // the number of reports: it stays last
};

// The month from which 49A and 49B read the fund's mnemonic from the fund
// register instead of the stored CETIP code.
inline const QDate InicioMnemonico(2009, 4, 1);

// The list of the member for the month.
TRelatorioLista ListaRentabilidade(TRentabilidade membro, QDate mes);
// The short name the member prints for a plan kind; empty for a kind it does not name.
QString NomeCurtoPlano(TRentabilidade membro, int tpCodigo);

void ImprimePGBLRent(bool Preview);
void ImprimePGBLRentdiferimento(bool Preview);
void ImprimePGBLRentBeneficio(bool Preview);
void ImprimeRentFundosDiferimento(bool Preview);
void ImprimeRentFundosBeneficio(bool Preview);
