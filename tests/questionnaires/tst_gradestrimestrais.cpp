// The grid pages with control totals without windows, on the sample company's
// third quarter of 2004: what each page loads, the cell check (a number its
// field cannot hold refused as the cell is left and before anything is
// stored), the total checks and what a failed check leaves stored, includes
// and deletes with the totals they keep, and the co-insurer buttons.

#include "frame/Global.h"
#include "platform/text/Decimal.h"
#include "questionnaires/GradesTrimestrais.h"
#include "support/TestDb.h"

#include <QtTest>

namespace {

// The sample's quarter for a page's question; fixture rows run first.
struct Fixture {
    // Declared before the context and the grid, so it is created before them and destroyed after
    // them; the context is built on its connection.
    vek::test::TestDb db{vek::test::TestDb::WithSample};
    TContextoGrade ctx;
    TGradeTotais grade;

    // The defaults stand for an insurer, market 2, answering Sim. The SQL in extra runs before the
    // context is built, so its changes are in place for whatever is read from then on.
    Fixture(const QString &codigo, bool resposta = true, int mercado = 2, const QString &extra = {})
    {
        if (!extra.isEmpty())
            db.exec(extra);
        TQuestaoAtual q;
        q.Empresa = "05432";
        q.Trimestre = 20043;
        q.Mercado = mercado;
        q.Codigo = codigo;
        q.Resposta = resposta;
        // The sub-answer starts as Sim. A test that wants Não sets ctx.SubSim before loading,
        // since the load decides whether the coverage shows amounts or "--".
        ctx = ContextoGrade(db.connection(), q, /*subSim*/ true);
    }
    const TPaginaGradeDef &def() const { return PaginaGrade(PaginaDoCodigo()); }
    QString PaginaDoCodigo() const { return PaginaDaTabela(ctx.Questao.Codigo); }
    void carrega() { CarregaGrade(def(), grade, ctx); }
    // One text for each row, titles included, with bars between the cells; an empty cell shows as
    // two bars together.
    QStringList linhas() const
    {
        QStringList r;
        for (int row = 0; row < grade.RowCount(); ++row) {
            QStringList l;
            for (int c = 0; c < grade.ColCount(); ++c)
                l << grade.Cells(c, row);
            r << l.join('|');
        }
        return r;
    }
    QVariant valor(const QString &sql) { return db.connection().scalar(sql); }
    int conta(const QString &where) { return valor("SELECT COUNT(*) FROM " + where).toInt(); }
    // What a button asks, answered here.
    TPerguntasGrade respostas(const QString &cnpj, bool confirma = true)
    {
        TPerguntasGrade p;
        // The number goes back through the reference and the result says whether the question was
        // answered. An empty number stands for a cancelled question.
        p.PedeCNPJ = [cnpj](QString &c) {
            c = cnpj;
            return !cnpj.isEmpty();
        };
        // Gives the same answer whatever is asked, so these tests do not depend on the wording of
        // the question.
        p.Confirma = [confirma](const QString &) { return confirma; };
        return p;
    }
    // Finds the button by name in the page's definition and runs its action with its own tag.
    // QFAIL for an unknown name ends this helper, not the test that called it.
    void botao(const char *nome, const TPerguntasGrade &p)
    {
        for (const TBotaoGrade &b : def().Botoes)
            if (QLatin1String(b.Nome) == QLatin1String(nome)) {
                b.Acao(def(), grade, ctx, b.Tag, p);
                return;
            }
        QFAIL(nome);
    }
    // The save as the question is left: the message of its refusal, empty when it passes.
    QString grava()
    {
        // Just EVekError is turned into text here; an exception of an unrelated type goes on to
        // the test.
        try {
            GravaAoSair(def(), grade, ctx, true);
        } catch (const EVekError &e) {
            return e.message();
        }
        return {};
    }
    // Types into a cell, then moves to another, as the grid does.
    bool move(int col, int row)
    {
        // Changes the selection and types nothing: the text has to be in the cell before, through
        // DigitaCelula. A target that may not be selected gives false, while a bad text in the
        // cell being left throws.
        return grade.SelecionaCelula(col, row);
    }
};

// The form in which the grid shows these numbers. The tables hold the 14 digits alone, so SQL in
// the tests writes 22233344000183 for this one.
const QString Ligada = "22.233.344/0001-83";
const QString NaoLigada = "55.566.677/0001-83";
const QString Congenere = "33.344.455/0001-83";

} // namespace

// Slots with a _data partner run once for each row it adds. A Fixture is built anew each time, so
// a test that stores or deletes does not touch the data of the next.
class TestGradesTrimestrais : public QObject {
    Q_OBJECT
private slots:
    void carrega_data();
    void carrega();
    void confere_data();
    void confere();
    void tolerancia();
    void celula_data();
    void celula();
    void taxaGravadaExata();
    void textosGuardadosIntocados_data();
    void textosGuardadosIntocados();
    void intocadaNaoMudaNada_data();
    void intocadaNaoMudaNada();
    void campoQueNaoCabeNaoGrava_data();
    void campoQueNaoCabeNaoGrava();
    void incluiEExcluiQ03();
    void incluiEExcluiQ12();
    void congeneres();
    void semRamos();
    void ramoNaoOperado();
};

