#pragma once

// The detail window of the persons register: one person's type, CPF/CNPJ,
// name, mother's name, country and state, address, telephones and economic
// activity, with the checks of a save in their order (registry/RegrasPessoas.h).

#include "frame/NovoModelCadDetalhe.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TKERVODBCPFCNPJ;

namespace vek::data {
class DBEdit;
class DBLookupComboBox;
class DataSet;
class DataSource;
class Field;
}

class TfrmCadPessoasDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadPessoasDet(QWidget *owner = nullptr);

    QComboBox *cmbTipoPessoa;        // "Jurídica", "Física"
    QLabel *lblCPFCGC;               // "CPF:" / "CNPJ:"
    TKERVODBCPFCNPJ *txtCPFCGC;
    vek::data::DBEdit *txtNome, *txtMae;
    vek::data::DBLookupComboBox *cmbPais, *cmbUF, *cmbAtividadeEconomica;
    QLineEdit *txtAtivEcon;
    vek::data::DBEdit *pesEndereco, *pesBairro, *pesCidade, *pesCEP;
    vek::data::DBEdit *pesDDD, *pesTel, *pesRamal, *pesFax, *Pesemail;

    vek::data::DataSet *sqlUFs, *sqlAtividades, *sqlPaises;
    vek::data::DataSource *srcUFs, *srcAtividades, *srcPaises;

    void cmbTipoPessoaChange();
    void cmbPaisCloseUp();

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;
    // The checks of a save in their order; an insert takes its key here.
    void VerificaGravacao() override;
    QVariant ChaveGravada() const override; // the person's pesID
    void CampoMudou(vek::data::Field *campo) override;

private:
    void MostraTipo();
    void AjustaUF();
    void MostraAtividade();
    void Falha(const QString &campo, const QString &mensagem, bool erro);
};
