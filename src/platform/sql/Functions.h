#pragma once

struct sqlite3;

namespace vek::sql {

// Registers on a SQLite handle the Jet functions that stored rule SQL uses:
// INT, ISNULL (one argument), UCASE, LCASE, LEFT, RIGHT, MID, LEN, YEAR,
// MONTH, DAY, FORMAT, CDBL, CLNG, CINT, CSTR, VAL, NZ. ISNULL, LEFT and RIGHT
// are keywords to SQLite: normalizeJet() writes their calls as [ISNULL](...).
// Also our own ROUNDHALFUP(x, d): x rounded to d decimals (0 to 15) on its
// decimal value, halves towards the greater value (vek::text::roundTo).
void registerJetFunctions(sqlite3 *db);

} // namespace vek::sql
