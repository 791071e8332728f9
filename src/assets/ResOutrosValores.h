#pragma once

// The windows of the funds' results and other values (quadros 75A to 75D):
// a fund chooser (and a chooser of the linked fund in 75B and 75D) above the
// value grid of the quadro's fields. One design, four members
// (ResOutrosValoresRegras.h); each member is a thin class, as the show
// procedures tell the windows apart by class.

#include "assets/ResOutrosValoresRegras.h"
#include "frame/JanelaGradeQuadro.h"

class QLabel;

namespace vek::data {
class DataSet;
class DataSource;
class DBLookupComboBox;
} // namespace vek::data

class TFrmResultadosFundos : public TfrmGradeQuadro {
    Q_OBJECT
public:
    const TResOutrosValores &Membro() const { return membro_; }
    int TipoPlano() const { return tipoPlano_; }

    vek::data::DataSet *sqlFundos, *sqlCnpjFiqe;
    vek::data::DBLookupComboBox *cmbCGC;
    vek::data::DBLookupComboBox *cmbCnpjFiqe; // only in the members with a linked fund
    TKERVODBCtrlGridVEKTipo1 *grpQ2;

    // The fund and linked fund the boxes show (empty when none).
    QString Fundo() const;
    QString FundoLigado() const;

    // Reopens the lists (keeping the funds shown while they still list them)
    // and loads the values of the funds so chosen.
    void CarregaFundos();
    void GravaValores() { Grava(); }
    // A fund or linked fund chosen: saves what was typed under the previous
    // choice, loads the new one and completes a fund that has values with
    // zeros.
    void cmbCGCClick();
    void cmbCnpjFiqeClick() { cmbCGCClick(); }
    void DoChangeFilter() override;
    // A show procedure asking for another plan type while the window is open:
    // what was typed is saved under the plan type it was typed for, and the
    // funds and values of the new type are loaded at once.
    void MudaTipoPlano(int tipo);

protected:
    TFrmResultadosFundos(const TResOutrosValores &m, int tipoPlano, QWidget *owner);
    void AntesDeCarregar() override;
    void Parametros() override;
    void FormShow() override;

private:
    void Decora();
    const TResOutrosValores &membro_;
    int tipoPlano_;
    bool mostrando_ = false;
    vek::data::DataSource *srcFundos, *srcCnpjFiqe;
};

class TFrmResOutrosValores : public TFrmResultadosFundos {
    Q_OBJECT
public:
    explicit TFrmResOutrosValores(int tipoPlano, QWidget *owner = nullptr);
};

class TFrmResOutrosValoresFIFE : public TFrmResultadosFundos {
    Q_OBJECT
public:
    explicit TFrmResOutrosValoresFIFE(int tipoPlano, QWidget *owner = nullptr);
};

class TFrmResOutrosValoresFIE : public TFrmResultadosFundos {
    Q_OBJECT
public:
    explicit TFrmResOutrosValoresFIE(QWidget *owner = nullptr);
};

class TFrmResOutrosValoresFIF : public TFrmResultadosFundos {
    Q_OBJECT
public:
    explicit TFrmResOutrosValoresFIF(QWidget *owner = nullptr);
};

// The classes the show procedures create.
class TfrmOutrosValoresNovo : public TFrmResOutrosValores {
    Q_OBJECT
public:
    using TFrmResOutrosValores::TFrmResOutrosValores;
};

class TfrmOutrosValoresFIFENovo : public TFrmResOutrosValoresFIFE {
    Q_OBJECT
public:
    using TFrmResOutrosValoresFIFE::TFrmResOutrosValoresFIFE;
};

class TfrmOutrosValoresNovoFIE : public TFrmResOutrosValoresFIE {
    Q_OBJECT
public:
    using TFrmResOutrosValoresFIE::TFrmResOutrosValoresFIE;
};

class TfrmOutrosValoresFIFNovo : public TFrmResOutrosValoresFIF {
    Q_OBJECT
public:
    using TFrmResOutrosValoresFIF::TFrmResOutrosValoresFIF;
};

// Open the window (or bring it to the front with the plan type asked for),
// unless no fund is found: "Não há Planos com Fundos de Investimentos
// cadastrados".
TFrmResultadosFundos *AbreResOutrosValores(int tipoPlano);
TFrmResultadosFundos *AbreResOutrosValoresFIFE(int tipoPlano);
TFrmResultadosFundos *AbreResOutrosValoresFIE();
TFrmResultadosFundos *AbreResOutrosValoresFIF();
