#pragma once

// The client side of the framed transmission protocol: the frame, the
// payloads, and the exchanges with a transmission server (connection test,
// port request, data connection, protocol poll and protocol list), each on a
// connection of its own. A plain class over QTcpSocket: the transmission
// window drives it, and anything else may (docs/transmission.md).

#include "platform/ui/Dialogs.h"
#include "submission/CifrasTransmissao.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vek::sql {
class Connection;
}

// Message types (C: sent by the client, S: by the server).
namespace protocolo {
enum TipoMensagem : int {
    MensagemInvalida = -1,         // a reply that is not a frame, or none at all
    PedidoPorta = 1,               // C, empty
    Identificacao = 2,             // C, company code and a date
    NovaPorta = 3,                 // S, the data port
    ChaveModulo = 4,               // S, the server's n
    ChaveExpoente = 5,             // S, the server's e
    ChaveSimetrica = 6,            // C
    InfoData = 7,                  // C, the sender record
    Assinatura = 8,                // C
    DataBlock = 9,                 // C, one enciphered chunk
    EndData = 10,                  // C, empty
    DadosCorretos = 12,            // S, the transmission number
    PedidoProtocolo = 13,          // C, empty on the data port, the transmission number on the main port
    Protocolo = 14,                // S, a protocol text
    ProtocoloPendente = 15,        // S, the expected wait in seconds
    PedidoListaProtocolos = 16,    // C, as Identificacao
    ListaProtocolos = 17,          // S, the transmissions list
    Encerramento = 20,             // C, empty
    MesNaoAutorizado = 93,         // S
    EntidadeNaoAutorizada = 94,    // S
    ErroProcessamento = 95,        // S; in answer to 16 it carries a transmissions list
    DadosComErro = 96,             // S (97 too)
    DadosComErro2 = 97,
    ErroImportacao = 98,           // S
    SemPortas = 99,                // S
};
constexpr quint8 Marcador = 0xAA;
constexpr int TamanhoCabecalho = 6;
// Replies of a transmission server are short; a frame announcing more than
// this is taken for garbage instead of being waited for.
constexpr quint32 TamanhoMaximoDados = 1u << 20;
// The server's RSA key is of the size of the companies' keys (about 1024
// bits); one far larger would hold the user-interface thread for seconds at
// each use, so modulus or exponent beyond this is a communication error.
constexpr int BitsMaximosChaveServidor = 4096;
} // namespace protocolo

// --- frames --------------------------------------------------------------------

struct TMensagem {
    int Tipo = protocolo::MensagemInvalida;
    QByteArray Dados;
};

// 0xAA, the type, the payload length (32 bits, little-endian) and the payload.
QByteArray MontaMensagem(int tipo, const QByteArray &dados = {});

enum class TLeituraMensagem {
    Completa,    // mensagem holds the frame; tamanho bytes of the buffer were used
    Incompleta,  // the frame has not arrived whole yet
    Invalida,    // the bytes do not start with a frame
};
// The frame at the start of the bytes received.
TLeituraMensagem LeMensagem(const QByteArray &recebidos, TMensagem &mensagem, qsizetype &tamanho);

// A 32-bit little-endian integer at the start of a payload; none when it is shorter.
std::optional<quint32> ValorInteiro(const QByteArray &dados);
QByteArray BytesInteiro(quint32 valor);

// --- payloads ------------------------------------------------------------------

// Days since 30 December 1899, the date serial of the identification.
double SerialData(QDate data);
// The company code in the Windows code page, then the date serial as a
// little-endian IEEE double.
QByteArray MontaIdentificacao(const QString &empresa, QDate data);
// The date a connection test identifies itself with.
inline QDate DataTesteConexao() { return QDate(2010, 1, 1); }

struct TInfoData {
    QString Computador;
    QString Usuario;
    QString Endereco;
    QString TipoArquivo;  // TipoTransmissao
    QString Modulos;      // ModulosTransmissao
    quint32 TotalBytes = 0;
};
// Each text preceded by its length (32 bits), then the plain size of the file.
QByteArray MontaInfoData(const TInfoData &info);
// The module codes of a partial reload ("1,3," or "2 ,11,") as the server
// takes them ("1,3", "2,11"), or "0" when none was chosen.
QString ModulosTransmissao(const QString &modulosSelecionados);

// One line of the transmissions list.
struct TTransmissao {
    QString DataHora;
    QString ProtocoloTransmissao;
    QString ProtocoloProcessamento;
    QString NumeroErros;
    QString Numero;
    int Estado = 0;  // a field that is not a number counts as 0
};
// A 32-bit length N, then N bytes of CR LF lines of six fields separated by ";".
QList<TTransmissao> LeListaTransmissoes(const QByteArray &dados);
// "Vazia", "Ag.Processamento", ... for the state codes 0 to 5; empty for others.
QString TextoEstado(int estado);
// The five cells the window shows for a line; ultima: the list's last line,
// whose missing processing protocol is still awaited.
QStringList CelulasTransmissao(const TTransmissao &t, bool ultima);

// --- what is sent ----------------------------------------------------------------

