// The maps by line of business: the quadro list and availability as tables of
// cases, the catalogue grid's statements on the sample, and the window over
// the sample company as a user drives it: values kept under their line, an
// emptied value deleted, excluded fields, a failing save, reference changes.

#include "app/Princ.h"
#include "frame/Caderno.h"
#include "frame/GradeCatalogo.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "operations/Mapas.h"
#include "operations/MapasRegras.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

using vek::test::DialogScript;
using vek::ui::MessageType;

namespace {

// The reference month the window tests start in: abre names no month, and what they type is looked
// up under this one.
const QDate Janeiro(2010, 1, 1);
const QDate Maio(2010, 5, 1);

// Keeps the order of the items, because the order of the list is part of what the cases check.
QStringList Textos(const std::vector<TItemListaQuadros> &itens)
{
    QStringList r;
    for (const TItemListaQuadros &i : itens)
        r << i.Texto;
    return r;
}

// Finds a row by its field number instead of its position, which depends on the fields in force
// for the quadro. It gives -1 when the grid lacks the field, so the tests ask for fields they
// expect to be there.
int Linha(const TKERVODBCtrlGridVEK *g, int cmpID)
{
    for (int i = 0; i < g->RowCount(); ++i)
        if (g->GetKey(i).toInt() == cmpID)
            return i;
    return -1;
}

} // namespace

// The first group of tests checks the rules and the SQL without a window. The others call abre,
// then janela, and drive the window through the helpers below, reading the result from both the
// screen and the database.
class TestMapas : public QObject {
    Q_OBJECT
private slots:
    void listaDeQuadros_data();
    void listaDeQuadros();
    void disponibilidade_data();
    void disponibilidade();
    void fonteDaGrade();
    void versaoEGrupamento();

