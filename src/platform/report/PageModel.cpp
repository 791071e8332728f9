/*
 * Finds a page's items by scanning them in list order with names compared regardless of case, and
 * renumbers joined pages by rewriting the digits that end their page-number texts.
 */
#include "platform/report/PageModel.h"

namespace vek::report {

// The pointer refers into items, so it must not outlive the page or a change to that list.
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
    // Shapes and pictures sharing the name are passed over, so this may answer from a later item
    // than item() finds.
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

void numberPagesInOrder(Document &doc)
{
    for (qsizetype i = 0; i < doc.pages.size(); ++i) {
        Page &page = doc.pages[i];
        page.number = int(i + 1);
        for (PageItem &it : page.items) {
            // The old number tells how many characters to replace: "Page 3" with pageNumber 3, now
            // on the fifth page, becomes "Page 5".
            const QString old = QString::number(it.pageNumber);
            if (it.kind != PageItem::Text || it.pageNumber <= 0 || !it.text.endsWith(old))
                continue;
            it.text = it.text.left(it.text.size() - old.size()) + QString::number(page.number);
            // Drawing reads lines, not text, so both must change together.
            it.lines = QStringList{it.text};
            // A later renumbering matches the text's ending against this value.
            it.pageNumber = page.number;
        }
    }
}

} // namespace vek::report
