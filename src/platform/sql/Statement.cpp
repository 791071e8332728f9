/*
 * Runs one SQL text directly on SQLite: construction prepares it and binds the parameters, then
 * the rows are stepped through and read column by column. Both constructors defined here go
 * through prepare, which leaves the compiled statement, the database handle and the column count
 * that the other methods share. The readers look at the row that next last reached, so next must
 * have returned true before them; scalar and execute do their own stepping. The connection is kept
 * as a plain pointer and must outlive the statement.
 */
#include "platform/sql/Statement.h"

#include "platform/core/Exception.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/sql/EngineHandle.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Values.h"

#include <sqlite3.h>

#include <algorithm>

namespace vek::sql {

namespace {

// The value as the Qt layer binds it after toSql: numbers as numbers, text
// as text, null as null.
void bindValue(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    // With no field type given, toSql still settles the form: a Bool true arrives here as the
    // integer -1, a date as ISO text and a Decimal as a double.
    const QVariant v = toSql(value);
    if (isNull(v)) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Bool:
        sqlite3_bind_int64(stmt, index, v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, v.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // The byte array dies at the end of this case, so SQLITE_TRANSIENT makes the engine take
        // its own copy; the text below needs the same.
        sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QString t = v.toString();
        // The length is in bytes, not characters: "abc" is passed as 6.
        sqlite3_bind_text16(stmt, index, t.utf16(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
        break;
    }
    }
}
} // namespace

Statement::Statement(Connection &connection, const QString &sql, const Params &params) : sql_(sql.toUtf8())
{
    prepare(connection, params);
}

Statement::Statement(Connection &connection, const QByteArray &sqlUtf8, const Params &params) : sql_(sqlUtf8)
{
    prepare(connection, params);
}

void Statement::prepare(Connection &connection, const Params &params)
{
    // Must come before handle(), whose result is used at once for the prepare.
    connection.ensureOpen();
    connection_ = &connection;
    db_ = connection.handle();
    const char *tail = nullptr;
    if (const int rc = sqlite3_prepare_v2(db_, sql_.constData(), int(sql_.size()), &stmt_, &tail); rc != SQLITE_OK)
        throwEngineError(connection, rc, QString::fromUtf8(sqlite3_errmsg(db_)), QString::fromUtf8(sql_));
    // What the Qt layer refuses, refused here too.
    if (tail && !QByteArrayView(tail, sql_.constData() + sql_.size() - tail).trimmed().isEmpty()) {
        // A constructor that throws never reaches the destructor, so the statement is finalized by
        // hand before each throw from here on. "SELECT 1; " passes, as only a blank is left after
        // the semicolon, while "SELECT 1; SELECT 2" is refused.
        sqlite3_finalize(stmt_);
        throw DatabaseError(userErrorMessage(QStringLiteral("Unable to execute multiple statements at a time")),
                            QString::fromUtf8(sql_));
    }
    // Text holding no statement, such as blanks, prepares without error but leaves stmt_ null; it
    // then has no parameters and no columns, and next returns false at once.
    const int parametros = stmt_ ? sqlite3_bind_parameter_count(stmt_) : 0;
    for (int i = 1; i <= parametros; ++i) {
        const char *nome = sqlite3_bind_parameter_name(stmt_, i);
        // Only ":name" parameters yield a name. A bare "?" or an "@name" gives an empty one and
        // ends as a count mismatch below.
        const QLatin1StringView n = nome && *nome == ':' ? QLatin1StringView(nome + 1) : QLatin1StringView();
        const auto p = n.isEmpty() ? params.cend()
                                   : std::find_if(params.cbegin(), params.cend(), [n](const QPair<QString, QVariant> &v) {
                                         // The first entry that matches wins. Entries that no
                                         // parameter asks for are ignored.
                                         return n.compare(v.first, Qt::CaseInsensitive) == 0;
                                     });
        if (p == params.cend()) {
            sqlite3_finalize(stmt_);
            throw DatabaseError(userErrorMessage(QStringLiteral("Parameter count mismatch")), QString::fromUtf8(sql_));
        }
        bindValue(stmt_, i, p->second);
    }
    columns_ = stmt_ ? sqlite3_column_count(stmt_) : 0;
}

Statement::~Statement()
{
    sqlite3_finalize(stmt_);
}

bool Statement::next()
{
    if (!stmt_)
        return false;
    switch (const int rc = sqlite3_step(stmt_)) {
    case SQLITE_ROW:
        return true;
    case SQLITE_DONE:
        return false;
    default: {
        // Read before the reset, since later calls on the connection may replace the engine's
        // message.
        const QString engine = QString::fromUtf8(sqlite3_errmsg(db_));
        // Ended before its error is dealt with: a rollback of what the
        // statement began must not wait for it.
        sqlite3_reset(stmt_);
        throwEngineError(*connection_, rc, engine, QString::fromUtf8(sql_));
    }
    }
}

int Statement::execute()
{
    while (next()) {
    }
    return stmt_ ? sqlite3_changes(db_) : 0;
}

QVariant Statement::scalar()
{
    // Without a row this is an invalid QVariant, while a NULL column gives a null string variant;
    // isNull is true for both.
    return next() && columns_ > 0 ? value(0) : QVariant();
}

QString Statement::columnName(int i) const
{
    return QString(reinterpret_cast<const QChar *>(sqlite3_column_name16(stmt_, i))).remove(QLatin1Char('"'));
}

int Statement::fieldIndex(const QString &name) const
{
    for (int i = 0; i < columns_; ++i)
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Statement::value(int i) const
{
    // A NULL reads as a null string, as the fields holding it expect.
    if (sqlite3_column_type(stmt_, i) == SQLITE_NULL)
        return QVariant(QMetaType::fromType<QString>());
    return engine::value(stmt_, i);
}

double Statement::toDouble(int i) const
{
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER:
        return double(sqlite3_column_int64(stmt_, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt_, i);
    case SQLITE_NULL:
        return 0;
    default:
        return vek::sql::toDouble(value(i));
    }
}

QByteArray Statement::utf8(int i) const
{
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_TEXT:
        // Copied out, because the engine's pointer holds only until the next step or the finalize.
        return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt_, i)), sqlite3_column_bytes(stmt_, i));
    case SQLITE_NULL:
        return QByteArray();
    default:
        return text(i).toUtf8();
    }
}

QString Statement::text(int i) const
{
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_TEXT:
        return engine::text(stmt_, i);
    case SQLITE_NULL:
        return QString();
    default:
        return vek::sql::toText(value(i));
    }
}

} // namespace vek::sql
