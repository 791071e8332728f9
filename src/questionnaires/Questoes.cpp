/*
 * Builds the quarterly questionnaire window and, for the question on show, the controls that take
 * its answer. ConstroiArea removes the previous controls, then either adds the yes/no buttons,
 * whose answer goes to controle_ and comes back to ConstroiDetalhe as the detail to build, or
 * creates the grids and text box directly. Controls are registered through Adiciona, and Retira is
 * where the pointers to them are cleared, so a control must not be deleted by any other route.
 * Typed values are stored when the user leaves a control, and GravaPendente stores the one still
 * in use when the window closes.
 */
#include "questionnaires/Questoes.h"

#include "frame/BotaoExclusao.h"
#include "frame/ColunasFixas.h"
#include "frame/Global.h"
#include "frame/KERVOGrid.h"
#include "platform/data/EditMask.h"
#include "platform/ui/Dialogs.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include <algorithm>

TformQuestoes *formQuestoes = nullptr;

namespace {

// The content box inside the scrolling area is 4 less each way, 642 by 246, and that is the
// starting size AjustaArea works from.
constexpr int LarguraAreaQuestoes = 646, AlturaAreaQuestoes = 250;
constexpr int TopoBotoesQuestoes = 367;

// With pontos at 0 the font keeps the size it came with.
QFont FonteNegrito(QFont f, int pontos = 0)
{
    f.setBold(true);
    if (pontos)
        f.setPointSize(pontos);
    return f;
}

// Any type other than TipoCelulaCNPJ gets the CPF mask, so the two masks take 14 and 11 digits.
QString MascaraCPFCNPJ(const QString &tipo)
{
    return tipo == TipoCelulaCNPJ ? QStringLiteral("##.###.###/####-##;0") : QStringLiteral("###.###.###-##;0");
}

} // namespace

// Before 2005 the month is not looked at: December 2004 gives true, March 2005 false and April
// 2005 true. A null QDate sorts before every valid date, so it gives true as well.
bool QuestoesTrimestraisDisponiveis(QDate mesAno)
{
    if (mesAno < QDate(2005, 1, 1))
        return true;
    const int m = mesAno.month();
    return m == 2 || m == 4 || m == 8 || m == 10;
}

void AbreQuestoesTrimestrais()
{
    TformQuestoes janela(DonoFormularios(), EmpresaAtual, MesAnoAtual, MercadoAtual);
    formQuestoes = &janela;
    // Clears the global on every way out, an exception included. Being declared after janela it is
    // destroyed first, so formQuestoes never points at a window already being destroyed.
    struct Solta {
        ~Solta() { formQuestoes = nullptr; }
    } solta;
    vek::ui::execDialog(&janela);
}

