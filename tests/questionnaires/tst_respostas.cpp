// The data-driven questionnaires without windows: which questions a month and
// market get, the answer service (numbering, update or insert on one cell,
// the forms of a stored value, free text) and the yes/no controller.

#include "frame/Global.h"
#include "questionnaires/ControleSimNao.h"
#include "questionnaires/GradesQuestao.h"
#include "questionnaires/QuestoesInformatica.h"
#include "questionnaires/QuestoesRiscos.h"
#include "questionnaires/Respostas.h"
#include "support/TestDb.h"

#include <QtTest>
#include <functional>

namespace {

int ContaRespostas(vek::sql::Connection &c, const QString &empresa, QDate mes, int qstid)
{
    return c.scalar("SELECT COUNT(*) FROM Respostas WHERE entcodigo = :e AND mrfmesano = :m AND qstid = :q",
                    {{"e", empresa}, {"m", mes}, {"q", qstid}})
        .toInt();
}

const QDate Fev2010(2010, 2, 1);

} // namespace

class TestRespostas : public QObject {
    Q_OBJECT
private slots:
    void questoesDoMes_data();
    void questoesDoMes();
    void celulas();
    void residPorEmpresaEMes();
    void atualizaNaCelula();
    void celulaSemDefinicao_data();
    void celulaSemDefinicao();
    void registrosDaQuestaoMultipla();
    void formasDoValor();
    void textoLivre();
    void simNao_data();
    void simNao();
    void simNaoGuarda();
    void limpaSimNao();
};

void TestRespostas::questoesDoMes_data()
{
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<int>("mercado");
    QTest::addColumn<QList<int>>("questoes");

    const QList<int> base{1, 2, 3, 4, 5, 6, 7, 8, 97};
    // Question 9 ends in February 2010 (inclusive); 10 is asked only in August; 11 only by market 1.
    QTest::newRow("feb 2010, last month of 9") << Fev2010 << 2 << (base + QList<int>{9});
    QTest::newRow("apr 2010, 9 has ended") << QDate(2010, 4, 1) << 2 << base;
    QTest::newRow("aug 2009, 10 asked") << QDate(2009, 8, 1) << 2 << (base + QList<int>{9, 10});
    QTest::newRow("feb 2010, market 1 adds 11") << Fev2010 << 1 << (base + QList<int>{9, 11});
    QTest::newRow("feb 2010, market 6") << Fev2010 << 6 << (base + QList<int>{9});
    QTest::newRow("march: not asked") << QDate(2010, 3, 1) << 2 << QList<int>{};
    QTest::newRow("before any validity") << QDate(2004, 2, 1) << 2 << QList<int>{};
    QTest::newRow("first month of validity") << QDate(2005, 2, 1) << 2 << (base + QList<int>{9});
    QTest::newRow("market without questions") << Fev2010 << 3 << QList<int>{};
}

void TestRespostas::questoesDoMes()
{
    QFETCH(QDate, mes);
    QFETCH(int, mercado);
    QFETCH(QList<int>, questoes);
    vek::test::TestDb db;
    const auto lista = QuestoesDoMes(db.connection(), QuestionarioTrimestral, mes, mercado);
    QList<int> ids;
    for (size_t i = 0; i < lista.size(); ++i) {
        ids << lista[i].QstId;
        // Listed in the market's order, which is also the number shown.
        QCOMPARE(lista[i].Legenda(), QString("Questão %1").arg(lista[i].Ordem));
        QVERIFY(i == 0 || lista[i].Ordem > lista[i - 1].Ordem);
    }
    QCOMPARE(ids, questoes);
    if (!lista.empty())
        QCOMPARE(lista.front().Legenda(), QString("Questão 1"));
}

void TestRespostas::celulas()
{
    vek::test::TestDb db;
    auto &c = db.connection();
    // Question 7: two grids and a trailing free-text table, in tqtid order.
    const auto tabelas = TabelasDaQuestao(c, 7);
    QCOMPARE(int(tabelas.size()), 3);
    QVERIFY(!tabelas[0].Memo() && !tabelas[1].Memo() && tabelas[2].Memo());

    const TCelulaQuestao numero = ControlaColunasLinhas(c, 701, 1, 3);
    QCOMPARE(numero.Tipo, QString("Número"));
    QCOMPARE(numero.DescricaoLinha, QString("Transportes"));
    QVERIFY(numero.CtaId && numero.LtaId);
    // A cell without a type row is a text cell.
    QCOMPARE(ControlaColunasLinhas(c, 701, 2, 1).Tipo, QString());
    QCOMPARE(ControlaColunasLinhas(c, 201, 1, 1).Tipo, QString("CNPJ"));
    // Outside the table: no column, no row.
    const TCelulaQuestao fora = ControlaColunasLinhas(c, 702, 3, 2);
    QCOMPARE(fora.CtaId, 0);
    QCOMPARE(fora.LtaId, 0);
}

