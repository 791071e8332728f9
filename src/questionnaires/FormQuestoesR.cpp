/*
 * Runs the risk questionnaire window, which builds an answer area for the current question from
 * its tables and stores what the user enters there. ConstroiArea clears the previous controls,
 * obtains a TAreaRisco describing the widgets, and CriaWidgets turns each entry into controls
 * inside caixa_; for a yes/no question AplicaSimNao does this once an answer is known. Check
 * boxes, radio groups and scales store on the click, the memo when it is left, and grid cells when
 * the user leaves the cell. Both area_ and tabelas_ must be filled before CriaWidgets, because
 * CriaGrid reads them. Built controls are registered through Adiciona and dropped through Retira,
 * which also clears the pointers kept to them.
 */
#include "questionnaires/FormQuestoesR.h"

#include "frame/BotaoExclusao.h"
#include "frame/Global.h"
#include "frame/KERVOGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TypingLimit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include <algorithm>

namespace {

// The answer box's outer size; the controls are laid out in 4 pixels less each way, 642 by 246.
constexpr int LarguraCaixaRiscos = 646, AlturaCaixaRiscos = 250;
constexpr int TopoBotoesRiscos = 367;

QFont NegritoRiscos(QFont f, int pontos = 0)
{
    // f is a copy, so the caller's font is untouched; with pontos at 0 the point size stays as it
    // was.
    f.setBold(true);
    if (pontos)
        f.setPointSize(pontos);
    return f;
}

// A caption longer than 100 characters takes a second line.
bool LegendaLonga(const QString &s)
{
    // Exactly 100 characters still count as one line; 101 is the first length that gets the extra
    // height.
    return s.size() > 100;
}

} // namespace

void AbreQuestoesRiscos(int tipoQuestionario)
{
    // The window lives on the stack, so it is destroyed when this function returns after the
    // dialog ends.
    TformQuestoesR janela(DonoFormularios(), EmpresaAtual, MesAnoAtual, MercadoAtual,
                          QuestionarioRiscos(tipoQuestionario));
    vek::ui::execDialog(&janela);
}

