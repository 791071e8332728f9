/*
 * Builds an HTML page from a table and writes lists of lines to disk in UTF-8 or Windows-1252.
 * Both escaping functions share one loop and differ in the test for characters that may stay and
 * in the treatment of quotes. Both writers share one routine that takes the encoder as a function
 * pointer. A page goes from htmlGridPage, which has already escaped its texts, to writeLines.
 */
#include "platform/office/HtmlTable.h"

#include "platform/core/Exception.h"
#include "platform/text/Cp1252.h"

#include <QFileInfo>
#include <QSaveFile>

namespace vek::office {

namespace htmltable_detail {
// "&", "<", ">" (and the quotes when asked) as references, and every character
// that plain() refuses as a numeric reference.
QString escape(const QString &text, bool quotes, bool (*plain)(char32_t))
{
    QString r;
    r.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // "continue" moves on to the next character, while "break" merely leaves the switch, so
        // quotes that are not to be escaped still go through the plain() test.
        switch (c.unicode()) {
        case '&': r += QLatin1String("&amp;"); continue;
        case '<': r += QLatin1String("&lt;"); continue;
        case '>': r += QLatin1String("&gt;"); continue;
        case '"':
            if (quotes) {
                r += QLatin1String("&quot;");
                continue;
            }
            break;
        case '\'':
            if (quotes) {
                r += QLatin1String("&#39;");
                continue;
            }
            break;
        default: break;
        }
        char32_t code = c.unicode();
        // A character beyond U+FFFF takes two QChars and must give one reference: D83D DE00
        // becomes &#128512;, and the extra step of i below skips the second half. The bounds test
        // protects a high surrogate at the end of the text.
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (pair)
            code = QChar::surrogateToUcs4(c, text.at(i + 1));
        if (plain(code)) {
            r += c;
        } else {
            r += QStringLiteral("&#%1;").arg(quint32(code));
            if (pair)
                ++i;
        }
    }
    return r;
}

bool ascii(char32_t code)
{
    return code < 128;
}
} // namespace htmltable_detail

QString htmlEscape(const QString &text)
{
    return htmltable_detail::escape(text, true, &htmltable_detail::ascii);
}

QString htmlEscapeCp1252(const QString &text)
{
    // Quotes stay as they are, so the result suits text between tags but not a quoted attribute
    // value.
    return htmltable_detail::escape(text, false, &vek::text::inCp1252);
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
        // Rows are not padded: one with fewer values than there are captions gives fewer cells.
        for (const QString &value : row)
            lines << cellStart + htmlEscape(value) + QStringLiteral("</td>");
        lines << QStringLiteral("</tr>");
    }
    // Closes both tables: the grid sits in the single cell of an outer one.
    lines << QStringLiteral("</TABLE></TD></TR></TABLE></BODY></HTML>");
    return lines;
}

QString withDefaultSuffix(const QString &fileName, const QString &suffix)
{
    // An empty name stays empty instead of becoming a bare suffix. The suffix must bring its own
    // dot, and whatever follows the last dot counts as an extension, so "lista.v2" is left alone.
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + suffix;
}

namespace htmltable_detail {
void writeEncoded(const QString &fileName, const QStringList &lines, QByteArray (*encode)(const QString &))
{
    // QSaveFile writes to a temporary file and puts it in place of the target in commit().
    QSaveFile file(fileName);
    bool ok = file.open(QIODevice::WriteOnly);
    for (const QString &line : lines) {
        if (!ok)
            break;
        // An empty line encodes to zero bytes, so 0 is a success here and a negative count the
        // failure.
        ok = file.write(encode(line)) >= 0 && file.write("\r\n", 2) == 2;
    }
    // commit() runs just when the writes all succeeded; otherwise the temporary file is discarded
    // and an existing target stays untouched.
    if (!ok || !file.commit())
        throw vek::Exception(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(fileName, file.errorString()));
}

QByteArray utf8(const QString &line)
{
    return line.toUtf8();
}

// Line breaks inside a line (a text of several lines) become CR LF as well.
QByteArray cp1252CrLf(const QString &line)
{
    QString s = line;
    // All breaks are first reduced to LF and then widened: "a\r\nb\rc" becomes "a\nb\nc", then
    // "a\r\nb\r\nc". Widening LF directly would turn an existing CR LF into CR CR LF.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return vek::text::toCp1252(s);
}
} // namespace htmltable_detail

void writeLines(const QString &fileName, const QStringList &lines)
{
    // Line breaks inside a line are written as they stand, unlike in writeLinesCp1252.
    htmltable_detail::writeEncoded(fileName, lines, &htmltable_detail::utf8);
}

void writeLinesCp1252(const QString &fileName, const QStringList &lines)
{
    htmltable_detail::writeEncoded(fileName, lines, &htmltable_detail::cp1252CrLf);
}

} // namespace vek::office
