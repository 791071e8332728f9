#pragma once

// A damaged database file whose tables all read whole from their own trees
// is rebuilt from them (TableCopy.h): a new file gets every table's rows,
// read without its indexes (NOT INDEXED), and every index built anew, never
// the file itself; it takes the file's place (InPlace.h) only once it is
// proven (ReplacementProof.h). The rows on which an index and its table
// disagree (Examination.h) are not settled silently: nothing is rebuilt until
// a choice is made for each one (Choices.h). The damaged file is kept as it
// is, whatever is chosen.

#include "platform/sql/Choices.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/sql/Examination.h"

#include <QList>
#include <QString>

namespace vek::sql {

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
    // The rows left out by the choices (another kept under their key).
    QList<LeftOutRow> leftOut;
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
