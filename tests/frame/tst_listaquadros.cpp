// The two-level quadro check list and the validation dialog, over a fixture
// of quadros valid for an insurer in 06/2009.

#include "frame/ConfigValidacao.h"
#include "frame/Global.h"
#include "frame/ListaQuadros.h"
#include "app/Princ.h"
#include "frame/QuadrosVigentes.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Referencia.h"

#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

// Qt Test suite for a frame that offers quadros as check boxes, some grouped under a heading, and
// for the dialog that hands the chosen ids to validation. Before each test a database, a main
// window and a frame are built anew, and the global validation hook is replaced by one that logs
// into a string list. Most tests load the frame with a comma-separated id list and compare
// captions, states and ids by position, so the row order of the fixture decides the indexes used
// throughout. The dialog tests queue scripted handlers first, then open the dialog and read the
// log.
class TestListaQuadros : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void quadroNaLista_data();
    void quadroNaLista();
    void listsTheValidQuadrosInTwoLevels();
    void initialListChecksItsQuadros_data();
    void initialListChecksItsQuadros();
    void parentCyclesThroughCheckedGrayedUnchecked();
    void boxesGoInTwoColumns();
    void noValidQuadrosIsAnEmptyList();
    void dialogPassesTheChosenQuadros();
    void menuValidatesEverything();

private:
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    // Depends on the reference data that the fixture sets up, so it is created after fx and
    // destroyed before it; the declaration order keeps this even without cleanup().
    std::unique_ptr<TfraListaQuadros> fra;
    QStringList chamadas; // what the validation window was asked to run
};

// Qt Test runs this before each test function and again before each data row, so a row never sees
// boxes or log entries left by the previous one.
void TestListaQuadros::init()
{
    fx = std::make_unique<vek::test::MainWindowFixture>(
        [](vek::test::TestDb &db) {
            // A group of three sub-quadros, two single quadros, one not offered in
            // June, one of multiple selection, one not for reports; the insurer's
            // reference quadros go, but 40 and 41 come whatever the conditions say.
            db.exec("INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2009-06-01', 'Seguradora');"
                    "DELETE FROM QuadrosMercado WHERE MERCODIGO = 2;"
                    "INSERT INTO Quadros (QUAID, QUAORDEM, QUANUM, QUANOME, QUASUBNOME, quaMultiSelecao, "
                    "  quaNaoParaRelatorio) VALUES "
                    "(9960, 1, '96A', 'Provisões Técnicas', 'Parte A', 0, 0),"
                    "(9961, 2, '96B', 'Provisões Técnicas', 'Parte B', 0, 0),"
                    "(9962, 3, '96C', 'Provisões Técnicas', 'Parte C', 0, 0),"
                    "(9970, 4, '97', 'Balanço', NULL, 0, 0),"
                    "(9971, 5, NULL, 'Resultado', NULL, 0, 0),"
                    "(9972, 6, '98', 'Fora de junho', NULL, 0, 0),"
                    "(9973, 7, '99', 'Seleção múltipla', NULL, -1, 0),"
                    "(9974, 8, '100', 'Sem relatório', NULL, 0, -1);"
                    "INSERT INTO QuadrosMercado (QUAID, MERCODIGO, quaInicioVigencia, quaFimVigencia) "
                    "  SELECT QUAID, 2, '2000-01-01', '2100-01-01' FROM Quadros WHERE QUAID BETWEEN 9960 AND 9974;"
                    "INSERT INTO MesesExcecao (QUAID, MEXMESNAOVALIDO) VALUES (9972, 6), (40, 6), (9971, 7);");
        },
        "01234", QDate(2009, 6, 1));
    fra = std::make_unique<TfraListaQuadros>();
    // boxesGoInTwoColumns computes the second column from this width of 737, so the two must
    // change together.
    fra->resize(737, 333);
    chamadas.clear();
    AbreValidacaoEscolhida = [this](const QString &quadros, bool todos) {
        chamadas << quadros + (todos ? " (todos)" : "");
    };
}

void TestListaQuadros::cleanup()
{
    AbreValidacaoEscolhida = nullptr;
    fra.reset();
    fx.reset();
}

