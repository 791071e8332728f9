#pragma once

// Operations on a database file as a whole: who is using it, a consistent
// copy of it, whether a file is a sound database (read through the layer of
// ReadWatch.h), and what a statement that meets damage does (the marks of
// the files found damaged: DamageMarks.h).
//
// SQLite has no exclusive open, so the program says that it uses a file by
// holding a shared lock on a companion file, "<database>.lock", for as long
// as a connection has the database open (holdUseLock). exclusiveUse asks for
// the same lock exclusively: it fails while any connection that holds the
// lock, in this process or in another running copy of the program, has the
// file open, and while any connection holds a write lock on the database.
// The lock file has the database's permissions, owner and group, so that
// every user who may write the database may take it exclusively (a user who
// may only read it takes it shared).
// The database file itself is never opened outside SQLite: closing a
// descriptor of it would drop the locks SQLite holds on it.

#include "platform/core/Exception.h"
#include "platform/sql/DamageMarks.h"
#include "platform/sql/FileUse.h"

#include <QString>
#include <QStringList>
#include <functional>

struct sqlite3;

namespace vek::sql {

class Connection;

// The companion file whose lock says the database is in use.
QString useLockFile(const QString &databasePath);

// From now on the connection holds the use lock of its file while it is open.
void holdUseLock(Connection &connection);
// Called by Connection::open before it opens the file: takes the use lock
// when the connection holds one. Another copy of the program that holds it
// exclusively for longer than a moment (it is replacing the file: FileHold)
// keeps the connection from opening: a DatabaseError (SQLITE_BUSY) says the
// file is in use, and nothing is written.
void acquireUseLock(Connection &connection);
// Lets the use lock go again, when the connection could not open the file.
void releaseUseLock(Connection &connection);
// True when no copy of the program is replacing the file now (FileHold: the
// use lock held exclusively).
bool nobodyReplaces(const QString &databasePath);

// True when nobody else uses the database file, so that it may be replaced or
// renamed: the file exists and this user may write it and rename it (a folder
// shared by several users, mode 1777, lets only a file's owner rename it), no
// connection holds its use lock and no connection holds a write lock on it.
// When false for another reason than somebody else using the file (the use
// lock's file may not be written, the system refused the lock, the file may
// not be written or renamed), problem, when given, says it in the user's
// words with the system's as detail; it is empty when the file is in use.
bool exclusiveUse(const QString &databasePath, QString *problem = nullptr);

// Holds a database file for whoever replaces it in place (a compaction, a
// rebuild), from the test that nobody else uses it to the rename: the use
// lock taken exclusively, so that no copy of the program opens the file
// meanwhile (acquireUseLock refuses it), and a read transaction of its own on
// the file, so that nothing is committed into it meanwhile (a writer that
// takes no use lock waits for it, then is refused as any locked file). What
// the hold and every other reader read meanwhile is the file as it was when
// the hold began.
class FileHold {
public:
    explicit FileHold(const QString &databasePath);
    ~FileHold();
    FileHold(const FileHold &) = delete;
    FileHold &operator=(const FileHold &) = delete;

    // False when somebody else uses the file (as exclusiveUse says), this
    // user may not replace it, or it could not be opened: nothing is held,
    // and problem() says why.
    bool held() const { return db_ != nullptr; }
    // The engine's result code that classes why nothing is held (a file that
    // could not be read, SQLITE_READONLY or SQLITE_PERM for a file this user
    // may not write or rename or whose use lock it may not take); 0 when
    // somebody else uses the file.
    int code() const { return code_; }
    QString problem() const { return problem_; }
    // The hold's own connection to the file, inside its read transaction.
    sqlite3 *handle() const { return db_; }
    // Just before the rename: the read ends and the file's write lock is
    // taken, kept until the hold ends. False (problem() says the file is in
    // use) when a writer is waiting, or committed since the hold began: the
    // file is then not to be replaced.
    bool lockUnchanged();

private:
    qint64 dataVersion() const;
    void release();

