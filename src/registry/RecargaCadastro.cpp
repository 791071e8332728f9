/*
 * Replaces the frame's three command handlers: each runs the window's handler first, then
 * DoChangeFilter. They capture a raw pointer, so the window must outlive them.
 */
#include "registry/RecargaCadastro.h"

#include "frame/NovoModelCad.h"

void RecarregaAposComandos(TfrmNovoModelCad &janela)
{
    TfrmNovoModelCad *j = &janela;
    j->fraFiltroCadastro->OnInsereClick = [j] {
        j->fraFiltroCadastrobtnInsereClick();
        j->DoChangeFilter();
    };
    j->fraFiltroCadastro->OnEditaClick = [j] {
        j->fraFiltroCadastrobtnEditaClick();
        j->DoChangeFilter();
    };
    j->fraFiltroCadastro->OnDeletaClick = [j] {
        j->fraFiltroCadastrobtnDeletaClick();
        j->DoChangeFilter();
    };
}
