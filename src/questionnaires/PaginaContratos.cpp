/*
 * Runs two list pages on reinsurance contracts, both keyed by the window's current company,
 * quarter and question. The first copies a read-only query into a plain grid and writes through
 * separate functions once its dialog is confirmed. The second binds its grid to an editable data
 * set and keeps the row in insert or edit state while the dialog is up, so a cancel can undo it.
 * In both, Carrega opens the list, Grava closes it, and the query of contracts still on offer is
 * open just for the length of a dialog.
 */
#include "questionnaires/PaginaContratos.h"

#include "frame/BotaoExclusao.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVODBGrid.h"
#include "frame/KERVOGrid.h"
#include "platform/core/Exception.h"
#include "platform/core/ExceptionHandler.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "questionnaires/DlgContratosResseguro.h"
#include "questionnaires/ListasTrimestrais.h"
#include "questionnaires/Questionario.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace paginacontratos_detail {

QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

QLabel *Titulo(QWidget *pai, const char *nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setWordWrap(true);
    return l;
}

// A dialog for one include or edit.
template <class T>
T *CriaDialogo()
{
    T *janela = nullptr;
    AbreFormulario(janela);
    return janela;
}

// Closes the step's lists, whatever way the step ends.
struct FechaAoFim {
    // The data sets are borrowed, not owned. Declare this guard before the dialog's: locals are
    // destroyed in reverse order, so the dialog goes first and its list is closed after it.
    QList<vek::data::DataSet *> listas;
    ~FechaAoFim()
    {
        for (vek::data::DataSet *ds : listas)
            ds->close();
    }
};

// Frees a dialog made for one include or edit, whatever way the step ends.
template <class T>
struct Libera {
    // Refers to the caller's QPointer rather than to the dialog. If the dialog is already gone the
    // pointer reads null and the delete does nothing.
    QPointer<T> &dlg;
    ~Libera() { delete dlg.data(); }
};

} // namespace paginacontratos_detail

// --- Q25: accepted contracts ------------------------------------------------------------------

TPaginaResseguroAssumido::TPaginaResseguroAssumido(TfrmQuestionario &janela, QWidget *pagina)
    : janela_(janela), pagina_(pagina)
{
    namespace d = paginacontratos_detail;
    sqlResseguroAssumido = new vek::data::DataSet(*ConexaoBase, SqlResseguroAssumido(), pagina);
    sqlResseguroAssumido->setObjectName(QStringLiteral("sqlResseguroAssumido"));
    // The list is for display: inclusions, edits and deletions go to the table through their own
    // functions, and CarregaQ25 reads the result back.
    sqlResseguroAssumido->setReadOnly(true);
    sqlContratosRessegurosNaoInseridos =
        new vek::data::DataSet(*ConexaoBase, SqlContratosNaoInseridos(QStringLiteral("TrimContratosResseguros")), pagina);
    sqlContratosRessegurosNaoInseridos->setObjectName(QStringLiteral("sqlContratosRessegurosNaoInseridos"));
    sqlContratosRessegurosNaoInseridos->setReadOnly(true);
    srcContratosRessegurosNaoInseridos = new vek::data::DataSource(sqlContratosRessegurosNaoInseridos, pagina);

    auto *raiz = new QVBoxLayout(pagina);
    raiz->setContentsMargins(0, 0, 0, 0);
    lblTitulo = d::Titulo(pagina, "lblTituloQ25");
    raiz->addWidget(lblTitulo);
    grdQ25 = new TKervoStringGrid(pagina);
    grdQ25->setObjectName(QStringLiteral("grdQ25"));
    grdQ25->SetColCount(2);
    grdQ25->SetFixedCols(0);
    // One heading row and one blank row: the grid keeps at least these two even when there is no
    // contract.
    grdQ25->SetRowCount(2);
    grdQ25->SetFixedRows(1);
    // Cells can't be typed in; a change goes through the dialog, which the edit button opens.
    grdQ25->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdQ25->SetCells(0, 0, QStringLiteral("Número do Contrato"));
    grdQ25->SetCells(1, 0, QStringLiteral("Justificativa"));
    raiz->addWidget(grdQ25, 1);
    auto *botoes = new QHBoxLayout;
    btnIncluirContrato = d::Botao(pagina, "btnIncluirContrato", QStringLiteral("Incluir"));
    btnEditarContrato = d::Botao(pagina, "btnEditarContrato", QStringLiteral("Editar"));
    btnExcluirContrato = d::Botao(pagina, "btnExcluirContrato", QStringLiteral("Excluir"));
    // Nothing is listed until Carrega runs; from then on grdQ25Click decides.
    btnEditarContrato->setEnabled(false);
    btnExcluirContrato->setEnabled(false);
    botoes->addStretch();
    botoes->addWidget(btnIncluirContrato);
    botoes->addWidget(btnEditarContrato);
    botoes->addWidget(btnExcluirContrato);
    raiz->addLayout(botoes);

    vek::ui::connectGuarded(btnIncluirContrato, &QPushButton::clicked, pagina, [this] { btnIncluirContratoClick(); });
    vek::ui::connectGuarded(btnEditarContrato, &QPushButton::clicked, pagina, [this] { btnEditarContratoClick(); });
    MarcaBotaoExclusao(btnExcluirContrato);
    vek::ui::connectGuarded(btnExcluirContrato, &QPushButton::clicked, pagina, [this] { btnExcluirContratoClick(); });
    // The signal also covers moves by keyboard, so the buttons follow the current cell however it
    // was reached.
    QObject::connect(grdQ25, &QTableWidget::currentCellChanged, pagina, [this] { grdQ25Click(); });
}

