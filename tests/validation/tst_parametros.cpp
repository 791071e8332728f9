/*
 * Exercises a parameter list that turns values into SQL literals, writes them over the ":NAME"
 * tokens of a statement or binds them to a prepared query. Names go in through Define or the
 * standard filler, and the same list then feeds either path, so the tests compare exact output
 * text and also run some of it against a database. The company and month come from a shared
 * current reference, which is set before each case and moved by the helper that builds standard
 * lists. Tokens that name shareholding or quadro lists are computed from tables, and some of those
 * results stay in the object until it is emptied.
 */
#include "frame/Global.h"
#include "platform/sql/Query.h"
#include "support/Referencia.h"
#include "support/TestDb.h"
#include "validation/Parametros.h"
#include "validation/ServicosValidacao.h"

#include <QtTest>

class TestParametros : public QObject {
    Q_OBJECT
private slots:
    void init();
    void listaDeValores();
    void formataValorSQL_data();
    void formataValorSQL();
    void substituiParametros_data();
    void substituiParametros();
    void substitutedTextRuns();
    void listasDeParticipacoes_data();
    void listasDeParticipacoes();
    void listasSaoGuardadasAteLimpa();
    void quadrosVigentes();
    void textoGuardadoSegueOsValores();
    void defineParametros();
    void parametrosPadrao();

private:
    // A list with the standard parameters of 01234 in the month.
    TParametros padrao(vek::sql::Connection &c, QDate mes);
};

// QtTest calls this before each test function and before each data row, so a month set by padrao()
// in one case does not reach the next.
void TestParametros::init()
{
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2009, 8, 1)});
}

// The filler receives no month, so the reference has to be fixed before it is called; the
// reference stays on that month after the return.
TParametros TestParametros::padrao(vek::sql::Connection &c, QDate mes)
{
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = mes});
    TParametros p;
    ParametrosPadraoCompilacao(c, p);
    return p;
}

void TestParametros::listaDeValores()
{
    TParametros p;
    p.Define("entCodigo", "01234");
    p.Define("ENTCODIGO", "05678"); // same name, another case: replaced
    p.Define("Zeta", 1);
    QCOMPARE(p.Quantidade(), 2);
    // Names come back in upper case whatever the case they were defined in.
    QCOMPARE(p.Nomes(), QStringList({"ENTCODIGO", "ZETA"}));
    QVERIFY(p.Existe("EntCodigo"));
    QCOMPARE(p.Valor("entcodigo").toString(), QString("05678"));
    // An undefined name is not an error: it gives an invalid QVariant, which ValorSQL writes as
    // NULL.
    QVERIFY(!p.Valor("nada").isValid());
    QCOMPARE(p.ValorSQL("nada"), QString("NULL"));

    // Copia adds and replaces but keeps what the other list lacks.
    TParametros outra;
    outra.Define("ZETA", 2);
    outra.Define("NOVO", "x");
    p.Copia(&outra);
    // A null pointer is accepted and leaves the list as it was.
    p.Copia(nullptr);
    // NOVO was added last but stands between the others: the order is alphabetical, not that of
    // definition.
    QCOMPARE(p.Nomes(), QStringList({"ENTCODIGO", "NOVO", "ZETA"}));
    QCOMPARE(p.Valor("ZETA").toInt(), 2);
    p.Limpa();
    QCOMPARE(p.Quantidade(), 0);
}

void TestParametros::formataValorSQL_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("literal");
    QTest::newRow("invalid") << QVariant() << "NULL";
    // A typed null and an empty text are kept apart: the first gives NULL, the second, in the next
    // row, a pair of quotes.
    QTest::newRow("null of a text column") << QVariant(QMetaType::fromType<QString>()) << "NULL";
    QTest::newRow("empty text") << QVariant(QString("")) << "''";
    QTest::newRow("text") << QVariant("01234") << "'01234'";
    QTest::newRow("quote doubled") << QVariant("D'Ávila") << "'D''Ávila'";
    // The day is dropped because dates stand for reference months: 15 August becomes 1 August.
    QTest::newRow("date is its month") << QVariant(QDate(2009, 8, 15)) << "'2009-08-01'";
    QTest::newRow("date-time") << QVariant(QDateTime(QDate(2009, 1, 1), QTime(10, 0))) << "'2009-01-01'";
    // True is written as -1, so a comparison with 1 in a rule would not match it.
    QTest::newRow("true") << QVariant(true) << "-1";
    QTest::newRow("false") << QVariant(false) << "0";
    QTest::newRow("integer") << QVariant(42) << "42";
    QTest::newRow("decimal point") << QVariant(1234.5) << "1234.5";
    QTest::newRow("negative") << QVariant(-0.25) << "-0.25";
}

