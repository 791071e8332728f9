// Every window the main menu opens, on the sample companies in the months
// their quadros need, with the main window over a screen of 1024x768 and
// over one of 1366x768: no window is larger than the screen, every window
// and dialog opens wholly inside the screen's free area (an MDI child inside
// the area of the documents), a dialog of ours centred over the main window, no label, button, check box, group title or column
// heading is cut, no grid opens with columns cut while its window has room
// to grow, a data grid's column shows its widest text whole and is no wider
// than what it shows needs (nor pushes others behind a scroll bar so),
// no control stands past the edge of the panel holding it,
// and no drop-down is narrower than its longest item unless it was given a
// list width of its own; Tab visits every enabled input control, in reading
// order (left to right, then down), and passes over those the user cannot
// change; the main menu's bar takes no access key of a control shown in the
// active window of the document area; no error box comes up. Each page of a
// window of pages is looked at, each question of a questionnaire, and the
// editor a list window opens on its first record. The data grids are looked
// at once more over the sample insurer's months at the widest values their
// columns hold (MesAlargado.h). A failure names the reference, the menu
// item, the window and the control.

#include "app/Princ.h"
#include "frame/ColunasFixas.h"
#include "frame/DBNavigatorVek.h"
#include "frame/FormVEK.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVODBGrid.h"
#include "frame/KERVOEdits.h"
#include "frame/KERVOGrid.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mnemonics.h"
#include "platform/ui/ReadingOrder.h"
#include "platform/ui/TextWidth.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/MesAlargado.h"
#include "support/MenuJanelas.h"
#include "support/PercursoMenu.h"
#include "support/TelasTeste.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QHash>
#include <QListWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QAbstractSpinBox>
#include <QTextBrowser>
#include <QTextEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegion>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QToolButton>
#include <QtTest>
#include <limits>

