/*
 * Checks the posting of files to a web page as multipart HTTP requests, from the exact bytes of
 * one request up to the window opened from the main menu. The low-level tests call the posting,
 * boundary and status functions directly. The window tests call abre() for a main window on sample
 * data, queue the expected dialogs in a DialogScript and then start the sending; where a local
 * server runs, its recorded requests are compared afterwards. Globals such as EnvioEstatistico,
 * ListaQuadrosEst and RelogioEnvioWeb decide what is sent, so they must be set before the sending
 * starts.
 */
#include "ServidorHttp.h"

#include "app/Princ.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "platform/net/Http.h"
#include "platform/system/ProgramDir.h"
#include "submission/EnviaDadosWeb.h"
#include "submission/EnvioWeb.h"
#include "submission/GeraArquivo.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Sandbox.h"
#include "validation/Validacao.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

using vek::ui::Answer;
using vek::ui::MessageType;

// QtTest runs the private slots in the order declared here. initTestCase() and cleanupTestCase()
// frame the whole run, init() and cleanup() frame each test, and a slot ending in _data supplies
// the rows for the test of the same name. abre() and arquivo() stay outside the slots section so
// that they are not run as tests.
class TestEnviaDadosWeb : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void corpoMultipartExato();
    void boundaryQueOcorreNoPacote();
    void textosStatusHttp_data();
    void textosStatusHttp();
    void enviaPacoteDoMesPeloMenu();
    void termoRecusadoNadaEnvia();
    void falhaNaGeracaoNadaEnvia();
    void estatisticosComDataDeCargaPorEntrada();
    void servidorInalcancavelUmaCaixa();
    void paginaDeErroEServidorFora();
    void servidorQueFechaOuCorta_data();
    void servidorQueFechaOuCorta();

private:
    void abre();
    static QString arquivo(const QTemporaryDir &d, const QString &nome, const QByteArray &conteudo);
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    std::unique_ptr<TdmGeraArquivo> modulo;
    // The temporary folder of the run, where the packages made for sending go.
    std::unique_ptr<vek::test::TemporaryFolder> tmpdir;
};

void TestEnviaDadosWeb::initTestCase()
{
    tmpdir = std::make_unique<vek::test::TemporaryFolder>();
}

void TestEnviaDadosWeb::cleanupTestCase()
{
    tmpdir.reset();
}

// The sending code reads these globals, so each test starts from the same values whatever the one
// before it left behind. With EnvioEstatistico false and the list empty, a test gets the monthly
// package unless it asks for the statistics itself.
void TestEnviaDadosWeb::init()
{
    PedeConfirmacaoAlertas = PrimeiraValidacao = MostraErrosRegra = false;
    EnvioEstatistico = false;
    ListaQuadrosEst.clear();
    TipoRecarga = 0;
    // One test replaces this clock with a lambda that refers to one of its local variables.
    // Putting the real clock back here keeps a later test from calling that lambda after the
    // variable is gone.
    RelogioEnvioWeb = [] { return QDateTime::currentDateTime(); };
}

// QtTest calls this even when a failed check made the test return early, so the window and the
// module do not live on into the next test. Both resets do nothing in the tests that never called
// abre().
void TestEnviaDadosWeb::cleanup()
{
    fx.reset();
    modulo.reset();
    EnvioEstatistico = false;
    ListaQuadrosEst.clear();
}

// Tests that need the main window or the database call this first; the ones that only check bytes
// and texts leave it out and run without either. cleanup() releases both objects.
void TestEnviaDadosWeb::abre()
{
    fx = vek::test::MainWindowFixture::withSample();
    modulo = std::make_unique<TdmGeraArquivo>();
}

// Writes a file into the test's own folder and returns its full path, or an empty string when the
// file cannot be opened. The QFile closes as the function returns, so the content is complete on
// disk before the caller uses the path. The folder must outlive the sending, because QTemporaryDir
// deletes its files when it is destroyed.
QString TestEnviaDadosWeb::arquivo(const QTemporaryDir &d, const QString &nome, const QByteArray &conteudo)
{
    QFile f(d.filePath(nome));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(conteudo);
    return f.fileName();
}

