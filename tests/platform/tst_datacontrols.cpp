#include "platform/core/Exception.h"
#include "platform/core/ExceptionHandler.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/EditMask.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/MemoKeys.h"
#include "support/FxTables.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <cmath>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

using vek::FieldType;
using namespace vek::data;

// A window with the controls under test and one plain edit to move the focus to.
struct Window {
    QWidget w;
    QVBoxLayout *lay = new QVBoxLayout(&w);
    QLineEdit *other = new QLineEdit(&w);

    Window() { lay->addWidget(other); }
    template <typename T>
    T *add(T *c)
    {
        lay->addWidget(c);
        return c;
    }
    bool show()
    {
        w.show();
        QApplication::setActiveWindow(&w);
        return QTest::qWaitForWindowActive(&w);
    }
    void leave()
    {
        other->setFocus();
        QApplication::processEvents();
    }
};

class TestDataControls : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void editShowsDisplayTextAndWritesOnLeave();
    void editRefusesWhatMayNotChange_data();
    void editRefusesWhatMayNotChange();
    void unreadableTextIsReportedAndKept();
    void numberEditHoldsWhatTheColumnHolds_data();
    void numberEditHoldsWhatTheColumnHolds();
    void typedNumberIsStoredAsShown_data();
    void typedNumberIsStoredAsShown();
    void numberShownAsStoredStandsForIt();
    void storedValueWiderThanTheBoundShowsWhole_data();
    void storedValueWiderThanTheBoundShowsWhole();
    void characterOfTwoUnitsIsNeverCut_data();
    void characterOfTwoUnitsIsNeverCut();
    void editMaskKeepsLiteralsOutOfTheValue();
    void requiredFieldTakesTheFocus();
    void checkBoxAndRadioGroup();
    void lookupComboKeepsItsKey();
    void lookupListOfTwoFieldsKeepsItsWidth();
    void dateEditHoldsAnEmptyDate();
    void clickIntoAnEmptyMaskedEdit_data();
    void clickIntoAnEmptyMaskedEdit();
    void focusIntoAnEmptyMaskedEdit_data();
    void focusIntoAnEmptyMaskedEdit();
    void memo();
    void memoTakesNoTab_data();
    void memoTakesNoTab();
    void tableModelEditsAndFollowsTheRecord();
    void sourceSwitchesDataSet();

private:
    std::unique_ptr<vek::test::TestDb> db_;
    std::unique_ptr<DataSet> items_;
    std::unique_ptr<DataSource> src_;
    QStringList errors_;
};

void TestDataControls::init()
{
    db_ = std::make_unique<vek::test::TestDb>();
    vek::test::createFxTables(*db_);
    items_ = std::make_unique<DataSet>(db_->connection(), "SELECT * FROM FxItens ORDER BY itmID");
    items_->open();
    src_ = std::make_unique<DataSource>(items_.get());
    errors_.clear();
    vek::setExceptionHandler([this](const std::exception &e) { errors_ << QString::fromUtf8(e.what()); });
}

void TestDataControls::cleanup()
{
    vek::setExceptionHandler(nullptr);
    src_.reset();
    items_.reset();
    db_.reset();
}

void TestDataControls::editShowsDisplayTextAndWritesOnLeave()
{
    Window win;
    auto *edt = win.add(new DBEdit);
    items_->fieldByName("itmValor").setDisplayFormat("#,##0.00");
    edt->setDataSource(src_.get());
    edt->setDataField("ITMVALOR");
    QVERIFY(win.show());
    QCOMPARE(edt->text(), QString("1.234,50"));
    edt->setFocus();
    QCOMPARE(edt->text(), QString("1234,5"));
    edt->selectAll();
    QTest::keyClicks(edt, "99,5");
    QCOMPARE(items_->state(), DataSetState::Edit);          // auto-edit on the first key
    QCOMPARE(items_->fieldByName("itmValor").asFloat(), 1234.5); // written on leaving
    win.leave();
    QCOMPARE(items_->fieldByName("itmValor").asFloat(), 99.5);
    QCOMPARE(edt->text(), QString("99,50"));
    items_->post();
    QCOMPARE(db_->connection().scalar("SELECT itmValor FROM FxItens WHERE itmID = 1").toDouble(), 99.5);
    items_->next();
    QCOMPARE(edt->text(), QString()); // NULL value of the next record
    // Text typed and not yet written goes to the field before a post.
    edt->setFocus();
    QTest::keyClicks(edt, "7");
    items_->post();
    QCOMPARE(db_->connection().scalar("SELECT itmValor FROM FxItens WHERE itmID = 2").toDouble(), 7.0);
    QVERIFY(errors_.isEmpty());
}

void TestDataControls::editRefusesWhatMayNotChange_data()
{
    QTest::addColumn<QString>("why");
    QTest::newRow("read-only field") << "field";
    QTest::newRow("read-only dataset") << "dataset";
    QTest::newRow("no auto-edit") << "source";
    QTest::newRow("calculated field") << "calculated";
}

