/*
 * Runs the window of statement maps, where a group and a line of insurance select the values shown
 * for each quadro of the list. Choosing a group reloads its lines, and either choice then goes
 * through outPaginasClick of the base list window. Grid values are handled by the base class,
 * while the movement pages belong to movimentos_, so saving and closing have to deal with both.
 * The window keeps its own company and month beside the global ones and takes over the new ones
 * only after saving. A reference without lines closes it through a posted message.
 */
#include "operations/Mapas.h"

#include "frame/Caderno.h"
#include "frame/ConfigValidacao.h"
#include "frame/Controles.h"
#include "frame/GradeCatalogo.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVOEdits.h"
#include "frame/Principal.h"
#include "frame/QuadrosVigentes.h"
#include "operations/MapasRegras.h"
#include "operations/MovimentoContratos.h"
#include "operations/TotaisMapas.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowMessage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// One object for the whole class, so it outlives each window; the constructor hands it to the base
// list.
TEstadoListaQuadros TfrmMapas::estado_;

namespace mapas_detail {

// Posted to itself when the reference leaves it without lines: warns and closes.
constexpr int WM_SEM_RAMOS = vek::ui::WM_USER + 60;

const QString SemRamos = QStringLiteral("Não foram selecionados ramos de operação no quadro de dados cadastrais.");

} // namespace mapas_detail

TfrmMapas::TfrmMapas(QWidget *owner) : TfrmListaQuadros(owner, QuadrosMapas(), estado_)
{
    setObjectName(QStringLiteral("frmMapas"));
    setWindowTitle(QStringLiteral("Mapas Demonstrativos"));
    QuadroBase = QuadroMapas;
    ValidaQuadros = QStringLiteral("26,25,24,46,20,23,19,18,17,16,22,45,21,133,143,157,158,206,274,318,321");

    vek::sql::Connection &db = *ConexaoBase;
    qryGrupoRamo = new vek::data::DataSet(db, SqlGruposRamo(), this);
    qryGrupoRamo->setObjectName(QStringLiteral("qryGrupoRamo"));
    qryGrupoRamo->setReadOnly(true);
    sqlRamos = new vek::data::DataSet(db, SqlRamos(), this);
    sqlRamos->setObjectName(QStringLiteral("sqlRamos"));
    sqlRamos->setReadOnly(true);
    dtsGrupoRamo = new vek::data::DataSource(qryGrupoRamo, this);
    dtsRamos = new vek::data::DataSource(sqlRamos, this);

    // --- the choice of group and line
    auto *grupo = new QGroupBox(QStringLiteral("Grupo de Ramos"), pnlFiltro);
    cmbGrupoRamo = new vek::data::DBLookupComboBox(grupo);
    cmbGrupoRamo->setObjectName(QStringLiteral("cmbGrupoRamo"));
    cmbGrupoRamo->setList(dtsGrupoRamo, QStringLiteral("graCodigo"), QStringLiteral("graNome"));
    (new QHBoxLayout(grupo))->addWidget(cmbGrupoRamo);
    auto *ramo = new QGroupBox(QStringLiteral("Ramo de Seguro"), pnlFiltro);
    cmbRamos = new vek::data::DBLookupComboBox(ramo);
    cmbRamos->setObjectName(QStringLiteral("cmbRamos"));
    cmbRamos->setList(dtsRamos, QStringLiteral("ramCodigo"), QStringLiteral("ramNome"));
    (new QHBoxLayout(ramo))->addWidget(cmbRamos);
    auto *layFiltro = new QHBoxLayout(pnlFiltro);
    layFiltro->setContentsMargins(0, 0, 0, 0);
    layFiltro->addWidget(grupo, 1);
    layFiltro->addWidget(ramo, 2);

    // --- a value grid per quadro, the notices of the others
    for (const TQuadroLista &q : QuadrosMapas()) {
        // Quadros without a value grid are skipped here, so Grade must not be counted on for them.
        if (!QuadroMapaComGrade(q.QuaID))
            continue;
        // A field excluded for the line shows its value, which cannot be typed.
        CriaGrade(q, GradeMapas(), [this, id = q.QuaID](QWidget *controle) {
            // The quadro number is copied into the lambda because q ends with its turn of the
            // loop, while the lambda runs later. It looks at the field row current at that moment
            // and touches only float edits; other controls stay as they were.
            if (Grade(id)->ParamSQLSource()->fieldByName(QStringLiteral("CampoExcluido")).asInteger() == 1)
                if (auto *e = qobject_cast<TKERVOFloatEdit *>(controle)) {
                    e->SetDecimalPlaces(5);
                    e->setReadOnly(true);
                }
        });
    }
    bokDados->PaginaAviso(PaginasMapas::Trimestral,
                          QStringLiteral("Este quadro só está disponível nos meses de março, junho, setembro e dezembro."));
    // The lambda reads both combos when it is called, so the movement pages get the group and line
    // chosen at that time, not those of construction.
    movimentos_ = new TMovimentosMapa(this, GeracaoPorRamo(), PaginasMovimentoRamos(), [this] {
        return TItemMovimento{vek::sql::toText(cmbGrupoRamo->keyValue()), vek::sql::toText(cmbRamos->keyValue())};
    });

    btnTotais = controles::Botao(this, "btnTotais", QStringLiteral("&Totais"),
                                 QStringLiteral("Visualizar os totais por Ramos de Operações"));
    layBotoes->insertWidget(2, btnTotais);

    vek::ui::connectGuarded(cmbGrupoRamo, &vek::data::DBLookupComboBox::keyValueChanged, this,
                            [this] { cmbGrupoRamoClick(); });
    vek::ui::connectGuarded(cmbRamos, &vek::data::DBLookupComboBox::keyValueChanged, this, [this] { cmbRamosClick(); });
    vek::ui::connectGuarded(btnTotais, &QPushButton::clicked, this, [this] { btnTotaisClick(); });

    // Copied so that a later change of the global company or month does not alter the reference of
    // the window until DoChangeFilter takes it over.
    empresaReferencia_ = EmpresaAtual;
    mesReferencia_ = MesAnoAtual;
}

