// Compiling rules in bulk and creating rules from the rule-base editor: the
// typed list, the one number allocator, cloning and empty rules by column
// name, and the assembly dialog's stop, continue and failure paths.

#include "app/Princ.h"
#include "frame/Global.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/FxTables.h"
#include "support/MainWindowFixture.h"
#include "support/MesExemplo.h"
#include "validation/MontaRegra.h"
#include "validation/MostraRegras.h"
#include "validation/PaginaRegraV.h"
#include "validation/ValidaRegras.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using vek::test::DialogScript;
using vek::ui::Answer;
using vek::ui::MessageType;

// Each test gets a new window, database and rule compiler from init, so numbers allocated or rules
// compiled in one test are not seen by the next. The dialog tests queue their DialogScript first
// and click afterwards, because the click does not return until the dialog is done.
class TestMontaRegra : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listParser_data();
    void listParser();
    void listParserRefusesText();
    void cloneAndEmptyRulesShareOneAllocator();
    void emptyRulesFromATypedNumberSkipUsedOnes();
    void assemblyStopsAndReportsTheStop();
    void listModeStopAndContinue();
    void listModeShowsItsFailure();
    void creationDialogClonesARange();

private:
    vek::sql::Connection &db() { return fx->db().connection(); }
    QVariant valor(const QString &sql) { return db().scalar(sql); }
    TfrmMostraRegras *abre();
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    std::unique_ptr<TdmValidaRegras> compilador;
};

void TestMontaRegra::init()
{
    fx = std::make_unique<vek::test::MainWindowFixture>(
        [](vek::test::TestDb &db) {
            // The tables come first, as the sample month and the extra rules are inserted into
            // them. Clearing REGSQLEXP of 101 and 102 gives the assembly tests their proof: a
            // non-empty text there later can come only from a compile run in the test.
            vek::test::createFxTables(db);
            db.exec(vek::test::MesExemplo);
            // A value rule that cannot compile, and an action rule that is never compiled.
            db.exec("INSERT INTO REGRAS (REGID, REGTIPO, OPCODIGO, REGEXPOP1, REGEXPOP2, REGINICIOVIGENCIA, "
                    "REGFIMVIGENCIA) VALUES (9001, 'V', '=', '#NAOEXISTE.CAMPO', '1', '2001-01-01', '2100-01-01');"
                    "INSERT INTO REGRAS (REGID, REGTIPO, REGSQLEXP) VALUES (9002, 'D', 'guardado');"
                    "UPDATE REGRAS SET REGSQLEXP = NULL WHERE REGID IN (101, 102)");
        },
        "01234", QDate(2009, 8, 1));
    // This fixture owns the compiler and the global holds a plain pointer to it, so the two must
    // be set and dropped together.
    compilador = std::make_unique<TdmValidaRegras>();
    dmValidaRegras = compilador.get();
    // Has to run before abre(), because the editor's buttons work through actions registered
    // beforehand; the tests below click btnMontarRegras and btnCriarRegra.
    RegistraAcoesMontaRegra();
}

void TestMontaRegra::cleanup()
{
    // The action map outlives a single test, so it is emptied here to keep one test's
    // registrations out of the next.
    AcoesMostraRegras().clear();
    // The window goes first, while the compiler and the global pointing to it still exist; the
    // global is nulled last so that it does not keep the address of a destroyed object.
    fx.reset();
    compilador.reset();
    dmValidaRegras = nullptr;
}

TfrmMostraRegras *TestMontaRegra::abre()
{
    // The window is found by object name below the main window, which keeps ownership. The result
    // is null if no such child exists, and the callers use it without checking.
    AbreMostraRegras();
    return fx->principal().findChild<TfrmMostraRegras *>("frmMostraRegras");
}

