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
    bool sound() const { return problem.isEmpty(); }
};

// How deep a check goes. Quick reads every page of every table and index
// once (PRAGMA quick_check); Full also compares every index with its table
// (PRAGMA integrity_check), so that an index that lost entries, or holds
// another page's in their place, is found: what is read through such an
// index silently lacks rows. Full takes about twice as long.
enum class CheckDepth { Quick, Full };

// Checks the structure of a database file through a read-only handle of its
// own: nothing is written into a damaged file, and the pages are read from
// the file, not from what an open connection keeps of them, so that damage
// done to the file meanwhile is seen too.
DatabaseCheck checkDatabase(const QString &path, CheckDepth depth = CheckDepth::Quick);

// --- a file found damaged while the program runs
//
// Once the engine finds a database file damaged (a statement of any
// connection meets a damaged page, or a check finds damage), nothing more is
// written into that file in this run: each connection on it rolls back what
// it had begun and refuses every later write, also after it opens the file
// again, and every error of the engine on it is this one. The mark belongs
// to the file, not to its name: a file put in its place (a backup restored)
// is written as any other.

// The engine found a database file damaged, or it is no database at all.
class DamagedDatabaseError : public DatabaseError {
public:
    DamagedDatabaseError(const QString &message, QString file, QString sql = {})
        : DatabaseError(message, std::move(sql)), file_(std::move(file))
    {
    }
    const QString &file() const { return file_; }

private:
    QString file_;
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

// Raises the error of a statement the engine refused on a connection
// (primary or extended result code and the engine's text), as
// throwStatementError does; a DamagedDatabaseError when the engine says a
// file is damaged (the connection's own, or one attached to it: whichever a
// check finds so) or the connection's file is known to be.
[[noreturn]] void throwEngineError(Connection &connection, int code, const QString &engineText, const QString &sql);

} // namespace vek::sql
