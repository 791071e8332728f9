// The regional distribution: the kinds of Quadro 14, the claims rule of 14A
// and the plan types of 14D and 50A as tables of cases, and both windows over
// the sample company as a user drives them: values kept under the state, line
// and group they were typed for, an emptied state deleted, the page without
// lines and without states, one window per kind, the 50A refusal, a close by
// the title bar that saves.

#include "app/Princ.h"
#include "frame/Caderno.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVOEdits.h"
#include "frame/QuadrosVigentes.h"
#include "operations/DistribRegional.h"
#include "operations/DistribRegionalRegras.h"
#include "operations/PGBLDistReg.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Connection.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Referencia.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QAction>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using vek::test::DialogScript;
using vek::ui::MessageType;

namespace {

// The month the 14A readings are keyed to: valor14A asks for '2010-01-01', so tests using it must
// work in this month. Used directly only when a test switches company.
const QDate Janeiro(2010, 1, 1);
const QDate Maio(2010, 5, 1); // the sample company operates life in May

// Scans the grid's row keys for a field number and gives its row, or -1 when the grid has no such
// field. Looking rows up by field keeps the tests independent of the order in which a grid shows
// them.
int LinhaDoCampo(const TKERVODBCtrlGridVEK *g, int cmpID)
{
    for (int i = 0; i < g->RowCount(); ++i)
        if (g->GetKey(i).toInt() == cmpID)
            return i;
    return -1;
}

// Null when the field is not in the grid. The tests use the result directly, so ask only for
// fields the grid in question shows, as the Campos comparisons establish for most of them.
TKERVOFloatEdit *EditDoCampo(const TKERVODBCtrlGridVEKTipo1 *g, int cmpID)
{
    const int linha = LinhaDoCampo(g, cmpID);
    return linha < 0 ? nullptr : g->Edit(linha);
}

// Field numbers in row order, so comparing the result with a list checks which fields a grid shows
// and also their sequence.
QList<int> Campos(const TKERVODBCtrlGridVEK *g)
{
    QList<int> r;
    for (int i = 0; i < g->RowCount(); ++i)
        r << g->GetKey(i).toInt();
    return r;
}

} // namespace

// The first three tests run tables of cases against the rules without a main window. The others
// open one through abre or abreEmMaio, drive its controls, and then read the database directly to
// see what was really stored.
class TestDistRegional : public QObject {
    Q_OBJECT
private slots:
    void tipos_data();
    void tipos();
    void regraDoSinistro_data();
    void regraDoSinistro();
    void tiposDePlano_data();
    void tiposDePlano();

    void estadoLinhaEGrupoGravamSobAsChavesAnteriores();
    void estadoEsvaziadoApagaSuasLinhas();
    void sinistroDaLinha91();
    void umaJanelaPorTipo();
    void paginaSemRamosETrocaDeEmpresa();
    void mesSemEstados();

    void planosPorEstadoETipo();
    void recusa50ASemVida();
    void fecharPelaBarraGrava();
    void cleanup();

private:
    // The optional callback receives the test database, so a test can add or change rows of the
    // sample before it opens the window that reads them.
    void abre(const std::function<void(vek::test::TestDb &)> &extra = {});
    void abreEmMaio();
    TfrmDistribRegional *janela14A();
    // Both readers go past the window to the stored row, so a value still sitting in an edit does
    // not count as saved.
    QVariant valor14A(const QString &uf, const QString &ramo, const QString &grupo, int cmpID);
    QVariant valorPGBL(const QString &uf, int tipo, int cmpID);
    // Owns the main window and the database of the running test. It is empty in the tests of the
    // rules alone, so the helpers that go through it need abre or abreEmMaio first.
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

// --- the rules alone -------------------------------------------------------------------------

void TestDistRegional::tipos_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("quadro");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("pagina");
    QTest::newRow("insurance") << 2 << 28 << "Quadro 14A - Distribuição Regional" << PaginasDistReg::Seguros;
    QTest::newRow("pension") << 1 << 29 << "Quadro 14B - Distribuição Regional" << PaginasDistReg::Previdencia;
    QTest::newRow("capitalisation") << 6 << 221 << "Quadro 14C - Distribuição Regional" << PaginasDistReg::Capitalizacao;
    // A type without a quadro: 0 and empty strings are what the test makes of a null result.
    QTest::newRow("any other") << 5 << 0 << QString() << QString();
}

