/*
 * Runs the validation of one company and month and shows its findings in a window with four tabs:
 * errors and alerts, each split into field checks and crossings of data. AbreValidacao and
 * ValidaParaEnvio obtain the window through Roda, which fixes company and month, and must call
 * Configura before RodaValidacao, because the run reads the mode set there. The run fills four
 * lists; a grid row keeps the index of its finding, so sorting does not break the link. In
 * generation mode the justifications are read from and written to ERROS, and the decision to go on
 * ends up in PodeGerar. Progress of the run arrives as window messages in event().
 */
#include "validation/Validacao.h"

#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/LogTransmissao.h"
#include "frame/Principal.h"
#include "frame/RelatBase.h"
#include "frame/VerificaBase.h"
#include "frame/kstrgrid.h"
#include "platform/core/Exception.h"
#include "platform/report/Output.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Placement.h"
#include "platform/ui/WindowMessage.h"
#include "validation/Aguarde.h"
#include "validation/DecisaoEnvio.h"
#include "validation/ProcessaValidacao.h"
#include "validation/RelNadaConsta.h"
#include "validation/RelValidacao.h"
#include "validation/RelValidacaoCampos.h"
#include "validation/RelValidacaoCamposW.h"
#include "validation/RelValidacaoW.h"
#include "validation/ValidacaoDetalhe.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

// Roda copies the current company and month here before the run. The keys of ERROS and the reports
// use these copies, so a window left open keeps to what it validated when the user moves to
// another month.
QString EmpresaValidada;
QDate MesValidado;
// The answer of a generation or sending. Configura and a cancel set it to false and DecideEnvio
// may set it to true, so a window closed in another way counts as a no.
bool PodeGerar = false;
bool Bloqueio = false;
// Good for one use: ValidaParaEnvio raises it and the next ConfirmaAlertas takes it down again.
bool PedeConfirmacaoAlertas = false;

namespace validacao_detail {

// ChaveFormulario returns this text. Janela writes it before opening the form; written later, the
// form would be opened under the mode of the previous call.
QString chaveAbertura = QStringLiteral("MDI");

// Titles are UTF-8, as they carry accents and Grade decodes them with fromUtf8.
struct Coluna {
    const char *titulo;
    int largura;
    TAlignment alinhamento;
};

// The grid of a tab; its last column, hidden, holds the index of each row's
// finding in its list, so that the rows may be sorted.
TKStringGrid *Grade(QWidget *pai, const char *nome, std::initializer_list<Coluna> colunas)
{
    auto *g = new TKStringGrid(pai);
    g->setObjectName(QLatin1String(nome));
    g->SetDisableEditor(true);
    g->SetOptions(g->Options() | goRowSelect);
    for (const Coluna &c : colunas) {
        TKGridColumn *col = g->Columns().Add();
        col->SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.largura);
        col->SetAlignment(c.alinhamento);
    }
    // Added last, so that the column numbers used by LinhaCampo and LinhaCruzamento still start at
    // 0. Its own position differs (4 in the field grids, 6 in the crossing grids), which is why it
    // is looked up by name.
    TKGridColumn *indice = g->Columns().Add();
    indice->SetName(QStringLiteral("Indice"));
    indice->SetVisible(false);
    return g;
}

QPlainTextEdit *Memo(QWidget *pai, const char *nome)
{
    auto *m = new QPlainTextEdit(pai);
    m->setObjectName(QLatin1String(nome));
    m->setFixedHeight(70);
    return m;
}

QLabel *Rotulo(QWidget *pai, const char *nome)
{
    auto *l = new QLabel(QStringLiteral("Justificativa"), pai);
    l->setObjectName(QLatin1String(nome));
    return l;
}

// Puts a text on one line for a grid cell. The pair CR LF has to go first: "a\r\nb" becomes "a b",
// whereas replacing the single characters first would leave two spaces.
QString SemQuebras(QString texto)
{
    texto.replace(QLatin1String("\r\n"), QLatin1String(" "));
    texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
    texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return texto;
}

void LinhaCampo(TKStringGrid *g, int i, const TInfoRegra &r)
{
    g->SetCell(0, i, QString::number(r.Regra));
    g->SetCell(1, i, r.TituloCampo);
    g->SetCell(2, i, SemQuebras(r.Descricao));
    g->SetCell(3, i, r.TipoErro);
}

void LinhaCruzamento(TKStringGrid *g, int i, const TInfoRegra &r)
{
    // The pivot text belongs to both operands and is appended to each; the separating space is
    // added only when there is a pivot text.
    const QString pivot = r.TextoPivot.isEmpty() ? QString() : QLatin1Char(' ') + r.TextoPivot;
    g->SetCell(0, i, QString::number(r.Regra));
    g->SetCell(1, i, r.TextoOp1 + pivot);
    g->SetCell(2, i, FormataValor(r.ValorOp1, r.CasasDecimais));
    g->SetCell(3, i, r.TextoOperador);
    g->SetCell(4, i, FormataValor(r.ValorOp2, r.CasasDecimais));
    g->SetCell(5, i, r.TextoOp2 + pivot);
}

// The width a grid needs to show all its columns without scrolling sideways.
int LarguraDasColunas(TKStringGrid *g)
{
    // The scroll bar is counted by its size hint, so it has its room even while it is not shown.
    // With the starting widths of the crossing errors the columns give 42 + 198 + 90 + 68 + 90 +
    // 198 = 686, to which frame and scroll bar are added; the hidden index column does not count.
    int largura = 2 * g->frameWidth() + g->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < g->Columns().Count(); ++c)
        if (g->Columns()[c]->Visible())
            largura += g->Columns()[c]->Width();
    return largura;
}