// The connections have the page widget as their context, and it outlives this object, while their
// lambdas hold this object's address. Naming pagina_ as the receiver removes these connections and
// leaves others on the same controls alone.
TPaginaResseguroAssumido::~TPaginaResseguroAssumido()
{
    QObject::disconnect(grdQ25, nullptr, pagina_, nullptr);
    for (QPushButton *b : {btnIncluirContrato, btnEditarContrato, btnExcluirContrato})
        QObject::disconnect(b, nullptr, pagina_, nullptr);
}

// Asked of the window at each use and not kept, so that a write goes to the question that is
// current at that moment.
TChavePagina TPaginaResseguroAssumido::Chave() const
{
    const TQuestaoAtual q = janela_.QuestaoAtual();
    return {q.Empresa, q.Trimestre, q.Codigo};
}

// The key comes from the argument. The query is closed before its parameters change and opened
// again before the grid is filled, because CarregaQ25 does nothing on a closed list.
void TPaginaResseguroAssumido::Carrega(const TQuestaoAtual &questao)
{
    lblTitulo->setText(questao.JustTitulo);
    sqlResseguroAssumido->close();
    DefineParametrosContratos(*sqlResseguroAssumido, {questao.Empresa, questao.Trimestre, questao.Codigo});
    sqlResseguroAssumido->open();
    CarregaQ25();
}

void TPaginaResseguroAssumido::Grava(const TQuestaoAtual &questao, bool confere)
{
    Q_UNUSED(questao)
    Q_UNUSED(confere)
    // Rows are stored by the dialog's confirmation; leaving only closes the list.
    sqlResseguroAssumido->close();
}

// Rebuilds the grid and contratos_ together from a fresh read. It runs after Carrega and after
// each inclusion, edit and deletion, so the grid shows what is stored and not what the dialog
// held.
void TPaginaResseguroAssumido::CarregaQ25()
{
    if (!sqlResseguroAssumido->isActive())
        return;
    sqlResseguroAssumido->refresh();
    const int n = sqlResseguroAssumido->recordCount();
    // Three contracts need 4 rows with the heading; none still gives 2, the second of them blank.
    grdQ25->SetRowCount(std::max(2, n + 1));
    // With an empty list the loop below writes nothing, so without this the last deleted contract
    // would stay visible in row 1.
    grdQ25->SetCells(0, 1, QString());
    grdQ25->SetCells(1, 1, QString());
    contratos_.clear();
    int linha = 1;
    for (sqlResseguroAssumido->first(); !sqlResseguroAssumido->eof(); sqlResseguroAssumido->next(), ++linha) {
        grdQ25->SetCells(0, linha, sqlResseguroAssumido->fieldByName(QStringLiteral("crsNumero")).asString());
        grdQ25->SetCells(1, linha, sqlResseguroAssumido->fieldByName(QStringLiteral("tcrJustificativa")).asString());
        // Grid row 1 matches index 0 of contratos_. ContratoAtual depends on this offset and on
        // both being filled in the same pass.
        contratos_ << int(sqlResseguroAssumido->fieldByName(QStringLiteral("crsID")).asInteger());
    }
    // One quarter for the number and three quarters, less 8 pixels, for the text: a width of 400
    // gives 100 and 292.
    const int largura = grdQ25->viewport()->width();
    grdQ25->setColumnWidth(0, largura / 4);
    grdQ25->setColumnWidth(1, largura * 3 / 4 - 8);
    // Deleting the last row can leave the current cell outside the grid, and a new grid may have
    // none; both cases go to the first row under the heading.
    if (grdQ25->Row() < 1 || grdQ25->Row() >= grdQ25->RowCount())
        grdQ25->setCurrentCell(1, 0);
    // Called directly because the current cell may not have moved, in which case no signal comes,
    // although the list may have become empty or gained its first row.
    grdQ25Click();
}

