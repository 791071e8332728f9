// The retention-limit report: the band and verdict of a line, the companies
// and lines each mode lists, one page per company with its header, the month
// rule and the empty cases, and the current company's report printed to a PDF.

#include "frame/Global.h"
#include "platform/report/Output.h"
#include "support/DialogScript.h"
#include "support/PdfText.h"
#include "support/PreviewRecorder.h"
#include "support/Referencia.h"
#include "support/TestDb.h"
#include "validation/ProcessaValidacao.h"
#include "validation/RelValidaLimiteRet.h"

#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace rpt = vek::report;
using vek::ui::MessageType;

namespace {

// August is one of the months 2, 5, 8 and 11 in which the report can be printed;
// mesForaDoTrimestre moves to September to be refused.
const QDate Agosto(2009, 8, 1);

// Two insurers and a pension entity (left out: its code does not begin with
// "0"). Alfa: fire inside the band, miscellaneous risks above it; Beta: fire
// below it. Premiums of June, inside the window of the twelve months that end
// two months before August; limits and liquid assets of August.
const char *const Fixture = R"(
INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES ('11', '01', 'Incêndio'), ('18', '01', 'Riscos Diversos');
INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES
  ('01234', '2009-06-01', 'Seguradora Alfa'), ('01234', '2009-08-01', 'Seguradora Alfa'),
  ('05678', '2009-06-01', 'Seguradora Beta'), ('05678', '2009-08-01', 'Seguradora Beta'),
  ('10065', '2009-06-01', 'Previdência Gama'), ('10065', '2009-08-01', 'Previdência Gama');
INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo) VALUES
  ('01234', '2009-06-01', '11', '01'), ('01234', '2009-06-01', '18', '01'), ('05678', '2009-06-01', '11', '01'),
  ('10065', '2009-06-01', '11', '01'), ('01234', '2009-08-01', '11', '01'), ('01234', '2009-08-01', '18', '01'),
  ('05678', '2009-08-01', '11', '01'), ('10065', '2009-08-01', '11', '01');
INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES
  ('01234', '2009-08-01', 'N', 5046, 1000000), ('05678', '2009-08-01', 'N', 5046, 1000000),
  ('10065', '2009-08-01', 'N', 5046, 1000);
INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, vdrValor) VALUES
  ('01234', '2009-06-01', '11', '01', 7022, 500), ('01234', '2009-06-01', '18', '01', 7022, 2000),
  ('05678', '2009-06-01', '11', '01', 7049, 500), ('10065', '2009-06-01', '11', '01', 7022, 500),
  ('01234', '2009-08-01', '11', '01', 2011, 751), ('01234', '2009-08-01', '18', '01', 2011, 40000),
  ('05678', '2009-08-01', '11', '01', 2011, 747), ('10065', '2009-08-01', '11', '01', 2011, 999999);
)";

// Reads one page only, so a row printed on another company's page cannot satisfy a comparison. A
// band that repeats gives one entry per row, in the order the page returns them.
QStringList Textos(const rpt::Page &p, const QString &nome)
{
    QStringList r;
    for (const rpt::PageItem *it : p.named(nome))
        r << it->text;
    return r;
}

} // namespace

// faixa tests the band arithmetic and its formatting on plain numbers; the other tests go through
// the database and the two print functions. Those functions take no arguments, so the company and
// month must be set beforehand, which init does through referencia. QtTest runs init and cleanup
// around every data row, so a test may change or delete fixture rows without affecting the next
// one.
class TestRelValidaLimiteRet : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void faixa_data();
    void faixa();
    void empresasComErros();
    void premioRetidoExato_data();
    void premioRetidoExato();
    void empresaAtualEmPdf();
    void mesForaDoTrimestre_data();
    void mesForaDoTrimestre();
    void nadaAImprimir_data();
    void nadaAImprimir();

private:
    void referencia(const QString &empresa, QDate mes);
    std::unique_ptr<vek::test::TestDb> db;
    // Declared after db, so it is also destroyed first if cleanup has not already released both.
    std::unique_ptr<TdmProcessaValidacao> modulo;
};

// The order matters: the fixture is loaded, then the global ConexaoBase points at it, and only
// then is the module created and given its parameters.
void TestRelValidaLimiteRet::init()
{
    db = std::make_unique<vek::test::TestDb>();
    db->exec(Fixture);
    ConexaoBase = &db->connection();
    modulo = std::make_unique<TdmProcessaValidacao>();
    referencia("01234", Agosto);
}

