/*
 * Builds the modal contract editor and moves a contract between the database, its controls and the
 * store. The constructor creates the tab pages and gives each grid its SQL from the descriptor g_,
 * so the same code serves both generations. CarregaContrato refills the grids from the key of the
 * current row and then reapplies the rules that set control states; FormShow and navigation both
 * go through it. VerificaGravacao gathers what was typed, has it checked step by step, and hands
 * the row's post and the grid saves to GravaContratoEDetalhes. The participation matrix lives in
 * participacoes_, outside the data set, so its changes are reported and marked as stored
 * separately.
 */
#include "reinsurance/CadContratosRsg.h"
#include "reinsurance/CadContratosRsgComum.h"

#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVODBGrid.h"
#include "frame/KERVOEdits.h"
#include "frame/KERVOGrid.h"
#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Dialogs.h"
#include "validation/ProcessaValidacao.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <tuple>

// --- the editor ----------------------------------------------------------------------

TfrmCadContratosRsgDet::TfrmCadContratosRsgDet(QWidget *owner) : TfrmCadContratosRsgDet(owner, GeracaoPorRamo()) {}

TfrmCadContratosRsgRDet::TfrmCadContratosRsgRDet(QWidget *owner) : TfrmCadContratosRsgDet(owner, GeracaoPorGrupo())
{
    // Runs after the shared constructor and so replaces the object name set there; everything else
    // that differs comes from the descriptor.
    setObjectName(QStringLiteral("frmCadContratosRsgRDet"));
}

// Both editors end up here. g_ is kept as a reference, so the descriptor must outlive the window.
TfrmCadContratosRsgDet::TfrmCadContratosRsgDet(QWidget *owner, const TGeracaoContratos &g)
    : TfrmNovoModelCadDetalhe(owner), g_(g)
{
    setObjectName(QStringLiteral("frmCadContratosRsgDet"));
    setWindowTitle(QStringLiteral("Contratos de Resseguros"));
    QuadroBase = g_.QuadroBase;
    FechaAoGravar = true;
    VerificacoesBase = true;

    txtNumero = AdicionaCampo<vek::data::DBEdit>(QStringLiteral("txtNumero"), QStringLiteral("Código do contrato:"),
                                                 QStringLiteral("crsNumero"));
    cmbTipContrato = new QComboBox(pnlCampos);
    cmbTipContrato->setObjectName(QStringLiteral("cmbTipContrato"));
    cmbTipContrato->addItems({QStringLiteral("Repasse"), QStringLiteral("Aceite")});
    // No type is shown as chosen until MostraTipo sets one from the row or the market.
    cmbTipContrato->setCurrentIndex(-1);
    layCampos->addRow(QStringLiteral("Tipo de Contrato"), cmbTipContrato);
    // The pages come first because ConfiguraGrades sets queries on the grids that they create.
    CriaPaginas();
    ConfiguraGrades();
    const QString tabela = QString::fromLatin1(g_.Contratos);
    // These registrations name the controls by their object names, so renaming "chkPais",
    // "chkExterior" or "grpOperacao" in CriaCobertura means renaming it here too. The table comes
    // from the descriptor.
    RegistraCampo(QStringLiteral("chkPais"), tabela, QStringLiteral("crsambitocoberturapais"), QStringLiteral("País"), 0);
    RegistraCampo(QStringLiteral("chkExterior"), tabela, QStringLiteral("crsAmbitoCoberturaExterior"),
                  QStringLiteral("Exterior"), 0);
    RegistraCampo(QStringLiteral("grpOperacao"), tabela, QStringLiteral("crsoperacao"), QStringLiteral("Operação"), 0);
    // Each kind's box is its catalogue field.
    grpTipoResseguro->AfterEachLoad = [this](QWidget *caixa) {
        // The name and title are read from the source's current row, so this works only while the
        // source stands on the kind whose box was just loaded.
        vek::data::DataSet *fonte = grpTipoResseguro->ParamSQLSource();
        RegistraCampo(caixa->objectName(), QString::fromLatin1(g_.Tipos),
                      fonte->fieldByName(QStringLiteral("cmpNome")).asString(),
                      fonte->fieldByName(QStringLiteral("cmpTitulo")).asString(), 0);
    };
    // activated is emitted for a choice by the user and not for setCurrentIndex, so MostraTipo can
    // set the type without running TipoContratoMudou, which may delete stored rows.
    connect(cmbTipContrato, &QComboBox::activated, this, [this](int i) {
        vek::ui::runGuarded([&] { TipoContratoMudou(i); }, this);
    });
    // Wide enough for every page's tab caption.
    resize(780, 600);
}

TfrmCadContratosRsgDet::~TfrmCadContratosRsgDet() = default;

// Only the id comes from the row; company and month are the current ones, and without a data set
// the id is 0. During an insert the id is assigned late in VerificaGravacao, so a key taken before
// that point must be taken again.
TChaveContrato TfrmCadContratosRsgDet::Chave() const
{
    const int id = Dados() ? int(Dados()->fieldByName(QStringLiteral("crsID")).asInteger()) : 0;
    return {EmpresaAtual, MesAnoAtual, id};
}

// The index is also the stored value of crsCessaoAceite: 0 is "Repasse", 1 is "Aceite". Reordering
// the combo's items would change the meaning of stored contracts. With nothing chosen the index is
// -1 and the answer is false.
bool TfrmCadContratosRsgDet::Aceite() const
{
    return cmbTipContrato->currentIndex() == 1;
}

// Answers from the radio button, not from crsRamosCobertura; CarregaContrato brings the two into
// line on each load.
bool TfrmCadContratosRsgDet::Global() const
{
    return rdbGlobal->isChecked();
}

// Gives -1 for a page that is not in the tab widget at the moment. Going by the page pointer keeps
// callers independent of the tab order.
int TfrmCadContratosRsgDet::IndicePagina(QWidget *pagina) const
{
    return bokResseguros->indexOf(pagina);
}

