#include "frame/BotaoExclusao.h"

#include "frame/FormVEK.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace botaoexclusao_detail {

const char *const Marca = "vekBotaoExclusao";

// The data-entry window around w (its TFormVEK), else w's top-level window.
QWidget *JanelaDe(const QWidget *w)
{
    for (QWidget *p = const_cast<QWidget *>(w); p; p = p->parentWidget())
        if (qobject_cast<TFormVEK *>(p))
            return p;
    return w ? w->window() : nullptr;
}

// What a window remembers: the control that had its focus last.
class TMemoriaFoco : public QObject {
public:
    explicit TMemoriaFoco(QWidget *janela) : QObject(janela) { setObjectName(QStringLiteral("vekMemoriaFoco")); }
    QPointer<QWidget> Foco;

    static TMemoriaFoco *De(QWidget *janela, bool cria)
    {
        auto *m = janela->findChild<TMemoriaFoco *>(QStringLiteral("vekMemoriaFoco"), Qt::FindDirectChildrenOnly);
        return m || !cria ? m : new TMemoriaFoco(janela);
    }
};

// The control that had the focus before the one being entered: the
// application's focus-change signal comes after the focus-in event.
QPointer<QWidget> &FocoCorrente()
{
    static QPointer<QWidget> foco;
    return foco;
}

void AcompanhaFoco()
{
    static QPointer<QApplication> ligado;
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || ligado == app)
        return;
    ligado = app;
    FocoCorrente() = QApplication::focusWidget();
    QObject::connect(app, &QApplication::focusChanged, app, [](QWidget *, QWidget *agora) {
        FocoCorrente() = agora;
        if (agora && !EhBotaoExclusao(agora))
            if (QWidget *janela = JanelaDe(agora))
                TMemoriaFoco::De(janela, true)->Foco = agora;
    });
}

// w is a live control of janela, where the user can be.
bool Usavel(const QWidget *w, const QWidget *janela)
{
    return w && w->isVisible() && w->isEnabled() && (w == janela || janela->isAncestorOf(w));
}

bool PodeTerFoco(const QWidget *w, const QWidget *janela)
{
    return Usavel(w, janela) && (w->focusPolicy() & Qt::TabFocus) && !EhBotaoExclusao(w);
}

// Keeps the focus off the button where it lands by itself: the window shown
// or active again, the control that had the focus gone, disabled or hidden.
class TFiltroExclusao : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::FocusIn)
            return false;
        auto *botao = static_cast<QWidget *>(o);
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(e)->reason();
        if (motivo == Qt::MouseFocusReason || motivo == Qt::ShortcutFocusReason)
            return false;
        QWidget *janela = JanelaDe(botao);
        const QWidget *antes = FocoCorrente();
        if ((motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason) && antes && antes != botao
            && janela && Usavel(antes, janela))
            return false; // the user moved on with Tab
        QWidget *destino = janela ? FocoAnterior(janela) : nullptr;
        if (!destino || destino == botao)
            return false;
        destino->setFocus(Qt::OtherFocusReason);
        return true;
    }
};

bool TomaValor(const QWidget *w)
{
    return !qobject_cast<const QPushButton *>(w) && !qobject_cast<const QToolButton *>(w);
}

} // namespace botaoexclusao_detail

void MarcaBotaoExclusao(QAbstractButton *botao)
{
    namespace d = botaoexclusao_detail;
    if (!botao || EhBotaoExclusao(botao))
        return;
    d::AcompanhaFoco();
    botao->setProperty(d::Marca, true);
    botao->installEventFilter(new d::TFiltroExclusao(botao));
}

bool EhBotaoExclusao(const QWidget *w)
{
    return w && w->property(botaoexclusao_detail::Marca).toBool();
}

bool ConfirmaExclusao(const QString &pergunta, QWidget *janela)
{
    const QWidget *j = botaoexclusao_detail::JanelaDe(janela);
    return vek::ui::messageBox(pergunta, vek::ui::MessageType::Confirmation, vek::ui::Buttons::YesNo,
                               j ? j->windowTitle() : QString(), janela)
           == vek::ui::Answer::Yes;
}

QWidget *PrimeiroCampo(QWidget *janela)
{
    namespace d = botaoexclusao_detail;
    if (!janela)
        return nullptr;
    QWidget *outro = nullptr;
    for (QWidget *w = janela->nextInFocusChain(); w && w != janela; w = w->nextInFocusChain()) {
        if (!d::PodeTerFoco(w, janela))
            continue;
        if (d::TomaValor(w))
            return w;
        if (!outro)
            outro = w;
    }
    return outro;
}

QWidget *FocoAnterior(QWidget *janela)
{
    namespace d = botaoexclusao_detail;
    if (!janela)
        return nullptr;
    if (d::TMemoriaFoco *m = d::TMemoriaFoco::De(janela, false))
        if (d::PodeTerFoco(m->Foco, janela))
            return m->Foco;
    return PrimeiroCampo(janela);
}
