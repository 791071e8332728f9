// Quadro 82, projected claims and premiums: the NTA types, the validating
// save of a line and its start row, the deletion of a line in every region,
// and the window over the sample company as a user drives it.

#include "app/Princ.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVOEdits.h"
#include "operations/SinPremProjetados.h"
#include "operations/SinistroPremioProjetado.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using vek::test::DialogScript;
using vek::ui::MessageType;

namespace {

const TLinhaProjecao Linha{QStringLiteral("07777"), QDate(2010, 1, 1), QStringLiteral("09"), QStringLiteral("93")};

// Line 93 of 07777 with a premium in region 1 and a claim in region 3 of
// January 2010, its start row, and line 91 of the same month untouched.
const char *const ProjecoesLinha = R"(
    INSERT INTO ValoresSinPremProjetados VALUES ('07777', '2010-01-01', '1', '93', 6337, 100, '09'),
                                                ('07777', '2010-01-01', '3', '93', 6349, 40, '09'),
                                                ('07777', '2010-01-01', '1', '91', 6337, 7, '09');
    INSERT INTO SinPremProjetadosDataInicio VALUES ('07777', '2010-01-01', '09', '93', '2009-06-01', '04 Fusão'),
                                                   ('07777', '2010-01-01', '09', '91', '2009-06-01', '04 Fusão');
)";

// Joins type and date in one text, as in "04 Fusão|2009-06-01", so that one comparison checks
// both. A line with no start row gives an empty text. The month is not in the condition, so the
// data must hold a single start row for each line of 07777.
QString InicioLinha(vek::sql::Connection &c, const QString &ramo)
{
    return c
        .scalar(QStringLiteral("SELECT sppTipoNTA || '|' || sppDataInicio FROM SinPremProjetadosDataInicio "
                               "WHERE entCodigo = '07777' AND ramCodigo = :r"),
                {{QStringLiteral("r"), ramo}})
        .toString();
}

// Finds the edit by the row's key, which is the cmpID, so the tests don't depend on row positions.
// A field the grid lacks gives nullptr, and the callers use the result at once: ask for 6337 in
// grpPremio and 6349 in grpSinistro.
TKERVOFloatEdit *EditDoCampo(const TKERVODBCtrlGridVEKTipo1 *g, int cmpID)
{
    for (int i = 0; i < g->RowCount(); ++i)
        if (g->GetKey(i).toInt() == cmpID)
            return g->Edit(i);
    return nullptr;
}

// Keys in row order, so that first() and last() check the order of the rows as well as their
// presence.
QList<int> CamposDaGrade(const TKERVODBCtrlGridVEK *g)
{
    QList<int> r;
    for (int i = 0; i < g->RowCount(); ++i)
        r << g->GetKey(i).toInt();
    return r;
}

} // namespace

// QtTest runs the private slots as tests and pairs gravaProjecoes with gravaProjecoes_data by
// name. Each test that needs a database or a window builds its own, so none relies on what another
// left behind.
class TestSinPremProjetados : public QObject {
    Q_OBJECT
private slots:
    void tiposNTA();
    void gravaProjecoes_data();
    void gravaProjecoes();
    void apagaTodasAsRegioes();
    void leInicio();
    void janelaNaAmostra();
    void escritaRecusadaMantemRegiaoEValores();
};

void TestSinPremProjetados::tiposNTA()
{
    // The stored text is the whole item; the code picks the item.
    QCOMPARE(TiposNTA().size(), 6);
    // An index counts from 0 in the list of six items, so "05 Cisão" is the third. The window test
    // selects index 2 and expects this same item.
    QCOMPARE(IndiceTipoNTA(QStringLiteral("05 Cisão")), 2);
    // The code alone is enough: "08" finds the last item, at 5. An empty text or a code outside
    // the list gives -1, which is also the index of a combo box with nothing selected.
    QCOMPARE(IndiceTipoNTA(QStringLiteral("08")), 5);
    QCOMPARE(IndiceTipoNTA(QString()), -1);
    QCOMPARE(IndiceTipoNTA(QStringLiteral("09 Outro")), -1);
    QCOMPARE(RegioesOperacao().first(), QString("1"));
    QCOMPARE(RegioesOperacao().last(), QString("8"));
}

