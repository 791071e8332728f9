#pragma once

// A compacted copy of a database file (VACUUM INTO), the compaction of a file
// in place (the copy takes the file's name, the file is kept under another),
// and what failed when either could not be done, by the engine's result code
// (or, for a rename, the system's error number): a full disk is told from a
// file in use, a failing disk or a damaged source.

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

    bool ok() const { return code == 0 && systemError == 0; }
    // What failed: the engine's code, or the system error's.
    Failure failure() const;
};

// Writes a compacted copy of the database file source into target, which
// must not exist, through a connection of its own. When it fails nothing is
// left at target: the copy begun and the engine's journal of it are removed
// (a journal left beside a target that no longer exists, by a copy that was
// interrupted, is removed first).
CompactionResult compactDatabase(const QString &source, const QString &target);

// The compacted copy of a file compacted in place: beside it, its name with
// the extension ".cmp" ("VEK.MDB" -> "VEK.cmp").
QString compactedCopyPath(const QString &database);

// Compacts a database file in place: a copy left by an interrupted
// compaction is removed, and the file must be in nobody's use (exclusiveUse:
// the caller's own connections on it closed; otherwise the result is
// SQLITE_BUSY and nothing is done). The compacted copy
// (compactedCopyPath) is written and checked in full (the engine copies a
// damaged index as it stands: a copy that fails the check fails the
// compaction, SQLITE_CORRUPT and its findings), the file renamed to backup
// (which must not exist) and the copy renamed to the file's name. Any failure
// leaves the file under its name, as it was, and nothing beside it; on
// success the file as it was is at backup.
CompactionResult compactInPlace(const QString &database, const QString &backup);

} // namespace vek::sql
