/*
 * Runs the client side of a framed TCP exchange that delivers one encrypted file and then fetches
 * the protocols issued for it. PreparaDados encrypts the file and collects the keys; QueryPort
 * obtains the data port and the server's RSA key; SendData uses both and stores NumeroTransmissao;
 * PedeProtocolo polls with that number. The steps therefore run in this order on the same
 * TClienteTransmissao, except that the list mode of PedeProtocolo needs only entity and month.
 * Each network step opens its own Canal, which builds and parses frames with MontaMensagem and
 * LeMensagem and keeps the event loop running while it waits. Progress, messages and questions go
 * to the observer.
 */
#include "submission/ProtocoloTransmissao.h"

#include "frame/Global.h"
#include "frame/LogTransmissao.h"
#include "platform/net/SocketErrors.h"
#include "platform/sql/Connection.h"
#include "platform/system/Host.h"
#include "platform/text/Cp1252.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <climits>
#include <cstring>
#include <limits>

// --- frames --------------------------------------------------------------------

QByteArray MontaMensagem(int tipo, const QByteArray &dados)
{
    // The layout is one marker byte, one type byte, the payload length as four little-endian
    // bytes, then the payload. A payload of 3 bytes thus makes a frame of 9. LeMensagem relies on
    // these offsets, so the two change together.
    QByteArray r;
    r.reserve(protocolo::TamanhoCabecalho + dados.size());
    r.append(char(protocolo::Marcador));
    r.append(char(quint8(tipo)));
    r.append(BytesInteiro(quint32(dados.size())));
    r.append(dados);
    return r;
}

// Looks only at the front of the buffer and removes nothing; tamanho tells the caller how much to
// drop. It stays 0, and mensagem stays untouched, unless the result is Completa. With a length
// field of 10, 12 received bytes are Incompleta, while 20 give tamanho 16 and leave 4 bytes for
// the next frame.
TLeituraMensagem LeMensagem(const QByteArray &recebidos, TMensagem &mensagem, qsizetype &tamanho)
{
    tamanho = 0;
    if (recebidos.isEmpty())
        return TLeituraMensagem::Incompleta;
    // Tested before the header size, so that foreign bytes are refused at the first one instead of
    // waiting for a header that may never fill up.
    if (quint8(recebidos.at(0)) != protocolo::Marcador)
        return TLeituraMensagem::Invalida;
    if (recebidos.size() < protocolo::TamanhoCabecalho)
        return TLeituraMensagem::Incompleta;
    const quint32 n = qFromLittleEndian<quint32>(recebidos.constData() + 2);
    // The limit is applied as soon as the length is known; otherwise a corrupt length would keep
    // the caller gathering bytes up to almost 4 GiB.
    if (n > protocolo::TamanhoMaximoDados)
        return TLeituraMensagem::Invalida;
    if (recebidos.size() < protocolo::TamanhoCabecalho + qsizetype(n))
        return TLeituraMensagem::Incompleta;
    mensagem.Tipo = quint8(recebidos.at(1));
    mensagem.Dados = recebidos.mid(protocolo::TamanhoCabecalho, n);
    tamanho = protocolo::TamanhoCabecalho + qsizetype(n);
    return TLeituraMensagem::Completa;
}

// Reads the first four bytes and ignores what follows. Short data gives nullopt, so the caller can
// tell a missing number from a real 0.
std::optional<quint32> ValorInteiro(const QByteArray &dados)
{
    if (dados.size() < 4)
        return std::nullopt;
    return qFromLittleEndian<quint32>(dados.constData());
}

// The byte order is fixed whatever the host uses: 258 becomes 02 01 00 00.
QByteArray BytesInteiro(quint32 valor)
{
    QByteArray r(4, '\0');
    qToLittleEndian(valor, r.data());
    return r;
}

// --- payloads ------------------------------------------------------------------

double SerialData(QDate data)
{
    // Whole days since 30 December 1899, so 1 January 1900 gives 2. An invalid QDate gives 0.
    return double(QDate(1899, 12, 30).daysTo(data));
}

// The entity's text has no length before it; the date is always the last eight bytes, and whatever
// precedes them is the text.
QByteArray MontaIdentificacao(const QString &empresa, QDate data)
{
    const double serial = SerialData(data);
    quint64 bits;
    static_assert(sizeof bits == sizeof serial);
    // Copies the bit pattern of the double, since a cast would convert the value. As an integer it
    // can then be put in little-endian order.
    std::memcpy(&bits, &serial, sizeof bits);
    QByteArray r = vek::text::toCp1252(empresa);
    QByteArray d(8, '\0');
    qToLittleEndian(bits, d.data());
    return r + d;
}

