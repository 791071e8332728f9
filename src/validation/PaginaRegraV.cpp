/*
 * Builds the page for the rules of types 'V' and 'A', where expressions are edited by dragging
 * fields and operators into two memos. The picker lists numbers from sqlSelecionaRegra, while
 * sqlRegra holds only the rule on show. Picker, search box and compilation all end in MostraRegra,
 * which reopens sqlRegra for one REGID and refreshes what depends on it. A drag starts in one of
 * two lists, passes through eventFilter and ends in SoltaNaExpressao, which writes to the bound
 * field. Abre must run first, since it opens the lookups that the editor and picker read.
 */
#include "validation/PaginaRegraV.h"

#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVODBGrid.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "validation/MostraRegras.h"
#include "validation/Parametros.h"
#include "validation/RelRegrasDepuracao.h"
#include "validation/ServicosValidacao.h"
#include "validation/ValidaRegras.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

using vek::data::DBCheckBox;
using vek::data::DBEdit;
using vek::data::DBMemo;

namespace paginaregrav_detail {

// The quadro chooser fills itself each time it drops down.
class TComboAoAbrir : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Run just before the list drops down; while it is empty the control acts as a plain combo
    // box.
    std::function<void()> AoAbrir;
    void showPopup() override
    {
        // Calling an empty std::function would throw. The callback runs ahead of the base method,
        // so the popup opens with the new items already in place.
        if (AoAbrir)
            vek::ui::runGuarded(AoAbrir, this);
        QComboBox::showPopup();
    }
};

} // namespace paginaregrav_detail

