#pragma once

// The engine's C interface used straight, for the code that works on a
// database file as a whole (the examination before a rebuild, the copy made
// from the tables, the proof of a replacement): a handle of its own on a
// file, a prepared statement finalized with its scope, values read and bound
// as they are stored. Nothing here knows the program's connections, marks or
// functions, so it runs on any thread.

#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace vek::sql::engine {

// A handle on a file, closed with its scope; statements wait five seconds
// for another's lock.
class Handle {
public:
    Handle() = default;
    ~Handle();
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    // flags as sqlite3_open_v2 takes them; false when the engine refused.
    bool open(const QString &path, int flags);
    sqlite3 *get() const { return db_; }
    // The engine's words and extended result code of the last failure.
    QString error() const;
    int code() const;

private:
    sqlite3 *db_ = nullptr;
};

// A prepared statement, finalized when the scope is left; false when the
// engine refused the text (the handle's error() says why).
class Stmt {
public:
    Stmt(sqlite3 *db, const QString &sql);
    ~Stmt();
    Stmt(const Stmt &) = delete;
    Stmt &operator=(const Stmt &) = delete;
    explicit operator bool() const { return st_ != nullptr; }
    sqlite3_stmt *get() const { return st_; }

private:
    sqlite3_stmt *st_ = nullptr;
};

// A column of the current row as stored: qint64, double, QString, QByteArray,
// or a null QVariant.
QVariant value(sqlite3_stmt *st, int column);
// A text column as QString (empty for null).
QString text(sqlite3_stmt *st, int column);
// Binds a value read by value() (parameters from 1).
void bind(sqlite3_stmt *st, int parameter, const QVariant &v);

// Runs statements that return no rows: SQLITE_OK, or the extended result
// code with the engine's words in error.
int execute(sqlite3 *db, const QString &sql, QString &error);
// The first column of the first row as an integer, 0 when there is none.
qint64 integer(sqlite3 *db, const QString &sql);
// One column of every row as text.
QStringList texts(sqlite3 *db, const QString &sql, int column = 0);

} // namespace vek::sql::engine
