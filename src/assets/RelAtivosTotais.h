#pragma once

// Quadro 21, "Quadro 21 - Bens Vinculados - Ativos Totais" (A4 landscape): the
// company's quadro-21 rows of the month (AtivosLivres), one line per asset
// type with its free, covering and total amounts, the new plans first and the
// blocked plans on a new page under their own title, the pages numbered on
// through both parts, and the sums of both parts at the end.

#include "frame/RelatBase.h"
#include "frame/RelatSituacao.h"

#include <memory>

class TRptAtivosTotais : public TfrmRelat {
public:
    // Binds the current company and month and opens sqlEntidade; a failure raises.
    TRptAtivosTotais();
    std::unique_ptr<TPartesSituacao> Partes;
    vek::report::Band *qrbCabecalho, *qrbDetalhe, *qrbResumo;
};

// Nothing to print: the message; otherwise the preview or the printing.
void ImprimeAtivosTotais(bool Preview);
