/*
 * Lays out small reports and compares the pages with positions and texts worked out beforehand,
 * then follows such documents into PDF files, the printer and the preview. A test typically fills
 * a RowsDataSource, builds the bands of a Report over it, calls layout and looks up the items of
 * the resulting Document by name. The printing tests share the one printer that currentPrinter
 * returns, so they clear its output file when they finish. Answers to dialogs are queued in a
 * DialogScript before the call that opens them, and finished() afterwards tells whether they were
 * all used.
 */
#include "platform/data/DataSet.h"
#include "platform/report/DataSetSource.h"
#include "platform/report/Layout.h"
#include "platform/report/Output.h"
#include "platform/sql/Query.h"
#include "platform/ui/HtmlViewer.h"
#include "support/DialogScript.h"
#include "support/PageTexts.h"
#include "support/PdfCheck.h"
#include "support/PdfText.h"
#include "support/PreviewRecorder.h"
#include "support/Sandbox.h"
#include "support/TestDb.h"
#include "support/Tool.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QScreen>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace vek::report;

namespace {

// Rows "item 1".."item n" with a group letter and a value.
RowsDataSource numberedRows(int n, const QString &groups = {})
{
    // Values are multiples of 1000.25, which a double holds exactly, so sums can be foretold: rows
    // 1 to 5 add up to 15 × 1000.25 = 15003.75. When groups is given it needs one letter for each
    // row, since row i reads letter i - 1.
    RowsDataSource rows({QStringLiteral("grupo"), QStringLiteral("nome"), QStringLiteral("valor")});
    for (int i = 1; i <= n; ++i)
        rows.appendRow({groups.isEmpty() ? QString() : QString(groups.at(i - 1)), QStringLiteral("item %1").arg(i),
                        double(i) * 1000.25});
    return rows;
}

// The masters' rows ("plano") and under each a sub-detail band over rows of
// its own, 15 high, printing their field.
Band *masterWithRows(Report &r, RowsDataSource &masters, RowsDataSource &rows, const QString &name,
                     const QString &field, const QString &mask = {})
{
    // The report and its items keep pointers to both sources, so masters and rows must live as
    // long as the report is laid out.
    r.dataSource = &masters;
    r.addBand(BandType::Detail, QStringLiteral("detalhe"), 15)
        ->addDataText(QStringLiteral("plano"), QRectF(0, 0, 100, 15), &masters, QStringLiteral("plano"));
    // The sub-detail prints the rows its source holds at that moment. With more than one master
    // the caller sets beforeRows on the returned band and refills the source there; nothing here
    // ties a row to its master.
    Band *sub = r.addBand(BandType::SubDetail, name, 15);
    sub->dataSource = &rows;
    sub->addDataText(field, QRectF(20, 0, 100, 15), &rows, field, mask);
    return sub;
}

// One line for each of 120 rows: several pages.
Document manyPages()
{
    // 120 rows of 15 units make 1800, more than the 1123 units of a whole A4 sheet. The source and
    // the report end with this function; the document returned carries its own texts.
    RowsDataSource rows = numberedRows(120);
    Report r;
    r.dataSource = &rows;
    r.addBand(BandType::Detail, QStringLiteral("detalhe"), 15)
        ->addDataText(QStringLiteral("nome"), QRectF(0, 0, 100, 15), &rows, QStringLiteral("nome"));
    return layout(r);
}

} // namespace

// Qt Test runs the slots in the order declared here. A failing QVERIFY or QCOMPARE returns from
// its slot at once, so tests that change the shared printer or the written handler mostly restore
// them with a scope guard, which runs on that way out too.
class TestReport : public QObject {
    Q_OBJECT
private slots:
    void pageBreaksAndPageNumbers();
    void groupsWithTotals();
    void totalsAreExact_data();
    void totalsAreExact();
    void stretchingText();
    void figuresAreNeverCut_data();
    void figuresAreNeverCut();
    void aRowStandsOnOneBaseline_data();
    void aRowStandsOnOneBaseline();
    void textsGrowAndPushDown();
    void wrappedTextPushesTheRowsBelow();
    void wordsAreNotBroken_data();
    void wordsAreNotBroken();
    void bandsHoldTheirTexts();
    void headingKeptWithItsFirstRow();
    void blocksGoOnUnderTheirHeadings();
    void masterRowKeptWithItsSubDetails_data();
    void masterRowKeptWithItsSubDetails();
    void masterNamedOverItsContinuedRows_data();
    void masterNamedOverItsContinuedRows();
    void totalsKeepWithTheirLastRow_data();
    void totalsKeepWithTheirLastRow();
    void longTextGoesOnOverPages();
    void hooksAndChildBands();
    void forcedPagesAndRenumbering();
    void compositeAndPaper();
    void subDetail();
    void displayValues_data();
    void displayValues();
    void queryDataSource();
    void dataSetSource();
    void pdfAndPrinter();
    void pageChecksReadTheDrawing_data();
    void pageChecksReadTheDrawing();
    void printingToAFileAsksItsName();
    void aRunIsOneDocument();
    void setUpServesItsOwnRun();
    void printerKeptBetweenStarts();
    void startingPrinter_data();
    void startingPrinter();
    void previewShowsThePages();
    void previewDrawsEveryPageAlike();
    void previewIsAModalWindowOfTheDialogService();
    void printProgress();
    void previewZoom();
};

void TestReport::pageBreaksAndPageNumbers()
{
    RowsDataSource rows = numberedRows(100);
    Report r;
    r.dataSource = &rows;
    r.addBand(BandType::PageHeader, QStringLiteral("cabecalho"), 30)
        ->addSystemData(QStringLiteral("pagina"), QRectF(600, 5, 100, 15), SystemField::PageNumber, QStringLiteral("Página "));
    r.addBand(BandType::ColumnHeader, QStringLiteral("colunas"), 20)
        ->addLabel(QStringLiteral("titNome"), QRectF(0, 2, 100, 15), QStringLiteral("Nome"));
    r.addBand(BandType::Detail, QStringLiteral("detalhe"), 20)
        ->addDataText(QStringLiteral("nome"), QRectF(0, 2, 200, 15), &rows, QStringLiteral("nome"));
    r.addBand(BandType::PageFooter, QStringLiteral("rodape"), 20)
        ->addLabel(QStringLiteral("fim"), QRectF(0, 2, 100, 15), QStringLiteral("rodapé"));

    const Document doc = layout(r);
    const QRectF content = r.page.contentRect();
    // What is left of the page after the page header (30), column header (20) and footer (20), in
    // whole rows of 20. The page count below is 100 divided by this, rounded up: with 48 rows a
    // page, (100 + 47) / 48 gives 3.
    const int perPage = int((content.height() - 30 - 20 - 20) / 20);
    QCOMPARE(doc.pageCount(), (100 + perPage - 1) / perPage);

    int printed = 0;
    for (const Page &p : doc.pages) {
        QCOMPARE(p.text(QStringLiteral("pagina")), QStringLiteral("Página %1").arg(p.number));
        QCOMPARE(p.item(QStringLiteral("titNome"))->rect.top(), content.top() + 30 + 2);
        // The footer stands at the foot of the content area on the last page too, however few rows
        // are above it.
        QCOMPARE(p.item(QStringLiteral("fim"))->rect.top(), content.bottom() - 20 + 2);
        const QList<const PageItem *> details = p.named(QStringLiteral("nome"));
        QCOMPARE(details.size(), std::min(perPage, 100 - printed));
        for (int i = 0; i < details.size(); ++i) {
            QCOMPARE(details[i]->text, QStringLiteral("item %1").arg(printed + i + 1));
            // Rows start below both headers, 30 + 20 = 50 units down, and each text lies 2 units
            // into its band: row 3 of a page (i = 2) has its text at 50 + 40 + 2 = 92.
            QCOMPARE(details[i]->rect.top(), content.top() + 50 + 20 * i + 2);
            QVERIFY(details[i]->rect.bottom() <= content.bottom() - 20);
        }
        printed += int(details.size());
    }
    QCOMPARE(doc.pages.last().number, doc.pageCount());

    // Without the first-page header and the last-page footer.
    r.firstPageHeader = false;
    r.lastPageFooter = false;
    const Document doc2 = layout(r);
    // The page number sits in the page header and "fim" in the footer, so each one's presence
    // stands for its band. The first page loses only its header and the last page only its footer.
    QVERIFY(!doc2.pages.first().item(QStringLiteral("pagina")));
    QVERIFY(doc2.pages.first().item(QStringLiteral("fim")));
    QVERIFY(doc2.pages.last().item(QStringLiteral("pagina")));
    QVERIFY(!doc2.pages.last().item(QStringLiteral("fim")));
}

void TestReport::groupsWithTotals()
{
    RowsDataSource rows = numberedRows(5, QStringLiteral("AABBB"));
    Report r;
    r.dataSource = &rows;
    Band *g = r.addGroup(QStringLiteral("grupo"), 20, QStringLiteral("grupo"));
    g->addDataText(QStringLiteral("cabGrupo"), QRectF(0, 0, 100, 15), &rows, QStringLiteral("grupo"));
    r.addBand(BandType::Detail, QStringLiteral("detalhe"), 15)
        ->addDataText(QStringLiteral("nome"), QRectF(0, 0, 100, 15), &rows, QStringLiteral("nome"));
    Band *f = g->addFooter(QStringLiteral("rodGrupo"), 20);
    // An ordinary field in a group footer must show the group's last record. The change of group
    // is only seen on the next record, so group A's footer has to print "item 2" although "item 3"
    // is what ended it.
    f->addDataText(QStringLiteral("ultimo"), QRectF(0, 0, 100, 15), &rows, QStringLiteral("nome"));
    f->addAggregate(QStringLiteral("somaGrupo"), QRectF(100, 0, 100, 15), Aggregate::Sum, QStringLiteral("valor"),
                    QStringLiteral("#,##0.00"));
    // A count needs no field: it counts the records of the group, 2 for A and 3 for B.
    f->addAggregate(QStringLiteral("qtdGrupo"), QRectF(200, 0, 50, 15), Aggregate::Count, QString());
    r.addBand(BandType::Summary, QStringLiteral("resumo"), 20)
        ->addAggregate(QStringLiteral("total"), QRectF(100, 0, 100, 15), Aggregate::Sum, QStringLiteral("valor"),
                       QStringLiteral("#,##0.00"));

    // In printing order: heading, details, then the footer's three items. Group A sums rows 1 and
    // 2, 3 × 1000.25 = 3000.75; group B rows 3 to 5, 12 × 1000.25 = 12003; the summary has both,
    // 15003.75.
    const QStringList expected{
        "A", "item 1", "item 2", "item 2", "3.000,75", "2",
        "B", "item 3", "item 4", "item 5", "item 5", "12.003,00", "3",
        "15.003,75"};
    // Every run starts its totals from zero.
    for (int run = 0; run < 2; ++run) {
        const Document doc = layout(r);
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(doc.texts(), expected);
    }
    // The footer's texts read the last record of the group, the detail then goes on.
    QCOMPARE(rows.position(), 4);
}

void TestReport::totalsAreExact_data()
{
    QTest::addColumn<QVariantList>("parcelas");
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("total");
    // Gives the same figure n times, so the expected total is simply n times the figure.
    auto vezes = [](int n, QVariant v) { return QVariantList(n, v); };
    QTest::newRow("two of 13 digits") << vezes(2, 8765432109876.54) << "#,##0.00" << "17.530.864.219.753,08";
    QTest::newRow("three negative") << vezes(3, -7654321098765.43) << "#,##0.00" << "-22.962.963.296.296,29";
    QTest::newRow("six at the field's width") << vezes(6, -9999999999999.99) << "#,##0.00" << "-59.999.999.999.999,94";
    QTest::newRow("plain number") << vezes(3, -9999999999999.99) << "" << "-29999999999999,97";
    QVariantList alternadas;
    for (int i = 0; i < 3; ++i)
        alternadas << 1234567890123.45 << -9876543210987.65;
    // Each pair adds up to 1234567890123.45 - 9876543210987.65 = -8641975320864.20, and three
    // pairs to -25925925962592.60.
    QTest::newRow("alternating signs") << alternadas << "#,##0.00" << "-25.925.925.962.592,60";
    // This total cannot be held in a double: near 10^17 doubles lie 16 apart, and
    // 99999999999999900 is not a multiple of 16. A sum kept as a double would print other digits.
    QTest::newRow("ten thousand at the width") << vezes(10000, 9999999999999.99) << "#,##0.00"
                                               << "99.999.999.999.999.900,00";
    QTest::newRow("tenths") << vezes(10, 0.1) << "#,##0.00" << "1,00";
    QTest::newRow("six decimals") << vezes(3, 123456789.123456) << "#,##0.000000" << "370.370.367,370368";
    // The null adds nothing and does not make the total null: 5 - 7 = -2.
    QTest::newRow("integers and nulls") << QVariantList{qint64(5), QVariant(), qint64(-7)} << "#,##0" << "-2";
}