namespace {

// Two displays side by side: the walk is made on each, the main window over the whole screen.
const vek::test::TelasTeste Telas(R"([
    {"name": "Tela1024", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
    {"name": "Tela1366", "x": 1024, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96,
     "dpr": 1}])");

// What a window may take of the screen of the walk: the title bar takes the rest.
QSize AreaJanela;
// The windows are laid out for the smaller screen: the room a window leaves
// unused, where it shows something cut, is that screen's.
const int LarguraProjetada = 1024;
// What a data grid's column of texts may take beyond what it shows.
const int FolgaColuna = 2;

struct Referencia {
    const char *empresa;
    QDate mes;
    const char *porque;
};

// The sample companies and months, each for the windows it opens.
const Referencia Referencias[] = {
    {"30015", QDate(2008, 9, 1), "local reinsurer in a quarter month: quadro 100 with a ceding company's amounts"},
    {"05432", QDate(2010, 1, 1), "insurer: maps, assets, statements, quadro 91"},
    {"05432", QDate(2010, 5, 1), "insurer with pension plans and reinsurance contracts"},
    {"05432", QDate(2009, 12, 1), "quarter month: quadro 100 and the reinsurance movement pages"},
    {"05432", QDate(2004, 9, 1), "the fixed quarterly questionnaire"},
    {"05432", QDate(2011, 1, 1), "the additional-capital quadros"},
    {"05432", QDate(2010, 2, 1), "the questionnaires of tables: quarterly, IT"},
    {"20011", QDate(2010, 5, 1), "capitalisation company"},
    {"30015", QDate(2009, 1, 1), "local reinsurer: maps by group"},
};

// Known and intended exceptions: window (its class's object name, empty for
// any), control, why.
struct Excecao {
    const char *janela;
    const char *controle;
    const char *porque;
};
const Excecao Excecoes[] = {
    {"", "guiaPontos", "the dotted leader from a line's caption to its values fills what is left of the line: it is "
                       "cut to its width on purpose"},
};

bool excecao(const QString &janela, const QString &controle)
{
    for (const Excecao &e : Excecoes)
        if ((!*e.janela || janela.endsWith(QStringLiteral(" → ") + QLatin1String(e.janela))
             || janela.contains(QStringLiteral(" → ") + QLatin1String(e.janela) + QLatin1String(" [")))
            && controle == QLatin1String(e.controle))
            return true;
    return false;
}

QString semAtalho(QString t)
{
    t.replace(QLatin1String("&&"), QLatin1String("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

int larguraTexto(const QFontMetrics &fm, const QString &texto)
{
    int maior = 0;
    for (const QString &linha : texto.split(QLatin1Char('\n')))
        maior = qMax(maior, fm.horizontalAdvance(linha));
    return maior;
}

QString nomeDe(const QWidget *w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    QString nome = QString::fromLatin1(w->metaObject()->className());
    if (auto *l = qobject_cast<const QLabel *>(w))
        nome += QLatin1String(" \"") + l->text() + QLatin1Char('"');
    else if (auto *b = qobject_cast<const QAbstractButton *>(w))
        nome += QLatin1String(" \"") + b->text() + QLatin1Char('"');
    else if (auto *g = qobject_cast<const QGroupBox *>(w))
        nome += QLatin1String(" \"") + g->title() + QLatin1Char('"');
    return nome;
}

// What a user sees cut or crowded in one window, as it stands.
class Inspecao {
public:
    Inspecao(QWidget *janela, QString nome, QStringList &falhas) : janela_(janela), nome_(std::move(nome)), falhas_(falhas)
    {
    }

    void tamanho(const QSize &tamanho)
    {
        if (tamanho.width() > AreaJanela.width() || tamanho.height() > AreaJanela.height())
            falha(QStringLiteral("(janela)"), QStringLiteral("%1x%2 maior que a tela").arg(tamanho.width()).arg(tamanho.height()));
    }

    void controles()
    {
        for (QWidget *w : janela_->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(janela_) || w->width() <= 0 || ehDeDentro(w))
                continue;
            if (auto *l = qobject_cast<QLabel *>(w))
                rotulo(l);
            else if (auto *c = qobject_cast<QCheckBox *>(w))
                medida(c, c->sizeHint().width(), c->width());
            else if (auto *r = qobject_cast<QRadioButton *>(w))
                medida(r, r->sizeHint().width(), r->width());
            else if (auto *b = qobject_cast<QAbstractButton *>(w))
                botao(b);
            else if (auto *g = qobject_cast<QGroupBox *>(w))
                grupo(g);
            else if (auto *h = qobject_cast<QHeaderView *>(w))
                titulos(h);
            else if (auto *cb = qobject_cast<QComboBox *>(w)) {
                lista(cb);
                escolhido(cb);
            } else if (auto *e = qobject_cast<QLineEdit *>(w);
                       e && (qobject_cast<TKERVOFloatEdit *>(e) || (e->alignment() & Qt::AlignRight)))
                numero(e);
            if (auto *g = qobject_cast<TKervoStringGrid *>(w))
                linhaDeTitulos(g);
            if (auto *g = qobject_cast<QTableView *>(w))
                colunas(g);
            if (auto *g = qobject_cast<TKERVODBGrid *>(w))
                textosDaGrade(g);
            if (auto *g = qobject_cast<TKERVODBCtrlGridVEK *>(w))
                linhasDaGrade(g);
            else if (auto *a = qobject_cast<QAbstractScrollArea *>(w))
                rolagemLateral(a);
            if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QLineEdit *>(w)
                || qobject_cast<QAbstractItemView *>(w))
                dentroDoPai(w);
        }
    }

private:
    // A control placed past the edge of the panel that holds it is cut by it;
    // what a scrolling area holds scrolls into view instead.
    void dentroDoPai(QWidget *w)
    {
        for (const QWidget *p = w->parentWidget(); p && p != janela_; p = p->parentWidget())
            if (qobject_cast<const QAbstractScrollArea *>(p) || qobject_cast<const QAbstractItemView *>(p))
                return;
        const QWidget *pai = w->parentWidget();
        if (!pai)
            return;
        const QRect fora = QRegion(w->geometry()).subtracted(QRegion(pai->rect())).boundingRect();
        if (!fora.isEmpty() && (fora.width() > 2 && fora.height() > 2))
            falha(nomeDe(w), QStringLiteral("cortado por %1: %2x%3 px fora").arg(nomeDe(pai)).arg(fora.width()).arg(fora.height()));
    }

    // The parts of Qt's own composite controls (a spin box's buttons, a tab bar's scrollers).
    bool ehDeDentro(const QWidget *w) const
    {
        for (const QWidget *p = w->parentWidget(); p && p != janela_; p = p->parentWidget())
            if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p)
                || qobject_cast<const QTabBar *>(p) || qobject_cast<const QMdiSubWindow *>(p)
                || p->inherits("QCalendarWidget"))
                return true;
        return false;
    }

    void falha(const QString &controle, const QString &texto)
    {
        if (!excecao(nome_, controle))
            falhas_ << QStringLiteral("%1 / %2: %3").arg(nome_, controle, texto);
    }

    void medida(QWidget *w, int precisa, int tem)
    {
        if (precisa > tem + 1)
            falha(nomeDe(w), QStringLiteral("precisa de %1 px, tem %2").arg(precisa).arg(tem));
    }

