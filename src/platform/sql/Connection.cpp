#include "platform/sql/Connection.h"

#include "platform/core/Exception.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Functions.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/system/Files.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>
#include <utility>

namespace vek::sql {

namespace {
QAtomicInt connectionCounter;

// The engine's URI of a file to open for reading and writing without making
// it: the characters a URI gives a meaning to escaped.
QString existingFileUri(const QString &file)
{
    QString path = QFileInfo(file).absoluteFilePath();
    path.replace(QLatin1Char('%'), QLatin1String("%25"))
        .replace(QLatin1Char('?'), QLatin1String("%3f"))
        .replace(QLatin1Char('#'), QLatin1String("%23"));
    return QStringLiteral("file:") + path + QStringLiteral("?mode=rw");
}

// Never destroyed: a connection that outlives the others at exit still leaves it.
QList<Connection *> &liveConnections()
{
    static auto *connections = new QList<Connection *>;
    return *connections;
}
} // namespace

QString connectionStringKey(const QString &connectionString, const QString &key)
{
    const QStringList pairs = connectionString.split(QLatin1Char(';'));
    for (const QString &pair : pairs) {
        const int eq = int(pair.indexOf(QLatin1Char('=')));
        if (eq < 0)
            continue;
        if (pair.left(eq).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return pair.mid(eq + 1);
    }
    return {};
}

void throwStatementError(const QString &engineText, const QString &sql, int code)
{
    if (failureOf(code) == Failure::Reference)
        throw ReferenceError(userErrorMessage(code, engineText), sql, code);
    throw DatabaseError(userErrorMessage(code, engineText), sql, code);
}

QString setConnectionStringKey(const QString &connectionString, const QString &key, const QString &value)
{
    QStringList pairs = connectionString.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    bool found = false;
    for (QString &pair : pairs) {
        const int eq = int(pair.indexOf(QLatin1Char('=')));
        const QString k = eq < 0 ? pair : pair.left(eq);
        if (k.trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0) {
            pair = k + QLatin1Char('=') + value;
            found = true;
        }
    }
    if (!found)
        pairs << key + QLatin1Char('=') + value;
    return pairs.join(QLatin1Char(';'));
}

Connection::Connection(QObject *parent)
    : QObject(parent), name_(QStringLiteral("vek_connection_%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
    // Every connection lives on the application's thread: a file found
    // damaged rolls back and switches each one on it (DatabaseFile.h).
    checkApplicationThread("a connection was made");
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    liveConnections().append(this);
}

Connection::~Connection()
{
    checkApplicationThread("a connection was destroyed");
    liveConnections().removeOne(this);
    {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

void Connection::setConnectionString(const QString &s)
{
    connectionString_ = s;
}

QString Connection::databaseName() const
{
    return connectionStringKey(connectionString_, QStringLiteral("Data Source"));
}

void Connection::setDatabaseName(const QString &path)
{
    connectionString_ = setConnectionStringKey(connectionString_, QStringLiteral("Data Source"), path);
}

void Connection::open(const QString &path)
{
    if (isOpen())
        close();
    setDatabaseName(path);
    open();
}

void Connection::open()
{
    if (isOpen())
        return;
    const QString file = databaseName();
    if (file.isEmpty() || !QFileInfo(file).isFile())
        throw DatabaseError(QStringLiteral("Não foi possível encontrar o arquivo '%1'.").arg(file));
    // Refused while another copy of the program replaces the file.
    acquireUseLock(*this);
    auto semUso = qScopeGuard([this] { releaseUseLock(*this); });
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    // "Mode=Read" opens the file for reading only, as the connection string
    // says; so does a file the program only reads.
    const bool readOnly = fileUse_ == FileUse::ReadOnly
                          || connectionStringKey(connectionString_, QStringLiteral("Mode")).trimmed().compare(
                                 QLatin1String("Read"), Qt::CaseInsensitive) == 0;
    // The file exists: it is opened, never made ("mode=rw"). In a folder
    // every user may write (mode 1777) the system refuses to open another
    // user's file with O_CREAT (fs.protected_regular), and the engine would
    // then open it for reading only.
    db.setDatabaseName(readOnly ? file : existingFileUri(file));
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000")
                         + (readOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QStringLiteral(";QSQLITE_OPEN_URI")));
    if (!db.open())
        throw DatabaseError(withDetail(QStringLiteral("Não foi possível abrir a base de dados '%1'.").arg(file),
                                       engineText(db.lastError())));
    // Reading the schema here makes a file that is not a database fail now
    // rather than at the first statement.
    {
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"))) {
            const QString engine = engineText(probe.lastError());
            bool numero = false;
            int code = probe.lastError().nativeErrorCode().toInt(&numero);
            if (!numero)
                code = SQLITE_ERROR;
            probe.finish();
            db.close();
            // The engine calls a read the disk refused damage: a file that
            // the disk does not give, or gives at the second reading, is
            // said to be unreadable, not bad.
            // A damaged one is marked as any damage found is.
            if (failureOf(code) == Failure::Damaged) {
                const DatabaseCheck c = runCheck(file, CheckDepth::Full);
                if (c.damaged)
                    throw damagedDatabase(file, c.problem, QString(), fileUse_, engine);
                if (c.unreadable || c.sound())
                    throw unreadableDatabase({file}, c.problem.isEmpty() ? engine : engine + QLatin1Char('\n') + c.problem);
            }
            throw DatabaseError(withDetail(QStringLiteral("Não foi possível ler a base de dados '%1'. %2")
                                               .arg(file, errorSentence(code, engine)),
                                           engine),
                                QString(), code);
        }
    }
    registerJetFunctions(handle());
    // The references declared in the schema hold on every connection.
    sqlite3_exec(handle(), "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    // A file found damaged earlier in the run is read, never written.
    if (isDamaged(file))
        sqlite3_exec(handle(), "PRAGMA query_only = ON", nullptr, nullptr, nullptr);
    transactionDepth_ = 0;
    outcomes_.clear();
    heldAfterFault_ = false;
    heldFault_ = nullptr;
    readOnlyAttached_.clear();
    ++session_;
    semUso.dismiss();
    emit opened();
}

void Connection::close()
{
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (!db.isOpen())
        return;
    db.close();
    transactionDepth_ = 0;
    outcomes_.clear();
    heldAfterFault_ = false;
    heldFault_ = nullptr;
    readOnlyAttached_.clear();
    ++session_;
    emit closed();
}

QList<Connection *> Connection::all()
{
    return liveConnections();
}

bool Connection::isOpen() const
{
    return QSqlDatabase::database(name_, false).isOpen();
}

void Connection::ensureOpen()
{
    if (!isOpen())
        open();
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(name_, false);
}

sqlite3 *Connection::handle() const
{
    const QVariant v = database().driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

int Connection::execute(const QString &sql, const Params &params)
{
    Query q(*this, sql);
    q.bind(params);
    q.exec();
    return q.rowsAffected();
}

QVariant Connection::scalar(const QString &sql, const Params &params)
{
    Query q(*this, sql);
    q.bind(params);
    q.exec();
    if (!q.next())
        return {};
    return q.value(0);
}

void Connection::executeScript(const QString &script)
{
    ensureOpen();
    char *err = nullptr;
    const int rc = sqlite3_exec(handle(), script.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errstr(rc));
        sqlite3_free(err);
        throwEngineError(*this, rc, msg, script.left(2000));
    }
}

FileUse Connection::fileUse(const QString &file) const
{
    if (system::sameFile(file, databaseName()))
        return fileUse_;
    for (const QString &f : readOnlyAttached_)
        if (system::sameFile(file, f))
            return FileUse::ReadOnly;
    return FileUse::Written;
}

void Connection::attach(const QString &file, const QString &schema, FileUse use)
{
    ensureOpen();
    sqlite3 *h = handle();
    const QByteArray sql = QByteArrayLiteral("ATTACH DATABASE ?1 AS ") + identifierLiteral(schema).toUtf8();
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray nome = file.toUtf8();
        sqlite3_bind_text(st, 1, nome.constData(), int(nome.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
    }
    const int code = sqlite3_extended_errcode(h);
    const QString engine = QString::fromUtf8(sqlite3_errmsg(h));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throwEngineError(*this, code, engine, QString::fromUtf8(sql), StatementFiles::Attaching);
    readOnlyAttached_.removeIf([&file](const QString &f) { return system::sameFile(f, file); });
    if (use == FileUse::ReadOnly)
        readOnlyAttached_ << file;
}

bool Connection::isWritable() const
{
    sqlite3 *h = isOpen() ? handle() : nullptr;
    if (!h || sqlite3_db_readonly(h, "main") != 0)
        return false;
    // The journal of every write is created beside the file.
    return QFileInfo(QFileInfo(databaseName()).absolutePath()).isWritable();
}

void Connection::whenCommitted(QObject *context, std::function<void()> onCommit)
{
    if (outcomes_.empty()) {
        onCommit();
        return;
    }
    outcomes_.back().push_back({context, std::move(onCommit), true});
}

void Connection::whenRolledBack(QObject *context, std::function<void()> onRollback)
{
    if (!outcomes_.empty())
        outcomes_.back().push_back({context, std::move(onRollback), false});
}

void Connection::beginLevel()
{
    outcomes_.emplace_back();
}

// A savepoint released hands its outcomes to the level around it; the
// outermost commit runs the commit ones, a rollback the rollback ones, last first.
void Connection::endLevel(bool committed)
{
    if (outcomes_.empty())
        return;
    std::vector<Outcome> level = std::move(outcomes_.back());
    outcomes_.pop_back();
    if (committed && !outcomes_.empty()) {
        for (Outcome &o : level)
            outcomes_.back().push_back(std::move(o));
        return;
    }
    for (auto it = level.rbegin(); it != level.rend(); ++it)
        if (it->onCommit == committed && it->context) {
            try {
                it->run();
            } catch (...) {
            }
        }
}

void Connection::rollbackAfterFault()
{
    sqlite3 *h = isOpen() ? handle() : nullptr;
    if (!h || sqlite3_get_autocommit(h) != 0)
        return;
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    if (transactionDepth_ > 0 && !heldAfterFault_) {
        heldAfterFault_ = true;
        sqlite3_exec(h, "PRAGMA query_only = ON", nullptr, nullptr, nullptr);
    }
}

void Connection::keepFault(std::exception_ptr fault)
{
    if (heldAfterFault_ && !heldFault_)
        heldFault_ = std::move(fault);
}

void Connection::releaseAfterFault()
{
    heldFault_ = nullptr;
    if (!std::exchange(heldAfterFault_, false))
        return;
    // A file found damaged stays read-only for the rest of the run.
    if (sqlite3 *h = isOpen() ? handle() : nullptr; h && !isDamaged(databaseName()))
        sqlite3_exec(h, "PRAGMA query_only = OFF", nullptr, nullptr, nullptr);
}

bool Connection::inTransaction() const
{
    sqlite3 *h = isOpen() ? handle() : nullptr;
    return h && sqlite3_get_autocommit(h) == 0;
}

} // namespace vek::sql
