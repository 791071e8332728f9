#include "app/Princ.h"

#include "database/AbreBase.h"
#include "database/AtualizaFixas.h"
#include "database/Backup.h"
#include "database/Atualizacoes.h"
#include "database/MigracoesInicio.h"
#include "database/DlgGauge.h"
#include "database/ServicoDano.h"
#include "database/Referencia.h"
#include "app/About.h"
#include "frame/Figuras.h"
#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVOEdits.h"
#include "frame/LogTransmissao.h"
#include "frame/QuadrosVigentes.h"
#include "frame/SelecionaDir.h"
#include "frame/Splash.h"
#include "frame/VerificaBase.h"
#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/report/Printer.h"
#include "platform/settings/Registry.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/sql/Values.h"
#include "platform/system/ProgramDir.h"
#include "platform/ui/Dialogs.h"
#include "submission/EnviaDados.h"
#include "validation/ProcessaValidacao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

TfrmPrinc *frmPrinc = nullptr;
bool MostraAtualizacao = true;


// --- placement -----------------------------------------------------------------

PosicaoGravada LePosicaoGravada()
{
    vek::settings::RegistryKey chave(ChaveStartUp);
    auto le = [&chave](const char *nome) -> std::optional<int> {
        const QString n = QString::fromLatin1(nome);
        if (!chave.valueExists(n))
            return std::nullopt;
        return chave.readInteger(n);
    };
    PosicaoGravada g;
    g.Estado = le("Estado");
    g.PosX = le("PosX");
    g.PosY = le("PosY");
    g.Altura = le("Altura");
    g.Largura = le("Largura");
    return g;
}

PosicaoJanela CalculaPosicao(const PosicaoGravada &g, const PosicaoJanela &padrao, const QSize &tela)
{
    PosicaoJanela r = padrao;
    if (g.Estado)
        r.Estado = *g.Estado;
    QRect &geo = r.Geometria;
    if (g.PosX)
        geo.moveLeft(*g.PosX);
    if (g.PosY)
        geo.moveTop(*g.PosY);
    if (g.Largura)
        geo.setWidth(*g.Largura);
    if (g.Altura)
        geo.setHeight(*g.Altura);
    if (geo.left() + geo.width() > tela.width() || geo.top() + geo.height() > tela.height())
        geo.setSize(QSize(794, 550));
    // Nothing stored: the default placement (the screen's free area) as it is.
    const bool nada = !g.PosX && !g.PosY && !g.Altura && !g.Largura;
    const bool mantem = nada
        || (g.PosX && g.PosY && geo.left() >= 0 && geo.left() <= tela.width() && geo.top() >= 0
            && geo.top() <= tela.height());
    if (!mantem)
        geo.moveTo((tela.width() - geo.width()) / 2, (tela.height() - geo.height()) / 2);
    return r;
}

std::optional<QPoint> PosicaoLogo(const QSize &janela, const QSize &area, const QSize &figura)
{
    if (janela.height() < 401 || janela.width() < 401)
        return std::nullopt;
    // Centred: half of each margin, truncated toward zero, also when the
    // picture is larger than the area.
    return QPoint((area.width() - figura.width()) / 2, (area.height() - figura.height()) / 2);
}

QString DiretorioBaseInicial(const QStringList &argumentos)
{
    QString d;
    if (!argumentos.isEmpty() && !argumentos.first().isEmpty()) {
        d = argumentos.first();
    } else {
        vek::settings::RegistryKey chave(ChaveVEKKERVO);
        if (chave.valueExists(QStringLiteral("PathBase")))
            d = chave.readString(QStringLiteral("PathBase"));
    }
    if (d.isEmpty())
        return vek::system::filesDirectory();
    // Other operations append file names to CaminhoBase directly.
    d = QDir::cleanPath(QDir(d).absolutePath());
    return d.endsWith(QLatin1Char('/')) ? d : d + QLatin1Char('/');
}

// --- the client area -------------------------------------------------------------

TAreaMDI::TAreaMDI(QWidget *parent) : QMdiArea(parent)
{
    setObjectName(QStringLiteral("AreaMDI"));
    setBackground(palette().color(QPalette::Button));
}

