/*
 * Runs the window of map quadros kept per reinsurance group on top of TfrmListaQuadros, whose
 * saving and page display it extends. The chooser cmbGrupoRamo is the one key input:
 * ChavesEscolhidas turns its value into the grid key, and a change of it goes through
 * outPaginasClick. GruposPorOperacao decides, by month, both which of two data sets feeds the
 * chooser and whether the window needs a group to open. Typed data has to be stored before the
 * choice moves, so DoChangeFilter closes the contracts and calls GravaQuadro before AbreGrupos.
 */
#include "operations/MapasGrupos.h"

#include "frame/Caderno.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "operations/MapasRegras.h"
#include "operations/MovimentoContratos.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

TEstadoListaQuadros TfrmMapasGrupos::estado_;

namespace mapasgrupos_detail {

// The page name decides how a quadro is served: a name starting with "grp" gets a value grid in
// the constructor, while the two "pag" pages are left to TMovimentosMapa. So 327 gets a grid and
// 332 does not.
const std::vector<TQuadroLista> TabelaQuadros = {
    {327, "Quadro 2R - Prêmios Ganhos", "grpQ2", 1},
    {328, "Quadro 3R - Provisão de Resseguro", "grpQ3", 2},
    {329, "Quadro 6R - Sinistros Retidos", "grpQ6", 3},
    {330, "Quadro 7R - Sinistros a Liquidar", "grpQ7", 4},
    {332, "Quadro 51R - Movimentação de Resseguros - Repasse", "pagCessoes", 5},
    {333, "Quadro 51AR - Movimentação de Resseguros - Aceites", "pagAceites", 6},
    {331, "Quadro 52R - Limite de Retenção", "grpQ52", 7},
};

const QString SemGrupos = QStringLiteral("A empresa não possui os Grupos em que Opera selecionados, favor preencher "
                                         "em Dados Cadastrais");

} // namespace mapasgrupos_detail

const std::vector<TQuadroLista> &QuadrosMapasGrupos()
{
    return mapasgrupos_detail::TabelaQuadros;
}

bool QuadroMapaGruposComGrade(int quaID)
{
    for (const TQuadroLista &q : mapasgrupos_detail::TabelaQuadros)
        if (q.QuaID == quaID)
            return PaginaDeGrade(q.Pagina);
    return false;
}

TGradeCatalogo GradeMapasGrupos()
{
    TGradeCatalogo g;
    g.Tabela = QStringLiteral("ValoresResMovGrupos");
    g.Chaves = {QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("grrCodigo")};
    return g;
}

// The month has to come as its first day: 2008-12-01 gives false and 2009-01-01 true, but
// 2008-12-15 would already give true.
bool GruposPorOperacao(QDate mes)
{
    return mes > QDate(2008, 12, 1);
}

QString SqlGruposResseguro()
{
    return QStringLiteral("SELECT grrCodigo, grrNome FROM GruposResseguros ORDER BY grrNome");
}

// The aliases give the same field names as SqlGruposResseguro, so the chooser and AbreGrupos can
// use grrCodigo and grrNome with either list.
QString SqlGruposOperados()
{
    return QStringLiteral("SELECT G.GRRNOME AS grrNome, G.GRRCODIGO AS grrCodigo FROM GRUPOSRESSEGUROS G "
                          "INNER JOIN GRUPOSOPERACAO O ON O.GRRCODIGO = G.GRRCODIGO "
                          "WHERE O.ENTCODIGO = :ENTCODIGO AND O.MRFMESANO = :MRFMESANO ORDER BY G.GRRCODIGO");
}

bool PodeAbrirMapasGrupos(vek::sql::Connection &conexao, const QString &empresa, QDate mes)
{
    if (!GruposPorOperacao(mes))
        return true;
    return conexao
        .scalar(QStringLiteral("SELECT 1 FROM GRUPOSOPERACAO WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO"),
                {{QStringLiteral("ENTCODIGO"), empresa}, {QStringLiteral("MRFMESANO"), mes}})
        .isValid();
}

// --- the window ----------------------------------------------------------------------------

