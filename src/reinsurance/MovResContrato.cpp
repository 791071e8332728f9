/*
 * Runs the two windows in which movement values are typed per reinsurance contract and reinsurer,
 * each set up from one entry of a shared table of captions, quadro numbers and value tables. An
 * opener counts the month's contracts of its kind and either warns or shows the window. In the
 * window the contract list feeds the reinsurer list, and both choices become parameters of the
 * value grid inherited from the base class. A change of contract, reinsurer or month keeps one
 * order: save what was typed, requery the lists that depend on the change, then load the grid.
 */
#include "reinsurance/MovResContrato.h"

#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/Principal.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace movrescontrato_detail {

// Entries are positional: each value lands in the TMovResContrato field declared at that place,
// and MovResAceite and MovResRepasse pick theirs by index, so neither the fields nor the entries
// can be reordered alone. Captions and messages hold accents and are read with fromUtf8.
const TMovResContrato Membros[] = {
    {"Quadro 51AR - Movimentação de Resseguro - Aceite", 339, 1, "Resseguradora/Seguradora", "ValoresMovResAceite",
     "Não existe(m) contrato(s) de resseguro (Aceite) cadastrado(s) neste mês de referência."},
    {"Quadro 51R - Movimentação de Resseguro - Repasse", 337, 0, "Resseguradora", "ValoresMovResRepasse",
     "Não existe(m) contrato(s) de resseguro (Repasse) cadastrado(s) neste mês de referência."},
};

// The count wraps the same SELECT that fills the window's contract list, so a count of 0 means
// that list would come up empty.
template <class T>
void Abre(const TMovResContrato &m)
{
    if (ContaContratosMovimento(*ConexaoBase, m, EmpresaAtual, MesAnoAtual) == 0) {
        vek::ui::showWarning(QString::fromUtf8(m.MsgSemContrato));
        return;
    }
    MostraMDI(AbreUnico<T>());
}

// A choice kept only while the reloaded list still has it.
void MantemSePresente(vek::data::DBLookupComboBox *lista, vek::data::DataSet *ds, const QString &chave)
{
    // locate is reached only with a real key and an open dataset. AbreResseguradoras leaves its
    // query closed when no contract is chosen, and the old reinsurer is then cleared.
    const QVariant atual = lista->keyValue();
    if (atual.isValid() && !atual.isNull() && ds->isActive() && ds->locate(chave, atual))
        return;
    lista->setKeyValue(QVariant());
}

} // namespace movrescontrato_detail

const TMovResContrato &MovResAceite()
{
    return movrescontrato_detail::Membros[0];
}

const TMovResContrato &MovResRepasse()
{
    return movrescontrato_detail::Membros[1];
}

// The kind goes into the text as a number while company and month stay bound, so
// ContaContratosMovimento can wrap this SELECT and bind the same two parameters. For the 51R entry
// the last condition reads crsCessaoAceite = 0.
QString SqlContratosMovimento(const TMovResContrato &m)
{
    return QStringLiteral(" SELECT cr.crsID, cr.crsNumero  FROM ContratosResseguroR cr  WHERE cr.entCodigo =  :Entidade "
                          " AND cr.mrfMesAno =  :MesAno   AND cr.crsCessaoAceite = %1 ORDER BY cr.crsNumero")
        .arg(m.CessaoAceite);
}

// The join matches company and month as well as rsgID. Contract numbers start again each month, so
// without the month another month's participants could appear.
QString SqlResseguradorasContrato()
{
    return QStringLiteral("SELECT V.rsgID, V.rsgCodigo, V.rsgNome, V.trsCodigo\n"
                          "FROM V_OPERACAORESSEGURADORAS V\n"
                          "JOIN ContratosResseguroResseguradorasR C ON C.entCodigo = V.entCodigo\n"
                          "  AND C.mrfMesAno = V.mrfMesAno AND C.rsgID = V.rsgID\n"
                          "WHERE C.entCodigo = :entCodigo AND C.mrfMesAno = :mrfMesAno AND C.crsID = :crsID\n"
                          "ORDER BY V.rsgNome");
}

