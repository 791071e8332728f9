/*
 * Keeps the first columns and rows of a QTableView in sight by laying extra views over it that
 * share its model and selection: vista_ for the columns, vistaLinhas_ for the rows and canto_
 * where they cross. Ajusta is the central path: it follows the model, copies row heights, settles
 * column widths and then places the views. Model changes reach it through agenda, which merges
 * them into one later call, while scroll bars and header sizes are passed on by signals. The free
 * functions work out the width a grid or window needs and widen the window's frame within the room
 * available.
 */
#include "frame/ColunasFixas.h"

#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

namespace {

// Room a cell keeps beside its text (the delegate's margins and the grid line).
constexpr int MargemTexto = 12;
// Rows measured for a column's longest text.
constexpr int LinhasMedidas = 2000;

// Cells may hold several lines, so the widest one counts, not the text as a whole.
int larguraLinhas(const QFontMetrics &fm, const QString &texto)
{
    int maior = 0;
    for (const QString &linha : texto.split(QLatin1Char('\n')))
        maior = qMax(maior, fm.horizontalAdvance(linha));
    return maior;
}

// Fixed cells painted by the grid's own painter, or in the fixed colour
// unless their model gives them one.
class DelegadoFixas : public QStyledItemDelegate {
public:
    DelegadoFixas(TColunasFixas *fixas, QObject *dono) : QStyledItemDelegate(dono), f(fixas) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // PintaCelula is looked up at each paint, so it may be set after the views exist.
        if (f->PintaCelula)
            f->PintaCelula(painter, option, index);
        else
            QStyledItemDelegate::paint(painter, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // A background given by the model wins over the button colour.
        if (!index.data(Qt::BackgroundRole).isValid() && option->widget)
            option->backgroundBrush = option->widget->palette().button();
    }

private:
    TColunasFixas *f;
};

} // namespace

TColunasFixas::TColunasFixas(QTableView *grade) : QObject(grade), grade_(grade)
{
    vista_ = criaVista(QStringLiteral("colunasFixas"));

    // eventFilter recognises its sources by comparing with these stored viewports.
    portaGrade_ = grade->viewport();
    portaVista_ = vista_->viewport();
    grade->installEventFilter(this);
    portaGrade_->installEventFilter(this);
    portaVista_->installEventFilter(this);
    // The bars drive each other. The loop ends by itself because setValue emits nothing when the
    // value is unchanged.
    connect(grade->verticalScrollBar(), &QScrollBar::valueChanged, vista_->verticalScrollBar(), &QScrollBar::setValue);
    connect(vista_->verticalScrollBar(), &QScrollBar::valueChanged, grade->verticalScrollBar(), &QScrollBar::setValue);
    connect(grade->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int coluna, int, int largura) {
        if (coluna < Efetivas()) {
            vista_->setColumnWidth(coluna, largura);
            posiciona();
        }
    });
    connect(grade->horizontalHeader(), &QHeaderView::geometriesChanged, this, &TColunasFixas::posiciona);
    connect(grade->verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int linha, int, int altura) { vista_->setRowHeight(linha, altura); });
    // A click on a fixed cell is a click on the grid.
    connect(vista_, &QAbstractItemView::pressed, grade, &QAbstractItemView::pressed);
    connect(vista_, &QAbstractItemView::clicked, grade, &QAbstractItemView::clicked);
    connect(vista_, &QAbstractItemView::doubleClicked, grade, &QAbstractItemView::doubleClicked);
    // Comes last because it ends in Ajusta, which uses the view and the pointers set above.
    SetCabecalho(new QHeaderView(Qt::Horizontal, vista_));
}

TColunasFixas::~TColunasFixas()
{
    // Destroying the views can still send events to this filter; the flag makes eventFilter leave
    // them alone. The row views may be null here if SetLinhas was not asked for rows, and deleting
    // null does nothing.
    desmontando_ = true;
    delete canto_;
    delete vistaLinhas_;
    delete vista_;
}

