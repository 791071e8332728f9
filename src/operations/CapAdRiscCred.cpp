/*
 * Feeds the credit-risk capital windows, each a value grid over one table whose key columns select
 * the rows. The openers pass the menu's choice through two namespace variables, since the
 * constructors take only an owner and must know their quadro at once. From then on a change of
 * quadro, kind, reinsurer type or reinsurer follows one order: save the grid, change the keys,
 * load again. The reinsurer window adds two dependent lists, where the type chosen in the first
 * decides what the second offers, and both feed the parameters of the grid.
 */
#include "operations/CapAdRiscCred.h"

#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVOEdits.h"
#include "frame/Principal.h"
#include "operations/ProvTec.h"
#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace capadi_detail {

// The quadro the window of Quadros 85 to 88 loads, as the menu chose it.
int QuadroCAcred1 = 0;
// The kind of the reinsurer window while it is being created; -1 otherwise.
int TipoCriacao = -1;

// The settings the three windows share. Each caller sets its own switches on the returned copy
// before handing it to the base constructor.
TGradeCatalogo Grade(const QString &tabela, const QStringList &chaves)
{
    TGradeCatalogo g;
    g.Tabela = tabela;
    g.Chaves = chaves;
    g.Numerar = true;
    return g;
}

const QStringList ChavesMes{QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno")};

// The fields are decorated after the load, so that the pass meets the controls of the rows just
// loaded. Without a main window the grid is still loaded, only undecorated.
void RecarregaDecorada(TfrmGradeQuadro *frm)
{
    frm->Carrega();
    if (TServicosPrincipal *principal = Principal())
        principal->DecoraCampos(frm->dbControle, frm);
}

} // namespace capadi_detail

QString LegendaCapAdRiscCred1(int quaID)
{
    switch (quaID) {
    case 355: return QStringLiteral("Quadro 85 - Capital Adicional - Parcela 1 (CACred1) - Segurador e EAPCs");
    case 357: return QStringLiteral("Quadro 86 - Capital Adicional - Parcela 1 (CACred1) - Segurador");
    case 358: return QStringLiteral("Quadro 87 - Capital Adicional - Parcela 1 (CACred1) - Previdência");
    case 359: return QStringLiteral("Quadro 88 - Capital Adicional - Parcela 1 (CACred1) - Capitalização");
    default: return QString();
    }
}

int QuadroCapAdiRess(int tipo)
{
    return tipo == 2 ? 354 : tipo == 3 ? 360 : 0;
}

QString LegendaCapAdiRess(int tipo)
{
    switch (tipo) {
    case 2: return QStringLiteral("Quadro 84- Capital Adicional - Parcela 1 (CACred1) - Ressegurador");
    case 3: return QStringLiteral("Quadro 89- Capital Adicional - Parcela 1 (CACred1) - Ressegurador");
    default: return QString();
    }
}

// The prefix is compared with a single character of RSSCODIGO, so a longer :codigo would match no
// row. It has to be bound before the list is opened.
QString SqlResseguradoresCapAdi()
{
    return QStringLiteral("SELECT rssID, rssNome FROM RessegKervo WHERE substr(RSSCODIGO, 1, 1) = :codigo "
                          "ORDER BY rssNome");
}

// --- Quadros 85 to 88 --------------------------------------------------------------------

TfrmCapAdRiscCred1::TfrmCapAdRiscCred1(QWidget *owner)
    : TfrmGradeQuadro(owner, [] {
          // Built in a lambda because the base needs the finished catalogue before this
          // constructor's body can run.
          TGradeCatalogo g = capadi_detail::Grade(QStringLiteral("ValoresCAcred1"), capadi_detail::ChavesMes);
          g.VersaoDoQuadro = true;
          return g;
      }())
{
    setObjectName(QStringLiteral("frmCapAdRiscCred1"));
    QuadroBase = capadi_detail::QuadroCAcred1;
    ValidaQuadros = QString::number(QuadroBase);
}

