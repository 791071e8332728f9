#pragma once

// A compacted copy of a database file (VACUUM INTO), the compaction of a file
// in place (the copy takes the file's name, the file is kept under another),
// and what failed when either could not be done, by the engine's result code
// (or, for a rename, the system's error number): a full disk is told from a
// file in use, a failing disk or a damaged source.

#include "platform/sql/DatabaseFile.h"
#include "platform/sql/Errors.h"

#include <QString>

namespace vek::sql {

struct CompactionResult {
    // The engine's extended result code; 0 when the copy was written.
    int code = 0;
    // The engine's own words, or the system's, for the detail of a message.
    QString engineText;
    // The system's error number of a rename of compactInPlace that failed;
    // 0 when none did.
    int systemError = 0;
    // What failed in the user's words, as compactInPlace said it (InPlace.h).
    QString problem;

    bool ok() const { return code == 0 && systemError == 0; }
    // What failed: the engine's code, or the system error's.
    Failure failure() const;
};

// Writes a compacted copy of the database file source into target, which
// must not exist, through a handle of its own (on any thread). When it fails nothing is
// left at target: the copy begun and the engine's journal of it are removed
// (a journal left beside a target that no longer exists, by a copy that was
// interrupted, is removed first).
CompactionResult compactDatabase(const QString &source, const QString &target);

// The compacted copy of a file compacted in place: beside it, its name with
// the extension ".cmp" ("VEK.MDB" -> "VEK.cmp").
QString compactedCopyPath(const QString &database);

// Compacts a database file in place (InPlace.h: held from the test that
// nobody else uses it to the rename; the caller's own connections on it
// closed first). The compacted copy (compactedCopyPath) is written and proven
// (a file some of whose tables do not read whole, or on whose rows an index
// and its table disagree, or a copy that fails the full check: SQLITE_CORRUPT,
// the findings as engineText), the file renamed to backup (which must not
// exist) and the copy renamed to the file's name. Somebody else using the
// file, or writing into it meanwhile: SQLITE_BUSY. Any failure leaves the file
// under its name, as it was, and nothing beside it; on success the file as it
// was is at backup.
CompactionResult compactInPlace(const QString &database, const QString &backup, const CheckProgress &progress = {});

} // namespace vek::sql
