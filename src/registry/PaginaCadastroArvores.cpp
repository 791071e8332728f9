/*
 * Builds tree widgets from TNoArvore nodes, numbering them as they are added, finds an item again
 * by that number, and makes and adjusts the three-item context menus that go with them.
 */
#include "registry/PaginaCadastroArvores.h"

#include "registry/ArvoresCadastro.h"
#include "registry/EdicaoArvores.h"

#include <QMenu>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

QMenu *MenuArvore(QWidget *pai, const char *nome, std::initializer_list<std::pair<const char *, const char *>> itens)
{
    auto *m = new QMenu(pai);
    m->setObjectName(QLatin1String(nome));
    for (const auto &[objeto, texto] : itens)
        m->addAction(QString::fromUtf8(texto))->setObjectName(QLatin1String(objeto));
    return m;
}

void MostraMenuArvore(QMenu *menu, const TMenuArvore &m)
{
    // Relies on the order in which MenuArvore added the actions; the menu must have at least
    // three.
    const QList<QAction *> a = menu->actions();
    a.at(0)->setVisible(m.Primeiro);
    a.at(1)->setVisible(m.Segundo);
    a.at(2)->setVisible(m.Terceiro);
}

void PreencheArvore(QTreeWidget *arvore, const TNoArvore &raiz,
                    const std::function<void(const TNoArvore &, int indice)> &porNo)
{
    // One counter shared by the whole recursion. A root with children A and C, where A has a child
    // B, gives root 0, A 1, B 2, C 3.
    int indice = 0;
    std::function<void(const TNoArvore &, QTreeWidgetItem *)> adiciona = [&](const TNoArvore &no,
                                                                            QTreeWidgetItem *pai) {
        // Only the root hangs on the widget itself. Nothing is cleared first, so the tree must
        // come in empty or indices would repeat.
        auto *item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(arvore);
        item->setText(0, no.Texto);
        item->setData(0, Qt::UserRole, indice);
        item->setData(0, Qt::UserRole + 1, no.Unoid);
        // Called before the counter moves on, so porNo gets the index stored in the item. It may
        // be empty.
        if (porNo)
            porNo(no, indice);
        ++indice;
        for (const TNoArvore &f : no.Filhos)
            adiciona(f, item);
    };
    adiciona(raiz, nullptr);
    arvore->expandAll();
}

QTreeWidgetItem *ItemPorIndice(QTreeWidget *arvore, int indice)
{
    // Walks the items in turn; an index that no item has gives nullptr.
    for (QTreeWidgetItemIterator it(arvore); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == indice)
            return *it;
    return nullptr;
}