    void valorFicaNoRamoEmQueFoiDigitado();
    void valorEsvaziadoApagaSoSuaLinha();
    void campoExcluidoSomenteLeitura();
    void falhaAoGravarVoltaAoItemAnterior();
    void trocaDeReferencia();
    void quadro100ForaDoTrimestre();
    void ativacaoGravaERecarrega();
    void nenhumQuadroVigente();
    void semRamosNaoAbre();
    void cleanup();

private:
    // Builds only the main window. Opening the maps is left to janela, so a test can prepare a
    // script or a change to the data before the window appears.
    void abre(const std::function<void(vek::test::TestDb &)> &extra = {});
    // Opens the maps from the menu. The result is null when the window refused to open, which
    // semRamosNaoAbre relies on.
    TfrmMapas *janela();
    void escolhe(TfrmMapas *frm, int quaID);
    void escolheGrupo(TfrmMapas *frm, const QString &grupo);
    // Reads the stored value past the window. A missing row and a row without a value both give
    // null, so a test that must tell them apart has to count rows.
    QVariant valor(QDate mes, const QString &ramo, int cmpID);
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

// --- the rules alone -------------------------------------------------------------------------

void TestMapas::listaDeQuadros_data()
{
    QTest::addColumn<QStringList>("validos");
    QTest::addColumn<QStringList>("textos");
    // The valid quadros arrive as 17, 16 and the list must keep that order. The identifier is not
    // the number in the caption: 17 is Quadro 3 and 16 is Quadro 2.
    QTest::newRow("the order of the valid quadros, not of the table")
        << QStringList{"17", "16"} << QStringList{"Quadro 3 - Provisões", "Quadro 2 - Prêmio Ganho"};
    // Of the five valid identifiers only 318 and 158 belong to this window; the other three vanish
    // without leaving a blank item.
    QTest::newRow("quadros of other windows left out")
        << QStringList{"143", "34", "318", "9", "158"}
        << QStringList{"Quadro 51A - Movimentação de Resseguros - Aceites", "Quadro 53 - Débitos com Seguros e Resseguros"};
    QTest::newRow("none of the window") << QStringList{"143", "34"} << QStringList{};
}

void TestMapas::listaDeQuadros()
{
    QFETCH(QStringList, validos);
    QFETCH(QStringList, textos);
    QCOMPARE(Textos(MontaItensListaQuadros(validos, QuadrosMapas())), textos);
}

void TestMapas::disponibilidade_data()
{
    QTest::addColumn<int>("quadro");
    QTest::addColumn<QStringList>("validos");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("pagina");
    const QStringList todos{"16", "17", "321", "133"};
    // An empty page name means that the quadro can be shown. Otherwise the name is that of the
    // page displayed in its place.
    QTest::newRow("valid") << 16 << todos << Janeiro << QString();
    QTest::newRow("not valid") << 18 << todos << Janeiro << PaginasListaQuadros::NaoVigente;
    // Quadro 100, identifier 321, is shown only in the months that close a quarter: January gives
    // the page for it, while March and December pass.
    QTest::newRow("Quadro 100 in January") << 321 << todos << Janeiro << PaginasMapas::Trimestral;
    QTest::newRow("Quadro 100 in March") << 321 << todos << QDate(2010, 3, 1) << QString();
    QTest::newRow("Quadro 100 in December") << 321 << todos << QDate(2009, 12, 1) << QString();
    // June closes a quarter, so the month can't be the obstacle here. Only the missing validity
    // can lead to this page.
    QTest::newRow("Quadro 100 not valid in June") << 321 << QStringList{"16"} << QDate(2010, 6, 1)
                                                  << PaginasListaQuadros::NaoVigente;
    // May does not close a quarter, so this case shows that the limit on months is not applied to
    // the other quadros.
    QTest::newRow("Quadro 51 any month") << 133 << todos << Maio << QString();
}

void TestMapas::disponibilidade()
{
    QFETCH(int, quadro);
    QFETCH(QStringList, validos);
    QFETCH(QDate, mes);
    QFETCH(QString, pagina);
    QCOMPARE(PaginaIndisponivelMapa(quadro, validos, mes), pagina);
}

// The source of a map grid: the fields of the quadro in force in the month,
// the values of one line and group, the exclusions of that line.
void TestMapas::fonteDaGrade()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    // Runs the grid's source statement with all five keys and gathers the rows by field number. A
    // QMap keeps its keys sorted, so the keys of two results can be compared whatever the order of
    // the rows.
    auto linhas = [&db](int quadro, const QString &ramo, const QString &grupo) {
        vek::sql::Query q(db.connection(), SqlGradeCatalogo(GradeMapas()).Fonte);
        q.bind("entCodigo", "05432");
        q.bind("mrfMesAno", Janeiro);
        q.bind("ramCodigo", ramo);
        q.bind("graCodigo", grupo);
        q.bind("quaID", quadro);
        q.exec();
        QMap<int, QPair<QVariant, int>> r; // cmpID -> value, CampoExcluido
        while (q.next())
            r[q.value("cmpID").toInt()] = {q.value("vdrValor"), q.value("CampoExcluido").toInt()};
        return r;
    };
    const auto auto31 = linhas(25, "31", "05");
    QVERIFY(auto31.contains(8190) && auto31.contains(8191));
    QVERIFY(!auto31.contains(8193)); // ended in 2009
    QVERIFY(!auto31.contains(990));  // a field of quadro 2
    QCOMPARE(auto31[993].first.toDouble(), 450.0);
    // Field 994 has no value yet, but it is still listed, with null. The user needs the empty row
    // in order to type the first value.
    QVERIFY(auto31[994].first.isNull());
    const auto vida = linhas(25, "93", "09");
    QCOMPARE(vida.keys(), auto31.keys());
    QVERIFY(vida[993].first.isNull());
    // Quadro 2: the values of each line, and the field excluded for line 93.
    const auto premios31 = linhas(16, "31", "05");
    const auto premios93 = linhas(16, "93", "09");
    QCOMPARE(premios93.keys(), premios31.keys());
    QCOMPARE(premios31[990].first.toDouble(), 500.0);
    QCOMPARE(premios31[995].second, 0);
    QCOMPARE(premios93[990].first.toDouble(), 100.0);
    QCOMPARE(premios93[995].second, 1);
    QCOMPARE(premios93[990].second, 0);
}

