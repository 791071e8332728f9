/*
 * Declares a form whose boxes are bound to the record, except for the country, and which fills new
 * rows when shown and checks them before saving.
 */
#pragma once

// The detail window of the representation office, always in Brazil.

#include "registry/DetalheCadastral.h"

class QLineEdit;

namespace vek::data {
class DBEdit;
class DBLookupComboBox;
}

class TfrmCadastraisRepresentacaoDet : public TfrmDetalheCadastral {
    Q_OBJECT
public:
    explicit TfrmCadastraisRepresentacaoDet(QWidget *owner = nullptr);

    vek::data::DBEdit *edtRua, *edtBairro, *edtCidade, *edtCEP, *edtDDD, *edtTelefone, *edtFax, *edtEmail;
    vek::data::DBLookupComboBox *cmbUF;
    // Display only: the country code reaches the record through FormShow.
    QLineEdit *edtPais;       // "Brasil"
    vek::data::DataSet *qrycdspaises, *qryUF;
    vek::data::DataSource *dsPaises, *srcUF;

protected:
    void FormShow() override;
    void VerificaGravacao() override;
};
