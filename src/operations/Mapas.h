#pragma once

// The maps by line of business: the map quadros valid for the reference on
// the left, the group and the line above, the value grid of the chosen
// quadro for that line on the right (ValoresMovRamos). A grid is saved under
// the line, group, company and month it was loaded with, whenever another
// quadro, line or group is chosen, the window becomes the active one again,
// it validates, the reference changes or it closes. docs/operations.md
// describes it.

#include "frame/JanelaListaQuadros.h"

#include <QDate>
#include <QString>

namespace vek::data {
class DBLookupComboBox;
class DataSet;
class DataSource;
}
class TMovimentosMapa;

class TfrmMapas : public TfrmListaQuadros {
    Q_OBJECT
public:
    explicit TfrmMapas(QWidget *owner = nullptr);
    ~TfrmMapas() override;

    void DoChangeFilter() override;

    vek::data::DBLookupComboBox *cmbGrupoRamo, *cmbRamos;
    vek::data::DataSet *qryGrupoRamo, *sqlRamos;
    QPushButton *btnTotais;

    // The keys the grids were last loaded with.
    QString RamoCarregado() const { return ChavesCarregadas().value(0); }
    QString GrupoCarregado() const { return ChavesCarregadas().value(1); }

    void cmbGrupoRamoClick();
    void cmbRamosClick();
    void btnTotaisClick();

    // The movement pages of Quadros 51, 51A and 100 (operations/MovimentoContratos.h):
    // ContratosCompletos, ExistemContratos, AbreContratosCessao...
    TMovimentosMapa *Movimentos() const { return movimentos_; }
    // Closes the contract lists, a pending movement edit posted: whenever a
    // choice, a reference change or the closing leaves the page.
    void FechaContratos();

    void GravaQuadro() override;

protected:
    TChaves ChavesEscolhidas() const override;
    QString PaginaIndisponivel(int quaID) const override;
    void QuadroMostrado(const TItemListaQuadros &item) override;
    void EscolhaIniciada() override;
    void FormShow() override;
    void FormAtivada() override;
    void FormClose(AcaoFechamento &Acao) override;
    bool event(QEvent *e) override;

private:
    // The groups of the reference; keeps the chosen one when it is still there.
    void AbreGrupos();
    // The lines of the chosen group, the first one chosen.
    void AbreRamos();
    void FechaSemRamos();

    vek::data::DataSource *dtsGrupoRamo, *dtsRamos;
    TMovimentosMapa *movimentos_;
    QString empresaReferencia_;
    QDate mesReferencia_;
    bool fechamentoPedido_ = false;
    static TEstadoListaQuadros estado_;
};

// Opens the window when the company has a line in force in the month;
// otherwise says so ("Não foram selecionados ramos de operação no quadro de
// dados cadastrais.") and opens nothing.
void AbreMapas();