// Compares a whole request byte by byte with one built by hand, then checks that an independent
// multipart parser reads the same parts back. A changed line break, field order or encoding in the
// posting code fails here first.
void TestEnviaDadosWeb::corpoMultipartExato()
{
    servidorhttp::Servidor srv;
    QVERIFY(srv.ativo());
    QTemporaryDir d;
    QByteArray bytes;
    // 7 and 256 share no factor, so the pattern goes through all 256 byte values before it
    // repeats, including zero, CR and LF. 5000 bytes make two blocks of 2048 and a rest of 904,
    // which also exercises a last block that is not full.
    for (int i = 0; i < 5000; ++i) // more than one block of 2048
        bytes += char((i * 7) % 256);
    const QString pacote = arquivo(d, "05432-201001@20240102.VEK", bytes);
    const TDadosEnvioWeb dados{"05432", "01/01/2010", "2024-01-02 10:11:12", "1", "0", "215", "84",
                               "FULANO", "ESTAÇÃO", "10.0.0.5"};

    const vek::net::HttpResponse r =
        PostaWeb(PreparaPostagemWeb(UrlKERVO(PaginaEnvioUpload), CamposEnvioWeb(dados), pacote, "application/VEK"));
    QCOMPARE(r.status, 200);
    QVERIFY(vek::net::responseText(r).contains("Recebido: /menumercado/envioweb/EnvioConfUpload.asp"));

    const QByteArray B = "---------------------------123456789";
    QByteArray esperado;
    // The order matters, since the fields are compared in sequence. The computer name is given in
    // Latin-1: the two accented letters of ESTAÇÃO are the single bytes C7 and C3, where UTF-8
    // would need two bytes for each.
    const QList<QPair<QByteArray, QByteArray>> campos{
        {"entcodigo", "05432"},         {"mrfmesano", "01/01/2010"},     {"datacarga", "2024-01-02 10:11:12"},
        {"estado", "1"},                {"tipoarquivo", "0"},            {"versaocompilacao", "215"},
        {"versaotabelfixas", "84"},     {"username", "FULANO"},          {"computername", "ESTA\xC7\xC3O"},
        {"localIp", "10.0.0.5"}};
    for (const auto &c : campos)
        esperado += "--" + B + "\r\nContent-Disposition: form-data; name=\"" + c.first + "\"\r\n\r\n" + c.second + "\r\n";
    // The filename attribute carries the full local path, not just the file's name. The body ends
    // right after the closing dashes, with no line break behind them.
    esperado += "--" + B + "\r\nContent-Disposition: form-data; name=\"FILE1\"; filename=\"" + pacote.toLatin1()
              + "\"\r\nContent-Type: application/VEK\r\n\r\n" + bytes + "\r\n--" + B + "--";

    // Exactly one request may arrive, so a post that was silently repeated would fail here too.
    const QList<servidorhttp::Pedido> pedidos = srv.pedidos();
    QCOMPARE(pedidos.size(), 1);
    const servidorhttp::Pedido &p = pedidos.first();
    QCOMPARE(p.metodo, QString("POST"));
    QCOMPARE(p.caminho, PaginaEnvioUpload);
    QCOMPARE(p.corpo, esperado);
    // The closing part is CR LF and two dashes (4 bytes), the boundary (27 dashes and 9 digits, 36
    // bytes) and two more dashes: 4 + 36 + 2 = 42.
    QCOMPARE(CaudaMultipart(B).size(), 42);

    // The seven headers, in their order among whatever the library adds.
    const QStringList nomes{"MIME-Version", "User-Agent", "Host", "Content-Type", "boundary", "Connection",
                            "Cache-Control"};
    // The names are picked without regard to case, but the comparison below is exact, so spelling,
    // value and relative order all count. Headers outside the list are ignored.
    QList<QPair<QString, QString>> nossos;
    for (const auto &c : p.cabecalhos)
        if (nomes.contains(c.first, Qt::CaseInsensitive))
            nossos << c;
    // The boundary travels as a header of its own, not as a parameter of Content-Type, and Host
    // holds the scheme as well as the address. The test fixes this exact form.
    const QList<QPair<QString, QString>> cabecalhos{{"MIME-Version", "1.0"},
                                                    {"User-Agent", "MSFrontPage/4.0"},
                                                    {"Host", "http://" + srv.endereco()},
                                                    {"Content-Type", "multipart/form-data"},
                                                    {"boundary", QString::fromLatin1(B)},
                                                    {"Connection", "Keep-Alive"},
                                                    {"Cache-Control", "no-cache"}};
    QCOMPARE(nossos, cabecalhos);

    // Read back by Python's email package.
    QVERIFY(p.multipart);
    QCOMPARE(p.defeitos, 0);
    // Ten fields and the file make eleven parts, with the file last; the loop below therefore
    // looks at the first ten only.
    QCOMPARE(p.partes.size(), 11);
    for (int i = 0; i < campos.size(); ++i)
        QCOMPARE(p.partes[i].nome, QString::fromLatin1(campos[i].first));
    QCOMPARE(p.campo("computername"), QString("ESTAÇÃO"));
    const servidorhttp::Pedido::Parte *f = p.arquivo();
    QVERIFY(f);
    QCOMPARE(f->arquivo, pacote);
    QCOMPARE(f->tipo, QString("application/VEK"));
    QCOMPARE(f->dados, bytes);
}

