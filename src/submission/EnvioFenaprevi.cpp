/*
 * Sends a package to the FENAPREVI web service in pages, registers the load and shows the receipt
 * protocols. Processa asks for the page size, announces the number of pages, sends them in order
 * and registers the load after a wait; the service object is borrowed by reference and must
 * outlive the sender. Failures before the registration are exceptions, while a refused
 * registration comes back in the result. The connection test and the protocol list each have one
 * form that takes an open service and one that connects first.
 */
#include "submission/EnvioFenaprevi.h"

#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/KERVOGrid.h"
#include "frame/Principal.h"
#include "platform/ui/Dialogs.h"

#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QElapsedTimer>
#include <QTimer>
#include <QVBoxLayout>

int EsperaRegistroFenapreviMs = 10000;

bool TestaFenaprevi(ServiceWSFSoap &servico)
{
    bool conectou = false;
    QString motivo;
    {
        // The inner block ends the hourglass before either message box opens.
        const AmpulhetaEscopo ampulheta;
        try {
            conectou = servico.TestaConexao();
            // A plain "no" and an exception both end as a reason text, so one box serves the two
            // cases.
            if (!conectou)
                motivo = QStringLiteral("O serviço não confirmou a conexão.");
        } catch (const vek::Exception &e) {
            motivo = e.message();
        }
    }
    if (conectou)
        vek::ui::showInformation(QStringLiteral("Teste de conexão com a FENAPREVI realizado com sucesso."));
    else
        vek::ui::showError(QStringLiteral("Erro de conexão com a FENAPREVI\n") + motivo);
    return conectou;
}

bool TestaFenaprevi()
{
    // Empty until the connection succeeds. A failure to connect is told here; a failure of the
    // test itself is told by the other overload.
    std::optional<ServiceWSFSoap> servico;
    try {
        servico.emplace(ConectaFenaprevi());
    } catch (const vek::Exception &e) {
        vek::ui::showError(QStringLiteral("Erro de conexão com a FENAPREVI\n") + e.message());
        return false;
    }
    return TestaFenaprevi(*servico);
}

QString MensagemRecusaFenaprevi(const CargaResultado &resultado)
{
    // The specific error text wins; the general message is used only when that one is empty.
    const QString mensagem = resultado.MensagemErro.isEmpty() ? resultado.Mensagem : resultado.MensagemErro;
    return mensagem + QStringLiteral("\nComunique o erro à FENAPREVI.");
}

qint32 TotalPaginasFenaprevi(qint64 tamanhoArquivo, qint64 tamanhoPagina)
{
    // Catches zero, which would divide by zero below, and negative sizes.
    if (tamanhoPagina < 1)
        throw EVekError(QStringLiteral("A FENAPREVI informou um tamanho de página inválido (%1 bytes); "
                                       "o arquivo não foi enviado.")
                            .arg(tamanhoPagina));
    // Rounds up so that a partial last page counts: 2500 bytes in pages of 1000 give 3499 / 1000 =
    // 3, and 2000 bytes give exactly 2.
    return qint32((tamanhoArquivo + tamanhoPagina - 1) / tamanhoPagina);
}

namespace {

QString MensagemErroPagina(const QString &descricao)
{
    return QStringLiteral("Erro ao enviar pagina de bytes do arquivo.\nDescrição do Erro: ") + descricao;
}

} // namespace

