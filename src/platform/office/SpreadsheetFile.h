#pragma once

// A spreadsheet file (.xlsx) of one sheet, written through libxlsxwriter, for
// the desktop's spreadsheet application to open: the caller sets values and
// formats with the spreadsheet's own codes (colour
// values 0xBBGGRR, number formats such as "@" and "0.00", the horizontal
// alignment codes), saves, and hands the file to the desktop
// (vek::ui::openFileWithDesktop).

#include <QDate>
#include <QHash>
#include <QString>
#include <memory>

namespace vek::office {

// Horizontal alignment codes as the spreadsheet application takes them.
namespace align {
constexpr int General = 1;
constexpr int Left = -4131;     // also 2
constexpr int Center = -4108;   // also 3
constexpr int Right = -4152;    // also 4
constexpr int Fill = 5;
constexpr int Justify = -4130;  // also 6
constexpr int CenterAcrossSelection = 7;
constexpr int Distributed = -4117;
} // namespace align

// Significant digits a spreadsheet shows of a number.
constexpr int MaxNumberDigits = 15;

struct CellStyle {
    int background = -1;           // colour value 0xBBGGRR; -1: none
    bool bold = false;
    double fontSize = 0;           // points; 0: the sheet's standard font size (11)
    QString numberFormat{};        // "@" text, "0.00", "dd/mm/yyyy"...; empty: general
    int horizontalAlignment = 0;   // one of the codes above; 0: as the value's type says
    bool operator==(const CellStyle &o) const = default;
};

class SpreadsheetFile {
public:
    explicit SpreadsheetFile(const QString &fileName, const QString &sheetName = QStringLiteral("Plan1"));
    ~SpreadsheetFile();
    SpreadsheetFile(const SpreadsheetFile &) = delete;
    SpreadsheetFile &operator=(const SpreadsheetFile &) = delete;

    const QString &fileName() const { return fileName_; }

    // Rows and columns count from 1, as the sheet's cells are addressed (1, 1 is A1).
    void setText(int row, int column, const QString &text, const CellStyle &style = {});
    void setNumber(int row, int column, double value, const CellStyle &style = {});
    void setDate(int row, int column, QDate date, const CellStyle &style = {});
    // A text as a paste puts it into a cell: a number written in the system's
    // format ("1.234,56", "-3", "0,5") becomes a number that shows as it was
    // written, a date "dd/mm/yyyy" a date, anything else a text. Codes with a
    // leading zero ("0010") stay texts, and so does everything in a cell or
    // column whose number format is "@". A number of more significant digits
    // than a sheet's number holds (MaxNumberDigits: a wide total) stays its
    // text too, aligned right. An empty text leaves the cell empty.
    void setPasted(int row, int column, const QString &text, const CellStyle &style = {});

    // Cells of the column written afterwards without a style take this one.
    void setColumnStyle(int column, const CellStyle &style);
    const CellStyle *columnStyle(int column) const;
    // Width in characters of the standard font.
    void setColumnWidth(int column, double width);
    // Every column that holds something becomes as wide as its longest content.
    void autoFitColumns();

    // Writes the file; throws vek::Exception with the reason when it cannot.
    void save();

private:
    struct Impl;
    struct Column {
        CellStyle style;
        bool hasStyle = false;
        double width = -1;       // set explicitly
        double contentWidth = 0; // of the longest content written
    };
    void *format(const CellStyle &style);
    const CellStyle &styleFor(int column, const CellStyle &style) const;
    void measure(int column, const QString &shown, const CellStyle &style);
    void checkCell(int row, int column) const;

    QString fileName_;
    std::unique_ptr<Impl> impl_;
    QHash<int, Column> columns_;
    bool saved_ = false;
};

} // namespace vek::office
