/*
 * Two string grids that let the user leave a cell only when its value is accepted, and the export
 * of a grid to the clipboard, a spreadsheet or an HTML page. Each grid owns a TVerificaCelula,
 * which watches keys and focus changes of the open editor, clicks and the application's focus; it
 * asks the grid's ValidaCelulaAtual, which passes the current value to OnValidateCell. One mouse
 * click can raise the question twice, so the editor's answer is kept in decisaoEditor_ and used up
 * by the click or focus change that follows. Exports share one TextTable, built from the visible
 * columns, with painting frozen during the slow parts.
 */
#include "frame/KERVOGrid.h"

#include "frame/ColunasFixas.h"

#include "platform/core/ExceptionHandler.h"
#include "platform/office/HtmlTable.h"
#include "platform/office/SpreadsheetFile.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Refusal.h"
#include "platform/ui/TextWidth.h"
#include "platform/ui/TypingLimit.h"

#include <QApplication>
#include <QDateTime>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <exception>

namespace kervogrid_detail {

// Room around a title, as the fixed columns leave it.
constexpr int MargemTitulo = 12;
// The text SetCells put in a cell.
constexpr int PapelTextoPosto = Qt::UserRole + 64;

QPixmap caixaMarcacao(bool marcada)
{
    QPixmap p(15, 15);
    p.fill(Qt::transparent);
    QPainter pt(&p);
    pt.setRenderHint(QPainter::Antialiasing, false);
    pt.setPen(QColor(128, 128, 128));
    pt.setBrush(Qt::white);
    // With a one-pixel pen the outline covers one pixel more than the size given: 14 by 14 fills
    // pixels 0 to 14, the whole of the 15 by 15 pixmap.
    pt.drawRect(0, 0, 14, 14);
    if (marcada) {
        pt.setPen(QPen(Qt::black, 2));
        const QPoint tique[] = {QPoint(3, 7), QPoint(6, 10), QPoint(11, 4)};
        pt.drawPolyline(tique, 3);
    }
    return p;
}

bool chama(const TValidaCelula &f, QObject *grade, int col, int row, const QString &valor)
{
    // Starts as a refusal, so a handler that throws before it answers keeps the user in the cell;
    // the exception ends inside vek::guarded instead of passing through Qt's event delivery.
    bool ok = false;
    vek::guarded([&] { ok = f(grade, col, row, valor); });
    return ok;
}

} // namespace kervogrid_detail

// --- the cell check ------------------------------------------------------------------------

TVerificaCelula::TVerificaCelula(QAbstractItemView *grade, std::function<bool()> valida)
    : QObject(grade), grade_(grade), valida_(std::move(valida))
{
    // The signal covers every widget of the application, so focoMudou has to pick out the changes
    // that start inside this grid. The object is a child of the grid and is freed with it.
    connect(qApp, &QApplication::focusChanged, this, &TVerificaCelula::focoMudou);
}

