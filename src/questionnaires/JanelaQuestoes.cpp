/*
 * Shows the questions of a month as a list, with the text and the answer area of the current one
 * beside it. FormShow loads the questions, and both the load and a click in the list go through
 * VaiParaQuestao, which leaves the old question, moves atual_ and builds the new area. atual_ is
 * the index into questoes_ that the other methods rely on through QuestaoAtual, with -1 for no
 * question. The event filter reports controls the user leaves to ControleDeixado, and closing
 * depends on GravaPendente.
 */
#include "questionnaires/JanelaQuestoes.h"

#include "frame/Global.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Refusal.h"
#include "questionnaires/AreaRespostas.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>

// Object names, positions and the placement of the scroll area come from d, so windows with
// different layouts share this construction.
TJanelaQuestoes::TJanelaQuestoes(QWidget *owner, const QString &empresa, QDate mesAno, int mercado, int questionario,
                                 const TDesenho &d)
    : TFormVEK(owner), servico_(*ConexaoBase, empresa, mesAno), mercado_(mercado), questionario_(questionario),
      listaCentrada_(d.ListaCentrada)
{
    QFont negrito = font();
    negrito.setBold(true);
    if (d.Legenda) {
        auto *rotulo = new QLabel(QStringLiteral("Questões"), this);
        rotulo->setObjectName(QStringLiteral("Label2"));
        // The caption takes the 16 pixels right above the list: a list at y = 40 puts it at y =
        // 24.
        rotulo->setGeometry(d.GeoLista.x(), d.GeoLista.y() - 16, d.GeoLista.width(), 16);
    }
    lista_ = new QListWidget(this);
    lista_->setObjectName(QString::fromLatin1(d.Lista));
    lista_->setGeometry(d.GeoLista);
    lista_->setFont(negrito);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);

    painel_ = new QWidget(this);
    painel_->setObjectName(QString::fromLatin1(d.Painel));
    painel_->setGeometry(d.GeoPainel);
    texto_ = new QPlainTextEdit(painel_);
    texto_->setObjectName(QString::fromLatin1(d.Texto));
    texto_->setGeometry(d.GeoTexto);
    texto_->setReadOnly(true);
    texto_->setFont(negrito);
    // The text stays black when the window keeps its panel disabled.
    texto_->setStyleSheet(QStringLiteral("background-color: #DDDDDD; color: black;")); // 14540253

    // The parent decides what GeoRolagem is measured from: the panel's corner or the window's.
    rolagem_ = new QScrollArea(d.RolagemNoPainel ? painel_ : static_cast<QWidget *>(this));
    rolagem_->setObjectName(QStringLiteral("ScrollQuestoes"));
    rolagem_->setGeometry(d.GeoRolagem);
    caixa_ = new QWidget;
    caixa_->setObjectName(QStringLiteral("areaRespostas"));
    // A QScrollArea does not resize its widget by default, so the box needs its own size. It is
    // created without a parent because setWidget takes ownership of it.
    caixa_->resize(d.Caixa);
    rolagem_->setWidget(caixa_);
    lblQuestao = new QLabel(caixa_);
    lblQuestao->setObjectName(QStringLiteral("lblQuestao"));

    connect(lista_, &QListWidget::currentRowChanged, this, [this](int linha) {
        vek::ui::runGuarded([this, linha] { VaiParaQuestao(linha); }, this);
    });
}

TJanelaQuestoes::~TJanelaQuestoes() = default;

const TQuestao *TJanelaQuestoes::QuestaoAtual() const
{
    // The pointer leads into questoes_, so it must not be kept across InicializaQuestoes, which
    // replaces the vector.
    return atual_ >= 0 && atual_ < int(questoes_.size()) ? &questoes_[size_t(atual_)] : nullptr;
}

QString TJanelaQuestoes::TextoQuestao(const TQuestao &q) const
{
    return q.Descricao;
}

// --- the question list ----------------------------------------------------------------------

void TJanelaQuestoes::FormShow()
{
    InicializaQuestoes();
}

void TJanelaQuestoes::InicializaQuestoes()
{
    questoes_ = QuestoesDoMes(servico_.Conexao(), questionario_, servico_.MesAno(), mercado_);
    {
        // Clearing and filling the list can change its current row. Without the blocker that would
        // call VaiParaQuestao while atual_ still belongs to the previous list.
        const QSignalBlocker bloqueio(lista_);
        lista_->clear();
        for (const TQuestao &q : questoes_) {
            auto *item = new QListWidgetItem(q.Legenda(), lista_);
            if (listaCentrada_)
                item->setTextAlignment(Qt::AlignCenter);
        }
    }
    // Reset before VaiParaQuestao(0): if the old index were 0, the call would return at once as
    // "already there", and any other old index would run AntesDeSair against the new list.
    atual_ = -1;
    lblQuestao->setVisible(!questoes_.empty());
    if (questoes_.empty()) {
        texto_->clear();
        SemQuestoes();
        return;
    }
    VaiParaQuestao(0);
}

