/*
 * Fills one worksheet through libxlsxwriter and writes it out as an .xlsx file. Each cell setter
 * checks the position, settles the style, writes the cell with a cached format and records how
 * wide the content shows. Those widths and the column styles gather in columns_ and reach the
 * sheet in save(), so autoFitColumns belongs after the cells and before save(). save() closes the
 * workbook, and cells can't be written after it.
 */
#include "platform/office/SpreadsheetFile.h"

#include "platform/core/Exception.h"
#include "platform/text/DisplayedValues.h"
#include "platform/text/Format.h"

#include <QList>
#include <xlsxwriter.h>

namespace vek::office {

namespace spreadsheet_detail {

// Codes without a case, 0 and General among them, give LXW_ALIGN_NONE, which is zero; format()
// then sets no alignment.
uint8_t alignmentOf(int code)
{
    switch (code) {
    case align::Left: case 2: return LXW_ALIGN_LEFT;
    case align::Center: case 3: return LXW_ALIGN_CENTER;
    case align::Right: case 4: return LXW_ALIGN_RIGHT;
    case align::Fill: return LXW_ALIGN_FILL;
    case align::Justify: case 6: return LXW_ALIGN_JUSTIFY;
    case align::CenterAcrossSelection: return LXW_ALIGN_CENTER_ACROSS;
    case align::Distributed: return LXW_ALIGN_DISTRIBUTED;
    default: return LXW_ALIGN_NONE;
    }
}

} // namespace spreadsheet_detail

// Keeps the library's types out of the header. The workbook owns the sheet and the formats, so
// these pointers are dead once it is closed.
struct SpreadsheetFile::Impl {
    lxw_workbook *workbook = nullptr;
    lxw_worksheet *sheet = nullptr;
    QList<QPair<CellStyle, lxw_format *>> formats;
};

SpreadsheetFile::SpreadsheetFile(const QString &fileName, const QString &sheetName)
    : fileName_(fileName), impl_(std::make_unique<Impl>())
{
    impl_->workbook = workbook_new(fileName.toUtf8().constData());
    if (!impl_->workbook)
        throw vek::Exception(QStringLiteral("Não foi possível criar a planilha %1.").arg(fileName));
    impl_->sheet = workbook_add_worksheet(impl_->workbook, sheetName.toUtf8().constData());
}

SpreadsheetFile::~SpreadsheetFile()
{
    // An unsaved workbook is closed here because that is how the library frees it. The result is
    // ignored, as a destructor must not throw.
    if (!saved_ && impl_->workbook)
        workbook_close(impl_->workbook);   // frees it; the half-made file is the caller's to delete
}

// Returns an lxw_format as void *, since the header doesn't know the type. Null stands for the
// workbook's default format.
void *SpreadsheetFile::format(const CellStyle &style)
{
    if (style == CellStyle())
        return nullptr;
    // Equal styles share one format, so a large sheet doesn't add a format to the workbook for
    // each cell.
    for (const auto &f : impl_->formats)
        if (f.first == style)
            return f.second;
    lxw_format *f = workbook_add_format(impl_->workbook);
    if (style.background >= 0) {
        const int c = style.background;
        format_set_pattern(f, LXW_PATTERN_SOLID);
        // Swaps the outer bytes, as the library wants 0xRRGGBB: 0xFF8000 (blue FF, green 80, red
        // 00) becomes 0x0080FF.
        format_set_bg_color(f, lxw_color_t(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF)));
    }
    if (style.bold)
        format_set_bold(f);
    if (style.fontSize > 0)
        format_set_font_size(f, style.fontSize);
    if (!style.numberFormat.isEmpty())
        format_set_num_format(f, style.numberFormat.toUtf8().constData());
    if (const uint8_t a = spreadsheet_detail::alignmentOf(style.horizontalAlignment))
        format_set_align(f, a);
    impl_->formats << qMakePair(style, f);
    return f;
}

// Styles are not merged: a cell style that sets just bold replaces the column's style whole,
// number format included. The reference leads to the argument or into columns_, so it must not
// outlive either.
const CellStyle &SpreadsheetFile::styleFor(int column, const CellStyle &style) const
{
    if (style == CellStyle())
        if (const CellStyle *c = columnStyle(column))
            return *c;
    return style;
}

const CellStyle *SpreadsheetFile::columnStyle(int column) const
{
    auto it = columns_.constFind(column);
    return it != columns_.cend() && it->hasStyle ? &it->style : nullptr;
}

void SpreadsheetFile::measure(int column, const QString &shown, const CellStyle &style)
{
    qsizetype longest = 0;
    for (const QString &line : shown.split(QLatin1Char('\n')))
        longest = qMax(longest, line.size());
    const double size = style.fontSize > 0 ? style.fontSize : 11.0;
    // Counted in characters of the standard 11 point font: ten bold characters at 22 points give
    // 10 * 2 * 1.1 = 22.
    const double w = double(longest) * (size / 11.0) * (style.bold ? 1.1 : 1.0);
    Column &c = columns_[column];
    // The width only grows: overwriting a cell with a shorter text doesn't narrow it.
    c.contentWidth = qMax(c.contentWidth, w);
}

void SpreadsheetFile::checkCell(int row, int column) const
{
    // After save() the workbook is gone, so writing a cell would reach freed memory.
    if (saved_)
        throw vek::Exception(QStringLiteral("A planilha %1 já foi gravada.").arg(fileName_));
    // The limits are those of an .xlsx sheet; the setters subtract 1 because the library counts
    // from 0.
    if (row < 1 || column < 1 || row > 1048576 || column > 16384)
        throw vek::Exception(QStringLiteral("Célula (%1, %2) fora da planilha.").arg(row).arg(column));
}