// Keys that may move the current cell. The grids ask this in keyPressEvent, before the base class
// acts, so a key that would in fact move nothing (Up in the first row) is checked as well.
bool TVerificaCelula::TeclaDeSaida(int key)
{
    switch (key) {
    case Qt::Key_Tab: case Qt::Key_Backtab:
    case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_End: case Qt::Key_Home:
    case Qt::Key_Left: case Qt::Key_Up: case Qt::Key_Right: case Qt::Key_Down:
    case Qt::Key_Return: case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

bool TVerificaCelula::dentro(const QWidget *w) const
{
    // An open editor is a descendant of the grid, so focus passing between the grid and its editor
    // counts as staying inside.
    return w && grade_ && (w == grade_ || grade_->isAncestorOf(w));
}

// The focus goes to another control of the same window (not to a box or another window).
bool TVerificaCelula::saiDaGrade(const QWidget *novo) const
{
    // A null widget, as when the whole application loses the focus, is no leave either.
    return novo && grade_ && !dentro(novo) && novo->window() == grade_->window();
}

// The check runs while an event of the editor is being delivered: a box it
// shows takes the focus, and the editor must not close (and be freed) under
// that event meanwhile.
bool TVerificaCelula::verifica()
{
    // A call that comes while a check is still running, for instance from a box its handler shows,
    // is let through without asking again; the outer call gives the real answer.
    if (verificando_)
        return true;
    verificando_ = true;
    // Resets the flag also when valida_ throws; left set, it would make every later check answer
    // yes.
    const auto solta = qScopeGuard([this] { verificando_ = false; });
    return valida_();
}

bool TVerificaCelula::VerificaClique()
{
    if (!valida_)
        return true;
    // The click that left a refused cell, or one while the focus is on its
    // way back to it, moves no cell.
    if (vek::ui::focusReturning()) {
        // The answer is dropped with the click it belonged to; kept, it would decide some later,
        // unrelated click.
        decisaoEditor_ = -1;
        return false;
    }
    // decisaoEditor_ is -1 for no answer waiting, 0 for refused and 1 for accepted. Clicking
    // another cell with an editor open first sends the editor's FocusOut, which stores 1 or 0, and
    // then the press, which takes that answer here and puts back -1. The next click without an
    // editor finds -1 and runs the check itself, so the handler is asked once per click.
    const int decisao = decisaoEditor_;
    decisaoEditor_ = -1;
    return decisao >= 0 ? decisao == 1 : verifica();
}

// Sees the editor's events before the delegate does. True swallows the event, so the base delegate
// neither commits nor closes the editor; false lets it take its usual course. An empty valida_
// switches the check off.
bool TVerificaCelula::EventoEditor(QWidget *editor, QEvent *event)
{
    if (!valida_)
        return false;
    if (verificando_)
        return event->type() == QEvent::FocusOut || event->type() == QEvent::Hide;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return is the main key, Enter the one of the number pad.
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Enter makes a new line in a multi-line editor; it leaves only a one-line one.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab || (enter && !qobject_cast<QPlainTextEdit *>(editor))) {
            if (verifica())
                return false;
            // Swallowing the key is not enough: a box shown by the handler may have taken the
            // focus, so the editor asks for it back.
            vek::ui::returnFocusAfterRefusal(editor);
            return true;
        }
        return false;
    }
    if (event->type() != QEvent::FocusOut)
        return false;
    // No leave (a menu over the cell, the focus passing through on its way
    // back to a refused control): the editor stays open, unchecked.
    if (!vek::ui::isLeave(editor, static_cast<QFocusEvent *>(event)))
        return true;
    // Qt has already recorded the new focus widget when it delivers FocusOut, so this is where the
    // focus is going, not the editor being left.
    QWidget *novo = QApplication::focusWidget();
    // A mouse click on another cell puts the focus on the grid itself, which saiDaGrade does not
    // count as leaving; it has to be recognised apart. Focus that stays in the grid for another
    // reason is not checked here.
    const bool clique = static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason && dentro(novo);
    if (!clique && !saiDaGrade(novo))
        return false;
    const bool ok = verifica();
    // Left for the second half of the same move: mousePressEvent takes it through VerificaClique
    // when the click was inside the grid, focoMudou when the focus went to another control.
    decisaoEditor_ = ok ? 1 : 0;
    if (ok)
        return false;
    // The editor stays open with its text and takes the focus back.
    vek::ui::returnFocusAfterRefusal(editor);
    return true;
}

// Handles the focus leaving the grid for another control of its window, with or without an editor
// open. Qt emits this signal after the editor's FocusOut, so an answer stored there is already
// available. OnExit runs only once the value is accepted.
void TVerificaCelula::focoMudou(QWidget *antigo, QWidget *novo)
{
    if (!valida_ || !dentro(antigo) || !saiDaGrade(novo))
        return;
    // The editor's leave already checked, or a change that is no leave (the
    // menu bar took the focus, or it passes on its way back to a refused control).
    const int decisao = decisaoEditor_;
    decisaoEditor_ = -1;
    if (decisao < 0 && !vek::ui::isLeave(antigo, novo))
        return;
    const bool ok = decisao >= 0 ? decisao == 1 : verifica();
    if (!ok) {
        // A refusal taken over from EventoEditor has already sent the focus back to the editor;
        // sending it to the grid as well would take it from there. Only a check made here returns
        // it to the grid.
        if (decisao < 0)
            vek::ui::returnFocusAfterRefusal(grade_);
        return;
    }
    if (OnExit)
        vek::guarded([&] { OnExit(); });
}

