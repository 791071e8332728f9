/*
 * Keeps the administrators of a fund for the current company and month: shows the latest entry,
 * edits older ones and inserts new ones. The loaded fund is in fundo_, and AbreAdministradores
 * reads its rows. Buttons, navigators and changes of fund report to estados_, which answers with
 * an action; Executa carries it out on the dataset and then shows the matching button pages and
 * colours. The checks on a record hang on the dataset's own events, so they apply to each way of
 * storing or deleting it.
 */
#include "plans/PGBLAdm.h"

#include "frame/Busca.h"
#include "frame/Caderno.h"
#include "frame/ConfigValidacao.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/Principal.h"
#include "plans/ControlesPlanos.h"
#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>


namespace pgbladm_detail {

QPushButton *botao(QWidget *pai, const char *nome, const QString &texto, const QString &dica)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(dica);
    return b;
}

// A page of a notebook holding the given controls in a row.
void pagina(TCaderno *caderno, const char *nome, std::initializer_list<QWidget *> controles)
{
    QWidget *p = caderno->CriaPagina(QLatin1String(nome));
    auto *l = new QHBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget *c : controles) {
        // The controls were created on the window; as children of the page they appear and
        // disappear with it.
        c->setParent(p);
        l->addWidget(c);
    }
    l->addStretch();
}

void pinta(QWidget *w, bool habilitado)
{
    w->setEnabled(habilitado);
    // Works on a copy of the widget's own palette and replaces just the Base colour, the
    // background of entry fields, so its other colours stay.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, habilitado ? QColor(Qt::white) : vek::ui::fromTColor(CorSomenteLeitura));
    w->setPalette(p);
}

} // namespace pgbladm_detail

