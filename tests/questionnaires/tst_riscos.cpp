// The risk questionnaires without windows: the months they are due, what a
// yes/no answer builds for each kind of table, how the widgets store their
// answers, the clearing rules and the copy from the month before.

#include "frame/Global.h"
#include "questionnaires/QuestoesRiscos.h"
#include "support/DialogScript.h"
#include "support/TestDb.h"

#include <QtTest>

using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// Drives the risk questionnaire's functions directly against a database, mostly for company 05432
// in January 2010, with December 2009 as the month copied from. The helpers below turn a question
// id and an answer into the widgets they yield, and count stored rows, so the tests can compare
// short strings and numbers. Writes go through a TRespostasRiscos built on a TServicoRespostas for
// one company and month, and are then read back through it or counted by SQL. The copy tests
// register the expected message box in a DialogScript before calling CopiaMesAnterior, because
// that call asks for confirmation.
const QDate Dez2009(2009, 12, 1), Jan2010(2010, 1, 1);

// Flattens an area into kind:table pairs in widget order, such as
// "Rotulo:509,RadioGroup:510,RadioGroup:511", so one string comparison checks kinds, tables and
// order together. An area without widgets gives an empty string.
QString Descreve(const TAreaRisco &a)
{
    QStringList r;
    for (const TWidgetRisco &w : a.Widgets) {
        // Indexed by the integer value of Tipo, so the names must stand in the order of that enum;
        // a new kind needs its name here at the matching position.
        static const char *const nomes[] = {"Rotulo", "CheckBox", "RadioGroup", "Escala", "Memo", "Grades"};
        r << QStringLiteral("%1:%2").arg(QLatin1String(nomes[int(w.Tipo)])).arg(w.Tabela.TqtId);
    }
    return r.join(',');
}

// Searches the insurance questions of January 2010 first, then the pension questions of April
// 2010, months in which meses_data expects each questionnaire to be due. An id in both lists is
// taken from the insurance one, and an id in neither gives a default TQuestao.
TQuestao Questao(vek::sql::Connection &c, int qstid)
{
    for (const TQuestao &q : QuestoesDoMes(c, QuestionarioRiscosSeguros, Jan2010, 2))
        if (q.QstId == qstid)
            return q;
    for (const TQuestao &q : QuestoesDoMes(c, QuestionarioRiscosPrevidencia, QDate(2010, 4, 1), 1))
        if (q.QstId == qstid)
            return q;
    return {};
}

// Goes from a question id to its widgets. Without a yes/no the answer is ignored; with one, a
// negative resposta means not answered yet, 1 means Sim and any other value Não.
TAreaRisco Area(vek::sql::Connection &c, int qstid, int resposta)
{
    const TQuestao q = Questao(c, qstid);
    const auto tabelas = TabelasDaQuestao(c, qstid);
    if (!q.TemSimNao())
        return AreaSemSimNao(q, tabelas);
    // Only cell 1, 1 of the first table decides the type handed to AreaSimNao. front() requires a
    // table, so a yes/no question used here must have at least one.
    const QString tipo = ControlaColunasLinhas(c, tabelas.front().TqtId, 1, 1).Tipo;
    return AreaSimNao(q, tabelas, resposta < 0 ? std::nullopt : std::optional<bool>(resposta == 1), tipo);
}

// Counts the rows of company 05432 in one month. With qstid 0 the condition :q = 0 holds for every
// row, so the question filter drops out. The table name is pasted into the text because SQL cannot
// bind a name.
int Conta(vek::sql::Connection &c, const char *tabela, QDate mes, int qstid = 0)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE entcodigo = '05432' AND mrfmesano = :m "
                                   "AND (:q = 0 OR qstid = :q)")
                        .arg(QLatin1String(tabela)),
                    {{"m", mes}, {"q", qstid}})
        .toInt();
}

} // namespace

