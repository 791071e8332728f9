#pragma once

// The register report of the ombudsman offices: one block per holder of the
// current company (the current one first) under the company's ombudsman process.

#include "frame/RelatBase.h"
#include "platform/report/DataSetSource.h"

#include <memory>

class TfrmRelCadOuvidoria : public TfrmRelat {
public:
    TfrmRelCadOuvidoria();

    // One row per holder (SqlRelatorioOuvidoria) with the printed texts as
    // calculated fields.
    vek::report::QueryDataSource qryRelatorio;
    // The process band reads dmProcessaOuvidoria's sqlProcessos.
    std::unique_ptr<vek::report::DataSetSource> srcProcessos;
    vek::report::Band *qrbProcesso, *qrbDetalhe;
};

// "(" + area code + ")" + number; the number alone without an area code.
QString FormataTelefoneOuvidoria(const QString &ddd, const QString &numero);

// Prints or previews the register report; "Relatório sem informações." when
// the company has no holder.
void ImprimeRelCadOuvidoria(bool Preview);
