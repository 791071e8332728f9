#pragma once

// SOAP 1.1 over HTTP, document/literal: the envelope is written with
// QXmlStreamWriter, the answer read with QXmlStreamReader into a small
// element tree. A service is an endpoint and a namespace; each operation's
// SOAP action is the namespace, "/" and the operation's name.
// docs/network.md.

#include "platform/net/Http.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>

class QXmlStreamWriter;

namespace vek::net {

// An element of a parsed XML document: its namespace, local name, the text
// directly inside it (trimmed) and its child elements.
struct XmlElement {
    QString namespaceUri;
    QString name;
    QString text;
    QList<XmlElement> children;

    const XmlElement *child(const QString &localName) const; // the first of that name; null when none
    QList<const XmlElement *> childrenNamed(const QString &localName) const;
    // The text of the first child of that name; throws SoapError when it is missing.
    QString childText(const QString &localName) const;
    bool hasChild(const QString &localName) const { return child(localName) != nullptr; }
};

// A document that is not well-formed XML raises SoapError, and so does one
// larger than MaxXmlBytes or nested deeper than MaxXmlDepth: the answers of
// the services we call are a few kilobytes, a handful of levels deep.
inline constexpr qsizetype MaxXmlBytes = 16 * 1024 * 1024;
inline constexpr qsizetype MaxXmlDepth = 100;
XmlElement parseXml(const QByteArray &document);

// The answer was not the one a SOAP service gives: not XML, no envelope, no
// body, the wrong element, an HTTP status without a fault. Text in Portuguese.
class SoapError : public vek::Exception {
public:
    using vek::Exception::Exception;
};

// The service answered with a SOAP fault.
class SoapFault : public SoapError {
public:
    SoapFault(QString code, QString text);
    const QString &code() const { return code_; }
    const QString &faultText() const { return text_; }

private:
    QString code_;
    QString text_;
};

inline const QString SoapEnvelopeNamespace = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// Writes the operation's parameters (child elements of the operation
// element, which is in the service's namespace and its default namespace).
using SoapParameters = std::function<void(QXmlStreamWriter &)>;

// The UTF-8 envelope of one call.
QByteArray soapEnvelope(const QString &namespaceUri, const QString &operation, const SoapParameters &parameters);

// Typed values as XML Schema writes them.
void writeSoapText(QXmlStreamWriter &w, const QString &name, const QString &value);
void writeSoapBool(QXmlStreamWriter &w, const QString &name, bool value);
void writeSoapInt(QXmlStreamWriter &w, const QString &name, qint64 value);
void writeSoapDouble(QXmlStreamWriter &w, const QString &name, double value);
void writeSoapBytes(QXmlStreamWriter &w, const QString &name, const QByteArray &value); // base64Binary

// Reading values; a text that is not the type raises SoapError naming the element.
bool soapBool(const XmlElement &e);
qint64 soapInt(const XmlElement &e);

struct SoapService {
    QUrl endpoint;
    QString namespaceUri;
    HttpOptions http;
};

// Calls one operation and returns the element "<operation>Response" of the
// answer's body. Raises NetworkError when no answer came, SoapFault when the
// service answered with a fault, SoapError for anything else unexpected.
XmlElement soapCall(const SoapService &service, const QString &operation, const SoapParameters &parameters = {});

// The result element "<operation>Result" inside the response.
const XmlElement &soapResult(const XmlElement &response, const QString &operation);

} // namespace vek::net