// Undoes init in reverse. ConexaoBase is a plain pointer into db, so it is cleared before db is
// destroyed and never left dangling.
void TestRelValidaLimiteRet::cleanup()
{
    modulo.reset();
    ConexaoBase = nullptr;
    db.reset();
}

// The company and month are held in two places, the global reference and the module's parameters.
// Both are set here together so that they cannot disagree; a test that needs another month or
// company calls this again after init.
void TestRelValidaLimiteRet::referencia(const QString &empresa, QDate mes)
{
    vek::test::FixaReferencia({.Empresa = empresa, .MesAno = mes});
    modulo->DefineParametrosPadrao(empresa, nullptr, mes);
}

// With liquid assets of 1,000,000 the minimum is the premium held between 0.075% (750) and 0.3%
// (3,000), and the maximum is 3% (30,000). A limit may miss either end by up to 2 and still pass.
// The approved value is the declared limit when it passes the band, or the end it broke when it
// does not.
void TestRelValidaLimiteRet::faixa_data()
{
    QTest::addColumn<QVariant>("ativo");
    QTest::addColumn<double>("premio");
    QTest::addColumn<double>("limite");
    QTest::addColumn<bool>("compara");
    QTest::addColumn<double>("anterior");
    QTest::addColumn<QString>("minimo");
    QTest::addColumn<QString>("maximo");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("aprovado");

    const QVariant milhao(1000000.0);
    const QString min075 = "750,00 - (0,075%)", max3 = "30.000,00 - (3%)";
    // 750 - 2 = 748, so this limit sits exactly on the tolerance and is approved as declared, not
    // raised to 750.
    QTest::newRow("small premium: minimum 0.075%, limit inside by the tolerance")
        << milhao << 500.0 << 748.0 << false << 0.0 << min075 << max3 << "Ok" << "748,00";
    // 747 is under 748, so the verdict changes and the approved value becomes the minimum itself,
    // without the tolerance.
    QTest::newRow("below the minimum by more than 2")
        << milhao << 500.0 << 747.0 << false << 0.0 << min075 << max3 << "Abaixo do Limite Mínimo" << "750,00";
    // 2,000 lies between 750 and 3,000 and so is used as it is; the percentage shown is worked
    // back from it: 2,000 / 1,000,000 = 0.200%.
    QTest::newRow("premium between 0.075% and 0.3%: the premium is the minimum")
        << milhao << 2000.0 << 2000.0 << false << 0.0 << "2.000,00 - (0,200%)" << max3 << "Ok" << "2.000,00";
    // The premium of 5,000 exceeds 3,000, so the minimum stops at 0.3% of the assets.
    QTest::newRow("large premium: minimum 0.3%")
        << milhao << 5000.0 << 3000.0 << false << 0.0 << "3.000,00 - (0,300%)" << max3 << "Ok" << "3.000,00";
    // 30,000 + 2 = 30,002 is still accepted, so the tolerance includes its end.
    QTest::newRow("on the maximum's tolerance")
        << milhao << 500.0 << 30002.0 << false << 0.0 << min075 << max3 << "Ok" << "30.002,00";
    // One cent past the tolerance; the approved value falls back to 30,000, not 30,002.
    QTest::newRow("above the maximum")
        << milhao << 500.0 << 30002.01 << false << 0.0 << min075 << max3 << "Acima do Limite Máximo" << "30.000,00";
    // A limit of 0 counts as not declared and skips the band; otherwise 0 would be reported as
    // below 748.
    QTest::newRow("no limit declared")
        << milhao << 500.0 << 0.0 << false << 0.0 << min075 << max3 << "Ok" << "0,00";
    // 40,000 and 40,000.004 differ by less than a cent and count as the same limit. The verdict is
    // Ok although 40,000 is above 30,002, and the approved value is 0 instead of the limit.
    QTest::newRow("the quarter before's limit again, whatever the band")
        << milhao << 500.0 << 40000.0 << true << 40000.004 << min075 << max3 << "Ok" << "0,00";
    // The comparison is on, but 39,000 is not 40,000, so the normal band decides and the maximum
    // is broken.
    QTest::newRow("another limit than the quarter before's")
        << milhao << 500.0 << 40000.0 << true << 39000.0 << min075 << max3 << "Acima do Limite Máximo" << "30.000,00";
    // Without liquid assets there is no band: any limit but 0 is outside it.
    QTest::newRow("zero liquid assets")
        << QVariant(0.0) << 500.0 << 1.0 << false << 0.0 << "0,00 - (0,300%)" << "0,00 - (3%)"
        << "Acima do Limite Máximo" << "0,00";
    // A null value gives the same texts as zero assets. The limit of 1.5 would fit a tolerance of
    // 2 around 0, so this row also shows that the tolerance does not apply when there are no
    // assets.
    QTest::newRow("liquid assets missing")
        << QVariant() << 500.0 << 1.5 << false << 0.0 << "0,00 - (0,300%)" << "0,00 - (3%)"
        << "Acima do Limite Máximo" << "0,00";
    QTest::newRow("liquid assets missing, no limit")
        << QVariant() << 0.0 << 0.0 << false << 0.0 << "0,00 - (0,300%)" << "0,00 - (3%)" << "Ok" << "0,00";
}

