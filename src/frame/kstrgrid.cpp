/*
 * Implements a string grid over QTableView whose cells live in its columns: one list of encoded
 * texts and one of multi-line flags per column, both as long as the grid's row count. visible_
 * holds the shown columns in display order, and the inner model, header and delegate address cells
 * by position in it, so a change in the set or order of columns ends in AtualizaColunas, which
 * rebuilds the list and resets the model. Moves of the current cell are put to SelectCell first;
 * approved_ marks a cell already granted, so that one move is not asked about twice.
 */
#include "frame/kstrgrid.h"

#include "frame/ColunasFixas.h"

#include "frame/KStrings.h"
#include "platform/core/ExceptionHandler.h"
#include "platform/text/DisplayedValues.h"

#include <QAbstractTableModel>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <numeric>

namespace kstrgrid_detail {

QColor cor(TColor c)
{
    return vek::ui::resolveColor(c);
}

// clNone stands for "not set". Nested calls form a chain of fallbacks, such as the column's title
// colour, then the grid's, then the base colour.
TColor ou(TColor valor, TColor alternativa)
{
    return valor != clNone ? valor : alternativa;
}

// Gives the x where the text starts, 3 pixels in from the edge it leans on. In a rectangle from 0
// with width 100, a text 40 wide starts at 57 when right-aligned (99 + 1 - 40 - 3), at 30 when
// centred and at 3 otherwise.
int alinhamentoX(TAlignment a, const QRect &r, int larguraTexto)
{
    switch (a) {
    case taRightJustify: return r.right() + 1 - larguraTexto - 3;
    case taCenter: return r.left() + (r.width() - larguraTexto) / 2;
    default: return r.left() + 3;
    }
}

// Sort key of one column: numbers, dates or texts, as every filled cell allows.
struct ChaveColuna {
    enum Tipo { Texto, Numero, Data } tipo = Texto;
    QStringList textos;
    std::vector<double> numeros;   // dates as day numbers; empty cells as -infinity
    int compara(int a, int b) const
    {
        if (tipo == Texto)
            return ComparaTextoGrade(textos.at(a), textos.at(b));
        const double x = numeros[size_t(a)], y = numeros[size_t(b)];
        // Two empty cells are both -infinity and compare equal, so the stable sort leaves them in
        // the order they had.
        return x < y ? -1 : (y < x ? 1 : 0);
    }
};

// Reads the whole column once and picks the narrowest kind that fits every filled cell. Both kinds
// start as possible and one unreadable cell rules a kind out; if both survive, numbers win. A
// column with "10", an empty cell and "7" sorts as numbers, and one more cell with "x" turns it
// into a text column.
ChaveColuna chaveDe(const TKGridColumn *c, int linhas)
{
    ChaveColuna k;
    k.textos.reserve(linhas);
    for (int r = 0; r < linhas; ++r)
        k.textos << c->Cell(r);
    bool numeros = true, datas = true, algum = false;
    for (const QString &t : std::as_const(k.textos)) {
        if (t.isEmpty())
            continue;
        algum = true;
        if (numeros && !vek::text::readDisplayedNumber(t, nullptr))
            numeros = false;
        if (datas && !vek::text::readDisplayedDate(t).isValid())
            datas = false;
        if (!numeros && !datas)
            break;
    }
    // A column with no filled cell, or with cells that fit neither kind, keeps its texts as the
    // key.
    if (!algum || (!numeros && !datas))
        return k;
    k.tipo = numeros ? ChaveColuna::Numero : ChaveColuna::Data;
    k.numeros.reserve(size_t(linhas));
    for (const QString &t : std::as_const(k.textos)) {
        // An empty cell ranks below every number and date: first when ascending, last when
        // descending.
        double v = -std::numeric_limits<double>::infinity();
        if (!t.isEmpty()) {
            if (numeros) {
                vek::text::DisplayedNumber n;
                vek::text::readDisplayedNumber(t, &n);
                v = n.value;
            } else {
                v = double(vek::text::readDisplayedDate(t).toJulianDay());
            }
        }
        k.numeros.push_back(v);
    }
    // compara() reads only numeros from here on, so the copy of the texts is dropped.
    k.textos.clear();
    return k;
}


} // namespace kstrgrid_detail

// Paints a strip 23 pixels wide at the right end of the title with the background colour, so that
// a long caption does not show behind the arrow, then draws the arrow over it. The tip points up
// for ascending and down for descending, with a white line along its left slope. Pen and brush are
// restored for the caller.
void DesenhaMarcaOrdem(QPainter *painter, const QRect &header, bool ascendente, const QColor &fundo)
{
    painter->save();
    const int direita = header.right() + 1;
    painter->fillRect(QRect(QPoint(direita - 23, header.top() + 2), QPoint(direita - 1, header.bottom() - 2)), fundo);
    const int x0 = direita - 20, y0 = header.top() + 10;
    QPolygon seta;
    QLine brilho;
    if (ascendente) {
        seta << QPoint(x0, y0) << QPoint(x0, y0 - 1) << QPoint(x0 + 4, y0 - 5) << QPoint(x0 + 8, y0 - 1) << QPoint(x0 + 8, y0);
        brilho = QLine(x0, y0 - 1, x0 + 4, y0 - 5);
    } else {
        seta << QPoint(x0, y0 - 5) << QPoint(x0 + 8, y0 - 5) << QPoint(x0 + 8, y0 - 4) << QPoint(x0 + 4, y0)
             << QPoint(x0, y0 - 4);
        brilho = QLine(x0, y0 - 4, x0 + 4, y0);
    }
    painter->setPen(Qt::black);
    painter->setBrush(vek::ui::fromTColor(clSilver));
    painter->drawPolygon(seta);
    painter->setPen(Qt::white);
    painter->drawLine(brilho);
    painter->restore();
}

// --- model, header, delegate and selection of the grid ----------------------------------

class TKStringGrid::Model : public QAbstractTableModel {
public:
    explicit Model(TKStringGrid *grid) : QAbstractTableModel(grid), g(grid) {}
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : g->rowCount_; }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(g->visible_.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // An index may be older than the present rows and columns. Without this test GetCell and
        // ShownText would throw in the middle of a paint.
        if (!index.isValid() || index.row() >= g->rowCount_ || index.column() >= g->visible_.size())
            return {};
        if (role == Qt::DisplayRole)
            return g->ShownText(index.column(), index.row());
        if (role == Qt::EditRole)
            return g->GetCell(index.column(), index.row());
        return {};
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || !index.isValid())
            return false;
        // The handler runs before the cell is written, so an exception thrown by it leaves the old
        // text in place.
        return vek::guarded([&] {
            const QString texto = value.toString();
            if (g->OnSetEditText)
                g->OnSetEditText(g, index.column(), index.row(), texto);
            g->SetCell(index.column(), index.row(), texto);
        });
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        // Cells of fixed columns are enabled but neither selectable nor editable. In the others,
        // editing needs both goEditing and a column that is not read-only.
        if (index.column() < g->EffectiveFixedCols())
            return Qt::ItemIsEnabled;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (g->options_.testFlag(goEditing) && g->CanEditColumn(g->visible_.value(index.column())))
            f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < g->visible_.size())
            return g->visible_.at(section)->Caption();
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    void reset()
    {
        // Nothing changes between the two calls because AtualizaColunas has already swapped
        // visible_. The reset makes the views drop their indexes and count the columns again; it
        // also loses the current cell, which AtualizaColunas then sets anew.
        beginResetModel();
        endResetModel();
    }
    void everythingChanged()
    {
        // An empty grid has no valid corner cells to name in the signal.
        if (g->rowCount_ > 0 && !g->visible_.isEmpty())
            emit dataChanged(index(0, 0), index(g->rowCount_ - 1, int(g->visible_.size()) - 1));
    }
    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginResetModel;
    using QAbstractTableModel::endResetModel;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveRows;

