/*
 * Finds a plan's code by narrowing the Planos table through three dependent lists: process number,
 * benefit type, regime. Loading a company and month opens the first list and picks its first row;
 * each step then makes its row current, reopens the next list from that row and picks again, until
 * the regime step looks the plan up and reports it. The steps share the stored row numbers, where
 * -1 means no choice, and the data sets' current records. Company and month are stored by the
 * load, so it must come before any step. Helpers outside the chain map a kind to its family and
 * refuse a company without plans.
 */
#include "plans/CadeiaPlanos.h"

#include "frame/Global.h"
#include "plans/RegrasPlanos.h"
#include "platform/core/Exception.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"

namespace cadeiaplanos_detail {

// The five places are fixed, so one statement text serves a kind alone and a whole family; whoever
// runs it must bind all five, with 0 in those left over.
const QString CondicaoTipos = QStringLiteral("P.tpCodigo IN (:Tipo1, :Tipo2, :Tipo3, :Tipo4, :Tipo5)");

// Kind 1 tests the situation whatever the option says; for the other kinds the option decides.
bool TestaSituacao(const TOpcoesCadeia &o)
{
    return o.Tipo == 1 || o.SituacaoEmTodos;
}

// The text starts with AND because it is appended straight after the kinds condition.
QString CondicaoSituacao(const TOpcoesCadeia &o)
{
    return TestaSituacao(o) ? QStringLiteral(" AND P.plnSituPlano = :plnSituPlano") : QString();
}

// The kind column goes into both the select list and the order through the same %1. With it, a
// process number used by plans of kinds 4 and 5 gives two rows; without it, one.
QString SqlProcessos(const TOpcoesCadeia &o)
{
    const QString tipo = o.ProcessoPorTipo ? QStringLiteral(", P.tpCodigo") : QString();
    return QStringLiteral("SELECT DISTINCT P.entCodigo, P.plnNumProc%1 FROM Planos P "
                          "WHERE P.entCodigo = :entCodigo AND %2%3 ORDER BY P.plnNumProc%1")
        .arg(tipo, CondicaoTipos, CondicaoSituacao(o));
}

// The process number is selected although it is already a parameter: the regime list takes both
// its plnNumProc and its tpbSeq from the row chosen here.
QString SqlTiposBeneficio(const TOpcoesCadeia &o)
{
    return QStringLiteral("SELECT DISTINCT P.entCodigo, P.plnNumProc, P.tpbSeq, T.tpbDescricao FROM Planos P "
                          "INNER JOIN TiposPlanosBeneficios T ON T.tpbSeq = P.tpbSeq "
                          "WHERE P.entCodigo = :entCodigo AND P.plnNumProc = :plnNumProc AND %1%2 "
                          "ORDER BY T.tpbDescricao")
        .arg(CondicaoTipos, CondicaoSituacao(o));
}

// The distinct form has to leave plnCodigo out, or no two rows would be alike, and so cannot order
// by it either. Rows that differ in plnAtivo or income type still stay apart, so one regime can
// appear more than once. The alias tpRenId is the name the plan lookup reads.
QString SqlRegimes(const TOpcoesCadeia &o)
{
    // One row per plan, unless alike rows are to be listed once.
    const QString colunas = o.RegimesDistintos
        ? QStringLiteral("DISTINCT P.entCodigo, P.trgCodigo, R.trgDescricao, P.plnAtivo, P.tprenid AS tpRenId")
        : QStringLiteral("P.entCodigo, P.plnCodigo, P.trgCodigo, R.trgDescricao, P.plnAtivo, P.tprenid AS tpRenId");
    return QStringLiteral("SELECT %1 FROM Planos P INNER JOIN TiposRegimes R ON R.trgCodigo = P.trgCodigo "
                          "WHERE P.entCodigo = :entCodigo AND P.plnNumProc = :plnNumProc AND P.tpbSeq = :tpbSeq "
                          "AND %2%3 ORDER BY P.trgCodigo%4")
        .arg(colunas, CondicaoTipos, CondicaoSituacao(o),
             o.RegimesDistintos ? QString() : QStringLiteral(", P.plnCodigo"));
}

// The position of a text in the result is the row number the choosing steps take, so rows must not
// be skipped, sorted or merged here.
QStringList Coluna(const vek::data::DataSet &ds, const QString &campo)
{
    QStringList r;
    if (!ds.isActive())
        return r;
    const vek::data::Field &f = ds.fieldByName(campo);
    for (int i = 0; i < ds.recordCount(); ++i)
        r << vek::sql::toText(ds.rowValue(i, f));
    return r;
}

} // namespace cadeiaplanos_detail

