/*
 * Keeps one value row, keyed by company, month and plan, in step with a plan chooser, and holds
 * the constant descriptions of the three tables that row can come from. The chooser drives it
 * through two callbacks: AntesDeMudar writes the current row, and PlanoEscolhido closes it and
 * opens the row of the plan found, appending one when none is stored. The key members are shared
 * by positioning and by the new-record handler, so they must be set before the append. Erasing
 * branches on the table description, while saving, loading and closing are the same for all three.
 */
#include "plans/PlanoBen.h"

#include "platform/core/ExceptionHandler.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "frame/Global.h"

// Quadros is read in the order of kinds 1, 2, 4, 7, so kind 4 here is quadro 216. Titulos has two
// more entries because kind 1 alone uses the first three. ExcluiLinha removes the whole row, so no
// kept column is named.
const TTabelaPlanoBen PlanoBenContribuicoes{
    "Contribuicoes",
    {47, 201, 216, 227},
    TApagarPlanoBen::ExcluiLinha,
    nullptr,
    true,
    "txtContribuicao1",
    "ctaContribuicao1",
    "Valor da Contribuição - Faixa 1",
    {true, true, true, true},
    {"Quadro 40 - Quadros de Contribuições Emitidas por Processo - Planos Novos",
     "Quadro 40 - Quadros de Contribuições Emitidas por Processo",
     "Quadro 40 - Quadros de Contribuições Emitidas por Processo - Planos Bloqueados",
     "Quadro 57 - Quadros de Prêmios Retidos por Processo de Vida Individual/Dotal",
     "Quadro 61 - Movimento Por PGBL/PAGP/PRGP/PRSA/PRI - Contribuições Arrecadadas",
     "Quadro 71 - Movimento Por VGBL/VAGP/VRGP/VRSA/PRI - Contribuições Arrecadadas"}};

// No column is kept here: Apaga clears each value column and leaves the row in edit until the next
// Grava.
const TTabelaPlanoBen PlanoBenBeneficios{
    "Beneficios",
    {48, 200, 217, 228},
    TApagarPlanoBen::EsvaziaAoGravar,
    nullptr,
    false,
    "txtBeneficio1",
    "benBeneficio1",
    "Benefício - Faixa 1",
    {true, true, true, true},
    {"Quadro 41 - Quadro de Benefícios Pagos por Processo - Planos Novos",
     "Quadro 41 - Quadro de Benefícios Pagos por Processo",
     "Quadro 41 - Quadro de Benefícios Pagos por Processo - Planos Bloqueados",
     "Quadro 58 - Quadro de Benefícios Pagos por Processo de Vida Individual/Dotal",
     "Quadro 62 - Movimento por PGBL/PAGP/PRGP/PRSA/PRI - Benefícios Pagos",
     "Quadro 72 - Movimento por VGBL/VAGP/VRGP/VRSA/PRI  - Benefícios Pagos"}};

// Of the three tables only this one keeps a column. The name must match a column of Resgates,
// ignoring case, or Apaga would empty that column with the rest.
const TTabelaPlanoBen PlanoBenResgates{
    "Resgates",
    {49, 202, 218, 229},
    TApagarPlanoBen::EsvaziaGravaJa,
    "rgtCarregPost",
    false,
    "txtResgateTotal",
    "rgtTotalValor",
    "Resgate Total",
    {false, true, true, false},
    {"Quadro 42 - Quadro de Resgates Pagos por Processo - Planos Novos",
     "Quadro 42 - Quadro de Resgates Pagos por Processo",
     "Quadro 42 - Quadro de Resgates Pagos por Processo - Planos Bloqueados",
     "Quadro 59 - Quadro de Resgates Pagos por Processo de Vida Individual/Dotal",
     "Quadro 63 - Movimento por PGBL/PAGP/PRGP/PRSA/PRI - Resgates Pagos",
     "Quadro 73 - Movimento por VGBL/VAGP/VRGP/VRSA/PRI - Resgates Pagos"}};

// Gives the array position shared by Quadros and RegistraPorTipo. The kinds have gaps, so 7 gives
// 3 while 3 gives -1. Test for -1 before indexing: converted to size_t it would point far outside
// the arrays.
int IndiceTipoPlano(int tipo)
{
    switch (tipo) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 4:
        return 2;
    case 7:
        return 3;
    default:
        return -1;
    }
}