// QtTest calls the private slots as tests, and runs meses, areaDaResposta and itensGravados once
// for each row of the slot with the same name plus _data. The class has no fields, so no test
// depends on what another left behind in it.
class TestRiscos : public QObject {
    Q_OBJECT
private slots:
    void meses_data();
    void meses();
    void areaDaResposta_data();
    void areaDaResposta();
    void legendas();
    void itensGravados_data();
    void itensGravados();
    void gravaPorWidget();
    void falhaDeGravacao();
    void simNao();
    void limpaConteudo();
    void copiaMesAnterior();
    void copiaSemMesAnterior();
    void copiaDesfeitaNaFalha();
};

// The rows pin both sides of the rule: January 2010 is due and February is not, July is due in
// 2005 but not in 2006, August in 2004 but not in 2005.
void TestRiscos::meses_data()
{
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<bool>("seguros");
    QTest::addColumn<bool>("previdencia");
    QTest::newRow("january 2010") << Jan2010 << true << false;
    QTest::newRow("february 2010") << QDate(2010, 2, 1) << false << false;
    QTest::newRow("july 2005") << QDate(2005, 7, 1) << true << false;
    QTest::newRow("august 2005") << QDate(2005, 8, 1) << false << false;
    QTest::newRow("august 2004") << QDate(2004, 8, 1) << true << false;
    QTest::newRow("july 2006") << QDate(2006, 7, 1) << false << false;
    QTest::newRow("april 2010") << QDate(2010, 4, 1) << false << true;
}

void TestRiscos::meses()
{
    QFETCH(QDate, mes);
    QFETCH(bool, seguros);
    QFETCH(bool, previdencia);
    QCOMPARE(RiscosSegurosDisponivel(mes), seguros);
    QCOMPARE(RiscosPrevidenciaDisponivel(mes), previdencia);
    // The window answers the pension questionnaire only when told to.
    QCOMPARE(QuestionarioRiscos(3), 3);
    // Values other than 3 fall back to 5, shown with one below and one above.
    QCOMPARE(QuestionarioRiscos(0), 5);
    QCOMPARE(QuestionarioRiscos(4), 5);
    QCOMPARE(RetornaMes(1), QString("janeiro"));
    QCOMPARE(RetornaMes(3), QString("março"));
    QCOMPARE(RetornaMes(12), QString("dezembro"));
    // A number past December gives an empty name; it does not wrap round to janeiro.
    QCOMPARE(RetornaMes(13), QString());
}

// The area column is the string Descreve returns. Questions 55, 78 and 88 show that Não is not
// simply an empty area: 55 swaps grid 550 for memo 551, 78 shows nothing, and 88 opens a memo.
void TestRiscos::areaDaResposta_data()
{
    QTest::addColumn<int>("qstid");
    QTest::addColumn<int>("resposta"); // 1 Sim, 0 Não, -1 none
    QTest::addColumn<QString>("area");
    QTest::newRow("no answer: nothing") << 50 << -1 << "";
    QTest::newRow("check boxes with a number cell") << 50 << 1 << "CheckBox:67,CheckBox:68";
    QTest::newRow("Não closes the detail") << 50 << 0 << "";
    QTest::newRow("label and radio groups") << 51 << 1 << "Rotulo:509,RadioGroup:510,RadioGroup:511";
    QTest::newRow("scale 0 to 4") << 52 << 1 << "Escala:520";
    QTest::newRow("scale of table 34") << 53 << 1 << "Escala:34";
    QTest::newRow("scale 0 to 5") << 61 << 1 << "Escala:610";
    QTest::newRow("one grid table for Sim") << 55 << 1 << "Grades:550";
    QTest::newRow("Não opens the memo of the other table") << 55 << 0 << "Memo:551";
    QTest::newRow("table 138: grids and memo") << 60 << 1 << "Grades:136,Memo:138";
    QTest::newRow("memo table ends the area") << 78 << 1 << "Memo:780";
    QTest::newRow("Não to 78: no memo") << 78 << 0 << "";
    QTest::newRow("Não to 81: no memo") << 81 << 0 << "";
    QTest::newRow("Não to 88: memo") << 88 << 0 << "Memo:880";
    QTest::newRow("single memo table") << 25 << 1 << "Memo:250";
    // From here on -1 does not stand for an unanswered question: these have no yes/no, so Area
    // takes the AreaSemSimNao path and never reads the value.
    QTest::newRow("without yes/no: memo and grids") << 85 << -1 << "Memo:851,Grades:850";
    QTest::newRow("attachments: grids, no memo") << 19 << -1 << "Grades:190";
    QTest::newRow("question 17: nothing") << 17 << -1 << "";
    QTest::newRow("question 47: memo") << 47 << -1 << "Memo:470";
}

