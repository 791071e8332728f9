#include "questionnaires/PaginaGrade.h"

#include "frame/Global.h"
#include "frame/KERVOGrid.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "questionnaires/IncluiCGC.h"
#include "questionnaires/Questionario.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace paginagrade_detail {

constexpr int AlturaGrade = 150;
constexpr int AlturaBotao = 25;
constexpr int LarguraBotao = 125;

} // namespace paginagrade_detail

TPaginaGrade::TPaginaGrade(TfrmQuestionario &janela, QWidget *pagina, const TPaginaGradeDef &def)
    : janela_(janela), pagina_(pagina), def_(def)
{
    namespace d = paginagrade_detail;
    auto *raiz = new QVBoxLayout(pagina);
    raiz->setContentsMargins(0, 0, 0, 0);
    lblTitulo_ = new QLabel(pagina);
    lblTitulo_->setObjectName(QStringLiteral("lblTitulo") + QLatin1String(def.Pagina));
    lblTitulo_->setWordWrap(true);
    raiz->addWidget(lblTitulo_);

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

    // The grid and its buttons stand where the page's layout (per market) puts them.
    pnlGrade_ = new QWidget(pagina);
    pnlGrade_->setFixedHeight(d::AlturaGrade + d::AlturaBotao + 8);
    grd_ = new TKervoStringGrid(pnlGrade_);
    grd_->setObjectName(QString::fromLatin1(def.Grade));
    grd_->SetOptions(grd_->Options() | goEditing);
    for (const TBotaoGrade &b : def.Botoes) {
        auto *btn = new QPushButton(QString::fromUtf8(b.Texto), pnlGrade_);
        btn->setObjectName(QString::fromLatin1(b.Nome));
        vek::ui::connectGuarded(btn, &QPushButton::clicked, pagina, [this, &b] { Botao(b); });
        botoes_ << btn;
    }
    raiz->addWidget(pnlGrade_);
    raiz->addStretch();
    DefineParametros({});

    grade_.Alterada = [this](int col, int row) { MostraCelula(col, row); };
    grade_.Posiciona = [this](int col, int row) {
        const bool antes = mostrando_;
        mostrando_ = true;
        grd_->setCurrentCell(row, col);
        mostrando_ = antes;
        grd_->setFocus();
    };
    QObject::connect(grd_, &QTableWidget::itemChanged, pagina, [this](QTableWidgetItem *i) {
        if (!mostrando_)
            grade_.DigitaCelula(i->column(), i->row(), i->text());
    });
    grd_->OnSelectCell = [this](int col, int row) {
        if (mostrando_)
            return true;
        const bool ok = grade_.SelecionaCelula(col, row);
        AtualizaBotoes();
        return ok;
    };
}

// The window frees its pages before its widgets: the grid must not call back.
TPaginaGrade::~TPaginaGrade()
{
    grd_->OnSelectCell = nullptr;
    QObject::disconnect(grd_, nullptr, pagina_, nullptr);
    grade_.Alterada = nullptr;
    grade_.Posiciona = nullptr;
}

void TPaginaGrade::DefineParametros(const TQuestaoAtual &referencia)
{
    namespace d = paginagrade_detail;
    const TDisposicaoGrade disp = def_.Disposicao(referencia.Mercado);
    grd_->setGeometry(disp.Esquerda, 0, disp.Largura, d::AlturaGrade);
    for (int i = 0; i < botoes_.size(); ++i) {
        const int x = i < disp.Botoes.size() ? disp.Botoes[i] : disp.Esquerda + i * (d::LarguraBotao + 7);
        botoes_[i]->setGeometry(x, d::AlturaGrade + 4, d::LarguraBotao, d::AlturaBotao);
    }
}