// A total prints the exact sum of its figures at any width: the report's sum
// and the database's EXACTSUM, under a mask and as a plain number.
void TestReport::totalsAreExact()
{
    QFETCH(QVariantList, parcelas);
    QFETCH(QString, mascara);
    QFETCH(QString, total);
    RowsDataSource rows({QStringLiteral("valor")});
    for (const QVariant &v : std::as_const(parcelas))
        rows.appendRow({v});
    Report r;
    // The report has no detail band. Its rows are still gone through, and the summary sums them.
    r.dataSource = &rows;
    r.addBand(BandType::Summary, QStringLiteral("resumo"), 20)
        ->addAggregate(QStringLiteral("total"), QRectF(0, 0, 300, 15), Aggregate::Sum, QStringLiteral("valor"), mascara);
    QCOMPARE(layout(r).texts(), QStringList{total});

    // The figures without a mask are checked only against the report's own sum; the database's
    // half below is run under a mask.
    if (mascara.isEmpty())
        return;
    vek::test::TestDb db;
    db.exec("CREATE TABLE Parcelas (valor REAL);");
    // One transaction holds the inserts, ten thousand in the longest case, instead of a commit for
    // each of them. It is committed before the query reads the table.
    vek::sql::Transaction t(db.connection());
    vek::sql::Query insere(db.connection(), QStringLiteral("INSERT INTO Parcelas (valor) VALUES (:v)"));
    for (const QVariant &v : std::as_const(parcelas))
        insere.bind(QStringLiteral("v"), v).exec();
    t.commit();
    QueryDataSource soma(&db.connection(), QStringLiteral("SELECT EXACTSUM(valor) AS total FROM Parcelas"));
    soma.open();
    // This report has no data source of its own, so its detail prints once, reading the single
    // record of the query opened above.
    Report s;
    s.addBand(BandType::Detail, QStringLiteral("detalhe"), 20)
        ->addDataText(QStringLiteral("total"), QRectF(0, 0, 300, 15), &soma, QStringLiteral("total"), mascara);
    QCOMPARE(layout(s).texts(), QStringList{total});
}

void TestReport::stretchingText()
{
    const QString longText = QStringLiteral("Esta justificativa é longa o bastante para ocupar várias linhas "
                                            "dentro de uma coluna estreita do relatório impresso.");
    RowsDataSource rows({QStringLiteral("texto")});
    rows.appendRow({longText});
    rows.appendRow({QStringLiteral("curto")});
    Report r;
    r.dataSource = &rows;
    Band *d = r.addBand(BandType::Detail, QStringLiteral("detalhe"), 20);
    Item *memo = d->addDataText(QStringLiteral("memo"), QRectF(10, 2, 120, 15), &rows, QStringLiteral("texto"));
    memo->wordWrap = true;
    memo->autoStretch = true;
    // The same text and width as the memo but without autoStretch, to compare how the two grow.
    Item *fixed = d->addDataText(QStringLiteral("fixo"), QRectF(200, 2, 120, 15), &rows, QStringLiteral("texto"));
    fixed->wordWrap = true;

    const Document doc = layout(r);
    const Page &p = doc.pages.first();
    const QList<const PageItem *> memos = p.named(QStringLiteral("memo"));
    QCOMPARE(memos.size(), 2);
    const PageItem &first = *memos[0];
    QVERIFY(first.lines.size() >= 3);
    // Lines break at spaces and drop them, so joining the lines with one space must give back the
    // whole text.
    QCOMPARE(first.lines.join(QLatin1Char(' ')), longText);
    for (const QString &line : first.lines)
        QVERIFY(textWidth(r.font, line) <= 120.01);
    // A line taller for each line more than its box holds: the room the box
    // had round its line stays.
    QCOMPARE(first.rect.height(), 15 + (first.lines.size() - 1) * first.lineHeight);
    // The band grew by the text's growth, so the next record starts below it.
    const double growth = first.rect.height() - 15;
    // The next record starts one band height (20) plus the growth lower; a band that kept its
    // designed height would print it over the long text.
    QCOMPARE(memos[1]->rect.top(), first.rect.top() + 20 + growth);
    // A text not made to stretch loses no line either: it grows the same way.
    const PageItem *f = p.item(QStringLiteral("fixo"));
    QCOMPARE(f->lines, first.lines);
    QCOMPARE(f->rect.height(), first.rect.height());
}

void TestReport::figuresAreNeverCut_data()
{
    QTest::addColumn<QString>("figure");
    QTest::addColumn<double>("width");
    // Figures must stay on one line whatever this flag says; the rows that set it show that it is
    // ignored for them.
    QTest::addColumn<bool>("wrapped");     // the item asks for word wrap
    QTest::addColumn<double>("points");    // the size it prints at (0: smaller than 8, not below 6)
    QTest::addColumn<bool>("fits");
    QTest::newRow("fits as designed") << QStringLiteral("-1.234,56") << 80.0 << false << 8.0 << true;
    QTest::newRow("13 digits shrink") << QStringLiteral("-9.876.543.210.987,65") << 90.0 << false << 0.0 << true;
    QTest::newRow("never wrapped") << QStringLiteral("1.234.567.890.123,45") << 90.0 << true << 0.0 << true;
    // The space before the sign is a place where a text could wrap. A percentage is kept whole
    // like the other figures and is made smaller instead.
    QTest::newRow("percent") << QStringLiteral("100,00 %") << 36.0 << false << 0.0 << true;
    QTest::newRow("too wide even at 6 points") << QStringLiteral("-99.876.543.210.987,654321") << 60.0 << true << 6.0
                                               << false;
}

void TestReport::figuresAreNeverCut()
{
    QFETCH(QString, figure);
    QFETCH(double, width);
    QFETCH(bool, wrapped);
    QFETCH(double, points);
    QFETCH(bool, fits);
    Report r;
    // Without a data source the detail band prints exactly once, which is all that a test of a
    // single label needs.
    Band *d = r.addBand(BandType::Detail, QStringLiteral("detalhe"), 15);
    Item *v = d->addLabel(QStringLiteral("valor"), QRectF(300, 0, width, 15), figure);
    v->alignment = Qt::AlignRight | Qt::AlignTop;
    v->wordWrap = wrapped;
    const Document doc = layout(r);
    const PageItem *it = doc.pages.first().item(QStringLiteral("valor"));
    // Whole, on one line, in its box.
    QCOMPARE(it->lines, QStringList{figure});
    // The box itself neither moves nor grows: a figure adapts by its font size alone, unlike a
    // text, which makes its box higher.
    QCOMPARE(it->rect, QRectF(QPointF(300, 0) + r.page.contentRect().topLeft(), QSizeF(width, 15)));
    if (points > 0)
        QCOMPARE(it->font.pointSizeF(), points);
    else
        QVERIFY(it->font.pointSizeF() < 8 && it->font.pointSizeF() >= MinimumPoints);
    // The drawn width is measured apart from the box. The comparison works both ways: a figure
    // said to fit must stay inside its box, and one said not to must really be wider. The
    // hundredth allows for rounding.
    const double drawn = textLineRects(*it).first().width();
    QCOMPARE(drawn <= width + 0.01, fits);
    // What does not fit is not cut either: it runs out of its box, toward the left.
    QCOMPARE(it->clip, fits);
    if (!fits)
        QCOMPARE(textLineRects(*it).first().right(), it->rect.right());
}

void TestReport::aRowStandsOnOneBaseline_data()
{
    QTest::addColumn<int>("alignment");
    QTest::newRow("top") << int(Qt::AlignTop);
    QTest::newRow("centre") << int(Qt::AlignVCenter);
    QTest::newRow("bottom") << int(Qt::AlignBottom);
}

void TestReport::aRowStandsOnOneBaseline()
{
    // A figure at its designed 8 points, one a narrower box prints smaller,
    // one at the smallest size, and a code too long for its box: one row,
    // one baseline, each within its own line of the row.
    QFETCH(int, alignment);
    Report r;
    Band *d = r.addBand(BandType::Detail, QStringLiteral("detalhe"), 15);
    // The same long figure stands in a box of 90 and in one of 60: in the first it stops at a size
    // between the smallest and 8 points, in the second it reaches MinimumPoints. Four different
    // cases so share one row of 15 units.
    const struct {
        const char *name, *text;
        double width;
    } boxes[] = {{"inteiro", "1.234,56", 80}, {"menor", "-9.876.543.210.987,65", 90},
                 {"minimo", "-9.876.543.210.987,65", 60}, {"codigo", "BOVESPA-SP", 55}};
    double x = 0;
    for (const auto &b : boxes) {
        Item *it = d->addLabel(QLatin1String(b.name), QRectF(x, 0, b.width, 15), QLatin1String(b.text));
        it->alignment = Qt::AlignRight | Qt::Alignment(alignment);
        x += b.width + 10;
    }
    const Page page = layout(r).pages.first();
    QList<double> baselines, sizes;
    for (const auto &b : boxes) {
        const PageItem *it = page.item(QLatin1String(b.name));
        const QRectF line = textLineRects(*it).first();
        QCOMPARE(it->rect.top(), page.content.top()); // the box stays where it was laid out
        // Smaller fonts have a smaller ascent, so placing each text by its own line box would
        // leave the baselines at different heights. What is compared is the baseline as drawn; the
        // boxes have stayed in place.
        baselines << vek::test::textBaseline(*it);
        sizes << it->font.pointSizeF();
        const double top = page.content.top();
        QVERIFY2(line.top() >= top - 0.01 && line.bottom() <= top + 15 + 0.01, b.name);
    }
    QCOMPARE(sizes.first(), 8.0);
    QVERIFY(sizes[1] < 8 && sizes[1] > MinimumPoints);
    QCOMPARE(sizes[2], MinimumPoints);
    QVERIFY(sizes[3] < 8);
    for (double b : std::as_const(baselines))
        QVERIFY2(std::abs(b - baselines.first()) < 0.05, qPrintable(QStringLiteral("%1 e %2").arg(b).arg(baselines.first())));
}

void TestReport::textsGrowAndPushDown()
{
    // A form-like band: a name too long for its box over a second row; a
    // frame round the name, a rule under the rows, a value beside the name.
    Report r;
    RowsDataSource rows({QStringLiteral("nome")});
    rows.appendRow({QStringLiteral("ADMINISTRADORA NACIONAL DE RECURSOS FINANCEIROS E PARTICIPAÇÕES")});
    rows.appendRow({QStringLiteral("CURTO")});
    r.dataSource = &rows;
    Band *d = r.addBand(BandType::Detail, QStringLiteral("detalhe"), 40);
    // How an item answers to the growing name depends on where it stands. The frame (0 to 20)
    // encloses the name's box (2 to 17) and grows with it; the items at 22 and 38 start below that
    // box and move down; the label beside it shares its row and stays.
    d->addShape(QStringLiteral("moldura"), QRectF(0, 0, 160, 20), ShapeKind::Rectangle);
    d->addDataText(QStringLiteral("nome"), QRectF(5, 2, 150, 15), &rows, QStringLiteral("nome"));
    d->addLabel(QStringLiteral("ao lado"), QRectF(200, 2, 100, 15), QStringLiteral("Valor:"));
    d->addLabel(QStringLiteral("abaixo"), QRectF(5, 22, 100, 15), QStringLiteral("Processo:"));
    d->addShape(QStringLiteral("regra"), QRectF(0, 38, 300, 1), ShapeKind::HorizontalLine);

    const Page p = layout(r).pages.first();
    const double top = r.page.contentRect().top();
    const PageItem *nome = p.named(QStringLiteral("nome"))[0];
    QVERIFY(nome->lines.size() >= 2);
    QCOMPARE(nome->lines.join(QLatin1Char(' ')),
             QStringLiteral("ADMINISTRADORA NACIONAL DE RECURSOS FINANCEIROS E PARTICIPAÇÕES"));
    // The name's box was designed 15 high. All the expected positions below are the designed ones
    // plus this growth.
    const double growth = nome->rect.height() - 15;
    QVERIFY(growth > 0);
    // What lies below moves down by the growth; the frame grows with it; the row's neighbour stays.
    QCOMPARE(p.named(QStringLiteral("abaixo"))[0]->rect.top(), top + 22 + growth);
    QCOMPARE(p.named(QStringLiteral("regra"))[0]->rect.top(), top + 38 + growth);
    QCOMPARE(p.named(QStringLiteral("moldura"))[0]->rect.height(), 20 + growth);
    QCOMPARE(p.named(QStringLiteral("ao lado"))[0]->rect.top(), top + 2);
    // The band grew as much: the next record starts below all of it.
    QCOMPARE(p.named(QStringLiteral("nome"))[1]->rect.top(), top + 40 + growth + 2);
    QCOMPARE(p.named(QStringLiteral("nome"))[1]->lines, QStringList{QStringLiteral("CURTO")});
}

