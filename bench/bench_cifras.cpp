// Cost of preparing one transmission: building the client key pair from the
// company code, enciphering a file in chunks, and packing it.
//
//     bench_cifras [KiB]        (a file of 8192 KiB and 20 key pairs by default;
//                               one key pair per 400 KiB)
#include "BenchTable.h"
#include "submission/CifrasTransmissao.h"
#include "submission/KERVOCompac.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QElapsedTimer t;

    const int kib = vek::bench::tamanho(argc, argv, 8192);
    // One pair per 400 KiB, kept within 1 and 20: 8192 / 400 gives 20, while 100 / 400 gives 0 and
    // is raised to 1, so the division by chaves below is never by zero.
    const int chaves = qBound(1, kib / 400, 20);
    t.start();
    // Each turn of the loop fills the same variable; the last pair stays in it and enciphers the
    // signature text further down.
    XTRSAParams chave;
    for (int i = 0; i < chaves; ++i)
        GeraChaveOperadora(QStringLiteral("%1").arg(10000 + i, 5, 10, QLatin1Char('0')), chave);
    vek::bench::ms(QStringLiteral("GeraChaveOperadora, per key pair"), t.nsecsElapsed() / 1e6 / chaves,
                   QStringLiteral("%1-bit modulus").arg(chave.n.numeroBits()));

    QTemporaryDir dir;
    const QString fonte = dir.filePath(QStringLiteral("00001-200901@20090215.mdb"));
    // Widened before the multiplication, which would overflow an int from 2097152 KiB on.
    const qint64 tamanho = qint64(kib) * 1024;
    {
        QFile f(fonte);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        QByteArray bloco(1 << 16, '\0');
        // Only whole blocks of 64 KiB are written, so the size rounds up to a multiple of that:
        // 8192 KiB is exactly 128 blocks.
        for (qint64 escrito = 0; escrito < tamanho; escrito += bloco.size()) {
            // One byte in four is random, from 0 to 15, and the others stay zero, so the content
            // can be compressed without being constant.
            for (int i = 0; i < bloco.size(); i += 4)
                bloco[i] = char(QRandomGenerator::global()->bounded(16));
            f.write(bloco);
        }
    }

    t.restart();
    // Making the symmetric key and the stream counts in the time of the enciphering.
    TFluxoCifraArquivo fluxo(NovaChaveSimetrica());
    const TArquivoCifrado arq = CifraArquivo(fonte, fluxo);
    const double ms = t.nsecsElapsed() / 1e6;
    vek::bench::ms(QStringLiteral("CifraArquivo of %1 KiB").arg(kib), ms,
                   QStringLiteral("%1 MiB/s, %2 chunks").arg(tamanho / 1048576.0 / (ms / 1000), 0, 'f', 2).arg(arq.partes.size()));

    t.restart();
    const QByteArray assinatura = CifraRSA(arq.textoAssinatura, false, chave);
    vek::bench::ms(QStringLiteral("CifraRSA of the signature text"), t.nsecsElapsed() / 1e6,
                   QStringLiteral("%1 bytes").arg(arq.textoAssinatura.size()));

    t.restart();
    // Packs the plain source file, not the enciphered chunks.
    CompactaArquivo(fonte, dir.filePath(QStringLiteral("00001-200901@20090215.VEK")));
    vek::bench::ms(QStringLiteral("CompactaArquivo of %1 KiB").arg(kib), t.nsecsElapsed() / 1e6);
    return assinatura.isEmpty() ? 1 : 0;
}
