/*
 * Checks the digest, the block cipher, the file encryption and the RSA layer, each against
 * something computed elsewhere: fixed vectors, the sha1sum tool or the Python oracle. Tests that
 * need an outside tool are skipped where it is missing. Each test makes its own keys, streams and
 * files, so none depends on another having run. Much of the input is random, so a failure may show
 * different bytes on the next run; the lengths are fixed and carry the edge cases.
 */
#include "frame/Global.h"
#include "submission/CifrasTransmissao.h"
#include "submission/RC2.h"
#include "submission/SHA1.h"

#include "Oraculo.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

// Qt Test runs the private slots in the order declared and pairs a slot with its table by the
// suffix _data, so both names have to change together.
class TestCifras : public QObject {
    Q_OBJECT
private slots:
    void sha1Vectors_data();
    void sha1Vectors();
    void sha1AgainstSha1sum();
    void rc2Vectors_data();
    void rc2Vectors();
    void fileStreamAgainstPycryptodome();
    void chunksOfAFile_data();
    void chunksOfAFile();
    void eachFileGetsAFreshKey();
    void rsaBlockFormatAgainstPython();
    void clientKeyPairAgainstPython();
    void expoentePublico_data();
    void expoentePublico();
};

namespace {

QByteArray aleatorio(int tamanho)
{
    QByteArray r(tamanho, '\0');
    for (char &c : r)
        c = char(QRandomGenerator::global()->bounded(256));
    return r;
}

// An existing file of that name is overwritten. The file is closed on return, so the code under
// test reads all of it. QVERIFY cannot be used in a function that returns a value, hence qFatal,
// which ends the whole run.
QString gravaArquivo(const QTemporaryDir &dir, const QString &nome, const QByteArray &dados)
{
    const QString caminho = dir.filePath(nome);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size())
        qFatal("cannot write %s", qPrintable(caminho));
    return caminho;
}

QString hex(const QByteArray &b) { return QString::fromLatin1(b.toHex()); }

} // namespace

