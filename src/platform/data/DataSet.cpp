/*
 * Holds a query's result in memory as rows that can be browsed, filtered, sorted and edited, and
 * writes one record at a time back to its table. fetch() reads the rows that store_ then owns;
 * rebuildView() puts pointers to the accepted ones, in order, into view_, and cur_ is an index
 * into view_. A field finds its value in a row by its slot, which is its place in fields_. An edit
 * changes the current row itself while backup_ keeps the old values; post() turns the difference
 * into SQL and cancel() puts the backup back. Methods that move or reorder first call
 * checkBrowseMode(), which settles an edit in progress. ProbeScope lets fields read a row other
 * than the current one for the length of a call.
 */
#include "platform/data/DataSet.h"

#include "platform/core/Exception.h"
#include "platform/core/ExceptionHandler.h"
#include "platform/data/FilterExpression.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"

#include <algorithm>
#include <sqlite3.h>

namespace vek::data {

namespace datasetimpl {

// Blank parts are dropped and the order is kept, so "a; b;;" gives "a" and "b". Callers pair the
// names with values by position.
QStringList splitNames(const QString &names)
{
    QStringList r;
    for (const QString &n : names.split(QLatin1Char(';')))
        if (!n.trimmed().isEmpty())
            r << n.trimmed();
    return r;
}

// A value as a key of a hash: equal values of a field type give equal texts.
QString keyText(const QVariant &v, FieldType type)
{
    // Null has a key text of its own, so a null key finds a row whose key is null.
    if (vek::sql::isNull(v))
        return QStringLiteral("\x01");
    if (isTextType(type))
        return v.toString();
    // Numbers go through double, so that an integer 5 and a double 5.0 make the same key text.
    if (isNumericType(type))
        return vek::sql::numberLiteral(v.toDouble());
    if (type == FieldType::Boolean)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return vek::sql::toText(v);
}

// The error is returned, not thrown, so that the throw stands in the method that fails.
Exception closedError()
{
    return Exception(QStringLiteral("Não é possível executar esta operação em um conjunto de dados fechado."));
}

Exception notEditingError()
{
    return Exception(QStringLiteral("O conjunto de dados não está em modo de edição ou inserção."));
}

Exception fieldNotFound(const QString &name)
{
    return Exception(QStringLiteral("Campo '%1' não encontrado.").arg(name));
}

// Compares the two values in the form they take in the database, so a value that differs only in
// its in-memory type counts as unchanged and writeUpdate() leaves its column out. Null is the same
// only as null.
bool sameStored(const QVariant &a, const QVariant &b, FieldType type)
{
    const bool na = vek::sql::isNull(a), nb = vek::sql::isNull(b);
    if (na || nb)
        return na == nb;
    return vek::sql::toSql(a, type) == vek::sql::toSql(b, type);
}

} // namespace datasetimpl

// Gives -1, 0 or 1. Null equals null and comes before a value: null against 5 is -1, 5 against
// null is 1.
int compareValues(const QVariant &a, const QVariant &b, FieldType type)
{
    const bool na = vek::sql::isNull(a), nb = vek::sql::isNull(b);
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    auto cmp = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (type) {
    case FieldType::Smallint: case FieldType::Integer: case FieldType::Largeint: case FieldType::AutoInc:
        return cmp(a.toLongLong(), b.toLongLong());
    case FieldType::Float: case FieldType::Currency: case FieldType::BCD:
        return cmp(a.toDouble(), b.toDouble());
    case FieldType::Boolean: // stored -1/0: true comes first, as in the database
        return cmp(a.toBool() ? -1 : 0, b.toBool() ? -1 : 0);
    case FieldType::Date:
        return cmp(vek::sql::toDate(a), vek::sql::toDate(b));
    case FieldType::DateTime:
        return cmp(vek::sql::toDateTime(a), vek::sql::toDateTime(b));
    // Text is ordered without regard to case, so "ana" and "ANA" tie and a sort goes on to its
    // next key. findRow() compares text itself, because there case can matter.
    default:
        return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
    }
}

DataSet::DataSet(QObject *parent) : QObject(parent) {}

DataSet::DataSet(vek::sql::Connection &connection, const QString &sql, QObject *parent)
    : QObject(parent), connection_(&connection)
{
    setSql(sql);
}

DataSet::~DataSet() = default;

// The rows are closed while the old connection is still set. The write table and its columns were
// read through that connection, so they must be looked up again before the next write.
void DataSet::setConnection(vek::sql::Connection *c)
{
    if (connection_ == c)
        return;
    close();
    connection_ = c;
    writingPrepared_ = false;
}

// A new text replaces the parameters and ends in-memory mode. close() comes first because rows of
// the old query are laid out by the slots that change below.
void DataSet::setSql(const QString &sql)
{
    close();
    sql_ = sql;
    params_.parse(sql);
    inMemory_ = false;
    writingPrepared_ = false;
    // Fields learned from the old text go; fields declared by code stay.
    fields_.erase(std::remove_if(fields_.begin(), fields_.end(), [](const std::unique_ptr<Field> &f) {
                      return !f->declared_;
                  }),
                  fields_.end());
    // Removing fields shifts those behind them; without new slots they would point at the wrong
    // place in the rows fetched next.
    assignSlots();
}

// Runs the text as a command, without opening the dataset or touching its rows, and returns the
// number of rows affected.
int DataSet::execSql()
{
    if (!connection_)
        throw Exception(QStringLiteral("O conjunto de dados não tem conexão."));
    fillMasterParams();
    // The statement is prepared once for as long as the text and the connection stay.
    if (!execQuery_ || execQuery_->sql() != sql_ || &execQuery_->connection() != connection_)
        execQuery_ = std::make_unique<vek::sql::Query>(*connection_, sql_);
    // The query is reused between calls, so its values are cleared first; otherwise a value of the
    // previous run could remain.
    vek::sql::Query &q = *execQuery_;
    q.params().clearValues();
    q.params().assignFrom(params_);
    q.exec();
    const int linhas = q.rowsAffected();
    q.close();
    return linhas;
}

// The columns and key of the write table were read for the old name, so prepareWriting() has to
// run again.
void DataSet::setUpdateTable(const QString &table)
{
    updateTable_ = table;
    writingPrepared_ = false;
}

// Nothing needs preparing again here: positioningKey() and whereFields() read keyFields_ each time
// they run.
void DataSet::setKeyFields(const QString &fields)
{
    keyFields_ = fields;
}

bool DataSet::canModify() const
{
    return isActive() && !readOnly_;
}

// --- fields -------------------------------------------------------------------

Field &DataSet::newField(const QString &name, FieldType type, FieldKind kind, int size, bool declared)
{
    // A field added while rows exist would have a slot beyond the end of their value lists, so
    // fields change only while the dataset is closed.
    if (isActive())
        throw Exception(QStringLiteral("Não é possível executar esta operação em um conjunto de dados aberto."));
    // A field learned from an earlier open gives way to a declared data field of the same name. A
    // declared field, or a calculated or lookup field taking an existing name, is an error.
    if (Field *old = findField(name)) {
        if (old->declared_ || kind != FieldKind::Data)
            throw Exception(QStringLiteral("Campo '%1' já existe.").arg(name));
        fields_.erase(fields_.begin() + old->index());
    }
    fields_.push_back(std::unique_ptr<Field>(new Field(this, name, type, kind, size)));
    Field &f = *fields_.back();
    f.declared_ = declared;
    // A field declared with type Unknown still takes its type and size from the column when the
    // query is read; a declared type is kept.
    f.typeFixed_ = declared && type != FieldType::Unknown;
    assignSlots();
    return f;
}

Field &DataSet::addField(const QString &name, FieldType type, int size)
{
    return newField(name, type, FieldKind::Data, size, true);
}

Field &DataSet::addCalculatedField(const QString &name, FieldType type, int size)
{
    return newField(name, type, FieldKind::Calculated, size, true);
}

// A lookup field stores nothing in the row: lookupValue() works it out on each read. The values of
// keyFields in this dataset are matched, by position, with lookupKeyFields in lookupDataSet, and
// resultField of the record found is the value.
Field &DataSet::addLookupField(const QString &name, FieldType type, DataSet *lookupDataSet, const QString &keyFields,
                               const QString &lookupKeyFields, const QString &resultField, int size)
{
    Field &f = newField(name, type, FieldKind::Lookup, size, true);
    f.lookupDataSet_ = lookupDataSet;
    f.keyFields_ = keyFields;
    f.lookupKeyFields_ = lookupKeyFields;
    f.lookupResultField_ = resultField;
    return f;
}

// Keeps the rule that a field's slot is both its place in fields_ and its index in Row::values. It
// must run after each insertion, removal or reordering in fields_, and before rows are made, since
// slotCount_ sets their length.
void DataSet::assignSlots()
{
    for (size_t i = 0; i < fields_.size(); ++i)
        fields_[i]->slot_ = int(i);
    slotCount_ = int(fields_.size());
}

QList<Field *> DataSet::fields() const
{
    QList<Field *> r;
    for (const auto &f : fields_)
        r << f.get();
    return r;
}

// Names are compared without regard to case; an unknown name gives nullptr, where fieldByName()
// throws.
Field *DataSet::findField(const QString &name) const
{
    for (const auto &f : fields_)
        if (f->name_.compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field &DataSet::fieldByName(const QString &name) const
{
    using namespace datasetimpl;
    Field *f = findField(name);
    if (!f)
        throw fieldNotFound(name);
    return *f;
}

// Keeps the order of the names and throws at the first unknown one, so a caller gets the whole
// list or an exception.
QList<Field *> DataSet::fieldList(const QString &names) const
{
    using namespace datasetimpl;
    QList<Field *> r;
    for (const QString &n : splitNames(names))
        r << &fieldByName(n);
    return r;
}

// --- reading ------------------------------------------------------------------

namespace datasetimpl {
// Brings a value as the database returned it into the type its field keeps. What cannot be read as
// a date, date-time or time becomes null instead of an error.
QVariant storedToField(const QVariant &raw, FieldType type)
{
    if (vek::sql::isNull(raw))
        return {};
    switch (type) {
    case FieldType::Unknown: case FieldType::Variant:
        return raw;
    case FieldType::String: case FieldType::FixedChar: case FieldType::WideString: case FieldType::Memo: {
        // An empty text is read as null, so the rest of the code has one form of "no value" for
        // text.
        const QString s = raw.toString();
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case FieldType::Smallint: case FieldType::Integer: case FieldType::Largeint: case FieldType::AutoInc:
        return QVariant::fromValue<qint64>(vek::sql::toInt(raw));
    case FieldType::Float: case FieldType::Currency: case FieldType::BCD: {
        // A sum the database made exactly (EXACTSUM's text) keeps the digits a
        // double would lose; any other value is the double it always was.
        vek::text::Decimal exact;
        // The text is kept as a Decimal only when passing through double changes it. "0.5"
        // survives and becomes a double; "12345678901234567.89" does not, because doubles of that
        // size have no decimals left.
        if (raw.typeId() == QMetaType::QString && vek::sql::readNumberText(raw.toString(), &exact)
            && vek::text::Decimal::fromDouble(exact.toDouble()) != exact)
            return QVariant::fromValue(exact);
        return vek::sql::toDouble(raw);
    }
    case FieldType::Boolean:
        return vek::sql::toBool(raw);
    case FieldType::Date: {
        const QDate d = vek::sql::toDate(raw);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldType::DateTime: {
        const QDateTime dt = vek::sql::toDateTime(raw);
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case FieldType::Time: {
        // Only the full form is read: "08:30:00" is a time, "08:30" gives null.
        const QTime t = QTime::fromString(raw.toString(), QStringLiteral("HH:mm:ss"));
        return t.isValid() ? QVariant(t) : QVariant();
    }
    case FieldType::Blob:
        return raw.toByteArray();
    }
    return raw;
}
} // namespace datasetimpl

namespace datasetimpl {
// Chooses a type for a column that declares none, such as an expression. It looks at how the value
// arrived, not at its text, so digits that arrived as text stay String.
FieldType typeOfStoredValue(const QVariant &raw)
{
    switch (raw.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        return FieldType::Integer;
    case QMetaType::Double:
        return FieldType::Float;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    default:
        return FieldType::String;
    }
}
} // namespace datasetimpl

// Fills the list passed in and leaves store_ alone, so a query that fails does not cost the caller
// the rows it already has. The field list itself is updated here to match the result.
void DataSet::fetch(std::vector<std::unique_ptr<Row>> &rows)
{
    using namespace datasetimpl;
    // -1 means that the field has no column in this result; the checks and the sort below rely on
    // it.
    for (auto &f : fields_)
        f->column_ = -1;
    // An in-memory dataset has no query: its fields get their slots and no rows are read.
    if (inMemory_) {
        assignSlots();
        return;
    }
    if (!connection_)
        throw Exception(QStringLiteral("O conjunto de dados não tem conexão."));
    fillMasterParams();
    vek::sql::Query q(*connection_, sql_);
    q.params().assignFrom(params_);
    q.exec();

    const QSqlRecord rec = q.record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i) {
        // For example, three columns named id become id, id_1 and id_2.
        QString name = rec.fieldName(i);
        // A name given twice by a join gets a suffix, so that fields by name
        // reach each column; the first keeps the name.
        for (int n = 1; names.contains(name, Qt::CaseInsensitive); ++n)
            name = rec.fieldName(i) + QLatin1Char('_') + QString::number(n);
        names << name;
        const QString decl = q.declaredType(i);
        Field *f = findField(name);
        if (f && f->kind_ != FieldKind::Data)
            throw Exception(QStringLiteral("Campo '%1' já existe.").arg(name));
        if (!f) {
            // A column with no field yet gets one. Its type and size are filled in just below, and
            // declared_ is not set, so that setSql() can drop it later.
            fields_.push_back(std::unique_ptr<Field>(new Field(this, name, FieldType::Unknown, FieldKind::Data, 0)));
            f = fields_.back().get();
        }
        // The size is kept for text columns other than memo; for other types it is 0. A field
        // whose type was not fixed by declaration is set again at each fetch, also when its type
        // came from values last time.
        if (!f->typeFixed_) {
            f->type_ = fieldTypeOfDeclaration(decl);
            f->size_ = isTextType(f->type_) && f->type_ != FieldType::Memo ? vek::sql::declaredLength(decl) : 0;
        }
        // The origin of the column decides later which table is written and which fields belong to
        // it; a column alias plays no part there.
        f->column_ = i;
        f->originTable_ = q.originTable(i);
        f->originColumn_ = q.originColumn(i);
    }
    // A declared data field must be in the result. A learned one that the result no longer has is
    // passed over here and removed below.
    for (const auto &f : fields_)
        if (f->kind_ == FieldKind::Data && f->column_ < 0) {
            if (!f->declared_)
                continue;
            throw fieldNotFound(f->name_);
        }
    // Fields in the query's column order, then calculated and lookup fields.
    fields_.erase(std::remove_if(fields_.begin(), fields_.end(), [](const std::unique_ptr<Field> &f) {
                      return f->kind_ == FieldKind::Data && f->column_ < 0 && !f->declared_;
                  }),
                  fields_.end());
    // Fields without a column count as INT_MAX and so go to the end; the sort is stable, which
    // leaves calculated and lookup fields in the order they were added.
    std::stable_sort(fields_.begin(), fields_.end(), [](const auto &a, const auto &b) {
        const int ka = a->column_ < 0 ? INT_MAX : a->column_;
        const int kb = b->column_ < 0 ? INT_MAX : b->column_;
        return ka < kb;
    });
    // Slots must be final here: the rows below are sized by slotCount_ and filled by slot_.
    assignSlots();

    std::vector<Field *> dataFields;
    for (const auto &f : fields_)
        if (f->column_ >= 0)
            dataFields.push_back(f.get());
    while (q.next()) {
        auto row = std::make_unique<Row>();
        row->values.resize(size_t(slotCount_));
        // Each row gets a number not given before by this dataset, and bookmarks are these
        // numbers. Rows read again get new ones, so a bookmark does not outlive a refresh.
        row->id = nextId_++;
        for (Field *f : dataFields)
            row->values[size_t(f->slot_)] = storedToField(q.value(f->column_), f->type_);
        rows.push_back(std::move(row));
    }
    // Expressions have no declared type: the values tell.
    for (Field *f : dataFields) {
        // Until now the values of such a column were kept raw. The first value that is not null
        // decides the type for the whole column, and a column with nothing but nulls is String;
        // then all its values are converted to that type.
        if (f->type_ != FieldType::Unknown)
            continue;
        f->type_ = FieldType::String;
        for (const auto &row : rows)
            if (!vek::sql::isNull(row->values[size_t(f->slot_)])) {
                f->type_ = typeOfStoredValue(row->values[size_t(f->slot_)]);
                break;
            }
        for (auto &row : rows)
            row->values[size_t(f->slot_)] = storedToField(row->values[size_t(f->slot_)], f->type_);
    }
}

// Fills the calculated fields of one row, which need not be the current one: ProbeScope points the
// handler's reads and writes at it, and state CalcFields makes writeValue() accept calculated
// fields.
void DataSet::calculate(Row *row)
{
    bool any = false;
    for (const auto &f : fields_)
        any = any || f->kind_ == FieldKind::Calculated;
    if (!any)
        return;
    ProbeScope scope(this, row, DataSetState::CalcFields);
    // Cleared before the handler runs, so a field the handler does not set is null and not left at
    // its previous result.
    for (const auto &f : fields_)
        if (f->kind_ == FieldKind::Calculated)
            row->values[size_t(f->slot_)] = QVariant();
    if (onCalcFields)
        onCalcFields(*this);
}

// Gives null when there is no row to read or the row has no such slot. Lookup fields are worked
// out here instead of being read from the row.
QVariant DataSet::readValue(const Field &f) const
{
    const Row *row = readRow();
    if (!row || f.slot_ < 0 || f.slot_ >= int(row->values.size()))
        return {};
    if (f.kind_ == FieldKind::Lookup)
        return lookupValue(f, row);
    return row->values[size_t(f.slot_)];
}

// Follows the keys from the given row to a record of the other dataset. A closed lookup dataset,
// an unknown field name or no matching record gives null, not an error.
QVariant DataSet::lookupValue(const Field &f, const Row *row) const
{
    using namespace datasetimpl;
    DataSet *ld = f.lookupDataSet_;
    if (!ld || !ld->isActive())
        return {};
    QVariantList keys;
    for (const QString &n : splitNames(f.keyFields_)) {
        const Field *k = findField(n);
        if (!k)
            return {};
        // A key may itself be a lookup field, so the call repeats for it; the result field below
        // may be one too, and is then read in the lookup dataset.
        keys << (k->kind_ == FieldKind::Lookup ? lookupValue(*k, row) : row->values[size_t(k->slot_)]);
    }
    // The search covers the records in the other dataset's view, so one hidden by its filter is
    // not found.
    const Row *r = ld->findByIndex(f.lookupKeyFields_, keys);
    const Field *result = r ? ld->findField(f.lookupResultField_) : nullptr;
    if (!result)
        return {};
    return result->kind_ == FieldKind::Lookup ? ld->lookupValue(*result, r) : r->values[size_t(result->slot_)];
}

// Finds a row by equal key values through a hash kept for each list of key fields. The hash is
// built on first use and again once the rows have changed, so repeated lookups do not scan the
// view. Lookup fields cannot be keys here, because their value is not in the row.
const DataSet::Row *DataSet::findByIndex(const QString &fields, const QVariantList &values) const
{
    using namespace datasetimpl;
    QList<Field *> keyFields;
    for (const QString &n : splitNames(fields)) {
        Field *f = findField(n);
        if (!f || f->kind_ == FieldKind::Lookup)
            return nullptr;
        keyFields << f;
    }
    if (keyFields.isEmpty() || keyFields.size() != values.size())
        return nullptr;
    KeyIndex &index = keyIndexes_[fields.toLower()];
    // An index is good only for the generation it was built in. The number kept is one above
    // generation_, so an index holding 0 counts as stale even when generation_ is 0.
    if (index.generation != generation_ + 1) {
        index.rows.clear();
        for (const Row *row : view_) {
            QString key;
            // A separator ends each part, so that the keys "ab", "c" and "a", "bc" do not run
            // together into the same text.
            for (const Field *f : keyFields)
                key += keyText(row->values[size_t(f->slot_)], f->type_) + QChar(0x1f);
            // With duplicate keys the first row in view order is the one found.
            if (!index.rows.contains(key))
                index.rows.insert(key, row);
        }
        index.generation = generation_ + 1;
    }
    QString key;
    for (int i = 0; i < keyFields.size(); ++i) {
        QVariant v;
        try {
            // The values are brought to the types of the key fields first, so that both sides make
            // their key text alike. A value that cannot be converted matches no row.
            v = coerceValue(values[i], keyFields[i]->type_);
        } catch (const ConvertError &) {
            return nullptr;
        }
        key += keyText(v, keyFields[i]->type_) + QChar(0x1f);
    }
    return index.rows.value(key, nullptr);
}

// --- opening --------------------------------------------------------------------

void DataSet::open()
{
    if (isActive())
        return;
    // This handler runs before the query, so parameters it sets are used by fetch().
    if (beforeOpen)
        beforeOpen(*this);
    // The rows are read into a local list. If the query throws, the dataset is still closed and
    // nothing has to be undone.
    std::vector<std::unique_ptr<Row>> rows;
    fetch(rows);
    store_ = std::move(rows);
    state_ = DataSetState::Browse;
    modified_ = false;
    writingPrepared_ = false;
    backup_.clear();
    touch();
    // Calculated fields are filled before the view is built, because the filter and the sort may
    // read them.
    for (auto &row : store_)
        calculate(row.get());
    try {
        // This can throw, for example when the sort names a field the query does not have. The
        // dataset then goes back to closed, with no rows.
        rebuildView();
    } catch (...) {
        state_ = DataSetState::Inactive;
        store_.clear();
        view_.clear();
        throw;
    }
    cur_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    // Set by requery(): the cursor returns to the record it was on. The position is moved out
    // first, so it is used for this open only.
    if (reposition_) {
        const std::unique_ptr<Reposition> p = std::move(reposition_);
        restorePosition(*p);
    }
    // Listeners hear of the state first, then the rows, then the current record; afterOpen runs
    // when they are up to date.
    emitStateChanged();
    emitDataSetChanged();
    emitCurrentChanged();
    if (afterOpen)
        afterOpen(*this);
    if (!isEmpty() && afterScroll)
        afterScroll(*this);
}

// An edit in progress is dropped here, neither posted nor cancelled through the handlers. The
// fields stay, so the same query can be opened again.
void DataSet::close()
{
    if (!isActive())
        return;
    if (beforeClose)
        beforeClose(*this);
    state_ = DataSetState::Inactive;
    store_.clear();
    view_.clear();
    cur_ = -1;
    bof_ = eof_ = true;
    modified_ = false;
    backup_.clear();
    touch();
    emitStateChanged();
    emitDataSetChanged();
    emitCurrentChanged();
    if (afterClose)
        afterClose(*this);
}

// Turns the dataset into an empty one without a query, made of the fields it has. inMemory_ must
// be set before open(), since it makes fetch() return before it asks for a connection.
void DataSet::createDataSet()
{
    close();
    sql_.clear();
    params_.parse(QString());
    inMemory_ = true;
    open();
}

// Notes the current record in two ways, by key values and by row number, because the row itself
// may be replaced before restorePosition() runs.
DataSet::Reposition DataSet::currentPosition()
{
    Reposition p;
    p.row = cur_;
    p.key = positioningKey();
    const Row *row = currentRow();
    for (Field *f : p.key)
        p.values << (row ? row->values[size_t(f->slot_)] : QVariant());
    return p;
}

// Looks for the record by key and, failing that, stays near the old row number: row 7 in a view
// that now has 5 rows becomes 4. It sends no signals; the callers do.
void DataSet::restorePosition(const Reposition &p)
{
    int r = p.key.isEmpty() ? -1 : findRow(p.key, p.values, {});
    if (r < 0 && !view_.empty()) // an emptied view has no row to bound to
        r = qBound(0, p.row, int(view_.size()) - 1);
    cur_ = view_.empty() ? -1 : r;
    bof_ = eof_ = view_.empty();
}

// Gives the fields that identify a record: keyFields_ when set, otherwise the primary key of the
// write table. The list is empty when there is no usable key; restorePosition() then goes by row
// number and whereFields() compares all the writable fields.
QList<Field *> DataSet::positioningKey()
{
    if (!keyFields_.isEmpty())
        return fieldList(keyFields_);
    if (inMemory_ || !connection_)
        return {};
    try {
        prepareWriting();
    } catch (const Exception &) {
        return {};
    }
    QList<Field *> key;
    QList<vek::sql::ColumnInfo> pk;
    for (const auto &c : writeColumns_)
        if (c.primaryKeyPosition > 0)
            pk << c;
    // The columns of a compound key are put in the key's own order, which may differ from their
    // order in the table.
    std::sort(pk.begin(), pk.end(), [](const auto &a, const auto &b) { return a.primaryKeyPosition < b.primaryKeyPosition; });
    const QList<Field *> writable = writableFields();
    for (const auto &c : pk) {
        auto it = std::find_if(writable.begin(), writable.end(), [&](Field *f) {
            return f->originColumn_.compare(c.name, Qt::CaseInsensitive) == 0;
        });
        // If the query leaves out one key column, the rest could match several records, so no key
        // is reported at all.
        if (it == writable.end())
            return {};
        key << *it;
    }
    return key;
}

void DataSet::refresh()
{
    checkActive();
    // Posts or cancels an edit first; its row would otherwise be replaced with the typed values in
    // it.
    checkBrowseMode();
    if (beforeRefresh)
        beforeRefresh(*this);
    // Must come before the fetch, because it reads the key from the current row.
    const Reposition p = currentPosition();
    // In-memory rows have no source to be read from again, so they stay, and just the filter and
    // order are applied anew.
    if (!inMemory_) {
        std::vector<std::unique_ptr<Row>> rows;
        fetch(rows);
        store_ = std::move(rows);
        for (auto &row : store_)
            calculate(row.get());
    }
    touch();
    rebuildView();
    restorePosition(p);
    emitDataSetChanged();
    emitCurrentChanged();
    if (afterRefresh)
        afterRefresh(*this);
}

// Unlike refresh(), this closes and opens, so the open and close handlers run. On a closed dataset
// it simply opens.
void DataSet::requery()
{
    if (!isActive()) {
        open();
        return;
    }
    checkBrowseMode();
    auto p = std::make_unique<Reposition>(currentPosition());
    close();
    reposition_ = std::move(p);
    try {
        open();
    } catch (...) {
        // A position left behind after a failed open would be applied to some later, unrelated
        // open.
        reposition_.reset();
        throw;
    }
}

// --- view: filter and order ----------------------------------------------------------

bool DataSet::accepts(Row *row)
{
    // A record must pass both the filter text and the handler; with filtering off, or neither set,
    // all pass. The probe makes field reads inside them give this row's values and not the current
    // record's.
    if (!filtered_ || (!filterExpr_ && !onFilterRecord))
        return true;
    ProbeScope scope(this, row, DataSetState::Filter);
    if (filterExpr_ && !filterExpr_->evaluate(*this))
        return false;
    return !onFilterRecord || onFilterRecord(*this);
}

// Builds the new view aside and swaps it in at the end, so an unknown sort field or a filter that
// throws leaves the old view in place. view_ holds bare pointers into store_, so it must be
// rebuilt whenever store_ is replaced.
void DataSet::rebuildView()
{
    QList<QPair<Field *, bool>> order;
    for (const auto &s : sortSpec_)
        order << qMakePair(&fieldByName(s.first), s.second);
    if (filterExpr_)
        filterExpr_->bind(*this);
    std::vector<Row *> view;
    view.reserve(store_.size());
    for (auto &row : store_)
        if (accepts(row.get()))
            view.push_back(row.get());
    if (!order.isEmpty()) {
        // The sort is stable: rows equal in all sort keys stay in the order of store_.
        std::stable_sort(view.begin(), view.end(), [&](Row *a, Row *b) {
            for (const auto &o : order) {
                const QVariant va = o.first->kind_ == FieldKind::Lookup ? lookupValue(*o.first, a) : a->values[size_t(o.first->slot_)];
                const QVariant vb = o.first->kind_ == FieldKind::Lookup ? lookupValue(*o.first, b) : b->values[size_t(o.first->slot_)];
                const int c = compareValues(va, vb, o.first->type_);
                // A descending key just reverses the comparison, so nulls come first in ascending
                // order and last in descending order.
                if (c != 0)
                    return o.second ? c > 0 : c < 0;
            }
            return false;
        });
    }
    view_ = std::move(view);
    touch();
}

void DataSet::resetView(int current)
{
    cur_ = view_.empty() ? -1 : qBound(0, current, int(view_.size()) - 1);
    bof_ = true;
    eof_ = view_.empty();
}

void DataSet::setFiltered(bool f)
{
    if (filtered_ == f)
        return;
    // An edit is settled under the old filter, before its record can leave the view.
    if (isActive())
        checkBrowseMode();
    filtered_ = f;
    if (isActive()) {
        rebuildView();
        resetView(0);
        emitDataSetChanged();
        emitCurrentChanged();
    }
}

// The text is parsed and, on an open dataset, tied to the fields before anything is stored, so a
// wrong filter throws and the old one stays in force. With filtering off, the text is kept for
// later and the view does not change.
void DataSet::setFilter(const QString &text)
{
    std::unique_ptr<FilterExpression> expr;
    if (!text.trimmed().isEmpty())
        expr = FilterExpression::parse(text);
    if (isActive()) {
        checkBrowseMode();
        if (expr)
            expr->bind(*this);
    }
    filterText_ = text;
    filterExpr_ = std::move(expr);
    if (isActive() && filtered_) {
        rebuildView();
        resetView(0);
        emitDataSetChanged();
        emitCurrentChanged();
    }
}

// Takes names separated by comma or semicolon, each with an optional ASC or DESC and optional
// square brackets. "nome desc; [valor]" gives nome descending, then valor ascending.
void DataSet::setSort(const QString &sort)
{
    QList<QPair<QString, bool>> sortKeys;
    QString normal = sort;
    normal.replace(QLatin1Char(';'), QLatin1Char(','));
    for (const QString &part : normal.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QStringList words = part.simplified().split(QLatin1Char(' '));
        if (words.isEmpty() || words.first().isEmpty())
            continue;
        bool desc = false;
        // A direction is looked for only when there is more than one word, so a field named desc
        // can be sorted by its bare name.
        if (words.size() > 1) {
            // A last word that is no direction is part of the name and goes back in upper case,
            // which does no harm because fields are found without regard to case.
            const QString dir = words.takeLast().toUpper();
            if (dir == QLatin1String("DESC"))
                desc = true;
            else if (dir != QLatin1String("ASC"))
                words << dir;
        }
        QString name = words.join(QLatin1Char(' '));
        if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
            name = name.mid(1, name.size() - 2);
        sortKeys << qMakePair(name, desc);
    }
    // A closed dataset may not know its fields yet; the names are checked when open() builds the
    // view.
    if (!isActive()) {
        sort_ = sort;
        sortSpec_ = sortKeys;
        return;
    }
    checkBrowseMode();
    // Resolved only for the exception: an unknown name stops here, before the current order is
    // replaced.
    for (const auto &s : sortKeys)
        fieldByName(s.first);
    // Taken after checkBrowseMode(), which may have removed an unposted new record. The same
    // record stays current even though its row number changes.
    const Bookmark keep = bookmark();
    sort_ = sort;
    sortSpec_ = sortKeys;
    rebuildView();
    const int r = rowOf(keep);
    resetView(r < 0 ? 0 : r);
    emitDataSetChanged();
    emitCurrentChanged();
}

// --- navigation -----------------------------------------------------------------

void DataSet::checkActive() const
{
    using namespace datasetimpl;
    if (!isActive())
        throw closedError();
}

// The emit methods share one rule: while controls are disabled they only set pendingNotify_, and
// enableControls() later announces everything at once.
void DataSet::emitStateChanged()
{
    if (controlsDisabled())
        pendingNotify_ = true;
    else
        emit stateChanged();
}

void DataSet::emitDataSetChanged()
{
    if (controlsDisabled())
        pendingNotify_ = true;
    else
        emit dataSetChanged();
}

// A null field means that the whole record may have changed.
void DataSet::emitRecordChanged(Field *f)
{
    if (controlsDisabled())
        pendingNotify_ = true;
    else
        emit recordChanged(f);
}

void DataSet::emitCurrentChanged()
{
    if (controlsDisabled()) {
        pendingNotify_ = true;
        return;
    }
    // A move is also a change of record: detail datasets listen to recordChanged, not to
    // currentChanged.
    emit currentChanged(cur_);
    emit recordChanged(nullptr);
}

void DataSet::emitRowChanged()
{
    if (controlsDisabled())
        pendingNotify_ = true;
    else if (cur_ >= 0)
        emit rowChanged(cur_);
}

// The row must be a valid index into view_. Both end marks are cleared, even on the first or last
// row, and the callers run the scroll handlers.
void DataSet::moveTo(int row)
{
    cur_ = row;
    bof_ = eof_ = false;
    emitCurrentChanged();
}

void DataSet::first()
{
    checkActive();
    checkBrowseMode();
    if (beforeScroll)
        beforeScroll(*this);
    cur_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    emitCurrentChanged();
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::last()
{
    checkActive();
    checkBrowseMode();
    if (beforeScroll)
        beforeScroll(*this);
    cur_ = int(view_.size()) - 1;
    eof_ = true;
    bof_ = view_.empty();
    emitCurrentChanged();
    if (afterScroll)
        afterScroll(*this);
}

// Returns how far the cursor really went, with its sign. In 5 rows with cur_ at 3, moveBy(3) aims
// at 6, stops at 4, sets eof_ and returns 1.
int DataSet::moveBy(int distance)
{
    checkActive();
    checkBrowseMode();
    if (beforeScroll)
        beforeScroll(*this);
    // Nothing moves for distance 0 or when the end in that direction was already passed. An empty
    // view has both marks set and so stops here too; beforeScroll has run by then, afterScroll
    // does not.
    if (!((distance > 0 && !eof_) || (distance < 0 && !bof_)))
        return 0;
    bof_ = eof_ = false;
    int target = cur_ + distance;
    // eof_ is set only by going past the last row. Stepping from row 3 to row 4 of 5 leaves it
    // false, and the next step sets it, so a loop that runs until eof_ still handles the last
    // record.
    if (target >= int(view_.size())) {
        target = int(view_.size()) - 1;
        eof_ = true;
    }
    if (target < 0) {
        target = 0;
        bof_ = true;
    }
    const int moved = target - cur_;
    if (moved != 0) {
        cur_ = target;
        emitCurrentChanged();
    }
    if (afterScroll)
        afterScroll(*this);
    return moved;
}

void DataSet::setRecNo(int recNo)
{
    checkActive();
    checkBrowseMode();
    if (view_.empty())
        return;
    // Record numbers start at 1 and rows at 0. A number out of range goes to the nearest end: in 5
    // records, 0 gives row 0 and 9 gives row 4.
    const int target = qBound(1, recNo, int(view_.size())) - 1;
    if (target == cur_)
        return;
    if (beforeScroll)
        beforeScroll(*this);
    moveTo(target);
    if (afterScroll)
        afterScroll(*this);
}

// The bookmark is the row's id, not its number, so it still finds the record after a sort or
// filter. 0 stands for no record.
Bookmark DataSet::bookmark() const
{
    const Row *row = currentRow();
    return row ? row->id : 0;
}

int DataSet::rowOf(Bookmark b) const
{
    if (b == 0)
        return -1;
    for (size_t i = 0; i < view_.size(); ++i)
        if (view_[i]->id == b)
            return int(i);
    return -1;
}

void DataSet::gotoBookmark(Bookmark b)
{
    checkActive();
    checkBrowseMode();
    // Looked up after checkBrowseMode(), because posting or cancelling can shift the rows.
    const int r = rowOf(b);
    if (r < 0)
        throw Exception(QStringLiteral("Registro não encontrado."));
    if (beforeScroll)
        beforeScroll(*this);
    moveTo(r);
    if (afterScroll)
        afterScroll(*this);
}

namespace datasetimpl {
// Callers may pass one value for one field or a list for several; both come out as a list, ready
// to be paired with the fields.
QVariantList valueList(const QVariant &values)
{
    if (values.typeId() == QMetaType::QVariantList)
        return values.toList();
    if (values.typeId() == QMetaType::QStringList) {
        QVariantList r;
        for (const QString &s : values.toStringList())
            r << s;
        return r;
    }
    return {values};
}
} // namespace datasetimpl

// Returns the first row of the view whose fields all match, or -1. It does not move the cursor.
int DataSet::findRow(const QList<Field *> &fields, const QVariantList &values, LocateOptions options) const
{
    if (fields.size() != values.size())
        throw Exception(QStringLiteral("O número de valores não corresponde ao número de campos."));
    QVariantList wanted;
    for (int i = 0; i < fields.size(); ++i) {
        try {
            // Converted once, before the scan. A value that cannot have the field's type cannot
            // match a row, so the answer is "not found" and not an error.
            wanted << coerceValue(values[i], fields[i]->type_);
        } catch (const ConvertError &) {
            return -1;
        }
    }
    // Both options apply to text fields alone. With both set, "sil" finds "Silva"; with neither,
    // the whole text and its case must agree.
    const Qt::CaseSensitivity cs = options.testFlag(LocateOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const bool partial = options.testFlag(LocateOption::PartialKey);
    for (size_t r = 0; r < view_.size(); ++r) {
        bool match = true;
        for (int i = 0; match && i < fields.size(); ++i) {
            const Field *f = fields[i];
            const QVariant v = f->kind_ == FieldKind::Lookup ? lookupValue(*f, view_[r]) : view_[r]->values[size_t(f->slot_)];
            const QVariant &w = wanted[i];
            // Null matches null and nothing else; in particular, a partial search for null does
            // not match every text.
            if (vek::sql::isNull(v) || vek::sql::isNull(w))
                match = vek::sql::isNull(v) && vek::sql::isNull(w);
            else if (isTextType(f->type_))
                match = partial ? v.toString().startsWith(w.toString(), cs) : v.toString().compare(w.toString(), cs) == 0;
            else
                match = compareValues(v, w, f->type_) == 0;
        }
        if (match)
            return int(r);
    }
    return -1;
}

bool DataSet::locate(const QString &fields, const QVariant &values, LocateOptions options)
{
    using namespace datasetimpl;
    checkActive();
    checkBrowseMode();
    const QList<Field *> list = fieldList(fields);
    if (beforeScroll)
        beforeScroll(*this);
    const int r = findRow(list, valueList(values), options);
    // When nothing is found the cursor stays where it was and afterScroll does not run, though an
    // edit in progress has been settled.
    if (r < 0)
        return false;
    moveTo(r);
    if (afterScroll)
        afterScroll(*this);
    return true;
}

// Unlike locate(), this neither moves the cursor nor settles an edit, so it can be used while a
// record is being edited. One result field gives its value, several give a list, and no match
// gives null.
QVariant DataSet::lookup(const QString &fields, const QVariant &values, const QString &resultFields)
{
    using namespace datasetimpl;
    checkActive();
    const int r = findRow(fieldList(fields), valueList(values), {});
    // Resolved before the result is tested, so a wrong field name throws even when no record
    // matches.
    const QList<Field *> results = fieldList(resultFields);
    if (r < 0)
        return {};
    if (results.size() == 1)
        return rowValue(r, *results.first());
    QVariantList out;
    for (Field *f : results)
        out << rowValue(r, *f);
    return out;
}

// --- editing ----------------------------------------------------------------------

void DataSet::checkCanModify() const
{
    if (readOnly_)
        throw Exception(QStringLiteral("Não é possível modificar um conjunto de dados somente leitura."));
}

void DataSet::writeValue(Field &f, const QVariant &v)
{
    using namespace datasetimpl;
    // Inside onCalcFields the write goes to the probed row and to calculated fields alone. It
    // raises no signal and does not mark the record as modified.
    if (state_ == DataSetState::CalcFields) {
        if (f.kind_ != FieldKind::Calculated || !probe_)
            throw notEditingError();
        const_cast<Row *>(probe_)->values[size_t(f.slot_)] = coerceValue(v, f.type_);
        return;
    }
    checkActive();
    if (!isEditing())
        throw notEditingError();
    if (f.readOnly_ || f.kind_ == FieldKind::Calculated)
        throw Exception(QStringLiteral("O campo '%1' não pode ser modificado.").arg(f.displayLabel()));
    if (f.kind_ == FieldKind::Lookup) {
        setLookupValue(f, v);
        return;
    }
    Row *row = currentRow();
    // A value that cannot be converted throws here, while the row is still unchanged.
    const QVariant nv = coerceValue(v, f.type_);
    const QVariant old = row->values[size_t(f.slot_)];
    // The new value is put in the row before validation, so that onValidate can read it through
    // the field; if it throws, the old value returns and the record is not marked as modified.
    row->values[size_t(f.slot_)] = nv;
    if (f.onValidate) {
        try {
            f.onValidate(f);
        } catch (...) {
            row->values[size_t(f.slot_)] = old;
            throw;
        }
    }
    modified_ = true;
    touch();
    // Calculated fields are brought up to date before onChange and the signals, so handlers and
    // controls see values that agree with the new one.
    if (autoCalcFields_)
        calculate(row);
    if (f.onChange)
        f.onChange(f);
    emitRecordChanged(&f);
    emitRowChanged();
}

// Setting a lookup field works backwards: the record whose result field has the value is found,
// and its keys are written to this record's key fields. Setting null clears those keys.
void DataSet::setLookupValue(Field &f, const QVariant &v)
{
    using namespace datasetimpl;
    const QList<Field *> keys = fieldList(f.keyFields_);
    DataSet *ld = f.lookupDataSet_;
    if (vek::sql::isNull(v)) {
        for (Field *k : keys)
            k->clear();
        return;
    }
    if (!ld || !ld->isActive())
        throw closedError();
    const QVariant found = ld->lookup(f.lookupResultField_, v, f.lookupKeyFields_);
    if (vek::sql::isNull(found))
        throw Exception(QStringLiteral("'%1' não é um valor válido para o campo '%2'.").arg(v.toString(), f.displayLabel()));
    // lookup() gives a bare value for one key field and a list for several. Writing through
    // setValue() gives each key its own validation and signals.
    const QVariantList values = keys.size() == 1 ? QVariantList{found} : found.toList();
    for (int i = 0; i < keys.size() && i < values.size(); ++i)
        keys[i]->setValue(values[i]);
}

void DataSet::updateRecord()
{
    if (!isEditing())
        return;
    updateError_ = nullptr;
    // Controls write their pending text in response to this signal. An error cannot travel through
    // a signal, so it is left in updateError_ and thrown again from here, which keeps post() from
    // going on with text that was refused.
    emit updateDataRequested();
    if (updateError_) {
        const std::exception_ptr e = updateError_;
        updateError_ = nullptr;
        std::rethrow_exception(e);
    }
}

// Preparing comes first because it marks NOT NULL columns as required. The first empty field gets
// the focus and is reported; read-only fields are passed over, since the user could not fill them.
void DataSet::checkRequiredFields()
{
    if (!inMemory_ && writesToDatabase_ && connection_)
        prepareWriting();
    for (const auto &f : fields_) {
        if (f->kind_ == FieldKind::Data && f->required_ && !f->readOnly_ && f->isNull()) {
            f->focusControl();
            throw Exception(QStringLiteral("O campo '%1' deve ter um valor.").arg(f->displayLabel()));
        }
    }
}

void DataSet::edit()
{
    checkActive();
    if (isEditing())
        return;
    // With no record to edit, a new one is started instead.
    if (isEmpty()) {
        insert();
        return;
    }
    checkCanModify();
    if (beforeEdit)
        beforeEdit(*this);
    // Besides serving cancel(), this copy tells writeUpdate() which columns changed and which
    // stored values find the record.
    backup_ = currentRow()->values;
    state_ = DataSetState::Edit;
    modified_ = false;
    emitStateChanged();
    if (afterEdit)
        afterEdit(*this);
}

void DataSet::append()
{
    beginInsert(true);
}

void DataSet::insert()
{
    beginInsert(false);
}

// Puts an empty row in place at once and edits it there. append() adds it at the end; insert()
// puts it before the current record, or at the end when there is none.
void DataSet::beginInsert(bool append)
{
    checkActive();
    checkBrowseMode();
    checkCanModify();
    if (beforeInsert)
        beforeInsert(*this);
    if (beforeScroll)
        beforeScroll(*this);
    auto owned = std::make_unique<Row>();
    owned->values.resize(size_t(slotCount_));
    owned->id = nextId_++;
    Row *row = owned.get();
    const int pos = (append || cur_ < 0) ? int(view_.size()) : cur_;
    auto storeAt = store_.end();
    // The row takes the matching place in store_ as well, since an unsorted view is rebuilt in the
    // order of store_.
    if (!append && cur_ >= 0) {
        const Row *before = view_[size_t(cur_)];
        storeAt = std::find_if(store_.begin(), store_.end(), [&](const auto &r) { return r.get() == before; });
    }
    store_.insert(storeAt, std::move(owned));
    view_.insert(view_.begin() + pos, row);
    cur_ = pos;
    bof_ = eof_ = false;
    // The state must be Insert before onNewRecord runs, because writeValue() refuses values
    // outside an edit.
    state_ = DataSetState::Insert;
    modified_ = false;
    backup_.clear();
    touch();
    if (!controlsDisabled())
        emit rowInserted(pos);
    else
        pendingNotify_ = true;
    emitStateChanged();
    try {
        if (onNewRecord)
            onNewRecord(*this);
    } catch (...) {
        // A handler that fails takes the new row away again, and the dataset returns to browsing.
        removeRowAt(cur_);
        state_ = DataSetState::Browse;
        modified_ = false;
        emitStateChanged();
        emitCurrentChanged();
        throw;
    }
    calculate(row);
    // Values set by onNewRecord are not the user's changes. With the flag cleared, leaving an
    // untouched new record cancels it instead of posting it.
    modified_ = false;
    emitCurrentChanged();
    if (afterInsert)
        afterInsert(*this);
    if (afterScroll)
        afterScroll(*this);
}

// The pointer leaves view_ before the row is destroyed with its entry in store_. The next record
// becomes current, or the new last one: removing row 4 of 5 makes row 3 current.
void DataSet::removeRowAt(int viewRow)
{
    Row *row = view_[size_t(viewRow)];
    view_.erase(view_.begin() + viewRow);
    store_.erase(std::find_if(store_.begin(), store_.end(), [&](const auto &r) { return r.get() == row; }));
    cur_ = view_.empty() ? -1 : qMin(viewRow, int(view_.size()) - 1);
    bof_ = eof_ = view_.empty();
    touch();
    if (!controlsDisabled())
        emit rowRemoved(viewRow);
    else
        pendingNotify_ = true;
}

void DataSet::post()
{
    checkActive();
    // Pending text in the controls is written to the fields first; without it the last thing typed
    // would miss the post.
    updateRecord();
    if (!isEditing())
        return;
    if (beforePost)
        beforePost(*this);
    // Checked after beforePost, so that the handler can still fill required fields.
    checkRequiredFields();
    Row *row = currentRow();
    if (writesToDatabase_ && !inMemory_) {
        prepareWriting();
        // Copied before the write, because writeInsert() may put the new rowid into the row; after
        // a rollback that key must be empty again.
        const std::vector<QVariant> typed = row->values;
        if (state_ == DataSetState::Insert)
            writeInsert(row);
        else
            writeUpdate(row);
        // A transaction around the post that rolls back takes the write with
        // it: the record is then again what was typed, still to be posted.
        connection_->whenRolledBack(this, [this, id = row->id, posted = state_, typed, before = backup_] {
            // The callback holds the row's id and not its address, as the row may be gone by the
            // time of a rollback.
            undoPost(id, posted, typed, before);
        });
    }
    // Reached only when the write succeeded. If it throws, the record stays in edit with its typed
    // values and its backup.
    state_ = DataSetState::Browse;
    modified_ = false;
    backup_.clear();
    touch();
    calculate(row);
    emitStateChanged();
    emitRecordChanged(nullptr);
    emitRowChanged();
    if (afterPost)
        afterPost(*this);
}

// Called when the transaction around a post rolls back. The record returns to editing if the user
// is still on it; otherwise the row is brought back to what it was before the post.
void DataSet::undoPost(Bookmark id, DataSetState posted, const std::vector<QVariant> &typed,
                       const std::vector<QVariant> &before)
{
    // A closed dataset, or rows read again since the post, no longer have this id, so there is
    // nothing to undo.
    const int r = isActive() ? rowOf(id) : -1;
    if (r < 0)
        return;
    Row *row = view_[size_t(r)];
    if (r == cur_ && state_ == DataSetState::Browse) {
        row->values = typed;
        state_ = posted;
        backup_ = posted == DataSetState::Edit ? before : std::vector<QVariant>();
        modified_ = true;
        touch();
        calculate(row);
        emitStateChanged();
        emitRecordChanged(nullptr);
        emitRowChanged();
        return;
    }
    // The dataset went on meanwhile: the row shows what the database holds.
    if (r == cur_ && isEditing())
        return;
    if (posted == DataSetState::Insert) {
        const int atual = cur_;
        removeRowAt(r);
        // removeRowAt() makes a neighbour of the removed row current, so the cursor is put back on
        // its own record: from 5 it goes to 4 when row 2 was removed, and stays at 1 when row 4
        // was.
        cur_ = atual > r ? atual - 1 : std::min(atual, int(view_.size()) - 1);
    } else {
        row->values = before;
        touch();
        calculate(row);
        if (!controlsDisabled())
            emit rowChanged(r);
    }
}

// A new record is removed altogether; an edited one gets its old values back and its calculated
// fields worked out again. Only the first moves the cursor, so only it announces a new current
// record.
void DataSet::cancel()
{
    checkActive();
    if (!isEditing())
        return;
    if (beforeCancel)
        beforeCancel(*this);
    const bool inserting = state_ == DataSetState::Insert;
    if (inserting) {
        removeRowAt(cur_);
    } else {
        currentRow()->values = backup_;
        calculate(currentRow());
    }
    state_ = DataSetState::Browse;
    modified_ = false;
    backup_.clear();
    touch();
    emitStateChanged();
    if (inserting) {
        emitCurrentChanged();
    } else {
        emitRecordChanged(nullptr);
        emitRowChanged();
    }
    if (afterCancel)
        afterCancel(*this);
}

void DataSet::deleteRecord()
{
    checkActive();
    // A record not yet posted is not in the database, so deleting it is just a cancel.
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (isEmpty())
        throw Exception(QStringLiteral("Não é possível executar esta operação em um conjunto de dados vazio."));
    checkCanModify();
    if (beforeDelete)
        beforeDelete(*this);
    if (beforeScroll)
        beforeScroll(*this);
    // During an edit the row holds typed values that the database does not have; the stored ones
    // in backup_ must find the record.
    const std::vector<QVariant> values = state_ == DataSetState::Edit ? backup_ : currentRow()->values;
    if (writesToDatabase_ && !inMemory_) {
        prepareWriting();
        // The database comes first: if it refuses, the exception leaves the row in the dataset.
        writeDelete(values);
    }
    removeRowAt(cur_);
    state_ = DataSetState::Browse;
    modified_ = false;
    backup_.clear();
    emitStateChanged();
    emitCurrentChanged();
    if (afterDelete)
        afterDelete(*this);
    if (afterScroll)
        afterScroll(*this);
}

// Ends an edit before the cursor moves or the rows change. Pending control text is written first,
// since that can set modified_; then a changed record is posted and an unchanged one cancelled,
// which makes an untouched new record disappear.
void DataSet::checkBrowseMode()
{
    checkActive();
    updateRecord();
    if (!isEditing())
        return;
    if (modified_)
        post();
    else
        cancel();
}

// --- writing to the database ----------------------------------------------------------

void DataSet::prepareWriting()
{
    // The table and its columns are looked up once and kept until the connection, the text, the
    // update table or the open result changes.
    if (writingPrepared_)
        return;
    if (!connection_)
        throw Exception(QStringLiteral("O conjunto de dados não tem conexão."));
    QString table = updateTable_;
    if (table.isEmpty()) {
        // With no update table named, the table is taken from the columns if they all come from
        // one. A join of two tables leaves it empty, and the write methods then throw.
        QStringList tables;
        for (const auto &f : fields_)
            if (f->kind_ == FieldKind::Data && !f->originTable_.isEmpty()
                && !tables.contains(f->originTable_, Qt::CaseInsensitive))
                tables << f->originTable_;
        if (tables.size() == 1)
            table = tables.first();
    }
    writeTable_.clear();
    writeColumns_.clear();
    rowidColumn_.clear();
    if (!table.isEmpty()) {
        writeTable_ = vek::sql::tableName(*connection_, table);
        if (writeTable_.isEmpty())
            writeTable_ = table;
        writeColumns_ = vek::sql::columns(*connection_, writeTable_);
        // The only key column, declared INTEGER, is the rowid: left NULL, the database fills it.
        int pkCount = 0;
        for (const auto &c : writeColumns_)
            pkCount += c.primaryKeyPosition > 0;
        // A compound key has no such column, and a single key declared with another type, such as
        // INT, is not filled this way either.
        for (const auto &c : writeColumns_)
            if (pkCount == 1 && c.primaryKeyPosition == 1
                && c.declaredType.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                rowidColumn_ = c.name;
        // A NOT NULL column without a default must be filled, as the provider reported.
        for (Field *f : writableFields()) {
            // The rowid column is exempt, which is why it is found before this loop: a new record
            // is posted without it.
            for (const auto &c : writeColumns_) {
                if (c.name.compare(f->originColumn_, Qt::CaseInsensitive) != 0)
                    continue;
                if (c.notNull && vek::sql::isNull(c.defaultValue) && c.name != rowidColumn_)
                    f->required_ = true;
            }
        }
    }
    // Set last, so that an exception above leads to a new attempt at the next write.
    writingPrepared_ = true;
}

// Leaves out expressions, which have no origin column, and columns that a join brought from other
// tables. It needs writeTable_, so prepareWriting() has to come first.
QList<Field *> DataSet::writableFields() const
{
    QList<Field *> r;
    if (writeTable_.isEmpty())
        return r;
    for (const auto &f : fields_) {
        if (f->kind_ != FieldKind::Data || f->originColumn_.isEmpty()
            || f->originTable_.compare(writeTable_, Qt::CaseInsensitive) != 0)
            continue;
        r << f.get();
    }
    return r;
}

// Chooses the fields that find the record to update or delete. Key fields set by code must belong
// to the write table; with no key at all, all writable fields are compared, so a record changed
// meanwhile by someone else is not matched.
QList<Field *> DataSet::whereFields() const
{
    if (!keyFields_.isEmpty()) {
        const QList<Field *> keys = fieldList(keyFields_);
        const QList<Field *> writable = writableFields();
        for (Field *k : keys)
            if (!writable.contains(k))
                throw Exception(QStringLiteral("O campo chave '%1' não pertence à tabela '%2'.").arg(k->fieldName(), writeTable_));
        return keys;
    }
    const QList<Field *> key = const_cast<DataSet *>(this)->positioningKey();
    return key.isEmpty() ? writableFields() : key;
}

QString DataSet::whereClause(const QList<Field *> &fields, const std::vector<QVariant> &values,
                             vek::sql::Params &params) const
{
    QStringList parts;
    for (Field *f : fields) {
        // The number is the count of parameters so far, which keeps names apart: after two SET
        // values s0 and s1, the first condition is w2.
        const QString p = QStringLiteral("w%1").arg(params.size());
        // IS is used because "= NULL" is never true in SQL; with IS, a stored null matches a null
        // value.
        parts << vek::sql::identifierLiteral(f->originColumn_) + QStringLiteral(" IS :") + p;
        params << qMakePair(p, vek::sql::toSql(values[size_t(f->slot_)], f->type_));
    }
    return parts.join(QLatin1String(" AND "));
}

namespace datasetimpl {
Exception noWriteTable()
{
    return Exception(QStringLiteral("Não é possível gravar: a consulta não tem uma tabela de atualização definida."));
}
} // namespace datasetimpl

namespace datasetimpl {
Exception rowNotLocated()
{
    return Exception(QStringLiteral("Não foi possível localizar o registro para atualização. "
                                    "Alguns valores podem ter sido alterados desde a última leitura."));
}
} // namespace datasetimpl

void DataSet::writeInsert(Row *row)
{
    using namespace datasetimpl;
    if (writeTable_.isEmpty())
        throw noWriteTable();
    QStringList cols, marks;
    vek::sql::Params params;
    Field *rowidField = nullptr;
    for (Field *f : writableFields()) {
        const QVariant &v = row->values[size_t(f->slot_)];
        // Null columns are left out of the statement, so the database applies their defaults.
        if (vek::sql::isNull(v)) {
            if (!rowidColumn_.isEmpty() && f->originColumn_.compare(rowidColumn_, Qt::CaseInsensitive) == 0)
                rowidField = f;
            continue;
        }
        const QString p = QStringLiteral("v%1").arg(params.size());
        cols << vek::sql::identifierLiteral(f->originColumn_);
        marks << QLatin1Char(':') + p;
        params << qMakePair(p, vek::sql::toSql(v, f->type_));
    }
    const QString table = vek::sql::identifierLiteral(writeTable_);
    // With no values at all, an empty column list would not be valid SQL, so this form is used.
    const QString sql = cols.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
    connection_->execute(sql, params);
    // The key that the database gave is read straight after the insert, before another one on the
    // connection can replace it. Later updates of this record need it.
    if (rowidField)
        row->values[size_t(rowidField->slot_)] =
            QVariant::fromValue<qint64>(sqlite3_last_insert_rowid(connection_->handle()));
}

void DataSet::writeUpdate(Row *row)
{
    using namespace datasetimpl;
    if (writeTable_.isEmpty())
        throw noWriteTable();
    QStringList sets;
    vek::sql::Params params;
    for (Field *f : writableFields()) {
        const QVariant &v = row->values[size_t(f->slot_)];
        // Only changed columns are written, so changes made by others to the remaining columns are
        // not overwritten.
        if (sameStored(backup_[size_t(f->slot_)], v, f->type_))
            continue;
        const QString p = QStringLiteral("s%1").arg(params.size());
        sets << vek::sql::identifierLiteral(f->originColumn_) + QStringLiteral(" = :") + p;
        params << qMakePair(p, vek::sql::toSql(v, f->type_));
    }
    if (sets.isEmpty())
        return;
    // The condition uses the values from before the edit, because a key field may itself have been
    // changed.
    const QString where = whereClause(whereFields(), backup_, params);
    const int changed = connection_->execute(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(vek::sql::identifierLiteral(writeTable_), sets.join(QLatin1String(", ")), where), params);
    // No row matched, so the record was deleted or its compared values changed since it was read.
    if (changed == 0)
        throw rowNotLocated();
}

void DataSet::writeDelete(const std::vector<QVariant> &values)
{
    using namespace datasetimpl;
    if (writeTable_.isEmpty())
        throw noWriteTable();
    vek::sql::Params params;
    const QString where = whereClause(whereFields(), values, params);
    const int changed = connection_->execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(vek::sql::identifierLiteral(writeTable_), where), params);
    if (changed == 0)
        throw rowNotLocated();
}

// --- master and detail ---------------------------------------------------------------

void DataSet::setMaster(DataSet *master, const QString &masterFields)
{
    // The connections to the former master go first, so that it can no longer reopen this dataset.
    // The new link takes effect at the next open or change of the master, not here.
    for (const auto &c : masterConnections_)
        disconnect(c);
    masterConnections_.clear();
    master_ = master;
    masterFields_ = masterFields;
    if (!master)
        return;
    masterConnections_ << connect(master, &DataSet::recordChanged, this, [this](Field *f) { masterChanged(f); });
    masterConnections_ << connect(master, &DataSet::dataSetChanged, this, [this] { masterChanged(nullptr); });
}

// Copies master fields into the parameters of the same name; when master fields are listed, only
// those names count. A parameter without a matching field keeps its value, and a closed master
// gives null.
void DataSet::fillMasterParams()
{
    using namespace datasetimpl;
    if (!master_)
        return;
    const QStringList names = masterFields_.isEmpty() ? QStringList() : splitNames(masterFields_);
    for (int i = 0; i < params_.count(); ++i) {
        const QString name = params_.at(i).name;
        if (!names.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            continue;
        Field *mf = master_->findField(name);
        if (!mf)
            continue;
        params_.set(name, master_->isActive() ? mf->value() : QVariant(), mf->dataType());
    }
}

void DataSet::masterChanged(Field *f)
{
    using namespace datasetimpl;
    if (!isActive() || !master_)
        return;
    // A change of one field matters only if it feeds a parameter; other edits in the master would
    // reopen the detail for nothing.
    if (f) {
        if (!params_.contains(f->fieldName()))
            return;
        if (!masterFields_.isEmpty() && !splitNames(masterFields_).contains(f->fieldName(), Qt::CaseInsensitive))
            return;
    }
    QVariantList before;
    for (int i = 0; i < params_.count(); ++i)
        before << params_.at(i).value;
    fillMasterParams();
    QVariantList after;
    for (int i = 0; i < params_.count(); ++i)
        after << params_.at(i).value;
    // Moving to a master record with the same linking values leaves the detail open, with its
    // cursor where it is.
    if (before == after)
        return;
    guarded([this] {
        close();
        open();
    });
}

// --- controls and other rows ------------------------------------------------------------

void DataSet::disableControls()
{
    ++disableCount_;
}

// Calls may be nested; only the one that brings the count to 0 announces changes, and only if some
// were held back. Which signals those were is not recorded, so all four are sent. A call too many
// is ignored.
void DataSet::enableControls()
{
    if (disableCount_ == 0 || --disableCount_ > 0 || !pendingNotify_)
        return;
    pendingNotify_ = false;
    emit stateChanged();
    emit dataSetChanged();
    emit currentChanged(cur_);
    emit recordChanged(nullptr);
}

// Saves the former probe and state so that scopes can nest, as when a filter reads a row while
// another probe is active. The destructor puts them back, also when a handler throws.
DataSet::ProbeScope::ProbeScope(const DataSet *d, const Row *row, DataSetState state)
    : ds(const_cast<DataSet *>(d)), oldProbe(d->probe_), oldState(d->state_)
{
    ds->probe_ = row;
    ds->state_ = state;
}

DataSet::ProbeScope::~ProbeScope()
{
    ds->probe_ = oldProbe;
    ds->state_ = oldState;
}

// Reads a field of another row without moving the cursor or raising signals. The state is passed
// on unchanged, and a row outside the view gives null.
QVariant DataSet::rowValue(int row, const Field &f) const
{
    if (row < 0 || row >= int(view_.size()))
        return {};
    ProbeScope scope(this, view_[size_t(row)], state_);
    return readValue(f);
}

QString DataSet::rowDisplayText(int row, const Field &f) const
{
    if (row < 0 || row >= int(view_.size()))
        return {};
    // The field formats its value by reading through the dataset, so the probe is enough to make
    // it format this row.
    ProbeScope scope(this, view_[size_t(row)], state_);
    return f.displayText();
}

QString DataSet::rowEditText(int row, const Field &f) const
{
    if (row < 0 || row >= int(view_.size()))
        return {};
    ProbeScope scope(this, view_[size_t(row)], state_);
    return f.editText();
}

} // namespace vek::data
