/*
 * Exercises DataSet against database tables: opening queries, moving, editing, posting, filtering,
 * sorting, master-detail links and the conversion of values to and from text. The slots ending in
 * _data feed rows to the test of the same name, and init() and cleanup() run around every one of
 * those rows, so each starts with its own TestDb and a closed items_ dataset. Tests usually change
 * records through the dataset and then ask the database directly whether the write arrived. The
 * expected numbers depend on the four FxItens rows, itmID 1 to 4, that createFxTables() provides.
 */
#include "frame/Global.h"
#include "platform/core/Exception.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Query.h"
#include "support/FxTables.h"
#include "support/TestDb.h"

#include <QSignalSpy>
#include <QtTest>

using vek::FieldType;
using namespace vek::data;

namespace {


// Lists itmID in the order the dataset currently shows its rows, so filters and sorts are visible
// in the result. rowValue() takes a row counted from 0, while recNo() counts from 1. The bookmark
// puts the dataset back on its record afterwards.
QList<int> ids(DataSet &ds)
{
    QList<int> r;
    const Bookmark keep = ds.bookmark();
    for (int row = 0; row < ds.recordCount(); ++row)
        r << int(ds.rowValue(row, ds.fieldByName("itmID")).toLongLong());
    if (keep)
        ds.gotoBookmark(keep);
    return r;
}

// Counts rows in the table itself, not in the dataset's records, which is how a test tells a
// stored change from one only held in an edit. The condition is pasted into the SQL as it stands,
// so it must be a complete expression; the default matches every row.
int count(vek::test::TestDb &db, const QString &where = "1=1")
{
    return db.connection().scalar("SELECT COUNT(*) FROM FxItens WHERE " + where).toInt();
}

// Records the events of a dataset by name.
struct EventLog {
    // Names in the order the handlers ran; repeated events are kept, so a handler firing twice
    // makes the comparison fail.
    QStringList names;
    // Replaces the handlers on the dataset. They capture this object, so the log must live as long
    // as events can still fire. The dataset needs its fields by now, because fieldByName() throws
    // for a name it does not know.
    void attach(DataSet &ds)
    {
        // The inner lambda copies the pointer n, which stays valid because every caller passes a
        // string literal.
        auto log = [this](const char *n) { return [this, n](DataSet &) { names << n; }; };
        ds.beforeOpen = log("beforeOpen");
        ds.afterOpen = log("afterOpen");
        ds.beforeClose = log("beforeClose");
        ds.afterClose = log("afterClose");
        ds.beforeInsert = log("beforeInsert");
        ds.afterInsert = log("afterInsert");
        ds.beforeEdit = log("beforeEdit");
        ds.afterEdit = log("afterEdit");
        ds.beforePost = log("beforePost");
        ds.afterPost = log("afterPost");
        ds.beforeCancel = log("beforeCancel");
        ds.afterCancel = log("afterCancel");
        ds.beforeDelete = log("beforeDelete");
        ds.afterDelete = log("afterDelete");
        ds.beforeScroll = log("beforeScroll");
        ds.afterScroll = log("afterScroll");
        // Fills in the new record so that the insert case can post without being refused for an
        // empty itmNome.
        ds.onNewRecord = [this](DataSet &d) {
            names << "onNewRecord";
            d.fieldByName("entCodigo").setValue("01234");
            d.fieldByName("itmNome").setValue("Novo");
        };
        // Only itmValor reports validation and change. The values set in onNewRecord go to other
        // fields, which is why the insert sequences contain neither onValidate nor onChange.
        ds.fieldByName("itmValor").onValidate = [this](Field &) { names << "onValidate"; };
        ds.fieldByName("itmValor").onChange = [this](Field &) { names << "onChange"; };
    }
};

} // namespace

class TestDataSet : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fieldTypesFromTheSchema_data();
    void fieldTypesFromTheSchema();
    void fieldsByNameWithoutCase();
    void readingIsNullSafe();
    void parametersAndReopening();
    void navigationAndBookmarks();
    void eventsFireInOrder_data();
    void eventsFireInOrder();
    void handlersVeto();
    void requiredFieldIsRefusedAndNothingWritten();
    void postRolledBackWithItsTransaction_data();
    void postRolledBackWithItsTransaction();
    void readOnlyFieldsAndDataSets();
    void writesBackToTheBaseTableOfAJoin();
    void writeNeedsOneTableAndAFoundRow();
    void lookupFields();
    void calculatedFields();
    void filterText_data();
    void filterText();
    void filterPredicateAndBadText();
    void locate_data();
    void locate();
    void sortText();
    void masterDetailReopensOnMasterScroll();
    void refreshAndRequeryKeepTheRecord();
    void disabledControlsHearOnceAtTheEnd();
    void inMemoryDataSet();
    void formatsAndTexts_data();
    void formatsAndTexts();

private:
    // Declared before items_ so that it is destroyed after it: members go in reverse order, and
    // the dataset works on this object's connection.
    std::unique_ptr<vek::test::TestDb> db_;
    std::unique_ptr<DataSet> items_;
};

// The dataset is left closed on purpose: some tests must add lookup or calculated fields before
// they open it. ORDER BY itmID makes record number and itmID agree at the start, and many tests
// count on that.
void TestDataSet::init()
{
    db_ = std::make_unique<vek::test::TestDb>();
    vek::test::createFxTables(*db_);
    items_ = std::make_unique<DataSet>(db_->connection(), "SELECT * FROM FxItens ORDER BY itmID");
}

// The dataset goes first, while the connection it was built on still exists.
void TestDataSet::cleanup()
{
    items_.reset();
    db_.reset();
}

