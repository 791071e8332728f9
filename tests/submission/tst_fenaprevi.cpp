/*
 * Drives the client of the FENAPREVI service against a server that the test itself runs, which
 * records the requests it gets and gives answers the test can alter. A test first prepares the
 * server in srv, then calls through a client from servico() or, for the functions that read the
 * settings, after srv->configura(). Last it compares the result with what is expected and looks at
 * what the server recorded. Server, settings sandbox and package directory are renewed around each
 * test, so a recorded list of calls can be compared as a whole. The functions ending in _data
 * supply the rows for the test of the same name.
 */
#include "frame/Global.h"
#include "frame/KERVOGrid.h"
#include "platform/settings/Registry.h"
#include "submission/EnvioFenaprevi.h"
#include "submission/ServicoFenaprevi.h"
#include "support/CanonicalXml.h"
#include "support/DialogScript.h"
#include "support/Referencia.h"
#include "support/Sandbox.h"
#include "support/ServidorFenaprevi.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

using vek::test::ServidorFenaprevi;
using vek::ui::MessageType;

class TestFenaprevi : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around each test function and, where there is a data table,
    // around each of its rows. A row can therefore alter srv freely without touching the next one.
    void init();
    void cleanup();
    void envelopes_data();
    void envelopes();
    void respostasLidas();
    void paginacao_data();
    void paginacao();
    void esperaInteiraAntesDoRegistro();
    void falhasDoEnvio_data();
    void falhasDoEnvio();
    void cargaRecusada_data();
    void cargaRecusada();
    void testeDeConexao_data();
    void testeDeConexao();
    void configuracao();
    void protocolosApresentados();

private:
    // tempoMs is the client's time limit for an answer. A test that has to wait until the limit
    // runs out passes a smaller value, or it would take the full three seconds.
    ServiceWSFSoap servico(int tempoMs = 3000) const;
    // The default name carries the date 31/12/2009 although the uploads below are made for
    // 01/01/2010. The reference date that gets registered comes from the argument of Processa, not
    // from this name.
    QString pacote(qsizetype tamanho, const QString &nome = "05432-201001@20091231.VEK") const;

    std::unique_ptr<vek::test::Sandbox> sandbox;
    std::unique_ptr<ServidorFenaprevi> srv;
    std::unique_ptr<QTemporaryDir> dir;
};

namespace {

// Records what the window would show of an upload: "2:3" when phase 2 starts
// with a bar of 3, "+" for a step.
struct PainelGravado : TPainelFenaprevi {
    // Phases and steps go into the same list, so a test can check where the steps fall between the
    // phase changes and not just how many there are.
    QStringList eventos;
    void IniciaFase(int fase, int maximo) override { eventos << QStringLiteral("%1:%2").arg(fase).arg(maximo); }
    void Passo() override { eventos << "+"; }
};

// The three values return in the registered load as LcComputarName, LcUserName and LcLocalIP, in
// this order.
const TDadosMaquina Maquina{"ESTACAO01", "ana", "10.0.0.7"};

// An envelope around a body written with the prefix t for the namespace ns.
QByteArray Envelope(const QString &corpo, const QString &ns)
{
    // The two-argument form of arg fills both places in one pass, so a percent sign followed by a
    // digit inside corpo would not be taken for a place to fill. The namespace is the second
    // argument although its place comes first in the text.
    return QStringLiteral("<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/' xmlns:t='%2'>"
                          "<s:Body>%1</s:Body></s:Envelope>")
        .arg(corpo, ns)
        .toUtf8();
}

} // namespace

void TestFenaprevi::init()
{
    // The sandbox comes first and starts empty, so a test that needs the service configured has to
    // call srv->configura() itself; configuracao relies on nothing being there.
    sandbox = std::make_unique<vek::test::Sandbox>(vek::test::Sandbox::Empty);
    srv = std::make_unique<ServidorFenaprevi>();
    dir = std::make_unique<QTemporaryDir>();
}

void TestFenaprevi::cleanup()
{
    // Server and directory go before the sandbox in which they were made.
    srv.reset();
    dir.reset();
    sandbox.reset();
}

