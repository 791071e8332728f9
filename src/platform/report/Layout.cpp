#include "platform/report/Layout.h"

#include "platform/sql/Values.h"
#include "platform/text/Characters.h"
#include "platform/text/Format.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace vek::report {

namespace layout_detail {

constexpr double Epsilon = 0.01;

// Texts are measured at the resolution the PDF file is drawn at (a printer's
// is no finer), whatever the screen, and the measures are given in report
// units. A font is set at a whole number of device pixels: measured at a
// screen's 96 dpi, a 7-point text comes out 4 % narrower than it prints and an
// 8-point one 3 % wider.
constexpr double MeasureDpi = 1200;

const QPaintDevice &measureDevice()
{
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        img.setDotsPerMeterX(qRound(MeasureDpi / 0.0254));
        img.setDotsPerMeterY(qRound(MeasureDpi / 0.0254));
        return img;
    }();
    return device;
}

// A printed font's measures in report units.
class Metrics {
public:
    explicit Metrics(const QFont &printed) : fm_(printed, &measureDevice()) {}
    double advance(const QString &text) const { return fm_.horizontalAdvance(text) * Scale; }
    double height() const { return fm_.height() * Scale; }
    double ascent() const { return fm_.ascent() * Scale; }

private:
    static constexpr double Scale = UnitsPerInch / MeasureDpi;
    QFontMetricsF fm_;
};

QStringList wrapPrinted(const QFont &printed, const QString &text, double width)
{
    const Metrics fm(printed);
    auto fits = [&](const QString &s) { return fm.advance(s) <= width + Epsilon; };
    QStringList out;
    QString all = text;
    all.remove(QLatin1Char('\r'));
    for (const QString &paragraph : all.split(QLatin1Char('\n'))) {
        QString line;
        for (QString word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fits(candidate)) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                out << line;
            // A word wider than the line is broken where it reaches the edge,
            // between characters (never inside a surrogate pair).
            const auto nextCharacter = [&word](qsizetype at) {
                return at + vek::text::unitsOfCharacters(QStringView(word).sliced(at), 1);
            };
            while (nextCharacter(0) < word.size() && !fits(word)) {
                qsizetype n = nextCharacter(0);
                while (n < word.size() && fits(word.left(nextCharacter(n))))
                    n = nextCharacter(n);
                out << word.left(n);
                word = word.mid(n);
            }
            line = word;
        }
        out << line;
    }
    return out;
}

// A text that reads as a figure: digits with their separators, an optional
// sign or brackets and percent sign. A figure is printed whole on one line.
bool isNumber(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^[-+]?\\(?[-+]?\\d[\\d.,]*\\)?\\s?%?$"));
    return re.match(text.trimmed()).hasMatch();
}

double widestLine(const Metrics &fm, const QStringList &lines)
{
    double w = 0;
    for (const QString &l : lines)
        w = std::max(w, fm.advance(l));
    return w;
}

// What a line shows: its blanks at the end take no room on the page.
double inkWidth(const Metrics &fm, const QString &line)
{
    qsizetype n = line.size();
    while (n > 0 && line.at(n - 1).isSpace())
        --n;
    return fm.advance(line.left(n));
}

double widestInk(const Metrics &fm, const QStringList &lines)
{
    double w = 0;
    for (const QString &l : lines)
        w = std::max(w, inkWidth(fm, l));
    return w;
}

// Shrinks a font in tenths of a point until what it must hold is no wider
// than the width, down to MinimumPoints (a font already smaller stays as it
// is); the metrics of the font it ends at.
Metrics shrinkToFit(QFont &font, double width, const std::function<double(const Metrics &)> &widest)
{
    Metrics fm(font);
    double needed = widest(fm);
    if (needed <= width + Epsilon || needed <= 0)
        return fm;
    const double floor = std::min(MinimumPoints, font.pointSizeF());
    double points = std::max(floor, std::floor(font.pointSizeF() * width / needed * 10) / 10);
    for (;;) {
        font.setPointSizeF(points);
        fm = Metrics(font);
        if (widest(fm) <= width + Epsilon || points <= floor + Epsilon)
            return fm;
        points = std::max(floor, points - 0.1);
    }
}

// The bottom of a block of lines drawn in a rectangle with an alignment.
double inkBottom(const QRectF &rect, Qt::Alignment alignment, double block)
{
    if (alignment & Qt::AlignBottom)
        return rect.bottom();
    if (alignment & Qt::AlignVCenter)
        return rect.top() + (rect.height() + block) / 2;
    return rect.top() + block;
}