void TPaginaResseguroAssumido::grdQ25Click()
{
    // The grid row alone is not enough: an empty list still has its blank row 1, so the query has
    // to hold a record too.
    const bool linha = grdQ25->Row() > 0 && sqlResseguroAssumido->isActive() && !sqlResseguroAssumido->isEmpty();
    btnExcluirContrato->setEnabled(linha);
    btnEditarContrato->setEnabled(btnExcluirContrato->isEnabled());
}

// Gives 0 when the cursor is on the heading, on the blank row of an empty list or nowhere; the
// callers take 0 as "no contract" and stop.
int TPaginaResseguroAssumido::ContratoAtual() const
{
    const int linha = grdQ25->Row();
    return linha >= 1 && linha <= contratos_.size() ? contratos_[linha - 1] : 0;
}

// Opened anew for each dialog, since every inclusion, edit or deletion changes which contracts are
// still on offer. A nonzero proprio names the contract of the row being edited.
void TPaginaResseguroAssumido::AbreCandidatos(int proprio)
{
    sqlContratosRessegurosNaoInseridos->close();
    DefineParametrosContratos(*sqlContratosRessegurosNaoInseridos, Chave(), proprio);
    sqlContratosRessegurosNaoInseridos->open();
}

void TPaginaResseguroAssumido::btnIncluirContratoClick()
{
    namespace d = paginacontratos_detail;
    AbreCandidatos();
    d::FechaAoFim fecha{{sqlContratosRessegurosNaoInseridos}};
    // Held in a QPointer because the dialog runs its own event loop and may be destroyed before
    // execDialog returns; hence the null test ahead of Confirmado.
    QPointer<TfrmdlgInsContratoResseguro> dlg = d::CriaDialogo<TfrmdlgInsContratoResseguro>();
    d::Libera<TfrmdlgInsContratoResseguro> libera{dlg};
    dlg->Prepara(srcContratosRessegurosNaoInseridos, false);
    vek::ui::execDialog(dlg);
    if (!dlg || !dlg->Confirmado)
        return;
    IncluiContratoAssumido(*ConexaoBase, Chave(), int(vek::sql::toInt(dlg->Contrato())), dlg->Justificativa());
    CarregaQ25();
}

void TPaginaResseguroAssumido::btnEditarContratoClick()
{
    namespace d = paginacontratos_detail;
    const int crsID = ContratoAtual();
    if (crsID == 0)
        return;
    // The row's own contract is offered and chosen: confirming it keeps it.
    AbreCandidatos(crsID);
    d::FechaAoFim fecha{{sqlContratosRessegurosNaoInseridos}};
    QString justificativa;
    // The text is fetched by contract, as the query's cursor doesn't follow the grid: filling the
    // grid left it at the end. If the contract isn't found the text stays empty.
    if (sqlResseguroAssumido->locate(QStringLiteral("crsID"), crsID))
        justificativa = sqlResseguroAssumido->fieldByName(QStringLiteral("tcrJustificativa")).asString();
    QPointer<TfrmdlgInsContratoResseguro> dlg = d::CriaDialogo<TfrmdlgInsContratoResseguro>();
    d::Libera<TfrmdlgInsContratoResseguro> libera{dlg};
    dlg->Prepara(srcContratosRessegurosNaoInseridos, true, justificativa, crsID);
    vek::ui::execDialog(dlg);
    if (!dlg || !dlg->Confirmado)
        return;
    const int novo = int(vek::sql::toInt(dlg->Contrato()));
    if (novo == crsID && dlg->Justificativa() == justificativa)
        return; // nothing changed: nothing written
    // Gets both the old and the new contract: the old one finds the row and the new one replaces
    // it, or is equal to it when just the text changed.
    AlteraContratoAssumido(*ConexaoBase, Chave(), crsID, novo, dlg->Justificativa());
    CarregaQ25();
}

