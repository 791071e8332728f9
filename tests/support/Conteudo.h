#pragma once

#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/Schema.h"
#include "platform/sql/Values.h"

#include <QStringList>

namespace vek::test {

// Every row of every table, to compare a database with itself before.
inline QString conteudo(vek::sql::Connection &c)
{
    QString r;
    for (const QString &tabela : vek::sql::tableNames(c)) {
        QStringList colunas;
        for (const QString &col : vek::sql::columnNames(c, tabela))
            colunas << "quote(" + vek::sql::identifierLiteral(col) + ")";
        r += tabela + ": "
            + c.scalar(QString("SELECT group_concat(x, ';') FROM (SELECT %1 AS x FROM %2 ORDER BY 1)")
                           .arg(colunas.join("||','||"), vek::sql::identifierLiteral(tabela)))
                  .toString()
            + "\n";
    }
    return r;
}

// The rows that break a declared reference ("table -> parent"), one per line;
// empty when every reference holds.
inline QString referenciasQuebradas(vek::sql::Connection &c)
{
    QStringList r;
    vek::sql::Query q(c, QStringLiteral("PRAGMA foreign_key_check")); // table, rowid, parent, fkid
    q.exec();
    while (q.next())
        r << QStringLiteral("%1 -> %2 (linha %3)").arg(q.value(0).toString(), q.value(2).toString(), q.value(1).toString());
    return r.join(QLatin1Char('\n'));
}

} // namespace vek::test
