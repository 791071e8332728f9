// The pages of the registration window that say what the company operates in
// the month: "Ramos em que Opera" (the lines of a group of lines),
// "Resseguradoras" (the reinsurers, as a check list before 09/2008 and as two
// company lists from then on) and "GruposEmQueOpera" (the reinsurance
// groups). The operations and reinsurance quadros of the month hang on these
// choices: taking an item away removes its data of the month once the user
// agrees (OperacoesCadastro.h); adding one never asks.

#include "registry/DadosCadastrais.h"

#include "frame/Caderno.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Dialogs.h"
#include "registry/DMCad.h"
#include "registry/OperacoesCadastro.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace dadoscadastraisoperacoes_detail {

// Configures a check grid with the query that lists the items, those that insert and delete a
// choice, and the fields for caption, check mark and key. Nothing is read yet; parameters and Load
// come later, in the Carrega methods.
TKERVODBCtrlGridVEKTipo2 *Lista(QWidget *pai, const char *nome, vek::data::DataSet *fonte, vek::data::DataSet *insere,
                                vek::data::DataSet *exclui, const char *rotulo, const char *marca, const char *chave,
                                TKeyType tipo)
{
    auto *g = new TKERVODBCtrlGridVEKTipo2(pai);
    g->setObjectName(QLatin1String(nome));
    g->SetParamSQLSource(fonte);
    g->SetParamSQLInsert(insere);
    g->SetParamSQLDelete(exclui);
    g->SetLabelField(QLatin1String(rotulo));
    g->SetChkField(QLatin1String(marca));
    g->SetKeyField(QLatin1String(chave));
    // The type must fit the key field: lines and reinsurance groups use string codes, reinsurers
    // an integer id.
    g->SetKeyType(tipo);
    return g;
}

// Extended selection lets several companies be picked with Ctrl or Shift, which
// CompanhiasEscolhidas then collects for one batch.
QListWidget *CaixaCompanhias(QWidget *pai, const char *nome)
{
    auto *l = new QListWidget(pai);
    l->setObjectName(QLatin1String(nome));
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return l;
}

// A label does not paint its palette background by itself, so without autoFillBackground the
// colour set below would not show.
QWidget *Quadrado(QWidget *pai, const QColor &cor)
{
    auto *q = new QLabel(pai);
    q->setFixedSize(12, 12);
    q->setAutoFillBackground(true);
    QPalette p = q->palette();
    p.setColor(QPalette::Window, cor);
    q->setPalette(p);
    return q;
}

// The item's colour: the list's own for an insurer's lists, navy for an
// insurer, red for any other kind.
QColor CorCompanhia(int mercado, const QString &tipo)
{
    // A default QColor is invalid; CarregaCompanhias tests for that and then leaves the item's
    // foreground alone.
    if (mercado == 2)
        return {};
    // These two colours must agree with the squares of the legend built in MontaPaginasOperacoes.
    return tipo == QLatin1String("S") ? QColor(0, 0, 128) : QColor(Qt::red);
}

// The row of the box a check list's click came from, when it is now unchecked; -1 otherwise.
int LinhaDesmarcada(QObject *caixa)
{
    // Unchecking the box tagged 4 gives 4, checking it gives -1, and so does a sender that is no
    // check box or is null. The callers therefore need one test to ignore whatever is not an
    // uncheck.
    auto *cb = qobject_cast<QCheckBox *>(caixa);
    if (!cb || cb->isChecked())
        return -1;
    return cb->property("tag").toInt();
}

} // namespace dadoscadastraisoperacoes_detail

using dadoscadastraisoperacoes_detail::LinhaDesmarcada;

