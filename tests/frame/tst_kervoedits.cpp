#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVODBGrid.h"
#include "frame/KERVOEdits.h"
#include "frame/KERVOGrid.h"
#include "platform/core/Exception.h"
#include "platform/core/ExceptionHandler.h"
#include "platform/text/Format.h"
#include "platform/ui/AccessKeys.h"
#include "platform/ui/Colors.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/Refusal.h"
#include "support/DialogScript.h"
#include "support/FxTables.h"
#include "support/TestDb.h"
#include "support/ValoresVisiveis.h"

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QPointer>
#include <QWindow>
#include <QtTest>

using namespace vek::data;

class TestKervoEdits : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void floatEditFormats_data();
    void floatEditFormats();
    void floatEditKeyFilter_data();
    void floatEditKeyFilter();
    void pasteIsReadWhole_data();
    void pasteIsReadWhole();
    void typedTextWaitsForTheExit();
    void numberSetByTheProgramIsKeptWhole();
    void unreadableNumberIsReportedOnExit();
    void floatEditRefusesWhatTheFieldCannotHold_data();
    void floatEditRefusesWhatTheFieldCannotHold();
    void menuOverARefusedValue_data();
    void menuOverARefusedValue();
    void altChordTypesNothing_data();
    void altChordTypesNothing();
    void enterMovesToTheNextControl();
    void colourRule_data();
    void colourRule();
    void documentoValido_data();
    void documentoValido();
    void cpfCnpjMaskFollowsModeAndStoredNumber();
    void cpfCnpjIsCheckedWhenLeft();
    void dbDateEditChecksOnExit();
    void enteringAFieldByKeyboardSelectsIt_data();
    void enteringAFieldByKeyboardSelectsIt();
    void amountShowsItsSignAndHead_data();
    void amountShowsItsSignAndHead();

private:
    QStringList errors_;
};

void TestKervoEdits::init()
{
    errors_.clear();
    vek::setExceptionHandler([this](const std::exception &e) { errors_ << QString::fromUtf8(e.what()); });
}

void TestKervoEdits::cleanup()
{
    vek::setExceptionHandler(nullptr);
}

namespace {

vek::sql::Connection &comTabelas(vek::test::TestDb &db)
{
    vek::test::createFxTables(db);
    return db.connection();
}

} // namespace

// The items table read into a dataset, with a source for the data-bound controls.
struct Itens {
    vek::test::TestDb db;
    DataSet ds{comTabelas(db), "SELECT * FROM FxItens ORDER BY itmID"};
    DataSource src{&ds};
    Itens() { ds.open(); }
};

// A shown window with the control and a button after it.
struct Janela {
    QWidget w;
    QVBoxLayout *lay = new QVBoxLayout(&w);
    QLineEdit *depois = new QLineEdit;
    QPushButton *botao = new QPushButton("Ok");

    explicit Janela(QWidget *controle)
    {
        lay->addWidget(controle);
        lay->addWidget(depois);
        lay->addWidget(botao);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
};

void TestKervoEdits::floatEditFormats_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("value");
    QTest::newRow("new") << -1 << QString() << "0,00" << 0.0;
    QTest::newRow("new, 3 decimals") << 3 << QString() << "0,000" << 0.0;
    QTest::newRow("set by code") << 2 << "1234,5" << "1.234,50" << 1234.5;
    // A number set by code is kept whole while it is shown so.
    QTest::newRow("thousands given") << 2 << "1.234.567,891" << "1.234.567,89" << 1234567.891;
    QTest::newRow("no decimals") << 0 << "1234,5" << "1.235" << 1234.5;
    QTest::newRow("nine decimals") << 9 << "0,5" << "0,500000000" << 0.5;
    QTest::newRow("exponent") << 2 << "1E3" << "1.000,00" << 1000.0;
    QTest::newRow("negative") << 2 << "-1000" << "-1.000,00" << -1000.0;
    QTest::newRow("empty stays empty") << 2 << "" << "" << 0.0;
}

void TestKervoEdits::floatEditFormats()
{
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(double, value);
    TKERVOFloatEdit e;
    QCOMPARE(e.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    if (decimals >= 0)
        e.SetDecimalPlaces(decimals);
    if (!text.isNull())
        e.setText(text);
    QCOMPARE(e.text(), shown);
    QCOMPARE(e.Value(), value);
}

// The edit focused holding text as typed (text set by code is formatted at
// once), the cursor at cursor or, when it is negative, everything selected.
void ComecaCom(TKERVOFloatEdit &e, const QString &text, int cursor)
{
    e.setFocus();
    QTest::keyClick(&e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&e, Qt::Key_Delete);
    QTest::keyClicks(&e, text);
    if (cursor < 0)
        e.selectAll();
    else
        e.setCursorPosition(cursor);
}

void TestKervoEdits::floatEditKeyFilter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");     // -1: everything selected
    QTest::addColumn<QString>("input");  // keys; "^X" is Ctrl+Shift+X
    QTest::addColumn<QString>("result");
    QTest::newRow("second comma, no selection") << "12,5" << 4 << "," << "12,5";
    QTest::newRow("comma over a selection empties") << "12,5" << -1 << "," << ",";
    QTest::newRow("minus after the first character") << "12" << 1 << "-" << "12";
    QTest::newRow("minus at the start, once") << "" << 0 << "--1" << "-1";
    QTest::newRow("second minus over a selection") << "-12" << -1 << "-" << "-";
    QTest::newRow("e is E") << "1" << 1 << "e3" << "1E3";
    QTest::newRow("letters, blanks and points dropped") << "" << 0 << "a1 b2.x" << "12";
    QTest::newRow("backspace") << "123" << 3 << "\b" << "12";
    // A chord with a character is a shortcut, never typed.
    QTest::newRow("Ctrl+Shift+letter") << "1" << 1 << "^X" << "1";
}

