#pragma once

// The transmission window "Envio de dados para a ...": sends the month's
// submission package (or, for the statistics module, each statistics file
// with its justification file) to a destination and shows how far the
// sending got, phase by phase; it also runs a destination's connection test
// and fetches its list of past transmissions. Destinations 1 (KERVO) and 2
// (FENASEG) speak the framed protocol (ProtocoloTransmissao.h); destination
// 3 (FENAPREVI) goes through its web service (the members under
// "Destination 3"). docs/transmission.md.

#include "frame/FormVEK.h"
#include "submission/EnvioFenaprevi.h"
#include "submission/ProtocoloTransmissao.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;

// Posted by the window to itself when it is shown: starts the work.
constexpr int WM_PROCESSA = 3378;

// --- unit state, kept between openings of the window in one run ------------------
extern bool ConexaoTestada;         // a socket connection test succeeded in this run
// The time limits every exchange of the window runs with.
extern TTemposTransmissao TemposTransmissao;
// FENASEG's transmission server (KERVO's is in CONSTS).
extern QString ServidorFENASEG;
extern quint16 PortaFENASEG;

// "KERVO", "FENASEG" or "FENAPREVI".
QString NomeDestinoEnvio(int destino);

class TfrmEnviaDados : public TFormVEK, private TObservadorTransmissao, private TPainelFenaprevi {
    Q_OBJECT
public:
    // destino: 1 KERVO, 2 FENASEG, 3 FENAPREVI; listaProtocolos: opened to
    // list the protocols (BuscaProtocolosEnvio), not to send.
    TfrmEnviaDados(int destino, bool listaProtocolos, QWidget *owner = nullptr);
    ~TfrmEnviaDados() override;

    int Destino = 1;
    const bool ModoListaProtocolos;
    QString ModulosRecarga; // the reload dialog's modules (MontaModulosSelecionados)
    QString NomeDestino;
    QString Servidor;   // the main host and port of the destination
    quint16 Porta = 0;
    QString ArquivoEnvio; // the file to send, as the builder or the packer returned it
    TDadosPreparados Dados;
    std::unique_ptr<TClienteTransmissao> Cliente;

    // The work of message 3378: the package, or the statistics files one by one.
    void WMProcessa();
    // Sends one file (ArquivoEnvio); false when the sending failed.
    bool TransmiteArquivo();
    void PrepareData();
    void QueryPort();
    void SendData();
    // The protocol page around the poll for the processing protocol, or
    // around the list exchange in list mode.
    void PedeProtocolo();
    // The socket connection test of the destination, with its messages.
    void TestaServidor();
    void LimpaFases();
    void PreencheTransmissoes(const QList<TTransmissao> &lista);
    // Shows a page, the window sized for it.
    void MostraPagina(QWidget *pagina);
    bool CancelouEspera() const { return cancelado_; }
    bool Trabalhando() const { return trabalhando_; }

    // --- Destination 3: FENAPREVI's web service (EnvioFenaprevi.h)
    void TestaFenaprevi();
    // Uploads ArquivoEnvio page by page and registers the load; the window
    // then stays on its protocol page until "Sair". A failure is raised.
    void ProcessaFenaprevi();
    void MostraProtoFenaprevi();

protected:
    void Loaded() override;
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;
    bool event(QEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    // What the protocol client and the FENAPREVI upload report and ask.
    void Painel(const QString &linha) override;
    void Passo() override;
    void IniciaFase(int fase, int maximo) override;
    void DadosEnviados() override;
    void Veredito(int tipo) override;
    void TempoEspera(int segundos) override;
    void Lista(const QList<TTransmissao> &lista) override;
    bool Cancelado() override { return cancelado_; }
    void Mensagem(vek::ui::MessageType tipo, const QString &texto) override;
    bool Pergunta(const QString &texto) override;

    TClienteTransmissao &cliente();
    // The file to send: the one the builder returned, else one the user picks;
    // a cancelled choice aborts.
    void GarantePacote();
    void IniciaFase(QLabel *rotulo, QLabel *setaAnterior, QLabel *seta);
    void ZeraBarras();
    // Sends one statistics or justification file packed; false ends the loop.
    bool EnviaArquivoEstatistico(const QString &arquivo, const QString &titulo);
    // A build or packing error: shown as it came; the window closes when the work ends.
    void ErroGeracao(const QString &erro);
    // The busy cursor while the window works.
    void Cursor(bool ocupado);
    void Atualiza();

    QStackedWidget *Notebook1;
    QWidget *ntbPrincipal, *ntbTransmissoes, *ntbProtocolo;
    QLabel *lblFase1, *lblFase2, *lblFase3, *lblFase4;
    QLabel *imgSeta1, *imgSeta2, *imgSeta3, *imgSeta4;
    QLabel *imgFase1Ok, *imgFase2Ok, *imgFase3Ok, *imgFase4Ok;
    QLabel *imgFase1Bad, *imgFase2Bad, *imgFase3Bad, *imgFase4Bad;
    QProgressBar *barFase1, *barFase2, *barFase3;
    QLabel *lbl;
    QPlainTextEdit *txtDebug;
    QTableWidget *grdTransmissoes;
    QPushButton *BitBtn2;
    QLabel *lblMesgProto, *lblComplemento, *lblTempo;
    QPushButton *BitBtn1;
    QProgressBar *barAtual_ = nullptr;
    bool fase3Ok_ = false;
    int faseFenaprevi_ = 0; // the phase of a FENAPREVI upload running, for its failure mark
    bool cancelado_ = false;
    bool trabalhando_ = false;
    bool fechaAoTerminar_ = false;
    bool cursorOcupado_ = false;
};

// The final dialog with both protocols.
class TfrmDlgFinal : public TFormVEK {
    Q_OBJECT
public:
    TfrmDlgFinal(const QString &protocoloTransmissao, const QString &protocoloProcessamento,
                 QWidget *owner = nullptr);

private:
    QLabel *lblTitulo;
    QLineEdit *txtProtoT, *txtProtoP;
    QPushButton *btnSair;
};

// The transmit command: the window shown modally for the destination; for
// KERVO's submission package the go/no-go validation runs first, and a no-go
// shows nothing. modulosRecarga: the modules of a partial reload (the reload
// dialog's MontaModulosSelecionados).
void AbreEnviaDados(int destino, const QString &modulosRecarga = QString());
// The destination's connection test, without showing the window.
void TestaConexaoEnvio(int destino);
// Asks, fetches the destination's transmissions list and shows it.
void BuscaProtocolosEnvio(int destino);
void MostraProtocolos(const QString &protocoloTransmissao, const QString &protocoloProcessamento);

// The socket transmission of the month's package to KERVO as the About box
// starts it: after the responsibility term, with the trace log open for it.
void TransmiteDiscoKERVO();
// Runs a sending (socket or web) once the user accepted the responsibility
// term, with the trace log open for it (closed also when the sending fails);
// false when the term was refused.
bool TransmiteAposTermo(const std::function<void()> &envio);
// Asked before every sending to KERVO: true when the user accepted the
// responsibility term (AbreTermoResponsabilidade; tests put their own).
extern std::function<bool()> AceitaTermoResponsabilidade;