// A package that contains the usual delimiter must not be cut in two by whoever reads the request.
// The posting code has to move on to another boundary and still deliver the bytes unchanged.
void TestEnviaDadosWeb::boundaryQueOcorreNoPacote()
{
    servidorhttp::Servidor srv;
    QVERIFY(srv.ativo());
    QTemporaryDir d;
    // The middle line is two dashes followed by the default boundary, alone between line breaks,
    // which is just how a real delimiter looks.
    const QByteArray bytes = "PK\x03\x04 antes\r\n-----------------------------123456789\r\n depois";
    const QString pacote = arquivo(d, "pacote.VEK", bytes);
    PostaWeb(PreparaPostagemWeb(UrlKERVO(PaginaEnvioUpload), {{"entcodigo", "05432"}}, pacote, "application/VEK"));
    // value(0) gives an empty request when none arrived, so the checks below fail in the normal
    // way instead of reading past the end of the list.
    const servidorhttp::Pedido p = srv.pedidos().value(0);
    // The number at the end of the boundary goes up by one, from 123456789 to 123456790.
    QCOMPARE(p.cabecalho("boundary"), QString("---------------------------123456790"));
    QCOMPARE(p.defeitos, 0);
    QCOMPARE(p.campo("entcodigo"), QString("05432"));
    QVERIFY(p.arquivo());
    QCOMPARE(p.arquivo()->dados, bytes);

    // The next candidates too, when they also occur.
    QCOMPARE(EscolheBoundary({"x---------------------------123456789", "---------------------------123456790"}),
             QString("---------------------------123456791"));
    // With no clash the default boundary is kept.
    QCOMPARE(EscolheBoundary({"nada"}), BoundaryEnvio);
}

void TestEnviaDadosWeb::textosStatusHttp_data()
{
    QTest::addColumn<int>("status");
    // The row is named after its status, so a failure report shows which code went wrong.
    for (int s : {400, 401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411, 412, 413, 414, 415, 416, 417, 503})
        QTest::addRow("%d", s) << s;
    // These two have no explanatory text and check the other branch of the test: one is a success,
    // the other an error that simply lacks a wording.
    QTest::addRow("200 sem texto") << 200;
    QTest::addRow("500 sem texto") << 500;
}

