#pragma once

// The dialog "Fundos de Investimento" that adds one fund of the current
// company and hands it back to the window that asked (IncluiNovoFundo).

#include "frame/FormVEK.h"

class QPushButton;
class TKERVODBCPFCNPJ;

namespace vek::data {
class DataSet;
class DataSource;
}

class TfrmFundos : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmFundos(QWidget *owner = nullptr);

    // --- components
    TKERVODBCPFCNPJ *txtCGCFundo;
    QPushButton *btnOk, *btnCancel;
    vek::data::DataSet *tblFundos;
    vek::data::DataSource *dtsFundos;

    // --- handlers
    void btnOkClick();
    void btnCancelClick();

    // The pair of the fund stored by "&Incluir" (empty when none was).
    QString EntCodigo, FunCGC;
    bool Incluido = false;

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;
};

// Opens the dialog for the current company. True when a fund was stored:
// empresa and cnpj then hold the company code and the fund's 14 digits; false
// otherwise ("&Cancelar", Escape, the close box), the two left as they were.
// "&Incluir" without a CNPJ, or with a wrong one, says so and keeps the dialog open.
bool IncluiNovoFundo(QString &empresa, QString &cnpj);