    int lockFd_ = -1;
    sqlite3 *db_ = nullptr;
    qint64 version_ = -1;
    int code_ = 0;
    QString problem_;
};

// Writes a consistent copy of a database into target (replaced when it
// exists, the copy taking its permissions, owner and group: copyAccess),
// while other connections use it. The target stays as it
// was when the copy fails. Throws DatabaseError naming the file that failed
// (the source or the target, or the target's missing folder), with the
// engine's text as detail. A file another program keeps locked for longer
// than a statement waits for it (five seconds) is said to be in use.
void backupDatabase(const QString &source, const QString &target);

// What a check of a database's structure found.
struct DatabaseCheck {
    // The engine found the file damaged, or it is no database at all.
    bool damaged = false;
    // The engine's own words: the damage it found, or why the file could not
    // be checked (missing, unreadable, locked by a writer); empty when sound.
    QString problem;
    // The disk refused to give some of the file's pages (a read error of the
    // device): what the check found then is no verdict on the file, which may
    // well be sound once the device reads again. Never together with damaged.
    bool unreadable = false;
    // Another program keeps the file locked (a writer), longer than a
    // statement waits for it (five seconds): the check could not read it.
    bool inUse = false;
    bool sound() const { return problem.isEmpty(); }
};

// How deep a check goes. Quick reads every page of every table and index
// once (PRAGMA quick_check); Full also compares every index with its table
// (PRAGMA integrity_check), so that an index that lost entries, or holds
// another page's in their place, is found: what is read through such an
// index silently lacks rows. Full takes about twice as long.
enum class CheckDepth { Quick, Full };

// What a check says of itself as it reads the file, now and then: how much
// of its work is done, from 0 to 1 (an estimate from the pages read: the
// full check reads each page about two and a half times, the quick one one
// and a half). Called on the checking thread, inside the check.
using CheckProgress = std::function<void(double done)>;

// Checks the structure of a database file through a read-only handle of its
// own: nothing is written into a damaged file, and the pages are read from
// the file, not from what an open connection keeps of them, so that damage
// done to the file meanwhile is seen too.
DatabaseCheck checkDatabase(const QString &path, CheckDepth depth = CheckDepth::Quick,
                            const CheckProgress &progress = {});

// Where the program runs a check that may take long (runCheck): by default
// checkDatabase on the calling thread. The user-interface installs one that
// shows how far a check that takes more than a second is, while the engine
// works outside its event loop. Set and used on the application's thread.
using CheckRunner = std::function<DatabaseCheck(const QString &path, CheckDepth depth)>;
void setCheckRunner(CheckRunner runner);
// A check through the runner: what this layer checks after a fault, and
// what the program checks before its actions.
DatabaseCheck runCheck(const QString &path, CheckDepth depth);

// The first lines of a check's findings, "..." after them when there were
// more: the check lists up to a hundred damaged pages, a few say enough.
QString firstFindings(const QString &findings, int lines = 5);

// A statement met what the engine calls damage, and no file it read is found
// damaged by a full check: the disk refused pages (a read error), or gave
// them at the second reading. Nothing is marked: the action stops (what it
// had begun is rolled back) and the next one may try again.
class UnreadableDatabaseError : public DatabaseFileError {
public:
    UnreadableDatabaseError(const QString &message, QStringList files, QString sql = {})
        : DatabaseFileError(message, std::move(sql)), files_(std::move(files))
    {
    }
    const QStringList &files() const { return files_; }

private:
    QStringList files_;
};

// The error that says the files could not be read from the disk and nothing
// was written, naming them, with detail (the engine's text, the check's
// findings). Marks nothing.
UnreadableDatabaseError unreadableDatabase(const QStringList &files, const QString &detail, const QString &sql = {});

// Which files a statement that meets a damaged file may have read.
enum class StatementFiles {
    // The connection's own file and every file attached to it: any statement.
    Connection,
    // A file being attached, not yet among the connection's: its failure is a
    // plain statement error, which the caller words (Connection::attach).
    Attaching,
};

// Raises the error of a statement the engine refused on a connection
// (primary or extended result code, or -1 when the caller has none: the
// connection's last one is taken; and the engine's text), as
// throwStatementError does. When the code says a file of the connection is
// damaged or no database (the text is never read for it), what the
// connection had begun is rolled back (its write lock would keep the check
// from reading the file;
// until the caller's outermost Transaction ends, the connection writes
// nothing more, so that nothing is written outside it), and every file the
// statement may have read (the connection's own and each one attached to it)
// is checked in full, once (runCheck): a DamagedDatabaseError names a file
// found damaged (each one found is marked, unless the connection only reads
// it); otherwise an UnreadableDatabaseError names the
// files the disk refused, or all of them when each checks sound at the second
// reading; a file that could not be checked at all (another program holds a
// lock on it) gives a DatabaseFileError saying so, never a read error of the
// disk. A file being attached (StatementFiles::Attaching) is never checked:
// its failure is the caller's to word. Any error on a file known to be
// damaged is a DamagedDatabaseError. The connection keeps the error for the
// commit of its caller's transaction (Connection::keepFault).
[[noreturn]] void throwEngineError(Connection &connection, int code, const QString &engineText, const QString &sql,
                                   StatementFiles files = StatementFiles::Connection);

} // namespace vek::sql
