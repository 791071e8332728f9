/*
 * Plays the server of a framed TCP protocol on two loopback ports, recording what the client sends
 * and giving scripted or default answers. A worker thread runs both listeners: recebe() cuts the
 * bytes into frames, the handler of the port picks an answer and escreve() sends it. A signature
 * on the data port makes registraEnvio() decipher the frames gathered so far. The company and
 * month come from the latest identification on the main port, which must therefore arrive first.
 * The test's thread shares the scripts and records under trava.
 */
#include "support/ServidorTransmissao.h"

#include "platform/text/Cp1252.h"
#include "submission/RC2.h"
#include "submission/SHA1.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>
#include <QtEndian>
#include <cstring>

namespace vek::test {

namespace servidortransmissao_detail {

// The message types the server speaks, as the protocol numbers them.
enum : int {
    tPedidoPorta = 1, tIdentificacao = 2, tNovaPorta = 3, tModulo = 4, tExpoente = 5, tChave = 6, tInfo = 7,
    tAssinatura = 8, tBloco = 9, tFimDados = 10, tDadosCorretos = 12, tPedidoProtocolo = 13, tProtocolo = 14,
    tPedidoLista = 16, tLista = 17, tEncerramento = 20,
};

// Lowest byte first: 700 becomes BC 02 00 00.
QByteArray le32(quint32 v)
{
    QByteArray r(4, '\0');
    qToLittleEndian(v, r.data());
    return r;
}

// Reading past the end gives 0, so a cut-off length counts as an empty field.
quint32 de32(const QByteArray &b, qsizetype pos)
{
    return pos + 4 <= b.size() ? qFromLittleEndian<quint32>(b.constData() + pos) : 0;
}

// The server's own key pair, made once per test process.
const XTRSAParams &chaveServidor()
{
    static const XTRSAParams chave = [] {
        XTRSAParams c;
        // Seeds far apart, so that the two primes differ.
        GeraChavesRSA(QStringLiteral("servidor de transmissao de teste"), QStringLiteral("KERVO 127.0.0.1"), c);
        return c;
    }();
    return chave;
}

// The client's key pair of a company, as the server derives it.
XTRSAParams chaveEmpresa(const QString &empresa)
{
    // Guards the cache, which servers running on several threads may share. The key is returned by
    // value, since a later insertion can move the cached ones.
    static QMutex trava;
    static QHash<QString, XTRSAParams> cache;
    QMutexLocker l(&trava);
    auto it = cache.find(empresa);
    if (it == cache.end()) {
        XTRSAParams c;
        GeraChaveOperadora(empresa, c);
        it = cache.insert(empresa, c);
    }
    return *it;
}

struct Script {
    QList<RespostaServidor> respostas;
    // Scripted answers are used up one per request, in order; after the last, the default answers
    // again.
    RespostaServidor proxima(const RespostaServidor &padrao)
    {
        return respostas.isEmpty() ? padrao : respostas.takeFirst();
    }
};

} // namespace servidortransmissao_detail

namespace srvtx = servidortransmissao_detail;

// A frame is the byte AA, the type, the data's length in four bytes and the data. Type 13 carrying
// 700 is AA 0D 04 00 00 00 BC 02 00 00.
QByteArray QuadroServidor(int tipo, const QByteArray &dados)
{
    QByteArray r;
    r.append(char(0xAA));
    r.append(char(quint8(tipo)));
    r.append(srvtx::le32(quint32(dados.size())));
    r.append(dados);
    return r;
}

RespostaServidor RespostaServidor::quadro(int tipoMensagem, const QByteArray &dados, int partes)
{
    RespostaServidor r;
    r.bytes = QuadroServidor(tipoMensagem, dados);
    r.partes = partes;
    return r;
}

RespostaServidor RespostaServidor::inteiro(int tipoMensagem, quint32 valor, int partes)
{
    return quadro(tipoMensagem, srvtx::le32(valor), partes);
}

// The text's length goes inside the data as well, besides the frame's own: an empty list still
// carries four zero bytes.
RespostaServidor RespostaServidor::lista(int tipoMensagem, const QByteArray &texto)
{
    return quadro(tipoMensagem, srvtx::le32(quint32(texto.size())) + texto);
}

RespostaServidor RespostaServidor::bruto(const QByteArray &bytes)
{
    RespostaServidor r;
    r.bytes = bytes;
    return r;
}

// Only the kind is set here; escreve() fills in the bytes, as the data port is known to the
// running server alone.
RespostaServidor RespostaServidor::porta(int partes)
{
    RespostaServidor r;
    r.tipo = Porta;
    r.partes = partes;
    return r;
}

RespostaServidor RespostaServidor::soPorta()
{
    RespostaServidor r;
    r.tipo = SoPorta;
    return r;
}

RespostaServidor RespostaServidor::silencio()
{
    RespostaServidor r;
    r.tipo = Silencio;
    return r;
}

QList<int> ConexaoRecebida::tipos() const
{
    QList<int> t;
    for (const MensagemRecebida &m : mensagens)
        t << m.tipo;
    return t;
}

// Undoes RSA with whichever exponent matches: the private one for the symmetric key, the public
// one for a signature. Each block of m bits, m being the modulus's length, yields m - 1 clear
// bits; joined, they must hold the mark 111 and then whole bytes. A failure returns empty with ok
// false, which tells it from an empty message.
QByteArray DecifraRSA(const QByteArray &cifrado, const TFGInt &x, const TFGInt &n, bool *ok)
{
    if (ok)
        *ok = false;
    const int m = n.numeroBits();
    if (cifrado.isEmpty() || m < 2)
        return {};
    QByteArray bits = FGIntParaBits(BytesParaFGInt(cifrado));
    // Rounds up to whole blocks and restores the leading zeros lost in the number: with m = 1024,
    // 2040 bits make 2 blocks and get 8 zeros in front.
    const qsizetype blocos = std::max<qsizetype>(1, (bits.size() + m - 1) / m);
    bits.prepend(QByteArray(blocos * m - bits.size(), '0'));
    QByteArray claro;
    for (qsizetype i = 0; i < blocos; ++i) {
        const TFGInt c = BitsParaFGInt(bits.mid(i * m, m));
        const QByteArray v = FGIntParaBits(c.zero() ? TFGInt() : PotenciaModular(c, x, n));
        // A clear block never has more than m - 1 bits, so a longer result means a wrong key or
        // damaged data.
        if (v.size() > m - 1)
            return {};
        // Each block is filled up to m - 1 bits, or the bits of the following blocks would join in
        // the wrong place.
        claro += QByteArray(m - 1 - v.size(), '0') + v;
    }
    const qsizetype um = claro.indexOf('1');
    if (um < 0)
        return {};
    // The zeros before the first 1 are padding of the first block; the mark starts at that 1.
    claro = claro.mid(um);
    if (!claro.startsWith("111") || (claro.size() - 3) % 8 != 0)
        return {};
    if (ok)
        *ok = true;
    return claro.size() == 3 ? QByteArray() : BitsParaBytes(claro.mid(3));
}

// RC2 in cipher feedback mode, a byte at a time, keyed by the SHA-1 digest of the symmetric key.
// The register starts as a block of zeros enciphered once.
QByteArray DecifraArquivo(const QByteArray &cifrado, const QByteArray &chaveSimetrica)
{
    const TCifraRC2 rc2(ResumoSHA1(chaveSimetrica), 1024);
    quint8 registro[8] = {};
    rc2.cifraBloco(registro);
    QByteArray claro(cifrado.size(), '\0');
    for (qsizetype i = 0; i < cifrado.size(); ++i) {
        quint8 saida[8];
        // Works on a copy, because the register itself must advance by the cipher byte only.
        std::memcpy(saida, registro, 8);
        rc2.cifraBloco(saida);
        const quint8 c = quint8(cifrado.at(i));
        claro[i] = char(c ^ saida[0]);
        // The cipher byte, not the clear one, enters the register, so a damaged byte spoils itself
        // and the next eight at most.
        std::memmove(registro, registro + 1, 7);
        registro[7] = c;
    }
    return claro;
}

// --- the server thread ---------------------------------------------------------------

class ServidorTransmissao::Impl : public QThread {
public:
    // Returns only once run() has released pronto_, so both port numbers are set before a test can
    // ask for them.
    Impl()
    {
        srvtx::chaveServidor(); // made before any client waits for it
        start();
        pronto_.acquire();
    }
    ~Impl() override
    {
        // The thread must have ended before the members it uses are destroyed.
        quit();
        wait();
    }

