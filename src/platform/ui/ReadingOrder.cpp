#include "platform/ui/ReadingOrder.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace vek::ui {

namespace readingorder_detail {

const char *const Sequencia = "vekTabSequence";

// Controls whose parts Tab does not visit one by one: the control is the stop.
bool composto(const QWidget *w)
{
    return qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QComboBox *>(w) || qobject_cast<const QTextEdit *>(w)
        || qobject_cast<const QPlainTextEdit *>(w) || w->inherits("QCalendarWidget");
}

// A control the user cannot change (a read-only edit, memo, spin box or
// list box, or a control of a read-only group) is no stop: Tab passes over
// it, a click still reaches it. A text browser is a page to read and follow
// links in, not a field.
bool somenteLeitura(const QWidget *w)
{
    for (const QWidget *p = w; p && !p->isWindow(); p = p->parentWidget()) {
        if (qobject_cast<const QTextBrowser *>(p))
            return false;
        const QVariant r = p->property("readOnly");
        if (r.isValid() && r.toBool())
            return true;
    }
    return false;
}

// The widget that has the focus is a stop while it has it, whatever it is, so
// that Tab leaves it for the next stop where it stands.
thread_local const QWidget *focoAtual = nullptr;

bool aceitaTab(const QWidget *w)
{
    if (w == focoAtual)
        return true;
    return w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !somenteLeitura(w);
}

QWidget *alvoFinal(QWidget *w)
{
    for (int i = 0; i < 16 && w->focusProxy(); ++i)
        w = w->focusProxy();
    return w;
}

bool bloco(const QWidget *w)
{
    if (qobject_cast<const QGroupBox *>(w) || qobject_cast<const QTabWidget *>(w)
        || qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QSplitter *>(w)
        || (w->parentWidget() && qobject_cast<const QSplitter *>(w->parentWidget())))
        return true;
    const auto *f = qobject_cast<const QFrame *>(w);
    return f && f->frameShape() != QFrame::NoFrame && f->frameShape() != QFrame::HLine
        && f->frameShape() != QFrame::VLine && !qobject_cast<const QLabel *>(w);
}

struct Unidade {
    QWidget *w;
    QRect onde;                  // in the block's coordinates
    bool parada;                 // Tab stops at the widget itself
    std::vector<Unidade> dentro; // a block's own stops, in reading order
};

void emLeitura(std::vector<Unidade> &unidades);

// The units of a block found under container (the block itself or a plain
// panel in it): the stops and the blocks, each where it stands in the block.
void unidadesDe(const QWidget *bloco_, const QWidget *container, std::vector<Unidade> &r)
{
    for (QObject *o : container->children()) {
        auto *c = qobject_cast<QWidget *>(o);
        if (!c || c->isWindow() || !c->isVisible() || qobject_cast<QScrollBar *>(c))
            continue;
        const QRect onde(c->mapTo(bloco_, QPoint(0, 0)), c->size());
        if (composto(c)) {
            if (aceitaTab(c) || (c->focusProxy() && aceitaTab(alvoFinal(c))))
                r.push_back({c, onde, true, {}});
            continue;
        }
        // A scroll area is read through; it is no stop of its own.
        const bool parada = aceitaTab(c) && !c->focusProxy() && !qobject_cast<QAbstractScrollArea *>(c);
        if (bloco(c)) {
            std::vector<Unidade> dentro;
            unidadesDe(c, c, dentro);
            emLeitura(dentro);
            if (parada || !dentro.empty())
                r.push_back({c, onde, parada, std::move(dentro)});
            continue;
        }
        if (parada)
            r.push_back({c, onde, true, {}});
        unidadesDe(bloco_, c, r);
    }
}

// Left to right, then down: a line holds the units that start above the
// bottom of its shortest unit so far.
void emLeitura(std::vector<Unidade> &unidades)
{
    std::stable_sort(unidades.begin(), unidades.end(), [](const Unidade &a, const Unidade &b) {
        return a.onde.top() != b.onde.top() ? a.onde.top() < b.onde.top() : a.onde.left() < b.onde.left();
    });
    auto inicio = unidades.begin();
    while (inicio != unidades.end()) {
        int fundo = inicio->onde.bottom();
        auto fim = inicio + 1;
        for (; fim != unidades.end() && fim->onde.top() < fundo; ++fim)
            fundo = std::min(fundo, fim->onde.bottom());
        std::stable_sort(inicio, fim, [](const Unidade &a, const Unidade &b) { return a.onde.left() < b.onde.left(); });
        inicio = fim;
    }
}

void achata(const std::vector<Unidade> &unidades, QList<QWidget *> &paradas)
{
    for (const Unidade &u : unidades) {
        if (u.parada)
            paradas << u.w;
        achata(u.dentro, paradas);
    }
}

} // namespace readingorder_detail

