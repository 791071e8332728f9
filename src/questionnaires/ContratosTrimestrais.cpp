/*
 * Builds and runs the SQL for the reinsurance contracts and arbitrations stored under a company,
 * quarter and question. Some functions only return SQL text whose parameters must be bound before
 * it is opened; the others run at once on the connection they are given. Rows hold a contract's
 * crsID, and its number is looked up in the monthly table ContratosResseguro, using the quarter's
 * bounds from MesesTrimestre. The reinsurers chosen for an arbitration are rows of a separate
 * table, from which the summary text and the count are worked out.
 */
#include "questionnaires/ContratosTrimestrais.h"

#include "frame/Global.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"

namespace contratostrimestrais_detail {

// The number of the contract of row T (entCodigo, crsID): from the latest
// month of the quarter that holds it, else from its latest month before the
// quarter, else from its latest month after it.
const char *const NumeroDaLinha =
    "(SELECT N.crsNumero FROM ContratosResseguro N WHERE N.entCodigo = T.entCodigo AND N.crsID = T.crsID "
    "ORDER BY CASE WHEN N.mrfMesAno >= :Inicio AND N.mrfMesAno < :Seguinte THEN 0 "
    "WHEN N.mrfMesAno < :Inicio THEN 1 ELSE 2 END, N.mrfMesAno DESC LIMIT 1)";

// The three key values the statements here share; callers append crsID and whatever else their SQL
// names.
vek::sql::Params Parametros(const TChavePagina &chave)
{
    return {{QStringLiteral("entCodigo"), chave.Empresa},
            {QStringLiteral("dtrTrimestre"), chave.Trimestre},
            {QStringLiteral("qstCodigo"), chave.Questao}};
}

// The same four-column key in two forms: this one for a statement on a single table without an
// alias, the next for a table that the statement calls S.
const char *const OndeResseguradoras = "entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre "
                                       "AND qstCodigo = :qstCodigo AND crsID = :crsID";
const char *const OndeSelecionadas = "S.entCodigo = :entCodigo AND S.dtrTrimestre = :dtrTrimestre "
                                     "AND S.qstCodigo = :qstCodigo AND S.crsID = :crsID";

} // namespace contratostrimestrais_detail

TMesesTrimestre MesesTrimestre(int trimestre)
{
    // Read as text: four digits of the year, then the quarter.
    const QString texto = QString::number(trimestre);
    const int ano = texto.left(4).toInt();
    // Expects a quarter digit from 1 to 4: 20243 gives 2024 and 3, so Inicio is 1 July. Without a
    // fifth digit q is 0 and Inicio is an invalid date.
    const int q = texto.mid(4, 1).toInt();
    TMesesTrimestre m;
    m.Inicio = QDate(ano, q * 3 - 2, 1);
    const int seguinte = q * 3 + 1;
    // Seguinte is the first day after the quarter, so ranges test < Seguinte. For 20244, seguinte
    // is 13, which becomes 1 January 2025.
    m.Seguinte = seguinte > 12 ? QDate(ano + 1, seguinte - 12, 1) : QDate(ano, seguinte, 1);
    return m;
}

// The contracts of the quarter that tabela does not yet hold under this key, each taken from its
// latest month within the quarter. tabela goes into the text because a table name cannot be a
// bound parameter; it needs the columns entCodigo, dtrTrimestre, qstCodigo and crsID. IS NOT also
// compares with NULL: when crsProprio is NULL every stored contract is left out, and when it is 7
// the stored row of contract 7 is disregarded, so 7 is still offered while its own row is edited.
QString SqlContratosNaoInseridos(const QString &tabela)
{
    return QStringLiteral(
               "SELECT C.crsNumero, C.crsID FROM ContratosResseguro C "
               "WHERE C.entCodigo = :entCodigo AND C.mrfMesAno >= :Inicio AND C.mrfMesAno < :Seguinte "
               "AND C.mrfMesAno = (SELECT MAX(D.mrfMesAno) FROM ContratosResseguro D WHERE D.entCodigo = C.entCodigo "
               "AND D.crsID = C.crsID AND D.mrfMesAno >= :Inicio AND D.mrfMesAno < :Seguinte) "
               "AND NOT EXISTS (SELECT 1 FROM %1 P WHERE P.entCodigo = C.entCodigo AND P.dtrTrimestre = :dtrTrimestre "
               "AND P.qstCodigo = :qstCodigo AND P.crsID = C.crsID AND P.crsID IS NOT :crsProprio) "
               "ORDER BY C.crsNumero, C.crsID")
        .arg(tabela);
}

