#pragma once

// The asset totals reports of the company's month, one row per asset type and
// plan situation, a group (on a new page) per situation:
// - TRptBensTotais (A4 landscape): the free value (lines "L"), the value that
//   covers provisions (lines "S") and their sum;
// - TRptBensAtivosTotais (A4 portrait): the total value, of lines "T", "L"
//   and "S" for new plans and of lines "S" alone for blocked plans.
// Lines without a plan situation and lines of other codes are left out.

#include "frame/RelatBase.h"
#include "frame/RelatSituacao.h"

#include <array>
#include <memory>

// A value column summed per asset type: the line codes it adds up in the
// new-plans half and in the blocked-plans half (one letter per code).
struct TSomaTotaisBens {
    const char *Coluna;
    const char *Novos;
    const char *Bloqueados;
};

struct TColunaTotaisBens {
    const char *Campo;
    const char *Cabecalho;
};

// One report of the family.
struct TRelTotaisBens {
    bool Paisagem;
    const char *LinhasNovos;       // the codes whose lines make a row, new plans
    const char *LinhasBloqueados;  // the same, blocked plans
    std::array<TSomaTotaisBens, 2> Somas;  // Coluna nullptr: none
    std::array<TColunaTotaisBens, 3> Valores; // the printed value columns, left to right
    bool CabecalhoPorPagina;       // headings on every page of a group, not only at its start
    const char *TituloNovos;
    const char *TituloBloqueados;
    const char *Vazio;             // the message when nothing is to be printed
};

const TRelTotaisBens &RelBensTotais();
const TRelTotaisBens &RelBensAtivosTotais();

// The two halves (new plans on :ENTCODIGO and :MRFMESANO, blocked plans on
// :ENTCODIGO2 and :MRFMESANO2) of a report's query, ordered by situation and type.
QString SqlTotaisBens(const TRelTotaisBens &rel);
// The title of a group by its plan situation.
QString TituloTotaisBens(const TRelTotaisBens &rel, const QString &situacao);

class TRptTotaisBens : public TfrmRelat {
public:
    explicit TRptTotaisBens(const TRelTotaisBens &rel);
    const TRelTotaisBens &Relatorio;
    std::unique_ptr<TPartesSituacao> Partes;
    vek::report::Band *qrgSituacao, *qrbRodape, *qrbDetalhe;
};

class TRptBensTotais : public TRptTotaisBens {
public:
    TRptBensTotais() : TRptTotaisBens(RelBensTotais()) {}
};

class TRptBensAtivosTotais : public TRptTotaisBens {
public:
    TRptBensAtivosTotais() : TRptTotaisBens(RelBensAtivosTotais()) {}
};

// Nothing to print: the report's plain message; otherwise the preview (waiting) or the printing.
void ImprimeBensTotais(bool Preview);
void ImprimeBensAtivosTotais(bool Preview);