void TestGradesTrimestrais::carrega_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("mercado");
    QTest::addColumn<bool>("subSim");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QStringList>("linhas");
    const QString titulosQ03 = "Instituição|Nº Contrato|Valor (R$)|Juros|Período amortização|Valor de cobertura";
    // The row numbers used by later tests come from here: 1 the linked loan, 2 its total, 3 and 4
    // the unlinked loans, 5 their total, 6 the grand total. 80.000,50 + 20.000,00 gives
    // 100.000,50, and with 150.000,00 it is 250.000,50. "--" marks cells that add nothing up.
    QTest::newRow("Q03 loans of both kinds")
        << "3" << 2 << true << ""
        << QStringList{titulosQ03,
                       Ligada + "|2004001|150.000,00|1,23456|24|160.000,00",
                       "Total ligadas|--|150.000,00|--|--|160.000,00",
                       NaoLigada + "|7788|80.000,50|0,98000|12|50.000,00",
                       NaoLigada + "|CT-7789/A|20.000,00|1,10000|6|20.000,00",
                       "Total não ligadas|--|100.000,50|--|--|70.000,00",
                       "TOTAL|--|250.000,50|--|--|230.000,00"};
    // With the sub-answer Não the coverage column shows "--" throughout, in the loan's row as in
    // the totals. The group without loans keeps its total row.
    QTest::newRow("Q03 sub-answer Não hides the coverage")
        << "3" << 2 << false << "DELETE FROM TrimEmprestimosProvisoes WHERE empLigada = 0;"
        << QStringList{titulosQ03, Ligada + "|2004001|150.000,00|1,23456|24|--",
                       "Total ligadas|--|150.000,00|--|--|--", "Total não ligadas|--|0,00|--|--|--",
                       "TOTAL|--|150.000,00|--|--|--"};
    // Another question on the same page, without loans: three total rows of zeros and nothing
    // between them.
    QTest::newRow("Q03 without rows")
        << "4" << 2 << true << ""
        << QStringList{titulosQ03, "Total ligadas|--|0,00|--|--|0,00", "Total não ligadas|--|0,00|--|--|0,00",
                       "TOTAL|--|0,00|--|--|0,00"};
    // The taxes have sequence numbers 1 and 3 and the contribution has 2, so the order is by kind
    // first. 12.000,50 + 3.000,00 = 15.000,50, and with 8.000,00 the whole is 23.000,50. Rows 1
    // and 2 are taxes, 3 their total, 4 the contribution, 5 its total, 6 the general total.
    QTest::newRow("Q12 insurer: taxes first, a delay of 0 empty")
        << "12" << 2 << false << ""
        << QStringList{"Tributos e Contribuições|Valor (R$)|Período de atraso",
                       "IRPJ 2º trimestre|12.000,50|30",
                       "CSLL 2º trimestre|3.000,00|",
                       "TOTAL DOS TRIBUTOS|15.000,50|--",
                       "INSS julho|8.000,00|60",
                       "TOTAL DAS CONTRIBUIÇÕES|8.000,00|--",
                       "TOTAL GERAL|23.000,50|--"};
    // For market 1 two text columns take the place of the delay, so the grid has four columns and
    // a column number does not mean the same in both layouts.
    QTest::newRow("Q12 pension entity")
        << "12" << 1 << false
        << "UPDATE TrimGuiasAtrasadas SET gatCompetencia = '06/2004', gatVencimento = '15/07/2004' WHERE gatSeq = 2;"
        << QStringList{"Tributos e Contribuições|Valor (R$)|Competência|Vencimento",
                       "IRPJ 2º trimestre|12.000,50||",
                       "CSLL 2º trimestre|3.000,00||",
                       "TOTAL DOS TRIBUTOS|15.000,50|--|--",
                       "INSS julho|8.000,00|06/2004|15/07/2004",
                       "TOTAL DAS CONTRIBUIÇÕES|8.000,00|--|--",
                       "TOTAL GERAL|23.000,50|--|--"};
    // Two amounts of 13 digits total to the cent.
    QTest::newRow("Q12 totals wider than a double")
        << "12" << 2 << false
        << "UPDATE TrimGuiasAtrasadas SET gatValor = 9999999999999.99 WHERE gatSeq = 1;"
           "UPDATE TrimGuiasAtrasadas SET gatValor = 1234567890123.45 WHERE gatSeq = 3;"
        << QStringList{"Tributos e Contribuições|Valor (R$)|Período de atraso",
                       "IRPJ 2º trimestre|9.999.999.999.999,99|30",
                       "CSLL 2º trimestre|1.234.567.890.123,45|",
                       "TOTAL DOS TRIBUTOS|11.234.567.890.123,44|--",
                       "INSS julho|8.000,00|60",
                       "TOTAL DAS CONTRIBUIÇÕES|8.000,00|--",
                       "TOTAL GERAL|11.234.567.898.123,44|--"};
    // Without taxes their total row stays and moves up to row 1.
    QTest::newRow("Q12 contributions only")
        << "12" << 2 << false << "DELETE FROM TrimGuiasAtrasadas WHERE gatTipo = 'T';"
        << QStringList{"Tributos e Contribuições|Valor (R$)|Período de atraso", "TOTAL DOS TRIBUTOS|0,00|--",
                       "INSS julho|8.000,00|60", "TOTAL DAS CONTRIBUIÇÕES|8.000,00|--", "TOTAL GERAL|8.000,00|--"};
    // Two columns of names, one for each co-insurer, then TOTAL in column 3. The line without a
    // stored amount shows an empty cell but a row total of 0,00. 5.000,00 + 2.500,25 gives
    // 7.500,25 both ways.
    QTest::newRow("Q09 a co-insurer, the third line created")
        << "9" << 2 << false << ""
        << QStringList{"Grupo/Ramo|Ramo/Seguradora|" + Congenere + "|TOTAL",
                       "05 - Automóvel|Automóvel - Casco|5.000,00|5.000,00",
                       "01 - Patrimonial|Compreensivo Residencial|2.500,25|2.500,25",
                       "09 - Pessoas|Vida em Grupo||0,00",
                       "|TOTAL|7.500,25|7.500,25"};
    // With no co-insurer there is a single column without a title after the names, holding zeros,
    // and no column called TOTAL.
    QTest::newRow("Q09 without co-insurers")
        << "10" << 2 << false << ""
        << QStringList{"Grupo/Ramo|Ramo/Seguradora|", "05 - Automóvel|Automóvel - Casco|0,00",
                       "01 - Patrimonial|Compreensivo Residencial|0,00", "09 - Pessoas|Vida em Grupo|0,00",
                       "|TOTAL|0,00"};
    // Column 9 is the row total: 1.000 + 500 + 250 + 3.000 = 4.750,00, with the amount under
    // judicial discussion counted in. A line without a stored row is empty even in its total, and
    // the grand total is 4.750,00 + 300,00 = 5.050,00.
    QTest::newRow("Q14 a line without a row stays empty")
        << "14" << 2 << false << ""
        << QStringList{"Grupo              |Ramo/Período (dias)|de 1 a 30|de 31 a 60|de 61 a 120|de 121 a 180|"
                       "de 181 a 365|mais de 365|Em discussão judicial|TOTAL",
                       "05 - Automóvel|Automóvel - Casco|1.000,00|500,00|250,00|0,00|0,00|0,00|3.000,00|4.750,00",
                       "01 - Patrimonial|Compreensivo Residencial||||||||",
                       "09 - Pessoas|Vida em Grupo|200,00|0,00|0,00|0,00|0,00|100,00|0,00|300,00",
                       "TOTAL||1.200,00|500,00|250,00|0,00|0,00|100,00|3.000,00|5.050,00"};
}

// Row order, total rows and "--" cells; the lines pages create the rows they
// lack; the totals loaded pass as the question is left.
void TestGradesTrimestrais::carrega()
{
    QFETCH(QString, codigo);
    QFETCH(int, mercado);
    QFETCH(bool, subSim);
    QFETCH(QString, extra);
    QFETCH(QStringList, linhas);
    Fixture f(codigo, true, mercado, extra);
    // Has to come before carrega, which chooses between amounts and "--" for the coverage.
    f.ctx.SubSim = subSim;
    f.carrega();
    QCOMPARE(f.linhas(), linhas);
    QCOMPARE(f.grade.Linhas(TTipoLinha::Total).last(), f.grade.RowCount() - 1);
    if (codigo == "9")
        QCOMPARE(f.conta("TrimAceitacoesCosseguros WHERE qstCodigo = '9' AND ramCodigo = '93' AND acoValor IS NULL"), 1);
    // With no co-insurer there is nothing to create a row for, so the table stays empty for this
    // question.
    if (codigo == "10")
        QCOMPARE(f.conta("TrimAceitacoesCosseguros WHERE qstCodigo = '10'"), 0);
    // Exactly one row for the line that had none in the quarter.
    if (codigo == "14")
        QCOMPARE(f.conta("TrimSinistrosLiquidar WHERE ramCodigo = '14' AND dtrTrimestre = 20043"), 1);
    // Left untouched with "Sim", a page's loaded totals pass.
    QCOMPARE(f.grava(), QString());
}