// Each row gives the arguments of one save, the statement that plays the part of the grids, the
// control expected to be at fault and the start row expected to remain. ProjecoesLinha is loaded
// anew for each row.
void TestSinPremProjetados::gravaProjecoes_data()
{
    QTest::addColumn<bool>("editado");
    QTest::addColumn<QString>("nta");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("gradesSalvas"); // statement the grids' save runs
    QTest::addColumn<int>("foco");
    QTest::addColumn<QString>("inicio");       // the line's start row afterwards

    // An empty statement is skipped by the callback, so the values of ProjecoesLinha stay as
    // loaded.
    const QString nada;
    // Leaves the premium of 100 in region 1, so the line still has projections and must keep a
    // start row.
    const QString umaRegiao = "DELETE FROM ValoresSinPremProjetados WHERE ramCodigo = '93' AND RegOperacao = '3'";
    const QString tudo = "DELETE FROM ValoresSinPremProjetados WHERE ramCodigo = '93'";
    // With no edit the missing type and month are not even checked: the result is Nenhum, not a
    // failure, and the old start row stays.
    QTest::newRow("sem edição nada muda") << false << QString() << QString() << tudo << int(TFalhaProjecao::Nenhum)
                                          << "04 Fusão|2009-06-01";
    // The month is valid here, so that only the missing type can cause the refusal.
    QTest::newRow("sem NTA") << true << QString() << "02/2010" << tudo << int(TFalhaProjecao::TipoNTA)
                             << "04 Fusão|2009-06-01";
    // This is what the masked edit holds when nothing was typed: blanks around the slash, not an
    // empty text.
    QTest::newRow("mês vazio") << true << "05 Cisão" << "  /    " << tudo << int(TFalhaProjecao::MesInicio)
                               << "04 Fusão|2009-06-01";
    QTest::newRow("mês inválido") << true << "05 Cisão" << "13/2010" << tudo << int(TFalhaProjecao::MesInicio)
                                  << "04 Fusão|2009-06-01";
    // The start row is replaced, not added to: "02/2010" becomes the first day of that month,
    // 2010-02-01, beside the new type.
    QTest::newRow("uma região esvaziada") << true << "05 Cisão" << "02/2010" << umaRegiao
                                          << int(TFalhaProjecao::Nenhum) << "05 Cisão|2010-02-01";
    // A start row is not kept for a line without values in any region, even though a valid type
    // and month were given.
    QTest::newRow("todas esvaziadas") << true << "05 Cisão" << "02/2010" << tudo << int(TFalhaProjecao::Nenhum)
                                      << "";
    QTest::newRow("linha nova") << true << "03 Constituição" << "01/2010" << nada << int(TFalhaProjecao::Nenhum)
                                << "03 Constituição|2010-01-01";
}

// Stands in for the window: the callback takes the place of the grids' save and records whether it
// ran. What it deletes decides whether the line still has values, and so whether a start row is
// due.
void TestSinPremProjetados::gravaProjecoes()
{
    QFETCH(bool, editado);
    QFETCH(QString, nta);
    QFETCH(QString, mes);
    QFETCH(QString, gradesSalvas);
    QFETCH(int, foco);
    QFETCH(QString, inicio);
    vek::test::TestDb db;
    db.exec(ProjecoesLinha);
    if (QString(QTest::currentDataTag()) == QLatin1String("linha nova"))
        db.exec("DELETE FROM SinPremProjetadosDataInicio WHERE ramCodigo = '93'");
    auto &c = db.connection();
    bool salvou = false;
    const auto r = GravaProjecoes(c, Linha, editado, nta, mes, [&] {
        salvou = true;
        if (!gradesSalvas.isEmpty())
            c.execute(gradesSalvas);
    });
    // The enumeration is compared as int because the data column is declared as int.
    QCOMPARE(int(r.Falha.Controle), foco);
    // A message comes with a failure and only with one, so a refusal can't pass without a text to
    // show.
    QCOMPARE(r.Falha.Mensagem.isEmpty(), foco == int(TFalhaProjecao::Nenhum));
    QCOMPARE(salvou, editado && foco == int(TFalhaProjecao::Nenhum)); // nothing saved on a failed check
    QCOMPARE(r.Gravou, salvou);
    QCOMPARE(InicioLinha(c, "93"), inicio);
    // InicioMantido tells of this save, not of the table: it is true for "uma região esvaziada",
    // false for "todas esvaziadas", and false without an edit although the old row is still there.
    QCOMPARE(r.InicioMantido, salvou && !inicio.isEmpty());
    QCOMPARE(InicioLinha(c, "91"), QString("04 Fusão|2009-06-01")); // another line untouched
}

