#pragma once

#include "platform/office/TextTable.h"

#include <QString>
#include <QStringList>

namespace vek::office {

// Text for HTML: "&", "<", ">", '"' and "'" become references, and so does
// every character outside ASCII, so the page reads the same whatever encoding
// a browser assumes for it.
QString htmlEscape(const QString &text);

// The grid page: an HTML 3.2 page with a style block and one bordered table,
// the header row first, then one row per table row, each cell left aligned.
// Returned as its lines (write them with writeLines).
QStringList htmlGridPage(const TextTable &table);

// The file name with the suffix appended when it has no extension ("x" gives
// "x.html", "x.htm" and "x.txt" stay).
QString withDefaultSuffix(const QString &fileName, const QString &suffix);

// Writes the lines, each ended by CR LF, replacing the file; throws
// vek::Exception with the reason when the file cannot be written.
void writeLines(const QString &fileName, const QStringList &lines);

} // namespace vek::office
