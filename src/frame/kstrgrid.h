#pragma once

// The typed string grid: a grid filled by code whose cells are kept per
// column object. Each column carries its caption, colours, fonts, alignment,
// visibility, width and sort order; a click on a header sorts by that column;
// the current row and column are highlighted; long texts wrap and the row
// grows to show them; a cell may hold several lines.
//
// Coordinates: a column is addressed by its display index (its place among the
// visible columns, from 0), a row by its data row (from 0; the header is not a
// row of the model).

#include "frame/Global.h"
#include "frame/KConsts.h"

#include <QFont>
#include <QHeaderView>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QStyle>
#include <QTableView>
#include <functional>
#include <memory>
#include <vector>

class TKStringGrid;
class TKGridColumns;
class TColunasFixas;
class QStyleOptionViewItem;

class EKGridError : public EVek {
public:
    using EVek::EVek;
};

class EKGridColumnsError : public EVek {
public:
    using EVek::EVek;
};

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// A font with its colour (a colour value, or clNone where the grid falls back).
struct TKFont {
    QFont Font;
    TColor Color = clWindowText;
    bool operator==(const TKFont &o) const { return Font == o.Font && Color == o.Color; }
};

// What a cell is painted with; OnGetCellProps may change any of it.
struct TKCellProperties {
    QFont Font;
    TColor FontColor = clWindowText;
    TColor Color = clWindow;
    TAlignment Alignment = taLeftJustify;
};

// The sort marker of a header: a small silver arrow at the header's right
// end, apex up for ascending, down for descending, on the header's background.
void DesenhaMarcaOrdem(QPainter *painter, const QRect &header, bool ascendente, const QColor &fundo);

class TKGridColumn {
public:
    TKGridColumn(const TKGridColumn &) = delete;
    TKGridColumn &operator=(const TKGridColumn &) = delete;

    // Check boxes (drawn and toggled by TKervoStringGridEx): a cell is checked
    // when its text equals ValorMarcado exactly.
    bool UsaCheckBox = false;
    QString ValorMarcado;
    QString ValorDesmarcado;
    bool ReadOnly = false;      // the editor never opens in this column

    const QString &Caption() const { return caption_; }
    void SetCaption(const QString &caption);
    QString DisplayName() const;   // the caption, else the default name
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    const TKFont &Font() const { return font_; }
    void SetFont(const TKFont &font);           // ParentFont becomes false
    const TKFont &HeaderFont() const { return headerFont_; }
    void SetHeaderFont(const TKFont &font);     // ParentHeaderFont becomes false
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parent);            // true copies the grid's font again
    bool ParentHeaderFont() const { return parentHeaderFont_; }
    void SetParentHeaderFont(bool parent);
    TColor HeaderColor() const { return headerColor_; }
    void SetHeaderColor(TColor color);
    const QString &Name() const { return name_; }
    void SetName(const QString &name);          // unique in the collection, without regard to case
    TColumnSorting SortOrder() const { return sortOrder_; }
    void SetSortOrder(TColumnSorting order);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    int Width() const { return width_; }
    void SetWidth(int width);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);

    QString Cell(int row) const;                // the value of a data row, visible or not
    int Index() const;                          // place in the collection
    int DisplayIndex() const { return visible_ ? displayIndex_ : -1; }
    void SetDisplayIndex(int index);            // moves the column among the visible ones
    TKStringGrid *GetGrid() const;
    TKGridColumns *Collection() const { return collection_; }

private:
    friend class TKGridColumns;
    friend class TKStringGrid;
    explicit TKGridColumn(TKGridColumns *collection);
    void copyProperties(const TKGridColumn &other);
    void repaint() const;

    TKGridColumns *collection_;
    QString caption_;
    TColor color_ = clNone;
    TKFont font_;
    TKFont headerFont_;
    bool parentFont_ = true;
    bool parentHeaderFont_ = true;
    TColor headerColor_ = clNone;
    QString name_;
    TColumnSorting sortOrder_ = csNone;
    bool visible_ = true;
    int width_ = 64;
    TAlignment alignment_ = taLeftJustify;
    int displayIndex_ = -1;       // kept while hidden, so the column comes back where it was
    QStringList cells_;           // one-line form, one per data row
    std::vector<bool> multiLine_; // the multi-line mark of each cell
};

using TKGridColumnList = QList<TKGridColumn *>;

class TKGridColumns {
public:
    explicit TKGridColumns(TKStringGrid *grid);
    virtual ~TKGridColumns();
    TKGridColumns(const TKGridColumns &) = delete;
    TKGridColumns &operator=(const TKGridColumns &) = delete;

    TKStringGrid *Grid() const { return grid_; }
    int Count() const { return int(items_.size()); }
    TKGridColumn *GetItem(int index) const;
    TKGridColumn *operator[](int index) const { return GetItem(index); }
    TKGridColumn *Add();
    void Delete(int index);
    void Clear();
    // Copies the columns of another collection (their properties; the cells start empty).
    void Assign(const TKGridColumns &other);
    TKGridColumn *ColumnByName(const QString &name) const;   // without regard to case, or nullptr

