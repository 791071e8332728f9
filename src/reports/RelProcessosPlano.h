#pragma once

// The movement of the company's pension and life plans in the reference
// month, one block per plan: contributions collected, benefits paid,
// redemptions paid, mathematical provisions and mathematical provisions by
// fund. The five reports serve four plan kinds (1 traditional plans, 2
// individual life, 4 the PGBL family, 7 the VGBL family); what a kind changes
// (its plans, its titles, its quadros) is one row of TTipoPlanoRelatorio.
// Every report prints the new plans and then the blocked plans apart, under
// the subtitle "Planos Novos" or "Planos Bloqueados", each part's pages
// numbered from 1. docs/reports.md, "Plan movement reports", tells more.

#include "frame/RelatBase.h"
#include "frame/RelatSituacao.h"
#include "platform/text/Decimal.h"
#include "reports/RelCatalogo.h"

#include <QString>
#include <QVariant>
#include <array>
#include <initializer_list>
#include <memory>

enum class TProcessoPlano { Contribuicoes, Beneficios, Resgates, ProvMat, ProvMatFundo };

// What a plan kind changes in the reports.
struct TTipoPlanoRelatorio {
    int tipo;
    std::array<int, 5> tpCodigos;        // the plan types (Planos.tpCodigo) it lists; 0: none
    std::array<int, 5> quadros;          // by TProcessoPlano: the chooser's quadro (0: no such report);
                                         // the provisions' is also the catalogue quadro of their lines
    std::array<const char *, 5> titulos; // by TProcessoPlano
    const char *cabecalhoContribuicao;   // the first heading of the contributions' table

    int Quadro(TProcessoPlano p) const { return quadros[size_t(p)]; }
    QString Titulo(TProcessoPlano p) const;
};

// The kind's row; an unknown kind (or a report the kind has not) raises an error.
const TTipoPlanoRelatorio &TipoPlanoRelatorio(int tipo);
const TTipoPlanoRelatorio &TipoPlanoRelatorio(int tipo, TProcessoPlano processo);
// The condition on the plan type column: "= :tpCodigo" for kinds 1 and 2 (bound
// by DefineTipoPlano), the family's list for 4 and 7.
QString FiltroTipoPlano(int tipo, const QString &coluna);
void DefineTipoPlano(vek::sql::Parameters &parametros, int tipo);

// The redemptions' "Ativo": "Sim" for "A", "Não" for "I" (in any case), "N/A" otherwise.
QString TextoAtivo(const QVariant &plnAtivo);
// The sum of counts (a null counts 0); beyond the 32-bit range it raises an error.
qint32 SomaQuantidades(std::initializer_list<QVariant> quantidades);
// A contributions' count or loading: "    --" when empty, else the mask's text.
QString TextoOuTracos(const QVariant &valor, const QString &mascara);
// A contributions' summary sum: "--" when zero, else "#,##0.00".
QString TextoSomaOuTracos(const vek::text::Decimal &soma);

// The subtitle lblPlanoTit under the title ("Planos Novos" at first) and the
// parts of the report's data by the plan situation column.
vek::report::Item *SubtituloPlano(TfrmRelat &rel);
std::unique_ptr<TPartesSituacao> PartesPlano(TfrmRelat &rel, const QString &campo, vek::report::Item *subtitulo);

// The reports of one row per plan (contributions, benefits, redemptions):
// sqlEntidade is the header query and the data, one row per plan of the kind
// with values in the month, new plans first.
class TRptProcessoPlano : public TfrmRelat {
public:
    TRptProcessoPlano(TProcessoPlano processo, int tipo);

    const TProcessoPlano Processo;
    const int TipoPlano;
    vek::report::Item *lblPlanoTit;
    std::unique_ptr<TPartesSituacao> Partes;

    // The plan query of the report and the kind: its value table, the plan,
    // its two type descriptions and the company's name.
    static QString SqlPlanos(TProcessoPlano processo, int tipo);

protected:
    // Binds and opens the plan query (after the subclass added its calculated fields).
    void Abre();
};

// Contributions and benefits: per plan the four bands of the table, then the
// counts; a summary of the bands' sums.
class TRptFaixasPlano : public TRptProcessoPlano {
public:
    TRptFaixasPlano(TProcessoPlano processo, int tipo);
    vek::report::Band *qrbDetalhe, *qrbResumo;
    vek::report::Item *lblContrib = nullptr; // the contributions' first heading
};

// Redemptions, landscape: one line per plan with the calculated totals.
class TRptResgatesPagos : public TRptProcessoPlano {
public:
    explicit TRptResgatesPagos(int tipo);
    vek::report::Band *qrbColunas, *qrbDetalhe, *qrbResumo;
};

// Mathematical provisions (by plan, or by plan and fund): the catalogue lines
// of the kind's quadro with each plan's value and count, numbered per plan
// (per fund), and the plan's total. By plan every plan starts a page; by fund
// the blocks follow one another. The blocked plans start a page of their own
// under "Planos Bloqueados", numbered from 1.
class TrptValoresProvMat : public TRptCatalogo {
public:
    TrptValoresProvMat(int tipo, bool porFundo);

    const int TipoPlano;
    const bool PorFundo;
    vek::report::Item *lblPlanoTit;
    std::unique_ptr<TPartesSituacao> Partes;
    vek::report::Band *qrgPlano, *qrbTotal;
    vek::report::Item *dbvdrNumero, *lblTracoNumero, *lblValorTotal;

    // The lines of every plan of the kind with values in the month (by fund:
    // of every fund of such a plan, with the fund's value rows only).
    static QString SqlProvisoes(int tipo, bool porFundo);
    void Abre();

private:
    vek::text::Decimal total_;
};

// The print procedures: the kind's report, or the message "Não foram
// preenchidas informações sobre o " + its title + "." when it has no plan.
void ImprimeContribuicoesArrecadadas(bool Preview, int TipoPlano);
void ImprimeBeneficiosPagos(bool Preview, int TipoPlano);
void ImprimeResgatesPagos(bool Preview, int TipoPlano);
void ImprimeValoresProvMat(bool Preview, int TipoPlano);
void ImprimeValoresProvMatFundo(bool Preview, int TipoPlano);
