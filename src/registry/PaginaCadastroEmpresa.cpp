/*
 * Builds the page for the company's identification, address, company type and DPVAT data, and
 * keeps the inputs in step with three choices. The two DPVAT check boxes pass through MarcaDPVAT
 * or MarcaTermoDPVAT to the row and then through AplicaCaixasDPVAT to the inputs; MostraDPVAT goes
 * the other way, from row to boxes. A change of country runs PaisClick, which has
 * AjustaEnderecoPais fit postal code and state before it settles the foreign fields. A change of
 * company type is checked against the shareholders before the window's menus and pages are
 * prepared again. All of them work on the current row of tblEntidades.
 */
#include "registry/PaginaCadastroEmpresa.h"

#include "frame/Controles.h"
#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVOEdits.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "registry/DMCad.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace paginaempresacadastro_detail {

// AjustaEnderecoPais sets this on the field entCEP for a national address and takes it off for a
// foreign one. The doubled backslashes are C++ escapes; the mask itself contains single ones.
const QString MascaraCEP = QStringLiteral("00\\.000\\-000;0;_");

} // namespace paginaempresacadastro_detail

// Creates and connects the controls without looking at the market; Prepara does that later and
// relies on the members set here.
TPaginaEmpresaCadastro::TPaginaEmpresaCadastro(TJanelaCadastro &janela)
    : TPaginaCadastro(janela, PaginasCadastro::Cadastro)
{
    QWidget *p = pagina_;
    vek::data::DataSource *src = dm_.srcEntidades;
    auto texto = [](QWidget *pai, const char *nome, vek::data::DataSource *fonte, const char *campo) {
        return vek::data::createBound<vek::data::DBEdit>(pai, QLatin1String(nome), fonte, QLatin1String(campo));
    };

    txtCGC = vek::data::createBound<TKERVODBCPFCNPJ>(p, QStringLiteral("txtCGC"), src, QStringLiteral("entCGC"));
    txtCGC->SetMode(mCNPJ);
    cmbAtivEcon = ListaVinculada(p, "cmbAtivEcon", src, "aecCodigo", dm_.srcAtvEconomica, "aecCodigo", "aecCodigo;aecNome");
    txtAtivEcon = new QLineEdit(p);
    txtAtivEcon->setObjectName(QStringLiteral("txtAtivEcon"));
    txtGrupo = new QLineEdit(p);
    txtGrupo->setObjectName(QStringLiteral("txtGrupo"));
    // Both boxes are for display and have no column. Nothing on this page fills them; the data
    // module receives their pointers at the end of the constructor.
    for (QLineEdit *nome : {txtAtivEcon, txtGrupo}) {
        nome->setReadOnly(true);
        AplicaCorEdicao(nome, false);
    }
    cmbGrupo = ListaVinculada(p, "cmbGrupo", src, "gecCodigo", dm_.srcGrpEconomico, "gecCodigo", "gecCodigo;gecNome");
    cmbVinculo = ListaVinculada(p, "cmbVinculo", src, "vinCodigo", dm_.srcTipoVinculacao, "vinCodigo", "vinDescricao");
    txtNumPortaria = texto(p, "txtNumPortaria", src, "entNumPortaria");

    auto *ident = new QGridLayout;
    ident->addWidget(new QLabel(QStringLiteral("CNPJ/CPF:"), p), 0, 0);
    ident->addWidget(txtCGC, 0, 1);
    ident->addWidget(new QLabel(QStringLiteral("Nº da Portaria:"), p), 0, 2);
    ident->addWidget(txtNumPortaria, 0, 3);
    ident->addWidget(new QLabel(QStringLiteral("Ativ. Econ.:"), p), 1, 0);
    ident->addWidget(cmbAtivEcon, 1, 1);
    ident->addWidget(txtAtivEcon, 1, 2, 1, 2);
    ident->addWidget(new QLabel(QStringLiteral("Grupo:"), p), 2, 0);
    ident->addWidget(cmbGrupo, 2, 1);
    ident->addWidget(txtGrupo, 2, 2, 1, 2);
    ident->addWidget(new QLabel(QStringLiteral("Vínculo:"), p), 3, 0);
    ident->addWidget(cmbVinculo, 3, 1);

    auto *endereco = new QGroupBox(QStringLiteral("Endereço"), p);
    endereco->setObjectName(QStringLiteral("grpEndereco"));
    txtRua = texto(endereco, "txtRua", src, "entEndereco");
    txtBairro = texto(endereco, "txtBairro", src, "entBairro");
    txtCEP = texto(endereco, "txtCEP", src, "entCEP");
    txtCidade = texto(endereco, "txtCidade", src, "entCidade");
    cmbUF = ListaVinculada(endereco, "cmbUF", src, "ufSigla", dm_.srcUF, "ufSigla", "ufSigla");
    txtDDD = texto(endereco, "txtDDD", src, "entDDD");
    txtTelefone = texto(endereco, "txtTelefone", src, "entTelefone");
    // The columns are wider than what the regulator takes.
    txtBairro->setMaxChars(20);
    txtCidade->setMaxChars(20);
    txtFax = texto(endereco, "txtFax", src, "entFax");
    dblkcbbentpais = ListaVinculada(endereco, "dblkcbbentpais", src, "entpais", dm_.dsPaises, "paisID", "paisNome");
    txtDDI = texto(endereco, "txtDDI", src, "entDDI");
    txtEstEstrangeiro = texto(endereco, "txtEstEstrangeiro", src, "entEstEstrangeiro");
    txtEMail = texto(endereco, "txtEMail", src, "entInternet");
    txtSite = texto(endereco, "txtSite", src, "entSite");
    auto *layEnd = new QGridLayout(endereco);
    // Three label and control pairs to a grid row, filled in this order. "UF:" has i = 4: row 4 /
    // 3 = 1, label in column (4 % 3) * 2 = 2, list in column 3. Inserting an entry shifts the ones
    // after it.
    const std::initializer_list<std::pair<const char *, QWidget *>> linhas = {
        {"Rua:", txtRua},         {"Bairro:", txtBairro},      {"CEP:", txtCEP},
        {"Cidade:", txtCidade},   {"UF:", cmbUF},              {"DDD:", txtDDD},
        {"Telefone:", txtTelefone}, {"Fax:", txtFax},          {"País:", dblkcbbentpais},
        {"DDI:", txtDDI},         {"Est. Estrangeiro:", txtEstEstrangeiro},
        {"E-Mail:", txtEMail},    {"Site:", txtSite}};
    int i = 0;
    for (const auto &[rotulo, controle] : linhas) {
        const int linha = i / 3, coluna = (i % 3) * 2;
        layEnd->addWidget(new QLabel(QString::fromUtf8(rotulo), endereco), linha, coluna);
        layEnd->addWidget(controle, linha, coluna + 1);
        ++i;
    }

    pnlTipoSociedade = vek::data::createBound<vek::data::DBRadioGroup>(p, QStringLiteral("pnlTipoSociedade"), src,
                                                                       QStringLiteral("entFinsLucrativos"));
    pnlTipoSociedade->setTitle(QStringLiteral("Tipo de Sociedade"));
    // Items and values go together by position: the first button stands for "C", the second for
    // "S". Other code compares the column with these letters, so both lists must keep the same
    // order.
    pnlTipoSociedade->setItems({QStringLiteral("Com fins lucrativos"), QStringLiteral("Sem fins lucrativos")});
    pnlTipoSociedade->setValues({QStringLiteral("C"), QStringLiteral("S")});

    grpDPVAT = new QGroupBox(p);
    grpDPVAT->setObjectName(QStringLiteral("grpDPVAT"));
    // Neither check box is bound to a column. MostraDPVAT sets them from the row, and their click
    // handlers carry the answer back.
    CbDPVAT = new QCheckBox(QStringLiteral("DPVAT"), grpDPVAT);
    CbDPVAT->setObjectName(QStringLiteral("CbDPVAT"));
    cbTermo = new QCheckBox(QStringLiteral("Termo de Adesão ao Convênio"), grpDPVAT);
    cbTermo->setObjectName(QStringLiteral("cbTermo"));
    // Kept as a member because AplicaCaixasDPVAT changes its text between "Processo:" and
    // "Termo:".
    lblNumProcesso = new QLabel(QStringLiteral("Processo:"), grpDPVAT);
    lblNumProcesso->setObjectName(QStringLiteral("lblNumProcesso"));
    txtNumProcesso = texto(grpDPVAT, "txtNumProcesso", src, "entProcessoDPVAT");
    txtCarta = texto(grpDPVAT, "txtCarta", src, "entCarta");
    txtCarta->setMaxChars(20);
    SDBDataEntradaDPVAT = vek::data::createBound<TKERVODBDateEdit>(grpDPVAT, QStringLiteral("SDBDataEntradaDPVAT"), src, QStringLiteral("entDataEntradaDPVAT"));
    SDBDEDataInicioDPVAT = vek::data::createBound<TKERVODBDateEdit>(grpDPVAT, QStringLiteral("SDBDEDataInicioDPVAT"), src, QStringLiteral("entDataInicioDPVAT"));
    SDBDataSaidaDPVAT = vek::data::createBound<TKERVODBDateEdit>(grpDPVAT, QStringLiteral("SDBDataSaidaDPVAT"), src, QStringLiteral("entDataSaidaDPVAT"));
    for (QWidget *data : std::initializer_list<QWidget *>{SDBDataEntradaDPVAT, SDBDEDataInicioDPVAT, SDBDataSaidaDPVAT})
        data->setMinimumWidth(110);
    auto *layDPVAT = new QGridLayout(grpDPVAT);
    layDPVAT->addWidget(CbDPVAT, 0, 0);
    layDPVAT->addWidget(cbTermo, 0, 1, 1, 3);
    layDPVAT->addWidget(lblNumProcesso, 1, 0);
    layDPVAT->addWidget(txtNumProcesso, 1, 1);
    layDPVAT->addWidget(new QLabel(QStringLiteral("Nº Carta:"), grpDPVAT), 1, 2);
    layDPVAT->addWidget(txtCarta, 1, 3);
    layDPVAT->addWidget(new QLabel(QStringLiteral("Entrada:"), grpDPVAT), 2, 0);
    layDPVAT->addWidget(SDBDataEntradaDPVAT, 2, 1);
    layDPVAT->addWidget(new QLabel(QStringLiteral("Início:"), grpDPVAT), 2, 2);
    layDPVAT->addWidget(SDBDEDataInicioDPVAT, 2, 3);
    layDPVAT->addWidget(new QLabel(QStringLiteral("Saída:"), grpDPVAT), 3, 0);
    layDPVAT->addWidget(SDBDataSaidaDPVAT, 3, 1);

    btnCancel2 = controles::Botao(p, "btnCancel2", QStringLiteral("&Desfazer"), QStringLiteral("Volta a última ação feita"));

    // This layout and the identification grid have no parent until the page layout takes them in.
    auto *abaixo = new QHBoxLayout;
    abaixo->addWidget(pnlTipoSociedade);
    abaixo->addWidget(grpDPVAT, 1);
    auto *lay = new QVBoxLayout(p);
    lay->addLayout(ident);
    lay->addWidget(endereco);
    lay->addLayout(abaixo);
    lay->addStretch(1);
    lay->addLayout(controles::LinhaBotoes({}, {btnCancel2}));

    // QCheckBox::clicked is not sent by setChecked, so MostraDPVAT and AplicaCaixasDPVAT can set
    // the boxes without marking the row as changed.
    vek::ui::connectGuarded(CbDPVAT, &QCheckBox::clicked, Janela(), [this] { DPVATClick(); });
    vek::ui::connectGuarded(cbTermo, &QCheckBox::clicked, Janela(), [this] { TermoClick(); });
    vek::ui::connectGuarded(btnCancel2, &QPushButton::clicked, Janela(), [this] { Desfaz(); });
    controles::HabilitaComAlteracoes(btnCancel2, {dm_.tblEntidades}, p);
    vek::ui::connectGuarded(dblkcbbentpais, &vek::data::DBLookupComboBox::keyValueChanged, Janela(),
                            [this] { PaisClick(); });
    // The choice is in the row once the group has written it.
    for (int b = 0; b < 2; ++b)
        QObject::connect(pnlTipoSociedade->button(b), &QAbstractButton::clicked, Janela(), [this] {
            // The queued call runs after the present click has been dealt with, when
            // TipoSociedadeChange can read the new letter from the row. The guard sits inside it
            // because that body runs when this handler has already returned.
            QMetaObject::invokeMethod(
                Janela(), [this] { vek::ui::runGuarded([this] { TipoSociedadeChange(); }, Janela()); },
                Qt::QueuedConnection);
        });

    dm_.txtAtivEcon = txtAtivEcon;
    dm_.txtGrupo = txtGrupo;
}

