#pragma once

// Quadro 67: for each occasional reinsurer the company operates with in the
// month, the rating each agency gives it.

#include "frame/FormVEK.h"
#include "reinsurance/RessegEventuaisRegras.h"

class QPushButton;
class TKERVODBCtrlGridVEKTipo4;

namespace vek::data {
class DBLookupComboBox;
class DataSet;
} // namespace vek::data

class TfrmAgRating : public TFormVEKMDI {
    Q_OBJECT
public:
    explicit TfrmAgRating(QWidget *owner = nullptr);
    void DoChangeFilter() override;
    int ResseguradoraAtual() const { return rsgID_; }

protected:
    void FormClose(AcaoFechamento &Acao) override;

private:
    // Saves the grid of the reinsurer shown so far (under the keys it was loaded with) when it has changes.
    void Grava();
    void Escolhe(const QVariant &rsgID);
    void Carrega(int rsgID);
    void DecoraLinhas();
    void RatingDeixado(QObject *edicao);

    vek::data::DataSet *sqlResseguradoras, *sqlAgencias, *sqlExclui, *sqlInclui;
    vek::data::DBLookupComboBox *cmbResseguradoras;
    TKERVODBCtrlGridVEKTipo4 *grpAgencias;
    QPushButton *btnValidar, *btnSair;
    TGrausRating graus_;
    int rsgID_ = 0;
    bool carregando_ = false;
    bool avisando_ = false;
};

void AbreAgRating();
