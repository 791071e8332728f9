// Cost of sorting and exporting the grids with a few thousand rows: the typed
// string grid (fill, sorts by a number, a date and a text column, clipboard,
// HTML, spreadsheet) and the data grid over a dataset (shown, its columns
// measured; title-click sort, clipboard, spreadsheet).
//
//     bench_grids [rows]        (5000 by default)
#include "BenchTable.h"
#include "frame/KERVODBGrid.h"
#include "frame/KERVOGrid.h"
#include "platform/data/DataSet.h"
#include "platform/office/HtmlTable.h"
#include "platform/text/Format.h"
#include "platform/ui/Desktop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace {

// One clock serves all the steps. It is read and restarted by marca, so each printed time covers
// whatever ran since the last restart, and a statement added between two marks is charged to the
// second.
QElapsedTimer relogio;

// Restarting after the print keeps the cost of printing out of the next step.
void marca(const char *o_que)
{
    vek::bench::ms(QString::fromUtf8(o_que), relogio.nsecsElapsed() / 1e6);
    relogio.restart();
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString planilha;
    // The hook keeps the local path of the exported spreadsheet in planilha, which lets main
    // delete the file after each export.
    vek::ui::setOpenUrlHook([&](const QUrl &url) {
        planilha = url.toLocalFile();
        return true;
    });
    QTemporaryDir dir;
    const int n = vek::bench::tamanho(argc, argv, 5000);

    TKervoStringGridEx g;
    g.setObjectName(QStringLiteral("grdBench"));
    for (const char *t : {"Código", "Descrição", "Valor", "Data", "Situação", "Observação"})
        g.Columns().Add()->SetCaption(QString::fromUtf8(t));
    g.resize(800, 600);
    g.show();
    relogio.start();
    g.SetRowCount(n);
    for (int r = 0; r < n; ++r) {
        // 7919 is prime, so unless n is a multiple of it, k takes each value from 0 to n - 1 once,
        // in scattered order: with 5000 rows, r = 1 gives 2919 and r = 2 gives 838. The sorts thus
        // start from unsorted rows.
        const int k = (r * 7919) % n;
        g.SetCell(0, r, QStringLiteral("%1").arg(k, 5, 10, QLatin1Char('0')));
        g.SetCell(1, r, QStringLiteral("Linha de número %1 da lista").arg(k));
        // Values start at -9000.00 and are negative up to k = 727, so the column mixes signs and
        // thousands separators.
        g.SetCell(2, r, vek::text::formatFloat(QStringLiteral("#,##0.00"), k * 12.375 - 9000));
        // Only 900 dates exist, so at 5000 rows each is shared by five or six rows.
        g.SetCell(3, r, QDate(2009, 1, 1).addDays(k % 900).toString(QStringLiteral("dd/MM/yyyy")));
        g.SetCell(4, r, k % 3 ? QStringLiteral("Aviso") : QStringLiteral("Erro"));
        // The comma, quotes and angle brackets give the exports characters that need care.
        g.SetCell(5, r, QStringLiteral("Texto com vírgula, aspas \"e\" <marcas> %1").arg(k));
    }
    app.processEvents();
    marca("string grid: fill, 6 columns");
    g.VisibleColumn(2)->SetSortOrder(csAsc);
    marca("string grid: sort by number");
    // Clearing the previous sort belongs to the next step's time.
    g.VisibleColumn(2)->SetSortOrder(csNone);
    g.VisibleColumn(3)->SetSortOrder(csDsc);
    marca("string grid: sort by date");
    g.VisibleColumn(3)->SetSortOrder(csNone);
    g.VisibleColumn(1)->SetSortOrder(csAsc);
    marca("string grid: sort by text");
    app.processEvents();
    marca("string grid: repaint");
    g.CopiaParaClipboard();
    marca("string grid: clipboard");
    vek::office::writeLines(dir.filePath(QStringLiteral("g.html")), vek::office::htmlGridPage(g.TabelaExportada()));
    marca("string grid: HTML");
    g.ExportaExcel();
    marca("string grid: spreadsheet (with clipboard)");
    QFile::remove(planilha);

    vek::data::DataSet ds;
    ds.addField(QStringLiteral("codigo"), vek::FieldType::Integer);
    ds.addField(QStringLiteral("nome"), vek::FieldType::String, 40);
    ds.addField(QStringLiteral("valor"), vek::FieldType::Float).setDisplayFormat(QStringLiteral("#,##0.00"));
    ds.addField(QStringLiteral("data"), vek::FieldType::Date);
    ds.createDataSet();
    ds.disableControls();
    for (int r = 0; r < n; ++r) {
        const int k = (r * 7919) % n;
        ds.append();
        ds.fieldByName(QStringLiteral("codigo")).setValue(k);
        ds.fieldByName(QStringLiteral("nome")).setValue(QStringLiteral("Registro %1").arg(k));
        ds.fieldByName(QStringLiteral("valor")).setValue(k * 3.5);
        ds.fieldByName(QStringLiteral("data")).setValue(QDate(2009, 1, 1).addDays(k % 900));
        ds.post();
    }
    ds.enableControls();
    // Declared after the dataset and before the grid, so destruction runs grid, source, dataset.
    vek::data::DataSource src(&ds);
    // Leaves the loading of the dataset out of the first data grid time.
    relogio.restart();
    TKERVODBGrid d;
    d.setObjectName(QStringLiteral("grdBenchDados"));
    d.SetDataSource(&src);
    d.resize(800, 600);
    d.show();
    app.processEvents();
    marca("data grid: shown, columns as wide as their texts");
    d.TitleClick(2);
    app.processEvents();
    marca("data grid: title-click sort by number");
    d.TitleClick(1, Qt::ShiftModifier);
    app.processEvents();
    marca("data grid: shift-click, two columns");
    d.CopiaParaClipboard();
    marca("data grid: clipboard");
    d.ExportaExcel();
    marca("data grid: spreadsheet (with clipboard)");
    QFile::remove(planilha);
    return 0;
}
