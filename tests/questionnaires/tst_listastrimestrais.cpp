// The list pages' rules without windows: numbering within the question or
// the claimant, the row checks by answer, the property totals and their
// messages in order, the tax-credit row's first empty column and the month
// captions of a quarter.

#include "frame/Global.h"
#include "platform/data/DataSet.h"
#include "questionnaires/ListasTrimestrais.h"
#include "support/TestDb.h"

#include <QtTest>

// A test that needs tables builds its own TestDb and inserts its own rows, so no test depends on
// what another left behind.
class TestListasTrimestrais : public QObject {
    Q_OBJECT
private slots:
    void sequencias();
    void documentos_data();
    void documentos();
    void situacao();
    void negociacao();
    void creditoTributario();
    void meses();
};

// ProximaSequencia numbers within whatever key columns the caller passes: rows 1 and 2 under the
// key give 3, and no row gives 1.
void TestListasTrimestrais::sequencias()
{
    vek::test::TestDb db;
    vek::sql::Connection &c = db.connection();
    // The rows numbered 7 and 4 are decoys for question 6: one is of the quarter before, the other
    // of another company. If either filter were dropped, question 6 would no longer start at 1.
    c.executeScript(
        "INSERT INTO TrimEmprestimosConcedidos (entCodigo, dtrTrimestre, qstCodigo, epcCGCEmpresa, epcSeq) VALUES "
        "('01234', 20043, '5', '22233344000183', 1), ('01234', 20043, '5', '55566677000183', 2), "
        "('01234', 20042, '6', '55566677000183', 7), ('09999', 20043, '6', '55566677000183', 4);"
        "INSERT INTO TrimAcoesJudiciais (entCodigo, dtrTrimestre, acjCPFCGCReclamante, acjSeq) VALUES "
        "('01234', 20043, '11144477735', 1), ('01234', 20043, '11144477735', 2), ('01234', 20043, '22233344000183', 1);");
    // The key is a list of column and value pairs, since loans are numbered by question and
    // lawsuits by claimant.
    const auto seq = [&](const char *tabela, const char *coluna, QList<QPair<QString, QVariant>> chave) {
        return ProximaSequencia(c, tabela, coluna, chave);
    };
    // Within the question, whatever the borrower; another question or quarter or company starts again.
    QCOMPARE(seq("TrimEmprestimosConcedidos", "epcSeq", {{"entCodigo", "01234"}, {"dtrTrimestre", 20043}, {"qstCodigo", "5"}}), 3);
    QCOMPARE(seq("TrimEmprestimosConcedidos", "epcSeq", {{"entCodigo", "01234"}, {"dtrTrimestre", 20043}, {"qstCodigo", "6"}}), 1);
    // Within the claimant.
    QCOMPARE(seq("TrimAcoesJudiciais", "acjSeq",
                 {{"entCodigo", "01234"}, {"dtrTrimestre", 20043}, {"acjCPFCGCReclamante", "11144477735"}}),
             3);
    // This claimant has no lawsuit yet, so the rows of the other two claimants must not count.
    QCOMPARE(seq("TrimAcoesJudiciais", "acjSeq",
                 {{"entCodigo", "01234"}, {"dtrTrimestre", 20043}, {"acjCPFCGCReclamante", "33344455000183"}}),
             1);
    // A value that would break the statement if it were pasted into it is only a value.
    QCOMPARE(seq("TrimAcoesJudiciais", "acjSeq",
                 {{"entCodigo", "01234"}, {"dtrTrimestre", 20043}, {"acjCPFCGCReclamante", "x' OR '1'='1"}}),
             1);
}

void TestListasTrimestrais::documentos_data()
{
    // The same text goes through both checks, and the two expected columns show where their
    // wording differs.
    QTest::addColumn<bool>("sim");
    QTest::addColumn<QString>("documento");
    QTest::addColumn<QString>("cnpj");       // the loan's and the portfolio's check
    QTest::addColumn<QString>("reclamante"); // the lawsuit's check
    QTest::newRow("Sim, empty") << true << "" << "Entre com o CNPJ" << "Entre com o CGC";
    // One digit away from the good CNPJ below: it has the right length, so it is the check digits
    // that fail.
    QTest::newRow("Sim, wrong CNPJ") << true << "22233344000184" << "CNPJ inválido" << "CGC/CPF inválido";
    QTest::newRow("Sim, good CNPJ") << true << "22233344000183" << "" << "";
    // Despite its name, FalhaCNPJ also accepts a valid CPF of 11 digits.
    QTest::newRow("Sim, good CPF") << true << "11144477735" << "" << "";
    // The text is judged as it comes: separators are not stripped, so the valid CPF above fails
    // once it is masked.
    QTest::newRow("Sim, CPF with its mask") << true << "111.444.777-35" << "CNPJ inválido" << "CGC/CPF inválido";
    QTest::newRow("Sim, 12 digits") << true << "111444777351" << "CNPJ inválido" << "CGC/CPF inválido";
    QTest::newRow("Não, empty") << false << "" << "" << "";
    // With the answer Não the document is not examined, so even a wrong one passes.
    QTest::newRow("Não, wrong CNPJ") << false << "22233344000184" << "" << "";
}