void TestDataControls::editRefusesWhatMayNotChange()
{
    QFETCH(QString, why);
    QString fieldName = "itmNome";
    if (why == "calculated") {
        items_->close();
        items_->addCalculatedField("Calc", FieldType::String, 10);
        items_->onCalcFields = [](DataSet &ds) { ds.fieldByName("Calc").setValue("x"); };
        items_->open();
        fieldName = "Calc";
    }
    Window win;
    auto *edt = win.add(new DBEdit);
    edt->setDataSource(src_.get());
    edt->setDataField(fieldName);
    if (why == "field")
        items_->fieldByName("itmNome").setReadOnly(true);
    if (why == "dataset")
        items_->setReadOnly(true);
    if (why == "source")
        src_->setAutoEdit(false);
    QVERIFY(win.show());
    const QString before = edt->text();
    edt->setFocus();
    QTest::keyClicks(edt, "abc");
    QCOMPARE(edt->text(), before);
    QCOMPARE(items_->state(), DataSetState::Browse);
    if (why == "source") { // in edit state by code it may change
        items_->edit();
        QTest::keyClicks(edt, "x");
        win.leave();
        QCOMPARE(items_->fieldByName("itmNome").asString(), before + "x");
    }
}

void TestDataControls::unreadableTextIsReportedAndKept()
{
    Window win;
    auto *edt = win.add(new DBEdit);
    edt->setDataSource(src_.get());
    edt->setDataField("itmValor");
    QVERIFY(win.show());
    edt->setFocus();
    edt->selectAll();
    QTest::keyClicks(edt, "1,2,3");
    win.leave();
    QCOMPARE(errors_, QStringList{"'1,2,3' não é um valor de ponto flutuante válido"});
    QCOMPARE(edt->text(), QString("1,2,3"));
    QApplication::processEvents();
    QVERIFY(edt->hasFocus()); // the focus comes back
    QCOMPARE(items_->fieldByName("itmValor").asFloat(), 1234.5);
    // A post does not slip past it.
    QVERIFY_THROWS_EXCEPTION(vek::ConvertError, items_->post());
    QCOMPARE(items_->state(), DataSetState::Edit);
    // Escape drops the text.
    QTest::keyClick(edt, Qt::Key_Escape);
    QCOMPARE(edt->text(), QString("1234,5"));
    items_->post();
}

void TestDataControls::numberEditHoldsWhatTheColumnHolds_data()
{
    QTest::addColumn<QString>("format"); // empty: none, every digit shown
    QTest::addColumn<int>("limit");      // the edit's bound, 0: none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error"); // empty: written
    QTest::addColumn<QString>("shown");  // when written, after leaving
    QTest::addColumn<double>("stored");
    const QString longo = "O valor '%1' excede o tamanho do campo: no máximo 13 dígitos antes da vírgula.";
    const QString digitos = "O valor '%1' excede o tamanho do campo: no máximo 15 dígitos significativos.";
    const QString caracteres = "O valor '%1' excede o tamanho do campo: no máximo 10 caracteres.";
    const QString f = "#,##0.00";
    QTest::newRow("ten digits, a limit of ten characters") << f << 10 << "1234567890" << "" << "1.234.567.890,00"
                                                            << 1234567890.0;
    QTest::newRow("thirteen digits") << f << 0 << "1234567890123" << "" << "1.234.567.890.123,00" << 1234567890123.0;
    QTest::newRow("fourteen digits") << f << 0 << "12345678901234" << longo.arg("12345678901234") << "" << 0.0;
    QTest::newRow("twenty digits") << f << 0 << "12345678901234567890" << longo.arg("12345678901234567890") << ""
                                   << 0.0;
    QTest::newRow("negative, twenty digits") << f << 0 << "-12345678901234567890"
                                             << longo.arg("-12345678901234567890") << "" << 0.0;
    // The bound of the box, whatever the digits: refused whole, named.
    QTest::newRow("eleven characters, a limit of ten") << f << 10 << "12345678901" << caracteres.arg("12345678901")
                                                       << "" << 0.0;
    QTest::newRow("eleven characters with points, a limit of ten") << f << 10 << "1.234.567,8"
                                                                   << caracteres.arg("1.234.567,8") << "" << 0.0;
    // Without a format a number is stored as typed, or refused: a column
    // holds 15 significant digits.
    QTest::newRow("no format, fifteen digits") << "" << 0 << "1,12345678901234" << "" << "1,12345678901234"
                                               << 1.12345678901234;
    QTest::newRow("no format, twenty digits after the comma")
        << "" << 0 << "1,1234567890123456789" << digitos.arg("1,1234567890123456789") << "" << 0.0;
    QTest::newRow("no format, eighteen digits about the comma")
        << "" << 0 << "123456789012345,678" << digitos.arg("123456789012345,678") << "" << 0.0;
    QTest::newRow("no format, sixteen digits with an exponent")
        << "" << 0 << "1,234567890123456E-5" << digitos.arg("1,234567890123456E-5") << "" << 0.0;
    QTest::newRow("no format, zeros around five digits") << "" << 0 << "0,00000000000000001234500" << ""
                                                         << "0,000000000000000012345" << 1.2345e-17;
    QTest::newRow("no format, a limit of ten characters")
        << "" << 10 << "1,1234567890123456789" << caracteres.arg("1,1234567890123456789") << "" << 0.0;
}

