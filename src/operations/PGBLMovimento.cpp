/*
 * Edits the monthly values of a company's plans on three tabbed grids. DoChangeFilter reads the
 * plan list and selects the first plan; choosing a plan or a tab then saves the grid of
 * QuadroAtual, changes the key and loads the grid for it. A tab whose quadro is not valid shows a
 * text instead of its grid and leaves QuadroAtual as it was. A PlanoAtual of 0 means that no plan
 * is loaded yet, and it blocks saving. When the plan list turns out empty, a posted message warns
 * and closes the window.
 */
#include "operations/PGBLMovimento.h"

#include "frame/ConfigValidacao.h"
#include "frame/Controles.h"
#include "frame/DisposicaoGrade.h"
#include "frame/GradeCatalogo.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/Principal.h"
#include "frame/QuadrosVigentes.h"
#include "operations/PGBLRegras.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowMessage.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pgblmovimento_detail {

// Posted to itself when the company has no plan left: warns and closes.
constexpr int WM_SEM_PLANOS = vek::ui::WM_USER;

// The movement is in whole reais: the values show without decimals.
class TGradeValoresInteiros : public TKERVODBCtrlGridVEKTipo1 {
public:
    explicit TGradeValoresInteiros(QWidget *pai)
        : TKERVODBCtrlGridVEKTipo1(pai, {{TCelulaGrade::Rotulo, 0, 0, 0, false}, {TCelulaGrade::Inteiro, 1, 97, 20}})
    {
    }
};

} // namespace pgblmovimento_detail

TfrmPGBLMovimento::TfrmPGBLMovimento(QWidget *owner) : TFormVEKMDI(owner)
{
    setObjectName(QStringLiteral("frmPGBLMovimento"));
    setWindowTitle(QStringLiteral("Quadro 45 -  Movimento de Planos/Fundos"));
    ValidaQuadros = QuadrosValidarPGBLMov;

    sqlProcesso = new vek::data::DataSet(*ConexaoBase, SqlProcessosPGBL(), this);
    sqlProcesso->setObjectName(QStringLiteral("sqlProcesso"));
    sqlProcesso->setReadOnly(true);
    dtsProcesso = new vek::data::DataSource(sqlProcesso, this);
    cmbNumProc = new vek::data::DBLookupComboBox(this);
    cmbNumProc->setObjectName(QStringLiteral("cmbNumProc"));
    cmbNumProc->setList(dtsProcesso, QStringLiteral("plnCodigo"), QStringLiteral("plnNumProc"));

    pagPGBL = new QTabWidget(this);
    pagPGBL->setObjectName(QStringLiteral("pagPGBL"));
    // Entry i of PaginasPGBLMov, tab i, paginas_[i] and grades_[i] belong together. Both arrays
    // have three places, so a longer page table needs larger arrays.
    for (size_t i = 0; i < PaginasPGBLMov.size(); ++i) {
        const TPaginaPGBLMov &p = PaginasPGBLMov[i];
        auto *pilha = new QStackedWidget(pagPGBL);
        auto *g = new pgblmovimento_detail::TGradeValoresInteiros(pilha);
        g->setObjectName(QLatin1String(p.Nome));
        ConfiguraGradeCatalogo(*this, g, GradePGBLMov());
        auto *fora = new QLabel(TextoForaVigenciaPGBLMov, pilha);
        fora->setAlignment(Qt::AlignCenter);
        // The order of these two calls fixes the stack indexes that MostraPagina uses: 0 is the
        // grid, 1 the out-of-period text.
        pilha->addWidget(g);
        pilha->addWidget(fora);
        pagPGBL->addTab(pilha, QString::fromUtf8(p.Titulo));
        paginas_[i] = pilha;
        grades_[i] = g;
    }
    // The named pointers refer to the same grids as grades_; they are not further controls.
    dbControle1 = grades_[0];
    dbControle2 = grades_[1];
    dbControle3 = grades_[2];

    btnApaga = controles::Botao(this, "btnApaga", QStringLiteral("Apagar"), QStringLiteral("Apagar os valores do quadro"));
    btnValidar = controles::Botao(this, "btnValidar", QStringLiteral("Validar"), QStringLiteral("Validar os quadros"));
    btnSair = controles::Botao(this, "btnSair", QStringLiteral("Sair"), QStringLiteral("Fechar a janela"));
    auto *principal = new QVBoxLayout(this);
    auto *escolha = new QFormLayout;
    escolha->addRow(QStringLiteral("Número do processo:"), cmbNumProc);
    principal->addLayout(escolha);
    principal->addWidget(pagPGBL, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnApaga);
    botoes->addStretch(1);
    botoes->addWidget(btnValidar);
    botoes->addWidget(btnSair);
    principal->addLayout(botoes);
    resize(620, 460);

    vek::ui::connectGuarded(cmbNumProc, &vek::data::DBLookupComboBox::keyValueChanged, this,
                            [this] { cmbNumProcClick(); });
    // Connected after the tabs are added: QTabWidget emits currentChanged when it gets its first
    // tab, and the handler must not run while the window is being built.
    vek::ui::connectGuarded(pagPGBL, &QTabWidget::currentChanged, this, [this] { pagPGBLChange(); });
    vek::ui::connectGuarded(btnApaga, &QPushButton::clicked, this, [this] { btnApagaClick(); });
    vek::ui::connectGuarded(btnValidar, &QPushButton::clicked, this, [this] { btnValidarClick(); });
    vek::ui::connectGuarded(btnSair, &QPushButton::clicked, this, [this] { Fecha(); });
}

