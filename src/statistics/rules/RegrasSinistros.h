#pragma once

// The claims rules: the claims retained (file EST270, against quadro 6) and
// the claims outstanding (file EST271, against quadro 7), each by line of
// business (5710, 5711) and by group and line (5766, 5767). One class runs
// all four; what a file asks and what a twin changes are rows of data
// (RegrasSinistros.cpp).

#include <QByteArray>
#include <QDate>
#include <span>

namespace est {

// The quadro fields a claims file may name, in the order of the totals'
// columns (270: 1780, 1771...; 271: 1767, 1759...); empty for another table.
std::span<const int> CamposSinistrosEst(int tabela);

// The claims retained files from 2010 (270 and 322 from January 2010) name
// the fields of the four blocks of quadro 6 (RegrasSinistrosRetidos.cpp).
bool SinistrosRetidosPorBlocosEst(int tabela, QDate mes);
// Those fields, in the order of the totals' columns: 5982-5988, 5995-6001,
// 6008-6014, 6020-6026.
std::span<const int> CamposSinistrosRetidosEst();
// The lowest reinsurer code a field of the blocks accepts on the other side
// of a record (30001, 40001, 50001); empty when the field asks for the
// company itself or for no code.
QByteArray CessaoSinistrosRetidosEst(int cmpId);

} // namespace est
