// Writes the shipped databases from data/: VekInstalacao (the empty working
// database: schema and reference rows, with the rule base compiled) and
// Expt.dat (the submission template: the schema with the one CONSTS row).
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
    QString dataDir, outDir;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--data"))
            dataDir = args[++i];
        else if (args[i] == QLatin1String("--out"))
            outDir = args[++i];
    }
    if (dataDir.isEmpty() || outDir.isEmpty()) {
        std::fprintf(stderr, "usage: vekmkdb --data <data dir> --out <dir>\n");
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
    } catch (const vek::Exception &e) {
        std::fprintf(stderr, "vekmkdb: %s\n", e.what());
        return 1;
    }
    return 0;
}
