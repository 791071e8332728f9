// The checks of the working database's structure, over a database of many
// months, the best of three runs (processor time) and the wall time of the
// first, while a connection keeps the file open as the program does: the
// quick one, when the program opens the file and before a validation or a
// change of the company's name; the full one, which also compares every
// index with its table, before a backup, a package, the validation for
// sending, a new month, a month's deletion and the year archives; and both
// again reporting their progress (the program shows it once a check has
// taken a second), with how far the estimate went before the end. Both
// must say the file is sound; then what a compaction of it costs, its copy
// alone (VACUUM INTO) and the compaction in place that proves that copy (the
// file held, its rows counted, the copy's full check and rows), in
// processor time and, counted under callgrind on 12 months, in
// instructions; then an index page replaced by a copy of its
// neighbour must pass the quick one and be found by the full one, the
// examination before a rebuild and the rebuild itself are timed on it (the
// rebuilt file sound, every row kept), and one page overwritten in the
// middle of the file must be found.
//
//     bench_verificabase [n]   (120 months by default: ten years of a company
//                               with 3,000 balance values and 60 lines of
//                               business of 200 values each a month)
#include "BenchTable.h"
#include "frame/VerificaBase.h"
#include "platform/core/Exception.h"
#include "platform/sql/Compaction.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/sql/Query.h"
#include "platform/sql/Rebuild.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <algorithm>
#include <functional>
#include <map>

namespace {

constexpr int ValoresBalanco = 3000;
constexpr int Ramos = 60;
constexpr int CamposRamo = 200;

// The company 01234 with n months of values, a month a transaction.
void preenche(vek::sql::Connection &c, int meses)
{
    // The values refer to fields and lines the reference data does not
    // hold; only the file's size and shape matter here.
    c.executeScript(QStringLiteral("PRAGMA foreign_keys = OFF"));
    for (int i = 0; i < meses; ++i) {
        const QString mes = QDate(2000, 1, 1).addMonths(i).toString(Qt::ISODate);
        c.executeScript(QStringLiteral(
                            "BEGIN;\n"
                            "INSERT INTO MesesReferencia (mrfMesAno) VALUES ('%1');\n"
                            "INSERT INTO Entidades (entCodigo, mrfMesAno, entNome) VALUES ('01234', '%1', "
                            "'Seguradora Exemplo');\n"
                            "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %2) "
                            "INSERT INTO ValoresBalanDemon SELECT '01234', '%1', 'N', i, i * 1234.56 FROM s;\n"
                            "WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < %3 - 1) "
                            "INSERT INTO ValoresMovRamos SELECT '01234', '%1', substr('0' || (i / %4), -2), '01', "
                            "1000 + i % %4, i * 98.76 FROM s;\n"
                            "COMMIT;\n")
                            .arg(mes)
                            .arg(ValoresBalanco)
                            .arg(Ramos * CamposRamo)
                            .arg(CamposRamo));
    }
}

// The best processor time of three runs of f.
double melhor(const std::function<void()> &f)
{
    double menor = -1;
    for (int i = 0; i < 3; ++i) {
        const double antes = vek::bench::cpuMs();
        f();
        const double ms = vek::bench::cpuMs() - antes;
        menor = menor < 0 ? ms : std::min(menor, ms);
    }
    return menor;
}

// Puts a copy of one leaf page of the lines' values index in place of the
// leaf after it: well-formed pages, rows missing from the index.
void copiaFolhaIndice(vek::sql::Connection &c, const QString &arquivo)
{
    QList<qint64> folhas;
    vek::sql::Query q(c, QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'sqlite_autoindex_ValoresMovRamos_1' "
                                        "AND pagetype = 'leaf' ORDER BY pageno"));
    q.exec();
    while (q.next())
        folhas << q.value(0).toLongLong();
    const qint64 tamanho = c.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    c.close();
    QFile f(arquivo);
    if (folhas.size() < 3 || !f.open(QIODevice::ReadWrite))
        return;
    const qint64 origem = folhas.at(folhas.size() / 2);
    f.seek((origem - 1) * tamanho);
    const QByteArray pagina = f.read(tamanho);
    f.seek((folhas.at(folhas.size() / 2 + 1) - 1) * tamanho);
    f.write(pagina);
}

