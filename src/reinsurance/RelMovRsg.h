#pragma once

// The printed reinsurance movements of the month, one line per movement row
// of a contract: ceded by line (quadro 51, id 133), accepted by line (51A,
// 318), ceded and accepted by reinsurance group (51R and 51AR, 332 and 333)
// and the accepted summary of quadro 100 (321). One landscape report driven by
// a row of MembrosMovRsg; docs/reinsurance-movements.md.

#include "frame/RelatBase.h"

#include <QDate>
#include <QString>
#include <span>

struct TColunaMovRsg {
    const char *Titulo;
    const char *Campo;
};

struct TMembroMovRsg {
    int Quadro;
    const char *Titulo;
    const char *Vazio;               // the message when nothing was entered
    bool Aceite;                     // Aceites/AceitesR, else Cessoes/CessoesR
    bool PorGrupo;                   // the group tables, else the line tables
    bool TrocaModalidade;            // no modality column before 04/2008
    const char *PrimeiroTitulo;      // "Ramo", "Ramos", "Grupo"
    const char *TituloResseguradora;
    std::span<const TColunaMovRsg> Valores;
};

std::span<const TMembroMovRsg> MembrosMovRsg();
const TMembroMovRsg &MembroMovRsg(int quadro);

// The member's rows of the company and month (:entCodigo, :mrfMesAno).
QString SqlMovRsg(const TMembroMovRsg &m);
// Whether the modality column prints in the month.
bool ModalidadeVisivel(const TMembroMovRsg &m, QDate mes);

class TfrmRelatMovRsg : public TfrmRelat {
public:
    explicit TfrmRelatMovRsg(const TMembroMovRsg &m);

    const TMembroMovRsg &Membro;
    vek::report::QueryDataSource sqlMovRsg;
    vek::report::Band *qrbTitulos, *qrbDetalhe;
    QDate MesReferencia; // the header's month, kept when the window is made
};

// Nothing entered: the member's message; otherwise the preview or the printing.
void ImprimeMovRsg(const TMembroMovRsg &m, bool Preview);