// Only kinds 4 and 7 depend on the month. Any other kind stands alone: 2 gives {2, 0, 0, 0, 0}.
std::array<int, 5> TiposFamiliaPlano(int tipo, QDate mes)
{
    if (tipo == 4)
        return TiposListados(FamiliaPGBL, mes);
    if (tipo == 7)
        return TiposListados(FamiliaVGBL, mes);
    return {tipo, 0, 0, 0, 0};
}

// The situation changes the key for kind 1 only, where "B" has a key of its own and every other
// value shares one. A kind without a name returns its number as text, so it does not share a key
// with another kind.
QString ChaveTipoPlano(int tipo, const QString &situacao)
{
    switch (tipo) {
    case 1:
        return situacao == QLatin1String("B") ? QStringLiteral("PrevidenciaBloq") : QStringLiteral("Previdencia");
    case 2:
        return QStringLiteral("VI");
    case 4:
        return QStringLiteral("PGBL");
    case 7:
        return QStringLiteral("VGBL");
    default:
        return QString::number(tipo);
    }
}

QString TextoPlanosCadastrados(int tipo)
{
    switch (tipo) {
    case 7:
        return QStringLiteral("planos VGBL/VAGP/VRGP/VRSA/PRI");
    case 4:
        return QStringLiteral("planos PGBL/PAGP/PRGP/PRSA/PRI");
    case 2:
        return QStringLiteral("Planos de Vida Individual/Dotal");
    default:
        return QStringLiteral("Planos/Benefícios");
    }
}

int ContaPlanosCadastrados(vek::sql::Connection &conexao, const QString &empresa, int tipo, QDate mes)
{
    const std::array<int, 5> tipos = TiposFamiliaPlano(tipo, mes);
    vek::sql::Params p{{QStringLiteral("entCodigo"), empresa}};
    // The array counts from 0 and the parameter names from 1: tipos[0] is bound to Tipo1, tipos[4]
    // to Tipo5.
    for (size_t i = 0; i < tipos.size(); ++i)
        p.append({QStringLiteral("Tipo%1").arg(i + 1), tipos[i]});
    return int(vek::sql::toInt(conexao.scalar(
        QStringLiteral("SELECT COUNT(*) FROM Planos P WHERE P.entCodigo = :entCodigo AND ")
            + cadeiaplanos_detail::CondicaoTipos,
        p)));
}

// The count ignores the situation, so a company whose plans are all in another situation passes
// here and may still find the process list empty.
void VerificaPlanosCadastrados(vek::sql::Connection &conexao, const QString &empresa, int tipo, QDate mes)
{
    if (ContaPlanosCadastrados(conexao, empresa, tipo, mes) == 0)
        throw EVekError(QStringLiteral("É necessário cadastrar ") + TextoPlanosCadastrados(tipo)
                        + QStringLiteral(" antes de informar seus movimentos"));
}

// ConexaoBase is dereferenced unchecked, so the connection must exist before this is called.
void VerificaPlanosCadastrados(int tipo)
{
    VerificaPlanosCadastrados(*ConexaoBase, EmpresaAtual, tipo, MesAnoAtual);
}

// --- the chain ------------------------------------------------------------------------

