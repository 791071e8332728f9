#pragma once

// What the user reads when the database refuses something: a Portuguese
// sentence saying what failed, then the engine's own text as detail, for
// whoever has to find the cause.
//
// What failed is told by the engine's result code, never by its English
// words: one classification (Failure) serves every place that tells failures
// apart, and the sentences for each class are all here.

#include <QString>

class QSqlError;

namespace vek::sql {

// What failed, as the engine's result code says it: the extended code tells
// the constraints apart, the primary code everything else.
enum class Failure {
    None,        // no failure: SQLITE_OK, SQLITE_ROW, SQLITE_DONE
    InUse,       // another connection holds a lock: SQLITE_BUSY, SQLITE_LOCKED
    ReadOnly,    // the file or its folder may not be written: SQLITE_READONLY, SQLITE_PERM
    CannotOpen,  // the file could not be opened or created: SQLITE_CANTOPEN
    DiskFull,    // no room on the disk: SQLITE_FULL
    DiskError,   // the device failed to read or write, or a file-size limit: SQLITE_IOERR
    Damaged,     // the file is damaged, or no database at all: SQLITE_CORRUPT, SQLITE_NOTADB
    Duplicate,   // a unique key: SQLITE_CONSTRAINT_UNIQUE, SQLITE_CONSTRAINT_PRIMARYKEY
    Reference,   // a reference: SQLITE_CONSTRAINT_FOREIGNKEY
    Required,    // a required column left empty: SQLITE_CONSTRAINT_NOTNULL
    Check,       // a check of the schema: SQLITE_CONSTRAINT_CHECK
    Constraint,  // any other constraint of the schema (the primary code alone too)
    Interrupted, // SQLITE_INTERRUPT
    Statement,   // the statement itself: SQLITE_ERROR (a table or column that does not
                 // exist, a syntax error, a function that refused its arguments)
    Other,       // anything else, a trigger's own refusal (RAISE) among them
};

// The class of an engine's result code, primary or extended.
Failure failureOf(int code);
// The class of a system error number (errno) of a write, a copy or a rename,
// as the engine's own file layer would report it: DiskFull, DiskError,
// ReadOnly, or Other.
Failure systemFailure(int errnum);

// The sentence for an error of the engine: its result code says what failed;
// its text gives the names the sentence quotes (the key of a duplicate, the
// column left empty), and, for an error of the statement itself, which one.
QString errorSentence(int code, const QString &engineText);
// "<sentence>\n\nDetalhe: <detail>"; the sentence alone when there is no detail.
QString withDetail(const QString &sentence, const QString &detail);
// The sentence for the engine's error, with its text as detail. A text that
// already is such a message comes back unchanged.
QString userErrorMessage(int code, const QString &engineText);
// The same for a text that came without a code (the driver's own, a refusal
// of this layer): read as the text of a statement the engine refused.
QString userErrorMessage(const QString &engineText);
// The engine's text of an error of the driver (the driver's own when the engine gave none).
QString engineText(const QSqlError &error);

// Why a file could not be written, wherever it happens (a compacted copy, the
// restore of a backup, a year archive): what was being written (what: "a
// cópia compactada da base de dados"), in which folder, a note after the
// folder (", onde ela ocupa até o tamanho da base"), and the system's or the
// engine's words as detail. No room, a failing disk and a folder that refuses
// the file (ReadOnly, CannotOpen) each have their sentence; any other failure
// says only that the file could not be written there.
QString writeFailureMessage(Failure failure, const QString &what, const QString &folder, const QString &detail,
                            const QString &note = QString());
// The same for a system error number, the system's text as detail.
QString systemWriteFailureMessage(int errnum, const QString &what, const QString &folder);

} // namespace vek::sql
