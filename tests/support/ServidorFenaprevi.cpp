/*
 * Answers the client's SOAP requests from the object's public fields and records what each request
 * carried. The HTTP server hands a request to responde(), which checks the path, takes the
 * operation from the SOAPAction header, notes it, and returns either a fixed answer from respostas
 * or an envelope built around the fields' values. A test sets the fields and calls configura()
 * before the client runs, so that the client finds this address and namespace in the settings.
 */
#include "support/ServidorFenaprevi.h"

#include "platform/settings/Registry.h"
#include "submission/ServicoFenaprevi.h"

#include <QElapsedTimer>
#include <QXmlStreamReader>

namespace vek::test {

// The namespace prefix is ignored, and the text of nested elements is joined in. A malformed
// document ends the loop like a finished one, giving an empty text.
QString xmlElementText(const QByteArray &xml, const QString &localName)
{
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == localName)
            return r.readElementText(QXmlStreamReader::IncludeChildElements);
    return {};
}

// resultXml goes in as it is, so that it can hold elements; the caller escapes any plain text in
// it.
QByteArray soapAnswer(const QString &ns, const QString &operation, const QString &resultXml)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                          "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                          "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
                          "<soap:Body><%2Response xmlns=\"%1\"><%2Result>%3</%2Result></%2Response></soap:Body>"
                          "</soap:Envelope>")
        .arg(ns, operation, resultXml)
        .toUtf8();
}

HttpAnswer soapFaultAnswer(const QString &text)
{
    HttpAnswer a;
    a.status = 500;
    a.reason = "Internal Server Error";
    a.body = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                            "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                            "<soap:Body><soap:Fault><faultcode>soap:Server</faultcode>"
                            "<faultstring>%1</faultstring><detail /></soap:Fault></soap:Body></soap:Envelope>")
                 .arg(text.toHtmlEscaped())
                 .toUtf8();
    return a;
}

ServidorFenaprevi::ServidorFenaprevi(HttpServer::Transport transport)
    : http([this](const HttpRequestSeen &r) { return responde(r); }, transport)
{
}

// Pages are joined in the order they arrived, not by number, and a refused page sent again appears
// twice.
QByteArray ServidorFenaprevi::arquivo() const
{
    QByteArray todo;
    for (const QByteArray &p : paginas)
        todo += p;
    return todo;
}

void ServidorFenaprevi::configura() const
{
    vek::settings::RegistryKey chave(ChaveFenaprevi);
    chave.writeString("Servidor", http.base());
    chave.writeString("Namespace", ns);
}

HttpAnswer ServidorFenaprevi::responde(const HttpRequestSeen &r)
{
    if (r.path != "/wsf/servicewsf.asmx")
        return HttpAnswer{404, "Not Found", "text/html", "<html>404</html>"};
    // The header's value may come in quotes: "urn:teste:servicewsf/TestaConexao" loses them, then
    // the namespace and slash, leaving TestaConexao.
    QByteArray acao = r.header("SOAPAction");
    if (acao.startsWith('"') && acao.endsWith('"'))
        acao = acao.mid(1, acao.size() - 2);
    const QString prefixo = ns + QLatin1Char('/');
    if (!QString::fromUtf8(acao).startsWith(prefixo))
        return soapFaultAnswer("Server did not recognize the value of HTTP Header SOAPAction: " + acao);
    const QString op = QString::fromUtf8(acao).mid(prefixo.size());
    // Noted before an answer is chosen, so operations answered with a fixed answer or an
    // unknown-operation fault are listed too.
    operacoes << op;
    // One clock for all servers of the process, started by the first operation noted; only
    // differences between instants mean something.
    static const QElapsedTimer relogio = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    instantes << relogio.elapsed();
    // A fixed answer returns before the request's body is read: its pages, total or load are not
    // recorded.
    if (respostas.contains(op))
        return respostas.value(op);

    auto logico = [](bool b) { return QString::fromLatin1(b ? "true" : "false"); };
    QString resultado;
    if (op == "TestaConexao") {
        resultado = logico(conexao);
    } else if (op == "ConsultaLimiteArrayBytesArquivo") {
        resultado = QString::number(limite);
    } else if (op == "ConfiguraTotalPaginas") {
        totalPaginas = xmlElementText(r.body, "paginas").toInt();
        resultado = logico(aceitaTotal);
    } else if (op == "EnviaArquivoCargaPaginado") {
        // The number and bytes are kept before the refusal is looked up, so paginas also holds the
        // pages answered false.
        const int numero = xmlElementText(r.body, "pagina").toInt();
        numerosPaginas << numero;
        paginas << QByteArray::fromBase64(xmlElementText(r.body, "pacote").toLatin1());
        resultado = logico(!paginasRecusadas.contains(numero));
    } else if (op == "EnviaCargaVEK") {
        cargaInfo = r.body;
        resultado = QStringLiteral("<ProtocoloTransmissao>%1</ProtocoloTransmissao><Erro>%2</Erro>"
                                   "<StatusCarga>1</StatusCarga><NumeroCarga>77</NumeroCarga>"
                                   "<Mensagem>%3</Mensagem><MensagemErro>%4</MensagemErro>")
                        .arg(erro ? QString() : protocolo, logico(erro), mensagem.toHtmlEscaped(),
                             mensagemErro.toHtmlEscaped());
    } else if (op == "ConsultaProtocoloRecebimento") {
        // value() gives an empty text for a missing column, so a row may be shorter than five
        // texts.
        for (const QStringList &p : protocolos)
            resultado += QStringLiteral("<CargaProtocolo><Lcdescricao>%1</Lcdescricao>"
                                        "<Evtprotproces>%2</Evtprotproces><Evtprototrans>%3</Evtprototrans>"
                                        "<Evtdataprotoproces>%4</Evtdataprotoproces>"
                                        "<Evtdataprototrans>%5</Evtdataprototrans></CargaProtocolo>")
                             .arg(p.value(0), p.value(1), p.value(2), p.value(3), p.value(4));
    } else {
        return soapFaultAnswer("Operação não prevista no serviço de teste: " + op);
    }
    HttpAnswer a;
    a.body = soapAnswer(ns, op, resultado);
    return a;
}

} // namespace vek::test