int QuadroPlanoBen(const TTabelaPlanoBen &tabela, int tipo)
{
    const int i = IndiceTipoPlano(tipo);
    // An unserved kind gives 0 instead of a quadro id: with PlanoBenResgates, kind 7 gives 229 and
    // kind 5 gives 0.
    return i < 0 ? 0 : tabela.Quadros[size_t(i)];
}

QString TituloPlanoBen(const TTabelaPlanoBen &tabela, int tipo, const QString &situacao, bool novos)
{
    const int i = IndiceTipoPlano(tipo);
    if (i < 0)
        return QString();
    // Blocked wins over the new-plans flag: situation "B" takes title 2 even when novos is true.
    if (i == 0)
        return QString::fromUtf8(tabela.Titulos[situacao == QLatin1String("B") ? 2 : novos ? 0 : 1]);
    // Kind 1 takes up titles 0 to 2, so the other indexes shift by two: kind 2 (index 1) reads
    // title 3 and kind 7 (index 3) reads title 5.
    return QString::fromUtf8(tabela.Titulos[size_t(i + 2)]);
}

// The names come from the data set's own fields, and its query is a SELECT *, so a column added to
// the table is also cleared by Apaga without a change here. A new key column would have to be
// excluded below.
QStringList ColunasValoresPlanoBen(const vek::data::DataSet &valores)
{
    QStringList r;
    for (vek::data::Field *f : valores.fields()) {
        const QString nome = f->fieldName();
        if (nome.compare(QLatin1String("entCodigo"), Qt::CaseInsensitive) != 0
            && nome.compare(QLatin1String("mrfMesAno"), Qt::CaseInsensitive) != 0
            && nome.compare(QLatin1String("plnCodigo"), Qt::CaseInsensitive) != 0)
            r << nome;
    }
    return r;
}

// --- the presenter ----------------------------------------------------------------------

namespace planoben_detail {

TOpcoesCadeia Opcoes(const TTabelaPlanoBen &tabela, int tipo, const QString &situacao)
{
    TOpcoesCadeia o;
    o.Tipo = tipo;
    // Only kind 1 is opened for a situation; the others list every plan.
    o.Situacao = tipo == 1 ? situacao : QStringLiteral("N");
    o.RegimesDistintos = tabela.RegimesDistintos;
    return o;
}

} // namespace planoben_detail

// Tabela is held as a reference, so the description must outlive this object, as the three
// constants do. Situacao is normalised just as in Opcoes, which keeps the public member equal to
// what the chooser was given.
TPlanoBen::TPlanoBen(vek::sql::Connection &conexao, const TTabelaPlanoBen &tabela, int tipo,
                     const QString &situacao, QObject *parent)
    : QObject(parent), Tabela(tabela), Tipo(tipo), Situacao(tipo == 1 ? situacao : QStringLiteral("N"))
{
    Cadeia = new TCadeiaPlanos(conexao, planoben_detail::Opcoes(tabela, tipo, situacao), this);
    const QString nome = QString::fromLatin1(tabela.Tabela);
    tblValores = new vek::data::DataSet(
        conexao,
        QStringLiteral("SELECT * FROM %1 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                       "AND plnCodigo = :plnCodigo")
            .arg(nome),
        this);
    tblValores->setObjectName(QStringLiteral("tbl") + nome);
    tblValores->setUpdateTable(nome);
    tblValores->setKeyFields(QStringLiteral("entCodigo;mrfMesAno;plnCodigo"));
    // A new row takes the keys it was positioned for.
    tblValores->onNewRecord = [this](vek::data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("entCodigo")).setValue(empresa_);
        ds.fieldByName(QStringLiteral("mrfMesAno")).setValue(mes_);
        ds.fieldByName(QStringLiteral("plnCodigo")).setValue(plano_);
    };
    dtsValores = new vek::data::DataSource(tblValores, this);
    Cadeia->AntesDeMudar = [this] { Grava(); };
    // Posiciona runs first, so a PlanoMudou listener already finds tblValores on the new plan's
    // row, or closed for plan 0.
    Cadeia->PlanoEscolhido = [this](int plano) {
        Posiciona(plano);
        if (PlanoMudou)
            PlanoMudou(plano);
    };
}

TPlanoBen::~TPlanoBen() = default;

void TPlanoBen::Prepara()
{
    tblValores->close();
    DefineParametro(*tblValores, QStringLiteral("entCodigo"), QString(), vek::FieldType::String);
    DefineParametro(*tblValores, QStringLiteral("mrfMesAno"), QDate(), vek::FieldType::Date);
    DefineParametro(*tblValores, QStringLiteral("plnCodigo"), 0, vek::FieldType::Integer);
    tblValores->open();
}