// Fills a grid with a list, one row per finding in list order.
template <typename T>
void Preenche(TKStringGrid *g, const TListaRegistros<T> &lista, void (*linha)(TKStringGrid *, int, const TInfoRegra &))
{
    // Rows are written in list order, so a sort chosen for the previous content is taken off
    // first; otherwise the header would announce an order the new rows do not have.
    for (int c = 0; c < g->Columns().Count(); ++c)
        g->Columns()[c]->SetSortOrder(csNone);
    g->SetRowCount(lista.Count());
    // Cells are written through display indexes: the index column shows for that moment.
    TKGridColumn *indice = g->Columns().ColumnByName(QStringLiteral("Indice"));
    indice->SetVisible(true);
    for (int i = 0; i < lista.Count(); ++i) {
        linha(g, i, lista[i]);
        g->SetCell(indice->DisplayIndex(), i, QString::number(i));
    }
    indice->SetVisible(false);
    // The values compared, whatever their size, on one line.
    for (int c = 0; c < g->VisibleCount(); ++c)
        g->AlargaParaNumeros(c);
}


// The ERROS row of a finding of the latest run.
void ChaveErro(vek::sql::Query &q, const TInfoRegra &r)
{
    // Binds the five key parameters that the SELECT of CarregaJustificativa and the UPDATE of
    // GravaJustificativa share. A statement passed here must name all five, and a change of the
    // key has to be made in both statements.
    DefineParametro(q, QStringLiteral("ENTCODIGO"), EmpresaValidada, vek::FieldType::String);
    DefineParametro(q, QStringLiteral("MRFMESANO"), MesValidado, vek::FieldType::Date);
    DefineParametro(q, QStringLiteral("REGID"), r.Regra, vek::FieldType::Integer);
    DefineParametro(q, QStringLiteral("ERRORIGEM"), 1, vek::FieldType::Integer);
    DefineParametro(q, QStringLiteral("ERRSEQ"), r.Sequencia, vek::FieldType::Integer);
}

// The way DecideEnvio talks to the user. With simNao the result is the user's Yes; without it the
// text is a mere notice with an OK button and the result is false, so acknowledging a notice does
// not count as consent.
bool Pergunta(const QString &texto, bool simNao)
{
    using namespace vek::ui;
    if (simNao)
        return messageBox(texto, MessageType::Confirmation, Buttons::YesNo) == Answer::Yes;
    messageBox(texto, MessageType::Confirmation, Buttons::Ok);
    return false;
}

} // namespace validacao_detail

// --- the window ----------------------------------------------------------------------------------

QString TfrmValidacao::ChaveFormulario()
{
    return validacao_detail::chaveAbertura;
}

