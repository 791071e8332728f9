#pragma once

#include "platform/report/DataSource.h"
#include "platform/text/Decimal.h"

#include <QBrush>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// A band report: a page set-up, bands printed by the layout engine as the data
// walks, and printable items on the bands. Coordinates are screen units, 96 to
// the inch, measured from the band's top left corner inside the page margins.
namespace vek::report {

constexpr double UnitsPerInch = 96.0;
inline double mmToUnits(double mm) { return mm * UnitsPerInch / 25.4; }

enum class PaperSize { A4, Letter };
enum class Orientation { Portrait, Landscape };

struct PageSetup {
    PaperSize paper = PaperSize::A4;
    Orientation orientation = Orientation::Portrait;
    // Margins in millimetres: the system's reports use 10 at the top, left and
    // right, and 20 at the bottom.
    double topMargin = 10, bottomMargin = 20, leftMargin = 10, rightMargin = 10;

    QSizeF pageSize() const;     // units, in the page's orientation
    QRectF contentRect() const;  // the page less its margins, units
    double contentWidth() const { return contentRect().width(); }
};

enum class ItemKind { Label, DataText, Expression, SystemData, Shape, Picture };
enum class ShapeKind { Rectangle, RoundRect, Ellipse, HorizontalLine, VerticalLine, LeftAndRight, TopAndBottom };
enum class SystemField { PageNumber, Date, Time, DateTime, DetailNumber, ReportTitle };
enum class Aggregate { Sum, Count, Average, Minimum, Maximum };
// What the preview can save a report's pages as: comma-separated text, an HTML
// table, plain text laid out in columns.
enum class ExportFormat { Csv, Html, Text };

class Band;
class Report;

// One printable control. Its properties are public, as the properties of a
// control on a report form; hooks may change them while the report prints,
// and a change stays until it is changed again.
class Item {
public:
    ItemKind kind() const { return kind_; }
    Band *band() const { return band_; }

    QString name;
    QRectF rect;                  // in the band
    bool enabled = true;          // false: not printed

    // Texts
    QString caption;              // a label's text; the prefix of system data
    QFont font;                   // design family ("Arial"...) and points
    QColor color = Qt::black;
    QColor background;            // invalid: transparent
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    bool autoSize = false;        // an unwrapped text's width follows the text
    bool autoStretch = false;     // the height follows the wrapped text; the band grows
    QString mask;                 // display pattern of data texts and expressions

    DataSource *dataSource = nullptr; // data text; aggregate (null: the report's data)
    QString field;
    SystemField system = SystemField::PageNumber;
    Aggregate aggregate = Aggregate::Sum;
    std::function<QVariant()> expression; // a computed expression instead of an aggregate
    bool resetAfterPrint = false; // aggregate starts again after its band is printed

    // Shapes and pictures
    ShapeKind shape = ShapeKind::Rectangle;
    QPen pen = QPen(Qt::black, 1);
    QBrush brush = QBrush(Qt::white);
    QImage picture;
    bool stretch = false;         // the picture fills the rectangle

    // Runs when the item is printed and its text is not empty; may change the
    // text or the item (enabled = false leaves it out).
    std::function<void(Item &, QString &text)> onPrint;

    double aggregateValue() const;
    // The value the aggregate prints: a sum as an exact decimal
    // (vek::text::Decimal: every cent of a total of any width), a count as an
    // integer, the others as doubles.
    QVariant aggregateResult() const;

private:
    friend class Band;
    friend class LayoutEngine;
    Item(ItemKind kind, Band *band) : kind_(kind), band_(band) {}
    void accumulate(const QVariant &value);
    void resetAggregate();

    ItemKind kind_;
    Band *band_;
    double sum_ = 0, min_ = 0, max_ = 0;
    text::Decimal exactSum_;
    bool exact_ = true; // false once a value lay beyond the decimals' range
    qint64 count_ = 0;
};

enum class BandType {
    Title,            // once, at the top of the first page
    PageHeader,       // at the top of every page
    ColumnHeader,     // under the page header, on every page
    GroupHeader,      // when its group key changes
    Detail,           // once per record
    SubDetail,        // once per record of its own data, after each detail
    SubDetailHeader,
    SubDetailFooter,
    GroupFooter,      // at the end of its group
    Summary,          // once, after the last record
    PageFooter,       // at the bottom of every page
    Child             // right after the band it belongs to
};

class Band {
public:
    BandType type() const { return type_; }
    const QString &name() const { return name_; }
    Report *report() const { return report_; }
    double width() const;         // the report's content width

    double height = 0;
    bool enabled = true;
    QColor color;                 // background; invalid or white: none drawn
    bool forceNewPage = false;    // starts on a new page
    // Goes to the next page with the row printed before it, when the two fit
    // there, rather than alone: a total (group and sub-detail footers and the
    // summary always keep with their last row).
    bool keepWithPrevious = false;

