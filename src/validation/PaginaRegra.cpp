/*
 * Runs the shared side of a rule page around one dataset, sqlRegra, whose current row feeds the
 * bound controls and the flag boxes. A subclass calls the builders first, since the showing
 * methods dereference the widgets they create. A choice in the picker runs the subclass's
 * MostraEscolhida, which can use SelecionaNaLista to post a pending edit and move sqlRegra to that
 * row; MostraFlags and MostraQuadros then refresh the controls that are not data-bound. Flag
 * clicks are written to the same row and posted at once. CompilaRegra posts the row before it
 * hands the rule's number to the compiler.
 */
#include "validation/PaginaRegra.h"

#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVODBGrid.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "validation/MostraRegras.h"
#include "validation/ValidaRegras.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

using vek::data::DataSet;
using vek::data::DBCheckBox;
using vek::data::DBEdit;
using vek::data::DBMemo;

namespace paginaregra_detail {

// Quadros not linked to the rule. The join with QUADROSMERCADO yields one row per market, so a
// quadro with two markets comes back twice with the same QUAID, and one without a market is not
// listed. The LEFT JOIN keeps the row when the market has no entry in MERCADOS. PreencheQuadros
// reads the columns by position: 0 to 3 for the item's text, 4 for the id.
const QString SqlExistentes = QStringLiteral(
    "SELECT Q.QUANUM, Q.QUANOME, Q.QUASUBNOME, M.MERDESCRICAO, Q.QUAID "
    "FROM QUADROS Q INNER JOIN QUADROSMERCADO QM ON Q.QUAID = QM.QUAID "
    "LEFT JOIN MERCADOS M ON M.MERCODIGO = QM.MERCODIGO "
    "WHERE Q.QUAID NOT IN (SELECT QUAID FROM QUADROSREGRAS WHERE REGID = :REGID) "
    "ORDER BY Q.QUANOME, Q.QUASUBNOME");
// Must return the same five columns in the same order as SqlExistentes, because PreencheQuadros
// runs either one.
const QString SqlEnvolvidos = QStringLiteral(
    "SELECT Q.QUANUM, Q.QUANOME, Q.QUASUBNOME, M.MERDESCRICAO, Q.QUAID "
    "FROM QUADROSREGRAS AS QR INNER JOIN QUADROS AS Q ON QR.QUAID = Q.QUAID "
    "INNER JOIN QUADROSMERCADO AS QM ON Q.QUAID = QM.QUAID "
    "LEFT JOIN MERCADOS M ON M.MERCODIGO = QM.MERCODIGO "
    "WHERE QR.REGID = :REGID ORDER BY Q.QUANOME, Q.QUASUBNOME");

// Fills the list and its ids in step: ids[i] is the quadro of item i, which is how the include and
// exclude functions get from a selected item to a QUAID. Sorting or removing items of the list
// alone would make them act on the wrong quadro.
void PreencheQuadros(int RegId, const QString &sql, QListWidget *lista, QStringList &ids)
{
    lista->clear();
    ids.clear();
    vek::sql::Query q(*ConexaoBase, sql);
    DefineParametro(q, QStringLiteral("REGID"), RegId, vek::FieldType::Integer);
    q.exec();
    while (q.next()) {
        lista->addItem(ItemQuadroRegra(vek::sql::toText(q.value(0)), vek::sql::toText(q.value(1)),
                                       vek::sql::toText(q.value(2)), vek::sql::toText(q.value(3))));
        ids << vek::sql::toText(q.value(4));
    }
}

// Links the selected quadros of the list to the rule (a quadro valid for
// several markets is one link, however many of its items are chosen).
void IncluiQuadrosRegra(int RegId, QListWidget *Lista, const QStringList &Ids)
{
    if (RegId <= 0)
        return;
    const AmpulhetaEscopo ampulheta;
    // Collects the distinct ids before writing. With ids 12, 12, 15 and all three items selected,
    // only 12 and 15 are inserted.
    QStringList quadros;
    for (int i = 0; i < Lista->count(); ++i)
        if (Lista->item(i)->isSelected() && !quadros.contains(Ids.value(i)))
            quadros << Ids.value(i);
    // The inserts share one transaction, committed once after the loop, so leaving the loop by an
    // exception never reaches the commit.
    vek::sql::Transaction t(*ConexaoBase);
    for (const QString &q : quadros)
        ConexaoBase->execute(QStringLiteral("INSERT INTO QUADROSREGRAS (REGID, QUAID) VALUES (:REGRAID, :QUADROID)"),
                             {{QStringLiteral("REGRAID"), RegId}, {QStringLiteral("QUADROID"), q.toInt()}});
    t.commit();
}

// Removes the link by rule and quadro, with no regard to market: selecting one of a quadro's two
// market items unlinks it from the rule altogether. No duplicate check is needed as on inclusion,
// since a second DELETE for the same quadro just matches no row.
void ExcluiQuadrosRegra(int RegId, QListWidget *Lista, const QStringList &Ids)
{
    if (RegId <= 0)
        return;
    const AmpulhetaEscopo ampulheta;
    vek::sql::Transaction t(*ConexaoBase);
    for (int i = 0; i < Lista->count(); ++i)
        if (Lista->item(i)->isSelected())
            ConexaoBase->execute(QStringLiteral("DELETE FROM QUADROSREGRAS WHERE REGID = :REGRAID AND QUAID = :QUADROID"),
                                 {{QStringLiteral("REGRAID"), RegId}, {QStringLiteral("QUADROID"), Ids.value(i).toInt()}});
    t.commit();
}

} // namespace paginaregra_detail