TfrmValidacao::TfrmValidacao(QWidget *owner) : TFormVEK(owner)
{
    using validacao_detail::Coluna;
    setObjectName(QStringLiteral("frmValidacao"));
    setWindowTitle(QStringLiteral("Validação de dados"));
    Posicao = RegraPosicao::CentroPrincipal;

    bokValidacao = new QTabWidget(this);
    bokValidacao->setObjectName(QStringLiteral("bokValidacao"));
    const std::initializer_list<Coluna> camposErros = {
        {"Regra", 45, taLeftJustify}, {"Campo", 250, taLeftJustify},
        {"Descrição", 250, taLeftJustify}, {"Tipo de Erro", 145, taLeftJustify}};
    const std::initializer_list<Coluna> cruzamentosErros = {
        {"Regra", 42, taLeftJustify}, {"Texto do Primeiro Operando", 198, taLeftJustify},
        {"Valor", 90, taRightJustify}, {"Operador", 68, taCenter},
        {"Valor", 90, taRightJustify}, {"Texto do segundo Operando", 198, taLeftJustify}};
    const std::initializer_list<Coluna> camposAlertas = {
        {"Regra", 43, taLeftJustify}, {"Campo", 256, taLeftJustify},
        {"Descrição", 227, taLeftJustify}, {"Tipo de Erro", 162, taLeftJustify}};
    const std::initializer_list<Coluna> cruzamentosAlertas = {
        {"Regra", 42, taLeftJustify}, {"Texto do Primeiro Operando", 198, taLeftJustify},
        {"Valor", 90, taRightJustify}, {"Operador", 71, taCenter},
        {"Valor", 90, taRightJustify}, {"Texto do segundo Operando", 198, taLeftJustify}};
    // Builds one page and hands grid, label and memo back through the reference parameters, which
    // are the window's own members. The page has no parent at first; addTab gives it one. The grid
    // takes all spare height, the memo has a fixed one.
    auto aba = [this](const char *nome, const QString &titulo, const char *grade,
                      std::initializer_list<Coluna> colunas, TKStringGrid *&g, const char *rotulo, QLabel *&l,
                      const char *memo, QPlainTextEdit *&m) {
        auto *w = new QWidget;
        w->setObjectName(QLatin1String(nome));
        g = validacao_detail::Grade(w, grade, colunas);
        l = validacao_detail::Rotulo(w, rotulo);
        m = validacao_detail::Memo(w, memo);
        auto *layout = new QVBoxLayout(w);
        layout->addWidget(g, 1);
        layout->addWidget(l);
        layout->addWidget(m);
        bokValidacao->addTab(w, titulo);
        return w;
    };
    tabCampos = aba("tabCampos", QStringLiteral("Validação de campos"), "grdValidacaoCampos", camposErros,
                    grdValidacaoCampos, "lblJustificativaCampos", lblJustificativaCampos, "txtJustificativaCampos",
                    txtJustificativaCampos);
    tabRegras = aba("tabRegras", QStringLiteral("Cruzamento de dados"), "grdValidacao", cruzamentosErros, grdValidacao,
                    "lblJustificativa", lblJustificativa, "txtJustificativa", txtJustificativa);
    TabAlertaC = aba("TabAlertaC", QStringLiteral("Alertas - Validação de campos"), "GrdAlertaC", camposAlertas,
                     GrdAlertaC, "lblJustificativaAlertaC", lblJustificativaAlertaC, "TxtJustificativaAlertaC",
                     TxtJustificativaAlertaC);
    TabAlertaV = aba("TabAlertaV", QStringLiteral("Alertas - Cruzamento de dados"), "grdAlertaV", cruzamentosAlertas,
                     grdAlertaV, "lblJustificativaAlertaV", lblJustificativaAlertaV, "TxtJustificativaAlertaV",
                     TxtJustificativaAlertaV);

    // The buttons of the two modes.
    bok = new QStackedWidget(this);
    bok->setObjectName(QStringLiteral("bok"));
    auto *normal = new QWidget;
    normal->setObjectName(QStringLiteral("NORMAL"));
    btnSair = controles::Botao(normal, "btnSair", QStringLiteral("Sai&r"), QStringLiteral("Fecha a tela"));
    btnRelatorio = controles::Botao(normal, "btnRelatorio", QStringLiteral("Re&latório"),
                                    QStringLiteral("Relatório de regras de validação"));
    btnDetalhe = controles::Botao(normal, "btnDetalhe", QStringLiteral("&Detalhe"),
                                  QStringLiteral("Visualizar detalhamento de validação"));
    auto *layNormal = controles::LinhaBotoes({}, {btnDetalhe, btnRelatorio, btnSair});
    layNormal->setContentsMargins(0, 0, 0, 0);
    normal->setLayout(layNormal);

    auto *gera = new QWidget;
    gera->setObjectName(QStringLiteral("GERA"));
    cbConfirmaW = new QCheckBox(gera);
    cbConfirmaW->setObjectName(QStringLiteral("cbConfirmaW"));
    lblConfirmaW = new QLabel(QStringLiteral("Confirmo que os alertas novos relevantes no mês foram justificados no "
                                             "campo devido, e os não justificados referem-se às operações normais da "
                                             "companhia, não representando erros de preenchimento."),
                              gera);
    lblConfirmaW->setObjectName(QStringLiteral("lblConfirmaW"));
    lblConfirmaW->setWordWrap(true);
    lblConfirmaW->setBuddy(cbConfirmaW);
    btnIncluir = controles::Botao(gera, "btnIncluir", QStringLiteral("&OK"),
                                  QStringLiteral("Procede transmissão, mesmo com erros"));
    btnIncluir->setEnabled(false);
    btnCancelar = controles::Botao(gera, "btnCancelar", QStringLiteral("&Cancelar"), QStringLiteral("Cancela transmissão"));
    btnImprimeGeraDisco = controles::Botao(gera, "btnImprimeGeraDisco", QStringLiteral("Re&latório"),
                                           QStringLiteral("Relatório de regras de validação"));
    auto *layGera = new QHBoxLayout(gera);
    layGera->setContentsMargins(0, 0, 0, 0);
    layGera->addWidget(cbConfirmaW, 0, Qt::AlignTop);
    layGera->addWidget(lblConfirmaW, 1);
    // Without the confirmation the buttons keep their size at the right.
    layGera->addStretch();
    layGera->addWidget(btnImprimeGeraDisco, 0, Qt::AlignBottom);
    layGera->addWidget(btnIncluir, 0, Qt::AlignBottom);
    layGera->addWidget(btnCancelar, 0, Qt::AlignBottom);
    cbConfirmaW->hide();
    lblConfirmaW->hide();
    // The order counts: Configura selects page 0 for viewing and page 1 for generation.
    bok->addWidget(normal);
    bok->addWidget(gera);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bokValidacao, 1);
    layout->addWidget(bok);
    MostraBotoesDoModo();
    setMinimumSize(745, 450);
    // TamanhoInicial starts from the minimum size, so it must be called after setMinimumSize.
    resize(TamanhoInicial());

    vek::ui::connectGuarded(btnSair, &QPushButton::clicked, this, [this] { Fecha(); });
    vek::ui::connectGuarded(btnRelatorio, &QPushButton::clicked, this, [this] { btnRelatorioClick(); });
    vek::ui::connectGuarded(btnImprimeGeraDisco, &QPushButton::clicked, this, [this] { btnRelatorioClick(); });
    vek::ui::connectGuarded(btnDetalhe, &QPushButton::clicked, this, [this] { btnDetalheClick(); });
    vek::ui::connectGuarded(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluirClick(); });
    vek::ui::connectGuarded(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    // While alerts await confirmation, OK follows the box. Without alerts the box is hidden and
    // ConfirmaAlertas enables OK directly.
    connect(cbConfirmaW, &QCheckBox::toggled, btnIncluir, &QPushButton::setEnabled);
    // Connected after the tabs and buttons exist: adding the first tab already changes the current
    // one, and bokValidacaoChange works on btnDetalhe.
    connect(bokValidacao, &QTabWidget::currentChanged, this, [this] { bokValidacaoChange(); });

    for (TKStringGrid *g : {grdValidacaoCampos, grdValidacao, GrdAlertaC, grdAlertaV}) {
        // Clicking the row that is already current changes no row, so the click is connected
        // besides the row change. Loading twice does no harm, since text still pending is saved
        // before the memo is refilled.
        auto carrega = [this, g] { vek::ui::runGuarded([this, g] { CarregaJustificativa(g); }, this); };
        connect(g, &QAbstractItemView::clicked, this, carrega);
        connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this, carrega);
        // Sorting puts other findings under the selected row.
        g->OnHeaderClick = [carrega](TKStringGrid *, int) { carrega(); };
    }
    for (TKStringGrid *g : {grdValidacao, grdAlertaV})
        connect(g, &QAbstractItemView::doubleClicked, this,
                [this, g] { vek::ui::runGuarded([this, g] { MostraDetalheGrade(g); }, this); });
    for (QPlainTextEdit *m : {txtJustificativaCampos, txtJustificativa, TxtJustificativaAlertaC, TxtJustificativaAlertaV}) {
        connect(m, &QPlainTextEdit::textChanged, this, [this, m] {
            // textChanged also fires when CarregaJustificativa clears and fills the memo; that
            // must not count as typing.
            if (CarregandoJustificativa)
                return;
            TKStringGrid *g = GradeDoMemo(m);
            LinhaAlterada = g->GetActiveRow();
            memoAlterado_ = m;
            // The finding is noted while typing, because by the time the text is saved another row
            // may be current or a sort may have moved the rows. The pointer leads into one of the
            // four lists and holds until that list is refilled.
            registroAlterado_ = RegistroDaLinha(g, LinhaAlterada);
        });
        m->installEventFilter(this);
    }
}