// The firstValue column is what the field reads on the record with itmID 1. An int column carries
// the FieldType because QtTest needs a registered type for its data.
void TestDataSet::fieldTypesFromTheSchema_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<QVariant>("firstValue");
    QTest::newRow("INTEGER") << "itmID" << int(FieldType::Integer) << 0 << QVariant(qint64(1));
    QTest::newRow("VARCHAR(5)") << "entCodigo" << int(FieldType::String) << 5 << QVariant("01234");
    QTest::newRow("CHAR(2)") << "graCodigo" << int(FieldType::FixedChar) << 2 << QVariant("01");
    QTest::newRow("REAL") << "itmValor" << int(FieldType::Float) << 0 << QVariant(1234.5);
    QTest::newRow("DATE") << "itmData" << int(FieldType::Date) << 0 << QVariant(QDate(2009, 6, 1));
    // The column holds -1 for true, and the field must hand it out as a bool.
    QTest::newRow("BOOLEAN -1") << "itmAtivo" << int(FieldType::Boolean) << 0 << QVariant(true);
    QTest::newRow("TEXT") << "itmObs" << int(FieldType::Memo) << 0 << QVariant();
    // A computed column has no declared type, yet must come out as Float: 1234.5 * 2 = 2469.0.
    QTest::newRow("expression") << "dobro" << int(FieldType::Float) << 0 << QVariant(2469.0);
    QTest::newRow("count") << "n" << int(FieldType::Integer) << 0 << QVariant(qint64(4));
    QTest::newRow("override") << "mes" << int(FieldType::Date) << 0 << QVariant(QDate(2009, 6, 1));
}

void TestDataSet::fieldTypesFromTheSchema()
{
    QFETCH(QString, field);
    QFETCH(int, type);
    QFETCH(int, size);
    QFETCH(QVariant, firstValue);
    DataSet ds(db_->connection(), "SELECT *, itmValor * 2 AS dobro, (SELECT COUNT(*) FROM FxItens) AS n, "
                                  "itmData AS mes FROM FxItens ORDER BY itmID");
    // Declared before open(), so the field keeps the Date type given here, although the column is
    // only an alias in the query.
    ds.addField("mes", FieldType::Date);
    ds.open();
    const Field &f = ds.fieldByName(field);
    QCOMPARE(int(f.dataType()), type);
    QCOMPARE(f.size(), size);
    QCOMPARE(f.value(), firstValue);
}

void TestDataSet::fieldsByNameWithoutCase()
{
    items_->open();
    // Comparing addresses shows that both spellings reach the same Field object, not two equal
    // ones.
    QCOMPARE(&items_->fieldByName("ITMNOME"), &items_->fieldByName("itmNome"));
    // findField() answers an unknown name with null, whereas fieldByName() throws; code that only
    // wants to probe for a field uses the first.
    QVERIFY(!items_->findField("naoExiste"));
    try {
        items_->fieldByName("naoExiste");
        QFAIL("no exception");
    } catch (const vek::Exception &e) {
        QCOMPARE(e.message(), QString("Campo 'naoExiste' não encontrado."));
    }
    // A column given twice by a join gets a suffix.
    DataSet join(db_->connection(), "SELECT i.graCodigo, g.graCodigo FROM FxItens i JOIN FxGrupos g ON g.graCodigo = i.graCodigo");
    join.open();
    QVERIFY(join.findField("graCodigo_1"));
}

void TestDataSet::readingIsNullSafe()
{
    items_->open();
    items_->setRecNo(2); // Vida: no value, no observation... the memo has one
    const Field &valor = items_->fieldByName("itmValor");
    // The field still knows it is NULL; only the typed readers replace it with 0.0, 0 or empty
    // text. Code that must tell zero from no value has to ask isNull().
    QVERIFY(valor.isNull());
    QCOMPARE(valor.asFloat(), 0.0);
    QCOMPARE(valor.asInteger(), qint64(0));
    QCOMPARE(valor.asString(), QString());
    items_->setRecNo(3);
    QVERIFY(!items_->fieldByName("itmData").asDate().isValid());
    // MAX(...) + 1 over no rows reads 0 + 1.
    DataSet next(db_->connection(), "SELECT MAX(itmID) + 1 AS Codigo FROM FxItens WHERE entCodigo = 'zzzzz'");
    next.open();
    // In SQL, MAX over no rows is NULL and NULL + 1 stays NULL. asInteger() reads that as 0, and
    // the + 1 here gives 1, the first code of an empty table.
    QCOMPARE(next.fieldByName("Codigo").asInteger() + 1, qint64(1));
}

void TestDataSet::parametersAndReopening()
{
    DataSet ds(db_->connection(), "SELECT * FROM FxItens WHERE entCodigo = :entCodigo AND (:ENTCODIGO IS NOT NULL) "
                                  "AND (itmData >= :mes OR itmData IS NULL) ORDER BY itmID");
    // One call fills both :entCodigo and :ENTCODIGO, since parameter names match without regard to
    // case.
    DefineParametro(ds, "EntCodigo", "01234", FieldType::String);
    DefineParametro(ds, "mes", QDate(2009, 7, 1), FieldType::Date);
    ds.open();
    // Item 1 is dated 2009-06-01 and falls before the limit; item 2 lies exactly on it, and item 3
    // gets in through its missing date.
    QCOMPARE(ids(ds), (QList<int>{2, 3}));
    ds.close();
    // Redefining under another spelling replaces the value instead of adding a second parameter.
    // The month is not given again and still applies after reopening; item 4, dated 2009-07-15,
    // passes it.
    DefineParametro(ds, "entcodigo", "05678", FieldType::String);
    ds.open();
    QCOMPARE(ids(ds), (QList<int>{4}));
}

