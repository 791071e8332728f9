#pragma once

// The data of the retained premiums and claims of proportional reinsurance
// (Quadro 91, quadro id 367): whether the company may enter them, how its
// figures are broken down, the number of a new row, the test for repeated
// rows and which value boxes the user may type.

#include <QDate>
#include <QString>
#include <QVariant>
#include <array>

namespace vek::sql {
class Connection;
}

constexpr int QuadroPremiosRetidos = 367;

// Why the window may not open (the text to show, Aviso telling a warning from
// an error), or an empty text when it may.
struct TAberturaNegada {
    QString Mensagem;
    bool Aviso = false;
    bool Negada() const { return !Mensagem.isEmpty(); }
};
// The company must have chosen the breakdown in Quadro 1 (entAbRamo not empty)
// and operate some group in the month.
TAberturaNegada VerificaAberturaPremSinRet(vek::sql::Connection &conexao, const QString &empresa, QDate mes);

// The breakdown chosen in Quadro 1: by line (entAbRamo "S") and by region
// (entAbRegiao "S").
struct TAberturaPremSinRet {
    bool PorRamo = false;
    bool PorRegiao = false;
};
TAberturaPremSinRet LeAberturaPremSinRet(vek::sql::Connection &conexao, const QString &empresa, QDate mes);

// The seven values of a row, in the order of their columns.
inline const std::array<const char *, 7> ColunasValoresPremSinRet = {
    "psrreg1", "psrreg2", "psrreg3", "psrsinret", "psrrvnereg1", "psrrvnereg2", "psrrvnereg3"};
// Which of the seven may be typed: all with the region breakdown; without it
// only region 2 of both premium rows and the retained claims.
std::array<bool, 7> ValoresHabilitadosPremSinRet(bool porRegiao);

// The number of a new row: the largest of the company and month plus 1 (1 for the first).
int ProximoPsrId(vek::sql::Connection &conexao, const QString &empresa, QDate mes);

// Whether another row of the company and month has the group and, when the
// company breaks down by line, the line (by group alone otherwise). The row
// being edited (psrIdProprio; Null on insert) does not count.
bool PremSinRetRepetido(vek::sql::Connection &conexao, const QString &empresa, QDate mes, const QString &graCodigo,
                        const QString &ramCodigo, bool porRamo, const QVariant &psrIdProprio);