// Fills every parameter that SqlContratosNaoInseridos names; a parameter added there must be added
// here too.
void DefineParametrosContratos(vek::data::DataSet &ds, const TChavePagina &chave, int proprio)
{
    const TMesesTrimestre m = MesesTrimestre(chave.Trimestre);
    // A proprio of 0 means no contract of its own and goes in as NULL. An empty QVariant carries
    // no type, so the field type is stated.
    DefineParametro(ds, QStringLiteral("crsProprio"), proprio != 0 ? QVariant(proprio) : QVariant(),
                    vek::FieldType::Integer);
    DefineParametro(ds, QStringLiteral("entCodigo"), chave.Empresa, vek::FieldType::String);
    DefineParametro(ds, QStringLiteral("dtrTrimestre"), chave.Trimestre, vek::FieldType::Integer);
    DefineParametro(ds, QStringLiteral("qstCodigo"), chave.Questao, vek::FieldType::String);
    DefineParametro(ds, QStringLiteral("Inicio"), m.Inicio, vek::FieldType::Date);
    DefineParametro(ds, QStringLiteral("Seguinte"), m.Seguinte, vek::FieldType::Date);
}

// NumeroDaLinha refers to the row as T, so the table must keep that alias, and Inicio and Seguinte
// must be bound besides the key. The EXISTS drops rows whose contract has no month at all in
// ContratosResseguro.
QString SqlResseguroAssumido()
{
    return QStringLiteral("SELECT X.crsNumero, X.crsID, X.tcrJustificativa FROM ("
                          "SELECT T.crsID, T.tcrJustificativa, %1 AS crsNumero "
                          "FROM TrimContratosResseguros T WHERE T.entCodigo = :entCodigo "
                          "AND T.dtrTrimestre = :dtrTrimestre AND T.qstCodigo = :qstCodigo "
                          "AND EXISTS (SELECT 1 FROM ContratosResseguro E WHERE E.entCodigo = T.entCodigo "
                          "AND E.crsID = T.crsID)) X "
                          "ORDER BY X.crsNumero, X.crsID")
        .arg(QLatin1String(contratostrimestrais_detail::NumeroDaLinha));
}

QString NumeroContrato(vek::sql::Connection &conexao, const QString &empresa, int trimestre, int crsID)
{
    const TMesesTrimestre m = MesesTrimestre(trimestre);
    // A one-row table named T stands in for a stored row, so the number follows the same choice of
    // month as in SqlResseguroAssumido. A contract without any month yields NULL.
    return vek::sql::toText(conexao.scalar(
        QStringLiteral("SELECT %1 FROM (SELECT :entCodigo AS entCodigo, :crsID AS crsID) T")
            .arg(QLatin1String(contratostrimestrais_detail::NumeroDaLinha)),
        {{QStringLiteral("entCodigo"), empresa},
         {QStringLiteral("crsID"), crsID},
         {QStringLiteral("Inicio"), vek::sql::dateToSql(m.Inicio)},
         {QStringLiteral("Seguinte"), vek::sql::dateToSql(m.Seguinte)}}));
}

// --- Q25 --------------------------------------------------------------------------------

void IncluiContratoAssumido(vek::sql::Connection &conexao, const TChavePagina &chave, int crsID,
                            const QString &justificativa)
{
    // Only crsID is stored, not the contract's number, which is looked up again on each reading.
    vek::sql::Params p = contratostrimestrais_detail::Parametros(chave);
    p << qMakePair(QStringLiteral("crsID"), QVariant(crsID))
      << qMakePair(QStringLiteral("tcrJustificativa"), QVariant(justificativa));
    conexao.execute(QStringLiteral("INSERT INTO TrimContratosResseguros (entCodigo, dtrTrimestre, qstCodigo, crsID, "
                                   "tcrJustificativa) VALUES (:entCodigo, :dtrTrimestre, :qstCodigo, :crsID, "
                                   ":tcrJustificativa)"),
                    p);
}