void TestDataSet::navigationAndBookmarks()
{
    items_->open();
    QVERIFY(items_->bof());
    QVERIFY(!items_->eof());
    QCOMPARE(items_->recordCount(), 4);
    QCOMPARE(items_->recNo(), 1);
    int seen = 0;
    // eof() does not become true on reaching the last record, only when next() finds nothing after
    // it. The loop body therefore runs for all four records, and the dataset is left standing on
    // record 4.
    while (!items_->eof()) {
        ++seen;
        items_->next();
    }
    QCOMPARE(seen, 4);
    QCOMPARE(items_->recNo(), 4);
    items_->prior();
    QCOMPARE(items_->fieldByName("itmID").asInteger(), qint64(3));
    const Bookmark b = items_->bookmark();
    // moveBy() returns the distance really covered: from record 3 only two steps back are
    // possible, so -10 yields -2. Running into the start also sets bof().
    QCOMPARE(items_->moveBy(-10), -2);
    QVERIFY(items_->bof());
    // Unlike stepping there with next(), last() sets eof() at once.
    items_->last();
    QVERIFY(items_->eof());
    items_->gotoBookmark(b);
    QCOMPARE(items_->fieldByName("itmID").asInteger(), qint64(3));
    items_->setRecNo(2);
    QCOMPARE(items_->fieldByName("itmNome").asString(), QString("Vida"));
    // An empty dataset is at both ends.
    DataSet empty(db_->connection(), "SELECT * FROM FxItens WHERE 1 = 0");
    empty.open();
    QVERIFY(empty.isEmpty() && empty.bof() && empty.eof());
    QCOMPARE(empty.recNo(), 0);
    QVERIFY(empty.fieldByName("itmNome").isNull());
}

void TestDataSet::eventsFireInOrder_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("events");
    // Opening reports the arrival on the first record with afterScroll alone, as there was no
    // record to leave.
    QTest::newRow("open") << "open" << QStringList{"beforeOpen", "afterOpen", "afterScroll"};
    QTest::newRow("next") << "next" << QStringList{"beforeScroll", "afterScroll"};
    // beforeInsert comes before the move away from the current record, and onNewRecord runs before
    // afterInsert, so an afterInsert handler already sees the default values.
    QTest::newRow("insert and post")
        << "insert" << QStringList{"beforeInsert", "beforeScroll", "onNewRecord", "afterInsert", "afterScroll",
                                   "beforePost", "afterPost"};
    QTest::newRow("edit a field and post")
        << "edit" << QStringList{"beforeEdit", "afterEdit", "onValidate", "onChange", "beforePost", "afterPost"};
    // Moving away from a changed record stores it first: the whole post finishes before
    // beforeScroll, so a refused post happens before the move begins.
    QTest::newRow("edit and move posts")
        << "editMove" << QStringList{"beforeEdit", "afterEdit", "onValidate", "onChange", "beforePost", "afterPost",
                                     "beforeScroll", "afterScroll"};
    // With no field changed there is nothing to store, so the same move ends the edit by
    // cancelling it.
    QTest::newRow("unmodified edit and move cancels")
        << "editNothing" << QStringList{"beforeEdit", "afterEdit", "beforeCancel", "afterCancel", "beforeScroll", "afterScroll"};
    QTest::newRow("append and cancel")
        << "appendCancel" << QStringList{"beforeInsert", "beforeScroll", "onNewRecord", "afterInsert", "afterScroll",
                                         "beforeCancel", "afterCancel"};
    // The deletion takes the dataset to another record, so the scroll events are interleaved with
    // the delete events rather than following them.
    QTest::newRow("delete") << "delete" << QStringList{"beforeDelete", "beforeScroll", "afterDelete", "afterScroll"};
    QTest::newRow("close") << "close" << QStringList{"beforeClose", "afterClose"};
}

void TestDataSet::eventsFireInOrder()
{
    QFETCH(QString, action);
    QFETCH(QStringList, events);
    // Opened before the log is attached, so that the events of this first opening are not
    // recorded.
    items_->open();
    EventLog log;
    log.attach(*items_);
    if (action == "open") {
        items_->close();
        // Drops the close events; only the second opening is compared.
        log.names.clear();
        items_->open();
    } else if (action == "next") {
        items_->next();
    } else if (action == "insert") {
        items_->insert();
        items_->post();
    } else if (action == "edit") {
        items_->edit();
        items_->fieldByName("itmValor").setValue(5.0);
        items_->post();
    } else if (action == "editMove") {
        items_->edit();
        items_->fieldByName("itmValor").setValue(5.0);
        items_->next();
    } else if (action == "editNothing") {
        items_->edit();
        items_->next();
    } else if (action == "appendCancel") {
        items_->append();
        items_->cancel();
    } else if (action == "delete") {
        items_->deleteRecord();
    } else if (action == "close") {
        items_->close();
    }
    QCOMPARE(log.names, events);
}

void TestDataSet::handlersVeto()
{
    items_->open();
    items_->beforeScroll = [](DataSet &) { throw vek::Abort(); };
    // An exception from a before handler stops the action and reaches the caller. The dataset must
    // then still be on record 1.
    QVERIFY_THROWS_EXCEPTION(vek::Abort, items_->next());
    QCOMPARE(items_->recNo(), 1);
    items_->beforeScroll = nullptr;

    items_->beforePost = [](DataSet &) { throw vek::Exception("não"); };
    items_->edit();
    items_->fieldByName("itmValor").setValue(1.0);
    QVERIFY_THROWS_EXCEPTION(vek::Exception, items_->post());
    // A refused post keeps the edit open with the typed value, so the user can correct it and try
    // again; the table still holds 1234.5.
    QCOMPARE(items_->state(), DataSetState::Edit);
    QCOMPARE(count(*db_, "itmID = 1 AND itmValor = 1234.5"), 1);
    items_->cancel();
    QCOMPARE(items_->fieldByName("itmValor").asFloat(), 1234.5);

    // A validate handler refuses the value and the old one stays.
    items_->beforePost = nullptr;
    // The handler reads the proposed value through the field itself: while it runs, asFloat()
    // gives -1.0. When it throws, the field goes back to 1234.5.
    items_->fieldByName("itmValor").onValidate = [](Field &f) {
        if (f.asFloat() < 0)
            throw vek::Exception("negativo");
    };
    items_->edit();
    QVERIFY_THROWS_EXCEPTION(vek::Exception, items_->fieldByName("itmValor").setValue(-1.0));
    QCOMPARE(items_->fieldByName("itmValor").asFloat(), 1234.5);
    // A failing new-record handler leaves no record behind.
    items_->cancel();
    items_->onNewRecord = [](DataSet &) { throw vek::Abort(); };
    QVERIFY_THROWS_EXCEPTION(vek::Abort, items_->append());
    // The exception comes after the append has begun, so the dataset has to undo it: state back to
    // Browse and still four records.
    QCOMPARE(items_->state(), DataSetState::Browse);
    QCOMPARE(items_->recordCount(), 4);
}