private:
    TKStringGrid *g;
};

// Title row that leaves the painting of its sections to the grid's DrawHeader. The grid and its
// fixed-columns view each get one, so their titles look the same.
class TKStringGrid::Header : public QHeaderView {
public:
    explicit Header(TKStringGrid *grid) : QHeaderView(Qt::Horizontal, grid), g(grid)
    {
        // A header view made by hand is not clickable by default, and sectionClicked, which drives
        // HeaderClick, would not be emitted.
        setSectionsClickable(true);
        setHighlightSections(false);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        g->DrawHeader(painter, rect, logicalIndex);
    }

private:
    TKStringGrid *g;
};

// Passes painting and the making, filling and placing of editors on to the grid, by display column
// and row. The grid pointer is null after detach(), which eventFilter has to allow for.
class TKStringGrid::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(TKStringGrid *grid) : QStyledItemDelegate(grid), g(grid) {}
    // The grid is going: the editor's last events (focus out as it is hidden
    // and destroyed) reach neither the grid nor, through commitData and
    // closeEditor, the view being taken apart.
    void detach()
    {
        g = nullptr;
        blockSignals(true);
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        g->DrawCell(painter, option, index.column(), index.row());
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        return g->createEditor(parent, index.column(), index.row());
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        g->setEditorData(editor, index.column(), index.row());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        Q_UNUSED(editor);
        // The text comes from the editor the grid remembers in editor_, not from the argument, so
        // createEditor must have recorded it and closeEditor must not have cleared it yet.
        model->setData(index, g->EditorText(), Qt::EditRole);
    }
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        g->placeEditor(editor, option.rect);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (!g)
            return false;
        auto *editor = qobject_cast<QWidget *>(object);
        // The grid sees the editor's events first; one that it refuses is swallowed here and never
        // reaches the editor.
        if (editor && g->EditorEventRefused(editor, event))
            return true;
        // Tab leaves the multi-line editor too (the text editor would take it as a character).
        if (event->type() == QEvent::KeyPress && qobject_cast<QPlainTextEdit *>(editor)) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                // The commit must come before the close: closeEditor makes the grid forget the
                // editor, and its text could no longer be read.
                emit commitData(editor);
                emit closeEditor(editor, key == Qt::Key_Tab ? QAbstractItemDelegate::EditNextItem
                                                             : QAbstractItemDelegate::EditPreviousItem);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    TKStringGrid *g;
};

// Asks the grid before the current cell moves.
class TKStringGrid::Selection : public QItemSelectionModel {
public:
    Selection(QAbstractItemModel *model, TKStringGrid *grid) : QItemSelectionModel(model, grid), g(grid) {}
    void setCurrentIndex(const QModelIndex &index, QItemSelectionModel::SelectionFlags command) override
    {
        // Only a move to another valid cell needs consent. Clearing the current cell, or setting
        // the same one again, goes straight through.
        if (index.isValid() && index != currentIndex()) {
            // The grant serves for one move. Whoever set approved_ has already called SelectCell
            // or is only restoring the cell, so asking here would call OnSelectCell a second time.
            if (g->approved_.isValid() && QModelIndex(g->approved_) == index)
                g->approved_ = QPersistentModelIndex();
            else {
                // Starting from false means that a handler that throws counts as a refusal, and
                // the current cell stays where it was.
                bool pode = false;
                vek::guarded([&] { pode = g->SelectCell(index.column(), index.row()); });
                if (!pode)
                    return;
            }
        }
        QItemSelectionModel::setCurrentIndex(index, command);
    }

private:
    TKStringGrid *g;
};

// --- columns ------------------------------------------------------------------------------

TKGridColumn::TKGridColumn(TKGridColumns *collection) : collection_(collection)
{
    // A column added to a grid that already has rows gets one empty cell and one flag for each of
    // them. The row loops index the lists of every column up to the row count without checking
    // their length.
    if (TKStringGrid *g = GetGrid()) {
        width_ = g->DefaultColWidth();
        font_ = g->Font();
        headerFont_ = g->HeaderFont();
        for (int r = 0; r < g->RowCount(); ++r) {
            cells_ << QString();
            multiLine_.push_back(false);
        }
    }
}

TKStringGrid *TKGridColumn::GetGrid() const
{
    return collection_ ? collection_->Grid() : nullptr;
}

// Searches the collection from the start, so the answer is the place in the collection and not on
// the screen. It is -1 for a column without a collection or already taken out of it.
int TKGridColumn::Index() const
{
    if (!collection_)
        return -1;
    for (int i = 0; i < collection_->Count(); ++i)
        if (collection_->items_[size_t(i)].get() == this)
            return i;
    return -1;
}

QString TKGridColumn::DisplayName() const
{
    return caption_.isEmpty() ? QStringLiteral("TKGridColumn") : caption_;
}

// The row is checked against the column's own list. Cells are kept as CodificaCelula wrote them,
// so they are decoded on the way out.
QString TKGridColumn::Cell(int row) const
{
    if (row < 0 || row >= cells_.size())
        throw EKGridError(QStringLiteral("Wrong row index"));
    return DecodificaCelula(cells_.at(row));
}

void TKGridColumn::repaint() const
{
    if (TKStringGrid *g = GetGrid())
        g->refresh();
}

void TKGridColumn::SetCaption(const QString &caption)
{
    caption_ = caption;
    repaint();
}

void TKGridColumn::SetColor(TColor color)
{
    color_ = color;
    repaint();
}

void TKGridColumn::SetFont(const TKFont &font)
{
    // A font of its own cuts the link to the grid: TKStringGrid::SetFont then passes this column
    // by until SetParentFont(true) joins them again.
    font_ = font;
    parentFont_ = false;
    repaint();
}

void TKGridColumn::SetHeaderFont(const TKFont &font)
{
    headerFont_ = font;
    parentHeaderFont_ = false;
    repaint();
}

void TKGridColumn::SetParentFont(bool parent)
{
    parentFont_ = parent;
    // Turning the link on takes the grid's font at once; turning it off leaves the font the column
    // has now.
    if (parent)
        if (TKStringGrid *g = GetGrid())
            font_ = g->Font();
    repaint();
}

void TKGridColumn::SetParentHeaderFont(bool parent)
{
    parentHeaderFont_ = parent;
    if (parent)
        if (TKStringGrid *g = GetGrid())
            headerFont_ = g->HeaderFont();
    repaint();
}

void TKGridColumn::SetHeaderColor(TColor color)
{
    headerColor_ = color;
    repaint();
}

void TKGridColumn::SetName(const QString &name)
{
    // Names are compared without regard to case, as ColumnByName does when it looks one up. The
    // check comes before the assignment, so a refused name leaves the old one.
    if (collection_)
        for (const auto &c : collection_->items_)
            if (c.get() != this && c->name_.compare(name, Qt::CaseInsensitive) == 0)
                throw EKGridColumnsError(QStringLiteral("Column name \"%1\" already exists").arg(name));
    name_ = name;
}

void TKGridColumn::SetSortOrder(TColumnSorting order)
{
    if (sortOrder_ == order)
        return;
    sortOrder_ = order;
    if (TKStringGrid *g = GetGrid())
        g->sortOrderChanged(this);
}

void TKGridColumn::SetVisible(bool visible)
{
    if (visible_ == visible)
        return;
    visible_ = visible;
    if (TKStringGrid *g = GetGrid()) {
        // With the active column forgotten, the next cell that SelectCell grants is reported
        // through ActiveColChanged, even when the same column stays current.
        g->activeColumn_ = nullptr;
        g->AtualizaColunas();
        g->selectCurrentAgain();
    }
}

void TKGridColumn::SetWidth(int width)
{
    width_ = width;
    if (TKStringGrid *g = GetGrid())
        g->columnWidthChanged(this);
}