void TestCifras::sha1Vectors_data()
{
    QTest::addColumn<QByteArray>("mensagem");
    QTest::addColumn<QByteArray>("resumo");
    QTest::newRow("empty") << QByteArray() << QByteArray("da39a3ee5e6b4b0d3255bfef95601890afd80709");
    QTest::newRow("abc") << QByteArray("abc") << QByteArray("a9993e364706816aba3e25717850c26c9cd0d89d");
    QTest::newRow("448 bits, padding spills into a second block")
        << QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")
        << QByteArray("84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    // SHA-1 padding takes at least 9 bytes: 112 + 9 = 121 still fits in two blocks of 64.
    QTest::newRow("896 bits")
        << QByteArray("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsm"
                      "nopqrstnopqrstu")
        << QByteArray("a49b2446a02c645bf419f995b67091253a04a259");
    // 640 bytes are exactly ten blocks, so the padding gets a block of its own.
    QTest::newRow("RFC 3174 test 4") << QByteArray("01234567012345670123456701234567").repeated(20)
                                     << QByteArray("dea356a2cddd90c7a7ecedc5ebb563934f460452");
    QTest::newRow("a million a") << QByteArray(1000000, 'a') << QByteArray("34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

void TestCifras::sha1Vectors()
{
    QFETCH(QByteArray, mensagem);
    QFETCH(QByteArray, resumo);
    QCOMPARE(ResumoSHA1(mensagem).toHex(), resumo);
    // Fed in uneven pieces it is the same digest, and the object starts afresh after it.
    TSHA1 sha;
    // The step and the piece use the same i, so nothing is skipped or fed twice: pieces of 1, 2,
    // 4, 8 bytes and so on, never above 97, starting at 0, 1, 3, 7. They cross the 64-byte block
    // boundaries at varying places. For the empty message nothing is fed at all.
    for (qsizetype i = 0; i < mensagem.size(); i += 1 + i % 97)
        sha.adiciona(mensagem.mid(i, 1 + i % 97));
    QCOMPARE(sha.resumo().toHex(), resumo);
    sha.adiciona(mensagem);
    QCOMPARE(sha.resumo().toHex(), resumo);
}

void TestCifras::sha1AgainstSha1sum()
{
    if (!QFile::exists(QStringLiteral("/usr/bin/sha1sum")))
        QSKIP("sha1sum is missing");
    // Lengths on both sides of the padding limits: 55 + 9 = 64 fills one block while 56 needs a
    // second, and likewise 119 and 120 for two and three blocks.
    for (const int tamanho : {1, 55, 56, 63, 64, 65, 119, 120, 128, 4097, 250000}) {
        const QByteArray dados = aleatorio(tamanho);
        const vek::test::ToolRun r = vek::test::runTool(QStringLiteral("/usr/bin/sha1sum"), {}, dados);
        QCOMPARE(r.exitCode, 0);
        // The tool prints the 40 hex digits first and a file name after them.
        QCOMPARE(ResumoSHA1(dados).toHex(), r.out.left(40));
    }
}

void TestCifras::rc2Vectors_data()
{
    // RFC 2268, section 5.
    QTest::addColumn<QByteArray>("chave");
    // The effective key length is set apart from the length of the key: rows 6 and 7 share a
    // 16-byte key and differ only in 64 against 128 bits, with different results. The 63 and 129
    // of rows 1 and 8 cover lengths that are not whole bytes.
    QTest::addColumn<int>("bitsEfetivos");
    QTest::addColumn<QByteArray>("claro");
    QTest::addColumn<QByteArray>("cifrado");
    QTest::newRow("1") << QByteArray("0000000000000000") << 63 << QByteArray("0000000000000000")
                       << QByteArray("ebb773f993278eff");
    QTest::newRow("2") << QByteArray("ffffffffffffffff") << 64 << QByteArray("ffffffffffffffff")
                       << QByteArray("278b27e42e2f0d49");
    QTest::newRow("3") << QByteArray("3000000000000000") << 64 << QByteArray("1000000000000001")
                       << QByteArray("30649edf9be7d2c2");
    QTest::newRow("4") << QByteArray("88") << 64 << QByteArray("0000000000000000") << QByteArray("61a8a244adacccf0");
    QTest::newRow("5") << QByteArray("88bca90e90875a") << 64 << QByteArray("0000000000000000")
                       << QByteArray("6ccf4308974c267f");
    QTest::newRow("6") << QByteArray("88bca90e90875a7f0f79c384627bafb2") << 64 << QByteArray("0000000000000000")
                       << QByteArray("1a807d272bbe5db1");
    QTest::newRow("7") << QByteArray("88bca90e90875a7f0f79c384627bafb2") << 128 << QByteArray("0000000000000000")
                       << QByteArray("2269552ab0f85ca6");
    QTest::newRow("8") << QByteArray("88bca90e90875a7f0f79c384627bafb216f80a6f85920584c42fceb0be255daf1e") << 129
                       << QByteArray("0000000000000000") << QByteArray("5b78d3a43dfff1f1");
}

void TestCifras::rc2Vectors()
{
    QFETCH(QByteArray, chave);
    QFETCH(int, bitsEfetivos);
    QFETCH(QByteArray, claro);
    QFETCH(QByteArray, cifrado);
    const TCifraRC2 rc2(QByteArray::fromHex(chave), bitsEfetivos);
    QCOMPARE(rc2.cifraBloco(QByteArray::fromHex(claro)).toHex(), cifrado);
}

void TestCifras::fileStreamAgainstPycryptodome()
{
    if (!oraculo::disponivel())
        QSKIP("/usr/bin/python3 is missing");
    QTemporaryDir dir;
    // Several chunks and a short last one: the feedback register runs on across chunks.
    for (const int tamanho : {1, 2048, 5000}) {
        const QByteArray dados = aleatorio(tamanho);
        const QByteArray chave = NovaChaveSimetrica();
        TFluxoCifraArquivo fluxo(chave);
        const TArquivoCifrado arq = CifraArquivo(gravaArquivo(dir, QStringLiteral("dados.bin"), dados), fluxo);
        // If the oracle fails, its answer turns into an empty object and the comparison fails,
        // since there is at least one byte of ciphertext.
        const QJsonObject deles =
            oraculo::pergunta("rc2cfb", QJsonObject{{"chave", hex(chave)}, {"dados", hex(dados)}}).toObject();
        QCOMPARE(hex(arq.partes.join()), deles.value("cifrado").toString());
    }
}

// The tables fix the chunk rule: chunks hold 2048 bytes and the last one is always shorter, even
// if that makes it empty. So 4096 bytes end in an empty chunk, while 5000 leave 5000 - 2 * 2048 =
// 904.
void TestCifras::chunksOfAFile_data()
{
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QList<int>>("partes");
    QTest::newRow("empty file: one empty chunk") << 0 << QList<int>{0};
    QTest::newRow("one byte") << 1 << QList<int>{1};
    QTest::newRow("just short of a chunk") << 2047 << QList<int>{2047};
    QTest::newRow("4096 bytes: two chunks and an empty one") << 4096 << QList<int>{2048, 2048, 0};
    QTest::newRow("5000 bytes") << 5000 << QList<int>{2048, 2048, 904};
}

void TestCifras::chunksOfAFile()
{
    QFETCH(int, tamanho);
    QFETCH(QList<int>, partes);
    QTemporaryDir dir;
    const QByteArray dados = aleatorio(tamanho);
    TFluxoCifraArquivo fluxo(NovaChaveSimetrica());
    // Collects the numbers passed to the progress callback, expected to be 1, 2, 3 and so on, one
    // for each chunk that holds data.
    QList<int> avisadas;
    const TArquivoCifrado arq = CifraArquivo(gravaArquivo(dir, QStringLiteral("f"), dados), fluxo,
                                             [&](int n) { avisadas.append(n); });
    QList<int> tamanhos;
    QByteArray assinatura;
    for (int i = 0; i < arq.partes.size(); ++i) {
        tamanhos.append(int(arq.partes.at(i).size()));
        // The signature text is the first plain byte of each chunk. The closing empty chunk has
        // none: for 4096 bytes, offsets 0 and 2048 count and 4096 is already past the end.
        if (i * 2048 < tamanho)
            assinatura += dados.at(i * 2048);
    }
    QCOMPARE(tamanhos, partes);
    QCOMPARE(arq.totalBytes, qint64(tamanho));
    QCOMPARE(arq.textoAssinatura, assinatura);
    QCOMPARE(avisadas.size(), assinatura.size());
    for (int i = 0; i < avisadas.size(); ++i)
        QCOMPARE(avisadas.at(i), i + 1);
    // The cipher is wiped once the file has been read.
    QVERIFY_THROWS_EXCEPTION(EVek, fluxo.cifra("x"));
}

void TestCifras::eachFileGetsAFreshKey()
{
    QTemporaryDir dir;
    const QString caminho = gravaArquivo(dir, QStringLiteral("f"), aleatorio(3000));
    const QByteArray k1 = NovaChaveSimetrica(), k2 = NovaChaveSimetrica();
    QCOMPARE(k1.size(), 64);
    QVERIFY(k1 != k2);
    TFluxoCifraArquivo f1(k1), f2(k2);
    QVERIFY(CifraArquivo(caminho, f1).partes != CifraArquivo(caminho, f2).partes);
    // A stream serves one file only, as its cipher is wiped afterwards. A new one is needed here,
    // so that the exception comes from the missing file and not from a used stream.
    TFluxoCifraArquivo semArquivo(k1);
    QVERIFY_THROWS_EXCEPTION(EVekError, CifraArquivo(dir.filePath(QStringLiteral("falta")), semArquivo));
}

void TestCifras::rsaBlockFormatAgainstPython()
{
    if (!oraculo::disponivel())
        QSKIP("/usr/bin/python3 is missing");
    XTRSAParams cliente;
    GeraChaveOperadora(QStringLiteral("00001"), cliente);
    // The exponents undo each other: 17 * 2753 = 46801 = 15 * 3120 + 1, where 3120 is 60 * 52. An
    // 11-bit block is at most 2047, so it stays below n. The small modulus also splits even short
    // texts into many blocks that do not line up with bytes.
    XTRSAParams pequena{TFGInt(3233), TFGInt(17), TFGInt(2753)};   // 61 * 53: blocks of 11 bits
    // Leading zero bytes would vanish if a text were simply read as a number, so two of these
    // start with them and have to come back whole.
    const QList<QByteArray> textos = {QByteArray(), QByteArray::fromHex("00"), aleatorio(1), aleatorio(64),
                                      QByteArray::fromHex("0000ff") + aleatorio(300)};
    for (const XTRSAParams *chave : {&cliente, &pequena}) {
        for (const QByteArray &texto : textos) {
            for (const bool usaE : {true, false}) {
                const QByteArray nosso = CifraRSA(texto, usaE, *chave);
                const TFGInt &x = usaE ? chave->e : chave->d;
                const TFGInt &y = usaE ? chave->d : chave->e;
                // Numbers go as decimal text, because a JSON number in Qt cannot hold hundreds of
                // bits exactly.
                const QJsonObject deles = oraculo::pergunta("rsa", QJsonObject{{"n", chave->n.paraDecimal()},
                                                                                {"x", x.paraDecimal()},
                                                                                {"texto", hex(texto)}})
                                              .toObject();
                QCOMPARE(hex(nosso), deles.value("cifrado").toString());
                // The other exponent gives the text back.
                const QJsonObject volta = oraculo::pergunta("rsadecifra", QJsonObject{{"n", chave->n.paraDecimal()},
                                                                                       {"x", y.paraDecimal()},
                                                                                       {"cifrado", hex(nosso)}})
                                              .toObject();
                QCOMPARE(volta.value("texto").toString(), hex(texto));
            }
        }
    }
    // An empty text is one block: the three marker bits alone.
    QCOMPARE(CifraRSA({}, false, cliente), FGIntParaBytes(PotenciaModular(TFGInt(7), cliente.d, cliente.n)));
    // A modulus of 1 leaves no room for a block of even one bit, so it has to be refused.
    QVERIFY_THROWS_EXCEPTION(EVek, CifraRSA("a", true, XTRSAParams{TFGInt(1), TFGInt(1), TFGInt(1)}));
}

void TestCifras::clientKeyPairAgainstPython()
{
    if (!oraculo::disponivel())
        QSKIP("/usr/bin/python3 is missing");
    // The seed is text and need not be a number, hence the one with a letter.
    for (const QString &empresa : {QStringLiteral("10065"), QStringLiteral("0123X")}) {
        XTRSAParams chave;
        GeraChaveOperadora(empresa, chave);
        const QJsonObject deles =
            oraculo::pergunta("chave", QJsonObject{{"semente", empresa},
                                                   {"sufixo", QString(QLatin1Char(SufixoChaveOperadora))}})
                .toObject();
        QCOMPARE(chave.n.paraDecimal(), deles.value("n").toString());
        QCOMPARE(chave.e.paraDecimal(), deles.value("e").toString());
        QCOMPARE(chave.d.paraDecimal(), deles.value("d").toString());
        // Two primes of about 480 bits.
        QVERIFY(chave.n.numeroBits() > 940 && chave.n.numeroBits() <= 960);
        // Built again for the next file, it is the same pair.
        XTRSAParams outra;
        // The pair depends on nothing but the seed and fixed values; randomness in the key
        // generation would break this and the comparison with the oracle.
        GeraChaveOperadora(empresa, outra);
        QVERIFY(outra.n == chave.n && outra.e == chave.e && outra.d == chave.d);
    }
}

// The exponent starts at 65537 and goes up by 2 until it shares no factor with phi. It need not be
// prime: 65541 is 3 * 7 * 3121 and is still accepted in the last row.
void TestCifras::expoentePublico_data()
{
    QTest::addColumn<QString>("phi");
    QTest::addColumn<int>("e");
    QTest::newRow("phi not divisible by 65537") << "1000000" << 65537;
    QTest::newRow("phi divisible by 65537") << QString::number(2LL * 65537) << 65539;
    // The product is 8590458886, too large for 32 bits, so the LL has to stay on the first factor.
    QTest::newRow("divisible by 65537 and 65539") << QString::number(2LL * 65537 * 65539) << 65541;
}

void TestCifras::expoentePublico()
{
    QFETCH(QString, phi);
    QFETCH(int, e);
    QCOMPARE(ExpoentePublico(DecimalParaFGInt(phi)), TFGInt(e));
}

// Runs without a GUI. The moc file is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestCifras)
#include "tst_cifras.moc"
