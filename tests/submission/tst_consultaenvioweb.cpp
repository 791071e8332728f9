/*
 * Checks the web query window against a local HTTP server and a test database. Two tests call the
 * helper functions directly: one turns a typed month into a date, the other lists the months on
 * offer. The other two start the window from the main menu, with a DialogScript that holds a
 * handler or an expected text for the dialogs and message boxes of the run. The script has to be
 * filled before the menu item is triggered, and script.finished() is checked afterwards so that a
 * box that never came fails the test. The main window lives in a member that cleanup() drops after
 * each test.
 */
#include "ServidorHttp.h"

#include "app/Princ.h"
#include "frame/Global.h"
#include "submission/ConsultaEnvioWeb.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

using vek::ui::Answer;
using vek::ui::MessageType;

class TestConsultaEnvioWeb : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void referenciaDigitada_data();
    void referenciaDigitada();
    void mesesDesde2010();
    void consultaPeloMenu();
    void servidorQueFechaOuCorta();

private:
    void abre();
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

void TestConsultaEnvioWeb::cleanup()
{
    // Qt Test calls this after each test function and data row, even when a check failed. Tests
    // that never called abre() leave a null pointer here, which reset() accepts.
    fx.reset();
}

void TestConsultaEnvioWeb::abre()
{
    // October 2010 is added to the sample so that the menu test has a later month to compare with
    // 05/2010 when it checks the order of the combo box.
    fx = vek::test::MainWindowFixture::withSample(
        [](vek::test::TestDb &db) { db.exec("INSERT INTO MesesReferencia (mrfMesAno) VALUES ('2010-10-01')"); });
}

void TestConsultaEnvioWeb::referenciaDigitada_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("referencia");
    // The result is the first day of the month in ISO form, the same form the window sends in its
    // "referencia" field.
    QTest::newRow("maio") << "05/2010" << "2010-05-01";
    QTest::newRow("dezembro") << "12/2009" << "2009-12-01";
    // Blanks around the text are dropped before the format is judged, so this row must not be
    // refused.
    QTest::newRow("brancos em volta") << " 10/2010 " << "2010-10-01";
    // From here on the text must be refused, which shows as an empty string: the month needs two
    // digits from 01 to 12, the separator is a slash and the year has four digits.
    QTest::newRow("mês com um dígito") << "5/2010" << "";
    QTest::newRow("mês 13") << "13/2010" << "";
    QTest::newRow("mês 00") << "00/2010" << "";
    QTest::newRow("hífen") << "05-2010" << "";
    QTest::newRow("ano com dois dígitos") << "05/10" << "";
}

void TestConsultaEnvioWeb::referenciaDigitada()
{
    QFETCH(QString, texto);
    QFETCH(QString, referencia);
    QCOMPARE(ReferenciaConsultaEnvio(texto), referencia);
}

void TestConsultaEnvioWeb::mesesDesde2010()
{
    vek::test::TestDb db;
    // The rows go in out of order and include a month of 2009, so a single comparison covers both
    // the cut at 2010 and the sort. The sort must be by date: sorting the displayed text would put
    // "03/2011" before "10/2010".
    db.exec("INSERT INTO MesesReferencia (mrfMesAno) VALUES ('2009-12-01'), ('2010-10-01'), ('2010-01-01'), ('2011-03-01')");
    QCOMPARE(MesesConsultaEnvio(db.connection()), (QStringList{"01/2010", "10/2010", "03/2011"}));
}

