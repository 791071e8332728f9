#pragma once

// A database file replaced in place by a copy made from it: the
// compaction (Compaction.h) and the rebuild (Rebuild.h) go this one way, so
// that nothing anybody writes is lost to a swap.
//
// The file is held (FileHold, DatabaseFile.h) from the test that nobody else
// uses it to the rename: no copy of the program opens it meanwhile (it says
// the file is in use), and nothing is committed into it (a writer waits, and
// one still waiting at the end makes the replacement fail). The copy is made
// beside it while it is held, and proven in one place:
// - the full check (PRAGMA integrity_check) finds the copy sound;
// - every table, counted without its indexes (NOT INDEXED), holds in the
//   copy the rows it holds in the file, less those a choice left out;
// - every table of the file reads whole, and no index of the file disagrees
//   with its table on a row (Rebuild.h) unless a choice covers it: a copy
//   never settles such a row silently.
// Then the file is renamed to keep and the copy to the file's name. Any
// failure leaves the file under its name, as it was, and nothing beside it.

#include "platform/sql/Rebuild.h"

#include <QString>
#include <functional>

namespace vek::sql {

struct InPlaceResult {
    bool ok = false;
    // The engine's extended result code of the step that failed:
    // SQLITE_BUSY when somebody else uses the file, SQLITE_CORRUPT when the
    // file or the copy failed the proof; 0 when a rename failed.
    int code = 0;
    // The system's error number of a rename that failed.
    int systemError = 0;
    // What failed, in the user's words, the engine's or the system's as detail.
    QString problem;
    // The engine's or the system's own words.
    QString engineText;
    // The rows of every table in the copy.
    qint64 rows = 0;
    qint64 rowsLeftOut = 0;
    // Rows in conflict that no choice covers.
    QList<RowConflict> conflicts;
};

// Writes copy (which does not exist) from source, which is held meanwhile,
// the choices applied: 0 when it was written, else the engine's result code,
// its words in engineText. Whatever it leaves at copy on a failure is removed.
using CopyMaker = std::function<int(const QString &source, const QString &copy, const QList<ConflictChoice> &choices,
                                    QString &engineText)>;

// Replaces database by the copy make writes at copy, as above; what the
// copy is ("a cópia compactada da base de dados") names it in the messages.
// progress as a check's, called on the calling thread, which may be any.
InPlaceResult replaceInPlace(const QString &database, const QString &copy, const QString &keep,
                             const QString &what, const CopyMaker &make, const QList<ConflictChoice> &choices,
                             const CheckProgress &progress = {});

// The copies an interrupted replacement (the program ended halfway) left
// beside the database, and their journals (up to twice the database's size):
// removed, unless another copy of the program is replacing the file now
// (nobodyReplaces).
void removeInPlaceLeftovers(const QString &database);

} // namespace vek::sql
