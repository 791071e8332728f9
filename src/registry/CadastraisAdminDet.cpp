/*
 * Edits one administrator's person, organ, position, mandate dates and approval, in one of two
 * windows chosen by month. TfrmAdministradorDet holds the common part: FormShow() opens the lists,
 * VerificaGravacao() checks and completes the row, and NavegadorClicado() reloads what is not
 * bound. The derived windows fill in MostraHomologacao(), CompletaVerificacao() and
 * GravaHomologacao(), the first with a type and cabinet letter, the second with a yes/no choice.
 * The process number is an unbound box that each derived constructor must create with
 * AdicionaProcesso(), since the common part uses it.
 */
#include "registry/CadastraisAdminDet.h"

#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVOEdits.h"
#include "frame/Vigencia.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "registry/CadPessoas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolButton>


namespace cadastraisadmindet_detail {

// The same text is given to the box by DefineMascara() and to ValorMascarado() when the value is
// read; the two have to match.
const QString MascaraProcesso = QStringLiteral("!99999.999999/9999-99;1;_");
const QString MascaraCarta = QStringLiteral("!99999/99;1;_");

bool MesmoCampo(const vek::data::Field *campo, const char *nome)
{
    // A null field stands for the whole row, so it matches whatever name is asked for.
    return !campo || campo->fieldName().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0;
}

} // namespace cadastraisadmindet_detail

using cadastraisadmindet_detail::MascaraCarta;
using cadastraisadmindet_detail::MascaraProcesso;

// --- what both windows share -------------------------------------------------------------

TfrmAdministradorDet::TfrmAdministradorDet(QWidget *owner) : TfrmDetalheCadastral(owner)
{
    setWindowTitle(QStringLiteral("Administradores"));

    // Persons and positions start without a statement, because theirs depend on company, month or
    // organ and are set later; the organs' statement is fixed.
    sqlPessoas = Lista(QString());
    srcPessoas = Fonte(sqlPessoas);
    sqlOrgaos = Lista(QStringLiteral("SELECT orgCodigo, orgNome\nFROM Orgaos"));
    srcOrgaos = Fonte(sqlOrgaos);
    sqlCargos = Lista(QString());
    srcCargos = Fonte(sqlCargos);

    cmbNome = CaixaLista(QStringLiteral("cmbNome"), QStringLiteral("Nome:"), QStringLiteral("pesID"), srcPessoas,
                         QStringLiteral("pesID"), QStringLiteral("pesRazaoSocial"));
    txtAdmCPF = new QLineEdit(pnlCampos);
    txtAdmCPF->setObjectName(QStringLiteral("txtAdmCPF"));
    txtAdmCPF->setReadOnly(true); // shows the chosen person's CPF
    btnIncluiPessoa = new QToolButton(pnlCampos);
    btnIncluiPessoa->setObjectName(QStringLiteral("btnIncluiPessoa"));
    btnIncluiPessoa->setText(QStringLiteral("Incluir pessoa"));
    btnIncluiPessoa->setToolTip(QStringLiteral("Cadastra uma nova pessoa física"));
    btnIncluiPessoa->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *linhaCPF = new QHBoxLayout;
    linhaCPF->addWidget(txtAdmCPF, 1);
    linhaCPF->addWidget(btnIncluiPessoa);
    layCampos->addRow(QStringLiteral("CPF:"), linhaCPF);
    cmbOrgao = CaixaLista(QStringLiteral("cmbOrgao"), QStringLiteral("Órgão:"), QStringLiteral("orgCodigo"), srcOrgaos,
                          QStringLiteral("orgCodigo"), QStringLiteral("orgNome"));
    cmbCargo = CaixaLista(QStringLiteral("cmbCargo"), QStringLiteral("Cargo:"), QStringLiteral("cgsID"), srcCargos,
                          QStringLiteral("cgsID"), QStringLiteral("cgsDescricao"));
    DateEditInicioMandato = AdicionaCampo<TKERVODBDateEdit>(
        QStringLiteral("DateEditInicioMandato"), QStringLiteral("Início do mandato:"), QStringLiteral("dirInicioMandato"));
    DateEditFimMandato = AdicionaCampo<TKERVODBDateEdit>(QStringLiteral("DateEditFimMandato"),
                                                         QStringLiteral("Fim do mandato:"), QStringLiteral("dirFimMandato"));
    DateEditDataHomo = AdicionaCampo<TKERVODBDateEdit>(QStringLiteral("DateEditDataHomo"), QStringLiteral("Data de posse:"),
                                                       QStringLiteral("dirInicioPosse"));

    // Each new choice of organ rebuilds the list of positions, and may replace the position in the
    // row.
    vek::ui::connectGuarded(cmbOrgao, &vek::data::DBLookupComboBox::keyValueChanged, this, [this] { cmbOrgaoClick(); });
    vek::ui::connectGuarded(cmbNome, &vek::data::DBLookupComboBox::keyValueChanged, this, [this] { MostraCPF(); });
    vek::ui::connectGuarded(btnIncluiPessoa, &QToolButton::clicked, this, [this] { btnIncluiPessoaClick(); });
}

