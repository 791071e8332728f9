#pragma once

// Operations on a database file as a whole: who is using it, a consistent
// copy of it, and whether a file is a sound database.
//
// SQLite has no exclusive open, so the program says that it uses a file by
// holding a shared lock on a companion file, "<database>.lock", for as long
// as a connection has the database open (holdUseLock). exclusiveUse asks for
// the same lock exclusively: it fails while any connection that holds the
// lock, in this process or in another running copy of the program, has the
// file open, and while any connection holds a write lock on the database.
// The database file itself is never opened outside SQLite: closing a
// descriptor of it would drop the locks SQLite holds on it.

#include "platform/core/Exception.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace vek::sql {

class Connection;

// The companion file whose lock says the database is in use.
QString useLockFile(const QString &databasePath);

// From now on the connection holds the use lock of its file while it is open.
void holdUseLock(Connection &connection);

// True when nobody else uses the database file, so that it may be replaced or
// renamed: the file exists and is writable, no connection holds its use lock
// and no connection holds a write lock on it.
bool exclusiveUse(const QString &databasePath);

// Writes a consistent copy of a database into target (replaced when it
// exists), whatever other connections do meanwhile. The target stays as it
// was when the copy fails. Throws DatabaseError naming the file that failed
// (the source or the target, or the target's missing folder), with the
// engine's text as detail.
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

// The first lines of a check's findings, "..." after them when there were
// more: the check lists up to a hundred damaged pages, a few say enough.
QString firstFindings(const QString &findings, int lines = 5);

// --- a file found damaged while the program runs
//
// Once the engine finds a database file damaged (a statement of any
// connection meets a damaged page and a full check of the file confirms it,
// or a check finds damage), nothing more is written into that file in this
// run: each connection on it rolls back what it had begun and refuses every
// later write, also after it opens the file again, and every error of the
// engine on it is this one. The mark belongs to the file, not to its name: a
// file put in its place (a backup restored) is written as any other.
//
// The marks, the handler and the connections a mark acts on belong to one
// thread, the first that uses them (the program's user-interface thread,
// where every connection lives): marking rolls back and switches connections
// that only their own thread may touch, so a lock would not make a second
// thread safe. Each function below that reads or changes the marks checks
// it, and a call from another thread ends the program (qFatal).

// A database file failed, not the statement: it is damaged, or the disk did
// not give it. The next statement on the same files would fail alike, so code
// that goes on past a failing item (the rules of a run, a list of statements)
// lets this error through.
class DatabaseFileError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// The engine found a database file damaged, or it is no database at all.
class DamagedDatabaseError : public DatabaseFileError {
public:
    DamagedDatabaseError(const QString &message, QString file, QString sql = {})
        : DatabaseFileError(message, std::move(sql)), file_(std::move(file))
    {
    }
    const QString &file() const { return file_; }

private:
    QString file_;
};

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

// What the program makes of a damaged file: the text the user reads (empty
// or unset: a sentence naming the file, the engine's findings as detail),
// and what it does the first time a file is found damaged in the run (it
// runs inside the statement that met the damage: it may only note it).
struct DamageHandler {
    std::function<QString(const QString &file, const QString &findings)> message;
    std::function<void(const QString &file)> found;
};
void setDamageHandler(DamageHandler handler);

// Marks the file damaged (above) and gives the error that says so.
DamagedDatabaseError damagedDatabase(const QString &file, const QString &findings, const QString &sql = {});
// True when the file now at this path was found damaged in this run.
bool isDamaged(const QString &file);

// The error that says the files could not be read from the disk and nothing
// was written, naming them, with detail (the engine's text, the check's
// findings). Marks nothing.
UnreadableDatabaseError unreadableDatabase(const QStringList &files, const QString &detail, const QString &sql = {});

// How many DatabaseFileErrors were made in this run so far: code that reads
// (a window loading its data) tells by it whether what it read met a file
// that failed, however the error was handled on its way.
quint64 fileErrorCount();

// Raises the error of a statement the engine refused on a connection
// (primary or extended result code, or -1 when the caller has none: the
// connection's last one is taken; and the engine's text), as
// throwStatementError does. When the code says a file is damaged or no
// database (the text is never read for it), what the connection had begun
// is rolled back (its write lock would keep the check from reading the file;
// until the caller's outermost Transaction ends, the connection writes
// nothing more, so that nothing is written outside it), and every file the
// statement may have read (the connection's own and each one attached to it)
// is checked in full: a DamagedDatabaseError names a file found damaged
// (each one found is marked); otherwise an UnreadableDatabaseError names the
// files the disk refused, or all of them when each checks sound at the second
// reading; a file that could not be checked at all (another program holds a
// lock on it) gives a DatabaseFileError saying so, never a read error of the
// disk. An ATTACH that fails so is the attached file's: a plain statement
// error, which the caller words. Any error on a file known to be damaged is
// a DamagedDatabaseError.
[[noreturn]] void throwEngineError(Connection &connection, int code, const QString &engineText, const QString &sql);

} // namespace vek::sql
