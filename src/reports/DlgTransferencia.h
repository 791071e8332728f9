#pragma once

// The small dialogs with which the report chooser asks which of the two
// portability reports of a quadro to print: the other plans' and the PGBL
// family's. Both boxes start unticked; "OK" closes with the result accepted.

#include "frame/FormVEK.h"

#include <optional>

class QCheckBox;
class QPushButton;

// The reports a portability dialog chose.
struct TEscolhaPortabilidade {
    bool Outros = false; // the other plans'
    bool PGBL = false;   // the PGBL family's
};

class TDlgPortabilidade : public TFormVEK {
    Q_OBJECT
public:
    TDlgPortabilidade(const QString &nome, const QString &titulo, const QString &outros, const QString &pgbl,
                      QWidget *owner);

    // Shows the dialog modally: the ticked boxes when it is closed with "OK",
    // nothing when it is closed any other way.
    std::optional<TEscolhaPortabilidade> Escolhe();

private:
    void btnOkTransfClick();

    QCheckBox *CbTransfOutros, *CbTransfPGBL;
    QPushButton *btnOkTransf;
};

// Quadro 44A.
class TfrmDlgTransferencia : public TDlgPortabilidade {
    Q_OBJECT
public:
    explicit TfrmDlgTransferencia(QWidget *owner = nullptr);
};

// Quadro 44B.
class TfrmdlgTransferenciaExterna : public TDlgPortabilidade {
    Q_OBJECT
public:
    explicit TfrmdlgTransferenciaExterna(QWidget *owner = nullptr);
};

// Shows the dialog modally; when it is closed with "OK", prints the other
// plans' report when its box is ticked, then the PGBL one. Closed any other
// way it prints nothing.
void ImprimeEscolhaPortabilidade(TDlgPortabilidade &dialogo, void (*outros)(bool Preview),
                                 void (*pgbl)(bool Preview), bool Preview);
