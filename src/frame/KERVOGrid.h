#pragma once

// The two grids with a cell check: TKervoStringGrid, a plain string grid whose
// handler may refuse to let the user leave the current cell, and
// TKervoStringGridEx, the typed grid (kstrgrid.h) with the same check,
// check-box columns and a context menu that copies the grid to the clipboard,
// opens it as a spreadsheet or writes it as an HTML page. The export helpers
// at the end serve the data grid too.

#include "frame/kstrgrid.h"
#include "platform/office/TextTable.h"

#include <QPixmap>
#include <QPointer>
#include <QTableWidget>
#include <functional>

class QMenu;
class QAbstractItemView;
class TColunasFixas;

// The cell check: true lets the user leave the cell. Coordinates are the
// grid's own (see each grid); AValue is the editor's text while it is open,
// else the cell's value.
using TValidaCelula = std::function<bool(QObject *Sender, int ACol, int ARow, const QString &AValue)>;

// Runs a grid's cell check where the user leaves the cell: when the focus
// leaves the grid (the grid's OnExit only after a check that passed), and for
// the open editor's Tab and Enter keys and the mouse press that would close
// it. A refused check keeps the focus and the current cell where they are.
class TVerificaCelula : public QObject {
public:
    TVerificaCelula(QAbstractItemView *grade, std::function<bool()> valida);

    std::function<void()> OnExit;

    // Keys that leave the cell: Tab, Page Up, Page Down, End, Home, the arrows, Enter.
    static bool TeclaDeSaida(int key);
    // For the grid's mouse press: the answer a closing editor already got, else a new check.
    bool VerificaClique();
    // For the delegate: an event of the open editor; true swallows it.
    bool EventoEditor(QWidget *editor, QEvent *event);
    // The grid is going: nothing more is checked.
    void Desliga() { valida_ = nullptr; }

private:
    bool dentro(const QWidget *w) const;
    bool saiDaGrade(const QWidget *novo) const;
    void focoMudou(QWidget *antigo, QWidget *novo);
    bool verifica();

    QPointer<QAbstractItemView> grade_;
    std::function<bool()> valida_;
    int decisaoEditor_ = -1;   // -1 none, 0 refused, 1 passed
    bool verificando_ = false; // a check (and the box it may show) is running
};

// A string grid addressed as the library grid is: columns and rows count the
// fixed ones (FixedCols and FixedRows, 1 each by default, painted grey and
// never current). The fixed columns stay in place while the others scroll
// sideways, each as wide as its longest text or the width it was given,
// together at most a third of the grid.
class TKervoStringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TKervoStringGrid(QWidget *parent = nullptr);
    ~TKervoStringGrid() override;

    int ColCount() const { return columnCount(); }
    void SetColCount(int n);
    int RowCount() const { return rowCount(); }
    void SetRowCount(int n);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int n);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int n);
    // The fixed columns keep the widths given them (setColumnWidth) as long
    // as the widest other column still shows beside them; by default each is
    // as wide as its longest text, together at most a third of the grid.
    void SetLargurasFixasDadas(bool dadas);
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString &value);
    // Whether texto is the text the program last put in the cell (SetCells;
    // nothing, for a cell it never set): a cell left showing it holds what
    // the program showed there (a stored answer passed through), nothing the
    // user typed, however the text came back to it.
    bool MostraTextoPosto(int col, int row, const QString &texto) const;
    // Widens each scrolling column that is narrower than a title of its fixed
    // rows to that title's width (a hidden or zero-width column stays so).
    void AlargaAosTitulos();
    // Widens a column to show texto whole in a cell (the widest value of a
    // column of numbers); a hidden column, or one narrowed to a pixel, stays so.
    void AlargaParaTexto(int col, const QString &texto);
    int Col() const { return currentColumn(); }
    int Row() const { return currentRow(); }
    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions options);

    // ACol and ARow are grid coordinates (fixed rows and columns counted).
    TValidaCelula OnValidateCell;
    std::function<void(TKervoStringGrid *)> OnExit;
    // A cell becomes current (by the user or the program): false, or an
    // exception, puts the cell that was current back; the exception is then
    // shown. The cell left has its editor's text already. No editor opens on
    // the cell refused (the one Tab or Enter went on to): the refused cell
    // stays current and what is typed next goes into it.
    std::function<bool(int ACol, int ARow)> OnSelectCell;
    // Characters the editor of a cell takes (a text column's size); 0 or none: no limit.
    std::function<int(int ACol, int ARow)> OnLimiteTexto;

    // The check of the current cell; true when it passes or nothing is to be checked.
    bool ValidaCelulaAtual();
    QString EditorText() const;
    // Replaces the text of the open editor, if there is one.
    void DefineTextoEditor(const QString &texto);
    // Puts the open editor's text into its cell and closes it (before a save
    // run by a control that does not take the focus).
    void ConfirmaEditor();
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    class Delegate;
    void marcaFixas();
    TColunasFixas *fixas_ = nullptr;
    bool voltando_ = false; // putting the previous cell back

    int fixedCols_ = 1;
    int fixedRows_ = 1;
    TGridOptions options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
    TVerificaCelula *verifica_;
    QPointer<QWidget> editor_;
};

