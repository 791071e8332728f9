// Saving laid-out pages as text: the lines of each page left to right, the
// comma-separated form with its quoting, the HTML table with escaped texts,
// plain text in columns, the format a file name asks for, and saving from the
// preview window's button.

#include "platform/report/Export.h"
#include "platform/report/Output.h"
#include "support/DialogScript.h"

#include <QAction>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QtTest>

namespace rpt = vek::report;

namespace {

rpt::PageItem texto(double x, double y, const QString &t)
{
    rpt::PageItem it;
    it.kind = rpt::PageItem::Text;
    it.rect = QRectF(x, y, 60, 15);
    it.text = t;
    return it;
}

// Two pages: a heading and two lines whose fields were printed out of order,
// one with a comma and a quote, one with an empty field; a shape is no text.
rpt::Document documento()
{
    rpt::Document doc;
    doc.title = "Campos & operadores";
    rpt::Page p1;
    p1.items << texto(0, 10, "Título") << texto(70, 40, "1501") << texto(0, 40, "1 - ")
             << texto(140, 40, "Ativo, \"circulante\"");
    rpt::PageItem linha;
    linha.kind = rpt::PageItem::Shape;
    linha.rect = QRectF(0, 30, 500, 1);
    p1.items << linha;
    rpt::Page p2;
    p2.items << texto(0, 10, "2 - ") << texto(70, 10, "") << texto(140, 10, "<Total>");
    doc.pages << p1 << p2;
    doc.exports = {rpt::ExportFormat::Csv, rpt::ExportFormat::Html, rpt::ExportFormat::Text};
    return doc;
}

} // namespace

class TestReportExport : public QObject {
    Q_OBJECT
private slots:
    void linhas();
    void formatos();
    void formatoDoArquivo_data();
    void formatoDoArquivo();
    void salvarDaVisualizacao();
};

void TestReportExport::linhas()
{
    QCOMPARE(rpt::documentRows(documento()),
             QList<QStringList>({{"Título"}, {"1 - ", "1501", "Ativo, \"circulante\""}, {"2 - ", "", "<Total>"}}));
}

void TestReportExport::formatos()
{
    const rpt::Document doc = documento();
    QCOMPARE(rpt::exportLines(doc, rpt::ExportFormat::Csv),
             QStringList({"Título", "1 - ,1501,\"Ativo, \"\"circulante\"\"\"", "2 - ,,<Total>"}));
    const QStringList html = rpt::exportLines(doc, rpt::ExportFormat::Html);
    QVERIFY(html.contains("<HEAD><TITLE>Campos &amp; operadores</TITLE></HEAD>"));
    QVERIFY(html.contains("<TR><TD>2 - </TD><TD></TD><TD>&lt;Total&gt;</TD></TR>"));
    // Each field at the column of its position (7 units a column), at least a blank apart.
    const QString seis(6, ' ');
    QCOMPARE(rpt::exportLines(doc, rpt::ExportFormat::Text),
             QStringList({"Título", "1 - " + seis + "1501" + seis + "Ativo, \"circulante\"",
                          "2 - " + QString(16, ' ') + "<Total>"}));
}

void TestReportExport::formatoDoArquivo_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<int>("formato");
    QTest::newRow("csv") << "a.CSV" << int(rpt::ExportFormat::Csv);
    QTest::newRow("htm") << "a.htm" << int(rpt::ExportFormat::Html);
    QTest::newRow("anything else") << "a.lst" << int(rpt::ExportFormat::Text);
}

void TestReportExport::formatoDoArquivo()
{
    QFETCH(QString, arquivo);
    QFETCH(int, formato);
    QCOMPARE(int(rpt::exportFormatOf(arquivo, documento().exports)), formato);
    // A format the report does not offer gives its first one.
    QCOMPARE(rpt::exportFormatOf("a.txt", {rpt::ExportFormat::Html}), rpt::ExportFormat::Html);
}

void TestReportExport::salvarDaVisualizacao()
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("campos.csv");
    std::unique_ptr<QPrintPreviewDialog> dlg(rpt::createPreviewDialog(documento()));
    QAction *salvar = dlg->findChild<QAction *>("actSalvar");
    QVERIFY(salvar);
    vek::test::DialogScript script;
    script.saveFile(arquivo);
    salvar->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QString("Título\r\n1 - ,1501,\"Ativo, \"\"circulante\"\"\"\r\n2 - ,,<Total>\r\n").toUtf8());

    // A report without export filters has nothing to save.
    rpt::Document semFiltros = documento();
    semFiltros.exports.clear();
    std::unique_ptr<QPrintPreviewDialog> outro(rpt::createPreviewDialog(semFiltros));
    QVERIFY(!outro->findChild<QAction *>("actSalvar"));
}

QTEST_MAIN(TestReportExport)
#include "tst_reportexport.moc"
