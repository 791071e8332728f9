// The asset totals reports: which lines each half of the query counts and
// their sums, one group with its title and footer per plan situation, the
// empty message, and each report as a PDF with its orientation.

#include "assets/RelBensTotais.h"
#include "frame/Global.h"
#include "platform/report/Output.h"
#include "platform/sql/Values.h"
#include "support/DialogScript.h"
#include "support/PageTexts.h"
#include "support/PdfText.h"
#include "support/Referencia.h"
#include "support/TestDb.h"
#include "support/Tool.h"

#include <QGuiApplication>
#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Lines of company 01234 in January 2010 (id, code, situation, type, value),
// with a line of another month and one of another company that count nowhere.
const char *const Linhas = R"(
INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2010-01-01', 'Seguradora Exemplo S.A.');
INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bmvSituPlano, bemCodigo,
                            bmvValorAvaliacao) VALUES
  ('01234', '2010-01-01', 1, 'S', 'N', '3100', 100), ('01234', '2010-01-01', 2, 'L', 'N', '3100', 40),
  ('01234', '2010-01-01', 3, 'T', 'N', '3100', 1000), ('01234', '2010-01-01', 4, 'S', 'B', '3100', 7),
  ('01234', '2010-01-01', 5, 'L', 'B', '3100', 3), ('01234', '2010-01-01', 6, 'T', 'B', '3100', 500),
  ('01234', '2010-01-01', 7, 'S', NULL, '3100', 9999), ('01234', '2010-01-01', 8, 'D', NULL, '1188', 55),
  ('01234', '2010-01-01', 9, 'L', 'N', '2100', 60), ('01234', '2010-01-01', 10, '4', 'N', '2100', 77),
  ('01234', '2010-01-01', 11, 'T', 'N', '4100', 300), ('01234', '2010-01-01', 12, 'S', 'N', '3100', 0.5),
  ('01234', '2009-12-01', 1, 'S', 'N', '3100', 11), ('09999', '2010-01-01', 1, 'S', 'N', '3100', 13);
)";

QString Numero(const QVariant &v)
{
    return QString::number(vek::sql::toDouble(v), 'f', 2);
}

} // namespace

// The two reports share the base TRptTotaisBens, so most tests run the same body twice and choose
// the report by the "ativos" column of their data slot.
class TestRelBensTotais : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void consulta_data();
    void consulta();
    void grupos_data();
    void grupos();
    void soNovos();
    void vazio_data();
    void vazio();
    void falhaSemAmpulheta();
    void pdf_data();
    void pdf();

private:
    // Rebuilt by init() for each test and data row, so a test may delete lines or drop a table
    // without affecting the next.
    std::unique_ptr<vek::test::TestDb> db_;
};

void TestRelBensTotais::init()
{
    db_ = std::make_unique<vek::test::TestDb>();
    db_->exec(Linhas);
    ConexaoBase = &db_->connection();
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2010, 1, 1)});
}

void TestRelBensTotais::cleanup()
{
    // The handler of vazio() refers to a local list, so it is dropped here, and the global
    // connection is cleared before its database goes.
    DefineAvisoRelatorio(nullptr);
    ConexaoBase = nullptr;
    db_.reset();
}

void TestRelBensTotais::consulta_data()
{
    QTest::addColumn<bool>("ativos");
    QTest::addColumn<QStringList>("linhas");
    // situation|type|values: blocked plans first (ordered by situation).
    // Free and tied: free, covering, total; the blocked half sums "L" and "S" of "B".
    QTest::newRow("TRptBensTotais") << false
                                    << QStringList{"B|3100|3.00|7.00|10.00", "N|2100|60.00|0.00|60.00",
                                                   "N|3100|40.00|100.50|140.50"};
    // Total: "T", "L" and "S" for new plans; only "S" for blocked plans.
    QTest::newRow("TRptBensAtivosTotais") << true
                                          << QStringList{"B|3100|7.00", "N|2100|60.00", "N|3100|1140.50",
                                                         "N|4100|300.00"};
}

