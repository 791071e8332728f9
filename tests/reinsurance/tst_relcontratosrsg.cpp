// The contract print-outs on the sample company's May 2010 contracts (by
// line: -1 by lines 14 and 31 with a transfer from -3, -2 global with the
// stop-loss kind; by group: -1 by groups 01 and 02), with a facultative
// placement -4 without scope and a second and third contract by group.

#include "reinsurance/CadContratosRsgPrint.h"
#include "reinsurance/RelContratosRsg.h"
#include "reinsurance/AmostraResseguro.h"
#include "support/DialogScript.h"
#include "support/PageTexts.h"
#include "support/PdfText.h"
#include "support/PreviewRecorder.h"

#include "platform/report/Output.h"

#include <QAction>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

using vek::test::itemTexts;

namespace {

// The by-group rows go into ContratosResseguroR, a table of its own, so -2 and -3 there do not
// clash with the same numbers in ContratosResseguro. The insert into
// ContratosResseguroRamosSeguros names no columns and depends on the table's column order. Its
// last value, 20, comes back as txtcrrsRetencaoMaxima=20,00 in the facultative case.
const char *const Extras =
    "INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero, crsOperacao, crsRamosCobertura, "
    "crsValorRessegurado, crsAmbitoCoberturaPais, crsAmbitoCoberturaExterior, crsFinalizado) "
    "VALUES ('05432', '2010-05-01', -4, 'FAC-01', 'F', 'P', 123456, 0, 0, -1);\n"
    "INSERT INTO ContratosResseguroRamosSeguros VALUES ('05432', '2010-05-01', -4, '14', '01', 10, 20);\n"
    "INSERT INTO ContratosResseguroR (entCodigo, mrfMesAno, crsID, crsNumero, crsOperacao, crsRamosCobertura) "
    "VALUES ('05432', '2010-05-01', -2, 'GR-2010/02', 'C', 'G'), ('05432', '2010-05-01', -3, 'GR-2010/03', 'C', 'G');\n";

// Handed to AmostraEm by initTestCase as the step that adds the rows to the sample database. The
// counts of four and three contracts in the dialog tests include them.
void ComExtras(vek::test::TestDb &db)
{
    db.exec(QString::fromUtf8(Extras));
}

} // namespace

// The first tests build a contract's document directly and read its items by name. The last three
// go through the menu and the selection dialog, ending in a PDF file or in recorded previews.
class TstRelContratosRsg : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void contrato_data();
    void contrato();
    void participacaoPorRamos();
    void participacaoPorGrupos();
    void rotuloColunas();
    void contratoInexistenteNadaImprime();
    void imprimeCadaMarcadoPeloMenu();
    void visualizaCadaMarcadoDosGrupos();
    void semImpressoraUmArquivo();

private:
    // Built once in initTestCase and shared by the tests after it, so a test that changed its data
    // would change what the later ones print.
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

void TstRelContratosRsg::initTestCase()
{
    // Company and month have to match the '05432' and '2010-05-01' written in Extras, or the added
    // contracts would not belong to the month being printed.
    fx = vek::test::AmostraEm(QStringLiteral("05432"), QDate(2010, 5, 1), ComExtras);
}

void TstRelContratosRsg::contrato_data()
{
    QTest::addColumn<int>("crsID");
    // The text after the equals sign is the start of what the item shows, not the whole of it:
    // "txtItem=01 - " passes whatever name follows the code.
    QTest::addColumn<QStringList>("textos"); // item name = text
    QTest::newRow("por ramos, cota-parte")
        << -1
        << QStringList{"txtcrsNumero=QP-2010/01", "txtOperacao=Contrato", "txtAmbito=País", "txtPartFixa=x",
                       "txtTipo1=x", "txtValorRessegurado=N/A", "txtRamosCobertos=Cobertura por ramo",
                       "txtRetencaoMinima=(informada para cada ramo)", "txtCessaoProporcional=40,00%",
                       "txtStopLoss=N/A", "txtInicioVigencia=01/01/2010", "txtFinalizado=Contrato não finalizado",
                       "txtArbitragem=x", "txtComissaoRessegMin=25,00%", "txtContratoOrigem=QP-2009/07",
                       "txtCarteiraPremios=150.000,00"};
    QTest::newRow("global, stop loss")
        << -2
        << QStringList{"txtAmbito=País e Exterior", "txtTipo6=x", "txtRamosCobertos=Cobertura global da carteira",
                       "txtRetencaoMinima=100.000,00", "txtRetencaoMaxima=750.000,00", "txtCessaoProporcional=N/A",
                       "txtStopLoss=110,00%"};
    // Scope flags of 0 and 0 give "(não informado)", and the -1 in crsFinalizado gives "Contrato
    // finalizado". The plain 123456 is formatted as 123.456,00.
    QTest::newRow("facultativo sem âmbito")
        << -4
        << QStringList{"txtOperacao=Facultativo", "txtAmbito=(não informado)", "txtValorRessegurado=123.456,00",
                       "txtFinalizado=Contrato finalizado", "txtItem=01 - ", "txtcrrsRetencaoMaxima=20,00"};
}

