#pragma once

// Quadro 45: the movement of each PGBL plan (type 4) in the month, chosen by
// its process number, on three pages of catalogue values (provisions,
// redemptions, contributions: quadros 52, 53 and 54), rows of
// ValoresPGBLMov. Only the grid of the current quadro holds edits; it is
// saved under the plan and reference it was loaded with before another plan
// or page is loaded, on "Validar", on a reference change and whichever way
// the window closes. docs/operations.md describes it.

#include "frame/FormVEK.h"

#include <array>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class TKERVODBCtrlGridVEKTipo1;

namespace vek::data {
class DBLookupComboBox;
class DataSet;
class DataSource;
}

class TfrmPGBLMovimento : public TFormVEKMDI {
    Q_OBJECT
public:
    explicit TfrmPGBLMovimento(QWidget *owner = nullptr);
    ~TfrmPGBLMovimento() override;

    void DoChangeFilter() override;

    int QuadroAtual = 0; // 52, 53 or 54: the quadro whose grid was loaded last
    int PlanoAtual = 0;  // plnCodigo; 0 before a plan is chosen
    int ContextoAjuda = 0;

    vek::data::DataSet *sqlProcesso;
    vek::data::DBLookupComboBox *cmbNumProc;
    QTabWidget *pagPGBL;
    TKERVODBCtrlGridVEKTipo1 *dbControle1, *dbControle2, *dbControle3;
    QPushButton *btnApaga, *btnValidar, *btnSair;

    void cmbNumProcClick();
    void pagPGBLChange();
    void btnApagaClick();
    void btnValidarClick();

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;
    bool event(QEvent *e) override;

private:
    TKERVODBCtrlGridVEKTipo1 *Grade(int quaID) const;
    // Shows the active page's grid or the out-of-period text; true when valid.
    bool MostraPagina();
    void GravaAtual();
    void CarregaAtual();

    vek::data::DataSource *dtsProcesso;
    std::array<QStackedWidget *, 3> paginas_{};
    std::array<TKERVODBCtrlGridVEKTipo1 *, 3> grades_{};
    bool mostrada_ = false;
    bool semPlanos_ = false;
};

// Warns "Não há planos cadastrados." when the company has no plan of type 4;
// otherwise opens (or brings forward) the window.
TfrmPGBLMovimento *AbrePGBLMovimento();
