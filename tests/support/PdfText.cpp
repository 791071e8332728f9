#include "support/PdfText.h"

#include "support/Tool.h"

namespace vek::test {

QString pdfText(const QString &fileName)
{
    const ToolRun r = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fileName, QStringLiteral("-")}, {},
                              30000);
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
        const qsizetype at = lines.indexOf(expected.at(i).simplified(), from);
        if (at < 0) {
            return QStringLiteral("expected line %1 not found%2: \"%3\"\n--- lines:\n%4")
                .arg(i + 1)
                .arg(i > 0 ? QStringLiteral(" after \"%1\"").arg(expected.at(i - 1)) : QString())
                .arg(expected.at(i), lines.join(QLatin1Char('\n')));
        }
        from = at + 1;
    }
    return {};
}

QString pdfLinesInOrder(const QString &fileName, const QStringList &expected)
{
    return linesInOrder(pdfLines(fileName), expected);
}

} // namespace vek::test
