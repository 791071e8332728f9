/*
 * Runs poppler's pdftotext and pdfinfo on a PDF and turns what they print into something a test
 * can compare. Text checks go from the raw layout to trimmed, non-blank lines and then to an
 * ordered search; checks of position take a separate path through the XML that -bbox prints.
 * Nothing is kept between calls, so each call starts the tool again.
 */
#include "support/PdfText.h"

#include "support/Tool.h"

#include <QXmlStreamReader>

namespace vek::test {

QString pdfText(const QString &fileName)
{
    const ToolRun r = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fileName, QStringLiteral("-")}, {},
                              30000);
    // The failure comes back as ordinary text, so it passes through pdfLines as a line and shows
    // up in the listing that a failed ordered search prints.
    if (!r.started || r.exitCode != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromUtf8(r.err);
    return QString::fromUtf8(r.out);
}

QString pdfTitle(const QString &fileName)
{
    const ToolRun r = runTool(QStringLiteral("pdfinfo"), {fileName}, {}, 30000);
    for (const QString &line : QString::fromUtf8(r.out).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Title:")))
            return line.mid(6).trimmed();
    return {};
}

QStringList pdfLines(const QString &fileName)
{
    QStringList lines;
    for (const QString &line : pdfText(fileName).split(QLatin1Char('\n'))) {
        const QString simple = line.simplified(); // also takes the page breaks (form feeds) away
        if (!simple.isEmpty())
            lines << simple;
    }
    return lines;
}

QString linesInOrder(const QStringList &lines, const QStringList &expected)
{
    qsizetype from = 0;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // Only the expected text is simplified here; lines must already be in the form pdfLines
        // gives them.
        const qsizetype at = lines.indexOf(expected.at(i).simplified(), from);
        if (at < 0) {
            return QStringLiteral("expected line %1 not found%2: \"%3\"\n--- lines:\n%4")
                .arg(i + 1)
                .arg(i > 0 ? QStringLiteral(" after \"%1\"").arg(expected.at(i - 1)) : QString())
                .arg(expected.at(i), lines.join(QLatin1Char('\n')));
        }
        // The search goes on after the last hit, so a line expected twice must be printed twice:
        // in A, B, A, expecting A, A matches at 0 and 2.
        from = at + 1;
    }
    return {};
}

QString pdfLinesInOrder(const QString &fileName, const QStringList &expected)
{
    return linesInOrder(pdfLines(fileName), expected);
}

QList<PdfPage> pdfPages(const QString &fileName, QString *error)
{
    const ToolRun r = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), fileName, QStringLiteral("-")}, {},
                              60000);
    if (!r.started || r.exitCode != 0) {
        if (error)
            *error = QStringLiteral("pdftotext failed: ") + QString::fromUtf8(r.err);
        return {};
    }
    // Points to report units.
    constexpr double Units = 96.0 / 72.0;
    QList<PdfPage> pages;
    QXmlStreamReader xml(r.out);
    // Scales points by 4/3: a page 595 points wide becomes about 793 units.
    auto number = [&xml](const char *name) { return xml.attributes().value(QLatin1String(name)).toDouble() * Units; };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            pages.append(PdfPage{QSizeF(number("width"), number("height")), {}});
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            // The box is built before readElementText, which moves the reader on to the end tag,
            // where the attributes are gone.
            const QRectF box(QPointF(number("xMin"), number("yMin")), QPointF(number("xMax"), number("yMax")));
            pages.last().words.append(PdfWord{xml.readElementText(), box});
        }
    }
    // Broken XML discards the pages already read, so a caller does not take part of a file for the
    // whole.
    if (xml.hasError()) {
        if (error)
            *error = QStringLiteral("pdftotext: ") + xml.errorString();
        return {};
    }
    return pages;
}

} // namespace vek::test
