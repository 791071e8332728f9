#pragma once

// The versions the user keeps of the rows in conflict (Examination.h).

#include "platform/sql/Examination.h"

#include <QList>

namespace vek::sql {

// The version kept of a conflict (an index into its versions).
struct ConflictChoice {
    RowConflict conflict;
    int kept = 0;
};

} // namespace vek::sql
