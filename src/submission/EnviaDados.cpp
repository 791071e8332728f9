/*
 * Carries a sending from the package to the final protocol in a modal window with four phase rows.
 * Showing the window posts WM_PROCESSA; its handler builds one package, or one for each
 * statistical file, and TransmiteArquivo takes each through PrepareData, QueryPort, SendData and
 * PedeProtocolo in that order, while destination 3 goes through ProcessaFenaprevi instead. A
 * client object made on first use does the network work and reports back through the observer
 * methods, which move bars and marks. The work pumps events itself, so a close request in the
 * middle is only noted and carried out at the end.
 */
#include "submission/EnviaDados.h"

#include "frame/Global.h"
#include "frame/LogTransmissao.h"
#include "frame/Principal.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/system/ProgramDir.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowMessage.h"
#include "submission/GeraArquivo.h"
#include "submission/TermoResponsabilidade.h"
#include "validation/Validacao.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

// Set by the first accepted connection test and shared by all windows; from then on TestaServidor
// answers without connecting.
bool ConexaoTestada = false;
// Copied into a client when it is created, so a later change does not reach a client that already
// exists.
TTemposTransmissao TemposTransmissao;
// Address and port for destination 2. The window reads them in its constructor, so a change must
// come before the window is created.
QString ServidorFENASEG = QStringLiteral("203.0.113.50");
quint16 PortaFENASEG = 50000;
// Can be replaced by another function; when it is empty, TransmiteAposTermo goes on without
// asking.
std::function<bool()> AceitaTermoResponsabilidade = [] { return AbreTermoResponsabilidade(); };

QString NomeDestinoEnvio(int destino)
{
    switch (destino) {
    case 1: return QStringLiteral("KERVO");
    case 2: return QStringLiteral("FENASEG");
    case 3: return QStringLiteral("FENAPREVI");
    default: return {};
    }
}

namespace enviadados_detail {

// Grey marks a phase that has not begun, brown one that has; a label stays brown until LimpaFases.
const QColor Cinza(0x80, 0x80, 0x80);
const QColor Marrom(0x80, 0x00, 0x00);

// The pictures of the phase rows, drawn here so that no image file ships.
enum class Figura { Seta, Ok, Falha };

QPixmap Desenha(Figura figura)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    switch (figura) {
    case Figura::Seta: {
        QPainterPath seta;
        seta.moveTo(2, 5);
        seta.lineTo(8, 5);
        seta.lineTo(8, 1);
        seta.lineTo(15, 8);
        seta.lineTo(8, 15);
        seta.lineTo(8, 11);
        seta.lineTo(2, 11);
        seta.closeSubpath();
        g.fillPath(seta, QColor(0x00, 0x00, 0x80));
        break;
    }
    case Figura::Ok:
        g.setPen(QPen(QColor(0x00, 0x80, 0x00), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
        break;
    case Figura::Falha:
        g.setPen(QPen(QColor(0xC0, 0x00, 0x00), 3, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        g.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        break;
    }
    return p;
}

QLabel *Imagem(QWidget *pai, const QString &nome, Figura figura)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setPixmap(Desenha(figura));
    l->setFixedSize(16, 16);
    l->hide();
    return l;
}

void PintaRotulo(QLabel *l, const QColor &cor)
{
    // Works on a copy of the label's palette, so the other colours stay as they are.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
}

QProgressBar *Barra(QWidget *pai, const char *nome)
{
    auto *b = new QProgressBar(pai);
    b->setObjectName(QString::fromLatin1(nome));
    // Only a starting range: phases 2 and 3 set their own when they begin, and phase 1 takes one
    // from MsgInicioCopia.
    b->setRange(0, 38);
    b->setValue(0);
    b->setTextVisible(false);
    return b;
}

void Avanca(QProgressBar *b)
{
    // Accepts null, which is what barAtual_ holds between phases, and stops at the maximum, so
    // surplus steps do no harm.
    if (b && b->value() < b->maximum())
        b->setValue(b->value() + 1);
}


} // namespace enviadados_detail

// --- creation ------------------------------------------------------------------------

TfrmEnviaDados::TfrmEnviaDados(int destino, bool listaProtocolos, QWidget *owner)
    : TFormVEK(owner), Destino(destino), ModoListaProtocolos(listaProtocolos)
{
    using namespace enviadados_detail;
    setObjectName(QStringLiteral("frmEnviaDados"));

    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));

