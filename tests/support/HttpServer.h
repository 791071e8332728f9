#pragma once

// An HTTP/1.1 server inside the test process, on 127.0.0.1 and a port the
// system chooses, plain or over TLS with a self-signed certificate. It records
// every request and answers each with what the test's handler returns. The
// client under test waits in its own event loop, which also runs this server.

#include "platform/net/Http.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QTcpServer;
class QTcpSocket;

namespace vek::test {

struct HttpRequestSeen {
    QByteArray method;
    QByteArray path;
    vek::net::HeaderList headers;
    QByteArray body;
    QByteArray header(const QByteArray &name) const { return vek::net::headerValue(headers, name); }
};

struct HttpAnswer {
    int status = 200;
    QByteArray reason = "OK";
    QByteArray contentType = "text/xml; charset=utf-8";
    QByteArray body;
    bool silent = false; // answers nothing and keeps the connection open (a stalled server)
    bool hangUp = false; // closes the connection without answering
    int cutAfter = -1;   // the headers and this many bytes of the body, then the connection drops
};

class HttpServer : public QObject {
public:
    using Handler = std::function<HttpAnswer(const HttpRequestSeen &)>;
    enum Transport { Plain, Tls };

    explicit HttpServer(Handler handler, Transport transport = Plain);
    ~HttpServer() override;

    quint16 port() const;
    // "http://127.0.0.1:port" or "https://..." followed by the path.
    QUrl url(const QString &path = {}) const;
    QString base() const; // the scheme, host and port alone

    QList<HttpRequestSeen> requests;
    Handler handler;

private:
    void accept();
    void read(QTcpSocket *socket);
    QTcpServer *server_;
    Transport transport_;
};

// A self-signed certificate for 127.0.0.1, made once per test process with
// the openssl command.
struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;
};
const TestCertificate &testCertificate();

} // namespace vek::test