namespace protocolotransmissao_detail {
// The length counts the encoded bytes. An empty text still yields its four length bytes, which
// keeps the following fields in their places.
QByteArray TextoComTamanho(const QString &texto)
{
    const QByteArray b = vek::text::toCp1252(texto);
    return BytesInteiro(quint32(b.size())) + b;
}
} // namespace protocolotransmissao_detail

QByteArray MontaInfoData(const TInfoData &info)
{
    using protocolotransmissao_detail::TextoComTamanho;
    // The fields carry no tags and are told apart by their order alone, so moving or dropping one
    // shifts all that follow.
    return TextoComTamanho(info.Computador) + TextoComTamanho(info.Usuario) + TextoComTamanho(info.Endereco)
           + TextoComTamanho(info.TipoArquivo) + TextoComTamanho(info.Modulos) + BytesInteiro(info.TotalBytes);
}

// Normalises the list the dialog builds: "2 ,11," becomes "2,11", the empty piece after the last
// comma being skipped. With no module chosen the result is "0".
QString ModulosTransmissao(const QString &modulosSelecionados)
{
    QStringList codigos;
    for (const QString &c : modulosSelecionados.split(QLatin1Char(',')))
        if (!c.trimmed().isEmpty())
            codigos << c.trimmed();
    return codigos.isEmpty() ? QStringLiteral("0") : codigos.join(QLatin1Char(','));
}

// The data is a byte count followed by text with one transmission per line and fields split by
// ";". Data too short for the count gives an empty list.
QList<TTransmissao> LeListaTransmissoes(const QByteArray &dados)
{
    QList<TTransmissao> lista;
    const std::optional<quint32> n = ValorInteiro(dados);
    if (!n)
        return lista;
    // A count larger than the bytes present is harmless, because mid stops at the end of the data.
    const QString texto = vek::text::fromCp1252(dados.mid(4, qsizetype(*n)));
    static const QRegularExpression fimLinha(QStringLiteral("\r?\n"));
    for (const QString &linha : texto.split(fimLinha)) {
        if (linha.isEmpty())
            continue;
        const QStringList c = linha.split(QLatin1Char(';'));
        // A line with too few fields gives empty texts for the absent ones instead of an index out
        // of range.
        auto campo = [&c](int i) { return i < c.size() ? c.at(i) : QString(); };
        TTransmissao t;
        t.DataHora = campo(0);
        t.ProtocoloTransmissao = campo(1);
        t.ProtocoloProcessamento = campo(2);
        t.NumeroErros = campo(3);
        t.Numero = campo(4);
        bool ok = false;
        // A missing or non-numeric state becomes 0, which TextoEstado shows as "Vazia"; an unknown
        // number is kept and shown as an empty text.
        const int estado = campo(5).trimmed().toInt(&ok);
        t.Estado = ok ? estado : 0;
        lista << t;
    }
    return lista;
}

QString TextoEstado(int estado)
{
    switch (estado) {
    case 0: return QStringLiteral("Vazia");
    case 1: return QStringLiteral("Ag.Processamento");
    case 2: return QStringLiteral("Processando");
    case 3: return QStringLiteral("A Aceitar");
    case 4: return QStringLiteral("Aceita");
    case 5: return QStringLiteral("Inválida");
    default: return {};
    }
}

// A processing protocol of four characters or fewer counts as not there yet. The cell then says it
// is awaited for the last transmission and not generated for an earlier one.
QStringList CelulasTransmissao(const TTransmissao &t, bool ultima)
{
    QString processamento = t.ProtocoloProcessamento;
    if (processamento.size() <= 4)
        processamento = ultima ? QStringLiteral("<aguardando>") : QStringLiteral("<não gerado>");
    return {t.DataHora, t.ProtocoloTransmissao, processamento, t.NumeroErros, TextoEstado(t.Estado)};
}

// --- what is sent ----------------------------------------------------------------