    // Guards the scripts, the next number, both lists, empresa_ and mes_. The two ports need no
    // lock: they are written before pronto_ is released and not changed afterwards.
    mutable QMutex trava;
    mutable QWaitCondition mudou;
    srvtx::Script porta_, veredito_, protocolo_, poll_, lista_;
    quint32 proximoNumero = 700;
    QList<ConexaoRecebida> conexoes;
    QList<EnvioRecebido> envios;
    quint16 portaPrincipal = 0, portaDados = 0;

protected:
    void run() override
    {
        // Made inside run() so that they belong to this thread, whose event loop runs their
        // handlers.
        QTcpServer principal, dados;
        // Port 0 lets the system pick a free one, so test programs running together do not
        // collide.
        principal.listen(QHostAddress::LocalHost, 0);
        dados.listen(QHostAddress::LocalHost, 0);
        portaPrincipal = principal.serverPort();
        portaDados = dados.serverPort();
        QObject::connect(&principal, &QTcpServer::newConnection, &principal, [&] {
            while (QTcpSocket *s = principal.nextPendingConnection())
                atende(s, false);
        });
        QObject::connect(&dados, &QTcpServer::newConnection, &dados, [&] {
            while (QTcpSocket *s = dados.nextPendingConnection())
                atende(s, true);
        });
        pronto_.release();
        exec();
        for (QTcpServer *servidor : {&principal, &dados})
            for (QTcpSocket *s : servidor->findChildren<QTcpSocket *>()) {
                // Unhooks the handlers first, or abort() would run the disconnected one during the
                // shutdown.
                s->disconnect();
                s->abort();
            }
    }

private:
    // What the server keeps of one connection while it lasts.
    struct Sessao {
        // A position in conexoes rather than a reference, because the list may move its items as
        // it grows.
        int indice = 0;
        bool portaDados = false;
        QByteArray buffer;
        QList<MensagemRecebida> dados; // the data port's frames, for deciphering
        quint32 numero = 0;
    };

