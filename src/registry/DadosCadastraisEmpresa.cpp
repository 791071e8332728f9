// The pages "Cadastro", "Operações" and "Dados Básicos" of the registration
// window: the company's own row of the month (tblEntidades).

#include "registry/DadosCadastrais.h"

#include "frame/Caderno.h"
#include "frame/Controles.h"
#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVOEdits.h"
#include "frame/Principal.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "registry/CadPessoas.h"
#include "registry/DMCad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace dadoscadastraisempresa_detail {

// AjustaEnderecoPais puts this mask on entCEP for a domestic address, eight digits grouped as
// 00.000-000, and takes it off again for a foreign one.
const QString MascaraCEP = QStringLiteral("00\\.000\\-000;0;_");

// Creates a control of type C under pai and ties it to one column of fonte. The names pass through
// QLatin1String, so they have to stay plain identifiers; captions with accents go through
// QStringLiteral or fromUtf8 instead.
template <class C>
C *Controle(QWidget *pai, const char *nome, vek::data::DataSource *fonte, const char *campo)
{
    return vek::data::createBound<C>(pai, QLatin1String(nome), fonte, QLatin1String(campo));
}

// Two sources meet here: campo is the column of fonte that holds the chosen key, while chave and
// exibe are columns of lista. exibe may name several columns separated by semicolons, as in
// "gecCodigo;gecNome".
vek::data::DBLookupComboBox *Lista(QWidget *pai, const char *nome, vek::data::DataSource *fonte, const char *campo,
                                   vek::data::DataSource *lista, const char *chave, const char *exibe)
{
    auto *c = Controle<vek::data::DBLookupComboBox>(pai, nome, fonte, campo);
    c->setList(lista, QLatin1String(chave), QLatin1String(exibe));
    return c;
}

// An input the user may change (white) or not (grey, read-only, disabled).
void Libera(QWidget *c, bool editavel)
{
    // Line edits and lookup lists also get their read-only flag set to match. A control of another
    // type is just enabled or disabled and coloured.
    c->setEnabled(editavel);
    if (auto *e = qobject_cast<QLineEdit *>(c))
        e->setReadOnly(!editavel);
    else if (auto *l = qobject_cast<vek::data::DBLookupComboBox *>(c))
        l->setReadOnly(!editavel);
    AplicaCorEdicao(c, editavel);
}

// The handlers ask this before they touch a field, because a closed or empty dataset has no
// current row to read or write.
bool LinhaAberta(const vek::data::DataSet &d)
{
    return d.isActive() && !d.isEmpty();
}

// Item 0 for "S", 1 for "N", none otherwise.
void MostraSimNao(QComboBox *caixa, const QString &valor)
{
    // Index -1 leaves the box without a selection. setCurrentIndex does not emit activated, so
    // showing a value here does not run CbRamoClick or CbRegiaoClick.
    caixa->setCurrentIndex(valor == QLatin1String("S") ? 0 : valor == QLatin1String("N") ? 1 : -1);
}

} // namespace dadoscadastraisempresa_detail

// Builds the three pages, whose bound controls share the source dm->srcEntidades and so work on
// one and the same row. What a column binding cannot express is done by handlers: they write the
// row themselves, rebuild the menus, or change which inputs are open.
void TfrmDadosCadastrais::MontaPaginasEmpresa()
{
    MontaPaginaCadastro();
    MontaPaginaOperacoes();
    MontaPaginaDadosBasicos();
    // These five controls are not bound to a column, so the data module is handed the pointers.
    // That has to come after the pages are built: the Cadastro page creates the first two and the
    // Dados Básicos page the other three.
    dm->txtAtivEcon = txtAtivEcon;
    dm->txtGrupo = txtGrupo;
    dm->cmbTipoCapital = cmbTipoCapital;
    dm->CbRamo = CbRamo;
    dm->CbRegiao = CbRegiao;
}

