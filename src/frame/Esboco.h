#pragma once

// The frame every outline window shares: an outline of entries on the left
// that chooses the page of a notebook on the right, a title panel above the
// notebook, and "Validar" and "Sair" under it. The window builds it in two
// steps around its pages: MontaEsboco, then its pages in the notebook, then
// FechaEsboco.

#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QAbstractItemView;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TCaderno;
class TKERVODBCtrlGridVEKTipo1;

struct TEntradaEsboco {
    QString Texto;
    int Nivel = 1; // 1 at the root, 2 under the level-1 entry above it
};

struct TFormaEsboco {
    int Largura;           // of the outline
    int AlturaTitulo;      // of the title panel
    bool TitulosNegrito;   // level-1 entries in bold, never collapsed nor decorated
};

struct TEsboco {
    QTreeWidget *outPaginas = nullptr;
    QLabel *pnlNomePagina = nullptr;
    TCaderno *bokDados = nullptr;
    QPushButton *btnValidar = nullptr, *btnSair = nullptr;
    std::vector<QTreeWidgetItem *> Itens; // entry 1 first; an item's Qt::UserRole is its entry number
};

// The outline with the entries, expanded, the title panel and the empty notebook.
TEsboco MontaEsboco(QWidget *janela, const std::vector<TEntradaEsboco> &entradas, const TFormaEsboco &forma);

// What the window's buttons and outline run.
struct TComandosEsboco {
    std::function<void()> Escolhe, Valida, Sai;
};
// After the pages: the two buttons with their hints, the layout, the window's
// size; a change of entry runs Escolhe (an entry never collapses).
void FechaEsboco(QWidget *janela, TEsboco &esboco, const QString &dicaValidar, const QString &dicaSair, QSize tamanho,
                 const TComandosEsboco &comandos);

// Widens the window, as far as its free area allows, so that a value grid on
// a page of the notebook (or, without one, laid out in the window) shows
// captions legenda pixels wide whole beside its values, with a few dots of
// leader and room for the scroll bar.
void AlargaParaLegenda(QWidget *janela, const TCaderno *caderno, const TKERVODBCtrlGridVEKTipo1 *grade, int legenda);

// The entry highlighted in a list of pages is always its current one: a
// window that refuses a change of page puts the current entry back, and the
// click that chose the other one, going on after the window's handler (and
// its box), would otherwise leave that one highlighted.
void DestaqueSegueAtual(QAbstractItemView *lista);