// One file read and enciphered for sending, with the keys made for it.
struct TDadosPreparados {
    XTRSAParams ChaveCliente;     // built from the company code
    QByteArray ChaveSimetrica;    // 64 random bytes, new for every file
    QList<QByteArray> Partes;     // the enciphered chunks, one type 9 frame each
    QByteArray TextoAssinatura;   // the first plain byte of each non-empty chunk
    qint64 TotalBytes = 0;
};
// Builds the client's key pair, draws the symmetric key and enciphers the
// file, writing the sender's trace lines.
TDadosPreparados PreparaDados(const QString &arquivo, const QString &empresa);

// The machine that sends, as the server is told of it.
struct TDadosMaquina {
    QString Computador;
    QString Usuario;
    QString Endereco = QStringLiteral("000.000.000.000");
};
// The sender data of the last collection.
extern TDadosMaquina DadosMaquina;
// Collects user, computer name (at most 15 characters, as a network name) and
// address into DadosMaquina, writing the sender's trace lines.
TDadosMaquina ObtemDadosMaquina();

// --- the client ------------------------------------------------------------------

// The time limits of the exchanges, in milliseconds. Tests shorten them.
struct TTemposTransmissao {
    int Limite = 60000;        // connecting, each write, each reply on the main port
    int Veredito = 61 * 1000;  // the verdict, and each cycle of the wait for the transmission protocol
    int CiclosProtocolo = 5;
    int PausaPoll = 101 * 100; // before each poll for the processing protocol
    int RespostaPoll = 601 * 100;
    int Fatia = 100;           // the longest block between two runs of the event loop
};

// What the client tells whoever drives it, and asks of it. The defaults show
// boxes through the dialog service and keep the event loop running.
class TObservadorTransmissao {
public:
    virtual ~TObservadorTransmissao() = default;
    virtual void Painel(const QString &linha) { Q_UNUSED(linha) } // a trace-panel line
    virtual void Passo() {}                                       // one step of the running phase
    virtual void DadosEnviados() {}                               // the signature is written
    virtual void Veredito(int tipo) { Q_UNUSED(tipo) }            // the server's verdict on the data
    virtual void TempoEspera(int segundos) { Q_UNUSED(segundos) } // the expected wait for the protocol
    virtual void Lista(const QList<TTransmissao> &lista) { Q_UNUSED(lista) }
    virtual bool Cancelado() { return false; }                   // ends the waits for the protocol
    virtual void Processa();                                      // between two short waits
    virtual void Mensagem(vek::ui::MessageType tipo, const QString &texto);
    virtual bool Pergunta(const QString &texto);
};

// Failure texts of the exchanges.
QString MensagemTempoEsgotado();
QString MensagemErroComunicacao(); // "Erro na comunicação com o servidor"
// The protocol page's message once KERVO or FENAPREVI gave the data a
// transmission protocol: "Os dados transmitidos pelo VEKKERVO foram recebidos
// e protocolados sob o código ...".
QString MensagemDadosProtocolados(const QString &protocolo);

class TClienteTransmissao {
public:
    // nomeDestino: "KERVO" or "FENASEG", used in the messages.
    TClienteTransmissao(const QString &nomeDestino, const QString &servidor, quint16 porta);
    ~TClienteTransmissao();
    TClienteTransmissao(const TClienteTransmissao &) = delete;
    TClienteTransmissao &operator=(const TClienteTransmissao &) = delete;

    TTemposTransmissao Tempos;
    TObservadorTransmissao *Observador = nullptr; // not owned; none: the defaults
    vek::sql::Connection *Conexao = nullptr;      // where cntFilaKERVO is written; none: nowhere

    QString NomeDestino;
    QString Servidor;
    quint16 Porta = 0;

    // What the exchanges learnt.
    quint16 PortaDados = 0;
    XTRSAParams ChaveServidor;
    quint32 NumeroTransmissao = 0;
    QString ProtocoloTransmissao;
    QString ProtocoloProcessamento;

    // The type of the server's answer to an identification with the test
    // date (MensagemInvalida for none or garbage); 3, 93 and 94 mean the
    // server answered (ConexaoAceita).
    int TestaServidor(const QString &empresa);
    static bool ConexaoAceita(int tipo);

    // First phase: the data port and the server's key. A refusal shows its
    // message and raises vek::Abort; other failures raise EVekError.
    void QueryPort(const QString &empresa, QDate mes);
    // Second phase: sends the prepared file on the data port and obtains the
    // transmission number and protocol. The same failures as QueryPort.
    void SendData(const TDadosPreparados &dados, const QString &tipoArquivo, const QString &modulos);
    // On the main port: in poll mode waits for the processing protocol of the
    // transmission just sent; in list mode fetches the transmissions list of
    // the company and month. Records the outcome in cntFilaKERVO. True when a
    // processing protocol arrived; a communication failure is shown, not raised.
    bool PedeProtocolo(bool modoLista, const QString &empresa, QDate mes);

    // The observer, or the defaults when there is none.
    TObservadorTransmissao &observador();
};