TfrmMapasGrupos::TfrmMapasGrupos(QWidget *owner) : TfrmListaQuadros(owner, QuadrosMapasGrupos(), estado_)
{
    setObjectName(QStringLiteral("frmMapasGrupos"));
    setWindowTitle(QStringLiteral("Mapas Demonstrativos por Grupos"));
    QuadroBase = QuadroMapasGrupos;
    // Quadro 52R is left out of the validation, as the regulator's list has it.
    ValidaQuadros = QStringLiteral("326,327,328,329,330,332,333");

    vek::sql::Connection &db = *ConexaoBase;
    qryGrupoRamo = new vek::data::DataSet(db, SqlGruposResseguro(), this);
    qryGrupoRamo->setObjectName(QStringLiteral("qryGrupoRamo"));
    qryGrupoRamo->setReadOnly(true);
    qryGrupoRamoSelecionados = new vek::data::DataSet(db, SqlGruposOperados(), this);
    qryGrupoRamoSelecionados->setObjectName(QStringLiteral("qryGrupoRamoSelecionados"));
    qryGrupoRamoSelecionados->setReadOnly(true);
    dtsGrupoRamo = new vek::data::DataSource(qryGrupoRamo, this);
    dtsGrupoRamoSelecionados = new vek::data::DataSource(qryGrupoRamoSelecionados, this);

    auto *grupo = new QGroupBox(QStringLiteral("Grupo de Resseguro"), pnlFiltro);
    cmbGrupoRamo = new vek::data::DBLookupComboBox(grupo);
    cmbGrupoRamo->setObjectName(QStringLiteral("cmbGrupoRamo"));
    cmbGrupoRamo->setList(dtsGrupoRamo, QStringLiteral("grrCodigo"), QStringLiteral("grrNome"));
    (new QHBoxLayout(grupo))->addWidget(cmbGrupoRamo);
    auto *layFiltro = new QHBoxLayout(pnlFiltro);
    layFiltro->setContentsMargins(0, 0, 0, 0);
    layFiltro->addWidget(grupo, 1);
    layFiltro->addStretch(2);

    for (const TQuadroLista &q : QuadrosMapasGrupos())
        if (QuadroMapaGruposComGrade(q.QuaID))
            CriaGrade(q, GradeMapasGrupos());
    // The lambda reads the chooser's key when it is called, so the movement pages get the group
    // chosen at that moment, not the one at construction.
    movimentos_ = new TMovimentosMapa(this, GeracaoPorGrupo(), PaginasMovimentoGrupos(), [this] {
        return TItemMovimento{vek::sql::toText(cmbGrupoRamo->keyValue())};
    });
    bokDados->PaginaAviso(PaginasMapasGrupos::SemGrupo,
                          QStringLiteral("Nenhum grupo de resseguro selecionado para a empresa no período de referência."));

    vek::ui::connectGuarded(cmbGrupoRamo, &vek::data::DBLookupComboBox::keyValueChanged, this,
                            [this] { cmbGrupoRamoClick(); });
}

TfrmMapasGrupos::~TfrmMapasGrupos() = default;

// Told by the source bound to the chooser, not by the month: after a reference change MesAnoAtual
// may already lie on the other side of January 2009 while the chooser still holds the former list.
vek::data::DataSet *TfrmMapasGrupos::ListaGrupos() const
{
    return cmbGrupoRamo->listSource() == dtsGrupoRamoSelecionados ? qryGrupoRamoSelecionados : qryGrupoRamo;
}

TfrmListaQuadros::TChaves TfrmMapasGrupos::ChavesEscolhidas() const
{
    // With no group chosen the key is still present but its text is empty, which is what
    // QuadroMostrado tests.
    return {{QStringLiteral("grrCodigo"), vek::sql::toText(cmbGrupoRamo->keyValue())}};
}

