/*
 * Runs a window in which a plan is picked step by step and its provision lines are edited in a
 * grid, optionally one fund at a time. A combo choice goes to the plan chooser, whose callbacks
 * save the grid through Grava and then enter PlanoEscolhido, which sets plan and fund and ends in
 * Carrega. Sincroniza afterwards copies the chooser's state back into the combos, also after a
 * failure. Grava must run before Carrega, because Carrega replaces the keys and the editavel_ flag
 * of the lines on screen. The functions at the end open the windows by key.
 */
#include "plans/ProvMat.h"

#include "frame/ConfigValidacao.h"
#include "frame/Controles.h"
#include "frame/GradeCatalogo.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/Principal.h"
#include "plans/BasePlanBen.h"
#include "plans/CadeiaPlanos.h"
#include "plans/CombosCadeia.h"
#include "plans/RegrasProvMat.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <type_traits>

TfrmProvMat::TfrmProvMat(int tipo, const QString &situacao, QWidget *owner) : TfrmProvMat(tipo, situacao, owner, false)
{
}

TfrmProvMat::TfrmProvMat(int tipo, const QString &situacao, QWidget *owner, bool porFundo)
    : TFormVEKMDI(owner), tipo_(tipo), situacao_(porFundo ? QStringLiteral("N") : situacao)
{
    setObjectName(porFundo ? QStringLiteral("frmProvMatFundo") : QStringLiteral("frmProvMat"));
    setWindowTitle(QStringLiteral("Provisões Matemáticas"));
    // Only the quadro id is taken here, with the new-plans flag false; Abre applies the caption
    // later with the real flag. If no quadro matches, QuadroBase keeps the value it had from the
    // base class.
    if (const TQuadroProvMat *q = QuadroProvMat(tipo_, situacao_, false, porFundo))
        QuadroBase = q->Quadro;
    ValidaQuadros = QString::number(QuadroBase);

    Cadeia = new TCadeiaPlanos(*ConexaoBase, OpcoesProvMat(tipo_, situacao_), this);
    Cadeia->AntesDeMudar = [this] { Grava(); };
    Cadeia->PlanoEscolhido = [this](int plano) { PlanoEscolhido(plano); };

    combos_ = std::make_unique<TCombosCadeia>(this);
    QGridLayout *escolhas = combos_->Grade;
    // PorFundo() tests this pointer, so the combo must exist before anything loads: its presence
    // decides which parameters Carrega sends and whether funds are read at all.
    if (porFundo) {
        cmbFundos = new QComboBox(this);
        cmbFundos->setObjectName(QStringLiteral("cmbFundos"));
        escolhas->addWidget(new QLabel(QStringLiteral("Fundo:"), this), 3, 0);
        escolhas->addWidget(cmbFundos, 3, 1);
    }

    grpProv = new TKERVODBCtrlGridVEKTipo3(this);
    grpProv->setObjectName(QStringLiteral("grpProv"));
    // A line that does not apply to the benefit type and regime is shown
    // disabled; its stored value stays and is written again with the others.
    ConfiguraGradeCatalogo(*this, grpProv, GradeProvMat(porFundo), [this](QWidget *controle) {
        // A source without this column gives null and the control is left as it is; otherwise a
        // value other than 0 disables it.
        const vek::data::Field *excluido = grpProv->ParamSQLSource()->findField(QStringLiteral("CampoExcluido"));
        if (excluido && excluido->asInteger() != 0)
            controle->setEnabled(false);
    });

    QHBoxLayout *botoes = BotoesCadeia(this, btnValidar, btnApagar, btnSair);

    auto *principal = new QVBoxLayout(this);
    principal->addLayout(escolhas);
    principal->addWidget(CabecalhoColunas(this, {QStringLiteral("Provisões"), QStringLiteral("Valor Provisionado"),
                                                 QStringLiteral("N° Partic./Benef.")}));
    principal->addWidget(grpProv, 1);
    principal->addLayout(botoes);
    resize(680, 460);

    combos_->Conecta(this, [this](int passo, int linha) { Escolhe(passo, linha); });
    // QComboBox emits activated only for a choice made by the user, so the refill in Sincroniza
    // does not come back into EscolheFundo.
    if (cmbFundos)
        connect(cmbFundos, &QComboBox::activated, this, [this](int i) { EscolheFundo(i); });
    // Clears the grid without saving; writing is left to the next Grava.
    vek::ui::connectGuarded(btnApagar, &QPushButton::clicked, this, [this] { grpProv->ClearAll(); });
    vek::ui::connectGuarded(btnValidar, &QPushButton::clicked, this, [this] { btnValidarClick(); });
    vek::ui::connectGuarded(btnSair, &QPushButton::clicked, this, [this] { Fecha(); });
}