// A number edit shows the formatted number whole, and text with more digits
// than the column holds, or longer than the edit's bound, is refused, never
// stored with other digits than those typed.
void TestDataControls::numberEditHoldsWhatTheColumnHolds()
{
    QFETCH(QString, format);
    QFETCH(int, limit);
    QFETCH(QString, typed);
    QFETCH(QString, error);
    QFETCH(QString, shown);
    QFETCH(double, stored);
    Window win;
    auto *edt = win.add(new DBEdit);
    items_->fieldByName("itmValor").setDisplayFormat(format);
    edt->setDataSource(src_.get());
    edt->setDataField("itmValor");
    edt->setMaxChars(limit);
    QVERIFY(win.show());
    edt->setFocus();
    edt->selectAll();
    QTest::keyClicks(edt, typed);
    QCOMPARE(edt->text(), typed); // every key kept
    win.leave();
    if (error.isEmpty()) {
        QVERIFY(errors_.isEmpty());
        QCOMPARE(edt->text(), shown);
        items_->post();
        QCOMPARE(db_->connection().scalar("SELECT itmValor FROM FxItens WHERE itmID = 1").toDouble(), stored);
    } else {
        QCOMPARE(errors_, QStringList{error});
        QCOMPARE(edt->text(), typed);
        QCOMPARE(items_->fieldByName("itmValor").asFloat(), 1234.5);
        // The post refuses it too, nothing stored.
        QVERIFY_THROWS_EXCEPTION(vek::Exception, items_->post());
        QTest::keyClick(edt, Qt::Key_Escape);
        items_->cancel();
        QCOMPARE(db_->connection().scalar("SELECT itmValor FROM FxItens WHERE itmID = 1").toDouble(), 1234.5);
    }
}

void TestDataControls::typedNumberIsStoredAsShown_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored"); // NaN: refused
    const double refused = std::nan("");
    QTest::newRow("two decimals shown") << "#,##0.00" << "1,239" << 1.24;
    QTest::newRow("a point between thousands") << "#,##0.00" << "1.234" << 1234.0;
    QTest::newRow("a point, every digit shown") << "-" << "1.234" << 1234.0;
    QTest::newRow("thousands and decimals") << "#,##0.00" << "1.234.567,891" << 1234567.89;
    // A point anywhere else is refused, never dropped: "12.5" is not 125.
    QTest::newRow("a point before decimals") << "#,##0.00" << "12.5" << refused;
    QTest::newRow("a point, every digit shown, refused") << "-" << "12.5" << refused;
    QTest::newRow("a point as the decimal separator") << "#,##0.00" << "1,234.56" << refused;
    QTest::newRow("two points") << "#,##0.00" << "1..2" << refused;
    QTest::newRow("a half of the decimal value") << "#,##0.00" << "1,005" << 1.01;
    QTest::newRow("a negative half") << "#,##0.00" << "-2,675" << -2.68;
    QTest::newRow("six decimals shown") << ",#0.000000" << "0,1234565" << 0.123457;
    QTest::newRow("none shown") << "#0" << "2,5" << 3.0;
    QTest::newRow("edit format alone") << "" << "1,239" << 1.24;
    QTest::newRow("every digit shown") << "-" << "1,239" << 1.239;
    QTest::newRow("rounded past the digits the column holds") << "#,##0.00" << "9999999999999,999" << refused;
}

// What a number field shows with its decimals is what it stores: a text typed
// into a cell or a box is rounded to them on its decimal value.
void TestDataControls::typedNumberIsStoredAsShown()
{
    QFETCH(QString, format);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    Field &f = items_->fieldByName("itmValor");
    if (format == "-") {
        f.setDisplayFormat("");
        f.setEditFormat("");
    } else if (format.isEmpty()) {
        f.setEditFormat("#0.00");
    } else {
        f.setDisplayFormat(format);
    }
    items_->edit();
    if (std::isnan(stored)) {
        QVERIFY_THROWS_EXCEPTION(vek::ConvertError, f.setText(typed));
        QCOMPARE(f.asFloat(), 1234.5);
        return;
    }
    f.setText(typed);
    QCOMPARE(f.asFloat(), stored);
    items_->post();
    QCOMPARE(db_->connection().scalar("SELECT itmValor FROM FxItens WHERE itmID = 1").toDouble(), stored);
}

// A number edit showing the text its field gave it stands for the field's
// value, however it came back to that text: typed over and undone, or typed
// again as it shows, it writes nothing; another text is stored as it shows.
void TestDataControls::numberShownAsStoredStandsForIt()
{
    db_->connection().execute("UPDATE FxItens SET itmValor = 12.345 WHERE itmID = 1");
    items_->close();
    items_->open();
    Window win;
    auto *edt = win.add(new DBEdit);
    items_->fieldByName("itmValor").setDisplayFormat("#,##0.00");
    items_->fieldByName("itmValor").setEditFormat("#0.00");
    edt->setDataSource(src_.get());
    edt->setDataField("itmValor");
    QVERIFY(win.show());
    // Typed into the edit (Ctrl+Z after it when desfaz), left and posted: what is stored.
    const auto digita = [&](const QString &texto, bool desfaz) {
        edt->setFocus();
        edt->selectAll();
        QTest::keyClicks(edt, texto);
        if (desfaz)
            QTest::keyClick(edt, Qt::Key_Z, Qt::ControlModifier);
        win.leave();
        items_->checkBrowseMode();
        return db_->connection().scalar("SELECT itmValor FROM FxItens WHERE itmID = 1").toDouble();
    };
    QCOMPARE(digita("7", true), 12.345);
    QCOMPARE(edt->text(), QString("12,35"));
    QCOMPARE(digita("12,35", false), 12.345);
    QCOMPARE(digita("12,349", false), 12.35);
    QVERIFY(errors_.isEmpty());
}