void TestDistRegional::tipos()
{
    QFETCH(int, tipo);
    QFETCH(int, quadro);
    QFETCH(QString, titulo);
    QFETCH(QString, pagina);
    // A null pointer is folded into 0 and empty strings, so the unknown type can share the table
    // with the real ones instead of needing a test of its own.
    const TTipoDistribRegional *t = TipoDistribRegionalDe(tipo);
    QCOMPARE(t ? t->QuaID : 0, quadro);
    QCOMPARE(t ? t->Titulo : QString(), titulo);
    QCOMPARE(t ? t->Pagina : QString(), pagina);
}

void TestDistRegional::regraDoSinistro_data()
{
    QTest::addColumn<QString>("grupo");
    QTest::addColumn<QString>("ramo");
    QTest::addColumn<int>("campo");
    QTest::addColumn<bool>("bloqueado");
    QTest::newRow("09/91 claims") << "09" << "91" << 7309 << true;
    QTest::newRow("13/91 claims") << "13" << "91" << 7309 << true;
    QTest::newRow("10/91 claims") << "10" << "91" << 7309 << false;
    QTest::newRow("09/93 claims") << "09" << "93" << 7309 << false;
    QTest::newRow("09/91 other claims field") << "09" << "91" << 7310 << false;
}

void TestDistRegional::regraDoSinistro()
{
    QFETCH(QString, grupo);
    QFETCH(QString, ramo);
    QFETCH(int, campo);
    QFETCH(bool, bloqueado);
    QCOMPARE(SinistroBloqueadoDistReg(grupo, ramo, campo), bloqueado);
}

void TestDistRegional::tiposDePlano_data()
{
    QTest::addColumn<QString>("letra");
    QTest::addColumn<bool>("novos");
    QTest::addColumn<QList<int>>("tipos");
    QTest::newRow("14D from March 2002") << "B" << true << QList<int>{4, 5, 6, 15, 16};
    QTest::newRow("14D before") << "B" << false << QList<int>{4};
    QTest::newRow("50A from March 2002") << "A" << true << QList<int>{7, 8, 9, 17, 18};
    // Before March 2002 this quadro has no plan types at all, which also gives the statement test
    // below its empty list.
    QTest::newRow("50A before") << "A" << false << QList<int>{};
}

void TestDistRegional::tiposDePlano()
{
    QFETCH(QString, letra);
    QFETCH(bool, novos);
    QFETCH(QList<int>, tipos);
    // The letter is first turned into the member that the rule takes; the flag then chooses
    // between the lists from and before March 2002.
    QCOMPARE(TiposPlanosDistReg(MembroPGBLDistReg(letra), novos), tipos);
    // The statement lists exactly those, and none for an empty list.
    vek::test::TestDb db;
    // The types the database returns are collected in the order read, so the comparison also fixes
    // the sorting, for example 4, 5, 6, 15, 16. For the empty list the statement must still be one
    // that opens, only without rows.
    QList<int> lidos;
    vek::data::DataSet q(db.connection(), SqlTiposPlanosDistReg(tipos));
    q.open();
    for (q.first(); !q.eof(); q.next())
        lidos << q.fieldByName("TPCODIGO").asInteger();
    QCOMPARE(lidos, tipos);
}

// --- Quadro 14 -------------------------------------------------------------------------------

void TestDistRegional::cleanup()
{
    // Qt Test calls this after each test function, also after one that a failed check left early,
    // so the window and its database never carry over into the next test.
    fx.reset();
}

void TestDistRegional::abre(const std::function<void(vek::test::TestDb &)> &extra)
{
    fx = vek::test::MainWindowFixture::withSample(extra);
}

void TestDistRegional::abreEmMaio()
{
    // 50A is refused when the company does not operate life, so the plan tests need this month
    // instead of the default one.
    fx = vek::test::MainWindowFixture::withSample("05432", Maio);
}

TfrmDistribRegional *TestDistRegional::janela14A()
{
    // Goes through the menu action, as a user would. The search by class then gives null if no
    // window came up, which the callers can check.
    fx->principal().ItemMenu("mnuDistRegSeg")->trigger();
    return fx->principal().findChild<TfrmDistribRegionalSeg *>();
}