TformQuestoesR::TformQuestoesR(QWidget *owner, const QString &empresa, QDate mesAno, int mercado, int questionario)
    : TJanelaQuestoes(owner, empresa, mesAno, mercado, questionario,
                      {"grdQuestoes", {8, 16, 94, 348}, true, true, "pnlQuestoes", {102, 16, 650, 349}, "memoQuestoes",
                       {2, 2, LarguraCaixaRiscos, 95}, true, {2, 97, LarguraCaixaRiscos, AlturaCaixaRiscos},
                       {LarguraCaixaRiscos - 4, AlturaCaixaRiscos - 4}}),
      respostas_(servico_)
{
    setObjectName(QStringLiteral("formQuestoesR"));
    Posicao = RegraPosicao::CentroPrincipal;
    setWindowTitle(QStringLiteral("Questionário de Riscos"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(759, 401);

    texto_->setFrameShape(QFrame::NoFrame);
    texto_->setFont(NegritoRiscos(font(), 12));
    rolagem_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    lblQuestao->setGeometry(468, 2, 160, 26);
    lblQuestao->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblQuestao->setFont(NegritoRiscos(font(), 15));
    lblQuestao->setStyleSheet(QStringLiteral("color: maroon;"));
    lblQuestao1 = new QLabel(QStringLiteral("O organograma da empresa e o holding devem ser informados no Quadro 1 - "
                                            "Dados Cadastrais."),
                             caixa_);
    lblQuestao1->setObjectName(QStringLiteral("lblQuestao1"));
    lblQuestao1->setGeometry(40, 48, 560, 60);
    lblQuestao1->setWordWrap(true);
    lblQuestao1->setFont(NegritoRiscos(font(), 12));
    lblQuestao1->hide();

    // Auto-default is switched off so that Enter in an answer control does not press one of these
    // buttons.
    auto botao = [](QWidget *pai, const char *nome, const QString &texto, QRect r, const QString &dica) {
        auto *b = new QPushButton(texto, pai);
        b->setObjectName(QString::fromLatin1(nome));
        b->setGeometry(r);
        b->setToolTip(dica);
        b->setAutoDefault(false);
        QFont f = b->font();
        f.setPointSize(8);
        b->setFont(f);
        return b;
    };
    // Beside the attachment grids (placed with them).
    btnorg = botao(caixa_, "btnorg", QStringLiteral("Selecionar Organograma Empresa"), {392, 100, 196, 25}, {});
    btnholding = botao(caixa_, "btnholding", QStringLiteral("Selecionar Organograma Holding"), {392, 220, 196, 25}, {});
    btnLimpa0 = botao(caixa_, "btnLimpa0", QStringLiteral("Limpa"), {591, 100, 48, 25}, {});
    btnLimpa1 = botao(caixa_, "btnLimpa1", QStringLiteral("Limpa"), {591, 220, 48, 25}, {});
    for (QPushButton *b : {btnorg, btnholding, btnLimpa0, btnLimpa1})
        b->hide();
    btnImportar = botao(this, "btnImportar", QStringLiteral("Copiar do Mês Anterior"), {8, TopoBotoesRiscos, 140, 29},
                        QStringLiteral("Copiar respostas do mês anterior"));
    btnClearMemo = botao(this, "btnClearMemo", QStringLiteral("Limpa conteúdo"), {588, TopoBotoesRiscos, 85, 29},
                         QStringLiteral("Limpa o texto digitado"));
    // Placed on the same spot as btnClearMemo. PosicionaClearMemo moves that one to the left when
    // both are to be seen.
    btnlimpaCh = botao(this, "btnlimpaCh", QStringLiteral("Limpa sim/não"), {588, TopoBotoesRiscos, 85, 29},
                       QStringLiteral("Desmarca respostas sim/não"));
    btnSair = botao(this, "btnSair", QStringLiteral("Sair"), {677, TopoBotoesRiscos, 75, 29}, {});
    new TFileiraBotoes(this, {btnClearMemo, btnlimpaCh, btnSair}, 752);
    btnClearMemo->hide();
    btnlimpaCh->hide();

    vek::ui::connectGuarded(btnorg, &QPushButton::clicked, this, [this] { SelecionaAnexo(0); });
    vek::ui::connectGuarded(btnholding, &QPushButton::clicked, this, [this] { SelecionaAnexo(1); });
    for (QPushButton *b : {btnLimpa0, btnLimpa1, btnClearMemo, btnlimpaCh})
        MarcaBotaoExclusao(b);
    vek::ui::connectGuarded(btnLimpa0, &QPushButton::clicked, this, [this] { LimpaAnexo(0); });
    vek::ui::connectGuarded(btnLimpa1, &QPushButton::clicked, this, [this] { LimpaAnexo(1); });
    vek::ui::connectGuarded(btnImportar, &QPushButton::clicked, this, [this] { btnImportarClick(); });
    vek::ui::connectGuarded(btnClearMemo, &QPushButton::clicked, this, [this] { btnClearMemoClick(); });
    vek::ui::connectGuarded(btnlimpaCh, &QPushButton::clicked, this, [this] { btnlimpaChClick(); });
    vek::ui::connectGuarded(btnSair, &QPushButton::clicked, this, [this] {
        setResult(1);
        close();
    });
}

TformQuestoesR::~TformQuestoesR()
{
    // The built controls go first, so that none reports a lost focus to a half-gone window.
    RetiraTudo();
}

// --- the question list ----------------------------------------------------------------------

void TformQuestoesR::FormShow()
{
    // cursor_ is the top, inside caixa_, of the next label, check box or radio group; each of them
    // moves it down. It is set before the base class shows the window, since a question may be
    // built from there.
    cursor_ = 30;
    TJanelaQuestoes::FormShow();
    btnImportar->show();
    VerificaVigQuestao1();
}

void TformQuestoesR::SemQuestoes()
{
    // With no question left to show, the text and the answer box return to the sizes given in the
    // constructor, undoing the ones ConstroiArea chose.
    RetiraTudo();
    texto_->setGeometry(2, 2, LarguraCaixaRiscos, 95);
    rolagem_->setGeometry(2, 97, LarguraCaixaRiscos, AlturaCaixaRiscos);
}

// Needs a current question, as its legend is read without a check. The number label lies over the
// right end of the question text and is raised to stay readable.
void TformQuestoesR::QuestaoMostrada()
{
    lblQuestao->setText(QuestaoAtual()->Legenda());
    lblQuestao->raise();
    VerificaVigQuestao1();
    lista_->setFocus();
}

// Answers left empty go with the question, unless one of its cells was entered.
void TformQuestoesR::AntesDeSair()
{
    // The pending store comes first for two reasons: a value just typed must not count as empty,
    // and storing a grid cell may itself set gradeTocada_, which the test below reads.
    GravaCelulaPendente();
    if (const TQuestao *q = QuestaoAtual(); q && !gradeTocada_)
        servico_.ApagaRespostasVazias(q->QstId);
}

void TformQuestoesR::ConstroiArea()
{
    // Question 47's text is short: its memo's caption needs the room.
    const int alto = QuestaoAtual()->QstId == QuestaoCoberturas ? 40 : 95;
    // Text and answer box share a fixed height: the box starts at alto + 2 and ends at 349. With
    // alto 95 it is 97 + 252, with alto 40 it is 42 + 307.
    texto_->setGeometry(2, 2, LarguraCaixaRiscos, alto);
    rolagem_->setGeometry(2, alto + 2, LarguraCaixaRiscos, 347 - alto);
    // Hidden for each question and shown again only by CriaRadioButtons, so a question without
    // yes/no never offers it.
    btnlimpaCh->hide();
    RetiraTudo();
    AbreTabelas();
    // From here on gradeTocada_ speaks of the new question only; AntesDeSair uses it to decide
    // whether empty answers are deleted.
    gradeTocada_ = false;
    // The first table alone decides whether the attachment buttons are shown; CriaGrid later moves
    // them beside their grids.
    const bool anexo = !tabelas_.empty() && TipoTabela(tabelas_.front(), tiporisco::Anexo);
    for (QPushButton *b : {btnorg, btnholding, btnLimpa0, btnLimpa1})
        b->setVisible(anexo);
    const TQuestao &q = *QuestaoAtual();
    area_ = {};
    // A yes/no question without a stored answer gets the radio buttons alone; the other controls
    // wait for SimNaoClicado. A value of SimNao other than "S" or "N" builds nothing.
    if (q.SimNao == QLatin1String("S")) {
        CriaRadioButtons();
        if (const auto resposta = servico_.SimNao(q.QstId); resposta && !resposta->isEmpty()) {
            // The stored answer is shown, nothing is deleted.
            const bool sim = *resposta == QLatin1String("S");
            (sim ? rbSim_ : rbNao_)->setChecked(true);
            // AplicaSimNao only rebuilds the controls. The write, RespondeSimNao, belongs to
            // SimNaoClicado and is not wanted while loading.
            AplicaSimNao(sim);
        }
    } else if (q.SimNao == QLatin1String("N")) {
        // A failure while describing or building the area reaches the user as one general message
        // instead of its own text.
        try {
            area_ = AreaSemSimNao(q, tabelas_);
            CriaWidgets(area_);
        } catch (const vek::Exception &) {
            throw EVekError(QStringLiteral("Ocorreu um erro na criação da pergunta"));
        }
    }
    // Comes last because the position depends on whether CriaRadioButtons has shown btnlimpaCh.
    PosicionaClearMemo();
}

void TformQuestoesR::PosicionaClearMemo()
{
    // 501 puts the 85 wide button 2 pixels left of btnlimpaCh at 588. isVisibleTo is asked rather
    // than isVisible, which would be false for every child as long as the window itself is not on
    // screen.
    btnClearMemo->move(btnlimpaCh->isVisibleTo(this) ? 501 : 588, TopoBotoesRiscos);
}

// Question 17, the organogram: its pictures go with the registration data.
void TformQuestoesR::VerificaVigQuestao1()
{
    const TQuestao *q = QuestaoAtual();
    if (q && q->QstId == QuestaoOrganograma) {
        // CriaGrid may already have built grids for this question, so they are taken away after
        // the fact and the note in lblQuestao1 is shown in their place.
        Retira({Construido::Grade});
        for (QPushButton *b : {btnorg, btnholding, btnLimpa0, btnLimpa1})
            b->hide();
        lblQuestao1->show();
    } else {
        lblQuestao1->hide();
    }
}

// --- the yes/no answer ----------------------------------------------------------------------

void TformQuestoesR::CriaRadioButtons()
{
    // A click on the button already selected changes nothing.
    CriaSimNao([this](QWidget *rb) { Adiciona(rb, Construido::SimNao); });
    btnlimpaCh->show();
}

void TformQuestoesR::SimNaoClicado(bool sim)
{
    const TQuestao *q = QuestaoAtual();
    if (!q)
        return;
    // Stored before anything else, because AplicaSimNao removes the memo and grids and a text
    // still being typed would go with them.
    GravaCelulaPendente();
    // When the answer is not accepted the area stays as it is.
    if (!respostas_.RespondeSimNao(q->QstId, sim))
        return;
    AplicaSimNao(sim);
}

// Rebuilds everything below the radio buttons for the given answer. Construido::SimNao is missing
// from the Retira list on purpose: the buttons just clicked have to survive.
void TformQuestoesR::AplicaSimNao(std::optional<bool> sim)
{
    const TQuestao *q = QuestaoAtual();
    cursor_ = 30;
    PosicionaClearMemo();
    Retira({Construido::Rotulo, Construido::CheckBox, Construido::RadioGroup, Construido::Escala, Construido::Memo,
            Construido::Grade});
    // The type of cell (1, 1) of the first table helps AreaSimNao choose the widgets; it is empty
    // when the question has no tables.
    const QString tipo11 =
        tabelas_.empty() ? QString() : ControlaColunasLinhas(servico_.Conexao(), tabelas_.front().TqtId, 1, 1).Tipo;
    area_ = AreaSimNao(*q, tabelas_, sim, tipo11);
    CriaWidgets(area_);
}

// Builds the widgets in the order of the list, which is also their order down the page for those
// placed by cursor_. Grades stands for all grids together, so CriaGrid takes no widget and works
// from tabelas_ and area_.
void TformQuestoesR::CriaWidgets(const TAreaRisco &area)
{
    radioGroups_ = 0;
    for (const TWidgetRisco &w : area.Widgets)
        switch (w.Tipo) {
        case WidgetRisco::Rotulo: CriaLabel(w); break;
        case WidgetRisco::CheckBox: CriarCheckBox(w); break;
        case WidgetRisco::RadioGroup: CriaRadioGroup(w); break;
        case WidgetRisco::Escala: CriaCheckList(w); break;
        case WidgetRisco::Memo: CriaMemo(w); break;
        case WidgetRisco::Grades: CriaGrid(); break;
        }
    // A memo that goes with grids stands below the last of them.
    if (memo_ && !grades_.empty()) {
        // The last grid built is the lowest, and the memo and its caption move by the same amount.
        // Example: a grid at 60, 100 high, has its bottom at 159, so base is 167; with the caption
        // at 98 and the memo at 136, desce is 69 and they land at 167 and 205.
        const int base = grades_.back()->geometry().bottom() + 8;
        const int desce = base - std::min(memo_->y(), legendaMemo_ ? legendaMemo_->y() : memo_->y());
        if (desce > 0)
            for (QWidget *w : {static_cast<QWidget *>(memo_), static_cast<QWidget *>(legendaMemo_)})
                if (w)
                    w->move(w->x(), w->y() + desce);
    }
    // The answer area reaches as far as its lowest control.
    const QRect r = construidos_.Extensao(QRect(0, 0, LarguraCaixaRiscos - 4, AlturaCaixaRiscos - 4));
    caixa_->resize(r.width(), r.height());
}

// --- the widgets --------------------------------------------------------------------------

void TformQuestoesR::CriaLabel(const TWidgetRisco &w)
{
    const QString legenda = LegendaRisco(w.Tabela, w.Modo);
    auto *l = new QLabel(legenda, caixa_);
    l->setFont(NegritoRiscos(font()));
    l->setWordWrap(true);
    // Starting with cursor_ at 30, a short caption leaves it at 45 and a long one at 58.
    const int alto = LegendaLonga(legenda) ? 28 : 15;
    l->setGeometry(10, cursor_, 600, alto);
    cursor_ += alto;
    Adiciona(l, Construido::Rotulo);
}

void TformQuestoesR::CriarCheckBox(const TWidgetRisco &w)
{
    const QString legenda = LegendaRisco(w.Tabela, w.Modo);
    auto *c = new QCheckBox(legenda, caixa_);
    c->setObjectName(QStringLiteral("CheckBox%1").arg(w.Tabela.TqtId));
    c->setFont(NegritoRiscos(font()));
    c->setGeometry(10, cursor_, 550, c->sizeHint().height() + 15);
    c->setProperty("tqtid", w.Tabela.TqtId);
    cursor_ += LegendaLonga(legenda) ? 40 : 20;
    // The handler keeps its own copy of the question, so the click is stored for the question this
    // box was built for and does not depend on QuestaoAtual at that moment.
    const TQuestao q = *QuestaoAtual();
    c->setChecked(respostas_.Valor11(q.QstId, w.Tabela.TqtId).trimmed() == QLatin1String("1"));
    // clicked is sent for user clicks only, so putting in the stored state with setChecked writes
    // nothing.
    connect(c, &QCheckBox::clicked, this, [this, c, q, t = w.Tabela.TqtId] {
        vek::ui::runGuarded([&] { respostas_.GravaCheckBox(q.QstId, t, c->isChecked()); }, this);
    });
    Adiciona(c, Construido::CheckBox);
}

void TformQuestoesR::CriaRadioGroup(const TWidgetRisco &w)
{
    const QString legenda = LegendaRisco(w.Tabela, w.Modo);
    auto *l = new QLabel(legenda, caixa_);
    l->setFont(NegritoRiscos(font()));
    l->setWordWrap(true);
    // The label's own height gets 15 more pixels for a long caption, and the group box starts
    // right below it.
    const int alto = l->sizeHint().height() + (LegendaLonga(legenda) ? 15 : 0);
    l->setGeometry(10, cursor_, 550, alto);
    Adiciona(l, Construido::Rotulo);

    auto *g = new QGroupBox(caixa_);
    g->setObjectName(QStringLiteral("RGLabel%1").arg(radioGroups_++));
    g->setFont(NegritoRiscos(font()));
    g->setGeometry(10, cursor_ + alto, 550, 35);
    g->setProperty("tqtid", w.Tabela.TqtId);
    auto *grupo = new QButtonGroup(g);
    const QStringList itens{QStringLiteral("Sim"), QStringLiteral("Não")};
    // The index is also the button's id: 0 is "Sim", 1 is "Não". The handler below relies on this
    // when it passes id == 0.
    for (int i = 0; i < 2; ++i) {
        auto *rb = new QRadioButton(itens[i], g);
        rb->setObjectName(QStringLiteral("item%1").arg(i));
        rb->setGeometry(8 + i * 270, 8, 200, 20);
        grupo->addButton(rb, i);
    }
    const TQuestao q = *QuestaoAtual();
    // A negative item means no usable stored answer, and then neither button is selected.
    if (const int item = ItemRadioGroup(respostas_.Valor11(q.QstId, w.Tabela.TqtId)); item >= 0)
        grupo->button(item)->setChecked(true);
    // idClicked answers to user clicks, not to setChecked, so loading does not store the answer
    // again.
    connect(grupo, &QButtonGroup::idClicked, this, [this, q, t = w.Tabela.TqtId](int id) {
        vek::ui::runGuarded([&] { respostas_.GravaRadioGroup(q.QstId, t, id == 0); }, this);
    });
    cursor_ += LegendaLonga(legenda) ? 80 : 60;
    Adiciona(g, Construido::RadioGroup);
}

// Sits at fixed places, 28 for the caption and 60 for the list, and neither reads nor moves
// cursor_. An earlier scale is removed first, so there is at most one.
void TformQuestoesR::CriaCheckList(const TWidgetRisco &w)
{
    Retira({Construido::Escala});
    auto *l = new QLabel(LegendaRisco(w.Tabela, w.Modo), caixa_);
    l->setFont(NegritoRiscos(font()));
    l->setWordWrap(true);
    l->setGeometry(10, 28, 625, 30);
    Adiciona(l, Construido::Rotulo);

    auto *lista = new QListWidget(caixa_);
    lista->setObjectName(QStringLiteral("CheckListBox1"));
    lista->setFlow(QListView::LeftToRight);
    lista->setGeometry(10, 60, 200, 22);
    const QStringList itens = ItensEscala(w);
    for (const QString &i : itens) {
        auto *it = new QListWidgetItem(i, lista);
        // Without the selectable flag an item can be ticked but not highlighted as a selection.
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
        it->setSizeHint(QSize(32, 18));
    }
    const TQuestao q = *QuestaoAtual();
    // Must stay ahead of the connect below: itemChanged is sent for changes made by code too, and
    // loading would otherwise write the answer back.
    if (const int item = ItemEscala(w, respostas_.Valor11(q.QstId, w.Tabela.TqtId)); item >= 0)
        lista->item(item)->setCheckState(Qt::Checked);
    // One item ticked at a time; the ticked item is the answer.
    connect(lista, &QListWidget::itemChanged, this, [this, lista, q, t = w.Tabela.TqtId](QListWidgetItem *mudou) {
        if (mudou->checkState() != Qt::Checked)
            return;
        // Unticking the others would send itemChanged for each of them and call this handler
        // again; signals stay blocked until the store is done. What is stored is the item's text,
        // not its index.
        const QSignalBlocker bloqueio(lista);
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i) != mudou)
                lista->item(i)->setCheckState(Qt::Unchecked);
        vek::ui::runGuarded([&] { respostas_.Grava11(q.QstId, t, mudou->text()); }, this);
    });
    Adiciona(lista, Construido::Escala);
}

