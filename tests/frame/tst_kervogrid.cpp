#include "frame/KERVOGrid.h"
#include "support/DialogScript.h"
#include "support/OpenedUrls.h"
#include "support/Xlsx.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Columns A, B and a hidden C; rows (1, 2, x) and (3, "<&>", y).
void preenche(TKervoStringGridEx &g)
{
    g.setObjectName("grdValidacaoCampos");
    for (const char *t : {"A", "B", "C"})
        g.Columns().Add()->SetCaption(t);
    g.Columns().GetItem(2)->SetVisible(false);
    g.SetRowCount(2);
    g.SetCell(0, 0, "1");
    g.SetCell(1, 0, "2");
    g.SetCell(0, 1, "3");
    g.SetCell(1, 1, "<&>");
    g.Columns().GetItem(2)->SetVisible(true);
    g.SetCell(2, 0, "x");
    g.SetCell(2, 1, "y");
    g.Columns().GetItem(2)->SetVisible(false);
}

QByteArray le(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray paginaEsperada(const QByteArray &linhas)
{
    return "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\"><HTML><HEAD><TITLE>grdValidacaoCampos</TITLE>\r\n"
           "<STYLE><!-- .Band{font-family: MS Sans Serif; font-size: 8pt; color: #000000} .Header{font-family: MS Sans "
           "Serif; font-size: 8pt; color: #000000}\r\n"
           ".Footer{font-family: MS Sans Serif; font-size: 8pt; color: #000000} .RowFooter{font-family: MS Sans Serif; "
           "font-size: 8pt; color: #000000} .Group{font-family: MS Sans Serif; font-size: 8pt; color: #000000} "
           "--></STYLE>\r\n"
           "</HEAD><BODY BGCOLOR=#C0C0C0><TABLE BORDER=1 CELLSPACING=0 CELLPADDING=1 BGCOLOR=#C0C0C0><TR><TD><TABLE "
           "BORDER=1 CELLSPACING=0 CELLPADDING=1 BGCOLOR=#C0C0C0>\r\n"
           "<tr class=\"Header\" bgcolor=#D4D0C8>\r\n"
           "<td align=\"left\">A</td>\r\n"
           "<td align=\"left\">B</td>\r\n"
           "</tr>\r\n"
           + linhas + "</TABLE></TD></TR></TABLE></BODY></HTML>\r\n";
}

QByteArray celula(const QByteArray &valor)
{
    return "<td align=\"left\" bgcolor=#FFFFFF><font Cleaned=\"font-family: MS Sans Serif; font-size: 8pt; color: "
           "#000000\">"
           + valor + "</td>\r\n";
}

// A window with the grid and an edit after it, shown and active. Declared
// before the grid, so that the grid goes first.
struct Janela {
    QWidget w;
    QLineEdit *outro = nullptr;
    // Shows the window with the grid focused; false when it did not become active.
    bool mostra(QWidget *grade)
    {
        auto *l = new QVBoxLayout(&w);
        l->addWidget(grade);
        outro = new QLineEdit(&w);
        l->addWidget(outro);
        w.resize(400, 300);
        w.show();
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w))
            return false;
        grade->setFocus();
        return true;
    }
};

} // namespace

class TestKervoGrid : public QObject {
    Q_OBJECT
private slots:
    void init() { vek::test::clearOpenedUrls(); }

    void clipboardText();
    void htmlPageByteForByte();
    void spreadsheetReadBack();
    void menuItems();
    void checkBoxColumns();
    void cellCheckKeepsTheCell();
    void cellCheckOnTheEditorAndTheExit();
    void editorLimitHoldsOnlyWhatIsTyped();
    void plainGridCheckUsesGridCoordinates();
    void fixedColumnStaysWhileScrolling_data();
    void fixedColumnStaysWhileScrolling();
    void fixedRowsStayWhileScrolling();
    void columnWidenedForATextShowsItWhole();
};