void TestRiscos::areaDaResposta()
{
    QFETCH(int, qstid);
    QFETCH(int, resposta);
    QFETCH(QString, area);
    // Built without the sample answers: the area must follow from the questionnaire's definition
    // and the answer passed in.
    vek::test::TestDb db;
    QCOMPARE(Descreve(Area(db.connection(), qstid, resposta)), area);
}

void TestRiscos::legendas()
{
    vek::test::TestDb db;
    auto &c = db.connection();
    // Sim captions for the widgets of a Sim answer, the Não caption for a Não memo.
    const TAreaRisco sim = Area(c, 50, 1);
    QCOMPARE(LegendaRisco(sim.Widgets[0].Tabela, sim.Widgets[0].Modo),
             QString("Riscos de subscrição (tarifação, aceitação e provisionamento)"));
    const TAreaRisco nao = Area(c, 55, 0);
    QCOMPARE(LegendaRisco(nao.Widgets[0].Tabela, nao.Widgets[0].Modo), QString("Justifique a não realização dos testes:"));
    // Question 47's memo carries the eleven coverages, item 11 followed by a blank line.
    const QStringList linhas = LegendaCoberturas().split('\n');
    // Eleven items and two empty strings: the line break after item 11 and the blank line behind
    // it make split() return indexes 11 and 12 as empty.
    QCOMPARE(linhas.size(), 13);
    QCOMPARE(linhas[0], QString("1. Cobertura por Sobrevivência - Beneficio Definido"));
    QCOMPARE(linhas[10], QString("11. Outras "));
    QVERIFY(linhas[11].isEmpty() && linhas[12].isEmpty());
    // The limit is hit at 62000 itself: 61999 characters still fit, 62000 do not.
    QVERIFY(!MemoExcedeLimite(QString(61999, 'x')));
    QVERIFY(MemoExcedeLimite(QString(62000, 'x')));
    // Counted as the database counts: a character of two UTF-16 units is one.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    // 61998 letters and the emoji are 62000 UTF-16 units but 61999 characters, so the text fits; a
    // check on QString::size() would refuse it. One more letter makes 62000 characters.
    QVERIFY(!MemoExcedeLimite(QString(61998, 'x') + emoji));
    QVERIFY(MemoExcedeLimite(QString(61999, 'x') + emoji));
}

// valor is the stored text and item the zero-based position ticked, -1 for none. The position is
// the distance from the first number of the scale: on 5 to 10, a stored 7 is item 7 - 5 = 2.
// Values off the scale differ by scale: the first item is ticked on 0-4 and on table 34, none on
// 0-5.
void TestRiscos::itensGravados_data()
{
    QTest::addColumn<int>("qstid");
    QTest::addColumn<QString>("itens");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("item");
    QTest::newRow("0-4: stored 3") << 52 << "0,1,2,3,4" << "3" << 3;
    QTest::newRow("0-4: out of range ticks 0") << 52 << "0,1,2,3,4" << "7" << 0;
    QTest::newRow("0-4: nothing stored ticks 0") << 52 << "0,1,2,3,4" << "" << 0;
    QTest::newRow("table 34: stored 7") << 53 << "5,6,7,8,9,10" << "7" << 2;
    QTest::newRow("table 34: stored 10") << 53 << "5,6,7,8,9,10" << "10" << 5;
    QTest::newRow("table 34: stored 3 ticks 5") << 53 << "5,6,7,8,9,10" << "3" << 0;
    QTest::newRow("table 69: stored 6") << 54 << "5,6,7,8,9,10" << "6" << 1;
    QTest::newRow("0-5: stored 5") << 61 << "0,1,2,3,4,5" << "5" << 5;
    QTest::newRow("0-5: stored 9 ticks none") << 61 << "0,1,2,3,4,5" << "9" << -1;
}

