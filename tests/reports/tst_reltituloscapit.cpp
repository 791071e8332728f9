// The capitalisation quadros printed on Amostra Capitalização (20011) in May
// 2010: Quadro 55 numbers the provision lines from 01 in every plan, shows
// "---" beside a line without value and prints every line for a plan without
// values; Quadro 56 prints each start month in four rows with zeros as "0" and
// "0,00"; both say so when there is nothing to print; 55 from the chooser to a
// PDF file.

#include "frame/Global.h"
#include "operations/RelTitulosCapit.h"
#include "platform/report/Output.h"
#include "reports/Relatorios.h"
#include "support/DialogScript.h"
#include "support/PageTexts.h"
#include "support/PdfText.h"
#include "support/ReferenciaRelatorio.h"

#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace rpt = vek::report;
using vek::test::bandLines;

namespace {

// The sample in May 2010 as Amostra Capitalização, with the test's own rows.
class Amostra : public vek::test::ReferenciaRelatorio {
public:
    // linhas is SQL run on top of the sample, none by default. The month can be moved to reach a
    // time when the catalogue has no lines. Tests that keep a report object declare it after this
    // one, so that it is destroyed first.
    explicit Amostra(const QString &linhas = {}, QDate mes = QDate(2010, 5, 1))
        : ReferenciaRelatorio(vek::test::TestDb::WithSample, linhas, QStringLiteral("20011"), mes, 6)
    {
    }
};

// A third plan without provision values nor movement.
const char *const PlanoSemValores =
    "INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, plnNomePlano, plnNomeFantasia, plnPeriodo, "
    "plnSituPlano, plnAtivo) VALUES ('20011', 3, 3, '15414.000999/2010-99', 'PLANO VAZIO', 'Vazio', 24, 'N', 'A')";

// The values carry a decimal comma and no thousands separator. The total agrees with the lines
// above it: 185000,50 and 12000,00 make 197000,50. The headings are used again for the plan
// without values.
const QStringList LinhasPlano1 = {"01 - Provisão Matemática para Resgates | 185000,50",
                                  "02 - Provisão para Sorteios a Realizar | 12000,00",
                                  "03 - Provisão para Resgates de Títulos Vencidos | ---",
                                  "04 - Provisão para Sorteios a Pagar | ---",
                                  "05 - Provisão para Despesas Administrativas | ---",
                                  "06 - Provisão Complementar | ---",
                                  "07 - Total das Provisões | 197000,50"};

} // namespace

// Keeps no state of its own: each test that needs the database makes its own Amostra, with its own
// rows and messages.
class TestRelTitulosCapit : public QObject {
    Q_OBJECT
private slots:
    void provisoesPorPlano();
    void provisoesVazias();
    void mascaraMovimento_data();
    void mascaraMovimento();
    void movimentoEmQuatroLinhas();
    void provisoesDoEscolhaAoPdf();
};

void TestRelTitulosCapit::provisoesPorPlano()
{
    Amostra ref(PlanoSemValores);
    TfrmRelatProvTit rel;
    QVERIFY(!rel.Vazio());
    const rpt::Document doc = rel.Documento();
    // The group band prints other lines too, such as the fantasy name, so only those with "Plano:"
    // are compared.
    QCOMPARE(bandLines(doc, "QRGroup1").filter("Plano:"),
             QStringList({"Plano: | PLANO AMOSTRA MENSAL | Período de Capitalização: | 60",
                          "Plano: | PLANO AMOSTRA ÚNICO | Período de Capitalização: | 12",
                          "Plano: | PLANO VAZIO | Período de Capitalização: | 24"}));
    QStringList esperadas = LinhasPlano1;
    // The second plan has a single value, so its total repeats the 64000,00 of the first line.
    esperadas << "01 - Provisão Matemática para Resgates | 64000,00"
              << "02 - Provisão para Sorteios a Realizar | ---"
              << "03 - Provisão para Resgates de Títulos Vencidos | ---"
              << "04 - Provisão para Sorteios a Pagar | ---"
              << "05 - Provisão para Despesas Administrativas | ---"
              << "06 - Provisão Complementar | ---"
              << "07 - Total das Provisões | 64000,00";
    // Takes the heading before the bar and puts "---" after it, for the total too: a plan without
    // values shows no total of zero. With this the list has 21 lines, seven for each of the three
    // plans.
    for (int i = 0; i < 7; ++i)
        esperadas << LinhasPlano1.at(i).section(" | ", 0, 0) + " | ---";
    QCOMPARE(bandLines(doc, "QRSubDetail1"), esperadas);
    // The total line is bold, as the catalogue formats it.
    const QList<const rpt::PageItem *> titulos = doc.pages.first().named("dbcmpTitulo");
    // Index 6 is the total of the first plan; index 5, the line before it, shows that the bold
    // does not spread.
    QVERIFY(titulos.at(6)->font.bold());
    QVERIFY(!titulos.at(5)->font.bold());
}