TfrmPGBLMovimento::~TfrmPGBLMovimento() = default;

// Finds the grid by quadro number, not by tab index. Gives null for a number not in the table,
// such as the initial QuadroAtual of 0, so callers test the result.
TKERVODBCtrlGridVEKTipo1 *TfrmPGBLMovimento::Grade(int quaID) const
{
    for (size_t i = 0; i < PaginasPGBLMov.size(); ++i)
        if (PaginasPGBLMov[i].QuaID == quaID)
            return grades_[i];
    return nullptr;
}

void TfrmPGBLMovimento::FormShow()
{
    // The setup belongs to the first show only; a later one must not move the user back to the
    // first tab.
    if (mostrada_)
        return;
    mostrada_ = true;
    // The first page is the current one before the plan list is read.
    const QSignalBlocker bloqueio(pagPGBL);
    // With the signals blocked, pagPGBLChange does not run, so the quadro, the help context and
    // the visible page are set by hand below. Nothing is loaded yet, as no plan is chosen.
    pagPGBL->setCurrentIndex(0);
    QuadroAtual = PaginasPGBLMov[0].QuaID;
    ContextoAjuda = 1;
    MostraPagina();
}

void TfrmPGBLMovimento::DoChangeFilter()
{
    // Once the closing message is posted, further filter changes are ignored, so the warning comes
    // up only once.
    if (semPlanos_)
        return;
    const AmpulhetaEscopo ampulheta;
    sqlProcesso->close();
    DefineParametro(*sqlProcesso, QStringLiteral("Entidade"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*sqlProcesso, QStringLiteral("TIPOPLANOPGBL"), TipoPlanoPGBL, vek::FieldType::Integer);
    sqlProcesso->open();
    if (sqlProcesso->isEmpty()) {
        // Typed values are kept under the plan and reference they were typed for.
        GravaAtual();
        semPlanos_ = true;
        vek::ui::postMessage(this, pgblmovimento_detail::WM_SEM_PLANOS);
        return;
    }
    sqlProcesso->first();
    // The handler is called directly, so the load does not depend on the box reporting a change.
    // On a change of month the first plan may be the one already selected, and its values must
    // still be read again.
    cmbNumProc->setKeyValue(sqlProcesso->fieldByName(QStringLiteral("plnCodigo")).value());
    cmbNumProcClick();
}

// An index of -1 (no current tab) counts as not valid: no stack is touched and "Validar" is
// disabled. Callers use the result to decide whether to load.
bool TfrmPGBLMovimento::MostraPagina()
{
    const int pagina = pagPGBL->currentIndex();
    const bool valida = PaginaPGBLMovValida(pagina, QuadrosValidos);
    if (pagina >= 0)
        paginas_[size_t(pagina)]->setCurrentIndex(valida ? 0 : 1);
    btnValidar->setEnabled(valida);
    return valida;
}

// Saves only the grid of QuadroAtual, which may differ from the visible tab when that tab is out
// of its period. Does nothing before a plan is chosen or when the grid has no changes.
void TfrmPGBLMovimento::GravaAtual()
{
    TKERVODBCtrlGridVEKTipo1 *g = Grade(QuadroAtual);
    if (PlanoAtual != 0 && g && g->HasChanged())
        g->Save(); // under the keys of its last load
}

// Loads without saving, so callers run GravaAtual first. All four keys are set again each time,
// since company, month, plan and quadro can each have changed since the last load.
void TfrmPGBLMovimento::CarregaAtual()
{
    TKERVODBCtrlGridVEKTipo1 *g = Grade(QuadroAtual);
    if (!g)
        return;
    g->AddParam(QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    g->AddParam(QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    g->AddParam(QStringLiteral("plnCodigo"), PlanoAtual, vek::FieldType::Integer);
    g->AddParam(QStringLiteral("quaID"), QuadroAtual, vek::FieldType::Integer);
    g->Load();
    if (TServicosPrincipal *principal = Principal())
        principal->DecoraCampos(this, this);
}

void TfrmPGBLMovimento::cmbNumProcClick()
{
    const AmpulhetaEscopo ampulheta;
    const QVariant chave = cmbNumProc->keyValue();
    // A box without a choice leaves the current plan and its edits untouched.
    if (vek::sql::isNull(chave))
        return;
    // The plan becomes current even on a page out of its period, so that the
    // page loaded later belongs to the plan the box shows.
    GravaAtual();
    // Set only after the save. On an out-of-period tab, going from plan 7 to plan 9 saves the
    // edits of 7 and loads nothing; the next valid tab is then loaded for plan 9.
    PlanoAtual = int(vek::sql::toInt(chave));
    if (MostraPagina())
        CarregaAtual();
}

void TfrmPGBLMovimento::pagPGBLChange()
{
    if (!MostraPagina())
        return; // the edits of the previous page wait for the next save
    const int pagina = pagPGBL->currentIndex();
    // Numbered from 1, in step with the value FormShow sets for the first tab.
    ContextoAjuda = pagina + 1;
    if (PlanoAtual == 0)
        return;
    // GravaAtual finds its grid through QuadroAtual, so it must run before the next line. Going
    // from quadro 52 to 53, it saves the grid of 52; in the reverse order it would look at the
    // grid of 53 and leave the edits of 52 behind.
    GravaAtual();
    QuadroAtual = PaginasPGBLMov[size_t(pagina)].QuaID;
    CarregaAtual();
}

void TfrmPGBLMovimento::btnApagaClick()
{
    // Only the values the user sees: a page out of its period hides the
    // previous page's grid, which keeps its values.
    if (PaginaPGBLMovValida(pagPGBL->currentIndex(), QuadrosValidos))
        if (TKERVODBCtrlGridVEKTipo1 *g = Grade(QuadroAtual))
            g->ClearAll();
}

void TfrmPGBLMovimento::btnValidarClick()
{
    // Typed values are written first so that the validation can take them in. It runs on the
    // quadros set in the constructor, whichever tab is open.
    GravaAtual();
    TfrmConfigValidacao::Executa(ValidaQuadros);
}

void TfrmPGBLMovimento::FormClose(AcaoFechamento &Acao)
{
    // Whichever way the window closes, what was typed is kept.
    GravaAtual();
    sqlProcesso->close();
    TFormVEKMDI::FormClose(Acao);
}

bool TfrmPGBLMovimento::event(QEvent *e)
{
    // The warning comes before the close, and both run from the message queue, after the
    // DoChangeFilter call that posted it has returned.
    if (vek::ui::isWindowMessage(e, pgblmovimento_detail::WM_SEM_PLANOS)) {
        vek::ui::runGuarded(
            [this] {
                vek::ui::showWarning(TextoSemPlanosPGBLMov, this);
                Fecha();
            },
            this);
        return true;
    }
    return TFormVEKMDI::event(e);
}

TfrmPGBLMovimento *AbrePGBLMovimento()
{
    // Checked before any window is created, so a company without plans gets the warning alone and
    // the caller gets null. DoChangeFilter repeats the test for a company change while the window
    // is open.
    if (ContaPlanosPGBL(*ConexaoBase, EmpresaAtual) == 0) {
        vek::ui::showWarning(TextoSemPlanosPGBLMov);
        return nullptr;
    }
    TfrmPGBLMovimento *frm = nullptr;
    AbreFormulario(frm);
    MostraMDI(frm);
    return frm;
}