// Creates the pages first and adds them as tabs at the end, so the order of the addTab calls alone
// decides what the user sees. Two tabs share the caption PaginaItens: tabRamos, whose rows carry
// two amounts, and TabRamosGlobais, whose rows are only ticked.
void TfrmCadContratosRsgDet::CriaPaginas()
{
    bokResseguros = new QTabWidget(pnlCampos);
    bokResseguros->setObjectName(QStringLiteral("bokResseguros"));
    layCampos->addRow(bokResseguros);
    tabExtras = CriaCobertura();
    tabContratos = CriaInformacoes();

    auto pagina = [this](const char *nome) {
        auto *p = new QWidget;
        p->setObjectName(QLatin1String(nome));
        // A layout built with the page as its parent installs itself there, which is why the code
        // below can use layout() without a check. The page gets its own parent when it is added as
        // a tab.
        new QVBoxLayout(p);
        return p;
    };
    tabRamos = pagina("tabRamos");
    tabRamos->layout()->addWidget(new QLabel(QString::fromUtf8(g_.RelacaoPorItens), tabRamos));
    grpRamosSelecionados = new TKERVODBCtrlGridVEKTipo5(tabRamos);
    grpRamosSelecionados->setObjectName(QStringLiteral("grpRamosSelecionados"));
    tabRamos->layout()->addWidget(grpRamosSelecionados);

    TabRamosGlobais = pagina("TabRamosGlobais");
    TabRamosGlobais->layout()->addWidget(new QLabel(QString::fromUtf8(g_.RelacaoGlobal), TabRamosGlobais));
    grpRamosSelecionadosGlobais = new TKERVODBCtrlGridVEKTipo2(TabRamosGlobais);
    grpRamosSelecionadosGlobais->setObjectName(QStringLiteral("grpRamosSelecionadosGlobais"));
    TabRamosGlobais->layout()->addWidget(grpRamosSelecionadosGlobais);

    tabResseguradoras = pagina("tabResseguradoras");
    // The limit month is included: August 2008 shows "Resseguradoras" and three types, September
    // 2008 shows "Companhias" and adds <S>. The choice is made when the window is built and
    // governs the label, the legend and the tab caption together.
    const bool desde2008 = MesAnoAtual >= Setembro2008;
    lblTipoResseguradoras = new QLabel(desde2008 ? QStringLiteral("Tipo - Companhias") : QStringLiteral("Tipo - Resseguradoras"),
                                       tabResseguradoras);
    tabResseguradoras->layout()->addWidget(lblTipoResseguradoras);
    grpResseguradoras = new TKERVODBCtrlGridVEKTipo2(tabResseguradoras);
    grpResseguradoras->setObjectName(QStringLiteral("grpResseguradoras"));
    tabResseguradoras->layout()->addWidget(grpResseguradoras);
    const QString legenda =
        desde2008 ? QStringLiteral("Tipos:  <A> - Admitidas     <E> - Eventuais     <L> - Locais     <S> - Seguradoras")
                  : QStringLiteral("Tipos:  <A> - Admitidas     <E> - Eventuais     <L> - Locais");
    lblLegenda = new QLabel(legenda, tabResseguradoras);
    lblLegenda->setTextFormat(Qt::PlainText);   // "<A>" is text, not markup
    tabResseguradoras->layout()->addWidget(lblLegenda);

    tabParticipacao = CriaParticipacao();
    // The label is created inside CriaParticipacao, so its text can only be set after that call.
    lblLegendaParticipacao->setText(legenda);

    tabTransferencias = pagina("tabTransferencias");
    // The order of addWidget fixes the indexes of the stack: 0 is the grid, 1 the message that
    // there are no cancelled contracts.
    bokTransferencias = new QStackedWidget(tabTransferencias);
    bokTransferencias->setObjectName(QStringLiteral("bokTransferencias"));
    grpTransferencias = new TKERVODBCtrlGridVEKTipo5(bokTransferencias);
    grpTransferencias->setObjectName(QStringLiteral("grpTransferencias"));
    bokTransferencias->addWidget(grpTransferencias);
    bokTransferencias->addWidget(new QLabel(QStringLiteral("Não existem contratos cancelados."), bokTransferencias));
    tabTransferencias->layout()->addWidget(bokTransferencias);

    bokResseguros->addTab(tabExtras, QStringLiteral("Cobertura"));
    bokResseguros->addTab(tabContratos, QStringLiteral("Informações adicionais"));
    bokResseguros->addTab(tabRamos, QString::fromUtf8(g_.PaginaItens));
    bokResseguros->addTab(TabRamosGlobais, QString::fromUtf8(g_.PaginaItens));
    bokResseguros->addTab(tabResseguradoras, desde2008 ? QStringLiteral("Companhias") : QStringLiteral("Resseguradoras"));
    bokResseguros->addTab(tabParticipacao, QStringLiteral("Participação"));
    bokResseguros->addTab(tabTransferencias, QStringLiteral("Transferências"));
    // The matrix is drawn when its tab is opened rather than on each load. If the tab is already
    // open, no change is signalled, so CarregaContrato draws it itself.
    connect(bokResseguros, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == IndicePagina(tabParticipacao))
            vek::ui::runGuarded([this] { ExibeParticipacoes(); }, this);
    });
}

namespace cadcontratosrsg_detail {

// Creates a control of class C, binds it to one field of the contract row and adds it as a
// labelled row. C needs a constructor taking the parent, plus setDataSource and setDataField. The
// control is returned so that callers can go on setting it up or keep it in a member.
template <class C>
C *Campo(QWidget *pai, QFormLayout *lay, vek::data::DataSource *ds, const char *nome, const QString &rotulo,
         const char *campo)
{
    auto *c = new C(pai);
    c->setObjectName(QLatin1String(nome));
    c->setDataSource(ds);
    c->setDataField(QLatin1String(campo));
    lay->addRow(rotulo, c);
    return c;
}

// A check box carries its own text, so it takes the whole form row and has no label beside it.
vek::data::DBCheckBox *Marca(QWidget *pai, QFormLayout *lay, vek::data::DataSource *ds, const char *nome,
                             const QString &texto, const char *campo)
{
    auto *c = new vek::data::DBCheckBox(texto, pai);
    c->setObjectName(QLatin1String(nome));
    c->setDataSource(ds);
    c->setDataField(QLatin1String(campo));
    lay->addRow(c);
    return c;
}

// campo is the contract's field that receives the key; chave and mostra are columns of the list.
// For the broker, the contract stores in brkId the rssId of the chosen row while the user sees its
// rssNome.
vek::data::DBLookupComboBox *Lista(QWidget *pai, QFormLayout *lay, vek::data::DataSource *ds, const char *nome,
                                   const QString &rotulo, const char *campo, vek::data::DataSource *lista,
                                   const char *chave, const char *mostra)
{
    auto *c = Campo<vek::data::DBLookupComboBox>(pai, lay, ds, nome, rotulo, campo);
    c->setList(lista, QLatin1String(chave), QLatin1String(mostra));
    return c;
}

// A page of fields, one per row, in two columns side by side so that the
// window fits a 1024x768 screen; the tab order runs down the left column first.
std::tuple<QWidget *, QFormLayout *, QFormLayout *> PaginaCampos(const char *nome)
{
    auto *p = new QWidget;
    p->setObjectName(QLatin1String(nome));
    auto *colunas = new QHBoxLayout(p);
    auto *esquerda = new QFormLayout, *direita = new QFormLayout;
    colunas->addLayout(esquerda, 1);
    // The gap takes a place of its own in the layout: the left column is item 0, the gap item 1
    // and the right column item 2. CriaInformacoes relies on these indexes when it changes the
    // stretch.
    colunas->addSpacing(12);
    colunas->addLayout(direita, 1);
    return {p, esquerda, direita};
}

} // namespace cadcontratosrsg_detail

