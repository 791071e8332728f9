#pragma once

// RC2 block cipher (RFC 2268): 64-bit blocks, little-endian 16-bit words,
// keys of 1 to 128 bytes with an effective key length of 1 to 1024 bits.

#include <QByteArray>
#include <QtGlobal>
#include <array>

class TCifraRC2 {
public:
    TCifraRC2(const QByteArray &chave, int bitsEfetivos);
    ~TCifraRC2() { apaga(); }
    TCifraRC2(const TCifraRC2 &) = delete;
    TCifraRC2 &operator=(const TCifraRC2 &) = delete;

    // Enciphers one 8-byte block in place.
    void cifraBloco(quint8 *bloco) const;
    QByteArray cifraBloco(const QByteArray &bloco) const;
    // Overwrites the key schedule with zeros.
    void apaga();

private:
    std::array<quint16, 64> K_{};
};