TfrmPGBLAdm::TfrmPGBLAdm(QWidget *owner) : TFormVEKMDI(owner)
{
    using namespace pgbladm_detail;
    using controlesplanos::Controle;
    setObjectName(QStringLiteral("frmPGBLAdm"));
    setWindowTitle(QStringLiteral("Administradores de Fundos"));
    // The text goes to the validation window in btnValidarClick. The same number is passed to
    // MarcaCamposObrigatorios in DoChangeFilter, so a change here concerns that call too.
    ValidaQuadros = QStringLiteral("30");
    QuadroBase = 30;

    sqlFundos = new vek::data::DataSet(*ConexaoBase, QString::fromUtf8(SqlFundosAdm), this);
    sqlFundos->setObjectName(QStringLiteral("sqlFundos"));
    sqlFundos->setReadOnly(true);
    sqlFundos->addCalculatedField(QStringLiteral("CNPJ"), vek::FieldType::String, 18);
    sqlFundos->onCalcFields = [](vek::data::DataSet &d) {
        d.fieldByName(QStringLiteral("CNPJ")).setValue(FormataCPFCNPJ(d.fieldByName(QStringLiteral("funCGC")).asString()));
    };
    srcFundos = new vek::data::DataSource(sqlFundos, this);
    sqlTiposPlanos = new vek::data::DataSet(*ConexaoBase, QString::fromUtf8(SqlTiposPlanosAdm), this);
    sqlTiposPlanos->setObjectName(QStringLiteral("sqlTiposPlanos"));
    sqlTiposPlanos->setReadOnly(true);
    srcTiposPlanos = new vek::data::DataSource(sqlTiposPlanos, this);
    sqlPGBLAdmin = new vek::data::DataSet(*ConexaoBase, QString::fromUtf8(SqlPGBLAdmin), this);
    sqlPGBLAdmin->setObjectName(QStringLiteral("sqlPGBLAdmin"));
    sqlPGBLAdmin->setUpdateTable(QStringLiteral("PGBLAdmin"));
    srcPGBLAdmin = new vek::data::DataSource(sqlPGBLAdmin, this);

    // --- controls
    cmbCGCFundo = new vek::data::DBLookupComboBox(this);
    cmbCGCFundo->setObjectName(QStringLiteral("cmbCGCFundo"));
    // Bound to no field of the administrators, unlike the plan combo below: it chooses which fund
    // is loaded. Its key is the stored funCGC, its text the masked CNPJ.
    cmbCGCFundo->setList(srcFundos, QStringLiteral("funCGC"), QStringLiteral("CNPJ"));
    cmbTiposPlanos = controlesplanos::Lookup(this, "cmbTiposPlanos", srcPGBLAdmin, "tpCodigo", srcTiposPlanos,
                                             "TPCODIGO", "TPNOME");
    txtData = Controle<TKERVODBDateEdit>(this, "txtData", srcPGBLAdmin, "pbadDataAlteracao");
    txtCGCAdmin = Controle<TKERVODBCPFCNPJ>(this, "txtCGCAdmin", srcPGBLAdmin, "pbadCGC");
    txtNomeAdmin = Controle<vek::data::DBEdit>(this, "txtNomeAdmin", srcPGBLAdmin, "pbadNome");
    // Not bound to a field: the record has no flag of its own here, and MostraDelegacao derives
    // the tick from the delegate's CNPJ.
    chkDelegacao = new QCheckBox(QString::fromUtf8("Delegação"), this);
    chkDelegacao->setObjectName(QStringLiteral("chkDelegacao"));
    txtCGCDeleg = Controle<TKERVODBCPFCNPJ>(this, "txtCGCDeleg", srcPGBLAdmin, "pbadCGCDelegado");
    txtNomeDeleg = Controle<vek::data::DBEdit>(this, "txtNomeDeleg", srcPGBLAdmin, "pbadNomeDelegado");
    txtCPFEstatu = Controle<TKERVODBCPFCNPJ>(this, "txtCPFEstatu", srcPGBLAdmin, "pbadCPFEstatutario");
    txtNomeEstatu = Controle<vek::data::DBEdit>(this, "txtNomeEstatu", srcPGBLAdmin, "pbadNomeEstatutario");

    btnNovoAdmin = botao(this, "btnNovoAdmin", QStringLiteral("&Novo administrador"),
                         QStringLiteral("Incluir um novo administrador"));
    btnAtual = botao(this, "btnAtual", QStringLiteral("&Administrador atual"),
                     QString::fromUtf8("Colocar em evidência o Adminstrador Atual"));
    btnEditaAdmin = botao(this, "btnEditaAdmin", QString::fromUtf8("Edita dados históricos"),
                          QStringLiteral("Editar dados armazenados"));
    btnBusca = botao(this, "btnBusca", QStringLiteral("Busca"), QStringLiteral("Selecionar um Administrador de PGBL"));
    btnValidar = botao(this, "btnValidar", QStringLiteral("Validar"), QString());
    btnSair = botao(this, "btnSair", QStringLiteral("Sai&r"), QString());
    navEdita = new TDBNavigatorVek(this);
    navEdita->setObjectName(QStringLiteral("navEdita"));
    navEdita->SetDataSource(srcPGBLAdmin);
    // Without an insert button, since new entries have to start through estados_ for the pages to
    // follow.
    navEdita->SetVisibleButtons({nbPrior, nbNext, nbDelete, nbPost, nbCancel});
    navEdita->ConfirmDelete = false; // the dataset asks its own question
    navInsere = new TDBNavigatorVek(this);
    navInsere->setObjectName(QStringLiteral("navInsere"));
    navInsere->SetDataSource(srcPGBLAdmin);
    navInsere->SetVisibleButtons({nbPost, nbCancel});

    bokEstado = new TCaderno(this);
    bokEstado->setObjectName(QStringLiteral("bokEstado"));
    pagina(bokEstado, "Inclusao", {btnNovoAdmin});
    pagina(bokEstado, "Atual", {btnAtual});
    // An empty page, for when neither of the two buttons is to be offered.
    pagina(bokEstado, "Nada", {});
    bokAdmin = new TCaderno(this);
    bokAdmin->setObjectName(QStringLiteral("bokAdmin"));
    pagina(bokAdmin, "Atual", {btnEditaAdmin});
    pagina(bokAdmin, "Historico", {btnBusca, navEdita});
    pagina(bokAdmin, "Inclusao", {navInsere});

    // --- layout
    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("CNPJ do fundo:"), cmbCGCFundo);
    campos->addRow(QStringLiteral("Plano:"), cmbTiposPlanos);
    campos->addRow(bokEstado);
    campos->addRow(QStringLiteral("Data:"), txtData);
    campos->addRow(QStringLiteral("CNPJ do administrador:"), txtCGCAdmin);
    campos->addRow(QStringLiteral("Nome do administrador:"), txtNomeAdmin);
    auto *grupo = new QGroupBox(this);
    grupo->setObjectName(QStringLiteral("grpDelegacao"));
    auto *delegacao = new QFormLayout(grupo);
    delegacao->addRow(QStringLiteral("CNPJ do delegado:"), txtCGCDeleg);
    delegacao->addRow(QStringLiteral("Delegado:"), txtNomeDeleg);
    delegacao->addRow(QString::fromUtf8("CPF do estatutário:"), txtCPFEstatu);
    delegacao->addRow(QString::fromUtf8("Estatutário:"), txtNomeEstatu);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(bokAdmin, 1);
    botoes->addWidget(btnValidar);
    botoes->addWidget(btnSair);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addWidget(chkDelegacao);
    layout->addWidget(grupo);
    layout->addLayout(botoes);
    resize(520, 420);

    RegistraCampo(QStringLiteral("cmbCGCFundo"), QStringLiteral("Fundos"), QStringLiteral("funCGC"),
                  QStringLiteral("CNPJ do fundo"), 0);
    RegistraCampo(QStringLiteral("cmbTiposPlanos"), QStringLiteral("TiposPlanos"), QStringLiteral("tpNome"),
                  QStringLiteral("Plano"), 0);

    // --- events
    // An entry nobody typed into stays unmodified, so that choosing another fund drops it.
    sqlPGBLAdmin->onNewRecord = [this](vek::data::DataSet &d) {
        d.fieldByName(QStringLiteral("entCodigo")).setValue(EmpresaAtual);
        d.fieldByName(QStringLiteral("mrfMesAno")).setValue(MesAnoAtual);
        // Without a fund the key is null instead of an empty text.
        d.fieldByName(QStringLiteral("funCGC")).setValue(fundo_.isEmpty() ? QVariant() : QVariant(fundo_));
    };
    // Set on the dataset and not on a button, so that a post made by PostaOuCancela passes the
    // same check as one from a navigator.
    sqlPGBLAdmin->beforePost = [this](vek::data::DataSet &) { sqlPGBLAdminBeforePost(); };
    sqlPGBLAdmin->beforeDelete = [this](vek::data::DataSet &) { sqlPGBLAdminBeforeDelete(); };
    sqlPGBLAdmin->afterDelete = [this](vek::data::DataSet &) { sqlPGBLAdminAfterDelete(); };
    sqlPGBLAdmin->afterScroll = [this](vek::data::DataSet &) { MostraDelegacao(); };
    // During an edit the box stays as the user set it: a tick made before the delegate's CNPJ is
    // typed would otherwise be undone, because the field is still empty. A null field is treated
    // as a change of the whole record.
    connect(srcPGBLAdmin, &vek::data::DataSource::recordChanged, this, [this](vek::data::Field *f) {
        // A delegate shown by another way than editing sets the box again.
        if (!sqlPGBLAdmin->isEditing()
            && (!f || f->fieldName().compare(QLatin1String("pbadCGCDelegado"), Qt::CaseInsensitive) == 0))
            MostraDelegacao();
    });
    // Edits start and end in several places, among them the navigators; following the dataset's
    // state keeps the fields' colours right for all of them.
    connect(srcPGBLAdmin, &vek::data::DataSource::stateChanged, this, [this] { Cores(); });
    navInsere->BeforeAction = [this](TDBNavigatorVek *, TNavigateBtn b) { navInsereBeforeAction(b); };
    navInsere->OnClick = [this](TDBNavigatorVek *, TNavigateBtn b) { navInsereClick(b); };
    navEdita->BeforeAction = [this](TDBNavigatorVek *, TNavigateBtn b) { navEditaBeforeAction(b); };
    navEdita->OnClick = [this](TDBNavigatorVek *, TNavigateBtn b) { navEditaClick(b); };

    vek::ui::connectGuarded(cmbCGCFundo, &vek::data::DBLookupComboBox::keyValueChanged, this,
                            [this] { cmbCGCFundoCloseUp(); });
    vek::ui::connectGuarded(btnNovoAdmin, &QPushButton::clicked, this, [this] { btnNovoAdminClick(); });
    vek::ui::connectGuarded(btnEditaAdmin, &QPushButton::clicked, this, [this] { btnEditaAdminClick(); });
    vek::ui::connectGuarded(btnAtual, &QPushButton::clicked, this, [this] { btnAtualClick(); });
    vek::ui::connectGuarded(btnBusca, &QPushButton::clicked, this, [this] { btnBuscaClick(); });
    vek::ui::connectGuarded(btnValidar, &QPushButton::clicked, this, [this] { btnValidarClick(); });
    vek::ui::connectGuarded(btnSair, &QPushButton::clicked, this, [this] { Fecha(); });
    vek::ui::connectGuarded(chkDelegacao, &QCheckBox::clicked, this, [this] { chkDelegacaoClick(); });
}

