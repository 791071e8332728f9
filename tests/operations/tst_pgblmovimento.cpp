// Quadro 45 on the sample company in May 2010, from the menu: the pages by
// their quadros' validity, the values of one plan saved before another plan
// or page is loaded, a page out of its period that keeps the previous page's
// edits until the title bar closes the window; and the companies without
// PGBL plans, which get no window, or lose the one they had when the
// reference moves.

#include "app/Princ.h"
#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVOEdits.h"
#include "frame/QuadrosVigentes.h"
#include "operations/PGBLMovimento.h"
#include "operations/PGBLRegras.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Referencia.h"
#include "support/Typing.h"

#include <QAction>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QtTest>

using vek::test::DialogScript;
using vek::test::typeInto;
using vek::ui::MessageType;

namespace {

const QDate Maio(2010, 5, 1);
// A second PGBL plan, listed after the sample's by its process number.
const char *const OutroPlano = "INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc) VALUES "
                               "('05432', 6, 4, '99999.000006/2010-66');";

TfrmPGBLMovimento *aberta()
{
    for (TFormVEK *f : FormulariosAbertos)
        if (auto *j = qobject_cast<TfrmPGBLMovimento *>(f); j && !j->Liberando())
            return j;
    return nullptr;
}

QLineEdit *edit(TKERVODBCtrlGridVEKTipo1 *g, int cmpID)
{
    for (int i = 0; i < g->RowCount(); ++i)
        if (g->GetKey(i).toInt() == cmpID)
            return g->Edit(i);
    return nullptr;
}

} // namespace

class TestPGBLMovimento : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { fx.reset(); }
    void paginaValida_data();
    void paginaValida();
    void valoresPorPlanoEPagina();
    void semPlanos();

private:
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    TfrmPGBLMovimento *abre(const QString &extra = {})
    {
        fx.reset(); // one main window at a time
        fx = vek::test::MainWindowFixture::withSample("05432", Maio, extra);
        return abreDoMenu();
    }
    TfrmPGBLMovimento *abreDoMenu()
    {
        fx->principal().ItemMenu("MovimentoPerododediferimento1")->trigger();
        return aberta();
    }
    // The stored value, -1 when there is none.
    double valor(int plano, int cmpID)
    {
        const QVariant v = fx->db().connection().scalar(
            QString("SELECT vdrValor FROM ValoresPGBLMov WHERE entCodigo = '05432' AND mrfMesAno = "
                    "'2010-05-01' AND plnCodigo = %1 AND cmpID = %2")
                .arg(plano)
                .arg(cmpID));
        return v.isNull() ? -1 : v.toDouble();
    }
};

void TestPGBLMovimento::paginaValida_data()
{
    QTest::addColumn<int>("pagina");
    QTest::addColumn<QStringList>("validos");
    QTest::addColumn<bool>("valida");
    QTest::newRow("provisions") << 0 << QStringList{"52", "53", "54"} << true;
    QTest::newRow("contributions out of period") << 2 << QStringList{"52", "53"} << false;
    QTest::newRow("no page") << -1 << QStringList{"52"} << false;
}

void TestPGBLMovimento::paginaValida()
{
    QFETCH(int, pagina);
    QFETCH(QStringList, validos);
    QTEST(PaginaPGBLMovValida(pagina, validos), "valida");
}

void TestPGBLMovimento::valoresPorPlanoEPagina()
{
    TfrmPGBLMovimento *frm = abre(OutroPlano);
    QVERIFY(frm && frm->isVisible());
    QCOMPARE(frm->windowTitle(), QString("Quadro 45 -  Movimento de Planos/Fundos"));
    QCOMPARE(frm->cmbNumProc->currentText(), QString("15414.000101/2009-11"));
    QCOMPARE(frm->PlanoAtual, 1);
    QCOMPARE(frm->QuadroAtual, 52);
    QCOMPARE(frm->pagPGBL->tabText(2), QString("Contribuições"));
    // The sample's provisions, in whole reais.
    QCOMPARE(edit(frm->dbControle1, 45200)->text(), QString("1.180.000"));

    typeInto(edit(frm->dbControle1, 45201), "7");
    vek::test::chooseKey(frm->cmbNumProc, frm->sqlProcesso, "plnCodigo", 6);
    QCOMPARE(valor(1, 45201), 7.0);
    QCOMPARE(frm->PlanoAtual, 6);
    QVERIFY(edit(frm->dbControle1, 45200)->text().isEmpty());

    typeInto(edit(frm->dbControle1, 45200), "5");
    frm->pagPGBL->setCurrentIndex(1);
    QCOMPARE(valor(6, 45200), 5.0);
    QCOMPARE(frm->QuadroAtual, 53);
    QCOMPARE(frm->ContextoAjuda, 2);

    // Contributions out of their period: the text instead of the grid,
    // "Validar" off, and the redemptions typed wait for a save point.
    vek::test::AlteraReferencia([](TReferencia &r) { r.Quadros.removeAll("54"); });
    typeInto(edit(frm->dbControle2, 45300), "3");
    frm->pagPGBL->setCurrentIndex(2);
    auto *pagina = qobject_cast<QStackedWidget *>(frm->pagPGBL->currentWidget());
    QVERIFY(pagina);
    QCOMPARE(qobject_cast<QLabel *>(pagina->currentWidget())->text(), TextoForaVigenciaPGBLMov);
    QVERIFY(!frm->btnValidar->isEnabled());
    QCOMPARE(frm->QuadroAtual, 53);
    QCOMPARE(valor(6, 45300), -1.0);
    // "Apagar" there leaves the hidden page's values alone.
    frm->btnApaga->click();
    frm->SubJanela()->close(); // the title bar, not "Sair"
    QCoreApplication::processEvents();
    QVERIFY(!aberta());
    QCOMPARE(valor(6, 45300), 3.0);
}

void TestPGBLMovimento::semPlanos()
{
    {
        // A company without PGBL plans gets the warning and no window.
        fx = vek::test::MainWindowFixture::withSample("05432", Maio, "UPDATE Planos SET tpCodigo = 5 WHERE tpCodigo = 4;");
        DialogScript script;
        script.message(MessageType::Warning, TextoSemPlanosPGBLMov);
        QVERIFY(!abreDoMenu());
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // An open window whose company has no plan any more warns and closes,
    // keeping what was typed under the plan it was typed for.
    TfrmPGBLMovimento *frm = abre();
    typeInto(edit(frm->dbControle1, 45202), "11");
    fx->db().exec("UPDATE Planos SET tpCodigo = 5 WHERE tpCodigo = 4;");
    DialogScript script;
    script.message(MessageType::Warning, TextoSemPlanosPGBLMov);
    frm->DoChangeFilter();
    QCoreApplication::processEvents();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(!aberta());
    QCOMPARE(valor(1, 45202), 11.0);
}

QTEST_MAIN(TestPGBLMovimento)
#include "tst_pgblmovimento.moc"