    void atende(QTcpSocket *s, bool portaDados)
    {
        // Shared by the socket's two handlers, which keep the session alive as long as they are
        // connected.
        auto sessao = std::make_shared<Sessao>();
        sessao->portaDados = portaDados;
        {
            QMutexLocker l(&trava);
            sessao->indice = int(conexoes.size());
            ConexaoRecebida c;
            c.portaDados = portaDados;
            conexoes << c;
        }
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, sessao] { recebe(s, *sessao); });
        QObject::connect(s, &QTcpSocket::disconnected, s, [this, s, sessao] {
            // Takes in any bytes still unread before encerrada is set, so a test woken by the
            // closing finds every complete message recorded.
            recebe(s, *sessao);
            {
                QMutexLocker l(&trava);
                conexoes[sessao->indice].encerrada = true;
            }
            mudou.wakeAll();
            s->deleteLater();
        });
    }

    // TCP keeps no frame borders, so bytes gather until a frame is whole: one of 10 bytes arriving
    // as 4 and 6 is handled at the second call, and two arriving together are handled in one.
    // Bytes that do not begin with AA stop the reading.
    void recebe(QTcpSocket *s, Sessao &sessao)
    {
        sessao.buffer += s->readAll();
        while (sessao.buffer.size() >= 6 && quint8(sessao.buffer.at(0)) == 0xAA) {
            const quint32 n = srvtx::de32(sessao.buffer, 2);
            if (sessao.buffer.size() < 6 + qsizetype(n))
                break;
            MensagemRecebida m;
            m.tipo = quint8(sessao.buffer.at(1));
            m.dados = sessao.buffer.mid(6, n);
            sessao.buffer.remove(0, 6 + n);
            {
                QMutexLocker l(&trava);
                // Recorded before it is answered, so a client that has its answer can count on the
                // message being listed.
                conexoes[sessao.indice].mensagens << m;
            }
            mudou.wakeAll();
            if (sessao.portaDados)
                mensagemDados(s, sessao, m);
            else
                mensagemPrincipal(s, m);
        }
    }

    void mensagemPrincipal(QTcpSocket *s, const MensagemRecebida &m)
    {
        RespostaServidor r;
        {
            QMutexLocker l(&trava);
            switch (m.tipo) {
            case srvtx::tIdentificacao:
                // The last eight bytes are the date; the company's code takes up all before them.
                empresa_ = vek::text::fromCp1252(m.dados.left(m.dados.size() - 8));
                mes_ = dataDoSerial(m.dados.right(8));
                r = porta_.proxima(RespostaServidor::porta());
                break;
            case srvtx::tPedidoProtocolo:
                // By default the protocol is made from the number asked about: 700 gives PR700.
                r = poll_.proxima(
                    RespostaServidor::quadro(srvtx::tProtocolo, QByteArray("PR") + QByteArray::number(srvtx::de32(m.dados, 0))));
                break;
            case srvtx::tPedidoLista:
                r = lista_.proxima(RespostaServidor::lista(srvtx::tLista, {}));
                break;
            default:
                return;
            }
        }
        escreve(s, r);
    }

    // Gathers frames without answering until the signature, which completes the sending. The
    // verdict then carries a new number, and a later protocol request is answered with it.
    void mensagemDados(QTcpSocket *s, Sessao &sessao, const MensagemRecebida &m)
    {
        RespostaServidor r;
        switch (m.tipo) {
        case srvtx::tAssinatura: {
            sessao.dados << m;
            // Called before trava is taken, since it locks the same non-recursive mutex itself.
            // The sending is thus also listed before the client gets its verdict.
            registraEnvio(sessao);
            QMutexLocker l(&trava);
            // A number is used up for every signature, even when a scripted verdict replaces the
            // default one.
            sessao.numero = proximoNumero++;
            r = veredito_.proxima(RespostaServidor::inteiro(srvtx::tDadosCorretos, sessao.numero));
            break;
        }
        case srvtx::tPedidoProtocolo: {
            QMutexLocker l(&trava);
            r = protocolo_.proxima(
                RespostaServidor::quadro(srvtx::tProtocolo, QByteArray("TR") + QByteArray::number(sessao.numero)));
            break;
        }
        case srvtx::tEncerramento:
            return;
        default:
            sessao.dados << m;
            return;
        }
        escreve(s, r);
    }

    // Deciphers what the client sent on the data port.
    void registraEnvio(const Sessao &sessao)
    {
        EnvioRecebido e;
        {
            QMutexLocker l(&trava);
            e.empresa = empresa_;
            e.mes = mes_;
        }
        QByteArray cifrado, primeiros;
        for (const MensagemRecebida &m : sessao.dados) {
            switch (m.tipo) {
            case srvtx::tChave: {
                const XTRSAParams &k = srvtx::chaveServidor();
                e.chaveSimetrica = DecifraRSA(m.dados, k.d, k.n, &e.chaveValida);
                // Only a key of exactly 64 bytes counts; otherwise arquivo stays empty.
                e.chaveValida = e.chaveValida && e.chaveSimetrica.size() == 64;
                break;
            }
            case srvtx::tInfo: {
                qsizetype pos = 0;
                // Reads a four-byte length and its text, then moves pos past both: 5 characters
                // advance it by 9. The calls below must keep the order of the fields.
                auto texto = [&] {
                    const quint32 n = srvtx::de32(m.dados, pos);
                    const QString t = vek::text::fromCp1252(m.dados.mid(pos + 4, n));
                    pos += 4 + n;
                    return t;
                };
                e.computador = texto();
                e.usuario = texto();
                e.endereco = texto();
                e.tipoArquivo = texto();
                e.modulos = texto();
                e.totalBytes = srvtx::de32(m.dados, pos);
                break;
            }
            case srvtx::tBloco:
                e.tamanhosPartes << int(m.dados.size());
                cifrado += m.dados;
                break;
            case srvtx::tAssinatura: {
                // The company's public exponent opens what its private one signed.
                const XTRSAParams k = srvtx::chaveEmpresa(e.empresa);
                bool ok = false;
                e.assinatura = DecifraRSA(m.dados, k.e, k.n, &ok);
                e.assinaturaValida = ok;
                break;
            }
            default:
                break;
            }
        }
        e.arquivo = e.chaveValida ? DecifraArquivo(cifrado, e.chaveSimetrica) : QByteArray();
        // The signature covers the first byte of every 2048: a file of 5000 bytes gives those at
        // 0, 2048 and 4096.
        for (qsizetype i = 0; i < e.arquivo.size(); i += 2048)
            primeiros += e.arquivo.at(i);
        e.assinaturaValida = e.assinaturaValida && e.assinatura == primeiros;
        QMutexLocker l(&trava);
        envios << e;
    }

    void escreve(QTcpSocket *s, const RespostaServidor &r)
    {
        QByteArray bytes;
        switch (r.tipo) {
        case RespostaServidor::Silencio:
            return;
        case RespostaServidor::Bytes:
            bytes = r.bytes;
            break;
        case RespostaServidor::Porta:
            // Port, modulus and exponent go out as three frames in one run of bytes, so splitting
            // it can cut a frame anywhere.
            bytes = QuadroServidor(srvtx::tNovaPorta, srvtx::le32(portaDados)) + QuadroServidor(srvtx::tModulo, FGIntParaBytes(srvtx::chaveServidor().n))
                    + QuadroServidor(srvtx::tExpoente, FGIntParaBytes(srvtx::chaveServidor().e));
            break;
        case RespostaServidor::SoPorta:
            bytes = QuadroServidor(srvtx::tNovaPorta, srvtx::le32(portaDados));
            break;
        }
        const int partes = std::max(1, r.partes);
        // Rounded up so that no byte is left over: 10 bytes in 3 parts go as 4, 4 and 2. The later
        // parts are timers bound to the socket, and lapse if it is deleted first.
        const qsizetype tamanho = (bytes.size() + partes - 1) / partes;
        for (int i = 0; i < partes; ++i) {
            const QByteArray parte = bytes.mid(i * tamanho, tamanho);
            if (i == 0) {
                s->write(parte);
                s->flush();
            } else {
                // Each piece a little later, so that the client reads them apart.
                QTimer::singleShot(40 * i, s, [s, parte] {
                    s->write(parte);
                    s->flush();
                });
            }
        }
    }

    static QDate dataDoSerial(const QByteArray &oito)
    {
        if (oito.size() != 8)
            return {};
        // The eight bytes are a little-endian double counting days from 30 December 1899: 40026.0
        // is 1 August 2009. Any fraction, the time of day, is dropped.
        const quint64 bits = qFromLittleEndian<quint64>(oito.constData());
        double serial;
        std::memcpy(&serial, &bits, 8);
        return QDate(1899, 12, 30).addDays(qint64(serial));
    }

    QSemaphore pronto_;
    QString empresa_;
    QDate mes_;
};

