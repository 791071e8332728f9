// The capitalisation company's grid pages without windows (accounts by age
// falling due and overdue, liabilities by months, redemptions by plan,
// revenues and expenses, commissions), on a company of the test's own in the
// third quarter of 2004: what each page loads, the total checks in order,
// includes and deletes with the totals they keep.

#include "app/Princ.h"
#include "frame/DBNavigatorVek.h"
#include "frame/Global.h"
#include "frame/KERVOGrid.h"
#include "platform/ui/TypingLimit.h"
#include "questionnaires/GradesTrimestrais.h"
#include "questionnaires/Questionario.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// A capitalisation company with two plans of type 3 and one of another type.
const char *const EmpresaCap =
    "INSERT INTO ListaEntidades (entCodigo, ENTNOME, MERCODIGO) VALUES ('20077', 'Capitalização Teste S.A.', 6);"
    "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('20077', '2004-09-01', 'Capitalização Teste S.A.');"
    "INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, plnNomePlano, plnNomeFantasia) VALUES "
    "('20077', 1, 3, '15414.000001/2004', 'PLANO B', 'Bravo'), ('20077', 2, 3, '15414.000001/2004', 'PLANO A', 'Alfa'),"
    "('20077', 3, 1, '15414.000002/2004', 'OUTRO', 'Outro');"
    // Q14c: two accounts falling due, one overdue.
    "INSERT INTO TrimOutrosVincendas (entCodigo, dtrTrimestre, qstCodigo, oviSeq, oviConta, oviVincendasPer1a30, "
    "oviVincendasPerSup365) VALUES ('20077', 20043, '14c', 1, 'Aluguéis', 100, 50), "
    "('20077', 20043, '14c', 2, 'Dividendos', 1000, NULL);"
    "INSERT INTO TrimOutrosVencidas (entCodigo, dtrTrimestre, qstCodigo, oveSeq, oveConta, oveVencidasPer31a60) "
    "VALUES ('20077', 20043, '14c', 1, 'Aluguéis', 30);"
    "INSERT INTO TrimPassivosAtivos (entCodigo, dtrTrimestre, qstCodigo, patSeq, patConta, patValorPer13a18, "
    "patValorPer49) VALUES ('20077', 20043, '16c', 1, 'Empréstimo', 2000, 500);"
    "INSERT INTO TrimComissaoCorretores (entCodigo, dtrTrimestre, comSeq, comValor, comPrazo) VALUES "
    "('20077', 20043, 1, 750, '30 dias');";

// Holds one question of company 20077 with its database, context and grids. ctx.Outras keeps a
// pointer to this object's own abaixo, so a copied or moved Fixture would still point at the old
// object's grid. Build it in place and leave it there.
struct Fixture {
    vek::test::TestDb db{vek::test::TestDb::WithSample};
    TContextoGrade ctx;
    TGradeTotais grade;
    TGradeTotais abaixo; // Q14c's overdue grid

