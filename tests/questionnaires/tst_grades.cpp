// The answer grids without windows: where the grids of a question stand, the
// rule of a cell as the user leaves it, "Limpar Campos", the records of the
// multi-record question and the lines of its viewer.

#include "frame/Global.h"
#include "questionnaires/GradesQuestao.h"
#include "questionnaires/VisualizaDadosGrid.h"
#include "support/TestDb.h"

#include <QtTest>

namespace {

const QDate Fev2010(2010, 2, 1);

QVariant ValorGravado(vek::sql::Connection &c, int tqtid, int ctaid, int ltaid, int nlinha = 0)
{
    return c.scalar("SELECT resvalor FROM Respostas WHERE entcodigo = '05432' AND mrfmesano = :m AND tqtid = :t "
                    "AND ctaid = :c AND ltaid = :l AND IFNULL(nlinha, 0) = :n",
                    {{"m", Fev2010}, {"t", tqtid}, {"c", ctaid}, {"l", ltaid}, {"n", nlinha}});
}

int ContaTabela(vek::sql::Connection &c, int tqtid)
{
    return c.scalar("SELECT COUNT(*) FROM Respostas WHERE entcodigo = '05432' AND mrfmesano = :m AND tqtid = :t",
                    {{"m", Fev2010}, {"t", tqtid}})
        .toInt();
}

} // namespace

class TestGrades : public QObject {
    Q_OBJECT
private slots:
    void layout();
    void celulas_data();
    void celulas();
    void falhaNaGravacao();
    void limpaCampos();
    void registros();
    void visualizador();
};

// Question 7: two grids of different heights stacked 20 apart, then its "Memo"
// table without a grid; a long row heading widens the heading column of its
// table and of the tables after it.
void TestGrades::layout()
{
    vek::test::TestDb db;
    auto &c = db.connection();
    auto grades = LayoutGrades(c, TabelasDaQuestao(c, 7));
    QCOMPARE(grades.size(), size_t(3));
    QVERIFY(grades[0] && grades[1] && !grades[2]);
    const TLayoutGrade &a = *grades[0], &b = *grades[1];
    QCOMPARE(a.TitulosColunas, QStringList({"Prêmio cedido", "Ressegurador"}));
    QCOMPARE(a.TitulosLinhas, QStringList({"Automóvel", "Incêndio", "Transportes"}));
    QCOMPARE(a.Topo, 60);
    QCOMPARE(a.Altura, 5 * 22);
    QCOMPARE(b.Topo, a.Topo + a.Altura + 20);
    QCOMPARE(b.Altura, 3 * 22);
    // Headings longer than 10 characters get a wider column.
    QCOMPARE(a.LargurasColunas, std::vector<int>({120, 120}));
    QCOMPARE(b.LargurasColunas, std::vector<int>({120, 80}));
    QCOMPARE(a.LarguraTitulos, 210);
    QCOMPARE(b.LarguraTitulos, 210);

    c.execute("UPDATE LinhasTabelas SET ltadescricao = :d WHERE ltaid = 7012", {{"d", QString(50, 'x')}});
    grades = LayoutGrades(c, TabelasDaQuestao(c, 7));
    QCOMPARE(grades[0]->LarguraTitulos, 250);
    QCOMPARE(grades[1]->LarguraTitulos, 250);

    // No fixed number of grids: a question of twelve tables gets twelve.
    for (int i = 0; i < 12; ++i) {
        const int t = 60000 + i;
        c.execute("INSERT INTO TabelasQuestoes (tqtid, qstid, tqtdescricao, tqttipo) VALUES (:t, 11, 'T', 'Grid')",
                  {{"t", t}});
        c.execute("INSERT INTO LinhasTabelas (ltaid, tqtid, ltalinha, ltadescricao, qstid) VALUES (:t, :t, 1, 'L', 11)",
                  {{"t", t}});
    }
    grades = LayoutGrades(c, TabelasDaQuestao(c, 11));
    QCOMPARE(grades.size(), size_t(13));
    QCOMPARE(grades.back()->Topo, 60 + 12 * (3 * 22 + 20));
}