TPaginaRegraV::TPaginaRegraV(TfrmMostraRegras &Janela)
    : TPaginaRegra(Janela, QStringLiteral("V")), dtsOperadores(&sqlOperadores), dtsExpressoesV(&sqlExpressoesV)
{
    // One rule at a time: MostraRegra sets REGID and reopens the query. The type test stays in the
    // query, so the number of a rule of another type, typed in the search box, gives no row.
    sqlRegra.setSql(QStringLiteral("SELECT * FROM REGRAS WHERE REGTIPO IN ('V', 'A') AND REGID = :REGID"));
    Consulta(sqlOperadores, QStringLiteral("SELECT opCodigo, opNome FROM Operadores WHERE opCodigo NOT IN ('N', 'NN') "
                                           "ORDER BY opNome"));
    Consulta(sqlSelecionaRegra, QStringLiteral("SELECT REGID FROM REGRAS WHERE REGTIPO IN ('V', 'A') ORDER BY REGID"));
    // The LEFT JOIN keeps fields whose quadro has no row in QUADROS; their QUANUM is then null.
    // Rows come by expression position first, then by field name.
    Consulta(sqlExpressoesV,
             QStringLiteral("SELECT R.RGCPOSEXP AS pos, R.CMPID, V.CMPNOME, V.QUANUM, V.QUAID, V.CMPTITULO "
                            "FROM REGRASDETALHES R, (SELECT B.*, Q.QUANUM FROM BIB_DEFCAMPOS B LEFT JOIN QUADROS Q "
                            "ON B.QUAID = Q.QUAID) AS V "
                            "WHERE R.CMPID = V.CMPID AND R.REGID = :REGID ORDER BY R.RGCPOSEXP, V.CMPNOME"));
    // The two parameters, :mes and :quaid, are set in EscolheQuadro before each opening, so the
    // list holds only fields of the chosen quadro that meet the condition for that month.
    Consulta(sqlCamposQuadro, QStringLiteral("SELECT b.cmpNome, b.tabNome, b.cmpID FROM bib_DefCampos b, Quadros q, "
                                             "VigenciaCampos v WHERE b.cmpID = v.cmpID AND b.quaID = q.quaID AND ")
                                  + CondicaoCampoVigente(QStringLiteral("v"), QStringLiteral(":mes"))
                                  + QStringLiteral(" AND b.quaID = :quaid ORDER BY b.cmpID"));
    Consulta(sqlQuadrosTotais, SqlQuadrosComTotais());

    QWidget *p = this;
    CriaPicker();
    auto *btnMontaRegraV = BotaoRegras(p, "btnMontaRegraV", QStringLiteral("Monta Regra"),
                                       QStringLiteral("Monta uma consulta com conteúdo dos campos expressão #1 e #2"));
    auto *btnExecutaV = BotaoRegras(p, "btnExecutaV", QStringLiteral("Executa"),
                                    QStringLiteral("Mostra a execução da regra corrente"));
    auto *btnImprimeV = BotaoRegras(p, "btnImprimeV", QStringLiteral("Imprime"), QStringLiteral("Imprime regras"));
    auto *cboOperadorV = ControleLigado<vek::data::DBLookupComboBox>(p, "cboOperadorV", "OPCODIGO");
    cboOperadorV->setListSource(&dtsOperadores);
    cboOperadorV->setKeyField(QStringLiteral("opCodigo"));
    cboOperadorV->setListField(QStringLiteral("opNome"));
    auto *btnMontarRegras = BotaoRegras(p, "btnMontarRegras", QStringLiteral("Montar Regras "));
    auto *btnCriarRegra = BotaoRegras(p, "btnCriarRegra", QStringLiteral("Criar Regra Vazia/Clonada"));

    edtPesquisaRegra = ControleNomeado<QLineEdit>(p, "edtPesquisaRegra");
    // The pattern takes digits or nothing, so a sign, a blank or a letter cannot be typed and
    // PesquisaRegra needs no check of its own for them.
    edtPesquisaRegra->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtPesquisaRegra));
    CriaVigencia();
    auto *edtPeriodicidadeV = ControleLigado<DBEdit>(p, "edtPeriodicidadeV", "REGPERIODICIDADE");
    chkAutomatica = CaixaFlag(p, "chkAutomatica", QStringLiteral("Automática"));
    chkAutomatica->setEnabled(false); // display only
    // The box stands for the value 'A' of REGTIPO, the column MostraFlagsV pairs it with; a rule
    // of type 'V' leaves it unticked.
    chkAutomatica->setProperty("marcado", QStringLiteral("A"));
    chkAlertaV = CaixaFlag(p, "chkAlertaV", QStringLiteral("Alerta"));
    chkExecutadaProgV = CaixaFlag(p, "chkExecutadaProgV", QStringLiteral("Executada pelo ProgRegras"));
    CriaFlagsValida();
    auto *chkTratadaV = ControleLigado<DBCheckBox>(p, "chkTratadaV", "REGTRATADOPELOPROG");
    chkTratadaV->setText(QStringLiteral("Tratada pelo Programa"));
    // Each box is tied to its column together with the value that means ticked: 'W' for REGWARNING
    // and 'S' for REGVALIDAPROG.
    LigaFlag(chkAlertaV, QStringLiteral("REGWARNING"), QStringLiteral("W"));
    LigaFlag(chkExecutadaProgV, QStringLiteral("REGVALIDAPROG"), QStringLiteral("S"));

    pgcV = ControleNomeado<QTabWidget>(p, "pgcV");
    // "Descrição"
    tabDescricaoV = NovaAba(pgcV, "tabDescricaoV", QStringLiteral("Descrição"));
    auto *memTextoOp1V = ControleLigado<DBMemo>(tabDescricaoV, "memTextoOp1V", "REGTEXTOOP1");
    auto *memTextoOp2V = ControleLigado<DBMemo>(tabDescricaoV, "memTextoOp2V", "REGTEXTOOP2");
    {
        auto *l = new QVBoxLayout(tabDescricaoV);
        l->addWidget(RotuloDe(tabDescricaoV, QStringLiteral("Operador 1:"), memTextoOp1V));
        l->addWidget(memTextoOp1V);
        l->addWidget(RotuloDe(tabDescricaoV, QStringLiteral("Operador 2:"), memTextoOp2V));
        l->addWidget(memTextoOp2V);
    }
    // "Pivot"
    DBCheckBox *chkTemPivotV;
    // Both pointers are filled by the call: the box is needed for the connection below, the memo
    // is kept to be enabled and disabled.
    CriaAbaPivot(pgcV, &chkTemPivotV, &memPivotV);
    // The pivot query only while the box is ticked; unticking it in an edit empties it.
    memPivotV->setEnabled(false);
    connect(chkTemPivotV, &QCheckBox::toggled, this, [this](bool ligado) {
        memPivotV->setEnabled(ligado);
        vek::ui::runGuarded(
            [this, ligado] {
                // The box also changes when another rule is shown. The dataset is not in edit
                // then, so the test keeps mere browsing from clearing a stored pivot query.
                if (!ligado && sqlRegra.isEditing())
                    sqlRegra.fieldByName(QStringLiteral("REGSQLPIVOT")).clear();
            },
            &janela_);
    });
    // "Operadores": the expression editor
    CriaEditorExpressoes(NovaAba(pgcV, "tabOperadoresV", QStringLiteral("Operadores")));
    // "Oper. Orig."
    tabOperOrigV = NovaAba(pgcV, "tabOperOrigV", QStringLiteral("Oper. Orig."));
    auto *memExpOp1Orig = ControleLigado<DBMemo>(tabOperOrigV, "memExpOp1Orig", "REGEXPOP1ORIG");
    auto *memExpOp2Orig = ControleLigado<DBMemo>(tabOperOrigV, "memExpOp2Orig", "REGEXPOP2ORIG");
    {
        // The original expressions are there to compare with; editing is done in the memos of the
        // "Operadores" tab.
        memExpOp1Orig->setReadOnly(true);
        memExpOp2Orig->setReadOnly(true);
        auto *l = new QVBoxLayout(tabOperOrigV);
        l->addWidget(RotuloDe(tabOperOrigV, QStringLiteral("Expressão 1:"), memExpOp1Orig));
        l->addWidget(memExpOp1Orig);
        l->addWidget(RotuloDe(tabOperOrigV, QStringLiteral("Expressão 2:"), memExpOp2Orig));
        l->addWidget(memExpOp2Orig);
    }
    QWidget *tabSqlV = NovaAba(pgcV, "tabSqlV", QStringLiteral("SQL"));
    memSqlV = MemoLivre(tabSqlV, "memSqlV");
    AbaComMemo(tabSqlV, {}, memSqlV);
    QWidget *tabSqlConvertidaV = NovaAba(pgcV, "tabSqlConvertidaV", QStringLiteral("SQL Convertida"));
    memSqlConvertidaV = MemoLivre(tabSqlConvertidaV, "memSqlConvertidaV", true);
    AbaComMemo(tabSqlConvertidaV, {}, memSqlConvertidaV);
    pgcV->addTab(CriaAbaQuadros(), QStringLiteral("Quadros"));
    tabConsultaV = NovaAba(pgcV, "tabConsultaV", QStringLiteral("Consulta"));
    AbaComMemo(tabConsultaV, {}, GradeConsulta(tabConsultaV, "grdConsultaV", &dtsTeste));
    QWidget *tabExpressoesV = NovaAba(pgcV, "tabExpressoesV", QStringLiteral("Expressões"));
    AbaComMemo(tabExpressoesV, {}, GradeConsulta(tabExpressoesV, "grdExpressoesV", &dtsExpressoesV));
    // Connected after the tabs exist: a QTabWidget emits currentChanged when it gets its first
    // tab, and LimpaEditorExpressoes would then use editor controls not yet created. From here on,
    // each change of tab empties the quadro choice and its field list.
    connect(pgcV, &QTabWidget::currentChanged, this, [this] { LimpaEditorExpressoes(); });

    auto *lay = new QVBoxLayout(p);
    lay->addLayout(LinhaControles({RotuloDe(p, QStringLiteral("Regra:"), cboRegra), cboRegra, btnMontaRegraV,
                                   btnExecutaV, btnImprimeV,
                                   RotuloDe(p, QStringLiteral("Operador da Regra"), cboOperadorV), cboOperadorV}));
    lay->addLayout(LinhaControles({btnMontarRegras, btnCriarRegra}));
    lay->addLayout(LinhaControles({RotuloDe(p, QStringLiteral("Pesquisar Regra:"), edtPesquisaRegra), edtPesquisaRegra,
                                   RotuloDe(p, QStringLiteral("Início: "), edtInicio), edtInicio,
                                   RotuloDe(p, QStringLiteral("Fim: "), edtFim), edtFim,
                                   RotuloDe(p, QStringLiteral("Per.:"), edtPeriodicidadeV), edtPeriodicidadeV}));
    lay->addLayout(LinhaControles(
        {chkAutomatica, chkAlertaV, chkExecutadaProgV, chkTratadaV, chkValidaTambrix, chkValidaVek}));
    lay->addWidget(pgcV, 1);

    // textEdited fires for typing but not for setText, so the places that copy a rule number into
    // the box do not start a search.
    vek::ui::connectGuarded(edtPesquisaRegra, &QLineEdit::textEdited, &janela_, [this] { PesquisaRegra(); });
    vek::ui::connectGuarded(btnMontaRegraV, &QPushButton::clicked, &janela_, [this] { Compila(); });
    vek::ui::connectGuarded(btnImprimeV, &QPushButton::clicked, &janela_,
                            [this] { AbreRelRegrasDepuracaoFiltro(RegraEscolhida()); });
    // Lets eventFilter see when the picker loses the focus.
    cboRegra->installEventFilter(this);
    for (QPushButton *b : {btnExecutaV, btnMontarRegras, btnCriarRegra})
        LigaAcao(b);
}

