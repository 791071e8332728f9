#pragma once

// The tables and indexes of a database file as the engine describes them,
// read through a handle of the engine's own (EngineHandle.h), for the code
// that works on a file as a whole.

#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace vek::sql {

struct TableInfo {
    QString name;
    QStringList columns; // in the table's order
    bool withoutRowid = false;
};

// An index that compares with its table column by column: neither on an
// expression nor partial.
struct IndexInfo {
    QString name;
    bool unique = false;
    // The index of the table's PRIMARY KEY.
    bool primaryKey = false;
    QStringList columns;    // the table's columns, in the index's order
    QStringList collations; // the collation of each
    QList<bool> descending;
};

// The tables of the file (not the engine's own), by name; ok false when
// their list could not be read.
QList<TableInfo> fileTables(sqlite3 *db, bool &ok);
// The indexes of a table that compare with it column by column, by name.
QList<IndexInfo> tableIndexes(sqlite3 *db, const QString &table);
// The columns of a table's PRIMARY KEY, in its order (one, the rowid's
// alias, for an INTEGER PRIMARY KEY); none when it has none.
QStringList primaryKeyColumns(sqlite3 *db, const QString &table);
// Where a column is among a table's, named without regard to case as the
// engine names them; -1 when it is not.
qsizetype columnIndex(const QStringList &columns, const QString &name);
// "`a`, `b`": names for a statement's text.
QString columnList(const QStringList &columns);

} // namespace vek::sql
