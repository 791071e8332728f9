#pragma once

// A synchronous HTTP client on QNetworkAccessManager: the request goes out,
// the caller's code waits for the whole answer (or a time-out) while the
// event loop keeps the windows painted but takes no user input. Server
// certificates are validated; a host may be exempted by name, explicitly.
// docs/network.md.

#include "platform/core/Exception.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace vek::net {

// No answer came: the server could not be reached, the connection broke,
// the certificate was refused or the time ran out. The text is Portuguese.
class NetworkError : public vek::Exception {
public:
    using vek::Exception::Exception;
};

using HeaderList = QList<QPair<QByteArray, QByteArray>>;
// The value of a header, its name without regard to case; empty when absent.
QByteArray headerValue(const HeaderList &headers, const QByteArray &name);

struct HttpRequest {
    QUrl url;
    HeaderList headers;
    QByteArray body;
};

struct HttpResponse {
    int status = 0;         // 200, 500, ...
    QByteArray reason;      // the status line's text ("OK", "Internal Server Error")
    HeaderList headers;
    QByteArray body;
    QByteArray header(const QByteArray &name) const { return headerValue(headers, name); }
};

struct HttpOptions {
    int timeoutMs = 60000;           // for the whole exchange
    // Hosts whose certificate errors are accepted (compared without regard
    // to case). Empty: every certificate must validate.
    QStringList insecureHosts;
};

// Sends a POST and returns whatever status the server answered with; only a
// missing answer raises NetworkError.
HttpResponse post(const HttpRequest &request, const HttpOptions &options = {});

// The body of an answer as text, decoded by the charset it declares (the
// Content-Type header, then the page's own meta tag); without one, UTF-8
// when the bytes are valid UTF-8, else Windows-1252.
QString responseText(const HttpResponse &response);

} // namespace vek::net
