#include "questionnaires/Questoes.h"

#include "frame/BotaoExclusao.h"
#include "frame/Global.h"
#include "frame/KERVOGrid.h"
#include "platform/ui/Dialogs.h"
#include "questionnaires/VisualizaDadosGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>

#include <algorithm>

namespace {

// A cell that holds a value the user stored in this showing of the grid.
constexpr int PapelGravado = Qt::UserRole + 1;

} // namespace

QRadioButton *CriaBotaoSimNao(QWidget *caixa, bool sim, QWidget *janela, const std::function<void(bool)> &clique)
{
    auto *rb = new QRadioButton(sim ? QStringLiteral("Sim") : QStringLiteral("Não"), caixa);
    rb->setObjectName(sim ? QStringLiteral("rbtSim") : QStringLiteral("rbtNao"));
    QFont f = janela->font();
    f.setBold(true);
    rb->setFont(f);
    rb->move(sim ? 285 : 332, 8);
    rb->adjustSize();
    QObject::connect(rb, &QRadioButton::clicked, janela,
                     [janela, sim, clique] { vek::ui::runGuarded([&] { clique(sim); }, janela); });
    return rb;
}

QLineEdit *EditorAbertoDaGrade(const TKervoStringGrid *grade)
{
    for (QLineEdit *e : grade->viewport()->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
        if (e->isVisible())
            return e;
    return nullptr;
}

bool TextoPendente(const TKervoStringGrid *grade)
{
    const QLineEdit *e = EditorAbertoDaGrade(grade);
    return e && grade->Col() >= 0 && grade->Row() >= 0 && e->text() != grade->Cells(grade->Col(), grade->Row());
}

TCelulasQuestao TformQuestoes::Celulas()
{
    return TCelulasQuestao(servico_, QuestaoAtual() ? QuestaoAtual()->QstId : 0);
}

TKervoStringGrid *TformQuestoes::Grade(size_t i) const
{
    return i < grades_.size() ? static_cast<TKervoStringGrid *>(grades_[i]) : nullptr;
}

// The answer grids of the current question: one slot per table in tqtid
// order, a "Memo" table leaving its slot empty.
void TformQuestoes::CriaGrid()
{
    AbreTabelas();
    layouts_ = LayoutGrades(servico_.Conexao(), tabelas_);
    grades_.assign(tabelas_.size(), nullptr);
    const TCelulasQuestao celulas = Celulas();
    // Entering the multi-record question starts its next record.
    if (celulas.MultiRegistro())
        for (const auto &l : layouts_)
            if (l) {
                IniciaRegistroMultiRegistro(servico_, l->Tabela.TqtId);
                break;
            }
    for (size_t i = 0; i < layouts_.size(); ++i) {
        if (!layouts_[i])
            continue;
        TKervoStringGrid *g = CriaGrade(*layouts_[i], int(i));
        for (int c = 1; c <= layouts_[i]->Colunas(); ++c)
            for (int r = 1; r <= layouts_[i]->Linhas(); ++r) {
                const QString valor = celulas.Carrega(layouts_[i]->Tabela.TqtId, c, r);
                EscreveCelula(g, c, r, valor, !valor.isEmpty());
            }
    }
    btnZerarCampos->show();
    gradeTocada_ = false;
}

TKervoStringGrid *TformQuestoes::CriaGrade(const TLayoutGrade &layout, int slot)
{
    auto *g = new TKervoStringGrid(caixa_);
    g->setObjectName(QStringLiteral("StringGrid%1").arg(slot + 1));
    QFont f = g->font();
    f.setPointSize(7);
    g->setFont(f);
    g->SetColCount(layout.Colunas() + 1);
    g->SetRowCount(layout.Linhas() + 1);
    g->horizontalHeader()->setDefaultSectionSize(80);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    g->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goColSizing | goEditing
                  | goAlwaysShowEditor);
    g->setGeometry(layout.Esquerda, layout.Topo, layout.Largura, layout.Altura);
    for (int c = 1; c <= layout.Colunas(); ++c) {
        g->SetCells(c, 0, layout.TitulosColunas[c - 1]);
        g->setColumnWidth(c, layout.LargurasColunas[size_t(c - 1)]);
    }
    for (int r = 1; r <= layout.Linhas(); ++r)
        g->SetCells(0, r, layout.TitulosLinhas[r - 1]);
    g->setColumnWidth(0, layout.LarguraTitulos);
    g->OnValidateCell = [this](QObject *s, int c, int r, const QString &v) {
        return StringGrid1SelectCell(static_cast<TKervoStringGrid *>(s), c, r, v);
    };
    // "." never reaches a cell, nor its editor: the decimal separator is the comma.
    g->installEventFilter(this);
    g->viewport()->installEventFilter(this);
    Adiciona(g, Construido::Grade);
    grades_[size_t(slot)] = g;

    if (!layout.Tabela.Descricao.isEmpty()) {
        auto *legenda = new QLabel(layout.Tabela.Descricao, caixa_);
        legenda->move(layout.Esquerda, layout.Topo - 15);
        legenda->adjustSize();
        Adiciona(legenda, Construido::Rotulo);
    }
    return g;
}

