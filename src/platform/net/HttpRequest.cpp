/*
 * Performs HTTP exchanges one at a time on a reusable object. open() records the method and
 * address and clears the last answer, setRequestHeader() collects headers, and send() runs the
 * exchange in a local event loop and stores the answer for the accessors; the last two throw until
 * open() has been called. The answer's fields are written only once a status has arrived, so a
 * failed send() leaves them as they were. decodeResponse() needs no object and turns a body and
 * its content type into text.
 */
#include "platform/net/HttpRequest.h"

#include "platform/text/Cp1252.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>
#include <memory>

namespace vek::net {

namespace httprequest_detail {

// In milliseconds and shared by the whole process; each object copies it when constructed.
int tempoPadrao = 120000;

bool enderecoLocal(const QUrl &url)
{
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress a(host);
    return !a.isNull() && a.isLoopback();
}

QString textoFalha(QNetworkReply::NetworkError erro)
{
    switch (erro) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("O servidor recusou a conexão.");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("O servidor não foi encontrado.");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("O servidor encerrou a conexão antes de responder.");
    // send() passes TimeoutError itself when its own timer runs out; OperationCanceledError is
    // what Qt reports for an aborted reply. Both read as a time-out.
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return QStringLiteral("O servidor não respondeu no tempo esperado.");
    default:
        return QStringLiteral("Falha de comunicação com o servidor.");
    }
}

QByteArray charsetDeclarado(const QByteArray &contentType, const QByteArray &body)
{
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9_.:\\-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m = charset.match(QString::fromLatin1(contentType));
    // The body is consulted only when the header names no charset, so the header wins if the two
    // disagree.
    if (!m.hasMatch())
        m = charset.match(QString::fromLatin1(body.left(2048)));
    return m.hasMatch() ? m.captured(1).toLatin1().toLower() : QByteArray();
}

} // namespace httprequest_detail

QString decodeResponse(const QByteArray &body, const QByteArray &contentType)
{
    const QByteArray nome = httprequest_detail::charsetDeclarado(contentType, body);
    // The western single-byte code pages read as Windows-1252, which holds them.
    if (nome == "iso-8859-1" || nome == "latin1" || nome == "windows-1252" || nome == "cp1252"
        || nome == "us-ascii" || nome == "iso-8859-15")
        return vek::text::fromCp1252(body);
    // A name the decoder does not know falls through to the UTF-8 attempt instead of failing.
    if (!nome.isEmpty()) {
        QStringDecoder d(nome.constData());
        if (d.isValid())
            return d.decode(body);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8.decode(body);
    // hasError() is meaningful only after the conversion above has run. One invalid sequence is
    // enough to have the whole body read again as Windows-1252, so the result does not mix the two
    // encodings.
    return utf8.hasError() ? vek::text::fromCp1252(body) : texto;
}

HttpRequest::HttpRequest() : timeout_(httprequest_detail::tempoPadrao) {}

HttpRequest::~HttpRequest() = default;

int HttpRequest::defaultTimeout()
{
    return httprequest_detail::tempoPadrao;
}

// Reaches only objects constructed afterwards; existing ones keep their time-out.
void HttpRequest::setDefaultTimeout(int ms)
{
    httprequest_detail::tempoPadrao = ms;
}

// Touches no network and does not check the address; send() does that. The object's time-out
// survives a new open().
void HttpRequest::open(const QByteArray &method, const QUrl &url)
{
    method_ = method;
    url_ = url;
    headers_.clear();
    responseHeaders_.clear();
    status_ = 0;
    statusText_.clear();
    body_.clear();
    // Nothing clears this again, so send() may be repeated with the same address and headers.
    opened_ = true;
}

void HttpRequest::setRequestHeader(const QByteArray &name, const QByteArray &value)
{
    if (!opened_)
        throw HttpError(QStringLiteral("A requisição não foi aberta."));
    // A name already set gets the new value in its old place, so the order stays that of first
    // setting: A, B, then A again leaves A with the new value before B.
    for (auto &h : headers_)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
            h.second = value;
            return;
        }
    headers_.append({name, value});
}

void HttpRequest::send(const QByteArray &body)
{
    if (!opened_)
        throw HttpError(QStringLiteral("A requisição não foi aberta."));
    if (!url_.isValid() || url_.host().isEmpty())
        throw HttpError(QStringLiteral("O endereço do servidor não é válido: ") + url_.toString());

    QNetworkAccessManager rede;
    // A server on this machine is never reached through a proxy.
    if (httprequest_detail::enderecoLocal(url_))
        rede.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest pedido(url_);
    for (const auto &h : headers_)
        pedido.setRawHeader(h.first, h.second);
    // sendCustomRequest() takes the method as given, so any verb works. The deleter covers the
    // throwing paths too; rede is declared earlier and so outlives this pointer, remaining the
    // reply's parent until it is destroyed itself.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> resposta(
        rede.sendCustomRequest(pedido, method_, body), [](QNetworkReply *r) { r->deleteLater(); });

    QEventLoop espera;
    QTimer limite;
    limite.setSingleShot(true);
    // The reply and the timer end the same loop; which of them did is told afterwards by
    // isFinished(), so an answer completed at the last moment still counts.
    QObject::connect(resposta.get(), &QNetworkReply::finished, &espera, &QEventLoop::quit);
    QObject::connect(&limite, &QTimer::timeout, &espera, &QEventLoop::quit);
    limite.start(timeout_);
    // If the reply had already finished, its signal would be past and the loop would wait out the
    // whole limit.
    if (!resposta->isFinished())
        espera.exec(QEventLoop::ExcludeUserInputEvents);
    if (!resposta->isFinished()) {
        resposta->abort();
        throw HttpError(httprequest_detail::textoFalha(QNetworkReply::TimeoutError));
    }
    const QVariant codigo = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without a status there was no HTTP answer. The general sentence is followed by Qt's own text
    // in parentheses, which keeps the detail for causes that share the default sentence.
    if (!codigo.isValid())
        throw HttpError(httprequest_detail::textoFalha(resposta->error()) + QStringLiteral(" (")
                        + resposta->errorString() + QLatin1Char(')'));
    status_ = codigo.toInt();
    // Empty when the answer carries no reason phrase, as over HTTP/2.
    statusText_ = QString::fromLatin1(resposta->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
    responseHeaders_ = resposta->rawHeaderPairs();
    body_ = resposta->readAll();
}

QByteArray HttpRequest::responseHeader(const QByteArray &name) const
{
    // The first header of that name wins; before an answer has come the list is empty and so is
    // the result.
    for (const auto &h : responseHeaders_)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

QString HttpRequest::responseText() const
{
    // Decoded afresh on each call, so a caller that needs the text repeatedly should keep it.
    return decodeResponse(body_, responseHeader("Content-Type"));
}

} // namespace vek::net