void TestDataControls::storedValueWiderThanTheBoundShowsWhole_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored"); // an SQL literal
    QTest::addColumn<int>("maxChars");   // 0: the column's size
    QTest::addColumn<QString>("shown");  // unfocused, then focused (edit text)
    QTest::addColumn<int>("bound");      // what typing is held to; 0: a number, held to no count of characters
    QTest::newRow("amount, 14 characters asked") << "itmValor" << "999999999999.99" << 14
                                                 << "999.999.999.999,99|999999999999,99" << 0;
    const QString nome = "Incêndio e riscos diversos das filiais do Norte"; // 47 characters, the column 30
    QTest::newRow("text wider than its column") << "itmNome" << "'" + nome + "'" << 0 << nome + "|" + nome << 30;
    QTest::newRow("text wider than its bound") << "itmNome" << "'Incêndio e explosão'" << 10
                                               << "Incêndio e explosão|Incêndio e explosão" << 10;
}

// The value a box was given shows whole however wide, and the box stored
// untouched, or typed over and undone, writes nothing: the bound only holds
// what is typed, and never takes the undo history.
void TestDataControls::storedValueWiderThanTheBoundShowsWhole()
{
    QFETCH(QString, field);
    QFETCH(QString, stored);
    QFETCH(int, maxChars);
    QFETCH(QString, shown);
    QFETCH(int, bound);
    db_->connection().execute(QString("UPDATE FxItens SET %1 = %2 WHERE itmID = 1").arg(field, stored));
    items_->close();
    items_->open();
    items_->fieldByName("itmValor").setDisplayFormat("#,##0.00");
    items_->fieldByName("itmValor").setEditFormat("#0.00");
    const QString sql = QString("SELECT %1 FROM FxItens WHERE itmID = 1").arg(field);
    const QVariant antes = db_->connection().scalar(sql);
    Window win;
    auto *edt = win.add(new DBEdit);
    edt->setDataSource(src_.get());
    edt->setDataField(field);
    if (maxChars > 0)
        edt->setMaxChars(maxChars);
    QVERIFY(win.show());
    QCOMPARE(edt->text(), shown.section('|', 0, 0));
    edt->setFocus();
    QCOMPARE(edt->text(), shown.section('|', 1, 1));
    if (bound > 0) {
        // The first change of the text shown is bounded as every other: a
        // paste over it as long as it, or longer, is refused whole, never
        // taken to the length it had.
        const int largura = int(shown.section('|', 1, 1).size());
        for (const int n : {largura + 1, largura}) {
            QApplication::clipboard()->setText(QString(n, QChar('8')));
            edt->selectAll();
            QTest::keyClick(edt, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(edt->text(), shown.section('|', 1, 1));
        }
        // Nor is a text dragged from another control dropped into it: refused
        // whole, so that a move leaves it where it was.
        QVERIFY(!vek::test::dragText(edt, "8", QPoint(2, 2)));
        QCOMPARE(edt->text(), shown.section('|', 1, 1));
    }
    // Left untouched and the record stored: nothing written.
    win.leave();
    QCOMPARE(items_->state(), DataSetState::Browse);
    items_->edit();
    items_->post();
    QCOMPARE(db_->connection().scalar(sql), antes);
    QCOMPARE(edt->text(), shown.section('|', 0, 0));
    // Typed over and undone: the text shown comes back whole, and stands for
    // what is stored.
    edt->setFocus();
    edt->selectAll();
    QTest::keyClicks(edt, "43,09876");
    QTest::keyClick(edt, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edt->text(), shown.section('|', 1, 1));
    win.leave();
    items_->checkBrowseMode();
    QCOMPARE(db_->connection().scalar(sql), antes);
    QVERIFY(errors_.isEmpty());
    // What is typed over it is bounded, and stored so.
    edt->setFocus();
    edt->selectAll();
    QTest::keyClicks(edt, QString(40, QChar('7')));
    if (bound == 0) {
        // A number takes every key, and more digits than its column holds are refused whole.
        QCOMPARE(edt->text(), QString(40, QChar('7')));
        win.leave();
        QCOMPARE(errors_.size(), 1);
        QVERIFY2(errors_.first().startsWith("O valor '" + QString(40, QChar('7')) + "' excede o tamanho do campo"),
                 qPrintable(errors_.first()));
        QTest::keyClick(edt, Qt::Key_Escape);
        items_->cancel();
        QCOMPARE(db_->connection().scalar(sql), antes);
        return;
    }
    QCOMPARE(edt->text(), QString(bound, QChar('7')));
    // Shortened, it does not grow again past the bound.
    QTest::keyClick(edt, Qt::Key_Backspace);
    QTest::keyClicks(edt, "77");
    QCOMPARE(edt->text().size(), bound);
    win.leave();
    items_->post();
    QCOMPARE(db_->connection().scalar(sql).toString(), QString(bound, QChar('7')));
    QVERIFY(errors_.isEmpty());
}

void TestDataControls::characterOfTwoUnitsIsNeverCut_data()
{
    // The name column holds 30 characters; the stored name is that many "n".
    QTest::addColumn<int>("stored");
    // What the user does at the end of the name, step by step: "colar" (paste
    // the emoji), "digita" (type it), "solta" (drag it there from another
    // program), "desfaz" (Ctrl+Z), "refaz" (Ctrl+Shift+Z).
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("left");  // what the edit shows and the column stores; "E" stands for the emoji
    QTest::newRow("no room, pasted") << 30 << "colar" << "30";
    QTest::newRow("no room, typed") << 30 << "digita" << "30";
    QTest::newRow("no room, dropped") << 30 << "solta" << "30";
    QTest::newRow("room for one, pasted") << 29 << "colar" << "29E";
    QTest::newRow("room for one, typed") << 29 << "digita" << "29E";
    QTest::newRow("room for one, dropped") << 29 << "solta" << "29E";
    QTest::newRow("room for one, pasted, undone") << 29 << "colar desfaz" << "29";
    QTest::newRow("room for one, pasted, undone, redone") << 29 << "colar desfaz refaz" << "29E";
    QTest::newRow("room for one, pasted twice") << 29 << "colar colar" << "29E";
    QTest::newRow("room for two, pasted") << 28 << "colar" << "28E";
    QTest::newRow("room for two, pasted twice, undone") << 28 << "colar colar desfaz" << "28E";
}

// A character beyond U+FFFF (two UTF-16 units) counts as one, as the database
// counts it, and goes in whole or not at all: the column never receives half
// of it, which would be stored as bytes that are no text.
void TestDataControls::characterOfTwoUnitsIsNeverCut()
{
    QFETCH(int, stored);
    QFETCH(QString, steps);
    QFETCH(QString, left);
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600
    const QString expected = QString(QString(left).remove('E').toInt(), QChar('n')) + (left.endsWith('E') ? emoji : "");
    db_->connection().execute("UPDATE FxItens SET itmNome = :n WHERE itmID = 1", {{"n", QString(stored, QChar('n'))}});
    items_->close();
    items_->open();
    Window win;
    auto *edt = win.add(new DBEdit);
    edt->setDataSource(src_.get());
    edt->setDataField("itmNome");
    QVERIFY(win.show());
    edt->setFocus();
    QTest::keyClick(edt, Qt::Key_End);
    QApplication::clipboard()->setText(emoji);
    for (const QString &step : steps.split(' ')) {
        if (step == "colar") {
            QTest::keyClick(edt, Qt::Key_V, Qt::ControlModifier);
        } else if (step == "digita") {
            QTest::sendKeyEvent(QTest::Click, edt, Qt::Key_unknown, emoji, Qt::NoModifier);
        } else if (step == "solta") {
            // Where it does not fit whole the drop is refused, so that a move
            // leaves it where it was.
            const QString before = edt->text();
            const bool dropped = vek::test::dragText(edt, emoji, QPoint(edt->width() - 2, edt->height() / 2));
            QCOMPARE(dropped, edt->text() != before);
        } else if (step == "desfaz") {
            QTest::keyClick(edt, Qt::Key_Z, Qt::ControlModifier);
        } else {
            QTest::keyClick(edt, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        }
    }
    QCOMPARE(edt->text(), expected);
    win.leave();
    items_->checkBrowseMode();
    QVERIFY(errors_.isEmpty());
    // The bytes stored are the text's UTF-8, and the engine counts what the user saw.
    const auto coluna = [this](const char *sql) { return db_->connection().scalar(sql); };
    QCOMPARE(coluna("SELECT hex(itmNome) FROM FxItens WHERE itmID = 1").toString(),
             QString::fromLatin1(expected.toUtf8().toHex().toUpper()));
    QCOMPARE(coluna("SELECT length(itmNome) FROM FxItens WHERE itmID = 1").toInt(), int(expected.toUcs4().size()));
}

void TestDataControls::editMaskKeepsLiteralsOutOfTheValue()
{
    Window win;
    auto *edt = win.add(new DBEdit);
    Field &cpf = items_->fieldByName("itmCPF");
    cpf.setEditMask("###.###.###-##;0;_");
    edt->setDataSource(src_.get());
    edt->setDataField("itmCPF");
    QVERIFY(win.show());
    QCOMPARE(edt->displayText(), QString("111.444.777-35"));
    QCOMPARE(edt->value(), QString("11144477735"));
    items_->next();
    QCOMPARE(edt->displayText(), QString("___.___.___-__"));
    QCOMPARE(edt->value(), QString());
    edt->setFocus();
    edt->setCursorPosition(0);
    QTest::keyClicks(edt, "52998224725");
    win.leave();
    QCOMPARE(cpf.asString(), QString("52998224725"));
    // The mask is the field's: a mask set later reaches the control.
    cpf.setEditMask(QString());
    QCOMPARE(edt->inputMask(), QString());
    QCOMPARE(edt->text(), QString("52998224725"));
}

void TestDataControls::requiredFieldTakesTheFocus()
{
    Window win;
    auto *nome = win.add(new DBEdit);
    nome->setDataSource(src_.get());
    nome->setDataField("itmNome");
    QVERIFY(win.show());
    items_->append();
    items_->fieldByName("entCodigo").setValue("01234");
    QVERIFY_THROWS_EXCEPTION(vek::Exception, items_->post());
    QVERIFY(nome->hasFocus());
    items_->cancel();
}

void TestDataControls::checkBoxAndRadioGroup()
{
    Window win;
    auto *ativo = win.add(new DBCheckBox("Ativo"));
    ativo->setDataSource(src_.get());
    ativo->setDataField("itmAtivo");
    auto *obs = win.add(new DBCheckBox("Obs"));
    obs->setValueChecked("S;Sim");
    obs->setValueUnchecked("N");
    obs->setDataSource(src_.get());
    obs->setDataField("itmObs");
    auto *grupo = win.add(new DBRadioGroup);
    grupo->setItems({"Patrimoniais", "Pessoas", "Transportes"});
    grupo->setValues({"01", "02", "03"});
    grupo->setDataSource(src_.get());
    grupo->setDataField("graCodigo");
    QVERIFY(win.show());
    QVERIFY(ativo->isChecked());
    QCOMPARE(grupo->itemIndex(), 0);
    ativo->click();
    QCOMPARE(items_->state(), DataSetState::Edit);
    QCOMPARE(items_->fieldByName("itmAtivo").value(), QVariant(false));
    obs->click();
    QCOMPARE(items_->fieldByName("itmObs").asString(), QString("S"));
    grupo->button(2)->click();
    QCOMPARE(items_->fieldByName("graCodigo").asString(), QString("03"));
    items_->post();
    QCOMPARE(db_->connection().scalar("SELECT itmAtivo || itmObs || graCodigo FROM FxItens WHERE itmID = 1").toString(),
             QString("0S03"));
    items_->next(); // "nota" is neither checked value
    QVERIFY(!ativo->isChecked() && !obs->isChecked());
    QCOMPARE(grupo->itemIndex(), 1);
    grupo->setReadOnly(true);
    grupo->button(0)->click();
    QCOMPARE(grupo->itemIndex(), 1);
    QCOMPARE(items_->state(), DataSetState::Browse);
}

void TestDataControls::lookupComboKeepsItsKey()
{
    DataSet groups(db_->connection(), "SELECT * FROM FxGrupos ORDER BY graCodigo");
    groups.open();
    DataSource list(&groups);
    Window win;
    auto *cbo = win.add(new DBLookupComboBox);
    cbo->setListSource(&list);
    cbo->setKeyField("graCodigo");
    cbo->setListField("graNome;graCodigo");
    cbo->setDataSource(src_.get());
    cbo->setDataField("graCodigo");
    auto *free = win.add(new DBLookupComboBox);
    free->setListSource(&list);
    free->setKeyField("graCodigo");
    free->setListField("graNome");
    QVERIFY(win.show());
    QCOMPARE(cbo->currentText(), QString("Patrimoniais"));
    QVERIFY(qobject_cast<QTableView *>(cbo->view())); // two list fields: two columns
    QSignalSpy chosen(cbo, &DBLookupComboBox::keyValueChanged);
    emit cbo->activated(2);
    QCOMPARE(items_->fieldByName("graCodigo").asString(), QString("03"));
    QCOMPARE(chosen.count(), 1);
    items_->post();
    // The list is read again with new names: the same key, the new name.
    db_->exec("UPDATE FxGrupos SET graNome = 'Cascos' WHERE graCodigo = '03'");
    groups.refresh();
    QCOMPARE(cbo->currentText(), QString("Cascos"));
    // Unbound: the key outlives a list that lacks it for a while.
    free->setKeyValue("02");
    QCOMPARE(free->currentText(), QString("Pessoas"));
    groups.setFilter("graCodigo <> '02'");
    groups.setFiltered(true);
    QCOMPARE(free->currentIndex(), -1);
    QCOMPARE(free->keyValue(), QVariant("02"));
    groups.setFiltered(false);
    QCOMPARE(free->currentText(), QString("Pessoas"));
    items_->next();
    QCOMPARE(cbo->currentText(), QString("Pessoas"));
}

// A window asks for a wide list while the list is still closed; the list's
// view becomes a table of code and name only when the list opens.
void TestDataControls::lookupListOfTwoFieldsKeepsItsWidth()
{
    DataSet groups(db_->connection(), "SELECT * FROM FxGrupos ORDER BY graCodigo");
    DataSource list(&groups);
    Window win;
    auto *cbo = win.add(new DBLookupComboBox);
    cbo->setList(&list, "graCodigo", "graCodigo;graNome");
    cbo->view()->setMinimumWidth(270);
    cbo->setFixedWidth(60);
    QVERIFY(win.show());
    groups.open();
    auto *table = qobject_cast<QTableView *>(cbo->view());
    QVERIFY(table);
    cbo->showPopup();
    QTRY_VERIFY(table->isVisible());
    QVERIFY2(table->width() >= 270, qPrintable(QString::number(table->width())));
    // Both columns show whole within the list: the code and the longest name.
    const QFontMetrics fm(table->font());
    QVERIFY(table->columnWidth(0) >= fm.horizontalAdvance("03"));
    QVERIFY(table->columnWidth(1) >= fm.horizontalAdvance("Transportes"));
    QVERIFY(table->columnViewportPosition(1) + fm.horizontalAdvance("Transportes") <= table->viewport()->width());
    QCOMPARE(table->model()->index(2, 1).data().toString(), QString("Transportes"));
    cbo->hidePopup();
}

void TestDataControls::dateEditHoldsAnEmptyDate()
{
    Window win;
    auto *edt = win.add(new DBDateEdit);
    edt->setCheckOnExit(true);
    edt->setDataSource(src_.get());
    edt->setDataField("itmData");
    QVERIFY(win.show());
    QCOMPARE(edt->date(), QDate(2009, 6, 1));
    QCOMPARE(edt->text(), QString("01/06/2009"));
    items_->setRecNo(3);
    QVERIFY(edt->isBlank());
    QCOMPARE(edt->displayText(), QString("__/__/____"));
    edt->setFocus();
    edt->setCursorPosition(0);
    QTest::keyClicks(edt, "15082009");
    win.leave();
    QCOMPARE(items_->fieldByName("itmData").asDate(), QDate(2009, 8, 15));
    // Emptied: NULL.
    edt->setFocus();
    edt->selectAll();
    QTest::keyClick(edt, Qt::Key_Delete);
    win.leave();
    QVERIFY(items_->fieldByName("itmData").isNull());
    // Not a date: reported, nothing written, the focus comes back.
    edt->setFocus();
    edt->setCursorPosition(0);
    QTest::keyClicks(edt, "31022009");
    win.leave();
    QCOMPARE(errors_, QStringList{"'31/02/2009' não é uma data válida"});
    QVERIFY(items_->fieldByName("itmData").isNull());
    QApplication::processEvents();
    QVERIFY(edt->hasFocus());
    // The error box runs its own event loop and takes the focus: still one box.
    errors_.clear();
    vek::setExceptionHandler([this, &win](const std::exception &e) {
        errors_ << QString::fromUtf8(e.what());
        if (errors_.size() > 1)
            return;
        QApplication::processEvents();
        win.leave();
    });
    win.leave();
    QCOMPARE(errors_, QStringList{"'31/02/2009' não é uma data válida"});
    QApplication::processEvents();
    QVERIFY(edt->hasFocus());
    vek::setExceptionHandler([this](const std::exception &e) { errors_ << QString::fromUtf8(e.what()); });
    // The calendar writes what is picked.
    edt->selectAll();
    QTest::keyClick(edt, Qt::Key_Delete);
    edt->showCalendar();
    QVERIFY(edt->calendar());
    QCOMPARE(edt->calendar()->firstDayOfWeek(), Qt::Sunday);
    emit edt->calendar()->clicked(QDate(2009, 9, 30));
    QCOMPARE(items_->fieldByName("itmData").asDate(), QDate(2009, 9, 30));
    items_->post();
    QCOMPARE(db_->connection().scalar("SELECT itmData FROM FxItens WHERE itmID = 3").toString(), QString("2009-09-30"));
}

void TestDataControls::clickIntoAnEmptyMaskedEdit_data()
{
    QTest::addColumn<QString>("mask"); // empty: a date edit
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("date") << "" << "15082009" << "15/08/2009";
    QTest::newRow("CPF") << "999.999.999-99;0;_" << "52998224725" << "529.982.247-25";
    QTest::newRow("area code") << "\\(000\\);0;_" << "21" << "(21_)";
}

void TestDataControls::clickIntoAnEmptyMaskedEdit()
{
    QFETCH(QString, mask);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Window win;
    QLineEdit *edt = mask.isEmpty() ? win.add(new vek::ui::DateEdit) : win.add(new QLineEdit);
    if (!mask.isEmpty()) {
        vek::ui::installMaskedEditClickFix();
        edt->setInputMask(vek::data::EditMask(mask).inputMask());
    }
    QVERIFY(win.show());
    // Clicked far right of the empty mask: what is typed starts at its first free place.
    QTest::mouseClick(edt, Qt::LeftButton, {}, QPoint(edt->width() * 2 / 3, edt->height() / 2));
    QTest::keyClicks(edt, typed);
    QCOMPARE(edt->displayText(), shown);
}

void TestDataControls::focusIntoAnEmptyMaskedEdit_data()
{
    QTest::addColumn<bool>("bound");  // a data-bound CPF edit, else a date edit
    QTest::addColumn<bool>("byTab");  // else the focus is given, as a dialog that opens with it does
    QTest::newRow("bound, Tab") << true << true;
    QTest::newRow("bound, focus given") << true << false;
    QTest::newRow("date, Tab") << false << true;
    QTest::newRow("date, focus given") << false << false;
}

// The data-bound edit rewrites its text when it takes the focus, and an empty
// text puts the cursor at the end of the mask; what is typed next still
// starts at the first free place.
void TestDataControls::focusIntoAnEmptyMaskedEdit()
{
    QFETCH(bool, bound);
    QFETCH(bool, byTab);
    Window win;
    QLineEdit *edt = nullptr;
    if (bound) {
        auto *d = win.add(new DBEdit);
        items_->fieldByName("itmCPF").setEditMask("###.###.###-##;0;_");
        d->setDataSource(src_.get());
        d->setDataField("itmCPF");
        items_->append();
        edt = d;
    } else {
        edt = win.add(new vek::ui::DateEdit);
    }
    QVERIFY(win.show());
    if (!bound)
        edt->setText(QString());   // as a bound date edit shows an empty field: the cursor at the end
    if (byTab) {
        win.other->setFocus();
        QTest::keyClick(win.other, Qt::Key_Tab);
    } else {
        edt->setFocus(Qt::OtherFocusReason);
    }
    QApplication::processEvents();   // what the event loop runs before the first key
    QVERIFY(edt->hasFocus());
    QTest::keyClicks(edt, bound ? "52998224725" : "15082009");
    QCOMPARE(edt->displayText(), QString(bound ? "529.982.247-25" : "15/08/2009"));
}

void TestDataControls::memo()
{
    Window win;
    auto *memo = win.add(new DBMemo);
    memo->setDataSource(src_.get());
    memo->setDataField("itmObs");
    QVERIFY(win.show());
    items_->next();
    QCOMPARE(memo->toPlainText(), QString("nota"));
    memo->setFocus();
    QTest::keyClicks(memo, " longa");
    QCOMPARE(items_->state(), DataSetState::Edit);
    win.leave();
    items_->post();
    QCOMPARE(db_->connection().scalar("SELECT itmObs FROM FxItens WHERE itmID = 2").toString(), QString(" longanota"));
}

void TestDataControls::memoTakesNoTab_data()
{
    QTest::addColumn<bool>("bound");   // else a plain memo, of a window that stores it itself
    QTest::newRow("data-bound memo") << true;
    QTest::newRow("plain memo") << false;
}

// Tab and Shift+Tab leave a memo as they leave an edit; entered by them, its
// text is selected and what is typed replaces it.
void TestDataControls::memoTakesNoTab()
{
    QFETCH(bool, bound);
    Window win;
    QPlainTextEdit *memo = nullptr;
    if (bound) {
        auto *m = win.add(new DBMemo);
        m->setDataSource(src_.get());
        m->setDataField("itmObs");
        memo = m;
    } else {
        vek::ui::installMemoTabKeys();
        memo = win.add(new QPlainTextEdit("nota"));
    }
    auto *depois = win.add(new QLineEdit);
    QVERIFY(win.show());
    items_->next();
    QCOMPARE(memo->toPlainText(), QString("nota"));

    win.other->setFocus();
    QTest::keyClick(win.other, Qt::Key_Tab);
    QVERIFY(memo->hasFocus());
    QCOMPARE(memo->textCursor().selectedText(), QString("nota"));
    QTest::keyClicks(memo, "Z");
    QTest::keyClick(memo, Qt::Key_Tab);
    QVERIFY(depois->hasFocus());
    QTest::keyClick(depois, Qt::Key_Backtab);
    QVERIFY(memo->hasFocus());
    QCOMPARE(memo->textCursor().selectedText(), QString("Z"));
    QTest::keyClick(memo, Qt::Key_Backtab);
    QVERIFY(win.other->hasFocus());
    QCOMPARE(memo->toPlainText(), QString("Z"));
    if (bound) {
        items_->post();
        QCOMPARE(db_->connection().scalar("SELECT itmObs FROM FxItens WHERE itmID = 2").toString(), QString("Z"));
    }
}

void TestDataControls::tableModelEditsAndFollowsTheRecord()
{
    items_->fieldByName("itmNome").setDisplayLabel("Nome");
    items_->fieldByName("itmValor").setDisplayFormat("#,##0.00");
    DataSetModel model(src_.get());
    model.setColumns({"itmID", "itmNome", "itmValor"});
    QTableView view;
    model.connectView(&view);
    view.show();
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("Nome"));
    QCOMPARE(model.data(model.index(0, 2)).toString(), QString("1.234,50"));
    QCOMPARE(model.data(model.index(0, 2), Qt::EditRole).toString(), QString("1234,5"));
    // The dataset moves: the view follows; the view moves: the dataset follows.
    items_->setRecNo(3);
    QCOMPARE(view.currentIndex().row(), 2);
    view.setCurrentIndex(model.index(1, 1));
    QCOMPARE(items_->recNo(), 2);
    // Editing a cell edits that record; moving on posts it.
    QVERIFY(model.setData(model.index(3, 2), "55,5"));
    QCOMPARE(items_->recNo(), 4);
    QCOMPARE(items_->state(), DataSetState::Edit);
    view.setCurrentIndex(model.index(0, 0));
    QCOMPARE(items_->state(), DataSetState::Browse);
    QCOMPARE(db_->connection().scalar("SELECT itmValor FROM FxItens WHERE itmID = 4").toDouble(), 55.5);
    // Rows come and go with the dataset.
    items_->append();
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(view.currentIndex().row(), 4);
    items_->cancel();
    QCOMPARE(model.rowCount(), 4);
    // An insert before the first row, cancelled: that row goes, no other.
    items_->first();
    items_->insert();
    QCOMPARE(view.currentIndex().row(), 0);
    items_->cancel();
    QCOMPARE(items_->recordCount(), 4);
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(items_->fieldByName("itmID").asInteger(), 1);
    QCOMPARE(view.currentIndex().row(), 0);
    items_->setRecNo(2);
    items_->deleteRecord();
    QCOMPARE(model.rowCount(), 3);
    // A text that is not a number is refused and reported.
    QVERIFY(!model.setData(model.index(0, 2), "x"));
    QCOMPARE(errors_.size(), 1);
    items_->cancel();
    // Sorting by a column sorts the dataset.
    model.sort(1, Qt::DescendingOrder);
    QCOMPARE(items_->sort(), QString("itmNome DESC"));
    QCOMPARE(model.data(model.index(0, 1)).toString(), QString("Roubo"));
    // Read-only columns.
    items_->fieldByName("itmID").setReadOnly(true);
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
}

void TestDataControls::sourceSwitchesDataSet()
{
    DataSet other(db_->connection(), "SELECT * FROM FxItens WHERE itmID = 4");
    other.open();
    Window win;
    auto *edt = win.add(new DBEdit);
    edt->setDataSource(src_.get());
    edt->setDataField("itmNome");
    QVERIFY(win.show());
    QCOMPARE(edt->text(), QString("Incêndio"));
    src_->setDataSet(&other);
    QCOMPARE(edt->text(), QString("Cascos"));
    other.close();
    QCOMPARE(edt->text(), QString());
}

QTEST_MAIN(TestDataControls)
#include "tst_datacontrols.moc"