namespace {

QStringList legendas(const TfraListaQuadros &f)
{
    QStringList r;
    for (const QCheckBox *c : f.Caixas())
        r << c->text();
    return r;
}

// "x" checked, "-" grayed, "." unchecked; lower case when disabled.
QString estadosDe(const TfraListaQuadros &f)
{
    QString r;
    for (const QCheckBox *c : f.Caixas()) {
        QChar e = c->checkState() == Qt::Checked ? QLatin1Char('X') : c->checkState() == Qt::PartiallyChecked ? QLatin1Char('-') : QLatin1Char('.');
        // Only "X" has a lower case: a disabled unchecked box still reads ".", the same as an
        // enabled one.
        r += c->isEnabled() ? e : e.toLower();
    }
    return r;
}

} // namespace

void TestListaQuadros::quadroNaLista_data()
{
    QTest::addColumn<QString>("quadro");
    QTest::addColumn<QString>("lista");
    QTest::addColumn<bool>("esta");
    QTest::newRow("first") << "12" << "12,13" << true;
    QTest::newRow("last") << "13" << "12,13" << true;
    // Pieces between commas are compared exactly, without trimming: " 13" is not "13". Lists given
    // to the frame must therefore have no blanks, although QuadrosSelecionados joins its ids with
    // ", ".
    QTest::newRow("after a blank") << "13" << "12, 13" << false;
    QTest::newRow("part of an id") << "1" << "12,13" << false;
    QTest::newRow("empty list holds all") << "5" << "" << true;
}

void TestListaQuadros::quadroNaLista()
{
    QFETCH(QString, quadro);
    QFETCH(QString, lista);
    QFETCH(bool, esta);
    QCOMPARE(QuadroNaLista(quadro, lista), esta);
}

void TestListaQuadros::listsTheValidQuadrosInTwoLevels()
{
    // Of the fixture rows, 9972 drops out because month 6 is an exception for it and 9973 because
    // it is of multiple selection. 9971 stays, its exception being month 7, and 40 stays despite
    // an exception for month 6.
    fra->CarregaQuadros("9961,9970");
    QCOMPARE(legendas(*fra), (QStringList{"Provisões Técnicas", "96A - Parte A", "96B - Parte B", "96C - Parte C",
                                          "97 - Balanço", "Resultado", "100 - Sem relatório",
                                          "27 - Demonstração - Margem de Solvência",
                                          "28 - Demonstração - Patrimônio Líquido Ajustado"}));
    // The group's heading is a box without a quadro of its own, so its id is empty. It still
    // counts in Total: one heading and eight quadros make 9.
    QCOMPARE(fra->Ids(), (QStringList{"", "9960", "9961", "9962", "9970", "9971", "9974", "40", "41"}));
    QCOMPARE(fra->Total(), 9);
    // Top-level entries only: the group, 9970, 9971, 9974, 40 and 41. The group's height of 64 is
    // four rows of 16, its heading and three parts.
    QCOMPARE(fra->Pais().size(), 6);
    QCOMPARE(fra->Pais().first()->Quantidade, 3);
    QCOMPARE(fra->Pais().first()->Altura, 64);
    QVERIFY(fra->Caixas().first()->isTristate());
    // Index 2 is 9961 and index 4 is 9970. One checked part out of three leaves the heading
    // unchecked.
    QCOMPARE(estadosDe(*fra), QString("..X.X...."));
    QCOMPARE(fra->QuadrosSelecionados(), QString("9961, 9970"));
    QVERIFY(!fra->TodosMarcados());

    // Report mode leaves out what is not printed.
    fra->Relatorio = true;
    // Loading again replaces the boxes rather than adding to them: the 9 from before become 8,
    // without 9974.
    fra->CarregaQuadros("");
    QVERIFY(!fra->Ids().contains("9974"));
    QCOMPARE(fra->Total(), 8);
}

void TestListaQuadros::initialListChecksItsQuadros_data()
{
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<QString>("estados");
    QTest::addColumn<QString>("selecionados");
    // A checked heading checks its parts and disables them, hence "Xxxx". The ids returned are
    // those of the parts, as the heading has none.
    QTest::newRow("empty: everything") << "" << "XxxxXXXXX" << "9960, 9961, 9962, 9970, 9971, 9974, 40, 41";
    // Naming all three parts gives the same state as checking the heading itself.
    QTest::newRow("every part: the group") << "9960,9961,9962" << "Xxxx....." << "9960, 9961, 9962";
    QTest::newRow("blank after the comma") << "9970, 9971" << "....X...." << "9970";
    QTest::newRow("none offered") << "9972,9973" << "........." << "";
}