// Creates the controls first, then the layouts, then the connections. The controls are children of
// the page or of a group box on it, so Qt deletes them along with their parent.
void TfrmDadosCadastrais::MontaPaginaCadastro()
{
    using namespace dadoscadastraisempresa_detail;
    QWidget *p = bokDados->CriaPagina(PaginasCadastro::Cadastro);
    vek::data::DataSource *src = dm->srcEntidades;

    txtCGC = Controle<TKERVODBCPFCNPJ>(p, "txtCGC", src, "entCGC");
    txtCGC->SetMode(mCNPJ);
    cmbAtivEcon = Lista(p, "cmbAtivEcon", src, "aecCodigo", dm->srcAtvEconomica, "aecCodigo", "aecCodigo;aecNome");
    txtAtivEcon = new QLineEdit(p);
    txtAtivEcon->setObjectName(QStringLiteral("txtAtivEcon"));
    txtGrupo = new QLineEdit(p);
    txtGrupo->setObjectName(QStringLiteral("txtGrupo"));
    // Both are plain edits beside the code lists, without a column of their own. They stay
    // read-only for good, and the colour is set by hand to show it.
    for (QLineEdit *nome : {txtAtivEcon, txtGrupo}) {
        nome->setReadOnly(true);
        AplicaCorEdicao(nome, false);
    }
    cmbGrupo = Lista(p, "cmbGrupo", src, "gecCodigo", dm->srcGrpEconomico, "gecCodigo", "gecCodigo;gecNome");
    cmbVinculo = Lista(p, "cmbVinculo", src, "vinCodigo", dm->srcTipoVinculacao, "vinCodigo", "vinDescricao");
    txtNumPortaria = Controle<vek::data::DBEdit>(p, "txtNumPortaria", src, "entNumPortaria");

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
    // The parent is the group box and not the page, so these inputs belong to the "Endereço"
    // group. The lists cmbUF and dblkcbbentpais are given the same parent.
    auto texto = [endereco, src](const char *nome, const char *campo) {
        return Controle<vek::data::DBEdit>(endereco, nome, src, campo);
    };
    txtRua = texto("txtRua", "entEndereco");
    txtBairro = texto("txtBairro", "entBairro");
    txtCEP = texto("txtCEP", "entCEP");
    txtCidade = texto("txtCidade", "entCidade");
    cmbUF = Lista(endereco, "cmbUF", src, "ufSigla", dm->srcUF, "ufSigla", "ufSigla");
    txtDDD = texto("txtDDD", "entDDD");
    txtTelefone = texto("txtTelefone", "entTelefone");
    // The columns are wider than what the regulator takes.
    txtBairro->setMaxChars(20);
    txtCidade->setMaxChars(20);
    txtFax = texto("txtFax", "entFax");
    dblkcbbentpais = Lista(endereco, "dblkcbbentpais", src, "entpais", dm->dsPaises, "paisID", "paisNome");
    txtDDI = texto("txtDDI", "entDDI");
    txtEstEstrangeiro = texto("txtEstEstrangeiro", "entEstEstrangeiro");
    txtEMail = texto("txtEMail", "entInternet");
    txtSite = texto("txtSite", "entSite");
    auto *layEnd = new QGridLayout(endereco);
    // The order of this list is the order on screen: moving a pair moves the input, with no row or
    // column to adjust.
    const std::initializer_list<std::pair<const char *, QWidget *>> linhas = {
        {"Rua:", txtRua},         {"Bairro:", txtBairro},      {"CEP:", txtCEP},
        {"Cidade:", txtCidade},   {"UF:", cmbUF},              {"DDD:", txtDDD},
        {"Telefone:", txtTelefone}, {"Fax:", txtFax},          {"País:", dblkcbbentpais},
        {"DDI:", txtDDI},         {"Est. Estrangeiro:", txtEstEstrangeiro},
        {"E-Mail:", txtEMail},    {"Site:", txtSite}};
    int i = 0;
    for (const auto &[rotulo, controle] : linhas) {
        // Three label and input pairs fit on a grid row, so each pair takes two columns. "UF:" has
        // i = 4, which gives row 4 / 3 = 1 and column (4 % 3) * 2 = 2 for the label, with cmbUF in
        // column 3.
        const int linha = i / 3, coluna = (i % 3) * 2;
        layEnd->addWidget(new QLabel(QString::fromUtf8(rotulo), endereco), linha, coluna);
        layEnd->addWidget(controle, linha, coluna + 1);
        ++i;
    }

    pnlTipoSociedade = Controle<vek::data::DBRadioGroup>(p, "pnlTipoSociedade", src, "entFinsLucrativos");
    pnlTipoSociedade->setTitle(QStringLiteral("Tipo de Sociedade"));
    pnlTipoSociedade->setItems({QStringLiteral("Com fins lucrativos"), QStringLiteral("Sem fins lucrativos")});
    // The values run parallel to the items: the first button stands for "C", the second for "S".
    // The handlers compare entFinsLucrativos with "S", so a change of order or letters here must
    // be carried over to them.
    pnlTipoSociedade->setValues({QStringLiteral("C"), QStringLiteral("S")});

    grpDPVAT = new QGroupBox(p);
    grpDPVAT->setObjectName(QStringLiteral("grpDPVAT"));
    // CbDPVAT and cbTermo are ordinary check boxes with no column behind them. MostraDPVAT sets
    // them from the row, and their click handlers carry the user's choice back to it.
    CbDPVAT = new QCheckBox(QStringLiteral("DPVAT"), grpDPVAT);
    CbDPVAT->setObjectName(QStringLiteral("CbDPVAT"));
    cbTermo = new QCheckBox(QStringLiteral("Termo de Adesão ao Convênio"), grpDPVAT);
    cbTermo->setObjectName(QStringLiteral("cbTermo"));
    lblNumProcesso = new QLabel(QStringLiteral("Processo:"), grpDPVAT);
    lblNumProcesso->setObjectName(QStringLiteral("lblNumProcesso"));
    txtNumProcesso = Controle<vek::data::DBEdit>(grpDPVAT, "txtNumProcesso", src, "entProcessoDPVAT");
    txtCarta = Controle<vek::data::DBEdit>(grpDPVAT, "txtCarta", src, "entCarta");
    txtCarta->setMaxChars(20);
    SDBDataEntradaDPVAT = Controle<TKERVODBDateEdit>(grpDPVAT, "SDBDataEntradaDPVAT", src, "entDataEntradaDPVAT");
    SDBDEDataInicioDPVAT = Controle<TKERVODBDateEdit>(grpDPVAT, "SDBDEDataInicioDPVAT", src, "entDataInicioDPVAT");
    SDBDataSaidaDPVAT = Controle<TKERVODBDateEdit>(grpDPVAT, "SDBDataSaidaDPVAT", src, "entDataSaidaDPVAT");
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

    auto *abaixo = new QHBoxLayout;
    abaixo->addWidget(pnlTipoSociedade);
    abaixo->addWidget(grpDPVAT, 1);
    auto *lay = new QVBoxLayout(p);
    lay->addLayout(ident);
    lay->addWidget(endereco);
    lay->addLayout(abaixo);
    lay->addStretch(1);
    lay->addLayout(controles::LinhaBotoes({}, {btnCancel2}));

    // The signal is clicked and not toggled: setChecked does not emit clicked, so MostraDPVAT and
    // AplicaCaixasDPVAT can set the boxes without starting a handler that writes to the row.
    vek::ui::connectGuarded(CbDPVAT, &QCheckBox::clicked, this, [this] { CbDPVATClick(); });
    vek::ui::connectGuarded(cbTermo, &QCheckBox::clicked, this, [this] { cbTermoClick(); });
    vek::ui::connectGuarded(btnCancel2, &QPushButton::clicked, this, [this] { btnCancel2Click(); });
    vek::ui::connectGuarded(dblkcbbentpais, &vek::data::DBLookupComboBox::keyValueChanged, this,
                            [this] { dblkcbbentpaisClick(); });
    // The choice is in the row once the group has written it.
    for (int b = 0; b < 2; ++b)
        connect(pnlTipoSociedade->button(b), &QAbstractButton::clicked, this, [this] {
            // The queued call runs after control is back in the event loop, when the slots
            // connected directly to this click have finished, whatever order they were connected
            // in. With this as the context object, the call is dropped if the window is destroyed
            // first. runGuarded is needed because a plain connect is used here in place of
            // connectGuarded.
            QMetaObject::invokeMethod(
                this, [this] { vek::ui::runGuarded([this] { pnlTipoSociedadeChange(); }, this); }, Qt::QueuedConnection);
        });
}

