#pragma once

// SHA-1 message digest (RFC 3174): the transmission turns the symmetric key
// of each file into the RC2 key with it.

#include <QByteArray>
#include <QtGlobal>
#include <array>

class TSHA1 {
public:
    TSHA1();
    ~TSHA1();
    void adiciona(const char *dados, qsizetype tamanho);
    void adiciona(const QByteArray &dados) { adiciona(dados.constData(), dados.size()); }
    // The 20-byte digest; the object starts afresh afterwards.
    QByteArray resumo();

private:
    void processaBloco(const quint8 *bloco);
    void reinicia();

    std::array<quint32, 5> estado_{};
    std::array<quint8, 64> bloco_{};
    int ocupados_ = 0;
    quint64 totalBytes_ = 0;
};

// The 20-byte digest of the data.
QByteArray ResumoSHA1(const QByteArray &dados);
