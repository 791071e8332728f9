#include "platform/text/Format.h"

#include "platform/core/Exception.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>

namespace vek::text {

namespace {

// Judges zero by the digits as written, so a value that was rounded to nothing counts as zero.
bool hasNonZeroDigit(QStringView s)
{
    for (const QChar c : s)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return true;
    return false;
}

// Splits a number pattern into sections at ";" outside quotes.
QStringList patternSections(const QString &pattern)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            // The quotes stay in the section, since formatSection reads them again to tell
            // literals from placeholders.
            cur += c;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            cur += c;
        } else if (c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last section is added even when empty, so the list has at least one entry and
    // formatNumber may take sections[0] for any pattern.
    out << cur;
    return out;
}

// Digits of a magnitude written "integer.fraction" and whether the number
// they belong to is negative: what a section of a pattern lays out.
struct Number {
    QString digits;
    bool negative = false;
};

// Decimal digits of the number rounded at `decimals`, written
// "integer.fraction". A half goes away from zero, or with Halves::Up towards
// the greater value (so, for a negative number, towards zero).
QString roundedDigits(const Number &n, int decimals, Halves halves = Halves::AwayFromZero)
{
    const QString &s = n.digits;
    const int dot = int(s.indexOf(QLatin1Char('.')));
    QString digits = dot < 0 ? s : s.left(dot);
    QString fraction = dot < 0 ? QString() : s.mid(dot + 1);
    bool up = false;
    if (fraction.size() > decimals) {
        // The first digit dropped settles the rounding unless it is a 5; then the digits after it
        // tell an exact half from more than a half. At no decimals, 2.51 goes to 3 in either mode,
        // while an exact -2.5 goes to -3 away from zero and to -2 with Halves::Up.
        const QChar first = fraction.at(decimals);
        if (first != QLatin1Char('5')) {
            up = first > QLatin1Char('5');
        } else {
            bool beyondHalf = false;
            for (int i = decimals + 1; i < fraction.size() && !beyondHalf; ++i)
                beyondHalf = fraction.at(i) != QLatin1Char('0');
            up = beyondHalf || halves == Halves::AwayFromZero || !n.negative;
        }
        fraction.truncate(decimals);
    }
    // Integer and fraction become one row of digits, so that a carry passes from one into the
    // other without a special case.
    digits += fraction.leftJustified(decimals, QLatin1Char('0'));
    if (up) {
        // 9.995 at two places is the row 999 to be raised: every 9 turns to 0, a 1 is put in
        // front, and 1000 is cut again as 10.00.
        int i = int(digits.size()) - 1;
        for (; i >= 0 && digits[i] == QLatin1Char('9'); --i)
            digits[i] = QLatin1Char('0');
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
        else
            digits[i] = QChar(digits[i].unicode() + 1);
    }
    // Counted from the right, because the carry may have added an integer digit. With no decimals
    // the result still ends in a point ("3."), which formatSection relies on to find its two
    // parts.
    const int newIntLen = int(digits.size()) - decimals;
    return digits.left(newIntLen) + QLatin1Char('.') + digits.mid(newIntLen);
}

Number numberOf(double value)
{
    // An infinite or NaN value is laid out with the digit 0; floatToStr is the one that names
    // them.
    const bool negative = value < 0;
    return {shownDecimal(std::isfinite(value) ? std::fabs(value) : 0.0), negative};
}

Number numberOf(const Decimal &value)
{
    // toText writes a decimal comma, while roundedDigits splits at a point.
    return {value.abs().toText(Decimal::Scale, false).replace(DecimalSeparator, QLatin1Char('.')),
            value.isNegative()};
}

// writeMinus is false when the section stands for negatives or zeros by itself: such a section
// shows its own sign, if any, as literal text.
QString formatSection(const QString &section, const Number &value, bool writeMinus)
{
    // Take the section apart: literals before and after the number, placeholders in between.
    QString prefix, suffix;
    int firstPh = -1, lastPh = -1;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int close = int(section.indexOf(c, i + 1));
            // Placeholders inside quotes are passed over; a quote left open takes in the rest of
            // the section.
            i = close < 0 ? int(section.size()) : close;
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (firstPh < 0)
                firstPh = i;
            // The first and last placeholders bound the number. Any other character between them
            // falls in neither literal and is not written.
            lastPh = i;
        }
    }
    auto literal = [&](int from, int to) {
        QString r;
        for (int i = from; i < to; ++i) {
            const QChar c = section[i];
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                const int close = int(section.indexOf(c, i + 1));
                const int end = close < 0 ? int(section.size()) : close;
                r += section.mid(i + 1, end - i - 1);
                // Stops on the closing quote, and the loop's own step then passes it.
                i = end;
            } else {
                r += c;
            }
        }
        return r;
    };
    // A section with no placeholder is plain text, shown in place of the number.
    if (firstPh < 0)
        return literal(0, int(section.size()));
    prefix = literal(0, firstPh);
    suffix = literal(lastPh + 1, int(section.size()));
    const QString core = section.mid(firstPh, lastPh - firstPh + 1);

    const int dot = int(core.indexOf(QLatin1Char('.')));
    const QString intPart = dot < 0 ? core : core.left(dot);
    const QString fracPart = dot < 0 ? QString() : core.mid(dot + 1);
    // One comma anywhere before the point turns grouping on for the whole number; its position
    // does not matter.
    const bool thousands = intPart.contains(QLatin1Char(','));
    int minInt = 0;
    // From the first 0 on, each placeholder forces a digit, a "#" included: "#,##0" asks for at
    // least one, "000" writes 7 as 007.
    const int firstZero = int(intPart.indexOf(QLatin1Char('0')));
    if (firstZero >= 0)
        for (int i = firstZero; i < intPart.size(); ++i)
            if (intPart[i] == QLatin1Char('0') || intPart[i] == QLatin1Char('#'))
                ++minInt;
    int decimals = 0, minDecimals = 0;
    for (int i = 0; i < fracPart.size(); ++i) {
        if (fracPart[i] == QLatin1Char('0') || fracPart[i] == QLatin1Char('#'))
            ++decimals;
        // The last 0 fixes how many decimals are always written: "0.0#" has two at most and one at
        // least, so 1.5 gives "1,5" and 1.25 gives "1,25".
        if (fracPart[i] == QLatin1Char('0'))
            minDecimals = decimals;
    }

    const QString rounded = roundedDigits(value, decimals);
    const int rdot = int(rounded.indexOf(QLatin1Char('.')));
    QString intDigits = rounded.left(rdot);
    QString fracDigits = rounded.mid(rdot + 1);
    while (intDigits.size() > 1 && intDigits.startsWith(QLatin1Char('0')))
        intDigits.remove(0, 1);
    // Without a 0 before the point, an integral part of zero vanishes: "#.##" writes 0.5 as ",5"
    // and zero as an empty text.
    if (intDigits == QLatin1String("0") && minInt == 0)
        intDigits.clear();
    while (intDigits.size() < minInt)
        intDigits.prepend(QLatin1Char('0'));
    // Must follow the rounding, which pads the fraction with zeros to the full number of decimals.
    while (fracDigits.size() > minDecimals && fracDigits.endsWith(QLatin1Char('0')))
        fracDigits.chop(1);
    if (thousands && intDigits.size() > 3) {
        QString g;
        int n = 0;
        for (int i = int(intDigits.size()) - 1; i >= 0; --i) {
            g.prepend(intDigits[i]);
            // The test of i keeps a point from standing before the first digit: 123456 becomes
            // "123.456", not ".123.456".
            if (++n % 3 == 0 && i > 0)
                g.prepend(ThousandSeparator);
        }
        intDigits = g;
    }
    QString number = intDigits;
    if (!fracDigits.isEmpty())
        number += DecimalSeparator + fracDigits;
    // -0.001 under "0.00" shows only zeros, so it is written without a minus.
    const bool isZero = !hasNonZeroDigit(intDigits) && !hasNonZeroDigit(fracDigits);
    if (writeMinus && value.negative && !isZero)
        number.prepend(QLatin1Char('-'));
    return prefix + number + suffix;
}