// The seven boxes are bound to their pdeOper columns, so the handlers connected here do not write
// the answers; they take care of what depends on them, the menus and the open forms.
void TfrmDadosCadastrais::MontaPaginaOperacoes()
{
    using namespace dadoscadastraisempresa_detail;
    QWidget *p = bokDados->CriaPagina(PaginasCadastro::Operacoes);
    vek::data::DataSource *src = dm->srcEntidades;
    auto caixa = [p, src](const char *nome, const QString &texto, const char *campo) {
        auto *c = Controle<vek::data::DBCheckBox>(p, nome, src, campo);
        c->setText(texto);
        return c;
    };
    chkOperSeguros = caixa("chkOperSeguros", QStringLiteral("Operou com seguros / resseguros de danos"), "pdeOperSeguros");
    chkOperVida = caixa("chkOperVida", QStringLiteral("Operou com vida"), "pdeOperVida");
    chkOperVGBL = caixa("chkOperVGBL", QStringLiteral("Operou com VGBL/VAGP/VRGP/VRSA/PRI"), "pdeOperVGBL");
    chkOperPGBL = caixa("chkOperPGBL", QStringLiteral("Operou com PGBL/PAGP/PRGP/PRSA/PRI"), "pdeOperPGBL");
    chkOperPrevidencia =
        caixa("chkOperPrevidencia", QStringLiteral("Operou com previdência (planos novos)"), "pdeOperPrevidencia");
    chkOperPrevidenciaBlq = caixa("chkOperPrevidenciaBlq", QStringLiteral("Operou com previdência (planos bloqueados)"),
                                  "pdeOperPrevidenciaBloq");
    chkOperCorretora = caixa("chkOperCorretora", QStringLiteral("Trabalha com corretora / corretores"), "pdeOperCorretor");
    btnCancel1 = controles::Botao(p, "btnCancel1", QStringLiteral("Desfazer"), QStringLiteral("Volta a última ação feita"));

    auto *grupo = new QGroupBox(p);
    auto *layGrupo = new QVBoxLayout(grupo);
    for (vek::data::DBCheckBox *c : {chkOperSeguros, chkOperVida, chkOperVGBL, chkOperPGBL, chkOperPrevidencia,
                                     chkOperPrevidenciaBlq, chkOperCorretora}) {
        // The lambda created the boxes as children of the page; here they move into the group that
        // lays them out.
        c->setParent(grupo);
        layGrupo->addWidget(c);
    }
    auto *lay = new QVBoxLayout(p);
    lay->addWidget(grupo);
    lay->addStretch(1);
    lay->addLayout(controles::LinhaBotoes({}, {btnCancel1}));

    // These five share one handler, since MontaMenus needs the state of them all whichever was
    // clicked. chkOperVida has its own handler because it also rechecks the open forms.
    // chkOperCorretora has none: MontaMenus takes no argument for it.
    for (vek::data::DBCheckBox *c : {chkOperSeguros, chkOperPrevidencia, chkOperPrevidenciaBlq, chkOperPGBL, chkOperVGBL})
        vek::ui::connectGuarded(c, &QCheckBox::clicked, this, [this] { chkOperSegurosClick(); });
    vek::ui::connectGuarded(chkOperVida, &QCheckBox::clicked, this, [this] { chkOperVidaClick(); });
    vek::ui::connectGuarded(btnCancel1, &QPushButton::clicked, this, [this] { btnCancel1Click(); });
}

