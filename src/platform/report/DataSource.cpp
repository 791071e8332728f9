/*
 * Turns typed values into display text and keeps report rows in memory behind a cursor.
 * QueryDataSource::open runs its statement, hands columns and rows to the row store it derives
 * from, and rewinds. displayText joins a field's value, type and stored pattern and passes them to
 * displayValue, which picks date, Boolean, exact or floating formatting in that order. Appending
 * rows leaves eof as it was, so first() must follow filling before the rows can be walked.
 */
#include "platform/report/DataSource.h"

#include "platform/core/Exception.h"
#include "platform/data/DataSet.h" // fieldTypeOfDeclaration
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"

#include <QRegularExpression>

namespace vek::report {

bool DataSource::hasField(const QString &field) const
{
    return fieldNames().contains(field, Qt::CaseInsensitive);
}

// This moves the cursor, so a walk in progress loses its place. LayoutEngine::printSubDetails
// counts on that: its loop over the rows has no first() of its own.
bool DataSource::isEmpty()
{
    first();
    return eof();
}

namespace datasource_detail {

// Dates are stored as ISO text; a text of that shape reads as a date.
bool looksLikeIsoDate(const QVariant &v)
{
    if (v.typeId() != QMetaType::QString)
        return false;
    // Only the shape is tested: "2024-03-05" and "2024-03-05 14:30" match, a "T" between date and
    // time does not.
    static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}(:\\d{2})?)?$"));
    return re.match(v.toString()).hasMatch();
}

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::Long:
        return true;
    default:
        return false;
    }
}

bool isInteger(const QVariant &v)
{
    return isNumber(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
}

// A pattern of digits ("#,##0.00"), not a mask of a code or a date
// ("##.###.###/####-##", "dd/mm/yyyy").
bool isNumberPattern(const QString &pattern)
{
    return (pattern.contains(QLatin1Char('0')) || pattern.contains(QLatin1Char('#'))) && !pattern.contains(QLatin1Char('/'));
}

} // namespace datasource_detail

QString displayValue(const QVariant &value, FieldType type, const QString &pattern)
{
    using namespace datasource_detail;
    if (sql::isNull(value))
        return {};
    // Text is examined for a date only when the type is Unknown; in a String field "2024-03-05"
    // prints as it stands.
    const bool asDate = isDateType(type) || value.typeId() == QMetaType::QDate
                        || value.typeId() == QMetaType::QDateTime
                        || (type == FieldType::Unknown && looksLikeIsoDate(value));
    if (asDate) {
        const QDateTime dt = sql::toDateTime(value);
        // A date that cannot be read is shown raw rather than lost.
        if (!dt.isValid())
            return value.toString();
        if (!pattern.isEmpty())
            return text::formatDateTime(pattern, dt);
        // Midnight counts as no time: a DateTime of 2024-03-05 00:00 prints the date alone, 14:30
        // on that day prints "05/03/2024 14:30:00".
        if (type == FieldType::Date || dt.time() == QTime(0, 0))
            return text::dateToStr(dt.date());
        return text::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), dt);
    }
    // Tested before the numbers, so a 1 stored in a Boolean field prints "True" and not "1"; a
    // pattern has no effect here.
    if (type == FieldType::Boolean || value.typeId() == QMetaType::Bool)
        return sql::toBool(value) ? QStringLiteral("True") : QStringLiteral("False");
    // A total summed exactly (a decimal, or EXACTSUM's text under a number
    // pattern or in a number field) prints from its own digits.
    text::Decimal exact;
    if (value.metaType() == QMetaType::fromType<text::Decimal>())
        return text::formatDecimal(pattern, value.value<text::Decimal>());
    if (value.typeId() == QMetaType::QString && (isNumberPattern(pattern) || isNumericType(type))
        && sql::readNumberText(value.toString(), &exact))
        return text::formatDecimal(pattern, exact);
    const bool numericType = isNumericType(type) || (type == FieldType::Unknown && isNumber(value));
    if (numericType) {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            return value.toString();
        if (!pattern.isEmpty())
            return text::formatFloat(pattern, d);
        // Integers stay out of double: 9007199254740993 would come back from it as
        // 9007199254740992.
        if (isInteger(value))
            return QString::number(value.toLongLong());
        return text::floatToStr(d);
    }
    // Reached by numbers whose field is not of a numeric type, such as a calculated field left at
    // its default String type but given a pattern.
    if (!pattern.isEmpty() && isNumber(value))
        return text::formatFloat(pattern, value.toDouble());
    return value.toString();
}

// --- RowsDataSource ---------------------------------------------------------

RowsDataSource::RowsDataSource(const QStringList &fields, const QList<FieldType> &types)
{
    setFields(fields, types);
}

void RowsDataSource::setFields(const QStringList &fields, const QList<FieldType> &types)
{
    fields_ = fields;
    types_ = types;
    // Keeps types_ at least as long as fields_, so an index from storedIndex is valid in both.
    while (types_.size() < fields_.size())
        types_ << FieldType::Unknown;
    // Rows are read by column index, so those of the former fields cannot stay. Patterns and
    // calculated fields do stay, which lets them be set before a query opens.
    clearRows();
}

