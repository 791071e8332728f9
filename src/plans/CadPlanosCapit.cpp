/*
 * Keeps the register of capitalization plans: a list window for the current company and a detail
 * window with the plan's fields, its sales periods and its index rows. Periods and index rows live
 * in memory datasets that AbrePlano loads from the plan's key; their edits only set flags.
 * VerificaGravacao writes both sets and the plan in one transaction. Index rows are typed in a
 * modal dialog bound to the same dataset as the grid, and those left unsaved on an existing plan
 * are written when the window closes, unless the user cancelled. The lookup lists must be open
 * before the rows are read.
 */
#include "plans/CadPlanosCapit.h"

#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "frame/KERVOEdits.h"
#include "frame/Principal.h"
#include "plans/CadPlanosFundos.h"
#include "plans/ControlesPlanos.h"
#include "plans/RegrasPlanos.h"
#include "plans/RegrasPlanosCapit.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>


namespace cadplanoscapit_detail {

// The parent given here also supplies the style for the icon. It is provisional: the page builder
// in the detail's constructor moves the button to its tab.
QToolButton *Botao(QWidget *pai, const char *nome, const QString &dica, QStyle::StandardPixmap figura)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(dica);
    b->setFixedSize(29, 29);
    b->setIcon(pai->style()->standardIcon(figura));
    return b;
}

// A memory copy of a plan's rows: posts stay in the dataset until the window writes them.
vek::data::DataSet *Pendentes(QObject *dono, const QString &sql, const char *nome)
{
    auto *d = new vek::data::DataSet(*ConexaoBase, sql, dono);
    d->setObjectName(QLatin1String(nome));
    d->setWritesToDatabase(false);
    return d;
}

// Loads the rows of one plan again, dropping whatever the dataset held in memory. The SQL must
// take the parameters ENTCODIGO and PLNCODIGO. An invalid plan value is replaced by 0, so the
// query still has a number to compare with.
void Reabre(vek::data::DataSet &d, const QString &empresa, const QVariant &plano)
{
    // A half-typed row is cancelled here, so that it is not carried into the close and the next
    // plan.
    if (d.isEditing())
        d.cancel();
    d.close();
    DefineParametro(d, QStringLiteral("ENTCODIGO"), empresa, vek::FieldType::String);
    DefineParametro(d, QStringLiteral("PLNCODIGO"), plano.isValid() ? plano : QVariant(0), vek::FieldType::Integer);
    d.open();
}

// A pending grid edit is kept when it holds something, dropped when it does not.
void ConcluiEdicao(vek::data::DataSet &d)
{
    if (!d.isEditing())
        return;
    // A row appended and left blank is in edit state but not modified: it is cancelled and never
    // reaches the rows to be written. One typed value is enough to have it posted.
    if (d.isModified())
        d.post();
    else
        d.cancel();
}

} // namespace cadplanoscapit_detail

// --- the list --------------------------------------------------------------------

TfrmCadPlanosCapit::TfrmCadPlanosCapit(QWidget *owner) : TfrmNovoModelCad(owner)
{
    setObjectName(QStringLiteral("frmCadPlanosCapit"));
    setWindowTitle(QStringLiteral("Cadastro de Planos de Capitalização"));
    QuadroBase = QuadroPlanosCapit;
    // The list and its filter frame get the same quadro, so both validate against one set of
    // required fields.
    ValidaQuadros = QString::number(QuadroPlanosCapit);
    fraFiltroCadastro->QuadrosValidar = ValidaQuadros;
    fraFiltroCadastro->ClasseDetalhe = ClasseDetalheDe<TfrmCadPlanosCapitDet>();

    sqlCadastro->setSql(SqlCadPlanosCapit());
    sqlCadastro->setUpdateTable(QStringLiteral("Planos"));
    sqlCadastro->setKeyFields(QStringLiteral("entCodigo;plnCodigo"));
    fraFiltroCadastro->grdCadastro->SetColumns({{QStringLiteral("plnNumProc"), QStringLiteral("Processo")},
                                                {QStringLiteral("plnCodigo"), QStringLiteral("Cód. Plano")},
                                                {QStringLiteral("plnNomePlano"), QStringLiteral("Nome do Plano")},
                                                {QStringLiteral("plnNomeFantasia"), QStringLiteral("Nome Fantasia")},
                                                {QStringLiteral("plnPeriodo"), QStringLiteral("Período")}});
    // What stops a delete and what goes with the plan, in the frame's transaction.
    sqlCadastro->beforeDelete = [](vek::data::DataSet &d) {
        const int plano = int(d.fieldByName(QStringLiteral("plnCodigo")).asInteger());
        const QString empresa = d.fieldByName(QStringLiteral("entCodigo")).asString();
        // The check runs first because its result is not read here: it can only stop the delete by
        // throwing, and by then no dependent row may have been removed.
        VerificaExclusaoPlanoCapit(*d.connection(), empresa, plano);
        // The dependents go while the plan row still exists, as this handler runs before the
        // delete itself.
        ApagaDependenciasPlanoCapit(*d.connection(), empresa, plano);
    };
    fraFiltroCadastro->OnInsereClick = [this] { InserePlano(*this); };
    fraFiltroCadastro->OnEditaClick = [this] { EditaPlano(*this); };
    fraFiltroCadastro->OnDeletaClick = [this] { fraFiltroCadastrobtnDeletaClick(); };
    resize(700, 400);
}