void TPaginaEmpresaCadastro::Prepara()
{
    const int m = MercadoAtual;
    // The company type can be chosen in market 1 alone, the DPVAT group used in market 2 alone.
    pnlTipoSociedade->setEnabled(m == 1);
    const bool dpvat = m == 2;
    grpDPVAT->setEnabled(dpvat);
    // Disabling the group does not set the edit colours, so the five inputs are coloured here. In
    // market 2 they are left alone, as their state follows the check boxes in AplicaCaixasDPVAT.
    if (!dpvat)
        for (QWidget *c : std::initializer_list<QWidget *>{txtNumProcesso, txtCarta, SDBDataEntradaDPVAT,
                                                           SDBDEDataInicioDPVAT, SDBDataSaidaDPVAT})
            AplicaCorEdicao(c, false);
}

// Takes the dates from the controls and not from the row, in the order entry, start, exit; the
// result is whatever VerificaDatasDPVAT answers.
QString TPaginaEmpresaCadastro::ErroDatasDPVAT() const
{
    return VerificaDatasDPVAT(SDBDataEntradaDPVAT->date(), SDBDEDataInicioDPVAT->date(), SDBDataSaidaDPVAT->date());
}

// --- DPVAT ------------------------------------------------------------------------------

// The boxes show the row; the inputs follow the boxes. Nothing of the row changes.
void TPaginaEmpresaCadastro::MostraDPVAT()
{
    const vek::data::DataSet &e = *dm_.tblEntidades;
    // With no row, or with one being inserted, the boxes keep their present marks; the inputs are
    // still brought in line with them below.
    if (LinhaAberta(e) && e.state() != vek::data::DataSetState::Insert) {
        CbDPVAT->setChecked(e.fieldByName(QStringLiteral("entDPVAT")).asBoolean());
        // Whether there is a term is not read from a column of its own but worked out from the
        // text of entProcessoDPVAT.
        cbTermo->setChecked(TermoAdesao(e.fieldByName(QStringLiteral("entProcessoDPVAT")).asString()));
    }
    AplicaCaixasDPVAT();
}

