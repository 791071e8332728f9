/*
 * Exercises TKStringGrid through its public calls and through simulated keys and clicks: how cells
 * are coded, row and column indexes, sorting, hidden and moved columns, text wrapping, editors and
 * refused selections. The tests share no grid; they build their own, mostly through preenche, then
 * read the results back through the grid or through a column object. Data-driven tests take their
 * cases from the slot of the same name ending in _data. Tests that send mouse or key events show
 * the grid first and wait until it is exposed, since section positions and cell rectangles depend
 * on a laid-out window.
 */
#include "frame/KStrings.h"
#include "frame/kstrgrid.h"
#include "support/Falha.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

// A grid of the given columns (captions), filled row by row.
void preenche(TKStringGrid &g, const QStringList &titulos, const QList<QStringList> &linhas)
{
    // Columns first, then rows, then cells: SetCell takes a column and a row index, and indexes
    // outside the grid raise an error, as rowsAndIndexErrors expects. A line shorter than the
    // titles leaves its remaining cells unset.
    for (const QString &t : titulos)
        g.Columns().Add()->SetCaption(t);
    g.SetRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < linhas.at(r).size(); ++c)
            g.SetCell(c, r, linhas.at(r).at(c));
}

// Reads through the column object rather than by visible position, so the result follows the
// column when it is hidden or moved. The caller gives the number of rows, which must not exceed
// the grid's.
QStringList coluna(const TKGridColumn *c, int linhas)
{
    QStringList r;
    for (int i = 0; i < linhas; ++i)
        r << c->Cell(i);
    return r;
}

// The point is in the coordinates of the header's viewport, so the click must be sent to that
// viewport and not to the header or the grid. The section position already takes scrolling into
// account.
QPoint centroTitulo(TKStringGrid &g, int col)
{
    QHeaderView *h = g.horizontalHeader();
    return QPoint(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2);
}

} // namespace

class TestKStringGrid : public QObject {
    Q_OBJECT
private slots:
    void cellForm_data();
    void cellForm();
    void rowsAndIndexErrors();
    void sortsInTheGridsFormats_data();
    void sortsInTheGridsFormats();
    void headerClicksAndSeveralColumns();
    void compareHandlerAndFailingHandler();
    void hiddenColumnKeepsCellsAndPlace();
    void wrapping_data();
    void wrapping();
    void longTextGrowsTheRowUntilAWidthChanges();
    void editorRules();
    void selectCellMayRefuse();
};

// The stored form joins the lines of a value with commas; a line holding a blank, a comma or a
// quote is wrapped in quotes, with inner quotes doubled. So 1.234,56 is stored quoted, or its
// comma would read back as a line break, and a single CR LF is two empty lines, stored as one
// comma. Any kind of line break reads back as CR LF, so that part of the round trip is not exact.
void TestKStringGrid::cellForm_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("armazenado");
    QTest::addColumn<QString>("lido");
    QTest::addColumn<bool>("multilinha");
    QTest::newRow("CR LF") << "a\r\nb" << "a,b" << "a\r\nb" << true;
    QTest::newRow("lone LF comes back as CR LF") << "a\nb" << "a,b" << "a\r\nb" << true;
    QTest::newRow("lone CR") << "a\rb" << "a,b" << "a\r\nb" << true;
    QTest::newRow("blank quoted") << "x y" << "\"x y\"" << "x y" << false;
    QTest::newRow("comma and quotes") << "diz \"oi\", ok" << "\"diz \"\"oi\"\", ok\"" << "diz \"oi\", ok" << false;
    QTest::newRow("leading blank") << " x" << "\" x\"" << " x" << false;
    QTest::newRow("plain") << "Cód" << "Cód" << "Cód" << false;
    QTest::newRow("empty") << "" << "" << "" << false;
    QTest::newRow("empty lines") << "\r\n" << "," << "\r\n" << true;
    QTest::newRow("numbers") << "1.234,56" << "\"1.234,56\"" << "1.234,56" << false;
}

