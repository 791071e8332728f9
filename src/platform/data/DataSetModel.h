#pragma once

#include "platform/data/DataSource.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

class QAbstractItemView;

namespace vek::data {

// A table model over the records of a data source, for a QTableView: one row
// per record in the dataset's order, one column per visible field (or per
// field named with setColumns), the fields' display labels as headers and
// display texts as cells. Editing a cell makes that record current, puts the
// dataset in edit state and writes the field's text; the record is posted
// when another record becomes current, as the dataset does. A value the field
// refuses is reported (valueRefused) and leaves the record as it was; the same
// text again writes nothing. connectView keeps
// the view's current row and the dataset's current record in step both ways.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(DataSource *source, QObject *parent = nullptr);

    DataSource *dataSource() const { return source_; }
    void setColumns(const QStringList &fieldNames);   // empty: every visible field
    Field *fieldAt(int column) const;
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool r) { readOnly_ = r; }

    void connectView(QAbstractItemView *view);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Sorts the dataset by the column's field (dataset sort text "field ASC|DESC").
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    // setData met an error (already shown): the field keeps its value.
    void valueRefused(const QModelIndex &index);

private:
    void reset();
    DataSet *dataSet() const { return source_ ? source_->dataSet() : nullptr; }

    QPointer<DataSource> source_;
    QStringList columnNames_;
    QList<Field *> columns_;
    int rows_ = 0;
    bool readOnly_ = false;
    bool changingRows_ = false; // between begin and end of a row insertion or removal
};

} // namespace vek::data
