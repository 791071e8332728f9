#pragma once

// The maps by reinsurance group: the map quadros kept once per reinsurance
// group, in the shape of the maps by line (frame/JanelaListaQuadros.h) with the
// group as the only key (ValoresResMovGrupos). Up to December 2008 the chooser
// offers every group of the reference table by name; from January 2009 the
// groups the company operates in the month (GruposOperacao), by code.
// docs/operations.md describes it.

#include "frame/GradeCatalogo.h"
#include "frame/JanelaListaQuadros.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vek::data {
class DBLookupComboBox;
class DataSet;
class DataSource;
}
namespace vek::sql {
class Connection;
}
class TMovimentosMapa;

// The quadro whose validity opens the window.
constexpr int QuadroMapasGrupos = 326;

// The notice page of a value quadro while no group is chosen.
namespace PaginasMapasGrupos {
inline const QString SemGrupo = QStringLiteral("SemGrupo");
}

// The seven quadros of the window: id, text, page (a grid or the movement page), help context.
const std::vector<TQuadroLista> &QuadrosMapasGrupos();
bool QuadroMapaGruposComGrade(int quaID);
// The value grid of every group map quadro (ValoresResMovGrupos by company, month and group).
TGradeCatalogo GradeMapasGrupos();

// From January 2009 the groups are the ones the company operates in the month.
bool GruposPorOperacao(QDate mes);
// Every reinsurance group (grrCodigo, grrNome), by name.
QString SqlGruposResseguro();
// The groups the company operates in the month (grrCodigo, grrNome), by code;
// parameters ENTCODIGO and MRFMESANO.
QString SqlGruposOperados();
// Whether the window may open for the company and month: always up to
// December 2008, from January 2009 only with a group operated in the month.
bool PodeAbrirMapasGrupos(vek::sql::Connection &conexao, const QString &empresa, QDate mes);

class TfrmMapasGrupos : public TfrmListaQuadros {
    Q_OBJECT
public:
    explicit TfrmMapasGrupos(QWidget *owner = nullptr);
    ~TfrmMapasGrupos() override;

    void DoChangeFilter() override;

    vek::data::DBLookupComboBox *cmbGrupoRamo;
    vek::data::DataSet *qryGrupoRamo, *qryGrupoRamoSelecionados;

    // The group the grids were last loaded with.
    QString GrupoCarregado() const { return ChavesCarregadas().value(0); }
    // The list the chooser is bound to.
    vek::data::DataSet *ListaGrupos() const;

    void cmbGrupoRamoClick();

    // The movement pages of Quadros 51R and 51AR (operations/MovimentoContratos.h):
    // ContratosCompletos, ExistemContratos, AbreContratosCessao...
    TMovimentosMapa *Movimentos() const { return movimentos_; }
    // Closes the contract lists, a pending movement edit posted: on every
    // choice, reference change and closing.
    void FechaContratos();

    void GravaQuadro() override;

protected:
    TChaves ChavesEscolhidas() const override;
    void QuadroMostrado(const TItemListaQuadros &item) override;
    void EscolhaIniciada() override;
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;

private:
    // Binds the chooser to the month's list of groups and chooses one.
    void AbreGrupos();

    vek::data::DataSource *dtsGrupoRamo, *dtsGrupoRamoSelecionados;
    TMovimentosMapa *movimentos_;
    static TEstadoListaQuadros estado_;
};

// Opens the window unless, from January 2009, the company operates no group in
// the month ("A empresa não possui os Grupos em que Opera selecionados, favor
// preencher em Dados Cadastrais").
void AbreMapasGrupos();
