// The age-bucket pages: the column names against the schema, the totals and
// their checks without windows (message texts and order per page, the
// tolerance), then the pages on the window from the menu: question 16 on the
// sample company in September 2004 refusing wrong totals one by one with the
// amounts already stored, 17a unchecked with "Não", and 13c on a
// capitalisation company with thousands separators.

#include "app/Princ.h"
#include "frame/DBNavigatorVek.h"
#include "frame/Global.h"
#include "frame/KERVOEdits.h"
#include "platform/data/DataControls.h"
#include "platform/sql/Query.h"
#include "platform/ui/TypingLimit.h"
#include "questionnaires/PaginaPeriodos.h"
#include "questionnaires/Questionario.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QHash>
#include <QSet>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QtTest>

using vek::test::controle;
using vek::text::Decimal;
using vek::test::DialogScript;
using vek::test::typeInto;
using vek::ui::MessageType;

namespace {

const TPaginaPeriodosDef &paginaDef(const QString &nome)
{
    const TPaginaPeriodosDef *d = PaginaPeriodos(nome);
    if (!d)
        qFatal("no page %s", qPrintable(nome));
    return *d;
}

// The amount columns of a table, keys left out, in lower case.
QSet<QString> colunasDaTabela(vek::sql::Connection &c, const QString &tabela)
{
    QSet<QString> r;
    vek::sql::Query q(c, "PRAGMA table_info(" + tabela + ")");
    q.exec();
    while (q.next()) {
        const QString nome = q.value(1).toString().toLower();
        if (nome != "entcodigo" && nome != "dtrtrimestre")
            r << nome;
    }
    return r;
}

} // namespace

class TestPeriodosTrimestrais : public QObject {
    Q_OBJECT
private slots:
    void colunasDoEsquema();
    void mensagens_data();
    void mensagens();
    void tolerancia_data();
    void tolerancia();
    void comoMostrados_data();
    void comoMostrados();
    void questao16NaJanela();
    void questao17aComNao();
    void valoresAlemDosMostrados();
    void capitalizacaoComMilhares();
    void totaisDigitadosComoMostrados_data();
    void totaisDigitadosComoMostrados();
    void valoresDe13DigitosNa13c();
    void recusaContadaUmaVezEJanelaAberta_data();
    void recusaContadaUmaVezEJanelaAberta();
};

// Prefix + kind + suffix gives every amount column of the two quarter tables, once.
void TestPeriodosTrimestrais::colunasDoEsquema()
{
    vek::test::TestDb db;
    QSet<QString> seguros, cap;
    int paginasSeguros = 0;
    for (const TPaginaPeriodosDef &d : PaginasPeriodos()) {
        for (const QString &c : ColunasPeriodos(d)) {
            QSet<QString> &alvo = d.Capitalizacao ? cap : seguros;
            QVERIFY2(!alvo.contains(c.toLower()), qPrintable(c));
            alvo << c.toLower();
        }
        paginasSeguros += d.Capitalizacao ? 0 : 1;
    }
    QCOMPARE(paginasSeguros, 3);
    QCOMPARE(seguros, colunasDaTabela(db.connection(), "DadosTrimestrais"));
    QCOMPARE(cap, colunasDaTabela(db.connection(), "DadosTrimestraisCap"));
    QCOMPARE(ColunasPeriodos(paginaDef("Q17a")).last(), QString("pciConta2268PerSup365"));
    QCOMPARE(TituloPeriodo(paginaDef("Q13c"), 5), QString("Acima de 365 dias"));
    QCOMPARE(TituloPeriodo(paginaDef("Q16"), 5), QString("Mais de 365 dias"));
}

