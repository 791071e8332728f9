/*
 * Lists the current company's funds in a read-only grid and deletes the selected one after one or
 * two questions. AbreExcluiFundo makes sure there is a fund and runs the window modally; showing
 * it loads the list through Carrega, and each deletion loads it again, so the window stays open
 * for the next one. The checks and the deletes themselves belong to the functions of Fundos.h.
 */
#include "plans/ExcluiFundo.h"

#include "frame/BotaoExclusao.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "plans/Fundos.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

TfrmExcluiFundo::TfrmExcluiFundo(QWidget *owner) : TFormVEK(owner)
{
    setObjectName(QStringLiteral("frmExcluiFundo"));
    setWindowTitle(QStringLiteral("Fundos"));

    sqlFundos = new vek::data::DataSet(
        *ConexaoBase, QStringLiteral("SELECT ENTCODIGO, FUNCGC FROM FUNDOS WHERE ENTCODIGO = :ENTIDADE ORDER BY FUNCGC"), this);
    sqlFundos->setObjectName(QStringLiteral("sqlFundos"));
    sqlFundos->setReadOnly(true);
    // Computed for display, while FUNCGC keeps the key as stored; 18 characters hold 14 digits and
    // the four signs of the mask.
    sqlFundos->addCalculatedField(QStringLiteral("CNPJ"), vek::FieldType::String, 18);
    sqlFundos->onCalcFields = [](vek::data::DataSet &d) {
        d.fieldByName(QStringLiteral("CNPJ")).setValue(FormataCPFCNPJ(d.fieldByName(QStringLiteral("FUNCGC")).asString()));
    };
    dtsFundos = new vek::data::DataSource(sqlFundos, this);

    grdFundos = new TKERVODBGrid(this);
    grdFundos->setObjectName(QStringLiteral("grdFundos"));
    grdFundos->SetDataSource(dtsFundos);
    grdFundos->SetColumns({{QStringLiteral("CNPJ"), QStringLiteral("Fundos"), true, stNone, 160}});
    grdFundos->SetReadOnly(true);
    grdFundos->setSelectionBehavior(QAbstractItemView::SelectRows);

    btnExclui = new QToolButton(this);
    btnExclui->setObjectName(QStringLiteral("btnExclui"));
    btnExclui->setText(QStringLiteral("Excluir"));
    btnExclui->setToolTip(QStringLiteral("Excluir Fundo de Investimento"));
    btnSair = new QToolButton(this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setText(QStringLiteral("Sair"));
    btnSair->setToolTip(QStringLiteral("Fecha tela"));

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnExclui);
    botoes->addWidget(btnSair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdFundos, 1);
    layout->addLayout(botoes);
    resize(260, 300);

    MarcaBotaoExclusao(btnExclui);
    vek::ui::connectGuarded(btnExclui, &QToolButton::clicked, this, [this] { btnExcluiClick(); });
    vek::ui::connectGuarded(btnSair, &QToolButton::clicked, this, [this] { reject(); });
}

void TfrmExcluiFundo::FormShow()
{
    Carrega();
}

void TfrmExcluiFundo::Carrega()
{
    // Closed and opened again, so that the query runs with the company current at this moment and
    // without the rows just deleted.
    sqlFundos->close();
    DefineParametro(*sqlFundos, QStringLiteral("ENTIDADE"), EmpresaAtual, vek::FieldType::String);
    sqlFundos->open();
}

void TfrmExcluiFundo::btnExcluiClick()
{
    if (!sqlFundos->isActive() || sqlFundos->isEmpty())
        return;
    if (!vek::ui::askYesNo(QString::fromUtf8(MsgConfirmaFundo), this))
        return;
    // The company is taken from the row and not from EmpresaAtual, so the delete concerns the fund
    // the user sees selected.
    const QString empresa = sqlFundos->fieldByName(QStringLiteral("ENTCODIGO")).asString();
    const QString fundo = sqlFundos->fieldByName(QStringLiteral("FUNCGC")).asString();
    vek::sql::Connection &conexao = *ConexaoBase;
    // A fund tied to a plan makes this call throw, which ends the click with nothing deleted. A
    // positive count brings the second question; zero goes straight to the delete.
    if (VerificaExclusaoFundo(conexao, empresa, fundo) > 0
        && !vek::ui::askYesNo(QString::fromUtf8(MsgFundoComDependentes), this))
        return;
    ExcluiFundo(conexao, empresa, fundo);
    // The position is kept across the reload: after deleting row 3 of 5 the cursor is on the new
    // row 3, and after deleting row 5 of 5 it is on row 4.
    const int linha = sqlFundos->recNo();
    Carrega();
    if (!sqlFundos->isEmpty())
        sqlFundos->setRecNo(std::min(linha, sqlFundos->recordCount()));
}

void TfrmExcluiFundo::FormClose(AcaoFechamento &Acao)
{
    Q_UNUSED(Acao)
    sqlFundos->close();
}

void AbreExcluiFundo()
{
    if (ContaFundos(*ConexaoBase, EmpresaAtual) == 0)
        throw EVekError(QString::fromUtf8(MsgSemFundos));
    TfrmExcluiFundo *janela = nullptr;
    AbreFormulario(janela);
    QPointer<TfrmExcluiFundo> frm = janela;
    // Deletes the window on every way out, exceptions included. If the window is already gone, the
    // QPointer is null and the delete does nothing.
    const auto libera = qScopeGuard([&frm] { delete frm.data(); });
    vek::ui::execDialog(frm);
}