void TPaginaRegraV::CriaEditorExpressoes(QWidget *a)
{
    using namespace paginaregrav_detail;
    auto *combo = new TComboAoAbrir(a);
    combo->setObjectName(QStringLiteral("cboEscolhaQuadro"));
    // The chooser gets no items here; they are read from sqlQuadrosTotais when the list drops
    // down, by which time Abre has opened it.
    combo->AoAbrir = [this] { PreencheEscolhaQuadro(); };
    cboEscolhaQuadro = combo;
    lstCampos = ControleNomeado<QListWidget>(a, "lstCampos");
    lstOperadores = ControleNomeado<QListWidget>(a, "lstOperadores");
    lstOperadores->addItems({QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/"),
                             QStringLiteral("Mod"), QStringLiteral("Div"), QStringLiteral("<>"), QStringLiteral(">="),
                             QStringLiteral("<="), QStringLiteral(">"), QStringLiteral("<")});
    lstOperadores->setMaximumWidth(60);
    // Both lists are sources only. What is dragged from them is taken by the memos through
    // eventFilter.
    for (QListWidget *l : {lstCampos, lstOperadores}) {
        l->setDragEnabled(true);
        l->setDragDropMode(QAbstractItemView::DragOnly);
    }
    chkSuperNormalizado = CaixaFlag(a, "chkSuperNormalizado", QStringLiteral("Super Normalizado"));
    memExpOp1 = ControleLigado<DBMemo>(a, "memExpOp1", "REGEXPOP1");
    memExpOp2 = ControleLigado<DBMemo>(a, "memExpOp2", "REGEXPOP2");
    // Drag and drop events of a text edit arrive at its viewport, so the filter is installed
    // there; on the memo itself it would miss them.
    for (DBMemo *m : {memExpOp1, memExpOp2}) {
        m->setAcceptDrops(true);
        m->viewport()->installEventFilter(this);
    }
    auto *edtToleranciaV = ControleLigado<DBEdit>(a, "edtToleranciaV", "REGTOLERANCIA");
    auto *grade = new QGridLayout(a);
    grade->addWidget(RotuloDe(a, QStringLiteral("Escolha um Quadro :"), cboEscolhaQuadro), 0, 0);
    grade->addWidget(cboEscolhaQuadro, 0, 1, 1, 2);
    grade->addWidget(chkSuperNormalizado, 0, 3);
    grade->addWidget(lstCampos, 1, 0, 4, 2);
    grade->addWidget(lstOperadores, 1, 2, 4, 1);
    grade->addWidget(RotuloDe(a, QStringLiteral("Expressão #1:"), memExpOp1), 1, 3);
    grade->addWidget(memExpOp1, 2, 3);
    grade->addWidget(RotuloDe(a, QStringLiteral("Expressão #2:"), memExpOp2), 3, 3);
    grade->addWidget(memExpOp2, 4, 3);
    grade->addLayout(LinhaControles({RotuloDe(a, QStringLiteral("Tolerância:"), edtToleranciaV), edtToleranciaV}), 5, 3);
    grade->setColumnStretch(3, 1);
    // activated comes only from a choice by the user, so refilling the combo or setting its index
    // in code does not reload the fields.
    vek::ui::connectGuarded(cboEscolhaQuadro, &QComboBox::activated, &janela_, [this] { EscolheQuadro(); });
    // The press comes before the drag starts, so the source list is already recorded when the drop
    // arrives.
    connect(lstOperadores, &QListWidget::itemPressed, this, [this] { DefineFonteArrasto(lstOperadores); });
    connect(lstCampos, &QListWidget::itemPressed, this, [this] { DefineFonteArrasto(lstCampos); });
}

