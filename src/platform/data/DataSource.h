#pragma once

#include "platform/data/DataSet.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace vek::data {

// What data-aware controls and models are bound to: it names a dataset, which
// may change (a detail window points its source at the list's dataset), and
// passes the dataset's notifications on. With autoEdit (the default) a control
// the user types into puts the dataset in edit state; without it the controls
// change nothing until the dataset is put in edit or insert state by code.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr);
    explicit DataSource(DataSet *dataSet, QObject *parent = nullptr);

    DataSet *dataSet() const { return dataSet_; }
    void setDataSet(DataSet *ds);
    bool autoEdit() const { return autoEdit_; }
    void setAutoEdit(bool a) { autoEdit_ = a; }
    DataSetState state() const { return dataSet_ ? dataSet_->state() : DataSetState::Inactive; }

    // For a control about to change a field: true when the dataset is (or,
    // with autoEdit, has just been put) in edit or insert state.
    bool edit();

    // Window handlers: state changes, and record changes (nullptr: the whole record).
    std::function<void(DataSource &)> onStateChange;
    std::function<void(DataSource &, Field *)> onDataChange;

signals:
    void dataSetReplaced();
    void stateChanged();
    void recordChanged(vek::data::Field *field);
    void dataSetChanged();
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void currentChanged(int row);
    void updateDataRequested();
    void focusFieldRequested(vek::data::Field *field);

private:
    void connectDataSet();

    QPointer<DataSet> dataSet_;
    QList<QMetaObject::Connection> connections_;
    bool autoEdit_ = true;
};

} // namespace vek::data
