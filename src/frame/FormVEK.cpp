#include "frame/FormVEK.h"

#include "frame/BotaoExclusao.h"
#include "frame/ColunasFixas.h"
#include "frame/Global.h"
#include "frame/KERVOEdits.h"
#include "frame/Principal.h"
#include "frame/QuadrosVigentes.h"
#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/ui/AccessKeys.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/MemoKeys.h"
#include "platform/ui/Placement.h"
#include "platform/ui/ReadingOrder.h"
#include "platform/ui/Refusal.h"

#include <QApplication>
#include <QFontMetrics>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <optional>
#include <QScreen>
#include <QWindow>
#include <functional>
#include <algorithm>
#include <utility>

QList<TFormVEK *> FormulariosAbertos;
QStringList ChavesFormularios;
QMap<QString, QString> PosicoesFormularios;

namespace formvek_detail {

QSize tamanhoTela()
{
    if (QScreen *s = QGuiApplication::primaryScreen())
        return s->geometry().size();
    return QSize(800, 600);
}

// "left,top"; a field that is not an integer counts as 0.
QPoint lePosicao(const QString &texto)
{
    const QStringList campos = texto.split(QLatin1Char(','));
    return QPoint(campos.value(0).trimmed().toInt(), campos.value(1).trimmed().toInt());
}

// A stored position is used only when it is positive and on the screen.
bool posicaoUtil(QPoint p, QSize tela)
{
    return p.x() >= 1 && p.x() <= tela.width() && p.y() >= 1 && p.y() <= tela.height();
}

QString textoPosicao(QPoint p)
{
    return QString::asprintf("%d,%d", p.x(), p.y());
}

// The window's position as it is remembered: its MDI frame's in the area;
// on the screen, its inside's (where the desktop put it: the frame round it
// may not be known yet, and it comes back exactly there).
QPoint posicaoAtual(const TFormVEK *j)
{
    return j->SubJanela() ? j->SubJanela()->pos() : j->geometry().topLeft();
}

// Whether the window is shown to the user.
bool mostrada(const TFormVEK *j)
{
    return j->SubJanela() ? j->SubJanela()->isVisible() : j->isVisible();
}

// The control that had the focus of a window shown, when the focus is in
// another window now. Of the windows in the document area only the current
// one's: the user left the others for it, and what they held was checked then.
QWidget *CampoDeixadoAtras(const TFormVEK *j)
{
    if (!mostrada(j) || j->Liberando())
        return nullptr;
    if (QMdiSubWindow *sub = j->SubJanela(); sub && (!sub->mdiArea() || sub->mdiArea()->currentSubWindow() != sub))
        return nullptr;
    QWidget *campo = j->focusWidget();
    return campo && campo != j && j->isAncestorOf(campo) ? campo : nullptr;
}

// The size each window had where it was closed, beside its position.
QMap<QString, QSize> TamanhosFormularios;

// The open windows, guarded: closing one may delete another.
QList<QPointer<TFormVEK>> copiaRegistro()
{
    QList<QPointer<TFormVEK>> r;
    for (TFormVEK *j : FormulariosAbertos)
        r << j;
    return r;
}

} // namespace formvek_detail

QPoint PosicaoFilhaMDI(bool projeto, bool &Centralizar, const QString *gravada, const QRect &atual, const QSize &livre,
                       const QSize &tela)
{
    const int W = livre.width(), H = livre.height();
    QPoint pos = atual.topLeft();
    if (projeto) {
        // Where the window would stand, its stored position when it has one,
        // must leave the whole window inside the free area.
        if (gravada) {
            const QPoint p = formvek_detail::lePosicao(*gravada);
            if (formvek_detail::posicaoUtil(p, tela))
                pos = p;
            else
                Centralizar = true;
        }
        Centralizar = Centralizar || pos.x() + atual.width() > W || pos.y() + atual.height() > H;
    }
    if (Centralizar || !projeto) {
        pos.setX(atual.width() < W ? (W - atual.width()) / 2 : 0);
        pos.setY(atual.height() < H ? (H - atual.height()) / 2 : 0);
    }
    return pos;
}

