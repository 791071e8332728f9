#pragma once

// What the tree pages of the registration window share: the organisation
// charts ("Empresa") and the shareholder and participation trees
// ("Acionistas") show a tree read by ArvoresCadastro.h, each node carrying
// its absolute index, and a context menu whose items follow the node chosen.

#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
struct TMenuArvore;
struct TNoArvore;

// A context menu of three items: (object name, text) each.
QMenu *MenuArvore(QWidget *pai, const char *nome, std::initializer_list<std::pair<const char *, const char *>> itens);
// Which of the three items show.
void MostraMenuArvore(QMenu *menu, const TMenuArvore &m);
// The tree's nodes, depth first, each with its absolute index (and the unit
// or holding number), the whole tree expanded.
void PreencheArvore(QTreeWidget *arvore, const TNoArvore &raiz,
                    const std::function<void(const TNoArvore &, int indice)> &porNo);
QTreeWidgetItem *ItemPorIndice(QTreeWidget *arvore, int indice);
