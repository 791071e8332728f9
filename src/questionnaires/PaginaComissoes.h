#pragma once

// The commission page of the quarterly questionnaire window (question "8p"):
// the commissions paid and advanced in each month of the quarter, six boxes
// over the company's one row of the quarter, which the first amount typed
// creates.

#include "questionnaires/Trimestral.h"

#include <QList>

class QLabel;
class QWidget;
class TfrmQuestionario;
namespace vek::data {
class DataSet;
class DataSource;
} // namespace vek::data

class TPaginaComissoes : public TPaginaQuestao {
public:
    TPaginaComissoes(TfrmQuestionario &janela, QWidget *pagina);
    ~TPaginaComissoes() override;

    void Carrega(const TQuestaoAtual &questao) override;
    void Grava(const TQuestaoAtual &questao, bool confere) override;

    // The month captions of the quarter, then the company's row.
    void CarregaQ8p(const TQuestaoAtual &questao);
    vek::data::DataSet *Comissoes() const { return tblComissoes_; }

private:
    vek::data::DataSet *tblComissoes_ = nullptr;
    vek::data::DataSource *src_ = nullptr;
    QLabel *lblTitulo_ = nullptr;
    QWidget *pnlValores_ = nullptr;
    QList<QLabel *> meses_;
};

// Registers Q8p on the window's page table.
void RegistraPaginaComissoes();