void TestKervoEdits::floatEditKeyFilter()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, input);
    QFETCH(QString, result);
    auto *ep = new TKERVOFloatEdit;
    TKERVOFloatEdit &e = *ep;
    Janela j(ep);
    ComecaCom(e, text, cursor);
    if (input == "^X") {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier, "X");
        QApplication::sendEvent(&e, &tecla);
    }
    for (const QChar c : input == "^X" ? QString() : input) {
        if (c == QLatin1Char('\b'))
            QTest::keyClick(&e, Qt::Key_Backspace);
        else
            QTest::keyClick(&e, c.toLatin1());
    }
    QCOMPARE(e.text(), result);
}

void TestKervoEdits::pasteIsReadWhole_data()
{
    QTest::addColumn<QString>("way");    // how the text goes in
    QTest::addColumn<QString>("text");   // typed before
    QTest::addColumn<int>("cursor");     // -1: everything selected
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("pasted"); // the edit's text after the paste
    QTest::addColumn<QString>("left");   // after leaving; empty: refused
    QTest::addColumn<double>("value");
    // Nothing dropped on the way: what the edit shows is what it reads.
    QTest::newRow("Ctrl+V, brackets") << "ctrl+v" << "" << 0 << "(5)" << "(5)" << "" << 0.0;
    QTest::newRow("context menu, sign behind") << "menu" << "" << 0 << "12-" << "12-" << "" << 0.0;
    QTest::newRow("drop, two commas") << "drop" << "" << 0 << "1,2,3" << "1,2,3" << "" << 0.0;
    QTest::newRow("input method, other digits") << "ime" << "" << 0 << QString::fromUtf8("\u0661\u0662")
                                                 << QString::fromUtf8("\u0661\u0662") << "" << 0.0;
    QTest::newRow("paste, a point before decimals") << "paste" << "" << 0 << "12.5" << "12.5" << "" << 0.0;
    QTest::newRow("Ctrl+V joins the text") << "ctrl+v" << "12,5" << 4 << "3,4" << "12,53,4" << "" << 0.0;
    QTest::newRow("Shift+Insert over a selection") << "shift+insert" << "999" << -1 << "1.234,56" << "1.234,56"
                                                   << "1.234,56" << 1234.56;
    // Pasted by the menu, no key pressed: read as shown, at two decimals.
    QTest::newRow("paste, more decimals than shown") << "paste" << "" << 0 << "1,239" << "1,239" << "1,24" << 1.24;
    QTest::newRow("context menu, more decimals") << "menu" << "" << 0 << "1,239" << "1,239" << "1,24" << 1.24;
    QTest::newRow("Ctrl+V, blanks around") << "ctrl+v" << "" << 0 << " 12 " << " 12 " << "12,00" << 12.0;
    QTest::newRow("drop, thousands") << "drop" << "" << 0 << "1.234" << "1.234" << "1.234,00" << 1234.0;
}