QVariant TestDistRegional::valor14A(const QString &uf, const QString &ramo, const QString &grupo, int cmpID)
{
    return fx->db().connection().scalar("SELECT vdrValor FROM ValoresDistRegRamo WHERE entCodigo = '05432' "
                                        "AND mrfMesAno = '2010-01-01' AND ufSigla = :u AND ramCodigo = :r "
                                        "AND graCodigo = :g AND cmpID = :c",
                                        {{"u", uf}, {"r", ramo}, {"g", grupo}, {"c", cmpID}});
}

QVariant TestDistRegional::valorPGBL(const QString &uf, int tipo, int cmpID)
{
    // Here the plan type takes the place of line and group in the key, and the month is May, in
    // step with abreEmMaio.
    return fx->db().connection().scalar("SELECT vdrValor FROM ValoresPGBLUF WHERE entCodigo = '05432' "
                                        "AND mrfMesAno = '2010-05-01' AND ufSigla = :u AND TPCODIGO = :t AND cmpID = :c",
                                        {{"u", uf}, {"t", tipo}, {"c", cmpID}});
}

// The steps build on each other: the current key goes from SP/31/05 to RJ/31/05 and then to
// RJ/14/01, and each move must save under the key being left. Moving or removing a step changes
// the keys expected further down.
void TestDistRegional::estadoLinhaEGrupoGravamSobAsChavesAnteriores()
{
    abre();
    TfrmDistribRegional *frm = janela14A();
    QVERIFY(frm);
    QCOMPARE(frm->windowTitle(), QString("Quadro 14A - Distribuição Regional"));
    QCOMPARE(frm->QuadroAtual, 28);
    QCOMPARE(frm->bokNatureza->Mostrada(), PaginasDistReg::Seguros);
    QCOMPARE(frm->cmbUF->keyValue().toString(), QString("AC"));
    // The premiums and the claims split by grouping.
    QCOMPARE(Campos(frm->grpPremio), QList<int>({1701, 7292}));
    QCOMPARE(Campos(frm->grpSinistro), QList<int>({7309, 7310}));
    vek::test::chooseKey(frm->cmbGRupoRAmo, frm->qryGrupoRamo, "graCodigo", "05");
    QCOMPARE(frm->cmbRamosSuper->keyValue().toString(), QString("31"));
    vek::test::chooseKey(frm->cmbUF, frm->sqlUF, "ufSigla", "SP");
    QCOMPARE(EditDoCampo(frm->grpPremio, 1701)->text(), QString("125.000,00"));
    QCOMPARE(EditDoCampo(frm->grpSinistro, 7309)->text(), QString("61.500,00"));
    // A state change writes under the state the values were typed for.
    vek::test::typeInto(EditDoCampo(frm->grpPremio, 1701), "7");
    // Typing alone enables the undo button; nothing has been written yet.
    QVERIFY(frm->BotaoDesfazer(28)->isEnabled());
    vek::test::chooseKey(frm->cmbUF, frm->sqlUF, "ufSigla", "RJ");
    // The 7 replaced the 125.000,00 shown for SP, and it is stored under SP although RJ is already
    // the state on screen.
    QCOMPARE(valor14A("SP", "31", "05", 1701).toDouble(), 7.0);
    // RJ shows its own stored premium. A 7 here would mean that the value typed for SP had
    // travelled along with the change of state.
    QCOMPARE(EditDoCampo(frm->grpPremio, 1701)->Value(), 48000.0);
    // So does a group change, under the previous line and group.
    vek::test::typeInto(EditDoCampo(frm->grpSinistro, 7310), "3");
    vek::test::chooseKey(frm->cmbGRupoRAmo, frm->qryGrupoRamo, "graCodigo", "01");
    QCOMPARE(valor14A("RJ", "31", "05", 7310).toDouble(), 3.0);
    // The other half of the check: the 3 must not also be stored under the new line and group, and
    // the edit must not go on showing it.
    QVERIFY(valor14A("RJ", "14", "01", 7310).isNull());
    QVERIFY(EditDoCampo(frm->grpSinistro, 7310)->text().isEmpty());
    // "Desfazer" reads the stored values again.
    vek::test::typeInto(EditDoCampo(frm->grpPremio, 1701), "9");
    frm->BotaoDesfazer(28)->click();
    // Nothing is stored for RJ/14/01, so reading again gives an empty field and the typed 9 is
    // gone.
    QVERIFY(EditDoCampo(frm->grpPremio, 1701)->text().isEmpty());
    QVERIFY(!frm->BotaoDesfazer(28)->isEnabled());
    // "Validar" saves, then offers the quadro's validation.
    vek::test::typeInto(EditDoCampo(frm->grpPremio, 1701), "11");
    // The script has to exist before the click, because the validation dialog opens while click()
    // is still running and must be answered from there.
    DialogScript script;
    script.dialog("frmConfigValidacao", [](QDialog *d) { d->reject(); });
    frm->BotaoValidar(28)->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The dialog was rejected, so the 11 can only have been stored by the save that comes before
    // it.
    QCOMPARE(valor14A("RJ", "14", "01", 1701).toDouble(), 11.0);
}

