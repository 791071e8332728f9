/*
 * Shows questionnaire pages made of one or more grids stacked in a column, each with its buttons,
 * and keeps every widget in step with the grid model behind it. A page is built from a definition;
 * Carrega fills the models and Mostra copies them to the widgets, while typing, cell selection and
 * button clicks travel back to the model through callbacks. The flag mostrando of a part marks
 * changes made by the program, so that they are not taken for the user's. Contexto hands each grid
 * operation the question, the sub-answer and the page's other grids. Open editors are confirmed
 * before a save or a button's action, which would otherwise miss the text being typed.
 */
#include "questionnaires/PaginaGrade.h"

#include "frame/BotaoExclusao.h"
#include "frame/ColunasFixas.h"
#include "frame/Global.h"
#include "frame/KERVOGrid.h"
#include "platform/data/DataSet.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "questionnaires/IncluiCGC.h"
#include "questionnaires/Questionario.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace paginagrade_detail {

// The panel of a grid is 150 + 25 + 8 = 183 high: buttons start at 154, four below the grid, and
// end at 179.
constexpr int AlturaGrade = 150;
constexpr int AlturaBotao = 25;
constexpr int LarguraBotao = 125;

} // namespace paginagrade_detail

// The parts and their callbacks keep pointers into the definitions, so def and those chained to it
// must outlive the page.
TPaginaGrade::TPaginaGrade(TfrmQuestionario &janela, QWidget *pagina, const TPaginaGradeDef &def)
    : janela_(janela), pagina_(pagina), def_(def)
{
    auto *raiz = new QVBoxLayout(pagina);
    raiz->setContentsMargins(0, 0, 0, 0);
    lblTitulo_ = new QLabel(pagina);
    lblTitulo_->setObjectName(QStringLiteral("lblTitulo") + QLatin1String(def.Pagina));
    lblTitulo_->setWordWrap(true);
    raiz->addWidget(lblTitulo_);

    // The sub-question widgets are created only for definitions that have one; code that touches
    // them must stay behind the same test.
    if (def.SubQuestao) {
        pnlSub_ = new QWidget(pagina);
        pnlSub_->setObjectName(QStringLiteral("pnlSub") + QLatin1String(def.Pagina));
        auto *sub = new QVBoxLayout(pnlSub_);
        sub->setContentsMargins(0, 0, 0, 0);
        lblSubQuestao_ = new QLabel(pnlSub_);
        lblSubQuestao_->setObjectName(QStringLiteral("lblSubQuestao"));
        lblSubQuestao_->setWordWrap(true);
        lblSubQuestao_->setStyleSheet(QStringLiteral("font-weight: bold;"));
        sub->addWidget(lblSubQuestao_);
        auto *simNao = new QHBoxLayout;
        rbtSubSim_ = new QRadioButton(QStringLiteral("Sim"), pnlSub_);
        rbtSubSim_->setObjectName(QStringLiteral("rbtSubSim"));
        rbtSubNao_ = new QRadioButton(QStringLiteral("Não"), pnlSub_);
        rbtSubNao_->setObjectName(QStringLiteral("rbtSubNao"));
        simNao->addWidget(rbtSubSim_);
        simNao->addWidget(rbtSubNao_);
        simNao->addStretch();
        sub->addLayout(simNao);
        lblSubTitulo_ = new QLabel(pnlSub_);
        lblSubTitulo_->setObjectName(QStringLiteral("lblSubTitulo"));
        lblSubTitulo_->setWordWrap(true);
        sub->addWidget(lblSubTitulo_);
        raiz->addWidget(pnlSub_);
        vek::ui::connectGuarded(rbtSubSim_, &QRadioButton::clicked, pagina, [this] { SubRespostaClick(true); });
        vek::ui::connectGuarded(rbtSubNao_, &QRadioButton::clicked, pagina, [this] { SubRespostaClick(false); });
    }

    // Follows the chain of Abaixo names from the page's own definition, one part per link, until a
    // definition names none. The chain must therefore end, and partes_ has at least one entry, the
    // page's own, in front.
    for (const TPaginaGradeDef *pd = &def; pd; pd = pd->Abaixo ? &PaginaGrade(QString::fromLatin1(pd->Abaixo)) : nullptr)
        CriaParte(*pd, raiz);
    raiz->addStretch();
    // Gives grids and buttons a position before a question is loaded, using the layout of a
    // default question.
    DefineParametros({});
}