// The validation module can outlive the window and would post its progress to a destroyed object.
// The test leaves the pointer alone when another window has taken it over.
TfrmValidacao::~TfrmValidacao()
{
    if (dmProcessaValidacao && dmProcessaValidacao->HandleProgresso == this)
        dmProcessaValidacao->HandleProgresso = nullptr;
}

// The inverse of MemoDaGrade. Both end in the crossing alerts for whatever they do not recognise,
// so a new pair of grid and memo needs its own entry in both; otherwise its text would be tied to
// the findings of Avisos.
TKStringGrid *TfrmValidacao::GradeDoMemo(QPlainTextEdit *Memo) const
{
    if (Memo == txtJustificativaCampos)
        return grdValidacaoCampos;
    if (Memo == txtJustificativa)
        return grdValidacao;
    if (Memo == TxtJustificativaAlertaC)
        return GrdAlertaC;
    return grdAlertaV;
}

QPlainTextEdit *TfrmValidacao::MemoDaGrade(TKStringGrid *Grade) const
{
    if (Grade == grdValidacaoCampos)
        return txtJustificativaCampos;
    if (Grade == grdValidacao)
        return txtJustificativa;
    if (Grade == GrdAlertaC)
        return TxtJustificativaAlertaC;
    return TxtJustificativaAlertaV;
}

// Goes from a grid row to its finding through the hidden index: after a sort, row 0 may hold "7"
// and then yields item 7 of the list. Gives null for a row outside the grid, a row without an
// index and an index beyond the end of the list, so callers must test the result.
const TInfoRegra *TfrmValidacao::RegistroDaLinha(TKStringGrid *Grade, int Linha) const
{
    if (Linha < 0 || Linha >= Grade->RowCount())
        return nullptr;
    bool ok = false;
    const int i = Grade->Columns().ColumnByName(QStringLiteral("Indice"))->Cell(Linha).toInt(&ok);
    if (!ok)
        return nullptr;
    auto item = [i](const auto &lista) -> const TInfoRegra * { return i < lista.Count() ? &lista[i] : nullptr; };
    if (Grade == grdValidacaoCampos)
        return item(ErrosCampos);
    if (Grade == grdValidacao)
        return item(Erros);
    if (Grade == GrdAlertaC)
        return item(AvisosCampos);
    return item(Avisos);
}

// Hiding the memos does more than save room: CarregaJustificativa and GravaJustificativa test
// isHidden, so a hidden memo neither reads nor writes ERROS.
void TfrmValidacao::MostraJustificativas(bool Mostrar)
{
    for (QWidget *w : std::initializer_list<QWidget *>{txtJustificativaCampos, txtJustificativa, TxtJustificativaAlertaC,
                                                       TxtJustificativaAlertaV, lblJustificativaCampos, lblJustificativa,
                                                       lblJustificativaAlertaC, lblJustificativaAlertaV})
        w->setVisible(Mostrar);
}

// Prepares the window for one run and must come before RodaValidacao. A modal validation without
// Quadros first settles the other open windows; when a field keeps a refused value, Abort is
// raised before any mode or state of this window has changed.
void TfrmValidacao::Configura(const QString &Quadros, bool ModalJanela, bool Gera)
{
    if (Quadros.isEmpty() && ModalJanela) {
        // A window whose modal run waits for this validation (the disk window) stays open.
        QList<QPointer<TFormVEK>> esperando;
        for (TFormVEK *j : std::as_const(FormulariosAbertos))
            if (j != this && !j->IsTAMBRIX && j->isModal() && j->isVisible()) {
                // Only windows whose mark was still off are marked and remembered, so that taking
                // the marks off below leaves alone a window that had it before. QPointer covers
                // those destroyed while the others are being closed.
                j->IsTAMBRIX = true;
                esperando << j;
            }
        // A value refused where it is typed keeps the month as it is: nothing
        // is validated. Every other window is asked to close; one that stays
        // (a failed save, "Cancelar") does not keep the validation from running.
        const bool deixados = TFormVEK::LiberaCampos(this);
        if (deixados) {
            [[maybe_unused]] const bool fechadas =
                TFormVEK::FechaOutrosFormularios(this, TFormVEK::TAposUmaFicar::FechaTodas);
        }
        for (const QPointer<TFormVEK> &j : std::as_const(esperando))
            if (j)
                j->IsTAMBRIX = false;
        // Raised after the marks are taken off, so that an abandoned validation does not leave
        // them set.
        if (!deixados)
            throw vek::Abort();
    }
    QuadrosValidacao = Quadros;
    ModoGera = Gera;
    Modal = ModalJanela;
    bok->setCurrentIndex(Gera ? 1 : 0);
    MostraBotoesDoModo();
    PodeGerar = false;
    // The previous run hid the tabs without findings. They come back here so that each run starts
    // from the same state and RodaValidacao decides anew.
    for (int i = 0; i < bokValidacao->count(); ++i)
        bokValidacao->setTabVisible(i, true);
    if (PrimeiraValidacao) {
        // The first validation of a command starts from the window's own layout.
        PrimeiraValidacao = false;
        bokValidacao->setCurrentIndex(0);
        if (!SubJanela())
            resize(TamanhoInicial());
    }
    MostraJustificativas(Gera);
    // The run is about to refill the lists, so a pointer to an earlier finding must not be kept.
    LinhaAlterada = -1;
    memoAlterado_ = nullptr;
    registroAlterado_ = nullptr;
}

