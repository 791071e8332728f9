#include "platform/data/Field.h"

#include "platform/core/Exception.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cmath>

namespace vek::data {

bool isTextType(FieldType t)
{
    return t == FieldType::String || t == FieldType::FixedChar || t == FieldType::WideString
        || t == FieldType::Memo;
}

FieldType fieldTypeOfDeclaration(const QString &declaredType)
{
    const QString t = declaredType.trimmed().toUpper();
    if (t.isEmpty())
        return FieldType::Unknown;
    const QString base = t.section(QLatin1Char('('), 0, 0).trimmed();
    const bool sized = t.contains(QLatin1Char('('));
    if (base == QLatin1String("CHAR") || base == QLatin1String("NCHAR"))
        return FieldType::FixedChar;
    if (base.contains(QLatin1String("CHAR")) || (sized && base == QLatin1String("TEXT")))
        return FieldType::String;
    if (base == QLatin1String("TEXT") || base == QLatin1String("MEMO") || base == QLatin1String("LONGTEXT")
        || base == QLatin1String("CLOB") || base == QLatin1String("NTEXT"))
        return FieldType::Memo;
    if (base == QLatin1String("SMALLINT") || base == QLatin1String("TINYINT") || base == QLatin1String("BYTE"))
        return FieldType::Smallint;
    if (base == QLatin1String("BIGINT"))
        return FieldType::Largeint;
    if (base == QLatin1String("COUNTER") || base == QLatin1String("AUTOINCREMENT"))
        return FieldType::AutoInc;
    if (base.startsWith(QLatin1String("INT")) || base == QLatin1String("LONG"))
        return FieldType::Integer;
    if (base == QLatin1String("CURRENCY") || base == QLatin1String("MONEY"))
        return FieldType::Currency;
    if (base == QLatin1String("REAL") || base == QLatin1String("FLOAT") || base.startsWith(QLatin1String("DOUBLE"))
        || base == QLatin1String("NUMERIC") || base == QLatin1String("DECIMAL") || base == QLatin1String("NUMBER")
        || base == QLatin1String("SINGLE"))
        return FieldType::Float;
    if (base == QLatin1String("DATE"))
        return FieldType::Date;
    if (base == QLatin1String("DATETIME") || base == QLatin1String("TIMESTAMP"))
        return FieldType::DateTime;
    if (base == QLatin1String("TIME"))
        return FieldType::Time;
    if (base == QLatin1String("BOOLEAN") || base == QLatin1String("BIT") || base == QLatin1String("YESNO")
        || base == QLatin1String("LOGICAL"))
        return FieldType::Boolean;
    if (base.contains(QLatin1String("BLOB")) || base.contains(QLatin1String("BINARY")))
        return FieldType::Blob;
    return FieldType::String;
}

namespace fieldimpl {
ConvertError conversionError(const QString &text, FieldType type)
{
    if (type == FieldType::Boolean)
        return ConvertError(QStringLiteral("'%1' não é um valor booleano válido").arg(text));
    if (isDateType(type))
        return ConvertError(QStringLiteral("'%1' não é uma data válida").arg(text));
    if (type == FieldType::Float || type == FieldType::Currency || type == FieldType::BCD)
        return ConvertError(QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(text));
    return ConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
}
} // namespace fieldimpl

QVariant coerceValue(const QVariant &v, FieldType type)
{
    if (vek::sql::isNull(v))
        return {};
    const bool isText = v.typeId() == QMetaType::QString;
    const QString text = isText ? v.toString() : QString();
    if (isText && text.isEmpty())
        return {};
    switch (type) {
    case FieldType::Unknown:
    case FieldType::Variant:
        return v;
    case FieldType::String: case FieldType::FixedChar: case FieldType::WideString: case FieldType::Memo:
        if (v.typeId() == QMetaType::QDate)
            return text::dateToStr(v.toDate());
        if (v.typeId() == QMetaType::Double)
            return text::floatToStr(v.toDouble());
        return v.toString();
    case FieldType::Smallint: case FieldType::Integer: case FieldType::Largeint: case FieldType::AutoInc: {
        if (v.typeId() == QMetaType::Bool)
            return QVariant::fromValue<qint64>(v.toBool() ? -1 : 0);
        if (isText) {
            bool ok = false;
            const qint64 i = text.trimmed().toLongLong(&ok);
            if (!ok)
                throw fieldimpl::conversionError(text, type);
            return QVariant::fromValue(i);
        }
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            throw fieldimpl::conversionError(v.toString(), type);
        return QVariant::fromValue<qint64>(std::llround(d));
    }
    case FieldType::Float: case FieldType::Currency: case FieldType::BCD: {
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? -1.0 : 0.0;
        // A total summed exactly (a calculated field) keeps every digit it has.
        if (v.metaType() == QMetaType::fromType<text::Decimal>())
            return v;
        if (isText) {
            // The system's own number texts carry "." thousands; code may pass "1.5".
            double d = 0;
            if (!vek::sql::textToDouble(text, &d))
                throw fieldimpl::conversionError(text, type);
            return d;
        }
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            throw fieldimpl::conversionError(v.toString(), type);
        return d;
    }
    case FieldType::Boolean:
        if (isText) {
            const QString t = text.trimmed().toLower();
            if (t == QLatin1String("true") || t == QLatin1String("verdadeiro") || t == QLatin1String("sim")
                || t == QLatin1String("s") || t == QLatin1String("yes"))
                return true;
            if (t == QLatin1String("false") || t == QLatin1String("falso") || t == QLatin1String("não")
                || t == QLatin1String("nao") || t == QLatin1String("n") || t == QLatin1String("no"))
                return false;
            bool ok = false;
            const double d = t.toDouble(&ok);
            if (!ok)
                throw fieldimpl::conversionError(text, type);
            return d != 0.0;
        }
        return vek::sql::toBool(v);
    case FieldType::Date: {
        QDate d = vek::sql::toDate(v);
        if (!d.isValid() && isText)
            d = text::strToDate(text.trimmed());
        if (!d.isValid())
            throw fieldimpl::conversionError(v.toString(), type);
        return d;
    }
    case FieldType::DateTime: {
        QDateTime dt = vek::sql::toDateTime(v);
        if (!dt.isValid() && isText) {
            const QDate d = text::strToDate(text.trimmed());
            if (d.isValid())
                dt = d.startOfDay();
        }
        if (!dt.isValid())
            throw fieldimpl::conversionError(v.toString(), type);
        return dt;
    }
    case FieldType::Time: {
        if (v.typeId() == QMetaType::QTime)
            return v;
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().time();
        QTime t = QTime::fromString(v.toString().trimmed(), QStringLiteral("H:mm:ss"));
        if (!t.isValid())
            t = QTime::fromString(v.toString().trimmed(), QStringLiteral("H:mm"));
        if (!t.isValid())
            throw fieldimpl::conversionError(v.toString(), type);
        return t;
    }
    case FieldType::Blob:
        return v.toByteArray();
    }
    return v;
}

Field::Field(DataSet *ds, const QString &name, FieldType type, FieldKind kind, int size)
    : dataSet_(ds), name_(name), type_(type), kind_(kind), size_(size)
{
}

int Field::index() const
{
    for (int i = 0; i < dataSet_->fieldCount(); ++i)
        if (&dataSet_->field(i) == this)
            return i;
    return -1;
}

int Field::displayWidth() const
{
    if (displayWidth_ > 0)
        return displayWidth_;
    switch (type_) {
    case FieldType::String: case FieldType::FixedChar: case FieldType::WideString:
        return size_ > 0 ? qMax(size_, int(displayLabel().size())) : 20;
    case FieldType::Date:
        return 10;
    case FieldType::DateTime:
        return 18;
    case FieldType::Boolean:
        return 5;
    case FieldType::Memo:
        return 30;
    default:
        return 10;
    }
}

Qt::Alignment Field::alignment() const
{
    if (alignment_)
        return alignment_;
    return isNumericType(type_) ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
}

void Field::setEditMask(const QString &m)
{
    if (editMask_ == m)
        return;
    editMask_ = m;
    dataSet_->emitRecordChanged(this);
}

bool Field::canModify() const
{
    return !readOnly_ && kind_ != FieldKind::Calculated && dataSet_->canModify();
}

QVariant Field::value() const
{
    return dataSet_->readValue(*this);
}

void Field::setValue(const QVariant &v)
{
    dataSet_->writeValue(*this, v);
}

QVariant Field::oldValue() const
{
    if (dataSet_->state() == DataSetState::Edit && slot_ < int(dataSet_->backup_.size()))
        return dataSet_->backup_[size_t(slot_)];
    if (dataSet_->state() == DataSetState::Insert)
        return {};
    return value();
}

bool Field::isNull() const
{
    return vek::sql::isNull(value());
}

QString Field::asString() const
{
    const QVariant v = value();
    if (vek::sql::isNull(v))
        return {};
    switch (type_) {
    case FieldType::Float: case FieldType::Currency: case FieldType::BCD:
        if (v.metaType() == QMetaType::fromType<text::Decimal>())
            return text::decimalToStr(v.value<text::Decimal>());
        return text::floatToStr(v.toDouble());
    case FieldType::Date:
        return text::dateToStr(v.toDate());
    case FieldType::DateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0) ? text::dateToStr(dt.date())
                                        : text::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), dt);
    }
    case FieldType::Time:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case FieldType::Boolean:
        return displayValues_.section(QLatin1Char(';'), v.toBool() ? 0 : 1, v.toBool() ? 0 : 1);
    default:
        return v.toString();
    }
}