// Runs the list again for the company now current, with the plan type fixed to capitalization. An
// edit under way is cancelled before the close, and the required fields are marked once the query
// is open.
void TfrmCadPlanosCapit::DoChangeFilter()
{
    if (sqlCadastro->isEditing())
        sqlCadastro->cancel();
    sqlCadastro->close();
    DefineParametro(*sqlCadastro, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*sqlCadastro, QStringLiteral("tpCodigo"), TipoPlanoCapitalizacao, vek::FieldType::Integer);
    sqlCadastro->open();
    MarcaCamposObrigatorios(*sqlCadastro, QuadroPlanosCapit);
}

// Sets the question and the DELETE on the frame, then leaves the work to the base handler. Both
// must be in place before that call.
void TfrmCadPlanosCapit::fraFiltroCadastrobtnDeletaClick()
{
    fraFiltroCadastro->MensagemExclusao = QStringLiteral(
        "Serão excluídos todos os registros associados a este plano em movimentos de planos de capitalização e em "
        "privisões de títulos de capitalização, em todos os meses em que este plano foi utilizado.  Deseja mesmo "
        "excluir esta plano?");
    // The plan type is part of the condition beside company and code, so a plan of another kind is
    // not matched by this statement.
    fraFiltroCadastro->SQLExclusao = QStringLiteral(
        "DELETE FROM PLANOS WHERE entCodigo = :entCodigo AND tpCodigo = :tpCodigo AND plnCodigo = :plnCodigo");
    TfrmNovoModelCad::fraFiltroCadastrobtnDeletaClick();
}

void AbreCadPlanosCapit()
{
    MostraMDI(AbreUnico<TfrmCadPlanosCapit>());
}

// --- the detail --------------------------------------------------------------------

