#include "platform/sql/FileSchema.h"

#include "platform/sql/EngineHandle.h"
#include "platform/sql/Values.h"

#include <sqlite3.h>

namespace vek::sql {

QList<TableInfo> fileTables(sqlite3 *db, bool &ok)
{
    QList<TableInfo> r;
    // The escape makes the underscore literal: as a LIKE wildcard it would also hide a table named
    // sqliteX1.
    engine::Stmt st(db, QStringLiteral("SELECT name, wr FROM pragma_table_list WHERE schema = 'main' AND type = "
                                       "'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
    // Starts as an error so that a statement that did not prepare leaves ok false; only a loop
    // that ran to SQLITE_DONE makes it true.
    int rc = st ? SQLITE_OK : SQLITE_ERROR;
    while (st && (rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        TableInfo t;
        t.name = engine::text(st.get(), 0);
        t.withoutRowid = sqlite3_column_int(st.get(), 1) != 0;
        t.columns = engine::texts(db, QStringLiteral("SELECT name FROM pragma_table_info(%1) ORDER BY cid")
                                          .arg(textLiteral(t.name)));
        r << t;
    }
    ok = rc == SQLITE_DONE;
    return r;
}

QList<IndexInfo> tableIndexes(sqlite3 *db, const QString &table)
{
    QList<IndexInfo> r;
    engine::Stmt st(db, QStringLiteral("SELECT name, \"unique\", partial, origin FROM pragma_index_list(%1) ORDER BY "
                                       "name")
                            .arg(textLiteral(table)));
    while (st && sqlite3_step(st.get()) == SQLITE_ROW) {
        if (sqlite3_column_int(st.get(), 2) != 0)
            continue;
        IndexInfo i;
        i.name = engine::text(st.get(), 0);
        i.unique = sqlite3_column_int(st.get(), 1) != 0;
        i.primaryKey = engine::text(st.get(), 3) == QLatin1String("pk");
        // key = 1 leaves out the columns the engine appends to reach the row, such as the rowid.
        engine::Stmt c(db, QStringLiteral("SELECT cid, name, coll, \"desc\" FROM pragma_index_xinfo(%1) WHERE key = 1 "
                                          "ORDER BY seqno")
                               .arg(textLiteral(i.name)));
        bool porColunas = true;
        while (c && sqlite3_step(c.get()) == SQLITE_ROW) {
            // The cid is -2 for an expression and -1 for the rowid; one such term drops the whole
            // index.
            if (sqlite3_column_int(c.get(), 0) < 0) {
                porColunas = false;
                break;
            }
            i.columns << engine::text(c.get(), 1);
            i.collations << engine::text(c.get(), 2);
            i.descending << (sqlite3_column_int(c.get(), 3) != 0);
        }
        if (porColunas && !i.columns.isEmpty())
            r << i;
    }
    return r;
}

QStringList primaryKeyColumns(sqlite3 *db, const QString &table)
{
    // pk counts from 1 within the key and is 0 outside it: PRIMARY KEY (b, a) gives b, a whatever
    // the table's order.
    return engine::texts(db, QStringLiteral("SELECT name FROM pragma_table_info(%1) WHERE pk > 0 ORDER BY pk")
                                 .arg(textLiteral(table)));
}

qsizetype columnIndex(const QStringList &columns, const QString &name)
{
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString columnList(const QStringList &columns)
{
    QStringList r;
    for (const QString &c : columns)
        r << identifierLiteral(c);
    return r.join(QStringLiteral(", "));
}

} // namespace vek::sql
