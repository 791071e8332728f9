// Cost of preparing one transmission: building the client key pair from the
// company code, enciphering a file in chunks, and packing it.
#include "submission/CifrasTransmissao.h"
#include "submission/KERVOCompac.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QElapsedTimer t;

    const int chaves = 20;
    t.start();
    XTRSAParams chave;
    for (int i = 0; i < chaves; ++i)
        GeraChaveOperadora(QStringLiteral("%1").arg(10000 + i, 5, 10, QLatin1Char('0')), chave);
    std::printf("GeraChaveOperadora: %.1f ms per key pair (%d-bit modulus)\n", t.nsecsElapsed() / 1e6 / chaves,
                chave.n.numeroBits());

    QTemporaryDir dir;
    const QString fonte = dir.filePath(QStringLiteral("00001-200901@20090215.mdb"));
    const qint64 tamanho = 8 * 1024 * 1024;
    {
        QFile f(fonte);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        QByteArray bloco(1 << 16, '\0');
        for (qint64 escrito = 0; escrito < tamanho; escrito += bloco.size()) {
            for (int i = 0; i < bloco.size(); i += 4)
                bloco[i] = char(QRandomGenerator::global()->bounded(16));
            f.write(bloco);
        }
    }

    t.restart();
    TFluxoCifraArquivo fluxo(NovaChaveSimetrica());
    const TArquivoCifrado arq = CifraArquivo(fonte, fluxo);
    const double ms = t.nsecsElapsed() / 1e6;
    std::printf("CifraArquivo: %.0f ms for %lld MiB (%.2f MiB/s, %lld chunks)\n", ms, (long long)(tamanho >> 20),
                (tamanho >> 20) / (ms / 1000), (long long)arq.partes.size());

    t.restart();
    const QByteArray assinatura = CifraRSA(arq.textoAssinatura, false, chave);
    std::printf("CifraRSA of a %lld-byte signature text: %.1f ms\n", (long long)arq.textoAssinatura.size(),
                t.nsecsElapsed() / 1e6);

    t.restart();
    CompactaArquivo(fonte, dir.filePath(QStringLiteral("00001-200901@20090215.VEK")));
    std::printf("CompactaArquivo: %.0f ms for %lld MiB\n", t.nsecsElapsed() / 1e6, (long long)(tamanho >> 20));
    return assinatura.isEmpty() ? 1 : 0;
}