TfrmCadPlanosCapitDet::TfrmCadPlanosCapitDet(QWidget *owner) : TfrmNovoModelCadDetalhe(owner)
{
    using namespace cadplanoscapit_detail;
    using namespace controlesplanos;
    using vek::data::DBEdit;
    setObjectName(QStringLiteral("frmCadPlanosCapitDet"));
    setWindowTitle(QStringLiteral("Cadastro de Planos de Capitalização"));
    FechaAoGravar = true;
    auto *d = DataSource1;

    txtCodigo = Controle<DBEdit>(pnlCampos, "txtCodigo", d, "plnCodigo");
    // The program numbers the plans: FormShow proposes the code and VerificaGravacao settles it,
    // so the user cannot type one.
    txtCodigo->setReadOnly(true);
    lblCodigo = new QLabel(QStringLiteral("Código:"), pnlCampos);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    layCampos->addRow(lblCodigo, txtCodigo);
    txtNumProc = Controle<DBEdit>(pnlCampos, "txtNumProc", d, "plnNumProc");
    layCampos->addRow(QStringLiteral("Processo:"), txtNumProc);
    txtNome = Controle<DBEdit>(pnlCampos, "txtNome", d, "plnNomePlano");
    layCampos->addRow(QStringLiteral("Nome do Plano:"), txtNome);
    txtNomeFantasia = Controle<DBEdit>(pnlCampos, "txtNomeFantasia", d, "plnNomeFantasia");
    layCampos->addRow(QStringLiteral("Nome Fantasia:"), txtNomeFantasia);
    txtPeriodo = Controle<DBEdit>(pnlCampos, "txtPeriodo", d, "plnPeriodo");
    layCampos->addRow(QStringLiteral("Período de Capitalização:"), txtPeriodo);
    // This combo is not bound to the dataset. AbrePlano selects the item from plnFormaPagamento
    // and cmbFormaPagamentoChange writes the choice back; a new path that changes the field must
    // also refresh the combo.
    cmbFormaPagamento = new QComboBox(pnlCampos);
    cmbFormaPagamento->setObjectName(QStringLiteral("cmbFormaPagamento"));
    cmbFormaPagamento->addItems(ItensFormaPagamento());
    layCampos->addRow(QStringLiteral("Forma de Pagamento:"), cmbFormaPagamento);
    // The list is only defined here; FormShow opens it, through the lookup's list source.
    vek::data::DataSource *modalidades =
        Lista(this, QStringLiteral("SELECT tpmdID, tpmdDescricao FROM TiposPlanosModalidades ORDER BY tpmdID"));
    dbTiposPlanosModalidades = Lookup(pnlCampos, "dbTiposPlanosModalidades", d, "tpmdID", modalidades, "tpmdID",
                                      "tpmdDescricao");
    layCampos->addRow(QStringLiteral("Tipo de Modalidade"), dbTiposPlanosModalidades);

    // The plan's rows, edited in memory and written with the plan.
    cdsPeriodos = Pendentes(this, SqlPeriodosPlano(), "cdsPeriodos");
    // Posting and deleting share one handler, so either marks the periods as changed. Loading rows
    // does not go through it, and AbrePlano clears the flag after each load.
    cdsPeriodos->afterPost = cdsPeriodos->afterDelete = [this](vek::data::DataSet &) { periodosAlterados_ = true; };
    srcPeriodos = new vek::data::DataSource(cdsPeriodos, this);
    sqlProvMat = Pendentes(this, SqlIndicesPlano(), "sqlProvMat");
    // The rows store index codes; these two fields show the matching sigla in the grid. They are
    // filled by onCalcFields below and are not columns of the query.
    sqlProvMat->addCalculatedField(QStringLiteral("IndPM"), vek::FieldType::String, 5);
    sqlProvMat->addCalculatedField(QStringLiteral("IndPSR"), vek::FieldType::String, 5);
    srcProvMat = new vek::data::DataSource(sqlProvMat, this);
    // Typing in a bound control cannot start an edit by itself. The row enters insert or edit
    // state only through append() in btnInserirProvMatClick or edit() in EditaIndice.
    srcProvMat->setAutoEdit(false);
    // Two datasets run the same SQL because they are opened on different terms. This one serves
    // the siglas of the grid and is opened for every plan; sqlIndicesCombo feeds the dialog's
    // combos and may stay closed, which must not blank the grid.
    sqlTiposIndices = new vek::data::DataSet(*ConexaoBase, SqlTiposPlanoIndices(), this);
    sqlTiposIndices->setReadOnly(true);
    sqlIndicesCombo = new vek::data::DataSet(*ConexaoBase, SqlTiposPlanoIndices(), this);
    sqlIndicesCombo->setReadOnly(true);
    srcIndicesCombo = new vek::data::DataSource(sqlIndicesCombo, this);
    // Turns each row's two index codes into siglas. An empty code, or a list that is not open yet,
    // gives an empty text instead of a failed lookup.
    sqlProvMat->onCalcFields = [this](vek::data::DataSet &ds) {
        auto sigla = [this, &ds](const char *codigo) {
            const QVariant c = ds.fieldByName(QLatin1String(codigo)).value();
            return c.isValid() && sqlTiposIndices->isActive()
                ? sqlTiposIndices->lookup(QStringLiteral("TPLICODIGOINDICE"), c, QStringLiteral("TPLISIGLA"))
                : QVariant();
        };
        ds.fieldByName(QStringLiteral("IndPM")).setValue(sigla("TPLICODIGOINDICE"));
        ds.fieldByName(QStringLiteral("IndPSR")).setValue(sigla("TPLICODINDREAJ_PSR"));
    };

    pgcPaginas = new QTabWidget(pnlCampos);
    pgcPaginas->setObjectName(QStringLiteral("pgcPaginas"));
    layCampos->addRow(pgcPaginas);
    // Builds one tab: the grid on the left, stretched, and its buttons in a column on the right.
    // The grid pointer is taken by reference, so the call fills the window's own member.
    auto pagina = [this](const char *nome, const QString &titulo, TKERVODBGrid *&grade, const char *nomeGrade,
                         vek::data::DataSource *fonte, std::initializer_list<QToolButton *> botoes) {
        QWidget *p = Pagina(pgcPaginas, nome, titulo);
        grade = new TKERVODBGrid(p);
        grade->setObjectName(QLatin1String(nomeGrade));
        grade->SetDataSource(fonte);
        auto *barra = new QVBoxLayout;
        for (QToolButton *b : botoes) {
            // The buttons were created before the page existed, with the window as parent. From
            // here on the page owns them.
            b->setParent(p);
            barra->addWidget(b);
        }
        barra->addStretch();
        auto *lay = new QHBoxLayout(p);
        lay->addWidget(grade, 1);
        lay->addLayout(barra);
    };
    btnInsertDate = Botao(this, "btnInsertDate", QStringLiteral("Incluir período"), QStyle::SP_FileDialogNewFolder);
    btnDeleteDate = Botao(this, "btnDeleteDate", QStringLiteral("Excluir período"), QStyle::SP_TrashIcon);
    pagina("tabPeriodos", QStringLiteral("Períodos de Comercialização"), grdPeriodos, "grdPeriodos", srcPeriodos,
           {btnInsertDate, btnDeleteDate});
    grdPeriodos->SetColumns({{QStringLiteral("PERINICIOCOMERCIALIZACAO"), QStringLiteral("Início")},
                             {QStringLiteral("PERCANCELAMENTO"), QStringLiteral("Fim")}});
    btnInserirProvMat = Botao(this, "btnInserirProvMat", QStringLiteral("Incluir"), QStyle::SP_FileDialogNewFolder);
    btnEditarProvMat = Botao(this, "btnEditarProvMat", QStringLiteral("Editar"), QStyle::SP_FileDialogDetailedView);
    btnExcluirProvMat = Botao(this, "btnExcluirProvMat", QStringLiteral("Excluir"), QStyle::SP_TrashIcon);
    pagina("tabIndices", QStringLiteral("Índices e Cotas"), grdProvMat, "grdProvMat", srcProvMat,
           {btnInserirProvMat, btnEditarProvMat, btnExcluirProvMat});
    grdProvMat->SetColumns({{QStringLiteral("PLIMESINI"), QStringLiteral("Mês Ini. Cota")},
                            {QStringLiteral("PLIMESFIM"), QStringLiteral("Mês Fim Cota")},
                            {QStringLiteral("IndPM"), QStringLiteral("Ind. PM")},
                            {QStringLiteral("PLITAXA"), QStringLiteral("Taxa PM(%)")},
                            {QStringLiteral("PLICOTA"), QStringLiteral("Cota Cap. (%)")},
                            {QStringLiteral("IndPSR"), QStringLiteral("Ind. PSR")},
                            {QStringLiteral("PLITAXAMENSAL_PSR"), QStringLiteral("Taxa PSR (%)")},
                            {QStringLiteral("PLICOTASORTEIO"), QStringLiteral("Cota Sorteio (%)")}});

    // QComboBox emits activated only for a choice by the user. The setCurrentIndex call in
    // AbrePlano therefore does not come back here and write to a plan that is merely being shown.
    connect(cmbFormaPagamento, &QComboBox::activated, this,
            [this](int item) { vek::ui::runGuarded([this, item] { cmbFormaPagamentoChange(item); }, this); });
    const std::pair<QToolButton *, void (TfrmCadPlanosCapitDet::*)()> cliques[] = {
        {btnInsertDate, &TfrmCadPlanosCapitDet::btnInsertDateClick},
        {btnDeleteDate, &TfrmCadPlanosCapitDet::btnDeleteDateClick},
        {btnInserirProvMat, &TfrmCadPlanosCapitDet::btnInserirProvMatClick},
        {btnEditarProvMat, &TfrmCadPlanosCapitDet::btnEditarProvMatClick},
        {btnExcluirProvMat, &TfrmCadPlanosCapitDet::btnExcluirProvMatClick}};
    // The init-capture copies the member pointer under its own name, since C++17 does not allow a
    // lambda to capture a structured binding directly.
    for (const auto &[botao, clique] : cliques)
        vek::ui::connectGuarded(botao, &QToolButton::clicked, this, [this, clique = clique] { (this->*clique)(); });
    // The edit and delete buttons depend on there being rows, so a reload, an insertion and a
    // removal each recompute them.
    connect(sqlProvMat, &vek::data::DataSet::dataSetChanged, this, [this] { AtualizaBotoesIndices(); });
    connect(sqlProvMat, &vek::data::DataSet::rowInserted, this, [this] { AtualizaBotoesIndices(); });
    connect(sqlProvMat, &vek::data::DataSet::rowRemoved, this, [this] { AtualizaBotoesIndices(); });
    resize(640, 560);
}