void TestGradesTrimestrais::confere_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("resposta");
    QTest::addColumn<QStringList>("digitado"); // col,row,text
    QTest::addColumn<QString>("mensagem");     // empty: the save passes
    QTest::addColumn<QString>("gravado");      // SQL whose value shows whether the typed cell was stored
    QTest::addColumn<QVariant>("esperado");
    // Reads back the linked loan, the value typed in row 1 by the cases below.
    const QString valorLigada = "SELECT empValor FROM TrimEmprestimosProvisoes WHERE empCGCInstituicao = "
                                "'22233344000183'";
    // Row 1 holds 1.000,00 while its group total still says 150.000,00. The expected 1000.0 shows
    // that this page writes its rows before it compares the totals, so a refusal does not undo
    // them.
    QTest::newRow("Q03 value without its total: stored, then refused")
        << "3" << true << QStringList{"2,1,1.000,00"} << "Total do valor das instituições ligadas incorreto"
        << valorLigada << QVariant(1000.0);
    QTest::newRow("Q03 with Não: stored, not checked")
        << "3" << false << QStringList{"2,1,1.000,00"} << "" << valorLigada << QVariant(1000.0);
    // 1.000,00 goes into the linked total and, with the 100.000,50 of the unlinked loans, into the
    // grand total of 101.000,50.
    QTest::newRow("Q03 value and its totals")
        << "3" << true << QStringList{"2,1,1.000,00", "2,2,1.000,00", "2,6,101.000,50"} << "" << valorLigada
        << QVariant(1000.0);
    // A typed total is read as every input reads a number: a point that
    // separates no thousands is no number, never read without it.
    QTest::newRow("Q03 a total with a point before its decimals")
        << "3" << true << QStringList{"2,1,1.000,00", "2,2,1.000,00", "2,6,101000.50"} << "Valor inválido"
        << valorLigada << QVariant(1000.0);
    // The group's coverage is 50.000,00 + 20.000,00 = 70.000,00 against a typed 1,00. The linked
    // group agrees and is passed over.
    QTest::newRow("Q03 unlinked coverage")
        << "3" << true << QStringList{"5,5,1,00"}
        << "Total do valor de cobertura das instituições não ligadas incorreto" << valorLigada << QVariant(150000.0);
    // Both group totals still agree, so the grand total is the first to fail.
    QTest::newRow("Q03 grand total only") << "3" << true << QStringList{"2,6,1,00"} << "Total do valor incorreto"
                                          << valorLigada << QVariant(150000.0);
    // A value and a total typed with more decimals than they show are both
    // read as they show once left (the value left by Tab, the total not yet).
    QTest::newRow("Q03 a total typed with three decimals")
        << "3" << true << QStringList{"2,1,1,24", "2,2,1,235", "2,6,100.001,735"} << "" << valorLigada
        << QVariant(1.24);
    // 1,235 is read as 1,24, which is what the cell would show once left. The linked total of 1,24
    // agrees with it, and so does 100.000,50 + 1,24 = 100.001,74. The table gets 1.24, not the
    // three decimals.
    QTest::newRow("Q03 a value typed with three decimals, not left")
        << "3" << true << QStringList{"2,1,1,235", "2,2,1,24", "2,6,100.001,74"} << "" << valorLigada << QVariant(1.24);
    // The total 1,245 is read as 1,25, a cent more than the value. The comparison is made on the
    // rounded total, and the cent is enough to refuse.
    QTest::newRow("Q03 a total a cent off")
        << "3" << true << QStringList{"2,1,1,24", "2,2,1,245"} << "Total do valor das instituições ligadas incorreto"
        << valorLigada << QVariant(1.24);
    const QString guia = "SELECT gatValor FROM TrimGuiasAtrasadas WHERE gatSeq = 1";
    // The row has two faults, an empty name and an amount that breaks the tax total. The name is
    // reported first, and the old 12.000,50 is still stored.
    QTest::newRow("Q12 a voucher without name, nothing stored")
        << "12" << true << QStringList{"0,1,", "1,1,1,00"} << "Entre com o nome da guia" << guia << QVariant(12000.5);
    // The taxes add up to 1 + 3.000 = 3.001,00 against 15.000,50. Unlike the loans page, this one
    // compares before it writes.
    QTest::newRow("Q12 tax total") << "12" << true << QStringList{"1,1,1,00"}
                                   << "O valor total dos tributos está incorreto" << guia << QVariant(12000.5);
    // The taxes agree, so the check moves on to the contributions: 8.000,00 against a typed 1,00.
    QTest::newRow("Q12 contribution total")
        << "12" << true << QStringList{"1,5,1,00"} << "O valor total das contribuições está incorreto" << guia
        << QVariant(12000.5);
    QTest::newRow("Q12 general total") << "12" << true << QStringList{"1,6,1,00"}
                                       << "O valor total geral está incorreto" << guia << QVariant(12000.5);
    // With Não the same typed amount that fails above is stored without a look at the totals.
    QTest::newRow("Q12 with Não stores") << "12" << false << QStringList{"1,1,1,00"} << "" << guia << QVariant(1.0);
    const QString aceitacao = "SELECT acoValor FROM TrimAceitacoesCosseguros WHERE ramCodigo = '31'";
    // Column 3 is the line's own total, typed as 1,00 against 5.000,00.
    QTest::newRow("Q09 a line's total names its group")
        << "9" << true << QStringList{"3,1,1,00"} << "Total do ramo \"05 - Automóvel\" está incorreto" << aceitacao
        << QVariant(5000.0);
    // The line agrees with 1,00 in both cells. Its column now adds up to 1,00 + 2.500,25 =
    // 2.501,25 against the loaded 7.500,25, so the co-insurer is the one named.
    QTest::newRow("Q09 a co-insurer's total")
        << "9" << true << QStringList{"2,1,1,00", "3,1,1,00"} << "Total do congênere \"" + Congenere + "\" está incorreto"
        << aceitacao << QVariant(5000.0);
    QTest::newRow("Q09 general total") << "9" << true << QStringList{"3,4,1,00"} << "Total geral está incorreto"
                                       << aceitacao << QVariant(5000.0);
    // The amount, its row total, the column's total and the general total are changed together;
    // with one co-insurer the last two are the same 2.501,25.
    QTest::newRow("Q09 consistent change stored")
        << "9" << true << QStringList{"2,1,1,00", "3,1,1,00", "2,4,2.501,25", "3,4,2.501,25"} << "" << aceitacao
        << QVariant(1.0);
    const QString sinistro = "SELECT silPer1a30 FROM TrimSinistrosLiquidar WHERE ramCodigo = '31'";
    // The answer is Não and the row total is still refused: for this page the answer does not turn
    // the check off.
    QTest::newRow("Q14 with Não is checked too")
        << "14" << false << QStringList{"9,1,1,00"}
        << "O valor do total do grupo \"05 - Automóvel\" do ramo \"Automóvel - Casco\" está incorreto" << sinistro
        << QVariant(1000.0);
    // 500 + 250 + 3.000 = 3.750,00 makes the row agree, which brings the check to column 2: 0 +
    // 200 against 1.200,00.
    QTest::newRow("Q14 a column's total") << "14" << true << QStringList{"2,1,0,00", "9,1,3.750,00"}
                                          << "O total da coluna \"de 1 a 30\" está incorreto" << sinistro
                                          << QVariant(1000.0);
    QTest::newRow("Q14 general total") << "14" << true << QStringList{"9,4,1,00"} << "O total geral está incorreto"
                                       << sinistro << QVariant(1000.0);
}

// The first wrong total in the page's order; Q03 has stored its rows by then,
// the other pages nothing.
void TestGradesTrimestrais::confere()
{
    QFETCH(QString, codigo);
    QFETCH(bool, resposta);
    QFETCH(QStringList, digitado);
    QFETCH(QString, mensagem);
    QFETCH(QString, gravado);
    QFETCH(QVariant, esperado);
    // The answer is given at construction because the save reads it from the context.
    Fixture f(codigo, resposta);
    f.carrega();
    // The text is the third section up to the end, so its decimal comma survives: "2,6,101.000,50"
    // is column 2, row 6 and "101.000,50".
    for (const QString &d : digitado)
        f.grade.DigitaCelula(d.section(',', 0, 0).toInt(), d.section(',', 1, 1).toInt(), d.section(',', 2));
    QCOMPARE(f.grava(), mensagem);
    QCOMPARE(f.valor(gravado).toDouble(), esperado.toDouble());
    // A list that begins with column 0 is the voucher whose name was cleared; the refusal must
    // have put the selection on that name.
    if (codigo == "12" && !mensagem.isEmpty() && digitado.first().startsWith("0,"))
        QCOMPARE(QPoint(f.grade.Col(), f.grade.Row()), QPoint(0, 1));
}