const char *const monthNames[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                                  "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
const char *const monthShort[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                  "jul", "ago", "set", "out", "nov", "dez"};
// Monday comes first to match QDate::dayOfWeek, which counts from 1 on Monday; hence the - 1 where
// these tables are read.
const char *const dayNames[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                                "sexta-feira", "sábado", "domingo"};
const char *const dayShort[] = {"seg", "ter", "qua", "qui", "sex", "sáb", "dom"};

ConvertError notANumber(const QString &text)
{
    return ConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(text));
}

} // namespace

QString shownDecimal(double value)
{
    if (value == 0.0 || !std::isfinite(value))
        return QStringLiteral("0");
    // "d.dddddddddddddde±x": the digits rounded at the fifteenth, and the
    // power of ten of the first of them as the rounding left it, so that
    // 9999999999999.99 keeps its thirteen integer digits.
    char written[40];
    // One digit before the point and fourteen after it make the fifteen.
    std::snprintf(written, sizeof written, "%.14e", std::fabs(value));
    const char *e = std::strchr(written, 'e');
    const int exponent = std::atoi(e + 1);
    QString digits;
    // Taking digits alone skips the decimal mark, whichever one the C locale makes snprintf write.
    for (const char *c = written; c < e; ++c)
        if (*c >= '0' && *c <= '9')
            digits += QLatin1Char(*c);
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    // The place of the point among the digits. 1234.5 has exponent 3, so four of the digits 12345
    // are integers; 1500 has the digits 15 and gets two zeros behind; 0.05 gives -1, so one zero
    // goes between the point and the 5.
    const int integers = exponent + 1;
    QString s;
    if (integers <= 0)
        s = QLatin1String("0.") + QString(-integers, QLatin1Char('0')) + digits;
    else if (integers >= digits.size())
        s = digits + QString(integers - digits.size(), QLatin1Char('0'));
    else
        s = digits.left(integers) + QLatin1Char('.') + digits.mid(integers);
    return value < 0 ? QLatin1Char('-') + s : s;
}