// A pasted or dropped text goes in whole and is read whole when the edit is
// left, as typed text is: refused with the same box, never turned into
// another number by dropping what could not be typed.
void TestKervoEdits::pasteIsReadWhole()
{
    QFETCH(QString, way);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, input);
    QFETCH(QString, pasted);
    QFETCH(QString, left);
    QFETCH(double, value);
    auto *ep = new TKERVOFloatEdit;
    TKERVOFloatEdit &e = *ep;
    Janela j(ep);
    ComecaCom(e, text, cursor);
    QGuiApplication::clipboard()->setText(input);
    if (way == "ctrl+v") {
        QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
    } else if (way == "shift+insert") {
        QTest::keyClick(&e, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (way == "paste") {
        e.paste();
    } else if (way == "menu") {
        std::unique_ptr<QMenu> menu(e.createStandardContextMenu());
        QAction *colar = nullptr;
        for (QAction *a : menu->actions())
            if (a->text().startsWith(QLineEdit::tr("&Paste")))
                colar = a;
        QVERIFY(colar);
        colar->trigger();
    } else if (way == "drop") {
        QMimeData dados;
        dados.setText(input);
        const QPoint onde(e.width() - 2, e.height() / 2);
        QDragEnterEvent entra(onde, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&e, &entra);
        QDropEvent drop(onde, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&e, &drop);
    } else {
        QInputMethodEvent ime;
        ime.setCommitString(input);
        QApplication::sendEvent(&e, &ime);
    }
    QCOMPARE(e.text(), pasted);
    j.depois->setFocus();
    if (left.isEmpty()) {
        QCOMPARE(errors_, QStringList{"'" + pasted + "' não é um valor numérico válido"});
        QCOMPARE(e.text(), pasted);
        QVERIFY_THROWS_EXCEPTION(vek::ConvertError, e.Value());
        return;
    }
    QCOMPARE(errors_, QStringList());
    QCOMPARE(e.text(), left);
    QCOMPARE(e.Value(), value);
}

void TestKervoEdits::typedTextWaitsForTheExit()
{
    auto *ep = new TKERVOFloatEdit;
    TKERVOFloatEdit &e = *ep;
    Janela j(ep);
    e.setFocus();
    QVERIFY(e.hasSelectedText()); // entering selects everything
    QTest::keyClicks(&e, "1234,5");
    QCOMPARE(e.text(), QString("1234,5"));
    QCOMPARE(e.Value(), 1234.5);
    j.depois->setFocus();
    QCOMPARE(e.text(), QString("1.234,50"));
    QCOMPARE(e.Value(), 1234.5);
    // Emptied: stays empty, reads 0.
    e.setFocus();
    QTest::keyClick(&e, Qt::Key_Delete);
    j.depois->setFocus();
    QCOMPARE(e.text(), QString());
    QCOMPARE(e.Value(), 0.0);
    // Read before the edit is left, the number is what the edit will show.
    e.setFocus();
    QTest::keyClicks(&e, "1,239");
    QCOMPARE(e.text(), QString("1,239"));
    QCOMPARE(e.Value(), 1.24);
}

void TestKervoEdits::numberSetByTheProgramIsKeptWhole()
{
    auto *ep = new TKERVOFloatEdit;
    TKERVOFloatEdit &e = *ep;
    Janela j(ep);
    // A stored value shown at fewer decimals, entered and left untouched.
    e.SetValor(0.00012345);
    QCOMPARE(e.text(), QString("0,00"));
    e.setFocus();
    j.depois->setFocus();
    QCOMPARE(e.Value(), 0.00012345);
    QVERIFY(e.MostraValorPosto());
    // Shown at other decimals, from its whole value, also to a window that reads it at each change.
    e.setText("12,3456789");
    QCOMPARE(e.text(), QString("12,35"));
    QList<double> lidos;
    const auto lendo = QObject::connect(&e, &QLineEdit::textChanged, &e, [&] { lidos << e.Value(); });
    e.SetDecimalPlaces(4);
    QCOMPARE(e.text(), QString("12,3457"));
    QCOMPARE(lidos, QList<double>{12.3456789});
    QObject::disconnect(lendo);
    e.SetDecimalPlaces(2);
    QCOMPARE(e.Value(), 12.3456789);
    // Typed over and undone, or typed again as it shows: the text the
    // program put in stands for its number, however it came back to it.
    e.setFocus();
    QTest::keyClicks(&e, "7");
    QCOMPARE(e.Value(), 7.0);
    QTest::keyClick(&e, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(e.text(), QString("12,35"));
    j.depois->setFocus();
    QCOMPARE(e.Value(), 12.3456789);
    e.setFocus();
    QTest::keyClicks(&e, "12,35");
    j.depois->setFocus();
    QCOMPARE(e.Value(), 12.3456789);
    // Left with another text, it is the user's number, also when it then
    // shows as the stored value did.
    e.setFocus();
    QTest::keyClicks(&e, "12,349");
    j.depois->setFocus();
    QCOMPARE(e.text(), QString("12,35"));
    QCOMPARE(e.Value(), 12.35);
    QVERIFY(!e.MostraValorPosto());
    e.SetValor(QVariant());
    QCOMPARE(e.text(), QString());
    QCOMPARE(e.Value(), 0.0);
    // A sum the window computed from its digits, wider than a double shows,
    // is shown with those digits, at other decimals too.
    vek::text::Decimal soma;
    QVERIFY(vek::text::tryReadDecimal("19999999999999,984", &soma));
    e.setText(TKERVOFloatEdit::Formata(soma, 2));
    QCOMPARE(e.text(), QString("19.999.999.999.999,98"));
    QVERIFY(e.MostraValorPosto());
    e.SetDecimalPlaces(1);
    QCOMPARE(e.text(), QString("20.000.000.000.000,0"));
    e.SetDecimalPlaces(2);
    QCOMPARE(e.text(), QString("19.999.999.999.999,98"));
    e.SetValor(-1234.5);
    e.SetDecimalPlaces(3);
    QCOMPARE(e.text(), QString("-1.234,500"));
}

void TestKervoEdits::unreadableNumberIsReportedOnExit()
{
    auto *ep = new TKERVOFloatEdit;
    TKERVOFloatEdit &e = *ep;
    Janela j(ep);
    e.setFocus();
    QTest::keyClicks(&e, "-");
    QVERIFY_THROWS_EXCEPTION(vek::ConvertError, e.Value());
    j.depois->setFocus();
    QCOMPARE(errors_.size(), 1);
    QCOMPARE(e.text(), QString("-"));
    QVERIFY(j.depois->hasFocus());
}

void TestKervoEdits::floatEditRefusesWhatTheFieldCannotHold_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("held");
    QTest::newRow("13 digits and 2 decimals") << 2 << "1234567890123,45" << true;
    QTest::newRow("14 digits, 2 decimals") << 2 << "10000000000000" << false;
    QTest::newRow("23 digits") << 2 << "12345678901234567890123" << false;
    QTest::newRow("negative, 14 digits") << 2 << "-12345678901234" << false;
    QTest::newRow("an exponent too large") << 2 << "1E23" << false;
    QTest::newRow("15 digits without decimals") << 0 << "999999999999999" << true;
    QTest::newRow("16 digits without decimals") << 0 << "1000000000000000" << false;
}

void TestKervoEdits::floatEditRefusesWhatTheFieldCannotHold()
{
    QFETCH(int, decimals);
    QFETCH(QString, typed);
    QFETCH(bool, held);
    auto *ep = new TKERVOFloatEdit;
    ep->SetDecimalPlaces(decimals);
    Janela j(ep);
    ep->setFocus();
    QTest::keyClicks(ep, typed);
    j.depois->setFocus();
    if (held) {
        QCOMPARE(errors_, QStringList());
        QCOMPARE(ep->Value(), vek::text::readNumber(typed));
        return;
    }
    // Reported on leaving, the text kept as typed for the user to correct.
    QCOMPARE(errors_.size(), 1);
    QVERIFY2(errors_.first().startsWith("O valor '" + typed + "' excede o tamanho do campo"), qPrintable(errors_.first()));
    QCOMPARE(ep->text(), typed);
    QVERIFY_THROWS_EXCEPTION(vek::ConvertError, ep->Value());
}

void TestKervoEdits::menuOverARefusedValue_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // the text the control holds then
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<bool>("program"); // another program's window taken, not a menu opened
    QTest::addColumn<bool>("refusedFirst"); // the control left and refused once before, the text typed again
    const QString digitos = "12345678901234567890123";
    const QString excede = "O valor '" + digitos + "' excede o tamanho do campo";
    const QString ponto = "'12.5' não é um valor de ponto flutuante válido";
    const QList<std::pair<bool, bool>> casos = {{false, false}, {true, false}, {true, true}};
    for (const auto &[outro, recusado] : casos) {
        const char *a = !outro ? "" : recusado ? ", another program taken after a refusal" : ", another program taken";
        QTest::addRow("number edit%s", a) << "number" << digitos << digitos << excede << outro << recusado;
        QTest::addRow("data-bound number%s", a) << "bound" << digitos << digitos << excede << outro << recusado;
        QTest::addRow("date%s", a) << "date" << "32132009" << "32/13/2009" << "'32/13/2009' não é uma data válida"
                                   << outro << recusado;
        // The cell editors of the data grid and of the grids with a cell check.
        QTest::addRow("data grid cell%s", a) << "data grid" << "12.5" << "12.5" << ponto << outro << recusado;
        QTest::addRow("data grid cell, the window's own delegate%s", a)
            << "data grid, delegate" << "12-" << "12-" << "'12-' não é um valor de ponto flutuante válido" << outro
            << recusado;
        QTest::addRow("checked grid cell%s", a)
            << "checked grid" << "12-" << "12-" << "Valor inválido" << outro << recusado;
    }
}

