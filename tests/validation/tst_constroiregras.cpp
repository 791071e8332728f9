// The automatic sum rules of a total field: the periods they are cut into,
// their numbers, expressions with signs and retirements, a failed build that
// leaves the old rules in force, and running a value rule from the editor.

#include "app/Princ.h"
#include "frame/Global.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/FxTables.h"
#include "support/MainWindowFixture.h"
#include "support/MesExemplo.h"
#include "support/TestDb.h"
#include "validation/ConstroiRegras.h"
#include "validation/MostraRegras.h"
#include "validation/PaginaRegraV.h"
#include "validation/ValidaRegras.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using vek::test::DialogScript;
using vek::ui::MessageType;

namespace {

// Periods are expressed by the first day of a month, at their end as well as at their start.
QDate M(int ano, int mes) { return QDate(ano, mes, 1); }

// Renders periods as "01/2001-12/2002", separated by spaces, so that a failed comparison shows
// readable text. An empty list gives an empty string.
QString Texto(const QList<TPeriodo> &l)
{
    QStringList r;
    for (const auto &[a, b] : l)
        r << a.toString("MM/yyyy") + "-" + b.toString("MM/yyyy");
    return r.join(' ');
}

// Two total fields of quadro 143: 9700 = A + B with overlapping periods,
// 9710 = - C + D over the same period.
const char *Catalogo =
    "INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, quaID, cmpTitulo) VALUES "
    "(9700, 'TOTALX', 'VALORESMOVRAMOS', 143, ' Total X '), (9701, 'PARCA', 'VALORESMOVRAMOS', 143, 'Parcela A'), "
    "(9702, 'PARCB', 'VALORESMOVRAMOS', 143, 'Parcela B '), (9710, 'TOTALY', 'VALORESMOVRAMOS', 143, 'Total Y'), "
    "(9711, 'PREMIOEMITIDO', 'VALORESMOVRAMOS', 143, 'Parcela C'), (9712, 'PREMIORETIDO', 'VALORESMOVRAMOS', 143, 'Parcela D');"
    "INSERT INTO VigenciaCampos (cmpID, cmpNumero, vgcInicioVigencia, vgcFimVigencia, VGCOPERADOR, CMPIDPARCELADE) VALUES "
    "(9700, 1, '2001-01-01', '2100-01-01', NULL, NULL), (9701, 2, '2001-01-01', '2005-12-01', '+', 9700), "
    "(9702, 3, '2003-01-01', '2009-12-01', '+', 9700), (9710, 4, '2001-01-01', '2100-01-01', NULL, NULL), "
    "(9711, 5, '2001-01-01', '2100-01-01', '-', 9710), (9712, 6, '2001-01-01', '2100-01-01', '+', 9710);";

} // namespace

// init builds a main window and a database for each test and each data row, so rule numbers and
// retired rules do not carry over. Most tests call ConstroiRegrasAutomaticas and then read the
// REGRAS table, which is where its effect shows.
class TestConstroiRegras : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void shiftsMonths();
    void divide_data();
    void divide();
    void buildsTheRulesOfATotalField();
    void rebuildingRetiresAndKeepsNumbers();
    void leadingSubtractionCarriesItsSign();
    void failedBuildLeavesTheOldRules();
    void fieldWithoutParcelBuildsNothing();
    void runsAValueRuleFromTheEditor();

private:
    vek::sql::Connection &db() { return fx->db().connection(); }
    // Reads one or more columns of a rule as a single text. When columns are joined with ||, a
    // NULL in one of them makes the whole result NULL and the text empty, so a matching text also
    // proves that none was NULL.
    QString regra(int id, const QString &colunas)
    {
        return db().scalar(QString("SELECT %1 FROM REGRAS WHERE REGID = %2").arg(colunas).arg(id)).toString();
    }
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    // Owns the compiler that the global dmValidaRegras points to; the global itself frees nothing.
    std::unique_ptr<TdmValidaRegras> compilador;
};