void Field::setAsString(const QString &text)
{
    if (text.isEmpty() || (!isTextType(type_) && text.trimmed().isEmpty())) {
        clear();
        return;
    }
    if (type_ == FieldType::Boolean) {
        const QString t = text.trimmed();
        if (t.compare(displayValues_.section(QLatin1Char(';'), 0, 0), Qt::CaseInsensitive) == 0) {
            setValue(true);
            return;
        }
        if (t.compare(displayValues_.section(QLatin1Char(';'), 1, 1), Qt::CaseInsensitive) == 0) {
            setValue(false);
            return;
        }
    }
    setValue(coerceValue(text, type_));
}

qint64 Field::asInteger() const
{
    return vek::sql::toInt(value());
}

double Field::asFloat() const
{
    return vek::sql::toDouble(value());
}

QDate Field::asDate() const
{
    return vek::sql::toDate(value());
}

QDateTime Field::asDateTime() const
{
    return vek::sql::toDateTime(value());
}

bool Field::asBoolean() const
{
    return vek::sql::toBool(value());
}

QString Field::formatValue(bool display) const
{
    const QVariant v = value();
    if (vek::sql::isNull(v))
        return {};
    const QString &fmt = display ? displayFormat_ : editFormat_;
    switch (type_) {
    case FieldType::Float: case FieldType::Currency: case FieldType::BCD: {
        const QString padrao = !fmt.isEmpty() ? fmt
                               : display && type_ == FieldType::Currency ? QStringLiteral("#,##0.00")
                                                                         : QString();
        if (v.metaType() == QMetaType::fromType<text::Decimal>())
            return text::formatDecimal(padrao, v.value<text::Decimal>());
        return text::formatFloat(padrao, v.toDouble());
    }
    case FieldType::Smallint: case FieldType::Integer: case FieldType::Largeint: case FieldType::AutoInc:
        return !fmt.isEmpty() ? text::formatFloat(fmt, double(v.toLongLong())) : QString::number(v.toLongLong());
    case FieldType::Date:
        if (display && !displayFormat_.isEmpty())
            return text::formatDate(displayFormat_, v.toDate());
        return text::dateToStr(v.toDate());
    case FieldType::DateTime:
        if (display && !displayFormat_.isEmpty())
            return text::formatDateTime(displayFormat_, v.toDateTime());
        return asString();
    default:
        return asString();
    }
}