// Leaves sqlRegra without SQL; a subclass that edits rules sets its own SELECT on REGRAS. The
// update table is named here so that posts go to REGRAS whatever that SELECT is. The data sources
// can take the datasets' addresses because the datasets are declared before them in the class.
TPaginaRegra::TPaginaRegra(TfrmMostraRegras &Janela, const QString &Sufixo)
    : janela_(Janela), sufixo_(Sufixo), dtsRegra(&sqlRegra), dtsTeste(&sqlTeste)
{
    setObjectName(QStringLiteral("tab") + Sufixo);
    sqlRegra.setConnection(ConexaoBase);
    sqlRegra.setUpdateTable(QStringLiteral("REGRAS"));
    sqlTeste.setReadOnly(true);
}

TPaginaRegra::~TPaginaRegra() = default;

// The check lets it be called on a page whose sqlRegra was not opened.
void TPaginaRegra::PostaEdicao()
{
    if (sqlRegra.isActive())
        sqlRegra.checkBrowseMode();
}

// Posting has to come before close, while the edited row is still there. An override that has more
// queries calls this one and then closes its own.
void TPaginaRegra::Fecha()
{
    PostaEdicao();
    sqlRegra.close();
    sqlTeste.close();
}

// Also answers 0 when the page never called CriaPicker and cboRegra is still null, so callers can
// treat 0 as "no rule" in both cases.
int TPaginaRegra::RegraEscolhida() const
{
    return !cboRegra || cboRegra->currentIndex() < 0 ? 0 : cboRegra->currentData().toInt();
}

// Reads a column of the current row as text, and gives an empty string when the query is closed or
// has no rows, so the showing code needs no check of its own.
QString TPaginaRegra::Coluna(const char *campo) const
{
    return sqlRegra.isActive() && !sqlRegra.isEmpty() ? sqlRegra.fieldByName(QString::fromLatin1(campo)).asString()
                                                      : QString();
}

// --- builders ----------------------------------------------------------------------------

void TPaginaRegra::CriaPicker()
{
    // Has to run before PreenchePicker, SelecionaNaLista or a layout uses cboRegra. The signal is
    // activated, which Qt emits for a user's choice only: setting the index from code does not
    // show the rule, and the caller must call MostraEscolhida itself.
    cboRegra = ControleNomeado<QComboBox>(this, QStringLiteral("cboRegra") + sufixo_);
    vek::ui::connectGuarded(cboRegra, &QComboBox::activated, &janela_, [this] { MostraEscolhida(); });
}