void TformQuestoesR::CriaMemo(const TWidgetRisco &w)
{
    // Keeps a single memo at a time; Retira also sets memo_ to null before the new one is created.
    Retira({Construido::Memo});
    const bool alto = w.Tabela.TqtId == TabelaMemoAlto;
    const int altura = alto ? 160 : 110;
    memo_ = new QPlainTextEdit(caixa_);
    memo_->setObjectName(QStringLiteral("Memo1"));
    QFont f(QStringLiteral("Courier New"));
    memo_->setFont(f);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Centred and set against the bottom of the 246 high area. The normal memo lands at x 18, y
    // 246 - 110 = 136, the tall one at y 246 - 160 = 86.
    memo_->setGeometry((LarguraCaixaRiscos - 4 - 605) / 2, std::max(45, AlturaCaixaRiscos - 4 - altura), 605, altura);
    memo_->installEventFilter(this);
    tabelaMemo_ = w.Tabela.TqtId;
    const TQuestao &q = *QuestaoAtual();
    // The stored text goes in before textChanged is connected, so opening a question does not
    // bring up the length warning.
    memo_->setPlainText(respostas_.Valor11(q.QstId, tabelaMemo_));
    vek::ui::limitTyping(memo_, LimiteMemoRisco); // before the warning, which reads what it leaves
    connect(memo_, &QPlainTextEdit::textChanged, this, [this] { vek::ui::runGuarded([this] { Memo1Change(); }, this); });
    Adiciona(memo_, Construido::Memo);

    QString legenda = LegendaRisco(w.Tabela, w.Modo);
    // A memo without a caption leaves this null, which CriaWidgets checks before it moves the
    // pair.
    legendaMemo_ = nullptr;
    if (q.QstId == QuestaoCoberturas)
        legenda = LegendaCoberturas() + legenda;
    if (!legenda.isEmpty()) {
        auto *l = new QLabel(legenda, caixa_);
        l->setFont(NegritoRiscos(font()));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (q.QstId == QuestaoCoberturas) {
            // At least 170 high, as high as the eleven lines and the caption need.
            l->setGeometry(10, 12, 500, std::max(170, l->heightForWidth(500)));
            // With the caption at its least height of 170, its bottom is 181 and the memo starts
            // at 187; a higher caption pushes it further down.
            memo_->move(memo_->x(), l->geometry().bottom() + 6);
        }
        else if (alto)
            l->setGeometry(memo_->x(), 40 - 45 + 5, 625, 45);
        else
            l->setGeometry(10, std::max(0, memo_->y() - 38), 615, 35);
        legendaMemo_ = l;
        Adiciona(l, Construido::Rotulo);
    }
    // Its counterpart is in Retira, which hides the button when the memo goes.
    btnClearMemo->show();
}