// TrocaQuadro changes only the shared variable; QuadroBase and ValidaQuadros follow it here, ahead
// of the load that uses them.
void TfrmCapAdRiscCred1::AntesDeCarregar()
{
    QuadroBase = capadi_detail::QuadroCAcred1;
    ValidaQuadros = QString::number(QuadroBase);
}

void TfrmCapAdRiscCred1::TrocaQuadro(int quaID)
{
    // Has to come before the assignment below: once the shared variable changes, the next load
    // moves QuadroBase to the new quadro.
    Grava(); // under the quadro it was loaded with
    capadi_detail::QuadroCAcred1 = quaID;
    setWindowTitle(LegendaCapAdRiscCred1(quaID));
    capadi_detail::RecarregaDecorada(this);
}

TfrmCapAdRiscCred1 *AbreCapAdRiscCred1(int quaID)
{
    // Tested before anything is created or assigned, so a month that is not configured leaves an
    // open window and its quadro as they were.
    if (!MesConfigurado(*ConexaoBase, MesAnoAtual))
        throw EVekError(
            QStringLiteral("Não há itens de capital adicional configurados para o mês de competência selecionado"));
    TfrmCapAdRiscCred1 *frm = nullptr;
    // Has to be asked before AbreFormulario, after which a window exists in either case.
    const bool aberta = formvek_Procura(typeid(TfrmCapAdRiscCred1), TfrmCapAdRiscCred1::ChaveFormulario()) != nullptr;
    // A new window reads this in its constructor. For an open one the variable keeps the old
    // quadro until TrocaQuadro has saved the grid.
    if (!aberta)
        capadi_detail::QuadroCAcred1 = quaID;
    AbreFormulario(frm);
    // With the window open on 355 and 358 asked for, the values are saved under 355 and then 358
    // is loaded. Asking for 355 again skips the save and the reload.
    if (aberta && frm->QuadroBase != quaID)
        frm->TrocaQuadro(quaID);
    frm->setWindowTitle(LegendaCapAdRiscCred1(quaID));
    MostraMDI(frm);
    return frm;
}

// --- Quadro 90 ---------------------------------------------------------------------------

TfrmCapAdRiscCredCred2::TfrmCapAdRiscCredCred2(QWidget *owner)
    : TfrmGradeQuadro(
          owner,
          [] {
              TGradeCatalogo g = capadi_detail::Grade(QStringLiteral("ValoresCAcred2"), capadi_detail::ChavesMes);
              g.QuadroVigente = true;
              return g;
          }(),
          [this](QWidget *controle) {
              // The total is computed: it is shown, never typed.
              if (dbControle->ParamSQLSource()->fieldByName(QStringLiteral("cmpID")).asInteger() == CampoTotalCAcred2)
                  if (auto *e = qobject_cast<TKERVOFloatEdit *>(controle))
                      e->setReadOnly(true);
          })
{
    setObjectName(QStringLiteral("frmCapAdRiscCredCred2"));
    setWindowTitle(QStringLiteral("Quadro 90 - Capital Adicional - Parcela 2 (CACred2)"));
    // This window has one fixed quadro, so it needs neither a shared variable nor an
    // AntesDeCarregar of its own.
    QuadroBase = QuadroCAcred2;
    ValidaQuadros = QString::number(QuadroCAcred2);
}

TfrmNovoValoresCACred2 *AbreCapAdRiscCredCred2()
{
    TfrmNovoValoresCACred2 *frm = nullptr;
    AbreFormulario(frm);
    MostraMDI(frm);
    return frm;
}

// --- Quadros 84 and 89, by reinsurer -----------------------------------------------------