void TestDataSet::requiredFieldIsRefusedAndNothingWritten()
{
    items_->open();
    // Counts the requests to move the input focus; a refused post names the field that needs a
    // value, so that a form can go to it.
    QSignalSpy focus(items_.get(), &DataSet::focusFieldRequested);
    items_->append();
    items_->fieldByName("entCodigo").setValue("01234");
    items_->fieldByName("itmNome").setDisplayLabel("Nome do item");
    // The column is NOT NULL without a default: required, with the field's label.
    try {
        items_->post();
        QFAIL("post accepted an empty required field");
    } catch (const vek::Exception &e) {
        // The message uses the display label, not the column name, because it is meant for the
        // user.
        QCOMPARE(e.message(), QString("O campo 'Nome do item' deve ter um valor."));
    }
    QCOMPARE(count(*db_), 4);
    // The record stays in Insert with its other values kept, which lets the test carry on with the
    // same record below.
    QCOMPARE(items_->state(), DataSetState::Insert);
    QCOMPARE(focus.count(), 1);
    QCOMPARE(focus.first().first().value<Field *>(), &items_->fieldByName("itmNome"));
    // Empty text is NULL, so it is refused too.
    items_->fieldByName("itmNome").setText("");
    QVERIFY_THROWS_EXCEPTION(vek::Exception, items_->post());
    // A field marked required by code.
    items_->fieldByName("itmNome").setValue("Agrícola");
    items_->fieldByName("itmData").setRequired(true);
    QVERIFY_THROWS_EXCEPTION(vek::Exception, items_->post());
    items_->fieldByName("itmData").setRequired(false);
    // itmData is still empty here. The post goes through because the requirement set by code has
    // been lifted again, and the table grows from 4 to 5 rows.
    items_->post();
    QCOMPARE(count(*db_), 5);
}

void TestDataSet::postRolledBackWithItsTransaction_data()
{
    QTest::addColumn<bool>("inserting");
    QTest::newRow("insert") << true;
    QTest::newRow("edit") << false;
}

// A post inside a transaction that rolls back (here from a savepoint released
// into it) leaves the record as typed, still to be posted; a retry stores it.
void TestDataSet::postRolledBackWithItsTransaction()
{
    QFETCH(bool, inserting);
    items_->open();
    vek::sql::Connection &c = db_->connection();
    if (inserting) {
        items_->append();
        items_->fieldByName("itmID").setValue(9);
        items_->fieldByName("entCodigo").setValue("01234");
    } else {
        QVERIFY(items_->locate("itmID", 2));
        items_->edit();
    }
    items_->fieldByName("itmNome").setValue("Granizo");
    // Joins the key and name of every row into one text, so a single comparison shows whether
    // anything in those two columns changed.
    const QString gravado = "SELECT group_concat(itmID || itmNome) FROM FxItens";
    const QString antes = c.scalar(gravado).toString();
    // Attached after the append or edit has begun, so it counts only the two changes that follow:
    // to Browse at the post, and back to Insert or Edit at the rollback.
    QSignalSpy estado(items_.get(), &DataSet::stateChanged);
    {
        vek::sql::Transaction t(c);
        {
            vek::sql::Transaction interna(c);
            items_->post();
            interna.commit();
        }
        // At this moment the post looks final to the dataset, though the outer transaction can
        // still undo it. That transaction is never committed, so it rolls back when t goes out of
        // scope.
        QCOMPARE(items_->state(), DataSetState::Browse);
    }
    QCOMPARE(c.scalar(gravado).toString(), antes);
    QCOMPARE(items_->state(), inserting ? DataSetState::Insert : DataSetState::Edit);
    QCOMPARE(estado.count(), 2);
    QVERIFY(items_->isModified());
    QCOMPARE(items_->fieldByName("itmNome").asString(), QString("Granizo"));
    // The inserted record stays in the dataset even though the table no longer has it: 4 + 1 = 5.
    // An edit adds no record, so the count remains 4.
    QCOMPARE(items_->recordCount(), inserting ? 5 : 4);
    {
        // Posting again needs no new edit(), because the rollback has put the record back into its
        // editing state.
        vek::sql::Transaction t(c);
        items_->post();
        t.commit();
    }
    QCOMPARE(items_->state(), DataSetState::Browse);
    QCOMPARE(c.scalar(QString("SELECT itmNome FROM FxItens WHERE itmID = %1").arg(inserting ? 9 : 2)).toString(),
             QString("Granizo"));
    // Cancelled after a rollback, an edit shows what is stored again.
    if (!inserting) {
        items_->edit();
        items_->fieldByName("itmNome").setValue("Vendaval");
        {
            // Again left without a commit, so the rollback reopens the edit with 'Vendaval' in it.
            // Cancelling must then fall back to 'Granizo', the value last committed, and not to
            // the name that was rolled back.
            vek::sql::Transaction t(c);
            items_->post();
        }
        items_->cancel();
        QCOMPARE(items_->fieldByName("itmNome").asString(), QString("Granizo"));
    }
}

void TestDataSet::readOnlyFieldsAndDataSets()
{
    items_->open();
    items_->fieldByName("entCodigo").setReadOnly(true);
    // A read-only field does not keep the record from being edited; the refusal comes when a value
    // is set on that field.
    items_->edit();
    try {
        items_->fieldByName("entCodigo").setValue("99999");
        QFAIL("read-only field changed");
    } catch (const vek::Exception &e) {
        QCOMPARE(e.message(), QString("O campo 'entCodigo' não pode ser modificado."));
    }
    items_->cancel();
    QVERIFY_THROWS_EXCEPTION(vek::Exception, items_->fieldByName("itmValor").setValue(1.0)); // not editing
    items_->setReadOnly(true);
    // The dataset-wide switch acts earlier than the field's: edit() and append() themselves throw,
    // so no record gets into an editing state.
    QVERIFY(!items_->canModify());
    QVERIFY_THROWS_EXCEPTION(vek::Exception, items_->edit());
    QVERIFY_THROWS_EXCEPTION(vek::Exception, items_->append());
}