// A menu opened over a control holding what it refuses is not the user
// leaving it: nothing is said (a box would close the menu under the menu
// bar's feet), the menu works, and the text stays as typed; the refusal
// comes once the control is left. Nor is going to another program's
// window: nothing is said (a box would pull the program in front of the
// other), and back in the program the control has the focus again, its
// text as typed, refused once the user leaves it; so too when the control
// was left and refused before and its text typed again.
void TestKervoEdits::menuOverARefusedValue()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, refusal);
    QFETCH(bool, program);
    QFETCH(bool, refusedFirst);
    vek::setExceptionHandler(nullptr); // the error box of the dialog service
    Itens itens;
    QMainWindow w;
    QMenu *menu = w.menuBar()->addMenu("&Arquivo");
    menu->addAction("Sair");
    auto *painel = new QWidget;
    auto *lay = new QVBoxLayout(painel);
    QLineEdit *controle = nullptr;
    QAbstractItemView *grade = nullptr;
    if (kind == "number") {
        controle = new TKERVOFloatEdit;
    } else if (kind == "bound") {
        auto *e = new DBEdit;
        e->setDataSource(&itens.src);
        e->setDataField("itmValor");
        controle = e;
    } else if (kind.startsWith("data grid")) {
        auto *g = new TKERVODBGrid;
        g->SetDataSource(&itens.src);
        g->SetColumns({{"itmValor", "Valor"}});
        if (kind.endsWith("delegate"))
            g->setItemDelegate(new QStyledItemDelegate(g));
        grade = g;
    } else if (kind == "checked grid") {
        auto *g = new TKervoStringGrid;
        g->SetColCount(2);
        g->SetRowCount(2);
        g->SetCells(1, 1, "10");
        g->OnValidateCell = [](QObject *, int, int, const QString &valor) {
            if (valor != "10")
                throw EVekError("Valor inválido");
            return true;
        };
        grade = g;
    } else {
        controle = new TKERVODBDateEdit;
    }
    auto *depois = new QLineEdit;
    lay->addWidget(grade ? static_cast<QWidget *>(grade) : controle);
    lay->addWidget(depois);
    w.setCentralWidget(painel);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    if (grade) {
        // The value's cell, its editor open.
        const int c = kind.startsWith("data grid") ? 0 : 1;
        const QModelIndex celula = grade->model()->index(c, c);
        grade->setFocus();
        grade->setCurrentIndex(celula);
        grade->edit(celula);
        controle = grade->findChild<QLineEdit *>();
        QVERIFY(controle);
    }
    controle->setFocus();
    controle->selectAll();
    if (kind == "date")
        controle->setCursorPosition(0);
    QTest::keyClicks(controle, typed);
    if (refusedFirst) {
        const QPointer<QLineEdit> recusado = controle; // a cell's editor stays open on its refused text
        {
            vek::test::DialogScript script;
            script.message(vek::ui::MessageType::Error, refusal);
            depois->setFocus();
            QVERIFY2(script.finished(), qPrintable(script.pending()));
        }
        QTRY_VERIFY(recusado && recusado->hasFocus());
        if (kind == "date")
            controle->setCursorPosition(0);
        else
            QCOMPARE(controle->selectedText(), shown);
        QTest::keyClicks(controle, typed);
        QCOMPARE(controle->text(), shown);
    }
    if (program) {
        vek::test::DialogScript nenhuma; // any box fails the test
        // The window manager gives the keys to another program's window (a
        // window of no widget of this one), and later gives them back.
        const QPointer<QLineEdit> aberto = controle; // a cell's editor closed is gone
        QWindow outro;
        outro.resize(100, 100);
        outro.show();
        outro.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&outro));
        QVERIFY(!QApplication::activeWindow());
        QTest::qWait(20);
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::qWait(20);
        QVERIFY(nenhuma.shown().isEmpty());
        QVERIFY(aberto);
    } else {
        vek::test::DialogScript nenhuma; // any box fails the test
        QTest::keyClick(controle, Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), menu);
        // Escape closes the menu, and again leaves the menu bar.
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        QTest::keyClick(w.menuBar(), Qt::Key_Escape);
        QVERIFY(nenhuma.shown().isEmpty());
    }
    QTRY_VERIFY(controle->hasFocus());
    QCOMPARE(controle->text(), shown);
    vek::test::DialogScript script;
    script.message(vek::ui::MessageType::Error, refusal);
    depois->setFocus();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(controle->text(), shown);
}

