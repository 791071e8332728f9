/*
 * Qt Test cases for the compiler that turns validation rules, written as expressions over
 * #TABLE.FIELD variables and @FUNCTION{...} calls, into SQL text. Before each case or data row,
 * init builds a new test database with small tables and a TdmValidaRegras bound to it. The early
 * tests call the parsing and translation steps directly. The later ones insert a row into REGRAS,
 * compile it by number, and read the outcome back from REGSQLEXP, REGNUMCAMPOSPIVOT and the
 * RegrasDetalhes rows, sometimes running the compiled text too. The last test covers the batch
 * calls, with scripted answers to their questions.
 */
#include "frame/Global.h"
#include "platform/sql/Query.h"
#include "support/DialogScript.h"
#include "platform/sql/Values.h"
#include "support/Referencia.h"
#include "support/TestDb.h"
#include "validation/ServicosValidacao.h"
#include "validation/ValidaRegras.h"

#include <QtTest>

using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// A rule of the fixture; empty texts are stored as NULL.
struct Regra {
    // The cases build this struct by position, so the field order is part of every braced list
    // below: id, type, operator, two expressions, pivot, key count, then the two flags.
    int id;
    QString tipo;
    QString operador;
    QString exp1;
    QString exp2;
    QString pivot{};
    // In these cases it counts the leading pivot columns that act as keys: 1 for a pivot of
    // RAMCODIGO and NOME makes RAMCODIGO the key.
    int chaves = 0;
    // "S" marks a programmed rule, whose compiled SQL is emptied instead of built; see
    // regrasNaoMontadas.
    QString validaProg = "N";
    bool tratado = false;
};

// Only a text of length zero becomes NULL. A single blank is stored as it is, which the "empty
// second operand" case relies on.
QVariant ouNulo(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// Stores the rule as if it had been compiled before: 'velho', a pivot count of 9 and one 'antigo'
// detail row. A test can then tell a column that was rewritten from one that was left alone,
// because a compilation in these cases does not produce those values.
void insere(vek::sql::Connection &c, const Regra &r)
{
    // The boolean columns hold -1 for true and 0 for false. REGTEMPIVOT is derived from the pivot
    // text, so the flag and the text always agree in the fixture.
    c.execute("INSERT INTO REGRAS (REGID, REGTIPO, OPCODIGO, REGEXPOP1, REGEXPOP2, REGTEMPIVOT, REGSQLPIVOT, "
              "REGNUMCHAVESPIVOT, REGVALIDAPROG, REGTRATADOPELOPROG, REGSQLEXP, REGNUMCAMPOSPIVOT) "
              "VALUES (:id, :tipo, :op, :e1, :e2, :tem, :pivot, :chaves, :prog, :tratado, 'velho', 9)",
              {{"id", r.id}, {"tipo", r.tipo}, {"op", r.operador}, {"e1", ouNulo(r.exp1)}, {"e2", ouNulo(r.exp2)},
               {"tem", r.pivot.isEmpty() ? 0 : -1}, {"pivot", ouNulo(r.pivot)}, {"chaves", r.chaves},
               {"prog", r.validaProg}, {"tratado", r.tratado ? -1 : 0}});
    // a detail row of an earlier compilation
    c.execute("INSERT INTO RegrasDetalhes (regId, rgcPosExp, cmpID, rgcsqlOp, rgcRef) VALUES (:id, 0, 1, 'antigo', 0)",
              {{"id", r.id}});
}

// Detail rows of a rule in insertion order: "pos|table.field text|cmpID|quaId|ref".
QStringList detalhes(vek::sql::Connection &c, int regra)
{
    // Each row is rendered as rgcPosExp|cmpID|quaId|rgcRef|rgcsqlOp, so the row that insere adds
    // reads 0|1|null|0|antigo. Ordering by rowid makes the write order itself part of what the
    // tests compare.
    vek::sql::Query q(c, "SELECT rgcPosExp, cmpID, quaId, rgcRef, rgcsqlOp FROM RegrasDetalhes WHERE regId = :r ORDER BY rowid");
    q.bind("r", regra);
    q.exec();
    QStringList r;
    while (q.next())
        r << QStringLiteral("%1|%2|%3|%4|%5")
                 .arg(q.value(0).toString(), q.value(1).toString(),
                      q.value(2).isNull() ? QStringLiteral("null") : q.value(2).toString(), q.value(3).toString(),
                      q.value(4).toString());
    return r;
}

// Gives an empty string for a NULL column as well as for an empty text. A test that must tell them
// apart has to ask the database, as regrasNaoMontadas does.
QString sqlRegra(vek::sql::Connection &c, int regra)
{
    return c.scalar("SELECT REGSQLEXP FROM REGRAS WHERE REGID = :r", {{"r", regra}}).toString();
}

} // namespace

// QTest runs the private slots as tests in the order declared and pairs each X with its X_data by
// name, so renaming one without the other leaves the test without its rows.
class TestValidaRegras : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void proximoElemento_data();
    void proximoElemento();
    void interpretaVariavel_data();
    void interpretaVariavel();
    void traduzFuncao_data();
    void traduzFuncao();
    void traduzOperando_data();
    void traduzOperando();
    void exemploCompleto();
    void formasDaVariavel_data();
    void formasDaVariavel();
    void regrasRecusadas_data();
    void regrasRecusadas();
    void regrasNaoMontadas();
    void regraCondicional();
    void regraObrigatoria_data();
    void regraObrigatoria();
    void regraObrigatoriaRecusada_data();
    void regraObrigatoriaRecusada();
    void lotes();

private:
    // dm keeps using this database's connection, so db must outlive it. Declaring db first also
    // gives that order when the members are destroyed, since destruction runs in reverse.
    std::unique_ptr<vek::test::TestDb> db;
    std::unique_ptr<TdmValidaRegras> dm;
    // The SQL texts of the variables of the fixture, as the compiler writes them.
    static QString valorT1(const QString &campo, const QString &mes = ":MRFMESANO")
    {
        // Only entity and month are restricted, so all RAMCODIGO rows of the month are summed:
        // column A gives 10 + 5 = 15 for August. The parameter name carries the month shift, _X1
        // for one month back and _2 for two months ahead.
        return QStringLiteral("(SELECT COALESCE(SUM(X.%1), 0) FROM T1 X WHERE X.ENTCODIGO = :ENTCODIGO AND "
                              "X.MRFMESANO = %2)")
            .arg(campo, mes);
    }
};