void TKGridColumn::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    repaint();
}

// A hidden column, or one without a grid, only notes the wish, which AtualizaColunas honours when
// the column is shown. A visible one is moved at once, with the index cut to the last place: of 4
// visible columns, index 9 means 3.
void TKGridColumn::SetDisplayIndex(int index)
{
    if (index < 0)
        throw EKGridError(QStringLiteral("Wrong column index"));
    TKStringGrid *g = GetGrid();
    if (!g || !visible_) {
        displayIndex_ = index;
        return;
    }
    g->MoveColumn(displayIndex_, qMin(index, g->VisibleCount() - 1));
}

// Copies the settings but no cells. The fields are written directly, so there is no repaint, no
// sort and no test for a repeated name; Assign calls it on fresh columns and rebuilds the grid
// once afterwards.
void TKGridColumn::copyProperties(const TKGridColumn &o)
{
    UsaCheckBox = o.UsaCheckBox;
    ValorMarcado = o.ValorMarcado;
    ValorDesmarcado = o.ValorDesmarcado;
    ReadOnly = o.ReadOnly;
    caption_ = o.caption_;
    color_ = o.color_;
    font_ = o.font_;
    headerFont_ = o.headerFont_;
    parentFont_ = o.parentFont_;
    parentHeaderFont_ = o.parentHeaderFont_;
    headerColor_ = o.headerColor_;
    name_ = o.name_;
    sortOrder_ = o.sortOrder_;
    visible_ = o.visible_;
    width_ = o.width_;
    alignment_ = o.alignment_;
    displayIndex_ = o.displayIndex_;
}

TKGridColumns::TKGridColumns(TKStringGrid *grid) : grid_(grid) {}

TKGridColumns::~TKGridColumns() = default;

TKGridColumn *TKGridColumns::GetItem(int index) const
{
    if (index < 0 || index >= Count())
        throw EKGridError(QStringLiteral("Wrong column index"));
    return items_[size_t(index)].get();
}

TKGridColumn *TKGridColumns::Add()
{
    items_.push_back(std::unique_ptr<TKGridColumn>(new TKGridColumn(this)));
    TKGridColumn *c = items_.back().get();
    if (grid_)
        grid_->columnAdded(c);
    return c;
}

void TKGridColumns::Delete(int index)
{
    TKGridColumn *c = GetItem(index);
    // dono keeps the column alive until this function returns, because columnRemoved still needs
    // the pointer to take it out of activeColumn_ and visible_.
    std::unique_ptr<TKGridColumn> dono = std::move(items_[size_t(index)]);
    items_.erase(items_.begin() + index);
    if (grid_)
        grid_->columnRemoved(c);
}

void TKGridColumns::Clear()
{
    // Going from the last to the first spares the erase from shifting the remaining columns.
    while (Count() > 0)
        Delete(Count() - 1);
}

void TKGridColumns::Assign(const TKGridColumns &other)
{
    // Assigning a collection to itself would clear the source before it was copied.
    if (&other == this)
        return;
    Clear();
    for (const auto &o : other.items_) {
        // Pushed directly rather than through Add(), so the grid is rebuilt once at the end and
        // not for every column. The constructor gives the new column blank cells for the rows the
        // grid has.
        items_.push_back(std::unique_ptr<TKGridColumn>(new TKGridColumn(this)));
        items_.back()->copyProperties(*o);
    }
    if (grid_) {
        grid_->AtualizaColunas();
        grid_->selectCurrentAgain();
    }
}

TKGridColumn *TKGridColumns::ColumnByName(const QString &name) const
{
    for (const auto &c : items_)
        if (c->name_.compare(name, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

// Index may equal the number of rows, which appends: with 3 rows, 0 to 3 are accepted. Without a
// grid the count is taken from the first column.
void TKGridColumns::InsertRow(int index)
{
    const int linhas = grid_ ? grid_->rowCount_ : (items_.empty() ? 0 : int(items_.front()->cells_.size()));
    if (index < 0 || index > linhas)
        throw EKGridError(QStringLiteral("Wrong row index"));
    const bool eraVazia = linhas == 0;
    if (grid_)
        grid_->model_->beginInsertRows({}, index, index);
    for (const auto &c : items_) {
        c->cells_.insert(index, QString());
        c->multiLine_.insert(c->multiLine_.begin() + index, false);
    }
    if (!grid_)
        return;
    // The model reads rowCount_, so the count rises after the cells exist and before
    // endInsertRows, when the views ask for it.
    ++grid_->rowCount_;
    grid_->model_->endInsertRows();
    // An empty grid has no current cell, so the first row to arrive has to be given one.
    if (eraVazia)
        grid_->selectCurrentAgain();
}

void TKGridColumns::DeleteRow(int index)
{
    // Unlike InsertRow, the index must name an existing row: with 3 rows, 0 to 2.
    const int linhas = grid_ ? grid_->rowCount_ : (items_.empty() ? 0 : int(items_.front()->cells_.size()));
    if (index < 0 || index >= linhas)
        throw EKGridError(QStringLiteral("Wrong row index"));
    if (grid_)
        grid_->model_->beginRemoveRows({}, index, index);
    for (const auto &c : items_) {
        c->cells_.removeAt(index);
        c->multiLine_.erase(c->multiLine_.begin() + index);
    }
    if (!grid_)
        return;
    --grid_->rowCount_;
    grid_->model_->endRemoveRows();
    grid_->refresh();
}

// Empties the lists without touching the row count or telling the model. TKStringGrid::Clear calls
// it inside a model reset and sets the count to zero there; alone it would leave rows without
// cells.
void TKGridColumns::ClearCells()
{
    for (const auto &c : items_) {
        c->cells_.clear();
        c->multiLine_.clear();
    }
}

// --- the grid -------------------------------------------------------------------------------

TKStringGrid::TKStringGrid(QWidget *parent) : QTableView(parent), columns_(std::make_unique<TKGridColumns>(this))
{
    font_.Font = QTableView::font();
    headerFont_.Font = font_.Font;
    headerFont_.Font.setBold(true);
    activeHeaderFont_ = {headerFont_.Font, clWhite};
    fixedFont_ = {font_.Font, clWindowText};
    activeFixedFont_ = {font_.Font, clWhite};

    header_ = new Header(this);
    setHorizontalHeader(header_);
    model_ = new Model(this);
    setModel(model_);
    // setModel has just installed a standard selection model, and setSelectionModel does not
    // delete the one it replaces. The order matters: a later setModel would put a standard one
    // back, and moves would no longer be put to SelectCell.
    QItemSelectionModel *antigo = selectionModel();
    setSelectionModel(new Selection(model_, this));
    delete antigo;
    setItemDelegate(new Delegate(this));
    verticalHeader()->setVisible(false);
    // Otherwise the style's minimum height would win over a smaller default row height.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setTabKeyNavigation(true);
    // Applies the initial options to the view; it needs header_ to exist.
    SetOptions(options_);

    connect(header_, &QHeaderView::sectionClicked, this, [this](int col) { vek::guarded([&] { HeaderClick(col); }); });
    connect(header_, &QHeaderView::sectionResized, this, &TKStringGrid::sectionResized);
    connect(header_, &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
        // MoveColumn resets the model, which must not happen while the header is still busy with
        // the move it is reporting, so the call waits for the event loop.
        QMetaObject::invokeMethod(this, [this, from, to] { vek::guarded([&] { MoveColumn(from, to); }); },
                                  Qt::QueuedConnection);
    });
    connect(verticalHeader(), &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
        QMetaObject::invokeMethod(
            this,
            [this, from, to] {
                vek::guarded([&] {
                    // The model keeps the order; the header goes back to it.
                    verticalHeader()->blockSignals(true);
                    // Section v is brought back to place v, and the places before it are already
                    // settled. Signals are blocked because each moveSection would come back to
                    // this handler as another row move.
                    for (int v = 0; v < verticalHeader()->count(); ++v)
                        verticalHeader()->moveSection(verticalHeader()->visualIndex(v), v);
                    verticalHeader()->blockSignals(false);
                    MoveRow(from, to);
                });
            },
            Qt::QueuedConnection);
    });
    fixas_ = new TColunasFixas(this);
    auto *titulosFixos = new Header(this);
    fixas_->SetCabecalho(titulosFixos);
    connect(titulosFixos, &QHeaderView::sectionClicked, this, [this](int col) { vek::guarded([&] { HeaderClick(col); }); });
    // Cells in the fixed view go through the same DrawCell, so colours, fonts and the drawing
    // handlers apply there too.
    fixas_->PintaCelula = [this](QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) {
        DrawCell(painter, option, index.column(), index.row());
    };
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (OnContextPopup)
            vek::guarded([&] { OnContextPopup(this, viewport()->mapToGlobal(pos)); });
    });
}