// Only warns; the text is stored by Memo1Exit when the memo is left.
void TformQuestoesR::Memo1Change()
{
    if (!memo_)
        return;
    if (MemoExcedeLimite(memo_->toPlainText()))
        vek::ui::messageBox(QStringLiteral("Este texto excedeu ao limite máximo de caracteres!"),
                            vek::ui::MessageType::Warning, vek::ui::Buttons::Ok, QStringLiteral("Atenção"), this);
}

// Stores the whole text, changed or not, under the table the memo was built for. ControleDeixado
// calls it guarded, GravaCelulaPendente directly, so there an error goes on to the caller.
void TformQuestoesR::Memo1Exit()
{
    const TQuestao *q = QuestaoAtual();
    if (q && memo_)
        respostas_.Grava11(q->QstId, tabelaMemo_, memo_->toPlainText());
}

void TformQuestoesR::CriaGrid()
{
    Retira({Construido::Grade});
    std::vector<TTabelaQuestao> tabelas;
    // Label and memo tables have widgets of their own and get no grid.
    for (const TTabelaQuestao &t : tabelas_)
        if (!TipoTabela(t, tiporisco::Rotulo) && !TipoTabela(t, tiporisco::Memo))
            tabelas.push_back(t);
    layouts_.clear();
    // Tables without a layout are skipped, so layouts_ is numbered by grid and not by table. Since
    // each layout gets exactly one grid, layouts_[i] describes grades_[i]; the cell and attachment
    // methods depend on that.
    for (const auto &l : LayoutGrades(servico_.Conexao(), tabelas))
        if (l)
            layouts_.push_back(*l);
    const TQuestao &q = *QuestaoAtual();
    const TCelulasQuestao celulas(servico_, q.QstId);
    const TWidgetRisco *w = area_.Primeiro(WidgetRisco::Grades);
    const QChar modo = w ? w->Modo : QLatin1Char('V');
    int topo = 0;
    for (size_t i = 0; i < layouts_.size(); ++i) {
        const TLayoutGrade &lay = layouts_[i];
        const bool anexo = TipoTabela(lay.Tabela, tiporisco::Anexo);
        const bool larga = lay.Tabela.TqtId == TabelaMemoAlto;
        // Room for the heading row, the data rows and one spare: 4 rows give 120 pixels.
        const int altura = (lay.Linhas() + 2) * 20;
        // Attachment grids leave room for their caption and, to the right, their buttons.
        topo = i == 0 ? (anexo ? 35 : 60) : topo + 20;
        auto *g = new TKervoStringGrid(caixa_);
        g->setObjectName(QStringLiteral("StringGrid%1").arg(i + 1));
        QFont f = g->font();
        f.setPointSize(7);
        g->setFont(f);
        g->SetColCount(lay.Colunas() + 1);
        g->SetRowCount(lay.Linhas() + 1);
        g->horizontalHeader()->setDefaultSectionSize(anexo ? 498 : 80);
        g->verticalHeader()->setDefaultSectionSize(larga ? 30 : 18);
        g->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goColSizing | goEditing
                      | goAlwaysShowEditor);
        g->setGeometry(10, topo, anexo ? 380 : 615, altura);
        // Row 0 and column 0 hold the headings and answers start at 1, while the title and width
        // lists start at 0, hence the - 1.
        for (int c = 1; c <= lay.Colunas(); ++c) {
            g->SetCells(c, 0, lay.TitulosColunas[c - 1]);
            // A long heading widens its column.
            g->setColumnWidth(c, anexo ? 266 : lay.LargurasColunas[size_t(c - 1)]);
        }
        for (int r = 1; r <= lay.Linhas(); ++r)
            g->SetCells(0, r, lay.TitulosLinhas[r - 1]);
        g->setColumnWidth(0, anexo ? 110 : 210);
        // Only the first two attachment grids have buttons: the first goes with btnorg and
        // btnLimpa0, the second with btnholding and btnLimpa1.
        if (anexo && i < 2) {
            (i == 0 ? btnorg : btnholding)->move(392, topo + 18);
            (i == 0 ? btnLimpa0 : btnLimpa1)->move(591, topo + 18);
        }
        // This table has its own widths, replacing those set above; the minimum keeps the loop
        // within the columns that exist.
        if (larga) {
            static const int largurasAltas[] = {10, 30, 567};
            for (int c = 0; c < std::min(3, g->ColCount()); ++c)
                g->setColumnWidth(c, largurasAltas[c]);
        }
        for (int c = 1; c <= lay.Colunas(); ++c)
            for (int r = 1; r <= lay.Linhas(); ++r)
                g->SetCells(c, r, celulas.Carrega(lay.Tabela.TqtId, c, r));
        g->OnValidateCell = [this](QObject *s, int c, int r, const QString &v) {
            return StringGrid1SelectCell(static_cast<TKervoStringGrid *>(s), c, r, v);
        };
        // An attachment is chosen with its button, never typed; question 17 takes none.
        g->setEnabled(!anexo && q.QstId != QuestaoOrganograma);
        g->installEventFilter(this);
        // In Qt's item views the mouse events arrive at the viewport, so a filter on the grid
        // alone would not see them.
        g->viewport()->installEventFilter(this);
        Adiciona(g, Construido::Grade);
        grades_.push_back(g);

        auto *legenda = new QLabel(LegendaRisco(lay.Tabela, modo), caixa_);
        legenda->setGeometry(10, topo - 15, 615, 15);
        Adiciona(legenda, Construido::Rotulo);
        topo += altura;
    }
}