// QTest calls this before each data row as well, so rows inserted or rules compiled by one row
// cannot reach the next.
void TestValidaRegras::init()
{
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2009, 8, 1)});
    db = std::make_unique<vek::test::TestDb>();
    // REGRAS is emptied so that the tests can count rules and run whole batches over their own
    // rows only. Of the new columns only T1.A is catalogued, as field 7001 with quaID 36; T1.C and
    // T2.B are left out on purpose, to give detail rows with cmpID 0 and a null quaId. The rows of
    // July and of entity 09999 show whether the month and entity conditions take effect: without
    // the latter, A would sum to 115.
    db->exec("DELETE FROM REGRAS; DELETE FROM RegrasDetalhes;"
             "CREATE TABLE T1 (ENTCODIGO VARCHAR(5), MRFMESANO DATE, RAMCODIGO VARCHAR(2), A REAL, C REAL, "
             "  PRIMARY KEY (ENTCODIGO, MRFMESANO, RAMCODIGO));"
             "CREATE TABLE T2 (ENTCODIGO VARCHAR(5), MRFMESANO DATE, B REAL, PRIMARY KEY (ENTCODIGO, MRFMESANO));"
             "INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, quaID, cmpTitulo) VALUES (7001, 'A', 'T1', 36, 'A de T1');"
             "INSERT INTO T1 VALUES ('01234', '2009-08-01', '10', 10, 3), ('01234', '2009-08-01', '20', 5, 4),"
             "  ('01234', '2009-07-01', '10', 2, 0), ('09999', '2009-08-01', '10', 100, 100);"
             "INSERT INTO T2 VALUES ('01234', '2009-07-01', 40), ('01234', '2009-08-01', 1);");
    dm = std::make_unique<TdmValidaRegras>();
    dm->DefineConexao(&db->connection());
}

void TestValidaRegras::cleanup()
{
    // The module goes first because it holds a pointer to the connection owned by db.
    dm.reset();
    db.reset();
}

// Positions count from 1, so that 0 can mean that the text holds neither a variable nor a
// function.
void TestValidaRegras::proximoElemento_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("posicao");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("none") << "A + 1" << 0;
    // The # is the third character and comes before the @, so the answer is 3: the nearer mark
    // wins, whatever its kind.
    QTest::newRow("variable first") << "x #T.A @MAX{}" << 3;
    QTest::newRow("function first") << "@MAX{#T.A, 1}" << 1;
}

void TestValidaRegras::proximoElemento()
{
    QFETCH(QString, texto);
    QFETCH(int, posicao);
    QCOMPARE(ProximoElemento(texto), posicao);
}

// The texts come without the leading #. A reference in closed brackets is taken out of Campo but
// stays in CampoRef; without one, both are equal and Referencia is an invalid QVariant.
void TestValidaRegras::interpretaVariavel_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("campoRef");
    QTest::addColumn<QVariant>("referencia");
    QTest::addColumn<bool>("percentual");
    QTest::newRow("plain") << "t.a" << "t" << "a" << "a" << QVariant() << false;
    QTest::newRow("reference") << "T.A[1]" << "T" << "A" << "A[1]" << QVariant(1) << false;
    QTest::newRow("percent") << "T.A[%5]" << "T" << "A" << "A[%5]" << QVariant(5) << true;
    QTest::newRow("blanks inside") << "T.A[ 12 ]" << "T" << "A" << "A[ 12 ]" << QVariant(12) << false;
    // Text that is not a number gives a valid reference of 0, which differs from having no
    // reference at all.
    QTest::newRow("not a number") << "T.A[X]" << "T" << "A" << "A[X]" << QVariant(0) << false;
    // The first dot ends the table name and everything after it belongs to the field.
    QTest::newRow("two dots") << "T.A.B" << "T" << "A.B" << "A.B" << QVariant() << false;
    QTest::newRow("bracket not closed") << "T.A[1" << "T" << "A[1" << "A[1" << QVariant() << false;
}

void TestValidaRegras::interpretaVariavel()
{
    QFETCH(QString, texto);
    QFETCH(QString, tabela);
    QFETCH(QString, campo);
    QFETCH(QString, campoRef);
    QFETCH(QVariant, referencia);
    QFETCH(bool, percentual);
    const TVariavel v = InterpretaVariavel(texto);
    QCOMPARE(v.Tabela, tabela);
    QCOMPARE(v.TabelaSQL, tabela.toUpper());
    QCOMPARE(v.Campo, campo);
    QCOMPARE(v.CampoRef, campoRef);
    // Validity is compared before the number because toInt gives 0 for an invalid QVariant, which
    // would look the same as the 0 of "T.A[X]".
    QCOMPARE(v.Referencia.isValid(), referencia.isValid());
    if (referencia.isValid())
        QCOMPARE(v.Referencia.toInt(), referencia.toInt());
    QCOMPARE(v.Percentual, percentual);
}

