/*
 * Shows a dataset's records as table cells, reading them in place so that painting does not move
 * the current record. The source's signals drive it: replacements and whole-set changes rebuild
 * the column list and row count in reset, while single-row signals adjust the cached count or
 * repaint one row. Edits go the other way, moving the dataset to the cell's record before its
 * field is written. connectView must give the view this model before it links the selection, and
 * each side compares row numbers before moving the other, which stops the two from calling each
 * other endlessly.
 */
#include "platform/data/DataSetModel.h"

#include <QPointer>

#include "platform/core/ExceptionHandler.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace vek::data {

DataSetModel::DataSetModel(DataSource *source, QObject *parent) : QAbstractTableModel(parent), source_(source)
{
    if (source) {
        connect(source, &DataSource::dataSetChanged, this, &DataSetModel::reset);
        connect(source, &DataSource::dataSetReplaced, this, &DataSetModel::reset);
        // The count changes between begin and end because Qt expects rowCount to give the old
        // number before and the new one after: appending to 3 rows announces row 3, then rows_
        // becomes 4.
        connect(source, &DataSource::rowInserted, this, [this](int row) {
            changingRows_ = true;
            beginInsertRows({}, row, row);
            ++rows_;
            endInsertRows();
            changingRows_ = false;
        });
        connect(source, &DataSource::rowRemoved, this, [this](int row) {
            changingRows_ = true;
            beginRemoveRows({}, row, row);
            --rows_;
            endRemoveRows();
            changingRows_ = false;
        });
        connect(source, &DataSource::rowChanged, this, [this](int row) {
            if (row >= 0 && row < rows_ && !columns_.isEmpty())
                emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
        });
        // Whichever field changed, the whole current row is repainted. recNo is 1-based and 0 when
        // empty, so an empty dataset gives row -1 and emits nothing.
        connect(source, &DataSource::recordChanged, this, [this](Field *) {
            DataSet *ds = dataSet();
            const int row = ds ? ds->recNo() - 1 : -1;
            if (row >= 0 && row < rows_ && !columns_.isEmpty())
                emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
        });
    }
    reset();
}

void DataSetModel::setColumns(const QStringList &fieldNames)
{
    columnNames_ = fieldNames;
    reset();
}

// columns_ holds plain pointers to fields the dataset owns, so it is rebuilt whenever the dataset
// may have changed; with no dataset it stays empty.
void DataSetModel::reset()
{
    beginResetModel();
    columns_.clear();
    DataSet *ds = dataSet();
    if (ds) {
        if (columnNames_.isEmpty()) {
            for (Field *f : ds->fields())
                if (f->isVisible())
                    columns_ << f;
        } else {
            // Names without a field are skipped, so a column number counts the fields found: for
            // a, x, b with x missing, b is column 1.
            for (const QString &n : columnNames_)
                if (Field *f = ds->findField(n))
                    columns_ << f;
        }
    }
    // A closed dataset can still supply columns, but has no rows.
    rows_ = ds && ds->isActive() ? ds->recordCount() : 0;
    endResetModel();
}

Field *DataSetModel::fieldAt(int column) const
{
    return column >= 0 && column < columns_.size() ? columns_[column] : nullptr;
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    const Field *f = fieldAt(index.column());
    DataSet *ds = dataSet();
    if (!f || !ds || !index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return ds->rowDisplayText(index.row(), *f);
    case Qt::EditRole:
        return ds->rowEditText(index.row(), *f);
    case Qt::TextAlignmentRole:
        return int(f->alignment());
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const Field *f = fieldAt(section);
        return f ? f->displayLabel() : QVariant();
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags fl = QAbstractTableModel::flags(index);
    const Field *f = fieldAt(index.column());
    // With autoEdit off, cells become editable only while the dataset is already in edit or insert
    // state.
    if (!readOnly_ && f && f->canModify() && source_ && (source_->autoEdit() || f->dataSet().isEditing()))
        fl |= Qt::ItemIsEditable;
    return fl;
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Field *f = fieldAt(index.column());
    DataSet *ds = dataSet();
    if (role != Qt::EditRole || !f || !ds || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // A cell passed through without a change writes nothing (and starts no edit).
    if (value.toString() == ds->rowEditText(index.row(), *f))
        return true;
    bool written = false;
    // Taken before the move and the edit below, either of which can change the state, so the
    // failure path can tell an edit that was already under way from one begun here.
    const bool editing = ds->isEditing();
    const bool ok = guarded([&] {
        // The move comes first because edit and setText act on the current record; row 4 is record
        // 5.
        if (ds->recNo() != index.row() + 1)
            ds->setRecNo(index.row() + 1);
        // Not an error: guarded still succeeds, written stays false, and the caller gets false
        // without valueRefused.
        if (!source_->edit())
            return;
        f->setText(value.toString());
        written = true;
    });
    if (!ok) {
        // A refused value leaves the record as it was: an edit the refusal
        // itself began ends without writing anything.
        if (!editing && ds->isEditing() && !ds->isModified())
            guarded([ds] { ds->cancel(); });
        emit valueRefused(index);
    }
    return written;
}

void DataSetModel::sort(int column, Qt::SortOrder order)
{
    const Field *f = fieldAt(column);
    DataSet *ds = dataSet();
    // A column outside the list, such as -1, leaves the order as it is.
    if (!f || !ds)
        return;
    guarded([&] { ds->setSort(f->fieldName() + (order == Qt::AscendingOrder ? QLatin1String(" ASC") : QLatin1String(" DESC"))); });
}

void DataSetModel::connectView(QAbstractItemView *view)
{
    view->setModel(this);
    // The connections live as long as the model; the view may go first.
    auto toView = [this, view = QPointer<QAbstractItemView>(view)] {
        if (!view)
            return;
        DataSet *ds = dataSet();
        const int row = ds ? ds->recNo() - 1 : -1;
        QItemSelectionModel *sel = view->selectionModel();
        if (!sel || row < 0 || row >= rows_)
            return;
        // Keeps the user's column when the row changes; with no current index the column is -1 and
        // becomes 0.
        const int column = qMax(0, sel->currentIndex().column());
        if (sel->currentIndex().row() != row)
            sel->setCurrentIndex(index(row, column), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    connect(source_, &DataSource::currentChanged, this, toView);
    // A reset clears the view's current index, so it is set again from the dataset.
    connect(this, &QAbstractItemModel::modelReset, this, toView);
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, toView](const QModelIndex &current) {
                DataSet *ds = dataSet();
                // While a row comes or goes the view moves on its own; the
                // dataset is in the middle of that change and says where it is
                // when it is done (currentChanged).
                if (changingRows_ || !ds || !current.isValid() || ds->recNo() == current.row() + 1)
                    return;
                // A refused move (a post that fails, an aborted scroll) puts the view back.
                guarded([&] { ds->setRecNo(current.row() + 1); });
                // Tests the position reached, whether or not the move threw. The correction is
                // queued so that the view finishes its own change of row first.
                if (ds->recNo() != current.row() + 1)
                    QMetaObject::invokeMethod(this, toView, Qt::QueuedConnection);
            });
    toView();
}

} // namespace vek::data