// Takes the address and the namespace straight from srv and leaves the settings out of it. Both
// are read when servico is called, so a change to srv->ns has to come before it to reach the
// client.
ServiceWSFSoap TestFenaprevi::servico(int tempoMs) const
{
    vek::net::SoapService s;
    s.endpoint = srv->http.url("/wsf/servicewsf.asmx");
    s.namespaceUri = srv->ns;
    s.http.timeoutMs = tempoMs;
    return ServiceWSFSoap(s);
}

// Writes a file of exactly tamanho bytes with predictable content and returns its path. The same
// name used twice in one test overwrites the earlier file.
QString TestFenaprevi::pacote(qsizetype tamanho, const QString &nome) const
{
    // The bytes may start uninitialized because the loop sets each of them.
    QByteArray bytes(tamanho, Qt::Uninitialized);
    // The content starts 11, 48, 85. As 37 is odd, the sequence runs through all 256 byte values
    // before it repeats, so zero bytes, line ends and values above 127 are among what is sent once
    // the file has 256 bytes.
    for (qsizetype i = 0; i < tamanho; ++i)
        bytes[i] = char((i * 37 + 11) & 0xFF);
    const QString caminho = dir->filePath(nome);
    // The file is closed, and its buffer written out, when f goes out of scope on return. The
    // caller can open the path at once.
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return caminho;
}

void TestFenaprevi::envelopes_data()
{
    // Each row holds a call to make on the client, the operation name it must be sent under and
    // the body expected in the request.
    QTest::addColumn<std::function<void(ServiceWSFSoap &)>>("chamada");
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<QString>("corpo"); // the body as the service expects it, in its namespace (prefix t)

    using F = std::function<void(ServiceWSFSoap &)>;
    // The lambda is wrapped in F because a value put into a row must have exactly the type of its
    // column. A bare lambda has a type of its own and would be refused.
    QTest::newRow("TestaConexao") << F([](ServiceWSFSoap &s) { s.TestaConexao(); }) << "TestaConexao"
                                  << "<t:TestaConexao/>";
    QTest::newRow("ConsultaLimiteArrayBytesArquivo")
        << F([](ServiceWSFSoap &s) { s.ConsultaLimiteArrayBytesArquivo(); }) << "ConsultaLimiteArrayBytesArquivo"
        << "<t:ConsultaLimiteArrayBytesArquivo/>";
    QTest::newRow("ConfiguraTotalPaginas") << F([](ServiceWSFSoap &s) { s.ConfiguraTotalPaginas(3); })
                                           << "ConfiguraTotalPaginas"
                                           << "<t:ConfiguraTotalPaginas><t:paginas>3</t:paginas></t:ConfiguraTotalPaginas>";
    // The length 4 is given explicitly so that the bytes do not depend on a terminator. The four
    // bytes 50 4B 03 04 become UEsDBA== in Base64: three of them fill four characters, the fourth
    // gives two more and the padding.
    QTest::newRow("EnviaArquivoCargaPaginado")
        << F([](ServiceWSFSoap &s) { s.EnviaArquivoCargaPaginado(QByteArray("PK\x03\x04", 4), 2); })
        << "EnviaArquivoCargaPaginado"
        << "<t:EnviaArquivoCargaPaginado><t:pacote>UEsDBA==</t:pacote><t:pagina>2</t:pagina>"
           "</t:EnviaArquivoCargaPaginado>";
    // Entity and date are passed as text and must arrive unchanged; the leading zero of 05432
    // would be lost if the code were treated as a number.
    QTest::newRow("ConsultaProtocoloRecebimento")
        << F([](ServiceWSFSoap &s) { s.ConsultaProtocoloRecebimento("05432", "01/06/2009"); })
        << "ConsultaProtocoloRecebimento"
        << "<t:ConsultaProtocoloRecebimento><t:entidade>05432</t:entidade><t:mrfmesano>01/06/2009</t:mrfmesano>"
           "</t:ConsultaProtocoloRecebimento>";
    // The load as the client registers it: 25 properties in order, the two
    // date-and-time values left out.
    QTest::newRow("EnviaCargaVEK")
        << F([](ServiceWSFSoap &s) {
               // Day and month differ in the load's date on purpose of the check: 3 February must
               // come out as 03/02/2010, and a swapped format would give 02/03/2010. The reference
               // date goes without a time.
               s.EnviaCargaVEK(MontaCargaInfo("05432", QDate(2010, 1, 1), QDateTime(QDate(2010, 2, 3), QTime(4, 5, 6)),
                                              Maquina));
           })
        << "EnviaCargaVEK"
        << "<t:EnviaCargaVEK><t:dadosCarga>"
           "<t:EntCodigoVEK>05432</t:EntCodigoVEK><t:LcProcessada>false</t:LcProcessada>"
           "<t:LcErrosValidacao>false</t:LcErrosValidacao><t:UsrID>0</t:UsrID><t:Lcip/>"
           "<t:LcAutorizada>false</t:LcAutorizada><t:CgArquivo/><t:DtTrimestre>0</t:DtTrimestre>"
           "<t:LcArquivoInvalido>false</t:LcArquivoInvalido><t:LcVersaoExecutavel>0</t:LcVersaoExecutavel>"
           "<t:LcVersaoCompilacao>0</t:LcVersaoCompilacao><t:LcVersaoTabelasFixas>0</t:LcVersaoTabelasFixas>"
           "<t:LcEstado>1</t:LcEstado><t:LcPriorizada>false</t:LcPriorizada><t:LcUserName>ana</t:LcUserName>"
           "<t:LcComputarName>ESTACAO01</t:LcComputarName><t:LcLocalIP>10.0.0.7</t:LcLocalIP>"
           "<t:EvtSeq>10</t:EvtSeq><t:FcEstadoCarga>1</t:FcEstadoCarga><t:FcArquivo/>"
           "<t:FcNaoVerifAssinat>false</t:FcNaoVerifAssinat><t:FcTipoArquivo>1</t:FcTipoArquivo>"
           "<t:FcModulos>1</t:FcModulos><t:sMrfmesano>01/01/2010</t:sMrfmesano>"
           "<t:sLcDataCarga>03/02/2010 04:05:06</t:sLcDataCarga>"
           "</t:dadosCarga></t:EnviaCargaVEK>";
    QTest::newRow("ConsultaCargas")
        << F([](ServiceWSFSoap &s) {
               // Just two fields are set. The others must still be sent, texts as empty elements
               // and the number as 0, in the order the expected body gives.
               CargaFiltro f;
               f.MrRefMesAno = "01/2010";
               f.QtdErros = 2;
               s.ConsultaCargas("05432", f);
           })
        << "ConsultaCargas"
        << "<t:ConsultaCargas><t:entidade>05432</t:entidade><t:model><t:ProtocoloTransmissao/>"
           "<t:ProtocoloProcessamento/><t:DataEnvio/><t:DataEnvioInicio/><t:DataEnvioFim/>"
           "<t:MrRefMesAno>01/2010</t:MrRefMesAno><t:StatusCarga/><t:NumeroCarga>0</t:NumeroCarga>"
           "<t:QtdErros>2</t:QtdErros></t:model></t:ConsultaCargas>";
}

