/*
 * Checks the archive CompactaArquivo writes by letting two independent readers open it, unzip -t
 * and Python's zipfile. A test writes a source into its own QTemporaryDir, packs it, and compares
 * the JSON that leZip returns with the source's path, time and bytes. The failure tests expect an
 * EVek and no file at the destination, whether the source, the folder, a read or a write is at
 * fault. The tests that call leZip are skipped where the Python interpreter is absent.
 */
#include "frame/Global.h"
#include "submission/KERVOCompac.h"

#include "support/Tool.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

class TestKERVOCompac : public QObject {
    Q_OBJECT
private slots:
    void packageReadBackByUnzipAndPython_data();
    void packageReadBackByUnzipAndPython();
    void packingAgainReplacesTheArchive();
    void zipAppendedOnlyWithoutAnyDot_data();
    void zipAppendedOnlyWithoutAnyDot();
    void failureLeavesNoArchive_data();
    void failureLeavesNoArchive();
    void writeFailureLeavesNoArchive();
};

namespace {

// Reads the archive with Python's zipfile: what every entry holds and how.
const char *const LeituraZip = R"(
import json, os, sys, time, zipfile
arquivo, fonte = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(arquivo) as z:
    entradas = [{"nome": i.filename, "metodo": i.compress_type, "flags": i.flag_bits,
                 "data": list(i.date_time), "extra": i.extra.hex(), "comentario": i.comment.hex(),
                 "internos": i.internal_attr, "externos": i.external_attr,
                 "conteudo": z.read(i).hex()} for i in z.infolist()]
    comentario = z.comment.hex()
t = time.localtime(os.path.getmtime(fonte))
json.dump({"entradas": entradas, "comentario": comentario,
           "hora": [t.tm_year, t.tm_mon, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec // 2 * 2]}, sys.stdout)
)";

// The source path is passed only so that the script can report its modification time. If the
// script dies before its final json.dump, stdout holds no JSON and the result is an empty object,
// so the caller's check for one entry fails.
QJsonObject leZip(const QString &arquivo, const QString &fonte)
{
    const vek::test::ToolRun r =
        vek::test::runTool(vek::test::debianPython(), {QStringLiteral("-c"), QString::fromLatin1(LeituraZip), arquivo, fonte});
    if (r.exitCode != 0)
        qWarning().noquote() << r.err;
    return QJsonDocument::fromJson(r.out).object();
}

bool unzipAprova(const QString &arquivo)
{
    const vek::test::ToolRun r = vek::test::runTool(QStringLiteral("unzip"), {QStringLiteral("-t"), arquivo});
    if (r.exitCode != 0)
        qWarning().noquote() << r.out << r.err;
    return r.exitCode == 0;
}

QString grava(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size())
        qFatal("cannot write %s", qPrintable(caminho));
    return caminho;
}

// The text line is 38 bytes long, hence the 76 for half of the size. For 5000 the line is repeated
// 66 times, giving 2508 bytes cut to 2500, and 2500 random bytes follow. A size of 0 gives an
// empty array.
QByteArray dadosDeTeste(int tamanho)
{
    // Half repetitive text, half noise: deflate has something to do and something to keep.
    QByteArray r = QByteArray("INSERT INTO CONSTS VALUES (2.2, 215);\n").repeated(tamanho / 76 + 1).left(tamanho / 2);
    while (r.size() < tamanho)
        r += char(QRandomGenerator::global()->bounded(256));
    return r;
}

} // namespace

void TestKERVOCompac::packageReadBackByUnzipAndPython_data()
{
    QTest::addColumn<int>("tamanho");
    QTest::newRow("submission database") << 300000;
    QTest::newRow("empty file: one empty entry") << 0;
    QTest::newRow("exactly the buffer") << 16384;
}

void TestKERVOCompac::packageReadBackByUnzipAndPython()
{
    QFETCH(int, tamanho);
    if (!QFile::exists(vek::test::debianPython()))
        QSKIP("/usr/bin/python3 is missing");
    QTemporaryDir dir;
    const QByteArray dados = dadosDeTeste(tamanho);
    const QString fonte = grava(dir.filePath(QStringLiteral("00001-200901@20090215.mdb")), dados);
    {
        QFile f(fonte);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // ZIP keeps times in steps of two seconds, so the odd second 31 shows the rounding down to
        // 30. The block closes the file before it is packed.
        QVERIFY(f.setFileTime(QDateTime(QDate(2009, 2, 15), QTime(13, 45, 31)), QFileDevice::FileModificationTime));
    }
    const QString pacote = dir.filePath(QStringLiteral("00001-200901@20090215.VEK"));

    QCOMPARE(CompactaArquivo(fonte, pacote), 0);

    QVERIFY(unzipAprova(pacote));
    const QJsonObject zip = leZip(pacote, fonte);
    const QJsonArray entradas = zip.value("entradas").toArray();
    QCOMPARE(entradas.size(), 1);
    const QJsonObject e = entradas.at(0).toObject();
    QCOMPARE(e.value("nome").toString(), fonte);   // the source path exactly as given
    QCOMPARE(e.value("metodo").toInt(), 8);        // deflate
    QCOMPARE(e.value("flags").toInt(), 0);
    // The first comparison ties the entry to the local time Python reads from the file, the second
    // to the fixed value, so an error in setting the time cannot pass unseen.
    QCOMPARE(e.value("data").toArray(), zip.value("hora").toArray());
    QCOMPARE(e.value("data").toArray(), (QJsonArray{2009, 2, 15, 13, 45, 30}));
    QCOMPARE(e.value("extra").toString(), QString());
    QCOMPARE(e.value("comentario").toString(), QString());
    QCOMPARE(e.value("internos").toInt(), 0);
    QCOMPARE(e.value("externos").toInt(), 0);
    QCOMPARE(zip.value("comentario").toString(), QString());
    QCOMPARE(e.value("conteudo").toString().toLatin1(), dados.toHex());
    // Headers alone make the archive of an empty file larger than its source, so the size is
    // compared only when there is content.
    if (tamanho > 0)
        QVERIFY(QFileInfo(pacote).size() < tamanho);
}

// Both calls name the same destination. An archive that was extended instead of rewritten would
// show two entries.
void TestKERVOCompac::packingAgainReplacesTheArchive()
{
    if (!QFile::exists(vek::test::debianPython()))
        QSKIP("/usr/bin/python3 is missing");
    QTemporaryDir dir;
    const QString primeira = grava(dir.filePath(QStringLiteral("EST236.TXT")), dadosDeTeste(5000));
    const QString segunda = grava(dir.filePath(QStringLiteral("ERROS236.txt")), "justificativa\r\n");
    const QString pacote = dir.filePath(QStringLiteral("10065-ST236.txt"));
    CompactaArquivo(primeira, pacote);
    CompactaArquivo(segunda, pacote);
    const QJsonArray entradas = leZip(pacote, segunda).value("entradas").toArray();
    QCOMPARE(entradas.size(), 1);
    QCOMPARE(entradas.at(0).toObject().value("nome").toString(), segunda);
    QCOMPARE(entradas.at(0).toObject().value("conteudo").toString().toLatin1(), QByteArray("justificativa\r\n").toHex());
}

void TestKERVOCompac::zipAppendedOnlyWithoutAnyDot_data()
{
    QTest::addColumn<QString>("pedido");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("no dot at all") << "arquivo" << "arquivo.zip";
    // The dot is looked for in the whole path, so the one in dir.d is enough to keep .zip from
    // being appended.
    QTest::newRow("a dot in a directory counts") << "dir.d/arquivo" << "dir.d/arquivo";
    QTest::newRow("package extension") << "pacote.VEK" << "pacote.VEK";
}

void TestKERVOCompac::zipAppendedOnlyWithoutAnyDot()
{
    QFETCH(QString, pedido);
    QFETCH(QString, gravado);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("dir.d")));
    const QString anterior = QDir::currentPath();
    QDir::setCurrent(dir.path());
    CompactaArquivo(grava(dir.filePath(QStringLiteral("fonte.mdb")), "x"), pedido);
    // The requested name is relative, so the working directory had to change. It is put back
    // before the checks, because a failing QVERIFY leaves the function at once.
    QDir::setCurrent(anterior);
    QVERIFY(QFile::exists(dir.filePath(gravado)));
    // One file is the source and the other the archive, wherever it landed. A second archive under
    // another name would make three.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size() + QDir(dir.filePath("dir.d")).entryList(QDir::Files).size(), 2);
    QVERIFY(unzipAprova(dir.filePath(gravado)));
}