// The view is a child of the grid itself, not of its viewport, so its geometry is in the grid's
// coordinates. It starts hidden and is shown by posiciona or posicionaLinhas.
QTableView *TColunasFixas::criaVista(const QString &nome)
{
    auto *v = new QTableView(grade_);
    v->setObjectName(nome);
    v->setFocusPolicy(Qt::NoFocus);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setFrameShape(QFrame::NoFrame);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setContextMenuPolicy(Qt::NoContextMenu);
    v->verticalHeader()->hide();
    v->setItemDelegate(new DelegadoFixas(this, v));
    v->hide();
    return v;
}

void TColunasFixas::SetLinhas(int n)
{
    linhas_ = qMax(0, n);
    // The row views are created and connected once, at the first positive count. A later
    // SetLinhas(0) keeps them, and posicionaLinhas hides them.
    if (linhas_ > 0 && !vistaLinhas_) {
        vistaLinhas_ = criaVista(QStringLiteral("linhasFixas"));
        vistaLinhas_->horizontalHeader()->hide();
        vistaLinhas_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        canto_ = criaVista(QStringLiteral("cantoFixo"));
        canto_->horizontalHeader()->hide();
        portaLinhas_ = vistaLinhas_->viewport();
        portaCanto_ = canto_->viewport();
        for (QTableView *v : {vistaLinhas_, canto_}) {
            v->viewport()->installEventFilter(this);
            connect(v, &QAbstractItemView::pressed, grade_, &QAbstractItemView::pressed);
            connect(v, &QAbstractItemView::clicked, grade_, &QAbstractItemView::clicked);
            connect(v, &QAbstractItemView::doubleClicked, grade_, &QAbstractItemView::doubleClicked);
        }
        connect(grade_->horizontalScrollBar(), &QScrollBar::valueChanged, vistaLinhas_->horizontalScrollBar(),
                &QScrollBar::setValue);
        connect(grade_->horizontalHeader(), &QHeaderView::sectionResized, this,
                [this](int coluna, int, int largura) {
                    vistaLinhas_->setColumnWidth(coluna, largura);
                    posicionaLinhas();
                });
        connect(grade_->verticalHeader(), &QHeaderView::sectionResized, this, [this](int linha, int, int altura) {
            if (linha < LinhasEfetivas()) {
                vistaLinhas_->setRowHeight(linha, altura);
                canto_->setRowHeight(linha, altura);
                posicionaLinhas();
            }
        });
    }
    // MostraCelula moves the scroll bar by a distance in pixels, which fits per-pixel scrolling
    // but not per-row scrolling.
    if (linhas_ > 0)
        grade_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    Ajusta();
}

// At least one row is left to scroll: 3 fixed rows asked of a model with 3 rows give 2, and of a
// model with 1 row give 0.
int TColunasFixas::LinhasEfetivas() const
{
    const QAbstractItemModel *m = grade_->model();
    return m && vistaLinhas_ ? qMax(0, qMin(linhas_, m->rowCount() - 1)) : 0;
}

int TColunasFixas::alturaLinhas() const
{
    int soma = 0;
    for (int r = 0; r < LinhasEfetivas(); ++r)
        if (!grade_->isRowHidden(r))
            soma += grade_->rowHeight(r);
    return soma;
}

// A view of the fixed rows takes the grid's model, look and sizes.
void TColunasFixas::copiaVista(QTableView *destino)
{
    // The model goes first: setModel gives a view a selection model of its own, which the shared
    // one then replaces. Sharing it keeps selection and current cell the same in all the views.
    if (destino->model() != grade_->model())
        destino->setModel(grade_->model());
    if (destino->selectionModel() != grade_->selectionModel())
        destino->setSelectionModel(grade_->selectionModel());
    destino->setWordWrap(grade_->wordWrap());
    destino->setShowGrid(grade_->showGrid());
    destino->setFont(grade_->font());
    destino->setSelectionBehavior(grade_->selectionBehavior());
    const QAbstractItemModel *m = grade_->model();
    for (int r = 0; r < LinhasEfetivas(); ++r)
        if (destino->rowHeight(r) != grade_->rowHeight(r))
            destino->setRowHeight(r, grade_->rowHeight(r));
    const int colunas = m ? m->columnCount() : 0;
    for (int c = 0; c < colunas; ++c) {
        // The corner shows the fixed columns alone, while the row view keeps every column the grid
        // shows and scrolls sideways with it.
        const bool oculta = grade_->isColumnHidden(c) || (destino == canto_ && c >= Efetivas());
        if (destino->isColumnHidden(c) != oculta)
            destino->setColumnHidden(c, oculta);
        if (!oculta && destino->columnWidth(c) != grade_->columnWidth(c))
            destino->setColumnWidth(c, grade_->columnWidth(c));
    }
}