    // The phase rows, with the trace panel below them (uncovered by Ctrl+Alt+Shift+D).
    ntbPrincipal = new QWidget(Notebook1);
    ntbPrincipal->setObjectName(QStringLiteral("ntbPrincipal"));
    auto rotulo = [this](const char *nome, const QString &texto) {
        auto *l = new QLabel(texto, ntbPrincipal);
        l->setObjectName(QString::fromLatin1(nome));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    lblFase1 = rotulo("lblFase1", QStringLiteral("Preparação dos dados"));
    lblFase2 = rotulo("lblFase2", QStringLiteral("Conectando com o servidor"));
    lblFase3 = rotulo("lblFase3", QStringLiteral("Transmissão de dados"));
    lblFase4 = rotulo("lblFase4", QStringLiteral("Aguardando confirmação de recebimento..."));
    // Parallel arrays: index i stands for phase i + 1. The picture arrays hold the addresses of
    // the members, so the loop below can fill them.
    QLabel *rotulos[] = {lblFase1, lblFase2, lblFase3, lblFase4};
    QLabel **setas[] = {&imgSeta1, &imgSeta2, &imgSeta3, &imgSeta4};
    QLabel **oks[] = {&imgFase1Ok, &imgFase2Ok, &imgFase3Ok, &imgFase4Ok};
    QLabel **ruins[] = {&imgFase1Bad, &imgFase2Bad, &imgFase3Bad, &imgFase4Bad};
    barFase1 = Barra(ntbPrincipal, "barFase1");
    barFase2 = Barra(ntbPrincipal, "barFase2");
    barFase3 = Barra(ntbPrincipal, "barFase3");
    // The fourth phase has no bar, hence the null entry and the test before the bar is placed.
    QProgressBar *barras[] = {barFase1, barFase2, barFase3, nullptr};
    auto *fases = new QGridLayout;
    fases->setColumnStretch(1, 1);
    fases->setColumnStretch(2, 1);
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        *setas[i] = Imagem(ntbPrincipal, QStringLiteral("imgSeta") + n, Figura::Seta);
        *oks[i] = Imagem(ntbPrincipal, QStringLiteral("imgFase%1Ok").arg(n), Figura::Ok);
        *ruins[i] = Imagem(ntbPrincipal, QStringLiteral("imgFase%1Bad").arg(n), Figura::Falha);
        auto *marcas = new QHBoxLayout;
        marcas->setSpacing(0);
        marcas->addWidget(*oks[i]);
        marcas->addWidget(*ruins[i]);
        // Hidden pictures take no room in a layout; the minimum widths keep labels and bars from
        // shifting as arrows and marks come and go.
        fases->setColumnMinimumWidth(0, 16);
        fases->setColumnMinimumWidth(3, 16);
        fases->addWidget(*setas[i], i, 0);
        fases->addWidget(rotulos[i], i, 1);
        if (barras[i])
            fases->addWidget(barras[i], i, 2);
        fases->addLayout(marcas, i, 3);
    }
    lbl = new QLabel(QStringLiteral("Status"), ntbPrincipal);
    lbl->setObjectName(QStringLiteral("lbl"));
    txtDebug = new QPlainTextEdit(ntbPrincipal);
    txtDebug->setObjectName(QStringLiteral("txtDebug"));
    txtDebug->setReadOnly(true);
    lbl->hide();
    // Painel appends lines to the panel even while it is hidden, so uncovering it also shows what
    // was reported before.
    txtDebug->hide();
    auto *lp = new QVBoxLayout(ntbPrincipal);
    lp->addLayout(fases);
    lp->addWidget(lbl);
    lp->addWidget(txtDebug, 1);
    lp->addStretch();
    Notebook1->addWidget(ntbPrincipal);

    // The transmissions list.
    ntbTransmissoes = new QWidget(Notebook1);
    ntbTransmissoes->setObjectName(QStringLiteral("ntbTransmissoes"));
    grdTransmissoes = new QTableWidget(0, 5, ntbTransmissoes);
    grdTransmissoes->setObjectName(QStringLiteral("grdTransmissoes"));
    grdTransmissoes->setHorizontalHeaderLabels({QStringLiteral("Data/Hora"), QStringLiteral("Protocolo transmissão"),
                                                QStringLiteral("Protocolo processamento"), QStringLiteral("Nº Erros"),
                                                QStringLiteral("Estado")});
    grdTransmissoes->verticalHeader()->hide();
    grdTransmissoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTransmissoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Each column as wide as its texts; the grid scrolls sideways when they need more room.
    grdTransmissoes->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    BitBtn2 = new QPushButton(QStringLiteral("Sai&r"), ntbTransmissoes);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    auto *lt = new QVBoxLayout(ntbTransmissoes);
    lt->addWidget(grdTransmissoes, 1);
    auto *bt = new QHBoxLayout;
    bt->addStretch();
    bt->addWidget(BitBtn2);
    lt->addLayout(bt);
    Notebook1->addWidget(ntbTransmissoes);