void TestPeriodosTrimestrais::mensagens_data()
{
    QTest::addColumn<QString>("pagina");
    QTest::addColumn<QString>("errado"); // which typed total is off: L<row>, C<period> or G, in the last block
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("Q16 row") << "Q16" << "L1" << "O total para seguradoras (vencidas) está incorreto";
    QTest::newRow("Q16 period") << "Q16" << "C5" << "O total para o período superior a 365 dias (vencidas) está incorreto";
    QTest::newRow("Q16 grand") << "Q16" << "G" << "O total geral (vencidas) está incorreto";
    QTest::newRow("Q17 row") << "Q17" << "L0" << "O total para seguros vencidos (vencidas) está incorreto";
    QTest::newRow("Q17 period") << "Q17" << "C0" << "O total para o período de 1 a 30 dias (vencidas) está incorreto";
    QTest::newRow("Q17a row") << "Q17a" << "L0" << "O total para a conta \"Cobrança Antec. Prêmio\" está incorreto";
    QTest::newRow("Q17a row 2") << "Q17a" << "L1" << "O total para a conta \"Prêmio e Emol. Recebidos\" está incorreto";
    QTest::newRow("Q17a period") << "Q17a" << "C3" << "O total para o período de 121 a 180 dias está incorreto";
    QTest::newRow("Q17a grand") << "Q17a" << "G" << "O total geral está incorreto";
    QTest::newRow("Q13c row") << "Q13c" << "L2" << "O total para Depósitos de terceiros (vencidas) está incorreto";
    QTest::newRow("Q13c period") << "Q13c" << "C5"
                                 << "O total de Vencidas para o período acima de 365 dias está incorreto";
    QTest::newRow("Q13c grand") << "Q13c" << "G" << "O total geral de Vencidas está incorreto";
}

// Amounts in every cell, right totals but one: the message names it. Then,
// with the amounts changed and no total touched, the first block's first row
// is reported first, whatever else is wrong.
void TestPeriodosTrimestrais::mensagens()
{
    QFETCH(QString, pagina);
    QFETCH(QString, errado);
    QFETCH(QString, mensagem);
    const TPaginaPeriodosDef &def = paginaDef(pagina);
    QHash<QString, double> valores;
    int i = 0;
    for (const QString &c : ColunasPeriodos(def))
        valores.insert(c, 10 * ++i + 0.25);
    const TValorPeriodo valor = [&valores](const QString &c) { return valores.value(c); };
    TTotaisPeriodos totais = CalculaTotaisPeriodos(def, valor);
    ConfereTotaisPeriodos(def, valor, totais);
    TTotaisBloco &b = totais.last();
    const int n = errado.mid(1).toInt();
    (errado[0] == 'L' ? b.Linhas[n] : errado[0] == 'C' ? b.Colunas[n] : b.Geral) += Decimal::fromDouble(0.01);
    try {
        ConfereTotaisPeriodos(def, valor, totais);
        QFAIL("passed");
    } catch (const EVekError &e) {
        QCOMPARE(e.message(), mensagem);
    }

    valores[ColunasPeriodos(def).first()] += 1;
    const QHash<QString, QString> primeira = {
        {"Q16", "O total para prêmios emitidos (vincendas) está incorreto"},
        {"Q17", "O total para seguros vencidos (vincendas) está incorreto"},
        {"Q17a", "O total para a conta \"Cobrança Antec. Prêmio\" está incorreto"},
        {"Q13c", "O total para Resgates a pagar (vincendas) está incorreto"}};
    try {
        ConfereTotaisPeriodos(def, valor, totais);
        QFAIL("passed");
    } catch (const EVekError &e) {
        QCOMPARE(e.message(), primeira.value(pagina));
    }
}

void TestPeriodosTrimestrais::tolerancia_data()
{
    QTest::addColumn<double>("desvio");
    QTest::addColumn<bool>("passa");
    QTest::newRow("0,00001 passes") << 0.00001 << true;
    QTest::newRow("-0,00001 passes") << -0.00001 << true;
    QTest::newRow("0,01 fails") << 0.01 << false;
}

// A row total, a period total and the grand total off by the same amount.
void TestPeriodosTrimestrais::tolerancia()
{
    QFETCH(double, desvio);
    QFETCH(bool, passa);
    const TPaginaPeriodosDef &def = paginaDef("Q17");
    const TValorPeriodo valor = [](const QString &c) { return c == "pciSegVencVincendasPer1a30" ? 100.0 : 0.0; };
    for (int caso = 0; caso < 3; ++caso) {
        TTotaisPeriodos t = CalculaTotaisPeriodos(def, valor);
        QCOMPARE(t[0].Linhas[0], Decimal::fromInt(100));
        QCOMPARE(t[0].Geral, Decimal::fromInt(100));
        (caso == 0 ? t[0].Linhas[0] : caso == 1 ? t[0].Colunas[0] : t[0].Geral) += Decimal::fromDouble(desvio);
        if (caso == 0)
            t[0].Geral += Decimal::fromDouble(desvio); // the grand total follows the typed row totals
        bool passou = true;
        try {
            ConfereTotaisPeriodos(def, valor, t);
        } catch (const EVekError &) {
            passou = false;
        }
        QVERIFY2(passou == passa, qPrintable(QString::number(caso)));
    }
}

