/*
 * Ties a query, a filter frame and an exit button into one list window. The constructor only wires
 * them; DoChangeFilter is what binds the parameters and opens the query, and FormClose closes it.
 * The frame's button callbacks come back to the handlers here, which check for records where the
 * command needs one and then run the frame's own command.
 */
#include "frame/NovoModelCad.h"

#include "frame/ConfigValidacao.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TfrmNovoModelCad::TfrmNovoModelCad(QWidget *owner) : TFormVEKMDI(owner)
{
    sqlCadastro = new vek::data::DataSet(this);
    sqlCadastro->setObjectName(QStringLiteral("sqlCadastro"));
    sqlCadastro->setConnection(ConexaoBase);

    fraFiltroCadastro = new TFrameFiltroCadastro(this);
    fraFiltroCadastro->setObjectName(QStringLiteral("fraFiltroCadastro"));
    fraFiltroCadastro->dtsCadastro->setDataSet(sqlCadastro);
    // Whole rows, never edited in place.
    fraFiltroCadastro->grdCadastro->SetReadOnly(true);
    fraFiltroCadastro->grdCadastro->setSelectionBehavior(QAbstractItemView::SelectRows);

    btnSair = new QToolButton(fraFiltroCadastro->Bevel1);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setFixedSize(29, 29);
    btnSair->setAutoRaise(true);
    btnSair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    btnSair->setToolTip(QStringLiteral("Sair"));
    // Without a horizontal layout on Bevel1 the button stays its child but is placed by no layout.
    if (auto *barra = qobject_cast<QHBoxLayout *>(fraFiltroCadastro->Bevel1->layout()))
        barra->addWidget(btnSair);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fraFiltroCadastro);
    resize(640, 400);

    // The key returned by the insert handler is dropped here; only a direct caller receives it.
    fraFiltroCadastro->OnInsereClick = [this] { fraFiltroCadastrobtnInsereClick(); };
    fraFiltroCadastro->OnDeletaClick = [this] { fraFiltroCadastrobtnDeletaClick(); };
    fraFiltroCadastro->OnEditaClick = [this] { fraFiltroCadastrobtnEditaClick(); };
    fraFiltroCadastro->OnVisualizaClick = [this] { fraFiltroCadastrobtnVisualizaClick(); };
    // A statement deleted the record behind the list's back: show the list as it now is.
    vek::ui::connectGuarded(fraFiltroCadastro, &TFrameFiltroCadastro::ExcluidoPorSQL, this,
                            [this] { sqlCadastro->refresh(); });
    vek::ui::connectGuarded(btnSair, &QToolButton::clicked, this, [this] { btnSairClick(); });
}

void TfrmNovoModelCad::DoChangeFilter()
{
    // A pending insert or edit is discarded, not stored, when the filter changes.
    if (sqlCadastro->isEditing())
        sqlCadastro->cancel();
    // The order matters: parameters are set while the query is closed, and the open then runs it
    // with the new values.
    sqlCadastro->close();
    DefineParametro(*sqlCadastro, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*sqlCadastro, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    sqlCadastro->open();
}

bool TfrmNovoModelCad::TemRegistros() const
{
    // A closed query counts as having no records, so the handlers that ask here do nothing before
    // the first open.
    return sqlCadastro->isActive() && !sqlCadastro->isEmpty();
}

// The window is not repainted while the detail window runs; released in every case.
template <class R>
R TfrmNovoModelCad::Congelado(R (TFrameFiltroCadastro::*comando)())
{
    setUpdatesEnabled(false);
    const auto libera = qScopeGuard([this] { setUpdatesEnabled(true); });
    // R follows the command's return type; returning a void call is valid too, so one template
    // serves commands with and without a result.
    return (fraFiltroCadastro->*comando)();
}

std::optional<QVariant> TfrmNovoModelCad::fraFiltroCadastrobtnInsereClick()
{
    // No TemRegistros check, since an empty list must still accept its first record.
    return Congelado(&TFrameFiltroCadastro::Insere);
}

void TfrmNovoModelCad::fraFiltroCadastrobtnEditaClick()
{
    if (TemRegistros())
        Congelado(&TFrameFiltroCadastro::btnEditaClick);
}

void TfrmNovoModelCad::fraFiltroCadastrobtnVisualizaClick()
{
    if (TemRegistros())
        Congelado(&TFrameFiltroCadastro::btnVisualizaClick);
}

void TfrmNovoModelCad::fraFiltroCadastrobtnDeletaClick()
{
    if (!TemRegistros())
        return;
    // Called without Congelado, so the window keeps repainting while the delete runs.
    fraFiltroCadastro->btnDeletaClick();
}

void TfrmNovoModelCad::btnValidarClick()
{
    TfrmConfigValidacao::Executa(ValidaQuadros);
}

void TfrmNovoModelCad::btnSairClick()
{
    Fecha();
}

void TfrmNovoModelCad::FormClose(AcaoFechamento &Acao)
{
    if (sqlCadastro->isActive()) {
        // Cancelled before the close so that a half-typed record is dropped.
        if (sqlCadastro->isEditing())
            sqlCadastro->cancel();
        sqlCadastro->close();
    }
    // Set even when the query was never opened.
    Acao = AcaoFechamento::Liberar;
}