void TestDistRegional::estadoEsvaziadoApagaSuasLinhas()
{
    abre();
    TfrmDistribRegional *frm = janela14A();
    vek::test::chooseKey(frm->cmbGRupoRAmo, frm->qryGrupoRamo, "graCodigo", "05");
    vek::test::chooseKey(frm->cmbUF, frm->sqlUF, "ufSigla", "SP");
    // No line or group in the condition: the count covers whatever the state has stored, not just
    // the line and group on screen.
    const QString doEstado = "SELECT COUNT(*) FROM ValoresDistRegRamo WHERE entCodigo = '05432' "
                             "AND mrfMesAno = '2010-01-01' AND ufSigla = :u";
    QCOMPARE(fx->db().connection().scalar(doEstado, {{"u", "SP"}}).toInt(), 3);
    frm->findChild<QPushButton *>("btnApaga")->click();
    QCOMPARE(fx->db().connection().scalar(doEstado, {{"u", "SP"}}).toInt(), 3); // not yet written
    vek::test::chooseKey(frm->cmbUF, frm->sqlUF, "ufSigla", "RJ");
    // Leaving the state is what carries out the deletion: the three rows of SP go, while the two
    // of RJ, the state moved to, stay.
    QCOMPARE(fx->db().connection().scalar(doEstado, {{"u", "SP"}}).toInt(), 0);
    QCOMPARE(fx->db().connection().scalar(doEstado, {{"u", "RJ"}}).toInt(), 2);
}