double roundTo(double value, int decimals, Halves halves)
{
    if (!std::isfinite(value))
        return value;
    // Most values are nowhere near a half: the scaled binary value decides as
    // the shown digits would (these differ from it by less than 5e-15 of it),
    // and k / 10^d is the double nearest to the decimal result, as reading
    // its digits would give. Near a half, and for large values, the digits decide.
    static constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                        1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (decimals >= 0 && decimals < int(std::size(powers))) {
        const double scaled = std::fabs(value) * powers[decimals];
        const double whole = std::floor(scaled);
        const double fraction = scaled - whole;
        // 2.675 at two places scales to about 267.5, within the margin of a half, so it is left to
        // the digits, which give 2.68. The limit of 1e15 leaves larger scaled values to the digits
        // as well.
        if (scaled < 1e15 && std::fabs(fraction - 0.5) > scaled * 1e-14) {
            // No half reaches this line, so the halves mode has no say here.
            const double magnitude = (fraction > 0.5 ? whole + 1 : whole) / powers[decimals];
            return value < 0 ? -magnitude : magnitude;
        }
    }
    // Reached also when decimals is outside the table; a negative count rounds to a whole number.
    // numberOf hands the sign along because Halves::Up needs it.
    const double magnitude = roundedDigits(numberOf(value), std::max(decimals, 0), halves).toDouble();
    return value < 0 ? -magnitude : magnitude;
}

QString floatToStr(double value)
{
    // These tests come first because shownDecimal writes "0" for both NaN and infinity.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Written out in full: a valuation of 16 digits is read as a number, not
    // as 1,234567890123E+15.
    return shownDecimal(value).replace(QLatin1Char('.'), DecimalSeparator);
}

QString decimalToStr(const Decimal &value)
{
    QString s = value.toText(Decimal::Scale, false);
    // toText writes all twelve decimals, so the comma stops this loop before it reaches zeros of
    // the integral part: 100 goes through "100," to "100".
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(DecimalSeparator))
        s.chop(1);
    return s;
}

namespace {

template <class Value>
QString formatNumber(const QString &pattern, const Value &value)
{
    const Number n = numberOf(value);
    const QStringList sections = patternSections(pattern);
    // The sign is that of the value before rounding: -0.001 takes the second section even if it
    // shows only zeros there. When that section is empty the first one is used, with a minus.
    if (n.negative && sections.size() >= 2 && !sections[1].isEmpty())
        return formatSection(sections[1], n, false);
    if (sections.size() >= 3 && !sections[2].isEmpty()) {
        // Zero is what the first section would show as zero. With "0.00;;-", 0.004 comes out as
        // "0,00" in the trial, so the third section is taken and "-" is printed.
        const QString probe = formatSection(sections[0], n, false);
        if (!hasNonZeroDigit(probe))
            return formatSection(sections[2], n, false);
    }
    return formatSection(sections[0], n, true);
}

} // namespace

QString formatFloat(const QString &pattern, double value)
{
    // An empty pattern means the general format, which also spells out NaN and infinity; with a
    // pattern they are laid out as 0.
    if (pattern.isEmpty())
        return floatToStr(value);
    return formatNumber(pattern, value);
}

QString formatDecimal(const QString &pattern, const Decimal &value)
{
    if (pattern.isEmpty())
        return decimalToStr(value);
    return formatNumber(pattern, value);
}

