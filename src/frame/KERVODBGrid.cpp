#include "frame/KERVODBGrid.h"

#include "frame/ColunasFixas.h"
#include "frame/KConsts.h"
#include "frame/KERVOGrid.h"
#include "platform/core/ExceptionHandler.h"
#include "platform/data/DataSetModel.h"
#include "platform/office/HtmlTable.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"
#include "platform/ui/TypingLimit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Refusal.h"
#include "platform/ui/TextWidth.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QStyledItemDelegate>
#include <cmath>

using vek::data::Field;

class TKERVODBGrid::Model : public vek::data::DataSetModel {
public:
    Model(vek::data::DataSource *source, TKERVODBGrid *grid) : DataSetModel(source, grid), g(grid) {}
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            const int i = g->VisibleColumnIndex(section);
            if (i >= 0 && !g->columns_.at(i).Caption.isEmpty())
                return g->columns_.at(i).Caption;
        }
        return DataSetModel::headerData(section, orientation, role);
    }
    // Titles sort through TitleClick only.
    void sort(int, Qt::SortOrder) override {}

private:
    TKERVODBGrid *g;
};

class TKERVODBGrid::Header : public QHeaderView {
public:
    explicit Header(TKERVODBGrid *grid) : QHeaderView(Qt::Horizontal, grid), g(grid)
    {
        setSectionsClickable(true);
        setHighlightSections(false);
    }
    Qt::KeyboardModifiers modifiers;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        const int i = g->VisibleColumnIndex(logicalIndex);
        if (i >= 0 && g->columns_.at(i).SortType != stNone)
            DesenhaMarcaOrdem(painter, rect, g->columns_.at(i).SortType == stAscending, palette().button().color());
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        modifiers = e->modifiers();
        QHeaderView::mouseReleaseEvent(e);
        modifiers = Qt::NoModifier;
    }

private:
    TKERVODBGrid *g;
};

