/*
 * Calls operations of a SOAP 1.1 service and hands the answer back as a tree of elements. soapCall
 * drives the path: soapEnvelope writes the request body, post sends it, parseXml reads the reply,
 * and the reply is then tested for envelope, fault, HTTP status and response element, in that
 * order. The caller passes the returned element to soapResult and reads values from it with
 * childText, soapBool or soapInt. Nothing is kept between calls, and failures found here leave as
 * SoapError or its subclass SoapFault.
 */
#include "platform/net/Soap.h"

#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace vek::net {

// Compares the local name alone, so the prefix or namespace a service uses makes no difference.
// The pointer leads into this element's children: it dies with the element or when that list
// changes.
const XmlElement *XmlElement::child(const QString &localName) const
{
    for (const XmlElement &c : children)
        if (c.name == localName)
            return &c;
    return nullptr;
}

// Document order is kept, and the pointers are borrowed from children as in child(). No match
// gives an empty list, not an error.
QList<const XmlElement *> XmlElement::childrenNamed(const QString &localName) const
{
    QList<const XmlElement *> found;
    for (const XmlElement &c : children)
        if (c.name == localName)
            found.append(&c);
    return found;
}

// An element that is present but empty gives an empty string; a missing one throws.
QString XmlElement::childText(const QString &localName) const
{
    const XmlElement *c = child(localName);
    if (!c)
        throw SoapError(QStringLiteral("A resposta do serviço não traz o elemento %1 em %2.").arg(localName, name));
    return c->text;
}

XmlElement parseXml(const QByteArray &document)
{
    // Tested before the reader starts, so an oversized answer costs no parsing and builds no tree.
    if (document.size() > MaxXmlBytes)
        throw SoapError(QStringLiteral("A resposta do serviço é grande demais (%1 bytes; o limite é %2).")
                            .arg(document.size())
                            .arg(MaxXmlBytes));
    QXmlStreamReader reader(document);
    // For <a><b>x</b></a> the list grows to a, b; "x" goes to b; the end of b moves it into a's
    // children, and the end of a leaves the list empty, which makes a the root.
    QList<XmlElement> open; // the elements not closed yet, the innermost last
    XmlElement root;
    bool haveRoot = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // The tree is freed recursively: a bound on its depth bounds the stack.
            if (open.size() >= MaxXmlDepth)
                throw SoapError(QStringLiteral("A resposta do serviço tem elementos aninhados em mais de %1 níveis.")
                                    .arg(MaxXmlDepth));
            XmlElement e;
            e.namespaceUri = reader.namespaceUri().toString();
            e.name = reader.name().toString();
            open.append(std::move(e));
            break;
        }
        case QXmlStreamReader::Characters:
            // One element's text may come in several pieces, around child elements or CDATA, so it
            // is appended. Text outside the root has no element to go to and is dropped.
            if (!open.isEmpty())
                open.last().text += reader.text();
            break;
        case QXmlStreamReader::EndElement: {
            XmlElement e = open.takeLast();
            // Trimmed when the element closes, because trimming piece by piece would lose the
            // spaces between pieces.
            e.text = e.text.trimmed();
            if (open.isEmpty()) {
                root = std::move(e);
                haveRoot = true;
            } else {
                // A child is moved into its parent once complete, so it already holds its own
                // children and siblings stay in document order.
                open.last().children.append(std::move(e));
            }
            break;
        }
        default:
            break;
        }
    }
    // An error also ends the loop, so it has to be tested here. It comes before the root is used:
    // junk after a closed root leaves haveRoot true, yet the document is refused.
    if (reader.hasError())
        throw SoapError(QStringLiteral("A resposta do serviço não é um XML válido (linha %1, coluna %2): %3")
                            .arg(reader.lineNumber())
                            .arg(reader.columnNumber())
                            .arg(reader.errorString()));
    if (!haveRoot)
        throw SoapError(QStringLiteral("A resposta do serviço está vazia."));
    return root;
}

// The base class is initialised first, so it reads code and text before they are moved into the
// members. With an empty text the message falls back to a sentence naming the code, while
// faultText() stays empty.
SoapFault::SoapFault(QString code, QString text)
    : SoapError(text.isEmpty() ? QStringLiteral("O serviço respondeu com uma falha (%1).").arg(code) : text),
      code_(std::move(code)), text_(std::move(text))
{
}

QByteArray soapEnvelope(const QString &namespaceUri, const QString &operation, const SoapParameters &parameters)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument();
    // Declared before any element is open, these prefixes are written on the next start tag,
    // Envelope.
    w.writeNamespace(SoapEnvelopeNamespace, QStringLiteral("soap"));
    w.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("xsi"));
    w.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema"), QStringLiteral("xsd"));
    w.writeStartElement(SoapEnvelopeNamespace, QStringLiteral("Envelope"));
    w.writeStartElement(SoapEnvelopeNamespace, QStringLiteral("Body"));
    // Lets the operation and its parameters go without a prefix. Without it, parameters written by
    // name alone would belong to no namespace.
    w.writeDefaultNamespace(namespaceUri);
    w.writeStartElement(namespaceUri, operation);
    // An empty std::function would throw if called; skipping it leaves an operation element
    // without parameters.
    if (parameters)
        parameters(w);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