void TestGradesTrimestrais::tolerancia()
{
    const auto cem = vek::text::Decimal::fromInt(100);
    // The comparison allows 0,00001 on either side and no more: 100,00001 and 99,99999 pass for
    // 100, while 100,00002 is refused.
    QVERIFY(TotalConfere(cem, 100.00001));
    QVERIFY(TotalConfere(cem, 99.99999));
    QVERIFY(!TotalConfere(cem, 100.00002));
    QVERIFY(!TotalConfere(cem, 100.01));
}

void TestGradesTrimestrais::celula_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("mercado");
    QTest::addColumn<bool>("subSim");
    QTest::addColumn<QPoint>("de");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QPoint>("para");
    // "refused", the message of a refusal ("Valor inválido", "O valor ..."), or the text the left cell shows
    QTest::addColumn<QString>("resultado");
    // The column "resultado" decides what celula() expects: a refused selection, an exception with
    // this message, or the text left in the cell.
    const QString invalido = "Valor inválido";
    // The rate has its own format with five decimals; two or four would lose digits of 1,23456.
    QTest::newRow("Q03 rate keeps five decimals") << "3" << 2 << true << QPoint(3, 1) << "1,23456" << QPoint(2, 1)
                                                  << "1,23456";
    QTest::newRow("Q03 value shown with thousands") << "3" << 2 << true << QPoint(2, 1) << "1.234,56" << QPoint(5, 1)
                                                    << "1.234,56";
    // Rounded straight to two decimals, 1,00499 is 1,00. Going through four decimals first would
    // give 1,0050 and then 1,01.
    QTest::newRow("Q03 value rounded once") << "3" << 2 << true << QPoint(2, 1) << "1,00499" << QPoint(5, 1)
                                            << "1,00";
    // The same rule without decimals: 2,49996 is 2, but by way of 2,5000 it would become 3.
    QTest::newRow("Q03 period rounded once") << "3" << 2 << true << QPoint(4, 1) << "2,49996" << QPoint(5, 1) << "2";
    // The period is a whole number and still gets its thousands point.
    QTest::newRow("Q03 period") << "3" << 2 << true << QPoint(4, 1) << "1234" << QPoint(5, 1) << "1.234";
    QTest::newRow("Q03 letters") << "3" << 2 << true << QPoint(2, 1) << "abc" << QPoint(3, 1) << invalido;
    // The same letters pass when the selection goes to column 1: this move does not check the cell
    // it leaves, and the text stays as typed.
    QTest::newRow("Q03 letters, towards column 1") << "3" << 2 << true << QPoint(2, 1) << "abc" << QPoint(1, 1)
                                                   << "abc";
    // The contract number is a text: kept as typed, never read as a number.
    QTest::newRow("Q03 contract of digits") << "3" << 2 << true << QPoint(1, 1) << "7788" << QPoint(2, 1) << "7788";
    // Read as a number, this text would lose its zeros.
    QTest::newRow("Q03 contract with leading zeros") << "3" << 2 << true << QPoint(1, 1) << "0012345" << QPoint(2, 1)
                                                     << "0012345";
    QTest::newRow("Q03 contract with letters") << "3" << 2 << true << QPoint(1, 1) << "CT-7788/A" << QPoint(3, 1)
                                               << "CT-7788/A";
    // The rate has no total, so the "--" in the total row cannot be selected.
    QTest::newRow("Q03 total row, column 3") << "3" << 2 << true << QPoint(2, 1) << "1,00" << QPoint(3, 2)
                                             << "refused";
    // The coverage of the loan's own row is closed too while the sub-answer is Não.
    QTest::newRow("Q03 coverage while Não") << "3" << 2 << false << QPoint(2, 1) << "1,00" << QPoint(5, 1)
                                            << "refused";
    // A delay of 0 is shown as an empty cell, the same way as it is loaded.
    QTest::newRow("Q12 a delay of 0 shows empty") << "12" << 2 << false << QPoint(2, 1) << "0" << QPoint(1, 1) << "";
    QTest::newRow("Q12 value") << "12" << 2 << false << QPoint(1, 1) << "10" << QPoint(0, 1) << "10,00";
    // Column 2 is a text for market 1, so the slash is no error there.
    QTest::newRow("Q12 pension dates are text") << "12" << 1 << false << QPoint(2, 1) << "06/2004" << QPoint(1, 1)
                                                << "06/2004";
    // The label of a total row cannot be selected, unlike the name of a voucher in the same
    // column.
    QTest::newRow("Q12 total row label") << "12" << 2 << false << QPoint(1, 1) << "10" << QPoint(0, 3) << "refused";
    // Column 2 stands in for co-insurers when there are none, so nothing can be entered in it.
    QTest::newRow("Q09 the untitled column") << "10" << 2 << false << QPoint(1, 1) << "" << QPoint(2, 1)
                                             << "refused";
    QTest::newRow("Q14 letters") << "14" << 2 << false << QPoint(3, 1) << "x1" << QPoint(4, 1) << invalido;
    // Total rows take typed amounts, and they get the column's format when left.
    QTest::newRow("Q14 total row") << "14" << 2 << false << QPoint(3, 4) << "12,5" << QPoint(3, 1) << "12,50";
    // What the field holds: digits before the comma beside the format's
    // decimals, and an integer column's range; a total is stored nowhere.
    const QString digitos = "' excede o tamanho do campo: no máximo %1 dígitos antes da vírgula.";
    // Digits allowed before the comma and decimals shown add up to 15 in these columns: 13 + 2 for
    // a value, 10 + 5 for the rate, 15 + 0 for the period.
    QTest::newRow("Q03 value of 23 digits") << "3" << 2 << true << QPoint(2, 1) << "12345678901234567890123"
                                            << QPoint(3, 1) << "O valor '12345678901234567890123" + digitos.arg(13);
    // The largest value that fits, 13 digits and two decimals, comes back unchanged apart from its
    // points.
    QTest::newRow("Q03 value of 13 digits") << "3" << 2 << true << QPoint(2, 1) << "9999999999999,99" << QPoint(3, 1)
                                            << "9.999.999.999.999,99";
    // Twenty digits break both limits of this column, and the message is the one about digits:
    // that limit is looked at before the integer's range.
    QTest::newRow("Q03 period of 20 nines") << "3" << 2 << true << QPoint(4, 1) << QString(20, '9') << QPoint(5, 1)
                                            << "O valor '" + QString(20, '9') + digitos.arg(15);
    QTest::newRow("Q03 period beyond its integer") << "3" << 2 << true << QPoint(4, 1) << "2147483648" << QPoint(5, 1)
                                                   << "O valor '2147483648' excede o tamanho do campo: deve estar entre "
                                                      "-2.147.483.648 e 2.147.483.647.";
    // Eleven digits against the ten that five decimals leave room for.
    QTest::newRow("Q03 rate of 11 digits") << "3" << 2 << true << QPoint(3, 1) << "12345678901" << QPoint(4, 1)
                                           << "O valor '12345678901" + digitos.arg(10);
    QTest::newRow("Q03 rate of 151000") << "3" << 2 << true << QPoint(3, 1) << "151000" << QPoint(4, 1)
                                        << "151.000,00000";
    // A total has no field to fit, so 14 digits are accepted where a value in the same column
    // stops at 13.
    QTest::newRow("Q03 total wider than a value") << "3" << 2 << true << QPoint(2, 6) << "19999999999999,9"
                                                  << QPoint(2, 1) << "19.999.999.999.999,90";
    // Sixteen significant digits, more than the 15 a double is sure to keep, still come back to
    // the cent.
    QTest::newRow("Q03 total wider than a double") << "3" << 2 << true << QPoint(2, 6) << "11234567890123,44"
                                                   << QPoint(2, 1) << "11.234.567.890.123,44";
    // The delay is held in 16 bits, so its bounds are much nearer than those of the loan's period.
    QTest::newRow("Q12 delay beyond its small integer")
        << "12" << 2 << false << QPoint(2, 1) << "40000" << QPoint(1, 1)
        << "O valor '40000' excede o tamanho do campo: deve estar entre -32.768 e 32.767.";
    QTest::newRow("Q14 value of 14 digits") << "14" << 2 << false << QPoint(3, 1) << "10000000000000" << QPoint(4, 1)
                                            << "O valor '10000000000000" + digitos.arg(13);
    // Column 9 is the row total of a data row; it is free of the digit limit just as the cells of
    // a total row are.
    QTest::newRow("Q14 row total of 14 digits") << "14" << 2 << false << QPoint(9, 1) << "10000000000000"
                                                << QPoint(8, 1) << "10.000.000.000.000,00";
}

