#pragma once

// The returns of the funds of the company's fund register (CNPJFIE), by
// month, in two twin quadros: the assets in the deferral phase (341) and in
// the benefit phase (342), table RentabilidadeFundos. A member of the family
// is a row of TRentabFundos; the windows are RentabFundos.h.

#include "platform/sql/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>

namespace vek::data {
class DataSet;
}

struct TRentabFundos {
    const char *Nome;           // the windows are frm<Nome> and frm<Nome>Det
    int QuaID;
    const char *Titulo;         // of the list and the detail
};

extern const TRentabFundos RentabDiferimento; // 49C
extern const TRentabFundos RentabBeneficio;   // 49D

inline const char *const MsgSemFundosRentab = "Não há planos disponíveis para serem cadastrados";

// Which funds a detail offers: on insert, those not yet reported in the
// quadro this month; on edit, those and the row's own fund; on view, every
// fund. Always only funds of the register in force in the month.
enum class TModoFundosRentab { Inclusao, Edicao, Visualizacao };

// The company's funds valid in the month (from the first day of the month
// to the end of validity, both dates of the register inclusive), as stored
// (14 digits), in CNPJ order.
QStringList FundosRentabilidade(vek::sql::Connection &conexao, const QString &empresa, QDate mes, int quaID,
                                TModoFundosRentab modo, const QString &fundoProprio = {});

// Before the detail opens on insert: throws MsgSemFundosRentab when every
// fund valid in the month is already reported in the quadro.
void VerificaFundosDisponiveis(vek::sql::Connection &conexao, const QString &empresa, QDate mes, int quaID);

// The labels of a fund of the register: "FIQE: SIM" (a fund of quotas) or
// "FIQE: NÃO" (another window names the kind by its own sigla), and
// "Mnemônico: " with the fund's mnemonic (empty without one). With a plan
// type, only the fund's register row of that type is read.
struct TDescricaoFundo {
    QString FundoCotas;
    QString Mnemonico;
};
TDescricaoFundo DescricaoFundo(vek::sql::Connection &conexao, const QString &empresa, const QString &fundo,
                               const QString &sigla = QStringLiteral("FIQE"), std::optional<int> tipo = std::nullopt);

// The figures of a returns row shown with their display format ("," and the
// decimals); the edit format is the same without the thousands separator.
struct TFormatoColunaRentab {
    const char *Campo;
    const char *Formato;
};
void FormataColunasRentab(vek::data::DataSet &d, std::initializer_list<TFormatoColunaRentab> colunas);
