#pragma once

// The capitalisation plan register as plain functions: the statements of the
// list, the periods, the indices and their look-ups, the payment combo, the
// checks and the duplicate test of a save, the quota start months, the batch
// write of a plan's periods and indices, and the guard and cascade of a
// delete. The windows (CadPlanosCapit.h) wire them up.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vek::sql {
class Connection;
}
namespace vek::data {
class DataSet;
}
struct TFalhaPlano;

inline constexpr int TipoPlanoCapitalizacao = 3;
inline constexpr int QuadroPlanosCapit = 213;

// From January 2002 on a plan shows its code and its indices name their index.
bool VigenciaPlanosCapitalizacao(QDate mes);

// The list (parameters entCodigo, tpCodigo), the plan's periods and its index
// rows (ENTCODIGO, PLNCODIGO), the index types ordered by description.
QString SqlCadPlanosCapit();
QString SqlPeriodosPlano();
QString SqlIndicesPlano();
QString SqlTiposPlanoIndices();

// The payment combo: its items, and the item of a stored value (-1: none).
QStringList ItensFormaPagamento();
int ItemFormaPagamento(const QString &forma);

// The checks of a save in their order: the process number, then the name.
TFalhaPlano VerificaPlanoCapit(const QString &numProc, const QString &nomePlano);

// Whether the company has a capitalisation plan with the process number, the
// name and the trade name (an empty value matches an empty one).
bool PlanoCapitDuplicado(vek::sql::Connection &conexao, const QString &empresa, const QString &numProc,
                         const QString &nomePlano, const QString &nomeFantasia);

// A quota start month as MesesCota holds it: between double quotes.
QString MesCota(const QVariant &mes);
// The start months of the index rows, each once per row, in row order;
// without the row skipped (-1: none), which is the one being entered.
QStringList MesesCotaDe(const vek::data::DataSet &indices, int linhaIgnorada = -1);

// Writes a plan's rows of Periodo or PlanoIndices from what the dataset
// holds: the plan's stored rows go and each row of the dataset is inserted
// with the plan's company and code. Runs inside the caller's transaction.
void GravaLinhasPlano(vek::sql::Connection &conexao, const QString &tabela, const QString &empresa, int plano,
                      const vek::data::DataSet &linhas);

// The delete guard: throws EVekError with the message of the first table
// (movements, periods, indices, quarterly redemptions) that names the plan.
void VerificaExclusaoPlanoCapit(vek::sql::Connection &conexao, const QString &empresa, int plano);
// The plan's periods, title movements and title provisions of every month.
void ApagaDependenciasPlanoCapit(vek::sql::Connection &conexao, const QString &empresa, int plano);