int patternDecimals(const QString &pattern)
{
    const QString first = pattern.section(QLatin1Char(';'), 0, 0);
    const qsizetype point = first.indexOf(QLatin1Char('.'));
    int n = 0;
    // Without a point, point is -1 and the loop does not start. A "#" counts like a 0, so this is
    // the greatest number of decimals, not the number always written.
    for (qsizetype i = point + 1; point >= 0 && i < first.size(); ++i)
        if (first[i] == QLatin1Char('0') || first[i] == QLatin1Char('#'))
            ++n;
    return n;
}

QString widestNumber(const QString &pattern, int integerDigits)
{
    constexpr int digits = 15;
    // A negative integerDigits leaves the count to the pattern: "0.00" keeps two of the 15 digits
    // for decimals and gets 13 integers. A sixteenth nine would make shownDecimal round them all
    // up to a 1 and zeros.
    int integers = std::clamp(integerDigits >= 0 ? integerDigits : digits - patternDecimals(pattern), 1, digits);
    // The general format writes the decimals a number has: one of them and
    // its comma make a number of 15 digits wider than a whole one.
    if (pattern.isEmpty())
        integers = std::min(integers, digits - 1);
    // Nines in every place the pattern shows, as far as 15 digits reach: a
    // nine and a zero are as wide in the fonts of numbers.
    const int decimals = std::clamp(pattern.isEmpty() ? digits - integers : patternDecimals(pattern), 0, digits - integers);
    QString nines = QString(integers, QLatin1Char('9'));
    if (decimals > 0)
        nines += DecimalSeparator + QString(decimals, QLatin1Char('9'));
    // The value is negative so that the minus, or the pattern's section for negatives, is part of
    // the width.
    return formatFloat(pattern, -strToFloat(nines));
}

bool tryStrToFloat(const QString &text, double *value)
{
    // Thousands points are not accepted here: "1.234" is refused, while "12,", ",5" and "1,5E3"
    // are read.
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?(\\d+(,\\d*)?|,\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!re.match(text).hasMatch())
        return false;
    QString s = text.trimmed();
    s.replace(DecimalSeparator, QLatin1Char('.'));
    bool ok = false;
    // A number too large for a double passes the grammar but fails here. *value is set only on
    // success, and a null value makes the call a mere check.
    const double d = s.toDouble(&ok);
    if (ok && value)
        *value = d;
    return ok;
}

double strToFloat(const QString &text)
{
    double d = 0;
    if (!tryStrToFloat(text, &d))
        throw notANumber(text);
    return d;
}