TCadeiaPlanos::TCadeiaPlanos(vek::sql::Connection &conexao, const TOpcoesCadeia &opcoes, QObject *parent)
    : QObject(parent), conexao_(conexao), opcoes_(opcoes)
{
    // The options are turned into SQL once, here; later loads only change parameters and reopen.
    // The connection is kept by reference and must outlive the chain.
    sqlProcessos = new vek::data::DataSet(conexao, cadeiaplanos_detail::SqlProcessos(opcoes), this);
    sqlPlanos = new vek::data::DataSet(conexao, cadeiaplanos_detail::SqlTiposBeneficio(opcoes), this);
    sqlRegimes = new vek::data::DataSet(conexao, cadeiaplanos_detail::SqlRegimes(opcoes), this);
    sqlProcessos->setObjectName(QStringLiteral("sqlProcessos"));
    sqlPlanos->setObjectName(QStringLiteral("sqlPlanos"));
    sqlRegimes->setObjectName(QStringLiteral("sqlRegimes"));
    for (vek::data::DataSet *ds : {sqlProcessos, sqlPlanos, sqlRegimes})
        ds->setReadOnly(true);
}

TCadeiaPlanos::~TCadeiaPlanos() = default;

// Serves the three lists and the lookup, so they agree on company, situation and kinds. For kind 4
// in 02/2002 with DetalheTodosTipos, the process list takes kind 4 alone, while the later lists
// and the lookup, asked with the far date, also take 5, 6, 15 and 16.
void TCadeiaPlanos::ParametrosComuns(vek::sql::Parameters &ds, bool detalhe) const
{
    DefineParametro(ds, QStringLiteral("entCodigo"), empresa_, vek::FieldType::String);
    DefineParametro(ds, QStringLiteral("plnSituPlano"), opcoes_.Situacao, vek::FieldType::String);
    // Past the process list some windows take the whole family in every month.
    const std::array<int, 5> tipos = detalhe && opcoes_.DetalheTodosTipos
        ? TiposFamiliaPlano(opcoes_.Tipo, QDate(2100, 1, 1))
        : TiposFamiliaPlano(opcoes_.Tipo, mes_);
    for (size_t i = 0; i < tipos.size(); ++i)
        DefineParametro(ds, QStringLiteral("Tipo%1").arg(i + 1), tipos[i], vek::FieldType::Integer);
}

// Callers assign the result to their row member, so an exception from the hook leaves that member
// as it was. The hook runs at every step, four times in a full load, and must cope with having
// nothing left to save.
int TCadeiaPlanos::Move(vek::data::DataSet &ds, int linha)
{
    if (AntesDeMudar)
        AntesDeMudar();
    if (linha < 0 || linha >= ds.recordCount())
        return -1;
    // Record numbers count from 1 and list rows from 0: row 0 is record 1.
    ds.setRecNo(linha + 1);
    return linha;
}

// Values come from the master's current record, so Move must have run on it first. Without a
// chosen row the parameters are NULL, which equals nothing in SQL: the list opens empty instead of
// keeping the previous master's rows.
void TCadeiaPlanos::Reabre(vek::data::DataSet &ds, const QList<std::pair<const char *, vek::FieldType>> &doEscolhido,
                           vek::data::DataSet &escolhido, bool ha)
{
    ds.close();
    ParametrosComuns(ds.params(), true);
    for (const auto &[campo, tipo] : doEscolhido) {
        const QString nome = QString::fromLatin1(campo);
        DefineParametro(ds, nome, ha ? escolhido.fieldByName(nome).value() : QVariant(), tipo);
    }
    ds.open();
}