void TestSinPremProjetados::apagaTodasAsRegioes()
{
    vek::test::TestDb db;
    db.exec(ProjecoesLinha);
    auto &c = db.connection();
    ApagaProjecoes(c, Linha);
    QVERIFY(!LinhaTemProjecoes(c, Linha));
    QCOMPARE(InicioLinha(c, "93"), QString());
    QCOMPARE(c.scalar("SELECT count(*) FROM ValoresSinPremProjetados WHERE ramCodigo = '91'").toInt(), 1);
    QCOMPARE(InicioLinha(c, "91"), QString("04 Fusão|2009-06-01"));
}

void TestSinPremProjetados::leInicio()
{
    // Read only when the line has values; shown as "mm/yyyy".
    vek::test::TestDb db;
    db.exec(ProjecoesLinha);
    auto &c = db.connection();
    const auto lido = LeInicioProjecoes(c, Linha);
    QVERIFY(lido.Lido);
    QCOMPARE(lido.TipoNTA, QString("04 Fusão"));
    QCOMPARE(lido.MesInicioTexto(), QString("06/2009"));
    db.exec("DELETE FROM ValoresSinPremProjetados WHERE ramCodigo = '93'");
    QVERIFY(!LeInicioProjecoes(c, Linha).Lido);
    // The first date is the start month, the second the reference month. February before March
    // warns; equal months do not.
    QCOMPARE(AvisoInicioAnterior(QDate(2009, 2, 1), QDate(2009, 3, 1)),
             QString("Atenção: o mês de início das projeções é anterior ao mês de referência do VEK."));
    QVERIFY(AvisoInicioAnterior(QDate(2009, 3, 1), QDate(2009, 3, 1)).isEmpty());
}

