#pragma once

// The register of reinsurance contracts: the list window and its modal editor,
// by line of business and, as thin subclasses over the group generation's
// descriptor, by reinsurance group. The rules they apply live in ContratosRsg.h
// and ParticipacoesRsg.h; docs/reinsurance.md describes the pair.

#include "frame/NovoModelCad.h"
#include "frame/NovoModelCadDetalhe.h"
#include "reinsurance/ParticipacoesRsg.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class TKERVODBCtrlGridVEK;
class TKERVODBCtrlGridVEKTipo2;
class TKERVODBCtrlGridVEKTipo5;
class TKERVOFloatEdit;
class TKervoStringGrid;

namespace vek::data {
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class DataSource;
} // namespace vek::data

// Opens the list, unless the company operates no line of business in the month.
void AbreCadContratosRsg();
// Opens the list by group; from January 2009 only when the company operates a
// reinsurance group in the month.
void AbreCadContratosRsgR();

class TfrmCadContratosRsg : public TfrmNovoModelCad {
    Q_OBJECT
public:
    explicit TfrmCadContratosRsg(QWidget *owner = nullptr);
    void DoChangeFilter() override;

    QString ValidaQuadros;
    int QuadroBase;

protected:
    TfrmCadContratosRsg(QWidget *owner, const TGeracaoContratos &g);

private:
    const TGeracaoContratos &g_;
    void edtLocalizaChange(const QString &texto);
    void Exclui();
    void Reabre(const std::function<std::optional<QVariant>()> &comando);
    QLineEdit *edtLocaliza;
};

class TfrmCadContratosRsgR : public TfrmCadContratosRsg {
    Q_OBJECT
public:
    explicit TfrmCadContratosRsgR(QWidget *owner = nullptr);
};

class TfrmCadContratosRsgDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadContratosRsgDet(QWidget *owner = nullptr);
    ~TfrmCadContratosRsgDet() override;

    // Reloads every page for the list's current row.
    void CarregaContrato();
    void AtualizaContrato();

protected:
    TfrmCadContratosRsgDet(QWidget *owner, const TGeracaoContratos &g);
    void FormShow() override;
    void VerificaGravacao() override;
    void AposGravar() override;
    bool AlteracoesProprias() const override;
    void NavegadorClicado() override;
    void FormClose(AcaoFechamento &Acao) override;

private:
    const TGeracaoContratos &g_;
    void btnLimparCorretoraClick();
    TChaveContrato Chave() const;
    bool Aceite() const;
    bool Global() const;
    void CriaPaginas();
    QWidget *CriaCobertura();
    QWidget *CriaInformacoes();
    QWidget *CriaParticipacao();
    void ConfiguraGrades();
    void AbreListas();
    void MostraTipo();
    void DicasGrades();   // the fixed hints of the retention and transfer edits

    // Rules that set the state of controls.
    void RegraOperacao();
    void RegraModalidades();
    void RegraPartFixa(bool esvazia = true);
    void RegraCobertura();
    void RegraTransferencia();
    void AjustaEdicao(QWidget *w, bool editavel);

    // Changes that delete stored rows at once (after the user confirms).
    void CoberturaClicada(bool global);
    void TipoResseguroClicado();
    void RamoClicado(TKERVODBCtrlGridVEKTipo2 *grade);
    void ResseguradoraClicada();
    void TipoContratoMudou(int indice);

    // The participation page.
    void MontaParticipacoes();
    void ExibeParticipacoes();
    void MostraDetalheCelula(int coluna, int linha);
    bool ValidaCelula(int coluna, int linha, const QString &texto);
    void MostraNaCelula(int coluna, int linha, const QString &texto);
    void GravaDetalheCelula();
    void VisibilidadeParticipacao();
    int IndicePagina(QWidget *pagina) const;

    bool carregado_ = false;
    bool carregando_ = false;
    TParticipacoes participacoes_;

    vek::data::DBEdit *txtNumero;
    QComboBox *cmbTipContrato;
    QTabWidget *bokResseguros;
    QWidget *tabExtras, *tabContratos, *tabRamos, *TabRamosGlobais, *tabResseguradoras, *tabParticipacao,
        *tabTransferencias;
    vek::data::DBRadioGroup *grpOperacao;
    QRadioButton *rdbPorRamos, *rdbGlobal;
    vek::data::DBLookupComboBox *cmbMoedaContrato, *cmbTiposCoberturaResseguro, *cmbClausula, *cmbPrestacao,
        *cmbCorretora;
    vek::data::DataSource *dsMoedas, *dsCoberturas, *dsClausulas, *dsPrestacoes, *dsCorretoras;
    vek::data::DBEdit *txtValorRessegurado, *txtRetencaoMinima, *txtRetencaoMaxima, *txtCessaoProp, *txtStopLoss;
    vek::data::DBCheckBox *chkTransferencia, *chkFinalizado, *chkIntermediacao, *chkJustParticipacao;
    vek::data::DBMemo *txtJustParticipacao;
    TKERVODBCtrlGridVEKTipo2 *grpTipoResseguro, *grpRamosSelecionadosGlobais, *grpResseguradoras;
    TKERVODBCtrlGridVEKTipo5 *grpRamosSelecionados, *grpTransferencias;
    QStackedWidget *bokTransferencias;
    QLabel *lblTipoResseguradoras, *lblLegenda, *lblLegendaParticipacao;
    TKervoStringGrid *grdParticipacao;
    QWidget *grpDetalhe;
    QLineEdit *txtRamo, *txtResseguradora;
    TKERVOFloatEdit *txtParticipacao;
};

class TfrmCadContratosRsgRDet : public TfrmCadContratosRsgDet {
    Q_OBJECT
public:
    explicit TfrmCadContratosRsgRDet(QWidget *owner = nullptr);
};
