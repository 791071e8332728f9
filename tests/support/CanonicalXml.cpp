/*
 * Reads the document in one pass and writes a line at each start tag. Two parallel stacks, open
 * and texts, follow the nesting, so that an end tag can add the collected text to the line its
 * element began.
 */
#include "support/CanonicalXml.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>

namespace vek::test {

// For example, <a xmlns="u"><b x="1"> t </b></a> gives the line {u}a, then, indented by two
// blanks, {u}b {}x="1" = "t".
QString canonicalXml(const QByteArray &xml)
{
    QXmlStreamReader r(xml);
    QStringList lines;
    QList<qsizetype> open; // the line of each element not closed yet
    QStringList texts;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: {
            QStringList attributes;
            for (const QXmlStreamAttribute &a : r.attributes())
                attributes << QStringLiteral("{%1}%2=\"%3\"").arg(a.namespaceUri(), a.name(), a.value());
            std::sort(attributes.begin(), attributes.end());
            QString line = QString(open.size() * 2, QLatin1Char(' ')) +
                           QStringLiteral("{%1}%2").arg(r.namespaceUri(), r.name());
            if (!attributes.isEmpty())
                line += QLatin1Char(' ') + attributes.join(QLatin1Char(' '));
            open.append(lines.size());
            texts.append(QString());
            lines.append(line);
            break;
        }
        case QXmlStreamReader::Characters:
            // Text split around child elements is gathered into one string for the innermost open
            // element; text outside the root has no element and is dropped.
            if (!texts.isEmpty())
                texts.last() += r.text();
            break;
        case QXmlStreamReader::EndElement: {
            const qsizetype line = open.takeLast();
            const QString text = texts.takeLast().trimmed();
            if (!text.isEmpty())
                lines[line] += QStringLiteral(" = \"%1\"").arg(text);
            break;
        }
        default:
            break;
        }
    }
    // The lines gathered before the error are discarded.
    if (r.hasError())
        return QStringLiteral("invalid XML: ") + r.errorString();
    return lines.join(QLatin1Char('\n'));
}

} // namespace vek::test