void TColunasFixas::posicionaLinhas()
{
    if (!vistaLinhas_)
        return;
    const int n = LinhasEfetivas();
    vistaLinhas_->setVisible(n > 0);
    // isVisibleTo answers for the state relative to the grid, so this also works while the grid
    // itself is not yet on screen.
    canto_->setVisible(n > 0 && Efetivas() > 0 && vista_->isVisibleTo(grade_));
    if (n <= 0)
        return;
    copiaVista(vistaLinhas_);
    const QRect vp = grade_->viewport()->geometry();
    const int altura = qMin(alturaLinhas(), vp.height());
    vistaLinhas_->setGeometry(vp.left(), vp.top(), vp.width(), altura);
    // Held at the top so that this view shows the first rows wherever the grid has scrolled;
    // sideways it follows the grid.
    vistaLinhas_->verticalScrollBar()->setValue(0);
    vistaLinhas_->horizontalScrollBar()->setValue(grade_->horizontalScrollBar()->value());
    vistaLinhas_->raise();
    if (canto_->isVisibleTo(grade_)) {
        copiaVista(canto_);
        canto_->setGeometry(vp.left(), vp.top(), qMin(Largura(), vp.width()), altura);
        canto_->verticalScrollBar()->setValue(0);
        canto_->horizontalScrollBar()->setValue(0);
        // Raised last, since the corner must cover both the fixed columns and the fixed rows.
        canto_->raise();
    }
}

void TColunasFixas::SetCabecalho(QHeaderView *cabecalho)
{
    vista_->setHorizontalHeader(cabecalho);
    // A title resized by the user resizes the grid's column under it.
    connect(cabecalho, &QHeaderView::sectionResized, this, [this](int coluna, int, int largura) {
        // Widths set by ajustaLarguras are not echoed back to the grid, and the comparison ends
        // the exchange when both sides agree.
        if (!ajustando_ && coluna < Efetivas() && grade_->columnWidth(coluna) != largura)
            grade_->setColumnWidth(coluna, largura);
    });
    // With a model set, forgetting it here makes acompanhaModelo bind it again to the view and
    // drop the recorded widths.
    modelo_ = nullptr;
    Ajusta();
}

void TColunasFixas::SetNumero(int n)
{
    numero_ = qMax(0, n);
    if (numero_ > 0)
        grade_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    Ajusta();
}

// One column is left to scroll: 4 fixed columns asked of a model with 4 give 3. Hidden columns
// count here, though Largura adds nothing for them. A result above zero also tells callers that
// the grid has a model.
int TColunasFixas::Efetivas() const
{
    const QAbstractItemModel *m = grade_->model();
    return m ? qMax(0, qMin(numero_, m->columnCount() - 1)) : 0;
}

int TColunasFixas::Largura() const
{
    if (!vista_->isVisibleTo(grade_))
        return 0;
    int soma = 0;
    for (int c = 0; c < Efetivas(); ++c)
        if (!grade_->isColumnHidden(c))
            soma += grade_->columnWidth(c);
    return soma;
}

// A burst of model signals ends in a single Ajusta once control is back in the event loop. The
// flag is cleared before the call, so a change made during it can schedule another.
void TColunasFixas::agenda()
{
    if (agendado_)
        return;
    agendado_ = true;
    QTimer::singleShot(0, this, [this] {
        agendado_ = false;
        Ajusta();
    });
}