// Selecting a cell checks the one left: refused cells, "Valor inválido" with
// the selection back on the cell, or the cell rewritten in its column's format.
void TestGradesTrimestrais::celula()
{
    QFETCH(QString, codigo);
    QFETCH(int, mercado);
    QFETCH(bool, subSim);
    QFETCH(QPoint, de);
    QFETCH(QString, digitado);
    QFETCH(QPoint, para);
    QFETCH(QString, resultado);
    Fixture f(codigo, true, mercado);
    f.ctx.SubSim = subSim;
    f.carrega();
    // The first cell is entered beforehand so that the later move really leaves it. In one case it
    // cannot be selected, and the test goes on from where the selection is.
    if (f.grade.PodeSelecionar(de.x(), de.y()))
        QVERIFY(f.move(de.x(), de.y()));
    // The text goes in after the cell was entered, as with a user; the check waits for the next
    // move.
    f.grade.DigitaCelula(de.x(), de.y(), digitado);
    if (resultado == "refused") {
        // A closed target is refused by a false result, without an exception.
        QVERIFY(!f.move(para.x(), para.y()));
        return;
    }
    if (resultado == "Valor inválido" || resultado.startsWith("O valor '")) {
        QString erro;
        try {
            f.move(para.x(), para.y());
        } catch (const EVekError &e) {
            erro = e.message();
        }
        // An empty text here would mean that the move raised no EVekError at all.
        QCOMPARE(erro, resultado);
        QCOMPARE(QPoint(f.grade.Col(), f.grade.Row()), de);
        // The text stays exactly as typed, so it can be corrected instead of typed again.
        QCOMPARE(f.grade.Cells(de.x(), de.y()), digitado);
        return;
    }
    QVERIFY(f.move(para.x(), para.y()));
    QCOMPARE(f.grade.Cells(de.x(), de.y()), resultado);
    // Selected and left again: no "Valor inválido", the same text.
    QVERIFY(f.move(de.x(), de.y()));
    // Formatting twice must give the same text: a cell that reads "1.234" or is empty after the
    // first pass has to be readable by the second.
    QVERIFY(f.move(para.x(), para.y()));
    QCOMPARE(f.grade.Cells(de.x(), de.y()), resultado);
}

// A rate of 1,23456 goes to the table as typed, not through four decimals.
void TestGradesTrimestrais::taxaGravadaExata()
{
    // Stored with more decimals than the grid shows: the values nobody typed are stored back whole.
    Fixture f("3", false, 2,
              "UPDATE TrimEmprestimosProvisoes SET empValor = 150000.00012345, empTaxaJuros = 1.2345678 "
              "WHERE empContrato = '2004001'");
    f.carrega();
    // Row 3 is the first unlinked loan, contract 7788. The answer is Não, so changing one figure
    // brings up no check of totals.
    f.grade.DigitaCelula(3, 3, "2,34567");
    GravaAoSair(f.def(), f.grade, f.ctx, true);
    QCOMPARE(f.valor("SELECT empTaxaJuros FROM TrimEmprestimosProvisoes WHERE empContrato = '7788'").toDouble(),
             2.34567);
    // The whole digits are compared as text. The grid shows fewer decimals than these, so an
    // untouched cell has to be stored from what was loaded and not from its displayed text.
    QCOMPARE(f.valor("SELECT empTaxaJuros || '/' || empValor FROM TrimEmprestimosProvisoes "
                     "WHERE empContrato = '2004001'").toString(),
             QString("1.2345678/150000.00012345"));
}

void TestGradesTrimestrais::textosGuardadosIntocados_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("mercado");
    QTest::addColumn<QString>("extra");      // the stored texts
    QTest::addColumn<QString>("armazenado"); // the page's texts, NULL as "(null)"
    // The sample's "7788" and "CT-7789/A", and leading zeros.
    QTest::newRow("Q03 contracts") << "3" << 2
                                   << "UPDATE TrimEmprestimosProvisoes SET empContrato = '0012345' "
                                      "WHERE empContrato = '2004001';"
                                   << "SELECT group_concat(IFNULL(empContrato, '(null)'), ';') FROM (SELECT * FROM "
                                      "TrimEmprestimosProvisoes ORDER BY empCGCInstituicao, empSeq)";
    // Three texts that are easily damaged: one that reads as a number with a thousands point, one
    // with blanks at both ends, and a NULL. IFNULL gives the NULL a name because group_concat
    // leaves NULLs out, and a lost entry would not be noticed.
    QTest::newRow("Q03 a point, blanks, none")
        << "3" << 2
        << "UPDATE TrimEmprestimosProvisoes SET empContrato = CASE empContrato WHEN '2004001' THEN '7.788' "
           "WHEN '7788' THEN ' 12 ' ELSE NULL END;"
        << "SELECT group_concat(IFNULL(empContrato, '(null)'), ';') FROM (SELECT * FROM TrimEmprestimosProvisoes "
           "ORDER BY empCGCInstituicao, empSeq)";
    // Market 1, where these columns are texts. The points in "06.2004" and "15.07.2004" would
    // vanish if the cells were read as numbers.
    QTest::newRow("Q12 pension texts")
        << "12" << 1
        << "UPDATE TrimGuiasAtrasadas SET gatGuia = '0012345', gatCompetencia = '06.2004' WHERE gatSeq = 1;"
           "UPDATE TrimGuiasAtrasadas SET gatGuia = '7.788', gatVencimento = '15.07.2004' WHERE gatSeq = 2;"
        << "SELECT group_concat(gatGuia || '|' || IFNULL(gatCompetencia, '(null)') || '|' || "
           "IFNULL(gatVencimento, '(null)'), ';') FROM (SELECT * FROM TrimGuiasAtrasadas ORDER BY gatSeq)";
    // The accounts' page shown with market 3 on the sample company; its names look like numbers,
    // and one of each kind is stored.
    QTest::newRow("Q18c accounts")
        << "18c" << 3
        << "INSERT INTO TrimRecDesp (entCodigo, dtrTrimestre, recSeq, recTipo, recConta, recValor) VALUES "
           "('05432', 20043, 1, 'R', '0012345', 10), ('05432', 20043, 2, 'D', '7.788', 20);"
        << "SELECT group_concat(IFNULL(recConta, '(null)'), ';') FROM (SELECT * FROM TrimRecDesp ORDER BY recSeq)";
}