// Builds the three pages and wires their handlers. The grids and boxes created here are used by
// the Carrega and Grava methods without a null check, so this must run before them.
void TfrmDadosCadastrais::MontaPaginasOperacoes()
{
    using namespace dadoscadastraisoperacoes_detail;
    using namespace PaginasCadastro;

    // --- "Ramos em que Opera": a group of lines, then its lines.
    QWidget *ramos = bokDados->CriaPagina(Ramos);
    cmbGrupoRamo = new vek::data::DBLookupComboBox(ramos);
    cmbGrupoRamo->setObjectName(QStringLiteral("cmbGrupoRamo"));
    cmbGrupoRamo->setList(dm->dsGrupoRamo, QStringLiteral("graCodigo"), QStringLiteral("graNome"));
    // The captions come from ramNome and the keys from ramCodigo. The group is not part of this
    // key; it is passed separately in CarregaRamos and in the click handler.
    grpRamosSelecionados = Lista(ramos, "grpRamosSelecionados", dm->sqlRamosSeguros, dm->sqlInsereRamosSelecionados,
                                 dm->sqlDeletaRamo, "ramNome", "chkRamCodigo", "ramCodigo", ktString);
    auto *layRamos = new QVBoxLayout(ramos);
    auto *linhaGrupo = new QHBoxLayout;
    linhaGrupo->addWidget(new QLabel(QStringLiteral("Grupo:"), ramos));
    linhaGrupo->addWidget(cmbGrupoRamo, 1);
    layRamos->addLayout(linhaGrupo);
    layRamos->addWidget(grpRamosSelecionados, 1);

    // --- "Resseguradoras": the check list, or the company lists from 09/2008.
    QWidget *resseguradoras = bokDados->CriaPagina(Resseguradoras);
    // The order in which the two views are added fixes their index: the check list is 0 and the
    // company lists are 1. CarregaResseguradoras switches by these numbers.
    pgcResseguradoras = new QStackedWidget(resseguradoras);
    pgcResseguradoras->setObjectName(QStringLiteral("pgcResseguradoras"));
    grpResseguradoras = Lista(pgcResseguradoras, "grpResseguradoras", dm->sqlSourceResseguradoras,
                              dm->sqlInsereResseguradoras, dm->sqlDeletaUm, "rsgNome", "chkRSGID", "rsgID", ktInteger);
    pgcResseguradoras->addWidget(grpResseguradoras);

    auto *companhias = new QWidget(pgcResseguradoras);
    companhias->setObjectName(QStringLiteral("pnlCompanhias"));
    lbxCompanhiasDisponiveis = CaixaCompanhias(companhias, "lbxCompanhiasDisponiveis");
    lbxCompanhiasSelecionadas = CaixaCompanhias(companhias, "lbxCompanhiasSelecionadas");
    btnAdd = new QPushButton(QStringLiteral(">"), companhias);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnRemove = new QPushButton(QStringLiteral("<"), companhias);
    btnRemove->setObjectName(QStringLiteral("btnRemove"));
    // The legend is a member because CarregaCompanhias hides it when the items have no colours of
    // their own.
    gbxLegenda = new QGroupBox(QStringLiteral("Legenda"), companhias);
    gbxLegenda->setObjectName(QStringLiteral("gbxLegenda"));
    {
        auto *leg = new QGridLayout(gbxLegenda);
        leg->addWidget(Quadrado(gbxLegenda, Qt::red), 0, 0);
        leg->addWidget(new QLabel(QStringLiteral("Resseguradoras"), gbxLegenda), 0, 1);
        leg->addWidget(Quadrado(gbxLegenda, QColor(0, 0, 128)), 1, 0);
        leg->addWidget(new QLabel(QStringLiteral("Seguradoras"), gbxLegenda), 1, 1);
        leg->setColumnStretch(1, 1);
    }
    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel(QStringLiteral("Companhias Disponíveis:"), companhias));
    esquerda->addWidget(lbxCompanhiasDisponiveis, 1);
    auto *meio = new QVBoxLayout;
    meio->addStretch();
    meio->addWidget(btnAdd);
    meio->addWidget(btnRemove);
    meio->addStretch();
    auto *direita = new QVBoxLayout;
    direita->addWidget(new QLabel(QStringLiteral("Companhias Selecionadas:"), companhias));
    direita->addWidget(lbxCompanhiasSelecionadas, 1);
    direita->addWidget(gbxLegenda);
    auto *layCompanhias = new QHBoxLayout(companhias);
    layCompanhias->addLayout(esquerda, 1);
    layCompanhias->addLayout(meio);
    layCompanhias->addLayout(direita, 1);
    // Second widget added, hence index 1 of the stack.
    pgcResseguradoras->addWidget(companhias);
    auto *layRess = new QVBoxLayout(resseguradoras);
    layRess->addWidget(pgcResseguradoras);

    // --- "GruposEmQueOpera"
    QWidget *grupos = bokDados->CriaPagina(GruposEmQueOpera);
    grpGruposSelecionados = Lista(grupos, "grpGruposSelecionados", dm->sqlExibeGrupos, dm->sqlInsereGrupos,
                                  dm->sqlDeletaGrupos, "grrNome", "ChkGrrCodigo", "grrCodigo", ktString);
    auto *layGrupos = new QVBoxLayout(grupos);
    layGrupos->addWidget(grpGruposSelecionados);

    // --- handlers (the grids call theirs outside the event loop's guard)
    vek::ui::connectGuarded(cmbGrupoRamo, &vek::data::DBLookupComboBox::keyValueChanged, this,
                            [this] { cmbGrupoRamoClick(); });
    grpRamosSelecionados->OnClick = [this](QObject *caixa) {
        vek::ui::runGuarded([this, caixa] { grpRamosSelecionadosClick(caixa); }, this);
    };
    grpResseguradoras->OnClick = [this](QObject *caixa) {
        vek::ui::runGuarded([this, caixa] { grpResseguradorasClick(caixa); }, this);
    };
    grpGruposSelecionados->OnClick = [this](QObject *caixa) {
        vek::ui::runGuarded([this, caixa] { grpGruposSelecionadosClick(caixa); }, this);
    };
    // The reinsurer's insert needs three values that are not in the grid's own fields; this hook
    // fills them in on the insert query for the row being written.
    grpResseguradoras->BeforeInsert = [this](vek::data::DataSet &q) { grpResseguradorasBeforeInsert(q); };
    vek::ui::connectGuarded(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    vek::ui::connectGuarded(btnRemove, &QPushButton::clicked, this, [this] { btnRemoveClick(); });
    // The flag tells the list that was double-clicked: true adds the company from the available
    // list, false removes it from the selected one.
    connect(lbxCompanhiasDisponiveis, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        lbxCompanhiasDoubleClick(item, true);
    });
    connect(lbxCompanhiasSelecionadas, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        lbxCompanhiasDoubleClick(item, false);
    });
}

