#pragma once

struct sqlite3;

namespace vek::sql {

// Registers on a SQLite handle the Jet functions that stored rule SQL uses:
// INT, ISNULL (one argument), UCASE, LCASE, LEFT, RIGHT, MID, LEN, YEAR,
// MONTH, DAY, FORMAT, CDBL, CLNG, CINT, CSTR, VAL, NZ. ISNULL, LEFT and RIGHT
// are keywords to SQLite: normalizeJet() writes their calls as [ISNULL](...).
// Also our own ROUNDHALFUP(x, d): x rounded to d decimals (0 to 15) on its
// decimal value, halves towards the greater value (vek::text::roundTo), and
// the aggregate EXACTSUM(x): the sum as exact decimals, returned as the text
// of the number ("17530864219753.08", see Functions.cpp), for totals a user
// reads; EXACTADD(x, y, ...) adds its arguments so (a NULL counting 0).
void registerJetFunctions(sqlite3 *db);

} // namespace vek::sql