    void rotulo(QLabel *l)
    {
        if (l->text().isEmpty() || l->textFormat() == Qt::RichText
            || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
            return;
        if (l->wordWrap()) {
            const int altura = l->heightForWidth(l->width());
            if (altura > l->height() + 1)
                falha(nomeDe(l), QStringLiteral("quebrado em %1 px de altura, tem %2").arg(altura).arg(l->height()));
            return;
        }
        QString texto = l->buddy() ? semAtalho(l->text()) : l->text();
        // A caption's dotted leader fills the label and is cut to it on purpose.
        texto.remove(QRegularExpression(QStringLiteral("\\.{3,}$")));
        const int disponivel = l->contentsRect().width() - 2 * l->margin() - qMax(0, l->indent());
        medida(l, larguraTexto(l->fontMetrics(), texto), disponivel);
    }

    void botao(QAbstractButton *b)
    {
        if (b->text().isEmpty())
            return;
        if (auto *t = qobject_cast<QToolButton *>(b); t && t->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return;
        int precisa = larguraTexto(b->fontMetrics(), semAtalho(b->text())) + 4;
        if (!b->icon().isNull())
            precisa += b->iconSize().width() + 4;
        medida(b, precisa, b->width());
    }

    void grupo(QGroupBox *g)
    {
        if (g->title().isEmpty())
            return;
        medida(g, larguraTexto(g->fontMetrics(), semAtalho(g->title())) + (g->isCheckable() ? 24 : 8), g->width());
    }

    void titulos(QHeaderView *h)
    {
        if (h->orientation() != Qt::Horizontal || !h->model())
            return;
        QWidget *vista = h->parentWidget();
        for (int s = 0; s < h->count(); ++s) {
            if (h->isSectionHidden(s) || h->sectionSize(s) <= 0)
                continue;
            const QString texto = h->model()->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
            if (texto.trimmed().isEmpty())
                continue;
            const int precisa = larguraTexto(h->fontMetrics(), texto.trimmed()) + 6;
            if (precisa > h->sectionSize(s) + 1)
                falha(QStringLiteral("%1 coluna \"%2\"").arg(nomeDe(vista ? vista : h), texto),
                      QStringLiteral("precisa de %1 px, tem %2").arg(precisa).arg(h->sectionSize(s)));
        }
    }

    // A string grid's titles are its fixed first row.
    void linhaDeTitulos(TKervoStringGrid *g)
    {
        if (g->FixedRows() < 1 || g->RowCount() < 1)
            return;
        for (int c = 0; c < g->ColCount(); ++c) {
            const QString texto = g->Cells(c, 0).trimmed();
            if (texto.isEmpty() || g->isColumnHidden(c) || g->columnWidth(c) <= 0)
                continue;
            const int precisa = larguraTexto(g->fontMetrics(), texto) + 6;
            if (precisa > g->columnWidth(c) + 1)
                falha(QStringLiteral("%1 coluna \"%2\"").arg(nomeDe(g), texto),
                      QStringLiteral("precisa de %1 px, tem %2").arg(precisa).arg(g->columnWidth(c)));
        }
    }

    // What a window could show whole by being wider, while the screen has
    // the room, it shows cut or behind a sideways scroll bar.
    int folga() const
    {
        return janela_->isWindow() || qobject_cast<QMdiSubWindow *>(janela_) ? LarguraProjetada - janela_->width() : 0;
    }

    // A value grid's caption overlaps its values when the grid is narrower than its rows.
    void linhasDaGrade(TKERVODBCtrlGridVEK *g)
    {
        const int precisa = g->LarguraParaLegenda(g->LarguraLegendas());
        if (precisa > g->width() + 1 && folga() > 0)
            falha(nomeDe(g), QStringLiteral("linhas de %1 px numa grade de %2, com %3 px livres na tela")
                                 .arg(precisa).arg(g->width()).arg(folga()));
    }

    // The room the window (an MDI frame or a window of its own; not a page
    // of one) still has to grow into: its free area's width less its own.
    int livre() const
    {
        if (auto *s = qobject_cast<QMdiSubWindow *>(janela_))
            return s->mdiArea() ? s->mdiArea()->viewport()->width() - s->width() : 0;
        if (janela_->isWindow() && janela_->screen())
            return janela_->screen()->availableGeometry().width() - janela_->frameGeometry().width();
        return 0;
    }

    // A grid opens showing its columns whole, as far as the free area lets
    // its window grow (the fixed columns' own view is a part of its grid).
    void colunas(QTableView *g)
    {
        for (const QWidget *p = g->parentWidget(); p && p != janela_; p = p->parentWidget())
            if (qobject_cast<const QAbstractItemView *>(p))
                return;
        const int precisa = LarguraParaColunas(g);
        if (precisa > g->width() + 1 && livre() > 0)
            falha(nomeDe(g), QStringLiteral("colunas de %1 px numa grade de %2, com %3 px livres na tela")
                                 .arg(precisa).arg(g->width()).arg(livre()));
    }

public:
    // Only the data grids shown (textosDaGrade), in a walk that looks at nothing else.
    void gradesDeDados()
    {
        for (TKERVODBGrid *g : janela_->findChildren<TKERVODBGrid *>())
            if (g->isVisibleTo(janela_))
                textosDaGrade(g);
    }

private:
    // A data grid's column shows the widest text it holds whole (but a fixed
    // column, which gives way to the others and shows a text it cuts in its
    // tooltip), and a column of texts or dates is no wider than that text,
    // its title or the width its window gave it need: a column as wide as
    // the characters its field could hold pushes the others behind a scroll
    // bar and its window as wide as the screen. A column of amounts is as
    // wide as the widest value its field holds.
    void textosDaGrade(TKERVODBGrid *g)
    {
        const QAbstractItemModel *m = g->model();
        vek::data::DataSet *ds = g->DataSet();
        if (!m || !ds || !ds->isActive())
            return;
        const int fixas = g->Fixas() ? g->Fixas()->Efetivas() : 0;
        int sobra = 0; // what the columns take beyond what they show
        for (int v = 0; v < m->columnCount(); ++v) {
            const int i = g->VisibleColumnIndex(v);
            const vek::data::Field *f = i >= 0 ? ds->findField(g->Column(i).FieldName) : nullptr;
            if (!f || g->isColumnHidden(v) || g->columnWidth(v) <= 0 || f->dataType() == vek::FieldType::Memo)
                continue;
            const QString titulo = m->headerData(v, Qt::Horizontal, Qt::DisplayRole).toString();
            int maior = 0;
            QString texto;
            for (int r = 0; r < m->rowCount(); ++r)
                if (const QString t = m->index(r, v).data().toString(); vek::ui::tableCellWidthFor(g, t) > maior) {
                    maior = vek::ui::tableCellWidthFor(g, t);
                    texto = t;
                }
            const QString coluna = QStringLiteral("%1 coluna \"%2\"").arg(nomeDe(g), titulo);
            if (v >= fixas && maior > g->columnWidth(v))
                falha(coluna, QStringLiteral("mostra \"%1\" em %2 px, tem %3").arg(texto).arg(maior).arg(g->columnWidth(v)));
            if (v < fixas || vek::isNumericType(f->dataType()))
                continue;
            const int precisa = std::max({maior, g->horizontalHeader()->sectionSizeHint(v), g->Column(i).Width});
            if (g->columnWidth(v) > precisa + FolgaColuna)
                falha(coluna, QStringLiteral("%1 px para o que mostra em %2").arg(g->columnWidth(v)).arg(precisa));
            sobra += std::max(0, g->columnWidth(v) - precisa);
        }
        const QScrollBar *barra = g->horizontalScrollBar();
        if (barra->isVisibleTo(janela_) && barra->maximum() > 0 && barra->maximum() <= sobra)
            falha(nomeDe(g), QStringLiteral("colunas atrás de uma barra de rolagem de %1 px, com %2 px a mais do que o que mostram")
                                 .arg(barra->maximum()).arg(sobra));
    }

    void rolagemLateral(QAbstractScrollArea *a)
    {
        const QScrollBar *barra = a->horizontalScrollBar();
        if (!barra || !barra->isVisibleTo(janela_) || barra->maximum() <= 0)
            return;
        // A scroll by item counts in items: their width is not known here, only that there is room.
        const auto *vista = qobject_cast<QAbstractItemView *>(a);
        const bool porPixel = !vista || vista->horizontalScrollMode() == QAbstractItemView::ScrollPerPixel;
        if (porPixel && barra->maximum() <= folga())
            falha(nomeDe(a), QStringLiteral("rola %1 px de lado, com %2 px livres na tela").arg(barra->maximum()).arg(folga()));
    }

    void lista(QComboBox *cb)
    {
        if (cb->count() == 0 || (cb->view() && cb->view()->minimumWidth() > 0))
            return;
        int maior = 0;
        for (int i = 0; i < cb->count(); ++i)
            maior = qMax(maior, cb->fontMetrics().horizontalAdvance(cb->itemText(i)));
        const int precisa = maior + 8;
        if (precisa > cb->view()->width() && precisa > cb->width() - 20 + 1)
            falha(nomeDe(cb), QStringLiteral("itens de %1 px, lista de %2").arg(maior).arg(cb->width() - 20));
    }

    // The item a drop-down shows while closed.
    void escolhido(QComboBox *cb)
    {
        const QString texto = cb->currentText();
        if (cb->currentIndex() < 0 || texto.isEmpty())
            return;
        QStyleOptionComboBox opt;
        opt.initFrom(cb);
        opt.editable = cb->isEditable();
        opt.frame = cb->hasFrame();
        const QRect campo = cb->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, cb);
        const int precisa = cb->fontMetrics().horizontalAdvance(texto);
        if (precisa > campo.width() + 1)
            falha(nomeDe(cb), QStringLiteral("mostra \"%1\": precisa de %2 px, tem %3").arg(texto).arg(precisa).arg(campo.width()));
    }

    // A number (a number box, or an edit aligned right as numbers are) cut on
    // the left reads as another number.
    void numero(QLineEdit *e)
    {
        if (e->text().isEmpty())
            return;
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        const QMargins m = e->textMargins();
        const int tem = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).width() - m.left() - m.right() - 4;
        medida(e, e->fontMetrics().horizontalAdvance(e->text()), tem);
    }