TDadosPreparados PreparaDados(const QString &arquivo, const QString &empresa)
{
    // Works without a connection, so encryption is finished before any time limit of the exchange
    // starts to run. An error here leaves the server untouched.
    TDadosPreparados d;
    GravaLogTransmissao(QStringLiteral("ED;GerachaveOperadora;") + empresa);
    GeraChaveOperadora(empresa, d.ChaveCliente);
    GravaLogTransmissao(QStringLiteral("ED;TRsaPl"));
    // Each call makes a new key. It encrypts the file here and travels in the same structure to
    // SendData, which sends it encrypted with the server's RSA key.
    d.ChaveSimetrica = NovaChaveSimetrica();
    GravaLogTransmissao(QStringLiteral("ED;TRc2Pl;"));
    TFluxoCifraArquivo fluxo(d.ChaveSimetrica);
    TArquivoCifrado cifrado = CifraArquivo(arquivo, fluxo, [](int parte) {
        GravaLogTransmissao(QStringLiteral("ED;Encrypt;%1").arg(parte));
    });
    // The sender record tells the server the size in 32 bits.
    if (cifrado.totalBytes > qint64(std::numeric_limits<quint32>::max()))
        throw EVekError(QStringLiteral("O arquivo %1 é grande demais para ser transmitido.").arg(arquivo));
    // Moved rather than copied, since the parts hold the whole encrypted file in memory.
    d.Partes = std::move(cifrado.partes);
    d.TextoAssinatura = std::move(cifrado.textoAssinatura);
    d.TotalBytes = cifrado.totalBytes;
    return d;
}

// The result of the latest ObtemDadosMaquina call, readable by other code; it holds the defaults
// of its type until the first call.
TDadosMaquina DadosMaquina;

TDadosMaquina ObtemDadosMaquina()
{
    TDadosMaquina d;
    GravaLogTransmissao(QStringLiteral("ED; Usuario;I"));
    d.Usuario = vek::system::userName();
    // A network name of a workstation has at most 15 characters.
    d.Computador = vek::system::shortHostName().left(15);
    GravaLogTransmissao(QStringLiteral("ED; IP;I"));
    const QString endereco = vek::system::localIPv4Address();
    // Without a local IPv4 address the field keeps the default value of TDadosMaquina instead of
    // being overwritten with an empty text.
    if (!endereco.isEmpty())
        d.Endereco = endereco;
    DadosMaquina = d;
    return d;
}

// --- the observer's defaults ---------------------------------------------------------

void TObservadorTransmissao::Processa()
{
    // Handlers of buttons and timers can run inside this call, in the middle of an exchange. Code
    // they reach must not assume that the client is idle.
    QCoreApplication::processEvents();
}

void TObservadorTransmissao::Mensagem(vek::ui::MessageType tipo, const QString &texto)
{
    vek::ui::messageBox(texto, tipo);
}

bool TObservadorTransmissao::Pergunta(const QString &texto)
{
    return vek::ui::askYesNo(texto);
}

QString MensagemTempoEsgotado()
{
    return QStringLiteral("O servidor não está respondendo no tempo esperado. Sua conexão pode estar muito lenta ou "
                          "pode ter ocorrido uma falha na transmissão. Tente enviar os dados novamente.");
}

QString MensagemErroComunicacao()
{
    return QStringLiteral("Erro na comunicação com o servidor");
}

QString MensagemDadosProtocolados(const QString &protocolo)
{
    return QStringLiteral("Os dados transmitidos pelo VEKKERVO foram recebidos e protocolados sob o código %1. "
                          "No entanto, a verificação sobre a correção e adequação será feita posteriormente "
                          "quando será enviado novo protocolo,")
        .arg(protocolo);
}

// --- one connection --------------------------------------------------------------------

namespace protocolotransmissao_detail {

// Ok means that every byte has left the socket's own buffer, not that the server has received or
// accepted it.
enum class Escrita { Ok, TempoEsgotado, ErroSocket };

// Anything that is not a whole frame reports the type MensagemInvalida, so a caller may switch on
// tipo() alone. One that must tell silence from garbage has to look at estado first.
struct Resposta {
    enum Estado { Mensagem, Invalida, SemResposta, Cancelada };
    Estado estado = SemResposta;
    TMensagem mensagem;
    int tipo() const { return estado == Mensagem ? mensagem.Tipo : protocolo::MensagemInvalida; }
};

// One TCP connection of an exchange: frames written whole within the time
// limit, replies gathered until a whole frame has arrived. Between short
// blocking waits the event loop runs, so the window stays painted and its
// buttons answer. Closed on every way out.
class Canal {
public:
    explicit Canal(TClienteTransmissao &cliente) : cliente_(cliente), obs_(cliente.observador())
    {
        QObject::connect(&socket_, &QTcpSocket::connected, &socket_,
                         [this] { obs_.Painel(QStringLiteral("Client: Conectado")); });
        QObject::connect(&socket_, &QTcpSocket::disconnected, &socket_,
                         [this] { obs_.Painel(QStringLiteral("Client: Desconectado")); });
        QObject::connect(&socket_, &QTcpSocket::errorOccurred, &socket_, [this](QAbstractSocket::SocketError e) {
            // The short waits end by time-out all the time; that is no error.
            if (e != QAbstractSocket::SocketTimeoutError)
                obs_.Painel(QStringLiteral("Erro: %1").arg(int(e)));
        });
    }
    ~Canal() { fecha(); }
    // The signal handlers capture this, so a copy would leave them pointing at the first object.
    Canal(const Canal &) = delete;
    Canal &operator=(const Canal &) = delete;

