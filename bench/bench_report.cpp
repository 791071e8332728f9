// Cost of laying a long report out and writing it as PDF: a list of a few
// thousand records in groups, with wrapped texts and totals.
//
//     bench_report [records]        (5000 by default)
#include "BenchTable.h"
#include "platform/report/Layout.h"
#include "platform/report/Output.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QFileInfo>

// Fills an in-memory source with generated records, describes a report over it with a page header,
// a group and its footer total, and a wrapping detail row, then times two stages apart. The layout
// stage turns the report into a document of pages, and the PDF stage writes that same document to
// a temporary file, so neither figure includes building the rows or the bands.
int main(int argc, char **argv)
{
    // Qt picks its platform plugin while the application object is constructed, so this must come
    // first; offscreen lets the run work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    namespace rpt = vek::report;
    const int n = vek::bench::tamanho(argc, argv, 5000);
    // The report is given the address of this source, which therefore has to live until layout is
    // done.
    rpt::RowsDataSource rows({QStringLiteral("grupo"), QStringLiteral("nome"), QStringLiteral("texto"),
                              QStringLiteral("valor")});
    // Integer division puts 50 consecutive records in each group: 0 to 49 give group 0, and 5000
    // records give 100 groups.
    for (int i = 0; i < n; ++i)
        rows.appendRow({i / 50, QStringLiteral("Linha %1").arg(i),
                        QStringLiteral("Observação de tamanho médio que ocupa duas linhas na coluna %1").arg(i),
                        i * 10.25});
    rpt::Report r;
    r.dataSource = &rows;
    r.addBand(rpt::BandType::PageHeader, QStringLiteral("cab"), 30)
        ->addSystemData(QStringLiteral("pag"), QRectF(600, 5, 100, 15), rpt::SystemField::PageNumber);
    rpt::Band *g = r.addGroup(QStringLiteral("grupo"), 20, QStringLiteral("grupo"));
    g->addDataText(QStringLiteral("g"), QRectF(0, 2, 100, 15), &rows, QStringLiteral("grupo"));
    rpt::Band *d = r.addBand(rpt::BandType::Detail, QStringLiteral("det"), 18);
    d->addDataText(QStringLiteral("nome"), QRectF(0, 2, 120, 15), &rows, QStringLiteral("nome"));
    rpt::Item *t = d->addDataText(QStringLiteral("texto"), QRectF(130, 2, 300, 15), &rows, QStringLiteral("texto"));
    t->wordWrap = true;
    t->autoStretch = true;
    d->addDataText(QStringLiteral("valor"), QRectF(450, 2, 100, 15), &rows, QStringLiteral("valor"),
                   QStringLiteral("#,##0.00"));
    // For group 0 the values are 10.25 * (0 + ... + 49) = 12556.25.
    g->addFooter(QStringLiteral("rod"), 20)
        ->addAggregate(QStringLiteral("soma"), QRectF(450, 2, 100, 15), rpt::Aggregate::Sum, QStringLiteral("valor"),
                       QStringLiteral("#,##0.00"));

    QElapsedTimer timer;
    timer.start();
    const rpt::Document doc = rpt::layout(r);
    vek::bench::ms(QStringLiteral("layout of %1 records").arg(n), timer.nsecsElapsed() / 1e6,
                   QStringLiteral("%1 pages").arg(doc.pageCount()));
    QTemporaryDir dir;
    // Restarted after the directory exists, so its creation is not counted.
    timer.restart();
    rpt::writePdf(doc, dir.filePath(QStringLiteral("bench.pdf")));
    vek::bench::ms(QStringLiteral("PDF of those pages"), timer.nsecsElapsed() / 1e6);
    // Exit code 0 needs at least one page and a non-empty PDF; the times do not affect it.
    return doc.pageCount() > 0 && QFileInfo(dir.filePath(QStringLiteral("bench.pdf"))).size() > 0 ? 0 : 1;
}