void TestDataSet::writesBackToTheBaseTableOfAJoin()
{
    DataSet ds(db_->connection(), "SELECT i.itmID, i.entCodigo, i.graCodigo, i.itmNome AS Nome, i.itmValor, "
                                  "i.itmData, i.itmAtivo, g.graNome FROM FxItens i "
                                  "LEFT JOIN FxGrupos g ON g.graCodigo = i.graCodigo ORDER BY i.itmID");
    // With two tables in the query, the dataset has to be told which one receives the writes. The
    // alias Nome must still be traced back to the column itmNome.
    ds.setUpdateTable("FxItens");
    ds.open();
    // Update: only changed columns of the base table; the joined name is not written.
    ds.edit();
    ds.fieldByName("itmValor").setValue(99.5);
    ds.fieldByName("Nome").setValue("Incêndio residencial");
    ds.fieldByName("itmAtivo").setValue(false);
    // Accepted by the field but left out of the UPDATE, as the column belongs to FxGrupos; the
    // check below finds the group name unchanged.
    ds.fieldByName("graNome").setValue("Outro nome");
    ds.post();
    QCOMPARE(count(*db_, "itmID = 1 AND itmValor = 99.5 AND itmNome = 'Incêndio residencial' AND itmAtivo = 0"), 1);
    QCOMPARE(db_->connection().scalar("SELECT graNome FROM FxGrupos WHERE graCodigo = '01'").toString(), QString("Patrimoniais"));
    // Insert: the INTEGER PRIMARY KEY comes back from the database; dates and Booleans as stored.
    ds.append();
    ds.fieldByName("entCodigo").setValue("01234");
    ds.fieldByName("graCodigo").setValue("02");
    ds.fieldByName("Nome").setValue("Acidentes");
    ds.fieldByName("itmData").setValue(QDate(2009, 8, 1));
    ds.fieldByName("itmAtivo").setValue(true);
    ds.post();
    const qint64 id = ds.fieldByName("itmID").asInteger();
    // The existing keys end at 4, so a larger one shows that the generated key was read back into
    // the record.
    QVERIFY(id > 4);
    QCOMPARE(count(*db_, QString("itmID = %1 AND itmData = '2009-08-01' AND itmAtivo = -1 AND itmValor IS NULL").arg(id)), 1);
    // A key changed in an edit is found by its old value.
    ds.setRecNo(2);
    ds.edit();
    // The UPDATE must look for itmID = 2 while setting itmID = 20; searching by the new value
    // would find no row.
    ds.fieldByName("itmID").setValue(20);
    ds.post();
    QCOMPARE(count(*db_, "itmID = 20 AND itmNome = 'Vida'"), 1);
    QCOMPARE(count(*db_, "itmID = 2"), 0);
    // Delete by key.
    ds.setRecNo(3);
    ds.deleteRecord();
    QCOMPARE(count(*db_, "itmID = 3"), 0);
    // Four rows at the start, one inserted and one deleted; the table and the dataset must agree
    // on 4.
    QCOMPARE(count(*db_), 4);
    QCOMPARE(ds.recordCount(), 4);
}

void TestDataSet::writeNeedsOneTableAndAFoundRow()
{
    DataSet join(db_->connection(), "SELECT i.itmID, i.itmNome, g.graNome FROM FxItens i JOIN FxGrupos g ON g.graCodigo = i.graCodigo");
    join.open();
    // The edit itself is allowed. Only the post fails, since that is where a table to write to is
    // needed and none was named for this join.
    join.edit();
    join.fieldByName("itmNome").setValue("x");
    QVERIFY_THROWS_EXCEPTION(vek::Exception, join.post());
    join.cancel();
    // A record deleted by someone else is not found, and that is no success.
    items_->open();
    // Removed directly in the database, so the dataset still shows record 1 and lets it be edited.
    // The missing row can only come to light when the UPDATE matches nothing.
    db_->exec("DELETE FROM FxItens WHERE itmID = 1");
    items_->edit();
    items_->fieldByName("itmValor").setValue(1.0);
    try {
        items_->post();
        QFAIL("update of a vanished row reported success");
    } catch (const vek::Exception &e) {
        QVERIFY(e.message().startsWith("Não foi possível localizar o registro"));
    }
    // A database refusal leaves the record in edit, nothing half written.
    items_->cancel();
    items_->setRecNo(2);
    // Makes the database refuse every UPDATE on the table, so the error comes from the server side
    // of the post and arrives as a DatabaseError.
    db_->exec("CREATE TRIGGER FxRecusa BEFORE UPDATE ON FxItens BEGIN SELECT RAISE(ABORT, 'recusado'); END;");
    items_->edit();
    items_->fieldByName("itmValor").setValue(7.0);
    QVERIFY_THROWS_EXCEPTION(vek::DatabaseError, items_->post());
    QCOMPARE(items_->state(), DataSetState::Edit);
}

void TestDataSet::lookupFields()
{
    DataSet groups(db_->connection(), "SELECT * FROM FxGrupos");
    groups.open();
    // Takes graCodigo of the current item, finds the group with the same graCodigo and shows its
    // graNome. Added before items_ opens, so that it is there from the first record.
    Field &name = items_->addLookupField("NomeGrupo", FieldType::String, &groups, "graCodigo", "graCodigo", "graNome", 50);
    items_->open();
    QCOMPARE(name.asString(), QString("Patrimoniais"));
    items_->setRecNo(4);
    QCOMPARE(name.asString(), QString("Transportes"));
    // The key changes in an edit: the lookup follows.
    items_->edit();
    items_->fieldByName("graCodigo").setValue("02");
    QCOMPARE(name.asString(), QString("Pessoas"));
    // Setting the lookup field sets the key.
    name.setValue("Patrimoniais");
    QCOMPARE(items_->fieldByName("graCodigo").asString(), QString("01"));
    items_->cancel();
    // The lookup dataset is read again: new names show at once.
    db_->exec("UPDATE FxGrupos SET graNome = 'Danos' WHERE graCodigo = '03'");
    groups.refresh();
    QCOMPARE(name.asString(), QString("Danos"));
    // Grids read other rows without moving.
    QCOMPARE(items_->rowDisplayText(1, name), QString("Pessoas"));
    QCOMPARE(items_->recNo(), 4);
    groups.close();
    // Without an open lookup dataset the field reads as NULL instead of throwing.
    QVERIFY(name.isNull());
}

