// Quadros 26, 29 and 31 from the report chooser over the sample company in
// December 2009: the related companies by corporate name with the CNPJ
// masked and their sums, one without its person row left out; the share
// portfolio with the states of the right and the company's latest name, a
// share not registered left out; the IBNR of the operated lines in force with
// a value, and its total; the messages when nothing was entered; the two
// lists to PDF.

#include "frame/Global.h"
#include "operations/RelLigadasCarteira.h"
#include "platform/report/Output.h"
#include "reports/Relatorios.h"
#include "support/DialogScript.h"
#include "support/PageTexts.h"
#include "support/PdfText.h"
#include "support/PreviewRecorder.h"
#include "support/QuadrosImpressos.h"
#include "support/ReferenciaRelatorio.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace rpt = vek::report;
using vek::test::itemTexts;

namespace {

// Sample company 05432 with December 2009 as the reference month unless another is given; linhas
// carries extra SQL for the rows a single test needs. Each printing test declares it before asking
// for a report, because the report reads that month, and then checks its avisos, where the
// messages shown to the user gather.
class Amostra : public vek::test::ReferenciaRelatorio {
public:
    explicit Amostra(const QString &linhas = {}, QDate mes = QDate(2009, 12, 1))
        : ReferenciaRelatorio(vek::test::TestDb::WithSample, linhas, QStringLiteral("05432"), mes, 2)
    {
    }
};

} // namespace

// Reports are checked through named items of the previewed document, so a renamed label or field
// in the report breaks these tests even when the page looks the same. Only amostraEmPdf reads the
// text as finally laid out.
class TestRelLigadasCarteira : public QObject {
    Q_OBJECT
private slots:
    void empresasLigadas();
    void carteiraAcoes();
    // Qt Test pairs this with estadoDireito by the _data suffix and runs that test once per row.
    void estadoDireito_data();
    void estadoDireito();
    void provisaoIBNR();
    void nadaPreenchido();
    void amostraEmPdf();
};

// Company 91 has a 7 in every amount, so if it slipped in it would show in the sums too: Direitos
// would be 122,50 instead of 100,50 + 15,00 = 115,50.
void TestRelLigadasCarteira::empresasLigadas()
{
    // One more related company, ahead by name, and one without its person row.
    Amostra ref(R"(
        INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesNatureza, pesCPFCGC, pesRazaoSocial)
            VALUES ('05432', '2009-12-01', 90, 'J', '33444555000166', 'Alfa Participações S.A.');
        INSERT INTO EntidadesLigadas VALUES ('05432', '2009-12-01', 90, 'Coligada', 100.5, 0, 20, 0, 1000),
                                            ('05432', '2009-12-01', 91, 'Coligada', 7, 7, 7, 7, 7);
    )");
    // The chooser's key is not the printed number: "66" gives Quadro 26, "44" gives Quadro 29 and
    // "46" gives Quadro 31.
    const rpt::Document doc = vek::test::previaDosQuadros({"66"});
    QCOMPARE(ref.avisos, QStringList());
    QVERIFY(!doc.pages.isEmpty());
    QCOMPARE(doc.pages.first().text("lblTitulo"), QString("Quadro 26 - Demonstração - Empresas Ligadas"));
    // Wider than high: the page must be landscape.
    QVERIFY(doc.pages.first().size.width() > doc.pages.first().size.height());
    QCOMPARE(itemTexts(doc, "dbpesRazaoSocial"), QStringList({"Alfa Participações S.A.", "Holding Amostra Ltda."}));
    QCOMPARE(itemTexts(doc, "dbCGCCPFFormat"), QStringList({"33.444.555/0001-66", "11.222.333/0001-81"}));
    QCOMPARE(itemTexts(doc, "dbentlGrauRel"), QStringList({"Coligada", "Controladora"}));
    QCOMPARE(itemTexts(doc, "dbentlDireitos"), QStringList({"100,50", "15,00"}));
    QCOMPARE(itemTexts(doc, "lblResumo"), QStringList{"Total"});
    QCOMPARE(itemTexts(doc, "qrxentlDireitos"), QStringList{"115,50"});
    QCOMPARE(itemTexts(doc, "qrxentlObrigacoes"), QStringList{"40,00"});
    QCOMPARE(itemTexts(doc, "qrxentlReceitas"), QStringList{"20,00"});
    QCOMPARE(itemTexts(doc, "qrxentlDespesas"), QStringList{"12,00"});
    QCOMPARE(itemTexts(doc, "qrxentlTotal"), QStringList{"1.000,00"});

    // Drawn as a grid: every heading in a grey box of its own, and in each
    // line a vertical rule between every two boxes' columns, none across a value.
    const rpt::Page &p = doc.pages.first();
    // Both lists keep the order of the page's items, and the check of the headings below relies on
    // that.
    QList<QRectF> caixas, regras;
    for (const rpt::PageItem &i : p.items) {
        if (i.kind == rpt::PageItem::Shape && i.band == QLatin1String("qrbTitulos") && i.shape == rpt::ShapeKind::Rectangle) {
            QCOMPARE(i.brush.color(), QColor(Qt::lightGray));
            caixas << i.rect;
        }
        if (i.kind == rpt::PageItem::Shape && i.band == QLatin1String("qrbDetalhe") && i.shape == rpt::ShapeKind::VerticalLine)
            regras << i.rect;
    }
    // Listed in the order their boxes are drawn, since box k is compared with heading k. A column
    // added to the report needs its heading here at the same position.
    const QStringList titulos{"lblCGCCPFFormat", "lblentlGrauRel", "lblentlDireitos", "lblentlObrigacoes",
                              "lblentlReceitas", "lblentlDespesas", "lblentlTotal"};
    // A differing count ends the test here, before caixas.at(k) could go past the end.
    QCOMPARE(caixas.size(), titulos.size());
    for (int k = 0; k < titulos.size(); ++k) {
        const QRectF t = p.named(titulos.at(k)).first()->rect;
        QVERIFY2(caixas.at(k).contains(t), qPrintable(titulos.at(k)));
    }
    // Two companies print, and seven columns have six gaps between them: 2 * (7 - 1) = 12 rules.
    QCOMPARE(regras.size(), 2 * (titulos.size() - 1));
    // Only the horizontal position counts, so the rules of both lines can be tried against the
    // values of both. A rule standing exactly on the edge of a value's box is accepted.
    for (const rpt::PageItem &i : p.items)
        if (i.kind == rpt::PageItem::Text && i.band == QLatin1String("qrbDetalhe"))
            for (const QRectF &r : regras)
                QVERIFY2(r.center().x() <= i.rect.left() || r.center().x() >= i.rect.right(), qPrintable(i.name));
}