// A page whose text cells hold texts that read as numbers (or nothing), each
// entered and left towards every cell around it, then stored as the question
// is left: every text shows and stays as it is stored.
void TestGradesTrimestrais::textosGuardadosIntocados()
{
    QFETCH(QString, codigo);
    QFETCH(int, mercado);
    QFETCH(QString, extra);
    QFETCH(QString, armazenado);
    Fixture f(codigo, true, mercado, extra);
    // Taken before the load, so a change made by loading would be noticed too.
    const QString antes = f.valor(armazenado).toString();
    f.carrega();
    const QStringList mostrado = f.linhas();
    int textos = 0;
    // Starts at row 1 to leave out the titles, and at FixedCols because fixed columns are not
    // entered.
    for (int row = 1; row < f.grade.RowCount(); ++row)
        for (int col = f.grade.FixedCols; col < f.grade.ColCount(); ++col) {
            // A text size of 0 means that the column is not a text; rows of totals are left out as
            // well.
            if (TamanhoTextoGrade(f.def(), f.ctx, col) == 0 || f.grade.Tipo(row) != TTipoLinha::Dados)
                continue;
            ++textos;
            // Right, left, down and up. The direction matters because the check of the cell left
            // depends on where the selection goes.
            for (const QPoint &d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                if (f.grade.PodeSelecionar(col + d.x(), row + d.y())) {
                    // Entered again for each direction, since the move before has left it.
                    QVERIFY(f.move(col, row));
                    QVERIFY(f.move(col + d.x(), row + d.y()));
                }
        }
    // Without this the test would pass on a page where the loop found no text cell.
    QVERIFY(textos > 0);
    QCOMPARE(f.linhas(), mostrado);
    QCOMPARE(f.grava(), QString());
    QCOMPARE(f.valor(armazenado).toString(), antes);
}

void TestGradesTrimestrais::intocadaNaoMudaNada_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("extra");      // stored values with more decimals than the page shows
    QTest::addColumn<QString>("armazenado"); // what the page stores, an empty cell as the 0 it stores
    // The unlinked loans show 80.000,50 and 20.000,00 and their total
    // 100.000,51, the sum of what is stored, rounded once.
    QTest::newRow("Q03") << "3"
                         << "UPDATE TrimEmprestimosProvisoes SET empValor = empValor + 0.004, "
                            "empTaxaJuros = empTaxaJuros + 0.0000049, empValorGarantidor = empValorGarantidor + 0.004;"
                         << "SELECT group_concat(empValor || '|' || empTaxaJuros || '|' || empPeriodoAmort || '|' || "
                            "empValorGarantidor, ';') FROM (SELECT * FROM TrimEmprestimosProvisoes ORDER BY empSeq, "
                            "empCGCInstituicao, empContrato)";
    // The taxes are stored as 12.000,504 and 3.000,004 and add up to 15.000,508, shown as
    // 15.000,51, while the two amounts shown give 15.000,50. The check has to accept the loaded
    // total.
    QTest::newRow("Q12") << "12" << "UPDATE TrimGuiasAtrasadas SET gatValor = gatValor + 0.004;"
                         << "SELECT group_concat(gatValor || '|' || gatPerAtraso, ';') FROM (SELECT * FROM "
                            "TrimGuiasAtrasadas ORDER BY gatSeq)";
    // IFNULL puts the amount created as NULL on a level with the 0 that the save may write for it.
    QTest::newRow("Q09") << "9" << "UPDATE TrimAceitacoesCosseguros SET acoValor = acoValor + 0.004;"
                         << "SELECT group_concat(IFNULL(acoValor, 0.0), ';') FROM (SELECT * FROM "
                            "TrimAceitacoesCosseguros ORDER BY qstCodigo, ramCodigo, acoCGCCongenere)";
    // The first line becomes 1.000,004 + 500,004 + 250 + 3.000 = 4.750,008, shown as 4.750,01, a
    // cent more than its displayed cells add up to.
    QTest::newRow("Q14") << "14"
                         << "UPDATE TrimSinistrosLiquidar SET silPer1a30 = silPer1a30 + 0.004, "
                            "silPer31a60 = silPer31a60 + 0.004;"
                         << "SELECT group_concat(IFNULL(silPer1a30, 0.0) || '|' || IFNULL(silPer31a60, 0.0) || '|' || "
                            "IFNULL(silValorDiscussao, 0.0), ';') FROM (SELECT * FROM TrimSinistrosLiquidar "
                            "ORDER BY dtrTrimestre, ramCodigo)";
}

// A page whose stored values carry more decimals than it shows, left as the
// question is left: its totals pass and nothing stored changes.
void TestGradesTrimestrais::intocadaNaoMudaNada()
{
    QFETCH(QString, codigo);
    QFETCH(QString, extra);
    QFETCH(QString, armazenado);
    Fixture f(codigo, true, 2, extra);
    f.carrega();
    // Read after the load, because some of these pages create missing rows while loading.
    const QString antes = f.valor(armazenado).toString();
    // Makes sure that the stored values do carry at least three decimals; otherwise the comparison
    // below would prove nothing.
    QVERIFY(antes.contains(QRegularExpression("\\.\\d{3}")));
    QCOMPARE(f.grava(), QString());
    QCOMPARE(f.valor(armazenado).toString(), antes);
    // Typed again as it shows, and left: the stored value stays whole.
    f.carrega();
    // The first amount is in column 1 on the vouchers' page and in column 2 on the others.
    const int col = codigo == "12" ? 1 : 2;
    f.grade.IniciaCelula(col, 1);
    // The cell gets its own displayed text back, which has fewer decimals than the stored value.
    // An equal text must not count as a change.
    f.grade.DigitaCelula(col, 1, f.grade.Cells(col, 1));
    QVERIFY(f.grade.SelecionaCelula(col + 1, 1));
    QCOMPARE(f.grava(), QString());
    QCOMPARE(f.valor(armazenado).toString(), antes);
    // Typed over, a value is stored as it shows.
    f.carrega();
    // 7,005 has three decimals and is stored as 7.01, as the cell would show it.
    f.grade.DigitaCelula(col, 1, "7,005");
    // With false as the last argument the save goes through although no total was adapted to the
    // typed amount.
    GravaAoSair(f.def(), f.grade, f.ctx, false);
    // The separators around the number make sure that 7.01 is a whole value and not a part of a
    // longer one.
    QVERIFY(f.valor(armazenado).toString().contains(QRegularExpression("(^|[;|])7\\.01([;|]|$)")));
}

