#pragma once

// Quadro ids a test makes up (its own quadros, a quadro without a report)
// come from this range, which the reference and sample data leave free (the
// catalogue test checks it), so that a new reference quadro never meets one.

namespace vek::test {

constexpr int PrimeiroQuadroTeste = 9000;
constexpr int UltimoQuadroTeste = 9999;

} // namespace vek::test