// Creates the coverage page, with the contract's amounts on the left and the grid of kinds on the
// right. Most controls are bound to the row, but the two coverage radio buttons are not: they are
// set in CarregaContrato and answered in CoberturaClicada.
QWidget *TfrmCadContratosRsgDet::CriaCobertura()
{
    namespace D = cadcontratosrsg_detail;
    const auto [p, lay, lay2] = D::PaginaCampos("tabExtras");
    auto *ds = DataSource1;
    grpOperacao = D::Campo<vek::data::DBRadioGroup>(p, lay, ds, "grpOperacao", QStringLiteral("Operação"), "crsOperacao");
    grpOperacao->setItems({QStringLiteral("Contrato"), QStringLiteral("Facultativo")});
    // Captions and stored values pair up by position, so "Contrato" is stored as C and
    // "Facultativo" as F. A new option has to be added to both lists at the same place.
    grpOperacao->setValues({QStringLiteral("C"), QStringLiteral("F")});
    grpOperacao->setColumns(2);
    // Both sides are reduced to true or false before they are compared, so a flag stored as -1
    // still matches a parameter of 1. The parameter has no value yet; AbreListas gives it one
    // before opening the query.
    dsMoedas = new vek::data::DataSource(cadcontratosrsg_detail::Consulta(this,
        QStringLiteral("SELECT moeCodigo, moeSimbolo FROM Moedas WHERE (moeContrEstr <> 0) = (:MOECONTRESTR <> 0) ORDER BY moeOrdem")), this);
    dsCoberturas = new vek::data::DataSource(cadcontratosrsg_detail::Consulta(this,
        QStringLiteral("SELECT tcrID, tcrNome FROM TiposCoberturaResseguro")), this);
    cmbMoedaContrato = D::Lista(p, lay, ds, "cmbMoedaContrato", QStringLiteral("Moeda:"), "moeCodigo", dsMoedas, "moeCodigo", "moeSimbolo");
    D::Campo<vek::data::DBEdit>(p, lay, ds, "txtPremioEstimado", QStringLiteral("Prêmio estimado:"), "crsPremioEstimado")->setMaxChars(14);
    cmbTiposCoberturaResseguro = D::Lista(p, lay, ds, "cmbTiposCoberturaResseguro", QStringLiteral("Base indenitária"), "tcrID",
                                       dsCoberturas, "tcrID", "tcrNome");
    D::Marca(p, lay, ds, "chkPais", QStringLiteral("País"), "crsAmbitoCoberturaPais");
    D::Marca(p, lay, ds, "chkExterior", QStringLiteral("Exterior"), "crsAmbitoCoberturaExterior");
    auto *grpRamosCobertos = new QGroupBox(QString::fromUtf8(g_.ItensCobertos), p);
    grpRamosCobertos->setObjectName(QStringLiteral("grpRamosCobertos"));
    auto *lr = new QHBoxLayout(grpRamosCobertos);
    rdbPorRamos = new QRadioButton(QString::fromUtf8(g_.RotuloPorItens), grpRamosCobertos);
    rdbPorRamos->setObjectName(QStringLiteral("rdbPorRamos"));
    rdbGlobal = new QRadioButton(QStringLiteral("Cobertura global da carteira"), grpRamosCobertos);
    rdbGlobal->setObjectName(QStringLiteral("rdbGlobal"));
    lr->addWidget(rdbPorRamos);
    lr->addWidget(rdbGlobal);
    lay->addRow(grpRamosCobertos);
    // clicked comes from the user only, so the setChecked calls made while a contract loads do not
    // run CoberturaClicada and its deletions.
    connect(rdbPorRamos, &QRadioButton::clicked, this, [this] { vek::ui::runGuarded([this] { CoberturaClicada(false); }, this); });
    connect(rdbGlobal, &QRadioButton::clicked, this, [this] { vek::ui::runGuarded([this] { CoberturaClicada(true); }, this); });
    D::Campo<vek::data::DBEdit>(p, lay, ds, "txtLimiteIndenizacao", QStringLiteral("Limite de indenização:"), "crsLimiteIndenizacao")->setMaxChars(14);
    txtValorRessegurado = D::Campo<vek::data::DBEdit>(p, lay, ds, "txtValorRessegurado", QStringLiteral("Valor ressegurado total:"),
                                                   "crsValorRessegurado");
    txtValorRessegurado->setMaxChars(14);
    txtRetencaoMinima = D::Campo<vek::data::DBEdit>(p, lay, ds, "txtRetencaoMinima", QStringLiteral("Retenção mínima:"), "crsRetencaoMinima");
    txtRetencaoMinima->setMaxChars(10);
    txtRetencaoMaxima = D::Campo<vek::data::DBEdit>(p, lay, ds, "txtRetencaoMaxima", QStringLiteral("Retenção máxima:"), "crsRetencaoMaxima");
    txtRetencaoMaxima->setMaxChars(10);
    txtCessaoProp = D::Campo<vek::data::DBEdit>(p, lay, ds, "txtCessaoProp", QStringLiteral("Cessão  Proporcional:"), "crsCessaoProp");
    txtStopLoss = D::Campo<vek::data::DBEdit>(p, lay, ds, "txtStopLoss", QStringLiteral("Stop Loss:"), "crsStopLoss");
    lay2->addRow(new QLabel(QStringLiteral("Modalidade - Tipo de resseguro"), p));
    grpTipoResseguro = new TKERVODBCtrlGridVEKTipo2(p);
    grpTipoResseguro->setObjectName(QStringLiteral("grpTipoResseguro"));
    grpTipoResseguro->setMinimumHeight(160);
    lay2->addRow(grpTipoResseguro);
    // idClicked belongs to the button group held inside the radio group, hence the search among
    // its children. It answers a user's click only, which is why CarregaContrato calls
    // RegraOperacao itself after a change of row.
    connect(grpOperacao->findChild<QButtonGroup *>(), &QButtonGroup::idClicked, this, [this] { vek::ui::runGuarded([this] { RegraOperacao(); }, this); });
    return p;
}

