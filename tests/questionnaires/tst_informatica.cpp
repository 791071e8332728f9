// The information-technology questionnaire without windows: its months, the
// tables a yes/no answer shows and deletes, the captions, the rules of grid
// cells, dated edits and choice lists, and how each widget stores its answer.

#include "frame/Global.h"
#include "questionnaires/QuestoesInformatica.h"
#include "support/Falha.h"
#include "support/TestDb.h"

#include <QtTest>

namespace {

// Months are passed as their first day, and the sample answers of company 05432 that the tests
// read and change are stored under this one.
const QDate Dez2009(2009, 12, 1);

// Finds a question by id in the December 2009 list of market 2. An id that is not listed gives a
// default TQuestao rather than a failure, so a missing question shows only in the checks that
// follow.
TQuestao QuestaoInfo(vek::sql::Connection &c, int qstid)
{
    for (const TQuestao &q : QuestoesDoMes(c, QuestionarioInformatica, Dez2009, 2))
        if (q.QstId == qstid)
            return q;
    return {};
}

// Keeps the order of the vector, so a comparison checks the order of the tables as well as which
// ones are there. No tables give an empty string.
QString Ids(const std::vector<TTabelaQuestao> &ts)
{
    QStringList r;
    for (const TTabelaQuestao &t : ts)
        r << QString::number(t.TqtId);
    return r.join(',');
}

// Counts in the database itself, past TRespostasInformatica, so a check sees what is really
// stored. Company and month are fixed: rows written for January 2010 are not counted.
int ContaTabela(vek::sql::Connection &c, int tqtid)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Respostas WHERE entcodigo = '05432' AND mrfmesano = :m "
                                   "AND tqtid = :t"),
                    {{"m", Dez2009}, {"t", tqtid}})
        .toInt();
}

} // namespace

// Qt Test runs the private slots as tests, in the order declared; a slot named like a test plus
// "_data" is not run by itself but supplies that test's rows, so the two names must change
// together.
class TestInformatica : public QObject {
    Q_OBJECT
private slots:
    void meses_data();
    void meses();
    void questoesDoMes();
    void area_data();
    void area();
    void legendas();
    void celulas_data();
    void celulas();
    void mainframes();
    void mascaras();
    void escolhas();
    void simNaoApagaSoNaMudanca();
    void limpaMemos();
};

// The same calendar month can differ by year: July is available in 2005 but not in 2006, December
// in 2005 and 2009 but not in 2004.
void TestInformatica::meses_data()
{
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<bool>("disponivel");
    QTest::newRow("July 2005, before August") << QDate(2005, 7, 1) << true;
    QTest::newRow("December 2004") << QDate(2004, 12, 1) << false;
    QTest::newRow("August 2005") << QDate(2005, 8, 1) << false;
    QTest::newRow("December 2005") << QDate(2005, 12, 1) << true;
    QTest::newRow("July 2006") << QDate(2006, 7, 1) << false;
    QTest::newRow("December 2009") << Dez2009 << true;
    QTest::newRow("January 2010") << QDate(2010, 1, 1) << false;
}

void TestInformatica::meses()
{
    QFETCH(QDate, mes);
    QFETCH(bool, disponivel);
    QCOMPARE(InformaticaDisponivel(mes), disponivel);
}

// Markets 1, 2 and 6 get the same questions in the same order. A month without the questionnaire
// gives an empty list, not a failure.
void TestInformatica::questoesDoMes()
{
    vek::test::TestDb db;
    for (int mercado : {1, 2, 6}) {
        QStringList r;
        for (const TQuestao &q : QuestoesDoMes(db.connection(), QuestionarioInformatica, Dez2009, mercado))
            r << QString::number(q.QstId);
        QCOMPARE(r.join(','), QString("71,72,73"));
    }
    QVERIFY(QuestoesDoMes(db.connection(), QuestionarioInformatica, QDate(2005, 7, 1), 2).size() == 3);
    QVERIFY(QuestoesDoMes(db.connection(), QuestionarioInformatica, QDate(2006, 7, 1), 2).empty());
}

