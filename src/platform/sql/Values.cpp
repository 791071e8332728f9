#include "platform/sql/Values.h"

#include "platform/text/Characters.h"
#include "platform/text/Format.h"

#include <QRegularExpression>
#include <cmath>

namespace vek::sql {

QString dateToSql(QDate d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Seconds are the finest unit written; milliseconds are dropped. Midnight becomes the date alone,
// which toDateTime reads back as 00:00.
QString dateTimeToSql(const QDateTime &dt)
{
    if (!dt.isValid())
        return {};
    if (dt.time() == QTime(0, 0))
        return dateToSql(dt.date());
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

static QVariant boolValue(bool b) { return QVariant(b ? -1 : 0); }

// The value's own type is looked at first and the field's type second. So a QDateTime for a Date
// field loses its time, and a QDate for a String field is written by text::dateToStr rather than
// as ISO text.
QVariant toSql(const QVariant &value, FieldType type)
{
    if (isNull(value))
        return QVariant();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return type == FieldType::String ? QVariant(text::dateToStr(value.toDate()))
                                         : QVariant(dateToSql(value.toDate()));
    case QMetaType::QDateTime:
        if (type == FieldType::Date)
            return dateToSql(value.toDateTime().date());
        return dateTimeToSql(value.toDateTime());
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool:
        return boolValue(value.toBool());
    default:
        break;
    }
    // Any remaining value for a Boolean field ends as -1 or 0: "yes" gives -1, and text that
    // toBool cannot read gives 0.
    if (type == FieldType::Boolean)
        return boolValue(toBool(value));
    // A total summed exactly goes to a REAL column as its nearest double.
    if (value.metaType() == QMetaType::fromType<text::Decimal>())
        return value.value<text::Decimal>().toDouble();
    if (type == FieldType::Date || type == FieldType::DateTime) {
        // Text in either accepted date form is stored as ISO: "5/3/2024" becomes "2024-03-05".
        // What cannot be read as a date falls through and is bound as it came.
        const QDateTime dt = toDateTime(value);
        if (dt.isValid())
            return type == FieldType::Date ? QVariant(dateToSql(dt.date())) : QVariant(dateTimeToSql(dt));
    }
    // Half of a surrogate pair alone is no character: bound as it stands it
    // would be written as bytes that are no UTF-8.
    if (value.typeId() == QMetaType::QString)
        return text::wholeCharacters(value.toString());
    return value;
}

QDateTime toDateTime(const QVariant &v)
{
    if (isNull(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().startOfDay();
    case QMetaType::QDateTime:
        return v.toDateTime();
    default:
        break;
    }
    QString s = v.toString().trimmed();
    if (s.isEmpty())
        return {};
    // Year first, with one or two digits for month and day, and an optional time after a blank or
    // "T". A fraction of a second is accepted but not captured, so it is lost.
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?(?:\\.\\d+)?)?$"));
    // Day first: "5/3/2024 7:05" is 5 March 2024, five past seven. Groups 4 to 6 hold the time in
    // both patterns, which lets one block below read it for either.
    static const QRegularExpression br(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?: (\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    QRegularExpressionMatch m = iso.match(s);
    int y, mo, d, h = 0, mi = 0, se = 0;
    if (m.hasMatch()) {
        y = m.captured(1).toInt();
        mo = m.captured(2).toInt();
        d = m.captured(3).toInt();
    } else {
        m = br.match(s);
        if (!m.hasMatch())
            return {};
        d = m.captured(1).toInt();
        mo = m.captured(2).toInt();
        y = m.captured(3).toInt();
    }
    // Group 4 is empty for a date alone, which leaves the time at 00:00:00. Missing seconds read
    // as 0, since toInt gives 0 for an empty capture.
    if (!m.captured(4).isEmpty()) {
        h = m.captured(4).toInt();
        mi = m.captured(5).toInt();
        se = m.captured(6).toInt();
    }
    const QDate date(y, mo, d);
    const QTime time(h, mi, se);
    // The patterns check only the digits' layout; "2024-02-30" or an hour of 25 matches and is
    // turned away here.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

QDate toDate(const QVariant &v)
{
    const QDateTime dt = toDateTime(v);
    return dt.isValid() ? dt.date() : QDate();
}

bool toBool(const QVariant &v)
{
    if (isNull(v))
        return false;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        return v.toLongLong() != 0;
    case QMetaType::Double:
        return v.toDouble() != 0.0;
    default:
        break;
    }
    const QString s = v.toString().trimmed();
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || s.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
        return true;
    // Other text counts as true only when it reads as a non-zero number, so "-1" is true and "0"
    // is false.
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok && d != 0.0;
}

bool textToDouble(const QString &text, double *value)
{
    const QString s = text.trimmed();
    bool ok = false;
    // The SQL form is tried first and decides ambiguous text: "1.234" is a little over one, not a
    // thousand. "1.234,56" fails here and goes on to the system's form.
    const double d = s.toDouble(&ok);
    if (!ok)
        return text::tryReadNumber(s, value);
    if (value)
        *value = d;
    return true;
}

// ifNull also answers for text that is no number, not just for NULL. A Bool gives -1 or 0,
// matching its stored form.
double toDouble(const QVariant &v, double ifNull)
{
    if (isNull(v))
        return ifNull;
    if (v.typeId() == QMetaType::QString) {
        double d = 0;
        return textToDouble(v.toString(), &d) ? d : ifNull;
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    return v.toDouble();
}

text::Decimal toDecimal(const QVariant &v)
{
    if (isNull(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return text::Decimal::fromInt(v.toLongLong());
    case QMetaType::Bool:
        return text::Decimal::fromInt(v.toBool() ? -1 : 0);
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        text::Decimal d;
        // The exact readers come first so that a decimal text does not pass through a double; only
        // what both refuse is tried with textToDouble.
        if (readNumberText(s, &d) || text::Decimal::parse(QByteArrayView(s.toLatin1()), &d))
            return d;
        double x = 0;
        return textToDouble(s, &x) ? text::Decimal::fromDouble(x) : text::Decimal();
    }
    default:
        break;
    }
    if (v.metaType() == QMetaType::fromType<text::Decimal>())
        return v.value<text::Decimal>();
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? text::Decimal::fromDouble(d) : text::Decimal();
}

QString numberText(const text::Decimal &d)
{
    return text::decimalToStr(d).replace(text::DecimalSeparator, QLatin1Char('.'));
}

bool readNumberText(const QString &text, text::Decimal *d)
{
    // Accepts "0.5" and "-12" but not "007", ".5", "1." or "+1". What matches is plain ASCII, so
    // the conversion to Latin-1 below loses nothing.
    static const QRegularExpression forma(QStringLiteral("^-?(0|[1-9]\\d*)(\\.\\d+)?$"));
    if (!forma.match(text).hasMatch())
        return false;
    return text::Decimal::parse(QByteArrayView(text.toLatin1()), d, '.');
}

qint64 toInt(const QVariant &v, qint64 ifNull)
{
    if (isNull(v))
        return ifNull;
    // Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3. The text "2.5" reaches the same
    // result through the last line, as toLongLong refuses it.
    if (v.typeId() == QMetaType::Double)
        return static_cast<qint64>(std::llround(v.toDouble()));
    bool ok = false;
    const qint64 i = v.toLongLong(&ok);
    if (ok)
        return i;
    return static_cast<qint64>(std::llround(toDouble(v, static_cast<double>(ifNull))));
}

// Dates are handled apart because QVariant's own text for a QDateTime puts a "T" between date and
// time, unlike the stored form.
QString toText(const QVariant &v)
{
    if (isNull(v))
        return {};
    if (v.typeId() == QMetaType::QDate)
        return dateToSql(v.toDate());
    if (v.typeId() == QMetaType::QDateTime)
        return dateTimeToSql(v.toDateTime());
    return v.toString();
}

QString textLiteral(const QString &s)
{
    QString r = s;
    r.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

// An invalid date gives a pair of quotes with nothing between them, not NULL.
QString dateLiteral(QDate d)
{
    return QLatin1Char('\'') + dateToSql(d) + QLatin1Char('\'');
}

QString numberLiteral(double v)
{
    if (std::isnan(v) || std::isinf(v))
        return QStringLiteral("NULL");
    // Below 1e15 a whole number fits a qint64 and converts exactly, so it is written without a
    // decimal part.
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    QString s = QString::number(v, 'f', 10);
    // 2.5 is first "2.5000000000" and is cut to "2.5". The point stops the loop, so zeros of the
    // integer part stay; a value too small for ten decimals shrinks to "0." and then to "0".
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

} // namespace vek::sql

namespace vek::sql {
QString identifierLiteral(const QString &name)
{
    // Grave accents: SQLite takes them as identifier quotes, and the Jet
    // normaliser, which turns double-quoted text into strings, leaves them be.
    QString s = name;
    s.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + s + QLatin1Char('`');
}
} // namespace vek::sql
