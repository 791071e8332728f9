// The print helper's reactions when a report has nothing to print (by its data
// alone, or by its header and data together), and a list row with headings on
// two lines and a summary line, read on the laid-out pages.

#include "frame/RelatLista.h"
#include "platform/report/PageModel.h"
#include "support/PageTexts.h"
#include "support/PreviewRecorder.h"
#include "support/ReferenciaRelatorio.h"

#include <QtTest>

namespace rpt = vek::report;
using vek::test::itemTexts;

namespace {

// 01234 has its company row in July 2009; 09999 has none.
const char *const Empresa =
    "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2009-07-01', 'Seguradora Exemplo S.A.');";

// Shared by both tests: reacoes writes it into the title label, the list carries it as its own
// title, and the expected "sobre" and "para" notices are built around it.
const QString Quadro26 = QStringLiteral("Quadro 26 - Demonstração - Empresas Ligadas");

// The data of a report: one row, or none.
QString Dados(bool comLinha)
{
    // Both company codes used here pass the first two terms, so the last one alone decides: AND 1
    // gives one row, AND 0 gives none. Whether the company has its own row in Entidades makes no
    // difference to this query.
    return QStringLiteral("SELECT 1 AS n WHERE :entCodigo <> '' AND :mrfMesAno IS NOT NULL AND %1").arg(comLinha ? 1 : 0);
}

// Three related companies of any company and month.
const char *const Ligadas = "SELECT * FROM (SELECT 'ALFA' AS nome, 1000.25 AS valor, 10 AS qtd UNION ALL "
                            "SELECT 'BETA', 234.25, 20 UNION ALL SELECT 'GAMA', NULL, 5) "
                            "WHERE :entCodigo = '01234' AND :mrfMesAno IS NOT NULL ORDER BY nome";

} // namespace

// Qt Test runs the private slots in order, and runs reacoes once for each row that reacoes_data
// adds. A failed QVERIFY or QCOMPARE leaves its function at once, so the checks further down may
// rely on the earlier ones.
class TestRelatLista : public QObject {
    Q_OBJECT
private slots:
    void reacoes_data();
    void reacoes();
    void listaComResumoETitulosEmDuasLinhas();
};

// Each row pairs a reaction and a test of emptiness with what must follow: a notice, a preview, or
// neither. No row expects both.
void TestRelatLista::reacoes_data()
{
    QTest::addColumn<TReacaoVazio>("reacao");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<TTesteVazio>("teste");
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<bool>("comDados");
    QTest::addColumn<QString>("aviso"); // empty: the report is previewed, or nothing is shown
    QTest::addColumn<TTipoAviso>("tipo");
    QTest::addColumn<bool>("visualizado");

    const QString fixo = QStringLiteral("Não foram preenchidas informações sobre Quadro 26 - Demonstração - Empresas Ligadas.");
    // The trailing blank is part of the expected text: the notice is compared exactly, so a
    // reaction that trimmed it would fail.
    const QString simples = QStringLiteral("Não existem valores informados para o Quadro 75A - Resultados e Outros Valores - FIE ");
    const auto info = TTipoAviso::Informacao;
    QTest::newRow("fixa") << TReacaoVazio::Fixa << fixo << TTesteVazio::Dados << "01234" << false << fixo << info << false;
    // An empty fixed text leaves the reaction nothing to say, so neither a notice nor a preview
    // follows.
    QTest::newRow("fixa sem texto") << TReacaoVazio::Fixa << QString() << TTesteVazio::Dados << "01234" << false
                                    << QString() << info << false;
    QTest::newRow("título sobre") << TReacaoVazio::TituloSobre << QString() << TTesteVazio::Dados << "01234" << false
                                  << "Não foram preenchidas informações sobre o " + Quadro26 + "." << info << false;
    QTest::newRow("título para") << TReacaoVazio::TituloPara << QString() << TTesteVazio::Dados << "01234" << false
                                 << "Não foram preenchidas informações para o " + Quadro26 + "." << info << false;
    // This reaction shows the given text as it is, like the fixed one, but as a Mensagem instead
    // of an Informacao.
    QTest::newRow("caixa simples") << TReacaoVazio::Simples << simples << TTesteVazio::Dados << "01234" << false << simples
                                   << TTipoAviso::Mensagem << false;
    QTest::newRow("silenciosa") << TReacaoVazio::Silenciosa << QString() << TTesteVazio::Dados << "01234" << false
                                << QString() << info << false;
    // One row of data is enough to print: the text is supplied but must not be shown.
    QTest::newRow("com dados") << TReacaoVazio::Fixa << fixo << TTesteVazio::Dados << "01234" << true << QString() << info
                               << true;
    // The company's row without data still prints under the header-and-data test.
    QTest::newRow("cabeçalho sem dados") << TReacaoVazio::TituloSobre << QString() << TTesteVazio::CabecalhoEDados
                                         << "01234" << false << QString() << info << true;
    // Company 09999 has no row in Entidades and the query gives none, so the report is empty by
    // both measures and the reaction applies.
    QTest::newRow("nem cabeçalho nem dados") << TReacaoVazio::TituloSobre << QString() << TTesteVazio::CabecalhoEDados
                                             << "09999" << false << "Não foram preenchidas informações sobre o " + Quadro26 + "."
                                             << info << false;
    QTest::newRow("dados sem cabeçalho") << TReacaoVazio::Fixa << fixo << TTesteVazio::CabecalhoEDados << "09999" << true
                                         << QString() << info << true;
}