// Called twice for a new plan: when the window shows, to display a code, and again while saving.
// Another user may have stored a plan in between, so a displayed 12 is a proposal and the stored
// code can differ.
int TfrmCadPlanosCapitDet::NovoCodigoPlano() const
{
    return ProximoPlnCodigo(*ConexaoBase, EmpresaAtual);
}

// Opens the index lists and applies the rule of the current month. Where
// VigenciaPlanosCapitalizacao is false, the dialog's combos have no open list and the plan code
// with its label is hidden; the siglas of the grid do not depend on it.
void TfrmCadPlanosCapitDet::PreparaIndices()
{
    sqlTiposIndices->close();
    sqlTiposIndices->open();
    sqlIndicesCombo->close();
    const bool vigente = VigenciaPlanosCapitalizacao(MesAnoAtual);
    if (vigente)
        sqlIndicesCombo->open();
    txtCodigo->setVisible(vigente);
    lblCodigo->setVisible(vigente);
}

// Takes the months from the rows in memory, so unsaved ones count. It names no row to leave out,
// whereas EditaIndice excludes the row being typed.
QStringList TfrmCadPlanosCapitDet::CarregaMesesCota() const
{
    return MesesCotaDe(*sqlProvMat);
}

// Prepares the window once the list has handed it a dataset. The order matters: lists first, then
// the key of a new plan, then AbrePlano, which reads by that key, and last the marks and labels on
// the fields of the opened datasets.
void TfrmCadPlanosCapitDet::FormShow()
{
    // Without a dataset the flag stays false, so a later show can still do the set-up. Once done
    // it is not repeated: a second pass would reload the rows and lose pending edits.
    if (!Dados() || mostrado_)
        return;
    mostrado_ = true;
    const bool editavel = Editando();
    // Only the buttons that work on an empty grid, or test for rows themselves, are set here.
    // Those for editing and deleting an index row are left to AtualizaBotoesIndices.
    for (QToolButton *b : {btnInsertDate, btnDeleteDate, btnInserirProvMat})
        b->setEnabled(editavel);
    grdPeriodos->SetReadOnly(!editavel);
    AplicaCorEdicao(grdPeriodos, editavel);
    grdProvMat->SetReadOnly(true); // rows are entered through the dialog
    AplicaCorEdicao(grdProvMat, editavel);
    dbTiposPlanosModalidades->listSource()->dataSet()->open();
    pgcPaginas->setCurrentIndex(0);
    // Must precede AbrePlano: the calculated siglas are looked up in a list that this call opens.
    PreparaIndices();

    vek::data::DataSet &d = *Dados();
    if (Inserindo()) {
        // Company and code are set now because AbrePlano takes them from the plan's record as the
        // parameters of both row queries.
        d.fieldByName(QStringLiteral("entCodigo")).setValue(EmpresaAtual);
        d.fieldByName(QStringLiteral("tpCodigo")).setValue(TipoPlanoCapitalizacao);
        d.fieldByName(QStringLiteral("plnSituPlano")).setValue(QStringLiteral("N"));
        d.fieldByName(QStringLiteral("plnAtivo")).setValue(QStringLiteral("A"));
        d.fieldByName(QStringLiteral("trgCodigo")).setValue(1);
        d.fieldByName(QStringLiteral("plnCodigo")).setValue(NovoCodigoPlano());
    }
    AbrePlano();
    MarcaCamposObrigatorios(*sqlProvMat, QuadroPlanosCapit);
    sqlProvMat->fieldByName(QStringLiteral("PLIMESINI")).setDisplayLabel(QStringLiteral("Mês de início da cota"));
    cdsPeriodos->fieldByName(QStringLiteral("PERINICIOCOMERCIALIZACAO")).setDisplayLabel(QStringLiteral("Início"));
    txtNumProc->setFocus();
}