void TAreaMDI::paintEvent(QPaintEvent *e)
{
    QMdiArea::paintEvent(e);
    if (Logo.isNull())
        return;
    const std::optional<QPoint> pos = PosicaoLogo(window()->size(), viewport()->size(), Logo.size());
    if (!pos)
        return;
    QPainter p(viewport());
    p.drawImage(*pos, Logo);
}

// --- the main window ---------------------------------------------------------------

TfrmPrinc::TfrmPrinc(const QStringList &argumentos, QWidget *parent) : QMainWindow(parent)
{
    // Global reference first, as the creation below may already need it.
    frmPrinc = this;
    RegistraPrincipal(this);
    setObjectName(QStringLiteral("frmPrinc"));
    ganchoAnterior_ = vek::ui::setBeforeDialogHook([this] { FechaSplash(); });
    vek::report::setWrittenHandler(
        [this](const QString &arquivo, int paginas) { AvisaArquivoImpresso(arquivo, paginas); });
    voltaDoDano_ = new TVoltaDoDano(this, [this](DesfechoDano desfecho) {
        if (desfecho == DesfechoDano::Encerra) {
            Finalizando = true; // no window is asked to save into the damaged file
            FinalizaSistema();
        } else {
            vek::ui::runGuarded([this] { BaseRecuperada(); }, this);
        }
    });
    CriaComponentes();
    FormCreate(argumentos);
}

TfrmPrinc::~TfrmPrinc()
{
    // The windows of the area close as the main window goes: its menu is gone by then.
    disconnect(AreaMDI, nullptr, this, nullptr);
    FormDestroy();
    vek::report::setWrittenHandler(nullptr);
    vek::ui::setBeforeDialogHook(std::move(ganchoAnterior_));
    if (ConexaoBase == dbVEK)
        ConexaoBase = nullptr;
    if (frmPrinc == this)
        frmPrinc = nullptr;
    RetiraPrincipal(this);
}

QString TextoArquivoImpresso(const QString &arquivo, int paginas)
{
    return QStringLiteral("Impressão gravada no arquivo %1 (%2).")
        .arg(QDir::toNativeSeparators(arquivo),
             paginas == 1 ? QStringLiteral("1 página") : QStringLiteral("%1 páginas").arg(paginas));
}

void TfrmPrinc::AvisaArquivoImpresso(const QString &arquivo, int paginas)
{
    // No file given: the file of an earlier printing is not named as if it were this one's.
    if (arquivo.isEmpty()) {
        StatusBar1->clearMessage();
        return;
    }
    const QString texto = TextoArquivoImpresso(arquivo, paginas);
    StatusBar1->showMessage(texto);
    if (!BarraStatusVisivel())
        vek::ui::showInformation(texto);
}

bool TfrmPrinc::BarraStatusVisivel() const
{
    if (!isVisible() || isMinimized() || !StatusBar1->isVisible())
        return false;
    const QRect barra(StatusBar1->mapToGlobal(QPoint(0, 0)), StatusBar1->size());
    const QWidgetList janelas = QApplication::topLevelWidgets();
    return std::none_of(janelas.cbegin(), janelas.cend(), [this, &barra](const QWidget *w) {
        return w != this && w->isVisible() && w->isModal() && w->frameGeometry().intersects(barra);
    });
}

QMdiArea *TfrmPrinc::AreaDocumentos()
{
    return AreaMDI;
}

vek::sql::Connection *TfrmPrinc::ConexaoEstatisticos()
{
    // The main connection may have moved to another database since dbEst
    // was last used.
    if (dbEst->isOpen() && dbEst->databaseName() != dbVEK->databaseName())
        dbEst->close();
    if (!dbEst->isOpen()) {
        dbEst->setConnectionString(dbVEK->connectionString());
        dbEst->open();
    }
    return dbEst;
}