// The user leaves cell (ACol, ARow): it is checked and stored at once, a "0"
// as "0,00", an emptied cell deleting its answer. A refused cell keeps the
// user where it is.
bool TformQuestoesR::StringGrid1SelectCell(TKervoStringGrid *grade, int ACol, int ARow, const QString &valor)
{
    // The position found in grades_ selects the layout. An unknown grid, no question, or a store
    // already under way accepts the cell without writing.
    const auto it = std::find(grades_.begin(), grades_.end(), grade);
    const TQuestao *q = QuestaoAtual();
    if (it == grades_.end() || !q || gravandoCelula_)
        return true;
    const TLayoutGrade &lay = layouts_[size_t(it - grades_.begin())];
    // Heading cells and cells outside the layout hold no answer.
    if (ACol < 1 || ARow < 1 || ACol > lay.Colunas() || ARow > lay.Linhas())
        return true;
    // Set before the text is compared, so merely passing through a cell is enough to keep
    // AntesDeSair from deleting empty answers.
    gradeTocada_ = true;
    // Left showing what its load (or its last store) put in: the stored answer stays.
    if (grade->MostraTextoPosto(ACol, ARow, valor))
        return true;
    gravandoCelula_ = true;
    // Releases the flag on every way out, exceptions included; left set, it would stop all later
    // cells from being stored.
    struct Solta {
        bool &f;
        ~Solta() { f = false; }
    } solta{gravandoCelula_};
    return vek::ui::runGuarded(
        [&] {
            TCelulasQuestao celulas(servico_, q->QstId);
            const QString mostrado = celulas.Sai(lay.Tabela.TqtId, ACol, ARow, valor);
            grade->SetCells(ACol, ARow, mostrado);
            // An open editor keeps its own text apart from the cell. Without this, a typed "0"
            // would still show there after the cell became "0,00", and the next pass would take
            // the old text.
            if (grade->Col() == ACol && grade->Row() == ARow)
                if (QLineEdit *e = EditorAbertoDaGrade(grade); e && e->text() != mostrado)
                    e->setText(mostrado);
        },
        this);
}