// crsID finds the row and novo replaces it, so the row changes contract without a delete and an
// insert. Pass the same value in both to change only the justification.
void AlteraContratoAssumido(vek::sql::Connection &conexao, const TChavePagina &chave, int crsID, int novo,
                            const QString &justificativa)
{
    vek::sql::Params p = contratostrimestrais_detail::Parametros(chave);
    p << qMakePair(QStringLiteral("crsID"), QVariant(crsID)) << qMakePair(QStringLiteral("novo"), QVariant(novo))
      << qMakePair(QStringLiteral("tcrJustificativa"), QVariant(justificativa));
    conexao.execute(QStringLiteral("UPDATE TrimContratosResseguros SET crsID = :novo, tcrJustificativa = :tcrJustificativa "
                                   "WHERE entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre "
                                   "AND qstCodigo = :qstCodigo AND crsID = :crsID"),
                    p);
}

void ExcluiContratoAssumido(vek::sql::Connection &conexao, const TChavePagina &chave, int crsID)
{
    vek::sql::Params p = contratostrimestrais_detail::Parametros(chave);
    p << qMakePair(QStringLiteral("crsID"), QVariant(crsID));
    conexao.execute(QStringLiteral("DELETE FROM TrimContratosResseguros WHERE entCodigo = :entCodigo "
                                   "AND dtrTrimestre = :dtrTrimestre AND qstCodigo = :qstCodigo AND crsID = :crsID"),
                    p);
}

// --- Q31 --------------------------------------------------------------------------------

QString TextoEnvolvidos(int faltando, const QStringList &selecionadas)
{
    if (faltando == 0)
        return QStringLiteral("Todos");
    if (selecionadas.size() == 1)
        return selecionadas.front();
    return QStringLiteral("Parte");
}

QString Envolvidos(vek::sql::Connection &conexao, const TChavePagina &chave, int crsID)
{
    namespace d = contratostrimestrais_detail;
    vek::sql::Params p = d::Parametros(chave);
    p << qMakePair(QStringLiteral("crsID"), QVariant(crsID));
    const int faltando =
        conexao
            .scalar(QStringLiteral("SELECT COUNT(*) FROM V_RESSEGURADORAS R WHERE NOT EXISTS (SELECT 1 FROM "
                                   "TrimArbitragensResseguroResseguradoras S WHERE %1 AND S.rsgID = R.RSGID)")
                        .arg(QLatin1String(d::OndeSelecionadas)),
                    p)
            .toInt();
    // The name comes from a subselect with LIMIT 1 rather than a join, so each selected reinsurer
    // gives exactly one row even if the view repeats its RSGID or lacks it. TextoEnvolvidos relies
    // on the size of this list.
    vek::sql::Query q(conexao,
                      QStringLiteral("SELECT (SELECT R.RSGNOME FROM V_RESSEGURADORAS R WHERE R.RSGID = S.rsgID "
                                     "AND (R.ENTCODIGO IS NULL OR R.ENTCODIGO = S.entCodigo) LIMIT 1) "
                                     "FROM TrimArbitragensResseguroResseguradoras S WHERE %1 ORDER BY S.rsgID")
                          .arg(QLatin1String(d::OndeSelecionadas)));
    q.bind(p);
    q.exec();
    QStringList selecionadas;
    while (q.next())
        selecionadas << vek::sql::toText(q.value(0));
    return TextoEnvolvidos(faltando, selecionadas);
}

