#pragma once

// Making a reference-table distribution, for tests and for whoever maintains
// the reference rows: `vekmkdb --distribution`. docs/reference-update.md.

#include <QString>

// Writes the distribution file destino from a working database built from
// data/ (base, the shipped VekInstalacao): a copy of it in which the rows of
// the folder alteracoes are added, or change the columns they give of the
// row with their key (<Tabela>.csv and *.sql files, as in data/reference;
// ComandosSQL.csv holds the statements run before, qryMomento "A", and after,
// "D", the merge), the rule base compiled again and the reference-table
// version set to versao. Throws vek::Exception; no half-made file is left.
void GeraDistribuicao(const QString &base, const QString &destino, double versao, const QString &alteracoes = {});
