// Writes the shipped databases from data/: VekInstalacao (the empty working
// database: schema and reference rows, with the rule base compiled) and
// Expt.dat (the submission template: the schema with the one CONSTS row).
// With --distribution it also writes a reference-table distribution from
// VekInstalacao: --reference-version N, and --changes DIR for the rows that
// change or come new (docs/reference-update.md). With --sample FILE it also
// writes a working database holding the sample company of data/sample.
#include "database/GeraDistribuicao.h"
#include "platform/core/Exception.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Loader.h"
#include "validation/ValidaRegras.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString dataDir, outDir, distribution, referenceVersion, changes, sample;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--data"))
            dataDir = args[++i];
        else if (args[i] == QLatin1String("--out"))
            outDir = args[++i];
        else if (args[i] == QLatin1String("--distribution"))
            distribution = args[++i];
        else if (args[i] == QLatin1String("--reference-version"))
            referenceVersion = args[++i];
        else if (args[i] == QLatin1String("--changes"))
            changes = args[++i];
        else if (args[i] == QLatin1String("--sample"))
            sample = args[++i];
    }
    bool versionOk = true;
    const double version = referenceVersion.toDouble(&versionOk);
    if (dataDir.isEmpty() || outDir.isEmpty() || (!distribution.isEmpty() && !versionOk)) {
        std::fprintf(stderr, "usage: vekmkdb --data <data dir> --out <dir>\n"
                             "       [--distribution <file> --reference-version <n> [--changes <dir>]]\n"
                             "       [--sample <file>]\n");
        return 2;
    }
    try {
        QDir().mkpath(outDir);
        vek::sql::BuildOptions full;
        full.dataDir = dataDir;
        const QString instalacao = QDir(outDir).filePath(QStringLiteral("VekInstalacao"));
        vek::sql::buildDatabase(instalacao, full);
        try {
            vek::sql::Connection base;
            base.open(instalacao);
            CompilaBaseRegras(base);
            base.close();
        } catch (const vek::Exception &) {
            // No half-made database is left for the next build to take as done.
            QFile::remove(instalacao);
            throw;
        }

        vek::sql::BuildOptions templ;
        templ.dataDir = dataDir;
        templ.onlyTables = {QStringLiteral("CONSTS")};
        vek::sql::buildDatabase(QDir(outDir).filePath(QStringLiteral("Expt.dat")), templ);

        if (!sample.isEmpty()) {
            // A working database holding the sample company, to try the program on.
            QFile::remove(sample);
            if (!QFile::copy(instalacao, sample))
                throw vek::Exception(QStringLiteral("Não foi possível criar o arquivo %1").arg(sample));
            QFile::setPermissions(sample, QFile::permissions(sample) | QFileDevice::WriteOwner);
            vek::sql::Connection base;
            base.open(sample);
            vek::sql::loadRows(base, QDir(dataDir).filePath(QStringLiteral("sample")));
            base.close();
        }

        if (!distribution.isEmpty())
            GeraDistribuicao(instalacao, distribution, version, changes);
    } catch (const vek::Exception &e) {
        std::fprintf(stderr, "vekmkdb: %s\n", e.what());
        return 1;
    }
    return 0;
}