// Both dates are bound to sqlRegra, so an edit stays pending in the row until something posts it,
// such as a change of rule or closing the page.
void TPaginaRegra::CriaVigencia()
{
    edtInicio = ControleLigado<TKERVODBDateEdit>(this, QStringLiteral("edtInicio") + sufixo_, "REGINICIOVIGENCIA");
    edtFim = ControleLigado<TKERVODBDateEdit>(this, QStringLiteral("edtFim") + sufixo_, "REGFIMVIGENCIA");
}

void TPaginaRegra::CriaFlagsValida()
{
    chkValidaTambrix = CaixaFlag(this, QStringLiteral("chkValidaTambrix") + sufixo_, QStringLiteral("Valida Tambrix"));
    chkValidaVek = CaixaFlag(this, QStringLiteral("chkValidaVek") + sufixo_, QStringLiteral("Valida VEK"));
    LigaFlag(chkValidaTambrix, QStringLiteral("REGVALIDATAMBRIX"), QStringLiteral("S"));
    LigaFlag(chkValidaVek, QStringLiteral("REGVALIDAVEK"), QStringLiteral("S"));
}

// Ties a plain check box to a text column: marcado is stored when ticked, "N" when not. The value
// is kept as a property of the box because MostraFlags compares the column with it later, so a box
// must pass through here before it can be shown as ticked. Using clicked rather than toggled keeps
// setChecked in MostraFlags from writing back to the table.
void TPaginaRegra::LigaFlag(QCheckBox *caixa, const QString &coluna, const QString &marcado)
{
    caixa->setProperty("coluna", coluna);
    caixa->setProperty("marcado", marcado);
    vek::ui::connectGuarded(caixa, &QCheckBox::clicked, &janela_, [this, caixa, coluna, marcado] {
        // With no rule to write to, the tick the user just made is taken back.
        if (!sqlRegra.isActive() || sqlRegra.isEmpty()) {
            caixa->setChecked(false);
            return;
        }
        // An edit may already be open through a bound control; it is then continued, and the post
        // below saves those pending changes together with the flag.
        if (!sqlRegra.isEditing())
            sqlRegra.edit();
        sqlRegra.fieldByName(coluna).setValue(caixa->isChecked() ? marcado : QStringLiteral("N"));
        sqlRegra.post();
    });
}

// Finds the button's action by its object name, so the name must be set before this call and match
// a key of AcoesMostraRegras. A button with no action there stays visible but disabled.
void TPaginaRegra::LigaAcao(QPushButton *botao)
{
    const TAcaoMostraRegras acao = AcoesMostraRegras().value(botao->objectName());
    botao->setEnabled(bool(acao));
    if (acao)
        vek::ui::connectGuarded(botao, &QPushButton::clicked, &janela_, [this, acao] { acao(janela_); });
}

// Adds the tab with its four controls bound to the rule's row. The two output pointers are
// optional: a page that passes null gets the same controls without a handle to them.
QWidget *TPaginaRegra::CriaAbaPivot(QTabWidget *abas, DBCheckBox **caixa, DBMemo **memo)
{
    QWidget *aba = NovaAba(abas, QStringLiteral("tabPivot") + sufixo_, QStringLiteral("Pivot"));
    auto *temPivot = ControleLigado<DBCheckBox>(aba, QStringLiteral("chkTemPivot") + sufixo_, "REGTEMPIVOT");
    temPivot->setText(QStringLiteral("Tem pivot"));
    auto *rotulo = ControleLigado<DBEdit>(aba, QStringLiteral("edtLabelPivot") + sufixo_, "REGPIVOTLABEL");
    auto *chaves = ControleLigado<DBEdit>(aba, QStringLiteral("edtChavesPivot") + sufixo_, "REGNUMCHAVESPIVOT");
    chaves->setMaxChars(10);
    auto *pivot = ControleLigado<DBMemo>(aba, QStringLiteral("memPivot") + sufixo_, "REGSQLPIVOT");
    if (caixa)
        *caixa = temPivot;
    if (memo)
        *memo = pivot;
    auto *l = new QVBoxLayout(aba);
    l->addLayout(LinhaControles({temPivot, RotuloDe(aba, QStringLiteral("Label do Pivot: "), rotulo), rotulo,
                                 RotuloDe(aba, QStringLiteral("N de chaves pivot:"), chaves), chaves}));
    l->addWidget(pivot);
    return aba;
}

