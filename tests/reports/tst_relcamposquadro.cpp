// The quadros printed with a line per field valid in the month: each part of
// the row caption its own column; Quadro 14's claims beside the premiums of
// their own state; ten fields from top 60 to 240 in a grown band, a field
// without value at 0,00; 84 or 89 by the company's market; the messages; and
// the sample's Quadro 14 and 84 printed to a PDF.

#include "app/Princ.h"
#include "frame/Global.h"
#include "frame/InsereControlesQR.h"
#include "frame/ListaQuadros.h"
#include "platform/report/Output.h"
#include "reports/RelCamposQuadro.h"
#include "reports/Relatorios.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/PageTexts.h"
#include "support/PdfText.h"
#include "support/PreviewRecorder.h"
#include "support/ReferenciaRelatorio.h"

#include <QAction>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

namespace rpt = vek::report;
using vek::test::itemTexts;

namespace {

// Line 31 of 01234 in January 2010: MG with premiums and claims, SP with
// premiums only, RJ with claims only.
const char *const Distribuicao = R"(
INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome, ramInicioVigencia, ramFimVigencia) VALUES
    ('31', '05', 'Automóvel - Casco', '2001-01-01', '2100-01-01');
INSERT INTO Entidades (entCodigo, mrfMesAno, entNome) VALUES ('01234', '2010-01-01', 'Seguradora Exemplo S.A.');
INSERT INTO RamosOperacao VALUES ('01234', '2010-01-01', '31', '05');
INSERT INTO ValoresDistRegRamo (entCodigo, mrfMesAno, ufSigla, ramCodigo, graCodigo, cmpID, vdrValor) VALUES
    ('01234', '2010-01-01', 'SP', '31', '05', 1701, 100),
    ('01234', '2010-01-01', 'MG', '31', '05', 1701, 10), ('01234', '2010-01-01', 'MG', '31', '05', 7309, 5),
    ('01234', '2010-01-01', 'RJ', '31', '05', 7309, 50), ('01234', '2010-01-01', 'RJ', '31', '05', 7310, 7);
)";

using Referencia = vek::test::ReferenciaRelatorio;

// Lays out one line per field and then renders. The report comes in by reference so that a test
// can still inspect its bands and queries after the document is made, as dezCampos does with
// banDados.
rpt::Document Monta(TRptCamposQuadro &rel)
{
    TInsereControlesQR fabrica;
    rel.MontaCampos(fabrica, rpt::designFont(QStringLiteral("Arial"), 8));
    return rel.Documento();
}

} // namespace

// QtTest runs each private slot as a test, and one with a _data partner once per row of that
// table. The tests build their own reference database, company, month and market, so none depends
// on rows left by another.
class TestRelCamposQuadro : public QObject {
    Q_OBJECT
private slots:
    void colunasDaLegenda();
    void distribuicaoPorEstado_data();
    void distribuicaoPorEstado();
    void dezCampos();
    void capitalPorMercado_data();
    void capitalPorMercado();
    void mensagens_data();
    void mensagens();
    void amostraEmPdf();
    void doEscolhedor();
};

void TestRelCamposQuadro::colunasDaLegenda()
{
    // Every part of the row caption is a column of its own, then the fields of the block.
    Referencia ref(vek::test::TestDb::Reference, Distribuicao, "01234", QDate(2010, 1, 1), 2);
    // The reference database has to exist before the report, because the constructor already fills
    // Consultas and sqlDados: the checks below read their columns without any call to MontaCampos
    // or Junta.
    TRptCamposQuadro rel(CamposQuadro(TCamposQuadro::DistribuicaoSegurosRamo));
    // The first query holds the premiums, the second the claims. Both start with the same four
    // caption columns, which are what a joined row has in common.
    QCOMPARE(rel.Consultas.at(0)->fieldNames(),
             QStringList({"ramNome", "ufSigla", "ramCodigo", "graCodigo", "ID_1701", "ID_7292"}));
    QCOMPARE(rel.Consultas.at(1)->fieldNames(),
             QStringList({"ramNome", "ufSigla", "ramCodigo", "graCodigo", "ID_7309", "ID_7310"}));
    // The joined set carries the caption once and then the fields of both queries, so 4 + 2 + 2
    // gives eight columns rather than twelve.
    QCOMPARE(rel.sqlDados.fieldNames(),
             QStringList({"ramNome", "ufSigla", "ramCodigo", "graCodigo", "ID_1701", "ID_7292", "ID_7309", "ID_7310"}));
}