TfrmMapas::~TfrmMapas() = default;

// --- groups and lines --------------------------------------------------------------------

void TfrmMapas::AbreGrupos()
{
    // The choice is read before the list is reloaded, and kept if the new list still has it: group
    // 05 stays chosen when the new company also has 05. Otherwise the first group is taken, or an
    // empty value when there are none.
    const QVariant escolhido = cmbGrupoRamo->keyValue();
    qryGrupoRamo->close();
    DefineParametro(*qryGrupoRamo, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*qryGrupoRamo, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    qryGrupoRamo->open();
    if (escolhido.isValid() && qryGrupoRamo->locate(QStringLiteral("graCodigo"), escolhido))
        return cmbGrupoRamo->setKeyValue(escolhido);
    qryGrupoRamo->first();
    cmbGrupoRamo->setKeyValue(qryGrupoRamo->isEmpty() ? QVariant()
                                                      : qryGrupoRamo->fieldByName(QStringLiteral("graCodigo")).value());
}

void TfrmMapas::AbreRamos()
{
    // The query is filtered by the group in the combo, so the group must be set before this call.
    // Unlike the group, the line is not kept: the first one of the list is chosen each time, or an
    // empty value when the list is empty.
    sqlRamos->close();
    DefineParametro(*sqlRamos, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*sqlRamos, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    DefineParametro(*sqlRamos, QStringLiteral("graCodigo"), vek::sql::toText(cmbGrupoRamo->keyValue()),
                    vek::FieldType::String);
    sqlRamos->open();
    sqlRamos->first();
    cmbRamos->setKeyValue(sqlRamos->isEmpty() ? QVariant() : sqlRamos->fieldByName(QStringLiteral("ramCodigo")).value());
}

void TfrmMapas::cmbGrupoRamoClick()
{
    // The lines come first, so that outPaginasClick finds a line of the new group in the combo.
    AbreRamos();
    outPaginasClick();
}

void TfrmMapas::cmbRamosClick()
{
    outPaginasClick();
}

// --- the grids ---------------------------------------------------------------------------

QString TfrmMapas::PaginaIndisponivel(int quaID) const
{
    // Uses the global month, not mesReferencia_, so during a reference change it already answers
    // for the new month.
    return PaginaIndisponivelMapa(quaID, QuadrosValidos, MesAnoAtual);
}

TfrmListaQuadros::TChaves TfrmMapas::ChavesEscolhidas() const
{
    return {{QStringLiteral("ramCodigo"), vek::sql::toText(cmbRamos->keyValue())},
            {QStringLiteral("graCodigo"), vek::sql::toText(cmbGrupoRamo->keyValue())}};
}

void TfrmMapas::QuadroMostrado(const TItemListaQuadros &item)
{
    movimentos_->EntraPagina(item.QuaID);
}

void TfrmMapas::EscolhaIniciada()
{
    // Ends the work on the movement pages before another choice is made, as DoChangeFilter and
    // FormClose also do before their other steps.
    FechaContratos();
}

void TfrmMapas::GravaQuadro()
{
    // The base saves the grid and movimentos_ then posts its pending record, so callers such as
    // btnTotaisClick store both with one call.
    TfrmListaQuadros::GravaQuadro();
    movimentos_->PostaPendente();
}

// --- the movement pages ------------------------------------------------------------------

void TfrmMapas::FechaContratos()
{
    movimentos_->FechaContratos();
}

// --- the reference -----------------------------------------------------------------------

void TfrmMapas::FormShow()
{
    const AmpulhetaEscopo ampulheta;
    // The order matters: AbreRamos takes its group parameter from the combo that AbreGrupos fills.
    AbreGrupos();
    AbreRamos();
}

void TfrmMapas::DoChangeFilter()
{
    const AmpulhetaEscopo ampulheta;
    FechaContratos(); // what was typed on a movement page is stored first
    // The groups are read again too: another company has other groups.
    AbreGrupos();
    AbreRamos();
    // Without lines the window keeps its old reference and list, and only asks to be closed;
    // FormClose then saves what is left.
    if (sqlRamos->isEmpty())
        return FechaSemRamos();
    GravaQuadro(); // under the reference it was loaded with
    // Changed only after GravaQuadro. Set earlier, they would no longer tell which company and
    // month the loaded values belong to.
    empresaReferencia_ = EmpresaAtual;
    mesReferencia_ = MesAnoAtual;
    RecarregaLista();
}

void TfrmMapas::FechaSemRamos()
{
    // The flag is not cleared again, so a second change of reference before the message arrives
    // does not post another warning. It also holds back FormAtivada.
    if (!fechamentoPedido_) {
        fechamentoPedido_ = true;
        // Posted rather than called, so that DoChangeFilter returns before the warning is shown
        // and the window closes.
        vek::ui::postMessage(this, mapas_detail::WM_SEM_RAMOS);
    }
}

bool TfrmMapas::event(QEvent *e)
{
    if (vek::ui::isWindowMessage(e, mapas_detail::WM_SEM_RAMOS)) {
        vek::ui::runGuarded(
            [this] {
                vek::ui::showWarning(mapas_detail::SemRamos, this);
                Fecha();
            },
            this);
        return true;
    }
    return TfrmListaQuadros::event(e);
}

void TfrmMapas::FormAtivada()
{
    // Once closing has been requested, activation does nothing, so the base does not work on a
    // window that has no lines to show.
    if (!fechamentoPedido_)
        TfrmListaQuadros::FormAtivada();
}

// --- buttons -----------------------------------------------------------------------------

void TfrmMapas::btnTotaisClick()
{
    // Saved first, so that the totals are opened over what was just typed and not over the values
    // stored before. Undo is then disabled, as the typed values are already stored.
    GravaQuadro();
    btnDesfaz->setEnabled(false);
    AbreTotaisMapas();
}

void TfrmMapas::FormClose(AcaoFechamento &Acao)
{
    // The movement pages are closed first and the base saves next; the list of lines stays open
    // until both are done, as the keys come from the combo it feeds.
    FechaContratos();
    TfrmListaQuadros::FormClose(Acao); // saves what was typed
    sqlRamos->close();
}

void AbreMapas()
{
    // Checked before the window is created, so a company without lines gets the same warning as on
    // a reference change but no window opens.
    if (ContaRamosVigentes(*ConexaoBase, EmpresaAtual, MesAnoAtual) == 0) {
        vek::ui::showWarning(mapas_detail::SemRamos);
        return;
    }
    // Starts null and is filled by AbreFormulario through the reference, so MostraMDI has to come
    // after it.
    TfrmMapas *frm = nullptr;
    AbreFormulario(frm);
    MostraMDI(frm);
}
