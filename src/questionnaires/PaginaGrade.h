#pragma once

// A grid page with control totals on the quarterly questionnaire window: the
// page's TPaginaGradeDef row puts its title, grid and buttons on the notebook
// page and runs its load, save and buttons on a TGradeTotais that a
// TKervoStringGrid shows. One class serves every such page.

#include "questionnaires/GradesTrimestrais.h"

#include <QList>

class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class TKervoStringGrid;
class TfrmQuestionario;

class TPaginaGrade : public TPaginaQuestao {
public:
    TPaginaGrade(TfrmQuestionario &janela, QWidget *pagina, const TPaginaGradeDef &def);
    ~TPaginaGrade() override;

    void DefineParametros(const TQuestaoAtual &referencia) override;
    void Carrega(const TQuestaoAtual &questao) override;
    void Grava(const TQuestaoAtual &questao, bool confere) override;

    const TGradeTotais &Grade() const { return grade_; }

private:
    TContextoGrade Contexto() const;
    void Mostra();
    void MostraCelula(int col, int row);
    void AtualizaBotoes();
    void Botao(const TBotaoGrade &b);
    void SubRespostaClick(bool sim);
    void MostraSubQuestao();

    TfrmQuestionario &janela_;
    QWidget *pagina_;
    const TPaginaGradeDef &def_;
    TGradeTotais grade_;
    TQuestaoAtual questao_;
    TKervoStringGrid *grd_ = nullptr;
    QLabel *lblTitulo_ = nullptr;
    QWidget *pnlSub_ = nullptr;
    QLabel *lblSubQuestao_ = nullptr, *lblSubTitulo_ = nullptr;
    QRadioButton *rbtSubSim_ = nullptr, *rbtSubNao_ = nullptr;
    QWidget *pnlGrade_ = nullptr;
    QList<QPushButton *> botoes_;
    bool mostrando_ = false;
};

// Registers the grid pages of GradesTrimestrais on the window's page table.
void RegistraPaginasGrade();