    // Waits in a local event loop that ends at the first of three signals: connected, error or
    // time limit. It returns only when connected and otherwise throws.
    void abre(quint16 porta)
    {
        QEventLoop espera;
        QTimer limite;
        limite.setSingleShot(true);
        QObject::connect(&limite, &QTimer::timeout, &espera, &QEventLoop::quit);
        QObject::connect(&socket_, &QTcpSocket::connected, &espera, &QEventLoop::quit);
        QObject::connect(&socket_, &QTcpSocket::errorOccurred, &espera, &QEventLoop::quit);
        socket_.connectToHost(cliente_.Servidor, porta);
        // The attempt may already have ended inside connectToHost. Its signal would then have
        // found no running loop, and exec would last until the time limit.
        if (socket_.state() != QAbstractSocket::ConnectedState && socket_.state() != QAbstractSocket::UnconnectedState) {
            limite.start(cliente_.Tempos.Limite);
            espera.exec();
        }
        if (socket_.state() == QAbstractSocket::ConnectedState)
            return;
        // UnknownSocketError is also what a socket reports before any error has happened. Here it
        // means that the timer ended the wait, so the time-out text is used.
        const QString motivo = socket_.error() == QAbstractSocket::UnknownSocketError
                                   ? vek::net::socketErrorText(QAbstractSocket::SocketTimeoutError, {})
                                   : vek::net::socketErrorText(socket_);
        socket_.abort();
        throw EVekError(QStringLiteral("Erro ao conectar com o servidor da %1. %2").arg(cliente_.NomeDestino, motivo));
    }

    // One deadline covers the whole block, however many waits it takes. write only queues the
    // bytes; the loop pushes them out.
    Escrita escreve(const QByteArray &bytes)
    {
        if (socket_.state() != QAbstractSocket::ConnectedState || socket_.write(bytes) != bytes.size())
            return Escrita::ErroSocket;
        const QDeadlineTimer prazo(cliente_.Tempos.Limite);
        while (socket_.bytesToWrite() > 0) {
            if (prazo.hasExpired())
                return Escrita::TempoEsgotado;
            // A false result may only mean that the short slice ran out, so it counts as an error
            // only when the connection is gone as well.
            if (!socket_.waitForBytesWritten(fatia(prazo)) && socket_.state() != QAbstractSocket::ConnectedState)
                return Escrita::ErroSocket;
            obs_.Processa();
        }
        return Escrita::Ok;
    }

    // A frame whose write must succeed: a time-out raises the time-out
    // message, a broken connection the communication error.
    void escreveOuFalha(const QByteArray &bytes)
    {
        switch (escreve(bytes)) {
        case Escrita::Ok:
            return;
        case Escrita::TempoEsgotado:
            throw EVekError(MensagemTempoEsgotado());
        case Escrita::ErroSocket:
            throw EVekError(MensagemErroComunicacao() + QStringLiteral(". ") + vek::net::socketErrorText(socket_));
        }
    }

    // The next frame, gathered from as many reads as it takes until the
    // time limit; a cancel by the user ends the wait when cancelavel.
    Resposta le(int prazoMs, bool cancelavel = false)
    {
        // The deadline covers the whole frame and is not renewed when a few more bytes arrive.
        const QDeadlineTimer prazo(prazoMs);
        Resposta r;
        for (;;) {
            // The buffer is examined before the socket, because one read may have brought several
            // frames, as when a port reply is followed at once by the two key frames.
            qsizetype usados = 0;
            switch (LeMensagem(buffer_, r.mensagem, usados)) {
            case TLeituraMensagem::Completa:
                buffer_.remove(0, usados);
                r.estado = Resposta::Mensagem;
                return r;
            case TLeituraMensagem::Invalida:
                // After a bad start there is no way to find where the next frame begins, so
                // everything gathered is dropped.
                buffer_.clear();
                r.estado = Resposta::Invalida;
                return r;
            case TLeituraMensagem::Incompleta:
                break;
            }
            // Checked after the buffer, so a reply that has already arrived whole wins over a
            // cancel.
            if (cancelavel && obs_.Cancelado()) {
                r.estado = Resposta::Cancelada;
                return r;
            }
            if (prazo.hasExpired())
                break;
            // Bytes received before the server closed the connection are still read; a lost
            // connection ends the wait only when none are left.
            if (socket_.bytesAvailable() == 0) {
                if (socket_.state() != QAbstractSocket::ConnectedState)
                    break; // nothing more can come
                socket_.waitForReadyRead(fatia(prazo));
            }
            buffer_ += socket_.readAll();
            obs_.Processa();
        }
        // A frame cut short is no reply either.
        r.estado = buffer_.isEmpty() ? Resposta::SemResposta : Resposta::Invalida;
        buffer_.clear();
        return r;
    }

