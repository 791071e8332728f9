#pragma once

// The copy a rebuild writes (Rebuild.h): a new file made from the tables of
// a file, read without their indexes (NOT INDEXED, rowids kept), every index
// built anew; none of the file's pages goes into it.

#include "platform/sql/Choices.h"

#include <QList>
#include <QString>

namespace vek::sql {

// Writes copy (which does not exist) from the tables of source, the choices
// applied as planned (Choices.h): the rows kept as an index holds them, the
// rows left out. 0 when it was written, else the engine's result code, its
// words in error (what is left at copy is the caller's to remove).
int copyFromTables(const QString &source, const QString &copy, const ChoicePlan &plan, QString &error);

} // namespace vek::sql