void TestDistRegional::sinistroDaLinha91()
{
    abre([](vek::test::TestDb &db) {
        db.exec("INSERT INTO GruposRamos (graCodigo, graNome) VALUES ('13', '13 - Teste')");
        db.exec("INSERT INTO RamosSeguros VALUES ('91', '13', 'Vida Individual 13', '2001-01-01', '2100-01-01'), "
                "('91', '10', 'Vida Individual 10', '2001-01-01', '2100-01-01')");
        db.exec("INSERT INTO RamosOperacao VALUES ('05432', '2010-01-01', '91', '09'), "
                "('05432', '2010-01-01', '91', '13'), ('05432', '2010-01-01', '91', '10')");
        // A claim stored before for line 91 of group 09.
        db.exec("INSERT INTO ValoresDistRegRamo VALUES ('05432', '2010-01-01', 'SP', '91', '09', 7309, 40)");
    });
    TfrmDistribRegional *frm = janela14A();
    for (const char *grupo : {"09", "13"}) {
        vek::test::chooseKey(frm->cmbGRupoRAmo, frm->qryGrupoRamo, "graCodigo", grupo);
        QCOMPARE(frm->cmbRamosSuper->keyValue().toString(), QString("91"));
        // TO comes last on purpose of the later steps: the loop leaves the window there, and the
        // claim typed for group 10 is then expected under TO. SP with group 09 is the telling
        // case, since a 40 is stored for it and the field must still appear empty.
        for (const char *uf : {"AC", "SP", "TO"}) {
            vek::test::chooseKey(frm->cmbUF, frm->sqlUF, "ufSigla", uf);
            TKERVOFloatEdit *e = EditDoCampo(frm->grpSinistro, 7309);
            // The group is given as the failure message, to tell the two rounds of the outer loop
            // apart.
            QVERIFY2(e->isReadOnly() && e->text().isEmpty(), grupo);
            QVERIFY(!EditDoCampo(frm->grpSinistro, 7310)->isReadOnly());
            // Emptied by the load, not by the user: nothing to undo.
            QVERIFY(!frm->grpSinistro->HasChanged());
            QVERIFY(!frm->BotaoDesfazer(28)->isEnabled());
        }
    }
    // Nothing was written by merely looking.
    QCOMPARE(valor14A("SP", "91", "09", 7309).toDouble(), 40.0);
    // Line 91 of another group takes claims like any line.
    vek::test::chooseKey(frm->cmbGRupoRAmo, frm->qryGrupoRamo, "graCodigo", "10");
    TKERVOFloatEdit *e = EditDoCampo(frm->grpSinistro, 7309);
    QVERIFY(!e->isReadOnly());
    vek::test::typeInto(e, "5");
    vek::test::chooseKey(frm->cmbUF, frm->sqlUF, "ufSigla", "RJ");
    QCOMPARE(valor14A("TO", "91", "10", 7309).toDouble(), 5.0);
    // Nothing is kept for the field where the line takes none.
    vek::test::chooseKey(frm->cmbGRupoRAmo, frm->qryGrupoRamo, "graCodigo", "09");
    vek::test::chooseKey(frm->cmbUF, frm->sqlUF, "ufSigla", "SP");
    vek::test::typeInto(EditDoCampo(frm->grpPremio, 1701), "8");
    vek::test::chooseKey(frm->cmbUF, frm->sqlUF, "ufSigla", "RJ");
    QCOMPARE(valor14A("SP", "91", "09", 1701).toDouble(), 8.0);
    QCOMPARE(fx->db().connection().scalar("SELECT COUNT(*) FROM ValoresDistRegRamo WHERE ramCodigo = '91' "
                                          "AND graCodigo IN ('09', '13') AND cmpID = 7309").toInt(),
             0);
}

void TestDistRegional::umaJanelaPorTipo()
{
    abre();
    // Makes the pension and capitalisation quadros valid for the current reference before their
    // windows are asked for.
    vek::test::AlteraReferencia([](TReferencia &r) { r.Quadros << "29" << "221"; });
    TfrmDistribRegional *prev = AbreDistribRegional(1);
    TfrmDistribRegional *capit = AbreDistribRegional(6);
    QVERIFY(prev && capit && prev != capit);
    QCOMPARE(prev->windowTitle(), QString("Quadro 14B - Distribuição Regional"));
    QCOMPARE(capit->QuadroAtual, 221);
    QCOMPARE(Campos(capit->grpCapitValor), QList<int>({9474, 9475}));
    QCOMPARE(Campos(capit->grpCapitQtd), QList<int>({9476}));
    // Asking for a type whose window is open gives back that same window, not a second one.
    QCOMPARE(AbreDistribRegional(1), prev);
    // Their single-row grids open with every row in view, none behind a scroll bar.
    QCoreApplication::processEvents();
    // The events are processed first so that the layout has settled. A scroll bar maximum of 0
    // then means that there is nothing to scroll to.
    for (TKERVODBCtrlGridVEKTipo1 *g : {prev->grpPrevValor, prev->grpPrevQtd, capit->grpCapitValor, capit->grpCapitQtd})
        QVERIFY2(g->verticalScrollBar()->maximum() == 0, qPrintable(g->objectName()));
    // Type 5 has no quadro, so no window is made and the result is null.
    QVERIFY(!AbreDistribRegional(5));
    // The pension values by state, the quantities in the second grid.
    vek::test::chooseKey(prev->cmbUF, prev->sqlUF, "ufSigla", "MG");
    vek::test::typeInto(EditDoCampo(prev->grpPrevQtd, 9472), "12");
    prev->BotaoValidar(29)->setEnabled(false); // not run here: the value must be saved by the close
    prev->Fecha();
    // Lets the close run to its end before the database is read.
    QCoreApplication::processEvents();
    QCOMPARE(fx->db().connection().scalar("SELECT vdrValor FROM ValoresDistReg WHERE ufSigla = 'MG' AND cmpID = 9472")
                 .toDouble(),
             12.0);
}

