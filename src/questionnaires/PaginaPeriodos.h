#pragma once

// An age-bucket page on the quarterly questionnaire window: the amount boxes
// of a TPaginaPeriodosDef row bound to the window's quarter row, and the
// total boxes the user keeps. One class serves the four pages.

#include "frame/ValorMostrado.h"
#include "questionnaires/PeriodosTrimestrais.h"
#include "questionnaires/Trimestral.h"

#include <QHash>
#include <QList>

class QLabel;
class QWidget;
class TKERVOFloatEdit;
class TfrmQuestionario;
namespace vek::data {
class DataSet;
class DataSource;
class DBEdit;
} // namespace vek::data

class TPaginaPeriodos : public TPaginaQuestao {
public:
    TPaginaPeriodos(TfrmQuestionario &janela, QWidget *pagina, const TPaginaPeriodosDef &def);

    // Entering: the totals of the stored amounts.
    void Carrega(const TQuestaoAtual &questao) override;
    // Leaving: the amounts are posted, then, when the page checks, the totals compared.
    void Grava(const TQuestaoAtual &questao, bool confere) override;

    // Shows every total box computed from the stored amounts.
    void CarregaTotaisPeriodos();
    // Compares every total box with its sum; throws EVekError on the first wrong one.
    void ConfereTotaisPeriodos();

    vek::data::DataSet *Dados() const;

private:
    // The total boxes of one block.
    struct Bloco {
        QList<TKERVOFloatEdit *> Linhas, Colunas;
        TKERVOFloatEdit *Geral = nullptr;
    };
    TKERVOFloatEdit *CaixaTotal(QWidget *pai, const QString &nome);
    double Valor(const QString &coluna) const;
    // A total the page computed, shown in its box and kept whole.
    void MostraTotal(TKERVOFloatEdit *caixa, const vek::text::Decimal &total);
    // What a total box holds: the page's exact sum while the box shows it as
    // the page put it in (however it came back to that text), else the
    // number typed, as the box shows it.
    vek::text::Decimal Total(const TKERVOFloatEdit *caixa) const;

    TfrmQuestionario &janela_;
    const TPaginaPeriodosDef &def_;
    vek::data::DataSource *src_ = nullptr;
    QLabel *lblTitulo_ = nullptr;
    QList<vek::data::DBEdit *> valores_;
    QList<Bloco> blocos_;
    QHash<const TKERVOFloatEdit *, TValorMostrado> totais_;
};

// Registers the age-bucket pages on the window's page table.
void RegistraPaginasPeriodos();