void TestRespostas::residPorEmpresaEMes()
{
    vek::test::TestDb db;
    auto &c = db.connection();
    // Other companies and months hold higher numbers.
    db.exec("INSERT INTO Respostas (resid, entcodigo, mrfmesano, qstid, tqtid, resvalor, ctaid, ltaid) VALUES "
            "(40, '09999', '2010-02-01', 1, 101, 'x', 1011, 1011), (7, '05432', '2010-04-01', 1, 101, 'x', 1011, 1011)");
    TServicoRespostas s(c, "05432", Fev2010);
    QCOMPARE(s.ProximoResid(), 1);
    // Every question and table of the company and month shares the numbering.
    QCOMPARE(s.AtualizatblRespostas({1, 101, 1011, 1011}, "3,00"), 1);
    QCOMPARE(s.AtualizatblRespostas({7, 703, 7031, 7031}, "texto"), 2);
    QCOMPARE(s.AtualizatblRespostas({2, 201, 2011, 2011}, "11222333000181"), 3);
    QCOMPARE(TServicoRespostas(c, "05432", QDate(2010, 4, 1)).ProximoResid(), 8);
}

void TestRespostas::atualizaNaCelula()
{
    vek::test::TestDb db;
    auto &c = db.connection();
    TServicoRespostas s(c, "05432", Fev2010);
    const TEnderecoResposta celula{1, 101, 1012, 1011};
    s.AtualizaRespostas(celula, "10,00");
    s.AtualizaRespostas(celula, "12,50");
    QCOMPARE(ContaRespostas(c, "05432", Fev2010, 1), 1);
    QCOMPARE(s.Localiza(celula)->Valor, QString("12,50"));
    QCOMPARE(s.Localiza(celula)->ResId, 1);

    // A second row on the same cell is refused by the table, with the
    // system's message, and nothing more is stored.
    try {
        s.AtualizatblRespostas(celula, "99,00");
        QFAIL("a second row on one cell was stored");
    } catch (const EVekError &e) {
        QVERIFY2(e.message().startsWith("Ocorreu um erro na gravação do registro!\n\nJá existe um registro"),
                 qPrintable(e.message()));
    }
    QCOMPARE(ContaRespostas(c, "05432", Fev2010, 1), 1);

    s.DeletaResposta(celula);
    QVERIFY(!s.Localiza(celula));
}

// A column or a line without its definition row is no cell: every way of
// storing an answer refuses it, and nothing is stored with the id 0.
void TestRespostas::celulaSemDefinicao_data()
{
    QTest::addColumn<int>("caminho");
    QTest::newRow("the service's insert, no column") << 0;
    QTest::newRow("the service's update or insert, no line") << 1;
    QTest::newRow("free text on a table without cells") << 2;
    QTest::newRow("grid cell past the table's columns") << 3;
    QTest::newRow("risk memo on a table without cells") << 4;
    QTest::newRow("information-technology grid cell past the table") << 5;
}

void TestRespostas::celulaSemDefinicao()
{
    QFETCH(int, caminho);
    vek::test::TestDb db;
    auto &c = db.connection();
    // Table 599 of question 5 has no columns and no lines; table 702 has two columns and one line.
    db.exec("INSERT INTO TabelasQuestoes (tqtid, qstid, tqtdescricao, tqttipo) VALUES (599, 5, 'Sem células', 'Memo')");
    TServicoRespostas s(c, "05432", Fev2010);
    TCelulasQuestao grade(s, 7);
    TRespostasRiscos riscos(s);
    TRespostasInformatica informatica(s);
    const std::function<void()> grava[] = {
        [&] { s.AtualizatblRespostas({1, 101, 0, 1011}, "1,00"); },
        [&] { s.AtualizaRespostas({1, 101, 1011, 0}, "1,00"); },
        [&] { s.GravaTextoLivre(5, 599, "Mantida."); },
        [&] { grade.Sai(702, 3, 2, "Resseguradora X"); },
        [&] { riscos.Grava11(5, 599, "Texto do risco"); },
        [&] { informatica.GravaCelula(7, 702, 3, 2, "5", QString()); },
    };
    try {
        grava[caminho]();
        QFAIL("an answer without its cell was stored");
    } catch (const EVekError &e) {
        QCOMPARE(e.message(), QString("Ocorreu um erro na gravação do registro!\n\nA célula não existe na tabela da "
                                      "questão: falta a definição da sua coluna ou da sua linha."));
    }
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM Respostas").toInt(), 0);
}

