/*
 * Serves HTTP or HTTPS on the loopback address for tests, answering through a handler function.
 * Accepted sockets feed read, which gathers bytes until a request is complete, appends it to
 * requests and turns the handler's answer into a reply, a silence or a hang-up. Everything is
 * driven by signals, so the thread that owns the server must run its event loop.
 */
#include "support/HttpServer.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <stdexcept>

namespace vek::test {

const TestCertificate &testCertificate()
{
    // Made once per process, at the first call; if it throws, the next call tries again.
    static const TestCertificate made = [] {
        QTemporaryDir dir;
        const QString key = dir.filePath("key.pem"), cert = dir.filePath("cert.pem");
        QProcess openssl;
        // The key is written without a passphrase so that it can be read back below. The address
        // in subjectAltName must be the one base() uses, or clients that check the host name
        // refuse the certificate.
        openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                  "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1",
                                  "-addext", "subjectAltName=IP:127.0.0.1"});
        // Also false when openssl could not be started at all.
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            throw std::runtime_error("openssl could not make the test certificate: " +
                                     openssl.readAllStandardError().toStdString());
        QFile k(key), c(cert);
        k.open(QIODevice::ReadOnly);
        c.open(QIODevice::ReadOnly);
        return TestCertificate{QSslCertificate(c.readAll()), QSslKey(k.readAll(), QSsl::Ec)};
    }();
    return made;
}

HttpServer::HttpServer(Handler h, Transport transport) : handler(std::move(h)), transport_(transport)
{
    if (transport == Tls) {
        auto *tls = new QSslServer(this);
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(testCertificate().certificate);
        config.setPrivateKey(testCertificate().key);
        // The server asks clients for no certificate of their own.
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        tls->setSslConfiguration(config);
        // A client that refuses the certificate ends the handshake; nothing to do here.
        server_ = tls;
    } else {
        server_ = new QTcpServer(this);
    }
    // Port 0 lets the system pick a free one, so servers in parallel tests do not collide; port()
    // tells which.
    if (!server_->listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("the test HTTP server could not listen");
    connect(server_, &QTcpServer::pendingConnectionAvailable, this, &HttpServer::accept);
}

HttpServer::~HttpServer() = default;

quint16 HttpServer::port() const
{
    return server_->serverPort();
}

QString HttpServer::base() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(transport_ == Tls ? "https" : "http").arg(port());
}

QUrl HttpServer::url(const QString &path) const
{
    return QUrl(base() + path);
}

void HttpServer::accept()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket *socket = server_->nextPendingConnection()) {
        // Ties the socket to this object, which deletes it if it is still connected at the end.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void HttpServer::read(QTcpSocket *socket)
{
    // What arrived so far on this connection.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    for (;;) {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            break;
        HttpRequestSeen r;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        // "GET /a HTTP/1.1" gives the method GET and the path /a; value() gives an empty text for
        // a missing part.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        r.method = first.value(0);
        r.path = first.value(1);
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon < 0)
                continue;
            r.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
        }
        length = r.header("Content-Length").toLongLong();
        // The body has not fully arrived: with the head ending at 60 and a length of 10, 74 bytes
        // are needed, the 4 being the blank line. The buffer is kept whole and parsed again at the
        // next readyRead.
        if (buffer.size() < end + 4 + length)
            break;
        r.body = buffer.mid(end + 4, length);
        buffer.remove(0, end + 4 + length);
        // Recorded before the handler runs, so the handler finds the current request in the list.
        requests.append(r);

        const HttpAnswer a = handler(r);
        // No reply is sent and the connection stays open; the loop goes on to any further request
        // in the buffer.
        if (a.silent)
            continue;
        if (a.hangUp) {
            socket->disconnectFromHost();
            buffer.clear();
            break;
        }
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + a.reason + "\r\n";
        reply += "Content-Type: " + a.contentType + "\r\n";
        // Gives the full size even when cutAfter shortens the body: with 100 bytes cut after 40,
        // the client is promised 100 and sees the connection end at 40.
        reply += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
        reply += "Connection: close\r\n\r\n";
        reply += a.cutAfter >= 0 ? a.body.left(a.cutAfter) : a.body;
        socket->write(reply);
        // Closes only after the pending reply bytes are written.
        socket->disconnectFromHost();
        buffer.clear();
        break;
    }
    socket->setProperty("buffer", buffer);
}

} // namespace vek::test
