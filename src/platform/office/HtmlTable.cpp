#include "platform/office/HtmlTable.h"

#include "platform/core/Exception.h"

#include <QFileInfo>
#include <QSaveFile>

namespace vek::office {

QString htmlEscape(const QString &text)
{
    QString r;
    r.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case '&': r += QLatin1String("&amp;"); break;
        case '<': r += QLatin1String("&lt;"); break;
        case '>': r += QLatin1String("&gt;"); break;
        case '"': r += QLatin1String("&quot;"); break;
        case '\'': r += QLatin1String("&#39;"); break;
        default:
            if (c.unicode() < 128) {
                r += c;
            } else {
                char32_t code = c.unicode();
                if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                    code = QChar::surrogateToUcs4(c, text.at(++i));
                r += QStringLiteral("&#%1;").arg(quint32(code));
            }
        }
    }
    return r;
}

QStringList htmlGridPage(const TextTable &table)
{
    QStringList lines;
    lines << QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\"><HTML><HEAD><TITLE>")
                 + htmlEscape(table.title) + QStringLiteral("</TITLE>")
          << QStringLiteral("<STYLE><!-- .Band{font-family: MS Sans Serif; font-size: 8pt; color: #000000} "
                            ".Header{font-family: MS Sans Serif; font-size: 8pt; color: #000000}")
          << QStringLiteral(".Footer{font-family: MS Sans Serif; font-size: 8pt; color: #000000} "
                            ".RowFooter{font-family: MS Sans Serif; font-size: 8pt; color: #000000} "
                            ".Group{font-family: MS Sans Serif; font-size: 8pt; color: #000000} --></STYLE>")
          << QStringLiteral("</HEAD><BODY BGCOLOR=#C0C0C0><TABLE BORDER=1 CELLSPACING=0 CELLPADDING=1 "
                            "BGCOLOR=#C0C0C0><TR><TD><TABLE BORDER=1 CELLSPACING=0 CELLPADDING=1 BGCOLOR=#C0C0C0>")
          << QStringLiteral("<tr class=\"Header\" bgcolor=#D4D0C8>");
    for (const QString &caption : table.captions)
        lines << QStringLiteral("<td align=\"left\">") + htmlEscape(caption) + QStringLiteral("</td>");
    lines << QStringLiteral("</tr>");
    const QString cellStart = QStringLiteral(
        "<td align=\"left\" bgcolor=#FFFFFF><font Cleaned=\"font-family: MS Sans Serif; font-size: 8pt; color: #000000\">");
    for (const QStringList &row : table.rows) {
        lines << QStringLiteral("<tr>");
        for (const QString &value : row)
            lines << cellStart + htmlEscape(value) + QStringLiteral("</td>");
        lines << QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</TABLE></TD></TR></TABLE></BODY></HTML>");
    return lines;
}

QString withDefaultSuffix(const QString &fileName, const QString &suffix)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + suffix;
}

void writeLines(const QString &fileName, const QStringList &lines)
{
    QSaveFile file(fileName);
    bool ok = file.open(QIODevice::WriteOnly);
    for (const QString &line : lines) {
        if (!ok)
            break;
        ok = file.write(line.toUtf8()) >= 0 && file.write("\r\n", 2) == 2;
    }
    if (!ok || !file.commit())
        throw vek::Exception(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(fileName, file.errorString()));
}

} // namespace vek::office