// How far a line shrunk from one font to a smaller one moves down in its box
// to keep the baseline it had: a row's texts stand on one line whatever the
// size a narrow box gave one of them.
double baselineShift(const QRectF &rect, Qt::Alignment alignment, const Metrics &from, const Metrics &to)
{
    auto baseline = [&](const Metrics &m) { return inkBottom(rect, alignment, m.height()) - m.height() + m.ascent(); };
    return baseline(from) - baseline(to);
}

} // namespace layout_detail

double textWidth(const QFont &designFont, const QString &text)
{
    return layout_detail::Metrics(printFont(designFont)).advance(text);
}

double lineHeight(const QFont &designFont)
{
    return layout_detail::Metrics(printFont(designFont)).height();
}

QStringList wrapText(const QFont &designFont, const QString &text, double width)
{
    return layout_detail::wrapPrinted(printFont(designFont), text, width);
}

QList<QRectF> textLineRects(const PageItem &item)
{
    QList<QRectF> out;
    if (item.kind != PageItem::Text)
        return out;
    const layout_detail::Metrics fm(item.font);
    const double block = item.lines.size() * item.lineHeight;
    double top = layout_detail::inkBottom(item.rect, item.alignment, block) - block + item.shift;
    for (const QString &line : item.lines) {
        const double w = fm.advance(line);
        double left = item.rect.left();
        if (item.alignment & Qt::AlignRight)
            left = item.rect.right() - w;
        else if (item.alignment & Qt::AlignHCenter)
            left = item.rect.left() + (item.rect.width() - w) / 2;
        const double ink = layout_detail::inkWidth(fm, line);
        if (ink > 0)
            out << QRectF(left, top, ink, item.lineHeight);
        top += item.lineHeight;
    }
    return out;
}

// Walks the data of one report after another and fills the pages of one document.
class LayoutEngine {
public:
    explicit LayoutEngine(Document &doc) : doc_(doc) {}
    void run(Report &report);

private:
    // One item of a band as it is about to be placed.
    struct Placed {
        Item *item = nullptr;
        QRectF rect;          // in the band
        QString text;
        QStringList lines;
        double lineHeight = 0;
        double shift = 0;     // its lines below where the box puts them (a smaller type on its row's baseline)
        QFont font;
        QRectF design;        // the item's own rectangle, before it grew or moved
        bool stretched = false;
        double heldBottom = 0; // a text that grew: where the lines its own box held ended
        bool overflow = false; // a figure wider than its box even at the smallest size
        bool isText() const { return item->kind() != ItemKind::Shape && item->kind() != ItemKind::Picture; }
        Qt::Alignment alignment() const { return item->alignment; }
    };
    // The texts of a band that grew: each moves what lies below it down.
    struct Growth {
        double top, bottom, by, shift;
    };
    struct Growths {
        QList<Growth> list;
        double shiftAt(double y) const; // how far something that starts at y moves down
        double total() const;            // how much the band grows
    };

    // The headings printed over the rows of a block (a group header with
    // its children, the top of a master's detail band, a sub-detail header),
    // as they were laid out: a page the block goes on to carries them again
    // above its rows.
    struct Heading {
        QList<PageItem> items; // from the heading's top
        double height = 0;
    };
    using HeadingRef = std::shared_ptr<const Heading>;
    // A place on a page from which what follows may go to the next page
    // together: the headings printed since the last row (with the row under
    // them), or the last row (with the total under it).
    struct Mark {
        qsizetype page = -1, items = 0;
        double y = 0;
        qint64 placed = 0;           // items placed before it
        QList<HeadingRef> headings;  // the headings open above it
        bool valid() const { return page >= 0; }
    };

    void collectBands();
    void startPage();
    void finishPage(bool last);
    void pageBreak(const Mark *carry = nullptr);
    void repeatHeadings(const QList<HeadingRef> &headings);
    Mark mark() const;
    QList<HeadingRef> openHeadings() const;
    HeadingRef printHeading(Band *band);
    HeadingRef masterHeading(Band *band, const QList<Placed> &placed) const;
    bool fitsOnNextPage(const Mark &from, double height) const;
    bool keepsWithNext(const Band *band) const;
    static bool keepsWithPrevious(const Band *band);
    bool printBand(Band *band);
    void printFooters(int from);
    void printDetail();
    void printSubDetails();
    void accumulate(DataSource *source);
    void resetAfterPrint(Band *band);
    QVariantList groupKeys() const;