void TestGrades::celulas_data()
{
    QTest::addColumn<int>("tqtid");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mostrado"); // empty with a stored value: refused
    QTest::addColumn<QVariant>("gravado"); // null: no row

    // Cell (1, 2) of question 1 is a number cell holding "2,00".
    const int numero = 101;
    QTest::newRow("number with comma") << numero << "12,5" << "12,50" << QVariant("12,50");
    QTest::newRow("zero") << numero << "0" << "0,00" << QVariant("0,00");
    QTest::newRow("sign, exponent, blanks") << numero << " -1,5e2 " << "-150,00" << QVariant("-150,00");
    QTest::newRow("emptied") << numero << "" << "" << QVariant();
    QTest::newRow("blanks only") << numero << "   " << "" << QVariant();
    QTest::newRow("letters") << numero << "abc" << "Valor inválido" << QVariant("2,00");
    // The key "." never reaches the cell; pasted, any point is refused.
    QTest::newRow("pasted with thousands points") << numero << "1.234,5" << "Valor inválido" << QVariant("2,00");
    QTest::newRow("a pasted point") << numero << "12.5" << "Valor inválido" << QVariant("2,00");
    QTest::newRow("a pasted point between thousands") << numero << "1.234" << "Valor inválido" << QVariant("2,00");
    QTest::newRow("comma alone") << numero << "," << "Valor inválido" << QVariant("2,00");
    QTest::newRow("too large") << numero << "1e999" << "Valor inválido" << QVariant("2,00");
    QTest::newRow("14 digits before the comma")
        << numero << "99999999999999999999999"
        << "O valor '99999999999999999999999' excede o tamanho do campo: no máximo 13 dígitos antes da vírgula."
        << QVariant("2,00");
    QTest::newRow("14 digits once rounded")
        << numero << "9999999999999,999"
        << "O valor '9999999999999,999' excede o tamanho do campo: no máximo 13 dígitos antes da vírgula."
        << QVariant("2,00");
    QTest::newRow("13 digits before the comma") << numero << "1234567890123,45" << "1234567890123,45"
                                                << QVariant("1234567890123,45");
    // Cell (2, 1) of table 702 is typed "Texto"; (2, 1) of 701 has no type row.
    QTest::newRow("text cell") << 702 << "a.b 1,5" << "a.b 1,5" << QVariant("a.b 1,5");
    QTest::newRow("untyped cell") << 701 << "12,5" << "12,5" << QVariant("12,5");
}

// A cell as the user leaves it: what it shows and what is stored.
void TestGrades::celulas()
{
    QFETCH(int, tqtid);
    QFETCH(QString, texto);
    QFETCH(QString, mostrado);
    QFETCH(QVariant, gravado);
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    auto &c = db.connection();
    TServicoRespostas servico(c, "05432", Fev2010);
    const int qstid = tqtid == 101 ? 1 : 7;
    TCelulasQuestao celulas(servico, qstid);
    const int coluna = tqtid == 101 ? 1 : 2, linha = tqtid == 101 ? 2 : 1;
    const TCelulaQuestao cel = ControlaColunasLinhas(c, tqtid, coluna, linha);
    if (mostrado == "Valor inválido" || mostrado.startsWith("O valor '")) {
        try {
            celulas.Sai(tqtid, coluna, linha, texto);
            QFAIL("accepted");
        } catch (const vek::Exception &e) {
            QCOMPARE(e.message(), mostrado);
        }
    } else {
        QCOMPARE(celulas.Sai(tqtid, coluna, linha, texto), mostrado);
    }
    QCOMPARE(ValorGravado(c, tqtid, cel.CtaId, cel.LtaId), gravado);
    // What is stored is what the grid shows when it is built again.
    QCOMPARE(celulas.Carrega(tqtid, coluna, linha), gravado.toString());
}

// A refused store is reported, on insert and on overwrite, and nothing changes.
void TestGrades::falhaNaGravacao()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    auto &c = db.connection();
    TServicoRespostas servico(c, "05432", Fev2010);
    TCelulasQuestao celulas(servico, 1);
    db.exec("CREATE TRIGGER recusa BEFORE INSERT ON Respostas BEGIN SELECT RAISE(ABORT, 'recusado'); END;"
            "CREATE TRIGGER recusa2 BEFORE UPDATE ON Respostas BEGIN SELECT RAISE(ABORT, 'recusado'); END;");
    for (const auto &[coluna, linha] : {std::pair{2, 2}, std::pair{1, 1}}) {
        try {
            celulas.Sai(101, coluna, linha, "5");
            QFAIL("stored");
        } catch (const EVekError &e) {
            QCOMPARE(e.message(), QString("Ocorreu um erro na gravação do registro!\n\nA base de dados recusou a "
                                          "operação.\n\nDetalhe: recusado"));
        }
    }
    QCOMPARE(ContaTabela(c, 101), 3);
    QCOMPARE(ValorGravado(c, 101, 1011, 1011).toString(), QString("3,00"));
}

