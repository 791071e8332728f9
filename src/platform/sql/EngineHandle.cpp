/*
 * Wraps SQLite's C calls in scoped objects and small helpers. A Handle opens the file and lends
 * its pointer to a Stmt or to the helpers, which prepare, step and read rows as Qt values.
 * Failures come back as false, a code, or an empty or zero result, not as exceptions, and the
 * engine's words stay on the connection until its next call.
 */
#include "platform/sql/EngineHandle.h"

#include <QByteArray>
#include <QFile>
#include <sqlite3.h>

namespace vek::sql::engine {

Handle::~Handle()
{
    // Closing is refused while a statement of the connection is unfinalized, so each Stmt must end
    // before its Handle. A null db_ is accepted.
    sqlite3_close(db_);
}

bool Handle::open(const QString &path, int flags)
{
    // A refused open usually still leaves a connection in db_: error() and code() read the reason
    // from it, and the destructor closes it.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, flags, nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(db_, 5000);
    return true;
}

QString Handle::error() const
{
    return QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : "out of memory");
}

int Handle::code() const
{
    return db_ ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM;
}

Stmt::Stmt(sqlite3 *db, const QString &sql)
{
    const QByteArray texto = sql.toUtf8();
    if (sqlite3_prepare_v2(db, texto.constData(), int(texto.size()), &st_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st_);
        st_ = nullptr;
    }
}

Stmt::~Stmt()
{
    sqlite3_finalize(st_);
}

QVariant value(sqlite3_stmt *st, int column)
{
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(st, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, column));
    case SQLITE_TEXT:
        return QVariant(text(st, column));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(st, column)),
                                   sqlite3_column_bytes(st, column)));
    default:
        return QVariant();
    }
}

// As stored (UTF-8) and decoded here: the engine's own conversion to UTF-16
// allocates a copy of every long text (the rules' statements) before Qt
// copies it again.
QString text(sqlite3_stmt *st, int column)
{
    const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, column));
    // The text is fetched before its length, because fetching may convert the value and change its
    // byte count.
    return QString::fromUtf8(t, t ? sqlite3_column_bytes(st, column) : 0);
}

void bind(sqlite3_stmt *st, int parameter, const QVariant &v)
{
    // The match is on the exact types value() returns: a QVariant holding an int or a bool would
    // be bound as null.
    switch (v.typeId()) {
    case QMetaType::LongLong:
        sqlite3_bind_int64(st, parameter, v.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(st, parameter, v.toDouble());
        break;
    case QMetaType::QString: {
        const QByteArray t = v.toString().toUtf8();
        // SQLITE_TRANSIENT makes the engine copy the bytes, since t is gone before the statement
        // is stepped.
        sqlite3_bind_text(st, parameter, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(st, parameter, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default:
        sqlite3_bind_null(st, parameter);
        break;
    }
}

int execute(sqlite3 *db, const QString &sql, QString &error)
{
    const QByteArray texto = sql.toUtf8();
    // The statements run in turn up to the first that fails; those before it keep their effect
    // unless a transaction undoes them.
    if (sqlite3_exec(db, texto.constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
        return SQLITE_OK;
    error = QString::fromUtf8(sqlite3_errmsg(db));
    return sqlite3_extended_errcode(db);
}

qint64 integer(sqlite3 *db, const QString &sql)
{
    Stmt st(db, sql);
    // A refused statement or a failed read also gives 0, just like a stored 0.
    return st && sqlite3_step(st.get()) == SQLITE_ROW ? sqlite3_column_int64(st.get(), 0) : 0;
}

QStringList texts(sqlite3 *db, const QString &sql, int column)
{
    QStringList r;
    Stmt st(db, sql);
    // A failure ends the loop as the last row does, leaving the rows read so far.
    while (st && sqlite3_step(st.get()) == SQLITE_ROW)
        r << text(st.get(), column);
    return r;
}

} // namespace vek::sql::engine