    // The protocol page.
    ntbProtocolo = new QWidget(Notebook1);
    ntbProtocolo->setObjectName(QStringLiteral("ntbProtocolo"));
    auto texto = [this](const char *nome) {
        auto *l = new QLabel(ntbProtocolo);
        l->setObjectName(QString::fromLatin1(nome));
        l->setWordWrap(true);
        return l;
    };
    lblMesgProto = texto("lblMesgProto");
    lblComplemento = texto("lblComplemento");
    lblComplemento->setText(QStringLiteral("que será encaminhado por e-mail ou poderá ser consultado on-line através da "
                                           "opção \"Verificar protocolos\" no menu \"Conclusão\"."));
    lblTempo = texto("lblTempo");
    BitBtn1 = new QPushButton(QStringLiteral("Sair"), ntbProtocolo);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    auto *lr = new QVBoxLayout(ntbProtocolo);
    lr->addWidget(lblMesgProto);
    lr->addWidget(lblComplemento);
    lr->addStretch();
    lr->addWidget(lblTempo);
    auto *br = new QHBoxLayout;
    br->addStretch();
    br->addWidget(BitBtn1);
    lr->addLayout(br);
    Notebook1->addWidget(ntbProtocolo);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Notebook1);

    // FormCreate.
    NomeDestino = NomeDestinoEnvio(Destino);
    // Touches the labels, bars and pictures, so it must come after the pages are built.
    LimpaFases();
    MostraPagina(ntbPrincipal);
    switch (Destino) {
    case 1:
        setWindowTitle(QStringLiteral("Envio de dados para a KERVO"));
        if (ConexaoBase) {
            // Destination 1 takes server and port from the database. Without a connection or a row
            // in CONSTS both members keep the values they had.
            vek::sql::Query q(*ConexaoBase, QStringLiteral("SELECT cntServidorKERVO, cntPortaKERVO FROM CONSTS"));
            q.exec();
            if (q.next()) {
                Servidor = q.value(0).toString().trimmed();
                Porta = quint16(q.value(1).toUInt());
            }
        }
        break;
    case 2:
        setWindowTitle(QStringLiteral("Envio de dados para a FENASEG"));
        Servidor = ServidorFENASEG;
        Porta = PortaFENASEG;
        break;
    default:
        setWindowTitle(QStringLiteral("Envio de dados para a FENAPREVI"));
        break;
    }
    GravaLogTransmissao(QStringLiteral("ED; FormCreate;F"));

    // For destination 3 this button closes the window; for the others it only returns to the phase
    // page.
    vek::ui::connectGuarded(BitBtn1, &QPushButton::clicked, this, [this] {
        cancelado_ = true;
        if (Destino == 3)
            Fecha();
        else
            MostraPagina(ntbPrincipal);
    });
    vek::ui::connectGuarded(BitBtn2, &QPushButton::clicked, this, [this] {
        // The page is switched back before done(1) ends the modal run.
        MostraPagina(ntbPrincipal);
        done(1);
    });
}

TfrmEnviaDados::~TfrmEnviaDados()
{
    Dados = TDadosPreparados{};
}

