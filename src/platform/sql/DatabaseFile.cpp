#include "platform/sql/DatabaseFile.h"

#include "platform/core/Exception.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Errors.h"
#include "platform/sql/ReadWatch.h"
#include "platform/system/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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

// The use lock's file, open for reading and writing where this user may
// write it, else for reading (a shared lock only); fd -1 when it cannot be
// opened at all (missing: it does not exist and may not be made).
struct LockFile {
    int fd = -1;
    bool writable = false;
    bool missing = false;
    int error = 0; // the system's error number of the open for writing that failed
};

// Whoever may write the database may take its use lock exclusively: the
// lock file gets the database's permissions, owner and group (never its
// maker's default ones) from whoever makes it, and from its owner when one
// made otherwise (by an older version of the program) is opened.
void giveDatabaseAccess(int fd, const QString &databasePath)
{
    struct stat lock = {}, database = {};
    if (::fstat(fd, &lock) != 0 || ::stat(QFile::encodeName(databasePath).constData(), &database) != 0)
        return;
    if ((lock.st_mode & 0666) != (database.st_mode & 0666) || lock.st_gid != database.st_gid)
        system::copyAccess(databasePath, fd, 0666);
}

LockFile openLockFile(const QString &databasePath, bool create)
{
    const QByteArray path = QFile::encodeName(useLockFile(databasePath));
    LockFile f;
    // Never O_CREAT on a file that exists: in a folder every user may write
    // (mode 1777) the system may refuse it on another user's file, whatever
    // its permissions (fs.protected_regular).
    f.fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (f.fd < 0 && errno == ENOENT && create) {
        f.fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (f.fd < 0 && errno == EEXIST)
            f.fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    }
    f.writable = f.fd >= 0;
    if (!f.writable) {
        f.error = errno;
        f.fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        f.missing = f.fd < 0 && errno == ENOENT;
    }
    if (f.fd >= 0)
        giveDatabaseAccess(f.fd, databasePath);
    return f;
}

// A lock the system refused for another reason than a conflicting holder
// (a file system without locks).
bool conflicting(int error)
{
    return error == EAGAIN || error == EACCES;
}

