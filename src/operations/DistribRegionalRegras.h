#pragma once

// What the regional distribution windows decide without their controls: the
// kinds of Quadro 14 (insurance by line, pension, capitalisation) and their
// pages, the value grids by state, the claims field that a line of life
// insurance does not take, and the plan types of quadros 14D and 50A.
// docs/operations.md describes the windows.

#include "frame/GradeCatalogo.h"

#include <QList>
#include <QString>
#include <vector>

constexpr int QuadroDistRegSeguros = 28;
constexpr int QuadroDistRegPrevidencia = 29;
constexpr int QuadroDistRegCapitalizacao = 221;
constexpr int QuadroDistRegPGBL = 59;
constexpr int QuadroDistRegVGBL = 233;

// The pages of the window of Quadro 14 (tabs hidden).
namespace PaginasDistReg {
inline const QString Seguros = QStringLiteral("tabSeguros");
inline const QString SemRamos = QStringLiteral("tabSegurosSemRamo");
inline const QString Previdencia = QStringLiteral("tabPrevidencia");
inline const QString Capitalizacao = QStringLiteral("tabCapitalizacao");
inline const QString SemUF = QStringLiteral("tabSemUF");
} // namespace PaginasDistReg

inline const QString TextoSemRamosDistReg =
    QStringLiteral("Não há ramos de operação cadastrados no quadro de dados cadastrais");
inline const QString TextoSemUFDistReg = QStringLiteral("Não há unidades da federação vigentes no mês de referência.");

// One kind of Quadro 14: the kind the menu passes (1 pension, 2 insurance,
// 6 capitalisation), its quadro, the window caption and its page.
struct TTipoDistribRegional {
    int Tipo;
    int QuaID;
    QString Titulo;
    QString Pagina;
    bool PorRamo; // values by group and line (ValoresDistRegRamo)
};
const std::vector<TTipoDistribRegional> &TiposDistribRegional();
// The row of a kind; null for any other kind.
const TTipoDistribRegional *TipoDistribRegionalDe(int tipo);

// The two grids of a page: grouping 0 (premiums, values) and 1 (claims,
// quantities), by state and, for insurance, by line and group.
TGradeCatalogo GradeDistRegional(bool porRamo, int grupamento);

// The field of claims that lines 91 of groups 09 and 13 do not take: its edit
// is empty and read-only and nothing is saved for it.
constexpr int CampoSinistroDistReg = 7309;
bool SinistroBloqueadoDistReg(const QString &grupo, const QString &ramo, int cmpID);

// The states valid in :mrfMesAno (ufSigla, ufNome, ufRegiao and validity), by
// ufSigla.
QString SqlUFsDistReg();

// --- quadros 14D and 50A -----------------------------------------------------------

struct TMembroPGBLDistReg {
    QChar Letra;      // 'B' 14D, 'A' 50A
    int QuaID;
    QString Titulo;
    bool PorGrupamento; // premiums and claims grids by grouping; else one grid of all fields
    bool SoQuemOperaVida;
    QList<int> Tipos;         // plan types from March 2002
    QList<int> TiposAntigos;  // before
};
// "A" gives the 50A member; any other letter the 14D member.
const TMembroPGBLDistReg &MembroPGBLDistReg(const QString &letra);
QList<int> TiposPlanosDistReg(const TMembroPGBLDistReg &m, bool planosNovos);
// The plan types of the list (TPCODIGO, TPNOME), by code; no row for an empty list.
QString SqlTiposPlanosDistReg(const QList<int> &tipos);
// The grid of ValoresPGBLUF of a grouping (-1: every field).
TGradeCatalogo GradePGBLUF(int grupamento);
// The member refuses a company without life operations (flag 8).
bool RecusaPGBLDistReg(const TMembroPGBLDistReg &m, quint8 operacoes);
inline const QString TextoSoVidaPGBLDistReg =
    QStringLiteral("Este formulário está vigente somente para Seguradoras que operam com Vida.");
