/*
 * Supplies the property register with its queries, the next code, the RGI count with its question,
 * and the message that blocks a delete. The functions keep no state; those that need data run on
 * the connection they are given.
 */
#include "plans/RegrasImoveis.h"

#include "frame/Vigencia.h"
#include "plans/Vinculos.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Values.h"

namespace regrasimoveis_detail {

constexpr TVinculo VinculosImovel[] = {
    {"BensVinculados", "Este imóvel não pode ser excluído pois é um imóvel vinculado."},
    {"TrimNegociacaoImoveis", "Este imóvel não pode ser excluído pois aparece no questionário trimestral."},
    {"TrimSituacaoImoveis", "Este imóvel não pode ser excluído pois aparece no questionário trimestral."},
};

} // namespace regrasimoveis_detail

QString SqlCadImoveis()
{
    return QStringLiteral("SELECT * FROM Imoveis WHERE entCodigo = :entCodigo ORDER BY imoRGI");
}

QString SqlUFsVigentes()
{
    // The alias is empty because UFs is the only table in the query.
    return QStringLiteral("SELECT ufSigla FROM UFs WHERE ")
           + CondicaoVigente(TCatalogoVigencia::UFs, QString(), QStringLiteral(":mes"))
           + QStringLiteral(" ORDER BY ufSigla");
}

// With 7 as the largest code the result is 8, even if lower codes are free. Nothing is reserved:
// the number is taken only once the row is inserted.
int ProximoImoCodigo(vek::sql::Connection &conexao, const QString &empresa)
{
    const QVariant maior = conexao.scalar(QStringLiteral("SELECT MAX(imoCodigo) AS Codigo FROM Imoveis WHERE entCodigo = :entCodigo"),
                                          {{QStringLiteral("entCodigo"), empresa}});
    return int(vek::sql::toInt(maior)) + 1;
}

int ContaImoveisRGI(vek::sql::Connection &conexao, const QString &empresa, const QString &rgi,
                    std::optional<int> editando)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM Imoveis WHERE imoRGI = :imoRGI AND entCodigo = :entCodigo");
    vek::sql::Params p{{QStringLiteral("imoRGI"), rgi}, {QStringLiteral("entCodigo"), empresa}};
    // Without this a property being edited would count itself.
    if (editando) {
        sql += QStringLiteral(" AND imoCodigo <> :imoCodigo");
        p.append({QStringLiteral("imoCodigo"), *editando});
    }
    return conexao.scalar(sql, p).toInt();
}

// The noun carries its own spaces, so %1 and %2 stand together in the pattern. Only 1 takes the
// singular; 0 would read as plural.
QString PerguntaRGI(int quantidade)
{
    return QStringLiteral("Há %1%2com este RGI. Deseja continuar?")
        .arg(quantidade)
        .arg(quantidade == 1 ? QStringLiteral(" imóvel cadastrado ") : QStringLiteral(" imóveis cadastrados "));
}

QString VinculoImovel(vek::sql::Connection &conexao, const QString &empresa, int imoCodigo)
{
    return PrimeiroVinculo(conexao, regrasimoveis_detail::VinculosImovel, "imoCodigo", empresa, imoCodigo);
}
