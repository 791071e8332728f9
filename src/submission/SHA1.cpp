/*
 * Computes SHA-1 digests piece by piece: bytes collect in a 64-byte buffer, and a full buffer is
 * folded into five 32-bit state words. Input may come in pieces of differing length, since the
 * buffer fill and the byte total persist between calls. Asking for the digest pads the data
 * through the same path, reads the state and resets the object, so a second request without new
 * data gives the digest of empty input.
 */
#include "submission/SHA1.h"

#include <cstring>

namespace {

inline quint32 rotacionaSHA1(quint32 x, int n) { return (x << n) | (x >> (32 - n)); }

} // namespace

TSHA1::TSHA1() { reinicia(); }

TSHA1::~TSHA1()
{
    // Whatever went through may be key material.
    volatile quint8 *p = bloco_.data();
    // The volatile pointer keeps the compiler from dropping writes to memory about to be released.
    for (size_t i = 0; i < bloco_.size(); ++i)
        p[i] = 0;
}

void TSHA1::reinicia()
{
    estado_ = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};
    ocupados_ = 0;
    totalBytes_ = 0;
}

void TSHA1::adiciona(const char *dados, qsizetype tamanho)
{
    const auto *p = reinterpret_cast<const quint8 *>(dados);
    totalBytes_ += quint64(tamanho);
    while (tamanho > 0) {
        const int n = int(qMin<qsizetype>(tamanho, 64 - ocupados_));
        std::memcpy(bloco_.data() + ocupados_, p, size_t(n));
        ocupados_ += n;
        p += n;
        tamanho -= n;
        if (ocupados_ == 64) {
            processaBloco(bloco_.data());
            ocupados_ = 0;
        }
    }
}

QByteArray TSHA1::resumo()
{
    // Taken before the padding, because adiciona counts the padding bytes in totalBytes_ too.
    const quint64 bits = totalBytes_ * 8;
    // Padding: one 1 bit, zeros up to 56 bytes in the block, the length in bits.
    static const char um = char(0x80);
    adiciona(&um, 1);
    static const char zeros[64] = {};
    // After "abc" and the 0x80 byte 4 bytes are held, so (56 - 4 + 64) % 64 = 52 zeros follow;
    // with 60 held it is 60 zeros, running into a second block.
    adiciona(zeros, (56 - ocupados_ + 64) % 64);
    char tamanho[8];
    for (int i = 0; i < 8; ++i)
        tamanho[i] = char(bits >> (56 - 8 * i));
    // These 8 bytes fill the block, so estado_ is final before it is read below.
    adiciona(tamanho, 8);

    QByteArray r(20, '\0');
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j)
            r[4 * i + j] = char(estado_.at(size_t(i)) >> (24 - 8 * j));
    reinicia();
    return r;
}

void TSHA1::processaBloco(const quint8 *bloco)
{
    quint32 w[80];
    for (int t = 0; t < 16; ++t)
        w[t] = quint32(bloco[4 * t]) << 24 | quint32(bloco[4 * t + 1]) << 16 | quint32(bloco[4 * t + 2]) << 8
               | quint32(bloco[4 * t + 3]);
    for (int t = 16; t < 80; ++t)
        w[t] = rotacionaSHA1(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);

    quint32 a = estado_[0], b = estado_[1], c = estado_[2], d = estado_[3], e = estado_[4];
    for (int t = 0; t < 80; ++t) {
        quint32 f, k;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        const quint32 temp = rotacionaSHA1(a, 5) + f + e + w[t] + k;
        e = d;
        d = c;
        c = rotacionaSHA1(b, 30);
        b = a;
        a = temp;
    }
    // Added to, not replaced, so earlier blocks carry into the digest.
    estado_[0] += a;
    estado_[1] += b;
    estado_[2] += c;
    estado_[3] += d;
    estado_[4] += e;
}

QByteArray ResumoSHA1(const QByteArray &dados)
{
    TSHA1 sha;
    sha.adiciona(dados);
    return sha.resumo();
}