// Type 1 gives the IIF forms and type 2, the rows named "server", the CASE forms. Function names
// match in any letter case, and a wrong number of arguments is reported in the same way as an
// unknown name.
void TestValidaRegras::traduzFuncao_data()
{
    QTest::addColumn<int>("tipoBanco");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("argumentos");
    QTest::addColumn<QString>("esperado"); // "!": "Função desconhecida"
    QTest::newRow("MAX") << 1 << "max" << "a, b" << "IIF(a > b, a, b)";
    // Arguments are trimmed and empty ones dropped before they are counted, so " a ,, b ," still
    // makes the two that MAX needs.
    QTest::newRow("MAX with empty arguments dropped") << 1 << "MAX" << " a ,, b ," << "IIF(a > b, a, b)";
    QTest::newRow("MAX of three") << 1 << "MAX" << "a, b, c" << "!";
    QTest::newRow("MIN") << 1 << "Min" << "a, b" << "IIF(a < b, a, b)";
    QTest::newRow("MIN of one") << 1 << "MIN" << "a" << "!";
    // The inner IIF gives the smaller of b and c, and the outer one the larger of that and a. With
    // a = 1, b = 2, c = 3 the inner gives 2, and 2 is the result.
    QTest::newRow("MAXMIN") << 1 << "MAXMIN" << "a, b, c" << "IIF(a > IIF(b < c, b, c), a, IIF(b < c, b, c))";
    QTest::newRow("MINLRT") << 1 << "MINLRT" << "a, b"
                            << "IIF(a < 0.3*b/100 and a/(3*b/100) < 0.075, 0.075*b/100,\r"
                               "IIF(a < 0.3*b/100 and a/(3*b/100) > 0.075, 0.3*b/100,0.3*b/100))";
    QTest::newRow("IF") << 1 << "IF" << "a > 0, b, c" << "IIF(a > 0, b, c)";
    QTest::newRow("IF of two") << 1 << "IF" << "a, b" << "!";
    QTest::newRow("ENTCODIGO") << 1 << "ENTCODIGO" << "x" << "ENTCODIGO";
    QTest::newRow("ENTCODIGO without argument") << 1 << "ENTCODIGO" << "" << "!";
    // The result brings its own slash, so an expression writes "x @DIV{y}" with no operator
    // between them. A divisor that is not above 0 is replaced by 1, which keeps a zero out of the
    // division.
    QTest::newRow("DIV") << 1 << "DIV" << "a - b" << "/ IIF(a - b > 0, a - b, 1)";
    QTest::newRow("DIV of two") << 1 << "DIV" << "a, b" << "!";
    // SQL takes its argument as one whole text. Splitting it at commas, as for the other
    // functions, would cut the literal 'x, y' in two.
    QTest::newRow("SQL keeps blanks and literals") << 1 << "SQL" << " SELECT A, 'x, y' FROM T "
                                                   << "(SELECT A, 'x, y' FROM T)";
    // Only the first argument is looked up, in any letter case; the second is ignored.
    QTest::newRow("ID") << 1 << "ID" << "ativoTotal, outro" << "1503";
    // A name missing from the catalogue gives an empty text, not an exception, so the expected
    // value here is empty and not "!".
    QTest::newRow("ID not catalogued") << 1 << "ID" << "NADA" << "";
    QTest::newRow("ID without argument") << 1 << "ID" << "" << "!";
    QTest::newRow("unknown") << 1 << "SOMA" << "a, b" << "!";
    QTest::newRow("server MAX") << 2 << "MAX" << "a, b" << "CASE WHEN a > b THEN a ELSE b END";
    QTest::newRow("server MAXMIN") << 2 << "MAXMIN" << "a, b, c"
                                   << "CASE WHEN a < b AND b < c THEN b WHEN a < c AND c < b THEN c ELSE a END";
    QTest::newRow("server MINLRT") << 2 << "MINLRT" << "a, b"
                                   << "CASE WHEN (a < 0.3*b/100) and (a/(3*b/100) < 0.075) THEN 0.075*b/100 \r"
                                      "WHEN (a < 0.3*b/100) and (a/(3*b/100) > 0.075) THEN 0.3*b/100\r"
                                      "ELSE 0.3*b/100 END";
    QTest::newRow("server IF") << 2 << "IF" << "a, b, c" << "CASE WHEN a THEN b ELSE c END";
    QTest::newRow("server ENTCODIGO") << 2 << "ENTCODIGO" << "x" << "ENTCODIGOVEK";
    QTest::newRow("server DIV") << 2 << "DIV" << "a" << "/ CASE WHEN a > 0 THEN a ELSE 1 END";
}

void TestValidaRegras::traduzFuncao()
{
    QFETCH(int, tipoBanco);
    QFETCH(QString, nome);
    QFETCH(QString, argumentos);
    QFETCH(QString, esperado);
    dm->TipoBanco = tipoBanco;
    // "!" cannot be mistaken for a translation, while an empty expected text is a real result of
    // ID; that is why the marker is not simply an empty string.
    if (esperado != "!") {
        QCOMPARE(dm->TraduzFuncao(nome, argumentos), esperado);
        return;
    }
    try {
        dm->TraduzFuncao(nome, argumentos);
        QFAIL("no exception");
    } catch (const EVek &e) {
        QCOMPARE(e.message(), QString("Função desconhecida"));
    }
}

void TestValidaRegras::traduzOperando_data()
{
    // %A, %C: the texts of T1.A and T1.C; %P: T1.A of the month before.
    QTest::addColumn<QString>("expressao");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("linhas"); // cmpID|quaId|ref|text, in insertion order
    // Variables are matched without regard to letter case, so both spellings share one detail row
    // although the text is inserted twice. Each inserted text ends with a line break.
    QTest::newRow("same variable twice gives one row") << "#T1.A + #t1.a" << "%A\n + %A\n" << QStringList{"7001|36|0|%A"};
    // T1.C sorts after T1.A, so its row is written first. Having no catalogue entry, it gets cmpID
    // 0 and a null quaId.
    QTest::newRow("rows in descending key order; uncatalogued field")
        << "#T1.A - #T1.C" << "%A\n - %C\n" << QStringList{"0|null|0|%C", "7001|36|0|%A"};
    // #T1.A is the beginning of #T1.A[1]. Were the shorter key replaced first, the longer one
    // would become the text of the current month followed by a stray "[1]"; descending order
    // handles the longer key first.
    QTest::newRow("a key that begins another is replaced after it")
        << "#T1.A - #T1.A[1]" << "%A\n - %P\n" << QStringList{"7001|36|1|%P", "7001|36|0|%A"};
    // The blanks on both sides of [nota] remain, hence two of them before the plus sign. The
    // literal turns into '[X]' only because the test passes the expression in upper case.
    QTest::newRow("text left in brackets is deleted, literals kept")
        << "#T1.A [nota] + LENGTH('[x]')" << "%A\n  + LENGTH('[X]')" << QStringList{"7001|36|0|%A"};
    // MAX repeats each argument, so the whole DIV text appears twice. The commas inside that text
    // do not count as separators of MAX, which still sees two arguments.
    QTest::newRow("DIV nested in MAX") << "@MAX{@DIV{#T1.A}, 0}"
                                       << "IIF(/ IIF(%A\n > 0, %A\n, 1) > 0, / IIF(%A\n > 0, %A\n, 1), 0)"
                                       << QStringList{"7001|36|0|%A"};
    QTest::newRow("function inside a sub-query")
        << "@SQL{SELECT COUNT(*) FROM VALORESBALANDEMON WHERE CMPID = @ID{ATIVOTOTAL}}"
        << "(SELECT COUNT(*) FROM VALORESBALANDEMON WHERE CMPID = 1503)" << QStringList{};
    QTest::newRow("ID not catalogued") << "@ID{NADA} + 1" << " + 1" << QStringList{};
}

