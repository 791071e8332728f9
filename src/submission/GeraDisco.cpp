/*
 * Drives the dialog that writes a submission package to a drive or folder. A press on the button
 * validates first in mode 1, settles the target folder and calls dmGeraArquivo directly; while
 * that call runs, it posts messages that event() turns into label and bar changes. The flag
 * animando_ ties the parts together: as long as it is set, FormClose refuses to close the window,
 * so the ways out of a run pass through ParaAnimacao. The free functions at the end choose the
 * mode and open the dialog modally.
 */
#include "submission/GeraDisco.h"

#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/LogTransmissao.h"
#include "platform/settings/Registry.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowMessage.h"
#include "submission/GeraArquivo.h"
#include "validation/Validacao.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStorageInfo>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>
#include <memory>

QStringList UnidadesRemoviveis()
{
    QStringList r;
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
        // A read-only volume is skipped because the package has to be written there.
        if (!v.isValid() || !v.isReady() || v.isReadOnly())
            continue;
        const QString raiz = v.rootPath();
        // The prefixes end in "/", so a volume mounted at "/mnt/usb" is listed as "/mnt/usb/",
        // while one mounted at "/mnt" itself is not.
        if (raiz.startsWith(QLatin1String("/media/")) || raiz.startsWith(QLatin1String("/run/media/"))
            || raiz.startsWith(QLatin1String("/mnt/")))
            r << (raiz.endsWith(QLatin1Char('/')) ? raiz : raiz + QLatin1Char('/'));
    }
    return r;
}