    // The steps depend on one another: the company first, then the extra rows that refer to it and
    // its plans, then the question, and last the context built on that data.
    explicit Fixture(const QString &codigo, bool resposta = true, const QString &extra = {})
    {
        db.exec(EmpresaCap);
        if (!extra.isEmpty())
            db.exec(extra);
        TQuestaoAtual q;
        q.Empresa = "20077";
        q.Trimestre = 20043;
        q.Mercado = 6;
        q.Codigo = codigo;
        q.Resposta = resposta;
        ctx = ContextoGrade(db.connection(), q);
        // def() looks the page up through ctx.Questao.Codigo, so this test has to follow the
        // assignment of ctx. The lower grid is registered here so that work on the upper one, such
        // as a button that stores both, can reach it.
        if (def().Abaixo)
            ctx.Outras.append({&defAbaixo(), &abaixo});
    }
    // Two lookups: the question's code gives the page, the page gives its definition. Several
    // codes can share one page, as 11a and 11b do.
    const TPaginaGradeDef &def() const { return PaginaGrade(PaginaDaTabela(ctx.Questao.Codigo)); }
    // Valid only for a page whose definition has a page in Abaixo; the callers in this struct test
    // def().Abaixo first.
    const TPaginaGradeDef &defAbaixo() const { return PaginaGrade(def().Abaixo); }
    // The same context seen from the lower grid. The copied list names the lower grid itself, so
    // it is replaced rather than extended, and the upper grid becomes the other one. The
    // const_cast is needed because this method is const while the list takes a pointer it may
    // write through.
    TContextoGrade ctxAbaixo() const
    {
        TContextoGrade c = ctx;
        c.Outras = {{&def(), const_cast<TGradeTotais *>(&grade)}};
        return c;
    }
    void carrega()
    {
        CarregaGrade(def(), grade, ctx);
        if (def().Abaixo)
            CarregaGrade(defAbaixo(), abaixo, ctxAbaixo());
    }
    // Leaves the question as the window does: grid by grid. The message of the first refusal.
    QString sai()
    {
        try {
            // A refusal throws, so the lower grid is neither checked nor stored when the upper one
            // is refused. When the upper one passes it is already stored by the time the lower one
            // is looked at.
            GravaAoSair(def(), grade, ctx, true);
            if (def().Abaixo)
                GravaAoSair(defAbaixo(), abaixo, ctxAbaixo(), true);
        } catch (const EVekError &e) {
            return e.message();
        }
        // Empty text means that both grids, or the single one, were accepted.
        return {};
    }
    // Turns each row, titles included, into its cells joined by bars. An empty cell leaves nothing
    // between two bars, so "Aluguéis|100,00|||||50,00|150,00" has amounts in columns 1, 6 and 7
    // and four empty cells between the first two.
    static QStringList linhas(const TGradeTotais &g)
    {
        QStringList r;
        for (int row = 0; row < g.RowCount(); ++row) {
            QStringList l;
            for (int c = 0; c < g.ColCount(); ++c)
                l << g.Cells(c, row);
            r << l.join('|');
        }
        return r;
    }
    QVariant valor(const QString &sql) { return db.connection().scalar(sql); }
    // The argument is pasted after FROM, so it starts with the table's name and may go on with a
    // WHERE clause.
    int conta(const QString &where) { return valor("SELECT COUNT(*) FROM " + where).toInt(); }
    // Runs a button's action without a window: the definition's list is searched by name and the
    // action gets the button's own tag, as a click would need. The grid and the context must
    // belong to the same definition.
    void botao(const TPaginaGradeDef &d, TGradeTotais &g, const TContextoGrade &c, const char *nome, bool confirma = true)
    {
        TPerguntasGrade p;
        p.Confirma = [confirma](const QString &texto) {
            // Yes is answered only to this exact question. Another text counts as a No, so a
            // changed wording makes the delete tests fail.
            return texto == QLatin1String("Deseja mesmo excluir esse registro?") && confirma;
        };
        for (const TBotaoGrade &b : d.Botoes)
            if (QLatin1String(b.Nome) == QLatin1String(nome)) {
                b.Acao(d, g, c, b.Tag, p);
                return;
            }
        // QFAIL records the failure and leaves just this helper; the test method that called it
        // goes on with its next line.
        QFAIL(nome);
    }
    // Short form for the upper grid, or the single grid of a page without a lower one.
    void botao(const char *nome, bool confirma = true) { botao(def(), grade, ctx, nome, confirma); }
};

} // namespace

// Where a slot has a partner ending in _data, Qt Test calls the partner first and then the slot
// once for each row it added. The slots build their own Fixture or window, so no stored data
// passes from one to another.
class TestGradesCapitalizacao : public QObject {
    Q_OBJECT
private slots:
    void carrega_data();
    void carrega();
    void confere_data();
    void confere();
    void planosSemLinhas();
    void contasIncluidasEExcluidas();
    void vencidasDepoisDeVincendas();
    void receitasEDespesas();
    void comissaoUnica();
    void vaziasFicamVazias();
    void paginasNaJanela();
};

