#include "platform/sql/DatabaseFile.h"

#include "platform/core/Exception.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vek::sql {

namespace databasefile_detail {

// A lock of the whole companion file, held by its open file description:
// another description (of this process or another) conflicts with it, and
// closing other descriptors does not drop it.
bool lockFile(int fd, short type)
{
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

int openLockFile(const QString &databasePath, bool create)
{
    const QByteArray path = QFile::encodeName(useLockFile(databasePath));
    int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0644);
    if (fd < 0)
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    return fd;
}

// Keeps the use lock of a connection's file while the connection is open.
class UseLockHolder : public QObject {
public:
    explicit UseLockHolder(Connection &c) : QObject(&c), connection_(c)
    {
        connect(&c, &Connection::opened, this, [this] { acquire(); });
        connect(&c, &Connection::closed, this, [this] { release(); });
        if (c.isOpen())
            acquire();
    }
    ~UseLockHolder() override { release(); }

private:
    void acquire()
    {
        release();
        const QString file = connection_.databaseName();
        if (file.isEmpty())
            return;
        fd_ = openLockFile(file, true);
        if (fd_ < 0)
            return; // a directory nobody may write: nobody can replace the file either
        // Whoever tests for exclusive use holds the lock only for a moment.
        for (int i = 0; i < 200; ++i) {
            if (lockFile(fd_, F_RDLCK))
                return;
            QThread::msleep(5);
        }
        qWarning("%s: the use lock could not be taken", qPrintable(file));
    }
    void release()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    Connection &connection_;
    int fd_ = -1;
};

// Closes an SQLite handle when the scope is left.
struct Handle {
    sqlite3 *db = nullptr;
    ~Handle() { sqlite3_close(db); }
    QString error() const { return QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory"); }
};

// --- files found damaged

// A damaged file is known by its device and inode, and a descriptor of it is
// kept open for the rest of the run, so that its inode is never handed to
// another file (the database restored under its name, a new package) while
// it is marked. The descriptor is never closed: closing one would drop the
// locks SQLite holds on the file.
struct FileId {
    dev_t device;
    ino_t inode;
};

std::vector<FileId> &markedFiles()
{
    static std::vector<FileId> files;
    return files;
}

DamageHandler &damageHandler()
{
    static DamageHandler h;
    return h;
}

bool fileId(const QString &path, FileId &m)
{
    struct stat st = {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    m = {st.st_dev, st.st_ino};
    return true;
}

bool isMarked(const FileId &m)
{
    for (const FileId &x : markedFiles())
        if (x.device == m.device && x.inode == m.inode)
            return true;
    return false;
}

// Rolls back what each connection on the file had begun and keeps it from
// writing. True the first time the file is marked.
bool mark(const QString &path)
{
    FileId m;
    if (!fileId(path, m) || isMarked(m))
        return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false; // gone meanwhile: nothing can be written into it either
    markedFiles().push_back(m);
    for (Connection *c : Connection::all()) {
        FileId theirs;
        sqlite3 *h = c->isOpen() ? c->handle() : nullptr;
        if (!h || !fileId(c->databaseName(), theirs) || theirs.device != m.device || theirs.inode != m.inode)
            continue;
        if (sqlite3_get_autocommit(h) == 0)
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "PRAGMA query_only = ON", nullptr, nullptr, nullptr);
    }
    return true;
}

QString damageMessage(const QString &path, const QString &findings)
{
    if (const auto &f = damageHandler().message)
        if (QString texto = f(path, findings); !texto.isEmpty())
            return texto;
    return withDetail(QStringLiteral("O arquivo %1 está danificado ou não é uma base de dados válida; nada mais será "
                                     "gravado nele.")
                          .arg(QDir::toNativeSeparators(path)),
                      findings);
}

bool isDamageCode(int code, const QString &engineText)
{
    const int primary = code & 0xff;
    if (code >= 0)
        return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    return engineText.contains(QLatin1String("malformed"), Qt::CaseInsensitive)
        || engineText.contains(QLatin1String("file is not a database"), Qt::CaseInsensitive);
}

// The files attached to a connection besides its own ("main") and its temporary one.
QStringList attachedFiles(sqlite3 *h)
{
    QStringList r;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, "PRAGMA database_list", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString nome = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
            const QString arquivo = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 2)));
            if (nome != QLatin1String("main") && nome != QLatin1String("temp") && !arquivo.isEmpty())
                r << arquivo;
        }
    }
    sqlite3_finalize(st);
    return r;
}

} // namespace databasefile_detail

QString useLockFile(const QString &databasePath)
{
    return databasePath + QStringLiteral(".lock");
}

