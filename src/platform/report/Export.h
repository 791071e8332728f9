#pragma once

#include "platform/report/PageModel.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The laid-out pages as text: each printed line (the texts that share a top
// on a page) becomes a row of fields, left to right. Shapes and pictures are
// left out.
namespace vek::report {

QList<QStringList> documentRows(const Document &doc);

// The pages in one of the export formats, as lines: comma-separated text (a
// field holding the separator, a quote or a line break is quoted, quotes
// doubled), an HTML page with one table, or plain text with each field at the
// column of its position on the page.
QStringList exportLines(const Document &doc, ExportFormat format);

// Writes the lines, each ended by CR LF; throws vek::Exception when it cannot.
void exportDocument(const Document &doc, const QString &fileName, ExportFormat format);

// The file-dialog filter of a format.
QString exportFilter(ExportFormat format);
// The format a file name asks for by its extension (.csv, .html or .htm,
// anything else plain text), or the first allowed one when it is not allowed.
ExportFormat exportFormatOf(const QString &fileName, const QList<ExportFormat> &allowed);

// Asks for a file (the dialog service's save chooser, one filter per allowed
// format) and writes the pages into it; nothing when the choice is cancelled.
void saveDocumentAs(const Document &doc, QWidget *parent = nullptr);

} // namespace vek::report
