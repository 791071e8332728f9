// The corporate-act processes: the checks of a save, numbering over the
// whole database, the register as a user drives it (the same processes in
// every month) and the refusal to delete a process that holdings name.

#include "app/Princ.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/KERVODBCtrls.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "registry/CadAtoSocietario.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QToolButton>
#include <QtTest>

using vek::test::DialogScript;
using vek::test::typeInto;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// Outra is recorded for June only while Seguradora has both months, so a test can move company
// 01234 to July and still find its data.
const char *const Empresas = R"(
    INSERT INTO ListaEntidades (entCodigo, ENTNOME) VALUES ('01234', 'Seguradora'), ('05678', 'Outra');
    INSERT INTO MesesReferencia VALUES ('2009-06-01'), ('2009-07-01');
    INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2009-06-01', 'Seguradora'),
        ('01234', '2009-07-01', 'Seguradora'), ('05678', '2009-06-01', 'Outra');
)";

// Puts the cursor at position 0 so that the digits enter from the start of the date, day first:
// "04052009" is stored as 2009-05-04.
void tipaData(TKERVODBDateEdit *e, const QString &digitos)
{
    e->setFocus();
    e->setCursorPosition(0);
    QTest::keyClicks(e, digitos);
}

} // namespace

// QtTest runs the private slots one after another, and checksInOrder once for each row of
// checksInOrder_data. The tests that need a database and a main window build their own fixture and
// share nothing through it.
class TestAtoSocietario : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void checksInOrder_data();
    void checksInOrder();
    void registersProcessesForEveryMonth();
    void processUsedByAHoldingStays();

private:
    // Null until a test builds it, so conta may be called only after that.
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    // The condition is pasted into the SQL as it stands, so text values must bring their own
    // quotes, as in "ENTCODIGO = '01234'".
    int conta(const QString &where)
    {
        return fx->db().connection().scalar("SELECT COUNT(*) FROM AtoSocietarioProcesso WHERE " + where).toInt();
    }
};

// QtTest calls this after each test and each data row. The rows of checksInOrder build no fixture,
// and resetting the null pointer then does nothing.
void TestAtoSocietario::cleanup()
{
    fx.reset();
}

void TestAtoSocietario::checksInOrder_data()
{
    QTest::addColumn<QVariant>("ato");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("mensagem");
    const QDate d(2009, 5, 4);
    QTest::newRow("complete") << QVariant(3) << "15414.000001/2009-10" << d << "";
    // All three values are missing here, yet the act alone is named: the checks stop at the first
    // failure, and the act comes first.
    QTest::newRow("no act, nothing else") << QVariant() << "" << QDate() << "O campo \"Ato Societário\" não foi preenchido.";
    // Three spaces count as no number. The date is missing too, so this row also fixes that the
    // number is checked before the date.
    QTest::newRow("blank number") << QVariant(3) << "   " << QDate() << "O campo \"Número do processo\" não foi preenchido.";
    // A number of "1" is enough to reach the date check, so the layout of the number is not what
    // is refused here.
    QTest::newRow("no date") << QVariant(3) << "1" << QDate() << "O campo \"Data do processo\" não foi preenchido.";
}

void TestAtoSocietario::checksInOrder()
{
    QFETCH(QVariant, ato);
    QFETCH(QString, numero);
    QFETCH(QDate, data);
    QFETCH(QString, mensagem);
    QCOMPARE(VerificaAtoSocietario(ato, numero, data).Mensagem, mensagem);
}

