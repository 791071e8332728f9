/*
 * Lets the user enter or change the ombudsman process of a company: a masked number, a recognition
 * date and a masked cabinet letter. The constructor builds the boxes and fills them from the
 * register's open process query, keeping that row's prcID for the save. Ok leaves the current
 * field, checks the number and then the date, and hands the typed values to
 * GravaProcessoOuvidoria() before the dialog is accepted. A refusal on the way leaves by an
 * exception, so the dialog stays open with what was typed.
 */
#include "registry/CadOuvidoriaProc.h"

#include "frame/Global.h"
#include "platform/data/DataSet.h"
#include "platform/data/EditMask.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "registry/CadOuvidoria.h"
#include "registry/RegrasOuvidoria.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cadouvidoriaproc_detail {

// Built on the first call and shared afterwards. The constructor takes the box's input mask from
// this object and NumeroProcesso() reads the typed text back through it, so a change to the mask
// reaches both sides at once.
const vek::data::EditMask &MascaraNumero()
{
    static const vek::data::EditMask m(QStringLiteral("!99999.999999/9999-99;1;_"));
    return m;
}

const vek::data::EditMask &MascaraCarta()
{
    static const vek::data::EditMask m(QStringLiteral("!99999/99;1;_"));
    return m;
}

} // namespace cadouvidoriaproc_detail

TfrmCadOuvidoriaProc::TfrmCadOuvidoriaProc(QWidget *owner) : TFormVEK(owner)
{
    using namespace cadouvidoriaproc_detail;
    setObjectName(QStringLiteral("frmCadOuvidoriaProc"));
    setWindowTitle(QStringLiteral("Cadastro de Ouvidorias - Homologação Kervo"));
    QuadroBase = 0;
    IsTAMBRIX = true;

    edtNumProcesso = new QLineEdit(this);
    edtNumProcesso->setObjectName(QStringLiteral("edtNumProcesso"));
    edtNumProcesso->setInputMask(MascaraNumero().inputMask());
    edtCartaGab = new QLineEdit(this);
    edtCartaGab->setObjectName(QStringLiteral("edtCartaGab"));
    edtCartaGab->setInputMask(MascaraCarta().inputMask());
    dteDataRec = new vek::ui::DateEdit(this);
    dteDataRec->setObjectName(QStringLiteral("dteDataRec"));
    // A date that does not exist is refused as the field is left, as in every date field.
    dteDataRec->setCheckOnExit(true);
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setToolTip(QStringLiteral("Confirmar alteração"));
    btnCancela = new QPushButton(QStringLiteral("&Sair"), this);
    btnCancela->setObjectName(QStringLiteral("btnCancela"));
    btnCancela->setToolTip(QStringLiteral("Sair"));

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Processo KERVO Nº :"), edtNumProcesso);
    campos->addRow(QStringLiteral("Carta Gabinete:"), edtCartaGab);
    campos->addRow(QStringLiteral("Data Reconhecimento:"), dteDataRec);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancela);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);

    // The register's process, when the company has one.
    vek::data::DataSet *processo = frmCadOuvidoria ? frmCadOuvidoria->qryProcesso : nullptr;
    // Without an open query that has a row, prcID_ stays null and the boxes stay blank, which is
    // how a new process starts.
    if (processo && processo->isActive() && !processo->isEmpty()) {
        prcID_ = processo->fieldByName(QStringLiteral("prcID")).value();
        edtNumProcesso->setText(processo->fieldByName(QStringLiteral("prcNumProcesso")).asString());
        const QDate data = processo->fieldByName(QStringLiteral("prcDataProcesso")).asDate();
        // A row without a date leaves the date box in its initial state.
        if (data.isValid())
            dteDataRec->setDate(data);
        edtCartaGab->setText(processo->fieldByName(QStringLiteral("prcCartaGabinete")).asString());
    }

    vek::ui::connectGuarded(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    vek::ui::connectGuarded(btnCancela, &QPushButton::clicked, this, [this] { reject(); });
}

void TfrmCadOuvidoriaProc::FormShow()
{
    edtNumProcesso->setToolTip(QStringLiteral(" Cmpid: 5578\n Número do Processo KERVO\n Formato válido: "
                                              "99999.999999/9999-99\n Campo de preenchimento obrigatório "));
    edtCartaGab->setToolTip(QStringLiteral(" Cmpid: 5580\n Carta Gabinete"));
    dteDataRec->setToolTip(QStringLiteral(" Cmpid: 5579\n Data do Processo"));
}

QString TfrmCadOuvidoriaProc::NumeroProcesso() const
{
    // displayText() still shows the blank marks of places not filled in, so the mask can match
    // each character to its position; text() would drop them and shift the rest.
    return cadouvidoriaproc_detail::MascaraNumero().value(edtNumProcesso->displayText());
}

QString TfrmCadOuvidoriaProc::CartaGabinete() const
{
    return cadouvidoriaproc_detail::MascaraCarta().value(edtCartaGab->displayText());
}

void TfrmCadOuvidoriaProc::btnOkClick()
{
    // The field being typed in is left first: a refusal there is told once, by it.
    if (!LiberaCampoAtual())
        return;
    // Every place of the mask holds a digit; the letter is not checked.
    if (!NumeroProcessoOuvidoriaValido(edtNumProcesso->displayText())) {
        edtNumProcesso->setFocus();
        // Lets the focus change be processed before the message box takes over.
        QCoreApplication::processEvents();
        vek::ui::showError(QStringLiteral("Campo obrigatório com preenchimento inválido: \"Processo KERVO Nº\"."), this);
        throw vek::Abort();
    }
    // No return follows the check, so it is an exception from checkValidDate() that keeps the
    // lines below from storing the date.
    if (!dteDataRec->isValidDate()) {
        dteDataRec->setFocus();
        dteDataRec->checkValidDate();
    }
    // The null or stored prcID_ tells the new process from the edited one. accept() comes after
    // the write, so a write that throws leaves the dialog open.
    GravaProcessoOuvidoria(*ConexaoBase, EmpresaAtual, prcID_, NumeroProcesso(), dteDataRec->date(), CartaGabinete());
    accept();
}