    QWidget *janela_;
    QString nome_;
    QStringList &falhas_;
};

// Where a window's order is its own: Tab may go from one control to the other
// against reading order. Window (class object name), from, to, why.
struct OrdemPropria {
    const char *janela;
    const char *de;
    const char *para;
    const char *porque;
};
const OrdemPropria OrdensProprias[] = {
    {"", "cmbBemOutros", "cmbGrupoOutros",
     "the other-investments line: the asset type comes first, the group shown above it after"},
    {"", "cmbBemOutros", "txtGrupoOutros", "the same, while the group cannot be chosen"},
};

bool ordemPropria(const QString &janela, const QWidget *de, const QWidget *para)
{
    for (const OrdemPropria &o : OrdensProprias)
        if ((!*o.janela || janela.contains(QStringLiteral(" → ") + QLatin1String(o.janela)))
            && de->objectName() == QLatin1String(o.de) && para->objectName() == QLatin1String(o.para))
            return true;
    return false;
}

// A control whose parts are one input to the user: Tab stops at it, not at its parts.
bool composto(const QWidget *w)
{
    return qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QComboBox *>(w) || qobject_cast<const QTextEdit *>(w)
        || qobject_cast<const QPlainTextEdit *>(w) || w->inherits("QCalendarWidget");
}

