#pragma once

#include "platform/text/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// The process's fixed number and date formats: decimal ",", thousands ".",
// dates "dd/mm/yyyy", whatever the system locale says.
namespace vek::text {

constexpr QChar DecimalSeparator = QLatin1Char(',');
constexpr QChar ThousandSeparator = QLatin1Char('.');

// Number through a pattern: "0" a digit always written, "#" a digit written
// when significant, "." the decimal point (written ","), "," anywhere before
// it turns thousands separators on (written "."), up to three sections
// "positive;negative;zero", quoted texts and other characters kept around the
// number. The value is rounded half away from zero to the pattern's decimals.
// An empty pattern gives floatToStr. A double is taken as its shown
// digits (shownDecimal).
QString formatFloat(const QString &pattern, double value);
// The same for an exact decimal (a total), from its own digits: 2 x
// 8765432109876,54 is "17.530.864.219.753,08" through "#,##0.00", where a
// double would hold only the nearest binary value. An empty pattern gives
// decimalToStr.
QString formatDecimal(const QString &pattern, const Decimal &value);
// Decimals a number pattern writes: the digits after the point of its first
// section ("#,##0.00": 2; "#0": 0).
int patternDecimals(const QString &pattern);
// The widest text a pattern writes for a number of at most integerDigits
// digits before the point (1 to 15; -1: 15 less the pattern's decimals) and
// 15 significant digits in all: the most negative one,
// "-9.999.999.999.999,99" through ",#0.00" for 13. An empty pattern writes
// it in the general format, with a decimal at least ("-99999999999999,9" for 15).
QString widestNumber(const QString &pattern, int integerDigits = -1);

// General format: up to 15 significant digits, decimal comma, no thousands,
// never an exponent (1234567890123000, 0,0000001).
QString floatToStr(double value);
// General format of an exact decimal: every digit it has, without trailing
// zeros (-29999999999999,97; 0,5; 12).
QString decimalToStr(const Decimal &value);

// The decimal text of a double as the system shows it: its digits rounded at
// the fifteenth significant one, "." before the fraction, no exponent, no
// trailing zeros ("1.005" for the binary 1.00499999999999989..., "-9999999999999.99",
// "0.000000001", "123456789012346000"); "0" for infinite and NaN values.
// Every value a number field holds (15 significant digits at most) reads as
// it was typed.
QString shownDecimal(double value);

// Reads a number written with a decimal comma (no thousands separators);
// throws ConvertError for anything else.
double strToFloat(const QString &text);
bool tryStrToFloat(const QString &text, double *value);

// Reads a number as it is typed or pasted in every input of the program, the
// way the system shows one: blanks around, a sign, "." only between groups of
// three digits before the decimal comma ("1.234", "1.234.567,89"), the
// decimal comma, an exponent ("1,5E3"). Anything else is no number: "12.5",
// "1,234.56", "1..2", "0.123" are refused, never read with their points
// dropped. readNumber throws ConvertError for it.
double readNumber(const QString &text);
bool tryReadNumber(const QString &text, double *value);
// The same reading, to the text's last digit (an exponent gives the number
// it stands for at 15 digits): a total typed beside a sum.
bool tryReadDecimal(const QString &text, Decimal *value);
// The significant digits of a number as it is typed (tryReadNumber's
// reading): those from its first digit other than 0 to its last, the
// exponent aside ("0,00120" and "1,2E5" have 2, "1.200" has 2, "0" none);
// -1 when the text is no number.
int significantDigits(const QString &text);

// Rounds to the given decimals on the value's decimal digits as they are shown
// (15 significant), never on its binary approximation, so that 1.005 rounds to
// 1.01 at two places. A half goes away from zero, as the display does, or with
// Halves::Up towards the greater value: -0.125 becomes -0.12, 0.125 becomes 0.13.
enum class Halves { AwayFromZero, Up };
double roundTo(double value, int decimals, Halves halves = Halves::AwayFromZero);

// Dates: tokens yyyy yy mmmm mmm mm m dddd ddd dd d hh h nn n ss s, quoted
// literals; "mm" right after an hour means minutes.
QString formatDateTime(const QString &pattern, const QDateTime &value);
QString formatDate(const QString &pattern, QDate value);
QString dateToStr(QDate d);          // dd/mm/yyyy, empty for an invalid date
QDate strToDate(const QString &s);   // dd/mm/yyyy (d/m/yy too); invalid QDate when unreadable

} // namespace vek::text