void TestRelBensTotais::consulta()
{
    QFETCH(bool, ativos);
    QFETCH(QStringList, linhas);
    // Both branches are wrapped in the base pointer because pointers to two sibling classes have
    // no common type for the conditional operator.
    std::unique_ptr<TRptTotaisBens> rel = ativos ? std::unique_ptr<TRptTotaisBens>(new TRptBensAtivosTotais)
                                                 : std::unique_ptr<TRptTotaisBens>(new TRptBensTotais);
    vek::report::QueryDataSource &q = rel->sqlEntidade;
    QStringList obtidas;
    for (q.first(); !q.eof(); q.next()) {
        QStringList l{q.value("BMVSITUPLANO").toString(), q.value("BEMCODIGO").toString()};
        const QStringList valores = ativos ? QStringList{"Total"} : QStringList{"Livres", "cobertura", "Total"};
        for (const QString &c : valores)
            l << Numero(q.value(c));
        // The values keep the column order of the query, so a failure shows the whole row at once.
        obtidas << l.join('|');
        // The header's company and month.
        QCOMPARE(q.value("EntCodigoCalc").toString(), QString("0123-4"));
        // Both fields show company 01234 with its last digit set off by a dash.
        QCOMPARE(q.value("UsrLoginCalc").toString(), QString("0123-4"));
        QCOMPARE(q.value("MesFormat").toString(), QString("01/2010"));
        QCOMPARE(q.value("ENTNOME").toString(), QString("Seguradora Exemplo S.A."));
    }
    QCOMPARE(obtidas, linhas);
}

void TestRelBensTotais::grupos_data()
{
    QTest::addColumn<bool>("ativos");
    QTest::addColumn<QStringList>("titulos");
    QTest::addColumn<QStringList>("somas");
    QTest::addColumn<QString>("cabecalho");
    // The sums follow from the rows in consulta_data(): 10 for the blocked plans and 60 + 140.5 =
    // 200.5 for the new ones.
    QTest::newRow("TRptBensTotais") << false
                                    << QStringList{"Bens - Ativos Totais - Planos Bloqueados",
                                                   "Bens - Ativos Totais - Planos Novos"}
                                    << QStringList{"10,00", "200,50"} << "lblCabcobertura";
    // 60 + 1140.5 + 300 = 1500.5 for the new plans, whose title here has no plan suffix.
    QTest::newRow("TRptBensAtivosTotais") << true
                                          << QStringList{"Ativos Totais - Planos Bloqueados", "Ativos Totais"}
                                          << QStringList{"7,00", "1.500,50"} << "lblCabTotal";
}

void TestRelBensTotais::grupos()
{
    // One group per situation, each on its page with its title, headings and sums.
    QFETCH(bool, ativos);
    QFETCH(QStringList, titulos);
    QFETCH(QStringList, somas);
    QFETCH(QString, cabecalho);
    std::unique_ptr<TRptTotaisBens> rel = ativos ? std::unique_ptr<TRptTotaisBens>(new TRptBensAtivosTotais)
                                                 : std::unique_ptr<TRptTotaisBens>(new TRptBensTotais);
    const vek::report::Document doc = rel->Documento();
    QCOMPARE(doc.pageCount(), 2);
    QCOMPARE(vek::test::itemTexts(doc, "lblTitulo"), titulos);
    QCOMPARE(vek::test::itemTexts(doc, "qrxSomaTotal"), somas);
    QCOMPARE(vek::test::itemTexts(doc, "lblTotal"), (QStringList{"Total", "Total"}));
    QCOMPARE(vek::test::itemTexts(doc, cabecalho).size(), 2); // the headings on each group's page
    QCOMPARE(doc.pages.at(0).text("lblMesFormat"), QString("01/2010"));
    // Page index 1 holds the new plans, since "B" sorts before "N": codes 2100, 3100 and 4100 in
    // the total assets report, only the first two in the other.
    QCOMPARE(doc.pages.at(1).named("dbBEMCODIGO").size(), ativos ? 3 : 2);
    if (!ativos)
        QCOMPARE(vek::test::itemTexts(doc, "dbTotal"), (QStringList{"10,00", "60,00", "140,50"}));
}

void TestRelBensTotais::soNovos()
{
    // Lines of new plans only: one group with the new-plans title.
    db_->exec("DELETE FROM BensVinculados WHERE bmvSituPlano = 'B'");
    // The two lines without a situation are still in the table and must not add a group or a page.
    TRptBensTotais rel;
    const vek::report::Document doc = rel.Documento();
    QCOMPARE(doc.pageCount(), 1);
    QCOMPARE(vek::test::itemTexts(doc, "lblTitulo"), QStringList{"Bens - Ativos Totais - Planos Novos"});
}

void TestRelBensTotais::vazio_data()
{
    QTest::addColumn<bool>("ativos");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("TRptBensTotais") << false
                                    << "Não existem valores informados para os Quadros de Bens Vinculados e Bens Livres";
    QTest::newRow("TRptBensAtivosTotais") << true << "Não existem valores nos Quadros de Ativos Totais";
}