// Answer × flags → the tables shown and the caption mode.
void TestInformatica::area_data()
{
    QTest::addColumn<int>("qstid");
    QTest::addColumn<int>("resposta"); // -1 none, 1 Sim, 0 Não
    // Expected ids joined by commas, in the order shown; an empty "modo" stands for the null mode.
    QTest::addColumn<QString>("tabelas");
    QTest::addColumn<QString>("modo");
    QTest::newRow("no yes/no: every table, V") << 71 << -1 << "710,711,712,713" << "V";
    QTest::newRow("yes/no unanswered: nothing") << 72 << -1 << "" << "";
    // Tables 720 to 722 belong to Sim, 723 to Não and 724 to both. simNaoApagaSoNaMudanca relies
    // on the same split.
    QTest::newRow("Sim: its tables and the shared one") << 72 << 1 << "720,721,722,724" << "S";
    QTest::newRow("Não: its memo and the shared one") << 72 << 0 << "723,724" << "N";
}

void TestInformatica::area()
{
    QFETCH(int, qstid);
    QFETCH(int, resposta);
    QFETCH(QString, tabelas);
    QFETCH(QString, modo);
    vek::test::TestDb db;
    const TQuestao q = QuestaoInfo(db.connection(), qstid);
    // The row's -1 becomes an empty optional, 0 false and 1 true. The empty optional serves both a
    // question without a yes/no and one not yet answered; the question itself tells them apart,
    // hence every table for 71 and nothing for 72.
    const TAreaInformatica a = AreaInformatica(q, TabelasDaQuestao(db.connection(), qstid),
                                               resposta < 0 ? std::nullopt : std::optional<bool>(resposta == 1));
    QCOMPARE(Ids(a.Tabelas), tabelas);
    // The null mode is mapped by hand, because a null QChar made into a QString would be one
    // character long and not equal to an empty string.
    QCOMPARE(a.Modo.isNull() ? QString() : QString(a.Modo), modo);

    // A question whose Sim closes the detail builds nothing for Sim.
    TQuestao fechada = q;
    fechada.SimDesabilita = "S";
    // The tables passed are the same as above, so the empty result comes from the flag alone.
    if (resposta == 1)
        QVERIFY(AreaInformatica(fechada, TabelasDaQuestao(db.connection(), qstid), true).Tabelas.empty());
}

// A grid takes the caption of its mode: Sim's for S, Não's for N, the table's for V. A choice list
// swaps two of them, the table's for S and Sim's for V.
void TestInformatica::legendas()
{
    TTabelaQuestao t;
    t.Descricao = "tabela";
    t.SimDescricao = "sim";
    t.NaoDescricao = "não";
    struct Caso {
        WidgetInformatica w;
        char modo;
        const char *legenda;
    } casos[] = {
        {WidgetInformatica::Grade, 'S', "sim"},     {WidgetInformatica::Grade, 'N', "não"},
        {WidgetInformatica::Grade, 'V', "tabela"},  {WidgetInformatica::Escolha, 'S', "tabela"},
        {WidgetInformatica::Escolha, 'N', "não"},   {WidgetInformatica::Escolha, 'V', "sim"},
        {WidgetInformatica::Memo, 'V', "tabela"},   {WidgetInformatica::Mascara, 'V', "tabela"},
    };
    // The expected captions are narrow literals, and "não" holds a letter outside ASCII, so they
    // are decoded as UTF-8.
    for (const Caso &c : casos)
        QCOMPARE(LegendaInformatica(t, c.w, QLatin1Char(c.modo)), QString::fromUtf8(c.legenda));
    // A memo without the caption of its mode takes the table's.
    t.SimDescricao.clear();
    QCOMPARE(LegendaInformatica(t, WidgetInformatica::Memo, 'S'), QString("tabela"));
    // A grid has no such fallback: with Sim's caption cleared it stays without one.
    QCOMPARE(LegendaInformatica(t, WidgetInformatica::Grade, 'S'), QString());
}