void TestGradesCapitalizacao::carrega_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QStringList>("linhas");
    // With the account's name in column 0, the six periods take columns 1 to 6 and TOTAL is column
    // 7. The cells addressed in the other tests of this page rest on this order.
    const QString dias = "de 1 a 30 dias|de 31 a 60 dias|de 61 a 120 dias|de 121 a 180 dias|de 181 a 365 dias|"
                         "mais de 365 dias|TOTAL";
    // Across, 100 + 50 gives 150,00; down, 100 + 1.000 gives 1.100,00; both ways end in 1.150,00.
    // Amounts missing in the table leave an account's cells empty, while the total row shows 0,00.
    QTest::newRow("Q14c falling due") << "14c" << ""
                                      << QStringList{"Conta / período|" + dias,
                                                     "Aluguéis|100,00|||||50,00|150,00",
                                                     "Dividendos|1.000,00||||||1.000,00",
                                                     "TOTAL|1.100,00|0,00|0,00|0,00|0,00|50,00|1.150,00"};
    // Five periods here, so TOTAL is column 6: 2.000 + 500 = 2.500,00.
    QTest::newRow("Q16c") << "16c" << ""
                          << QStringList{"Conta / período|de 13 a 18 meses|de 19 a 24 meses|de 25 a 36 meses|"
                                         "de 37 a 48 meses|mais de 49 meses|TOTAL",
                                         "Empréstimo|2.000,00||||500,00|2.500,00",
                                         "TOTAL|2.000,00|0,00|0,00|0,00|500,00|2.500,00"};
    // A page without accounts still has its total row, filled with zeros, right under the titles.
    QTest::newRow("Q17c has no rows") << "17c" << ""
                                      << QStringList{"Conta / período|de 13 a 18 meses|de 19 a 24 meses|"
                                                     "de 25 a 36 meses|de 37 a 48 meses|mais de 49 meses|TOTAL",
                                                     "TOTAL|0,00|0,00|0,00|0,00|0,00|0,00"};
    // Both plans carry the same process number, so the name decides: plan 2, PLANO A, comes before
    // plan 1, PLANO B. Plan 3 is of another type and gets no line. PLANO A has no stored amounts,
    // so even its row total stays empty.
    QTest::newRow("Q11b plans by process, name and trade name")
        << "11b"
        << "INSERT INTO TrimResgatesTitulos (entCodigo, plnCodigo, dtrTrimestre, qstCodigo, rtiPer1a30, rtiPerSup365) "
           "VALUES ('20077', 1, 20043, '11b', 10, 5);"
        << QStringList{"Plano/Período (dias)|de 1 a 30|de 31 a 60|de 61 a 120|de 121 a 180|de 181 a 365|mais de 365|TOTAL",
                       "15414.000001/2004 - PLANO A - Alfa|||||||",
                       "15414.000001/2004 - PLANO B - Bravo|10,00|||||5,00|15,00",
                       "TOTAL|10,00|0,00|0,00|0,00|0,00|5,00|15,00"};
    // The expense has the lower sequence number but is listed after the revenue: the kind goes
    // first. The last total adds both kinds, 900 + 40 = 940,00, and is no difference between them.
    QTest::newRow("Q18c revenues first")
        << "18c"
        << "INSERT INTO TrimRecDesp (entCodigo, dtrTrimestre, recSeq, recTipo, recConta, recValor) VALUES "
           "('20077', 20043, 1, 'D', 'Multas', 40), ('20077', 20043, 2, 'R', 'Venda de imóvel', 900);"
        << QStringList{"Contas|Valor (R$)", "Venda de imóvel|900,00", "TOTAL DAS RECEITAS|900,00", "Multas|40,00",
                       "TOTAL DAS DESPESAS|40,00", "TOTAL GERAL|940,00"};
    // The revenues' total row stays at 0,00 with nothing above it, so the expense sits in row 2.
    QTest::newRow("Q18c expenses only")
        << "18c"
        << "INSERT INTO TrimRecDesp (entCodigo, dtrTrimestre, recSeq, recTipo, recConta, recValor) VALUES "
           "('20077', 20043, 1, 'D', 'Multas', 40);"
        << QStringList{"Contas|Valor (R$)", "TOTAL DAS RECEITAS|0,00", "Multas|40,00", "TOTAL DAS DESPESAS|40,00",
                       "TOTAL GERAL|40,00"};
    QTest::newRow("Q2c") << "2ca" << ""
                         << QStringList{"Prazo médio pagamento|Valor (R$)", "30 dias|750,00", "TOTAL|750,00"};
}

void TestGradesCapitalizacao::carrega()
{
    QFETCH(QString, codigo);
    QFETCH(QString, extra);
    QFETCH(QStringList, linhas);
    Fixture f(codigo, true, extra);
    f.carrega();
    QCOMPARE(Fixture::linhas(f.grade), linhas);
    // The grand total has to be the last row of the grid.
    QCOMPARE(f.grade.Linhas(TTipoLinha::Total).last(), f.grade.RowCount() - 1);
    // The lower grid is compared without its titles. Its one amount, 30, lies in the second period
    // and so appears in the row total, in the total of column 2 and in the grand total.
    if (codigo == "14c")
        QCOMPARE(Fixture::linhas(f.abaixo).mid(1),
                 (QStringList{"Aluguéis||30,00|||||30,00", "TOTAL|0,00|30,00|0,00|0,00|0,00|0,00|30,00"}));
}