// --- TKervoStringGrid ------------------------------------------------------------------------------

class TKervoStringGrid::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(TKervoStringGrid *grid) : QStyledItemDelegate(grid), g(grid) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *e = QStyledItemDelegate::createEditor(parent, option, index);
        // EditorText, DefineTextoEditor, ConfirmaEditor and ValidaCelulaAtual reach the open
        // editor through this pointer.
        g->editor_ = e;
        return e;
    }
    // What is typed is bounded by the column's limit; the cell's text shows whole.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *linha = qobject_cast<QLineEdit *>(editor);
        // Only one-line editors take a limit; an editor of another kind is filled by the base
        // class as usual.
        if (!linha) {
            QStyledItemDelegate::setEditorData(editor, index);
            return;
        }
        vek::ui::putWhole(linha, g->OnLimiteTexto ? g->OnLimiteTexto(index.column(), index.row()) : 0,
                          [&] { QStyledItemDelegate::setEditorData(editor, index); });
    }

protected:
    // The check comes first because the base filter turns Tab, Enter and a lost focus into a
    // commit and a close; after that a refusal could no longer keep the editor open.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *editor = qobject_cast<QWidget *>(object);
        if (editor && g->verifica_->EventoEditor(editor, event))
            return true;
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    TKervoStringGrid *g;
};

TKervoStringGrid::TKervoStringGrid(QWidget *parent) : QTableWidget(parent)
{
    // Qt's own headers stay hidden: the first fixedRows_ rows and fixedCols_ columns, ordinary
    // cells without flags, serve as titles.
    horizontalHeader()->setVisible(false);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setDefaultSectionSize(64);
    // Without this the style's own minimum would keep rows from being made lower.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(24);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new Delegate(this));
    fixas_ = new TColunasFixas(this);
    fixas_->SetNumero(fixedCols_);
    verifica_ = new TVerificaCelula(this, [this] { return ValidaCelulaAtual(); });
    verifica_->OnExit = [this] {
        if (OnExit)
            OnExit(this);
    };
    SetOptions(options_);
    // With no rows yet, marcaFixas finds no cells after this call; the one after SetRowCount
    // creates the fixed cells and chooses the first current cell. No OnSelectCell handler can be
    // set this early, so none is asked.
    SetColCount(5);
    SetRowCount(5);
}

TKervoStringGrid::~TKervoStringGrid()
{
    // The fixed views go before the grid's items and columns: hiding them
    // later, as the window closes, would measure titles of a model half gone.
    delete fixas_;
    // scrollTo tests this pointer, and must not find the deleted object.
    fixas_ = nullptr;
    // verifica_ is a child object, freed only in QObject's destructor, after this class's members
    // are gone; its call back into ValidaCelulaAtual must not run in between.
    verifica_->Desliga();
    // An editor still open goes with the view, after this part of the grid:
    // its events must not reach the delegate any more.
    if (editor_)
        editor_->removeEventFilter(itemDelegate());
}

void TKervoStringGrid::SetColCount(int n)
{
    // A negative count is taken as zero. Columns just added have no items, so marcaFixas has to
    // run again to grey those in the fixed rows.
    setColumnCount(qMax(0, n));
    marcaFixas();
}

void TKervoStringGrid::SetRowCount(int n)
{
    setRowCount(qMax(0, n));
    marcaFixas();
}

void TKervoStringGrid::SetFixedCols(int n)
{
    fixedCols_ = qMax(0, n);
    marcaFixas();
    fixas_->SetNumero(fixedCols_);
}

void TKervoStringGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    QTableWidget::scrollTo(index, hint);
    if (fixas_)
        fixas_->MostraCelula(index);
}