void TPaginaResseguroAssumido::btnExcluirContratoClick()
{
    // The contract is taken before the question is shown, so the one deleted is the one that was
    // current at the click.
    const int crsID = ContratoAtual();
    if (crsID == 0)
        return;
    if (!vek::ui::askYesNo(QStringLiteral("Deseja mesmo excluir esse registro?"), pagina_))
        return;
    ExcluiContratoAssumido(*ConexaoBase, Chave(), crsID);
    CarregaQ25();
}

// --- Q31: contracts in arbitration ------------------------------------------------------------

TPaginaArbitragens::TPaginaArbitragens(TfrmQuestionario &janela, QWidget *pagina) : janela_(janela), pagina_(pagina)
{
    namespace d = paginacontratos_detail;
    // Unlike the list of the first page this one is editable: dates and amounts can be typed
    // straight into its grid.
    sqlArbitragemResseguros = new vek::data::DataSet(
        *ConexaoBase,
        QStringLiteral("SELECT * FROM TrimArbitragensResseguro WHERE entCodigo = :entCodigo "
                       "AND dtrTrimestre = :dtrTrimestre AND qstCodigo = :qstCodigo ORDER BY crsID"),
        pagina);
    sqlArbitragemResseguros->setObjectName(QStringLiteral("sqlArbitragemResseguros"));
    // These two are not columns of the table. They are filled row by row in
    // sqlArbitragemRessegurosCalcFields from the contract's id.
    sqlArbitragemResseguros->addCalculatedField(QStringLiteral("crsNumero"), vek::FieldType::String, 15);
    sqlArbitragemResseguros->addCalculatedField(QStringLiteral("Envolvidos"), vek::FieldType::String, 70);
    sqlArbitragemResseguros->onCalcFields = [this](vek::data::DataSet &ds) { sqlArbitragemRessegurosCalcFields(ds); };
    sqlArbitragemResseguros->onNewRecord = [this](vek::data::DataSet &ds) { janela_.TabelasNewRecord(ds); };
    // sqlArbitragemRessegurosBeforeInsert: rows come only from "Incluir contrato".
    sqlArbitragemResseguros->beforeInsert = [this](vek::data::DataSet &) {
        ImpedeInclusaoDireta(janela_.PermiteInclusao);
    };
    srcArbitragemResseguros = new vek::data::DataSource(sqlArbitragemResseguros, pagina);

    sqlContratosArbitragemNaoInseridos =
        new vek::data::DataSet(*ConexaoBase, SqlContratosNaoInseridos(QStringLiteral("TrimArbitragensResseguro")), pagina);
    sqlContratosArbitragemNaoInseridos->setObjectName(QStringLiteral("sqlContratosArbitragemNaoInseridos"));
    sqlContratosArbitragemNaoInseridos->setReadOnly(true);
    srcContratosArbitragemNaoInseridos = new vek::data::DataSource(sqlContratosArbitragemNaoInseridos, pagina);
    sqlSourceResseguradoras =
        new vek::data::DataSet(*ConexaoBase, QString::fromLatin1(::SqlSourceResseguradoras), pagina);
    sqlSourceResseguradoras->setObjectName(QStringLiteral("sqlSourceResseguradoras"));
    // These two hold the statements that add and remove a reinsurer. They are not opened here;
    // ExecutaDialogo hands them to the dialog's grid.
    sqlInsereResseguradora = new vek::data::DataSet(*ConexaoBase, QString::fromLatin1(::SqlInsereResseguradora), pagina);
    sqlDeleteResseguradora = new vek::data::DataSet(*ConexaoBase, QString::fromLatin1(::SqlDeleteResseguradora), pagina);

    auto *raiz = new QVBoxLayout(pagina);
    raiz->setContentsMargins(0, 0, 0, 0);
    lblTitulo = d::Titulo(pagina, "lblTituloQ31");
    raiz->addWidget(lblTitulo);
    grdQ31 = new TKERVODBGrid(pagina);
    grdQ31->setObjectName(QStringLiteral("grdQ31"));
    grdQ31->SetDataSource(srcArbitragemResseguros);
    QList<TKERVODBColumn> colunas;
    // Each entry is the field, its heading and its smallest width. The headings are read as UTF-8
    // for the degree sign and the accents.
    for (const auto &[campo, titulo, largura] :
         {std::tuple{"crsNumero", "N° do contrato", 110}, std::tuple{"tarInicio", "Início da arbitragem", 120},
          std::tuple{"tarMontante", "Montante em arbitragem", 150},
          std::tuple{"Envolvidos", "Resseguradoras Envolvidas", 220}}) {
        TKERVODBColumn c;
        c.FieldName = QString::fromLatin1(campo);
        c.Caption = QString::fromUtf8(titulo);
        // Never narrower than its heading.
        c.Width = std::max(largura, grdQ31->fontMetrics().horizontalAdvance(c.Caption) + 12);
        colunas << c;
    }
    grdQ31->SetColumns(colunas);
    raiz->addWidget(grdQ31, 1);
    auto *botoes = new QHBoxLayout;
    btnIncluiContratoArbitragem = d::Botao(pagina, "btnIncluiContratoArbitragem", QStringLiteral("Incluir contrato"));
    btnEditaContratoArbitragem = d::Botao(pagina, "btnEditaContratoArbitragem", QStringLiteral("Editar contrato"));
    btnExcluiContratoArbitragem = d::Botao(pagina, "btnExcluiContratoArbitragem", QStringLiteral("Excluir"));
    btnEditaContratoArbitragem->setEnabled(false);
    btnExcluiContratoArbitragem->setEnabled(false);
    botoes->addStretch();
    botoes->addWidget(btnIncluiContratoArbitragem);
    botoes->addWidget(btnEditaContratoArbitragem);
    botoes->addWidget(btnExcluiContratoArbitragem);
    raiz->addLayout(botoes);

    vek::ui::connectGuarded(btnIncluiContratoArbitragem, &QPushButton::clicked, pagina,
                            [this] { btnIncluiContratoArbitragemClick(); });
    vek::ui::connectGuarded(btnEditaContratoArbitragem, &QPushButton::clicked, pagina,
                            [this] { btnEditaContratoArbitragemClick(); });
    MarcaBotaoExclusao(btnExcluiContratoArbitragem);
    vek::ui::connectGuarded(btnExcluiContratoArbitragem, &QPushButton::clicked, pagina,
                            [this] { btnExcluiContratoArbitragemClick(); });
    // Rows can come, go or change state without a click, so the buttons follow the data set's own
    // signals. The signals are split over two loops because the members of a braced list must
    // share one type.
    for (auto sinal : {&vek::data::DataSet::dataSetChanged, &vek::data::DataSet::stateChanged})
        QObject::connect(sqlArbitragemResseguros, sinal, pagina, [this] { srcArbitragemRessegurosDataChange(); });
    for (auto sinal : {&vek::data::DataSet::rowInserted, &vek::data::DataSet::rowRemoved,
                       &vek::data::DataSet::currentChanged})
        QObject::connect(sqlArbitragemResseguros, sinal, pagina, [this] { srcArbitragemRessegurosDataChange(); });
}