void TestRiscos::itensGravados()
{
    QFETCH(int, qstid);
    QFETCH(QString, itens);
    QFETCH(QString, valor);
    QFETCH(int, item);
    vek::test::TestDb db;
    // The answer Sim opens the detail, and each question in the rows has its scale as the first
    // widget.
    const TAreaRisco a = Area(db.connection(), qstid, 1);
    QCOMPARE(ItensEscala(a.Widgets.at(0)).join(','), itens);
    QCOMPARE(ItemEscala(a.Widgets.at(0), valor), item);
}

void TestRiscos::gravaPorWidget()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    // Company and month are fixed here, so the writes below name only question and table.
    TServicoRespostas s(db.connection(), "05432", Jan2010);
    TRespostasRiscos r(s);
    // Check box: "1", unticking deletes.
    r.GravaCheckBox(50, 68, true);
    QCOMPARE(r.Valor11(50, 68), QString("1"));
    r.GravaCheckBox(50, 67, false);
    // Only the row of table 68 is left for question 50: an unticked box is a missing row, not a
    // stored "0".
    QCOMPARE(Conta(db.connection(), "Respostas", Jan2010, 50), 1);
    // Radio group: "1" Sim, "0" Não, shown back as the item they select.
    r.GravaRadioGroup(51, 510, true);
    r.GravaRadioGroup(51, 511, false);
    // The items run Sim, Não, so a stored "1" is item 0 and a stored "0" is item 1. Text that is
    // neither selects no item.
    QCOMPARE(ItemRadioGroup(r.Valor11(51, 510)), 0);
    QCOMPARE(ItemRadioGroup(r.Valor11(51, 511)), 1);
    QCOMPARE(ItemRadioGroup("x"), -1);
    // Scale and memo: the text, overwritten on the same row; empty deletes.
    r.Grava11(52, 520, "4");
    QCOMPARE(r.Valor11(52, 520), QString("4"));
    r.Grava11(25, 250, "");
    QCOMPARE(Conta(db.connection(), "Respostas", Jan2010, 25), 0);
    // Other months are untouched.
    QCOMPARE(Conta(db.connection(), "Respostas", Dez2009, 25), 1);
}

void TestRiscos::falhaDeGravacao()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    // The triggers make the database itself refuse both kinds of write, and their text 'disk' must
    // come back as the Detalhe of the error. They are created after the sample is loaded, since
    // they would block its rows too.
    db.exec("CREATE TRIGGER falha_upd BEFORE UPDATE ON Respostas BEGIN SELECT RAISE(ABORT, 'disk'); END;"
            "CREATE TRIGGER falha_ins BEFORE INSERT ON Respostas BEGIN SELECT RAISE(ABORT, 'disk'); END;");
    TServicoRespostas s(db.connection(), "05432", Jan2010);
    TRespostasRiscos r(s);
    // An update (attachment of question 19) and an insert fail alike, with the
    // message; the stored value stays.
    for (int qstid : {19, 52}) {
        const int tqtid = qstid == 19 ? 190 : 520;
        // Read before the attempt, so the same comparison serves a cell with an answer and one
        // without.
        const QString antes = r.Valor11(qstid, tqtid);
        try {
            r.Grava11(qstid, tqtid, "/tmp/novo.jpg");
            // Without this line a write that went through would skip the catch block, and the
            // missing error would go unnoticed.
            QFAIL("no error");
        } catch (const EVekError &e) {
            QCOMPARE(e.message(), QString("Ocorreu um erro na gravação do registro!\n\nA base de dados recusou a "
                                          "operação.\n\nDetalhe: disk"));
        }
        QCOMPARE(r.Valor11(qstid, tqtid), antes);
    }
}