// --- opening and choosing ------------------------------------------------------------------

void TPaginaRegraV::Abre()
{
    // The picker is filled before RegraEscolhida is asked for a number. sqlRegra is opened before
    // its REGTOLERANCIA field is looked up for the display format.
    sqlOperadores.open();
    sqlSelecionaRegra.open();
    PreenchePicker(sqlSelecionaRegra);
    sqlQuadrosTotais.open();
    DefineParametro(sqlRegra, QStringLiteral("REGID"), RegraEscolhida(), vek::FieldType::Integer);
    sqlRegra.open();
    sqlRegra.fieldByName(QStringLiteral("REGTOLERANCIA")).setDisplayFormat(QStringLiteral(",#0.00"));
    // Choosing index 0 comes last, once the datasets that the page reads are open; an empty list
    // gets -1, no selection.
    cboRegra->setCurrentIndex(cboRegra->count() ? 0 : -1);
    pgcV->setCurrentWidget(tabDescricaoV);
}

void TPaginaRegraV::Fecha()
{
    TPaginaRegra::Fecha();
    // The five queries this page sets up besides sqlRegra are closed here, after the base class
    // has done its part.
    for (vek::data::DataSet *ds : {&sqlOperadores, &sqlSelecionaRegra, &sqlExpressoesV, &sqlCamposQuadro, &sqlQuadrosTotais})
        ds->close();
}