// --- registry helpers behind AbreFormulario ---------------------------------------------

QWidget *DonoFormularios()
{
    return JanelaPrincipal();
}

TFormVEK *formvek_Procura(const std::type_info &classe, const QString &chave)
{
    for (int i = 0; i < FormulariosAbertos.size(); ++i) {
        TFormVEK *j = FormulariosAbertos.at(i);
        if (typeid(*j) == classe && ChavesFormularios.value(i) == chave && !j->Liberando())
            return j;
    }
    return nullptr;
}

void formvek_TrazParaFrente(TFormVEK *janela)
{
    if (QMdiSubWindow *sub = janela->SubJanela()) {
        if (sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
        sub->raise();
    } else {
        janela->raise();
        janela->activateWindow();
    }
}

void formvek_DefineChave(TFormVEK *janela, const QString &chave)
{
    const int i = FormulariosAbertos.indexOf(janela);
    if (i >= 0)
        ChavesFormularios[i] = chave;
}

void formvek_Ampulheta(bool ligada)
{
    ::Ampulheta(ligada);
}

void MostraMDI(TFormVEK *janela)
{
    janela->ConcluiCriacao();
    janela->filhaMDI_ = true;
    if (!janela->subJanela_) {
        if (!Principal())
            throw EVek(QStringLiteral("A janela principal não existe."));
        auto *sub = new QMdiSubWindow;
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        const QSize tamanho = janela->size();
        sub->setWidget(janela);
        Principal()->AreaDocumentos()->addSubWindow(sub);
        const QMargins m = sub->contentsMargins();
        sub->resize(tamanho + QSize(m.left() + m.right(), m.top() + m.bottom()));
        if (!janela->AllowResize && janela->LarguraProjeto > 0 && janela->AlturaProjeto > 0)
            sub->setFixedSize(sub->size());
        sub->setWindowTitle(janela->windowTitle());
        sub->setWindowIcon(QApplication::windowIcon());
        sub->installEventFilter(janela);
        janela->subJanela_ = sub;
        // Only a change of the active child counts: the same child active
        // again (a modal dialog of the window closed, the program came back to
        // the front) is no new activation.
        QObject::connect(Principal()->AreaDocumentos(), &QMdiArea::subWindowActivated, janela,
                         [janela](QMdiSubWindow *ativa) {
                             if (!ativa || janela->liberando_ || janela->semDados_)
                                 return;
                             const bool agora = ativa == janela->subJanela_;
                             const bool antes = std::exchange(janela->ativa_, agora);
                             if (agora && !antes)
                                 vek::ui::runGuarded([janela] { janela->FormAtivada(); }, janela);
                         });
    }
    janela->subJanela_->show();
    formvek_TrazParaFrente(janela);
}

namespace formvek_detail {

QDialog *DialogoDe(QWidget *w);

// Marks the button a window made its default before it was shown: the one
// Enter in its last field presses. Qt picks a default for a dialog that has
// none and keeps a button once it had the focus; neither is the window's.
constexpr const char *PadraoProprio = "vekPadraoProprio";

QPushButton *BotaoProprio(QDialog *dialogo)
{
    const QList<QPushButton *> botoes = dialogo->findChildren<QPushButton *>();
    for (QPushButton *b : botoes)
        if (b->property(PadraoProprio).toBool() && DialogoDe(b) == dialogo)
            return b;
    return nullptr;
}

// A window without a default of its own draws none: the focused button
// keeps its frame (Enter presses the button it is on), no other.
void RetiraPadroes(QDialog *dialogo)
{
    const QList<QPushButton *> botoes = dialogo->findChildren<QPushButton *>();
    for (QPushButton *b : botoes)
        if (b->isDefault() && !b->hasFocus() && DialogoDe(b) == dialogo)
            b->setDefault(false);
}

} // namespace formvek_detail

// --- TFormVEK ----------------------------------------------------------------------------

TFormVEK::TFormVEK(QWidget *owner) : QDialog(owner)
{
    FormulariosAbertos.append(this);
    ChavesFormularios.append(ChaveFormulario());
    // A button that had the focus stays drawn as the default once left;
    // without a default of the window's own, that would show one Enter does not press.
    // Only a move to another control counts: a focus that goes nowhere may
    // come from a control being destroyed, while its parent takes its
    // children apart and cannot be searched.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        if (qobject_cast<QPushButton *>(antes) && agora && isVisible() && isAncestorOf(antes)
            && !formvek_detail::BotaoProprio(this))
            formvek_detail::RetiraPadroes(this);
    });
    vek::ui::installMemoTabKeys();
    vek::ui::installAccessKeyGuard();
    static const bool segueFoco = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *agora) { FocoAoAbrir(agora); });
        return true;
    }();
    Q_UNUSED(segueFoco)
}