void TstRelContratosRsg::contrato()
{
    QFETCH(int, crsID);
    QFETCH(QStringList, textos);
    // An unknown contract gives null, as contratoInexistenteNadaImprime checks, so the result is
    // tested before it is used.
    const auto rel = MontaContratoResseguro(GeracaoPorRamo(), crsID);
    QVERIFY(rel);
    const vek::report::Document doc = rel->Documento();
    for (const QString &t : textos) {
        // The second part stops at a second equals sign, so an expected text must not contain one.
        // "txtTipo1=x" gives the name txtTipo1 and the text x.
        const QString nome = t.section(QLatin1Char('='), 0, 0), texto = t.section(QLatin1Char('='), 1);
        const QStringList achados = itemTexts(doc, nome);
        // An item with several instances is judged by its first. The list is tested for being
        // empty beforehand, because first() on an empty list is not allowed.
        QVERIFY2(!achados.isEmpty() && achados.first().startsWith(texto), qPrintable(nome + ": " + achados.join('|')));
    }
    // Only the ticked kinds are marked; no transfers without the flag.
    QCOMPARE(itemTexts(doc, "txtTipo3").join(QString()), QString());
    if (crsID != -1)
        QVERIFY(itemTexts(doc, "lblTransferencias").isEmpty());
    QCOMPARE(itemTexts(doc, "lblTitulo"), QStringList{"Contratos de Resseguros"});
}

// A global contract lists one share per company, while a contract by line prints a grid of
// companies against lines. The test checks that neither form shows the items of the other.
void TstRelContratosRsg::participacaoPorRamos()
{
    const vek::report::Document global = MontaContratoResseguro(GeracaoPorRamo(), -2)->Documento();
    QCOMPARE(itemTexts(global, "txtrrsParticipacao"), (QStringList{"55,00", "45,00"}));
    QVERIFY(itemTexts(global, "lblCabecalho0").isEmpty());

    const vek::report::Document doc = MontaContratoResseguro(GeracaoPorRamo(), -1)->Documento();
    QVERIFY(itemTexts(doc, "txtrrsParticipacao").isEmpty());
    QCOMPARE(itemTexts(doc, "lblCabecalho0"), QStringList{"Resseguradora \\ Ramos de Seguro"});
    // A row per company by name, a column per covered line by the line's name.
    QCOMPARE(itemTexts(doc, "txtDetalhe0"), (QStringList{"Atlântica Resseguros S.A.", "Resseguradora Nacional S.A."}));
    // Column 1 is 05 - 31 and column 2 is 01 - 14: the order by name runs against the order of the
    // codes.
    QCOMPARE(itemTexts(doc, "lblCabecalho1") + itemTexts(doc, "lblCabecalho2"), (QStringList{"05 - 31", "01 - 14"}));
    // The list reads down column 1 and then down column 2, with Atlântica first in both. Each
    // column adds up to a whole: 30,00 + 70,00 and 40,00 + 60,00.
    QCOMPARE(itemTexts(doc, "txtDetalhe1") + itemTexts(doc, "txtDetalhe2"),
             (QStringList{"30,00", "70,00", "40,00", "60,00"}));
    QCOMPARE(itemTexts(doc, "lblNomeResseguradora"), QStringList{"Nome da Resseguradora"});
}