void TestKervoGrid::clipboardText()
{
    TKervoStringGridEx g;
    preenche(g);
    g.CopiaParaClipboard();
    QCOMPARE(QGuiApplication::clipboard()->text(), "A\tB\t\r\n1\t2\t\r\n3\t<&>\t\r\n");
    g.SetRowCount(0);
    g.CopiaParaClipboard();
    QCOMPARE(QGuiApplication::clipboard()->text(), "A\tB\t\r\n");

    // Without columns nothing is copied.
    QGuiApplication::clipboard()->setText("antes");
    TKervoStringGridEx vazia;
    vazia.CopiaParaClipboard();
    vazia.ExportaExcel();
    QCOMPARE(QGuiApplication::clipboard()->text(), "antes");
    QVERIFY(vek::test::openedUrls().isEmpty());
}

void TestKervoGrid::htmlPageByteForByte()
{
    QTemporaryDir dir;
    TKervoStringGridEx g;
    preenche(g);
    vek::test::DialogScript script;
    script.saveFile(dir.filePath("saida")).saveFile({});
    g.ExportaHTML();
    g.ExportaHTML();   // cancelled: nothing more
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(script.shown().first().caption, "Arquivo destino");
    QCOMPARE(le(dir.filePath("saida.html")),
             paginaEsperada("<tr>\r\n" + celula("1") + celula("2") + "</tr>\r\n<tr>\r\n" + celula("3")
                            + celula("&lt;&amp;&gt;") + "</tr>\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"saida.html"});

    // Without rows the table holds the header only; a name with an extension keeps it.
    g.SetRowCount(0);
    script.saveFile(dir.filePath("vazia.htm"));
    g.ExportaHTML();
    QCOMPARE(le(dir.filePath("vazia.htm")), paginaEsperada({}));
}

void TestKervoGrid::spreadsheetReadBack()
{
    TKervoStringGridEx g;
    g.setObjectName("grdMapa");
    for (const char *t : {"Código", "Valor", "Data", "Descrição"})
        g.Columns().Add()->SetCaption(QString::fromUtf8(t));
    g.SetRowCount(2);
    const QStringList linha1{"0010", "1.234,56", "31/12/2009", "Prêmios retidos líquidos de resseguro"};
    const QStringList linha2{"20", "-5", "01/01/2010", "x"};
    for (int c = 0; c < 4; ++c) {
        g.SetCell(c, 0, linha1.at(c));
        g.SetCell(c, 1, linha2.at(c));
    }
    g.ExportaExcel();

    // The clipboard holds the rows too, and the file went to the desktop.
    QVERIFY(QGuiApplication::clipboard()->text().startsWith("Código\tValor\tData\tDescrição\t\r\n0010\t"));
    QCOMPARE(vek::test::openedUrls().size(), 1);
    const QString arquivo = vek::test::openedUrls().first().toLocalFile();
    QVERIFY(arquivo.endsWith(".xlsx"));
    QVERIFY(QFileInfo(arquivo).fileName().startsWith("grdMapa_"));
    const QJsonObject x = vek::test::readXlsx(arquivo);
    QFile::remove(arquivo);
    QCOMPARE(x["sheets"].toArray(), QJsonArray{"Plan1"});
    const QJsonObject cells = x["cells"].toObject();
    for (const char *cab : {"A1", "B1", "C1", "D1"}) {
        const QJsonObject c = cells[cab].toObject();
        QCOMPARE(c["fill"].toString(), "FFC0C0C0");
        QVERIFY(c["bold"].toBool());
        QCOMPARE(c["size"].toDouble(), 11.0);
        QCOMPARE(c["format"].toString(), "@");
        QCOMPARE(c["align"].toString(), "center");
    }
    QCOMPARE(cells["A1"].toObject()["value"].toString(), "Código");
    QCOMPARE(cells["A2"].toObject()["value"].toString(), "0010");
    QCOMPARE(cells["A3"].toObject()["value"].toDouble(), 20.0);
    QCOMPARE(cells["B2"].toObject()["value"].toDouble(), 1234.56);
    QCOMPARE(cells["B2"].toObject()["format"].toString(), "#,##0.00");
    QCOMPARE(cells["B3"].toObject()["value"].toDouble(), -5.0);
    QCOMPARE(cells["C2"].toObject()["kind"].toString(), "d");
    QCOMPARE(cells["C2"].toObject()["value"].toString(), "2009-12-31");
    QVERIFY(!cells["B2"].toObject()["bold"].toBool());
    // Columns fitted to their contents: the long description is the widest.
    const QJsonObject w = x["widths"].toObject();
    QVERIFY(w["D"].toDouble() > 37);
    QVERIFY(w["A"].toDouble() < w["D"].toDouble());
    QVERIFY(w["A"].toDouble() >= 7);
}

void TestKervoGrid::menuItems()
{
    TKervoStringGridEx g;
    QMenu *m = LePopupMenu(&g);
    QVERIFY(m);
    QCOMPARE(m, g.MenuProprio());
    const QList<QAction *> itens = m->actions();
    QCOMPARE(itens.size(), 4);
    QVERIFY(itens.at(0)->isSeparator());
    QCOMPARE(itens.at(1)->text(), "Copiar para o clipboard");
    QCOMPARE(itens.at(2)->text(), "Exportar para Excell");
    QCOMPARE(itens.at(3)->text(), "Exportar para HTML");

    // A menu the window gives replaces the grid's own, without the items.
    QMenu daJanela;
    DefinePopupMenu(&g, &daJanela);
    QCOMPARE(LePopupMenu(&g), &daJanela);
    QVERIFY(daJanela.actions().isEmpty());
}

void TestKervoGrid::checkBoxColumns()
{
    Janela j;
    TKervoStringGridEx g;
    TKGridColumn *c = g.Columns().Add();
    c->UsaCheckBox = true;
    c->ValorMarcado = "S";
    c->ValorDesmarcado = "N";
    TKGridColumn *fixa = g.Columns().Add();
    fixa->UsaCheckBox = true;
    fixa->ValorMarcado = "S";
    fixa->ValorDesmarcado = "N";
    fixa->ReadOnly = true;
    g.SetRowCount(3);
    g.SetCell(0, 0, "S");
    g.SetCell(0, 1, "N");
    g.SetCell(0, 2, "x");
    g.SetCell(1, 0, "S");
    QVERIFY(j.mostra(&g));
    auto clica = [&](int col, int row) {
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(row, col)).center());
    };

    // Without editing a click selects and toggles nothing.
    clica(0, 2);
    QCOMPARE(g.GetCell(0, 2), "x");
    QCOMPARE(g.GetActiveRow(), 2);
    QVERIFY(!g.CelulaMarcada(0, 2));

    g.SetOptions(g.Options() | goEditing);
    clica(0, 2);   // neither text: the empty box, checked by the first click
    QCOMPARE(g.GetCell(0, 2), "S");
    clica(0, 0);
    QCOMPARE(g.GetCell(0, 0), "N");
    QCOMPARE(g.GetActiveRow(), 2);   // the press is swallowed: the current cell stays
    clica(1, 0);
    QCOMPARE(g.GetCell(1, 0), "S");  // read-only: not toggled

    // Typing into a check-box column is refused and opens no editor.
    QTest::keyClicks(&g, "N");
    QCOMPARE(g.GetCell(0, 2), "S");
    QVERIFY(!g.Editor());
}

