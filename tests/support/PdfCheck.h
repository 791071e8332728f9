#pragma once

#include "platform/report/PageModel.h"

#include <QString>
#include <QStringList>

namespace vek::test {

// What a PDF file shows amiss of the document drawn into it, read back from
// the file itself (pdftotext's word boxes), not from the engine's arithmetic.
// One text per fault, each beginning with name, the page and the report's
// title:
// - a page count other than the document's;
// - a line of a text that cannot be read whole where the text stands (cut,
//   run into another text, drawn elsewhere), or whose words run out of the
//   text's box (a figure too wide even in its smallest type) or past the
//   page's margins;
// - two words drawn over each other, or so close on one line (less than a
//   blank apart) that they read as one.
QStringList printedPageFaults(const vek::report::Document &doc, const QString &pdfFile, const QString &name);

// The amounts of a PDF file printed without the heading of their column,
// read back from the file: every amount (a figure with decimals) below the
// page header (the texts of band headerBand) needs a word that is no figure
// above it, under the page header, within the width of the text that printed
// it, or a caption (a word that is no figure) right before it on its line.
// One text per page that has such an amount, beginning with name, the page
// and the report's title.
QStringList figuresWithoutHeadings(const vek::report::Document &doc, const QString &pdfFile, const QString &name,
                                   const QString &headerBand = QStringLiteral("qrbHeader"));

} // namespace vek::test