void TestParametros::formataValorSQL()
{
    QFETCH(QVariant, valor);
    QFETCH(QString, literal);
    QCOMPARE(TParametros::FormataValorSQL(valor), literal);
}

// Each expected text ends in one blank that the substitution appends, even when the statement is a
// single token.
void TestParametros::substituiParametros_data()
{
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("esperado");
    const QDate agosto(2009, 8, 1), janeiro(2009, 1, 1);
    // A colon inside a literal is text; the literal is upper-cased with the rest.
    QTest::newRow("literal keeps its colon")
        << agosto << "where entCodigo = :entCodigo and x = 'a:b'" << "WHERE ENTCODIGO = '01234' AND X = 'A:B' ";
    QTest::newRow("month") << agosto << ":MRFMESANO" << "'2009-08-01' ";
    QTest::newRow("X1 in August") << agosto << ":mrfMesAno_X1" << "'2009-07-01' ";
    // _X1 stays within the year: the month before January would be in 2008, so the result is NULL.
    QTest::newRow("X1 in January") << janeiro << ":MRFMESANO_X1" << "NULL ";
    // The year limit belongs to _X1 alone; _X2 counts back freely from January 2009 to November
    // 2008.
    QTest::newRow("X2 in January") << janeiro << ":MRFMESANO_X2" << "'2008-11-01' ";
    // _Y1 is the form that does cross the year, giving December where _X1 gives NULL.
    QTest::newRow("Y1 in January") << janeiro << ":MRFMESANO_Y1" << "'2008-12-01' ";
    QTest::newRow("X12") << agosto << ":MRFMESANO_X12" << "'2008-08-01' ";
    QTest::newRow("Y12") << agosto << ":MRFMESANO_Y12" << "'2008-08-01' ";
    // A bare number counts forward, August + 3 = November, while X and Y count back.
    QTest::newRow("three months later") << agosto << ":MRFMESANO_3" << "'2009-11-01' ";
    // A suffix without a number shifts by nothing, so the base month itself is written.
    QTest::newRow("not a number is the month") << agosto << ":MRFMESANO_XX" << "'2009-08-01' ";
    QTest::newRow("quarter base") << agosto << ":MRFMESANOLRTRIMANTERIOR_X3" << "'2009-05-01' ";
    QTest::newRow("ENTCODIGO_X1 is defined") << agosto << ":ENTCODIGO_X1" << "'01234' ";
    // ENTCODIGO_X1 is an entry of the standard list. ENTCODIGO_X2 is not, yet it gives an empty
    // literal instead of vanishing like other unknown names.
    QTest::newRow("ENTCODIGO_X2 is empty") << agosto << ":ENTCODIGO_X2" << "'' ";
    // A name that is defined without a value writes NULL; only an undefined one writes nothing.
    QTest::newRow("null value") << agosto << ":PERMITEBLOQ" << "NULL ";
    QTest::newRow("Boolean") << agosto << "A = :TRUE OR B = :false" << "A = -1 OR B = 0 ";
    // Just the token is removed, so the blanks on both sides of it remain.
    QTest::newRow("unknown token disappears") << agosto << "A = :NADA + 1" << "A =  + 1 ";
    QTest::newRow("empty token") << agosto << "A : B" << "A  B ";
    QTest::newRow("token ends at a non-word character") << agosto << "(:ENTCODIGO)" << "('01234') ";
    // Bracketed names are left alone, colon included, and double-quoted text comes out in single
    // quotes.
    QTest::newRow("brackets and double quotes pass") << agosto << "[A:B] = \"C:D\"" << "[A:B] = 'C:D' ";
    // Jet dates are read month first: 08/01/2009 is 1 August.
    QTest::newRow("Jet literals normalised") << agosto << "X = #08/01/2009# AND Y = True" << "X = '2009-08-01' AND Y = -1 ";
    // The colons of a date-time literal are the time's, not parameters.
    QTest::newRow("date-time literal keeps its time")
        << agosto << "X >= #08/01/2009 10:30:00# AND E = :ENTCODIGO" << "X >= '2009-08-01 10:30:00' AND E = '01234' ";
    // Blanks inside the marks are ignored, missing seconds become 00 and 1:05 pm becomes 13:05.
    QTest::newRow("date-time with blanks and PM") << agosto << "X = # 08/01/2009 1:05 pm #" << "X = '2009-08-01 13:05:00' ";
    // The text after the first # is not a date, so both marks stay and the token between them is
    // replaced as usual.
    QTest::newRow("a # that opens no date") << agosto << "A = 1 # :ENTCODIGO # 2" << "A = 1 # '01234' # 2 ";
}