void TPaginaGrade::CriaParte(const TPaginaGradeDef &def, QLayout *raiz)
{
    namespace d = paginagrade_detail;
    // Each part is allocated on its own, so its address stays the same when partes_ grows; the
    // callbacks below capture that address.
    partes_.push_back(std::make_unique<Parte>());
    Parte &p = *partes_.back();
    p.def = &def;
    if (def.Legenda) {
        p.legenda = new QLabel(QString::fromUtf8(def.Legenda), pagina_);
        p.legenda->setObjectName(QStringLiteral("lblLegenda") + QLatin1String(def.Grade));
        p.legenda->setStyleSheet(QStringLiteral("font-weight: bold;"));
        raiz->addWidget(p.legenda);
    }
    // The grid and its buttons stand where the page's layout (per market) puts them.
    p.pnlGrade = new QWidget(pagina_);
    p.pnlGrade->setFixedHeight(d::AlturaGrade + d::AlturaBotao + 8);
    p.grd = new TKervoStringGrid(p.pnlGrade);
    p.grd->setObjectName(QString::fromLatin1(def.Grade));
    p.grd->SetOptions(p.grd->Options() | goEditing);
    for (const TBotaoGrade &b : def.Botoes) {
        auto *btn = new QPushButton(QString::fromUtf8(b.Texto), p.pnlGrade);
        btn->setObjectName(QString::fromLatin1(b.Nome));
        if (b.Exclui)
            MarcaBotaoExclusao(btn);
        // The click holds a reference to the button's definition inside def, not a copy.
        vek::ui::connectGuarded(btn, &QPushButton::clicked, pagina_, [this, &p, &b] { Botao(p, b); });
        p.botoes << btn;
    }
    raiz->addWidget(p.pnlGrade);

    p.grade.Alterada = [this, &p](int col, int row) { MostraCelula(p, col, row); };
    // The model moves the cursor here. The flag's former value is put back, not cleared, so a call
    // made while Mostra is filling the grid does not end its protection early.
    p.grade.Posiciona = [&p](int col, int row) {
        const bool antes = p.mostrando;
        p.mostrando = true;
        p.grd->setCurrentCell(row, col);
        p.mostrando = antes;
        p.grd->setFocus();
    };
    // Only text typed by the user reaches the model; cells written by Mostra or MostraCelula raise
    // the same signal and are dropped by the flag.
    QObject::connect(p.grd, &QTableWidget::itemChanged, pagina_, [&p](QTableWidgetItem *i) {
        if (!p.mostrando)
            p.grade.DigitaCelula(i->column(), i->row(), i->text());
    });
    p.grd->OnLimiteTexto = [&p](int col, int) { return p.grade.Tamanho ? p.grade.Tamanho(col) : 0; };
    // A move made by the program is accepted without asking the model; a user's move may be
    // refused by it, and the buttons are refreshed either way.
    p.grd->OnSelectCell = [this, &p](int col, int row) {
        if (p.mostrando)
            return true;
        const bool ok = p.grade.SelecionaCelula(col, row);
        AtualizaBotoes(p);
        return ok;
    };
}

// The window frees its pages before its widgets: the grids must not call back.
TPaginaGrade::~TPaginaGrade()
{
    for (auto &p : partes_) {
        p->grd->OnSelectCell = nullptr;
        p->grd->OnLimiteTexto = nullptr;
        QObject::disconnect(p->grd, nullptr, pagina_, nullptr);
        p->grade.Alterada = nullptr;
        p->grade.Posiciona = nullptr;
    }
}

void TPaginaGrade::DefineParametros(const TQuestaoAtual &referencia)
{
    namespace d = paginagrade_detail;
    for (auto &p : partes_) {
        // The width is kept because Mostra uses it as the least width of the grid. A button with
        // no position of its own in the layout is placed by its index, 132 apart: with Esquerda at
        // 10, the third one stands at 10 + 2 * 132 = 274.
        const TDisposicaoPagina disp = p->def->Disposicao(referencia.Mercado);
        p->largura = disp.Largura;
        p->grd->setGeometry(disp.Esquerda, 0, disp.Largura, d::AlturaGrade);
        for (int i = 0; i < p->botoes.size(); ++i) {
            const int x = i < disp.Botoes.size() ? disp.Botoes[i] : disp.Esquerda + i * (d::LarguraBotao + 7);
            p->botoes[i]->setGeometry(x, d::AlturaGrade + 4, d::LarguraBotao, d::AlturaBotao);
        }
    }
}

