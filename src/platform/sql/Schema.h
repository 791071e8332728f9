#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vek::sql {

class Connection;

// What the database says about its tables and their columns, read from
// SQLite's own catalogue. Table names match without regard to case.
struct ColumnInfo {
    QString name;
    QString declaredType;   // as written in CREATE TABLE: "VARCHAR(5)", "DATE", "BOOLEAN"
    int typeCode = 0;       // the provider's type code for that declaration (adoTypeCode)
    int maxLength = 0;      // characters of a text column, 0 otherwise
    bool notNull = false;
    int primaryKeyPosition = 0; // 1-based position in the primary key, 0 when not part of it
    QVariant defaultValue;
};

QStringList tableNames(Connection &c);              // user tables, sorted without regard to case
bool tableExists(Connection &c, const QString &table);
QString tableName(Connection &c, const QString &table); // the spelling the database keeps
QList<ColumnInfo> columns(Connection &c, const QString &table);
QStringList columnNames(Connection &c, const QString &table);
QStringList primaryKeyColumns(Connection &c, const QString &table); // in key order

// Type code of a declared type: 2 SmallInt, 3 Int, 5 Float, 6 Currency,
// 7 Date, 11 Bit, 17 TinyInt, 128 VarBinary, 129 VarChar (text with a
// length), 130 long text; 0 when unknown.
int adoTypeCode(const QString &declaredType);
int declaredLength(const QString &declaredType);

} // namespace vek::sql
