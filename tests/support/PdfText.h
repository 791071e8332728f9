#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace vek::test {

// The text of a PDF file as pdftotext (poppler-utils) reads it, with its
// layout kept; a text beginning "pdftotext failed" when it cannot.
QString pdfText(const QString &fileName);

// The title a PDF file carries in its properties (pdfinfo), empty without one.
QString pdfTitle(const QString &fileName);

// The printed lines of a PDF file: each line of pdfText with its runs of
// blanks made one blank and trimmed; blank lines left out.
QStringList pdfLines(const QString &fileName);

// A golden listing: empty when the lines hold every expected line, whole and
// in order (other lines may come between them); otherwise a text that names
// the first expected line not found after the ones before it, followed by
// the lines, for QVERIFY2:
//   const QString falta = vek::test::pdfLinesInOrder(arquivo, {"Quadro 1 ...", "31 Automóvel"});
//   QVERIFY2(falta.isEmpty(), qPrintable(falta));
QString linesInOrder(const QStringList &lines, const QStringList &expected);
QString pdfLinesInOrder(const QString &fileName, const QStringList &expected);

// A word of a PDF page as pdftotext reads it back: its text and the box its
// glyphs take (their advance, from the font's ascent to its descent), in
// report units (96 to the inch) from the page's top left corner.
struct PdfWord {
    QString text;
    QRectF box;
};
struct PdfPage {
    QSizeF size; // report units
    QList<PdfWord> words;
};
// The pages of a PDF file with their words (pdftotext -bbox). On failure,
// none, and error says why.
QList<PdfPage> pdfPages(const QString &fileName, QString *error = nullptr);

} // namespace vek::test