void TestEnviaDadosWeb::textosStatusHttp()
{
    QFETCH(int, status);
    const QString texto = TextoStatusHttp(status);
    // States the rule apart from the data rows: 400 to 417 and 503 have a text, other codes give
    // an empty one. A new wording needs a change here and a row in the data function.
    const bool temTexto = (status >= 400 && status <= 417) || status == 503;
    QCOMPARE(texto.isEmpty(), !temTexto);
    // Without a text the status line stands alone, as in "Resposta do servidor: HTTP 200 OK", with
    // no second line.
    if (!temTexto) {
        QCOMPARE(LinhaStatusHttp(status, "OK"), QString("Resposta do servidor: HTTP %1 OK").arg(status));
        return;
    }
    // The text starts with a space, which the status line trims off before putting the text on its
    // second line.
    QVERIFY2(texto.startsWith(QString(" ERRO %1").arg(status)), qPrintable(texto));
    QVERIFY(!texto.contains('\r'));
    QVERIFY(LinhaStatusHttp(status, "X").endsWith("\n" + texto.trimmed()));
    // Only 410 has a wording of its own in the query of sent data.
    QCOMPARE(TextoStatusHttp(status, true) == texto, status != 410);
    if (status == 410)
        QVERIFY(TextoStatusHttp(status, true).contains("Foi embora, ou seja a pagina foi retirada"));
}