ServidorTransmissao::ServidorTransmissao() : d_(std::make_unique<Impl>()) {}

ServidorTransmissao::~ServidorTransmissao() = default;

quint16 ServidorTransmissao::porta() const
{
    return d_->portaPrincipal;
}

quint16 ServidorTransmissao::portaDados() const
{
    return d_->portaDados;
}

const XTRSAParams &ServidorTransmissao::chave() const
{
    return srvtx::chaveServidor();
}

void ServidorTransmissao::respostasPorta(const QList<RespostaServidor> &r)
{
    // The new list replaces what was left of the old one, here and in the setters below.
    QMutexLocker l(&d_->trava);
    d_->porta_.respostas = r;
}

void ServidorTransmissao::vereditos(const QList<RespostaServidor> &r)
{
    QMutexLocker l(&d_->trava);
    d_->veredito_.respostas = r;
}

void ServidorTransmissao::respostasProtocolo(const QList<RespostaServidor> &r)
{
    QMutexLocker l(&d_->trava);
    d_->protocolo_.respostas = r;
}

void ServidorTransmissao::respostasPoll(const QList<RespostaServidor> &r)
{
    QMutexLocker l(&d_->trava);
    d_->poll_.respostas = r;
}

void ServidorTransmissao::respostasLista(const QList<RespostaServidor> &r)
{
    QMutexLocker l(&d_->trava);
    d_->lista_.respostas = r;
}