void TestPeriodosTrimestrais::comoMostrados_data()
{
    QTest::addColumn<QStringList>("digitados"); // box=text: L<row>, C<period> or G of the first block
    QTest::addColumn<QString>("mensagem");     // empty: it passes
    QTest::newRow("left as loaded") << QStringList{} << "";
    QTest::newRow("a row total typed as shown") << QStringList{"L0=2300,50"} << "";
    QTest::newRow("a row total one cent off") << QStringList{"L0=2300,51"}
                                              << "O total para prêmios emitidos (vincendas) está incorreto";
    QTest::newRow("a period total typed as shown") << QStringList{"C0=1700,00"} << "";
    QTest::newRow("an amount typed, its totals as shown")
        << QStringList{"amount=100", "L1=300,00", "C1=900,50", "G=2600,50"} << "";
    QTest::newRow("an amount typed, the grand total left")
        << QStringList{"amount=100", "L1=300,00", "C1=900,50"} << "O total geral (vincendas) está incorreto";
    // Two rows of 0,004: each shown 0,00, the grand total 0,01 as loaded.
    QTest::newRow("sub-cent rows, left as loaded") << QStringList{"sub-cent"} << "";
    QTest::newRow("sub-cent rows, the grand total typed as the rows show") << QStringList{"sub-cent", "G=0,00"} << "";
    QTest::newRow("sub-cent rows, a grand total of 0,02") << QStringList{"sub-cent", "G=0,02"}
                                                         << "O total geral (vincendas) está incorreto";
}

// Amounts with more decimals than the boxes show (1.500,004 shown 1.500,00):
// the totals as the page computed them pass; a total typed is read as shown.
void TestPeriodosTrimestrais::comoMostrados()
{
    QFETCH(QStringList, digitados);
    QFETCH(QString, mensagem);
    const TPaginaPeriodosDef &def = paginaDef("Q16");
    QHash<QString, double> valores{{"sacPremEmitVincendasPer1a30", 1500.004},
                                   {"sacPremEmitVincendasPer31a60", 800.5},
                                   {"sacSegurosVincendasPer1a30", 200}};
    if (digitados.removeOne("sub-cent"))
        valores = {{"sacPremEmitVincendasPer1a30", 0.004}, {"sacSegurosVincendasPer31a60", 0.004}};
    const TValorPeriodo valor = [&valores](const QString &c) { return valores.value(c); };
    TTotaisPeriodos totais = CalculaTotaisPeriodos(def, valor);
    if (digitados.removeOne("amount=100"))
        valores.insert("sacSegurosVincendasPer31a60", 100);
    for (const QString &d : std::as_const(digitados)) {
        Decimal v;
        QVERIFY(Decimal::parse(d.section('=', 1).toLatin1(), &v));
        const QString caixa = d.section('=', 0, 0);
        const int n = caixa.mid(1).toInt();
        (caixa[0] == 'L' ? totais[0].Linhas[n] : caixa[0] == 'C' ? totais[0].Colunas[n] : totais[0].Geral) = v;
    }
    QString recusa;
    try {
        ConfereTotaisPeriodos(def, valor, totais);
    } catch (const EVekError &e) {
        recusa = e.message();
    }
    QCOMPARE(recusa, mensagem);
}