    QString textOf(Item &item) const;
    QList<Placed> measure(Band *band);
    static void fitText(const Item &item, Placed &p);
    static Growths growthsOf(const QList<Placed> &placed);
    static void pushDown(QList<Placed> &placed);
    void refreshPageNumbers(QList<Placed> &placed);
    double heightOf(Band *band, const QList<Placed> &placed, bool continuation) const;
    PageItem pageItem(const Band *band, const Placed &p, double y) const;
    PageItem background(const Band *band, double y, double height) const;
    void place(Band *band, const QList<Placed> &placed, double height);
    void placeSplitting(Band *band, QList<Placed> placed);

    Page &page() { return doc_.pages.last(); }

    Document &doc_;
    Report *r_ = nullptr;
    int pageCounter_ = 0;
    // contentTop_: where the page's own rows begin (below its frame and the
    // headings it carries); frameBottom_: below the frame alone.
    double y_ = 0, bottom_ = 0, contentTop_ = 0, frameBottom_ = 0;
    bool pageOpen_ = false;
    bool firstPage_ = true;
    bool framing_ = false;   // printing the page's frame bands: no page breaks
    Band *title_ = nullptr, *pageHeader_ = nullptr, *columnHeader_ = nullptr, *detail_ = nullptr,
         *summary_ = nullptr, *pageFooter_ = nullptr;
    QList<Band *> groups_, subDetails_;
    QList<Item *> aggregates_;
    // The headings printed since the last row: they go to the next page with
    // it when it does not fit under them.
    Mark kept_;
    // Where the last row began (with the headings right above it): a total
    // that does not fit under it takes it to the next page.
    Mark lastRow_;
    // The open headings: one per group level (null where the header printed
    // nothing), the master row's whose block is printing and the
    // sub-detail's whose rows are printing.
    QList<HeadingRef> groupHeadings_;
    HeadingRef masterHeading_, subHeading_;
    qint64 placed_ = 0;        // items placed outside the frame, in this run
    double placedHeight_ = 0;  // the height they took
    qint64 pagePlaced_ = 0;    // placed_ where what lies on the current page began
};

void LayoutEngine::collectBands()
{
    const Report &r = *r_;
    title_ = r.band(BandType::Title);
    pageHeader_ = r.band(BandType::PageHeader);
    columnHeader_ = r.band(BandType::ColumnHeader);
    detail_ = r.band(BandType::Detail);
    summary_ = r.band(BandType::Summary);
    pageFooter_ = r.band(BandType::PageFooter);
    groups_ = r.bands(BandType::GroupHeader);
    subDetails_ = r.bands(BandType::SubDetail);
    aggregates_.clear();
    for (Band *b : r.bands())
        for (Item *it : b->items())
            if (it->kind() == ItemKind::Expression && !it->expression)
                aggregates_ << it;
}

void LayoutEngine::run(Report &report)
{
    r_ = &report;
    kept_ = Mark();
    lastRow_ = Mark();
    groupHeadings_.clear();
    masterHeading_.reset();
    subHeading_.reset();
    collectBands();
    report.runTime_ = QDateTime::currentDateTime();
    report.detailNumber_ = 0;
    report.newPageRequested_ = false;
    report.onPageNumberChanged_ = [this](int n) {
        pageCounter_ = n;
        if (pageOpen_)
            page().number = n;
    };
    struct Unhook {
        Report &r;
        ~Unhook() { r.onPageNumberChanged_ = nullptr; }
    } unhook{report};

    for (Item *it : aggregates_)
        it->resetAggregate();
    if (doc_.title.isEmpty())
        doc_.title = report.title;
    if (doc_.exports.isEmpty())
        doc_.exports = report.exportFilters;
    if (doc_.zoom <= 0)
        doc_.zoom = report.previewZoom;
    if (report.beforePrint)
        report.beforePrint(report);

    DataSource *ds = report.dataSource;
    const bool empty = ds && ds->isEmpty();
    if (empty && !report.printIfEmpty)
        return;

    firstPage_ = true;
    startPage();
    if (!ds) {
        report.detailNumber_ = 1;
        printDetail();
    } else if (!empty) {
        QVariantList previous;
        for (ds->first(); !ds->eof(); ds->next()) {
            const int pos = ds->position();
            const QVariantList keys = groupKeys();
            int changed = 0;
            if (report.detailNumber_ > 0) {
                changed = int(groups_.size());
                for (int i = 0; i < keys.size(); ++i)
                    if (keys[i] != previous[i]) {
                        changed = i;
                        break;
                    }
                if (changed < groups_.size()) {
                    // Footers print while their group's last record is current.
                    ds->setPosition(pos - 1);
                    printFooters(changed);
                    ds->setPosition(pos);
                }
            }
            for (int i = changed; i < groups_.size(); ++i) {
                groupHeadings_.resize(i);
                groupHeadings_.append(printHeading(groups_[i]));
            }
            previous = keys;
            ++report.detailNumber_;
            accumulate(ds);
            printDetail();
        }
        printFooters(0);
    }
    printBand(summary_);
    finishPage(true);
    if (report.afterPrint)
        report.afterPrint(report);
}