void TestConstroiRegras::init()
{
    // The lambda fills the database: tables first, then the example month, then the two total
    // fields, whose rows need the tables to exist.
    fx = std::make_unique<vek::test::MainWindowFixture>(
        [](vek::test::TestDb &db) {
            vek::test::createFxTables(db);
            db.exec(vek::test::MesExemplo);
            db.exec(Catalogo);
            // The rules built are numbered in the tests' range.
            db.exec("UPDATE CONSTS SET cntMaxRegID = 9800");
        },
        "01234", QDate(2009, 8, 1));
    compilador = std::make_unique<TdmValidaRegras>();
    // The code under test reaches the compiler through this global, so it has to be set before a
    // rule is run from the editor.
    dmValidaRegras = compilador.get();
    RegistraAcoesTestaRegras();
}

// Undoes init step by step. The registered actions are cleared because init registers them again
// for the next test, and the window goes before the compiler that its pages may use.
void TestConstroiRegras::cleanup()
{
    AcoesMostraRegras().clear();
    fx.reset();
    compilador.reset();
    dmValidaRegras = nullptr;
}

// The result is always the first of a month: one month after 17 December 2005 is 1 January 2006.
// Negative shifts cross years too; 25 months back from January 2003 are two years and one month,
// which gives December 2000.
void TestConstroiRegras::shiftsMonths()
{
    QCOMPARE(DeslocaMes(1, QDate(2005, 12, 17)), M(2006, 1));
    QCOMPARE(DeslocaMes(-1, M(2003, 1)), M(2002, 12));
    QCOMPARE(DeslocaMes(-25, M(2003, 1)), M(2000, 12));
}

void TestConstroiRegras::divide_data()
{
    QTest::addColumn<QList<TPeriodo>>("entrada");
    QTest::addColumn<QString>("divididos");
    // A new piece begins where a period starts and right after one ends. The first period is cut
    // at 01/2003 by the second one's start, and the rest of the second begins at 01/2006, the
    // month after the first ends.
    QTest::newRow("overlapping") << QList<TPeriodo>{{M(2001, 1), M(2005, 12)}, {M(2003, 1), M(2009, 12)}}
                                 << "01/2001-12/2002 01/2003-12/2005 01/2006-12/2009";
    // The inner period splits the outer one into before, during and after, which gives the same
    // pieces as the overlapping case.
    QTest::newRow("nested") << QList<TPeriodo>{{M(2001, 1), M(2009, 12)}, {M(2003, 1), M(2005, 12)}}
                            << "01/2001-12/2002 01/2003-12/2005 01/2006-12/2009";
    QTest::newRow("identical") << QList<TPeriodo>{{M(2001, 1), M(2005, 12)}, {M(2001, 1), M(2005, 12)}}
                               << "01/2001-12/2005";
    // Months covered by no period, here 07/2001 to 12/2001, must not appear in the result, or a
    // total would get a rule with no parcels.
    QTest::newRow("a gap stays a gap") << QList<TPeriodo>{{M(2001, 1), M(2001, 6)}, {M(2002, 1), M(2002, 6)}}
                                       << "01/2001-06/2001 01/2002-06/2002";
    // Shared starts and a third period starting inside: still disjoint.
    QTest::newRow("shared starts") << QList<TPeriodo>{{M(2001, 1), M(2001, 12)}, {M(2001, 1), M(2003, 12)},
                                                      {M(2001, 6), M(2002, 6)}}
                                   << "01/2001-05/2001 06/2001-12/2001 01/2002-06/2002 07/2002-12/2003";
    QTest::newRow("nothing") << QList<TPeriodo>{} << "";
}

void TestConstroiRegras::divide()
{
    QFETCH(QList<TPeriodo>, entrada);
    QFETCH(QString, divididos);
    TListaPeriodos l;
    for (const auto &[a, b] : entrada)
        l.Insere(a, b);
    // Divide works on the periods inserted so far, so it comes after the loop. It writes to
    // Divididos and leaves Periodos as the sorted source.
    l.Divide();
    QCOMPARE(Texto(l.Divididos), divididos);
    // Kept sorted, each pair once.
    for (int i = 1; i < l.Periodos.size(); ++i)
        QVERIFY(l.Periodos[i - 1] < l.Periodos[i]);
}