void TestKervoGrid::cellCheckKeepsTheCell()
{
    Janela j;
    TKervoStringGridEx g;
    for (const char *t : {"A", "B"})
        g.Columns().Add()->SetCaption(t);
    g.SetRowCount(3);
    g.SetCell(0, 0, "ruim");
    g.SetCell(1, 1, "ok");
    QVERIFY(j.mostra(&g));

    // Without a handler nothing is checked.
    QTest::keyClick(&g, Qt::Key_Down);
    QCOMPARE(g.GetActiveRow(), 1);
    QTest::keyClick(&g, Qt::Key_Up);

    QStringList chamadas;
    g.OnValidateCell = [&](QObject *s, int col, int row, const QString &v) {
        chamadas << QString("%1 %2 %3").arg(col).arg(row).arg(v);
        return s == &g && v != "ruim";
    };
    for (Qt::Key tecla : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Tab, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Return}) {
        QTest::keyClick(&g, tecla);
        QCOMPARE(g.GetActiveRow(), 0);
        QCOMPARE(g.GetActiveCol(), 0);
    }
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(1, 1)).center());
    QCOMPARE(g.GetActiveRow(), 0);
    QCOMPARE(chamadas.size(), 7);
    QCOMPARE(chamadas.first(), "0 0 ruim");

    g.SetCell(0, 0, "bom");
    QTest::keyClick(&g, Qt::Key_Down);
    QCOMPARE(g.GetActiveRow(), 1);
    QCOMPARE(chamadas.last(), "0 0 bom");
}

