// The portability windows as a user drives them from the main menu on the
// sample company in May 2010: internal transfers inserted through every check
// of the save, edited to another kind of origin, viewed record by record and
// deleted one row at a time; the list following a change of month; external
// transfers with the company code's key filter and length check and the
// captions that follow the direction in insert, edit and view; a company
// without plans gets the message and no window.

#include "app/Princ.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "plans/Transferencias.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using vek::test::controle;
using vek::test::DialogScript;
using vek::test::typeInto;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

using Combo = vek::data::DBLookupComboBox;

Combo *combo(QDialog *d, const char *nome)
{
    return controle<Combo>(d, QLatin1String(nome));
}

// Chooses by key value in the data set behind the combo, not by position or text, so a test does
// not depend on the order in which plans are listed.
void escolhe(QDialog *d, const char *nome, const char *campo, const QVariant &valor)
{
    Combo *c = combo(d, nome);
    vek::test::chooseKey(c, c->listSource()->dataSet(), QLatin1String(campo), valor);
}

void digita(QDialog *d, const char *nome, const char *texto)
{
    typeInto(controle<QLineEdit>(d, QLatin1String(nome)), QLatin1String(texto));
}

// A refused save leaves the dialog open, so the scripts can call this again and again and meet one
// check after another.
void grava(QDialog *d)
{
    controle<TDBNavigatorVek>(d, "DBNavigatorVek1")->Button(nbPost)->click();
}

void navega(QDialog *d, TNavigateBtn botao)
{
    controle<TDBNavigatorVek>(d, "DBNavigatorVek1")->Button(botao)->click();
}

// The plan a combo shows, or nothing when it shows none.
QVariant mostrado(QDialog *d, const char *nome)
{
    // Looks at the index first: without a current item the result is an invalid QVariant, whatever
    // key the combo may hold. Test it with isValid, because toInt would turn it into 0.
    Combo *c = combo(d, nome);
    return c->currentIndex() >= 0 ? c->keyValue() : QVariant();
}

QStringList rotulos(QDialog *d)
{
    // The two captions that change with the direction of an external transfer: the group title
    // says which side the company's own plan is on, the label which side the other company is on.
    return {controle<QGroupBox>(d, "grpPlano")->title(), controle<QLabel>(d, "lblCodEmpresa")->text()};
}

} // namespace

class TestTransferencias : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void internasInseridasEditadasVistasEApagadas();
    void internasDeOutroMes();
    void externasComCodigoDaEmpresaERotulos();
    void semPlanosNaoAbre();

private:
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    void abre(const char *extra = "", const char *empresa = "05432", QDate mes = QDate(2010, 5, 1))
    {
        // The parameters are in a different order from the fixture's: the extra SQL comes first
        // here because it is what the tests vary most.
        fx = vek::test::MainWindowFixture::withSample(empresa, mes, extra);
    }
    int conta(const QString &where)
    {
        // The argument starts with the table name and may go on with a condition, as in
        // "Transferencias WHERE traSeq = 0".
        return fx->db().connection().scalar("SELECT COUNT(*) FROM " + where).toInt();
    }
};

void TestTransferencias::cleanup()
{
    fx.reset();
}