void ServidorTransmissao::primeiroNumero(quint32 n)
{
    QMutexLocker l(&d_->trava);
    d_->proximoNumero = n;
}

QList<ConexaoRecebida> ServidorTransmissao::conexoes() const
{
    QMutexLocker l(&d_->trava);
    // A copy made under the lock, which the server's thread can no longer change.
    return d_->conexoes;
}

QList<EnvioRecebido> ServidorTransmissao::envios() const
{
    QMutexLocker l(&d_->trava);
    return d_->envios;
}

// Waits until at least n connections have closed, counting from the server's start. Every message
// wakes it too, so it counts again each time; the single deadline keeps those wakings from
// prolonging the wait.
bool ServidorTransmissao::esperaEncerradas(int n, int ms) const
{
    const QDeadlineTimer prazo(ms);
    QMutexLocker l(&d_->trava);
    for (;;) {
        int encerradas = 0;
        for (const ConexaoRecebida &c : d_->conexoes)
            encerradas += c.encerrada ? 1 : 0;
        if (encerradas >= n)
            return true;
        // wait() releases trava while it sleeps, which lets the server's thread record the
        // closing, and holds it again on return.
        if (!d_->mudou.wait(&d_->trava, prazo))
            return false;
    }
}

TTemposTransmissao TemposDeTeste()
{
    TTemposTransmissao t;
    t.Limite = 600;
    t.Veredito = 300;
    t.PausaPoll = 10;
    t.RespostaPoll = 1500;
    t.Fatia = 20;
    return t;
}

} // namespace vek::test