TKStringGrid::~TKStringGrid()
{
    // The fixed views go before the grid's model and columns: hiding them
    // later, as the window closes, would measure titles of a model half gone.
    delete fixas_;
    // scrollTo and SetFixedRows test this pointer, and the base class can still call scrollTo
    // while it is taken apart.
    fixas_ = nullptr;
    if (auto *d = dynamic_cast<Delegate *>(itemDelegate()))
        d->detach();
    // Columns go first, while the grid they tell about still stands.
    columns_->grid_ = nullptr;
    columns_.reset();
}

void TKStringGrid::refresh()
{
    viewport()->update();
    if (header_)
        header_->viewport()->update();
}

// The column is a display position within visible_, not an index into the collection.
void TKStringGrid::checkCell(int col, int row) const
{
    if (col < 0 || col >= visible_.size())
        throw EKGridError(QStringLiteral("Wrong column index"));
    if (row < 0 || row >= rowCount_)
        throw EKGridError(QStringLiteral("Wrong row index"));
}

// --- rows and cells -------------------------------------------------------------------------

void TKStringGrid::SetRowCount(int count)
{
    // A negative count means none. Rows are added or cut at the end: going from 5 to 3 removes
    // rows 3 and 4 and keeps the first three as they are.
    count = qMax(0, count);
    if (count > rowCount_)
        appendRows(count - rowCount_);
    else if (count < rowCount_)
        removeRows(count, rowCount_ - 1);
}

void TKStringGrid::appendRows(int count)
{
    const bool eraVazia = rowCount_ == 0;
    model_->beginInsertRows({}, rowCount_, rowCount_ + count - 1);
    for (const auto &c : columns_->items_) {
        c->cells_.reserve(rowCount_ + count);
        for (int i = 0; i < count; ++i)
            c->cells_ << QString();
        // Cells and flags grow for hidden columns too, so that showing one later finds a cell for
        // every row.
        c->multiLine_.resize(size_t(rowCount_ + count), false);
    }
    rowCount_ += count;
    model_->endInsertRows();
    if (eraVazia)
        selectCurrentAgain();
}

void TKStringGrid::removeRows(int first, int last)
{
    model_->beginRemoveRows({}, first, last);
    for (const auto &c : columns_->items_) {
        c->cells_.remove(first, last - first + 1);
        // The range includes last, while erase stops before its end iterator, hence the + 1: 2 to
        // 4 removes three rows.
        c->multiLine_.erase(c->multiLine_.begin() + first, c->multiLine_.begin() + last + 1);
    }
    rowCount_ -= last - first + 1;
    model_->endRemoveRows();
    refresh();
}

QString TKStringGrid::GetCell(int col, int row) const
{
    checkCell(col, row);
    return DecodificaCelula(visible_.at(col)->cells_.at(row));
}

void TKStringGrid::SetCell(int col, int row, const QString &value)
{
    checkCell(col, row);
    TKGridColumn *c = visible_.at(col);
    c->cells_[row] = CodificaCelula(value);
    // A line break switches the mark on, and a later value without one does not switch it off: the
    // cell goes on using the multi-line editor.
    if (!disableEditor_ && (value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'))))
        c->multiLine_[size_t(row)] = true;
    const QModelIndex i = model_->index(row, col);
    emit model_->dataChanged(i, i);
}

QString TKStringGrid::StoredCell(int col, int row) const
{
    checkCell(col, row);
    return visible_.at(col)->cells_.at(row);
}

bool TKStringGrid::IsMultiLine(int col, int row) const
{
    checkCell(col, row);
    return visible_.at(col)->multiLine_[size_t(row)];
}

void TKStringGrid::SetMultiLine(int col, int row)
{
    checkCell(col, row);
    if (disableEditor_)
        return;
    visible_.at(col)->multiLine_[size_t(row)] = true;
    const QModelIndex i = model_->index(row, col);
    emit model_->dataChanged(i, i);
}

// A multi-line cell gives its text as stored, another one the decoded text. Painting and the width
// measured in AlargaParaNumeros both start from here, so they agree on what is shown.
QString TKStringGrid::ShownText(int col, int row) const
{
    return IsMultiLine(col, row) ? StoredCell(col, row) : GetCell(col, row);
}

void TKStringGrid::Clear()
{
    // Cells and row count change together inside the reset, so the views never count rows that
    // have no cells. The columns themselves stay.
    model_->beginResetModel();
    columns_->ClearCells();
    rowCount_ = 0;
    model_->endResetModel();
    refresh();
}

void TKStringGrid::DeleteRow(int row)
{
    columns_->DeleteRow(row);
}

// The second argument is the row's final position. Cells and flags move in every column, hidden
// ones included, so the row stays whole.
void TKStringGrid::MoveRow(int from, int to)
{
    if (from < 0 || from >= rowCount_ || to < 0 || to >= rowCount_)
        throw EKGridError(QStringLiteral("Wrong row index"));
    if (from == to)
        return;
    for (const auto &c : columns_->items_) {
        c->cells_.move(from, to);
        // The flag is copied out before the erase, since the place it stood in is then taken by
        // the next row's.
        const bool marca = c->multiLine_[size_t(from)];
        c->multiLine_.erase(c->multiLine_.begin() + from);
        c->multiLine_.insert(c->multiLine_.begin() + to, marca);
    }
    model_->everythingChanged();
    if (OnRowMoved)
        OnRowMoved(this, from, from < to ? to + 1 : to);
    refresh();
}

void TKStringGrid::MoveColumn(int from, int to)
{
    if (from < 0 || from >= visible_.size() || to < 0 || to >= visible_.size())
        throw EKGridError(QStringLiteral("Wrong column index"));
    visible_.move(from, to);
    // AtualizaColunas orders the columns by displayIndex_; without this renumbering it would put
    // the moved column back where it was.
    for (int i = 0; i < visible_.size(); ++i)
        visible_[i]->displayIndex_ = i;
    AtualizaColunas();
    if (OnColumnMoved)
        OnColumnMoved(this, from, to);
}

// --- current cell ----------------------------------------------------------------------------

int TKStringGrid::GetActiveCol() const
{
    if (visible_.isEmpty())
        return -1;
    if (currentIndex().isValid())
        return currentIndex().column();
    return activeColumn_ && activeColumn_->DisplayIndex() >= 0 ? activeColumn_->DisplayIndex() : EffectiveFixedCols();
}

int TKStringGrid::GetActiveRow() const
{
    if (rowCount_ == 0)
        return -1;
    return currentIndex().isValid() ? currentIndex().row() : 0;
}

// The row is brought into range, so 99 in a grid of 10 rows means row 9. The move passes through
// Selection, where the handler may still refuse it.
void TKStringGrid::SetActiveRow(int row)
{
    if (rowCount_ == 0 || visible_.isEmpty())
        return;
    setCurrentIndex(model_->index(qBound(0, row, rowCount_ - 1), qMax(0, GetActiveCol())));
}

// Decides whether a cell may become current and, when it may, makes its column the active one. A
// fixed column is refused without asking the handler. In a grid with no rows the handler is not
// asked either, but the column can still become active.
bool TKStringGrid::SelectCell(int col, int row)
{
    if (visible_.isEmpty()) {
        activeColumn_ = nullptr;
        return false;
    }
    if (col < EffectiveFixedCols() || col >= visible_.size())
        return false;
    if (rowCount_ > 0) {
        bool pode = true;
        if (OnSelectCell)
            OnSelectCell(this, col, row, pode);
        if (!pode)
            return false;
        viewport()->update();
    }
    TKGridColumn *nova = visible_.at(col);
    if (activeColumn_ != nova) {
        TKGridColumn *velha = activeColumn_;
        // Set before the notice goes out, so that a handler reading the active column already
        // finds the new one.
        activeColumn_ = nova;
        ActiveColChanged(velha, nova);
    }
    return true;
}

void TKStringGrid::ActiveColChanged(TKGridColumn *oldColumn, TKGridColumn *newColumn)
{
    refresh();
    if (OnActiveColChanged)
        OnActiveColChanged(this, oldColumn, newColumn);
}

// Asks for the current cell again (after rows came, columns changed).
void TKStringGrid::selectCurrentAgain()
{
    if (rowCount_ == 0 || visible_.isEmpty())
        return;
    const QModelIndex atual = currentIndex();
    // The column is kept off the fixed ones: with 2 fixed columns, a current column 0 becomes 2.
    // The row stays, or is the first when there was no current cell.
    const int col = qBound(EffectiveFixedCols(), atual.isValid() ? atual.column() : GetActiveCol(), VisibleCount() - 1);
    const int row = atual.isValid() ? atual.row() : 0;
    if (!SelectCell(col, row))
        return;
    const QModelIndex destino = model_->index(row, col);
    // SelectCell has just said yes, so Selection need not ask again. The mark is cleared
    // afterwards because a move to the cell that is already current does not use it up.
    approved_ = destino;
    selectionModel()->setCurrentIndex(destino, QItemSelectionModel::ClearAndSelect);
    approved_ = QPersistentModelIndex();
}

void TKStringGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    refresh();
    // The editor opens once the move is over. The current cell is read at that moment, so after
    // several quick moves the last one is edited.
    if (current.isValid() && options_.testFlag(goAlwaysShowEditor))
        QMetaObject::invokeMethod(this, [this] { edit(currentIndex()); }, Qt::QueuedConnection);
}

// --- visible columns ---------------------------------------------------------------------------

TKGridColumn *TKStringGrid::VisibleColumn(int displayIndex) const
{
    if (displayIndex < 0 || displayIndex >= visible_.size())
        throw EKGridError(QStringLiteral("Wrong column index"));
    return visible_.at(displayIndex);
}

// At least one column is left to scroll: with 3 visible and fixedCols_ at 5, the answer is 2.
// fixedCols_ keeps the number asked for, so it takes effect again when more columns are shown.
int TKStringGrid::EffectiveFixedCols() const
{
    return visible_.isEmpty() ? 0 : qBound(0, fixedCols_, int(visible_.size()) - 1);
}

void TKStringGrid::SetFixedCols(int count)
{
    fixedCols_ = qMax(0, count);
    AtualizaColunas();
    fixas_->SetNumero(fixedCols_);
}

void TKStringGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    if (fixas_)
        fixas_->MostraCelula(index);
}

