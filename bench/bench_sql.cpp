// Cost of the SQL layer on a hot path: normalising stored rule SQL, and
// preparing, binding and running a parameterised statement.
#include "platform/sql/JetSql.h"
#include "platform/sql/Loader.h"
#include "platform/sql/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString rule = QStringLiteral(
        "SELECT SUM(IIF(ISNULL(V.vdrValor), 0, V.vdrValor)) AS C0, 0 AS C1 FROM ValoresMovRamos V "
        "WHERE V.entCodigo = :ENTCODIGO AND V.mrfMesAno = #07/01/2009# AND V.cmpID IN (101, 102) AND True");
    const int n = 20000;
    QElapsedTimer t;
    t.start();
    qsizetype total = 0;
    for (int i = 0; i < n; ++i)
        total += vek::sql::normalizeJet(rule).size();
    std::printf("normalizeJet: %.2f us per statement (%lld chars)\n", t.nsecsElapsed() / 1000.0 / n, (long long)total / n);

    QTemporaryDir dir;
    vek::sql::BuildOptions o;
    o.dataDir = QStringLiteral(VEK_DATA_DIR);
    const QString path = dir.filePath(QStringLiteral("bench.db"));
    vek::sql::buildDatabase(path, o);
    vek::sql::Connection c;
    c.open(path);
    c.executeScript(QStringLiteral("CREATE TABLE V (e VARCHAR(5) COLLATE NOCASE, m DATE, k INTEGER, v REAL, PRIMARY KEY (e, m, k))"));
    {
        vek::sql::Transaction tr(c);
        vek::sql::Query ins(c, QStringLiteral("INSERT INTO V VALUES (:e, :m, :k, :v)"));
        t.restart();
        for (int i = 0; i < n; ++i) {
            ins.bind(QStringLiteral("e"), QStringLiteral("01234")).bind(QStringLiteral("m"), QDate(2009, 7, 1));
            ins.bind(QStringLiteral("k"), i).bind(QStringLiteral("v"), i * 1.5);
            ins.exec();
        }
        tr.commit();
        std::printf("insert with named parameters: %.2f us per row\n", t.nsecsElapsed() / 1000.0 / n);
    }
    t.restart();
    double sum = 0;
    for (int i = 0; i < 2000; ++i)
        sum += c.scalar(QStringLiteral("SELECT v FROM V WHERE e = :e AND m = :m AND k = :k"),
                        {{QStringLiteral("e"), QStringLiteral("01234")}, {QStringLiteral("m"), QDate(2009, 7, 1)}, {QStringLiteral("k"), i}})
                   .toDouble();
    std::printf("keyed scalar select: %.2f us per query (sum %.0f)\n", t.nsecsElapsed() / 1000.0 / 2000, sum);
    return 0;
}
