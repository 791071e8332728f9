// The detail windows: a number typed or pasted into a numeric field's edit
// of the asset line windows of the tied, free and total-asset masters
// (January 2010) and the fund window of quadro 49C (May 2010) over the
// sample company is taken whole, and a number with more digits than the
// column holds, or longer than its box takes, is refused when the record is
// posted, never cut to fit nor stored with other digits.

#include "app/Princ.h"
#include "assets/MestreBens.h"
#include "frame/DBNavigatorVek.h"
#include "frame/NovoModelCadDetalhe.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QtTest>

using vek::test::DialogScript;

class TestDigitosDetalhe : public QObject {
    Q_OBJECT
private slots:
    void numeroNuncaCortado_data();
    void numeroNuncaCortado();
};

void TestDigitosDetalhe::numeroNuncaCortado_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<int>("pagina"); // of an asset master
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("limite"); // as the refusal names it
    QTest::addColumn<bool>("colado");
    const QDate janeiro(2010, 1, 1);
    const QString vinte = "-12345678901234567890";
    // A price of six decimals keeps nine digits; a value in cents thirteen.
    QTest::newRow("bond unit price") << "Bensvinculados1" << janeiro << 1 << "FrmBensVinculadosPnTitulosDet"
                                     << "txtValorUnitTitulos" << vinte << "9 dígitos antes da vírgula" << false;
    QTest::newRow("bond unit price, pasted") << "Bensvinculados1" << janeiro << 1 << "FrmBensVinculadosPnTitulosDet"
                                             << "txtValorUnitTitulos" << vinte << "9 dígitos antes da vírgula"
                                             << true;
    QTest::newRow("quadro 21 total") << "Bensvinculados1" << janeiro << 5 << "frmBensVinculadospnAtivosDet"
                                     << "txtTotal" << vinte << "13 dígitos antes da vírgula" << false;
    QTest::newRow("total bond purchase price") << "mnuAtivosTotais" << janeiro << 1 << "FrmAtivosTotaisTitulosDet"
                                               << "txtValorCompra" << vinte << "9 dígitos antes da vírgula" << false;
    QTest::newRow("share value at risk") << "Bensvinculados1" << janeiro << 2 << "FrmBensVinculadosPnAcoesDet"
                                         << "TxtPerVar" << vinte << "13 dígitos antes da vírgula" << true;
    QTest::newRow("fund net worth") << "PatrimonioEmDiferimento" << QDate(2010, 5, 1) << 0 << "frmRentabDifDet"
                                    << "txtValorPL" << vinte << "13 dígitos antes da vírgula" << false;
    // The rate has no format (every digit it has is shown and stored) and
    // takes ten characters: more significant digits than a column holds,
    // or a longer number, would be stored with other digits.
    const QString taxa = "1,1234567890123456789";
    QTest::newRow("tied bond rate") << "Bensvinculados1" << janeiro << 1 << "FrmBensVinculadosPnTitulosDet"
                                    << "txtTaxaTitulos" << taxa << "10 caracteres" << false;
    QTest::newRow("tied bond rate, whole digits") << "Bensvinculados1" << janeiro << 1
                                                  << "FrmBensVinculadosPnTitulosDet" << "txtTaxaTitulos"
                                                  << "123456789012345,678" << "10 caracteres" << true;
    QTest::newRow("free bond rate") << "BensLivres1" << janeiro << 1 << "FrmBensLivresTitulosDet"
                                    << "txtTaxaTitulos" << taxa << "10 caracteres" << false;
    QTest::newRow("total bond rate") << "mnuAtivosTotais" << janeiro << 1 << "FrmAtivosTotaisTitulosDet"
                                     << "txtTaxaTitulos" << taxa << "10 caracteres" << false;
}

void TestDigitosDetalhe::numeroNuncaCortado()
{
    QFETCH(QString, item);
    QFETCH(QDate, mes);
    QFETCH(int, pagina);
    QFETCH(QString, janela);
    QFETCH(QString, controle);
    QFETCH(QString, numero);
    QFETCH(QString, limite);
    QFETCH(bool, colado);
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
        if (colado) {
            QApplication::clipboard()->setText(numero);
            QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(e, numero);
        }
        // Every key kept; the post refuses it with what was typed, and the
        // window stays with it.
        QCOMPARE(e->text(), numero);
        w->DBNavigatorVek1->Button(nbPost)->click();
        QVERIFY(w->isVisible());
        QCOMPARE(e->text(), numero);
        // The cancel drops it, with no second box.
        w->DBNavigatorVek1->Button(nbCancel)->click();
        QVERIFY(!w->isVisible());
        visto = true;
    });
    script.message(vek::ui::MessageType::Error,
                   QString("O valor '%1' excede o tamanho do campo: no máximo %2.").arg(numero, limite));
    insere->click();
    QApplication::processEvents();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(visto);
}

QTEST_MAIN(TestDigitosDetalhe)
#include "tst_digitosdetalhe.moc"