void TestGradesCapitalizacao::confere_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("resposta");
    QTest::addColumn<QStringList>("digitado"); // col,row,text
    QTest::addColumn<QString>("mensagem");     // empty: the save passes
    const QString cap = "INSERT INTO TrimResgatesTitulos (entCodigo, plnCodigo, dtrTrimestre, qstCodigo, rtiPer1a30) "
                        "VALUES ('20077', 1, 20043, '11a', 10);";
    // An entry is column, row and text, and the text may hold a comma itself: "2,1,1,00" types
    // 1,00 into column 2 of row 1. The account then adds up to 100 + 1 + 50 = 151 against a loaded
    // total of 150,00.
    QTest::newRow("Q14c a row names its account")
        << "14c" << true << QStringList{"2,1,1,00"}
        << "O valor total de vincendas para a conta \"Aluguéis\" está incorreto";
    // The row is right now with 151,00, so the check gets as far as the columns, where 1,00 stands
    // over a total of 0,00.
    QTest::newRow("Q14c a column names its title")
        << "14c" << true << QStringList{"2,1,1,00", "7,1,151,00"}
        << "O valor total de vincendas para a coluna \"de 31 a 60 dias\" está incorreto";
    // Row 1 gives 100,01 + 50 = 150,01 and column 1 gives 100,01 + 1.000 = 1.100,01, both typed.
    // Only the grand total still shows 1.150,00 and is refused.
    QTest::newRow("Q14c general against the typed row totals")
        << "14c" << true << QStringList{"1,1,100,01", "7,1,150,01", "1,3,1.100,01"}
        << "O valor total geral de vincendas está incorreto";
    QTest::newRow("Q14c 0,01 off the grand total") << "14c" << true << QStringList{"7,3,1.150,01"}
                                                   << "O valor total geral de vincendas está incorreto";
    // With the answer Não a grand total of 1,00 over 1.150,00 passes: this page checks its totals
    // for Sim.
    QTest::newRow("Q14c with Não") << "14c" << false << QStringList{"7,3,1,00"} << "";
    // One amount raised by 1,00 needs three totals raised with it: the row to 151,00, the column
    // to 1.101,00 and the grand total to 1.151,00.
    QTest::newRow("Q14c consistent") << "14c" << true << QStringList{"1,1,101,00", "7,1,151,00", "1,3,1.101,00",
                                                                    "7,3,1.151,00"}
                                     << "";
    QTest::newRow("Q16c row") << "16c" << true << QStringList{"3,1,1,00"}
                              << "O valor total para a conta \"Empréstimo\" está incorreto";
    QTest::newRow("Q16c column") << "16c" << true << QStringList{"5,2,1,00"}
                                 << "O valor total para a coluna \"mais de 49 meses\" está incorreto";
    QTest::newRow("Q16c general") << "16c" << true << QStringList{"6,2,1,00"} << "O valor total geral está incorreto";
    // The first entry is SQL and not a cell. Plan 1 then holds 10,00 in row 2, and emptying its
    // total is refused even with Não.
    QTest::newRow("Q11a a plan's empty total with amounts, whatever the answer")
        << "11a" << false << QStringList{cap, "7,2,"} << "O valor do total do plano \"15414.000001/2004 - PLANO B - Bravo\" "
                                                         "está incorreto";
    // Row 1 agrees with itself, 1,00 and 1,00, so the fault found is the total of column 2, still
    // at 0,00.
    QTest::newRow("Q11a column") << "11a" << true << QStringList{cap, "2,1,1,00", "7,1,1,00"}
                                 << "O total da coluna \"de 31 a 60\" está incorreto";
    QTest::newRow("Q11a general") << "11a" << true << QStringList{cap, "7,3,1,00"} << "O total geral está incorreto";
    QTest::newRow("Q2c a term is needed") << "2ca" << true << QStringList{"0,1,"}
                                          << "Entre com o prazo médio de pagamento";
    // Here the amount changes and not the total: 750,01 against 750,00.
    QTest::newRow("Q2c total") << "2ca" << true << QStringList{"1,1,750,01"} << "O valor total está incorreto";
    const QString comissao = "INSERT INTO TrimComissaoCorretores (entCodigo, dtrTrimestre, comSeq, comValor, comPrazo) "
                             "VALUES ('20077', 20043, 2, 50, 'prazo 2');";
    QTest::newRow("Q2c two commissions untouched") << "2ca" << true << QStringList{comissao} << "";
    // The second commission brings the sum to 750 + 50 = 800,00, and the total row moves down to
    // row 3.
    QTest::newRow("Q2c the total of two commissions typed again") << "2ca" << true
                                                                  << QStringList{comissao, "1,3,800,00"} << "";
    // 750 + 60 = 810,00. The total must follow the typed amount, as it is not worked out anew
    // while typing.
    QTest::newRow("Q2c a commission and its total typed") << "2ca" << true
                                                          << QStringList{comissao, "1,2,60,00", "1,3,810,00"} << "";
    // A total of 0 is compared like any other figure and fails against 800.
    QTest::newRow("Q2c a total of 0") << "2ca" << true << QStringList{comissao, "1,3,0,00"}
                                      << "O valor total está incorreto";
}