QVariantList LayoutEngine::groupKeys() const
{
    QVariantList keys;
    for (Band *g : groups_) {
        if (g->groupExpression)
            keys << g->groupExpression();
        else if (!g->groupField.isEmpty())
            keys << r_->dataSource->value(g->groupField);
        else
            keys << QVariant();
    }
    return keys;
}

void LayoutEngine::printFooters(int from)
{
    // A group's headings stay open until its footer has printed: a footer
    // that goes to the next page carries them there.
    for (int i = int(groups_.size()) - 1; i >= from; --i) {
        if (Band *f = groups_[i]->footer())
            printBand(f);
        if (groupHeadings_.size() > i)
            groupHeadings_.resize(i);
    }
}

void LayoutEngine::printDetail()
{
    const bool printed = printBand(detail_);
    printSubDetails();
    masterHeading_.reset();
    // A master's row under which its sub-details printed nothing heads
    // nothing: what follows does not take it to the next page.
    if (printed)
        kept_ = Mark();
}

void LayoutEngine::printSubDetails()
{
    for (Band *sub : subDetails_) {
        if (!sub->enabled)
            continue;
        if (sub->beforeRows)
            sub->beforeRows(*sub);
        DataSource *sds = sub->dataSource;
        if (!sds) {
            printBand(sub);
            continue;
        }
        const bool hasRows = !sds->isEmpty();
        if (!hasRows && !sub->printIfEmpty)
            continue;
        subHeading_ = printHeading(sub->header());
        for (; !sds->eof(); sds->next()) {
            accumulate(sds);
            printBand(sub);
        }
        printBand(sub->footer());
        subHeading_.reset();
    }
}

void LayoutEngine::accumulate(DataSource *source)
{
    for (Item *it : aggregates_) {
        DataSource *from = it->dataSource ? it->dataSource : r_->dataSource;
        if (from != source)
            continue;
        it->accumulate(it->field.isEmpty() ? QVariant() : source->value(it->field));
    }
}

void LayoutEngine::resetAfterPrint(Band *band)
{
    for (Item *it : band->items())
        if (it->kind() == ItemKind::Expression && it->resetAfterPrint)
            it->resetAggregate();
}

void LayoutEngine::startPage()
{
    const PageSetup &ps = r_->page;
    Page p;
    p.number = ++pageCounter_;
    p.paper = ps.paper;
    p.orientation = ps.orientation;
    p.size = ps.pageSize();
    p.content = ps.contentRect();
    doc_.pages.append(p);
    r_->pageNumber_ = pageCounter_;
    pageOpen_ = true;

    const QRectF content = ps.contentRect();
    y_ = content.top();
    bottom_ = content.bottom() - (pageFooter_ && pageFooter_->enabled ? pageFooter_->height : 0);
    framing_ = true;
    if (!firstPage_ || r_->firstPageHeader)
        printBand(pageHeader_);
    if (firstPage_)
        printBand(title_);
    printBand(columnHeader_);
    framing_ = false;
    firstPage_ = false;
    contentTop_ = frameBottom_ = y_;
    pagePlaced_ = placed_;
}

void LayoutEngine::finishPage(bool last)
{
    if (pageFooter_ && (!last || r_->lastPageFooter)) {
        framing_ = true;
        y_ = r_->page.contentRect().bottom() - pageFooter_->height;
        printBand(pageFooter_);
        framing_ = false;
    }
    pageOpen_ = false;
}

void LayoutEngine::pageBreak(const Mark *carry)
{
    const qsizetype from = doc_.pages.size() - 1;
    QList<PageItem> carried;
    double carriedHeight = 0, carriedFrom = 0;
    QList<HeadingRef> repeat = openHeadings();
    const bool carrying = carry && carry->page == from && carry->y > contentTop_ + layout_detail::Epsilon;
    if (carrying) {
        carried = page().items.mid(carry->items);
        page().items.resize(carry->items);
        carriedHeight = y_ - carry->y;
        carriedFrom = carry->y;
        // The headings the carried part printed itself go with it.
        repeat = carry->headings;
    }
    const bool keptCarried = carrying && carry == &kept_, rowCarried = carrying && carry == &lastRow_;
    const qint64 carriedPlaced = carrying ? carry->placed : placed_;
    kept_ = Mark();
    lastRow_ = Mark();
    finishPage(false);
    startPage();
    // A block that goes on here carries the headings of its columns.
    repeatHeadings(repeat);
    pagePlaced_ = carriedPlaced;
    if (!carrying)
        return;
    const Mark moved{doc_.pages.size() - 1, page().items.size(), y_, carriedPlaced, repeat};
    for (PageItem &it : carried) {
        it.rect.translate(0, y_ - carriedFrom);
        page().items << it;
    }
    y_ += carriedHeight;
    if (keptCarried)
        kept_ = moved;
    if (rowCarried)
        lastRow_ = moved;
}