// The window frees its pages before its widgets: nothing may call back.
TPaginaArbitragens::~TPaginaArbitragens()
{
    // The dialog goes first, as it is bound to the data sources of this page.
    delete dlg_.data();
    QObject::disconnect(sqlArbitragemResseguros, nullptr, pagina_, nullptr);
    for (QPushButton *b : {btnIncluiContratoArbitragem, btnEditaContratoArbitragem, btnExcluiContratoArbitragem})
        QObject::disconnect(b, nullptr, pagina_, nullptr);
    // These handlers hold this object's address and the data set belongs to the page widget, so
    // they are cleared before the object is gone.
    sqlArbitragemResseguros->onCalcFields = nullptr;
    sqlArbitragemResseguros->onNewRecord = nullptr;
    sqlArbitragemResseguros->beforeInsert = nullptr;
}

TChavePagina TPaginaArbitragens::Chave() const
{
    const TQuestaoAtual q = janela_.QuestaoAtual();
    return {q.Empresa, q.Trimestre, q.Codigo};
}

void TPaginaArbitragens::Carrega(const TQuestaoAtual &questao)
{
    lblTitulo->setText(questao.JustTitulo);
    sqlArbitragemResseguros->close();
    DefineParametro(*sqlArbitragemResseguros, QStringLiteral("entCodigo"), questao.Empresa, vek::FieldType::String);
    DefineParametro(*sqlArbitragemResseguros, QStringLiteral("dtrTrimestre"), questao.Trimestre,
                    vek::FieldType::Integer);
    DefineParametro(*sqlArbitragemResseguros, QStringLiteral("qstCodigo"), questao.Codigo, vek::FieldType::String);
    sqlArbitragemResseguros->open();
    // Formats and read-only marks are set after each open, on the fields of the list just opened.
    vek::data::Field &montante = sqlArbitragemResseguros->fieldByName(QStringLiteral("tarMontante"));
    montante.setDisplayFormat(QStringLiteral("#,##0.00"));
    montante.setEditFormat(QStringLiteral("#,##0.00"));
    sqlArbitragemResseguros->fieldByName(QStringLiteral("tarInicio")).setEditMask(QStringLiteral("!##/##/####;1;_"));
    // Calculated values have no column to be stored in, so the grid must not let them be typed
    // over.
    for (const char *calculado : {"crsNumero", "Envolvidos"})
        sqlArbitragemResseguros->fieldByName(QString::fromLatin1(calculado)).setReadOnly(true);
    grdQ31->AtualizaColunas();
    srcArbitragemRessegurosDataChange();
}

