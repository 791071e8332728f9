#pragma once

// A damaged database file whose tables all read whole from their own trees
// is rebuilt from them: a new file gets every table's rows, read without its
// indexes (NOT INDEXED), and every index built anew, never the file itself;
// it takes the file's place (InPlace.h) only once it is proven: the full
// check finds it sound, each table holds in it exactly the rows it holds in
// the file, and no index of the file disagrees with its table on a row.
//
// An index and its table may disagree on a row: a page of one of them
// changed (a disk that wrote a wrong byte, a page written back from before
// a change). The rebuild would then settle it silently, by the table; which
// of the two holds what was typed nobody here can tell, and the program's
// windows showed what the index holds (a lookup by a key goes through it).
// So each such row is a conflict, with each version, and nothing is rebuilt
// until a choice is made for each one (ConflictChoice): the key the table
// holds or the one an index holds, one of two rows under one key of a unique
// index. The damaged file is kept as it is, whatever is chosen.

#include "platform/sql/DatabaseFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3;

namespace vek::sql {

// One version of a row in conflict.
struct RowVersion {
    qint64 rowid = 0;
    // Every column of the table (RowConflict::columns) as this version has
    // it; a value nobody can know (the rest of a row only an index names) is
    // null.
    QVariantList values;
    // Where it is read: empty for the table's own row, else the index that
    // holds this key.
    QString index;
    // A lookup through an index finds the row so: what the windows showed.
    bool shown = false;
    // The version may be kept (a row only an index names cannot: the rest of
    // it is gone).
    bool keepable = true;
    friend bool operator==(const RowVersion &, const RowVersion &) = default;
};

struct RowConflict {
    enum class Kind {
        // An index holds the row under another key than the table does (or
        // names it twice under different keys): the table's row, and the row
        // under each key an index holds.
        KeyDiffers,
        // Two rows or more under one key of a unique index: each row. All but
        // the one kept are left out of the rebuilt file.
        SameKey,
        // An index names a row the table does not hold: what the index holds
        // of it (its key), which cannot be kept, and the table's (no row).
        MissingRow,
    };
    Kind kind = Kind::KeyDiffers;
    QString table;
    QStringList columns;    // of the table, in its order
    QStringList keyColumns; // those the versions differ in, or share
    QList<RowVersion> versions;
    friend bool operator==(const RowConflict &, const RowConflict &) = default;
};

// The version kept of a conflict (an index into its versions).
struct ConflictChoice {
    RowConflict conflict;
    int kept = 0;
};

// What a rebuild of a file would find in it: whether every table reads whole
// from its own tree, its rows, and the rows on which an index disagrees with
// its table.
struct RebuildExamination {
    // Every row of every table read, every column, in the order of the
    // table's tree; false when a table could not be read so (problem says
    // which, with the engine's words; code is the engine's result code).
    bool tablesWhole = false;
    int code = 0;
    QString problem;
    qint64 rows = 0;
    QList<QPair<QString, qint64>> tableRows;
    QList<RowConflict> conflicts;
};

// Examines the file through a connection of its own (read only); progress
// as a check's. Runs on any thread: nothing here touches the marks or a
// connection of the program.
RebuildExamination examineForRebuild(const QString &path, const CheckProgress &progress = {});
// The same through a connection already open on the file (the hold of a
// replacement: InPlace.h).
RebuildExamination examineForRebuild(sqlite3 *db, const CheckProgress &progress = {});

// True when every table of the file reads whole from its own tree: then the
// rebuild is offered, whatever the check that found the file damaged said,
// and its proof decides. Kept for the file as it is (its identity, size and
// time of change): asked again of an unchanged file, it does not read it
// again.
bool tablesReadWhole(const QString &path);

struct RebuildResult {
    bool ok = false;
    // The engine's extended result code of the step that failed (SQLITE_BUSY:
    // the file is in use; 0 when the proof failed or a rename did).
    int code = 0;
    // The system's error number of a rename that failed, 0 when none did.
    int systemError = 0;
    // Why the copy could not be made or proven whole, in the user's words,
    // with the engine's or the system's as detail.
    QString problem;
    // The rows of every table, as counted in the rebuilt file.
    qint64 rows = 0;
    // Rows in conflict for which no choice was given (or whose versions are
    // no longer those the choice was made on): nothing was done.
    QList<RowConflict> conflicts;
    // The rows left out by the choices (the other rows under a kept key).
    qint64 rowsLeftOut = 0;
};

// The copy a rebuild in place writes beside the file: its name with the
// extension ".rdx" ("VEK.MDB" -> "VEK.rdx").
QString rebuiltCopyPath(const QString &database);

// Rebuilds a file in place (InPlace.h: held from the test that nobody else
// uses it to the rename; the caller's own connections on it closed): the
// file examined, each conflict found covered by a choice, the rebuilt copy
// (rebuiltCopyPath) written with the choices applied and proven, the file
// renamed to keep (which must not exist) and the copy renamed to the file's
// name. Any failure leaves the file under its name, as it was, and nothing
// beside it. Runs on the calling thread, which may be any.
RebuildResult rebuildInPlace(const QString &database, const QString &keep,
                             const QList<ConflictChoice> &choices = {}, const CheckProgress &progress = {});

} // namespace vek::sql