void TestMontaRegra::listParser_data()
{
    QTest::addColumn<QString>("texto");
    // Single numbers and ranges are expected in separate lists, so their relative order in the
    // text is lost: in "1,3,5-12,4" the 4 joins 1 and 3, and the range stands apart as 5, 12.
    QTest::addColumn<QList<int>>("numeros");
    QTest::addColumn<QList<int>>("intervalos"); // pairs, flattened
    QTest::newRow("the help's example") << "1,3,5-12,4" << QList<int>{1, 3, 4} << QList<int>{5, 12};
    // A range typed downwards comes back with its bounds swapped, 12-10 as 10, 12, and the blanks
    // after the commas are ignored.
    QTest::newRow("blanks, a downward range") << "1-5, 9, 12-10" << QList<int>{9} << QList<int>{1, 5, 10, 12};
    QTest::newRow("trailing comma") << "7," << QList<int>{7} << QList<int>{};
    // A dash with nothing after it does not open a range: "8-" counts as the single number 8.
    QTest::newRow("trailing dash") << "7,8-" << QList<int>{7, 8} << QList<int>{};
    QTest::newRow("empty") << "  " << QList<int>{} << QList<int>{};
    // Differs from the single trailing comma above: with two commas the last piece is empty, and
    // the expected result is two empty lists, without the 7.
    QTest::newRow("empty last piece") << "7,," << QList<int>{} << QList<int>{};
}

void TestMontaRegra::listParser()
{
    QFETCH(QString, texto);
    QFETCH(QList<int>, numeros);
    QFETCH(QList<int>, intervalos);
    const TListaMontagem l = InterpretaListaMontagem(texto);
    QCOMPARE(l.Numeros, numeros);
    QList<int> planos;
    // Flattening the pairs lets one QCOMPARE check bounds and order together: the range 5-12
    // becomes 5, 12.
    for (const auto &[de, ate] : l.Intervalos)
        planos << de << ate;
    QCOMPARE(planos, intervalos);
}

void TestMontaRegra::listParserRefusesText()
{
    // One bad piece refuses the whole list; the valid 1 before it is not returned.
    QVERIFY_THROWS_EXCEPTION(vek::Exception, InterpretaListaMontagem("1,x-3"));
}

void TestMontaRegra::cloneAndEmptyRulesShareOneAllocator()
{
    // Numbers reserved above the highest rule are never handed out again.
    db().execute("UPDATE CONSTS SET cntMaxRegID = 9500");
    // Rule 9001 gets a link here so that the count of zero for its clone further down shows that
    // links are not copied, and not merely that the source had none.
    db().execute("INSERT INTO QuadrosRegras (QUAID, REGID) SELECT QUAID, 9001 FROM QUADROS LIMIT 1");
    // Both bounds are included. 9001 is the highest number in the range, so its clone is the last
    // one returned; 9002 stays outside.
    const QList<int> clones = ClonaRegras(db(), 101, 9001);
    QCOMPARE(clones.first(), 9501);
    // Gaps in the range produce no clones. The expected size is the number of rules actually
    // present, not 9001 - 101 + 1 = 8901.
    QCOMPARE(clones.size(), valor("SELECT COUNT(*) FROM REGRAS WHERE REGID BETWEEN 101 AND 9001 AND REGID < 9501").toInt());
    // The stored counter moves on to the last number handed out, which is what the later
    // allocations continue from.
    QCOMPARE(valor("SELECT cntMaxRegID FROM CONSTS").toInt(), clones.last());
    // Every column but the number is the source's, by name.
    const int cloneDe9001 = clones.last();
    // Joining with || gives NULL as soon as one part is NULL, so the columns compared are ones
    // that init filled for 9001.
    QCOMPARE(valor(QString("SELECT REGTIPO || REGEXPOP1 || REGINICIOVIGENCIA FROM REGRAS WHERE REGID = %1").arg(cloneDe9001)),
             valor("SELECT REGTIPO || REGEXPOP1 || REGINICIOVIGENCIA FROM REGRAS WHERE REGID = 9001"));
    QCOMPARE(valor(QString("SELECT COUNT(*) FROM QuadrosRegras WHERE REGID = %1").arg(cloneDe9001)).toInt(), 0);

    // A start of 0 asks for numbers from the allocator instead of a typed one, so the two new
    // rules follow directly after the last clone.
    const TRegrasCriadas novas = CriaRegrasVazias(db(), 2, 0);
    QCOMPARE(novas.Criadas, (QList<int>{cloneDe9001 + 1, cloneDe9001 + 2}));
    // An empty rule starts as type V with both validation flags at S and no expression. IFNULL
    // turns the missing expression into '-', since a NULL would blank the whole joined text.
    QCOMPARE(valor(QString("SELECT REGTIPO || REGVALIDAVEK || REGVALIDATAMBRIX || IFNULL(REGEXPOP1, '-') "
                           "FROM REGRAS WHERE REGID = %1").arg(cloneDe9001 + 2)).toString(),
             QString("VSS-"));
    // A direct reservation draws on the same counter: after the two empty rules the next number is
    // the last clone plus 3.
    QCOMPARE(ReservaRegIds(db()), cloneDe9001 + 3);
}

