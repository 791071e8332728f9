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

// The rows of one company's chart or tree (tpoid) of a table, each written
// as the expression, in the order given, joined by blanks.
inline QString linhasDaArvore(vek::sql::Connection &c, const QString &tabela, const QString &expressao,
                              const QString &empresa, int tipo, const QString &ordem)
{
    return c.scalar(QStringLiteral("SELECT group_concat(x, ' ') FROM (SELECT %1 AS x FROM %2 WHERE entCodigo = :e "
                                   "AND tpoid = :t ORDER BY %3)")
                        .arg(expressao, tabela, ordem),
                    {{QStringLiteral("e"), empresa}, {QStringLiteral("t"), tipo}})
        .toString();
}

} // namespace vek::test
