#pragma once

#include <QString>

namespace vek::test {

// The text of a PDF file as pdftotext (poppler-utils) reads it, with its
// layout kept; a text beginning "pdftotext failed" when it cannot.
QString pdfText(const QString &fileName);

} // namespace vek::test