void TestParametros::substituiParametros()
{
    QFETCH(QDate, mes);
    QFETCH(QString, sql);
    QFETCH(QString, esperado);
    vek::test::TestDb db;
    TParametros p = padrao(db.connection(), mes);
    QCOMPARE(p.SubstituiParametros(db.connection(), sql), esperado);
}

void TestParametros::substitutedTextRuns()
{
    // Inserted values keep their case and quotes; the statement runs as it stands.
    vek::test::TestDb db;
    TParametros p;
    // The value holds an apostrophe, a comma and a colon: the quote must be doubled, and the
    // inserted text must not be searched for tokens again.
    p.Define("NOME", "Mc'Donald, Ltda: filial");
    p.Define("VALOR", 1.5);
    p.Define("MES", QDate(2009, 8, 20));
    const QString sql = p.SubstituiParametros(db.connection(), "select :nome as n, :valor * 2 as v, :mes as m");
    vek::sql::Query q(db.connection(), sql);
    q.exec();
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("Mc'Donald, Ltda: filial"));
    QCOMPARE(q.value(1).toDouble(), 3.0);
    QCOMPARE(q.value(2).toString(), QString("2009-08-01"));
}

// Both lists come from walking the holdings outwards from id 0, which is itself always in the
// list; the condition names the links followed towards the shareholders.
void TestParametros::listasDeParticipacoes_data()
{
    QTest::addColumn<QString>("participacoes"); // "acionista>participada" pairs of the month
    QTest::addColumn<QString>("acionistas");
    QTest::addColumn<QString>("participadas");
    QTest::addColumn<QString>("condicao");
    // With no holdings the lists still hold 0, so IN ( ) remains valid SQL, and the condition is
    // one that matches nothing.
    QTest::newRow("none") << "" << "0" << "0" << "1=0";
    // From 0 the walk goes to 10, then to 10's own shareholder 20, and only then to 30. The link
    // 40>5 is never reached, so it appears nowhere.
    QTest::newRow("chain depth first") << "10>0 20>10 30>0 40>5" << "0,10,20,30" << "0" << "((pesIDAcionista = 10 AND pesIDParticipada = 0) OR (pesIDAcionista = 20 AND pesIDParticipada = 10) OR (pesIDAcionista = 30 AND pesIDParticipada = 0))";
    QTest::newRow("holdings") << "0>7 7>8" << "0" << "0,7,8" << "1=0";
    // Ids are not repeated, but the link 10>20 still enters the condition although 10 was visited
    // before. The link 0>10 does not, since it leads back to the start.
    QTest::newRow("cycle visits each once") << "10>0 0>10 20>10 10>20"
                                            << "0,10,20" << "0,10,20"
                                            << "((pesIDAcionista = 10 AND pesIDParticipada = 0) OR (pesIDAcionista = 20 AND pesIDParticipada = 10) OR (pesIDAcionista = 10 AND pesIDParticipada = 20))";
}

namespace {

// Adds one holding per "a>b" pair for 01234 in August 2009, the company and month that init()
// fixes.
void criaParticipacoes(vek::test::TestDb &db, const QString &pares)
{
    // Another month and another company must not count.
    db.exec("INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, pesIDParticipada, tpoid) "
            "VALUES ('01234', '2009-07-01', 99, 0, 3), ('09999', '2009-08-01', 98, 0, 3)");
    // Skipping empty parts matters for the "none" row: an empty text would otherwise give one part
    // without a second id.
    for (const QString &par : pares.split(' ', Qt::SkipEmptyParts)) {
        const QStringList ids = par.split('>');
        db.connection().execute("INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, "
                                "pesIDParticipada, tpoid) VALUES ('01234', '2009-08-01', :a, :p, 3)",
                                {{"a", ids[0].toInt()}, {"p", ids[1].toInt()}});
    }
}

} // namespace

