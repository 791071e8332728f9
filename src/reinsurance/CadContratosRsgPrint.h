#pragma once

// The pick windows of the contract print-outs: the contracts of the current
// company and month in a check list, printed one after another (by line on
// the printer, by group in the preview). docs/reinsurance.md.

#include "frame/FormVEK.h"
#include "reinsurance/ContratosRsg.h"

#include <QList>

class QListWidget;
class QPushButton;

class TfrmCadContratosRsgPrint : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmCadContratosRsgPrint(QWidget *owner = nullptr, const TGeracaoContratos &g = GeracaoPorRamo());

    QListWidget *clbxContratos;
    QPushButton *btnImprimir, *BtnTodos, *btnDesmarcaTodos, *btnFechar;

    // The crsID of each list item, in the list's order.
    QList<int> Contratos;

protected:
    void FormShow() override;

private:
    void Marca(bool marcado);
    void AtualizaBotoes();
    void btnImprimirClick();

    const TGeracaoContratos &g_;
};

class TfrmCadContratosRsgRPrint : public TfrmCadContratosRsgPrint {
    Q_OBJECT
public:
    explicit TfrmCadContratosRsgRPrint(QWidget *owner = nullptr) : TfrmCadContratosRsgPrint(owner, GeracaoPorGrupo()) {}
};

// The menu commands: the pick window, modal (the menu has checked that the
// month has contracts of the generation).
void AbreCadContratosRsgPrint();
void AbreCadContratosRsgRPrint();
