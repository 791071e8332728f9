/*
 * Builds two modal entry dialogs around a lookup list of candidate contracts, one adding a
 * free-text justification, the other a date, an amount and a checkable grid. The caller constructs
 * a dialog, calls Prepara, shows it and then reads Confirmado and the getters. Showing clears
 * Confirmado, and it becomes true only after the confirm button has accepted a chosen contract.
 * The justification stays in the dialog until it is asked for, whereas the date and the amount are
 * bound to the caller's row and write into it.
 */
#include "questionnaires/DlgContratosResseguro.h"

#include "frame/Controles.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVODBCtrls.h"
#include "frame/Global.h"
#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dlgcontratos_detail {

// Both confirm handlers throw this same text, so the two dialogs refuse in the same words.
const QString SemContrato = QStringLiteral("É necessário informar o número do contrato!");

// The combo is a child of pai, which deletes it. Its list stays unset until Prepara supplies the
// candidates.
vek::data::DBLookupComboBox *ListaContratos(QWidget *pai, const char *nome)
{
    auto *c = new vek::data::DBLookupComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setMinimumWidth(160);
    return c;
}

} // namespace dlgcontratos_detail

// --- TfrmdlgInsContratoResseguro ------------------------------------------------------------

TfrmdlgInsContratoResseguro::TfrmdlgInsContratoResseguro(QWidget *owner) : TFormVEK(owner)
{
    namespace d = dlgcontratos_detail;
    setObjectName(QStringLiteral("frmdlgInsContratoResseguro"));
    setWindowTitle(QStringLiteral("Insira o Contrato"));
    // The customised hints give a title bar without a close button, so the mouse leaves the dialog
    // through its own two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Posicao = RegraPosicao::CentroPrincipal;
    cmbContrato = d::ListaContratos(this, "cmbContrato");
    txtJust = new QPlainTextEdit(this);
    txtJust->setObjectName(QStringLiteral("txtJust"));
    btnOk = controles::Botao(this, "btnOk", QStringLiteral("Confirma"), QString(), true);
    btnCancel = controles::Botao(this, "btnCancel", QStringLiteral("Cancela"), QString());
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Número do Contrato:"), cmbContrato);
    campos->addRow(QStringLiteral("Justificativa:"), txtJust);
    raiz->addLayout(campos);
    raiz->addLayout(controles::LinhaBotoes({}, {btnOk, btnCancel}));
    resize(420, 260);
    // btnOkClick refuses by throwing, and Qt does not support an exception leaving a slot, hence
    // the guarded connection.
    vek::ui::connectGuarded(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    vek::ui::connectGuarded(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

void TfrmdlgInsContratoResseguro::Prepara(vek::data::DataSource *candidatos, bool edicao, const QString &justificativa,
                                          const QVariant &contrato)
{
    // The list is set before the key, so that the key set next has rows to be matched against.
    cmbContrato->setList(candidatos, QStringLiteral("crsID"), QStringLiteral("crsNumero"));
    // For an include the contrato argument is ignored and the choice starts empty.
    cmbContrato->setKeyValue(edicao ? contrato : QVariant());
    edicao_ = edicao;
    // Only kept here; FormShow copies it into the memo, so Prepara has to run before the dialog is
    // shown.
    justificativa_ = justificativa;
    if (edicao)
        setWindowTitle(QStringLiteral("Altere o Contrato"));
}

void TfrmdlgInsContratoResseguro::FormShow()
{
    // Cleared at each show, so a dialog closed in any way other than the confirm button reads as
    // not confirmed.
    Confirmado = false;
    txtJust->setPlainText(edicao_ ? justificativa_ : QString());
    cmbContrato->setFocus();
}

QVariant TfrmdlgInsContratoResseguro::Contrato() const
{
    // An index of -1 means no row is chosen, and then a null value is returned instead of whatever
    // key the combo holds.
    return cmbContrato->currentIndex() >= 0 ? cmbContrato->keyValue() : QVariant();
}

QString TfrmdlgInsContratoResseguro::Justificativa() const
{
    return txtJust->toPlainText();
}

void TfrmdlgInsContratoResseguro::btnOkClick()
{
    // The throw comes before the flag and accept(), so a refusal leaves the dialog open and
    // Confirmado false. The justification is not checked and may be empty.
    if (cmbContrato->currentText().isEmpty())
        throw EVekError(dlgcontratos_detail::SemContrato);
    Confirmado = true;
    accept();
}

void TfrmdlgInsContratoResseguro::btnCancelClick()
{
    Confirmado = false;
    reject();
}

// --- TfrmdlgInsereArbitragem ------------------------------------------------------------------

TfrmdlgInsereArbitragem::TfrmdlgInsereArbitragem(QWidget *owner) : TFormVEK(owner)
{
    namespace d = dlgcontratos_detail;
    setObjectName(QStringLiteral("frmdlgInsereArbitragem"));
    setWindowTitle(QStringLiteral("Contrato"));
    Posicao = RegraPosicao::CentroPrincipal;
    // The amount is no field of the catalogue: its box is not locked by it.
    EditsDoCatalogo = false;
    cmbContratoArbitragem = d::ListaContratos(this, "cmbContratoArbitragem");
    txtInicio = new TKERVODBDateEdit(this);
    txtInicio->setObjectName(QStringLiteral("txtInicio"));
    txtMontante = new vek::data::DBEdit(this);
    txtMontante->setObjectName(QStringLiteral("txtMontante"));
    txtMontante->setMaxChars(10);
    txtMontante->setAlignment(Qt::AlignRight);
    grpResseguradoras = new TKERVODBCtrlGridVEKTipo2(this);
    grpResseguradoras->setObjectName(QStringLiteral("grpResseguradoras"));
    // The grid identifies a row by rsgID, shows rsgNome and keeps its tick in chkrsgID, so the
    // data set given to it must carry these three fields.
    grpResseguradoras->SetKeyField(QStringLiteral("rsgID"));
    grpResseguradoras->SetKeyType(ktInteger);
    grpResseguradoras->SetLabelField(QStringLiteral("rsgNome"));
    grpResseguradoras->SetChkField(QStringLiteral("chkrsgID"));
    grpResseguradoras->SetFormatField({});
    btnConfirma = controles::Botao(this, "btnConfirma", QStringLiteral("Confirma"), QString(), true);
    btnCancela = controles::Botao(this, "btnCancela", QStringLiteral("Cancela"), QString());

    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Número do Contrato:"), cmbContratoArbitragem);
    campos->addRow(QStringLiteral("Início da arbitragem:"), txtInicio);
    campos->addRow(QStringLiteral("Montante em arbitragem:"), txtMontante);
    raiz->addLayout(campos);
    auto *titulo = new QLabel(QStringLiteral("Resseguradoras envolvidas"), this);
    titulo->setObjectName(QStringLiteral("lblResseguradoras"));
    raiz->addWidget(titulo);
    raiz->addWidget(grpResseguradoras, 1);
    raiz->addLayout(controles::LinhaBotoes({}, {btnConfirma, btnCancela}));
    resize(440, 380);
    vek::ui::connectGuarded(btnConfirma, &QPushButton::clicked, this, [this] { btnConfirmaClick(); });
    vek::ui::connectGuarded(btnCancela, &QPushButton::clicked, this, [this] { btnCancelaClick(); });
    // The callback is tested when the key changes, not here, because the caller can assign it only
    // after construction. While it is empty a change does nothing.
    connect(cmbContratoArbitragem, &vek::data::DBLookupComboBox::keyValueChanged, this, [this] {
        vek::ui::runGuarded(
            [this] {
                if (OnTrocaContrato)
                    OnTrocaContrato();
            },
            this);
    });
}

void TfrmdlgInsereArbitragem::Prepara(vek::data::DataSource *candidatos, vek::data::DataSource *arbitragem)
{
    // As in the other dialog, the list comes before the key; the null key leaves no contract
    // chosen.
    cmbContratoArbitragem->setList(candidatos, QStringLiteral("crsID"), QStringLiteral("crsNumero"));
    cmbContratoArbitragem->setKeyValue(QVariant());
    // Both editors share the one arbitration row, so it must stay alive as long as they are bound
    // to it.
    txtInicio->setDataSource(arbitragem);
    txtInicio->setDataField(QStringLiteral("tarInicio"));
    txtMontante->setDataSource(arbitragem);
    txtMontante->setDataField(QStringLiteral("tarMontante"));
}

void TfrmdlgInsereArbitragem::FormShow()
{
    Confirmado = false;
    cmbContratoArbitragem->setFocus();
}

QVariant TfrmdlgInsereArbitragem::ContratoEscolhido() const
{
    return cmbContratoArbitragem->currentIndex() >= 0 ? cmbContratoArbitragem->keyValue() : QVariant();
}

void TfrmdlgInsereArbitragem::RestauraContrato(const QVariant &crsID)
{
    // A null crsID leaves no contract chosen, the same state Prepara sets up.
    cmbContratoArbitragem->setKeyValue(crsID);
}

void TfrmdlgInsereArbitragem::Habilita(bool escolhido)
{
    // Neither the constructor nor Prepara calls this method, so the caller has to set the state
    // that matches the choice.
    txtInicio->setReadOnly(!escolhido);
    txtMontante->setEnabled(escolhido);
    grpResseguradoras->setEnabled(escolhido);
}

void TfrmdlgInsereArbitragem::btnConfirmaClick()
{
    // The text is trimmed first, so a caption of blanks alone is refused too.
    if (cmbContratoArbitragem->currentText().trimmed().isEmpty())
        throw EVekError(dlgcontratos_detail::SemContrato);
    // What is typed in the date or the amount reaches the row before the page stores it.
    for (vek::data::DataBinding *c : {static_cast<vek::data::DataBinding *>(txtInicio),
                                      static_cast<vek::data::DataBinding *>(txtMontante)})
        if (c->dataLink().isModified())
            c->dataLink().updateRecord();
    // Set only after both editors have been written back: if updateRecord throws, the dialog stays
    // open and unconfirmed.
    Confirmado = true;
    accept();
}

void TfrmdlgInsereArbitragem::btnCancelaClick()
{
    // Only the flag and the dialog result change here; what the editors already wrote into the row
    // is left to the caller.
    Confirmado = false;
    reject();
}