// Most inputs here are bound to the row. cmbTipoCapital, CbRamo and CbRegiao are not: the texts
// they show differ from the letters stored, so their handlers translate the choice and write it.
void TfrmDadosCadastrais::MontaPaginaDadosBasicos()
{
    using namespace dadoscadastraisempresa_detail;
    QWidget *p = bokDados->CriaPagina(PaginasCadastro::DadosBasicos);
    vek::data::DataSource *src = dm->srcEntidades;
    auto texto = [src](QWidget *pai, const char *nome, const char *campo) {
        return Controle<vek::data::DBEdit>(pai, nome, src, campo);
    };

    auto *ato = new QGroupBox(QStringLiteral("Ato governamental de autorização"), p);
    // In spite of its prefix this is a lookup list and not an edit: EatnID holds the key atnID,
    // and the user sees atnDescricao.
    txtAtoNormativo = Lista(ato, "txtAtoNormativo", src, "EatnID", dm->srcAtosNormativos, "atnID", "atnDescricao");
    txtCartaPatente = texto(ato, "txtCartaPatente", "pdeCartaPatente");
    auto *layAto = new QHBoxLayout(ato);
    layAto->addWidget(txtAtoNormativo, 2);
    layAto->addWidget(new QLabel(QStringLiteral("Nº:"), ato));
    layAto->addWidget(txtCartaPatente, 1);

    txtDataFundacao = Controle<TKERVODBDateEdit>(p, "txtDataFundacao", src, "pdeDataFundacao");
    txtDataAssembleia = Controle<TKERVODBDateEdit>(p, "txtDataAssembleia", src, "pdeDataAssembleia");
    for (QWidget *data : std::initializer_list<QWidget *>{txtDataFundacao, txtDataAssembleia})
        data->setMinimumWidth(110);
    cmbTipoCapital = new QComboBox(p);
    cmbTipoCapital->setObjectName(QStringLiteral("cmbTipoCapital"));
    // cmbTipoCapitalClick stores the first letter of the chosen text, "A" or "F". A new or renamed
    // item must therefore start with the letter meant for the column, and no two items may share
    // one.
    cmbTipoCapital->addItems({QStringLiteral("Aberto"), QStringLiteral("Fechado")});
    // Adding items to an empty combo box selects the first one, so the selection is taken back.
    // Otherwise "Aberto" would be shown before a row has given an answer.
    cmbTipoCapital->setCurrentIndex(-1);
    txtQtdFuncionarios = texto(p, "txtQtdFuncionarios", "pdeQtdFuncionarios");
    txtCapitalSocial = texto(p, "txtCapitalSocial", "pdeValorCapitalSocial");
    // This edit and txtCapitalSocial take turns on the column pdeValorCapitalSocial;
    // PreparaPaginasEmpresa decides which of them has it.
    txtFundoConst = texto(p, "txtFundoConst", "");
    // The captions tell the two amounts apart better than the names do: this one is shown as still
    // in approval, whereas txtCapitalSocial is shown as the approved capital.
    txtCapitalSocialAprov = texto(p, "txtCapitalSocialAprov", "pdeValorCapitalSocialAprov");
    auto *basicos = new QGridLayout;
    const std::initializer_list<std::pair<const char *, QWidget *>> campos = {
        {"Fundação", txtDataFundacao},
        {"Publicação", txtDataAssembleia},
        {"Tipo capital", cmbTipoCapital},
        {"Qtd. funcionários", txtQtdFuncionarios},
        {"Capital social Aprovado", txtCapitalSocial},
        {"Capital social (em Aprovação)", txtCapitalSocialAprov},
        {"Fundo de constituição", txtFundoConst}};
    int n = 0;
    for (const auto &[rotulo, controle] : campos) {
        // Two pairs per row here. The sixth entry has n = 5, so its label goes to row 2, column 2,
        // and its input to column 3; the seventh starts row 3.
        basicos->addWidget(new QLabel(QString::fromUtf8(rotulo), p), n / 2, (n % 2) * 2);
        basicos->addWidget(controle, n / 2, (n % 2) * 2 + 1);
        ++n;
    }
    // Columns 1 and 3 hold the inputs, so they take the spare width and the labels keep their
    // natural size.
    basicos->setColumnStretch(1, 1);
    basicos->setColumnStretch(3, 1);

    grpResponsaveis = new QGroupBox(QStringLiteral("Responsáveis"), p);
    grpResponsaveis->setObjectName(QStringLiteral("grpResponsaveis"));
    auto *layResp = new QGridLayout(grpResponsaveis);
    // Builds one grid row: caption, list of persons, "+" button, caption, registration number. The
    // last three parameters are references to the window's members, which is how the new controls
    // get back to the caller. The three lists share dm->srcPessoas and differ in the column that
    // keeps the chosen pesID.
    auto responsavel = [&](int linha, const QString &rotulo, const char *nomeCaixa, const char *campo,
                           const QString &rotuloRegistro, const char *nomeRegistro, const char *campoRegistro,
                           const char *nomeBotao, vek::data::DBLookupComboBox *&caixa, vek::data::DBEdit *&registro,
                           QToolButton *&botao) {
        caixa = Lista(grpResponsaveis, nomeCaixa, src, campo, dm->srcPessoas, "pesID", "pesRazaoSocial");
        registro = texto(grpResponsaveis, nomeRegistro, campoRegistro);
        botao = new QToolButton(grpResponsaveis);
        botao->setObjectName(QLatin1String(nomeBotao));
        botao->setText(QStringLiteral("+"));
        botao->setToolTip(QStringLiteral("Inclui uma nova pessoa física/jurídica"));
        layResp->addWidget(new QLabel(rotulo, grpResponsaveis), linha, 0);
        layResp->addWidget(caixa, linha, 1);
        layResp->addWidget(botao, linha, 2);
        layResp->addWidget(new QLabel(rotuloRegistro, grpResponsaveis), linha, 3);
        layResp->addWidget(registro, linha, 4);
    };
    responsavel(0, QStringLiteral("Contador:"), "cmbContador", "pesIDContador", QStringLiteral("Registro:"),
                "txtContadorReg", "pdeNumRegContador", "btnIncluiContador", cmbContador, txtContadorReg,
                btnIncluiContador);
    responsavel(1, QStringLiteral("Atuário:"), "cmbAtuario", "pesIDAtuario", QStringLiteral("Nr MIBA:"),
                "txtAtuarioReg", "pdeNumRegAtuario", "btnIncluiAtuario", cmbAtuario, txtAtuarioReg, btnIncluiAtuario);
    responsavel(2, QStringLiteral("Auditor:"), "cmbAuditor", "pesIDAuditor", QStringLiteral("Registro:"),
                "txtAuditorReg", "pdeNumRegAudiInde", "btnIncluiAuditor", cmbAuditor, txtAuditorReg, btnIncluiAuditor);
    layResp->setColumnStretch(1, 1);

    pnlAcoes = new QGroupBox(QStringLiteral("Composição do capital"), p);
    pnlAcoes->setObjectName(QStringLiteral("pnlAcoes"));
    auto *layAcoes = new QGridLayout(pnlAcoes);
    const char *const colunas[] = {"Nac. privada", "Nac. estatal", "Estrangeira"};
    const char *const sufixos[] = {"EmpNacPri", "EmpNacEst", "EmpEstr"};
    // Column 0 is left for the captions of the share types. Each origin of capital spans two
    // columns from 1 + c * 2, so "Estrangeira" (c = 2) covers columns 5 and 6, with "Qtd.:" and
    // "Perc.:" below it.
    for (int c = 0; c < 3; ++c) {
        layAcoes->addWidget(new QLabel(QString::fromUtf8(colunas[c]), pnlAcoes), 0, 1 + c * 2, 1, 2, Qt::AlignCenter);
        layAcoes->addWidget(new QLabel(QStringLiteral("Qtd.:"), pnlAcoes), 1, 1 + c * 2);
        layAcoes->addWidget(new QLabel(QStringLiteral("Perc.:"), pnlAcoes), 1, 2 + c * 2);
    }
    for (int linha = 0; linha < 2; ++linha) {
        const bool ordinarias = linha == 0;
        layAcoes->addWidget(
            new QLabel(ordinarias ? QStringLiteral("Ações ordinárias") : QStringLiteral("Ações preferenciais"), pnlAcoes),
            2 + linha, 0);
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 2; ++k) {
                const bool quantidade = k == 0;
                // The column name is put together from three parts. Preferred shares (linha = 1),
                // foreign (c = 2), quantity (k = 0) give "pdeQtdAcPrefEmpEstr"; the control takes
                // the same name with "txt" in place of "pde".
                const QString campo = QStringLiteral("pde%1%2%3")
                                          .arg(quantidade ? QStringLiteral("Qtd") : QStringLiteral("Per"),
                                               ordinarias ? QStringLiteral("AcOrd") : QStringLiteral("AcPref"),
                                               QLatin1String(sufixos[c]));
                auto *e = vek::data::createBound<vek::data::DBEdit>(pnlAcoes, QStringLiteral("txt") + campo.mid(3), src,
                                                                    campo);
                e->setAlignment(Qt::AlignRight);
                // The formula numbers the inputs from 0 to 11 without gaps: linha = 1, c = 2, k =
                // 0 gives 6 + 4 + 0 = 10. PreparaPaginasEmpresa goes through the whole array
                // without a null test, so the loop bounds and the size of edtAcoes must change
                // together.
                edtAcoes[size_t(linha * 6 + c * 2 + k)] = e;
                layAcoes->addWidget(e, 2 + linha, 1 + c * 2 + k);
            }
    }

    auto *abertura = new QGroupBox(QStringLiteral("Premios Sinistros Retidos - Abertura por"), p);
    CbRamo = new QComboBox(abertura);
    CbRamo->setObjectName(QStringLiteral("CbRamo"));
    CbRegiao = new QComboBox(abertura);
    CbRegiao->setObjectName(QStringLiteral("CbRegiao"));
    for (QComboBox *c : {CbRamo, CbRegiao}) {
        // The position carries the meaning: MostraSimNao and GravaAbertura treat index 0 as "S"
        // and index 1 as "N", so the order must not change.
        c->addItems({QStringLiteral("1. Sim"), QStringLiteral("2. Não")});
        c->setCurrentIndex(-1);
    }
    auto *layAbertura = new QHBoxLayout(abertura);
    layAbertura->addWidget(new QLabel(QStringLiteral("Ramo"), abertura));
    layAbertura->addWidget(CbRamo);
    layAbertura->addWidget(new QLabel(QStringLiteral("Região"), abertura));
    layAbertura->addWidget(CbRegiao);
    layAbertura->addStretch(1);

    btnCancel3 = controles::Botao(p, "btnCancel3", QStringLiteral("&Desfazer"),
                                  QStringLiteral("Voltar a última ação feita na tela"));
    auto *lay = new QVBoxLayout(p);
    lay->addWidget(ato);
    lay->addLayout(basicos);
    lay->addWidget(grpResponsaveis);
    lay->addWidget(pnlAcoes);
    lay->addWidget(abertura);
    lay->addStretch(1);
    lay->addLayout(controles::LinhaBotoes({}, {btnCancel3}));

    // activated comes from a choice by the user and not from setCurrentIndex, so filling the three
    // boxes from code does not write to the row.
    vek::ui::connectGuarded(cmbTipoCapital, &QComboBox::activated, this, [this] { cmbTipoCapitalClick(); });
    vek::ui::connectGuarded(CbRamo, &QComboBox::activated, this, [this] { CbRamoClick(); });
    vek::ui::connectGuarded(CbRegiao, &QComboBox::activated, this, [this] { CbRegiaoClick(); });
    vek::ui::connectGuarded(btnCancel3, &QPushButton::clicked, this, [this] { btnCancel3Click(); });
    vek::ui::connectGuarded(btnIncluiContador, &QToolButton::clicked, this,
                            [this] { IncluiResponsavel(cmbContador, QStringLiteral("pesIdContador")); });
    vek::ui::connectGuarded(btnIncluiAtuario, &QToolButton::clicked, this,
                            [this] { IncluiResponsavel(cmbAtuario, QStringLiteral("pesIdAtuario")); });
    vek::ui::connectGuarded(btnIncluiAuditor, &QToolButton::clicked, this,
                            [this] { IncluiResponsavel(cmbAuditor, QStringLiteral("pesIdAuditor")); });
}