// The first wrong total in the page's order, with its names filled in.
void TestGradesCapitalizacao::confere()
{
    QFETCH(QString, codigo);
    QFETCH(bool, resposta);
    QFETCH(QStringList, digitado);
    QFETCH(QString, mensagem);
    // A list that starts with an INSERT gives that entry to the Fixture, and takeFirst removes it
    // so that the loop below sees cells alone. The data rows have at least one entry each, which
    // first() needs.
    const QString extra = digitado.first().startsWith("INSERT") ? digitado.takeFirst() : QString();
    Fixture f(codigo, resposta, extra);
    f.carrega();
    // The third section runs to the end of the entry and so keeps the decimal comma: "7,1,151,00"
    // gives column 7, row 1 and "151,00". An entry such as "7,2," gives an empty text and clears
    // the cell.
    for (const QString &d : digitado)
        f.grade.DigitaCelula(d.section(',', 0, 0).toInt(), d.section(',', 1, 1).toInt(), d.section(',', 2));
    QCOMPARE(f.sai(), mensagem);
}

// Entering the question creates a row for every plan of type 3; leaving
// passes and stores them as they are, without amounts.
void TestGradesCapitalizacao::planosSemLinhas()
{
    Fixture f("11a");
    f.carrega();
    // Titles, two plans and the total.
    QCOMPARE(f.grade.RowCount(), 4);
    // Loading alone has written both rows, with NULL amounts; nothing was saved yet.
    QCOMPARE(f.conta("TrimResgatesTitulos WHERE entCodigo = '20077' AND qstCodigo = '11a' AND rtiPer1a30 IS NULL"), 2);
    QCOMPARE(f.sai(), QString());
    // The same count after the save shows that empty cells did not become zeros.
    QCOMPARE(f.conta("TrimResgatesTitulos WHERE entCodigo = '20077' AND qstCodigo = '11a' AND rtiPer1a30 IS NULL"), 2);
    QCOMPARE(f.conta("TrimResgatesTitulos WHERE entCodigo = '20077' AND plnCodigo = 3"), 0);
    QVERIFY(f.def().Botoes.isEmpty());
}

// "Incluir" stores both grids, adds "(nova conta)", keeps only the first
// typed total of its grid; "Sim" passes with it; a cleared name is refused;
// "Excluir" keeps every typed total of the grid.
void TestGradesCapitalizacao::contasIncluidasEExcluidas()
{
    Fixture f("14c");
    f.carrega();
    // Two wrong totals in the upper grid and an amount in the lower one, all unsaved when the
    // button runs. The two totals tell apart what the include keeps (column 1) from what it loads
    // again (column 6).
    f.grade.DigitaCelula(1, 3, "5,00");
    f.grade.DigitaCelula(6, 3, "9,00");
    f.abaixo.DigitaCelula(2, 1, "31,00");
    f.botao("btnIncVinc");
    // 5,00 survives and 9,00 went back to the sum of 50,00. The new account takes row 3 and pushes
    // the total row to row 4.
    QCOMPARE(Fixture::linhas(f.grade).mid(3),
             (QStringList{"(nova conta)|||||||0,00", "TOTAL|5,00|0,00|0,00|0,00|0,00|50,00|1.150,00"}));
    // The name of the new account becomes the current cell, ready to be typed over.
    QCOMPARE(QPoint(f.grade.Col(), f.grade.Row()), QPoint(0, 3));
    QCOMPARE(f.conta("TrimOutrosVincendas WHERE oviSeq = 3 AND oviConta = '(nova conta)' AND qstCodigo = '14c'"), 1);
    // The button belongs to the upper grid, yet the amount typed in the lower one is in the table
    // as well.
    QCOMPARE(f.valor("SELECT oveVencidasPer31a60 FROM TrimOutrosVencidas WHERE oveSeq = 1").toDouble(), 31.0);
    QCOMPARE(f.abaixo.Cells(2, 1), QString("31,00"));

    f.grade.DigitaCelula(1, 4, "1.100,00"); // the first total right again
    // The lower amount went from 30 to 31, so its row total, column total and grand total have to
    // follow, or leaving would be refused on this grid.
    f.abaixo.DigitaCelula(7, 1, "31,00");
    f.abaixo.DigitaCelula(2, 2, "31,00");
    f.abaixo.DigitaCelula(7, 2, "31,00");
    QCOMPARE(f.sai(), QString());
    f.grade.DigitaCelula(0, 3, "");
    QCOMPARE(f.sai(), QString("Entre com o nome da conta"));
    // The refusal also selects the cell that needs a name.
    QCOMPARE(QPoint(f.grade.Col(), f.grade.Row()), QPoint(0, 3));

    // Deleting the new account: every typed total of the grid comes back.
    f.grade.DigitaCelula(0, 3, "Outra");
    // A wrong total in column 3, and below an amount changed in an account that stays: the delete
    // has to keep both.
    f.grade.DigitaCelula(3, 4, "7,00");
    f.grade.DigitaCelula(1, 2, "999,00");
    QVERIFY(f.grade.SelecionaCelula(1, 3));
    // The question is answered No, so the five rows (titles, three accounts, total) stay.
    f.botao("btnExcVinc", false);
    QCOMPARE(f.grade.RowCount(), 5);
    f.botao("btnExcVinc");
    // The row total of Dividendos is the new sum, 999,00, while the total row keeps 1.100,00 and
    // 7,00 as typed although they match no sum.
    QCOMPARE(Fixture::linhas(f.grade).mid(2),
             (QStringList{"Dividendos|999,00||||||999,00", "TOTAL|1.100,00|0,00|7,00|0,00|0,00|50,00|1.150,00"}));
    QCOMPARE(f.conta("TrimOutrosVincendas WHERE oviSeq = 3"), 0);
    QCOMPARE(f.valor("SELECT oviVincendasPer1a30 FROM TrimOutrosVincendas WHERE oviSeq = 2").toDouble(), 999.0);
}