void TestRelBensTotais::vazio()
{
    // Only lines that count nowhere: the message, a plain box, and nothing printed.
    QFETCH(bool, ativos);
    QFETCH(QString, mensagem);
    // AND binds before OR, so this removes every "T" and "L" line and the "S" lines that have a
    // situation. Of the company's lines in the month, 7, 8 and 10 remain, which neither report
    // counts.
    db_->exec("DELETE FROM BensVinculados WHERE bmvOperacaoVinculada IN ('T', 'L') OR bmvSituPlano IS NOT NULL AND "
              "bmvOperacaoVinculada = 'S'");
    // Text and kind are stored and checked afterwards, so a second notice would show in the size.
    QList<std::pair<QString, TTipoAviso>> avisos;
    DefineAvisoRelatorio([&](const QString &texto, TTipoAviso tipo) { avisos.append({texto, tipo}); });
    QTemporaryDir dir;
    // Resets the shared printer on every way out of the test, before the temporary directory is
    // removed.
    const auto restaura = qScopeGuard([] { vek::report::currentPrinter().setOutputFileName(QString()); });
    vek::report::currentPrinter().setOutputFileName(dir.filePath("vazio.pdf"));
    ativos ? ImprimeBensAtivosTotais(false) : ImprimeBensTotais(false);
    QCOMPARE(avisos.size(), 1);
    QCOMPARE(avisos.first().first, mensagem);
    // The kind is Mensagem here, while the listings by asset type give their notice as Informacao.
    QCOMPARE(avisos.first().second, TTipoAviso::Mensagem);
    QVERIFY(!QFile::exists(dir.filePath("vazio.pdf")));
}

// With foreign keys on, SQLite deletes a table's rows before dropping it and refuses if other rows
// still refer to them, so the check is switched off before the DROP.
void TestRelBensTotais::falhaSemAmpulheta()
{
    // A query that fails reaches the caller with the busy cursor off.
    db_->exec("PRAGMA foreign_keys = OFF; DROP TABLE TiposBens;");
    QVERIFY_THROWS_EXCEPTION(std::exception, ImprimeBensTotais(true));
    // Qt returns null only when the stack of override cursors is empty, so this also catches a
    // cursor set twice and restored once.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestRelBensTotais::pdf_data()
{
    QTest::addColumn<bool>("ativos");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("tamanho");
    // A4 in whole points, width first: 297 x 210 mm is about 842 x 595, and the portrait report
    // swaps the two.
    QTest::newRow("TRptBensTotais, landscape") << false << "Bens - Ativos Totais - Planos Novos" << "842 x 595";
    QTest::newRow("TRptBensAtivosTotais, portrait") << true << "Ativos Totais - Planos Bloqueados" << "595 x 842";
}

void TestRelBensTotais::pdf()
{
    QFETCH(bool, ativos);
    QFETCH(QString, titulo);
    QFETCH(QString, tamanho);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("totais.pdf");
    const auto restaura = qScopeGuard([] { vek::report::currentPrinter().setOutputFileName(QString()); });
    vek::report::currentPrinter().setOutputFileName(arquivo);
    {
        vek::test::DialogScript script;
        // Queued before printing, because the report asks for the file name while the call below
        // is running.
        script.saveFile(arquivo);
        ativos ? ImprimeBensAtivosTotais(false) : ImprimeBensTotais(false);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    const QString texto = vek::test::pdfText(arquivo);
    QVERIFY2(texto.contains(titulo), qPrintable(texto));
    QVERIFY2(texto.contains("Total do Ativo") && texto.contains("Notas do Tesouro Nacional"), qPrintable(texto));
    // The page size is read back from the finished file by an external tool, so it checks what was
    // written and not what the report object claims.
    const vek::test::ToolRun r = vek::test::runTool("pdfinfo", {arquivo}, {}, 30000);
    QString pagina;
    // If the tool fails or prints no such line, pagina stays empty, the check below fails and its
    // message shows the tool's error output.
    for (const QString &linha : QString::fromUtf8(r.out).split('\n'))
        if (linha.startsWith("Page size:"))
            pagina = linha.section(':', 1).simplified();
    // Only the start is compared, since the unit and paper name may follow the two numbers.
    QVERIFY2(pagina.startsWith(tamanho), qPrintable(pagina + QString::fromUtf8(r.err)));
}

QTEST_MAIN(TestRelBensTotais)
#include "tst_relbenstotais.moc"
