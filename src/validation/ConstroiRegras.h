#pragma once

// The automatic sum rules of a total field ("Constroi" of the rule-base
// editor), the periods they are cut into, and the editor's actions that show
// and run a rule's SQL for the current company and month.

#include <QDate>
#include <QList>
#include <QPair>

namespace vek::sql {
class Connection;
}

// The first day of the month n months after the date's month (before it for n < 0).
QDate DeslocaMes(int n, QDate Data);

// Periods (first days of months, both ends included).
using TPeriodo = QPair<QDate, QDate>;

class TListaPeriodos {
public:
    QList<TPeriodo> Periodos;   // sorted by start, then end; no pair twice
    QList<TPeriodo> Divididos;  // built by Divide, ascending and disjoint

    void Insere(QDate Inicio, QDate Fim);
    // Cuts the periods into consecutive, disjoint periods in each of which
    // the same periods are in force; a gap between periods stays a gap.
    // Without periods there is nothing to cut.
    void Divide();
};

// Builds the automatic rules of a total field from its parcels, in one
// transaction: the field's rules are retired ("X"), then one rule per period
// of Divide is written (the rule already starting there keeps its number,
// others get new numbers from the allocator) and linked to the field's
// quadro. Raises EVek when the field has no parcel (nothing is changed).
// Returns the numbers of the rules built, in period order.
QList<int> ConstroiRegrasAutomaticas(vek::sql::Connection &Conexao, int CmpId);

// Registers the editor's actions that build and test rules (done when the
// program loads).
void RegistraAcoesTestaRegras();