bool readsAsBlock(const QWidget *w)
{
    return readingorder_detail::bloco(w);
}

QList<QWidget *> tabStopsInReadingOrder(QWidget *window)
{
    namespace d = readingorder_detail;
    std::vector<d::Unidade> unidades;
    d::unidadesDe(window, window, unidades);
    d::emLeitura(unidades);
    QList<QWidget *> paradas;
    d::achata(unidades, paradas);
    // The window's own order for a few of them, in the places they hold.
    const QStringList nomes = window->property(d::Sequencia).toStringList();
    if (!nomes.isEmpty()) {
        QList<qsizetype> lugares;
        QList<QWidget *> proprios;
        for (const QString &nome : nomes)
            for (qsizetype i = 0; i < paradas.size(); ++i)
                if (paradas.at(i)->objectName() == nome) {
                    lugares << i;
                    proprios << paradas.at(i);
                    break;
                }
        std::sort(lugares.begin(), lugares.end());
        for (qsizetype k = 0; k < lugares.size(); ++k)
            paradas[lugares.at(k)] = proprios.at(k);
    }
    return paradas;
}

bool focusNextInReadingOrder(QWidget *window, bool next)
{
    QWidget *foco = window->focusWidget();
    if (!foco)
        foco = QApplication::focusWidget();
    if (!foco || !window->isAncestorOf(foco))
        return false;
    // The control the focus is in takes its place among the stops for this step.
    QWidget *controle = foco;
    for (QWidget *p = foco->parentWidget(); p && p != window; p = p->parentWidget())
        if (readingorder_detail::composto(p))
            controle = p;
    readingorder_detail::focoAtual = controle;
    QList<QWidget *> paradas = tabStopsInReadingOrder(window);
    readingorder_detail::focoAtual = nullptr;
    const bool focoEhParada = readingorder_detail::aceitaTab(controle) || controle->focusProxy();
    if (!focoEhParada) {
        // Off a control that is no stop (one the user clicked into): to the
        // stop after (or before) where it stands.
        const qsizetype aqui = paradas.indexOf(controle);
        if (aqui >= 0)
            paradas.removeAt(aqui);
        if (paradas.isEmpty())
            return true;
        const qsizetype n = paradas.size();
        QWidget *alvo = aqui < 0 ? paradas.first() : paradas.at(next ? aqui % n : (aqui + n - 1) % n);
        alvo->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        for (QWidget *p = alvo->parentWidget(); p && p != window; p = p->parentWidget())
            if (auto *rolagem = qobject_cast<QScrollArea *>(p))
                rolagem->ensureWidgetVisible(alvo);
        return true;
    }
    qsizetype atual = -1;
    for (qsizetype i = 0; i < paradas.size() && atual < 0; ++i)
        if (paradas.at(i) == foco || paradas.at(i)->isAncestorOf(foco))
            atual = i;
    const qsizetype n = paradas.size();
    QWidget *alvo = nullptr;
    if (atual >= 0) {
        alvo = paradas.at((atual + (next ? 1 : n - 1)) % n);
    } else {
        // The focus on a block of stops (a grid's area): into its first
        // stop, or back to the one before it.
        for (qsizetype i = 0; i < n && !alvo; ++i)
            if (foco->isAncestorOf(paradas.at(i)))
                alvo = next ? paradas.at(i) : paradas.at((i + n - 1) % n);
    }
    if (!alvo)
        return false;
    alvo->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    for (QWidget *p = alvo->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto *rolagem = qobject_cast<QScrollArea *>(p))
            rolagem->ensureWidgetVisible(alvo);
    return true;
}

void setTabSequence(QWidget *window, const QStringList &names)
{
    window->setProperty(readingorder_detail::Sequencia, names);
}

} // namespace vek::ui