// Parameters and record properties are in the namespace of the operation
// element, which is the writer's default namespace there.
void writeSoapText(QXmlStreamWriter &w, const QString &name, const QString &value)
{
    w.writeTextElement(name, value);
}

void writeSoapBool(QXmlStreamWriter &w, const QString &name, bool value)
{
    w.writeTextElement(name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void writeSoapInt(QXmlStreamWriter &w, const QString &name, qint64 value)
{
    w.writeTextElement(name, QString::number(value));
}

void writeSoapDouble(QXmlStreamWriter &w, const QString &name, double value)
{
    // The fewest digits that read back as the same double: 0.1 is written as "0.1". The decimal
    // mark is a point whatever the system's locale.
    w.writeTextElement(name, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

void writeSoapBytes(QXmlStreamWriter &w, const QString &name, const QByteArray &value)
{
    w.writeTextElement(name, QString::fromLatin1(value.toBase64()));
}

bool soapBool(const XmlElement &e)
{
    // The comparison is case-sensitive: "True" and an empty text both throw.
    if (e.text == QLatin1String("true") || e.text == QLatin1String("1"))
        return true;
    if (e.text == QLatin1String("false") || e.text == QLatin1String("0"))
        return false;
    throw SoapError(QStringLiteral("Valor lógico inválido em %1: \"%2\".").arg(e.name, e.text));
}

qint64 soapInt(const XmlElement &e)
{
    bool ok = false;
    // The whole text must be a decimal integer within 64 bits: "12.0", an empty text and
    // 9223372036854775808 all fail.
    const qint64 v = e.text.toLongLong(&ok);
    if (!ok)
        throw SoapError(QStringLiteral("Número inválido em %1: \"%2\".").arg(e.name, e.text));
    return v;
}

XmlElement soapCall(const SoapService &service, const QString &operation, const SoapParameters &parameters)
{
    HttpRequest request;
    request.url = service.endpoint;
    request.headers = {
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("text/xml; charset=utf-8")},
        {QByteArrayLiteral("SOAPAction"), '"' + (service.namespaceUri + u'/' + operation).toUtf8() + '"'},
    };
    request.body = soapEnvelope(service.namespaceUri, operation, parameters);
    const HttpResponse response = post(request, service.http);

    // Not thrown yet: SOAP 1.1 sends faults with HTTP status 500, so the body must be read before
    // the status is judged.
    const bool ok = response.status >= 200 && response.status < 300;
    const QString httpStatus = QStringLiteral("O serviço respondeu com o código HTTP %1 (%2).")
                                   .arg(response.status)
                                   .arg(QString::fromLatin1(response.reason));
    XmlElement envelope;
    try {
        envelope = parseXml(response.body);
    } catch (const SoapError &) {
        // An error page that is not XML says less than the HTTP status, so the status wins; with a
        // 2xx status the parser's own message goes on.
        if (!ok)
            throw SoapError(httpStatus);
        throw;
    }
    const XmlElement *body = envelope.child(QStringLiteral("Body"));
    if (envelope.name != QLatin1String("Envelope") || envelope.namespaceUri != SoapEnvelopeNamespace || !body) {
        if (!ok)
            throw SoapError(httpStatus);
        throw SoapError(QStringLiteral("A resposta do serviço não é um envelope SOAP."));
    }
    // Looked for before the status is judged, so a fault is reported as SoapFault under any HTTP
    // status. Missing code or text becomes an empty string.
    if (const XmlElement *fault = body->child(QStringLiteral("Fault"))) {
        const XmlElement *code = fault->child(QStringLiteral("faultcode"));
        const XmlElement *text = fault->child(QStringLiteral("faultstring"));
        throw SoapFault(code ? code->text : QString(), text ? text->text : QString());
    }
    if (!ok)
        throw SoapError(httpStatus);
    const XmlElement *answer = body->child(operation + QStringLiteral("Response"));
    if (!answer)
        throw SoapError(QStringLiteral("A resposta do serviço não traz o resultado de %1.").arg(operation));
    // Returned by value, since answer points into the local envelope.
    return *answer;
}

// The reference leads into response, so keep the element returned by soapCall in a variable; a
// reference taken from a temporary dangles after the statement.
const XmlElement &soapResult(const XmlElement &response, const QString &operation)
{
    const XmlElement *result = response.child(operation + QStringLiteral("Result"));
    if (!result)
        throw SoapError(QStringLiteral("A resposta do serviço não traz o resultado de %1.").arg(operation));
    return *result;
}

} // namespace vek::net