void SpreadsheetFile::setText(int row, int column, const QString &text, const CellStyle &style)
{
    checkCell(row, column);
    const CellStyle &s = styleFor(column, style);
    worksheet_write_string(impl_->sheet, lxw_row_t(row - 1), lxw_col_t(column - 1), text.toUtf8().constData(),
                           static_cast<lxw_format *>(format(s)));
    measure(column, text, s);
}

void SpreadsheetFile::setNumber(int row, int column, double value, const CellStyle &style)
{
    checkCell(row, column);
    const CellStyle &s = styleFor(column, style);
    worksheet_write_number(impl_->sheet, lxw_row_t(row - 1), lxw_col_t(column - 1), value,
                           static_cast<lxw_format *>(format(s)));
    // Measured as the number will show, which may be longer or shorter than its plain digits.
    measure(column, s.numberFormat.isEmpty() ? vek::text::floatToStr(value) : vek::text::formatFloat(s.numberFormat, value), s);
}

void SpreadsheetFile::setDate(int row, int column, QDate date, const CellStyle &style)
{
    checkCell(row, column);
    // A copy, because the default date format may be added and the column's own style must not
    // change.
    CellStyle s = styleFor(column, style);
    if (s.numberFormat.isEmpty())
        s.numberFormat = QStringLiteral("dd/mm/yyyy");
    lxw_datetime dt{date.year(), date.month(), date.day(), 0, 0, 0};
    worksheet_write_datetime(impl_->sheet, lxw_row_t(row - 1), lxw_col_t(column - 1), &dt,
                             static_cast<lxw_format *>(format(s)));
    measure(column, QStringLiteral("00/00/0000"), s);
}

void SpreadsheetFile::setPasted(int row, int column, const QString &text, const CellStyle &style)
{
    checkCell(row, column);
    if (text.isEmpty())
        return;
    CellStyle s = styleFor(column, style);
    // Comes before any reading of the text, so digits in a text cell are not turned into a number.
    if (s.numberFormat == QLatin1String("@")) {
        setText(row, column, text, s);
        return;
    }
    vek::text::DisplayedNumber n;
    if (vek::text::readDisplayedNumber(text, &n) && !n.leadingZero) {
        // A sheet's number holds 15 significant digits: a total of more
        // (17.530.864.219.753,08) would show rounded, so it goes as its text.
        if (n.significantDigits > MaxNumberDigits) {
            // A text would otherwise go to the left, away from the numbers of its column; an
            // alignment already chosen is kept.
            if (s.horizontalAlignment == 0)
                s.horizontalAlignment = align::Right;
            setText(row, column, text, s);
            return;
        }
        // Rebuilds the look of the pasted number: "1.234,56" gets "#,##0.00", "0,5" gets "0.0",
        // and "-3" stays general. Format codes take "," and "." in these roles whatever the
        // system's locale.
        if (s.numberFormat.isEmpty() && (n.thousands || n.decimals > 0))
            s.numberFormat = QLatin1String(n.thousands ? "#,##0" : "0")
                             + (n.decimals > 0 ? QLatin1Char('.') + QString(n.decimals, QLatin1Char('0')) : QString());
        setNumber(row, column, n.value, s);
        return;
    }
    const QDate date = vek::text::readDisplayedDate(text);
    if (date.isValid()) {
        setDate(row, column, date, s);
        return;
    }
    // Whatever was read neither as a number nor as a date ends here, codes with a leading zero
    // included.
    setText(row, column, text, s);
}

// Cells already written keep their format; the style serves later cells and the column entry that
// save() writes.
void SpreadsheetFile::setColumnStyle(int column, const CellStyle &style)
{
    Column &c = columns_[column];
    c.style = style;
    c.hasStyle = true;
}

void SpreadsheetFile::setColumnWidth(int column, double width)
{
    columns_[column].width = width;
}

void SpreadsheetFile::autoFitColumns()
{
    // Replaces a width given by setColumnWidth where the column has content. One character is
    // added as a margin, and 255 is the widest column a sheet allows.
    for (auto it = columns_.begin(); it != columns_.end(); ++it)
        if (it->contentWidth > 0)
            it->width = qMin(255.0, it->contentWidth + 1.0);
}

void SpreadsheetFile::save()
{
    if (saved_)
        return;
    // One column entry per column: its width and its style together.
    for (auto it = columns_.cbegin(); it != columns_.cend(); ++it) {
        // A negative width means none was set. A column that was merely measured has no entry to
        // write and keeps the sheet's default.
        if (it->width < 0 && !it->hasStyle)
            continue;
        const auto col = lxw_col_t(it.key() - 1);
        worksheet_set_column(impl_->sheet, col, col, it->width < 0 ? LXW_DEF_COL_WIDTH : it->width,
                             static_cast<lxw_format *>(it->hasStyle ? format(it->style) : nullptr));
    }
    // Set before the close, which frees the workbook even when it fails: neither the destructor
    // nor another save() may close it again.
    saved_ = true;
    const lxw_error e = workbook_close(impl_->workbook);
    impl_->workbook = nullptr;
    if (e != LXW_NO_ERROR)
        throw vek::Exception(
            QStringLiteral("Não foi possível gravar a planilha %1: %2").arg(fileName_, QString::fromUtf8(lxw_strerror(e))));
}

} // namespace vek::office