void TPaginaArbitragens::Grava(const TQuestaoAtual &questao, bool confere)
{
    Q_UNUSED(questao)
    Q_UNUSED(confere)
    if (!sqlArbitragemResseguros->isActive())
        return;
    // A date or amount typed in the grid is stored as the question is left.
    if (sqlArbitragemResseguros->isEditing())
        sqlArbitragemResseguros->post();
    // If the post above throws, this line is not reached and the list stays open with the row as
    // typed.
    sqlArbitragemResseguros->close();
}

// Reads the data set's current row, not the dialog's choice. A row just appended has no contract
// yet and gives 0, which the callers treat as "none".
int TPaginaArbitragens::ContratoDaLinha() const
{
    const vek::data::Field &f = sqlArbitragemResseguros->fieldByName(QStringLiteral("crsID"));
    return f.isNull() ? 0 : int(f.asInteger());
}

void TPaginaArbitragens::sqlArbitragemRessegurosCalcFields(vek::data::DataSet &ds)
{
    const vek::data::Field &contrato = ds.fieldByName(QStringLiteral("crsID"));
    // A row being included has no contract until one is chosen; its calculated columns stay empty
    // until then.
    if (contrato.isNull())
        return;
    const int crsID = int(contrato.asInteger());
    const TChavePagina chave = Chave();
    ds.fieldByName(QStringLiteral("crsNumero")).setValue(NumeroContrato(*ConexaoBase, chave.Empresa, chave.Trimestre, crsID));
    ds.fieldByName(QStringLiteral("Envolvidos")).setValue(Envolvidos(*ConexaoBase, chave, crsID));
}

void TPaginaArbitragens::srcArbitragemRessegurosDataChange()
{
    const bool linhas = sqlArbitragemResseguros->isActive() && !sqlArbitragemResseguros->isEmpty();
    btnEditaContratoArbitragem->setEnabled(linhas);
    btnExcluiContratoArbitragem->setEnabled(linhas);
}

void TPaginaArbitragens::btnIncluiContratoArbitragemClick()
{
    ExecutaDialogo(true);
}

void TPaginaArbitragens::btnEditaContratoArbitragemClick()
{
    if (!sqlArbitragemResseguros->isActive() || sqlArbitragemResseguros->isEmpty())
        return;
    ExecutaDialogo(false);
}

