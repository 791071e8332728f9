#pragma once

// Quadro ids and rule ids a test makes up (its own quadros, a quadro without
// a report, a programmed rule of its own) come from these ranges, which the
// reference and sample data leave free (the catalogue test checks it), so
// that a new reference quadro or rule never meets one. tools/next-id skips
// them. A test's database refuses any other rule id the data does not hold
// (TestDb).

namespace vek::test {

constexpr int PrimeiroQuadroTeste = 9000;
constexpr int UltimoQuadroTeste = 9999;
constexpr int PrimeiraRegraTeste = 9000;
constexpr int UltimaRegraTeste = 9999;

} // namespace vek::test
