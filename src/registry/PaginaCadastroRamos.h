#pragma once

// "Ramos em que Opera" of the registration window: a group of lines, then the
// lines of the group the company operates in the month. Unchecking a line
// removes its data of the month once the user agrees (OperacoesCadastro.h).

#include "registry/PaginaCadastro.h"

namespace vek::data {
class DBLookupComboBox;
}

class TPaginaRamos : public TPaginaCadastro {
public:
    explicit TPaginaRamos(TJanelaCadastro &janela);
    void Carrega() override;
    void Grava() override;
    // The group box on the first group of its list, when it has none.
    void PrimeiroGrupo();
    // The group box usable again as the window shows.
    void Libera();
    // The group box back to "00" as the window closes.
    void Fecha();

private:
    void GrupoClick();
    void RamoClick(QObject *caixa);

    vek::data::DBLookupComboBox *cmbGrupoRamo;
    TKERVODBCtrlGridVEKTipo2 *grpRamosSelecionados;
};