void TPaginaEmpresaCadastro::AplicaCaixasDPVAT()
{
    const bool dpvat = CbDPVAT->isChecked();
    // Without DPVAT there can be no term. The mark is removed before it is read below, so the
    // label goes back to "Processo:" as well.
    if (!dpvat)
        cbTermo->setChecked(false);
    cbTermo->setEnabled(dpvat);
    for (QWidget *c : std::initializer_list<QWidget *>{SDBDataEntradaDPVAT, SDBDEDataInicioDPVAT, SDBDataSaidaDPVAT})
        LiberaEdicao(c, dpvat);
    // With both boxes marked the dates are free, while process and letter are locked and the label
    // says "Termo:". With DPVAT alone all five inputs are free; without it all are locked.
    const bool termo = cbTermo->isChecked();
    lblNumProcesso->setText(termo ? QStringLiteral("Termo:") : QStringLiteral("Processo:"));
    LiberaEdicao(txtNumProcesso, dpvat && !termo);
    LiberaEdicao(txtCarta, dpvat && !termo);
}

void TPaginaEmpresaCadastro::DPVATClick()
{
    vek::data::DataSet &e = *dm_.tblEntidades;
    if (!LinhaAberta(e))
        return;
    // The row is changed first and the inputs follow, the same order as in TermoClick. Putting the
    // mark into the columns is left to MarcaDPVAT.
    MarcaDPVAT(e, CbDPVAT->isChecked());
    AplicaCaixasDPVAT();
}