void TKStringGrid::SetFixedRows(int rows)
{
    fixedRows_ = qMax(0, rows);
    refresh();
    // The header is the first fixed row; the data rows among them stay under it while the others scroll.
    if (fixas_)
        fixas_->SetLinhas(fixedRows_ - 1);
}

// Rebuilds visible_ from the collection, renumbers the display indexes, resets the model, gives
// the sections their widths again and then restores a current cell. Any cell position or model
// index taken before the call is out of date after it.
void TKStringGrid::AtualizaColunas()
{
    const int colunaAntes = currentIndex().isValid() ? currentIndex().column() : -1;
    // Noted before visible_ is replaced and the reset drops the current index, so that the same
    // column can be recognised afterwards.
    TKGridColumn *colunaAtual = colunaAntes >= 0 ? visible_.value(colunaAntes) : nullptr;
    const int linhaAntes = currentIndex().isValid() ? currentIndex().row() : 0;

    TKGridColumnList lista;
    for (const auto &c : columns_->items_) {
        if (!c->visible_)
            continue;
        // Each column goes before the first one with a greater index; equal ones keep the
        // collection's order, and a negative index goes to the end. Columns with indexes 2, 0, 1
        // come out as 0, 1, 2.
        qsizetype onde = lista.size();
        if (c->displayIndex_ >= 0)
            for (qsizetype i = 0; i < lista.size(); ++i)
                if (lista.at(i)->displayIndex_ > c->displayIndex_) {
                    onde = i;
                    break;
                }
        lista.insert(onde, c.get());
    }
    // Closes the gaps that hidden or deleted columns left. Hidden columns keep their old number,
    // which places them when they are shown again.
    for (int i = 0; i < lista.size(); ++i)
        lista[i]->displayIndex_ = i;
    if (activeColumn_ && !lista.contains(activeColumn_))
        activeColumn_ = nullptr;
    const bool primeira = !lista.isEmpty() && visible_.isEmpty();

    // The reset and the loop below make the header report new sizes. sectionResized ignores them
    // while this is set, or they would overwrite the widths kept in the columns.
    updatingColumns_ = true;
    visible_ = lista;
    model_->reset();
    for (int i = 0; i < visible_.size(); ++i)
        setColumnWidth(i, visible_.at(i)->width_);
    updatingColumns_ = false;
    refresh();

    if (visible_.isEmpty())
        return;
    if (rowCount_ == 0) {
        // With no rows there can be no current cell, so the first column to appear is made active
        // directly and reported as such.
        if (primeira && !activeColumn_) {
            activeColumn_ = visible_.first();
            ActiveColChanged(nullptr, activeColumn_);
        }
        return;
    }
    // The current cell again: the same one when its column kept its place,
    // else the current display column on the first row, asked for anew.
    const int col = qBound(EffectiveFixedCols(), colunaAntes < 0 ? 0 : colunaAntes, VisibleCount() - 1);
    if (colunaAtual && visible_.at(col) == colunaAtual) {
        // The user did not leave this cell, only the reset lost it, so it is put back without
        // asking the handler. The row is limited to the last one.
        approved_ = model_->index(qMin(linhaAntes, rowCount_ - 1), col);
        selectionModel()->setCurrentIndex(approved_, QItemSelectionModel::ClearAndSelect);
        approved_ = QPersistentModelIndex();
    } else if (SelectCell(col, 0)) {
        approved_ = model_->index(0, col);
        selectionModel()->setCurrentIndex(approved_, QItemSelectionModel::ClearAndSelect);
        approved_ = QPersistentModelIndex();
    }
}

void TKStringGrid::columnAdded(TKGridColumn *)
{
    AtualizaColunas();
}

void TKStringGrid::columnRemoved(TKGridColumn *c)
{
    // Both references to the column go before the rebuild, because Delete frees it on return.
    if (activeColumn_ == c)
        activeColumn_ = nullptr;
    visible_.removeAll(c);
    AtualizaColunas();
    selectCurrentAgain();
}

void TKStringGrid::columnWidthChanged(TKGridColumn *c)
{
    const int i = c->DisplayIndex();
    if (i >= 0 && i < visible_.size())
        setColumnWidth(i, c->width_);
}

