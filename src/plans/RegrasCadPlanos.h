#pragma once

// The registers of traditional pension plans (kind 1) and individual-life
// plans (kind 2) as plain functions: what differs between the two kinds (a
// table row), the values a new plan starts with, the rules that enable, set
// and clear the detail's fields from its event, payment and income, the
// checks of a save, the duplicate test, and the table groups of the print-out.
// The windows (CadPlanos.h) and the report (RelCadPlanos.h) wire them up.

#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantHash>

#include <optional>

namespace vek::sql {
class Connection;
}
struct TFalhaPlano;

// One kind of the register.
struct TTipoCadPlanos {
    int Tipo;                  // Planos.tpCodigo
    const char *Titulo;        // the list's and the detail's caption
    const char *TituloRelatorio;
    int Quadro;                // the required-field marking of the list
    const char *Validar;       // the quadros of the list's "Validar"
    bool Comercializacao;      // the detail shows the "Comercialização" group
};
// The row of kind 1 or 2 (anything else: EVekError).
const TTipoCadPlanos &TipoCadPlanos(int tipo);

// The list's statement (parameters entCodigo, tpCodigo).
QString SqlCadPlanos();
// The plan/benefit types of a kind valid in a month (parameters tpCodigo, mes).
QString SqlTiposPlanoBeneficio();

// The state of the record the detail shows.
enum class TEstadoPlano { Vendo, Inserindo, Editando };

// The values of a new plan, by field name.
QVariantHash ValoresNovoPlano();

// What the rules did: each field they touched, enabled or not, and the values
// they wrote (an invalid QVariant: cleared). Field names as in Planos.
struct TEfeitoRegras {
    QMap<QString, bool> Habilitados;
    QMap<QString, QVariant> Alterados;
};
// Which combo was clicked: the event runs the event rule, the payment the
// payment rule, the income only the table rule; the show runs the event rule
// then the payment rule. Every one ends with the table rule. valores holds
// the record's current Tpevid, tppgid, tprenid, tpdid (names as in Planos,
// any case); a value a rule writes is seen by the rules after it.
enum class TGatilhoPlano { Exibicao, Evento, Pagamento, Renda };
TEfeitoRegras AjustaPlano(TGatilhoPlano gatilho, TEstadoPlano estado, const QVariantHash &valores);

// The checks of a save in their order; Campo names the field that takes the focus.
struct TDadosCadPlano {
    QVariant TaxaJuros, Carregamento, TipoPlano;
    QString NumProc, SituPlano;
};
TFalhaPlano VerificaCadPlano(const TTipoCadPlanos &tipo, const TDadosCadPlano &dados);

// Whether another plan of the company and kind has the same process number,
// regime, commercialisation, event and payment, and the same income when the
// plan has one. Empty values compare as empty. editando: the plan itself.
struct TChavePlano {
    QString NumProc, SituPlano, Renda;
    QVariant Regime, Evento, Pagamento;
};
bool PlanoBeneficioDuplicado(vek::sql::Connection &conexao, const QString &empresa, int tipo,
                             const TChavePlano &chave, std::optional<int> editando);

// The table groups of a plan's band in the print-out, from its event, payment
// and income: each group's title and its two captions with the fields they
// show (an empty caption: hidden), and whether the band shows the survival
// plan type ("Planos:") instead of the coverage.
struct TGrupoTabuas {
    QString Titulo, Rotulo1, Campo1, Rotulo2, Campo2;
};
struct TGruposTabuas {
    TGrupoTabuas Primeiro, Segundo;
    bool MostraPlanos = false;
};
TGruposTabuas GruposTabuas(const QVariant &tpevid, const QVariant &tppgid, const QString &tprenid);