void TfrmPrinc::CriaComponentes()
{
    dbVEK = new vek::sql::Connection(this);
    dbVEK->setObjectName(QStringLiteral("dbVEK"));
    dbEst = new vek::sql::Connection(this);
    dbEst->setObjectName(QStringLiteral("dbEst"));
    // Another copy of the program sees that the database is in use.
    vek::sql::holdUseLock(*dbVEK);
    vek::sql::holdUseLock(*dbEst);
    CriaConsultaAtualizacoes(*dbVEK, this);
    sqlConsulta = std::make_unique<vek::sql::Query>(*dbVEK);
    QryGeral = std::make_unique<vek::sql::Query>(*dbVEK);
    sqlNomeVEK = std::make_unique<vek::sql::Query>(
        *dbVEK, QStringLiteral("SELECT entNome, pdeOperSeguros, pdeOperPrevidencia, pdeOperPrevidenciaBloq, "
                               "entFinsLucrativos, pdeOperVida, PDEOPERPGBL, PDEOPERVGBL FROM Entidades "
                               "WHERE entCodigo = :Codigo AND mrfMesAno = :MesAno"));

    auto *centro = new QWidget(this);
    auto *layout = new QVBoxLayout(centro);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CriaCabecalho();
    Panel1->setParent(centro);
    layout->addWidget(Panel1);
    AreaMDI = new TAreaMDI(centro);
    layout->addWidget(AreaMDI, 1);
    connect(AreaMDI, &QMdiArea::subWindowActivated, this, [this] { AjustaTeclasMenu(); });
    setCentralWidget(centro);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    for (int largura : {150, 410, 50}) {
        auto *painel = new QLabel(StatusBar1);
        painel->setFixedWidth(largura);
        StatusBar1->addWidget(painel);
    }
    setStatusBar(StatusBar1);

    imgLogo = FiguraLogo();
    CriaMenus();
}

void TfrmPrinc::CriaCabecalho()
{
    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(37);
    bokMesAno = new QWidget(Panel1);
    bokMesAno->setObjectName(QStringLiteral("bokMesAno"));
    bokMesAno->setGeometry(0, 0, 219, 37);

    auto rotulo = [](QWidget *pai, const char *nome, const QString &texto) {
        auto *l = new QLabel(texto, pai);
        l->setObjectName(QString::fromLatin1(nome));
        l->adjustSize();
        return l;
    };
    auto edit = [this](QWidget *pai, const char *nome, const QString &mascara) {
        auto *e = new QLineEdit(pai);
        e->setObjectName(QString::fromLatin1(nome));
        if (!mascara.isEmpty())
            e->setInputMask(mascara);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setCursor(Qt::PointingHandCursor);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Button));
        e->setPalette(p);
        e->installEventFilter(this);
        return e;
    };
    Label1 = rotulo(Panel1, "Label1", QStringLiteral("Código:"));
    txtCodigo = edit(Panel1, "txtCodigo", QStringLiteral("0000-0; "));
    Label2 = rotulo(Panel1, "Label2", QStringLiteral("Nome:"));
    txtNome = edit(Panel1, "txtNome", {});
    Label3 = rotulo(bokMesAno, "Label3", QStringLiteral("Mês/Ano:"));
    txtMesANo = edit(bokMesAno, "txtMesANo", QStringLiteral("00/0000; "));
    Label4 = rotulo(bokMesAno, "Label4", QStringLiteral("Trimestre:"));
    txtTrimestre = edit(bokMesAno, "txtTrimestre", {});

    // Left to right, each edit after its label.
    auto coloca = [](QLabel *l, QLineEdit *e, int x, int largura) {
        l->move(x, (37 - l->height()) / 2);
        e->setGeometry(l->x() + l->width() + 4, 8, largura, 21);
        return e->x() + e->width() + 8;
    };
    coloca(Label2, txtNome, coloca(Label1, txtCodigo, 8, 60), 100);
    const int x = coloca(Label3, txtMesANo, 4, 62);
    // Wide enough for "2009/3" whatever the font.
    const int larguraTrimestre = txtTrimestre->fontMetrics().horizontalAdvance(QStringLiteral("0000/0")) + 14;
    const int fim = coloca(Label4, txtTrimestre, x, qMax(larguraTrimestre, 219 - 6 - (x + Label4->width() + 4)));
    // 219 wide, or wider when the labels' font needs it.
    bokMesAno->resize(qMax(219, fim - 2), 37);
    Panel1->installEventFilter(this);
}