void TColunasFixas::acompanhaModelo()
{
    QAbstractItemModel *m = grade_->model();
    // All three must agree, since the grid can be given a new selection model while its model
    // stays the same.
    if (m == modelo_ && vista_->model() == m && vista_->selectionModel() == grade_->selectionModel())
        return;
    if (modelo_)
        disconnect(modelo_, nullptr, this, nullptr);
    modelo_ = m;
    vista_->setModel(m);
    // Must follow setModel, which would otherwise replace the shared selection model.
    vista_->setSelectionModel(grade_->selectionModel());
    // The recorded widths are kept by column number and mean nothing for another model's columns.
    definidas_.clear();
    pedidas_.clear();
    if (!m)
        return;
    connect(m, &QAbstractItemModel::modelReset, this, &TColunasFixas::agenda);
    connect(m, &QAbstractItemModel::layoutChanged, this, &TColunasFixas::agenda);
    for (auto sinal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
                       &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
        connect(m, sinal, this, &TColunasFixas::agenda);
    // Checking the first changed column is enough: the fixed columns are the leftmost, so a range
    // that starts beyond them touches none.
    connect(m, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &de) {
        if (de.column() < Efetivas())
            agenda();
    });
    connect(m, &QAbstractItemModel::headerDataChanged, this, &TColunasFixas::agenda);
}

void TColunasFixas::Ajusta()
{
    // Resizing columns sends signals that could lead back here while the widths are still being
    // shared out.
    if (ajustando_)
        return;
    acompanhaModelo();
    copiaAlturas();
    ajustaLarguras();
    // Placed after the widths are settled, because the view's size is the sum of them.
    posiciona();
}

void TColunasFixas::copiaAlturas()
{
    QHeaderView *origem = grade_->verticalHeader();
    QHeaderView *destino = vista_->verticalHeader();
    destino->setMinimumSectionSize(origem->minimumSectionSize());
    destino->setDefaultSectionSize(origem->defaultSectionSize());
    // Scroll values pass between the two vertical bars unchanged, so both views need the same
    // scroll mode and the same row heights to show the same rows.
    vista_->setVerticalScrollMode(grade_->verticalScrollMode());
    vista_->setWordWrap(grade_->wordWrap());
    vista_->setShowGrid(grade_->showGrid());
    vista_->setFont(grade_->font());
    vista_->setSelectionBehavior(grade_->selectionBehavior());
    const int linhas = grade_->model() ? grade_->model()->rowCount() : 0;
    for (int r = 0; r < linhas; ++r)
        if (destino->sectionSize(r) != origem->sectionSize(r))
            destino->resizeSection(r, origem->sectionSize(r));
}

// A title of 60 pixels and a longest cell of 95 give 95 + 12 = 107. The column must be below
// Efetivas(), which ensures there is a model. A longer text past the first 2000 rows does not
// count.
int TColunasFixas::larguraTexto(int coluna) const
{
    const QAbstractItemModel *m = grade_->model();
    int maior = 0;
    if (!grade_->horizontalHeader()->isHidden()) {
        const QFontMetrics fm(grade_->horizontalHeader()->font());
        maior = larguraLinhas(fm, m->headerData(coluna, Qt::Horizontal, Qt::DisplayRole).toString()) + MargemTexto;
    }
    const QFontMetrics fmGrade(grade_->font());
    const int linhas = qMin(m->rowCount(), LinhasMedidas);
    for (int r = 0; r < linhas; ++r) {
        const QModelIndex i = m->index(r, coluna);
        const QString texto = i.data(Qt::DisplayRole).toString();
        if (texto.isEmpty())
            continue;
        // A cell with a font of its own, such as a bold one, is measured in that font.
        const QVariant fonte = i.data(Qt::FontRole);
        const int l = fonte.isValid() ? larguraLinhas(QFontMetrics(fonte.value<QFont>()), texto)
                                      : larguraLinhas(fmGrade, texto);
        maior = qMax(maior, l + MargemTexto);
    }
    return maior;
}

