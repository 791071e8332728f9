#pragma once

// What the registration window's pages of lines, reinsurers and groups
// operated decide and write without their controls: the data of the month
// that hangs on an item (a line of a group of lines, a reinsurer, a
// reinsurance group) and its removal when the item is taken away, the
// register columns of a reinsurer the company starts to operate with, and the
// company lists of the reinsurers page from 09/2008.
//
// Every removal runs in one transaction: a statement that fails leaves every
// row where it was and the error goes on to the caller.

#include "platform/sql/Connection.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// --- the data that hangs on an item -------------------------------------------------------

// The checks (each finds data when it returns a row, or a count above 0) and
// the deletions, in their order, of one kind of item. Their parameters are
// :entCodigo, :mrfMesAno and the item's key.
struct TCascata {
    QStringList Verificacoes;
    QStringList Exclusoes;
};

// A line of business of a group of lines (:ramCodigo, :graCodigo): the
// projected claims and premiums, the contracts' links to the line, the
// cessions and acceptances, the maps by term of cover, the values by line and
// by region and the retained premiums and claims of that line.
const TCascata &CascataRamo();
// A reinsurer on the check list (:rsgID): contracts' links, cessions,
// acceptances, the business with it as a ceding company, the guaranteed
// provisions and its ratings.
const TCascata &CascataResseguradora();
// A reinsurance group (:grrCodigo): the group contracts' movements and links,
// the movements by group and the retained premiums and claims of the group.
const TCascata &CascataGrupo();
// A company of the company lists (:rsgID): the reinsurer's tables and their
// group-contract twins (fourteen tables).
const TCascata &CascataCompanhia();

// The item has data of the company and month.
bool ExisteDependencia(vek::sql::Connection &conexao, const TCascata &cascata, const QString &empresa, QDate mes,
                       const vek::sql::Params &chave);
// Deletes it, in one transaction.
void ExecutaCascata(vek::sql::Connection &conexao, const TCascata &cascata, const QString &empresa, QDate mes,
                    const vek::sql::Params &chave);

bool ExisteMovimentoCompanhia(vek::sql::Connection &conexao, const QString &empresa, QDate mes, qint64 rsgID);
void ExcluiMovimentoCompanhia(vek::sql::Connection &conexao, const QString &empresa, QDate mes, qint64 rsgID);

inline const QString MsgCascataRamo = QStringLiteral(
    "As informações de Retenção por Contrato de Resseguro, de Distribuição Regional, de Sinistros e Prêmios "
    "Projetados e de Mapas Demonstrativos para esse ramo serão removidas! Confirma remoção de operação com esse ramo?");
inline const QString MsgCascataResseguradora = QStringLiteral(
    "As informações de Movimentação financeira, de Contratos de resseguro, de Rating de Resseguradora Eventual e de "
    "Provisão de Sinistros a Liquidar relacionadas com essa Resseguradora serão removidas! Confirma remoção da "
    "resseguradora?");
inline const QString MsgCascataGrupo = QStringLiteral(
    "As informações de Retenção por Contrato de Resseguro, Movimentação de Resseguro e de Mapas Demonstrativos para "
    "esse grupo serão removidas! Confirma remoção de operação com esse grupo?");
// The question of a company of the lists, with the item's text.
QString MsgCascataCompanhia(const QString &textoItem);
// The box of a company-list change that could not be stored, with the error's text.
QString MsgErroCompanhias(const QString &erro);

// --- a reinsurer the company starts to operate with ---------------------------------------

// The register columns of OperacaoResseguradoras (null when not given): a company of the regulator's
// register keeps its number in RSSID; an occasional reinsurer, registered by a
// company, keeps that company (ENTCODIGORSGEVENT) and its own number (RSEID).
struct TRegistroResseguradora {
    QVariant Rssid, EntCodigoRsgEvent, Rseid;
};
TRegistroResseguradora RegistroResseguradora(vek::sql::Connection &conexao, const QString &empresa, qint64 rsgID);

// --- the company lists (from 09/2008) -------------------------------------------------------

enum class ListaCompanhias { Disponiveis = 0, Selecionadas = 1 };

// One company of a list.
struct TCompanhia {
    qint64 rsgID = 0;
    QString TipoCompanhia;   // "S" an insurer
    QString rsgNome;
    QString rsgCodigo;
    QString Texto() const { return rsgCodigo + QStringLiteral(" - ") + rsgNome; }
};

// The statement of a list (:entCodigo, :mrfMesAno): the register's companies
// the company does not (Disponiveis) or does (Selecionadas) operate with in
// the month, by kind and name; an insurer (market 2) sees only reinsurers,
// the other markets insurers and reinsurers, nobody brokers. A company
// without a kind counts as an insurer.
QString MontaSqlCompanhias(ListaCompanhias lista, int mercado);
QList<TCompanhia> CarregaListaCompanhias(vek::sql::Connection &conexao, const QString &empresa, QDate mes,
                                         int mercado, ListaCompanhias lista);

// The company starts to operate with the register's company rsgID.
void IncluiCompanhia(vek::sql::Connection &conexao, const QString &empresa, QDate mes, qint64 rsgID);
// The company stops operating with it: when the month holds its data, confirma
// is asked (with the question) and a No leaves the company untouched (false);
// otherwise its data and its row go.
bool RemoveCompanhia(vek::sql::Connection &conexao, const QString &empresa, QDate mes, const TCompanhia &companhia,
                     const std::function<bool(const QString &pergunta)> &confirma);

// The batches of ">" and "<": every company in one transaction; a failure
// leaves none of them changed and goes on to the caller.
void IncluiCompanhias(vek::sql::Connection &conexao, const QString &empresa, QDate mes, const QList<qint64> &rsgIDs);
void RemoveCompanhias(vek::sql::Connection &conexao, const QString &empresa, QDate mes,
                      const QList<TCompanhia> &companhias,
                      const std::function<bool(const QString &pergunta)> &confirma);