void TestDataSet::calculatedFields()
{
    Field &dobro = items_->addCalculatedField("Dobro", FieldType::Float);
    int calls = 0;
    // During this call the dataset passed in stands on the record being computed, so ordinary
    // field access reads and fills the right row.
    items_->onCalcFields = [&](DataSet &ds) {
        ++calls;
        ds.fieldByName("Dobro").setValue(ds.fieldByName("itmValor").asFloat() * 2);
    };
    items_->open();
    // Opening computes all four records, not just the current one, so other rows can be read
    // without scrolling to them.
    QCOMPARE(calls, 4);
    QCOMPARE(dobro.asFloat(), 2469.0);
    // Row 3 is itmID 4 with the value 300, hence 600. Rows are counted from 0 here.
    QCOMPARE(items_->rowValue(3, dobro).toDouble(), 600.0);
    items_->edit();
    items_->fieldByName("itmValor").setValue(1.5);
    QCOMPARE(dobro.asFloat(), 3.0);
    // A calculated field takes values only from within onCalcFields; even in an edit, setting it
    // from outside throws.
    QVERIFY_THROWS_EXCEPTION(vek::Exception, dobro.setValue(1.0));
    items_->cancel();
    QCOMPARE(dobro.asFloat(), 2469.0);
    // Switched off: computed again at the post, not at each change.
    items_->setAutoCalcFields(false);
    items_->edit();
    items_->fieldByName("itmValor").setValue(4.0);
    // Still twice the stored 1234.5, although itmValor already holds 4.0. After the post it
    // becomes 8.0.
    QCOMPARE(dobro.asFloat(), 2469.0);
    items_->post();
    QCOMPARE(dobro.asFloat(), 8.0);
}

void TestDataSet::filterText_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("text and number") << "entCodigo = '01234' AND itmValor > 100" << QList<int>{1};
    QTest::newRow("no blank, case") << "ENTCODIGO ='05678' and ITMID=4" << QList<int>{4};
    QTest::newRow("text without case") << "itmNome = 'VIDA'" << QList<int>{2};
    QTest::newRow("date as ISO text") << " itmData ='2009-07-01'" << QList<int>{2};
    // Jet literals put the month first: this is 1 July, so items 2 (1 July) and 4 (15 July) match.
    // Read day first it would be 7 January and would take in item 1 as well.
    QTest::newRow("date as Jet literal") << "itmData >= #07/01/2009#" << QList<int>{2, 4};
    // A month alone stands for its first day, and blanks inside the marks are allowed. Item 2,
    // dated exactly 1 July, is therefore not below it.
    QTest::newRow("month as Jet literal") << "itmData < # 7/2009 #" << QList<int>{1};
    QTest::newRow("or, parentheses, not") << "(graCodigo = '01' OR graCodigo = '03') AND NOT itmID = 3" << QList<int>{1, 4};
    QTest::newRow("is null") << "itmValor IS NULL" << QList<int>{2};
    // Differs from SQL, where a comparison with NULL matches nothing: here = NULL acts as IS NULL
    // and <> NULL as IS NOT NULL.
    QTest::newRow("= null") << "itmData = NULL" << QList<int>{3};
    QTest::newRow("<> null") << "itmData <> NULL" << QList<int>{1, 2, 4};
    QTest::newRow("like") << "itmNome LIKE 'R*'" << QList<int>{3};
    QTest::newRow("in") << "itmID IN (2, 4, 9)" << QList<int>{2, 4};
    QTest::newRow("boolean") << "itmAtivo = -1" << QList<int>{1, 3};
    QTest::newRow("boolean true") << "itmAtivo = TRUE" << QList<int>{1, 3};
    // Item 3 holds 10 and is excluded by the comparison; item 2 holds NULL and is excluded as
    // well, because a missing value satisfies neither = nor <>.
    QTest::newRow("null never equals") << "itmValor <> 10" << QList<int>{1, 4};
    QTest::newRow("bracketed") << "[graCodigo] = '02'" << QList<int>{2};
    // 150 NOTs and 40 parentheses make 190 levels, below the limit of 200. The even number of NOTs
    // cancels out, leaving plain itmID = 2.
    QTest::newRow("deep but within the limit") << QString("NOT ").repeated(150) + QString("(").repeated(40) + "itmID = 2"
            + QString(")").repeated(40) << QList<int>{2};
    QStringList termos;
    // Excludes 10 to 50009, keys that no row has, so only the last term decides. A chain of ANDs
    // is not nesting and must not run into the depth limit, however long it is.
    for (int i = 0; i < 50000; ++i)
        termos << QString("itmID <> %1").arg(i + 10);
    QTest::newRow("a long run of terms") << termos.join(" AND ") + " AND itmID > 3" << QList<int>{4};
}

void TestDataSet::filterText()
{
    QFETCH(QString, filter);
    QFETCH(QList<int>, expected);
    items_->open();
    items_->setFilter(filter);
    // Setting the text alone hides nothing; it takes effect when filtering is switched on, which
    // also moves to the first matching record.
    QCOMPARE(ids(*items_), (QList<int>{1, 2, 3, 4})); // not filtered yet
    items_->setFiltered(true);
    QCOMPARE(ids(*items_), expected);
    QCOMPARE(items_->recNo(), expected.isEmpty() ? 0 : 1);
}

