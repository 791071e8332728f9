#pragma once

// The detail window of the civil-liability policies: the policy, its insurer
// among the active insurers, the insured value, the deductible and the term.

#include "registry/DetalheCadastral.h"

class QLineEdit;
class TKERVODBDateEdit;

namespace vek::data {
class DBEdit;
class DBLookupComboBox;
}

class TfrmCadastraisApoliceRespCivilDet : public TfrmDetalheCadastral {
    Q_OBJECT
public:
    explicit TfrmCadastraisApoliceRespCivilDet(QWidget *owner = nullptr);

    vek::data::DBEdit *edtNumero, *edtValorSegurado, *edtFranquia;
    vek::data::DBLookupComboBox *cmbSeguradora;   // "entCodigoVek; sgsNome" of the active insurers
    QLineEdit *edtEntNome;
    TKERVODBDateEdit *edtInicioVigencia, *edtFimVigencia;
    vek::data::DataSet *qrySeg;
    vek::data::DataSource *srcSeg;

    void cmbSeguradoraClick();

protected:
    void FormShow() override;
    void VerificaGravacao() override;
    void NavegadorClicado() override;

private:
    void MostraSeguradora();
};