// Each row names one printed item and the texts expected from it, in print order. Items of the
// detail band give one text per state, those of the totals a single one.
void TestRelCamposQuadro::distribuicaoPorEstado_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("textos");
    // The states come out sorted by their letters although SP is inserted first. RJ has its row
    // too, with claims but no premium.
    QTest::newRow("states") << "dbSiglaUF" << QStringList{"MG", "RJ", "SP"};
    QTest::newRow("line") << "dbNomeRamo" << QStringList(3, "Automóvel - Casco");
    QTest::newRow("group") << "dbGrupo" << QStringList(3, "05");
    // MG has 10, RJ has no premium and prints 0,00, SP has 100. The sum further down must
    // therefore be 110,00, and the claims 5 + 50 + 0 give 55,00 in the same way.
    QTest::newRow("premium") << "dbPremio1701" << QStringList{"10,00", "0,00", "100,00"};
    QTest::newRow("premium without value") << "dbPremio7292" << QStringList{"0,00", "0,00", "0,00"};
    QTest::newRow("claim") << "dbSinistro7309" << QStringList{"5,00", "50,00", "0,00"};
    QTest::newRow("claim 2") << "dbSinistro7310" << QStringList{"0,00", "7,00", "0,00"};
    QTest::newRow("caption without short title") << "lblSinistro7309" << QStringList(3, "Sinistro Direto por UF:");
    QTest::newRow("premium sum") << "qrxPremio1701" << QStringList{"110,00"};
    QTest::newRow("claim sum") << "qrxSinistro7309" << QStringList{"55,00"};
    QTest::newRow("headings") << "lblSinistros" << QStringList(3, "Sinistros");
    // An empty list means the item is not printed at all, unlike the capital report, where
    // lblTotais prints "Totais".
    QTest::newRow("sums without a caption") << "lblTotais" << QStringList();
}

void TestRelCamposQuadro::distribuicaoPorEstado()
{
    QFETCH(QString, item);
    QFETCH(QStringList, textos);
    Referencia ref(vek::test::TestDb::Reference, Distribuicao, "01234", QDate(2010, 1, 1), 2);
    // The claims' query lists the states in another order than the premiums':
    // each claim still prints beside its own state.
    TRptCamposQuadro rel(CamposQuadro(TCamposQuadro::DistribuicaoSegurosRamo));
    rpt::QueryDataSource &sinistros = *rel.Consultas.at(1);
    // QString::replace leaves the text as it is when the ORDER BY clause is not found, so this
    // clause must match the report's SQL to the letter. The line and the group are the same in all
    // the rows, which leaves the state alone to decide the order.
    sinistros.setSql(QString(sinistros.sql()).replace("ORDER BY B.ramNome, B.graCodigo, B.ufSigla",
                                                      "ORDER BY B.ramNome, B.graCodigo, B.ufSigla DESC"));
    sinistros.open();
    // Proves that the reversed order took effect, since ascending order would start with MG. It
    // also shows that the claims query has a row for SP, which has no claim.
    QCOMPARE(sinistros.value("ufSigla").toString(), QString("SP"));
    // Joins again from the reopened query, as the constructor had joined the old order. Pairing by
    // position would give the claims of 7309 as 0, 50, 5 for MG, RJ, SP; pairing by the caption
    // columns gives 5, 50, 0.
    rel.Junta();
    const rpt::Document doc = Monta(rel);
    QCOMPARE(itemTexts(doc, item), textos);
    QCOMPARE(doc.pages.first().text("lblTitulo"), QString("Quadro 14 - Distribuição Regional Seguros Por Ramo"));
}