    virtual void InsertRow(int index);   // an empty cell at that row in every column
    virtual void DeleteRow(int index);   // that row's cell out of every column
    void ClearCells();                   // every column without cells

private:
    friend class TKGridColumn;
    friend class TKStringGrid;
    TKStringGrid *grid_;
    std::vector<std::unique_ptr<TKGridColumn>> items_;
};

class TKStringGrid : public QTableView {
    Q_OBJECT
public:
    explicit TKStringGrid(QWidget *parent = nullptr);
    ~TKStringGrid() override;

    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

    TKGridColumns &Columns() { return *columns_; }
    const TKGridColumns &Columns() const { return *columns_; }
    void SetColumns(const TKGridColumns &columns) { columns_->Assign(columns); }

    // --- rows and cells ---------------------------------------------------------
    int RowCount() const { return rowCount_; }
    void SetRowCount(int count);
    QString GetCell(int col, int row) const;
    void SetCell(int col, int row, const QString &value);
    QString StoredCell(int col, int row) const;    // the one-line form
    bool IsMultiLine(int col, int row) const;
    void SetMultiLine(int col, int row);           // marks the cell (unless DisableEditor)
    void Clear();
    void DeleteRow(int row);
    void MoveRow(int from, int to);                // data rows; what a row drag does
    void MoveColumn(int from, int to);             // display indexes; what a column drag does

    // --- the current cell -----------------------------------------------------------
    int GetActiveCol() const;       // display index, -1 without visible columns
    int GetActiveRow() const;       // data row, -1 when empty
    void SetActiveRow(int row);
    TKGridColumn *ActiveColumn() const { return activeColumn_; }

    // --- visible columns ------------------------------------------------------------
    int VisibleCount() const { return int(visible_.size()); }
    TKGridColumn *VisibleColumn(int displayIndex) const;
    const TKGridColumnList &VisibleColumns() const { return visible_; }
    void AtualizaColunas();
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int count);
    int EffectiveFixedCols() const;
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int rows);

    // --- sorting -----------------------------------------------------------------
    bool AutoSort() const { return autoSort_; }
    void SetAutoSort(bool on);
    // Sorts the rows by the visible columns whose SortOrder is set, in display
    // order. Within a column the cells compare as numbers when every filled
    // cell reads as a number in the system's format, as dates when every one is
    // a date dd/mm/yyyy, otherwise as texts (ComparaTextoGrade). Rows that
    // compare equal keep their order.
    void SortRows();

    // --- look ----------------------------------------------------------------------
    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions options);
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int w) { defaultColWidth_ = w; }
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int h);
    bool DefaultLook() const { return defaultLook_; }
    void SetDefaultLook(bool on);
    bool DisableEditor() const { return disableEditor_; }
    void SetDisableEditor(bool on) { disableEditor_ = on; }
    TColor Color() const { return color_; }
    void SetColor(TColor c);
    const TKFont &Font() const { return font_; }
    void SetFont(const TKFont &f);                 // columns with ParentFont follow
    const TKFont &HeaderFont() const { return headerFont_; }
    void SetHeaderFont(const TKFont &f);           // columns with ParentHeaderFont follow

#define VEK_KGRID_COLOR(Name, member)                                                                                  \
    TColor Name() const { return member; }                                                                             \
    void Set##Name(TColor c) { member = c; refresh(); }
    VEK_KGRID_COLOR(HeaderColor, headerColor_)
    VEK_KGRID_COLOR(ActiveHeaderColor, activeHeaderColor_)
    VEK_KGRID_COLOR(ActiveColColor, activeColColor_)
    VEK_KGRID_COLOR(ActiveRowColor, activeRowColor_)
    VEK_KGRID_COLOR(ActiveRowFontColor, activeRowFontColor_)
    VEK_KGRID_COLOR(FixedColor, fixedColor_)
    VEK_KGRID_COLOR(ActiveFixedColor, activeFixedColor_)
    VEK_KGRID_COLOR(SelectedColor, selectedColor_)
    VEK_KGRID_COLOR(SelectedFontColor, selectedFontColor_)
#undef VEK_KGRID_COLOR
#define VEK_KGRID_FONT(Name, member)                                                                                   \
    const TKFont &Name() const { return member; }                                                                      \
    void Set##Name(const TKFont &f) { member = f; refresh(); }
    VEK_KGRID_FONT(ActiveHeaderFont, activeHeaderFont_)
    VEK_KGRID_FONT(FixedFont, fixedFont_)
    VEK_KGRID_FONT(ActiveFixedFont, activeFixedFont_)