int TColunasFixas::larguraQuerida(int coluna) const
{
    int pedida = 0;
    if (LarguraPedida) {
        pedida = LarguraPedida(coluna);
    } else {
        const int atual = grade_->columnWidth(coluna);
        // A current width that differs from the last one set by ajustaLarguras came from outside
        // and is the new request; otherwise the remembered request holds. The -1 makes the first
        // width seen count as a request.
        pedida = atual != definidas_.value(coluna, -1) ? atual : pedidas_.value(coluna, 0);
    }
    return largurasDadas_ ? pedida : qMax(larguraTexto(coluna), pedida);
}

int TColunasFixas::larguraMaxima() const
{
    // A grid 900 wide allows 300 for the fixed columns together; below 90 the limit stays at 30.
    const int terco = qMax(grade_->width() / 3, 30);
    if (!largurasDadas_)
        return terco;
    int maior = 0;
    const int colunas = grade_->model() ? grade_->model()->columnCount() : 0;
    for (int c = Efetivas(); c < colunas; ++c)
        if (!grade_->isColumnHidden(c))
            maior = qMax(maior, grade_->columnWidth(c));
    // With given widths the limit leaves room for the widest scrolling column: a viewport of 880
    // with one of 200 allows 680, if that is more than the third.
    return qMax(terco, grade_->viewport()->width() - maior);
}

void TColunasFixas::SetLargurasDadas(bool dadas)
{
    largurasDadas_ = dadas;
    Ajusta();
}

// Sums the widths wanted, before the limit of larguraMaxima cuts them, so a window can grow to fit
// them uncut.
int TColunasFixas::LarguraInteira() const
{
    int soma = 0;
    for (int c = 0; c < Efetivas(); ++c)
        if (!grade_->isColumnHidden(c))
            soma += larguraQuerida(c);
    return soma;
}

int LarguraParaColunas(const QTableView *grade)
{
    const TColunasFixas *fixas = nullptr;
    // The helper is a direct child of its grid, as its constructor makes the grid its parent. A
    // grid without one counts all its columns at their present widths.
    for (const QObject *o : grade->children())
        if ((fixas = dynamic_cast<const TColunasFixas *>(o)))
            break;
    const int n = fixas ? fixas->Efetivas() : 0;
    int largura = n > 0 ? fixas->LarguraInteira() : 0;
    const QHeaderView *titulos = grade->horizontalHeader();
    for (int c = n; c < titulos->count(); ++c)
        if (!grade->isColumnHidden(c))
            largura += grade->columnWidth(c);
    const QHeaderView *linhas = grade->verticalHeader();
    if (!linhas->isHidden())
        largura += linhas->isVisible() ? linhas->width() : linhas->sizeHint().width();
    largura += 2 * grade->frameWidth();
    const int altura = grade->height() - 2 * grade->frameWidth() - (titulos->isHidden() ? 0 : titulos->sizeHint().height());
    const Qt::ScrollBarPolicy barra = grade->verticalScrollBarPolicy();
    // Under the as-needed policy the bar takes room when the rows together are taller than the
    // space between frame and titles.
    if (barra == Qt::ScrollBarAlwaysOn || (barra != Qt::ScrollBarAlwaysOff && linhas->length() > altura))
        largura += grade->verticalScrollBar()->sizeHint().width();
    return largura;
}

int LarguraParaConteudo(const QAbstractScrollArea *rolagem, QSize area, QSize conteudo)
{
    const int moldura = 2 * rolagem->frameWidth();
    int largura = conteudo.width() + moldura;
    // With a frame of 1, content of 300 x 500 in an area 400 high needs 302 plus the bar, since
    // 500 exceeds 398.
    if (conteudo.height() > area.height() - moldura)
        largura += rolagem->verticalScrollBar()->sizeHint().width();
    return largura;
}