    // Short sleeps with the event loop run between them; true when the user cancelled.
    bool pausa(int ms)
    {
        // The sleep is cut into slices so that a cancel is noticed after about one slice instead
        // of at the end of the pause.
        const QDeadlineTimer prazo(ms);
        while (!prazo.hasExpired()) {
            if (obs_.Cancelado())
                return true;
            QThread::msleep(fatia(prazo));
            obs_.Processa();
        }
        return obs_.Cancelado();
    }

    // Can be called again without effect. If the orderly disconnect cannot finish at once, abort
    // drops what is still unsent, so callers must have waited for their writes through escreve.
    void fecha()
    {
        if (socket_.state() == QAbstractSocket::UnconnectedState)
            return;
        socket_.disconnectFromHost();
        if (socket_.state() != QAbstractSocket::UnconnectedState)
            socket_.abort();
    }

private:
    int fatia(const QDeadlineTimer &prazo) const
    {
        // The shorter of the slice and the time left: with slices of 50 ms and 30 ms left it gives
        // 30. The lower bound matters because Qt's wait functions take -1 as no limit.
        return int(qBound<qint64>(0, prazo.remainingTime(), qint64(cliente_.Tempos.Fatia)));
    }

    TClienteTransmissao &cliente_;
    TObservadorTransmissao &obs_;
    QTcpSocket socket_;
    // Received bytes not yet taken as a frame. They survive from one call of le to the next, so
    // frames that arrive together are not lost.
    QByteArray buffer_;
};

// One shared instance, created on first use, for every client that has no observer of its own.
TObservadorTransmissao &observadorPadrao()
{
    static TObservadorTransmissao padrao;
    return padrao;
}

// Never returns, so code after a failed check may rely on the checked value, as QueryPort does
// with the port.
[[noreturn]] void falhaComunicacao(TObservadorTransmissao &obs, const QString &texto = MensagemErroComunicacao())
{
    obs.Painel(texto);
    throw EVekError(texto);
}

} // namespace protocolotransmissao_detail

// --- the client --------------------------------------------------------------------

TClienteTransmissao::TClienteTransmissao(const QString &nomeDestino, const QString &servidor, quint16 porta)
    : NomeDestino(nomeDestino), Servidor(servidor), Porta(porta)
{
}

TClienteTransmissao::~TClienteTransmissao()
{
    ChaveServidor = XTRSAParams{};
}

TObservadorTransmissao &TClienteTransmissao::observador()
{
    return Observador ? *Observador : protocolotransmissao_detail::observadorPadrao();
}

// A refusal of the month or the entity counts too, since it proves that the server was reached and
// understood the request. A lack of free ports does not count.
bool TClienteTransmissao::ConexaoAceita(int tipo)
{
    return tipo == protocolo::NovaPorta || tipo == protocolo::MesNaoAutorizado
           || tipo == protocolo::EntidadeNaoAutorizada;
}

// Sends the same request as QueryPort but with the test date, and reads only the first reply.
// PortaDados and ChaveServidor stay as they were. Silence or garbage returns MensagemInvalida,
// while a failed connection or write throws.
int TClienteTransmissao::TestaServidor(const QString &empresa)
{
    using namespace protocolotransmissao_detail;
    Canal canal(*this);
    canal.abre(Porta);
    canal.escreveOuFalha(MontaMensagem(protocolo::PedidoPorta)
                         + MontaMensagem(protocolo::Identificacao, MontaIdentificacao(empresa, DataTesteConexao())));
    return canal.le(Tempos.Limite).tipo();
}