// The control a focus widget stands for: the outermost composite holding it.
QWidget *controleDe(QWidget *w, const QWidget *raiz)
{
    QWidget *r = w;
    for (QWidget *p = w ? w->parentWidget() : nullptr; p && p != raiz; p = p->parentWidget())
        if (composto(p))
            r = p;
    return r;
}

// A control the user cannot change, or one in a group the user cannot
// change; a text browser is a page to read, not a field.
bool somenteLeitura(const QWidget *w, const QWidget *raiz)
{
    for (const QWidget *p = w; p && p != raiz; p = p->parentWidget()) {
        if (auto *e = qobject_cast<const QLineEdit *>(p); e && e->isReadOnly())
            return true;
        if (auto *t = qobject_cast<const QTextEdit *>(p); t && t->isReadOnly() && !qobject_cast<const QTextBrowser *>(p))
            return true;
        if (auto *t = qobject_cast<const QPlainTextEdit *>(p); t && t->isReadOnly())
            return true;
        if (auto *s = qobject_cast<const QAbstractSpinBox *>(p); s && s->isReadOnly())
            return true;
        if (auto *c = qobject_cast<const vek::data::DBLookupComboBox *>(p); c && c->isReadOnly())
            return true;
        if (auto *g = qobject_cast<const vek::data::DBRadioGroup *>(p); g && g->isReadOnly())
            return true;
    }
    return false;
}

// What the user types into: enabled, shown, reached by Tab, not read-only.
bool entrada(QWidget *w, const QWidget *raiz)
{
    if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || somenteLeitura(w, raiz))
        return false;
    if (qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w))
        return true;
    return qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QCheckBox *>(w)
        || qobject_cast<QRadioButton *>(w);
}

// Tab pressed through a window, from the control that has the focus (or the
// first input control) until it comes back: every input control is visited,
// and each step but the one back to the start goes right on the same line or
// down; from one block (readsAsBlock) to another, the blocks' places count.
// raiz is the window itself (an MDI child's own widget, or a dialog).
void ordemTab(QWidget *raiz, const QString &nome, QStringList &falhas)
{
    QList<QWidget *> entradas;
    for (QWidget *w : raiz->findChildren<QWidget *>())
        if (entrada(w, raiz) && controleDe(w, raiz) == w)
            entradas << w;
    if (entradas.isEmpty())
        return;
    QWidget *inicio = raiz->focusWidget();
    if (!inicio || !inicio->isVisible())
        entradas.first()->setFocus(Qt::OtherFocusReason);
    // From where the window put the focus into the first stop Tab finds.
    QTest::keyClick(raiz, Qt::Key_Tab);
    inicio = controleDe(raiz->focusWidget(), raiz);
    if (!inicio)
        return;
    QList<QWidget *> visitados{inicio};
    for (bool voltou = false; !voltou;) {
        QTest::keyClick(raiz, Qt::Key_Tab);
        QWidget *f = controleDe(raiz->focusWidget(), raiz);
        if (!f || f == visitados.last()) {
            falhas << QStringLiteral("%1 / %2: o Tab não sai dele").arg(nome, nomeDe(visitados.last()));
            return;
        }
        voltou = f == inicio;
        if (!voltou && visitados.contains(f)) {
            falhas << QStringLiteral("%1 / %2: o Tab volta a ele sem passar por %3").arg(nome, nomeDe(f), nomeDe(inicio));
            return;
        }
        if (!voltou)
            visitados << f;
    }
    // A field the user cannot change is passed over.
    for (QWidget *v : std::as_const(visitados))
        if (somenteLeitura(v, raiz))
            falhas << QStringLiteral("%1 / %2: o Tab para nele, que não se pode alterar").arg(nome, nomeDe(v));
    // With VEK_ENCAIXE_TAB naming a window, the stops Tab visits in it are
    // printed, each with its place.
    if (const QString qual = qEnvironmentVariable("VEK_ENCAIXE_TAB"); !qual.isEmpty() && nome.contains(qual)) {
        QStringList n;
        for (QWidget *v : std::as_const(visitados))
            n << nomeDe(v) + QStringLiteral("@%1,%2").arg(v->mapTo(raiz, QPoint()).x()).arg(v->mapTo(raiz, QPoint()).y());
        qWarning().noquote() << nome << n.join(QStringLiteral(" | "));
    }
    // Of the radio buttons of one choice Tab visits one, the chosen one.
    const auto visitado = [&visitados](QWidget *e) {
        if (visitados.contains(e))
            return true;
        auto *r = qobject_cast<QRadioButton *>(e);
        if (!r || !r->autoExclusive())
            return false;
        for (QWidget *v : visitados)
            if (auto *o = qobject_cast<QRadioButton *>(v); o && o->parentWidget() == r->parentWidget() && o->autoExclusive())
                return true;
        return false;
    };
    for (QWidget *e : std::as_const(entradas))
        if (!visitado(e))
            falhas << QStringLiteral("%1 / %2: o Tab não passa por ele").arg(nome, nomeDe(e));
    // Each step, the last one back to the start included; one step goes up:
    // from the end back to the beginning.
    QStringList contra;
    int maiorSubida = std::numeric_limits<int>::min();
    qsizetype subida = -1;
    visitados << inicio;
    for (qsizetype i = 1; i < visitados.size(); ++i) {
        QWidget *a = visitados.at(i - 1), *b = visitados.at(i);
        if (ordemPropria(nome, a, b))
            continue;
        if (a->isAncestorOf(b) || b->isAncestorOf(a))
            continue;
        // Within the innermost block holding both, the two blocks (or
        // controls) they are in.
        const auto blocoAcima = [raiz](QWidget *w, QWidget *conteudo) {
            QWidget *r = w;
            for (QWidget *p = w->parentWidget(); p && p != raiz && !p->isAncestorOf(conteudo); p = p->parentWidget())
                if (vek::ui::readsAsBlock(p))
                    r = p;
            return r;
        };
        QWidget *pa = blocoAcima(a, b), *pb = blocoAcima(b, a);
        const QRect ra(pa->mapTo(raiz, QPoint(0, 0)), pa->size()), rb(pb->mapTo(raiz, QPoint(0, 0)), pb->size());
        const bool acima = rb.bottom() < ra.top();
        // On one line: each one's middle at the other's height.
        const bool mesmaLinha = ra.top() <= rb.center().y() && rb.center().y() <= ra.bottom()
            && rb.top() <= ra.center().y() && ra.center().y() <= rb.bottom();
        if (!acima && !(mesmaLinha && rb.right() < ra.left()))
            continue;
        const QRect ga(a->mapTo(raiz, QPoint(0, 0)), a->size()), gb(b->mapTo(raiz, QPoint(0, 0)), b->size());
        if (ga.top() - gb.top() > maiorSubida) {
            maiorSubida = ga.top() - gb.top();
            subida = contra.size();
        }
        contra << QStringLiteral("%1 / %2: o Tab vem de %3, %4")
                      .arg(nome, nomeDe(b), nomeDe(a), acima ? QStringLiteral("abaixo") : QStringLiteral("à direita"));
    }
    if (subida >= 0)
        contra.removeAt(subida);
    falhas << contra;
}

