/*
 * Turns seed texts into RSA key pairs, enciphers short texts with them, and runs a file through an
 * RC2 feedback stream under a symmetric key. The stream object carries its register from one chunk
 * to the next, so chunks must go in file order. CifraArquivo wipes the stream once the file is
 * done, so a stream serves one file and the next file needs a new one.
 */
#include "submission/CifrasTransmissao.h"

#include "frame/Global.h"
#include "submission/SHA1.h"

#include <QFile>
#include <QRandomGenerator>
#include <cstring>
#include <new>

// --- RSA ----------------------------------------------------------------------

QByteArray CifraRSA(const QByteArray &texto, bool usaExpoentePublico, const XTRSAParams &chave)
{
    if (chave.n <= TFGInt(1))
        throw EVek(QStringLiteral("Chave RSA inválida."));
    const TFGInt &expoente = usaExpoentePublico ? chave.e : chave.d;
    const int m = chave.n.numeroBits();
    // A block one bit shorter than the modulus is below it: for n = 3233, m is 12 and a block
    // holds 11 bits, at most 2047.
    const int tamBloco = m - 1;

    // Three 1 bits mark where the text starts once the leading zeros are gone.
    QByteArray bits = QByteArrayLiteral("111") + BytesParaBits(texto);
    // Pads on the left to whole blocks; the outer modulo gives no padding when the length already
    // fits. With 11-bit blocks, two bytes make 3 + 16 = 19 bits and need 3 zeros.
    bits.prepend(QByteArray((tamBloco - bits.size() % tamBloco) % tamBloco, '0'));

    QByteArray saida;
    saida.reserve(bits.size() / tamBloco * m);
    for (qsizetype i = 0; i < bits.size(); i += tamBloco) {
        const TFGInt v = BitsParaFGInt(bits.mid(i, tamBloco));
        const TFGInt c = v.zero() ? TFGInt() : PotenciaModular(v, expoente, chave.n);
        const QByteArray bc = FGIntParaBits(c);
        // Each result is brought to the full m bits, so that block borders stay at fixed places.
        saida += QByteArray(m - bc.size(), '0');
        saida += bc;
    }
    qsizetype zeros = 0;
    // Stops before the last digit, so an all-zero result still leaves one.
    while (zeros < saida.size() - 1 && saida.at(zeros) == '0')
        ++zeros;
    return BitsParaBytes(saida.mid(zeros));
}

TFGInt ExpoentePublico(const TFGInt &phi)
{
    TFGInt e(65537);
    const TFGInt um(1), dois(2);
    // Stepping by two keeps e odd; an even e could not be prime to an even phi.
    while (MDC(phi, e) != um)
        e = e + dois;
    return e;
}

void GeraChavesRSA(const QString &sementeA, const QString &sementeB, XTRSAParams &chave)
{
    const TFGInt p = BuscaPrimo(BytesParaFGInt(sementeA.toLatin1()));
    const TFGInt q = BuscaPrimo(BytesParaFGInt(sementeB.toLatin1()));
    const TFGInt um(1);
    const TFGInt phi = (p - um) * (q - um);
    chave.n = p * q;
    chave.e = ExpoentePublico(phi);
    // The inverse exists because ExpoentePublico returned a value prime to phi.
    chave.d = InversoModular(chave.e, phi);
}

void GeraChaveOperadora(const QString &semente, XTRSAParams &chave)
{
    const QString comSufixo = semente + QLatin1Char(SufixoChaveOperadora);
    QString invertido;
    invertido.reserve(comSufixo.size());
    for (qsizetype i = comSufixo.size() - 1; i >= 0; --i)
        invertido += comSufixo.at(i);
    // A five-character code makes 6 characters with the suffix, so 64 / 6 = 10 repeats give seeds
    // of 60 characters. The suffix also rules out a division by zero.
    const int k = int(64 / comSufixo.size());
    GeraChavesRSA(comSufixo.repeated(k), invertido.repeated(k), chave);
}

// --- RC2 stream ---------------------------------------------------------------

QByteArray NovaChaveSimetrica()
{
    QByteArray chave(TamanhoChaveSimetrica, '\0');
    QRandomGenerator *gerador = QRandomGenerator::system();
    for (char &c : chave)
        c = char(gerador->bounded(256));
    return chave;
}

TFluxoCifraArquivo::TFluxoCifraArquivo(const QByteArray &chaveSimetrica)
{
    QByteArray resumo;
    try {
        resumo = ResumoSHA1(chaveSimetrica);
    } catch (const std::bad_alloc &) {
        throw EVek(QStringLiteral("Unable to allocate sufficient memory for hash digest"));
    }
    // 160 bits fit in RC2's largest key (1024 bits): the whole digest is the key,
    // and the only copy of it outside the key schedule is wiped at once.
    rc2_ = std::make_unique<TCifraRC2>(resumo, 1024);
    resumo.fill('\xFF');

    vetorInicial_.fill(0);
    rc2_->cifraBloco(vetorInicial_.data());
    registro_ = vetorInicial_;
}

QByteArray TFluxoCifraArquivo::cifra(const QByteArray &parte)
{
    if (!rc2_)
        throw EVek(QStringLiteral("A cifra do arquivo já foi apagada."));
    QByteArray r(parte.size(), '\0');
    const auto *claro = reinterpret_cast<const quint8 *>(parte.constData());
    auto *cifrado = reinterpret_cast<quint8 *>(r.data());
    std::array<quint8, 8> saida;
    for (qsizetype i = 0; i < parte.size(); ++i) {
        saida = registro_;
        rc2_->cifraBloco(saida.data());
        const quint8 c = claro[i] ^ saida[0];
        cifrado[i] = c;
        // Drops the oldest byte and takes in the cipher byte just made; after eight bytes nothing
        // of the initial vector is left in the register.
        std::memmove(registro_.data(), registro_.data() + 1, 7);
        registro_[7] = c;
    }
    return r;
}

void TFluxoCifraArquivo::apaga()
{
    if (rc2_)
        rc2_->apaga();
    rc2_.reset();
    // Volatile keeps the compiler from dropping writes that nothing reads afterwards.
    volatile quint8 *v = vetorInicial_.data();
    volatile quint8 *r = registro_.data();
    for (int i = 0; i < 8; ++i) {
        v[i] = 0xFF;
        r[i] = 0xFF;
    }
}

TArquivoCifrado CifraArquivo(const QString &caminho, TFluxoCifraArquivo &fluxo,
                             const std::function<void(int)> &antesDeCifrar)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EVekError(QStringLiteral("Configure o diretório temporário do Windows adequadamente"));
    TArquivoCifrado resultado;
    for (;;) {
        const QByteArray parte = arquivo.read(TamanhoParteArquivo);
        // Tested before the size, because a failed read also returns no bytes and would pass for
        // the end of the file.
        if (arquivo.error() != QFileDevice::NoError)
            throw EVek(QStringLiteral("Erro de leitura do arquivo %1: %2").arg(caminho, arquivo.errorString()));
        if (parte.isEmpty()) {
            resultado.partes.append(QByteArray());
        } else {
            if (antesDeCifrar)
                antesDeCifrar(int(resultado.partes.size()) + 1);
            resultado.partes.append(fluxo.cifra(parte));
            resultado.textoAssinatura += parte.at(0);
        }
        resultado.totalBytes += parte.size();
        // A file of 5000 bytes gives 2048, 2048 and 904; one of 4096 gives two full chunks and an
        // empty third.
        if (parte.size() < TamanhoParteArquivo)
            break;
    }
    fluxo.apaga();
    return resultado;
}