void TfrmMapasGrupos::AbreGrupos()
{
    vek::data::DataSet *lista = qryGrupoRamo;
    QVariant escolhido = cmbGrupoRamo->keyValue();
    if (GruposPorOperacao(MesAnoAtual)) {
        // The company's groups of the month, read again; the first one chosen.
        lista = qryGrupoRamoSelecionados;
        escolhido = QVariant();
        // Closing first makes the query run again with the new company and month. The full list
        // takes no parameters, so the other branch leaves it open once read.
        lista->close();
        DefineParametro(*lista, QStringLiteral("ENTCODIGO"), EmpresaAtual, vek::FieldType::String);
        DefineParametro(*lista, QStringLiteral("MRFMESANO"), MesAnoAtual, vek::FieldType::Date);
        lista->open();
        cmbGrupoRamo->setList(dtsGrupoRamoSelecionados, QStringLiteral("grrCodigo"), QStringLiteral("grrNome"));
    } else {
        if (!lista->isActive())
            lista->open();
        cmbGrupoRamo->setList(dtsGrupoRamo, QStringLiteral("grrCodigo"), QStringLiteral("grrNome"));
    }
    // In the branch by operation escolhido is invalid, so this is skipped and the first group by
    // code is taken. With the full list the earlier group stays chosen if it is found. An empty
    // list gives an invalid key, which leads to the notice page.
    if (escolhido.isValid() && !vek::sql::toText(escolhido).isEmpty()
        && lista->locate(QStringLiteral("grrCodigo"), escolhido))
        return cmbGrupoRamo->setKeyValue(escolhido);
    lista->first();
    cmbGrupoRamo->setKeyValue(lista->isEmpty() ? QVariant() : lista->fieldByName(QStringLiteral("grrCodigo")).value());
}

void TfrmMapasGrupos::cmbGrupoRamoClick()
{
    outPaginasClick();
}

// Movement pages come first: when EntraPagina takes the quadro, the notice below is skipped even
// if no group is chosen.
void TfrmMapasGrupos::QuadroMostrado(const TItemListaQuadros &item)
{
    if (movimentos_->EntraPagina(item.QuaID))
        return;
    if (ChavesEscolhidas().front().second.isEmpty()) {
        // Nothing to show or type without a group.
        bokDados->Mostra(PaginasMapasGrupos::SemGrupo);
        btnApaga->setEnabled(false);
        btnDesfaz->setEnabled(false);
    }
}

void TfrmMapasGrupos::EscolhaIniciada()
{
    FechaContratos();
}

// The base stores the grid, then the movement edit still pending is posted, so one call covers
// both kinds of page.
void TfrmMapasGrupos::GravaQuadro()
{
    TfrmListaQuadros::GravaQuadro();
    movimentos_->PostaPendente();
}

void TfrmMapasGrupos::FechaContratos()
{
    movimentos_->FechaContratos();
}

void TfrmMapasGrupos::FormShow()
{
    const AmpulhetaEscopo ampulheta;
    AbreGrupos();
}

void TfrmMapasGrupos::DoChangeFilter()
{
    const AmpulhetaEscopo ampulheta; // off on every path
    if (!qryGrupoRamo->isActive())
        qryGrupoRamo->open();
    FechaContratos(); // what was typed on a movement page is stored first
    // The full list is tested even from 2009 on, since the operated list is an inner join on the
    // same table and is empty whenever that table is.
    if (qryGrupoRamo->isEmpty()) {
        // No reinsurance group at all: no page to show; what was typed waits
        // under the keys of its load.
        cmbGrupoRamo->setKeyValue(QVariant());
        bokDados->Mostra(PaginasMapasGrupos::SemGrupo);
        btnApaga->setEnabled(false);
        btnDesfaz->setEnabled(false);
        btnValidar->setEnabled(false);
        return;
    }
    // Has to precede AbreGrupos, which may move the chooser and so set off a new page display.
    GravaQuadro(); // under the reference it was loaded with
    AbreGrupos();
    RecarregaLista();
}

void TfrmMapasGrupos::FormClose(AcaoFechamento &Acao)
{
    FechaContratos();
    TfrmListaQuadros::FormClose(Acao); // saves what was typed
    ListaGrupos()->close();
}

void AbreMapasGrupos()
{
    // Asked before the form is created, so a refusal leaves no window behind.
    if (!PodeAbrirMapasGrupos(*ConexaoBase, EmpresaAtual, MesAnoAtual)) {
        vek::ui::showWarning(mapasgrupos_detail::SemGrupos);
        return;
    }
    TfrmMapasGrupos *frm = nullptr;
    AbreFormulario(frm);
    MostraMDI(frm);
}