void TestSinPremProjetados::janelaNaAmostra()
{
    auto fx = vek::test::MainWindowFixture::withSample();
    // Returns the value as read, not as text, so that a query with no row can be told by isNull().
    auto valor = [&](const QString &sql) { return fx->db().connection().scalar(sql); };
    fx->principal().ItemMenu("SinistroPrmioProjetado1")->trigger();
    auto *frm = fx->principal().findChild<TfrmSinistroPremioProjetado *>();
    QVERIFY(frm);
    QCOMPARE(frm->windowTitle(), QString("Quadro 82 - Sinistros / Prêmios Projetados"));
    // The window's QuadroAtual is 309 while its title says 82; the two numbers are not
    // interchangeable.
    QCOMPARE(frm->QuadroAtual, 309);
    QCOMPARE(CamposDaGrade(frm->grpPremio).size(), 12);
    QCOMPARE(CamposDaGrade(frm->grpPremio).first(), 6337);
    QCOMPARE(CamposDaGrade(frm->grpSinistro).last(), 6360);

    // The sample's line 93: its values by region and the start data shared by them.
    vek::test::chooseKey(frm->cmbGRupoRAmo, frm->qryGrupoRamo, "graCodigo", "09");
    vek::test::chooseKey(frm->cmbRamosSuper, frm->sqlRamos, "ramCodigo", "93");
    QCOMPARE(frm->cmbRegOperacao->currentText(), QString("1"));
    QCOMPARE(EditDoCampo(frm->grpPremio, 6337)->Value(), 15000.0);
    QCOMPARE(frm->cmbTipoNTA->currentText(), QString("07 Início de Operação em ramo(s)"));
    QCOMPARE(frm->mskDataInicio->text(), QString("01/2010"));
    // Going from region 1 to 3 reloads the grids, but the start month belongs to the line and must
    // read the same.
    frm->cmbRegOperacao->setCurrentText("3");
    QCOMPARE(EditDoCampo(frm->grpSinistro, 6349)->Value(), 2500.0);
    QCOMPARE(frm->mskDataInicio->text(), QString("01/2010"));

    // Another line starts without start data: a region changed by keyboard
    // with no NTA type is refused, the region put back and the value kept.
    vek::test::chooseKey(frm->cmbRamosSuper, frm->sqlRamos, "ramCodigo", "91");
    QCOMPARE(frm->cmbTipoNTA->currentIndex(), -1);
    vek::test::typeInto(EditDoCampo(frm->grpPremio, 6337), "500");
    {
        // The expected messages are queued before the action, because the dialog appears while the
        // key press is still being handled. finished() then tells whether they were all shown.
        DialogScript script;
        script.message(MessageType::Error, "Indicar o tipo de NTA para o ramo de seguros selecionado.");
        frm->cmbRegOperacao->setFocus();
        // The key moves the box from "1" to "2", and the refusal has to take it back to "1".
        QTest::keyClick(frm->cmbRegOperacao, Qt::Key_Down);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(frm->cmbRegOperacao->currentText(), QString("1"));
    QCOMPARE(EditDoCampo(frm->grpPremio, 6337)->Value(), 500.0);
    QVERIFY(valor("SELECT 1 FROM ValoresSinPremProjetados WHERE ramCodigo = '91'").isNull());

    // With NTA type and start month the region change saves and keeps the start data.
    frm->cmbTipoNTA->setCurrentIndex(2);
    // Only the digits are typed, as the slash belongs to the mask: "022010" reads 02/2010 and is
    // stored as 2010-02-01.
    vek::test::typeInto(frm->mskDataInicio, "022010");
    frm->cmbRegOperacao->setCurrentText("2");
    // The 500 is stored under region 1, the one being left, not under region 2, which is already
    // chosen in the box.
    QCOMPARE(valor("SELECT RegOperacao || ':' || sppValor FROM ValoresSinPremProjetados WHERE ramCodigo = '91'")
                 .toString(),
             QString("1:500.0"));
    QCOMPARE(valor("SELECT sppTipoNTA || '|' || sppDataInicio FROM SinPremProjetadosDataInicio "
                   "WHERE ramCodigo = '91' AND mrfMesAno = '2010-01-01'")
                 .toString(),
             QString("05 Cisão|2010-02-01"));
    // Region 2 has no values of its own, so the edit is empty, while the type carries over from
    // the line.
    QVERIFY(EditDoCampo(frm->grpPremio, 6337)->text().isEmpty());
    QCOMPARE(frm->cmbTipoNTA->currentText(), QString("05 Cisão"));

    // A start before the reference month is saved with a warning, and kept.
    vek::test::typeInto(frm->mskDataInicio, "122009");
    {
        // December 2009 lies before the reference month, January 2010. Only the start month was
        // edited in region 2; the line keeps its start row because the 500 of region 1 still
        // counts as a value.
        DialogScript script;
        script.message(MessageType::Information, "Atenção: o mês de início das projeções é anterior");
        frm->cmbRegOperacao->setCurrentText("4");
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(frm->mskDataInicio->text(), QString("12/2009"));
    QCOMPARE(valor("SELECT sppDataInicio FROM SinPremProjetadosDataInicio WHERE ramCodigo = '91'").toString(),
             QString("2009-12-01"));

    // "Apagar" on line 93 removes its values of every region and its start row.
    vek::test::chooseKey(frm->cmbRamosSuper, frm->sqlRamos, "ramCodigo", "93");
    {
        DialogScript script;
        script.message(MessageType::Confirmation, "Serão excluídos todos os dados de projeções");
        // One click clears every region, whichever is chosen in the box at the time.
        frm->btnApaga->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(valor("SELECT count(*) FROM ValoresSinPremProjetados WHERE ramCodigo = '93' "
                   "AND mrfMesAno = '2010-01-01'")
                 .toInt(),
             0);
    QVERIFY(valor("SELECT 1 FROM SinPremProjetadosDataInicio WHERE ramCodigo = '93' AND mrfMesAno = '2010-01-01'")
                .isNull());
    // The controls must follow the table: no type selected and no month, or the next save could
    // bring the deleted start data back.
    QCOMPARE(frm->cmbTipoNTA->currentIndex(), -1);
    // An empty masked edit still returns its slash and blanks, so these are taken out before the
    // check.
    QVERIFY(frm->mskDataInicio->text().remove('/').trimmed().isEmpty());
}

// The start row refused after the grids' rows were written: the whole save
// rolls back, the region is put back with the typed values pending, and once
// the cause is gone the next change stores them.
void TestSinPremProjetados::escritaRecusadaMantemRegiaoEValores()
{
    auto fx = vek::test::MainWindowFixture::withSample();
    auto valor = [&](const QString &sql) { return fx->db().connection().scalar(sql); };
    fx->principal().ItemMenu("SinistroPrmioProjetado1")->trigger();
    auto *frm = fx->principal().findChild<TfrmSinistroPremioProjetado *>();
    QVERIFY(frm);
    vek::test::chooseKey(frm->cmbGRupoRAmo, frm->qryGrupoRamo, "graCodigo", "09");
    vek::test::chooseKey(frm->cmbRamosSuper, frm->sqlRamos, "ramCodigo", "91");
    // One value goes into each grid, so that the rollback is checked for premiums and claims
    // alike.
    vek::test::typeInto(EditDoCampo(frm->grpPremio, 6337), "500");
    vek::test::typeInto(EditDoCampo(frm->grpSinistro, 6349), "70");
    frm->cmbTipoNTA->setCurrentIndex(2);
    vek::test::typeInto(frm->mskDataInicio, "022010");
    // In SQLite, ABORT undoes only the statement that failed and leaves the transaction open. The
    // rows the grids have already written therefore disappear only if the save itself rolls back.
    fx->db().exec("CREATE TRIGGER RecusaInicio BEFORE INSERT ON SinPremProjetadosDataInicio "
                  "BEGIN SELECT RAISE(ABORT, 'inicio recusado'); END");
    {
        DialogScript script;
        script.message(MessageType::Error, "");
        frm->cmbRegOperacao->setCurrentText("3");
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        // The trigger's text has to reach the user, whatever words stand around it.
        QVERIFY(script.shown().first().text.contains("inicio recusado"));
    }
    QCOMPARE(frm->cmbRegOperacao->currentText(), QString("1"));
    QCOMPARE(EditDoCampo(frm->grpPremio, 6337)->Value(), 500.0);
    QCOMPARE(EditDoCampo(frm->grpSinistro, 6349)->Value(), 70.0);
    // Showing the values is not enough: GravaProjecoes stores nothing when told that nothing was
    // edited, so the changed state must outlive the rollback too.
    QVERIFY(frm->grpPremio->HasChanged() && frm->grpSinistro->HasChanged());
    QVERIFY(frm->btnDesfaz->isEnabled());
    QCOMPARE(valor("SELECT COUNT(*) FROM ValoresSinPremProjetados WHERE ramCodigo = '91' "
                   "AND mrfMesAno = '2010-01-01'").toInt(),
             0);

    fx->db().exec("DROP TRIGGER RecusaInicio");
    // The same change again, with nothing retyped: what gets stored can only be the pending
    // values.
    frm->cmbRegOperacao->setCurrentText("3");
    // The inner query sorts by cmpID to give the joined text a fixed order, 6337 before 6349. Both
    // values belong to region 1, the one being left.
    QCOMPARE(valor("SELECT group_concat(RegOperacao || ':' || cmpID || ':' || sppValor, ' ') FROM "
                   "(SELECT * FROM ValoresSinPremProjetados WHERE ramCodigo = '91' AND mrfMesAno = '2010-01-01' "
                   "ORDER BY cmpID)").toString(),
             QString("1:6337:500.0 1:6349:70.0"));
    QCOMPARE(valor("SELECT sppDataInicio FROM SinPremProjetadosDataInicio WHERE ramCodigo = '91' "
                   "AND mrfMesAno = '2010-01-01'").toString(),
             QString("2010-02-01"));
    // Region 3 was shown in between, so the 500 now comes back from the table and not from the
    // earlier typing.
    frm->cmbRegOperacao->setCurrentText("1");
    QCOMPARE(EditDoCampo(frm->grpPremio, 6337)->Value(), 500.0);
}

// Supplies main() with the application object that the widgets need. The .moc is included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestSinPremProjetados)
#include "tst_sinpremprojetados.moc"