void TestKervoEdits::altChordTypesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("texto"); // a character typed with AltGr goes in
    QTest::newRow("edit") << "edit" << true;
    QTest::newRow("data-bound edit") << "bound" << true;
    QTest::newRow("number box") << "number" << false; // its keys are digits, ",", "-" and "E"
    QTest::newRow("memo") << "memo" << true;
    QTest::newRow("editable combo box") << "editable combo" << true;
    QTest::newRow("combo box") << "combo" << false;
    QTest::newRow("grid cell editor") << "cell" << true;
}

// A key pressed with Alt and no Ctrl that no menu nor control takes types
// nothing anywhere: over a selected text it leaves the text as it was, a
// list keeps its item. AltGr still types: with no Alt (an X keyboard's
// level-three shift) or as Ctrl+Alt.
void TestKervoEdits::altChordTypesNothing()
{
    QFETCH(QString, kind);
    QFETCH(bool, texto);
    vek::ui::installAccessKeyGuard(); // as the program does at start
    Itens itens;
    QWidget *controle = nullptr;
    std::function<QString()> mostra;
    if (kind == "edit" || kind == "bound" || kind == "number") {
        QLineEdit *e = nullptr;
        if (kind == "edit") {
            e = new QLineEdit("Rua Nova, 5");
        } else if (kind == "number") {
            e = new TKERVOFloatEdit;
            e->setText("12,50");
        } else {
            auto *d = new DBEdit;
            d->setDataSource(&itens.src);
            d->setDataField("itmNome");
            e = d;
        }
        mostra = [e] { return e->text(); };
        controle = e;
    } else if (kind == "memo") {
        auto *m = new QPlainTextEdit("Rua Nova, 5");
        mostra = [m] { return m->toPlainText(); };
        controle = m;
    } else if (kind == "editable combo" || kind == "combo") {
        auto *c = new QComboBox;
        c->addItems({"Rua Nova, 5", "Quadra 2"});
        c->setEditable(kind == "editable combo");
        mostra = [c] { return c->currentText(); };
        controle = c;
    } else {
        auto *g = new TKERVODBGrid;
        g->SetDataSource(&itens.src);
        g->SetColumns({{"itmNome", "Nome"}});
        mostra = [g] {
            auto *e = g->findChild<QLineEdit *>();
            return e ? e->text() : QString();
        };
        controle = g;
    }
    Janela j(controle);
    controle->setFocus();
    if (kind == "cell") {
        auto *g = static_cast<TKERVODBGrid *>(controle);
        g->setCurrentIndex(g->model()->index(0, 0));
        g->edit(g->currentIndex());
        controle = g->findChild<QLineEdit *>();
        QVERIFY(controle);
        controle->setFocus();
    }
    const auto seleciona = [&controle] {
        auto *c = qobject_cast<QComboBox *>(controle);
        vek::ui::selectWholeText(c && c->lineEdit() ? c->lineEdit() : controle);
    };
    seleciona();
    const QString antes = mostra();
    QTest::keyClick(controle, Qt::Key_Q, Qt::AltModifier);
    QTest::keyClick(controle, Qt::Key_E, Qt::AltModifier);
    QCOMPARE(mostra(), antes);
    if (!texto)
        return;
    for (const Qt::KeyboardModifiers altGr : {Qt::KeyboardModifiers(Qt::GroupSwitchModifier),
                                              Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier)}) {
        seleciona();
        QTest::sendKeyEvent(QTest::Press, controle, Qt::Key_Q, QString("@"), altGr);
        QTest::sendKeyEvent(QTest::Release, controle, Qt::Key_Q, QString("@"), altGr);
        QCOMPARE(mostra(), QString("@"));
    }
}

void TestKervoEdits::enterMovesToTheNextControl()
{
    auto *ep = new TKERVOFloatEdit;
    TKERVOFloatEdit &e = *ep;
    Janela j(ep);
    e.setFocus();
    QTest::keyClick(&e, Qt::Key_Return);
    QVERIFY(j.depois->hasFocus());
    e.SetEnterAsTab(false);
    e.setFocus();
    QTest::keyClick(&e, Qt::Key_Return);
    QVERIFY(e.hasFocus());
    // The other edits of the system move on too.
    auto *tp = new TKERVOEdit;
    TKERVOEdit &t = *tp;
    Janela j2(tp);
    t.setFocus();
    QTest::keyClick(&t, Qt::Key_Enter);
    QVERIFY(j2.depois->hasFocus());
}