void TestDistRegional::paginaSemRamosETrocaDeEmpresa()
{
    // Seguradora Norte operates only line 93 of group 09.
    abre([](vek::test::TestDb &db) { db.exec("INSERT INTO RamosOperacao VALUES ('01007', '2010-01-01', '93', '09')"); });
    TfrmDistribRegional *frm = janela14A();
    vek::test::chooseKey(frm->cmbGRupoRAmo, frm->qryGrupoRamo, "graCodigo", "05");
    vek::test::chooseKey(frm->cmbUF, frm->sqlUF, "ufSigla", "RJ");
    vek::test::typeInto(EditDoCampo(frm->grpPremio, 7292), "4");
    // Another company: what was typed stays with the first, the groups are the new one's.
    fx->principal().DefineReferencia("01007", Janeiro);
    // The 4 was still unsaved when the company changed. valor14A reads company 05432, so this
    // shows that it was written before the new reference took over.
    QCOMPARE(valor14A("RJ", "31", "05", 7292).toDouble(), 4.0);
    QCOMPARE(frm->cmbGRupoRAmo->count(), 1);
    QCOMPARE(frm->cmbGRupoRAmo->keyValue().toString(), QString("09"));
    QCOMPARE(frm->cmbRamosSuper->keyValue().toString(), QString("93"));
    // The state is kept across the change of company, while group and line had to give way to the
    // only ones the new company has.
    QCOMPARE(frm->cmbUF->keyValue().toString(), QString("RJ"));
    // A month without lines: the page without lines, nothing current.
    fx->db().connection().execute("DELETE FROM RamosOperacao WHERE entCodigo = '01007'");
    // The row was deleted behind the window's back. Setting the same company and month again is
    // what makes it read its lines anew.
    fx->principal().DefineReferencia("01007", Janeiro);
    QCoreApplication::processEvents();
    QCOMPARE(frm->bokNatureza->Mostrada(), PaginasDistReg::SemRamos);
    QCOMPARE(frm->QuadroAtual, 0);
    // With no current quadro there is none to validate either, so the list must not keep 28 from
    // before.
    QVERIFY(frm->ValidaQuadros.isEmpty());
}

void TestDistRegional::mesSemEstados()
{
    // Ends the validity of every state in December 2009, one month before the reference month, so
    // that the window finds none in force.
    abre([](vek::test::TestDb &db) { db.exec("UPDATE UFs SET ufFimVigencia = '2009-12-01'"); });
    TfrmDistribRegional *frm = janela14A();
    QVERIFY(frm);
    QCOMPARE(frm->bokNatureza->Mostrada(), PaginasDistReg::SemUF);
    QCOMPARE(frm->QuadroAtual, 0);
    // Closing also saves, and here there is no state to save under. The count afterwards makes
    // sure that no row with an empty state was written.
    frm->Fecha();
    QCoreApplication::processEvents();
    QCOMPARE(fx->db().connection().scalar("SELECT COUNT(*) FROM ValoresDistRegRamo WHERE ufSigla = ''").toInt(), 0);
}

// --- quadros 14D and 50A ---------------------------------------------------------------------

