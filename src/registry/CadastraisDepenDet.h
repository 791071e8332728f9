#pragma once

// The detail window of the branches' list (Dependencias): a branch in Brazil
// names its state and is stored with the country "Brasil"; one abroad loses
// its state and names its country. "Instalação" and "Encerramento" mark a
// branch opened or closed in the month.

#include "registry/DetalheCadastral.h"

class QCheckBox;
class QGroupBox;
class TKERVODBCPFCNPJ;

namespace vek::data {
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
}

class TfrmCadastraisDepenDet : public TfrmDetalheCadastral {
    Q_OBJECT
public:
    explicit TfrmCadastraisDepenDet(QWidget *owner = nullptr);

    vek::data::DBEdit *edtNome;
    TKERVODBCPFCNPJ *edtCGC;
    vek::data::DBLookupComboBox *cmbTipoDependencia;
    vek::data::DBCheckBox *chkExterior;   // "Dependência no exterior"
    vek::data::DBEdit *edtPais;
    vek::data::DBLookupComboBox *cmbUF;
    vek::data::DBEdit *edtEndereco, *edtBairro, *edtCidade, *edtCEP, *edtDDD, *edtTelefone, *edtFax, *edtGerente;
    QGroupBox *grpOcorrencia;             // "Ocorrência"
    QCheckBox *chkInstalacao, *chkEncerramento;
    vek::data::DataSet *sqlUF, *sqlTipoDependencia;
    vek::data::DataSource *srcUF, *srcTipoDependencia;

    void chkExteriorClick();
    void chkOcorrenciaClick(QCheckBox *caixa);

protected:
    void FormShow() override;
    void VerificaGravacao() override;
    void NavegadorClicado() override;

private:
    void MostraOcorrencia(bool exata);
    bool mostrando_ = false;   // the show is applying its rules
    bool aplicando_ = false;   // the abroad rule is running
};