void TestKervoGrid::cellCheckOnTheEditorAndTheExit()
{
    Janela j;
    TKervoStringGridEx g;
    g.Columns().Add()->SetCaption("A");
    g.SetRowCount(2);
    g.SetOptions(g.Options() | goEditing);
    QVERIFY(j.mostra(&g));
    int saidas = 0;
    g.OnExit = [&](TKervoStringGridEx *) { ++saidas; };
    QStringList vistos;
    g.OnValidateCell = [&](QObject *, int, int, const QString &v) {
        vistos << v;
        return v != "ruim";
    };

    // The open editor's text is what is checked; Tab with a refused text keeps it open.
    QTest::keyClick(&g, Qt::Key_Return);
    auto *edit = qobject_cast<QLineEdit *>(g.Editor());
    QVERIFY(edit);
    edit->setText("ruim");
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(vistos.last(), "ruim");
    QCOMPARE(g.Editor(), edit);
    QCOMPARE(g.GetCell(0, 0), QString());

    // Leaving the grid with it is refused too: the focus comes back, OnExit waits.
    j.outro->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(saidas, 0);
    QCOMPARE(g.GetCell(0, 0), QString());

    edit->setText("bom");
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(g.GetCell(0, 0), "bom");
    g.setFocus();
    j.outro->setFocus();
    QTRY_VERIFY(j.outro->hasFocus());
    QCOMPARE(saidas, 1);

    // A stored value that fails keeps the focus in the grid.
    g.setFocus();
    g.SetCell(0, g.GetActiveRow(), "ruim");
    j.outro->setFocus();
    QTRY_VERIFY(g.hasFocus());
    QCOMPARE(saidas, 1);
}

// A cell's text wider than its column's limit shows whole in its editor and,
// left untouched, stays as it was; what is typed there is bounded.
void TestKervoGrid::editorLimitHoldsOnlyWhatIsTyped()
{
    Janela j;
    TKervoStringGrid g;
    g.SetColCount(2);
    g.SetRowCount(2);
    g.OnLimiteTexto = [](int, int) { return 10; };
    const QString largo = "Resposta guardada com mais de dez caracteres";
    g.SetCells(1, 1, largo);
    QVERIFY(j.mostra(&g));
    const auto abre = [&g]() -> QLineEdit * {
        g.editItem(g.item(1, 1));
        return g.findChild<QLineEdit *>();
    };
    QLineEdit *edit = abre();
    QVERIFY(edit);
    QCOMPARE(edit->text(), largo);
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(g.Cells(1, 1), largo);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    g.setCurrentCell(1, 1);
    edit = abre();
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, "12345678901234");
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(g.Cells(1, 1), "1234567890");
}