void TestReport::wrappedTextPushesTheRowsBelow()
{
    // A listing's block: rows 13 apart in boxes 14 high (each reaching a unit
    // into the next), a trade name too long for its box over the share's code
    // and type, a value beside the name.
    Report r;
    Band *d = r.addBand(BandType::Detail, QStringLiteral("bloco"), 31);
    // The name's box ends at 2 + 14 = 16, one unit lower than the top of the second row at 15.
    // That row still has to count as below the name, so the overlap of one unit must not make it a
    // neighbour.
    d->addLabel(QStringLiteral("nome"), QRectF(310, 2, 160, 14),
                QStringLiteral("PETROBRAS ADMINISTRADORA NACIONAL DE RECURSOS FINANCEIROS E"));
    d->addLabel(QStringLiteral("codigo"), QRectF(310, 15, 88, 14), QStringLiteral("PETR4"));
    d->addLabel(QStringLiteral("tipo"), QRectF(400, 15, 70, 14), QStringLiteral("PN"));
    d->addLabel(QStringLiteral("valor"), QRectF(648, 2, 100, 14), QStringLiteral("1.234,56"));
    const Page p = layout(r).pages.first();
    const double top = r.page.contentRect().top();
    const PageItem *nome = p.item(QStringLiteral("nome"));
    QVERIFY(nome->lines.size() > 1);
    // The second row moves down by the name's lines past its first, clear of them.
    for (const char *abaixo : {"codigo", "tipo"}) {
        const PageItem *it = p.item(QLatin1String(abaixo));
        // The push is the height of the lines after the first: with three lines the second row
        // starts at 15 + 2 × lineHeight. The first line keeps its designed place, so it pushes
        // nothing.
        QCOMPARE(it->rect.top(), top + 15 + (nome->lines.size() - 1) * nome->lineHeight);
        QVERIFY(it->rect.top() >= textLineRects(*nome).last().bottom());
    }
    QCOMPARE(p.item(QStringLiteral("valor"))->rect.top(), top + 2);
}

void TestReport::wordsAreNotBroken_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("whole");   // every word on one line
    QTest::addColumn<double>("points"); // 0: smaller than 8, not below 6
    QTest::newRow("fits as designed") << QStringLiteral("BOVESPA") << 58.0 << true << 8.0;
    QTest::newRow("a code shrinks") << QStringLiteral("BOVESPA-SP") << 58.0 << true << 0.0;
    // The text may wrap at its spaces, but its longest word does not fit into 88 units at 8
    // points. The font shrinks until that word stands whole on a line.
    QTest::newRow("a name wraps, its longest word whole")
        << QStringLiteral("PETROBRAS ADMINISTRADORA NACIONAL") << 88.0 << true << 0.0;
    // At the smallest size 26 capitals are still wider than 40 units. Only then is the word
    // divided, as the last resort.
    QTest::newRow("broken only past 6 points") << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ") << 40.0 << false << 6.0;
}

void TestReport::wordsAreNotBroken()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(bool, whole);
    QFETCH(double, points);
    Report r;
    // The label does not ask for word wrap; the texts in boxes too narrow for them wrap all the
    // same.
    r.addBand(BandType::Detail, QStringLiteral("detalhe"), 15)
        ->addLabel(QStringLiteral("texto"), QRectF(0, 0, width, 15), text);
    const Document doc = layout(r);
    const PageItem *it = doc.pages.first().item(QStringLiteral("texto"));
    // A break at a space is undone by joining with a space, but a break inside a word leaves an
    // extra space. So the joined lines equal the text exactly when no word was broken.
    QCOMPARE(it->lines.join(QLatin1Char(' ')) == text, whole);
    for (const QString &line : it->lines)
        QVERIFY2(textWidth(it->font, line) <= width + 0.01, qPrintable(line));
    if (points > 0)
        QCOMPARE(it->font.pointSizeF(), points);
    else
        QVERIFY(it->font.pointSizeF() < 8 && it->font.pointSizeF() >= MinimumPoints);
}

void TestReport::bandsHoldTheirTexts()
{
    // A band drawn lower than its third row (as a register's guarantees were):
    // the next band starts below that row instead of over it.
    Report r;
    Band *d = r.addBand(BandType::Detail, QStringLiteral("garantia"), 38);
    // The labels start at 2, 19 and 36. The third box ends at 51, which is 13 units past the
    // band's designed height of 38.
    for (int i = 0; i < 3; ++i)
        d->addLabel(QStringLiteral("linha%1").arg(i), QRectF(30, 2 + 17 * i, 200, 15), QStringLiteral("Valor: %1").arg(i));
    r.addBand(BandType::Summary, QStringLiteral("resumo"), 20)
        ->addLabel(QStringLiteral("seguinte"), QRectF(30, 2, 200, 15), QStringLiteral("Resseguradora:"));
    const Page p = layout(r).pages.first();
    const PageItem *ultima = p.item(QStringLiteral("linha2"));
    const PageItem *seguinte = p.item(QStringLiteral("seguinte"));
    // Measured against the drawn line of the last row and not against its box: the text is what
    // must stay uncovered.
    QVERIFY(seguinte->rect.top() >= textLineRects(*ultima).first().bottom());
}

void TestReport::headingKeptWithItsFirstRow()
{
    // Groups of three rows under a tall heading: a heading never ends a page
    // without at least its first row under it.
    RowsDataSource rows = numberedRows(60, QString(20, QLatin1Char('a')) + QString(20, QLatin1Char('b'))
                                               + QString(20, QLatin1Char('c')));
    Report r;
    r.dataSource = &rows;
    // A group takes 200 + 20 × 30 = 800 units, so the headings of the later groups fall at other
    // heights of a page than the first one.
    Band *g = r.addGroup(QStringLiteral("grupo"), 200, QStringLiteral("grupo"));
    g->addDataText(QStringLiteral("cabeca"), QRectF(0, 0, 100, 15), &rows, QStringLiteral("grupo"));
    r.addBand(BandType::Detail, QStringLiteral("detalhe"), 30)
        ->addDataText(QStringLiteral("nome"), QRectF(0, 0, 100, 15), &rows, QStringLiteral("nome"));
    const Document doc = layout(r);
    QVERIFY(doc.pageCount() > 1);
    for (const Page &p : doc.pages) {
        const QList<const PageItem *> cabecas = p.named(QStringLiteral("cabeca"));
        const QList<const PageItem *> nomes = p.named(QStringLiteral("nome"));
        for (const PageItem *c : cabecas) {
            // Any row lower down on the same page will do as the heading's row, since rows of one
            // group follow their heading before another heading is printed.
            const bool temLinha = std::any_of(nomes.cbegin(), nomes.cend(),
                                              [c](const PageItem *n) { return n->rect.top() > c->rect.top(); });
            QVERIFY2(temLinha, qPrintable(QStringLiteral("página %1: grupo %2 sem linha").arg(p.number).arg(c->text)));
        }
    }
    // Every row printed once, in order.
    QStringList impressos;
    for (const Page &p : doc.pages)
        for (const PageItem *n : p.named(QStringLiteral("nome")))
            impressos << n->text;
    // A heading moved to the next page together with its row must neither lose that row nor print
    // it twice.
    QCOMPARE(impressos.size(), 60);
    QCOMPARE(impressos.last(), QStringLiteral("item 60"));
}

void TestReport::blocksGoOnUnderTheirHeadings()
{
    // A group of 100 rows and one of 50 under a heading, and a plan whose 100
    // funds print under their own heading: every page a block goes on to
    // carries its headings above its rows, as they printed (the header's hook
    // runs once per group).
    RowsDataSource rows = numberedRows(150, QString(100, QLatin1Char('A')) + QString(50, QLatin1Char('B')));
    Report r;
    r.dataSource = &rows;
    Band *g = r.addGroup(QStringLiteral("grupo"), 30, QStringLiteral("grupo"));
    g->addDataText(QStringLiteral("cabeca"), QRectF(0, 0, 100, 15), &rows, QStringLiteral("grupo"));
    // Its caption is filled by the hook below with the number of the heading printed. Repeated
    // headings must show that number unchanged.
    Item *vez = g->addLabel(QStringLiteral("vez"), QRectF(100, 0, 100, 15), QString());
    int cabecalhos = 0;
    // Runs when a group starts. A heading repeated on a later page is a copy of what was printed,
    // so the hook is not called for it and the counter ends at 2 although the pages are three or
    // more.
    g->beforePrint = [&](Band &, bool &) { vez->caption = QString::number(++cabecalhos); };
    // A child band belongs to its heading: it is repeated together with it, above the rows that go
    // on.
    g->addChild(QStringLiteral("titulos"), 15)->addLabel(QStringLiteral("titulo"), QRectF(0, 0, 100, 15), QStringLiteral("Nome"));
    r.addBand(BandType::Detail, QStringLiteral("detalhe"), 15)
        ->addDataText(QStringLiteral("nome"), QRectF(0, 0, 100, 15), &rows, QStringLiteral("nome"));
    Document doc = layout(r);
    QCOMPARE(cabecalhos, 2);
    QVERIFY(doc.pageCount() >= 3);
    QStringList impressos;
    for (const Page &p : doc.pages) {
        const QList<const PageItem *> nomes = p.named(QStringLiteral("nome"));
        QVERIFY(!nomes.isEmpty());
        for (const PageItem *n : nomes) {
            // The number after "item " tells the group: rows 1 to 100 are A's and 101 to 150 are
            // B's.
            const QString grupo = n->text.mid(5).toInt() <= 100 ? QStringLiteral("A") : QStringLiteral("B");
            const PageItem *cabeca = nullptr;
            // Ends with the last heading printed above the row. A page on which A ends and B
            // begins has two of them, and the nearest one must name the row's own group.
            for (const PageItem *c : p.named(QStringLiteral("cabeca")))
                if (c->rect.top() < n->rect.top())
                    cabeca = c;
            QVERIFY2(cabeca && cabeca->text == grupo,
                     qPrintable(QStringLiteral("página %1: %2 sem o cabeçalho %3").arg(p.number).arg(n->text, grupo)));
            const PageItem *titulo = p.item(QStringLiteral("titulo"));
            QVERIFY(titulo && titulo->rect.bottom() <= nomes.first()->rect.top());
            impressos << n->text;
        }
        // The page's headings and their numbers are paired by position: each copy of A's heading
        // has to say 1 and each of B's 2, on whatever page it stands.
        const QList<const PageItem *> cabecas = p.named(QStringLiteral("cabeca")), vezes = p.named(QStringLiteral("vez"));
        QCOMPARE(vezes.size(), cabecas.size());
        for (qsizetype i = 0; i < cabecas.size(); ++i)
            QCOMPARE(vezes[i]->text, cabecas[i]->text == QLatin1String("A") ? QStringLiteral("1") : QStringLiteral("2"));
    }
    QCOMPARE(impressos.size(), 150);
    QCOMPARE(impressos.first(), QStringLiteral("item 1"));
    QCOMPARE(impressos.last(), QStringLiteral("item 150"));

    // A sub-detail's rows go on under the sub-detail's heading, not under
    // the master's row.
    RowsDataSource planos({QStringLiteral("plano")});
    planos.appendRow({QStringLiteral("P1")});
    RowsDataSource fundos = numberedRows(100);
    Report s;
    // There is one master, so the fund rows are filled once and no beforeRows hook is needed.
    Band *sub = masterWithRows(s, planos, fundos, QStringLiteral("fundos"), QStringLiteral("valor"), QStringLiteral("#,##0.00"));
    sub->addHeader(QStringLiteral("cabFundos"), 15)->addLabel(QStringLiteral("tit"), QRectF(20, 0, 100, 15), QStringLiteral("Fundos"));
    doc = layout(s);
    // The master's row, the heading and 100 rows of 15 units make 1530, too much for one page; the
    // copy of the heading on the second adds only 15 more.
    QCOMPARE(doc.pageCount(), 2);
    for (const Page &p : doc.pages) {
        QCOMPARE(p.named(QStringLiteral("tit")).size(), 1);
        QVERIFY(p.item(QStringLiteral("tit"))->rect.bottom() <= p.item(QStringLiteral("valor"))->rect.top());
    }
    QCOMPARE(doc.pages[0].named(QStringLiteral("plano")).size(), 1);
    // The master's row is not repeated, since its band sets no headingHeight;
    // masterNamedOverItsContinuedRows has the case in which it does.
    QCOMPARE(doc.pages[1].named(QStringLiteral("plano")).size(), 0);
}

void TestReport::masterRowKeptWithItsSubDetails_data()
{
    // Masters A, B (and C) over rows of their own, A's filling the first page
    // but for B's row (and its sub-detail's heading): the master's row never
    // ends a page above the rows under it; one with no rows heads nothing.
    QTest::addColumn<bool>("cabecalho");      // the sub-detail has a header
    QTest::addColumn<QList<int>>("linhas");   // rows of each master; -n: the first page's rows less n
    QTest::addColumn<QStringList>("primeira"); // the masters on the first page
    // A's own row and its porPagina - 2 rows leave one line free. B's row would fit there but its
    // first row would not, so B goes to the second page.
    QTest::newRow("sem cabeçalho") << false << QList<int>{-2, 3} << QStringList{"A"};
    // With the heading, A takes 1 + 1 + (porPagina - 4) lines and leaves two. They would hold B's
    // row and its heading but no row under them.
    QTest::newRow("com cabeçalho") << true << QList<int>{-4, 3} << QStringList{"A"};
    // B has no rows to be kept with, so it takes the one line left on the first page, and C begins
    // the second.
    QTest::newRow("mestre sem linhas") << false << QList<int>{-2, 0, 3} << QStringList{"A", "B"};
}