void RowsDataSource::appendRow(const QVariantList &values)
{
    QVariantList row = values;
    // A short row reads null in its missing columns: two values for three fields leave the third
    // null.
    while (row.size() < fields_.size())
        row << QVariant();
    rows_.push_back(row);
}

void RowsDataSource::clearRows()
{
    rows_.clear();
    current_ = 0;
    eof_ = true;
}

void RowsDataSource::setFieldType(const QString &field, FieldType type)
{
    const int i = storedIndex(field);
    // Calculated names raise too, since only stored fields are searched; their type is given in
    // addCalculatedField.
    if (i < 0)
        unknownField(field);
    types_[i] = type;
}

FieldType RowsDataSource::fieldType(const QString &field) const
{
    const int i = storedIndex(field);
    if (i >= 0)
        return types_[i];
    if (const Calculated *c = calculated(field))
        return c->type;
    unknownField(field);
}

void RowsDataSource::setDisplayFormat(const QString &field, const QString &pattern)
{
    // The name is not checked against the fields, which may not be known yet; the lower-case key
    // matches the lookup in displayText.
    formats_.insert(field.toLower(), pattern);
}

void RowsDataSource::addCalculatedField(const QString &name, Calculation calculation, FieldType type)
{
    calculated_.push_back({name, std::move(calculation), type});
}

void RowsDataSource::first()
{
    current_ = 0;
    eof_ = rows_.empty();
}

void RowsDataSource::next()
{
    if (eof_)
        return;
    // With three rows the cursor goes 0, 1, 2; the third call sets eof and leaves it at 2.
    if (current_ + 1 < int(rows_.size()))
        ++current_;
    else
        eof_ = true; // the last record stays current
}

bool RowsDataSource::eof() const
{
    return eof_;
}

void RowsDataSource::setPosition(int record)
{
    if (rows_.empty())
        return;
    // Out-of-range positions are clamped: with three rows, 7 gives 2 and -1 gives 0.
    current_ = qBound(0, record, int(rows_.size()) - 1);
    // Clearing eof lets the layout step back for a group footer, return to its record and go on
    // with its loop.
    eof_ = false;
}

QStringList RowsDataSource::fieldNames() const
{
    QStringList r = fields_;
    for (const Calculated &c : calculated_)
        r << c.name;
    return r;
}

int RowsDataSource::storedIndex(const QString &field) const
{
    // When two columns share a name, the first is the one read.
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The pointer goes into calculated_, so it must not be kept across addCalculatedField, which may
// move the elements.
const RowsDataSource::Calculated *RowsDataSource::calculated(const QString &field) const
{
    for (const Calculated &c : calculated_)
        if (c.name.compare(field, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

void RowsDataSource::unknownField(const QString &field) const
{
    throw DatabaseError(QStringLiteral("Campo '%1' não encontrado.").arg(field));
}

QVariant RowsDataSource::value(const QString &field) const
{
    // Stored fields are looked up first, so one hides a calculated field of the same name.
    const int i = storedIndex(field);
    if (i >= 0)
        return rows_.empty() ? QVariant() : rows_[current_].value(i);
    // The calculation gets this source and may read other fields, calculated ones included, but
    // must not lead back to its own name.
    if (const Calculated *c = calculated(field))
        return rows_.empty() ? QVariant() : c->calculation(*this);
    unknownField(field);
}

QString RowsDataSource::displayText(const QString &field) const
{
    return displayValue(value(field), fieldType(field), formats_.value(field.toLower()));
}

// --- QueryDataSource --------------------------------------------------------

QueryDataSource::QueryDataSource(sql::Connection *connection, const QString &sql) : connection_(connection)
{
    setSql(sql);
}

void QueryDataSource::setSql(const QString &sql)
{
    // The rows held belong to the old statement, so they go before it is replaced.
    close();
    sql_ = sql;
    params_.parse(sql);
}

void QueryDataSource::open()
{
    // Closing first means that a failure further down leaves the source closed and without rows.
    close();
    if (!connection_)
        throw DatabaseError(QStringLiteral("Consulta sem conexão com a base de dados."), sql_);
    sql::Query q(*connection_, sql_);
    q.params().assignFrom(params_);
    q.exec();

    // Declared column types say what a column holds (SQLite gives dates as text).
    const QSqlRecord record = q.record();
    QStringList names;
    QList<FieldType> types;
    for (int i = 0; i < record.count(); ++i) {
        names << record.fieldName(i);
        types << data::fieldTypeOfDeclaration(q.declaredType(i));
    }
    // Expression columns have no declaration: their values' own types decide.
    std::vector<QVariantList> rows;
    // Rows are gathered aside because setFields clears the store; a failure while reading leaves
    // the former field names and types in place.
    while (q.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            row << q.value(i);
        rows.push_back(row);
    }
    setFields(names, types);
    for (const QVariantList &row : rows)
        appendRow(row);
    open_ = true;
    // Needed to clear eof, which clearRows set and appendRow does not touch.
    first();
}

void QueryDataSource::close()
{
    // Field names and types outlast the rows, so hasField still answers after closing while stored
    // values read null.
    clearRows();
    open_ = false;
}

} // namespace vek::report