void TPaginaEmpresaCadastro::TermoClick()
{
    vek::data::DataSet &e = *dm_.tblEntidades;
    if (!LinhaAberta(e))
        return;
    // Both marks are passed, as the term counts only together with DPVAT.
    MarcaTermoDPVAT(e, cbTermo->isChecked(), CbDPVAT->isChecked());
    AplicaCaixasDPVAT();
}

void TPaginaEmpresaCadastro::Desfaz()
{
    vek::data::DataSet &e = *dm_.tblEntidades;
    // Cancelling takes back the whole row, including what was typed in the address or chosen as
    // company type.
    if (e.isEditing())
        e.cancel();
    // The check boxes are not bound, so they would keep the discarded marks if they were not set
    // from the row again.
    MostraDPVAT();
}

// --- country -----------------------------------------------------------------------------

void TPaginaEmpresaCadastro::AjustaEnderecoPais()
{
    using namespace paginaempresacadastro_detail;
    vek::data::DataSet &e = *dm_.tblEntidades;
    if (!LinhaAberta(e))
        return;
    const QVariant pais = e.fieldByName(QStringLiteral("entpais")).value();
    // A country that gives 0 counts as not chosen: mask, postal code and state stay as they are.
    if (vek::sql::toInt(pais) == 0)
        return;
    vek::data::Field &cep = e.fieldByName(QStringLiteral("entCEP"));
    if (EnderecoEstrangeiro(pais, EmpresaAtual)) {
        // The row must be in edit state before the postal code and the state are cleared.
        e.edit();
        // The mask goes before the value, so that a foreign code can be typed without the national
        // pattern. The state is locked and emptied, as the lookup serves national addresses.
        cep.setEditMask(QString());
        cep.clear();
        LiberaEdicao(cmbUF, false);
        e.fieldByName(QStringLiteral("ufSigla")).clear();
        if (e.isEditing()) {
            LiberaEdicao(txtEstEstrangeiro, true);
            LiberaEdicao(txtDDD, true);
        }
    } else {
        // Here the row is neither put in edit state nor emptied; the mask returns and postal code
        // and state are released.
        cep.setEditMask(MascaraCEP);
        LiberaEdicao(txtCEP, true);
        LiberaEdicao(cmbUF, true);
        if (e.isEditing())
            LiberaEdicao(txtEstEstrangeiro, false);
    }
    // Mask and value were changed on the field and not on the box, so the box's link is reset
    // after either branch.
    txtCEP->dataLink().reset();
}