void TestReport::masterRowKeptWithItsSubDetails()
{
    QFETCH(bool, cabecalho);
    QFETCH(QList<int>, linhas);
    QFETCH(QStringList, primeira);
    // Whole lines of 15 on a default page. The master's row, the sub-detail's heading and the rows
    // are all that high, so room can be counted in lines.
    const int porPagina = int(PageSetup().contentRect().height() / 15);
    RowsDataSource mestres({QStringLiteral("plano")});
    for (qsizetype i = 0; i < linhas.size(); ++i)
        mestres.appendRow({QString(QLatin1Char('A' + i))});
    RowsDataSource filhas({QStringLiteral("nome")});
    Report r;
    Band *sub = masterWithRows(r, mestres, filhas, QStringLiteral("linhas"), QStringLiteral("nome"));
    // Called for each master before its rows are printed; it empties the shared source and fills
    // it anew for the master now current. Each row carries its master's letter, by which the
    // checks below tell whose it is. A count of -2 means porPagina - 2 rows.
    sub->beforeRows = [&](Band &) {
        filhas.clearRows();
        const int n = linhas.at(mestres.position());
        for (int i = 0; i < (n < 0 ? porPagina + n : n); ++i)
            filhas.appendRow({mestres.value(QStringLiteral("plano")).toString()});
    };
    if (cabecalho)
        sub->addHeader(QStringLiteral("cabLinhas"), 15)->addLabel(QStringLiteral("tit"), QRectF(20, 0, 100, 15), QStringLiteral("Linhas"));
    const Document doc = layout(r);
    QCOMPARE(doc.pageCount(), 2);
    auto textos = [](const Page &p, const char *nome) {
        QStringList t;
        for (const PageItem *i : p.named(QLatin1String(nome)))
            t << i->text;
        return t;
    };
    QCOMPARE(textos(doc.pages[0], "plano"), primeira);
    // Every master on a page that has rows has its first rows under it there,
    // under the sub-detail's heading; a page does not repeat the master's row.
    for (const Page &p : doc.pages) {
        for (const PageItem *m : p.named(QStringLiteral("plano"))) {
            // The letter gives the master's index back: 'B' - 'A' = 1, the second entry of linhas.
            const int n = linhas.at(m->text.at(0).unicode() - 'A');
            const qsizetype suas = textos(p, "nome").count(m->text);
            QVERIFY2(n == 0 || suas > 0, qPrintable(QStringLiteral("página %1: %2 sem linhas").arg(p.number).arg(m->text)));
        }
        // One heading for each master on the page: none is missing over the rows, and none stands
        // without a master. This holds for the case used here, in which both masters have rows.
        if (cabecalho)
            QCOMPARE(p.named(QStringLiteral("tit")).size(), p.named(QStringLiteral("plano")).size());
    }
    // The two pages together name each master once, so a master whose rows went on to the second
    // page was not named again there.
    QCOMPARE(textos(doc.pages[0], "plano").size() + textos(doc.pages[1], "plano").size(), linhas.size());
}

void TestReport::masterNamedOverItsContinuedRows_data()
{
    // Masters A, B... over rows of their own: n rows, or (-1) as many as
    // leave room for the next master's row but not for its first row too.
    QTest::addColumn<QList<int>>("linhas");
    // 130 rows of 15 are 1950 units, so the one master's rows cover the first page, a whole second
    // one and part of a third.
    QTest::newRow("um mestre em três páginas") << QList<int>{130};
    QTest::newRow("o segundo em duas páginas") << QList<int>{10, 60, 2};
    // The -1 is turned into a count by the hook below, which knows the page height. B then cannot
    // start on the first page.
    QTest::newRow("o segundo vai à página seguinte com sua primeira linha") << QList<int>{-1, 5};
}

void TestReport::masterNamedOverItsContinuedRows()
{
    // The top of a master's row names it (headingHeight): on a page its rows
    // go on to it stands again above them and the sub-detail's heading, as
    // it printed; the rest of the row prints once. A master's row that goes
    // to the next page with its first row prints once there.
    QFETCH(QList<int>, linhas);
    const double detalhe = 40, altura = PageSetup().contentRect().height();
    RowsDataSource mestres({QStringLiteral("plano")});
    for (qsizetype i = 0; i < linhas.size(); ++i)
        mestres.appendRow({QString(QLatin1Char('A' + i))});
    RowsDataSource filhas({QStringLiteral("nome")});
    Report r;
    masterWithRows(r, mestres, filhas, QStringLiteral("linhas"), QStringLiteral("nome"));
    // masterWithRows made the master's band 15 high. Here it becomes 40, with a second text lower
    // down that must not be repeated.
    Band *d = r.band(QStringLiteral("detalhe"));
    d->height = detalhe;
    // Only what lies in the top 17 units is repeated on a following page: the name (0 to 15) is in
    // it, the text at 20 is not.
    d->headingHeight = 17;
    d->addDataText(QStringLiteral("resto"), QRectF(0, 20, 100, 15), &mestres, QStringLiteral("plano"));
    Band *sub = r.band(QStringLiteral("linhas"));
    sub->addHeader(QStringLiteral("cabLinhas"), 15)->addLabel(QStringLiteral("tit"), QRectF(20, 0, 100, 15), QStringLiteral("Linhas"));
    sub->beforeRows = [&](Band &) {
        filhas.clearRows();
        // For -1, A's row (40), the heading (15) and the rows leave at least 55 and less than 70
        // units. B needs 40 + 15 + 15 = 70 for its row, the heading and a first row, so it has to
        // move on.
        const int n = linhas.at(mestres.position());
        // The first page keeps 40 to 69 units below this master's last row.
        const int cabem = n < 0 ? int((altura - detalhe - 15 - 55) / 15) : n;
        for (int i = 0; i < cabem; ++i)
            filhas.appendRow({mestres.value(QStringLiteral("plano")).toString()});
    };
    const Document doc = layout(r);
    QVERIFY(doc.pageCount() > 1);
    QStringList restos, todas;
    for (const Page &p : doc.pages) {
        QList<const PageItem *> itens;
        for (const char *nome : {"plano", "resto", "tit", "nome"})
            itens += p.named(QLatin1String(nome));
        // Reading from top to bottom turns the page into a sequence the loop below can follow. The
        // sort is stable, so items at one height keep the order in which the names were collected,
        // the master first.
        std::stable_sort(itens.begin(), itens.end(), [](const auto *a, const auto *b) { return a->rect.top() < b->rect.top(); });
        const QString pagina = QStringLiteral("página %1: ").arg(p.number);
        // Both start empty on each page. A row at the top of a continued page therefore fails
        // unless the master and the heading were printed again above it.
        QString mestre, titulo; // the master named above, the heading over its rows
        QStringList nomeados;
        for (const PageItem *i : itens) {
            if (i->name == QLatin1String("plano")) {
                QVERIFY2(!nomeados.contains(i->text), qPrintable(pagina + i->text + " nomeado duas vezes"));
                nomeados << (mestre = i->text);
                // A new master cancels the heading seen before: its rows need a heading of their
                // own, below its name.
                titulo.clear();
            } else if (i->name == QLatin1String("resto")) {
                restos << i->text;
            } else if (i->name == QLatin1String("tit")) {
                titulo = mestre;
            } else {
                // Both have to agree with the row's letter: mestre is the last master named above
                // it, and titulo says that the heading came after that name.
                QVERIFY2(i->text == mestre && titulo == mestre,
                         qPrintable(pagina + "linha de " + i->text + " sob " + (mestre.isEmpty() ? "nenhum mestre" : mestre)));
                todas << i->text;
            }
        }
    }
    // The expected list repeats each letter as often as it was printed. Comparing it with the rows
    // in printing order shows that the masters' rows are not mixed and follow the order of the
    // masters.
    QStringList esperadas, mestresImpressos;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        mestresImpressos << QString(QLatin1Char('A' + i));
        esperadas += QStringList(todas.count(mestresImpressos.last()), mestresImpressos.last());
        QVERIFY(todas.count(mestresImpressos.last()) > 0);
    }
    QCOMPARE(todas, esperadas);
    // The lower part of the master's row appears once for each master, however many pages its rows
    // take.
    QCOMPARE(restos, mestresImpressos);
    if (linhas.first() < 0)
        QCOMPARE(doc.pages[1].named(QStringLiteral("resto")).size(), 1);
}

void TestReport::totalsKeepWithTheirLastRow_data()
{
    // Rows that fill the first page exactly: the total under them does not fit.
    QTest::addColumn<QString>("total");
    QTest::addColumn<double>("altura");
    QTest::addColumn<int>("linhasNaSegunda"); // rows on the second page, above the total
    // The first page would be full with the last row on it. The total takes that row along, so one
    // row stands above it on the second page instead of a total alone.
    QTest::newRow("resumo") << "resumo" << 20.0 << 1;
    QTest::newRow("rodapé do grupo") << "rodape" << 20.0 << 1;
    QTest::newRow("linha de total") << "linha" << 15.0 << 1;
    // A total that does not fit with its last row even on a page of its own.
    QTest::newRow("resumo maior que a página") << "resumo" << 1000.0 << 0;
}

void TestReport::totalsKeepWithTheirLastRow()
{
    QFETCH(QString, total);
    QFETCH(double, altura);
    QFETCH(int, linhasNaSegunda);
    const int porPagina = int(PageSetup().contentRect().height() / 15);
    // In the "linha" case the total is itself a record, so one more is needed: porPagina rows to
    // fill the page and one to be their total.
    RowsDataSource rows = numberedRows(total == QLatin1String("linha") ? porPagina + 1 : porPagina);
    Report r;
    r.dataSource = &rows;
    // The rows have no group letter, so they form a single group, and its heading of height 0
    // takes no room. It is there to carry the footer of the "rodape" case.
    Band *g = r.addGroup(QStringLiteral("grupo"), 0, QStringLiteral("grupo"));
    Band *det = r.addBand(BandType::Detail, QStringLiteral("detalhe"), 15);
    det->addDataText(QStringLiteral("nome"), QRectF(0, 0, 100, 15), &rows, QStringLiteral("nome"));
    Band *soma = nullptr;
    // Three ways to print a total. The summary and the group footer are kept with the last row by
    // the layout itself; a detail row acting as a total has to say so through keepWithPrevious.
    // Its hook sets that for position porPagina, counted from 0, which is the extra record.
    if (total == QLatin1String("resumo"))
        soma = r.addBand(BandType::Summary, QStringLiteral("resumo"), altura);
    else if (total == QLatin1String("rodape"))
        soma = g->addFooter(QStringLiteral("rodape"), altura);
    else // the last record is the total row, told by the detail's hook
        det->beforePrint = [&](Band &b, bool &) { b.keepWithPrevious = rows.position() == porPagina; };
    if (soma)
        soma->addAggregate(QStringLiteral("total"), QRectF(100, 0, 100, 15), Aggregate::Sum, QStringLiteral("valor"),
                           QStringLiteral("#,##0.00"));
    const Document doc = layout(r);
    QCOMPARE(doc.pageCount(), 2);
    // Without a total band the last detail on the second page is the total row, so it is taken off
    // before the rows are counted.
    const int ultimas = int(doc.pages[1].named(QStringLiteral("nome")).size()) - (soma ? 0 : 1);
    QCOMPARE(ultimas, linhasNaSegunda);
    QCOMPARE(doc.pages[0].named(QStringLiteral("nome")).size() + ultimas, qsizetype(porPagina));
    if (soma)
        QCOMPARE(doc.pages[1].named(QStringLiteral("total")).size(), 1);
}

void TestReport::longTextGoesOnOverPages()
{
    QStringList words;
    for (int i = 0; i < 1500; ++i)
        words << QStringLiteral("palavra%1").arg(i);
    RowsDataSource rows({QStringLiteral("texto")});
    rows.appendRow({words.join(QLatin1Char(' '))});
    rows.appendRow({QStringLiteral("depois")});
    Report r;
    r.dataSource = &rows;
    r.addBand(BandType::PageHeader, QStringLiteral("cabecalho"), 40)
        ->addLabel(QStringLiteral("titulo"), QRectF(0, 0, 200, 15), QStringLiteral("Justificativas"));
    Band *d = r.addBand(BandType::Detail, QStringLiteral("detalhe"), 20);
    // 1500 words in a column 300 wide give a text higher than a page. One item so has to be
    // divided, its pieces keeping the name "memo" on each page.
    Item *memo = d->addDataText(QStringLiteral("memo"), QRectF(0, 2, 300, 15), &rows, QStringLiteral("texto"));
    memo->wordWrap = true;
    memo->autoStretch = true;

    const Document doc = layout(r);
    QVERIFY(doc.pageCount() >= 3);
    QStringList printed;
    for (const Page &p : doc.pages) {
        QCOMPARE(p.text(QStringLiteral("titulo")), QStringLiteral("Justificativas"));
        for (const PageItem *it : p.named(QStringLiteral("memo"))) {
            // Each piece has to end inside the content area. The page header checked above it
            // shows that the pages a text runs on to are normal pages.
            QVERIFY(it->rect.bottom() <= r.page.contentRect().bottom() + 0.01);
            // Collects the lines of the pieces, page after page, so that they can be joined into
            // the original sequence of words; a line lost or repeated at a page break would shift
            // the words after it.
            printed << it->lines;
        }
    }
    // Every word once, in order; the last record follows the rest of the text.
    QCOMPARE(printed.join(QLatin1Char(' ')).split(QLatin1Char(' ')).mid(0, words.size()), words);
    QCOMPARE(printed.last(), QStringLiteral("depois"));
}

