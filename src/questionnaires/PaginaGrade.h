#pragma once

// A grid page with control totals on the quarterly questionnaire window: the
// page's TPaginaGradeDef row puts its title, grid and buttons on the notebook
// page and runs its load, save and buttons on a TGradeTotais that a
// TKervoStringGrid shows. One class serves every such page; a row whose
// Abaixo names another row shows that one's grid under its own (Q14c).

#include "questionnaires/GradesTrimestrais.h"

#include <QList>
#include <memory>
#include <vector>

class QLabel;
class QLayout;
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
    // Each grid in order: one that refuses stops the save of those below it.
    void Grava(const TQuestaoAtual &questao, bool confere) override;

    const TGradeTotais &Grade(int i = 0) const { return partes_[size_t(i)]->grade; }

private:
    // One grid of the page with its caption and buttons.
    struct Parte {
        const TPaginaGradeDef *def = nullptr;
        TGradeTotais grade;
        TKervoStringGrid *grd = nullptr;
        int largura = 0; // the grid's width in the market's layout
        QLabel *legenda = nullptr;
        QWidget *pnlGrade = nullptr;
        QList<QPushButton *> botoes;
        bool mostrando = false;
    };

    void CriaParte(const TPaginaGradeDef &def, QLayout *raiz);
    TContextoGrade Contexto(const Parte &parte) const;
    void Mostra(Parte &p);
    void MostraCelula(Parte &p, int col, int row);
    void AtualizaBotoes(Parte &p);
    void Botao(Parte &p, const TBotaoGrade &b);
    void SubRespostaClick(bool sim);
    void MostraSubQuestao();

    TfrmQuestionario &janela_;
    QWidget *pagina_;
    const TPaginaGradeDef &def_;
    std::vector<std::unique_ptr<Parte>> partes_;
    TQuestaoAtual questao_;
    QLabel *lblTitulo_ = nullptr;
    QWidget *pnlSub_ = nullptr;
    QLabel *lblSubQuestao_ = nullptr, *lblSubTitulo_ = nullptr;
    QRadioButton *rbtSubSim_ = nullptr, *rbtSubNao_ = nullptr;
};

// Registers the grid pages of GradesTrimestrais on the window's page table.
void RegistraPaginasGrade();
