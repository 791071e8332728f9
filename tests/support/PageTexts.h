#pragma once

#include "platform/report/Layout.h"
#include "platform/report/PageModel.h"

#include <QFontMetricsF>
#include <QImage>
#include <QString>
#include <QStringList>
#include <map>

namespace vek::test {

// Every printed text of the items of that name, page after page, in print order.
inline QStringList itemTexts(const vek::report::Document &doc, const QString &name)
{
    QStringList r;
    for (const vek::report::Page &p : doc.pages)
        for (const vek::report::PageItem *i : p.named(name))
            r << i->text;
    return r;
}

// The printed lines of the bands named, page after page: the texts that share
// a top, left to right, joined by " | " (empty texts left out).
inline QStringList bandLines(const vek::report::Document &doc, const QStringList &bands)
{
    QStringList r;
    for (const vek::report::Page &p : doc.pages) {
        std::map<double, std::map<double, QString>> lines;
        for (const vek::report::PageItem &i : p.items)
            if (bands.contains(i.band) && i.kind == vek::report::PageItem::Text && !i.text.isEmpty())
                lines[i.rect.top()][i.rect.left()] = i.text;
        for (const auto &[top, texts] : lines) {
            QStringList l;
            for (const auto &[x, t] : texts)
                l << t;
            r << l.join(QStringLiteral(" | "));
        }
    }
    return r;
}

// The same for one band.
inline QStringList bandLines(const vek::report::Document &doc, const QString &band)
{
    return bandLines(doc, QStringList{band});
}

// Where the first line of a laid-out text stands: its baseline, with the
// font set as the PDF file sets it (1200 dots to the inch).
inline double textBaseline(const vek::report::PageItem &item)
{
    static const QImage device = [] {
        QImage d(1, 1, QImage::Format_ARGB32);
        d.setDotsPerMeterX(qRound(1200 / 0.0254));
        d.setDotsPerMeterY(qRound(1200 / 0.0254));
        return d;
    }();
    const QList<QRectF> lines = vek::report::textLineRects(item);
    const double top = lines.isEmpty() ? item.rect.top() : lines.first().top();
    return top + QFontMetricsF(item.font, &device).ascent() * 96 / 1200;
}

} // namespace vek::test
