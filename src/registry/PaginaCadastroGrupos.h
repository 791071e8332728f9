#pragma once

// "GruposEmQueOpera" of the registration window: the reinsurance groups the
// company operates in the month, written at each click. Unchecking a group
// removes its data of the month once the user agrees (OperacoesCadastro.h).

#include "registry/PaginaCadastro.h"

class TPaginaGrupos : public TPaginaCadastro {
public:
    explicit TPaginaGrupos(TJanelaCadastro &janela);
    void Carrega() override;
    void Grava() override;

private:
    void GrupoClick(QObject *caixa);

    TKERVODBCtrlGridVEKTipo2 *grpGruposSelecionados;
};