void TfrmPrinc::FormCreate(const QStringList &argumentos)
{
    if (LogTransmissaoAtivo)
        FechaLogTransmissao();
    LogTransmissaoAtivo = false;
    MostraAtualizacao = true;
    AtivacaoMostraAtualizacao = true;
    setWindowTitle(QStringLiteral("VEKKERVO 2.2"));
    LimpaReferenciaVigente();
    dbVEK->setConnectionString(QStringLiteral("Data Source=VEK.MDB;Persist Security Info=False"));
    dbEst->close();
    dbEst->setConnectionString(dbVEK->connectionString());
    VisibilidadeInicialMenus();
    setWindowIcon(IconeVek());
    // Every window of the program, the MDI frames among them, shows the program's icon.
    QApplication::setWindowIcon(IconeVek());
    SplashAberto = frmSplash != nullptr;
    CamposComRegras.clear();

    vek::ui::runGuarded([this] { RestauraPosicao(); }, this);

    CaminhoBase = DiretorioBaseInicial(argumentos);
    ConexaoBase = dbVEK;
    bool localizada = false;
    // A refusal is shown here; whatever leaves the opening unfinished leaves
    // the database unusable.
    vek::ui::runGuarded([&localizada] { localizada = LocalizaBase(CaminhoBase, QStringLiteral("VEK.MDB")); }, this);
    if (!localizada)
        ErroInicializacao = true;
}

void TfrmPrinc::RestauraPosicao()
{
    QSize tela(800, 600);
    QRect livre(QPoint(0, 0), tela);
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        tela = s->geometry().size();
        livre = s->availableGeometry();
    }
    // The first time the window starts maximised and, where the desktop does
    // not maximise it, fills the screen's free area all the same.
    PosicaoJanela padrao;
    padrao.Estado = 2;
    padrao.Geometria = livre;
    const PosicaoJanela p = CalculaPosicao(LePosicaoGravada(), padrao, tela);
    setGeometry(p.Geometria);
    switch (p.Estado) {
    case 1: setWindowState(Qt::WindowMinimized); break;
    case 2: setWindowState(Qt::WindowMaximized); break;
    default: setWindowState(Qt::WindowNoState); break;
    }
}

void TfrmPrinc::FechaSplash()
{
    if (!SplashAberto)
        return;
    if (frmSplash)
        vek::ui::postMessage(frmSplash, WM_FECHA_SPLASH);
    SplashAberto = false;
}

void TfrmPrinc::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (mostrado_)
        return;
    mostrado_ = true;
    // Runs from the event loop, once the window is up.
    QMetaObject::invokeMethod(this, [this] { FormShow(); }, Qt::QueuedConnection);
}

void TfrmPrinc::ExecutaEtapa(const std::function<void()> &etapa)
{
    vek::ui::runGuarded(etapa, this);
}

void TfrmPrinc::FormShow()
{
    Finalizando = false;
    if (ErroInicializacao)
        return;
    ExecutaEtapa([this] { ColoreLogo(); });
    ExecutaEtapa([this] { AtualizaTabelasFixas(*dbVEK); });
    ExecutaEtapa([this] { AtualizaProcessosKervo(*dbVEK); });
    ExecutaEtapa([this] { AtualizaPlanosCNPJ(*dbVEK); });
    ExecutaEtapa([this] { LeVersaoBase(); });
    ExecutaEtapa([this] { CarregaCamposComRegras(); });
    QString empresa, mesAno;
    ExecutaEtapa([&empresa, &mesAno] {
        vek::settings::RegistryKey chave(ChaveVEKKERVO);
        empresa = chave.readString(QStringLiteral("Empresa"));
        mesAno = chave.readString(QStringLiteral("MesAno"));
    });
    ExecutaEtapa([this] { FormResize(); });
    if (empresa.isEmpty() || mesAno.isEmpty())
        ExecutaEtapa([&] { EscolheEmpresaUnica(empresa, mesAno); });
    FechaSplash();
    if (!empresa.isEmpty() && !mesAno.isEmpty()) {
        ExecutaEtapa([&] {
            const QDate mes = QDate::fromString(QStringLiteral("01/") + mesAno, QStringLiteral("d/M/yyyy"));
            if (!mes.isValid())
                throw EVekError(QStringLiteral("'%1' não é um mês/ano válido.").arg(mesAno));
            DefineReferencia(empresa.left(5), mes);
        });
    } else {
        // No company or several: the user chooses, or ends the program
        // (then nothing more is done here: no box would wait for an answer).
        bool escolhida = false;
        ExecutaEtapa([&escolhida] { escolhida = AbreReferencia(true); });
        if (!escolhida)
            return;
    }
    ExecutaEtapa([this] { CorrigeGrupoRamo49(*dbVEK); });
    ExecutaEtapa([this] { AtualizaMesAnoSQL(); });
    mostradoPorCompleto_ = true;
    // The window became active with its show, before these steps ended.
    FormPlActivate();
}