// The unregistered share costs 999, so counting it would turn the total of 33.500 into 34.499.
void TestRelLigadasCarteira::carteiraAcoes()
{
    // A holding of a share not registered, and a later month renaming the company.
    Amostra ref(R"(
        INSERT INTO CarteirasAcoes (entCodigo, mrfMesAno, carSeq, acCodigo, carEstadoDireito, carCustoContabil)
            VALUES ('05432', '2009-12-01', 3, 'NAOEXISTE', 'S', 999);
        UPDATE Entidades SET entNome = 'Amostra Seguros Renomeada S.A.'
            WHERE entCodigo = '05432' AND mrfMesAno = (SELECT MAX(mrfMesAno) FROM Entidades WHERE entCodigo = '05432');
    )");
    const rpt::Document doc = vek::test::previaDosQuadros({"44"});
    QCOMPARE(ref.avisos, QStringList());
    QVERIFY(!doc.pages.isEmpty());
    const rpt::Page &p = doc.pages.first();
    QCOMPARE(p.text("lblTitulo"), QString("Quadro 29 - Demonstração - Carteira de Ações"));
    // The new name was written only to the company's latest month, so finding it here shows that
    // the heading does not take the name from the reference month.
    QCOMPARE(p.text("lblEntNome"), QString("Amostra Seguros Renomeada S.A."));
    QCOMPARE(itemTexts(doc, "dbacNomeFantasia"), QStringList({"Ações sem código de negociação", "PETROBRAS"}));
    QCOMPARE(itemTexts(doc, "dbEstadoDireito"), QStringList({"Bonificação", "Dividendos"}));
    QCOMPARE(itemTexts(doc, "dbcarCustoContabil"), QStringList({"5.000,000000", "28.500,000000"}));
    QCOMPARE(itemTexts(doc, "dbcarQtdAcPossuidas"), QStringList({"500,00", "1.000,00"}));
    QCOMPARE(itemTexts(doc, "dbcarDataCotMedia"), QStringList({"30/12/2009", "30/12/2009"}));
    // 5.000 + 28.500 = 33.500 at cost; the gain of 8.700 is the market value of 42.200 less that
    // cost.
    QCOMPARE(itemTexts(doc, "qrxcarCustoContabil"), QStringList{"33.500,000000"});
    QCOMPARE(itemTexts(doc, "qrxcarValorMercado"), QStringList{"42.200,000000"});
    QCOMPARE(itemTexts(doc, "qrxcarValorLucroPerda"), QStringList{"8.700,000000"});
}

void TestRelLigadasCarteira::estadoDireito_data()
{
    QTest::addColumn<QString>("estado");
    QTest::addColumn<QString>("texto");
    QTest::newRow("D") << "D" << "Dividendos";
    QTest::newRow("B") << "B" << "Bonificação";
    QTest::newRow("S") << "S" << "Subscrição";
    QTest::newRow("X") << "X" << "";
    QTest::newRow("vazio") << "" << "";
}

