/*
 * Changes the name and CNPJ of the current company in the current month. The menu command checks
 * the database file and opens a dialog whose dataset serves only as an edit buffer. On
 * confirmation the dialog compares the fields with their old values, validates them and passes
 * them to a function that updates Pessoas and Entidades in one transaction. The edit is then
 * dropped and the main window is set to the same company and month again, which brings in the new
 * name.
 */
#include "database/MudaNome.h"

#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/Principal.h"
#include "frame/VerificaBase.h"
#include "platform/data/Field.h"
#include "platform/sql/Query.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QPushButton>
#include <memory>

void GravaNomeEmpresa(vek::sql::Connection &db, const QString &empresa, QDate mes, const QVariant &nome,
                      const QVariant &cnpj)
{
    vek::sql::Transaction transacao(db);
    db.execute(QStringLiteral("UPDATE Pessoas SET pesCPFCGC = :pesCPFCGC, pesRazaoSocial = :pesRazaoSocial "
                              "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND pesID = 0"),
               {{QStringLiteral("pesCPFCGC"), cnpj},
                {QStringLiteral("pesRazaoSocial"), nome},
                {QStringLiteral("entCodigo"), empresa},
                {QStringLiteral("mrfMesAno"), mes}});
    // Only this count decides about success; a missing person row in the update above raises
    // nothing. The throw below comes before the commit, so a change already made to Pessoas is not
    // kept.
    const int linhas = db.execute(QStringLiteral("UPDATE Entidades SET entNome = :entNome, entCGC = :entCGC "
                                                 "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"),
                                  {{QStringLiteral("entNome"), nome},
                                   {QStringLiteral("entCGC"), cnpj},
                                   {QStringLiteral("entCodigo"), empresa},
                                   {QStringLiteral("mrfMesAno"), mes}});
    // Nothing renamed is no success.
    if (linhas == 0)
        throw EVekError(QStringLiteral("A empresa %1 não tem o mês %2 nesta base de dados.")
                            .arg(FormataCodigoEntidade(empresa), mes.toString(QStringLiteral("MM/yyyy"))));
    transacao.commit();
}