TContextoGrade TPaginaGrade::Contexto(const Parte &parte) const
{
    // The sub-answer counts as yes only when the page has a sub-question and both datasets are
    // open with a row; in any other case it is no.
    bool subSim = false;
    vek::data::DataSet *sub = janela_.sqlSubRespostas;
    if (def_.SubQuestao && janela_.sqlSubQuestoes->isActive() && !janela_.sqlSubQuestoes->isEmpty() && sub->isActive()
        && !sub->isEmpty())
        subSim = sub->fieldByName(QStringLiteral("resSN")).asBoolean();
    TContextoGrade ctx = ContextoGrade(*ConexaoBase, janela_.QuestaoAtual(), subSim);
    // The context points at the other parts' live grids, so an operation on one grid sees their
    // present contents.
    for (const auto &p : partes_)
        if (p.get() != &parte)
            ctx.Outras.append({p->def, &p->grade});
    return ctx;
}

void TPaginaGrade::Carrega(const TQuestaoAtual &questao)
{
    lblTitulo_->setText(questao.JustTitulo);
    if (def_.SubQuestao)
        MostraSubQuestao();
    for (auto &p : partes_) {
        CarregaGrade(*p->def, p->grade, Contexto(*p));
        Mostra(*p);
    }
}

void TPaginaGrade::Grava(const TQuestaoAtual &questao, bool confere)
{
    // All editors are confirmed before the first grid is saved, since saving one grid may look at
    // the others through its context.
    for (auto &p : partes_)
        p->grd->ConfirmaEditor();
    for (auto &p : partes_) {
        TContextoGrade ctx = Contexto(*p);
        // Contexto takes the window's current question; the save must use the one passed by the
        // caller.
        ctx.Questao = questao;
        GravaAoSair(*p->def, p->grade, ctx, confere);
    }
}

void TPaginaGrade::Mostra(Parte &p)
{
    // Raised for the whole refill and lowered by Fim on every way out, exceptions included. It
    // ends false whatever it was before.
    p.mostrando = true;
    struct Fim {
        bool &f;
        ~Fim() { f = false; }
    } fim{p.mostrando};
    TKervoStringGrid *grd = p.grd;
    const TGradeTotais &grade = p.grade;
    // Fixed columns go to zero first, so the old number of them never meets a smaller column
    // count; the new number is set once the columns exist.
    grd->SetFixedCols(0);
    grd->SetColCount(grade.ColCount());
    grd->SetRowCount(grade.RowCount());
    grd->SetFixedRows(1);
    grd->SetFixedCols(grade.FixedCols);
    for (int c = 0; c < grade.ColCount(); ++c) {
        grd->setColumnWidth(c, grade.Largura(c));
        for (int r = 0; r < grade.RowCount(); ++r)
            grd->SetCells(c, r, grade.Cells(c, r));
    }
    grd->AlargaAosTitulos();
    // A column of numbers shows the widest its format writes of a field's 15
    // digits, and each figure it holds (a total may have more).
    for (int c = grade.FixedCols; c < grade.ColCount(); ++c) {
        // Columns without a number format, or with a text length limit, keep the width they have.
        const QString formato = grade.Formato ? grade.Formato(c) : QString();
        if (formato.isEmpty() || (grade.Tamanho && grade.Tamanho(c) > 0))
            continue;
        grd->AlargaParaTexto(c, vek::text::widestNumber(formato));
        for (int r = 1; r < grade.RowCount(); ++r)
            grd->AlargaParaTexto(c, grade.Cells(c, r));
    }
    // Wider than its layout, as far as its panel reaches, when its columns need it.
    if (pagina_->layout())
        pagina_->layout()->activate();
    // Example: with a layout width of 600, columns needing 700 and 670 free to the right of the
    // grid's left edge, the grid becomes 670 wide; if the columns need 500 it stays at 600. The
    // layout is activated first so that the panel's width is current.
    const int cabe = std::min(LarguraParaColunas(grd), p.pnlGrade->width() - grd->x());
    grd->resize(std::max(p.largura, cabe), grd->height());
    if (grade.Row() >= 0 && grade.Col() >= 0)
        grd->setCurrentCell(grade.Row(), grade.Col());
    AtualizaBotoes(p);
}