// Carries one inclusion or edit from start to end. The row is put in insert or edit state first,
// the dialog is then bound to that same row, and confirming posts it while any other ending
// cancels it. The order of the steps matters: the clean-up guard has to exist before the state it
// undoes is changed.
void TPaginaArbitragens::ExecutaDialogo(bool inclusao)
{
    namespace d = paginacontratos_detail;
    if (!sqlArbitragemResseguros->isActive())
        return;
    // A date or amount typed in another row is kept.
    if (sqlArbitragemResseguros->isEditing())
        sqlArbitragemResseguros->post();
    // An edit offers the row's own contract and chooses it: confirming keeps it.
    const int proprio = inclusao ? 0 : ContratoDaLinha();
    // Reopened for each dialog; proprio is 0 for an inclusion, which has no contract of its own to
    // add to the list.
    sqlContratosArbitragemNaoInseridos->close();
    DefineParametrosContratos(*sqlContratosArbitragemNaoInseridos, Chave(), proprio);
    sqlContratosArbitragemNaoInseridos->open();
    // Both belong to a single dialog: a contract marked as dropped in an earlier one must not lose
    // its reinsurers in this one.
    RestaurandoContrato = false;
    descartados_.clear();
    // In every case: the recalculation back on, the lists closed, the dialog freed.
    struct Fim {
        TPaginaArbitragens *p;
        // Also runs while another exception is on its way out, when a second one leaving a
        // destructor would end the program; that is why the cancel goes through guarded.
        ~Fim()
        {
            // A step left by a failure leaves no row half-made.
            if (p->sqlArbitragemResseguros->isEditing())
                vek::guarded([this] { p->sqlArbitragemResseguros->cancel(); });
            p->sqlArbitragemResseguros->setAutoCalcFields(true);
            p->sqlContratosArbitragemNaoInseridos->close();
            p->sqlSourceResseguradoras->close();
            p->descartados_.clear();
            delete p->dlg_.data();
        }
    } fim{this};
    // Working out the calculated columns goes through the connection, so it is held back while the
    // dialog changes the row.
    sqlArbitragemResseguros->setAutoCalcFields(false);
    if (inclusao) {
        // The permission lives to the end of this block, so it covers the append alone. Without it
        // beforeInsert would abort the inclusion.
        TInclusaoPermitida permite(janela_.PermiteInclusao);
        sqlArbitragemResseguros->append();
    } else {
        sqlArbitragemResseguros->edit();
    }
    dlg_ = d::CriaDialogo<TfrmdlgInsereArbitragem>();
    dlg_->Prepara(srcContratosArbitragemNaoInseridos, srcArbitragemResseguros);
    // Done before OnTrocaContrato is set, so choosing the row's own contract isn't taken for a
    // change made by the user and brings up no question.
    if (proprio != 0)
        dlg_->RestauraContrato(proprio);
    vek::data::DataSet *ins = sqlInsereResseguradora, *del = sqlDeleteResseguradora;
    TKERVODBCtrlGridVEKTipo2 *grade = dlg_->Resseguradoras();
    // The grid reads, adds and removes reinsurers through these three statements, so they are set
    // before PreparaArbitragem makes it load.
    grade->SetParamSQLSource(sqlSourceResseguradoras);
    grade->SetParamSQLInsert(ins);
    grade->SetParamSQLDelete(del);
    dlg_->OnTrocaContrato = [this] { TrocaContratoArbitragem(); };
    // The first load is called by hand, since the choice made above went unnoticed by the handler.
    PreparaArbitragem();
    vek::ui::execDialog(dlg_);
    if (dlg_ && dlg_->Confirmado) {
        ConfirmaArbitragem();
        sqlArbitragemResseguros->refresh();
    } else if (sqlArbitragemResseguros->isEditing()) {
        // Reached when the dialog is cancelled, closed in another way or destroyed: an appended
        // row disappears and an edited one returns to its stored values.
        sqlArbitragemResseguros->cancel();
    }
}

// Stores the dropped reinsurers, the chosen ones and the row itself in one transaction, so that
// they stand or fall together.
void TPaginaArbitragens::ConfirmaArbitragem()
{
    try {
        vek::sql::Transaction t(*ConexaoBase);
        // Deletes come before saves. If the user left contract 7, agreed to lose its reinsurers
        // and then came back to 7 to pick others, deleting afterwards would wipe the new choice.
        ExcluiResseguradorasArbitragem(*ConexaoBase, Chave(), descartados_);
        GravaResseguradorasArbitragem();
        sqlArbitragemResseguros->post();
        t.commit();
    } catch (...) {
        // Nothing of the confirmation is stored: the row goes back as it was.
        if (sqlArbitragemResseguros->isEditing())
            sqlArbitragemResseguros->cancel();
        // By now the transaction object has been destroyed without its commit. The error is passed
        // on, so ExecutaDialogo skips its refresh, its guard cleans up and the user gets to see
        // the failure.
        throw;
    }
}

// Copies the dialog's choice into the row and then loads the reinsurers. The order is needed
// because CarregaResseguradorasArbitragem takes the contract from the row. With nothing chosen the
// row is left alone and just the dialog's controls are set.
void TPaginaArbitragens::PreparaArbitragem()
{
    if (!dlg_)
        return;
    const QVariant escolhido = dlg_->ContratoEscolhido();
    if (!vek::sql::isNull(escolhido)) {
        sqlArbitragemResseguros->fieldByName(QStringLiteral("crsID")).setValue(escolhido);
        CarregaResseguradorasArbitragem();
    }
    HabilitaArbitragem();
}

// The rest of the dialog opens up once a contract is chosen, since the reinsurers are stored under
// it.
void TPaginaArbitragens::HabilitaArbitragem()
{
    if (dlg_)
        dlg_->Habilita(!vek::sql::isNull(dlg_->ContratoEscolhido()));
}