void TestFenaprevi::envelopes()
{
    QFETCH(std::function<void(ServiceWSFSoap &)>, chamada);
    QFETCH(QString, operacao);
    QFETCH(QString, corpo);
    // Whatever the service answers: only the request matters here.
    srv->respostas[operacao] = vek::test::soapFaultAnswer("ignorado");
    ServiceWSFSoap s = servico();
    // The fault makes each call end in the same way whatever its return type, so a single check
    // serves all rows. The request has been recorded by then.
    QVERIFY_THROWS_EXCEPTION(vek::net::SoapFault, chamada(s));
    QCOMPARE(srv->operacoes, QStringList{operacao});
    const vek::test::HttpRequestSeen &r = srv->http.requests.first();
    // The header value includes the double quotes: namespace, a slash and the operation name stand
    // between them.
    QCOMPARE(r.header("SOAPAction"), ('"' + srv->ns + '/' + operacao + '"').toUtf8());
    QCOMPARE(vek::test::canonicalXml(r.body), vek::test::canonicalXml(Envelope(corpo, srv->ns)));
}

void TestFenaprevi::respostasLidas()
{
    ServiceWSFSoap s = servico();
    // The order here is description, processing protocol, transmission protocol, processing date,
    // transmission date. All five values of the first entry differ, so two fields read from each
    // other's element would show up.
    srv->protocolos = {{"Carga recebida", "P-1", "T-1", "02/02/2010", "01/02/2010"}, {"Segunda", "", "T-2", "", ""}};
    const QList<CargaProtocolo> p = s.ConsultaProtocoloRecebimento("05432", "01/01/2010");
    QCOMPARE(p.size(), 2);
    QCOMPARE(p[0].Lcdescricao, QString("Carga recebida"));
    QCOMPARE(p[0].Evtprotproces, QString("P-1"));
    QCOMPARE(p[0].Evtprototrans, QString("T-1"));
    QCOMPARE(p[0].Evtdataprotoproces, QString("02/02/2010"));
    QCOMPARE(p[0].Evtdataprototrans, QString("01/02/2010"));
    QCOMPARE(p[1].Evtprototrans, QString("T-2"));

    // An empty array may come as an empty result or as none at all.
    srv->protocolos.clear();
    QVERIFY(s.ConsultaProtocoloRecebimento("05432", "01/01/2010").isEmpty());
    // This answer has the response element but no result element inside it, where the one before
    // came from an emptied list.
    srv->respostas["ConsultaProtocoloRecebimento"].body = Envelope(
        "<t:ConsultaProtocoloRecebimentoResponse/>", srv->ns);
    QVERIFY(s.ConsultaProtocoloRecebimento("05432", "01/01/2010").isEmpty());

    srv->respostas["ConsultaCargaEstadoDominio"].body = vek::test::soapAnswer(
        srv->ns, "ConsultaCargaEstadoDominio", "<string>Recebida</string><string>Processada</string>");
    QCOMPARE(s.ConsultaCargaEstadoDominio(), QStringList({"Recebida", "Processada"}));

    srv->respostas["ConsultaCargas"].body = vek::test::soapAnswer(
        srv->ns, "ConsultaCargas",
        "<CargaFiltro><ProtocoloTransmissao>T-9</ProtocoloTransmissao><NumeroCarga>41</NumeroCarga>"
        "<QtdErros>3</QtdErros></CargaFiltro>");
    // The filter passed is a default one, since the answer is fixed and does not depend on it. The
    // answer leaves out most elements of the filter type, and reading it must still succeed.
    const QList<CargaFiltro> cargas = s.ConsultaCargas("05432", {});
    QCOMPARE(cargas.size(), 1);
    QCOMPARE(cargas[0].ProtocoloTransmissao, QString("T-9"));
    QCOMPARE(cargas[0].NumeroCarga, 41);
    QCOMPARE(cargas[0].QtdErros, 3);

    // A value that is not of its type is an error, not a silent 0.
    srv->respostas["ConsultaLimiteArrayBytesArquivo"].body =
        vek::test::soapAnswer(srv->ns, "ConsultaLimiteArrayBytesArquivo", "muitos");
    // The exception is caught by hand because its text is compared too: it must name the element
    // that was read, with the Result ending, and quote the value found there.
    try {
        s.ConsultaLimiteArrayBytesArquivo();
        QFAIL("no exception");
    } catch (const vek::net::SoapError &e) {
        QCOMPARE(e.message(), QString("Número inválido em ConsultaLimiteArrayBytesArquivoResult: \"muitos\"."));
    }
}

