#pragma once

// What the windows of the PGBL-type plans decide without their controls:
// Quadro 45 (the movement per plan, three catalogue quadros on three pages)
// and Quadros 49, 49A and 49B (the returns of each fund of the plans of one
// plan type, rows of PGBLRENT): the member table of the returns windows, the
// plan counts that let them open, the fund list, the row's keys and the
// checks made when a returns window closes. docs/operations.md describes the
// windows.

#include "frame/GradeCatalogo.h"
#include "platform/sql/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// --- Quadro 45 -----------------------------------------------------------------------

constexpr int TipoPlanoPGBL = 4;

// The pages of the movement window in their order, each with its catalogue quadro.
struct TPaginaPGBLMov {
    const char *Nome;    // the grid's name
    const char *Titulo;  // the tab's caption
    int QuaID;
};
inline constexpr std::array<TPaginaPGBLMov, 3> PaginasPGBLMov{{
    {"dbControle1", "Provisões", 52},
    {"dbControle2", "Resgates", 53},
    {"dbControle3", "Contribuições", 54},
}};
inline const QString QuadrosValidarPGBLMov = QStringLiteral("52,53,54");
inline const QString TextoForaVigenciaPGBLMov = QStringLiteral("Este quadro se encontra fora do período de vigência");
inline const QString TextoSemPlanosPGBLMov = QStringLiteral("Não há planos cadastrados.");

// The value grid of ValoresPGBLMov, by company, month and plan; every caption plain.
TGradeCatalogo GradePGBLMov();
// Whether the page's quadro is among the valid ones (otherwise it shows the
// out-of-period text, nothing is loaded and "Validar" is off).
bool PaginaPGBLMovValida(int pagina, const QStringList &quadrosValidos);
// The company's plans of type 4.
int ContaPlanosPGBL(vek::sql::Connection &conexao, const QString &empresa);
// The plan list of the window: entCodigo, plnCodigo, plnNumProc of the
// plans of :Entidade and :TIPOPLANOPGBL, by process number.
QString SqlProcessosPGBL();

// --- Quadros 49, 49A and 49B ----------------------------------------------------------

constexpr int QuadroRentab49 = 58;
constexpr int QuadroRentab49A = 231;
constexpr int QuadroRentab49B = 232;

// One window class per member: its class name (the window is frm + the name
// without its T), its quadro, its plan type (0: the one the menu passes) and
// its caption.
struct TMembroPGBLRentab {
    const char *Classe;
    int QuaID;
    int Tipo;
    const char *Titulo;
};
inline constexpr std::array<TMembroPGBLRentab, 19> MembrosPGBLRentab{{
    {"TfrmPGBLRentab_49", 58, 0, "Quadro 49 - PGBL/PAGP/PRGP/VGBL/VAGP/VRGP - Rentabilidade"},
    {"TfrmPGBLRentab_49A_PGBL", 231, 4, "Quadro 49A - PGBL - Rentabilidade - Período de Diferimento"},
    {"TfrmPGBLRentab_49A_PAGP", 231, 5, "Quadro 49A - PAGP - Rentabilidade - Período de Diferimento"},
    {"TfrmPGBLRentab_49A_PRGP", 231, 6, "Quadro 49A - PRGP - Rentabilidade - Período de Diferimento"},
    {"TfrmPGBLRentab_49A_VGBL", 231, 7, "Quadro 49A - VGBL - Rentabilidade - Período de Diferimento"},
    {"TfrmPGBLRentab_49A_VAGP", 231, 8, "Quadro 49A - VAGP - Rentabilidade - Período de Diferimento"},
    {"TfrmPGBLRentab_49A_VRGP", 231, 9, "Quadro 49A - VRGP - Rentabilidade - Período de Diferimento"},
    {"TfrmPGBLRentab_49A_PRSA", 231, 15, "Quadro 49A - PRSA - Rentabilidade - Período de Diferimento"},
    {"TfrmPGBLRentab_49A_VRSA", 231, 17, "Quadro 49A - VRSA - Rentabilidade - Período de Diferimento"},
    {"TfrmPGBLRentab_49B_PGBL", 232, 4, "Quadro 49B - PGBL - Rentabilidade - Período de Benefício"},
    {"TfrmPGBLRentab_49B_PAGP", 232, 5, "Quadro 49B - PAGP - Rentabilidade - Período de Benefício"},
    {"TfrmPGBLRentab_49B_PRGP", 232, 6, "Quadro 49B - PRGP - Rentabilidade - Período de Benefício"},
    {"TfrmPGBLRentab_49B_VGBL", 232, 7, "Quadro 49B - VGBL - Rentabilidade - Período de Benefício"},
    {"TfrmPGBLRentab_49B_VAGP", 232, 8, "Quadro 49B - VAGP - Rentabilidade - Período de Benefício"},
    {"TfrmPGBLRentab_49B_VRGP", 232, 9, "Quadro 49B - VRGP - Rentabilidade - Período de Benefício"},
    {"TfrmPGBLRentab_49B_PRSA", 232, 15, "Quadro 49B - PRSA - Rentabilidade - Período de Benefício"},
    {"TfrmPGBLRentab_49B_PRIPREV", 232, 16, "Quadro 49B - PRI - Rentabilidade - Período de Benefício"},
    {"TfrmPGBLRentab_49B_VRSA", 232, 17, "Quadro 49B - VRSA - Rentabilidade - Período de Benefício"},
    {"TfrmPGBLRentab_49B_PRIVI", 232, 18, "Quadro 49B - PRI - Rentabilidade - Período de Benefício"},
}};
// The member of a quadro and plan type (any type for quadro 58); none for
// another pair.
std::optional<int> MembroPGBLRentab(int quaID, int tipo);

// From April 2009 the funds come from the fund register and the window shows
// what the register says of the fund; the CETIP code is asked up to March 2009.
inline bool RentabPorCadastroFundos(QDate mes)
{
    return mes >= QDate(2009, 4, 1);
}

// The plans of the type that have funds (from April 2009, funds of the
// register for the type); 0 keeps the window from opening with "Não há
// planos cadastrados".
int ContaPlanosRentab(vek::sql::Connection &conexao, const QString &empresa, int tipo, QDate mes);
inline const QString TextoSemPlanosRentab = QStringLiteral("Não há planos cadastrados");
// The fund list (funCGC, Entcodigo, tpCodigo) of :ENTCODIGO and :TPCODIGO, by fund.
QString SqlFundosRentab(QDate mes);
// The row of a fund: company, quadro, month, fund and plan type.
QString SqlRentab();

// The keys a row was loaded with; it is always written under them.
struct TChaveRentab {
    QString Empresa;
    QDate Mes;
    QString Fundo;
    int QuaID = 0;
    int Tipo = 0;
};

// What the edits of a row show, as text.
struct TTextosRentab {
    QString QtdCotas, ValorCota, CotasResgatadas, RentabAno, RentabMes, ValorPL, CETIP;
};
// A row whose seven edits are empty before April 2009; from April 2009 no row is empty.
bool LinhaRentabVazia(const TTextosRentab &t, QDate mes);

// Why a returns window may not close: the message, and the edit that takes the focus.
struct TFalhaFechamentoRentab {
    QString Mensagem;
    QString Controle; // "txtValorPL" or "txtCETIP"
};
// The checks of a row that is not empty, for quadros 231 and 232 only: the
// net asset value filled and not zero, then, before April 2009, the CETIP code.
std::optional<TFalhaFechamentoRentab> VerificaFechamentoRentab(const TTextosRentab &t, int quaID, QDate mes);