// Two different ways of having nothing to print lead to the same message: plans without lines of
// the catalogue, and no plans. Each has its own block, so the first database is gone before the
// second is made.
void TestRelTitulosCapit::provisoesVazias()
{
    const QString mensagem = "Não foram preenchidas informações sobre o Quadro 55 - Provisão de Títulos de Capitalização.";
    {
        // No line of the catalogue in force for the first plan.
        Amostra ref({}, QDate(2000, 1, 1));
        ImprimeRelatProvTit(true);
        QCOMPARE(ref.avisos, QStringList{mensagem});
    }
    {
        // No capitalisation plan at all: the same message, not an empty report.
        Amostra ref("DELETE FROM Periodo WHERE entCodigo = '20011'; DELETE FROM PlanoIndices WHERE entCodigo = '20011';"
                    "DELETE FROM ValoresProvTit WHERE entCodigo = '20011';"
                    "DELETE FROM MovimentoTitulos WHERE entCodigo = '20011';"
                    "DELETE FROM Planos WHERE entCodigo = '20011'");
        ImprimeRelatProvTit(true);
        ImprimeRelatMovTit(true);
        // Both messages gather in the same list, in the order of the two calls, and one from each
        // report.
        QCOMPARE(ref.avisos,
                 QStringList({mensagem,
                              "Não foram preenchidas informações sobre o Quadro 56 - Movimento dos Títulos de Capitalização."}));
    }
}

// The mask depends on the column and on whether the value is zero. Quantities turn to "0" and
// amounts to "0.00"; a few columns keep their mask whatever the value.
void TestRelTitulosCapit::mascaraMovimento_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("mascara");
    QTest::newRow("quantidade zero") << "mvtQtdEmDia" << QVariant(0) << "0";
    QTest::newRow("quantidade") << "mvtQtdEmDia" << QVariant(12) << "#0";
    // A zero held as a real number must be recognised as well as an integer one.
    QTest::newRow("quantidade real zero") << "mvtQtdProvMat" << QVariant(0.0) << "0";
    // An empty mask leaves the number unformatted, so 2.5 is not cut to a whole number.
    QTest::newRow("quantidade real") << "mvtQtdProvMat" << QVariant(2.5) << "";
    QTest::newRow("valor zero") << "mvtValEmDia" << QVariant(0.0) << "0.00";
    QTest::newRow("valor") << "mvtValEmDia" << QVariant(36000.0) << ",#.00";
    QTest::newRow("valor sem formato zero") << "mvtValEmDiaCap" << QVariant(0) << "0.00";
    // A null value is not taken for zero and gets the mask of an ordinary amount.
    QTest::newRow("sem valor") << "mvtValEmDia" << QVariant() << ",#.00";
    // This column keeps ",#.00" at zero, unlike the amounts above.
    QTest::newRow("provisão calculada zero") << "mvtProvisaoCalculada" << QVariant(0) << ",#.00";
    // No mask even at zero, which is why the adjustment of plan 2 prints as a bare "0" in
    // movimentoEmQuatroLinhas.
    QTest::newRow("ajuste zero") << "mvtValAjustePR" << QVariant(0) << "";
    QTest::newRow("penalidade zero") << "mvtValPenalidadePM" << QVariant(0) << "";
}

void TestRelTitulosCapit::mascaraMovimento()
{
    QFETCH(QString, coluna);
    QFETCH(QVariant, valor);
    QFETCH(QString, mascara);
    QCOMPARE(MascaraMovimentoTitulo(coluna, valor), mascara);
}

