#pragma once

// What the maps window by line of business decides without its controls: its
// quadros and their pages, which of them can be edited in the month, the
// value grid they share and the lines the company has in force.

#include "frame/GradeCatalogo.h"
#include "frame/JanelaListaQuadros.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace vek::sql {
class Connection;
}

// The quadro whose validity opens the window.
constexpr int QuadroMapas = 143;
// Quadro 100: only at the end of a quarter.
constexpr int QuadroMovimentoCedentes = 321;

// The notice pages of the window besides the base's.
namespace PaginasMapas {
inline const QString Trimestral = QStringLiteral("Trimestral");
} // namespace PaginasMapas

// The page holds a value grid ("grpQ2"...), not the movements of the contracts.
bool PaginaDeGrade(const char *pagina);

// The nineteen quadros of the window: id, text, page (a grid "grpQ2"... or
// a movement page), help context.
const std::vector<TQuadroLista> &QuadrosMapas();
// The quadro's grid holds its values (false for the movement quadros).
bool QuadroMapaComGrade(int quaID);

// The notice page when the quadro cannot be edited: NaoVigente when it is not
// among the valid quadros, Trimestral for Quadro 100 outside March, June,
// September and December; empty when it can.
QString PaginaIndisponivelMapa(int quaID, const QStringList &validos, QDate mes);

// The value grid of every map quadro (ValoresMovRamos by company, month, line and group).
TGradeCatalogo GradeMapas();

// Lines of the company operated in the month and in force in it.
int ContaRamosVigentes(vek::sql::Connection &conexao, const QString &empresa, QDate mes);

// The groups of the company in the month with a line in force (graCodigo, graNome), by name.
QString SqlGruposRamo();
// The lines of a group operated and in force (ramCodigo, ramNome, graCodigo), by code.
QString SqlRamos();
