/*
 * Runs a SOAP client against a server on the local machine and checks both what goes over the wire
 * and how each failure is told. Each server is given a function that builds its answer and keeps
 * the requests it saw, so a test can compare the result or exception with the number of requests
 * that arrived. Bad answers surface as SoapFault or SoapError, connection trouble as NetworkError.
 * The messages are compared as the user reads them, in Portuguese, so rewording one means changing
 * its row or check here too.
 */
#include "platform/net/Soap.h"
#include "support/CanonicalXml.h"
#include "support/HttpServer.h"
#include "support/ServidorFenaprevi.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QXmlStreamWriter>
#include <QtTest>

using vek::test::HttpAnswer;
using vek::test::HttpRequestSeen;
using vek::test::HttpServer;

class TestSoap : public QObject {
    Q_OBJECT
private slots:
    void envelopeDocumentLiteral();
    void callSendsActionAndReadsResult();
    // Qt Test calls a slot ending in _data before the slot of the same name, then runs that one
    // once for each row.
    void answersThatFail_data();
    void answersThatFail();
    void stalledServerTimesOut();
    void oneRequestWhateverTheServerDoes_data();
    void oneRequestWhateverTheServerDoes();
    void refusedConnection();
    void certificateValidatedUnlessHostExempted();
};

namespace {

// The server must exist already, since the endpoint is taken from its own URL. The settings are
// returned by value, so a test can change its copy, as the certificate test does.
vek::net::SoapService service(const HttpServer &server, int timeoutMs = 5000)
{
    vek::net::SoapService s;
    s.endpoint = server.url("/svc.asmx");
    s.namespaceUri = "urn:exemplo:svc";
    s.http.timeoutMs = timeoutMs;
    return s;
}

} // namespace