// A wrong overdue total is reported after the falling-due grid was stored.
void TestGradesCapitalizacao::vencidasDepoisDeVincendas()
{
    Fixture f("14c");
    f.carrega();
    // Both grids are made wrong at once: the upper row adds up to 151 against 150,00, the lower
    // one to 40 against 30,00. The upper one is reported first.
    f.grade.DigitaCelula(2, 1, "1,00");
    f.abaixo.DigitaCelula(2, 1, "40,00");
    QCOMPARE(f.sai(), QString("O valor total de vincendas para a conta \"Aluguéis\" está incorreto"));
    // The refused amount did not reach the table, where the period is still NULL.
    QVERIFY(f.valor("SELECT oviVincendasPer31a60 FROM TrimOutrosVincendas WHERE oviSeq = 1").isNull());
    // The three upper totals that the typed 1,00 touches are put right, so the next refusal comes
    // from the lower grid.
    f.grade.DigitaCelula(7, 1, "151,00");
    f.grade.DigitaCelula(2, 3, "1,00");
    f.grade.DigitaCelula(7, 3, "1.151,00");
    QCOMPARE(f.sai(), QString("O valor total de vencidas para a conta \"Aluguéis\" está incorreto"));
    // The upper grid is stored now, while the refused lower one keeps its old 30.
    QCOMPARE(f.valor("SELECT oviVincendasPer31a60 FROM TrimOutrosVincendas WHERE oviSeq = 1").toDouble(), 1.0);
    QCOMPARE(f.valor("SELECT oveVencidasPer31a60 FROM TrimOutrosVencidas").toDouble(), 30.0);
}

// Q18c: includes by kind keep the three totals; the delete stores what was
// typed in the other rows before it reloads.
void TestGradesCapitalizacao::receitasEDespesas()
{
    Fixture f("18c");
    f.carrega();
    // The empty page has just three total rows, so row 3 is the grand total.
    f.grade.DigitaCelula(1, 3, "12,00");
    f.botao("btnIncluiDesp");
    // The new expense goes in above the expenses' total, and the typed 12,00 moves with its row
    // from 3 to 4.
    QCOMPARE(Fixture::linhas(f.grade).mid(1), (QStringList{"TOTAL DAS RECEITAS|0,00", "(nova conta)|",
                                                           "TOTAL DAS DESPESAS|0,00", "TOTAL GERAL|12,00"}));
    f.grade.DigitaCelula(0, 2, "Multas");
    f.grade.DigitaCelula(1, 2, "12,00");
    f.botao("btnIncluiRec");
    // The expense typed in before the second include is kept with its name and amount, while the
    // total of the expenses stays at 0,00: including does not add up again.
    QCOMPARE(Fixture::linhas(f.grade).mid(1),
             (QStringList{"(nova conta)|", "TOTAL DAS RECEITAS|0,00", "Multas|12,00", "TOTAL DAS DESPESAS|0,00",
                          "TOTAL GERAL|12,00"}));
    QCOMPARE(QPoint(f.grade.Col(), f.grade.Row()), QPoint(0, 1));
    // The sequence runs over both kinds: the expense took 1, so the revenue gets 2. One row
    // answers the query because the expense was stored under its new name.
    QCOMPARE(f.valor("SELECT recTipo || recSeq FROM TrimRecDesp WHERE recConta = '(nova conta)'").toString(),
             QString("R2"));
    // The revenues agree, nothing against 0,00, so the expenses are reported: 12,00 against 0,00.
    QCOMPARE(f.sai(), QString("O valor total das despesas está incorreto"));

    // Typed in the revenue, then the expense deleted: the revenue keeps it.
    f.grade.DigitaCelula(0, 1, "Aluguel");
    f.grade.DigitaCelula(1, 1, "300,00");
    // Row 2 is the revenues' total at this point; 77,00 agrees with nothing and shows that the
    // delete keeps a typed total.
    f.grade.DigitaCelula(1, 2, "77,00");
    QVERIFY(f.grade.SelecionaCelula(1, 3));
    f.botao("btnExcluiRecDesp");
    // With the expense gone its total moves up to row 3, and the unsaved revenue of 300,00 is
    // still there after the reload.
    QCOMPARE(Fixture::linhas(f.grade).mid(1), (QStringList{"Aluguel|300,00", "TOTAL DAS RECEITAS|77,00",
                                                           "TOTAL DAS DESPESAS|0,00", "TOTAL GERAL|12,00"}));
    QCOMPARE(f.valor("SELECT recValor FROM TrimRecDesp WHERE recConta = 'Aluguel'").toDouble(), 300.0);
    QCOMPARE(f.conta("TrimRecDesp WHERE recTipo = 'D'"), 0);
}

