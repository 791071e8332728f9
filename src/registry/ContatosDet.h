#pragma once

// The detail window of the contacts' list. The list is a join of contacts,
// persons and contact types that the page reads again afterwards, so the
// window writes the Contatos row itself (a new row, or the row found by the
// key it had when the window opened) and leaves the list's row unposted.

#include "registry/DetalheCadastral.h"

#include <QVariant>

class TKERVODBCPFCNPJ;

namespace vek::data {
class DBLookupComboBox;
}

class TfrmContatosDet : public TfrmDetalheCadastral {
    Q_OBJECT
public:
    explicit TfrmContatosDet(QWidget *owner = nullptr);

    vek::data::DBLookupComboBox *cmbTipoContato, *cmbPessoa, *cmbUF;
    TKERVODBCPFCNPJ *txtCPF;
    vek::data::DataSet *qryTipoContato, *qryPessoa, *qryInsere;
    vek::data::DataSource *srcTipoContato, *srcPessoa;

    // The state follows the contact type: chosen (a new contact starts with
    // "AC") when the type names one, "RJ" otherwise.
    void cmbTipoContatoClick();
    void cmbPessoaClick();

protected:
    void FormShow() override;
    void VerificaGravacao() override;

private:
    // The contact type names a state (tpcUFObrigatoria).
    bool UFObrigatoria(const QVariant &tipo) const;

    QVariant ufAnterior_, tpcAnterior_, pesAnterior_; // the row's key when the window opened
};
