#pragma once

// The window of one quadro entered as a single value grid ("Nome da conta",
// "Valor") with "Apagar", "Desfazer" (Esc), "Validar" and "Sai&r": the grid
// loads on creation, when the reference changes (after saving what was typed
// under the reference it was loaded with) and by "Desfazer"; it is saved when
// changed before every reload, on "Validar" and on closing. A member says
// which value table and keys its grid has (a TGradeCatalogo) and adds its own
// keys in Parametros. docs/value-grid.md shows a member.

#include "frame/FormVEK.h"
#include "frame/GradeCatalogo.h"

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class TKERVODBCtrlGridVEKTipo1;

class TfrmGradeQuadro : public TFormVEKMDI {
    Q_OBJECT
public:
    // depois runs on every value edit after a load (before it is bound to its field).
    TfrmGradeQuadro(QWidget *owner, const TGradeCatalogo &grade, const std::function<void(QWidget *)> &depois = {});

    TKERVODBCtrlGridVEKTipo1 *dbControle;
    QPushButton *btnApaga, *btnSair, *btnDesfaz, *btnValida;

    void DoChangeFilter() override;
    // Saves the grid when it has changed, under the keys it was loaded with.
    void Grava();
    // Loads the grid for the current company and month and the member's keys;
    // "Desfazer" off.
    void Carrega();

    void btnDesfazClick();
    void btnValidaClick();

protected:
    // The member's parameters besides entCodigo, mrfMesAno and quaID (QuadroBase).
    virtual void Parametros() {}
    // Runs before each load (a member that takes its quadro from elsewhere).
    virtual void AntesDeCarregar() {}
    void FormClose(AcaoFechamento &Acao) override;

    QVBoxLayout *layJanela; // a member's choices go above the grid (insert at 0)
    QHBoxLayout *layBotoes;
};