void TestKStringGrid::cellForm()
{
    QFETCH(QString, valor);
    QFETCH(QString, armazenado);
    QFETCH(QString, lido);
    QFETCH(bool, multilinha);
    TKStringGrid g;
    preenche(g, {"A"}, {{valor}});
    QCOMPARE(g.StoredCell(0, 0), armazenado);
    QCOMPARE(g.GetCell(0, 0), lido);
    QCOMPARE(g.IsMultiLine(0, 0), multilinha);
    // A multi-line cell shows its one-line form.
    QCOMPARE(g.ShownText(0, 0), multilinha ? armazenado : lido);
    // The free functions must agree with the grid: coding and decoding a value gives the same text
    // as writing it to a cell and reading it back.
    QCOMPARE(DecodificaCelula(CodificaCelula(valor)), lido);

    // With the editor disabled nothing becomes multi-line; a mark once set stays.
    TKStringGrid d;
    // Set before the cell is written, because the write is what marks a cell multi-line.
    d.SetDisableEditor(true);
    preenche(d, {"A"}, {{valor}});
    QVERIFY(!d.IsMultiLine(0, 0));
    g.SetCell(0, 0, "simples");
    QCOMPARE(g.IsMultiLine(0, 0), multilinha);
}

void TestKStringGrid::rowsAndIndexErrors()
{
    TKStringGrid g;
    preenche(g, {"A", "B"}, {});
    QCOMPARE(g.RowCount(), 0);
    QCOMPARE(g.GetActiveRow(), -1);
    QList<QPoint> selecionadas;
    // The handler leaves its bool argument alone, so the selection goes ahead. Giving rows to an
    // empty grid makes cell (0, 0) current and reports it once.
    g.OnSelectCell = [&](TKStringGrid *, int c, int r, bool &) { selecionadas << QPoint(c, r); };
    g.SetRowCount(3);
    QCOMPARE(g.RowCount(), 3);
    QCOMPARE(g.GetCell(1, 2), QString());
    QCOMPARE(selecionadas, QList<QPoint>{QPoint(0, 0)});
    QCOMPARE(g.GetActiveRow(), 0);

    g.SetRowCount(5);
    for (int r = 0; r < 5; ++r)
        g.SetCell(0, r, QString::number(r));
    // Shrinking discards the cells cut off. Rows 0 to 4 become 0 and 1; growing back to three adds
    // an empty row, not the old "2", so deleting row 0 leaves "1" and "".
    g.SetRowCount(2);
    QCOMPARE(coluna(g.VisibleColumn(0), 2), QStringList({"0", "1"}));
    g.SetRowCount(3);
    g.DeleteRow(0);
    QCOMPARE(coluna(g.VisibleColumn(0), 2), QStringList({"1", ""}));

    // With two columns and, after the deletion, two rows, index 2 is the first one past the end in
    // both directions. The failed calls must leave the cells unchanged, which the later read of
    // "1" confirms.
    QCOMPARE(vek::test::MensagemDe([&] { g.GetCell(2, 0); }), "Wrong column index");
    QCOMPARE(vek::test::MensagemDe([&] { g.GetCell(0, 2); }), "Wrong row index");
    QCOMPARE(vek::test::MensagemDe([&] { g.SetCell(-1, 0, "x"); }), "Wrong column index");
    QCOMPARE(vek::test::MensagemDe([&] { g.VisibleColumn(0)->SetDisplayIndex(-1); }), "Wrong column index");
    QCOMPARE(g.GetCell(0, 0), "1");

    // Column names are unique without regard to case, so CODIGO clashes with Codigo. The refused
    // column keeps its empty name, and the lookup ignores case too.
    g.VisibleColumn(0)->SetName("Codigo");
    QCOMPARE(vek::test::MensagemDe([&] { g.VisibleColumn(1)->SetName("CODIGO"); }), "Column name \"CODIGO\" already exists");
    QCOMPARE(g.VisibleColumn(1)->Name(), QString());
    QCOMPARE(g.Columns().ColumnByName("codigo"), g.VisibleColumn(0));

    // Removing the last rows also clears the current row, which goes back to -1, and row 0 stops
    // being a valid index.
    g.SetRowCount(0);
    QCOMPARE(g.RowCount(), 0);
    QCOMPARE(g.GetActiveRow(), -1);
    QCOMPARE(vek::test::MensagemDe([&] { g.GetCell(0, 0); }), "Wrong row index");
}

