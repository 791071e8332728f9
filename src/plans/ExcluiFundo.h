#pragma once

// The window "Fundos" that deletes the current company's investment funds,
// one after another, with the refusals and the cascade of Fundos.h.

#include "frame/FormVEK.h"

class QToolButton;
class TKERVODBGrid;

namespace vek::data {
class DataSet;
class DataSource;
}

class TfrmExcluiFundo : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmExcluiFundo(QWidget *owner = nullptr);

    // --- components
    TKERVODBGrid *grdFundos;
    QToolButton *btnExclui, *btnSair;
    vek::data::DataSet *sqlFundos;
    vek::data::DataSource *dtsFundos;

    // --- handlers
    void btnExcluiClick();

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;

private:
    void Carrega();
};

// Refuses a company without funds ("Não há fundos de investimento
// cadastrados"); otherwise shows the window modally.
void AbreExcluiFundo();
