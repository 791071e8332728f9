#pragma once

// The ciphers of the framed transmission: the client's RSA key pair built from
// the company code, the RSA block format of the symmetric key and of the
// signature, and the file enciphered with RC2 in 8-bit cipher feedback.

#include "submission/FGInt.h"
#include "submission/RC2.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <memory>

// RSA key record: modulus, public exponent, private exponent (0 for the server's key).
struct XTRSAParams {
    TFGInt n;
    TFGInt e;
    TFGInt d;
};

// Appended to the company code before the client's primes are searched; the
// transmission server derives the same key pair with the same character.
inline constexpr char SufixoChaveOperadora = 'K';

// Bytes of a file enciphered per frame, and of the symmetric key.
inline constexpr int TamanhoParteArquivo = 2048;
inline constexpr int TamanhoChaveSimetrica = 64;

// Enciphers the text with the RSA block format: e when usaExpoentePublico,
// d otherwise, always with the record's n.
QByteArray CifraRSA(const QByteArray &texto, bool usaExpoentePublico, const XTRSAParams &chave);

// The client's key pair from the company code; the same code always gives the same pair.
void GeraChaveOperadora(const QString &semente, XTRSAParams &chave);
// A key pair from two seed texts, each read as a big-endian byte string.
void GeraChavesRSA(const QString &sementeA, const QString &sementeB, XTRSAParams &chave);
// The public exponent for phi: 65537, or the next odd number prime to phi.
TFGInt ExpoentePublico(const TFGInt &phi);

// 64 random bytes, drawn afresh for every file sent.
QByteArray NovaChaveSimetrica();

// RC2 in 8-bit cipher feedback over the chunks of one file: the key is the
// SHA-1 digest of the symmetric key, the effective key length 1024 bits, the
// register starts as the encryption of eight zero bytes and runs on across
// chunks, so the chunks together are one stream.
class TFluxoCifraArquivo {
public:
    explicit TFluxoCifraArquivo(const QByteArray &chaveSimetrica);
    ~TFluxoCifraArquivo() { apaga(); }
    TFluxoCifraArquivo(const TFluxoCifraArquivo &) = delete;
    TFluxoCifraArquivo &operator=(const TFluxoCifraArquivo &) = delete;

    QByteArray cifra(const QByteArray &parte);
    // Overwrites the key schedule (0) and the vector and register (0xFF).
    void apaga();

private:
    std::unique_ptr<TCifraRC2> rc2_;
    std::array<quint8, 8> vetorInicial_{};
    std::array<quint8, 8> registro_{};
};

// One file read and enciphered in chunks of 2048 bytes.
struct TArquivoCifrado {
    QList<QByteArray> partes;      // as long as the plain chunks; the last is short or empty
    QByteArray textoAssinatura;    // the first plain byte of every non-empty chunk
    qint64 totalBytes = 0;         // plain bytes read
};

// Reads the file until a read returns fewer than 2048 bytes (every read, also
// an empty last one, is a chunk), enciphers the chunks with the stream and
// wipes it at the end. antesDeCifrar is called with the number (from 1) of
// each non-empty chunk before it is enciphered.
TArquivoCifrado CifraArquivo(const QString &caminho, TFluxoCifraArquivo &fluxo,
                             const std::function<void(int)> &antesDeCifrar = {});