void TestKervoGrid::plainGridCheckUsesGridCoordinates()
{
    Janela j;
    TKervoStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(3);
    g.SetCells(0, 0, "fixa");
    g.SetCells(1, 1, "ruim");
    QVERIFY(j.mostra(&g));
    QCOMPARE(g.Col(), 1);
    QCOMPARE(g.Row(), 1);
    QList<QPoint> vistos;
    g.OnValidateCell = [&](QObject *, int col, int row, const QString &v) {
        vistos << QPoint(col, row);
        return v != "ruim";
    };
    QTest::keyClick(&g, Qt::Key_Right);
    QCOMPARE(g.Col(), 1);
    QCOMPARE(vistos, QList<QPoint>{QPoint(1, 1)});
    g.SetCells(1, 1, "bom");
    QTest::keyClick(&g, Qt::Key_Right);
    QCOMPARE(g.Col(), 2);
    // Fixed cells never become current.
    QTest::keyClick(&g, Qt::Key_Up);
    QCOMPARE(g.Row(), 1);
    QCOMPARE(g.Cells(0, 0), "fixa");
}

const QString NomeLongo = "Excedente de responsabilidade com participação nos lucros do ressegurador";

// A grid of row names and seven value columns, too wide for its 400-pixel
// window: the names in the first column, from the given row on.
void TestKervoGrid::fixedColumnStaysWhileScrolling_data()
{
    QTest::addColumn<int>("grade");
    QTest::newRow("string grid, fixed row of titles") << 0;
    QTest::newRow("typed grid") << 1;
}

void TestKervoGrid::fixedColumnStaysWhileScrolling()
{
    QFETCH(int, grade);
    const QStringList nomes{"Cota", NomeLongo, "Quota-parte"};
    Janela j;
    std::unique_ptr<QTableView> g;
    int primeira = 0;
    if (grade == 0) {
        auto *s = new TKervoStringGrid;
        s->SetColCount(8);
        s->SetRowCount(4);
        s->SetCells(0, 0, "Modalidade");
        for (int r = 0; r < nomes.size(); ++r)
            s->SetCells(0, r + 1, nomes[r]);
        for (int c = 1; c < 8; ++c)
            s->SetCells(c, 1, "1.234,56");
        primeira = 1;
        g.reset(s);
    } else {
        auto *s = new TKervoStringGridEx;
        for (int c = 0; c < 8; ++c)
            s->Columns().Add()->SetCaption(c == 0 ? "Modalidade" : QString("Valor %1").arg(c));
        s->SetFixedCols(1);
        s->SetRowCount(3);
        for (int r = 0; r < nomes.size(); ++r)
            s->SetCell(0, r, nomes[r]);
        g.reset(s);
    }
    QVERIFY(j.mostra(g.get()));
    auto *fixas = g->findChild<QTableView *>("colunasFixas");
    QVERIFY(fixas);
    QTRY_VERIFY(fixas->isVisible());
    // The longest name would take the window: the column stops at a third of the grid.
    const int largura = g->columnWidth(0);
    QVERIFY2(largura <= g->width() / 3 && largura > g->fontMetrics().horizontalAdvance("Quota-parte"),
             qPrintable(QString::number(largura)));
    QCOMPARE(fixas->columnWidth(0), largura);

    QScrollBar *barra = g->horizontalScrollBar();
    QVERIFY(barra->maximum() > largura);
    barra->setValue(barra->maximum());
    QVERIFY(g->columnViewportPosition(0) + largura < 0); // the grid's own first column is gone
    for (int r = 0; r < nomes.size(); ++r) {
        const QModelIndex i = g->model()->index(primeira + r, 0);
        const QPoint centro = fixas->visualRect(i).center();
        QCOMPARE(g->childAt(fixas->viewport()->mapTo(g.get(), centro)), fixas->viewport());
        QCOMPARE(fixas->indexAt(centro), i);
        QCOMPARE(i.data().toString(), nomes[r]);
    }
    // The cut name shows whole in its tooltip.
    const QPoint longo = fixas->visualRect(g->model()->index(primeira + 1, 0)).center();
    QHelpEvent dica(QEvent::ToolTip, longo, fixas->viewport()->mapToGlobal(longo));
    QApplication::sendEvent(fixas->viewport(), &dica);
    QTRY_COMPARE(QToolTip::text(), NomeLongo);
    QToolTip::hideText();
    // Going back to the first value column brings it out from under the names.
    const QModelIndex valor = g->model()->index(primeira, 1);
    g->scrollTo(valor);
    QCOMPARE(g->visualRect(valor).left(), largura);
}

