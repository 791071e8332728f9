#pragma once

// A database file replaced in place by a copy made from it: the
// compaction (Compaction.h) and the rebuild (Rebuild.h) go this one way, so
// that nothing anybody writes is lost to a swap.
//
// The file is held (FileHold, DatabaseFile.h) from the test that nobody else
// uses it to the rename: no copy of the program opens it meanwhile (it says
// the file is in use), and nothing is committed into it (a writer waits, and
// one still waiting at the end makes the replacement fail). The copy is made
// beside it while it is held, and proven (ReplacementProof.h: the file's
// tables, the copy's full check and rows, nothing written meanwhile); then
// the file is renamed to keep and the copy to the file's name. Any failure
// leaves the file under its name, as it was, and nothing beside it.

#include "platform/sql/Choices.h"
#include "platform/sql/DatabaseFile.h"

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
    // The rows the choices left out.
    QList<LeftOutRow> leftOut;
    // Rows in conflict that no choice covers.
    QList<RowConflict> conflicts;
};

// Writes copy (which does not exist) from source, which is held meanwhile,
// the choices applied as planned: 0 when it was written, else the engine's
// result code, its words in engineText. Whatever it leaves at copy on a
// failure is removed.
using CopyMaker =
    std::function<int(const QString &source, const QString &copy, const ChoicePlan &plan, QString &engineText)>;

// How a copy is made.
struct CopyMaking {
    // Where it is written (beside the database).
    QString path;
    // What it is ("cópia compactada da base de dados"), for the messages.
    QString what;
    CopyMaker make;
    // Its indexes are built anew from its tables, rather than carried as the
    // file has them (ReplacementProof.h).
    bool indexesBuiltAnew = false;
};

// Replaces database by the copy made as given, as above. progress as a
// check's, called on the calling thread, which may be any.
InPlaceResult replaceInPlace(const QString &database, const CopyMaking &copy, const QString &keep,
                             const QList<ConflictChoice> &choices, const CheckProgress &progress = {});

// The copies an interrupted replacement (the program ended halfway) left
// beside the database, and their journals (up to twice the database's size):
// removed, unless another copy of the program is replacing the file now
// (nobodyReplaces).
void removeInPlaceLeftovers(const QString &database);

} // namespace vek::sql