QWidget *TfrmCadContratosRsgDet::CriaInformacoes()
{
    namespace D = cadcontratosrsg_detail;
    const auto [p, lay, lay2] = D::PaginaCampos("tabContratos");
    // The dates on the left need less room than the lists on the right, the
    // broker's name the longest of them.
    if (auto *colunas = qobject_cast<QHBoxLayout *>(p->layout())) {
        // Item 1 is the gap, so the columns are items 0 and 2. With 500 pixels to share, the left
        // gets about 200 and the right about 300, unless a minimum width prevents it.
        colunas->setStretch(0, 2);
        colunas->setStretch(2, 3);
    }
    auto *ds = DataSource1;
    dsClausulas = new vek::data::DataSource(cadcontratosrsg_detail::Consulta(this,
        QStringLiteral("SELECT crcrID, crcrNome FROM TiposClausulaReintegracao ORDER BY crcrNome")), this);
    dsPrestacoes = new vek::data::DataSource(cadcontratosrsg_detail::Consulta(this,
        QStringLiteral("SELECT tpcID, tpcNome FROM TiposPrestacaoContas")), this);
    dsCorretoras = new vek::data::DataSource(cadcontratosrsg_detail::Consulta(this,
        QStringLiteral("SELECT rssId, rssNome FROM RessegKervo WHERE trsCodigo = 'C' ORDER BY rssNome")), this);
    D::Campo<vek::data::DBDateEdit>(p, lay, ds, "txtFormalizacao", QStringLiteral("Formalização contratual:"), "crsFormalizacao");
    D::Campo<vek::data::DBDateEdit>(p, lay, ds, "txtDataNotaCobertura", QStringLiteral("Nota de Cobertura:"), "crsDataNotaCobertura");
    D::Campo<vek::data::DBDateEdit>(p, lay, ds, "txtDataModificacao", QStringLiteral("Modificação contratual:"), "crsDataModificacao");
    D::Campo<vek::data::DBDateEdit>(p, lay, ds, "txtInicioVigencia", QStringLiteral("Início de vigência:"), "crsInicioVigenciaCobertura");
    D::Campo<vek::data::DBDateEdit>(p, lay, ds, "txtFimVigencia", QStringLiteral("Término de vigência:"), "crsFimVigenciaCobertura");
    D::Campo<vek::data::DBDateEdit>(p, lay, ds, "txtCancelamento", QStringLiteral("Cancelamento:"), "crsCancelVigenciaCobertura");
    D::Marca(p, lay, ds, "chkArbitragem", QStringLiteral("Arbitragem"), "crsClausulaArbitragem");
    D::Marca(p, lay, ds, "chkParticipacaoLucros", QStringLiteral("Participação nos lucros"), "crsParticipacaoLucros");
    D::Marca(p, lay, ds, "chkAdiantamento", QStringLiteral("Adiantamento de sinistro"), "crsClausulaAdiantamento");
    chkIntermediacao = D::Marca(p, lay, ds, "chkIntermediacao", QStringLiteral("Intermediação"), "crsClausulaIntermediacao");
    cmbClausula = D::Lista(p, lay2, ds, "cmbClausulaReintegracao", QStringLiteral("Cláusula de reintegração"), "crcrID",
                        dsClausulas, "crcrID", "crcrNome");
    D::Campo<vek::data::DBEdit>(p, lay2, ds, "txtNumIntegracoes", QStringLiteral("Número de reintegrações:"), "crsNumIntegracoes")->setMaxChars(18);
    cmbPrestacao = D::Lista(p, lay2, ds, "cmbPrestacaoContas", QStringLiteral("Prazo prestação de contas:"), "tpcID",
                         dsPrestacoes, "tpcID", "tpcNome");
    // The bare captions "Mínima" and "Máxima" stand for the reinsurance commission; the brokerage
    // commission has its own pair of fields below the broker.
    D::Campo<vek::data::DBEdit>(p, lay2, ds, "txtComissaoRessegMin", QStringLiteral("Mínima:"), "crsComissaoRessegMin");
    D::Campo<vek::data::DBEdit>(p, lay2, ds, "txtComissaoRessegMax", QStringLiteral("Máxima:"), "crsComissaoRessegMax");
    cmbCorretora = D::Lista(p, lay2, ds, "cmbCorretora", QStringLiteral("Corretora:"), "brkId", dsCorretoras, "rssId", "rssNome");
    // Only a generation whose descriptor asks for it gets this button. The pointer is not kept in
    // a member, so other code would have to find the button by its object name.
    if (g_.LimparCorretora) {
        auto *btnLimparCorretora = new QPushButton(QStringLiteral("Limpar"), p);
        btnLimparCorretora->setObjectName(QStringLiteral("btnLimparCorretora"));
        btnLimparCorretora->setToolTip(QStringLiteral("Retira a corretora e as comissões de corretagem do contrato."));
        lay2->addRow(QString(), btnLimparCorretora);
        connect(btnLimparCorretora, &QPushButton::clicked, this,
                [this] { vek::ui::runGuarded([this] { btnLimparCorretoraClick(); }, this); });
    }
    D::Campo<vek::data::DBEdit>(p, lay2, ds, "txtComissaoCorretagemMin", QStringLiteral("Comissão mínima:"), "crsComissaoCorretagemMin");
    D::Campo<vek::data::DBEdit>(p, lay2, ds, "txtComissaoCorretagemMax", QStringLiteral("Comissão máxima:"), "crsComissaoCorretagemMax");
    chkTransferencia = D::Marca(p, lay2, ds, "chkTransferencia", QStringLiteral("Transferência de outros contratos"), "crsTransferencia");
    chkFinalizado = D::Marca(p, lay2, ds, "chkFinalizado", QStringLiteral("Contrato finalizado"), "crsFinalizado");
    // One rule settles the state that depends on these three boxes, so a click on one of them runs
    // it whole. Setting a box from code does not emit clicked, and CarregaContrato therefore calls
    // the rule as well.
    for (QCheckBox *c : {static_cast<QCheckBox *>(chkTransferencia), static_cast<QCheckBox *>(chkFinalizado),
                         static_cast<QCheckBox *>(chkIntermediacao)})
        connect(c, &QCheckBox::clicked, this, [this] { vek::ui::runGuarded([this] { RegraTransferencia(); }, this); });
    return p;
}