// Calls the translation of a single operand without a compiled rule around it, so the test itself
// has to supply what MontaSqlRegra would have set up.
void TestValidaRegras::traduzOperando()
{
    QFETCH(QString, expressao);
    QFETCH(QString, sql);
    QFETCH(QStringList, linhas);
    // Takes its argument by value because replace changes the string in place.
    const auto textos = [](QString s) {
        return s.replace("%A", valorT1("A")).replace("%C", valorT1("C")).replace("%P", valorT1("A", ":MRFMESANO_X1"));
    };
    // The detail rows are written under this number. No such rule exists in REGRAS, and none is
    // needed for this step.
    dm->RegraAtual = 9005;
    ParametrosPadraoCompilacao(db->connection(), dm->Parametros);
    // The entry already in the list proves that the translation is appended and that earlier
    // operands stay as they were.
    QStringList saida{"antes"};
    const TListaVariaveis vars = dm->TraduzOperando(saida, "=", expressao.toUpper(), {}, 1);
    QCOMPARE(saida.size(), 2);
    QCOMPARE(saida[1], textos(sql));
    QCOMPARE(int(vars.size()), int(linhas.size()));
    QStringList esperadas;
    // The leading 1 is the operand position passed to TraduzOperando, which ends up in rgcPosExp.
    for (const QString &l : linhas)
        esperadas << "1|" + textos(l);
    QCOMPARE(detalhes(db->connection(), 9005), esperadas);
}

void TestValidaRegras::exemploCompleto()
{
    // A value rule without pivot: @max{#t1.a, #t2.b[1]} against #t1.c @div{#t1.a}.
    vek::sql::Connection &c = db->connection();
    // The expressions are in lower case while the expected SQL is in upper case: the compiler
    // converts them itself, unlike TraduzOperando, whose test converts them beforehand.
    insere(c, {9001, "V", "=", "@max{#t1.a, #t2.b[1]}", "#t1.c @div{#t1.a}"});
    dm->MontaSqlRegra(9001);
    const QString S1 = valorT1("A");
    const QString S2 = "(SELECT COALESCE(SUM(X.B), 0) FROM T2 X WHERE X.ENTCODIGO = :ENTCODIGO AND X.MRFMESANO = :MRFMESANO_X1)";
    const QString S3 = valorT1("C");
    QCOMPARE(sqlRegra(c, 9001), "SELECT IIF(" + S1 + "\n > " + S2 + "\n, " + S1 + "\n, " + S2 + "\n)\n AS C0, " + S3
                                 + "\n / IIF(" + S1 + "\n > 0, " + S1 + "\n, 1)\n AS C1  FROM CONSTS");
    // Positions 0 and 1 are the two operands. Within each, the rows follow descending key order,
    // so T2.B[1] precedes T1.A, and T1.A is recorded once per operand. The 'antigo' row is gone.
    QCOMPARE(detalhes(c, 9001), QStringList({"0|0|null|1|" + S2, "0|7001|36|0|" + S1, "1|0|null|0|" + S3, "1|7001|36|0|" + S1}));
    QCOMPARE(c.scalar("SELECT REGNUMCAMPOSPIVOT FROM REGRAS WHERE REGID = 9001").toInt(), 0);

    // Run for 01234 in August 2009: max(15, 40) against 7 / 15.
    TParametros p;
    p.Define("ENTCODIGO", "01234");
    p.Define("MRFMESANO", QDate(2009, 8, 1));
    // The 40 comes from the July row of T2, since [1] reaches one month back; August alone would
    // give 1 and make 15 the maximum. The second operand is (3 + 4) divided by (10 + 5).
    vek::sql::Query q(c, p.SubstituiParametros(c, sqlRegra(c, 9001)));
    q.exec();
    QVERIFY(q.next());
    QCOMPARE(q.value("C0").toDouble(), 40.0);
    QCOMPARE(q.value("C1").toDouble(), 7.0 / 15.0);
}

void TestValidaRegras::formasDaVariavel_data()
{
    QTest::addColumn<QString>("expressao");
    QTest::addColumn<QStringList>("chaves");
    QTest::addColumn<int>("cmpId");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<double>("valor"); // for 01234 in August 2009, RAMCODIGO 10
    QTest::newRow("horizontal column")
        << "#T1.A" << QStringList{} << 7001 << valorT1("A") << 15.0;
    // A pivot key adds a condition on the alias V, so the sum covers only the pivot row's
    // RAMCODIGO: 10 here instead of 15.
    QTest::newRow("pivot key") << "#T1.A" << QStringList{"RAMCODIGO"} << 7001
                               << "(SELECT COALESCE(SUM(X.A), 0) FROM T1 X WHERE X.ENTCODIGO = :ENTCODIGO AND "
                                  "X.MRFMESANO = :MRFMESANO AND X.RAMCODIGO = V.RAMCODIGO)"
                               << 10.0;
    QTest::newRow("month before") << "#T1.A[1]" << QStringList{} << 7001 << valorT1("A", ":MRFMESANO_X1") << 2.0;
    // A negative reference looks ahead. October 2009 has no rows, and COALESCE turns the missing
    // sum into 0.
    QTest::newRow("month after") << "#T1.A[-2]" << QStringList{} << 7001 << valorT1("A", ":MRFMESANO_2") << 0.0;
    // A is 15 in August and 2 in July: (15 - 2) * 100 / 2 = 650.
    QTest::newRow("percent") << "#T1.A[%1]" << QStringList{} << 7001
                             << "(SELECT IIF(B.ANTERIOR = 0, 0, (B.ATUAL - B.ANTERIOR) * 100.0 / B.ANTERIOR) FROM (SELECT "
                                    + valorT1("A") + " AS ATUAL, " + valorT1("A", ":MRFMESANO_X1") + " AS ANTERIOR) AS B)"
                             << 650.0;
    // C is 0 in July, so the IIF gives 0 instead of dividing by it. The null text means that only
    // the value is checked; an empty non-null text would be compared.
    QTest::newRow("percent without base") << "#T1.C[%1]" << QStringList{} << 0 << QString() << 0.0;
    // In a vertical table the field name selects rows through its CMPID, not a column. Of the
    // three rows the test inserts, only the 'N' row of August counts: the 'S' row with 7 and the
    // July row with 900 must stay out.
    QTest::newRow("vertical field")
        << "#ValoresBalanDemon.AtivoTotal" << QStringList{} << 1503
        << "(SELECT COALESCE(SUM(X.VDRVALOR), 0) FROM VALORESBALANDEMON X WHERE X.CMPID = 1503 AND X.ENTCODIGO = "
           ":ENTCODIGO AND X.MRFMESANO = :MRFMESANO AND X.VALSITUPLANO = :VALSITUPLANO)"
        << 1000.0;
}

