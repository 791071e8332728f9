#pragma once

#include "platform/report/PageModel.h"

#include <QString>
#include <QStringList>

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

} // namespace vek::test
