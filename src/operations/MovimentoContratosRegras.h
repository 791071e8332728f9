#pragma once

// What the reinsurance movement pages of the maps decide without their
// controls. A page shows the movements of one contract and reinsurer, one row
// per reinsurance kind of the contract, for the line and group (or the
// reinsurance group) chosen in the window. The pages are members of a table
// (TPaginaMovimento); the tables they read and write are those of a contract
// generation (reinsurance/ContratosRsg.h). docs/operations.md describes them.

#include "platform/text/Decimal.h"
#include "reinsurance/ContratosRsg.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vek::sql {
class Connection;
}

// A movement page of a map window.
struct TPaginaMovimento {
    int QuaID;
    bool Aceite;                      // accepted movements (else ceded)
    const char *Pagina;               // the notebook page
    const char *Contratos;            // the contract chooser
    const char *Resseguradoras;       // the reinsurer chooser
    const char *RotuloResseguradoras; // its caption
    const char *Grade;                // the movement grid
    const char *Texto;                // the kind's title under the grid; null: none
    bool Total;                       // the row total is a column
    bool SaidaEscolhe;                // leaving the contract chooser chooses as a click does
    bool Cotados;                     // the grid covers the admitted market rated above AA+
};

// The three pages of the maps by line and the two of the maps by group.
const std::vector<TPaginaMovimento> &PaginasMovimentoRamos();
const std::vector<TPaginaMovimento> &PaginasMovimentoGrupos();

// A value column of a movement grid.
struct TColunaMovContrato {
    const char *Campo;
    const char *Titulo;
};
// The value columns of the ceded or accepted rows, in the grid's order.
const std::vector<TColunaMovContrato> &ColunasMovContrato(bool aceite);
// The columns the row total adds up (every value column).
QStringList CamposValorMovimento(bool aceite);
// The row total: the sum of the values as decimals, an empty one counting as 0.
vek::text::Decimal TotalMovimento(const QVariantList &valores);

// The texts of the notice pages, for lines or for groups.
QString MsgContratosIncompletos(const TGeracaoContratos &g);
QString MsgSemContratos(const TGeracaoContratos &g);
// The explanation of a grid's columns.
QString DicaGradeMovimento(const TPaginaMovimento &p);
inline const QString DicaModalidade =
    QStringLiteral("Descrição completa da Modalidade (Tipo de Resseguro do Contrato).");

// The item the window has chosen: the values of the generation's item columns
// (group and line, or reinsurance group), in the order of ColunasItem.
using TItemMovimento = QStringList;

// Statements of the page's lists. Parameters: entCodigo, mrfMesAno, the item
// columns by name, and
// - contracts (crsID, crsNumero, by number): crsCessaoAceite;
// - reinsurers (rsgID, rsgCodigo, rsgNome, trsCodigo, by name): crsID;
// - movements (every column of the movement table and cmpTitulo, by title): crsID, rsgID.
QString SqlContratosDoItem(const TGeracaoContratos &g);
QString SqlResseguradorasMovimento(const TGeracaoContratos &g);
QString SqlMovimentos(const TGeracaoContratos &g, bool aceite);
// The key columns of the movement rows, as a dataset names them ("a;b").
QString ChaveMovimentos(const TGeracaoContratos &g);

// Every contract of the company and month has a reinsurer, and every one
// covering items (cover "P") has an item.
bool ContratosCompletos(vek::sql::Connection &c, const TGeracaoContratos &g, const QString &empresa, QDate mes);
// Some contract of the kind covers the chosen item.
bool ExistemContratos(vek::sql::Connection &c, const TGeracaoContratos &g, const QString &empresa, QDate mes,
                      const TItemMovimento &item, bool aceite);

// Where a movement row lives.
struct TChaveMovimento {
    QString Empresa;
    QDate MesAno;
    TItemMovimento Item;
    int CrsID = 0;
    int RsgID = 0;
};

// Creates, in one transaction, the row of each kind of the contract that the
// reinsurer does not have yet for the item, with every value empty; gives
// the number created (criadas, when given, gets their kinds), or nothing
// when the contract has no kind. Rows of kinds the contract no longer has stay.
std::optional<int> PreparaMovimentos(vek::sql::Connection &c, const TGeracaoContratos &g, bool aceite,
                                     const TChaveMovimento &k, QList<int> *criadas = nullptr);
// Removes, of the kinds given, the rows of the key whose every value is still
// empty: the rows PreparaMovimentos made for a choice the user left without
// typing a value, so that looking at a contract writes nothing.
void DescartaMovimentosVazios(vek::sql::Connection &c, const TGeracaoContratos &g, bool aceite,
                              const TChaveMovimento &k, const QList<int> &tipos);