TFormVEK::~TFormVEK()
{
    // The controls go after this part of the window: a focus leaving them is not its concern.
    QObject::disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    const int i = FormulariosAbertos.indexOf(this);
    if (i >= 0) {
        FormulariosAbertos.removeAt(i);
        ChavesFormularios.removeAt(i);
    }
}

void TFormVEK::ConcluiCriacao()
{
    if (carregado_)
        return;
    carregado_ = true;
    if (objectName().isEmpty()) {
        // A window is remembered by its name: frmX for the class TfrmX.
        QString nome = QString::fromLatin1(metaObject()->className());
        if (nome.startsWith(QLatin1Char('T')))
            nome.remove(0, 1);
        setObjectName(nome);
    }
    Loaded();
}

void TFormVEK::Loaded()
{
    const QString nome = objectName();
    const auto it = PosicoesFormularios.constFind(nome);
    if (it == PosicoesFormularios.constEnd()) {
        PosicoesFormularios.insert(nome, QStringLiteral("-1,-1"));
        formvek_detail::TamanhosFormularios.remove(nome);
        Centralizar = true;
        Posicao = RegraPosicao::CentroPrincipal;
    } else {
        Centralizar = false;
        const QPoint p = formvek_detail::lePosicao(*it);
        if (formvek_detail::posicaoUtil(p, formvek_detail::tamanhoTela())) {
            Posicao = RegraPosicao::Projeto;
            posicaoGravada_ = p;
        } else {
            Posicao = RegraPosicao::CentroPrincipal;
        }
    }
    // A fixed border, the application's icon, only the system menu and minimise.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon());
    AjustaLarguraTitulo();
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
    AlturaProjeto = height();
    LarguraProjeto = width();
}

void TFormVEKMDI::Loaded()
{
    TFormVEK::Loaded();
    filhaMDI_ = true;
    Posicao = RegraPosicao::Projeto;
}

void TFormVEK::PosicionaMDI()
{
    if (!subJanela_ || !Principal())
        return;
    const auto it = PosicoesFormularios.constFind(objectName());
    const QString gravada = it == PosicoesFormularios.constEnd() ? QString() : *it;
    const QPoint pos = PosicaoFilhaMDI(Posicao == RegraPosicao::Projeto, Centralizar,
                                       it == PosicoesFormularios.constEnd() ? nullptr : &gravada,
                                       subJanela_->geometry(), Principal()->AreaDocumentos()->viewport()->size(),
                                       formvek_detail::tamanhoTela());
    subJanela_->move(pos);
}

void TFormVEK::Ampulheta(bool ligada)
{
    ::Ampulheta(ligada);
}

// --- showing -------------------------------------------------------------------------------