void TPaginaRegraV::MostraEscolhida()
{
    // MostraRegra closes sqlRegra, so an edit still open is settled first.
    sqlRegra.checkBrowseMode();
    const int regra = RegraEscolhida();
    MostraRegra(regra);
    // Zero stands for no rule and leaves the search box empty instead of showing "0".
    edtPesquisaRegra->setText(regra ? QString::number(regra) : QString());
}

// Shows the rule with this number whether or not the picker lists it. The dataset is closed, given
// the new REGID and opened again, and only then do links, SQL and flags follow, because they read
// the current row. The test result is closed since it belongs to the rule shown before. Callers
// settle an open edit beforehand.
void TPaginaRegraV::MostraRegra(int RegId)
{
    sqlRegra.close();
    DefineParametro(sqlRegra, QStringLiteral("REGID"), RegId, vek::FieldType::Integer);
    sqlRegra.open();
    AbreExpressoesV(RegId);
    MostraQuadros();
    sqlTeste.close();
    MostraSqlV();
    MostraFlagsV();
}

void TPaginaRegraV::Recarrega(int Selecionar)
{
    // Zero means keep the present choice. It has to be read now, because the picker is refilled
    // further down.
    if (!Selecionar)
        Selecionar = RegraEscolhida();
    sqlRegra.checkBrowseMode();
    sqlSelecionaRegra.close();
    sqlSelecionaRegra.open();
    {
        // Refilling and choosing would otherwise signal changes of rule midway; the page is
        // refreshed once, by the MostraEscolhida call after the block.
        const QSignalBlocker bloqueio(cboRegra);
        PreenchePicker(sqlSelecionaRegra);
        const int i = cboRegra->findData(Selecionar);
        // With rules 10, 20 and 30, asking for 20 gives index 1. Asking for 25 finds nothing, so
        // index 0 is taken; with no rules at all it is -1.
        cboRegra->setCurrentIndex(i >= 0 ? i : (cboRegra->count() ? 0 : -1));
    }
    MostraEscolhida();
}

