/*
 * Checks a shown text against a strict pattern and then builds the value from the captured parts,
 * so a text of another form is refused rather than read in part. A number also reports how it was
 * written.
 */
#include "platform/text/DisplayedValues.h"

#include <QRegularExpression>

namespace vek::text {

bool readDisplayedNumber(const QString &text, DisplayedNumber *number)
{
    // Points must part full groups of three: "1.234" is 1234, and "1.23" does not match.
    static const QRegularExpression re(QStringLiteral(R"(^([+-]?)(\d{1,3}(?:\.\d{3})+|\d+)(?:,(\d+))?$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    QString integral = m.captured(2);
    DisplayedNumber n;
    n.thousands = integral.contains(QLatin1Char('.'));
    integral.remove(QLatin1Char('.'));
    n.leadingZero = integral.size() > 1 && integral.startsWith(QLatin1Char('0'));
    n.decimals = int(m.captured(3).size());
    QString digitos = integral + m.captured(3);
    // "0010,50" gives the digits 001050, stripped to 105: three significant digits. Zero strips to
    // nothing and counts 0.
    while (digitos.startsWith(QLatin1Char('0')))
        digitos.remove(0, 1);
    while (digitos.endsWith(QLatin1Char('0')))
        digitos.chop(1);
    n.significantDigits = int(digitos.size());
    bool ok = false;
    n.value = (integral + QLatin1Char('.') + (n.decimals ? m.captured(3) : QStringLiteral("0"))).toDouble(&ok);
    if (!ok)
        return false;
    if (m.captured(1) == QLatin1String("-"))
        n.value = -n.value;
    if (number)
        *number = n;
    return true;
}

QDate readDisplayedDate(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(R"(^(\d{2})/(\d{2})/(\d{4})$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return {};
    // QDate turns an impossible day such as 31/02 into an invalid date.
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

} // namespace vek::text