// Shows the rows of the plan in the current record. Everything pending for the previous plan is
// discarded and both change flags are cleared, so callers must not use it while edits are to be
// kept.
void TfrmCadPlanosCapitDet::AbrePlano()
{
    using cadplanoscapit_detail::Reabre;
    vek::data::DataSet &d = *Dados();
    const QString empresa = d.fieldByName(QStringLiteral("entCodigo")).asString();
    const QVariant plano = d.fieldByName(QStringLiteral("plnCodigo")).value();
    Reabre(*cdsPeriodos, empresa, plano);
    Reabre(*sqlProvMat, empresa, plano);
    periodosAlterados_ = false;
    // Rates show two decimals and the shares below four: 0.5 appears as 0.50 in the first and
    // 0.5000 in the second. Only the display changes, not the stored value.
    for (const char *c : {"PLITAXA", "PLITAXAMENSAL_PSR"})
        sqlProvMat->fieldByName(QLatin1String(c)).setDisplayFormat(QStringLiteral("#0.00"));
    for (const char *c : {"PLICOTA", "PLICOTASORTEIO"})
        sqlProvMat->fieldByName(QLatin1String(c)).setDisplayFormat(QStringLiteral("#0.0000"));
    indicesAlterados_ = false;
    cmbFormaPagamento->setCurrentIndex(ItemFormaPagamento(d.fieldByName(QStringLiteral("plnFormaPagamento")).asString()));
    AtualizaBotoesIndices();
}