bool TformQuestoes::DaGrade(const QObject *o) const
{
    return std::any_of(grades_.begin(), grades_.end(), [o](const QWidget *g) { return ParteDe(g, o); });
}

bool TformQuestoes::CelulaDeNumero(const QObject *o) const
{
    for (size_t i = 0; i < grades_.size(); ++i) {
        const TKervoStringGrid *g = Grade(i);
        if (g && ParteDe(g, o))
            return QuestaoAtual() && layouts_[i]
                   && ::CelulaDeNumero(servico_.Conexao(), QuestaoAtual()->QstId, layouts_[i]->Tabela.TqtId, g->Col(),
                                       g->Row());
    }
    return false;
}

// --- checking and storing the cells --------------------------------------------------------

// The user leaves cell (ACol, ARow) of origem, holding valor: the current
// cell of every grid is checked and stored, origem's with the text being left.
// A refused cell keeps the user where it is.
bool TformQuestoes::StringGrid1SelectCell(TKervoStringGrid *origem, int ACol, int ARow, const QString &valor)
{
    if (origem)
        gradeTocada_ = true;
    if (verificando_)
        return true;
    verificando_ = true;
    struct Libera {
        bool &f;
        ~Libera() { f = false; }
    } libera{verificando_};
    for (size_t i = 0; i < grades_.size(); ++i) {
        TKervoStringGrid *g = Grade(i);
        if (!g)
            continue;
        if (g == origem) {
            VerificaCelula(i, ACol, ARow, valor);
            continue;
        }
        const int c = g->Col(), r = g->Row();
        if (c < 1 || r < 1)
            continue;
        const QLineEdit *editor = EditorAbertoDaGrade(g);
        VerificaCelula(i, c, r, editor ? editor->text() : g->Cells(c, r));
    }
    return true;
}

// Leaving the grids (a button of the question, closing the window): the
// current cell of every grid, with the text being typed.
void TformQuestoes::StringGrid1Exit()
{
    StringGrid1SelectCell(nullptr, 0, 0, QString());
}

void TformQuestoes::VerificaCelula(size_t slot, int coluna, int linha, const QString &texto)
{
    TKervoStringGrid *g = Grade(slot);
    const TLayoutGrade &layout = *layouts_[slot];
    if (coluna < 1 || linha < 1 || coluna > layout.Colunas() || linha > layout.Linhas())
        return;
    // A cell showing what its load (or its last store) put in holds nothing
    // the user typed: the stored answer stays as it is, to its last digit.
    if (g->MostraTextoPosto(coluna, linha, texto))
        return;
    TCelulasQuestao celulas = Celulas();
    // An empty cell of a record that never held a value there has nothing to
    // delete; emptied by the user, its stored value goes.
    QTableWidgetItem *item = g->item(linha, coluna);
    if (texto.trimmed().isEmpty() && celulas.MultiRegistro() && !(item && item->data(PapelGravado).toBool()))
        return;
    const QString mostrado = celulas.Sai(layout.Tabela.TqtId, coluna, linha, texto);
    EscreveCelula(g, coluna, linha, mostrado, !mostrado.trimmed().isEmpty());
}

