#pragma once

// The plan chooser of the plan-process quadros: a plan is picked by its
// process number, then its benefit type, then its financial regime, and the
// plan code is looked up from the three. TCadeiaPlanos holds the three lists
// and the chain without any widget; a window shows its lists in combo boxes
// and hears the steps through two hooks (a saving point before a choice
// moves, the plan chosen after the regime step). The options say what a
// window's lists test (situation, distinct regimes, income type), so each
// family of plan-process windows is a row of options, not a copy.
// docs/plans.md describes it.

#include "platform/sql/FieldType.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QList>

#include <array>
#include <functional>
#include <utility>

namespace vek::sql {
class Connection;
class Parameters;
}
namespace vek::data {
class DataSet;
}

// The plan kinds of the family a window of kind `tipo` works on, as the five
// parameters Tipo1..Tipo5 (0: unused): 1 and 2 alone; the PGBL family (4)
// takes 5, 6, 15 and 16 only from 03/2002; the VGBL family (7) always all.
std::array<int, 5> TiposFamiliaPlano(int tipo, QDate mes);

// The key of a plan-process window ("Previdencia", "PrevidenciaBloq", "VI",
// "PGBL", "VGBL"): one window of a class per key.
QString ChaveTipoPlano(int tipo, const QString &situacao);

// The plans of the kind, named in the message of a company without any.
QString TextoPlanosCadastrados(int tipo);
// The company's plans of the kind's family in the month, whatever their situation.
int ContaPlanosCadastrados(vek::sql::Connection &conexao, const QString &empresa, int tipo, QDate mes);
// Throws EVekError "É necessário cadastrar ... antes de informar seus
// movimentos" when the company has no plan of the kind.
void VerificaPlanosCadastrados(vek::sql::Connection &conexao, const QString &empresa, int tipo, QDate mes);
// The same for the current company and month.
void VerificaPlanosCadastrados(int tipo);

// What a window's lists and lookup test.
struct TOpcoesCadeia {
    int Tipo = 1;                     // the window's plan kind
    QString Situacao = QStringLiteral("N"); // the window's plan situation
    bool SituacaoEmTodos = false;     // the situation is tested in every kind, not only in kind 1
    bool ProcessoPorTipo = false;     // the process list holds one row per process and plan kind
    bool RegimesDistintos = false;    // alike regime rows are listed once
    bool RendaNaLocalizacao = true;   // the lookup also tests the regime row's income type
    bool DetalheTodosTipos = false;   // past the process list, the whole family in every month
};

class TCadeiaPlanos : public QObject {
    Q_OBJECT
public:
    TCadeiaPlanos(vek::sql::Connection &conexao, const TOpcoesCadeia &opcoes, QObject *parent = nullptr);
    ~TCadeiaPlanos() override;

    const TOpcoesCadeia &Opcoes() const { return opcoes_; }

    // A saving point: runs before a step moves the choice; an exception stops
    // the step, which leaves the choice where it was.
    std::function<void()> AntesDeMudar;
    // After the regime step, with the plan found (0: none).
    std::function<void(int plano)> PlanoEscolhido;

    // Rebuilds the process list for the company and month and runs the chain
    // from its first process (none when the list is empty).
    void Carrega(const QString &empresa, QDate mes);
    // The steps, by row of their list (-1: none); each starts the next one.
    void EscolheProcesso(int linha);
    void EscolheTipoBeneficio(int linha);
    void EscolheRegime(int linha);

    // What the three combos list, row by row.
    QStringList Processos() const;
    QStringList TiposBeneficio() const;
    QStringList Regimes() const;
    int Processo() const { return processo_; }
    int TipoBeneficio() const { return tipoBeneficio_; }
    int Regime() const { return regime_; }

    // The plan of the chosen process, benefit type and regime (and income
    // type, when the regime row has one and the options ask), the lowest code
    // when several match; 0 when none.
    int LocalizaPlano() const;
    int Plano() const { return plano_; }             // found by the last regime step
    // "Ativo" or "Inativo" for the chosen regime row; empty without one.
    QString Estado() const;
    // The plan kind of the chosen process row (with ProcessoPorTipo), else 0.
    int TipoProcesso() const;
    // The chosen rows' process number, benefit type (tpbSeq) and regime
    // (trgCodigo); empty or 0 without one.
    QString NumeroProcesso() const;
    int CodigoTipoBeneficio() const;
    int CodigoRegime() const;
    // The plan of the chosen regime row (one row per plan); 0 without one.
    int PlanoDoRegime() const;
    QString Empresa() const { return empresa_; }
    QDate Mes() const { return mes_; }

    vek::data::DataSet *sqlProcessos, *sqlPlanos, *sqlRegimes;

private:
    void ParametrosComuns(vek::sql::Parameters &parametros, bool detalhe) const;
    // The saving point, then the list's row (-1 when out of it) becomes the current one.
    int Move(vek::data::DataSet &ds, int linha);
    // A detail list reopened with the columns of the chosen row of its master (NULL without one).
    void Reabre(vek::data::DataSet &ds, const QList<std::pair<const char *, vek::FieldType>> &doEscolhido,
                vek::data::DataSet &escolhido, bool ha);

    vek::sql::Connection &conexao_;
    TOpcoesCadeia opcoes_;
    QString empresa_;
    QDate mes_;
    int processo_ = -1, tipoBeneficio_ = -1, regime_ = -1;
    int plano_ = 0;
};
