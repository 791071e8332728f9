/*
 * Drives the value grids end to end: rows come from a source query, edits go through real widgets,
 * and Save is judged by what the database tables hold afterwards. Tests over the fixture quadro
 * get a configured grid from grade() and compare valores() with esperado(); the others create
 * small tables of their own and wire a grid with liga(). In each test the grid first goes into a
 * shown Janela and is loaded after that, because geometry, focus and the choice of rows to build
 * depend on a visible window. A new database is made before each test, and exceptions that reach
 * the handler are gathered in errors_ for the tests to look at.
 */
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "platform/core/Exception.h"
#include "platform/core/ExceptionHandler.h"
#include "support/FxTables.h"
#include "support/QuadroFx.h"
#include "support/TestDb.h"
#include "support/ValoresVisiveis.h"
#include "support/Typing.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

using vek::FieldType;
using vek::data::DataSet;

namespace {

// The window a grid lives in, shown, with an edit to move the focus to.
struct Janela {
    // Owns the grid once the layout has made it a child. A Janela is a local of the test, so the
    // grid dies with it before cleanup() frees the statements, and before DataSets declared
    // earlier in the same test; keep that order of declaration, since the grid works through
    // pointers to them.
    QWidget w;
    QLineEdit *outro = new QLineEdit(&w);

    explicit Janela(TKERVODBCtrlGridVEK *grade)
    {
        auto *lay = new QVBoxLayout(&w);
        lay->addWidget(grade);
        lay->addWidget(outro);
        grade->setObjectName("grdValores");
        w.resize(640, 480);
        w.show();
        QApplication::setActiveWindow(&w);
    }
};

// What the value table holds for company 01234, 07/2009, line 01: cmpID -> value.
QMap<int, double> valores(vek::test::TestDb &db, const QString &ent = "01234", const QString &ramo = "01")
{
    // A field without a stored row is missing from the map, not zero, so comparing two maps also
    // catches surplus rows. A NULL value would read as 0, and a duplicate cmpID would keep just
    // the last value read.
    QMap<int, double> r;
    vek::sql::Query q(db.connection(), "SELECT cmpID, vdrValor FROM ValoresFx WHERE entCodigo = :e AND "
                                       "mrfMesAno = '2009-07-01' AND ramCodigo = :r");
    q.bind("e", ent).bind("r", ramo);
    q.exec();
    while (q.next())
        r.insert(q.value(0).toInt(), q.value(1).toDouble());
    return r;
}

// The values the fixture quadro holds before any edit: even fields only, cmpID 1000 + i with value
// i * 1.5. For 4 fields that is 1002 -> 3.0 and 1004 -> 6.0; the odd fields have a row in the grid
// but an empty edit.
QMap<int, double> esperado(int campos)
{
    QMap<int, double> r;
    for (int i = 2; i <= campos; i += 2)
        r.insert(1000 + i, i * 1.5);
    return r;
}

void digita(QLineEdit *e, const QString &texto)
{
    vek::test::typeInto(e, texto);
}

// A grid's three statements over a small table of company 01234.
void liga(TKERVODBCtrlGridVEK *g, DataSet &source, DataSet &ins, DataSet &del)
{
    // The grid gets addresses, so the three DataSets must outlive its use. Just entCodigo is set
    // for the whole grid; the other placeholders in the statements, such as :cmpID and :v1, are
    // left for the grid to fill from each row.
    g->SetParamSQLSource(&source);
    g->SetParamSQLInsert(&ins);
    g->SetParamSQLDelete(&del);
    g->AddParam("entCodigo", "01234", FieldType::String);
}

// A row none of the named variants has, given only as its columns: a
// caption, a number and a text at the right edge; its rows are kept across loads.
class GradeNumeroTexto : public TKERVODBCtrlGridVEKTipo1 {
public:
    // Columns are placed from the right edge inwards in the order listed. The text is value 2, 60
    // wide and 5 from the edge, so it starts at width - 65; the number is value 1, at least 97
    // wide, and ends 20 to the left of the text.
    GradeNumeroTexto()
        : TKERVODBCtrlGridVEKTipo1(nullptr, {{TCelulaGrade::Rotulo},
                                             {TCelulaGrade::Texto, 2, 60, 5},
                                             {TCelulaGrade::Numero, 1, 97, 20}})
    {
        // The field of the second value is fixed here; the first one is still given by the user of
        // the grid through SetEditField.
        editField2_ = QStringLiteral("obs");
    }
    QLineEdit *Texto(int row) const { return Valor(row, 2); }
};

} // namespace

class TestValueGrid : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void quadroOf300FieldsLoadsEditsAndSaves();
    void reloadFillsTheKeptRowsAgain();
    void rowsOutOfViewAreBuiltWhenReached();
    void rowsAreLaidOutAndNamed();
    void loadedWhileTheWindowIsFrozenPaintsAfterwards();
    void emptySourceGivesNoRowsAndNoStatements();
    void clearAllThenSaveDeletesEveryRow();
    void valuesNotTypedKeepEveryDecimal();
    void failedInsertLeavesTheTableAsItWas();
    void missingStatementsMakeSaveDoNothing();
    void addParamWithoutCaseKeepsOneEntry();
    void beforeInsertSeesTheQueryBeforeTheGridParameters();
    void twoStringKeys();
    void tipo2CheckUncheckLeavesTheRowAlone();
    void tipo3TwoNumbers();
    void tipo4DateAndTexts();
    void tipo5UncheckEmptiesTheEdits();
    void enableCtrls();
    void aRowGivenAsColumnsIsPlacedFilledAndStored();
    void numberColumnHoldsTheWidestValueOfItsFields();

private:
    // The grid returned has no parent, so the caller must hand it to a Janela. Call this once in a
    // test: a second call would create the fixture again and destroy the statements the first grid
    // points to.
    template <typename G>
    G *grade(int campos);

    std::unique_ptr<vek::test::TestDb> db_;
    // Filled by grade() and lent to its grid; they stay null in tests that bring their own tables.
    std::unique_ptr<DataSet> source_, insert_, delete_;
    // Messages of exceptions that reached the handler. cleanup() does not look at them, so a test
    // that cares has to check that the list is empty. An exception from a direct call such as
    // g->Save() goes to the caller instead.
    QStringList errors_;
};

void TestValueGrid::init()
{
    db_ = std::make_unique<vek::test::TestDb>();
    errors_.clear();
    vek::setExceptionHandler([this](const std::exception &e) { errors_ << QString::fromUtf8(e.what()); });
}

void TestValueGrid::cleanup()
{
    // The handler captures this, so it is taken away first. The statements were built on the
    // connection of db_ and therefore go before it.
    vek::setExceptionHandler(nullptr);
    source_.reset();
    insert_.reset();
    delete_.reset();
    db_.reset();
}

