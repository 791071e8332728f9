/*
 * Drives TClienteTransmissao against a ServidorTransmissao on the local machine and checks both
 * ends: what the observer was told and what the server recorded. The first tests cover frames and
 * payloads without any exchange. The others follow the order a transmission needs: QueryPort
 * obtains a data port and a key, SendData uses them on a second connection, and PedeProtocolo
 * polls on a third. The server's replies are queued before the client starts. The transmission
 * number links the last two steps and ends up in CONSTS as cntFilaKERVO, which tells whether a
 * protocol is still awaited.
 */
#include "frame/Global.h"
#include "frame/LogTransmissao.h"
#include "platform/system/ProgramDir.h"
#include "submission/ProtocoloTransmissao.h"
#include "support/ServidorTransmissao.h"
#include "support/TestDb.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using vek::test::RespostaServidor;
using vek::test::ServidorTransmissao;
namespace p = protocolo;

class TestProtocoloTransmissao : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void quadros_data();
    void quadros();
    void cargasUteis();
    void listaDeTransmissoes_data();
    void listaDeTransmissoes();

    void testeDeConexao_data();
    void testeDeConexao();
    void testeSemServidor();
    void pedidoDePorta_data();
    void pedidoDePorta();
    void transmissaoCompleta_data();
    void transmissaoCompleta();
    void veredito_data();
    void veredito();
    void numeroDeCadaArquivo();
    void protocoloDaTransmissao_data();
    void protocoloDaTransmissao();
    void esperaPeloProcessamento_data();
    void esperaPeloProcessamento();
    void cancelaEspera();
    void listaDeProtocolos_data();
    void listaDeProtocolos();

private:
    // The port request, then a file of three bytes on the data connection: how it failed.
    QString enviaPequeno(TClienteTransmissao &c);
    // Created anew for each data row, because init runs before each of them; no connection or
    // stored number carries over.
    std::unique_ptr<ServidorTransmissao> servidor;
    std::unique_ptr<vek::test::TestDb> db;
    std::unique_ptr<QTemporaryDir> dir;
};

namespace {

// Records what the client reports; answers its questions from a list.
struct Observador : TObservadorTransmissao {
    QStringList painel;
    QStringList mensagens;
    QList<vek::ui::MessageType> tipos;
    QList<bool> respostas;
    QList<int> tempos;
    QList<QList<TTransmissao>> listas;
    int passos = 0;
    bool dadosEnviados = false;
    QList<int> vereditos;
    bool cancelaNoTempo = false; // the user leaves once the server said how long to wait
    bool armado = false;
    bool cancelado = false;

    void Painel(const QString &linha) override { painel << linha; }
    void Passo() override { ++passos; }
    void DadosEnviados() override { dadosEnviados = true; }
    void Veredito(int tipo) override { vereditos << tipo; }
    // Does not cancel by itself: it arms the observer, and the next Processa turns that into a
    // cancellation. The client thus finds out while it is waiting, not inside this callback.
    void TempoEspera(int segundos) override
    {
        tempos << segundos;
        armado = cancelaNoTempo;
    }
    void Lista(const QList<TTransmissao> &lista) override { listas << lista; }
    bool Cancelado() override { return cancelado; }
    // Once set, cancelado stays set, whatever the later calls find.
    void Processa() override { cancelado = cancelado || armado; } // the server runs in a thread of its own
    void Mensagem(vek::ui::MessageType tipo, const QString &texto) override
    {
        tipos << tipo;
        mensagens << texto;
    }
    bool Pergunta(const QString &texto) override
    {
        mensagens << texto;
        // With no answer left the reply is no, so a question the test did not foresee ends the
        // exchange instead of repeating it forever.
        return !respostas.isEmpty() && respostas.takeFirst();
    }
};

// Rows that answer with silence have to wait a limit out, some of them several times, so these
// values decide how long the run takes. They must still leave the local server time to reply.
TTemposTransmissao temposCurtos()
{
    TTemposTransmissao t;
    t.Limite = 500;
    t.Veredito = 250;
    t.PausaPoll = 10;
    t.RespostaPoll = 1000;
    t.Fatia = 20;
    return t;
}

QByteArray aleatorio(int tamanho)
{
    QByteArray r(tamanho, '\0');
    for (char &c : r)
        c = char(QRandomGenerator::global()->bounded(256));
    return r;
}

// The name is fixed, so a second call in the same test overwrites the first file.
QString grava(const QTemporaryDir &dir, const QByteArray &dados)
{
    const QString caminho = dir.filePath(QStringLiteral("pacote.VEK"));
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size())
        qFatal("cannot write %s", qPrintable(caminho));
    return caminho;
}

const QString Empresa = QStringLiteral("05432");
const QDate Mes(2010, 1, 1);
const QString TempoEsgotado = QStringLiteral("O servidor não está respondendo no tempo esperado.");

QString textoDe(const std::exception &e) { return QString::fromUtf8(e.what()); }

// The failure text begins as expected; no failure expected, none came.
bool falhouComo(const QString &obtido, const QString &esperado)
{
    // Every string starts with the empty string, so an unexpected failure would pass if the empty
    // case were not compared separately.
    return esperado.isEmpty() ? obtido.isEmpty() : obtido.startsWith(esperado);
}

// A client of the test server, with short time limits and a recording observer.
struct Cliente {
    // Declared before the client, which holds a pointer to it: members are destroyed in reverse
    // order, so the observer outlives the client. Copying this struct would leave the copy's
    // client pointing at the original observer.
    Observador o;
    TClienteTransmissao c;
    explicit Cliente(quint16 porta, vek::sql::Connection *conexao = nullptr,
                     const QString &destino = QStringLiteral("KERVO"))
        : c(destino, QStringLiteral("127.0.0.1"), porta)
    {
        c.Observador = &o;
        c.Tempos = temposCurtos();
        c.Conexao = conexao;
    }
};

