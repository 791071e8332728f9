// The base of the asset line windows: the digits a numeric field takes
// before the comma, as a rule and as the user types them into the windows of
// the tied and total-asset masters over the sample company (January 2010).

#include "app/Princ.h"
#include "assets/JanelaDetalheBens.h"
#include "assets/MestreBens.h"
#include "frame/DBNavigatorVek.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/NovoModelCadDetalhe.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QToolButton>
#include <QtTest>

using vek::test::DialogScript;

// The rule is tested twice: ExcedeDigitosBens directly on texts, then through key presses in four
// windows, where the limit comes from the field itself.
class TestJanelaDetalheBens : public QObject {
    Q_OBJECT
private slots:
    void excedeDigitos_data();
    void excedeDigitos();
    void digitosDigitados_data();
    void digitosDigitados();
};

void TestJanelaDetalheBens::excedeDigitos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("limite");
    QTest::addColumn<bool>("excede");
    // Only digits before the comma count, without sign or dots: 123456789 is nine, exactly the
    // limit, so it passes.
    QTest::newRow("nine with dots and decimals") << "-123.456.789,123456" << 9 << false;
    QTest::newRow("ten") << "1234567890" << 9 << true;
    QTest::newRow("twenty, negative") << "-12345678901234567890" << 13 << true;
    // Thirteen digits are written, but leading zeros are skipped and one digit is left to count.
    QTest::newRow("leading zeros") << "0000000000001,5" << 9 << false;
    QTest::newRow("decimals do not count") << "1,12345678901234" << 9 << false;
    QTest::newRow("empty") << "" << 9 << false;
    // A limit of -1 switches the rule off, so even twenty digits pass.
    QTest::newRow("no limit") << "12345678901234567890" << -1 << false;
}

void TestJanelaDetalheBens::excedeDigitos()
{
    QFETCH(QString, texto);
    QFETCH(int, limite);
    QFETCH(bool, excede);
    QCOMPARE(ExcedeDigitosBens(texto, limite), excede);
}

void TestJanelaDetalheBens::digitosDigitados_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("mestre");
    QTest::addColumn<int>("pagina");
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("controle");
    // The digits that remain after typing, without the sign. Their count is the field's limit.
    QTest::addColumn<QString>("esperado");
    // A price of six decimals keeps nine digits; a value in cents thirteen.
    QTest::newRow("bond unit price") << "Bensvinculados1" << "FrmBensVinculadosPn" << 1
                                     << "FrmBensVinculadosPnTitulosDet" << "txtValorUnitTitulos" << "123456789";
    QTest::newRow("quadro 21 total") << "Bensvinculados1" << "FrmBensVinculadosPn" << 5
                                     << "frmBensVinculadospnAtivosDet" << "txtTotal" << "1234567890123";
    QTest::newRow("total bond purchase price") << "mnuAtivosTotais" << "FrmAtivosTotais" << 1
                                               << "FrmAtivosTotaisTitulosDet" << "txtValorCompra" << "123456789";
    QTest::newRow("share value at risk") << "Bensvinculados1" << "FrmBensVinculadosPn" << 2
                                         << "FrmBensVinculadosPnAcoesDet" << "TxtPerVar" << "1234567890123";
}

void TestJanelaDetalheBens::digitosDigitados()
{
    QFETCH(QString, item);
    QFETCH(QString, mestre);
    QFETCH(int, pagina);
    QFETCH(QString, janela);
    QFETCH(QString, controle);
    QFETCH(QString, esperado);
    auto fx = vek::test::MainWindowFixture::withSample(std::function<void(vek::test::TestDb &)>(),
                                                       QDate(2010, 1, 1));
    fx->principal().ItemMenu(item)->trigger();
    auto *frm = fx->principal().findChild<TFrmMestreBens *>(mestre);
    QVERIFY(frm);
    frm->SelecionaItem(pagina);
    QToolButton *insere = nullptr;
    // The master holds frames for several pages. Only the frame of the page selected above is
    // visible, so its button is the one to click.
    for (auto *f : frm->findChildren<TFrameFiltroCadastro *>())
        if (f->isVisible())
            insere = f->btnInsere;
    QVERIFY(insere && insere->isEnabled());

    DialogScript script;
    // Set on the handler's last line. A failed check inside the lambda returns from the lambda
    // alone, so this shows that it ran to its end.
    bool visto = false;
    script.dialog(janela, [&](QDialog *dlg) {
        auto *w = qobject_cast<TfrmNovoModelCadDetalhe *>(dlg);
        auto *e = w->findChild<vek::data::DBEdit *>(controle);
        QVERIFY(e && !e->isReadOnly());
        e->setFocus();
        // Selecting the old content makes the first key replace it, so digits already there do not
        // use up the limit.
        e->selectAll();
        // Twenty digits go in and those past the limit are dropped: a nine-digit field keeps
        // -123456789. The minus takes no digit's place.
        QTest::keyClicks(e, "-12345678901234567890");
        QCOMPARE(e->text(), "-" + esperado);
        e->dataSource()->dataSet()->updateRecord(); // as a post hands the text to the field
        // Thirteen digits fit a double exactly, so the values can be compared without a tolerance.
        QCOMPARE(e->field()->asFloat(), -esperado.toDouble());
        visto = true;
    });
    insere->click();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(visto);
}

QTEST_MAIN(TestJanelaDetalheBens)
#include "tst_janeladetalhebens.moc"
