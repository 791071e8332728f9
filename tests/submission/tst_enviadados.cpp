/*
 * Runs the data transmission window against a scripted local server, through success, refusal,
 * failure, waiting and the related menu commands. init() starts a fresh server and resets the
 * global variables the window reads, then abre() creates a main window whose database names that
 * server. A test queues any special server replies and the expected dialogs before it starts the
 * transmission, because the call returns only when the dialogs are done. Handlers that follow a
 * transmission use esperaFim() to wait until the window hides itself. Afterwards the tests look at
 * what the server received, the queue number in CONSTS and the log.
 */
#include "app/About.h"
#include "app/Princ.h"
#include "frame/ColunasFixas.h"
#include "frame/Global.h"
#include "frame/LogTransmissao.h"
#include "platform/system/ProgramDir.h"
#include "submission/EnviaDados.h"
#include "submission/GeraArquivo.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Sandbox.h"
#include "support/Pacote.h"
#include "support/ServidorTransmissao.h"
#include "validation/Validacao.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using vek::test::RespostaServidor;
using vek::ui::Answer;
using vek::ui::MessageType;
namespace p = protocolo;

class TestEnviaDados : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void transmiteOPacoteDoMes();
    void semAprovacaoNaoAbre();
    void recusaDoServidorFechaAJanela();
    void falhaAposDadosCorretosSoComXis();
    void erroNaGeracaoFechaAJanela();
    void sairDaEsperaPeloProtocolo();
    void federacaoPeloMenu();
    void testeDeConexao();
    void listaDeProtocolos();
    void arquivosEstatisticos();
    void primeiraFalhaEncerraOsEstatisticos();

private:
    // Call it first in a test and after init(): it writes the port of the running server into the
    // database and creates the main window and the generation module.
    void abre();
    // Waits in a window handler until the work of the window has ended.
    static TfrmEnviaDados *esperaFim(QDialog *d);
    std::unique_ptr<vek::test::ServidorTransmissao> servidor;
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    std::unique_ptr<TdmGeraArquivo> modulo;
    std::unique_ptr<QTemporaryDir> temp;
    // The temporary folder of the whole run, where the packages made for sending go.
    std::unique_ptr<vek::test::TemporaryFolder> tmpdir;
};