void TestTransferencias::internasInseridasEditadasVistasEApagadas()
{
    // Another month's and another company's transfer with the same number.
    abre("INSERT INTO Transferencias (entCodigo, mrfMesAno, traSeq, plnCodigo, tpCodigo, traValor) VALUES "
         "('05432', '2010-01-01', 0, 3, 1, 10), ('01007', '2010-05-01', 0, 1, 1, 20);");
    fx->principal().ItemMenu("Transferencias")->trigger();
    TfrmTransferencias *frm = FormularioAberto<TfrmTransferencias>();
    QVERIFY(frm && frm->isVisible());
    QCOMPARE(frm->windowTitle(), QString("Quadro 44A - Portabilidades Internas"));
    // Empty for the internal transfers, while the external ones name a quadro in the same
    // property.
    QCOMPARE(frm->fraFiltroCadastro->QuadrosValidar, QString());
    vek::data::DataSet *lista = frm->sqlCadastro;
    // Three rows now have number 0, but only the one of this company and month may be listed.
    QCOMPARE(lista->recordCount(), 1);
    QCOMPARE(lista->fieldByName("TipoPlanoDestinoSTR").asString(), QString("VGBL"));
    QCOMPARE(lista->fieldByName("TipoPlanoOrigemSTR").asString(), QString("PGBL"));
    // Only the start is compared: the process number and the separator are fixed here, and the
    // text after them is left open.
    QVERIFY2(lista->fieldByName("ProcessoDestinoSTR").asString().startsWith("15414.000202/2009-22 - "),
             qPrintable(lista->fieldByName("ProcessoDestinoSTR").asString()));
    QVERIFY(lista->fieldByName("ProcessoOrigemSTR").asString().startsWith("15414.000101/2009-11 - "));
    QCOMPARE(lista->fieldByName("traValor").displayText(), QString("152.340,75"));

    // A transfer between the two traditional pension plans, through every check.
    DialogScript script;
    script.dialog("frmCadTransferenciaDet", [](QDialog *d) {
        QCOMPARE(d->windowTitle(), QString("Quadro 44A - Portabilidades Internas"));
        // Every kind of the company's plans is offered, by name.
        QCOMPARE(combo(d, "cmbTiposPlanosDestino")->count(), 4);
        // Nothing is filled in yet. The save stops at the first failed check, so each of these
        // calls brings exactly one message, and the fields are filled in the order in which the
        // checks run.
        grava(d);
        escolhe(d, "cmbTiposPlanosDestino", "TPCODIGO", 1);
        // Choosing the kind narrows the plans: kind 1 leaves two, plans 3 and 4, which are used
        // below as destination and origin.
        QCOMPARE(combo(d, "cmbProcPlanBen")->count(), 2);
        grava(d);
        escolhe(d, "cmbProcPlanBen", "plnCodigo", 3);
        grava(d);
        escolhe(d, "cmbTiposPlanosOrigem", "TPCODIGO", 1);
        grava(d);
        escolhe(d, "cmbProcPlanBenOrigem", "plnCodigo", 3);
        grava(d);
        digita(d, "edtValor", "1500");
        grava(d);
        digita(d, "edtQtd", "2");
        grava(d);
        // Zero counts as filled in; only an empty field brings the Carregamento message.
        digita(d, "edtCarregamento", "0");
        grava(d); // from the plan to itself
        QVERIFY(d->isVisible());
        // Only the origin plan changes, from 3 to 4. The kinds are still equal, so a transfer
        // within one kind is allowed as long as the plans differ.
        escolhe(d, "cmbProcPlanBenOrigem", "plnCodigo", 4);
        grava(d);
        QVERIFY(!d->isVisible());
    });
    // Eight messages for the first eight saves, in the same order; the ninth save is the one that
    // stores. Moving a check in the form means moving its text here.
    for (const char *m : {"O campo Tipo de Plano Destino deve ser preenchido.",
                          "O campo Processo de Plano Destino deve ser preenchido.",
                          "O campo Tipo de Plano Origem deve ser preenchido.",
                          "O campo Processo de Plano Origem deve ser preenchido.",
                          "O campo Valor Transferido deve ser preenchido.",
                          "O campo Nº de Transferidos deve ser preenchido.",
                          "O campo Carregamento deve ser preenchido.",
                          "Os campos Tipo e Processo de destino não podem ser iguais aos de origem."})
        script.message(MessageType::Error, QString::fromUtf8(m));
    frm->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The number 1 follows the sample's 0. Both kinds are 1 here and traTipoPlanoTransf is 'O'.
    QCOMPARE(conta("Transferencias WHERE entCodigo = '05432' AND mrfMesAno = '2010-05-01' AND traSeq = 1 "
                   "AND tpCodigo = 1 AND plnCodigo = 3 AND tpCodigoOrigem = 1 AND plnCodigoOrigem = 4 "
                   "AND traValor = 1500 AND traQtd = 2 AND traCarregPost = 0 AND traTipoPlanoTransf = 'O'"),
             1);
    QCOMPARE(lista->recordCount(), 2);

    // Edited: the plans of the record are shown; another origin kind offers
    // its own plans, and the old plan no longer counts as chosen.
    QVERIFY(lista->locate("traSeq", 1));
    // Each process combo has to start on the stored plan, 3 and 4, even though its list depends on
    // the kind chosen beside it.
    script.dialog("frmCadTransferenciaDet", [](QDialog *d) {
        QCOMPARE(mostrado(d, "cmbProcPlanBen").toInt(), 3);
        QCOMPARE(mostrado(d, "cmbProcPlanBenOrigem").toInt(), 4);
        escolhe(d, "cmbTiposPlanosOrigem", "TPCODIGO", 7);
        // Plan 4 is not of kind 7, so the combo must drop it. If the old key still counted, the
        // next save would store kind 7 with a plan of kind 1.
        QVERIFY(!mostrado(d, "cmbProcPlanBenOrigem").isValid());
        grava(d);
        escolhe(d, "cmbProcPlanBenOrigem", "plnCodigo", 2);
        grava(d);
        QVERIFY(!d->isVisible());
    });
    script.message(MessageType::Error, "O campo Processo de Plano Origem deve ser preenchido.");
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The destination is still of kind 1, yet the letter has gone from 'O' to 'P': it follows the
    // kind of the origin and is worked out again on an edit.
    QCOMPARE(conta("Transferencias WHERE traSeq = 1 AND tpCodigoOrigem = 7 AND plnCodigoOrigem = 2 "
                   "AND traTipoPlanoTransf = 'P' AND mrfMesAno = '2010-05-01'"),
             1);

    // Viewed: each record shows its own plans as the navigator moves.
    QVERIFY(lista->locate("traSeq", 1));
    // The view opens on record 1, whose origin is plan 2 since the edit. First goes to the
    // sample's record 0, from plan 1 to plan 2, and last comes back; combos that were not
    // refreshed would keep the other record's plans.
    script.dialog("frmCadTransferenciaDet", [](QDialog *d) {
        QVERIFY(!combo(d, "cmbTiposPlanosDestino")->isEnabled());
        QCOMPARE(mostrado(d, "cmbProcPlanBenOrigem").toInt(), 2);
        navega(d, nbFirst);
        QCOMPARE(mostrado(d, "cmbProcPlanBen").toInt(), 2);
        QCOMPARE(mostrado(d, "cmbProcPlanBenOrigem").toInt(), 1);
        navega(d, nbLast);
        QCOMPARE(mostrado(d, "cmbProcPlanBen").toInt(), 3);
        QCOMPARE(mostrado(d, "cmbProcPlanBenOrigem").toInt(), 2);
    });
    frm->fraFiltroCadastro->btnVisualiza->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    // Deleted: only the row of this company, month and number.
    QVERIFY(lista->locate("traSeq", 0));
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes);
    frm->fraFiltroCadastro->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Of the three rows numbered 0, the January one and the one of company 01007 must remain. A
    // delete by number alone would leave none.
    QCOMPARE(conta("Transferencias WHERE traSeq = 0"), 2);
    QCOMPARE(conta("Transferencias WHERE entCodigo = '05432' AND mrfMesAno = '2010-05-01'"), 1);
    QCOMPARE(lista->recordCount(), 1);
    // The list must have been read again and now stand on the remaining row.
    QCOMPARE(lista->fieldByName("traSeq").asInteger(), 1);
}

