/*
 * Sends one HTTP POST and holds the caller in a local event loop until the answer is complete, the
 * connection fails or the time runs out. post() feeds the body through a device that refuses to be
 * rewound once read to its end, then sorts the outcome: a complete answer with a status is
 * returned, even a 404 or 500, and anything else is thrown as NetworkError. responseText() is a
 * separate step that chooses a charset for the bytes received. Each call builds its own network
 * manager, so no connection or cookie carries over to the next.
 */
#include "platform/net/Http.h"

#include "platform/text/Cp1252.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslError>
#include <QStringDecoder>
#include <QTimer>

namespace vek::net {

QByteArray headerValue(const HeaderList &headers, const QByteArray &name)
{
    // When a name is repeated the first entry wins.
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

namespace {

QString failureText(QNetworkReply::NetworkError error, const QString &host, const QString &qtText,
                    const QStringList &certificateErrors)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("A conexão com o servidor %1 foi recusada.").arg(host);
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("O servidor %1 não foi encontrado.").arg(host);
    // A refused rewind of OneShotBody surfaces as ContentReSendError; for the user that is the
    // same event as a closed connection, so both share one text.
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ContentReSendError:
        return QStringLiteral("O servidor %1 encerrou a conexão antes de responder.").arg(host);
    case QNetworkReply::SslHandshakeFailedError:
        // The list is filled by the sslErrors handler in post(). It is empty when the handshake
        // failed for a reason other than the certificate, and then Qt's own text is shown.
        if (!certificateErrors.isEmpty())
            return QStringLiteral("O certificado do servidor %1 não pôde ser verificado: %2")
                .arg(host, certificateErrors.join(QStringLiteral("; ")));
        return QStringLiteral("Falha na conexão segura com o servidor %1: %2").arg(host, qtText);
    case QNetworkReply::ProtocolUnknownError:
        return QStringLiteral("Endereço inválido: %1").arg(qtText);
    default:
        return QStringLiteral("Erro de comunicação com o servidor %1: %2").arg(host, qtText);
    }
}

// The body of a request, readable once: when the server closes the
// connection without answering, the network layer would rewind it and send
// the request again by itself; refusing the rewind makes that a failure, so
// that one call is one request, whatever the server does.
class OneShotBody : public QIODevice {
public:
    explicit OneShotBody(const QByteArray &data) : data_(data) { open(QIODevice::ReadOnly); }
    // Declared random-access so that size() counts and the network layer can announce the length
    // without buffering the body first.
    bool isSequential() const override { return false; }
    qint64 size() const override { return data_.size(); }
    bool seek(qint64 pos) override
    {
        // Staying in place is allowed, and so is going back to 0 until the last byte has been
        // handed out. With a 10-byte body, seek(0) works after 4 bytes were read and fails after
        // all 10. The parameter hides pos(), hence the qualified call.
        if (pos != QIODevice::pos() && (consumed_ || pos != 0))
            return false;
        return QIODevice::seek(pos);
    }
    bool reset() override { return seek(0); }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        const qint64 at = pos();
        const qint64 n = qMin(max, qint64(data_.size()) - at);
        // An empty body lands here on its first read. At the end the answer is -1, which QIODevice
        // takes as no more data, while 0 would mean none for now.
        if (n <= 0) {
            consumed_ = true;
            return at >= data_.size() ? -1 : 0;
        }
        memcpy(out, data_.constData() + at, size_t(n));
        if (at + n >= data_.size())
            consumed_ = true;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray data_;
    bool consumed_ = false;
};

// Errors the reply carries for an HTTP status it received: the answer stands.
bool statusError(QNetworkReply::NetworkError error)
{
    // Qt numbers the errors it derives from 4xx answers from 201 to 299 and those from 5xx answers
    // from 401 to 499: a 404 arrives as 203, a 500 as 401. ContentReSendError lies in the first
    // range but comes from the failed resend, not from a status.
    const int e = int(error);
    return (e >= 201 && e <= 299 && error != QNetworkReply::ContentReSendError) || (e >= 401 && e <= 499);
}

} // namespace