void TKStringGrid::sectionResized(int logical, int, int newSize)
{
    if (updatingColumns_)
        return;
    if (logical >= 0 && logical < visible_.size())
        visible_.at(logical)->width_ = newSize;
    // Text wraps differently at the new width. Rows go back to the default height, and painting
    // makes them grow again where they need it.
    resetRowHeights();
}

void TKStringGrid::resetRowHeights()
{
    QHeaderView *v = verticalHeader();
    for (int r = 0; r < rowCount_; ++r)
        if (v->sectionSize(r) != defaultRowHeight_)
            v->resizeSection(r, defaultRowHeight_);
}

void TKStringGrid::growRow(int row, int height)
{
    // Painting may not change the layout: the row grows once painting is over.
    QMetaObject::invokeMethod(
        this,
        [this, row, height] {
            // By the time this runs, the row may be gone or may already be tall enough for another
            // of its cells. It never shrinks here.
            if (row < rowCount_ && rowHeight(row) < height)
                setRowHeight(row, height);
        },
        Qt::QueuedConnection);
}

// --- sorting -----------------------------------------------------------------------------------

void TKStringGrid::SetAutoSort(bool on)
{
    autoSort_ = on;
    if (on) {
        const AmpulhetaEscopo ampulheta;
        SortRows();
    }
}

void TKStringGrid::sortOrderChanged(TKGridColumn *c)
{
    // Removing a column's order does not sort: the rows stay as they lie. sorting_ is set while
    // HeaderClick clears the other columns, which would otherwise risk a sort at each step.
    if (autoSort_ && c->sortOrder_ != csNone && !sorting_) {
        const AmpulhetaEscopo ampulheta;
        SortRows();
    } else {
        refresh();
    }
}

// Sorts a list of row numbers by keys prepared beforehand and then rebuilds the columns in that
// order. The keys follow display order, so the leftmost sorted column decides first and those to
// its right only break ties.
void TKStringGrid::SortRows()
{
    TKGridColumnList ordenadas;
    for (TKGridColumn *c : std::as_const(visible_))
        if (c->sortOrder_ != csNone)
            ordenadas << c;
    if (ordenadas.isEmpty() || rowCount_ < 2) {
        refresh();
        return;
    }
    std::vector<kstrgrid_detail::ChaveColuna> chaves;
    // Texts are read and converted once per cell here, rather than at each comparison.
    for (TKGridColumn *c : std::as_const(ordenadas))
        chaves.push_back(kstrgrid_detail::chaveDe(c, rowCount_));

    auto compara = [&](int a, int b) {
        int r = 0;
        for (size_t k = 0; k < chaves.size() && r == 0; ++k) {
            r = chaves[k].compara(a, b);
            // Descending turns the sign: 5 against 3 gives 1, becomes -1, and 5 comes first.
            if (ordenadas.at(qsizetype(k))->sortOrder_ == csDsc)
                r = -r;
        }
        if (OnCompareRows)
            OnCompareRows(ordenadas, a, b, r);
        return r;
    };
    // Rows are compared where they stand; a handler that throws leaves them there.
    std::vector<int> ordem(static_cast<size_t>(rowCount_));
    std::iota(ordem.begin(), ordem.end(), 0);
    // ordem[i] is the old row that goes to place i: {2, 0, 1} brings the third row to the top.
    // Being stable, the sort leaves rows that tie on all keys in the order they had.
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) { return compara(a, b) < 0; });

    // Hidden columns are put in the new order too, or their cells would end up beside the wrong
    // rows when shown.
    for (const auto &c : columns_->items_) {
        QStringList celulas;
        celulas.reserve(rowCount_);
        std::vector<bool> marcas(static_cast<size_t>(rowCount_));
        for (int i = 0; i < rowCount_; ++i) {
            celulas << c->cells_.at(ordem[size_t(i)]);
            marcas[size_t(i)] = c->multiLine_[size_t(ordem[size_t(i)])];
        }
        c->cells_ = std::move(celulas);
        c->multiLine_ = std::move(marcas);
    }
    // Only the contents are reported as changed, so the current cell keeps its row number and does
    // not follow the row it was on.
    model_->everythingChanged();
    refresh();
}

void TKStringGrid::HeaderClick(int col)
{
    if (col < 0 || col >= visible_.size())
        return;
    TKGridColumn *c = visible_.at(col);
    if (autoSort_) {
        // Taken before the loop clears the orders. Ascending turns to descending, and both other
        // states turn to ascending.
        const TColumnSorting nova = c->sortOrder_ == csAsc ? csDsc : csAsc;
        sorting_ = true;
        for (const auto &outra : columns_->items_)
            outra->SetSortOrder(csNone);
        sorting_ = false;
        // The column stands at csNone after the loop, so this always counts as a change and, with
        // sorting_ off again, sorts once by this column alone.
        c->SetSortOrder(nova);
    }
    if (OnHeaderClick)
        OnHeaderClick(this, col);
    refresh();
    if (rowCount_ > 0)
        scrollTo(model_->index(qMax(0, GetActiveRow()), col));
}

// --- look -----------------------------------------------------------------------------------------