void TestRelCamposQuadro::dezCampos()
{
    // 51R of the sample reinsurer with ten fields in force: the lines go from
    // 60 to 240, and the band grows to hold them.
    Referencia ref(vek::test::TestDb::WithSample, R"(
        INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, quaID, cmpTitulo, cmpGrupamento) VALUES
            (33707, 'C7', 'VALORESMOVRESREPASSE', 337, 'Sétimo', 0), (33708, 'C8', 'VALORESMOVRESREPASSE', 337, 'Oitavo', 0),
            (33709, 'C9', 'VALORESMOVRESREPASSE', 337, 'Nono', 0), (33710, 'C10', 'VALORESMOVRESREPASSE', 337, 'Décimo', 0),
            (33711, 'C11', 'VALORESMOVRESREPASSE', 337, 'Futuro', 0);
        INSERT INTO VigenciaCampos (cmpID, cmpNumero, vgcInicioVigencia, vgcFimVigencia) VALUES
            (33707, 7, '2008-01-01', '2100-01-01'), (33708, 8, '2008-01-01', '2100-01-01'),
            (33709, 9, '2008-01-01', '2100-01-01'), (33710, 10, '2008-01-01', '2100-01-01'),
            (33711, 11, '2009-02-01', '2100-01-01');
        INSERT INTO ValoresMovResRepasse VALUES ('30015', '2009-01-01', -2, 2, 33710, 1.5);
    )", "30015", QDate(2009, 1, 1), 3);
    // Fields 33707 to 33710 are in force in January 2009 and join six of the sample to make ten.
    // 33711 starts in February 2009, so it must get no line; otherwise an eleventh would follow
    // "Décimo".
    TRptCamposQuadro rel(CamposQuadro(TCamposQuadro::MovResRepasse));
    // Taken before MontaCampos runs, as the band's height is changed there and the original could
    // not be read afterwards.
    const double altura = rel.banDados->height;
    const rpt::Document doc = Monta(rel);
    QList<double> topos;
    QStringList rotulos;
    // The anchors and the digits keep only the captions of the field lines, leaving out the band's
    // other labels and the dbCampo values.
    static const QRegularExpression linha(QStringLiteral("^lblCampo\\d+$"));
    for (const rpt::Item *it : rel.banDados->items()) {
        if (linha.match(it->name).hasMatch()) {
            topos << it->rect.top();
            rotulos << it->caption;
        }
        // Checked for every item of the band, not just the field captions, so that nothing is cut
        // off at the bottom edge.
        QVERIFY2(it->rect.bottom() <= rel.banDados->height, qPrintable(it->name));
    }
    QCOMPARE(topos, QList<double>({60, 80, 100, 120, 140, 160, 180, 200, 220, 240}));
    QCOMPARE(rotulos.first(), QString("Prêmios cedidos:"));
    QCOMPARE(rotulos.last(), QString("Décimo:"));
    QVERIFY(rel.banDados->height > altura);
    QCOMPARE(itemTexts(doc, "dbContrato"), QStringList{"RT-2009/01"});
    QCOMPARE(itemTexts(doc, "dbResseguradora"), QStringList{"Atlântica Resseguros S.A."});
    QCOMPARE(itemTexts(doc, "dbCampo33701"), QStringList{"90.000,00"});
    // Field 33703 is in force but has no value for this contract, so its line stays and shows
    // zero. 33710 prints the 1.5 inserted above as 1,50.
    QCOMPARE(itemTexts(doc, "dbCampo33703"), QStringList{"0,00"});
    QCOMPARE(itemTexts(doc, "dbCampo33710"), QStringList{"1,50"});
    QCOMPARE(doc.pages.first().text("lblTitulo"), QString("Quadro 51R - Movimentação de Resseguro - Repasse"));
    // This quadro has no totals band, so the pointer stays null and code that uses banTotais has
    // to test it first.
    QVERIFY(!rel.banTotais);
}