void TfrmPrinc::FormPlActivate()
{
    if (mostradoPorCompleto_ && MostraAtualizacao)
        ExecutaEtapa([this] { MostraAtualizacaoInicial(this, MostraAtualizacao); });
}

void TfrmPrinc::ColoreLogo()
{
    // The colour around the mark becomes the colour of the area behind it.
    QImage logo = imgLogo.convertToFormat(QImage::Format_RGB32);
    if (logo.isNull())
        return;
    const QRgb fundo = logo.pixel(0, 0);
    const QRgb face = AreaMDI->palette().color(QPalette::Button).rgb();
    for (int y = 0; y < logo.height(); ++y) {
        auto *linha = reinterpret_cast<QRgb *>(logo.scanLine(y));
        for (int x = 0; x < logo.width(); ++x)
            if (linha[x] == fundo)
                linha[x] = face;
    }
    AreaMDI->Logo = logo;
    AreaMDI->viewport()->update();
}

void TfrmPrinc::LeVersaoBase()
{
    // Versions that cannot be read show no release note either.
    MostraAtualizacao = false;
    vek::sql::Query sqlVersaoVEK(*dbVEK, QStringLiteral("SELECT * FROM CONSTS"));
    sqlVersaoVEK.exec();
    const bool temLinha = sqlVersaoVEK.next();
    MostraAtualizacao = temLinha && vek::sql::toBool(sqlVersaoVEK.value(QStringLiteral("cntMostraAtualizacao")));
    VersaoTabelasFixas = temLinha ? int(vek::sql::toInt(sqlVersaoVEK.value(QStringLiteral("cntVersaoTabelasFixas")))) : 0;
    if (VersaoTabelasFixas < 83)
        vek::ui::showError(QStringLiteral("Esta versão do VEKKERVO requer uma versão de atualizafixas mais recente. "
                                          "Favor obter uma versão mais nova na página da KERVO."),
                           this);
    sqlVersaoVEK.close();
}

void TfrmPrinc::EscolheEmpresaUnica(QString &empresa, QString &mesAno)
{
    vek::sql::Query empresas(*dbVEK, QStringLiteral("SELECT DISTINCT ENTCODIGO FROM ENTIDADES"));
    empresas.exec();
    empresas.next();
    if (empresas.next())
        return; // two or more companies: the user chooses
    empresas.close();
    vek::sql::Query ultima(*dbVEK, QStringLiteral("SELECT MAX(ENTCODIGO), MAX(MRFMESANO) FROM ENTIDADES"));
    ultima.exec();
    ultima.next();
    empresa = vek::sql::toText(ultima.value(0));
    const QDate mes = vek::sql::toDate(ultima.value(1));
    mesAno = mes.isValid() ? mes.toString(QStringLiteral("MM/yyyy")) : QString();
    GravaReferencia(empresa, mes);
}

void TfrmPrinc::FormResize()
{
    // The name fills the header up to the month panel.
    txtNome->resize(bokMesAno->x() - txtNome->x(), txtNome->height());
}

bool TfrmPrinc::eventFilter(QObject *o, QEvent *e)
{
    if (o == Panel1 && e->type() == QEvent::Resize) {
        bokMesAno->move(Panel1->width() - bokMesAno->width(), 0);
        FormResize();
    } else if (e->type() == QEvent::MouseButtonPress
               && (o == txtCodigo || o == txtNome || o == txtMesANo || o == txtTrimestre)) {
        ExecutaComando(QStringLiteral("mnuTrocaReferencia"));
        return true;
    }
    return QMainWindow::eventFilter(o, e);
}

