#pragma once

// The marks of the database files found damaged in this run, with their
// thread rule, and the errors that say a file failed (DatabaseFile.h tells
// damage from a read the disk refused, and checks the files a statement
// read).

#include "platform/core/Exception.h"
#include "platform/sql/FileUse.h"

#include <QString>
#include <functional>
#include <utility>

namespace vek::sql {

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
// The marks, the handler and the connections a mark acts on belong to the
// application's thread (the thread of the QCoreApplication; the process's
// main thread while there is none), where every connection lives: marking
// rolls back and switches connections that only their own thread may touch,
// so a lock would not make a second thread safe. Making or destroying a
// connection, and reading or changing the marks or the handler (isDamaged
// among them) on another thread end the program (qFatal), whichever thread
// came first.

// Ends the program (qFatal, naming what was done) unless called on the
// application's thread.
void checkApplicationThread(const char *what);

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
    DamagedDatabaseError(const QString &message, QString file, QString sql = {}, QString findings = {})
        : DatabaseFileError(message, std::move(sql)), file_(std::move(file)), findings_(std::move(findings))
    {
    }
    const QString &file() const { return file_; }
    // What the check that found the file damaged found (empty when unknown).
    const QString &findings() const { return findings_; }

private:
    QString file_;
    QString findings_;
};

// What the program makes of a damaged file: the text the user reads (empty
// or unset: a sentence naming the file, the engine's findings as detail),
// and what it does the first time a file it writes is found damaged in the
// run (it runs inside the statement that met the damage: it may only note
// it).
struct DamageHandler {
    std::function<QString(const QString &file, const QString &findings)> message;
    std::function<void(const QString &file)> found;
};
void setDamageHandler(DamageHandler handler);

// Marks the file damaged (above) and gives the error that says so: the
// findings of the check that found it (their first lines, after the
// engine's text when a statement met the damage, are the message's detail).
// A file the program only reads (FileUse::ReadOnly) is not marked.
DamagedDatabaseError damagedDatabase(const QString &file, const QString &findings, const QString &sql = {},
                                     FileUse use = FileUse::Written, const QString &engineText = {});
// True when the file now at this path was found damaged in this run.
bool isDamaged(const QString &file);
// What the check that found the file at this path damaged found (empty when
// it is not marked, or was marked without a check's findings).
QString damageFindings(const QString &file);

} // namespace vek::sql