// --- editable state ----------------------------------------------------------------------

void TfrmDadosCadastrais::PreparaPaginasEmpresa()
{
    using namespace dadoscadastraisempresa_detail;
    // The enabled states below depend on the current market and on entFinsLucrativos. Without an
    // open row fins stays empty and counts as not "S". pnlTipoSociedadeChange runs this method
    // again, since its change affects the share breakdown and the capital inputs.
    const int m = MercadoAtual;
    const vek::data::DataSet &e = *dm->tblEntidades;
    const QString fins = LinhaAberta(e) ? e.fieldByName(QStringLiteral("entFinsLucrativos")).asString() : QString();
    pnlTipoSociedade->setEnabled(m == 1);

    const bool dpvat = m == 2;
    grpDPVAT->setEnabled(dpvat);
    // Outside market 2 the inputs are greyed here. In market 2 their colours are left alone,
    // because they depend on the two check boxes and AplicaCaixasDPVAT sets them.
    if (!dpvat)
        for (QWidget *c : std::initializer_list<QWidget *>{txtNumProcesso, txtCarta, SDBDataEntradaDPVAT,
                                                           SDBDEDataInicioDPVAT, SDBDataSaidaDPVAT})
            AplicaCorEdicao(c, false);

    CbRamo->setEnabled(m == 3);
    CbRegiao->setEnabled(m == 3);

    // The breakdown closes when both conditions hold: market 1 with "S" closes it, while market 1
    // with "C" or market 3 with "S" leaves it open.
    const bool acoes = !(m == 1 && fins == QLatin1String("S"));
    pnlAcoes->setEnabled(acoes);
    for (vek::data::DBEdit *c : edtAcoes)
        AplicaCorEdicao(c, acoes && !c->isReadOnly());

    // One column, pdeValorCapitalSocial, serves two inputs. With "S" it belongs to txtFundoConst,
    // otherwise to txtCapitalSocial, whatever the market. ligado is the input that gets the column
    // and livre the one that gives it up.
    const bool capital = fins != QLatin1String("S");
    QLineEdit *ligado = capital ? txtCapitalSocial : txtFundoConst;
    QLineEdit *livre = capital ? txtFundoConst : txtCapitalSocial;
    // The column is taken away before the text is cleared, so that emptying the unused input is
    // not an edit of pdeValorCapitalSocial. The cast holds because both candidates were created as
    // DBEdit.
    static_cast<vek::data::DBEdit *>(livre)->setDataField(QString());
    livre->clear();
    Libera(livre, false);
    auto *edicao = static_cast<vek::data::DBEdit *>(ligado);
    // Binding and opening happen just when the column changes hands. An input that already has a
    // column keeps the enabled and read-only state it had.
    if (edicao->dataField().isEmpty()) {
        edicao->setDataField(QStringLiteral("pdeValorCapitalSocial"));
        Libera(edicao, true);
    }
}