void TestMontaRegra::emptyRulesFromATypedNumberSkipUsedOnes()
{
    db().execute("INSERT INTO REGRAS (REGID, REGTIPO) VALUES (9011, 'V'), (9013, 'C')");
    const TRegrasCriadas r = CriaRegrasVazias(db(), 5, 9010);
    // Numbers in use are stepped over and do not count towards the five wanted: from 9010, with
    // 9011 and 9013 taken, the run extends to 9016.
    QCOMPARE(r.Criadas, (QList<int>{9010, 9012, 9014, 9015, 9016}));
    QCOMPARE(r.Usados, (QStringList{"9011", "9013"}));
    // An empty rule would have type V, so the C shows that the existing 9013 was not overwritten.
    QCOMPARE(valor("SELECT REGTIPO FROM REGRAS WHERE REGID = 9013").toString(), QString("C"));
}

void TestMontaRegra::assemblyStopsAndReportsTheStop()
{
    TfrmMostraRegras *frm = abre();
    QVERIFY(vek::test::controle<QPushButton>(frm, "btnMontarRegras")->isEnabled());
    DialogScript script;
    // The handler plays the user inside the dialog. The messages its clicks provoke are queued
    // below in the same order, so adding or moving a click means adjusting that queue too.
    script.dialog("frmMontaRegra", [](QDialog *d) {
        vek::test::controle<QPushButton>(d, "btnExecutar")->click();
        vek::test::controle<QCheckBox>(d, "chkMontarSelecionadas")->click();
        vek::test::controle<QPushButton>(d, "btnExecutar")->click();
        vek::test::controle<QPushButton>(d, "btnExecutarInterv")->click(); // no start: refused
        vek::test::controle<QComboBox>(d, "cboRegraInicio")->setEditText("101");
        // The range 101 to 9002 runs through 9001, which cannot compile, and has the action rule
        // at its end.
        vek::test::controle<QComboBox>(d, "cboRegraFim")->setEditText("9002");
        vek::test::controle<QPushButton>(d, "btnExecutarInterv")->click();
    });
    script.message(MessageType::Error, "Escolha um tipo de montagem !")
        .message(MessageType::Error, "Regra início deve ser selecionada !")
        .message(MessageType::Confirmation, "Regra: 9001. ", Answer::No)
        .message(MessageType::Warning, "Montagem das Regras interrompida na regra 9001");
    vek::test::controle<QPushButton>(frm, "btnMontarRegras")->click();
    // Catches a box or dialog that never appeared; pending() names what was still waiting.
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The rules before the stop were compiled, the action rule was left alone,
    // and the editor shows the rule it stopped at.
    QVERIFY(!valor("SELECT REGSQLEXP FROM REGRAS WHERE REGID = 102").toString().isEmpty());
    QCOMPARE(valor("SELECT REGSQLEXP FROM REGRAS WHERE REGID = 9002").toString(), QString("guardado"));
    QCOMPARE(frm->PaginaV().RegraEscolhida(), 9001);
}

void TestMontaRegra::listModeStopAndContinue()
{
    TfrmMostraRegras *frm = abre();
    // Recorded inside the handler, while the dialog can still be asked, and checked after it has
    // closed.
    bool aberto = false;
    DialogScript script;
    script.dialog("frmMontaRegra", [&](QDialog *d) {
        vek::test::controle<QCheckBox>(d, "chkMontarAleatorias")->click();
        vek::test::controle<QPushButton>(d, "btnExecutar")->click();
        vek::test::controle<QPlainTextEdit>(d, "memRegras")->setPlainText("9001,101-102,");
        vek::test::controle<QPushButton>(d, "btnMontar")->click(); // No: the dialog stays open, the range untouched
        aberto = d->isVisible() && vek::test::controle<QPushButton>(d, "btnMontar")->isEnabled();
        // A failing QVERIFY here leaves the handler, not the test function, so the second click
        // would be skipped while the checks after the dialog still ran.
        QVERIFY(valor("SELECT REGSQLEXP FROM REGRAS WHERE REGID = 101").isNull());
        // The list is read again from its start, so 9001 fails a second time and asks again; that
        // is why the script holds two confirmations.
        vek::test::controle<QPushButton>(d, "btnMontar")->click(); // Yes: goes on with the range
    });
    script.message(MessageType::Confirmation, "Regra: 9001. ", Answer::No)
        .message(MessageType::Confirmation, "Regra: 9001. ", Answer::Yes)
        .message(MessageType::Information, "Montagem das regras concluído com êxito");
    vek::test::controle<QPushButton>(frm, "btnMontarRegras")->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(aberto);
    QVERIFY(!valor("SELECT REGSQLEXP FROM REGRAS WHERE REGID = 101").toString().isEmpty());
}

