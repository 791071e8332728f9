#pragma once

#include <QDate>
#include <QString>

// Reading back what the system's fixed formats show: numbers with a decimal
// comma and optional "." between groups of three ("1.234,56", "-10", "0,5"),
// dates "dd/mm/yyyy". Grids sort by it and spreadsheet exports turn such texts
// into numbers and dates, as a paste into a spreadsheet would.
namespace vek::text {

struct DisplayedNumber {
    double value = 0;
    int decimals = 0;          // digits after the comma
    bool thousands = false;    // written with thousands separators
    bool leadingZero = false;  // an integral part of several digits beginning with 0 ("0010")
    int significantDigits = 0; // from the first non-zero digit to the last one ("17.530.864.219.753,08": 16)
};

// False for anything else (blanks around the number included).
bool readDisplayedNumber(const QString &text, DisplayedNumber *number);
// An invalid date unless the text is exactly dd/mm/yyyy and a real date.
QDate readDisplayedDate(const QString &text);

} // namespace vek::text