void TestKervoEdits::colourRule_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("grey");
    for (int kind = 0; kind < 3; ++kind) {
        const char *names[] = {"float", "edit", "date"};
        QTest::addRow("%s editable", names[kind]) << kind << "editable" << false;
        QTest::addRow("%s read-only", names[kind]) << kind << "readonly" << true;
        QTest::addRow("%s disabled", names[kind]) << kind << "disabled" << true;
    }
}

void TestKervoEdits::colourRule()
{
    QFETCH(int, kind);
    QFETCH(QString, state);
    QFETCH(bool, grey);
    std::unique_ptr<QLineEdit> e;
    if (kind == 0)
        e = std::make_unique<TKERVOFloatEdit>();
    else if (kind == 1)
        e = std::make_unique<TKERVOEdit>();
    else
        e = std::make_unique<TKERVODateEdit>();
    // A colour given by the window does not survive the next paint.
    QPalette p = e->palette();
    p.setColor(QPalette::Base, grey ? Qt::white : Qt::yellow);
    e->setPalette(p);
    e->setReadOnly(state == "readonly");
    e->setEnabled(state != "disabled");
    e->grab();
    const QColor expected = grey ? vek::ui::fromTColor(CorSomenteLeitura) : QColor(Qt::white);
    QCOMPARE(e->palette().color(QPalette::Base), expected);
    QCOMPARE(vek::ui::toTColor(vek::ui::fromTColor(CorSomenteLeitura)), 13160660);
}

void TestKervoEdits::documentoValido_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("CPF right") << int(mCPF) << "11144477735" << true;
    QTest::newRow("CPF last digit changed") << int(mCPF) << "11144477736" << false;
    QTest::newRow("CPF with a letter is invalid") << int(mCPF) << "1114447773a" << false;
    QTest::newRow("CPF with a letter among the nine") << int(mCPF) << "1a144477735" << false;
    QTest::newRow("CPF mode, 14 digits") << int(mCPF) << "11222333000181" << false;
    QTest::newRow("CNPJ right") << int(mCNPJ) << "11222333000181" << true;
    QTest::newRow("CNPJ digit 10 or 11 is 0") << int(mCNPJ) << "11222333000505" << true;
    QTest::newRow("CNPJ wrong") << int(mCNPJ) << "11222333000182" << false;
    QTest::newRow("CNPJ mode, 11 digits") << int(mCNPJ) << "11144477735" << false;
    QTest::newRow("both, CPF") << int(mBoth) << "11144477735" << true;
    QTest::newRow("both, CNPJ") << int(mBoth) << "11222333000181" << true;
    QTest::newRow("both, 12 digits") << int(mBoth) << "111444777351" << false;
    QTest::newRow("empty") << int(mCPF) << "" << true;
    QTest::newRow("blank") << int(mCNPJ) << "   " << true;
}

void TestKervoEdits::documentoValido()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(DocumentoValido(TPFPJMode(mode), text), valid);
}

void TestKervoEdits::cpfCnpjMaskFollowsModeAndStoredNumber()
{
    vek::test::TestDb db;
    vek::test::createFxTables(db);
    db.exec("INSERT INTO FxItens (itmID, entCodigo, itmNome, itmCPF) VALUES (5, '01234', 'Curto', '123')");
    DataSet ds(db.connection(), "SELECT itmID, itmCPF FROM FxItens WHERE itmCPF IS NOT NULL ORDER BY itmID");
    ds.open();
    DataSource src(&ds);
    TKERVODBCPFCNPJ cpf;
    QCOMPARE(cpf.Mode(), mCPF);
    QCOMPARE(cpf.TipoDocumento(), QString());
    cpf.SetMode(mBoth);
    cpf.setDataSource(&src);
    cpf.setDataField("itmCPF");
    Field &campo = ds.fieldByName("itmCPF");
    // 11 digits: CPF; 14: CNPJ; anything else: no mask.
    QCOMPARE(cpf.TipoDocumento(), QString("CPF"));
    QCOMPARE(campo.editMask(), QString("###.###.###-##;0;_"));
    QCOMPARE(cpf.displayText(), QString("111.444.777-35"));
    ds.next();
    QCOMPARE(cpf.TipoDocumento(), QString("CNPJ"));
    QCOMPARE(campo.editMask(), QString("##.###.###/####-##;0;_"));
    QCOMPARE(cpf.displayText(), QString("11.222.333/0001-81"));
    QVERIFY(cpf.Validate());
    ds.next();
    QCOMPARE(cpf.TipoDocumento(), QString("CPF/CNPJ"));
    QCOMPARE(campo.editMask(), QString());
    try {
        cpf.Validate();
        QFAIL("invalid number accepted");
    } catch (const vek::Exception &e) {
        QCOMPARE(e.message(), QString("CPF/CNPJ inválido."));
    }
    // The mode decides alone outside mBoth; a state change applies it again.
    cpf.SetMode(mCNPJ);
    QCOMPARE(cpf.TipoDocumento(), QString("CNPJ"));
    campo.setEditMask(QString());
    ds.edit();
    QCOMPARE(campo.editMask(), QString("##.###.###/####-##;0;_"));
    ds.cancel();
}

