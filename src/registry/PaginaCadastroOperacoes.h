#pragma once

// "Operações" of the registration window: what the company operated in the
// month, boxes of the company row. The boxes that may be checked depend on
// the market and the month; a change builds the main menu again, and the
// life box has the open windows check their quadros again.

#include "registry/PaginaCadastro.h"

class QPushButton;

namespace vek::data {
class DBCheckBox;
}

class TPaginaOperacoes : public TPaginaCadastro {
public:
    explicit TPaginaOperacoes(TJanelaCadastro &janela);
    void AntesDaReferencia() override { Habilita(); }
    void AntesDaTroca() override { DesmarcaPlanosSemResposta(); }
    // The main menu by the boxes and the company type.
    void MontaMenus(bool comFinsLucrativos) const;

private:
    // The boxes the market and the month allow; life only for market 2.
    void Habilita();
    // A plan box of a row that never answered shows unchecked.
    void DesmarcaPlanosSemResposta();
    void SegurosClick();
    void VidaClick();
    void Desfaz();

    vek::data::DBCheckBox *chkOperSeguros, *chkOperVida, *chkOperVGBL, *chkOperPGBL, *chkOperPrevidencia,
        *chkOperPrevidenciaBlq, *chkOperCorretora;
    QPushButton *btnCancel1;
};