void TPaginaEmpresaCadastro::PaisClick()
{
    // Runs first because it may also lock or release txtEstEstrangeiro; the calls below have the
    // last word on that box.
    AjustaEnderecoPais();
    vek::data::DataSet &e = *dm_.tblEntidades;
    if (!LinhaAberta(e))
        return;
    // Compares the key in the list with 29, the value treated as Brazil here. With 29 the foreign
    // state and DDI are locked and the focus goes to the e-mail; with another key they are
    // released and it goes to txtDDI.
    const bool brasil = vek::sql::toInt(dblkcbbentpais->keyValue()) == 29;
    LiberaEdicao(txtEstEstrangeiro, !brasil);
    LiberaEdicao(txtDDI, !brasil);
    (brasil ? static_cast<QWidget *>(txtEMail) : txtDDI)->setFocus();
    // Both foreign fields are emptied whichever country was picked, so that the values of the
    // previous one do not stay in the row.
    e.edit();
    e.fieldByName(QStringLiteral("entDDI")).clear();
    e.fieldByName(QStringLiteral("entEstEstrangeiro")).clear();
}

// --- company type ------------------------------------------------------------------------

void TPaginaEmpresaCadastro::TipoSociedadeChange()
{
    // While the window itself is updating the company, a change of the type is not taken as a
    // choice of the user.
    if (janela_.AtualizandoEntidade())
        return;
    vek::data::DataSet &e = *dm_.tblEntidades;
    if (!LinhaAberta(e))
        return;
    vek::data::Field &fins = e.fieldByName(QStringLiteral("entFinsLucrativos"));
    // Just the change to "S" can be refused, and the shareholders are looked up just then. A
    // company with shareholders that is set to "S" gets the message and goes back to "C".
    if (fins.asString() == QLatin1String("S") && ExistemAcionistas(*e.connection(), EmpresaAtual, MesAnoAtual)) {
        vek::ui::messageBox(MsgSemFinsComAcionistas, vek::ui::MessageType::Confirmation, vek::ui::Buttons::Ok, {},
                            Janela());
        e.edit();
        fins.setValue(QStringLiteral("C"));
    }
    // These come after the possible return to "C", so menus and pages are prepared from the type
    // that remains in the row. They also run when the choice was refused.
    janela_.MontaMenus();
    janela_.PreparaPaginasEmpresa();
}