// "gravado" is what the database keeps and "mostrado" what the grid cell shows afterwards; they
// may differ. When "erro" is filled the stored value must stay as it was, and the other columns
// are not looked at.
void TestInformatica::celulas_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("apaga");
    QTest::addColumn<QString>("gravado");
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QString>("erro");
    // A zero counts as no answer: the stored row goes, yet the cell still shows the 0 that was
    // typed.
    QTest::newRow("0 deletes") << "0" << "Número" << true << "" << "0" << "";
    QTest::newRow("empty deletes") << " " << "Moeda" << true << "" << "" << "";
    // Read as every input reads a number: "." only between thousands.
    QTest::newRow("thousands points") << "1.234,5" << "Número" << false << "1234,5" << "1234,5" << "";
    QTest::newRow("a point before decimals") << "12.5" << "Número" << false << "" << ""
                                             << "'12.5' não é um valor numérico válido";
    // The same text fails under both types, but Moeda has a fixed message while the other type
    // quotes what was typed.
    QTest::newRow("Moeda, a point before decimals") << "12.5" << "Moeda" << false << "" << "" << "Valor inválido";
    QTest::newRow("Moeda, two points") << "1..2" << "Moeda" << false << "" << "" << "Valor inválido";
    // The padding to two decimals is for display: 1234,5 is stored and 1234,50 shown.
    QTest::newRow("Moeda shown with two decimals") << "1.234,5" << "Moeda" << false << "1234,5" << "1234,50" << "";
    // Digits past the second decimal are rounded before storing, so 1,239 is kept as 1,24 and not
    // merely displayed so.
    QTest::newRow("Moeda stored as shown") << "1,239" << "Moeda" << false << "1,24" << "1,24" << "";
    QTest::newRow("Moeda not a number") << "abc" << "Moeda" << false << "" << "" << "Valor inválido";
    QTest::newRow("other type not a number") << "abc" << "Número" << false << "" << ""
                                             << "'abc' não é um valor numérico válido";
    // Beyond 13 digits before the comma a number would be stored rounded.
    QTest::newRow("Moeda too long") << "99999999999999999999999" << "Moeda" << false << "" << ""
                                    << "O valor '99999999999999999999999' excede o tamanho do campo: no máximo 13 "
                                       "dígitos antes da vírgula.";
    QTest::newRow("other type too long") << "12345678901234567890123" << "Número" << false << "" << ""
                                         << "O valor '12345678901234567890123' excede o tamanho do campo: no máximo "
                                            "13 dígitos antes da vírgula.";
    // Thirteen digits are still within the limit, and come back digit for digit.
    QTest::newRow("13 digits kept") << "1234567890123" << "Número" << false << "1234567890123" << "1234567890123"
                                    << "";
}

void TestInformatica::celulas()
{
    QFETCH(QString, texto);
    QFETCH(QString, tipo);
    QFETCH(bool, apaga);
    QFETCH(QString, gravado);
    QFETCH(QString, mostrado);
    QFETCH(QString, erro);
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    TServicoRespostas s(db.connection(), "05432", Dez2009);
    // Company and month come from the service; calls on r name the question, the table and, for
    // grids, column and then row.
    TRespostasInformatica r(s);
    // Cell (2, 1) of the equipment grid holds "125000,5" in the sample.
    const QString antes = r.Valor(71, 711, 2, 1);
    QCOMPARE(antes, QString("125000,5"));
    QString visto;
    // MensagemDe gives the text of a refusal, or an empty string when the call goes through, so
    // one comparison serves both kinds of row. After a refusal "visto" is never assigned.
    QCOMPARE(vek::test::MensagemDe([&] { visto = r.GravaCelula(71, 711, 2, 1, texto, tipo); }), erro);
    if (!erro.isEmpty()) {
        // The old value must survive a refused text: the check comes before anything is deleted or
        // written.
        QCOMPARE(r.Valor(71, 711, 2, 1), antes);
        return;
    }
    QCOMPARE(visto, mostrado);
    QCOMPARE(r.Valor(71, 711, 2, 1), apaga ? QString() : gravado);
    // The rule is also asked directly, without the database, and must agree with what GravaCelula
    // did.
    const TValorCelula v = ValorCelulaInformatica(texto, tipo);
    QCOMPARE(v.Apaga, apaga);
}