// Returns the result of ExecutaValidacao on every path; whether a generation may go on is told by
// PodeGerar, not by this value. A modal call comes back after the window is closed, an MDI call as
// soon as it is shown.
int TfrmValidacao::RodaValidacao()
{
    // The progress messages process pending events during the run, so the user can close the
    // window and destroy this object before ExecutaValidacao returns. After that call, eu must be
    // tested before any member is used.
    const QPointer<TfrmValidacao> eu(this);
    Ampulheta(true);
    const auto desliga = qScopeGuard([] { ::Ampulheta(false); });
    Bloqueio = false;
    TdmProcessaValidacao &dm = ModuloValidacao();
    dm.HandleProgresso = this;
    // A window brought forward shows the lists being refilled: nothing of it works meanwhile.
    setEnabled(false);
    // Covers a run that raises an exception. On the normal path the window is enabled explicitly
    // further down, before any dialog, since this guard acts at the very end, when the window may
    // be gone.
    const auto habilita = qScopeGuard([eu] {
        if (eu)
            eu->setEnabled(true);
    });
    const int resultado = dm.ExecutaValidacao(EmpresaValidada, QuadrosValidacao, MesValidado, Erros, ErrosCampos,
                                              Avisos, AvisosCampos, RegrasComFalha, 0);
    // Taken before the early return, so that it is up to date even when the window was closed
    // during the run.
    Bloqueio = dm.DataInvalidaEncontrada;
    if (!eu || Liberando())
        return resultado; // closed by the user while the run went on
    setEnabled(true);
    if (dm.Cancelado) {
        Libera();
        return resultado;
    }
    // Must come before the grids are filled: filling them loads the justification of the active
    // row from ERROS, and GravaJustificativa updates rows there without inserting any.
    if (ModoGera && QuadrosValidacao.isEmpty())
        dm.GravaErros(EmpresaValidada, Erros, MesValidado, ErrosCampos, Avisos, AvisosCampos);

    if (resultado == 0) {
        if (!ModoGera) {
            vek::ui::showInformation(QStringLiteral("Não há erros de validação"));
        } else {
            // A blocking finding forbids the generation: nothing to state then.
            if (!Bloqueio
                && vek::ui::messageBox(
                       QStringLiteral("Não há erros de validação. Deseja imprimir o relatório de nada consta?"),
                       vek::ui::MessageType::Information, vek::ui::Buttons::YesNo)
                       == vek::ui::Answer::Yes) {
                ::Ampulheta(false);
                // A printing that fails is shown; the answer stays go.
                vek::ui::runGuarded([] { ImprimeNadaConsta(); });
                ::Ampulheta(true);
            }
            // No finding means no counts to pass on, yet the decision still goes through
            // DecideEnvio, because a block or the requirements of a sending may matter without any
            // finding in the lists.
            TSituacaoEnvio s;
            s.Bloqueio = Bloqueio;
            s.Transmissao = Transmissao;
            PodeGerar = DecideEnvio(s, validacao_detail::Pergunta);
        }
        GravaLogTransmissao(QStringLiteral("V;Fim de validação"));
        Libera();
        return resultado;
    }

    btnDetalhe->setEnabled(false);
    // Starts from the first tab; when the tab in front is hidden below, Qt moves on to one that is
    // still visible.
    bokValidacao->setCurrentWidget(tabCampos);
    if (ErrosCampos.Count() > 0 || AvisosCampos.Count() > 0)
        PreencheCampos();
    bokValidacao->setTabVisible(bokValidacao->indexOf(tabCampos), ErrosCampos.Count() > 0);
    bokValidacao->setTabVisible(bokValidacao->indexOf(TabAlertaC), AvisosCampos.Count() > 0);
    ConfirmaAlertas();
    if (Erros.Count() > 0 || Avisos.Count() > 0)
        PreencheCruzamentos();
    bokValidacao->setTabVisible(bokValidacao->indexOf(tabRegras), Erros.Count() > 0);
    bokValidacao->setTabVisible(bokValidacao->indexOf(TabAlertaV), Avisos.Count() > 0);
    ConfirmaAlertas();
    // Called by hand, because currentChanged does not fire when the same tab stays in front, while
    // the state of btnDetalhe also depends on which tabs are visible.
    bokValidacaoChange();

    if (Modal) {
        // The user works in the window: no hourglass while it is up.
        ::Ampulheta(false);
        vek::ui::execDialog(this);
    } else {
        MostraMDI(this);
    }
    return resultado;
}