// Where a window opened: wholly inside the free area of the main window's
// screen (an MDI child inside the area of the documents); a dialog of ours,
// where it fits, centred over the main window.
void posicao(QWidget *janela, const QString &nome, const QWidget *principal, QStringList &falhas)
{
    if (auto *s = qobject_cast<QMdiSubWindow *>(janela)) {
        const QRect area = s->mdiArea()->viewport()->rect();
        if (!area.contains(s->geometry()))
            falhas << QStringLiteral("%1 / (janela): em %2,%3 %4x%5, fora da área das janelas %6x%7")
                          .arg(nome).arg(s->x()).arg(s->y()).arg(s->width()).arg(s->height())
                          .arg(area.width()).arg(area.height());
        return;
    }
    const QRect moldura = janela->frameGeometry();
    const QRect sobre = principal->frameGeometry();
    const QRect area = QGuiApplication::screenAt(sobre.center())->availableGeometry();
    const auto texto = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    if (!area.contains(moldura))
        falhas << QStringLiteral("%1 / (janela): em %2, fora da área livre da tela %3").arg(nome, texto(moldura), texto(area));
    else if (qobject_cast<TFormVEK *>(janela) && (moldura.center() - sobre.center()).manhattanLength() > 2)
        falhas << QStringLiteral("%1 / (janela): em %2, não centrada sobre a janela principal %3")
                      .arg(nome, texto(moldura), texto(sobre));
}

QWidget *raizDe(QWidget *janela)
{
    auto *s = qobject_cast<QMdiSubWindow *>(janela);
    return s && s->widget() ? s->widget() : janela;
}

// With VEK_ENCAIXE_IMAGENS naming a folder, each window and page looked at is
// also saved there as a picture, to see what the checks cannot measure.
void guardaImagem(QWidget *janela, const QString &nome)
{
    static const QString pasta = qEnvironmentVariable("VEK_ENCAIXE_IMAGENS");
    if (pasta.isEmpty())
        return;
    QString arquivo = nome;
    arquivo.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]+")), QStringLiteral("_"));
    janela->grab().save(QDir(pasta).filePath(arquivo.left(150) + QStringLiteral(".png")));
}

// The main menu's bar takes none of the access keys that the shown controls
// of the active window of the document area take: Alt+letter reaches the
// window's button, box, field or page, not a menu.
void teclas(QWidget *janela, const QString &nome, QStringList &falhas)
{
    auto *s = qobject_cast<QMdiSubWindow *>(janela);
    auto *principal = s ? qobject_cast<QMainWindow *>(s->window()) : nullptr;
    if (!principal || !s->widget() || s->mdiArea()->activeSubWindow() != s)
        return;
    QHash<QChar, QString> daJanela;
    const auto anota = [&daJanela](const QString &texto, const QWidget *w) {
        if (const QChar tecla = vek::ui::mnemonicOf(texto); !tecla.isNull())
            daJanela.insert(tecla, nomeDe(w));
    };
    for (const QWidget *w : s->widget()->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(s))
            continue;
        if (auto *b = qobject_cast<const QAbstractButton *>(w))
            anota(b->text(), w);
        else if (auto *l = qobject_cast<const QLabel *>(w); l && l->buddy())
            anota(l->text(), w);
        else if (auto *g = qobject_cast<const QGroupBox *>(w))
            anota(g->title(), w);
        else if (auto *t = qobject_cast<const QTabBar *>(w))
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i))
                    anota(t->tabText(i), w);
    }
    for (const QAction *a : principal->menuBar()->actions()) {
        const QChar tecla = vek::ui::mnemonicOf(a->text());
        if (a->isVisible() && daJanela.contains(tecla))
            falhas << QStringLiteral("%1 / %2: Alt+%3 abre o menu \"%4\"")
                          .arg(nome, daJanela.value(tecla), QString(tecla), a->text());
    }
}

