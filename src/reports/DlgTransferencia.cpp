/*
 * Asks which of two reports to print and then prints the chosen ones. The base dialog builds two
 * check boxes and an OK button from the texts that its derived classes pass to it; those classes
 * add nothing else. ImprimeEscolhaPortabilidade drives the exchange: it calls Escolhe, which
 * returns once the dialog is closed, and uses the ticks to decide which of the caller's two print
 * functions to run.
 */
#include "reports/DlgTransferencia.h"

#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

TDlgPortabilidade::TDlgPortabilidade(const QString &nome, const QString &titulo, const QString &outros,
                                     const QString &pgbl, QWidget *owner)
    : TFormVEK(owner)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    CbTransfOutros = new QCheckBox(outros, this);
    CbTransfOutros->setObjectName(QStringLiteral("CbTransfOutros"));
    CbTransfPGBL = new QCheckBox(pgbl, this);
    CbTransfPGBL->setObjectName(QStringLiteral("CbTransfPGBL"));
    btnOkTransf = new QPushButton(QStringLiteral("OK"), this);
    btnOkTransf->setObjectName(QStringLiteral("btnOkTransf"));
    btnOkTransf->setToolTip(QStringLiteral("Entra no sistema"));
    btnOkTransf->setDefault(true);
    btnOkTransf->setAutoDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CbTransfOutros);
    layout->addWidget(CbTransfPGBL);
    layout->addWidget(btnOkTransf, 0, Qt::AlignHCenter);
    setMinimumWidth(LarguraMinimaTitulo(titulo));

    vek::ui::connectGuarded(btnOkTransf, &QPushButton::clicked, this, [this] { btnOkTransfClick(); });
}

void TDlgPortabilidade::btnOkTransfClick()
{
    // Accepted is the one result for which Escolhe reads the boxes; with any other result the
    // ticks are dropped.
    accept();
}

TfrmDlgTransferencia::TfrmDlgTransferencia(QWidget *owner)
    : TDlgPortabilidade(QStringLiteral("frmDlgTransferencia"), QStringLiteral("Portabilidades Internas"),
                        QStringLiteral("Portabilidades Outros"), QStringLiteral("Portabilidades PGBL"), owner)
{
}

TfrmdlgTransferenciaExterna::TfrmdlgTransferenciaExterna(QWidget *owner)
    : TDlgPortabilidade(QStringLiteral("frmdlgTransferenciaExterna"), QStringLiteral("Portabilidades Externas"),
                        QStringLiteral("Portabilidades Externas -  Outros"),
                        QStringLiteral("Portabilidades Externas -  PGBL"), owner)
{
}

std::optional<TEscolhaPortabilidade> TDlgPortabilidade::Escolhe()
{
    // The dialog object outlives its closing, so its boxes can still be read below. Nothing here
    // unticks them: the same object shown again starts with the ticks it was left with.
    if (vek::ui::execDialog(this) != QDialog::Accepted)
        return std::nullopt;
    return TEscolhaPortabilidade{CbTransfOutros->isChecked(), CbTransfPGBL->isChecked()};
}

void ImprimeEscolhaPortabilidade(TDlgPortabilidade &dialogo, void (*outros)(bool Preview), void (*pgbl)(bool Preview),
                                 bool Preview)
{
    // Read before printing: a report's preview may run the event loop.
    const std::optional<TEscolhaPortabilidade> escolha = dialogo.Escolhe();
    if (!escolha)
        return;
    // The two ticks are independent: with both, two reports follow one another in this order; OK
    // with neither prints nothing.
    if (escolha->Outros)
        outros(Preview);
    if (escolha->PGBL)
        pgbl(Preview);
}
