#pragma once

// Quadro 30: the administrators of the funds in which the company's PGBL and
// VGBL plans invest, one fund at a time, with the history of changes within
// the month and an optional delegation. The rules and the window's states are
// RegrasAdmFundos.h.

#include "frame/FormVEK.h"
#include "frame/DBNavigatorVek.h"
#include "plans/RegrasAdmFundos.h"

class QCheckBox;
class QPushButton;
class TCaderno;
class TKERVODBCPFCNPJ;
class TKERVODBDateEdit;

namespace vek::data {
class DBEdit;
class DBLookupComboBox;
class DataSet;
class DataSource;
}

class TfrmPGBLAdm : public TFormVEKMDI {
    Q_OBJECT
public:
    explicit TfrmPGBLAdm(QWidget *owner = nullptr);
    ~TfrmPGBLAdm() override;

    void DoChangeFilter() override;
    TEstadoAdm Estado() const { return estados_.Estado(); }

    // --- handlers
    void cmbCGCFundoCloseUp();
    void btnNovoAdminClick();
    void btnEditaAdminClick();
    void btnAtualClick();
    void btnBuscaClick();
    void btnValidarClick();
    void chkDelegacaoClick();

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;

private:
    void navInsereBeforeAction(TNavigateBtn botao);
    void navInsereClick(TNavigateBtn botao);
    void navEditaBeforeAction(TNavigateBtn botao);
    void navEditaClick(TNavigateBtn botao);
    void sqlPGBLAdminBeforePost();
    void sqlPGBLAdminBeforeDelete();
    void sqlPGBLAdminAfterDelete();
    void MostraDelegacao(); // the box from the row shown, clearing nothing
    void Delegacao();       // the four edits enabled and coloured by the box
    void Cores();
    void Executa(TAcaoAdm acao);
    void MostraEstado();
    void PostaOuCancela();
    void AbreAdministradores();
    bool TemAdministradores() const;
    QString FundoAtual() const;
    void ValidaDocumentos();

    TEstadosAdm estados_;
    QString fundo_; // the fund shown, as stored
    bool ajustandoCaixa_ = false;

    vek::data::DataSet *sqlFundos, *sqlTiposPlanos, *sqlPGBLAdmin;
    vek::data::DataSource *srcFundos, *srcTiposPlanos, *srcPGBLAdmin;
    vek::data::DBLookupComboBox *cmbCGCFundo, *cmbTiposPlanos;
    TKERVODBDateEdit *txtData;
    TKERVODBCPFCNPJ *txtCGCAdmin, *txtCGCDeleg, *txtCPFEstatu;
    vek::data::DBEdit *txtNomeAdmin, *txtNomeDeleg, *txtNomeEstatu;
    QCheckBox *chkDelegacao;
    TCaderno *bokEstado, *bokAdmin;
    QPushButton *btnNovoAdmin, *btnAtual, *btnEditaAdmin, *btnBusca, *btnValidar, *btnSair;
    TDBNavigatorVek *navEdita, *navInsere;
};


// Opens the window, refused ("Não há planos cadastrados") while no fund of
// the company has a plan.
void AbrePGBLAdm();