void LayoutEngine::repeatHeadings(const QList<HeadingRef> &headings)
{
    for (const HeadingRef &h : headings) {
        if (!h)
            continue;
        for (PageItem it : h->items) {
            it.rect.translate(0, y_);
            page().items << it;
        }
        y_ += h->height;
    }
    contentTop_ = y_;
}

LayoutEngine::Mark LayoutEngine::mark() const
{
    return Mark{doc_.pages.size() - 1, doc_.pages.isEmpty() ? 0 : doc_.pages.last().items.size(), y_, placed_,
                openHeadings()};
}

QList<LayoutEngine::HeadingRef> LayoutEngine::openHeadings() const
{
    QList<HeadingRef> open;
    for (const HeadingRef &h : groupHeadings_)
        if (h)
            open << h;
    if (masterHeading_)
        open << masterHeading_;
    if (subHeading_)
        open << subHeading_;
    return open;
}

LayoutEngine::HeadingRef LayoutEngine::printHeading(Band *band)
{
    const qint64 before = placed_;
    const double heightBefore = placedHeight_;
    printBand(band);
    const qint64 count = placed_ - before;
    // Only a heading laid out whole on the current page is repeated.
    if (count <= 0 || before < pagePlaced_ || count > page().items.size())
        return nullptr;
    auto h = std::make_shared<Heading>();
    h->height = placedHeight_ - heightBefore;
    const double top = y_ - h->height;
    h->items = page().items.mid(page().items.size() - count);
    for (PageItem &it : h->items)
        it.rect.translate(0, -top);
    return h;
}

LayoutEngine::HeadingRef LayoutEngine::masterHeading(Band *band, const QList<Placed> &placed) const
{
    if (band->headingHeight <= 0)
        return nullptr;
    auto h = std::make_shared<Heading>();
    h->height = band->headingHeight;
    if (band->color.isValid() && band->color != QColor(Qt::white))
        h->items << background(band, 0, band->headingHeight);
    for (const Placed &p : placed) {
        if (p.design.bottom() > band->headingHeight + layout_detail::Epsilon)
            continue;
        h->items << pageItem(band, p, 0);
        h->height = std::max(h->height, p.rect.bottom()); // a text of it that grew
    }
    return h;
}

bool LayoutEngine::fitsOnNextPage(const Mark &from, double height) const
{
    if (!from.valid() || from.page != doc_.pages.size() - 1 || from.y <= contentTop_ + layout_detail::Epsilon)
        return false;
    double room = bottom_ - frameBottom_;
    for (const HeadingRef &h : from.headings)
        room -= h ? h->height : 0;
    return y_ - from.y + height <= room + layout_detail::Epsilon;
}

bool LayoutEngine::keepsWithNext(const Band *band) const
{
    for (; band; band = band->owner()) {
        if (band->type() == BandType::GroupHeader || band->type() == BandType::SubDetailHeader)
            return true;
        // A master's row heads the rows its sub-details print under it.
        if (band->type() == BandType::Detail)
            return std::any_of(subDetails_.cbegin(), subDetails_.cend(), [](const Band *b) { return b->enabled; });
        if (band->type() != BandType::Child)
            return false;
    }
    return false;
}

bool LayoutEngine::keepsWithPrevious(const Band *band)
{
    for (; band; band = band->owner()) {
        if (band->keepWithPrevious || band->type() == BandType::GroupFooter
            || band->type() == BandType::SubDetailFooter || band->type() == BandType::Summary)
            return true;
        if (band->type() != BandType::Child)
            return false;
    }
    return false;
}