// Overwrites the page in the middle of the file.
void danifica(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadWrite))
        return;
    const qint64 paginas = f.size() / 4096;
    f.seek(paginas / 2 * 4096);
    f.write(QByteArray(4096, char(0xA5)));
}

// The compacted copy alone (into a file that is removed again), and the
// compaction in place of a copy of the file: whether both were done.
bool compacta(const QString &base, const QTemporaryDir &dir,
              const std::function<void(const char *lado, const std::function<void()> &)> &mede)
{
    const QString copia = dir.filePath(QStringLiteral("compactada.mdb"));
    bool certo = false;
    mede("copia", [&] { certo = vek::sql::compactDatabase(base, copia).ok(); });
    QFile::remove(copia);
    const QString outra = dir.filePath(QStringLiteral("VEKCompacta.mdb"));
    const QString guardada = dir.filePath(QStringLiteral("VEKBackup_1.mdb"));
    QFile::copy(base, outra);
    mede("compactacao", [&] { certo = vek::sql::compactInPlace(outra, guardada).ok() && certo; });
    certo = certo && vek::sql::checkDatabase(outra, vek::sql::CheckDepth::Full).sound();
    QFile::remove(outra);
    QFile::remove(guardada);
    return certo;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int meses = vek::bench::tamanho(argc, argv, 120);
    QTemporaryDir dir;
    const QString base = vek::bench::criaBase(dir, QStringLiteral("VEK.MDB"));
    vek::sql::Connection c;
    c.open(base);
    preenche(c, meses);
    const double mb = QFileInfo(base).size() / 1048576.0;
    std::printf("%d months, %.1f MB\n", meses, mb);
    // Under callgrind: the two sides of the compaction, counted.
    if (vek::bench::contando()) {
        c.close();
        return compacta(base, dir, [](const char *lado, const std::function<void()> &f) { vek::bench::conta(lado, f); })
                   ? 0
                   : 1;
    }

    bool certo = true;
    const auto mede = [&](vek::sql::CheckDepth profundidade, const QString &nome, double meta) {
        QElapsedTimer relogio;
        relogio.start();
        certo = vek::sql::checkDatabase(base, profundidade).sound() && certo;
        const qint64 parede = relogio.elapsed();
        const double cpu = melhor([&] { certo = vek::sql::checkDatabase(base, profundidade).sound() && certo; });
        vek::bench::msMeta(QStringLiteral("%1 check of the file, %2 MB").arg(nome).arg(mb, 0, 'f', 0), cpu, meta,
                           certo ? QString() : QStringLiteral("WRONG RESULT"));
        vek::bench::ms(QStringLiteral("%1 check of the file, first run, wall time").arg(nome), double(parede));
        vek::bench::linha(QStringLiteral("%1 check of the file, per MB").arg(nome), cpu / mb, "ms");
    };
    mede(vek::sql::CheckDepth::Quick, QStringLiteral("quick"), 2000);
    mede(vek::sql::CheckDepth::Full, QStringLiteral("full"), 5000);

    // The progress a long check shows: how far its estimate went before the
    // check ended (100% would be exact), and what reporting it costs.
    for (const auto profundidade : {vek::sql::CheckDepth::Quick, vek::sql::CheckDepth::Full}) {
        const QString nome = profundidade == vek::sql::CheckDepth::Full ? QStringLiteral("full") : QStringLiteral("quick");
        double alcancado = 0;
        const double cpu = melhor([&] {
            certo = vek::sql::checkDatabase(base, profundidade, [&alcancado](double f) {
                        if (f < 1)
                            alcancado = f;
                    }).sound()
                && certo;
        });
        vek::bench::ms(QStringLiteral("%1 check of the file, with its progress").arg(nome), cpu);
        vek::bench::linha(QStringLiteral("%1 check, progress estimated before its end").arg(nome), alcancado * 100, "%");
    }

    // Every compaction proves its copy so: the file examined (every table
    // read whole, each index compared with its table), sound here.
    {
        c.close();
        const double antes = vek::bench::cpuMs();
        const vek::sql::RebuildExamination exame = vek::sql::examineForRebuild(base);
        vek::bench::msMeta(QStringLiteral("examination of a sound file, %1 MB").arg(mb, 0, 'f', 0),
                           vek::bench::cpuMs() - antes, 5000,
                           exame.tablesWhole && exame.conflicts.isEmpty() ? QString() : QStringLiteral("WRONG RESULT"));
        certo = certo && exame.tablesWhole && exame.conflicts.isEmpty();
        c.open(base);
    }

    // What a compaction costs beside its copy alone.
    {
        c.close();
        std::map<QString, double> cpu;
        const bool compactou = compacta(base, dir, [&cpu](const char *lado, const std::function<void()> &f) {
            const double antes = vek::bench::cpuMs();
            f();
            cpu[QString::fromLatin1(lado)] = vek::bench::cpuMs() - antes;
        });
        vek::bench::ms(QStringLiteral("the compacted copy alone (VACUUM INTO), %1 MB").arg(mb, 0, 'f', 0), cpu["copia"]);
        vek::bench::ms(QStringLiteral("compaction in place, proven, %1 MB").arg(mb, 0, 'f', 0), cpu["compactacao"],
                       compactou ? QString() : QStringLiteral("WRONG RESULT"));
        vek::bench::razaoSemMeta(QStringLiteral("compaction / its copy alone"), cpu["compactacao"], cpu["copia"],
                                 QStringLiteral("processor time, not judged"));
        certo = certo && compactou;
        // Its proof is the copy's full check, which costs about three times
        // the copy, and the rows of both files counted: nothing more reads
        // the file. Counted on 12 months, where the run under callgrind
        // takes a minute.
        certo = vek::bench::razaoInstrucoes(argv[0], 12, "compactacao",
                                            QStringLiteral("compaction in place, instructions (12 months)"), "copia",
                                            QStringLiteral("its copy alone, instructions (12 months)"),
                                            QStringLiteral("compaction / its copy alone, instructions"), 4.5)
                && certo;
        c.open(base);
    }

    copiaFolhaIndice(c, base);
    const bool indice = vek::sql::checkDatabase(base).sound()
        && vek::sql::checkDatabase(base, vek::sql::CheckDepth::Full).damaged;
    if (!indice)
        std::printf("WRONG RESULT: an index page copied over its neighbour was not found by the full check alone\n");
    certo = certo && indice;

    // What the way back from that damage costs: the examination that decides
    // what the rebuild's question says (every table read whole, each index
    // compared with its table), then the rebuild in place (examined again,
    // the file made anew from its tables, proven, swapped).
    {
        double antes = vek::bench::cpuMs();
        const vek::sql::RebuildExamination exame = vek::sql::examineForRebuild(base);
        const bool exameCerto = exame.tablesWhole && exame.conflicts.isEmpty();
        vek::bench::msMeta(QStringLiteral("examination before a rebuild, %1 MB").arg(mb, 0, 'f', 0),
                           vek::bench::cpuMs() - antes, 10000,
                           exameCerto ? QString() : QStringLiteral("WRONG RESULT"));
        antes = vek::bench::cpuMs();
        const vek::sql::RebuildResult r =
            vek::sql::rebuildInPlace(base, dir.filePath(QStringLiteral("VEKDanificada.mdb")));
        const bool refeita =
            r.ok && r.rows == exame.rows && vek::sql::checkDatabase(base, vek::sql::CheckDepth::Full).sound();
        vek::bench::msMeta(QStringLiteral("rebuild in place, proven, %1 MB").arg(mb, 0, 'f', 0),
                           vek::bench::cpuMs() - antes, 30000, refeita ? QString() : QStringLiteral("WRONG RESULT"));
        certo = certo && exameCerto && refeita;
    }

    c.close();
    danifica(base);
    bool achou = false;
    try {
        VerificaArquivoBase(base);
    } catch (const vek::Exception &) {
        achou = true;
    }
    if (!achou)
        std::printf("WRONG RESULT: a page overwritten in the middle of the file was not found\n");
    return vek::bench::saida(certo && achou);
}
