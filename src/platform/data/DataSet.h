#pragma once

#include "platform/data/Field.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Parameters.h"
#include "platform/sql/Schema.h"

#include <QFlags>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace vek::sql {
class Query;
}

namespace vek::data {

class FilterExpression;

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields, Filter };

enum class LocateOption { CaseInsensitive = 1, PartialKey = 2 };
Q_DECLARE_FLAGS(LocateOptions, LocateOption)

// Identifies a record for as long as the dataset stays open; 0 is no record.
using Bookmark = quint64;

// The rows of a parameterised query, held in memory once opened, with a current
// record, record states, editing written back to one base table, events,
// lookup and calculated fields, client-side filters and order, locate,
// bookmarks and master/detail reopening.
//
// Events are plain functions a window assigns (ds.beforePost = [this](DataSet &) {...});
// a handler refuses by throwing (vek::Abort to stay silent). Data-aware
// controls and models listen to the Qt signals below, through a DataSource.
class DataSet : public QObject {
    Q_OBJECT
public:
    explicit DataSet(QObject *parent = nullptr);
    DataSet(vek::sql::Connection &connection, const QString &sql, QObject *parent = nullptr);
    ~DataSet() override;

    // --- source ----------------------------------------------------------
    vek::sql::Connection *connection() const { return connection_; }
    void setConnection(vek::sql::Connection *c);
    const QString &sql() const { return sql_; }
    void setSql(const QString &sql);            // closes the dataset; fields not declared by code go
    vek::sql::Parameters &params() { return params_; }
    const vek::sql::Parameters &params() const { return params_; }
    // Runs the SQL as a statement with the parameters; returns the rows changed.
    int execSql();