bool LayoutEngine::printBand(Band *band)
{
    if (!band || !band->enabled)
        return false;
    bool print = true;
    if (band->beforePrint)
        band->beforePrint(*band, print);
    if (!print) {
        resetAfterPrint(band);
        return false;
    }
    if (!framing_ && (band->forceNewPage || r_->newPageRequested_)) {
        r_->newPageRequested_ = false;
        if (y_ > contentTop_ + layout_detail::Epsilon)
            pageBreak();
    }
    const bool heading = !framing_ && keepsWithNext(band);
    if (heading && !kept_.valid())
        kept_ = mark();
    QList<Placed> placed = measure(band);
    const double height = heightOf(band, placed, false);
    if (framing_) {
        place(band, placed, height);
    } else {
        if (y_ + height > bottom_ + layout_detail::Epsilon && y_ > contentTop_ + layout_detail::Epsilon) {
            // A heading never ends a page without the first row under it,
            // and a total goes to the next page with the last row it totals
            // when both fit there.
            const Mark *carry = &kept_;
            if (!kept_.valid() && keepsWithPrevious(band) && fitsOnNextPage(lastRow_, height))
                carry = &lastRow_;
            pageBreak(carry);
            refreshPageNumbers(placed);
        }
        // A row begins with the headings printed right above it.
        const Mark row = kept_.valid() ? kept_ : mark();
        if (y_ + height > bottom_ + layout_detail::Epsilon) {
            kept_ = Mark();
            placeSplitting(band, placed);
        } else {
            place(band, placed, height);
            if (band == detail_)
                masterHeading_ = masterHeading(band, placed);
        }
        if (!heading)
            kept_ = Mark();
        if (band->type() == BandType::Detail || band->type() == BandType::SubDetail)
            lastRow_ = row;
    }
    if (band->afterPrint)
        band->afterPrint(*band);
    resetAfterPrint(band);
    printBand(band->child());
    return true;
}

QString LayoutEngine::textOf(Item &item) const
{
    const Report &r = *r_;
    switch (item.kind()) {
    case ItemKind::Label:
        return item.caption;
    case ItemKind::DataText: {
        DataSource *ds = item.dataSource;
        if (!ds || item.field.isEmpty())
            return {};
        if (item.mask.isEmpty())
            return ds->displayText(item.field);
        const auto *rows = dynamic_cast<const RowsDataSource *>(ds);
        return displayValue(ds->value(item.field), rows ? rows->fieldType(item.field) : FieldType::Unknown,
                            item.mask);
    }
    case ItemKind::Expression: {
        if (item.expression)
            return displayValue(item.expression(), FieldType::Unknown, item.mask);
        return displayValue(item.aggregateResult(),
                            item.aggregate == Aggregate::Count ? FieldType::Unknown : FieldType::Float, item.mask);
    }
    case ItemKind::SystemData: {
        const QDateTime now = r.runTime();
        switch (item.system) {
        case SystemField::PageNumber: return item.caption + QString::number(r.pageNumber());
        case SystemField::Date: return item.caption + text::dateToStr(now.date());
        case SystemField::Time: return item.caption + text::formatDateTime(QStringLiteral("hh:nn:ss"), now);
        case SystemField::DateTime:
            return item.caption + text::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), now);
        case SystemField::DetailNumber: return item.caption + QString::number(r.detailNumber());
        case SystemField::ReportTitle: return item.caption + r.title;
        }
        return item.caption;
    }
    case ItemKind::Shape:
    case ItemKind::Picture:
        break;
    }
    return {};
}

QList<LayoutEngine::Placed> LayoutEngine::measure(Band *band)
{
    QList<Placed> out;
    for (Item *item : band->items()) {
        if (!item->enabled)
            continue;
        Placed p;
        p.item = item;
        p.rect = item->rect;
        if (p.isText()) {
            // A column hidden by giving it no width prints nothing.
            if (!item->autoSize && item->rect.width() <= 0)
                continue;
            p.text = textOf(*item);
            if (!p.text.isEmpty() && item->onPrint)
                item->onPrint(*item, p.text);
            if (!item->enabled)
                continue;
            p.rect = item->rect; // the hook may have moved it
            fitText(*item, p);
        }
        p.design = item->rect;
        out << p;
    }
    pushDown(out);
    return out;
}