// Runs the calculation and the formatting as one chain, so a row fails if either the verdict or
// its printed text changes.
void TestRelValidaLimiteRet::faixa()
{
    QFETCH(QVariant, ativo);
    QFETCH(double, premio);
    QFETCH(double, limite);
    QFETCH(bool, compara);
    QFETCH(double, anterior);
    const TFaixaLimite f = CalculaFaixaLimite(ativo, premio, limite, compara, anterior);
    const TRecLimite r = FormataLimite(QStringLiteral("Incêndio"), vek::text::Decimal::fromDouble(premio), limite, f);
    // QTEST compares with the data column of that name, so these strings must match the names
    // given to addColumn.
    QTEST(r.LimiteMin, "minimo");
    QTEST(r.LimiteMax, "maximo");
    QTEST(r.Status, "status");
    QTEST(r.Aprovado, "aprovado");
    QCOMPARE(r.Ramo, QString("Incêndio"));
}

// The mode that covers all companies: it must give one document, with a page for each insurer that
// has a line outside its band.
void TestRelValidaLimiteRet::empresasComErros()
{
    // The recorder receives the previewed document, so its pages can be read after the print call
    // returns. The script expects no dialog here.
    vek::test::PreviewRecorder recorder;
    vek::test::DialogScript script;
    ImprimeValidaLimiteRetComErros();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(recorder.documents.size(), 1);
    const rpt::Document &doc = recorder.documents.first();

    // One page per insurer with a line outside the band, by name; only those lines.
    QCOMPARE(doc.pageCount(), 2);
    // Alfa comes first because pages are ordered by company name.
    const rpt::Page &alfa = doc.pages.at(0), &beta = doc.pages.at(1);
    QCOMPARE(alfa.orientation, rpt::Orientation::Landscape);
    QCOMPARE(alfa.text("lblTitulo"), QString("Limite de Retenção"));
    QCOMPARE(alfa.text("lblEntCodigoPrinc"), QString("01234"));
    QCOMPARE(alfa.text("lblEntNome"), QString("Seguradora Alfa"));
    QCOMPARE(alfa.text("txtAtivoLiquido"), QString("1.000.000,00"));
    QCOMPARE(alfa.text("lblMesFormat"), QString("08/2009"));
    QCOMPARE(alfa.text("lblEntCodigo"), QString("0123-4"));
    QCOMPARE(Textos(alfa, "lblRamo"), QStringList{"Ramos"});
    // Alfa's fire line has a limit of 751 against a minimum of 750, so it is inside the band and
    // left out of this mode.
    QCOMPARE(Textos(alfa, "txtRamo"), QStringList{"Riscos Diversos"});
    QCOMPARE(Textos(alfa, "txtPremio"), QStringList{"2.000,00"});
    QCOMPARE(Textos(alfa, "txtLimiteMin"), QStringList{"2.000,00 - (0,200%)"});
    QCOMPARE(Textos(alfa, "txtLimite"), QStringList{"40.000,00"});
    QCOMPARE(Textos(alfa, "txtStatus"), QStringList{"Acima do Limite Máximo"});
    // The limit of 40,000 is above 30,000 + 2, so the maximum is what gets approved.
    QCOMPARE(Textos(alfa, "txtAprovado"), QStringList{"30.000,00"});

    QCOMPARE(beta.text("lblEntNome"), QString("Seguradora Beta"));
    QCOMPARE(beta.text("lblEntCodigo"), QString("0567-8"));
    QCOMPARE(Textos(beta, "txtRamo"), QStringList{"Incêndio"});
    // The limit of 747 is below 750 - 2, which puts this line just outside the band.
    QCOMPARE(Textos(beta, "txtStatus"), QStringList{"Abaixo do Limite Mínimo"});
    QCOMPARE(Textos(beta, "txtAprovado"), QStringList{"750,00"});
    // Gama's limit of 999,999 is far above 3% of its 1,000 in assets, so it would have a page if
    // its code did not exclude it.
    QVERIFY(!doc.texts().join(' ').contains("Gama"));
}