// The other options of the builder: one cmpGrupamento, the version of the
// quadro in force, plain captions.
void TestMapas::versaoEGrupamento()
{
    // Created without the sample company. The definitions of the fields are enough, since they are
    // listed even when no values exist.
    vek::test::TestDb db;
    // Field 8121 gets version 9 while quadro 18 is in force with version 1, as are 8120 and 8122.
    // Field 8122 alone gets cmpGrupamento 1. Each option below therefore leaves out a different
    // set.
    db.exec("UPDATE bib_DefCampos SET vpcVersao = 9 WHERE cmpID = 8121;"
            "UPDATE bib_DefCampos SET cmpGrupamento = 1 WHERE cmpID = 8122;"
            "INSERT INTO QuadrosMercado (quaID, merCodigo, quaInicioVigencia, quaFimVigencia, vpcVersao) "
            "VALUES (18, 3, '2001-01-01', '2100-01-01', 1);"
            "UPDATE bib_DefCampos SET vpcVersao = 1 WHERE cmpID IN (8120, 8122);");
    auto campos = [&db](const TGradeCatalogo &g) -> QList<int> {
        vek::sql::Query q(db.connection(), SqlGradeCatalogo(g).Fonte);
        q.bind("entCodigo", "05432");
        q.bind("mrfMesAno", Janeiro);
        q.bind("ramCodigo", "31");
        q.bind("graCodigo", "05");
        q.bind("quaID", 18);
        // The parameter is bound only when a group is asked for; a negative Grupamento means no
        // filter by group.
        if (g.Grupamento >= 0)
            q.bind("cmpGrupamento", g.Grupamento);
        q.exec();
        QList<int> r;
        while (q.next()) {
            r << q.value("cmpID").toInt();
            // One row with a format other than 0 empties the whole result, so the comparison of
            // the lists also fails when the plain format is not respected.
            if (g.FormatoZero && q.value("cmpFormatacao").toInt() != 0)
                return {};
        }
        return r;
    };
    TGradeCatalogo g = GradeMapas();
    QCOMPARE(campos(g), QList<int>({8120, 8121, 8122}));
    g.VersaoDoQuadro = true;
    // Of the three fields only 8121, with version 9, differs from the quadro's version 1 and drops
    // out.
    QCOMPARE(campos(g), QList<int>({8120, 8122}));
    // The version filter is switched off again so that the next result depends on the group alone.
    g.VersaoDoQuadro = false;
    g.Grupamento = 1;
    g.FormatoZero = true;
    QCOMPARE(campos(g), QList<int>({8122}));
    // The statements that write a row name every key.
    const TSqlGradeCatalogo s = SqlGradeCatalogo(GradeMapas());
    // The line and its group are among the keys of the deletion. Without them, emptying a value
    // for one line would also remove it from the others.
    QCOMPARE(s.Exclui, QString("DELETE FROM ValoresMovRamos WHERE cmpID = :cmpID AND entCodigo = :entCodigo "
                               "AND mrfMesAno = :mrfMesAno AND ramCodigo = :ramCodigo AND graCodigo = :graCodigo"));
    QCOMPARE(s.Insere, QString("INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, vdrValor) "
                               "VALUES (:entCodigo, :mrfMesAno, :ramCodigo, :graCodigo, :cmpID, :vdrValor)"));
}

// --- the window ------------------------------------------------------------------------------

void TestMapas::cleanup()
{
    fx.reset();
}

void TestMapas::abre(const std::function<void(vek::test::TestDb &)> &extra)
{
    fx = vek::test::MainWindowFixture::withSample(extra);
}

