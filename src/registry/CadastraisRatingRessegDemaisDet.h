#pragma once

// The detail window of the second rating list: an agency and a rating typed
// as text. The registration window keeps the list without showing its page.

#include "registry/DetalheCadastral.h"

namespace vek::data {
class DBEdit;
}

class TfrmCadastraisRessegDemaisDet : public TfrmDetalheCadastral {
    Q_OBJECT
public:
    explicit TfrmCadastraisRessegDemaisDet(QWidget *owner = nullptr);

    vek::data::DBEdit *edtAgencia, *edtRating;

protected:
    void FormShow() override;
};