// The list is left empty on purpose: company and month for these tokens come from the current
// reference. The closing count is run only to show that the pieces form a valid statement; its
// result is not compared.
void TestParametros::listasDeParticipacoes()
{
    QFETCH(QString, participacoes);
    QFETCH(QString, acionistas);
    QFETCH(QString, participadas);
    QFETCH(QString, condicao);
    vek::test::TestDb db;
    criaParticipacoes(db, participacoes);
    TParametros p;
    vek::sql::Connection &c = db.connection();
    QCOMPARE(p.SubstituiParametros(c, ":XACIONISTAS"), acionistas + ' ');
    QCOMPARE(p.SubstituiParametros(c, ":XPARTICIPADAS"), participadas + ' ');
    QCOMPARE(p.SubstituiParametros(c, ":XRAMOACIONISTAS"), condicao + ' ');
    // The lists go inside IN ( ) and the condition after WHERE.
    c.scalar(p.SubstituiParametros(c, "SELECT COUNT(*) FROM ParticipacoesAcionarias WHERE pesIDAcionista IN (:XACIONISTAS) "
                                      "AND pesIDParticipada IN (:XPARTICIPADAS) AND NOT :XRAMOACIONISTAS"));
}

void TestParametros::listasSaoGuardadasAteLimpa()
{
    vek::test::TestDb db;
    criaParticipacoes(db, "10>0");
    vek::sql::Connection &c = db.connection();
    TParametros p;
    QCOMPARE(p.SubstituiParametros(c, ":XACIONISTAS :XRAMOACIONISTAS"),
             QString("0,10 ((pesIDAcionista = 10 AND pesIDParticipada = 0)) "));
    db.exec("INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, pesIDParticipada, tpoid) "
            "VALUES ('01234', '2009-08-01', 20, 0, 3)");
    // The shareholder list is kept; the condition is computed each time.
    QCOMPARE(p.SubstituiParametros(c, ":XACIONISTAS :XRAMOACIONISTAS"),
             QString("0,10 ((pesIDAcionista = 10 AND pesIDParticipada = 0) OR (pesIDAcionista = 20 AND pesIDParticipada = 0)) "));
    // The copy takes over the kept list too, so it still lacks 20 although it has run no query of
    // its own.
    TParametros copia;
    copia.Copia(p);
    QCOMPARE(copia.SubstituiParametros(c, ":XACIONISTAS"), QString("0,10 "));
    // Emptying the object also drops the kept list, and the next use reads the table again and
    // finds 20.
    p.Limpa();
    QCOMPARE(p.SubstituiParametros(c, ":XACIONISTAS"), QString("0,10,20 "));
}

void TestParametros::quadrosVigentes()
{
    vek::test::TestDb db;
    // Quadro 35 ended in July, before the August reference, and 139 belongs to another market.
    // Quadro 36 is inserted first but comes out after 34, so insertion order does not count.
    db.exec("DELETE FROM QuadrosMercado; INSERT INTO QuadrosMercado (QUAID, MERCODIGO, quaInicioVigencia, quaFimVigencia) VALUES (36, 2, '2001-01-01', '2100-01-01'), (34, 2, '2001-01-01', '2100-01-01'), "
            "(35, 2, '2001-01-01', '2009-07-01'), (139, 1, '2001-01-01', '2100-01-01')");
    TParametros p;
    QCOMPARE(p.SubstituiParametros(db.connection(), "IN (:XQUADROSVIGENTES)"), QString("IN (34,36) "));
}

