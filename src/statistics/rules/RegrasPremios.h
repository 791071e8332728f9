#pragma once

// The premium rules over file EST272: by line of business without totals
// (5712), by line with totals against quadro 2 (5713), and by group and line
// with totals against quadro 2 (5768); and the later pair by group and line,
// 6568 over EST272 (the groups other than 09 and 13) and 6571 over EST324
// (the personal groups), with their group check, the reinsurer codes of
// ESPCODCESS and the register check. One class runs the five; what each one
// checks, numbers and writes differently is a row of data (RegrasPremios.cpp).

#include "statistics/rules/RegrasSinistros.h"

#include <QDate>

#include <span>

namespace est {

// The fields of quadro 2 a premium record may name, in the order of the
// totals' columns (408, 986, 987, 990...).
std::span<const int> CamposPremiosEst();
// The fields a movement type accepts (7 and 8: issue and increase, 9:
// refund, 10: cancellation); empty for another type.
std::span<const int> CamposTipoPremioEst(int tipo);
// What ESPCODCESS of a line naming the field must be under the rule in force
// for the table in the month (RegrasSinistros.h).
TCessaoCampoEst CessaoCampoPremiosEst(int tabela, QDate mes, int cmpId);

} // namespace est