// The footer row: the sums under their columns, scrolled with the view.
class TKERVODBGrid::Rodape : public QWidget {
public:
    explicit Rodape(TKERVODBGrid *grid) : QWidget(grid), g(grid) { setObjectName(QStringLiteral("rodape")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        p.setPen(palette().mid().color());
        p.drawLine(0, 0, width(), 0);
        QHeaderView *h = g->horizontalHeader();
        // The fixed columns' sums stay at their place; the others scroll beside them.
        const int fixas = g->fixas_ ? g->fixas_->Efetivas() : 0;
        const int coberto = g->fixas_ ? g->fixas_->Largura() : 0;
        p.save();
        p.setClipRect(QRect(coberto, 0, width() - coberto, height()));
        for (int v = fixas; v < h->count(); ++v)
            celula(p, v, h->sectionViewportPosition(v));
        p.restore();
        if (coberto > 0)
            for (int v = 0; v < fixas; ++v)
                celula(p, v, h->sectionPosition(v));
    }

private:
    void celula(QPainter &p, int v, int x)
    {
        QHeaderView *h = g->horizontalHeader();
        const int w = h->sectionSize(v);
        if (h->isSectionHidden(v) || x + w < 0 || x > width())
            return;
        p.setPen(palette().mid().color());
        p.drawLine(x + w - 1, 0, x + w - 1, height());
        const QString texto = g->TextoRodape(v);
        if (texto.isEmpty())
            return;
        p.setPen(palette().buttonText().color());
        p.drawText(QRect(x + 2, 0, w - 6, height()), Qt::AlignRight | Qt::AlignVCenter, texto);
    }

private:
    TKERVODBGrid *g;
};

// What is typed in the editor of a cell takes no more characters than its
// text column holds, while a value stored wider shows whole in it; a masked
// or converted column (a CNPJ typed with its dots) is bounded by its own
// conversion. A date column's editor has the date mask.
class TKERVODBGrid::Editor : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
        // The editor widens as far as its text needs, but never below the
        // width it had when its text first changed: the mask set below
        // changes it, so it must already be the cell's width, or the editor
        // of a whole date would keep a new widget's width and cover part of
        // the next cell.
        if (w)
            w->setGeometry(option.rect);
        const Field *f = campo(index);
        if (auto *e = qobject_cast<QLineEdit *>(w); e && f)
            if (const vek::data::EditMask m = MascaraDoEditor(*f); !m.isEmpty())
                e->setInputMask(m.inputMask());
        return w;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *e = qobject_cast<QLineEdit *>(editor);
        if (!e) {
            QStyledItemDelegate::setEditorData(editor, index);
            return;
        }
        const Field *f = campo(index);
        vek::ui::putWhole(e, f ? LimiteDoEditor(*f) : 0, [&] { QStyledItemDelegate::setEditorData(editor, index); });
    }
    // A masked editor gives what its mask keeps: nothing when no place is filled.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        const Field *f = campo(index);
        auto *e = qobject_cast<QLineEdit *>(editor);
        if (e && f && !e->inputMask().isEmpty()) {
            model->setData(index, MascaraDoEditor(*f).value(e->displayText()), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    static const Field *campo(const QModelIndex &index)
    {
        const auto *model = qobject_cast<const vek::data::DataSetModel *>(index.model());
        return model ? model->fieldAt(index.column()) : nullptr;
    }
};

int LimiteDoEditor(const Field &f)
{
    if (vek::data::isTextType(f.dataType()) && f.size() > 0 && f.editMask().isEmpty() && !f.onSetText && !f.onGetText)
        return f.size();
    return 32767;
}

vek::data::EditMask MascaraDoEditor(const Field &f)
{
    if (f.dataType() != vek::FieldType::Date)
        return {};
    return vek::data::EditMask(f.editMask().isEmpty() ? QStringLiteral("!99/99/9999;1;_") : f.editMask());
}

TKERVODBGrid::TKERVODBGrid(QWidget *parent) : QTableView(parent)
{
    setItemDelegate(new Editor(this));
    header_ = new Header(this);
    setHorizontalHeader(header_);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setTabKeyNavigation(true);
    connect(header_, &QHeaderView::sectionClicked, this,
            [this](int col) { vek::ui::runGuarded([&] { TitleClick(col, header_->modifiers); }, this); });
    connect(header_, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        const int i = VisibleColumnIndex(logical);
        if (i >= 0 && !ajustandoColunas_ && fixas_ && !fixas_->Ajustando())
            columns_[i].Width = size;
    });
    fixas_ = new TColunasFixas(this);
    auto *titulosFixos = new Header(this);
    fixas_->SetCabecalho(titulosFixos);
    connect(titulosFixos, &QHeaderView::sectionClicked, this,
            [this, titulosFixos](int col) { vek::ui::runGuarded([&] { TitleClick(col, titulosFixos->modifiers); }, this); });
    // A fixed column the window gave no width takes its longest text's.
    fixas_->LarguraPedida = [this](int viewColumn) {
        const int i = VisibleColumnIndex(viewColumn);
        return i >= 0 ? columns_.at(i).Width : 0;
    };
    rodape_ = new Rodape(this);
    rodape_->hide();
    connect(header_, &QHeaderView::sectionResized, rodape_, qOverload<>(&QWidget::update));
    SetDataSource(nullptr);
    menuProprio_ = AdicionaMenuExportacao(
        this, QStringLiteral("Exportar para Excel"), [this] { CopiaParaClipboard(); }, [this] { ExportaExcel(); },
        [this] { ExportaHTML(); });
}

TKERVODBGrid::~TKERVODBGrid()
{
    // The fixed views go before the grid's model and columns: hiding them
    // later, as the window closes, would measure titles of a model half gone.
    delete fixas_;
    fixas_ = nullptr;
}

