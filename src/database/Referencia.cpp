/*
 * Lets the user choose the company and month the program works on, or register new ones, and
 * stores the choice in the registry. FormShow loads the companies into nomes_, PreencheEmpresas
 * fills the combo from it, and cmbEntidadeChange reopens sqlMes for the selected company. The
 * current row of sqlMes is the shared state: the month combo moves it, and btnOkClick reads both
 * company and month from it. Under Obrigatorio the window closes only after a confirmed choice.
 */
#include "database/Referencia.h"

#include "database/NovaEmpresa.h"
#include "database/NovoMes.h"
#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/Principal.h"
#include "platform/data/DataControls.h"
#include "platform/settings/Registry.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <memory>

// A variable, so the action can be replaced. FormClose goes on after calling it, so a replacement
// that returns leaves the window open.
std::function<void()> FinalizaSistema = [] { vek::ui::exitProgram(0); };

QList<QPair<QString, QString>> ListaEmpresas(vek::sql::Connection &db)
{
    // Entidades holds a row per company and month, so the name comes from the latest month: a
    // company named A in January and B in February is listed once, as B.
    vek::sql::Query sqlEntidade(db, QStringLiteral("SELECT DISTINCT E.entCodigo, E.entNome FROM Entidades E "
                                                   "WHERE E.mrfMesAno = (SELECT MAX(mrfMesAno) FROM Entidades t4 "
                                                   "WHERE t4.entCodigo = E.entCodigo) ORDER BY E.entNome"));
    sqlEntidade.exec();
    QList<QPair<QString, QString>> r;
    while (sqlEntidade.next())
        r.append({vek::sql::toText(sqlEntidade.value(0)), vek::sql::toText(sqlEntidade.value(1))});
    return r;
}

QString TextoEmpresa(const QString &codigo, const QString &nome)
{
    return FormataCodigoEntidade(codigo) + QStringLiteral(" - ") + nome;
}

void GravaReferencia(const QString &empresa, QDate mes)
{
    vek::settings::RegistryKey chave(ChaveVEKKERVO);
    chave.deleteValue(QStringLiteral("Empresa"));
    chave.deleteValue(QStringLiteral("MesAno"));
    chave.writeString(QStringLiteral("Empresa"), empresa);
    // Only month and year are kept: 1 March 2024 is stored as 03/2024.
    chave.writeString(QStringLiteral("MesAno"), mes.toString(QStringLiteral("MM/yyyy")));
}