void holdUseLock(Connection &connection)
{
    if (connection.findChild<databasefile_detail::UseLockHolder *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new databasefile_detail::UseLockHolder(connection);
}

bool exclusiveUse(const QString &databasePath)
{
    using namespace databasefile_detail;
    const QFileInfo info(databasePath);
    if (!info.isFile() || !info.isWritable())
        return false;
    const int fd = openLockFile(databasePath, true);
    if (fd >= 0 && !lockFile(fd, F_WRLCK)) {
        ::close(fd);
        return false;
    }
    // Connections that do not hold the use lock are seen when they read or write.
    bool nobodyElse = true;
    {
        Handle h;
        if (sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &h.db, SQLITE_OPEN_READWRITE, nullptr)
            == SQLITE_OK) {
            sqlite3_busy_timeout(h.db, 0);
            const int rc = sqlite3_exec(h.db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK)
                sqlite3_exec(h.db, "ROLLBACK", nullptr, nullptr, nullptr);
            nobodyElse = (rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED;
        }
    }
    if (fd >= 0)
        ::close(fd);
    return nobodyElse;
}

void backupDatabase(const QString &source, const QString &target)
{
    using namespace databasefile_detail;
    if (!QFileInfo(source).isFile())
        throw DatabaseError(QStringLiteral("Não foi possível encontrar o arquivo '%1'.").arg(source));
    // Said before the engine says "unable to open database file", which would
    // seem to be about the database copied.
    const QString folder = QFileInfo(target).absolutePath();
    if (!QFileInfo(folder).isDir())
        throw DatabaseError(
            QStringLiteral("Não foi possível criar o arquivo '%1': a pasta '%2' não existe.").arg(target, folder));
    // Built beside the target and put in its place at the end, so that a
    // failure leaves the target as it was.
    const QString temp = target + QStringLiteral(".tmp");
    QFile::remove(temp);
    QString error;
    {
        Handle from, to;
        if (sqlite3_open_v2(QFile::encodeName(source).constData(), &from.db, SQLITE_OPEN_READONLY, nullptr)
            != SQLITE_OK) {
            error = withDetail(QStringLiteral("Não foi possível abrir a base de dados '%1'.").arg(source), from.error());
        } else if (sqlite3_open_v2(QFile::encodeName(temp).constData(), &to.db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
                   != SQLITE_OK) {
            error = withDetail(QStringLiteral("Não foi possível criar o arquivo '%1'.").arg(target), to.error());
        } else {
            sqlite3_busy_timeout(from.db, 5000);
            sqlite3_backup *b = sqlite3_backup_init(to.db, "main", from.db, "main");
            QString engine;
            if (!b) {
                engine = to.error();
            } else {
                int rc;
                do {
                    rc = sqlite3_backup_step(b, -1);
                } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
                sqlite3_backup_finish(b);
                if (rc != SQLITE_DONE)
                    engine = QString::fromUtf8(sqlite3_errstr(rc));
            }
            if (!engine.isEmpty())
                error = withDetail(QStringLiteral("Não foi possível copiar a base de dados '%1' para o arquivo '%2'. %3")
                                       .arg(source, target, errorSentence(engine)),
                                   engine);
        }
    }
    if (error.isEmpty()) {
        QFile::remove(target);
        if (!QFile::rename(temp, target))
            error = QStringLiteral("Não foi possível gravar o arquivo '%1'.").arg(target);
    }
    if (!error.isEmpty()) {
        QFile::remove(temp);
        throw DatabaseError(error);
    }
}

DatabaseCheck checkDatabase(const QString &path, CheckDepth depth)
{
    using namespace databasefile_detail;
    if (!QFileInfo(path).isFile())
        return {false, QStringLiteral("Não foi possível encontrar o arquivo '%1'.").arg(path)};
    Handle h;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return {false, h.error()};
    sqlite3_busy_timeout(h.db, 5000);
    DatabaseCheck result;
    QStringList problems;
    sqlite3_stmt *st = nullptr;
    const char *pragma = depth == CheckDepth::Full ? "PRAGMA integrity_check" : "PRAGMA quick_check";
    int rc = sqlite3_prepare_v2(h.db, pragma, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const QString text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            // "*** in database main ***" heads what is found in a file: the one checked.
            for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                if (line != QLatin1String("ok") && !line.startsWith(QLatin1String("*** in database ")))
                    problems << line;
        }
    }
    // Every other line the check gave is damage it found.
    result.damaged = !problems.isEmpty();
    if (rc != SQLITE_DONE) {
        problems << h.error();
        const int primary = rc & 0xff;
        result.damaged = result.damaged || primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    }
    sqlite3_finalize(st);
    result.problem = problems.join(QLatin1Char('\n'));
    return result;
}

void setDamageHandler(DamageHandler handler)
{
    databasefile_detail::damageHandler() = std::move(handler);
}

DamagedDatabaseError damagedDatabase(const QString &file, const QString &findings, const QString &sql)
{
    using namespace databasefile_detail;
    // Marked before anyone reads that nothing more is written into it.
    const bool first = mark(file);
    if (first && damageHandler().found)
        damageHandler().found(file);
    return DamagedDatabaseError(damageMessage(file, findings), file, sql);
}

bool isDamaged(const QString &file)
{
    using namespace databasefile_detail;
    FileId m;
    return !markedFiles().empty() && fileId(file, m) && isMarked(m);
}

void throwEngineError(Connection &connection, int code, const QString &engineText, const QString &sql)
{
    using namespace databasefile_detail;
    const QString own = connection.databaseName();
    if (isDamageCode(code, engineText)) {
        // The engine does not say which file of the statement is damaged: a
        // file attached to the connection is checked before the
        // connection's own is blamed.
        sqlite3 *h = connection.isOpen() ? connection.handle() : nullptr;
        for (const QString &attached : h ? attachedFiles(h) : QStringList()) {
            const DatabaseCheck c = checkDatabase(attached);
            if (c.damaged)
                throw damagedDatabase(attached, engineText + QLatin1Char('\n') + c.problem, sql);
        }
        // "Not a database" may also be said of a file being attached: the
        // connection's own file is blamed only when a check finds it so.
        if ((code & 0xff) == SQLITE_CORRUPT || (code < 0 && !engineText.contains(QLatin1String("not a database"))))
            throw damagedDatabase(own, engineText, sql);
        const DatabaseCheck c = checkDatabase(own);
        if (c.damaged)
            throw damagedDatabase(own, engineText + QLatin1Char('\n') + c.problem, sql);
    } else if (isDamaged(own)) {
        // A write refused, a transaction the damage ended: the damage is the cause.
        throw damagedDatabase(own, engineText, sql);
    }
    throwStatementError(engineText, sql);
}

} // namespace vek::sql