// Widens columns to the widest line of their titles in the fixed rows and never narrows one. With
// a widest line of 70 pixels a column of 64 becomes 70 + 12 = 82, while one of 90 stays as it is.
// Fixed columns are left out.
void TKervoStringGrid::AlargaAosTitulos()
{
    const QFontMetrics fm(font());
    for (int c = fixedCols_; c < columnCount(); ++c) {
        // A hidden column, or one shrunk to nothing to keep it out of sight, keeps its width.
        if (isColumnHidden(c) || columnWidth(c) <= 0)
            continue;
        int largura = 0;
        // Titles may hold line breaks, so each line is measured alone; measured as one text, a
        // two-line title would ask for the width of both.
        for (int r = 0; r < qMin(fixedRows_, rowCount()); ++r)
            for (const QString &linha : Cells(c, r).trimmed().split(QLatin1Char('\n')))
                largura = qMax(largura, fm.horizontalAdvance(linha));
        if (largura > 0 && largura + kervogrid_detail::MargemTitulo > columnWidth(c))
            setColumnWidth(c, largura + kervogrid_detail::MargemTitulo);
    }
}

void TKervoStringGrid::AlargaParaTexto(int col, const QString &texto)
{
    // A column outside the grid is ignored here, where SetCells throws. A width of one pixel
    // counts as hidden and is not widened.
    if (col < 0 || col >= columnCount() || isColumnHidden(col) || columnWidth(col) <= 1)
        return;
    // Within the delegate's margins and the grid line, to the fraction of a pixel.
    const int largura = vek::ui::tableCellWidthFor(this, texto);
    if (largura > columnWidth(col))
        setColumnWidth(col, largura);
}

void TKervoStringGrid::SetLargurasFixasDadas(bool dadas)
{
    fixas_->SetLargurasDadas(dadas);
}

void TKervoStringGrid::SetFixedRows(int n)
{
    fixedRows_ = qMax(0, n);
    marcaFixas();
}

// Fixed cells are grey and never become current; the others are plain cells.
void TKervoStringGrid::marcaFixas()
{
    const QBrush fundoFixo = palette().button();
    const QBrush textoFixo = palette().buttonText();
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            // A cell is fixed when either its row or its column is: with one fixed row and one
            // fixed column, the whole top row and the whole left column.
            const bool fixa = r < fixedRows_ || c < fixedCols_;
            QTableWidgetItem *i = item(r, c);
            if (!i) {
                // Plain cells get no item until SetCells or the user writes to them; fixed ones
                // need one now, since flags and colours are kept in the item.
                if (!fixa)
                    continue;
                i = new QTableWidgetItem;
                setItem(r, c, i);
            }
            if (fixa) {
                i->setFlags(Qt::NoItemFlags);
                i->setBackground(fundoFixo);
                i->setForeground(textoFixo);
            } else if (i->flags() == Qt::NoItemFlags) {
                // Missing flags mark a cell that used to be fixed, such as those of row 1 when the
                // fixed rows go from 2 to 1. Other plain cells are not touched, so flags and
                // colours given to them survive.
                i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
                i->setBackground(QBrush());
                i->setForeground(QBrush());
            }
        }
    // Needs at least one cell that is not fixed: with one fixed row, a grid of one row gets no
    // current cell, and a grid of two starts at row 1.
    if (!currentIndex().isValid() && rowCount() > fixedRows_ && columnCount() > fixedCols_)
        setCurrentCell(fixedRows_, fixedCols_);
}

QString TKervoStringGrid::Cells(int col, int row) const
{
    // Cells takes the column first, while QTableWidget's item takes the row first. A cell without
    // an item, or outside the grid, reads as empty text.
    const QTableWidgetItem *i = item(row, col);
    return i ? i->text() : QString();
}

void TKervoStringGrid::SetCells(int col, int row, const QString &value)
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        throw EKGridError(QStringLiteral("Wrong row index"));
    QTableWidgetItem *i = item(row, col);
    if (!i) {
        i = new QTableWidgetItem;
        setItem(row, col, i);
    }
    i->setText(value);
    // Typing in the cell changes its text but not this copy, which is how MostraTextoPosto tells
    // what the program put there from what the user entered.
    i->setData(kervogrid_detail::PapelTextoPosto, value);
}

// Compares the given text with the one last put by SetCells, not with what the cell shows. After
// SetCells puts "10" and the user types "12", "10" gives true and "12" false. A cell never set
// matches empty text.
bool TKervoStringGrid::MostraTextoPosto(int col, int row, const QString &texto) const
{
    const QTableWidgetItem *i = item(row, col);
    return texto == (i ? i->data(kervogrid_detail::PapelTextoPosto).toString() : QString());
}