// What the focused control holds and has not stored yet: the memo's text, the
// grid cell being typed.
bool TformQuestoesR::GravaCelulaPendente()
{
    QWidget *foco = focusWidget();
    // With the memo focused nothing else is looked at, and the result is true.
    if (foco && foco == memo_) {
        Memo1Exit();
        return true;
    }
    bool gravou = true;
    // A grid counts if it or a child of it has the focus, or if it still holds pending text after
    // the focus went elsewhere.
    for (TKervoStringGrid *g : grades_)
        if (g == foco || g->isAncestorOf(foco) || TextoPendente(g)) {
            const QLineEdit *e = EditorAbertoDaGrade(g);
            // The call stands before && so that it runs for each such grid even after an earlier
            // one was refused. With no open editor the cell's own text is taken.
            gravou = StringGrid1SelectCell(g, g->Col(), g->Row(), e ? e->text() : g->Cells(g->Col(), g->Row())) && gravou;
        }
    return gravou;
}

// --- the buttons ----------------------------------------------------------------------------

void TformQuestoesR::btnClearMemoClick()
{
    if (!memo_)
        return;
    if (!ConfirmaApagar(QStringLiteral("Este procedimento irá apagar todo o texto!")))
        return;
    {
        // Keeps the clearing from raising textChanged and with it the length check; the stored
        // answer is dealt with explicitly just below.
        const QSignalBlocker bloqueio(memo_);
        memo_->clear();
    }
    respostas_.LimpaConteudo(QuestaoAtual()->QstId, tabelaMemo_);
    memo_->setFocus();
}

