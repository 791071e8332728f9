#pragma once

#include "platform/report/PageModel.h"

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

} // namespace vek::test