TFrmCapAdiRiscCredcred1R::TFrmCapAdiRiscCredcred1R(QWidget *owner)
    : TfrmGradeQuadro(owner, [] {
          // Type and reinsurer are part of the key here, so the same month holds separate values
          // for each pair. Parametros supplies both.
          TGradeCatalogo g = capadi_detail::Grade(
              QStringLiteral("ValoresCAcred1Ress"),
              {QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("merCodigoCap"), QStringLiteral("rssID")});
          g.FormatoZero = true;
          return g;
      }())
{
    setObjectName(QStringLiteral("FrmCapAdiRiscCredcred1R"));
    // Holds the asked kind only while AbreCapAdiRiscCredcred1R is creating the window. At -1 the
    // quadro would be 0 and the caption empty.
    tipo_ = capadi_detail::TipoCriacao;
    QuadroBase = QuadroCapAdiRess(tipo_);
    ValidaQuadros = QString::number(QuadroBase);
    setWindowTitle(LegendaCapAdiRess(tipo_));

    vek::sql::Connection &db = *ConexaoBase;
    // merprefixo is not shown in the box; AbreResseguradores reads it from the chosen row to
    // filter the second list.
    qryTipoRess = new vek::data::DataSet(
        db, QStringLiteral("SELECT merCodigoCap, merDescricao, merprefixo FROM mercadosCapAdi ORDER BY merCodigoCap"), this);
    qryTipoRess->setObjectName(QStringLiteral("qryTipoRess"));
    qryTipoRess->setReadOnly(true);
    sqlRessegurador = new vek::data::DataSet(db, SqlResseguradoresCapAdi(), this);
    sqlRessegurador->setObjectName(QStringLiteral("sqlRessegurador"));
    sqlRessegurador->setReadOnly(true);
    dtsTipoRess = new vek::data::DataSource(qryTipoRess, this);
    dtsRess = new vek::data::DataSource(sqlRessegurador, this);

    auto *tipo = new QGroupBox(QStringLiteral("Tipo Ressegurador"), this);
    cmbTipoRess = new vek::data::DBLookupComboBox(tipo);
    cmbTipoRess->setObjectName(QStringLiteral("cmbTipoRess"));
    cmbTipoRess->setList(dtsTipoRess, QStringLiteral("merCodigoCap"), QStringLiteral("merDescricao"));
    // A handful of kinds: the box is as wide as the longest, whichever is chosen.
    cmbTipoRess->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    (new QHBoxLayout(tipo))->addWidget(cmbTipoRess);
    auto *ress = new QGroupBox(QStringLiteral("Nome Ressegurador"), this);
    cmbRess = new vek::data::DBLookupComboBox(ress);
    cmbRess->setObjectName(QStringLiteral("cmbRess"));
    cmbRess->setList(dtsRess, QStringLiteral("rssID"), QStringLiteral("rssNome"));
    (new QHBoxLayout(ress))->addWidget(cmbRess);
    auto *filtro = new QHBoxLayout;
    filtro->addWidget(tipo, 1);
    filtro->addWidget(ress, 2);
    layJanela->insertLayout(0, filtro);

    // A choice by keyboard or mouse alike saves before it loads.
    vek::ui::connectGuarded(cmbTipoRess, &vek::data::DBLookupComboBox::keyValueChanged, this,
                            [this] { cmbTipoRessClick(); });
    vek::ui::connectGuarded(cmbRess, &vek::data::DBLookupComboBox::keyValueChanged, this, [this] { cmbRessClick(); });
}

TFrmCapAdiRiscCredcred1R::~TFrmCapAdiRiscCredcred1R() = default;

// For a window just created the kind already matches and nothing happens. Going from 2 to 3 on an
// open one saves under 354, then loads 360.
void TFrmCapAdiRiscCredcred1R::DefineTipo(int tipo)
{
    if (tipo == tipo_)
        return;
    Grava(); // under the quadro it was loaded with
    tipo_ = tipo;
    QuadroBase = QuadroCapAdiRess(tipo);
    ValidaQuadros = QString::number(QuadroBase);
    setWindowTitle(LegendaCapAdiRess(tipo));
    capadi_detail::RecarregaDecorada(this);
}

