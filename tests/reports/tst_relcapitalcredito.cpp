// The credit-risk capital quadros and Quadro 91: two first-part quadros
// ticked together print two reports, each titled from the catalogue, with the
// fields in force in the month; a quadro the market does not list prints
// nothing; Quadro 90's lines; Quadro 91 in order, its totals the sums of its
// columns, a row without a registered line kept and one without a group left
// out, and its message.

#include "frame/Global.h"
#include "reports/RelCapitalCredito.h"
#include "reports/Relatorios.h"
#include "support/PageTexts.h"
#include "support/PreviewRecorder.h"
#include "support/ReferenciaRelatorio.h"

#include <QtTest>

namespace rpt = vek::report;
using vek::test::itemTexts;

namespace {

// The sample insurer in that month, with the test's own rows.
class Amostra : public vek::test::ReferenciaRelatorio {
public:
    explicit Amostra(QDate mes, const QString &linhas = {})
        : ReferenciaRelatorio(vek::test::TestDb::WithSample, linhas, QStringLiteral("05432"), mes, 2)
    {
    }
};

// The detail lines: title and value.
QStringList Linhas(const rpt::Document &doc, const QString &valor)
{
    const QStringList titulos = itemTexts(doc, "dbcmpTitulo"), valores = itemTexts(doc, valor);
    QStringList r;
    for (qsizetype i = 0; i < titulos.size(); ++i)
        r << titulos.at(i) + " | " + valores.value(i);
    return r;
}

double Numero(const QString &texto)
{
    return QString(texto).remove('.').replace(',', '.').toDouble();
}

} // namespace

class TestRelCapitalCredito : public QObject {
    Q_OBJECT
private slots:
    void parcela1DoisQuadros();
    void parcela1ForaDoMercado();
    void parcela2();
    void premiosSinistrosRetidos();
    void premiosSemLinhas();
};

void TestRelCapitalCredito::parcela1DoisQuadros()
{
    // 86 listed for the insurer's market too, with a value; 85's field 7369
    // in force only from February.
    Amostra ref(QDate(2011, 1, 1), R"(
        INSERT INTO QuadrosMercado (quaID, merCodigo, quaInicioVigencia, quaFimVigencia) VALUES
            (357, 2, '2011-01-01', '2100-01-01');
        INSERT INTO ValoresCAcred1 VALUES ('05432', '2011-01-01', 7376, 250.5);
        UPDATE VigenciaCampos SET vgcInicioVigencia = '2011-02-01' WHERE cmpID = 7369;
    )");
    vek::test::PreviewRecorder gravador;
    TfrmRelatorios::ImprimeRelatorios({"355", "357"}, true);
    QCOMPARE(ref.avisos, QStringList());
    QCOMPARE(gravador.documents.size(), 2);
    const rpt::Document &q85 = gravador.documents.at(0), &q86 = gravador.documents.at(1);
    QCOMPARE(q85.pages.first().text("lblTitulo"),
             QString("85 - Capital Adicional - Parcela 1 (CAcred1) - Seguradoras e EAPC's"));
    QCOMPARE(q86.pages.first().text("lblTitulo"), QString("86 - Capital Adicional - Parcela 1 (CAcred1) - Segurador"));
    QCOMPARE(q85.pages.first().text("lblColunaValores"), QString("Valor"));
    QCOMPARE(Linhas(q85, "lblValor"),
             QStringList({"01 - Créditos referentes aos prêmios a receber de parcelas vencidas co-seguro aceito | 30.000,00",
                          "02 - Créditos referentes aos sinistros a recuperar | 4.500,00",
                          "03 - Créditos a receber - transferência de carteira de seguros | -----",
                          "04 - Créditos a receber - transferência de carteira de previdência complementar | -----",
                          "05 - Créditos a receber - operações de repasse | -----",
                          "06 - (-) Provisão para risco de crédito | -1.200,00"}));
    QCOMPARE(Linhas(q86, "lblValor").at(1), QString("02 - Créditos referentes aos sinistros a recuperar | 250,50"));
}