QString systemWords(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The user a file belongs to, by name when the system knows it.
QString ownerOf(uid_t uid)
{
    if (const struct passwd *pw = ::getpwuid(uid))
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(uid);
}

// Keeps the use lock of a connection's file while the connection is open:
// taken before the connection opens the file (Connection::open calls
// acquireUseLock), let go when it closes.
class UseLockHolder : public QObject {
public:
    explicit UseLockHolder(Connection &c) : QObject(&c), connection_(c)
    {
        connect(&c, &Connection::closed, this, [this] { release(); });
        if (c.isOpen())
            acquire();
    }
    ~UseLockHolder() override { release(); }

    // False when another copy of the program holds the lock exclusively
    // (it is replacing the file) for longer than a moment.
    bool acquire()
    {
        release();
        const QString file = connection_.databaseName();
        if (file.isEmpty())
            return true;
        fd_ = openLockFile(file, true).fd;
        if (fd_ < 0)
            return true; // a directory nobody may write: nobody can replace the file either
        // A test for exclusive use holds the lock only for a moment; a
        // replacement in place holds it until the file is replaced.
        for (int i = 0; i < 200; ++i) {
            if (lockFile(fd_, F_RDLCK))
                return true;
            // A system that takes no lock on the file takes nobody's
            // exclusive one either: nobody can replace it.
            if (!conflicting(errno))
                return true;
            QThread::msleep(5);
        }
        release();
        return false;
    }
    void release()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    Connection &connection_;
    int fd_ = -1;
};

// The use lock taken exclusively: held, its file's descriptor (-1 where
// there is no lock file and none may be made, in a folder nobody may write:
// nobody can replace the file either); otherwise problem says why, when
// another connection holding it is not the reason.
struct ExclusiveLock {
    int fd = -1;
    bool held = false;
    QString problem;
};

ExclusiveLock lockExclusively(const QString &databasePath)
{
    ExclusiveLock r;
    const LockFile f = openLockFile(databasePath, true);
    if (f.missing) {
        r.held = true;
        return r;
    }
    const QString nomes = QStringLiteral("a base de dados %1 para esta operação: o arquivo %2, em que cada cópia do "
                                         "programa marca que usa a base,")
                              .arg(QDir::toNativeSeparators(databasePath),
                                   QDir::toNativeSeparators(useLockFile(databasePath)));
    if (!f.writable) {
        struct stat st = {};
        const bool alheio = f.fd >= 0 && ::fstat(f.fd, &st) == 0 && st.st_uid != ::geteuid();
        r.problem = withDetail(
            QStringLiteral("Não foi possível reservar %1 não pode ser gravado por este usuário.").arg(nomes)
                + (alheio ? QStringLiteral(" Ele passa a ter as permissões da base quando o seu dono, %1, abre o "
                                           "programa; ou o administrador do sistema pode dar-lhe essas permissões.")
                                .arg(ownerOf(st.st_uid))
                          : QString()),
            systemWords(f.error));
    } else if (lockFile(f.fd, F_WRLCK)) {
        r.fd = f.fd;
        r.held = true;
        return r;
    } else if (const int erro = errno; !conflicting(erro)) {
        r.problem =
            withDetail(QStringLiteral("Não foi possível reservar %1 não pôde ser travado pelo sistema.").arg(nomes),
                       systemWords(erro));
    }
    if (f.fd >= 0)
        ::close(f.fd);
    return r;
}

// Why this user may not put another file in the place of the database (it
// is renamed to keep, the other renamed to its name), or empty when it may;
// code: the engine's result code that classes the reason.
QString whyNotReplaceable(const QString &databasePath, int &code)
{
    const QByteArray path = QFile::encodeName(databasePath);
    const QString nome = QDir::toNativeSeparators(databasePath);
    struct stat arquivo = {}, pasta = {};
    if (::stat(path.constData(), &arquivo) != 0 || !S_ISREG(arquivo.st_mode)) {
        code = SQLITE_CANTOPEN;
        return QStringLiteral("Não foi possível encontrar o arquivo '%1'.").arg(nome);
    }
    if (::access(path.constData(), W_OK) != 0) {
        code = SQLITE_READONLY;
        return withDetail(QStringLiteral("A base de dados %1 não pode ser gravada por este usuário: o arquivo é "
                                         "somente leitura para ele.")
                              .arg(nome),
                          systemWords(errno));
    }
    // A folder that lets each user rename only their own files (mode 1777,
    // as a folder shared by everyone is) refuses the rename at the end of
    // the whole work: said before it begins.
    const QString folder = QFileInfo(databasePath).absolutePath();
    const uid_t eu = ::geteuid();
    if (::stat(QFile::encodeName(folder).constData(), &pasta) == 0 && (pasta.st_mode & S_ISVTX) && eu != 0
        && arquivo.st_uid != eu && pasta.st_uid != eu) {
        code = SQLITE_PERM;
        return withDetail(QStringLiteral("A base de dados %1 só pode ser substituída pelo seu dono, %2: a pasta %3 é "
                                         "compartilhada por vários usuários e só deixa cada um renomear os próprios "
                                         "arquivos. Peça a ele que faça esta operação.")
                              .arg(nome, ownerOf(arquivo.st_uid), QDir::toNativeSeparators(folder)),
                          systemWords(EPERM));
    }
    return {};
}

// No connection holds a lock on the database (none is reading or writing):
// those that do not take the use lock are seen so.
bool nobodyLocks(sqlite3 *h)
{
    sqlite3_busy_timeout(h, 0);
    const int rc = sqlite3_exec(h, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    return failureOf(rc) != Failure::InUse;
}

// Reads of the file a check is expected to make per page: every page once for
// the tree walk, the tables' pages again for their rows, and, in the full
// check, the indexes' twice (each row looked up, each index counted). As
// measured on a file of values, about half tables and half indexes.
constexpr double QuickReadsPerPage = 1.5;
constexpr double FullReadsPerPage = 2.5;

// Closes an SQLite handle when the scope is left.
struct Handle {
    sqlite3 *db = nullptr;
    ~Handle() { sqlite3_close(db); }
    QString error() const { return QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory"); }
};

// The files a statement of the connection may have read: its own, then each
// one attached to it (neither the temporary one nor one in memory).
QStringList statementFiles(Connection &connection, sqlite3 *h)
{
    QStringList r;
    if (const QString own = connection.databaseName(); !own.isEmpty())
        r << own;
    // 0 is "main" (the connection's own file), 1 "temp".
    for (int i = 2; h && sqlite3_db_name(h, i); ++i) {
        const char *file = sqlite3_db_filename(h, sqlite3_db_name(h, i));
        if (file && *file && !r.contains(QString::fromUtf8(file)))
            r << QString::fromUtf8(file);
    }
    return r;
}

// "A e B", "A, B e C".
QString fileList(const QStringList &files)
{
    QStringList nomes;
    for (const QString &f : files)
        nomes << QDir::toNativeSeparators(f);
    if (nomes.size() < 2)
        return nomes.join(QString());
    const QString ultimo = nomes.takeLast();
    return nomes.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
}

// The fault's error, kept by the connection for the commit of the
// transaction it ended.
template <class E>
[[noreturn]] void heldThrow(Connection &connection, const E &error)
{
    connection.keepFault(std::make_exception_ptr(error));
    throw error;
}

// A statement met what the engine calls damage: the full check of each file
// it may have read says whose it is, if anyone's.
[[noreturn]] void throwFileFault(Connection &connection, const QString &engineText, const QString &sql)
{
    const QStringList files = statementFiles(connection, connection.isOpen() ? connection.handle() : nullptr);
    // A transaction that wrote more than the page cache holds keeps the
    // files locked against every other reader, the check's too: it is rolled
    // back first (the fault ends it anyway), and its caller writes nothing
    // more until its own Transaction ends.
    connection.rollbackAfterFault();
    QStringList damaged, findings, unreadable, unchecked;
    QString readErrors, checkErrors;
    for (const QString &file : files) {
        if (isDamaged(file)) {
            damaged << file;
            findings << damageFindings(file);
            continue;
        }
        const DatabaseCheck c = runCheck(file, CheckDepth::Full);
        if (c.damaged) {
            damaged << file;
            findings << c.problem;
        } else if (c.unreadable) {
            unreadable << file;
            readErrors += QLatin1Char('\n') + c.problem;
        } else if (!c.sound()) {
            unchecked << file;
            checkErrors += QLatin1Char('\n') + c.problem;
        }
    }
    if (!damaged.isEmpty()) {
        for (qsizetype i = 1; i < damaged.size(); ++i)
            damagedDatabase(damaged.at(i), findings.at(i), sql, connection.fileUse(damaged.at(i)), engineText);
        heldThrow(connection, damagedDatabase(damaged.first(), findings.first(), sql,
                                              connection.fileUse(damaged.first()), engineText));
    }
    if (!unreadable.isEmpty())
        heldThrow(connection, unreadableDatabase(unreadable, engineText + readErrors, sql));
    // Neither damage nor a read error can be told of a file the check could
    // not read at all.
    if (!unchecked.isEmpty()) {
        heldThrow(connection, DatabaseFileError(
            withDetail((unchecked.size() > 1
                            ? QStringLiteral("Houve uma falha ao ler os arquivos %1, e eles não puderam ser verificados "
                                             "agora para saber se estão danificados (pode ser que outro programa os "
                                             "esteja gravando).")
                            : QStringLiteral("Houve uma falha ao ler o arquivo %1, e ele não pôde ser verificado agora "
                                             "para saber se está danificado (pode ser que outro programa o esteja "
                                             "gravando)."))
                               .arg(fileList(unchecked))
                           + QStringLiteral(" Nada foi gravado; tente novamente em alguns instantes."),
                       firstFindings(engineText + checkErrors)),
            sql));
    }
    heldThrow(connection, unreadableDatabase(files, engineText, sql));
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

void acquireUseLock(Connection &connection)
{
    auto *holder = connection.findChild<databasefile_detail::UseLockHolder *>(QString(), Qt::FindDirectChildrenOnly);
    if (!holder || holder->acquire())
        return;
    throw DatabaseError(
        withDetail(QStringLiteral("A base de dados %1 está em uso por outra cópia do programa, que a está "
                                  "substituindo (uma reorganização, uma reconstrução ou a recuperação de um backup): "
                                  "ela não foi aberta, e nada foi gravado. Tente novamente em alguns instantes.")
                       .arg(QDir::toNativeSeparators(connection.databaseName())),
                   QStringLiteral("database is locked")),
        QString(), SQLITE_BUSY);
}

void releaseUseLock(Connection &connection)
{
    if (auto *holder =
            connection.findChild<databasefile_detail::UseLockHolder *>(QString(), Qt::FindDirectChildrenOnly))
        holder->release();
}

bool nobodyReplaces(const QString &databasePath)
{
    using namespace databasefile_detail;
    const int fd = openLockFile(databasePath, false).fd;
    if (fd < 0)
        return true; // no lock file: nobody replaces it
    const bool livre = lockFile(fd, F_RDLCK);
    ::close(fd);
    return livre;
}

bool exclusiveUse(const QString &databasePath, QString *problem)
{
    using namespace databasefile_detail;
    int code = 0;
    QString porque = whyNotReplaceable(databasePath, code);
    ExclusiveLock lock;
    if (porque.isEmpty()) {
        lock = lockExclusively(databasePath);
        porque = lock.problem;
    }
    if (problem)
        *problem = porque;
    if (!lock.held)
        return false;
    // Connections that do not hold the use lock are seen when they read or write.
    bool nobodyElse = true;
    {
        Handle h;
        if (sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &h.db, SQLITE_OPEN_READWRITE, nullptr)
            == SQLITE_OK)
            nobodyElse = nobodyLocks(h.db);
    }
    if (lock.fd >= 0)
        ::close(lock.fd);
    return nobodyElse;
}

FileHold::FileHold(const QString &databasePath)
{
    using namespace databasefile_detail;
    if (problem_ = whyNotReplaceable(databasePath, code_); !problem_.isEmpty())
        return;
    const ExclusiveLock lock = lockExclusively(databasePath);
    if (!lock.held) {
        code_ = lock.problem.isEmpty() ? 0 : SQLITE_PERM;
        problem_ = !lock.problem.isEmpty()
                       ? lock.problem
                       : QStringLiteral("A base de dados %1 está aberta em outra cópia do programa (de outro usuário, "
                                        "ou nesta mesma máquina): ela precisa ser fechada antes.")
                             .arg(QDir::toNativeSeparators(databasePath));
        return;
    }
    lockFd_ = lock.fd;
    if (sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr)
        != SQLITE_OK) {
        problem_ = withDetail(QStringLiteral("Não foi possível abrir a base de dados %1.")
                                  .arg(QDir::toNativeSeparators(databasePath)),
                              QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : "out of memory"));
        release();
        return;
    }
    if (!nobodyLocks(db_)) {
        problem_ = errorSentence(SQLITE_BUSY, QString());
        release();
        return;
    }
    // From here on nothing is committed into the file until the hold ends:
    // a writer waits for this read to end.
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db_, "SELECT COUNT(*) FROM sqlite_schema", -1, &st, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(st) == SQLITE_ROW ? SQLITE_OK : sqlite3_extended_errcode(db_);
    sqlite3_finalize(st);
    if (rc == SQLITE_OK)
        version_ = dataVersion();
    if (rc != SQLITE_OK || version_ < 0) {
        code_ = rc != SQLITE_OK ? rc : sqlite3_extended_errcode(db_);
        problem_ = withDetail(errorSentence(code_, QString()), QString::fromUtf8(sqlite3_errmsg(db_)));
        release();
    }
}

FileHold::~FileHold()
{
    release();
}

qint64 FileHold::dataVersion() const
{
    sqlite3_stmt *st = nullptr;
    qint64 v = -1;
    if (sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
}

bool FileHold::lockUnchanged()
{
    if (!db_)
        return false;
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    // Nobody waits to write (a write lock taken meanwhile: BUSY), and nobody
    // committed in the instant between the two transactions.
    sqlite3_stmt *st = nullptr;
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK
              && sqlite3_prepare_v2(db_, "SELECT COUNT(*) FROM sqlite_schema", -1, &st, nullptr) == SQLITE_OK
              && sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    ok = ok && dataVersion() == version_;
    if (!ok)
        problem_ = errorSentence(SQLITE_BUSY, QString());
    return ok;
}

void FileHold::release()
{
    if (db_) {
        if (sqlite3_get_autocommit(db_) == 0)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    db_ = nullptr;
    if (lockFd_ >= 0)
        ::close(lockFd_);
    lockFd_ = -1;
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
            int rc = SQLITE_DONE;
            if (!b) {
                rc = sqlite3_extended_errcode(to.db);
                engine = to.error();
            } else {
                // A writer of another program is waited for as any statement
                // waits for one (the busy timeout); one that keeps the file
                // longer makes the copy say the file is in use, rather than
                // keep the program waiting for as long as it holds it.
                while ((rc = sqlite3_backup_step(b, -1)) == SQLITE_OK) {
                }
                sqlite3_backup_finish(b);
                if (rc != SQLITE_DONE)
                    engine = QString::fromUtf8(sqlite3_errstr(rc));
            }
            if (!engine.isEmpty())
                error = withDetail(QStringLiteral("Não foi possível copiar a base de dados '%1' para o arquivo '%2'. %3")
                                       .arg(source, target, errorSentence(rc, engine)),
                                   engine);
        }
    }
    if (error.isEmpty()) {
        // A file replaced (the working database a conversion restores, a
        // backup made again) keeps who may read and write it.
        if (QFileInfo::exists(target))
            system::copyAccess(target, temp);
        QFile::remove(target);
        if (!QFile::rename(temp, target))
            error = QStringLiteral("Não foi possível gravar o arquivo '%1'.").arg(target);
    }
    if (!error.isEmpty()) {
        QFile::remove(temp);
        throw DatabaseError(error);
    }
}

DatabaseCheck checkDatabase(const QString &path, CheckDepth depth, const CheckProgress &progress)
{
    using namespace databasefile_detail;
    const QFileInfo info(path);
    if (!info.isFile())
        return {false, QStringLiteral("Não foi possível encontrar o arquivo '%1'.").arg(path)};
    const int refusedBefore = readwatch::refusedReads();
    const readwatch::Progress reads(progress, double(info.size()) / 4096.0
                                                  * (depth == CheckDepth::Full ? FullReadsPerPage : QuickReadsPerPage));
    // What the disk did not give cannot be judged, nor what was reached
    // through it: a read error, not damage.
    const auto readError = [refusedBefore](DatabaseCheck r) {
        if (readwatch::refusedReads() != refusedBefore) {
            r.unreadable = true;
            r.damaged = false;
        }
        return r;
    };
    Handle h;
    // Opening reads the file's header already.
    if (const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &h.db, SQLITE_OPEN_READONLY,
                                         readwatch::vfsName());
        rc != SQLITE_OK) {
        DatabaseCheck r{false, h.error()};
        r.inUse = failureOf(rc) == Failure::InUse;
        return readError(r);
    }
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
        result.damaged = result.damaged || failureOf(rc) == Failure::Damaged;
        result.inUse = !result.damaged && failureOf(rc) == Failure::InUse;
    }
    sqlite3_finalize(st);
    result.problem = problems.join(QLatin1Char('\n'));
    if (progress)
        progress(1.0);
    return readError(result);
}

