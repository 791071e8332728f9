// The plan registers printed from the report menu: the capitalisation plans
// of Amostra Capitalização (20011) with their payment forms and sale periods,
// the PGBL and VGBL families of the sample insurer (05432) with their types,
// funds and first-page headings, and the funds' administrators; every menu
// item prints at once to the printer, without a preview, and an empty
// register prints nothing.

#include "app/Princ.h"
#include "frame/Global.h"
#include "plans/RelCadPlanosCapit.h"
#include "plans/RelPGBLs.h"
#include "platform/report/Output.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/PageTexts.h"
#include "support/PdfText.h"
#include "support/PreviewRecorder.h"
#include "support/ReferenciaRelatorio.h"

#include <QAction>
#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace rpt = vek::report;
using vek::test::bandLines;
using vek::test::itemTexts;

namespace {

// Fixes the month of every report here to May 2010; a test chooses only the company and, when it
// needs them, extra SQL rows. Tests declare it before the report object, so it is destroyed after
// the report that reads its data.
class Amostra : public vek::test::ReferenciaRelatorio {
public:
    explicit Amostra(const QString &empresa, const QString &linhas = {})
        : ReferenciaRelatorio(vek::test::TestDb::WithSample, linhas, empresa, QDate(2010, 5, 1), 2)
    {
    }
};

// The lines of a PDF file without the printing time.
QStringList LinhasPdf(const QString &arquivo)
{
    // The footer's printing time changes from run to run, so it has to go before lines can be
    // compared with fixed text.
    QStringList linhas = vek::test::pdfLines(arquivo);
    // The pattern is anchored at the end of the line: " em 01/05/2010 14:30" is cut when it closes
    // a line, while dates inside a line, such as the start of a sale period, stay and can be
    // checked.
    linhas.replaceInStrings(QRegularExpression(" em \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"), "");
    return linhas;
}

} // namespace

class TestRelPGBLs : public QObject {
    Q_OBJECT
private slots:
    void formaPagamento();
    void cadastroCapitalizacao();
    void tiposDoPlano();
    void familias();
    void cadastroPGBLNoPdf();
    void vazios();
    void itensDoMenu();
};

void TestRelPGBLs::formaPagamento()
{
    QCOMPARE(FormaPagamentoCapit("PU"), QString("Pagamento único"));
    QCOMPARE(FormaPagamentoCapit("PM"), QString("Pagamento mensal"));
    // An unknown code and an empty one both give an empty text, not the raw code. The comparison
    // treats a null and an empty QString as equal, so either result passes.
    QCOMPARE(FormaPagamentoCapit("PX"), QString());
    QCOMPARE(FormaPagamentoCapit(""), QString());
}

void TestRelPGBLs::cadastroCapitalizacao()
{
    // The monthly plan has three sale periods; a third plan has none and another code.
    Amostra ref("20011", R"(
        INSERT INTO Periodo (entCodigo, plnCodigo, perInicioComercializacao, perCancelamento) VALUES
            ('20011', 1, '2010-01-01', NULL), ('20011', 1, '2009-01-01', '2009-06-30');
        INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, plnNomePlano, plnNomeFantasia, plnPeriodo,
                            plnFormaPagamento, plnSituPlano, plnAtivo)
            VALUES ('20011', 3, 3, '15414.000999/2010-99', 'PLANO OUTRO', 'Outro', 36, 'PP', 'N', 'A');
    )");
    // Built only after the sample, because the report takes no data argument and works on the
    // reference that ref has set up.
    TrptCadPlanCapit rel;
    QCOMPARE(rel.qrBasico.page.orientation, rpt::Orientation::Landscape);
    const rpt::Document doc = rel.Documento();
    QCOMPARE(doc.pages.first().text("lblTitulo"), QString("Cadastro de Planos de Capitalização"));
    // The third plan is stored with 'PP', which is neither PU nor PM, so its payment cell is an
    // empty text; the cell still exists and keeps the three lists aligned.
    QCOMPARE(itemTexts(doc, "dbFormaPagamento"), QStringList({"Pagamento mensal", "Pagamento único", ""}));
    QCOMPARE(itemTexts(doc, "dbplnNomePlano"), QStringList({"PLANO AMOSTRA MENSAL", "PLANO AMOSTRA ÚNICO", "PLANO OUTRO"}));
    // The captions appear only on the first period line of a plan. The 2010 row is inserted before
    // the 2009 one yet prints after it, so the periods come out by start date. A NULL cancellation
    // leaves nothing after its caption or start date, and the plan without periods adds no line at
    // all.
    QCOMPARE(bandLines(doc, "QRSubDetail1"),
             QStringList({"Início de Vigência: | 01/01/2008 | Cancelamento:", "01/01/2009 | 30/06/2009", "01/01/2010",
                          "Início de Vigência: | 01/07/2008 | Cancelamento: | 30/06/2009"}));
}