QString Field::displayText() const
{
    if (onGetText)
        return onGetText(const_cast<Field &>(*this), true);
    return formatValue(true);
}

QString Field::editText() const
{
    if (onGetText)
        return onGetText(const_cast<Field &>(*this), false);
    return formatValue(false);
}

namespace fieldimpl {
// Significant digits a number column holds exactly (a double's 15), as the
// unbound number edit counts them.
constexpr int MaxNumberDigits = 15;
} // namespace fieldimpl

DataSet *Field::lookupDataSet() const
{
    return lookupDataSet_;
}

int Field::integerDigits() const
{
    const QString &format = displayFormat_.isEmpty() ? editFormat_ : displayFormat_;
    return std::max(1, fieldimpl::MaxNumberDigits - std::clamp(text::patternDecimals(format), 0, fieldimpl::MaxNumberDigits));
}

QString Field::widestText() const
{
    if (type_ != FieldType::Float && type_ != FieldType::Currency && type_ != FieldType::BCD)
        return {};
    const QString pattern = !displayFormat_.isEmpty()      ? displayFormat_
                            : type_ == FieldType::Currency ? QStringLiteral("#,##0.00")
                                                           : QString();
    return text::widestNumber(pattern, integerDigits());
}

int Field::shownDecimals() const
{
    if (type_ != FieldType::Float && type_ != FieldType::Currency && type_ != FieldType::BCD)
        return -1;
    const QString &format = displayFormat_.isEmpty() ? editFormat_ : displayFormat_;
    if (!format.isEmpty())
        return text::patternDecimals(format);
    return type_ == FieldType::Currency ? 2 : -1;
}