// "" when the exchange went through, "abort" after a refusal, else the text raised.
QString falhaDe(const std::function<void()> &troca)
{
    try {
        troca();
    } catch (const vek::Abort &) {
        return QStringLiteral("abort");
    } catch (const EVekError &e) {
        return textoDe(e);
    }
    return {};
}

QStringList linhasLog()
{
    QFile f(vek::system::besideProgram(QStringLiteral("TransBeta.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList r;
    // Drops the first field only: a line "time;ED; InfoChave;I" becomes "ED; InfoChave;I". An
    // absent log gives an empty list.
    for (const QString &l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        r << l.section(QLatin1Char(';'), 1); // without the time stamp
    return r;
}

} // namespace

void TestProtocoloTransmissao::init()
{
    servidor = std::make_unique<ServidorTransmissao>();
    db = std::make_unique<vek::test::TestDb>();
    dir = std::make_unique<QTemporaryDir>();
    // No test expects 55 afterwards, so a check of this column can pass only if the client has
    // written to it.
    db->connection().execute(QStringLiteral("UPDATE CONSTS SET cntFilaKERVO = 55"));
}

void TestProtocoloTransmissao::cleanup()
{
    // The log is global and the tests that open it do not close it. Closing it here also covers a
    // test that left early at a failed check.
    if (LogTransmissaoAtivo)
        FechaLogTransmissao();
    servidor.reset();
    db.reset();
    dir.reset();
}

// --- frames and payloads --------------------------------------------------------------

void TestProtocoloTransmissao::quadros_data()
{
    QTest::addColumn<QByteArray>("recebidos");
    QTest::addColumn<int>("leitura"); // TLeituraMensagem
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QByteArray>("dados");
    QTest::addColumn<int>("tamanho");
    const auto completa = int(TLeituraMensagem::Completa), incompleta = int(TLeituraMensagem::Incompleta),
               invalida = int(TLeituraMensagem::Invalida);
    // A frame is the marker aa, one byte for the type, four for the length with the lowest first,
    // then the payload. Without a payload that makes 6 bytes.
    QTest::newRow("empty payload") << QByteArray::fromHex("aa0a00000000") << completa << 10 << QByteArray() << 6;
    // The length is 2, so 6 + 2 = 8 bytes are used up. The bytes aa04 belong to the next frame and
    // must stay in the buffer.
    QTest::newRow("payload, then the next frame")
        << QByteArray::fromHex("aa0302000000abcdaa04") << completa << 3 << QByteArray::fromHex("abcd") << 8;
    QTest::newRow("nothing yet") << QByteArray() << incompleta << -1 << QByteArray() << 0;
    // Four of the six header bytes. An incomplete frame uses up nothing, so the same bytes can be
    // read again once more have arrived.
    QTest::newRow("header cut") << QByteArray::fromHex("aa0c0400") << incompleta << -1 << QByteArray() << 0;
    // The header promises four bytes and two are there.
    QTest::newRow("payload cut") << QByteArray::fromHex("aa0c04000000bc02") << incompleta << -1 << QByteArray() << 0;
    QTest::newRow("no marker") << QByteArray("HTTP/1.1 400") << invalida << -1 << QByteArray() << 0;
    // The length reads as 4294967295. It is refused at once, since waiting for that many bytes
    // would never end.
    QTest::newRow("absurd length") << QByteArray::fromHex("aa0effffffff") << invalida << -1 << QByteArray() << 0;
}

void TestProtocoloTransmissao::quadros()
{
    QFETCH(QByteArray, recebidos);
    QFETCH(int, leitura);
    QFETCH(int, tipo);
    QFETCH(QByteArray, dados);
    QFETCH(int, tamanho);
    TMensagem m;
    // Starts at a value no row expects, so the call has to set it even when nothing was read.
    qsizetype usados = -1;
    QCOMPARE(int(LeMensagem(recebidos, m, usados)), leitura);
    QCOMPARE(m.Tipo, tipo);
    QCOMPARE(m.Dados, dados);
    QCOMPARE(int(usados), tamanho);
    // The way back: type and payload must give the same bytes, without those of a following frame.
    if (leitura == int(TLeituraMensagem::Completa))
        QCOMPARE(MontaMensagem(tipo, dados), recebidos.left(tamanho));
}

void TestProtocoloTransmissao::cargasUteis()
{
    // The identification: the code, then 1 January 2010 (serial 40179) as a little-endian double.
    QCOMPARE(SerialData(QDate(2010, 1, 1)), 40179.0);
    // The ç goes out as the single byte e7 of Latin-1, not as the two bytes of UTF-8, so the code
    // keeps one byte for each character.
    QCOMPARE(MontaIdentificacao(QStringLiteral("0543ç"), DataTesteConexao()),
             QByteArray("0543\xe7", 5) + QByteArray::fromHex("00000000609ee340"));
    // 39 30 00 00 is 0x3039, or 12345; the byte after the fourth is ignored. Three bytes are too
    // few and give no value, which is not the same as zero.
    QCOMPARE(ValorInteiro(QByteArray::fromHex("39300000ff")), std::optional<quint32>(12345));
    QCOMPARE(ValorInteiro(QByteArray::fromHex("393000")), std::nullopt);

    TInfoData info;
    info.Computador = QStringLiteral("ESTAÇÃO");
    info.Endereco = QStringLiteral("10.0.0.7");
    info.TipoArquivo = QStringLiteral("0");
    info.Modulos = ModulosTransmissao(QStringLiteral("2 ,11,"));
    info.TotalBytes = 4096;
    // Each text is preceded by its length in four bytes, and the one left unset goes out as a bare
    // zero. The total comes last and has no length before it: 4096 is 00 10 00 00.
    QCOMPARE(MontaInfoData(info), QByteArray::fromHex("07000000") + QByteArray("ESTA\xc7\xc3O") + QByteArray::fromHex("00000000")
                                      + QByteArray::fromHex("08000000") + "10.0.0.7" + QByteArray::fromHex("01000000")
                                      + "0" + QByteArray::fromHex("04000000") + "2,11" + QByteArray::fromHex("00100000"));
    // An empty choice is sent as "0", so the field is not left blank.
    QCOMPARE(ModulosTransmissao(QString()), QStringLiteral("0"));
    QCOMPARE(ModulosTransmissao(QStringLiteral("1,3,")), QStringLiteral("1,3"));
}

void TestProtocoloTransmissao::listaDeTransmissoes_data()
{
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<QList<QStringList>>("celulas");
    // The fifth field of a line is not shown, and the sixth becomes the text of the state. A
    // protocol of fewer than five characters is replaced: by <aguardando> on the last line, by
    // <não gerado> on the ones before.
    QTest::newRow("states and awaited protocols")
        << QByteArray("01/02/2010 10:00;T1;P12345;0;11;4\r\n"
                      "02/02/2010 11:00;T2;P1;3;12;5\r\n"
                      "03/02/2010 12:00;T3;;0;13;1\r\n")
        << QList<QStringList>{{"01/02/2010 10:00", "T1", "P12345", "0", "Aceita"},
                              {"02/02/2010 11:00", "T2", "<não gerado>", "3", "Inválida"},
                              {"03/02/2010 12:00", "T3", "<aguardando>", "0", "Ag.Processamento"}};
    // PPPPP has five characters and is shown; P and PRRR are too short. State 9 has no text and
    // leaves the cell empty, while x and the missing field both come out as Vazia.
    QTest::newRow("codes outside the table, texts that are no number, a missing field")
        << QByteArray("d1;T1;PPPPP;0;1;9\r\nd2;T2;P;0;2;x\r\nd3;T3;PRRR;1;3;")
        << QList<QStringList>{{"d1", "T1", "PPPPP", "0", ""},
                              {"d2", "T2", "<não gerado>", "0", "Vazia"},
                              {"d3", "T3", "<aguardando>", "1", "Vazia"}};
    QTest::newRow("empty") << QByteArray() << QList<QStringList>{};
}

void TestProtocoloTransmissao::listaDeTransmissoes()
{
    QFETCH(QByteArray, texto);
    QFETCH(QList<QStringList>, celulas);
    // A length that runs past the text takes what is there.
    const QByteArray dados = BytesInteiro(quint32(texto.size())) + texto;
    const QList<TTransmissao> lista = LeListaTransmissoes(dados);
    QList<QStringList> vistas;
    for (int i = 0; i < lista.size(); ++i)
        vistas << CelulasTransmissao(lista.at(i), i == lista.size() - 1);
    QCOMPARE(vistas, celulas);
}

// --- exchanges --------------------------------------------------------------------------

void TestProtocoloTransmissao::testeDeConexao_data()
{
    QTest::addColumn<RespostaServidor>("resposta");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("aceita");
    QTest::newRow("port") << RespostaServidor::porta() << 3 << true;
    // The server answered, so the connection itself works, and the test counts as passed although
    // a transmission would be refused. Without free ports it does not.
    QTest::newRow("month not authorised") << RespostaServidor::quadro(p::MesNaoAutorizado) << 93 << true;
    QTest::newRow("company not authorised") << RespostaServidor::quadro(p::EntidadeNaoAutorizada) << 94 << true;
    QTest::newRow("no ports") << RespostaServidor::quadro(p::SemPortas) << 99 << false;
    // Neither garbage nor silence raises an error here; both come back as type -1.
    QTest::newRow("garbage") << RespostaServidor::bruto("HTTP/1.0 200 OK\r\n\r\n") << -1 << false;
    QTest::newRow("silence until the time limit") << RespostaServidor::silencio() << -1 << false;
}

void TestProtocoloTransmissao::testeDeConexao()
{
    QFETCH(RespostaServidor, resposta);
    QFETCH(int, tipo);
    QFETCH(bool, aceita);
    servidor->respostasPorta({resposta});
    Cliente k(servidor->porta(), nullptr, QStringLiteral("FENASEG"));
    TClienteTransmissao &c = k.c;
    Observador &o = k.o;
    QCOMPARE(c.TestaServidor(Empresa), tipo);
    QCOMPARE(TClienteTransmissao::ConexaoAceita(tipo), aceita);
    // The server records in its own thread. Waiting for the connection to end makes sure that its
    // list of messages is complete before it is read.
    QVERIFY(servidor->esperaEncerradas(1));
    const auto conexao = servidor->conexoes().value(0);
    // The client opens with a frame of type 1 and identifies itself with type 2. The date in the
    // identification is the fixed one of the connection test.
    QCOMPARE(conexao.tipos(), (QList<int>{1, 2}));
    QCOMPARE(conexao.mensagens.at(1).dados, MontaIdentificacao(Empresa, QDate(2010, 1, 1)));
    QCOMPARE(o.painel.first(), QStringLiteral("Client: Conectado"));
}

void TestProtocoloTransmissao::testeSemServidor()
{
    quint16 fechada;
    {
        // The system picks a free port, and the block's end closes it again. Nothing listens there
        // afterwards, so the connection is refused at once instead of timing out.
        QTcpServer s;
        QVERIFY(s.listen(QHostAddress::LocalHost, 0));
        fechada = s.serverPort();
    }
    Cliente k(fechada, nullptr, QStringLiteral("FENASEG"));
    QCOMPARE(falhaDe([&] { k.c.TestaServidor(Empresa); }),
             QStringLiteral("Erro ao conectar com o servidor da FENASEG. A conexão foi recusada pelo servidor."));
}

void TestProtocoloTransmissao::pedidoDePorta_data()
{
    QTest::addColumn<QList<RespostaServidor>>("respostas");
    QTest::addColumn<QList<bool>>("repete");
    QTest::addColumn<QString>("falha");   // "" success, "abort", or the text raised
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<int>("pedidos");      // identifications the server got

    const QString comunicacao = QStringLiteral("Erro na comunicação com o servidor");
    const QString semPortas = QStringLiteral("O servidor não tem portas disponíveis no momento. Aguarde alguns minutos e tente novamente.");
    const QString deNovo = QStringLiteral("Não há portas disponíveis. Deseja tentar novamente?");
    QTest::newRow("port and key") << QList<RespostaServidor>{RespostaServidor::porta()} << QList<bool>{} << ""
                                  << QStringList{} << 1;
    // The reply arrives in parts, so the client has to collect bytes until the frames are whole.
    QTest::newRow("port and key in five pieces")
        << QList<RespostaServidor>{RespostaServidor::porta(5)} << QList<bool>{} << "" << QStringList{} << 1;
    // After the answer yes the identification is repeated on the same connection, hence two
    // requests although the server sees one connection.
    QTest::newRow("no ports, again, then a port")
        << QList<RespostaServidor>{RespostaServidor::quadro(p::SemPortas), RespostaServidor::porta()}
        << QList<bool>{true} << "" << QStringList{semPortas, deNovo} << 2;
    QTest::newRow("no ports, given up") << QList<RespostaServidor>{RespostaServidor::quadro(p::SemPortas)}
                                        << QList<bool>{false} << "abort" << QStringList{semPortas, deNovo} << 1;
    QTest::newRow("month not authorised")
        << QList<RespostaServidor>{RespostaServidor::quadro(p::MesNaoAutorizado)} << QList<bool>{} << "abort"
        << QStringList{"O mês de referência a ser transmitido não está autorizado. Entre em contato com a KERVO"} << 1;
    QTest::newRow("company not authorised")
        << QList<RespostaServidor>{RespostaServidor::quadro(p::EntidadeNaoAutorizada)} << QList<bool>{} << "abort"
        << QStringList{"A entidade atual não se encontra autorizada para a transmissão. Entre em contato com a KERVO"}
        << 1;
    // The port alone is not enough: without the key that should follow, the request fails like any
    // broken reply.
    QTest::newRow("port without key") << QList<RespostaServidor>{RespostaServidor::soPorta()} << QList<bool>{}
                                      << comunicacao << QStringList{} << 1;
    QTest::newRow("unexpected type") << QList<RespostaServidor>{RespostaServidor::quadro(p::Protocolo, "x")}
                                     << QList<bool>{} << comunicacao << QStringList{} << 1;
    QTest::newRow("garbage") << QList<RespostaServidor>{RespostaServidor::bruto(QByteArray(40, 'z'))}
                             << QList<bool>{} << comunicacao << QStringList{} << 1;
    // The header announces four bytes that never come.
    QTest::newRow("a frame cut short") << QList<RespostaServidor>{RespostaServidor::bruto(QByteArray::fromHex("aa0304000000"))}
                                       << QList<bool>{} << comunicacao << QStringList{} << 1;
    QTest::newRow("silence") << QList<RespostaServidor>{RespostaServidor::silencio()} << QList<bool>{} << comunicacao
                             << QStringList{} << 1;
    // A key far beyond the protocol's sizes would take seconds of the user's time at each use.
    const auto chave = [](const QByteArray &modulo, const QByteArray &expoente) {
        // Sends a well-formed reply whose port is 4000 (a00f0000), so that only the size of the
        // key can be the reason for the refusal.
        return QList<RespostaServidor>{RespostaServidor::bruto(
            vek::test::QuadroServidor(p::NovaPorta, QByteArray::fromHex("a00f0000"))
            + vek::test::QuadroServidor(p::ChaveModulo, modulo) + vek::test::QuadroServidor(p::ChaveExpoente, expoente))};
    };
    // All bits are set, so the number is exactly as long as the limit allows. The 01 put in front
    // of it below adds a single bit.
    const QByteArray limite(p::BitsMaximosChaveServidor / 8, '\xff');
    QTest::newRow("modulus of 8 KiB") << chave(QByteArray(8192, '\xff'), QByteArray::fromHex("010001")) << QList<bool>{}
                                      << comunicacao << QStringList{} << 1;
    QTest::newRow("modulus one bit too long") << chave("\x01" + limite, QByteArray::fromHex("010001")) << QList<bool>{}
                                              << comunicacao << QStringList{} << 1;
    // The modulus is within the limit here, so the exponent has to be refused for its own length.
    QTest::newRow("exponent of 8 KiB") << chave(limite, QByteArray(8192, '\x7f')) << QList<bool>{} << comunicacao
                                       << QStringList{} << 1;
}

void TestProtocoloTransmissao::pedidoDePorta()
{
    QFETCH(QList<RespostaServidor>, respostas);
    QFETCH(QList<bool>, repete);
    QFETCH(QString, falha);
    QFETCH(QStringList, mensagens);
    QFETCH(int, pedidos);
    servidor->respostasPorta(respostas);
    Cliente k(servidor->porta());
    TClienteTransmissao &c = k.c;
    Observador &o = k.o;
    o.respostas = repete;
    AbreLogTransmissao();
    // A refusal that was already explained to the user ends in an abort; a broken exchange raises
    // a text.
    QCOMPARE(falhaDe([&] { c.QueryPort(Empresa, Mes); }), falha);
    QCOMPARE(o.mensagens, mensagens);
    QVERIFY(servidor->esperaEncerradas(1)); // closed on every path
    const auto conexao = servidor->conexoes().value(0);
    QCOMPARE(conexao.tipos().count(2), pedidos);
    QCOMPARE(conexao.mensagens.at(1).dados, MontaIdentificacao(Empresa, Mes));
    if (falha.isEmpty()) {
        QCOMPARE(c.PortaDados, servidor->portaDados());
        QVERIFY(c.ChaveServidor.n == servidor->chave().n);
        QVERIFY(c.ChaveServidor.e == servidor->chave().e);
        // The server hands out the public half only, so the private exponent stays zero.
        QVERIFY(c.ChaveServidor.d.zero());
        // Each refused request leaves one line of its own from the server. Skipping pedidos - 1
        // lines leaves those of the request that succeeded.
        QCOMPARE(o.painel.filter(QStringLiteral("Server:")).mid(pedidos - 1),
                 QStringList({QStringLiteral("Server: Porta disponível: %1").arg(servidor->portaDados()),
                              QStringLiteral("Server: Enviou chave")}));
        // Two steps for each request: four when the first was turned away for lack of ports.
        QCOMPARE(o.passos, 2 * pedidos);
        const QStringList log = linhasLog();
        QCOMPARE(log.first(), QStringLiteral("ED; socClienteOpen;I"));
        QCOMPARE(log.mid(log.size() - 3),
                 QStringList({QStringLiteral("ED; Requisição de porta;I"),
                              QStringLiteral("ED; NovaPorta%1;I").arg(servidor->portaDados()),
                              QStringLiteral("ED; InfoChave;I")}));
    } else if (falha != QLatin1String("abort")) {
        // Errors that are raised also appear on the panel with the same text. Aborts are left out,
        // as their texts were compared among the messages.
        QVERIFY(o.painel.contains(falha));
    }
}

void TestProtocoloTransmissao::transmissaoCompleta_data()
{
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QList<int>>("partes");
    QTest::newRow("empty file") << 0 << QList<int>{0};
    // A chunk holds 2048 bytes, and one shorter than that marks the end. 4096 bytes fill two
    // chunks exactly, so an empty third is needed.
    QTest::newRow("two whole chunks end with an empty one") << 4096 << QList<int>{2048, 2048, 0};
    // 5000 - 2 * 2048 = 904 bytes remain, which already makes a short chunk; no empty one follows.
    QTest::newRow("a short last chunk") << 5000 << QList<int>{2048, 2048, 904};
}

void TestProtocoloTransmissao::transmissaoCompleta()
{
    QFETCH(int, tamanho);
    QFETCH(QList<int>, partes);
    const QByteArray conteudo = aleatorio(tamanho);
    // Three replies say that the protocol is still to come, each with a waiting time, zero among
    // them. The fourth brings it, with a Latin-1 character at the end.
    servidor->respostasPoll({RespostaServidor::inteiro(p::ProtocoloPendente, 3),
                             RespostaServidor::inteiro(p::ProtocoloPendente, 0),
                             RespostaServidor::inteiro(p::ProtocoloPendente, 2),
                             RespostaServidor::quadro(p::Protocolo, "PROC-2010-77\xe7")});
    Cliente k(servidor->porta(), &db->connection());
    TClienteTransmissao &c = k.c;
    Observador &o = k.o;
    AbreLogTransmissao();

    // Splitting and encrypting come before the port request, and the log compared at the end holds
    // the code to that order.
    const TDadosPreparados dados = PreparaDados(grava(*dir, conteudo), Empresa);
    QCOMPARE(dados.Partes.size(), partes.size());
    c.QueryPort(Empresa, Mes);
    c.SendData(dados, QStringLiteral("6"), ModulosTransmissao(QStringLiteral("1,3,")));
    QCOMPARE(c.NumeroTransmissao, 700u);
    QCOMPARE(c.ProtocoloTransmissao, QStringLiteral("TR700"));
    // Two steps for the port request, one for each chunk and four for the rest: for 5000 bytes
    // that is 2 + 3 + 4 = 9.
    QCOMPARE(o.passos, 2 + int(partes.size()) + 4);
    QVERIFY(o.dadosEnviados);
    QCOMPARE(o.vereditos, QList<int>{12});
    QVERIFY(c.PedeProtocolo(false, Empresa, Mes));
    QCOMPARE(c.ProtocoloProcessamento, QStringLiteral("PROC-2010-77ç"));
    QCOMPARE(o.tempos, (QList<int>{3, 0, 2}));
    // The protocol has arrived, so the number is replaced by -1: nothing is awaited any longer.
    QCOMPARE(db->connection().scalar("SELECT cntFilaKERVO FROM CONSTS").toInt(), -1);
    QVERIFY(o.mensagens.isEmpty());

    QVERIFY(servidor->esperaEncerradas(3));
    const QList<vek::test::ConexaoRecebida> conexoes = servidor->conexoes();
    QCOMPARE(conexoes.size(), 3);
    // The order on the data connection: two frames before the chunks, one of type 9 for each
    // chunk, then 10 and 8. Type 13 asks for the transmission protocol, and 20 follows once it has
    // come.
    QList<int> tipos{6, 7};
    for (int i = 0; i < partes.size(); ++i)
        tipos << 9;
    tipos << 10 << 8 << 13 << 20;
    QCOMPARE(conexoes.at(1).tipos(), tipos);
    QVERIFY(conexoes.at(1).portaDados);
    // One request for each of the four replies, all on the same connection, and the first is
    // checked to carry the number given with the verdict.
    QCOMPARE(conexoes.at(2).tipos(), (QList<int>{13, 13, 13, 13}));
    QCOMPARE(conexoes.at(2).mensagens.at(0).dados, BytesInteiro(700));

    // What the server deciphered is the file.
    const QList<vek::test::EnvioRecebido> envios = servidor->envios();
    QCOMPARE(envios.size(), 1);
    const vek::test::EnvioRecebido &e = envios.first();
    QVERIFY(e.chaveValida);
    QCOMPARE(e.chaveSimetrica, dados.ChaveSimetrica);
    QCOMPARE(e.tamanhosPartes, partes);
    // The random content makes a lost, repeated or misplaced chunk show up here.
    QCOMPARE(e.arquivo, conteudo);
    QVERIFY(e.assinaturaValida);
    QCOMPARE(e.totalBytes, quint32(tamanho));
    QCOMPARE(e.tipoArquivo, QStringLiteral("6"));
    QCOMPARE(e.modulos, QStringLiteral("1,3"));
    QCOMPARE(e.computador, DadosMaquina.Computador);
    QCOMPARE(e.usuario, DadosMaquina.Usuario);
    QCOMPARE(e.endereco, DadosMaquina.Endereco);
    QVERIFY(e.computador.size() <= 15);

    QStringList esperado{QStringLiteral("Client: Encriptando e enviando chave simétrica"),
                         QStringLiteral("Client: Iniciando envio de dados")};
    for (int n : partes)
        esperado << QStringLiteral("Client: %1 bytes enviados").arg(n + 6);
    esperado << QStringLiteral("Client: Dados enviados") << QStringLiteral("Client: Enviando assinatura")
             << QStringLiteral("Server: Dados corretos") << QStringLiteral("Client: Pedindo protocolo de transmissão");
    // Leaves out the lines about connections, ports and polling, which are not compared here. A
    // panel line with any other beginning stays in and has to be in the expected list.
    const QStringList painel = o.painel.filter(QRegularExpression(QStringLiteral("^(Client|Server): (?!Con|Des|Req|Porta|Enviou chave|Ainda|Enviou protocolo)")));
    QCOMPARE(painel, esperado);

    QStringList log = linhasLog();
    QStringList envio{QStringLiteral("ED;GerachaveOperadora;05432"), QStringLiteral("ED;TRsaPl"),
                      QStringLiteral("ED;TRc2Pl;")};
    // Numbers count from 1, and the empty closing chunk leaves no line: 4096 bytes give Encrypt;1
    // and Encrypt;2.
    for (int i = 0; i < partes.size(); ++i)
        if (partes.at(i) > 0)
            envio << QStringLiteral("ED;Encrypt;%1").arg(i + 1);
    // The log is compared whole, so an extra line fails the test too. DataBlock appears once,
    // however many chunks are sent.
    envio << QStringLiteral("ED; socClienteOpen;I") << QStringLiteral("ED; socClienteOpen;F")
          << QStringLiteral("ED; Requisição de porta;I")
          << QStringLiteral("ED; NovaPorta%1;I").arg(servidor->portaDados()) << QStringLiteral("ED; InfoChave;I")
          << QStringLiteral("ED; socCliente.Port%1;I").arg(servidor->portaDados())
          << QStringLiteral("ED; socCliente.Open;I") << QStringLiteral("ED; RSA;I") << QStringLiteral("ED; RSA;F")
          << QStringLiteral("ED; Usuario;I") << QStringLiteral("ED; IP;I") << QStringLiteral("ED; InfoData;I")
          << QStringLiteral("ED; DataBlock;I") << QStringLiteral("ED; EndData;I") << QStringLiteral("ED; Assinatura;I");
    QCOMPARE(log, envio);
}

QString TestProtocoloTransmissao::enviaPequeno(TClienteTransmissao &c)
{
    // Stands outside falhaDe on purpose of the result: the text returned speaks of SendData alone,
    // and a failed port request escapes as an exception.
    c.QueryPort(Empresa, Mes);
    return falhaDe(
        [&] { c.SendData(PreparaDados(grava(*dir, "abc"), Empresa), QStringLiteral("0"), QStringLiteral("0")); });
}

void TestProtocoloTransmissao::veredito_data()
{
    QTest::addColumn<RespostaServidor>("resposta");
    QTest::addColumn<QString>("falha");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("painel");
    QTest::addColumn<QList<int>>("vereditos");
    QTest::addColumn<bool>("pedeProtocolo"); // the protocol request follows the verdict
    const QString comunicacao = QStringLiteral("Erro na comunicação com o servidor");
    // Types 96 and 97 are treated alike: the user gets the message, the panel its line, and the
    // exchange is given up before a protocol is requested.
    QTest::newRow("data with errors 96") << RespostaServidor::quadro(96) << "abort"
                                         << "Dados recebidos com erro pelo servidor" << "Server: Problemas nos dados"
                                         << QList<int>{96} << false;
    QTest::newRow("data with errors 97") << RespostaServidor::quadro(97) << "abort"
                                         << "Dados recebidos com erro pelo servidor" << "Server: Problemas nos dados"
                                         << QList<int>{97} << false;
    QTest::newRow("import failed") << RespostaServidor::quadro(98) << "abort"
                                   << "Erro na importação dos dados pelo servidor" << "Server: Erro na importação"
                                   << QList<int>{98} << false;
    // Goes on as for correct data, without a transmission number.
    QTest::newRow("a verdict of another type") << RespostaServidor::inteiro(11, 5) << "" << "" << ""
                                               << QList<int>{11} << true;
    // The first byte is not the marker aa, so no verdict reaches the observer. The same text is
    // raised and shown on the panel, but not as a message.
    QTest::newRow("a malformed verdict") << RespostaServidor::bruto("\x55\x0c\x04") << comunicacao << ""
                                         << comunicacao << QList<int>{} << false;
    // Silence has a text of its own, which tells it apart from a broken reply.
    QTest::newRow("no verdict") << RespostaServidor::silencio() << TempoEsgotado << "" << "" << QList<int>{} << false;
}

void TestProtocoloTransmissao::veredito()
{
    QFETCH(RespostaServidor, resposta);
    QFETCH(QString, falha);
    QFETCH(QString, mensagem);
    QFETCH(QString, painel);
    QFETCH(QList<int>, vereditos);
    QFETCH(bool, pedeProtocolo);
    servidor->vereditos({resposta});
    Cliente k(servidor->porta());
    TClienteTransmissao &c = k.c;
    Observador &o = k.o;
    const QString obtido = enviaPequeno(c);
    QVERIFY2(falhouComo(obtido, falha), qPrintable(obtido));
    // Joining turns no message at all into the empty string of the table, while a second message
    // would make the text differ.
    QCOMPARE(o.mensagens.join(QString()), mensagem);
    if (!painel.isEmpty())
        QVERIFY(o.painel.contains(painel));
    QCOMPARE(o.vereditos, vereditos);
    // None of these replies is the verdict for correct data, the one that brings a number, so it
    // stays 0 in each row.
    QCOMPARE(c.NumeroTransmissao, 0u);
    QVERIFY(servidor->esperaEncerradas(2));
    QCOMPARE(servidor->conexoes().at(1).tipos().contains(13), pedeProtocolo);
    if (pedeProtocolo)
        QVERIFY(!c.ProtocoloTransmissao.isEmpty());
}

// Two files through one client, as the window sends a statistics file and
// then its error file: the second, answered with a verdict of another type,
// keeps no number, and neither its poll nor CONSTS carries the first file's.
void TestProtocoloTransmissao::numeroDeCadaArquivo()
{
    servidor->vereditos({RespostaServidor::inteiro(p::DadosCorretos, 700), RespostaServidor::inteiro(11, 5)});
    // The first poll gets its protocol; the second an answer of no use, so
    // that CONSTS keeps the number the poll carried.
    servidor->respostasPoll({RespostaServidor::quadro(p::Protocolo, "P-1"), RespostaServidor::quadro(p::NovaPorta)});
    Cliente k(servidor->porta(), &db->connection());
    TClienteTransmissao &c = k.c;
    QCOMPARE(enviaPequeno(c), QString());
    QCOMPARE(c.NumeroTransmissao, 700u);
    QVERIFY(c.PedeProtocolo(false, Empresa, Mes));
    QCOMPARE(enviaPequeno(c), QString());
    QCOMPARE(c.NumeroTransmissao, 0u);
    QVERIFY(!c.PedeProtocolo(false, Empresa, Mes));
    // Belongs to the second poll. The first file went through without a message.
    QCOMPARE(k.o.mensagens, QStringList{QStringLiteral("Erro na comunicação com o servidor")});
    QCOMPARE(db->connection().scalar("SELECT cntFilaKERVO FROM CONSTS").toInt(), 0);

    // Port request, data and poll, twice.
    QVERIFY(servidor->esperaEncerradas(6));
    const QList<vek::test::ConexaoRecebida> conexoes = servidor->conexoes();
    QCOMPARE(conexoes.size(), 6);
    // The connections come as port, data, poll for each file, so the polls are at 2 and 5. The
    // second carries 0, not the 700 of the first file.
    for (int i : {2, 5})
        QCOMPARE(conexoes.at(i).tipos(), QList<int>{p::PedidoProtocolo});
    QCOMPARE(conexoes.at(2).mensagens.at(0).dados, BytesInteiro(700));
    QCOMPARE(conexoes.at(5).mensagens.at(0).dados, BytesInteiro(0));
}

void TestProtocoloTransmissao::protocoloDaTransmissao_data()
{
    QTest::addColumn<QList<RespostaServidor>>("respostas");
    QTest::addColumn<QString>("falha");
    QTest::addColumn<int>("pedidos"); // type 13 frames on the data connection
    // The client repeats its request after each silent wait, so two silences and a reply make
    // three requests.
    QTest::newRow("after two silent waits")
        << QList<RespostaServidor>{RespostaServidor::silencio(), RespostaServidor::silencio(),
                                   RespostaServidor::quadro(p::Protocolo, "TX-1", 3)}
        << "" << 3;
    // Five requests are the limit; then the time-out is raised. A reply of the wrong type ends the
    // attempt at the first one.
    QTest::newRow("five silent waits") << QList<RespostaServidor>(5, RespostaServidor::silencio()) << TempoEsgotado << 5;
    QTest::newRow("another type") << QList<RespostaServidor>{RespostaServidor::quadro(p::ProtocoloPendente)}
                                  << "Erro na comunicação com o servidor." << 1;
}

void TestProtocoloTransmissao::protocoloDaTransmissao()
{
    QFETCH(QList<RespostaServidor>, respostas);
    QFETCH(QString, falha);
    QFETCH(int, pedidos);
    servidor->respostasProtocolo(respostas);
    Cliente k(servidor->porta());
    TClienteTransmissao &c = k.c;
    const QString obtido = enviaPequeno(c);
    QVERIFY2(falhouComo(obtido, falha), qPrintable(obtido));
    if (falha.isEmpty())
        QCOMPARE(c.ProtocoloTransmissao, QStringLiteral("TX-1"));
    QVERIFY(servidor->esperaEncerradas(2));
    QCOMPARE(servidor->conexoes().at(1).tipos().count(13), pedidos);
    // The closing frame of type 20 is sent only when the protocol was received.
    QCOMPARE(servidor->conexoes().at(1).tipos().contains(20), falha.isEmpty());
}

void TestProtocoloTransmissao::esperaPeloProcessamento_data()
{
    QTest::addColumn<QList<RespostaServidor>>("respostas");
    QTest::addColumn<bool>("protocolo");
    // What CONSTS holds afterwards. A protocol or a processing error settles the transmission and
    // gives -1; after an unusable reply or silence the number stays, as the outcome is still open.
    QTest::addColumn<int>("fila");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<int>("listas");
    const QString erroKervo = QStringLiteral("Ocorreu um erro no processamento dos dados pela KERVO. Tente enviá-los "
                                             "novamente e, se o erro persistir, contacte a KERVO.");
    const QString comunicacao = QStringLiteral("Erro na comunicação com o servidor");
    // A list does not end the wait: it is passed to the observer and the client goes on polling.
    QTest::newRow("a list, then the protocol")
        << QList<RespostaServidor>{RespostaServidor::lista(p::ListaProtocolos, "d;T;P;0;1;1\r\n"),
                                   RespostaServidor::quadro(p::Protocolo, "P-9")}
        << true << -1 << QStringList{} << 1;
    QTest::newRow("processing error") << QList<RespostaServidor>{RespostaServidor::quadro(p::ErroProcessamento)}
                                      << false << -1 << QStringList{erroKervo} << 0;
    QTest::newRow("another type") << QList<RespostaServidor>{RespostaServidor::quadro(p::DadosCorretos)} << false
                                  << 321 << QStringList{comunicacao} << 0;
    QTest::newRow("silence") << QList<RespostaServidor>{RespostaServidor::silencio()} << false << 321
                             << QStringList{comunicacao} << 0;
}

void TestProtocoloTransmissao::esperaPeloProcessamento()
{
    QFETCH(QList<RespostaServidor>, respostas);
    QFETCH(bool, protocolo);
    QFETCH(int, fila);
    QFETCH(QStringList, mensagens);
    QFETCH(int, listas);
    servidor->respostasPoll(respostas);
    Cliente k(servidor->porta(), &db->connection());
    TClienteTransmissao &c = k.c;
    Observador &o = k.o;
    // Set by hand, because this test goes straight to the poll without sending data.
    c.NumeroTransmissao = 321; // of the data connection just ended
    QCOMPARE(c.PedeProtocolo(false, Empresa, Mes), protocolo);
    QCOMPARE(o.mensagens, mensagens);
    QCOMPARE(o.listas.size(), listas);
    QCOMPARE(db->connection().scalar("SELECT cntFilaKERVO FROM CONSTS").toInt(), fila);
    QVERIFY(servidor->esperaEncerradas(1));
}

void TestProtocoloTransmissao::cancelaEspera()
{
    // The user leaves while the server says the protocol is still to come.
    servidor->respostasPoll({RespostaServidor::inteiro(p::ProtocoloPendente, 30), RespostaServidor::silencio()});
    Cliente k(servidor->porta(), &db->connection());
    TClienteTransmissao &c = k.c;
    Observador &o = k.o;
    o.cancelaNoTempo = true;
    c.Tempos.PausaPoll = 0;
    // Far longer than the five seconds allowed below, so the test can pass only if the wait for a
    // reply notices the cancellation.
    c.Tempos.RespostaPoll = 60000;
    c.NumeroTransmissao = 808;
    QElapsedTimer t;
    t.start();
    QVERIFY(!c.PedeProtocolo(false, Empresa, Mes));
    QVERIFY(t.elapsed() < 5000);
    QVERIFY(o.mensagens.isEmpty());
    // Leaving is no failure: no message appears, and the number is kept since the protocol is
    // still to come.
    QCOMPARE(db->connection().scalar("SELECT cntFilaKERVO FROM CONSTS").toInt(), 808);
    QVERIFY(servidor->esperaEncerradas(1));
    // The second request shows that the cancellation fell into the wait for its reply, not before
    // it.
    QCOMPARE(servidor->conexoes().at(0).tipos(), (QList<int>{13, 13}));
}

void TestProtocoloTransmissao::listaDeProtocolos_data()
{
    QTest::addColumn<RespostaServidor>("resposta");
    // -1 stands for no list handed to the observer, which differs from a list without lines.
    QTest::addColumn<int>("linhas");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<int>("fila");
    const QByteArray texto("01/02/2010;T1;P11111;0;1;4\r\n02/02/2010;T2;;0;2;1\r\n");
    QTest::newRow("list") << RespostaServidor::lista(p::ListaProtocolos, texto) << 2 << QStringList{} << 0;
    // The list is passed on even when the reply reports an error, and the message comes in
    // addition. This reply alone sets the queue to -1; in the other rows it becomes 0, the number
    // of a client that has sent nothing.
    QTest::newRow("processing error with its list")
        << RespostaServidor::lista(p::ErroProcessamento, texto) << 2
        << QStringList{"Ocorreu um erro no processamento dos dados pela KERVO. Tente enviá-los novamente e, se o erro "
                       "persistir, contacte a KERVO."}
        << -1;
    QTest::newRow("garbage") << RespostaServidor::bruto("?") << -1 << QStringList{"Erro na comunicação com o servidor"}
                             << 0;
}

void TestProtocoloTransmissao::listaDeProtocolos()
{
    QFETCH(RespostaServidor, resposta);
    QFETCH(int, linhas);
    QFETCH(QStringList, mensagens);
    QFETCH(int, fila);
    servidor->respostasLista({resposta});
    Cliente k(servidor->porta(), &db->connection());
    TClienteTransmissao &c = k.c;
    Observador &o = k.o;
    // Asking for the list returns false even when it arrives, because the result stands for a
    // processing protocol.
    QVERIFY(!c.PedeProtocolo(true, Empresa, Mes));
    QCOMPARE(o.listas.isEmpty() ? -1 : int(o.listas.first().size()), linhas);
    QCOMPARE(o.mensagens, mensagens);
    QCOMPARE(db->connection().scalar("SELECT cntFilaKERVO FROM CONSTS").toInt(), fila);
    QVERIFY(servidor->esperaEncerradas(1));
    const auto conexao = servidor->conexoes().at(0);
    // The list has a request type of its own, 16, and is asked for by company and month instead of
    // by transmission number.
    QCOMPARE(conexao.tipos(), QList<int>{16});
    QCOMPARE(conexao.mensagens.at(0).dados, MontaIdentificacao(Empresa, Mes));
}

QTEST_MAIN(TestProtocoloTransmissao)
#include "tst_protocolotransmissao.moc"
