#pragma once

// The plan-process quadros of contributions, benefits paid and redemptions
// paid, without windows: the member table of the three value tables (quadro
// per plan kind, captions, what "Apagar" does, the catalogue binding of the
// first value control) and TPlanoBen, which joins the plan chooser
// (CadeiaPlanos.h) to the one value row of the chosen plan in the month:
// positioning, saving points, "Apagar". The windows (BasePlanBen.h) bind
// their edits to its data source. docs/plans.md describes it.

#include "plans/CadeiaPlanos.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

namespace vek::data {
class DataSet;
class DataSource;
}

// What "Apagar" does to the row.
enum class TApagarPlanoBen {
    ExcluiLinha,     // the stored row is deleted and the plan chosen again (a new empty row)
    EsvaziaAoGravar, // every value emptied; written at the next saving point
    EsvaziaGravaJa,  // every value but the kept column emptied and written at once
};

// One value table of the family; its windows are opened for the plan kinds
// 1 (new or blocked plans), 2, 4 and 7.
struct TTabelaPlanoBen {
    const char *Tabela;
    std::array<int, 4> Quadros;         // quadro id for the kinds 1, 2, 4, 7
    TApagarPlanoBen Apagar;
    const char *ColunaMantida;          // kept by EsvaziaGravaJa
    bool RegimesDistintos;              // alike regime rows listed once
    // The catalogue binding of the first value control, and the kinds it is registered in.
    const char *ControleCatalogo;
    const char *CampoCatalogo;
    const char *TituloCatalogo;
    std::array<bool, 4> RegistraPorTipo;
    // Captions: kind 1 with the new-plans flag, kind 1 without it, blocked plans, kinds 2, 4, 7.
    std::array<const char *, 6> Titulos;
};

extern const TTabelaPlanoBen PlanoBenContribuicoes;
extern const TTabelaPlanoBen PlanoBenBeneficios;
extern const TTabelaPlanoBen PlanoBenResgates;

// 0..3 for the kinds 1, 2, 4, 7; -1 for any other.
int IndiceTipoPlano(int tipo);
int QuadroPlanoBen(const TTabelaPlanoBen &tabela, int tipo);
QString TituloPlanoBen(const TTabelaPlanoBen &tabela, int tipo, const QString &situacao, bool novos);
// The columns of a value row that are not its keys.
QStringList ColunasValoresPlanoBen(const vek::data::DataSet &valores);

class TPlanoBen : public QObject {
    Q_OBJECT
public:
    TPlanoBen(vek::sql::Connection &conexao, const TTabelaPlanoBen &tabela, int tipo, const QString &situacao,
              QObject *parent = nullptr);
    ~TPlanoBen() override;

    const TTabelaPlanoBen &Tabela;
    const int Tipo;
    const QString Situacao;

    TCadeiaPlanos *Cadeia;
    vek::data::DataSet *tblValores;     // the chosen plan's row, or closed when no plan is found
    vek::data::DataSource *dtsValores;

    // Runs after each regime step with the plan found (0: none): the window shows or hides its panel.
    std::function<void(int plano)> PlanoMudou;

    // Opens the value table without rows, so that its fields exist (for the
    // required-field marking) before anything is loaded.
    void Prepara();
    // A reference change: the row is saved under the company, month and plan
    // it was loaded with, then the chain is rebuilt for the new reference.
    // A save the data layer refuses is reported and its changes dropped.
    void Carrega(const QString &empresa, QDate mes);
    // A saving point: a changed row is written, an untouched new row dropped.
    void Grava();
    // The row holds something to write.
    bool TemAlteracoes() const;
    // Whether "Apagar" has values to erase: not for an untouched new row.
    bool TemValores();
    // "Apagar" as the table's member says; nothing for an untouched new row.
    void Apaga();
    void Fecha();

    int Plano() const { return plano_; }

private:
    void Posiciona(int plano);

    QString empresa_;
    QDate mes_;
    int plano_ = 0;
};
