/*
 * Lists the current company's plans of one product family and edits a single plan together with
 * the funds ticked for it. The PGBL and VGBL windows share all this code and differ in the family
 * record they pass, which supplies the kinds, captions and rules. In the detail window the plan's
 * values live in the dataset, while the fund ticks live in two check lists compared with a
 * snapshot. FormShow attaches field callbacks, so a change of kind or plan type, by hand or by
 * code, goes through the same rules. VerificaGravacao then checks the plan, posts it and writes
 * its fund links in one transaction. Inserting, editing and wiring the delete are free functions
 * over TfrmNovoModelCad, not tied to this list class.
 */
#include "plans/CadPlanosFundos.h"

#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVODBGrid.h"
#include "frame/KERVOEdits.h"
#include "frame/Principal.h"
#include "plans/CadFundos.h"
#include "plans/ControlesPlanos.h"
#include "plans/RegrasCadPlanos.h"
#include "plans/Fundos.h"
#include "plans/ListaMembro.h"
#include "plans/RegrasPlanos.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>


namespace cadplanosfundos_detail {

// Handed both to the list window (ValidaQuadros) and to its filter frame (QuadrosValidar), so the
// two work from the same set.
const QString QuadrosRegistro = QStringLiteral("2,4,212,226");

// Fills a check list with funds (stored CNPJs), shown formatted, ticked when in marcados.
void EncheLista(QListWidget *lista, const QStringList &fundos, const QSet<QString> &marcados)
{
    // The raw CNPJ goes into Qt::UserRole because the visible text is formatted; code that reads
    // the list back must use the role, not the text. A CNPJ in marcados that is absent from fundos
    // gets no row and is passed over silently.
    lista->clear();
    for (const QString &f : fundos) {
        auto *item = new QListWidgetItem(FormataCPFCNPJ(f), lista);
        item->setData(Qt::UserRole, f);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(marcados.contains(f) ? Qt::Checked : Qt::Unchecked);
    }
}

// Returns stored CNPJs in row order. With soMarcados false the ticks are ignored and every row is
// returned; an empty list gives an empty result.
QStringList Itens(const QListWidget *lista, bool soMarcados)
{
    QStringList r;
    for (int i = 0; i < lista->count(); ++i)
        if (!soMarcados || lista->item(i)->checkState() == Qt::Checked)
            r << lista->item(i)->data(Qt::UserRole).toString();
    return r;
}

// Turns the list into a set for the membership test in EncheLista; duplicates collapse and the
// order is lost.
QSet<QString> ComoConjunto(const QStringList &l)
{
    return QSet<QString>(l.begin(), l.end());
}

} // namespace cadplanosfundos_detail

// Company and plan are taken from the row being deleted, not from the current selection of
// company, so the hook stays tied to that row's key.
void LigaExclusaoPlano(TfrmNovoModelCad &lista, const QString &sqlExclusao)
{
    // The plan's rows in every quadro go with it, in the frame's transaction, unless a quadro keeps it.
    lista.sqlCadastro->beforeDelete = [](vek::data::DataSet &d) {
        const int plano = int(d.fieldByName(QStringLiteral("plnCodigo")).asInteger());
        const QString empresa = d.fieldByName(QStringLiteral("entCodigo")).asString();
        // The guard must run before the cascade. Its result is not looked at, so an exception is
        // what keeps the next line from deleting the dependent rows.
        VerificaExclusaoPlano(*d.connection(), empresa, plano);
        ApagaDependenciasPlano(*d.connection(), empresa, plano);
    };
    lista.fraFiltroCadastro->SQLExclusao = sqlExclusao;
}

// --- the list --------------------------------------------------------------------

TfrmPlanosFundos::TfrmPlanosFundos(const TFamiliaPlanos &familia, QWidget *owner)
    : TfrmNovoModelCad(owner), Familia(familia)
{
    // The object name is built from the family's Nome, so the lists of two families carry
    // different names although they share this class. The detail adds "Det" to the same stem.
    setObjectName(QStringLiteral("frm%1").arg(QLatin1String(familia.Nome)));
    setWindowTitle(QString::fromUtf8(familia.TituloLista));
    QuadroBase = familia.QuadroObrigatorios;
    ValidaQuadros = cadplanosfundos_detail::QuadrosRegistro;

    // The constructor only configures the dataset. It is opened in DoChangeFilter, once the
    // company and month can be bound to its parameters.
    sqlCadastro->setSql(SqlListaPlanos());
    sqlCadastro->setUpdateTable(QStringLiteral("Planos"));
    // The company is part of the key because plan codes are numbered within a company (see
    // ProximoPlnCodigo), so plnCodigo alone does not identify a row.
    sqlCadastro->setKeyFields(QStringLiteral("entCodigo;plnCodigo"));
    sqlCadastro->addCalculatedField(QStringLiteral("TipoPlano"), vek::FieldType::String, 5);
    sqlCadastro->addCalculatedField(QStringLiteral("Tipo"), vek::FieldType::String, 10);
    // Both texts are derived for display from tpCodigo and plnTipo through the family's rules, so
    // a change to either stored field shows up here without being saved separately.
    sqlCadastro->onCalcFields = [this](vek::data::DataSet &d) {
        const int tipo = int(d.fieldByName(QStringLiteral("tpCodigo")).asInteger());
        d.fieldByName(QStringLiteral("TipoPlano")).setValue(TipoPlanoTexto(Familia, tipo));
        d.fieldByName(QStringLiteral("Tipo")).setValue(TipoTexto(Familia, tipo, d.fieldByName(QStringLiteral("plnTipo")).asString()));
    };

    fraFiltroCadastro->grdCadastro->SetColumns({{QStringLiteral("plnNumProc"), QStringLiteral("Num. Processo")},
                                                {QStringLiteral("tpbDescricao"), QStringLiteral("Tipo do Plano/Benefício")},
                                                {QStringLiteral("plnNomeFantasia"), QStringLiteral("Nome Fantasia")},
                                                {QStringLiteral("TipoPlano"), QStringLiteral("Tipo do Plano")},
                                                {QStringLiteral("Tipo"), QStringLiteral("Tipo")},
                                                {QStringLiteral("plnDataAprovacao"), QStringLiteral("Aprovação")},
                                                {QStringLiteral("plnDataComercializacao"), QStringLiteral("Comercialização")}});
    fraFiltroCadastro->QuadrosValidar = ValidaQuadros;
    // The parameter names must match the key fields of the list, since the frame binds them from
    // the selected plan.
    LigaExclusaoPlano(*this, QStringLiteral("DELETE FROM PLANOS WHERE ENTCODIGO = :entCodigo AND PLNCODIGO = :plnCodigo"));
    // These handlers wrap the frame's own actions so that the list is read again afterwards and
    // the cursor returns to the plan just handled.
    fraFiltroCadastro->OnInsereClick = [this] { InserePlano(*this); };
    fraFiltroCadastro->OnEditaClick = [this] { EditaPlano(*this); };
    fraFiltroCadastro->OnDeletaClick = [this] { Exclui(); };
    resize(760, 420);
}