TfrmProvMat::~TfrmProvMat() = default;

void TfrmProvMat::FormShow()
{
    // The plan's state only means something for the traditional plans.
    combos_->lblPlano->setVisible(tipo_ == 1 && !PorFundo());
    combos_->lblEstado->setVisible(tipo_ == 1 && !PorFundo());
}

void TfrmProvMat::DoChangeFilter()
{
    // Once refused, the window ignores further reference changes until its queued close runs.
    if (recusada_)
        return;
    // Tests a single bit: a value of 12 contains 8 and passes, while 7 does not and is refused.
    if (tipo_ == 7 && !(OperacoesEmpresa & 8)) {
        // Set before the message box, whose event loop could bring in another reference change
        // while it is open.
        recusada_ = true;
        vek::ui::messageBox(QStringLiteral("Este formulário está vigente somente para Seguradoras que operam com Vida."),
                            vek::ui::MessageType::Information, vek::ui::Buttons::Ok, windowTitle(), this);
        // Queued, so that the window closes after this call has returned and not while its caller
        // is still using it.
        QMetaObject::invokeMethod(this, [this] { Fecha(); }, Qt::QueuedConnection);
        return;
    }
    const AmpulhetaEscopo ampulheta;
    // The chooser's saving point writes what was typed under the reference
    // the grid was loaded with, before anything is reloaded.
    try {
        Cadeia->Carrega(EmpresaAtual, MesAnoAtual);
    } catch (...) {
        // After a failed load the combos are set to what the chooser now holds, and the exception
        // goes on to the caller.
        Sincroniza();
        throw;
    }
    Sincroniza();
}

// Depends on editavel_ as the last Carrega left it. It starts false, so a saving point reached
// before the first load does nothing.
void TfrmProvMat::Grava()
{
    // Nothing is ever stored for a plan that could not be found.
    if (editavel_ && grpProv->HasChanged())
        grpProv->Save();
}

void TfrmProvMat::PlanoEscolhido(int plano)
{
    plano_ = plano;
    // The funds belong to the plan, so a change of plan drops the fund shown and starts again at
    // the first one. This must precede Carrega, which sends fundo_ as a key.
    if (PorFundo()) {
        fundos_ = FundosDoPlano(*ConexaoBase, Cadeia->Empresa(), Cadeia->PlanoDoRegime(), Cadeia->NumeroProcesso());
        fundo_ = PrimeiroFundo(fundos_);
    }
    Carrega();
}

// Sends the keys, then loads. The grid's earlier keys are overwritten here, so unsaved typing must
// have gone through Grava before. The company and month come from the chooser, not from the
// globals, which keeps them in line with the plan that was found.
void TfrmProvMat::Carrega()
{
    const int tipoProcesso = Cadeia->TipoProcesso();
    editavel_ = PlanoEditavel(*ConexaoBase, Cadeia->Empresa(), plano_, tipoProcesso);
    grpProv->AddParam(QStringLiteral("entCodigo"), Cadeia->Empresa(), vek::FieldType::String);
    grpProv->AddParam(QStringLiteral("mrfMesAno"), Cadeia->Mes(), vek::FieldType::Date);
    grpProv->AddParam(QStringLiteral("plnCodigo"), plano_, vek::FieldType::Integer);
    grpProv->AddParam(QStringLiteral("tpCodigo"), tipoProcesso, vek::FieldType::Integer);
    grpProv->AddParam(QStringLiteral("quaID"), QuadroBase, vek::FieldType::Integer);
    // The two windows identify their lines differently: by fund and process number, or by benefit
    // type and regime.
    if (PorFundo()) {
        grpProv->AddParam(QStringLiteral("funCGC"), fundo_, vek::FieldType::String);
        grpProv->AddParam(QStringLiteral("plnNumProc"), Cadeia->NumeroProcesso(), vek::FieldType::String);
    } else {
        grpProv->AddParam(QStringLiteral("tpbSeq"), Cadeia->CodigoTipoBeneficio(), vek::FieldType::Integer);
        grpProv->AddParam(QStringLiteral("trgCodigo"), RegimeCriticas(tipo_, Cadeia->CodigoRegime()),
                          vek::FieldType::Integer);
    }
    grpProv->SetEnableCtrls(editavel_);
    grpProv->Load();
    // Follows the grid, so a read-only plan cannot be cleared either.
    btnApagar->setEnabled(editavel_);
    if (TServicosPrincipal *principal = Principal())
        principal->DecoraCampos(grpProv, this);
}