#undef VEK_KGRID_FONT

    // What a cell is painted with, before OnGetCellProps (colours resolved as the look rules say).
    TKCellProperties CellProperties(int col, int row, QStyle::State state) const;
    // The text a cell shows: its value, or its one-line form when it is multi-line.
    QString ShownText(int col, int row) const;

    // --- events --------------------------------------------------------------------
    std::function<void(TKStringGrid *, int col, int row, TKCellProperties &)> OnGetCellProps;
    std::function<void(TKStringGrid *, int col, int row, QPainter *, const QRect &, QStyle::State)> OnDrawCell;
    std::function<void(TKStringGrid *, int col, QPainter *, const QRect &, QStyle::State)> OnDrawHeader;
    std::function<void(TKStringGrid *, int col, int row, bool &canSelect)> OnSelectCell;
    std::function<void(TKStringGrid *, TKGridColumn *oldColumn, TKGridColumn *newColumn)> OnActiveColChanged;
    std::function<void(TKStringGrid *, int col)> OnHeaderClick;
    std::function<void(const TKGridColumnList &sorted, int index1, int index2, int &result)> OnCompareRows;
    std::function<void(TKStringGrid *, int col, int row, QString &value)> OnGetEditText;
    std::function<void(TKStringGrid *, int col, int row, const QString &value)> OnSetEditText;
    std::function<void(TKStringGrid *, int col, int row, const QString &value)> OnCancelEdit;
    std::function<void(TKStringGrid *)> OnSelChange;
    std::function<void(TKStringGrid *, int fromIndex, int toIndex)> OnColumnMoved;
    std::function<void(TKStringGrid *, int fromIndex, int toIndex)> OnRowMoved;
    std::function<void(TKStringGrid *, const QPoint &screenPos)> OnContextPopup;

    using QTableView::edit;

    // The editor open on the current cell, or nullptr.
    QWidget *Editor() const { return editor_; }
    QString EditorText() const;

    // Lines a text takes in a column of this width with this font (the wrap rule of the cells).
    static QStringList LinhasCelula(const QString &text, int width, const QFontMetrics &fm);
    // Widens the column at displayIndex so that each number its cells hold
    // ("-9.999.999.999.999,99") is drawn whole on one line, also in a
    // selected row: a figure broken over two lines parts its sign from its
    // digits. Never narrows it.
    void AlargaParaNumeros(int displayIndex);

protected:
    // Painting of one data cell: the properties, then the content (the text;
    // descendants may draw something else in its place).
    virtual void DrawCell(QPainter *painter, const QStyleOptionViewItem &option, int col, int row);
    virtual void DrawCellContent(QPainter *painter, const QRect &rect, int col, int row, const TKCellProperties &props);
    // An event of the open editor (keys, focus); true swallows it.
    virtual bool EditorEventRefused(QWidget *editor, QEvent *event);
    void DrawHeader(QPainter *painter, const QRect &rect, int col);
    virtual void ActiveColChanged(TKGridColumn *oldColumn, TKGridColumn *newColumn);
    virtual bool CanEditShow() const;
    virtual bool CanEditColumn(const TKGridColumn *column) const;
    // Asked before the current cell moves; false keeps it where it is.
    bool SelectCell(int col, int row);
    void HeaderClick(int col);

    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    class Model;
    class Delegate;
    class Header;
    class Selection;
    friend class TKGridColumn;
    friend class TKGridColumns;

    void refresh();
    void checkCell(int col, int row) const;
    void columnAdded(TKGridColumn *c);
    void columnRemoved(TKGridColumn *c);
    void columnWidthChanged(TKGridColumn *c);
    void sortOrderChanged(TKGridColumn *c);
    void appendRows(int count);
    void removeRows(int first, int last);
    void selectCurrentAgain();
    void sectionResized(int logical, int oldSize, int newSize);
    void resetRowHeights();
    void growRow(int row, int height);
    QWidget *createEditor(QWidget *parent, int col, int row);
    void setEditorData(QWidget *editor, int col, int row);
    void placeEditor(QWidget *editor, const QRect &cell);

    std::unique_ptr<TKGridColumns> columns_;
    Model *model_ = nullptr;
    Header *header_ = nullptr;
    TColunasFixas *fixas_ = nullptr;   // the fixed columns, in place while the others scroll
    TKGridColumnList visible_;
    TKGridColumn *activeColumn_ = nullptr;
    int rowCount_ = 0;
    int fixedCols_ = 0;
    int fixedRows_ = 1;
    bool autoSort_ = true;
    TGridOptions options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 18;
    bool defaultLook_ = false;
    bool disableEditor_ = false;
    bool updatingColumns_ = false;
    bool sorting_ = false;
    TColor color_ = clWindow;
    TKFont font_;
    TKFont headerFont_;
    TColor headerColor_ = clBtnFace;
    TKFont activeHeaderFont_;
    TColor activeHeaderColor_ = clGray;
    TColor activeColColor_ = clNone;
    TColor activeRowColor_ = clInfoBk;
    TColor activeRowFontColor_ = clNone;
    TColor fixedColor_ = clBtnFace;
    TKFont fixedFont_;
    TColor activeFixedColor_ = clGray;
    TKFont activeFixedFont_;
    TColor selectedColor_ = clHighlight;
    TColor selectedFontColor_ = clHighlightText;
    QPersistentModelIndex approved_;     // a move already asked for (mouse press)
    QPointer<QWidget> editor_;
    int editorSelection_ = 0;
};
