#pragma once

// Deleting values outside their validity, for one company and month: values
// of fields whose every validity interval excludes the month, asset lines of
// asset types that expired before the month, and map values of fields
// excluded for their line of business. docs/maintenance.md.

#include <QDate>
#include <QString>
#include <QStringList>

class TProgresso;

namespace vek::sql {
class Connection;
}

// The tables whose values are checked: the vertical value tables of the
// catalogue ("Valores..."), then MapasVigencia.
QStringList TabelasValores(vek::sql::Connection &db);

// The deletion in one transaction: on failure nothing is deleted and the
// error reaches the caller.
void ExcluiForaVigencia(vek::sql::Connection &db, const QStringList &tabelas, const QString &empresa, QDate mes,
                        TProgresso &progresso);

// The menu command "Exclui campos fora do período de vigência...": asks for
// the month, then runs the deletion in the progress dialog; a failure is
// reported with "Não é possível deletar os campos !!".
void ExcluiValoresForaVigencia(const QString &empresa, QDate mes);