void TstRelContratosRsg::participacaoPorGrupos()
{
    // The number -1 here is the contract by group, not the one by line. The generation passed in
    // decides which of the two is built.
    const vek::report::Document doc = MontaContratoResseguro(GeracaoPorGrupo(), -1)->Documento();
    QCOMPARE(itemTexts(doc, "lblCabecalho0"), QStringList{"Companhias \\ Grupo de Resseguro"});
    QCOMPARE(itemTexts(doc, "lblCabecalho1") + itemTexts(doc, "lblCabecalho2"), (QStringList{"01", "02"}));
    QCOMPARE(itemTexts(doc, "txtDetalhe1") + itemTexts(doc, "txtDetalhe2"),
             (QStringList{"40,00", "60,00", "50,00", "50,00"}));
    QCOMPARE(itemTexts(doc, "lblItem"), QStringList{"Grupo:"});
    QCOMPARE(itemTexts(doc, "txtRamosCobertos"), QStringList{"Cobertura por Grupo"});
    QCOMPARE(itemTexts(doc, "txtTipo1"), QStringList{"x"});
}

// The divisions are whole-number ones: 93 / 2 is 46, less 7 is 39, and the 7 characters of "01 -
// 14" leave 32 blanks. With 20 columns 93 / 20 is 4, less 7 is -3, and the label still prints
// uncut.
void TstRelContratosRsg::rotuloColunas()
{
    // 93 / 2 - 7 = 39 characters a column; 93 / 20 - 7 leaves no blanks.
    QCOMPARE(RotuloColunasParticipacao({"01 - 14", "05 - 31"}),
             QString("01 - 14") + QString(32, ' ') + QString("05 - 31") + QString(32, ' '));
    QCOMPARE(RotuloColunasParticipacao(QStringList(20, "01")), QString("01").repeated(20));
    // With no columns there is nothing to divide 93 by, so the empty list needs a result of its
    // own.
    QCOMPARE(RotuloColunasParticipacao({}), QString());
}

void TstRelContratosRsg::contratoInexistenteNadaImprime()
{
    QVERIFY(!MontaContratoResseguro(GeracaoPorRamo(), -99));
    // The recorder has to exist before the call, so that a preview opened by mistake would be
    // caught and counted.
    vek::test::PreviewRecorder recorder;
    ImprimeContratosResseguroR(-99);
    QVERIFY(recorder.documents.isEmpty());
}

void TstRelContratosRsg::imprimeCadaMarcadoPeloMenu()
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("contratos.pdf");
    // The printer is shared by the whole program, and a failed QVERIFY returns early. The guard
    // clears the file name on that path too.
    const auto restaura = qScopeGuard([] { vek::report::currentPrinter().setOutputFileName(QString()); });
    vek::report::currentPrinter().setOutputFileName(arquivo);
    vek::test::DialogScript script;
    // The steps are queued before the menu item is triggered, because the dialog opens inside that
    // call. finished() then tells whether they all took place.
    script.dialog("frmCadContratosRsgPrint", [](QDialog *d) {
        auto *frm = static_cast<TfrmCadContratosRsgPrint *>(d);
        QCOMPARE(frm->clbxContratos->count(), 4);
        QVERIFY(!frm->btnImprimir->isEnabled());
        // isHidden looks at the button's own hidden flag, whereas isVisible would also depend on
        // whether its parents are on screen.
        QVERIFY(!frm->BtnTodos->isHidden() && frm->btnDesmarcaTodos->isHidden());
        frm->clbxContratos->item(0)->setCheckState(Qt::Checked);
        QVERIFY(frm->btnImprimir->isEnabled());
        QVERIFY(frm->BtnTodos->isHidden() && !frm->btnDesmarcaTodos->isHidden());
        // Unticking the last contract must bring back both the disabled print button and the
        // button that ticks all.
        frm->clbxContratos->item(0)->setCheckState(Qt::Unchecked);
        QVERIFY(!frm->btnImprimir->isEnabled() && !frm->BtnTodos->isHidden());
        frm->BtnTodos->click();
        QVERIFY(frm->btnImprimir->isEnabled() && !frm->btnDesmarcaTodos->isHidden());
        // In order of code the list is FAC-01, QP-2009/07, QP-2010/01, SL-2010/02, so row 3 is the
        // stop-loss contract looked for as missing below.
        frm->clbxContratos->item(3)->setCheckState(Qt::Unchecked); // by code: FAC-01 first
        frm->btnImprimir->click();
    });
    script.saveFile(arquivo); // once, for the three contracts
    fx->principal().ItemMenu("Cadastrodecontratosderesseguro1")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    const QString texto = vek::test::pdfText(arquivo);
    // QP-2009/07 is also named on QP-2010/01 as the origin of its transfer. The count of three
    // headings is therefore what shows that each ticked contract has its own print-out.
    QCOMPARE(texto.count("Código do contrato:"), 3);
    for (const char *codigo : {"FAC-01", "QP-2009/07", "QP-2010/01"})
        QVERIFY2(texto.contains(codigo), codigo);
    QVERIFY(!texto.contains("SL-2010/02"));
    QVERIFY(texto.contains("Transferências de outros contratos:"));
}