// In the first grid of question 72, column 3 accepts row 1 and refuses rows 2 and 3, while column
// 2 accepts row 2 and refuses row 3. An empty message means the cell may be filled.
void TestInformatica::mainframes()
{
    struct Caso {
        int qstid, grade, coluna, linha;
        const char *msg;
    } casos[] = {
        {72, 0, 3, 2, "Preenchimento somente permitido para Mainframes."},
        {72, 0, 3, 3, "Preenchimento somente permitido para Mainframes."},
        {72, 0, 2, 3, "Preenchimento somente permitido para Mainframes e Servidores."},
        {72, 0, 2, 2, ""},
        {72, 0, 3, 1, ""},
        {72, 1, 3, 2, ""}, // only the first grid
        {71, 0, 3, 2, ""},
    };
    for (const Caso &c : casos)
        QCOMPARE(MensagemCelulaMainframe(c.qstid, c.grade, c.coluna, c.linha), QString::fromUtf8(c.msg));
}

void TestInformatica::mascaras()
{
    // This is Qt's input mask syntax: 9 is a required digit, and the part after the semicolon sets
    // the underscore as the blank character.
    QCOMPARE(MascaraDoTipo("CNPJ"), QString("99.999.999/9999-99;_"));
    QCOMPARE(MascaraDoTipo("Texto"), QString());
    QVERIFY(DataMascaraValida("28/02/2006"));
    // An untouched mask counts as valid, because it means an empty date. A day that does not exist
    // and a year cut to two digits are refused.
    QVERIFY(DataMascaraValida("  /  /    "));
    QVERIFY(!DataMascaraValida("31/02/2006"));
    QVERIFY(!DataMascaraValida("31/12/20"));

    vek::test::TestDb db(vek::test::TestDb::WithSample);
    TServicoRespostas s(db.connection(), "05432", Dez2009);
    TRespostasInformatica r(s);
    // An invalid date stores nothing; a valid one replaces the stored digits.
    QCOMPARE(vek::test::MensagemDe([&] { r.GravaMascara(71, 712, "Data", "31/02/2006"); }), QString("Data inválida."));
    // Dates are stored as bare digits, day first: 15/11/2009 is kept as 15112009. The refused date
    // left them alone.
    QCOMPARE(r.Valor(71, 712), QString("15112009"));
    r.GravaMascara(71, 712, "Data", "01/12/2009");
    QCOMPARE(r.Valor(71, 712), QString("01122009"));
    r.GravaMascara(71, 712, "Data", "  /  /    ");
    // Question 71 has other answers in the sample, so emptying the date removes its row instead of
    // storing "0".
    QCOMPARE(r.Valor(71, 712), QString());
    // A question without any answer gets the edit's row, also empty ("0").
    TServicoRespostas jan(db.connection(), "05432", QDate(2010, 1, 1));
    TRespostasInformatica rj(jan);
    rj.GravaMascara(73, 731, "CPF", "   .   .   -  ");
    QCOMPARE(rj.Valor(73, 731), QString("0"));
    rj.GravaMascara(73, 731, "CPF", "529.982.247-25");
    QCOMPARE(rj.Valor(73, 731), QString("52998224725"));
    // Once the question has answers, an empty edit deletes its row.
    rj.GravaMascara(73, 731, "CPF", "   .   .   -  ");
    QCOMPARE(rj.Valor(73, 731), QString());
}

