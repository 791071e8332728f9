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

// The lines a band printed, page after page and top to bottom: the non-empty
// texts at one height, left to right, joined by " | ".
inline QStringList bandLines(const vek::report::Document &doc, const QString &band)
{
    QStringList r;
    for (const vek::report::Page &p : doc.pages) {
        std::map<double, std::map<double, QString>> linhas;
        for (const vek::report::PageItem &i : p.items)
            if (i.band == band && i.kind == vek::report::PageItem::Text && !i.text.isEmpty())
                linhas[i.rect.top()][i.rect.left()] = i.text;
        for (const auto &[topo, textos] : linhas) {
            QStringList l;
            for (const auto &[x, t] : textos)
                l << t;
            r << l.join(QStringLiteral(" | "));
        }
    }
    return r;
}

} // namespace vek::test