namespace {

// The digits of a number as it is typed or pasted: blanks around, a sign,
// "." only between groups of three digits before the decimal comma, the
// comma, an exponent. Gives the text without blanks and thousands points
// ("-1234,5E3"), or nothing for any other text.
std::optional<QString> typedNumberDigits(const QString &text)
{
    // A grouped number must begin with 1 to 9: "1.234" is 1234, but "0.123" is refused rather than
    // read as 123. Without points, leading zeros are allowed.
    static const QRegularExpression re(QStringLiteral(
        "^\\s*([+-]?(?:(?:[1-9][0-9]{0,2}(?:\\.[0-9]{3})+|[0-9]+)(?:,[0-9]*)?|,[0-9]+)(?:[eE][+-]?[0-9]+)?)\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).remove(ThousandSeparator);
}

} // namespace

bool tryReadNumber(const QString &text, double *value)
{
    const std::optional<QString> digits = typedNumberDigits(text);
    return digits && tryStrToFloat(*digits, value);
}

bool tryReadDecimal(const QString &text, Decimal *value)
{
    const std::optional<QString> digits = typedNumberDigits(text);
    if (!digits)
        return false;
    Decimal d;
    // The text has already passed the grammar, so an exponent is what parse can still refuse. A
    // number too large for a Decimal does not return false: parse raises vek::Exception.
    if (!Decimal::parse(QByteArrayView(digits->toLatin1()), &d)) {
        // Written with an exponent: the number it stands for, at 15 digits.
        double x = 0;
        if (!tryStrToFloat(*digits, &x) || !std::isfinite(x))
            return false;
        // "1,5E3" arrives here as 1500.
        d = Decimal::fromDouble(x);
    }
    if (value)
        *value = d;
    return true;
}

// Gives -1 for a text that is no number and 0 for a zero. Zeros count only between other digits:
// in "0010,50" the digits 1 and 5 stand at places 2 and 4, which makes 3.
int significantDigits(const QString &text)
{
    const std::optional<QString> digits = typedNumberDigits(text);
    if (!digits)
        return -1;
    int first = -1, last = -1, count = 0;
    for (const QChar c : *digits) {
        // The digits of the exponent give the size of the number, not its precision.
        if (c == QLatin1Char('e') || c == QLatin1Char('E'))
            break;
        if (!c.isDigit())
            continue;
        if (c != QLatin1Char('0')) {
            if (first < 0)
                first = count;
            last = count;
        }
        ++count;
    }
    return first < 0 ? 0 : last - first + 1;
}

double readNumber(const QString &text)
{
    double d = 0;
    if (!tryReadNumber(text, &d))
        throw notANumber(text);
    return d;
}

// Takes the pattern one run of equal letters at a time, in either case; the length of the run
// picks the form, and i then moves past it. An invalid value gives an empty text.
QString formatDateTime(const QString &pattern, const QDateTime &value)
{
    if (!value.isValid())
        return {};
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    // Tells minutes from months for "m": in "hh:mm" it follows the hour and is minutes, in "dd/mm"
    // it is the month. Separators and quoted text leave it as it is; another date or time field
    // clears it.
    bool lastWasHour = false;
    int i = 0;
    const int n = int(pattern.size());
    // Compares in lower case, so it must be given the lowered letter; with an upper-case one it
    // would count 0 and the loop would not advance.
    auto count = [&](QChar c) {
        int k = i;
        while (k < n && pattern[k].toLower() == c)
            ++k;
        return k - i;
    };
    while (i < n) {
        const QChar c = pattern[i];
        const QChar lc = c.toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int close = int(pattern.indexOf(c, i + 1));
            const int end = close < 0 ? n : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (lc == QLatin1Char('y')) {
            const int k = count(lc);
            // One or two letters write the year's last two digits, 2005 as "05"; three or more
            // write it whole.
            out += k <= 2 ? QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'))
                          : QString::number(d.year());
            i += k;
            lastWasHour = false;
        } else if (lc == QLatin1Char('m')) {
            const int k = count(lc);
            // Three or more letters name the month even right after an hour.
            if (lastWasHour && k <= 2) {
                out += k == 2 ? QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0')) : QString::number(t.minute());
            } else if (k == 1) {
                out += QString::number(d.month());
            } else if (k == 2) {
                out += QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
            } else if (k == 3) {
                out += QString::fromUtf8(monthShort[d.month() - 1]);
            } else {
                out += QString::fromUtf8(monthNames[d.month() - 1]);
            }
            i += k;
            lastWasHour = false;
        } else if (lc == QLatin1Char('d')) {
            const int k = count(lc);
            if (k == 1)
                out += QString::number(d.day());
            else if (k == 2)
                out += QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
            else if (k == 3)
                out += QString::fromUtf8(dayShort[d.dayOfWeek() - 1]);
            else
                out += QString::fromUtf8(dayNames[d.dayOfWeek() - 1]);
            i += k;
            lastWasHour = false;
        } else if (lc == QLatin1Char('h')) {
            const int k = count(lc);
            out += k >= 2 ? QStringLiteral("%1").arg(t.hour(), 2, 10, QLatin1Char('0')) : QString::number(t.hour());
            i += k;
            lastWasHour = true;
        } else if (lc == QLatin1Char('n')) {
            // "n" is minutes wherever it stands, with no need of an hour before it.
            const int k = count(lc);
            out += k >= 2 ? QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0')) : QString::number(t.minute());
            i += k;
            lastWasHour = false;
        } else if (lc == QLatin1Char('s')) {
            const int k = count(lc);
            out += k >= 2 ? QStringLiteral("%1").arg(t.second(), 2, 10, QLatin1Char('0')) : QString::number(t.second());
            i += k;
            lastWasHour = false;
        } else {
            // Any other character, such as "/" or ":", is copied as it is.
            out += c;
            ++i;
        }
    }
    return out;
}

QString formatDate(const QString &pattern, QDate value)
{
    // Hour fields in the pattern show the first moment of the day.
    return value.isValid() ? formatDateTime(pattern, value.startOfDay()) : QString();
}

QString dateToStr(QDate d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate strToDate(const QString &s)
{
    // Day and month may have one digit, but the year must have two or four: "1/2/24" is read,
    // "1/2/024" is not.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})\\s*$"));
    const QRegularExpressionMatch m = re.match(s);
    if (!m.hasMatch())
        return {};
    int y = m.captured(3).toInt();
    // Two digits cover 1950 to 2049: 49 is 2049 and 50 is 1950.
    if (m.captured(3).size() == 2)
        y += y < 50 ? 2000 : 1900;
    // An impossible day such as 31/02 gives an invalid date, the same answer as a text of another
    // form.
    return QDate(y, m.captured(2).toInt(), m.captured(1).toInt());
}

} // namespace vek::text