void TfrmProvMat::Sincroniza()
{
    combos_->Sincroniza(*Cadeia);
    if (cmbFundos) {
        QStringList textos;
        for (const QString &f : fundos_)
            textos << FormataCPFCNPJ(f);
        // The position is looked up in the stored numbers, not in the formatted texts; a fund that
        // is not in the list gives -1.
        PreencheCombo(cmbFundos, textos, int(fundos_.indexOf(fundo_)));
    }
}

void TfrmProvMat::Escolhe(int passo, int linha)
{
    vek::ui::runGuarded(
        [this, passo, linha] {
            const AmpulhetaEscopo ampulheta;
            // A refused saving point leaves the combos on the choice the grid was loaded for.
            try {
                EscolhePasso(*Cadeia, passo, linha);
            } catch (...) {
                Sincroniza();
                throw;
            }
            Sincroniza();
        },
        this);
}

void TfrmProvMat::EscolheFundo(int linha)
{
    vek::ui::runGuarded(
        [this, linha] {
            const AmpulhetaEscopo ampulheta;
            try {
                Grava();
                // A line outside the list keeps the current fund, which is then simply loaded
                // again.
                if (linha >= 0 && linha < fundos_.size())
                    fundo_ = fundos_.at(linha);
                Carrega();
            } catch (...) {
                Sincroniza();
                throw;
            }
            Sincroniza();
        },
        this);
}

void TfrmProvMat::btnValidarClick()
{
    // Saved first so that the validation does not run on older stored values; if the save throws,
    // the validation is not started.
    Grava();
    TfrmConfigValidacao::Executa(ValidaQuadros);
}

void TfrmProvMat::FormClose(AcaoFechamento &Acao)
{
    // A save that throws leaves before the base class handles the close.
    Grava();
    TFormVEKMDI::FormClose(Acao);
}

// --- the window per fund ---------------------------------------------------------------------

TfrmProvMatFundo::TfrmProvMatFundo(int tipo, QWidget *owner) : TfrmProvMat(tipo, QStringLiteral("N"), owner, true) {}

// --- the show procedures -------------------------------------------------------------------

namespace provmat_detail {

// The check for registered plans runs even when servido is false, and its error ends the call. The
// null q then returns before a window is created.
template <class T>
void Abre(int tipo, const QString &situacao, bool novos, bool porFundo, bool servido = true)
{
    VerificaPlanosCadastrados(tipo);
    const TQuadroProvMat *q = servido ? QuadroProvMat(tipo, situacao, novos, porFundo) : nullptr;
    if (!q)
        return; // a kind no window of this class serves
    T *frm = nullptr;
    // The window by fund has no constructor taking a situation, so the two calls must be separated
    // at compile time; a plain if would not compile for both types.
    if constexpr (std::is_same_v<T, TfrmProvMatFundo>)
        AbreFormulario(frm, ChaveTipoPlano(tipo, QStringLiteral("N")), tipo);
    else
        AbreFormulario(frm, ChaveTipoPlano(tipo, situacao), tipo, situacao);
    // Set on each call because the key leaves out novos: AbreProvMat(true) and AbreProvMat(false)
    // share the key of kind 1 and "N", and a window already open has to take the caption of the
    // latest call.
    frm->setWindowTitle(QString::fromUtf8(q->Titulo));
    MostraMDI(frm);
}

} // namespace provmat_detail

void AbreProvMat(bool novos)
{
    provmat_detail::Abre<TfrmProvMat>(1, QStringLiteral("N"), novos, false);
}

void AbreProvMatBloqueados()
{
    provmat_detail::Abre<TfrmProvMat>(1, QStringLiteral("B"), false, false);
}

void AbreProvMatTipoPlano(int tipo)
{
    // Kind 1 has procedures of its own: here it is only checked.
    const bool servido = tipo != 1;
    provmat_detail::Abre<TfrmProvMat>(tipo, QStringLiteral("N"), false, false, servido);
}

void AbreProvMatFundo(int tipo)
{
    provmat_detail::Abre<TfrmProvMatFundo>(tipo, QStringLiteral("N"), false, true);
}