namespace {

void proxima(TfrmQuestionario *f)
{
    controle<TDBNavigatorVek>(f, "navQuestoes")->Button(nbNext)->click();
}

// Leaves the question, expecting the message (none: it passes).
void sai(TfrmQuestionario *f, const QString &mensagem)
{
    DialogScript script;
    if (!mensagem.isEmpty())
        script.message(MessageType::Error, mensagem);
    proxima(f);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

} // namespace

// 100,00 typed without the totals: the row, the period and the grand total
// are refused one at a time, the amount stored from the first attempt on.
void TestPeriodosTrimestrais::questao16NaJanela()
{
    auto fx = vek::test::MainWindowFixture::withSample("05432", QDate(2004, 9, 1));
    fx->principal().ItemMenu("mnuQTSeg")->trigger();
    TfrmQuestionario *f = frmQuestionario;
    QVERIFY(f);
    f->SelecionaQuestaoMenu("16");
    QCOMPARE(f->PaginaMostrada(), QString("Q16"));
    QCOMPARE(controle<TKERVOFloatEdit>(f, "edtTotalsacPremEmitVincendas")->text(), QString("2.300,50"));
    QCOMPARE(controle<TKERVOFloatEdit>(f, "edtTotalQ16VincendasPer1a30")->text(), QString("1.700,00"));
    QCOMPARE(controle<TKERVOFloatEdit>(f, "edtTotalGeralQ16Vincendas")->text(), QString("2.500,50"));
    QCOMPARE(controle<TKERVOFloatEdit>(f, "edtTotalGeralQ16Vencidas")->text(), QString("350,00"));
    auto *premios = controle<vek::data::DBEdit>(f, "edtsacPremEmitVincendasPer1a30");
    QCOMPARE(premios->text(), QString("1.500,00"));
    QVERIFY(vek::ui::typingLimit(premios) > 20); // an amount is bounded by its digits, never cut to ten characters
    auto *seguros = controle<vek::data::DBEdit>(f, "edtsacSegurosVincendasPer31a60");
    QCOMPARE(seguros->text(), QString());
    // The tab order: a row's six amounts, then its total.
    QCOMPARE(controle<vek::data::DBEdit>(f, "edtsacSegurosVincendasPer181a365")->nextInFocusChain()->objectName(),
             QString("edtsacSegurosVincendasPerSup365"));
    QCOMPARE(controle<vek::data::DBEdit>(f, "edtsacSegurosVincendasPerSup365")->nextInFocusChain()->objectName(),
             QString("edtTotalsacSegurosVincendas"));

    typeInto(seguros, "100,00");
    sai(f, "O total para seguradoras (vincendas) está incorreto");
    QCOMPARE(f->QuestaoAtual().Codigo, QString("16"));
    const auto guardado = [&fx] {
        return fx->db()
            .connection()
            .scalar("SELECT sacSegurosVincendasPer31a60 FROM DadosTrimestrais WHERE entCodigo = '05432' "
                    "AND dtrTrimestre = 20043")
            .toDouble();
    };
    QCOMPARE(guardado(), 100.0);
    typeInto(controle<TKERVOFloatEdit>(f, "edtTotalsacSegurosVincendas"), "300");
    sai(f, "O total para o período de 31 a 60 dias (vincendas) está incorreto");
    typeInto(controle<TKERVOFloatEdit>(f, "edtTotalQ16VincendasPer31a60"), "900,50");
    sai(f, "O total geral (vincendas) está incorreto");
    typeInto(controle<TKERVOFloatEdit>(f, "edtTotalGeralQ16Vincendas"), "2600,50");
    sai(f, {});
    QCOMPARE(f->QuestaoAtual().Codigo, QString("17"));

    // Back on 16: the totals are the stored sums again.
    f->SelecionaQuestaoMenu("16");
    QCOMPARE(controle<TKERVOFloatEdit>(f, "edtTotalQ16VincendasPer31a60")->text(), QString("900,50"));
    QCOMPARE(controle<TKERVOFloatEdit>(f, "edtTotalGeralQ16Vincendas")->text(), QString("2.600,50"));
}

// Stored amounts with more decimals than shown: questions 16 and 17 visited
// and left untouched pass, also where the rows' totals as shown do not add
// up to the grand total shown (0,004 and 0,004 make 0,01); an amount typed
// with its totals typed as shown passes, the amounts not typed kept whole.
void TestPeriodosTrimestrais::valoresAlemDosMostrados()
{
    auto fx = vek::test::MainWindowFixture::withSample(
        "05432", QDate(2004, 9, 1),
        "UPDATE DadosTrimestrais SET sacPremEmitVincendasPer1a30 = 1500.004, sacPremEmitVencidasPer31a60 = 0.004, "
        "sacSegurosVencidasPer31a60 = 0.004, pciSegVencVincendasPer1a30 = 1000.004 "
        "WHERE entCodigo = '05432' AND dtrTrimestre = 20043;");
    fx->principal().ItemMenu("mnuQTSeg")->trigger();
    TfrmQuestionario *f = frmQuestionario;
    QVERIFY(f);
    f->SelecionaQuestaoMenu("16");
    QCOMPARE(controle<vek::data::DBEdit>(f, "edtsacPremEmitVincendasPer1a30")->text(), QString("1.500,00"));
    QCOMPARE(controle<TKERVOFloatEdit>(f, "edtTotalsacPremEmitVincendas")->text(), QString("2.300,50"));
    QCOMPARE(controle<TKERVOFloatEdit>(f, "edtTotalsacPremEmitVencidas")->text(), QString("300,00"));
    QCOMPARE(controle<TKERVOFloatEdit>(f, "edtTotalGeralQ16Vencidas")->text(), QString("350,01"));
    sai(f, {});
    QCOMPARE(f->QuestaoAtual().Codigo, QString("17"));
    QCOMPARE(controle<TKERVOFloatEdit>(f, "edtTotalpciSegVencVincendas")->text(), QString("1.000,00"));
    sai(f, {});
    QVERIFY(f->QuestaoAtual().Codigo != "17");

    f->SelecionaQuestaoMenu("16");
    typeInto(controle<vek::data::DBEdit>(f, "edtsacSegurosVincendasPer31a60"), "100");
    typeInto(controle<TKERVOFloatEdit>(f, "edtTotalsacSegurosVincendas"), "300,00");
    typeInto(controle<TKERVOFloatEdit>(f, "edtTotalQ16VincendasPer31a60"), "900,50");
    typeInto(controle<TKERVOFloatEdit>(f, "edtTotalGeralQ16Vincendas"), "2.600,50");
    sai(f, {});
    QCOMPARE(f->QuestaoAtual().Codigo, QString("17"));
    QCOMPARE(fx->db()
                 .connection()
                 .scalar("SELECT sacPremEmitVincendasPer1a30 || '/' || sacSegurosVincendasPer31a60 || '/' || "
                         "sacPremEmitVencidasPer31a60 FROM DadosTrimestrais WHERE entCodigo = '05432' "
                         "AND dtrTrimestre = 20043")
                 .toString(),
             QString("1500.004/100.0/0.004"));
}

// 17a checks only with "Sim"; its detail title shows above the table.
void TestPeriodosTrimestrais::questao17aComNao()
{
    auto fx = vek::test::MainWindowFixture::withSample("05432", QDate(2004, 9, 1));
    fx->principal().ItemMenu("mnuQTSeg")->trigger();
    TfrmQuestionario *f = frmQuestionario;
    f->SelecionaQuestaoMenu("17a");
    QCOMPARE(f->PaginaMostrada(), QString("Q17a"));
    QCOMPARE(controle<QLabel>(f, "lblTituloQ17a")->text(), QString("Informe os saldos por prazo."));
    QCOMPARE(controle<TKERVOFloatEdit>(f, "edtTotalGeralQ17a")->text(), QString("200,00"));
    typeInto(controle<TKERVOFloatEdit>(f, "edtTotalQ17aPer1a30"), "1");
    sai(f, "O total para o período de 1 a 30 dias está incorreto");
    f->rbtSimNaoClick(false);
    sai(f, {});
    QVERIFY(f->QuestaoAtual().Codigo != "17a");
}

namespace {

// A capitalisation company of the test's own in September 2004, with the
// rows of its quarter given.
std::unique_ptr<vek::test::MainWindowFixture> capitalizacao(const QString &dados = {})
{
    return vek::test::MainWindowFixture::withSample(
        "20077", QDate(2004, 9, 1),
        "INSERT INTO ListaEntidades (entCodigo, ENTNOME, MERCODIGO) VALUES ('20077', 'Capitalização Teste S.A.', 6);"
        "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('20077', '2004-09-01', "
        "'Capitalização Teste S.A.');"
            + dados);
}

} // namespace

// 13c on a capitalisation company: amounts past a thousand, totals with separators.
void TestPeriodosTrimestrais::capitalizacaoComMilhares()
{
    auto fx = capitalizacao("INSERT INTO DadosTrimestraisCap (entCodigo, dtrTrimestre, capResgPagVincendasPer1a30, "
                            "capTitSortVincendasPer1a30) VALUES ('20077', 20043, 1500, 2000);");
    fx->principal().ItemMenu("mnuQTCap")->trigger();
    TfrmQuestionario *f = frmQuestionario;
    QVERIFY(f);
    f->SelecionaQuestaoMenu("13");
    QCOMPARE(f->PaginaMostrada(), QString("Q13c"));
    QVERIFY(vek::ui::typingLimit(controle<vek::data::DBEdit>(f, "edtcapResgPagVincendasPer1a30")) > 40);
    QCOMPARE(controle<TKERVOFloatEdit>(f, "edtTotalcapResgPagVincendas")->text(), QString("1.500,00"));
    QCOMPARE(controle<TKERVOFloatEdit>(f, "edtTotalQ13cVincendasPer1a30")->text(), QString("3.500,00"));
    QCOMPARE(controle<TKERVOFloatEdit>(f, "edtTotalGeralQ13cVincendas")->text(), QString("3.500,00"));
    typeInto(controle<TKERVOFloatEdit>(f, "edtTotalGeralQ13cVencidas"), "1");
    sai(f, "O total geral de Vencidas está incorreto");
    typeInto(controle<TKERVOFloatEdit>(f, "edtTotalGeralQ13cVencidas"), "0");
    sai(f, {});
}

namespace {

// The falling-due amounts of an account adding up to 31.234.567.890.123,42:
// three of the widest an amount holds and one more, the other periods empty.
QString ValoresLargos(const QString &conta)
{
    QStringList r;
    for (int p = 0; p < PeriodosIdade().size(); ++p)
        r << conta + "Vincendas" + PeriodosIdade()[p].Sufixo + " = "
                 + (p < 3 ? "9999999999999.99" : p == 3 ? "1234567890123.45" : "NULL");
    return r.join(", ");
}

// Question 16 on the sample company with both accounts' falling-due amounts
// so, or question 13 on the capitalisation company with its first account's.
std::unique_ptr<vek::test::MainWindowFixture> paginaLarga(const QString &pagina)
{
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    if (pagina == "Q16") {
        fx = vek::test::MainWindowFixture::withSample(
            "05432", QDate(2004, 9, 1),
            "UPDATE DadosTrimestrais SET " + ValoresLargos("sacPremEmit") + ", " + ValoresLargos("sacSeguros")
                + " WHERE entCodigo = '05432' AND dtrTrimestre = 20043;");
        fx->principal().ItemMenu("mnuQTSeg")->trigger();
        frmQuestionario->SelecionaQuestaoMenu("16");
    } else {
        fx = capitalizacao("INSERT INTO DadosTrimestraisCap (entCodigo, dtrTrimestre) VALUES ('20077', 20043);"
                           "UPDATE DadosTrimestraisCap SET "
                           + ValoresLargos("capResgPag") + " WHERE entCodigo = '20077';");
        fx->principal().ItemMenu("mnuQTCap")->trigger();
        frmQuestionario->SelecionaQuestaoMenu("13");
    }
    return fx;
}

} // namespace

void TestPeriodosTrimestrais::totaisDigitadosComoMostrados_data()
{
    QTest::addColumn<QString>("pagina");
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("digitado");
    QTest::newRow("Q16, a row total as shown") << "Q16" << "edtTotalsacSegurosVincendas" << "31.234.567.890.123,42";
    QTest::newRow("Q16, the grand total as shown")
        << "Q16" << "edtTotalGeralQ16Vincendas" << "62.469.135.780.246,84";
    QTest::newRow("Q16, the grand total without separators")
        << "Q16" << "edtTotalGeralQ16Vincendas" << "62469135780246,84";
    QTest::newRow("Q16, a period total as shown") << "Q16" << "edtTotalQ16VincendasPer1a30" << "19.999.999.999.999,98";
    QTest::newRow("Q13c, a row total as shown")
        << "Q13c" << "edtTotalcapResgPagVincendas" << "31.234.567.890.123,42";
    QTest::newRow("Q13c, the grand total without separators")
        << "Q13c" << "edtTotalGeralQ13cVincendas" << "31234567890123,42";
}

// Totals wider than an amount (sums of amounts of 13 digits before the
// comma) shown by the page and typed back as the user reads them: the
// question is left, nothing refused.
void TestPeriodosTrimestrais::totaisDigitadosComoMostrados()
{
    QFETCH(QString, pagina);
    QFETCH(QString, caixa);
    QFETCH(QString, digitado);
    auto fx = paginaLarga(pagina);
    TfrmQuestionario *f = frmQuestionario;
    QCOMPARE(f->PaginaMostrada(), pagina);
    const QString codigo = f->QuestaoAtual().Codigo;
    auto *total = controle<TKERVOFloatEdit>(f, caixa);
    QCOMPARE(total->text().remove('.'), QString(digitado).remove('.'));
    typeInto(total, digitado);
    sai(f, {});
    QVERIFY(f->QuestaoAtual().Codigo != codigo);
}

// Two amounts of 13 digits typed on 13c make a total of 14, typed beside
// them: the question is left and the amounts are stored as typed.
void TestPeriodosTrimestrais::valoresDe13DigitosNa13c()
{
    auto fx = capitalizacao();
    fx->principal().ItemMenu("mnuQTCap")->trigger();
    TfrmQuestionario *f = frmQuestionario;
    f->SelecionaQuestaoMenu("13");
    QCOMPARE(f->PaginaMostrada(), QString("Q13c"));
    typeInto(controle<vek::data::DBEdit>(f, "edtcapResgPagVincendasPer1a30"), "9999999999999,99");
    typeInto(controle<vek::data::DBEdit>(f, "edtcapResgPagVincendasPer31a60"), "9876543210987,65");
    typeInto(controle<TKERVOFloatEdit>(f, "edtTotalcapResgPagVincendas"), "19876543210987,64");
    typeInto(controle<TKERVOFloatEdit>(f, "edtTotalQ13cVincendasPer1a30"), "9.999.999.999.999,99");
    typeInto(controle<TKERVOFloatEdit>(f, "edtTotalQ13cVincendasPer31a60"), "9876543210987,65");
    typeInto(controle<TKERVOFloatEdit>(f, "edtTotalGeralQ13cVincendas"), "19.876.543.210.987,64");
    sai(f, {});
    QVERIFY(f->QuestaoAtual().Codigo != "13");
    QCOMPARE(fx->db()
                 .connection()
                 .scalar("SELECT printf('%.2f/%.2f', capResgPagVincendasPer1a30, capResgPagVincendasPer31a60) "
                         "FROM DadosTrimestraisCap WHERE entCodigo = '20077' AND dtrTrimestre = 20043")
                 .toString(),
             QString("9999999999999.99/9876543210987.65"));
    // Back on 13, the page shows the sums it stored.
    f->SelecionaQuestaoMenu("13");
    QCOMPARE(controle<TKERVOFloatEdit>(f, "edtTotalGeralQ13cVincendas")->text(), QString("19.876.543.210.987,64"));
}

void TestPeriodosTrimestrais::recusaContadaUmaVezEJanelaAberta_data()
{
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("recusa");
    QTest::newRow("a total past its digits")
        << "edtTotalGeralQ16Vincendas" << "1234567890123456,78"
        << "O valor '1234567890123456,78' excede o tamanho do campo: no máximo 15 dígitos antes da vírgula.";
    QTest::newRow("an amount past its 10 characters")
        << "edtsacPremEmitVincendasPer61a120" << "12345678,901"
        << "O valor '12345678,901' excede o tamanho do campo: no máximo 10 caracteres.";
}

// A number its box refuses: one press of "next" tells it once (the box up as
// on the desktop, the focus taken from the box that holds it), and the
// question stays; closing the window tells it each time and the window stays
// with the text as typed, closed once it is corrected.
void TestPeriodosTrimestrais::recusaContadaUmaVezEJanelaAberta()
{
    QFETCH(QString, caixa);
    QFETCH(QString, digitado);
    QFETCH(QString, recusa);
    auto fx = vek::test::MainWindowFixture::withSample("05432", QDate(2004, 9, 1));
    fx->principal().ItemMenu("mnuQTSeg")->trigger();
    QPointer<TfrmQuestionario> f = frmQuestionario;
    f->SelecionaQuestaoMenu("16");
    auto *e = f->findChild<QLineEdit *>(caixa);
    QVERIFY(e);
    const QString antes = e->text();
    typeInto(e, digitado);
    {
        DialogScript script;
        script.onScreen().message(MessageType::Error, recusa);
        vek::test::deliverClick(controle<TDBNavigatorVek>(f, "navQuestoes")->Button(nbNext), {4, 4});
        QTest::qWait(100);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(f->QuestaoAtual().Codigo, QString("16"));
    for (int vez = 0; vez < 2; ++vez) {
        DialogScript script;
        script.message(MessageType::Error, recusa);
        vek::test::userActs();
        QVERIFY(!f->Fecha());
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QTest::qWait(20);
        QVERIFY(f);
        QVERIFY(f->isVisible());
        QCOMPARE(e->text(), digitado);
    }
    typeInto(e, antes);
    QVERIFY(f->Fecha());
    QTRY_VERIFY(f.isNull());
}

QTEST_MAIN(TestPeriodosTrimestrais)
#include "tst_periodostrimestrais.moc"