// Calls the function directly, with no database. The letter S is covered only here, as the one
// holding with it in carteiraAcoes does not print.
void TestRelLigadasCarteira::estadoDireito()
{
    QFETCH(QString, estado);
    QFETCH(QString, texto);
    QCOMPARE(EstadoDireito(estado), texto);
}

// Each added row fails one condition alone. The 5000 or the 7000 would swell the total of 395, but
// the NULL would leave it unchanged, so only the lists of names and values can reveal that row.
void TestRelLigadasCarteira::provisaoIBNR()
{
    // A line out of force in the month, a field out of force and a row
    // without value do not print.
    Amostra ref(R"(
        UPDATE RamosSeguros SET ramFimVigencia = '2009-11-01' WHERE ramCodigo = '93' AND graCodigo = '09';
        INSERT INTO ValoresMovRamos VALUES ('05432', '2009-12-01', '93', '09', 1781, 5000),
                                           ('05432', '2009-12-01', '31', '05', 8223, 7000),
                                           ('05432', '2009-12-01', '31', '05', 2876, NULL);
    )");
    const rpt::Document doc = vek::test::previaDosQuadros({"46"});
    QCOMPARE(ref.avisos, QStringList());
    QVERIFY(!doc.pages.isEmpty());
    QCOMPARE(doc.pages.first().text("lblTitulo"), QString("Quadro 31 - Mapas Demonstrativos Provisões de Sinistros - IBNR"));
    // One line prints for each value, not for each name, hence the same name twice, with 95,00 and
    // 90,00.
    QCOMPARE(itemTexts(doc, "dbramNome"),
             QStringList({"Automóvel - Casco", "Compreensivo Residencial", "Compreensivo Residencial"}));
    QCOMPARE(itemTexts(doc, "dbvdrValor"), QStringList({"210,00", "95,00", "90,00"}));
    QCOMPARE(itemTexts(doc, "qrxvdrValor"), QStringList{"395,00"});
}

// Calls the print functions directly instead of going through the chooser. With no rows, each must
// give its message and produce no document.
void TestRelLigadasCarteira::nadaPreenchido()
{
    // January holds no related company nor share; its IBNR values are taken away.
    Amostra ref("DELETE FROM ValoresMovRamos WHERE mrfMesAno = '2010-01-01' AND cmpID IN (1781, 2876);",
                QDate(2010, 1, 1));
    // Has to exist before the calls, so that a preview opened by mistake is caught.
    vek::test::PreviewRecorder gravador;
    ImprimeEmpresasLigadas(true);
    ImprimeCarteiraAcoes(true);
    ImprimeProvisaoIBNR(false);
    QVERIFY(gravador.documents.isEmpty());
    // The messages come in the order of the calls and are compared letter by letter; the third has
    // no "o" before "Quadro".
    QCOMPARE(ref.avisos,
             QStringList({"Não foram preenchidas informações sobre o Quadro 26 - Demonstração - Empresas Ligadas.",
                          "Não foram preenchidas informações sobre o Quadro 29 - Demonstração - Carteira de Ações.",
                          "Não foram preenchidas informações sobre Quadro 31 - Mapas Demonstrativos Provisões de "
                          "Sinistros - IBNR."}));
}

// No rows are added here, so the total of Quadro 26 equals its single company's line.
void TestRelLigadasCarteira::amostraEmPdf()
{
    Amostra ref;
    QString pendente;
    const QStringList linhas = vek::test::quadrosEmPdf({"66", "44"}, pendente);
    // Checked first, so that a dialog left unanswered is reported as such and not as missing text.
    QVERIFY2(pendente.isEmpty(), qPrintable(pendente));
    QCOMPARE(ref.avisos, QStringList());
    // Each entry is one line of PDF text, with its columns joined by spaces. Neighbouring literals
    // without a comma between them form a single entry.
    const QString falta = vek::test::linesInOrder(
        linhas,
        {"Quadro 26 - Demonstração - Empresas Ligadas", "Empresas Ligadas Grau de Direitos Obrigações Receitas Despesas Total do",
         "Relacionamento Investimento",
         "11.222.333/0001-81 Holding Amostra Ltda. Controladora 15,00 40,00 0,00 12,00 0,00",
         "Total 15,00 40,00 0,00 12,00 0,00", "Quadro 29 - Demonstração - Carteira de Ações",
         // A name of 30 characters wraps in its column.
         "Ações sem código de KERVO Bonificação 500,00 10,000000 5.000,000000 30/12/2009 10,000000 5.000,000000 "
         "0,000000",
         "negociação",
         "PETROBRAS PN PETR4 Dividendos BOVESPA 1.000,00 28,500000 28.500,000000 30/12/2009 37,200000 37.200,000000 "
         "8.700,000000",
         "Total 33.500,000000 42.200,000000 8.700,000000"});
    QVERIFY2(falta.isEmpty(), qPrintable(falta));
}

QTEST_MAIN(TestRelLigadasCarteira)
#include "tst_relligadascarteira.moc"