void TJanelaQuestoes::VaiParaQuestao(int i)
{
    // Row -1, which the list reports when nothing is current, ends here, as does a repeat of the
    // current question, so its area is not rebuilt.
    if (i < 0 || i >= int(questoes_.size()) || i == atual_)
        return;
    // Must run before atual_ changes, while QuestaoAtual still gives the question being left. If
    // it throws, atual_ stays on that question.
    if (atual_ >= 0)
        AntesDeSair();
    atual_ = i;
    // Needed when the move did not start in the list, as on loading; the blocker keeps the new
    // selection from calling back into this method.
    if (lista_->currentRow() != i) {
        const QSignalBlocker bloqueio(lista_);
        lista_->setCurrentRow(i);
    }
    texto_->setPlainText(TextoQuestao(questoes_[size_t(i)]));
    ConstroiArea();
    QuestaoMostrada();
}

// Without a current question the tables of the previous one are dropped rather than kept.
void TJanelaQuestoes::AbreTabelas()
{
    const TQuestao *q = QuestaoAtual();
    tabelas_ = q ? TabelasDaQuestao(servico_.Conexao(), q->QstId) : std::vector<TTabelaQuestao>{};
}

// --- the yes/no answer ------------------------------------------------------------------------

void TJanelaQuestoes::CriaSimNao(const std::function<void(QWidget *)> &adiciona)
{
    // "Sim" is created first because the placing of "Não" is measured against it. If "Sim" has its
    // right edge at 70 and "Não" starts at 60, "Não" moves to 76; starting at 71 or beyond, it
    // stays.
    for (bool sim : {true, false}) {
        QRadioButton *rb = CriaBotaoSimNao(caixa_, sim, this, [this](bool s) { SimNaoClicado(s); });
        (sim ? rbSim_ : rbNao_) = rb;
        // "Não" stays on the line of "Sim", clear of it when "Sim" is wider than its place.
        if (!sim && rbSim_ && rb->x() <= rbSim_->geometry().right())
            rb->move(rbSim_->geometry().right() + 6, rb->y());
        adiciona(rb);
    }
}

// Clears the stored pointer to a button that is going away, so that nothing uses it afterwards.
// Other widgets match neither pointer and change nothing.
void TJanelaQuestoes::EsqueceSimNao(const QWidget *w)
{
    if (w == rbSim_)
        rbSim_ = nullptr;
    if (w == rbNao_)
        rbNao_ = nullptr;
}

// True only after the answer was cleared through servico_; a refusal or the lack of a current
// question leaves everything as it was.
bool TJanelaQuestoes::LimpaSimNaoConfirmado()
{
    if (vek::ui::messageBox(QStringLiteral("Este procedimento irá desmarcar a opção sim/não e apagar as respostas!"),
                            vek::ui::MessageType::Warning, vek::ui::Buttons::OkCancel, QStringLiteral("Atenção"), this)
        != vek::ui::Answer::Ok)
        return false;
    const TQuestao *q = QuestaoAtual();
    if (!q)
        return false;
    servico_.LimpaSimNao(q->QstId);
    return true;
}

bool TJanelaQuestoes::ConfirmaApagar(const QString &aviso)
{
    return vek::ui::messageBox(aviso, vek::ui::MessageType::Warning, vek::ui::Buttons::OkCancel,
                               QStringLiteral("Atenção"), this)
           == vek::ui::Answer::Ok;
}

// --- events and closing -----------------------------------------------------------------------

bool TJanelaQuestoes::ParteDe(const QWidget *grade, const QObject *o)
{
    // The cast gives null for objects that are not widgets. The grid is compared separately
    // because isAncestorOf is false for the widget itself.
    const auto *w = qobject_cast<const QWidget *>(o);
    return grade && w && (grade == w || grade->isAncestorOf(w));
}

bool TJanelaQuestoes::eventFilter(QObject *o, QEvent *e)
{
    // The grids' number cells and their editors never get a ".": numbers are typed with the comma.
    if (e->type() == QEvent::ChildAdded && DaGrade(o)) {
        // Cell editors are created while the grid is in use, so each new child gets the filter as
        // it appears; otherwise their key presses would not come through here.
        if (QObject *filho = static_cast<QChildEvent *>(e)->child())
            filho->installEventFilter(this);
    } else if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->text() == QLatin1String(".")
               && CelulaDeNumero(o)) {
        return true;
    }
    // The user leaves a control: not when a box or a menu comes up over it
    // (the error box of a failed store would otherwise repeat the store) nor
    // when the window goes inactive; closing stores for itself.
    if (e->type() == QEvent::FocusOut && o && o->isWidgetType() && !saindo_) {
        const auto *saida = static_cast<QFocusEvent *>(e);
        if (saida->reason() != Qt::ActiveWindowFocusReason && vek::ui::isLeave(static_cast<QWidget *>(o), saida)) {
            // ControleDeixado may itself move the focus, for instance by opening a message box.
            // The flag keeps such nested focus losses from starting it again, and Solta resets the
            // flag even when the call throws.
            saindo_ = true;
            struct Solta {
                bool &f;
                ~Solta() { f = false; }
            } solta{saindo_};
            ControleDeixado(o);
        }
    }
    // Leaving a control does not consume the event: the base class and the control still get the
    // focus loss.
    return TFormVEK::eventFilter(o, e);
}

void TJanelaQuestoes::FormClose(AcaoFechamento &Acao)
{
    // Closed from the system menu the focused control never loses the focus:
    // what it holds is stored first (a failure keeps the window open).
    if (!GravaPendente()) {
        Acao = AcaoFechamento::Nenhuma;
        return;
    }
    TFormVEK::FormClose(Acao);
}