void TKervoStringGrid::SetOptions(TGridOptions options)
{
    options_ = options;
    setEditTriggers(GatilhosDeEdicao(options.testFlag(goEditing)));
    setSelectionBehavior(options.testFlag(goRowSelect) ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

QString TKervoStringGrid::EditorText() const
{
    // Empty also when the open editor is not a QLineEdit, so an empty result does not by itself
    // mean an empty cell.
    if (auto *e = qobject_cast<QLineEdit *>(editor_.data()))
        return e->text();
    return {};
}

void TKervoStringGrid::DefineTextoEditor(const QString &texto)
{
    if (auto *e = qobject_cast<QLineEdit *>(editor_.data()))
        e->setText(texto);
}

void TKervoStringGrid::ConfirmaEditor()
{
    if (state() != QAbstractItemView::EditingState || !editor_)
        return;
    QWidget *e = editor_;
    // The commit has to come first: closing alone would drop what was typed. NoHint closes the
    // editor without moving to another cell.
    commitData(e);
    closeEditor(e, QAbstractItemDelegate::NoHint);
}

bool TKervoStringGrid::ValidaCelulaAtual()
{
    // With no handler or no current cell there is nothing to refuse, and the move goes on.
    if (rowCount() < 1 || columnCount() < 1 || !OnValidateCell || !currentIndex().isValid())
        return true;
    // A closed editor may exist a little longer, as Qt frees it later, so it must also be visible
    // to count. While editing, the handler receives the typed text, which the cell does not hold
    // yet: "12" in the editor over a stored "10" is checked as "12".
    const bool editando = state() == QAbstractItemView::EditingState && editor_ && editor_->isVisible();
    const QString valor = editando ? EditorText() : Cells(currentColumn(), currentRow());
    return kervogrid_detail::chama(OnValidateCell, this, currentColumn(), currentRow(), valor);
}

void TKervoStringGrid::keyPressEvent(QKeyEvent *e)
{
    if (TVerificaCelula::TeclaDeSaida(e->key()) && !ValidaCelulaAtual()) {
        // Accepted, the key goes no further: neither the base class nor a parent widget acts on
        // it.
        e->accept();
        return;
    }
    QTableWidget::keyPressEvent(e);
}

void TKervoStringGrid::mousePressEvent(QMouseEvent *e)
{
    // Asked before the base class sees the press, since the base would already make the clicked
    // cell current.
    if (!verifica_->VerificaClique()) {
        e->accept();
        return;
    }
    QTableWidget::mousePressEvent(e);
}

void TKervoStringGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The base commits and closes the editor of the cell left.
    QTableWidget::currentChanged(current, previous);
    // Going back to the previous cell below calls this method again; voltando_ makes that inner
    // call stop here, so OnSelectCell is not asked about the cell just left.
    if (voltando_ || !OnSelectCell || !current.isValid())
        return;
    bool aceita = false;
    std::exception_ptr erro;
    try {
        aceita = OnSelectCell(current.column(), current.row());
    } catch (...) {
        // An exception counts as a refusal, since aceita is still false. It is held until the
        // previous cell is current again, and only then raised inside vek::guarded.
        erro = std::current_exception();
    }
    if (!aceita) {
        voltando_ = true;
        // Clears voltando_ however the block ends; left set, it would silence OnSelectCell for
        // good.
        struct Volta {
            bool &f;
            ~Volta() { f = false; }
        } volta{voltando_};
        // Moving from row 1 to row 2 and refused, the grid makes row 1 current again and selects
        // it alone; row 2 was current only while the handler ran.
        selectionModel()->setCurrentIndex(previous, QItemSelectionModel::ClearAndSelect);
    }
    if (erro)
        vek::guarded([&] { std::rethrow_exception(erro); });
}

bool TKervoStringGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // The cell Tab or Enter moved to was refused and the cell left is
    // current again: the editor the move would open there stays shut.
    if (index.isValid() && currentIndex().isValid() && index != currentIndex())
        return false;
    return QTableWidget::edit(index, trigger, event);
}