void TestReport::hooksAndChildBands()
{
    RowsDataSource rows = numberedRows(4);
    Report r;
    r.dataSource = &rows;
    Band *d = r.addBand(BandType::Detail, QStringLiteral("detalhe"), 15);
    Item *nome = d->addDataText(QStringLiteral("nome"), QRectF(0, 0, 100, 15), &rows, QStringLiteral("nome"));
    Item *vazio = d->addLabel(QStringLiteral("vazio"), QRectF(100, 0, 100, 15), QString());
    Band *c = d->addChild(QStringLiteral("filho"), 15);
    c->addLabel(QStringLiteral("obs"), QRectF(0, 0, 100, 15), QStringLiteral("obs"));

    int emptyCalls = 0;
    vazio->onPrint = [&](Item &, QString &) { ++emptyCalls; };
    // Record 2 is left out with its child; record 3 gets another text.
    d->beforePrint = [&](Band &, bool &print) { print = rows.position() != 1; };
    nome->onPrint = [&](Item &, QString &text) {
        if (text == QLatin1String("item 3"))
            text = QStringLiteral("terceiro");
    };
    int childPrints = 0;
    // Counts only bands really printed: four records less the one left out give 3, since a child
    // goes with its parent.
    c->afterPrint = [&](Band &) { ++childPrints; };

    const Document doc = layout(r);
    // The label without a text still leaves an item with an empty text on the page, hence the
    // empty strings. Record 2 is missing altogether, with its label and its child.
    QCOMPARE(doc.texts(), (QStringList{"item 1", "", "obs", "terceiro", "", "obs", "item 4", "", "obs"}));
    // The hook of an item whose text is empty is not called, although the item is on the page
    // three times.
    QCOMPARE(emptyCalls, 0);
    QCOMPARE(childPrints, 3);
    const Page &p = doc.pages.first();
    QCOMPARE(p.named(QStringLiteral("obs"))[0]->rect.top(), p.named(QStringLiteral("nome"))[0]->rect.top() + 15);

    // A hook may leave an item out.
    nome->onPrint = [](Item &it, QString &text) { it.enabled = text != QLatin1String("item 1"); };
    // The hook sets enabled from the record's text on each call. The item is one object shared by
    // the records, so a value set for one record would otherwise remain for the next.
    QVERIFY(!layout(r).texts().contains(QStringLiteral("item 1")));
    // A column taken away at run time by giving it no width.
    nome->onPrint = nullptr;
    // An item without width leaves nothing on the page, not even an empty entry, as the lookup by
    // name below shows.
    nome->rect.setWidth(0);
    QVERIFY(layout(r).pages.first().named(QStringLiteral("nome")).isEmpty());
}

void TestReport::forcedPagesAndRenumbering()
{
    // Each group starts on a page of its own.
    RowsDataSource rows = numberedRows(6, QStringLiteral("AABBBC"));
    Report r;
    r.dataSource = &rows;
    Band *header = r.addBand(BandType::PageHeader, QStringLiteral("cabecalho"), 20);
    header->addSystemData(QStringLiteral("pagina"), QRectF(0, 0, 100, 15), SystemField::PageNumber);
    Band *g = r.addGroup(QStringLiteral("grupo"), 20, QStringLiteral("grupo"));
    // The groups A, B and C give three pages and not four: the first group uses the page already
    // begun instead of leaving it blank.
    g->forceNewPage = true;
    g->addDataText(QStringLiteral("cabGrupo"), QRectF(0, 0, 100, 15), &rows, QStringLiteral("grupo"));
    Band *d = r.addBand(BandType::Detail, QStringLiteral("detalhe"), 15);
    d->addDataText(QStringLiteral("nome"), QRectF(0, 0, 100, 15), &rows, QStringLiteral("nome"));
    const Document doc = layout(r);
    QCOMPARE(doc.pageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(doc.pages[i].text(QStringLiteral("cabGrupo")), QString(QChar(u'A' + i)));
        QCOMPARE(doc.pages[i].text(QStringLiteral("pagina")), QString::number(i + 1));
    }

    // The page header's hook numbers every group's pages from 1.
    header->beforePrint = [&](Band &, bool &) {
        if (r.pageNumber() > 1)
            r.setPageNumber(1);
    };
    // The hook runs before the header's texts are read, so a page that would be 2 is set back to 1
    // in time to print it. Both the number kept in the page and the one printed have to follow.
    for (const Page &p : layout(r).pages) {
        QCOMPARE(p.number, 1);
        QCOMPARE(p.text(QStringLiteral("pagina")), QStringLiteral("1"));
    }

    // A new page asked for from a hook comes before the next band.
    header->beforePrint = nullptr;
    // With this off again the six rows fit on one page, so the second page below can only come
    // from newPage().
    g->forceNewPage = false;
    d->beforePrint = [&](Band &, bool &) {
        if (rows.value(QStringLiteral("nome")) == QLatin1String("item 4"))
            r.newPage();
    };
    // The hook asks for the page while item 4 is about to be printed. The break comes before that
    // band, so item 4 opens page 2 instead of closing page 1.
    const Document asked = layout(r);
    QCOMPARE(asked.pageCount(), 2);
    QCOMPARE(asked.pages[1].named(QStringLiteral("nome")).first()->text, QStringLiteral("item 4"));
}

void TestReport::compositeAndPaper()
{
    RowsDataSource a = numberedRows(1), b = numberedRows(1);
    Report ra, rb;
    ra.dataSource = &a;
    rb.dataSource = &b;
    rb.page.paper = PaperSize::Letter;
    rb.page.orientation = Orientation::Landscape;
    for (Report *r : {&ra, &rb}) {
        r->addBand(BandType::PageHeader, QStringLiteral("cabecalho"), 20)
            ->addSystemData(QStringLiteral("pagina"), QRectF(0, 0, 100, 15), SystemField::PageNumber,
                            QStringLiteral("Pág: "));
        r->addBand(BandType::Detail, QStringLiteral("detalhe"), 15);
    }
    // The first report is in the list twice: it is laid out again for the third page. Page numbers
    // run through the parts, hence "Pág: 3" there.
    const Document doc = layout(QList<Report *>{&ra, &rb, &ra});
    QCOMPARE(doc.pageCount(), 3);
    QCOMPARE(doc.pages[2].text(QStringLiteral("pagina")), QStringLiteral("Pág: 3"));
    QCOMPARE(doc.pages[0].size, QSizeF(mmToUnits(210), mmToUnits(297)));
    // Units are 96 to the inch: Letter is 11 by 8.5 inches, so lying on its side it is 1056 by
    // 816.
    QCOMPARE(doc.pages[1].size, QSizeF(1056, 816));
    QCOMPARE(doc.pages[1].orientation, Orientation::Landscape);
    // The content width follows the turned page: the long side less the margins of 10 mm left and
    // right.
    QCOMPARE(rb.page.contentWidth(), 1056 - 2 * mmToUnits(10));
    // In a PDF every page keeps its own paper and orientation.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("partes.pdf"));
    writePdf(doc, pdf);
    const vek::test::ToolRun info = vek::test::runTool(
        QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("3"), pdf},
        {}, 30000);
    QVERIFY2(info.started && info.exitCode == 0, info.err.constData());
    const QString sizes = QString::fromUtf8(info.out);
    QVERIFY2(sizes.contains(QRegularExpression(QStringLiteral("Page +1 size: +595\\S* x 84\\S* pts \\(A4\\)"))), qPrintable(sizes));
    // PDF sizes are in points, 72 to the inch: 1056 × 72 / 96 = 792 and 816 × 72 / 96 = 612. The
    // page written between two A4 pages must not take over their size.
    QVERIFY2(sizes.contains(QRegularExpression(QStringLiteral("Page +2 size: +792 x 612"))), qPrintable(sizes));
    QVERIFY2(sizes.contains(QRegularExpression(QStringLiteral("Page +3 size: +595\\S* x 84\\S* pts \\(A4\\)"))), qPrintable(sizes));

    // A report with no rows prints its frame, or nothing at all.
    RowsDataSource none({QStringLiteral("nome")});
    ra.dataSource = &none;
    // An empty source still gives one page with the page header on it, until printIfEmpty is
    // turned off.
    QCOMPARE(layout(ra).pageCount(), 1);
    ra.printIfEmpty = false;
    QCOMPARE(layout(ra).pageCount(), 0);
}

void TestReport::subDetail()
{
    RowsDataSource planos({QStringLiteral("plano")});
    planos.appendRow({QStringLiteral("P1")});
    planos.appendRow({QStringLiteral("P2")});
    planos.appendRow({QStringLiteral("P3")});
    const QList<QVariantList> all{{"P1", 10.0}, {"P1", 5.5}, {"P3", 1.0}};
    RowsDataSource fundos({QStringLiteral("plano"), QStringLiteral("valor")});

    Report r;
    Band *sub = masterWithRows(r, planos, fundos, QStringLiteral("fundos"), QStringLiteral("valor"), QStringLiteral("0.00"));
    // Stands for a query that depends on the master: it keeps only the funds whose plan is the
    // current one. P2 has none, so its source stays empty.
    sub->beforeRows = [&](Band &) {
        fundos.clearRows();
        for (const QVariantList &row : all)
            if (row[0] == planos.value(QStringLiteral("plano")))
                fundos.appendRow(row);
    };
    sub->addHeader(QStringLiteral("cabFundos"), 15)->addLabel(QStringLiteral("tit"), QRectF(20, 0, 100, 15), QStringLiteral("Fundos"));
    // The sum names its own source because the report's source is the masters. It starts anew for
    // each master: 10 + 5.5 = 15.5 for P1, then 1 for P3.
    sub->addFooter(QStringLiteral("rodFundos"), 15)
        ->addAggregate(QStringLiteral("soma"), QRectF(20, 0, 100, 15), Aggregate::Sum, QStringLiteral("valor"),
                       QStringLiteral("0.00"), &fundos);

    // P2 prints only its own row: a sub-detail without rows leaves out its heading and its footer
    // too.
    QCOMPARE(layout(r).texts(),
             (QStringList{"P1", "Fundos", "10,00", "5,50", "15,50", "P2", "P3", "Fundos", "1,00", "1,00"}));
}

void TestReport::displayValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    QTest::newRow("null") << QVariant() << int(vek::FieldType::Float) << "#,##0.00" << "";
    // A null prints as nothing even under a mask, and not as 0,00.
    QTest::newRow("general float") << QVariant(1234.5) << int(vek::FieldType::Float) << "" << "1234,5";
    QTest::newRow("mask") << QVariant(1234567.891) << int(vek::FieldType::Unknown) << "#,##0.00" << "1.234.567,89";
    QTest::newRow("integer") << QVariant(qint64(42)) << int(vek::FieldType::Integer) << "" << "42";
    // With no field type to go by, a text in the ISO form of a date is recognised as one and
    // printed day first.
    QTest::newRow("ISO date text") << QVariant("2009-07-01") << int(vek::FieldType::Unknown) << "" << "01/07/2009";
    QTest::newRow("date mask") << QVariant("2009-07-01") << int(vek::FieldType::Date) << "mm/yyyy" << "07/2009";
    QTest::newRow("date and time") << QVariant("2009-07-01 15:30:00") << int(vek::FieldType::DateTime) << ""
                                   << "01/07/2009 15:30:00";
    // True is stored as -1 here, and it prints as the word and not as the number.
    QTest::newRow("Boolean") << QVariant(qint64(-1)) << int(vek::FieldType::Boolean) << "" << "True";
    QTest::newRow("text") << QVariant("0010") << int(vek::FieldType::String) << "" << "0010";
    // A total summed exactly keeps its digits; codes and masked texts stay texts.
    vek::text::Decimal total;
    // Parsed from a text with a decimal comma, so no double comes between the digits and the
    // value.
    QVERIFY(vek::text::Decimal::parse("-22962963296296,29", &total));
    QTest::newRow("exact total") << QVariant::fromValue(total) << int(vek::FieldType::Float) << "#,##0.00"
                                 << "-22.962.963.296.296,29";
    QTest::newRow("exact total, plain") << QVariant::fromValue(total) << int(vek::FieldType::Float) << ""
                                        << "-22962963296296,29";
    // A sum can arrive as a text with a decimal point. The numeric mask makes it a number, and its
    // 16 digits are kept.
    QTest::newRow("sum's text under a mask") << QVariant("17530864219753.08") << int(vek::FieldType::Unknown)
                                             << "#,##0.00" << "17.530.864.219.753,08";
    QTest::newRow("sum's text in a number field") << QVariant("-0.5") << int(vek::FieldType::Float) << "" << "-0,5";
    // The leading zeros mark a code. It stays as it is even under a numeric mask, where a number
    // would have printed 10,00.
    QTest::newRow("code under a mask") << QVariant("0010") << int(vek::FieldType::Unknown) << "#,##0.00" << "0010";
    // A mask for codes is not a number format: the digits pass through unchanged instead of being
    // rounded or grouped.
    QTest::newRow("digits under a CNPJ mask") << QVariant("12345678000199") << int(vek::FieldType::Unknown)
                                              << "##.###.###/####-##" << "12345678000199";
}