// A Tipo1-style grid over the fixture quadro, configured as the windows do.
template <typename G>
G *TestValueGrid::grade(int campos)
{
    vek::test::createQuadroFx(db_->connection(), campos);
    source_ = std::make_unique<DataSet>(db_->connection(), vek::test::quadroFxSource());
    insert_ = std::make_unique<DataSet>(db_->connection(), vek::test::quadroFxInsert());
    delete_ = std::make_unique<DataSet>(db_->connection(), vek::test::quadroFxDelete());
    auto *g = new G;
    g->SetParamSQLSource(source_.get());
    g->SetParamSQLInsert(insert_.get());
    g->SetParamSQLDelete(delete_.get());
    // Giving a name again replaces its value, which tests use after this call to move the grid to
    // another company or quadro.
    g->AddParam("entCodigo", "01234", FieldType::String);
    g->AddParam("mrfMesAno", QDate(2009, 7, 1), FieldType::DateTime);
    g->AddParam("ramCodigo", "01", FieldType::String);
    g->AddParam("quaID", 9900, FieldType::Integer);
    return g;
}

void TestValueGrid::quadroOf300FieldsLoadsEditsAndSaves()
{
    auto *g = grade<TKERVODBCtrlGridVEKTipo1>(300);
    Janela j(g);
    db_->exec("INSERT INTO ValoresFx VALUES ('09999', '2009-07-01', '01', 1001, 5)"); // another company
    int depoisDeCarregar = 0, mudancas = 0;
    g->AfterLoad = [&](QObject *sender) {
        // A failing QCOMPARE in a lambda returns from the lambda alone, so the counter below it is
        // not raised and the check after Load fails as well.
        QCOMPARE(sender, g);
        ++depoisDeCarregar;
    };
    g->OnChange = [&](QObject *) { ++mudancas; };
    g->Load();
    QCOMPARE(g->RowCount(), 300);
    QCOMPARE(depoisDeCarregar, 1);
    QVERIFY(!g->HasChanged());
    // Field 1001 is odd and has nothing stored, so its edit is empty; 1002 holds 2 * 1.5 = 3 and
    // 1300 holds 300 * 1.5 = 450.
    QCOMPARE(g->Edit(0)->text(), QString());
    QCOMPARE(g->Edit(1)->text(), QString("3,00"));
    QCOMPARE(g->Edit(299)->text(), QString("450,00"));
    // Filling the edits during Load must not count as a change by the user, or a window would
    // think it has something to save as soon as it opens.
    QCOMPARE(mudancas, 0);

    // Edit through the widgets: a new value, an emptied one, a changed one.
    digita(g->Edit(0), "12,5");
    QVERIFY(g->HasChanged());
    QVERIFY(mudancas > 0);
    digita(g->Edit(1), "");
    digita(g->Edit(3), "1234,567");
    // Leaving the edit is what formats its text: "1234,567" becomes "1.234,57", and the rounded
    // number is the one Save stores below.
    j.outro->setFocus();
    QCOMPARE(g->Edit(3)->text(), QString("1.234,57"));
    QCOMPARE(valores(*db_), esperado(300)); // nothing written before Save

    g->Save();
    QVERIFY(!g->HasChanged());
    QMap<int, double> agora = esperado(300);
    agora.insert(1001, 12.5);
    agora.remove(1002); // an emptied value leaves no row
    agora.insert(1004, 1234.57);
    QCOMPARE(valores(*db_), agora);
    // The row of company 09999 has the same month, line and field as an edited one, so it survives
    // only if the statements are limited by entCodigo.
    QCOMPARE(valores(*db_, "09999").value(1001), 5.0);
    QCOMPARE(db_->connection().scalar("SELECT COUNT(*) FROM ValoresFx WHERE vdrValor IS NULL").toInt(), 0);

    // Loaded again, the grid shows what was saved.
    g->Load();
    QCOMPARE(g->Edit(0)->text(), QString("12,50"));
    QCOMPARE(g->Edit(1)->text(), QString());
    QCOMPARE(g->Edit(3)->text(), QString("1.234,57"));
    QVERIFY(!g->HasChanged());
    QVERIFY(errors_.isEmpty());
}

void TestValueGrid::reloadFillsTheKeptRowsAgain()
{
    // Load keeps the widgets of rows it already has, so it must undo what was done to them
    // (disabled, hidden, tooltip, style sheet) and take the caption and its bold from the new
    // record.
    auto *g = grade<TKERVODBCtrlGridVEKTipo1>(20);
    Janela j(g);
    int mudancas = 0, controles = 0;
    g->OnChange = [&](QObject *) { ++mudancas; };
    g->AfterEachLoad = [&](QWidget *) { ++controles; };
    g->Load();
    QLabel *legenda = g->Caption(3);
    TKERVOFloatEdit *edicao = g->Edit(3);
    // What a window may have done to a row before loading again.
    edicao->setEnabled(false);
    edicao->setToolTip("dica");
    edicao->hide();
    legenda->setStyleSheet("color: red");
    db_->exec("UPDATE ValoresFx SET vdrValor = 99 WHERE cmpID = 1004;"
              "DELETE FROM ValoresFx WHERE cmpID = 1002;"
              "UPDATE bib_DefCampos SET cmpTitulo = 'Novo título', cmpFormatacao = 1 WHERE cmpID = 1004");
    // The first Load has already counted its calls. AfterEachLoad must also run for kept rows,
    // once for each of the 20 edits.
    controles = 0;
    g->Load();
    QCOMPARE(g->Edit(3), edicao); // the same controls, filled anew
    QCOMPARE(edicao->text(), QString("99,00"));
    QCOMPARE(g->Edit(1)->text(), QString());
    QCOMPARE(legenda->text(), QString("Novo título"));
    QVERIFY(legenda->font().bold());
    QVERIFY(legenda->styleSheet().isEmpty());
    QVERIFY(edicao->isEnabled());
    QVERIFY(edicao->isVisible());
    QVERIFY(edicao->toolTip().isEmpty());
    QCOMPARE(controles, 20);
    QVERIFY(!g->HasChanged());
    QCOMPARE(mudancas, 0);

    // Fewer rows free the others; more rows are built and shown.
    db_->exec("DELETE FROM VigenciaCampos WHERE cmpID > 1010");
    g->Load();
    // The rows follow VigenciaCampos, so removing fields above 1010 leaves 10. The edits are
    // counted straight after Load with no event loop in between: the surplus ones must be gone
    // from the grid by then, not just hidden or waiting for deletion.
    QCOMPARE(g->RowCount(), 10);
    QCOMPARE(g->findChildren<TKERVOFloatEdit *>().size(), 10);
    db_->exec("INSERT INTO VigenciaCampos (cmpID, cmpNumero, vgcInicioVigencia) VALUES "
              "(1011, 11, '2000-01-01'), (1012, 12, '2000-01-01')");
    g->Load();
    QCOMPARE(g->RowCount(), 12);
    QCOMPARE(g->findChildren<TKERVOFloatEdit *>().size(), 12);
    QVERIFY(g->Edit(11)->isVisible());
    QVERIFY(g->Caption(11)->isVisible());
    // The earlier delete touched VigenciaCampos and not ValoresFx, so field 1012 still has 12 *
    // 1.5 = 18 stored when it comes back.
    QCOMPARE(g->Edit(11)->text(), QString("18,00"));
    // A control is named by its value number, the grid's own name, the row index and the key: c1_,
    // grdValores, 11, _1012.
    QCOMPARE(g->Edit(11)->objectName(), QString("c1_grdValores11_1012"));

    // What the kept rows show is what Save writes.
    digita(g->Edit(0), "7");
    g->Save();
    QCOMPARE(valores(*db_).value(1001), 7.0);
    QVERIFY(errors_.isEmpty());
}

