/*
 * Decides whether the quadro may be opened and typed into, and supplies the number and the
 * repetition test for its rows. The queries share one pair of parameters, company and month, and
 * read the tables afresh at each call, so no state is kept between them. Nothing is written here:
 * inserting and updating are left to the caller.
 */
#include "operations/PremiosRetidos.h"

#include "platform/sql/Connection.h"

namespace {

vek::sql::Params EmpresaMesPremSinRet(const QString &empresa, QDate mes)
{
    return {{QStringLiteral("ENTCODIGO"), empresa}, {QStringLiteral("MRFMESANO"), mes}};
}

} // namespace

TAberturaNegada VerificaAberturaPremSinRet(vek::sql::Connection &conexao, const QString &empresa, QDate mes)
{
    const QVariant abRamo = conexao.scalar(QStringLiteral("select entAbRamo from entidades "
                                                          "WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO"),
                                           EmpresaMesPremSinRet(empresa, mes));
    // A missing entity row, a null and a blank entAbRamo all stop here, before the groups are
    // looked up, so the user gets one message at a time.
    if (abRamo.isNull() || abRamo.toString().trimmed().isEmpty())
        return {QStringLiteral("No Quadro 1 - Dados Cadastrais - Dados Básicos no campo \"Prêmios Sinistros Retidos - "
                               "Abertura Por\" \nas opções Ramo e Região tem que ser selecionadas !"),
                false};
    const QVariant grupo = conexao.scalar(QStringLiteral("SELECT 1 FROM GRUPOSOPERACAO "
                                                         "WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO"),
                                          EmpresaMesPremSinRet(empresa, mes));
    if (grupo.isNull())
        return {QStringLiteral("A empresa não possui os Grupos em que Opera selecionados, favor preencher em Dados "
                               "Cadastrais"),
                true};
    return {};
}

TAberturaPremSinRet LeAberturaPremSinRet(vek::sql::Connection &conexao, const QString &empresa, QDate mes)
{
    // A column name cannot be a bound parameter, so it goes into the text; it comes from the two
    // literals below. No row or a null becomes an empty string, which differs from S and counts as
    // false.
    const auto marca = [&](const char *coluna) {
        return conexao
                   .scalar(QStringLiteral("select %1 from entidades where entcodigo = :ENTCODIGO and mrfMesAno = :MRFMESANO")
                               .arg(QLatin1String(coluna)),
                           EmpresaMesPremSinRet(empresa, mes))
                   .toString()
                   .trimmed()
                   .compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
    };
    return {marca("entAbRamo"), marca("entAbRegiao")};
}

std::array<bool, 7> ValoresHabilitadosPremSinRet(bool porRegiao)
{
    if (porRegiao)
        return {true, true, true, true, true, true, true};
    // Positions 1, 3 and 5 of ColunasValoresPremSinRet are psrreg2, psrsinret and psrrvnereg2; the
    // two arrays must keep the same order.
    return {false, true, false, true, false, true, false};
}

int ProximoPsrId(vek::sql::Connection &conexao, const QString &empresa, QDate mes)
{
    // With no rows max gives null, which toInt turns into 0, hence 1. With 1, 2 and 5 stored the
    // result is 6: gaps are not filled.
    return conexao
               .scalar(QStringLiteral("select max(psrId) from PremiosSinistrosRetidos "
                                      "where entCodigo = :ENTCODIGO and mrfMesAno = :MRFMESANO"),
                       EmpresaMesPremSinRet(empresa, mes))
               .toInt() +
           1;
}

bool PremSinRetRepetido(vek::sql::Connection &conexao, const QString &empresa, QDate mes, const QString &graCodigo,
                        const QString &ramCodigo, bool porRamo, const QVariant &psrIdProprio)
{
    vek::sql::Params p = EmpresaMesPremSinRet(empresa, mes);
    p.append({QStringLiteral("graCodigo"), graCodigo});
    QString sql = QStringLiteral("select 1 from PremiosSinistrosRetidos "
                                 "where entCodigo = :ENTCODIGO and mrfMesAno = :MRFMESANO and graCodigo = :graCodigo");
    if (porRamo) {
        // A null never satisfies an equality in SQL, so coalesce lets a row without a line match
        // an empty argument.
        sql += QStringLiteral(" and coalesce(ramCodigo, '') = :ramCodigo");
        p.append({QStringLiteral("ramCodigo"), ramCodigo});
    }
    // Without this exclusion an edited row saved with its group unchanged would find itself and
    // count as repeated.
    if (!psrIdProprio.isNull() && psrIdProprio.isValid()) {
        sql += QStringLiteral(" and psrId <> :psrId");
        p.append({QStringLiteral("psrId"), psrIdProprio});
    }
    return !conexao.scalar(sql, p).isNull();
}