void TestValidaRegras::formasDaVariavel()
{
    QFETCH(QString, expressao);
    QFETCH(QStringList, chaves);
    QFETCH(int, cmpId);
    QFETCH(QString, sql);
    QFETCH(double, valor);
    vek::sql::Connection &c = db->connection();
    db->exec("INSERT INTO ValoresBalanDemon VALUES ('01234', '2009-08-01', 'N', 1503, 1000), "
             "('01234', '2009-08-01', 'S', 1503, 7), ('01234', '2009-07-01', 'N', 1503, 900)");
    // InterpretaVariavel expects the text without its #, so mid(1) removes it.
    TVariavel v = InterpretaVariavel(expressao.toUpper().mid(1));
    ParametrosPadraoCompilacao(c, dm->Parametros);
    dm->MontaSqlVariavel(v, chaves, "=");
    QCOMPARE(v.CmpID, cmpId);
    if (!sql.isNull())
        QCOMPARE(v.SQLVariavel, sql);
    // The text runs on its own as the error-detail dialog runs it: the run's
    // parameters, then the pivot row's keys in place of "V.".
    TParametros run, linha;
    ParametrosPadraoCompilacao(c, run);
    linha.Define("RAMCODIGO", "10");
    // For the pivot case V.RAMCODIGO becomes :RAMCODIGO, which linha then fills with 10. In the
    // other cases the text holds no "V." and the replacement changes nothing.
    const QString comando = linha.SubstituiParametros(c, run.SubstituiParametros(c, ComandoVariavel(v.SQLVariavel)).replace("V.", ":"));
    QCOMPARE(vek::sql::toDouble(c.scalar(comando)), valor);
}

void TestValidaRegras::regrasRecusadas_data()
{
    QTest::addColumn<Regra>("regra");
    QTest::addColumn<QString>("mensagem");
    const QString pivot = "SELECT RAMCODIGO, 'Ramo ' || RAMCODIGO AS NOME FROM T1 WHERE ENTCODIGO = :ENTCODIGO";
    QTest::newRow("conditional with two variables")
        << Regra{9007, "C", "NN", "#T1.A #T1.C", "", pivot, 1} << "Regras condicionais devem possuir apenas uma variável";
    // The same variable twice counts as one, so this passes the check on the number of variables
    // and is stopped by the next one, which finds text besides the variable.
    QTest::newRow("conditional with more than its variable")
        << Regra{9007, "C", "NN", "#T1.A + #T1.A", "", pivot, 1}
        << "Regra: 9007. A expressão de uma regra condicional deve conter apenas a variável.";
    QTest::newRow("conditional without pivot")
        << Regra{9007, "C", "NN", "#T1.A", ""} << "Regra: 9007. Regras condicionais devem possuir consulta pivot.";
    QTest::newRow("conditional pivot of one column")
        << Regra{9007, "C", "NN", "#T1.A", "", "SELECT RAMCODIGO FROM T1", 1}
        << "Regra: 9007. Consulta pivot deve possuir pelo menos dois campos em regras condicionais.";
    QTest::newRow("conditional with a value operator")
        << Regra{9007, "C", "=", "#T1.A", "", pivot, 1} << "Regra: 9007. O operador de uma regra condicional deve ser N ou NN.";
    QTest::newRow("conditional with a percent reference")
        << Regra{9007, "C", "N", "#T1.A[%1]", "", pivot, 1}
        << "Variável #T1.A[%1]: a referência percentual não se aplica a regras condicionais.";
    QTest::newRow("invalid pivot") << Regra{9007, "V", "=", "#T1.A", "1", "SELECT NADA FROM LUGARNENHUM", 1}
                                   << "Consulta pivot inválida para regra 9007";
    QTest::newRow("three arguments to MAX") << Regra{9007, "V", "=", "@MAX{#T1.A, #T1.C, 0}", "1"} << "Função desconhecida";
    // The commas of the inner call also split the outer one: IF receives four pieces where it
    // takes three. DIV can stand inside MAX because it has a single argument.
    QTest::newRow("a call with several arguments inside another")
        << Regra{9007, "V", "=", "@IF{#T1.A > 0, @MAX{#T1.A, #T1.C}, 0}", "1"} << "Função desconhecida";
    QTest::newRow("no braces") << Regra{9007, "V", "=", "@MAX + 1", "1"} << "Função desconhecida";
    // The first operand is valid and has its detail rows written before the second fails, so this
    // case shows that those rows are undone too.
    QTest::newRow("second operand fails after the first wrote its rows")
        << Regra{9007, "V", "=", "#T1.A", "@SOMA{#T1.C}"} << "Função desconhecida";
    QTest::newRow("unknown table") << Regra{9007, "V", "=", "#NADA.A", "1"} << "Variável #NADA.A: a tabela NADA não existe.";
    // A minus sign with no blank before it is read as part of the field name. Written with blanks,
    // "#T1.A - #T1.C" is translated, as traduzOperando_data shows.
    QTest::newRow("unknown column") << Regra{9007, "V", "=", "#T1.A-#T1.C", "1"}
                                    << "Variável #T1.A-: a tabela T1 não tem a coluna A-.";
    QTest::newRow("vertical field not catalogued")
        << Regra{9007, "V", "=", "#ValoresBalanDemon.VDRVALOR", "1"}
        << "Variável #VALORESBALANDEMON.VDRVALOR: o campo VDRVALOR não está cadastrado para a tabela VALORESBALANDEMON.";
    QTest::newRow("a # alone") << Regra{9007, "V", "=", "# + 1", "1"} << "Variável \"#\" inválida: escreva #TABELA.CAMPO.";
    QTest::newRow("no field") << Regra{9007, "V", "=", "#T1 + 1", "1"} << "Variável \"#T1\" inválida: escreva #TABELA.CAMPO.";
    // The blank gets past ouNulo and is stored, so the compiler itself must treat a text of blanks
    // as not filled in.
    QTest::newRow("empty second operand")
        << Regra{9007, "V", "=", "#T1.A", " "} << "Regra: 9007. As expressões dos dois operandos devem ser preenchidas.";
    // Text around the variables passes into the SQL as written: what the
    // engine refuses is refused here, before the run meets it.
    const QString invalida = "Regra: 9007. A consulta montada a partir das expressões não é um comando SQL válido: ";
    // The part after "Detalhe:" is SQLite's own wording, so these two cases depend on the engine's
    // message as well as on the program's.
    QTest::newRow("syntax error around a variable")
        << Regra{9007, "V", "=", "#T1.A + * 2", "1"}
        << invalida + "O comando SQL tem um erro de sintaxe.\n\nDetalhe: near \"*\": syntax error";
    // Without the @ and the braces, SOMA is ordinary SQL text that is passed through, so the
    // engine refuses it and not TraduzFuncao.
    QTest::newRow("unknown SQL function")
        << Regra{9007, "V", "=", "#T1.A", "SOMA(#T1.C)"}
        << invalida + "A base de dados recusou a operação.\n\nDetalhe: no such function: SOMA";
    // Rules of type O are compiled by MontaRegraO, from their table instead of from expressions.
    QTest::newRow("required-field rule") << Regra{9007, "O", "", "", ""}
                                         << "Regra: 9007. Regras do tipo O não são montadas a partir de expressões.";
}