// --- lines operated ------------------------------------------------------------------------

// The group box starts on the first group of its list.
void TfrmDadosCadastrais::PrimeiroGrupoRamo()
{
    // A group already chosen is kept. When the list is closed or empty the box stays without a
    // key, and CarregaRamos then passes an empty group code.
    vek::data::DataSet *g = dm->qryGrupoRamo;
    if (g->isActive() && !g->isEmpty() && !cmbGrupoRamo->keyValue().isValid()) {
        g->first();
        cmbGrupoRamo->setKeyValue(g->fieldByName(QStringLiteral("graCodigo")).value());
    }
}

void TfrmDadosCadastrais::CarregaRamos()
{
    // Reads the lines of the group now in the box. The company, month and group given here are the
    // grid's parameters until the next load, so GravaRamos does not set them again.
    TKERVODBCtrlGridVEKTipo2 *g = grpRamosSelecionados;
    g->AddParam(QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    g->AddParam(QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    g->AddParam(QStringLiteral("graCodigo"), cmbGrupoRamo->keyValue().toString(), vek::FieldType::String);
    g->Load();
}

void TfrmDadosCadastrais::GravaRamos()
{
    // Without a change nothing is written, so this can be called freely when leaving a group.
    if (grpRamosSelecionados->HasChanged())
        grpRamosSelecionados->Save();
}

void TfrmDadosCadastrais::cmbGrupoRamoClick()
{
    // Saving comes before loading: the grid still holds the checks and the parameters of the
    // previous group, and the load replaces both. In the reverse order the pending choices of that
    // group would be lost.
    GravaRamos();
    CarregaRamos();
}

// Asks and removes the data hanging on the unchecked item; a No, or a removal
// that fails, checks the box again (and the failure goes on to the error box).
void TfrmDadosCadastrais::DesmarcaItem(TKERVODBCtrlGridVEKTipo2 *grade, int linha, const TCascata &cascata,
                                       const vek::sql::Params &chave, const QString &pergunta)
{
    // Deals with an item that has just been unchecked. When the month holds nothing under its key,
    // the method returns without asking and the box stays unchecked; the choice itself is written
    // later by the grid's Save, not here.
    vek::sql::Connection &c = *ConexaoBase;
    if (!ExisteDependencia(c, cascata, EmpresaAtual, MesAnoAtual, chave))
        return;
    // Signals of the check box are blocked while it is checked again, so that putting it back is
    // not reported as another click by the user.
    auto remarca = [grade, linha] {
        const QSignalBlocker bloqueio(grade->CheckBox(linha));
        grade->CheckRow(linha);
    };
    // The question comes before any removal, so a No leaves the stored data untouched and just
    // restores the check.
    if (!vek::ui::askYesNo(pergunta, this)) {
        remarca();
        return;
    }
    // The box is restored before the exception goes on, so the screen does not show an item as
    // removed while its data may still be there. The rethrow leads to the runGuarded call around
    // the grid's OnClick.
    try {
        ExecutaCascata(c, cascata, EmpresaAtual, MesAnoAtual, chave);
    } catch (...) {
        remarca();
        throw;
    }
}

void TfrmDadosCadastrais::grpRamosSelecionadosClick(QObject *caixa)
{
    // Checking a box ends here, as LinhaDesmarcada gives -1 for it; the new line is stored by the
    // next GravaRamos.
    const int linha = LinhaDesmarcada(caixa);
    if (linha < 0)
        return;
    // The data to remove is found by line and group together, the group being the one now in the
    // box. cmbGrupoRamoClick reloads the grid at each change of group, which keeps the two in
    // step.
    DesmarcaItem(grpRamosSelecionados, linha, CascataRamo(),
                 {{QStringLiteral("ramCodigo"), grpRamosSelecionados->GetKey(linha)},
                  {QStringLiteral("graCodigo"), cmbGrupoRamo->keyValue()}},
                 MsgCascataRamo);
}

// --- reinsurers ----------------------------------------------------------------------------

void TfrmDadosCadastrais::CarregaResseguradoras()
{
    AjustaTextoEntrada12();
    // In company mode the second view is shown and filled, and the check grid is neither given
    // parameters nor loaded. The other mode does the reverse.
    if (modoCompanhias_) {
        pgcResseguradoras->setCurrentIndex(1);
        CarregaCompanhias();
        return;
    }
    pgcResseguradoras->setCurrentIndex(0);
    TKERVODBCtrlGridVEKTipo2 *g = grpResseguradoras;
    g->AddParam(QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    g->AddParam(QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    g->Load();
}

void TfrmDadosCadastrais::GravaResseguradoras()
{
    // This concerns the check list. The company lists need no save step, because their buttons and
    // double clicks write at once.
    if (grpResseguradoras->HasChanged())
        grpResseguradoras->Save();
}

void TfrmDadosCadastrais::grpResseguradorasClick(QObject *caixa)
{
    const int linha = LinhaDesmarcada(caixa);
    if (linha < 0)
        return;
    // Unlike a line, a reinsurer is identified by its id alone, so the cascade receives a single
    // key besides company and month.
    DesmarcaItem(grpResseguradoras, linha, CascataResseguradora(),
                 {{QStringLiteral("rsgID"), grpResseguradoras->GetKey(linha)}}, MsgCascataResseguradora);
}

// Runs once for each row the grid inserts, with the insert query not yet executed. The first
// element of the current key is the reinsurer's id; an empty list would give 0.
void TfrmDadosCadastrais::grpResseguradorasBeforeInsert(vek::data::DataSet &q)
{
    // The row being written: the grid keeps its keys as a list.
    const TRegistroResseguradora r = RegistroResseguradora(
        *ConexaoBase, EmpresaAtual, grpResseguradoras->CurrentKey().toList().value(0).toLongLong());
    // The three values come from the same record read for this reinsurer and company, and replace
    // whatever the previous row left in the query's parameters.
    TKERVODBCtrlGridVEK::SetParamValue(q, QStringLiteral("RSSID"), r.Rssid, vek::FieldType::Integer);
    TKERVODBCtrlGridVEK::SetParamValue(q, QStringLiteral("ENTCODIGORSGEVENT"), r.EntCodigoRsgEvent,
                                       vek::FieldType::String);
    TKERVODBCtrlGridVEK::SetParamValue(q, QStringLiteral("RSEID"), r.Rseid, vek::FieldType::Integer);
}

// --- the company lists (from 09/2008) -------------------------------------------------------

void TfrmDadosCadastrais::CarregaCompanhias()
{
    using dadoscadastraisoperacoes_detail::CorCompanhia;
    // An insurer's lists show reinsurers only: no colours to tell apart.
    gbxLegenda->setVisible(MercadoAtual != 2);
    // Both lists are filled by the same steps, from the database and not from what the boxes
    // showed. Row i of a box and element i of its companhias list must be the same company, since
    // the selection and the double click go by that index; sorting or filtering the box alone
    // would break it.
    for (const ListaCompanhias lista : {ListaCompanhias::Disponiveis, ListaCompanhias::Selecionadas}) {
        const bool disponiveis = lista == ListaCompanhias::Disponiveis;
        QListWidget *l = disponiveis ? lbxCompanhiasDisponiveis : lbxCompanhiasSelecionadas;
        QList<TCompanhia> &itens = disponiveis ? companhiasDisponiveis_ : companhiasSelecionadas_;
        itens = CarregaListaCompanhias(*ConexaoBase, EmpresaAtual, MesAnoAtual, MercadoAtual, lista);
        // Clearing deletes the old items, so a QListWidgetItem pointer kept from before this point
        // is no longer valid.
        l->clear();
        for (const TCompanhia &c : itens) {
            // Passing the box as parent appends the item to it and makes the box its owner.
            auto *item = new QListWidgetItem(c.Texto(), l);
            const QColor cor = CorCompanhia(MercadoAtual, c.TipoCompanhia);
            if (cor.isValid())
                item->setForeground(cor);
        }
    }
}

// With rows 0 and 2 selected it returns elements 0 and 2 of the matching list, in display order,
// or an empty list with nothing selected. The result holds copies, so it outlasts the reload that
// follows a batch.
QList<TCompanhia> TfrmDadosCadastrais::CompanhiasEscolhidas(bool disponiveis) const
{
    const QListWidget *l = disponiveis ? lbxCompanhiasDisponiveis : lbxCompanhiasSelecionadas;
    const QList<TCompanhia> &itens = disponiveis ? companhiasDisponiveis_ : companhiasSelecionadas_;
    QList<TCompanhia> r;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->isSelected())
            r << itens.at(i);
    return r;
}

// ">" and "<": the selected companies in one transaction; a failure stores none of them.
void TfrmDadosCadastrais::ExecutaLoteCompanhias(QPushButton *botao, const std::function<void()> &lote)
{
    // The button stays disabled while the batch runs and while its question or error boxes are
    // open, so it cannot be started again from there. The guard enables it on every way out, after
    // the lists have been read again.
    botao->setEnabled(false);
    const auto reabilita = qScopeGuard([botao] { botao->setEnabled(true); });
    try {
        lote();
    } catch (const std::exception &e) {
        vek::ui::showError(MsgErroCompanhias(QString::fromUtf8(e.what())), this);
    }
    // Runs after a failure too, so the lists show what is actually stored and not what the batch
    // was meant to do.
    CarregaCompanhias();
}

// Hands the removal functions a way to ask through this window without knowing it. The callable
// captures the window, so it must not be kept beyond the window's life.
std::function<bool(const QString &)> TfrmDadosCadastrais::ConfirmaCompanhia()
{
    return [this](const QString &pergunta) { return vek::ui::askYesNo(pergunta, this); };
}

void TfrmDadosCadastrais::btnAddClick()
{
    // Adding needs just the ids, while removing passes the whole companies.
    QList<qint64> ids;
    for (const TCompanhia &c : CompanhiasEscolhidas(true))
        ids << c.rsgID;
    // Capturing by reference is enough here: the batch runs inside the call, while ids still
    // exists.
    ExecutaLoteCompanhias(btnAdd, [&] { IncluiCompanhias(*ConexaoBase, EmpresaAtual, MesAnoAtual, ids); });
}

void TfrmDadosCadastrais::btnRemoveClick()
{
    // The selection is read before the batch starts, because the reload at its end clears the
    // boxes and the selection with them.
    const QList<TCompanhia> escolhidas = CompanhiasEscolhidas(false);
    ExecutaLoteCompanhias(btnRemove, [&] {
        RemoveCompanhias(*ConexaoBase, EmpresaAtual, MesAnoAtual, escolhidas, ConfirmaCompanhia());
    });
}

void TfrmDadosCadastrais::lbxCompanhiasDoubleClick(QListWidgetItem *item, bool disponiveis)
{
    QListWidget *l = disponiveis ? lbxCompanhiasDisponiveis : lbxCompanhiasSelecionadas;
    // A null item, or one that is not in the box, gives -1 and is dropped by the range test below.
    const int i = item ? l->row(item) : -1;
    const QList<TCompanhia> &itens = disponiveis ? companhiasDisponiveis_ : companhiasSelecionadas_;
    if (i < 0 || i >= itens.size())
        return;
    // A copy and not a reference, since CarregaCompanhias replaces the list it comes from.
    const TCompanhia c = itens.at(i);
    // No button was clicked, but the one for the same direction is passed so that it is disabled
    // during the operation, as in a batch started from it.
    ExecutaLoteCompanhias(disponiveis ? btnAdd : btnRemove, [&] {
        if (disponiveis)
            IncluiCompanhia(*ConexaoBase, EmpresaAtual, MesAnoAtual, c.rsgID);
        else
            RemoveCompanhia(*ConexaoBase, EmpresaAtual, MesAnoAtual, c, ConfirmaCompanhia());
    });
}

// --- reinsurance groups ---------------------------------------------------------------------

void TfrmDadosCadastrais::CarregaGrupos()
{
    // Company and month are the whole filter; unlike the lines, the groups have no box above them
    // to narrow the list.
    TKERVODBCtrlGridVEKTipo2 *g = grpGruposSelecionados;
    g->AddParam(QStringLiteral("ENTCODIGO"), EmpresaAtual, vek::FieldType::String);
    g->AddParam(QStringLiteral("MRFMESANO"), MesAnoAtual, vek::FieldType::Date);
    g->Load();
}

void TfrmDadosCadastrais::GravaGrupos()
{
    // Called from the guard in the click handler after each click; when the grid reports no
    // change, nothing is written.
    if (grpGruposSelecionados->HasChanged())
        grpGruposSelecionados->Save();
}

void TfrmDadosCadastrais::grpGruposSelecionadosClick(QObject *caixa)
{
    // The choice of groups is written at each click, whatever the answer.
    const auto grava = qScopeGuard([this] { vek::ui::runGuarded([this] { GravaGrupos(); }, this); });
    // The guard above is set before this test, so checking a group is saved as well, although the
    // method returns early for it. Its inner runGuarded matters: an exception leaving a guard's
    // destructor would end the program.
    const int linha = LinhaDesmarcada(caixa);
    if (linha < 0)
        return;
    // The save happens after this call ends. With a No, or a removal that fails, the box is
    // already checked again by then, so the group is written as still chosen.
    DesmarcaItem(grpGruposSelecionados, linha, CascataGrupo(),
                 {{QStringLiteral("grrCodigo"), grpGruposSelecionados->GetKey(linha)}}, MsgCascataGrupo);
}
