#pragma once

// Quadro 82, the claims and premiums an insurer projects for a line of
// business per operating region, with the line's NTA type and start month.
// One pair of value grids (premiums, claims) shows the chosen group, line and
// region; the line's start data are shared by its regions. Every change of
// group, line or region, "Validar", a reference change and closing run the
// validating save first (SinPremProjetados.h). docs/operations.md describes it.

#include "frame/FormVEK.h"
#include "operations/SinPremProjetados.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;
class TKERVODBCtrlGridVEKTipo1;

namespace vek::data {
class DBLookupComboBox;
class DataSet;
class DataSource;
}

class TfrmSinistroPremioProjetado : public TFormVEKMDI {
    Q_OBJECT
public:
    explicit TfrmSinistroPremioProjetado(int tipo = 2, QWidget *owner = nullptr);
    ~TfrmSinistroPremioProjetado() override;

    void DoChangeFilter() override;

    int Tipo = 2;
    int QuadroAtual = 0; // 309 while the page holds values

    vek::data::DBLookupComboBox *cmbGRupoRAmo, *cmbRamosSuper;
    vek::data::DataSet *qryGrupoRamo, *sqlRamos;
    QComboBox *cmbRegOperacao, *cmbTipoNTA;
    QLineEdit *mskDataInicio;
    TKERVODBCtrlGridVEKTipo1 *grpPremio, *grpSinistro;
    QPushButton *btnApaga, *btnDesfaz, *btnValidarSeg, *btnSair;
    QWidget *pnlBotoes;

    // A grid has changes, or "Desfazer" was enabled by an edit.
    bool Editado() const;
    void CarregaGrades();
    void SalvaGrades();
    // The validating save of the loaded line; throws EVekError (focus on the
    // offending control) when a check fails.
    void GravaProjecoes();

    void cmbGRupoRAmoClick();
    void cmbRamosSuperClick();
    void cmbRegOperacaoClick();
    void btnApagaClick();
    void btnDesfazClick();
    void btnValidarSegClick();
    void bokNaturezaChange();

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;

private:
    void AbreGrupos();
    void AbreRamos();
    void LeInicio();
    void LimpaInicio();
    void MostraInicio(const TInicioProjecao &inicio);
    // Runs the validating save before the chosen group, line or region
    // changes; on a failed check or a refused write shows it, puts the choice
    // back and keeps the values pending. avisa: after an edit, the warning of a start before the reference month.
    bool SalvaAntesDeTrocar(bool avisa);
    void RepoeEscolhas();
    // Loads the grids and the start data of the chosen line and region;
    // outraLinha: region "1" and the start data cleared first.
    void RecarregaLinha(bool outraLinha);
    void AvisaInicioAnterior();

    vek::data::DataSource *dtsGrupoRamo, *dtsRamos;
    TLinhaProjecao linha_;  // the line the grids were loaded for
    QString regiao_;        // and their region
};

// Type 2 (insurance) opens or brings forward the window; any other type does
// nothing. Returns the window.
TfrmSinistroPremioProjetado *AbreSinistroPremioProjetado(int tipo);