// Each refusal must raise EVek with the exact message and leave the rule as it was: the old SQL,
// the old pivot count and the old detail row, with no transaction left open.
void TestValidaRegras::regrasRecusadas()
{
    QFETCH(Regra, regra);
    QFETCH(QString, mensagem);
    vek::sql::Connection &c = db->connection();
    insere(c, regra);
    try {
        dm->MontaSqlRegra(regra.id);
        QFAIL("compiled");
    } catch (const EVek &e) {
        QCOMPARE(e.message(), mensagem);
    }
    // Nothing of the failed compilation stays.
    QCOMPARE(sqlRegra(c, regra.id), QString("velho"));
    // 9 is the count that insere stored; a partly saved compilation would have replaced it.
    QCOMPARE(c.scalar("SELECT REGNUMCAMPOSPIVOT FROM REGRAS WHERE REGID = :r", {{"r", regra.id}}).toInt(), 9);
    QCOMPARE(detalhes(c, regra.id), QStringList{"0|1|null|0|antigo"});
    QVERIFY(!c.inTransaction());
}

void TestValidaRegras::regrasNaoMontadas()
{
    vek::sql::Connection &c = db->connection();
    // Handled by the system itself: left untouched, its detail rows included.
    insere(c, {9001, "V", "=", "#T1.A", "1", {}, 0, "N", true});
    dm->MontaSqlRegra(9001);
    QCOMPARE(sqlRegra(c, 9001), QString("velho"));
    QCOMPARE(detalhes(c, 9001).size(), 1);
    // A programmed rule loses its SQL, its pivot count and its detail rows.
    insere(c, {9002, "C", "NN", "#T1.A", "", "SELECT 1, 2", 1, "S"});
    dm->MontaSqlRegra(9002);
    QCOMPARE(sqlRegra(c, 9002), QString(""));
    // The column must hold an empty text and not NULL. The comparison above cannot show that,
    // because sqlRegra gives an empty string for both.
    QCOMPARE(c.scalar("SELECT REGSQLEXP IS NULL FROM REGRAS WHERE REGID = 9002").toInt(), 0);
    QCOMPARE(c.scalar("SELECT REGNUMCAMPOSPIVOT FROM REGRAS WHERE REGID = 9002").toInt(), 0);
    QVERIFY(detalhes(c, 9002).isEmpty());
    // No rule: only detail rows left under its number go.
    c.execute("INSERT INTO RegrasDetalhes (regId, rgcPosExp) VALUES (9099, 0)");
    dm->MontaSqlRegra(9099);
    // Compiling a number without a rule must not create one: only 9001 and 9002 exist.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM REGRAS").toInt(), 2);
    QVERIFY(detalhes(c, 9099).isEmpty());
}

void TestValidaRegras::regraCondicional()
{
    vek::sql::Connection &c = db->connection();
    const QString pivot = "SELECT RAMCODIGO, 'Ramo ' || RAMCODIGO AS NOME FROM T1 WHERE ENTCODIGO = :ENTCODIGO AND "
                          "MRFMESANO = :MRFMESANO";
    // Branch 30 has a row for August but no value in A. It shows that the condition for a variable
    // tests for a non-null value and not merely for the row.
    db->exec("INSERT INTO T1 VALUES ('01234', '2009-08-01', '30', NULL, 1)");
    insere(c, {9003, "C", "NN", "#t1.a", "", pivot, 1});
    // With @SQL the author writes the whole existence query, with V as the alias of the pivot. The
    // compiler adds no month condition to it, so the July row of branch 10 is searched too; its C
    // of 0 does not pass the test.
    const QString existe = "@SQL{SELECT * FROM T1 X WHERE X.ENTCODIGO = :ENTCODIGO AND X.RAMCODIGO = V.RAMCODIGO AND X.C > 3}";
    insere(c, {9004, "C", "N", existe, "", pivot, 1});
    insere(c, {9005, "C", "NN", existe, "", pivot, 1});
    for (int r : {9003, 9004, 9005})
        dm->MontaSqlRegra(r);
    // The pivot is stored in upper case, literals included, which is why the findings below read
    // "RAMO 30" and not "Ramo 30".
    const QString base = "SELECT * FROM (" + pivot.toUpper() + ") AS V";
    QCOMPARE(sqlRegra(c, 9003), base + "\n\tWHERE NOT EXISTS (SELECT * FROM T1 X WHERE X.ENTCODIGO = :ENTCODIGO AND "
                                    "X.MRFMESANO = :MRFMESANO AND X.RAMCODIGO = V.RAMCODIGO AND X.A IS NOT NULL)\n\n");
    const QString subconsulta = "(SELECT * FROM T1 X WHERE X.ENTCODIGO = :ENTCODIGO AND X.RAMCODIGO = V.RAMCODIGO AND X.C > 3)\n";
    QCOMPARE(sqlRegra(c, 9004), base + "\n\tWHERE  EXISTS " + subconsulta);
    QCOMPARE(sqlRegra(c, 9005), base + "\n\tWHERE NOT EXISTS " + subconsulta);
    QCOMPARE(c.scalar("SELECT REGNUMCAMPOSPIVOT FROM REGRAS WHERE REGID = 9003").toInt(), 2);

    // Each rule gives the pivot rows that are findings.
    TParametros p;
    ParametrosPadraoCompilacao(c, p);
    const auto ramos = [&](int regra) {
        QStringList r;
        vek::sql::Query q(c, p.SubstituiParametros(c, sqlRegra(c, regra)));
        q.exec();
        while (q.next())
            r << q.value(0).toString() + ":" + q.value(1).toString();
        return r;
    };
    // NN reports pivot rows for which nothing is found, here only branch 30. With C > 3 only
    // branch 20 matches, its C being 4 while branch 10 has 3 and branch 30 has 1, so N reports 20
    // and NN the other two.
    QCOMPARE(ramos(9003), QStringList{"30:RAMO 30"});
    QCOMPARE(ramos(9004), QStringList{"20:RAMO 20"});
    QCOMPARE(ramos(9005), QStringList({"10:RAMO 10", "30:RAMO 30"}));
}