TfrmMapas *TestMapas::janela()
{
    // The window opens, or refuses to, while the menu action is being handled. Any message
    // expected must be in a script before this call.
    fx->principal().ItemMenu("Mapas1")->trigger();
    return fx->principal().findChild<TfrmMapas *>("frmMapas");
}

void TestMapas::escolhe(TfrmMapas *frm, int quaID)
{
    // The row is looked up by quadro identifier in the current items, as the list changes with the
    // validity of the quadros. A QVERIFY that fails here records the failure but returns only to
    // the calling test, which goes on.
    const int item = ProcuraItemQuadro(frm->Itens(), quaID);
    QVERIFY(item >= 0);
    frm->outPaginas->setCurrentRow(item);
}

void TestMapas::escolheGrupo(TfrmMapas *frm, const QString &grupo)
{
    vek::test::chooseKey(frm->cmbGrupoRamo, frm->qryGrupoRamo, "graCodigo", grupo);
}

QVariant TestMapas::valor(QDate mes, const QString &ramo, int cmpID)
{
    return fx->db().connection().scalar("SELECT vdrValor FROM ValoresMovRamos WHERE entCodigo = '05432' "
                                        "AND mrfMesAno = :m AND ramCodigo = :r AND cmpID = :c",
                                        {{"m", mes}, {"r", ramo}, {"c", cmpID}});
}

void TestMapas::valorFicaNoRamoEmQueFoiDigitado()
{
    abre();
    QVERIFY(fx->principal().ItemMenu("mnuMapasResseg")->isEnabled());
    TfrmMapas *frm = janela();
    QVERIFY(frm);
    // The first group by name, its first line, the first quadro.
    QCOMPARE(frm->GrupoCarregado(), QString("01"));
    QCOMPARE(frm->RamoCarregado(), QString("14"));
    QCOMPARE(frm->QuadroCarregado(), 16);
    QCOMPARE(frm->pnlNomePagina->text(), QString(" Quadro 2 - Prêmio Ganho"));
    escolhe(frm, 25);
    escolheGrupo(frm, "05");
    QCOMPARE(frm->RamoCarregado(), QString("31"));
    TKERVODBCtrlGridVEKTipo1 *g = frm->Grade(25);
    QCOMPARE(g->Edit(Linha(g, 993))->text(), QString("450,00"));
    vek::test::typeInto(g->Edit(Linha(g, 994)), "77");
    escolheGrupo(frm, "01");
    QCOMPARE(valor(Janeiro, "31", 994).toDouble(), 77.0);
    QVERIFY(valor(Janeiro, "14", 994).isNull());
    QVERIFY(g->Edit(Linha(g, 994))->text().isEmpty());
    // Closing saves too, under the line the value was typed for.
    vek::test::typeInto(g->Edit(Linha(g, 994)), "5");
    frm->btnSair->click();
    // Lets the pending events of the closing run. The window may still be found as a child while
    // it is being released, so the next check also accepts Liberando.
    QCoreApplication::processEvents();
    QVERIFY(!fx->principal().findChild<TfrmMapas *>("frmMapas") || frm->Liberando());
    QCOMPARE(valor(Janeiro, "14", 994).toDouble(), 5.0);
    QCOMPARE(valor(Janeiro, "31", 994).toDouble(), 77.0);
}