class TKervoStringGridEx : public TKStringGrid {
    Q_OBJECT
public:
    explicit TKervoStringGridEx(QWidget *parent = nullptr);
    ~TKervoStringGridEx() override;

    // ACol and ARow are the display column and the data row.
    TValidaCelula OnValidateCell;
    std::function<void(TKervoStringGridEx *)> OnExit;
    bool ValidaCelulaAtual();

    // A cell of a check-box column is checked when its text is the column's ValorMarcado.
    bool CelulaMarcada(int col, int row) const;

    // The commands of the context menu; each does nothing when the grid has no columns.
    void CopiaParaClipboard();
    void ExportaExcel();
    void ExportaHTML();
    // What the three export: the visible columns in collection order, each
    // with its caption and its cells; the title is the grid's name.
    vek::office::TextTable TabelaExportada() const;

    QMenu *MenuProprio() const { return menuProprio_; }   // the menu the grid made, if it made one

protected:
    void DrawCellContent(QPainter *painter, const QRect &rect, int col, int row, const TKCellProperties &props) override;
    bool CanEditColumn(const TKGridColumn *column) const override;
    bool EditorEventRefused(QWidget *editor, QEvent *event) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    bool celulaDeMarcar(const QModelIndex &index) const;

    QPixmap marcado_;     // CHECKMARCADO
    QPixmap desmarcado_;  // CHECKDESMARCADO
    QMenu *menuProprio_ = nullptr;
    TVerificaCelula *verifica_;
    QPersistentModelIndex marcaPressionada_;
};

// --- shared by the grids ---------------------------------------------------------

// Holds a widget's repainting while it lives (exports, the value grid's loading).
class TCongelaPintura {
public:
    explicit TCongelaPintura(QWidget *w);
    ~TCongelaPintura();
    TCongelaPintura(const TCongelaPintura &) = delete;
    TCongelaPintura &operator=(const TCongelaPintura &) = delete;

private:
    QPointer<QWidget> w_;
    bool antes_;
};

// Appends the separator and the three export items to the grid's popup menu,
// making (and returning) a menu of the grid's own when it has none.
QMenu *AdicionaMenuExportacao(QWidget *grade, const QString &textoPlanilha, std::function<void()> copia,
                              std::function<void()> planilha, std::function<void()> html);

// Where an exported spreadsheet is written: the temporary directory, the name and the time.
QString ArquivoPlanilhaExportacao(const QString &nome);

// Writes the table as a spreadsheet (sheet "Plan1"): the title in A1 when
// given; the header row in silver, bold, 11 points, text format, centred; the
// rows below as a paste would fill them (columns marked as text keep texts);
// columns fitted to their contents. Then opens it with the desktop.
void ExportaPlanilha(const vek::office::TextTable &tabela, const QString &titulo = {},
                     const QList<bool> &colunasTexto = {});

// The save dialog of the HTML exports; "" when cancelled, else the name with
// ".html" appended when it has no extension.
QString EscolheArquivoHTML(QWidget *parent);
