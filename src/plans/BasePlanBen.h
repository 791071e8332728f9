#pragma once

// The windows of contributions, benefits paid and redemptions paid per plan.
// TfrmBasePlanBen owns the plan chooser's three combos (process, benefit
// type, regime), the "Plano:" label with the regime row's state, the panel
// that covers the edits when no plan matches, and the buttons; its
// presenter TPlanoBen (PlanoBen.h) holds the logic. Each window is opened
// for one plan kind (and, for kind 1, one plan situation), which it keeps
// for its whole life; one window of a class per kind and situation is open
// at a time (ChaveFormulario). The three windows only lay out their edits
// and say what their show procedure adjusts. docs/plans.md describes them.

#include "frame/FormVEK.h"
#include "plans/CombosCadeia.h"
#include "plans/PlanoBen.h"

#include <memory>

class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace vek::data {
class DBEdit;
}

class TfrmBasePlanBen : public TFormVEKMDI {
    Q_OBJECT
public:
    // A window of the plan kind and situation its show procedure opens (its key: ChaveTipoPlano).
    TfrmBasePlanBen(const TTabelaPlanoBen &tabela, int tipo, const QString &situacao, QWidget *owner);
    ~TfrmBasePlanBen() override;

    void DoChangeFilter() override;

    QString TabelaValores() const { return QString::fromLatin1(Dados->Tabela.Tabela); }
    QString SituacaoPlano() const { return Dados->Situacao; }
    int TipoPlano() const { return Dados->Tipo; }
    // What the show procedure adjusts after the caption (column captions, page).
    virtual void AjustaTipo() {}

    TPlanoBen *Dados;

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;

    // Each window lays out its edits in the group "Processo:" and then
    // calls ConcluiMontagem from its constructor.
    virtual void MontaValores(QWidget *area) = 0;
    void ConcluiMontagem();
    // A data-bound edit of a value column; maxChars 0: no limit.
    vek::data::DBEdit *Edit(QWidget *pai, const QString &nome, const QString &coluna, int maxChars = 10);
    // The matrix of four bands: one column of edits per entry (caption,
    // column prefix, control prefix, limit); the captions' labels come back.
    struct TColunaFaixas {
        QString Titulo, Coluna, Controle;
        int MaxChars;
    };
    QList<QLabel *> MontaFaixas(QWidget *area, QGridLayout *grade, const QList<TColunaFaixas> &colunas);
    // A group of counts: caption, column and control of each.
    QGroupBox *MontaGrupo(QWidget *area, const QString &titulo, const QList<std::array<QString, 3>> &campos);

private:
    void Sincroniza();
    void Escolhe(int passo, int linha);
    void btnApagarClick();
    void btnValidarClick();

    std::unique_ptr<TCombosCadeia> combos_;
    QStackedWidget *pilhaValores;
    QWidget *pnlSemPlano;
    QGroupBox *grpProcesso;
    QPushButton *btnValidar, *btnApagar, *btnSair;
    bool obrigatoriosMarcados_ = false;
    bool recusada_ = false;
};

class TfrmContribuicoes : public TfrmBasePlanBen {
    Q_OBJECT
public:
    TfrmContribuicoes(int tipo, const QString &situacao, QWidget *owner = nullptr);
    void AjustaTipo() override;

protected:
    void MontaValores(QWidget *area) override;

private:
    QLabel *lblValor = nullptr, *lblTempo = nullptr;
};

class TfrmBeneficiosPagos : public TfrmBasePlanBen {
    Q_OBJECT
public:
    TfrmBeneficiosPagos(int tipo, const QString &situacao, QWidget *owner = nullptr);

protected:
    void MontaValores(QWidget *area) override;
};

class TfrmResgatesPagos : public TfrmBasePlanBen {
    Q_OBJECT
public:
    TfrmResgatesPagos(int tipo, const QString &situacao, QWidget *owner = nullptr);
    void AjustaTipo() override;

protected:
    void MontaValores(QWidget *area) override;

private:
    QStackedWidget *pgcResgates = nullptr;
    QWidget *tbsValores = nullptr, *tbsParcelas = nullptr;
};

// The show procedures. Each checks that the company has plans of the kind
// (the error ends it before anything opens), opens or brings forward the
// window of its kind and situation, sets the caption and shows it.
void AbreContribuicoes(bool novos);
void AbreContribuicoesBloqueados();
void AbreContribuicoesTipoPlano(int tipo);
void AbreBeneficiosPagos(bool novos);
void AbreBeneficiosPagosBloqueados();
void AbreBeneficiosPagosTipoPlano(int tipo);
void AbreResgatesPagos(bool novos);
void AbreResgatesPagosBloqueados();
void AbreResgatesPagosTipoPlano(int tipo);