void TfrmDadosCadastrais::HabilitaResponsaveis()
{
    // Markets 4 and 8 close the whole group. The colours are set one by one, since disabling a
    // group box does not go through AplicaCorEdicao.
    const bool livre = MercadoAtual != 4 && MercadoAtual != 8;
    grpResponsaveis->setEnabled(livre);
    for (QWidget *c : std::initializer_list<QWidget *>{cmbContador, cmbAtuario, cmbAuditor, txtContadorReg, txtAtuarioReg,
                                                       txtAuditorReg, txtCapitalSocialAprov})
        AplicaCorEdicao(c, livre);
    // This amount lies outside grpResponsaveis, so disabling the group does not reach it.
    txtCapitalSocialAprov->setEnabled(livre);
}

// --- DPVAT ------------------------------------------------------------------------------

// The boxes show the row; the inputs follow the boxes. Nothing of the row changes.
void TfrmDadosCadastrais::MostraDPVAT()
{
    using namespace dadoscadastraisempresa_detail;
    const vek::data::DataSet &e = *dm->tblEntidades;
    // During an insert the boxes keep what they show, and just the inputs are brought into line
    // with them.
    if (LinhaAberta(e) && e.state() != vek::data::DataSetState::Insert) {
        CbDPVAT->setChecked(e.fieldByName(QStringLiteral("entDPVAT")).asBoolean());
        // The state of cbTermo is not read from a column of its own; TermoAdesao derives it from
        // the text in entProcessoDPVAT.
        cbTermo->setChecked(TermoAdesao(e.fieldByName(QStringLiteral("entProcessoDPVAT")).asString()));
    }
    AplicaCaixasDPVAT();
}

void TfrmDadosCadastrais::AplicaCaixasDPVAT()
{
    using namespace dadoscadastraisempresa_detail;
    // The two boxes give three cases. With DPVAT off, everything below it is closed and the term
    // box is cleared. With DPVAT alone, the dates, process number and letter are open. With both
    // checked, just the dates stay open and the caption reads "Termo:".
    const bool dpvat = CbDPVAT->isChecked();
    if (!dpvat)
        cbTermo->setChecked(false);
    cbTermo->setEnabled(dpvat);
    for (QWidget *c : std::initializer_list<QWidget *>{SDBDataEntradaDPVAT, SDBDEDataInicioDPVAT, SDBDataSaidaDPVAT})
        Libera(c, dpvat);
    // Read after the term box may have been cleared above; an earlier reading could leave the
    // caption at "Termo:" with DPVAT off.
    const bool termo = cbTermo->isChecked();
    lblNumProcesso->setText(termo ? QStringLiteral("Termo:") : QStringLiteral("Processo:"));
    Libera(txtNumProcesso, dpvat && !termo);
    Libera(txtCarta, dpvat && !termo);
}

void TfrmDadosCadastrais::CbDPVATClick()
{
    using namespace dadoscadastraisempresa_detail;
    vek::data::DataSet &e = *dm->tblEntidades;
    if (!LinhaAberta(e))
        return;
    // The row is the business of MarcaDPVAT, since AplicaCaixasDPVAT touches widgets only. If the
    // latter clears cbTermo, cbTermoClick does not run, because setChecked emits no clicked.
    MarcaDPVAT(e, CbDPVAT->isChecked());
    AplicaCaixasDPVAT();
}