void TPaginaArbitragens::CarregaResseguradorasArbitragem()
{
    if (!dlg_)
        return;
    const TChavePagina chave = Chave();
    const int crsID = ContratoDaLinha();
    // The parameters are the row's key plus the first and last month of the quarter; all are set
    // before Load, which runs the query with them.
    TKERVODBCtrlGridVEKTipo2 *grade = dlg_->Resseguradoras();
    grade->AddParam(QStringLiteral("entCodigo"), chave.Empresa, vek::FieldType::String);
    grade->AddParam(QStringLiteral("dtrTrimestre"), chave.Trimestre, vek::FieldType::Integer);
    grade->AddParam(QStringLiteral("qstCodigo"), chave.Questao, vek::FieldType::String);
    grade->AddParam(QStringLiteral("crsID"), crsID, vek::FieldType::Integer);
    grade->AddParam(QStringLiteral("MesAnoInicial"), PrimeiroMesTrimestre(chave.Trimestre), vek::FieldType::Date);
    grade->AddParam(QStringLiteral("MesAnoFinal"), UltimoMesTrimestre(chave.Trimestre), vek::FieldType::Date);
    // Reinsurers the user agreed to lose are still in the database until the confirmation, so the
    // query is told by a 1 that this contract's were dropped.
    grade->AddParam(QStringLiteral("Descartadas"), descartados_.contains(crsID) ? 1 : 0, vek::FieldType::Integer);
    grade->Load();
}

// Runs inside the transaction of ConfirmaArbitragem. A grid without changes is not saved, so
// editing just the date or the amount leaves the reinsurers untouched.
void TPaginaArbitragens::GravaResseguradorasArbitragem()
{
    if (dlg_ && dlg_->Resseguradoras()->HasChanged())
        dlg_->Resseguradoras()->Save();
}

// When this runs the dialog shows the new contract but the row still holds the old one. Take a row
// on 7 with two reinsurers stored and a choice of 9: "yes" marks 7 as dropped and goes on to 9,
// while "no" puts 7 back in the dialog. Either way PreparaArbitragem then brings the row and the
// reinsurers in line with the dialog.
void TPaginaArbitragens::TrocaContratoArbitragem()
{
    // Putting the old contract back can raise the same event; the flag keeps that from asking the
    // question a second time.
    if (RestaurandoContrato || !dlg_)
        return;
    // There is nothing to ask when the row has no contract yet, when its reinsurers were already
    // given up in this dialog or when none are stored.
    const int atual = ContratoDaLinha();
    if (atual != 0 && !descartados_.contains(atual)
        && ResseguradorasSelecionadas(*ConexaoBase, Chave(), atual) > 0) {
        if (vek::ui::askYesNo(
                QStringLiteral("As resseguradoras envolvidas serão perdidas! Confirma mudança do contrato?"), dlg_)) {
            // Dropped on "Confirma", so that "Cancela" still keeps them.
            descartados_.insert(atual);
        } else {
            RestaurandoContrato = true;
            // Lowers the flag even if the restore throws; left up, it would make later changes of
            // contract go unnoticed.
            struct Limpa {
                bool &f;
                ~Limpa() { f = false; }
            } limpa{RestaurandoContrato};
            dlg_->RestauraContrato(atual);
        }
    }
    PreparaArbitragem();
}

void TPaginaArbitragens::btnExcluiContratoArbitragemClick()
{
    if (!sqlArbitragemResseguros->isActive() || sqlArbitragemResseguros->isEmpty())
        return;
    if (!vek::ui::askYesNo(QStringLiteral("Deseja mesmo excluir esse contrato?"), pagina_))
        return;
    // The row being deleted drops what was typed in it.
    if (sqlArbitragemResseguros->isEditing())
        sqlArbitragemResseguros->cancel();
    // The cancel comes first so that the contract read here is the stored one. The deletion goes
    // straight to the database, and the refresh then takes the row out of the grid and updates the
    // buttons.
    ExcluiArbitragem(*ConexaoBase, Chave(), ContratoDaLinha());
    sqlArbitragemResseguros->refresh();
}

// Ties each page to its question's key. No page is built here: the window's page table calls the
// lambda with the window and the page's widget and receives ownership.
void RegistraPaginasContratos()
{
    RegistraPaginaQuestao(QStringLiteral("Q25"), [](TfrmQuestionario &janela, QWidget *pagina) {
        return std::make_unique<TPaginaResseguroAssumido>(janela, pagina);
    });
    RegistraPaginaQuestao(QStringLiteral("Q31"), [](TfrmQuestionario &janela, QWidget *pagina) {
        return std::make_unique<TPaginaArbitragens>(janela, pagina);
    });
}
