#pragma once

// The registers of the plans invested in funds, built once for both families
// (FamiliaPGBL, FamiliaVGBL of RegrasPlanos.h): the list window
// TfrmPlanosFundos and its detail TfrmPlanosFundosDet; TfrmPGBL/TfrmPGBLDet
// and TfrmVGBL/TfrmVGBLDet only name their family.

#include "frame/NovoModelCad.h"
#include "frame/NovoModelCadDetalhe.h"

#include <QPointer>

class QLabel;
class QListWidget;
class QTabWidget;
class QToolButton;
class TKERVODBDateEdit;
struct TFamiliaPlanos;

namespace vek::data {
class DBEdit;
class DBLookupComboBox;
class DBRadioGroup;
class DataSet;
class DataSource;
}

// A plan register's delete: the guard and the cascade of every quadro's rows
// before the list's row goes, then the frame's statement (bound to the row's
// fields by name), all in the frame's transaction.
void LigaExclusaoPlano(TfrmNovoModelCad &lista, const QString &sqlExclusao);
// A plan register's insert and edit: the detail, then the list read again on the plan.
void InserePlano(TfrmNovoModelCad &lista);
void EditaPlano(TfrmNovoModelCad &lista);

class TfrmPlanosFundos : public TfrmNovoModelCad {
    Q_OBJECT
public:
    TfrmPlanosFundos(const TFamiliaPlanos &familia, QWidget *owner);

    // The family's plans of the company (kinds by month); the VGBL list
    // closes for a company that does not operate life.
    void DoChangeFilter() override;

    const TFamiliaPlanos &Familia;

private:
    void Exclui();
};

class TfrmPlanosFundosDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    TfrmPlanosFundosDet(const TFamiliaPlanos &familia, QWidget *owner);
    ~TfrmPlanosFundosDet() override;

    const TFamiliaPlanos &Familia;

    // --- components
    vek::data::DBRadioGroup *DbrTipo, *pnlTipo, *rgSecessao;
    vek::data::DBLookupComboBox *cmbTipoPlanoBeneficio, *cbPagamentoBen, *cbRenda, *cbConjugacao, *cbDiferimento,
        *cbRegime, *cbgeralFem, *cbgeralMasc;
    vek::data::DBEdit *txtNumProc, *txtNomeFantasia, *txtPercRendaMin, *txtPercRendaMax = nullptr, *txtPartRV,
        *txtPrazoResgates, *txtPrazoCarencia, *dbTaxaJuros, *DbCarregamento;
    TKERVODBDateEdit *KERVODBDateEdit1, *KERVODBDateEdit2;
    QTabWidget *pgcPaginas, *pgcFundos;
    QListWidget *chklstCNPJFundos, *chklstCNPJFBen;
    QToolButton *btnIncluiFundo;
    vek::data::DataSet *sqlTipos;

    // --- handlers
    void DbrTipoChange();
    void pnlTipoChange();
    void cbPagamentoBenClick();
    void txtNumProcExit();
    void btnIncluiFundoClick();

protected:
    void FormShow() override;
    void VerificaGravacao() override;
    QVariant ChaveGravada() const override;
    void NavegadorClicado() override;
    void AposGravar() override;
    // The funds ticked are written with the plan: a change makes closing ask.
    bool AlteracoesProprias() const override;

private:
    QString FundosMarcados() const;
    QString fundosMostrados_; // as filled, or as last stored
    void CarregaTiposBeneficio(int tipo);
    // Both check lists: every fund of the company (ticked as stored when
    // todos is false for an edit), or only the plan's own funds, ticked.
    void PreencheFundos(bool todos, bool marcaGravados);
    void Percentuais(bool editaveis, bool limpa);
    void MostraTipoVazio();
    int TipoAtual() const;
    QPointer<vek::data::DataSet> dados_; // the list's dataset whose field events this window set
    QLabel *lblMinimo, *lblMaximo, *lblPct1, *lblPct2;
};

class TfrmPGBLDet : public TfrmPlanosFundosDet {
    Q_OBJECT
public:
    explicit TfrmPGBLDet(QWidget *owner = nullptr);
};
class TfrmVGBLDet : public TfrmPlanosFundosDet {
    Q_OBJECT
public:
    explicit TfrmVGBLDet(QWidget *owner = nullptr);
};

// Open the family's list (or bring the open one to the front): one
// TfrmPlanosFundos per family, its key the family's Nome.
void AbrePGBL();
void AbreVGBL();