void TestKStringGrid::sortsInTheGridsFormats_data()
{
    QTest::addColumn<QStringList>("valores");
    QTest::addColumn<QStringList>("ascendente");
    // Compared as numbers, 9,5 falls between 9 and 10, and 1.000,50 comes last because its dot
    // groups thousands. The empty cell does not turn the column into text; it sorts before the
    // negative number.
    QTest::newRow("numbers with comma decimals") << QStringList{"10", "9", "1.000,50", "-2", "", "9,5"}
                                                 << QStringList{"", "-2", "9", "9,5", "10", "1.000,50"};
    // As text, 01/02/2009 would come before 31/12/2008; as dates the order is the reverse. The
    // repeated date also exercises the order of ties.
    QTest::newRow("dates") << QStringList{"01/02/2009", "15/01/2010", "31/12/2008", "01/02/2009"}
                           << QStringList{"31/12/2008", "01/02/2009", "01/02/2009", "15/01/2010"};
    QTest::newRow("texts: a and A tie, Á after Z") << QStringList{"b", "A", "Á", "a", "Z"}
                                                    << QStringList{"A", "a", "b", "Z", "Á"};
    // One value that is not a number is enough for the whole column to compare as text, which puts
    // "10" before "9".
    QTest::newRow("a column that is not all numbers sorts as text")
        << QStringList{"10", "x", "9"} << QStringList{"10", "9", "x"};
    QTest::newRow("prefix first") << QStringList{"abc", "ab"} << QStringList{"ab", "abc"};
}

void TestKStringGrid::sortsInTheGridsFormats()
{
    QFETCH(QStringList, valores);
    QFETCH(QStringList, ascendente);
    // The second column carries each row's first place, to see that rows move whole
    // and that equal values keep their order; a hidden third column moves too.
    QList<QStringList> linhas;
    for (int i = 0; i < valores.size(); ++i)
        linhas << QStringList{valores.at(i), QString::number(i), "h" + QString::number(i)};
    TKStringGrid g;
    preenche(g, {"Valor", "Ordem", "Oculta"}, linhas);
    TKGridColumn *oculta = g.VisibleColumn(2);
    oculta->SetVisible(false);
    const int n = int(valores.size());

    g.VisibleColumn(0)->SetSortOrder(csAsc);
    QCOMPARE(coluna(g.VisibleColumn(0), n), ascendente);
    QStringList ordemAsc = coluna(g.VisibleColumn(1), n);
    for (int i = 0; i < n; ++i) {
        // The order column gives the row's place before sorting, which leads back to the original
        // value. The hidden cell must carry the same number, or the row was split by the sort.
        const int origem = ordemAsc.at(i).toInt();
        QCOMPARE(valores.at(origem), ascendente.at(i));
        QCOMPARE(oculta->Cell(i), "h" + ordemAsc.at(i));
        // Stable: among equal values the first place comes first.
        if (i > 0 && ascendente.at(i).compare(ascendente.at(i - 1), Qt::CaseInsensitive) == 0)
            QVERIFY(ordemAsc.at(i - 1).toInt() < origem);
    }

    g.VisibleColumn(0)->SetSortOrder(csDsc);
    // Reversing the ascending list also reverses its ties, while the sort may leave "A" and "a" in
    // either order. Comparing in upper case accepts both.
    QStringList descendente = ascendente;
    std::reverse(descendente.begin(), descendente.end());
    QStringList obtido = coluna(g.VisibleColumn(0), n);
    for (int i = 0; i < n; ++i)
        QCOMPARE(obtido.at(i).toUpper(), descendente.at(i).toUpper());
}

