#include "platform/sql/Query.h"

#include "platform/core/Exception.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/sql/Errors.h"

#include <QScopeGuard>
#include <QSqlError>
#include <QSqlResult>
#include <exception>
#include <sqlite3.h>

namespace vek::sql {

namespace query_detail {

// The driver gives the engine's result code as its native code.
[[noreturn]] void throwError(Connection &c, const QSqlError &error, const QString &sql)
{
    bool numero = false;
    const int code = error.nativeErrorCode().toInt(&numero);
    throwEngineError(c, numero ? code : -1, engineText(error), sql);
}

} // namespace query_detail

Query::Query(Connection &connection, const QString &sql) : connection_(&connection)
{
    setSql(sql);
}

void Query::setSql(const QString &sql)
{
    if (q_.isActive())
        q_.finish();
    sql_ = sql;
    params_.parse(sql);
    prepared_ = false;
}

Query &Query::bind(const Params &values)
{
    for (const auto &p : values)
        params_.set(p.first, p.second);
    return *this;
}

void Query::exec()
{
    connection_->ensureOpen();
    if (!prepared_ || session_ != connection_->session()) {
        prepared_ = false;
        q_ = QSqlQuery(connection_->database());
        q_.setForwardOnly(true);
        if (!q_.prepare(params_.positionalSql()))
            query_detail::throwError(*connection_, q_.lastError(), sql_);
        prepared_ = true;
        session_ = connection_->session();
    }
    params_.bindTo(q_);
    if (!q_.exec())
        query_detail::throwError(*connection_, q_.lastError(), sql_);
}

bool Query::next()
{
    if (q_.next())
        return true;
    // A row the engine could not read ends the rows with an error, never
    // silently: what was read would seem to be all there is.
    if (q_.lastError().isValid())
        query_detail::throwError(*connection_, q_.lastError(), sql_);
    return false;
}

int Query::fieldIndex(const QString &name) const
{
    const QSqlRecord r = q_.record();
    for (int i = 0; i < r.count(); ++i)
        if (r.fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Query::value(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DatabaseError(QStringLiteral("Campo '%1' não encontrado.").arg(name), sql_);
    return q_.value(i);
}

sqlite3_stmt *Query::statement() const
{
    const QSqlResult *result = q_.result();
    const QVariant h = result ? result->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt *const *>(h.constData());
}

namespace query_detail {
QString columnText(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}
} // namespace query_detail

QString Query::declaredType(int column) const
{
    sqlite3_stmt *stmt = statement();
    return stmt ? query_detail::columnText(sqlite3_column_decltype(stmt, column)) : QString();
}

QString Query::originTable(int column) const
{
    sqlite3_stmt *stmt = statement();
    return stmt ? query_detail::columnText(sqlite3_column_table_name(stmt, column)) : QString();
}

QString Query::originColumn(int column) const
{
    sqlite3_stmt *stmt = statement();
    return stmt ? query_detail::columnText(sqlite3_column_origin_name(stmt, column)) : QString();
}

Transaction::Transaction(Connection &c) : c_(c)
{
    c_.ensureOpen();
    // The outermost one takes the write lock at once: a transaction that
    // reads before it writes would otherwise hold a read lock when it asks
    // for the write lock, and the engine refuses it at once instead of
    // waiting the busy time-out for another program's write to end.
    if (c_.inTransaction()) {
        savepoint_ = QStringLiteral("vek_sp_%1").arg(c_.transactionDepth_ + 1);
        c_.executeScript(QStringLiteral("SAVEPOINT ") + savepoint_);
    } else {
        c_.executeScript(QStringLiteral("BEGIN IMMEDIATE"));
    }
    ++c_.transactionDepth_;
    c_.beginLevel();
    active_ = true;
}

Transaction::~Transaction()
{
    if (active_) {
        try {
            rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    if (!active_)
        return;
    // A fault rolled back what it wrote: the commit says that fault, not
    // that the engine has no transaction (or savepoint) left to commit.
    if (std::exception_ptr falta = c_.heldAfterFault() ? c_.heldFault() : nullptr) {
        rollback();
        std::rethrow_exception(falta);
    }
    c_.executeScript(savepoint_.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + savepoint_);
    active_ = false;
    --c_.transactionDepth_;
    c_.endLevel(true);
    if (savepoint_.isEmpty())
        c_.releaseAfterFault();
}

void Transaction::rollback()
{
    if (!active_)
        return;
    active_ = false;
    --c_.transactionDepth_;
    const auto fim = qScopeGuard([this] {
        c_.endLevel(false);
        if (savepoint_.isEmpty())
            c_.releaseAfterFault();
    });
    // Already ended by the engine (a failure that rolls back by itself), or
    // after a fault of a file it read.
    if (!c_.isOpen() || !c_.inTransaction())
        return;
    if (savepoint_.isEmpty())
        c_.executeScript(QStringLiteral("ROLLBACK"));
    else
        c_.executeScript(QStringLiteral("ROLLBACK TO ") + savepoint_ + QStringLiteral("; RELEASE ") + savepoint_);
}

} // namespace vek::sql
