#pragma once

// "Administradores" of the registration window: the company's administrators
// of the month (cdsDiretores), edited in the detail window of the month
// (CadastraisAdminDet.h). The window posts the list with the company row.

#include "registry/PaginaCadastro.h"

class TFrameFiltroCadastro;

class TPaginaAdministradores : public TPaginaCadastro {
public:
    explicit TPaginaAdministradores(TJanelaCadastro &janela);
    // Reads the administrators of the company and month (and the persons their names come from).
    void Le();

private:
    void Exclui();

    TFrameFiltroCadastro *FrameFiltroCadastro2;
};
