#pragma once

// The detail windows of the portability quadros: TfrmCadTransferenciaDet
// (a transfer between two plans of the company, a destination and an origin
// group) and TfrmPortaExternasDet (a transfer between a plan of the company
// and another company, with its direction and the other company's code).
// Both pick a plan by its kind and then its process through TGrupoPlanoTransf.

#include "frame/NovoModelCadDetalhe.h"

class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
struct TFalhaPlano;
struct TPortabilidade;

namespace vek::data {
class DBEdit;
class DBLookupComboBox;
class DBRadioGroup;
class DataSet;
}

// A kind combo over the company's plan kinds and a process combo over the
// company's plans of the chosen kind, bound to two fields of the record.
class TGrupoPlanoTransf : public QObject {
    Q_OBJECT
public:
    TGrupoPlanoTransf(QWidget *pai, vek::data::DataSource *dados, const char *nomeTipos, const char *nomePlanos,
                      const char *campoTipo, const char *campoPlano, const char *sufixoListas);

    void AbreTipos();                         // the company's kinds
    void AbrePlanos(const QVariant &tipo);    // the company's plans of the kind
    void PlanosDoRegistro();                  // the plans of the record's kind, on its plan
    // What the combos show: null when a combo is empty (also when the
    // record's plan is not among the kind's plans).
    QVariant TipoMostrado() const;
    QVariant PlanoMostrado() const;

    vek::data::DBLookupComboBox *cmbTipos, *cmbPlanos;

private:
    vek::data::DataSource *dados_;
    QString campoTipo_;
    vek::data::DataSet *sqlTipos_, *sqlPlanos_;
};

// What both details share: the member, the plan groups, the key of a new
// transfer, the plans of the record after each move, and the end of a save.
class TfrmDetalheTransferencia : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
protected:
    TfrmDetalheTransferencia(const TPortabilidade &membro, const QString &nome, QWidget *owner);

    // Once bound: the kinds of every group; a new record gets its company, month and number.
    void FormShow() override;
    QVariant ChaveGravada() const override;
    // The plans of the record's kinds in every group.
    void NavegadorClicado() override;

    TGrupoPlanoTransf *NovoGrupo(QWidget *pai, const char *nomeTipos, const char *nomePlanos, const char *campoTipo,
                                 const char *campoPlano, const char *sufixoListas);
    // A failed check refuses the save; otherwise the stored kind of plan
    // ("P"/"O") is taken from the kind field named.
    void ConcluiVerificacao(const TFalhaPlano &falha, const char *campoTipo);
    QVariant Valor(const char *campo) const;
    // The edits of value, number and loading, in rows of the group's layout.
    void AdicionaValores(QWidget *pai, QFormLayout *layout);

    const TPortabilidade &Membro;

private:
    QList<TGrupoPlanoTransf *> grupos_;
    vek::data::DBEdit *edtValor = nullptr, *edtQtd = nullptr, *edtCarregamento = nullptr;
    bool mostrado_ = false;
};

class TfrmCadTransferenciaDet : public TfrmDetalheTransferencia {
    Q_OBJECT
public:
    explicit TfrmCadTransferenciaDet(QWidget *owner = nullptr);

protected:
    void VerificaGravacao() override;

private:
    TGrupoPlanoTransf *destino_, *origem_;
};

class TfrmPortaExternasDet : public TfrmDetalheTransferencia {
    Q_OBJECT
public:
    explicit TfrmPortaExternasDet(QWidget *owner = nullptr);

protected:
    void VerificaGravacao() override;
    void NavegadorClicado() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void pnlTipoClick();
    void AjustaRotulos();
    // The digits of the company edit, without the separator.
    QString CodEmpresa() const;

    vek::data::DBRadioGroup *pnlTipo;
    QGroupBox *grpPlano;
    TGrupoPlanoTransf *plano_;
    QLabel *lblCodEmpresa;
    QLineEdit *mskCodEmpresa;
};