void TFrmCapAdiRiscCredcred1R::AbreResseguradores()
{
    const int tipo = int(vek::sql::toInt(cmbTipoRess->keyValue()));
    sqlRessegurador->close();
    // Stays 0 when the type is 0, is not in the list or has no reinsurers, so the box gets a
    // defined key in each case.
    QVariant primeiro = 0;
    if (tipo != 0 && qryTipoRess->locate(QStringLiteral("merCodigoCap"), tipo)) {
        // locate has placed qryTipoRess on the chosen type, so this prefix is that row's. The
        // parameter goes in while the list is closed.
        DefineParametro(*sqlRessegurador, QStringLiteral("codigo"),
                        qryTipoRess->fieldByName(QStringLiteral("merprefixo")).asString(), vek::FieldType::String);
        sqlRessegurador->open();
        sqlRessegurador->first();
        primeiro = sqlRessegurador->isEmpty() ? QVariant(0) : sqlRessegurador->fieldByName(QStringLiteral("rssID")).value();
    }
    cmbRess->setKeyValue(primeiro);
    // Depends on the type alone: a type without reinsurers leaves the box enabled, with key 0.
    cmbRess->setEnabled(tipo != 0);
    AplicaCorEdicao(cmbRess, tipo != 0);
}

void TFrmCapAdiRiscCredcred1R::Parametros()
{
    const int tipo = int(vek::sql::toInt(cmbTipoRess->keyValue()));
    dbControle->AddParam(QStringLiteral("merCodigoCap"), tipo, vek::FieldType::Integer);
    // Type 0 forces reinsurer 0 whatever the second box holds, so the pair sent to the grid stays
    // consistent.
    dbControle->AddParam(QStringLiteral("rssID"), tipo == 0 ? 0 : int(vek::sql::toInt(cmbRess->keyValue())),
                         vek::FieldType::Integer);
}

void TFrmCapAdiRiscCredcred1R::cmbTipoRessClick()
{
    Grava();
    // Comes after the save and before the load, because Parametros reads the reinsurer this step
    // chooses.
    AbreResseguradores();
    capadi_detail::RecarregaDecorada(this);
}

void TFrmCapAdiRiscCredcred1R::cmbRessClick()
{
    Grava();
    capadi_detail::RecarregaDecorada(this);
}

void TFrmCapAdiRiscCredcred1R::DoChangeFilter()
{
    const AmpulhetaEscopo ampulheta;
    Grava(); // under the reference, type and reinsurer it was loaded with
    qryTipoRess->close();
    qryTipoRess->open();
    qryTipoRess->first();
    // Measured after the list is reopened, since the size hint follows the longest description now
    // in it.
    cmbTipoRess->setMinimumWidth(cmbTipoRess->sizeHint().width());
    // The first type is taken again rather than the former choice kept. An empty list gives type
    // 0, which also disables the reinsurers.
    cmbTipoRess->setKeyValue(qryTipoRess->isEmpty() ? QVariant(0)
                                                    : qryTipoRess->fieldByName(QStringLiteral("merCodigoCap")).value());
    AbreResseguradores();
    Carrega();
    setWindowTitle(LegendaCapAdiRess(tipo_));
}

void TFrmCapAdiRiscCredcred1R::FormClose(AcaoFechamento &Acao)
{
    TfrmGradeQuadro::FormClose(Acao);
    sqlRessegurador->close();
    qryTipoRess->close();
}

TFrmCapAdiRiscCredcred1R *AbreCapAdiRiscCredcred1R(int tipo)
{
    TFrmCapAdiRiscCredcred1R *frm = nullptr;
    // Set before AbreFormulario, whose constructor call reads it, and put back to -1 on success
    // and on an exception alike, so that the kind does not linger.
    capadi_detail::TipoCriacao = tipo;
    try {
        AbreFormulario(frm);
    } catch (...) {
        capadi_detail::TipoCriacao = -1;
        throw;
    }
    capadi_detail::TipoCriacao = -1;
    // Changes nothing on a new window, which took its kind in the constructor; it matters for one
    // that was already open on the other kind.
    frm->DefineTipo(tipo);
    MostraMDI(frm);
    return frm;
}