void TestFenaprevi::paginacao_data()
{
    // tamanhosPaginas gives the size of each page in sending order; its length is also the total
    // the client must announce.
    QTest::addColumn<qsizetype>("tamanho");
    QTest::addColumn<qint64>("limite");
    QTest::addColumn<QList<int>>("tamanhosPaginas");

    // An exact multiple must not produce an empty page at the end: 8192 bytes at 4096 are two
    // pages, and one byte more makes a third page of 1.
    QTest::newRow("two full pages") << qsizetype(8192) << qint64(4096) << QList<int>{4096, 4096};
    QTest::newRow("one byte more") << qsizetype(8193) << qint64(4096) << QList<int>{4096, 4096, 1};
    QTest::newRow("page larger than the file") << qsizetype(300) << qint64(65536) << QList<int>{300};
    // The limit arrives as 2^32 + 4, of which the low 32 bits are 4. Ten bytes then go as 4, 4 and
    // 2; with the full 64-bit value they would fit in one page.
    QTest::newRow("low 32 bits of the limit") << qsizetype(10) << ((qint64(1) << 32) + 4) << QList<int>{4, 4, 2};
}

void TestFenaprevi::paginacao()
{
    QFETCH(qsizetype, tamanho);
    QFETCH(qint64, limite);
    QFETCH(QList<int>, tamanhosPaginas);
    srv->limite = limite;
    // The package keeps the name the builder gave it, whatever the date today.
    const QString arquivo = pacote(tamanho);
    ServiceWSFSoap s = servico();
    PainelGravado painel;
    TEnvioFenaprevi envio(s, &painel);
    // Without this the upload would pause between the last page and the registration. That pause
    // has a test of its own.
    envio.EsperaRegistroMs = 0;
    const TResultadoFenaprevi r = envio.Processa(arquivo, "05432", QDate(2010, 1, 1), Maquina);

    const int n = int(tamanhosPaginas.size());
    // For 8193 bytes n is 3, so the server must see the limit query, the total, three pages and
    // the registration. The panel must get 2:3 with three steps, 3:3 with three steps and then
    // 4:0, a last phase without steps.
    QStringList esperadas = {"ConsultaLimiteArrayBytesArquivo", "ConfiguraTotalPaginas"};
    QStringList eventos = {"2:3", "+", "+", "+", QStringLiteral("3:%1").arg(n)};
    for (int i = 0; i < n; ++i) {
        esperadas << "EnviaArquivoCargaPaginado";
        eventos << "+";
    }
    esperadas << "EnviaCargaVEK";
    eventos << "4:0";
    QCOMPARE(srv->operacoes, esperadas);
    QCOMPARE(painel.eventos, eventos);
    QCOMPARE(srv->totalPaginas, n);
    QList<int> numeros, tamanhos;
    for (int i = 0; i < n; ++i) {
        // Pages are numbered from 1, while the server's list of their contents is indexed from 0.
        numeros << i + 1;
        tamanhos << int(srv->paginas[i].size());
    }
    QCOMPARE(srv->numerosPaginas, numeros);
    QCOMPARE(tamanhos, tamanhosPaginas);
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The sizes alone would not show a wrong offset, so the bytes the server received are compared
    // with the file as it stands on disk.
    QCOMPARE(srv->arquivo(), f.readAll());

    QVERIFY(!r.Resultado.Erro);
    QCOMPARE(r.Resultado.ProtocoloTransmissao, QString("FNP-2010-000123"));
    QCOMPARE(r.Resultado.NumeroCarga, 77);
    // Just the start of the text is fixed here, with the protocol code filled in; what follows may
    // be reworded without breaking the test.
    QVERIFY(r.MensagemProtocolo.startsWith(
        "Os dados transmitidos pelo VEKKERVO foram recebidos e protocolados sob o código FNP-2010-000123. No entanto,"));
    // Complemento stays empty on success. On a refused load it is the other way round: Complemento
    // has the text and MensagemProtocolo is empty.
    QVERIFY(r.Complemento.isEmpty());
    QCOMPARE(vek::test::xmlElementText(srv->cargaInfo, "EntCodigoVEK"), QString("05432"));
    QCOMPARE(vek::test::xmlElementText(srv->cargaInfo, "sMrfmesano"), QString("01/01/2010"));
    const QDateTime carga =
        QDateTime::fromString(vek::test::xmlElementText(srv->cargaInfo, "sLcDataCarga"), "dd/MM/yyyy HH:mm:ss");
    QVERIFY(qAbs(carga.secsTo(QDateTime::currentDateTime())) < 60);
}