void TCadeiaPlanos::Carrega(const QString &empresa, QDate mes)
{
    // Runs while the old company, month and lists are still in place, so pending work can be saved
    // against them.
    if (AntesDeMudar)
        AntesDeMudar();
    empresa_ = empresa;
    mes_ = mes;
    sqlProcessos->close();
    ParametrosComuns(sqlProcessos->params(), false);
    sqlProcessos->open();
    // The old row number belongs to the list just replaced; the hook of the next step must not
    // read the new list with it.
    processo_ = -1;
    // An empty list still runs the whole chain with -1, which empties the later lists and reports
    // plan 0.
    EscolheProcesso(sqlProcessos->isEmpty() ? -1 : 0);
}

void TCadeiaPlanos::EscolheProcesso(int linha)
{
    processo_ = Move(*sqlProcessos, linha);
    Reabre(*sqlPlanos, {{"plnNumProc", vek::FieldType::String}}, *sqlProcessos, processo_ >= 0);
    EscolheTipoBeneficio(sqlPlanos->isEmpty() ? -1 : 0);
}

void TCadeiaPlanos::EscolheTipoBeneficio(int linha)
{
    tipoBeneficio_ = Move(*sqlPlanos, linha);
    Reabre(*sqlRegimes, {{"plnNumProc", vek::FieldType::String}, {"tpbSeq", vek::FieldType::Integer}}, *sqlPlanos,
           tipoBeneficio_ >= 0);
    EscolheRegime(sqlRegimes->isEmpty() ? -1 : 0);
}

void TCadeiaPlanos::EscolheRegime(int linha)
{
    regime_ = Move(*sqlRegimes, linha);
    // Stored before the hook is called, so a listener can already read it through Plano().
    plano_ = LocalizaPlano();
    if (PlanoEscolhido)
        PlanoEscolhido(plano_);
}

// Reads the chosen rows by number, not through the current records, and moves nothing, so it can
// be called at any time after a load.
int TCadeiaPlanos::LocalizaPlano() const
{
    if (processo_ < 0 || tipoBeneficio_ < 0 || regime_ < 0)
        return 0;
    const QVariant renda = sqlRegimes->rowValue(regime_, sqlRegimes->fieldByName(QStringLiteral("tpRenId")));
    // A regime row without an income type drops the condition altogether, so plans of any income
    // type can then match.
    const bool porRenda = opcoes_.RendaNaLocalizacao && !vek::sql::toText(renda).isEmpty();
    // The lookup tests the situation of the traditional plans only, whatever the lists test.
    QString sql = QStringLiteral("SELECT P.plnCodigo FROM Planos P WHERE P.entCodigo = :entCodigo AND ")
        + cadeiaplanos_detail::CondicaoTipos + QStringLiteral(" AND P.plnNumProc = :plnNumProc")
        + (opcoes_.Tipo == 1 ? QStringLiteral(" AND P.plnSituPlano = :plnSituPlano") : QString())
        + QStringLiteral(" AND P.tpbSeq = :tpbSeq AND P.trgCodigo = :trgCodigo");
    if (porRenda)
        sql += QStringLiteral(" AND P.tprenid = :tpRenId");
    // Several alike plans: always the same one, the lowest code.
    sql += QStringLiteral(" ORDER BY P.plnCodigo LIMIT 1");
    vek::sql::Query q(conexao_, sql);
    ParametrosComuns(q.params(), true);
    DefineParametro(q, QStringLiteral("plnNumProc"),
                    sqlProcessos->rowValue(processo_, sqlProcessos->fieldByName(QStringLiteral("plnNumProc"))),
                    vek::FieldType::String);
    DefineParametro(q, QStringLiteral("tpbSeq"),
                    sqlPlanos->rowValue(tipoBeneficio_, sqlPlanos->fieldByName(QStringLiteral("tpbSeq"))),
                    vek::FieldType::Integer);
    DefineParametro(q, QStringLiteral("trgCodigo"),
                    sqlRegimes->rowValue(regime_, sqlRegimes->fieldByName(QStringLiteral("trgCodigo"))),
                    vek::FieldType::Integer);
    if (porRenda)
        DefineParametro(q, QStringLiteral("tpRenId"), renda, vek::FieldType::String);
    q.exec();
    // If plans 12 and 15 both match, the order and limit give 12.
    return q.next() ? int(vek::sql::toInt(q.value(0))) : 0;
}

