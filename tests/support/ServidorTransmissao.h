#pragma once

// A transmission server for the framed protocol, for tests: the server side
// written from the protocol's description, in a thread of its own, on
// 127.0.0.1 at ports the system chooses (a main port and a data port). Its
// answers follow a script; what it receives is recorded, and what arrives on
// the data port is deciphered (the symmetric key with the server's private
// exponent, the file with RC2 in 8-bit cipher feedback, the signature with
// the public exponent of the company's key pair).
//
//     vek::test::ServidorTransmissao servidor;
//     servidor.respostasPorta({RespostaServidor::quadro(99), RespostaServidor::porta()});
//     ... the client sends ...
//     QVERIFY(servidor.esperaEncerradas(3));
//     QCOMPARE(servidor.envios().at(0).arquivo, conteudoDoPacote);

#include "submission/CifrasTransmissao.h"
#include "submission/ProtocoloTransmissao.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <memory>

namespace vek::test {

// One scripted answer of the server.
struct RespostaServidor {
    enum Tipo {
        Bytes,    // the bytes as given
        Porta,    // type 3 with the data port, then types 4 and 5 with the server's key
        SoPorta,  // type 3 alone
        Silencio, // nothing at all
    };
    Tipo tipo = Bytes;
    QByteArray bytes;
    int partes = 1; // written in this many pieces, a little apart

    // A frame of the protocol.
    static RespostaServidor quadro(int tipoMensagem, const QByteArray &dados = {}, int partes = 1);
    // A frame carrying a 32-bit little-endian integer.
    static RespostaServidor inteiro(int tipoMensagem, quint32 valor, int partes = 1);
    // A frame carrying a transmissions list (a 32-bit length, then the text).
    static RespostaServidor lista(int tipoMensagem, const QByteArray &texto);
    static RespostaServidor bruto(const QByteArray &bytes);
    static RespostaServidor porta(int partes = 1);
    static RespostaServidor soPorta();
    static RespostaServidor silencio();
};

// A frame as the server builds it (0xAA, type, 32-bit little-endian length).
QByteArray QuadroServidor(int tipo, const QByteArray &dados = {});

struct MensagemRecebida {
    int tipo = 0;
    QByteArray dados;
};

struct ConexaoRecebida {
    bool portaDados = false;
    QList<MensagemRecebida> mensagens;
    bool encerrada = false; // the client closed it
    QList<int> tipos() const;
};

// One file received on the data port, deciphered.
struct EnvioRecebido {
    QString empresa;          // from the port request that preceded it
    QDate mes;
    QByteArray chaveSimetrica; // type 6 deciphered
    QString computador, usuario, endereco, tipoArquivo, modulos;
    quint32 totalBytes = 0;    // as the sender record says
    QList<int> tamanhosPartes; // payload size of each type 9 frame
    QByteArray arquivo;        // the chunks deciphered, in order
    QByteArray assinatura;     // type 8 deciphered with the company's public exponent
    bool assinaturaValida = false; // the signature is the first byte of each non-empty chunk
    bool chaveValida = false;      // the key block deciphered into 64 bytes
};

class ServidorTransmissao {
public:
    ServidorTransmissao();
    ~ServidorTransmissao();
    ServidorTransmissao(const ServidorTransmissao &) = delete;
    ServidorTransmissao &operator=(const ServidorTransmissao &) = delete;

    quint16 porta() const;      // the main port
    quint16 portaDados() const; // the data port that answer Porta announces
    // The server's key pair (n and e go to the client).
    const XTRSAParams &chave() const;

    // The scripts, each consumed answer by answer; when one runs out the
    // server answers as a willing server does.
    // Each identification (types 1 and 2) on the main port; by default Porta.
    void respostasPorta(const QList<RespostaServidor> &r);
    // The verdict after the signature; by default 12 with the next transmission number.
    void vereditos(const QList<RespostaServidor> &r);
    // Each type 13 on the data port; by default 14 with "TR" and the number.
    void respostasProtocolo(const QList<RespostaServidor> &r);
    // Each type 13 on the main port; by default 14 with "PR" and the number.
    void respostasPoll(const QList<RespostaServidor> &r);
    // Each type 16; by default 17 with an empty list.
    void respostasLista(const QList<RespostaServidor> &r);
    // The transmission numbers of type 12 start here (default 700).
    void primeiroNumero(quint32 n);

    QList<ConexaoRecebida> conexoes() const;
    QList<EnvioRecebido> envios() const;
    // Waits until n connections have been closed by the client.
    bool esperaEncerradas(int n, int ms = 5000) const;

    class Impl;

private:
    std::unique_ptr<Impl> d_;
};

// The RSA block format undone: the text enciphered by CifraRSA with the other
// exponent x of the pair and the modulus n; empty when the blocks do not
// decipher into the marker and whole bytes.
QByteArray DecifraRSA(const QByteArray &cifrado, const TFGInt &x, const TFGInt &n, bool *ok = nullptr);
// RC2 in 8-bit cipher feedback deciphered: the key is the SHA-1 digest of the
// symmetric key, effective length 1024 bits, the register starts as E(0⁸).
QByteArray DecifraArquivo(const QByteArray &cifrado, const QByteArray &chaveSimetrica);

// The time limits of a client that talks to this server in a window test:
// short, so that a refusal or a silence ends the test quickly.
TTemposTransmissao TemposDeTeste();

} // namespace vek::test
