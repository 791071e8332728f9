#pragma once

// What every benchmark shares: its size, read from the first argument, and
// the lines of the table that ./bench prints. A table line is "|", then the
// measure, its figure, the unit and a note, separated by tabs; any other
// output is commentary.
//
// A benchmark exits non-zero when what it timed gave a wrong result, and, at
// its full size (no size on the command line, as bench/run starts it), when
// a figure misses its goal (razao, razaoMinima, msMeta): end main with
// `return vek::bench::saida(certo)`. The tiny runs of the tests time too
// little to say anything, and their goals are only printed.

#include "platform/sql/Connection.h"
#include "platform/sql/Loader.h"

#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace vek::bench {

// Processor time of the calling thread in ms: on a shared machine it leaves
// out the time spent waiting for a processor or for the disk.
inline double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The run is at full size: its goals are judged.
inline bool &tamanhoCompleto()
{
    static bool completo = false;
    return completo;
}

// The measures whose figure missed its goal in this run.
inline std::vector<QString> &metasPerdidas()
{
    static std::vector<QString> perdidas;
    return perdidas;
}

// The size given on the command line, or the full size (and then the goals
// are judged).
inline int tamanho(int argc, char **argv, int padrao)
{
    tamanhoCompleto() = argc < 2;
    if (argc < 2)
        return padrao;
    const int n = std::atoi(argv[1]);
    return n > 0 ? n : padrao;
}

// A working database built from data/ in the directory; its path.
inline QString criaBase(const QTemporaryDir &dir, const QString &nome)
{
    vek::sql::BuildOptions o;
    o.dataDir = QStringLiteral(VEK_DATA_DIR);
    const QString path = dir.filePath(nome);
    vek::sql::buildDatabase(path, o);
    return path;
}

// The example company 01234 of January 2010 and the rows of the script, in
// one transaction.
inline void empresaExemplo(vek::sql::Connection &c, const QString &linhas)
{
    c.executeScript(QStringLiteral("INSERT INTO Entidades (entCodigo, mrfMesAno, entNome) VALUES ('01234', "
                                   "'2010-01-01', 'Seguradora Exemplo');\nBEGIN;\n")
                    + linhas + QStringLiteral("COMMIT;\n"));
}

inline void linha(const QString &medida, double valor, const char *unidade, const QString &nota = {})
{
    std::printf("|\t%s\t%.2f\t%s\t%s\n", qPrintable(medida), valor, unidade, qPrintable(nota));
    std::fflush(stdout);
}

inline void ms(const QString &medida, double valor, const QString &nota = {})
{
    linha(medida, valor, "ms", nota);
}

inline void registraMeta(const QString &medida, bool atingida)
{
    if (!atingida)
        metasPerdidas().push_back(medida);
}

// a / b as a measure of its own, with the goal in the note: at most meta.
inline void razao(const QString &medida, double a, double b, double meta)
{
    const double r = b > 0 ? a / b : 0;
    linha(medida, r, "x", QStringLiteral("goal <= %1x").arg(meta));
    registraMeta(medida, r <= meta);
}

// a / b as a measure of its own, the goal a least ratio ("goal >= 8x").
inline void razaoMinima(const QString &medida, double a, double b, double meta)
{
    const double r = b > 0 ? a / b : 0;
    linha(medida, r, "x", QStringLiteral("goal >= %1x").arg(meta));
    registraMeta(medida, r >= meta);
}

// A time in ms whose goal is at most meta ms; a note other than the goal
// (a wrong result) takes its place.
inline void msMeta(const QString &medida, double valor, double meta, const QString &nota = {})
{
    ms(medida, valor, nota.isEmpty() ? QStringLiteral("goal <= %1 ms").arg(meta) : nota);
    registraMeta(medida, valor <= meta);
}

// The exit status: 1 for a wrong result, and at full size for a missed goal
// (each named on the output).
inline int saida(bool certo)
{
    bool falhou = !certo;
    if (tamanhoCompleto())
        for (const QString &m : metasPerdidas()) {
            std::printf("goal missed: %s\n", qPrintable(m));
            falhou = true;
        }
    std::fflush(stdout);
    return falhou ? 1 : 0;
}

} // namespace vek::bench