// Only "A" counts as active; any other value, an empty one included, reads as "Inativo".
QString TCadeiaPlanos::Estado() const
{
    if (regime_ < 0)
        return QString();
    return vek::sql::toText(sqlRegimes->rowValue(regime_, sqlRegimes->fieldByName(QStringLiteral("plnAtivo"))))
                   == QLatin1String("A")
        ? QStringLiteral("Ativo")
        : QStringLiteral("Inativo");
}

int TCadeiaPlanos::TipoProcesso() const
{
    // The column exists only when the process list is split by kind, hence a search that may find
    // nothing.
    vek::data::Field *f = sqlProcessos->findField(QStringLiteral("tpCodigo"));
    if (!f || processo_ < 0)
        return 0;
    return int(vek::sql::toInt(sqlProcessos->rowValue(processo_, *f)));
}

namespace cadeiaplanos_detail {

// Row numbers are kept apart from the lists, so one may point into a list that is closed or now
// shorter. Such a case, like a column the options left out, gives an invalid value, which the
// callers turn into empty text or 0.
QVariant ValorEscolhido(const vek::data::DataSet &ds, int linha, const QString &campo)
{
    const vek::data::Field *f = ds.findField(campo);
    if (!f || linha < 0 || !ds.isActive() || linha >= ds.recordCount())
        return QVariant();
    return ds.rowValue(linha, *f);
}

} // namespace cadeiaplanos_detail

QString TCadeiaPlanos::NumeroProcesso() const
{
    return vek::sql::toText(cadeiaplanos_detail::ValorEscolhido(*sqlProcessos, processo_, QStringLiteral("plnNumProc")));
}

int TCadeiaPlanos::CodigoTipoBeneficio() const
{
    return int(vek::sql::toInt(cadeiaplanos_detail::ValorEscolhido(*sqlPlanos, tipoBeneficio_, QStringLiteral("tpbSeq"))));
}

int TCadeiaPlanos::CodigoRegime() const
{
    return int(vek::sql::toInt(cadeiaplanos_detail::ValorEscolhido(*sqlRegimes, regime_, QStringLiteral("trgCodigo"))));
}

// Gives the row's own plan, where the lookup gives the lowest code among alike plans, so the two
// can differ. With RegimesDistintos the rows carry no plan code and the result is 0.
int TCadeiaPlanos::PlanoDoRegime() const
{
    return int(vek::sql::toInt(cadeiaplanos_detail::ValorEscolhido(*sqlRegimes, regime_, QStringLiteral("plnCodigo"))));
}

QStringList TCadeiaPlanos::Processos() const
{
    return cadeiaplanos_detail::Coluna(*sqlProcessos, QStringLiteral("plnNumProc"));
}

QStringList TCadeiaPlanos::TiposBeneficio() const
{
    return cadeiaplanos_detail::Coluna(*sqlPlanos, QStringLiteral("tpbDescricao"));
}

// Repeated texts are kept, since each position must match the row EscolheRegime takes. Code 1 with
// description X reads "1 - X".
QStringList TCadeiaPlanos::Regimes() const
{
    QStringList r;
    if (!sqlRegimes->isActive())
        return r;
    const vek::data::Field &codigo = sqlRegimes->fieldByName(QStringLiteral("trgCodigo"));
    const vek::data::Field &descricao = sqlRegimes->fieldByName(QStringLiteral("trgDescricao"));
    for (int i = 0; i < sqlRegimes->recordCount(); ++i)
        r << vek::sql::toText(sqlRegimes->rowValue(i, codigo)) + QStringLiteral(" - ")
                + vek::sql::toText(sqlRegimes->rowValue(i, descricao));
    return r;
}