// Both memos are bound, so the SQL shown here is the REGSQLEXP column itself and can be edited in
// place. The stretch factors give the SQL three parts of the spare height to one for the
// description.
void TPaginaRegra::CriaAbaDescricaoSql(QTabWidget *abas, DBMemo *&descricao, DBMemo *&sql)
{
    QWidget *aba = NovaAba(abas, QStringLiteral("tabDescricao") + sufixo_, QStringLiteral("Descrição"));
    descricao = ControleLigado<DBMemo>(aba, QStringLiteral("memDescricao") + sufixo_, "REGTEXTOOP1");
    sql = ControleLigado<DBMemo>(aba, QStringLiteral("memSql") + sufixo_, "REGSQLEXP");
    auto *l = new QVBoxLayout(aba);
    l->addWidget(RotuloDe(aba, QStringLiteral("Descrição:"), descricao));
    l->addWidget(descricao, 1);
    l->addWidget(RotuloDe(aba, QStringLiteral("SQL:"), sql));
    l->addWidget(sql, 3);
}

// Builds the tab without adding it to a notebook, unlike NovaAba; the caller passes the returned
// widget to addTab with a title. The lists start without a parent and get one when they enter the
// grid layout of the tab.
QWidget *TPaginaRegra::CriaAbaQuadros()
{
    using namespace paginaregra_detail;
    TQuadrosPagina &p = Quadros;
    p.lstExistentes = new QListWidget;
    p.lstExistentes->setObjectName(QStringLiteral("lstExistentes") + sufixo_);
    p.lstEnvolvidos = new QListWidget;
    p.lstEnvolvidos->setObjectName(QStringLiteral("lstEnvolvidos") + sufixo_);
    for (QListWidget *l : {p.lstExistentes, p.lstEnvolvidos})
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *btnInclui = new QPushButton(QStringLiteral(">"));
    btnInclui->setObjectName(QStringLiteral("btnInclui") + sufixo_);
    btnInclui->setToolTip(QStringLiteral("Inclui quadro"));
    auto *btnExclui = new QPushButton(QStringLiteral("<"));
    btnExclui->setObjectName(QStringLiteral("btnExclui") + sufixo_);
    btnExclui->setToolTip(QStringLiteral("Exclui quadro"));

    auto *aba = new QWidget;
    aba->setObjectName(QStringLiteral("tabQuadros") + sufixo_);
    auto *grade = new QGridLayout(aba);
    grade->addWidget(RotuloDe(aba, QStringLiteral("Quadros existentes:"), p.lstExistentes), 0, 0);
    grade->addWidget(RotuloDe(aba, QStringLiteral("Quadros envolvidos:"), p.lstEnvolvidos), 0, 2);
    grade->addWidget(p.lstExistentes, 1, 0);
    auto *botoes = new QVBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnInclui);
    botoes->addWidget(btnExclui);
    botoes->addStretch();
    grade->addLayout(botoes, 1, 1);
    grade->addWidget(p.lstEnvolvidos, 1, 2);

    // The rule is asked for at each click, not captured, so the button follows the picker. Both
    // lists are read again afterwards because the quadro moves from one to the other and the item
    // indexes change.
    vek::ui::connectGuarded(btnInclui, &QPushButton::clicked, &janela_, [this] {
        IncluiQuadrosRegra(RegraDosQuadros(), Quadros.lstExistentes, Quadros.IdsExistentes);
        MostraQuadros();
    });
    vek::ui::connectGuarded(btnExclui, &QPushButton::clicked, &janela_, [this] {
        ExcluiQuadrosRegra(RegraDosQuadros(), Quadros.lstEnvolvidos, Quadros.IdsEnvolvidos);
        MostraQuadros();
    });
    return aba;
}