void EsperaPeloMenos(int ms)
{
    QElapsedTimer relogio;
    relogio.start();
    // A timer may end slightly early, so the rest is measured and waited again: back after 9998 of
    // 10000 ms, a second turn waits 2 ms. Zero or less returns at once. The local event loop keeps
    // the window painting while user input is held back.
    for (qint64 falta = ms; falta > 0; falta = ms - relogio.elapsed()) {
        QEventLoop loop;
        QTimer::singleShot(int(falta), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

TEnvioFenaprevi::TEnvioFenaprevi(ServiceWSFSoap &servico, TPainelFenaprevi *painel)
    : servico_(servico), painel_(painel)
{
}

void TEnvioFenaprevi::fase(int numero, int maximo)
{
    // The panel is optional: with a null one the sending runs without showing progress.
    if (painel_)
        painel_->IniciaFase(numero, maximo);
}

void TEnvioFenaprevi::passo()
{
    if (painel_)
        painel_->Passo();
}

TResultadoFenaprevi TEnvioFenaprevi::Processa(const QString &pacote, const QString &empresa, QDate mesAno,
                                              const TDadosMaquina &maquina)
{
    // The maximum of 3 matches the three calls of passo before phase 3.
    fase(2, 3);
    // The service gives a 64-bit number; a page is at most what its low 32 bits say.
    const qint64 limite = servico_.ConsultaLimiteArrayBytesArquivo();
    // For example 4294968320 is 2^32 + 1024 and gives 1024. A low half of all ones becomes -1,
    // which TotalPaginasFenaprevi rejects.
    const qint32 tamanhoPagina = qint32(quint32(quint64(limite) & 0xFFFFFFFFu));
    passo();

    QFile arquivo(pacote);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EVekError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(pacote, arquivo.errorString()));
    // Read whole before the page count is announced, so the count and the pages come from the same
    // bytes.
    const QByteArray bytes = arquivo.readAll();
    if (arquivo.error() != QFileDevice::NoError)
        throw EVekError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(pacote, arquivo.errorString()));
    arquivo.close();
    // An empty file would give zero pages and go straight to the registration.
    if (bytes.isEmpty())
        throw EVekError(QStringLiteral("O arquivo %1 está vazio; nada foi enviado.").arg(pacote));
    passo();

    const qint32 paginas = TotalPaginasFenaprevi(bytes.size(), tamanhoPagina);
    if (!servico_.ConfiguraTotalPaginas(paginas))
        throw EVekError(QStringLiteral("A FENAPREVI não aceitou o total de páginas do arquivo (%1).").arg(paginas));
    passo();

    fase(3, paginas);
    for (qint32 pagina = 1; pagina <= paginas; ++pagina) {
        // Pages count from 1, offsets from 0: with 2500 bytes and pages of 1000, page 3 starts at
        // 2000 and mid returns the 500 bytes left. The cast comes before the product, which could
        // overflow 32 bits.
        const QByteArray bytesPagina = bytes.mid(qsizetype(pagina - 1) * tamanhoPagina, tamanhoPagina);
        bool aceita = false;
        try {
            aceita = servico_.EnviaArquivoCargaPaginado(bytesPagina, pagina);
        } catch (const vek::Exception &e) {
            throw EVek(MensagemErroPagina(e.message()));
        }
        // Thrown outside the try block, so the handler above does not wrap the page message a
        // second time.
        if (!aceita)
            throw EVek(MensagemErroPagina(
                QStringLiteral("A FENAPREVI não aceitou a página %1 de %2.").arg(pagina).arg(paginas)));
        passo();
    }

    fase(4, 0);
    // Reached only when every page was accepted; one refused page has already ended the sending.
    EsperaPeloMenos(EsperaRegistroMs);
    TResultadoFenaprevi r;
    r.Resultado = servico_.EnviaCargaVEK(MontaCargaInfo(empresa, mesAno, QDateTime::currentDateTime(), maquina));
    // Exactly one of the two texts is filled, and the caller chooses between them by the same Erro
    // flag.
    if (r.Resultado.Erro)
        r.Complemento = MensagemRecusaFenaprevi(r.Resultado);
    else
        r.MensagemProtocolo = MensagemDadosProtocolados(r.Resultado.ProtocoloTransmissao);
    return r;
}

// --- receipt protocols -----------------------------------------------------------------

QList<CargaProtocolo> BuscaProtocolosFenaprevi(ServiceWSFSoap &servico, const QString &empresa, QDate mesAno)
{
    const AmpulhetaEscopo ampulheta;
    return servico.ConsultaProtocoloRecebimento(empresa, mesAno.toString(QStringLiteral("dd/MM/yyyy")));
}

void MostraProtoFenaprevi(ServiceWSFSoap &servico, QWidget *parent)
{
    const QList<CargaProtocolo> protocolos = BuscaProtocolosFenaprevi(servico, CodigoEmpresaAtual, MesAnoAtual);
    if (protocolos.isEmpty()) {
        vek::ui::showInformation(
            QStringLiteral("A FENAPREVI não informou protocolos de recebimento para este mês de referência."), parent);
        return;
    }
    // Lives on the stack, which is fine because the dialog is modal and closes before the function
    // returns.
    TfrmProtocolosFenaprevi janela(protocolos, parent ? parent : JanelaPrincipal());
    vek::ui::execDialog(&janela);
}

void MostraProtoFenaprevi(QWidget *parent)
{
    ServiceWSFSoap servico = ConectaFenaprevi();
    MostraProtoFenaprevi(servico, parent);
}

TfrmProtocolosFenaprevi::TfrmProtocolosFenaprevi(const QList<CargaProtocolo> &protocolos, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmProtocolosFenaprevi"));
    setWindowTitle(QStringLiteral("Protocolos de recebimento da FENAPREVI"));
    lblTitulo = new QLabel(QStringLiteral("Empresa %1 - mês de referência %2")
                               .arg(FormataCodigoEntidade(CodigoEmpresaAtual), MesAnoAtual.toString(QStringLiteral("MM/yyyy"))),
                           this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));

    grdProtocolos = new TKervoStringGrid(this);
    grdProtocolos->setObjectName(QStringLiteral("grdProtocolos"));
    grdProtocolos->SetFixedCols(0);
    grdProtocolos->SetColCount(5);
    // Row 0 holds the titles, so protocol i goes to row i + 1.
    grdProtocolos->SetRowCount(int(protocolos.size()) + 1);
    grdProtocolos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QStringList titulos = {QStringLiteral("Descrição"), QStringLiteral("Protocolo transmissão"),
                                 QStringLiteral("Data transmissão"), QStringLiteral("Protocolo processamento"),
                                 QStringLiteral("Data processamento")};
    for (int c = 0; c < titulos.size(); ++c)
        grdProtocolos->SetCells(c, 0, titulos[c]);
    for (int i = 0; i < protocolos.size(); ++i) {
        const CargaProtocolo &p = protocolos[i];
        const QStringList celulas = {p.Lcdescricao, p.Evtprototrans, p.Evtdataprototrans, p.Evtprotproces,
                                     p.Evtdataprotoproces};
        for (int c = 0; c < celulas.size(); ++c)
            grdProtocolos->SetCells(c, i + 1, celulas[c]);
    }
    // Must follow the filling of the cells, since the widths are taken from their contents and
    // summed below.
    grdProtocolos->resizeColumnsToContents();
    // Every column in sight, with room for a scroll bar.
    int largura = 2 * grdProtocolos->frameWidth() + grdProtocolos->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < grdProtocolos->ColCount(); ++c)
        largura += grdProtocolos->columnWidth(c);
    grdProtocolos->setMinimumSize(qMax(640, largura), 200);

    btnSair = controles::Botao(this, "btnSair", QStringLiteral("Sai&r"), {}, true);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitulo);
    layout->addWidget(grdProtocolos, 1);
    layout->addLayout(controles::LinhaBotoes({}, {btnSair}));
}
