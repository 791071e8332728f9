// The fixed quarterly questionnaire without windows, on the reference rows:
// which questions a market lists and which numbers its menu offers in a
// quarter, what an answer shows, the pages by code, the property picker's
// lists.

#include "frame/Global.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "questionnaires/IncluiCGC.h"
#include "questionnaires/Trimestral.h"
#include "support/TestDb.h"

#include <QtTest>

// Checks the quarterly questionnaire's rules against one database made in initTestCase, which the
// listing tests share and only read; the property picker test makes its own because it inserts
// rows. A quarter is a single integer, year then quarter, so 20043 is the third quarter of 2004.
// The question list and the menu come from separate calls with different validity rules, so the
// data rows state an expectation for each. Detail visibility, page names and digit stripping are
// plain functions tested without a database.
class TestTrimestral : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void listaEMenu_data();
    void listaEMenu();
    void ordemENumeros();
    void quadroPorMercado();
    void detalheVisivel_data();
    void detalheVisivel();
    void paginasPorCodigo();
    void soDigitos();
    void imoveisPorModo();

private:
    // Filled by initTestCase before the first test. Tests using it must not write to it, or their
    // result would depend on the order they run in.
    std::unique_ptr<vek::test::TestDb> db;
};

void TestTrimestral::initTestCase()
{
    db = std::make_unique<vek::test::TestDb>();
}

// naLista follows the market's row for a question, noMenu the question's own validity, so the two
// can disagree: in 20043 code 27 is off the list but on the menu, and 28 the other way round.
void TestTrimestral::listaEMenu_data()
{
    QTest::addColumn<int>("mercado");
    QTest::addColumn<int>("trimestre");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("naLista");
    QTest::addColumn<bool>("noMenu");
    QTest::newRow("insurer, asked") << 2 << 20043 << "1a" << true << true;
    // The market stopped asking 27 in June 2004; the question itself runs on.
    QTest::newRow("market row ended") << 2 << 20043 << "27" << false << true;
    // An end in June still counts for the quarter it falls in: 20042 runs from April to June, so
    // 27 is listed there and gone in 20043.
    QTest::newRow("market row still covering Q2") << 2 << 20042 << "27" << true << true;
    // Question 28 ended in June 2004; its market row runs on.
    QTest::newRow("own validity ended") << 2 << 20043 << "28" << true << false;
    QTest::newRow("own validity touching Q2") << 2 << 20042 << "28" << true << true;
    QTest::newRow("last quarter of the quadro") << 2 << 20044 << "1a" << true << true;
    // The quarter after 20044 is 20051, since the last digit runs from 1 to 4; adding one to the
    // integer does not give the next quarter at a year's end.
    QTest::newRow("after the quadro") << 2 << 20051 << "1a" << false << false;
    QTest::newRow("sub-question never listed") << 2 << 20043 << "3x" << false << false;
    QTest::newRow("pension code") << 1 << 20043 << "21" << true << true;
    QTest::newRow("insurance code for pension") << 1 << 20043 << "1a" << false << false;
    QTest::newRow("capitalisation") << 6 << 20043 << "2ca" << true << true;
    QTest::newRow("reinsurer") << 3 << 20043 << "1a" << false << false;
}

void TestTrimestral::listaEMenu()
{
    QFETCH(int, mercado);
    QFETCH(int, trimestre);
    QFETCH(QString, codigo);
    QFETCH(bool, naLista);
    QFETCH(bool, noMenu);
    QCOMPARE(CodigosDoTrimestre(db->connection(), mercado, trimestre).contains(codigo), naLista);
    // The menu gives pairs of number and code. Only the code is compared, because the number shown
    // for it varies by market.
    bool achou = false;
    for (const auto &[num, cod] : MenuQuestoes(db->connection(), mercado, trimestre))
        achou = achou || cod == codigo;
    QCOMPARE(achou, noMenu);
}

