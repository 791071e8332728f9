#pragma once

#include "platform/report/Report.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPen>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// The laid-out pages of a report: what every renderer draws and what tests
// read. Positions are page coordinates in report units (96 to the inch), from
// the page's top left corner.
namespace vek::report {

struct PageItem {
    enum Kind { Text, Shape, Picture };
    Kind kind = Text;
    QString name;                 // the item's (or band's) name
    QString band;                 // the band that printed it
    QRectF rect;

    QString text;                 // Text: the printed text
    QStringList lines;            // Text: as broken into lines
    double lineHeight = 0;
    double shift = 0;             // Text: its lines sit this far below where the box and alignment put them
                                  // (a text in a smaller type stands on the baseline of its row)
    QFont font;                   // the font drawn (Liberation family)
    QColor color;
    QColor background;            // invalid: transparent
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool clip = true;             // Text: cut at its rectangle (not for auto-sized texts)
    int pageNumber = 0;           // Text: printed by the page-number system data, whose text ends in this number

    ShapeKind shape = ShapeKind::Rectangle;
    QPen pen;
    QBrush brush;

    QImage picture;
    bool stretch = false;
};

struct Page {
    int number = 0;               // as printed by the page-number system data
    PaperSize paper = PaperSize::A4;
    Orientation orientation = Orientation::Portrait;
    QSizeF size;                  // units
    QRectF content;               // the page less its margins
    QList<PageItem> items;

    const PageItem *item(const QString &name) const; // the first of that name
    QList<const PageItem *> named(const QString &name) const; // every item of that name
    QString text(const QString &name) const;        // "" when there is no such text
    QStringList texts() const;                       // every text, in print order
};

struct Document {
    QString title;
    QList<ExportFormat> exports;  // the report's export filters (of the first part)
    int zoom = 0;                 // the preview's zoom in percent (of the first part that has one); 0: fit the page
    QList<Page> pages;

    int pageCount() const { return int(pages.size()); }
    QStringList texts() const;
};

// Numbers the pages 1 to the last, in order: each page's number and the
// page-number texts on it (several reports joined into one document).
void numberPagesInOrder(Document &doc);

} // namespace vek::report