void TformQuestoesR::btnlimpaChClick()
{
    if (!LimpaSimNaoConfirmado())
        return;
    // Removes the old radio buttons too, so the new pair starts with neither selected. tabelas_
    // stays filled, ready for the next answer to build from.
    RetiraTudo();
    CriaRadioButtons();
    area_ = {};
    PosicionaClearMemo();
}

// i is the position among the grids, 0 for the organogram and 1 for the holding. Nothing happens
// when that grid does not exist or the file choice is cancelled.
void TformQuestoesR::SelecionaAnexo(size_t i)
{
    TKervoStringGrid *g = Grade(i);
    const TQuestao *q = QuestaoAtual();
    if (!g || !q)
        return;
    const QString arquivo = vek::ui::chooseOpenFile(
        QString(), QCoreApplication::applicationDirPath(),
        QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)"), this);
    if (arquivo.isEmpty())
        return;
    // Only the path is kept; the picture is not read.
    respostas_.Grava11(q->QstId, layouts_[i].Tabela.TqtId, arquivo);
    // The grid is disabled for typing, so the cell is filled here, and only after the store: if
    // that throws, the old path stays in view.
    g->SetCells(1, 1, arquivo);
}

void TformQuestoesR::LimpaAnexo(size_t i)
{
    TKervoStringGrid *g = Grade(i);
    const TQuestao *q = QuestaoAtual();
    // The emptiness test comes before the question, so the user is asked only when there is an
    // attachment to delete.
    if (!g || !q || g->Cells(1, 1).isEmpty()
        || !ConfirmaExclusao(QStringLiteral("O anexo informado será apagado. Deseja prosseguir?"), this))
        return;
    respostas_.Grava11(q->QstId, layouts_[i].Tabela.TqtId, QString());
    g->SetCells(1, 1, QString());
}