void TfrmDadosCadastrais::cbTermoClick()
{
    using namespace dadoscadastraisempresa_detail;
    vek::data::DataSet &e = *dm->tblEntidades;
    if (!LinhaAberta(e))
        return;
    // The states of both boxes are passed, and this happens before AplicaCaixasDPVAT has a chance
    // to change cbTermo.
    MarcaTermoDPVAT(e, cbTermo->isChecked(), CbDPVAT->isChecked());
    AplicaCaixasDPVAT();
}

// --- undo --------------------------------------------------------------------------------

void TfrmDadosCadastrais::btnCancel2Click()
{
    vek::data::DataSet &e = *dm->tblEntidades;
    // The three pages edit one row, so this drops pending changes made on the other two pages as
    // well. The test avoids a cancel when nothing is being edited.
    if (e.isEditing())
        e.cancel();
    // The DPVAT boxes are not bound to the row and would keep the abandoned choice, so they are
    // read from it again.
    MostraDPVAT();
}

void TfrmDadosCadastrais::btnCancel1Click()
{
    if (dm->tblEntidades->isEditing())
        dm->tblEntidades->cancel();
}

void TfrmDadosCadastrais::btnCancel3Click()
{
    if (dm->tblEntidades->isEditing())
        dm->tblEntidades->cancel();
}

// --- country -----------------------------------------------------------------------------

void TfrmDadosCadastrais::AjustaEnderecoPais()
{
    using namespace dadoscadastraisempresa_detail;
    vek::data::DataSet &e = *dm->tblEntidades;
    if (!LinhaAberta(e))
        return;
    const QVariant pais = e.fieldByName(QStringLiteral("entpais")).value();
    // Without a country there is nothing to decide: the mask and the inputs stay as they are.
    if (vek::sql::toInt(pais) == 0)
        return;
    vek::data::Field &cep = e.fieldByName(QStringLiteral("entCEP"));
    // For a foreign address the postal code and the state do not apply. The row goes into edit,
    // both columns are emptied and cmbUF is closed. The mask goes before the value is cleared.
    if (EnderecoEstrangeiro(pais, EmpresaAtual)) {
        e.edit();
        cep.setEditMask(QString());
        cep.clear();
        Libera(cmbUF, false);
        e.fieldByName(QStringLiteral("ufSigla")).clear();
        if (e.isEditing()) {
            Libera(txtEstEstrangeiro, true);
            Libera(txtDDD, true);
        }
    } else {
        // The domestic side changes the mask and the controls but no column, and it does not call
        // edit(), so showing such a row leaves its data untouched.
        cep.setEditMask(MascaraCEP);
        Libera(txtCEP, true);
        Libera(cmbUF, true);
        if (e.isEditing())
            Libera(txtEstEstrangeiro, false);
    }
    // The mask was set on the field and not on txtCEP itself. The link is reset last, once mask
    // and value are settled, so that the input shows both.
    txtCEP->dataLink().reset();
}

void TfrmDadosCadastrais::dblkcbbentpaisClick()
{
    using namespace dadoscadastraisempresa_detail;
    AjustaEnderecoPais();
    vek::data::DataSet &e = *dm->tblEntidades;
    if (!LinhaAberta(e))
        return;
    // The key 29 is taken as Brazil. It closes txtEstEstrangeiro and txtDDI and sends the focus to
    // txtEMail; any other key opens both and sends the focus to txtDDI.
    const bool brasil = vek::sql::toInt(dblkcbbentpais->keyValue()) == 29;
    Libera(txtEstEstrangeiro, !brasil);
    // This must come before setFocus, because Qt does not give the focus to a disabled widget.
    Libera(txtDDI, !brasil);
    (brasil ? static_cast<QWidget *>(txtEMail) : txtDDI)->setFocus();
    // Both columns are emptied on a change of country in either direction, so a code or state
    // typed for the previous country does not stay in the row.
    e.edit();
    e.fieldByName(QStringLiteral("entDDI")).clear();
    e.fieldByName(QStringLiteral("entEstEstrangeiro")).clear();
}

// --- company type and operations ---------------------------------------------------------

void TfrmDadosCadastrais::pnlTipoSociedadeChange()
{
    using namespace dadoscadastraisempresa_detail;
    // While the row is being refreshed by code a change is not the user's choice, so it brings up
    // no message and rebuilds no menus.
    if (AtualizandoEntidade)
        return;
    vek::data::DataSet &e = *dm->tblEntidades;
    if (!LinhaAberta(e))
        return;
    vek::data::Field &fins = e.fieldByName(QStringLiteral("entFinsLucrativos"));
    // A company with shareholders recorded for the current month cannot be turned into "S". The
    // user gets a message with just an Ok button, and the row goes back to "C".
    if (fins.asString() == QLatin1String("S") && ExistemAcionistas(*e.connection(), EmpresaAtual, MesAnoAtual)) {
        vek::ui::messageBox(MsgSemFinsComAcionistas, vek::ui::MessageType::Confirmation, vek::ui::Buttons::Ok, {}, this);
        e.edit();
        fins.setValue(QStringLiteral("C"));
    }
    // fins refers to the field itself, so the text read here is already "C" if the choice was
    // refused above. Without a main window the menus are skipped, but the pages are still
    // prepared.
    if (TServicosPrincipal *principal = Principal())
        principal->MontaMenus(chkOperSeguros->isChecked(), chkOperPrevidencia->isChecked(),
                              chkOperPrevidenciaBlq->isChecked(), fins.asString() != QLatin1String("S"),
                              chkOperVida->isChecked(), chkOperPGBL->isChecked(), chkOperVGBL->isChecked());
    // Comes last so that it sees the final value of entFinsLucrativos, after a possible return to
    // "C".
    PreparaPaginasEmpresa();
}