// RespondeSimNao returns true when the answer differs from the stored one, and a first answer
// counts as a change. Question 55 starts as Sim with two stored answers. Question 25 is never
// answered here, so its count at the end shows that clearing stays within one question.
void TestRiscos::simNao()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    auto &c = db.connection();
    TServicoRespostas s(c, "05432", Jan2010);
    TRespostasRiscos r(s);
    // The stored answer again (a click on the selected button): nothing goes.
    QVERIFY(!r.RespondeSimNao(55, true));
    QCOMPARE(Conta(c, "Respostas", Jan2010, 55), 2);
    // Sim to Não: the question's answers go.
    QVERIFY(r.RespondeSimNao(55, false));
    QCOMPARE(Conta(c, "Respostas", Jan2010, 55), 0);
    // The yes/no answer is kept apart from the detail: it turns to "N" while the question's rows
    // in Respostas go.
    QCOMPARE(*s.SimNao(55), QString("N"));
    // A first answer is stored.
    QVERIFY(r.RespondeSimNao(60, true));
    QCOMPARE(*s.SimNao(60), QString("S"));
    QCOMPARE(Conta(c, "Respostas", Jan2010, 25), 1);
}

// LimpaConteudo takes a question and the table of its memo. Question 85 is the special case:
// passing memo table 851 also removes the answers of grid table 850.
void TestRiscos::limpaConteudo()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    auto &c = db.connection();
    TServicoRespostas s(c, "05432", Jan2010);
    TRespostasRiscos r(s);
    // Question 85: every answer, the grid's too.
    r.LimpaConteudo(85, 851);
    QCOMPARE(Conta(c, "Respostas", Jan2010, 85), 0);
    // Another question: only the memo's cell.
    r.Grava11(60, 136, "5,00");
    r.Grava11(60, 138, "comentário");
    r.LimpaConteudo(60, 138);
    QCOMPARE(r.Valor11(60, 138), QString());
    QCOMPARE(r.Valor11(60, 136), QString("5,00"));
}

// December's answers replace January's after the confirmation; Cancel leaves
// January as it was; other questionnaires stay.
void TestRiscos::copiaMesAnterior()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    auto &c = db.connection();
    // Question 1 belongs to another questionnaire, so this row must outlive the copy. It also
    // stays among the copied rows when their resid numbers are checked for duplicates.
    db.exec("INSERT INTO Respostas (resid, entcodigo, mrfmesano, qstid, tqtid, resvalor, ctaid, ltaid) VALUES "
            "(50, '05432', '2010-01-01', 1, 101, '3,00', 1011, 1011)");
    // Counted after the insert, so the extra row is part of the figure that Cancel must preserve.
    const int janeiro = Conta(c, "Respostas", Jan2010);
    {
        vek::test::DialogScript script;
        script.message(MessageType::Warning,
                       "Todas as respostas do Questionário de Riscos do mês de janeiro serão substituídas pelas do "
                       "mês anterior, Confirma?",
                       Answer::Cancel);
        QVERIFY(!CopiaMesAnterior(c, "05432", QuestionarioRiscosSeguros, Jan2010));
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(Conta(c, "Respostas", Jan2010), janeiro);

    vek::test::DialogScript script;
    // Only the start of the text is given here; the full wording was checked with Cancel above.
    script.message(MessageType::Warning, "Todas as respostas do Questionário de Riscos do mês de janeiro", Answer::Ok);
    QVERIFY(CopiaMesAnterior(c, "05432", QuestionarioRiscosSeguros, Jan2010));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Both counts are limited to the questionnaire, so the row of question 1 does not upset the
    // comparison.
    QCOMPARE(ContaRespostasQuestionario(c, "05432", QuestionarioRiscosSeguros, Jan2010),
             ContaRespostasQuestionario(c, "05432", QuestionarioRiscosSeguros, Dez2009));
    TServicoRespostas jan(c, "05432", Jan2010);
    QCOMPARE(TRespostasRiscos(jan).Valor11(53, 34), QString("7"));
    QCOMPARE(*jan.SimNao(78), QString("N"));
    // No yes/no answer to 50 may be left: the copy replaces the month and does not merge into it.
    QVERIFY(!jan.SimNao(50));
    QCOMPARE(Conta(c, "Respostas", Jan2010, 1), 1);
    // Numbered after the month's largest resid, one number each.
    QCOMPARE(c.scalar("SELECT COUNT(DISTINCT resid) FROM Respostas WHERE entcodigo = '05432' "
                      "AND mrfmesano = '2010-01-01'")
                 .toInt(),
             Conta(c, "Respostas", Jan2010));
    // December keeps its three answers of the questionnaire.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM Respostas WHERE entcodigo = '05432' AND mrfmesano = :m "
                      "AND qstid IN (SELECT qstid FROM Questoes WHERE questid = :q)",
                      {{"m", Dez2009}, {"q", QuestionarioRiscosSeguros}})
                 .toInt(),
             3);
}