// Editing and deleting an index row need three things: a plan being edited, an open dataset and at
// least one row. btnEditarProvMatClick relies on the result as its own guard.
void TfrmCadPlanosCapitDet::AtualizaBotoesIndices()
{
    const bool linhas = Editando() && sqlProvMat->isActive() && !sqlProvMat->isEmpty();
    btnEditarProvMat->setEnabled(linhas);
    btnExcluirProvMat->setEnabled(linhas);
}

void TfrmCadPlanosCapitDet::NavegadorClicado()
{
    // Viewing: nothing can be pending, the rows of the plan now shown are read.
    AbrePlano();
}

void TfrmCadPlanosCapitDet::cmbFormaPagamentoChange(int item)
{
    // While viewing, or with no item chosen (index -1), the plan's field is left untouched.
    if (!Editando() || item < 0)
        return;
    // Only the first two characters of the item are stored, so an item beginning with "AB" is
    // saved as "AB". The texts of ItensFormaPagamento must therefore start with their code.
    Dados()->fieldByName(QStringLiteral("plnFormaPagamento")).setValue(cmbFormaPagamento->itemText(item).left(2));
}

void TfrmCadPlanosCapitDet::btnInsertDateClick()
{
    if (!cdsPeriodos->isActive())
        cdsPeriodos->open();
    // The row in progress is settled before another is added: kept if something was typed, dropped
    // if blank. Repeated clicks thus do not pile up empty periods.
    cadplanoscapit_detail::ConcluiEdicao(*cdsPeriodos);
    cdsPeriodos->append();
    grdPeriodos->setFocus();
}

void TfrmCadPlanosCapitDet::btnDeleteDateClick()
{
    if (!cdsPeriodos->isActive() || cdsPeriodos->isEmpty())
        return;
    // A new row with nothing typed was never posted, so cancelling is enough. It also leaves the
    // change flag alone, which deleteRecord would set through afterDelete.
    if (cdsPeriodos->state() == vek::data::DataSetState::Insert && !cdsPeriodos->isModified()) {
        cdsPeriodos->cancel();
        return;
    }
    if (!cdsPeriodos->fieldByName(QStringLiteral("PERINICIOCOMERCIALIZACAO")).isNull())
        cdsPeriodos->deleteRecord();
}

// Runs the dialog until the row is accepted without a repeated starting month, or given up. For a
// new row the caller must already have appended it; for an existing one the edit starts here.
// Posting changes only the memory copy.
void TfrmCadPlanosCapitDet::EditaIndice(const QString &titulo, bool novo)
{
    vek::data::DataSet &ind = *sqlProvMat;
    const QVariant mesInicial = novo ? QVariant() : ind.fieldByName(QStringLiteral("PLIMESINI")).value();
    if (!novo)
        ind.edit();
    const int linha = ind.recNo() - 1; // the row being entered is no duplicate of itself
    for (;;) {
        // Each pass creates a new dialog on the same data source, so after a refusal it opens with
        // the values already typed.
        TfrmDlgProvMat dlg(srcProvMat, srcIndicesCombo, this);
        dlg.setWindowTitle(titulo);
        vek::ui::execDialog(&dlg);
        if (!dlg.Aceito) {
            // Removes the row just appended, or restores the old values of an edited one. The
            // change flag is not touched.
            ind.cancel();
            return;
        }
        // Brings what is still in the controls into the fields, so the month read next is the one
        // on the screen.
        ind.updateRecord();
        const QVariant mes = ind.fieldByName(QStringLiteral("PLIMESINI")).value();
        // The rows in memory decide, those added in this window among them.
        if ((novo || mes != mesInicial) && !vek::sql::isNull(mes)
            && MesesCotaDe(ind, linha).contains(MesCota(mes))) {
            vek::ui::showError(QStringLiteral("Já está cadastrado para esta empresa uma informação de provisão "
                                              "matemática no mesmo mês de início da cota."),
                               this);
            continue; // the row stays as typed, for the user to mend or cancel
        }
        break;
    }
    if (novo) {
        // The key is filled in only after acceptance, from the plan's record, since the dialog has
        // no controls for it. PLIPERCINDICE is likewise not offered to the user.
        ind.fieldByName(QStringLiteral("ENTCODIGO")).setValue(Dados()->fieldByName(QStringLiteral("entCodigo")).value());
        ind.fieldByName(QStringLiteral("PLNCODIGO")).setValue(Dados()->fieldByName(QStringLiteral("plnCodigo")).value());
        ind.fieldByName(QStringLiteral("PLIPERCINDICE")).setValue(100);
    }
    ind.post();
    indicesAlterados_ = true;
    AtualizaBotoesIndices();
}