void TestTransferencias::internasDeOutroMes()
{
    // In January 2010 the company runs pension too.
    abre("UPDATE Entidades SET pdeOperPrevidencia = -1, pdeOperVida = -1 WHERE entCodigo = '05432' "
         "AND mrfMesAno = '2010-01-01';"
         "INSERT INTO Transferencias (entCodigo, mrfMesAno, traSeq, plnCodigo, tpCodigo, traValor, tpCodigoOrigem, "
         "plnCodigoOrigem) VALUES ('05432', '2010-01-01', 0, 3, 1, 10, 1, 4), ('05432', '2010-01-01', 1, 4, 1, 11, 1, 3);");
    // Opened by the function itself, not through the menu item as in the test above.
    AbreTransferencias();
    vek::data::DataSet *lista = FormularioAberto<TfrmTransferencias>()->sqlCadastro;
    QCOMPARE(lista->recordCount(), 1);
    // The month changes while the window is open, and the list must follow without being reopened.
    fx->principal().DefineReferencia("05432", QDate(2010, 1, 1));
    // Checked before lista is used again, since that pointer was taken from the form and would
    // dangle if the change of month had closed it.
    QVERIFY(FormularioAberto<TfrmTransferencias>());
    QCOMPARE(lista->recordCount(), 2);
    QCOMPARE(lista->fieldByName("traValor").asFloat(), 10.0);
    QCOMPARE(lista->fieldByName("TipoPlanoDestinoSTR").asString(), QString("Previdência Tradicional"));
    fx->principal().DefineReferencia("05432", QDate(2010, 5, 1));
    QCOMPARE(lista->recordCount(), 1);
    // Going back must bring the May row again, with plan 2 as its destination, and not leave
    // January's plans 3 and 4 on show.
    QCOMPARE(lista->fieldByName("plnCodigo").asInteger(), 2);
}

