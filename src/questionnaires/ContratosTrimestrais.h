#pragma once

// The reinsurance pages of the quarterly questionnaire without widgets: the
// months of the quarter, the contracts a page may still take, what the pages
// list, who is involved in an arbitration, and the writes of their dialogs.
//
// A contract is copied from month to month under the same crsID, so a
// contract is one crsID of the company: the pages list it once, with its
// number from the latest month of the quarter that holds it.

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace vek::sql {
class Connection;
}
namespace vek::data {
class DataSet;
}

// The months of a quarter code (year * 10 + quarter): the first day of its
// first month and the first day of the month after it (January of the next
// year after a fourth quarter). A contract belongs to the quarter when its
// month is on or after Inicio and before Seguinte.
struct TMesesTrimestre {
    QDate Inicio;
    QDate Seguinte;
};
TMesesTrimestre MesesTrimestre(int trimestre);

// What identifies the rows of one page: company, quarter and question.
struct TChavePagina {
    QString Empresa;
    int Trimestre = 0;
    QString Questao;
};

// The contracts of the quarter not yet on a page: crsID and crsNumero, one
// row per contract, by number; a row being edited keeps its own contract
// among them (:crsProprio, null when none). tabela is TrimContratosResseguros
// (Q25) or TrimArbitragensResseguro (Q31). Parameters :entCodigo,
// :dtrTrimestre, :qstCodigo, :Inicio, :Seguinte and :crsProprio.
QString SqlContratosNaoInseridos(const QString &tabela);
// Binds the parameters of the candidates' query (and of the Q25 list);
// proprio is the contract of the row being edited (0: an inclusion).
void DefineParametrosContratos(vek::data::DataSet &ds, const TChavePagina &chave, int proprio = 0);

// Q25's list: crsNumero, crsID and tcrJustificativa of the page's rows, one
// per contract, by number. Same parameters as the candidates.
QString SqlResseguroAssumido();

// The number a page shows for a contract of the company: the one of the
// latest month of the quarter that holds it, or of its latest month before
// that; empty when the company has no such contract.
QString NumeroContrato(vek::sql::Connection &conexao, const QString &empresa, int trimestre, int crsID);

// --- Q25 --------------------------------------------------------------------------------

void IncluiContratoAssumido(vek::sql::Connection &conexao, const TChavePagina &chave, int crsID,
                            const QString &justificativa);
// Moves the row of contract crsID to contract novo with the justification.
void AlteraContratoAssumido(vek::sql::Connection &conexao, const TChavePagina &chave, int crsID, int novo,
                            const QString &justificativa);
void ExcluiContratoAssumido(vek::sql::Connection &conexao, const TChavePagina &chave, int crsID);

// --- Q31 --------------------------------------------------------------------------------

// "Todos" when no reinsurer of the register is missing from the selection,
// the name of the one reinsurer selected, otherwise (none or several) "Parte".
QString TextoEnvolvidos(int faltando, const QStringList &selecionadas);
// The same for an arbitration as stored.
QString Envolvidos(vek::sql::Connection &conexao, const TChavePagina &chave, int crsID);

// The reinsurers the company operated with in the quarter, with the ones
// selected for the arbitration (chkrsgID not empty), by name. Parameters
// :entCodigo, :dtrTrimestre, :qstCodigo, :crsID, :MesAnoInicial,
// :MesAnoFinal and :Descartadas (non-zero: the contract's stored selection
// is to be dropped, so nothing shows ticked).
extern const char *const SqlSourceResseguradoras;
extern const char *const SqlInsereResseguradora;
extern const char *const SqlDeleteResseguradora;

// How many reinsurers are stored for the arbitration of contract crsID.
int ResseguradorasSelecionadas(vek::sql::Connection &conexao, const TChavePagina &chave, int crsID);
// Deletes the reinsurers stored for the arbitrations of those contracts.
void ExcluiResseguradorasArbitragem(vek::sql::Connection &conexao, const TChavePagina &chave, const QSet<int> &contratos);
// Deletes an arbitration and its reinsurers, in one transaction.
void ExcluiArbitragem(vek::sql::Connection &conexao, const TChavePagina &chave, int crsID);