void TKERVODBGrid::SetDataSource(vek::data::DataSource *source)
{
    if (model_ && source == source_)
        return;
    // The old source stops talking to this grid before its model goes.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    Model *antigo = model_;
    model_ = new Model(source, this);
    model_->setReadOnly(readOnly_);
    connect(model_, &vek::data::DataSetModel::valueRefused, this, [this] { recusado_ = true; });
    if (source) {
        model_->connectView(this);
        connect(source, &vek::data::DataSource::dataSetChanged, this, &TKERVODBGrid::dataSetChanged);
        connect(source, &vek::data::DataSource::dataSetReplaced, this, &TKERVODBGrid::dataSetChanged);
        // A value typed or stored shows whole as well.
        connect(source, &vek::data::DataSource::rowChanged, this, [this](int row) { AlargaValores(row); });
    } else {
        setModel(model_);
    }
    delete antigo;
    dataSetChanged();
    if (fixas_)
        fixas_->Ajusta();
}

int TKERVODBGrid::ColunasFixas() const
{
    return fixas_->Numero();
}

void TKERVODBGrid::SetColunasFixas(int n)
{
    fixas_->SetNumero(n);
}

void TKERVODBGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    if (fixas_)
        fixas_->MostraCelula(index);
}

void TKERVODBGrid::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    if (model_)
        model_->setReadOnly(readOnly);
    setEditTriggers(GatilhosDeEdicao(!readOnly));
}

// --- columns ---------------------------------------------------------------------------------------

