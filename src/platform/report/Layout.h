#pragma once

#include "platform/report/PageModel.h"
#include "platform/report/Report.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

namespace vek::report {

// Runs a report over its data and lays its bands out into pages. Each call is
// one run: the report's beforePrint hook runs first and every aggregate starts
// from zero. Exceptions of the data or of the hooks pass to the caller.
Document layout(Report &report);

// A composite document: the parts one after another, each starting on a page
// of its own set-up, the pages numbered across all parts.
Document layout(const QList<Report *> &parts);

// The measures the engine lays texts out with (report units, 96 to the inch,
// the design font mapped by printFont).
double textWidth(const QFont &designFont, const QString &text);
double lineHeight(const QFont &designFont);
QStringList wrapText(const QFont &designFont, const QString &text, double width);

// A figure (digits with their separators and sign) is never wrapped or cut:
// where its box is too narrow its font shrinks, down to this size in points.
constexpr double MinimumPoints = 6.0;

// Where each line of a laid-out text is drawn on its page (its advance and
// its line's height); none for a blank line.
QList<QRectF> textLineRects(const PageItem &item);

} // namespace vek::report