void TestGradesTrimestrais::campoQueNaoCabeNaoGrava_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QPoint>("celula");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mensagem"); // empty: stored
    QTest::addColumn<QString>("gravado");  // the stored value and its type
    QTest::addColumn<QString>("esperado");
    // arg() replaces both places of %1 with the column's name. typeof adds the kind of storage, so
    // a whole number kept as a real would be noticed.
    const QString emprestimo = "SELECT %1 || ' ' || typeof(%1) FROM TrimEmprestimosProvisoes WHERE empContrato = '2004001'";
    const QString atraso = "SELECT gatPerAtraso || ' ' || typeof(gatPerAtraso) FROM TrimGuiasAtrasadas WHERE gatSeq = 1";
    QTest::newRow("Q03 value of 23 digits")
        << "3" << QPoint(2, 1) << "12345678901234567890123"
        << "O valor '12345678901234567890123' excede o tamanho do campo: no máximo 13 dígitos antes da vírgula."
        << emprestimo.arg("empValor") << "150000.0 real";
    // The old period of 24 is still there, and still an integer.
    QTest::newRow("Q03 period of 20 nines")
        << "3" << QPoint(4, 1) << QString(20, '9')
        << "O valor '" + QString(20, '9') + "' excede o tamanho do campo: no máximo 15 dígitos antes da vírgula."
        << emprestimo.arg("empPeriodoAmort") << "24 integer";
    // Ten digits pass the digit limit and fail on the range, as they do when the cell is left.
    QTest::newRow("Q03 period beyond its integer")
        << "3" << QPoint(4, 1) << "3000000000"
        << "O valor '3000000000' excede o tamanho do campo: deve estar entre -2.147.483.648 e 2.147.483.647."
        << emprestimo.arg("empPeriodoAmort") << "24 integer";
    // The upper bound itself is accepted and stored as an integer.
    QTest::newRow("Q03 the longest period") << "3" << QPoint(4, 1) << "2147483647" << ""
                                            << emprestimo.arg("empPeriodoAmort") << "2147483647 integer";
    QTest::newRow("Q03 letters") << "3" << QPoint(3, 1) << "abc" << "Valor inválido" << emprestimo.arg("empTaxaJuros")
                                 << "1.23456 real";
    // Stored at the decimals the cell shows once left.
    QTest::newRow("Q03 value at two decimals") << "3" << QPoint(2, 1) << "1,239" << "" << emprestimo.arg("empValor")
                                               << "1.24 real";
    // 2,3456789 is rounded at the fifth decimal to 2.34568.
    QTest::newRow("Q03 rate at five decimals") << "3" << QPoint(3, 1) << "2,3456789" << ""
                                               << emprestimo.arg("empTaxaJuros") << "2.34568 real";
    QTest::newRow("Q12 delay beyond its small integer")
        << "12" << QPoint(2, 1) << "40000"
        << "O valor '40000' excede o tamanho do campo: deve estar entre -32.768 e 32.767." << atraso << "30 integer";
    // The largest 16-bit number is the last one accepted.
    QTest::newRow("Q12 the longest delay") << "12" << QPoint(2, 1) << "32767" << "" << atraso << "32767 integer";
    QTest::newRow("Q09 value of 14 digits")
        << "9" << QPoint(2, 1) << "10000000000000"
        << "O valor '10000000000000' excede o tamanho do campo: no máximo 13 dígitos antes da vírgula."
        << "SELECT acoValor || ' ' || typeof(acoValor) FROM TrimAceitacoesCosseguros WHERE ramCodigo = '31'"
        << "5000.0 real";
}

// Saving a cell never left through the check (the save of the page as the
// question or the window is left): a number its field cannot hold is refused
// before anything is written, its cell made current; what fits is stored as
// its column holds it, a whole number whole.
void TestGradesTrimestrais::campoQueNaoCabeNaoGrava()
{
    QFETCH(QString, codigo);
    QFETCH(QPoint, celula);
    QFETCH(QString, digitado);
    QFETCH(QString, mensagem);
    QFETCH(QString, gravado);
    QFETCH(QString, esperado);
    // The answer is Não so that the totals, which no longer agree, do not hide the result: what is
    // refused here is refused for the field alone.
    Fixture f(codigo, false);
    f.carrega();
    // No move follows, so the check made on leaving a cell has not run and the save has to make
    // its own.
    f.grade.DigitaCelula(celula.x(), celula.y(), digitado);
    QCOMPARE(f.grava(), mensagem);
    QCOMPARE(f.valor(gravado).toString(), esperado);
    if (!mensagem.isEmpty()) {
        // The refusal leads back to the cell, with the typed text unchanged.
        QCOMPARE(QPoint(f.grade.Col(), f.grade.Row()), celula);
        QCOMPARE(f.grade.Cells(celula.x(), celula.y()), digitado);
    }
}

// Including keeps the totals typed; deleting reloads them, and keeps what was
// typed in the other rows.
void TestGradesTrimestrais::incluiEExcluiQ03()
{
    Fixture f("3");
    f.carrega();
    // A wrong total and a contract number, both unsaved when the button runs. The number also
    // serves to recognise this loan when it is deleted below.
    f.grade.DigitaCelula(2, 2, "9,99");
    f.grade.DigitaCelula(1, 3, "A-1");
    // The number is given as bare digits; the grid shows it with its points.
    f.botao("btnIncluiNaoLigada", f.respostas("77788899000183"));
    QCOMPARE(f.grade.RowCount(), 8);
    QCOMPARE(f.grade.Cells(2, 2), QString("9,99"));
    // The new loan comes after the two unlinked ones, in row 5, and the group's total moves down.
    QCOMPARE(f.grade.Cells(0, 5), QString("77.788.899/0001-83"));
    QCOMPARE(f.grade.Cells(1, 3), QString("A-1"));
    // The first loan of this institution for the question gets sequence 1.
    QCOMPARE(f.conta("TrimEmprestimosProvisoes WHERE empCGCInstituicao = '77788899000183' AND empSeq = 1 "
                     "AND empLigada = 0 AND qstCodigo = '3'"),
             1);
    // The same institution again is its second loan; cancelling asks nothing more.
    f.botao("btnIncluiNaoLigada", f.respostas("77788899000183"));
    QCOMPARE(f.conta("TrimEmprestimosProvisoes WHERE empCGCInstituicao = '77788899000183'"), 2);
    // The empty number cancels the question, so there are still nine rows afterwards: the seven
    // loaded and two included.
    f.botao("btnIncluiLigada", f.respostas(""));
    QCOMPARE(f.grade.RowCount(), 9);

    // Deleting the first unlinked loan: the totals are the sums again.
    f.grade.DigitaCelula(2, 4, "5,00");
    // The delete works on the current row. Column 1 is a free choice within it.
    QVERIFY(f.move(1, 3));
    f.botao("btnExcluiEmpresa", f.respostas("", false));
    // Answering No leaves the grid as it was.
    QCOMPARE(f.grade.RowCount(), 9);
    f.botao("btnExcluiEmpresa", f.respostas(""));
    QCOMPARE(f.grade.RowCount(), 8);
    // The 9,99 that outlived the includes is gone: on this page a delete loads the totals again
    // from what is stored.
    QCOMPARE(f.grade.Cells(2, 2), QString("150.000,00"));
    // The amount typed in the neighbouring loan was saved before the reload and has moved up from
    // row 4 to row 3.
    QCOMPARE(f.grade.Cells(2, 3), QString("5,00"));
    QCOMPARE(f.conta("TrimEmprestimosProvisoes WHERE empContrato = 'A-1'"), 0);
}

