#pragma once

// A synchronous HTTP request in the manner of the request object the senders
// were written for: open, set the headers in order, send a body, then read the
// status and the answer. The request waits on the calling thread until the
// whole answer has come (or the time-out has passed), processing the pending
// events other than user input meanwhile, so windows repaint but no second
// command starts. docs/envio-web.md.

#include "platform/core/Exception.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace vek::net {

// No answer came: the server could not be reached, the connection broke, the
// time-out passed. The text is a Portuguese sentence with the library's own
// text after it.
class HttpError : public Exception {
public:
    using Exception::Exception;
};

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

class HttpRequest {
public:
    HttpRequest();
    ~HttpRequest();
    HttpRequest(const HttpRequest &) = delete;
    HttpRequest &operator=(const HttpRequest &) = delete;

    // Starts a new request; headers and the last answer are forgotten.
    void open(const QByteArray &method, const QUrl &url);
    // Headers go out in the order they are set, with the values given (a
    // "Host" set here replaces the one the library would write).
    void setRequestHeader(const QByteArray &name, const QByteArray &value);
    // Sends the body and waits for the answer. An answer with any HTTP status
    // (an error page too) is an answer; HttpError when none came.
    void send(const QByteArray &body = {});

    int status() const { return status_; }            // 0 until an answer came
    QString statusText() const { return statusText_; } // "OK", "Not Found"...
    QByteArray responseBody() const { return body_; }
    // The answer as text, decoded by the charset the answer declares (header,
    // then the page's own meta tag), UTF-8 when valid, else Windows-1252.
    QString responseText() const;
    QByteArray responseHeader(const QByteArray &name) const;

    // How long one request may wait for its answer, in milliseconds.
    int timeout() const { return timeout_; }
    void setTimeout(int ms) { timeout_ = ms; }
    // The time-out new requests start with (120 s unless changed).
    static int defaultTimeout();
    static void setDefaultTimeout(int ms);

private:
    QByteArray method_;
    QUrl url_;
    HeaderList headers_;
    HeaderList responseHeaders_;
    int status_ = 0;
    QString statusText_;
    QByteArray body_;
    int timeout_;
    bool opened_ = false;
};

// The text of an answer's bytes, decoded as HttpRequest::responseText does.
QString decodeResponse(const QByteArray &body, const QByteArray &contentType);

} // namespace vek::net