bool TfrmPrinc::event(QEvent *e)
{
    if (vek::ui::isWindowMessage(e, WM_FECHA_PRINCIPAL)) {
        close();
        return true;
    }
    if (e->type() == QEvent::WindowActivate)
        FormPlActivate();
    return QMainWindow::event(e);
}

bool TfrmPrinc::FechaJanelas()
{
    // Each open window closes through its own close step, where it saves or
    // asks; one that refuses (a failed save) keeps the program open. The
    // control being typed into is left first, as a click on the window's
    // own close button leaves it: what it holds reaches the window before it
    // stores, and a value it refuses keeps the program.
    QList<TFormVEK *> janelas;
    for (QMdiSubWindow *sub : AreaMDI->subWindowList())
        if (auto *janela = qobject_cast<TFormVEK *>(sub->widget()); janela && sub->isVisible())
            janelas << janela;
    return TFormVEK::LiberaCampos() && TFormVEK::FechaJanelas(janelas);
}

void TfrmPrinc::closeEvent(QCloseEvent *e)
{
    if (e->spontaneous())
        vek::ui::userActed(); // the frame's close or Alt+F4: a refusal it meets is told
    if (!Finalizando && !FechaJanelas()) {
        e->ignore();
        return;
    }
    if (!Finalizando) {
        Finalizando = true;
        vek::ui::runGuarded(
            [] { TfrmDlgGauge::ExecutaTarefa(QStringLiteral("Finalizando o Sistema"), 1, QStringLiteral("VEKKERVO"), 1); },
            this);
    }
    e->accept();
}

void TfrmPrinc::FormDestroy()
{
    LimpaReferenciaVigente();
    CamposComRegras.clear();
    // A maximised or minimised window keeps the placement it returns to.
    const bool normal = !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
    const QRect g = normal || !normalGeometry().isValid() ? geometry() : normalGeometry();
    const int estado = windowState() & Qt::WindowMinimized ? 1 : windowState() & Qt::WindowMaximized ? 2 : 0;
    vek::settings::RegistryKey chave(ChaveStartUp);
    chave.writeInteger(QStringLiteral("PosX"), g.x());
    chave.writeInteger(QStringLiteral("PosY"), g.y());
    chave.writeInteger(QStringLiteral("Altura"), g.height());
    chave.writeInteger(QStringLiteral("Largura"), g.width());
    chave.writeInteger(QStringLiteral("Estado"), estado);
}

// --- the current reference -----------------------------------------------------------