int TPaginaRegraV::RegraDosQuadros() const
{
    // The page links the rule it shows, which the search may have chosen.
    return Coluna("REGID").toInt();
}

QString TPaginaRegraV::SqlMostrada() const
{
    return memSqlV->toPlainText();
}

void TPaginaRegraV::MostraConsulta()
{
    pgcV->setCurrentWidget(tabConsultaV);
}

void TPaginaRegraV::AbreExpressoesV(int RegId)
{
    // The parameter takes effect on opening, so the grid's query is closed and run again for each
    // rule.
    sqlExpressoesV.close();
    DefineParametro(sqlExpressoesV, QStringLiteral("REGID"), RegId, vek::FieldType::Integer);
    sqlExpressoesV.open();
}

void TPaginaRegraV::MostraSqlV()
{
    // A rule of the programmed rules has no SQL of its own: the tabs stay empty.
    memSqlV->clear();
    // Both memos are emptied before the test below, so that leaving early cannot keep the SQL of
    // the previous rule on show.
    memSqlConvertidaV->clear();
    // Only the exact value 'N' goes on; an empty column is treated like 'S'.
    if (Coluna("REGVALIDAPROG") != QLatin1String("N"))
        return;
    const QString sql = Coluna("REGSQLEXP");
    memSqlV->setPlainText(sql);
    TParametros parametros;
    // The defaults are loaded first, then put into the text. One tab thus shows REGSQLEXP as
    // stored, the other the same SQL with its parameters replaced.
    ParametrosPadraoCompilacao(*ConexaoBase, parametros);
    memSqlConvertidaV->setPlainText(parametros.SubstituiParametros(*ConexaoBase, sql));
}

void TPaginaRegraV::MostraFlagsV()
{
    MostraFlags({{chkAutomatica, "REGTIPO"},
                 {chkAlertaV, "REGWARNING"},
                 {chkExecutadaProgV, "REGVALIDAPROG"},
                 {chkValidaTambrix, "REGVALIDATAMBRIX"},
                 {chkValidaVek, "REGVALIDAVEK"}});
    // Must follow MostraFlags, which brings the box up to date: the tab of original expressions
    // appears only for type 'A'. The index is looked up from the page widget, so the order of tabs
    // may change.
    pgcV->setTabVisible(pgcV->indexOf(tabOperOrigV), chkAutomatica->isChecked());
}