void TestKStringGrid::headerClicksAndSeveralColumns()
{
    TKStringGrid g;
    preenche(g, {"Grupo", "Nome"}, {{"2", "b"}, {"1", "c"}, {"2", "a"}, {"1", "a"}});
    g.resize(400, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QList<int> clicados;
    g.OnHeaderClick = [&](TKStringGrid *, int col) { clicados << col; };
    QWidget *cab = g.horizontalHeader()->viewport();

    // Sorting by group keeps the earlier order inside each group: group 1 had c then a, group 2
    // had b then a, so the names read c, a, b, a.
    QTest::mouseClick(cab, Qt::LeftButton, {}, centroTitulo(g, 0));
    QCOMPARE(g.VisibleColumn(0)->SortOrder(), csAsc);
    QCOMPARE(coluna(g.VisibleColumn(1), 4), QStringList({"c", "a", "b", "a"}));
    QTest::mouseClick(cab, Qt::LeftButton, {}, centroTitulo(g, 0));
    QCOMPARE(g.VisibleColumn(0)->SortOrder(), csDsc);
    QCOMPARE(coluna(g.VisibleColumn(0), 4), QStringList({"2", "2", "1", "1"}));
    // A click on another title replaces the sort: the first column loses its mark instead of
    // staying as a second key. Sorting by several columns is reached below through SetSortOrder.
    QTest::mouseClick(cab, Qt::LeftButton, {}, centroTitulo(g, 1));
    QCOMPARE(g.VisibleColumn(0)->SortOrder(), csNone);
    QCOMPARE(g.VisibleColumn(1)->SortOrder(), csAsc);
    QCOMPARE(coluna(g.VisibleColumn(1), 4), QStringList({"a", "a", "b", "c"}));
    QCOMPARE(clicados, QList<int>({0, 0, 1}));

    // Two columns sorted by code: the second orders rows equal in the first.
    g.VisibleColumn(1)->SetSortOrder(csNone);
    g.VisibleColumn(0)->SetSortOrder(csAsc);
    g.VisibleColumn(1)->SetSortOrder(csDsc);
    QCOMPARE(coluna(g.VisibleColumn(0), 4), QStringList({"1", "1", "2", "2"}));
    QCOMPARE(coluna(g.VisibleColumn(1), 4), QStringList({"c", "a", "b", "a"}));

    // Without AutoSort a click only marks; turning it on sorts.
    g.SetAutoSort(false);
    g.VisibleColumn(0)->SetSortOrder(csNone);
    g.VisibleColumn(1)->SetSortOrder(csAsc);
    QCOMPARE(coluna(g.VisibleColumn(1), 4), QStringList({"c", "a", "b", "a"}));
    g.SetAutoSort(true);
    QCOMPARE(coluna(g.VisibleColumn(1), 4), QStringList({"a", "a", "b", "c"}));
}

void TestKStringGrid::compareHandlerAndFailingHandler()
{
    TKStringGrid g;
    preenche(g, {"N"}, {{"3"}, {"1"}, {"2"}});
    int chamadas = 0;
    // The handler gets row indexes and reads the cells while the sort is running, so these must
    // still be in their places during the comparisons. For "3" against "1" the answer arrives as 1
    // and leaves as -1, which puts "3" first in an ascending sort.
    g.OnCompareRows = [&](const TKGridColumnList &ordenadas, int a, int b, int &r) {
        QCOMPARE(ordenadas.size(), 1);
        // The built-in answer arrives; the handler's answer is used.
        const int va = g.VisibleColumn(0)->Cell(a).toInt(), vb = g.VisibleColumn(0)->Cell(b).toInt();
        QCOMPARE(r, (va > vb) - (va < vb));
        r = -r;
        ++chamadas;
    };
    g.VisibleColumn(0)->SetSortOrder(csAsc);
    QVERIFY(chamadas > 0);
    QCOMPARE(coluna(g.VisibleColumn(0), 3), QStringList({"3", "2", "1"}));

    // A handler that throws leaves the rows as they were and the cursor free.
    g.OnCompareRows = [](const TKGridColumnList &, int, int, int &) { throw EVekError("falhou"); };
    QVERIFY_THROWS_EXCEPTION(EVekError, g.VisibleColumn(0)->SetSortOrder(csDsc));
    QCOMPARE(coluna(g.VisibleColumn(0), 3), QStringList({"3", "2", "1"}));
    QVERIFY(!AmpulhetaLigada());
}

void TestKStringGrid::hiddenColumnKeepsCellsAndPlace()
{
    TKStringGrid g;
    preenche(g, {"A", "B", "C"}, {{"a", "b", "c"}});
    TKGridColumn *b = g.VisibleColumn(1);
    // The width is set before hiding, to see that it comes back when the column is shown again.
    b->SetWidth(91);
    b->SetVisible(false);
    QCOMPARE(g.VisibleCount(), 2);
    QCOMPARE(b->DisplayIndex(), -1);
    // The grid's column index counts visible columns only, so with B hidden index 1 means C. The
    // cells of B stay reachable through its own object.
    QCOMPARE(g.GetCell(1, 0), "c");
    QCOMPARE(b->Cell(0), "b");
    b->SetVisible(true);
    QCOMPARE(g.VisibleColumn(1), b);
    QCOMPARE(g.GetCell(1, 0), "b");
    QCOMPARE(g.columnWidth(1), 91);

    // A dragged row ends where it was dropped, every column with it.
    g.SetRowCount(3);
    g.SetCell(0, 1, "a1");
    g.SetCell(0, 2, "a2");
    QList<QPoint> movidas;
    g.OnRowMoved = [&](TKStringGrid *, int de, int para) { movidas << QPoint(de, para); };
    g.MoveRow(0, 2);
    QCOMPARE(coluna(g.VisibleColumn(0), 3), QStringList({"a1", "a2", "a"}));
    QCOMPARE(coluna(b, 3), QStringList({"", "", "b"}));
    g.MoveRow(2, 0);
    QCOMPARE(coluna(g.VisibleColumn(0), 3), QStringList({"a", "a1", "a2"}));
    // MoveRow takes the final row, but the event gives the insertion point counted before the row
    // is taken out. Moving row 0 down to 2 therefore reports 3, while moving 2 up to 0 reports 0.
    QCOMPARE(movidas, QList<QPoint>({QPoint(0, 3), QPoint(2, 0)}));

    // A moved column keeps its new place; the collection keeps its order.
    g.MoveColumn(2, 0);
    QCOMPARE(g.GetCell(0, 0), "c");
    // Item 2 of the collection is still C, although it is now shown first; only the display index
    // changed.
    QCOMPARE(g.Columns().GetItem(2)->DisplayIndex(), 0);
    QCOMPARE(g.VisibleCount(), 3);
}

void TestKStringGrid::wrapping_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("maximo");
    QTest::addColumn<QStringList>("linhas");
    // The character that allows the break stays at the end of its line and counts towards the
    // limit: "aaa " fills all four places.
    QTest::newRow("blanks") << "aaa bbb ccc" << 4 << QStringList{"aaa ", "bbb ", "ccc"};
    QTest::newRow("dash, dot and tab") << "ab-cd.ef\tgh" << 3 << QStringList{"ab-", "cd.", "ef\t", "gh"};
    QTest::newRow("hard break kept") << "ab\r\ncd" << 10 << QStringList{"ab", "cd"};
    // A word over the limit is not cut, and here the short word after it stays on the same line
    // too, so the text comes back in one piece.
    QTest::newRow("long word stays whole") << "abcdefgh ij" << 4 << QStringList{"abcdefgh ij"};
    // A dot between digits is no place to break, unlike the one in "cd." above, so the twelve
    // characters of the number go over the limit of eight.
    QTest::newRow("a number stays whole") << "valor 8.282.737,91" << 8 << QStringList{"valor ", "8.282.737,91"};
    QTest::newRow("fits") << "abc" << 3 << QStringList{"abc"};
}

