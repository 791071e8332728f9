#pragma once

// Quadro 55, the provisions of the capitalisation titles: a single value grid
// per capitalisation plan, chosen by process number and plan. What was typed
// is saved under the plan it was typed for before another plan, another
// reference or "Validar" takes over, and when the window closes.

#include "frame/JanelaGradeQuadro.h"

class TPainelPlanoCapit;

class TfrmProvTitulos : public TfrmGradeQuadro {
    Q_OBJECT
public:
    explicit TfrmProvTitulos(QWidget *owner = nullptr);

    void DoChangeFilter() override;

    TPainelPlanoCapit *pnlPlano;

protected:
    void Parametros() override;
    void FormAtivada() override;
    void FormClose(AcaoFechamento &Acao) override;

private:
    // The company has no capitalisation plan any more: the grid is emptied
    // without writing anything, the user is told and the window closes.
    void FechaSemPlano();
    bool semPlano_ = false;
};

// Raises EVekError when the company has no capitalisation plan (no window is
// made); otherwise opens or brings forward the window.
TfrmProvTitulos *AbreProvTitulos();
