#pragma once

// The print-out of one reinsurance contract of either generation: its terms,
// kinds, cover, dates, clauses and commissions, the lines (groups) it covers,
// the participation of each company (a list for a global cover, a crosstab of
// companies by covered item otherwise) and the portfolios transferred into it.
// The contracts by line print straight to the printer, the contracts by group
// go to the preview. docs/reinsurance.md.

#include "frame/RelatBase.h"
#include "reinsurance/ContratosRsg.h"

#include <QStringList>
#include <memory>

// What the print-out of a generation names differently.
struct TRelContratosGeracao {
    const char *RamosCobertos;     // "Ramos Cobertos:"
    const char *CoberturaPorItens; // "Cobertura por ramo"
    const char *RetencaoPorItem;   // "(informada para cada ramo)"
    const char *CabecalhoItem;     // heading of the covered items
    const char *TituloCruzado;     // caption of the crosstab's first column
    bool Visualiza;                // preview, else straight to the printer
};
const TRelContratosGeracao &RelContratosGeracao(const TGeracaoContratos &g);

// The header label of the participation crosstab: each column's code followed
// by blanks up to (93 / columns) - 7 characters.
QString RotuloColunasParticipacao(const QStringList &codigos);

class TRptContratosResseguro : public TfrmRelat {
public:
    // Reads the contract crsID of the current company and month; Encontrado()
    // tells whether there is one.
    explicit TRptContratosResseguro(int crsID, const TGeracaoContratos &g = GeracaoPorRamo());

    bool Encontrado() { return !sqlContrato.isEmpty(); }
    // The participation: the crosstab of a cover by items, laid out on the
    // column header and detail; a global cover's list is already there.
    void PreparaParticipacao();

    vek::report::QueryDataSource sqlContrato, sqlRamos, sqlTipos, sqlParticipacao, sqlTitulos, sqlTransferencias;
    vek::report::RowsDataSource semLinhas; // the data of a crosstab without columns
    vek::report::Band *qrbContrato, *qrbRamos, *qrbCabParticipacao, *qrbParticipacao;
    bool Tipos[7] = {};                    // the kinds ticked, in the catalogue's order

private:
    QString Texto(const char *campo) const;
    QString Numero(const char *campo) const;
    bool Global() const;
    void LinhasRamos();
    void LinhasTransferencias();

    const TGeracaoContratos &g_;
    const TRelContratosGeracao &r_;
    int crsID_;
};

class TRptContratosResseguroR : public TRptContratosResseguro {
public:
    explicit TRptContratosResseguroR(int crsID) : TRptContratosResseguro(crsID, GeracaoPorGrupo()) {}
};

// The report of the contract prepared for printing, or null when the current
// month has no such contract.
std::unique_ptr<TRptContratosResseguro> MontaContratoResseguro(const TGeracaoContratos &g, int crsID);

// Prints the contract on the current printer (by line) or shows it in the
// preview (by group); nothing, and no message, without such a contract.
void ImprimeContratosResseguro(int crsID);
void ImprimeContratosResseguroR(int crsID);