TContextoGrade TPaginaGrade::Contexto() const
{
    bool subSim = false;
    vek::data::DataSet *sub = janela_.sqlSubRespostas;
    if (def_.SubQuestao && janela_.sqlSubQuestoes->isActive() && !janela_.sqlSubQuestoes->isEmpty() && sub->isActive()
        && !sub->isEmpty())
        subSim = sub->fieldByName(QStringLiteral("resSN")).asBoolean();
    return ContextoGrade(*ConexaoBase, janela_.QuestaoAtual(), subSim);
}

void TPaginaGrade::Carrega(const TQuestaoAtual &questao)
{
    lblTitulo_->setText(questao.JustTitulo);
    if (def_.SubQuestao)
        MostraSubQuestao();
    CarregaGrade(def_, grade_, Contexto());
    Mostra();
}

void TPaginaGrade::Grava(const TQuestaoAtual &questao, bool confere)
{
    grd_->ConfirmaEditor();
    TContextoGrade ctx = Contexto();
    ctx.Questao = questao;
    GravaAoSair(def_, grade_, ctx, confere);
}

void TPaginaGrade::Mostra()
{
    mostrando_ = true;
    struct Fim {
        bool &f;
        ~Fim() { f = false; }
    } fim{mostrando_};
    grd_->SetFixedCols(0);
    grd_->SetColCount(grade_.ColCount());
    grd_->SetRowCount(grade_.RowCount());
    grd_->SetFixedRows(1);
    grd_->SetFixedCols(grade_.FixedCols);
    for (int c = 0; c < grade_.ColCount(); ++c) {
        grd_->setColumnWidth(c, grade_.Largura(c));
        for (int r = 0; r < grade_.RowCount(); ++r)
            grd_->SetCells(c, r, grade_.Cells(c, r));
    }
    if (grade_.Row() >= 0 && grade_.Col() >= 0)
        grd_->setCurrentCell(grade_.Row(), grade_.Col());
    AtualizaBotoes();
}

void TPaginaGrade::MostraCelula(int col, int row)
{
    if (row >= grd_->RowCount() || col >= grd_->ColCount())
        return;
    const bool antes = mostrando_;
    mostrando_ = true;
    grd_->SetCells(col, row, grade_.Cells(col, row));
    mostrando_ = antes;
}

void TPaginaGrade::AtualizaBotoes()
{
    for (int i = 0; i < botoes_.size(); ++i)
        if (def_.Botoes[i].Habilitado)
            botoes_[i]->setEnabled(def_.Botoes[i].Habilitado(grade_));
}

void TPaginaGrade::Botao(const TBotaoGrade &b)
{
    grd_->ConfirmaEditor();
    TPerguntasGrade perguntas;
    perguntas.PedeCNPJ = [](QString &cnpj) { return TfrmIncluiCGC::ExecutaCNPJ(cnpj); };
    perguntas.Confirma = [this](const QString &texto) { return vek::ui::askYesNo(texto, pagina_); };
    struct Reexibe {
        TPaginaGrade &p;
        ~Reexibe() { p.Mostra(); }
    } reexibe{*this};
    b.Acao(def_, grade_, Contexto(), b.Tag, perguntas);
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
    const bool sim = Contexto().SubSim;
    rbtSubSim_->setChecked(sim);
    rbtSubNao_->setChecked(!sim);
    lblSubTitulo_->setVisible(sim);
}

void TPaginaGrade::SubRespostaClick(bool sim)
{
    vek::data::DataSet *sub = janela_.sqlSubRespostas;
    if (!sub->isActive() || sub->isEmpty())
        return;
    sub->edit();
    sub->fieldByName(QStringLiteral("resSN")).setValue(sim);
    sub->post();
    lblSubTitulo_->setVisible(sim);
    ArmaGrade(def_, grade_, Contexto());
    MudaSubRespostaQ03(grade_, sim);
}

void RegistraPaginasGrade()
{
    for (const TPaginaGradeDef &def : PaginasGrade())
        RegistraPaginaQuestao(QString::fromLatin1(def.Pagina), [&def](TfrmQuestionario &janela, QWidget *pagina) {
            return std::make_unique<TPaginaGrade>(janela, pagina, def);
        });
}