TKERVODBColumn *TKERVODBGrid::ColumnByField(const QString &fieldName)
{
    for (TKERVODBColumn &c : columns_)
        if (c.FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

void TKERVODBGrid::SetColumns(const QList<TKERVODBColumn> &columns)
{
    columns_ = columns;
    defaultColumns_ = false;
    AtualizaColunas();
}

void TKERVODBGrid::AddColumn(const QString &fieldName, const QString &caption)
{
    if (defaultColumns_)
        columns_.clear();
    defaultColumns_ = false;
    columns_ << TKERVODBColumn{fieldName, caption};
    AtualizaColunas();
}

void TKERVODBGrid::RestoreDefaultColumns()
{
    defaultColumns_ = true;
    buildDefaultColumns();
    AtualizaColunas();
}

bool TKERVODBGrid::fieldsChanged() const
{
    QStringList visiveis;
    if (vek::data::DataSet *ds = DataSet())
        for (const Field *f : ds->fields())
            if (f->isVisible())
                visiveis << f->fieldName();
    return visiveis != defaultFields_;
}

void TKERVODBGrid::buildDefaultColumns()
{
    columns_.clear();
    defaultFields_.clear();
    if (vek::data::DataSet *ds = DataSet())
        for (const Field *f : ds->fields())
            if (f->isVisible()) {
                columns_ << TKERVODBColumn{f->fieldName(), QString()};
                defaultFields_ << f->fieldName();
            }
}

void TKERVODBGrid::dataSetChanged()
{
    if (defaultColumns_ && fieldsChanged())
        buildDefaultColumns();
    AtualizaColunas();
    // A dataset gives its fields their formats (a window, their texts) as it
    // opens, after telling its grids: the widths of their values are
    // measured again once it has. Sorted, filtered or read again, it keeps them.
    vek::data::DataSet *ds = DataSet();
    const bool abriu = ds && ds->isActive() && ds != aberto_;
    aberto_ = ds && ds->isActive() ? ds : nullptr;
    if (abriu)
        QTimer::singleShot(0, this, [this] { AlargaValores(); });
}

namespace kervodbgrid_detail {

// A memo's column shows the start of its text, whatever its length.
bool SemMedida(const Field &f)
{
    return f.dataType() == vek::FieldType::Memo || f.dataType() == vek::FieldType::Blob;
}

} // namespace kervodbgrid_detail

int TKERVODBGrid::LarguraDoValor(int viewColumn) const
{
    vek::data::DataSet *ds = DataSet();
    const int i = VisibleColumnIndex(viewColumn);
    const Field *f = ds && i >= 0 ? ds->findField(columns_.at(i).FieldName) : nullptr;
    if (!f || !model_ || kervodbgrid_detail::SemMedida(*f))
        return 0;
    // A cell shows its text whole within the delegate's margins and the grid
    // line, its width counted to the fraction of a pixel (tableCellWidthFor).
    const auto celula = [this, viewColumn](int r) {
        return vek::ui::tableCellWidthFor(this, model_->index(r, viewColumn).data().toString());
    };
    if (!vek::isNumericType(f->dataType())) {
        // A text, a date: the widest that its rows show.
        QStringList textos;
        textos.reserve(model_->rowCount());
        for (int r = 0; r < model_->rowCount(); ++r)
            textos << model_->index(r, viewColumn).data().toString();
        const QString maisLargo = vek::ui::widestOf(font(), textos);
        return maisLargo.isEmpty() ? 0 : vek::ui::tableCellWidthFor(this, maisLargo);
    }
    const QString maisLargo = f->widestText();
    int largura = maisLargo.isEmpty() ? 0 : vek::ui::tableCellWidthFor(this, maisLargo);
    // A figure the query or the window works out (a total) may be wider
    // than any a column holds: the widest it shows.
    if (maisLargo.isEmpty() || !f->isDataField() || f->originColumn().isEmpty()) {
        for (int r = 0; model_ && r < model_->rowCount(); ++r)
            largura = std::max(largura, celula(r));
    } else if (model_) {
        // A stored value with more digits before the comma than the field's
        // format leaves room for (written by another tool, or before the
        // format showed more decimals) shows whole as well.
        const double limite = std::pow(10.0, f->integerDigits());
        for (int r = 0; r < model_->rowCount(); ++r)
            if (!(std::fabs(vek::sql::toDouble(ds->rowValue(r, *f))) < limite))
                largura = std::max(largura, celula(r));
    }
    // The footer writes its sum within all but 6 pixels of the column.
    if (const QString soma = footer_ ? TextoRodape(viewColumn) : QString(); !soma.isEmpty())
        largura = std::max(largura, vek::ui::textWidth(rodape_->font(), soma) + 6);
    return largura;
}

void TKERVODBGrid::AlargaValores(int row)
{
    vek::data::DataSet *ds = DataSet();
    if (!model_ || (row >= 0 && (!ds || row >= model_->rowCount())))
        return;
    const auto daLinha = [&](int v) {
        const Field *f = ds->findField(columns_.at(shown_.at(v)).FieldName);
        return f && !kervodbgrid_detail::SemMedida(*f)
                   ? vek::ui::tableCellWidthFor(this, model_->index(row, v).data().toString())
                   : 0;
    };
    bool alargou = false;
    for (int v = 0; v < shown_.size(); ++v)
        if (const int largura = row < 0 ? LarguraDoValor(v) : daLinha(v); largura > columnWidth(v)) {
            ajustandoColunas_ = true;
            setColumnWidth(v, largura);
            ajustandoColunas_ = false;
            alargou = true;
        }
    if (alargou && fixas_)
        fixas_->Ajusta();
}

int TKERVODBGrid::VisibleColumnIndex(int viewColumn) const
{
    return viewColumn >= 0 && viewColumn < shown_.size() ? shown_.at(viewColumn) : -1;
}

void TKERVODBGrid::AtualizaColunas()
{
    vek::data::DataSet *ds = DataSet();
    shown_.clear();
    QStringList nomes;
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_.at(i).Visible && (!ds || ds->findField(columns_.at(i).FieldName))) {
            shown_ << i;
            nomes << columns_.at(i).FieldName;
        }
    if (!model_)
        return;
    // The model shows every visible field for an empty list: a name no field has shows none.
    ajustandoColunas_ = true;
    model_->setColumns(nomes.isEmpty() ? QStringList{QStringLiteral(" ")} : nomes);
    const QFontMetrics fm = fontMetrics();
    const QFontMetrics fmTitulo(header_->font());
    for (int v = 0; v < shown_.size(); ++v) {
        const TKERVODBColumn &c = columns_.at(shown_.at(v));
        int largura = c.Width;
        if (largura <= 0) {
            // Its title, and what it shows (below): the characters a text
            // field could hold say nothing of what its rows hold, and would
            // give a column of 100 characters for a few words. A memo keeps
            // the width its field gives it.
            const Field *f = ds ? ds->findField(c.FieldName) : nullptr;
            const bool caracteres = f && (vek::isNumericType(f->dataType()) || kervodbgrid_detail::SemMedida(*f));
            const QString titulo = model_->headerData(v, Qt::Horizontal, Qt::DisplayRole).toString();
            largura = qMax(caracteres ? f->displayWidth() * fm.horizontalAdvance(QLatin1Char('0')) + 4 : 0,
                           fmTitulo.horizontalAdvance(titulo) + 8);
        }
        largura = qMax(largura, LarguraDoValor(v));
        if (TitulosInteiros)
            largura = qMax(largura, header_->sectionSizeHint(v));
        setColumnWidth(v, largura);
    }
    ajustandoColunas_ = false;
    if (fixas_)
        fixas_->Ajusta();
    header_->viewport()->update();
    rodape_->update();
}

QList<const TKERVODBColumn *> TKERVODBGrid::shownColumns() const
{
    QList<const TKERVODBColumn *> r;
    for (const TKERVODBColumn &c : columns_)
        if (c.Visible)
            r << &c;
    return r;
}

// --- footer --------------------------------------------------------------------------------------------

void TKERVODBGrid::SetFooter(bool on)
{
    if (footer_ == on)
        return;
    footer_ = on;
    // Scrolling by pixels keeps the last record reachable above the footer.
    if (on)
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    rodape_->setVisible(on);
    updateGeometries();
}

void TKERVODBGrid::RecalculaRodape()
{
    somas_.clear();
    vek::data::DataSet *ds = DataSet();
    if (ds && ds->isActive())
        for (const TKERVODBColumn &c : std::as_const(columns_)) {
            const Field *f = c.FooterType == fkSum ? ds->findField(c.FieldName) : nullptr;
            if (!f)
                continue;
            // Summed as decimals: a column of 13-digit amounts totals to the cent.
            vek::text::Decimal soma;
            for (int r = 0; r < ds->recordCount(); ++r)
                soma += vek::sql::toDecimal(ds->rowValue(r, *f));
            somas_.insert(c.FieldName.toLower(), soma);
        }
    AlargaValores();
    rodape_->update();
}

double TKERVODBGrid::ValorRodape(const QString &fieldName) const
{
    return SomaRodape(fieldName).toDouble();
}

vek::text::Decimal TKERVODBGrid::SomaRodape(const QString &fieldName) const
{
    return somas_.value(fieldName.toLower());
}

QString TKERVODBGrid::TextoRodape(int viewColumn) const
{
    const int i = VisibleColumnIndex(viewColumn);
    if (i < 0)
        return {};
    const TKERVODBColumn &c = columns_.at(i);
    const auto it = somas_.constFind(c.FieldName.toLower());
    if (c.FooterType != fkSum || it == somas_.constEnd())
        return {};
    vek::data::DataSet *ds = DataSet();
    const Field *f = ds ? ds->findField(c.FieldName) : nullptr;
    QString formato = f ? f->displayFormat() : QString();
    if (formato.isEmpty())
        formato = f && f->dataType() == vek::FieldType::Integer ? QStringLiteral("0") : QStringLiteral("#,##0.00");
    return vek::text::formatDecimal(formato, *it);
}

void TKERVODBGrid::updateGeometries()
{
    // The view sets its margins again each time; the footer's strip is added
    // below them, and the resizes that causes do not come back here.
    if (ajustandoRodape_)
        return;
    ajustandoRodape_ = true;
    QTableView::updateGeometries();
    if (footer_) {
        const QMargins m = viewportMargins();
        const int altura = verticalHeader()->defaultSectionSize();
        setViewportMargins(m.left(), m.top(), m.right(), altura);
        verticalScrollBar()->setRange(0, qMax(0, verticalHeader()->length() - viewport()->height()));
        const QRect vg = viewport()->geometry();
        rodape_->setGeometry(vg.left(), vg.bottom() + 1, vg.width(), altura);
        rodape_->update();
    }
    ajustandoRodape_ = false;
}

void TKERVODBGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (dx != 0)
        rodape_->update();
}