namespace {

// Opening words of the success text for a monthly transmission; the test appends the number and a
// full stop.
const QString Proto1 = QStringLiteral("Os dados transmitidos pelo VEKKERVO foram recebidos e protocolados sob o código");

// Gives the log lines without their first field. Everything after the first semicolon is kept,
// later semicolons and inner blanks included, so "x;ED; FormShow;F" becomes "ED; FormShow;F". A
// log that cannot be opened gives an empty list, and the caller then fails on the first line it
// looks for.
QStringList linhasLog()
{
    QFile f(vek::system::besideProgram(QStringLiteral("TransBeta.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList r;
    for (const QString &l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        r << l.section(QLatin1Char(';'), 1);
    return r;
}

// A file that cannot be read gives the same empty array as an empty file. Where the difference
// matters, the caller has to check that the file exists, as arquivosEstatisticos() does.
QByteArray conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the server deciphered, unpacked.
QByteArray desempacota(const QByteArray &pacote, const QString &dir)
{
    // The archive name is fixed, but opening for writing truncates it, so the function can be
    // called repeatedly with one folder, as the statistics test does.
    const QString zip = QDir(dir).filePath(QStringLiteral("recebido.zip"));
    QFile f(zip);
    if (!f.open(QIODevice::WriteOnly) || f.write(pacote) != pacote.size())
        return {};
    // Closing flushes the buffered bytes to disk; the extractor opens the archive by its path and
    // could otherwise find it cut short.
    f.close();
    const QString extraido = vek::test::ExtraiPacote(zip, QDir(dir).filePath(QStringLiteral("extraido")));
    // The marker keeps a failed extraction apart from a package that holds an empty file. The
    // justification file is expected to be empty, so an empty result for both cases would let that
    // check pass on a failure.
    return extraido.isEmpty() ? QByteArray("<no package>") : conteudo(extraido);
}

} // namespace

void TestEnviaDados::initTestCase()
{
    // Has to exist before the first package is built, since the first test searches it for the
    // package file.
    tmpdir = std::make_unique<vek::test::TemporaryFolder>();
}

void TestEnviaDados::cleanupTestCase()
{
    tmpdir.reset();
}

void TestEnviaDados::init()
{
    servidor = std::make_unique<vek::test::ServidorTransmissao>();
    temp = std::make_unique<QTemporaryDir>();
    TemposTransmissao = vek::test::TemposDeTeste();
    // Address and port are set twice, here and in the CONSTS row written by abre(). The connection
    // test uses these globals, while the protocol list run by name goes to the server in CONSTS;
    // both lead to the same local server.
    ServidorFENASEG = QStringLiteral("127.0.0.1");
    PortaFENASEG = servidor->porta();
    // Once a connection test has succeeded, the menu item only says so and does not connect again,
    // so a value left over from another test would hide the server from it.
    ConexaoTestada = false;
    // When false, the package of the month is sent; when true, the files named in ListaQuadrosEst
    // are sent instead.
    EnvioEstatistico = false;
    ListaQuadrosEst.clear();
    // erroNaGeracaoFechaAJanela() sets this to 1 and cleanup() does not put it back, so the reset
    // here is what keeps later tests from asking for a partial reload.
    TipoRecarga = 0;
    PedeConfirmacaoAlertas = PrimeiraValidacao = MostraErrosRegra = false;
}

void TestEnviaDados::cleanup()
{
    // A test that stopped at a failed check may leave the log open; it is closed here so that the
    // next test starts without it.
    if (LogTransmissaoAtivo)
        FechaLogTransmissao();
    // The main window and the module go before the server they may still be connected to, and the
    // temporary folder goes last.
    fx.reset();
    modulo.reset();
    servidor.reset();
    temp.reset();
    EnvioEstatistico = false;
    ListaQuadrosEst.clear();
    // Default times come back, which also undoes the long answer limit set in
    // sairDaEsperaPeloProtocolo().
    TemposTransmissao = TTemposTransmissao();
}

void TestEnviaDados::abre()
{
    const quint16 porta = servidor->porta();
    fx = std::make_unique<vek::test::MainWindowFixture>(
        [porta](vek::test::TestDb &db) {
            // The queue number starts at 5 so that each outcome can be told apart: a finished
            // transmission leaves -1, a wait broken off leaves the transmission number 700, the
            // protocol list leaves 0, and a refusal before any data were sent leaves the 5
            // untouched.
            db.connection().execute(QStringLiteral("UPDATE CONSTS SET cntServidorKERVO = '127.0.0.1', "
                                                   "cntPortaKERVO = :porta, cntFilaKERVO = 5"),
                                    {{QStringLiteral("porta"), porta}});
            // With the rules switched off, validation ends with the "no errors" question and the
            // tests get to the transmission. semAprovacaoNaoAbre() switches them on again.
            db.connection().execute(QStringLiteral("UPDATE REGRAS SET REGVALIDAVEK = 'N'"));
        },
        "05432", QDate(2010, 1, 1), vek::test::TestDb::WithSample);
    modulo = std::make_unique<TdmGeraArquivo>();
}

TfrmEnviaDados *TestEnviaDados::esperaFim(QDialog *d)
{
    auto *e = static_cast<TfrmEnviaDados *>(d);
    // QTRY_VERIFY leaves its enclosing function with a plain return, which a function returning a
    // pointer cannot have; the void lambda takes that return. Events are processed while it waits,
    // up to 20 seconds, so the window can go on working. After a timeout the failure is recorded
    // and the pointer is still returned.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(!e->isVisible(), 20000); }();
    return e;
}

void TestEnviaDados::transmiteOPacoteDoMes()
{
    abre();
    vek::test::DialogScript script;
    script
        .dialog("frmTermoResponsabilidade",
                [](QDialog *d) {
                    d->findChild<QCheckBox *>("chkConcorda")->click();
                    d->findChild<QPushButton *>("btnOk")->click();
                })
        .message(MessageType::Information, "Não há erros de validação.", Answer::No)
        .dialog("frmEnviaDados",
                [&](QDialog *d) {
                    auto *janela = static_cast<TfrmEnviaDados *>(d);
                    QCOMPARE(janela->windowTitle(), QStringLiteral("Envio de dados para a KERVO"));
                    QCOMPARE(janela->Servidor, QStringLiteral("127.0.0.1"));
                    // The window is hidden by the time the labels are read. That is why the checks
                    // use isHidden(), which tells the state of the label itself; isVisible() would
                    // be false for each child of a hidden window and prove nothing.
                    esperaFim(d);
                    // Every phase went through.
                    for (QLabel *ok : {vek::test::controle<QLabel>(janela, "imgFase1Ok"), vek::test::controle<QLabel>(janela, "imgFase2Ok"), vek::test::controle<QLabel>(janela, "imgFase3Ok"), vek::test::controle<QLabel>(janela, "imgFase4Ok")})
                        QVERIFY2(!ok->isHidden(), qPrintable(ok->objectName()));
                    // No cross and no arrow may remain, so a phase that ended well has its tick as
                    // the only mark.
                    for (QLabel *l : {vek::test::controle<QLabel>(janela, "imgFase1Bad"), vek::test::controle<QLabel>(janela, "imgFase2Bad"), vek::test::controle<QLabel>(janela, "imgFase3Bad"),
                                      vek::test::controle<QLabel>(janela, "imgFase4Bad"), vek::test::controle<QLabel>(janela, "imgSeta1"), vek::test::controle<QLabel>(janela, "imgSeta2"), vek::test::controle<QLabel>(janela, "imgSeta3"),
                                      vek::test::controle<QLabel>(janela, "imgSeta4")})
                        QVERIFY2(l->isHidden(), qPrintable(l->objectName()));
                    // The bar has one step for each part of the package and four more: with 3
                    // parts it runs to 7, and it must stand at its maximum at the end.
                    QCOMPARE(vek::test::controle<QProgressBar>(janela, "barFase3")->maximum(), int(janela->Dados.Partes.size()) + 4);
                    QCOMPARE(vek::test::controle<QProgressBar>(janela, "barFase3")->value(), vek::test::controle<QProgressBar>(janela, "barFase3")->maximum());
                    QCOMPARE(vek::test::controle<QProgressBar>(janela, "barFase2")->value(), 3);
                    QVERIFY(vek::test::controle<QLabel>(janela, "lblMesgProto")->text().startsWith(Proto1 + " TR700."));
                    QVERIFY(!vek::test::controle<QLabel>(janela, "lblComplemento")->isHidden());
                    QVERIFY(vek::test::controle<QPlainTextEdit>(janela, "txtDebug")->toPlainText().contains("Server: Enviou protocolo"));
                })
        .dialog("frmDlgFinal", [](QDialog *d) {
            auto *f = static_cast<TfrmDlgFinal *>(d);
            QCOMPARE(vek::test::controle<QLineEdit>(f, "txtProtoT")->text(), QStringLiteral("TR700"));
            QCOMPARE(vek::test::controle<QLineEdit>(f, "txtProtoP")->text(), QStringLiteral("PR700"));
            QVERIFY(vek::test::controle<QLineEdit>(f, "txtProtoT")->isReadOnly());
            vek::test::controle<QPushButton>(f, "btnSair")->click();
        });
    // From the About box's hidden key.
    TfrmAbout about(&fx->principal());
    about.show();
    // This way in shows the responsibility term first, which the tests calling AbreEnviaDados(1)
    // directly do not meet. The key press returns after the last dialog, so the script can be
    // checked at once.
    QTest::keyClick(&about, Qt::Key_F5);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(!LogTransmissaoAtivo);
    QCOMPARE(TipoTransmissao, QStringLiteral("0"));

    // The server deciphered the very package built for the month.
    QVERIFY(servidor->esperaEncerradas(3));
    // The wait above comes first because the window may be done before the server has seen its
    // connections close, and reading the list too early could miss the transmission.
    QCOMPARE(servidor->envios().size(), 1);
    const vek::test::EnvioRecebido e = servidor->envios().first();
    QVERIFY(e.assinaturaValida);
    QCOMPARE(e.empresa, QStringLiteral("05432"));
    QCOMPARE(e.mes, QDate(2010, 1, 1));
    QCOMPARE(e.tipoArquivo, QStringLiteral("0"));
    QCOMPARE(e.modulos, QStringLiteral("0"));
    // The name begins with company and month, and the part after "@" is left to the wildcard. The
    // folder is shared by the whole run; a count of one holds because this is the first test to
    // build a package in it.
    const QStringList pacotes = QDir(tmpdir->path()).entryList({"05432-201001@*.VEK"}, QDir::Files);
    QCOMPARE(pacotes.size(), 1);
    QCOMPARE(e.arquivo, conteudo(tmpdir->filePath(pacotes.first())));
    QCOMPARE(fx->db().connection().scalar("SELECT cntFilaKERVO FROM CONSTS").toInt(), -1);

    const QStringList log = linhasLog();
    // Each entry serves twice: converted from UTF-8 for the search, as the text may hold accents,
    // and as it stands for the failure message that names the missing line.
    for (const char *linha : {"V;Fim de validação", "ED; FormCreate;F", "ED; FormShow;F", "ED; WMProcessa;I",
                              "GD;Compactacao;I", "ED; PrepareData;I", "ED; QueryPort;I", "ED; SendData;I",
                              "ED; Assinatura;I"})
        QVERIFY2(log.contains(QString::fromUtf8(linha)), linha);
    // The loop has already proved that both lines are present, so neither index is -1 and the
    // comparison really speaks of their order.
    QVERIFY(log.indexOf("ED; WMProcessa;I") < log.indexOf("ED; PrepareData;I"));
}

void TestEnviaDados::semAprovacaoNaoAbre()
{
    abre();
    // Undoes the switch made in abre() and changes one balance value, so that validation finds
    // something to report and opens its own window.
    fx->db().connection().execute("UPDATE REGRAS SET REGVALIDAVEK = 'S'");
    fx->db().connection().execute("UPDATE ValoresBalanDemon SET vdrValor = 1 WHERE cmpID = 1503");
    vek::test::DialogScript script;
    script.dialog("frmValidacao", [](QDialog *d) { static_cast<TfrmValidacao *>(d)->btnCancelar->click(); });
    // Cancelling the validation has to end the command. The script expects no transmission window,
    // and the server must not see a single connection.
    AbreEnviaDados(1);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(servidor->conexoes().isEmpty());
}

void TestEnviaDados::recusaDoServidorFechaAJanela()
{
    abre();
    // The queued reply answers the request for a port, which belongs to phase 2. Phase 1, building
    // the package, therefore keeps its tick, and phase 3 is never started.
    servidor->respostasPorta({RespostaServidor::quadro(p::EntidadeNaoAutorizada)});
    vek::test::DialogScript script;
    script.message(MessageType::Information, "Não há erros de validação.", Answer::No)
        .dialog("frmEnviaDados",
                [](QDialog *d) {
                    TfrmEnviaDados *j = esperaFim(d);
                    QVERIFY(!vek::test::controle<QLabel>(j, "imgFase1Ok")->isHidden());
                    QVERIFY(!vek::test::controle<QLabel>(j, "imgFase2Bad")->isHidden());
                    QVERIFY(vek::test::controle<QLabel>(j, "imgSeta2")->isHidden());
                    QVERIFY(vek::test::controle<QLabel>(j, "imgFase3Bad")->isHidden());
                })
        .message(MessageType::Error,
                 "A entidade atual não se encontra autorizada para a transmissão. Entre em contato com a KERVO");
    AbreEnviaDados(1);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(fx->db().connection().scalar("SELECT cntFilaKERVO FROM CONSTS").toInt(), 5);
}

// The data were confirmed, then the protocol failed: phase 4 ends with its
// cross alone, not with the tick as well.
void TestEnviaDados::falhaAposDadosCorretosSoComXis()
{
    abre();
    // Here the pending code answers the request for the protocol and counts as an error. In
    // sairDaEsperaPeloProtocolo() the same code comes with a number of seconds in a poll reply and
    // makes the window wait.
    servidor->respostasProtocolo({RespostaServidor::quadro(p::ProtocoloPendente)});
    vek::test::DialogScript script;
    script.message(MessageType::Information, "Não há erros de validação.", Answer::No)
        .dialog("frmEnviaDados",
                [](QDialog *d) {
                    TfrmEnviaDados *j = esperaFim(d);
                    QVERIFY(!vek::test::controle<QLabel>(j, "imgFase3Ok")->isHidden());
                    QVERIFY(!vek::test::controle<QLabel>(j, "imgFase4Bad")->isHidden());
                    QVERIFY(vek::test::controle<QLabel>(j, "imgFase4Ok")->isHidden());
                })
        .message(MessageType::Error, "Erro na comunicação com o servidor.");
    AbreEnviaDados(1);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

void TestEnviaDados::erroNaGeracaoFechaAJanela()
{
    abre();
    // A partial reload without modules cannot be built: the window says so and closes.
    TipoRecarga = 1;
    vek::test::DialogScript script;
    script.message(MessageType::Information, "Não há erros de validação.", Answer::No)
        .dialog("frmEnviaDados", [](QDialog *d) { esperaFim(d); })
        .message(MessageType::Information, "Nenhum módulo foi selecionado para a recarga.");
    AbreEnviaDados(1);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The package is built before the network is used, so a failed build must leave the server
    // untouched.
    QVERIFY(servidor->conexoes().isEmpty());
}

void TestEnviaDados::sairDaEsperaPeloProtocolo()
{
    abre();
    // The second poll below gets no answer at all. The limit is raised to 60 seconds so that the
    // wait can only end in time through the click, not through the timeout.
    TemposTransmissao.RespostaPoll = 60000;
    servidor->respostasPoll({RespostaServidor::inteiro(p::ProtocoloPendente, 45), RespostaServidor::silencio()});
    vek::test::DialogScript script;
    script.message(MessageType::Information, "Não há erros de validação.", Answer::No)
        .dialog("frmEnviaDados", [](QDialog *d) {
            auto *j = static_cast<TfrmEnviaDados *>(d);
            // The user leaves once the server has said how long it will take; the
            // window answers while the work runs.
            bool clicou = false, naPagina = false;
            // esperaFim() holds this handler until the window closes, so the click has to come
            // from a timer that fires inside that wait. Timer and flags are locals captured by
            // reference; the timer dies with the handler, so its slot cannot run after they are
            // gone.
            QTimer sonda;
            sonda.setInterval(20);
            QObject::connect(&sonda, &QTimer::timeout, j, [&] {
                // Nothing happens until the label shows the 45 seconds sent by the server, and the
                // flag then limits the probe to a single click.
                if (clicou || vek::test::controle<QLabel>(j, "lblTempo")->text() != QStringLiteral("Tempo previsto para espera: 45 segundos"))
                    return;
                clicou = true;
                // Page and size are recorded before the click, because leaving the wait brings the
                // main page back. They are judged outside, since a failed check in here would only
                // leave this lambda and not the handler.
                naPagina = vek::test::controle<QStackedWidget>(j, "Notebook1")->currentWidget() == vek::test::controle<QWidget>(j, "ntbProtocolo") && j->size() == QSize(580, 322);
                QTest::mouseClick(vek::test::controle<QPushButton>(j, "BitBtn1"), Qt::LeftButton);
            });
            sonda.start();
            esperaFim(d);
            QVERIFY(clicou);
            QVERIFY(naPagina);
            QVERIFY(j->CancelouEspera());
            QCOMPARE(vek::test::controle<QStackedWidget>(j, "Notebook1")->currentWidget(), vek::test::controle<QWidget>(j, "ntbPrincipal"));
        });
    QElapsedTimer t;
    t.start();
    AbreEnviaDados(1);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // 30 seconds is half the answer limit set above, so passing shows that the click ended the
    // wait.
    QVERIFY(t.elapsed() < 30000);
    // The transmission number stays to be asked about later.
    QCOMPARE(fx->db().connection().scalar("SELECT cntFilaKERVO FROM CONSTS").toInt(), 700);
}

void TestEnviaDados::federacaoPeloMenu()
{
    abre();
    QAction *item = fx->principal().ItemMenu("mnuFENASEG");
    QVERIFY(item->isEnabled());
    vek::test::DialogScript script;
    // Answering No to the notice ends the command: no window opens and the server sees no
    // connection.
    script.message(MessageType::Information, "AVISO: A transmissão para a FENASEG não é obrigatória.", Answer::No);
    item->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(servidor->conexoes().isEmpty());

    // No validation before a federation; the protocol page without the continuation.
    script.message(MessageType::Information, "AVISO: A transmissão para a FENASEG não é obrigatória.", Answer::Yes)
        .dialog("frmEnviaDados",
                [](QDialog *d) {
                    TfrmEnviaDados *j = esperaFim(d);
                    QCOMPARE(j->windowTitle(), QStringLiteral("Envio de dados para a FENASEG -  Vek.mdb"));
                    QCOMPARE(vek::test::controle<QLabel>(j, "lblMesgProto")->text(), QStringLiteral("Os dados transmitidos pelo VEKKERVO foram recebidos."));
                    QVERIFY(vek::test::controle<QLabel>(j, "lblComplemento")->isHidden());
                })
        .dialog("frmDlgFinal", [](QDialog *) {});
    // The script has been filled a second time, after its first round was confirmed as finished.
    // The item now goes on to the transmission because the notice is answered with Yes.
    item->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(servidor->envios().size(), 1);
    QCOMPARE(TipoTransmissao, QStringLiteral("0"));
}

void TestEnviaDados::testeDeConexao()
{
    abre();
    QAction *item = fx->principal().ItemMenu("mnuTesteFENASEG");
    QVERIFY(item->isEnabled());
    // Two replies serve three clicks. The first is shown as error code 99 and does not count as a
    // success; the second refuses the month but proves that the server answers, so it does count.
    // The third click is then answered from ConexaoTestada, which leaves 2 connections.
    servidor->respostasPorta({RespostaServidor::quadro(p::SemPortas), RespostaServidor::quadro(p::MesNaoAutorizado)});
    vek::test::DialogScript script;
    script.message(MessageType::Information, "Conexão estabelecida com código de erro 99")
        .message(MessageType::Information, "Conexão estabelecida com a FENASEG com sucesso")
        .message(MessageType::Information, "Você já conseguiu fazer um teste de conexão");
    item->trigger();
    item->trigger();
    item->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(servidor->conexoes().size(), 2);

    // A server that cannot be reached.
    ConexaoTestada = false;
    {
        // Listening on port 0 lets the system pick a free port. The socket closes at the end of
        // the block and the number stays behind with no listener, so the connection is refused at
        // once instead of running into a timeout.
        QTcpServer s;
        QVERIFY(s.listen(QHostAddress::LocalHost, 0));
        PortaFENASEG = s.serverPort();
    }
    script.message(MessageType::Error, "Erro durante a conexão com o servidor da FENASEG. Erro ao conectar com o "
                                       "servidor da FENASEG. A conexão foi recusada pelo servidor.");
    item->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

void TestEnviaDados::listaDeProtocolos()
{
    abre();
    // The second line has an empty third field, which the grid must show as "<aguardando>". The
    // numeric codes of the lines reach the status column as words.
    servidor->respostasLista({RespostaServidor::lista(
        p::ListaProtocolos, "01/02/2010 10:00:00;T-1;P-00001;0;1;4\r\n05/02/2010 09:30:00;T-2;;2;2;1\r\n")});
    QAction *item = fx->principal().ItemMenu("mnuProtoFENASEG");
    QVERIFY(item->isEnabled());
    vek::test::DialogScript script;
    script.message(MessageType::Confirmation, "Deseja conectar com a FENASEG e receber a lista de protocolos?",
                   Answer::No);
    item->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(servidor->conexoes().isEmpty());

    // KERVO's item (hidden in the menu, so run by its name) goes to the server CONSTS names.
    script.message(MessageType::Confirmation, "Deseja conectar com a KERVO e receber a lista de protocolos?",
                   Answer::Yes)
        .dialog("frmEnviaDados", [this](QDialog *d) {
            // No wait for the end here: the window appears with the list already loaded and stays
            // open until the handler presses its button.
            auto *j = static_cast<TfrmEnviaDados *>(d);
            // Shown once the list has arrived.
            QCOMPARE(servidor->conexoes().size(), 1);
            QCOMPARE(vek::test::controle<QStackedWidget>(j, "Notebook1")->currentWidget(), vek::test::controle<QWidget>(j, "ntbTransmissoes"));
            // The page's size, wider where its columns need it and the screen has the room.
            QTableWidget *g = vek::test::controle<QTableWidget>(j, "grdTransmissoes");
            QCOMPARE(j->height(), 322);
            QVERIFY(j->width() >= 580);
            QVERIFY2(LarguraParaColunas(g) <= g->width(),
                     qPrintable(QString("colunas de %1 px numa grade de %2").arg(LarguraParaColunas(g)).arg(g->width())));
            QCOMPARE(g->rowCount(), 2);
            QCOMPARE(g->horizontalHeaderItem(2)->text(), QStringLiteral("Protocolo processamento"));
            QCOMPARE(g->item(0, 2)->text(), QStringLiteral("P-00001"));
            QCOMPARE(g->item(0, 4)->text(), QStringLiteral("Aceita"));
            QCOMPARE(g->item(1, 2)->text(), QStringLiteral("<aguardando>"));
            QCOMPARE(g->item(1, 4)->text(), QStringLiteral("Ag.Processamento"));
            // The button hides the window during the click and sets the result to 1, so both can
            // be checked right away.
            vek::test::controle<QPushButton>(j, "BitBtn2")->click();
            QVERIFY(!j->isVisible());
            QCOMPARE(j->result(), 1);
        });
    fx->principal().ExecutaComando("mnuProto");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(fx->db().connection().scalar("SELECT cntFilaKERVO FROM CONSTS").toInt(), 0);
}

void TestEnviaDados::arquivosEstatisticos()
{
    abre();
    const QString dados = temp->filePath(QStringLiteral("EST270.TXT"));
    {
        QFile f(dados);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("0001;0;15000,00\r\n0002;1;220,50\r\n");
    }
    // The justification file is created beside the program, not in the temporary folder, so
    // cleanup() does not remove it. One left from before would make the existence check below pass
    // without the run having created anything.
    QVERIFY(!QFile::exists(vek::system::besideProgram(QStringLiteral("ERROS270.txt"))));
    EnvioEstatistico = true;
    // The last field, the path of the justification file, is left empty on purpose: the run has to
    // create ERROS270.txt, named after the number 270, and write its path back into this list.
    ListaQuadrosEst = {TQuadrosEst{270, QStringLiteral("Prêmios"), dados, QString()}};
    vek::test::DialogScript script;
    // One window but two final dialogs, as the data file and the justification file are sent as
    // separate transmissions.
    script.dialog("frmEnviaDados", [](QDialog *d) { esperaFim(d); })
        .dialog("frmDlgFinal", [](QDialog *) {})
        .dialog("frmDlgFinal", [](QDialog *) {});
    AbreEnviaDados(1);
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    // The data file, then an empty justification file made beside the program.
    const QString erros = vek::system::besideProgram(QStringLiteral("ERROS270.txt"));
    QVERIFY(QFile::exists(erros));
    QCOMPARE(ListaQuadrosEst.first().ArquivoJustificativas, erros);
    const QList<vek::test::EnvioRecebido> envios = servidor->envios();
    QCOMPARE(envios.size(), 2);
    // The order matters as much as the types: the data file goes first as type 10, its
    // justification file second as type 30.
    QCOMPARE(envios.at(0).tipoArquivo, QStringLiteral("10"));
    QCOMPARE(envios.at(1).tipoArquivo, QStringLiteral("30"));
    QCOMPARE(desempacota(envios.at(0).arquivo, temp->path()), conteudo(dados));
    QCOMPARE(desempacota(envios.at(1).arquivo, temp->path()), QByteArray());
}

void TestEnviaDados::primeiraFalhaEncerraOsEstatisticos()
{
    abre();
    const QString dados = temp->filePath(QStringLiteral("EST271.TXT"));
    {
        QFile f(dados);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    EnvioEstatistico = true;
    // The first entry has both paths filled, so no justification file has to be made for it, and
    // the second entry gives the run something more to send if it failed to stop.
    ListaQuadrosEst = {TQuadrosEst{271, QStringLiteral("Sinistros"), dados, dados},
                       TQuadrosEst{272, QStringLiteral("Provisões"), dados, QString()}};
    // A single refusal is queued. A run that went on to the remaining files would open further
    // connections, so a count of one at the end shows that the first failure closes the whole
    // list.
    servidor->respostasPorta({RespostaServidor::quadro(p::MesNaoAutorizado)});
    vek::test::DialogScript script;
    script.dialog("frmEnviaDados", [](QDialog *d) { esperaFim(d); })
        .message(MessageType::Error,
                 "O mês de referência a ser transmitido não está autorizado. Entre em contato com a KERVO");
    AbreEnviaDados(1);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(servidor->conexoes().size(), 1);
    QVERIFY(servidor->envios().isEmpty());
}

QTEST_MAIN(TestEnviaDados)
#include "tst_enviadados.moc"