// Changing the window flags hides a widget that is visible, so this has to happen before the
// window is shown.
void TfrmEnviaDados::Loaded()
{
    TFormVEK::Loaded();
    // A fixed dialog without border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

// Server and port are taken at the first call, so they must be set by then. The same client then
// serves every phase and file, which is how the protocol obtained while sending is still there for
// PedeProtocolo. It holds a pointer back to this window as its observer, so it must not be used
// after the window is gone.
TClienteTransmissao &TfrmEnviaDados::cliente()
{
    if (!Cliente) {
        Cliente = std::make_unique<TClienteTransmissao>(NomeDestino, Servidor, Porta);
        Cliente->Tempos = TemposTransmissao;
        Cliente->Observador = this;
        Cliente->Conexao = ConexaoBase;
    }
    return *Cliente;
}

void TfrmEnviaDados::MostraPagina(QWidget *pagina)
{
    // The page is switched before the size is chosen: isVisible() is true only when the parents
    // are visible too, so the trace panel counts only once its own page is current.
    Notebook1->setCurrentWidget(pagina);
    if (pagina == ntbPrincipal)
        setFixedSize(525, txtDebug->isVisible() ? 320 : 160);
    else
        setFixedSize(580, 322);
}

void TfrmEnviaDados::Atualiza()
{
    // The work runs in the interface thread, so painting happens only when events are pumped here.
    // That also lets clicks, keys and close requests in halfway through the work, which is why
    // FormClose checks trabalhando_. A window not on screen pumps nothing.
    if (isVisible())
        QCoreApplication::processEvents();
}

void TfrmEnviaDados::LimpaFases()
{
    using namespace enviadados_detail;
    ZeraBarras();
    for (QLabel *l : {lblFase1, lblFase2, lblFase3, lblFase4})
        PintaRotulo(l, Cinza);
    for (QLabel *l : {imgSeta1, imgSeta2, imgSeta3, imgSeta4, imgFase1Ok, imgFase2Ok, imgFase3Ok, imgFase4Ok,
                      imgFase1Bad, imgFase2Bad, imgFase3Bad, imgFase4Bad})
        l->hide();
    // Until DadosEnviados sets it again, a failure in SendData is marked on phase 3.
    fase3Ok_ = false;
}

// Also called between statistical files, where only the bars restart; colours and marks of the
// previous file stay until the phases change them.
void TfrmEnviaDados::ZeraBarras()
{
    for (QProgressBar *b : {barFase1, barFase2, barFase3})
        b->setValue(0);
}

// Moves the single arrow on to the phase that begins. Phase 1 has no predecessor and passes null
// for the previous arrow.
void TfrmEnviaDados::IniciaFase(QLabel *rotulo, QLabel *setaAnterior, QLabel *seta)
{
    enviadados_detail::PintaRotulo(rotulo, enviadados_detail::Marrom);
    if (setaAnterior)
        setaAnterior->hide();
    seta->show();
    Atualiza();
}

// --- showing, closing, keys, messages -------------------------------------------------------

void TfrmEnviaDados::FormShow()
{
    GravaLogTransmissao(QStringLiteral("ED; FormShow;F"));
    if (ModoListaProtocolos) {
        MostraPagina(ntbTransmissoes);
    } else {
        // Posted rather than called, so FormShow returns and the window can come up before the
        // long work starts. In list mode nothing is posted, because BuscaProtocolosEnvio has
        // already asked for the list.
        vek::ui::postMessage(this, WM_PROCESSA);
        MostraPagina(ntbPrincipal);
    }
}

// Refusing the close keeps the window, its client and its data alive while WMProcessa is still
// running further up the call stack.
void TfrmEnviaDados::FormClose(AcaoFechamento &Acao)
{
    // The work asks the window to close once it has returned.
    if (trabalhando_) {
        fechaAoTerminar_ = true;
        Acao = AcaoFechamento::Nenhuma;
    }
}

void TfrmEnviaDados::keyReleaseEvent(QKeyEvent *e)
{
    const Qt::KeyboardModifiers todas = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    // All three modifiers must be down; others, such as the keypad flag, are masked out and do not
    // matter.
    if (e->key() == Qt::Key_D && (e->modifiers() & todas) == todas) {
        // Uncovers the trace panel below the phase rows.
        lbl->show();
        txtDebug->show();
        // The same height MostraPagina gives the phase page when the panel is visible, so
        // switching pages and back keeps it.
        setFixedSize(width(), 320);
        return;
    }
    TFormVEK::keyReleaseEvent(e);
}

bool TfrmEnviaDados::event(QEvent *e)
{
    // Switched as an int because the window's own message numbers are not named values of the
    // event type.
    switch (int(e->type())) {
    // When WMProcessa throws, its Fim guard has already cleared trabalhando_ during unwinding, so
    // FormClose lets this Fecha through.
    case WM_PROCESSA:
        // Whatever stopped the work has been shown; the window has nothing more to offer.
        if (!vek::ui::runGuarded([this] { WMProcessa(); }, this))
            Fecha();
        return true;
    case MsgInicioCopia: {
        const qintptr n = static_cast<vek::ui::WindowMessage *>(e)->wParam;
        barFase1->setValue(0);
        if (n > 0)
            barFase1->setMaximum(int(n) + 20);
        IniciaFase(lblFase1, nullptr, imgSeta1);
        return true;
    }
    case MsgTabelaCopiada:
        enviadados_detail::Avanca(barFase1);
        raise();
        Atualiza();
        return true;
    // Taken as handled without any effect on the window.
    case MsgInicioCompactacao:
    case MsgFimGeracao:
        return true;
    default:
        return TFormVEK::event(e);
    }
}

// --- the work ---------------------------------------------------------------------------------

void TfrmEnviaDados::Cursor(bool ocupado)
{
    // Override cursors form a stack, so each set needs exactly one restore. Ignoring a request for
    // the state already held keeps them paired, however often the callers ask. Without a
    // QApplication there is no cursor to change.
    if (ocupado == cursorOcupado_ || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    if (ocupado)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    cursorOcupado_ = ocupado;
}

void TfrmEnviaDados::ErroGeracao(const QString &erro)
{
    // The wait cursor goes before the box, which waits for the user.
    Cursor(false);
    vek::ui::showInformation(erro, this);
    // Only asks for the close; WMProcessa carries it out once its loop has ended.
    fechaAoTerminar_ = true;
}

void TfrmEnviaDados::WMProcessa()
{
    // Set before anything that can pump events, so that a close request arriving during the work
    // is postponed.
    trabalhando_ = true;
    fechaAoTerminar_ = false;
    GravaLogTransmissao(QStringLiteral("ED; WMProcessa;I"));
    LimpaFases();
    raise();
    activateWindow();
    Cursor(true);
    // The cursor and the window's state come back on every way out.
    struct Fim {
        TfrmEnviaDados *janela;
        ~Fim()
        {
            janela->Cursor(false);
            janela->trabalhando_ = false;
        }
    } fim{this};

    // The ordinary sending builds one package from the database. The statistical one goes through
    // ListaQuadrosEst, sending for each entry the data file and then its justifications; the first
    // file that fails ends the loop and the remaining entries are not sent.
    if (!EnvioEstatistico) {
        setWindowTitle(QStringLiteral("Envio de dados para a %1 -  Vek.mdb").arg(NomeDestino));
        QString erro, pacote;
        dmGeraArquivo->GeraBaseExportacao(this, 1, true, QString(), erro, TipoRecarga, pacote, ModulosRecarga);
        ArquivoEnvio = pacote;
        // A build error is shown as it comes, and the window closes.
        if (!erro.isEmpty())
            ErroGeracao(erro);
        else
            TransmiteArquivo();
    } else {
        for (qsizetype i = 0; i < ListaQuadrosEst.size(); ++i) {
            // A copy, so it does not show the ArquivoJustificativas that may be stored in the list
            // further down; the list itself is read again for that.
            const TQuadrosEst entrada = ListaQuadrosEst.at(i);
            ZeraBarras();
            if (!entrada.ArquivoDados.isEmpty()) {
                TipoTransmissao = ConexaoBase
                                      ->scalar(QStringLiteral("SELECT TpaID FROM TiposArquivos WHERE Quaid = :Desc"),
                                               {{QStringLiteral("Desc"), entrada.QuaId}})
                                      .toString();
                if (!EnviaArquivoEstatistico(entrada.ArquivoDados, QStringLiteral("Envio de dados para a %1 - %2")
                                                                       .arg(NomeDestino, entrada.ArquivoDados)))
                    break;
                // TransmiteArquivo took the wait cursor away when it finished, so it is set again
                // for the next file.
                Cursor(true);
            }
            // A data file always goes with its justifications, an empty file when there are none.
            const QString erros = QStringLiteral("ERROS%1.txt").arg(entrada.QuaId);
            // For a QuaId of 7 the name is ERROS7.txt. The empty file is made only if none is
            // there yet, and its path then goes into the list entry so that the step below sends
            // it.
            if (!entrada.ArquivoDados.isEmpty() && !QFile::exists(vek::system::besideProgram(erros))) {
                const QString vazio = vek::system::besideProgramForWriting(erros);
                QFile f(vazio);
                if (!f.open(QIODevice::WriteOnly))
                    throw EVekError(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                                        .arg(QDir::toNativeSeparators(vazio), f.errorString()));
                // Closed here so that the file is complete on disk before it is packed.
                f.close();
                ListaQuadrosEst[i].ArquivoJustificativas = vazio;
            }
            const QString justificativas = ListaQuadrosEst.at(i).ArquivoJustificativas;
            if (!justificativas.isEmpty()) {
                ZeraBarras();
                TipoTransmissao = ConexaoBase
                                      ->scalar(QStringLiteral("SELECT TpaID FROM TiposArquivos WHERE TpaDescricao LIKE :Desc"),
                                               {{QStringLiteral("Desc"), QStringLiteral("%Erros%")}})
                                      .toString();
                if (!EnviaArquivoEstatistico(
                        justificativas,
                        QStringLiteral("Envio das justificativas de erros referentes ao arquivo:  - ") + justificativas))
                    break;
                Cursor(true);
            }
        }
    }
    Cursor(false);
    // Cleared by hand before Fecha, because the Fim guard runs only on leaving the method and
    // FormClose would still refuse.
    trabalhando_ = false;
    if (fechaAoTerminar_)
        Fecha();
}

bool TfrmEnviaDados::EnviaArquivoEstatistico(const QString &arquivo, const QString &titulo)
{
    setWindowTitle(titulo);
    QString erro, pacote;
    dmGeraArquivo->CompactaArquivoTransmissao(this, true, erro, arquivo, pacote);
    ArquivoEnvio = pacote;
    // Stops before TransmiteArquivo, where GarantePacote would answer an empty package name by
    // asking the user to pick a file.
    if (!erro.isEmpty()) {
        ErroGeracao(erro);
        return false;
    }
    return TransmiteArquivo();
}

// True only when all four steps went through; WMProcessa uses the result to decide whether to go
// on with the next file. Failures are shown here and become false, except for destination 3, whose
// exceptions pass on to the caller.
bool TfrmEnviaDados::TransmiteArquivo()
{
    if (Destino == 3) {
        GravaLogTransmissao(QStringLiteral("ED;ProcessaFenaprevi;I"));
        ProcessaFenaprevi();
        return true;
    }
    bool enviado = false;
    try {
        GravaLogTransmissao(QStringLiteral("ED; PrepareData;I"));
        PrepareData();
        GravaLogTransmissao(QStringLiteral("ED; QueryPort;I"));
        QueryPort();
        GravaLogTransmissao(QStringLiteral("ED; SendData;I"));
        SendData();
        PedeProtocolo();
        enviado = true;
    } catch (const vek::Abort &) {
        // A refusal has shown its own message.
    } catch (const std::exception &e) {
        Cursor(false);
        vek::ui::showException(e, this);
    }
    Cursor(false);
    // Set after success and failure alike. During a statistical run it does not stop the loop; it
    // only takes effect when WMProcessa ends.
    fechaAoTerminar_ = true;
    return enviado;
}

void TfrmEnviaDados::GarantePacote()
{
    // Asks only when no package was built. Cancelling throws Abort, which TransmiteArquivo takes
    // as an end without a message.
    if (ArquivoEnvio.isEmpty()) {
        ArquivoEnvio = vek::ui::chooseOpenFile(QStringLiteral("Abrir"), QString(),
                                               QStringLiteral("Arquivo de Carga do VEKKERVO (*.VEK)"), this);
        if (ArquivoEnvio.isEmpty())
            throw vek::Abort(); // nothing to send
    }
}

void TfrmEnviaDados::PrepareData()
{
    GarantePacote();
    // The arrow may already be up, because MsgInicioCopia starts phase 1 while the package is
    // being built. For a later file it was hidden when phase 2 began, and the phase is started
    // again here.
    if (imgSeta1->isHidden())
        IniciaFase(lblFase1, nullptr, imgSeta1);
    try {
        Dados = PreparaDados(ArquivoEnvio, EmpresaAtual);
        imgFase1Ok->show();
        enviadados_detail::Avanca(barFase1);
        // Jumps to the end, since the steps reported so far need not add up to the maximum.
        barFase1->setValue(barFase1->maximum());
        Atualiza();
    } catch (...) {
        // The arrow gives way to the cross, and the exception goes on to TransmiteArquivo, which
        // shows it and skips the remaining steps.
        imgSeta1->hide();
        imgFase1Bad->show();
        throw;
    }
}

void TfrmEnviaDados::QueryPort()
{
    IniciaFase(lblFase2, imgSeta1, imgSeta2);
    barFase2->setRange(0, 3);
    barFase2->setValue(0);
    // Steers the client's Passo reports to this bar. It is set back to null on success and
    // failure, so a report outside a phase moves nothing.
    barAtual_ = barFase2;
    try {
        cliente().QueryPort(EmpresaAtual, MesAnoAtual);
        enviadados_detail::Avanca(barFase2);
        imgFase2Ok->show();
        barAtual_ = nullptr;
        Atualiza();
    } catch (...) {
        barAtual_ = nullptr;
        imgSeta2->hide();
        imgFase2Bad->show();
        throw;
    }
}

void TfrmEnviaDados::SendData()
{
    IniciaFase(lblFase3, imgSeta2, imgSeta3);
    // One step for each part plus four more: 10 parts give a maximum of 14.
    barFase3->setRange(0, int(Dados.Partes.size()) + 4);
    barFase3->setValue(0);
    barAtual_ = barFase3;
    // DadosEnviados sets this while SendData is running. A failure before that puts the cross on
    // phase 3, a later one on phase 4.
    fase3Ok_ = false;
    try {
        cliente().SendData(Dados, TipoTransmissao, ModulosTransmissao(ModulosRecarga));
        barAtual_ = nullptr;
        // The arrow of phase 3 was already hidden when DadosEnviados began phase 4, so only this
        // one is left.
        imgSeta4->hide();
        Atualiza();
    } catch (...) {
        barAtual_ = nullptr;
        imgSeta3->hide();
        imgSeta4->hide();
        // A failure after a correct verdict takes its tick back: one mark per phase.
        imgFase4Ok->hide();
        (fase3Ok_ ? imgFase4Bad : imgFase3Bad)->show();
        throw;
    }
}

// Waits on the protocol page and returns to the phase page whatever happens. In list mode the
// texts speak of connecting; otherwise they tell the user that the data has arrived, for
// destination 2 without mentioning a protocol.
void TfrmEnviaDados::PedeProtocolo()
{
    lblTempo->clear();
    lblComplemento->setVisible(!ModoListaProtocolos);
    if (ModoListaProtocolos) {
        lblMesgProto->setText(QStringLiteral("Conectando com o servidor. Aguarde o recebimento do protocolo."));
    } else if (Destino == 2) {
        lblMesgProto->setText(QStringLiteral("Os dados transmitidos pelo VEKKERVO foram recebidos."));
        lblComplemento->hide();
    } else {
        lblMesgProto->setText(MensagemDadosProtocolados(cliente().ProtocoloTransmissao));
    }
    MostraPagina(ntbProtocolo);
    Atualiza();
    cancelado_ = false;
    bool chegou = false;
    try {
        chegou = cliente().PedeProtocolo(ModoListaProtocolos, EmpresaAtual, MesAnoAtual);
    } catch (...) {
        // Goes back to the phase page first, so the marks are in view when the caller shows the
        // error.
        MostraPagina(ntbPrincipal);
        throw;
    }
    MostraPagina(ntbPrincipal);
    // False means no processing protocol to show, and the final dialog is left out.
    if (chegou)
        MostraProtocolos(cliente().ProtocoloTransmissao, cliente().ProtocoloProcessamento);
}

void TfrmEnviaDados::TestaServidor()
{
    if (ConexaoTestada) {
        vek::ui::showInformation(QStringLiteral("Você já conseguiu fazer um teste de conexão"));
        return;
    }
    int tipo = protocolo::MensagemInvalida;
    try {
        tipo = cliente().TestaServidor(EmpresaAtual);
    } catch (const vek::Abort &) {
        // Abort passes unchanged, so that it is not turned into an error message; other failures
        // are wrapped with the name of the destination.
        throw;
    } catch (const std::exception &e) {
        throw EVekError(QStringLiteral("Erro durante a conexão com o servidor da %1. %2")
                            .arg(NomeDestino, QString::fromUtf8(e.what())));
    }
    if (TClienteTransmissao::ConexaoAceita(tipo)) {
        // Only an accepted answer sets the flag; after a refusal the test can be repeated.
        ConexaoTestada = true;
        vek::ui::showInformation(QStringLiteral("Conexão estabelecida com a %1 com sucesso").arg(NomeDestino));
    } else {
        vek::ui::showInformation(QStringLiteral("Conexão estabelecida com código de erro %1").arg(tipo));
    }
}

void TfrmEnviaDados::PreencheTransmissoes(const QList<TTransmissao> &lista)
{
    grdTransmissoes->setRowCount(int(lista.size()));
    for (int i = 0; i < lista.size(); ++i) {
        // The second argument is true for the last row only.
        const QStringList celulas = CelulasTransmissao(lista.at(i), i == lista.size() - 1);
        for (int c = 0; c < celulas.size(); ++c)
            grdTransmissoes->setItem(i, c, new QTableWidgetItem(celulas.at(c)));
    }
    if (ModoListaProtocolos)
        MostraPagina(ntbTransmissoes);
}

// --- what the client reports ------------------------------------------------------------------

void TfrmEnviaDados::Painel(const QString &linha)
{
    txtDebug->appendPlainText(linha);
}

void TfrmEnviaDados::Passo()
{
    enviadados_detail::Avanca(barAtual_);
    Atualiza();
}

void TfrmEnviaDados::DadosEnviados()
{
    // Recorded before phase 4 starts, so that a failure from here on is charged to that phase.
    fase3Ok_ = true;
    imgFase3Ok->show();
    IniciaFase(lblFase4, imgSeta3, imgSeta4);
}

void TfrmEnviaDados::Veredito(int tipo)
{
    // Correct data gets the tick, a refusal the cross; another verdict neither.
    const bool correto = tipo == protocolo::DadosCorretos;
    const bool recusa = tipo == protocolo::DadosComErro || tipo == protocolo::DadosComErro2
                        || tipo == protocolo::ErroImportacao;
    if (correto || recusa) {
        imgFase4Ok->setVisible(correto);
        imgFase4Bad->setVisible(recusa);
    }
    Atualiza();
}

void TfrmEnviaDados::TempoEspera(int segundos)
{
    // Zero or a negative number clears the line.
    lblTempo->setText(segundos < 1 ? QString()
                                   : QStringLiteral("Tempo previsto para espera: %1 segundos").arg(segundos));
}

void TfrmEnviaDados::Lista(const QList<TTransmissao> &lista)
{
    PreencheTransmissoes(lista);
}

void TfrmEnviaDados::Mensagem(vek::ui::MessageType tipo, const QString &texto)
{
    vek::ui::messageBox(texto, tipo, vek::ui::Buttons::Ok, {}, this);
}

bool TfrmEnviaDados::Pergunta(const QString &texto)
{
    return vek::ui::askYesNo(texto, this);
}

// --- the final dialog ----------------------------------------------------------------------

TfrmDlgFinal::TfrmDlgFinal(const QString &protocoloTransmissao, const QString &protocoloProcessamento,
                           QWidget *owner)
    : TFormVEK(owner)
{
    setObjectName(QStringLiteral("frmDlgFinal"));
    setWindowTitle(QStringLiteral("VEKKERVO"));
    lblTitulo = new QLabel(QStringLiteral("Informações processadas pela KERVO."), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = lblTitulo->font();
    f.setBold(true);
    lblTitulo->setFont(f);
    enviadados_detail::PintaRotulo(lblTitulo, enviadados_detail::Marrom);
    auto edit = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        // Read-only but not disabled, so the protocol can still be selected and copied.
        e->setReadOnly(true);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, QColor(0xD4, 0xD0, 0xC8)); // 13160660, read-only grey
        e->setPalette(p);
        e->setMinimumWidth(260);
        return e;
    };
    txtProtoT = edit("txtProtoT");
    txtProtoT->setText(protocoloTransmissao);
    txtProtoP = edit("txtProtoP");
    txtProtoP->setText(protocoloProcessamento);
    btnSair = new QPushButton(this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    btnSair->setToolTip(QStringLiteral("Sair"));
    // Enter closes the dialog.
    btnSair->setDefault(true);
    connect(btnSair, &QPushButton::clicked, this, [this] { Fecha(); });

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Protocolo de transmissão:"), txtProtoT);
    campos->addRow(QStringLiteral("Protocolo de processamento:"), txtProtoP);
    auto *l = new QVBoxLayout(this);
    l->addWidget(lblTitulo);
    l->addLayout(campos);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnSair);
    l->addLayout(b);
}

// --- the routines that open the window -----------------------------------------------------------

void MostraProtocolos(const QString &protocoloTransmissao, const QString &protocoloProcessamento)
{
    // Lives on the stack although the main window is its parent: it is destroyed on return, and a
    // destroyed child removes itself from its parent.
    TfrmDlgFinal dlg(protocoloTransmissao, protocoloProcessamento, JanelaPrincipal());
    vek::ui::execDialog(&dlg);
}

void AbreEnviaDados(int destino, const QString &modulosRecarga)
{
    // Only an ordinary sending to destination 1 is validated first; if that fails no window is
    // created.
    if (destino == 1 && !EnvioEstatistico && !ValidaParaEnvio(QString(), true))
        return;
    TfrmEnviaDados *frm = nullptr;
    AbreFormulario(frm, TfrmEnviaDados::ChaveFormulario(), destino, false);
    // Must be set before execDialog, because showing the window starts the work that reads it.
    frm->ModulosRecarga = modulosRecarga;
    // Deletes the window on every way out, including an exception.
    const std::unique_ptr<TfrmEnviaDados> dono(frm);
    vek::ui::execDialog(frm);
}

// Does not run the window as a dialog, so the sending work is not started; the window only
// supplies the destination's address and client for the test.
void TestaConexaoEnvio(int destino)
{
    TfrmEnviaDados *frm = nullptr;
    AbreFormulario(frm, TfrmEnviaDados::ChaveFormulario(), destino, false);
    const std::unique_ptr<TfrmEnviaDados> dono(frm);
    if (destino == 3)
        frm->TestaFenaprevi();
    else
        frm->TestaServidor();
}

void BuscaProtocolosEnvio(int destino)
{
    TfrmEnviaDados *frm = nullptr;
    AbreFormulario(frm, TfrmEnviaDados::ChaveFormulario(), destino, true);
    const std::unique_ptr<TfrmEnviaDados> dono(frm);
    if (destino == 3) {
        frm->MostraProtoFenaprevi();
        return;
    }
    frm->ArquivoEnvio.clear();
    // Declining leaves at once; the guard above deletes the window.
    if (!vek::ui::askYesNo(QStringLiteral("Deseja conectar com a %1 e receber a lista de protocolos?").arg(frm->NomeDestino)))
        return;
    // The list is fetched before the window is run. PedeProtocolo ends on the phase page, and
    // FormShow then brings the list page back.
    frm->PedeProtocolo();
    vek::ui::execDialog(frm);
}

// Returns false only when the terms are declined, and then no log is opened. True means that the
// sending routine returned without throwing, not that data was accepted, since the window shows
// most failures itself.
bool TransmiteAposTermo(const std::function<void()> &envio)
{
    if (AceitaTermoResponsabilidade && !AceitaTermoResponsabilidade())
        return false;
    AbreLogTransmissao();
    QCoreApplication::processEvents();
    try {
        envio();
    } catch (...) {
        // The inner try swallows a failure to close the log, so the throw below still passes on
        // the sending's exception.
        try {
            FechaLogTransmissao();
        } catch (...) {
            // the sending's own failure is the one to show
        }
        throw;
    }
    // Outside the try, so a failure to close the log after a normal return reaches the caller.
    FechaLogTransmissao();
    return true;
}

void TransmiteDiscoKERVO()
{
    // These globals choose the ordinary sending in AbreEnviaDados and WMProcessa, so they are set
    // before the window opens. They keep these values even when the terms are declined.
    PrimeiraValidacao = true;
    EnvioEstatistico = false;
    TipoTransmissao = QStringLiteral("0");
    TransmiteAposTermo([] { AbreEnviaDados(1); });
}
