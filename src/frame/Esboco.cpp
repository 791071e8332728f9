/*
 * Builds the shared frame of the outline windows in two steps and keeps its outline readable.
 * MontaEsboco creates the outline, title panel and notebook without laying them out; FechaEsboco
 * adds the buttons, arranges everything and connects the commands. The TEsboco returned by the
 * first step must be passed to the second. Two helpers work on finished widgets: one widens a
 * window until a grid's captions fit, the other ties a list's highlight to its current entry.
 */
#include "frame/Esboco.h"

#include "frame/Caderno.h"
#include "frame/ColunasFixas.h"
#include "frame/Controles.h"
#include "frame/KERVODBCtrlGrid.h"
#include "platform/ui/Dialogs.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <algorithm>

namespace {
constexpr int LarguraMaximaEsboco = 340;
}

TEsboco MontaEsboco(QWidget *janela, const std::vector<TEntradaEsboco> &entradas, const TFormaEsboco &forma)
{
    TEsboco e;
    e.outPaginas = new QTreeWidget(janela);
    e.outPaginas->setObjectName(QStringLiteral("outPaginas"));
    e.outPaginas->setHeaderHidden(true);
    if (forma.TitulosNegrito) {
        e.outPaginas->setRootIsDecorated(false);
        e.outPaginas->setItemsExpandable(false);
    }
    QTreeWidgetItem *pai = nullptr;
    int largura = forma.Largura;
    for (size_t i = 0; i < entradas.size(); ++i) {
        const bool raiz = entradas[i].Nivel == 1;
        // A level-2 entry hangs from the last level-1 entry seen, so the list has to begin with a
        // level-1 entry; otherwise pai is still null and the item belongs to no tree.
        auto *it = raiz ? new QTreeWidgetItem(e.outPaginas) : new QTreeWidgetItem(pai);
        it->setText(0, entradas[i].Texto);
        it->setData(0, Qt::UserRole, int(i + 1));
        if (raiz) {
            pai = it;
            // The bold font has to be set before the text is measured below, since bold text is
            // wider and the measure uses the item's own font.
            if (forma.TitulosNegrito) {
                QFont f = it->font(0);
                f.setBold(true);
                it->setFont(0, f);
            }
        }
        it->setToolTip(0, entradas[i].Texto);
        e.Itens.push_back(it);
        // The outline widens so that no entry is cut, never beyond a third of the screen's 1024 pixels.
        const int recuo = e.outPaginas->indentation() * (entradas[i].Nivel - (e.outPaginas->rootIsDecorated() ? 0 : 1));
        const int texto = QFontMetrics(it->font(0)).horizontalAdvance(entradas[i].Texto);
        // With an indentation of 20, a level-2 text 150 wide and a frame of 1, an undecorated
        // outline needs 20 + 150 + 2 + 12 = 184; a decorated one indents one step more and needs
        // 204. The cap applies to this need only, so a forma.Largura above it is kept.
        largura = std::max(largura, std::min(LarguraMaximaEsboco, recuo + texto + 2 * e.outPaginas->frameWidth() + 12));
    }
    e.outPaginas->setFixedWidth(largura);
    e.outPaginas->expandAll();

    e.pnlNomePagina = new QLabel(janela);
    e.pnlNomePagina->setObjectName(QStringLiteral("pnlNomePagina"));
    e.pnlNomePagina->setFrameShape(QFrame::StyledPanel);
    e.pnlNomePagina->setMinimumHeight(forma.AlturaTitulo);
    QFont f = e.pnlNomePagina->font();
    f.setBold(true);
    e.pnlNomePagina->setFont(f);
    e.bokDados = new TCaderno(janela);
    e.bokDados->setObjectName(QStringLiteral("bokDados"));
    return e;
}

void FechaEsboco(QWidget *janela, TEsboco &e, const QString &dicaValidar, const QString &dicaSair, QSize tamanho,
                 const TComandosEsboco &comandos)
{
    e.btnValidar = controles::Botao(janela, "btnValidar", QStringLiteral("Validar"), dicaValidar);
    e.btnSair = controles::Botao(janela, "btnSair", QStringLiteral("Sai&r"), dicaSair);
    auto *direita = new QVBoxLayout;
    direita->addWidget(e.pnlNomePagina);
    direita->addWidget(e.bokDados, 1);
    auto *corpo = new QHBoxLayout;
    corpo->addWidget(e.outPaginas);
    corpo->addLayout(direita, 1);
    auto *layout = new QVBoxLayout(janela);
    layout->addLayout(corpo, 1);
    layout->addLayout(controles::LinhaBotoes({}, {e.btnValidar, e.btnSair}));
    janela->resize(tamanho);

    // Connected only here, after the pages exist, so a current entry set while they were being
    // built does not run Escolhe.
    vek::ui::connectGuarded(e.outPaginas, &QTreeWidget::currentItemChanged, janela, comandos.Escolhe);
    DestaqueSegueAtual(e.outPaginas);
    // Expands an item again as soon as it collapses, however that came about; this also covers the
    // decorated form, where the user has an arrow to click.
    QObject::connect(e.outPaginas, &QTreeWidget::itemCollapsed, e.outPaginas,
                     [](QTreeWidgetItem *it) { it->setExpanded(true); });
    vek::ui::connectGuarded(e.btnValidar, &QPushButton::clicked, janela, comandos.Valida);
    vek::ui::connectGuarded(e.btnSair, &QPushButton::clicked, janela, comandos.Sai);
}

void AlargaParaLegenda(QWidget *janela, const TCaderno *caderno, const TKERVODBCtrlGridVEKTipo1 *grade, int legenda)
{
    // Applies any pending layout first, so that the widths read below are the current ones.
    if (janela->layout())
        janela->layout()->activate();
    // A grid fills its page but for the page's margins; a page not shown has
    // not been given its width yet, the notebook has.
    const QWidget *pagina = grade->parentWidget();
    const QMargins m = pagina && pagina->layout() ? pagina->layout()->contentsMargins() : QMargins();
    const int precisa = grade->LarguraParaLegenda(legenda) + 12 + grade->verticalScrollBar()->sizeHint().width();
    const int tem = caderno ? caderno->contentsRect().width() - m.left() - m.right() : grade->width() + 12;
    // If the grid needs 500 for the caption and the scroll bar is 16, precisa is 528; a notebook
    // 520 wide inside, with page margins of 9 on both sides, offers 502, so 26 are missing.
    // Without a notebook the 12 is on both sides and cancels out. The difference is zero or
    // negative when the caption already fits.
    AlargaMoldura(janela, precisa - tem);
}

// Call it once the list has its model: the connections are made to the selection model of that
// moment, and a later setModel would bring in another one that is not followed.
void DestaqueSegueAtual(QAbstractItemView *lista)
{
    QItemSelectionModel *selecao = lista->selectionModel();
    // Once the current entry alone is highlighted, the select below changes
    // nothing more and this returns at once.
    auto acerta = [selecao] {
        const QModelIndex atual = selecao->currentIndex();
        if (!atual.isValid())
            return;
        const QModelIndexList destacadas = selecao->selectedRows();
        // selectedRows() gives indexes of column 0, so the current index is moved to that column
        // before comparing.
        if (destacadas.size() == 1 && destacadas.first() == atual.siblingAtColumn(0))
            return;
        selecao->select(atual, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    // Both signals are needed: the highlight can change while the current entry stays, and the
    // current entry can change without the highlight following.
    QObject::connect(selecao, &QItemSelectionModel::selectionChanged, lista, acerta);
    QObject::connect(selecao, &QItemSelectionModel::currentChanged, lista, acerta);
}