    // --- writing back -----------------------------------------------------
    // Posts write to one table: the one named here, or the only table the
    // query's columns come from. Only that table's columns are written, and
    // rows are found by the key fields (default: the table's primary key).
    const QString &updateTable() const { return updateTable_; }
    void setUpdateTable(const QString &table);
    const QString &keyFields() const { return keyFields_; }
    void setKeyFields(const QString &fields);   // "a;b", dataset field names
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool r) { readOnly_ = r; }
    // Off: posts and deletes stay in memory (a client dataset of its own).
    bool writesToDatabase() const { return writesToDatabase_; }
    void setWritesToDatabase(bool w) { writesToDatabase_ = w; }
    bool canModify() const;

    // --- fields --------------------------------------------------------------
    // Declared fields live until the dataset dies. addField fixes the type of
    // a query column (or, with createDataSet, of an in-memory table).
    Field &addField(const QString &name, FieldType type, int size = 0);
    Field &addCalculatedField(const QString &name, FieldType type, int size = 0);
    Field &addLookupField(const QString &name, FieldType type, DataSet *lookupDataSet, const QString &keyFields,
                          const QString &lookupKeyFields, const QString &resultField, int size = 0);
    int fieldCount() const { return int(fields_.size()); }
    Field &field(int i) const { return *fields_[size_t(i)]; }
    QList<Field *> fields() const;
    Field &fieldByName(const QString &name) const;   // without regard to case; throws when missing
    Field *findField(const QString &name) const;
    QList<Field *> fieldList(const QString &names) const; // "a;b"; throws when one is missing

    // --- opening ----------------------------------------------------------
    void open();
    void close();
    bool isActive() const { return state_ != DataSetState::Inactive; }
    void setActive(bool a) { a ? open() : close(); }
    // An in-memory dataset of the declared fields, with no rows and no SQL.
    void createDataSet();
    // Reads the rows again, keeping the current record by its key where it can.
    void refresh();
    // Closes and opens again (with the open and close events), keeping the current record where it can.
    void requery();

    // --- state -------------------------------------------------------------
    DataSetState state() const { return state_; }
    bool isEditing() const { return state_ == DataSetState::Edit || state_ == DataSetState::Insert; }
    bool isModified() const { return modified_; }
    // What the record holds now counts as unchanged: the values a window
    // gives a record as it loads it are no change, so checkBrowseMode drops
    // the record unless something is changed afterwards.
    void markUnmodified() { modified_ = false; }

    // --- navigation ----------------------------------------------------------
    void first();
    void last();
    void next() { moveBy(1); }
    void prior() { moveBy(-1); }
    int moveBy(int distance);
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    int recordCount() const { return int(view_.size()); }
    bool isEmpty() const { return view_.empty(); }
    int recNo() const { return cur_ + 1; }     // 1-based, 0 when empty
    void setRecNo(int recNo);
    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark b) const { return rowOf(b) >= 0; }
    void gotoBookmark(Bookmark b);
    // Finds the first record whose fields ("a;b;c") equal the values (one
    // value, or a QVariantList with one per field) and makes it current.
    bool locate(const QString &fields, const QVariant &values, LocateOptions options = {});
    // The result fields ("x" or "x;y": a QVariantList) of the first matching record, without moving.
    QVariant lookup(const QString &fields, const QVariant &values, const QString &resultFields);

    // --- editing -----------------------------------------------------------
    void append();
    void insert();
    void edit();
    // Writes the record. Posted inside a transaction that then rolls back,
    // the record returns to its edit or insert state with the values typed.
    void post();
    void cancel();
    void deleteRecord();
    // Posts a modified record, cancels an unmodified one.
    void checkBrowseMode();
    // Asks the controls to hand their pending text to their fields; a control
    // that cannot (a text that is not a number) makes it throw.
    void updateRecord();
    // How a control tells updateRecord that it could not write its text.
    void setUpdateError(std::exception_ptr e)
    {
        if (!updateError_)
            updateError_ = e;
    }

    // --- filter and order ----------------------------------------------------
    // A filter text ("entCodigo = '01234' AND dtrTrimestre = 20093") and/or
    // onFilterRecord decide which records are seen while filtered is on.
    bool isFiltered() const { return filtered_; }
    void setFiltered(bool f);
    const QString &filter() const { return filterText_; }
    void setFilter(const QString &text);        // throws for a text it cannot read
    std::function<bool(DataSet &)> onFilterRecord;
    // "a ASC, b DESC" (also "a;b"); empty keeps the query's order.
    const QString &sort() const { return sort_; }
    void setSort(const QString &sort);

    // Off: calculated fields are computed when records are read, posted or
    // cancelled, not after every field change of an edit.
    bool autoCalcFields() const { return autoCalcFields_; }
    void setAutoCalcFields(bool a) { autoCalcFields_ = a; }

    // --- master and detail -----------------------------------------------
    // The parameters named as the master's fields (only those listed in
    // "a;b" when given) take the master's current values at open, and the
    // dataset reopens whenever the master moves or those fields change.
    void setMaster(DataSet *master, const QString &masterFields = {});
    DataSet *master() const { return master_; }

    // --- controls ----------------------------------------------------------
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disableCount_ > 0; }

    // --- other records without moving (grids, exports) ---------------------------
    QVariant rowValue(int row, const Field &f) const;
    QString rowDisplayText(int row, const Field &f) const;
    QString rowEditText(int row, const Field &f) const;

    // --- events ------------------------------------------------------------
    using Event = std::function<void(DataSet &)>;
    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, afterInsert, beforeEdit, afterEdit;
    Event beforePost, afterPost, beforeCancel, afterCancel;
    Event beforeDelete, afterDelete, beforeScroll, afterScroll;
    Event beforeRefresh, afterRefresh;
    Event onNewRecord;   // fill default values of a new record
    Event onCalcFields;  // set the calculated fields of the record being calculated

signals:
    void stateChanged();
    void recordChanged(vek::data::Field *field);  // nullptr: the whole current record
    void dataSetChanged();                         // opened, closed, reloaded, filtered or sorted
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void currentChanged(int row);
    void updateDataRequested();
    void focusFieldRequested(vek::data::Field *field);

