#pragma once

#include "platform/data/DataSet.h"
#include "platform/report/DataSource.h"

namespace vek::report {

// A report over a dataset: the engine walks the dataset's own records (its
// filter and sort apply) and prints its fields with their display formats.
class DataSetSource : public DataSource {
public:
    explicit DataSetSource(vek::data::DataSet &dataSet) : ds_(dataSet) {}

    void first() override { ds_.first(); }
    void next() override { ds_.next(); }
    bool eof() const override { return ds_.eof(); }
    int position() const override { return ds_.recNo() - 1; }
    void setPosition(int record) override { ds_.setRecNo(record + 1); }
    QStringList fieldNames() const override
    {
        QStringList names;
        for (const vek::data::Field *f : ds_.fields())
            names << f->fieldName();
        return names;
    }
    QVariant value(const QString &field) const override { return ds_.fieldByName(field).value(); }
    QString displayText(const QString &field) const override { return ds_.fieldByName(field).displayText(); }

    vek::data::DataSet &dataSet() const { return ds_; }

private:
    vek::data::DataSet &ds_;
};

} // namespace vek::report