void TestReport::displayValues()
{
    QFETCH(QVariant, value);
    QFETCH(int, type);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(displayValue(value, vek::FieldType(type), pattern), expected);
}

void TestReport::queryDataSource()
{
    vek::test::TestDb db;
    db.exec("INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2009-07-01', 'Seguradora A');"
            "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2009-08-01', 'Seguradora A');");
    QueryDataSource q(&db.connection(), "SELECT entCodigo, ENTNOME, mrfMesAno, 2.5 * 2 AS dobro FROM Entidades "
                                        "WHERE entCodigo = :entCodigo ORDER BY mrfMesAno");
    // The function is given the source and reads the current record, so its result changes with
    // each next(): 07/2009 on the first record, 08/2009 on the second.
    q.addCalculatedField(QStringLiteral("MesFormat"), [](const DataSource &ds) {
        return displayValue(ds.value(QStringLiteral("mrfMesAno")), vek::FieldType::Date, QStringLiteral("mm/yyyy"));
    });
    // Parameter names are matched without regard to case: this one is :entCodigo in the SQL. Field
    // names are looked up in the same way below.
    q.params().set(QStringLiteral("ENTCODIGO"), QStringLiteral("01234"));
    q.open();
    QCOMPARE(q.recordCount(), 2);
    QCOMPARE(q.fieldType(QStringLiteral("MRFMESANO")), vek::FieldType::Date);
    QCOMPARE(q.displayText(QStringLiteral("mrfMesAno")), QStringLiteral("01/07/2009"));
    // 2.5 * 2 prints as 5 without a format; a display format set afterwards acts at once, without
    // opening the query again.
    QCOMPARE(q.displayText(QStringLiteral("dobro")), QStringLiteral("5"));
    q.setDisplayFormat(QStringLiteral("dobro"), QStringLiteral("0.00"));
    QCOMPARE(q.displayText(QStringLiteral("dobro")), QStringLiteral("5,00"));
    q.next();
    QCOMPARE(q.displayText(QStringLiteral("MesFormat")), QStringLiteral("08/2009"));
    // Goes past the second and last record. The source is then at its end but still answers with
    // the last record's values, which is what lets bands printed after the rows read them.
    q.next();
    QVERIFY(q.eof());
    QCOMPARE(q.value(QStringLiteral("entNome")).toString(), QStringLiteral("Seguradora A")); // last record stays
    // A name that is not a field raises an error while the query is open; after close() a field
    // that did exist gives null instead.
    QVERIFY_THROWS_EXCEPTION(vek::DatabaseError, q.value(QStringLiteral("semCampo")));
    q.close();
    QVERIFY(q.value(QStringLiteral("entCodigo")).isNull());

    QueryDataSource bad(&db.connection(), "SELECT * FROM TabelaQueNaoExiste");
    // The SQL is checked when the source is opened: making the object with a wrong table name does
    // not fail.
    QVERIFY_THROWS_EXCEPTION(vek::DatabaseError, bad.open());
}

void TestReport::dataSetSource()
{
    // A report over a dataset prints its filtered records with the fields' display formats.
    vek::test::TestDb db;
    db.exec("INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2009-07-01', 'Seguradora A');"
            "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2009-08-01', 'Seguradora A');"
            "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('05555', '2009-08-01', 'Outra');");
    vek::data::DataSet ds(db.connection(), "SELECT entCodigo, mrfMesAno FROM Entidades ORDER BY entCodigo, mrfMesAno");
    ds.open();
    // The format belongs to the field, so it is set once the dataset is open and its fields are
    // there. The report's item has no mask of its own and takes this one.
    ds.fieldByName(QStringLiteral("mrfMesAno")).setDisplayFormat(QStringLiteral("mm/yyyy"));
    // The filter's text and its switch are separate: it takes effect with setFiltered. Unfiltered,
    // the third record would add a second 08/2009.
    ds.setFilter(QStringLiteral("entCodigo = '01234'"));
    ds.setFiltered(true);
    DataSetSource src(ds);
    Report r;
    r.dataSource = &src;
    r.addBand(BandType::Detail, QStringLiteral("detalhe"), 20)
        ->addDataText(QStringLiteral("mes"), QRectF(0, 2, 100, 15), &src, QStringLiteral("mrfMesAno"));
    const Document doc = layout(r);
    QStringList meses;
    for (const PageItem *it : doc.pages.first().named(QStringLiteral("mes")))
        meses << it->text;
    QCOMPARE(meses, (QStringList{"07/2009", "08/2009"}));
}

void TestReport::pdfAndPrinter()
{
    RowsDataSource rows = numberedRows(3);
    Report r;
    r.title = QStringLiteral("Relação de itens");
    r.dataSource = &rows;
    r.addBand(BandType::Title, QStringLiteral("titulo"), 30)
        ->addLabel(QStringLiteral("lblTitulo"), QRectF(0, 0, 300, 20), QStringLiteral("Relação de Prêmios"));
    Band *d = r.addBand(BandType::Detail, QStringLiteral("detalhe"), 15);
    d->addDataText(QStringLiteral("nome"), QRectF(0, 0, 100, 15), &rows, QStringLiteral("nome"));
    Item *v = d->addDataText(QStringLiteral("valor"), QRectF(100, 0, 100, 15), &rows, QStringLiteral("valor"),
                             QStringLiteral("#,##0.00"));
    v->alignment = Qt::AlignRight | Qt::AlignTop;
    d->addShape(QStringLiteral("linha"), QRectF(0, 14, 200, 1), ShapeKind::HorizontalLine);
    const Document doc = layout(r);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("itens.pdf"));
    // Reading the file back as text shows that accented letters survive as characters and not just
    // as shapes. The last value expected, 3.000,75, is 3 × 1000.25 through the mask.
    writePdf(doc, pdf);
    const QString text = vek::test::pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Relação de Prêmios")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("item 3")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("3.000,75")), qPrintable(text));

    // Without a system printer (as a start without one leaves it) the PDF file
    // is the printer: printing asks for the file instead of failing.
    QPrinter &printer = currentPrinter();
    // The order matters: an empty file name puts a QPrinter back to its native format, so PDF has
    // to be set after it.
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::PdfFormat);
    QVERIFY(printerReady());
    const QString printed = dir.filePath(QStringLiteral("impresso.pdf"));
    {
        // The answer is queued before print() is called, since the question for the file comes up
        // inside that call.
        vek::test::DialogScript script;
        script.saveFile(printed);
        print(doc);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // The printer outlives this test, so the file name is taken out again for the tests that
    // follow.
    printer.setOutputFileName(QString());
    QVERIFY(vek::test::pdfText(printed).contains(QStringLiteral("2.000,50")));
}

void TestReport::pageChecksReadTheDrawing_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("fault"); // what the check finds in the file; empty: nothing
    QTest::newRow("texts fitted to their boxes, 6 to 11 points") << QStringLiteral("ajustados") << QString();
    // These rows test the checks themselves: each draws one known fault and expects the message
    // for it, so a check that found nothing would be noticed. The first row is the opposite case,
    // tight but correct.
    QTest::newRow("over each other") << QStringLiteral("sobrepostos") << QStringLiteral(" sobre ");
    QTest::newRow("headings that touch") << QStringLiteral("encostados") << QStringLiteral(" encostado a ");
    QTest::newRow("a figure too wide even at 6 points") << QStringLiteral("largo")
                                                         << QStringLiteral("mais largo que sua caixa");
}

