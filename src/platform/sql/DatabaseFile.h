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

#include <QString>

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

// Checks the structure of a database file (PRAGMA quick_check: every page
// of every table and index is read once; index contents are not compared
// with their tables), through a read-only handle of its own: nothing is
// written into a damaged file, and the pages are read from the file, not
// from what an open connection keeps of them, so that damage done to the
// file meanwhile is seen too.
DatabaseCheck checkDatabase(const QString &path);

} // namespace vek::sql
