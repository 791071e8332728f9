#pragma once

// The mathematical provisions per plan (quadros 43, 60, 64 and 74) and per
// plan and fund (64A, 74A). The plan is chosen by process, benefit type and
// regime (the plan chooser, CadeiaPlanos.h); the window per fund adds the
// plan's funds on top. The provision lines are the quadro's catalogue fields
// in force in the month, in a value grid of a value and a number of
// participants per line. What was typed is saved under the plan (and fund)
// and month it was typed for before another plan, fund or reference loads,
// on "Validar" and on closing. Each window keeps the kind (and situation) it
// was opened with; one window per kind and situation is open at a time.
// docs/plans.md describes them.

#include "frame/FormVEK.h"

#include <QStringList>

#include <memory>

class QComboBox;
class QPushButton;
class TCadeiaPlanos;
struct TCombosCadeia;
class TKERVODBCtrlGridVEKTipo3;
struct TQuadroProvMat;

class TfrmProvMat : public TFormVEKMDI {
    Q_OBJECT
public:
    // The window of a plan kind and situation (its key: ChaveTipoPlano).
    TfrmProvMat(int tipo, const QString &situacao, QWidget *owner = nullptr);
    ~TfrmProvMat() override;

    void DoChangeFilter() override;

    int TipoPlano() const { return tipo_; }
    QString SituacaoPlano() const { return situacao_; }
    bool PorFundo() const { return cmbFundos != nullptr; }
    // The plan and fund the grid was last loaded for (plan 0: none found,
    // the grid is read-only; fund empty in the window by plan).
    int Plano() const { return plano_; }
    QString Fundo() const { return fundo_; }
    bool Editavel() const { return editavel_; }

    TCadeiaPlanos *Cadeia;
    TKERVODBCtrlGridVEKTipo3 *grpProv;

protected:
    TfrmProvMat(int tipo, const QString &situacao, QWidget *owner, bool porFundo);
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;

private:
    // The grid is saved when it holds changes, under the keys it was loaded with.
    void Grava();
    // The grid for the chosen plan and fund, in the current reference.
    void Carrega();
    // After the regime step: the plan's funds and its first fund, then the grid.
    void PlanoEscolhido(int plano);
    void Sincroniza();
    void Escolhe(int passo, int linha);
    void EscolheFundo(int linha);
    void btnValidarClick();

    int tipo_;
    QString situacao_;
    std::unique_ptr<TCombosCadeia> combos_;
    QComboBox *cmbFundos = nullptr;
    QPushButton *btnValidar, *btnApagar, *btnSair;
    QStringList fundos_;
    QString fundo_;
    int plano_ = 0;
    bool editavel_ = false;
    bool recusada_ = false;
};

// The window per fund: the same window with the fund step on top.
class TfrmProvMatFundo : public TfrmProvMat {
    Q_OBJECT
public:
    // By fund the situation is always "N".
    explicit TfrmProvMatFundo(int tipo, QWidget *owner = nullptr);
};

// The show procedures. Each checks that the company has plans of the kind
// (the error ends it before anything opens), opens or brings forward the
// window of its kind and situation, sets the caption and shows it. The
// kind-parameter procedures serve the kinds 2, 4 and 7 (by fund: 4 and 7).
void AbreProvMat(bool novos);
void AbreProvMatBloqueados();
void AbreProvMatTipoPlano(int tipo);
void AbreProvMatFundo(int tipo);