// The load is registered only once the whole pause after the last page is
// over, measured: a timer that fires early does not shorten it.
void TestFenaprevi::esperaInteiraAntesDoRegistro()
{
    // A timer's early firing shows only now and then, hence ten rounds. Time is taken with a
    // separate clock and not from the function under test.
    for (int i = 0; i < 10; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        EsperaPeloMenos(60);
        QVERIFY2(relogio.elapsed() >= 60, qPrintable(QString::number(relogio.elapsed())));
    }
    const QString arquivo = pacote(300);
    ServiceWSFSoap s = servico();
    // The panel is optional; the upload runs here without one.
    TEnvioFenaprevi envio(s);
    envio.EsperaRegistroMs = 250;
    QVERIFY(!envio.Processa(arquivo, "05432", QDate(2010, 1, 1), Maquina).Resultado.Erro);
    QCOMPARE(srv->operacoes.constLast(), QString("EnviaCargaVEK"));
    // The server notes a time for each request. The last entry belongs to the registration and the
    // one before it to the last page, so their difference must hold the whole pause of 250 ms.
    const qsizetype n = srv->instantes.size();
    QVERIFY2(srv->instantes.at(n - 1) - srv->instantes.at(n - 2) >= 250,
             qPrintable(QString::number(srv->instantes.at(n - 1) - srv->instantes.at(n - 2))));
}

