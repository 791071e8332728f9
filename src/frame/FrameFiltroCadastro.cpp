/*
 * Builds a register's list panel, a button bar above a grid, and carries out its commands on
 * whatever dataset dtsCadastro holds at the moment of the click. A button click goes through
 * Clique, which runs the holder's handler when one is set and the frame's own otherwise, so a
 * holder's handler replaces the default unless it calls it. Insert and edit first put the dataset
 * into that state, then MostraDetalhe opens the detail window and ends whatever is still pending.
 * Delete runs either the dataset's own delete or the holder's SQL in a transaction, and only the
 * SQL path emits ExcluidoPorSQL.
 */
#include "frame/FrameFiltroCadastro.h"

#include "frame/BotaoExclusao.h"
#include "frame/ConfigValidacao.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Query.h"
#include "platform/ui/Dialogs.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TFrameFiltroCadastro::TFrameFiltroCadastro(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameFiltroCadastro"));
    // The bar has to exist before the buttons, since CriaBotao makes them its children.
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::StyledPanel);
    Bevel1->setFixedHeight(38);
    btnInsere = CriaBotao("btnInsere", QStringLiteral("Insere registro"), QStyle::SP_FileIcon);
    btnDeleta = CriaBotao("btnDeleta", QStringLiteral("Exclui registro"), QStyle::SP_TrashIcon);
    btnEdita = CriaBotao("btnEdita", QStringLiteral("Edita registro"), QStyle::SP_FileDialogContentsView);
    btnVisualiza = CriaBotao("btnVisualiza", QStringLiteral("Visualiza registro"), QStyle::SP_FileDialogDetailedView);
    SpeedButton1 = new QToolButton(Bevel1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("&Validar"));
    SpeedButton1->setFixedSize(81, 29);
    auto *barra = new QHBoxLayout(Bevel1);
    barra->setContentsMargins(4, 4, 4, 4);
    barra->setSpacing(3);
    for (QToolButton *b : {btnInsere, btnDeleta, btnEdita, btnVisualiza})
        barra->addWidget(b);
    barra->addStretch();
    barra->addWidget(SpeedButton1);

    dtsCadastro = new vek::data::DataSource(this);
    dtsCadastro->setObjectName(QStringLiteral("dtsCadastro"));
    dtsCadastro->setAutoEdit(false);
    grdCadastro = new TKERVODBGrid(this);
    grdCadastro->setObjectName(QStringLiteral("grdCadastro"));
    grdCadastro->SetDataSource(dtsCadastro);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Bevel1);
    layout->addWidget(grdCadastro, 1);

    // The lambdas read the On... members at each click, not here, so the holder can set or change
    // its handlers after the frame is built.
    vek::ui::connectGuarded(btnInsere, &QToolButton::clicked, this,
                            [this] { Clique(OnInsereClick, &TFrameFiltroCadastro::btnInsereClick); });
    MarcaBotaoExclusao(btnDeleta);
    vek::ui::connectGuarded(btnDeleta, &QToolButton::clicked, this,
                            [this] { Clique(OnDeletaClick, &TFrameFiltroCadastro::btnDeletaClick); });
    vek::ui::connectGuarded(btnEdita, &QToolButton::clicked, this,
                            [this] { Clique(OnEditaClick, &TFrameFiltroCadastro::btnEditaClick); });
    vek::ui::connectGuarded(btnVisualiza, &QToolButton::clicked, this,
                            [this] { Clique(OnVisualizaClick, &TFrameFiltroCadastro::btnVisualizaClick); });
    vek::ui::connectGuarded(SpeedButton1, &QToolButton::clicked, this,
                            [this] { Clique(OnValidarClick, &TFrameFiltroCadastro::SpeedButton1Click); });
    vek::ui::connectGuarded(grdCadastro, &QAbstractItemView::doubleClicked, this, [this] { grdCadastroDblClick(); });
}

QToolButton *TFrameFiltroCadastro::CriaBotao(const char *nome, const QString &dica, int figura)
{
    auto *b = new QToolButton(Bevel1);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(dica);
    b->setFixedSize(29, 29);
    b->setAutoRaise(true);
    b->setIcon(style()->standardIcon(QStyle::StandardPixmap(figura)));
    return b;
}

// Takes the default as a member pointer so that one place decides between the two; an empty
// std::function tests false and must not be called.
void TFrameFiltroCadastro::Clique(const std::function<void()> &ligado, void (TFrameFiltroCadastro::*proprio)())
{
    if (ligado)
        ligado();
    else
        (this->*proprio)();
}