void TestAtoSocietario::registersProcessesForEveryMonth()
{
    fx = std::make_unique<vek::test::MainWindowFixture>([](vek::test::TestDb &db) { db.exec(Empresas); }, "05678",
                                                        QDate(2009, 6, 1));
    // The other company's first process is the first of the database.
    fx->principal().ItemMenu("AtoSocietrio1")->trigger();
    TfrmCadAtoSocietario *frm = FormularioAberto<TfrmCadAtoSocietario>();
    QVERIFY(frm && frm->isVisible());
    QVERIFY(!frm->fraFiltroCadastro->SpeedButton1->isVisible());
    DialogScript script;
    // The window must be gone after the post button is pressed, which is how an accepted save
    // shows itself to the user.
    auto completo = [](QDialog *dlg) {
        auto *d = static_cast<TfrmCadAtoSocietarioDet *>(dlg);
        // A combo box emits activated for a choice of the user, not for an index set by code, so
        // the test emits it by hand. The zero-based index 2 is stored as ATOID 3.
        emit d->cmbAtoSocietario->activated(2); // the third act of the list
        typeInto(d->edtNumProcesso, "15414.000001/2009-10");
        tipaData(d->edtData, "04052009");
        d->DBNavigatorVek1->Button(nbPost)->click();
        QVERIFY(!d->isVisible());
    };
    // Queued before the click, because the window opens and is answered while the click is still
    // being handled.
    script.dialog("frmCadAtoSocietarioDet", completo);
    frm->fraFiltroCadastro->btnInsere->click();
    // Fails if a queued window or message did not come up, and prints what was still awaited.
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("ATSID = 1 AND ENTCODIGO = '05678' AND ATOID = 3 AND ATSDATAPROCESSO = '2009-05-04'"), 1);
    frm->Fecha();
    // Pending events are handled before the register is opened again; frm is then fetched anew,
    // since the old pointer belongs to the closed form.
    QCoreApplication::processEvents();

    // The company's own: refusals in order, then numbered after the other company's.
    fx->principal().DefineReferencia("01234", QDate(2009, 6, 1));
    AbreCadAtoSocietario();
    frm = FormularioAberto<TfrmCadAtoSocietario>();
    // Process 1 exists by now but belongs to 05678, so an empty list shows that the register is
    // limited to the current company.
    QCOMPARE(frm->sqlCadastro->recordCount(), 0);
    script.dialog("frmCadAtoSocietarioDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmCadAtoSocietarioDet *>(dlg);
        // Each refused save leaves the window open and puts the focus on the field at fault, so
        // the three saves walk from the act to the number to the date, and the fourth goes
        // through.
        d->DBNavigatorVek1->Button(nbPost)->click();
        QCOMPARE(d->focusWidget(), d->cmbAtoSocietario);
        emit d->cmbAtoSocietario->activated(0);
        typeInto(d->edtNumProcesso, " ");
        d->DBNavigatorVek1->Button(nbPost)->click();
        QCOMPARE(d->focusWidget(), d->edtNumProcesso);
        typeInto(d->edtNumProcesso, "15414.000002/2009-20");
        d->DBNavigatorVek1->Button(nbPost)->click();
        QCOMPARE(d->focusWidget(), d->edtData);
        QVERIFY(d->isVisible());
        tipaData(d->edtData, "01062009");
        d->DBNavigatorVek1->Button(nbPost)->click();
    });
    // Queued after the window because they appear while its handler runs, one for each of the
    // three refused saves.
    script.message(MessageType::Error, "O campo \"Ato Societário\" não foi preenchido.")
        .message(MessageType::Error, "O campo \"Número do processo\" não foi preenchido.")
        .message(MessageType::Error, "O campo \"Data do processo\" não foi preenchido.");
    frm->fraFiltroCadastro->btnInsere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("ATSID = 2 AND ENTCODIGO = '01234' AND ATOID = 1 AND ATSNUMPROCESSO = '15414.000002/2009-20'"), 1);
    QCOMPARE(frm->sqlCadastro->recordCount(), 1);
    // Index 0 was chosen and stored as act 1; the list shows that act by its description and not
    // by its key.
    QCOMPARE(frm->sqlCadastro->fieldByName("atodescricao").asString(), QString("Constituição"));

    // Edit keeps the key; another month lists the same process.
    script.dialog("frmCadAtoSocietarioDet", [](QDialog *dlg) {
        auto *d = static_cast<TfrmCadAtoSocietarioDet *>(dlg);
        typeInto(d->edtNumProcesso, "15414.000003/2009-30");
        d->DBNavigatorVek1->Button(nbPost)->click();
    });
    frm->fraFiltroCadastro->btnEdita->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("ATSID = 2 AND ATSNUMPROCESSO = '15414.000003/2009-30'"), 1);
    // The register stays open while the month changes, and the same form must still list the
    // process under its key 2.
    fx->principal().DefineReferencia("01234", QDate(2009, 7, 1));
    QCOMPARE(frm->sqlCadastro->recordCount(), 1);
    QCOMPARE(frm->sqlCadastro->fieldByName("ATSID").asInteger(), 2);

    // A process no holding names is deleted.
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes);
    frm->fraFiltroCadastro->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(conta("ENTCODIGO = '01234'"), 0);
    QCOMPARE(frm->sqlCadastro->recordCount(), 0);
}

// The holding belongs to June while the fixture opens in July, so the refusal has to look beyond
// the current month.
void TestAtoSocietario::processUsedByAHoldingStays()
{
    fx = std::make_unique<vek::test::MainWindowFixture>(
        [](vek::test::TestDb &db) {
            db.exec(Empresas);
            db.exec(R"(
                INSERT INTO AtoSocietarioProcesso (ATSID, ENTCODIGO, ATOID, ATSNUMPROCESSO, ATSDATAPROCESSO)
                    VALUES (4, '01234', 5, '15414.000004/2009-40', '2009-03-02');
                INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesNatureza) VALUES ('01234', '2009-06-01', 0, 'J'),
                    ('01234', '2009-06-01', 1, 'J');
                INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, pesIDParticipada, tpoid, atsid)
                    VALUES ('01234', '2009-06-01', 1, 0, 3, 4);
            )");
        },
        "01234", QDate(2009, 7, 1));
    // Asks the rule directly, without the form: a reason for process 4, and empty text for key 5,
    // which no holding names.
    QCOMPARE(MotivoExclusaoAtoSocietario(fx->db().connection(), 4),
             QString("Este processo não pode ser excluído pois está sendo usado em participação acionária"));
    QVERIFY(MotivoExclusaoAtoSocietario(fx->db().connection(), 5).isEmpty());

    AbreCadAtoSocietario();
    DialogScript script;
    // The user confirms first and the refusal comes after the Yes, so the order of these two
    // messages matters.
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes)
        .message(MessageType::Error, "Este processo não pode ser excluído pois está sendo usado em participação acionária");
    FormularioAberto<TfrmCadAtoSocietario>()->fraFiltroCadastro->btnDeleta->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The process must survive both in the table and in the open list.
    QCOMPARE(conta("ATSID = 4"), 1);
    QCOMPARE(FormularioAberto<TfrmCadAtoSocietario>()->sqlCadastro->recordCount(), 1);
}

// The class is declared in this source file, so the generated moc code has to be included here for
// its slots to be found.
QTEST_MAIN(TestAtoSocietario)
#include "tst_atosocietario.moc"
