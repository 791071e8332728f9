#pragma once

// The returns of the register's funds in the deferral phase (49C) and in the
// benefit phase (49D): one list and one detail window built once over a row
// of TRentabFundos (RegrasRentabFundos.h); TfrmRentabDif/TfrmRentabDifDet and
// TfrmRentabBen/TfrmRentabBenDet only name their row.

#include "frame/NovoModelCad.h"
#include "frame/NovoModelCadDetalhe.h"

class QLabel;
struct TRentabFundos;

namespace vek::data {
class DBLookupComboBox;
class DBEdit;
class DataSet;
class DataSource;
}

class TfrmRentabFundos : public TfrmNovoModelCad {
    Q_OBJECT
public:
    TfrmRentabFundos(const TRentabFundos &membro, QWidget *owner);

    // The quadro's rows of the company and month.
    void DoChangeFilter() override;
    // Refused ("Não há planos disponíveis para serem cadastrados") once every
    // fund in force is reported; otherwise the detail, then the list again.
    void fraFiltroCadastrobtnInsereClickRentab();

    const TRentabFundos &Membro;
};

class TfrmRentabFundosDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    TfrmRentabFundosDet(const TRentabFundos &membro, QWidget *owner);

    // The funds offered for the record's state, the combo on the row's fund.
    void DoChangeFilter() override;
    void cmbCGCClick();

    const TRentabFundos &Membro;

protected:
    void FormShow() override;
    void VerificaGravacao() override;
    QVariant ChaveGravada() const override;

private:
    vek::data::DataSet *sqlFundos;
    vek::data::DataSource *srcFundos;
    vek::data::DBLookupComboBox *cmbCGC;
    QLabel *lblFIQE, *lblMnemonico;
};

class TfrmRentabDifDet : public TfrmRentabFundosDet {
    Q_OBJECT
public:
    explicit TfrmRentabDifDet(QWidget *owner = nullptr);
};
class TfrmRentabBenDet : public TfrmRentabFundosDet {
    Q_OBJECT
public:
    explicit TfrmRentabBenDet(QWidget *owner = nullptr);
};

// Open the member's list (or bring the open one to the front): one
// TfrmRentabFundos per member, its key the member's Nome.
void AbreRentabDif();
void AbreRentabBen();