// Runs at every keystroke: typing 125 shows rule 1, then 12, then 125. An empty box leaves the
// page as it is.
void TPaginaRegraV::PesquisaRegra()
{
    sqlRegra.checkBrowseMode();
    const QString texto = edtPesquisaRegra->text();
    if (texto.isEmpty())
        return;
    // toInt gives 0 when the digits do not fit an int, so a number such as 99999999999 is looked
    // up as rule 0.
    const int regra = texto.toInt();
    MostraRegra(regra);
    const int i = cboRegra->findData(regra);
    // A number the picker does not have leaves its selection alone, so picker and page may then
    // differ. When it is found, signals are blocked because MostraRegra has already shown the
    // rule.
    if (i >= 0) {
        const QSignalBlocker bloqueio(cboRegra);
        cboRegra->setCurrentIndex(i);
    }
}

// --- the expression editor ---------------------------------------------------------------

void TPaginaRegraV::LimpaEditorExpressoes()
{
    cboEscolhaQuadro->clear();
    lstCampos->clear();
}

void TPaginaRegraV::PreencheEscolhaQuadro()
{
    // Built afresh from the first quadro on each drop-down, the choice kept.
    const QString escolhido = cboEscolhaQuadro->currentText();
    // Emptying and refilling the combo would otherwise report changes of choice that nobody made.
    const QSignalBlocker bloqueio(cboEscolhaQuadro);
    cboEscolhaQuadro->clear();
    if (!sqlQuadrosTotais.isActive())
        return;
    const auto campo = [this](const char *nome) -> const vek::data::Field & {
        return sqlQuadrosTotais.fieldByName(QString::fromLatin1(nome));
    };
    for (int i = 0; i < sqlQuadrosTotais.recordCount(); ++i)
        cboEscolhaQuadro->addItem(ItemEscolhaQuadro(vek::sql::toText(sqlQuadrosTotais.rowValue(i, campo("QUANUM"))),
                                                    vek::sql::toText(sqlQuadrosTotais.rowValue(i, campo("QUANOME"))),
                                                    vek::sql::toText(sqlQuadrosTotais.rowValue(i, campo("QUASUBNOME")))));
    // findText gives -1 when there was no choice or its quadro is gone, which leaves the combo
    // without a selection.
    cboEscolhaQuadro->setCurrentIndex(cboEscolhaQuadro->findText(escolhido));
}

void TPaginaRegraV::EscolheQuadro()
{
    lstCampos->clear();
    // The combo holds only text, so the choice goes from item text to QUANUM, and by lookup in
    // sqlQuadrosTotais to the QUAID the field query needs.
    const QString quanum = QuaNumDoItem(cboEscolhaQuadro->currentText());
    const QVariant quaid = sqlQuadrosTotais.lookup(QStringLiteral("QUANUM"), quanum, QStringLiteral("QUAID"));
    sqlCamposQuadro.close();
    DefineParametro(sqlCamposQuadro, QStringLiteral("mes"), MesAnoAtual, vek::FieldType::Date);
    DefineParametro(sqlCamposQuadro, QStringLiteral("quaid"), quaid, vek::FieldType::Integer);
    sqlCamposQuadro.open();
    // Each item keeps its own table for the super-normalised form.
    for (sqlCamposQuadro.first(); !sqlCamposQuadro.eof(); sqlCamposQuadro.next()) {
        // Passing the list to the constructor adds the item to it and makes the list its owner, so
        // it is not deleted here. The text reads as in "12 - NAME".
        auto *item = new QListWidgetItem(sqlCamposQuadro.fieldByName(QStringLiteral("cmpID")).asString()
                                             + QStringLiteral(" - ")
                                             + sqlCamposQuadro.fieldByName(QStringLiteral("cmpNome")).asString(),
                                         lstCampos);
        item->setData(Qt::UserRole, sqlCamposQuadro.fieldByName(QStringLiteral("tabNome")).asString());
    }
}

void TPaginaRegraV::DefineFonteArrasto(QListWidget *Fonte)
{
    FonteArrasto = Fonte;
    // Tells SoltaNaExpressao how to treat the item: an operator goes in as it stands, a field is
    // first turned into its expression form.
    ModoOperador = Fonte == lstOperadores;
}