// Stores the port and the key only after every check has passed, so a failure leaves the earlier
// values. The loop repeats, on the same connection, only when no port is free and the user agrees
// to try again.
void TClienteTransmissao::QueryPort(const QString &empresa, QDate mes)
{
    using namespace protocolotransmissao_detail;
    TObservadorTransmissao &obs = observador();
    Canal canal(*this);
    GravaLogTransmissao(QStringLiteral("ED; socClienteOpen;I"));
    canal.abre(Porta);
    GravaLogTransmissao(QStringLiteral("ED; socClienteOpen;F"));
    for (;;) {
        GravaLogTransmissao(QStringLiteral("ED; Requisição de porta;I"));
        canal.escreveOuFalha(MontaMensagem(protocolo::PedidoPorta)
                             + MontaMensagem(protocolo::Identificacao, MontaIdentificacao(empresa, mes)));
        obs.Painel(QStringLiteral("Client: Requisição de porta"));
        obs.Passo();
        const Resposta r = canal.le(Tempos.Limite);
        obs.Passo();
        switch (r.tipo()) {
        case protocolo::NovaPorta: {
            const std::optional<quint32> porta = ValorInteiro(r.mensagem.Dados);
            // Zero is no usable port, and anything above 65535 would be cut by the conversion to
            // quint16 below.
            if (!porta || *porta == 0 || *porta > 65535)
                falhaComunicacao(obs);
            GravaLogTransmissao(QStringLiteral("ED; NovaPorta%1;I").arg(*porta));
            obs.Painel(QStringLiteral("Server: Porta disponível: %1").arg(*porta));
            // After the port, the server sends modulus and exponent in this order without being
            // asked again.
            const Resposta modulo = canal.le(Tempos.Limite);
            if (modulo.tipo() != protocolo::ChaveModulo || modulo.mensagem.Dados.isEmpty())
                falhaComunicacao(obs);
            const Resposta expoente = canal.le(Tempos.Limite);
            if (expoente.tipo() != protocolo::ChaveExpoente || expoente.mensagem.Dados.isEmpty())
                falhaComunicacao(obs);
            GravaLogTransmissao(QStringLiteral("ED; InfoChave;I"));
            const TFGInt n = BytesParaFGInt(modulo.mensagem.Dados);
            const TFGInt e = BytesParaFGInt(expoente.mensagem.Dados);
            // Limits the size of both numbers before they are kept, which bounds the work of the
            // RSA encryption in SendData.
            if (n.numeroBits() > protocolo::BitsMaximosChaveServidor
                || e.numeroBits() > protocolo::BitsMaximosChaveServidor)
                falhaComunicacao(obs);
            ChaveServidor.n = n;
            ChaveServidor.e = e;
            // The server sends only n and e, so any d from earlier use is cleared.
            ChaveServidor.d = TFGInt();
            PortaDados = quint16(*porta);
            obs.Painel(QStringLiteral("Server: Enviou chave"));
            return;
        }
        case protocolo::MesNaoAutorizado:
            obs.Mensagem(vek::ui::MessageType::Error,
                         QStringLiteral("O mês de referência a ser transmitido não está autorizado. Entre em contato "
                                        "com a ")
                             + NomeDestino);
            // The user has already seen the reason, so the exchange ends with Abort instead of an
            // exception that carries a text.
            throw vek::Abort();
        case protocolo::EntidadeNaoAutorizada:
            obs.Mensagem(vek::ui::MessageType::Error,
                         QStringLiteral("A entidade atual não se encontra autorizada para a transmissão. Entre em "
                                        "contato com a ")
                             + NomeDestino);
            throw vek::Abort();
        case protocolo::SemPortas:
            obs.Mensagem(vek::ui::MessageType::Information,
                         QStringLiteral("O servidor não tem portas disponíveis no momento. Aguarde alguns minutos e "
                                        "tente novamente."));
            obs.Painel(QStringLiteral("Server: Não tenho portas disponíveis"));
            if (obs.Pergunta(QStringLiteral("Não há portas disponíveis. Deseja tentar novamente?")))
                continue;
            throw vek::Abort();
        default:
            falhaComunicacao(obs);
        }
    }
}