void TestKStringGrid::wrapping()
{
    QFETCH(QString, texto);
    QFETCH(int, maximo);
    QFETCH(QStringList, linhas);
    QCOMPARE(QuebraTexto(texto, maximo), linhas);
}

void TestKStringGrid::longTextGrowsTheRowUntilAWidthChanges()
{
    TKStringGrid g;
    preenche(g, {"Texto", "Outro"}, {{"curto", "x"}, {"", ""}});
    g.VisibleColumn(0)->SetWidth(80);
    g.resize(300, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    const QString longo = "Erro na regra de número 10 do quadro de provisões técnicas";
    g.SetCell(0, 0, longo);
    // Measured with the column's own font and the same width of 80 set above, so that the expected
    // number of lines matches what the grid works out.
    const QFontMetrics fm(g.VisibleColumn(0)->Font().Font);
    const int linhas = int(TKStringGrid::LinhasCelula(longo, 80, fm).size());
    QVERIFY(linhas > 2);
    // Each line takes the font height plus 3 pixels: with a font 15 high, four lines need 72. The
    // growth is waited for, as it need not happen inside SetCell.
    QTRY_COMPARE(g.rowHeight(0), linhas * (fm.height() + 3));
    QCOMPARE(g.rowHeight(1), g.DefaultRowHeight());
    // Changing the width of the other column is enough to put the grown row back to the default
    // height, and that happens at once, without waiting.
    g.VisibleColumn(1)->SetWidth(70);
    QCOMPARE(g.rowHeight(0), g.DefaultRowHeight());
}

void TestKStringGrid::editorRules()
{
    TKStringGrid g;
    preenche(g, {"Livre", "Fixa"}, {{"um", "dois"}, {"tres", "quatro"}});
    g.VisibleColumn(1)->ReadOnly = true;
    g.SetOptions(g.Options() | goEditing);
    g.resize(300, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.setFocus();
    QStringList eventos;
    g.OnSetEditText = [&](TKStringGrid *, int c, int r, const QString &v) { eventos << QString("set %1 %2 %3").arg(c).arg(r).arg(v); };
    g.OnCancelEdit = [&](TKStringGrid *, int c, int r, const QString &v) { eventos << QString("cancel %1 %2 %3").arg(c).arg(r).arg(v); };
    // Changes only the text the editor opens with; the cell keeps its value until an edit is
    // stored.
    g.OnGetEditText = [&](TKStringGrid *, int, int, QString &v) { v = v.toUpper(); };

    // Enter opens the editor with the cell's text (as the handler gives it); Enter stores it.
    g.setCurrentIndex(g.model()->index(0, 0));
    QTest::keyClick(&g, Qt::Key_Return);
    auto *edit = qobject_cast<QLineEdit *>(g.Editor());
    QVERIFY(edit);
    QCOMPARE(edit->text(), "UM");
    QCOMPARE(edit->selectedText(), "UM");
    edit->setText("novo");
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_COMPARE(g.GetCell(0, 0), "novo");
    QTRY_VERIFY(!g.Editor());

    // Esc puts the cell's value back and tells the handler.
    QTest::keyClick(&g, Qt::Key_Return);
    edit = qobject_cast<QLineEdit *>(g.Editor());
    QVERIFY(edit);
    edit->setText("descartado");
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(g.GetCell(0, 0), "novo");
    // The cancel event carries the value the cell kept, not the discarded text, and no second
    // "set" is sent.
    QCOMPARE(eventos, QStringList({"set 0 0 novo", "cancel 0 0 novo"}));

    // A read-only column never opens the editor.
    g.setCurrentIndex(g.model()->index(0, 1));
    QTest::keyClick(&g, Qt::Key_Return);
    QVERIFY(!g.Editor());

    // Ctrl+Enter makes the cell multi-line and opens the multi-line editor.
    g.setCurrentIndex(g.model()->index(1, 0));
    QTest::keyClick(&g, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(g.IsMultiLine(0, 1));
    auto *memo = qobject_cast<QPlainTextEdit *>(g.Editor());
    QVERIFY(memo);
    QCOMPARE(memo->height(), 100);
    // The editor separates lines with LF, and the cell gives them back with CR LF. The shown form
    // quotes both lines because they contain blanks.
    memo->setPlainText("linha 1\nlinha 2");
    QTest::keyClick(memo, Qt::Key_Tab);
    QCOMPARE(g.GetCell(0, 1), "linha 1\r\nlinha 2");
    QCOMPARE(g.ShownText(0, 1), "\"linha 1\",\"linha 2\"");

    // With the editor disabled, Ctrl+Enter opens the one-line editor.
    g.SetDisableEditor(true);
    g.setCurrentIndex(g.model()->index(0, 0));
    QTest::keyClick(&g, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(!g.IsMultiLine(0, 0));
    QVERIFY(qobject_cast<QLineEdit *>(g.Editor()));
}

void TestKStringGrid::selectCellMayRefuse()
{
    TKStringGrid g;
    preenche(g, {"A", "B"}, {{"0", "x"}, {"1", "y"}, {"2", "z"}});
    g.resize(300, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.setFocus();
    QList<TKGridColumn *> ativas;
    g.OnActiveColChanged = [&](TKStringGrid *, TKGridColumn *, TKGridColumn *nova) { ativas << nova; };
    // Row 2 is refused in every column. The click below aims at row 2, second column, and must
    // leave the column unchanged as well as the row.
    g.OnSelectCell = [](TKStringGrid *, int, int row, bool &pode) { pode = row != 2; };

    g.setCurrentIndex(g.model()->index(1, 0));
    QCOMPARE(g.GetActiveRow(), 1);
    QTest::keyClick(&g, Qt::Key_Down);
    QCOMPARE(g.GetActiveRow(), 1);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(2, 1)).center());
    QCOMPARE(g.GetActiveRow(), 1);
    QCOMPARE(g.GetActiveCol(), 0);
    QTest::keyClick(&g, Qt::Key_Right);
    QCOMPARE(g.GetActiveCol(), 1);
    QCOMPARE(g.ActiveColumn(), g.VisibleColumn(1));
    QCOMPARE(ativas.last(), g.VisibleColumn(1));
    QTest::keyClick(&g, Qt::Key_Up);
    QCOMPARE(g.GetActiveRow(), 0);

    // Fixed columns never become current.
    g.SetFixedCols(5);
    QCOMPARE(g.EffectiveFixedCols(), 1);
    g.setCurrentIndex(g.model()->index(0, 0));
    QCOMPARE(g.GetActiveCol(), 1);
}

// Supplies main and the application object that widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestKStringGrid)
#include "tst_kstrgrid.moc"