// A header, a row of titles and forty rows of values under a fixed column of
// names: scrolled to the last row and the last column, the titles stay under
// the header and the corner keeps the first name; a row brought back by the
// keyboard comes out below the titles.
void TestKervoGrid::fixedRowsStayWhileScrolling()
{
    Janela j;
    auto *g = new TKervoStringGridEx;
    for (int c = 0; c < 8; ++c)
        g->Columns().Add()->SetCaption(c == 0 ? "Quadro" : QString("Quadro %1").arg(c));
    g->SetRowCount(41);
    g->SetFixedCols(1);
    g->SetFixedRows(2);
    g->SetCell(0, 0, "Grupo de Ramos");
    for (int c = 1; c < 8; ++c)
        g->SetCell(c, 0, QString("Título %1").arg(c));
    for (int r = 1; r < 41; ++r) {
        g->SetCell(0, r, QString("Ramo %1").arg(r));
        for (int c = 1; c < 8; ++c)
            g->SetCell(c, r, "1.234,56");
    }
    std::unique_ptr<QTableView> dono(g);
    QVERIFY(j.mostra(g));
    auto *linhas = g->findChild<QTableView *>("linhasFixas");
    auto *canto = g->findChild<QTableView *>("cantoFixo");
    QVERIFY(linhas && canto);
    QTRY_VERIFY(linhas->isVisible() && canto->isVisible());

    g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
    g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    QVERIFY(g->rowViewportPosition(0) + g->rowHeight(0) <= 0); // the grid's own title row is gone
    const QPoint topo = g->viewport()->mapTo(g, QPoint(0, 0));
    QCOMPARE(linhas->geometry().top(), topo.y());
    QCOMPARE(linhas->height(), g->rowHeight(0));
    // The titles of the scrolled columns, under the same columns of the grid.
    const QModelIndex ultimo = g->model()->index(0, 7);
    QCOMPARE(ultimo.data().toString(), QString("Título 7"));
    QCOMPARE(linhas->visualRect(ultimo).left() + linhas->x(), g->visualRect(g->model()->index(40, 7)).left() + topo.x());
    // The corner over them holds the first name.
    const QPoint centro = canto->visualRect(g->model()->index(0, 0)).center();
    QCOMPARE(g->childAt(canto->viewport()->mapTo(g, centro)), canto->viewport());
    QCOMPARE(canto->indexAt(centro).data().toString(), QString("Grupo de Ramos"));

    const QModelIndex primeiroRamo = g->model()->index(1, 3);
    g->scrollTo(primeiroRamo);
    QVERIFY2(g->visualRect(primeiroRamo).top() >= linhas->height(), qPrintable(QString::number(g->visualRect(primeiroRamo).top())));
}

// A column widened for the widest text its cells take shows that text whole
// in a cell, never cut with an ellipsis: a text wider than its cell by a
// fraction of a pixel is cut, so it is measured to the fraction.
void TestKervoGrid::columnWidenedForATextShowsItWhole()
{
    TKervoStringGrid g;
    g.SetColCount(4);
    g.SetRowCount(2);
    const QStringList textos{"-9.999.999.999.999,99", "123.456.789.012.346.000,00", "98.765.432.109.876,50"};
    for (int c = 0; c < textos.size(); ++c) {
        g.setColumnWidth(c + 1, 80);
        g.SetCells(c + 1, 1, textos[c]);
        g.AlargaParaTexto(c + 1, textos[c]);
    }
    g.resize(800, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    // The room the style's delegate leaves the text, and what it shows there.
    const int margem = g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1;
    for (int c = 0; c < textos.size(); ++c) {
        const int espaco = g.visualRect(g.model()->index(1, c + 1)).width() - 2 * margem;
        QCOMPARE(QFontMetrics(g.font()).elidedText(textos[c], Qt::ElideRight, espaco), textos[c]);
    }
}

QTEST_MAIN(TestKervoGrid)
#include "tst_kervogrid.moc"