void TfrmCadPlanosCapitDet::btnInserirProvMatClick()
{
    if (!sqlProvMat->isActive())
        return;
    // The append must come before EditaIndice, which works on the current row and with novo set
    // does not start an edit of its own.
    sqlProvMat->append();
    EditaIndice(QStringLiteral("Incluir"), true);
}

void TfrmCadPlanosCapitDet::btnEditarProvMatClick()
{
    if (!btnEditarProvMat->isEnabled())
        return;
    EditaIndice(QStringLiteral("Editar"), false);
}

void TfrmCadPlanosCapitDet::btnExcluirProvMatClick()
{
    if (!sqlProvMat->isActive() || sqlProvMat->isEmpty())
        return;
    if (vek::ui::messageBox(QStringLiteral("Confirmar a exclusão da linha selecionada relativa aos índices e cotas do plano?"),
                            vek::ui::MessageType::Confirmation, vek::ui::Buttons::YesNo, QStringLiteral("Exclusão"), this)
        != vek::ui::Answer::Yes)
        return;
    // The row leaves memory only. The table follows when GravaLinhasPlano next writes the plan's
    // rows.
    sqlProvMat->deleteRecord();
    indicesAlterados_ = true;
    AtualizaBotoesIndices();
}

// Checks the plan and stores it with its rows. Any failure is thrown, which leaves before the
// commit and before the flags that mark the plan as saved; field checks first put the focus on the
// field at fault.
void TfrmCadPlanosCapitDet::VerificaGravacao()
{
    vek::data::DataSet &d = *Dados();
    // Taking the focus away makes the control being typed in finish its entry, so the checks below
    // read the current text.
    btnSair->setFocus();
    const TFalhaPlano falha = VerificaPlanoCapit(d.fieldByName(QStringLiteral("plnNumProc")).asString(),
                                                 d.fieldByName(QStringLiteral("plnNomePlano")).asString());
    if (falha.Falha()) {
        d.fieldByName(falha.Campo).focusControl();
        throw EVekError(falha.Mensagem);
    }
    // Zero is accepted; -1 is refused.
    if (d.fieldByName(QStringLiteral("plnPeriodo")).asInteger() < 0) {
        d.fieldByName(QStringLiteral("plnPeriodo")).focusControl();
        throw EVekError(QStringLiteral("Não é permitido valor negativo no campo \"Período de Capitalização\""));
    }
    vek::sql::Connection &conexao = *d.connection();
    // Opened before the duplicate test and the choice of code, so both belong to the same
    // transaction as the writes that rely on them.
    vek::sql::Transaction t(conexao);
    // Only a new plan is tested for duplicates and numbered. An existing plan keeps its code,
    // under which its rows are stored.
    if (Inserindo()) {
        if (PlanoCapitDuplicado(conexao, EmpresaAtual, d.fieldByName(QStringLiteral("plnNumProc")).asString(),
                                d.fieldByName(QStringLiteral("plnNomePlano")).asString(),
                                d.fieldByName(QStringLiteral("plnNomeFantasia")).asString()))
            throw EVekError(QStringLiteral("Já existe um plano cadastrado com este Número de processo e este nome"));
        d.fieldByName(QStringLiteral("entCodigo")).setValue(EmpresaAtual);
        d.fieldByName(QStringLiteral("plnCodigo")).setValue(NovoCodigoPlano());
    }
    // A period still being typed in the grid is posted first; otherwise it would not be among the
    // rows written below.
    cadplanoscapit_detail::ConcluiEdicao(*cdsPeriodos);
    const QString empresa = d.fieldByName(QStringLiteral("entCodigo")).asString();
    const int plano = int(d.fieldByName(QStringLiteral("plnCodigo")).asInteger());
    // The plan, its periods and its indices are stored together or not at all.
    GravaLinhasPlano(conexao, QStringLiteral("Periodo"), empresa, plano, *cdsPeriodos);
    GravaLinhasPlano(conexao, QStringLiteral("PlanoIndices"), empresa, plano, *sqlProvMat);
    d.post();
    t.commit();
    // Set only after the commit. It tells GravaIndicesPendentes that the index rows are already
    // stored and need no second write on closing.
    gravado_ = true;
    periodosAlterados_ = false;
}

// Reports period changes, posted or still being typed, which the plan's own dataset does not show.
// Index rows are not counted here: GravaIndicesPendentes deals with them on closing.
bool TfrmCadPlanosCapitDet::AlteracoesProprias() const
{
    return periodosAlterados_ || (cdsPeriodos->isEditing() && cdsPeriodos->isModified());
}

QVariant TfrmCadPlanosCapitDet::ChaveGravada() const
{
    return Dados() ? Dados()->fieldByName(QStringLiteral("plnCodigo")).value() : QVariant();
}