void TformQuestoesR::btnImportarClick()
{
    // What is still being typed is stored before the copy, not after it, where it could land on
    // top of the copied answers.
    GravaCelulaPendente();
    if (!CopiaMesAnterior(servico_.Conexao(), servico_.Empresa(), questionario_, servico_.MesAno(), this))
        return;
    // The copied answers are shown from the first question; nothing of the
    // replaced month is cleaned up.
    atual_ = -1;
    VaiParaQuestao(0);
}

// --- events and closing -------------------------------------------------------------------

bool TformQuestoesR::DaGrade(const QObject *o) const
{
    return std::any_of(grades_.begin(), grades_.end(), [o](const TKervoStringGrid *g) { return ParteDe(g, o); });
}

bool TformQuestoesR::CelulaDeNumero(const QObject *o) const
{
    for (size_t i = 0; i < grades_.size(); ++i)
        if (ParteDe(grades_[i], o))
            return QuestaoAtual()
                   && ::CelulaDeNumero(servico_.Conexao(), QuestaoAtual()->QstId, layouts_[i].Tabela.TqtId,
                                       grades_[i]->Col(), grades_[i]->Row());
    return false;
}

void TformQuestoesR::ControleDeixado(QObject *o)
{
    // Only the memo needs this: grid cells are stored through OnValidateCell and the other
    // controls on their click.
    if (memo_ && o == memo_)
        vek::ui::runGuarded([this] { Memo1Exit(); }, this);
}

// --- the controls built at run time -----------------------------------------------------------

QWidget *TformQuestoesR::Adiciona(QWidget *w, Construido tipo)
{
    // The type given here is what Retira later selects by, and CriaWidgets sizes caixa_ from the
    // same collection, so each built control has to pass through here.
    return construidos_.Adiciona(w, tipo);
}

void TformQuestoesR::Retira(std::initializer_list<Construido> tipos)
{
    // Runs for each control taken out and drops what the window still holds to it. A new member
    // pointing to a built control must be cleared here as well, or it would be left dangling.
    construidos_.Retira(tipos, [this](QWidget *w) {
        w->removeEventFilter(this);
        if (w == memo_) {
            memo_ = nullptr;
            tabelaMemo_ = 0;
            btnClearMemo->hide();
        }
        if (w == legendaMemo_)
            legendaMemo_ = nullptr;
        EsqueceSimNao(w);
        grades_.erase(std::remove(grades_.begin(), grades_.end(), w), grades_.end());
    });
}

void TformQuestoesR::RetiraTudo()
{
    // Names every kind of control built here. layouts_ is emptied along with the grids because the
    // two lists are read by the same index.
    Retira({Construido::SimNao, Construido::Rotulo, Construido::CheckBox, Construido::RadioGroup, Construido::Escala,
            Construido::Memo, Construido::Grade});
    layouts_.clear();
}