void TestRespostas::registrosDaQuestaoMultipla()
{
    vek::test::TestDb db;
    auto &c = db.connection();
    TServicoRespostas s(c, "05432", Fev2010);
    QCOMPARE(s.RetornaNLinha(QuestaoMultiRegistro, 9701), 1);
    // Three records of the first column on the one data row, told apart by record number.
    for (int n = 1; n <= 3; ++n)
        s.AtualizaRespostas({QuestaoMultiRegistro, 9701, 97011, 97011, n, 1}, QString("proc %1").arg(n));
    QCOMPARE(ContaRespostas(c, "05432", Fev2010, QuestaoMultiRegistro), 3);
    QCOMPARE(s.RespostaAtual(QuestaoMultiRegistro, 9701, 2, 1)->Valor, QString("proc 2"));
    s.DeletaResposta({QuestaoMultiRegistro, 9701, 97011, 97011, 2, 1});
    // Records are not renumbered: the next after 1 and 3 is 4.
    QCOMPARE(s.RetornaNLinha(QuestaoMultiRegistro, 9701), 4);
    QCOMPARE(c.scalar("SELECT nlinha FROM Respostas WHERE resid = 3").toInt(), 3);
    // An ordinary answer leaves record and column empty.
    s.AtualizaRespostas({1, 101, 1011, 1011}, "1,00");
    QVERIFY(c.scalar("SELECT nlinha IS NULL AND ncoluna IS NULL FROM Respostas WHERE qstid = 1").toInt());
}

void TestRespostas::formasDoValor()
{
    const QList<QPair<double, QString>> numeros{
        {12.5, "12,50"}, {1234.5, "1234,50"}, {0.75, "0,75"}, {0, "0,00"}, {-3, "-3,00"}, {1234567.891, "1234567,89"}};
    for (const auto &[v, texto] : numeros)
        QCOMPARE(FormataNumeroResposta(v), texto);
    QCOMPARE(DigitosCPFCNPJ("11.222.333/0001-81"), QString("11222333000181"));
    QCOMPARE(DigitosCPFCNPJ("123.456.789-09"), QString("12345678909"));
    QCOMPARE(DigitosCPFCNPJ("__.___.___/____-__"), QString());

    // A row inserted with an empty value stores "0".
    vek::test::TestDb db;
    TServicoRespostas s(db.connection(), "05432", Fev2010);
    s.AtualizatblRespostas({8, 801, 8011, 8011}, QString());
    QCOMPARE(s.Localiza({8, 801, 8011, 8011})->Valor, QString("0"));
}

void TestRespostas::textoLivre()
{
    vek::test::TestDb db;
    auto &c = db.connection();
    TServicoRespostas s(c, "05432", Fev2010);
    // Nothing stored: an empty text stores nothing.
    QVERIFY(!s.GravaTextoLivre(5, 501, QString()));
    QCOMPARE(ContaRespostas(c, "05432", Fev2010, 5), 0);
    // A text goes to the table's cell (1, 1).
    QVERIFY(s.GravaTextoLivre(5, 501, "Mantida."));
    QCOMPARE(s.Localiza({5, 501, 5011, 5011})->Valor, QString("Mantida."));
    // A stored text is overwritten, also with an empty one (the row stays).
    QVERIFY(s.GravaTextoLivre(5, 501, "Alterada."));
    QVERIFY(s.GravaTextoLivre(5, 501, QString()));
    QCOMPARE(ContaRespostas(c, "05432", Fev2010, 5), 1);
    QCOMPARE(s.Localiza({5, 501, 5011, 5011})->Valor, QString(""));

    // The clean-up before leaving a question takes only its empty answers.
    s.AtualizaRespostas({7, 701, 7011, 7011}, "");
    s.AtualizaRespostas({7, 701, 7011, 7012}, "");
    s.Sobrescreve(s.Localiza({7, 701, 7011, 7012})->ResId, "");
    s.AtualizaRespostas({7, 701, 7012, 7011}, "Resseguradora X");
    s.ApagaRespostasVazias(7);
    QCOMPARE(ContaRespostas(c, "05432", Fev2010, 7), 2); // "0" is a value
    QVERIFY(!s.Localiza({7, 701, 7011, 7012}));
    QCOMPARE(ContaRespostas(c, "05432", Fev2010, 5), 1);
    s.ApagaRespostasVazias(5);
    QCOMPARE(ContaRespostas(c, "05432", Fev2010, 5), 0);
}

