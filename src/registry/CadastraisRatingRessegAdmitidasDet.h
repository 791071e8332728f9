#pragma once

// The detail window of the ratings of an admitted reinsurer: an agency and
// one of that agency's ratings.

#include "registry/DetalheCadastral.h"

namespace vek::data {
class DBLookupComboBox;
}

class TfrmCadastraisRessegAdmitidasDet : public TfrmDetalheCadastral {
    Q_OBJECT
public:
    explicit TfrmCadastraisRessegAdmitidasDet(QWidget *owner = nullptr);

    vek::data::DBLookupComboBox *cmbAgencia, *cmbRating;
    vek::data::DataSet *sqlAgencias, *sqlRating;
    vek::data::DataSource *srcAgencias, *srcRating;

    // The ratings of the chosen agency; a rating of another agency is dropped.
    void cmbAgenciaClick();

protected:
    void FormShow() override;
    void VerificaGravacao() override;
    void NavegadorClicado() override;

private:
    void CarregaRatings();
};
