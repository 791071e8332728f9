#pragma once

// The detail window of the foreign-currency accounts. An admitted reinsurer
// (company code beginning with "4") chooses the minimum balance of an account
// tied to the regulator among two values; any other company types it.

#include "registry/DetalheCadastral.h"

class QComboBox;

namespace vek::data {
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
}

class TfrmCadastraisContasMoedaEstrangeiraDet : public TfrmDetalheCadastral {
    Q_OBJECT
public:
    explicit TfrmCadastraisContasMoedaEstrangeiraDet(QWidget *owner = nullptr);

    vek::data::DBLookupComboBox *cmbBanco;
    vek::data::DBEdit *edtAgencia, *edtNumConta, *dbedtSaldominimo;
    QComboBox *cboSaldoMinimo;     // "1.000.000,00", "5.000.000,00"
    vek::data::DBCheckBox *chkVinculado;
    vek::data::DataSet *qryBancos;
    vek::data::DataSource *srcBancos;

protected:
    void FormShow() override;
    void VerificaGravacao() override;
    void NavegadorClicado() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QChar Prefixo() const;
    void MostraSaldoEscolhido();
};