void TestRelTitulosCapit::movimentoEmQuatroLinhas()
{
    // The leading semicolon ends the INSERT of PlanoSemValores, which has none. The UPDATE puts
    // zeros into two columns of plan 2, to tell a stored zero from an empty column.
    Amostra ref(QString::fromUtf8(PlanoSemValores) +
                "; UPDATE MovimentoTitulos SET mvtQtdTransfer = 0, mvtValAjustePR = 0 WHERE plnCodigo = 2");
    TfrmRelatMovTit rel;
    QCOMPARE(rel.qrBasico.page.orientation, rpt::Orientation::Landscape);
    const rpt::Document doc = rel.Documento();
    // The plan without movement prints its block only.
    QCOMPARE(bandLines(doc, "qrgPlano").filter("Processo:").size(), 3);
    const QStringList linhas = bandLines(doc, "qrbMovimento");
    // Three start months of four rows each, two in the first plan and one in the second. The plan
    // without movement adds none.
    QCOMPARE(linhas.size(), 12);
    // A column without a value leaves its caption alone, so two captions can follow one another,
    // as in "Qtde : | Qtde :".
    QCOMPARE(linhas.mid(0, 4),
             QStringList({"01/01/2008 | Em Dia : | 1200 | 36.000,00 | Arrec. À Capitaliz.: | 28800 | Valor - Totais : | "
                          "Valor : | Valor : | 120.000,00",
                          "Suspensos : | 35 | 1.050,00 | Arrec. Não Capitaliz.: | Valor - Parciais : | Qtde : | Qtde :",
                          "Cancelados : | 12 | 360,00 | Valor Transferido : | Valor(Compr) : | Ajustes : | Ajustes :",
                          "Resgatados : | 8 | 2.400,00 | Qtde. Transferida : | Qtde.(Compr) : | Penalidade :"}));
    // Zeros in the second start month and in the single-payment plan.
    QCOMPARE(linhas.at(7), QString("Resgatados : | 0 | 0,00 | Qtde. Transferida : | Qtde.(Compr) : | Penalidade :"));
    // The third block begins at index 8, so this is its second row.
    QCOMPARE(linhas.at(9), QString("Suspensos : | 0 | 0,00 | Arrec. Não Capitaliz.: | Valor - Parciais : | Qtde : | Qtde :"));
    // The zero set by the UPDATE stands after the first "Ajustes :", where the first block has
    // nothing.
    QCOMPARE(linhas.at(10), QString("Cancelados : | 3 | 300,00 | Valor Transferido : | Valor(Compr) : | Ajustes : | 0 | "
                                    "Ajustes :"));
    QCOMPARE(linhas.at(11), QString("Resgatados : | 2 | 200,00 | Qtde. Transferida : | 0 | Qtde.(Compr) : | Penalidade :"));
}

void TestRelTitulosCapit::provisoesDoEscolhaAoPdf()
{
    Amostra ref;
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("q55.pdf");
    // Gives the shared printer its file name back even when a check fails and leaves the function
    // early.
    const auto restaura = qScopeGuard([] { rpt::currentPrinter().setOutputFileName(QString()); });
    rpt::currentPrinter().setOutputFileName(arquivo);
    {
        vek::test::DialogScript script;
        // Prepared before the call that opens the save dialog; the script must be used up
        // afterwards.
        script.saveFile(arquivo);
        TfrmRelatorios::ImprimeRelatorios({"204"}, false);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(ref.avisos, QStringList());
    QStringList linhas = vek::test::pdfLines(arquivo);
    // Cuts the date and time of printing from the end of the lines, as they change with each run
    // and the title could not be compared otherwise.
    linhas.replaceInStrings(QRegularExpression(" em \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"), "");
    // In the PDF the cells of a line are joined by a blank, not by the bar of bandLines. Lines may
    // be left out of this list, but their order must hold.
    const QString falta = vek::test::linesInOrder(
        linhas, {"Q55 - Provisão de Títulos de Capitalização",
                 "Plano: PLANO AMOSTRA MENSAL Período de Capitalização: 60",
                 "Nome Fantasia: Amostra Mensal Processo: 15414.000501/2007-51",
                 "Provisões Valores",
                 "01 - Provisão Matemática para Resgates 185000,50",
                 "03 - Provisão para Resgates de Títulos Vencidos ---",
                 "07 - Total das Provisões 197000,50",
                 "Plano: PLANO AMOSTRA ÚNICO Período de Capitalização: 12",
                 "Nome Fantasia: Amostra Único Processo: 15414.000501/2007-51",
                 "01 - Provisão Matemática para Resgates 64000,00",
                 "02 - Provisão para Sorteios a Realizar ---",
                 "07 - Total das Provisões 64000,00"});
    QVERIFY2(falta.isEmpty(), qPrintable(falta));
}

// Q_OBJECT is used in this source file, so the output of moc is included after the main function.
QTEST_MAIN(TestRelTitulosCapit)
#include "tst_reltituloscapit.moc"