void TestFenaprevi::falhasDoEnvio_data()
{
    // prepara spoils one thing in the server, mensagem is the start of the expected error text and
    // operacoes lists the calls made up to the failure. That list proves that nothing more is sent
    // once a step has failed.
    QTest::addColumn<std::function<void(ServidorFenaprevi &)>>("prepara");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QStringList>("operacoes");

    using P = std::function<void(ServidorFenaprevi &)>;
    // The rows with three pages rest on the server's own page limit of 4 bytes: the 10-byte
    // package splits into 4, 4 and 2.
    const QString limite = "ConsultaLimiteArrayBytesArquivo", total = "ConfiguraTotalPaginas",
                  pagina = "EnviaArquivoCargaPaginado", carga = "EnviaCargaVEK";
    QTest::newRow("page size 0") << P([](ServidorFenaprevi &s) { s.limite = 0; })
                                 << "A FENAPREVI informou um tamanho de página inválido (0 bytes); o arquivo não foi enviado."
                                 << QStringList{limite};
    // The low 32 bits are all ones, which read as a signed number give -1. The message shows that
    // number, and no page total is announced.
    QTest::newRow("page size negative in 32 bits")
        << P([](ServidorFenaprevi &s) { s.limite = 0xFFFFFFFF; })
        << "A FENAPREVI informou um tamanho de página inválido (-1 bytes)" << QStringList{limite};
    QTest::newRow("page count refused") << P([](ServidorFenaprevi &s) { s.aceitaTotal = false; })
                                        << "A FENAPREVI não aceitou o total de páginas do arquivo (3)."
                                        << QStringList{limite, total};
    // Page 2 is the second call in the list; page 3 and the registration must not follow. The text
    // of the page error is put behind a fixed first line, which the registration errors further
    // down do not have.
    QTest::newRow("page refused") << P([](ServidorFenaprevi &s) { s.paginasRecusadas = {2}; })
                                  << "Erro ao enviar pagina de bytes do arquivo.\nDescrição do Erro: A FENAPREVI não "
                                     "aceitou a página 2 de 3."
                                  << QStringList{limite, total, pagina, pagina};
    QTest::newRow("page fault")
        << P([](ServidorFenaprevi &s) { s.respostas["EnviaArquivoCargaPaginado"] = vek::test::soapFaultAnswer("Sessão expirada"); })
        << "Erro ao enviar pagina de bytes do arquivo.\nDescrição do Erro: Sessão expirada"
        << QStringList{limite, total, pagina};
    // The p element is never closed, so the text is not well-formed XML even though it looks like
    // a web page.
    QTest::newRow("limit not XML")
        << P([](ServidorFenaprevi &s) { s.respostas["ConsultaLimiteArrayBytesArquivo"].body = "<html><p>Erro</html>"; })
        << "A resposta do serviço não é um XML válido" << QStringList{limite};
    QTest::newRow("registration fault")
        << P([](ServidorFenaprevi &s) { s.respostas["EnviaCargaVEK"] = vek::test::soapFaultAnswer("Falha interna"); })
        << "Falha interna" << QStringList{limite, total, pagina, pagina, pagina, carga};
    // The registration appears once in the list: after a timeout it must not be sent again.
    QTest::newRow("registration stalls")
        << P([](ServidorFenaprevi &s) { s.respostas["EnviaCargaVEK"].silent = true; })
        << "O servidor 127.0.0.1 não respondeu no tempo esperado"
        << QStringList{limite, total, pagina, pagina, pagina, carga};
}

void TestFenaprevi::falhasDoEnvio()
{
    QFETCH(std::function<void(ServidorFenaprevi &)>, prepara);
    QFETCH(QString, mensagem);
    QFETCH(QStringList, operacoes);
    // The server is altered before the client is built and the upload starts, so the first request
    // already meets the changed behaviour.
    prepara(*srv);
    // Only the stalled service waits out its time limit.
    ServiceWSFSoap s = servico(QTest::currentDataTag() == QLatin1String("registration stalls") ? 700 : 3000);
    TEnvioFenaprevi envio(s);
    envio.EsperaRegistroMs = 0;
    // vek::Exception is caught here, so that errors raised by the upload itself and those coming
    // from the SOAP layer go through the same check.
    try {
        envio.Processa(pacote(10), "05432", QDate(2010, 1, 1), Maquina);
        QFAIL("no exception");
    } catch (const vek::Exception &e) {
        QVERIFY2(e.message().startsWith(mensagem), qPrintable(e.message()));
    }
    QCOMPARE(srv->operacoes, operacoes);
}