// Writes a cell, and the editor open on it, which would otherwise put back
// what was typed when it closes.
void TformQuestoes::EscreveCelula(TKervoStringGrid *grade, int coluna, int linha, const QString &texto, bool gravado)
{
    grade->SetCells(coluna, linha, texto);
    grade->item(linha, coluna)->setData(PapelGravado, gravado);
    if (grade->Col() == coluna && grade->Row() == linha)
        if (QLineEdit *e = EditorAbertoDaGrade(grade); e && e->text() != texto)
            e->setText(texto);
}

// Every data cell of the grids is emptied, nothing is deleted.
void TformQuestoes::EsvaziaGrades()
{
    for (size_t i = 0; i < grades_.size(); ++i)
        if (TKervoStringGrid *g = Grade(i)) {
            for (int c = 1; c < g->ColCount(); ++c)
                for (int r = 1; r < g->RowCount(); ++r)
                    EscreveCelula(g, c, r, QString(), false);
            g->viewport()->update();
        }
}

// "Limpar Campos": the grids are emptied and their stored answers deleted;
// the multi-record question keeps its records (they go one by one in the viewer).
void TformQuestoes::btnZerarCamposClick()
{
    const TQuestao *q = QuestaoAtual();
    if (q && q->QstId != QuestaoMultiRegistro
        && !ConfirmaExclusao(QStringLiteral("Os valores das tabelas desta questão serão apagados. Deseja prosseguir?"),
                             this))
        return;
    Celulas().LimpaCampos(layouts_);
    EsvaziaGrades();
}

// --- the multi-record question ------------------------------------------------------------

void TformQuestoes::VerificaQuestao18()
{
    const TQuestao *q = QuestaoAtual();
    if (q && q->QstId == QuestaoMultiRegistro)
        CriaBotoesExtras();
    else
        RetiraSpeedButton();
    caixa_->update();
}

void TformQuestoes::CriaBotoesExtras()
{
    if (construidos_.Tem(Construido::BotaoExtra))
        return;
    auto cria = [this](const char *nome, const QString &texto, int esquerda, int largura) {
        auto *b = new QPushButton(texto, caixa_);
        b->setObjectName(QString::fromLatin1(nome));
        b->setGeometry(esquerda, 144, largura, 25);
        // As a tool button: pressing it leaves the cell being typed where it is.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        Adiciona(b, Construido::BotaoExtra);
        return b;
    };
    vek::ui::connectGuarded(cria("btnVisualizar", QStringLiteral("Visualizar Registros"), 380, 125),
                            &QPushButton::clicked, this, [this] { btnVisualizarClick(); });
    vek::ui::connectGuarded(cria("btnAdicionar", QStringLiteral("Adicionar"), 512, 112), &QPushButton::clicked, this,
                            [this] { btnAdicionarClick(); });
}

// "Adicionar": the record being typed is stored and the next one starts,
// only after this one got a value.
void TformQuestoes::btnAdicionarClick()
{
    StringGrid1Exit();
    for (const auto &l : layouts_)
        if (l) {
            IniciaRegistroMultiRegistro(servico_, l->Tabela.TqtId);
            break;
        }
    EsvaziaGrades();
}

void TformQuestoes::btnVisualizarClick()
{
    const TQuestao *q = QuestaoAtual();
    if (!q)
        return;
    TfrmVisualizaDadosGrid janela(this, servico_, mercado_, q->QstId);
    vek::ui::execDialog(&janela);
}