void TestRespostas::simNao_data()
{
    QTest::addColumn<int>("qstid");
    QTest::addColumn<QString>("resposta"); // "S", "N" or "" for none
    QTest::addColumn<int>("detalhe");      // TipoDetalheSimNao
    QTest::addColumn<QString>("valor");    // shown in the memo or the edit
    QTest::addColumn<QString>("tipoCelula");

    using T = TipoDetalheSimNao;
    // Question flags (Sim disables, Não disables): 1 N/S, 2 N/N, 3 N/S, 4 S/N, 5 N/N, 6 S/S.
    QTest::newRow("1 sim: grids") << 1 << "S" << int(T::Grades) << "guardado" << "";
    QTest::newRow("1 nao: closes") << 1 << "N" << int(T::Fechado) << "" << "";
    QTest::newRow("2 sim: CNPJ edit") << 2 << "S" << int(T::Mascara) << "guardado" << "CNPJ";
    QTest::newRow("2 nao: memo") << 2 << "N" << int(T::Memo) << "guardado" << "";
    QTest::newRow("3 sim: CPF edit") << 3 << "S" << int(T::Mascara) << "guardado" << "CPF";
    QTest::newRow("4 sim: closes") << 4 << "S" << int(T::Fechado) << "" << "";
    QTest::newRow("4 nao: memo") << 4 << "N" << int(T::Memo) << "guardado" << "";
    QTest::newRow("5 sim: text cell, memo") << 5 << "S" << int(T::Memo) << "guardado" << "";
    QTest::newRow("6 sim: closes") << 6 << "S" << int(T::Fechado) << "" << "";
    QTest::newRow("6 nao: closes") << 6 << "N" << int(T::Fechado) << "" << "";
    QTest::newRow("nothing checked") << 2 << "" << int(T::Nenhum) << "" << "";
}

void TestRespostas::simNao()
{
    QFETCH(int, qstid);
    QFETCH(QString, resposta);
    QFETCH(int, detalhe);
    QFETCH(QString, valor);
    QFETCH(QString, tipoCelula);
    vek::test::TestDb db;
    auto &c = db.connection();
    TServicoRespostas s(c, "05432", Fev2010);
    const auto questoes = QuestoesDoMes(c, QuestionarioTrimestral, Fev2010, 2);
    const auto q = std::find_if(questoes.begin(), questoes.end(), [qstid](const TQuestao &x) { return x.QstId == qstid; });
    QVERIFY(q != questoes.end());
    const int tabela = TabelasDaQuestao(c, qstid).front().TqtId;
    // A detail answer stored before, and one of another question that no answer touches.
    s.GravaTextoLivre(qstid, tabela, "guardado");
    s.GravaTextoLivre(7, 703, "outra");

    TControleSimNao controle(s);
    std::optional<bool> sim;
    if (!resposta.isEmpty())
        sim = resposta == "S";
    TDetalheSimNao d;
    QVERIFY(controle.Responde(*q, tabela, sim, [&d](const TDetalheSimNao &x) { d = x; }));
    QCOMPARE(int(d.Tipo), detalhe);
    QCOMPARE(d.Valor, valor);
    QCOMPARE(d.TipoCelula, tipoCelula);
    QCOMPARE(d.TqtId, tabela);
    QCOMPARE(s.SimNao(qstid).value_or("-"), resposta.isEmpty() ? QString("-") : resposta);
    // Closing the detail deletes its answers at once; any other answer keeps them.
    QCOMPARE(ContaRespostas(c, "05432", Fev2010, qstid), detalhe == int(TipoDetalheSimNao::Fechado) ? 0 : 1);
    QCOMPARE(ContaRespostas(c, "05432", Fev2010, 7), 1);
}

void TestRespostas::simNaoGuarda()
{
    vek::test::TestDb db;
    TServicoRespostas s(db.connection(), "05432", Fev2010);
    TControleSimNao controle(s);
    const TQuestao q = QuestoesDoMes(db.connection(), QuestionarioTrimestral, Fev2010, 2).front();
    bool aninhado = true;
    // A click that arrives while one is being handled does nothing.
    QVERIFY(controle.Responde(q, 101, true, [&](const TDetalheSimNao &) {
        QVERIFY(controle.Ocupado());
        aninhado = controle.Responde(q, 101, false, {});
    }));
    QVERIFY(!aninhado);
    QVERIFY(!controle.Ocupado());
    QCOMPARE(*s.SimNao(q.QstId), QString("S"));
}

void TestRespostas::limpaSimNao()
{
    vek::test::TestDb db;
    auto &c = db.connection();
    TServicoRespostas s(c, "05432", Fev2010);
    s.GravaSimNao(2, false);
    s.GravaTextoLivre(2, 201, "Cessões pelo ressegurador.");
    s.GravaSimNao(5, true);
    s.GravaTextoLivre(5, 501, "Mantida.");
    s.LimpaSimNao(2);
    QVERIFY(!s.SimNao(2));
    QCOMPARE(ContaRespostas(c, "05432", Fev2010, 2), 0);
    QCOMPARE(*s.SimNao(5), QString("S"));
    QCOMPARE(ContaRespostas(c, "05432", Fev2010, 5), 1);
}

QTEST_MAIN(TestRespostas)
#include "tst_respostas.moc"