private:
    friend class Field;
    std::unique_ptr<vek::sql::Query> execQuery_; // execSql's statement, kept while the text stays
    struct Row {
        std::vector<QVariant> values;
        Bookmark id = 0;
    };
    struct Reposition {
        QList<Field *> key;
        QVariantList values;
        int row = 0;
    };
    // Points the fields at another record (and state) for its lifetime.
    struct ProbeScope {
        ProbeScope(const DataSet *ds, const Row *row, DataSetState state);
        ~ProbeScope();
        DataSet *ds;
        const Row *oldProbe;
        DataSetState oldState;
    };
    struct KeyIndex {
        quint64 generation = 0;
        QHash<QString, const Row *> rows;
    };

    Field &newField(const QString &name, FieldType type, FieldKind kind, int size, bool declared);
    void assignSlots();
    void fetch(std::vector<std::unique_ptr<Row>> &rows);
    void prepareWriting();
    void rebuildView();
    void resetView(int current);
    bool accepts(Row *row);
    void calculate(Row *row);
    int rowOf(Bookmark b) const;
    Row *currentRow() const { return cur_ >= 0 ? view_[size_t(cur_)] : nullptr; }
    const Row *readRow() const { return probe_ ? probe_ : currentRow(); }
    QVariant readValue(const Field &f) const;
    void writeValue(Field &f, const QVariant &v);
    void checkActive() const;
    void checkCanModify() const;
    void checkRequiredFields();
    void beginInsert(bool append);
    void moveTo(int row);
    QList<Field *> positioningKey();
    Reposition currentPosition();
    void restorePosition(const Reposition &p);
    int findRow(const QList<Field *> &fields, const QVariantList &values, LocateOptions options) const;
    const Row *findByIndex(const QString &fields, const QVariantList &values) const;
    QVariant lookupValue(const Field &f, const Row *row) const;
    void setLookupValue(Field &f, const QVariant &v);
    void emitRowChanged();
    void emitStateChanged();
    void emitDataSetChanged();
    void writeInsert(Row *row);
    void writeUpdate(Row *row);
    void writeDelete(const std::vector<QVariant> &values);
    QList<Field *> writableFields() const;
    QList<Field *> whereFields() const;
    QString whereClause(const QList<Field *> &fields, const std::vector<QVariant> &values,
                        vek::sql::Params &params) const;
    void masterChanged(Field *f);
    void fillMasterParams();
    void emitRecordChanged(Field *f);
    void emitCurrentChanged();
    void removeRowAt(int viewRow);
    // A post whose transaction rolled back: the record as it was typed, in its state before the post.
    void undoPost(Bookmark id, DataSetState posted, const std::vector<QVariant> &typed,
                  const std::vector<QVariant> &before);
    void touch() { ++generation_; }

    vek::sql::Connection *connection_ = nullptr;
    QString sql_;
    vek::sql::Parameters params_;
    QString updateTable_;
    QString keyFields_;
    bool readOnly_ = false;
    bool writesToDatabase_ = true;

    std::vector<std::unique_ptr<Field>> fields_;
    int slotCount_ = 0;
    std::vector<std::unique_ptr<Row>> store_;
    std::vector<Row *> view_;
    int cur_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    Bookmark nextId_ = 1;

    DataSetState state_ = DataSetState::Inactive;
    bool modified_ = false;
    std::vector<QVariant> backup_;   // the record as it was before an edit
    const Row *probe_ = nullptr;     // the record fields read while calculating, filtering or drawing

    bool filtered_ = false;
    QString filterText_;
    std::unique_ptr<FilterExpression> filterExpr_;
    QString sort_;
    QList<QPair<QString, bool>> sortSpec_;   // field name, descending

    QPointer<DataSet> master_;
    QString masterFields_;
    QList<QMetaObject::Connection> masterConnections_;

    std::exception_ptr updateError_;
    int disableCount_ = 0;
    bool pendingNotify_ = false;
    bool inMemory_ = false;
    bool autoCalcFields_ = true;
    std::unique_ptr<Reposition> reposition_; // where a requery puts the current record

    // Learned once per table: its columns and primary key.
    QString writeTable_;
    QList<vek::sql::ColumnInfo> writeColumns_;
    QString rowidColumn_;    // the INTEGER PRIMARY KEY that takes the rowid, if any
    bool writingPrepared_ = false;

    quint64 generation_ = 0;
    mutable QHash<QString, KeyIndex> keyIndexes_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(LocateOptions)

// Compares two values of a field type: NULL first, text without regard to case.
int compareValues(const QVariant &a, const QVariant &b, FieldType type);

} // namespace vek::data