void TestKervoEdits::cpfCnpjIsCheckedWhenLeft()
{
    Itens itens;
    DataSet &ds = itens.ds;
    DataSource &src = itens.src;
    auto *cpf = new TKERVODBCPFCNPJ;
    cpf->setDataSource(&src);
    cpf->setDataField("itmCPF");
    Janela j(cpf);
    const QString guardado = ds.fieldByName("itmCPF").asString();
    cpf->setFocus();
    cpf->setCursorPosition(0);
    QTest::keyClicks(cpf, "11144477736");
    j.depois->setFocus();
    QApplication::processEvents();
    QCOMPARE(errors_, QStringList{"CPF inválido."});
    QApplication::processEvents();
    QVERIFY(cpf->hasFocus());
    QVERIFY(cpf->hasSelectedText());
    // The refused number never reaches the record, nor the table when the record is posted.
    QCOMPARE(ds.fieldByName("itmCPF").asString(), guardado);
    try {
        ds.post();
        QFAIL("the record was posted with a refused CPF");
    } catch (const vek::Exception &e) {
        QCOMPARE(e.message(), QString("CPF inválido."));
    }
    QCOMPARE(itens.db.connection().scalar("SELECT itmCPF FROM FxItens WHERE itmID = 1").toString(), guardado);
    // The window closing (a cancel) takes the focus away without a check.
    j.w.hide();
    QApplication::processEvents();
    QCOMPARE(errors_.size(), 1);
    j.w.show();
    QApplication::setActiveWindow(&j.w);
    QVERIFY(QTest::qWaitForWindowActive(&j.w));
    // A right number passes and reaches the record.
    cpf->setFocus();
    cpf->selectAll();
    QTest::keyClicks(cpf, "52998224725");
    j.depois->setFocus();
    QApplication::processEvents();
    QCOMPARE(errors_.size(), 1);
    QCOMPARE(ds.fieldByName("itmCPF").asString(), QString("52998224725"));
    ds.post();
    QCOMPARE(itens.db.connection().scalar("SELECT itmCPF FROM FxItens WHERE itmID = 1").toString(), QString("52998224725"));
}

void TestKervoEdits::dbDateEditChecksOnExit()
{
    auto *ep = new TKERVODBDateEdit;
    TKERVODBDateEdit &e = *ep;
    QVERIFY(e.CheckOnExit());
    QCOMPARE(e.calendarTitle(), QString("Selecione uma data"));
    QCOMPARE(e.startOfWeek(), Qt::Sunday);
    Janela j(ep);
    e.setFocus();
    e.setCursorPosition(0);
    QTest::keyClicks(&e, "32132009");
    QVERIFY(!e.isValidDate());
    j.depois->setFocus();
    QCOMPARE(errors_, QStringList{"'32/13/2009' não é uma data válida"});
}

void TestKervoEdits::enteringAFieldByKeyboardSelectsIt_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("way");    // Tab, Shift+Tab, mnemonic, click, refusal (refused, OK, corrected)
    QTest::addColumn<QString>("refused"); // typed first when the way is a refusal
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");  // the field's text once the edit is left
    // kind: the field and the control; each record holds a value but the empty mask's.
    const struct {
        const char *kind, *refused, *typed, *stored;
    } kinds[] = {
        {"text", nullptr, "Vida", "Vida"},
        {"number", "12345678901234567890", "7", "7"},
        {"date", "31022009", "15082009", "15/08/2009"},
        {"masked, filled", nullptr, "56789", "56789"},
        {"masked, empty", nullptr, "52998224725", "52998224725"},
        {"CPF/CNPJ", "11144477736", "52998224725", "52998224725"},
    };
    for (const auto &k : kinds) {
        for (const char *way : {"Tab", "Shift+Tab", "mnemonic", "click"})
            QTest::addRow("%s, %s", k.kind, way) << k.kind << way << QString() << k.typed << k.stored;
        if (k.refused)
            QTest::addRow("%s, after a refusal", k.kind) << k.kind << "refusal" << k.refused << k.typed << k.stored;
    }
}

