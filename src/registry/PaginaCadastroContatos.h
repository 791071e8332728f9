#pragma once

// "Contatos" of the registration window: the contact persons of the month,
// all of them or those of one contact type, edited in ContatosDet.h; the list
// of the type shown is read again after every change.

#include "registry/PaginaCadastro.h"

class QComboBox;
class TFrameFiltroCadastro;

class TPaginaContatos : public TPaginaCadastro {
public:
    explicit TPaginaContatos(TJanelaCadastro &janela);
    // The types and all the contacts, when the entry's check passed.
    void AoEntrar() override
    {
        CarregaTipos();
        CarregaContatos();
    }
    // The type box usable again as the window shows.
    void AoExibir() override;

private:
    // "TODOS", then the contact types valid in the month.
    void CarregaTipos();
    // All the contacts of the company and month.
    void CarregaContatos();
    void TipoContatoChange();
    void HabilitaBotoes();

    QComboBox *txtTipoContato;
    TFrameFiltroCadastro *FrameFiltroCadastro3;
};
