#pragma once

// The list windows of the portability quadros, built once:
// TfrmListaTransferencias shows the month's transfers of the current company
// for a member of the family (RegrasTransferencias.h) and opens its detail.
// TfrmTransferencias (transfers between the company's plans, detail
// TfrmCadTransferenciaDet) and TfrmPortaExternas (transfers with other
// companies, detail TfrmPortaExternasDet) only name their member.

#include "frame/NovoModelCad.h"

#include <functional>

struct TPortabilidade;

class TfrmListaTransferencias : public TfrmNovoModelCad {
    Q_OBJECT
public:
    TfrmListaTransferencias(const TPortabilidade &membro, TClasseDetalhe detalhe, QWidget *owner);

    // The month's transfers again, then the member's required fields marked.
    void DoChangeFilter() override;
    // (Re)loads the list for the current company and month.
    void AbreTransferencia();
    // The frame's detail class becomes the member's detail window.
    void ChamaTransferencia();

    const TPortabilidade &Membro;

private:
    // Insert, edit or view through the detail; the list is read again afterwards, also on a failure.
    void Detalhe(const std::function<void()> &comando);
    TClasseDetalhe detalhe_;
};

class TfrmTransferencias : public TfrmListaTransferencias {
    Q_OBJECT
public:
    explicit TfrmTransferencias(QWidget *owner = nullptr);
};

class TfrmPortaExternas : public TfrmListaTransferencias {
    Q_OBJECT
public:
    explicit TfrmPortaExternas(QWidget *owner = nullptr);
};

// Open the list, or bring it to the front; a company without a plan that a
// transfer may involve gets the error message and nothing opens.
void AbreTransferencias();
void AbrePortaExternas();