void TestSoap::envelopeDocumentLiteral()
{
    const QByteArray xml = vek::net::soapEnvelope("urn:exemplo:svc", "Soma", [](QXmlStreamWriter &w) {
        vek::net::writeSoapInt(w, "a", -7);
        vek::net::writeSoapBool(w, "exato", true);
        vek::net::writeSoapDouble(w, "fator", 2.2);
        // The length is given because the first byte is zero: without it the array would end
        // there, empty. The bytes 00 FF 3C 26 come out in base64 as AP88Jg==, so the < and & among
        // them need no escaping.
        vek::net::writeSoapBytes(w, "dados", QByteArray("\x00\xff<&", 4));
        vek::net::writeSoapText(w, "nome", "Ação <1> & \"2\"");
    });
    QVERIFY(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    const QByteArray expected =
        "<e:Envelope xmlns:e='http://schemas.xmlsoap.org/soap/envelope/'><e:Body>"
        "<x:Soma xmlns:x='urn:exemplo:svc'><x:a>-7</x:a><x:exato>true</x:exato><x:fator>2.2</x:fator>"
        "<x:dados>AP88Jg==</x:dados><x:nome>A\xc3\xa7\xc3\xa3o &lt;1&gt; &amp; \"2\"</x:nome></x:Soma>"
        "</e:Body></e:Envelope>";
    // Both sides are put in canonical form first; only the XML declaration above is checked on the
    // raw bytes.
    QCOMPARE(vek::test::canonicalXml(xml), vek::test::canonicalXml(expected));
}

void TestSoap::callSendsActionAndReadsResult()
{
    HttpServer server([](const HttpRequestSeen &) {
        HttpAnswer a;
        a.body = vek::test::soapAnswer("urn:exemplo:svc", "Soma", "<item>um</item><item>dois</item>");
        return a;
    });
    const vek::net::XmlElement response = vek::net::soapCall(service(server), "Soma");
    // Comes before first(): a failed comparison leaves the test, so an empty list is never read.
    QCOMPARE(server.requests.size(), 1);
    const HttpRequestSeen &r = server.requests.first();
    QCOMPARE(r.method, QByteArray("POST"));
    QCOMPARE(r.path, QByteArray("/svc.asmx"));
    // The action is the namespace, a slash and the operation, and the quotes are part of the
    // header's value.
    QCOMPARE(r.header("SOAPAction"), QByteArray("\"urn:exemplo:svc/Soma\""));
    QCOMPARE(r.header("Content-Type"), QByteArray("text/xml; charset=utf-8"));

    QCOMPARE(response.name, QString("SomaResponse"));
    QCOMPARE(response.namespaceUri, QString("urn:exemplo:svc"));
    const vek::net::XmlElement &result = vek::net::soapResult(response, "Soma");
    QCOMPARE(result.childrenNamed("item").size(), 2);
    QCOMPARE(result.childrenNamed("item").last()->text, QString("dois"));
}

void TestSoap::answersThatFail_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // Tells which exception is due: true for SoapFault, whose message must match in full, false
    // for SoapError, whose message need only begin with the text given.
    QTest::addColumn<bool>("fault");
    QTest::addColumn<QString>("message");

    const vek::test::HttpAnswer fault = vek::test::soapFaultAnswer("Carga já registrada");
    QTest::newRow("fault") << 500 << fault.body << true << "Carga já registrada";
    // With no faultstring to show, the message falls back on the fault's code in parentheses.
    QTest::newRow("fault without text")
        << 500
        << QByteArray("<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/'><s:Body><s:Fault>"
                      "<faultcode>s:Client</faultcode></s:Fault></s:Body></s:Envelope>")
        << true << "O serviço respondeu com uma falha (s:Client).";
    QTest::newRow("not xml") << 200 << QByteArray("<html><body>Manutenção</body>") << false
                             << "A resposta do serviço não é um XML válido";
    QTest::newRow("empty") << 200 << QByteArray() << false << "A resposta do serviço não é um XML válido";
    QTest::newRow("no envelope") << 200 << QByteArray("<SomaResponse/>") << false
                                 << "A resposta do serviço não é um envelope SOAP.";
    // A sound envelope, but it answers Outra while the call asks for Soma.
    QTest::newRow("other operation") << 200 << vek::test::soapAnswer("urn:exemplo:svc", "Outra", "1") << false
                                     << "A resposta do serviço não traz o resultado de Soma.";
    // The status decides before the body does: this page is well-formed XML, yet the message gives
    // the code and the reason, "Teste", which answersThatFail sends for any status but 500.
    QTest::newRow("http error page") << 404 << QByteArray("<html>não encontrado</html>") << false
                                     << "O serviço respondeu com o código HTTP 404 (Teste).";
    // Answers made to hurt: the tree would exhaust the stack when freed, or the memory.
    QTest::newRow("nested 200,000 deep") << 200 << QByteArray("<a>").repeated(200000) + QByteArray("</a>").repeated(200000)
                                         << false << "A resposta do serviço tem elementos aninhados em mais de 100 níveis.";
    // The text alone has MaxXmlBytes characters, so the envelope around it takes the body past the
    // limit.
    QTest::newRow("larger than the limit")
        << 200 << vek::test::soapAnswer("urn:exemplo:svc", "Soma", QString(vek::net::MaxXmlBytes, QLatin1Char('1')))
        << false << "A resposta do serviço é grande demais";
}

void TestSoap::answersThatFail()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, fault);
    QFETCH(QString, message);
    // The row's values are captured by reference; they are declared before the server and so
    // outlive it.
    HttpServer server([&](const HttpRequestSeen &) {
        HttpAnswer a;
        a.status = status;
        a.reason = status == 500 ? "Internal Server Error" : "Teste";
        a.body = body;
        return a;
    });
    try {
        vek::net::soapCall(service(server), "Soma");
        QFAIL("no exception");
    } catch (const vek::net::SoapFault &e) {
        QVERIFY(fault);
        QCOMPARE(e.message(), message);
    } catch (const vek::net::SoapError &e) {
        // Handlers are tried in order, so an exception that gets here was not a SoapFault.
        QVERIFY(!fault);
        QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
    }
}

void TestSoap::stalledServerTimesOut()
{
    HttpServer server([](const HttpRequestSeen &) {
        HttpAnswer a;
        a.silent = true;
        return a;
    });
    QElapsedTimer clock;
    clock.start();
    try {
        vek::net::soapCall(service(server, 300), "Soma");
        QFAIL("no exception");
    } catch (const vek::net::NetworkError &e) {
        QVERIFY2(e.message().startsWith("O servidor 127.0.0.1 não respondeu no tempo esperado"), qPrintable(e.message()));
    }
    // Well above the 300 ms asked for, but below the 5000 ms that service() sets by default, so a
    // call that ignored its own limit would fail here.
    QVERIFY(clock.elapsed() < 3000);
    // The time-out must not make the client send the call again.
    QCOMPARE(server.requests.size(), 1);
}

