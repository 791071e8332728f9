#pragma once

// Quadro 100 by ceding company: the list of the company and month and the
// detail window of one ceding company's premiums, indemnities and
// commissions, built once over TMovRessegCedente; the local-currency and the
// foreign-currency windows are the two members.

#include "frame/NovoModelCad.h"
#include "frame/NovoModelCadDetalhe.h"
#include "reinsurance/MovRessegCedenteRegras.h"

class QLabel;

namespace vek::data {
class DBEdit;
class DBLookupComboBox;
class DataSet;
class DataSource;
}

class TfrmCadMovRessegCedente : public TfrmNovoModelCad {
    Q_OBJECT
public:
    TfrmCadMovRessegCedente(const TMovRessegCedente &membro, const TClasseDetalhe &detalhe, QWidget *owner);
    const TMovRessegCedente &Membro() const { return membro_; }

protected:
    void FormShow() override;

private:
    const TMovRessegCedente &membro_;
};

class TfrmCadMovRessegCedenteDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    TfrmCadMovRessegCedenteDet(const TMovRessegCedente &membro, QWidget *owner);

protected:
    void FormShow() override;
    // On insert the current company and month; then the required fields in
    // their order and one row per ceding company.
    void VerificaGravacao() override;

private:
    const TMovRessegCedente &membro_;
    vek::data::DataSet *qryCedentes;
    vek::data::DataSource *srcCedentes;
    vek::data::DataSet *qryMoedas = nullptr;
    vek::data::DataSource *srcMoedas = nullptr;
    vek::data::DBLookupComboBox *cmbCedente;
    vek::data::DBLookupComboBox *cmbMoeda = nullptr;
    vek::data::DBEdit *edtPremios, *edtComissao, *edtIndenizacao;
    QLabel *lblPeriodo;
    QVariant rssidGravado_; // the ceding company of the row being edited
};

// The members: each a constructor and nothing else.
class TfrmCadMovRessegDet : public TfrmCadMovRessegCedenteDet {
    Q_OBJECT
public:
    explicit TfrmCadMovRessegDet(QWidget *owner = nullptr);
};

class TfrmCadMovRessegMDet : public TfrmCadMovRessegCedenteDet {
    Q_OBJECT
public:
    explicit TfrmCadMovRessegMDet(QWidget *owner = nullptr);
};

class TfrmCadMovResseg : public TfrmCadMovRessegCedente {
    Q_OBJECT
public:
    explicit TfrmCadMovResseg(QWidget *owner = nullptr);
};

class TfrmCadMovRessegM : public TfrmCadMovRessegCedente {
    Q_OBJECT
public:
    explicit TfrmCadMovRessegM(QWidget *owner = nullptr);
};


// Open the list (or bring it to the front) when the company operates with
// some ceding company in the month; otherwise the warning about Quadro 1.
void AbreCadMovResseg();
void AbreCadMovRessegM();
