#pragma once

// "Regiões" of the registration window: the regions the company operates in
// the month and the number of its process, one row of "regioes" (a new row
// is opened when the month has none). The row is read whenever the page is
// shown and stored by the window as the user goes on (Posta).

#include "registry/PaginaCadastro.h"

#include <array>

class QLineEdit;
class QPushButton;

namespace vek::data {
class DBCheckBox;
}

class TPaginaRegioes : public TPaginaCadastro {
public:
    explicit TPaginaRegioes(TJanelaCadastro &janela);
    void Carrega() override;
    bool CarregaAoMostrar() const override { return true; }
    void PostaEdicoes() override { Posta(); }

private:
    // Stores the process number and the regions, when the row is open.
    void Posta();
    void Desfaz();

    QLineEdit *edtRegNumProcesso;
    std::array<vek::data::DBCheckBox *, 8> chkRegioes{};
    QPushButton *btnCancelRegioes;
};
