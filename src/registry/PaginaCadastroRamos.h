#pragma once

// "Ramos em que Opera" of the registration window: a group of lines, then the
// lines of the group the company operates in the month. Unchecking a line
// removes its data of the month once the user agrees (OperacoesCadastro.h).

#include "registry/PaginaCadastro.h"

namespace vek::data {
class DBLookupComboBox;
}

class TPaginaRamos : public TPaginaMarcavel {
public:
    explicit TPaginaRamos(TJanelaCadastro &janela);
    // The group box on the first group of its list, when it has none.
    void AoAbrir() override;
    // The group box usable again as the window shows.
    void AoExibir() override;
    // The lines of the new reference, while the entry is chosen.
    void AoTrocarReferenciaNaEntrada() override { Carrega(); }
    // The group box back to "00" as the window closes.
    void AoFechar() override;

protected:
    // The lines of the group chosen.
    vek::sql::Params Filtro() const override;

private:
    void GrupoClick();

    vek::data::DBLookupComboBox *cmbGrupoRamo;
};
