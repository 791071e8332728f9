/*
 * Asks for the code, name and CNPJ of a new company and hands them back only once they pass the
 * checks. AbreNovaEmpresa creates the dialog, gives it the codes already taken and runs it
 * modally. The create button sends the typed values to VerificaNovaEmpresa, which only reads the
 * database and returns the first problem found. A problem moves the focus to its field and is
 * thrown as an EVekError, so the dialog is accepted only when there is none. The two edit masks
 * serve both ways: they shape the typing and turn the displayed text back into a bare value.
 */
#include "database/NovaEmpresa.h"

#include "frame/Controles.h"
#include "frame/Global.h"
#include "platform/data/EditMask.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TypingLimit.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace novaempresa_detail {
// Built on the first call and shared from then on, so the field's input mask and the reading of
// its text can't diverge.
const vek::data::EditMask &mascaraCodigo()
{
    static const vek::data::EditMask m(QStringLiteral("0000-0;0;_"));
    return m;
}
const vek::data::EditMask &mascaraCNPJ()
{
    static const vek::data::EditMask m(QStringLiteral("##.###.###/####-##;0"));
    return m;
}
} // namespace novaempresa_detail

namespace novaempresa_detail {
// "0 - Sociedades Seguradoras, 1 - ...": the markets by the first digit of their companies' codes.
QString listaMercados(vek::sql::Connection &db)
{
    // Markets with a null prefix are left out, as no first digit could select them.
    vek::sql::Query q(db, QStringLiteral("SELECT MERPREFIXO, merDescricao FROM Mercados "
                                         "WHERE MERPREFIXO IS NOT NULL ORDER BY MERPREFIXO"));
    q.exec();
    QStringList mercados;
    while (q.next())
        mercados << vek::sql::toText(q.value(0)) + QStringLiteral(" - ") + vek::sql::toText(q.value(1));
    return mercados.join(QStringLiteral(", "));
}
} // namespace novaempresa_detail

// The checks run in field order and stop at the first failure. For "05432", "0" must be a
// MERPREFIXO, then the whole code must be absent from existentes, ListaEntidades and Entidades.
// The comparison with existentes is exact, so its codes must come without the dash.
TErroNovaEmpresa VerificaNovaEmpresa(vek::sql::Connection &db, const QString &codigo, const QString &nome,
                                     const QString &cnpj, const QStringList &existentes)
{
    // An incomplete code is no code: the mask asks for its five digits.
    if (codigo.trimmed().length() < 5)
        return {QStringLiteral("Entre com o código da empresa"), 0};
    // The first digit says the market; a company of no market would have no menus.
    if (!db.scalar(QStringLiteral("SELECT 1 FROM Mercados WHERE MERPREFIXO = :prefixo"),
                   {{QStringLiteral("prefixo"), codigo.left(1)}})
             .isValid())
        return {QStringLiteral("O primeiro dígito do código da empresa não corresponde a nenhum mercado. "
                               "Mercados, pelo primeiro dígito: %1.")
                    .arg(novaempresa_detail::listaMercados(db)),
                0};
    // An existing code would rename that company in the list and mix two names in its months.
    if (existentes.contains(codigo)
        || db.scalar(QStringLiteral("SELECT 1 FROM ListaEntidades WHERE entCodigo = :e UNION ALL "
                                    "SELECT 1 FROM Entidades WHERE entCodigo = :e"),
                     {{QStringLiteral("e"), codigo}})
               .isValid())
        return {QStringLiteral("Já existe uma empresa com o código %1.").arg(FormataCodigoEntidade(codigo)), 0};
    if (nome.trimmed().isEmpty())
        return {QStringLiteral("Entre com o nome da empresa"), 1};
    if (cnpj.trimmed().isEmpty())
        return {QStringLiteral("Entre com o CNPJ da empresa"), 2};
    // VerificaCNPJ reports a bad number by throwing; catching it here lets the message travel with
    // field 2, like the other refusals. Exceptions of other types pass through.
    try {
        VerificaCNPJ(cnpj);
    } catch (const EVekError &e) {
        return {e.message(), 2};
    }
    // An empty message with Campo at -1: callers must test Mensagem before using Campo as an
    // index.
    return {};
}