void LayoutEngine::fitText(const Item &item, Placed &p)
{
    using layout_detail::Epsilon;
    p.font = printFont(item.font);
    layout_detail::Metrics fm(p.font);
    p.lineHeight = fm.height();
    const QString text = QString(p.text).remove(QLatin1Char('\r'));
    const double width = p.rect.width();
    if (item.autoSize && !item.wordWrap) {
        p.lines = text.split(QLatin1Char('\n'));
        const double dw = layout_detail::widestLine(fm, p.lines) - width;
        if (item.alignment & Qt::AlignRight)
            p.rect.adjust(-dw, 0, 0, 0);
        else if (item.alignment & Qt::AlignHCenter)
            p.rect.adjust(-dw / 2, 0, dw / 2, 0);
        else
            p.rect.setWidth(width + dw);
    } else if (layout_detail::isNumber(text)) {
        // A figure prints whole on one line: where its box is too narrow its
        // font shrinks, down to MinimumPoints; if it still does not fit it
        // runs past its box rather than lose a digit.
        p.lines = QStringList{text};
        const layout_detail::Metrics design = fm;
        fm = layout_detail::shrinkToFit(p.font, width, [&text](const layout_detail::Metrics &m) { return m.advance(text); });
        p.lineHeight = fm.height();
        p.overflow = fm.advance(text) > width + Epsilon;
        p.shift = layout_detail::baselineShift(p.rect, item.alignment, design, fm);
    } else {
        // A text wider than its box wraps at its words, and one with more
        // lines than its box holds makes the box (and its band) taller: no
        // word of it is lost. A word wider than the box (a code, a long
        // name) is not broken while a smaller type holds it: the text's font
        // shrinks as a figure's does; only past that is it broken at the edge.
        p.lines = text.split(QLatin1Char('\n'));
        if (item.wordWrap || layout_detail::widestInk(fm, p.lines) > width + Epsilon) {
            const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            const layout_detail::Metrics design = fm;
            fm = layout_detail::shrinkToFit(p.font, width, [&words](const layout_detail::Metrics &m) {
                return layout_detail::widestLine(m, words);
            });
            p.lineHeight = fm.height();
            p.lines = layout_detail::wrapPrinted(p.font, text, width);
            if (p.lines.size() == 1)
                p.shift = layout_detail::baselineShift(p.rect, item.alignment, design, fm);
        }
        const qsizetype lines = p.lines.size();
        const double needed = lines * p.lineHeight;
        const qsizetype room = std::max(1, int(std::floor(p.rect.height() / p.lineHeight + 0.25)));
        if ((item.autoStretch && needed > p.rect.height() + Epsilon) || lines > room) {
            // Each line more than the box holds makes it a line taller, so
            // that what the box leaves round its lines (the room inside a
            // cell, above its rule) stays.
            const QRectF own = p.rect;
            const qsizetype held = std::min(lines, room);
            p.heldBottom = std::min(own.bottom(), layout_detail::inkBottom(own, item.alignment, held * p.lineHeight));
            p.rect.setHeight(std::max(needed, own.height() + (lines - held) * p.lineHeight));
            p.stretched = true;
        }
    }
}

double LayoutEngine::Growths::shiftAt(double y) const
{
    double s = 0;
    for (const Growth &g : list)
        if (g.bottom <= y + layout_detail::Epsilon)
            s = std::max(s, g.shift + g.by);
    return s;
}

double LayoutEngine::Growths::total() const
{
    double s = 0;
    for (const Growth &g : list)
        s = std::max(s, g.shift + g.by);
    return s;
}

LayoutEngine::Growths LayoutEngine::growthsOf(const QList<Placed> &placed)
{
    // What starts below the last line a text's own box held lies below it,
    // even where the boxes of two rows overlap a little.
    Growths gs;
    for (const Placed &p : placed)
        if (p.stretched && p.rect.height() > p.design.height() + layout_detail::Epsilon)
            gs.list.append({p.design.top(), p.heldBottom, p.rect.height() - p.design.height(), 0});
    std::sort(gs.list.begin(), gs.list.end(), [](const Growth &a, const Growth &b) { return a.top < b.top; });
    // A text that grew moves down by what grew above it.
    for (qsizetype i = 0; i < gs.list.size(); ++i)
        for (qsizetype j = 0; j < i; ++j)
            if (gs.list[j].bottom <= gs.list[i].top + layout_detail::Epsilon)
                gs.list[i].shift = std::max(gs.list[i].shift, gs.list[j].shift + gs.list[j].by);
    return gs;
}

void LayoutEngine::pushDown(QList<Placed> &placed)
{
    // What lies below a text that grew moves down by its growth; a shape that
    // reaches below the text's old bottom (a frame, a rule between columns)
    // grows with it.
    const Growths gs = growthsOf(placed);
    if (gs.list.isEmpty())
        return;
    for (Placed &p : placed) {
        const double top = gs.shiftAt(p.design.top());
        if (p.isText() || p.item->kind() == ItemKind::Picture) {
            p.rect.translate(0, top);
        } else {
            const double bottom = gs.shiftAt(p.design.bottom());
            p.rect.setTop(p.rect.top() + top);
            p.rect.setBottom(p.rect.bottom() + bottom);
        }
    }
}

void LayoutEngine::refreshPageNumbers(QList<Placed> &placed)
{
    for (Placed &p : placed)
        if (p.item->kind() == ItemKind::SystemData && p.item->system == SystemField::PageNumber) {
            p.text = textOf(*p.item);
            if (!p.text.isEmpty() && p.item->onPrint)
                p.item->onPrint(*p.item, p.text);
            p.lines = QStringList{p.text};
        }
}