void TestValueGrid::rowsOutOfViewAreBuiltWhenReached()
{
    auto *g = grade<TKERVODBCtrlGridVEKTipo1>(300);
    // Each control sees its own row's record, whenever it is built.
    QMap<QString, QString> vistos;
    g->AfterEachLoad = [&](QWidget *c) {
        // While the callback runs, the source stands on the record of the row being built and
        // CurrentKey gives that row's key. This has to hold for rows built long after Load too, so
        // title, value and key are noted for each control.
        const vek::data::DataSet *f = g->ParamSQLSource();
        vistos.insert(c->objectName(), f->fieldByName("cmpTitulo").asString() + "/"
                                           + f->fieldByName("vdrValor").asString()
                                           + "/" + g->CurrentKey().toList().value(0).toString());
    };
    Janela j(g);
    g->Load();
    const auto construidas = [&] { return int(g->findChildren<TKERVOFloatEdit *>().size()); };
    const int naCarga = construidas();
    // At 22 pixels a row, a window 480 high shows about 21 rows. The bounds leave room for some
    // rows built beyond the view but fail if Load builds all 300.
    QVERIFY(naCarga > 20 && naCarga < 100);
    QCOMPARE(vistos.size(), naCarga);
    // After Load the current key is that of the last record, although fewer than 100 rows have
    // controls.
    QCOMPARE(g->CurrentKey(), QVariant(QVariantList{1300}));

    // A row asked for is built from its record.
    QVERIFY(!g->findChild<QWidget *>("c1_grdValores249_1250"));
    // Edit() builds the row when it is missing, so whether a row exists must be asked with
    // findChild, as above. Row 249 is field 1250, with 250 * 1.5 = 375.
    QCOMPARE(g->Edit(249)->text(), QString("375,00"));
    QCOMPARE(g->Edit(249)->objectName(), QString("c1_grdValores249_1250"));
    QCOMPARE(g->Caption(249)->text(), QString("Campo 250"));
    // Rows are 22 pixels apart and the caption stands 3 pixels below the top of its edit: 249 * 22
    // + 13 = 5491, a position in the scrolled content and not in the window.
    QCOMPARE(g->Caption(249)->pos(), QPoint(5, 249 * 22 + 13));
    QVERIFY(g->Edit(249)->isVisible());
    QCOMPARE(vistos.value("c1_grdValores249_1250"), QString("Campo 250/375/1250"));
    // Building the row had to show the callback record 1250, yet the current key is back at 1300
    // afterwards: a late build must not move the position its callers see.
    QCOMPARE(g->CurrentKey(), QVariant(QVariantList{1300}));
    QVERIFY(!g->HasChanged());

    // Tab past it builds the next row and goes there; scrolling builds what comes into view.
    g->Edit(249)->setFocus();
    QTest::keyClick(g->Edit(249), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("c1_grdValores250_1251"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("c1_grdValores249_1250"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("c1_grdValores248_1249"));
    g->verticalScrollBar()->setValue(120 * 22);
    // Scrolling by 120 * 22 pixels brings row 120 near the top, so row 125 is well within view and
    // must now have its controls.
    QVERIFY(g->findChild<QWidget *>("c1_grdValores125_1126"));
    QVERIFY(!g->HasChanged());

    // Save leaves the rows never built as stored, and builds none.
    g->AfterEachLoad = nullptr;
    // Three decimals make a rewrite visible: if Save wrote this row from the text the grid shows,
    // 1.234 would come back as 1.23.
    db_->exec("UPDATE ValoresFx SET vdrValor = 1.234 WHERE cmpID = 1290");
    g->Load();
    const int antesDeGravar = construidas();
    QVERIFY(antesDeGravar < 300);
    QVERIFY(!g->findChild<QWidget *>("c1_grdValores289_1290"));
    digita(g->Edit(0), "7");
    g->Save();
    // Save must not go through Edit() for rows without controls, since that would build them; the
    // count of edits before and after shows whether it did.
    QCOMPARE(construidas(), antesDeGravar);
    QMap<int, double> agora = esperado(300);
    agora.insert(1001, 7);
    agora.insert(1290, 1.234);
    QCOMPARE(valores(*db_), agora);
    g->Load();
    QCOMPARE(g->Edit(289)->text(), QString("1,23"));
    QVERIFY(errors_.isEmpty());
}

void TestValueGrid::loadedWhileTheWindowIsFrozenPaintsAfterwards()
{
    // The busy state freezes the window's repainting while a choice loads the grid.
    auto *g = grade<TKERVODBCtrlGridVEKTipo1>(3);
    Janela j(g);
    // Qt passes the frozen state on to children and lifts it with the parent, except for a child
    // frozen by its own call. If Load put back the inherited state with setUpdatesEnabled(false),
    // the grid would stay frozen after the window is released.
    j.w.setUpdatesEnabled(false);
    g->Load();
    j.w.setUpdatesEnabled(true);
    QVERIFY(g->updatesEnabled());
    QVERIFY(g->Edit(0)->updatesEnabled());
}

void TestValueGrid::rowsAreLaidOutAndNamed()
{
    auto *g = grade<TKERVODBCtrlGridVEKTipo1>(12);
    // Puts the field's number, in two digits, before the caption: "01 Campo 1".
    g->SetNumberLabel(true);
    QList<QWidget *> cada;
    g->AfterEachLoad = [&](QWidget *c) { cada << c; };
    Janela j(g);
    g->Load();
    QCOMPARE(cada.size(), 12);
    QCOMPARE(cada.first(), g->Edit(0));
    // CurrentKey gives a list even for a single key field, while GetKey further down gives the
    // bare value.
    QCOMPARE(g->CurrentKey(), QVariant(QVariantList{1012}));
    // The edits as wide as the widest value of the fields (15 digits, 2 of
    // them decimals), 20 pixels from the right edge.
    const int largura = g->Edit(0)->width();
    QVERIFY(largura >= 97);
    // 13 whole digits and 2 decimals make 15, with the sign and separators on top. TextoCortado
    // gives an empty string when the text fits; otherwise its result serves as the failure
    // message.
    g->Edit(0)->setText("-9.999.999.999.999,99");
    QVERIFY2(vek::test::TextoCortado(g->Edit(0)).isEmpty(), qPrintable(vek::test::TextoCortado(g->Edit(0))));
    for (int i : {0, 9}) {
        TKERVOFloatEdit *e = g->Edit(i);
        // Edits are 21 high in rows of 22, starting at 10, which leaves one pixel between them:
        // row 9 starts at 9 * 22 + 10 = 208.
        QCOMPARE(e->geometry(), QRect(g->width() - 20 - largura, i * 22 + 10, largura, 21));
        QCOMPARE(e->objectName(), QString("c1_grdValores%1_%2").arg(i).arg(1001 + i));
        QCOMPARE(g->Caption(i)->pos(), QPoint(5, i * 22 + 13));
    }
    QCOMPARE(g->Caption(0)->text(), QString("01 Campo 1"));
    QVERIFY(!g->Caption(0)->font().bold());
    QVERIFY(g->Caption(9)->font().bold()); // cmpFormatacao 1
    // The dotted leader runs from the caption to 3 pixels before the edit.
    const QLabel *guia = g->Edit(0)->parentWidget()->findChildren<QLabel *>().at(1);
    // The leader is picked as the second label under the row's parent, so a label created before
    // it would break this lookup. Its text is a fixed run of 255 dots; its width decides how many
    // are seen.
    QCOMPARE(guia->text(), QString(255, '.'));
    QCOMPARE(guia->x(), g->Caption(0)->x() + g->Caption(0)->width() + 1);
    QCOMPARE(guia->x() + guia->width(), g->Edit(0)->x() - 3);
    // A wider grid moves the edits with its right edge.
    j.w.resize(800, 480);
    // Lets the layout and the grid handle the new size before anything is measured.
    QApplication::processEvents();
    QCOMPARE(g->Edit(0)->x(), g->width() - 20 - largura);
    QCOMPARE(g->GetKey(2), QVariant(1003));
    QCOMPARE(g->KeyText(2), QString("1003"));
    QCOMPARE(g->ControlName(2), QString("2_1003"));
}

void TestValueGrid::emptySourceGivesNoRowsAndNoStatements()
{
    auto *g = grade<TKERVODBCtrlGridVEKTipo1>(4);
    Janela j(g);
    // Replaces the 9900 set by grade(). The fixture has no fields under 9901, so the source opens
    // without records.
    g->AddParam("quaID", 9901, FieldType::Integer);
    int inserts = 0;
    g->BeforeInsert = [&](DataSet &) { ++inserts; };
    g->Load();
    QCOMPARE(g->RowCount(), 0);
    // With no rows there is no key to list, and CurrentKey gives a plain -1.
    QCOMPARE(g->CurrentKey(), QVariant(-1));
    // Makes a delete that reaches any row fail with an exception, so Save passes here only if it
    // removes nothing; the insert side is watched by the counter.
    db_->exec("CREATE TRIGGER FxNada BEFORE DELETE ON ValoresFx BEGIN SELECT RAISE(ABORT, 'nenhuma exclusão'); END;");
    g->ClearAll();
    g->Save();
    QCOMPARE(inserts, 0);
    QCOMPARE(valores(*db_), esperado(4));
    // Without a source the grid is empty too.
    g->SetParamSQLSource(nullptr);
    g->Load();
    QCOMPARE(g->RowCount(), 0);
}

void TestValueGrid::clearAllThenSaveDeletesEveryRow()
{
    auto *g = grade<TKERVODBCtrlGridVEKTipo1>(20);
    Janela j(g);
    db_->exec("INSERT INTO ValoresFx VALUES ('01234', '2009-07-01', '02', 1002, 7)"); // another line
    int mudancas = 0;
    g->OnChange = [&](QObject *) { ++mudancas; };
    g->Load();
    g->ClearAll();
    // Emptying the edits from code counts as a change, unlike filling them in Load, so a window
    // knows it has to save.
    QVERIFY(g->HasChanged());
    QVERIFY(mudancas >= 1);
    g->Save();
    QVERIFY(valores(*db_).isEmpty());
    QCOMPARE(valores(*db_, "01234", "02").size(), 1);
}

void TestValueGrid::valuesNotTypedKeepEveryDecimal()
{
    auto *g = grade<TKERVODBCtrlGridVEKTipo1>(300);
    Janela j(g);
    // Stored with more decimals than the grid shows, one of them out of view.
    db_->exec("UPDATE ValoresFx SET vdrValor = 12.345 WHERE cmpID = 1002;"
              "UPDATE ValoresFx SET vdrValor = 0.00012345 WHERE cmpID = 1004;"
              "UPDATE ValoresFx SET vdrValor = 1.239 WHERE cmpID = 1006;"
              "UPDATE ValoresFx SET vdrValor = 7.125 WHERE cmpID = 1290");
    g->Load();
    // The grid shows two decimals and rounds: 12.345 appears as 12,35 and 0.00012345 as 0,00.
    // Writing the shown text back would turn the second into zero.
    QCOMPARE(g->Edit(1)->text(), QString("12,35"));
    QCOMPARE(g->Edit(3)->text(), QString("0,00"));
    QMap<int, double> agora = valores(*db_);
    // Walked through by Tab, typed into one box: only that one is written.
    g->Edit(1)->setFocus();
    // Five Tabs lead from row 1 to row 6, leaving the edits of 1002, 1004 and 1006 on the way.
    // Leaving an edit formats it, and that must not count as typing.
    for (int i = 1; i < 6; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    digita(g->Edit(0), "777");
    j.outro->setFocus();
    // total_changes() is SQLite's running count of rows inserted, updated or deleted on the
    // connection. It reveals a row deleted and inserted again with an equal value, which comparing
    // the tables would miss.
    const auto escritas = [this] { return db_->connection().scalar("SELECT total_changes()").toInt(); };
    const int antes = escritas();
    g->Save();
    agora.insert(1001, 777);
    QCOMPARE(valores(*db_), agora);
    QCOMPARE(escritas() - antes, 1); // the new row; no other row rewritten
    QCOMPARE(g->Edit(1)->text(), QString("12,35"));

    // Typed over a stored value, a number is read as it is shown; typed
    // again as it stands, or typed over and undone, the stored one stays
    // whole; the others stay whole across saves.
    digita(g->Edit(5), "1,236");
    // Same text as shown, so 12.345 must stay and not become 12.35.
    digita(g->Edit(1), "12,35");
    digita(g->Edit(3), "5");
    // Undo brings back "0,00", the text Load put there, so the stored 0.00012345 stays whole.
    QTest::keyClick(g->Edit(3), Qt::Key_Z, Qt::ControlModifier);
    j.outro->setFocus();
    g->Save();
    // The stored 1.239 was already shown as 1,24, and the typed 1,236 ends up showing 1,24 too.
    // Comparing the final texts would miss this edit; it counts because the text left in the box
    // differed.
    agora.insert(1006, 1.24);
    QCOMPARE(valores(*db_), agora);
    // Left with another text that shows as the stored one did, it is the user's.
    digita(g->Edit(1), "12,349");
    j.outro->setFocus();
    QCOMPARE(g->Edit(1)->text(), QString("12,35"));
    g->Save();
    // "12,349" was left in the box and formatted to 12,35. The row now takes the shown number,
    // 12.35, in place of the 12.345 kept until here.
    agora.insert(1002, 12.35);
    QCOMPARE(valores(*db_), agora);
    // One more save with another row edited shows that rows settled by earlier saves, and those
    // with extra decimals, are not written again.
    digita(g->Edit(7), "1");
    g->Save();
    agora.insert(1008, 1);
    QCOMPARE(valores(*db_), agora);
    QVERIFY(errors_.isEmpty());
}

void TestValueGrid::failedInsertLeavesTheTableAsItWas()
{
    auto *g = grade<TKERVODBCtrlGridVEKTipo1>(40);
    Janela j(g);
    g->Load();
    // Edit() builds each row it is asked for, so all 40 rows are changed, and row i gets i + 100.
    for (int i = 0; i < g->RowCount(); ++i)
        g->Edit(i)->setText(QString::number(i + 100));
    db_->exec("CREATE TRIGGER FxFalha BEFORE INSERT ON ValoresFx WHEN NEW.cmpID = 1025 "
              "BEGIN SELECT RAISE(ABORT, 'falha na gravação'); END;");
    // Save hands the failure to its caller. The failing field stands at row 24 of 40, so by then
    // part of the work may already be done.
    QVERIFY_THROWS_EXCEPTION(vek::DatabaseError, g->Save());
    QCOMPARE(valores(*db_), esperado(40)); // rows before the failing one are rolled back too
    QVERIFY(g->HasChanged());              // so closing the window saves again
    // The transaction must be closed as well as undone, or the second Save below would start
    // inside it.
    QVERIFY(!db_->connection().inTransaction());
    db_->exec("DROP TRIGGER FxFalha");
    g->Save();
    QVERIFY(!g->HasChanged());
    // Row 24 is field 1025, so its value is 24 + 100 = 124.
    QCOMPARE(valores(*db_).value(1025), 124.0);
    QCOMPARE(valores(*db_).size(), 40);
}

void TestValueGrid::missingStatementsMakeSaveDoNothing()
{
    auto *g = grade<TKERVODBCtrlGridVEKTipo1>(4);
    Janela j(g);
    g->Load();
    g->ClearAll();
    delete_.reset(); // the query goes away: the grid forgets it
    QVERIFY(!g->ParamSQLDelete());
    g->Save();
    // Nothing was written, so the change stays pending. With ClearAll before it, a Save that
    // worked would have removed the stored values of 1002 and 1004.
    QVERIFY(g->HasChanged());
    QCOMPARE(valores(*db_), esperado(4));
}

void TestValueGrid::addParamWithoutCaseKeepsOneEntry()
{
    auto *g = grade<TKERVODBCtrlGridVEKTipo1>(4);
    Janela j(g);
    db_->exec("INSERT INTO ValoresFx VALUES ('05678', '2009-07-01', '01', 1001, 9)");
    // Names are compared without regard to case: the second call replaces the value of this entry
    // instead of adding one, and :entCodigo is bound to 05678. That company has just field 1001
    // stored, which gives 9,00 in row 0 and an empty row 1.
    g->AddParam("entCodigo", "01234", FieldType::String);
    g->AddParam("ENTCODIGO", "05678", FieldType::String);
    g->Load();
    QCOMPARE(g->Edit(0)->text(), QString("9,00"));
    QCOMPARE(g->Edit(1)->text(), QString());
    g->Edit(1)->setText("2");
    g->Save();
    QCOMPARE(valores(*db_, "05678").value(1002), 2.0);
    QCOMPARE(valores(*db_), esperado(4));
}

void TestValueGrid::beforeInsertSeesTheQueryBeforeTheGridParameters()
{
    auto *g = grade<TKERVODBCtrlGridVEKTipo1>(2);
    Janela j(g);
    QStringList sql;
    g->BeforeInsert = [&](DataSet &q) {
        // The callback runs once for each row inserted, with the statement's text still as the
        // window gave it.
        sql << q.sql();
        DefineParametro(q, "entCodigo", "XXXXX", FieldType::String); // the grid's own value wins
    };
    g->Load();
    digita(g->Edit(1), "3"); // the row with a value, typed as it stands
    g->Save();
    // The value 3 matches the stored one, but the row was typed into and is written again. Row 0
    // was left alone and is empty, so it causes no insert and no callback.
    QCOMPARE(sql.size(), 1); // one row typed
    QCOMPARE(sql.first(), vek::test::quadroFxInsert());
    QCOMPARE(valores(*db_), esperado(2));
}

void TestValueGrid::twoStringKeys()
{
    db_->exec("CREATE TABLE FxRamos (graCodigo CHAR(2), ramCodigo CHAR(2), nome VARCHAR(30), PRIMARY KEY (graCodigo, ramCodigo));"
              "CREATE TABLE FxValRamos (entCodigo VARCHAR(5), graCodigo CHAR(2), ramCodigo CHAR(2), vdrValor REAL NOT NULL);"
              "INSERT INTO FxRamos VALUES ('01', '02', 'Incêndio'), ('01', '03', 'Roubo'), ('02', '02', 'Vida');"
              "INSERT INTO FxValRamos VALUES ('01234', '01', '02', 1), ('01234', '01', '03', 2), ('01234', '02', '02', 3);");
    DataSet source(db_->connection(), "SELECT r.graCodigo, r.ramCodigo, r.nome, v.vdrValor FROM FxRamos r "
                                      "LEFT JOIN FxValRamos v ON v.graCodigo = r.graCodigo AND v.ramCodigo = r.ramCodigo "
                                      "AND v.entCodigo = :entCodigo ORDER BY r.graCodigo, r.ramCodigo");
    DataSet ins(db_->connection(), "INSERT INTO FxValRamos VALUES (:entCodigo, :graCodigo, :ramCodigo, :vdrValor)");
    DataSet del(db_->connection(), "DELETE FROM FxValRamos WHERE entCodigo = :entCodigo AND graCodigo = :graCodigo "
                                   "AND ramCodigo = :ramCodigo");
    auto *g = new TKERVODBCtrlGridVEKTipo1;
    liga(g, source, ins, del);
    // Several key fields are separated by semicolons, and each part is bound to the placeholder of
    // its own name.
    g->SetKeyField("graCodigo;ramCodigo");
    // The codes are text: taken as integers, "01" would become 1 and match no row.
    g->SetKeyType(ktString);
    g->SetLabelField("nome");
    Janela j(g);
    g->Load();
    // KeyText joins the parts with a semicolon and ControlName with an underscore, so row 2 with
    // key 02;02 gives "2_02_02".
    QCOMPARE(g->KeyText(0), QString("01;02"));
    QCOMPARE(g->GetKey(0), QVariant(QVariantList{"01", "02"}));
    QCOMPARE(g->ControlName(2), QString("2_02_02"));
    g->Edit(0)->setText("10");
    g->Save();
    // The other two rows each share one key part with the edited one, 01 and 02. Both would be
    // lost or changed if the delete used a single part of the key.
    QCOMPARE(db_->connection().scalar("SELECT group_concat(graCodigo || ramCodigo || '=' || vdrValor, ' ') FROM "
                                      "(SELECT * FROM FxValRamos ORDER BY graCodigo, ramCodigo)").toString(),
             QString("0102=10.0 0103=2.0 0202=3.0"));
}

void TestValueGrid::tipo2CheckUncheckLeavesTheRowAlone()
{
    vek::test::createFxTables(*db_);
    db_->exec("INSERT INTO FxGrupos VALUES ('04', 'Danos & Riscos');"
              "CREATE TABLE FxOperados (entCodigo VARCHAR(5), graCodigo CHAR(2), obs VARCHAR(20));"
              "INSERT INTO FxOperados VALUES ('01234', '01', 'guardar'), ('01234', '02', 'guardar');");
    // The join gives NULL in operado for groups the company does not have, and a box is checked
    // when that field holds a value.
    DataSet source(db_->connection(), "SELECT g.graCodigo, g.graNome, o.graCodigo AS operado FROM FxGrupos g "
                                      "LEFT JOIN FxOperados o ON o.graCodigo = g.graCodigo AND o.entCodigo = :entCodigo "
                                      "ORDER BY g.graCodigo");
    // The insert gives no obs, so a row deleted and inserted again would come back with NULL
    // there. That is how "guardar" shows that a row was left alone.
    DataSet ins(db_->connection(), "INSERT INTO FxOperados (entCodigo, graCodigo) VALUES (:entCodigo, :graCodigo)");
    DataSet del(db_->connection(), "DELETE FROM FxOperados WHERE entCodigo = :entCodigo AND graCodigo = :graCodigo");
    auto *g = new TKERVODBCtrlGridVEKTipo2;
    liga(g, source, ins, del);
    g->SetKeyField("graCodigo");
    g->SetKeyType(ktString);
    g->SetLabelField("graNome");
    g->SetChkField("operado");
    QStringList cliques;
    g->OnClick = [&](QObject *sender) {
        // During OnClick, CurrentKey already gives the key of the clicked row, and the sender is
        // its check box.
        cliques << qobject_cast<QCheckBox *>(sender)->objectName() + "=" + g->CurrentKey().toList().first().toString();
    };
    Janela j(g);
    g->Load();
    QVERIFY(g->IsChecked(0) && g->IsChecked(1) && !g->IsChecked(2));
    QCOMPARE(g->CheckBox(3)->text(), QString("Danos && Riscos")); // "&" is shown, not an accelerator
    QCOMPARE(g->RowCaption(3), QString("Danos & Riscos"));
    QCOMPARE(g->CheckBox(2)->geometry(), QRect(5, 2 * 22 + 10, g->width() - 20, 21));
    // Unchecked and checked again before saving: the row is left alone (its obs survives).
    g->CheckBox(0)->click();
    g->CheckBox(0)->click();
    g->CheckBox(1)->click(); // unchecked: deleted
    g->CheckBox(2)->click(); // checked: inserted
    QCOMPARE(cliques, (QStringList{"grdValores0_01=01", "grdValores0_01=01", "grdValores1_02=02", "grdValores2_03=03"}));
    // Counted as a row index from 0, so 2 is the row with key 03.
    QCOMPARE(g->LastClickedRow(), 2);
    QVERIFY(g->HasChanged());
    g->Save();
    auto operados = [&] {
        return db_->connection().scalar("SELECT group_concat(graCodigo || ':' || ifnull(obs, '-'), ' ') FROM "
                                        "(SELECT * FROM FxOperados ORDER BY graCodigo)").toString();
    };
    // Group 01, clicked twice, keeps its obs; 02 is deleted; 03 is new and has none.
    QCOMPARE(operados(), QString("01:guardar 03:-"));
    // Saved state is what the next save compares with: unchecked, saved, checked, saved.
    g->UncheckRow(2);
    g->Save();
    QCOMPARE(operados(), QString("01:guardar"));
    g->CheckRow(2);
    g->Save();
    QCOMPARE(operados(), QString("01:guardar 03:-"));
}

void TestValueGrid::tipo3TwoNumbers()
{
    db_->exec("CREATE TABLE FxDois (cmpID INTEGER, titulo VARCHAR(20), v1 REAL, v2 REAL);"
              "CREATE TABLE FxDoisVal (entCodigo VARCHAR(5), cmpID INTEGER, v1 REAL, v2 REAL);"
              "INSERT INTO FxDois (cmpID, titulo) VALUES (1, 'Um'), (2, 'Dois'), (3, 'Três');"
              "INSERT INTO FxDoisVal VALUES ('01234', 1, 1.5, 10.4), ('01234', 2, 2.5, 20);");
    // The title is renamed to cmpTitulo because no SetLabelField is called here, and that is the
    // field the caption is then read from.
    DataSet source(db_->connection(), "SELECT d.cmpID, d.titulo AS cmpTitulo, v.v1, v.v2 FROM FxDois d "
                                      "LEFT JOIN FxDoisVal v ON v.cmpID = d.cmpID AND v.entCodigo = :entCodigo ORDER BY d.cmpID");
    DataSet ins(db_->connection(), "INSERT INTO FxDoisVal VALUES (:entCodigo, :cmpID, :v1, :v2)");
    DataSet del(db_->connection(), "DELETE FROM FxDoisVal WHERE entCodigo = :entCodigo AND cmpID = :cmpID");
    auto *g = new TKERVODBCtrlGridVEKTipo3;
    liga(g, source, ins, del);
    g->SetEditField("v1");
    g->SetEditField2("v2");
    QList<QWidget *> cada;
    g->AfterEachLoad = [&](QWidget *c) { cada << c; };
    Janela j(g);
    g->Load();
    // Controls are reported in the order of the columns from the right edge, so the second edit
    // comes before the first. Tab follows the opposite order, as checked below.
    QCOMPARE(cada.mid(0, 3), (QList<QWidget *>{g->Caption(0), g->Edit2(0), g->Edit(0)}));
    QCOMPARE(g->Edit(0)->text(), QString("1,50"));
    // This grid shows its second value without decimals: 10.4 appears as 10.
    QCOMPARE(g->Edit2(0)->text(), QString("10"));
    // Each column as wide as its widest value, 20 pixels apart.
    const int largura2 = g->Edit2(0)->width(), largura1 = g->Edit(0)->width();
    QVERIFY(largura1 >= 97 && largura2 >= 97);
    QCOMPARE(g->Edit2(0)->geometry(), QRect(g->width() - 20 - largura2, 10, largura2, 21));
    QCOMPARE(g->Edit(0)->x(), g->Edit2(0)->x() - 20 - largura1);
    QCOMPARE(g->Edit2(1)->objectName(), QString("c2_grdValores1_2"));
    // Tab goes first edit, second edit, then the next row.
    g->Edit(0)->setFocus();
    QTest::keyClick(g->Edit(0), Qt::Key_Tab);
    QVERIFY(g->Edit2(0)->hasFocus());
    QTest::keyClick(g->Edit2(0), Qt::Key_Tab);
    QVERIFY(g->Edit(1)->hasFocus());
    g->Edit(0)->clear();               // one value left, as stored: a row with NULL beside it
    g->Edit(1)->clear();
    g->Edit2(1)->clear();              // both empty: no row
    // Row 3 had nothing stored; one filled value is enough to give it a row, with NULL beside it.
    g->Edit2(2)->setText("7");
    g->Save();
    // Row 1 is written again because its first value was emptied, and its second one goes back as
    // the stored 10.4, not the 10 on show. Row 2 has no value left and disappears.
    QCOMPARE(db_->connection().scalar("SELECT group_concat(cmpID || ':' || ifnull(v1, 'N') || '/' || ifnull(v2, 'N'), ' ') "
                                      "FROM (SELECT * FROM FxDoisVal ORDER BY cmpID)").toString(),
             QString("1:N/10.4 3:N/7.0"));
}

void TestValueGrid::tipo4DateAndTexts()
{
    db_->exec("CREATE TABLE FxAtos (cmpID INTEGER, titulo VARCHAR(20));"
              "CREATE TABLE FxAtosVal (entCodigo VARCHAR(5), cmpID INTEGER, data DATE, numero VARCHAR(10), orgao VARCHAR(10));"
              "INSERT INTO FxAtos VALUES (1, 'Ata'), (2, 'Estatuto');"
              "INSERT INTO FxAtosVal VALUES ('01234', 1, '2009-03-31', '12', 'JUCESP');");
    DataSet source(db_->connection(), "SELECT a.cmpID, a.titulo AS cmpTitulo, v.cmpID AS marcado, v.data, v.numero, v.orgao "
                                      "FROM FxAtos a LEFT JOIN FxAtosVal v ON v.cmpID = a.cmpID AND v.entCodigo = :entCodigo "
                                      "ORDER BY a.cmpID");
    DataSet ins(db_->connection(), "INSERT INTO FxAtosVal VALUES (:entCodigo, :cmpID, :data, :numero, :orgao)");
    DataSet del(db_->connection(), "DELETE FROM FxAtosVal WHERE entCodigo = :entCodigo AND cmpID = :cmpID");
    auto *g = new TKERVODBCtrlGridVEKTipo4;
    liga(g, source, ins, del);
    g->SetChkField("marcado");
    g->SetEditField("data");
    g->SetEditField2("numero");
    g->SetEditField3("orgao");
    QList<QObject *> saidas;
    g->OnExit = [&](QObject *sender) { saidas << sender; };
    Janela j(g);
    g->Load();
    QCOMPARE(g->DateEdit(0)->date(), QDate(2009, 3, 31));
    QCOMPARE(g->Edit2(0)->text(), QString("12"));
    QVERIFY(!g->Edit3(0)->isReadOnly());
    QVERIFY(g->Edit3(1)->isReadOnly()); // unchecked rows cannot be filled
    // 69 wide and 5 from the right edge, hence width - 74.
    QCOMPARE(g->Edit3(0)->geometry(), QRect(g->width() - 74, 10, 69, 21));
    // The date as wide as its column, or as its whole date needs.
    QVERIFY(g->DateEdit(0)->width() >= 85);
    // The column asks for 85, but a date edit whose minimum is larger takes that minimum so that
    // the date is not cut.
    QCOMPARE(g->DateEdit(0)->width(), qMax(85, g->DateEdit(0)->minimumWidth()));
    QCOMPARE(g->DateEdit(0)->x(), g->Edit2(0)->x() - 10 - g->DateEdit(0)->width());
    QVERIFY(g->CheckBox(0)->width() < 100); // narrowed to its caption
    g->Edit2(0)->setFocus();
    j.outro->setFocus();
    // OnExit runs once, when the focus leaves, with the edit that was left as the sender; gaining
    // the focus does not call it.
    QCOMPARE(saidas, (QList<QObject *>{g->Edit2(0)}));
    // A click empties the row's edits; checked, they can be filled.
    g->CheckBox(1)->click();
    QVERIFY(!g->Edit2(1)->isReadOnly());
    // The row was unchecked and read-only until the click above. Its blank date and third text are
    // stored as NULL, not as empty strings.
    g->Edit2(1)->setText("A1");
    g->Save();
    QCOMPARE(db_->connection().scalar("SELECT group_concat(cmpID || ':' || ifnull(data, 'N') || '/' || ifnull(numero, 'N') "
                                      "|| '/' || ifnull(orgao, 'N'), ' ') FROM (SELECT * FROM FxAtosVal ORDER BY cmpID)").toString(),
             QString("1:2009-03-31/12/JUCESP 2:N/A1/N"));
    g->CheckBox(0)->click();
    QVERIFY(g->DateEdit(0)->isBlank());
    QVERIFY(g->Edit2(0)->text().isEmpty() && g->Edit2(0)->isReadOnly());
}

void TestValueGrid::tipo5UncheckEmptiesTheEdits()
{
    db_->exec("CREATE TABLE FxPlanos (cmpID INTEGER, titulo VARCHAR(20));"
              "CREATE TABLE FxPlanosVal (entCodigo VARCHAR(5), cmpID INTEGER, v1 REAL, v2 REAL);"
              "INSERT INTO FxPlanos VALUES (-1, 'Menos um'), (2, 'Dois');"
              "INSERT INTO FxPlanosVal VALUES ('01234', -1, 100, 200);");
    DataSet source(db_->connection(), "SELECT p.cmpID, p.titulo AS cmpTitulo, v.cmpID AS marcado, v.v1, v.v2 "
                                      "FROM FxPlanos p LEFT JOIN FxPlanosVal v ON v.cmpID = p.cmpID "
                                      "AND v.entCodigo = :entCodigo ORDER BY p.cmpID");
    DataSet ins(db_->connection(), "INSERT INTO FxPlanosVal VALUES (:entCodigo, :cmpID, :v1, :v2)");
    DataSet del(db_->connection(), "DELETE FROM FxPlanosVal WHERE entCodigo = :entCodigo AND cmpID = :cmpID");
    auto *g = new TKERVODBCtrlGridVEKTipo5;
    liga(g, source, ins, del);
    g->SetChkField("marcado");
    g->SetEditField("v1");
    g->SetEditField2("v2");
    Janela j(g);
    g->Load();
    QCOMPARE(g->Edit(0)->objectName(), QString("c1_grdValores0_1")); // "-" taken out of the key
    QCOMPARE(g->CheckBox(0)->objectName(), QString("grdValores0_1"));
    // Unlike in the Tipo3 grid above, the second value is shown with two decimals here.
    QCOMPARE(g->RowEditText2(0), QString("200,00"));
    // Changing a row from code has the same effect on its edits as a click: unchecking empties
    // both and makes them read-only.
    g->UncheckRow(0);
    QVERIFY(g->Edit(0)->text().isEmpty() && g->Edit2(0)->text().isEmpty());
    QVERIFY(g->Edit(0)->isReadOnly());
    g->CheckRow(0);
    // Checking the row again does not bring back the 100 and 200 it was loaded with; the edits
    // open empty for new values.
    QVERIFY(g->Edit(0)->text().isEmpty() && g->Edit2(0)->text().isEmpty());
    QVERIFY(!g->Edit(0)->isReadOnly() && !g->Edit2(0)->isReadOnly());
    digita(g->Edit2(0), "5");
    g->Save();
    // The minus sign is dropped from the control names alone; the statements still receive -1. The
    // emptied first value goes in as NULL beside the new 5, and row 2, unchecked throughout, gets
    // no row.
    QCOMPARE(db_->connection().scalar("SELECT group_concat(cmpID || ':' || ifnull(v1, 'N') || '/' || ifnull(v2, 'N'), ' ') "
                                      "FROM FxPlanosVal").toString(),
             QString("-1:N/5.0"));
}

void TestValueGrid::enableCtrls()
{
    auto *g = grade<TKERVODBCtrlGridVEKTipo1>(3);
    Janela j(g);
    // Set before Load, the state is applied to the rows as they are built; the later calls change
    // rows that already exist.
    g->SetEnableCtrls(false);
    g->Load();
    QVERIFY(g->Edit(0)->isReadOnly());
    g->SetEnableCtrls(true);
    QVERIFY(!g->Edit(2)->isReadOnly());
    g->SetEnableCtrls(false);
    QVERIFY(g->Edit(2)->isReadOnly());
}

void TestValueGrid::aRowGivenAsColumnsIsPlacedFilledAndStored()
{
    db_->exec("CREATE TABLE FxObs (cmpID INTEGER, titulo VARCHAR(20));"
              "CREATE TABLE FxObsVal (entCodigo VARCHAR(5), cmpID INTEGER, v1 REAL, obs VARCHAR(10));"
              "INSERT INTO FxObs VALUES (1, 'Um'), (2, 'Dois');"
              "INSERT INTO FxObsVal VALUES ('01234', 1, 4, 'antes');");
    DataSet source(db_->connection(), "SELECT d.cmpID, d.titulo AS cmpTitulo, v.v1, v.obs FROM FxObs d "
                                      "LEFT JOIN FxObsVal v ON v.cmpID = d.cmpID AND v.entCodigo = :entCodigo ORDER BY d.cmpID");
    DataSet ins(db_->connection(), "INSERT INTO FxObsVal VALUES (:entCodigo, :cmpID, :v1, :obs)");
    DataSet del(db_->connection(), "DELETE FROM FxObsVal WHERE entCodigo = :entCodigo AND cmpID = :cmpID");
    auto *g = new GradeNumeroTexto;
    liga(g, source, ins, del);
    g->SetEditField("v1");
    QList<QWidget *> cada;
    g->AfterEachLoad = [&](QWidget *c) { cada << c; };
    Janela j(g);
    g->Load();
    QCOMPARE(cada.mid(0, 3), (QList<QWidget *>{g->Caption(0), g->Texto(0), g->Edit(0)})); // in the columns' order
    QCOMPARE(g->Texto(0)->text(), QString("antes"));
    QCOMPARE(g->Edit(0)->text(), QString("4,00"));
    QCOMPARE(g->Texto(1)->objectName(), QString("c2_grdValores1_2"));
    // The text takes 60 + 5 = 65 pixels from the right edge, and the number ends 20 to the left of
    // that. Row 1 stands at 22 + 10 = 32.
    QCOMPARE(g->Texto(1)->geometry(), QRect(g->width() - 65, 22 + 10, 60, 21));
    const int largura = g->Edit(1)->width();
    QVERIFY(largura >= 97);
    QCOMPARE(g->Edit(1)->geometry(), QRect(g->width() - 65 - 20 - largura, 22 + 10, largura, 21));
    const QLabel *guia = g->Edit(0)->parentWidget()->findChildren<QLabel *>().at(1);
    // The leader stops before the leftmost edit, which is the number, even though the text column
    // is listed first.
    QCOMPARE(guia->x() + guia->width(), g->Edit(0)->x() - 3);
    // Tab goes number, text, then the next row.
    g->Edit(0)->setFocus();
    QTest::keyClick(g->Edit(0), Qt::Key_Tab);
    QVERIFY(g->Texto(0)->hasFocus());
    g->Edit(0)->clear();
    digita(g->Texto(1), "nova");
    g->Save();
    // Row 1 loses its number and keeps its text, so it stays with NULL. Row 2 had nothing stored
    // and gets a row from its text alone.
    QCOMPARE(db_->connection().scalar("SELECT group_concat(cmpID || ':' || ifnull(v1, 'N') || '/' || ifnull(obs, 'N'), ' ') "
                                      "FROM (SELECT * FROM FxObsVal ORDER BY cmpID)").toString(),
             QString("1:N/antes 2:N/nova"));
    // A later load fills the kept text again, builds the new row and follows the width.
    QLineEdit *texto = g->Texto(1);
    // The row count grows from 2 to 3, so this Load has to fill kept rows and build a new one in a
    // single pass.
    db_->exec("UPDATE FxObsVal SET obs = 'outra' WHERE cmpID = 2; INSERT INTO FxObs VALUES (3, 'Três');");
    g->Load();
    QCOMPARE(g->Texto(1), texto);
    QCOMPARE(texto->text(), QString("outra"));
    QVERIFY(!g->HasChanged());
    QCOMPARE(g->RowCount(), 3);
    QVERIFY(g->Texto(2)->isVisible());
    j.w.resize(800, 480);
    QApplication::processEvents();
    QCOMPARE(g->Texto(2)->geometry(), QRect(g->width() - 65, 2 * 22 + 10, 60, 21));
}

// A number column is as wide as the widest value its rows' fields hold, by
// the decimals the catalogue gives each field (15 digits in all), with its
// sign, two decimals shown; every edit of the column stands at the same place.
void TestValueGrid::numberColumnHoldsTheWidestValueOfItsFields()
{
    auto *g = grade<TKERVODBCtrlGridVEKTipo1>(3);
    // With 15 digits in all, 0 decimals leave 15 whole digits, the usual 2 leave 13 and 4 leave
    // 11. Field 1001 is thus the widest and sets the width of the whole column.
    db_->exec("UPDATE bib_DefCampos SET cmpCasasDecimais = 0 WHERE cmpID = 1001");
    db_->exec("UPDATE bib_DefCampos SET cmpCasasDecimais = 4 WHERE cmpID = 1003");
    db_->exec("DELETE FROM ValoresFx");
    db_->exec("INSERT INTO ValoresFx VALUES ('01234', '2009-07-01', '01', 1001, -999999999999999), "
              "('01234', '2009-07-01', '01', 1002, -9999999999999.99), "
              "('01234', '2009-07-01', '01', 1003, -99999999999.9999)");
    Janela j(g);
    j.w.resize(900, 480);
    g->Load();
    QApplication::processEvents();
    const QStringList mostrados = {"-999.999.999.999.999,00", "-9.999.999.999.999,99", "-100.000.000.000,00"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(g->Edit(i)->text(), mostrados[i]);
        QVERIFY2(vek::test::TextoCortado(g->Edit(i)).isEmpty(), qPrintable(vek::test::TextoCortado(g->Edit(i))));
        QCOMPARE(g->Edit(i)->geometry().right(), g->Edit(0)->geometry().right());
        QCOMPARE(g->Edit(i)->width(), g->Edit(0)->width());
    }
    // The caption's room counts the wider column.
    QCOMPARE(g->LarguraParaLegenda(100), 5 + 100 + 1 + 3 + 20 + g->Edit(0)->width());
}

// Makes a main() with a QApplication, which widgets need. The moc output is included below because
// the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(TestValueGrid)
#include "tst_valuegrid.moc"