void TestMontaRegra::listModeShowsItsFailure()
{
    TfrmMostraRegras *frm = abre();
    DialogScript script;
    script.dialog("frmMontaRegra", [](QDialog *d) {
        vek::test::controle<QCheckBox>(d, "chkMontarAleatorias")->click();
        vek::test::controle<QPushButton>(d, "btnExecutar")->click();
        vek::test::controle<QPlainTextEdit>(d, "memRegras")->setPlainText("101,5-;"); // pasted text the keys would refuse
        vek::test::controle<QPushButton>(d, "btnMontar")->click();
    });
    script.message(MessageType::Error, "'' não é um número de regra válido.");
    vek::test::controle<QPushButton>(frm, "btnMontarRegras")->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The list is parsed completely before anything is compiled: 101 is valid and comes first, yet
    // it stays NULL because a later piece is bad.
    QVERIFY(valor("SELECT REGSQLEXP FROM REGRAS WHERE REGID = 101").isNull());
}

void TestMontaRegra::creationDialogClonesARange()
{
    TfrmMostraRegras *frm = abre();
    // Taken before the dialog opens, to predict the clones' numbers. This works while the counter
    // in CONSTS is not above the highest rule; otherwise numbering would start further on.
    const int maior = valor("SELECT MAX(REGID) FROM REGRAS").toInt();
    DialogScript script;
    script.dialog("frmdlgClonar", [](QDialog *d) {
        vek::test::controle<QPushButton>(d, "btnExecutar")->click();               // nothing ticked: "PgNova", refused
        vek::test::controle<QPushButton>(d, "btnVoltarNova")->click();
        vek::test::controle<QCheckBox>(d, "chkCriarNovas")->click();
        vek::test::controle<QPushButton>(d, "btnExecutar")->click();
        vek::test::controle<QPushButton>(d, "btnConfirmaNova")->click();           // no choice of numbering
        vek::test::controle<QCheckBox>(d, "chkGerarRegId")->click();
        // A quantity without a starting number is refused and creates nothing. Had these two rules
        // been created, the clones would not start at maior + 1.
        vek::test::controle<QLineEdit>(d, "edtQuantidade")->setText("2");
        vek::test::controle<QPushButton>(d, "btnConfirmaNova")->click();           // no number
        vek::test::controle<QPushButton>(d, "btnVoltarNova")->click();
        vek::test::controle<QCheckBox>(d, "chkClonar")->click();
        vek::test::controle<QPushButton>(d, "btnExecutar")->click();
        vek::test::controle<QComboBox>(d, "cboRegraInicio")->setEditText("104");
        vek::test::controle<QComboBox>(d, "cboRegraFim")->setEditText("106");
        vek::test::controle<QPushButton>(d, "btnConfirmaClonar")->click();
    });
    script.message(MessageType::Error, "Escolha criar ou clonar novas !")
        .message(MessageType::Error, "Escolha a partir do último ou gerar numero !")
        .message(MessageType::Error, "Digite um Regid !");
    vek::test::controle<QPushButton>(frm, "btnCriarRegra")->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Clones keep the order of their sources: 104 goes to maior + 1, 105 to maior + 2 and 106 to
    // maior + 3.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(valor(QString("SELECT REGTEXTOOP1 FROM REGRAS WHERE REGID = %1").arg(maior + 1 + i)),
                 valor(QString("SELECT REGTEXTOOP1 FROM REGRAS WHERE REGID = %1").arg(104 + i)));
    // The editor's picker has to know the last clone without being reopened; findData returns -1
    // for a number it does not hold.
    QVERIFY(vek::test::controle<QComboBox>(frm, "cboRegraV")->findData(maior + 3) >= 0);
}

QTEST_MAIN(TestMontaRegra)
#include "tst_montaregra.moc"
