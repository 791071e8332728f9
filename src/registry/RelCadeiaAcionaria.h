#pragma once

// The two reports of the shareholding chain of the current company: the
// shareholders' (TRptAcionistas, "Acionistas Diretos"), upwards from the
// company, and the participations' (TRptParticipadas), downwards. One group
// per company of the chain that has shareholders (has participations), by
// name, with its level in the chain; under it one block per direct link,
// read for that company by its own query (SqlLista), so that each block
// belongs to its group whatever the order of the chain. The levels come from
// the report chooser's chain list (registry/CadeiaAcionaria.h).

#include "frame/RelatBase.h"
#include "registry/CadeiaAcionaria.h"

class TRptCadeia : public TfrmRelat {
public:
    // The chain set, the companies of the groups and the detail query, opened.
    TRptCadeia(bool acionistas, const TListaCadeia *lista);

    const bool Acionistas;
    const TListaCadeia *Lista; // the chooser's list; null or empty: nothing to print
    QStringList Cadeia;        // ConjuntoCadeia of the current company and month

    vek::report::QueryDataSource sqlEmpresas; // the groups; the report's data
    vek::report::QueryDataSource SqlLista;    // the direct links of the group's company
    vek::report::Band *qrbGrupo, *qrbDetalhe;

    // The level the chain list gives the links of that company (its holders in
    // the shareholders' chain, its holdings in the participations' chain); 0
    // when the list has none.
    int NivelGrupo(qint64 pesID) const;
    // The group's caption: the name, preceded by the level and a blank in the
    // participations' report and for the company itself in the shareholders'.
    QString NomeGrupo() const;

protected:
    // Shares and percentages in three columns, from y down.
    void ColunasAcoes(double y, bool comTotal);
    void Marcas(double y);
};

class TRptAcionistas : public TRptCadeia {
public:
    explicit TRptAcionistas(const TListaCadeia *lista);
};

class TRptParticipadas : public TRptCadeia {
public:
    explicit TRptParticipadas(const TListaCadeia *lista);
};

// quantity / total * 100 with three decimals and " %"; "0 %" when the total is below 0.1.
QString PercentualCadeia(double quantidade, double total);

// The shareholders' report over ListaAcionistas: the information box when the
// company has no row for the month; nothing when the list is missing or empty.
void ImprimeAcionistas(bool Preview);
// The participations' report over ListaParticipadas: silent in both cases.
void ImprimeParticipadas(bool Preview);