void TestDistRegional::planosPorEstadoETipo()
{
    abreEmMaio();
    fx->principal().ItemMenu("Distribuioregional2")->trigger();
    auto *frm = fx->principal().findChild<TfrmPGBLDistReg50A *>();
    QVERIFY(frm);
    QCOMPARE(frm->windowTitle(), QString("Quadro 50A - Distribuição Regional - VGBL/VRGP/VAGP/VRSA/PRI"));
    QCOMPARE(frm->UFAtual, QString("AC"));
    // The window starts on the first type of the list that the rule gives from March 2002 on: 7 of
    // 7, 8, 9, 17 and 18, which are also the five entries of the combo.
    QCOMPARE(frm->TipoAtual, 7);
    QCOMPARE(frm->cmbTiposPlanos->count(), 5);
    QCOMPARE(Campos(frm->dbControle1), QList<int>({9480, 9481}));
    QCOMPARE(Campos(frm->dbControle2), QList<int>({9482, 9483}));
    vek::test::chooseKey(frm->cmbUF, frm->sqlUFs, "ufSigla", "SP");
    QCOMPARE(EditDoCampo(frm->dbControle1, 9480)->text(), QString("35.000,00"));
    QCOMPARE(EditDoCampo(frm->dbControle2, 9482)->text(), QString("4.200,00"));
    // A type change writes under the previous type; a state change shows the first type.
    vek::test::typeInto(EditDoCampo(frm->dbControle2, 9483), "6");
    vek::test::chooseKey(frm->cmbTiposPlanos, frm->sqlTiposPlanos, "TPCODIGO", 8);
    // The 6 was typed for SP and type 7 and is stored there, although type 8 is now on screen.
    // Type 8 has nothing of its own for this field, hence the empty edit in the next check.
    QCOMPARE(valorPGBL("SP", 7, 9483).toDouble(), 6.0);
    QVERIFY(EditDoCampo(frm->dbControle2, 9483)->text().isEmpty());
    vek::test::typeInto(EditDoCampo(frm->dbControle1, 9480), "2");
    vek::test::chooseKey(frm->cmbUF, frm->sqlUFs, "ufSigla", "RJ");
    // The state change saves under SP and type 8, the pair being left, before the type goes back
    // to 7.
    QCOMPARE(valorPGBL("SP", 8, 9480).toDouble(), 2.0);
    QCOMPARE(frm->TipoAtual, 7);
    // The combo is checked beside TipoAtual because values are typed by what the user sees and
    // stored by what the window holds; the two must agree after the reset.
    QCOMPARE(frm->cmbTiposPlanos->keyValue().toInt(), 7);
    vek::test::typeInto(EditDoCampo(frm->dbControle1, 9481), "4");
    {
        DialogScript script;
        script.dialog("frmConfigValidacao", [](QDialog *d) { d->reject(); });
        frm->btnValidar->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // As in Quadro 14, the validation was rejected and the value is stored all the same.
    QCOMPARE(valorPGBL("RJ", 7, 9481).toDouble(), 4.0);
    // The 14D window (a pension quadro, made valid here): one grid of every field, its own types.
    vek::test::AlteraReferencia([](TReferencia &r) { r.Quadros << "59"; });
    AbrePGBLDistReg50B();
    auto *b = fx->principal().findChild<TfrmPGBLDistReg50B *>();
    // This window has neither of the two grids used above, so both pointers are null and its
    // fields are all reached through dbControle3.
    QVERIFY(b && !b->dbControle1 && !b->dbControle2);
    QCOMPARE(Campos(b->dbControle3), QList<int>({9477, 9478, 9479}));
    QCOMPARE(b->TipoAtual, 4);
}

void TestDistRegional::recusa50ASemVida()
{
    abreEmMaio();
    // Clears this one bit and leaves the other operations as they are. The complement is computed
    // as an int, hence the cast back to quint8. It must come before the window is asked for, since
    // the refusal is decided from the reference.
    vek::test::AlteraReferencia([](TReferencia &r) { r.Operacoes &= quint8(~8); });
    {
        DialogScript script;
        script.message(MessageType::Warning, TextoSoVidaPGBLDistReg);
        TfrmPGBLDistReg *frm = AbrePGBLDistReg("A");
        QCoreApplication::processEvents();
        QVERIFY(frm->Liberando() || !fx->principal().findChild<TfrmPGBLDistReg50A *>());
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // 14D is not a life quadro.
    vek::test::AlteraReferencia([](TReferencia &r) { r.Quadros << "59"; });
    // A script without steps: nothing is expected to be shown, because the lack of life operations
    // does not matter to this quadro.
    DialogScript nenhuma;
    TfrmPGBLDistReg *b = AbrePGBLDistReg("B");
    QCoreApplication::processEvents();
    QVERIFY(!b->Liberando());
    QVERIFY(nenhuma.finished());
}

void TestDistRegional::fecharPelaBarraGrava()
{
    abreEmMaio();
    TfrmPGBLDistReg *frm = AbrePGBLDistReg("A");
    // No state or type is chosen first, so the value belongs to the opening position, AC and type
    // 7, which is where it is looked for after the close.
    vek::test::typeInto(EditDoCampo(frm->dbControle1, 9481), "33");
    frm->close(); // not by "Sair"
    QCoreApplication::processEvents();
    QCOMPARE(valorPGBL("AC", 7, 9481).toDouble(), 33.0);
}

// Supplies main() with the application object that the widgets need. The moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestDistRegional)
#include "tst_distregional.moc"
