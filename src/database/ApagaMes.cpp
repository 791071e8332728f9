/*
 * Removes one reference month of the current company, from choosing it to setting the main window
 * on another month. ApagaMes checks the file, lets the dialog choose and confirm, closes the open
 * windows and hands the month to ApagaMesEmpresa, which walks the list of TabelasApagaMes inside
 * one transaction. ApagaMesTabelas turns a database error into false and a cause, so the first
 * failing table ends the walk and the uncommitted transaction undoes the earlier ones. The dialog
 * deletes nothing itself: it leaves its answer in Confirmado and MesEscolhido.
 */
#include "database/ApagaMes.h"

#include "frame/BotaoExclusao.h"
#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/Principal.h"
#include "frame/VerificaBase.h"
#include "platform/data/DataControls.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QPushButton>

// The column X puts the tables without an insert order first. With A (no order, monthly), B (order
// 10) and C (order 20) the result is A, C, B. A table with neither an order nor a monthly or
// quarterly mark is left out.
QStringList TabelasApagaMes(vek::sql::Connection &db)
{
    vek::sql::Query sqlTabelas(db, QStringLiteral("SELECT 1 AS X, TABNOME, TABINSERTORDER FROM BIB_TABELAS "
                                                  "WHERE TABFIXA = 0 AND TABINSERTORDER IS NULL "
                                                  "AND (TABMENSAL <> 0 OR TABTRIMESTRAL <> 0) "
                                                  "UNION "
                                                  "SELECT 2 AS X, TABNOME, TABINSERTORDER FROM BIB_TABELAS "
                                                  "WHERE TABFIXA = 0 AND TABINSERTORDER IS NOT NULL "
                                                  "ORDER BY X, TABINSERTORDER DESC"));
    sqlTabelas.exec();
    QStringList r;
    // The name is column 1, after X.
    while (sqlTabelas.next())
        r << vek::sql::toText(sqlTabelas.value(1));
    return r;
}

// Nothing is rolled back here: after false the caller must abandon its transaction.
bool ApagaMesTabelas(vek::sql::Connection &db, const QString &tabela, const QString &empresa, QDate mes, QString *causa)
{
    try {
        QStringList chave;
        ListaChavePrimaria(&db, tabela, &chave);
        if (!chave.contains(QStringLiteral("MRFMESANO"), Qt::CaseInsensitive))
            return true; // reference tables and the quarterly ones keep their rows
        // A table name cannot be a bound parameter, so it goes into the text as a quoted
        // identifier.
        const QString t = vek::sql::identifierLiteral(tabela);
        if (tabela.compare(QLatin1String("MesesReferencia"), Qt::CaseInsensitive) != 0) {
            // Every table that gets here needs an entCodigo column; without one the statement
            // fails and the whole deletion stops.
            db.execute(QStringLiteral("DELETE FROM %1 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno").arg(t),
                       {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("mrfMesAno"), mes}});
            return true;
        }
        // The month stays while another company has it (this company's row
        // of Entidades went earlier in the walk).
        const QVariant outra = db.scalar(QStringLiteral("SELECT DISTINCT entCodigo FROM Entidades WHERE mrfMesAno = :mrfmesano"),
                                         {{QStringLiteral("mrfmesano"), mes}});
        // An invalid value means no row was found. If companies 1 and 2 both have 03/2024 and
        // company 1 deletes it, the query still finds company 2 and the month stays.
        if (!outra.isValid())
            db.execute(QStringLiteral("DELETE FROM %1 WHERE mrfMesAno = :mrfMesAno").arg(t),
                       {{QStringLiteral("mrfMesAno"), mes}});
        return true;
    } catch (const std::exception &e) {
        qWarning("Apagar o mês da tabela %s: %s", qPrintable(tabela), e.what());
        if (causa)
            *causa = QString::fromUtf8(e.what());
        return false;
    }
}