// Needs PortaDados and ChaveServidor from an earlier QueryPort. The frames go out in a fixed
// order: symmetric key, sender record, data blocks, end mark, signature. Then come the verdict and
// the transmission protocol.
void TClienteTransmissao::SendData(const TDadosPreparados &dados, const QString &tipoArquivo, const QString &modulos)
{
    using namespace protocolotransmissao_detail;
    TObservadorTransmissao &obs = observador();
    // Cleared before anything can fail, so a broken sending does not leave the number or protocol
    // of an earlier one.
    NumeroTransmissao = 0;
    ProtocoloTransmissao.clear();
    Canal canal(*this);
    GravaLogTransmissao(QStringLiteral("ED; socCliente.Port%1;I").arg(PortaDados));
    canal.abre(PortaDados);
    GravaLogTransmissao(QStringLiteral("ED; socCliente.Open;I"));

    // Throws when the frame cannot be written, so the steps below need no checks. It returns the
    // frame size with its header: a part of 1000 bytes is shown as 1006.
    auto envia = [&](int tipo, const QByteArray &payload) {
        const QByteArray quadro = MontaMensagem(tipo, payload);
        canal.escreveOuFalha(quadro);
        obs.Passo();
        return quadro.size();
    };
    obs.Painel(QStringLiteral("Client: Encriptando e enviando chave simétrica"));
    GravaLogTransmissao(QStringLiteral("ED; RSA;I"));
    // Sent ahead of the data, because the blocks cannot be read without this key.
    const QByteArray chave = CifraRSA(dados.ChaveSimetrica, true, ChaveServidor);
    GravaLogTransmissao(QStringLiteral("ED; RSA;F"));
    envia(protocolo::ChaveSimetrica, chave);

    const TDadosMaquina maquina = ObtemDadosMaquina();
    TInfoData info;
    info.Computador = maquina.Computador;
    info.Usuario = maquina.Usuario;
    info.Endereco = maquina.Endereco;
    info.TipoArquivo = tipoArquivo;
    info.Modulos = modulos;
    // Loses nothing, since PreparaDados refuses a larger total.
    info.TotalBytes = quint32(dados.TotalBytes);
    obs.Painel(QStringLiteral("Client: Iniciando envio de dados"));
    GravaLogTransmissao(QStringLiteral("ED; InfoData;I"));
    envia(protocolo::InfoData, MontaInfoData(info));

    GravaLogTransmissao(QStringLiteral("ED; DataBlock;I"));
    for (const QByteArray &parte : dados.Partes) {
        const int tamanho = envia(protocolo::DataBlock, parte);
        obs.Painel(QStringLiteral("Client: %1 bytes enviados").arg(tamanho));
    }
    GravaLogTransmissao(QStringLiteral("ED; EndData;I"));
    envia(protocolo::EndData, {});
    obs.Painel(QStringLiteral("Client: Dados enviados"));
    GravaLogTransmissao(QStringLiteral("ED; Assinatura;I"));
    obs.Painel(QStringLiteral("Client: Enviando assinatura"));
    // Uses the client's own key, unlike the symmetric key above, which is encrypted with the
    // server's.
    envia(protocolo::Assinatura, CifraRSA(dados.TextoAssinatura, false, dados.ChaveCliente));
    obs.DadosEnviados();

    // The verdict on the data.
    const Resposta veredito = canal.le(Tempos.Veredito);
    // Both tests must precede the switch. tipo() turns silence and garbage alike into
    // MensagemInvalida, which would fall into the default branch and go on as if the data had been
    // accepted.
    if (veredito.estado == Resposta::SemResposta)
        throw EVekError(MensagemTempoEsgotado());
    if (veredito.estado != Resposta::Mensagem)
        falhaComunicacao(obs); // not a frame: no verdict at all
    switch (veredito.tipo()) {
    case protocolo::DadosCorretos: {
        const std::optional<quint32> numero = ValorInteiro(veredito.mensagem.Dados);
        if (!numero)
            falhaComunicacao(obs);
        // PedeProtocolo asks with this number, so it is kept in the client after the connection
        // closes.
        NumeroTransmissao = *numero;
        obs.Veredito(veredito.tipo());
        obs.Painel(QStringLiteral("Server: Dados corretos"));
        break;
    }
    case protocolo::DadosComErro:
    case protocolo::DadosComErro2:
        obs.Veredito(veredito.tipo());
        obs.Mensagem(vek::ui::MessageType::Information, QStringLiteral("Dados recebidos com erro pelo servidor"));
        obs.Painel(QStringLiteral("Server: Problemas nos dados"));
        throw vek::Abort();
    case protocolo::ErroImportacao:
        obs.Veredito(veredito.tipo());
        obs.Mensagem(vek::ui::MessageType::Information, QStringLiteral("Erro na importação dos dados pelo servidor"));
        obs.Painel(QStringLiteral("Server: Erro na importação"));
        throw vek::Abort();
    default:
        // Any other verdict: the exchange goes on as for correct data, without
        // a transmission number.
        obs.Veredito(veredito.tipo());
        break;
    }

    // The transmission protocol: asked again after each wait without an answer.
    auto pedeProtocolo = [&] {
        // Only a time-out raises here. After a socket error the read that follows decides, since a
        // reply may already have arrived.
        if (canal.escreve(MontaMensagem(protocolo::PedidoProtocolo)) == Escrita::TempoEsgotado)
            throw EVekError(MensagemTempoEsgotado());
    };
    obs.Painel(QStringLiteral("Client: Pedindo protocolo de transmissão"));
    pedeProtocolo();
    Resposta resposta;
    // With CiclosProtocolo at 3 there are three requests, the first made above, and three waits;
    // the third silent wait throws. Garbage is not silence: it ends the loop and fails below.
    for (int ciclo = 1;; ++ciclo) {
        resposta = canal.le(Tempos.Veredito);
        if (resposta.estado != Resposta::SemResposta)
            break;
        if (ciclo >= Tempos.CiclosProtocolo)
            throw EVekError(MensagemTempoEsgotado());
        pedeProtocolo();
    }
    if (resposta.tipo() != protocolo::Protocolo)
        falhaComunicacao(obs, MensagemErroComunicacao() + QLatin1Char('.'));
    ProtocoloTransmissao = vek::text::fromCp1252(resposta.mensagem.Dados);
    // The result is ignored because the protocol is already in hand. escreve still waits for the
    // bytes to leave, before the destructor of canal closes the connection.
    canal.escreve(MontaMensagem(protocolo::Encerramento));
}

