#pragma once

// The plan registers of the PGBL and VGBL families as plain functions: the
// family table (what differs between the twins), the list's parameters and
// computed columns, the checks of a save, the new plan code, the duplicate
// test, the rewrite of a plan's fund links, and the guard and cascade of a
// plan's delete. The windows (CadPlanosFundos.h) wire them to their controls.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

namespace vek::sql {
class Connection;
}

// One family of plans invested in funds.
struct TFamiliaPlanos {
    const char *Nome;                     // "PGBL", "VGBL": the window names
    std::array<int, 5> Tipos;             // the kinds of the radio group, in its order
    std::array<const char *, 5> Siglas;   // their short names
    const char *TituloLista;
    const char *TituloDetalhe;
    int QuadroMenu;                       // the register's quadro in the main menu
    int QuadroObrigatorios;               // quadro of the list's required-field marking (0: none)
    bool SoQuemOperaVida;                 // the list opens only for companies operating life
    bool TiposPorVigencia;                // kinds other than the first listed only from 03/2002
    bool PercentuaisPorMes;               // before 03/2002 a single unlabelled percentage
    std::array<int, 3> TiposSoberanoVazio; // kinds whose empty plan type shows "Soberano" (0: none)
    const char *MensagemDuplicado;

    int TipoBase() const { return Tipos[0]; } // the kind with plan type and percentages
    bool Contem(int tipo) const;
    QString SiglaTipo(int tipo) const;
    QString TiposSql() const;             // "4,5,6,15,16"
};

extern const TFamiliaPlanos FamiliaPGBL;
extern const TFamiliaPlanos FamiliaVGBL;

// The five kind parameters of the list for the month: a kind not listed is 0.
std::array<int, 5> TiposListados(const TFamiliaPlanos &familia, QDate mes);
// The list's statement, with the parameters entCodigo and TipoPlano1..5.
QString SqlListaPlanos();

// The computed columns of the list: the kind's short name, and the plan type
// ("Renda Fixa", "Composto", "Soberano"; "N/A" for kinds without one).
QString TipoPlanoTexto(const TFamiliaPlanos &familia, int tipo);
QString TipoTexto(const TFamiliaPlanos &familia, int tipo, const QString &plnTipo);

// The plan type the detail shows when the row has none: "S" for the family's
// kinds listed in TiposSoberanoVazio, nothing otherwise.
QString TipoExibido(const TFamiliaPlanos &familia, int tipo, const QString &plnTipo);

// What a save checks, in its order, before it looks at the database.
struct TDadosPlano {
    bool TemTipoBeneficio = false;     // the benefit-type list shows a text
    QString NumProc;
    int FundosDiferimento = 0;         // items of the deferral-phase list
    int FundosMarcados = 0;            // of them ticked
    QVariant TaxaJuros, Carregamento;
};
struct TFalhaPlano {
    QString Campo;                     // the field (or list) that takes the focus
    QString Mensagem;
    bool Falha() const { return !Mensagem.isEmpty(); }
};
TFalhaPlano VerificaPlano(const TDadosPlano &dados);

inline const char *const CampoFundosDiferimento = "chklstCNPJFundos";

// What a plan's numbers cannot hold, checked after the required fields: a
// term below zero, a percentage (rate, loading, variable-income share) below
// 0 or above 100. Each value is the field's, null when empty (not checked).
struct TFaixasPlano {
    QVariant PrazoResgates, PrazoCarencia;
    QVariant TaxaJuros, Carregamento, PercRendaMin, PartRV;
};
TFalhaPlano VerificaFaixasPlano(const TFaixasPlano &valores);

// The company's largest plan code over every kind, plus 1 (1 for the first plan).
int ProximoPlnCodigo(vek::sql::Connection &conexao, const QString &empresa);

// Whether another plan of the family has the process number, the payment
// type and, when given, the income type (editando: the plan being edited,
// which does not count).
bool PlanoDuplicado(vek::sql::Connection &conexao, const TFamiliaPlanos &familia, const QString &empresa,
                    const QString &numProc, const QVariant &tppgid, const QVariant &tprenid,
                    std::optional<int> editando);

// The first plan of the family with the process number (the source of the
// process-data copy): its columns by name, or nothing when there is none.
std::optional<QVariantHash> DadosProcesso(vek::sql::Connection &conexao, const TFamiliaPlanos &familia,
                                          const QString &empresa, const QString &numProc);

// The funds linked to a plan, stored (14 digits), in CNPJ order: the deferral
// phase (PlanosCNPJ) or the benefit phase's surplus (PlanosCNPJEFBEN).
enum class TFaseFundos { Diferimento, Beneficio };
QStringList FundosDoPlano(vek::sql::Connection &conexao, const QString &empresa, int plnCodigo, TFaseFundos fase);

// After a plan is stored: the month's provisions by fund of the funds of the
// deferral list left unticked are deleted, then both link tables are
// rewritten with the ticked funds. CNPJs are taken from their digits.
void GravaFundosPlano(vek::sql::Connection &conexao, const QString &empresa, int plnCodigo, QDate mes,
                      const QStringList &fundosDiferimento, const QStringList &marcadosDiferimento,
                      const QStringList &marcadosBeneficio);

// Before a plan is deleted: throws the message of the first quadro in which
// the plan has a positive value in any month.
void VerificaExclusaoPlano(vek::sql::Connection &conexao, const QString &empresa, int plnCodigo);
// The plan's rows in every table that refers to it, every month (not the Planos row).
void ApagaDependenciasPlano(vek::sql::Connection &conexao, const QString &empresa, int plnCodigo);
// The guard, the cascade and the plan row, in one transaction.
void ExcluiPlano(vek::sql::Connection &conexao, const QString &empresa, int plnCodigo);
