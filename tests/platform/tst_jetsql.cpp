/*
 * Checks the path by which SQL in the Jet dialect runs on SQLite, in three stages. First
 * normalizeJet's output is compared as text, then normalized queries run against a small table,
 * and last the Jet functions that SQLite must be given are called by themselves. The execution
 * tests build a fresh database for each row, so no data passes from one to the next.
 */
#include "platform/core/Exception.h"
#include "platform/sql/JetSql.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace vek::sql;

class TestJetSql : public QObject {
    Q_OBJECT
private slots:
    void normalizes_data();
    void normalizes();
    void normalizedSqlRunsOnSqlite_data();
    void normalizedSqlRunsOnSqlite();
    void functions_data();
    void functions();
    void functionErrorsReachTheCaller();
};

void TestJetSql::normalizes_data()
{
    QTest::addColumn<QString>("jet");
    QTest::addColumn<QString>("sqlite");
    // Between "#" marks, a date with slashes is read month first unless it begins with the year,
    // whatever the program's own display order: 07/01/2009 is 1 July.
    QTest::newRow("m/d/yyyy") << "WHERE M = #07/01/2009#" << "WHERE M = '2009-07-01'";
    QTest::newRow("m/d/yyyy short") << "WHERE M = #7/1/2009#" << "WHERE M = '2009-07-01'";
    // A month and a year alone stand for the first day of that month.
    QTest::newRow("m/yyyy") << "WHERE M = #03/2005#" << "WHERE M = '2005-03-01'";
    QTest::newRow("yyyy/m/d") << "WHERE M = #2005/03/01#" << "WHERE M = '2005-03-01'";
    QTest::newRow("iso") << "WHERE M = #2005-03-01#" << "WHERE M = '2005-03-01'";
    QTest::newRow("blanks") << "WHERE M = # 03 / 01 / 2005 #" << "WHERE M = '2005-03-01'";
    QTest::newRow("time") << "WHERE M = #03/01/2005 10:30:00#" << "WHERE M = '2005-03-01 10:30:00'";
    // A midnight time is dropped. Dates are compared as text here, and '2005-03-01 00:00:00' would
    // not equal a stored '2005-03-01'.
    QTest::newRow("midnight") << "WHERE M = #03/01/2005 00:00:00#" << "WHERE M = '2005-03-01'";
    QTest::newRow("not a date") << "SELECT '#x#', 1 # 2" << "SELECT '#x#', 1 # 2";
    // Jet's true is -1, not 1, and comparisons such as a = True need the number that is stored.
    QTest::newRow("booleans") << "WHERE a = True AND b = false AND c = Yes AND d = NO"
                              << "WHERE a = -1 AND b = 0 AND c = -1 AND d = 0";
    // After a point, Yes is a column name and not the constant.
    QTest::newRow("qualified names keep") << "SELECT T.Yes FROM T" << "SELECT T.Yes FROM T";
    // The doubled double quotes become single ones, while the apostrophe must be doubled because
    // the result is delimited by apostrophes.
    QTest::newRow("double-quoted string") << "WHERE a = \"it's \"\"x\"\"\"" << "WHERE a = 'it''s \"x\"'";
    QTest::newRow("literal untouched") << "WHERE a = 'True & #01/01/2001#'" << "WHERE a = 'True & #01/01/2001#'";
    QTest::newRow("ampersand") << "SELECT a & ' - ' & b" << "SELECT a || ' - ' || b";
    QTest::newRow("top") << "SELECT TOP 1 * FROM E ORDER BY m DESC" << "SELECT * FROM E ORDER BY m DESC LIMIT 1";
    // The limit belongs to the SELECT that held TOP, so it goes before the closing bracket of the
    // subquery and not at the end of the statement.
    QTest::newRow("top in subquery") << "SELECT x FROM (SELECT TOP 2 x FROM T ORDER BY x) ORDER BY x;"
                                     << "SELECT x FROM (SELECT x FROM T ORDER BY x LIMIT 2) ORDER BY x;";
    QTest::newRow("delete star") << "DELETE * FROM T WHERE a = 1" << "DELETE FROM T WHERE a = 1";
    // ISNULL, LEFT and RIGHT are keywords in SQLite, so as function names they need brackets. An
    // opening parenthesis, even after a blank, marks the call; LEFT in LEFT JOIN has none and
    // stays.
    QTest::newRow("keyword functions") << "SELECT IIF(ISNULL(v), 0, v), Left(s, 2), RIGHT (s,1) FROM T LEFT JOIN U ON 1=1"
                                       << "SELECT IIF([ISNULL](v), 0, v), [LEFT](s, 2), [RIGHT] (s,1) FROM T LEFT JOIN U ON 1=1";
    QTest::newRow("mod, distinctrow") << "SELECT DISTINCTROW a Mod 3 FROM T" << "SELECT DISTINCT a % 3 FROM T";
    QTest::newRow("parameters kept") << "WHERE e = :Entidade AND m = :MesAno" << "WHERE e = :Entidade AND m = :MesAno";
    // Inside backticks nothing is translated, and a doubled backtick does not end the name.
    QTest::newRow("quoted names pass") << "SELECT `True & \"x\" #01/01/2001#`, `a``b]` FROM `T`"
                                       << "SELECT `True & \"x\" #01/01/2001#`, `a``b]` FROM `T`";
}