void TfrmPrinc::DefineReferencia(const QString &empresaDada, QDate mesAnoDado)
{
    // What is being typed in a window belongs to the reference it was typed
    // in: it reaches its window before the window is reloaded or closed, and
    // a value refused keeps the reference as it is.
    if (!TFormVEK::LiberaCampos())
        throw vek::Abort();
    QString empresa = empresaDada.left(5);
    QDate mes = mesAnoDado;
    auto abreNome = [this, &empresa, &mes] {
        sqlNomeVEK->close();
        DefineParametro(*sqlNomeVEK, QStringLiteral("Codigo"), empresa, vek::FieldType::String);
        DefineParametro(*sqlNomeVEK, QStringLiteral("MesAno"), mes, vek::FieldType::Date);
        sqlNomeVEK->exec();
        return sqlNomeVEK->next();
    };
    bool temLinha = abreNome();
    if (!temLinha) {
        // A reference that does not exist: the latest month of the company whose name sorts first.
        QryGeral->close();
        QryGeral->setSql(QStringLiteral("SELECT ENTCODIGO, MRFMESANO FROM ENTIDADES ORDER BY ENTNOME, MRFMESANO DESC"));
        QryGeral->exec();
        if (QryGeral->next()) {
            empresa = vek::sql::toText(QryGeral->value(0)).left(5);
            mes = vek::sql::toDate(QryGeral->value(1));
        } else {
            empresa.clear();
            mes = QDate();
        }
        QryGeral->close();
        temLinha = abreNome();
    }
    // The next start opens where the user is now, whoever changed the reference.
    GravaReferencia(empresa, mes);
    auto flag = [this, temLinha](const char *coluna) {
        return temLinha && vek::sql::toBool(sqlNomeVEK->value(QString::fromLatin1(coluna)));
    };
    const QString nome = temLinha ? vek::sql::toText(sqlNomeVEK->value(QStringLiteral("entNome"))) : QString();

    CarregaReferencia(*dbVEK, empresa, mes, TCargaReferencia::Vigente);
    TFormVEK::ReverificaFormularios(EmpresaAtual, MesAnoAtual);
    ModuloValidacao().DefineParametrosPadrao(EmpresaAtual, nullptr, MesAnoAtual);
    MontaMenus(flag("PDEOPERPGBL"), flag("PDEOPERVGBL"));

    // The statistics files are sent from 10/2004 on, by insurers and pension entities.
    ItemMenu(QStringLiteral("mnuTransEst"))->setVisible(false);
    ItemMenu(QStringLiteral("mnuValEst"))->setVisible(false);
    if (MesAnoAtual >= QDate(2004, 10, 1))
        ItemMenu(QStringLiteral("mnuTransEst"))->setVisible(MercadoAtual == 1 || MercadoAtual == 2);
    AjustaTeclasMenu();

    txtCodigo->setText(CodigoEmpresaAtual);
    txtNome->setText(nome);
    NomeEmpresa = nome;
    txtTrimestre->setText(mes.isValid() ? QStringLiteral("%1/%2").arg(mes.year()).arg(NumeroTrimestre(mes)) : QString());
    txtMesANo->setText(mes.isValid() ? mes.toString(QStringLiteral("MM/yyyy")) : QString());
    sqlNomeVEK->close();
    update();
}

void TfrmPrinc::AtualizaMesAnoSQL()
{
    MesAnoSQL = vek::sql::dateLiteral(MesAnoAtual);
}

void TfrmPrinc::CarregaCamposComRegras()
{
    // Loaded once: the list is neither cleared nor refreshed when the reference changes.
    vek::sql::Query sqlListaRegDetalhes(*dbVEK, QStringLiteral("SELECT DISTINCT B.CMPNOME FROM BIB_DEFCAMPOS B "
                                                               "INNER JOIN REGRASDETALHES D ON D.CMPID = B.CMPID "
                                                               "INNER JOIN REGRAS R ON R.REGID = D.REGID "
                                                               "WHERE R.REGTIPO IN ('V', 'A') ORDER BY B.CMPNOME"));
    sqlListaRegDetalhes.exec();
    while (sqlListaRegDetalhes.next())
        CamposComRegras << vek::sql::toText(sqlListaRegDetalhes.value(0)).toUpper();
}

// --- services ----------------------------------------------------------------------

vek::sql::Query &TfrmPrinc::PreparaConsulta(const QString &sql, const vek::sql::Query *origem)
{
    sqlConsulta->close();
    sqlConsulta->setSql(sql);
    if (origem) {
        const vek::sql::Parameters &p = origem->params();
        for (int i = 0; i < p.count(); ++i)
            DefineParametro(*sqlConsulta, p.at(i).name, p.at(i).value, p.at(i).type);
    }
    return *sqlConsulta;
}

void TfrmPrinc::HabilitaControle(QWidget *controle)
{
    // Data-bound edits (CPF/CNPJ too), data-bound date edits and lookup boxes
    // lose their read-only flag, a plain combo box is enabled; any other
    // control, a data-bound combo box among them, is left as it is.
    if (auto *edit = qobject_cast<vek::data::DBEdit *>(controle))
        edit->setReadOnly(false);
    else if (auto *data = qobject_cast<TKERVODBDateEdit *>(controle))
        data->setReadOnly(false);
    else if (auto *lookup = qobject_cast<vek::data::DBLookupComboBox *>(controle))
        lookup->setReadOnly(false);
    else if (qobject_cast<QComboBox *>(controle) && !qobject_cast<vek::data::DBComboBox *>(controle))
        controle->setEnabled(true);
    else
        return;
    AplicaCorEdicao(controle, true);
}