void TestListaQuadros::initialListChecksItsQuadros()
{
    QFETCH(QString, inicial);
    QFETCH(QString, estados);
    QFETCH(QString, selecionados);
    fra->CarregaQuadros(inicial);
    QCOMPARE(estadosDe(*fra), estados);
    QCOMPARE(fra->QuadrosSelecionados(), selecionados);
    // Holds because the empty list is the only row here that checks everything; a row naming all
    // eight ids would need its own expectation.
    QCOMPARE(fra->TodosMarcados(), inicial.isEmpty());
}

void TestListaQuadros::parentCyclesThroughCheckedGrayedUnchecked()
{
    QList<QCheckBox *> clicados;
    fra->OnChkClick = [&](QCheckBox *c) { clicados << c; };
    fra->CarregaQuadros("9961");
    QCheckBox *pai = fra->Caixas().at(0);
    // Unchecked goes straight to checked here, then to grayed and back to unchecked. A plain
    // tristate QCheckBox goes through grayed before checked.
    pai->click();
    QCOMPARE(estadosDe(*fra).left(4), QString("Xxxx"));
    pai->click(); // grayed: the parts one by one, from their states
    QCOMPARE(estadosDe(*fra).left(4), QString("-XXX"));
    // While the heading is grayed its parts are enabled, so one can be unchecked alone, and the
    // heading stays grayed.
    fra->Caixas().at(3)->click();
    QCOMPARE(estadosDe(*fra).left(4), QString("-XX."));
    QCOMPARE(fra->QuadrosSelecionados(), QString("9960, 9961"));
    pai->click();
    QCOMPARE(estadosDe(*fra).left(4), QString("...."));
    // Three clicks on the heading and one on a part. The parts that change because of the heading
    // are not reported.
    QCOMPARE(clicados.size(), 4);
    QCOMPARE(clicados.at(2), fra->Caixas().at(3));

    // A single quadro has no grayed state; "all" and "none" go through the same handling.
    QCheckBox *balanco = fra->Caixas().at(4);
    QVERIFY(!balanco->isTristate());
    fra->MarcaTodos(true);
    QCOMPARE(estadosDe(*fra), QString("XxxxXXXXX"));
    fra->MarcaTodos(false);
    QCOMPARE(estadosDe(*fra), QString("........."));
}

void TestListaQuadros::boxesGoInTwoColumns()
{
    // A fixed text width keeps the geometry independent of the fonts installed. It is set before
    // the load, which is when the boxes are measured and placed.
    fra->OnLarguraTexto = [](const QString &) { return 100; };
    fra->chkHelpText = "Ajuda";
    fra->CarregaQuadros("");
    const QList<TCheckBoxQuadro *> &c = fra->Caixas();
    // The first column ends with the quadro that holds box 9 div 2 (the fifth).
    const int segunda = 20 + (737 - 2 * fra->pnlQuadros->frameWidth() - 10) / 2;
    // The text's width and 20, or what the box and its caption need when more.
    auto caixa = [&c](int i, int x, int y) { return QRect(x, y, std::max(120, c.at(i)->sizeHint().width()), 14); };
    // Top-level boxes start at x 20 and parts at 30, with rows 16 apart from y 16. Box 4 is thus
    // at 16 + 4 * 16 = 80, and box 5 starts again at 16 in the second column.
    QCOMPARE(c.at(0)->geometry(), caixa(0, 20, 16));
    QCOMPARE(c.at(1)->geometry(), caixa(1, 30, 32));
    QCOMPARE(c.at(3)->geometry(), caixa(3, 30, 64));
    QCOMPARE(c.at(4)->geometry(), caixa(4, 20, 80));
    QCOMPARE(c.at(5)->geometry(), caixa(5, segunda, 16));
    QCOMPARE(c.at(8)->geometry(), caixa(8, segunda, 64));
    QCOMPARE(c.at(8)->toolTip(), QString("Ajuda"));
    // The numeric quadro id travels in the "Tag" property; the last box is quadro 41.
    QCOMPARE(c.at(8)->property("Tag").toInt(), 41);
    QVERIFY(fra->pnlCaixas->width() > segunda + 120);
    // A wider text keeps its own width and 20.
    fra->OnLarguraTexto = [](const QString &) { return 800; };
    fra->CarregaQuadros("");
    QCOMPARE(fra->Caixas().at(0)->width(), 820);
}