TfrmPGBLAdm::~TfrmPGBLAdm()
{
    // The dataset's handlers reach the controls: none runs while they go.
    sqlPGBLAdmin->afterScroll = nullptr;
    sqlPGBLAdmin->beforePost = nullptr;
    sqlPGBLAdmin->afterDelete = nullptr;
}

void TfrmPGBLAdm::FormShow()
{
    txtCGCAdmin->SetMode(mCNPJ);
    txtCGCDeleg->SetMode(mCNPJ);
    txtCPFEstatu->SetMode(mCPF);
}

// Answers from fundo_ and not from the combo, which already shows the new choice while the old
// fund's entry is still being stored.
QString TfrmPGBLAdm::FundoAtual() const
{
    return fundo_;
}

// Asks the database and not the open dataset, so an entry still being typed does not count.
bool TfrmPGBLAdm::TemAdministradores() const
{
    return ContaAdministradores(*ConexaoBase, EmpresaAtual, MesAnoAtual, FundoAtual()) > 0;
}

// Reads the administrators and the plans on offer for the fund in fundo_, which has to be set
// before. A pending edit must be settled by the caller: DoChangeFilter cancels it,
// cmbCGCFundoCloseUp stores it.
void TfrmPGBLAdm::AbreAdministradores()
{
    sqlPGBLAdmin->close();
    DefineParametro(*sqlPGBLAdmin, QStringLiteral("Entidade"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*sqlPGBLAdmin, QStringLiteral("MesAno"), MesAnoAtual, vek::FieldType::Date);
    DefineParametro(*sqlPGBLAdmin, QStringLiteral("funCGC"), FundoAtual(), vek::FieldType::String);
    sqlPGBLAdmin->open();
    sqlTiposPlanos->close();
    DefineParametro(*sqlTiposPlanos, QStringLiteral("entidade"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*sqlTiposPlanos, QStringLiteral("FUNCGC"), FundoAtual(), vek::FieldType::String);
    sqlTiposPlanos->open();
}

void TfrmPGBLAdm::DoChangeFilter()
{
    // A pending edit is dropped here, whereas a change of fund stores it.
    if (sqlPGBLAdmin->isEditing())
        sqlPGBLAdmin->cancel();
    sqlFundos->close();
    DefineParametro(*sqlFundos, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    static const char *const nomes[] = {"TIPOPLANOPGBL", "TIPOPLANOPAGP", "TIPOPLANOPRGP",
                                        "TIPOPLANOVGBL", "TIPOPLANOVAGP", "TIPOPLANOVRGP"};
    // Names and types are matched by position, nomes[0] with tipos[0] and so on to the sixth, so
    // both must keep the same order.
    const std::array<int, 6> tipos = TiposFundosAdm(OperacoesEmpresa, MesAnoAtual);
    for (size_t i = 0; i < tipos.size(); ++i)
        DefineParametro(*sqlFundos, QLatin1String(nomes[i]), tipos[i], vek::FieldType::Integer);
    sqlFundos->open();
    sqlFundos->first();
    // Starts at the first fund of the list; an empty list leaves fundo_ empty, and the queries
    // then run with an empty fund. Set before the combo, so that cmbCGCFundoCloseUp finds both
    // equal.
    fundo_ = sqlFundos->isEmpty() ? QString() : sqlFundos->fieldByName(QStringLiteral("funCGC")).asString();
    cmbCGCFundo->setKeyValue(fundo_);
    AbreAdministradores();
    MarcaCamposObrigatorios(*sqlPGBLAdmin, 30);
    Executa(estados_.Carrega(TemAdministradores()));
}

void TfrmPGBLAdm::cmbCGCFundoCloseUp()
{
    const QVariant escolhido = cmbCGCFundo->keyValue();
    // Picking the same fund again changes nothing. The places that set the combo from code give it
    // the fund in fundo_, so a change signalled by them ends here too.
    if (escolhido.toString() == FundoAtual())
        return;
    // What was typed for the fund shown is stored (or refused) before another fund is loaded.
    try {
        PostaOuCancela();
    } catch (...) {
        // After a refusal the old fund is still the one loaded; the combo goes back to it before
        // the exception travels on, so that screen and data agree.
        cmbCGCFundo->setKeyValue(FundoAtual());
        throw;
    }
    sqlFundos->locate(QStringLiteral("funCGC"), escolhido);
    // Changed only after the old entry is settled; from here on the reload and the count below
    // both use the new fund.
    fundo_ = escolhido.toString();
    AbreAdministradores();
    Executa(estados_.Carrega(TemAdministradores()));
}

// --- the states ---------------------------------------------------------------------

void TfrmPGBLAdm::PostaOuCancela()
{
    // Ends an open edit: a changed entry is posted, an untouched one is cancelled. A refusal in
    // beforePost leaves as an exception, so the caller's next step does not run.
    if (sqlPGBLAdmin->isActive())
        sqlPGBLAdmin->checkBrowseMode();
}

// Works on the dataset first and shows the state afterwards, because the colours depend on whether
// the dataset is editing by then.
void TfrmPGBLAdm::Executa(TAcaoAdm acao)
{
    switch (acao) {
    case TAcaoAdm::Nenhuma:
        // The data stay as they are, but the pages and colours are still brought up to date below.
        break;
    case TAcaoAdm::MostraUltimo:
        sqlPGBLAdmin->refresh(); // a new entry takes its place in the order of the dates
        sqlPGBLAdmin->last();
        // Called directly, so that the box is also right when last() has no row to move to.
        MostraDelegacao();
        break;
    case TAcaoAdm::NovaInclusao:
        sqlPGBLAdmin->insert();
        ajustandoCaixa_ = true;
        // Ticked after the insert, because a handler run by the insert would derive an empty box
        // from the new row's empty delegate.
        chkDelegacao->setChecked(true);
        ajustandoCaixa_ = false;
        break;
    case TAcaoAdm::Edita:
        // With no rows there is nothing to edit.
        if (!sqlPGBLAdmin->isEmpty())
            sqlPGBLAdmin->edit();
        break;
    }
    MostraEstado();
    // Comes after MostraEstado, which enables the date field; a disabled control cannot take the
    // focus.
    if (acao == TAcaoAdm::NovaInclusao || acao == TAcaoAdm::Edita)
        txtData->setFocus();
}

void TfrmPGBLAdm::MostraEstado()
{
    bokEstado->Mostra(estados_.PaginaEstado());
    bokAdmin->Mostra(estados_.PaginaAdmin());
    Cores();
}

void TfrmPGBLAdm::btnNovoAdminClick()
{
    // Settled before estados_ is asked to move: if the entry is refused, the exception leaves and
    // state, pages and record stay together.
    PostaOuCancela();
    Executa(estados_.NovoAdministrador());
}

void TfrmPGBLAdm::btnEditaAdminClick()
{
    Executa(estados_.EditaHistorico());
}

void TfrmPGBLAdm::btnAtualClick()
{
    PostaOuCancela();
    Executa(estados_.AdministradorAtual());
}

void TfrmPGBLAdm::ValidaDocumentos()
{
    // Stops at the first document refused, puts the focus on it and lets the exception go on, so
    // the caller does not proceed to the post.
    for (TKERVODBCPFCNPJ *e : {txtCGCAdmin, txtCGCDeleg, txtCPFEstatu}) {
        try {
            e->Validate();
        } catch (...) {
            e->setFocus();
            throw;
        }
    }
}

void TfrmPGBLAdm::navInsereBeforeAction(TNavigateBtn botao)
{
    if (botao != nbPost)
        return;
    // Brings what is still only in the controls into the fields; without it the date test below
    // could miss a date just typed.
    sqlPGBLAdmin->updateRecord();
    ValidaDocumentos();
    if (sqlPGBLAdmin->fieldByName(QStringLiteral("pbadDataAlteracao")).isNull()) {
        vek::ui::messageBox(QString::fromUtf8(MsgAdmSemData), vek::ui::MessageType::Warning, vek::ui::Buttons::Ok,
                            QString::fromUtf8("Atenção"), this);
        txtData->setFocus();
        // The user has already read the message; the exception is there to keep the post from
        // going ahead.
        throw vek::Abort();
    }
}

void TfrmPGBLAdm::navInsereClick(TNavigateBtn botao)
{
    // The post or cancel is over by now, so the count includes an entry just stored, while
    // cancelling the first entry of a fund gives false.
    if (botao == nbPost || botao == nbCancel)
        Executa(estados_.Concluido(TemAdministradores()));
}

void TfrmPGBLAdm::navEditaBeforeAction(TNavigateBtn botao)
{
    if (botao == nbPost) {
        sqlPGBLAdmin->updateRecord();
        ValidaDocumentos();
    }
}

void TfrmPGBLAdm::navEditaClick(TNavigateBtn botao)
{
    // A delete is not handled here, since the dataset's afterDelete reports it to estados_.
    if (botao == nbPost || botao == nbCancel)
        Executa(estados_.Concluido(TemAdministradores()));
    else if ((botao == nbPrior || botao == nbNext) && estados_.Estado() == TEstadoAdm::Historico)
        Executa(TAcaoAdm::Edita); // the older entry reached is edited in its turn
}

void TfrmPGBLAdm::btnBuscaClick()
{
    QString fundo = FundoAtual();
    // The fund goes into the filter as quoted text, so a quote inside it is doubled: a'b becomes
    // a''b.
    fundo.replace(QLatin1Char('\''), QLatin1String("''"));
    // Noted before PostaOuCancela ends the edit. In the history the row found is then opened for
    // editing again; otherwise it is just shown.
    const bool editava = sqlPGBLAdmin->isEditing();
    PostaOuCancela();
    TfrmBusca::BuscaRegistro(*sqlPGBLAdmin, QStringLiteral("PGBLAdmin"), QStringLiteral("funCGC = '%1'").arg(fundo),
                             {QString::fromUtf8("pbadDataAlteracao,Data de Alteração"),
                              QStringLiteral("pbadCGC,CNPJ do Administrador,20,CPFCGC"),
                              QStringLiteral("pbadNome,Nome do Administrador")},
                             {QStringLiteral("pbadDataAlteracao")}, true, true);
    if (editava && estados_.Estado() == TEstadoAdm::Historico)
        Executa(TAcaoAdm::Edita);
}

void TfrmPGBLAdm::btnValidarClick()
{
    // Read first, because PostaOuCancela leaves the editing state. An entry that was open moves
    // the state on; without one the pages stay as they are. A refused entry throws, so the
    // validation window does not open over it.
    const bool pendente = sqlPGBLAdmin->isActive() && sqlPGBLAdmin->isEditing();
    PostaOuCancela();
    if (pendente) // as after the navigators' post or cancel
        Executa(estados_.Concluido(TemAdministradores()));
    TfrmConfigValidacao::Executa(ValidaQuadros);
}

// --- the record ---------------------------------------------------------------------

void TfrmPGBLAdm::sqlPGBLAdminBeforePost()
{
    // The box is passed along with the record because the fields alone cannot tell a ticked box
    // without a delegate from no delegation.
    const TFalhaAdm falha = VerificaAdministrador(*ConexaoBase, *sqlPGBLAdmin, chkDelegacao->isChecked());
    if (falha.Falha()) {
        // The focus goes to the control of the failing field, and the exception then stops the
        // post.
        sqlPGBLAdmin->fieldByName(falha.Campo).focusControl();
        throw EVekError(falha.Mensagem);
    }
}

void TfrmPGBLAdm::sqlPGBLAdminBeforeDelete()
{
    // A "no" leaves as an exception from inside the delete, which keeps the row.
    if (!vek::ui::askYesNo(QStringLiteral("Deseja mesmo excluir este Administrador?"), this))
        throw vek::Abort();
}

// Queued with the window as context, so the call is dropped if the window is destroyed first. The
// count is taken when the call runs, so deleting the last row gives false. It has a guard of its
// own because it no longer runs within the click that started the delete.
void TfrmPGBLAdm::sqlPGBLAdminAfterDelete()
{
    // Runs inside the dataset's delete: the new entry starts once it is over.
    QMetaObject::invokeMethod(
        this, [this] { vek::ui::runGuarded([this] { Executa(estados_.Excluido(TemAdministradores())); }, this); },
        Qt::QueuedConnection);
}

// --- the delegation box ---------------------------------------------------------------

void TfrmPGBLAdm::MostraDelegacao()
{
    // Ticks the box just when there is a row whose pbadCGCDelegado has text. The flag tells
    // chkDelegacaoClick that the change comes from code, so that it does not empty the delegate's
    // fields.
    ajustandoCaixa_ = true;
    chkDelegacao->setChecked(sqlPGBLAdmin->isActive() && !sqlPGBLAdmin->isEmpty()
                             && !sqlPGBLAdmin->fieldByName(QStringLiteral("pbadCGCDelegado")).asString().isEmpty());
    ajustandoCaixa_ = false;
    Delegacao();
}

void TfrmPGBLAdm::Delegacao()
{
    // Reads the box's enabled state as well as its tick, so Cores has to set that state before
    // calling here.
    const bool habilitados = sqlPGBLAdmin->isEditing() && chkDelegacao->isChecked() && chkDelegacao->isEnabled();
    for (QWidget *w : std::initializer_list<QWidget *>{txtCGCDeleg, txtNomeDeleg, txtCPFEstatu, txtNomeEstatu})
        pgbladm_detail::pinta(w, habilitados);
}

void TfrmPGBLAdm::chkDelegacaoClick()
{
    // Unticking empties the four delegate fields in the record and not just on the screen, opening
    // an edit first if none is open. Ticking changes no data and merely opens the fields. An empty
    // list with no entry under way has no row to change.
    if (!ajustandoCaixa_ && !chkDelegacao->isChecked() && sqlPGBLAdmin->isActive()
        && (sqlPGBLAdmin->isEditing() || !sqlPGBLAdmin->isEmpty())) {
        if (!sqlPGBLAdmin->isEditing())
            sqlPGBLAdmin->edit();
        for (const char *c : {"pbadCGCDelegado", "pbadNomeDelegado", "pbadCPFEstatutario", "pbadNomeEstatutario"})
            sqlPGBLAdmin->fieldByName(QLatin1String(c)).clear();
    }
    Delegacao();
}

void TfrmPGBLAdm::Cores()
{
    // Follows the dataset and not estados_, so a field accepts text exactly while a record is
    // being edited or inserted.
    const bool editando = sqlPGBLAdmin->isEditing();
    for (QWidget *w : std::initializer_list<QWidget *>{txtData, txtCGCAdmin, txtNomeAdmin, cmbTiposPlanos})
        pgbladm_detail::pinta(w, editando);
    chkDelegacao->setEnabled(editando);
    Delegacao();
}

void TfrmPGBLAdm::FormClose(AcaoFechamento &Acao)
{
    Q_UNUSED(Acao)
    sqlPGBLAdmin->close();
    sqlFundos->close();
}

void AbrePGBLAdm()
{
    // Refused before the window is created or brought to the front.
    if (FundosComPlanos(*ConexaoBase, EmpresaAtual) == 0)
        throw EVekError(QString::fromUtf8(MsgSemPlanosAdm));
    MostraMDI(AbreUnico<TfrmPGBLAdm>());
}