// The box depends on both months: an empty source month ends the copy with a notice, and an empty
// target month is asked about with "Serão copiadas" where a filled one gets "serão substituídas".
void TestRiscos::copiaSemMesAnterior()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    auto &c = db.connection();
    {
        // Nothing in December 2010: only the box.
        vek::test::DialogScript script;
        script.message(MessageType::Warning, "O Questionário não foi preenchido no mês anterior");
        QVERIFY(!CopiaMesAnterior(c, "05432", QuestionarioRiscosSeguros, QDate(2011, 1, 1)));
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // January of the year before December: copied into an empty month.
    db.exec("DELETE FROM Respostas WHERE mrfmesano = '2010-01-01'; DELETE FROM RespostasSimNao WHERE mrfmesano = "
            "'2010-01-01'");
    vek::test::DialogScript script;
    script.message(MessageType::Warning,
                   "Serão copiadas todas as respostas do Questionário de Riscos do mês de dezembro para o mês de "
                   "janeiro, Confirma?",
                   Answer::Ok);
    QVERIFY(CopiaMesAnterior(c, "05432", QuestionarioRiscosSeguros, Jan2010));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The month was empty, so these totals are purely what came from December: the three answers
    // counted in copiaMesAnterior and four yes/no answers.
    QCOMPARE(Conta(c, "Respostas", Jan2010), 3);
    QCOMPARE(Conta(c, "RespostasSimNao", Jan2010), 4);
}

// The trigger blocks only RespostasSimNao, so the copy fails when it inserts the yes/no answers.
// Whatever it had already deleted or written in either table by then must be undone.
void TestRiscos::copiaDesfeitaNaFalha()
{
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    auto &c = db.connection();
    db.exec("CREATE TRIGGER falha BEFORE INSERT ON RespostasSimNao BEGIN SELECT RAISE(ABORT, 'disk'); END;");
    const int respostas = Conta(c, "Respostas", Jan2010), simNao = Conta(c, "RespostasSimNao", Jan2010);
    vek::test::DialogScript script;
    script.message(MessageType::Warning, "Todas as respostas", Answer::Ok);
    QVERIFY_THROWS_EXCEPTION(vek::Exception, CopiaMesAnterior(c, "05432", QuestionarioRiscosSeguros, Jan2010));
    QCOMPARE(Conta(c, "Respostas", Jan2010), respostas);
    QCOMPARE(Conta(c, "RespostasSimNao", Jan2010), simNao);
    TServicoRespostas jan(c, "05432", Jan2010);
    // Equal counts could also come from December's rows standing in for January's, so one January
    // text is compared as well.
    QCOMPARE(TRespostasRiscos(jan).Valor11(25, 250),
             QString("A política de riscos foi aprovada pelo conselho em novembro."));
}

// QTEST_MAIN supplies main(). The moc output is included after it because the Q_OBJECT class is
// declared in this source file and not in a header.
QTEST_MAIN(TestRiscos)
#include "tst_riscos.moc"
