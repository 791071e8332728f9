#pragma once

// A compacted copy of a database file (VACUUM INTO), and what the engine said
// when it could not be written, by its result code: a full disk is told from
// a file in use, a failing disk or a damaged source.

#include <QString>

namespace vek::sql {

struct CompactionResult {
    // The engine's extended result code; 0 when the copy was written.
    int code = 0;
    // The engine's own words, for the detail of a message.
    QString engineText;

    bool ok() const { return code == 0; }
    // The disk (or the file's size limit) had no room for the copy.
    bool diskFull() const;
    // Another connection held a lock the copy had to wait for.
    bool inUse() const;
    // The device failed to read or write.
    bool diskError() const;
    // The target could not be created or written: the folder does not allow it.
    bool cannotCreate() const;
    // The engine found the source damaged, or not a database at all.
    bool damaged() const;
};

// Writes a compacted copy of the database file source into target, which
// must not exist, through a connection of its own. When it fails nothing is
// left at target: the copy begun and the engine's journal of it are removed
// (a journal left beside a target that no longer exists, by a copy that was
// interrupted, is removed first).
CompactionResult compactDatabase(const QString &source, const QString &target);

} // namespace vek::sql