int ContaContratosMovimento(vek::sql::Connection &c, const TMovResContrato &m, const QString &empresa, QDate mesAno)
{
    return c
        .scalar(QStringLiteral("SELECT COUNT(*) FROM (") + SqlContratosMovimento(m) + QStringLiteral(")"),
                {{QStringLiteral("Entidade"), empresa}, {QStringLiteral("MesAno"), mesAno}})
        .toInt();
}

TGradeCatalogo GradeMovResContrato(const TMovResContrato &m)
{
    TGradeCatalogo g;
    g.Tabela = QString::fromLatin1(m.Tabela);
    // Parametros supplies crsID and rsgID under these same names, so renaming one here has to be
    // repeated there.
    g.Chaves = {QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("crsID"),
                QStringLiteral("rsgID")};
    g.QuadroVigente = true;
    g.Numerar = true;
    return g;
}

// --- the window ----------------------------------------------------------------------

TfrmMovRes::TfrmMovRes(QWidget *owner, const TMovResContrato &m)
    : TfrmGradeQuadro(owner, GradeMovResContrato(m))
{
    setWindowTitle(QString::fromUtf8(m.Legenda));
    QuadroBase = m.Quadro;
    ValidaQuadros = QString::number(m.Quadro);

    vek::sql::Connection &db = *ConexaoBase;
    qryContratos = new vek::data::DataSet(db, SqlContratosMovimento(m), this);
    qryContratos->setObjectName(QStringLiteral("qryContratos"));
    qryContratos->setReadOnly(true);
    qryResseguradoras = new vek::data::DataSet(db, SqlResseguradorasContrato(), this);
    qryResseguradoras->setObjectName(QStringLiteral("qryResseguradoras"));
    qryResseguradoras->setReadOnly(true);
    dsContratos = new vek::data::DataSource(qryContratos, this);
    dsResseguradoras = new vek::data::DataSource(qryResseguradoras, this);

    auto *contrato = new QGroupBox(QStringLiteral("Contrato"), this);
    DbContrato = new vek::data::DBLookupComboBox(contrato);
    DbContrato->setObjectName(QStringLiteral("DbContrato"));
    DbContrato->setList(dsContratos, QStringLiteral("crsID"), QStringLiteral("crsNumero"));
    (new QHBoxLayout(contrato))->addWidget(DbContrato);
    auto *ress = new QGroupBox(QString::fromUtf8(m.RotuloResseguradora), this);
    dbResseguradora = new vek::data::DBLookupComboBox(ress);
    dbResseguradora->setObjectName(QStringLiteral("dbResseguradora"));
    dbResseguradora->setList(dsResseguradoras, QStringLiteral("rsgID"), QStringLiteral("rsgNome"));
    (new QHBoxLayout(ress))->addWidget(dbResseguradora);
    auto *escolhas = new QHBoxLayout;
    escolhas->addWidget(contrato, 1);
    escolhas->addWidget(ress, 2);
    // Index 0 puts the choices above what the base class laid out. The note goes in at count() -
    // 1, just before the last item: with three items it takes index 2 and the former last one
    // moves to 3.
    layJanela->insertLayout(0, escolhas);
    auto *aviso = new QLabel(QStringLiteral("*O Valor lançado nos campos deve ser em Real"), this);
    aviso->setObjectName(QStringLiteral("lblReal"));
    layJanela->insertWidget(layJanela->count() - 1, aviso);
    setFocusProxy(DbContrato);

    // A choice by keyboard or mouse alike saves before it loads.
    vek::ui::connectGuarded(DbContrato, &vek::data::DBLookupComboBox::keyValueChanged, this,
                            [this] { DbContratoClick(); });
    vek::ui::connectGuarded(dbResseguradora, &vek::data::DBLookupComboBox::keyValueChanged, this,
                            [this] { dbResseguradoraClick(); });
    AbreContratos();
}

// A Null that has a type still counts as valid for QVariant, so it is turned into an invalid one
// and callers can test isValid() alone.
QVariant TfrmMovRes::Contrato() const
{
    const QVariant v = DbContrato->keyValue();
    return v.isNull() ? QVariant() : v;
}