// One row for each reinsurer with operations from MesAnoInicial to MesAnoFinal, both included,
// provided a name is found for it. chkrsgID repeats rsgID when the reinsurer is selected for the
// contract and is NULL otherwise; any :Descartadas other than 0 makes it NULL on every row, as if
// nothing were selected. A selected reinsurer without operations in those months has no row here.
const char *const SqlSourceResseguradoras =
    "SELECT X.rsgID, X.rsgNome, X.chkrsgID FROM ("
    "SELECT O.rsgID AS rsgID, "
    "(SELECT R.RSGNOME FROM V_RESSEGURADORAS R WHERE R.RSGID = O.rsgID "
    "AND (R.ENTCODIGO IS NULL OR R.ENTCODIGO = O.entCodigo) LIMIT 1) AS rsgNome, "
    "(SELECT S.rsgID FROM TrimArbitragensResseguroResseguradoras S WHERE S.entCodigo = O.entCodigo "
    "AND S.dtrTrimestre = :dtrTrimestre AND S.qstCodigo = :qstCodigo AND S.crsID = :crsID "
    "AND S.rsgID = O.rsgID AND :Descartadas = 0) AS chkrsgID "
    "FROM (SELECT DISTINCT ENTCODIGO AS entCodigo, RSGID AS rsgID FROM OperacaoResseguradoras "
    "WHERE ENTCODIGO = :entCodigo AND MRFMESANO >= :MesAnoInicial AND MRFMESANO <= :MesAnoFinal) O) X "
    "WHERE X.rsgNome IS NOT NULL ORDER BY X.rsgNome, X.rsgID";

// Takes the same five parameters as SqlDeleteResseguradora, so one set of values serves both.
const char *const SqlInsereResseguradora =
    "INSERT INTO TrimArbitragensResseguroResseguradoras (entCodigo, qstCodigo, dtrTrimestre, crsID, rsgID) "
    "VALUES (:entCodigo, :qstCodigo, :dtrTrimestre, :crsID, :rsgID)";

const char *const SqlDeleteResseguradora =
    "DELETE FROM TrimArbitragensResseguroResseguradoras WHERE entCodigo = :entCodigo AND qstCodigo = :qstCodigo "
    "AND dtrTrimestre = :dtrTrimestre AND crsID = :crsID AND rsgID = :rsgID";

// Counts the stored selections themselves, whether or not SqlSourceResseguradoras would list them.
int ResseguradorasSelecionadas(vek::sql::Connection &conexao, const TChavePagina &chave, int crsID)
{
    namespace d = contratostrimestrais_detail;
    vek::sql::Params p = d::Parametros(chave);
    p << qMakePair(QStringLiteral("crsID"), QVariant(crsID));
    return conexao
        .scalar(QStringLiteral("SELECT COUNT(*) FROM TrimArbitragensResseguroResseguradoras WHERE %1")
                    .arg(QLatin1String(d::OndeResseguradoras)),
                p)
        .toInt();
}

// Runs one delete per contract and opens no transaction; a caller that needs them to take effect
// together opens its own, as ExcluiArbitragem does. An empty set deletes nothing.
void ExcluiResseguradorasArbitragem(vek::sql::Connection &conexao, const TChavePagina &chave, const QSet<int> &contratos)
{
    namespace d = contratostrimestrais_detail;
    for (const int crsID : contratos) {
        vek::sql::Params p = d::Parametros(chave);
        p << qMakePair(QStringLiteral("crsID"), QVariant(crsID));
        conexao.execute(QStringLiteral("DELETE FROM TrimArbitragensResseguroResseguradoras WHERE %1")
                            .arg(QLatin1String(d::OndeResseguradoras)),
                        p);
    }
}

void ExcluiArbitragem(vek::sql::Connection &conexao, const TChavePagina &chave, int crsID)
{
    namespace d = contratostrimestrais_detail;
    // Covers both deletes, so the arbitration and its reinsurers are committed together by the
    // commit at the end.
    vek::sql::Transaction t(conexao);
    ExcluiResseguradorasArbitragem(conexao, chave, {crsID});
    vek::sql::Params p = d::Parametros(chave);
    p << qMakePair(QStringLiteral("crsID"), QVariant(crsID));
    // OndeResseguradoras fits this table too, as it has the same four key columns.
    conexao.execute(QStringLiteral("DELETE FROM TrimArbitragensResseguro WHERE %1")
                        .arg(QLatin1String(d::OndeResseguradoras)),
                    p);
    t.commit();
}