// The names between carets stay in the stored SQL as placeholders. The cases vary whether the
// table is horizontal or vertical, whether there is a pivot, and whether the table has a primary
// key.
void TestValidaRegras::regraObrigatoria_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("pivot");
    QTest::addColumn<int>("chaves");
    QTest::addColumn<QString>("template_");
    QTest::addColumn<int>("camposPivot");
    QTest::newRow("horizontal table") << "Entidades" << "" << 0
                                      << "SELECT ^PROJECAO^\nFROM (SELECT *\nFROM ENTIDADES WHERE ENTIDADES.ENTCODIGO=:ENTCODIGO "
                                         "AND ENTIDADES.MRFMESANO=:MRFMESANO\n) AS T\n\nWHERE ^RESTRICOES^"
                                      << 0;
    // Every key column except CMPID is fixed by a parameter, so there is nothing left to group by
    // and no GROUP BY is written.
    QTest::newRow("vertical table keyed by parameters")
        << "ValoresBalanDemon" << "" << 0
        << "SELECT ^PROJECAO^\nFROM (SELECT ^PROJECAOSUPER^\nFROM VALORESBALANDEMON WHERE VALORESBALANDEMON.ENTCODIGO=:ENTCODIGO AND "
           "VALORESBALANDEMON.MRFMESANO=:MRFMESANO AND VALORESBALANDEMON.VALSITUPLANO=:VALSITUPLANO\n) AS T\n\nWHERE ^RESTRICOES^"
        << 0;
    // The two leading pivot columns match keys of the table and form both the grouping and the
    // join. The LEFT JOIN keeps pivot rows that have no data in the table, so they can still be
    // reported. The count of 3 includes the descriptive column.
    QTest::newRow("vertical table with a pivot")
        << "ValoresMovRamos" << "select ramCodigo, graCodigo, 'x' as nome from RamosSeguros where :MRFMESANO is not null" << 2
        << "SELECT V.*, ^PROJECAO^\nFROM (SELECT RAMCODIGO, GRACODIGO, 'X' AS NOME FROM RAMOSSEGUROS WHERE :MRFMESANO IS NOT "
           "NULL) AS V\nLEFT JOIN\n(SELECT VALORESMOVRAMOS.RAMCODIGO,VALORESMOVRAMOS.GRACODIGO, ^PROJECAOSUPER^\nFROM "
           "VALORESMOVRAMOS WHERE VALORESMOVRAMOS.ENTCODIGO=:ENTCODIGO AND VALORESMOVRAMOS.MRFMESANO=:MRFMESANO\nGROUP BY "
           "VALORESMOVRAMOS.RAMCODIGO,VALORESMOVRAMOS.GRACODIGO) AS T\nON (V.RAMCODIGO=T.RAMCODIGO AND "
           "V.GRACODIGO=T.GRACODIGO)\nWHERE ^RESTRICOES^"
        << 3;
    // Without a primary key every column is a key; CMPID is never grouped.
    QTest::newRow("vertical table without primary key")
        << "SemChave" << "" << 0
        << "SELECT ^PROJECAO^\nFROM (SELECT SEMCHAVE.UF,SEMCHAVE.VDRVALOR, ^PROJECAOSUPER^\nFROM SEMCHAVE WHERE "
           "SEMCHAVE.ENTCODIGO=:ENTCODIGO\nGROUP BY SEMCHAVE.UF,SEMCHAVE.VDRVALOR) AS T\n\nWHERE ^RESTRICOES^"
        << 0;
    QTest::newRow("horizontal table without primary key")
        << "SemChaveH" << "" << 0
        << "SELECT ^PROJECAO^\nFROM (SELECT *\nFROM SEMCHAVEH WHERE SEMCHAVEH.ENTCODIGO=:ENTCODIGO AND "
           "SEMCHAVEH.MRFMESANO=:MRFMESANO\n) AS T\n\nWHERE ^RESTRICOES^"
        << 0;
}

