#pragma once

// The claims rules: the claims retained (file EST270, against quadro 6) and
// the claims outstanding (file EST271, against quadro 7), each by line of
// business (5710, 5711) and by group and line (5766, 5767); and the later
// claims outstanding pair by group and line, 6569 over EST271 (groups other
// than 09 and 13) and 6572 over EST323 (the personal groups), with their
// group check, the codes of ESLCODCESS by the field's place in its block and
// the register check; and the later claims retained pair, 6570 over EST270
// and 6573 over EST322, against the four blocks of quadro 6. One class runs
// them all; what a file asks and what a
// member changes are rows of data (RegrasSinistros.cpp).

#include <QDate>

#include <span>

namespace est {

// The quadro fields a claims file may name, in the order of the totals'
// columns (270: 1780, 1771...; 271: 1767, 1759...); empty for another table.
std::span<const int> CamposSinistrosEst(int tabela);
// The fields a generated claims line of the table names in the month, in
// turn: those of the rule in force whose other side may be the company
// itself (the generator writes the company's code there); before the later
// rules, CamposSinistrosEst's.
std::span<const int> CamposGeradosSinistrosEst(int tabela, QDate mes);
// The fields whose totals the rule in force for the table compares with
// its quadro in the month (CamposSinistrosEst's before the later rules).
std::span<const int> CamposTotaisSinistrosEst(int tabela, QDate mes);

// What the other side's code of a line naming a field must be under the
// rule in force for its table and month: the company's own code, a
// registered code from De to Ate (inclusive), or, neither, any registered one.
struct TCessaoCampoEst {
    bool Propria = false;
    int De = 0;
    int Ate = 0;
};
TCessaoCampoEst CessaoCampoSinistrosEst(int tabela, QDate mes, int cmpId);

} // namespace est