// --- editing -------------------------------------------------------------------------------------------

void TKERVODBGrid::commitData(QWidget *editor)
{
    // The box of a refusal takes the focus from the editor, and the focus
    // passes through the grid on its way back; a menu opened over the cell
    // takes it too, and a window being cancelled drops what the cell holds:
    // none is the user leaving the cell, and nothing is written meanwhile.
    // (The grid asks, whatever delegate a window gave it.)
    if (gravando_ || !vek::ui::isLeave(editor, QApplication::focusWidget()))
        return;
    gravando_ = true;
    recusado_ = false;
    const auto solta = qScopeGuard([this] { gravando_ = false; });
    const QPointer<QLineEdit> linha = qobject_cast<QLineEdit *>(editor);
    const QString digitado = linha ? linha->text() : QString();
    const QPointer<QWidget> aberto = editor;
    QTableView::commitData(editor);
    // The view takes the delegate's filter off the editor while it commits
    // and puts it back in front: this one goes in front again, so that going
    // to another program stays no leave of an editor refused before.
    if (aberto)
        aberto->installEventFilter(this);
    // The record put back as it was shows its stored value in the editor
    // too: the refused text comes back, to be corrected rather than retyped.
    if (recusado_ && linha)
        linha->setText(digitado);
}

void TKERVODBGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool recusado = std::exchange(recusado_, false);
    if (hint != QAbstractItemDelegate::RevertModelCache
        && (gravando_ || recusado || !vek::ui::isLeave(editor, QApplication::focusWidget()))) {
        // The editor stays on the refused cell, which keeps the focus.
        if (recusado)
            vek::ui::returnFocusAfterRefusal(editor);
        return;
    }
    QTableView::closeEditor(editor, hint);
    emit EdicaoEncerrada();
    // Tab opened the next cell's editor with its text selected; a window that
    // stores the cell left as its editor closes gives the row, and so the
    // open editor, its text again, unselected: what is typed would be added
    // to the number there ("8000,00" and "12" giving 8.000,0012). Selected
    // again, what is typed replaces it.
    if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)
        if (auto *seguinte = qobject_cast<QLineEdit *>(indexWidget(currentIndex())))
            seguinte->selectAll();
}