// Creates the participation page: the matrix, a detail box for the current cell, and the fixed
// flag with its justification. A share can be typed in the cell, where ValidaCelula judges it, or
// in txtParticipacao, which goes through GravaDetalheCelula. The legend label stays empty here and
// is filled by CriaPaginas.
QWidget *TfrmCadContratosRsgDet::CriaParticipacao()
{
    auto *p = new QWidget;
    p->setObjectName(QStringLiteral("tabParticipacao"));
    auto *lay = new QVBoxLayout(p);
    grdParticipacao = new TKervoStringGrid(p);
    grdParticipacao->setObjectName(QStringLiteral("grdParticipacao"));
    // Editing is added to the options already set; assigning goEditing alone would drop the
    // others.
    grdParticipacao->SetOptions(grdParticipacao->Options() | goEditing);
    grdParticipacao->horizontalHeader()->setDefaultSectionSize(80);
    grdParticipacao->verticalHeader()->setDefaultSectionSize(18);
    // The company column is as wide as its widest caption plus 10 pixels (ExibeParticipacoes).
    grdParticipacao->SetLargurasFixasDadas(true);
    lay->addWidget(grdParticipacao, 1);
    grpDetalhe = new QGroupBox(p);
    grpDetalhe->setObjectName(QStringLiteral("grpDetalhe"));
    auto *f = new QFormLayout(grpDetalhe);
    txtRamo = new QLineEdit(grpDetalhe);
    txtRamo->setObjectName(QStringLiteral("txtRamo"));
    txtRamo->setReadOnly(true);
    txtResseguradora = new QLineEdit(grpDetalhe);
    txtResseguradora->setObjectName(QStringLiteral("txtResseguradora"));
    txtResseguradora->setReadOnly(true);
    txtParticipacao = new TKERVOFloatEdit(grpDetalhe);
    txtParticipacao->setObjectName(QStringLiteral("txtParticipacao"));
    // The number of decimals comes from the matrix's own class, so a change of precision there
    // reaches this edit too.
    txtParticipacao->SetDecimalPlaces(TParticipacoes::Casas);
    txtParticipacao->setToolTip(QStringLiteral("Informe a participação em percentual: 3% como 3, 80% como 80."));
    f->addRow(QString::fromUtf8(g_.RotuloItem), txtRamo);
    f->addRow(QStringLiteral("Companhia:"), txtResseguradora);
    auto *lp = new QHBoxLayout;
    lp->addWidget(txtParticipacao);
    lp->addWidget(new QLabel(QStringLiteral("%"), grpDetalhe));
    f->addRow(QStringLiteral("Participação:"), lp);
    lay->addWidget(grpDetalhe);
    chkJustParticipacao = new vek::data::DBCheckBox(QStringLiteral("Participações Fixas"), p);
    chkJustParticipacao->setObjectName(QStringLiteral("chkJustParticipacao"));
    chkJustParticipacao->setDataSource(DataSource1);
    // Despite its name, this box holds the flag for fixed participations; the justification is the
    // memo below, bound to crsJustificativa.
    chkJustParticipacao->setDataField(QStringLiteral("crsPartFixa"));
    lay->addWidget(chkJustParticipacao);
    lay->addWidget(new QLabel(QStringLiteral("Justificativa da Participação:"), p));
    txtJustParticipacao = new vek::data::DBMemo(p);
    txtJustParticipacao->setObjectName(QStringLiteral("txtJustParticipacao"));
    txtJustParticipacao->setDataSource(DataSource1);
    txtJustParticipacao->setDataField(QStringLiteral("crsJustificativa"));
    txtJustParticipacao->setMaximumHeight(60);
    lay->addWidget(txtJustParticipacao);
    lblLegendaParticipacao = new QLabel(p);
    lblLegendaParticipacao->setTextFormat(Qt::PlainText);
    lay->addWidget(lblLegendaParticipacao);

    connect(chkJustParticipacao, &QCheckBox::clicked, this, [this] { vek::ui::runGuarded([this] { RegraPartFixa(); }, this); });
    // Qt passes the row first, while the methods of this class take the column first, so the
    // arguments are swapped here. Both are -1 when the grid loses its current cell, for example
    // when it is emptied.
    connect(grdParticipacao, &QTableWidget::currentCellChanged, this,
            [this](int linha, int coluna) { MostraDetalheCelula(coluna, linha); });
    grdParticipacao->OnValidateCell = [this](QObject *, int coluna, int linha, const QString &texto) {
        // Starts as refused: if ValidaCelula ends in an exception that runGuarded handles, the
        // text is not accepted.
        bool aceita = false;
        vek::ui::runGuarded([&] { aceita = ValidaCelula(coluna, linha, texto); }, this);
        return aceita;
    };
    // editingFinished comes on Enter and when the edit loses focus, even if the text did not
    // change, so GravaDetalheCelula must cope with being called for an unchanged share.
    connect(txtParticipacao, &QLineEdit::editingFinished, this, [this] { vek::ui::runGuarded([this] { GravaDetalheCelula(); }, this); });
    return p;
}

