/*
 * Answers questions about tables from the engine's own catalogue, through a Connection. columns
 * does the central work: it reads a table's description and derives type code and length from the
 * declared type with adoTypeCode and declaredLength, while columnNames and primaryKeyColumns
 * reduce its list to names. No result is kept between calls, so each one queries the schema again.
 */
#include "platform/sql/Schema.h"

#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"

#include <QRegularExpression>
#include <algorithm>

namespace vek::sql {

QStringList tableNames(Connection &c)
{
    // "_" is a wildcard in LIKE, hence the escape: without it a table named "sqlitedata" would be
    // hidden along with "sqlite_sequence".
    Query q(c, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!'"));
    q.exec();
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    std::sort(r.begin(), r.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return r;
}

// Gives the name as the schema spells it: "clientes" may return "Clientes". Views are found too,
// though tableNames omits them, so tableExists is true for a view.
QString tableName(Connection &c, const QString &table)
{
    return c.scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name = :t COLLATE NOCASE"),
                    {{QStringLiteral("t"), table}})
        .toString();
}

bool tableExists(Connection &c, const QString &table)
{
    return !tableName(c, table).isEmpty();
}

// Takes the first number after a parenthesis: "VARCHAR(50)" gives 50, "DECIMAL(10,2)" gives 10. No
// number, or one too large for an int, gives 0.
int declaredLength(const QString &declaredType)
{
    static const QRegularExpression re(QStringLiteral("\\(\\s*(\\d+)"));
    const QRegularExpressionMatch m = re.match(declaredType);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

int adoTypeCode(const QString &declaredType)
{
    QString t = declaredType.trimmed().toUpper();
    const int paren = int(t.indexOf(QLatin1Char('(')));
    const bool hasLength = paren >= 0;
    if (hasLength)
        t = t.left(paren).trimmed();
    // Only the first word decides, so "double precision" becomes "DOUBLE" and gives 5. A type not
    // listed below, or an empty one, gives 0.
    t = t.section(QLatin1Char(' '), 0, 0);
    if (t == QLatin1String("INTEGER") || t == QLatin1String("INT") || t == QLatin1String("LONG")
        || t == QLatin1String("COUNTER") || t == QLatin1String("AUTOINCREMENT"))
        return 3;
    if (t == QLatin1String("SMALLINT") || t == QLatin1String("SHORT"))
        return 2;
    if (t == QLatin1String("TINYINT") || t == QLatin1String("BYTE"))
        return 17;
    if (t == QLatin1String("REAL") || t == QLatin1String("FLOAT") || t == QLatin1String("DOUBLE")
        || t == QLatin1String("NUMERIC") || t == QLatin1String("DECIMAL") || t == QLatin1String("NUMBER"))
        return 5;
    if (t == QLatin1String("CURRENCY") || t == QLatin1String("MONEY"))
        return 6;
    if (t == QLatin1String("DATE") || t == QLatin1String("DATETIME") || t == QLatin1String("TIME"))
        return 7;
    if (t == QLatin1String("BIT") || t == QLatin1String("BOOLEAN") || t == QLatin1String("YESNO") || t == QLatin1String("LOGICAL"))
        return 11;
    if (t == QLatin1String("BLOB") || t == QLatin1String("VARBINARY") || t == QLatin1String("BINARY"))
        return 128;
    // The length makes the difference: "TEXT(20)" gives 129, "TEXT" 130. columns fills maxLength
    // only for 129.
    if (t == QLatin1String("VARCHAR") || t == QLatin1String("CHAR") || t == QLatin1String("NVARCHAR")
        || t == QLatin1String("NCHAR") || t == QLatin1String("TEXT") || t == QLatin1String("MEMO")
        || t == QLatin1String("LONGTEXT"))
        return hasLength ? 129 : 130;
    return 0;
}

QList<ColumnInfo> columns(Connection &c, const QString &table)
{
    // "notnull" is quoted because it is also an operator in the engine's SQL.
    Query q(c, QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(:t)"));
    q.bind(QStringLiteral("t"), table);
    q.exec();
    QList<ColumnInfo> r;
    while (q.next()) {
        ColumnInfo ci;
        ci.name = q.value(0).toString();
        ci.declaredType = q.value(1).toString();
        ci.notNull = q.value(2).toInt() != 0;
        ci.defaultValue = q.value(3);
        ci.primaryKeyPosition = q.value(4).toInt();
        ci.typeCode = adoTypeCode(ci.declaredType);
        ci.maxLength = (ci.typeCode == 129) ? declaredLength(ci.declaredType) : 0;
        r << ci;
    }
    return r;
}

QStringList columnNames(Connection &c, const QString &table)
{
    QStringList r;
    for (const ColumnInfo &ci : columns(c, table))
        r << ci.name;
    return r;
}

QStringList primaryKeyColumns(Connection &c, const QString &table)
{
    QList<ColumnInfo> cols = columns(c, table);
    // Position 0 marks a column outside the key. The sort is needed because columns come in table
    // order: PRIMARY KEY (b, a) must give b, a.
    cols.erase(std::remove_if(cols.begin(), cols.end(), [](const ColumnInfo &ci) { return ci.primaryKeyPosition == 0; }),
               cols.end());
    std::sort(cols.begin(), cols.end(), [](const ColumnInfo &a, const ColumnInfo &b) {
        return a.primaryKeyPosition < b.primaryKeyPosition;
    });
    QStringList r;
    for (const ColumnInfo &ci : cols)
        r << ci.name;
    return r;
}

} // namespace vek::sql