TfrmReferencia::TfrmReferencia(QWidget *owner) : TFormVEK(owner)
{
    setObjectName(QStringLiteral("frmReferencia"));
    setWindowTitle(QStringLiteral("Empresa e Mês de Referência"));
    IsTAMBRIX = true; // the close-all command leaves it open

    sqlMes.setConnection(ConexaoBase);
    // The order by month is what makes first() in cmbEntidadeChange land on the earliest one.
    sqlMes.setSql(QStringLiteral("SELECT ENTCODIGO, MRFMESANO FROM ENTIDADES WHERE ENTCODIGO = :ENTIDADE "
                                 "ORDER BY ENTCODIGO, MRFMESANO"));
    sqlMes.setReadOnly(true);
    sqlMes.addField(QStringLiteral("MRFMESANO"), vek::FieldType::Date).setDisplayFormat(QStringLiteral("mm/yyyy"));

    cmbEntidade = new QComboBox(this);
    cmbEntidade->setObjectName(QStringLiteral("cmbEntidade"));
    cmbEntidade->setEditable(false);
    cmbEntidade->setMinimumWidth(320);
    btnIncluiEntidade = new QToolButton(this);
    btnIncluiEntidade->setObjectName(QStringLiteral("btnIncluiEntidade"));
    btnIncluiEntidade->setText(QStringLiteral("..."));
    btnIncluiEntidade->setToolTip(QStringLiteral("Cadastrar nova empresa"));
    cmbMes = new vek::data::DBLookupComboBox(this);
    cmbMes->setObjectName(QStringLiteral("cmbMes"));
    cmbMes->setKeyField(QStringLiteral("MRFMESANO"));
    cmbMes->setListField(QStringLiteral("MRFMESANO"));
    cmbMes->setListSource(&dsMes);
    btnIncluiMes = new QToolButton(this);
    btnIncluiMes->setObjectName(QStringLiteral("btnIncluiMes"));
    btnIncluiMes->setText(QStringLiteral("..."));
    btnIncluiMes->setToolTip(QStringLiteral("Cadastrar novo mês"));
    btnOk = controles::Botao(this, "btnOk", QStringLiteral("&Aceitar"), QStringLiteral("Aceita seleção"), true);
    btnCancel = controles::Botao(this, "btnCancel", QStringLiteral("&Cancelar"), QStringLiteral("Cancela seleção"));

    QFormLayout *campos = controles::Disposicao(this, {btnOk, btnCancel});
    auto *empresa = new QHBoxLayout;
    empresa->addWidget(cmbEntidade, 1);
    empresa->addWidget(btnIncluiEntidade);
    campos->addRow(QStringLiteral("Empresa atual"), empresa);
    auto *mes = new QHBoxLayout;
    mes->addWidget(cmbMes, 1);
    mes->addWidget(btnIncluiMes);
    campos->addRow(QStringLiteral("Mês de referência:"), mes);

    vek::ui::connectGuarded(cmbEntidade, &QComboBox::currentIndexChanged, this, [this] { cmbEntidadeChange(); });
    // Choosing a month must also move sqlMes, because btnOkClick takes the month from its current
    // row and not from the combo.
    connect(cmbMes, &vek::data::DBLookupComboBox::keyValueChanged, this, [this](const QVariant &mes) {
        sqlMes.locate(QStringLiteral("MRFMESANO"), mes);
    });
    vek::ui::connectGuarded(btnIncluiEntidade, &QToolButton::clicked, this, [this] { btnIncluiEntidadeClick(); });
    vek::ui::connectGuarded(btnIncluiMes, &QToolButton::clicked, this, [this] { btnIncluiMesClick(); });
    // btnOkClick reports a missing choice by throwing EVekError, and Qt does not support
    // exceptions leaving a slot, hence the guarded connection.
    vek::ui::connectGuarded(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmReferencia::FormShow()
{
    nomes_ = ListaEmpresas(*ConexaoBase);
    cnpjs_.clear();
    PreencheEmpresas(EmpresaAtual);
}

QString TfrmReferencia::EmpresaSelecionada() const
{
    return cmbEntidade->currentIndex() < 0 ? QString() : cmbEntidade->currentData().toString();
}

// Replaces the name of a known code, or appends a new one at the end, out of the name order
// ListaEmpresas gave.
void TfrmReferencia::DefineNome(const QString &codigo, const QString &nome)
{
    for (auto &n : nomes_)
        if (n.first == codigo) {
            n.second = nome; // keeps its place
            return;
        }
    nomes_.append({codigo, nome});
}

void TfrmReferencia::PreencheEmpresas(const QString &codigo)
{
    {
        // Clearing and refilling would emit currentIndexChanged and rerun the month query for
        // passing selections. With signals blocked, cmbEntidadeChange runs once, by the call
        // below, even when the index ends where it was.
        const QSignalBlocker bloqueio(cmbEntidade);
        cmbEntidade->clear();
        for (const auto &n : std::as_const(nomes_))
            cmbEntidade->addItem(TextoEmpresa(n.first, n.second), n.first);
        // findData returns -1 for a code not in the list, which leaves no company selected, and
        // cmbEntidadeChange then returns at once.
        cmbEntidade->setCurrentIndex(cmbEntidade->findData(codigo));
    }
    cmbEntidadeChange();
}

void TfrmReferencia::cmbEntidadeChange()
{
    const QString codigo = EmpresaSelecionada();
    if (codigo.isEmpty())
        return;
    sqlMes.close();
    DefineParametro(sqlMes, QStringLiteral("Entidade"), codigo, vek::FieldType::String);
    sqlMes.open();
    // The current month when the company has it, else its earliest.
    if (!sqlMes.locate(QStringLiteral("MRFMESANO"), MesAnoAtual))
        sqlMes.first();
    // A company without months gives an empty set, and the null key leaves the month combo without
    // a choice.
    cmbMes->setKeyValue(sqlMes.isEmpty() ? QVariant() : sqlMes.fieldByName(QStringLiteral("MRFMESANO")).value());
}

void TfrmReferencia::btnIncluiEntidadeClick()
{
    QString codigo, nome, cnpj;
    QStringList existentes;
    for (const auto &n : std::as_const(nomes_))
        existentes << n.first;
    if (!AbreNovaEmpresa(codigo, nome, cnpj, existentes))
        return;
    DefineNome(codigo, nome);
    // Kept until the next FormShow, so btnIncluiMesClick can pass it on when a month is added for
    // this company.
    cnpjs_.insert(codigo, cnpj);
    PreencheEmpresas(codigo);
}

void TfrmReferencia::btnIncluiMesClick()
{
    const QString codigo = EmpresaSelecionada();
    if (codigo.isEmpty())
        return;
    QString nome;
    for (const auto &n : std::as_const(nomes_))
        if (n.first == codigo)
            nome = n.second;
    QDate mes;
    // For a company not registered during this showing, cnpjs_ has no entry and value() yields the
    // default, an empty one.
    if (!AbreNovoMes(codigo, nome, cnpjs_.value(codigo), mes))
        return;
    // Reopening reruns the query for the company cmbEntidadeChange set, so that the new month can
    // be found and selected.
    sqlMes.close();
    sqlMes.open();
    sqlMes.locate(QStringLiteral("MRFMESANO"), mes);
    cmbMes->setKeyValue(mes);
}

void TfrmReferencia::btnOkClick()
{
    {
        const AmpulhetaEscopo ampulheta;
        if (EmpresaSelecionada().isEmpty()) {
            cmbEntidade->setFocus();
            throw EVekError(QStringLiteral("Selecione uma empresa"));
        }
        if (!sqlMes.isActive() || sqlMes.isEmpty() || cmbMes->currentIndex() < 0) {
            cmbMes->setFocus();
            throw EVekError(QStringLiteral("Selecione um mês de referência"));
        }
        // Both values come from the same row, so the month always belongs to the company.
        const QString empresa = sqlMes.fieldByName(QStringLiteral("ENTCODIGO")).asString();
        const QDate mes = sqlMes.fieldByName(QStringLiteral("MRFMESANO")).asDate();
        // The registry is written last: if DefineReferencia throws, the stored reference stays as
        // it was and the window remains open.
        if (TServicosPrincipal *principal = Principal())
            principal->DefineReferencia(empresa, mes);
        GravaReferencia(empresa, mes);
    }
    // Must be set before accept(), because FormClose takes an unconfirmed close under Obrigatorio
    // as a wish to end the program.
    confirmado_ = true;
    accept();
}

void TfrmReferencia::FormClose(AcaoFechamento &Acao)
{
    if (Obrigatorio && !confirmado_) {
        // Without a reference there is nothing to work on: end or stay.
        if (vek::ui::askYesNo(QStringLiteral("Deseja finalizar o sistema?"), this))
            FinalizaSistema();
        // Set after either answer, so a close without a choice is refused even when
        // FinalizaSistema returns.
        Acao = AcaoFechamento::Nenhuma;
        return;
    }
    sqlMes.close();
}

bool AbreReferencia(bool obrigatorio)
{
    TfrmReferencia *frm = nullptr;
    AbreFormulario(frm);
    // Owns the form and destroys it on return, so confirmado_ starts afresh with each call.
    const std::unique_ptr<TfrmReferencia> dono(frm);
    frm->Obrigatorio = obrigatorio;
    return vek::ui::execDialog(frm) == QDialog::Accepted;
}
