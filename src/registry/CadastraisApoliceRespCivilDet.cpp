/*
 * Builds the form for one policy row and keeps the insurer's name shown beside the insurer's code.
 * Most inputs are bound to columns of the row, so they load and store by themselves; the name box
 * is a plain edit that MostraSeguradora has to refill. That happens when an existing row is shown,
 * when the insurer changes and after a navigator click. Before a save, VerificaGravacao passes the
 * row's values to VerificaApoliceRespCivil and hands a failure to Recusa.
 */
#include "registry/CadastraisApoliceRespCivilDet.h"

#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Dialogs.h"

#include <QLineEdit>


TfrmCadastraisApoliceRespCivilDet::TfrmCadastraisApoliceRespCivilDet(QWidget *owner) : TfrmDetalheCadastral(owner)
{
    setObjectName(QStringLiteral("frmCadastraisApoliceRespCivilDet"));
    setWindowTitle(QStringLiteral("Apólice de Responsabilidade Civil"));

    qrySeg = Lista(QStringLiteral("select * from SegKervo\nwhere sgsAtivo = -1\norder by sgsNome"));
    // The insurer's code as the regulator's company code.
    qrySeg->addCalculatedField(QStringLiteral("entCodigoVek"), vek::FieldType::String, 5);
    // Runs for each row of qrySeg and puts one "0" before sgsCodigo: "1234" becomes "01234", which
    // just fills the field's size of 5. Field and handler are set up here because FormShow opens
    // the query later.
    qrySeg->onCalcFields = [](vek::data::DataSet &s) {
        s.fieldByName(QStringLiteral("entCodigoVek"))
            .setValue(QLatin1Char('0') + s.fieldByName(QStringLiteral("sgsCodigo")).asString());
    };
    srcSeg = Fonte(qrySeg);

    edtNumero = AdicionaCampo<vek::data::DBEdit>(QStringLiteral("edtNumero"), QStringLiteral("Número Apólice:"),
                                                 QStringLiteral("arcNumero"));
    cmbSeguradora = CaixaLista(QStringLiteral("cmbSeguradora"), QStringLiteral("Seguradora:"),
                               QStringLiteral("arcSeguradora"), srcSeg, QStringLiteral("sgsID"),
                               QStringLiteral("entCodigoVek;sgsNome"));
    // Not bound to a column: the name belongs to the insurer's row, not to the policy, so it is
    // read-only and filled by hand.
    edtEntNome = new QLineEdit(pnlCampos);
    edtEntNome->setObjectName(QStringLiteral("edtEntNome"));
    edtEntNome->setReadOnly(true);
    layCampos->addRow(QString(), edtEntNome);
    edtValorSegurado = AdicionaCampo<vek::data::DBEdit>(QStringLiteral("edtValorSegurado"),
                                                        QStringLiteral("Valor Segurado:"), QStringLiteral("arcValorSegurado"));
    edtFranquia = AdicionaCampo<vek::data::DBEdit>(QStringLiteral("edtFranquia"), QStringLiteral("Franquia:"),
                                                   QStringLiteral("arcFranquia"));
    edtInicioVigencia = AdicionaCampo<TKERVODBDateEdit>(QStringLiteral("edtInicioVigencia"),
                                                        QStringLiteral("Início Vigência:"), QStringLiteral("arcVigenciaIni"));
    edtFimVigencia = AdicionaCampo<TKERVODBDateEdit>(QStringLiteral("edtFimVigencia"), QStringLiteral("Fim Vigência:"),
                                                     QStringLiteral("arcVigenciaFim"));
    vek::ui::connectGuarded(cmbSeguradora, &vek::data::DBLookupComboBox::keyValueChanged, this,
                            [this] { cmbSeguradoraClick(); });
}

void TfrmCadastraisApoliceRespCivilDet::MostraSeguradora()
{
    // Reads the stored key from the policy row and looks its name up in qrySeg, which must already
    // be open. A null key empties the box, so the name of the row shown before does not linger. As
    // qrySeg holds just the insurers with sgsAtivo = -1, a policy whose insurer has left that list
    // finds no match.
    const QVariant seguradora = Dados()->fieldByName(QStringLiteral("arcSeguradora")).value();
    edtEntNome->setText(seguradora.isValid()
                            ? qrySeg->lookup(QStringLiteral("sgsID"), seguradora, QStringLiteral("sgsNome")).toString()
                            : QString());
}

void TfrmCadastraisApoliceRespCivilDet::FormShow()
{
    // Opened first, since MostraSeguradora searches this list.
    qrySeg->open();
    // A new row needs its arcSeq key and has no insurer to show yet.
    if (Inserindo())
        NovaChave(TSequenciaCadastral::ApoliceResponsabilidadeCivil, QStringLiteral("arcSeq"));
    else
        MostraSeguradora();
}

void TfrmCadastraisApoliceRespCivilDet::cmbSeguradoraClick()
{
    MostraSeguradora();
}

void TfrmCadastraisApoliceRespCivilDet::VerificaGravacao()
{
    const vek::data::DataSet &d = *Dados();
    // The two dates go in merely as empty or filled; their values are not passed, so this check
    // cannot compare them.
    const TFalhaCadastro falha = VerificaApoliceRespCivil(
        d.fieldByName(QStringLiteral("arcNumero")).asString(), d.fieldByName(QStringLiteral("arcSeguradora")).value(),
        d.fieldByName(QStringLiteral("arcValorSegurado")).asString(), d.fieldByName(QStringLiteral("arcFranquia")).asString(),
        d.fieldByName(QStringLiteral("arcVigenciaIni")).isNull(), d.fieldByName(QStringLiteral("arcVigenciaFim")).isNull());
    if (falha.Falha())
        Recusa(falha);
}

void TfrmCadastraisApoliceRespCivilDet::NavegadorClicado()
{
    // The navigator may have moved to another row or dropped changes, and the unbound name box
    // does not follow the row by itself.
    MostraSeguradora();
}
