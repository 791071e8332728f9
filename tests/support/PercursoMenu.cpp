#include "support/PercursoMenu.h"

#include "app/Princ.h"
#include "frame/DBNavigatorVek.h"
#include "frame/FrameFiltroCadastro.h"
#include "platform/data/DataSet.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace vek::test {

void PercursoMenu::percorre(const QList<Referencia> &referencias, bool umaVezPorItem)
{
    QMdiArea *area = principal_.AreaDocumentos();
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
            const QList<QWidget *> antes = QApplication::topLevelWidgets();
            const int modais = modais_;
            a->trigger();
            QCoreApplication::processEvents();
            bool visto = modais_ > modais || !area->subWindowList().isEmpty();
            for (QMdiSubWindow *s : area->subWindowList()) {
                QWidget *w = s->widget();
                const QSize tamanho = s->minimumSizeHint().expandedTo(s->minimumSize()).expandedTo(s->size());
                const QString nome = item + QStringLiteral(" → ") + (w ? w->objectName() : QString());
                janela(s, nome, tamanho);
                if (w) {
                    questoes(s, nome, percorreQuestoes(s, nome, tamanho), false);
                    percorreQuadros(s, w, nome, tamanho);
                    visto = abreEditor(w) && visto;
                }
            }
            for (QWidget *t : QApplication::topLevelWidgets())
                if (!antes.contains(t) && t->isVisible() && !qobject_cast<QMenu *>(t) && t->isWindow()
                    && !t->inherits("QTipLabel")) {
                    janela(t, item + QStringLiteral(" → ") + t->objectName(), t->frameGeometry().size());
                    t->close();
                    visto = true;
                }
            area->closeAllSubWindows();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            itemFechado();
            if (visto && umaVezPorItem)
                vistos << nomeItem;
        }
    }
}

int PercursoMenu::execDialog(QDialog *d)
{
    ++modais_;
    d->show();
    QCoreApplication::processEvents();
    const QSize tamanho = d->minimumSizeHint().expandedTo(d->minimumSize()).expandedTo(d->frameGeometry().size());
    const QString nome = item + QStringLiteral(" → ") + d->objectName();
    dialogo(d, nome, tamanho);
    if (d->isVisible())
        questoes(d, nome, percorreQuestoes(d, nome, tamanho), true);
    if (d->isVisible())
        fechaDialogo(d, nome);
    return QDialog::Rejected;
}

vek::ui::Answer PercursoMenu::showMessage(QWidget *w, const vek::ui::Message &m)
{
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

void PercursoMenu::percorrePaginas(QWidget *janela, const QString &nome,
                                   const std::function<void(QWidget *, const QString &)> &pagina)
{
    for (QTabWidget *t : janela->findChildren<QTabWidget *>()) {
        if (!t->isVisibleTo(janela))
            continue;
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
    auto questao = [rotulo](int passo) {
        return !rotulo->text().trimmed().isEmpty() ? rotulo->text().trimmed() : QString::number(passo + 1);
    };
    int passos = 0;
    for (QListWidget *l : janela->findChildren<QListWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!l->isVisibleTo(janela))
            continue;
        const int antes = l->currentRow();
        for (int i = 0; i < l->count(); ++i, ++passos) {
            if (i == antes)
                continue;
            l->setCurrentRow(i);
            QCoreApplication::processEvents();
            this->janela(janela, QStringLiteral("%1 [questão %2]").arg(nome, l->item(i)->text()), tamanho);
        }
    }
    if (auto *nav = janela->findChild<TDBNavigatorVek *>(QStringLiteral("navQuestoes"))) {
        QToolButton *seguinte = nav->Button(nbNext);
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
            this->janela(janela, QStringLiteral("%1 [%2]").arg(nome, lista->item(i)->text()), tamanho);
            abreEditor(raiz);
        }
    }
    if (auto *arvore = janela->findChild<QTreeWidget *>(QStringLiteral("outPaginas")); arvore && arvore->isVisibleTo(janela)) {
        QList<QTreeWidgetItem *> itens;
        for (QTreeWidgetItemIterator it(arvore); *it; ++it)
            itens << *it;
        QTreeWidgetItem *antes = arvore->currentItem();
        for (QTreeWidgetItem *i : std::as_const(itens)) {
            if (i == antes)
                continue;
            arvore->setCurrentItem(i);
            QCoreApplication::processEvents();
            this->janela(janela, QStringLiteral("%1 [%2]").arg(nome, i->text(0).trimmed()), tamanho);
            abreEditor(raiz);
        }
    }
}

// The editor of a list window: "Editar" on the first record of the first list
// that has one; the editor is a modal window (execDialog). False when the
// window lists nothing to edit in this reference.
bool PercursoMenu::abreEditor(QWidget *janela)
{
    bool lista = false;
    for (TFrameFiltroCadastro *f : janela->findChildren<TFrameFiltroCadastro *>()) {
        if (!f->isVisibleTo(janela) || !f->btnEdita->isVisibleTo(janela))
            continue;
        lista = true;
        const vek::data::DataSet *ds = f->DataSet();
        if (f->btnEdita->isEnabled() && ds && ds->isActive() && !ds->isEmpty()) {
            f->btnEdita->click();
            QCoreApplication::processEvents();
            return true;
        }
    }
    return !lista;
}

} // namespace vek::test
