// The detail windows: the digits a numeric field takes before the comma, as
// a rule and as the user types them into the asset line windows of the tied
// and total-asset masters (January 2010) and the fund window of quadro 49C
// (May 2010) over the sample company.

#include "app/Princ.h"
#include "assets/MestreBens.h"
#include "frame/DBNavigatorVek.h"
#include "frame/NovoModelCadDetalhe.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QtTest>

using vek::test::DialogScript;

class TestDigitosDetalhe : public QObject {
    Q_OBJECT
private slots:
    void excedeDigitos_data();
    void excedeDigitos();
    void digitosDigitados_data();
    void digitosDigitados();
};

void TestDigitosDetalhe::excedeDigitos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("limite");
    QTest::addColumn<bool>("excede");
    QTest::newRow("nine with dots and decimals") << "-123.456.789,123456" << 9 << false;
    QTest::newRow("ten") << "1234567890" << 9 << true;
    QTest::newRow("twenty, negative") << "-12345678901234567890" << 13 << true;
    QTest::newRow("leading zeros") << "0000000000001,5" << 9 << false;
    QTest::newRow("decimals do not count") << "1,12345678901234" << 9 << false;
    QTest::newRow("empty") << "" << 9 << false;
    QTest::newRow("no limit") << "12345678901234567890" << -1 << false;
}

void TestDigitosDetalhe::excedeDigitos()
{
    QFETCH(QString, texto);
    QFETCH(int, limite);
    QFETCH(bool, excede);
    QCOMPARE(ExcedeDigitos(texto, limite), excede);
}

void TestDigitosDetalhe::digitosDigitados_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<int>("pagina"); // of an asset master
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("esperado");
    // A price of six decimals keeps nine digits; a value in cents thirteen.
    QTest::newRow("bond unit price") << "Bensvinculados1" << QDate(2010, 1, 1) << 1
                                     << "FrmBensVinculadosPnTitulosDet" << "txtValorUnitTitulos" << "123456789";
    QTest::newRow("quadro 21 total") << "Bensvinculados1" << QDate(2010, 1, 1) << 5
                                     << "frmBensVinculadospnAtivosDet" << "txtTotal" << "1234567890123";
    QTest::newRow("total bond purchase price") << "mnuAtivosTotais" << QDate(2010, 1, 1) << 1
                                               << "FrmAtivosTotaisTitulosDet" << "txtValorCompra" << "123456789";
    QTest::newRow("share value at risk") << "Bensvinculados1" << QDate(2010, 1, 1) << 2
                                         << "FrmBensVinculadosPnAcoesDet" << "TxtPerVar" << "1234567890123";
    QTest::newRow("fund net worth") << "PatrimonioEmDiferimento" << QDate(2010, 5, 1) << 0 << "frmRentabDifDet"
                                    << "txtValorPL" << "1234567890123";
}

void TestDigitosDetalhe::digitosDigitados()
{
    QFETCH(QString, item);
    QFETCH(QDate, mes);
    QFETCH(int, pagina);
    QFETCH(QString, janela);
    QFETCH(QString, controle);
    QFETCH(QString, esperado);
    auto fx = vek::test::MainWindowFixture::withSample(std::function<void(vek::test::TestDb &)>(),
                                                       mes);
    fx->principal().ItemMenu(item)->trigger();
    QMdiSubWindow *sub = fx->principal().findChild<QMdiArea *>()->activeSubWindow();
    QVERIFY(sub);
    if (auto *frm = qobject_cast<TFrmMestreBens *>(sub->widget()))
        frm->SelecionaItem(pagina);
    QToolButton *insere = nullptr;
    for (auto *b : sub->widget()->findChildren<QToolButton *>(QStringLiteral("btnInsere")))
        if (b->isVisible())
            insere = b;
    QVERIFY(insere && insere->isEnabled());

    DialogScript script;
    bool visto = false;
    script.dialog(janela, [&](QDialog *dlg) {
        auto *w = qobject_cast<TfrmNovoModelCadDetalhe *>(dlg);
        auto *e = w->findChild<vek::data::DBEdit *>(controle);
        QVERIFY(e && !e->isReadOnly());
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, "-12345678901234567890");
        QCOMPARE(e->text(), "-" + esperado);
        e->dataSource()->dataSet()->updateRecord(); // as a post hands the text to the field
        QCOMPARE(e->field()->asFloat(), -esperado.toDouble());
        visto = true;
    });
    // Left with what was typed: asked, and left without storing it.
    script.message(vek::ui::MessageType::Confirmation, "Deseja salvar as alterações?", vek::ui::Answer::No);
    insere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(visto);
}

QTEST_MAIN(TestDigitosDetalhe)
#include "tst_digitosdetalhe.moc"
