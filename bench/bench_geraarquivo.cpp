// Cost of building the submission package of one month: the sample company's
// January 2010 with n extra value rows, packed by GeraBaseExportacao, beside
// the same rows copied by hand (template copy, ATTACH, one INSERT ... SELECT
// per table in one transaction) and zipped. Usage: bench_geraarquivo [n]
// (default 200000). Prints both times and their ratio (goal: at most 1.1).
#include "BenchTable.h"
#include "frame/Global.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Loader.h"
#include "platform/sql/Query.h"
#include "platform/sql/Schema.h"
#include "platform/sql/Values.h"
#include "platform/system/ProgramDir.h"
#include "submission/GeraArquivo.h"
#include "submission/KERVOCompac.h"
#include "support/Referencia.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// n rows of line-of-business values for the month, spread over line, group and field.
void preencheValores(vek::sql::Connection &c, int n)
{
    QList<int> campos;
    {
        vek::sql::Query q(c, QStringLiteral("SELECT cmpID FROM bib_DefCampos ORDER BY cmpID LIMIT 40"));
        q.exec();
        while (q.next())
            campos << q.value(0).toInt();
    }
    // Synthetic lines and groups without their catalogue rows: only the volume matters here.
    c.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    vek::sql::Transaction t(c);
    // A row whose key the sample data already holds is skipped instead of ending the run.
    vek::sql::Query ins(c, QStringLiteral("INSERT OR IGNORE INTO ValoresMovRamos (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, vdrValor) "
                                          "VALUES ('05432', '2010-01-01', :r, :g, :c, :v)"));
    for (int i = 0; i < n; ++i) {
        ins.bind(QStringLiteral("r"), QStringLiteral("%1").arg(i % 100, 2, 10, QLatin1Char('0')));
        ins.bind(QStringLiteral("g"), QStringLiteral("%1").arg((i / 100) % 100, 2, 10, QLatin1Char('0')));
        ins.bind(QStringLiteral("c"), campos[(i / 10000) % campos.size()]);
        ins.bind(QStringLiteral("v"), i * 1.25);
        ins.exec();
    }
    t.commit();
    c.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
}

// The same copy written by hand.
QString copiaManual(vek::sql::Connection &principal, const QString &pasta)
{
    const QString base = QDir(pasta).filePath(QStringLiteral("manual.mdb"));
    // QFile::copy does not overwrite, so a file left under this name would keep the template from
    // being copied.
    QFile::remove(base);
    QFile::copy(vek::system::besideProgram(QStringLiteral("Expt.dat")), base);
    // The copy takes over the template's permissions; a read-only template would give a database
    // that cannot be written.
    QFile::setPermissions(base, QFile::permissions(base) | QFileDevice::WriteOwner);
    QStringList tabelas;
    {
        vek::sql::Query q(principal, QStringLiteral("SELECT tabNome FROM bib_Tabelas WHERE tabMensal <> 0 OR tabTrimestral <> 0"));
        q.exec();
        while (q.next())
            tabelas << q.value(0).toString();
    }
    {
        vek::sql::Connection c;
        c.open(base);
        // Lets the tables be filled in whatever order the query listed them, parents after
        // children included.
        c.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        c.execute(QStringLiteral("ATTACH DATABASE :f AS src"), {{QStringLiteral("f"), principal.databaseName()}});
        vek::sql::Transaction t(c);
        for (const QString &tabela : tabelas) {
            // The columns decide the filter: company if there is entCodigo, then the month or,
            // failing that, the quarter. A table with none of them is copied whole.
            const QStringList col = vek::sql::columnNames(principal, tabela);
            QStringList cond;
            if (col.contains(QLatin1String("entCodigo"), Qt::CaseInsensitive))
                cond << QStringLiteral("entCodigo = '05432'");
            if (col.contains(QLatin1String("mrfMesAno"), Qt::CaseInsensitive))
                cond << QStringLiteral("mrfMesAno = '2010-01-01'");
            else if (col.contains(QLatin1String("dtrTrimestre"), Qt::CaseInsensitive))
                cond << QStringLiteral("dtrTrimestre = 20094");
            const QString onde = cond.isEmpty() ? QString() : QStringLiteral(" WHERE ") + cond.join(QStringLiteral(" AND "));
            const QString t1 = vek::sql::identifierLiteral(tabela);
            // Both %1 take the same table name, and the filter is added after arg. SELECT *
            // matches columns by position, so each table needs the same column order in both
            // files.
            c.execute(QStringLiteral("INSERT INTO main.%1 SELECT * FROM src.%1").arg(t1) + onde);
        }
        t.commit();
        // Must follow the commit: SQLite refuses to detach a database that the open transaction is
        // still using.
        c.execute(QStringLiteral("DETACH DATABASE src"));
        // Closed before the packing below reads the file from disk.
        c.close();
    }
    const QString pacote = QDir(pasta).filePath(QStringLiteral("manual.VEK"));
    CompactaArquivo(base, pacote);
    QFile::remove(base);
    return pacote;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int n = vek::bench::tamanho(argc, argv, 200000);

    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("VEK.MDB"));
    vek::sql::BuildOptions o;
    o.dataDir = QStringLiteral(VEK_DATA_DIR);
    // Adds the sample directory to the data the database is built from, beside the reference data
    // in dataDir.
    o.extraDirs << QDir(o.dataDir).filePath(QStringLiteral("sample"));
    vek::sql::buildDatabase(base, o);
    vek::sql::Connection principal;
    principal.open(base);
    preencheValores(principal, n);

    // A global pointer to a local connection; it is set back to null before main returns.
    ConexaoBase = &principal;
    CaminhoBase = dir.path() + QLatin1Char('/');
    vek::test::FixaReferencia({.Empresa = "05432", .MesAno = QDate(2010, 1, 1)});
    TipoTransmissao = QStringLiteral("0");
    TdmGeraArquivo modulo;
    const QString saida = dir.filePath(QStringLiteral("saida/"));
    QDir().mkpath(saida);

    // Larger than any real time, so the first pass replaces both values.
    double melhorModulo = 1e18, melhorManual = 1e18;
    QString erro, pacote;
    // The two ways alternate and each keeps its best of three, so a slow moment of the machine is
    // less likely to tip the ratio.
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        // Emptied on each pass, so the check after the loop cannot be met by the path of an
        // earlier package.
        pacote.clear();
        modulo.GeraBaseExportacao(nullptr, 1, false, saida, erro, 0, pacote);
        melhorModulo = std::min(melhorModulo, t.nsecsElapsed() / 1e6);
        t.restart();
        copiaManual(principal, dir.path());
        melhorManual = std::min(melhorManual, t.nsecsElapsed() / 1e6);
    }
    const bool certo = erro.isEmpty() && QFile::exists(pacote);
    const QString medida = QStringLiteral("package of a month, %1 value rows").arg(n);
    vek::bench::ms(medida, melhorModulo, certo ? QString() : QStringLiteral("WRONG RESULT"));
    vek::bench::ms(medida + QStringLiteral(", by hand"), melhorManual);
    // A ratio of 1.05 meets the goal and 1.2 misses it; a miss changes the exit status only at
    // full size.
    vek::bench::razao(medida + QStringLiteral(", ratio"), melhorModulo, melhorManual, 1.1);
    ConexaoBase = nullptr;
    return vek::bench::saida(certo);
}