// Puts the selected item of the source list into the memo's expression. It throws when nothing is
// selected, and eventFilter calls it under runGuarded for that reason.
void TPaginaRegraV::SoltaNaExpressao(DBMemo *Memo)
{
    // The source is null until a list has been pressed, and a list may have a current item that is
    // not selected; both cases count as nothing chosen.
    QListWidgetItem *item = FonteArrasto ? FonteArrasto->currentItem() : nullptr;
    if (!item || !item->isSelected())
        throw EVekError(QStringLiteral("Escolha um campo a ser arrastado !"));
    const QString texto = ModoOperador
        ? item->text()
        : TextoCampoArrastado(item->text(), chkSuperNormalizado->isChecked(), item->data(Qt::UserRole).toString());
    // A memo without a bound field has nowhere to store the result, so the drop does nothing.
    vek::data::Field *campo = Memo->field();
    if (!campo)
        return;
    if (!sqlRegra.isEditing())
        sqlRegra.edit();
    // The new text is set on the field, not typed into the memo, so the dataset holds the change.
    // It is built from the memo's text, its cursor position and the dragged text; the point of the
    // drop is not used.
    campo->setValue(InsereNaExpressao(Memo->toPlainText(), Memo->textCursor().position(), texto));
}

// Takes over drags aimed at the two expression memos and returns true for them, so the memos' own
// drop handling does not run as well. All other events, the picker's loss of focus included, go on
// to the base class.
bool TPaginaRegraV::eventFilter(QObject *o, QEvent *e)
{
    const bool memo = memExpOp1 && memExpOp2 && (o == memExpOp1->viewport() || o == memExpOp2->viewport());
    if (memo && (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove)) {
        // Qt's enter and move events both derive from QDropEvent, so one cast serves the two.
        auto *arrasto = static_cast<QDropEvent *>(e);
        // Text dragged from another control or program has no list widget as its source and is
        // refused.
        if (!qobject_cast<QListWidget *>(arrasto->source())) {
            arrasto->ignore();
            return true;
        }
        vek::ui::runGuarded(
            [this] {
                // The rule goes into edit while the item is still over the memo. Only the browse
                // state is changed, so an edit already under way goes on.
                if (sqlRegra.isActive() && sqlRegra.state() == vek::data::DataSetState::Browse)
                    sqlRegra.edit();
            },
            &janela_);
        arrasto->acceptProposedAction();
        return true;
    }
    if (memo && e->type() == QEvent::Drop) {
        auto *soltura = static_cast<QDropEvent *>(e);
        auto *fonte = qobject_cast<QListWidget *>(soltura->source());
        // The drop's own source wins over the list recorded at the last press, which keeps
        // ModoOperador right for the item being dropped.
        if (fonte && fonte != FonteArrasto)
            DefineFonteArrasto(fonte);
        DBMemo *alvo = o == memExpOp1->viewport() ? memExpOp1 : memExpOp2;
        vek::ui::runGuarded([this, alvo] { SoltaNaExpressao(alvo); }, &janela_);
        soltura->acceptProposedAction();
        return true;
    }
    if (o == cboRegra && e->type() == QEvent::FocusOut) {
        // Leaving the picker copies its number into the search box.
        const int regra = RegraEscolhida();
        edtPesquisaRegra->setText(regra ? QString::number(regra) : QString());
    }
    return TPaginaRegra::eventFilter(o, e);
}

// --- compiling -----------------------------------------------------------------------------

void TPaginaRegraV::Compila()
{
    // CompilaRegra returns the number of the rule to show, or 0 when there is none. Showing it
    // again reopens sqlRegra, so the SQL tabs are filled from the row as it is after compiling.
    if (const int regra = CompilaRegra(chkAlertaV, chkExecutadaProgV))
        MostraRegra(regra);
}