void TFormVEK::setVisible(bool visivel)
{
    // Loaded changes the window's flags, which must happen before it is first shown.
    if (visivel)
        ConcluiCriacao();
    if (visivel && !formvek_detail::BotaoProprio(this)) {
        // The default the window chose is marked before Qt picks one of its own.
        const QList<QPushButton *> botoes = findChildren<QPushButton *>();
        for (QPushButton *b : botoes)
            if (b->isDefault() && formvek_detail::DialogoDe(b) == this) {
                b->setProperty(formvek_detail::PadraoProprio, true);
                break;
            }
    }
    QDialog::setVisible(visivel);
    if (visivel && !formvek_detail::BotaoProprio(this))
        formvek_detail::RetiraPadroes(this);
}

int LarguraMinimaTitulo(const QString &titulo)
{
    // The title in the frame's bold font, the icon and the three buttons beside it.
    QFont fonte = QApplication::font("QMdiSubWindowTitleBar");
    fonte.setBold(true);
    return QFontMetrics(fonte).horizontalAdvance(titulo) + 110;
}

void TFormVEK::AjustaLarguraTitulo()
{
    const int minimo = LarguraMinimaTitulo(windowTitle());
    if (minimumWidth() < minimo)
        setMinimumWidth(minimo);
}

void TFormVEK::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::WindowTitleChange)
        AjustaLarguraTitulo();
}

void TFormVEK::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // An MDI child is shown when its frame is (see eventFilter).
    if (e->spontaneous() || subJanela_)
        return;
    if (mostrado_) {
        vek::ui::keepInsideScreen(this, JanelaPrincipal());
        DoShow();
        return;
    }
    mostrado_ = true;
    Posiciona();
    // A window that takes its size while it shows (its pages, its lists) is
    // placed again at that size.
    const QSize tamanho = size();
    DoShow();
    if (isVisible() && size() != tamanho)
        Posiciona();
}

void TFormVEK::Posiciona()
{
    std::optional<QPoint> onde;
    if (Posicao == RegraPosicao::Projeto) {
        // Where it was closed; closed at another size (another page), around the same middle.
        onde = posicaoGravada_;
        const QSize antes = formvek_detail::TamanhosFormularios.value(objectName());
        if (antes.isValid())
            *onde += QPoint((antes.width() - width()) / 2, (antes.height() - height()) / 2);
    }
    vek::ui::placeWindow(this, JanelaPrincipal(), onde);
}

void TFormVEK::Centraliza()
{
    if (!subJanela_)
        vek::ui::placeWindow(this, JanelaPrincipal());
}

void TFormVEK::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // A window that grows while shown stays inside the screen.
    if (!subJanela_ && mostrado_ && isWindow() && isVisible())
        vek::ui::keepInsideScreen(this, JanelaPrincipal());
}

bool TFormVEK::eventFilter(QObject *o, QEvent *e)
{
    if (o == subJanela_) {
        if (e->type() == QEvent::Show && !e->spontaneous())
            DoShow();
        else if (e->type() == QEvent::Close)
            viaSubJanela_ = true;
    }
    return QDialog::eventFilter(o, e);
}

void TFormVEK::DoShow()
{
    if (subJanela_)
        PosicionaMDI();
    // A window that could not read its data does not stay open (Carrega).
    const bool mostrada = Carrega([this] { FormShow(); });
    if (!mostrada)
        return;
    if (!Carrega([this] {
            if (VerificaQuadroVigente())
                DoChangeFilter();
            if (Principal())
                Principal()->DecoraCampos(this, this);
        }))
        return;
    // Its boxes of amounts now know their fields' widest values; its grids
    // widen their columns to their values once their data has been told
    // (posted): once more after that.
    AlargaAoMostrar();
    QMetaObject::invokeMethod(this, [this] { AlargaAoMostrar(); }, Qt::QueuedConnection);
    // Once the data is shown: the focus arrives with the window's activation,
    // or is there already.
    abrindo_ = true;
    if (QWidget *foco = QApplication::focusWidget(); foco && isAncestorOf(foco))
        FocoAoAbrir(foco);
}