vek::data::DataSet *TFrameFiltroCadastro::DataSet() const
{
    return dtsCadastro->dataSet();
}

// Guards the commands that need a current record: no dataset, a closed one and an empty one all
// give false, and the click then does nothing.
bool TFrameFiltroCadastro::TemRegistros() const
{
    const vek::data::DataSet *ds = DataSet();
    return ds && ds->isActive() && !ds->isEmpty();
}

// The detail window over the dataset in its present state; an insert or edit
// still pending afterwards is cancelled, also when the window failed.
std::optional<QVariant> TFrameFiltroCadastro::MostraDetalhe()
{
    // Needs a dataset: Insere tests for null itself and btnEditaClick relies on TemRegistros.
    vek::data::DataSet *ds = DataSet();
    std::optional<QVariant> gravada;
    try {
        gravada = TfrmNovoModelCadDetalhe::ShowDetail(ds, ClasseDetalhe, FormDetalhe);
    } catch (...) {
        // Ended before the exception goes on, so that the list is not left in insert or edit state
        // behind the error.
        if (ds->isEditing())
            ds->cancel();
        throw;
    }
    if (ds->isEditing())
        ds->cancel();
    return gravada;
}

void TFrameFiltroCadastro::btnInsereClick()
{
    Insere();
}

std::optional<QVariant> TFrameFiltroCadastro::Insere()
{
    vek::data::DataSet *ds = DataSet();
    // Only a missing dataset stops an insert; TemRegistros is not asked, because an empty list
    // must be able to take its first record.
    if (!ds)
        return std::nullopt;
    ds->insert();
    return MostraDetalhe();
}

void TFrameFiltroCadastro::btnEditaClick()
{
    if (!TemRegistros())
        return;
    DataSet()->edit();
    MostraDetalhe();
}

void TFrameFiltroCadastro::btnVisualizaClick()
{
    if (!TemRegistros())
        return;
    // Calls ShowDetail directly: the dataset was not put into edit state here, so there is nothing
    // for MostraDetalhe to cancel.
    TfrmNovoModelCadDetalhe::ShowDetail(DataSet(), ClasseDetalhe, FormDetalhe);
}

void TFrameFiltroCadastro::btnDeletaClick()
{
    if (!TemRegistros())
        return;
    vek::data::DataSet *ds = DataSet();
    // The default text is stored in the member, so it also serves later clicks.
    if (MensagemExclusao.isEmpty())
        MensagemExclusao = QStringLiteral("Confirma a exclusão do registro ?");
    if (MensagemExclusao != QLatin1String("SIM") && !vek::ui::askYesNo(MensagemExclusao, this))
        return;
    // A statement of blanks alone counts as none.
    if (SQLExclusao.trimmed().isEmpty()) {
        ds->deleteRecord();
        return;
    }
    vek::sql::Connection *conexao = ConexaoBase ? ConexaoBase : ds->connection();
    // What the record's before-delete removes goes with the record, or neither does.
    vek::sql::Transaction transacao(*conexao);
    // The dataset's own delete is not called on this path, so its hook is run by hand, inside the
    // transaction; an exception from it leaves before the commit.
    if (ds->beforeDelete)
        ds->beforeDelete(*ds);
    vek::sql::Query exclusao(*conexao, SQLExclusao);
    // The current record's values, bound: nothing of the record is pasted into the text.
    const vek::sql::Parameters &p = exclusao.params();
    // Parameters are matched to fields by name; one without a field of that name is left unbound
    // here.
    for (int i = 0; i < p.count(); ++i)
        if (const vek::data::Field *f = ds->findField(p.at(i).name))
            exclusao.bind(p.at(i).name, f->value(), f->dataType());
    exclusao.exec();
    transacao.commit();
    // Emitted after the commit, so a receiver that reloads the list reads it without the record.
    emit ExcluidoPorSQL();
}

void TFrameFiltroCadastro::SpeedButton1Click()
{
    TfrmConfigValidacao::Executa(QuadrosValidar);
}

void TFrameFiltroCadastro::grdCadastroDblClick()
{
    // A double click reaches the grid even when the view button is disabled, so the button's state
    // is tested here; Clique keeps the holder's own view handler in force.
    if (btnVisualiza->isEnabled())
        Clique(OnVisualizaClick, &TFrameFiltroCadastro::btnVisualizaClick);
}