void TfrmValidacao::PreencheCampos()
{
    validacao_detail::Preenche(grdValidacaoCampos, ErrosCampos, validacao_detail::LinhaCampo);
    validacao_detail::Preenche(GrdAlertaC, AvisosCampos, validacao_detail::LinhaCampo);
    // Filling a grid need not change its current row, so the first justification is loaded
    // explicitly. Outside generation mode the call returns at once.
    if (ErrosCampos.Count() > 0)
        CarregaJustificativa(grdValidacaoCampos);
    if (AvisosCampos.Count() > 0)
        CarregaJustificativa(GrdAlertaC);
}

// The width is adjusted after both grids are filled, since Preenche may widen columns for long
// numbers. When the window is not yet on screen AjustaLargura does nothing, and FormShow repeats
// it.
void TfrmValidacao::PreencheCruzamentos()
{
    validacao_detail::Preenche(grdValidacao, Erros, validacao_detail::LinhaCruzamento);
    validacao_detail::Preenche(grdAlertaV, Avisos, validacao_detail::LinhaCruzamento);
    // The window wide enough for the values, each on one line.
    AjustaLargura();
    if (Erros.Count() > 0)
        CarregaJustificativa(grdValidacao);
    if (Avisos.Count() > 0)
        CarregaJustificativa(grdAlertaV);
}

// Acts once per request, so the second call in RodaValidacao changes nothing. The box is unticked
// first because that may fire toggled and disable OK; the line that sets OK must have the last
// word.
void TfrmValidacao::ConfirmaAlertas()
{
    if (!PedeConfirmacaoAlertas)
        return;
    const bool comAlertas = Avisos.Count() > 0;
    cbConfirmaW->setChecked(false);
    cbConfirmaW->setVisible(comAlertas);
    lblConfirmaW->setVisible(comAlertas);
    btnIncluir->setEnabled(!comAlertas);
    PedeConfirmacaoAlertas = false;
}

void TfrmValidacao::CarregaJustificativa(TKStringGrid *Grade)
{
    if (!ModoGera)
        return;
    QPlainTextEdit *memo = MemoDaGrade(Grade);
    // What was typed for another row is kept before the memo shows this one.
    if (memoAlterado_ == memo)
        GravaJustificativa(memo);
    // The guard resets the mark on the early return and on a failing query too; left on, it would
    // make the window ignore everything typed afterwards.
    CarregandoJustificativa = true;
    const auto fim = qScopeGuard([this] { CarregandoJustificativa = false; });
    memo->clear();
    const TInfoRegra *r = RegistroDaLinha(Grade, Grade->GetActiveRow());
    // Comes after the clear, so a row without a finding shows an empty memo. isHidden is true for
    // a memo hidden on purpose, not for one that merely sits on a tab behind another.
    if (!r || memo->isHidden())
        return;
    vek::sql::Query sqlErros(*ModuloValidacao().Conexao(),
                             QStringLiteral("SELECT ERRJUSTIFICATIVA FROM ERROS WHERE ENTCODIGO = :ENTCODIGO "
                                            "AND MRFMESANO = :MRFMESANO AND REGID = :REGID AND ERRORIGEM = :ERRORIGEM "
                                            "AND ERRSEQ = :ERRSEQ"));
    validacao_detail::ChaveErro(sqlErros, *r);
    sqlErros.exec();
    if (sqlErros.next())
        memo->setPlainText(vek::sql::toText(sqlErros.value(0)));
}

// May be called at any time: it acts only for the memo with unsaved typing, which is why leaving
// the focus, changing the row, pressing OK and closing the window can all call it without writing
// twice.
void TfrmValidacao::GravaJustificativa(QPlainTextEdit *Memo)
{
    if (!ModoGera || Memo != memoAlterado_ || LinhaAlterada < 0 || Memo->isHidden())
        return;
    // The finding of the row the text was typed for, even if the rows were sorted since.
    const TInfoRegra *r = registroAlterado_;
    // The pending state is cleared before the UPDATE, so that a loss of focus while an error is
    // being shown does not start the same save again.
    LinhaAlterada = -1;
    memoAlterado_ = nullptr;
    registroAlterado_ = nullptr;
    if (!r)
        return;
    vek::sql::Query q(*ModuloValidacao().Conexao(),
                      QStringLiteral("UPDATE ERROS SET ERRJUSTIFICATIVA = :ERRJUSTIFICATIVA WHERE ENTCODIGO = :ENTCODIGO "
                                     "AND MRFMESANO = :MRFMESANO AND REGID = :REGID AND ERRORIGEM = :ERRORIGEM "
                                     "AND ERRSEQ = :ERRSEQ"));
    DefineParametro(q, QStringLiteral("ERRJUSTIFICATIVA"), Memo->toPlainText(), vek::FieldType::String);
    validacao_detail::ChaveErro(q, *r);
    q.exec();
}

// Saves when a memo loses the focus. The event is still passed on, as the memo itself has to
// handle it.
bool TfrmValidacao::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusOut)
        if (auto *m = qobject_cast<QPlainTextEdit *>(o))
            vek::ui::runGuarded([this, m] { GravaJustificativa(m); }, this);
    return TFormVEK::eventFilter(o, e);
}

