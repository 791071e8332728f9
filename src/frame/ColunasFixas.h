#pragma once

// The first columns of a grid that stay in place while the others scroll
// sideways: a second view over the same model and selection laid over the
// grid's left edge, scrolled up and down with it. Each of those columns is as
// wide as its longest text (title included), the fixed columns together at
// most a third of the grid (or as wide as their window makes them,
// LargurasDadas); a text cut by that limit shows whole in the cell's tooltip. The grid keeps every column (model indexes, positions and widths
// stay as they were); it scrolls sideways by pixels and never leaves its
// current cell under the fixed ones. The first rows may stay in place the
// same way while the others scroll up and down (Linhas), with their fixed
// columns in the corner above the others.

#include <QObject>
#include <QHash>
#include <QPointer>
#include <QSize>
#include <functional>

class QAbstractScrollArea;
class QHeaderView;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;
class QTableView;

class TColunasFixas : public QObject {
public:
    explicit TColunasFixas(QTableView *grade);
    // The fixed views go with it, before the grid and its model are taken apart.
    ~TColunasFixas() override;

    int Numero() const { return numero_; }
    void SetNumero(int n);
    // The first rows that stay in place under the titles (0: none).
    int Linhas() const { return linhas_; }
    void SetLinhas(int n);
    // How many of the first rows are fixed now: Linhas, but always one row left to scroll.
    int LinhasEfetivas() const;
    // The horizontal title bar of the fixed columns (a grid with titles of its own kind sets it).
    void SetCabecalho(QHeaderView *cabecalho);
    // Pixels the fixed columns cover at the grid's left edge (0 without any).
    int Largura() const;
    // How many of the first columns are fixed now: Numero, but always one column left to scroll.
    int Efetivas() const;
    // Pixels the fixed columns take when each is as wide as it wants (its
    // longest text or its given width), a third of the grid or not.
    int LarguraInteira() const;
    // The width a column was given by its window (0: none, its longest text
    // decides). Without it, a width the grid got from elsewhere counts as given.
    std::function<int(int coluna)> LarguraPedida;
    // The fixed columns keep the widths their window gives them, however
    // long their texts, as long as the widest of the other columns still shows
    // beside them (false: each as wide as its longest text, a third of the
    // grid together at most).
    bool LargurasDadas() const { return largurasDadas_; }
    void SetLargurasDadas(bool dadas);
    // Paints a fixed cell as the grid paints its own (none: the model's
    // colours, the fixed colour where it gives none).
    std::function<void(QPainter *, const QStyleOptionViewItem &, const QModelIndex &)> PintaCelula;
    // True while the widths are set here (not by the window or the user).
    bool Ajustando() const { return ajustando_; }

    // For the grid's scrollTo: brings a cell left of the scrolled columns out
    // from under the fixed ones.
    void MostraCelula(const QModelIndex &index);
    // Widths and places again now (they follow the grid's changes by themselves, later).
    void Ajusta();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void agenda();
    void acompanhaModelo();
    void copiaAlturas();
    void ajustaLarguras();
    void posiciona();
    void posicionaLinhas();
    int alturaLinhas() const;
    QTableView *criaVista(const QString &nome);
    void copiaVista(QTableView *destino);
    int larguraTexto(int coluna) const;
    int larguraQuerida(int coluna) const; // its longest text or its given width
    int larguraMaxima() const;            // what the fixed columns may take together

    QTableView *grade_;
    QTableView *vista_;
    QTableView *vistaLinhas_ = nullptr; // the fixed rows, every column
    QTableView *canto_ = nullptr;       // the fixed rows' fixed columns
    // The viewports the filter watches, kept as plain pointers: a view being
    // taken apart still sends events, and is no longer a view then.
    QObject *portaGrade_ = nullptr;
    QObject *portaVista_ = nullptr;
    QObject *portaLinhas_ = nullptr;
    QObject *portaCanto_ = nullptr;
    bool desmontando_ = false;
    QPointer<QObject> modelo_;
    int numero_ = 0;
    int linhas_ = 0;
    bool agendado_ = false;
    bool ajustando_ = false;
    bool largurasDadas_ = false;
    QHash<int, int> definidas_;   // the widths last set here, by column
    QHash<int, int> pedidas_;     // the widths the grid had from elsewhere
};

// The width that shows every column of grade whole, so that it never scrolls
// sideways: its columns (the fixed ones as wide as they want), its row
// titles, its frame and the vertical scroll bar its rows bring.
int LarguraParaColunas(const QTableView *grade);

// The width a scroll area whose size is area must have to show content of
// this size without scrolling sideways: the content, the area's frame, and the
// vertical scroll bar when the content is taller than the area shows.
int LarguraParaConteudo(const QAbstractScrollArea *rolagem, QSize area, QSize conteudo);

// Widens the window janela stands in (its MDI frame when it is an MDI child)
// by falta pixels, as far as the free area (the MDI area, or the screen
// less the window's border) allows, and moves it left where it would pass the area's right edge. A
// window of fixed size stays fixed at the new width. False when it could not grow.
bool AlargaMoldura(QWidget *janela, int falta);
// Widens the window the same way to the width its layout needs at least,
// once its controls know what they show (a box of amounts as wide as its
// field's widest value), and to the width that shows the columns of each of
// its grids shown whole (LarguraParaColunas). A grid not shown yet (on
// another page) has its window widened so when it is first shown.
void AlargaAoConteudo(QWidget *janela);
