#pragma once

// The additional capital based on credit risk and the retained premiums and
// claims: the first-part quadros (85 to 88), any of them by its quadro id and
// titled from the quadro catalogue, and the second part (Quadro 90), both as
// account lists (reports/RelCatalogo.h); and Quadro 91, the list of premiums
// and retained claims under proportional reinsurance by line of business.

#include "frame/RelatLista.h"
#include "reports/RelCatalogo.h"

// The first-part quadros: the quadro given, listed for the company's market,
// titled "number - name" from the catalogue; nothing when it is not listed.
class TRptCapAdRiscCred1 : public TRptCatalogo {
public:
    explicit TRptCapAdRiscCred1(int quaID);
    const int QuadroEscolhido;
};

const TMembroCatalogo &CapAdRiscCred2();
const TRelatorioLista &PremiosSinRet();

void ImprimeCapAdRiscCred1(bool Preview, int quaID);
void ImprimeRelcapadicred2(bool Preview);
void ImprimePremiosSinRet(bool Preview);