void TestRelPGBLs::tiposDoPlano()
{
    // The first five pairs are the family that kind 4 prints and the next five the one that kind 7
    // prints. Types 3 and 1 belong to neither and must give an empty text.
    const std::pair<int, const char *> casos[] = {{4, "PGBL"},  {5, "PAGP"},       {6, "PRGP"},  {15, "PRSA"},
                                                  {16, "PRI-PREV."}, {7, "VGBL"},   {8, "VAGP"},  {9, "VRGP"},
                                                  {17, "VRSA"},  {18, "PRI-VIDA"}, {3, ""},      {1, ""}};
    // A failed QCOMPARE returns from the test function, so the first wrong pair ends the loop and
    // later pairs are not tried.
    for (const auto &[tipo, nome] : casos)
        QCOMPARE(SiglaRegistroPGBL(tipo), QString(nome));
}

void TestRelPGBLs::familias()
{
    // A plan of each type 3 to 18 besides the sample's two; type 6 with "F", a
    // type 4 without a regime row; a fund CNPJ of 11 digits and one of 5.
    QString planos;
    // Sixteen plans with codes 103 to 118. The chained arg calls fill the lowest marker left each
    // time, so type 4 becomes code 104, type 4 and number 'T04'; the two-digit padding keeps all
    // the process numbers the same length.
    for (int tipo = 3; tipo <= 18; ++tipo)
        planos += QString("INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, tpbSeq, trgCodigo, plnTipo, "
                          "plnSituPlano, plnAtivo, pnltabsecessao) VALUES ('05432', %1, %2, 'T%3', 9, 1, 'F', 'N', 'A', -1);")
                     .arg(100 + tipo)
                     .arg(tipo)
                     .arg(tipo, 2, 10, QChar('0'));
    // The two fund rows go to codes 104 and 107, which the loop gave to T04 and T07, so each
    // family has one inserted plan with an unusual fund number.
    Amostra ref("05432", planos + R"(
        INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, tpbSeq, trgCodigo, plnSituPlano, plnAtivo)
            VALUES ('05432', 200, 4, 'SEM REGIME', 9, NULL, 'N', 'A');
        INSERT INTO PlanosCNPJ (entCodigo, plnCodigo, funCGC) VALUES ('05432', 104, '12345678909'), ('05432', 107, '12345');
    )");
    {
        // The argument picks a family, not a single type: kind 4 also brings types 5, 6, 15 and
        // 16.
        TRptPGBLs rel(4);
        const rpt::Document doc = rel.Documento();
        QCOMPARE(doc.pages.first().text("lblTitulo"), QString("Cadastro de Planos PGBL/PAGP/PRGP/PRSA/PRI"));
        // 'SEM REGIME' is of type 4 but has a NULL trgCodigo, and it must be missing here. The
        // plans of types 7 to 14, 17 and 18 are left out because of their type.
        QCOMPARE(itemTexts(doc, "dbplnNumProc"),
                 QStringList({"15414.000101/2009-11", "T04", "T05", "T06", "T15", "T16"}));
        QCOMPARE(itemTexts(doc, "dbTipoPlano"), QStringList({"PGBL", "PGBL", "PAGP", "PRGP", "PRSA", "PRI-PREV."}));
        // All the inserted plans of the loop carry 'F', but only T04 prints it as Renda Fixa. For
        // types 5, 6, 15 and 16 the column reads N/A whatever is stored.
        QCOMPARE(itemTexts(doc, "dbTipo"), QStringList({"Composto", "Renda Fixa", "N/A", "N/A", "N/A", "N/A"}));
        // In the PDF checked by cadastroPGBLNoPdf, the sample plan's "Não" stands under the
        // heading Tábua de Secessão. The inserted plans have -1 in pnltabsecessao and print "Sim".
        QCOMPARE(itemTexts(doc, "dbAtivo"), QStringList({"Não", "Sim", "Sim", "Sim", "Sim", "Sim"}));
        // The sample plan: two funds by one surplus fund, two lines; the
        // 11-digit value as a CPF; the plans without a fund an empty line.
        QCOMPARE(itemTexts(doc, "dbCNPJformatado"),
                 QStringList({"12.345.678/0001-95", "23.456.789/0001-95", "123.456.789-09", "", "", "", ""}));
        // Seven entries for six plans, as above: the surplus fund is repeated beside each of the
        // two funds of the sample plan.
        QCOMPARE(itemTexts(doc, "dbCNPJEFBENFormatado"),
                 QStringList({"34.567.890/0001-30", "34.567.890/0001-30", "", "", "", "", ""}));
    }
    {
        TRptPGBLs rel(7);
        const rpt::Document doc = rel.Documento();
        QCOMPARE(doc.pages.first().text("lblTitulo"), QString("Cadastro de Planos VGBL/VAGP/VRGP/VRSA/PRI"));
        QCOMPARE(itemTexts(doc, "dbplnNumProc"), QStringList({"15414.000202/2009-22", "T07", "T08", "T09", "T17", "T18"}));
        QCOMPARE(itemTexts(doc, "dbTipo"), QStringList({"Soberano", "Renda Fixa", "N/A", "N/A", "N/A", "N/A"}));
        // Five digits fit neither the 14 of a CNPJ nor the 11 of a CPF, so the value prints as
        // stored, without punctuation.
        QCOMPARE(itemTexts(doc, "dbCNPJformatado"), QStringList({"34.567.890/0001-30", "12345", "", "", "", ""}));
    }
    // Another kind lists nothing.
    TRptPGBLs outro(3);
    // The loop did insert a plan of type 3, so the empty list comes from the kind asked for and
    // not from a lack of rows. The title then stays the plain caption, without a list of types.
    QVERIFY(outro.qrBasico.dataSource->isEmpty());
    QCOMPARE(outro.lblTitulo->caption, QString("Cadastro de PGBL"));
}