namespace databasefile_detail {
CheckRunner &checkRunner()
{
    static CheckRunner runner;
    return runner;
}
} // namespace databasefile_detail

void setCheckRunner(CheckRunner runner)
{
    checkApplicationThread("the check runner was set");
    databasefile_detail::checkRunner() = std::move(runner);
}

DatabaseCheck runCheck(const QString &path, CheckDepth depth)
{
    if (const CheckRunner &runner = databasefile_detail::checkRunner())
        return runner(path, depth);
    return checkDatabase(path, depth);
}

QString firstFindings(const QString &findings, int lines)
{
    QStringList linhas = findings.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (linhas.size() > lines) {
        linhas = linhas.mid(0, lines);
        linhas << QStringLiteral("...");
    }
    return linhas.join(QLatin1Char('\n'));
}

UnreadableDatabaseError unreadableDatabase(const QStringList &files, const QString &detail, const QString &sql)
{
    const QString texto =
        files.size() > 1
            ? QStringLiteral("Os arquivos %1 não puderam ser lidos do disco; nada foi gravado. Verifique o disco ou o "
                             "dispositivo em que eles estão e tente novamente.")
            : QStringLiteral("O arquivo %1 não pôde ser lido do disco; nada foi gravado. Verifique o disco ou o "
                             "dispositivo em que ele está e tente novamente.");
    return UnreadableDatabaseError(
        withDetail(texto.arg(databasefile_detail::fileList(files)), firstFindings(detail)), files, sql);
}