// Deleting the only commission leaves the total row with the typed total.
void TestGradesCapitalizacao::comissaoUnica()
{
    Fixture f("2ca");
    f.carrega();
    // Row 1 is the commission and row 2 its total.
    f.grade.DigitaCelula(1, 2, "10,00");
    QVERIFY(f.grade.SelecionaCelula(1, 1));
    // The button's state is asked with the commission's row selected, just before the delete that
    // needs such a row.
    QVERIFY(PaginaGrade("Q2c").Botoes[1].Habilitado(f.grade));
    f.botao("btnExcluirComissao");
    QCOMPARE(Fixture::linhas(f.grade).mid(1), QStringList{"TOTAL|10,00"});
    QCOMPARE(f.conta("TrimComissaoCorretores WHERE entCodigo = '20077'"), 0);
    f.botao("btnIncluirComissao");
    QCOMPARE(Fixture::linhas(f.grade).mid(1), (QStringList{"(nova comissão)|", "TOTAL|10,00"}));
    // The table is empty after the delete, so numbering starts again at 1.
    QCOMPARE(f.valor("SELECT comSeq FROM TrimComissaoCorretores").toInt(), 1);
}

// An amount never stored stays empty: the cells of an account left as
// loaded, one of them entered and left (shown 0,00 then), store nothing over
// it; a cell emptied by the user stores 0.
void TestGradesCapitalizacao::vaziasFicamVazias()
{
    Fixture f("14c");
    f.carrega();
    QVERIFY(f.grade.SelecionaCelula(2, 1));
    // Moving on to column 3 is what leaves column 2 and writes 0,00 into it. The text on the
    // screen has changed without anything having been typed.
    QVERIFY(f.grade.SelecionaCelula(3, 1));
    QCOMPARE(f.grade.Cells(2, 1), QString("0,00"));
    QCOMPARE(f.sai(), QString());
    // quote() turns NULL into the word NULL. Without it one NULL would make the whole joined text
    // NULL, and the test could not tell it from a stored 0.
    const QString linha = "SELECT quote(oviVincendasPer31a60) || '/' || quote(oviVincendasPer61a120) || '/' || "
                          "oviVincendasPer1a30 FROM TrimOutrosVincendas WHERE entCodigo = '20077' AND oviSeq = 1";
    QCOMPARE(f.valor(linha).toString(), QString("NULL/NULL/100.0"));
    f.carrega();
    // Emptying the 100,00 leaves 50,00 in the row, 1.000,00 in the column and 1.050,00 in all, so
    // the three totals are typed to match and the save passes.
    f.grade.DigitaCelula(1, 1, "");
    f.grade.DigitaCelula(7, 1, "50,00");
    f.grade.DigitaCelula(1, 3, "1.000,00");
    f.grade.DigitaCelula(7, 3, "1.050,00");
    QCOMPARE(f.sai(), QString());
    // The emptied cell is stored as 0 beside two untouched ones that are still NULL.
    QCOMPARE(f.valor(linha).toString(), QString("NULL/NULL/0.0"));
}

