#pragma once

// The regional distribution of plans, per month, state and plan type: quadro
// 14D (one grid) for the pension plans and quadro 50A (premiums and claims by
// grouping) for the life plans, rows of ValoresPGBLUF. One window class; each
// quadro opens as its own subclass. The grids are saved under the state and
// type they were loaded with before another state or type is shown, on
// "Validar", on a reference change and whenever the window closes.
// docs/operations.md describes it.

#include "frame/FormVEK.h"
#include "operations/DistribRegionalRegras.h"

class QPushButton;
class TKERVODBCtrlGridVEKTipo1;

namespace vek::data {
class DBLookupComboBox;
class DataSet;
class DataSource;
}

class TfrmPGBLDistReg : public TFormVEKMDI {
    Q_OBJECT
public:
    TfrmPGBLDistReg(const TMembroPGBLDistReg &membro, QWidget *owner);
    ~TfrmPGBLDistReg() override;

    void DoChangeFilter() override;

    const TMembroPGBLDistReg &Membro;
    QString UFAtual;
    int TipoAtual = 0;

    vek::data::DBLookupComboBox *cmbUF, *cmbTiposPlanos;
    vek::data::DataSet *sqlUFs, *sqlTiposPlanos;
    // 50A: premiums (1) and claims (2); 14D: every field (3). Null when not the member's.
    TKERVODBCtrlGridVEKTipo1 *dbControle1 = nullptr, *dbControle2 = nullptr, *dbControle3 = nullptr;
    QPushButton *btnApaga, *btnValidar, *btnSair;

    void cmbUFClick();
    void cmbTiposPlanosClick();
    void Carrega();
    void Grava();
    void btnApagaClick();
    void btnValidarClick();

protected:
    void FormClose(AcaoFechamento &Acao) override;
    bool event(QEvent *e) override;

private:
    QList<TKERVODBCtrlGridVEKTipo1 *> Grades() const;
    void PrimeiroTipo();

    vek::data::DataSource *dtsUFs, *dtsTiposPlanos;
    bool recusada_ = false;
};

class TfrmPGBLDistReg50A : public TfrmPGBLDistReg {
    Q_OBJECT
public:
    explicit TfrmPGBLDistReg50A(QWidget *owner = nullptr) : TfrmPGBLDistReg(MembroPGBLDistReg(QStringLiteral("A")), owner) {}
};

class TfrmPGBLDistReg50B : public TfrmPGBLDistReg {
    Q_OBJECT
public:
    explicit TfrmPGBLDistReg50B(QWidget *owner = nullptr) : TfrmPGBLDistReg(MembroPGBLDistReg(QStringLiteral("B")), owner) {}
};

// "A" opens (or brings forward) the 50A window, any other letter the 14D one.
TfrmPGBLDistReg *AbrePGBLDistReg(const QString &letra);
void AbrePGBLDistReg50A();
void AbrePGBLDistReg50B();