void throwEngineError(Connection &connection, int code, const QString &engineText, const QString &sql,
                      StatementFiles files)
{
    using namespace databasefile_detail;
    // The engine's code, never its words, says what failed (connections
    // give extended codes: the driver asks for them).
    if (code < 0 && connection.isOpen())
        if (sqlite3 *h = connection.handle())
            code = sqlite3_extended_errcode(h);
    if (code >= 0 && failureOf(code) == Failure::Damaged && files == StatementFiles::Connection)
        throwFileFault(connection, engineText, sql);
    // A write refused, a transaction the damage ended: the damage is the cause.
    if (const QString own = connection.databaseName(); isDamaged(own))
        throw damagedDatabase(own, QString(), sql, FileUse::Written, engineText);
    // What comes after a fault in the transaction it ended is not written.
    if (connection.heldAfterFault() && failureOf(code) == Failure::ReadOnly) {
        throw DatabaseFileError(
            withDetail(QStringLiteral("A operação foi interrompida por uma falha ao ler o arquivo %1: o que ela havia "
                                      "gravado foi desfeito, e nada mais foi gravado.")
                           .arg(QDir::toNativeSeparators(connection.databaseName())),
                       engineText),
            sql);
    }
    throwStatementError(engineText, sql, std::max(code, 0));
}

} // namespace vek::sql
