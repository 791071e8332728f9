/*
 * Builds the two transfer detail windows on a shared base and checks the record before a save. A
 * plan group pairs a combo of plan kinds with a combo of the plans of the chosen kind, both bound
 * to fields of the record. FormShow opens the kinds, fills the key of a new record and then calls
 * NavegadorClicado, which opens the plans for the kind the record holds. On a save,
 * VerificaGravacao hands what the combos show and the field values to the rule of its window, and
 * ConcluiVerificacao either throws or stores the derived kind of plan.
 */
#include "plans/TransferenciasDet.h"

#include "frame/Global.h"
#include "frame/KERVOEdits.h"
#include "plans/ControlesPlanos.h"
#include "plans/RegrasTransferencias.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/EditMask.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TypingLimit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>

namespace transferenciasdet_detail {

// Four digits, a hyphen and a check position. The middle 0 keeps the hyphen out of the value, so
// 1234-5 on screen reads back as 12345.
const vek::data::EditMask MascaraEmpresa(QStringLiteral("0000-0;0;_"));

} // namespace transferenciasdet_detail

// --- the plan of a group --------------------------------------------------------------

TGrupoPlanoTransf::TGrupoPlanoTransf(QWidget *pai, vek::data::DataSource *dados, const char *nomeTipos,
                                     const char *nomePlanos, const char *campoTipo, const char *campoPlano,
                                     const char *sufixoListas)
    : QObject(pai), dados_(dados), campoTipo_(QLatin1String(campoTipo))
{
    using namespace controlesplanos;
    // Each group owns its two queries, so the destination and the origin of one window can list
    // plans of different kinds at the same time.
    vek::data::DataSource *tipos = Lista(this, SqlTiposPlanosEmpresa());
    vek::data::DataSource *planos = Lista(this, SqlPlanosDoTipo());
    sqlTipos_ = tipos->dataSet();
    sqlPlanos_ = planos->dataSet();
    sqlTipos_->setObjectName(QStringLiteral("sqlTiposPlanos%1").arg(QLatin1String(sufixoListas)));
    sqlPlanos_->setObjectName(QStringLiteral("sqlPlanBen%1").arg(QLatin1String(sufixoListas)));
    cmbTipos = Lookup(pai, nomeTipos, dados, campoTipo, tipos, "TPCODIGO", "TPNOME");
    cmbPlanos = Lookup(pai, nomePlanos, dados, campoPlano, planos, "plnCodigo", "plnNumProc;tpbDescricao;trgDescricao");
    // Set on the list view the combo has now. Three list fields make the combo swap it for a table
    // later, and DBLookupComboBox::rebuild carries this width over.
    cmbPlanos->view()->setMinimumWidth(420);
    // Choosing a kind offers that kind's plans.
    connect(cmbTipos, &vek::data::DBLookupComboBox::keyValueChanged, this, [this](const QVariant &tipo) {
        vek::ui::runGuarded([this, tipo] { AbrePlanos(tipo); }, cmbTipos);
    });
}