// Parcel A is valid from 2001 to 2005 and parcel B from 2003 to 2009, so the total gets three
// rules: A, then A + B, then B. The total's own validity runs to 2100, but after 2009 it has no
// parcel and so no rule.
void TestConstroiRegras::buildsTheRulesOfATotalField()
{
    // New rules are numbered from the counter plus one: starting at 9800, three rules take 9801 to
    // 9803 and leave the counter at 9803.
    db().execute("UPDATE CONSTS SET cntMaxRegID = 9800");
    const QList<int> r = ConstroiRegrasAutomaticas(db(), 9700);
    QCOMPARE(r, (QList<int>{9801, 9802, 9803}));
    QCOMPARE(db().scalar("SELECT cntMaxRegID FROM CONSTS").toInt(), 9803);
    const QString cols = "REGTIPO || '|' || REGINICIOVIGENCIA || '|' || REGFIMVIGENCIA || '|' || REGEXPOP1 || '|' || "
                         "REGTEXTOOP1 || '|' || REGEXPOP2 || '|' || REGTEXTOOP2 || '|' || OPCODIGO || '|' || "
                         "REGTOLERANCIA || '|' || REGVALIDAVEK || REGVALIDATAMBRIX";
    // The catalogue title ' Total X ' has spaces around it and the rule's text does not, so titles
    // are trimmed before they are put into the sentence.
    QCOMPARE(regra(9801, cols), QString("A|2001-01-01|2002-12-01|#VALORESMOVRAMOS.TOTALX|Valor de Total X|"
                                        "#VALORESMOVRAMOS.PARCA|Valor de Parcela A|=|0.005|SS"));
    QCOMPARE(regra(9802, "REGEXPOP2 || '|' || REGTEXTOOP2"),
             QString("#VALORESMOVRAMOS.PARCA + #VALORESMOVRAMOS.PARCB|Valor de Parcela A mais o valor de Parcela B"));
    QCOMPARE(regra(9803, "REGINICIOVIGENCIA || REGEXPOP2"), QString("2006-01-01#VALORESMOVRAMOS.PARCB"));
    // Rules are also linked to the quadro of the total field, 143, in a table of their own.
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM QuadrosRegras WHERE QUAID = 143 AND REGID IN (9801, 9802, 9803)").toInt(), 3);
}

void TestConstroiRegras::rebuildingRetiresAndKeepsNumbers()
{
    // A hand-made rule starting in 01/2003 keeps its number and operator.
    db().execute("INSERT INTO REGRAS (REGID, REGTIPO, CMPID, OPCODIGO, REGINICIOVIGENCIA, REGEXPOP1, REGWARNING) "
                 "VALUES (9300, 'V', 9700, '>=', '2003-01-01', 'antiga', 'W')");
    const QList<int> primeira = ConstroiRegrasAutomaticas(db(), 9700);
    QCOMPARE(primeira.size(), 3);
    // The first build takes over rule 9300 for the period that starts in 01/2003, because field
    // and start date match. It becomes an automatic rule, keeps its operator and warning, and has
    // its old expression saved in REGEXPOP1ORIG.
    QCOMPARE(primeira[1], 9300);
    QCOMPARE(regra(9300, "REGTIPO || OPCODIGO || REGWARNING || REGEXPOP1ORIG"), QString("A>=Wantiga"));
    // Building again with nothing changed must return the same numbers; otherwise each build would
    // use up new ones.
    QCOMPARE(ConstroiRegrasAutomaticas(db(), 9700), primeira);
    // Without parcel B the periods from 01/2003 on are gone: their rules are retired.
    db().execute("DELETE FROM VigenciaCampos WHERE cmpID = 9702");
    // With parcel A alone there is one period, 01/2001 to 12/2005. The rule that started in
    // 01/2001 is reused and its end moves from 12/2002 to 12/2005. The others stay in the table
    // with type X.
    QCOMPARE(ConstroiRegrasAutomaticas(db(), 9700), (QList<int>{primeira[0]}));
    QCOMPARE(regra(primeira[0], "REGINICIOVIGENCIA || REGFIMVIGENCIA"), QString("2001-01-012005-12-01"));
    QCOMPARE(regra(9300, "REGTIPO"), QString("X"));
    QCOMPARE(regra(primeira[2], "REGTIPO"), QString("X"));
}