void TestTransferencias::externasComCodigoDaEmpresaERotulos()
{
    abre();
    fx->principal().ItemMenu("PortabilidasExternas1")->trigger();
    TfrmPortaExternas *frm = FormularioAberto<TfrmPortaExternas>();
    QVERIFY(frm && frm->isVisible());
    QCOMPARE(frm->fraFiltroCadastro->QuadrosValidar, QString("316"));
    vek::data::DataSet *lista = frm->sqlCadastro;
    QCOMPARE(lista->recordCount(), 2);
    // The first record is an acceptance from company 01007 and the second a cession; the view
    // below relies on this order.
    QCOMPARE(lista->fieldByName("TipoTransferenciaSTR").asString(), QString("Aceitação"));
    QCOMPARE(lista->fieldByName("TipoPlanoSTR").asString(), QString("PGBL"));
    QCOMPARE(lista->fieldByName("traEntCodigo").asString(), QString("01007"));
    lista->next();
    QCOMPARE(lista->fieldByName("TipoTransferenciaSTR").asString(), QString("Cessão"));
    QCOMPARE(lista->fieldByName("TipoPlanoSTR").asString(), QString("Previdência Tradicional"));

    // Viewed: the captions and the company code of each record; the code cannot be changed.
    lista->first();
    DialogScript script;
    script.dialog("frmPortaExternasDet", [](QDialog *d) {
        QLineEdit *msk = controle<QLineEdit>(d, "mskCodEmpresa");
        QCOMPARE(rotulos(d), QStringList({"Plano Destino", "Cód. da Empresa de Origem:"}));
        // The mask puts a dash before the last digit, so the stored 01007 reads 0100-7.
        QCOMPARE(msk->text(), QString("0100-7"));
        QVERIFY(!msk->isEnabled());
        QCOMPARE(mostrado(d, "cmbProcPlanBen").toInt(), 1);
        navega(d, nbNext);
        // In a cession the company's own plan is the origin and the other company the destination,
        // the reverse of the record before. The captions have to change with the navigator, not
        // only when the dialog opens.
        QCOMPARE(rotulos(d), QStringList({"Plano Origem", "Cód. da Empresa de Destino:"}));
        QCOMPARE(msk->text(), QString("0101-5"));
        // Checked again because moving to another record must not enable the code in a view.
        QVERIFY(!msk->isEnabled());
        QCOMPARE(mostrado(d, "cmbProcPlanBen").toInt(), 3);
    });
    frm->fraFiltroCadastro->btnVisualiza->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    // Inserted: a letter is refused, backspace works, four digits are too few.
    script.dialog("frmPortaExternasDet", [](QDialog *d) {
        QLineEdit *msk = controle<QLineEdit>(d, "mskCodEmpresa");
        auto *tipo = controle<vek::data::DBRadioGroup>(d, "pnlTipo");
        // No direction is chosen yet, so this is the starting pair of captions, different from the
        // pair of either direction.
        QCOMPARE(rotulos(d), QStringList({"Plano Origem", "Cód. da Empresa de Origem:"}));
        QVERIFY(msk->isEnabled());
        // Keys are sent straight to the field, so it needs the focus, and the cursor has to stand
        // on the first place of the mask for the digit to land there.
        msk->setFocus();
        msk->setCursorPosition(0);
        QTest::keyClicks(msk, "1a");
        // displayText shows the blanks of the mask, so it proves that the 1 was taken and the
        // letter was not.
        QCOMPARE(msk->displayText(), QString("1___-_"));
        // The key filter must let editing keys through; if it took backspace for a wrong
        // character, there would be a second message that the script does not expect.
        QTest::keyClick(msk, Qt::Key_Backspace);
        QCOMPARE(msk->displayText(), QString("____-_"));
        grava(d);
        // Goes to cession and back to acceptance, to see that the captions follow each click and
        // not just the first choice.
        tipo->button(1)->click();
        QCOMPARE(rotulos(d), QStringList({"Plano Origem", "Cód. da Empresa de Destino:"}));
        tipo->button(0)->click();
        QCOMPARE(rotulos(d), QStringList({"Plano Destino", "Cód. da Empresa de Origem:"}));
        grava(d);
        // Four digits pass the check for an empty code but not the one for its length, so this
        // save gets a different message from the one before.
        digita(d, "mskCodEmpresa", "0101");
        grava(d);
        digita(d, "mskCodEmpresa", "01015");
        grava(d);
        escolhe(d, "cmbTiposPlanos", "TPCODIGO", 7);
        grava(d);
        escolhe(d, "cmbProcPlanBen", "plnCodigo", 2);
        digita(d, "edtValor", "900");
        digita(d, "edtQtd", "1");
        digita(d, "edtCarregamento", "0");
        grava(d);
        QVERIFY(!d->isVisible());
    });
    // Comes first in the queue because the letter is typed before the first save. The five errors
    // after it belong to the first five saves, and the sixth stores the row.
    script.message(MessageType::Information, "Preencha esse campo apenas com números.");
    for (const char *m : {"O campo Tipo da Portabilidade deve ser preenchido.",
                          "O campo Cód. da Empresa deve ser preenchido.", "O Código da Empresa deve ter 5 dígitos.",
                          "O campo Tipo de Plano deve ser preenchido.", "O campo Processo do Plano deve ser preenchido."})
        script.message(MessageType::Error, QString::fromUtf8(m));
    frm->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The code is stored as its five digits, without the dash of the mask. 'R' is the acceptance
    // chosen last, and kind 7 gives 'P' as it does for internal transfers.
    QCOMPARE(conta("TransferenciasExternas WHERE EntCodigo = '05432' AND mrfMesAno = '2010-05-01' AND traSeq = 2 "
                   "AND traTipoTransf = 'R' AND traEntCodigo = '01015' AND tpCodigo = 7 AND plnCodigo = 2 "
                   "AND traValor = 900 AND traQtd = 1 AND traCarregPost = 0 AND traTipoPlanoTransf = 'P'"),
             1);

    // Edited: the cession becomes an acceptance and the captions follow.
    QVERIFY(lista->locate("traSeq", 1));
    // The stored direction sets the captions as soon as the dialog opens, before any click.
    script.dialog("frmPortaExternasDet", [](QDialog *d) {
        QLineEdit *msk = controle<QLineEdit>(d, "mskCodEmpresa");
        QCOMPARE(rotulos(d), QStringList({"Plano Origem", "Cód. da Empresa de Destino:"}));
        QVERIFY(msk->isEnabled());
        controle<vek::data::DBRadioGroup>(d, "pnlTipo")->button(0)->click();
        QCOMPARE(rotulos(d), QStringList({"Plano Destino", "Cód. da Empresa de Origem:"}));
        digita(d, "mskCodEmpresa", "02003");
        grava(d);
        QVERIFY(!d->isVisible());
    });
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Only the direction and the company code were changed; plan 3 and the letter 'O' must come
    // through the edit as they were.
    QCOMPARE(conta("TransferenciasExternas WHERE traSeq = 1 AND traTipoTransf = 'R' AND traEntCodigo = '02003' "
                   "AND plnCodigo = 3 AND traTipoPlanoTransf = 'O'"),
             1);
    // Found again before reading, so the text checked is that of the edited row wherever the list
    // stands after the save.
    QVERIFY(lista->locate("traSeq", 1));
    QCOMPARE(lista->fieldByName("TipoTransferenciaSTR").asString(), QString("Aceitação"));

    // Deleted: that row only.
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes);
    frm->fraFiltroCadastro->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("TransferenciasExternas WHERE traSeq = 1"), 0);
    // Two sample rows and the inserted one make three, so exactly one may have gone.
    QCOMPARE(conta("TransferenciasExternas"), 2);
}

void TestTransferencias::semPlanosNaoAbre()
{
    // Seguradora Norte has no plan.
    abre("", "01007", QDate(2010, 1, 1));
    DialogScript script;
    // Expected twice, once for each window. The text is only the beginning that both messages
    // share; their endings are compared at the end of the test.
    script.message(MessageType::Error, "É necessário cadastrar um plano PGBL/PAGP/PRGP/VGBL/VAGP/VRGP/VRSA/PRSA/PRI");
    script.message(MessageType::Error, "É necessário cadastrar um plano PGBL/PAGP/PRGP/VGBL/VAGP/VRGP/VRSA/PRSA/PRI");
    AbreTransferencias();
    AbrePortaExternas();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The message must come instead of the window: a form left open behind it would fail here.
    QVERIFY(!FormularioAberto<TfrmTransferencias>() && !FormularioAberto<TfrmPortaExternas>());
    // The two endings differ only in the full stop, so the order of shown() matters: internal
    // transfers first, then external.
    QVERIFY(script.shown().at(0).text.endsWith("registrar uma transferência."));
    QVERIFY(script.shown().at(1).text.endsWith("registrar uma transferência"));
}

QTEST_MAIN(TestTransferencias)
#include "tst_transferencias.moc"