void TestInformatica::escolhas()
{
    // One line ticks and unticks freely; with several, one stays ticked.
    QCOMPARE(MarcaEscolha({false}, 0, true), std::vector<bool>({true}));
    QCOMPARE(MarcaEscolha({true}, 0, false), std::vector<bool>({false}));
    QCOMPARE(MarcaEscolha({true, false, false}, 2, true), std::vector<bool>({false, false, true}));
    QCOMPARE(MarcaEscolha({false, true, false}, 1, false), std::vector<bool>({false, false, false}));

    vek::test::TestDb db(vek::test::TestDb::WithSample);
    TServicoRespostas s(db.connection(), "05432", Dez2009);
    TRespostasInformatica r(s);
    // The last argument is the number of lines, and the result has one entry for each of them,
    // false where nothing is stored. The sample has the second line ticked.
    QCOMPARE(r.Escolhas(73, 732, 3), std::vector<bool>({false, true, false}));
    // GravaEscolhas stores the ticks as given: keeping a single tick is the work of MarcaEscolha,
    // so two ticks are accepted here.
    r.GravaEscolhas(73, 732, {true, false, true});
    QCOMPARE(r.Escolhas(73, 732, 3), std::vector<bool>({true, false, true}));
    QCOMPARE(r.Valor(73, 732, 1, 3), QString("3"));
    QCOMPARE(ContaTabela(db.connection(), 732), 2);
}

void TestInformatica::simNaoApagaSoNaMudanca()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    auto &c = db.connection();
    TServicoRespostas s(c, "05432", Dez2009);
    TRespostasInformatica r(s);
    const TQuestao q = QuestaoInfo(c, 72);
    const auto tabelas = TabelasDaQuestao(c, 72);
    // The sample answers Sim, so this memo lies on the side not chosen; it shows whether repeating
    // Sim would wrongly clear it.
    r.GravaMemo(72, 723, "justificativa antiga");

    // The stored Sim again: nothing changes, nothing goes.
    QVERIFY(!r.RespondeSimNao(q, tabelas, true));
    QCOMPARE(ContaTabela(c, 723), 1);
    // Sim to Não: the Sim side goes, the shared table and the Não memo stay.
    QVERIFY(r.RespondeSimNao(q, tabelas, false));
    // The answer is stored as a letter, N for Não.
    QCOMPARE(s.SimNao(72), std::optional<QString>("N"));
    for (int t : {720, 721, 722})
        QCOMPARE(ContaTabela(c, t), 0);
    QCOMPARE(ContaTabela(c, 724), 1);
    QCOMPARE(ContaTabela(c, 723), 1);
    // Back to Sim: the Não memo goes.
    QVERIFY(r.RespondeSimNao(q, tabelas, true));
    QCOMPARE(ContaTabela(c, 723), 0);
    QCOMPARE(ContaTabela(c, 724), 1);

    // A first answer deletes nothing.
    TServicoRespostas jan(c, "05432", QDate(2010, 1, 1));
    TRespostasInformatica rj(jan);
    // January 2010 has no yes/no for question 72 yet. The memo is on the Não side and the answer
    // will be Sim, but with no former answer there is no side to clear.
    rj.GravaMemo(72, 723, "texto");
    QVERIFY(rj.RespondeSimNao(q, tabelas, true));
    QCOMPARE(rj.Valor(72, 723), QString("texto"));
}

void TestInformatica::limpaMemos()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    TServicoRespostas s(db.connection(), "05432", Dez2009);
    TRespostasInformatica r(s);
    r.GravaMemo(72, 723, "a");
    // The ids choose what goes: 724 has its row from the sample and 723 from the line above.
    r.LimpaMemos(72, {723, 724});
    // Counts cannot be negative, so a sum of 0 means both are 0.
    QCOMPARE(ContaTabela(db.connection(), 723) + ContaTabela(db.connection(), 724), 0);
    QCOMPARE(r.Valor(71, 713), QString("Inventário feito pela auditoria interna."));
    // An emptied memo deletes its row.
    r.GravaMemo(71, 713, "");
    QCOMPARE(ContaTabela(db.connection(), 713), 0);
}

// The Q_OBJECT class is declared in a .cpp, so its moc output has to be included after the class.
QTEST_MAIN(TestInformatica)
#include "tst_informatica.moc"