void TestDataSet::filterPredicateAndBadText()
{
    items_->open();
    // The predicate sees each candidate as the current record, so it can use fieldByName() as
    // usual.
    items_->onFilterRecord = [](DataSet &ds) { return ds.fieldByName("itmAtivo").asBoolean(); };
    items_->setFiltered(true);
    QCOMPARE(ids(*items_), (QList<int>{1, 3}));
    items_->setFilter("itmValor > 100"); // both apply
    // Items 1 and 3 pass the predicate, but item 3 has the value 10 and fails the text.
    QCOMPARE(ids(*items_), (QList<int>{1}));
    // Bad text is refused when it is set, for a syntax error as well as for an unknown field, and
    // not later while rows are being tested.
    QVERIFY_THROWS_EXCEPTION(vek::Exception, items_->setFilter("itmValor >"));
    QVERIFY_THROWS_EXCEPTION(vek::Exception, items_->setFilter("naoExiste = 1"));
    // Nesting that would exhaust the stack is refused with a message.
    for (const QString &aninhado : {QString("(").repeated(100000) + "itmID = 1" + QString(")").repeated(100000),
                                    QString("NOT ").repeated(100000) + "itmID = 1"}) {
        try {
            items_->setFilter(aninhado);
            QFAIL("deep nesting accepted");
        } catch (const vek::Exception &e) {
            // Parentheses and NOT count against the same limit, so both texts give the same
            // message.
            QCOMPARE(e.message(), QString("Expressão de filtro inválida: aninhada em mais de 200 níveis."));
        }
    }
    QCOMPARE(items_->filter(), QString("itmValor > 100")); // the old one stays
    items_->setFiltered(false);
    QCOMPARE(items_->recordCount(), 4);
}

void TestDataSet::locate_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QVariant>("values");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("found"); // itmID, 0 when not found
    QTest::newRow("one field") << "itmNome" << QVariant("Roubo") << 0 << 3;
    // Several field names are separated by semicolons and matched by position with the values.
    // Every one must agree: this row differs from the next only in the Boolean, and finds nothing.
    QTest::newRow("three fields") << "entCodigo;graCodigo;itmAtivo" << QVariant(QVariantList{"01234", "01", false}) << 0 << 0;
    QTest::newRow("three fields found") << "entCodigo;GRACODIGO;itmAtivo" << QVariant(QVariantList{"01234", "01", true}) << 0 << 1;
    QTest::newRow("case matters by default") << "itmNome" << QVariant("roubo") << 0 << 0;
    QTest::newRow("case insensitive") << "itmNome" << QVariant("roubo") << int(LocateOption::CaseInsensitive) << 3;
    QTest::newRow("partial key") << "itmNome" << QVariant("Ca") << int(LocateOption::PartialKey) << 4;
    QTest::newRow("number as text") << "itmID" << QVariant("2") << 0 << 2;
    QTest::newRow("date") << "itmData" << QVariant(QDate(2009, 7, 15)) << 0 << 4;
    QTest::newRow("null") << "itmData" << QVariant() << 0 << 3;
    // The number 3 is compared as the text '3', which is not '03'; padding it would confuse codes
    // that differ only in their zeros.
    QTest::newRow("text key keeps zeros") << "graCodigo" << QVariant(3) << 0 << 0;
}

void TestDataSet::locate()
{
    QFETCH(QString, fields);
    QFETCH(QVariant, values);
    QFETCH(int, options);
    QFETCH(int, found);
    items_->open();
    // Starts on record 2 so that a failed search can be seen to leave the position alone. It also
    // shows that the search takes in earlier rows, as one case expects itmID 1.
    items_->setRecNo(2);
    const bool ok = items_->locate(fields, values, LocateOptions(options));
    QCOMPARE(ok, found != 0);
    QCOMPARE(items_->fieldByName("itmID").asInteger(), qint64(found ? found : 2));
    // lookup() is called here without options, so only the cases that use none can be compared. A
    // miss converts to 0, the same number the data rows use for not found.
    if (options == 0) // lookup finds the same record without moving
        QCOMPARE(items_->lookup(fields, values, "itmID").toInt(), found);
}

void TestDataSet::sortText()
{
    items_->open();
    items_->setRecNo(2);
    items_->setSort("itmAtivo, itmValor DESC");
    // Items 1 and 3 are active and come ordered by value, 1234.5 before 10; then the inactive
    // ones, 300 before NULL.
    QCOMPARE(ids(*items_), (QList<int>{1, 3, 4, 2})); // true (-1) first, NULL last when descending
    QCOMPARE(items_->fieldByName("itmID").asInteger(), qint64(2)); // the current record stays
    items_->setSort("itmNome");
    QCOMPARE(ids(*items_), (QList<int>{4, 1, 3, 2}));
    QVERIFY_THROWS_EXCEPTION(vek::Exception, items_->setSort("naoExiste ASC"));
    // A sort naming an unknown field must change neither the order of the rows nor the stored sort
    // text.
    QCOMPARE(ids(*items_), (QList<int>{4, 1, 3, 2}));
    QCOMPARE(items_->sort(), QString("itmNome"));
    items_->setSort("");
    QCOMPARE(ids(*items_), (QList<int>{1, 2, 3, 4}));
}

void TestDataSet::masterDetailReopensOnMasterScroll()
{
    DataSet groups(db_->connection(), "SELECT * FROM FxGrupos ORDER BY graCodigo");
    DataSet detail(db_->connection(), "SELECT * FROM FxItens WHERE graCodigo = :graCodigo ORDER BY itmID");
    // The detail's :graCodigo is filled from the master field of the same name, so no parameter is
    // defined by hand.
    detail.setMaster(&groups);
    int opens = 0;
    detail.afterOpen = [&](DataSet &) { ++opens; };
    groups.open();
    detail.open();
    QCOMPARE(ids(detail), (QList<int>{1, 3}));
    groups.next();
    QCOMPARE(ids(detail), (QList<int>{2}));
    groups.locate("graCodigo", "03");
    QCOMPARE(ids(detail), (QList<int>{4}));
    // One opening by hand, one for next() and one for locate(); each move of the master reopens
    // the detail exactly once.
    QCOMPARE(opens, 3);
    // Editing another field of the master, or posting it, does not reopen the detail.
    groups.edit();
    groups.fieldByName("graNome").setValue("Cascos e cargas");
    groups.post();
    QCOMPARE(opens, 3);
    // An inserted master record has no key yet: no details.
    groups.append();
    QVERIFY(detail.isEmpty());
    // Cancelling returns the master to group 03, and the detail has to follow it back to item 4.
    groups.cancel();
    QCOMPARE(ids(detail), (QList<int>{4}));
}