void TfrmCadPlanosCapitDet::AntesDeCancelar()
{
    // Remembered until the window closes, where it keeps GravaIndicesPendentes from writing the
    // rows the user gave up.
    cancelado_ = true;
}

// Stores index changes made to an existing plan when the window closes without a save. It needs a
// plan still in edit, changed rows, and neither a save nor a cancel before it. Only PlanoIndices
// is written, in its own transaction; the plan's fields and periods are not.
void TfrmCadPlanosCapitDet::GravaIndicesPendentes()
{
    // A plan never posted has no code to write under: its rows go with it.
    if (cancelado_ || gravado_ || !indicesAlterados_ || !Dados() || !Editando() || Inserindo())
        return;
    vek::data::DataSet &d = *Dados();
    vek::sql::Transaction t(*d.connection());
    GravaLinhasPlano(*d.connection(), QStringLiteral("PlanoIndices"), d.fieldByName(QStringLiteral("entCodigo")).asString(),
                     int(d.fieldByName(QStringLiteral("plnCodigo")).asInteger()), *sqlProvMat);
    t.commit();
    // Cleared after the commit, so a write that throws leaves the rows marked as pending.
    indicesAlterados_ = false;
}

void TfrmCadPlanosCapitDet::FormClose(AcaoFechamento &Acao)
{
    TfrmNovoModelCadDetalhe::FormClose(Acao);
    GravaIndicesPendentes();
}

// --- the dialog of one index row ------------------------------------------------------

TfrmDlgProvMat::TfrmDlgProvMat(vek::data::DataSource *indices, vek::data::DataSource *tiposIndices, QWidget *owner)
    : TFormVEK(owner)
{
    using namespace controlesplanos;
    using vek::data::DBEdit;
    setObjectName(QStringLiteral("frmDlgProvMat"));
    auto *lay = new QFormLayout;
    // The controls bind to the data source passed in, the same one the grid uses, so typing goes
    // straight into the current index row. The dialog keeps no copy: undoing is up to the caller's
    // cancel().
    auto edit = [&](const char *nome, const char *campo, const QString &rotulo) {
        DBEdit *e = Controle<DBEdit>(this, nome, indices, campo);
        lay->addRow(rotulo, e);
        return e;
    };
    // Both index combos share one list. They show sigla and description and store the code in the
    // field named by the caller.
    auto combo = [&](const char *nome, const char *campo, const QString &rotulo) {
        vek::data::DBLookupComboBox *c =
            Lookup(this, nome, indices, campo, tiposIndices, "TPLICODIGOINDICE", "TPLISIGLA;TPLIDESCRICAO");
        lay->addRow(rotulo, c);
        return c;
    };
    txtMesIni = edit("txtMesIni", "PLIMESINI", QStringLiteral("Mês de início da cota:"));
    txtMesFim = edit("txtMesFim", "PLIMESFIM", QStringLiteral("Mês de término da cota:"));
    cmbIndiceProvMat = combo("cmbIndiceProvMat", "TPLICODIGOINDICE", QStringLiteral("Índ. Reajuste Prov Mat:"));
    txtTaxaProvMat = edit("txtTaxaProvMat", "PLITAXA", QStringLiteral("Taxa Mensal (Prov Mat):"));
    txtCotaCap = edit("txtCotaCap", "PLICOTA", QStringLiteral("Cota de Capitalização:"));
    cmbIndicePSR = combo("cmbIndicePSR", "TPLICODINDREAJ_PSR", QStringLiteral("Índ. Reajuste P.S.R.:"));
    txtTaxaPSR = edit("txtTaxaPSR", "PLITAXAMENSAL_PSR", QStringLiteral("Taxa Mensal (P.S.R.):"));
    txtCotaSorteio = edit("txtCotaSorteio", "PLICOTASORTEIO", QStringLiteral("Cota de Sorteio:"));
    btnAceita = new QPushButton(QStringLiteral("Aceita"), this);
    btnAceita->setObjectName(QStringLiteral("btnAceita"));
    btnCancela = new QPushButton(QStringLiteral("Cancela"), this);
    btnCancela->setObjectName(QStringLiteral("btnCancela"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnAceita);
    botoes->addWidget(btnCancela);
    auto *principal = new QVBoxLayout(this);
    principal->addLayout(lay);
    principal->addLayout(botoes);
    vek::ui::connectGuarded(btnAceita, &QPushButton::clicked, this, [this] {
        // EditaIndice ignores the result of the dialog and reads Aceito afterwards, so it must be
        // set before accept() ends the modal loop.
        Aceito = true;
        accept();
    });
    vek::ui::connectGuarded(btnCancela, &QPushButton::clicked, this, [this] {
        Aceito = false;
        reject();
    });
}
