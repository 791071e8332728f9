#pragma once

// The premium rules over file EST272: by line of business without totals
// (5712), by line with totals against quadro 2 (5713), and by group and line
// with totals against quadro 2 (5768). One class runs the three; what each
// one checks, numbers and writes differently is a row of data
// (RegrasPremios.cpp).

#include <span>

namespace est {

// The fields of quadro 2 a premium record may name, in the order of the
// totals' columns (408, 986, 987, 990...).
std::span<const int> CamposPremiosEst();
// The fields a movement type accepts (7 and 8: issue and increase, 9:
// refund, 10: cancellation); empty for another type.
std::span<const int> CamposTipoPremioEst(int tipo);

} // namespace est