// The retained premium of a line is the sum of its months, and the liquid
// assets the sum of the plan situations' rows: both print every cent however
// wide. Each premium is stored in a month of its own.
void TestRelValidaLimiteRet::premioRetidoExato_data()
{
    QTest::addColumn<QList<double>>("premios");
    QTest::addColumn<QList<double>>("ativos");
    QTest::addColumn<QString>("premio");
    QTest::addColumn<QString>("ativo");
    // The parentheses build a list of two equal values, while the braces build a list holding the
    // single value 1,000,000. The sum is 2 x 8,765,432,109,876.54 = 17,530,864,219,753.08.
    QTest::newRow("two widest positives") << QList<double>(2, 8765432109876.54) << QList<double>{1000000}
                                          << "17.530.864.219.753,08" << "1.000.000,00";
    QTest::newRow("three wide negatives") << QList<double>(3, -7654321098765.43) << QList<double>(2, 8765432109876.54)
                                          << "-22.962.963.296.296,29" << "17.530.864.219.753,08";
    // Six is the most that fits: the months run from January to June 2009, and June is the last
    // month of the window for August.
    QTest::newRow("six of the field's lowest") << QList<double>(6, -9999999999999.99)
                                               << QList<double>(2, 9999999999999.99) << "-59.999.999.999.999,94"
                                               << "19.999.999.999.999,98";
}

// Replaces Alfa's miscellaneous risks premium and liquid assets with the row's amounts, prints the
// error report and reads the two totals back.
void TestRelValidaLimiteRet::premioRetidoExato()
{
    QFETCH(QList<double>, premios);
    QFETCH(QList<double>, ativos);
    QFETCH(QString, premio);
    QFETCH(QString, ativo);
    // Removes the fixture's premium of 2,000 in June, which would otherwise be added to the sum
    // under test.
    db->exec("DELETE FROM ValoresMovRamos WHERE entCodigo = '01234' AND ramCodigo = '18' AND cmpID = 7022");
    db->exec("DELETE FROM ValoresBalanDemon WHERE entCodigo = '01234' AND cmpID = 5046");
    // The first amount is stored under situation N and the second under B, one letter per index,
    // so a data row can have at most two asset amounts.
    for (int i = 0; i < ativos.size(); ++i)
        db->connection().execute("INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) "
                                 "VALUES ('01234', '2009-08-01', :situacao, 5046, :valor)",
                                 {{"situacao", QString("NB").mid(i, 1)}, {"valor", ativos.at(i)}});
    for (int i = 0; i < premios.size(); ++i) {
        const QDate mes(2009, i + 1, 1);
        // Each month gets its company and line before its premium. OR IGNORE is needed because
        // June already has them from the fixture.
        for (const char *sql : {"INSERT OR IGNORE INTO MesesReferencia (mrfMesAno) VALUES (:mes)",
                                "INSERT OR IGNORE INTO Entidades (entCodigo, mrfMesAno, ENTNOME) "
                                "VALUES ('01234', :mes, 'Seguradora Alfa')",
                                "INSERT OR IGNORE INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo) "
                                "VALUES ('01234', :mes, '18', '01')"})
            db->connection().execute(sql, {{"mes", mes}});
        db->connection().execute("INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, "
                                 "vdrValor) VALUES ('01234', :mes, '18', '01', 7022, :valor)",
                                 {{"mes", mes}, {"valor", premios.at(i)}});
    }
    vek::test::PreviewRecorder recorder;
    vek::test::DialogScript script;
    ImprimeValidaLimiteRetComErros();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(recorder.documents.size(), 1);
    // Alfa is still the first page by name, and its miscellaneous risks line stays outside the
    // band in every row: above the maximum with assets of 1,000,000, below the minimum with the
    // wide ones.
    const rpt::Page &alfa = recorder.documents.first().pages.at(0);
    QCOMPARE(alfa.text("txtAtivoLiquido"), ativo);
    // Wide liquid assets put the fire line below its band too.
    const qsizetype linha = Textos(alfa, "txtRamo").indexOf("Riscos Diversos");
    QVERIFY(linha >= 0);
    QCOMPARE(Textos(alfa, "txtPremio").value(linha), premio);
}