// The company's market decides which quadro is printed, not the one ticked: market 2 gets 84 even
// with 360 ticked, and market 3 gets 89 even with 354 ticked.
void TestRelCamposQuadro::capitalPorMercado_data()
{
    QTest::addColumn<int>("mercado");
    QTest::addColumn<int>("marcado");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("campo"); // the first line's value
    QTest::addColumn<QStringList>("resseguradoras");
    QTest::addColumn<QString>("soma");
    const QString q84 = "Quadro 84- Capital Adicional - Parcela 1 (CACred1) - Ressegurador";
    const QString q89 = "Quadro 89- Capital Adicional - Parcela 1 (CACred1) - Ressegurador";
    // Expected for quadro 84 as well, although the rows inserted by the test are for 7388 and
    // 7389. The reinsurer missing from the register still prints, under a substitute name, and
    // comes first.
    const QStringList ambas{"Não Cadastrada", "Atlântica Resseguros S.A."};
    QTest::newRow("84 for an insurer") << 2 << 354 << q84 << "dbCampo7360" << ambas << "15.000,00";
    QTest::newRow("89 ticked by an insurer") << 2 << 360 << q84 << "dbCampo7360" << ambas << "15.000,00";
    QTest::newRow("84 ticked by a reinsurer") << 3 << 354 << q89 << "dbCampo7388" << ambas << "3.000,00";
}

void TestRelCamposQuadro::capitalPorMercado()
{
    QFETCH(int, mercado);
    QFETCH(int, marcado);
    QFETCH(QString, titulo);
    QFETCH(QString, campo);
    QFETCH(QStringList, resseguradoras);
    QFETCH(QString, soma);
    // Quadro 89's values of reinsurer 2 and of one not registered (0).
    Referencia ref(vek::test::TestDb::WithSample, R"(
        INSERT INTO ValoresCAcred1Ress VALUES ('05432', '2011-01-01', 2, 2, 7388, 1000),
            ('05432', '2011-01-01', 2, 0, 7388, 2000), ('05432', '2011-01-01', 2, 0, 7389, 4);
    )", "05432", QDate(2011, 1, 1), mercado);
    // The recorder must be alive before the report is asked for, since it collects the documents
    // that go to preview; the true in the next call asks for a preview instead of printing.
    vek::test::PreviewRecorder gravador;
    ImprimeRelCapAdiCred1Ress(true, marcado);
    QCOMPARE(ref.avisos, QStringList());
    // A failed QCOMPARE returns from the test, so first() below is not reached with an empty list.
    QCOMPARE(gravador.documents.size(), 1);
    const rpt::Document &doc = gravador.documents.first();
    QCOMPARE(doc.pages.first().text("lblTitulo"), titulo);
    QCOMPARE(itemTexts(doc, "dbNomeRamo"), resseguradoras);
    QCOMPARE(itemTexts(doc, "dbGrupo"), QStringList(resseguradoras.size(), "Ressegurador Admitido"));
    // "dbCampo" has seven letters, so "dbCampo7388" leaves "7388", from which the name of the sum,
    // "qrxCampo7388", is made.
    const QString id = campo.mid(7);
    // For 7388 the sum is 1000 of reinsurer 2 plus 2000 of the unregistered one, 3.000,00. The 4
    // belongs to 7389 and must stay out of it.
    QCOMPARE(itemTexts(doc, "qrxCampo" + id), QStringList{soma});
    QCOMPARE(itemTexts(doc, "lblTotais"), QStringList{"Totais"});
    // The other quadro's fields have no line.
    QVERIFY(itemTexts(doc, id == "7360" ? "dbCampo7388" : "dbCampo7360").isEmpty());
}