bool AlargaMoldura(QWidget *janela, int falta)
{
    if (falta <= 0)
        return false;
    // Inside an MDI area the frame to widen is the subwindow around janela, and its limit is the
    // area's viewport; otherwise it is the top-level window, limited by the screen.
    QMdiSubWindow *sub = nullptr;
    for (QWidget *w = janela; w && !sub; w = w->parentWidget())
        sub = qobject_cast<QMdiSubWindow *>(w);
    QWidget *moldura = sub ? static_cast<QWidget *>(sub) : janela->window();
    int livre = 0;
    if (sub && sub->mdiArea())
        livre = sub->mdiArea()->viewport()->width();
    else if (const QScreen *tela = moldura->screen()) // the window's own border stays on the screen too
        livre = tela->availableGeometry().width() - std::max(16, moldura->frameGeometry().width() - moldura->width());
    // A frame of 560 that lacks 180 grows to 740, or to 700 if that is all the room. One already
    // at or over the limit is left as it is and never shrunk.
    const int largura = std::min(moldura->width() + falta, livre);
    if (largura <= moldura->width())
        return false;
    // A fixed width would make resize ineffective, so the fixed value itself is raised.
    if (moldura->minimumWidth() == moldura->maximumWidth())
        moldura->setFixedWidth(largura);
    else
        moldura->resize(largura, moldura->height());
    // A widened subwindow that would stick out on the right is moved left, but not past the area's
    // left edge.
    if (sub && moldura->x() + largura > livre)
        moldura->move(std::max(0, livre - largura), moldura->y());
    return true;
}

namespace colunasfixas_detail {

// The grids of janela the user sees as their own: shown (or, with
// ocultas, not shown yet), in the window itself, not a part of another
// grid (the fixed columns' own view).
QList<QTableView *> Grades(QWidget *janela, bool ocultas)
{
    QList<QTableView *> r;
    const QList<QTableView *> todas = janela->findChildren<QTableView *>();
    for (QTableView *grade : todas) {
        // isVisibleTo tells what would show once janela is shown, so grids can be sorted before
        // the window opens. Grids in a separate window below janela are left out.
        if (grade->isVisibleTo(janela) == ocultas || grade->window() != janela->window())
            continue;
        bool parte = false;
        for (const QWidget *p = grade->parentWidget(); p && p != janela && !parte; p = p->parentWidget())
            parte = qobject_cast<const QAbstractItemView *>(p) != nullptr;
        if (!parte)
            r << grade;
    }
    return r;
}

// What janela still lacks for its layout and for the columns of its grids shown.
int Falta(QWidget *janela, QLayout *layout)
{
    // Pending layout changes are applied first, or the minimum size and the grids' widths would be
    // stale. The largest shortage counts, not their sum, and zero or less means everything fits.
    layout->activate();
    int falta = layout->minimumSize().width() - janela->width();
    for (const QTableView *grade : Grades(janela, false))
        falta = std::max(falta, LarguraParaColunas(grade) - grade->width());
    return falta;
}

// Widens a window once more when a grid of it not shown as it opened (on
// another page) is first shown, after the page has loaded what it lists.
class VigiaGrades : public QObject {
public:
    static constexpr const char *Nome = "vekVigiaGrades";

    // The fixed name lets AlargaAoConteudo find the watcher a window already has, so a second call
    // reuses it.
    explicit VigiaGrades(QWidget *janela) : QObject(janela), janela_(janela) { setObjectName(QLatin1String(Nome)); }

