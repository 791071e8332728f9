/*
 * Builds the model of a report and does its page, font and total arithmetic; the drawing happens
 * elsewhere. A Report owns its bands and each Band its items, so the pointers handed out are
 * borrowed and die with their owner. Children, headers and footers are also created through
 * Report::addBand and stored in the report's list; their parent band only links to them. Items are
 * made by one private function, which the typed add functions then complete. Totals gather in the
 * items through accumulate, are read through aggregateResult and start again with resetAggregate.
 */
#include "platform/report/Report.h"

#include "platform/core/Exception.h"
#include "platform/sql/Values.h"

#include <algorithm>

namespace vek::report {

// --- page set-up --------------------------------------------------------------

QSizeF PageSetup::pageSize() const
{
    // A4 210 x 297 mm, letter 8.5 x 11 in.
    const QSizeF portrait = paper == PaperSize::A4 ? QSizeF(mmToUnits(210), mmToUnits(297))
                                                   : QSizeF(8.5 * UnitsPerInch, 11 * UnitsPerInch);
    // Transposing swaps width and height: A4 is about 793.7 x 1122.5 units upright and 1122.5 x
    // 793.7 in landscape. The margins do not turn with the page.
    return orientation == Orientation::Portrait ? portrait : portrait.transposed();
}

QRectF PageSetup::contentRect() const
{
    // With the default margins an upright A4 page leaves 190 x 267 mm, about 718.1 x 1009.1 units.
    // Nothing is clamped: margins wider than the paper give a negative size.
    const QSizeF s = pageSize();
    const double l = mmToUnits(leftMargin), t = mmToUnits(topMargin);
    return QRectF(l, t, s.width() - l - mmToUnits(rightMargin), s.height() - t - mmToUnits(bottomMargin));
}

// --- fonts --------------------------------------------------------------------

QFont printFont(const QFont &design)
{
    QFont f = design;
    // A family that already starts with "liberation" matches none of the cases below and is kept,
    // so mapping a font twice gives the same result.
    const QString family = design.family().trimmed().toLower();
    if (family == QLatin1String("courier new") || family == QLatin1String("courier"))
        f.setFamily(QStringLiteral("Liberation Mono"));
    else if (family == QLatin1String("times new roman") || family == QLatin1String("times"))
        f.setFamily(QStringLiteral("Liberation Serif"));
    else if (!family.startsWith(QLatin1String("liberation")))
        f.setFamily(QStringLiteral("Liberation Sans")); // Arial, MS Sans Serif and the rest
    // Hinting fits glyphs to the pixel grid and can shift their widths with the resolution;
    // without it a text measures in proportion at each size.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

QFont designFont(const QString &family, double points, bool bold, bool italic)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// --- items --------------------------------------------------------------------

double Item::aggregateValue() const
{
    // Without values the average, minimum and maximum are 0, which also avoids a division by zero.
    // The average divides the binary sum even while the exact one is good.
    switch (aggregate) {
    case Aggregate::Sum: return exact_ ? exactSum_.toDouble() : sum_;
    case Aggregate::Count: return double(count_);
    case Aggregate::Average: return count_ ? sum_ / double(count_) : 0.0;
    case Aggregate::Minimum: return count_ ? min_ : 0.0;
    case Aggregate::Maximum: return count_ ? max_ : 0.0;
    }
    return 0.0;
}

QVariant Item::aggregateResult() const
{
    if (aggregate == Aggregate::Sum && exact_)
        return QVariant::fromValue(exactSum_);
    if (aggregate == Aggregate::Count)
        return QVariant(count_);
    return QVariant(aggregateValue());
}

void Item::accumulate(const QVariant &v)
{
    // The binary sum runs beside the exact one from the first value, so it is already complete
    // when the exact sum has to be given up halfway.
    const double value = sql::toDouble(v);
    sum_ += value;
    if (exact_) {
        try {
            exactSum_ += sql::toDecimal(v);
        } catch (const vek::Exception &) {
            exact_ = false; // a figure no decimal holds: the binary sum serves
        }
    }
    // The first value sets both limits. Compared with the initial 0 instead, the values 5 and 3
    // would give a minimum of 0. The count must therefore grow only after these two lines.
    min_ = count_ ? std::min(min_, value) : value;
    max_ = count_ ? std::max(max_, value) : value;
    ++count_;
}

void Item::resetAggregate()
{
    sum_ = min_ = max_ = 0;
    exactSum_ = {};
    // One figure out of range spoils the exact sum only until this reset; the next group counts
    // exactly again.
    exact_ = true;
    count_ = 0;
}

// --- bands --------------------------------------------------------------------

Band::Band(Report *report, BandType type, const QString &name, double h)
    : height(h), report_(report), type_(type), name_(name)
{
}

double Band::width() const
{
    return report_->page.contentWidth();
}

Item *Band::add(ItemKind kind, const QString &name, const QRectF &rect)
{
    // The vector holds pointers, so an Item keeps its address when later items make the vector
    // grow, and callers may hold on to it.
    items_.push_back(std::unique_ptr<Item>(new Item(kind, this)));
    Item *it = items_.back().get();
    it->name = name;
    it->rect = rect;
    // The font is copied here: a later change to the report's font does not reach items already
    // added.
    it->font = report_->font;
    // Totals on a footer count their group only.
    it->resetAfterPrint = type_ == BandType::GroupFooter || type_ == BandType::SubDetailFooter;
    return it;
}

Item *Band::addLabel(const QString &name, const QRectF &rect, const QString &caption)
{
    Item *it = add(ItemKind::Label, name, rect);
    it->caption = caption;
    return it;
}

Item *Band::addDataText(const QString &name, const QRectF &rect, DataSource *source, const QString &field,
                        const QString &mask)
{
    Item *it = add(ItemKind::DataText, name, rect);
    it->dataSource = source;
    it->field = field;
    it->mask = mask;
    return it;
}

Item *Band::addAggregate(const QString &name, const QRectF &rect, Aggregate aggregate, const QString &field,
                         const QString &mask, DataSource *source)
{
    Item *it = add(ItemKind::Expression, name, rect);
    it->aggregate = aggregate;
    it->field = field;
    it->mask = mask;
    it->dataSource = source;
    return it;
}

Item *Band::addExpression(const QString &name, const QRectF &rect, std::function<QVariant()> expression,
                          const QString &mask)
{
    Item *it = add(ItemKind::Expression, name, rect);
    it->expression = std::move(expression);
    it->mask = mask;
    return it;
}

Item *Band::addSystemData(const QString &name, const QRectF &rect, SystemField field, const QString &prefix)
{
    Item *it = add(ItemKind::SystemData, name, rect);
    it->system = field;
    it->caption = prefix;
    return it;
}

Item *Band::addShape(const QString &name, const QRectF &rect, ShapeKind shape)
{
    Item *it = add(ItemKind::Shape, name, rect);
    it->shape = shape;
    return it;
}

Item *Band::addPicture(const QString &name, const QRectF &rect, const QImage &picture, bool stretch)
{
    Item *it = add(ItemKind::Picture, name, rect);
    it->picture = picture;
    it->stretch = stretch;
    return it;
}

Item *Band::item(const QString &name) const
{
    // Case is ignored and duplicate names are not refused; the first item added wins.
    for (const auto &it : items_)
        if (it->name.compare(name, Qt::CaseInsensitive) == 0)
            return it.get();
    return nullptr;
}

QList<Item *> Band::items() const
{
    QList<Item *> r;
    for (const auto &it : items_)
        r << it.get();
    return r;
}

void Band::removeItem(Item *item)
{
    // Erasing destroys the item, so any pointer kept to it dangles. A pointer that is not in this
    // band removes nothing.
    items_.erase(std::remove_if(items_.begin(), items_.end(), [item](const auto &p) { return p.get() == item; }),
                 items_.end());
}

Band *Band::addChild(const QString &name, double h)
{
    // A second call returns the existing child and ignores the new name and height. To print
    // several bands in a row, add a child to the child.
    if (!child_) {
        child_ = report_->addBand(BandType::Child, name, h);
        child_->owner_ = this;
    }
    return child_;
}

Band *Band::addFooter(const QString &name, double h)
{
    // Checked before anything is created, so a refused call leaves the report unchanged.
    if (type_ != BandType::GroupHeader && type_ != BandType::SubDetail)
        throw Exception(QStringLiteral("A faixa %1 não tem rodapé.").arg(name_));
    if (!footer_) {
        footer_ = report_->addBand(type_ == BandType::GroupHeader ? BandType::GroupFooter : BandType::SubDetailFooter,
                                   name, h);
        footer_->owner_ = this;
    }
    return footer_;
}

Band *Band::addHeader(const QString &name, double h)
{
    if (type_ != BandType::SubDetail)
        throw Exception(QStringLiteral("A faixa %1 não tem cabeçalho.").arg(name_));
    if (!header_) {
        header_ = report_->addBand(BandType::SubDetailHeader, name, h);
        header_->owner_ = this;
    }
    return header_;
}

// --- report -------------------------------------------------------------------

Report::Report(const QString &n) : name(n), font(designFont(QStringLiteral("Arial"), 8))
{
}

Report::~Report() = default;

Band *Report::addBand(BandType type, const QString &name, double height)
{
    // Only adds to the list and sets no owner: a child, header or footer must come from addChild,
    // addHeader or addFooter to be linked to its band. The order of calls counts, as groups nest
    // by it.
    bands_.push_back(std::unique_ptr<Band>(new Band(this, type, name, height)));
    return bands_.back().get();
}

Band *Report::addGroup(const QString &name, double height, const QString &field)
{
    Band *b = addBand(BandType::GroupHeader, name, height);
    b->groupField = field;
    return b;
}

Band *Report::band(const QString &name) const
{
    for (const auto &b : bands_)
        if (b->name().compare(name, Qt::CaseInsensitive) == 0)
            return b.get();
    return nullptr;
}

Band *Report::band(BandType type) const
{
    for (const auto &b : bands_)
        if (b->type() == type)
            return b.get();
    return nullptr;
}

QList<Band *> Report::bands() const
{
    QList<Band *> r;
    for (const auto &b : bands_)
        r << b.get();
    return r;
}

QList<Band *> Report::bands(BandType type) const
{
    QList<Band *> r;
    for (const auto &b : bands_)
        if (b->type() == type)
            r << b.get();
    return r;
}

Item *Report::item(const QString &name) const
{
    // Searches band by band in order of creation; where two bands hold an item of the same name,
    // the earlier band's is returned.
    for (const auto &b : bands_)
        if (Item *it = b->item(name))
            return it;
    return nullptr;
}

void Report::setPageNumber(int number)
{
    // Stored before the callback runs, so code reading pageNumber() from there sees the new
    // number.
    pageNumber_ = number;
    if (onPageNumberChanged_)
        onPageNumberChanged_(number);
}

QDateTime Report::runTime() const
{
    // A fixed time wins over the run's start. With neither set, each call reads the clock anew, so
    // two calls can differ.
    if (fixedTime_.isValid())
        return fixedTime_;
    return runTime_.isValid() ? runTime_ : QDateTime::currentDateTime();
}

} // namespace vek::report
