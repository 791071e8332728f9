#pragma once

// The property register: the list TfrmCadImoveis of the company's properties
// (no month) and the detail TfrmCadImoveisDet; IncluiNovoImovel lets the
// asset and questionnaire windows create a property on the spot and get its
// key back. The rules are plain functions in RegrasImoveis.h.

#include "frame/NovoModelCad.h"
#include "frame/NovoModelCadDetalhe.h"

namespace vek::data {
class DBComboBox;
class DBEdit;
}
class TKERVODBDateEdit;

class TfrmCadImoveis : public TfrmNovoModelCad {
    Q_OBJECT
public:
    explicit TfrmCadImoveis(QWidget *owner = nullptr);

    // The required fields of quadro 3, then the company's properties.
    void DoChangeFilter() override;
    // The guard first (no question for a property in use), then the question and the delete.
    void fraFiltroCadastrobtnDeletaClick();

    // The property the last insert stored, for IncluiNovoImovel.
    bool ImovelIncluido = false;
    QString EmpresaImovelIncluido;
    int CodigoImovelIncluido = 0;
};

class TfrmCadImoveisDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadImoveisDet(QWidget *owner = nullptr);

protected:
    void FormShow() override;
    void VerificaGravacao() override;
    QVariant ChaveGravada() const override;

private:
    vek::data::DBComboBox *cmbUF;
    vek::data::DBEdit *txtRGI, *txtEndereco, *txtBairro, *txtCEP, *txtCidade, *txtMetragem, *txtCartorio;
    TKERVODBDateEdit *edtDataAquisicao, *edtDataVenda;
    QString rgiLido_; // the RGI as stored, when editing
};


// Opens the register, or brings its open window to the front.
void AbreCadImoveis();

// Runs the register's insert for the current company, its window hidden, and
// closes the window afterwards. True with the company and the code of the
// property stored; false (the two left as they were) when none was stored or
// quadro 3 is not valid for the current reference.
bool IncluiNovoImovel(QString &empresa, int &codigo);
