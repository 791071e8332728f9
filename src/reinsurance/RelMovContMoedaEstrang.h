#pragma once

// Quadro 83 printed (id 319): the month's movements of the company's
// foreign-currency accounts tied to the regulator, one block per account and
// within it one per day, each day between its opening and closing balances
// (MostraSaldos). docs/reinsurance-movements.md.

#include "frame/RelatBase.h"
#include "reinsurance/MovContaMoedaRegras.h"

class TRptMovContMoedaEstrang : public TfrmRelat {
public:
    TRptMovContMoedaEstrang();

    // The movements of the tied accounts (ContasVinculadas, in their order),
    // each account's by day, kind and description, with the calculated
    // fields TipoMov and Conta.
    vek::report::RowsDataSource qryMovConta;
    vek::report::Band *qrGroupConta, *qrGroupData, *qrSaldoFechamDia, *qrbDetalhe;
    vek::report::Item *lblSaldoAbertura, *lblSaldoFechamento;
    TSaldosDia Saldos; // of the day being printed
};

inline const QString MsgSemMovContMoedaEstrang = QStringLiteral(
    "Não foram preenchidas informações sobre Quadro 83 - Movimentação de Contas de Moedas Estrangeiras.");

void ImprimeMovContMoedaEstrang(bool Preview);
