#pragma once

// The mathematical provisions per plan (and per plan and fund) without
// windows: the table of the windows a show procedure opens (kind, situation,
// quadro, caption), the chooser's options, the value grid of the provision
// lines, the plan's funds, and the rules that decide which lines apply and
// whether the plan found may be typed into. docs/plans.md describes them.

#include "frame/GradeCatalogo.h"
#include "plans/CadeiaPlanos.h"

#include <QString>
#include <QStringList>

namespace vek::sql {
class Connection;
}

// One window of the provisions: what its show procedure gives it.
struct TQuadroProvMat {
    int Tipo;             // plan kind: 1, 2, 4 or 7
    const char *Situacao; // "N" or "B" (kind 1 only)
    bool Novos;           // the new-plans caption of kind 1
    bool PorFundo;        // the values per fund of the plan
    int Quadro;
    const char *Titulo;
};

// The row for a show procedure's arguments; nullptr for a kind no window serves.
const TQuadroProvMat *QuadroProvMat(int tipo, const QString &situacao, bool novos, bool porFundo);

// The chooser's lists always test the situation and hold one process row per
// plan kind; past the process list, and in the lookup, the whole family in
// every month; the income type plays no part.
TOpcoesCadeia OpcoesProvMat(int tipo, const QString &situacao);

// The provision lines of the quadro in force in the month, with the value and
// the number stored for the plan (and fund) when the plan is of the kind of
// the chosen process row (and of the process, per fund); by plan, each line
// counts the PlanosCriticas rows that exclude it (CampoExcluido).
TGradeCatalogo GradeProvMat(bool porFundo);

// The regime the exclusions are looked up with: 0 in the PGBL family, whose
// excluded lines do not depend on the regime.
int RegimeCriticas(int tipo, int regime);

// The plan's funds (their CNPJ digits, in order), for the company and the
// plan of the chosen process.
QStringList FundosDoPlano(vek::sql::Connection &conexao, const QString &empresa, int plano, const QString &processo);
// The fund a load takes: the first of the plan's, or "0" for a plan without funds.
QString PrimeiroFundo(const QStringList &fundos);

// Values may be typed only for a plan found (not 0) of the kind of the chosen
// process row: what is typed elsewhere could never be shown again.
bool PlanoEditavel(vek::sql::Connection &conexao, const QString &empresa, int plano, int tipoProcesso);