QString ApagaMesEmpresa(vek::sql::Connection &db, const QString &empresa, QDate mes, QString *causa)
{
    vek::sql::Transaction transacao(db);
    for (const QString &tabela : TabelasApagaMes(db))
        if (!ApagaMesTabelas(db, tabela, empresa, mes, causa))
            return tabela; // rolled back when the transaction goes
    // Reached only when every table was cleared.
    transacao.commit();
    return {};
}

// --- the dialog --------------------------------------------------------------------------

TfrmDlgApagaMes::TfrmDlgApagaMes(vek::data::DataSource *meses, QWidget *owner) : TFormVEK(owner)
{
    setObjectName(QStringLiteral("frmDlgApagaMes"));
    setWindowTitle(QStringLiteral("Apagar Mês"));
    cmbMes = new vek::data::DBLookupComboBox(this);
    cmbMes->setObjectName(QStringLiteral("cmbMes"));
    // Key and list are the same column: the list shows the field's display text, while keyValue
    // gives the value that MesEscolhido turns into a date.
    cmbMes->setKeyField(QStringLiteral("mrfMesAno"));
    cmbMes->setListField(QStringLiteral("mrfMesAno"));
    // The source belongs to the caller and must outlive the dialog.
    cmbMes->setListSource(meses);
    btnApagaMes = controles::Botao(this, "btnApagaMes", QStringLiteral("&Apagar"), QStringLiteral("Aceita seleção"), true);
    btnCancela = controles::Botao(this, "btnCancela", QStringLiteral("&Cancelar"), QStringLiteral("Cancela seleção"));
    controles::Disposicao(this, {btnApagaMes, btnCancela})->addRow(QStringLiteral("Mês de referência:"), cmbMes);
    // A plain dialog: no border icons.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    resize(260, 90);

    MarcaBotaoExclusao(btnApagaMes);
    vek::ui::connectGuarded(btnApagaMes, &QPushButton::clicked, this, [this] { btnApagaMesClick(); });
    connect(btnCancela, &QPushButton::clicked, this, [this] {
        Confirmado = false;
        reject();
    });
}

// An invalid date stands for no choice; the callers test for it.
QDate TfrmDlgApagaMes::MesEscolhido() const
{
    return vek::sql::toDate(cmbMes->keyValue());
}

namespace apagames_detail {

// The question before a month goes: the month ("mm/yyyy") and the company,
// its code as the main window shows it and its name.
QString PerguntaApagaMes(const QString &empresa, const QString &nome, const QString &mes)
{
    // The three texts go in by one arg call, so a "%1" inside a company name is not replaced in
    // turn. Code 0001, name Alfa and month 03/2024 end as "03/2024 da empresa 0001 - Alfa?"; with
    // a blank name the dash goes too.
    return QStringLiteral("É recomendável fazer um backup da base antes desta operação. Tem certeza que deseja apagar "
                          "o mês de referência : %1 da empresa %2%3?")
        .arg(mes, empresa, nome.trimmed().isEmpty() ? QString() : QStringLiteral(" - ") + nome.trimmed());
}

} // namespace apagames_detail

void TfrmDlgApagaMes::btnApagaMesClick()
{
    // The exception leaves before accept, so the dialog stays open with the focus on the list.
    if (!MesEscolhido().isValid()) {
        cmbMes->setFocus();
        throw EVekError(QStringLiteral("Escolha o mês de referência a apagar."));
    }
    // Entidades has a row per company and month, so the name is the one recorded for the chosen
    // month. Without a connection the question shows the code alone.
    const QString nome = ConexaoBase ? vek::sql::toText(ConexaoBase->scalar(
                                           QStringLiteral("SELECT ENTNOME FROM Entidades WHERE entCodigo = :e AND "
                                                          "mrfMesAno = :m"),
                                           {{QStringLiteral("e"), EmpresaAtual}, {QStringLiteral("m"), MesEscolhido()}}))
                                     : QString();
    // A whole month goes on "Sim": one Enter must not say it.
    const QString pergunta =
        apagames_detail::PerguntaApagaMes(FormataCodigoEntidade(EmpresaAtual), nome, cmbMes->currentText());
    Confirmado = vek::ui::askYesNo(pergunta, this, vek::ui::Answer::No);
    // "Não" closes the dialog as well, so the caller has to read Confirmado and not the dialog's
    // result.
    accept();
}

