/*
 * Drives the main window through its menu: for each company and month it triggers the items, hands
 * the windows that appear to virtual hooks, and closes them before the next item. Modal windows
 * come in by another path: execDialog is entered while a trigger or an edit click is still
 * running, walks the dialog there and returns. The members item, passo and registro carry the
 * current place into those nested calls, and modais_ tells the outer walk that a dialog was shown.
 * Hooks and event processing may close a window, so visibility and guarded pointers are tested
 * again after them.
 */
#include "support/PercursoMenu.h"

#include "app/Princ.h"
#include "frame/DBNavigatorVek.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/KERVODBGrid.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "support/Partes.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>
#include <algorithm>

namespace vek::test {

void PercursoMenu::percorre(const QList<Referencia> &referencias, bool umaVezPorItem)
{
    QMdiArea *area = principal_.AreaDocumentos();
    // Filled only with umaVezPorItem; otherwise it stays empty and each reference opens the item
    // again.
    QSet<QString> vistos;
    for (const Referencia &r : referencias) {
        principal_.DefineReferencia(r.empresa, r.mes);
        QCoreApplication::processEvents();
        const QString ref = QStringLiteral("%1 %2").arg(r.empresa, r.mes.toString(QStringLiteral("MM/yyyy")));
        for (const QString &nomeItem : ItensDoMenu(&principal_)) {
            if (ItensSemJanela().contains(nomeItem) || vistos.contains(nomeItem))
                continue;
            QAction *a = AcaoDoItem(&principal_, nomeItem);
            if (!a)
                continue;
            // An item that opened no window in this reference (a questionnaire
            // without questions that month), or a list window empty in it, is
            // opened again in the next, until its window and editor are seen.
            item = ref + QLatin1Char(' ') + nomeItem;
            bool visto = false;
            do {
                passo = item;
                // Top-level windows open before the trigger are remembered, so that the search
                // below does not take them for the item's own and close them.
                const QList<QWidget *> antes = QApplication::topLevelWidgets();
                const int modais = modais_;
                a->trigger();
                QCoreApplication::processEvents();
                // A dialog has already been walked and ended inside trigger(), so only the counter
                // still shows it: 3 before and 4 now means one was seen, even with no window in
                // the document area.
                visto = modais_ > modais || !area->subWindowList().isEmpty();
                for (const QPointer<QMdiSubWindow> s : area->subWindowList()) {
                    if (!s)
                        continue;
                    QWidget *w = s->widget();
                    // The largest of the three in each direction: a hint of 800x300, a minimum of
                    // 640x400 and a present size of 700x350 give 800x400. It is taken before the
                    // hooks, which may resize the window.
                    const QSize tamanho = s->minimumSizeHint().expandedTo(s->minimumSize()).expandedTo(s->size());
                    const QString nome = item + QStringLiteral(" → ") + (w ? w->objectName() : QString());
                    passo = nome;
                    janela(s, nome, tamanho);
                    // The hook just called may have closed the window, which makes s null.
                    if (s && w) {
                        questoes(s, nome, percorreQuestoes(s, nome, tamanho), false);
                        percorreQuadros(s, w, nome, tamanho);
                        // abreEditor stands first so that it runs even when visto is already
                        // false. A list with nothing to edit makes visto false; unless a top-level
                        // window found below sets it again, the item stays out of vistos and is
                        // tried in the next reference.
                        visto = abreEditor(w) && visto;
                    }
                }
                // Menus and tooltips are top-level widgets too and are left out; QTipLabel is
                // private to Qt, so it can only be told by its class name.
                for (QWidget *t : QApplication::topLevelWidgets())
                    if (!antes.contains(t) && t->isVisible() && !qobject_cast<QMenu *>(t) && t->isWindow()
                        && !t->inherits("QTipLabel")) {
                        passo = item + QStringLiteral(" → ") + t->objectName();
                        janela(t, passo, t->frameGeometry().size());
                        t->close();
                        visto = true;
                    }
                passo = item + QStringLiteral(" (fechando)");
                area->closeAllSubWindows();
                QCoreApplication::processEvents();
                // processEvents can leave objects waiting from deleteLater. Sending those events
                // here destroys the closed windows before itemFechado runs and before the item is
                // opened again.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                itemFechado();
                // The action is looked up anew after the windows are closed; if the item no longer
                // yields one, the loop ends without asking repeteItem.
                a = AcaoDoItem(&principal_, nomeItem);
            } while (a && repeteItem());
            if (visto && umaVezPorItem)
                vistos << nomeItem;
        }
    }
}

const QList<PercursoMenu::Referencia> &PercursoMenu::ReferenciasDaAmostra()
{
    // The order counts in a walk with umaVezPorItem: an item is done in the first reference that
    // shows it with something to edit, and later ones skip it.
    static const QList<Referencia> r = {
        {QStringLiteral("05432"), QDate(2010, 1, 1)}, {QStringLiteral("05432"), QDate(2010, 5, 1)},
        {QStringLiteral("05432"), QDate(2009, 12, 1)}, {QStringLiteral("05432"), QDate(2004, 9, 1)},
        {QStringLiteral("05432"), QDate(2011, 1, 1)}, {QStringLiteral("05432"), QDate(2010, 2, 1)},
        {QStringLiteral("20011"), QDate(2010, 5, 1)}, {QStringLiteral("30015"), QDate(2009, 1, 1)},
    };
    return r;
}

QString PercursoMenu::NomeReferencia(const Referencia &r)
{
    return r.empresa + QLatin1Char('-') + r.mes.toString(QStringLiteral("yyyy-MM"));
}

void PercursoMenu::LinhasDaAmostra()
{
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QDate>("mes");
    int linha = 0;
    // linha also advances for references left out, so each one keeps the same number in every part
    // of the test.
    for (const Referencia &r : ReferenciasDaAmostra())
        if (DestaParte(linha++))
            QTest::addRow("%s", qPrintable(NomeReferencia(r))) << r.empresa << r.mes;
}

QWidget *PercursoMenu::Moldura(QWidget *janela)
{
    // A subwindow is caught first because its window() would lead to the top-level window that
    // holds the document area.
    return qobject_cast<QMdiSubWindow *>(janela) ? janela : janela->window();
}

QString PercursoMenu::NomeJanela(QWidget *janela)
{
    const auto *s = qobject_cast<QMdiSubWindow *>(janela);
    return s && s->widget() ? s->widget()->objectName() : janela->window()->objectName();
}

namespace percursomenu_detail {

// A window's own store buttons: by caption, as the user tells them.
bool BotaoDeGravar(const QAbstractButton *b)
{
    // Whole captions in lower case, compared after the mnemonic mark, final dots and outer blanks
    // are removed: "&Gravar..." becomes "gravar" and matches, while "Gravar tudo" does not.
    static const QStringList textos = {QStringLiteral("ok"), QStringLiteral("gravar"), QStringLiteral("grava"),
                                       QStringLiteral("salvar"), QStringLiteral("aceitar"), QStringLiteral("confirma"),
                                       QStringLiteral("confirmar")};
    QString t = b->text();
    t.remove(QLatin1Char('&'));
    while (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return textos.contains(t.trimmed().toLower());
}

// Store buttons that start something else, never pressed by the walk: the
// window, the button, why.
const struct {
    const char *janela;
    const char *botao;
    const char *porque;
} BotoesQueExecutam[] = {
    {"frmConfigValidacao", "btnOk", "accepting the quadros to validate runs the validation, which writes its findings"},
};

bool Executa(const QString &janela, const QAbstractButton *b)
{
    // Both object names must match, so a button named btnOk in another window still counts as a
    // store button.
    return std::any_of(std::begin(BotoesQueExecutam), std::end(BotoesQueExecutam), [&](const auto &e) {
        return janela == QLatin1String(e.janela) && b->objectName() == QLatin1String(e.botao);
    });
}

} // namespace percursomenu_detail

// Returns guarded pointers, since pressing one button may destroy others in the list. Hidden and
// disabled buttons are listed too.
QList<QPointer<QAbstractButton>> PercursoMenu::BotoesDeGravar(QWidget *janela, QWidget *onde)
{
    const QString nomeJanela = NomeJanela(janela);
    QList<QPointer<QAbstractButton>> botoes;
    for (TDBNavigatorVek *n : onde->findChildren<TDBNavigatorVek *>())
        if (QToolButton *post = n->Button(nbPost))
            botoes << post;
    for (QAbstractButton *b : onde->findChildren<QAbstractButton *>())
        if (percursomenu_detail::BotaoDeGravar(b) && !percursomenu_detail::Executa(nomeJanela, b))
            botoes << b;
    return botoes;
}

int PercursoMenu::execDialog(QDialog *d)
{
    // Counted before any hook runs, so percorre learns of the dialog even if a hook closes it at
    // once.
    ++modais_;
    // show() instead of exec(): the dialog's own loop would wait here for a user to end it.
    d->show();
    QCoreApplication::processEvents();
    const QSize tamanho = d->minimumSizeHint().expandedTo(d->minimumSize()).expandedTo(d->frameGeometry().size());
    const QString nome = item + QStringLiteral(" → ") + d->objectName() + registro;
    passo = nome;
    dialogo(d, nome, tamanho);
    // dialogo may already have closed the dialog. The questions are walked while the arguments are
    // evaluated, so the questoes hook runs after the last one, with their number.
    if (d->isVisible())
        questoes(d, nome, percorreQuestoes(d, nome, tamanho), true);
    if (d->isVisible())
        fechaDialogo(d, nome);
    // Whatever the hooks did in the dialog, the code that opened it sees it cancelled.
    return QDialog::Rejected;
}

vek::ui::Answer PercursoMenu::showMessage(QWidget *w, const vek::ui::Message &m)
{
    // The hook sees the box before the base class answers it.
    mensagem(m);
    return RespostasNegativas::showMessage(w, m);
}

void PercursoMenu::janela(QWidget *, const QString &, const QSize &) {}

void PercursoMenu::dialogo(QDialog *, const QString &, const QSize &) {}

void PercursoMenu::questoes(QWidget *, const QString &, int, bool) {}

void PercursoMenu::fechaDialogo(QDialog *d, const QString &)
{
    d->hide();
}

void PercursoMenu::mensagem(const vek::ui::Message &) {}

void PercursoMenu::registroFora(const QString &) {}

void PercursoMenu::percorrePaginas(QWidget *janela, const QString &nome,
                                   const std::function<void(QWidget *, const QString &)> &pagina)
{
    for (QTabWidget *t : janela->findChildren<QTabWidget *>()) {
        // A tab widget nested in a page not shown fails this test, since the outer one stands on
        // its own shown page before and after its turn. Such inner pages are reached only if the
        // callback walks them.
        if (!t->isVisibleTo(janela))
            continue;
        // With page 1 of 4 shown, the walk visits 0, 2 and 3 and then returns to 1.
        const int antes = t->currentIndex();
        for (int p = 0; p < t->count(); ++p) {
            if (p == antes || !t->isTabEnabled(p) || !t->isTabVisible(p))
                continue;
            t->setCurrentIndex(p);
            QCoreApplication::processEvents();
            pagina(t->widget(p), nome + QStringLiteral(" [") + t->tabText(p) + QLatin1Char(']'));
        }
        t->setCurrentIndex(antes);
    }
}

// A questionnaire (a window with the question's label, "lblQuestao") shows
// one question at a time: each is reached as the user reaches it, by the
// question list at the window's own level or by the questions' navigator.
// Returns how many questions were stepped through.
int PercursoMenu::percorreQuestoes(QWidget *janela, const QString &nome, const QSize &tamanho)
{
    const auto *rotulo = janela->findChild<QLabel *>(QStringLiteral("lblQuestao"));
    if (!rotulo)
        return 0;
    // When the label is blank the question goes by its number, counted from 1. The question shown
    // at first is number 1, so the first step of the navigator (passo 1) gives "2".
    auto questao = [rotulo](int passo) {
        return !rotulo->text().trimmed().isEmpty() ? rotulo->text().trimmed() : QString::number(passo + 1);
    };
    int passos = 0;
    // Only direct children are searched, so a list deeper in the window is not taken for the
    // question list.
    for (QListWidget *l : janela->findChildren<QListWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!l->isVisibleTo(janela))
            continue;
        const int antes = l->currentRow();
        // The entry shown first is skipped but still counted, as continue runs the increments: a
        // list of 5 rows gives 5 passos with 4 chosen. The navigator below counts only its clicks.
        for (int i = 0; i < l->count(); ++i, ++passos) {
            if (i == antes)
                continue;
            l->setCurrentRow(i);
            QCoreApplication::processEvents();
            // this-> is needed because the parameter janela hides the hook of the same name.
            this->janela(janela, QStringLiteral("%1 [questão %2]").arg(nome, l->item(i)->text()), tamanho);
        }
    }
    if (auto *nav = janela->findChild<TDBNavigatorVek *>(QStringLiteral("navQuestoes"))) {
        QToolButton *seguinte = nav->Button(nbNext);
        // The limit ends the walk after 499 clicks if the next button never goes grey.
        for (int i = 1; seguinte->isEnabled() && i < 500; ++i, ++passos) {
            seguinte->click();
            QCoreApplication::processEvents();
            this->janela(janela, QStringLiteral("%1 [questão %2]").arg(nome, questao(i)), tamanho);
        }
    }
    return passos;
}

// A window of a list of quadros, or an outline window (its list or tree,
// "outPaginas"), shows the chosen entry's page: each is reached as the user
// chooses it, with the editor of its list.
void PercursoMenu::percorreQuadros(QWidget *janela, QWidget *raiz, const QString &nome, const QSize &tamanho)
{
    if (auto *lista = janela->findChild<QListWidget *>(QStringLiteral("outPaginas")); lista && lista->isVisibleTo(janela)) {
        const int antes = lista->currentRow();
        for (int i = 0; i < lista->count(); ++i) {
            if (i == antes)
                continue;
            lista->setCurrentRow(i);
            QCoreApplication::processEvents();
            passo = QStringLiteral("%1 [%2]").arg(nome, lista->item(i)->text());
            this->janela(janela, passo, tamanho);
            // The result is dropped: whether the item counts as seen rests on the entry shown
            // first, which percorre tries after this method returns.
            abreEditor(raiz);
        }
        // Back on the entry shown first, whose editor the walk opens next.
        lista->setCurrentRow(antes);
        QCoreApplication::processEvents();
    }
    if (auto *arvore = janela->findChild<QTreeWidget *>(QStringLiteral("outPaginas")); arvore && arvore->isVisibleTo(janela)) {
        QList<QTreeWidgetItem *> itens;
        // The items are gathered, children at every level included, before the first is chosen, so
        // the iterator is not in use while hooks and editors act on the window.
        for (QTreeWidgetItemIterator it(arvore); *it; ++it)
            itens << *it;
        QTreeWidgetItem *antes = arvore->currentItem();
        for (QTreeWidgetItem *i : std::as_const(itens)) {
            if (i == antes)
                continue;
            arvore->setCurrentItem(i);
            QCoreApplication::processEvents();
            passo = QStringLiteral("%1 [%2]").arg(nome, i->text(0).trimmed());
            this->janela(janela, passo, tamanho);
            abreEditor(raiz);
        }
        arvore->setCurrentItem(antes);
        QCoreApplication::processEvents();
    }
}

namespace percursomenu_detail {

// Row r of a list's grid made current as a click on it makes it; false when
// the grid has no such row.
bool EscolheLinha(TKERVODBGrid *g, int r)
{
    const QAbstractItemModel *m = g->model();
    if (!m || r >= m->rowCount())
        return false;
    int coluna = g->currentIndex().isValid() ? g->currentIndex().column() : 0;
    // Moves right past hidden columns, so that the current cell is one a user could click: with
    // columns 0 and 1 hidden out of 4, it starts at 0 and stops at 2. The last column is taken as
    // it is.
    while (coluna < m->columnCount() - 1 && g->isColumnHidden(coluna))
        ++coluna;
    g->setCurrentIndex(m->index(r, coluna));
    QCoreApplication::processEvents();
    // Asked after events have run, because code that reacts to the change may have moved the grid
    // to another row.
    return g->currentIndex().row() == r;
}

} // namespace percursomenu_detail

// The editor of a list window: "Editar" on the first record of the first list
// that has one, or on each record of every list shown, chosen in the list's
// grid as the user chooses it; the editor is a modal window (execDialog).
// False when the window lists nothing to edit in this reference.
bool PercursoMenu::abreEditor(QWidget *janela)
{
    bool lista = false;
    const bool aberto = abreEditorListado(janela, lista);
    // A window without a list returns true, so it does not lose its mark as seen. Only a list that
    // opened nothing goes on to the choice boxes, and only if the subclass asked for it.
    if (aberto || !lista || !escolheParaEditar)
        return aberto || !lista;
    // Limit per box: of 100 entries only 0 to 39 are tried.
    constexpr int Escolhas = 40;
    const QPointer<QWidget> onde = janela;
    QList<QPointer<QComboBox>> escolhas;
    for (QComboBox *cb : janela->findChildren<QComboBox *>()) {
        // A box bound to a field would change the record instead of choosing what the list shows,
        // so it is left out.
        const auto *campo = dynamic_cast<const vek::data::DataBinding *>(cb);
        if (cb->isVisibleTo(janela) && (!campo || campo->dataField().isEmpty()))
            escolhas << cb;
    }
    // The boxes are varied one after another, not in combination, and a box stays on its last
    // entry tried while the next takes its turn. Two boxes of 10 and 5 entries, each with one
    // current, make at most 9 + 4 = 13 tries.
    for (const QPointer<QComboBox> &cb : std::as_const(escolhas)) {
        if (!onde)
            return false;
        if (!cb || !cb->isVisibleTo(janela) || !cb->isEnabled())
            continue;
        const int antes = cb->currentIndex();
        for (int i = 0; cb && i < qMin(cb->count(), Escolhas); ++i) {
            // The entry already shown was covered by the first call of abreEditorListado.
            if (i == antes)
                continue;
            QApplication::setActiveWindow(cb->window());
            cb->setFocus();
            cb->setCurrentIndex(i);
            // setCurrentIndex emits currentIndexChanged but not activated, which Qt keeps for a
            // user's choice; code that fills the list on activated would otherwise not run.
            emit cb->activated(i);
            QCoreApplication::processEvents();
            // Handling the choice may have destroyed the window or hidden the box, so both are
            // tested before they are used again.
            if (!onde || !cb || !cb->isVisibleTo(janela))
                break;
            passo = QStringLiteral("%1 [%2: %3]").arg(item, cb->objectName(), cb->currentText());
            if (abreEditorListado(janela, lista))
                return true;
        }
    }
    return false;
}

bool PercursoMenu::abreEditorListado(QWidget *janela, bool &lista)
{
    lista = false;
    bool aberto = false;
    for (const QPointer<TFrameFiltroCadastro> f : janela->findChildren<TFrameFiltroCadastro *>()) {
        if (!f->isVisibleTo(janela) || !f->btnEdita->isVisibleTo(janela))
            continue;
        // Set for a shown list with a shown edit button even if it has no records; this is how
        // abreEditor tells an empty list from no list.
        lista = true;
        const vek::data::DataSet *ds = f->DataSet();
        // An absent or inactive data set counts as 0 records, which keeps the loop below from
        // touching ds.
        const int quantos = ds && ds->isActive() ? ds->recordCount() : 0;
        // The number of records is fixed at the start, while f is tested each time because an edit
        // may destroy the list.
        for (int r = 0; f && r < quantos; ++r) {
            // The list may have changed since the last edit, so all is tested again before each
            // click. Grid rows count from 0 and recNo from 1: row 4 must have become record 5.
            // With Primeiro no row is chosen, and the click acts on the record that is current.
            if (!f->btnEdita->isEnabled() || !ds->isActive() || r >= ds->recordCount()
                || (registros_ == Registros::CadaRegistro
                    && (!percursomenu_detail::EscolheLinha(f->grdCadastro, r) || ds->recNo() != r + 1))) {
                registroFora(QStringLiteral("%1 → %2, registro %3 de %4").arg(item, f->objectName()).arg(r + 1).arg(quantos));
                // One record that cannot be reached ends this list after a single report; the walk
                // goes on with the next list.
                break;
            }
            // Set only around the click, so that execDialog adds the list and record to the name
            // of the editor and not to dialogs opened later.
            if (registros_ == Registros::CadaRegistro)
                registro = QStringLiteral(" [%1, registro %2]").arg(f->objectName()).arg(r + 1);
            passo = item + QStringLiteral(" → ") + f->objectName() + QStringLiteral(" (editar registro %1)").arg(r + 1);
            f->btnEdita->click();
            QCoreApplication::processEvents();
            registro.clear();
            aberto = true;
            // With Primeiro one click ends the search, across all lists of the window.
            if (registros_ == Registros::Primeiro)
                return true;
        }
    }
    return aberto;
}

} // namespace vek::test