void TestParametros::textoGuardadoSegueOsValores()
{
    // A rule's text is written once per set of values, whichever object
    // holds them; a text naming a list is written again from the database.
    vek::test::TestDb db;
    vek::sql::Connection &c = db.connection();
    const QByteArray sql = "SELECT :CODIGO, :MRFMESANO_1, :XQUADROSVIGENTES";
    TParametros p;
    p.Define("MRFMESANO", QDate(2009, 8, 1));
    p.Define("CODIGO", 1);
    const QByteArray simples = "SELECT :CODIGO, :MRFMESANO_1";
    QCOMPARE(p.SubstituiParametrosUtf8(c, simples), QByteArray("SELECT 1, '2009-09-01' "));
    // The same call again must give the same text when it comes from the stored copy.
    QCOMPARE(p.SubstituiParametrosUtf8(c, simples), QByteArray("SELECT 1, '2009-09-01' "));
    // A changed value must lead to a new text: February 2010 plus one month is March.
    p.Define("MRFMESANO", QDate(2010, 2, 1));
    QCOMPARE(p.SubstituiParametrosUtf8(c, simples), QByteArray("SELECT 1, '2010-03-01' "));
    TParametros outro;
    outro.Define("MRFMESANO", QDate(2010, 2, 1));
    // The type of the value counts as well as its digits: the text "1" is written in quotes, the
    // integer 1 without.
    outro.Define("CODIGO", QStringLiteral("1"));
    QCOMPARE(outro.SubstituiParametrosUtf8(c, simples), QByteArray("SELECT '1', '2010-03-01' "));
    const QByteArray antes = p.SubstituiParametrosUtf8(c, sql);
    db.exec("DELETE FROM QuadrosMercado WHERE QUAID = 36");
    const QByteArray depois = p.SubstituiParametrosUtf8(c, sql);
    // Searching for ",36," relies on 36 standing inside the list: a first item follows a blank and
    // a last one precedes it.
    QVERIFY2(antes.contains(",36,") && !depois.contains(",36,"), depois.constData());
    // The UTF-8 and the QString forms must give the same text.
    QCOMPARE(depois, p.SubstituiParametros(c, QString::fromUtf8(sql)).toUtf8());
}

void TestParametros::defineParametros()
{
    vek::test::TestDb db;
    TParametros p = padrao(db.connection(), QDate(2009, 1, 1));
    p.Define("CODIGO", "0010");
    vek::sql::Query q(db.connection(), "SELECT :entCodigo, :MRFMESANO_Y1, :mrfmesano_x1, :Codigo, :TRUE, :XACIONISTAS, "
                                       ":ENTCODIGO_X2");
    // Bound before DefineParametros, so that an overwrite of the list token would show in the
    // result.
    q.bind("XACIONISTAS", "intocado");
    p.DefineParametros(q);
    q.exec();
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("01234"));
    QCOMPARE(q.value(1).toString(), QString("2008-12-01"));
    QVERIFY(q.value(2).isNull()); // the month before January within the year
    // The value is bound as text, which keeps the leading zeros.
    QCOMPARE(q.value(3).toString(), QString("0010"));
    QCOMPARE(q.value(4).toInt(), -1);
    QCOMPARE(q.value(5).toString(), QString("intocado")); // the lists are not applied
    // Binding gives null here, whereas substitution writes an empty literal for the same name.
    QVERIFY(q.value(6).isNull());
}

void TestParametros::parametrosPadrao()
{
    vek::test::TestDb db;
    db.exec("INSERT INTO Entidades (entCodigo, mrfMesAno, pdeOperPrevidenciaBloq) VALUES ('01234', '2009-05-01', -1)");
    TParametros p = padrao(db.connection(), QDate(2009, 5, 1));
    QCOMPARE(p.Nomes().size(), 15);
    // For May 2009 the range runs from 13 months before to 2 months before, twelve months in all;
    // for June, below, it is the month itself.
    QCOMPARE(p.Valor("MRFMESANOMINPREMIORETIDO").toDate(), QDate(2008, 4, 1));
    QCOMPARE(p.Valor("MRFMESANOMAXPREMIORETIDO").toDate(), QDate(2009, 3, 1));
    QCOMPARE(p.Valor("MRFMESANOCIRCULANTEANTERIOR").toDate(), QDate(2008, 12, 1));
    QCOMPARE(p.Valor("PERMITEBLOQ").toString(), QString("B"));
    // The row's blocked flag is enough for PERMITEBLOQ but not for this one, which 01234 does not
    // get.
    QVERIFY(!p.Valor("PERMITEBLOQBV").isValid());
    p = padrao(db.connection(), QDate(2009, 6, 1));
    QCOMPARE(p.Valor("MRFMESANOMINPREMIORETIDO").toDate(), QDate(2009, 6, 1));
    // The row was inserted for May only, so in June the flag is not found.
    QVERIFY(!p.Valor("PERMITEBLOQ").isValid());
}

QTEST_GUILESS_MAIN(TestParametros)
#include "tst_parametros.moc"
