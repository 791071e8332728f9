#pragma once

// "Resseguradoras" of the registration window: the reinsurers the company
// operates with in the month, as a check list before 09/2008 and as two
// company lists (available, chosen) from then on. The page is read when its
// entry is chosen, before the window posts its edits (Le), and saved when it
// is left. Unchecking a reinsurer removes its data of the month once the user
// agrees; ">" and "<" write the chosen companies in one transaction.

#include "registry/PaginaCadastro.h"

#include <QList>
#include <functional>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QGroupBox;

class TPaginaResseguradoras : public TPaginaMarcavel {
public:
    explicit TPaginaResseguradoras(TJanelaCadastro &janela);
    // Nothing when the page is loaded: it is read as its entry is entered.
    void Carrega() override {}
    // The check list or the company lists of the month are read when the
    // entry's check passed and when the reference changes while it is chosen.
    void AoEntrar() override { Le(); }
    void AoTrocarReferenciaNaEntrada() override { Le(); }

private:
    // Reads the check list or the company lists of the month.
    void Le();
    void AntesDeIncluir(vek::data::DataSet &q);
    void CarregaCompanhias();
    QList<TCompanhia> CompanhiasEscolhidas(bool disponiveis) const;
    void ExecutaLote(QPushButton *botao, const std::function<void()> &lote);
    std::function<bool(const QString &)> Confirma();
    void AddClick();
    void RemoveClick();
    void DuploClique(QListWidgetItem *item, bool disponiveis);

    QStackedWidget *pgcResseguradoras; // the check list (0) or the company lists (1)
    QListWidget *lbxCompanhiasDisponiveis, *lbxCompanhiasSelecionadas;
    QPushButton *btnAdd, *btnRemove;
    QGroupBox *gbxLegenda;
    QList<TCompanhia> companhiasDisponiveis_, companhiasSelecionadas_;
};