HttpResponse post(const HttpRequest &request, const HttpOptions &options)
{
    const QString host = request.url.host();
    if (!request.url.isValid() || host.isEmpty())
        throw NetworkError(QStringLiteral("Endereço inválido: %1").arg(request.url.toString()));

    QNetworkRequest req(request.url);
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // A redirect is returned to the caller as the answer, with its 3xx status; the POST is not
    // repeated at the new address.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // setRawHeader() replaces an earlier value, so of a name listed twice only the last goes out.
    for (const auto &h : request.headers)
        req.setRawHeader(h.first, h.second);

    OneShotBody body(request.body); // outlives the manager and its reply
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.post(req, &body);

    QStringList certificateErrors;
    // Runs inside the loop below. ignoreSslErrors() takes effect only while this signal is being
    // handled, so the exemption must be decided here. For other hosts the reasons are collected
    // and the handshake is left to fail, which ends the reply.
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [&](const QList<QSslError> &errors) {
        if (options.insecureHosts.contains(host, Qt::CaseInsensitive)) {
            reply->ignoreSslErrors(errors);
            return;
        }
        for (const QSslError &e : errors)
            certificateErrors << e.errorString();
    });

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(options.timeoutMs);
    // If the reply had already finished, its signal would be gone and the loop would sit until the
    // timer fired.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    // The reply belongs to the manager, which goes away with this frame.
    if (timedOut && !reply->isFinished()) {
        // Reached only with the reply still unfinished: an answer that completed just as the timer
        // fired is kept.
        reply->abort();
        // The limit is shown in seconds with up to three significant digits: 60000 gives 60, 1500
        // gives 1.5.
        throw NetworkError(QStringLiteral("O servidor %1 não respondeu no tempo esperado (%2 segundos).")
                               .arg(host)
                               .arg(options.timeoutMs / 1000.0, 0, 'g', 3));
    }

    // No status, or the connection dropped in the middle of the answer: no answer.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw NetworkError(failureText(reply->error(), host, reply->errorString(), certificateErrors));
    // The network layer reports a cut answer as a connection closed before
    // answering, which would contradict the status just received.
    if (reply->error() != QNetworkReply::NoError && !statusError(reply->error()))
        throw NetworkError(QStringLiteral("A conexão com o servidor %1 foi interrompida durante a resposta.").arg(host));

    HttpResponse response;
    response.status = status.toInt();
    response.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    for (const auto &h : reply->rawHeaderPairs())
        response.headers.append(h);
    response.body = reply->readAll();
    return response;
}

namespace http_detail {

// Looks in the header first, then in the first 2048 bytes of the body, read as Latin-1 because
// that maps every byte to a character. The name comes back in lower case for the comparisons in
// responseText(): charset="UTF-8" gives utf-8. An XML declaration's encoding= is not matched.
QByteArray declaredCharset(const QByteArray &contentType, const QByteArray &body)
{
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9_.:\\-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m = charset.match(QString::fromLatin1(contentType));
    if (!m.hasMatch())
        m = charset.match(QString::fromLatin1(body.left(2048)));
    return m.hasMatch() ? m.captured(1).toLatin1().toLower() : QByteArray();
}

} // namespace http_detail

QString responseText(const HttpResponse &response)
{
    const QByteArray name = http_detail::declaredCharset(response.header("Content-Type"), response.body);
    // The western single-byte code pages read as Windows-1252, which holds them.
    if (name == "iso-8859-1" || name == "latin1" || name == "windows-1252" || name == "cp1252" || name == "us-ascii"
        || name == "iso-8859-15")
        return vek::text::fromCp1252(response.body);
    // A charset name Qt does not know gives an invalid decoder, and the text is then treated as if
    // none had been declared.
    if (!name.isEmpty()) {
        QStringDecoder d(name.constData());
        if (d.isValid())
            return d.decode(response.body);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoding happens when the result is converted to QString, so this line must come before
    // hasError() is asked. A lone byte E9 before a space is not valid UTF-8, for example, and
    // sends the whole body to Windows-1252, where it reads as é.
    const QString text = utf8.decode(response.body);
    return utf8.hasError() ? vek::text::fromCp1252(response.body) : text;
}

} // namespace vek::net