int TfrmPrinc::ProximoCodigo(const QString &tabela, const QString &coluna)
{
    QryGeral->close();
    QryGeral->setSql(QStringLiteral("select max(%1) as Codigo from %2").arg(coluna, tabela));
    QryGeral->exec();
    QryGeral->next();
    const int codigo = int(vek::sql::toInt(QryGeral->value(QStringLiteral("Codigo")))) + 1;
    QryGeral->close();
    return codigo;
}

// --- menu commands -------------------------------------------------------------------

void TfrmPrinc::mnuTrocaReferenciaClick()
{
    AbreReferencia(false);
    AtualizaMesAnoSQL();
}

void TfrmPrinc::mnuSelDirRedeClick()
{
    const QString diretorio = AbreSelecionaDir(0);
    if (diretorio.isEmpty())
        return;
    bool aberta = false;
    std::exception_ptr erro;
    try {
        const AmpulhetaEscopo ampulheta;
        aberta = AbreBase(vek::system::findFile(CaminhoBase, QStringLiteral("VEK.MDB")));
    } catch (...) {
        erro = std::current_exception(); // shown once the busy state is off
    }
    // A refused database is never worked on: its message, then the program ends.
    if (erro)
        vek::ui::runGuarded([&erro] { std::rethrow_exception(erro); }, this);
    if (!aberta) {
        close();
        return;
    }
    vek::ui::runGuarded([this] { BaseTrocada(); }, this);
    AbreReferencia(false);
    AtualizaMesAnoSQL();
}

void TfrmPrinc::BaseTrocada()
{
    // What was read from the previous database goes: the fields with rules are
    // read again, and the reference is set anew in this database, the same
    // company and month when it has them, else its own first company.
    CamposComRegras.clear();
    CarregaCamposComRegras();
    DefineReferencia(EmpresaAtual, MesAnoAtual);
    AtualizaMesAnoSQL();
}

void TfrmPrinc::BaseRecuperada()
{
    const bool mantida =
        !EmpresaAtual.isEmpty()
        && dbVEK->scalar(QStringLiteral("SELECT COUNT(*) FROM Entidades WHERE entCodigo = :e AND mrfMesAno = :m"),
                         {{QStringLiteral("e"), EmpresaAtual}, {QStringLiteral("m"), MesAnoAtual}})
                   .toInt()
               > 0;
    CamposComRegras.clear();
    CarregaCamposComRegras();
    if (mantida) {
        DefineReferencia(EmpresaAtual, MesAnoAtual);
    } else {
        // The choice starts at the same company where the file has it, while
        // the header no longer shows what the file lacks. A file without any
        // company must get one, as at the first start.
        for (QLineEdit *e : {txtCodigo, txtNome, txtMesANo, txtTrimestre})
            e->clear();
        const bool semEmpresas = dbVEK->scalar(QStringLiteral("SELECT COUNT(*) FROM Entidades")).toInt() == 0;
        if (!AbreReferencia(semEmpresas))
            DefineReferencia(EmpresaAtual, MesAnoAtual);
    }
    AtualizaMesAnoSQL();
}

void TfrmPrinc::BaseDanificada(const QString &arquivo)
{
    // Called inside the statement that met the damage: the way back comes
    // once that action has ended.
    voltaDoDano_->Agenda(arquivo);
}

void TfrmPrinc::SobreoVEKdeseguradoras1Click()
{
    AbreAbout();
}

void TfrmPrinc::TransmissaoFederacao(int destino)
{
    TipoTransmissao = QStringLiteral("0");
    const QString texto = QStringLiteral("AVISO: A transmissão para a %1 não é obrigatória. Só deve ser usada se sua "
                                         "empresa deseja, voluntariamente, repassar as informações do VEKKERVO para "
                                         "esta Federação. Tem certeza de que deseja transmiti-la?")
                              .arg(NomeDestinoEnvio(destino));
    if (vek::ui::messageBox(texto, vek::ui::MessageType::Information, vek::ui::Buttons::YesNo, {}, this)
        == vek::ui::Answer::Yes)
        AbreEnviaDados(destino);
}
