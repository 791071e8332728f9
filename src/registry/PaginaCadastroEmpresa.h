#pragma once

// "Cadastro" of the registration window: the company's identification,
// address, company type and DPVAT data, all of the company row of the month
// (tblEntidades), which the window posts. The DPVAT boxes write the row as
// they are clicked; a foreign country frees the foreign state and DDI.

#include "registry/PaginaCadastro.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TKERVODBCPFCNPJ;
class TKERVODBDateEdit;

namespace vek::data {
class DBEdit;
class DBRadioGroup;
}

class TPaginaEmpresaCadastro : public TPaginaCadastro {
public:
    explicit TPaginaEmpresaCadastro(TJanelaCadastro &janela);
    // The company type and the DPVAT boxes by market.
    void Prepara() override;
    // The DPVAT boxes as the window shows and on a new reference.
    void AoExibir() override { MostraDPVAT(); }
    void AoTrocarReferencia() override { MostraDPVAT(); }
    // The address inputs by the row read again.
    void AoLerEmpresa() override { AjustaEnderecoPais(); }
    // The window stays open while the DPVAT dates typed are wrong.
    QString ImpedeFechamento() const override { return ErroDatasDPVAT(); }

private:
    // The DPVAT boxes from the company row, and the inputs by the boxes.
    void MostraDPVAT();
    // The address inputs by the row's country (a foreign one clears the CEP and the state).
    void AjustaEnderecoPais();
    // What is wrong with the DPVAT dates typed; empty when nothing.
    QString ErroDatasDPVAT() const;
    void AplicaCaixasDPVAT();
    void DPVATClick();
    void TermoClick();
    void Desfaz();
    void PaisClick();
    void TipoSociedadeChange();

    TKERVODBCPFCNPJ *txtCGC;
    vek::data::DBLookupComboBox *cmbAtivEcon, *cmbGrupo, *cmbVinculo, *cmbUF, *dblkcbbentpais;
    QLineEdit *txtAtivEcon, *txtGrupo;
    vek::data::DBEdit *txtNumPortaria, *txtRua, *txtBairro, *txtCEP, *txtCidade, *txtDDD, *txtTelefone, *txtFax,
        *txtDDI, *txtEstEstrangeiro, *txtEMail, *txtSite;
    vek::data::DBRadioGroup *pnlTipoSociedade;
    QGroupBox *grpDPVAT;
    QCheckBox *CbDPVAT, *cbTermo;
    QLabel *lblNumProcesso;
    vek::data::DBEdit *txtNumProcesso, *txtCarta;
    TKERVODBDateEdit *SDBDataEntradaDPVAT, *SDBDEDataInicioDPVAT, *SDBDataSaidaDPVAT;
    QPushButton *btnCancel2;
};