void TestMapas::valorEsvaziadoApagaSoSuaLinha()
{
    abre();
    TfrmMapas *frm = janela();
    escolhe(frm, 25);
    escolheGrupo(frm, "05");
    TKERVODBCtrlGridVEKTipo1 *g = frm->Grade(25);
    const QString doRamo = "SELECT COUNT(*) FROM ValoresMovRamos WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01' "
                           "AND ramCodigo = '31'";
    // Counted before the change because valor gives null both for a deleted row and for one kept
    // without a value. One row fewer afterwards proves the deletion, and that no other row of the
    // line was lost.
    const int antes = fx->db().connection().scalar(doRamo).toInt();
    vek::test::typeInto(g->Edit(Linha(g, 993)), "");
    // Moving to another quadro is what saves the emptied value.
    escolhe(frm, 46);
    QVERIFY(valor(Janeiro, "31", 993).isNull());
    QCOMPARE(valor(Janeiro, "31", 990).toDouble(), 500.0);
    QCOMPARE(fx->db().connection().scalar(doRamo).toInt(), antes - 1);
    // "Apagar" empties the page without writing; "Desfazer" reads it again.
    TKERVODBCtrlGridVEKTipo1 *q6 = frm->Grade(46);
    QCOMPARE(q6->Edit(Linha(q6, 1781))->text(), QString("210,00"));
    frm->btnApaga->click();
    QVERIFY(q6->Edit(Linha(q6, 1781))->text().isEmpty());
    QVERIFY(frm->btnDesfaz->isEnabled());
    // The page is empty on screen while 210 is still stored, which is what allows "Desfazer" to
    // bring it back.
    QCOMPARE(valor(Janeiro, "31", 1781).toDouble(), 210.0);
    frm->btnDesfaz->click();
    QCOMPARE(q6->Edit(Linha(q6, 1781))->text(), QString("210,00"));
    QVERIFY(!frm->btnDesfaz->isEnabled());
}

void TestMapas::campoExcluidoSomenteLeitura()
{
    abre();
    TfrmMapas *frm = janela();
    // Field 995 of Quadro 2 is excluded for line 93.
    escolhe(frm, 16);
    TKERVODBCtrlGridVEKTipo1 *g = frm->Grade(16);
    escolheGrupo(frm, "09");
    QCOMPARE(frm->RamoCarregado(), QString("93"));
    TKERVOFloatEdit *excluido = g->Edit(Linha(g, 995));
    QVERIFY(excluido->isReadOnly());
    QCOMPARE(excluido->DecimalPlaces(), 5);
    QCOMPARE(excluido->text(), QString("5,00000"));
    QVERIFY(!g->Edit(Linha(g, 990))->isReadOnly());
    // The load is not a change: nothing to undo, nothing written when the choice moves on.
    QVERIFY(!frm->btnDesfaz->isEnabled());
    QVERIFY(!g->HasChanged());
    // While this trigger exists, deleting any stored value fails. Moving between quadros without
    // typing must therefore pass with no error, which shows that a load is not taken for a change.
    fx->db().exec("CREATE TRIGGER SemEscrita BEFORE DELETE ON ValoresMovRamos BEGIN SELECT RAISE(ABORT, 'gravou'); END");
    escolhe(frm, 25);
    escolhe(frm, 16);
    QCOMPARE(frm->QuadroCarregado(), 16);
    QVERIFY(!frm->btnDesfaz->isEnabled());
    fx->db().exec("DROP TRIGGER SemEscrita");
    escolheGrupo(frm, "05");
    QVERIFY(!g->Edit(Linha(g, 995))->isReadOnly());
    QCOMPARE(g->Edit(Linha(g, 995))->DecimalPlaces(), 2);
}