void TestConsultaEnvioWeb::consultaPeloMenu()
{
    abre();
    servidorhttp::Servidor srv;
    QVERIFY(srv.ativo());
    srv.responde(200, "<html><head><meta charset=\"iso-8859-1\"></head><body>Envios de 2010</body></html>",
                 "text/html");
    vek::test::DialogScript script;
    script
        .dialog("frmConsultaEnvioWebVek",
                [&](QDialog *d) {
                    auto *c = static_cast<TfrmConsultaEnvioWebVek *>(d);
                    QCOMPARE(c->windowTitle(), QString("Consulta EnvioWeb"));
                    // The sample's months from 2010 and the one added, in order.
                    QCOMPARE(c->cmbReferencia->itemText(0), QString("01/2010"));
                    // findText() gives -1 for a missing text and index 0 is already 01/2010, so ">
                    // 0" means both present and after the first month.
                    QVERIFY(c->cmbReferencia->findText("05/2010") > 0);
                    QVERIFY(c->cmbReferencia->findText("10/2010") > c->cmbReferencia->findText("05/2010"));
                    QCOMPARE(c->cmbReferencia->itemText(c->cmbReferencia->count() - 1), QString("01/2011"));
                    QCOMPARE(c->cmbReferencia->currentText(), QString("01/2010"));
                    QVERIFY(!c->btnImprimir->isEnabled());
                    // The click returns only when the answer has been handled: page, status and
                    // print button are checked right after it without a wait.
                    c->btnConsultar->click();
                    QVERIFY(c->webResultado->toPlainText().contains("Envios de 2010"));
                    QCOMPARE(c->pnlResultado->currentWidget(), c->webResultado);
                    QCOMPARE(c->lblStatusHttp->text(), QString("Resposta do servidor: HTTP 200 OK"));
                    QVERIFY(c->btnImprimir->isEnabled());
                    c->btnImprimir->click(); // the print preview, below

                    // A month typed by hand must be "mm/yyyy".
                    c->cmbReferencia->setEditText("5/2010");
                    c->btnConsultar->click();
                    c->cmbReferencia->setEditText("");
                    c->btnConsultar->click();

                    // Cancelling clears the result and goes back to the empty text page, but
                    // leaves the window open; btnSair is what closes it.
                    c->btnCancelar->click();
                    QCOMPARE(c->pnlResultado->currentWidget(), c->txtDebug);
                    QVERIFY(c->txtDebug->toPlainText().isEmpty());
                    QVERIFY(!c->btnImprimir->isEnabled());
                    c->btnSair->click();
                })
        .dialog("dlgImpressaoWeb", [](QDialog *d) { d->reject(); })
        .message(MessageType::Error, "Informe a referência no formato mm/aaaa")
        .message(MessageType::Information, "Selecione a Referência para efetuar a consulta.");
    // The global may still hold a window from an earlier run. QPointer becomes null if that window
    // is deleted, so the comparison after the trigger never works with a stale address.
    QPointer<TfrmConsultaEnvioWebVek> anterior = frmConsultaEnvioWebVek;
    fx->principal().ItemMenu("ConsultaEnvioWeb1")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // A new window in the variable, hidden once closed.
    QVERIFY(frmConsultaEnvioWebVek && frmConsultaEnvioWebVek != anterior);
    QVERIFY(!frmConsultaEnvioWebVek->isVisible());

    const QList<servidorhttp::Pedido> p = srv.pedidos();
    QCOMPARE(p.size(), 1);
    QCOMPARE(p[0].caminho, PaginaConsultaEnvio);
    QCOMPARE(p[0].campo("entcodigo"), QString("05432"));
    QCOMPARE(p[0].campo("referencia"), QString("2010-01-01"));
    // The three parts are the two form fields and the uploaded file.
    QCOMPARE(p[0].partes.size(), 3);
    QCOMPARE(QFileInfo(p[0].arquivo()->arquivo).fileName(), QString("Consulta.$$$"));
    QCOMPARE(p[0].arquivo()->tipo, QString("application/$$$"));
    QCOMPARE(p[0].arquivo()->dados, QByteArray("Consulta de Dados\r\nVEK/WEB"));
    // The uploaded file was made for this query only and must be gone from the disk once the
    // window is done.
    QVERIFY(!QFile::exists(p[0].arquivo()->arquivo));
}

// One press, one request; a missing or cut answer gives the error box and
// leaves nothing to print, not even the page of the query before.
void TestConsultaEnvioWeb::servidorQueFechaOuCorta()
{
    abre();
    servidorhttp::Servidor srv;
    QVERIFY(srv.ativo());
    vek::test::DialogScript script;
    script
        .dialog("frmConsultaEnvioWebVek",
                [&](QDialog *d) {
                    auto *c = static_cast<TfrmConsultaEnvioWebVek *>(d);
                    // A good query first: it leaves a page and an enabled print button, which the
                    // failures below then have to clear.
                    c->btnConsultar->click();
                    QVERIFY(c->btnImprimir->isEnabled());
                    srv.falha();
                    c->btnConsultar->click();
                    // The wait gives a silent second attempt time to arrive; if the click had sent
                    // the request twice, the server would count 3 here instead of 2.
                    QTest::qWait(100);
                    QCOMPARE(srv.pedidos().size(), 2);
                    QVERIFY(!c->btnImprimir->isEnabled());
                    QVERIFY(c->webResultado->toPlainText().isEmpty());
                    // This time the connection breaks after the answer has begun, so the second
                    // message is expected, and the status must not claim a 200 for a page that
                    // never came whole.
                    srv.falha(20);
                    c->btnConsultar->click();
                    QVERIFY(!c->lblStatusHttp->text().contains("200"));
                    QVERIFY(!c->btnImprimir->isEnabled());
                    c->btnSair->click();
                })
        .message(MessageType::Error, "Erro ao enviar requisição de consulta à KERVO: O servidor 127.0.0.1 encerrou a "
                                     "conexão antes de responder.")
        .message(MessageType::Error, "Erro ao enviar requisição de consulta à KERVO: A conexão com o servidor "
                                     "127.0.0.1 foi interrompida durante a resposta.");
    fx->principal().ItemMenu("ConsultaEnvioWeb1")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(srv.pedidos().size(), 3);
}

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included below,
// after the class; without it the program does not link.
QTEST_MAIN(TestConsultaEnvioWeb)
#include "tst_consultaenvioweb.moc"
