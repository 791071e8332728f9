/*
 * Shows a chain of dependent choices in three combo boxes and carries a user's choice back towards
 * the chain. The constructor builds the controls and their grid, Sincroniza copies the chain's
 * lists, selected rows and state text into them, and Conecta reports a pick as a step number and a
 * row, the pair that EscolhePasso turns into a call on the chain. Nothing here refreshes the
 * combos after a step, so the caller has to run Sincroniza again once the chain has changed.
 */
#include "plans/CombosCadeia.h"

#include "frame/Controles.h"
#include "plans/CadeiaPlanos.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

void PreencheCombo(QComboBox *cmb, const QStringList &itens, int atual)
{
    // Clearing and filling move the current index on their own; blocked until the return, the
    // combo's listeners never see those passing rows.
    const QSignalBlocker bloqueio(cmb);
    cmb->clear();
    cmb->addItems(itens);
    // Adding items to an empty combo selects row 0 by itself, so -1 has to be set explicitly to
    // show no choice.
    cmb->setCurrentIndex(atual);
}

void EscolhePasso(TCadeiaPlanos &cadeia, int passo, int linha)
{
    // Any step other than 0 and 1 goes to the regime; step 1 with row 3 becomes
    // EscolheTipoBeneficio(3).
    if (passo == 0)
        cadeia.EscolheProcesso(linha);
    else if (passo == 1)
        cadeia.EscolheTipoBeneficio(linha);
    else
        cadeia.EscolheRegime(linha);
}

TCombosCadeia::TCombosCadeia(QWidget *janela)
{
    for (auto [cmb, nome] : {std::pair{&cmbProcessos, "cmbProcessos"}, std::pair{&cmbPlanos, "cmbPlanos"},
                             std::pair{&cmbRegimes, "cmbRegimes"}}) {
        *cmb = new QComboBox(janela);
        (*cmb)->setObjectName(QLatin1String(nome));
    }
    cmbRegimes->view()->setMinimumWidth(300);
    lblPlano = new QLabel(QStringLiteral("Plano:"), janela);
    lblPlano->setObjectName(QStringLiteral("lblPlano"));
    lblEstado = new QLabel(janela);
    lblEstado->setObjectName(QStringLiteral("lblEstado"));

    // Created without a parent: the window has to put the grid into its own layout, which then
    // owns it.
    Grade = new QGridLayout;
    Grade->addWidget(new QLabel(QStringLiteral("Processo:"), janela), 0, 0);
    Grade->addWidget(cmbProcessos, 0, 1);
    Grade->addWidget(lblPlano, 0, 2);
    Grade->addWidget(lblEstado, 0, 3);
    Grade->addWidget(new QLabel(QStringLiteral("Tipo de Plano/Benefício:"), janela), 1, 0);
    Grade->addWidget(cmbPlanos, 1, 1, 1, 3);
    Grade->addWidget(new QLabel(QStringLiteral("Regime Financeiro:"), janela), 2, 0);
    Grade->addWidget(cmbRegimes, 2, 1, 1, 3);
    Grade->setColumnStretch(1, 1);
}

void TCombosCadeia::Sincroniza(const TCadeiaPlanos &cadeia) const
{
    PreencheCombo(cmbProcessos, cadeia.Processos(), cadeia.Processo());
    PreencheCombo(cmbPlanos, cadeia.TiposBeneficio(), cadeia.TipoBeneficio());
    PreencheCombo(cmbRegimes, cadeia.Regimes(), cadeia.Regime());
    lblEstado->setText(cadeia.Estado());
}

void TCombosCadeia::Conecta(QObject *contexto, const std::function<void(int passo, int linha)> &escolhe) const
{
    // The activated signal comes from the user's pick alone, even of the row already shown, and
    // not from setCurrentIndex, so filling the combos cannot run a step.
    QObject::connect(cmbProcessos, &QComboBox::activated, contexto, [escolhe](int i) { escolhe(0, i); });
    QObject::connect(cmbPlanos, &QComboBox::activated, contexto, [escolhe](int i) { escolhe(1, i); });
    QObject::connect(cmbRegimes, &QComboBox::activated, contexto, [escolhe](int i) { escolhe(2, i); });
}

QHBoxLayout *BotoesCadeia(QWidget *janela, QPushButton *&validar, QPushButton *&apagar, QPushButton *&sair)
{
    validar = controles::Botao(janela, "btnValidar", QStringLiteral("Validar"), QStringLiteral("Validar o quadro"));
    apagar = controles::Botao(janela, "btnApagar", QStringLiteral("Apagar"), QStringLiteral("Apagar os valores"));
    sair = controles::Botao(janela, "btnSair", QStringLiteral("Sair"), QStringLiteral("Fechar a janela"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton *b : {validar, apagar, sair})
        botoes->addWidget(b);
    return botoes;
}