    // Group header: the key (a field of the report's data, or an expression).
    QString groupField;
    std::function<QVariant()> groupExpression;
    // Detail of a report with sub-details: the height of the part at its top
    // that names the master row (a reinsurer's name). A page the row's block
    // goes on to (its sub-detail rows, a child band continued) prints the
    // items that lie wholly in that part again at its top, as they printed.
    // 0: nothing is repeated.
    double headingHeight = 0;
    // Sub-detail: the rows printed for each record of the report's data.
    DataSource *dataSource = nullptr;
    bool printIfEmpty = false;    // sub-detail: header and footer also without rows

    // Runs before the band prints; setting print to false skips the band (and
    // its child). After it the texts are computed.
    std::function<void(Band &, bool &print)> beforePrint;
    std::function<void(Band &)> afterPrint;
    // Sub-detail: runs for each master record before its rows are read, where
    // a report reopens the detail data for the master's key.
    std::function<void(Band &)> beforeRows;

    Item *addLabel(const QString &name, const QRectF &rect, const QString &caption);
    Item *addDataText(const QString &name, const QRectF &rect, DataSource *source, const QString &field,
                      const QString &mask = {});
    Item *addAggregate(const QString &name, const QRectF &rect, Aggregate aggregate, const QString &field,
                       const QString &mask = {}, DataSource *source = nullptr);
    Item *addExpression(const QString &name, const QRectF &rect, std::function<QVariant()> expression,
                        const QString &mask = {});
    Item *addSystemData(const QString &name, const QRectF &rect, SystemField field, const QString &prefix = {});
    Item *addShape(const QString &name, const QRectF &rect, ShapeKind shape);
    Item *addPicture(const QString &name, const QRectF &rect, const QImage &picture, bool stretch = false);

    Item *item(const QString &name) const;
    QList<Item *> items() const;
    void removeItem(Item *item);

    // The band printed right after this one (created on first use).
    Band *addChild(const QString &name, double height);
    Band *child() const { return child_; }
    // Group footer of a group header; header and footer of a sub-detail.
    Band *addFooter(const QString &name, double height);
    Band *addHeader(const QString &name, double height);
    Band *footer() const { return footer_; }
    Band *header() const { return header_; }
    Band *owner() const { return owner_; } // the band a child, footer or header belongs to

private:
    friend class Report;
    Band(Report *report, BandType type, const QString &name, double height);
    Item *add(ItemKind kind, const QString &name, const QRectF &rect);

    Report *report_;
    BandType type_;
    QString name_;
    std::vector<std::unique_ptr<Item>> items_;
    Band *child_ = nullptr;
    Band *footer_ = nullptr;
    Band *header_ = nullptr;
    Band *owner_ = nullptr;
};

class Report {
public:
    explicit Report(const QString &name = {});
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    QString name;
    QString title;                // the document's title
    PageSetup page;
    DataSource *dataSource = nullptr; // none: the detail prints once
    QFont font;                   // font of new items (Arial 8)
    bool printIfEmpty = true;     // headers, title and summary also without records
    bool firstPageHeader = true;  // the page header also on the first page
    bool lastPageFooter = true;   // the page footer also on the last page
    QList<ExportFormat> exportFilters; // what its preview can save the pages as
    int previewZoom = 0;          // the preview opens at this zoom in percent; 0: the page fits the window

    // Runs at the start of every run (each preview, each print): the place to
    // zero a report's own running totals.
    std::function<void(Report &)> beforePrint;
    std::function<void(Report &)> afterPrint;

    Band *addBand(BandType type, const QString &name, double height);
    // A group header keyed on a field of the report's data; groups nest in the
    // order they are added, the first outermost.
    Band *addGroup(const QString &name, double height, const QString &field);
    Band *band(const QString &name) const;
    Band *band(BandType type) const;     // the first of that type
    QList<Band *> bands() const;         // in order of creation, children and footers included
    QList<Band *> bands(BandType type) const;
    Item *item(const QString &name) const;

    // While the report runs: the page being filled, numbered across the parts
    // of a composite document; setting it renumbers the current page.
    int pageNumber() const { return pageNumber_; }
    void setPageNumber(int number);
    int detailNumber() const { return detailNumber_; }
    // Asks for a new page before the next band.
    void newPage() { newPageRequested_ = true; }
    // The date and time printed by system data: the start of the run, unless fixed.
    QDateTime runTime() const;
    void setFixedTime(const QDateTime &time) { fixedTime_ = time; }

private:
    friend class Band;
    friend class LayoutEngine;
    std::vector<std::unique_ptr<Band>> bands_;
    int pageNumber_ = 0;
    int detailNumber_ = 0;
    bool newPageRequested_ = false;
    QDateTime runTime_;
    QDateTime fixedTime_;
    std::function<void(int)> onPageNumberChanged_;
};

// The fonts reports are designed in mapped to the metric-compatible fonts
// installed here, so that a text keeps its designed width: Arial and MS Sans Serif to Liberation Sans, Courier New to Liberation
// Mono, Times New Roman to Liberation Serif.
QFont printFont(const QFont &designFont);
QFont designFont(const QString &family, double points, bool bold = false, bool italic = false);

} // namespace vek::report