void TestSoap::oneRequestWhateverTheServerDoes_data()
{
    QTest::addColumn<bool>("hangUp");
    QTest::addColumn<int>("cutAfter");
    QTest::addColumn<QString>("message");
    QTest::newRow("closed without answering")
        << true << -1 << "O servidor 127.0.0.1 encerrou a conexão antes de responder.";
    QTest::newRow("answer cut in the middle")
        << false << 20 << "A conexão com o servidor 127.0.0.1 foi interrompida durante a resposta.";
}

void TestSoap::oneRequestWhateverTheServerDoes()
{
    QFETCH(bool, hangUp);
    QFETCH(int, cutAfter);
    QFETCH(QString, message);
    HttpServer server([&](const HttpRequestSeen &) {
        HttpAnswer a;
        // The body is 426 bytes long (12 + 400 + 14), so a cut at 20 falls far short of its end.
        a.body = QByteArray("<html><body>") + QByteArray(400, 'x') + "</body></html>";
        a.hangUp = hangUp;
        a.cutAfter = cutAfter;
        return a;
    });
    vek::net::HttpRequest r;
    r.url = server.url("/upload");
    r.body = QByteArray(5000, 'p');
    try {
        vek::net::post(r, {5000, {}});
        QFAIL("a missing or cut answer was taken for one");
    } catch (const vek::net::NetworkError &e) {
        QCOMPARE(e.message(), message);
    }
    QTest::qWait(100); // a second request would arrive by now
    QCOMPARE(server.requests.size(), 1);
    // The whole body had reached the server, so the failure lies in the answer and not in the
    // sending.
    QCOMPARE(server.requests.first().body, r.body);
}

void TestSoap::refusedConnection()
{
    // A port nobody listens on any more.
    QTcpServer closed;
    // Port 0 lets the system pick a free one.
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    vek::net::SoapService s;
    // The port is read before close(), after which serverPort() gives 0.
    s.endpoint = QUrl(QStringLiteral("http://127.0.0.1:%1/svc.asmx").arg(closed.serverPort()));
    closed.close();
    try {
        vek::net::soapCall(s, "Soma");
        QFAIL("no exception");
    } catch (const vek::net::NetworkError &e) {
        QCOMPARE(e.message(), QString("A conexão com o servidor 127.0.0.1 foi recusada."));
    }
}

void TestSoap::certificateValidatedUnlessHostExempted()
{
    HttpServer server(
        [](const HttpRequestSeen &) {
            HttpAnswer a;
            a.body = vek::test::soapAnswer("urn:exemplo:svc", "Soma", "3");
            return a;
        },
        HttpServer::Tls);
    vek::net::SoapService s = service(server);
    try {
        vek::net::soapCall(s, "Soma");
        QFAIL("a self-signed certificate was accepted");
    } catch (const vek::net::NetworkError &e) {
        QVERIFY2(e.message().startsWith("O certificado do servidor 127.0.0.1 não pôde ser verificado"),
                 qPrintable(e.message()));
    }
    // The refusal comes before any HTTP request is sent, so nothing of the call reaches an
    // unverified server.
    QCOMPARE(server.requests.size(), 0);

    s.http.insecureHosts = {"outro.exemplo"};
    // Exempting one host must leave the check in force for the others.
    QVERIFY_THROWS_EXCEPTION(vek::net::NetworkError, vek::net::soapCall(s, "Soma"));

    s.http.insecureHosts = {"outro.exemplo", "127.0.0.1"};
    QCOMPARE(vek::net::soapResult(vek::net::soapCall(s, "Soma"), "Soma").text, QString("3"));
    // Only the exempted call arrived; the two refused ones added nothing to the count.
    QCOMPARE(server.requests.size(), 1);
}

QTEST_MAIN(TestSoap)
#include "tst_soap.moc"
