#pragma once

// "OuvidoriaDPVAT" of the registration window: whether the company keeps a
// DPVAT ombudsman in the month (a box of the company row), the process of the
// company with the regulator and the ombudsman's data of the month. The
// process is the company's, shared by every month; the window stores it with
// the company row.

#include "registry/PaginaCadastro.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vek::ui {
class DateEdit;
}

class TPaginaOuvidoriaDPVAT : public TPaginaCadastro {
public:
    explicit TPaginaOuvidoriaDPVAT(TJanelaCadastro &janela);
    void AoExibir() override { Mostra(); }
    void AoTrocarReferencia() override { Mostra(); }
    // The process, when it is open, with the company row.
    void GravaComEmpresa() override;

private:
    // The process of the company and the box of the row; the inputs follow the box.
    void Mostra();
    // Stores the process typed, or removes it when no month keeps the
    // ombudsman and the user agrees; nothing when the user changed nothing on
    // the page. A process that is not valid brings the user back to the page
    // and throws.
    void GravaProcesso();
    void OuvidoriaClick();
    void Aplica();
    void Desfaz();

    QCheckBox *CbOuvDPVAT;
    QLineEdit *edtNumProcesso, *edtCartaGab;
    vek::ui::DateEdit *dteDataRec;
    QPushButton *BtnDesfazer3;
    bool processoAlterado_ = false; // the user typed in the process or ticked the box since it was shown
};
