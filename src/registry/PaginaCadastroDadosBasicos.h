#pragma once

// "Dados Básicos" of the registration window: the authorisation act, the
// foundation, the capital and its composition, the people in charge and the
// breakdown of retained premiums, all of the company row of the month. A
// change of the breakdown may remove the rows of quadro 91 once the user
// agrees.

#include "registry/PaginaCadastro.h"

#include <array>

class QComboBox;
class QGroupBox;
class QPushButton;
class QToolButton;
class TKERVODBDateEdit;

namespace vek::data {
class DBEdit;
}

class TPaginaDadosBasicos : public TPaginaCadastro {
public:
    explicit TPaginaDadosBasicos(TJanelaCadastro &janela);
    // The atos normativos again and the people in charge.
    void Carrega() override;
    // The breakdown boxes, the share composition and the capital by market and company type.
    void Prepara() override;
    void AoTrocarReferencia() override { HabilitaResponsaveis(); }

private:
    // The responsible persons and the capital being approved: not for markets 4 and 8.
    void HabilitaResponsaveis();
    void TipoCapitalClick();
    void AberturaClick(QComboBox *caixa, const char *coluna);
    void Desfaz();
    void IncluiResponsavel(vek::data::DBLookupComboBox *caixa, const QString &coluna);

    vek::data::DBLookupComboBox *txtAtoNormativo;
    vek::data::DBEdit *txtCartaPatente;
    TKERVODBDateEdit *txtDataFundacao, *txtDataAssembleia;
    QComboBox *cmbTipoCapital;
    vek::data::DBEdit *txtQtdFuncionarios, *txtCapitalSocial, *txtFundoConst, *txtCapitalSocialAprov;
    QGroupBox *grpResponsaveis;
    vek::data::DBLookupComboBox *cmbContador, *cmbAtuario, *cmbAuditor;
    vek::data::DBEdit *txtContadorReg, *txtAtuarioReg, *txtAuditorReg;
    QToolButton *btnIncluiContador, *btnIncluiAtuario, *btnIncluiAuditor;
    QGroupBox *pnlAcoes;
    std::array<vek::data::DBEdit *, 12> edtAcoes{}; // ordinary then preferred; private, state, foreign; quantity, percentage
    QComboBox *CbRamo, *CbRegiao;
    QPushButton *btnCancel3;
};