// Reads the list again for the current company and month. It can end with the dataset closed, when
// the family does not apply to the company, so callers test isActive before they use it.
void TfrmPlanosFundos::DoChangeFilter()
{
    // A pending edit is dropped first, so that the close below does not meet a row still being
    // edited.
    if (sqlCadastro->isEditing())
        sqlCadastro->cancel();
    // OperacoesEmpresa is a bit mask and the bit of value 8 is tested: 12 passes, since 12 & 8 is
    // 8, while 7 gives 0 and is turned away.
    if (Familia.SoQuemOperaVida && !(OperacoesEmpresa & 8)) {
        sqlCadastro->close();
        vek::ui::messageBox(QStringLiteral("Este formulário está vigente somente para Seguradoras que operam com Vida."),
                            vek::ui::MessageType::Information, vek::ui::Buttons::Ok, windowTitle(), this);
        // The close is queued so that it happens after this method and its callers have returned,
        // instead of closing the window beneath them. Because this is the context object, the call
        // is dropped if the window is destroyed first.
        QMetaObject::invokeMethod(this, [this] { Fecha(); }, Qt::QueuedConnection);
        return;
    }
    sqlCadastro->close();
    DefineParametro(*sqlCadastro, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    // The kinds listed depend on the month as well as on the family, so they are worked out again
    // at each refresh.
    const std::array<int, 5> tipos = TiposListados(Familia, MesAnoAtual);
    // The array counts from 0 and the SQL parameters from 1: tipos[0] fills TipoPlano1 and
    // tipos[4] fills TipoPlano5. All five are bound each time.
    for (size_t i = 0; i < tipos.size(); ++i)
        DefineParametro(*sqlCadastro, QStringLiteral("TipoPlano%1").arg(i + 1), tipos[i], vek::FieldType::Integer);
    sqlCadastro->open();
    // Marked after the open, when the fields of the result exist. A family with 0 here has no
    // quadro to take required fields from.
    if (Familia.QuadroObrigatorios > 0)
        MarcaCamposObrigatorios(*sqlCadastro, Familia.QuadroObrigatorios);
}

// The list is refreshed whether or not a plan was saved. The cursor is moved only when the frame
// returned a key and the refresh left the list open.
void InserePlano(TfrmNovoModelCad &lista)
{
    const std::optional<QVariant> plano = lista.fraFiltroCadastrobtnInsereClick();
    lista.DoChangeFilter();
    if (plano && lista.sqlCadastro->isActive())
        lista.sqlCadastro->locate(QStringLiteral("plnCodigo"), *plano);
}

void EditaPlano(TfrmNovoModelCad &lista)
{
    vek::data::DataSet *d = lista.sqlCadastro;
    if (!d->isActive() || d->isEmpty())
        return;
    // The key is copied before the detail opens because DoChangeFilter closes the dataset and the
    // current row is lost with it.
    const QVariant plano = d->fieldByName(QStringLiteral("plnCodigo")).value();
    lista.fraFiltroCadastrobtnEditaClick();
    lista.DoChangeFilter();
    if (d->isActive())
        d->locate(QStringLiteral("plnCodigo"), plano);
}

void TfrmPlanosFundos::Exclui()
{
    // The frame confirms, runs the guard and cascade, then deletes the row
    // bound to the selected plan's key, and the list is read again.
    fraFiltroCadastrobtnDeletaClick();
}

// --- the detail --------------------------------------------------------------------

TfrmPlanosFundosDet::TfrmPlanosFundosDet(const TFamiliaPlanos &familia, QWidget *owner)
    : TfrmNovoModelCadDetalhe(owner), Familia(familia)
{
    using namespace cadplanosfundos_detail;
    using namespace controlesplanos;
    using vek::data::DBEdit;
    setObjectName(QStringLiteral("frm%1Det").arg(QLatin1String(familia.Nome)));
    setWindowTitle(QString::fromUtf8(familia.TituloDetalhe));
    FechaAoGravar = true;

    auto *d = DataSource1;
    // Created closed, unlike the fixed lists below: its rows depend on the month and the plan's
    // kind, which CarregaTiposBeneficio binds before opening it.
    sqlTipos = new vek::data::DataSet(*ConexaoBase, SqlTiposPlanoBeneficio(), this);
    sqlTipos->setObjectName(QStringLiteral("sqlTipos"));
    sqlTipos->setReadOnly(true);
    auto *dtsTipos = new vek::data::DataSource(sqlTipos, this);
    auto *pagamentos = Lista(this, QStringLiteral("SELECT tppgid, tppgnome FROM TiposPagamentos ORDER BY tppgid"));
    auto *rendas = Lista(this, QStringLiteral("SELECT tprenid, tprenome FROM TipoRenda ORDER BY tprenid"));
    auto *conjugacoes = Lista(this, QStringLiteral("SELECT tpcid, tpcnome FROM TiposPlanosConjugacao ORDER BY tpcid"));
    auto *diferimentos = Lista(this, QStringLiteral("SELECT tpdid, tpdnome FROM TiposPlanosDiferimento ORDER BY tpdid"));
    auto *regimes = Lista(this, QStringLiteral("SELECT trgCodigo, trgDescricao FROM TiposRegimes ORDER BY trgCodigo"));
    auto *tabuasFem = Lista(this, QStringLiteral("SELECT tboid, ttbinome FROM TabuaBiometrica WHERE ttbid = 1 ORDER BY tboid"));
    auto *tabuasMasc = Lista(this, QStringLiteral("SELECT tboid, ttbinome FROM TabuaBiometrica WHERE ttbid = 1 ORDER BY tboid"));
    // These lists take no parameters, so one open serves the window's whole life.
    for (vek::data::DataSource *l : {pagamentos, rendas, conjugacoes, diferimentos, regimes, tabuasFem, tabuasMasc})
        l->dataSet()->open();

    // Head: kind, benefit type, process number.
    DbrTipo = Controle<vek::data::DBRadioGroup>(pnlCampos, "DbrTipo", d, "tpCodigo");
    DbrTipo->setTitle(QStringLiteral("Plano:"));
    QStringList siglas, valores;
    // Captions and values are paired by position: the button showing Siglas[i] stores Tipos[i] in
    // tpCodigo. Both family arrays must therefore keep the same order and length.
    for (size_t i = 0; i < familia.Tipos.size(); ++i) {
        siglas << QString::fromUtf8(familia.Siglas[i]);
        valores << QString::number(familia.Tipos[i]);
    }
    DbrTipo->setItems(siglas);
    DbrTipo->setValues(valores);
    DbrTipo->setColumns(5);
    cmbTipoPlanoBeneficio = Lookup(pnlCampos, "cmbTipoPlanoBeneficio", d, "tpbSeq", dtsTipos, "tpbSeq", "tpbDescricao");
    txtNumProc = Controle<DBEdit>(pnlCampos, "txtNumProc", d, "plnNumProc");
    txtNumProc->setMaxChars(21);
    layCampos->addRow(DbrTipo);
    layCampos->addRow(QStringLiteral("Tipo de Plano/Benefício:"), cmbTipoPlanoBeneficio);
    layCampos->addRow(QStringLiteral("Nº do Processo:"), txtNumProc);

    pgcPaginas = new QTabWidget(pnlCampos);
    pgcPaginas->setObjectName(QStringLiteral("pgcPaginas"));
    layCampos->addRow(pgcPaginas);

    // Page "Características": the funds, dates, plan type, percentages, terms and lookups.
    QWidget *caracteristicas = Pagina(pgcPaginas, "tabCaracteristicas", QStringLiteral("Características"));
    pgcFundos = new QTabWidget(caracteristicas);
    pgcFundos->setObjectName(QStringLiteral("pgcFundos"));
    chklstCNPJFundos = new QListWidget(pgcFundos);
    chklstCNPJFundos->setObjectName(QStringLiteral("chklstCNPJFundos"));
    chklstCNPJFBen = new QListWidget(pgcFundos);
    chklstCNPJFBen->setObjectName(QStringLiteral("chklstCNPJFBen"));
    pgcFundos->addTab(chklstCNPJFundos, QStringLiteral("CNPJ do Fundo:"));
    pgcFundos->addTab(chklstCNPJFBen, QStringLiteral("CNPJ dos Fundos - Excedente Fase Benefício:"));
    pgcFundos->setMinimumHeight(110);
    btnIncluiFundo = new QToolButton(caracteristicas);
    btnIncluiFundo->setObjectName(QStringLiteral("btnIncluiFundo"));
    btnIncluiFundo->setText(QStringLiteral("+"));
    btnIncluiFundo->setToolTip(QStringLiteral("Incluir CNPJ do Fundo"));

    KERVODBDateEdit2 = Controle<TKERVODBDateEdit>(caracteristicas, "KERVODBDateEdit2", d, "plnDataAprovacao");
    KERVODBDateEdit1 = Controle<TKERVODBDateEdit>(caracteristicas, "KERVODBDateEdit1", d, "plnDataComercializacao");
    txtNomeFantasia = Controle<DBEdit>(caracteristicas, "txtNomeFantasia", d, "plnNomeFantasia");
    pnlTipo = Controle<vek::data::DBRadioGroup>(caracteristicas, "pnlTipo", d, "plnTipo");
    pnlTipo->setTitle(QStringLiteral("[ Tipo do Plano ]"));
    // Items and values pair by position. "Soberano" must stay first, because MostraTipoVazio ticks
    // button 0 for an empty plan type.
    pnlTipo->setItems({QStringLiteral("Soberano"), QStringLiteral("Renda Fixa"), QStringLiteral("Composto")});
    pnlTipo->setValues({QStringLiteral("S"), QStringLiteral("F"), QStringLiteral("C")});
    pnlTipo->setColumns(3);

    auto *grpPerc = new QGroupBox(QStringLiteral("[ Perc. Renda Variável ]"), caracteristicas);
    grpPerc->setObjectName(QStringLiteral("grpPercRendaVariavel"));
    txtPercRendaMin = Controle<DBEdit>(grpPerc, "txtPercRendaMin", d, "plnPercRendaMin");
    txtPartRV = Controle<DBEdit>(grpPerc, "txtPartRV", d, "plnPartRV");
    lblMinimo = new QLabel(QStringLiteral("Mínimo:"), grpPerc);
    lblMaximo = new QLabel(QStringLiteral("Máximo:"), grpPerc);
    lblPct1 = new QLabel(QStringLiteral("%"), grpPerc);
    lblPct2 = new QLabel(QStringLiteral("%"), grpPerc);
    auto *layPerc = new QGridLayout(grpPerc);
    layPerc->addWidget(lblMinimo, 0, 0);
    layPerc->addWidget(txtPercRendaMin, 0, 1);
    layPerc->addWidget(lblPct1, 0, 2);
    layPerc->addWidget(lblMaximo, 1, 0);
    layPerc->addWidget(lblPct2, 1, 2);
    if (familia.PercentuaisPorMes) {
        // "Máximo:" from 03/2002; before it the single unlabelled edit in the same place.
        txtPercRendaMax = Controle<DBEdit>(grpPerc, "txtPercRendaMax", d, "plnPartRV");
        layPerc->addWidget(txtPercRendaMax, 1, 1);
        layPerc->addWidget(txtPartRV, 2, 1);
    } else {
        layPerc->addWidget(txtPartRV, 1, 1);
        RegistraCampo(QStringLiteral("txtPercRendaMin"), QStringLiteral("Planos"), QStringLiteral("plnPercRendaMin"),
                      QStringLiteral("Mínimo:"), 0);
        RegistraCampo(QStringLiteral("txtPartRV"), QStringLiteral("Planos"), QStringLiteral("plnPartRV"),
                      QStringLiteral("Máximo:"), 0);
    }
    for (DBEdit *e : {txtPercRendaMin, txtPartRV, txtPercRendaMax})
        if (e)
            e->setMaxChars(10);

    txtPrazoResgates = Controle<DBEdit>(caracteristicas, "txtPrazoResgates", d, "plnPrazoResgates");
    txtPrazoCarencia = Controle<DBEdit>(caracteristicas, "txtPrazoCarencia", d, "plnPrazoCarencia");
    cbPagamentoBen = Lookup(caracteristicas, "cbPagamentoBen", d, "tppgid", pagamentos, "tppgid", "tppgnome");
    cbRenda = Lookup(caracteristicas, "cbRenda", d, "tprenid", rendas, "tprenid", "tprenome");
    cbConjugacao = Lookup(caracteristicas, "cbConjugacao", d, "tpcid", conjugacoes, "tpcid", "tpcnome");
    cbDiferimento = Lookup(caracteristicas, "cbDiferimento", d, "tpdid", diferimentos, "tpdid", "tpdnome");
    cbRegime = Lookup(caracteristicas, "cbRegime", d, "trgCodigo", regimes, "trgCodigo", "trgDescricao");
    dbTaxaJuros = Controle<DBEdit>(caracteristicas, "dbTaxaJuros", d, "plnTaxaJuros");
    // The field is spelled pnlCarregamento, not pln like its neighbours; VerificaGravacao and
    // txtNumProcExit use the same spelling, as lookups go by name.
    DbCarregamento = Controle<DBEdit>(caracteristicas, "DbCarregamento", d, "pnlCarregamento");

    auto *fundos = new QHBoxLayout;
    fundos->addWidget(pgcFundos, 1);
    fundos->addWidget(btnIncluiFundo, 0, Qt::AlignTop);
    // Two columns, so that the window fits a 1024x768 screen; the tab order
    // runs down the left column, then down the right one.
    auto *layCarac = new QFormLayout;
    layCarac->addRow(QStringLiteral("Data de aprovação:"), KERVODBDateEdit2);
    layCarac->addRow(QStringLiteral("Data de Comercialização:"), KERVODBDateEdit1);
    layCarac->addRow(QStringLiteral("Nome Fantasia:"), txtNomeFantasia);
    layCarac->addRow(pnlTipo);
    layCarac->addRow(grpPerc);
    auto *layCarac2 = new QFormLayout;
    layCarac2->addRow(QStringLiteral("Prazo entre Resgates:"), txtPrazoResgates);
    layCarac2->addRow(QStringLiteral("Prazo de carência:"), txtPrazoCarencia);
    layCarac2->addRow(QStringLiteral("Pagamento de Benefícios:"), cbPagamentoBen);
    layCarac2->addRow(QStringLiteral("Renda:"), cbRenda);
    layCarac2->addRow(QStringLiteral("Conjugação:"), cbConjugacao);
    layCarac2->addRow(QStringLiteral("Diferimento:"), cbDiferimento);
    layCarac2->addRow(QStringLiteral("Regime Financeiro:"), cbRegime);
    layCarac2->addRow(QStringLiteral("Taxa de Juros(%):"), dbTaxaJuros);
    layCarac2->addRow(QStringLiteral("Carregamento Máximo(%):"), DbCarregamento);
    auto *layCaracteristicas = new QVBoxLayout(caracteristicas);
    layCaracteristicas->addLayout(fundos);
    auto *colunas = new QHBoxLayout;
    colunas->addLayout(layCarac, 1);
    colunas->addSpacing(12);
    colunas->addLayout(layCarac2, 1);
    layCaracteristicas->addLayout(colunas);
    layCaracteristicas->addStretch();

    // Page "Tábuas".
    QWidget *tabuas = Pagina(pgcPaginas, "tabTabuas", QStringLiteral("Tábuas"));
    cbgeralFem = Lookup(tabuas, "cbgeralFem", d, "tboidMortFem", tabuasFem, "tboid", "ttbinome");
    cbgeralMasc = Lookup(tabuas, "cbgeralMasc", d, "tboidMortMasc", tabuasMasc, "tboid", "ttbinome");
    rgSecessao = Controle<vek::data::DBRadioGroup>(tabuas, "rgSecessao", d, "pnltabsecessao");
    rgSecessao->setTitle(QStringLiteral("Tábua de Secessão:"));
    rgSecessao->setItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    rgSecessao->setValues({QStringLiteral("Verdadeiro"), QStringLiteral("Falso")});
    rgSecessao->setColumns(2);
    auto *grpMortalidade = new QGroupBox(QStringLiteral("Mortalidade Geral"), tabuas);
    auto *layMort = new QFormLayout(grpMortalidade);
    layMort->addRow(QStringLiteral("Feminino:"), cbgeralFem);
    layMort->addRow(QStringLiteral("Masculino:"), cbgeralMasc);
    auto *layTabuas = new QVBoxLayout(tabuas);
    layTabuas->addWidget(grpMortalidade);
    layTabuas->addWidget(rgSecessao);
    layTabuas->addStretch();

    RegistraCampo(QStringLiteral("cmbTipoPlanoBeneficio"), QStringLiteral("TiposPlanosBeneficios"),
                  QStringLiteral("tpbDescricao"), QStringLiteral("Tipo de Plano/Benefício:"), 0);
    RegistraCampo(QStringLiteral("cbDiferimento"), QStringLiteral("planos"), QStringLiteral("tpdid"),
                  QStringLiteral("Diferimento:"), 0);
    RegistraCampo(QStringLiteral("cbConjugacao"), QStringLiteral("planos"), QStringLiteral("tpcid"),
                  QStringLiteral("Conjugação:"), 0);

    vek::ui::connectGuarded(btnIncluiFundo, &QToolButton::clicked, this, [this] { btnIncluiFundoClick(); });
    vek::ui::connectGuarded(txtNumProc, &QLineEdit::editingFinished, this, [this] { txtNumProcExit(); });
    // The key carried by the signal is ignored, since cbPagamentoBenClick reads tppgid from the
    // dataset. runGuarded gives this handler the same wrapping that connectGuarded gives the two
    // above.
    connect(cbPagamentoBen, &vek::data::DBLookupComboBox::keyValueChanged, this,
            [this](const QVariant &) { vek::ui::runGuarded([this] { cbPagamentoBenClick(); }, this); });
    resize(900, 560);
}

// The callbacks set in FormShow capture this window, so they are removed here in case the dataset
// lives longer than the window and changes a field later. dados_ stays null if FormShow never got
// a dataset, and findField lets an absent field be skipped.
TfrmPlanosFundosDet::~TfrmPlanosFundosDet()
{
    if (dados_)
        for (const char *campo : {"tpCodigo", "plnTipo"})
            if (vek::data::Field *f = dados_->findField(QLatin1String(campo)))
                f->onChange = nullptr;
}

// Gives 0 when there is no dataset, so callers can compare the result with a family kind without a
// check of their own.
int TfrmPlanosFundosDet::TipoAtual() const
{
    return Dados() ? int(Dados()->fieldByName(QStringLiteral("tpCodigo")).asInteger()) : 0;
}

// Prepares the window once; dados_ marks that as done, so a later show returns at once. The state
// of a saved plan is applied first, then the callbacks are attached, and only then are the
// defaults of a new plan written, because those defaults rely on the callbacks.
void TfrmPlanosFundosDet::FormShow()
{
    vek::data::DataSet *d = Dados();
    if (!d || dados_)
        return;
    dados_ = d;
    auto campo = [d](const char *nome) -> vek::data::Field & { return d->fieldByName(QLatin1String(nome)); };
    pgcFundos->setCurrentIndex(0);
    const bool inserindo = Inserindo();
    if (!inserindo) {
        // The kind of a saved plan never changes.
        DbrTipo->setEnabled(false);
        // Called directly because the onChange callback that would otherwise load the benefit
        // types is not attached yet.
        CarregaTiposBeneficio(TipoAtual());
        // Plan type and percentages belong to the family's base kind; for the other kinds both are
        // locked.
        if (TipoAtual() != Familia.TipoBase()) {
            pnlTipo->setEnabled(false);
            Percentuais(false, false);
        }
    }
    // When just viewing, the lists hold the plan's own funds, all ticked, instead of every fund of
    // the company.
    if (!Editando())
        PreencheFundos(false, true);
    MostraTipoVazio();
    pnlTipoChange();

    const bool porMes = Familia.PercentuaisPorMes;
    // Families without PercentuaisPorMes use the labelled minimum and maximum in every month; for
    // the others VigenciaPlanosNovos decides.
    const bool novos = !porMes || VigenciaPlanosNovos();
    txtPercRendaMin->setVisible(novos);
    lblMinimo->setVisible(novos);
    lblMaximo->setVisible(novos);
    lblPct1->setVisible(novos);
    lblPct2->setVisible(novos);
    // The two edits of plnPartRV swap places: with novos true txtPercRendaMax is seen, otherwise
    // txtPartRV is, so the value has one visible edit at a time.
    if (txtPercRendaMax) {
        txtPercRendaMax->setVisible(novos);
        txtPartRV->setVisible(!novos);
    }

    // Attached before the defaults below, so that writing tpCodigo loads the benefit types and
    // sets the plan type.
    campo("tpCodigo").onChange = [this](vek::data::Field &) { DbrTipoChange(); };
    campo("plnTipo").onChange = [this](vek::data::Field &) { pnlTipoChange(); };
    if (inserindo) {
        // The order matters at the end: tpCodigo is written last, and its callback runs
        // DbrTipoChange, which sets plnTipo to "S", which in turn runs pnlTipoChange and locks and
        // empties the percentages.
        campo("entCodigo").setValue(EmpresaAtual);
        campo("plnSituPlano").setValue(QStringLiteral("N"));
        campo("tpbSeq").setValue(9);
        campo("trgCodigo").setValue(1);
        campo("plnAtivo").setValue(QStringLiteral("A"));
        campo("tppgid").setValue(1);
        campo("tpevid").setValue(3);
        campo("tppsid").setValue(1);
        campo("tpcid").setValue(1);
        campo("tpdid").setValue(1);
        campo("tboidMortFem").setValue(1);
        campo("tboidMortMasc").setValue(1);
        campo("pnltabsecessao").setValue(false);
        campo("tpCodigo").setValue(Familia.TipoBase()); // the kind rule follows
        // A new plan is offered every fund of the company with none ticked.
        PreencheFundos(true, false);
    } else if (Editando()) {
        PreencheFundos(true, true);
    }
    // Brings cbRenda into line with tppgid. For a new plan tppgid is 1 here, so cbRenda is
    // disabled and tprenid is emptied.
    if (Editando())
        cbPagamentoBenClick();
}

void TfrmPlanosFundosDet::MostraTipoVazio()
{
    // An empty plan type is shown as "Soberano" without being written.
    const QString tipo = Dados()->fieldByName(QStringLiteral("plnTipo")).asString();
    // Two conditions must hold: the stored type is empty, and TipoExibido answers "S" for this
    // kind. A stored type is left to the bound radio group to show.
    if (!tipo.isEmpty() || TipoExibido(Familia, TipoAtual(), tipo) != QLatin1String("S"))
        return;
    if (QAbstractButton *b = pnlTipo->button(0)) {
        // Blocks the button's signals while it is ticked, so nothing listening to it can take this
        // for a user's choice and write plnTipo. VerificaGravacao stores the "S" if the plan is
        // saved.
        const QSignalBlocker bloqueio(b);
        b->setChecked(true);
    }
}

// Closes, binds and reopens, since the list depends on both the month and the kind. It has to run
// again whenever the kind or the current plan changes.
void TfrmPlanosFundosDet::CarregaTiposBeneficio(int tipo)
{
    sqlTipos->close();
    DefineParametro(*sqlTipos, QStringLiteral("mes"), MesAnoAtual, vek::FieldType::Date);
    DefineParametro(*sqlTipos, QStringLiteral("tpCodigo"), tipo, vek::FieldType::Integer);
    sqlTipos->open();
}

// The two flags are independent: editaveis affects only the edits, limpa writes to the dataset.
// Pass limpa as true only while the plan is being edited, as pnlTipoChange does after its Editando
// test.
void TfrmPlanosFundosDet::Percentuais(bool editaveis, bool limpa)
{
    for (vek::data::DBEdit *e : {txtPercRendaMin, txtPartRV, txtPercRendaMax}) {
        if (!e)
            continue;
        e->setReadOnly(!editaveis);
        AplicaCorEdicao(e, editaveis);
    }
    // plnPercRendaMax is emptied with the other two although no edit in this window is bound to
    // it.
    if (limpa && Dados())
        for (const char *c : {"plnPercRendaMin", "plnPercRendaMax", "plnPartRV"})
            Dados()->fieldByName(QLatin1String(c)).clear();
}

// Runs as the tpCodigo callback and also straight from NavegadorClicado. The benefit types are
// reloaded in either case; the rest writes fields and applies to a new plan, as a saved plan's
// kind is fixed.
void TfrmPlanosFundosDet::DbrTipoChange()
{
    const int tipo = TipoAtual();
    CarregaTiposBeneficio(tipo);
    if (!Inserindo())
        return;
    vek::data::Field &plnTipo = Dados()->fieldByName(QStringLiteral("plnTipo"));
    if (tipo == Familia.TipoBase()) {
        // Enabled before plnTipo is written, because that write runs pnlTipoChange, which looks at
        // isEnabled to decide whether the percentages may be edited.
        pnlTipo->setEnabled(true);
        plnTipo.setValue(QStringLiteral("S"));
    } else {
        plnTipo.clear();
        pnlTipo->setEnabled(false);
        // Locks the edits without emptying them. VerificaGravacao empties the fields on saving, as
        // plnTipo is no longer "C".
        Percentuais(false, false);
    }
}

// Applies the plan type to the percentages: "C" opens them, while "S", "F" or an empty type locks
// and empties them.
void TfrmPlanosFundosDet::pnlTipoChange()
{
    if (!Dados())
        return;
    // When viewing, the edits are only locked; emptying the fields would write to a dataset that
    // is not being edited.
    if (!Editando()) {
        Percentuais(false, false);
        return;
    }
    // In a new plan each change of type starts from empty percentages, even a change to "C". A
    // saved plan of type "C" keeps its figures because this step is skipped.
    if (Inserindo())
        Percentuais(false, true);
    const bool composto = Dados()->fieldByName(QStringLiteral("plnTipo")).asString() == QLatin1String("C");
    // Both conditions are needed to open the edits: type "C" and an enabled type group, which
    // means the base kind.
    Percentuais(composto && pnlTipo->isEnabled(), !composto);
}

// Only payment code 2 uses tprenid. With it the combo opens and a new plan starts at "01"; with
// another code the combo closes and the field is emptied while editing. When viewing, just the
// combo's state changes.
void TfrmPlanosFundosDet::cbPagamentoBenClick()
{
    if (!Dados())
        return;
    const bool renda = Dados()->fieldByName(QStringLiteral("tppgid")).asInteger() == 2;
    cbRenda->setEnabled(renda);
    AplicaCorEdicao(cbRenda, renda);
    vek::data::Field &tprenid = Dados()->fieldByName(QStringLiteral("tprenid"));
    if (renda && Inserindo())
        tprenid.setValue(QStringLiteral("01"));
    else if (!renda && Editando())
        tprenid.clear();
}

// Runs when the process number is finished and fills the plan from one already registered under
// it. Nothing happens when viewing or when the number is blank, and surrounding spaces do not
// count.
void TfrmPlanosFundosDet::txtNumProcExit()
{
    const QString numero = txtNumProc->text().trimmed();
    if (!Editando() || numero.isEmpty())
        return;
    // Only a plan of the family already registered under the number is a source:
    // a new number keeps what was typed.
    const std::optional<QVariantHash> fonte = DadosProcesso(*Dados()->connection(), Familia, EmpresaAtual, numero);
    if (!fonte)
        return;
    vek::data::DataSet &d = *Dados();
    // The source is keyed by lower-case column names, so "plnNomeFantasia" is looked up as
    // "plnnomefantasia".
    auto valor = [&fonte](const char *c) { return fonte->value(QString::fromLatin1(c).toLower()); };
    // Overwrites what the field holds. A null in the source becomes seVazio: tppgid then gets 1,
    // while plnTaxaJuros, which has no fallback, is emptied.
    auto copia = [&](const char *c, const QVariant &seVazio = {}) {
        const QVariant v = valor(c);
        d.fieldByName(QLatin1String(c)).setValue(vek::sql::isNull(v) ? seVazio : v);
    };
    copia("funCGC");
    copia("plnDataAprovacao");
    copia("plnNomeFantasia");
    copia("plnDataComercializacao");
    copia("plnPrazoCarencia");
    copia("plnPrazoResgates");
    copia("tppgid", 1);
    if (d.fieldByName(QStringLiteral("tppgid")).asInteger() == 2)
        copia("tprenid");
    else
        d.fieldByName(QStringLiteral("tprenid")).clear();
    cbPagamentoBenClick();
    copia("tpcid", 1);
    copia("tpdid", 1);
    copia("trgCodigo", 1);
    copia("plnTaxaJuros");
    copia("pnlCarregamento");
    copia("tboidMortFem", 1);
    copia("tboidMortMasc", 1);
    copia("pnltabsecessao", false);
    if (TipoAtual() == Familia.TipoBase()) {
        // The type must be copied before the percentages. Writing plnTipo runs pnlTipoChange,
        // which empties them in a new plan, so figures copied earlier would be lost.
        copia("plnTipo", QStringLiteral("S"));
        copia("plnPercRendaMin");
        copia("plnPartRV");
    } else {
        d.fieldByName(QStringLiteral("plnTipo")).clear();
    }
}

void TfrmPlanosFundosDet::PreencheFundos(bool todos, bool marcaGravados)
{
    using namespace cadplanosfundos_detail;
    vek::sql::Connection &c = *ConexaoBase;
    const int plano = Dados() ? int(Dados()->fieldByName(QStringLiteral("plnCodigo")).asInteger()) : 0;
    // A plan being inserted has no stored links yet, so both queries are skipped and the lists of
    // links stay empty.
    const bool temPlano = Dados() && !Inserindo();
    const QStringList diferimento = temPlano ? FundosDoPlano(c, EmpresaAtual, plano, TFaseFundos::Diferimento) : QStringList();
    const QStringList beneficio = temPlano ? FundosDoPlano(c, EmpresaAtual, plano, TFaseFundos::Beneficio) : QStringList();
    const QStringList daEmpresa = todos ? FundosDaEmpresa(c, EmpresaAtual) : QStringList();
    // Ticked by membership: a link that names no fund of the company stops nothing.
    const QSet<QString> marcadosDif = marcaGravados ? ComoConjunto(diferimento) : QSet<QString>();
    const QSet<QString> marcadosBen = marcaGravados ? ComoConjunto(beneficio) : QSet<QString>();
    EncheLista(chklstCNPJFundos, todos ? daEmpresa : diferimento, marcadosDif);
    EncheLista(chklstCNPJFBen, todos ? daEmpresa : beneficio, marcadosBen);
    // Taken after the fill, so that filling the lists does not itself count as a change by the
    // user.
    fundosMostrados_ = FundosMarcados();
}

// Encodes the ticks of both lists as one comparable text. The bar keeps the lists apart: fund A
// ticked in the first gives "A|", in the second "|A", and no ticks at all give "|".
QString TfrmPlanosFundosDet::FundosMarcados() const
{
    using cadplanosfundos_detail::Itens;
    return Itens(chklstCNPJFundos, true).join(QLatin1Char(',')) + QLatin1Char('|')
           + Itens(chklstCNPJFBen, true).join(QLatin1Char(','));
}

// The ticks just saved become the new baseline; otherwise closing after a save would still see
// them as changes.
void TfrmPlanosFundosDet::AposGravar()
{
    fundosMostrados_ = FundosMarcados();
}

// The ticks are held outside the dataset, so it cannot report them as modified. Since the text
// follows row order, unticking a fund and ticking it again compares as unchanged.
bool TfrmPlanosFundosDet::AlteracoesProprias() const
{
    return FundosMarcados() != fundosMostrados_;
}

void TfrmPlanosFundosDet::btnIncluiFundoClick()
{
    if (!Editando())
        return;
    QString empresa, cnpj;
    // Both lists are read again from the database instead of adding a row by hand, so the new fund
    // appears in each of them. A false result leaves the lists as they are.
    if (IncluiNovoFundo(empresa, cnpj))
        PreencheFundos(true, !Inserindo());
}

// Checks and stores the plan; an exception at any step stops the save. The order is: required
// values, ranges, plan type and percentages, then the transaction with the code, the duplicate
// check, the post and the fund links.
void TfrmPlanosFundosDet::VerificaGravacao()
{
    using namespace cadplanosfundos_detail;
    vek::data::DataSet &d = *Dados();
    TDadosPlano dados;
    // Judged by the text the combo shows, not by the value in tpbSeq.
    dados.TemTipoBeneficio = !cmbTipoPlanoBeneficio->currentText().isEmpty();
    dados.NumProc = d.fieldByName(QStringLiteral("plnNumProc")).asString();
    // Two counts go to the check: the rows in the first fund list, and how many of them are
    // ticked.
    dados.FundosDiferimento = chklstCNPJFundos->count();
    dados.FundosMarcados = int(Itens(chklstCNPJFundos, true).size());
    dados.TaxaJuros = d.fieldByName(QStringLiteral("plnTaxaJuros")).value();
    dados.Carregamento = d.fieldByName(QStringLiteral("pnlCarregamento")).value();
    TFalhaPlano falha = VerificaPlano(dados);
    if (!falha.Falha()) {
        auto valor = [&d](const char *c) { return d.fieldByName(QLatin1String(c)).value(); };
        // The percentages of variable income count only for a composite plan.
        const bool composto = d.fieldByName(QStringLiteral("plnTipo")).asString() == QLatin1String("C");
        // Ranges are checked only when the first check passed, so one failure is reported at a
        // time. For a plan that is not composite the percentages go in as empty values, since they
        // are cleared further down anyway.
        falha = VerificaFaixasPlano({valor("plnPrazoResgates"), valor("plnPrazoCarencia"), dados.TaxaJuros,
                                     dados.Carregamento, composto ? valor("plnPercRendaMin") : QVariant(),
                                     composto ? valor("plnPartRV") : QVariant()});
        if (falha.Falha())
            pgcPaginas->setCurrentIndex(0);
    }
    if (falha.Falha()) {
        // The fund list is not bound to a field, so it has to be focused by hand, with both tab
        // controls switched to it first. Other failures go to the combo or to the control of the
        // named field.
        if (falha.Campo == QLatin1String(CampoFundosDiferimento)) {
            pgcPaginas->setCurrentIndex(0);
            pgcFundos->setCurrentIndex(0);
            chklstCNPJFundos->setFocus();
        } else if (falha.Campo == QLatin1String("tpbSeq")) {
            cmbTipoPlanoBeneficio->setFocus();
        } else {
            d.fieldByName(falha.Campo).focusControl();
        }
        throw EVekError(falha.Mensagem);
    }
    vek::data::Field &plnTipo = d.fieldByName(QStringLiteral("plnTipo"));
    // Stores the "S" that MostraTipoVazio merely displayed. For kinds other than the base one the
    // group is disabled, so their type stays empty.
    if (pnlTipo->isEnabled() && plnTipo.asString().isEmpty())
        plnTipo.setValue(QStringLiteral("S"));
    // Whatever path led here, percentages are stored only with type "C".
    if (plnTipo.asString() != QLatin1String("C"))
        for (const char *c : {"plnPercRendaMin", "plnPercRendaMax", "plnPartRV"})
            d.fieldByName(QLatin1String(c)).clear();

    vek::sql::Connection &conexao = *d.connection();
    // Opened before the code is drawn, so that numbering, duplicate check, post and fund links
    // belong to one unit. Every early exit from here on is an exception thrown before the commit.
    vek::sql::Transaction t(conexao);
    // The code is drawn when saving, not when the window opens, so a cancelled insertion uses up
    // no number.
    if (Inserindo())
        d.fieldByName(QStringLiteral("plnCodigo")).setValue(ProximoPlnCodigo(conexao, EmpresaAtual));
    // An existing plan passes its own code so that it is not taken for its own duplicate; a new
    // plan has none to pass.
    const std::optional<int> proprio =
        Inserindo() ? std::nullopt : std::optional<int>(int(d.fieldByName(QStringLiteral("plnCodigo")).asInteger()));
    if (PlanoDuplicado(conexao, Familia, EmpresaAtual, dados.NumProc, d.fieldByName(QStringLiteral("tppgid")).value(),
                       d.fieldByName(QStringLiteral("tprenid")).value(), proprio)) {
        txtNumProc->setFocus();
        // The message is shown here and Abort then ends the save, whereas the checks above leave
        // their text to the exception.
        vek::ui::showError(QString::fromUtf8(Familia.MensagemDuplicado), this);
        throw vek::Abort();
    }
    // The plan and its fund links are stored together; the window closes
    // only once both are (FechaAoGravar).
    const int plano = int(d.fieldByName(QStringLiteral("plnCodigo")).asInteger());
    d.post();
    // Comes after the post, so the links are written for a plan row already stored. The first list
    // holds every fund shown in the first tab, ticked or not; the other two hold the ticked funds
    // of each tab.
    GravaFundosPlano(conexao, EmpresaAtual, plano, MesAnoAtual, Itens(chklstCNPJFundos, false),
                     Itens(chklstCNPJFundos, true), Itens(chklstCNPJFBen, true));
    t.commit();
}

// Gives the plan code, the same field by which InserePlano finds the row after the refresh.
QVariant TfrmPlanosFundosDet::ChaveGravada() const
{
    return Dados() ? Dados()->fieldByName(QStringLiteral("plnCodigo")).value() : QVariant();
}

// Moving to another plan changes the row beneath the window, so what is not bound to a field is
// rebuilt: the fund lists, the benefit types of that plan's kind and the tick shown for an empty
// type.
void TfrmPlanosFundosDet::NavegadorClicado()
{
    PreencheFundos(false, true);
    DbrTipoChange();
    MostraTipoVazio();
}

// --- the families --------------------------------------------------------------

TfrmPGBLDet::TfrmPGBLDet(QWidget *owner) : TfrmPlanosFundosDet(FamiliaPGBL, owner) {}

// Adds nothing but the family, yet it gives AbreListaMembro a detail type that can be built from
// the owner alone.
TfrmVGBLDet::TfrmVGBLDet(QWidget *owner) : TfrmPlanosFundosDet(FamiliaVGBL, owner) {}

// Pairs the shared list class with the family's own detail class; the same family record must be
// used here and in that detail's constructor.
void AbrePGBL()
{
    AbreListaMembro<TfrmPlanosFundos, TfrmPGBLDet>(FamiliaPGBL);
}

void AbreVGBL()
{
    AbreListaMembro<TfrmPlanosFundos, TfrmVGBLDet>(FamiliaVGBL);
}
