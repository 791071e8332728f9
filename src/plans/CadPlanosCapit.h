#pragma once

// The capitalisation plan register: the list TfrmCadPlanosCapit of the
// company's plans of kind 3, the detail TfrmCadPlanosCapitDet with the plan's
// sales periods and its indices and quotas, both edited in memory and written
// with the plan, and the dialog TfrmDlgProvMat of one index row. The rules
// are plain functions in RegrasPlanosCapit.h.

#include "frame/NovoModelCad.h"
#include "frame/NovoModelCadDetalhe.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class TKERVODBGrid;

namespace vek::data {
class DBEdit;
class DBLookupComboBox;
class DataSet;
class DataSource;
}

class TfrmCadPlanosCapit : public TfrmNovoModelCad {
    Q_OBJECT
public:
    explicit TfrmCadPlanosCapit(QWidget *owner = nullptr);

    // The required fields of quadro 213, then the company's capitalisation plans.
    void DoChangeFilter() override;
    // The delete question, the guard and the cascade (in the frame's transaction).
    void fraFiltroCadastrobtnDeletaClick();
};

class TfrmCadPlanosCapitDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadPlanosCapitDet(QWidget *owner = nullptr);

    // The company's largest plan code over every kind, plus 1.
    int NovoCodigoPlano() const;
    // The index-type lists; from January 2002 the combos' list and the plan code.
    void PreparaIndices();
    // The quota start months of the plan's index rows, as MesesCota holds them.
    QStringList CarregaMesesCota() const;

    // --- handlers
    void cmbFormaPagamentoChange(int item);
    void btnInsertDateClick();
    void btnDeleteDateClick();
    void btnInserirProvMatClick();
    void btnEditarProvMatClick();
    void btnExcluirProvMatClick();

protected:
    void FormShow() override;
    void VerificaGravacao() override;
    QVariant ChaveGravada() const override;
    void AntesDeCancelar() override;
    // The periods are written only with the plan: changed ones make closing ask.
    bool AlteracoesProprias() const override;
    // Its post writes the periods and indices again, changed or not.
    bool GravaSemAlteracoes() const override { return true; }
    void NavegadorClicado() override;
    void FormClose(AcaoFechamento &Acao) override;

private:
    void AbrePlano();            // periods and indices of the current plan, the payment combo
    void AtualizaBotoesIndices();
    // The dialog over the current index row until it is accepted with a start
    // month no other row has, or cancelled (the row's changes then go).
    void EditaIndice(const QString &titulo, bool novo);
    void GravaIndicesPendentes(); // an existing plan's index changes, on closing

    vek::data::DBEdit *txtCodigo, *txtNumProc, *txtNome, *txtNomeFantasia, *txtPeriodo;
    QLabel *lblCodigo;
    QComboBox *cmbFormaPagamento;
    vek::data::DBLookupComboBox *dbTiposPlanosModalidades;
    QTabWidget *pgcPaginas;
    TKERVODBGrid *grdPeriodos, *grdProvMat;
    QToolButton *btnInsertDate, *btnDeleteDate, *btnInserirProvMat, *btnEditarProvMat, *btnExcluirProvMat;
    vek::data::DataSet *cdsPeriodos, *sqlProvMat, *sqlTiposIndices, *sqlIndicesCombo;
    vek::data::DataSource *srcPeriodos, *srcProvMat, *srcIndicesCombo;
    bool mostrado_ = false;
    bool indicesAlterados_ = false;
    bool periodosAlterados_ = false;
    bool cancelado_ = false;
    bool gravado_ = false;
};

// One row of a plan's indices and quotas, over the detail window's index rows.
class TfrmDlgProvMat : public TFormVEK {
    Q_OBJECT
public:
    TfrmDlgProvMat(vek::data::DataSource *indices, vek::data::DataSource *tiposIndices, QWidget *owner);
    bool Aceito = false;

private:
    vek::data::DBEdit *txtMesIni, *txtMesFim, *txtTaxaProvMat, *txtCotaCap, *txtTaxaPSR, *txtCotaSorteio;
    vek::data::DBLookupComboBox *cmbIndiceProvMat, *cmbIndicePSR;
    QPushButton *btnAceita, *btnCancela;
};


// Opens the register, or brings its open window to the front.
void AbreCadPlanosCapit();