void TestRelPGBLs::cadastroPGBLNoPdf()
{
    // Enough plans for a second page: the headings print on the first only.
    QString planos;
    // Plans Z300 to Z339, all of type 5 and so in the family of kind 4. The marker %1 stands twice
    // in the text, and one arg call fills both the code and the process number.
    for (int i = 0; i < 40; ++i)
        planos += QString("INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, tpbSeq, trgCodigo, plnTipo, "
                          "plnSituPlano, plnAtivo) VALUES ('05432', %1, 5, 'Z%1', 9, 1, 'C', 'N', 'A');")
                     .arg(300 + i);
    Amostra ref("05432", planos);
    {
        TRptPGBLs rel(4);
        const rpt::Document doc = rel.Documento();
        QVERIFY(doc.pages.size() > 1);
        // Counting the caption by its name, once on the first page and not at all on the last,
        // shows that the headings are not repeated.
        QCOMPARE(doc.pages.first().named("lblplnNumProc").size(), 1);
        QCOMPARE(doc.pages.last().named("lblplnNumProc").size(), 0);
    }
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("pgbl.pdf");
    // The printer is shared by the whole program. The guard clears the file name even when a
    // failed check returns early, so a later test does not print into this directory.
    const auto restaura = qScopeGuard([] { rpt::currentPrinter().setOutputFileName(QString()); });
    rpt::currentPrinter().setOutputFileName(arquivo);
    {
        vek::test::DialogScript script;
        // The answer to the file dialog has to be queued before printing starts, since the dialog
        // is handled while ImprimePGBLs is still running.
        script.saveFile(arquivo);
        ImprimePGBLs(4, false);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // The helper's result is empty when all the texts were found in the given order; otherwise it
    // is used as the failure message.
    const QString falta = vek::test::linesInOrder(
        LinhasPdf(arquivo),
        {"Cadastro de Planos PGBL/PAGP/PRGP/PRSA/PRI",
         "Número do Processo Tipo do Plano Nome Fantasia Data de Comercialização Prazo entre Resgates Prazo de Carência "
         "Tipo Perc. Min. Renda Var. Perc. Max. Renda Var.",
         "PLNCódigo Carregamento Máximo (%) Tipo do Benefício Conjugação Diferimento Regime Financeiro",
         "Tabua de Mortalidade Geral",
         "Taxa de Juros (%) Data de Aprovação Pagamento de Benefícios Renda Feminino Masculino Tábua de Secessão",
         "CNPJ do Fundo CNPJ do Fundo Excedente Fase Benefício",
         "15414.000101/2009-11 PGBL Amostra PGBL Composto 01/04/2009 60 60 Composto 10,00 40,00",
         "1 5,00 Renda por Sobrevivência e Pecúlio Sem Conjugação Com Diferimento Capitalização",
         "0,00 10/03/2009 Renda Renda Mensal Vitalícia AT-2000 AT-2000 Não",
         "12.345.678/0001-95 34.567.890/0001-30",
         "23.456.789/0001-95 34.567.890/0001-30"});
    QVERIFY2(falta.isEmpty(), qPrintable(falta));
}

void TestRelPGBLs::vazios()
{
    // No plan of the kind, no administrator row, no capitalisation plan: silent.
    Amostra ref("01007");
    // The recorder must exist before the first print call, or a preview opened by it would go
    // unnoticed.
    vek::test::PreviewRecorder gravador;
    ImprimePGBLs(4, true);
    ImprimePGBLs(7, true);
    ImprimePGBLAdmin(true);
    ImprimeCadPlanCapit(true);
    QVERIFY(gravador.documents.isEmpty());
    // Silence covers messages too: an empty register must not even warn the user.
    QCOMPARE(ref.avisos, QStringList());
}

void TestRelPGBLs::itensDoMenu()
{
    struct Item {
        const char *empresa, *menu;
        QStringList linhas;
    };
    // The lines need not be the whole page, only appear in this order. For the administrators, the
    // fund with two rows must list the change of 01/05/2010 before that of 17/05/2010.
    const Item itens[] = {
        {"20011", "Cadastrodeplanosdecapitalizao1",
         {"Cadastro de Planos de Capitalização",
          "N° do Processo Nome do Plano Nome Fantasia Per. Capit. Forma de Pagamento PLNCodigo Tipo de Modalidade",
          "15414.000501/2007-51 PLANO AMOSTRA MENSAL Amostra Mensal 60 Pagamento mensal 1 Tradicional",
          "Início de Vigência: 01/01/2008 Cancelamento:"}},
        {"05432", "CadastrodeplanosPGBL", {"Cadastro de Planos PGBL/PAGP/PRGP/PRSA/PRI",
          "15414.000101/2009-11 PGBL Amostra PGBL Composto 01/04/2009 60 60 Composto 10,00 40,00",
          "12.345.678/0001-95 34.567.890/0001-30", "23.456.789/0001-95 34.567.890/0001-30"}},
        {"05432", "CadastrodeplanosVGBL",
         {"Cadastro de Planos VGBL/VAGP/VRGP/VRSA/PRI", "15414.000202/2009-22 VGBL Amostra VGBL Soberano 01/07/2009 60 24 Soberano",
          "34.567.890/0001-30"}},
        {"05432", "CadastrodeadministradoresdefundosdePGBL1",
         {"Cadastro de Administradores de Fundos", "CNPJ do Fundo Administradora Data de Nome do Nome do CNPJ da CNPJ do CPF do",
          "Alteração Delegado Estatuário Administradora Delegado Estatuário",
          "12.345.678/0001-95 Administradora Alfa 01/05/2010 45.678.901/0001-75",
          "12.345.678/0001-95 Administradora Beta 17/05/2010 56.789.012/0001-00",
          "23.456.789/0001-95 Administradora Alfa 01/05/2010 Gestora Delegada José Estatutário 45.678.901/0001-75 "
          "67.890.123/0001-16 123.456.789-09"}},
    };
    QTemporaryDir dir;
    const auto restaura = qScopeGuard([] { rpt::currentPrinter().setOutputFileName(QString()); });
    for (const Item &item : itens) {
        // Each item gets a fresh main window on its own company. It is local to the loop body, so
        // it is gone before the next one is built.
        auto fx = vek::test::MainWindowFixture::withSample(QString::fromLatin1(item.empresa), QDate(2010, 5, 1));
        // Naming the file after the menu item gives each pass its own PDF, so a pass that printed
        // nothing cannot succeed by reading the previous one.
        const QString arquivo = dir.filePath(QString::fromLatin1(item.menu) + ".pdf");
        rpt::currentPrinter().setOutputFileName(arquivo);
        vek::test::PreviewRecorder gravador;
        {
            vek::test::DialogScript script;
            script.saveFile(arquivo);
            fx->principal().ItemMenu(QString::fromLatin1(item.menu))->trigger();
            QVERIFY2(script.finished(), qPrintable(script.pending()));
        }
        // Together with the finished file dialog, this shows that the menu item went straight to
        // the printer.
        QVERIFY(gravador.documents.isEmpty());
        const QString falta = vek::test::linesInOrder(LinhasPdf(arquivo), item.linhas);
        // The menu name goes in front because all the items share this line, and the missing text
        // alone would not tell which of them failed.
        QVERIFY2(falta.isEmpty(), qPrintable(item.menu + QStringLiteral(": ") + falta));
    }
}

QTEST_MAIN(TestRelPGBLs)
#include "tst_relpgbls.moc"