void TestListasTrimestrais::documentos()
{
    QFETCH(bool, sim);
    QFETCH(QString, documento);
    QFETCH(QString, cnpj);
    QFETCH(QString, reclamante);
    QCOMPARE(FalhaCNPJ(sim, documento), cnpj);
    QCOMPARE(FalhaReclamante(sim, documento), reclamante);
}

void TestListasTrimestrais::situacao()
{
    vek::test::TestDb db;
    vek::sql::Connection &c = db.connection();
    // Properties 1 and 2 are tied (-1) and 3 is not (0). Property 2 has a NULL residual balance,
    // and the 999 of property 4 belongs to the quarter before and must stay out.
    c.executeScript("INSERT INTO TrimSituacaoImoveis (entCodigo, dtrTrimestre, imoCodigo, stiVinculado, "
                    "stiCustoAquisicao, stiDepreciacao, stiSaldoResidual, stiProvisaoPerda, stiValorContabil) VALUES "
                    "('01234', 20043, 1, -1, 100, 10, 1, 0, 91), ('01234', 20043, 2, -1, 50.25, 5, NULL, 0, 45.25), "
                    "('01234', 20043, 3, 0, 70, 7, 0, 3, 60), ('01234', 20042, 4, -1, 999, 0, 0, 0, 999);");
    const TTotaisSituacao vinc = SomaSituacao(c, "01234", 20043, true);
    const TTotaisSituacao nao = SomaSituacao(c, "01234", 20043, false);
    // The order is cost, depreciation, residual balance, provision, book value: 100 + 50.25, 10 +
    // 5, 1 with the NULL adding nothing, 0, and 91 + 45.25. The outer parentheses keep the commas
    // in the braces from splitting the macro's arguments.
    QCOMPARE(vinc, (TTotaisSituacao{150.25, 15, 1, 0, 136.25}));
    QCOMPARE(nao, (TTotaisSituacao{70, 7, 0, 3, 60}));
    // A quarter without rows sums to zeros rather than failing.
    QCOMPARE(SomaSituacao(c, "01234", 20041, true), (TTotaisSituacao{}));

    // The arguments go in pairs: two sets of totals for tied properties, then two for the others.
    // An empty text means that both pairs agree.
    QCOMPARE(ConfereSituacao(vinc, vinc, nao, nao), QString());
    TTotaisSituacao perto = vinc;
    // A difference of 0.000009 is let through, so noise from adding doubles raises no message; the
    // 0.1 in the provision further down is reported.
    perto[4] += 0.000009;
    QCOMPARE(ConfereSituacao(vinc, perto, nao, nao), QString());
    // The first wrong total in order: tied before not tied, cost before book value.
    TTotaisSituacao errado = vinc;
    errado[4] = 0;
    QCOMPARE(ConfereSituacao(vinc, errado, nao, nao), QString("O total do valor contábil (vinculados) está incorreto"));
    // Now depreciation and book value are both wrong, and the totals not tied as well, yet only
    // the first in order is named.
    errado[1] = 0;
    QCOMPARE(ConfereSituacao(vinc, errado, nao, {}), QString("O total da depreciação (vinculados) está incorreto"));
    QCOMPARE(ConfereSituacao(vinc, vinc, nao, {70, 7, 0, 3.1, 60}),
             QString("O total da provisão (não vinculados) está incorreto"));
    QCOMPARE(ConfereSituacao(vinc, vinc, nao, {0, 7, 0, 3, 60}),
             QString("O total do custo de aquisição (não vinculados) está incorreto"));
    QCOMPARE(ConfereSituacao(vinc, vinc, nao, {70, 7, 1, 3, 60}),
             QString("O total do saldo residual (não vinculados) está incorreto"));

    QVERIFY(SituacaoIncluida(c, "01234", 20043, 3));
    // Property 4 does have a row, but in the quarter before.
    QVERIFY(!SituacaoIncluida(c, "01234", 20043, 4));
}

