#pragma once

// What makes a copy of a database file fit to take the file's place (the
// compaction and the rebuild, InPlace.h), in one place: whatever replaces a
// file in place runs these steps, in this order, and stops at the first that
// fails.
//
// 1. The file as it is held (source): every table of it counted without its
//    indexes (NOT INDEXED). A copy whose indexes are built anew (a rebuild)
//    needs more, since it would settle silently what the file's indexes say
//    against their tables: every table reads whole from its own tree, each
//    row on which an index disagrees with its table is covered by a choice
//    (Examination.h), and the choices together are accepted (Choices.h: the
//    rows left out only where the user kept another under their key, keys
//    unique, no reference the file held broken). A copy that carries the
//    file's indexes as they stand (the engine's VACUUM INTO) shows such a
//    row in its own full check.
// 2. The copy written (copy): it passes the full check (PRAGMA
//    integrity_check: its keys unique, its indexes whole); it has the file's
//    tables, and each holds in it the rows it holds in the file, counted
//    without the indexes, less those the choices left out; a row left out
//    is not in it, and a row kept as an index holds it is so in it.
// 3. Just before the rename (unchanged): nothing was committed into the file
//    since the hold began, and nobody waits to write into it; the file's
//    write lock is then held until the hold ends (FileHold::lockUnchanged).

#include "platform/sql/Choices.h"
#include "platform/sql/DatabaseFile.h"

#include <QList>
#include <QString>

namespace vek::sql {

class ReplacementProof {
public:
    // what the copy is ("cópia compactada da base de dados"), for the
    // messages; builtAnew: the copy's indexes are built anew from its tables.
    ReplacementProof(const QString &database, const QString &what, const QList<ConflictChoice> &choices,
                     bool builtAnew);

    bool source(FileHold &hold, const CheckProgress &progress);
    bool copy(const QString &copy, const CheckProgress &progress);
    bool unchanged(FileHold &hold);

    // Why a step failed: the engine's extended result code (SQLITE_CORRUPT
    // when a proof failed, SQLITE_BUSY when the file is in use), what failed
    // in the user's words with the engine's as detail, the engine's own.
    int code() const { return code_; }
    const QString &problem() const { return problem_; }
    const QString &engineText() const { return engineText_; }
    // What the choices make of the file (once the source is proven): the
    // copy is made by it. Its conflicts no choice covers, and its refusals,
    // failed the source.
    const ChoicePlan &plan() const { return plan_; }
    // The rows of every table in the copy.
    qint64 rows() const { return rows_; }

private:
    bool fails(int code, const QString &sentence, const QString &engine);

    QString database_;
    QString what_;
    QList<ConflictChoice> choices_;
    bool builtAnew_;
    // The rows of each table of the file.
    QList<QPair<QString, qint64>> tableRows_;
    ChoicePlan plan_;
    qint64 rows_ = 0;
    int code_ = 0;
    QString problem_;
    QString engineText_;
};

} // namespace vek::sql