void TestReport::pageChecksReadTheDrawing()
{
    // The page is printed into a PDF file and read back from it: what the
    // engine laid out must be what is drawn.
    QFETCH(QString, page);
    QFETCH(QString, fault);
    Report r;
    Band *d = r.addBand(BandType::Detail, QStringLiteral("detalhe"), 400);
    auto label = [d](const QString &name, const QRectF &box, const QString &text, Qt::Alignment a = Qt::AlignLeft) {
        Item *it = d->addLabel(name, box, text);
        it->alignment = a | Qt::AlignTop;
        return it;
    };
    if (page == QLatin1String("ajustados")) {
        // Each text in a box just as wide as the engine measures it.
        const QString text = QStringLiteral("Quadro 23S - Demonstração do Resultado - Seguros e Previdência");
        double y = 0;
        // Seven sizes, each plain and bold, give 14 labels 22 units apart: 308 units, within the
        // band's 400.
        for (const double points : {6.0, 6.7, 7.0, 8.0, 9.0, 10.0, 11.0})
            for (const bool bold : {false, true}) {
                const QFont font = designFont(QStringLiteral("Arial"), points, bold);
                const QString name = QStringLiteral("t%1%2").arg(points).arg(bold ? "b" : "");
                // The box is exactly as wide as the text is measured, with nothing to spare. Were
                // the text drawn wider in the PDF than measured, it would show as a fault here.
                label(name, QRectF(0, y, textWidth(font, text), 20), text, Qt::AlignRight)->font = font;
                y += 22;
            }
    } else if (page == QLatin1String("sobrepostos")) {
        // The boxes cover 0 to 15 and 6 to 21 at the same left edge, so the two texts run over
        // each other for part of their height.
        label(QStringLiteral("a"), QRectF(0, 0, 100, 15), QStringLiteral("Cartório"));
        label(QStringLiteral("b"), QRectF(0, 6, 100, 15), QStringLiteral("Registro"));
    } else if (page == QLatin1String("encostados")) {
        // The first text ends at the right edge of its box, at 100, and the second begins at 102.
        // Two units between them are too few to tell the columns apart.
        label(QStringLiteral("a"), QRectF(0, 0, 100, 15), QStringLiteral("Valor Unitário"), Qt::AlignRight);
        label(QStringLiteral("b"), QRectF(102, 0, 90, 15), QStringLiteral("Data de Emissão"));
    } else {
        // The figure cannot shrink enough for 40 units and runs out to the left. The box starts at
        // 100, so it is still on the page and nothing else stands in its way.
        label(QStringLiteral("a"), QRectF(100, 0, 40, 15), QStringLiteral("-9.876.543.210.987,65"), Qt::AlignRight);
    }
    const Document doc = layout(r);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("pagina.pdf"));
    writePdf(doc, pdf);
    const QStringList faults = vek::test::printedPageFaults(doc, pdf, page);
    // A faulty page must give exactly one message of the expected kind; a second one would mean
    // that the check sees faults that were not drawn.
    if (fault.isEmpty())
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    else
        QVERIFY2(faults.size() == 1 && faults.first().contains(fault), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestReport::printingToAFileAsksItsName()
{
    // A printer pointed at a file: each direct print asks for the file's
    // name, and a run of prints goes into one document.
    auto documento = [](const QString &texto) {
        Report r;
        r.title = texto;
        r.addBand(BandType::Detail, QStringLiteral("detalhe"), 15)
            ->addLabel(QStringLiteral("rotulo"), QRectF(0, 0, 300, 15), texto);
        return layout(r);
    };
    QTemporaryDir dir;
    // Gives an empty array when the file cannot be opened, so a missing file does not match the
    // contents compared below.
    auto le = [&dir](const char *nome) {
        QFile f(dir.filePath(QLatin1String(nome)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    {
        QFile f(dir.filePath(QStringLiteral("anterior.pdf")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // These bytes are not a PDF; they only have to be still there after the prints that
        // follow.
        f.write("a print of earlier");
    }
    QPrinter &printer = currentPrinter();
    // Runs on each way out, also when a check above the end fails, so a later test does not find
    // the printer pointed into a folder already removed.
    const auto restaura = qScopeGuard([&printer] { printer.setOutputFileName(QString()); });
    printer.setOutputFileName(dir.filePath(QStringLiteral("anterior.pdf")));

    {
        vek::test::DialogScript script;
        script.saveFile(dir.filePath(QStringLiteral("cadastro.pdf")));
        print(documento(QStringLiteral("Cadastro de planos")));
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // The printer was pointed at this file, yet it is left alone: the name given in the dialog
    // decides what is written.
    QCOMPARE(le("anterior.pdf"), QByteArray("a print of earlier"));
    QVERIFY(vek::test::pdfText(dir.filePath(QStringLiteral("cadastro.pdf"))).contains(QStringLiteral("Cadastro de planos")));
    QCOMPARE(printer.outputFileName(), dir.filePath(QStringLiteral("cadastro.pdf"))); // proposed next time

    // No name given: nothing printed, nothing replaced.
    const QByteArray cadastro = le("cadastro.pdf");
    {
        vek::test::DialogScript script;
        // An empty name is the answer of a user who gives up the file dialog.
        script.saveFile(QString());
        print(documento(QStringLiteral("Outro relatório")));
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(le("cadastro.pdf"), cadastro);

    // Three prints of one run: one question, one file of three pages, titled
    // for the run; a report printed alone keeps its own title.
    QCOMPARE(vek::test::pdfTitle(dir.filePath(QStringLiteral("cadastro.pdf"))), QStringLiteral("Cadastro de planos"));
    {
        vek::test::DialogScript script;
        script.saveFile(dir.filePath(QStringLiteral("contratos.pdf")));
        // Prints made while the batch is alive are collected in it. Its title goes into the file
        // in place of the reports' own, and finish() writes the one document.
        PrintBatch lote;
        lote.setTitle(QStringLiteral("Contratos de Resseguro - 0543-2 - 01/2010"));
        for (const char *contrato : {"FAC-01", "QP-2009/07", "QP-2010/01"})
            print(documento(QStringLiteral("Contrato ") + QLatin1String(contrato)));
        // The file is asked for here and not by the first print, so the script has to be still
        // alive at this point.
        lote.finish();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    const QString contratos = vek::test::pdfText(dir.filePath(QStringLiteral("contratos.pdf")));
    QCOMPARE(contratos.count(QStringLiteral("Contrato ")), 3);
    // The extracted text has a form feed for each page, so three of them mean three pages.
    QCOMPARE(contratos.count(QLatin1Char('\f')), 3);
    QCOMPARE(vek::test::pdfTitle(dir.filePath(QStringLiteral("contratos.pdf"))),
             QStringLiteral("Contratos de Resseguro - 0543-2 - 01/2010"));

    // The HTML viewer prints into the file named too, titled by the page; it
    // proposes the page's own name, not the last file printed.
    {
        QFile f(dir.filePath(QStringLiteral("pagina.html")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The byte E1 is á in the Windows code page, and the page declares no charset; the title
        // and the text read back from the PDF show that it was decoded. The escape ends before the
        // r, which is not a hexadecimal digit.
        f.write("<html><head><title>Question\xe1rio de Riscos</title></head><body><p>Question\xe1rio</p></body></html>");
    }
    vek::ui::HtmlViewer viewer(dir.filePath(QStringLiteral("pagina.html")));
    {
        vek::test::DialogScript script;
        script.saveFile(dir.filePath(QStringLiteral("pagina.pdf")));
        viewer.print();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        // shown() keeps what each dialog opened with. The proposal is made from pagina.html,
        // although the printer's last file had another name.
        QCOMPARE(QFileInfo(script.shown().value(0).start).fileName(), QStringLiteral("pagina.pdf"));
    }
    QVERIFY(vek::test::pdfText(dir.filePath(QStringLiteral("pagina.pdf"))).contains(QStringLiteral("Questionário")));
    QCOMPARE(vek::test::pdfTitle(dir.filePath(QStringLiteral("pagina.pdf"))), QStringLiteral("Questionário de Riscos"));
    QCOMPARE(le("cadastro.pdf"), cadastro);
}

namespace {

// A report of n lines under a page header "Pág: n", titled.
Document numbered(const QString &titulo, int linhas)
{
    RowsDataSource rows = numberedRows(linhas);
    Report r;
    r.title = titulo;
    r.dataSource = &rows;
    Band *cab = r.addBand(BandType::PageHeader, QStringLiteral("cabecalho"), 20);
    cab->addLabel(QStringLiteral("titulo"), QRectF(0, 0, 300, 15), titulo);
    // Stands at the same height as the title label, so that both come out as one line of text.
    // cabecalhos relies on that.
    cab->addSystemData(QStringLiteral("pagina"), QRectF(600, 0, 60, 15), SystemField::PageNumber, QStringLiteral("Pág: "));
    r.addBand(BandType::Detail, QStringLiteral("detalhe"), 15)
        ->addDataText(QStringLiteral("nome"), QRectF(0, 0, 100, 15), &rows, QStringLiteral("nome"));
    return layout(r);
}

// The header lines of a PDF file: "<title> Pág: <n>", page after page.
QStringList cabecalhos(const QString &arquivo)
{
    // Keeps only lines that end in the page number; the detail lines, "item 1" and so on, have
    // none and drop out.
    return vek::test::pdfLines(arquivo).filter(QRegularExpression(QStringLiteral(" Pág: \\d+$")));
}

// The printer set-up, the PDF file named in it and OK pressed.
bool namedInSetUp(vek::test::DialogScript &script, const QString &file)
{
    // The script is prepared first because setUpPrinter does not return until the dialog is
    // closed. The function changes the shared printer while the dialog is open and then accepts
    // it, which makes setUpPrinter return true.
    script.dialog(QStringLiteral("printerSetup"), [&file](QDialog *d) {
        currentPrinter().setOutputFileName(file);
        d->done(QDialog::Accepted);
    });
    return setUpPrinter(nullptr, QStringLiteral("printerSetup"));
}

} // namespace

void TestReport::aRunIsOneDocument()
{
    QTemporaryDir dir;
    QPrinter &printer = currentPrinter();
    QList<QPair<QString, int>> escritos;
    // Records each file reported as written with its page count. Prints that are only collected
    // must not appear here.
    setWrittenHandler([&escritos](const QString &arquivo, int paginas) { escritos << qMakePair(arquivo, paginas); });
    // The handler refers to the local list above. The guard is declared after that list and so
    // runs before it is destroyed, leaving no handler that points to it.
    const auto restaura = qScopeGuard([&printer] {
        printer.setOutputFileName(QString());
        setWrittenHandler(nullptr);
    });
    const QString lote = dir.filePath(QStringLiteral("lote.pdf"));
    printer.setOutputFileName(lote);

    // Two reports printed, one printed from its preview and one by a run
    // within the run: one question, at the end; one file, in the order
    // printed, its pages numbered 1 to the last; the file named to the user
    // once.
    const Document cadastro = numbered(QStringLiteral("Cadastro"), 80);
    // 80 rows of 15 make 1200 units, a little more than a page, so this report brings two pages to
    // the run.
    QCOMPARE(cadastro.pageCount(), 2);
    {
        vek::test::DialogScript script;
        script
            .dialog(QStringLiteral("previewDialog"),
                    [](QDialog *d) {
                        // The preview's own print action is used while a run is open: its pages
                        // join the run instead of asking for a file.
                        d->findChild<QAction *>(QStringLiteral("actImprimir"))->trigger();
                        QVERIFY(!d->isVisible()); // printed, the preview closes
                    })
            .saveFile(lote);
        PrintBatch run;
        // Within a run print() returns true once the document is taken in, though nothing is on
        // the disk yet, as the empty list below confirms.
        QVERIFY(print(cadastro));
        preview(numbered(QStringLiteral("Previsto"), 3));
        printRun([](PrintBatch &) { print(numbered(QStringLiteral("Interno"), 1)); });
        QVERIFY(print(numbered(QStringLiteral("Contratos"), 3)));
        QVERIFY(escritos.isEmpty());
        QVERIFY(run.finish());
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // By themselves the four reports would be numbered 1, 2 then 1, 1 and 1. In the run they are
    // numbered through, 2 + 1 + 1 + 1 = 5 pages.
    QCOMPARE(cabecalhos(lote), QStringList({"Cadastro Pág: 1", "Cadastro Pág: 2", "Previsto Pág: 3", "Interno Pág: 4",
                                            "Contratos Pág: 5"}));
    QCOMPARE(escritos, (QList<QPair<QString, int>>{{lote, 5}}));

    // A run that fails: the error is told first, then what was printed before
    // it is written, and the failure leaves silently.
    const QString falha = dir.filePath(QStringLiteral("falha.pdf"));
    {
        vek::test::DialogScript script;
        // The two answers are in the order expected: first the error message, then the question
        // for the file.
        script.message(vek::ui::MessageType::Error, QStringLiteral("A tabela não existe.")).saveFile(falha);
        // The exception is reported inside printRun, which then throws Abort: callers see that the
        // run ended but have no message left to show.
        QVERIFY_THROWS_EXCEPTION(vek::Abort, printRun([&cadastro](PrintBatch &) {
                                     print(cadastro);
                                     throw vek::Exception(QStringLiteral("A tabela não existe."));
                                 }));
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // The report printed before the failure is in the file in full.
    QCOMPARE(cabecalhos(falha), QStringList({"Cadastro Pág: 1", "Cadastro Pág: 2"}));

    // The file named in the printer set-up: the next run asks nothing, the
    // one after asks again (proposing it: the file dialog asks before
    // replacing it).
    const QString configurado = dir.filePath(QStringLiteral("configurado.pdf"));
    {
        vek::test::DialogScript script;
        QVERIFY(namedInSetUp(script, configurado));
        // The script holds no answer for a file dialog here, so this print has to go straight into
        // the file named in the set-up.
        QVERIFY(print(numbered(QStringLiteral("Primeira"), 1)));
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(cabecalhos(configurado), QStringList{"Primeira Pág: 1"});
    {
        vek::test::DialogScript script;
        script.saveFile(QString());
        // With no file given print() returns false, and the file of the run before stays as it
        // was.
        QVERIFY(!print(numbered(QStringLiteral("Segunda"), 1)));
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(cabecalhos(configurado), QStringList{"Primeira Pág: 1"});
}

// The printer set-up on the PDF file is opened for a run of a name (a company
// and month's): it proposes that run's file in the folder of the last one, and
// a file taken there serves the next run of that name only; a run of another
// name asks its own question, proposing its own name, and leaves the set-up's
// file as it was. Given up, the set-up leaves the last file.
void TestReport::setUpServesItsOwnRun()
{
    QTemporaryDir dir;
    QPrinter &printer = currentPrinter();
    const auto restaura = qScopeGuard([&printer] { printer.setOutputFileName(QString()); });
    const QString ultimo = dir.filePath(QStringLiteral("05432-201001.pdf"));
    const QString outro = dir.filePath(QStringLiteral("20011-201005.pdf"));
    printer.setOutputFileName(ultimo);
    // The run gets its name before anything is printed. That name decides whether a file taken in
    // the set-up is meant for this run.
    const auto execucao = [](const QString &nome, const QString &titulo) {
        return printRun([&nome, &titulo](PrintBatch &run) {
            run.setFileName(nome);
            print(numbered(titulo, 1));
        });
    };
    // The set-up as the user sees it: the file its dialog shows, then OK or not.
    const auto configura = [](const QString &nome, bool aceita) {
        // Returns whether the set-up was accepted and which file it showed. Without the expected
        // field the file stays empty, and the comparisons below fail.
        vek::test::DialogScript script;
        QString mostrado;
        script.dialog(QStringLiteral("printerSetup"), [&mostrado, aceita](QDialog *d) {
            if (auto *campo = d->findChild<QLineEdit *>(QStringLiteral("filename")))
                mostrado = campo->text();
            d->done(aceita ? QDialog::Accepted : QDialog::Rejected);
        });
        const bool ok = setUpPrinter(nullptr, QStringLiteral("printerSetup"), PrinterDialog::SetUp, nome);
        // QVERIFY2 expands to a plain return, which does not compile in a function that returns a
        // pair. The inner function returns nothing, so the check can stand in it.
        [&script] { QVERIFY2(script.finished(), qPrintable(script.pending())); }();
        return qMakePair(ok, mostrado);
    };

    // Opened for another name, the set-up shows that name in the folder of the last file. It is
    // given up, so the printer must keep the last file.
    QCOMPARE(configura(QStringLiteral("20011-201005.pdf"), false), qMakePair(false, outro));
    QCOMPARE(printer.outputFileName(), ultimo);
    QVERIFY(printsToFile());

    // The same name as the last file, and accepted: from here on the file is reserved for the next
    // run called 05432-201001.pdf.
    QCOMPARE(configura(QStringLiteral("05432-201001.pdf"), true), qMakePair(true, ultimo));
    {
        vek::test::DialogScript script;
        script.saveFile(outro);
        QCOMPARE(execucao(QStringLiteral("20011-201005.pdf"), QStringLiteral("Outra")), RunEnd::Printed);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        // The run of the other name was asked for its file, and the dialog opened with that run's
        // own name, not with the one taken in the set-up.
        QCOMPARE(script.shown().last().start, outro);
    }
    QCOMPARE(cabecalhos(outro), QStringList{"Outra Pág: 1"});
    // The file taken in the set-up was not used for the other run, so it has not been made yet.
    QVERIFY(!QFile::exists(ultimo));

    QCOMPARE(configura(QStringLiteral("05432-201001.pdf"), true), qMakePair(true, ultimo));
    {
        vek::test::DialogScript script;
        // The names agree now, so the run prints without a question; the script has no answer
        // prepared for one.
        QCOMPARE(execucao(QStringLiteral("05432-201001.pdf"), QStringLiteral("Própria")), RunEnd::Printed);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(cabecalhos(ultimo), QStringList{"Própria Pág: 1"});
    QCOMPARE(cabecalhos(outro), QStringList{"Outra Pág: 1"});
}

void TestReport::printerKeptBetweenStarts()
{
    // A PDF file chosen in the printer set-up is the printer of the next
    // start, which asks for the file again, proposing it.
    vek::test::Sandbox sandbox;
    const QString chave = QStringLiteral("\\SOFTWARE\\KERVO\\VEKKERVO\\Impressora");
    QPrinter &printer = currentPrinter();
    const auto restaura = qScopeGuard([&printer] {
        keepPrinterChoiceIn(QString());
        printer.setOutputFileName(QString());
    });
    // From here on a choice made in the printer set-up is stored under this key. The guard above
    // ends that, so that later tests store nothing.
    keepPrinterChoiceIn(chave);
    const QString arquivo = sandbox.path(QStringLiteral("impressos.pdf"));
    {
        vek::test::DialogScript script;
        QVERIFY(namedInSetUp(script, arquivo));
    }
    printer.setOutputFileName(QString()); // the program ends
    keepPrinterChoiceIn(chave);           // and starts again
    // The printer's file name was cleared just before, so what is found now can only come from the
    // key.
    QVERIFY(printsToFile());
    QCOMPARE(printer.outputFileName(), arquivo);
    {
        vek::test::DialogScript script;
        script.saveFile(arquivo);
        QVERIFY(print(numbered(QStringLiteral("Outra vez"), 1)));
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(cabecalhos(arquivo), QStringList{"Outra vez Pág: 1"});
}

void TestReport::startingPrinter_data()
{
    QTest::addColumn<bool>("guardada");
    QTest::addColumn<bool>("emArquivo");
    QTest::addColumn<QString>("dispositivo");
    QTest::addColumn<QStringList>("instaladas");
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<bool>("resultadoEmArquivo");
    QTest::addColumn<QString>("resultadoDispositivo");
    const QStringList duas{"Laser", "Jato"};
    // The rows give the order of preference. A file kept stays the choice; a printer kept is used
    // while it is installed; failing that the default printer is used, and with no printer at all
    // the output goes to a file.
    QTest::newRow("first start, no printer") << false << false << "" << QStringList{} << "" << true << "";
    QTest::newRow("first start, printers") << false << false << "" << duas << "Jato" << false << "Jato";
    QTest::newRow("file kept, printers") << true << true << "" << duas << "Jato" << true << "";
    QTest::newRow("printer kept, installed") << true << false << "Laser" << duas << "Jato" << false << "Laser";
    // The kept printer is not in the list of installed ones, so the default "Jato" takes its place
    // and not simply the first of the list.
    QTest::newRow("printer kept, gone") << true << false << "Matricial" << duas << "Jato" << false << "Jato";
    QTest::newRow("printer kept, none left") << true << false << "Laser" << QStringList{} << "" << true << "";
}

void TestReport::startingPrinter()
{
    QFETCH(bool, guardada);
    QFETCH(bool, emArquivo);
    QFETCH(QString, dispositivo);
    QFETCH(QStringList, instaladas);
    QFETCH(QString, padrao);
    QFETCH(bool, resultadoEmArquivo);
    QFETCH(QString, resultadoDispositivo);
    // Stays empty when nothing was kept, which is how a first start differs from a choice that was
    // kept.
    std::optional<PrinterChoice> kept;
    if (guardada)
        kept = PrinterChoice{emArquivo, dispositivo, QStringLiteral("/pasta/relatorios.pdf")};
    // The qualified name is needed, as the slot of the same name hides the function.
    const PrinterChoice c = vek::report::startingPrinter(kept, instaladas, padrao);
    QCOMPARE(c.toFile, resultadoEmArquivo);
    QCOMPARE(c.device, resultadoDispositivo);
    QCOMPARE(c.file, guardada ? QStringLiteral("/pasta/relatorios.pdf") : QString()); // its folder is proposed next
}

void TestReport::previewShowsThePages()
{
    const Document doc = manyPages();
    QVERIFY(doc.pageCount() > 1);

    // Has to exist before preview() is called, since it records the pages and documents shown
    // during that call.
    vek::test::PreviewRecorder recorder;
    preview(doc);
    QCOMPARE(recorder.shownPages, QList<int>{doc.pageCount()});
    QCOMPARE(recorder.documents.first().texts(), doc.texts());
}

void TestReport::previewDrawsEveryPageAlike()
{
    // Two pages alike: a frame and a picture drawn before the texts, a text
    // cut at its box ending the page before.
    QImage logo(20, 20, QImage::Format_ARGB32);
    logo.fill(Qt::darkBlue);
    // The page is put together by hand, without layout(), so that both pages hold precisely the
    // same items in a known order.
    Page page;
    page.size = PageSetup().pageSize();
    page.content = PageSetup().contentRect();
    PageItem frame;
    frame.kind = PageItem::Shape;
    frame.rect = QRectF(40, 40, 500, 80);
    frame.pen = QPen(Qt::black, 2);
    PageItem picture;
    picture.kind = PageItem::Picture;
    picture.rect = QRectF(50, 50, 60, 60);
    picture.picture = logo;
    picture.stretch = true;
    PageItem text;
    // The box is 60 wide, too narrow for the text, so drawing it needs a clip. As it is the last
    // item of page 1, a clip left in force would take away the frame and picture of page 2.
    text.rect = QRectF(150, 60, 60, 15);
    text.text = QStringLiteral("Empresa Amostra de Seguros");
    text.lines = QStringList{text.text};
    text.font = printFont(designFont(QStringLiteral("Arial"), 8));
    text.lineHeight = lineHeight(designFont(QStringLiteral("Arial"), 8));
    page.items = {frame, picture, text};
    Document doc;
    doc.pages = {page, page};
    // Only the number differs, and no item prints it, so the two pages must look the same.
    doc.pages[1].number = 2;

    std::unique_ptr<QPrintPreviewDialog> dlg(createPreviewDialog(doc));
    dlg->resize(500, 700);
    // The preview draws its pages once it is shown; the events are processed so that this has
    // happened before the widget is looked at.
    dlg->show();
    QCoreApplication::processEvents();
    auto *widget = dlg->findChild<QPrintPreviewWidget *>();
    QVERIFY(widget);
    QCOMPARE(widget->pageCount(), 2);
    widget->setViewMode(QPrintPreviewWidget::SinglePageView);
    widget->fitInView();
    // The dark pixels of each page as shown (the view may scroll them a little).
    QList<int> dark;
    for (int n : {1, 2}) {
        widget->setCurrentPage(n);
        QCoreApplication::processEvents();
        const QImage shown = widget->grab().toImage();
        int count = 0;
        // Counts the pixels with a grey value under 100: the black frame, the text and the dark
        // blue picture, which has a grey of 20. The paper does not count.
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                count += qGray(shown.pixel(x, y)) < 100;
        dark << count;
    }
    // A lower limit, so that two empty pages do not pass as alike.
    QVERIFY(dark[0] > 500);
    // The pages may differ by less than a fiftieth: with 1000 dark pixels on the first, fewer than
    // 20. A lost frame or picture changes the count by far more.
    QVERIFY2(std::abs(dark[1] - dark[0]) < dark[0] / 50, qPrintable(QStringLiteral("%1, %2").arg(dark[0]).arg(dark[1])));
}

void TestReport::previewIsAModalWindowOfTheDialogService()
{
    Report r;
    r.addBand(BandType::Detail, QStringLiteral("detalhe"), 15)
        ->addLabel(QStringLiteral("rotulo"), QRectF(0, 0, 100, 15), QStringLiteral("texto"));
    const Document doc = layout(r);
    vek::test::DialogScript script;
    bool shown = false;
    // The service hands over the dialog under its name. The cast gives null for any other kind of
    // dialog, which leaves shown false.
    script.dialog(QStringLiteral("previewDialog"), [&](QDialog *d) { shown = qobject_cast<QPrintPreviewDialog *>(d); });
    preview(doc);
    QVERIFY(shown);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

void TestReport::printProgress()
{
    const Document doc = manyPages();
    const int n = doc.pageCount();
    QVERIFY(n > 1);

    // What the progress window says while the pages are drawn.
    auto janelas = [] {
        QList<QProgressDialog *> r;
        // Hidden windows are in this list too. An empty result at the end therefore means that the
        // window was destroyed and not just hidden.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("printProgress"))
                r << qobject_cast<QProgressDialog *>(w);
        return r;
    };
    QStringList mostrado;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        for (QProgressDialog *d : janelas())
            if (d && d->isVisible() && !mostrado.contains(d->labelText()))
                mostrado << d->labelText();
    });
    // With an interval of 0 the timer fires whenever events are processed. It can so watch the
    // window from inside print(), which has to process events while it draws, and it notes each
    // new label once, in order.
    vigia.start(0);

    QTemporaryDir dir;
    QPrinter &printer = currentPrinter();
    const auto restaura = qScopeGuard([&printer] { printer.setOutputFileName(QString()); });
    printer.setOutputFileName(dir.filePath(QStringLiteral("paginas.pdf")));
    {
        vek::test::DialogScript script;
        script.saveFile(dir.filePath(QStringLiteral("paginas.pdf")));
        print(doc);
    }
    // One label for each page: none is skipped, and the first and last are compared below.
    QCOMPARE(mostrado.size(), n);
    QCOMPARE(mostrado.first(), QStringLiteral("Imprimindo página 1 de %1").arg(n));
    QCOMPARE(mostrado.last(), QStringLiteral("Imprimindo página %1 de %1").arg(n));
    QVERIFY(janelas().isEmpty());

    // A printing that fails takes its window away too.
    mostrado.clear();
    {
        vek::test::DialogScript script;
        // The folders do not exist, so the file cannot be written and print() throws.
        script.saveFile(dir.filePath(QStringLiteral("sem/pasta/paginas.pdf")));
        QVERIFY_THROWS_EXCEPTION(vek::Exception, print(doc));
    }
    // The failure comes at the start: the label of the first page was shown and no other.
    QCOMPARE(mostrado, QStringList{QStringLiteral("Imprimindo página 1 de %1").arg(n)});
    QVERIFY(janelas().isEmpty());

    // A run counts its reports while they are made, then the pages written,
    // in one window that stays from its first report until the file is
    // written (the question for the file included), above the windows the
    // run opens, at the foot of the screen.
    mostrado.clear();
    QStringList aoPerguntar;
    {
        vek::test::DialogScript script;
        // The function given here runs while the question for the file is open, the moment at
        // which the window has to be still visible.
        script.saveFile(dir.filePath(QStringLiteral("execucao.pdf")), [&] {
            for (QProgressDialog *d : janelas()) {
                if (!d->isVisible())
                    continue;
                aoPerguntar << d->labelText();
                QVERIFY(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
                // The part of the screen left free by panels and the like. The window must lie
                // wholly inside it and begin below its middle.
                const QRect livre = d->screen()->availableGeometry();
                QVERIFY2(livre.contains(d->geometry()) && d->geometry().top() > livre.center().y(),
                         qPrintable(QStringLiteral("%1,%2 %3x%4").arg(d->x()).arg(d->y()).arg(d->width()).arg(d->height())));
            }
        });
        PrintBatch run;
        // The first number in the text is filled with the report being made and the second with
        // the total of 2. nextReport() moves the count on before each print.
        run.countReports(2, QStringLiteral("Quadro %1 de %2"));
        for (int i = 0; i < 2; ++i) {
            run.nextReport();
            print(doc);
        }
        run.finish();
    }
    QCOMPARE(mostrado.mid(0, 2), QStringList({"Quadro 1 de 2", "Quadro 2 de 2"}));
    // The same document went into the run twice, so the pages written are counted up to 2 × n,
    // across both reports.
    QCOMPARE(mostrado.last(), QStringLiteral("Imprimindo página %1 de %1").arg(2 * n));
    // Exactly one window was visible during the question, and it still showed the last report:
    // counting pages begins only after the file is known.
    QCOMPARE(aoPerguntar, QStringList{"Quadro 2 de 2"});
    QVERIFY(janelas().isEmpty());
}

void TestReport::previewZoom()
{
    Report ampliado, normal;
    for (Report *r : {&ampliado, &normal})
        r->addBand(BandType::Detail, QStringLiteral("detalhe"), 15)
            ->addLabel(QStringLiteral("rotulo"), QRectF(0, 0, 100, 15), QStringLiteral("texto"));
    ampliado.previewZoom = 120;

    vek::test::PreviewRecorder recorder;
    preview(layout(ampliado));
    preview(layout(normal));
    // The document keeps the percentage, 120, while the preview receives a factor, 1.2. A report
    // that sets no zoom passes on 0.
    QCOMPARE(recorder.documents.first().zoom, 120);
    QCOMPARE(recorder.shownZooms, QList<double>({1.2, 0.0}));
    // A composite opens at the zoom of its first part that has one.
    QCOMPARE(layout(QList<Report *>{&normal, &ampliado}).zoom, 120);
}

// The preview, the dialogs and the progress window are widgets, so the test program needs a full
// application object and not just a core one.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