void TFormVEK::AlargaAoMostrar()
{
    if (semDados_)
        return;
    const QWidget *moldura = subJanela_ ? static_cast<QWidget *>(subJanela_) : this;
    const QSize tamanho = moldura->size();
    AlargaAoConteudo(this);
    if (moldura->size() == tamanho)
        return;
    if (subJanela_)
        PosicionaMDI();
    else if (mostrado_ && isWindow())
        Posiciona();
}

bool TFormVEK::Carrega(const std::function<void()> &passo)
{
    if (semDados_)
        return false;
    // The load failed when a failure of a file is shown while it runs, by the
    // step or by a handler of the window's own controls (its list, its grid):
    // the window goes out of sight before that box, rather than show behind
    // it what it could not read, and closes after it.
    bool falhou = false;
    const vek::ui::ExceptionsShown falhas([this, &falhou](const std::exception &e) {
        if (falhou || !dynamic_cast<const vek::sql::DatabaseFileError *>(&e))
            return;
        falhou = true;
        semDados_ = true;
        Esconde();
    });
    const bool feito = vek::ui::runGuarded(passo, this);
    if (!falhou)
        return feito;
    FechaDepois();
    return false;
}

void TFormVEK::Esconde()
{
    if (subJanela_) {
        subJanela_->hide();
        return;
    }
    // A window being shown for the first time is on the screen only once its
    // show ends: hiding it now would leave it there.
    if (const QWindow *w = windowHandle(); w && w->isVisible())
        hide();
}

void TFormVEK::FocoAoAbrir(QWidget *controle)
{
    for (QWidget *w = controle; w; w = w->parentWidget()) {
        auto *janela = qobject_cast<TFormVEK *>(w);
        if (!janela)
            continue;
        // A click that brought the focus put the cursor where it wanted.
        if (std::exchange(janela->abrindo_, false) && QGuiApplication::mouseButtons() == Qt::NoButton)
            if (auto *edit = qobject_cast<QLineEdit *>(controle); edit && !edit->isReadOnly())
                vek::ui::placeCursorOnEntry(edit, Qt::TabFocusReason);
        return;
    }
}

bool TFormVEK::VerificaQuadroVigente()
{
    if (QuadroBase > 0 && !QuadroValido(QuadroBase)) {
        vek::ui::showWarning(QStringLiteral("Este quadro se encontra fora do período de vigência ou não é válido "
                                            "para o mercado atual."),
                             this);
        FechaDepois();
        return false;
    }
    AjustaSomenteLeitura(this);
    return true;
}

void TFormVEK::AjustaSomenteLeitura(QWidget *controle)
{
    if (!EditsDoCatalogo)
        return;
    if (auto *edit = qobject_cast<vek::data::DBEdit *>(controle)) {
        QString tabela, campo, titulo;
        int secao = 0;
        LeRegistroCampo(edit, tabela, campo, titulo, secao);
        const bool vigente = CampoVigente(campo, tabela);
        edit->setReadOnly(edit->isReadOnly() || !vigente);
        AplicaCorEdicao(edit, !edit->isReadOnly());
        return;
    }
    // Lookup combo boxes, date edits and grids stay as they are.
    if (qobject_cast<vek::data::DBLookupComboBox *>(controle) || qobject_cast<vek::data::DBDateEdit *>(controle))
        return;
    const QList<QWidget *> filhos = controle->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *filho : filhos)
        AjustaSomenteLeitura(filho);
}

// --- catalogue binding -------------------------------------------------------------------

void TFormVEK::RegistraCampo(const QString &controle, const QString &tabela, const QString &campo,
                             const QString &titulo, int secaoAjuda)
{
    if (controle.isEmpty() || campo.isEmpty())
        return;
    Campos.insert(controle.toLower(), TCampoControle{campo, tabela, titulo, secaoAjuda});
}

void TFormVEK::LeRegistroCampo(QWidget *controle, QString &tabela, QString &campo, QString &titulo,
                               int &secaoAjuda) const
{
    if (!controle || controle->objectName().isEmpty())
        return;
    const auto it = Campos.constFind(controle->objectName().toLower());
    if (it != Campos.constEnd()) {
        tabela = it->Tabela;
        campo = it->Campo;
        titulo = it->Titulo;
        secaoAjuda = it->SecaoAjuda;
        return;
    }
    secaoAjuda = 0;
    CampoDeDados(controle, campo);
}