void TestValidaRegras::regraObrigatoria()
{
    QFETCH(QString, tabela);
    QFETCH(QString, pivot);
    QFETCH(int, chaves);
    // QFETCH declares a variable named like the column, and template is a C++ keyword, hence the
    // trailing underscore.
    QFETCH(QString, template_);
    QFETCH(int, camposPivot);
    vek::sql::Connection &c = db->connection();
    // TABSUPERNORMAL decides the form: -1 gives SemChave the vertical one and 0 gives SemChaveH
    // the horizontal one. In SemChave, ENTCODIGO goes to the WHERE clause and CMPID is left out,
    // so UF and VDRVALOR are grouped.
    db->exec("CREATE TABLE SemChave (ENTCODIGO VARCHAR(5), UF VARCHAR(2), CMPID INTEGER, VDRVALOR REAL);"
             "CREATE TABLE SemChaveH (ENTCODIGO VARCHAR(5), MRFMESANO DATE, NOME VARCHAR(10));"
             "INSERT INTO bib_Tabelas (tabNome, TABSUPERNORMAL) VALUES ('SemChave', -1), ('SemChaveH', 0)");
    // The rule is flagged as handled by the system, which makes MontaSqlRegra skip a rule;
    // MontaRegraO must compile it all the same.
    c.execute("INSERT INTO REGRAS (REGID, REGTIPO, TABNOME, REGTEMPIVOT, REGSQLPIVOT, REGNUMCHAVESPIVOT, REGSQLEXP, "
              "REGTRATADOPELOPROG) VALUES (9008, 'O', :t, :tem, :p, :k, 'velho', -1)",
              {{"t", tabela}, {"tem", pivot.isEmpty() ? 0 : -1}, {"p", ouNulo(pivot)}, {"k", chaves}});
    dm->MontaRegraO(9008);
    QCOMPARE(sqlRegra(c, 9008), template_);
    QCOMPARE(c.scalar("SELECT REGNUMCAMPOSPIVOT FROM REGRAS WHERE REGID = 9008").toInt(), camposPivot);
}

void TestValidaRegras::regraObrigatoriaRecusada_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("pivot");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("pivot without a key of the table")
        << "ValoresMovRamos" << "SELECT 1 AS OUTRA, 2 AS NOME"
        << "Regra: 9008. A consulta pivot não tem coluna chave em comum com a tabela VALORESMOVRAMOS.";
    // The blank at the end belongs to the message. The one raised by MontaSqlRegra for the same
    // problem has none, and both are compared exactly.
    QTest::newRow("invalid pivot") << "ValoresMovRamos" << "SELECT X FROM NADA" << "Consulta pivot inválida para regra 9008 ";
    QTest::newRow("unknown table") << "Nada" << "" << "Regra: 9008. A tabela NADA não existe.";
}

void TestValidaRegras::regraObrigatoriaRecusada()
{
    QFETCH(QString, tabela);
    QFETCH(QString, pivot);
    QFETCH(QString, mensagem);
    vek::sql::Connection &c = db->connection();
    c.execute("INSERT INTO REGRAS (REGID, REGTIPO, TABNOME, REGTEMPIVOT, REGSQLPIVOT, REGNUMCHAVESPIVOT, REGSQLEXP) "
              "VALUES (9008, 'O', :t, :tem, :p, 1, 'velho')",
              {{"t", tabela}, {"tem", pivot.isEmpty() ? 0 : -1}, {"p", ouNulo(pivot)}});
    try {
        dm->MontaRegraO(9008);
        QFAIL("compiled");
    } catch (const EVek &e) {
        QCOMPARE(e.message(), mensagem);
    }
    QCOMPARE(sqlRegra(c, 9008), QString("velho"));
    // Another kind's number changes nothing.
    insere(c, {9009, "V", "=", "#T1.A", "1"});
    // A value rule is passed over without an exception and keeps its SQL.
    dm->MontaRegraO(9009);
    QCOMPARE(sqlRegra(c, 9009), QString("velho"));
}

void TestValidaRegras::lotes()
{
    vek::sql::Connection &c = db->connection();
    const QString pivot = "SELECT RAMCODIGO, C FROM T1";
    // Of the two conditional rules the lower number fails, and of the two value rules too, so each
    // batch shows what happens to a good rule that follows a bad one.
    insere(c, {9012, "C", "NN", "#T1.A #T1.C", "", pivot, 1});
    insere(c, {9013, "C", "NN", "#T1.A", "", pivot, 1});
    insere(c, {9014, "V", "=", "@NADA{1}", "1"});
    insere(c, {9015, "A", "=", "#T1.A", "1"});

    {
        vek::test::DialogScript script;
        script.message(MessageType::Confirmation,
                       "Regra: 9012 .Regras condicionais devem possuir apenas uma variável.\nDeseja continuar?", Answer::No);
        // Answering No ends the batch and returns the number of the failing rule, so 9013 is never
        // reached.
        QCOMPARE(dm->MontaRegrasC(), 9012);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QCOMPARE(sqlRegra(c, 9013), QString("velho"));
        QVERIFY(!AmpulhetaLigada());
    }
    {
        vek::test::DialogScript script;
        script.message(MessageType::Confirmation, "Regra: 9012 .", Answer::Yes);
        // Answering Yes skips the failing rule and goes on. The result is 0 although one rule
        // failed: it tells where the batch was abandoned, not whether all rules compiled.
        QCOMPARE(dm->MontaRegrasC(), 0);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QVERIFY(sqlRegra(c, 9013).startsWith("SELECT * FROM"));
    }
    {
        vek::test::DialogScript script;
        script.message(MessageType::Confirmation, "Regra: 9014. Função desconhecida.\nDeseja continuar?", Answer::Yes);
        // Rules of types V and A are compiled here. The conditional 9012 is still broken, but the
        // script expects no question about it, so this batch must leave it out.
        QCOMPARE(dm->MontaRegras(), 0);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QVERIFY(sqlRegra(c, 9015).contains("AS C0"));
        // No rule of the kind: nothing is asked.
        QCOMPARE(dm->MontaRegrasO(), 0);
    }
    // Without questions the first failure stops, naming the rule; the rules
    // compiled before it are kept.
    c.execute("UPDATE REGRAS SET REGSQLEXP = 'velho' WHERE REGID = 9015");
    // Inserted last but with the lowest number, so it must be compiled before 9014 fails.
    insere(c, {9011, "V", "=", "#T1.C", "2"});
    try {
        // 9012 is broken as well and has a lower number, yet 9014 is the one reported: the value
        // rules are compiled before the conditional ones. 9011 keeps its new SQL, so the failure
        // of one rule does not undo the earlier ones.
        dm->CompilaTodas();
        QFAIL("compiled");
    } catch (const EVek &e) {
        QCOMPARE(e.message(), QString("Regra: 9014. Função desconhecida"));
    }
    QVERIFY(sqlRegra(c, 9011).contains("AS C0"));
    QCOMPARE(sqlRegra(c, 9015), QString("velho"));
    QVERIFY(!c.inTransaction());
}

// The test class is declared in this .cpp, so the moc output has to be included after it; without
// that, the meta-object that QTest uses to find the slots would not be linked.
QTEST_MAIN(TestValidaRegras)
#include "tst_validaregras.moc"