// --- TKervoStringGridEx ------------------------------------------------------------------------------

TKervoStringGridEx::TKervoStringGridEx(QWidget *parent)
    : TKStringGrid(parent), marcado_(kervogrid_detail::caixaMarcacao(true)),
      desmarcado_(kervogrid_detail::caixaMarcacao(false))
{
    // The same check as in TKervoStringGrid, but this grid has no delegate of its own here: its
    // editor's events arrive through EditorEventRefused.
    verifica_ = new TVerificaCelula(this, [this] { return ValidaCelulaAtual(); });
    verifica_->OnExit = [this] {
        if (OnExit)
            OnExit(this);
    };
    // Null when the grid already had a popup menu, in which case the export items were added to
    // that one.
    menuProprio_ = AdicionaMenuExportacao(
        this, QStringLiteral("Exportar para Excell"), [this] { CopiaParaClipboard(); }, [this] { ExportaExcel(); },
        [this] { ExportaHTML(); });
}

TKervoStringGridEx::~TKervoStringGridEx()
{
    // The check object outlives this class's members, being freed with the grid's other children,
    // while its callbacks use OnValidateCell and OnExit.
    verifica_->Desliga();
}

bool TKervoStringGridEx::ValidaCelulaAtual()
{
    const QModelIndex i = currentIndex();
    if (RowCount() == 0 || VisibleCount() == 0 || !OnValidateCell || !i.isValid())
        return true;
    // While the editor is visible its text is the value to check; the cell still holds the old
    // one.
    const QString valor = Editor() && Editor()->isVisible() ? EditorText() : GetCell(i.column(), i.row());
    return kervogrid_detail::chama(OnValidateCell, this, i.column(), i.row(), valor);
}

bool TKervoStringGridEx::CelulaMarcada(int col, int row) const
{
    // An exact comparison: any text other than ValorMarcado, an empty one included, is drawn
    // unmarked, and a click on it writes ValorMarcado.
    return GetCell(col, row) == VisibleColumn(col)->ValorMarcado;
}

// Press and release both ask this, so they agree on which cells toggle. A read-only check box
// column, or a grid without goEditing, still draws the boxes, but a click there selects like any
// other.
bool TKervoStringGridEx::celulaDeMarcar(const QModelIndex &index) const
{
    if (!index.isValid() || RowCount() == 0 || !Options().testFlag(goEditing))
        return false;
    const TKGridColumn *c = VisibleColumn(index.column());
    return c->UsaCheckBox && !c->ReadOnly;
}

void TKervoStringGridEx::DrawCellContent(QPainter *painter, const QRect &rect, int col, int row,
                                         const TKCellProperties &props)
{
    if (!VisibleColumn(col)->UsaCheckBox || RowCount() == 0) {
        TKStringGrid::DrawCellContent(painter, rect, col, row, props);
        return;
    }
    // The box in place of the text, centred on the cell's background.
    const QPixmap &p = CelulaMarcada(col, row) ? marcado_ : desmarcado_;
    // In a cell of 64 by 24 the box of 15 starts (64 - 15) / 2 = 24 pixels from the left and (24 -
    // 15) / 2 = 4 from the top. A cell smaller than the box gives a negative offset.
    painter->drawPixmap(rect.left() + (rect.width() - p.width()) / 2, rect.top() + (rect.height() - p.height()) / 2, p);
}

bool TKervoStringGridEx::CanEditColumn(const TKGridColumn *column) const
{
    // No editor opens over a check box; the mouse release writes one of its two values directly.
    return TKStringGrid::CanEditColumn(column) && !column->UsaCheckBox;
}

bool TKervoStringGridEx::EditorEventRefused(QWidget *editor, QEvent *event)
{
    return verifica_->EventoEditor(editor, event);
}