void TestDataSet::refreshAndRequeryKeepTheRecord()
{
    items_->open();
    items_->setRecNo(3);
    db_->exec("INSERT INTO FxItens (itmID, entCodigo, itmNome) VALUES (0, '01234', 'Primeiro');"
              "UPDATE FxItens SET itmNome = 'Furto' WHERE itmID = 3");
    items_->refresh();
    QCOMPARE(items_->recordCount(), 5);
    QCOMPARE(items_->fieldByName("itmNome").asString(), QString("Furto"));
    // The new row with itmID 0 sorts before all others, so item 3 moves from position 3 to 4. The
    // dataset follows the key, not the position.
    QCOMPARE(items_->recNo(), 4);
    int afterOpen = 0;
    items_->afterOpen = [&](DataSet &ds) {
        ++afterOpen;
        QCOMPARE(ds.fieldByName("itmID").asInteger(), qint64(3)); // already back on it
    };
    items_->requery();
    QCOMPARE(afterOpen, 1);
    QCOMPARE(items_->fieldByName("itmID").asInteger(), qint64(3));
    // A record that is gone: the same position.
    db_->exec("DELETE FROM FxItens WHERE itmID = 3");
    items_->refresh();
    // Without item 3 the rows are 0, 1, 2 and 4, so position 4 now holds itmID 4.
    QCOMPARE(items_->recNo(), 4);
    QCOMPARE(items_->fieldByName("itmID").asInteger(), qint64(4));
}

void TestDataSet::disabledControlsHearOnceAtTheEnd()
{
    items_->open();
    QSignalSpy changed(items_.get(), &DataSet::dataSetChanged);
    QSignalSpy record(items_.get(), &DataSet::recordChanged);
    // Calls are counted: two disables need two enables. The first enableControls() below must
    // still be silent, and the second sends one signal of each kind for all the moves made in
    // between.
    items_->disableControls();
    items_->disableControls();
    while (!items_->eof())
        items_->next();
    items_->enableControls();
    QCOMPARE(changed.count() + record.count(), 0);
    items_->enableControls();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(record.count(), 1);
    // Nothing happened: nothing to hear.
    items_->disableControls();
    items_->enableControls();
    QCOMPARE(changed.count(), 1);
}

void TestDataSet::inMemoryDataSet()
{
    DataSet mem;
    mem.addField("Codigo", FieldType::Integer);
    mem.addField("Nome", FieldType::String, 20).setRequired(true);
    // Takes the place of open(): there is no query, so the fields added above are the whole
    // structure, and the dataset is ready for records at once.
    mem.createDataSet();
    QVERIFY(mem.isEmpty());
    mem.append();
    mem.fieldByName("codigo").setValue(2);
    // Required fields are checked without a database too. The refused record stays in Insert, so
    // the name can be filled in and posted next.
    QVERIFY_THROWS_EXCEPTION(vek::Exception, mem.post());
    mem.fieldByName("nome").setValue("B");
    mem.post();
    mem.append();
    mem.fieldByName("codigo").setValue(1);
    mem.fieldByName("nome").setValue("A");
    mem.post();
    mem.setSort("Codigo");
    // The record with code 1 was added second but sorts first, so row 0 must be 'A'.
    QCOMPARE(mem.rowValue(0, mem.fieldByName("Nome")).toString(), QString("A"));
    QVERIFY(mem.locate("Nome", "B"));
    mem.deleteRecord();
    QCOMPARE(mem.recordCount(), 1);
}

void TestDataSet::formatsAndTexts_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("displayFormat");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    // The pattern is written with a comma for thousands and a point for decimals, while the text
    // shown uses them the other way round. The text for editing ignores the pattern and has no
    // thousands separator.
    QTest::newRow("number") << "itmValor" << "#,##0.00" << "1.234,50" << "1234,5" << "2.500,75" << QVariant(2500.75);
    QTest::newRow("number plain") << "itmValor" << "" << "1234,5" << "1234,5" << "-3" << QVariant(-3.0);
    // A point followed by three digits separates thousands, so '1.234' is 1234 and not a little
    // over one.
    QTest::newRow("number, a point between thousands") << "itmValor" << "" << "1234,5" << "1234,5" << "1.234"
                                                         << QVariant(1234.0);
    QTest::newRow("integer, a point between thousands") << "itmID" << "" << "1" << "1" << "1.234"
                                                          << QVariant::fromValue<qint64>(1234);
    // The display shows only month and year, but the edit text must carry the full date, or the
    // day would be lost when it is typed back.
    QTest::newRow("date") << "itmData" << "mm/yyyy" << "06/2009" << "01/06/2009" << "31/12/2009" << QVariant(QDate(2009, 12, 31));
    QTest::newRow("boolean") << "itmAtivo" << "" << "Verdadeiro" << "Verdadeiro" << "Falso" << QVariant(false);
    QTest::newRow("empty is null") << "itmNome" << "" << "Incêndio" << "Incêndio" << "" << QVariant();
}

void TestDataSet::formatsAndTexts()
{
    QFETCH(QString, field);
    QFETCH(QString, displayFormat);
    QFETCH(QString, display);
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    items_->open();
    Field &f = items_->fieldByName(field);
    f.setDisplayFormat(displayFormat);
    QCOMPARE(f.displayText(), display);
    // The display format must not leak into the text offered for editing.
    QCOMPARE(f.editText(), edit);
    items_->edit();
    // Converts the typed text to the field's own type, so the comparison below is with a number,
    // date or bool and not with text.
    f.setText(typed);
    QCOMPARE(f.value(), stored);
    // The value from before the edit stays available until the post; each field used here has one
    // on the first record.
    QCOMPARE(f.oldValue().isNull(), false);
}

// Runs the tests with a core application only, as nothing here needs a window. The moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDataSet)
#include "tst_dataset.moc"
