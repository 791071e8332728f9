#pragma once

// The detail window of the ombudsman register: one record's type and holder,
// the current mark, the process, the four access channels and the position.
// A save checks the channels and the holder, then writes the change log, the
// record and the other holders' marks in one transaction.

#include "frame/NovoModelCadDetalhe.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vek::data {
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
class DBRadioGroup;
class DataSet;
class DataSource;
}

class TfrmCadOuvidoriaDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadOuvidoriaDet(QWidget *owner = nullptr);

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;
    bool eventFilter(QObject *o, QEvent *e) override;

    // The save itself, in one transaction with its log and the other holders' marks.
    void VerificaGravacao() override;
    QVariant ChaveGravada() const override; // the record's ouvID
    // Moving through the records while viewing shows each one's holders.
    void NavegadorClicado() override;
    void CampoMudou(vek::data::Field *campo) override;

private:
    void AbreListaPessoas(const QString &natureza, QDate mes);
    void MostraCPF(const QVariant &pesID);
    void dbcPessoasClick();
    void btnPessoaClick();
    void TipoAlterado();
    bool carregando_ = false;

    // Loads the holders of a nature ("F" natural, "J" legal persons) and sets
    // the controls for the window's mode; an insert takes the first position
    // and the "Atual" mark, and no holder until the user chooses one.
    void CarregaPessoas(const QString &natureza);
    // Writes the change log of the save (inside its transaction).
    void GravaHistorico();

    vek::data::DBRadioGroup *dbrTipo;          // "Própria" / "Coletiva" on Tipo
    QGroupBox *grbOuvidor;
    vek::data::DBLookupComboBox *dbcPessoas;   // the holder, on OpesID
    QLabel *lblCpfCNPJ;
    QLineEdit *edtCpfCnpj;
    QPushButton *btnPessoa;                    // "Cadastro de Pessoas"
    vek::data::DBCheckBox *cbxAtual;
    QLabel *lblNumProcesso, *lblDataProcesso, *lblCartaGabinete;
    QTabWidget *PgcCanaisAcesso;
    QGroupBox *grbCxPostal, *grbEndereco;
    vek::data::DBEdit *edtCxPostal, *edtCepCxPostal, *edtCidadeCxPostal;
    vek::data::DBLookupComboBox *cmbUFPostal;
    vek::data::DBEdit *edtEndereco, *edtBairro, *edtCidade, *edtEmail, *edtFax, *edtCepEndereco;
    vek::data::DBLookupComboBox *cmbUF;
    vek::data::DBEdit *edtSite;
    vek::data::DBEdit *edtDDD1, *edtTel1, *edtDDD2, *edtTel2, *edtDDD3, *edtTel3;
    vek::data::DBLookupComboBox *CmbCargosOuvidoria; // on CodCargo
    vek::data::DBCheckBox *CbxAcumulaCargo;

    vek::data::DataSet *qryPessoa, *qryCargos, *sqlUFs, *sqlUFsPostal;
    vek::data::DataSource *srcPessoa, *srcCargos, *srcUFs, *srcUFsPostal;
};