// Sales ("15a") have three totals: value, profit or loss, and balance. Purchases ("15b") have no
// profit or loss, so their lists hold two numbers.
void TestListasTrimestrais::negociacao()
{
    vek::test::TestDb db;
    vek::sql::Connection &c = db.connection();
    // Sums cover the company's sales (or purchases) of the quarter, whatever the question.
    c.executeScript("INSERT INTO TrimNegociacaoImoveis (entCodigo, dtrTrimestre, qstCodigo, imoCodigo, ngiCompraVenda, "
                    "ngiValor, ngiLucroPrejuizo, ngiSaldo) VALUES "
                    "('01234', 20043, '15a', 1, 'V', 100, 10, 50), ('01234', 20043, '15a', 2, 'V', 200, -20, 0), "
                    "('01234', 20043, '15b', 1, 'C', 80, NULL, 30), ('01234', 20042, '15a', 3, 'V', 999, 1, 1);");
    // The definition tells the sum and the check which totals the question has; the lists passed
    // to ConfereNegociacao must follow its order.
    const TNegociacaoDef &vendas = Negociacao("15a");
    const TNegociacaoDef &compras = Negociacao("15b");
    // 100 + 200, 10 - 20 and 50 + 0; the 999 is of the quarter before.
    QCOMPARE(SomaNegociacao(c, vendas, "01234", 20043), (QList<double>{300, -10, 50}));
    QCOMPARE(SomaNegociacao(c, compras, "01234", 20043), (QList<double>{80, 30}));
    QCOMPARE(ConfereNegociacao(vendas, {300, -10, 50}, {300, -10, 50}), QString());
    // Profit and balance both differ, and the earlier one is reported.
    QCOMPARE(ConfereNegociacao(vendas, {300, -10, 50}, {300, 10, 0}), QString("O total do lucro/prejuízo está incorreto"));
    QCOMPARE(ConfereNegociacao(vendas, {300, -10, 50}, {300, -10, 0}), QString("O total do saldo está incorreto"));
    QCOMPARE(ConfereNegociacao(compras, {80, 30}, {0, 30}), QString("O total do valor está incorreto"));
    // The second number is the balance here but the profit in a sale: the message follows the
    // definition, not the position alone.
    QCOMPARE(ConfereNegociacao(compras, {80, 30}, {80, 0}), QString("O total do saldo está incorreto"));
    // One property may be sold and bought in the same quarter: each question sees its own.
    QVERIFY(NegociacaoIncluida(c, "01234", 20043, "15a", 1));
    QVERIFY(NegociacaoIncluida(c, "01234", 20043, "15b", 1));
    // Property 2 was sold in this quarter but not bought.
    QVERIFY(!NegociacaoIncluida(c, "01234", 20043, "15b", 2));
}

// The rows are filled a little further each time: nothing, then no origin, then no value, then
// complete. The check names the first gap in column order, and the 0 in the last row counts as
// filled.
void TestListasTrimestrais::creditoTributario()
{
    vek::test::TestDb db;
    db.connection().executeScript(
        "INSERT INTO TrimCredTrib (entCodigo, dtrTrimestre, ctrSeq) VALUES ('01234', 20043, 1);"
        "INSERT INTO TrimCredTrib VALUES ('01234', 20043, 2, '2004-07-01', NULL, 10, 5, 0);"
        "INSERT INTO TrimCredTrib VALUES ('01234', 20043, 3, '2004-07-01', 'Prejuízo fiscal', 10, NULL, NULL);"
        "INSERT INTO TrimCredTrib VALUES ('01234', 20043, 4, '2004-07-01', 'Prejuízo fiscal', 10, 5, 0);");
    // The order by ctrSeq pairs the rows with the expected messages; without it the loop could
    // compare a row with another one's text.
    vek::data::DataSet ds(db.connection(), "SELECT * FROM TrimCredTrib ORDER BY ctrSeq");
    ds.open();
    const QStringList esperado = {"Entre com a Data da Constituição", "Entre com a Origem",
                                  "Entre com o Valor existente na data do balancete", ""};
    for (const QString &e : esperado) {
        QCOMPARE(FalhaCreditoTributario(ds), e);
        ds.next();
    }
}

// The last digit of the code is the quarter and the rest the year. Quarter 3 starts at month 3 *
// (3 - 1) + 1 = 7, so 20043 gives July to September.
void TestListasTrimestrais::meses()
{
    QCOMPARE(MesesDoTrimestre(20043), (QStringList{"Julho", "Agosto", "Setembro"}));
    QCOMPARE(MesesDoTrimestre(20041), (QStringList{"Janeiro", "Fevereiro", "Março"}));
    QCOMPARE(MesesDoTrimestre(20052), (QStringList{"Abril", "Maio", "Junho"}));
    QCOMPARE(MesesDoTrimestre(20044), (QStringList{"Outubro", "Novembro", "Dezembro"}));
}

QTEST_MAIN(TestListasTrimestrais)
#include "tst_listastrimestrais.moc"