void TGrupoPlanoTransf::AbreTipos()
{
    sqlTipos_->close();
    DefineParametro(*sqlTipos_, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    sqlTipos_->open();
}

// The query is closed before its parameters change, so the open runs with the new kind. The
// process combo rebuilds its rows when the list source reports the change, and looks its key up
// again.
void TGrupoPlanoTransf::AbrePlanos(const QVariant &tipo)
{
    sqlPlanos_->close();
    DefineParametro(*sqlPlanos_, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*sqlPlanos_, QStringLiteral("tpCodigo"), tipo, vek::FieldType::Integer);
    sqlPlanos_->open();
}

// The lookup combo emits keyValueChanged only for a choice made in its list, not when the record
// changes under it. After a move the plans must therefore be asked for here, by the kind in the
// field; without a dataset the kind is null.
void TGrupoPlanoTransf::PlanosDoRegistro()
{
    vek::data::DataSet *d = dados_->dataSet();
    AbrePlanos(d ? d->fieldByName(campoTipo_).value() : QVariant());
}

QVariant TGrupoPlanoTransf::TipoMostrado() const
{
    return cmbTipos->currentIndex() >= 0 ? cmbTipos->keyValue() : QVariant();
}

// The index decides, because keyValue() keeps the record's key even when no row matches it. If the
// record holds plan 7 and the user picks a kind without plan 7, the combo is blank while
// keyValue() is still 7; the null returned lets the check see that no plan is chosen.
QVariant TGrupoPlanoTransf::PlanoMostrado() const
{
    return cmbPlanos->currentIndex() >= 0 ? cmbPlanos->keyValue() : QVariant();
}

// --- what both details share ---------------------------------------------------------------

TfrmDetalheTransferencia::TfrmDetalheTransferencia(const TPortabilidade &membro, const QString &nome, QWidget *owner)
    : TfrmNovoModelCadDetalhe(owner), Membro(membro)
{
    setObjectName(nome);
    setWindowTitle(QString::fromUtf8(membro.Titulo));
    QuadroBase = membro.Quadro;
    FechaAoGravar = true;
}

TGrupoPlanoTransf *TfrmDetalheTransferencia::NovoGrupo(QWidget *pai, const char *nomeTipos, const char *nomePlanos,
                                                        const char *campoTipo, const char *campoPlano,
                                                        const char *sufixoListas)
{
    // Groups must be created through here: FormShow and NavegadorClicado reach their lists through
    // grupos_. The parent widget owns the group, so the list holds plain pointers.
    grupos_ << new TGrupoPlanoTransf(pai, DataSource1, nomeTipos, nomePlanos, campoTipo, campoPlano, sufixoListas);
    return grupos_.last();
}

void TfrmDetalheTransferencia::FormShow()
{
    // The flag is set only once a dataset is there, so a show before binding does not use up the
    // one initialisation. Later shows leave the record alone and do not give it another number.
    if (!Dados() || mostrado_)
        return;
    mostrado_ = true;
    for (TGrupoPlanoTransf *g : grupos_)
        g->AbreTipos();
    if (Inserindo()) {
        vek::data::DataSet &d = *Dados();
        d.fieldByName(QStringLiteral("entCodigo")).setValue(EmpresaAtual);
        d.fieldByName(QStringLiteral("mrfMesAno")).setValue(MesAnoAtual);
        d.fieldByName(QStringLiteral("traSeq")).setValue(ProximoTraSeq(*d.connection(), Membro, EmpresaAtual, MesAnoAtual));
    }
    NavegadorClicado();
}

void TfrmDetalheTransferencia::NavegadorClicado()
{
    for (TGrupoPlanoTransf *g : grupos_)
        g->PlanosDoRegistro();
}

QVariant TfrmDetalheTransferencia::ChaveGravada() const
{
    return Dados() ? Dados()->fieldByName(QStringLiteral("traSeq")).value() : QVariant();
}

QVariant TfrmDetalheTransferencia::Valor(const char *campo) const
{
    // Needs a bound dataset: unlike ChaveGravada, it does not test Dados() for null.
    return Dados()->fieldByName(QLatin1String(campo)).value();
}

void TfrmDetalheTransferencia::AdicionaValores(QWidget *pai, QFormLayout *layout)
{
    using controlesplanos::Controle;
    using vek::data::DBEdit;
    edtValor = Controle<DBEdit>(pai, "edtValor", DataSource1, "traValor");
    edtQtd = Controle<DBEdit>(pai, "edtQtd", DataSource1, "traQtd");
    edtCarregamento = Controle<DBEdit>(pai, "edtCarregamento", DataSource1, "traCarregPost");
    layout->addRow(QStringLiteral("Valor Transferido :"), edtValor);
    layout->addRow(QStringLiteral("Nº de Transferidos :"), edtQtd);
    layout->addRow(QStringLiteral("Carregamento :"), edtCarregamento);
}

void TfrmDetalheTransferencia::ConcluiVerificacao(const TFalhaPlano &falha, const char *campoTipo)
{
    vek::data::DataSet &d = *Dados();
    if (falha.Falha()) {
        // The focus goes to the control the check names, or to its field's control.
        if (QWidget *c = findChild<QWidget *>(falha.Campo))
            c->setFocus();
        else if (vek::data::Field *f = d.findField(falha.Campo))
            f->focusControl();
        // The throw is what stops the save, so the focus has to be moved before it.
        throw EVekError(falha.Mensagem);
    }
    // Reached only after a passed check. The kind comes from the field the caller names: the
    // origin plan's for an internal transfer, the company's own plan's for an external one.
    d.fieldByName(QStringLiteral("traTipoPlanoTransf")).setValue(TipoPlanoTransf(Valor(campoTipo)));
}

// --- internal transfers ------------------------------------------------------------------

TfrmCadTransferenciaDet::TfrmCadTransferenciaDet(QWidget *owner)
    : TfrmDetalheTransferencia(PortabilidadeInterna(), QStringLiteral("frmCadTransferenciaDet"), owner)
{
    auto grupo = [this](const char *nome, const QString &titulo) {
        auto *g = new QGroupBox(titulo, pnlCampos);
        g->setObjectName(QLatin1String(nome));
        layCampos->addRow(g);
        return g;
    };
    QGroupBox *grpDestino = grupo("grpDestino", QStringLiteral("Plano de Destino"));
    // The destination uses the plain column names and an empty suffix, the origin the names ending
    // in Origem. The suffix keeps the query names apart: sqlTiposPlanos here, sqlTiposPlanosOrigem
    // there.
    destino_ = NovoGrupo(grpDestino, "cmbTiposPlanosDestino", "cmbProcPlanBen", "tpCodigo", "plnCodigo", "");
    auto *layDestino = new QFormLayout(grpDestino);
    layDestino->addRow(QStringLiteral("Tipo:"), destino_->cmbTipos);
    layDestino->addRow(QStringLiteral("Processo"), destino_->cmbPlanos);

    QGroupBox *grpOrigem = grupo("grpOrigem", QStringLiteral("Plano Origem"));
    origem_ = NovoGrupo(grpOrigem, "cmbTiposPlanosOrigem", "cmbProcPlanBenOrigem", "tpCodigoOrigem", "plnCodigoOrigem",
                        "Origem");
    auto *layOrigem = new QFormLayout(grpOrigem);
    layOrigem->addRow(QStringLiteral("Tipo:"), origem_->cmbTipos);
    layOrigem->addRow(QStringLiteral("Processo:"), origem_->cmbPlanos);
    AdicionaValores(grpOrigem, layOrigem);
    resize(560, 360);
}

void TfrmCadTransferenciaDet::VerificaGravacao()
{
    ConcluiVerificacao(VerificaTransferencia({destino_->TipoMostrado(), destino_->PlanoMostrado(), origem_->TipoMostrado(),
                                              origem_->PlanoMostrado(), Valor("traValor"), Valor("traQtd"),
                                              Valor("traCarregPost")}),
                       "tpCodigoOrigem");
}

// --- external transfers ------------------------------------------------------------------

TfrmPortaExternasDet::TfrmPortaExternasDet(QWidget *owner)
    : TfrmDetalheTransferencia(PortabilidadeExterna(), QStringLiteral("frmPortaExternasDet"), owner)
{
    auto *d = DataSource1;

    pnlTipo = controlesplanos::Controle<vek::data::DBRadioGroup>(pnlCampos, "pnlTipo", d, "traTipoTransf");
    pnlTipo->setTitle(QStringLiteral("Tipo da Portabilidade"));
    pnlTipo->setItems({QStringLiteral("Aceitação"), QStringLiteral("Cessão")});
    // Paired with the items by position: Aceitação stores R and Cessão stores D, so both lists
    // must keep the same order.
    pnlTipo->setValues({QStringLiteral("R"), QStringLiteral("D")});
    pnlTipo->setColumns(2);
    layCampos->addRow(pnlTipo);
    // Connected last on purpose: setItems and setColumns delete the buttons and make new ones,
    // which would drop these connections. The bound of 2 matches the two items above.
    for (int i = 0; i < 2; ++i)
        vek::ui::connectGuarded(pnlTipo->button(i), &QAbstractButton::clicked, this, [this] { pnlTipoClick(); });

    grpPlano = new QGroupBox(pnlCampos);
    grpPlano->setObjectName(QStringLiteral("grpPlano"));
    layCampos->addRow(grpPlano);
    plano_ = NovoGrupo(grpPlano, "cmbTiposPlanos", "cmbProcPlanBen", "tpCodigo", "plnCodigo", "");
    // This edit is not bound to the record: NavegadorClicado copies traEntCodigo into it, and
    // VerificaGravacao copies it back.
    mskCodEmpresa = new TKERVOEdit(grpPlano);
    mskCodEmpresa->setObjectName(QStringLiteral("mskCodEmpresa"));
    mskCodEmpresa->setInputMask(transferenciasdet_detail::MascaraEmpresa.inputMask());
    vek::ui::limitTyping(mskCodEmpresa, 6);
    mskCodEmpresa->installEventFilter(this);
    RegistraCampo(QStringLiteral("mskCodEmpresa"), QStringLiteral("TransferenciasExternas"),
                  QStringLiteral("traEntCodigo"), QStringLiteral("Cód. da Empresa"), 0);
    lblCodEmpresa = new QLabel(grpPlano);
    lblCodEmpresa->setObjectName(QStringLiteral("lblCodEmpresa"));
    lblCodEmpresa->setBuddy(mskCodEmpresa);
    auto *layPlano = new QFormLayout(grpPlano);
    layPlano->addRow(QStringLiteral("Tipo :"), plano_->cmbTipos);
    layPlano->addRow(QStringLiteral("Processo"), plano_->cmbPlanos);
    AdicionaValores(grpPlano, layPlano);
    layPlano->addRow(lblCodEmpresa, mskCodEmpresa);
    // Has to follow the creation of the radio group, the plan group and the label, since it reads
    // the first and writes to the other two.
    AjustaRotulos();
    resize(560, 380);
}

void TfrmPortaExternasDet::NavegadorClicado()
{
    // The record's plan, its company code (editable only while editing) and its captions.
    TfrmDetalheTransferencia::NavegadorClicado();
    mskCodEmpresa->setText(Dados()->fieldByName(QStringLiteral("traEntCodigo")).asString());
    mskCodEmpresa->setEnabled(Editando());
    AjustaRotulos();
}

void TfrmPortaExternasDet::pnlTipoClick()
{
    AjustaRotulos();
}

void TfrmPortaExternasDet::AjustaRotulos()
{
    // The button checked, which a click has already changed before the record follows it.
    const int i = pnlTipo->itemIndex();
    // With no button checked the index is -1 and the direction is empty; with the second one
    // checked it is 1 and the direction is D.
    const QString direcao = i >= 0 ? pnlTipo->values().value(i) : QString();
    const TRotulosPortaExterna r = RotulosPortaExterna(direcao, !Dados() || Inserindo());
    grpPlano->setTitle(r.Grupo);
    lblCodEmpresa->setText(r.Empresa);
}

QString TfrmPortaExternasDet::CodEmpresa() const
{
    return transferenciasdet_detail::MascaraEmpresa.value(mskCodEmpresa->displayText());
}

bool TfrmPortaExternasDet::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only digits may be typed into the company code; keys without a
    // character (backspace, the arrows, delete) pass.
    if (objeto == mskCodEmpresa && evento->type() == QEvent::KeyPress && Editando()) {
        // A typed letter, space or hyphen is printable and not a digit, so it is consumed here and
        // the edit does not receive it. A control character, as a Ctrl shortcut may carry, is not
        // printable and passes.
        const QString texto = static_cast<QKeyEvent *>(evento)->text();
        if (!texto.isEmpty() && texto.at(0).isPrint() && !texto.at(0).isDigit()) {
            vek::ui::showInformation(QStringLiteral("Preencha esse campo apenas com números."), this);
            return true;
        }
    }
    return TfrmDetalheTransferencia::eventFilter(objeto, evento);
}

void TfrmPortaExternasDet::VerificaGravacao()
{
    ConcluiVerificacao(VerificaPortaExterna({Dados()->fieldByName(QStringLiteral("traTipoTransf")).asString(),
                                             CodEmpresa(), plano_->TipoMostrado(), plano_->PlanoMostrado(),
                                             Valor("traValor"), Valor("traQtd"), Valor("traCarregPost")}),
                       "tpCodigo");
    // Runs only when the check did not throw, so a refused save leaves the record's company code
    // as it was.
    Dados()->fieldByName(QStringLiteral("traEntCodigo")).setValue(CodEmpresa());
}
