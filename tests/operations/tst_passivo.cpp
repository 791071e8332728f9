// The non-operating liabilities (Quadro 22PN): the computed fields, the value
// written at once, the justification of a parcel, and the page of the
// balance-sheet window over the sample company as a user drives it.

#include "app/Princ.h"
#include "frame/Principal.h"
#include "frame/Global.h"
#include "frame/KERVOEdits.h"
#include "operations/Balanco.h"
#include "operations/BalancoRegras.h"
#include "operations/PassivoNaoOperacional.h"
#include "platform/sql/Query.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"
#include "support/Typing.h"
#include "validation/dlgRegrasAssociadas.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using vek::test::DialogScript;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// The SQL texts below spell this month out as '2010-01-01', so a change here has to be made in
// them too.
const QDate Janeiro(2010, 1, 1);

using Linhas = QList<std::tuple<int, QString, double>>; // field, plan situation, value

// Delivers a focus event straight to one widget. The call is synchronous, so a check on the next
// line already sees what the handler did, but the application's focus widget does not change;
// tests that need real focus activate the window instead.
void Envia(QWidget *w, QEvent::Type tipo)
{
    QFocusEvent e(tipo, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

// The data tests each build a local TestDb and call the functions directly. The page tests go
// through abre(), which fills fx, and they read the results back from the database of that same
// fixture.
class TestPassivo : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this slot after each test function, even a failed one, so no fixture reaches
    // the next test. After a data test fx is empty and the reset does nothing.
    void cleanup();
    void camposCalculados_data();
    void camposCalculados();
    void gravaValorInsereOuAtualiza();
    void calculadoLargoNaoGrava();
    void justificativaDoCampo();
    void rotulo();
    void paginaDoQuadro();
    void justificativaNaJanela();
    void regrasDoCampo();
    void foraDeVigencia();
    void paginaIntocadaNaoGrava();

private:
    TfrmBalanco *abre(const std::function<void(vek::test::TestDb &)> &extra = {});
    // The value of a field stored under plan situation "N" for the sample company, or -1 when
    // there is no row. A test that expects a stored -1 could not tell the two apart.
    double valor(int cmpID);
    // Owns the database and the main window under which abre() finds the balance-sheet window, so
    // pointers taken from either must not be used after a reset.
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

void TestPassivo::cleanup()
{
    fx.reset();
}

// Opens the balance sheet through its menu item, as a user would, and selects outline item 4, the
// page under test. Selecting it already computes and stores fields, so rows a test needs
// beforehand must come in through extra, and a message expected during opening must be scripted
// before the call.
TfrmBalanco *TestPassivo::abre(const std::function<void(vek::test::TestDb &)> &extra)
{
    fx = vek::test::MainWindowFixture::withSample(extra, Janeiro);
    fx->principal().ItemMenu("Balanco1")->trigger();
    auto *frm = fx->principal().findChild<TfrmBalanco *>("frmBalanco");
    frm->outPaginas->setCurrentItem(frm->ItemOutline(4));
    return frm;
}

double TestPassivo::valor(int cmpID)
{
    // The company and month are fixed here and must match the reference the fixture opens with.
    // Rows of other plan situations are left out, unlike in the computed sums, which add them up.
    const QVariant v = fx->db().connection().scalar(
        "SELECT vdrValor FROM ValoresBalanDemon WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' "
        "AND valSituPlano = 'N' AND cmpID = :c",
        {{"c", cmpID}});
    return v.isValid() ? v.toDouble() : -1;
}

// --- the data alone ---------------------------------------------------------------------------

void TestPassivo::camposCalculados_data()
{
    // QFETCH looks the columns up by these names and types, so a renamed column must be renamed in
    // camposCalculados() as well.
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<double>("operacional");
    QTest::addColumn<double>("naoOperacional");
    QTest::newRow("nothing stored") << Linhas{} << 0.0 << 0.0;
    // 6524 is 3333 + 6151 = 30 + 20 = 50, and 6525 is 1600 less both, 100 - 30 - 20 = 50.
    QTest::newRow("1600 100, 3333 30, 6151 20")
        << Linhas{{1600, "N", 100}, {3333, "N", 30}, {6151, "N", 20}} << 50.0 << 50.0;
    QTest::newRow("missing values count 0") << Linhas{{1600, "N", 100}} << 0.0 << 100.0;
    // The "B" rows join the "N" rows: 30 + 5 + 20 = 55, which leaves 100 - 55 = 45.
    QTest::newRow("every plan situation counts")
        << Linhas{{1600, "N", 100}, {3333, "N", 30}, {3333, "B", 5}, {6151, "B", 20}} << 55.0 << 45.0;
}

void TestPassivo::camposCalculados()
{
    QFETCH(Linhas, linhas);
    QFETCH(double, operacional);
    QFETCH(double, naoOperacional);
    // A new database for each data row, so the values of one case cannot add to the sums of the
    // next.
    vek::test::TestDb db;
    vek::sql::Connection &c = db.connection();
    for (const auto &[campo, situacao, v] : linhas)
        c.execute("INSERT INTO ValoresBalanDemon VALUES ('01234', '2010-01-01', :s, :c, :v)",
                  {{"s", situacao}, {"c", campo}, {"v", v}});
    // Another company's and another month's values stay out.
    c.execute("INSERT INTO ValoresBalanDemon VALUES ('09999', '2010-01-01', 'N', 1600, 1000), "
              "('01234', '2009-12-01', 'N', 3333, 1000)");
    // The stray rows are 1000 each so that a missing filter shows: the December row would raise
    // 6524 by 1000, and the other company's row would raise 6525 by 1000.
    QCOMPARE(CalculaValorBalanco(c, "01234", Janeiro, 6524), operacional);
    QCOMPARE(CalculaValorBalanco(c, "01234", Janeiro, 6525), naoOperacional);
    QCOMPARE(CalculaValorBalanco(c, "01234", Janeiro, 6526), 0.0);
    QVERIFY(CampoCalculadoPassivo(6524) && CampoCalculadoPassivo(6525) && !CampoCalculadoPassivo(6526));
}

void TestPassivo::gravaValorInsereOuAtualiza()
{
    vek::test::TestDb db;
    vek::sql::Connection &c = db.connection();
    // A row that differs from the later writes only in its plan situation: an update that ignored
    // the situation would overwrite this 9.
    c.execute("INSERT INTO ValoresBalanDemon VALUES ('01234', '2010-01-01', 'B', 6526, 9)");
    GravaValorBalanco(c, "01234", Janeiro, 6526, 1234.56);
    // Same key as the call before, one cent more: the first call inserts, this one must update.
    // With the row for 6527 that makes two "N" rows, not three.
    GravaValorBalanco(c, "01234", Janeiro, 6526, 1234.57);
    GravaValorBalanco(c, "01234", Janeiro, 6527, -0.5);
    // One row of plan situation "N" each, updated in place, stored as a number;
    // the row of the other situation is left alone.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM ValoresBalanDemon WHERE valSituPlano = 'N'").toInt(), 2);
    QCOMPARE(c.scalar("SELECT vdrValor FROM ValoresBalanDemon WHERE cmpID = 6526 AND valSituPlano = 'N'").toDouble(),
             1234.57);
    QCOMPARE(c.scalar("SELECT typeof(vdrValor) FROM ValoresBalanDemon WHERE cmpID = 6527").toString(), QString("real"));
    QCOMPARE(c.scalar("SELECT vdrValor FROM ValoresBalanDemon WHERE cmpID = 6526 AND valSituPlano = 'B'").toDouble(), 9.0);
    QCOMPARE(ValorBalanco(c, "01234", Janeiro, 6526).toDouble(), 1234.57);
    // A field without a row gives an invalid QVariant, which callers can tell apart from a stored
    // 0.
    QVERIFY(!ValorBalanco(c, "01234", Janeiro, 6528).isValid());
}

void TestPassivo::calculadoLargoNaoGrava()
{
    vek::test::TestDb db;
    vek::sql::Connection &c = db.connection();
    // 9999999999999.99 is the widest value with 13 digits before the comma, so adding the 0.01 of
    // 6151 gives 10000000000000.00, just one digit too many. The 5 in 6524 is an old result that
    // the refusal must not touch.
    c.execute("INSERT INTO ValoresBalanDemon VALUES ('01234', '2010-01-01', 'N', 3333, 9999999999999.99), "
              "('01234', '2010-01-01', 'N', 6151, 0.01), ('01234', '2010-01-01', 'N', 1600, 9999999999999.99), "
              "('01234', '2010-01-01', 'N', 6524, 5)");
    // 3333 + 6151 needs 14 digits before the comma: refused, the stored value stays and is shown.
    const TCalculadoPassivo largo = AtualizaCalculadoPassivo(c, "01234", Janeiro, 6524);
    QCOMPARE(largo.Recusa, QString("O valor '10.000.000.000.000,00' excede o tamanho do campo: no máximo 13 dígitos "
                                   "antes da vírgula."));
    QCOMPARE(largo.Valor.toDouble(), 5.0);
    QCOMPARE(ValorBalanco(c, "01234", Janeiro, 6524).toDouble(), 5.0);
    // 1600 - 3333 - 6151 fits: stored, in a new row.
    const TCalculadoPassivo cabe = AtualizaCalculadoPassivo(c, "01234", Janeiro, 6525);
    QVERIFY(cabe.Recusa.isEmpty());
    // 9999999999999.99 - 9999999999999.99 - 0.01 = -0.01: the operands may be as wide as the field
    // allows, as only the result is measured.
    QCOMPARE(cabe.Valor.toDouble(), -0.01);
    QCOMPARE(ValorBalanco(c, "01234", Janeiro, 6525).toDouble(), -0.01);
    // Without a stored value the refused field shows nothing.
    c.execute("DELETE FROM ValoresBalanDemon WHERE cmpID = 6524");
    QVERIFY(!AtualizaCalculadoPassivo(c, "01234", Janeiro, 6524).Valor.isValid());
    QVERIFY(!ValorBalanco(c, "01234", Janeiro, 6524).isValid());
    // A refusal quotes the sum with its cents, beyond a double's 15 digits.
    c.execute("UPDATE ValoresBalanDemon SET vdrValor = 9234567890123.45 WHERE cmpID = 3333");
    c.execute("UPDATE ValoresBalanDemon SET vdrValor = 2000000000000 WHERE cmpID = 6151");
    c.execute("UPDATE ValoresBalanDemon SET vdrValor = 0 WHERE cmpID = 1600");
    // 0 - 9234567890123.45 - 2000000000000 = -11234567890123.45, again 14 digits before the comma;
    // the sign is not one of them. Formatted with 15 significant digits the text would keep only
    // one decimal, so the expected ",45" catches that.
    QCOMPARE(AtualizaCalculadoPassivo(c, "01234", Janeiro, 6525).Recusa,
             QString("O valor '-11.234.567.890.123,45' excede o tamanho do campo: no máximo 13 dígitos antes da vírgula."));
}

void TestPassivo::justificativaDoCampo()
{
    vek::test::TestDb db;
    vek::sql::Connection &c = db.connection();
    // Returns the QVariant rather than a string so that a null column can be checked. A missing
    // row could look null too, which is why the row count is checked beside it.
    auto texto = [&c] {
        return c.scalar("SELECT PnoJustificativa FROM PassivoNaoOperacional WHERE CMPID = 6527");
    };
    // Opening a parcel without a justification makes its row, empty.
    QCOMPARE(AbreJustificativaPassivo(c, "01234", Janeiro, 6527), QString());
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM PassivoNaoOperacional").toInt(), 1);
    QVERIFY(texto().isNull());
    // A quote is text like any other.
    GravaJustificativaPassivo(c, "01234", Janeiro, 6527, "Parcela d'água; '--");
    QCOMPARE(AbreJustificativaPassivo(c, "01234", Janeiro, 6527), QString("Parcela d'água; '--"));
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM PassivoNaoOperacional").toInt(), 1);
    // Empty text reads back as null, the same state as a parcel that was opened and never
    // justified.
    GravaJustificativaPassivo(c, "01234", Janeiro, 6527, "");
    QVERIFY(texto().isNull());
}

void TestPassivo::rotulo()
{
    const QString r = RotuloCampoPassivo("Empréstimos");
    // The label is filled with dots to 122 characters: "Empréstimos" has 11, which leaves 111 for
    // the filler. A name that is already longer, such as the one of 130 below, is neither cut nor
    // extended.
    QCOMPARE(r.size(), 122);
    QVERIFY(r.startsWith("Empréstimos.."));
    QVERIFY(r.endsWith('.'));
    QCOMPARE(RotuloCampoPassivo(QString(130, 'x')).size(), 130);
}

// --- the page ---------------------------------------------------------------------------------

void TestPassivo::paginaDoQuadro()
{
    TfrmBalanco *frm = abre();
    QCOMPARE(frm->PaginaAtual(), PaginasBalanco::PassivoNaoOperacional);
    QVERIFY(frm->btnValidar->isEnabled());
    // Keyed by field number, so keys() comes out in ascending order. The map is not const because
    // the boxes have to be fetched again after the page is revisited.
    QMap<int, TKERVOFloatEdit *> caixas = frm->CaixasPassivo();
    QCOMPARE(caixas.keys(), QList<int>({6524, 6525, 6526, 6527, 6528, 6529}));
    QCOMPARE(frm->BotoesJustificativa().keys(), QList<int>({6526, 6527, 6529}));
    // The computed fields: 3333 + 6151 and 1600 - 3333 - 6151 of 22P, stored at once.
    QVERIFY(caixas[6524]->isReadOnly() && caixas[6525]->isReadOnly());
    QCOMPARE(caixas[6524]->text(), QString("370,00"));
    QCOMPARE(caixas[6525]->text(), QString("80,00"));
    // Nothing is stored for 6528 in the sample, and the box shows that as empty, not as "0,00".
    QCOMPARE(caixas[6528]->text(), QString());
    QCOMPARE(caixas[6526]->toolTip(), QString("CmpId: 6526\r"));
    QVERIFY(caixas[6525]->toolTip().startsWith("CmpId: 6525\rPassivo exigível menos"));

    // A value is stored when its box is left.
    vek::test::typeInto(caixas[6528], "15,5");
    // Typing alone writes nothing: -1 means there is still no row. The write comes with the
    // focus-out event that follows.
    QCOMPARE(valor(6528), -1.0);
    Envia(caixas[6528], QEvent::FocusOut);
    QCOMPARE(valor(6528), 15.5);
    vek::test::typeInto(caixas[6528], "16");
    Envia(caixas[6528], QEvent::FocusOut);
    QCOMPARE(valor(6528), 16.0);
    // Emptying a box keeps the stored value, and the box shows it again.
    vek::test::typeInto(caixas[6526], "");
    Envia(caixas[6526], QEvent::FocusOut);
    QCOMPARE(valor(6526), 50.0);
    QCOMPARE(caixas[6526]->text(), QString("50,00"));
    // A box that was never filled stays empty.
    vek::test::typeInto(caixas[6528], "");
    Envia(caixas[6528], QEvent::FocusOut);
    // 6528 holds the 16 stored a few steps above, so the emptied box goes back to that value.
    QCOMPARE(caixas[6528]->text(), QString("16,00"));

    // Another visit recomputes, and its rows replace the first visit's.
    fx->db().connection().execute("UPDATE ValoresBalanDemon SET vdrValor = 300 WHERE cmpID = 3333 "
                                  "AND mrfMesAno = '2010-01-01'");
    // Going to another item and back is what makes the page compute again; the changed 3333 is not
    // noticed while the page stays open. Box pointers from the first visit must not be used from
    // here on.
    frm->outPaginas->setCurrentItem(frm->ItemOutline(3));
    QVERIFY(frm->CaixasPassivo().isEmpty());
    frm->outPaginas->setCurrentItem(frm->ItemOutline(4));
    caixas = frm->CaixasPassivo();
    // The sample has 1600 = 450, 3333 = 250 and 6151 = 120, hence 370 and 80 before. With 3333 at
    // 300 the results are 300 + 120 = 420 and 450 - 420 = 30.
    QCOMPARE(caixas[6524]->text(), QString("420,00"));
    QCOMPARE(caixas[6525]->text(), QString("30,00"));
    QCOMPARE(valor(6525), 30.0);
    // A box left over from the first visit would carry the same object name and make this 2.
    QCOMPARE(frm->findChildren<TKERVOFloatEdit *>("edtPassivo6524").size(), 1);
    // Closing the window leaves the box being typed in: its value is written.
    QApplication::setActiveWindow(&fx->principal());
    vek::test::typeInto(caixas[6529], "3");
    QVERIFY(caixas[6529]->hasFocus());
    frm->btnSair->click();
    QCOMPARE(valor(6529), 3.0);
}

void TestPassivo::justificativaNaJanela()
{
    TfrmBalanco *frm = abre();
    auto justificativa = [this](int campo) {
        return fx->db().connection().scalar("SELECT PnoJustificativa FROM PassivoNaoOperacional WHERE CMPID = :c",
                                            {{"c", campo}});
    };
    // No: the row made when the window opened stays, without text.
    DialogScript script;
    // The steps are queued before the click because the dialog and the question are answered while
    // click() is still running. finished() then shows that both really appeared.
    script
        .dialog("frmJustificativaPassivo",
                [](QDialog *d) {
                    QCOMPARE(d->windowTitle(), QString("Justificativa - Parcela PEL 6527"));
                    auto *memo = d->findChild<QPlainTextEdit *>("memJustificativa");
                    QCOMPARE(memo->toPlainText(), QString());
                    memo->setPlainText("Parcelamento");
                    d->close();
                })
        .message(MessageType::Confirmation, "Deseja Gravar a Justificativa?", Answer::No);
    frm->BotoesJustificativa().value(6527)->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(fx->db().connection().scalar("SELECT COUNT(*) FROM PassivoNaoOperacional WHERE CMPID = 6527").toInt(), 1);
    // The count above proves the row exists, so null here means that the typed text was dropped
    // and not that the row is missing.
    QVERIFY(justificativa(6527).isNull());
    // Yes stores what the memo holds.
    script
        .dialog("frmJustificativaPassivo",
                [](QDialog *d) {
                    d->findChild<QPlainTextEdit *>("memJustificativa")->setPlainText("Parcelamento d'impostos");
                    d->close();
                })
        .message(MessageType::Confirmation, "Deseja Gravar a Justificativa?", Answer::Yes);
    frm->BotoesJustificativa().value(6527)->click();
    QCOMPARE(justificativa(6527).toString(), QString("Parcelamento d'impostos"));
    // A stored justification comes back in the memo.
    script
        .dialog("frmJustificativaPassivo",
                [](QDialog *d) {
                    QCOMPARE(d->findChild<QPlainTextEdit *>("memJustificativa")->toPlainText(),
                             QString("Financiamento de equipamentos de informática."));
                    d->close();
                })
        .message(MessageType::Confirmation, "Deseja Gravar a Justificativa?", Answer::No);
    frm->BotoesJustificativa().value(6526)->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

void TestPassivo::regrasDoCampo()
{
    TfrmBalanco *frm = abre([](vek::test::TestDb &db) {
        // The rule is in force in January 2010 and its details name 6525 and 6526 but not 6528,
        // which gives one box with a rule and one without.
        db.exec("INSERT INTO REGRAS (REGID, REGTIPO, OPCODIGO, REGINICIOVIGENCIA, REGFIMVIGENCIA, REGTEXTOOP1, "
                "REGTEXTOOP2) VALUES (9001, 'V', '=', '2008-01-01', '2100-01-01', 'Passivo não Operacional', "
                "'Soma das parcelas');"
                "INSERT INTO RegrasDetalhes (regId, rgcPosExp, cmpID) VALUES (9001, 1, 6525), (9001, 2, 6526);");
    });
    const QMap<int, TKERVOFloatEdit *> caixas = frm->CaixasPassivo();
    // The rules of the last box that took the focus.
    Envia(caixas[6525], QEvent::FocusIn);
    DialogScript script;
    script.dialog("frmDlgRegrasAssociadas", [](QDialog *d) {
        auto *dlg = static_cast<TfrmDlgRegrasAssociadas *>(d);
        QCOMPARE(dlg->edtCampo->text(), QString("Passivo não Operacional"));
        d->close();
    });
    // The menu is not popped up: the test checks that the box is wired to it and triggers the
    // action directly. The action takes its field from the last focus-in event, so the order of
    // event and trigger matters.
    QCOMPARE(LePopupMenu(caixas[6525]), frm->popMn);
    frm->Regrasassociadas1->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    Envia(caixas[6528], QEvent::FocusIn);
    script.message(MessageType::Information, "Não há regras vigentes para este campo neste mês de referência.");
    frm->Regrasassociadas1->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

void TestPassivo::foraDeVigencia()
{
    // Before 2008 the quadro has no fields in force: item 4 says so, nothing is written.
    // (The sample may hold the month already.)
    TfrmBalanco *frm = abre([](vek::test::TestDb &db) {
        db.exec("INSERT OR IGNORE INTO MesesReferencia VALUES ('2007-06-01');"
                "INSERT OR IGNORE INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('05432', '2007-06-01', 'Amostra')");
    });
    // The month changes while the window is open on 2010. The outline keeps item 4 selected, but
    // the page behind it switches and the boxes go away.
    fx->principal().DefineReferencia("05432", QDate(2007, 6, 1));
    QCOMPARE(frm->ItemSelecionado(), 4);
    QCOMPARE(frm->PaginaAtual(), PaginasBalanco::Vigencia);
    QVERIFY(frm->btnValidar->isEnabled());
    QVERIFY(frm->CaixasPassivo().isEmpty());
    QCOMPARE(fx->db().connection().scalar("SELECT COUNT(*) FROM ValoresBalanDemon WHERE mrfMesAno = '2007-06-01'").toInt(),
             0);
}

// The page over values as wide as the fields hold, visited, every box
// entered and left by Tab, and the window closed: nothing is written but the
// computed field that fits; the one that does not is refused once, by name.
void TestPassivo::paginaIntocadaNaoGrava()
{
    // Must exist before abre(), because the refusal is reported while the page is being opened.
    DialogScript script;
    script.message(MessageType::Error, "Passivo Operacional: O valor '10.000.000.000.000,00' excede o tamanho do campo");
    TfrmBalanco *frm = abre([](vek::test::TestDb &db) {
        // 6524 would be 9999999999999.99 + 0.01, 14 digits, and is refused, so it keeps the seeded
        // -1234567890123.45; 6525 becomes -0.01 and is stored. The UPDATEs rely on rows the sample
        // already has, while INSERT OR REPLACE works with or without one.
        db.exec("UPDATE ValoresBalanDemon SET vdrValor = 9999999999999.99 WHERE entCodigo = '05432' "
                "AND mrfMesAno = '2010-01-01' AND cmpID IN (3333, 1600);"
                "UPDATE ValoresBalanDemon SET vdrValor = -1234567890123.45 WHERE entCodigo = '05432' "
                "AND mrfMesAno = '2010-01-01' AND cmpID = 6526;"
                "UPDATE ValoresBalanDemon SET vdrValor = 0.01 WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' "
                "AND cmpID = 6151;"
                "INSERT OR REPLACE INTO ValoresBalanDemon VALUES ('05432', '2010-01-01', 'N', 6524, -1234567890123.45), "
                "('05432', '2010-01-01', 'N', 6528, 1234567890123.45), ('05432', '2010-01-01', 'N', 6529, -0.01)");
    });
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Takes all fields of the company and month, whatever their plan situation. The map has one
    // entry per field, so of two rows for the same field only the one read last is kept.
    auto valores = [this] {
        QMap<int, double> r;
        vek::sql::Query q(fx->db().connection(), "SELECT cmpID, vdrValor FROM ValoresBalanDemon WHERE entCodigo = '05432' "
                                                 "AND mrfMesAno = '2010-01-01'");
        q.exec();
        while (q.next())
            r.insert(q.value(0).toInt(), q.value(1).toDouble());
        return r;
    };
    // Taken after the page has opened, so the 6525 written by the computation belongs to the
    // expected state and only later writes count as differences.
    QMap<int, double> esperados = valores();
    QCOMPARE(esperados.value(6524), -1234567890123.45);
    QCOMPARE(esperados.value(6525), -0.01);
    const QMap<int, TKERVOFloatEdit *> caixas = frm->CaixasPassivo();
    QCOMPARE(caixas[6524]->text(), QString("-1.234.567.890.123,45"));
    QApplication::setActiveWindow(&fx->principal());
    caixas[6526]->setFocus();
    // Each Tab goes to whatever widget has the focus at that moment, so the walk continues from
    // where the last one ended. This needs the active window set above.
    for (int i = 0; i < caixas.size(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    frm->btnSair->click();
    // Comparing the maps uses exact equality of the doubles, whereas QCOMPARE on two doubles
    // allows a small tolerance. A box that rewrote its value slightly rounded on leaving would
    // therefore fail here.
    QCOMPARE(valores(), esperados);
}

// Creates the QApplication that the widgets need. The .moc include after it is required because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestPassivo)
#include "tst_passivo.moc"
