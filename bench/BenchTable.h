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
//
// Times differ between machines of one kind and with what else runs; the
// instructions a piece of work executes hardly do. A benchmark that compares
// two ways of doing the same work judges them on instructions: at its full
// size it starts itself once more under callgrind (contaInstrucoes), where
// each side runs once with the count on (conta); its times are printed
// beside the counts.

#include "platform/sql/Connection.h"
#include "platform/sql/Loader.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <valgrind/callgrind.h>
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

// The folder where the run under callgrind leaves its counts (empty in the
// benchmark's own run).
inline QString pastaContagem()
{
    return qEnvironmentVariable("VEK_BENCH_CONTAGEM");
}

// The benchmark runs under callgrind to count its sides' instructions.
inline bool contando()
{
    return !pastaContagem().isEmpty();
}

// Runs f once with callgrind's count on and dumps the count under nome.
// Outside callgrind the requests do nothing and f just runs.
inline void conta(const char *nome, const std::function<void()> &f)
{
    CALLGRIND_ZERO_STATS;
    CALLGRIND_START_INSTRUMENTATION;
    f();
    CALLGRIND_STOP_INSTRUMENTATION;
    CALLGRIND_DUMP_STATS_AT(nome);
}

// Starts this benchmark again under callgrind, at size n, and returns the
// instructions of each side it counted (conta), by name. Empty, with the
// reason printed, when valgrind is missing or the run failed.
inline std::map<QString, double> contaInstrucoes(const char *programa, int n)
{
    std::map<QString, double> r;
    QTemporaryDir dir;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VEK_BENCH_CONTAGEM"), dir.path());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The program runs uninstrumented, hence a few times slower only, up to
    // the sides it counts.
    p.start(QStringLiteral("valgrind"),
            {QStringLiteral("--tool=callgrind"), QStringLiteral("--instr-atstart=no"),
             QStringLiteral("--callgrind-out-file=") + dir.filePath(QStringLiteral("contagem")),
             QFile::decodeName(programa), QString::number(n)});
    if (!p.waitForStarted(-1)) {
        std::printf("instruction count: valgrind did not start (%s)\n", qPrintable(p.errorString()));
        return r;
    }
    p.waitForFinished(-1);
    const QByteArray saida = p.readAll();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::printf("instruction count: the run under callgrind failed:\n%s\n", saida.constData());
        return r;
    }
    // One file a dump: "desc: Trigger: Client Request: <name>" and "totals: <instructions>".
    const QByteArray gatilho = "desc: Trigger: Client Request: ";
    for (const QString &nome : QDir(dir.path()).entryList({QStringLiteral("contagem.*")}, QDir::Files)) {
        QFile f(dir.filePath(nome));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QString medida;
        double total = -1;
        while (!f.atEnd()) {
            const QByteArray linha = f.readLine().trimmed();
            if (linha.startsWith(gatilho))
                medida = QString::fromUtf8(linha.mid(gatilho.size()));
            else if (linha.startsWith("totals: "))
                total = linha.mid(8).toDouble();
        }
        if (!medida.isEmpty() && total >= 0)
            r[medida] = total;
    }
    return r;
}

// a / b printed beside a goal judged elsewhere (a time's ratio beside the
// instructions').
inline void razaoSemMeta(const QString &medida, double a, double b, const QString &nota)
{
    linha(medida, b > 0 ? a / b : 0, "x", nota);
}

// At full size (or any size with VEK_BENCH_INSTRUCOES=1 in the
// environment), the instructions of the sides a and b that the run under
// callgrind counted (conta), in millions, and their ratio, at most meta.
// False when a side was not counted.
inline bool razaoInstrucoes(const char *programa, int n, const char *a, const QString &medidaA, const char *b,
                            const QString &medidaB, const QString &medida, double meta)
{
    if (!tamanhoCompleto() && qEnvironmentVariable("VEK_BENCH_INSTRUCOES") != QLatin1String("1"))
        return true;
    const std::map<QString, double> contagem = contaInstrucoes(programa, n);
    const auto de = [&contagem](const char *lado) {
        const auto i = contagem.find(QString::fromLatin1(lado));
        return i == contagem.end() ? 0.0 : i->second;
    };
    const double ia = de(a), ib = de(b);
    const QString falta = QStringLiteral("NOT COUNTED");
    linha(medidaA, ia / 1e6, "M", ia > 0 ? QString() : falta);
    linha(medidaB, ib / 1e6, "M", ib > 0 ? QString() : falta);
    razao(medida, ia, ib, meta);
    return ia > 0 && ib > 0;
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