// A key left in the list while its query is closed counts as no choice, because no open list then
// backs it.
QVariant TfrmMovRes::Resseguradora() const
{
    const QVariant v = dbResseguradora->keyValue();
    return v.isNull() || !qryResseguradoras->isActive() ? QVariant() : v;
}

void TfrmMovRes::AbreContratos()
{
    qryContratos->close();
    DefineParametro(*qryContratos, QStringLiteral("Entidade"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*qryContratos, QStringLiteral("MesAno"), MesAnoAtual, vek::FieldType::Date);
    qryContratos->open();
}

// Closing comes before the test so that, without a contract, the previous contract's list does not
// stay open; Resseguradora then reports no choice.
void TfrmMovRes::AbreResseguradoras()
{
    qryResseguradoras->close();
    if (!Contrato().isValid())
        return;
    DefineParametro(*qryResseguradoras, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*qryResseguradoras, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    DefineParametro(*qryResseguradoras, QStringLiteral("crsID"), Contrato(), vek::FieldType::Integer);
    qryResseguradoras->open();
}

void TfrmMovRes::Parametros()
{
    // A missing choice is sent as 0 so that the parameter still has an integer value; it is the -1
    // in quaID that empties the grid.
    const QVariant contrato = Contrato(), resseguradora = Resseguradora();
    dbControle->AddParam(QStringLiteral("crsID"), contrato.isValid() ? contrato : QVariant(0), vek::FieldType::Integer);
    dbControle->AddParam(QStringLiteral("rsgID"), resseguradora.isValid() ? resseguradora : QVariant(0),
                         vek::FieldType::Integer);
    // Without both choices the list holds no field.
    dbControle->AddParam(QStringLiteral("quaID"), contrato.isValid() && resseguradora.isValid() ? QuadroBase : -1,
                         vek::FieldType::Integer);
}

void TfrmMovRes::RecarregaDecorada()
{
    Carrega();
    // Without a main window the values still load and only the decoration is skipped.
    if (TServicosPrincipal *principal = Principal())
        principal->DecoraCampos(dbControle, this);
}

void TfrmMovRes::DbContratoClick()
{
    Grava();
    if (!Contrato().isValid())
        return;
    // The former reinsurer may not take part in the new contract, so it is cleared before the list
    // is reopened. The grid then loads with quaID -1 and stays empty until a reinsurer is chosen.
    dbResseguradora->setKeyValue(QVariant());
    AbreResseguradoras();
    RecarregaDecorada();
}

void TfrmMovRes::dbResseguradoraClick()
{
    Grava();
    RecarregaDecorada();
}

void TfrmMovRes::DoChangeFilter()
{
    const AmpulhetaEscopo ampulheta;
    Grava(); // under the reference, contract and reinsurer it was loaded with
    // Contract numbers start again at -1 in every month: the choice is kept
    // only when the new month's list has it, and then names that month's contract.
    AbreContratos();
    movrescontrato_detail::MantemSePresente(DbContrato, qryContratos, QStringLiteral("crsID"));
    // Needs the contract settled just above, since the query binds Contrato(). If the contract was
    // cleared, this query stays closed and the reinsurer is cleared as well.
    AbreResseguradoras();
    movrescontrato_detail::MantemSePresente(dbResseguradora, qryResseguradoras, QStringLiteral("rsgID"));
    Carrega();
}

TfrmMovResAceite::TfrmMovResAceite(QWidget *owner) : TfrmMovRes(owner, MovResAceite())
{
    setObjectName(QStringLiteral("frmMovResAceite"));
}

TfrmMovResRepasse::TfrmMovResRepasse(QWidget *owner) : TfrmMovRes(owner, MovResRepasse())
{
    setObjectName(QStringLiteral("frmMovResRepasse"));
}

// The entry named here must be the one TfrmMovResAceite passes to its base, or the count would be
// made for the other kind.
void AbreMovResAceite()
{
    movrescontrato_detail::Abre<TfrmMovResAceiteNovo>(MovResAceite());
}

void AbreMovResRepasse()
{
    movrescontrato_detail::Abre<TfrmMovResRepasseNovo>(MovResRepasse());
}