void TfrmDadosCadastrais::chkOperSegurosClick()
{
    using namespace dadoscadastraisempresa_detail;
    const vek::data::DataSet &e = *dm->tblEntidades;
    if (AtualizandoEntidade || !LinhaAberta(e))
        return;
    // MontaMenus takes seven bools by position, in an order that is not that of the page, and the
    // compiler would accept two of them swapped. The operations come from the check boxes, which
    // already have their new state when clicked arrives; the type of company comes from the row.
    if (TServicosPrincipal *principal = Principal())
        principal->MontaMenus(chkOperSeguros->isChecked(), chkOperPrevidencia->isChecked(),
                              chkOperPrevidenciaBlq->isChecked(),
                              e.fieldByName(QStringLiteral("entFinsLucrativos")).asString() != QLatin1String("S"),
                              chkOperVida->isChecked(), chkOperPGBL->isChecked(), chkOperVGBL->isChecked());
}

void TfrmDadosCadastrais::chkOperVidaClick()
{
    using namespace dadoscadastraisempresa_detail;
    if (AtualizandoEntidade)
        return;
    // Rebuilds the menus first. That method makes its own tests, so the row has to be checked
    // again here before going on.
    chkOperSegurosClick();
    if (!LinhaAberta(*dm->tblEntidades))
        return;
    RecargaSuspensa = true;
    // RecargaSuspensa is up just while ReverificaFormularios runs, and the guard lowers it even if
    // that call throws. It sets false instead of restoring the former value, so the section is not
    // meant to be nested.
    const auto fim = qScopeGuard([this] { RecargaSuspensa = false; });
    TFormVEK::ReverificaFormularios(EmpresaAtual, MesAnoAtual);
}

// --- capital type and the breakdown of retained premiums ----------------------------------

void TfrmDadosCadastrais::cmbTipoCapitalClick()
{
    using namespace dadoscadastraisempresa_detail;
    // A choice made while the data module is loading must not put the row into edit.
    if (dm->Carregando)
        return;
    vek::data::DataSet &e = *dm->tblEntidades;
    if (!LinhaAberta(e) || cmbTipoCapital->currentIndex() < 0)
        return;
    e.edit();
    // Stores "A" for "Aberto" and "F" for "Fechado".
    e.fieldByName(QStringLiteral("pdeTipoCapital")).setValue(cmbTipoCapital->currentText().left(1));
}

namespace dadoscadastraisempresa_detail {

// Quadro 91 depends on the breakdown: its rows go when the user agrees;
// otherwise both boxes show the row's answers again.
void VerificaPremiosRetidos(vek::data::DataSet &e, QComboBox *ramo, QComboBox *regiao, QWidget *janela)
{
    vek::sql::Connection &db = *e.connection();
    // Without retained premium rows for this company and month there is nothing to lose, so the
    // user is not asked.
    if (!ExistemPremiosRetidos(db, EmpresaAtual, MesAnoAtual))
        return;
    if (vek::ui::messageBox(MsgExclusaoPremiosRetidos, vek::ui::MessageType::Confirmation, vek::ui::Buttons::YesNo, {},
                            janela)
        == vek::ui::Answer::Yes) {
        ExcluiPremiosRetidos(db, EmpresaAtual, MesAnoAtual);
    } else {
        // Both boxes are reset, so the function need not know which one was clicked. The caller
        // then writes the restored answer: with "S" in the row and "2. Não" refused, the box
        // returns to index 0 and "S" is written again.
        MostraSimNao(ramo, e.fieldByName(QStringLiteral("entAbRamo")).asString());
        MostraSimNao(regiao, e.fieldByName(QStringLiteral("entAbRegiao")).asString());
    }
}

void GravaAbertura(vek::data::DataSet &e, QComboBox *caixa, const char *coluna)
{
    e.edit();
    e.fieldByName(QLatin1String(coluna))
        .setValue(caixa->currentIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N"));
}

} // namespace dadoscadastraisempresa_detail

void TfrmDadosCadastrais::CbRamoClick()
{
    using namespace dadoscadastraisempresa_detail;
    vek::data::DataSet &e = *dm->tblEntidades;
    if (!LinhaAberta(e))
        return;
    // Must run before GravaAbertura: a refusal restores the boxes from the row, which has to hold
    // the old answer still. Writing first would make the new answer the one restored.
    VerificaPremiosRetidos(e, CbRamo, CbRegiao, this);
    GravaAbertura(e, CbRamo, "entAbRamo");
}

void TfrmDadosCadastrais::CbRegiaoClick()
{
    using namespace dadoscadastraisempresa_detail;
    vek::data::DataSet &e = *dm->tblEntidades;
    if (!LinhaAberta(e))
        return;
    // The same order as in CbRamoClick, for the same reason; just the region column is written
    // afterwards.
    VerificaPremiosRetidos(e, CbRamo, CbRegiao, this);
    GravaAbertura(e, CbRegiao, "entAbRegiao");
}

// --- responsible persons -----------------------------------------------------------------

void TfrmDadosCadastrais::IncluiResponsavel(vek::data::DBLookupComboBox *caixa, const QString &coluna)
{
    // Copies are passed, so EmpresaAtual and MesAnoAtual keep their values whatever the call does
    // with its arguments. pesID comes back with the key of the new person.
    QString empresa = EmpresaAtual;
    QDate mes = MesAnoAtual;
    qint64 pesID = 0;
    // If no person was added, the list and the row stay as they were.
    if (!IncluiNovaPessoa(empresa, mes, pesID, QStringLiteral("F")))
        return;
    // The list is loaded again before the key is set; until then it has no entry for the new
    // person, and caixa could not show the name.
    CarregaPessoasFisicas();
    caixa->setKeyValue(pesID);
    vek::data::DataSet &e = *dm->tblEntidades;
    e.edit();
    // The key is also written to the row directly, so the column does not depend on the list
    // passing on a value set by code.
    e.fieldByName(coluna).setValue(pesID);
}
