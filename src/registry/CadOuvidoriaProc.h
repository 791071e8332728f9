#pragma once

// The company's ombudsman approval process (ProcessosKervo, type 1): its
// number in the mask 99999.999999/9999-99, the cabinet letter and the date of
// recognition. Opened by the register's "Homologação" button.

#include "frame/FormVEK.h"

class QLineEdit;
class QPushButton;

namespace vek::ui {
class DateEdit;
}

class TfrmCadOuvidoriaProc : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmCadOuvidoriaProc(QWidget *owner = nullptr);

    QLineEdit *edtNumProcesso, *edtCartaGab;
    vek::ui::DateEdit *dteDataRec;
    QPushButton *btnOk, *btnCancela;

    // The typed number as stored: with its separators, without blanks.
    QString NumeroProcesso() const;
    QString CartaGabinete() const;

    void btnOkClick();

protected:
    void FormShow() override;

private:
    QVariant prcID_; // the process being edited; null for a new one
};