// Builds a small report for the row's company, prints it under the row's reaction, then compares
// the notices gathered in ref and the documents gathered in recorder.
void TestRelatLista::reacoes()
{
    QFETCH(TReacaoVazio, reacao);
    QFETCH(QString, texto);
    QFETCH(TTesteVazio, teste);
    QFETCH(QString, empresa);
    QFETCH(bool, comDados);
    QFETCH(QString, aviso);
    QFETCH(TTipoAviso, tipo);
    QFETCH(bool, visualizado);

    // ref and recorder have to be in place before the print call, since they are what catches its
    // notices and its preview.
    vek::test::ReferenciaRelatorio ref(Empresa, empresa, QDate(2009, 7, 1));
    vek::test::PreviewRecorder recorder;
    TRelDadosMes rel(QStringLiteral("Quadro"), Dados(comDados));
    rel.AbreDados();
    rel.Detalhe(18);
    // The title reactions name the title as it stands when the report prints.
    rel.lblTitulo->caption = Quadro26;
    ImprimeSeHouverDados(rel, true, reacao, texto, teste);

    // The whole list is compared, so a second notice fails as surely as a missing one.
    QCOMPARE(ref.avisos, aviso.isEmpty() ? QStringList() : QStringList{aviso});
    // Rows that expect no notice leave tipos without a first element to read, so the type is
    // compared only when a notice is expected.
    if (!aviso.isEmpty())
        QCOMPARE(ref.tipos.first(), tipo);
    QCOMPARE(recorder.documents.size(), visualizado ? 1 : 0);
}

void TestRelatLista::listaComResumoETitulosEmDuasLinhas()
{
    vek::test::ReferenciaRelatorio ref(Empresa, QStringLiteral("01234"), QDate(2009, 7, 1));
    // Each column's field name returns in the names of its printed items: "valor" gives lblvalor
    // for the heading, dbvalor for the row values and qrxvalor for the sum.
    const TRelatorioLista lista{Quadro26,
                                QString::fromUtf8(Ligadas),
                                {{"Empresa", "nome", 0, 200},
                                 {"Valor\nAtualizado", "valor", 220, 120, Qt::AlignRight, "#,##0.00"},
                                 {"Quantidade\nde Ações", "qtd", 360, 80, Qt::AlignRight, "#,##0"}},
                                QString(),
                                false,
                                {},
                                {"Total:", {"valor", "qtd"}, "#,##0.00"},
                                TReacaoVazio::TituloPara};
    const rpt::Document doc = MontaLista(lista)->Documento();
    QCOMPARE(doc.pageCount(), 1);
    // p refers into doc, so doc has to stay alive for as long as the items are read.
    const rpt::Page &p = doc.pages.first();

    // Both lines of a two-line heading print, and the rows start below them.
    QCOMPARE(p.item("lblvalor")->lines, QStringList({"Valor", "Atualizado"}));
    QCOMPARE(p.item("lblqtd")->lines, QStringList({"Quantidade", "de Ações"}));
    QCOMPARE(p.item("lblnome")->lines, QStringList{"Empresa"});
    // The rule may touch the bottom of the taller heading but not cross it, while the first row
    // has to start strictly below the rule.
    QVERIFY(p.item("shpTitulos")->rect.top() >= p.item("lblvalor")->rect.bottom());
    QVERIFY(p.item("dbnome")->rect.top() > p.item("shpTitulos")->rect.bottom());
    // The query orders by nome, so the values come as ALFA, BETA, GAMA. GAMA's NULL prints as an
    // empty text, not as 0,00.
    QCOMPARE(itemTexts(doc, "dbvalor"), QStringList({"1.000,25", "234,25", ""}));

    // The summary follows the last row: its caption at the left, each sum under its column.
    QCOMPARE(p.text("lblResumo"), QString("Total:"));
    // 1000.25 + 234.25 = 1234.50: the NULL of the third row adds nothing and does not spoil the
    // sum.
    QCOMPARE(p.text("qrxvalor"), QString("1.234,50"));
    // 10 + 20 + 5 = 35, printed with the summary's own mask "#,##0.00" and not with the column's
    // "#,##0".
    QCOMPARE(p.text("qrxqtd"), QString("35,00"));
    const QList<const rpt::PageItem *> valores = p.named("dbvalor");
    const rpt::PageItem *soma = p.item("qrxvalor");
    QVERIFY(soma->rect.top() > valores.last()->rect.bottom());
    // Equal right edges, together with right alignment, put the sum's last digit under those of
    // the column.
    QCOMPARE(soma->rect.right(), valores.last()->rect.right());
    QCOMPARE(soma->alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QVERIFY(p.item("lblResumo")->rect.right() <= soma->rect.left());

    // Without rows the row's reaction names its title.
    vek::test::FixaReferencia({.Empresa = "09999", .MesAno = QDate(2009, 7, 1)});
    // With the company now 09999, the condition on '01234' in Ligadas fails and the same list has
    // no rows. The recorder is created only here, so it holds nothing from the first half.
    vek::test::PreviewRecorder recorder;
    ImprimeLista(lista, true);
    // Exactly one notice in ref also shows that building the full list above raised none.
    QCOMPARE(ref.avisos, QStringList{"Não foram preenchidas informações para o " + Quadro26 + "."});
    QVERIFY(recorder.documents.isEmpty());
}

// Supplies main and the application object that exists before the tests run. The moc output is
// included below because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestRelatLista)
#include "tst_relatlista.moc"
