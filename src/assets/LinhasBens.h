#pragma once

// The asset lines of a company's month (BensVinculados): the one query with
// which every asset master lists a page of lines, the table that says how each
// master binds it, the numbering of new lines, their deletion and the quadro
// 21 totals (AtivosLivres) of the tied-asset windows. Plain functions: the
// master windows (assets/MestreBens.h) and the tests call them.

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <span>

namespace vek::sql {
class Connection;
}
namespace vek::data {
class DataSet;
}

// What a list page lists: bonds ("T"), shares ("A"), real estate ("I") or
// other investments ("O" with "M").
enum class TEspecieBens { Titulos, Acoes, Imoveis, Outras };

// How a master binds the line query for one page.
struct TLigacaoBens {
    const char *Mestre;       // the master window's class
    const char *Dados;        // the page's dataset
    TEspecieBens Especie;
    const char *Indicador1;   // asset kinds listed; nullptr: none
    const char *Indicador2;
    const char *Situacao;     // the plan situation listed ("N", "B")
    bool SituacaoNula;        // lines without a situation are listed too
    const char *Operacao;     // the line code
    const char *Tabela = nullptr; // the line table; nullptr: BensVinculados
};

// The line table of a page: BensVinculados, or BensAtivosFIE for the fund register.
QString TabelaLinhasBens(const TLigacaoBens &ligacao);

// Every master's pages, in the order of the masters' notebooks.
std::span<const TLigacaoBens> LigacoesBens();
// The pages of one master (by class name); empty when it has none.
std::span<const TLigacaoBens> LigacoesMestre(const QString &mestre);
// The page of a master by its dataset; throws when there is none.
const TLigacaoBens &LigacaoBens(const QString &mestre, const QString &dados);

// The line query of a page: the lines of :entCodigo and :mrfMesAno whose
// asset type is in force in the month and of kind :Indicador1 or
// :Indicador2, of the page's situation and code :Operacao, ordered by type.
QString SqlLinhasBens(const TLigacaoBens &ligacao);
// Closes the dataset and binds the page's kinds and code (the caller binds
// the company and month before it opens it).
void ParametrizaLinhasBens(vek::data::DataSet &dados, const TLigacaoBens &ligacao);

// The number of a new line of the company's month: the greatest bmvID of
// every code plus 1. An empty month gives 0 to a share or real-estate line
// (acoes) and 1 to a bond or other-investment line. tabela: the line table
// (BensVinculados, or BensAtivosFIE for the fund register's lines).
int ProximoBmvIDLinha(vek::sql::Connection &c, const QString &empresa, QDate mes, bool acoes,
                      const char *tabela = "BensVinculados");
// Posts the new line on the dataset with its number, taken in the same
// transaction that inserts it; gives the number.
int GravaLinhaNova(vek::data::DataSet &linha, bool acoes);
// The same with the number a master gives (proximo runs inside the transaction).
int GravaLinhaNumerada(vek::data::DataSet &linha, const std::function<int()> &proximo);

// Deletes the list's current line: parameters named as the list's fields.
QString SqlExclusaoLinhaBens();
// The same in another line table (BensAtivosFIE).
QString SqlExclusaoLinhaBens(const QString &tabela);
// Finds the line of the current company and month again; false when it is gone.
bool LocalizaLinhaBens(vek::data::DataSet &dados, const QVariant &bmvID);

// Quadro 21 of the tied assets: the situation's rows of AtivosLivres with
// their asset type when it is in force in the month.
QString SqlAtivosTipos();
QString SqlExclusaoAtivosTipos();
// The row of that type code (kept as text: "0123" stays "0123") and situation.
bool LocalizaAtivoTipo(vek::data::DataSet &dados, const QString &bemCodigo, const QString &situacao);
// The name of the kind of an asset type: "Ações", "Títulos públicos",
// "Outras aplicações", "Imóveis"; empty for another kind.
QString TipoNomeBens(const QString &indicador);

// The title of a master's page: " <before the first '-'> - <caption> - <after it>".
QString TituloPaginaBens(const QString &item, const QString &legenda);
