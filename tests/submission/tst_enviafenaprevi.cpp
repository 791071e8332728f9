/*
 * Runs the menu items that upload the month's package and test the connection, then compares what
 * the user saw with what the service recorded. Each test calls abre(), sets the faults it wants on
 * srv, queues the expected dialogs in a DialogScript and only then triggers the menu item, because
 * the dialogs open inside that call. The upload goes on while the window is open, so the handlers
 * wait for its end before they check anything. The packages land in one temporary folder shared by
 * the whole run.
 */
#include "app/Princ.h"
#include "frame/Global.h"
#include "submission/EnviaDados.h"
#include "submission/EnvioFenaprevi.h"
#include "submission/GeraArquivo.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/ServidorFenaprevi.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using vek::ui::Answer;
using vek::ui::MessageType;

// The transmission window sending the month's package to FENAPREVI's web
// service, from the main menu, against the stand-in service.
class TestEnviaFenaprevi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void transmiteDiscoPeloMenu();
    void cargaRecusada();
    void paginaRecusadaFechaAJanela();
    void testeDeConexaoPeloMenu();

private:
    void abre();
    void confirma(vek::test::DialogScript &script);
    std::unique_ptr<vek::test::ServidorFenaprevi> srv;
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    std::unique_ptr<TdmGeraArquivo> modulo;
    // The temporary folder of the whole run, where the packages made for sending go.
    std::unique_ptr<QTemporaryDir> tmpdir;
    QByteArray tmpdirAnterior;
};