// The mode for the current company, followed through the save dialog into a real PDF whose text is
// read back.
void TestRelValidaLimiteRet::empresaAtualEmPdf()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("limites.pdf");
    rpt::currentPrinter().setOutputFileName(pdf);
    // The printer is shared by the whole process, and a failing QVERIFY returns early; the guard
    // clears the file name on every way out.
    const auto restaura = qScopeGuard([] { rpt::currentPrinter().setOutputFileName(QString()); });
    vek::test::DialogScript script;
    script.saveFile(pdf);
    ImprimeValidaLimiteRet();
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    // Every line of the current company, printed.
    const QString texto = vek::test::pdfText(pdf);
    QVERIFY2(texto.contains("Limite de Retenção"), qPrintable(texto));
    QVERIFY(texto.contains("Seguradora Alfa"));
    QVERIFY(texto.contains("Ativo Líquido:"));
    QVERIFY(texto.contains("1.000.000,00"));
    QVERIFY(texto.contains("LR Aprovado"));
    QVERIFY(texto.contains("Incêndio"));
    // This line is inside its band, which the error mode would leave out; here it must be printed
    // too.
    QVERIFY(texto.contains("750,00 - (0,075%)"));
    QVERIFY(texto.contains("751,00"));
    QVERIFY(texto.contains("Riscos Diversos"));
    QVERIFY(texto.contains("Acima do Limite Máximo"));
    QVERIFY(!texto.contains("Seguradora Beta"));
}

void TestRelValidaLimiteRet::mesForaDoTrimestre_data()
{
    QTest::addColumn<bool>("erros");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("every company with errors")
        << true << "Relatório de validação do limite de retenção disponível apenas nos meses 2, 5, 8 e 11.";
    QTest::newRow("current company")
        << false << "Relatório de validação do limite de retenção disponível apenas nos meses 2, 5, 8 e 11";
}

// Both modes must refuse September with their own error and produce no document.
void TestRelValidaLimiteRet::mesForaDoTrimestre()
{
    QFETCH(bool, erros);
    QFETCH(QString, mensagem);
    referencia("01234", QDate(2009, 9, 1));
    QVERIFY(!MesValidaLimiteRet());
    vek::test::PreviewRecorder recorder;
    vek::test::DialogScript script;
    script.message(MessageType::Error, mensagem);
    erros ? ImprimeValidaLimiteRetComErros() : ImprimeValidaLimiteRet();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The two messages differ only in the final period, so the text shown is also compared as a
    // whole.
    QCOMPARE(script.shown().first().text, mensagem);
    QVERIFY(recorder.documents.isEmpty());
}

void TestRelValidaLimiteRet::nadaAImprimir_data()
{
    QTest::addColumn<bool>("erros");
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("no company outside the band") << true << "01234" << "Não existem empresas com erros.";
    QTest::newRow("company without limits") << false << "05678" << "Empresa não apresenta limite de retenção preenchido.";
}

// Both modes must answer with an information message instead of an empty document.
void TestRelValidaLimiteRet::nadaAImprimir()
{
    QFETCH(bool, erros);
    QFETCH(QString, empresa);
    QFETCH(QString, mensagem);
    // 2,500 fits every line left: fire allows 750 to 30,000 and Alfa's miscellaneous risks 2,000
    // to 30,000. Beta loses its limits, which must not count as an error. Gama keeps its limit
    // outside the band, so the message also shows that it is ignored.
    db->exec("UPDATE ValoresMovRamos SET vdrValor = 2500 WHERE cmpID = 2011 AND entCodigo <> '10065';"
             "DELETE FROM ValoresMovRamos WHERE entCodigo = '05678' AND cmpID = 2011");
    referencia(empresa, Agosto);
    vek::test::PreviewRecorder recorder;
    vek::test::DialogScript script;
    script.message(MessageType::Information, mensagem);
    erros ? ImprimeValidaLimiteRetComErros() : ImprimeValidaLimiteRet();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(recorder.documents.isEmpty());
}

QTEST_MAIN(TestRelValidaLimiteRet)
#include "tst_relvalidalimiteret.moc"