// Follows the monthly sending from end to end: menu item, terms, validation message, window,
// request and trace file.
void TestEnviaDadosWeb::enviaPacoteDoMesPeloMenu()
{
    abre();
    servidorhttp::Servidor srv;
    QVERIFY(srv.ativo());
    // There is no WHERE, so the change reaches all the rows of REGRAS, and the script then expects
    // the message that no validation errors were found.
    fx->db().connection().execute("UPDATE REGRAS SET REGVALIDAVEK = 'N'");
    vek::test::DialogScript script;
    // The dialogs open inside trigger() further down, so the whole sequence has to be queued
    // before it. A failed check inside a handler returns from that handler only, but QtTest still
    // records the failure.
    script
        .dialog("frmTermoResponsabilidade",
                [](QDialog *d) {
                    auto *ok = d->findChild<QPushButton *>("btnOk");
                    QVERIFY(!ok->isEnabled());
                    d->findChild<QCheckBox *>("chkConcorda")->click();
                    QVERIFY(ok->isEnabled());
                    ok->click();
                })
        .message(MessageType::Information, "Não há erros de validação.", Answer::No)
        .dialog("frmEnviaDadosWeb", [&](QDialog *d) {
            auto *w = static_cast<TfrmEnviaDadosWeb *>(d);
            QCOMPARE(w->windowTitle(), QString("Envio de dados do VEK para a KERVO"));
            QVERIFY(!w->btnImprimir->isEnabled());
            QCOMPARE(w->lblCompilacao->text(), QString("Compilação 215 - Base 84"));
            // The checks that follow read the window straight after the click, so the answer must
            // have been received and shown by the time click() returns.
            w->btnEnviarDados->click();
            QVERIFY(w->webResultado->toPlainText().contains("Recebido: /menumercado/envioweb/EnvioConfUpload.asp"));
            QCOMPARE(w->lblStatusHttp->text(), QString("Resposta do servidor: HTTP 200 OK"));
            QVERIFY(w->lblEntidade->text().startsWith("Entidade: 05432 - "));
            QCOMPARE(w->lblReferencia->text(), QString("Referência: 01/01/2010"));
            QCOMPARE(w->lblHost->text(), "Host: http://" + srv.endereco());
            QVERIFY(w->lblEnviar->text().isEmpty());
            QVERIFY(w->btnImprimir->isEnabled());
            // The answer page is also kept as a file in the window's temporary folder; it is
            // looked for while the window is still open.
            QVERIFY(QFile::exists(QDir(w->PastaTemporaria()).filePath("temp.htm")));
            // The hidden key.
            QTest::keyClick(w, Qt::Key_D, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
            QCOMPARE(w->height(), 320);
            vek::test::controle<QPushButton>(w, "BitBtn2")->click();
        });
    QVERIFY(fx->principal().ItemMenu("mnuTransmissao")->isEnabled());
    fx->principal().ItemMenu("mnuTransmissao")->trigger();
    // An entry that was never used means that an expected dialog did not appear, and pending()
    // names it in the failure message.
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(TipoTransmissao, QString("0"));

    const QList<servidorhttp::Pedido> pedidos = srv.pedidos();
    QCOMPARE(pedidos.size(), 1);
    const servidorhttp::Pedido &p = pedidos.first();
    QCOMPARE(p.campo("entcodigo"), QString("05432"));
    QCOMPARE(p.campo("mrfmesano"), QString("01/01/2010"));
    // The real clock runs in this test, so only the shape of the load time can be checked, not its
    // value.
    QVERIFY(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(p.campo("datacarga")).hasMatch());
    QCOMPARE(p.campo("estado"), QString("1"));
    QCOMPARE(p.campo("tipoarquivo"), QString("0"));
    QCOMPARE(p.campo("versaocompilacao"), QString("215"));
    QCOMPARE(p.campo("versaotabelfixas"), QString("84"));
    // The user name depends on the machine. Comparing it with its own upper-case form tests the
    // conversion without knowing the name.
    QCOMPARE(p.campo("username"), p.campo("username").toUpper());
    const servidorhttp::Pedido::Parte *f = p.arquivo();
    QVERIFY(f);
    QCOMPARE(f->tipo, QString("application/VEK"));
    // The request carries the full path, so the folder has to be stripped before the start of the
    // name is compared.
    QVERIFY(f->arquivo.endsWith(".VEK") && QFileInfo(f->arquivo).fileName().startsWith("05432-201001@"));
    // These four bytes are the signature that opens a ZIP file's first entry.
    QVERIFY(f->dados.startsWith("PK\x03\x04"));

    // The transmission trace of the sending.
    QFile log(vek::system::besideProgram("TransBeta.txt"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString linhas = QString::fromUtf8(log.readAll());
    QVERIFY(linhas.contains(";GD;DBExport;I") && linhas.contains(";ED; Usuario;I"));
}

// The box is ticked first, which enables the OK button, so the test shows that cancelling stops
// the sending even when the terms could have been accepted.
void TestEnviaDadosWeb::termoRecusadoNadaEnvia()
{
    abre();
    servidorhttp::Servidor srv;
    QVERIFY(srv.ativo());
    vek::test::DialogScript script;
    script.dialog("frmTermoResponsabilidade", [](QDialog *d) {
        d->findChild<QCheckBox *>("chkConcorda")->click();
        d->findChild<QPushButton *>("btnCancelar")->click();
    });
    fx->principal().ItemMenu("mnuTransmissao")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(srv.pedidos().size(), 0);
}

void TestEnviaDadosWeb::falhaNaGeracaoNadaEnvia()
{
    abre();
    servidorhttp::Servidor srv;
    QVERIFY(srv.ativo());
    // A catalogued monthly table the database lacks.
    fx->db().connection().execute("INSERT INTO bib_Tabelas (tabNome, tabFixa, tabInsertOrder, tabMensal) "
                                  "VALUES ('FalhaA', 0, 5001, -1)");
    // The window is never shown: EnviaArquivosWeb() is called directly, which skips the terms and
    // the validation. EnvioEstatistico is still false from init(), so the monthly package has to
    // be generated, and the catalogued table makes that fail before a request goes out.
    TfrmEnviaDadosWeb janela;
    vek::test::DialogScript script;
    script.message(MessageType::Information, "Erro na geração da(s) tabela(s) FalhaA. ");
    janela.EnviaArquivosWeb();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(srv.pedidos().size(), 0);
}

// Sends three entries, of which two have something to send, and then expects a query for the
// receipts of those two loads. The recorded requests show which files went out, under which names
// and with which load times.
void TestEnviaDadosWeb::estatisticosComDataDeCargaPorEntrada()
{
    abre();
    servidorhttp::Servidor srv;
    QVERIFY(srv.ativo());
    QTemporaryDir d;
    const QString est270 = arquivo(d, "EST270.TXT", "linha do estatistico\r\n");
    const QString erros271 = arquivo(d, "ERROS271.txt", "");
    const QString just272 = arquivo(d, "ERROSJUST272.txt", "1;justificativa\r\n");
    EnvioEstatistico = true;
    ListaQuadrosEst = {{270, "Sinistros Retidos", est270, ""},         // a clean file: no error file
                       {271, "Sinistros a Liquidar", "", erros271},    // an empty error file carries nothing
                       {272, "Prêmios", "", just272}};                 // a justification file alone
    int chamadas = 0;
    // Each call gives a time one minute later, so the minute tells which call produced it. The
    // lambda refers to a local variable and may be called only while this function runs.
    RelogioEnvioWeb = [&chamadas] { return QDateTime(QDate(2010, 2, 10), QTime(10, chamadas++, 0)); };
    const QString erros270 = vek::system::besideProgramForWriting("ERROS270.txt");
    // A file left by an earlier run would spoil the later check that the sending creates none.
    QFile::remove(erros270);

    vek::test::DialogScript script;
    script.dialog("frmEnviaDadosWeb", [](QDialog *dlg) {
        auto *w = static_cast<TfrmEnviaDadosWeb *>(dlg);
        QCOMPARE(w->windowTitle(), QString("Envio de dados do ESTATÍSTICO para a KERVO"));
        w->btnEnviarDados->click();
        // The entry with the empty error file gets no row: three entries, two loads.
        QCOMPARE(w->cdsEnvio.recordCount(), 2);
        const QAbstractItemModel *m = w->DBGrid1->model();
        QCOMPARE((QStringList{m->headerData(0, Qt::Horizontal).toString(), m->headerData(1, Qt::Horizontal).toString(),
                              m->headerData(2, Qt::Horizontal).toString()}),
                 (QStringList{"Entidade", "Data da Carga", "Tipo Arquivo"}));
        QCOMPARE(w->lblEnviar->text(), QString("Envio de Dados do Estatístico."));
        QVERIFY(w->pnlJustificativa->isVisibleTo(w));
        // The page shown last is the receipts' answer.
        QVERIFY(w->webResultado->toPlainText().contains("EnvioConfUploadConsulta.asp"));
        QVERIFY(w->btnImprimir->isEnabled());
        vek::test::controle<QPushButton>(w, "BitBtn2")->click();
    });
    AbreEnviaDadosWeb(1); // statistics are sent without the validation
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    const QList<servidorhttp::Pedido> p = srv.pedidos();
    QCOMPARE(p.size(), 3);
    // Entry 270: its data file alone; no error file is made up for it.
    QCOMPARE(p[0].campo("tipoarquivo"), QString("10"));
    QCOMPARE(p[0].campo("datacarga"), QString("2010-02-10 10:00:00"));
    QCOMPARE(p[0].arquivo()->tipo, QString("application/TXT"));
    // The sent name is the entity code, a hyphen and the file's name, and the extension has gone
    // from .TXT to .txt.
    QCOMPARE(QFileInfo(p[0].arquivo()->arquivo).fileName(), QString("05432-EST270.txt"));
    QVERIFY(!QFile::exists(erros270));
    QCOMPARE(ListaQuadrosEst[0].ArquivoJustificativas, QString());
    // Entry 272: the justification file alone, with its own entry's load time.
    QCOMPARE(p[1].campo("tipoarquivo"), QString("30"));
    // The clock is read once for each entry, even for one that sends nothing: 270 took 10:00, 271
    // used up 10:01, and 272 got 10:02.
    QCOMPARE(p[1].campo("datacarga"), QString("2010-02-10 10:02:00"));
    // Only the last six characters of the base name are kept, so ERROSJUST272 becomes UST272.
    QCOMPARE(QFileInfo(p[1].arquivo()->arquivo).fileName(), QString("05432-UST272.txt"));
    for (int i = 0; i < 2; ++i)
        QCOMPARE(p[i].caminho, PaginaEnvioUpload);
    // Then the receipts of those loads.
    QCOMPARE(p[2].caminho, PaginaConsultaRecibos);
    QCOMPARE(p[2].campo("entcodigo"), QString("05432"));
    // The query spans the load times of the first and the last file sent, which is why both ends
    // must match the times checked above.
    QCOMPARE(p[2].campo("dataIni"), QString("2010-02-10 10:00:00"));
    QCOMPARE(p[2].campo("dataFim"), QString("2010-02-10 10:02:00"));
    QCOMPARE(p[2].arquivo()->tipo, QString("application/$$$"));
    QCOMPARE(QFileInfo(p[2].arquivo()->arquivo).fileName(), QString("Envio.$$$"));
    QCOMPARE(p[2].arquivo()->dados, QByteArray("Envio de Dados\r\nVEK/WEB"));
    // The small file posted with the query exists only for the request. Its full path came along
    // in the request, so the test can check that it was deleted.
    QVERIFY(!QFile::exists(p[2].arquivo()->arquivo));
}

// With no server to answer, one box says so and the sending stops: no load
// is listed, the receipts are not asked for, nothing can be printed.
void TestEnviaDadosWeb::servidorInalcancavelUmaCaixa()
{
    abre();
    QTemporaryDir d;
    EnvioEstatistico = true;
    ListaQuadrosEst = {{270, "Sinistros Retidos", arquivo(d, "EST270.txt", "linha\r\n"), ""},
                       {272, "Prêmios", arquivo(d, "EST272.txt", "linha\r\n"), arquivo(d, "ERROS272.txt", "1;x\r\n")}};
    // Listening without a port number lets the system choose a free one. Once the listener is
    // closed, nothing answers on that port and a connection to it is refused at once, with no
    // timeout to wait for.
    QTcpServer livre;
    QVERIFY(livre.listen(QHostAddress::LocalHost));
    const quint16 porta = livre.serverPort();
    livre.close();
    vek::settings::RegistryKey(ChaveVEKKERVO).writeString(ValorServidorWeb, QString("127.0.0.1:%1").arg(porta));
    const QString erros270 = vek::system::besideProgramForWriting("ERROS270.txt");
    QFile::remove(erros270);

    vek::test::DialogScript script;
    script.dialog("frmEnviaDadosWeb", [&script](QDialog *dlg) {
        auto *w = static_cast<TfrmEnviaDadosWeb *>(dlg);
        // The box opens while the handler is still inside click(), so it has to be queued here,
        // just before the press. Three files are waiting in two entries, yet a single message is
        // expected.
        script.message(MessageType::Error, "Erro ao enviar os dados a KERVO: A conexão com o servidor 127.0.0.1 foi "
                                           "recusada.\nO envio foi interrompido: nenhum arquivo foi recebido pelo "
                                           "servidor.");
        w->btnEnviarDados->click();
        QCOMPARE(w->cdsEnvio.recordCount(), 0);
        QCOMPARE(w->lblEnviar->text(),
                 QString("Envio de Dados do Estatístico interrompido: o servidor da KERVO não respondeu."));
        // The label repeats the first line of the box only; the sentence about the interrupted
        // sending is left out.
        QCOMPARE(w->lblStatusHttp->text(),
                 QString("Erro ao enviar os dados a KERVO: A conexão com o servidor 127.0.0.1 foi recusada."));
        QVERIFY(!w->btnImprimir->isEnabled());
        vek::test::controle<QPushButton>(w, "BitBtn2")->click();
    });
    AbreEnviaDadosWeb(1);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(!QFile::exists(erros270));
}

void TestEnviaDadosWeb::paginaDeErroEServidorFora()
{
    abre();
    auto srv = std::make_unique<servidorhttp::Servidor>();
    QVERIFY(srv->ativo());
    srv->responde(404, "<html><body><h1>Página não encontrada</h1></body></html>");
    QTemporaryDir d;
    EnvioEstatistico = true;
    ListaQuadrosEst = {{272, "Prêmios", "", arquivo(d, "ERROSJUST272.txt", "x")}};

    // One window serves both halves, so the second sending also shows that the earlier answer does
    // not get in the way of reporting a failure.
    TfrmEnviaDadosWeb janela;
    // An error page is an answer like any other.
    {
        // The script is empty because a 404 page must not raise a box. The inner block ends this
        // script before the next one is created.
        vek::test::DialogScript script;
        janela.EnviaArquivosWeb();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QVERIFY(janela.webResultado->toPlainText().contains("Página não encontrada"));
    QCOMPARE(janela.lblStatusHttp->text(),
             QString("Resposta do servidor: HTTP 404 Not Found\nERRO 404 - Not Found, Página não encontrada."));
    // The server did not take the file: no load is listed.
    QCOMPARE(janela.cdsEnvio.recordCount(), 0);

    // No server: the failure is told, and nothing is listed.
    QTcpServer livre;
    QVERIFY(livre.listen(QHostAddress::LocalHost));
    const quint16 porta = livre.serverPort();
    livre.close();
    // The server goes first and the address of the closed port is written afterwards, so that the
    // second sending is refused.
    srv.reset();
    vek::settings::RegistryKey(ChaveVEKKERVO).writeString(ValorServidorWeb, QString("127.0.0.1:%1").arg(porta));
    vek::test::DialogScript script;
    script.message(MessageType::Error, "Erro ao enviar os dados a KERVO: A conexão com o servidor 127.0.0.1 foi recusada.");
    janela.EnviaArquivosWeb();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(janela.cdsEnvio.recordCount(), 0);
}

void TestEnviaDadosWeb::servidorQueFechaOuCorta_data()
{
    QTest::addColumn<int>("corta");
    QTest::addColumn<QString>("motivo");
    // With -1 the server closes without a word; with 20 it starts an answer and breaks it off. The
    // two cases must be told apart in the message.
    QTest::newRow("fecha sem responder") << -1 << "O servidor 127.0.0.1 encerrou a conexão antes de responder.";
    QTest::newRow("resposta cortada") << 20 << "A conexão com o servidor 127.0.0.1 foi interrompida durante a resposta.";
}

// One press, one request; a missing or cut answer is an error, never a success.
void TestEnviaDadosWeb::servidorQueFechaOuCorta()
{
    QFETCH(int, corta);
    QFETCH(QString, motivo);
    abre();
    servidorhttp::Servidor srv;
    QVERIFY(srv.ativo());
    srv.falha(corta);
    QTemporaryDir d;
    EnvioEstatistico = true;
    ListaQuadrosEst = {{272, "Prêmios", "", arquivo(d, "ERROSJUST272.txt", "x")}};
    TfrmEnviaDadosWeb janela;
    {
        vek::test::DialogScript script;
        script.message(MessageType::Error, "Erro ao enviar os dados a KERVO: " + motivo);
        janela.EnviaArquivosWeb();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // Gives a repeated request time to reach the server. Counting straight away could miss a
    // second one that was still on its way.
    QTest::qWait(100);
    QCOMPARE(srv.pedidos().size(), 1);
    QVERIFY(!janela.lblStatusHttp->text().contains("200"));
    {
        vek::test::DialogScript script;
        script.message(MessageType::Error, "Erro ao consultar os Dados : " + motivo);
        // The receipts query meets the same broken server and must report the same reason under
        // its own heading, again after a single request: one from the sending and one from here
        // make two.
        janela.ConsultaRecibosWeb("05432", "2010-02-10 10:00:00", "2010-02-10 10:02:00");
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QTest::qWait(100);
    QCOMPARE(srv.pedidos().size(), 2);
}

// The class is declared in this source file, so the moc output has to be included here for its
// slots to be known to QtTest.
QTEST_MAIN(TestEnviaDadosWeb)
#include "tst_enviadadosweb.moc"
