#pragma once

// "Administradores" of the registration window: the company's administrators
// of the month (cdsDiretores), edited in the detail window of the month
// (CadastraisAdminDet.h). The window posts the list with the company row.

#include "registry/PaginaCadastro.h"

class TFrameFiltroCadastro;

class TPaginaAdministradores : public TPaginaCadastro {
public:
    explicit TPaginaAdministradores(TJanelaCadastro &janela);
    void AoAbrir() override { Le(); }
    // Its own entry, not "Pessoal" above it, reads the list again.
    void AoEscolher(int entrada) override
    {
        if (PaiEntradaCadastro(entrada) != 0)
            Le();
    }

private:
    // Reads the administrators of the company and month (and the persons their names come from).
    void Le();
    void Exclui();

    TFrameFiltroCadastro *FrameFiltroCadastro2;
};