// The market's order and the number each market shows a shared code under.
void TestTrimestral::ordemENumeros()
{
    const QStringList seguros = CodigosDoTrimestre(db->connection(), 2, 20043);
    QCOMPARE(seguros.mid(0, 4), QStringList({"1a", "1b", "2a", "2b"}));
    QVERIFY(seguros.indexOf("3") < seguros.indexOf("3a") && seguros.indexOf("3a") < seguros.indexOf("4"));
    // The order is not that of the text: a plain string sort would put "31" before "3a" and "4",
    // while here it closes the list.
    QCOMPARE(seguros.last(), QString("31"));

    // Turns one market's menu into a map from code to number. A code missing from the menu reads
    // as an empty string, which fails the comparisons below.
    const auto numeros = [this](int mercado) {
        QMap<QString, QString> m;
        for (const auto &[num, cod] : MenuQuestoes(db->connection(), mercado, 20043))
            m.insert(cod, num);
        return m;
    };
    // The same code carries different numbers: "18" is number 3 in market 1 and 19 in market 6,
    // and "3" is number 4 in market 6 but 3 in market 2.
    QCOMPARE(numeros(1).value("18"), QString("3"));
    QCOMPARE(numeros(1).value("33"), QString("10"));
    QCOMPARE(numeros(6).value("3"), QString("4"));
    QCOMPARE(numeros(6).value("18"), QString("19"));
    QCOMPARE(numeros(2).value("3"), QString("3"));
}

void TestTrimestral::quadroPorMercado()
{
    QCOMPARE(QuadroQuestionario(1), 234);
    QCOMPARE(QuadroQuestionario(2), 123);
    QCOMPARE(QuadroQuestionario(6), 235);
    // Markets without a quarterly questionnaire, and the invalid -1, give 0 as the quadro.
    for (int mercado : {3, 4, 7, 8, -1})
        QCOMPARE(QuadroQuestionario(mercado), 0);
}

// Nothing is shown without temJustificativa. With it, a question without yes/no shows the detail
// whatever resSN holds; a question with yes/no shows it when the answer is on the side asked for,
// that is when resSN differs from justNoNao.
void TestTrimestral::detalheVisivel_data()
{
    QTest::addColumn<bool>("temSN");
    QTest::addColumn<bool>("temJustificativa");
    QTest::addColumn<bool>("justNoNao");
    QTest::addColumn<bool>("resSN");
    QTest::addColumn<bool>("visivel");
    QTest::newRow("no yes/no: always shown") << false << true << true << false << true;
    QTest::newRow("no yes/no, answer left true") << false << true << false << true << true;
    QTest::newRow("asked for Não, answered Não") << true << true << true << false << true;
    QTest::newRow("asked for Não, answered Sim") << true << true << true << true << false;
    QTest::newRow("asked for Sim, answered Sim") << true << true << false << true << true;
    QTest::newRow("asked for Sim, answered Não") << true << true << false << false << false;
    QTest::newRow("no detail") << true << false << false << true << false;
    QTest::newRow("no detail, no yes/no") << false << false << false << false << false;
}

void TestTrimestral::detalheVisivel()
{
    QFETCH(bool, temSN);
    QFETCH(bool, temJustificativa);
    QFETCH(bool, justNoNao);
    QFETCH(bool, resSN);
    QFETCH(bool, visivel);
    QCOMPARE(DetalheVisivel(temSN, temJustificativa, justNoNao, resSN), visivel);
}