// Gives each grid the query that lists its rows and, for saving, one that inserts a ticked row and
// one that deletes an unticked one. The parameter names in these texts must agree with those
// passed through AddParam in CarregaContrato and VerificaGravacao. Nothing is opened here.
void TfrmCadContratosRsgDet::ConfiguraGrades()
{
    using cadcontratosrsg_detail::Consulta;
    const QString onde = QStringLiteral(" WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND crsID = :crsID");
    // The kinds: the fields of the kinds table in force in the month, of the
    // normal or super-normal table as the parameter says; a ticked kind is stored as 1.
    TGradeCatalogo tipos;
    tipos.Tabela = tipos.TabelaCampos = QLatin1String(g_.Tipos);
    tipos.Chaves = {QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("crsID")};
    // CarregaContrato passes CMPSUPERNORMAL as true, so the kinds offered are those of tables
    // whose TABSUPERNORMAL is not zero.
    tipos.CondicaoCampos = QStringLiteral("EXISTS (SELECT * FROM bib_Tabelas T WHERE T.tabNome = B.tabNome "
                                          "AND (T.TABSUPERNORMAL <> 0) = (:CMPSUPERNORMAL <> 0))");
    const TSqlGradeCatalogo sqlTipos = SqlGradeCatalogo(tipos);
    grpTipoResseguro->SetParamSQLSource(Consulta(this, sqlTipos.Fonte));
    grpTipoResseguro->SetParamSQLInsert(Consulta(this,
        QStringLiteral("INSERT INTO %1 (entCodigo, mrfMesAno, crsID, cmpID, vdrValor) VALUES (:entCodigo, :mrfMesAno, :crsID, :cmpID, 1)")
            .arg(QLatin1String(g_.Tipos))));
    grpTipoResseguro->SetParamSQLDelete(Consulta(this, sqlTipos.Exclui));
    grpTipoResseguro->SetKeyField(QStringLiteral("cmpID"));
    grpTipoResseguro->SetChkField(QStringLiteral("vdrValor"));
    grpTipoResseguro->OnClick = [this](QObject *) { vek::ui::runGuarded([this] { TipoResseguroClicado(); }, this); };

    // The columns that identify an item differ by generation, so three fragments are built from
    // them. For columns a and b they become ", a, b" for the insert's column list, ", :a, :b" for
    // its values and " AND a = :a AND b = :b" for the delete. ColunasItem must not be empty: the
    // delete would then have no item condition and would take all the contract's items.
    QString colunasItem, valoresItem, ondeItem;
    for (const QString &coluna : g_.ColunasItem) {
        colunasItem += QStringLiteral(", ") + coluna;
        valoresItem += QStringLiteral(", :") + coluna;
        ondeItem += QStringLiteral(" AND %1 = :%1").arg(coluna);
    }
    const QString insereRamo = QStringLiteral("INSERT INTO %1 (entCodigo, mrfMesAno, crsID, crrsRetencaoMinima, "
                                              "crrsRetencaoMaxima%2) VALUES (:entCodigo, :mrfMesAno, :crsID, "
                                              ":crrsRetencaoMinima, :crrsRetencaoMaxima%3)")
                                   .arg(QLatin1String(g_.Ramos), colunasItem, valoresItem);
    const QString excluiRamo = QStringLiteral("DELETE FROM %1").arg(QLatin1String(g_.Ramos)) + onde + ondeItem;
    // Both item grids read and write the same table with the same statements; they differ in that
    // only grpRamosSelecionados gets the two amount edits. The cast gives the list a single
    // pointer type.
    for (TKERVODBCtrlGridVEKTipo2 *grade : {static_cast<TKERVODBCtrlGridVEKTipo2 *>(grpRamosSelecionados), grpRamosSelecionadosGlobais}) {
        grade->SetParamSQLSource(Consulta(this, SqlFonteItens(g_, MesAnoAtual)));
        grade->SetParamSQLInsert(Consulta(this, insereRamo));
        grade->SetParamSQLDelete(Consulta(this, excluiRamo));
        // The key of a row is its item columns joined by a semicolon, "a;b" for two columns, and
        // is handled as text.
        grade->SetKeyField(g_.ColunasItem.join(QLatin1Char(';')));
        grade->SetKeyType(ktString);
        grade->SetLabelField(QStringLiteral("Legenda"));
        grade->SetChkField(QStringLiteral("Marcado"));
        grade->SetFormatField({});
        grade->OnClick = [this, grade](QObject *) { vek::ui::runGuarded([this, grade] { RamoClicado(grade); }, this); };
    }
    // The first edit is the minimum retention and the second the maximum. VerificaGravacao reads
    // the maximum through RowEditText2 and DicasGrades puts its hints by the same order, so the
    // two must not be exchanged.
    grpRamosSelecionados->SetEditField(QStringLiteral("crrsRetencaoMinima"));
    grpRamosSelecionados->SetEditField2(QStringLiteral("crrsRetencaoMaxima"));

    grpResseguradoras->SetParamSQLInsert(Consulta(this,
        QStringLiteral("INSERT INTO %1 (entCodigo, mrfMesAno, crsID, rsgID) VALUES (:entCodigo, :mrfMesAno, :crsID, :rsgID)")
            .arg(QLatin1String(g_.Resseguradoras))));
    grpResseguradoras->SetParamSQLDelete(Consulta(this, QStringLiteral("DELETE FROM %1").arg(QLatin1String(g_.Resseguradoras))
                                                            + onde + QStringLiteral(" AND rsgID = :rsgID")));
    // The text depends on the month, so CarregaContrato sets it before each load.
    grpResseguradoras->SetParamSQLSource(Consulta(this, QString()));
    grpResseguradoras->SetKeyField(QStringLiteral("rsgID"));
    grpResseguradoras->SetLabelField(QStringLiteral("Legenda"));
    grpResseguradoras->SetChkField(QStringLiteral("Marcado"));
    grpResseguradoras->SetFormatField({});
    grpResseguradoras->OnClick = [this](QObject *) { vek::ui::runGuarded([this] { ResseguradoraClicada(); }, this); };

    // Lists the other cancelled contracts of the same company and month, with the amounts already
    // transferred to the one being edited. The left join keeps those without a transfer: while
    // editing contract 7, with 3 and 5 cancelled and only 3 transferred, row 3 has Marcado 3 and
    // row 5 has it null.
    grpTransferencias->SetParamSQLSource(Consulta(this,
        QStringLiteral("SELECT C.crsID, C.crsNumero, T.trcPremio, T.trcSinistro, T.crsIDOrigem AS Marcado\n"
                       "FROM %1 C\n"
                       "LEFT JOIN %2 T ON T.entCodigo = C.entCodigo AND T.mrfMesAno = C.mrfMesAno AND T.crsID = :crsIDDestino\n"
                       "  AND T.entCodigoOrigem = C.entCodigo AND T.mrfMesAnoOrigem = C.mrfMesAno AND T.crsIDOrigem = C.crsID\n"
                       "WHERE C.entCodigo = :entCodigo AND C.mrfMesAno = :mrfMesAno AND C.crsID <> :crsIDDestino\n"
                       "  AND C.crsCancelVigenciaCobertura IS NOT NULL\n"
                       "ORDER BY C.crsNumero").arg(QLatin1String(g_.Contratos), QLatin1String(g_.Transferencias))));
    // The names cross here: the column crsID takes :crsIDDestino, the contract being edited, while
    // :crsID is the grid's key, the cancelled contract, and goes to crsIDOrigem. Passing the
    // edited contract as crsID would record it as its own origin.
    grpTransferencias->SetParamSQLInsert(Consulta(this,
        QStringLiteral("INSERT INTO %1 (entCodigo, mrfMesAno, crsID, entCodigoOrigem, mrfMesAnoOrigem, crsIDOrigem, trcPremio, trcSinistro)\n"
                       "VALUES (:entCodigo, :mrfMesAno, :crsIDDestino, :entCodigoOrigem, :mrfMesAnoOrigem, :crsID, :trcPremio, :trcSinistro)")
            .arg(QLatin1String(g_.Transferencias))));
    // As in the insert, :crsID is the cancelled contract and :crsIDDestino the edited one.
    grpTransferencias->SetParamSQLDelete(Consulta(this,
        QStringLiteral("DELETE FROM %1 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND crsID = :crsIDDestino\n"
                       "  AND entCodigoOrigem = :entCodigoOrigem AND mrfMesAnoOrigem = :mrfMesAnoOrigem AND crsIDOrigem = :crsID")
            .arg(QLatin1String(g_.Transferencias))));
    grpTransferencias->SetKeyField(QStringLiteral("crsID"));
    grpTransferencias->SetLabelField(QStringLiteral("crsNumero"));
    grpTransferencias->SetChkField(QStringLiteral("Marcado"));
    grpTransferencias->SetEditField(QStringLiteral("trcPremio"));
    grpTransferencias->SetEditField2(QStringLiteral("trcSinistro"));
    grpTransferencias->SetFormatField({});
}

void TfrmCadContratosRsgDet::AbreListas()
{
    // Must be set before the loop opens the query. True limits the list to currencies whose
    // moeContrEstr is not zero.
    DefineParametro(*dsMoedas->dataSet(), QStringLiteral("MOECONTRESTR"), true, vek::FieldType::Boolean);
    for (vek::data::DataSource *s : {dsPrestacoes, dsClausulas, dsCorretoras, dsMoedas, dsCoberturas}) {
        // Closing first makes a list that is already open read its rows again.
        s->dataSet()->close();
        s->dataSet()->open();
    }
}

void TfrmCadContratosRsgDet::FormShow()
{
    if (!carregado_) {
        AbreListas();
        txtRamo->setReadOnly(true);
        txtResseguradora->setReadOnly(true);
        carregado_ = true;
    }
    // Going back to the first page before loading also spares drawing the matrix, which
    // CarregaContrato does only when the participation tab is current.
    bokResseguros->setCurrentWidget(tabExtras);
    CarregaContrato();
    txtNumero->setFocus();
    MostraTipo();
    // A new contract starts with fixed participations; the value is set before RegraPartFixa runs
    // so that the rule finds it.
    if (Inserindo())
        Dados()->fieldByName(QStringLiteral("crsPartFixa")).setValue(true);
    // CarregaContrato has already run this rule, but before MostraTipo set the type.
    RegraCobertura();
    RegraPartFixa();
}

