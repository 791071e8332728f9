#pragma once

// The additional capital for credit risk: parcel 1 of Quadros 85 to 88 (one
// window, one quadro at a time, ValoresCAcred1), parcel 1 by reinsurer type
// and reinsurer of Quadros 84 and 89 (ValoresCAcred1Ress) and parcel 2 of
// Quadro 90 (ValoresCAcred2), each a single value grid. docs/operations.md
// describes them.

#include "frame/JanelaGradeQuadro.h"

namespace vek::data {
class DataSet;
class DataSource;
class DBLookupComboBox;
}

constexpr int QuadroCAcred2 = 363;   // Quadro 90
constexpr int CampoTotalCAcred2 = 7437; // computed: never typed

// The caption of the window of Quadros 85 to 88 (empty for another quadro).
QString LegendaCapAdRiscCred1(int quaID);
// Quadro 84 (kind 2) or 89 (kind 3); 0 for another kind.
int QuadroCapAdiRess(int tipo);
QString LegendaCapAdiRess(int tipo);
// The reinsurers of a type's register prefix, by name.
QString SqlResseguradoresCapAdi();

class TfrmCapAdRiscCred1 : public TfrmGradeQuadro {
    Q_OBJECT
public:
    explicit TfrmCapAdRiscCred1(QWidget *owner = nullptr);
    // Brings the window to another of its quadros: what was typed is saved
    // under the quadro it belongs to, then the new quadro is loaded.
    void TrocaQuadro(int quaID);

protected:
    void AntesDeCarregar() override;
};

class TfrmCapAdRiscCredCred2 : public TfrmGradeQuadro {
    Q_OBJECT
public:
    explicit TfrmCapAdRiscCredCred2(QWidget *owner = nullptr);
};

class TfrmNovoValoresCACred2 : public TfrmCapAdRiscCredCred2 {
    Q_OBJECT
public:
    using TfrmCapAdRiscCredCred2::TfrmCapAdRiscCredCred2;
};

class TFrmCapAdiRiscCredcred1R : public TfrmGradeQuadro {
    Q_OBJECT
public:
    explicit TFrmCapAdiRiscCredcred1R(QWidget *owner = nullptr);
    ~TFrmCapAdiRiscCredcred1R() override;

    vek::data::DBLookupComboBox *cmbTipoRess, *cmbRess;
    vek::data::DataSet *qryTipoRess, *sqlRessegurador;

    int Tipo() const { return tipo_; }
    // Kind 2 (Quadro 84) or 3 (Quadro 89); an open window of another kind
    // saves what was typed and loads the new quadro.
    void DefineTipo(int tipo);
    void DoChangeFilter() override;
    // The choices of the user: each saves the grid under the type and
    // reinsurer it was loaded with, then loads the new one.
    void cmbTipoRessClick();
    void cmbRessClick();

protected:
    void Parametros() override;
    void FormClose(AcaoFechamento &Acao) override;

private:
    // The reinsurers of the chosen type, the first chosen; type 0 has none
    // (reinsurer 0, the list disabled and grey).
    void AbreResseguradores();
    vek::data::DataSource *dtsTipoRess, *dtsRess;
    int tipo_ = 0;
};

// Raises EVekError when the month is not configured; otherwise opens the
// window of Quadros 85 to 88 on quaID (an open one changes to it).
TfrmCapAdRiscCred1 *AbreCapAdRiscCred1(int quaID);
// Kind 2: Quadro 84; kind 3: Quadro 89.
TFrmCapAdiRiscCredcred1R *AbreCapAdiRiscCredcred1R(int tipo);
TfrmNovoValoresCACred2 *AbreCapAdRiscCredCred2();