void TestRelCapitalCredito::parcela1ForaDoMercado()
{
    // 88 is the capitalisation companies': the insurer prints nothing, silently.
    Amostra ref(QDate(2011, 1, 1));
    vek::test::PreviewRecorder gravador;
    ImprimeCapAdRiscCred1(true, 359);
    QVERIFY(gravador.documents.isEmpty());
    QCOMPARE(ref.avisos, QStringList());
}

void TestRelCapitalCredito::parcela2()
{
    Amostra ref(QDate(2011, 1, 1));
    vek::test::PreviewRecorder gravador;
    TfrmRelatorios::ImprimeRelatorios({"363"}, false);
    QCOMPARE(gravador.documents.size(), 1);
    const rpt::Document &doc = gravador.documents.first();
    QCOMPARE(doc.pages.first().text("lblTitulo"), QString("Quadro 90 - Capital Adicional - Parcela 2 (CAcred2)"));
    QCOMPARE(doc.pages.first().text("lblColunaTitulos"), QString("Especificação"));
    const QStringList linhas = Linhas(doc, "dbvdrValor");
    QCOMPARE(linhas.size(), 38);
    QCOMPARE(linhas.first(), QString("01 - Depósitos bancários | 50.000,00"));
    QCOMPARE(linhas.at(1), QString("02 - Depósitos judiciais e fiscais | 8.000,00"));
    QCOMPARE(itemTexts(doc, "lblTraco").count("-----"), 36);
}

void TestRelCapitalCredito::premiosSinistrosRetidos()
{
    // A line not registered in group 01 and a row of a group that is not.
    Amostra ref(QDate(2010, 1, 1), R"(
        INSERT INTO PremiosSinistrosRetidos (psrId, entCodigo, mrfMesAno, graCodigo, ramCodigo, psrreg1, psrsinret)
        VALUES (3, '05432', '2010-01-01', '01', '98', 10.25, 1), (4, '05432', '2010-01-01', '77', '31', 999, 999);
    )");
    vek::test::PreviewRecorder gravador;
    TfrmRelatorios::ImprimeRelatorios({"367"}, false);
    QCOMPARE(ref.avisos, QStringList());
    QCOMPARE(gravador.documents.size(), 1);
    const rpt::Document &doc = gravador.documents.first();
    QCOMPARE(doc.pages.first().text("lblTitulo"),
             QString("Quadro 91 - Prêmios e Sinistros Retidos - Resseguros Proporcionais"));
    QVERIFY(doc.pages.first().size.width() > doc.pages.first().size.height());
    QCOMPARE(itemTexts(doc, "dbgraNome"), QStringList({"01 - Patrimonial", "01 - Patrimonial", "05 - Automóvel"}));
    QCOMPARE(itemTexts(doc, "dbramNome"), QStringList({"", "Compreensivo Residencial", "Automóvel - Casco"}));
    QCOMPARE(itemTexts(doc, "dbpsrReg2"), QStringList({"0,00", "80.000,00", "125.000,50"}));
    QCOMPARE(itemTexts(doc, "lblResumo"), QStringList{"TOTAL:"});
    for (const char *coluna : {"psrReg1", "psrReg2", "psrReg3", "psrrvnereg1", "psrrvnereg2", "psrrvnereg3", "psrSinRet"}) {
        double soma = 0;
        for (const QString &t : itemTexts(doc, QStringLiteral("db") + coluna))
            soma += Numero(t);
        const QStringList total = itemTexts(doc, QStringLiteral("qrx") + coluna);
        QCOMPARE(total.size(), 1);
        QCOMPARE(Numero(total.first()), soma);
    }
    QCOMPARE(itemTexts(doc, "qrxpsrSinRet"), QStringList{"60.501,75"});
}

void TestRelCapitalCredito::premiosSemLinhas()
{
    Amostra ref(QDate(2010, 5, 1));
    vek::test::PreviewRecorder gravador;
    ImprimePremiosSinRet(true);
    QVERIFY(gravador.documents.isEmpty());
    QCOMPARE(ref.avisos,
             QStringList{"Não foram preenchidas informações para o Quadro 91 - Prêmios Sinistros Retidos."});
}

QTEST_MAIN(TestRelCapitalCredito)
#include "tst_relcapitalcredito.moc"
