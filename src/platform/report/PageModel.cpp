#include "platform/report/PageModel.h"

namespace vek::report {

const PageItem *Page::item(const QString &name) const
{
    for (const PageItem &it : items)
        if (it.name.compare(name, Qt::CaseInsensitive) == 0)
            return &it;
    return nullptr;
}

QList<const PageItem *> Page::named(const QString &name) const
{
    QList<const PageItem *> r;
    for (const PageItem &it : items)
        if (it.name.compare(name, Qt::CaseInsensitive) == 0)
            r << &it;
    return r;
}

QString Page::text(const QString &name) const
{
    for (const PageItem &it : items)
        if (it.kind == PageItem::Text && it.name.compare(name, Qt::CaseInsensitive) == 0)
            return it.text;
    return {};
}

QStringList Page::texts() const
{
    QStringList r;
    for (const PageItem &it : items)
        if (it.kind == PageItem::Text)
            r << it.text;
    return r;
}

QStringList Document::texts() const
{
    QStringList r;
    for (const Page &p : pages)
        r << p.texts();
    return r;
}

} // namespace vek::report