bool TKERVODBGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!QTableView::edit(index, trigger, event))
        return false;
    // Installed after the delegate's filter, this one sees the editor's events first.
    if (QWidget *editor = indexWidget(index))
        editor->installEventFilter(this);
    return true;
}

bool TKERVODBGrid::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && object->parent() == viewport()
        && static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason
        && vek::ui::anotherProgramActive()) {
        object->event(event);
        return true;
    }
    return QTableView::eventFilter(object, event);
}

void TKERVODBGrid::mousePressEvent(QMouseEvent *e)
{
    // The click that left a refused cell moves to no other.
    if (vek::ui::focusReturning()) {
        e->accept();
        return;
    }
    QTableView::mousePressEvent(e);
}

// --- sorting -------------------------------------------------------------------------------------------

void TKERVODBGrid::TitleClick(int viewColumn, Qt::KeyboardModifiers modifiers)
{
    vek::data::DataSet *ds = DataSet();
    const int i = VisibleColumnIndex(viewColumn);
    if (!ds || !ds->isActive() || ds->isEmpty() || i < 0)
        return;
    const Field *f = ds->findField(columns_.at(i).FieldName);
    if (!f || !f->isDataField() || f->dataType() == vek::FieldType::Memo || f->dataType() == vek::FieldType::Blob)
        return;

    TCongelaPintura congela(this);
    const QString antes = ds->sort();
    auto parte = [](const TKERVODBColumn &c) {
        return c.FieldName + (c.SortType == stDescending ? QLatin1String(" DESC") : QLatin1String(" ASC"));
    };
    try {
        QStringList partes;
        for (int k = 0; k < columns_.size(); ++k) {
            if (k == i)
                continue;
            if (!modifiers.testFlag(Qt::ShiftModifier))
                columns_[k].SortType = stNone;
            else if (columns_.at(k).SortType != stNone)
                partes << parte(columns_.at(k));
        }
        TKERVODBColumn &c = columns_[i];
        c.SortType = c.SortType == stAscending ? stDescending : stAscending;
        partes << parte(c);
        ds->setSort(partes.join(QLatin1String(", ")));
    } catch (const vek::Abort &) {
        throw;
    } catch (const std::exception &) {
        vek::ui::showError(QStringLiteral("Não é possível ordernar esse campo. "), this);
        vek::guarded([&] { ds->setSort(antes); });
    }
    header_->viewport()->update();
}