void TestMapas::falhaAoGravarVoltaAoItemAnterior()
{
    abre();
    TfrmMapas *frm = janela();
    escolhe(frm, 25);
    TKERVODBCtrlGridVEKTipo1 *g = frm->Grade(25);
    vek::test::typeInto(g->Edit(Linha(g, 994)), "1");
    // Refuses every insert into the values, so the save started by the next choice of quadro fails
    // in the database.
    fx->db().connection().execute("CREATE TRIGGER recusa BEFORE INSERT ON ValoresMovRamos "
                                  "BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    DialogScript script;
    script.message(MessageType::Error, "");
    escolhe(frm, 17);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Back on Quadro 11 with what was typed; the stored values whole.
    QCOMPARE(frm->QuadroSelecionado(), 25);
    QCOMPARE(frm->QuadroCarregado(), 25);
    // The grid still counts as changed, so the typed value is not lost and can be saved by a later
    // move.
    QVERIFY(g->HasChanged());
    // Field 990 was stored beforehand and was not touched by the user; a failed save must leave
    // its 200 in place.
    QCOMPARE(valor(Janeiro, "14", 990).toDouble(), 200.0);
    QVERIFY(!AmpulhetaLigada());
    fx->db().connection().execute("DROP TRIGGER recusa");
    // With the trigger gone, the same move now saves the 1 that was kept from the first attempt.
    escolhe(frm, 17);
    QCOMPARE(valor(Janeiro, "14", 994).toDouble(), 1.0);
    QCOMPARE(frm->QuadroCarregado(), 17);
}

void TestMapas::trocaDeReferencia()
{
    // Seguradora Norte operates only a line of another group.
    abre([](vek::test::TestDb &db) {
        // Gives company 01007 one line, 93 in group 09, so that the change of company leads to a
        // group and line other than those on screen.
        db.exec("INSERT INTO RamosOperacao VALUES ('01007', '2010-01-01', '93', '09')");
    });
    TfrmMapas *frm = janela();
    escolheGrupo(frm, "05");
    escolhe(frm, 46);
    TKERVODBCtrlGridVEKTipo1 *g = frm->Grade(46);
    vek::test::typeInto(g->Edit(Linha(g, 2876)), "12");
    // Another month: what was typed goes to January, the quadro stays chosen.
    fx->principal().DefineReferencia("05432", Maio);
    // The typed 12 is saved under the month it was typed in, before the window takes up May. The
    // check on May below shows that it is not carried over.
    QCOMPARE(valor(Janeiro, "31", 2876).toDouble(), 12.0);
    QCOMPARE(frm->QuadroSelecionado(), 46);
    QCOMPARE(frm->QuadroCarregado(), 46);
    QCOMPARE(g->Edit(Linha(g, 1781))->text(), QString("210,00"));
    QVERIFY(valor(Maio, "31", 2876).isNull());
    // Another company: its own groups, not the ones read at show.
    fx->principal().DefineReferencia("01007", Janeiro);
    // Any closing already under way would happen here, so the check after it shows that the window
    // really stays open.
    QCoreApplication::processEvents();
    QVERIFY(!frm->Liberando());
    QCOMPARE(frm->GrupoCarregado(), QString("09"));
    QCOMPARE(frm->RamoCarregado(), QString("93"));
    QCOMPARE(frm->cmbGrupoRamo->count(), 1);
    QCOMPARE(frm->QuadroSelecionado(), 46);
    // A company without a line in force: the warning, and the window closes.
    fx->db().connection().execute("DELETE FROM RamosOperacao WHERE entCodigo = '01007'");
    DialogScript script;
    script.message(MessageType::Warning, "Não foram selecionados ramos de operação no quadro de dados cadastrais.");
    // The reference is the same as before, company and month. Setting it again must still make the
    // window read the lines, which are now gone.
    fx->principal().DefineReferencia("01007", Janeiro);
    // The warning and the closing may come only from later events, so both checks are repeated for
    // a while instead of being made once.
    QTRY_VERIFY(script.finished());
    QTRY_VERIFY(!fx->principal().findChild<TfrmMapas *>("frmMapas"));
}

void TestMapas::quadro100ForaDoTrimestre()
{
    abre();
    TfrmMapas *frm = janela();
    escolhe(frm, 25);
    TKERVODBCtrlGridVEKTipo1 *g = frm->Grade(25);
    vek::test::typeInto(g->Edit(Linha(g, 994)), "3");
    // January does not close a quarter, so 321 shows a page without a grid. This move does not
    // save: the 3 stays pending in the grid of 25 until the choice of 17 writes it.
    escolhe(frm, 321);
    QCOMPARE(frm->bokDados->Mostrada(), PaginasMapas::Trimestral);
    QVERIFY(!frm->btnValidar->isEnabled());
    QVERIFY(!frm->btnApaga->isEnabled());
    // What was typed waits for the next save.
    QVERIFY(valor(Janeiro, "14", 994).isNull());
    escolhe(frm, 17);
    QCOMPARE(valor(Janeiro, "14", 994).toDouble(), 3.0);
    QVERIFY(frm->btnValidar->isEnabled());
}

void TestMapas::ativacaoGravaERecarrega()
{
    abre();
    TfrmMapas *frm = janela();
    escolhe(frm, 25);
    TKERVODBCtrlGridVEKTipo1 *g = frm->Grade(25);
    QMdiArea *area = frm->SubJanela()->mdiArea();
    vek::test::typeInto(g->Edit(Linha(g, 994)), "8");
    // The same window active again (a dialog of its own closed): nothing happens.
    area->setActiveSubWindow(nullptr);
    // Leaving no window active and then returning to the same one is not a change of window. A
    // save here would write half-entered data each time a dialog closed.
    area->setActiveSubWindow(frm->SubJanela());
    QVERIFY(g->HasChanged());
    QVERIFY(valor(Janeiro, "14", 994).isNull());
    // Back from another window: saved, and read again.
    fx->principal().ItemMenu("Balanco1")->trigger();
    // Makes sure the balance sheet really took over; otherwise the next activation would repeat
    // the case above and prove nothing.
    QVERIFY(area->activeSubWindow() != frm->SubJanela());
    area->setActiveSubWindow(frm->SubJanela());
    QCOMPARE(valor(Janeiro, "14", 994).toDouble(), 8.0);
    QVERIFY(!g->HasChanged());
    // The 8 that was typed now reads "8,00", the stored value in the format of the field.
    QCOMPARE(g->Edit(Linha(g, 994))->text(), QString("8,00"));
}

void TestMapas::nenhumQuadroVigente()
{
    // Quadro 143 valid, none of the window's quadros.
    abre([](vek::test::TestDb &db) {
        // Removes the validity of this window's quadros and leaves those of the others, so the
        // list of valid quadros is not empty but none of them fits here.
        db.exec("DELETE FROM QuadrosMercado WHERE QUAID IN (16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 45, 46, 133, "
                "157, 158, 206, 318, 321)");
    });
    TfrmMapas *frm = janela();
    QVERIFY(frm);
    QCOMPARE(frm->outPaginas->count(), 0);
    QCOMPARE(frm->bokDados->Mostrada(), PaginasListaQuadros::Nenhum);
    QVERIFY(!frm->btnValidar->isEnabled() && !frm->btnApaga->isEnabled() && !frm->btnDesfaz->isEnabled());
    // A change of line handles nothing and loads nothing.
    escolheGrupo(frm, "05");
    // 0 means that no quadro is loaded. Changing the group must neither save nor load without one,
    // and the buttons stay off.
    QCOMPARE(frm->QuadroCarregado(), 0);
    QCOMPARE(frm->bokDados->Mostrada(), PaginasListaQuadros::Nenhum);
    QVERIFY(!frm->btnApaga->isEnabled());
}

void TestMapas::semRamosNaoAbre()
{
    // Every row that refers to a line goes first: values, regional values, contracts' lines and cessions.
    abre([](vek::test::TestDb &db) {
        db.exec("DELETE FROM Cessoes; DELETE FROM ContrRsgResseguradRamosSeguros; "
                "DELETE FROM ContratosResseguroRamosSeguros; DELETE FROM ValoresDistRegRamo; "
                "DELETE FROM ValoresMovRamos; DELETE FROM RamosOperacao;");
    });
    DialogScript script;
    script.message(MessageType::Warning, "Não foram selecionados ramos de operação no quadro de dados cadastrais.");
    // The menu action shows the warning and creates no window. The script is ready beforehand
    // because the message appears inside this call.
    QVERIFY(!janela());
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

QTEST_MAIN(TestMapas)
#include "tst_mapas.moc"