void TestKERVOCompac::failureLeavesNoArchive_data()
{
    QTest::addColumn<QString>("fonte");
    QTest::addColumn<QString>("pacote");
    QTest::newRow("missing source") << "falta.mdb" << "pacote.VEK";
    QTest::newRow("archive folder missing") << "fonte.mdb" << "nao/existe/pacote.VEK";
    // Opens, and fails on the first read.
    QTest::newRow("read failure") << "/proc/self/mem" << "pacote.VEK";
}

void TestKERVOCompac::failureLeavesNoArchive()
{
    QFETCH(QString, fonte);
    QFETCH(QString, pacote);
    QTemporaryDir dir;
    grava(dir.filePath(QStringLiteral("fonte.mdb")), "dados");
    const QString origem = fonte.startsWith(QLatin1Char('/')) ? fonte : dir.filePath(fonte);
    try {
        CompactaArquivo(origem, dir.filePath(pacote));
        QFAIL("packing did not fail");
    } catch (const EVek &e) {
        // Only the fixed beginning is compared; the text after it may differ from case to case.
        QVERIFY2(e.message().startsWith(QStringLiteral("Não foi possível compactar o arquivo ")), qPrintable(e.message()));
    }
    QVERIFY(!QFile::exists(dir.filePath(pacote)));
}

void TestKERVOCompac::writeFailureLeavesNoArchive()
{
    QTemporaryDir dir;
    // Noise does not compress, so the archive of 400000 bytes must run past the limit of 100000.
    // The source is written before the limit is set, since it would exceed it too.
    QByteArray ruido(400000, '\0');
    for (char &c : ruido)
        c = char(QRandomGenerator::global()->bounded(256));
    const QString fonte = grava(dir.filePath(QStringLiteral("fonte.mdb")), ruido);
    const QString pacote = dir.filePath(QStringLiteral("pacote.VEK"));

    // A file-size limit makes the archive's writes fail half-way.
    rlimit antes{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &antes), 0);
    rlimit limite = antes;
    // Only the soft limit is lowered. The hard one stays, which lets the process raise the soft
    // limit again afterwards.
    limite.rlim_cur = 100000;
    // By default SIGXFSZ ends the process. Once ignored, the write returns an error that the
    // packing code can report.
    const auto sinalAnterior = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
    bool falhou = false;
    try {
        CompactaArquivo(fonte, pacote);
    } catch (const EVek &) {
        falhou = true;
    }
    // The limit holds for the whole process, test output included, so it is lifted before any
    // check can leave the function.
    setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, sinalAnterior);
    QVERIFY(falhou);
    QVERIFY(!QFile::exists(pacote));
}

QTEST_GUILESS_MAIN(TestKERVOCompac)
#include "tst_kervocompac.moc"