void TestRelCamposQuadro::mensagens_data()
{
    QTest::addColumn<int>("quadro");
    QTest::addColumn<int>("mercado");
    QTest::addColumn<QString>("mensagem");
    // The number is filled in by arg, because the same ticked id can lead to either quadro
    // depending on the market.
    const QString cred = "Não foram preenchidas informações sobre Quadro %1- Capital Adicional Baseado nos Riscos de "
                         "Créditos - Parcela 1 (CAcred1) - Ressegurador";
    // The texts are compared whole, so punctuation counts: this message ends with a full stop and
    // the others do not.
    QTest::newRow("14") << 28 << 2
                        << "Não foram preenchidas informações sobre Quadro 14 - Distribuição Regional Seguros Por Ramo.";
    QTest::newRow("51R") << 337 << 3
                         << "Não foram preenchidas informações sobre Quadro 51R - Movimentação de Resseguro - Repasse";
    QTest::newRow("51AR") << 339 << 3
                          << "Não foram preenchidas informações sobre Quadro 51AR - Movimentação de Resseguro - Aceite";
    QTest::newRow("84") << 354 << 2 << cred.arg(84);
    // In market 3 the message names the quadro that would have been printed, 89, and not the
    // ticked 84. In market 4 it names the ticked one: 354 gives 84 and 360 gives 89.
    QTest::newRow("89 of a reinsurer") << 354 << 3 << cred.arg(89);
    QTest::newRow("84 of an admitted reinsurer") << 354 << 4 << cred.arg(84);
    QTest::newRow("89 of an admitted reinsurer") << 360 << 4 << cred.arg(89);
}

void TestRelCamposQuadro::mensagens()
{
    QFETCH(int, quadro);
    QFETCH(int, mercado);
    QFETCH(QString, mensagem);
    // A company with nothing filled in; the admitted reinsurer's market has
    // no quadro to take the lines from, whatever it filled in.
    Referencia ref(vek::test::TestDb::Reference, R"(
        INSERT INTO Entidades (entCodigo, mrfMesAno, entNome) VALUES ('01234', '2011-01-01', 'Exemplo');
        INSERT INTO ValoresCAcred1Ress VALUES ('01234', '2011-01-01', 2, 2, 7388, 1000);
    )", "01234", QDate(2011, 1, 1), mercado);
    // Market 4 keeps the 7388 row and gains one for 7360, so both quadros have values and the
    // message can't be put down to an empty table. For the other markets the table is emptied, so
    // that the lack of values is what brings up the message.
    if (mercado == 4)
        ref.db.exec("INSERT INTO ValoresCAcred1Ress VALUES ('01234', '2011-01-01', 2, 2, 7360, 1000);");
    else
        ref.db.exec("DELETE FROM ValoresCAcred1Ress;");
    vek::test::PreviewRecorder gravador;
    // Goes in through the form's own entry point with the quadro id as text, so the choice of
    // report by id is tested along with the message.
    TfrmRelatorios::ImprimeRelatorios({QString::number(quadro)}, true);
    QVERIFY(gravador.documents.isEmpty());
    QCOMPARE(ref.avisos, QStringList{mensagem});
}

