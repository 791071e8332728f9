#pragma once

#include <QString>

namespace vek::test {

class TestDb;

// Turns a fresh working database into one of schema version 5, as the
// conversion to line groups finds it: the tables keyed by line of business
// lose graCodigo (their keys without it), GruposRamos and the catalogue rows
// and note that the conversion writes are gone, CONSTS says schema 5 and
// reference tables 82. It then holds two companies, 00001 and 00002, in
// January and February 2005, with rows in every one of those tables:
//   - lines 11 (group 01), 31 (05), 49 (08), 61 (11) and 93 (09);
//   - MapasVigencia rows of the lines 31, 5 (one digit, group 11) and 95
//     (group 09);
//   - a RamosCamposExcluidos row of line 77, which is not a line of business
//     of the file (the conversion deletes it), and two of known lines.
void FazBaseEsquema5(TestDb &db);

// The number of rows FazBaseEsquema5 writes into each of the converted tables,
// RamosCamposExcluidos counted without the row of line 77.
int LinhasEsquema5(const QString &tabela);

} // namespace vek::test