void TfrmCadContratosRsgDet::CarregaContrato()
{
    // Without a data set there is no contract to show, and the controls stay as they are.
    if (!Dados())
        return;
    carregando_ = true;
    // The key is read once, so the grids below are all loaded for the same contract.
    const TChaveContrato k = Chave();
    auto parametros = [&](TKERVODBCtrlGridVEK *grade) {
        grade->AddParam(QStringLiteral("entCodigo"), k.Empresa, vek::FieldType::String);
        grade->AddParam(QStringLiteral("mrfMesAno"), k.MesAno, vek::FieldType::Date);
        grade->AddParam(QStringLiteral("crsID"), k.CrsID, vek::FieldType::Integer);
    };
    parametros(grpTipoResseguro);
    grpTipoResseguro->AddParam(QStringLiteral("CMPSUPERNORMAL"), true, vek::FieldType::Boolean);
    grpTipoResseguro->Load();
    // This grid does not get crsID from the shared lambda because there that name means the
    // cancelled contract; the edited one is passed as crsIDDestino.
    grpTransferencias->AddParam(QStringLiteral("entCodigo"), k.Empresa, vek::FieldType::String);
    grpTransferencias->AddParam(QStringLiteral("mrfMesAno"), k.MesAno, vek::FieldType::Date);
    grpTransferencias->AddParam(QStringLiteral("crsIDDestino"), k.CrsID, vek::FieldType::Integer);
    grpTransferencias->Load();
    // The groups offered change in January 2009.
    for (TKERVODBCtrlGridVEKTipo2 *grade : {static_cast<TKERVODBCtrlGridVEKTipo2 *>(grpRamosSelecionados), grpRamosSelecionadosGlobais}) {
        // The text must be replaced before the parameters are given and the grid loaded, since it
        // depends on the month of the key.
        grade->ParamSQLSource()->setSql(SqlFonteItens(g_, k.MesAno));
        parametros(grade);
        grade->Load();
    }
    grpResseguradoras->ParamSQLSource()->setSql(SqlFonteResseguradoras(g_, k.MesAno));
    parametros(grpResseguradoras);
    grpResseguradoras->Load();
    DicasGrades();
    // Only "G" means global coverage; an empty field or another value shows the contract as
    // covered by items.
    const bool global = Dados()->fieldByName(QStringLiteral("crsRamosCobertura")).asString() == QLatin1String("G");
    rdbGlobal->setChecked(global);
    rdbPorRamos->setChecked(!global);
    RegraCobertura();
    MontaParticipacoes();
    if (bokResseguros->currentWidget() == tabParticipacao)
        ExibeParticipacoes();
    // The rules run once the grids and radio buttons hold the contract's values, because setting
    // those from code does not trigger the click handlers that would otherwise apply them.
    RegraOperacao();
    RegraTransferencia();
    RegraModalidades();
    carregando_ = false;
}

// The stored type (an empty one reads "Repasse"); an admitted reinsurer's
// contracts are accepted and an insurer's ceded, whatever is stored.
void TfrmCadContratosRsgDet::MostraTipo()
{
    // Without a data set the type counts as null, and a null type is shown as index 0. Only the
    // combo is set in this method; the row receives the type in VerificaGravacao.
    const QVariant tipo = Dados() ? Dados()->fieldByName(QStringLiteral("crsCessaoAceite")).value() : QVariant();
    cmbTipContrato->setCurrentIndex(tipo.isNull() ? 0 : tipo.toInt());
    cmbTipContrato->setEnabled(Editando());
    if (g_.AceiteParaLocal && MercadoAtual == 3 && Inserindo())
        cmbTipContrato->setCurrentIndex(1);   // proposed; the user may choose "Repasse"
    // Comes last so that it overrides both the stored type and the proposal above: market 4 shows
    // "Aceite", market 2 "Repasse", and the combo is locked even while editing.
    if (MercadoAtual == 4 || MercadoAtual == 2) {
        cmbTipContrato->setCurrentIndex(MercadoAtual == 4 ? 1 : 0);
        cmbTipContrato->setEnabled(false);
    }
}

// From here AlteracoesProprias should find nothing pending in the matrix until a share is changed
// again.
void TfrmCadContratosRsgDet::AposGravar()
{
    participacoes_.MarcaGravada();
}

// The shares are kept in participacoes_ and not in the data set, so without this answer a change
// made only in the matrix would go unnoticed.
bool TfrmCadContratosRsgDet::AlteracoesProprias() const
{
    return participacoes_.Alterada();
}

// Called after each load, since the edits belong to the rows just loaded and their number varies
// with the contract.
void TfrmCadContratosRsgDet::DicasGrades()
{
    for (int i = 0; i < grpRamosSelecionados->RowCount(); ++i) {
        grpRamosSelecionados->Edit(i)->setToolTip(QStringLiteral("Retenção mínima do contrato neste ramo."));
        grpRamosSelecionados->Edit2(i)->setToolTip(
            QStringLiteral("Retenção máxima do contrato neste ramo (obrigatória para cada ramo marcado)."));
    }
    for (int i = 0; i < grpTransferencias->RowCount(); ++i) {
        grpTransferencias->Edit(i)->setToolTip(QStringLiteral("Carteira de prêmios transferida do contrato cancelado."));
        grpTransferencias->Edit2(i)->setToolTip(QStringLiteral("Carteira de sinistros transferida do contrato cancelado."));
    }
}

// Empties the broker and both brokerage commissions in the row being edited; they reach the
// database only when the contract is saved. Outside editing the click does nothing, because the
// row cannot be changed then.
void TfrmCadContratosRsgDet::btnLimparCorretoraClick()
{
    if (!Editando())
        return;
    for (const char *campo : {"brkId", "crsComissaoCorretagemMin", "crsComissaoCorretagemMax"})
        Dados()->fieldByName(QLatin1String(campo)).clear();
}

// Reloads the editor for a new current row while staying on the open page, unlike FormShow. Before
// the first showing it does nothing, as the lists are not open yet. The coverage rule runs once
// more after MostraTipo because CarregaContrato applied it before the type was known.
void TfrmCadContratosRsgDet::AtualizaContrato()
{
    if (!carregado_)
        return;
    CarregaContrato();
    MostraTipo();
    RegraCobertura();
}

// The navigator may have moved to another contract, and the grids, radio buttons and type combo
// are not bound to the row, so they have to be reloaded.
void TfrmCadContratosRsgDet::NavegadorClicado()
{
    AtualizaContrato();
}

void TfrmCadContratosRsgDet::FormClose(AcaoFechamento &Acao)
{
    TfrmNovoModelCadDetalhe::FormClose(Acao);
    for (vek::data::DataSource *s : {dsPrestacoes, dsClausulas, dsCorretoras, dsMoedas, dsCoberturas})
        s->dataSet()->close();
    participacoes_.Limpa();
}

// --- saving ----------------------------------------------------------------------------