void TfrmAdministradorDet::CampoMudou(vek::data::Field *campo)
{
    if (cadastraisadmindet_detail::MesmoCampo(campo, "pesID"))
        MostraCPF();
}

// The process box is not bound to the row: it is read on show and written on post.
void TfrmAdministradorDet::AdicionaProcesso()
{
    // Called by the derived constructors, not by the base one, so each window decides where the
    // row appears. Until then edtNumProcesso is not set, and FormShow() and VerificaGravacao()
    // both use it.
    edtNumProcesso = new TKERVOEdit(pnlCampos);
    edtNumProcesso->setObjectName(QStringLiteral("edtNumProcesso"));
    DefineMascara(edtNumProcesso, MascaraProcesso);
    layCampos->addRow(QStringLiteral("Número do Processo:"), edtNumProcesso);
}

QString TfrmAdministradorDet::Processo() const
{
    return ValorMascarado(edtNumProcesso, MascaraProcesso);
}

void TfrmAdministradorDet::FormShow()
{
    vek::data::DataSet &d = *Dados();
    // Only natural persons of the current company and month can be administrators.
    sqlPessoas->setSql(QStringLiteral("SELECT pesID, pesRazaoSocial, pesCPFCGC FROM Pessoas\n"
                                      "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno\n"
                                      "AND UPPER(pesNatureza) = 'F' \n"
                                      "ORDER BY pesRazaoSocial"));
    DefineParametro(*sqlPessoas, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*sqlPessoas, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    sqlPessoas->open();
    sqlOrgaos->open();
    AjustaLinhas(cmbOrgao, sqlOrgaos->recordCount(), 7);
    // An edited row gets the positions of its own organ through cmbOrgaoClick(). Otherwise the
    // full list is loaded: viewing can then name a position no longer in force, and an insert has
    // no organ yet.
    if (d.state() == vek::data::DataSetState::Edit) {
        cmbOrgaoClick();
    } else {
        sqlCargos->setSql(QStringLiteral("SELECT cgsID, cgsDescricao, cgsInicioVigencia, cgsFimVigencia\n"
                                         "FROM Cargos\nORDER BY cgsDescricao"));
        sqlCargos->open();
    }
    if (Inserindo())
        Habilita(cmbCargo, false); // until an organ is chosen
    // Display only in every mode; MostraCPF() fills it.
    Habilita(txtAdmCPF, false);
    // The person of a stored administrator is not changed.
    if (!Inserindo()) {
        btnIncluiPessoa->setEnabled(false);
        Habilita(cmbNome, false);
    }
    // Needs sqlPessoas open, since the number is looked up there.
    MostraCPF();
    // A new row takes its dirSeq when the window is shown, before anything is typed.
    if (Inserindo())
        NovaChave(TSequenciaCadastral::Diretores, QStringLiteral("dirSeq"));
    edtNumProcesso->setText(d.fieldByName(QStringLiteral("dirprocesso")).asString());
    // Comes last because the derived windows lock or clear boxes according to the values already
    // shown.
    MostraHomologacao();
}

void TfrmAdministradorDet::MostraCPF()
{
    // The box signals and CampoMudou() can call this before the row or the list is open; the CPF
    // is then worked out from an empty number.
    const QVariant pessoa = Dados() && Dados()->isActive() ? Dados()->fieldByName(QStringLiteral("pesID")).value()
                                                           : QVariant();
    QString numero;
    if (pessoa.isValid() && sqlPessoas->isActive())
        numero = sqlPessoas->lookup(QStringLiteral("pesID"), pessoa, QStringLiteral("pesCPFCGC")).toString();
    txtAdmCPF->setText(FormataCPFCNPJ(numero));
}

void TfrmAdministradorDet::cmbOrgaoClick()
{
    vek::data::DataSet &d = *Dados();
    const QVariant orgao = d.fieldByName(QStringLiteral("orgCodigo")).value();
    // The statement changes with the organ, so the list is closed before it is replaced. Only
    // positions of that organ in force in the current month are read.
    sqlCargos->close();
    sqlCargos->setSql(QStringLiteral("SELECT cgsID, cgsDescricao, cgsInicioVigencia, cgsFimVigencia FROM Cargos\n"
                                     "WHERE orgCodigo = :orgCodigo AND ")
                      + CondicaoVigente(TCatalogoVigencia::Cargos, QString(), QStringLiteral(":mrfMesAno"))
                      + QStringLiteral("\nORDER BY cgsDescricao"));
    DefineParametro(*sqlCargos, QStringLiteral("orgCodigo"), orgao, vek::FieldType::String);
    DefineParametro(*sqlCargos, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    sqlCargos->open();
    AjustaLinhas(cmbCargo, sqlCargos->recordCount(), 8);
    // A row without an organ has no positions to offer, whatever the query returns.
    const bool temCargos = orgao.isValid() && !sqlCargos->isEmpty();
    Habilita(cmbCargo, temCargos);
    // When viewing, the list and the box are refreshed but the row is left alone.
    if (!d.isEditing())
        return;
    // A stored position in force stays; otherwise the organ's first, or none.
    vek::data::Field &cargo = d.fieldByName(QStringLiteral("cgsID"));
    // Looking the position up in the new list tests organ and validity together. If position 5
    // belongs to the old organ and the new one has 8 and 9, then 5 is not found and the row takes
    // whichever of the two comes first by description.
    const bool valido = !cargo.isNull() && sqlCargos->lookup(QStringLiteral("cgsID"), cargo.value(),
                                                             QStringLiteral("cgsID")).isValid();
    if (valido)
        return;
    if (temCargos) {
        sqlCargos->first();
        cargo.setValue(sqlCargos->fieldByName(QStringLiteral("cgsID")).value());
    } else {
        // An organ without positions must not keep the one of the previous organ.
        cargo.clear();
    }
}

void TfrmAdministradorDet::btnIncluiPessoaClick()
{
    QString empresa;
    QDate mes;
    qint64 pessoa = -1;
    // False means that no person was stored; the row and the list stay as they were. Company and
    // month are returned too, but the list below is read for the current ones anyway.
    if (!IncluiNovaPessoa(empresa, mes, pessoa, QStringLiteral("F")))
        return;
    // Reopened before pesID is set, so the name box and MostraCPF() can find the new person in the
    // list.
    sqlPessoas->close();
    sqlPessoas->open();
    vek::data::DataSet &d = *Dados();
    if (!d.isEditing())
        d.edit();
    d.fieldByName(QStringLiteral("pesID")).setValue(pessoa);
    MostraCPF();
}

void TfrmAdministradorDet::VerificaGravacao()
{
    vek::data::DataSet &d = *Dados();
    TDadosAdministrador a;
    a.Pessoa = d.fieldByName(QStringLiteral("pesID")).value();
    a.Orgao = d.fieldByName(QStringLiteral("orgCodigo")).value();
    a.Cargo = d.fieldByName(QStringLiteral("cgsID")).value();
    a.InicioMandato = d.fieldByName(QStringLiteral("dirInicioMandato")).asDate();
    a.FimMandato = d.fieldByName(QStringLiteral("dirFimMandato")).asDate();
    a.Posse = d.fieldByName(QStringLiteral("dirInicioPosse")).asDate();
    a.Processo = Processo();
    // The derived window adds its own part before the check, so both windows pass through the same
    // VerificaAdministrador().
    CompletaVerificacao(a);
    const TFalhaCadastro falha = VerificaAdministrador(a);
    // No return follows, so the save is stopped by Recusa() leaving with an exception. The process
    // and the approval are written to the row only past this point.
    if (falha.Falha())
        Recusa(falha);
    const QString processo = Processo();
    // An empty process is stored as null, not as an empty text.
    d.fieldByName(QStringLiteral("dirprocesso")).setValue(processo.isEmpty() ? QVariant() : QVariant(processo));
    GravaHomologacao();
}

void TfrmAdministradorDet::NavegadorClicado()
{
    // The box is not bound, so after a move to another row it would still show the previous
    // administrator's process.
    edtNumProcesso->setText(Dados()->fieldByName(QStringLiteral("dirprocesso")).asString());
}

// --- before 10/2007 -----------------------------------------------------------------------

TfrmCadastraisAdminDet::TfrmCadastraisAdminDet(QWidget *owner) : TfrmAdministradorDet(owner)
{
    setObjectName(QStringLiteral("frmCadastraisAdminDet"));
    DateEditDataProtocolo = AdicionaCampo<TKERVODBDateEdit>(QStringLiteral("DateEditDataProtocolo"),
                                                            QStringLiteral("Data de protocolo na Kervo:"),
                                                            QStringLiteral("dirdataprotokervo"));
    CmbTipoHomo = new QComboBox(pnlCampos);
    CmbTipoHomo->setObjectName(QStringLiteral("CmbTipoHomo"));
    // The first item is also the default of a new row, since MostraTipo() selects index 0 on
    // insert.
    CmbTipoHomo->addItems({TipoHomologacaoTacita, TipoCartaAprovacao, TipoEmAnalise});
    layCampos->addRow(QStringLiteral("Tipo de homologação:"), CmbTipoHomo);
    // Called here, between the type and the letter, to place the process row there.
    AdicionaProcesso();
    edtCartaGab = new TKERVOEdit(pnlCampos);
    edtCartaGab->setObjectName(QStringLiteral("edtCartaGab"));
    DefineMascara(edtCartaGab, MascaraCarta);
    edtCartaGab->setToolTip(QStringLiteral("Carta Gabinete - Campo de preenchimento obrigatório"));
    layCampos->addRow(QStringLiteral("Carta Gabinete:"), edtCartaGab);
    // Raised by the user's choice only; when MostraTipo() sets the box, the handler has to be
    // called separately.
    vek::ui::connectGuarded(CmbTipoHomo, &QComboBox::activated, this, [this] { CmbTipoHomoChange(); });
}

void TfrmCadastraisAdminDet::MostraTipo()
{
    const QString tipo = Dados()->fieldByName(QStringLiteral("dirtipohomologacao")).asString();
    CmbTipoHomo->setCurrentIndex(Inserindo() ? 0 : ItemTipoHomologacao(tipo));
    edtCartaGab->setText(Dados()->fieldByName(QStringLiteral("dircarta")).asString());
}

void TfrmCadastraisAdminDet::MostraHomologacao()
{
    // The type has to be shown first, because CmbTipoHomoChange() reads it from the box to decide
    // whether the letter stays.
    MostraTipo();
    CmbTipoHomoChange();
}

void TfrmCadastraisAdminDet::CmbTipoHomoChange()
{
    // When viewing, the stored letter remains visible whatever the type.
    if (!Editando())
        return;
    const bool carta = CmbTipoHomo->currentText() == TipoCartaAprovacao;
    // Only an approval by letter has a letter. Emptying the box as well as locking it keeps an old
    // one from being saved with another type.
    if (!carta)
        edtCartaGab->clear();
    edtCartaGab->setReadOnly(!carta);
}

void TfrmCadastraisAdminDet::CompletaVerificacao(TDadosAdministrador &d)
{
    // Tells the common check that this window has a letter, which goes along with the chosen type.
    d.ComCarta = true;
    d.TipoHomologacao = CmbTipoHomo->currentText();
    d.Carta = ValorMascarado(edtCartaGab, MascaraCarta);
}

void TfrmCadastraisAdminDet::GravaHomologacao()
{
    vek::data::DataSet &d = *Dados();
    d.fieldByName(QStringLiteral("dirtipohomologacao")).setValue(CmbTipoHomo->currentText());
    const QString carta = ValorMascarado(edtCartaGab, MascaraCarta);
    // An empty letter becomes null, as the process number does; this runs after the check has
    // passed.
    d.fieldByName(QStringLiteral("dircarta")).setValue(carta.isEmpty() ? QVariant() : QVariant(carta));
}

void TfrmCadastraisAdminDet::NavegadorClicado()
{
    TfrmAdministradorDet::NavegadorClicado();
    MostraTipo();
}

// --- from 10/2007 -------------------------------------------------------------------------

TfrmCadastraisAdminDet2::TfrmCadastraisAdminDet2(QWidget *owner) : TfrmAdministradorDet(owner)
{
    setObjectName(QStringLiteral("frmCadastraisAdminDet2"));
    // The base window's date box, bound to dirInicioPosse, serves here as the approval date.
    // labelForField() returns a plain QWidget, so the text is set through its property.
    layCampos->labelForField(DateEditDataHomo)->setProperty("text", QStringLiteral("Data da homologação:"));
    rdgHomologado = new QGroupBox(QStringLiteral(" Homologado? "), pnlCampos);
    rdgHomologado->setObjectName(QStringLiteral("rdgHomologado"));
    rbSim = new QRadioButton(QStringLiteral("Sim"), rdgHomologado);
    rbSim->setObjectName(QStringLiteral("rbSim"));
    rbNao = new QRadioButton(QStringLiteral("Não"), rdgHomologado);
    rbNao->setObjectName(QStringLiteral("rbNao"));
    auto *botoes = new QHBoxLayout(rdgHomologado);
    botoes->addWidget(rbSim);
    botoes->addWidget(rbNao);
    layCampos->addRow(QString(), rdgHomologado);
    AdicionaProcesso();
    // clicked is not raised by setChecked(), so MostraHomologado() can select a button without
    // clearing the date in the row.
    for (QRadioButton *b : {rbSim, rbNao})
        vek::ui::connectGuarded(b, &QRadioButton::clicked, this, [this] { rdgHomologadoClick(); });
}

void TfrmCadastraisAdminDet2::MostraHomologado()
{
    // A new row starts as approved. A stored one counts as approved only if the column holds
    // exactly "Sim"; null or other text selects "Não".
    const bool sim = Inserindo()
                     || Dados()->fieldByName(QStringLiteral("dirHomologado")).asString() == QLatin1String("Sim");
    (sim ? rbSim : rbNao)->setChecked(true);
}

void TfrmCadastraisAdminDet2::MostraHomologacao()
{
    // The choice is set before rdgHomologadoClick() runs, as that reads the buttons and would not
    // be called by setting them.
    MostraHomologado();
    rdgHomologado->setEnabled(Editando());
    rdgHomologadoClick();
}

void TfrmCadastraisAdminDet2::rdgHomologadoClick()
{
    const bool editando = Editando();
    if (rbNao->isChecked()) {
        edtNumProcesso->setEnabled(editando);
        // Someone not approved has no approval date. The box is emptied in every mode, but the
        // row's column only while editing, so viewing changes no data.
        DateEditDataHomo->clear();
        if (editando)
            Dados()->fieldByName(QStringLiteral("dirInicioPosse")).clear();
        Habilita(DateEditDataHomo, false);
    } else {
        Habilita(DateEditDataHomo, editando);
    }
}

void TfrmCadastraisAdminDet2::CompletaVerificacao(TDadosAdministrador &d)
{
    // Whether the number is required follows from the box being enabled at the moment of the save,
    // not from the yes/no choice directly.
    d.ProcessoExigido = edtNumProcesso->isEnabled();
}

void TfrmCadastraisAdminDet2::GravaHomologacao()
{
    // The words must stay the ones MostraHomologado() compares with. If neither button is checked,
    // "Sim" is stored.
    Dados()->fieldByName(QStringLiteral("dirHomologado"))
        .setValue(rbNao->isChecked() ? QStringLiteral("Não") : QStringLiteral("Sim"));
}

void TfrmCadastraisAdminDet2::NavegadorClicado()
{
    TfrmAdministradorDet::NavegadorClicado();
    // Selects the button for the new row without running the click handler, so its date is not
    // cleared.
    MostraHomologado();
}

// --- show procedures ------------------------------------------------------------------------

TClasseDetalhe ClasseDetalheAdministradores(QDate mesAno)
{
    // The comparison is strict: the starting month itself already gets the new window. A register
    // of 09/2007 opens the one with the cabinet letter, and one of 10/2007 the one with the yes/no
    // choice.
    if (mesAno < InicioAdministradoresHomologados)
        return ClasseDetalheDe<TfrmCadastraisAdminDet>();
    return ClasseDetalheDe<TfrmCadastraisAdminDet2>();
}