void TestFenaprevi::cargaRecusada_data()
{
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("mensagemErro");
    QTest::addColumn<QString>("complemento");
    // The error message wins when there is one; otherwise the general message takes its place. In
    // both cases the line asking to report the error is added below.
    QTest::newRow("error message") << "Carga com problemas" << "Mês não autorizado"
                                   << "Mês não autorizado\nComunique o erro à FENAPREVI.";
    QTest::newRow("message only") << "Carga com problemas" << ""
                                  << "Carga com problemas\nComunique o erro à FENAPREVI.";
}

void TestFenaprevi::cargaRecusada()
{
    QFETCH(QString, mensagem);
    QFETCH(QString, mensagemErro);
    QFETCH(QString, complemento);
    // The service answers normally but marks the load as refused. That is no exception: Processa
    // returns, and the refusal is in Resultado.Erro.
    srv->erro = true;
    srv->mensagem = mensagem;
    srv->mensagemErro = mensagemErro;
    ServiceWSFSoap s = servico();
    TEnvioFenaprevi envio(s);
    envio.EsperaRegistroMs = 0;
    const TResultadoFenaprevi r = envio.Processa(pacote(5), "05432", QDate(2010, 1, 1), Maquina);
    QVERIFY(r.Resultado.Erro);
    QCOMPARE(r.Complemento, complemento);
    QVERIFY(r.MensagemProtocolo.isEmpty());
}

void TestFenaprevi::testeDeConexao_data()
{
    QTest::addColumn<std::function<void(ServidorFenaprevi &)>>("prepara");
    QTest::addColumn<bool>("sucesso");
    QTest::addColumn<QString>("mensagem");

    using P = std::function<void(ServidorFenaprevi &)>;
    QTest::newRow("confirmed") << P([](ServidorFenaprevi &) {}) << true
                               << "Teste de conexão com a FENAPREVI realizado com sucesso.";
    QTest::newRow("answered false") << P([](ServidorFenaprevi &s) { s.conexao = false; }) << false
                                    << "Erro de conexão com a FENAPREVI\nO serviço não confirmou a conexão.";
    QTest::newRow("fault") << P([](ServidorFenaprevi &s) {
        s.respostas["TestaConexao"] = vek::test::soapFaultAnswer("Serviço em manutenção");
    }) << false << "Erro de conexão com a FENAPREVI\nServiço em manutenção";
    // The server changes its namespace while the client keeps the configured one, so the
    // SOAPAction it sends is unknown there.
    QTest::newRow("other namespace") << P([](ServidorFenaprevi &s) { s.ns = "urn:outro"; }) << false
                                     << "Erro de conexão com a FENAPREVI\nServer did not recognize the value of HTTP "
                                        "Header SOAPAction";
}

void TestFenaprevi::testeDeConexao()
{
    QFETCH(std::function<void(ServidorFenaprevi &)>, prepara);
    QFETCH(bool, sucesso);
    QFETCH(QString, mensagem);
    // The settings are written before prepara alters the server. In the other order the last row
    // would configure the new namespace as well and the call would succeed.
    srv->configura();
    prepara(*srv);
    vek::test::DialogScript script;
    // The expected message is announced before the call, because TestaFenaprevi shows it before it
    // returns.
    script.message(sucesso ? MessageType::Information : MessageType::Error, mensagem);
    QCOMPARE(TestaFenaprevi(), sucesso);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // This must hold on the failing rows too, where the call was left by way of an error.
    QVERIFY(!AmpulhetaLigada());
    // One request per test, also after a failure: there is no second attempt.
    QCOMPARE(srv->http.requests.size(), 1);
}

