#pragma once

// The plan chooser as the plan-process windows show it: the process, benefit
// type and regime combos with the "Plano:" label and the regime row's state,
// laid in a grid a window may add rows to. The combos show the chain's lists
// (CadeiaPlanos.h) and a choice in one runs the chain's step.

#include <QStringList>

#include <functional>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QObject;
class QPushButton;
class QWidget;
class TCadeiaPlanos;

// Fills a combo without signals and selects the row (-1: none).
void PreencheCombo(QComboBox *cmb, const QStringList &itens, int atual);

// Runs a step of the chain (0 process, 1 benefit type, 2 regime) with the row.
void EscolhePasso(TCadeiaPlanos &cadeia, int passo, int linha);

struct TCombosCadeia {
    // The controls, children of the window, in rows 0 to 2 of Grade.
    explicit TCombosCadeia(QWidget *janela);

    QComboBox *cmbProcessos, *cmbPlanos, *cmbRegimes;
    QLabel *lblPlano, *lblEstado;
    QGridLayout *Grade;

    // The combos and the state as the chain stands.
    void Sincroniza(const TCadeiaPlanos &cadeia) const;
    // A choice in a combo calls escolhe(step, row), while contexto lives.
    void Conecta(QObject *contexto, const std::function<void(int passo, int linha)> &escolhe) const;
};

// The buttons of a plan-process window at its bottom right: "Validar",
// "Apagar", "Sair".
QHBoxLayout *BotoesCadeia(QWidget *janela, QPushButton *&validar, QPushButton *&apagar, QPushButton *&sair);