void TestJetSql::normalizes()
{
    QFETCH(QString, jet);
    QFETCH(QString, sqlite);
    QCOMPARE(normalizeJet(jet), sqlite);
    // For example, [LEFT] must not gain a second pair of brackets, and a LIMIT already in place
    // must stay there.
    QCOMPARE(normalizeJet(normalizeJet(jet)), sqlite); // a second pass changes nothing
}

void TestJetSql::normalizedSqlRunsOnSqlite_data()
{
    QTest::addColumn<QString>("jet");
    QTest::addColumn<QString>("expected");
    QTest::newRow("date literal") << "SELECT COUNT(*) FROM T WHERE m = #07/01/2009#" << "2";
    QTest::newRow("boolean") << "SELECT COUNT(*) FROM T WHERE f = True" << "1";
    // The two NULLs count as 0, so the sum is 10.5 + 0 + 0.
    QTest::newRow("iif isnull") << "SELECT SUM(IIF(ISNULL(v), 0, v)) FROM T" << "10.5";
    QTest::newRow("top") << "SELECT TOP 1 v FROM T WHERE v IS NOT NULL ORDER BY v DESC" << "10.5";
    QTest::newRow("concat") << "SELECT MIN(s & \"-\" & Left(s, 1)) FROM T" << "abc-a";
    // The earliest date is 2009-06-01: 2009 * 100 + 6 = 200906.
    QTest::newRow("year month") << "SELECT YEAR(MIN(m)) * 100 + MONTH(MIN(m)) FROM T" << "200906";
    // The match comes from the column's NOCASE collation, not from the normalizing.
    QTest::newRow("nocase") << "SELECT COUNT(*) FROM T WHERE s = 'ABC'" << "1";
    // A catalogue name with the characters that end brackets, quotes and literals.
    QTest::newRow("quoted name") << "SELECT SUM(" + vek::sql::identifierLiteral("a] `x` \"y\" True #1/1/2001# & z") + ") FROM "
            + vek::sql::identifierLiteral("T") << "7";
}

void TestJetSql::normalizedSqlRunsOnSqlite()
{
    QFETCH(QString, jet);
    QFETCH(QString, expected);
    vek::test::TestDb db;
    // The rows hold what normalized SQL compares with: ISO dates and -1 for true. The oddly named
    // column is added with 0 in the three rows, then set to 7 where v > 0; NULL > 0 is not true,
    // so one row changes and the sum is 7.
    db.exec("CREATE TABLE T (m DATE, f BOOLEAN, v REAL, s VARCHAR(10) COLLATE NOCASE);"
            "INSERT INTO T VALUES ('2009-07-01', -1, 10.5, 'abc');"
            "INSERT INTO T VALUES ('2009-07-01', 0, NULL, 'xyz');"
            "INSERT INTO T VALUES ('2009-06-01', 0, NULL, 'zzz');"
            "ALTER TABLE T ADD COLUMN " + vek::sql::identifierLiteral("a] `x` \"y\" True #1/1/2001# & z") + " INTEGER DEFAULT 0;"
            "UPDATE T SET " + vek::sql::identifierLiteral("a] `x` \"y\" True #1/1/2001# & z") + " = 7 WHERE v > 0;");
    QCOMPARE(db.connection().scalar(normalizeJet(jet)).toString(), expected);
}

