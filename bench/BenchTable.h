#pragma once

// What every benchmark shares: its size, read from the first argument, and
// the lines of the table that ./bench prints. A table line is "|", then the
// measure, its figure, the unit and a note, separated by tabs; any other
// output is commentary. A benchmark exits non-zero only when what it timed
// gave a wrong result.

#include "platform/sql/Loader.h"

#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace vek::bench {

// Processor time of the calling thread in ms: on a shared machine it leaves
// out the time spent waiting for a processor or for the disk.
inline double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The size given on the command line, or the full size.
inline int tamanho(int argc, char **argv, int padrao)
{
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

inline void linha(const QString &medida, double valor, const char *unidade, const QString &nota = {})
{
    std::printf("|\t%s\t%.2f\t%s\t%s\n", qPrintable(medida), valor, unidade, qPrintable(nota));
    std::fflush(stdout);
}

inline void ms(const QString &medida, double valor, const QString &nota = {})
{
    linha(medida, valor, "ms", nota);
}

// a / b as a measure of its own, with the goal in the note.
inline void razao(const QString &medida, double a, double b, double meta)
{
    linha(medida, b > 0 ? a / b : 0, "x", QStringLiteral("goal <= %1x").arg(meta));
}

// a / b as a measure of its own, the goal a least ratio ("goal >= 3x").
inline void razaoMinima(const QString &medida, double a, double b, double meta)
{
    linha(medida, b > 0 ? a / b : 0, "x", QStringLiteral("goal >= %1x").arg(meta));
}

} // namespace vek::bench
