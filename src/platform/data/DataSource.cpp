/*
 * Relays one dataset's signals as its own, so listeners stay connected to the source while the
 * dataset behind it is swapped or destroyed. State and record changes also run the assigned
 * handlers, after the signal.
 */
#include "platform/data/DataSource.h"

#include "platform/core/ExceptionHandler.h"

namespace vek::data {

DataSource::DataSource(QObject *parent) : QObject(parent) {}

DataSource::DataSource(DataSet *dataSet, QObject *parent) : QObject(parent)
{
    setDataSet(dataSet);
}

void DataSource::setDataSet(DataSet *ds)
{
    if (dataSet_ == ds)
        return;
    // Only the source's own connections to the old dataset are cut; the listeners' connections to
    // the source stay.
    for (const auto &c : connections_)
        disconnect(c);
    connections_.clear();
    dataSet_ = ds;
    connectDataSet();
    // Sent before stateChanged, so that models have dropped the old dataset's fields by the time
    // state handlers run.
    emit dataSetReplaced();
    emit stateChanged();
    if (onStateChange)
        onStateChange(*this);
}

void DataSource::connectDataSet()
{
    DataSet *ds = dataSet_;
    if (!ds)
        return;
    connections_ << connect(ds, &DataSet::stateChanged, this, [this] {
        emit stateChanged();
        if (onStateChange)
            guarded([this] { onStateChange(*this); });
    });
    connections_ << connect(ds, &DataSet::recordChanged, this, [this](Field *f) {
        emit recordChanged(f);
        if (onDataChange)
            guarded([this, f] { onDataChange(*this, f); });
    });
    connections_ << connect(ds, &DataSet::dataSetChanged, this, &DataSource::dataSetChanged);
    connections_ << connect(ds, &DataSet::rowInserted, this, &DataSource::rowInserted);
    connections_ << connect(ds, &DataSet::rowRemoved, this, &DataSource::rowRemoved);
    connections_ << connect(ds, &DataSet::rowChanged, this, &DataSource::rowChanged);
    connections_ << connect(ds, &DataSet::currentChanged, this, &DataSource::currentChanged);
    connections_ << connect(ds, &DataSet::updateDataRequested, this, &DataSource::updateDataRequested);
    connections_ << connect(ds, &DataSet::focusFieldRequested, this, &DataSource::focusFieldRequested);
    // The QPointer is already null when destroyed is emitted, so listeners asking for the dataset
    // get none and let go of its fields.
    connections_ << connect(ds, &QObject::destroyed, this, [this] {
        connections_.clear();
        emit dataSetReplaced();
    });
}

bool DataSource::edit()
{
    DataSet *ds = dataSet_;
    if (!ds || !ds->isActive())
        return false;
    if (!ds->isEditing() && autoEdit_)
        ds->edit();
    // Reads the state again rather than assuming success: browsing with autoEdit off gives false,
    // and an insert under way gives true without calling edit.
    return ds->isEditing();
}

} // namespace vek::data
