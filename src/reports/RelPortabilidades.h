#pragma once

// The portability reports of quadros 44A (transfers between two plans of the
// company, Transferencias) and 44B (transfers with another company,
// TransferenciasExternas): each in two members, the other plans (kind 1) and
// the PGBL family (kinds 4 to 9 and 15 to 18). One block per transfer with
// the kinds' names and the plans' process texts (plans/RegrasTransferencias.h).

#include "frame/RelatLista.h"

enum class TPortabilidadeRel {
    TransfOutros,    // TRptTransfOutros: internal, other plans, landscape
    TransfPGBL,      // TRptTransfPGBL: internal, PGBL family
    PortaExtOutros,  // TRptPortaExtOutros: external, other plans
    PortaExtPGBL,    // TRptPortaExtPGBL: external, PGBL family
    Quantidade,      // the number of reports: it stays last
};

class TRptPortabilidade : public TRelDadosMes {
public:
    explicit TRptPortabilidade(TPortabilidadeRel membro);
    const TPortabilidadeRel Membro;
    // The member's text for nothing entered.
    QString MensagemVazio() const;
};

// The direction of an external transfer as the member prints it: "Aceitação"
// and "Cessão" for the other plans, "Receita" and "Despesa" for the PGBL
// family ("R" and "D"); nothing for any other letter.
QString TipoTransfPortabilidade(TPortabilidadeRel membro, const QString &traTipoTransf);

void ImprimeTransfOutros(bool Preview);
void ImprimeTransfPGBL(bool Preview);
void ImprimePortaExtOutros(bool Preview);
void ImprimePortaExtPGBL(bool Preview);
