#pragma once

// The company's register of occasional reinsurers: the list window
// "Cadastro de Resseguradoras Eventuais" and its detail window.

#include "frame/NovoModelCad.h"
#include "frame/NovoModelCadDetalhe.h"

class QLineEdit;

namespace vek::data {
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
class DataSet;
} // namespace vek::data

class TfrmCadResseguradora : public TfrmNovoModelCad {
    Q_OBJECT
public:
    explicit TfrmCadResseguradora(QWidget *owner = nullptr);
    void DoChangeFilter() override;

private:
    void Insere();
    void Edita();
    // Refused while some month's operations name the reinsurer.
    void Exclui();
    void Recarrega(const QVariant &rseID);
};

class TfrmCadResseguradoraDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadResseguradoraDet(QWidget *owner = nullptr);

protected:
    void FormShow() override;
    void VerificaGravacao() override;
    QVariant ChaveGravada() const override;
    void CampoMudou(vek::data::Field *campo) override;

private:
    void MostraConstituicao();

    vek::data::DBEdit *edtNome, *edtPatrimonio, *edtGrupo;
    vek::data::DBLookupComboBox *cmbPais, *cmbMoeda;
    QLineEdit *edtConstituicao;
    vek::data::DBCheckBox *chkVinculo;
    vek::data::DataSet *qryPaises, *qryMoedas;
};

void AbreCadResseguradora();