void TstRelContratosRsg::visualizaCadaMarcadoDosGrupos()
{
    vek::test::PreviewRecorder recorder;
    vek::test::DialogScript script;
    script.dialog("frmCadContratosRsgRPrint", [](QDialog *d) {
        // The by-group dialog has another object name but is the same class, so the same cast
        // serves. The three contracts are GR-2010/01 and the two added by Extras.
        auto *frm = static_cast<TfrmCadContratosRsgPrint *>(d);
        QCOMPARE(frm->clbxContratos->count(), 3);
        frm->BtnTodos->click();
        frm->btnImprimir->click();
    });
    fx->principal().ItemMenu("CadastrodeContratosdeResseguro2")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(recorder.documents.size(), 3);
    QStringList codigos;
    // One number is expected from each document, so a contract printed twice or out of order
    // changes the list.
    for (const vek::report::Document &d : recorder.documents)
        codigos << itemTexts(d, "txtcrsNumero");
    QCOMPARE(codigos, (QStringList{"GR-2010/01", "GR-2010/02", "GR-2010/03"}));
}

void TstRelContratosRsg::semImpressoraUmArquivo()
{
    // No printer installed: the PDF file is the printer. The three contracts
    // ticked, each printed from its preview, go into one file, asked for once,
    // in the order of the list, their pages numbered through.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("grupos.pdf");
    const auto restaura = qScopeGuard([] { vek::report::currentPrinter().setOutputFileName(QString()); });
    vek::report::currentPrinter().setOutputFileName(QString());
    // Set after the name is cleared, since QPrinter can fall back to its native format when it is
    // given an empty file name.
    vek::report::currentPrinter().setOutputFormat(QPrinter::PdfFormat);
    // Finds the preview's print action by its object name and triggers it as a user would.
    const auto imprime = [](QDialog *d) { d->findChild<QAction *>("actImprimir")->trigger(); };
    vek::test::DialogScript script;
    script
        .dialog("frmCadContratosRsgRPrint",
                [](QDialog *d) {
                    auto *frm = static_cast<TfrmCadContratosRsgPrint *>(d);
                    frm->BtnTodos->click();
                    frm->btnImprimir->click();
                })
        .dialog("previewDialog", imprime)
        .dialog("previewDialog", imprime)
        .dialog("previewDialog", imprime)
        .saveFile(arquivo);
    fx->principal().ItemMenu("CadastrodeContratosdeResseguro2")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    const QString texto = vek::test::pdfText(arquivo);
    const qsizetype a = texto.indexOf("GR-2010/01"), b = texto.indexOf("GR-2010/02"), c = texto.indexOf("GR-2010/03");
    // indexOf gives -1 for a missing text, so a >= 0 with a < b < c also proves that the second
    // and third were found.
    QVERIFY2(a >= 0 && a < b && b < c, qPrintable(texto));
    QStringList numeros, esperados;
    static const QRegularExpression pagina("Pág: (\\d+)");
    for (const QString &linha : vek::test::pdfLines(arquivo))
        if (const QRegularExpressionMatch m = pagina.match(linha); m.hasMatch())
            numeros << m.captured(1);
    // At least three numbers are expected, so a file with too few pages fails as well. Numbering
    // that restarted for each contract would read 1, 1, 1 against 1, 2, 3.
    for (qsizetype i = 1; i <= std::max<qsizetype>(numeros.size(), 3); ++i)
        esperados << QString::number(i);
    QCOMPARE(numeros, esperados);
}

// Supplies main with the Qt application object. The class is declared in a .cpp file, so its moc
// output has to be included at the end.
QTEST_MAIN(TstRelContratosRsg)
#include "tst_relcontratosrsg.moc"