void TestRelCamposQuadro::amostraEmPdf()
{
    QTemporaryDir dir;
    // The printer is shared by the whole process, so the file name has to be cleared even when a
    // failed check leaves early. Being declared after dir, the guard runs before the temporary
    // folder is removed.
    const auto restaura = qScopeGuard([] { rpt::currentPrinter().setOutputFileName(QString()); });
    const QString distribuicao = dir.filePath("q14.pdf"), capital = dir.filePath("q84.pdf");
    {
        // The inner block ends this database and its dialog script before the second report sets
        // up its own for 2011.
        Referencia ref(vek::test::TestDb::WithSample, {}, "05432", QDate(2010, 1, 1), 2);
        rpt::currentPrinter().setOutputFileName(distribuicao);
        vek::test::DialogScript script;
        // The answer to the save dialog has to be queued before printing starts; finished() then
        // tells whether the dialog really came up.
        script.saveFile(distribuicao);
        TfrmRelatorios::ImprimeRelatorios({"28"}, false);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QCOMPARE(ref.avisos, QStringList());
    }
    // Returns an empty text when the lines are found in this order. The totals repeat the captions
    // of the state rows, so only their place and amounts tell them apart: 48.000 + 125.000 =
    // 173.000 in premiums and 21.000 + 61.500 = 82.500 in claims.
    QString falta = vek::test::pdfLinesInOrder(distribuicao, {
        "Nome do Ramo: Automóvel - Casco Sigla UF: RJ Grupo: 05",
        "Prêmios Sinistros",
        "Prêmio Direto por UF: 48.000,00 Sinistro Direto por UF: 21.000,00",
        "Prêmio de Cosseguro Aceito por UF: 0,00 Sinistro de Cosseguro Aceito por UF: 0,00",
        "Nome do Ramo: Automóvel - Casco Sigla UF: SP Grupo: 05",
        "Prêmio Direto por UF: 125.000,00 Sinistro Direto por UF: 61.500,00",
        "Prêmio de Cosseguro Aceito por UF: 8.000,00 Sinistro de Cosseguro Aceito por UF: 0,00",
        "Prêmio Direto por UF: 173.000,00 Sinistro Direto por UF: 82.500,00",
        "Prêmio de Cosseguro Aceito por UF: 8.000,00 Sinistro de Cosseguro Aceito por UF: 0,00"});
    QVERIFY2(falta.isEmpty(), qPrintable(falta));
    {
        Referencia ref(vek::test::TestDb::WithSample, {}, "05432", QDate(2011, 1, 1), 2);
        rpt::currentPrinter().setOutputFileName(capital);
        vek::test::DialogScript script;
        script.saveFile(capital);
        ImprimeRelCapAdiCred1Ress(false, 354);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QCOMPARE(ref.avisos, QStringList());
    }
    // The totals equal the amounts of the one reinsurer listed here, so the "Totais" line between
    // them is what shows that both were printed.
    falta = vek::test::pdfLinesInOrder(capital, {
        "Mercado: Ressegurador Admitido Resseguradora: Atlântica Resseguros S.A.",
        "Créditos referentes aos prêmios a receber de parcelas vencidas: 15.000,00",
        "Créditos Referentes aos Sinistros/Benefícios a Recuperar: 7.000,00",
        "Créditos referentes às comissões e outros créditos a recuperar: 0,00",
        "Totais",
        "Créditos referentes aos prêmios a receber de parcelas vencidas: 15.000,00",
        "Créditos Referentes aos Sinistros/Benefícios a Recuperar: 7.000,00"});
    QVERIFY2(falta.isEmpty(), qPrintable(falta));
}

void TestRelCamposQuadro::doEscolhedor()
{
    // 30015's reinsurance by contract, previewed alone from "Quadros...".
    auto fx = vek::test::MainWindowFixture::withSample(QStringLiteral("30015"), QDate(2009, 1, 1));
    vek::test::PreviewRecorder gravador;
    vek::test::DialogScript script;
    // Only registers what to do; the function runs once the dialog with this object name opens,
    // during the trigger() below. The cast relies on that name belonging to a TfrmRelatorios.
    script.dialog("frmRelatorios", [](QDialog *d) {
        auto *r = static_cast<TfrmRelatorios *>(d);
        for (const char *q : {"337", "339"}) {
            r->fraListaQuadros1->CarregaQuadros(QString::fromLatin1(q));
            // The preview button is brought up to date after the list is loaded from code. Its
            // state is checked before the click, because click() does nothing on a disabled button
            // and the failure would only show later as a missing document.
            r->AtualizaBotaoVisualizar();
            QCOMPARE(r->fraListaQuadros1->QuadrosSelecionados(), QString::fromLatin1(q));
            QVERIFY(r->btnPreview->isEnabled());
            r->btnPreview->click();
        }
        // Closes the form, so that trigger() can return and the checks after it can run.
        r->btnSai->click();
    });
    fx->principal().ItemMenu("Quadros1")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // One document per pass of the loop, in its order: index 0 is quadro 337 and index 1 is 339.
    QCOMPARE(gravador.documents.size(), 2);
    QCOMPARE(itemTexts(gravador.documents.at(0), "dbCampo33702"), QStringList{"15.000,00"});
    QCOMPARE(itemTexts(gravador.documents.at(1), "dbResseguradora"), QStringList{"Seguradora Horizonte S.A."});
    QCOMPARE(itemTexts(gravador.documents.at(1), "dbCampo33901"), QStringList{"250.000,00"});
}

// Supplies main() with the application object that the widgets need. The moc file is included
// after it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestRelCamposQuadro)
#include "tst_relcamposquadro.moc"
