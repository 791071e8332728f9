/*
 * Supplies the SQL and the rules for a month's provisions with reinsurers, apart from the windows
 * that show them. PreparaProvisoes has to run on a provisions dataset before it opens, as it sets
 * what is written back, which columns can be edited and how the bands are totalled. The table
 * FaixasProvisao drives the total, the read-only rule and the columns of the local statement. The
 * remaining functions test, number and check the data around a guarantee.
 */
#include "reinsurance/ProvisoesRessegRegras.h"

#include "platform/data/DataSet.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Values.h"

// Case is ignored, so PRESEMGARANTIA1 is the same band as preSemGarantia1 however the database
// spells its columns.
bool CampoDeFaixa(const QString &campo)
{
    for (const TFaixaProvisao &f : FaixasProvisao)
        if (campo.compare(QLatin1String(f.Campo), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Builds one named marker per kind: E and A give IN (:tipo0, :tipo1), with tipo0 bound to E and
// tipo1 to A. The list needs at least one kind, or the parentheses stay empty.
bool OperaComResseguradoras(vek::sql::Connection &conexao, const QString &empresa, QDate mes, const QStringList &tipos)
{
    QStringList marcas;
    vek::sql::Params params{{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("mrfMesAno"), mes}};
    for (int i = 0; i < tipos.size(); ++i) {
        marcas << QStringLiteral(":tipo%1").arg(i);
        params << qMakePair(QStringLiteral("tipo%1").arg(i), QVariant(tipos.at(i)));
    }
    return conexao
        .scalar(QStringLiteral("SELECT rsgID FROM V_OPERACAORESSEGURADORAS\n"
                               "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND trsCodigo IN (%1)\n"
                               "LIMIT 1")
                    .arg(marcas.join(QStringLiteral(", "))),
                params)
        .isValid();
}

// Guarantees are summed in subqueries, not joined, so a reinsurer with several of them still has
// one row to edit. The letters C and D must match the Tipo of CartasDeCredito and Depositos.
QString SqlProvisoesEstrangeiras()
{
    return QStringLiteral(
        "SELECT O.*,\n"
        "  CASE WHEN O.RSSID IS NULL\n"
        "       THEN (SELECT E.rseNome FROM RessegEventuais E WHERE E.entCodigo = O.ENTCODIGORSGEVENT AND E.rseID = O.RSEID)\n"
        "       ELSE (SELECT K.rssNome FROM RessegKervo K WHERE K.rssID = O.RSSID) END AS NOMERESSEGURADORA,\n"
        "  (SELECT EXACTSUM(G.prcValor) FROM ProvisoesGarantidas G WHERE G.entCodigo = O.ENTCODIGO AND G.mrfMesAno = O.MRFMESANO\n"
        "      AND G.rsgID = O.RSGID AND G.prcTipo = 'C') AS CartasCredito,\n"
        "  (SELECT EXACTSUM(G.prcValor) FROM ProvisoesGarantidas G WHERE G.entCodigo = O.ENTCODIGO AND G.mrfMesAno = O.MRFMESANO\n"
        "      AND G.rsgID = O.RSGID AND G.prcTipo = 'D') AS Depositos\n"
        "FROM OperacaoResseguradoras O\n"
        "WHERE O.ENTCODIGO = :entCodigo AND O.MRFMESANO = :mrfMesAno\n"
        "  AND O.RSGID IN (SELECT RSGID FROM V_RESSEGURADORAS WHERE TRSCODIGO IN ('E', 'A'))\n"
        "ORDER BY O.RSGID");
}

QString SqlProvisoesLocais()
{
    QString faixas;
    // Each name brings its own leading comma, so the list can follow K.RSSNOME directly.
    for (const TFaixaProvisao &f : FaixasProvisao)
        faixas += QStringLiteral(", O.") + QLatin1String(f.Campo);
    return QStringLiteral("SELECT O.ENTCODIGO, O.MRFMESANO, O.RSGID, K.RSSNOME%1\n"
                          "FROM RessegKervo K\n"
                          "INNER JOIN OPERACAORESSEGURADORAS O ON K.RSSID = O.RSSID\n"
                          "WHERE O.entCodigo = :entCodigo AND O.mrfMesAno = :mrfMesAno AND K.trsCodigo = 'L'\n"
                          "ORDER BY K.RSSNOME")
        .arg(faixas);
}

void PreparaProvisoes(vek::data::DataSet &ds)
{
    ds.setUpdateTable(QStringLiteral("OperacaoResseguradoras"));
    ds.setKeyFields(QStringLiteral("ENTCODIGO;MRFMESANO;RSGID"));
    // Keeps Total from being added twice when the field already exists.
    if (!ds.findField(QStringLiteral("Total")))
        ds.addCalculatedField(QStringLiteral("Total"), vek::FieldType::Float);
    ds.onCalcFields = [](vek::data::DataSet &d) {
        d.fieldByName(QStringLiteral("Total")).setValue(QVariant::fromValue(TotalFaixas(d)));
    };
    // An earlier afterOpen handler is kept and runs after the read-only flags are set, so it has
    // the last word.
    const auto soLeitura = ds.afterOpen;
    ds.afterOpen = [soLeitura](vek::data::DataSet &d) {
        for (vek::data::Field *f : d.fields())
            f->setReadOnly(!CampoDeFaixa(f->fieldName()));
        if (soLeitura)
            soLeitura(d);
    };
}

vek::text::Decimal TotalFaixas(const vek::data::DataSet &ds)
{
    // As decimals, bands of 0.10 and 0.20 add up to exactly 0.30, which binary floating point
    // would miss.
    vek::text::Decimal total;
    for (const TFaixaProvisao &f : FaixasProvisao)
        total += vek::sql::toDecimal(ds.fieldByName(QLatin1String(f.Campo)).value());
    return total;
}

// The left joins keep a guarantee in the list even when its bank or currency has no match.
QString SqlGarantias()
{
    return QStringLiteral("SELECT G.*, B.bncNome, B.bncNumero, M.moeSimbolo\n"
                          "FROM ProvisoesGarantidas G\n"
                          "LEFT JOIN Bancos B ON B.bncID = G.BNCID\n"
                          "LEFT JOIN Moedas M ON M.moeCodigo = G.MOECODIGO\n"
                          "WHERE G.ENTCODIGO = :ENTCODIGO AND G.MRFMESANO = :MRFMESANO AND G.RSGID = :RSGID "
                          "AND G.PRCTIPO = :prcTipo\n"
                          "ORDER BY G.PRCID");
}

QString SqlExcluiGarantia()
{
    return QStringLiteral("DELETE FROM ProvisoesGarantidas WHERE MRFMESANO = :MRFMESANO AND ENTCODIGO = :ENTCODIGO "
                          "AND RSGID = :RSGID AND PRCID = :PRCID");
}

int ProximoPRCID(vek::sql::Connection &conexao)
{
    // MAX of no rows is null, and null read as a number is 0.
    return conexao.scalar(QStringLiteral("SELECT MAX(prcID) + 1 AS codigo FROM ProvisoesGarantidas")).toInt();
}

// The bank is checked first, so with both missing only BNCID is reported. A bank id of 0 passes,
// while an empty currency code counts as missing.
TFaltaGarantia VerificaGarantia(const QVariant &bncID, const QVariant &moeCodigo)
{
    if (!bncID.isValid() || bncID.isNull())
        return {QStringLiteral("BNCID"), QString::fromUtf8(MsgSemBanco)};
    if (!moeCodigo.isValid() || moeCodigo.isNull() || moeCodigo.toString().isEmpty())
        return {QStringLiteral("MOECODIGO"), QString::fromUtf8(MsgSemMoeda)};
    return {};
}