TfrmNovaEmpresa::TfrmNovaEmpresa(QWidget *owner) : TFormVEK(owner)
{
    setObjectName(QStringLiteral("frmNovaEmpresa"));
    setWindowTitle(QStringLiteral("Criação de Nova Empresa"));
    txtCodigo = new QLineEdit(this);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    txtCodigo->setInputMask(novaempresa_detail::mascaraCodigo().inputMask());
    txtNome = new QLineEdit(this);
    txtNome->setObjectName(QStringLiteral("txtNome"));
    vek::ui::limitTyping(txtNome, 120);
    txtCGC = new QLineEdit(this);
    txtCGC->setObjectName(QStringLiteral("txtCGC"));
    txtCGC->setInputMask(novaempresa_detail::mascaraCNPJ().inputMask());
    btnCria = controles::Botao(this, "btnCria", QStringLiteral("&Criar"), QStringLiteral("Criar nova empresa"), true);
    btnCancela = controles::Botao(this, "btnCancela", QStringLiteral("&Cancelar"),
                                  QStringLiteral("Abortar todas as ações realizadas na tela"));
    QFormLayout *campos = controles::Disposicao(this, {btnCria, btnCancela});
    campos->addRow(QStringLiteral("Código:"), txtCodigo);
    campos->addRow(QStringLiteral("Nome:"), txtNome);
    campos->addRow(QStringLiteral("CNPJ:"), txtCGC);
    resize(420, 140);

    // btnCriaClick throws on a refusal, and Qt doesn't support exceptions leaving a slot through
    // its signal code, hence the guarded connection. Cancelling needs only the plain one.
    vek::ui::connectGuarded(btnCria, &QPushButton::clicked, this, [this] { btnCriaClick(); });
    connect(btnCancela, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfrmNovaEmpresa::Codigo() const
{
    // The displayed text carries the mask's dash, which the mask takes out: "0543-2" gives
    // "05432".
    return novaempresa_detail::mascaraCodigo().value(txtCodigo->displayText()).trimmed();
}

QString TfrmNovaEmpresa::Nome() const
{
    return txtNome->text();
}

QString TfrmNovaEmpresa::CNPJ() const
{
    return novaempresa_detail::mascaraCNPJ().value(txtCGC->displayText()).trimmed();
}

void TfrmNovaEmpresa::FormShow()
{
    txtCodigo->clear();
    txtNome->clear();
    txtCodigo->setFocus();
}

void TfrmNovaEmpresa::btnCriaClick()
{
    const TErroNovaEmpresa erro = VerificaNovaEmpresa(*ConexaoBase, Codigo(), Nome(), CNPJ(), EmpresasExistentes);
    if (!erro.Mensagem.isEmpty()) {
        // The order must match the numbers in TErroNovaEmpresa::Campo: 0 code, 1 name, 2 CNPJ.
        QLineEdit *const campos[] = {txtCodigo, txtNome, txtCGC};
        // The focus moves before the throw, which leaves the method without reaching accept().
        campos[erro.Campo]->setFocus();
        throw EVekError(erro.Mensagem);
    }
    accept();
}

bool AbreNovaEmpresa(QString &codigo, QString &nome, QString &cnpj, const QStringList &existentes)
{
    const std::unique_ptr<TfrmNovaEmpresa> frm(new TfrmNovaEmpresa(DonoFormularios()));
    // Must be set before the dialog runs, since btnCriaClick reads it during the modal loop.
    frm->EmpresasExistentes = existentes;
    if (vek::ui::execDialog(frm.get()) != QDialog::Accepted)
        return false;
    // The caller's strings are written only from here on, so a cancelled dialog leaves them
    // untouched.
    codigo = frm->Codigo().left(5);
    nome = frm->Nome();
    cnpj = frm->CNPJ();
    return true;
}