void TPaginaGrade::MostraCelula(Parte &p, int col, int row)
{
    // The model may already have rows or columns the widget has not received; these appear at the
    // next Mostra.
    if (row >= p.grd->RowCount() || col >= p.grd->ColCount())
        return;
    const bool antes = p.mostrando;
    p.mostrando = true;
    p.grd->SetCells(col, row, p.grade.Cells(col, row));
    p.mostrando = antes;
}

void TPaginaGrade::AtualizaBotoes(Parte &p)
{
    // The buttons were created in the order of the definition's list, so one index serves both. A
    // button without a Habilitado rule is left as it is.
    for (int i = 0; i < p.botoes.size(); ++i)
        if (p.def->Botoes[i].Habilitado)
            p.botoes[i]->setEnabled(p.def->Botoes[i].Habilitado(p.grade));
}

void TPaginaGrade::Botao(Parte &p, const TBotaoGrade &b)
{
    for (auto &q : partes_)
        q->grd->ConfirmaEditor();
    TPerguntasGrade perguntas;
    perguntas.PedeCNPJ = [](QString &cnpj) { return TfrmIncluiCGC::ExecutaCNPJ(cnpj); };
    perguntas.Confirma = [this](const QString &texto) { return vek::ui::askYesNo(texto, pagina_); };
    // An include or a delete reloads every grid of the page: all are shown
    // again, the one of the button last (it takes the focus).
    struct Reexibe {
        TPaginaGrade &pg;
        Parte &p;
        ~Reexibe()
        {
            for (auto &q : pg.partes_)
                if (q.get() != &p)
                    pg.Mostra(*q);
            pg.Mostra(p);
        }
    } reexibe{*this, p};
    // The context is built after the editors are confirmed, and reexibe redraws the grids when the
    // action returns or throws.
    b.Acao(*p.def, p.grade, Contexto(p), b.Tag, perguntas);
}

void TPaginaGrade::MostraSubQuestao()
{
    vek::data::DataSet *questoes = janela_.sqlSubQuestoes;
    const bool tem = questoes->isActive() && !questoes->isEmpty();
    pnlSub_->setVisible(tem);
    if (!tem)
        return;
    lblSubQuestao_->setText(questoes->fieldByName(QStringLiteral("qstTexto")).asString());
    lblSubTitulo_->setText(questoes->fieldByName(QStringLiteral("qstJustTitulo")).asString());
    // Setting the radio buttons here does not emit clicked, so showing the stored answer does not
    // write it again.
    const bool sim = Contexto(*partes_.front()).SubSim;
    rbtSubSim_->setChecked(sim);
    rbtSubNao_->setChecked(!sim);
    lblSubTitulo_->setVisible(sim);
}

void TPaginaGrade::SubRespostaClick(bool sim)
{
    vek::data::DataSet *sub = janela_.sqlSubRespostas;
    if (!sub->isActive() || sub->isEmpty())
        return;
    // The answer is posted before Contexto is called below, because Contexto reads it back from
    // this dataset. Only the page's first grid is set up again for the new answer.
    sub->edit();
    sub->fieldByName(QStringLiteral("resSN")).setValue(sim);
    sub->post();
    lblSubTitulo_->setVisible(sim);
    Parte &p = *partes_.front();
    ArmaGrade(def_, p.grade, Contexto(p));
    MudaSubRespostaQ03(p.grade, sim);
}

void RegistraPaginasGrade()
{
    // Names used as Abaixo are gathered in a first pass, as a definition may stand before or after
    // the one that refers to it. If A names B below it, only A is registered, and its page shows
    // both grids.
    QStringList abaixo;
    for (const TPaginaGradeDef &def : PaginasGrade())
        if (def.Abaixo)
            abaixo << QString::fromLatin1(def.Abaixo);
    // The factory captures the definition by reference, so the list from PaginasGrade must stay in
    // place for as long as pages can be created.
    for (const TPaginaGradeDef &def : PaginasGrade())
        if (!abaixo.contains(QString::fromLatin1(def.Pagina)))
            RegistraPaginaQuestao(QString::fromLatin1(def.Pagina), [&def](TfrmQuestionario &janela, QWidget *pagina) {
                return std::make_unique<TPaginaGrade>(janela, pagina, def);
            });
}
