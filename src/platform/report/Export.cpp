/*
 * Flattens laid-out pages into text lines and writes them as CSV, HTML or plain text. Text items
 * are first grouped into printed lines by their position; CSV and HTML then keep just the order of
 * the fields, while plain text also uses their left edges to choose columns. Saving asks for a
 * file name, derives the format from it and passes both on to be written.
 */
#include "platform/report/Export.h"

#include "platform/office/HtmlTable.h"
#include "platform/ui/Dialogs.h"

#include <QMap>
#include <algorithm>
#include <cmath>

namespace vek::report {

namespace export_detail {

// Report units per character column of the plain-text form.
constexpr double UnitsPerColumn = 7.0;

// One text of a printed line; x is its left edge in report units, kept for sorting and for the
// plain-text column.
struct Campo {
    double x;
    QString texto;
};

// The lines of every page, each with its fields left to right.
QList<QList<Campo>> linhas(const Document &doc)
{
    QList<QList<Campo>> r;
    for (const Page &p : doc.pages) {
        // The map's ascending keys give the lines from top to bottom. It is made anew for each
        // page, so equal tops on two pages do not merge.
        QMap<long long, QList<Campo>> porTopo;
        for (const PageItem &it : p.items)
            if (it.kind == PageItem::Text)
                porTopo[std::llround(it.rect.top())] << Campo{it.rect.left(), it.text};
        for (QList<Campo> &l : porTopo) {
            // Texts with the same left edge keep the order they have on the page.
            std::stable_sort(l.begin(), l.end(), [](const Campo &a, const Campo &b) { return a.x < b.x; });
            r << l;
        }
    }
    return r;
}

QString campoCsv(const QString &texto)
{
    if (!texto.contains(QLatin1Char(',')) && !texto.contains(QLatin1Char('"')) && !texto.contains(QLatin1Char('\n'))
        && !texto.contains(QLatin1Char('\r')))
        return texto;
    QString t = texto;
    // Inner quotes are doubled before the outer ones are added, or those would be doubled too: a"b
    // becomes "a""b".
    t.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

} // namespace export_detail

QList<QStringList> documentRows(const Document &doc)
{
    // Rows may differ in length, one field per text on the line. An empty text still takes its
    // field.
    QList<QStringList> r;
    for (const QList<export_detail::Campo> &l : export_detail::linhas(doc)) {
        QStringList campos;
        for (const export_detail::Campo &c : l)
            campos << c.texto;
        r << campos;
    }
    return r;
}

QStringList exportLines(const Document &doc, ExportFormat format)
{
    using namespace export_detail;
    QStringList out;
    switch (format) {
    case ExportFormat::Csv:
        for (const QStringList &campos : documentRows(doc)) {
            QStringList l;
            for (const QString &c : campos)
                l << campoCsv(c);
            out << l.join(QLatin1Char(','));
        }
        break;
    case ExportFormat::Html:
        out << QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">") << QStringLiteral("<HTML>")
            << QStringLiteral("<HEAD><TITLE>") + office::htmlEscape(doc.title) + QStringLiteral("</TITLE></HEAD>")
            << QStringLiteral("<BODY>") << QStringLiteral("<TABLE BORDER=\"0\">");
        for (const QStringList &campos : documentRows(doc)) {
            QString l = QStringLiteral("<TR>");
            for (const QString &c : campos)
                l += QStringLiteral("<TD>") + office::htmlEscape(c) + QStringLiteral("</TD>");
            out << l + QStringLiteral("</TR>");
        }
        out << QStringLiteral("</TABLE>") << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
        break;
    case ExportFormat::Text:
        for (const QList<Campo> &campos : linhas(doc)) {
            QString l;
            for (const Campo &c : campos) {
                // An x of 140 gives column 20, so a line of 12 characters gets 8 blanks. If the
                // line already reaches column 20 or beyond, one blank keeps the fields apart and
                // the text starts further right; an empty text adds none.
                const int coluna = int(std::lround(c.x / UnitsPerColumn));
                if (l.size() < coluna)
                    l += QString(coluna - l.size(), QLatin1Char(' '));
                else if (!l.isEmpty() && !c.texto.isEmpty())
                    l += QLatin1Char(' ');
                l += c.texto;
            }
            // Drops the padding that empty texts leave at the end; a line of nothing but blanks
            // still comes out, as an empty one.
            while (l.endsWith(QLatin1Char(' ')))
                l.chop(1);
            out << l;
        }
        break;
    }
    return out;
}

ExportFormat exportFormatOf(const QString &fileName, const QList<ExportFormat> &allowed)
{
    const QString f = fileName.toLower();
    ExportFormat format = ExportFormat::Text;
    if (f.endsWith(QLatin1String(".csv")))
        format = ExportFormat::Csv;
    else if (f.endsWith(QLatin1String(".html")) || f.endsWith(QLatin1String(".htm")))
        format = ExportFormat::Html;
    // An empty list allows every format. With only CSV allowed, "lista.html" is written as CSV
    // under that same name.
    return allowed.isEmpty() || allowed.contains(format) ? format : allowed.first();
}

void exportDocument(const Document &doc, const QString &fileName, ExportFormat format)
{
    office::writeLines(fileName, exportLines(doc, format));
}

QString exportFilter(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Csv: return QStringLiteral("Texto separado por vírgulas (*.csv)");
    case ExportFormat::Html: return QStringLiteral("Página HTML (*.html)");
    case ExportFormat::Text: return QStringLiteral("Texto (*.txt)");
    }
    // Reached only by a value outside the enumeration.
    return QString();
}

void saveDocumentAs(const Document &doc, QWidget *parent)
{
    QStringList filtros;
    for (ExportFormat f : doc.exports)
        filtros << exportFilter(f);
    const QString arquivo = ui::chooseSaveFile(QStringLiteral("Salvar relatório"), {}, filtros.join(QLatin1String(";;")), parent);
    if (arquivo.isEmpty())
        return;
    // The extension of the returned name decides the format, not the filter picked in the dialog.
    exportDocument(doc, arquivo, exportFormatOf(arquivo, doc.exports));
}

} // namespace vek::report