// Replaces the keys and closes the old row, so pending typing must already have been written; the
// AntesDeMudar callback is there for that.
void TPlanoBen::Posiciona(int plano)
{
    plano_ = plano;
    empresa_ = Cadeia->Empresa();
    mes_ = Cadeia->Mes();
    tblValores->close();
    // Without a plan there is no row: the panel covers the edits and
    // "Apagar" has nothing to erase.
    if (plano < 1)
        return;
    DefineParametro(*tblValores, QStringLiteral("entCodigo"), empresa_, vek::FieldType::String);
    DefineParametro(*tblValores, QStringLiteral("mrfMesAno"), mes_, vek::FieldType::Date);
    DefineParametro(*tblValores, QStringLiteral("plnCodigo"), plano_, vek::FieldType::Integer);
    tblValores->open();
    // With no stored row a new one is appended, so that the bound edits have a row to work on;
    // onNewRecord fills its keys from the members set above.
    if (tblValores->isEmpty())
        tblValores->append();
}

void TPlanoBen::Carrega(const QString &empresa, QDate mes)
{
    // The row keeps the keys it was loaded with, so the typing goes to the
    // month it was typed in.
    try {
        Grava();
    } catch (const std::exception &e) {
        vek::handleException(e);
        // The refused row has to leave the edit state here. Otherwise the chooser's own saving
        // point, reached through Cadeia->Carrega, would try the same row again and the new
        // reference would not load.
        if (tblValores->isEditing())
            tblValores->cancel();
    }
    Cadeia->Carrega(empresa, mes);
}

void TPlanoBen::Grava()
{
    // The table is closed while no plan is found, and then there is nothing to write.
    if (tblValores->isActive())
        tblValores->checkBrowseMode();
}

bool TPlanoBen::TemAlteracoes() const
{
    return tblValores->isActive() && tblValores->isEditing() && tblValores->isModified();
}

bool TPlanoBen::TemValores()
{
    if (!tblValores->isActive())
        return false;
    // Runs before the tests below, so that isModified is read after the row has been updated. A
    // stored row counts as having values even if its columns are all null; an appended one counts
    // only once modified.
    tblValores->updateRecord();
    return !tblValores->isEmpty()
           && !(tblValores->state() == vek::data::DataSetState::Insert && !tblValores->isModified());
}

void TPlanoBen::Apaga()
{
    if (!TemValores())
        return;
    const QStringList colunas = ColunasValoresPlanoBen(*tblValores);
    switch (Tabela.Apagar) {
    case TApagarPlanoBen::ExcluiLinha: {
        // Remembered before the row goes, because choosing the same process again is what leads
        // back to Posiciona and a fresh row.
        const int processo = Cadeia->Processo();
        // An appended row is not stored yet, so cancelling it is enough. A stored row first drops
        // its pending edits and is then deleted. Either way it is out of edit before
        // EscolheProcesso reaches the saving point, which therefore cannot write it back.
        if (tblValores->state() == vek::data::DataSetState::Insert) {
            tblValores->cancel();
        } else {
            if (tblValores->isEditing())
                tblValores->cancel();
            tblValores->deleteRecord();
        }
        Cadeia->EscolheProcesso(processo);
        break;
    }
    case TApagarPlanoBen::EsvaziaAoGravar:
    case TApagarPlanoBen::EsvaziaGravaJa: {
        const QString mantida = Tabela.ColunaMantida ? QString::fromLatin1(Tabela.ColunaMantida) : QString();
        tblValores->edit();
        for (const QString &c : colunas)
            if (c.compare(mantida, Qt::CaseInsensitive) != 0)
                tblValores->fieldByName(c).clear();
        // Both emptying modes share the loop above and differ only here: without this post the
        // emptied row stays in edit until Grava runs, for example when another plan is chosen.
        if (Tabela.Apagar == TApagarPlanoBen::EsvaziaGravaJa)
            tblValores->post();
        break;
    }
    }
}

void TPlanoBen::Fecha()
{
    // Comes before the closes so that typing is not lost. If the save throws, the lines below do
    // not run and the data sets stay open.
    Grava();
    tblValores->close();
    for (vek::data::DataSet *ds : {Cadeia->sqlProcessos, Cadeia->sqlPlanos, Cadeia->sqlRegimes})
        ds->close();
}