// Each item carries its REGID as data, which RegraEscolhida and SelecionaNaLista rely on; the text
// is only for display. With a label column, rule 7 labelled "Total" reads "7 - Total". A closed
// dataset leaves the picker empty.
void TPaginaRegra::PreenchePicker(DataSet &dados, const QString &rotulo)
{
    // Clearing the box and adding its first item both change the current index, so signals are
    // held back until the picker is complete.
    const QSignalBlocker bloqueio(cboRegra);
    cboRegra->clear();
    if (!dados.isActive())
        return;
    const vek::data::Field &regid = dados.fieldByName(QStringLiteral("REGID"));
    const vek::data::Field *extra = rotulo.isEmpty() ? nullptr : &dados.fieldByName(rotulo);
    for (int i = 0; i < dados.recordCount(); ++i) {
        const QVariant id = dados.rowValue(i, regid);
        QString texto = vek::sql::toText(id);
        if (extra)
            texto += QStringLiteral(" - ") + vek::sql::toText(dados.rowValue(i, *extra));
        cboRegra->addItem(texto, id);
    }
}

// --- showing -------------------------------------------------------------------------------

void TPaginaRegra::MostraFlags(std::initializer_list<std::pair<QCheckBox *, const char *>> caixas)
{
    // Only the exact ticked value counts: for a box linked with "W", a column holding "W" ticks
    // it, while "N", "S" or an empty column unticks it.
    for (const auto &[caixa, coluna] : caixas) {
        const QString valor = Coluna(coluna);
        caixa->setChecked(!valor.isEmpty() && valor == caixa->property("marcado").toString());
    }
}

// Moves sqlRegra to the rule in the picker, so that bound controls, Coluna and any detail query
// see that row. The pending edit is posted first, while its own row is still current.
void TPaginaRegra::SelecionaNaLista()
{
    if (!sqlRegra.isActive())
        return;
    sqlRegra.checkBrowseMode();
    if (cboRegra->currentIndex() >= 0)
        sqlRegra.locate(QStringLiteral("REGID"), RegraEscolhida());
}

void TPaginaRegra::MostraQuadros()
{
    using namespace paginaregra_detail;
    // Goes by RegraDosQuadros, which a subclass may override, and not by the current row of
    // sqlRegra. With no rule the queries still run, with REGID 0.
    const int regra = RegraDosQuadros();
    PreencheQuadros(regra, SqlExistentes, Quadros.lstExistentes, Quadros.IdsExistentes);
    PreencheQuadros(regra, SqlEnvolvidos, Quadros.lstEnvolvidos, Quadros.IdsEnvolvidos);
}

// Takes only the boxes and the current row, and returns 0 without compiling when there is no row.
// The old test result is closed first, since it belongs to the rule as it was. The dataset is not
// read again here; a caller that needs to show the compiled rule does that.
int TPaginaRegra::CompilaRegra(QCheckBox *alerta, QCheckBox *programada)
{
    sqlTeste.close();
    if (!sqlRegra.isActive() || sqlRegra.isEmpty())
        return 0;
    // An unticked box is written as "N" before the rule is posted and compiled.
    for (const auto &[caixa, coluna] : {std::pair{alerta, "REGWARNING"}, std::pair{programada, "REGVALIDAPROG"}})
        if (!caixa->isChecked()) {
            if (!sqlRegra.isEditing())
                sqlRegra.edit();
            sqlRegra.fieldByName(QString::fromLatin1(coluna)).setValue(QStringLiteral("N"));
        }
    // The compiler gets just the number, so the row must be in the table before it runs. If
    // Compilador throws, the edit stays posted.
    sqlRegra.checkBrowseMode();
    const int regra = int(sqlRegra.fieldByName(QStringLiteral("REGID")).asInteger());
    Compilador().MontaSqlRegra(regra);
    return regra;
}