// Shows the progress of the run: the start message carries the number of steps in wParam, each
// step adds one and the end message closes the progress window. The run occupies this thread, so
// without processEvents nothing would be redrawn. Those calls can also close the window, hence no
// member is used after them.
bool TfrmValidacao::event(QEvent *e)
{
    using vek::ui::isWindowMessage;
    if (isWindowMessage(e, WM_VALIDACAO_INICIO)) {
        const auto *m = static_cast<vek::ui::WindowMessage *>(e);
        AbreAgValidacao();
        if (frmAgValidacao) {
            // With 0 steps the range is 0 to 0, which Qt shows as a busy indicator.
            frmAgValidacao->pgbValidacao->setRange(0, int(m->wParam));
            frmAgValidacao->pgbValidacao->setValue(0);
            TrazAgValidacaoParaFrente();
        }
        QCoreApplication::processEvents();
        return true;
    }
    if (isWindowMessage(e, WM_VALIDACAO_PASSO)) {
        const auto *m = static_cast<vek::ui::WindowMessage *>(e);
        if (frmAgValidacao) {
            QProgressBar *barra = frmAgValidacao->pgbValidacao;
            // Held at the maximum: at 10 of 10 a further step stays at 10, as QProgressBar ignores
            // values outside its range.
            barra->setValue(qMin(barra->value() + 1, barra->maximum()));
            TrazAgValidacaoParaFrente();
            if (m->wParam > 0 && dmProcessaValidacao)
                frmAgValidacao->lblMensagem->setText(dmProcessaValidacao->RegraEmExecucao);
        }
        QCoreApplication::processEvents();
        return true;
    }
    if (isWindowMessage(e, WM_VALIDACAO_FIM)) {
        FechaAgValidacao();
        QCoreApplication::processEvents();
        return true;
    }
    return TFormVEK::event(e);
}

// The first moment at which the grids have their real widths; the adjustment asked for while the
// window was still hidden had no effect.
void TfrmValidacao::FormShow()
{
    AjustaLargura();
    CarregaJustificativa(grdValidacaoCampos);
}

void TfrmValidacao::FormClose(AcaoFechamento &Acao)
{
    // A justification still in its memo (the window closed from the keyboard) is kept.
    if (memoAlterado_)
        GravaJustificativa(memoAlterado_);
    Acao = AcaoFechamento::Liberar;
}

// A window that was never shown has nothing to close, so it is deleted directly. deleteLater is
// needed because RodaValidacao is still running on this object.
void TfrmValidacao::Libera()
{
    if (SubJanela() || isVisible())
        Fecha();
    else
        deleteLater();
}

void TfrmValidacao::btnIncluirClick()
{
    // The button's shortcut can press it without the memo losing the focus, so the text may still
    // be unsaved here.
    if (memoAlterado_)
        GravaJustificativa(memoAlterado_);
    TSituacaoEnvio s;
    // Both kinds are added: 2 field errors and 3 crossing errors give 5.
    s.Erros = ErrosCampos.Count() + Erros.Count();
    s.Alertas = AvisosCampos.Count() + Avisos.Count();
    s.Bloqueio = Bloqueio;
    s.Transmissao = Transmissao;
    if (VerificaOrganogramaAplicavel(MesAnoAtual, MercadoAtual)) {
        MensagemOrganograma.clear();
        SituacaoOrganograma = VerificaOrganogramas(*ModuloValidacao().Conexao(), CodigoEmpresaAtual, MesAnoAtual);
        MensagemOrganograma = MensagemSituacaoOrganograma(SituacaoOrganograma);
        s.SituacaoOrganograma = SituacaoOrganograma;
    }
    PodeGerar = DecideEnvio(s, validacao_detail::Pergunta);
    Fecha();
}

// Text still pending in a memo is saved by FormClose even on a cancel.
void TfrmValidacao::btnCancelarClick()
{
    // The disk window goes back to its buttons itself on a no-go.
    PodeGerar = false;
    Fecha();
}

void TfrmValidacao::btnRelatorioClick()
{
    if (!vek::report::printerReady()) {
        vek::ui::showError(
            QStringLiteral("Não foi possível realizar a impressão dos relatórios. Por favor verifique sua impressora"));
        return;
    }
    // Printed to a file, the four lists go into the one file, in order.
    vek::report::printRun([this](vek::report::PrintBatch &lote) {
        lote.setTitle(TituloExecucao(QStringLiteral("Validação"), EmpresaValidada, MesValidado));
        if (!ErrosCampos.Vazia())
            ImprimeRelValidacaoCampos(EmpresaValidada, ErrosCampos, MesValidado);
        if (!AvisosCampos.Vazia())
            ImprimeRelValidacaoCamposW(EmpresaValidada, AvisosCampos, MesValidado);
        if (!Erros.Vazia())
            ImprimeValidacao(EmpresaValidada, Erros, MesValidado);
        if (!Avisos.Vazia())
            ImprimeValidacaoW(EmpresaValidada, Avisos, MesValidado);
    });
}

void TfrmValidacao::btnDetalheClick()
{
    if (Erros.Vazia())
        return;
    if (bokValidacao->currentWidget() == tabRegras)
        MostraDetalheGrade(grdValidacao);
    else
        MostraDetalheGrade(grdAlertaV);
}

void TfrmValidacao::MostraDetalheGrade(TKStringGrid *Grade)
{
    const TInfoRegra *r = RegistroDaLinha(Grade, Grade->GetActiveRow());
    if (!r)
        return;
    // The cast holds because a record of grdAlertaV comes from Avisos. A call with one of the
    // field grids would make it invalid.
    if (Grade == grdValidacao)
        AbreValidacaoDetalhe(*r);
    else
        AbreValidacaoDetalheW(static_cast<const TInfoRegraW &>(*r));
}

QSize TfrmValidacao::TamanhoInicial() const
{
    // As tall as three quarters of the screen's free area, so that the lists
    // show as many findings as they can; never below the window's own size.
    const QRect tela = vek::ui::freeScreenArea(this);
    // A free area 1040 high gives 780; one 500 high would give 375 and is raised to the minimum of
    // 450. The width is the current minimum, which AjustaLargura may have increased.
    return {minimumWidth(), std::max(minimumHeight(), tela.height() * 3 / 4)};
}