TfrmMudaNome::TfrmMudaNome(QWidget *owner) : TFormVEK(owner)
{
    setObjectName(QStringLiteral("frmMudaNome"));
    setWindowTitle(QStringLiteral("Mudança de nome e CNPJ da empresa"));
    tblEntidade.setConnection(ConexaoBase);
    // entCodigo and mrfMesAno have no edit of their own; btnOkClick reads them back to tell which
    // row to write and which month to show again.
    tblEntidade.setSql(QStringLiteral("SELECT entCodigo, mrfMesAno, entNome, entCGC FROM Entidades "
                                      "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"));
    // The dialog saves through GravaNomeEmpresa; the dataset only edits.
    tblEntidade.setWritesToDatabase(false);

    txtNome = new vek::data::DBEdit(this);
    txtNome->setObjectName(QStringLiteral("txtNome"));
    txtNome->setDataSource(&dsEntidade);
    txtNome->setDataField(QStringLiteral("entNome"));
    txtNome->setMaxChars(120);
    txtCGC = new TKERVODBCPFCNPJ(this);
    txtCGC->setObjectName(QStringLiteral("txtCGC"));
    txtCGC->SetMode(mCNPJ);
    txtCGC->setDataSource(&dsEntidade);
    txtCGC->setDataField(QStringLiteral("entCGC"));
    btnOk = controles::Botao(this, "btnOk", QStringLiteral("&Aceitar"),
                             QStringLiteral("Confirma as alterações feita na tela"), true);
    btnCancel = controles::Botao(this, "btnCancel", QStringLiteral("&Cancelar"),
                                 QStringLiteral("Aborta todas as ações realizadas na tela"));
    QFormLayout *campos = controles::Disposicao(this, {btnOk, btnCancel});
    campos->addRow(QStringLiteral("Novo nome:"), txtNome);
    campos->addRow(QStringLiteral("Novo CNPJ:"), txtCGC);
    resize(460, 110);

    // btnOkClick throws on refused input, and an exception must not travel through Qt's signal
    // delivery, hence the guarded connection; Cancel needs none.
    vek::ui::connectGuarded(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Closes first so that the open runs with the new parameters, also when a row was loaded before.
void TfrmMudaNome::AbreEntidade(const QString &empresa, QDate mes)
{
    tblEntidade.close();
    DefineParametro(tblEntidade, QStringLiteral("entCodigo"), empresa, vek::FieldType::String);
    DefineParametro(tblEntidade, QStringLiteral("mrfMesAno"), mes, vek::FieldType::Date);
    tblEntidade.open();
}

// Only accept() closes the dialog: a plain return or an exception leaves it open with the typed
// values.
void TfrmMudaNome::btnOkClick()
{
    // Without a row for this company and month there is nothing to edit, so the button just closes
    // the dialog.
    if (!tblEntidade.isActive() || tblEntidade.isEmpty()) {
        accept();
        return;
    }
    tblEntidade.updateRecord(); // the text still in the edits
    // Nothing changed (or typed back as it was): nothing is written, not
    // even the company's name over its person row's.
    const auto igual = [this](const char *campo) {
        // Compared as text, where a NULL and an empty value are equal: a CNPJ that was NULL and is
        // left blank does not count as a change.
        const vek::data::Field &f = tblEntidade.fieldByName(QLatin1String(campo));
        return f.value().toString() == f.oldValue().toString();
    };
    if (igual("entNome") && igual("entCGC")) {
        accept();
        return;
    }
    // A company without a name would leave the header blank.
    if (tblEntidade.fieldByName(QStringLiteral("entNome")).asString().trimmed().isEmpty()) {
        // The focus moves before the throw, since nothing after it runs. A name made only of
        // spaces is refused as well.
        txtNome->setFocus();
        throw EVekError(QStringLiteral("Entre com o nome da empresa"));
    }
    if (!txtCGC->Validate())
        return;
    // The windows are reloaded with the new name: what is being typed in
    // them reaches them first, and a value refused there keeps the old name.
    if (!TFormVEK::LiberaCampos(this))
        return;
    // Copied out while the record is still being edited, because both are needed after the cancel
    // below.
    const QString empresa = tblEntidade.fieldByName(QStringLiteral("entCodigo")).asString();
    const QDate mes = tblEntidade.fieldByName(QStringLiteral("mrfMesAno")).asDate();
    GravaNomeEmpresa(*ConexaoBase, empresa, mes, tblEntidade.fieldByName(QStringLiteral("entNome")).value(),
                     tblEntidade.fieldByName(QStringLiteral("entCGC")).value());
    // The new values are in the database by now, so the buffer's pending edit is simply dropped.
    // If the write throws, this is not reached and the typed text stays.
    tblEntidade.cancel();
    // Without a main window the name is still saved; only the reload is left out.
    if (TServicosPrincipal *principal = Principal())
        principal->DefineReferencia(empresa, mes);
    accept();
}

// An edit can still be pending here, for instance after Cancel, and is dropped before the dataset
// closes.
void TfrmMudaNome::FormClose(AcaoFechamento &Acao)
{
    Q_UNUSED(Acao)
    if (tblEntidade.isEditing())
        tblEntidade.cancel();
    tblEntidade.close();
}

void AbreMudaNome()
{
    // The engine sees damage only on the pages a statement reads: a name
    // written into a damaged file would be said nowhere.
    VerificaBaseIntegra(*ConexaoBase);
    // The unique_ptr frees the dialog on return or exception; a QObject destroyed this way leaves
    // its parent's child list, so the owner does not delete it again.
    const std::unique_ptr<TfrmMudaNome> frm(new TfrmMudaNome(DonoFormularios()));
    frm->AbreEntidade(EmpresaAtual, MesAnoAtual);
    vek::ui::execDialog(frm.get());
}