// "Limpar Campos" deletes every cell of an ordinary question's grids, not its
// free text nor other questions; on the multi-record question nothing.
void TestGrades::limpaCampos()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    auto &c = db.connection();
    TServicoRespostas servico(c, "05432", Fev2010);
    const auto tabelas7 = TabelasDaQuestao(c, 7);
    TCelulasQuestao(servico, 7).LimpaCampos(LayoutGrades(c, tabelas7));
    QCOMPARE(ContaTabela(c, 701), 0);
    QCOMPARE(ContaTabela(c, 702), 0);
    QCOMPARE(ContaTabela(c, 703), 1);
    QCOMPARE(ContaTabela(c, 101), 3);
    TCelulasQuestao(servico, QuestaoMultiRegistro).LimpaCampos(LayoutGrades(c, TabelasDaQuestao(c, 97)));
    QCOMPARE(ContaTabela(c, 9701), 11);
}

// The sample holds records 1 to 3: the next is 4, values go to it under their
// column, and a record that got nothing is started again.
void TestGrades::registros()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    auto &c = db.connection();
    TServicoRespostas servico(c, "05432", Fev2010);
    TCelulasQuestao celulas(servico, QuestaoMultiRegistro);
    QCOMPARE(IniciaRegistroMultiRegistro(servico, 9701), 4);
    QCOMPARE(celulas.Carrega(9701, 1, 1), QString());
    QCOMPARE(celulas.Sai(9701, 3, 1, "1000"), QString("1000,00"));
    QCOMPARE(celulas.Sai(9701, 2, 1, "IRPJ"), QString("IRPJ"));
    QCOMPARE(c.scalar("SELECT ncoluna FROM Respostas WHERE nlinha = 4 AND resvalor = '1000,00'").toInt(), 3);
    QCOMPARE(ValorGravado(c, 9701, 97012, 97011, 4).toString(), QString("IRPJ"));
    // Emptied, the column of the record goes.
    celulas.Sai(9701, 2, 1, "");
    QVERIFY(ValorGravado(c, 9701, 97012, 97011, 4).isNull());
    QCOMPARE(IniciaRegistroMultiRegistro(servico, 9701), 5);
    QCOMPARE(IniciaRegistroMultiRegistro(servico, 9701), 5);
    QCOMPARE(NLinhaMultiRegistro, 5);
}

// The viewer's lines, in record order, a missing column as " -   - ";
// deleting a record takes all its columns and renumbers nothing.
void TestGrades::visualizador()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    auto &c = db.connection();
    TServicoRespostas servico(c, "05432", Fev2010);
    const int mercado = 2;
    const auto linha = LinhaDosRegistros(servico, mercado, QuestaoMultiRegistro);
    QVERIFY(linha);
    QCOMPARE(linha->TqtId, 9701);
    QCOMPARE(linha->LtaId, 97011);

    // Stored out of order, listed ascending.
    c.execute("UPDATE Respostas SET resid = resid + 100 WHERE nlinha = 1");
    auto registros = RegistrosDaGrade(servico, mercado, QuestaoMultiRegistro);
    QCOMPARE(registros.size(), size_t(3));
    QCOMPARE(registros[0].NLinha, 1);
    QCOMPARE(registros[0].Texto, QString(" - 0012345-67.2008.4.03.6100 - COFINS - 250000,00 - 250000,00"));
    QCOMPARE(registros[1].Texto, QString(" - 0023456-78.2009.4.03.6100 -    -  - 80000,00 - 0,00"));
    QCOMPARE(registros[2].NLinha, 3);

    ExcluiRegistro(servico, mercado, QuestaoMultiRegistro, 2);
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM Respostas WHERE qstid = 97 AND nlinha = 2").toInt(), 0);
    registros = RegistrosDaGrade(servico, mercado, QuestaoMultiRegistro);
    QCOMPARE(registros.size(), size_t(2));
    QCOMPARE(registros[1].NLinha, 3);
    QCOMPARE(servico.RetornaNLinha(QuestaoMultiRegistro, 9701), 4);

    // A market that does not answer the question, and a month without records.
    QVERIFY(RegistrosDaGrade(servico, 3, QuestaoMultiRegistro).empty());
    TServicoRespostas marco(c, "05432", QDate(2010, 4, 1));
    QVERIFY(RegistrosDaGrade(marco, mercado, QuestaoMultiRegistro).empty());
}

QTEST_MAIN(TestGrades)
#include "tst_grades.moc"
