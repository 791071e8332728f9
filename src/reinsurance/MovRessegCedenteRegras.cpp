/*
 * Builds the SQL and the checks behind the quarterly movements per ceding company, for local and
 * foreign currency alike. The functions that touch the movement table take a TMovRessegCedente,
 * which names the table and tells whether its rows carry a currency. CedenteRepetido expects a
 * ceding company to be filled in, so VerificaMovResseg belongs before it.
 */
#include "reinsurance/MovRessegCedenteRegras.h"

#include "platform/sql/Connection.h"

namespace movresseg_detail {

// Judged on the trimmed text: blanks count as empty, while the number 0 gives "0" and counts as
// filled.
bool Vazio(const QVariant &v)
{
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

} // namespace movresseg_detail

QString SqlCedentes()
{
    return QStringLiteral("SELECT o.RSsID, rs.rssnome\n"
                          "  FROM OPERACAORESSEGURADORAS o, ressegkervo rs\n"
                          " WHERE o.entCodigo = :entCodigo\n"
                          "   AND o.mrfMesAno = :mrfMesAno\n"
                          "   AND o.rssid = rs.rssid\n"
                          " ORDER BY rs.rssnome");
}

// Looks at the first RSsID of the list and relies on scalar giving Null when there is no row.
bool ExistemCedentes(vek::sql::Connection &conexao, const QString &empresa, QDate mes)
{
    return !conexao
                .scalar(SqlCedentes(), {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("mrfMesAno"), mes}})
                .isNull();
}

QString SqlListaMovResseg(const TMovRessegCedente &m)
{
    QString sql = QStringLiteral("SELECT M.*, R.rssnome%1\n"
                                 "  FROM %2 M\n"
                                 " INNER JOIN RessegKervo R ON R.rssid = M.Rssid\n")
                      .arg(m.EmMoeda ? QStringLiteral(", Mo.moeSimbolo") : QString(), QLatin1String(m.Tabela));
    // Goes with the Mo.moeSimbolo column above, which cannot be selected without this join.
    if (m.EmMoeda)
        sql += QStringLiteral(" INNER JOIN Moedas Mo ON Mo.moeCodigo = M.moeCodigo\n");
    return sql + QStringLiteral(" WHERE M.Entcodigo = :entCodigo AND M.mrfmesano = :mrfMesAno\n"
                                " ORDER BY R.rssnome");
}

// A table name cannot be a bound parameter, so it is put into the text; the key values stay bound.
QString SqlExclusaoMovResseg(const TMovRessegCedente &m)
{
    return QStringLiteral("DELETE FROM %1 WHERE Entcodigo = :Entcodigo AND Rssid = :Rssid AND mrfmesano = :mrfmesano")
        .arg(QLatin1String(m.Tabela));
}

QString RotuloPeriodo(QDate mes)
{
    static const char *const trimestres[] = {"Período: Janeiro à Março de ", "Período: Abril à Junho de ",
                                             "Período: Julho à Setembro de ", "Período: Outubro à Dezembro  de "};
    if (!mes.isValid() || mes.month() % 3 != 0)
        return QStringLiteral("Período:");
    // The test above lets through only months 3, 6, 9 and 12, so the index stays between 0 and 3:
    // June gives 6 / 3 - 1 = 1, "Abril à Junho".
    return QString::fromUtf8(trimestres[mes.month() / 3 - 1]) + QString::number(mes.year());
}

TFalhaMovResseg VerificaMovResseg(const TMovRessegCedente &m, const TValoresMovResseg &v)
{
    using movresseg_detail::Vazio;
    if (Vazio(v.Cedente))
        return {QStringLiteral("Rssid"), QStringLiteral("O campo \"Cedente\" não foi preenchido.")};
    if (m.EmMoeda && Vazio(v.Moeda))
        return {QStringLiteral("moeCodigo"), QStringLiteral("O campo \"Moeda\" não foi preenchido.")};
    if (Vazio(v.Premios))
        return {QStringLiteral("MrcPremios"), QStringLiteral("O campo \"Prêmios\" não foi preenchido.")};
    if (Vazio(v.Comissao))
        return {QStringLiteral("MrcComissao"), QStringLiteral("O campo \"Comissão\" não foi preenchido.")};
    if (Vazio(v.Indenizacao))
        return {QStringLiteral("MrcIndenizacao"), QStringLiteral("O campo \"Indenização\" não foi preenchido.")};
    return {};
}

bool CedenteRepetido(vek::sql::Connection &conexao, const TMovRessegCedente &m, const QString &empresa, QDate mes,
                     const QVariant &rssid, const QVariant &rssidProprio)
{
    // An edited row that keeps its ceding company needs no query. Stored 12 and chosen 12 ends
    // here; stored 12 and chosen 15 goes on to look for a row with 15, as does any insert.
    if (!rssidProprio.isNull() && rssidProprio.isValid() && rssidProprio.toLongLong() == rssid.toLongLong())
        return false;
    return !conexao
                .scalar(QStringLiteral("SELECT 1 FROM %1\n"
                                       " WHERE Entcodigo = :entCodigo AND mrfmesano = :mrfMesAno AND Rssid = :Rssid")
                            .arg(QLatin1String(m.Tabela)),
                        {{QStringLiteral("entCodigo"), empresa},
                         {QStringLiteral("mrfMesAno"), mes},
                         {QStringLiteral("Rssid"), rssid}})
                .isNull();
}
