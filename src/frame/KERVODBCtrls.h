#pragma once

// The data-bound edit controls of the data-entry windows: the date edit that
// checks its date when it is left, and the CPF/CNPJ edit.

#include "platform/data/DataControls.h"

// Date edit of a field with the drop-down calendar; leaving it with a text that
// is not a date reports it and writes nothing (CheckOnExit is on).
class TKERVODBDateEdit : public vek::data::DBDateEdit {
    Q_OBJECT
public:
    explicit TKERVODBDateEdit(QWidget *parent = nullptr);
    bool CheckOnExit() const { return checkOnExit(); }

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

enum TPFPJMode { mCPF, mCNPJ, mBoth };

// Whether a text (without mask literals) is a right CPF or CNPJ for the mode:
// 11 characters are checked as a CPF (mCPF, mBoth), 14 as a CNPJ (mCNPJ,
// mBoth), anything else fails. An empty or blank text passes.
bool DocumentoValido(TPFPJMode modo, const QString &texto);

// CPF/CNPJ edit of a field: sets the field's edit mask by the mode (and, in
// mBoth, by the length of the stored number), and checks the check digits when
// it is left: a wrong number reports "CPF inválido." (or "CNPJ inválido.",
// "CPF/CNPJ inválido.") and takes the focus back with the text selected. A
// wrong number is never written to the field: a post of the record while the
// edit holds one fails with the same text.
class TKERVODBCPFCNPJ : public vek::data::DBEdit {
    Q_OBJECT
public:
    explicit TKERVODBCPFCNPJ(QWidget *parent = nullptr);

    TPFPJMode Mode() const { return modo_; }
    void SetMode(TPFPJMode modo);
    // "CPF", "CNPJ", "CPF/CNPJ"; empty until the first mask is applied.
    QString TipoDocumento() const { return tipo_; }
    // Chooses the kind and the field's edit mask.
    void AplicaMascara();
    // True for an empty text or right check digits; otherwise throws vek::Exception
    // with the kind followed by " inválido.".
    bool Validate();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void fieldShown() override;

private:
    TPFPJMode modo_ = mCPF;
    QString tipo_;
    bool digitando_ = false;
};