void TestListaQuadros::noValidQuadrosIsAnEmptyList()
{
    // The reference data is shared state, so it is put back before the comparisons: a failing
    // QCOMPARE returns at once and would skip a restore placed after it.
    const TReferencia anterior = ReferenciaAtual();
    vek::test::AlteraReferencia([](TReferencia &r) {
        r.Quadros.clear();
        r.Mercado = 4; // no 40 and 41 either
    });
    fra->CarregaQuadros("");
    vek::test::RestauraReferencia(anterior);
    QCOMPARE(fra->Total(), 0);
    QCOMPARE(fra->QuadrosSelecionados(), QString());
}

void TestListaQuadros::dialogPassesTheChosenQuadros()
{
    vek::test::DialogScript script;
    script.dialog("frmConfigValidacao", [](QDialog *d) {
        auto *c = static_cast<TfrmConfigValidacao *>(d);
        QCOMPARE(c->windowTitle(), QString("Configuração da Validação"));
        QCOMPARE(c->size(), QSize(745, 400));
        QVERIFY(c->IsTAMBRIX);
        QCOMPARE(c->fraListaQuadros1->QuadrosSelecionados(), QString("9961, 9970"));
        c->btnDesmarcaTodos->click();
        QVERIFY(!c->btnOk->isEnabled());
        // Box 5 (9971) is clicked before box 4 (9970), yet the log expects "9970, 9971": ids come
        // out in list order, not click order.
        c->fraListaQuadros1->Caixas().at(5)->click();
        QVERIFY(c->btnOk->isEnabled());
        c->fraListaQuadros1->Caixas().at(4)->click();
        c->btnOk->click();
    });
    TfrmConfigValidacao::Executa("9961,9970");
    // Cancelled: nothing runs; the dialog is gone either way.
    script.dialog("frmConfigValidacao", [](QDialog *d) { static_cast<TfrmConfigValidacao *>(d)->btnCancel->click(); });
    TfrmConfigValidacao::Executa("9970");
    // None of the caller's quadros is offered: nothing to accept.
    script.dialog("frmConfigValidacao", [](QDialog *d) {
        QVERIFY(!static_cast<TfrmConfigValidacao *>(d)->btnOk->isEnabled());
    });
    TfrmConfigValidacao::Executa("9972");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // One entry for three openings: only the accepted dialog reached the hook, and with the flag
    // false.
    QCOMPARE(chamadas, QStringList{"9970, 9971"});
    QVERIFY(!fx->principal().findChild<TfrmConfigValidacao *>());
}

void TestListaQuadros::menuValidatesEverything()
{
    // Both flags start false so that the last check proves the menu commands turned them on.
    PrimeiraValidacao = MostraErrosRegra = false;
    vek::test::DialogScript script;
    script.dialog("frmConfigValidacao", [](QDialog *d) {
        auto *c = static_cast<TfrmConfigValidacao *>(d);
        QVERIFY(c->fraListaQuadros1->TodosMarcados());
        // One Enter as the dialog opens presses "Aceitar", the button it draws as default.
        QTRY_VERIFY(c->isActiveWindow());
        QWidget *foco = QApplication::focusWidget();
        QVERIFY(foco && c->isAncestorOf(foco));
        QTest::keyClick(foco, Qt::Key_Return);
    });
    fx->principal().ExecutaComando("mnuValidacao");
    // All but one: the ids, and no "all" run.
    script.dialog("frmConfigValidacao", [](QDialog *d) {
        auto *c = static_cast<TfrmConfigValidacao *>(d);
        // Box 8 is quadro 41, checked at opening like the rest, so this click removes it from the
        // ids.
        c->fraListaQuadros1->Caixas().at(8)->click();
        c->btnOk->click();
    });
    fx->principal().ExecutaComando("mnuTBXValidacao");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The flag is true in both runs from the menu, even with one box unchecked. What differs is
    // the id text: empty when everything is checked, otherwise the list of ids.
    QCOMPARE(chamadas, (QStringList{" (todos)", "9960, 9961, 9962, 9970, 9971, 9974, 40 (todos)"}));
    QVERIFY(PrimeiraValidacao && MostraErrosRegra);
}

// Creates the QApplication that the widgets need. The .moc include after it is required because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestListaQuadros)
#include "tst_listaquadros.moc"