// --- exports -------------------------------------------------------------------------------------------

vek::office::TextTable TKERVODBGrid::TabelaExportada(bool textosDeExibicao) const
{
    vek::office::TextTable t;
    t.title = objectName();
    vek::data::DataSet *ds = DataSet();
    const bool aberto = ds && ds->isActive();
    QList<const Field *> campos;
    for (const TKERVODBColumn *c : shownColumns()) {
        const Field *f = aberto ? &ds->fieldByName(c->FieldName) : (ds ? ds->findField(c->FieldName) : nullptr);
        t.captions << (!c->Caption.isEmpty() ? c->Caption : f ? f->displayLabel() : c->FieldName);
        campos << f;
    }
    if (!aberto)
        return t;
    t.rows.reserve(ds->recordCount());
    for (int r = 0; r < ds->recordCount(); ++r) {
        QStringList linha;
        linha.reserve(campos.size());
        for (const Field *f : std::as_const(campos))
            linha << (textosDeExibicao ? ds->rowDisplayText(r, *f) : ds->rowEditText(r, *f));
        t.rows << linha;
    }
    return t;
}

void TKERVODBGrid::CopiaParaClipboard()
{
    vek::data::DataSet *ds = DataSet();
    if (columns_.isEmpty() || !ds || !ds->isActive())
        return;
    TCongelaPintura congela(this);
    vek::office::copyToClipboard(vek::office::toTabSeparated(TabelaExportada(false)));
}

void TKERVODBGrid::ExportaExcel()
{
    if (columns_.isEmpty())
        return;
    CopiaParaClipboard();
    const vek::office::TextTable tabela = TabelaExportada(false);
    // Columns of text fields stay text, as the spreadsheet's "@" format keeps them.
    QList<bool> texto;
    vek::data::DataSet *ds = DataSet();
    for (const TKERVODBColumn *c : shownColumns()) {
        const Field *f = ds ? ds->findField(c->FieldName) : nullptr;
        texto << (f && vek::data::isTextType(f->dataType()));
    }
    ExportaPlanilha(tabela, TituloXLS, texto);
}

void TKERVODBGrid::ExportaHTML()
{
    if (columns_.isEmpty())
        return;
    const QString arquivo = EscolheArquivoHTML(this);
    vek::data::DataSet *ds = DataSet();
    if (arquivo.isEmpty() || !ds || !ds->isActive())
        return;
    QStringList linhas;
    {
        TCongelaPintura congela(this);
        linhas = vek::office::htmlGridPage(TabelaExportada(true));
    }
    vek::office::writeLines(arquivo, linhas);
}