void TestFenaprevi::configuracao()
{
    // Nothing configured: the test says so instead of trying some address.
    {
        // The inner block ends this script before the settings are written; the rest of the test
        // shows no message.
        vek::test::DialogScript script;
        script.message(MessageType::Error,
                       "Erro de conexão com a FENAPREVI\nO endereço do serviço da FENAPREVI não está configurado");
        QVERIFY(!TestaFenaprevi());
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        // What to write and where, in the words of the settings file the user edits.
        const QString texto = script.shown().first().text;
        // The text must name the file and the lines to write in it, and must not show a registry
        // path, which that file does not have.
        QVERIFY2(texto.contains(vek::settings::storageFile()) && texto.contains("[FENAPREVI]\nServidor=")
                     && !texto.contains("SOFTWARE"),
                 qPrintable(texto));
    }

    vek::settings::RegistryKey chave(ChaveFenaprevi);
    chave.writeString("Servidor", "https://wsf.exemplo:8443/");
    vek::net::SoapService s = ConfiguracaoFenaprevi();
    // The configured address ends in a slash, and the service path is joined to it without
    // doubling that slash.
    QCOMPARE(s.endpoint.toString(), QString("https://wsf.exemplo:8443/wsf/servicewsf.asmx"));
    // Only Servidor is set so far, so the namespace falls back to its default and no host is
    // listed in insecureHosts.
    QCOMPARE(s.namespaceUri, NamespaceFenapreviPadrao);
    QVERIFY(s.http.insecureHosts.isEmpty());

    chave.writeString("Namespace", "urn:outro");
    // The list is split at semicolons, the blanks around each name are removed and the blank entry
    // in the middle is dropped, which leaves two hosts.
    chave.writeString("CertificadoNaoVerificado", " wsf.exemplo ; ;homologacao.exemplo");
    s = ConfiguracaoFenaprevi();
    QCOMPARE(s.namespaceUri, QString("urn:outro"));
    QCOMPARE(s.http.insecureHosts, QStringList({"wsf.exemplo", "homologacao.exemplo"}));
}

void TestFenaprevi::protocolosApresentados()
{
    srv->configura();
    vek::test::FixaReferencia({.Empresa = "05432", .MesAno = QDate(2009, 6, 1)});
    srv->protocolos = {{"Carga recebida", "P-1", "T-1", "02/07/2009", "01/07/2009"}};
    vek::test::DialogScript script;
    // The lambda runs while the dialog is open inside MostraProtoFenaprevi, so the widgets must be
    // checked here and not after the call.
    script.dialog("frmProtocolosFenaprevi", [](QDialog *d) {
        auto *g = static_cast<TfrmProtocolosFenaprevi *>(d);
        // The company code is shown with its last digit set apart, 05432 as 0543-2, and the month
        // without a day.
        QCOMPARE(g->lblTitulo->text(), QString("Empresa 0543-2 - mês de referência 06/2009"));
        // One row holds the titles and one the single protocol. Cells takes the column first and
        // then the row.
        QCOMPARE(g->grdProtocolos->RowCount(), 2);
        const QStringList titulos = {"Descrição", "Protocolo transmissão", "Data transmissão",
                                     "Protocolo processamento", "Data processamento"};
        // The grid puts transmission before processing, the reverse of the order in
        // srv->protocolos, and each protocol must stay next to its own date.
        const QStringList linha = {"Carga recebida", "T-1", "01/07/2009", "P-1", "02/07/2009"};
        for (int c = 0; c < 5; ++c) {
            QCOMPARE(g->grdProtocolos->Cells(c, 0), titulos[c]);
            QCOMPARE(g->grdProtocolos->Cells(c, 1), linha[c]);
        }
        // Closes the dialog, so that MostraProtoFenaprevi can return.
        g->btnSair->click();
    });
    MostraProtoFenaprevi();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    const QByteArray pedido = srv->http.requests.first().body;
    QCOMPARE(vek::test::xmlElementText(pedido, "entidade"), QString("05432"));
    // The month goes out as its first day, so June 2009 is asked for as 01/06/2009.
    QCOMPARE(vek::test::xmlElementText(pedido, "mrfmesano"), QString("01/06/2009"));

    // With nothing to list, a message takes the place of the empty grid. The same script serves
    // again, as its first entry is used up.
    srv->protocolos.clear();
    script.message(MessageType::Information, "A FENAPREVI não informou protocolos de recebimento");
    MostraProtoFenaprevi();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// The dialogs need an application with widgets, which this macro creates because the widgets
// module is in use.
QTEST_MAIN(TestFenaprevi)
#include "tst_fenaprevi.moc"
