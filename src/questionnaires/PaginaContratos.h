#pragma once

// The reinsurance pages of the quarterly questionnaire window. Q25
// (questions "25" and "30") lists accepted contracts of the quarter with a
// justification in a grid that is not edited; Q31 ("31") lists the contracts
// in arbitration, their start and amount edited in the grid and the
// reinsurers involved chosen in the dialog. Rows come only from the pages'
// dialogs, which offer the quarter's contracts the page does not list yet.

#include "questionnaires/ContratosTrimestrais.h"
#include "questionnaires/Trimestral.h"

#include <QList>
#include <QPointer>
#include <QSet>

class QLabel;
class QPushButton;
class QWidget;
class TKERVODBGrid;
class TKervoStringGrid;
class TfrmQuestionario;
class TfrmdlgInsereArbitragem;
namespace vek::data {
class DataSet;
class DataSource;
} // namespace vek::data

class TPaginaResseguroAssumido : public TPaginaQuestao {
public:
    TPaginaResseguroAssumido(TfrmQuestionario &janela, QWidget *pagina);
    ~TPaginaResseguroAssumido() override;

    void Carrega(const TQuestaoAtual &questao) override;
    void Grava(const TQuestaoAtual &questao, bool confere) override;

    void CarregaQ25();
    void grdQ25Click();
    void btnIncluirContratoClick();
    void btnEditarContratoClick();
    void btnExcluirContratoClick();

    vek::data::DataSet *Lista() const { return sqlResseguroAssumido; }

private:
    TChavePagina Chave() const;
    // The crsID of the grid's current row; 0 on the title row or an empty list.
    int ContratoAtual() const;
    // The candidates; proprio, the contract of the row being edited, stays among them.
    void AbreCandidatos(int proprio = 0);

    TfrmQuestionario &janela_;
    QWidget *pagina_;
    vek::data::DataSet *sqlResseguroAssumido = nullptr;
    vek::data::DataSet *sqlContratosRessegurosNaoInseridos = nullptr;
    vek::data::DataSource *srcContratosRessegurosNaoInseridos = nullptr;
    TKervoStringGrid *grdQ25 = nullptr;
    QLabel *lblTitulo = nullptr;
    QPushButton *btnIncluirContrato = nullptr, *btnEditarContrato = nullptr, *btnExcluirContrato = nullptr;
    QList<int> contratos_; // the crsID of each grid row after the title
};

class TPaginaArbitragens : public TPaginaQuestao {
public:
    TPaginaArbitragens(TfrmQuestionario &janela, QWidget *pagina);
    ~TPaginaArbitragens() override;

    void Carrega(const TQuestaoAtual &questao) override;
    void Grava(const TQuestaoAtual &questao, bool confere) override;

    void btnIncluiContratoArbitragemClick();
    void btnEditaContratoArbitragemClick();
    void btnExcluiContratoArbitragemClick();

    // The dialog's steps.
    void PreparaArbitragem();
    void HabilitaArbitragem();
    void CarregaResseguradorasArbitragem();
    void GravaResseguradorasArbitragem();
    void TrocaContratoArbitragem();

    bool RestaurandoContrato = false;
    vek::data::DataSet *Lista() const { return sqlArbitragemResseguros; }

private:
    TChavePagina Chave() const;
    void sqlArbitragemRessegurosCalcFields(vek::data::DataSet &ds);
    void srcArbitragemRessegurosDataChange();
    // Include (a new row) or edit (the current row) through the dialog.
    void ExecutaDialogo(bool inclusao);
    // "Confirma": the reinsurers dropped by a change of contract, the
    // reinsurers ticked and the row, in one transaction.
    void ConfirmaArbitragem();
    int ContratoDaLinha() const; // the row's crsID; 0 while it has none

    TfrmQuestionario &janela_;
    QWidget *pagina_;
    vek::data::DataSet *sqlArbitragemResseguros = nullptr;
    vek::data::DataSource *srcArbitragemResseguros = nullptr;
    vek::data::DataSet *sqlContratosArbitragemNaoInseridos = nullptr;
    vek::data::DataSource *srcContratosArbitragemNaoInseridos = nullptr;
    vek::data::DataSet *sqlSourceResseguradoras = nullptr;
    vek::data::DataSet *sqlInsereResseguradora = nullptr;
    vek::data::DataSet *sqlDeleteResseguradora = nullptr;
    TKERVODBGrid *grdQ31 = nullptr;
    QLabel *lblTitulo = nullptr;
    QPushButton *btnIncluiContratoArbitragem = nullptr, *btnEditaContratoArbitragem = nullptr,
                *btnExcluiContratoArbitragem = nullptr;
    QPointer<TfrmdlgInsereArbitragem> dlg_;
    // Contracts whose stored reinsurers the user agreed to drop by changing
    // the row's contract; dropped only when the dialog is confirmed.
    QSet<int> descartados_;
};

// Registers Q25 and Q31 on the window's page table.
void RegistraPaginasContratos();