void TestJetSql::functions_data()
{
    // The expressions go to SQLite without normalizeJet, so they carry the brackets it would have
    // added.
    QTest::addColumn<QString>("expr");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("int positive") << "INT(8.7)" << QVariant(8);
    // INT goes down to the next whole number, where a plain cast would cut toward zero and give
    // -8.
    QTest::newRow("int negative floors") << "INT(-8.4)" << QVariant(-9);
    // 267.5 + 0.5 is 268, and 268 / 100.0 is 2.68. The divisor is written 100.0 because SQLite
    // drops the fraction when both operands are integers.
    QTest::newRow("int rounding idiom") << "INT(2.675 * 100 + 0.5) / 100.0" << QVariant(2.68);
    QTest::newRow("int null") << "INT(NULL) IS NULL" << QVariant(1);
    QTest::newRow("isnull null") << "[ISNULL](NULL)" << QVariant(-1);
    QTest::newRow("isnull value") << "[ISNULL](0)" << QVariant(0);
    // SQLite's built-in upper() changes ASCII letters alone, which would leave "ç" and "ã" small.
    QTest::newRow("ucase accents") << "UCASE('ação')" << QVariant("AÇÃO");
    QTest::newRow("lcase") << "LCASE('ÁB')" << QVariant("áb");
    QTest::newRow("left") << "[LEFT]('abcdef', 2)" << QVariant("ab");
    QTest::newRow("right") << "[RIGHT]('abcdef', 2)" << QVariant("ef");
    // Positions count from 1, and without a length the rest of the text is taken.
    QTest::newRow("mid 2") << "MID('abcdef', 3)" << QVariant("cdef");
    QTest::newRow("mid 3") << "MID('abcdef', 2, 3)" << QVariant("bcd");
    // Characters are counted, not bytes: the word takes six bytes in UTF-8.
    QTest::newRow("len") << "LEN('ação')" << QVariant(4);
    // A character of two UTF-16 units is one, as the engine's own functions count it.
    QTest::newRow("left, two units") << "hex([LEFT]('a😀b', 2)) = hex(substr('a😀b', 1, 2))" << QVariant(1);
    // hex() compares the stored bytes, so a character cut in half would show. A negative start
    // makes substr count from the end.
    QTest::newRow("right, two units") << "hex([RIGHT]('a😀b', 2)) = hex(substr('a😀b', -2))" << QVariant(1);
    QTest::newRow("mid, two units") << "hex(MID('a😀bc', 2, 2)) || hex(MID('a😀bc', 3)) "
                                       "= hex(substr('a😀bc', 2, 2)) || hex(substr('a😀bc', 3))"
                                    << QVariant(1);
    QTest::newRow("len, two units") << "LEN('a😀b') = length('a😀b')" << QVariant(1);
    QTest::newRow("year") << "YEAR('2009-07-01')" << QVariant(2009);
    QTest::newRow("month") << "MONTH('2009-07-01 10:00:00')" << QVariant(7);
    QTest::newRow("day") << "DAY('2009-07-15')" << QVariant(15);
    QTest::newRow("format date") << "FORMAT('2009-07-01', 'mm/yyyy')" << QVariant("07/2009");
    QTest::newRow("format number") << "FORMAT(1234.5, '#,##0.00')" << QVariant("1.234,50");
    QTest::newRow("cdbl") << "CDBL('2.5')" << QVariant(2.5);
    // Halves go to the even neighbour, 2.5 to 2 and 3.5 to 4, unlike roundTo's halves away from
    // zero.
    QTest::newRow("clng banker") << "CLNG(2.5)" << QVariant(2);
    QTest::newRow("cint banker") << "CINT(3.5)" << QVariant(4);
    QTest::newRow("cstr") << "CSTR(12)" << QVariant("12");
    // Leading blanks are skipped and reading stops at the first character that cannot belong to
    // the number; no error is raised, unlike INT('abc').
    QTest::newRow("val") << "VAL(' 12.5abc')" << QVariant(12.5);
    QTest::newRow("val empty") << "VAL('')" << QVariant(0);
    QTest::newRow("nz null") << "NZ(NULL)" << QVariant(0);
    QTest::newRow("nz default") << "NZ(NULL, 'x')" << QVariant("x");
    QTest::newRow("nz value") << "NZ(5, 1)" << QVariant(5);
    QTest::newRow("builtin iif") << "IIF(1 > 0, 'a', 'b')" << QVariant("a");
}

void TestJetSql::functions()
{
    QFETCH(QString, expr);
    QFETCH(QVariant, expected);
    vek::test::TestDb db;
    const QVariant v = db.connection().scalar("SELECT " + expr);
    // Doubles are compared as numbers. Other results are compared as text, so an int in the table
    // can match an integer that SQLite returns in a wider type.
    if (expected.typeId() == QMetaType::Double)
        QCOMPARE(v.toDouble(), expected.toDouble());
    else
        QCOMPARE(v.toString(), expected.toString());
}

void TestJetSql::functionErrorsReachTheCaller()
{
    vek::test::TestDb db;
    // Bad input inside a function must surface as an exception from the query, not as NULL or 0
    // that a report would go on to add up.
    QVERIFY_THROWS_EXCEPTION(vek::DatabaseError, db.connection().scalar("SELECT INT('abc')"));
    QVERIFY_THROWS_EXCEPTION(vek::DatabaseError, db.connection().scalar("SELECT YEAR('not a date')"));
}

QTEST_GUILESS_MAIN(TestJetSql)
#include "tst_jetsql.moc"
