/*
 * Shows one process and plan selection in two combos and three read-only fields, with Seletor as
 * the single source of what is on screen. A user's choice goes through Muda, which runs
 * AntesDeMudar, moves the selection, redraws through Mostra and then calls PlanoEscolhido. Carrega
 * fills the selection and redraws without calling either hook.
 */
#include "operations/SeletorPlanoCapit.h"

#include "frame/Global.h"
#include "frame/KERVOEdits.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

TPainelPlanoCapit::TPainelPlanoCapit(QWidget *pai) : QWidget(pai), Seletor(*ConexaoBase)
{
    setObjectName(QStringLiteral("pnlPlano"));
    cmbNumProc = new QComboBox(this);
    cmbNumProc->setObjectName(QStringLiteral("cmbNumProc"));
    cmbNomePlano = new QComboBox(this);
    cmbNomePlano->setObjectName(QStringLiteral("cmbNomePlano"));
    const auto edit = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        AplicaCorEdicao(e, false);
        return e;
    };
    txtNomePlano = edit("txtNomePlano");
    txtNomeFantasia = edit("txtNomeFantasia");
    txtPeriodo = edit("txtPeriodo");
    txtPeriodo->setMaximumWidth(80);

    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Número do Processo:"), this), 0, 0);
    g->addWidget(cmbNumProc, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Plano:"), this), 1, 0);
    g->addWidget(cmbNomePlano, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Nome do Plano:"), this), 2, 0);
    g->addWidget(txtNomePlano, 2, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Nome Fantasia:"), this), 3, 0);
    g->addWidget(txtNomeFantasia, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Período de Capitalização"), this), 3, 2);
    g->addWidget(txtPeriodo, 3, 3);
    g->setColumnStretch(1, 1);

    // activated comes only from the user, also when the same item is picked again, so filling the
    // combos by code never starts a choice.
    connect(cmbNumProc, &QComboBox::activated, this, [this](int i) { vek::ui::runGuarded([this, i] { EscolheProcesso(i); }, this); });
    connect(cmbNomePlano, &QComboBox::activated, this, [this](int i) { vek::ui::runGuarded([this, i] { EscolhePlano(i); }, this); });
}

void TPainelPlanoCapit::Carrega(const QString &empresa)
{
    Seletor.Carrega(empresa);
    Mostra();
}

void TPainelPlanoCapit::EscolheProcesso(int indice)
{
    Muda([this, indice] { Seletor.EscolheProcesso(indice); });
}

void TPainelPlanoCapit::EscolhePlano(int indice)
{
    Muda([this, indice] { Seletor.EscolhePlano(indice); });
}

void TPainelPlanoCapit::Muda(const std::function<void()> &escolha)
{
    try {
        if (AntesDeMudar)
            AntesDeMudar();
    } catch (...) {
        // The combo already shows the item the user picked while Seletor has not moved, so it is
        // redrawn from Seletor before the exception goes on.
        Mostra();
        throw;
    }
    escolha();
    Mostra();
    if (PlanoEscolhido)
        PlanoEscolhido();
}

void TPainelPlanoCapit::Mostra()
{
    {
        // Clearing and refilling move the current index, so both combos stay silent until they
        // match Seletor again.
        const QSignalBlocker b1(cmbNumProc), b2(cmbNomePlano);
        cmbNumProc->clear();
        cmbNumProc->addItems(Seletor.Processos());
        cmbNumProc->setCurrentIndex(Seletor.Processo());
        cmbNomePlano->clear();
        for (const TPlanoCapit &p : Seletor.Planos())
            cmbNomePlano->addItem(p.Combo());
        cmbNomePlano->setCurrentIndex(Seletor.Plano());
    }
    // Without a current plan the pointer is null and the three fields are emptied; a plan with a
    // null period blanks only that field.
    const TPlanoCapit *p = Seletor.PlanoAtual();
    txtNomePlano->setText(p ? p->Nome : QString());
    txtNomeFantasia->setText(p ? p->Fantasia : QString());
    txtPeriodo->setText(p && !p->Periodo.isNull() ? p->Periodo.toString() : QString());
}

void AvisaSemPlanoCapit(TFormVEK *janela)
{
    vek::ui::showInformation(MensagemSemPlanoCapit(), janela);
    // Queued, so the window closes after the calling code has returned to the event loop; with
    // janela as context the call is dropped if the window is destroyed first.
    QMetaObject::invokeMethod(janela, [janela] { janela->Fecha(); }, Qt::QueuedConnection);
}