    void Vigia(QTableView *grade)
    {
        // A grid once listed is not watched again, so each one triggers the widening on its first
        // show alone.
        if (vigiadas_.contains(grade))
            return;
        vigiadas_ << grade;
        grade->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show) {
            o->removeEventFilter(this);
            if (!agendado_) {
                agendado_ = true;
                // Queued so that the widening runs after the code now showing the page has
                // finished. Several grids shown together share one call.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        agendado_ = false;
                        AlargaAoConteudo(janela_);
                    },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    QWidget *janela_;
    QList<QPointer<QTableView>> vigiadas_;
    bool agendado_ = false;
};

} // namespace colunasfixas_detail

void AlargaAoConteudo(QWidget *janela)
{
    QLayout *l = janela->layout();
    if (!l)
        return;
    // The room given may reach a grid only in part (shared with others of
    // the layout): again, while it helps.
    int falta = colunasfixas_detail::Falta(janela, l);
    // If a grid gets half of each widening, a shortage of 80 falls to 40, 20, 10 and then 5, where
    // the four rounds end. A round that brings no gain, or a frame at its limit, stops it sooner.
    for (int vez = 0; vez < 4 && falta > 0 && AlargaMoldura(janela, falta); ++vez) {
        const int antes = falta;
        falta = colunasfixas_detail::Falta(janela, l);
        if (falta >= antes)
            break;
    }
    const QList<QTableView *> ocultas = colunasfixas_detail::Grades(janela, true);
    if (ocultas.isEmpty())
        return;
    auto *vigia = dynamic_cast<colunasfixas_detail::VigiaGrades *>(
        janela->findChild<QObject *>(colunasfixas_detail::VigiaGrades::Nome, Qt::FindDirectChildrenOnly));
    if (!vigia)
        vigia = new colunasfixas_detail::VigiaGrades(janela);
    for (QTableView *grade : ocultas)
        vigia->Vigia(grade);
}

// Each fixed column as wide as its longest text (or the width its window gave
// it, when wider); together at most a third of the grid, shared so that the
// narrow ones keep their width and the wide ones divide what is left.
void TColunasFixas::ajustaLarguras()
{
    const int n = Efetivas();
    if (n <= 0)
        return;
    QList<QPair<int, int>> pedidos; // width wanted, column
    for (int c = 0; c < n; ++c) {
        if (grade_->isColumnHidden(c))
            continue;
        // The outside request must be saved before the loop below overwrites the column's width
        // and its entry in definidas_.
        if (!LarguraPedida) {
            const int atual = grade_->columnWidth(c);
            if (atual != definidas_.value(c, -1))
                pedidas_.insert(c, atual);
        }
        pedidos << qMakePair(larguraQuerida(c), c);
    }
    // Going from narrow to wide, what a narrow column leaves unused passes to the wider ones. With
    // 300 to share and 50, 120 and 200 wanted, the shares are 100, 125 and 130, and the widths
    // come out as 50, 120 and 130.
    std::sort(pedidos.begin(), pedidos.end());
    int resta = larguraMaxima();
    ajustando_ = true;
    for (int k = 0; k < pedidos.size(); ++k) {
        const int parte = resta / int(pedidos.size() - k);
        // No column falls below 8 pixels, so very many fixed columns can exceed the limit
        // together.
        const int largura = qMax(qMin(pedidos.at(k).first, parte), 8);
        resta -= largura;
        const int c = pedidos.at(k).second;
        definidas_.insert(c, largura);
        if (grade_->columnWidth(c) != largura)
            grade_->setColumnWidth(c, largura);
        vista_->setColumnWidth(c, largura);
    }
    ajustando_ = false;
}

void TColunasFixas::posiciona()
{
    const int n = Efetivas();
    vista_->setVisible(n > 0);
    if (n <= 0) {
        // Fixed rows can exist without fixed columns, so they are still placed.
        posicionaLinhas();
        return;
    }
    const int colunas = grade_->model()->columnCount();
    for (int c = 0; c < colunas; ++c) {
        const bool oculta = c >= n || grade_->isColumnHidden(c);
        if (vista_->isColumnHidden(c) != oculta)
            vista_->setColumnHidden(c, oculta);
        if (!oculta && vista_->columnWidth(c) != grade_->columnWidth(c))
            vista_->setColumnWidth(c, grade_->columnWidth(c));
    }
    QHeaderView *titulos = grade_->horizontalHeader();
    const bool comTitulos = !titulos->isHidden();
    vista_->horizontalHeader()->setVisible(comTitulos);
    // The same title height in both views keeps their rows level.
    if (comTitulos)
        vista_->horizontalHeader()->setFixedHeight(titulos->height());
    const QRect vp = grade_->viewport()->geometry();
    const int topo = comTitulos ? titulos->geometry().top() : vp.top();
    // QRect::bottom() is one less than top plus height, hence the + 1: a viewport from 25 with
    // height 200 and titles starting at 1 give 224 + 1 - 1 = 224.
    vista_->setGeometry(vp.left(), topo, qMin(Largura(), vp.width()), vp.bottom() + 1 - topo);
    vista_->raise();
    // Set again here because showing or resizing the view can change its scroll range.
    vista_->verticalScrollBar()->setValue(grade_->verticalScrollBar()->value());
    posicionaLinhas();
}

void TColunasFixas::MostraCelula(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // A row under the fixed rows comes out below them.
    if (const int cobertas = LinhasEfetivas() > 0 ? alturaLinhas() : 0; cobertas > 0 && index.row() >= LinhasEfetivas()) {
        // With 40 pixels covered and the cell's top at 15, the bar goes back by 25 and the cell
        // starts right below the fixed rows.
        const QRect r = grade_->visualRect(index);
        if (r.isValid() && r.top() < cobertas) {
            QScrollBar *barra = grade_->verticalScrollBar();
            barra->setValue(barra->value() - (cobertas - r.top()));
        }
    }
    if (index.column() < Efetivas())
        return;
    const int coberto = Largura();
    // Read again because the vertical step above may have moved the cell. Cells in fixed columns
    // have already returned, as they are in view at any sideways scroll.
    const QRect r = grade_->visualRect(index);
    if (coberto > 0 && r.isValid() && r.left() < coberto) {
        QScrollBar *barra = grade_->horizontalScrollBar();
        barra->setValue(barra->value() - (coberto - r.left()));
    }
}

bool TColunasFixas::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type tipo = event->type();
    // Events of other kinds leave early, as this filter sees everything sent to the grid and the
    // viewports.
    if (desmontando_
        || (tipo != QEvent::ToolTip && tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonDblClick
            && tipo != QEvent::MouseButtonRelease && tipo != QEvent::Resize && tipo != QEvent::Show))
        return QObject::eventFilter(watched, event);
    // The row viewports are null until SetLinhas creates them. The result stays null for the grid
    // and its own viewport, which skips the tooltip and click steps.
    QTableView *fixa = watched == portaVista_                   ? vista_
                       : portaLinhas_ && watched == portaLinhas_ ? vistaLinhas_
                       : portaCanto_ && watched == portaCanto_   ? canto_
                                                                 : nullptr;
    if (fixa && event->type() == QEvent::ToolTip) {
        // The whole text of a cell its column cuts.
        auto *ajuda = static_cast<QHelpEvent *>(event);
        const QModelIndex i = fixa->indexAt(ajuda->pos());
        QString dica = i.data(Qt::ToolTipRole).toString();
        // A tip from the model comes first; otherwise the full text is shown when it and the
        // margin do not fit the column.
        if (dica.isEmpty() && i.isValid()) {
            const QString texto = i.data(Qt::DisplayRole).toString();
            if (larguraLinhas(fixa->fontMetrics(), texto) + MargemTexto > fixa->columnWidth(i.column()))
                dica = texto;
        }
        if (dica.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(ajuda->globalPos(), dica, fixa->viewport(), fixa->visualRect(i));
        return true;
    }
    if (fixa
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick
            || event->type() == QEvent::MouseButtonRelease)) {
        // A cell that can never be current (a row's name in a string grid) takes no click.
        const QModelIndex i = fixa->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        // Swallowing the event keeps the view from emitting pressed or clicked, which would be
        // passed on to the grid.
        if (!i.isValid() || !(i.flags() & Qt::ItemIsSelectable))
            return true;
    }
    // The views are placed at once so they do not lag behind the grid; the widths wait for agenda,
    // because their limit depends on the grid's new width.
    if ((watched == grade_ || watched == portaGrade_) && event->type() == QEvent::Resize) {
        posiciona();
        if (watched == grade_)
            agenda();
    } else if (watched == grade_ && event->type() == QEvent::Show) {
        agenda();
    }
    return QObject::eventFilter(watched, event);
}
