/*
 * Edits grid values kept per company, month, state, quadro and plan type. A reference change
 * rebuilds the plan type list and the state list, selects the first entry of each and loads the
 * grids. Choosing another state or type saves first and loads afterwards. UFAtual and TipoAtual
 * hold the keys on screen, so the handlers call Grava before changing them and Carrega after. A
 * company refused by RecusaPGBLDistReg gets one posted warning, and the window then closes without
 * saving.
 */
#include "operations/PGBLDistReg.h"

#include "frame/ConfigValidacao.h"
#include "frame/Controles.h"
#include "frame/GradeCatalogo.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/Principal.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowMessage.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace pgbldistreg_detail {

// Posted to itself when the company does not operate life: warns and closes.
constexpr int WM_SO_VIDA = vek::ui::WM_USER + 61;

} // namespace pgbldistreg_detail

// Membro is held by reference, not copied, so the object passed in must outlive the window.
TfrmPGBLDistReg::TfrmPGBLDistReg(const TMembroPGBLDistReg &membro, QWidget *owner)
    : TFormVEKMDI(owner), Membro(membro)
{
    setObjectName(QStringLiteral("frmPGBLDistReg"));
    setWindowTitle(membro.Titulo);
    QuadroBase = membro.QuaID;
    ValidaQuadros = QString::number(membro.QuaID);

    vek::sql::Connection &db = *ConexaoBase;
    // Neither list is opened here: the month is not bound yet. DoChangeFilter binds it and opens
    // both.
    sqlUFs = new vek::data::DataSet(db, SqlUFsDistReg(), this);
    sqlUFs->setObjectName(QStringLiteral("sqlUFs"));
    sqlUFs->setReadOnly(true);
    // The empty type set is only a starting statement; DoChangeFilter replaces it before the first
    // open.
    sqlTiposPlanos = new vek::data::DataSet(db, SqlTiposPlanosDistReg({}), this);
    sqlTiposPlanos->setObjectName(QStringLiteral("sqlTiposPlanos"));
    sqlTiposPlanos->setReadOnly(true);
    dtsUFs = new vek::data::DataSource(sqlUFs, this);
    dtsTiposPlanos = new vek::data::DataSource(sqlTiposPlanos, this);
    cmbUF = new vek::data::DBLookupComboBox(this);
    cmbUF->setObjectName(QStringLiteral("cmbUF"));
    cmbUF->setList(dtsUFs, QStringLiteral("ufSigla"), QStringLiteral("ufSigla"));
    cmbTiposPlanos = new vek::data::DBLookupComboBox(this);
    cmbTiposPlanos->setObjectName(QStringLiteral("cmbTiposPlanos"));
    cmbTiposPlanos->setList(dtsTiposPlanos, QStringLiteral("TPCODIGO"), QStringLiteral("TPNOME"));

    auto *principal = new QVBoxLayout(this);
    auto *escolhas = new QFormLayout;
    escolhas->addRow(QStringLiteral("UF:"), cmbUF);
    escolhas->addRow(QStringLiteral("Plano:"), cmbTiposPlanos);
    principal->addLayout(escolhas);
    // Builds one grid inside its own titled frame. The last argument picks the catalogue rows: 0
    // for premiums, 1 for claims, -1 when a single grid takes every field.
    const auto grade = [&](const char *nome, const QString &titulo, int grupamento) {
        auto *g = new TKERVODBCtrlGridVEKTipo1(this);
        g->setObjectName(QLatin1String(nome));
        ConfiguraGradeCatalogo(*this, g, GradePGBLUF(grupamento));
        auto *moldura = new QGroupBox(titulo, this);
        (new QVBoxLayout(moldura))->addWidget(g);
        principal->addWidget(moldura, 1);
        return g;
    };
    // Only the member's own grids are created. The other pointers stay null, which Grades relies
    // on to leave them out.
    if (membro.PorGrupamento) {
        dbControle1 = grade("dbControle1", QStringLiteral("Prêmios "), 0);
        dbControle2 = grade("dbControle2", QStringLiteral("Sinistros"), 1);
    } else {
        dbControle3 = grade("dbControle3", QString(), -1);
    }
    btnApaga = controles::Botao(this, "btnApaga", QStringLiteral("Apagar"), QStringLiteral("Apagar os valores"));
    btnValidar = controles::Botao(this, "btnValidar", QStringLiteral("Validar"), QStringLiteral("Validar o quadro"));
    btnSair = controles::Botao(this, "btnSair", QStringLiteral("Sair"), QStringLiteral("Fechar a janela"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton *b : {btnApaga, btnValidar, btnSair})
        botoes->addWidget(b);
    principal->addLayout(botoes);
    resize(560, membro.PorGrupamento ? 480 : 320);

    vek::ui::connectGuarded(cmbUF, &vek::data::DBLookupComboBox::keyValueChanged, this, [this] { cmbUFClick(); });
    vek::ui::connectGuarded(cmbTiposPlanos, &vek::data::DBLookupComboBox::keyValueChanged, this,
                            [this] { cmbTiposPlanosClick(); });
    vek::ui::connectGuarded(btnApaga, &QPushButton::clicked, this, [this] { btnApagaClick(); });
    vek::ui::connectGuarded(btnValidar, &QPushButton::clicked, this, [this] { btnValidarClick(); });
    vek::ui::connectGuarded(btnSair, &QPushButton::clicked, this, [this] { Fecha(); });
}

TfrmPGBLDistReg::~TfrmPGBLDistReg() = default;

// Gives the existing grids in a fixed order: two (premiums, claims) for a member by grouping,
// otherwise the single one. Loops over the grids go through here, so none of them has to test for
// null.
QList<TKERVODBCtrlGridVEKTipo1 *> TfrmPGBLDistReg::Grades() const
{
    QList<TKERVODBCtrlGridVEKTipo1 *> r;
    for (TKERVODBCtrlGridVEKTipo1 *g : {dbControle1, dbControle2, dbControle3})
        if (g)
            r << g;
    return r;
}

// Order matters here: edits are saved before the lists are closed and before the current state and
// type move to the new reference.
void TfrmPGBLDistReg::DoChangeFilter()
{
    if (RecusaPGBLDistReg(Membro, OperacoesEmpresa)) {
        if (!recusada_) {
            // The flag keeps a second filter change from posting a second warning, and tells
            // FormClose to skip the save. The warning is posted, not shown here, so this call
            // returns before the window closes.
            recusada_ = true;
            vek::ui::postMessage(this, pgbldistreg_detail::WM_SO_VIDA);
        }
        return;
    }
    const AmpulhetaEscopo ampulheta;
    Grava(); // under the reference it was loaded with
    sqlTiposPlanos->close();
    // The statement is rebuilt on each reference change because the types listed depend on the
    // member and on VigenciaPlanosNovos.
    sqlTiposPlanos->setSql(SqlTiposPlanosDistReg(TiposPlanosDistReg(Membro, VigenciaPlanosNovos())));
    sqlTiposPlanos->open();
    sqlUFs->close();
    DefineParametro(*sqlUFs, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    sqlUFs->open();
    sqlUFs->first();
    // With no state for the month, UFAtual becomes empty and the box gets a null key; Carrega then
    // disables the grids.
    UFAtual = sqlUFs->isEmpty() ? QString() : sqlUFs->fieldByName(QStringLiteral("ufSigla")).asString();
    cmbUF->setKeyValue(UFAtual.isEmpty() ? QVariant() : QVariant(UFAtual));
    PrimeiroTipo();
    Carrega();
}

// Goes back to the first type of the open list. An empty list leaves TipoAtual at 0, which stands
// for "no type" in Carrega.
void TfrmPGBLDistReg::PrimeiroTipo()
{
    sqlTiposPlanos->first();
    TipoAtual = sqlTiposPlanos->isEmpty() ? 0 : sqlTiposPlanos->fieldByName(QStringLiteral("TPCODIGO")).asInteger();
    cmbTiposPlanos->setKeyValue(TipoAtual ? QVariant(TipoAtual) : QVariant());
}

// Hands the current keys to every grid and loads it. Callers that change a key run Grava first, so
// that edits are written before the grids take the new keys. The load also runs when the state or
// type is missing, but the grids and both buttons are then disabled.
void TfrmPGBLDistReg::Carrega()
{
    // Without a state or a type there is nothing to key the values by.
    const bool ha = !UFAtual.isEmpty() && TipoAtual != 0;
    for (TKERVODBCtrlGridVEKTipo1 *g : Grades()) {
        g->setEnabled(ha);
        g->AddParam(QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
        g->AddParam(QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
        g->AddParam(QStringLiteral("ufSigla"), UFAtual, vek::FieldType::String);
        g->AddParam(QStringLiteral("quaID"), Membro.QuaID, vek::FieldType::Integer);
        g->AddParam(QStringLiteral("TPCODIGO"), TipoAtual, vek::FieldType::Integer);
        g->Load();
    }
    btnApaga->setEnabled(ha);
    btnValidar->setEnabled(ha);
    if (TServicosPrincipal *principal = Principal())
        principal->DecoraCampos(this, this);
}

void TfrmPGBLDistReg::Grava()
{
    // Premiums first, then claims; under the state and type of the last load.
    for (TKERVODBCtrlGridVEKTipo1 *g : Grades())
        if (g->HasChanged())
            g->Save();
}

// The type list is not reloaded, yet the choice returns to its first entry. With SP and the third
// type on screen, choosing RJ saves under SP and the third type, then loads RJ with the first
// type.
void TfrmPGBLDistReg::cmbUFClick()
{
    Grava();
    UFAtual = vek::sql::toText(cmbUF->keyValue());
    PrimeiroTipo();
    Carrega();
}

// Keeps the state and changes only the type; the save has to come before TipoAtual is overwritten.
void TfrmPGBLDistReg::cmbTiposPlanosClick()
{
    Grava();
    TipoAtual = int(vek::sql::toInt(cmbTiposPlanos->keyValue()));
    Carrega();
}

// Clears every grid of the window, premiums and claims alike. Nothing is saved here: the next
// Grava writes the grids that report a change.
void TfrmPGBLDistReg::btnApagaClick()
{
    for (TKERVODBCtrlGridVEKTipo1 *g : Grades())
        g->ClearAll();
}

void TfrmPGBLDistReg::btnValidarClick()
{
    // Saved before validating so that the check can take in what was just typed. Without a state
    // the grids are disabled and hold nothing to save.
    if (!UFAtual.isEmpty())
        Grava();
    TfrmConfigValidacao::Executa(ValidaQuadros);
}

// A refused window skips the save, since its company has no values to keep here.
void TfrmPGBLDistReg::FormClose(AcaoFechamento &Acao)
{
    // Whichever way it closes, what was typed is kept.
    if (!recusada_)
        Grava();
    sqlUFs->close();
    TFormVEKMDI::FormClose(Acao);
}

// Runs the refusal posted by DoChangeFilter: the warning comes first, then the close. Returning
// true marks the message as handled, so the base class does not get it.
bool TfrmPGBLDistReg::event(QEvent *e)
{
    if (vek::ui::isWindowMessage(e, pgbldistreg_detail::WM_SO_VIDA)) {
        vek::ui::runGuarded(
            [this] {
                vek::ui::messageBox(TextoSoVidaPGBLDistReg, vek::ui::MessageType::Warning, vek::ui::Buttons::Ok,
                                    windowTitle(), this);
                Fecha();
            },
            this);
        return true;
    }
    return TFormVEKMDI::event(e);
}

TfrmPGBLDistReg *AbrePGBLDistReg(const QString &letra)
{
    TfrmPGBLDistReg *frm = nullptr;
    // The type of the null pointer f tells AbreFormulario which subclass to open, which is why
    // each quadro needs its own class.
    if (letra == QLatin1String("A")) {
        TfrmPGBLDistReg50A *f = nullptr;
        frm = AbreFormulario(f);
    } else {
        TfrmPGBLDistReg50B *f = nullptr;
        frm = AbreFormulario(f);
    }
    MostraMDI(frm);
    return frm;
}

void AbrePGBLDistReg50A()
{
    AbrePGBLDistReg(QStringLiteral("A"));
}

void AbrePGBLDistReg50B()
{
    AbrePGBLDistReg(QStringLiteral("B"));
}
