#pragma once

// The versions the user keeps of the rows in conflict (Examination.h),
// applied as a whole and proven against what the file holds around them
// (RelatedRows.h), before anything is written:
// - a row of a "same key" conflict is left out only where another row was
//   kept under that key and it still stands under it (the choice of its own
//   key may have taken it elsewhere);
// - no two rows end up under one key of a unique index;
// - no reference the file held is broken: rows that referred to a key a
//   choice took away (a parent's key replaced, a row left out), or a row
//   whose version kept refers to nothing where another of its versions
//   referred to a row. The file held a reference where any version that may
//   be kept holds it (the table's row, or the row as an index holds it); one
//   no version holds was already broken in the file, and never blocks a
//   choice.

#include "platform/sql/Examination.h"

#include <QList>
#include <optional>

namespace vek::sql {

// The version kept of a conflict (an index into its versions).
struct ConflictChoice {
    RowConflict conflict;
    int kept = 0;
};

// Why the version kept of a conflict cannot be, the others kept as chosen.
struct ChoiceRefusal {
    int conflict = -1; // among the examination's conflicts
    int version = -1;
    // The rows it would leave referring to nothing: all counted, a few named.
    QList<RowRef> orphans;
    qint64 orphanCount = 0;
    // The rows it would put under one key of a unique index with it.
    QList<RowRef> duplicates;
};

// A row the choices leave out: another row is kept under its key.
struct LeftOutRow {
    RowRef row;
    qint64 keptRowid = 0;
};

// A row kept as an index holds it: every column as kept, and those that
// differ from the table's row.
struct ReplacedKey {
    RowRef row;
    QStringList columns;
};

struct ChoicePlan {
    // The conflicts no choice covers (the file is another, or has changed
    // since the choice was made).
    QList<RowConflict> uncovered;
    QList<ChoiceRefusal> refusals;
    QList<LeftOutRow> leftOut;
    QList<ReplacedKey> replaced;

    bool accepted() const { return uncovered.isEmpty() && refusals.isEmpty(); }
    qint64 leftOutOf(const QString &table) const;
};

// The choices applied to the examination's conflicts.
ChoicePlan planChoices(const RebuildExamination &examination, const QList<ConflictChoice> &choices);

// The version kept of each conflict unless the user keeps another: the one
// chosen before (start), else the one the windows showed, else the table's,
// else the first that may be kept; each only where the others as kept
// accept it, else the next that is accepted.
QList<ConflictChoice> defaultChoices(const RebuildExamination &examination, const QList<ConflictChoice> &start = {});

// For each conflict and each of its versions, why it could not be kept, the
// others kept as chosen; nothing where it could.
QList<QList<std::optional<ChoiceRefusal>>> versionRefusals(const RebuildExamination &examination,
                                                           const QList<ConflictChoice> &choices);

} // namespace vek::sql