void TKStringGrid::SetOptions(TGridOptions options)
{
    options_ = options;
    setEditTriggers(GatilhosDeEdicao(options.testFlag(goEditing)));
    setSelectionBehavior(options.testFlag(goRowSelect) ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    // QTableView has a single switch for both directions, so either option brings all the grid
    // lines.
    setShowGrid(options.testFlag(goVertLine) || options.testFlag(goHorzLine));
    header_->setSectionsMovable(options.testFlag(goColMoving));
    // Rows are dragged by the vertical header, which is therefore shown only while goRowMoving is
    // on.
    verticalHeader()->setSectionsMovable(options.testFlag(goRowMoving));
    verticalHeader()->setVisible(options.testFlag(goRowMoving));
    refresh();
}

void TKStringGrid::SetDefaultRowHeight(int h)
{
    defaultRowHeight_ = h;
    verticalHeader()->setDefaultSectionSize(h);
    resetRowHeights();
}

void TKStringGrid::SetDefaultLook(bool on)
{
    defaultLook_ = on;
    refresh();
}

void TKStringGrid::SetColor(TColor c)
{
    color_ = c;
    refresh();
}

void TKStringGrid::SetFont(const TKFont &f)
{
    font_ = f;
    // Columns that were given a font of their own keep it.
    for (const auto &c : columns_->items_)
        if (c->parentFont_)
            c->font_ = f;
    refresh();
}

void TKStringGrid::SetHeaderFont(const TKFont &f)
{
    headerFont_ = f;
    for (const auto &c : columns_->items_)
        if (c->parentHeaderFont_)
            c->headerFont_ = f;
    refresh();
}

// Works out a cell's look in order of precedence: fixed columns, then data rows among the fixed
// rows, then ordinary cells. Unset colours fall back through ou() to the column's colour and then
// the grid's. With the default look, system colours replace the special ones.
TKCellProperties TKStringGrid::CellProperties(int col, int row, QStyle::State state) const
{
    const TKGridColumn *c = visible_.at(col);
    const bool dl = defaultLook_;
    const TColor base = kstrgrid_detail::ou(c->color_, color_);
    const bool linhaAtual = currentIndex().isValid() && currentIndex().row() == row;
    const bool colunaAtual = c == activeColumn_;
    const bool selecionada = state.testFlag(QStyle::State_Selected);
    const bool focada = state.testFlag(QStyle::State_HasFocus);
    const TColor textoColuna = kstrgrid_detail::ou(c->font_.Color, clWindowText);

    TKCellProperties p;
    p.Alignment = c->alignment_;
    if (col < EffectiveFixedCols()) {
        const TColor fundoFixo = dl ? clBtnFace : kstrgrid_detail::ou(fixedColor_, base);
        const TColor textoFixo = dl ? clWindowText : kstrgrid_detail::ou(fixedFont_.Color, clWindowText);
        if (linhaAtual) {
            p.Color = dl ? fundoFixo : kstrgrid_detail::ou(activeFixedColor_, fundoFixo);
            p.FontColor = dl ? textoFixo : kstrgrid_detail::ou(activeFixedFont_.Color, textoFixo);
            p.Font = activeFixedFont_.Font;
        } else {
            p.Color = fundoFixo;
            p.FontColor = textoFixo;
            p.Font = fixedFont_.Font;
        }
    } else if (row + 1 < fixedRows_) {
        // The header counts as the first fixed row: with fixedRows_ at 3, data rows 0 and 1 are
        // painted like titles.
        const TColor fundoCab = dl ? clBtnFace : kstrgrid_detail::ou(c->headerColor_, kstrgrid_detail::ou(headerColor_, base));
        const TColor textoCab = dl ? clWindowText : kstrgrid_detail::ou(c->headerFont_.Color, clWindowText);
        if (colunaAtual) {
            p.Color = dl ? fundoCab : kstrgrid_detail::ou(activeHeaderColor_, fundoCab);
            p.FontColor = kstrgrid_detail::ou(activeHeaderFont_.Color, textoCab);
            p.Font = activeHeaderFont_.Font;
        } else {
            p.Color = fundoCab;
            p.FontColor = textoCab;
            p.Font = c->headerFont_.Font;
        }
    } else {
        p.Color = base;
        p.FontColor = textoColuna;
        p.Font = c->font_.Font;
        if (colunaAtual)
            p.Color = dl ? base : kstrgrid_detail::ou(activeColColor_, base);
        // Under goRowSelect the whole current row counts as selected. Without it, cells of the
        // current row take the active-row colours instead, even a selected one. A selected cell in
        // another row is highlighted unless it has the focus and goDrawFocusSelected is off.
        const bool selecionadas = (linhaAtual && options_.testFlag(goRowSelect))
                                  || (!linhaAtual && selecionada && (!focada || options_.testFlag(goDrawFocusSelected)));
        if (selecionadas) {
            p.Color = dl ? clHighlight : kstrgrid_detail::ou(selectedColor_, base);
            p.FontColor = dl ? clHighlightText : kstrgrid_detail::ou(selectedFontColor_, textoColuna);
        } else if (linhaAtual) {
            // Replaces the active column's colour set above, so where the current row and the
            // active column cross, the row's colour wins.
            p.Color = dl ? base : kstrgrid_detail::ou(activeRowColor_, base);
            p.FontColor = dl ? clWindowText : kstrgrid_detail::ou(activeRowFontColor_, textoColuna);
        }
    }
    return p;
}

// Turns the width into a number of characters, taking two thirds of a W as the average. With a W
// of 12 pixels the average is 8, so a cell 96 wide takes 12 characters per line. At least one is
// allowed, however narrow the cell.
QStringList TKStringGrid::LinhasCelula(const QString &text, int width, const QFontMetrics &fm)
{
    const double mediaCaractere = fm.horizontalAdvance(QLatin1Char('W')) / 1.5;
    const int maximo = qMax(1, int(std::lround(width / mediaCaractere)));
    QStringList linhas = QuebraTexto(text, maximo);
    for (QString &l : linhas)
        l = l.trimmed();
    return linhas;
}

void TKStringGrid::AlargaParaNumeros(int displayIndex)
{
    // Matches numbers with dots between thousands and a decimal comma, such as 1.234,56 or -12. A
    // number of four or more digits without dots does not match, and its cell is left out of the
    // measure.
    static const QRegularExpression numero(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*(,\\d+)?$"));
    TKGridColumn *coluna = VisibleColumn(displayIndex);
    // A cell is drawn within its column less the grid line, 3 pixels from its edge.
    const int linha = showGrid() ? 1 : 0;
    int largura = coluna->Width() - linha;
    for (int row = 0; row < rowCount_; ++row) {
        const QString texto = ShownText(displayIndex, row);
        if (!numero.match(texto.trimmed()).hasMatch())
            continue;
        for (const QStyle::State estado : {QStyle::State_None, QStyle::State_Selected}) {
            const QFontMetrics fm(CellProperties(displayIndex, row, estado).Font);
            // Widens a pixel at a time because two tests must hold: the character estimate has to
            // give a single line, and the drawn text needs 3 pixels on each side. A number 70 wide
            // needs at least 76. The limit of 2000 ends the loop whatever the text.
            while (largura < 2000 && (LinhasCelula(texto, largura, fm).size() > 1 || fm.horizontalAdvance(texto) + 6 > largura))
                ++largura;
        }
    }
    // The grid line is added back, and the column is only ever widened.
    if (largura + linha > coluna->Width())
        coluna->SetWidth(largura + linha);
}

void TKStringGrid::DrawCell(QPainter *painter, const QStyleOptionViewItem &option, int col, int row)
{
    if (visible_.isEmpty() || col >= visible_.size() || row >= rowCount_)
        return;
    TKCellProperties props = CellProperties(col, row, option.state);
    // Runs before anything is painted, so the handler's changes to props reach both the background
    // and the text.
    if (OnGetCellProps)
        vek::guarded([&] { OnGetCellProps(this, col, row, props); });
    painter->save();
    painter->setClipRect(option.rect);
    painter->fillRect(option.rect, kstrgrid_detail::cor(props.Color));
    DrawCellContent(painter, option.rect, col, row, props);
    painter->restore();
    // Called after the cell is complete and the clipping undone, so the handler draws on top of
    // the text and must keep to the rectangle itself.
    if (OnDrawCell)
        vek::guarded([&] { OnDrawCell(this, col, row, painter, option.rect, option.state); });
}

void TKStringGrid::DrawCellContent(QPainter *painter, const QRect &r, int col, int row, const TKCellProperties &props)
{
    painter->setFont(props.Font);
    painter->setPen(kstrgrid_detail::cor(props.FontColor));
    const QFontMetrics fm(props.Font);
    const QStringList linhas = LinhasCelula(ShownText(col, row), r.width(), fm);
    const int h = fm.height();
    if (linhas.size() <= 1) {
        const QString t = linhas.value(0);
        painter->drawText(QPoint(kstrgrid_detail::alinhamentoX(props.Alignment, r, fm.horizontalAdvance(t)), r.top() + 2 + fm.ascent()), t);
        return;
    }
    // Allows 3 pixels more than the font height per line, while the loop below advances by 2.
    // Three lines of height 15 ask for 54, and the last one ends at 2 + 45 + 4 = 51.
    const int altura = int(linhas.size()) * (h + 3);
    if (altura > r.height())
        growRow(row, altura);
    int y = r.top() + 2;
    // One pixel narrower on each side, so wrapped lines stand 4 pixels from the cell's edge where
    // a single line stands 3.
    const QRect faixa(r.left() + 1, r.top(), r.width() - 2, r.height());
    for (const QString &l : linhas) {
        // A line that does not fit whole is left out. It appears on the repaint that follows, once
        // growRow has raised the row.
        if (y + h <= r.bottom() + 1)
            painter->drawText(QPoint(kstrgrid_detail::alinhamentoX(props.Alignment, faixa, fm.horizontalAdvance(l)), y + fm.ascent()), l);
        y += h + 2;
    }
}

void TKStringGrid::DrawHeader(QPainter *painter, const QRect &rect, int col)
{
    if (col < 0 || col >= visible_.size())
        return;
    const TKGridColumn *c = visible_.at(col);
    const bool dl = defaultLook_;
    const bool ativa = c == activeColumn_;
    const TColor base = kstrgrid_detail::ou(c->color_, color_);
    // The fallbacks match the fixed-row case of CellProperties, so data rows painted as titles
    // look like the header. A change to one should be made in the other.
    const TColor fundoCab = dl ? clBtnFace : kstrgrid_detail::ou(c->headerColor_, kstrgrid_detail::ou(headerColor_, base));
    const TColor textoCab = dl ? clWindowText : kstrgrid_detail::ou(c->headerFont_.Color, clWindowText);
    const TColor fundo = ativa && !dl ? kstrgrid_detail::ou(activeHeaderColor_, fundoCab) : fundoCab;
    const TKFont &fonte = ativa ? activeHeaderFont_ : c->headerFont_;
    const TColor texto = ativa ? kstrgrid_detail::ou(activeHeaderFont_.Color, textoCab) : textoCab;

    painter->save();
    painter->setClipRect(rect);
    painter->fillRect(rect, kstrgrid_detail::cor(fundo));
    painter->setPen(kstrgrid_detail::cor(clGray));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->setFont(fonte.Font);
    painter->setPen(kstrgrid_detail::cor(texto));
    const QFontMetrics fm(fonte.Font);
    const int y = rect.top() + (rect.height() - fm.height()) / 2 + fm.ascent();
    painter->drawText(QPoint(kstrgrid_detail::alinhamentoX(c->alignment_, rect, fm.horizontalAdvance(c->caption_)), y), c->caption_);

    if (c->sortOrder_ != csNone)
        DesenhaMarcaOrdem(painter, rect, c->sortOrder_ == csAsc, kstrgrid_detail::cor(fundo));
    painter->restore();
    if (OnDrawHeader) {
        QStyle::State estado = QStyle::State_Enabled;
        // The handler recognises the active column by the focus flag, whether or not the grid has
        // the focus.
        if (ativa)
            estado |= QStyle::State_HasFocus;
        vek::guarded([&] { OnDrawHeader(this, col, painter, rect, estado); });
    }
}

// --- editing -----------------------------------------------------------------------------------------

bool TKStringGrid::CanEditColumn(const TKGridColumn *column) const
{
    return column && !column->ReadOnly;
}

bool TKStringGrid::CanEditShow() const
{
    // Looks at the active column, not at a given cell. SelectCell must therefore have moved
    // activeColumn_ before an editor is asked for.
    return !visible_.isEmpty() && rowCount_ > 0 && CanEditColumn(activeColumn_);
}

bool TKStringGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Qt also calls this with NoEditTriggers, to show the delegate a mouse event without asking
    // for an editor; that case passes even on a read-only column.
    if (trigger != QAbstractItemView::NoEditTriggers && !CanEditShow())
        return false;
    return QTableView::edit(index, trigger, event);
}

QWidget *TKStringGrid::createEditor(QWidget *parent, int col, int row)
{
    const TKGridColumn *c = visible_.at(col);
    editorSelection_ = 0;
    // The cell's mark chooses the kind of editor, so it must be set before editing starts. An open
    // editor does not change kind.
    if (IsMultiLine(col, row)) {
        auto *memo = new QPlainTextEdit(parent);
        memo->setObjectName(QStringLiteral("TKSGInplaceEdit"));
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setFont(c->font_.Font);
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        connect(memo, &QPlainTextEdit::selectionChanged, this, [this, memo] {
            const int n = int(memo->textCursor().selectedText().size());
            // Only a change in the number of selected characters is reported. editorSelection_
            // starts at zero with each new editor.
            if (n != editorSelection_) {
                editorSelection_ = n;
                if (OnSelChange)
                    vek::guarded([&] { OnSelChange(this); });
            }
        });
        editor_ = memo;
        return memo;
    }
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("TKSGInplaceEdit"));
    edit->setFrame(false);
    edit->setFont(c->font_.Font);
    connect(edit, &QLineEdit::selectionChanged, this, [this, edit] {
        const int n = int(edit->selectedText().size());
        if (n != editorSelection_) {
            editorSelection_ = n;
            if (OnSelChange)
                vek::guarded([&] { OnSelChange(this); });
        }
    });
    // Kept for EditorText, which the delegate calls when the edit is committed.
    editor_ = edit;
    return edit;
}

