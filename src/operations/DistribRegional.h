#pragma once

// Quadro 14, the company's operations of the month by state: 14A insurance by
// group and line (ValoresDistRegRamo), 14B pension and 14C capitalisation
// (ValoresDistReg). One window class serves the three kinds; each kind opens
// as its own subclass, so one window of each kind can be open. Each page holds
// two value grids of catalogue fields (grouping 0 and 1) for the chosen
// state. The grids are saved under the keys they were loaded with whenever
// the state, group, line or page changes, on "Validar", on a reference change
// and on closing; activating the window saves nothing. docs/operations.md
// describes it.

#include "frame/FormVEK.h"

#include <QString>
#include <vector>

class QPushButton;
class TCaderno;
class TKERVODBCtrlGridVEKTipo1;

namespace vek::data {
class DBLookupComboBox;
class DataSet;
class DataSource;
}

class TfrmDistribRegional : public TFormVEKMDI {
    Q_OBJECT
public:
    TfrmDistribRegional(int tipo, QWidget *owner);
    ~TfrmDistribRegional() override;

    void DoChangeFilter() override;

    int Tipo;            // 1, 2 or 6
    int QuadroAtual = 0; // 28, 29, 221; 0 on a page without values

    vek::data::DBLookupComboBox *cmbUF, *cmbGRupoRAmo, *cmbRamosSuper;
    vek::data::DataSet *sqlUF, *qryGrupoRamo, *sqlRamos;
    TCaderno *bokNatureza;
    TKERVODBCtrlGridVEKTipo1 *grpPremio, *grpSinistro, *grpPrevValor, *grpPrevQtd, *grpCapitValor, *grpCapitQtd;
    QPushButton *btnSair;

    // The two grids of a quadro (grouping 0 and 1), null for any other.
    TKERVODBCtrlGridVEKTipo1 *Grade(int quaID, int grupamento) const;
    QPushButton *BotaoDesfazer(int quaID) const;
    QPushButton *BotaoValidar(int quaID) const;

    bool QuadroDisponivel();
    void CarregaQuadro();
    void GravaQuadro();
    void ApagaQuadro();

    void cmbUFClick();
    void cmbGRupoRAmoClick();
    void cmbRamosSuperClick();
    void bokNaturezaChange();
    void btnValidarClick();

protected:
    void FormClose(AcaoFechamento &Acao) override;

private:
    struct TPagina {
        QString Nome;
        int QuaID;
        TKERVODBCtrlGridVEKTipo1 *Grades[2];
        QPushButton *Apaga, *Desfaz, *Validar;
        QWidget *Botoes;
    };
    const TPagina *Pagina(int quaID) const;
    void CriaPagina(const QString &nome, int quaID, TKERVODBCtrlGridVEKTipo1 *&primeira,
                    TKERVODBCtrlGridVEKTipo1 *&segunda, const char *titulos[2], const char *nomes[2]);
    void AbreUFs();
    void AbreGrupos();
    void AbreRamos();
    // The page of the kind for the chosen state, group and line.
    QString PaginaDoTipo() const;

    vek::data::DataSource *dtsUF, *dtsGrupoRamo, *dtsRamos;
    std::vector<TPagina> paginas_;
    QString grupoCarregado_, ramoCarregado_;
};

class TfrmDistribRegionalSeg : public TfrmDistribRegional {
    Q_OBJECT
public:
    explicit TfrmDistribRegionalSeg(QWidget *owner = nullptr) : TfrmDistribRegional(2, owner) {}
};

class TfrmDistribRegionalPrev : public TfrmDistribRegional {
    Q_OBJECT
public:
    explicit TfrmDistribRegionalPrev(QWidget *owner = nullptr) : TfrmDistribRegional(1, owner) {}
};

class TfrmDistribRegionalCapit : public TfrmDistribRegional {
    Q_OBJECT
public:
    explicit TfrmDistribRegionalCapit(QWidget *owner = nullptr) : TfrmDistribRegional(6, owner) {}
};

// Opens (or brings forward) the window of kind 2 (14A), 1 (14B) or 6 (14C);
// any other kind opens nothing. Returns the window.
TfrmDistribRegional *AbreDistribRegional(int tipo);