TfrmGeraDisco::TfrmGeraDisco(QWidget *owner) : TFormVEK(owner)
{
    setObjectName(QStringLiteral("frmGeraDisco"));
    setWindowTitle(QStringLiteral("Gera Disquete"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowTitleHint);
    Posicao = RegraPosicao::CentroPrincipal;

    bokGera = new QStackedWidget(this);
    bokGera->setObjectName(QStringLiteral("bokGera"));

    pgBotoes = new QWidget(bokGera);
    pgBotoes->setObjectName(QStringLiteral("Botoes"));
    cmbDrives = new QComboBox(pgBotoes);
    cmbDrives->setObjectName(QStringLiteral("cmbDrives"));
    cmbDrives->setEditable(false);
    // Shown while no removable volume is listed.
    cmbDrives->setPlaceholderText(QStringLiteral("Nenhuma unidade removível: \"Gera\" pedirá uma pasta"));
    // The box's size follows its items only: it must also hold that text whole.
    {
        QStyleOptionComboBox opcao;
        opcao.initFrom(cmbDrives);
        const QFontMetrics fm = cmbDrives->fontMetrics();
        // One average character is added as slack; the style then adds its own frame and arrow to
        // this size.
        const QSize texto(fm.horizontalAdvance(cmbDrives->placeholderText()) + fm.averageCharWidth(), fm.height());
        cmbDrives->setMinimumWidth(
            cmbDrives->style()->sizeFromContents(QStyle::CT_ComboBox, &opcao, texto, cmbDrives).width());
    }
    btnGera = controles::Botao(pgBotoes, "btnGera", QStringLiteral("&Gera"), QStringLiteral("Gera disco"), true);
    btnSai = controles::Botao(pgBotoes, "btnSai", QStringLiteral("Sai&r"), QStringLiteral("Fecha a tela"));
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Drive:"), pgBotoes));
    linha->addWidget(cmbDrives, 1);
    auto *lb = new QVBoxLayout(pgBotoes);
    lb->addLayout(linha);
    lb->addLayout(controles::LinhaBotoes({}, {btnGera, btnSai}));
    bokGera->addWidget(pgBotoes);

    pgAnimacao = new QWidget(bokGera);
    pgAnimacao->setObjectName(QStringLiteral("Animacao"));
    lblInfo = new QLabel(pgAnimacao);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setAlignment(Qt::AlignCenter);
    aniCopiando = new QProgressBar(pgAnimacao);
    aniCopiando->setObjectName(QStringLiteral("aniCopiando"));
    aniCopiando->setTextVisible(false);
    aniCopiando->setRange(0, 1);
    barGeracao = new QProgressBar(pgAnimacao);
    barGeracao->setObjectName(QStringLiteral("barGeracao"));
    barGeracao->setValue(0);
    auto *la = new QVBoxLayout(pgAnimacao);
    la->addWidget(lblInfo);
    la->addWidget(aniCopiando);
    la->addWidget(barGeracao);
    bokGera->addWidget(pgAnimacao);

    auto *l = new QVBoxLayout(this);
    l->addWidget(bokGera);
    // The fixed size is only a lower bound: a wider combo box or larger font raises it through the
    // layout's minimum.
    resize(QSize(296, 154).expandedTo(minimumSizeHint()));

    bokGera->setCurrentWidget(pgBotoes);
    cmbDrives->addItems(UnidadesRemoviveis());
    // With no volume the index stays at -1 and currentText() is empty, which btnGeraClick takes as
    // the sign to ask for a folder.
    if (cmbDrives->count() > 0)
        cmbDrives->setCurrentIndex(0);

    vek::ui::connectGuarded(btnGera, &QPushButton::clicked, this, [this] { btnGeraClick(); });
    connect(btnSai, &QPushButton::clicked, this, [this] { Fecha(); });
}

// Sets the close lock along with the moving bar: Qt shows a bar whose range is 0 to 0 as busy.
// ParaAnimacao has to follow, or the window could not be closed.
void TfrmGeraDisco::IniciaAnimacao()
{
    animando_ = true;
    aniCopiando->setRange(0, 0);
}

// Releases the close lock and brings the buttons back. A run that posts MsgFimGeracao gets here
// twice, from event() and from btnGeraClick; the second call changes nothing.
void TfrmGeraDisco::ParaAnimacao()
{
    animando_ = false;
    aniCopiando->setRange(0, 1);
    bokGera->setCurrentWidget(pgBotoes);
}

// Handles the progress messages posted by the generation, whose numbers are outside the QEvent
// names, hence the switch on int. Everything else goes to the base class.
bool TfrmGeraDisco::event(QEvent *e)
{
    switch (int(e->type())) {
    case MsgInicioCopia: {
        const qintptr n = static_cast<vek::ui::WindowMessage *>(e)->wParam;
        if (dmGeraArquivo)
            lblInfo->setText(dmGeraArquivo->MensagemProgresso);
        IniciaAnimacao();
        barGeracao->setValue(0);
        // A count of 0 is not passed on: with the minimum also 0, Qt would show this bar as busy
        // instead of empty.
        if (n > 0)
            barGeracao->setMaximum(int(n));
        break;
    }
    case MsgTabelaCopiada:
        barGeracao->setValue(barGeracao->value() + 1);
        raise();
        break;
    case MsgInicioCompactacao:
        raise();
        if (dmGeraArquivo)
            lblInfo->setText(dmGeraArquivo->MensagemProgresso);
        break;
    case MsgFimGeracao:
        ParaAnimacao();
        break;
    default:
        return TFormVEK::event(e);
    }
    // The generation still holds the thread at this point, so pending events are run here for the
    // label and bar to be painted. User input gets through as well, which is why FormClose checks
    // animando_.
    QCoreApplication::processEvents();
    return true;
}

void TfrmGeraDisco::FormClose(AcaoFechamento &Acao)
{
    if (animando_)
        Acao = AcaoFechamento::Nenhuma;
}

// Runs one generation from start to end. Mode 1 stops before any folder is asked for when the
// validation does not give its go; mode 2 starts at the folder.
void TfrmGeraDisco::btnGeraClick()
{
    bokGera->setCurrentWidget(pgAnimacao);
    try {
        if (Modo == 1) {
            lblInfo->setText(QStringLiteral("Processando as validações"));
            IniciaAnimacao();
            barGeracao->setValue(0);
            QCoreApplication::processEvents();
            // The go answer of this run, for this company and month, decides.
            if (!ValidaParaEnvio(QString(), false) || !PodeGerar) {
                ParaAnimacao();
                return;
            }
            GravaLogTransmissao(QStringLiteral("GD;ApresentaFormGeraDisco;F"));
        }
        QString diretorio = cmbDrives->currentText();
        // Remembered before diretorio is filled in, because only a folder picked by the user is
        // stored for the next time.
        const bool escolhida = diretorio.isEmpty();
        if (escolhida) {
            // No removable volume: the user says where the package goes.
            animando_ = false;
            diretorio = vek::ui::chooseFolder(QStringLiteral("Selecione a pasta onde gravar o arquivo de envio"),
                                              PastaDiscoProposta(), this);
            // An empty answer means that the user gave up the choice: nothing is generated and the
            // buttons return.
            if (diretorio.isEmpty()) {
                ParaAnimacao();
                return;
            }
        }
        // The generator gets the folder with its separator: "/dados" becomes "/dados/", and "/"
        // stays as it is.
        if (!diretorio.endsWith(QLatin1Char('/')))
            diretorio += QLatin1Char('/');
        QString erro, pacote;
        // Returns only when the package is finished or has failed. TipoRecarga and ModulosRecarga
        // matter for a reload; the other openings leave the module list empty.
        dmGeraArquivo->GeraBaseExportacao(this, Modo, false, diretorio, erro, TipoRecarga, pacote, ModulosRecarga);
        if (escolhida && erro.isEmpty())
            GuardaPastaDisco(diretorio);
        // Comes before the box, so that the window is already back on its buttons while the user
        // reads the result.
        ParaAnimacao();
        // The user is told where the package went: a folder chosen now, or the drive's.
        vek::ui::showInformation(erro.isEmpty() ? MensagemGeracaoConcluida(pacote) : erro, this);
    } catch (...) {
        ParaAnimacao();
        throw;
    }
}

QString MensagemGeracaoConcluida(const QString &pacote)
{
    const QString frase = QStringLiteral("Geração terminada com sucesso");
    return pacote.isEmpty() ? frase
                            : frase + QStringLiteral("\n\nArquivo gravado: ") + QDir::toNativeSeparators(pacote);
}

namespace geradisco_detail {
QString ChavePasta()
{
    return ChaveVEKKERVO + QStringLiteral("\\Disco");
}
const QString ValorPasta = QStringLiteral("Pasta");
} // namespace geradisco_detail

QString PastaDiscoProposta()
{
    const QString pasta =
        vek::settings::RegistryKey(geradisco_detail::ChavePasta()).readString(geradisco_detail::ValorPasta);
    return !pasta.isEmpty() && QFileInfo(pasta).isDir() ? QDir::cleanPath(pasta) : QDir::homePath();
}

void GuardaPastaDisco(const QString &pasta)
{
    // cleanPath drops the separator that btnGeraClick added: "/dados/" is stored as "/dados".
    vek::settings::RegistryKey chave(geradisco_detail::ChavePasta());
    chave.writeString(geradisco_detail::ValorPasta, QDir::cleanPath(pasta));
    chave.sync();
}

namespace geradisco_detail {
// Opens the window and destroys it on return, also after an exception. Modo and ModulosRecarga are
// set before execDialog because btnGeraClick reads them while the dialog runs.
void Mostra(int modo, const QString &modulos = QString())
{
    PedeConfirmacaoAlertas = true;
    TfrmGeraDisco *frm = nullptr;
    AbreFormulario(frm);
    const std::unique_ptr<TfrmGeraDisco> dono(frm);
    frm->Modo = modo;
    frm->ModulosRecarga = modulos;
    vek::ui::execDialog(frm);
}
} // namespace geradisco_detail

void MostraGeraDisco(int modo)
{
    // When the open windows do not all agree to close, the dialog is not shown.
    if (!TFormVEK::FechaFormularios())
        return;
    geradisco_detail::Mostra(modo);
}

// Does not go through MostraGeraDisco, because the reload dialog that calls this is itself an open
// TFormVEK waiting for the return.
void AbreGeraDiscoRecarga(const QString &modulos)
{
    geradisco_detail::Mostra(1, modulos);
}

void AbreGeraDiscoMensal()
{
    // Set before the window opens; the reload path keeps the "5" or "6" its own dialog has chosen.
    TipoTransmissao = QStringLiteral("0");
    MostraGeraDisco(1);
}

void AbreGeraDisco()
{
    MostraGeraDisco(2);
}