// Parcel C comes first and is subtracted. Its sign is kept by starting the expression with "0 -",
// and the text begins with "Menos" for the same reason.
void TestConstroiRegras::leadingSubtractionCarriesItsSign()
{
    const QList<int> r = ConstroiRegrasAutomaticas(db(), 9710);
    QCOMPARE(r.size(), 1);
    QCOMPARE(regra(r[0], "REGEXPOP2 || '|' || REGTEXTOOP2"),
             QString("0 - #VALORESMOVRAMOS.PREMIOEMITIDO + #VALORESMOVRAMOS.PREMIORETIDO|"
                     "Menos o Valor de Parcela C mais o valor de Parcela D"));
    // The compiler takes the expression.
    compilador->MontaSqlRegra(r[0]);
    QVERIFY(!regra(r[0], "REGSQLEXP").isEmpty());
}

// A first build leaves three rules, so the second one updates existing rows. The trigger aborts on
// an expression containing " + ", which is the middle rule, A + B. The types and the row count
// afterwards show that no part of the failed build remained.
void TestConstroiRegras::failedBuildLeavesTheOldRules()
{
    const QList<int> antes = ConstroiRegrasAutomaticas(db(), 9700);
    // The second rule's write fails half-way.
    db().execute("CREATE TRIGGER falha BEFORE UPDATE OF REGEXPOP2 ON REGRAS WHEN NEW.REGEXPOP2 LIKE '% + %' "
                 "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END");
    QVERIFY_THROWS_EXCEPTION(std::exception, ConstroiRegrasAutomaticas(db(), 9700));
    for (int id : antes)
        QCOMPARE(regra(id, "REGTIPO"), QString("A"));
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM REGRAS WHERE CMPID = 9700").toInt(), 3);
}

// Field 9701 is a parcel of 9700 and has no parcels of its own. The build throws, and the rule
// already there must not be retired on the way.
void TestConstroiRegras::fieldWithoutParcelBuildsNothing()
{
    db().execute("INSERT INTO REGRAS (REGID, REGTIPO, CMPID, REGINICIOVIGENCIA) VALUES (9301, 'A', 9701, '2001-01-01')");
    QVERIFY_THROWS_EXCEPTION(vek::Exception, ConstroiRegrasAutomaticas(db(), 9701));
    QCOMPARE(regra(9301, "REGTIPO"), QString("A"));
}

void TestConstroiRegras::runsAValueRuleFromTheEditor()
{
    using vek::test::controle;
    // The stored SQL is removed first, so the text that appears after the click must have been
    // built by the editor's own run.
    db().execute("UPDATE REGRAS SET REGSQLEXP = NULL, REGVALIDAPROG = 'N' WHERE REGID = 101");
    AbreMostraRegras();
    auto *frm = fx->principal().findChild<TfrmMostraRegras *>("frmMostraRegras");
    QVERIFY(frm);
    auto *btnExecutaV = controle<QPushButton>(frm, "btnExecutaV");
    auto *cboRegraV = controle<QComboBox>(frm, "cboRegraV");
    QVERIFY(btnExecutaV->isEnabled() && controle<QPushButton>(frm, "btnConstroi")->isEnabled());
    // The rule is looked up by the number stored with the entry, so neither its caption nor its
    // place in the list matters.
    cboRegraV->setCurrentIndex(cboRegraV->findData(101));
    frm->PaginaV().MostraEscolhida();
    btnExecutaV->click();
    QVERIFY(!controle<QPlainTextEdit>(frm, "memSqlV")->toPlainText().isEmpty());
    QVERIFY(!controle<QPlainTextEdit>(frm, "memSqlConvertidaV")->toPlainText().isEmpty());
    // An active result means the converted statement really ran. Running a rule here must not
    // record findings, so ERROS stays empty.
    QVERIFY(frm->PaginaV().Resultado().isActive());
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM ERROS").toInt(), 0);
    // A programmed rule is not run.
    db().execute("UPDATE REGRAS SET REGVALIDAPROG = 'S' WHERE REGID = 101");
    // The page is shown again so that it takes in the changed flag. The earlier result was active,
    // so finding it inactive after the click shows that it was closed and not replaced.
    frm->PaginaV().MostraEscolhida();
    btnExecutaV->click();
    QVERIFY(!frm->PaginaV().Resultado().isActive());
}

QTEST_MAIN(TestConstroiRegras)
#include "tst_constroiregras.moc"