// The page cannot be worked out from the code: "30" opens Q25, "15c" opens Q14c and "11b" opens
// Q11c. A code without a page of its own falls back to Memo, the empty one included.
void TestTrimestral::paginasPorCodigo()
{
    QCOMPARE(PaginaDaTabela("3"), QString("Q03"));
    QCOMPARE(PaginaDaTabela("30"), QString("Q25"));
    QCOMPARE(PaginaDaTabela("15c"), QString("Q14c"));
    QCOMPARE(PaginaDaTabela("11b"), QString("Q11c"));
    // Codes are compared as text: "3a" and "03" are not "3".
    QCOMPARE(PaginaDaTabela("3a"), QString("Memo"));
    QCOMPARE(PaginaDaTabela("03"), QString("Memo"));
    QCOMPARE(PaginaDaTabela(""), QString("Memo"));
    // Every page a code names is a page of the notebook.
    for (const char *c : {"3", "5", "9", "12", "13", "14", "15", "15a", "15b", "16", "17", "17a", "13c", "25", "31",
                          "6p", "8p", "11p", "2ca", "18c", "11a", "14c", "16c"})
        QVERIFY2(NomesPaginas().contains(PaginaDaTabela(QString::fromLatin1(c))), c);
    // Pins the number of pages, so adding or dropping one means updating this test.
    QCOMPARE(NomesPaginas().size(), 24);
}

// Removes the dot, slash and hyphen used in CNPJ and CPF numbers and nothing more: " 12 34,5"
// comes back unchanged, so the result can still hold blanks and commas.
void TestTrimestral::soDigitos()
{
    QCOMPARE(SoDigitos("11.444.777/0001-61"), QString("11444777000161"));
    QCOMPARE(SoDigitos("529.982.247-25"), QString("52998224725"));
    QCOMPARE(SoDigitos(" 12 34,5"), QString(" 12 34,5"));
    QCOMPARE(SoDigitos(""), QString());
}

// Properties of 05432 in 20043: 1 has a situation, 2 was sold ("15a"), 3 is free.
void TestTrimestral::imoveisPorModo()
{
    vek::test::TestDb base;
    // Some rows are there to be ignored: property 9 belongs to company 01007 and must not appear
    // in a list, and property 3 has its situation in 20042, which must not count in 20043.
    base.exec(R"(
INSERT INTO Imoveis (entCodigo, imoCodigo, ufSigla, imoRGI, imoCidade, imoEndereco) VALUES
  ('05432', 1, 'SP', 'RGI 2', 'São Paulo', 'Rua A, 1'), ('05432', 2, 'RJ', 'RGI 1', 'Niterói', 'Rua B, 2'),
  ('05432', 3, 'SP', 'RGI 3', 'Santos', 'Rua C, 3'), ('01007', 9, 'SP', 'RGI 0', 'Campinas', 'Rua D, 4');
INSERT INTO TrimSituacaoImoveis (entCodigo, dtrTrimestre, imoCodigo) VALUES ('05432', 20043, 1), ('05432', 20042, 3);
INSERT INTO TrimNegociacaoImoveis (entCodigo, dtrTrimestre, qstCodigo, imoCodigo) VALUES ('05432', 20043, '15a', 2);
)");
    // Runs the picker's query for one mode and returns the codes in the order of the result, so
    // the comparisons below check order as well as content.
    const auto lista = [&](int modo) {
        vek::sql::Query q(base.connection(), SqlImoveisSelecao(modo));
        q.bind({{"entCodigo", "05432"}, {"dtrTrimestre", 20043}});
        // Mode 1 goes by the situation rows and takes no question code; the other modes need the
        // code of the negotiation question they look at.
        if (modo != 1)
            q.bind("qstCodigo", QuestaoImoveisSelecao(modo));
        q.exec();
        QList<int> codigos;
        while (q.next())
            codigos << q.value("imoCodigo").toInt();
        return codigos;
    };
    // Mode 1 drops property 1, which has a situation in this quarter. Property 2 comes before 3
    // because it holds RGI 1.
    QCOMPARE(lista(1), QList<int>({2, 3}));    // ordered by RGI
    // Mode 2 drops property 2, sold under "15a"; property 1 is back, as its situation plays no
    // part here.
    QCOMPARE(lista(2), QList<int>({1, 3}));
    // Mode 3 drops bought properties. The sale of 2 is no purchase, so all three remain, in the
    // order RGI 1, 2, 3.
    QCOMPARE(lista(3), QList<int>({2, 1, 3})); // nothing bought
}

QTEST_MAIN(TestTrimestral)
#include "tst_trimestral.moc"