void ApagaMes()
{
    // No month is deleted from a damaged file: said before one is chosen. The
    // full check: a row an index lost would stay behind the deletion, without
    // the rows it belongs to.
    VerificaBaseIntegra(*ConexaoBase, vek::sql::CheckDepth::Full);
    // One copy serves the count, the list, the deletion and the new reference, so these steps
    // agree even if EmpresaAtual changes while events are processed below.
    const QString empresa = EmpresaAtual;
    const int meses = ConexaoBase->scalar(QStringLiteral("SELECT COUNT(*) AS Codigo FROM Entidades WHERE entCodigo = :e"),
                                          {{QStringLiteral("e"), empresa}})
                          .toInt();
    // At least one month must remain, since the search for the latest month at the end needs a row
    // to find.
    if (meses < 2) {
        vek::ui::showInformation(QStringLiteral("Não é possível apagar o único mês de referência cadastrado."));
        return;
    }
    vek::data::DataSet sqlMes(*ConexaoBase, QStringLiteral("SELECT mrfMesAno FROM Entidades WHERE entCodigo = :Entidade "
                                                           "ORDER BY mrfMesAno"));
    sqlMes.setReadOnly(true);
    sqlMes.addField(QStringLiteral("mrfMesAno"), vek::FieldType::Date).setDisplayFormat(QStringLiteral("mm/yyyy"));
    DefineParametro(sqlMes, QStringLiteral("Entidade"), empresa, vek::FieldType::String);
    sqlMes.open();
    vek::data::DataSource dsMes(&sqlMes);
    // Stays invalid unless the user confirms, which is how a cancelled dialog is recognised below.
    QDate mes;
    {
        // The block destroys the dialog, and the list bound to dsMes, before the dataset is
        // closed.
        TfrmDlgApagaMes dialogo(&dsMes, DonoFormularios());
        vek::ui::execDialog(&dialogo);
        if (dialogo.Confirmado)
            mes = dialogo.MesEscolhido();
    }
    sqlMes.close();
    if (!mes.isValid())
        return;

    // Nothing has been changed yet, so a window that refuses to close simply ends the command.
    if (!TFormVEK::FechaFormularios())
        return;
    // Lets pending events run before the deletion occupies the thread.
    QCoreApplication::processEvents();
    QString falha, causa;
    {
        // The scope ends the hourglass before a message is shown.
        const AmpulhetaEscopo ampulheta;
        falha = ApagaMesEmpresa(*ConexaoBase, empresa, mes, &causa);
    }
    if (!falha.isEmpty()) {
        // Nothing was deleted; the cause (a lock, a full disk, a constraint) tells the user what to mend.
        vek::ui::showError(QStringLiteral("Não foi possível apagar a tabela %1. Processo interrompido.\n\n%2").arg(falha, causa));
        return;
    }
    // QDate wants "MM" for the month, unlike the "mm/yyyy" of the dataset field above.
    vek::ui::showInformation(QStringLiteral("Mês %1 apagado com sucesso.").arg(mes.toString(QStringLiteral("MM/yyyy"))));
    // The main window needs a new reference only when its own month went. With 01, 02 and 03/2024
    // and 03/2024 current and deleted, 02/2024 takes its place; deleting 01/2024 changes nothing
    // there.
    if (mes == MesAnoAtual) {
        const QDate ultimo = vek::sql::toDate(ConexaoBase->scalar(
            QStringLiteral("SELECT MAX(mrfMesAno) FROM Entidades WHERE entCodigo = :e"), {{QStringLiteral("e"), empresa}}));
        if (TServicosPrincipal *principal = Principal()) {
            principal->DefineReferencia(empresa, ultimo);
            principal->AtualizaMesAnoSQL();
        }
    }
}