// Looks at the data grids of a window page by page, and at nothing else.
void inspecionaGrades(QWidget *janela, const QString &nome, QStringList &falhas)
{
    Inspecao(janela, nome, falhas).gradesDeDados();
    vek::test::PercursoMenu::percorrePaginas(janela, nome, [&](QWidget *pagina, const QString &nomePagina) {
        Inspecao(pagina, nomePagina, falhas).gradesDeDados();
    });
}

// Looks at a window page by page.
void inspeciona(QWidget *janela, const QString &nome, const QSize &tamanho, QStringList &falhas)
{
    guardaImagem(janela, nome);
    Inspecao i(janela, nome, falhas);
    i.tamanho(tamanho);
    i.controles();
    ordemTab(raizDe(janela), nome, falhas);
    teclas(janela, nome, falhas);
    vek::test::PercursoMenu::percorrePaginas(janela, nome, [&](QWidget *pagina, const QString &nomePagina) {
        guardaImagem(janela, nomePagina);
        Inspecao(pagina, nomePagina, falhas).controles();
        ordemTab(raizDe(janela), nomePagina, falhas);
        teclas(janela, nomePagina, falhas);
    });
}

// Error boxes with which an item refuses to open its window in a reference
// that lacks what the window needs: the item is tried again in the next one.
const QSet<QString> RecusasPrevistas = {
    "Não há planos cadastrados", // the fund-return and fund-administrator windows without a plan with funds
};

// Looks at every window, page, question and editor the walk reaches; no
// error box may come up.
class Inspecoes : public vek::test::PercursoMenu {
public:
    // Everything, or (SoGrades) only the columns of the data grids.
    enum class Alcance { Tudo, SoGrades };

    Inspecoes(TfrmPrinc &principal, QStringList &falhas, Alcance alcance = Alcance::Tudo)
        : PercursoMenu(principal), falhas_(falhas), alcance_(alcance)
    {
    }

protected:
    void janela(QWidget *janela, const QString &nome, const QSize &tamanho) override
    {
        if (alcance_ == Alcance::SoGrades) {
            inspecionaGrades(janela, nome, falhas_);
            return;
        }
        // Where it opened, as it opens: a page or a question it then shows
        // ("… [página]") may make it grow inside the screen.
        if (!nome.endsWith(QLatin1Char(']')))
            posicao(janela, nome, &principal(), falhas_);
        inspeciona(janela, nome, tamanho, falhas_);
    }
    void dialogo(QDialog *d, const QString &nome, const QSize &tamanho) override
    {
        if (alcance_ == Alcance::SoGrades) {
            inspecionaGrades(d, nome, falhas_);
            return;
        }
        posicao(d, nome, &principal(), falhas_);
        inspeciona(d, nome, tamanho, falhas_);
    }
    void questoes(QWidget *janela, const QString &nome, int passos, bool modal) override
    {
        if (modal && passos == 0 && janela->objectName().startsWith(QLatin1String("formQuestoes")))
            falhas_ << nome + QStringLiteral(": as questões não foram percorridas");
    }
    void mensagem(const vek::ui::Message &m) override
    {
        // At the widest values a window may refuse a total it works out
        // wider than its field: the columns are what that walk looks at.
        if (alcance_ == Alcance::Tudo && m.type == vek::ui::MessageType::Error && !RecusasPrevistas.contains(m.text))
            falhas_ << QStringLiteral("%1: caixa de erro \"%2\"").arg(item, m.text);
    }

private:
    QStringList &falhas_;
    Alcance alcance_;
};

// The sample insurer's months whose data grids are looked at once more at
// the widest values their columns hold: its registers and returns, and its
// pension plans and reinsurance contracts.
const QDate MesesAlargados[] = {QDate(2010, 1, 1), QDate(2010, 5, 1)};

// The program on the sample, its main window over the whole free area of the
// screen (with alargado, the insurer's MesesAlargados at the widest values).
std::unique_ptr<vek::test::MainWindowFixture> principalNaTela(QScreen *screen, bool alargado = false)
{
    auto fx = vek::test::MainWindowFixture::withSample(
        [alargado](vek::test::TestDb &db) {
            if (alargado)
                vek::test::AlargaMeses(db, QStringLiteral("05432"), {std::begin(MesesAlargados), std::end(MesesAlargados)});
        },
        QDate(2010, 1, 1));
    TfrmPrinc &principal = fx->principal();
    principal.setScreen(screen);
    principal.setWindowState(Qt::WindowNoState);
    principal.setGeometry(screen->availableGeometry());
    QCoreApplication::processEvents();
    return fx;
}

} // namespace