bool TFormVEK::CampoDeDados(QWidget *controle, QString &campo)
{
    if (auto *e = qobject_cast<vek::data::DBEdit *>(controle))
        campo = e->dataField();
    else if (auto *c = qobject_cast<vek::data::DBLookupComboBox *>(controle))
        campo = c->dataField();
    else if (auto *d = qobject_cast<vek::data::DBDateEdit *>(controle))
        campo = d->dataField();
    else
        return false;
    return true;
}

void TFormVEK::RegistraControleFiltro(const QString &controle)
{
    if (!controle.isEmpty() && !ControlesFiltro.contains(controle, Qt::CaseInsensitive)) {
        ControlesFiltro.append(controle);
        ControlesFiltro.sort(Qt::CaseInsensitive);
    }
}

// --- closing -------------------------------------------------------------------------------

bool TFormVEK::Fecha()
{
    if (subJanela_)
        return subJanela_->close();
    return close();
}

bool TFormVEK::LiberaCampoAtual()
{
    if (vek::ui::focusReturning())
        return false;
    QWidget *campo = QApplication::focusWidget();
    if (campo && isAncestorOf(campo)) {
        // Leaving it for the window itself runs its own check, which shows
        // its box and gives the focus back.
        setFocus(Qt::OtherFocusReason);
        if (vek::ui::focusReturning())
            return false;
        campo->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // A window behind another one (a dialog came up over the main window):
    // its control lost the focus only to the other window, which most
    // controls let pass, and one that refused then still holds what was
    // typed. It is left now as a click elsewhere in the window leaves it.
    campo = formvek_detail::CampoDeixadoAtras(this);
    if (!campo)
        return true;
    QFocusEvent saida(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(campo, &saida);
    return !vek::ui::focusReturning();
}

void TFormVEK::FechaDepois()
{
    QPointer<TFormVEK> eu(this);
    QMetaObject::invokeMethod(
        this, [eu] { if (eu) eu->Fecha(); }, Qt::QueuedConnection);
}

AcaoFechamento TFormVEK::DoClose()
{
    AcaoFechamento acao = filhaMDI_ ? AcaoFechamento::Liberar : AcaoFechamento::Ocultar;
    std::exception_ptr erro;
    bool recusa = false;
    Ampulheta(true);
    try {
        if (PodeFechar()) {
            PosicoesFormularios.insert(objectName(),
                                       formvek_detail::textoPosicao(formvek_detail::posicaoAtual(this)));
            formvek_detail::TamanhosFormularios.insert(objectName(), subJanela_ ? QSize() : size());
            FormClose(acao);
        } else {
            acao = AcaoFechamento::Nenhuma;
        }
    } catch (const vek::Exception &e) {
        erro = std::current_exception();
        // A check's refusal, or a value typed that its field cannot take:
        // the window stays each time, a close over it would lose what was typed.
        recusa = dynamic_cast<const EVekError *>(&e) || dynamic_cast<const vek::ConvertError *>(&e);
    } catch (...) {
        erro = std::current_exception();
    }
    Ampulheta(false);
    if (!erro)
        return acao;
    unsetCursor();
    if (!recusa && ++FalhasFechamento > 1) {
        // A window whose close keeps failing still goes away.
        qWarning("%s: closing failed again, the window is released", qPrintable(objectName()));
        return AcaoFechamento::Liberar;
    }
    vek::ui::runGuarded([&erro] { std::rethrow_exception(erro); }, this);
    return AcaoFechamento::Nenhuma;
}

void TFormVEK::closeEvent(QCloseEvent *e)
{
    const bool viaSub = std::exchange(viaSubJanela_, false);
    if (subJanela_ && !viaSub) {
        // A close asked of the window itself goes through its MDI frame.
        e->ignore();
        FechaDepois();
        return;
    }
    if (fechandoAgora_) {
        e->accept();
        return;
    }
    AplicaAcao(DoClose(), e);
}

void TFormVEK::AplicaAcao(AcaoFechamento acao, QCloseEvent *e)
{
    switch (acao) {
    case AcaoFechamento::Nenhuma:
        e->ignore();
        return;
    case AcaoFechamento::Ocultar:
        if (subJanela_) {
            e->ignore();
            subJanela_->hide();
            return;
        }
        break;
    case AcaoFechamento::Liberar:
        liberando_ = true;
        break;
    }
    if (subJanela_) {
        e->accept(); // the frame closes and is deleted with the window
        return;
    }
    fechandoAgora_ = true;
    QDialog::closeEvent(e); // hides the window, ending a modal run
    fechandoAgora_ = false;
}

void TFormVEK::done(int r)
{
    if (fechandoAgora_) {
        QDialog::done(r);
        return;
    }
    const AcaoFechamento acao = DoClose();
    if (acao == AcaoFechamento::Nenhuma)
        return;
    if (acao == AcaoFechamento::Liberar)
        liberando_ = true;
    fechandoAgora_ = true;
    if (subJanela_) {
        setResult(r);
        if (acao == AcaoFechamento::Ocultar)
            subJanela_->hide();
        else
            subJanela_->close();
    } else {
        QDialog::done(r);
    }
    fechandoAgora_ = false;
}

// --- keys ----------------------------------------------------------------------------------

namespace formvek_detail {

// The dialog a control belongs to: its own QDialog (a data-entry window, also
// when it is an MDI child), as the default button finds it.
QDialog *DialogoDe(QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        if (auto *d = qobject_cast<QDialog *>(w))
            return d;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// The button the dialog made its default, when it can be pressed. Of a
// window of the program, the one it chose itself, never one Qt picked or a
// button the focus passed over.
QPushButton *BotaoPadrao(QDialog *dialogo)
{
    if (qobject_cast<TFormVEK *>(dialogo)) {
        QPushButton *b = BotaoProprio(dialogo);
        return b && b->isDefault() && b->isVisible() && b->isEnabled() ? b : nullptr;
    }
    for (QPushButton *b : dialogo->findChildren<QPushButton *>())
        if (b->isDefault() && b->isVisible() && b->isEnabled() && DialogoDe(b) == dialogo)
            return b;
    return nullptr;
}

// A control Enter moves on from: not a button, nor a box to tick (on which
// Enter presses the default button as Qt's dialogs do).
bool EnterSegue(const QWidget *w)
{
    return !qobject_cast<const QAbstractButton *>(w);
}

} // namespace formvek_detail

bool EnterNoUltimoCampo(QWidget *controle)
{
    namespace d = formvek_detail;
    QDialog *dialogo = d::DialogoDe(controle);
    if (!dialogo)
        return false;
    for (QWidget *p = controle; p && p != dialogo; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView *>(p))
            return false;
    QPushButton *padrao = d::BotaoPadrao(dialogo);
    if (!padrao)
        return false;
    const QList<QWidget *> paradas = vek::ui::tabStopsInReadingOrder(dialogo);
    qsizetype atual = -1;
    for (qsizetype i = 0; i < paradas.size() && atual < 0; ++i)
        if (paradas.at(i) == controle || paradas.at(i)->isAncestorOf(controle))
            atual = i;
    if (atual < 0 || !d::EnterSegue(paradas.at(atual)))
        return false;
    for (qsizetype i = atual + 1; i < paradas.size(); ++i)
        if (d::EnterSegue(paradas.at(i)))
            return false;
    // As a click: the field is left first, and a refusal keeps the focus there.
    const QPointer<QPushButton> botao(padrao);
    padrao->setFocus(Qt::TabFocusReason);
    if (botao && dialogo->focusWidget() == botao && !vek::ui::focusReturning())
        botao->click();
    return true;
}

void TFormVEK::keyPressEvent(QKeyEvent *e)
{
    const bool enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && !qobject_cast<QAbstractButton *>(focusWidget()) && EnterNoUltimoCampo(focusWidget())) {
        e->accept();
        return;
    }
    if (enter && !qobject_cast<QAbstractButton *>(focusWidget())) {
        // Enter moves to the next control, as Tab does, passing over the
        // buttons that delete: one more Enter would press them.
        for (int i = 0; i < 100; ++i) {
            QWidget *antes = focusWidget();
            focusNextChild();
            if (!EhBotaoExclusao(focusWidget()) || focusWidget() == antes)
                break;
        }
        e->accept();
        return;
    }
    if (subJanela_ && e->key() == Qt::Key_Escape) {
        e->ignore(); // an MDI child does not close on Escape
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFormVEK::focusNextPrevChild(bool next)
{
    return vek::ui::focusNextInReadingOrder(this, next) || QDialog::focusNextPrevChild(next);
}

// --- class operations -------------------------------------------------------------------------

void TFormVEK::ReverificaFormularios(const QString &empresa, QDate mesAno)
{
    Q_UNUSED(empresa)
    Q_UNUSED(mesAno)
    for (const QPointer<TFormVEK> &j : formvek_detail::copiaRegistro()) {
        if (!j || j->Liberando())
            continue;
        j->Carrega([&j] {
            if (j->VerificaQuadroVigente()) {
                j->DoChangeFilter();
                if (Principal())
                    Principal()->DecoraCampos(j.data(), j.data());
            }
        });
    }
}

int TFormVEK::ContaFormularios()
{
    // The windows the user has open: not those created hidden at start-up, nor
    // those hidden when closed or on their way out.
    return int(std::count_if(FormulariosAbertos.cbegin(), FormulariosAbertos.cend(), [](const TFormVEK *j) {
        return !j->Liberando() && !j->semDados_ && formvek_detail::mostrada(j);
    }));
}

bool TFormVEK::LiberaCampos(const TFormVEK *exceto)
{
    // Every window the action touches, the statistics windows too: they are
    // reloaded after it, and what a backup copies is what was typed.
    for (const QPointer<TFormVEK> &j : formvek_detail::copiaRegistro())
        if (j && j != exceto && !j->Liberando() && formvek_detail::mostrada(j) && !j->LiberaCampoAtual())
            return false;
    return true;
}

bool TFormVEK::FechaJanelas(const QList<TFormVEK *> &janelas, TAposUmaFicar apos)
{
    QList<QPointer<TFormVEK>> guardadas; // closing one may delete another
    for (TFormVEK *j : janelas)
        guardadas << j;
    bool fechadas = true;
    for (const QPointer<TFormVEK> &j : std::as_const(guardadas)) {
        if (!j || j->Liberando())
            continue;
        j->Fecha();
        if (j && !j->Liberando() && formvek_detail::mostrada(j)) {
            fechadas = false;
            if (apos == TAposUmaFicar::Para)
                break;
        }
    }
    return fechadas;
}

bool TFormVEK::FechaFormularios()
{
    return FechaOutrosFormularios(nullptr);
}

bool TFormVEK::FechaOutrosFormularios(TFormVEK *janela, TAposUmaFicar apos)
{
    if (!LiberaCampos(janela))
        return false;
    QList<TFormVEK *> fechar;
    for (TFormVEK *j : std::as_const(FormulariosAbertos))
        if (j != janela && !j->IsTAMBRIX)
            fechar << j;
    return FechaJanelas(fechar, apos);
}

// --- class list -------------------------------------------------------------------------------

namespace TClassList {
namespace formvek_classes {
QList<const std::type_info *> &lista()
{
    static QList<const std::type_info *> classes;
    return classes;
}
} // namespace formvek_classes

int Quantidade()
{
    return int(formvek_classes::lista().size());
}
} // namespace TClassList