// Entering a data-bound field by the keyboard selects its whole text, masked
// or not, so that what is typed replaces the value instead of joining it; an
// empty mask takes the cursor at its first free place; a click places the
// cursor where it was; after a refusal the text the field holds is selected,
// so that the correction replaces it.
void TestKervoEdits::enteringAFieldByKeyboardSelectsIt()
{
    QFETCH(QString, kind);
    QFETCH(QString, way);
    QFETCH(QString, refused);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    Itens itens;
    DataSet &ds = itens.ds;
    DataSource &src = itens.src;
    QString campo;
    DBEdit *edt = nullptr;
    QLineEdit *e = nullptr;
    if (kind == "date") {
        auto *d = new TKERVODBDateEdit;
        d->setDataSource(&src);
        d->setDataField("itmData");
        e = d;
        campo = "itmData";
    } else {
        if (kind == "CPF/CNPJ") {
            auto *c = new TKERVODBCPFCNPJ;
            c->SetMode(mBoth);
            edt = c;
        } else {
            edt = new DBEdit;
        }
        campo = kind == "text" ? "itmNome" : kind == "number" ? "itmValor" : kind == "masked, filled" ? "entCodigo" : "itmCPF";
        if (kind == "masked, filled")
            ds.fieldByName("entCodigo").setEditMask("99\\.999;0;_");
        if (kind == "masked, empty") {
            ds.fieldByName("itmCPF").setEditMask("###.###.###-##;0;_");
            ds.next();
        }
        edt->setDataSource(&src);
        edt->setDataField(campo);
        e = edt;
    }
    auto *antes = new QLineEdit;
    auto *rotulo = new QLabel("&Campo");
    rotulo->setBuddy(e);
    auto *caixa = new QWidget;
    auto *lay = new QVBoxLayout(caixa);
    lay->addWidget(antes);
    lay->addWidget(rotulo);
    lay->addWidget(e);
    Janela j(caixa);
    QWidget::setTabOrder(antes, e);
    QWidget::setTabOrder(e, j.depois);
    const bool vazia = kind == "masked, empty";
    QVERIFY(vazia ? vek::ui::isEmptyMaskedEdit(e) : !e->text().isEmpty());

    const auto entra = [&](const QString &como) {
        if (como == "Tab") {
            antes->setFocus();
            QTest::keyClick(antes, Qt::Key_Tab);
        } else if (como == "Shift+Tab") {
            j.depois->setFocus();
            QTest::keyClick(j.depois, Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (como == "mnemonic") {
            antes->setFocus();
            QTest::keyClick(antes, Qt::Key_C, Qt::AltModifier);
        }
        QVERIFY(e->hasFocus());
    };
    const auto sai = [&] {
        j.depois->setFocus();
        QApplication::processEvents();
    };

    if (way == "click") {
        // Just after the first character (never before a literal of these masks).
        QPoint ponto(0, e->height() / 2);
        while (ponto.x() < e->width() && e->cursorPositionAt(ponto) < 1)
            ponto.rx() += 1;
        ponto.rx() += 1;
        QTest::mouseClick(e, Qt::LeftButton, {}, ponto);
        QVERIFY(e->hasFocus());
        QVERIFY(!e->hasSelectedText());
        QCOMPARE(e->cursorPosition(), vazia ? vek::ui::firstFreeMaskPosition(e) : e->cursorPositionAt(ponto));
        return;
    }
    if (way == "refusal") {
        entra("Tab");
        QTest::keyClicks(e, refused);
        sai();
        QCOMPARE(errors_.size(), 1);
        QApplication::processEvents();
        QVERIFY(e->hasFocus());
    } else {
        entra(way);
        QApplication::processEvents(); // what the event loop runs before the first key
    }
    if (vazia) {
        QVERIFY(!e->hasSelectedText());
        QCOMPARE(e->cursorPosition(), vek::ui::firstFreeMaskPosition(e));
    } else {
        QCOMPARE(e->selectedText(), e->text());
    }
    QTest::keyClicks(e, typed);
    sai();
    QCOMPARE(errors_.size(), way == "refusal" ? 1 : 0);
    QCOMPARE(ds.fieldByName(campo).asString(), stored);
}

// An edit of an amount asks a layout for the room of the widest value its
// field holds, with its sign; made narrower than its text, it shows the
// text's start (the sign and first digits), not its tail, whenever it is
// not being edited: with the text set by the program, and once the user
// has typed and left.
void TestKervoEdits::amountShowsItsSignAndHead_data()
{
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("widest");
    QTest::newRow("number edit") << "numero" << 2 << "-9.999.999.999.999,99";
    QTest::newRow("number edit, no decimals") << "numero" << 0 << "-999.999.999.999.999";
    QTest::newRow("number edit, 4 decimals") << "numero" << 4 << "-99.999.999.999,9999";
    QTest::newRow("edit of a number field") << "campo" << 2 << "-9.999.999.999.999,99";
}

void TestKervoEdits::amountShowsItsSignAndHead()
{
    QFETCH(QString, caixa);
    QFETCH(int, decimals);
    QFETCH(QString, widest);
    vek::test::TestDb db;
    vek::test::createFxTables(db);
    db.exec("UPDATE FxItens SET itmValor = -9999999999999.99 WHERE itmID = 1");
    DataSet ds(db.connection(), "SELECT itmID, itmValor FROM FxItens ORDER BY itmID");
    ds.open();
    ds.fieldByName("itmValor").setDisplayFormat(",#0.00");
    DataSource src(&ds);
    QLineEdit *e = nullptr;
    if (caixa == "numero") {
        auto *n = new TKERVOFloatEdit;
        n->SetDecimalPlaces(decimals);
        n->setText(widest);
        e = n;
    } else {
        auto *d = new DBEdit;
        d->setDataSource(&src);
        d->setDataField("itmValor");
        e = d;
    }
    Janela j(e);
    j.depois->setFocus();
    QCOMPARE(e->text(), widest);
    // As wide as a layout must make it: the widest value whole.
    e->setFixedWidth(e->minimumSizeHint().width());
    QVERIFY2(vek::test::TextoCortado(e).isEmpty(), qPrintable(vek::test::TextoCortado(e)));

    // Narrower than its text: the first character drawn at the left is the sign.
    const auto inicio = [e] {
        e->grab(); // lays the text out as it is drawn
        return e->cursorPositionAt(QPoint(e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2, e->height() / 2));
    };
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(widest) / 2);
    QVERIFY(!vek::test::TextoCortado(e).isEmpty());
    QCOMPARE(inicio(), 0);
    if (caixa == "campo") {
        ds.next();
        ds.prior(); // shown again from the record
    } else {
        e->setText(widest); // set again by the program
    }
    QCOMPARE(inicio(), 0);
    // Typed and left.
    e->setFocus();
    QTest::keyClick(e, Qt::Key_End);
    QTest::keyClicks(e, "9");
    QTest::keyClick(e, Qt::Key_Backspace);
    j.depois->setFocus();
    QVERIFY(!e->hasFocus());
    QCOMPARE(e->text(), widest);
    QCOMPARE(inicio(), 0);
}

QTEST_MAIN(TestKervoEdits)
#include "tst_kervoedits.moc"