void Field::setText(const QString &text)
{
    // What is typed or pasted is read as every input of the program reads a
    // number: "." between thousands, "," before the decimals
    // (vek::text::tryReadNumber), so that "1.234" is one thousand two hundred
    // and thirty-four here as in a number box. A number column holds 15
    // significant digits, the shown decimals among them: a longer typed
    // number would be stored rounded instead of as typed, and a whole number
    // beyond its column's range would wrap. A number shown with its decimals
    // is stored with them, as it reads; one shown with every digit it has
    // (no format) is stored as typed, or refused (numberAsShown).
    if (isNumericType(dataType()) && dataType() != FieldType::AutoInc && !text.trimmed().isEmpty()) {
        double d = 0;
        const bool lido = text::tryReadNumber(text, &d);
        if (onSetText) {
            if (lido)
                numberAsShown(text, d, dataType(), -1, integerDigits());
        } else {
            if (!lido)
                throw fieldimpl::conversionError(text, dataType());
            d = numberAsShown(text, d, dataType(), shownDecimals(), integerDigits());
            if (type_ == FieldType::Float || type_ == FieldType::Currency || type_ == FieldType::BCD) {
                setValue(d);
            } else {
                // An integer column takes a whole number only.
                if (d != std::trunc(d))
                    throw fieldimpl::conversionError(text, dataType());
                setValue(QVariant::fromValue(static_cast<qint64>(d)));
            }
            return;
        }
    }
    if (onSetText)
        onSetText(*this, text);
    else
        setAsString(text);
}

void checkIntegerDigits(const QString &text, double value, int integerDigits)
{
    if (!(std::fabs(value) < std::pow(10.0, integerDigits)))
        throw ConvertError(QStringLiteral("O valor '%1' excede o tamanho do campo: no máximo %2 dígitos antes da vírgula.")
                               .arg(text.trimmed())
                               .arg(integerDigits));
}

void checkNumberFits(const QString &text, double value, FieldType type, int integerDigits)
{
    checkIntegerDigits(text, value, integerDigits);
    double menor = 0, maior = 0;
    switch (type) {
    case FieldType::Smallint:
        menor = -32768;
        maior = 32767;
        break;
    case FieldType::Integer:
        menor = -2147483648.0;
        maior = 2147483647.0;
        break;
    default:
        return;
    }
    // Compared as the whole number it is stored as.
    const double inteiro = std::round(value);
    if (inteiro < menor || inteiro > maior)
        throw ConvertError(QStringLiteral("O valor '%1' excede o tamanho do campo: deve estar entre %2 e %3.")
                               .arg(text.trimmed(), text::formatFloat(QStringLiteral("#,##0"), menor),
                                    text::formatFloat(QStringLiteral("#,##0"), maior)));
}

double numberAsShown(const QString &text, double value, FieldType type, int decimals, int integerDigits)
{
    const double shown = decimals >= 0 ? text::roundTo(value, decimals) : value;
    checkNumberFits(text, shown, type, integerDigits);
    // Kept as typed, every digit: a column holds 15 significant digits, and
    // a longer number would be stored with others (1,1234567890123456789
    // as 1.1234567890123457).
    if (decimals < 0 && text::significantDigits(text) > fieldimpl::MaxNumberDigits)
        throw ConvertError(QStringLiteral("O valor '%1' excede o tamanho do campo: no máximo %2 dígitos significativos.")
                               .arg(text.trimmed())
                               .arg(fieldimpl::MaxNumberDigits));
    return shown;
}

void Field::focusControl()
{
    emit dataSet_->focusFieldRequested(this);
}

} // namespace vek::data