namespace {

const char *const Aviso = "AVISO: A transmissão para a FENAPREVI não é obrigatória.";

// Waits in the window's handler until the upload has ended on the protocol page.
TfrmEnviaDados *esperaProtocolo(QDialog *d)
{
    auto *j = static_cast<TfrmEnviaDados *>(d);
    // QTRY_VERIFY_WITH_TIMEOUT contains a plain return, which would not compile in a function that
    // returns a pointer; the lambda gives it a void function to leave. After 20 seconds without
    // success the failure is recorded, but the window is still returned. Both conditions are
    // needed, so that the checks do not start while the window is still working.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(vek::test::controle<QStackedWidget>(j, "Notebook1")->currentWidget() == vek::test::controle<QWidget>(j, "ntbProtocolo") && !j->Trabalhando(), 20000); }();
    return j;
}

QByteArray conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void TestEnviaFenaprevi::initTestCase()
{
    // Qt takes its temporary path from TMPDIR on Unix, so changing the variable sends the packages
    // to a folder the test can list. The old value is kept for cleanupTestCase().
    tmpdirAnterior = qgetenv("TMPDIR");
    tmpdir = std::make_unique<QTemporaryDir>();
    qputenv("TMPDIR", tmpdir->path().toLocal8Bit());
    // Removes the wait for the rest of the process; no test here sets it again.
    EsperaRegistroFenapreviMs = 0;
}

void TestEnviaFenaprevi::cleanupTestCase()
{
    qputenv("TMPDIR", tmpdirAnterior);
    tmpdir.reset();
}

void TestEnviaFenaprevi::init()
{
    srv = std::make_unique<vek::test::ServidorFenaprevi>();
    // A small page limit makes the sample package take several pages.
    srv->limite = 4096;
    EnvioEstatistico = false;
    TipoRecarga = 0;
}

// The window goes before the service, so nothing is left that could still call a service already
// destroyed.
void TestEnviaFenaprevi::cleanup()
{
    fx.reset();
    modulo.reset();
    srv.reset();
}

// Needs the service made by init(). Faults such as erro, paginasRecusadas or conexao are set after
// this call and before the menu item is triggered.
void TestEnviaFenaprevi::abre()
{
    fx = vek::test::MainWindowFixture::withSample();
    modulo = std::make_unique<TdmGeraArquivo>();
    srv->configura();
}

void TestEnviaFenaprevi::confirma(vek::test::DialogScript &script)
{
    // A voluntary sending: the user's confirmation, and no validation before it.
    script.message(MessageType::Information, Aviso, Answer::Yes);
}

void TestEnviaFenaprevi::transmiteDiscoPeloMenu()
{
    abre();
    QAction *item = fx->principal().ItemMenu("Transmitirdisco1");
    QVERIFY(item->isEnabled());
    vek::test::DialogScript script;
    // The first round answers No, and the service must not receive a single call. The same script
    // is then filled again for the real sending.
    script.message(MessageType::Information, Aviso, Answer::No);
    item->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(srv->operacoes.isEmpty());

    confirma(script);
    // Filled in by the handler from the progress bar and used after the window has closed, to
    // compare the pages shown with the pages received.
    int paginas = 0;
    script.dialog("frmEnviaDados", [&](QDialog *d) {
        TfrmEnviaDados *j = esperaProtocolo(d);
        QCOMPARE(j->windowTitle(), QStringLiteral("Envio de dados para a FENAPREVI -  Vek.mdb"));
        QVERIFY(j->isVisible());
        // isHidden() looks at the label's own flag, so the result does not depend on whether the
        // page or window around it is on screen.
        for (QLabel *ok : {vek::test::controle<QLabel>(j, "imgFase1Ok"), vek::test::controle<QLabel>(j, "imgFase2Ok"), vek::test::controle<QLabel>(j, "imgFase3Ok"), vek::test::controle<QLabel>(j, "imgFase4Ok")})
            QVERIFY2(!ok->isHidden(), qPrintable(ok->objectName()));
        for (QLabel *l : {vek::test::controle<QLabel>(j, "imgFase1Bad"), vek::test::controle<QLabel>(j, "imgFase2Bad"), vek::test::controle<QLabel>(j, "imgFase3Bad"), vek::test::controle<QLabel>(j, "imgFase4Bad"), vek::test::controle<QLabel>(j, "imgSeta4")})
            QVERIFY2(l->isHidden(), qPrintable(l->objectName()));
        QCOMPARE(vek::test::controle<QProgressBar>(j, "barFase2")->maximum(), 3);
        QCOMPARE(vek::test::controle<QProgressBar>(j, "barFase2")->value(), 3);
        paginas = vek::test::controle<QProgressBar>(j, "barFase3")->maximum();
        QCOMPARE(vek::test::controle<QProgressBar>(j, "barFase3")->value(), paginas);
        QVERIFY(vek::test::controle<QLabel>(j, "lblMesgProto")->text().startsWith(
            "Os dados transmitidos pelo VEKKERVO foram recebidos e protocolados sob o código FNP-2010-000123."));
        QVERIFY(!vek::test::controle<QLabel>(j, "lblMesgProto")->isHidden());
        QVERIFY(vek::test::controle<QLabel>(j, "lblComplemento")->text().startsWith("que será encaminhado por e-mail"));
        QVERIFY(!vek::test::controle<QLabel>(j, "lblComplemento")->isHidden());
        // The window waits for the user.
        QTest::mouseClick(vek::test::controle<QPushButton>(j, "BitBtn1"), Qt::LeftButton);
        // The window may take a moment to close after the click, so its state is polled.
        QTRY_VERIFY(!j->isVisible());
    });
    item->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(TipoTransmissao, QStringLiteral("0"));

    // The service got the very package built for the month, page by page.
    const QStringList pacotes = QDir(tmpdir->path()).entryList({"05432-201001@*.VEK"}, QDir::Files);
    // Packages stay in the shared folder after they are sent. This test is the first to run, so
    // exactly one is expected; a test placed before it that also sends would change the count.
    QCOMPARE(pacotes.size(), 1);
    const QByteArray pacote = conteudo(tmpdir->filePath(pacotes.first()));
    QCOMPARE(srv->arquivo(), pacote);
    // Division rounded up: 8192 bytes give 12287 / 4096 = 2 pages, and one byte more gives 3.
    QCOMPARE(paginas, int((pacote.size() + 4095) / 4096));
    // Guards the test itself: with a single page, splitting and joining would not be tested at
    // all.
    QVERIFY(paginas > 1);
    QCOMPARE(srv->totalPaginas, paginas);
    // The page limit has to be known before the file can be split, and the load is announced only
    // after its pages have gone.
    QCOMPARE(srv->operacoes.first(), QStringLiteral("ConsultaLimiteArrayBytesArquivo"));
    QCOMPARE(srv->operacoes.last(), QStringLiteral("EnviaCargaVEK"));
    QCOMPARE(vek::test::xmlElementText(srv->cargaInfo, "EntCodigoVEK"), QStringLiteral("05432"));
    QCOMPARE(vek::test::xmlElementText(srv->cargaInfo, "sMrfmesano"), QStringLiteral("01/01/2010"));
    QCOMPARE(vek::test::xmlElementText(srv->cargaInfo, "LcUserName"), DadosMaquina.Usuario);
    QCOMPARE(vek::test::xmlElementText(srv->cargaInfo, "LcLocalIP"), DadosMaquina.Endereco);
}

// The refusal comes at the last step, so the window still reaches the protocol page. There it
// shows the service's own message in place of the protocol number and marks the fourth phase as
// failed.
void TestEnviaFenaprevi::cargaRecusada()
{
    abre();
    srv->erro = true;
    srv->mensagemErro = QStringLiteral("Mês de referência não autorizado");
    vek::test::DialogScript script;
    confirma(script);
    script.dialog("frmEnviaDados", [](QDialog *d) {
        TfrmEnviaDados *j = esperaProtocolo(d);
        QVERIFY(vek::test::controle<QLabel>(j, "lblMesgProto")->isHidden());
        QCOMPARE(vek::test::controle<QLabel>(j, "lblComplemento")->text(),
                 QStringLiteral("Mês de referência não autorizado\nComunique o erro à FENAPREVI."));
        QVERIFY(!vek::test::controle<QLabel>(j, "imgFase4Bad")->isHidden());
        QVERIFY(vek::test::controle<QLabel>(j, "imgFase4Ok")->isHidden());
        QTest::mouseClick(vek::test::controle<QPushButton>(j, "BitBtn1"), Qt::LeftButton);
        QTRY_VERIFY(!j->isVisible());
    });
    fx->principal().ItemMenu("Transmitirdisco1")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// A refused page ends the sending early: the window closes by itself, the error box follows, and
// the final call is never made.
void TestEnviaFenaprevi::paginaRecusadaFechaAJanela()
{
    abre();
    srv->paginasRecusadas = {2};
    vek::test::DialogScript script;
    confirma(script);
    script
        .dialog("frmEnviaDados",
                [](QDialog *d) {
                    auto *j = static_cast<TfrmEnviaDados *>(d);
                    // esperaProtocolo() would time out here, since the protocol page is not
                    // reached. The labels are read after the window has closed, which works
                    // because isHidden() does not need a visible window.
                    QTRY_VERIFY_WITH_TIMEOUT(!j->isVisible(), 20000);
                    QVERIFY(!vek::test::controle<QLabel>(j, "imgFase3Bad")->isHidden());
                    QVERIFY(vek::test::controle<QLabel>(j, "imgSeta3")->isHidden());
                    QVERIFY(vek::test::controle<QLabel>(j, "imgFase4Ok")->isHidden());
                })
        .message(MessageType::Error,
                 "Erro ao enviar pagina de bytes do arquivo.\nDescrição do Erro: A FENAPREVI não aceitou a página 2 de");
    fx->principal().ItemMenu("Transmitirdisco1")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Without this final call the service has not been given a load to register.
    QVERIFY(!srv->operacoes.contains("EnviaCargaVEK"));
}

void TestEnviaFenaprevi::testeDeConexaoPeloMenu()
{
    abre();
    QAction *item = fx->principal().ItemMenu("Testarconexo1");
    QVERIFY(item->isEnabled());
    vek::test::DialogScript script;
    script.message(MessageType::Information, "Teste de conexão com a FENAPREVI realizado com sucesso.");
    item->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    // The same menu item and script serve a second round, now with the connection failing.
    srv->conexao = false;
    script.message(MessageType::Error, "Erro de conexão com a FENAPREVI");
    item->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Each press makes one call and no other operation, whether the test succeeds or fails.
    QCOMPARE(srv->operacoes, QStringList({"TestaConexao", "TestaConexao"}));
}

QTEST_MAIN(TestEnviaFenaprevi)
#include "tst_enviafenaprevi.moc"