void TfrmValidacao::AjustaLargura()
{
    // Every column of every tab in sight without scrolling sideways, as far
    // as the room allows: the screen's free area, or the MDI area.
    if (!isVisible())
        return; // measured once the lists have their place
    // The tabs not in front are laid out when shown; each gets the width of the one in front.
    const auto *atual = bokValidacao->currentWidget()->findChild<TKStringGrid *>();
    // The largest shortfall of the four grids against the width of the one in front: if that one
    // is 720 wide and the widest needs 760, 40 are missing. Zero or less means that everything
    // fits, and the window is not made smaller.
    int falta = 0;
    for (TKStringGrid *g : {grdValidacaoCampos, grdValidacao, GrdAlertaC, grdAlertaV})
        falta = std::max(falta, validacao_detail::LarguraDasColunas(g) - atual->width());
    if (falta <= 0)
        return;
    if (QMdiSubWindow *sub = SubJanela()) {
        const int area = sub->mdiArea() ? sub->mdiArea()->viewport()->width() : sub->width() + falta;
        // Grows up to the area but does not shrink: at 800 wide with 100 missing, an area of 850
        // gives 850, while one of 700 leaves 800.
        sub->resize(std::min(sub->width() + falta, std::max(sub->width(), area)), sub->height());
        return;
    }
    const QRect tela = vek::ui::freeScreenArea(this);
    const QMargins moldura = vek::ui::frameMargins(this, JanelaPrincipal());
    // width() does not include the window frame, so the frame is taken off the screen's room
    // before the two are compared.
    const int cabe = tela.width() - moldura.left() - moldura.right();
    const int largura = std::min(width() + falta, std::max(width(), cabe));
    // The minimum is raised along with the width, so the user cannot narrow the window until
    // columns disappear again; 745 remains the lower bound.
    setMinimumWidth(std::max(745, largura));
    resize(largura, height());
}

// A QStackedWidget asks for the room of its largest page, except for pages whose policy is
// Ignored. The policies depend on the current page, so this must be called after every change of
// page, as Configura does.
void TfrmValidacao::MostraBotoesDoModo()
{
    // The buttons of the other mode take no room: no empty band between the
    // lists and the buttons of this one.
    for (int i = 0; i < bok->count(); ++i)
        bok->widget(i)->setSizePolicy(QSizePolicy::Preferred,
                                      i == bok->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    bok->updateGeometry();
}

void TfrmValidacao::bokValidacaoChange()
{
    QWidget *atual = bokValidacao->currentWidget();
    const bool visiveis = bokValidacao->isTabVisible(bokValidacao->indexOf(tabRegras))
                          && bokValidacao->isTabVisible(bokValidacao->indexOf(TabAlertaV));
    btnDetalhe->setEnabled((atual == tabRegras || atual == TabAlertaV) && visiveis);
}

// --- opening -------------------------------------------------------------------------------------

namespace validacao_detail {

// The window of the mode: the MDI child is brought forward when it is open; a
// modal window is made for the run and released after it.
TfrmValidacao *Janela(bool modal)
{
    chaveAbertura = modal ? QStringLiteral("MODAL") : QStringLiteral("MDI");
    TfrmValidacao *frm = nullptr;
    AbreFormulario(frm);
    return frm;
}

// Returns whatever corpo returns, an int for AbreValidacao and a bool for ValidaParaEnvio. The
// guard deletes a modal window even when corpo raises, as Configura may with Abort; the QPointer
// avoids a second deletion when the window has already released itself.
template <typename F>
auto Roda(bool modal, F corpo)
{
    QPointer<TfrmValidacao> frm(Janela(modal));
    const auto libera = qScopeGuard([&frm, modal] {
        if (modal && frm)
            delete frm.data();
    });
    // The module may not exist yet at this point; RodaValidacao sets the pointer again once it has
    // obtained it.
    if (dmProcessaValidacao)
        dmProcessaValidacao->HandleProgresso = frm.data();
    EmpresaValidada = EmpresaAtual;
    MesValidado = MesAnoAtual;
    return corpo(frm.data());
}

} // namespace validacao_detail

// An exception from the file check goes up to the caller before any window is opened. For a
// non-modal call the result is returned while the window stays open.
int AbreValidacao(const QString &Quadros, bool Modal)
{
    // The run writes its findings and rounds the month's values, while the
    // engine sees damage only on the pages the rules read.
    VerificaBaseIntegra(*ConexaoBase);
    return validacao_detail::Roda(Modal, [&](TfrmValidacao *frm) {
        frm->Configura(Quadros, Modal, false);
        frm->Transmissao = false;
        return frm->RodaValidacao();
    });
}

bool ValidaParaEnvio(const QString &Quadros, bool Transmissao)
{
    // No package is made from a damaged file, and the validation that comes
    // first would write into it: the file is checked before either.
    try {
        VerificaBaseIntegra(*ConexaoBase, vek::sql::CheckDepth::Full);
    } catch (const vek::Exception &e) {
        // Configura, which normally resets this, is not reached here; without this line the answer
        // of an earlier generation could remain.
        PodeGerar = false;
        vek::ui::showError(e.message());
        return false;
    }
    // Warnings are always confirmed before a generation or a sending.
    PedeConfirmacaoAlertas = true;
    return validacao_detail::Roda(true, [&](TfrmValidacao *frm) {
        frm->Configura(Quadros, true, true);
        frm->Transmissao = Transmissao;
        // The result is not used: findings alone do not decide, since the user may go on in spite
        // of them. The window is modal here, so PodeGerar is final when this call returns.
        frm->RodaValidacao();
        GravaLogTransmissao(QStringLiteral("V;Fim de validação"));
        return PodeGerar;
    });
}