double LayoutEngine::heightOf(Band *band, const QList<Placed> &placed, bool continuation) const
{
    if (continuation) {
        double h = 0;
        for (const Placed &p : placed)
            h = std::max(h, p.rect.bottom());
        return h;
    }
    // The band grows with its texts, and holds every line of them.
    double h = band->height + growthsOf(placed).total();
    for (const Placed &p : placed)
        if (p.isText() && !p.lines.isEmpty())
            h = std::max(h, layout_detail::inkBottom(p.rect, p.alignment(), p.lines.size() * p.lineHeight) + p.shift);
    return h;
}

PageItem LayoutEngine::background(const Band *band, double y, double height) const
{
    PageItem bg;
    bg.kind = PageItem::Shape;
    bg.name = band->name();
    bg.band = band->name();
    bg.rect = QRectF(r_->page.contentRect().left(), y, band->width(), height);
    bg.pen = QPen(Qt::NoPen);
    bg.brush = QBrush(band->color);
    return bg;
}

PageItem LayoutEngine::pageItem(const Band *band, const Placed &p, double y) const
{
    const Item &it = *p.item;
    PageItem pi;
    pi.name = it.name;
    pi.band = band->name();
    pi.rect = p.rect.translated(r_->page.contentRect().left(), y);
    switch (it.kind()) {
    case ItemKind::Shape:
        pi.kind = PageItem::Shape;
        pi.shape = it.shape;
        pi.pen = it.pen;
        pi.brush = it.brush;
        break;
    case ItemKind::Picture:
        pi.kind = PageItem::Picture;
        pi.picture = it.picture;
        pi.stretch = it.stretch;
        break;
    default:
        pi.kind = PageItem::Text;
        pi.text = p.text;
        pi.lines = p.lines;
        pi.lineHeight = p.lineHeight;
        pi.shift = p.shift;
        pi.font = p.font;
        pi.color = it.color;
        pi.background = it.background;
        pi.alignment = it.alignment;
        pi.clip = !it.autoSize && !p.overflow;
        if (it.kind() == ItemKind::SystemData && it.system == SystemField::PageNumber)
            pi.pageNumber = r_->pageNumber();
        break;
    }
    return pi;
}

void LayoutEngine::place(Band *band, const QList<Placed> &placed, double height)
{
    Page &pg = page();
    const qsizetype first = pg.items.size();
    if (band->color.isValid() && band->color != QColor(Qt::white))
        pg.items << background(band, y_, height);
    for (const Placed &p : placed)
        pg.items << pageItem(band, p, y_);
    if (!framing_) {
        placed_ += pg.items.size() - first;
        placedHeight_ += height;
    }
    y_ += height;
}

void LayoutEngine::placeSplitting(Band *band, QList<Placed> rest)
{
    // A band taller than a whole page: its stretching texts go on over the
    // next pages; the other items print once, on the first part.
    bool first = true;
    for (;;) {
        const double room = bottom_ - y_;
        const double needed = heightOf(band, rest, !first);
        if (needed <= room + layout_detail::Epsilon) {
            place(band, rest, needed);
            return;
        }
        QList<Placed> now, later;
        for (const Placed &p : rest) {
            if (!p.stretched) {
                if (first)
                    now << p;
                continue;
            }
            const int fit = std::clamp(int(std::floor((room - p.rect.top()) / p.lineHeight + layout_detail::Epsilon)), 0,
                                       int(p.lines.size()));
            if (fit > 0) {
                Placed part = p;
                part.lines = p.lines.mid(0, fit);
                part.rect.setHeight(fit * p.lineHeight);
                now << part;
            }
            if (fit < p.lines.size()) {
                Placed part = p;
                part.lines = p.lines.mid(fit);
                part.rect.moveTop(0);
                part.rect.setHeight(part.lines.size() * p.lineHeight);
                later << part;
            }
        }
        const bool progress = !now.isEmpty();
        place(band, now, room);
        if (later.isEmpty())
            return;
        if (!progress && y_ - room <= contentTop_ + layout_detail::Epsilon) {
            // Not even one line fits on an empty page: print the rest as it is.
            place(band, later, heightOf(band, later, true));
            return;
        }
        pageBreak();
        first = false;
        rest = later;
    }
}

Document layout(Report &report)
{
    return layout(QList<Report *>{&report});
}

Document layout(const QList<Report *> &parts)
{
    Document doc;
    LayoutEngine engine(doc);
    for (Report *r : parts)
        engine.run(*r);
    return doc;
}

} // namespace vek::report