// Every capitalisation page of the window on the test's company: the grids
// shown, Q14c's two grids with their own buttons, a wrong total refused.
void TestGradesCapitalizacao::paginasNaJanela()
{
    using vek::test::controle;
    // September is the last month of the third quarter, the quarter for which the company has its
    // rows.
    auto fx = vek::test::MainWindowFixture::withSample("20077", QDate(2004, 9, 1), EmpresaCap);
    fx->principal().ItemMenu("mnuQTCap")->trigger();
    TfrmQuestionario *f = frmQuestionario;
    QVERIFY(f);
    // Menu number and page shown. The pairs 11a and 11b, 14 and 15, 16 and 17 each share one page,
    // so choosing the second of a pair must work without a change of page.
    const QList<QPair<QString, QString>> paginas = {{"2", "Q2c"},    {"11a", "Q11c"}, {"11b", "Q11c"}, {"13", "Q13c"},
                                                    {"14", "Q14c"},  {"15", "Q14c"},  {"16", "Q16c"},  {"17", "Q16c"},
                                                    {"18", "Q18c"}};
    for (const auto &[numero, pagina] : paginas) {
        f->SelecionaQuestaoMenu(numero);
        QCOMPARE(f->PaginaMostrada(), pagina);
    }

    // The commissions left with "Sim" as they were loaded: their total passes.
    f->SelecionaQuestaoMenu("2");
    f->rbtSimNaoClick(true);
    {
        // No message is announced to this script, as the click should pass. The block ends its
        // life before the next step.
        vek::test::DialogScript script;
        controle<TDBNavigatorVek>(f, "navQuestoes")->Button(nbNext)->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(f->QuestaoAtual().Codigo, QString("3c"));

    f->SelecionaQuestaoMenu("11a");
    auto *g11 = controle<TKervoStringGrid>(f, "grdQ11c");
    QCOMPARE(g11->RowCount(), 4);
    QCOMPARE(g11->FixedCols(), 1);
    QCOMPARE(g11->columnWidth(0), 260);

    f->SelecionaQuestaoMenu("14");
    auto *vinc = controle<TKervoStringGrid>(f, "grdVincendas");
    auto *venc = controle<TKervoStringGrid>(f, "grdVencidas");
    QCOMPARE(controle<QLabel>(f, "lblLegendagrdVencidas")->text(), QString("VENCIDAS"));
    QCOMPARE(vinc->RowCount(), 4);
    QCOMPARE(venc->RowCount(), 3);
    // Includes in the lower grid; the upper one must keep its four rows.
    controle<QPushButton>(f, "btnIncVenc")->click();
    QCOMPARE(venc->RowCount(), 4);
    QCOMPARE(QPoint(venc->Col(), venc->Row()), QPoint(0, 2));
    QCOMPARE(venc->Cells(0, 2), QString("(nova conta)"));
    QCOMPARE(vinc->RowCount(), 4);
    // setCurrentCell and item take the row first, while Cells takes the column first. Row 3 is the
    // total row after the include, and a total cannot be deleted.
    venc->setCurrentCell(3, 1);
    QVERIFY(!controle<QPushButton>(f, "btnExcVenc")->isEnabled());

    // An account's name takes no more than its column holds; the amounts are not bounded by it.
    const auto limite = [](TKervoStringGrid *g, int col, int row) {
        g->setCurrentCell(row, col);
        g->editItem(g->item(row, col));
        auto *e = g->findChild<QLineEdit *>();
        const int n = e ? vek::ui::typingLimit(e) : -1;
        // Escape gives up the edit, so asking for the limit leaves the cell's text as it was.
        if (e)
            QTest::keyClick(e, Qt::Key_Escape);
        // A closed editor is deleted later through a posted event. Running those events now keeps
        // findChild from finding the old editor at the next call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return n;
    };
    QCOMPARE(limite(venc, 0, 2), 14);
    // 32767 is the length QLineEdit allows by default, so no limit was set for the amount.
    QCOMPARE(limite(venc, 1, 2), 32767);
    // The vouchers' dates are texts in the pension entities' layout, periods of days elsewhere.
    TQuestaoAtual q12{"20077", 20043, 1, "12"};
    QCOMPARE(TamanhoTextoGrade(PaginaGrade("Q12"), ContextoGrade(fx->db().connection(), q12), 2), 30);
    // The same page and column for another market: the column is no text there, and its text size
    // is 0.
    q12.Mercado = 2;
    QCOMPARE(TamanhoTextoGrade(PaginaGrade("Q12"), ContextoGrade(fx->db().connection(), q12), 2), 0);

    f->SelecionaQuestaoMenu("16");
    auto *g16 = controle<TKervoStringGrid>(f, "grdQ16");
    QCOMPARE(g16->Cells(5, 0), QString("mais de 49 meses"));
    // The row total of 2.500,00 is overwritten in the item itself, without an editor.
    g16->item(1, 6)->setText("1,00");
    f->rbtSimNaoClick(true);
    {
        vek::test::DialogScript script;
        // The script has to know the message before the click, because the click is what brings up
        // the dialog.
        script.message(vek::ui::MessageType::Error, "O valor total para a conta \"Empréstimo\" está incorreto");
        controle<TDBNavigatorVek>(f, "navQuestoes")->Button(nbNext)->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // The refusal keeps the window on the question.
    QCOMPARE(f->QuestaoAtual().Codigo, QString("16c"));
}

QTEST_MAIN(TestGradesCapitalizacao)
#include "tst_gradescapitalizacao.moc"