// List mode asks once for the transmissions of a month; otherwise it polls for the protocol of
// NumeroTransmissao until an outcome, a failure or a cancel. It returns true only when a protocol
// arrived, so a list that was received still gives false.
bool TClienteTransmissao::PedeProtocolo(bool modoLista, const QString &empresa, QDate mes)
{
    using namespace protocolotransmissao_detail;
    TObservadorTransmissao &obs = observador();
    ProtocoloProcessamento.clear();
    Canal canal(*this);
    canal.abre(Porta);

    bool chegouProtocolo = false, erroProcessamento = false, falha = false, cancelado = false;
    for (;;) {
        QByteArray pedido;
        if (modoLista) {
            pedido = MontaMensagem(protocolo::PedidoListaProtocolos, MontaIdentificacao(empresa, mes));
        } else {
            // The pause comes before every request, the first included, which gives the server
            // time to process.
            if (canal.pausa(Tempos.PausaPoll)) {
                cancelado = true;
                break;
            }
            pedido = MontaMensagem(protocolo::PedidoProtocolo, BytesInteiro(NumeroTransmissao));
        }
        // Failures in the loop are noted rather than thrown, so that the update after it still
        // runs.
        if (canal.escreve(pedido) != Escrita::Ok) {
            falha = true;
            break;
        }
        obs.Painel(QStringLiteral("Client: Requisição de protocolo"));
        const Resposta r = canal.le(Tempos.RespostaPoll, true);
        if (r.estado == Resposta::Cancelada) {
            cancelado = true;
            break;
        }
        bool continua = false;
        switch (r.tipo()) {
        case protocolo::Protocolo:
            ProtocoloProcessamento = vek::text::fromCp1252(r.mensagem.Dados);
            obs.Painel(QStringLiteral("Server: Enviou protocolo"));
            chegouProtocolo = true;
            break;
        case protocolo::ProtocoloPendente:
            // A missing value counts as 0, and one beyond the range of int is capped: 3000000000
            // becomes 2147483647 instead of turning negative.
            obs.TempoEspera(int(qMin<quint32>(ValorInteiro(r.mensagem.Dados).value_or(0), INT_MAX)));
            obs.Painel(QStringLiteral("Server: Ainda não tenho o protocolo"));
            continua = true;
            break;
        case protocolo::ErroProcessamento:
            // In list mode this reply also carries the list, which is shown before the message box
            // opens.
            if (modoLista)
                obs.Lista(LeListaTransmissoes(r.mensagem.Dados));
            obs.Mensagem(vek::ui::MessageType::Information,
                         QStringLiteral("Ocorreu um erro no processamento dos dados pela KERVO. Tente enviá-los "
                                        "novamente e, se o erro persistir, contacte a KERVO."));
            erroProcessamento = true;
            break;
        case protocolo::ListaProtocolos:
            obs.Lista(LeListaTransmissoes(r.mensagem.Dados));
            continua = true;
            break;
        default: // no answer, garbage or an unexpected type
            falha = true;
            break;
        }
        // List mode ends after one reply, whatever it was. Polling goes on only after a pending
        // answer or a list.
        if (!continua || modoLista)
            break;
    }

    // Stores -1 once the outcome is known, be it a protocol or a processing error. After a cancel
    // or a failure in polling the number stays on record, since the outcome is still open.
    if (Conexao)
        Conexao->execute(QStringLiteral("UPDATE CONSTS SET cntFilaKERVO = :fila"),
                         {{QStringLiteral("fila"), (chegouProtocolo || erroProcessamento) ? qint64(-1) : qint64(NumeroTransmissao)}});
    // Reported after the update, so the stored state does not depend on when the user closes the
    // message. A cancel is not reported as an error.
    if (falha && !cancelado) {
        obs.Painel(MensagemErroComunicacao());
        obs.Mensagem(vek::ui::MessageType::Error, MensagemErroComunicacao());
    }
    return chegouProtocolo;
}