void TKStringGrid::setEditorData(QWidget *editor, int col, int row)
{
    // Qt fills an open editor again when the model reports its cell as changed, so a SetCell on
    // the cell being edited replaces what was typed. The handler sees the decoded text and its
    // result goes into the editor.
    QString valor = GetCell(col, row);
    if (OnGetEditText)
        vek::guarded([&] { OnGetEditText(this, col, row, valor); });
    if (auto *memo = qobject_cast<QPlainTextEdit *>(editor)) {
        memo->setPlainText(valor);
        memo->selectAll();
    } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        edit->setText(valor);
        edit->selectAll();
    }
}

void TKStringGrid::placeEditor(QWidget *editor, const QRect &cell)
{
    if (qobject_cast<QPlainTextEdit *>(editor)) {
        int topo = cell.top();
        // The multi-line editor is 100 pixels tall and opens upwards when it would pass the
        // bottom. In a viewport 300 high, a cell from 250 to 269 puts it at 170, with its lower
        // edge level with the cell's.
        if (topo + 100 > viewport()->height())
            topo = cell.bottom() + 1 - 100;
        editor->setGeometry(cell.left(), topo, cell.width(), 100);
    } else {
        editor->setGeometry(cell);
    }
}

// The result is empty when there is no editor, or when it is of neither kind.
QString TKStringGrid::EditorText() const
{
    if (auto *memo = qobject_cast<QPlainTextEdit *>(editor_.data()))
        return memo->toPlainText();
    if (auto *edit = qobject_cast<QLineEdit *>(editor_.data()))
        return edit->text();
    return {};
}

bool TKStringGrid::EditorEventRefused(QWidget *, QEvent *)
{
    return false;
}

void TKStringGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Taken before the base class runs, because a hint such as EditNextItem moves the current
    // cell.
    const QModelIndex atual = currentIndex();
    QTableView::closeEditor(editor, hint);
    // Moving on to the next item can open another editor inside the base call. editor_ then
    // already points to that one and must be left alone.
    if (editor == editor_)
        editor_ = nullptr;
    // Qt gives this hint when Esc abandons the edit. Nothing was committed, so GetCell returns the
    // text from before it.
    if (hint == QAbstractItemDelegate::RevertModelCache && OnCancelEdit && atual.isValid())
        vek::guarded([&] { OnCancelEdit(this, atual.column(), atual.row(), GetCell(atual.column(), atual.row())); });
}

void TKStringGrid::keyPressEvent(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const QModelIndex atual = currentIndex();
    if (enter && state() != QAbstractItemView::EditingState && atual.isValid()) {
        if (e->modifiers().testFlag(Qt::ControlModifier)) {
            // Ctrl+Enter: the cell takes several lines, then the editor opens.
            vek::guarded([&] {
                // The mark comes first, since createEditor picks the multi-line editor by it.
                SetMultiLine(atual.column(), atual.row());
                if (options_.testFlag(goEditing))
                    edit(atual, QAbstractItemView::EditKeyPressed, e);
            });
            e->accept();
            return;
        }
        if (options_.testFlag(goEditing)) {
            edit(atual, QAbstractItemView::EditKeyPressed, e);
            // The key counts as used even when the column is read-only and no editor opened, so it
            // does not go on to the window.
            e->accept();
            return;
        }
    }
    QTableView::keyPressEvent(e);
}

// Asks before the base class sees the click, so a refused cell starts no selection and no editor,
// and the current cell stays.
void TKStringGrid::mousePressEvent(QMouseEvent *e)
{
    const QModelIndex i = indexAt(e->position().toPoint());
    if (i.isValid() && i != currentIndex()) {
        bool pode = false;
        vek::guarded([&] { pode = SelectCell(i.column(), i.row()); });
        if (!pode) {
            e->accept();
            return;
        }
        // Keeps Selection from asking a second time when the base class makes the cell current.
        // The mark is cleared after the call in case the click did not move there.
        approved_ = i;
    }
    QTableView::mousePressEvent(e);
    approved_ = QPersistentModelIndex();
}