void TKervoStringGridEx::keyPressEvent(QKeyEvent *e)
{
    if (TVerificaCelula::TeclaDeSaida(e->key()) && !ValidaCelulaAtual()) {
        e->accept();
        return;
    }
    const TKGridColumn *c = ActiveColumn();
    const bool tabOuEnter = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab || e->key() == Qt::Key_Return
                            || e->key() == Qt::Key_Enter;
    // Only keys that produce a printable character stop here, the space bar among them. Arrows and
    // function keys carry no such text and reach the base class.
    if (c && c->UsaCheckBox && !tabOuEnter && !e->text().isEmpty() && e->text().at(0).isPrint()) {
        e->accept();   // a check box takes no typing
        return;
    }
    TKStringGrid::keyPressEvent(e);
}

void TKervoStringGridEx::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && celulaDeMarcar(indexAt(e->position().toPoint()))) {
        e->accept();   // toggled on release; no selection, no check, no editor
        return;
    }
    if (!verifica_->VerificaClique()) {
        e->accept();
        return;
    }
    TKStringGrid::mousePressEvent(e);
}

void TKervoStringGridEx::mouseReleaseEvent(QMouseEvent *e)
{
    TKStringGrid::mouseReleaseEvent(e);
    const QModelIndex i = indexAt(e->position().toPoint());
    if (e->button() != Qt::LeftButton || !celulaDeMarcar(i))
        return;
    // An exception raised while the value is set ends here, and the repaint below follows either
    // way.
    vek::guarded([&] {
        const TKGridColumn *c = VisibleColumn(i.column());
        SetCell(i.column(), i.row(), CelulaMarcada(i.column(), i.row()) ? c->ValorDesmarcado : c->ValorMarcado);
    });
    viewport()->update();
}

vek::office::TextTable TKervoStringGridEx::TabelaExportada() const
{
    vek::office::TextTable t;
    // ExportaPlanilha builds the file's name from this title.
    t.title = objectName();
    // Captions and rows are both read from this list, so every row has its cells in the order and
    // number of the captions; hidden columns appear in neither.
    QList<const TKGridColumn *> colunas;
    for (int i = 0; i < Columns().Count(); ++i)
        if (Columns().GetItem(i)->Visible())
            colunas << Columns().GetItem(i);
    for (const TKGridColumn *c : std::as_const(colunas))
        t.captions << c->Caption();
    t.rows.reserve(RowCount());
    for (int r = 0; r < RowCount(); ++r) {
        QStringList linha;
        linha.reserve(colunas.size());
        for (const TKGridColumn *c : std::as_const(colunas))
            linha << c->Cell(r);
        t.rows << linha;
    }
    return t;
}

void TKervoStringGridEx::CopiaParaClipboard()
{
    if (Columns().Count() == 0)
        return;
    // Lives to the end of the method, so painting resumes by itself, also when the copy throws.
    TCongelaPintura congela(this);
    vek::office::copyToClipboard(vek::office::toTabSeparated(TabelaExportada()));
}

void TKervoStringGridEx::ExportaExcel()
{
    if (Columns().Count() == 0)
        return;
    // The spreadsheet export also replaces what the clipboard held with the same table.
    CopiaParaClipboard();
    ExportaPlanilha(TabelaExportada());
}

void TKervoStringGridEx::ExportaHTML()
{
    if (Columns().Count() == 0)
        return;
    const QString arquivo = EscolheArquivoHTML(this);
    // An empty name means that no file was chosen, and nothing is written.
    if (arquivo.isEmpty())
        return;
    QStringList linhas;
    {
        // Frozen only while the page is built: the file dialog has closed before it, and the grid
        // paints again before the file is written.
        TCongelaPintura congela(this);
        linhas = vek::office::htmlGridPage(TabelaExportada());
    }
    vek::office::writeLines(arquivo, linhas);
}

// --- exports ---------------------------------------------------------------------------------------------

// The widget's own state is kept, not the one it inherits: a widget frozen
// while its window is (the busy state) must paint again once the window thaws.
TCongelaPintura::TCongelaPintura(QWidget *w) : w_(w), antes_(w && !w->testAttribute(Qt::WA_ForceUpdatesDisabled))
{
    if (w)
        w->setUpdatesEnabled(false);
}

TCongelaPintura::~TCongelaPintura()
{
    // Nested freezes work: an inner one finds updates already off, keeps antes_ false and leaves
    // them off, and the outer one turns them on again.
    if (w_)
        w_->setUpdatesEnabled(antes_);
}

