/*
 * Asks for one CNPJ in a modal dialog and stores it as a fund of the current company. FormShow
 * opens the dataset and appends a record at once, so the bound edit writes into a pending insert.
 * btnOkClick checks that record, posts it and copies its key into plain members, which
 * IncluiNovoFundo reads after the dialog ends and before it deletes the window. Leaving without a
 * post drops the pending record.
 */
#include "plans/CadFundos.h"

#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "plans/Fundos.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

TfrmFundos::TfrmFundos(QWidget *owner) : TFormVEK(owner)
{
    setObjectName(QStringLiteral("frmFundos"));
    setWindowTitle(QStringLiteral("Fundos de Investimento"));
    EditsDoCatalogo = false;

    tblFundos = new vek::data::DataSet(*ConexaoBase,
                                       QStringLiteral("SELECT entCodigo, funCGC FROM Fundos WHERE entCodigo = :entCodigo"),
                                       this);
    tblFundos->setObjectName(QStringLiteral("tblFundos"));
    tblFundos->setUpdateTable(QStringLiteral("Fundos"));
    tblFundos->setKeyFields(QStringLiteral("entCodigo;funCGC"));
    // The company has no edit in the dialog, so it is filled in here when FormShow appends the
    // record.
    tblFundos->onNewRecord = [](vek::data::DataSet &d) {
        d.fieldByName(QStringLiteral("entCodigo")).setValue(EmpresaAtual);
    };
    dtsFundos = new vek::data::DataSource(tblFundos, this);

    txtCGCFundo = vek::data::createBound<TKERVODBCPFCNPJ>(this, QStringLiteral("txtCGCFundo"), dtsFundos,
                                                          QStringLiteral("funCGC"));
    txtCGCFundo->SetMode(mCNPJ);
    btnOk = new QPushButton(QStringLiteral("&Incluir"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setToolTip(QStringLiteral("Incluir Fundo de Investimento"));
    btnCancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setToolTip(QStringLiteral("Abortar as ações realizadas na tela"));

    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("CNPJ:"), this));
    linha->addWidget(txtCGCFundo, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(linha);
    layout->addLayout(botoes);

    vek::ui::connectGuarded(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    vek::ui::connectGuarded(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

void TfrmFundos::FormShow()
{
    // A repeated show finds the dataset open and keeps the record being typed instead of appending
    // another.
    if (!tblFundos->isActive()) {
        DefineParametro(*tblFundos, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
        tblFundos->open();
        tblFundos->append();
    }
    txtCGCFundo->SetMode(mCNPJ);
    txtCGCFundo->setFocus();
}

void TfrmFundos::btnOkClick()
{
    // The field is read right below, so text still pending in the edit has to reach the record
    // first.
    tblFundos->updateRecord();
    vek::data::Field &cnpj = tblFundos->fieldByName(QStringLiteral("funCGC"));
    const QString digitos = DigitosCNPJ(cnpj.asString());
    // Nothing typed, or a wrong number: the dialog stays open and says so.
    txtCGCFundo->setFocus();
    if (digitos.isEmpty())
        throw EVekError(QString::fromUtf8(MsgFundoSemCNPJ));
    // A wrong number has to leave by exception here, since nothing further down tests for it.
    txtCGCFundo->Validate();
    const QString empresa = tblFundos->fieldByName(QStringLiteral("entCodigo")).asString();
    if (FundoCadastrado(*ConexaoBase, empresa, digitos)) {
        txtCGCFundo->setFocus();
        throw EVekError(QString::fromUtf8(MsgFundoCadastrado));
    }
    // The bare digits replace the typed text, so the stored key has the same form the duplicate
    // check looked for.
    cnpj.setValue(digitos);
    tblFundos->post();
    // Copied out of the record because FormClose closes the dataset, while the caller still needs
    // the pair afterwards.
    EntCodigo = empresa;
    FunCGC = digitos;
    Incluido = true;
    accept();
}

void TfrmFundos::btnCancelClick()
{
    if (tblFundos->isEditing())
        tblFundos->cancel();
    reject();
}

void TfrmFundos::FormClose(AcaoFechamento &Acao)
{
    // After a successful post nothing is being edited and the cancel is skipped; otherwise the
    // unfinished insert is dropped before the close.
    Q_UNUSED(Acao)
    if (tblFundos->isEditing())
        tblFundos->cancel();
    tblFundos->close();
}

bool IncluiNovoFundo(QString &empresa, QString &cnpj)
{
    TfrmFundos *janela = nullptr;
    AbreFormulario(janela);
    // If the window is destroyed while the dialog runs, the pointer turns null: the guard then
    // deletes nothing and the test below returns false.
    QPointer<TfrmFundos> frm = janela;
    const auto libera = qScopeGuard([&frm] { delete frm.data(); });
    vek::ui::execDialog(frm);
    if (!frm || !frm->Incluido)
        return false;
    empresa = frm->EntCodigo;
    cnpj = frm->FunCGC;
    return true;
}
