#pragma once

// Filling missing values with zero: a value row the company never typed is
// missing rather than zero, and the rules compare values that must exist.
// For the company and month it inserts a zero row for every field valid in
// the month and due for the company that has none yet (balance sheet and
// statements, changes in equity in June and December, maps by line of
// business, technical provisions, and for local reinsurers the results by
// reinsurance group and the reinsurance movements), and turns empty values
// of the reinsurance movements and the cessions into zeros. A value typed by
// the user is never changed. docs/maintenance.md.

#include <QDate>
#include <QString>
#include <QStringList>

class TProgresso;

namespace vek::sql {
class Connection;
}

// The whole fill in one transaction: on failure nothing is kept and the error
// reaches the caller. camposVigentes: the fields valid in the month,
// "cmpNome=tabNome" (CamposVigentes of the current reference). The gauge gets
// the number of valid fields of the five value tables as its maximum.
void PreencheZeros(vek::sql::Connection &db, const QString &empresa, QDate mes, int mercado,
                   const QStringList &camposVigentes, TProgresso &progresso);

// Job 2 of the progress dialog: the fill for the current reference, then the
// closing box.
void PreencheZeros(TProgresso &progresso);

// The menu command "Preencher campos com zero...": asks, then runs job 2.
void PreencheCamposComZero();