class TestEncaixe : public QObject {
    Q_OBJECT
private slots:
    void janelasCabemNaTela_data();
    void janelasCabemNaTela();
    void novoMesDentroDaTela_data() { janelasCabemNaTela_data(); }
    void novoMesDentroDaTela();
    void colunasAosValoresMaisLargos_data() { janelasCabemNaTela_data(); }
    void colunasAosValoresMaisLargos();
};

void TestEncaixe::janelasCabemNaTela_data()
{
    QTest::addColumn<int>("tela");
    QTest::newRow("1024x768") << 0;
    QTest::newRow("1366x768") << 1;
}

void TestEncaixe::janelasCabemNaTela()
{
    QFETCH(int, tela);
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QScreen *screen = QGuiApplication::screens().at(tela);
    AreaJanela = screen->availableSize() - QSize(0, 30);
    QStringList falhas;
    auto fx = principalNaTela(screen);
    TfrmPrinc &principal = fx->principal();
    QCOMPARE(QGuiApplication::screenAt(principal.frameGeometry().center()), screen);
    QList<vek::test::PercursoMenu::Referencia> referencias;
    for (const Referencia &r : Referencias)
        referencias.append({QString::fromLatin1(r.empresa), r.mes});
    Inspecoes inspecoes(principal, falhas);
    inspecoes.percorre(referencias, true);
    // One line each: the message of a failed check is cut at a few hundred characters.
    for (const QString &f : std::as_const(falhas))
        qWarning().noquote() << f;
    QVERIFY2(falhas.isEmpty(), qPrintable(QStringLiteral("%1 falhas (acima)").arg(falhas.size())));
}

// The data grids of every window over the sample insurer's months at the
// widest values their columns hold: each column shows its widest text whole
// and is no wider than it needs.
void TestEncaixe::colunasAosValoresMaisLargos()
{
    QFETCH(int, tela);
    QScreen *screen = QGuiApplication::screens().at(tela);
    AreaJanela = screen->availableSize() - QSize(0, 30);
    auto fx = principalNaTela(screen, true);
    QStringList falhas;
    QList<vek::test::PercursoMenu::Referencia> referencias;
    for (const QDate &mes : MesesAlargados)
        referencias.append({QStringLiteral("05432"), mes});
    Inspecoes inspecoes(fx->principal(), falhas, Inspecoes::Alcance::SoGrades);
    inspecoes.percorre(referencias, true);
    for (const QString &f : std::as_const(falhas))
        qWarning().noquote() << f;
    QVERIFY2(falhas.isEmpty(), qPrintable(QStringLiteral("%1 falhas (acima)").arg(falhas.size())));
}

// A new month opened from the reference dialog, on a screen of each size:
// its first page, then its page of options (as large as the screen allows)
// with "Copiar" and "Cancelar" inside it, then its first page again when
// opened a second time, each wholly inside the screen's free area and
// centred over the main window.
void TestEncaixe::novoMesDentroDaTela()
{
    QFETCH(int, tela);
    QScreen *screen = QGuiApplication::screens().at(tela);
    auto fx = principalNaTela(screen);
    TfrmPrinc &principal = fx->principal();
    QStringList falhas;
    const auto dentro = [&](QWidget *w, const QString &nome) {
        posicao(w, nome, &principal, falhas);
        for (const char *botao : {"btnCopiar", "btnNaoCopiar", "btnCriar"})
            if (auto *b = w->findChild<QPushButton *>(QLatin1String(botao)); b && b->isVisible()) {
                const QRect r(b->mapTo(w, QPoint(0, 0)), b->size());
                if (!w->rect().contains(r))
                    falhas << QStringLiteral("%1 / %2: cortado pela janela").arg(nome, QLatin1String(botao));
            }
    };
    vek::test::DialogScript script;
    script.dialog("frmReferencia", [](QDialog *d) { d->findChild<QAbstractButton *>("btnIncluiMes")->click(); })
        .dialog("frmNovoMes", [&](QDialog *d) {
            dentro(d, "primeira página");
            d->findChild<QLineEdit *>("txtMesAno")->setText("03/2010");
            d->findChild<QPushButton *>("btnCriar")->click();
            QCOMPARE(d->findChild<QStackedWidget *>("pgcNovoMes")->currentWidget()->objectName(), QString("pgCheck"));
            QCoreApplication::processEvents();
            dentro(d, "página de opções");
            d->findChild<QPushButton *>("btnNaoCopiar")->click();
        })
        .dialog("frmReferencia", [](QDialog *d) { d->findChild<QAbstractButton *>("btnIncluiMes")->click(); })
        .dialog("frmNovoMes", [&](QDialog *d) {
            dentro(d, "primeira página, outra vez");
            d->reject();
        });
    principal.ExecutaComando("mnuTrocaReferencia");
    principal.ExecutaComando("mnuTrocaReferencia");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
}

QTEST_MAIN(TestEncaixe)
#include "tst_encaixe.moc"