// Adds the three export items to the grid's popup menu, making a menu when it has none. Returns
// only a menu made here, which the grid owns as its parent, and null when an existing one was
// extended.
QMenu *AdicionaMenuExportacao(QWidget *grade, const QString &textoPlanilha, std::function<void()> copia,
                              std::function<void()> planilha, std::function<void()> html)
{
    QMenu *proprio = nullptr;
    QMenu *menu = LePopupMenu(grade);
    if (!menu) {
        proprio = menu = new QMenu(grade);
        DefinePopupMenu(grade, menu);
    }
    auto item = [&](const QString &texto, std::function<void()> acao) {
        QAction *a = menu->addAction(texto);
        // The grid is the connection's context: in a menu that outlives the grid, the items stop
        // calling actions that refer to it.
        QObject::connect(a, &QAction::triggered, grade, [grade, acao = std::move(acao)] { vek::ui::runGuarded(acao, grade); });
    };
    menu->addSeparator();
    item(QStringLiteral("Copiar para o clipboard"), std::move(copia));
    item(textoPlanilha, std::move(planilha));
    item(QStringLiteral("Exportar para HTML"), std::move(html));
    return proprio;
}

QString ArquivoPlanilhaExportacao(const QString &nome)
{
    // No path separator is added, so DiretorioTemp() has to end in one. The time to the
    // millisecond keeps exports made shortly after each other in separate files.
    return DiretorioTemp() + (nome.isEmpty() ? QStringLiteral("Planilha") : nome) + QLatin1Char('_')
           + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss_zzz")) + QStringLiteral(".xlsx");
}

void ExportaPlanilha(const vek::office::TextTable &tabela, const QString &titulo, const QList<bool> &colunasTexto)
{
    using vek::office::CellStyle;
    // Rows and columns of the sheet count from 1. With a titulo, that takes row 1, the captions
    // row 2, and the first data row lands on 2 + 1 + 0 = 3; without one the captions are on row 1
    // and the data starts on row 2.
    const QString arquivo = ArquivoPlanilhaExportacao(tabela.title);
    {
        // The block ends the life of planilha before the file is handed to the desktop to open.
        vek::office::SpreadsheetFile planilha(arquivo);
        int linhaCabecalho = 1;
        if (!titulo.isEmpty()) {
            planilha.setText(1, 1, titulo);
            linhaCabecalho = 2;
        }
        const CellStyle cabecalho{.background = int(clSilver), .bold = true, .fontSize = 11,
                                  .numberFormat = QStringLiteral("@"), .horizontalAlignment = vek::office::align::Center};
        for (int i = 0; i < tabela.captions.size(); ++i) {
            // value() gives false beyond the end of the list, so colunasTexto may be empty or
            // shorter than the captions. "@" is the spreadsheet format for text, set on the column
            // before its data goes in.
            if (colunasTexto.value(i))
                planilha.setColumnStyle(i + 1, CellStyle{.numberFormat = QStringLiteral("@")});
            planilha.setText(linhaCabecalho, i + 1, tabela.captions.at(i), cabecalho);
        }
        for (int r = 0; r < tabela.rows.size(); ++r) {
            const QStringList &linha = tabela.rows.at(r);
            for (int i = 0; i < linha.size(); ++i)
                planilha.setPasted(linhaCabecalho + 1 + r, i + 1, linha.at(i));
        }
        // Comes after all the cells are filled, since the widths depend on their contents.
        planilha.autoFitColumns();
        planilha.save();
    }
    // The file has been saved by now, so when this throws it stays at the path named in the
    // message.
    if (!vek::ui::openFileWithDesktop(arquivo))
        throw EVekError(QStringLiteral("Não foi possível abrir a planilha %1.").arg(arquivo));
}

QString EscolheArquivoHTML(QWidget *parent)
{
    const QString arquivo = vek::ui::chooseSaveFile(
        QStringLiteral("Arquivo destino"), {}, QStringLiteral("Páginas de Internet (*.htm *.html);;Todos os arquivos (*)"),
        parent);
    return vek::office::withDefaultSuffix(arquivo, QStringLiteral(".html"));
}
