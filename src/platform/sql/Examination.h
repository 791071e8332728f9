#pragma once

// What a rebuild of a damaged file would find in it (Rebuild.h): whether
// every table reads whole from its own tree, its rows, and the rows on which
// an index and its table disagree, each with its versions.
//
// An index and its table may disagree on a row: a page of one of them
// changed (a disk that wrote a wrong byte, a page written back from before
// a change). A rebuild would then settle it silently, by the table; which
// of the two holds what was typed nobody here can tell, and the program's
// windows showed what the index holds (a lookup by a key goes through it).
// So each such row is a conflict, with each version.
//
// A file is read once for what it is (its identity, size, time of change
// and the engine's count of its changes): asked again of an unchanged file,
// the examination is not made again.

#include "platform/sql/DatabaseFile.h"
#include "platform/sql/RelatedRows.h"

#include <QList>
#include <QPair>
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
    // A window's lookup by the row's key finds it so (through the index of
    // the table's key, or its own tree): what the windows showed. On one
    // version of a row at most; on none where nobody can tell.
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
    // What the file holds around them.
    RelatedRows related;
};

// Examines the file through a connection of its own (read only); progress
// as a check's. Runs on any thread: nothing here touches the marks or a
// connection of the program.
RebuildExamination examineForRebuild(const QString &path, const CheckProgress &progress = {});
// The same through a connection already open on the file, inside a read
// transaction that has read it (the hold of a replacement: InPlace.h).
RebuildExamination examineForRebuild(const QString &path, sqlite3 *db, const CheckProgress &progress = {});

// True when every table of the file reads whole from its own tree: then the
// rebuild is offered, whatever the check that found the file damaged said,
// and its proof decides.
bool tablesReadWhole(const QString &path);

} // namespace vek::sql
