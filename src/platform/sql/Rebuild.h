#pragma once

// A database file damaged in its indexes only (every table reads whole) is
// rebuilt from its tables: a copy of it gets every index built anew
// (REINDEX), never the file itself, and takes the file's place only once it
// is proven whole: the full check finds the copy sound, and each table holds
// in it, read without its indexes, exactly the rows it holds in the file.
// A damaged index loses no typed value; a restored backup loses what was
// typed after it.

#include "platform/sql/DatabaseFile.h"

#include <QString>

namespace vek::sql {

// True when every finding of a full check of the file (DatabaseCheck::problem)
// is about one of its indexes: rows missing from it, a wrong count of its
// entries, a duplicate in a unique one, a page of its tree. Any other finding
// (a table's page, the free pages, a read that failed) makes it false.
bool damageInIndexesOnly(const QString &path, const QString &findings);

enum class RebuildMode {
    Indexes,   // the indexes rebuilt, the pages as they were
    Compacted, // and the copy compacted, as a reorganisation compacts the file
};

struct RebuildResult {
    bool ok = false;
    // The engine's extended result code of the step that failed (0 when the
    // proof failed or a rename did).
    int code = 0;
    // The system's error number of a rename that failed, 0 when none did.
    int systemError = 0;
    // Why the copy could not be proven whole, in the user's words, with the
    // engine's or the system's as detail.
    QString problem;
    // The rows of every table, as counted in both files.
    qint64 rows = 0;
};

// Writes into target (which must not exist) a copy of source with its
// indexes rebuilt and proves it as above; a unique index that finds two rows
// under one key, a check that finds the copy damaged or a table whose rows
// differ leave nothing at target. progress as a check's (0 to 1), called on
// the calling thread, which may be any: nothing here touches the marks or a
// connection.
RebuildResult rebuildIndexes(const QString &source, const QString &target, RebuildMode mode,
                             const CheckProgress &progress = {});

// The copy a rebuild in place writes beside the file: its name with the
// extension ".rdx" ("VEK.MDB" -> "VEK.rdx").
QString rebuiltCopyPath(const QString &database);

// Rebuilds a file in place: the file must be in nobody's use (exclusiveUse;
// the caller's own connections on it closed: otherwise the result's code is
// SQLITE_BUSY and nothing is done); the proven copy (rebuiltCopyPath) is
// written, the file renamed to keep (which must not exist) and the copy
// renamed to the file's name. Any failure leaves the file under its name, as
// it was, and nothing beside it. Runs on the calling thread.
RebuildResult rebuildInPlace(const QString &database, const QString &keep, RebuildMode mode,
                             const CheckProgress &progress = {});

} // namespace vek::sql
