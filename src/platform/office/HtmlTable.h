#pragma once

#include "platform/office/TextTable.h"

#include <QString>
#include <QStringList>

namespace vek::office {

// Text for HTML: "&", "<", ">", '"' and "'" become references, and so does
// every character outside ASCII, so the page reads the same whatever encoding
// a browser assumes for it.
QString htmlEscape(const QString &text);

// Text for a page written in Windows-1252: "&", "<" and ">" become
// references, and so does every character the code page has no byte for;
// the rest stays as it is.
QString htmlEscapeCp1252(const QString &text);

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
// The same in Windows-1252 (see htmlEscapeCp1252 for what the code page lacks).
// A line break inside a line is written as CR LF too. The file is replaced only
// once the whole text is written: a failure leaves the earlier file as it was.
void writeLinesCp1252(const QString &fileName, const QStringList &lines);

} // namespace vek::office