void TfrmCadContratosRsgDet::VerificaGravacao()
{
    // Works in three stages: the typed values are copied into e, VerificaContrato judges them
    // without touching any control, and the row and details are then stored. Each refusal leaves
    // through Abort before anything is posted.
    TContratoEditado e;
    vek::data::DataSet *ds = Dados();
    auto campo = [ds](const char *nome) -> vek::data::Field & { return ds->fieldByName(QLatin1String(nome)); };
    // The type is taken from the combo because the row may not hold it yet; -1 means that none was
    // chosen.
    e.Tipo = cmbTipContrato->currentIndex();
    // These are the markets for which MostraTipo fixes the type and locks the combo.
    e.TipoDoMercado = MercadoAtual == 2 || MercadoAtual == 4;
    e.Numero = campo("crsNumero").asString();
    e.Operacao = campo("crsOperacao").asString();
    e.Cobertura = campo("crsRamosCobertura").asString();
    e.Finalizado = campo("crsFinalizado").asBoolean();
    // A null field leaves the member as TContratoEditado initialises it, so a missing maximum is
    // not passed on as a typed zero.
    if (!campo("crsRetencaoMaxima").isNull())
        e.RetencaoMaxima = campo("crsRetencaoMaxima").asFloat();
    for (int i = 0; i < grpRamosSelecionados->RowCount(); ++i)
        if (grpRamosSelecionados->IsChecked(i)) {
            // Only ticked rows count, and one without a maximum is enough to set the flag. With
            // three rows ticked and the second left blank, ItensMarcados is 3 and
            // ItemSemRetencaoMaxima is true; a blank row that is not ticked changes nothing.
            ++e.ItensMarcados;
            e.ItemSemRetencaoMaxima |= grpRamosSelecionados->RowEditText2(i).trimmed().isEmpty();
        }
    // Ticks on the global page add to the same total, so the rules need not know which page was
    // used. These rows have no amounts to check.
    for (int i = 0; i < grpRamosSelecionadosGlobais->RowCount(); ++i)
        e.ItensMarcados += grpRamosSelecionadosGlobais->IsChecked(i) ? 1 : 0;
    for (int i = 0; i < grpResseguradoras->RowCount(); ++i)
        e.ResseguradorasMarcadas += grpResseguradoras->IsChecked(i) ? 1 : 0;
    e.NotaCobertura = campo("crsDataNotaCobertura").asDate();
    e.InicioVigencia = campo("crsInicioVigenciaCobertura").asDate();
    e.Formalizacao = campo("crsFormalizacao").asDate();
    e.Moeda = campo("moeCodigo").asString();

    auto &c = *ConexaoBase;
    // Each turn asks for the first failure from step desde onwards and ends when there is none.
    // Only a question that the user lets pass moves desde forward; any other failure ends the
    // save.
    for (int desde = 1;;) {
        const TFalhaContrato f = VerificaContrato(c, g_, Chave(), e, MesAnoAtual, desde);
        if (!f.Falha())
            break;
        if (f.Passo > 1)   // the type is taken into the row once chosen
            campo("crsCessaoAceite").setValue(e.Tipo);
        // The page is changed before the field is focused, since a control on a hidden tab cannot
        // show the focus. A field name that the data set does not have is passed over.
        auto vaiPara = [&] {
            switch (f.Pagina) {
            case TPaginaContrato::Cobertura: bokResseguros->setCurrentWidget(tabExtras); break;
            case TPaginaContrato::Informacoes: bokResseguros->setCurrentWidget(tabContratos); break;
            // The two item pages have the same caption, so the coverage chosen on screen decides
            // which of them is meant.
            case TPaginaContrato::Ramos: bokResseguros->setCurrentWidget(Global() ? TabRamosGlobais : tabRamos); break;
            case TPaginaContrato::Resseguradoras: bokResseguros->setCurrentWidget(tabResseguradoras); break;
            case TPaginaContrato::Nenhuma: break;
            }
            if (!f.Campo.isEmpty())
                if (vek::data::Field *fld = ds->findField(f.Campo))
                    fld->focusControl();
        };
        // "Yes" means going back to correct: the page opens and the save stops. "No" accepts the
        // value and checking resumes at the next step, so a question from step 4 answered with
        // "No" sets desde to 5 and is not asked again.
        if (f.Pergunta) {
            if (vek::ui::askYesNo(f.Mensagem, this)) {
                vaiPara();
                throw vek::Abort();
            }
            desde = f.Passo + 1;
            continue;
        }
        // Aviso changes only the look of the message; both kinds stop the save.
        if (f.Aviso)
            vek::ui::showWarning(f.Mensagem, this);
        else
            vek::ui::showInformation(f.Mensagem, this);
        vaiPara();
        throw vek::Abort();
    }
    // Needed even though the loop may already have written the type, because a contract with no
    // failures never reaches that line.
    campo("crsCessaoAceite").setValue(e.Tipo);
    if (Inserindo()) {
        // The id is requested only after the checks have passed, so a refused insert takes none.
        // It must be in the row before the key for the details is read.
        campo("crsID").setValue(NovoCrsID(c, g_, EmpresaAtual, MesAnoAtual));
        campo("entCodigo").setValue(EmpresaAtual);
    }

    // The row and its details are stored together or not at all.
    const TChaveContrato k = Chave();
    // d only collects what is to be done; the grids write nothing until GravaContratoEDetalhes
    // runs these functions. The key k was read after an insert received its id, so the details are
    // stored under the new contract.
    TDetalhesContrato d;
    // Makes the function that saves one grid. The grid pointer, key and flag are copied into it
    // because it is called after salva has returned.
    auto salva = [k](TKERVODBCtrlGridVEK *grade, bool transferencias) {
        return [grade, k, transferencias] {
            // The id is passed again because on an insert the grids were loaded before it existed.
            // For transfers, the origin's company and month equal the contract's own, as the grid
            // lists only contracts of that company and month.
            if (transferencias) {
                grade->AddParam(QStringLiteral("crsIDDestino"), k.CrsID, vek::FieldType::Integer);
                grade->AddParam(QStringLiteral("entCodigoOrigem"), k.Empresa, vek::FieldType::String);
                grade->AddParam(QStringLiteral("mrfMesAnoOrigem"), k.MesAno, vek::FieldType::Date);
            } else {
                grade->AddParam(QStringLiteral("crsID"), k.CrsID, vek::FieldType::Integer);
            }
            if (grade->HasChanged())
                grade->Save();
        };
    };
    d.Tipos = salva(grpTipoResseguro, false);
    d.Transferencias = salva(grpTransferencias, true);
    // With the transfer box unticked, stored transfers are to be removed even if the grid itself
    // was not changed. If the grid lists no cancelled contracts, no removal is asked for.
    d.ApagaTransferencias = !chkTransferencia->isChecked() && grpTransferencias->RowCount() > 0;
    d.Ramos = salva(grpRamosSelecionados, false);
    // Both item grids write to the same table; the HasChanged test in salva keeps a grid that was
    // not changed from writing.
    d.RamosGlobais = salva(grpRamosSelecionadosGlobais, false);
    d.Resseguradoras = salva(grpResseguradoras, false);
    // Only a pointer is passed: the matrix still belongs to the editor and keeps its shares if the
    // save fails.
    d.Participacoes = &participacoes_;
    // A failure leaves nothing stored and the editor as it was typed: the
    // row back in its edit or insert state, the grids still to be saved.
    GravaContratoEDetalhes(c, g_, k, [ds] { ds->post(); }, d);
}
