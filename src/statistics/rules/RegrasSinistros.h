#pragma once

// The claims rules: the claims retained (file EST270, against quadro 6) and
// the claims outstanding (file EST271, against quadro 7), each by line of
// business (5710, 5711) and by group and line (5766, 5767). One class runs
// all four; what a file asks and what a twin changes are rows of data
// (RegrasSinistros.cpp).

#include <span>

namespace est {

// The quadro fields a claims file may name, in the order of the totals'
// columns (270: 1780, 1771...; 271: 1767, 1759...); empty for another table.
std::span<const int> CamposSinistrosEst(int tabela);

} // namespace est
