// Cost of the SQL layer on a hot path: normalising stored rule SQL, and
// preparing, binding and running a parameterised statement.
//
//     bench_sql [n]        (20000 statements by default)
#include "BenchTable.h"
#include "platform/sql/JetSql.h"
#include "platform/sql/Loader.h"
#include "platform/sql/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>

// Measures the SQL layer in four steps: normalising one rule text repeatedly, normalising a
// statement full of date literals, inserting rows through one prepared query, and reading some of
// them back by key. The first two work on text alone; the last two share a temporary database, and
// the selects depend on the rows the insert step committed. One timer is restarted for each step,
// and the exit code comes from the sum of the values read back.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString rule = QStringLiteral(
        "SELECT SUM(IIF(ISNULL(V.vdrValor), 0, V.vdrValor)) AS C0, 0 AS C1 FROM ValoresMovRamos V "
        "WHERE V.entCodigo = :ENTCODIGO AND V.mrfMesAno = #07/01/2009# AND V.cmpID IN (101, 102) AND True");
    const int n = vek::bench::tamanho(argc, argv, 20000);
    // At least 1, because the time is later divided by it: 5 / 10 would give 0.
    const int selects = qMax(1, n / 10);
    QElapsedTimer t;
    t.start();
    qsizetype total = 0;
    for (int i = 0; i < n; ++i)
        total += vek::sql::normalizeJet(rule).size();
    vek::bench::linha(QStringLiteral("normalizeJet, per statement"), t.nsecsElapsed() / 1000.0 / n, "us",
                      QStringLiteral("%1 chars").arg(total / n));
    // Date literals are where the normaliser parses most: a long IN list of them.
    QStringList datas;
    // The months cycle from 1 to 12, so the 200 literals repeat twelve distinct dates.
    for (int i = 0; i < 200; ++i)
        datas << QStringLiteral("#%1/01/2009#").arg(i % 12 + 1);
    const QString muitasDatas = QStringLiteral("SELECT * FROM T WHERE m IN (") + datas.join(QStringLiteral(", "))
                                + QLatin1Char(')');
    // With 20000 statements this is 200 passes over 200 literals, or 40000 literals timed.
    const int vezes = qMax(1, n / 100);
    t.restart();
    for (int i = 0; i < vezes; ++i)
        total += vek::sql::normalizeJet(muitasDatas).size();
    vek::bench::linha(QStringLiteral("normalizeJet, 200 date literals, per literal"),
                      t.nsecsElapsed() / 1000.0 / vezes / 200, "us");

    QTemporaryDir dir;
    const QString path = vek::bench::criaBase(dir, QStringLiteral("bench.db"));
    vek::sql::Connection c;
    c.open(path);
    // The primary key covers exactly the three columns the select filters on, so each lookup can
    // use its index.
    c.executeScript(QStringLiteral("CREATE TABLE V (e VARCHAR(5) COLLATE NOCASE, m DATE, k INTEGER, v REAL, PRIMARY KEY (e, m, k))"));
    {
        // One transaction around all the inserts avoids a commit for each row.
        vek::sql::Transaction tr(c);
        vek::sql::Query ins(c, QStringLiteral("INSERT INTO V VALUES (:e, :m, :k, :v)"));
        t.restart();
        for (int i = 0; i < n; ++i) {
            // The first two key columns stay constant, so k = i alone keeps the rows unique.
            ins.bind(QStringLiteral("e"), QStringLiteral("01234")).bind(QStringLiteral("m"), QDate(2009, 7, 1));
            ins.bind(QStringLiteral("k"), i).bind(QStringLiteral("v"), i * 1.5);
            ins.exec();
        }
        // Committed before the timer is read, so the per-row figure includes its share of the
        // commit.
        tr.commit();
        vek::bench::linha(QStringLiteral("insert with named parameters, per row"), t.nsecsElapsed() / 1000.0 / n, "us");
    }
    t.restart();
    double sum = 0;
    for (int i = 0; i < selects; ++i)
        sum += c.scalar(QStringLiteral("SELECT v FROM V WHERE e = :e AND m = :m AND k = :k"),
                        {{QStringLiteral("e"), QStringLiteral("01234")}, {QStringLiteral("m"), QDate(2009, 7, 1)}, {QStringLiteral("k"), i}})
                   .toDouble();
    vek::bench::linha(QStringLiteral("keyed scalar select, per query"), t.nsecsElapsed() / 1000.0 / selects, "us");
    // every selected row is one inserted above: sum of i * 1.5
    const double esperado = 1.5 * (double(selects) - 1) * selects / 2;
    return sum == esperado ? 0 : 1;
}