// servico_ belongs to the base class and is therefore constructed before controle_ takes it.
TformQuestoes::TformQuestoes(QWidget *owner, const QString &empresa, QDate mesAno, int mercado)
    : TJanelaQuestoes(owner, empresa, mesAno, mercado, QuestionarioTrimestral,
                      {"grdQuestoes", {8, 16, 94, 348}, true, true, "pnlQuestoes", {102, 16, 650, 349}, "memoQuestoes",
                       {2, 2, LarguraAreaQuestoes, 95}, true, {2, 97, LarguraAreaQuestoes, AlturaAreaQuestoes},
                       {LarguraAreaQuestoes - 4, AlturaAreaQuestoes - 4}}),
      controle_(servico_)
{
    setObjectName(QStringLiteral("formQuestoes"));
    Posicao = RegraPosicao::CentroPrincipal;
    // A caption of its own, as the other questionnaires have: an empty one
    // would show the program's name.
    setWindowTitle(QStringLiteral("Questionário Trimestral"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(759, 415);

    lblQuestao->setGeometry(571, 3, 70, 16);
    lblQuestao->setStyleSheet(QStringLiteral("color: red;"));

    auto botao = [this](const char *nome, const QString &texto, int esquerda, int largura, const QString &dica) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setGeometry(esquerda, TopoBotoesQuestoes, largura, 29);
        b->setToolTip(dica);
        QFont f = b->font();
        f.setPointSize(8);
        b->setFont(f);
        // In a dialog, an auto-default button could be pressed by Enter while the user is typing
        // an answer.
        b->setAutoDefault(false);
        return b;
    };
    btnClearMemo = botao("btnClearMemo", QStringLiteral("Limpa conteúdo"), 500, 85, QStringLiteral("Limpa o texto digitado"));
    btnlimpaCh = botao("btnlimpaCh", QStringLiteral("Limpa sim/não"), 588, 85, QStringLiteral("Desmarca respostas sim/não"));
    btnZerarCampos = botao("btnZerarCampos", QStringLiteral("Limpar Campos"), 590, 85, QString());
    btnSair = botao("btnSair", QStringLiteral("Sair"), 677, 75, QString());
    new TFileiraBotoes(this, {btnClearMemo, btnlimpaCh, btnZerarCampos, btnSair}, 752);
    // Each of these appears only with something to clear: CriaMemo and CriaMemo2 show the first,
    // CriaRadioButtons the second, CriaGrid and PosicionaBotoes the third.
    btnClearMemo->hide();
    btnlimpaCh->hide();
    btnZerarCampos->hide();

    for (QPushButton *b : {btnClearMemo, btnlimpaCh, btnZerarCampos})
        MarcaBotaoExclusao(b);
    vek::ui::connectGuarded(btnClearMemo, &QPushButton::clicked, this, [this] { btnClearMemoClick(); });
    vek::ui::connectGuarded(btnlimpaCh, &QPushButton::clicked, this, [this] { btnlimpaChClick(); });
    vek::ui::connectGuarded(btnZerarCampos, &QPushButton::clicked, this, [this] { btnZerarCamposClick(); });
    vek::ui::connectGuarded(btnSair, &QPushButton::clicked, this, [this] { close(); });
}

TformQuestoes::~TformQuestoes()
{
    // The built controls go first, so that none reports a lost focus to a half-gone window.
    RetiraTudo();
}

// --- the question ------------------------------------------------------------------------

// Answers left empty go with the question, unless its grids were entered;
// the records of the multi-record question stay as they are.
void TformQuestoes::AntesDeSair()
{
    const TQuestao *q = QuestaoAtual();
    if (q && !gradeTocada_ && q->QstId != QuestaoMultiRegistro)
        servico_.ApagaRespostasVazias(q->QstId);
}

// Needs a current question, since QuestaoAtual is dereferenced untested. btnlimpaCh is hidden at
// the start and shown again only by CriaRadioButtons, so its visibility tells PosicionaBotoes
// which kind of question this is.
void TformQuestoes::ConstroiArea()
{
    btnlimpaCh->hide();
    AbreTabelas();
    const TQuestao &q = *QuestaoAtual();
    RetiraTudo();
    if (q.TemSimNao()) {
        CriaRadioButtons();
        const auto resposta = servico_.SimNao(q.QstId);
        // A stored answer other than "S" ticks "Não". The buttons are connected to clicked, which
        // setChecked does not emit, so the handler has to be called by hand to bring up the
        // detail.
        if (resposta && !resposta->isEmpty() && !controle_.Ocupado()) {
            (*resposta == QLatin1String("S") ? rbSim_ : rbNao_)->setChecked(true);
            vek::ui::runGuarded([this] { rbtSimNaoClick(); }, this); // builds the detail
        }
    } else {
        try {
            CriaGrid();
            VerificaQuestao18();
            // Only the last table is tested, and CriaMemo2 measures from the grids, so the box has
            // to come after CriaGrid.
            if (!tabelas_.empty() && tabelas_.back().Memo()) {
                CriaMemo2(tabelas_.back());
                btnZerarCampos->move(590, TopoBotoesQuestoes);
            }
        } catch (const EVek &) {
            throw EVekError(QStringLiteral("Ocorreu um erro na criação da pergunta"));
        }
    }
    // These two come last because they depend on the finished area: one reads which buttons are
    // showing, the other measures the controls.
    PosicionaBotoes();
    AjustaArea();
}

void TformQuestoes::PosicionaBotoes()
{
    // isVisibleTo tells whether the button would show once the window does; isVisible would be
    // false while the window itself is not yet on screen.
    if (btnlimpaCh->isVisibleTo(this)) {
        // Beside "Limpa sim/não", never under it.
        btnClearMemo->move(501, TopoBotoesQuestoes);
        btnZerarCampos->hide();
    } else {
        btnClearMemo->move(500, TopoBotoesQuestoes);
        btnZerarCampos->show();
    }
}

void TformQuestoes::QuestaoMostrada()
{
    // CriaMemo2 leaves its box empty, so the stored text comes in here.
    PreencheMemo();
    lblQuestao->setText(QuestaoAtual()->Legenda());
    lista_->setFocus();
}

// --- yes/no questions ---------------------------------------------------------------------

void TformQuestoes::CriaRadioButtons()
{
    // An empty simMostrado_ differs from both true and false, so the first click on either button
    // passes the test in SimNaoClicado.
    simMostrado_.reset();
    CriaSimNao([this](QWidget *rb) { Adiciona(rb, Construido::Radio); });
    btnlimpaCh->show();
}

// A click on the answer already shown changes nothing.
void TformQuestoes::SimNaoClicado(bool sim)
{
    if (simMostrado_ != sim)
        rbtSimNaoClick();
}

// Reads the answer from the buttons rather than from the click, which lets the same path serve a
// click, an answer loaded by ConstroiArea and the clearing in btnlimpaChClick. With neither button
// checked, sim stays empty and is passed on like that.
void TformQuestoes::rbtSimNaoClick()
{
    // Leaves the area alone while controle_ is still dealing with an earlier answer.
    if (controle_.Ocupado())
        return;
    btnClearMemo->move(btnlimpaCh->isVisibleTo(this) ? 501 : 588, TopoBotoesQuestoes);
    const TQuestao *q = QuestaoAtual();
    if (!q || !rbSim_)
        return;
    std::optional<bool> sim;
    if (rbSim_->isChecked())
        sim = true;
    else if (rbNao_->isChecked())
        sim = false;
    simMostrado_ = sim;
    // controle_ works out which detail belongs to the answer; this window only builds what the
    // callback receives.
    controle_.Responde(*q, PrimeiraTabela(), sim, [this](const TDetalheSimNao &d) { ConstroiDetalhe(d); });
    AjustaArea();
}

void TformQuestoes::ConstroiDetalhe(const TDetalheSimNao &d)
{
    // Returning before RetiraDetalhe leaves the controls already on show untouched.
    if (d.Tipo == TipoDetalheSimNao::Nenhum)
        return;
    // One detail at a time: the one of the other answer goes first.
    RetiraDetalhe();
    switch (d.Tipo) {
    case TipoDetalheSimNao::Grades:
        CriaGrid();
        break;
    case TipoDetalheSimNao::Mascara:
        CriaMask(d.TipoCelula, d.Rotulo);
        mascara_->setText(d.Valor);
        break;
    case TipoDetalheSimNao::Memo:
        CriaMemo();
        // CriaMemo does not set the table, unlike CriaMemo2. Memo1Exit stores under tabelaMemo_,
        // so a stale number here would file the text under another table.
        tabelaMemo_ = d.TqtId;
        memo_->setPlainText(d.Valor);
        break;
    default:
        break;
    }
}

void TformQuestoes::btnlimpaChClick()
{
    if (!LimpaSimNaoConfirmado())
        return;
    RetiraDetalhe();
    for (QRadioButton *rb : {rbSim_, rbNao_})
        if (rb) {
            // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusivity
            // is lifted for the change and then restored.
            rb->setAutoExclusive(false);
            rb->setChecked(false);
            rb->setAutoExclusive(true);
            rb->show();
        }
    AbreTabelas();
    // With both buttons unchecked this passes on an empty answer and empties simMostrado_, so the
    // next click on either button counts as new.
    rbtSimNaoClick();
}

// --- free text and the CNPJ/CPF edit -----------------------------------------------------

void TformQuestoes::CriaMemo()
{
    memo_ = new QPlainTextEdit(caixa_);
    memo_->setObjectName(QStringLiteral("Memo1"));
    // Centred and resting on the bottom of the standard area: in a box 642 wide, x is (642 - 605)
    // / 2 = 18 and y is 250 - 4 - 170 = 76, which leaves the radio buttons clear above it.
    memo_->setGeometry((caixa_->width() - 605) / 2, AlturaAreaQuestoes - 4 - 170, 605, 170);
    memo_->installEventFilter(this);
    Adiciona(memo_, Construido::Memo);
    btnClearMemo->show();
}

void TformQuestoes::CriaMemo2(const TTabelaQuestao &tabela)
{
    // Below the last grid, so that it covers none of a question of several tables.
    QWidget *ultima = nullptr;
    for (QWidget *g : grades_)
        if (g)
            ultima = g;
    // Taken from the last slot that holds a grid, or 10 without one. A grid at y 40 and 100 high
    // gives 140, so the heading starts at 160 and the text box at 190.
    const int base = ultima ? ultima->y() + ultima->height() : 10;
    auto *rotulo = new QLabel(tabela.Descricao, caixa_);
    rotulo->setFont(FonteNegrito(font(), 8));
    rotulo->setWordWrap(true);
    rotulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    rotulo->setGeometry(10, base + 20, 600, 16);
    // adjustSize finds the height the wrapped heading needs but may change its width too, so the
    // 600 is put back afterwards.
    rotulo->adjustSize();
    rotulo->resize(600, rotulo->height());
    Adiciona(rotulo, Construido::Rotulo);
    memo_ = new QPlainTextEdit(caixa_);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setGeometry(10, base + 50, 615, 170);
    memo_->installEventFilter(this);
    Adiciona(memo_, Construido::Memo);
    tabelaMemo_ = tabela.TqtId;
    btnClearMemo->show();
}

// The mask is set before ConstroiDetalhe puts in the stored value, so the value is laid out by it.
// The edit starts at x 70 unless the heading is long: a label 90 wide ends at 100 and moves the
// edit to 106.
void TformQuestoes::CriaMask(const QString &tipo, const QString &rotulo)
{
    tipoMascara_ = tipo;
    mascara_ = new QLineEdit(caixa_);
    mascara_->setObjectName(QStringLiteral("MaskEdit1"));
    mascara_->setInputMask(vek::data::EditMask(MascaraCPFCNPJ(tipo)).inputMask());
    auto *l = new QLabel(rotulo, caixa_);
    l->move(10, 64);
    l->adjustSize();
    Adiciona(l, Construido::Rotulo);
    // A heading longer than the room before the edit pushes it to the right.
    mascara_->setGeometry(std::max(70, l->x() + l->width() + 6), 60, 140, 21);
    mascara_->installEventFilter(this);
    Adiciona(mascara_, Construido::Mascara);
}

// Empty text is passed on too, unlike in MaskEdit1Exit, so a box the user emptied reaches the
// store.
void TformQuestoes::Memo1Exit()
{
    const TQuestao *q = QuestaoAtual();
    if (!q || !memo_)
        return;
    servico_.GravaTextoLivre(q->QstId, tabelaMemo_, memo_->toPlainText());
}

void TformQuestoes::MaskEdit1Exit()
{
    const TQuestao *q = QuestaoAtual();
    if (!q || !mascara_)
        return;
    // An edit left blank stores nothing.
    const QString digitos = DigitosCPFCNPJ(mascara_->text());
    // A masked QLineEdit keeps the mask's separators in text() even when nothing was typed, so the
    // test has to be made on the digits.
    if (digitos.isEmpty())
        return;
    servico_.GravaTextoLivre(q->QstId, PrimeiraTabela(), digitos);
}

// Relies on tabelaMemo_ already naming the box's table. A question with no stored answer gets an
// empty box.
void TformQuestoes::PreencheMemo()
{
    const TQuestao *q = QuestaoAtual();
    if (!q || !memo_)
        return;
    const auto atual = servico_.RespostaAtual(q->QstId, tabelaMemo_);
    memo_->setPlainText(atual ? atual->Valor : QString());
}

void TformQuestoes::btnClearMemoClick()
{
    if (!memo_)
        return;
    // Declining keeps the text; the focus goes back to the box either way.
    if (ConfirmaApagar(QStringLiteral("Este procedimento irá apagar todo o texto!")))
        memo_->clear();
    // The text, empty or not, is stored when the box loses the focus.
    memo_->setFocus();
}

// Grids are passed over here, since their cells are stored through OnValidateCell. The store runs
// under runGuarded, whereas GravaPendente calls the same two methods directly so that an exception
// reaches its caller.
void TformQuestoes::ControleDeixado(QObject *o)
{
    if (o != memo_ && o != mascara_)
        return;
    const bool memo = o == memo_;
    vek::ui::runGuarded([this, memo] { memo ? Memo1Exit() : MaskEdit1Exit(); }, this);
}

// --- closing ------------------------------------------------------------------------------

// The box being typed in, the edit or the grid cell: its text is stored first
// (a failure keeps the window open).
bool TformQuestoes::GravaPendente()
{
    // The null test matters because memo_ and mascara_ are null when not built, and a null focus
    // would compare equal to them.
    QWidget *foco = focusWidget();
    if (foco && foco == memo_)
        Memo1Exit();
    else if (foco && foco == mascara_)
        MaskEdit1Exit();
    else if (DaGrade(foco))
        StringGrid1Exit();
    return true; // a refusal throws, which keeps the window open
}

// --- the controls built at run time -----------------------------------------------------------

QWidget *TformQuestoes::Adiciona(QWidget *w, Construido tipo)
{
    return construidos_.Adiciona(w, tipo);
}

void TformQuestoes::Retira(std::initializer_list<Construido> tipos)
{
    // The filter comes off before anything else, so a control on its way out no longer reports its
    // events to this window.
    construidos_.Retira(tipos, [this](QWidget *w) {
        w->removeEventFilter(this);
        if (w == memo_) {
            memo_ = nullptr;
            btnClearMemo->hide();
        }
        if (w == mascara_)
            mascara_ = nullptr;
        EsqueceSimNao(w);
        // The slot is emptied, not erased, because a grid's index must go on matching its entry in
        // layouts_. The cast gives std::replace two values of the same type.
        std::replace(grades_.begin(), grades_.end(), w, static_cast<QWidget *>(nullptr));
    });
}

void TformQuestoes::RetiraTudo()
{
    Retira({Construido::BotaoExtra, Construido::Radio, Construido::Rotulo, Construido::Memo, Construido::Grade,
            Construido::Mascara});
    // Retira leaves null slots behind; dropping them makes Grade and the loops over grades_ find
    // no tables at all.
    grades_.clear();
}

void TformQuestoes::RetiraDetalhe()
{
    Retira({Construido::BotaoExtra, Construido::Rotulo, Construido::Memo, Construido::Grade, Construido::Mascara});
    grades_.clear();
}

// Runs in three steps, each needing the one before: widen the grids, fit the box around the
// controls, then widen the window around the box. A grid is never made narrower here.
void TformQuestoes::AjustaArea()
{
    // A grid shows its columns whole.
    for (QWidget *w : grades_)
        if (auto *g = qobject_cast<TKervoStringGrid *>(w))
            g->resize(std::max(g->width(), LarguraParaColunas(g)), g->height());
    const QRect r = construidos_.Extensao(QRect(0, 0, LarguraAreaQuestoes - 4, AlturaAreaQuestoes - 4));
    caixa_->resize(r.width(), r.height());
    // The window grows, as far as the screen allows, until the area needs no
    // sideways scrolling; it keeps that width while it is open.
    const int antes = width();
    // With a scroll area 646 wide and contents needing 700, 54 more pixels are asked for.
    AlargaMoldura(this, LarguraParaConteudo(rolagem_, rolagem_->size(), caixa_->size()) - rolagem_->width());
    // The growth is measured, not assumed, because the screen may allow less than was asked: if
    // only 30 of 54 were granted, the panel, the text and the scroll area each widen by 30 and
    // still fit the window.
    if (const int cresceu = width() - antes; cresceu > 0) {
        for (QWidget *w : {painel_, static_cast<QWidget *>(texto_), static_cast<QWidget *>(rolagem_)})
            w->resize(w->width() + cresceu, w->height());
    }
}
