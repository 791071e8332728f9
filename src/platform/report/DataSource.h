#pragma once

#include "platform/sql/FieldType.h"
#include "platform/sql/Parameters.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace vek::sql {
class Connection;
}

namespace vek::report {

// What the report engine reads its rows through. A report walks its data with
// first/next/eof, reads a field by name (without regard to case) and prints the
// field's display text. After the last next() the last record stays current
// (eof is true), so summary and group-footer texts still read it. Positions
// number the records from 0; the engine steps back one record to print a group
// footer on the last record of its group.
class DataSource {
public:
    virtual ~DataSource() = default;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual int position() const = 0;
    virtual void setPosition(int record) = 0;

    virtual QStringList fieldNames() const = 0;
    // Null without a current record; an unknown field raises DatabaseError.
    virtual QVariant value(const QString &field) const = 0;
    // The field's text as shown: its display format applied, "" for NULL.
    virtual QString displayText(const QString &field) const = 0;

    bool hasField(const QString &field) const;
    // Goes to the first record and tells whether there is none.
    bool isEmpty();
};

// How a value is shown: with a pattern, numbers go through formatFloat and
// dates through formatDateTime; without one, numbers use the general format
// (decimal comma), dates "dd/mm/yyyy" (and the time when there is one),
// Booleans "True"/"False". NULL gives "". A total summed exactly prints
// with every digit it has: a vek::text::Decimal, or the text of a number
// that EXACTSUM returns, in a number field or under a number pattern.
QString displayValue(const QVariant &value, FieldType type = FieldType::Unknown, const QString &pattern = {});

// Rows held in memory: the adapter for queries, and what list reports fill by
// hand. Calculated fields are computed from the current record when read.
class RowsDataSource : public DataSource {
public:
    using Calculation = std::function<QVariant(const DataSource &)>;

    RowsDataSource() = default;
    explicit RowsDataSource(const QStringList &fields, const QList<FieldType> &types = {});

    void setFields(const QStringList &fields, const QList<FieldType> &types = {});
    void appendRow(const QVariantList &values);
    void clearRows();
    int recordCount() const { return int(rows_.size()); }

    void setFieldType(const QString &field, FieldType type);
    FieldType fieldType(const QString &field) const;
    // Display pattern of a field, as a dataset field's display format.
    void setDisplayFormat(const QString &field, const QString &pattern);
    void addCalculatedField(const QString &name, Calculation calculation, FieldType type = FieldType::String);

    void first() override;
    void next() override;
    bool eof() const override;
    int position() const override { return current_; }
    void setPosition(int record) override;

    QStringList fieldNames() const override;
    QVariant value(const QString &field) const override;
    QString displayText(const QString &field) const override;

private:
    struct Calculated {
        QString name;
        Calculation calculation;
        FieldType type;
    };
    int storedIndex(const QString &field) const;
    const Calculated *calculated(const QString &field) const;
    [[noreturn]] void unknownField(const QString &field) const;

    QStringList fields_;
    QList<FieldType> types_;
    std::vector<QVariantList> rows_;
    std::vector<Calculated> calculated_;
    QHash<QString, QString> formats_; // lower-case field name -> pattern
    int current_ = 0;
    bool eof_ = true;
};

// The rows of a statement with named parameters. open() runs it and reads its
// rows; field types come from the declared column types (DATE shows as a date).
class QueryDataSource : public RowsDataSource {
public:
    explicit QueryDataSource(sql::Connection *connection = nullptr, const QString &sql = {});

    void setConnection(sql::Connection *connection) { connection_ = connection; }
    sql::Connection *connection() const { return connection_; }
    void setSql(const QString &sql);
    const QString &sql() const { return sql_; }
    sql::Parameters &params() { return params_; }

    void open();   // throws DatabaseError
    void close();
    bool isOpen() const { return open_; }

private:
    sql::Connection *connection_;
    QString sql_;
    sql::Parameters params_;
    bool open_ = false;
};

} // namespace vek::report