void TestGradesTrimestrais::incluiEExcluiQ12()
{
    Fixture f("12", true, 2, "DELETE FROM TrimGuiasAtrasadas WHERE gatTipo = 'T';");
    f.carrega();
    // Without taxes the rows are 1 the taxes' total, 2 the contribution, 3 its total and 4 the
    // general total. The last one is typed wrong on purpose.
    f.grade.DigitaCelula(1, 4, "1,00");
    f.botao("btnIncluiContribuicao", f.respostas(""));
    // The new voucher stands in front of its group's total with an empty amount and an empty
    // delay, and the general total keeps its 1,00.
    QCOMPARE(f.linhas().mid(1), (QStringList{"TOTAL DOS TRIBUTOS|0,00|--", "INSS julho|8.000,00|60",
                                             "(nova guia)||", "TOTAL DAS CONTRIBUIÇÕES|8.000,00|--",
                                             "TOTAL GERAL|1,00|--"}));
    QCOMPARE(QPoint(f.grade.Col(), f.grade.Row()), QPoint(0, 3));
    // The remaining voucher has number 2, so the new one takes 3; C is the kind given by the
    // button used.
    QCOMPARE(f.valor("SELECT gatTipo || gatSeq FROM TrimGuiasAtrasadas WHERE gatGuia = '(nova guia)'").toString(),
             QString("C3"));
    f.botao("btnIncluiTributo", f.respostas(""));
    QCOMPARE(f.grade.Cells(0, 1), QString("(nova guia)"));
    // A new tax goes to the top of the grid, and its name is selected there.
    QCOMPARE(QPoint(f.grade.Col(), f.grade.Row()), QPoint(0, 1));

    // Deleting keeps the values typed in the other rows and the totals.
    f.grade.DigitaCelula(0, 1, "PIS");
    // There are six rows below the titles by now, so the general total is row 6, and the
    // contribution included above is row 4.
    f.grade.DigitaCelula(1, 6, "2,00");
    QVERIFY(f.move(1, 4));
    f.botao("btnExcluiGuia", f.respostas(""));
    // The new voucher's value, never typed, stays empty.
    QCOMPARE(f.linhas().mid(1), (QStringList{"PIS||", "TOTAL DOS TRIBUTOS|0,00|--", "INSS julho|8.000,00|60",
                                             "TOTAL DAS CONTRIBUIÇÕES|8.000,00|--", "TOTAL GERAL|2,00|--"}));
    // The name typed before the delete was stored along the way, and under the right kind.
    QCOMPARE(f.conta("TrimGuiasAtrasadas WHERE gatGuia = 'PIS' AND gatTipo = 'T'"), 1);
}

// A co-insurer once per question; another question takes it again; the
// delete stores what was typed in the other columns first.
void TestGradesTrimestrais::congeneres()
{
    Fixture f("9");
    f.carrega();
    // The co-insurer is in the question already. It is recognised although the number is given
    // here without points.
    QVERIFY_THROWS_EXCEPTION(EVekError, f.botao("btnIncluiCongenere", f.respostas("33344455000183")));
    // Typed but not saved when the include runs; it has to be there afterwards.
    f.grade.DigitaCelula(2, 1, "4.000,00");
    f.botao("btnIncluiCongenere", f.respostas("77788899000183"));
    // One column more, placed before TOTAL.
    QCOMPARE(f.grade.ColCount(), 5);
    QCOMPARE(f.grade.Cells(3, 0), QString("77.788.899/0001-83"));
    QCOMPARE(f.grade.Cells(3, 1), QString("0,00"));
    QCOMPARE(f.grade.Cells(2, 1), QString("4.000,00"));
    // The include writes one row for each of the three lines with an amount of 0, unlike the load,
    // which creates missing rows with NULL.
    QCOMPARE(f.conta("TrimAceitacoesCosseguros WHERE acoCGCCongenere = '77788899000183' AND qstCodigo = '9' "
                     "AND acoValor = 0"),
             3);

    f.grade.DigitaCelula(3, 2, "7,00");
    // The delete works on the column of the current cell; column 2 is the first co-insurer.
    QVERIFY(f.move(2, 1));
    QVERIFY(PaginaGrade("Q09").Botoes[1].Habilitado(f.grade));
    f.botao("btnExcluiCongenere", f.respostas(""));
    QCOMPARE(f.grade.ColCount(), 4);
    // The second co-insurer has moved from column 3 to 2 and brought its unsaved 7,00 along.
    QCOMPARE(f.grade.Cells(2, 0), QString("77.788.899/0001-83"));
    QCOMPARE(f.grade.Cells(2, 2), QString("7,00"));
    QCOMPARE(f.conta("TrimAceitacoesCosseguros WHERE acoCGCCongenere = '33344455000183'"), 0);
    // Column 3 is TOTAL now. It belongs to no co-insurer, so the button must be off.
    QVERIFY(f.move(3, 1));
    QVERIFY(!PaginaGrade("Q09").Botoes[1].Habilitado(f.grade));

    Fixture g("10");
    g.db.exec("INSERT INTO TrimRespostas (entCodigo, dtrTrimestre, qstCodigo) VALUES ('05432', 20043, '10');");
    g.carrega();
    g.botao("btnIncluiCongenere", g.respostas("33344455000183"));
    // The first co-insurer takes over the column that had no title.
    QCOMPARE(g.grade.Cells(2, 0), Congenere);
    // Again one row for each line of business, stored under question 10.
    QCOMPARE(g.conta("TrimAceitacoesCosseguros WHERE acoCGCCongenere = '33344455000183' AND qstCodigo = '10'"), 3);
}

// Without lines of business in the quarter both buttons refuse, and Q14 shows only its total row.
void TestGradesTrimestrais::semRamos()
{
    const QString semRamos = "DELETE FROM TrimAceitacoesCosseguros; DELETE FROM TrimSinistrosLiquidar; "
                             "DELETE FROM RamosOperacao WHERE mrfMesAno = '2004-09-01';";
    // The stored amounts are removed along with the lines of September, the month that decides
    // which lines the grids show.
    Fixture f("9", true, 2, semRamos);
    f.carrega();
    // Titles and the total row.
    QCOMPARE(f.grade.RowCount(), 2);
    for (const char *botao : {"btnIncluiCongenere", "btnExcluiCongenere"}) {
        try {
            f.botao(botao, f.respostas("77788899000183"));
            // Reached only if the button did not refuse.
            QFAIL(botao);
        } catch (const EVek &e) {
            QCOMPARE(e.message(), QString(MensagemSemRamos));
        }
    }
    // The question can still be left with Sim: the totals of an empty grid agree. An exception
    // would fail the test here.
    GravaAoSair(f.def(), f.grade, f.ctx, true);
    Fixture g("14", true, 2, semRamos);
    g.carrega();
    // The second cell, the name of the line, stays empty in the total row; the eight amounts are
    // zeros.
    QCOMPARE(g.linhas().mid(1), QStringList{"TOTAL||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00"});
    GravaAoSair(g.def(), g.grade, g.ctx, true);
}

// A line no longer operated in the quarter leaves both grids; its rows stay stored.
void TestGradesTrimestrais::ramoNaoOperado()
{
    for (const QString codigo : {"9", "14"}) {
        Fixture f(codigo, true, 2, "DELETE FROM RamosOperacao WHERE ramCodigo = '31' AND mrfMesAno = '2004-09-01';");
        f.carrega();
        QVERIFY(!f.linhas().join('\n').contains("Automóvel - Casco"));
        // Titles, the two lines left and the total.
        QCOMPARE(f.grade.RowCount(), 4);
        // Passes with Sim, so the totals were loaded without the hidden line; its 5.000 or 1.000
        // would make them disagree.
        GravaAoSair(f.def(), f.grade, f.ctx, true);
        // The row is searched with its old amount, so a save that emptied or removed it would be
        // noticed.
        QCOMPARE(f.conta(codigo == "9" ? "TrimAceitacoesCosseguros WHERE ramCodigo = '31' AND acoValor = 5000"
                                       : "TrimSinistrosLiquidar WHERE ramCodigo = '31' AND silPer1a30 = 1000"),
                 1);
    }
}

QTEST_MAIN(TestGradesTrimestrais)
#include "tst_gradestrimestrais.moc"