// --- controls ------------------------------------------------------------------------------

QLabel *TPaginaRegra::RotuloDe(QWidget *pai, const QString &texto, QWidget *controle)
{
    auto *l = new QLabel(texto, pai);
    l->setBuddy(controle);
    return l;
}

// The name given here is also the key by which LigaAcao looks up the button's action.
QPushButton *TPaginaRegra::BotaoRegras(QWidget *pai, const char *nome, const QString &texto, const QString &dica)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    if (!dica.isEmpty())
        b->setToolTip(dica);
    return b;
}

QCheckBox *TPaginaRegra::CaixaFlag(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(nome);
    return c;
}

// A memo tied to no column: the page fills and clears it itself.
QPlainTextEdit *TPaginaRegra::MemoLivre(QWidget *pai, const char *nome, bool somenteLeitura)
{
    auto *m = new QPlainTextEdit(pai);
    m->setObjectName(QString::fromLatin1(nome));
    m->setReadOnly(somenteLeitura);
    return m;
}

TKERVODBGrid *TPaginaRegra::GradeConsulta(QWidget *pai, const char *nome, vek::data::DataSource *fonte)
{
    auto *g = new TKERVODBGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->SetDataSource(fonte);
    g->SetReadOnly(true);
    return g;
}

// The tab widget takes ownership of the page through addTab, which is why it is created without a
// parent.
QWidget *TPaginaRegra::NovaAba(QTabWidget *abas, const QString &nome, const QString &titulo)
{
    auto *w = new QWidget;
    w->setObjectName(nome);
    abas->addTab(w, titulo);
    return w;
}

// The closing stretch keeps the controls packed to the left at their own widths. The row has no
// parent until the caller adds it to a layout.
QHBoxLayout *TPaginaRegra::LinhaControles(std::initializer_list<QWidget *> widgets)
{
    auto *l = new QHBoxLayout;
    for (QWidget *w : widgets)
        l->addWidget(w);
    l->addStretch();
    return l;
}

// Takes any widget, not only a memo; grids are placed with it too. An empty title leaves out the
// label.
void TPaginaRegra::AbaComMemo(QWidget *aba, const QString &titulo, QWidget *memo)
{
    auto *lay = new QVBoxLayout(aba);
    if (!titulo.isEmpty())
        lay->addWidget(RotuloDe(aba, titulo, memo));
    lay->addWidget(memo);
}

// Only prepares the query. Opening it is left to the page's Abre, after masters have been set.
void TPaginaRegra::Consulta(DataSet &ds, const QString &sql)
{
    ds.setConnection(ConexaoBase);
    ds.setSql(sql);
    ds.setReadOnly(true);
}

// Turns a missing compiler into an exception with a message, so callers can use the reference
// without a null check.
TdmValidaRegras &TPaginaRegra::Compilador()
{
    if (!dmValidaRegras)
        throw EVek(QStringLiteral("O compilador de regras não foi criado."));
    return *dmValidaRegras;
}

// A quadro qualifies when at least one of its fields appears as CMPIDPARCELADE in VIGENCIACAMPOS,
// meaning other fields are recorded as its parcels.
QString TPaginaRegra::SqlQuadrosComTotais()
{
    return QStringLiteral("SELECT DISTINCT Q.QUAID, Q.QUANUM, Q.QUANOME, Q.QUASUBNOME FROM QUADROS Q "
                          "WHERE EXISTS (SELECT * FROM BIB_DEFCAMPOS B, VIGENCIACAMPOS V "
                          "WHERE B.CMPID = V.CMPIDPARCELADE AND Q.QUAID = B.QUAID) ORDER BY Q.QUANUM");
}
