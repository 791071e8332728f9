/*
 * Holds the rules of a register as free functions that keep no state: those that read the database
 * take the connection from the caller, the others work on their arguments alone. LeGrausRating
 * reads the grades of all agencies in one query, and RatingValido checks against the map it
 * returns, so testing a typed rating needs no further query.
 */
#include "reinsurance/RessegEventuaisRegras.h"

#include "frame/Global.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"

#include <QRegularExpression>

int ProximoRseID(vek::sql::Connection &conexao, const QString &empresa)
{
    // MAX over no rows is null, which toInt turns into 0, so the first number is 1. With 1, 2 and
    // 5 stored the next is 6: gaps are not filled.
    return conexao
               .scalar(QStringLiteral("SELECT MAX(rseID) AS Codigo FROM RessegEventuais WHERE entCodigo = :entCodigo"),
                       {{QStringLiteral("entCodigo"), empresa}})
               .toInt()
           + 1;
}

std::optional<QDate> LeMesAno(const QString &texto)
{
    QString t = texto;
    // An untouched mask "__/____" shrinks to "/", and "_3/2024" to "3/2024".
    t.remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    if (t.isEmpty() || t == QLatin1String("/"))
        return std::nullopt;
    static const QRegularExpression mesAno(QStringLiteral("^(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = mesAno.match(t);
    // The pattern lets "13/2024" through, but QDate(2024, 13, 1) is invalid, so it ends in the
    // same error as text that does not match.
    const QDate data = m.hasMatch() ? QDate(m.captured(2).toInt(), m.captured(1).toInt(), 1) : QDate();
    if (!data.isValid())
        throw EVekError(QString::fromUtf8(MsgMesAnoInvalido));
    return data;
}

QString FormataMesAno(QDate data)
{
    return data.isValid() ? data.toString(QStringLiteral("MM/yyyy")) : QString();
}

QString SqlPaisesSemBrasil()
{
    return QStringLiteral("SELECT * FROM Paises WHERE UCASE(paisNome) <> :pais ORDER BY paisOrdenacao");
}

bool ResseguradoraEventualOperada(vek::sql::Connection &conexao, const QString &empresa, int rseID)
{
    // A row can name the reinsurer by its rseID or, with RSSID null, by the general number: rseID
    // 7 is also looked for as RSGID 900007.
    return conexao
               .scalar(QStringLiteral("SELECT COUNT(*) FROM OperacaoResseguradoras\n"
                                      "WHERE (ENTCODIGORSGEVENT = :entCodigo AND RSEID = :rseID)\n"
                                      "   OR (ENTCODIGO = :entCodigo AND RSSID IS NULL AND RSGID = :rsgID)"),
                       {{QStringLiteral("entCodigo"), empresa},
                        {QStringLiteral("rseID"), rseID},
                        {QStringLiteral("rsgID"), BaseRsgIDEventual + rseID}})
               .toInt()
           > 0;
}

TGrausRating LeGrausRating(vek::sql::Connection &conexao)
{
    TGrausRating graus;
    vek::sql::Query q(conexao, QStringLiteral("SELECT agrID, ratDescricao FROM TiposRating ORDER BY agrID, ratID"));
    q.exec();
    while (q.next())
        graus[q.value(0).toString()] << q.value(1).toString();
    return graus;
}

bool RatingValido(const TGrausRating &graus, const QString &agrID, const QString &rating)
{
    // An agency missing from the map gives an empty list, so no rating is valid for it.
    return graus.value(agrID).contains(rating, Qt::CaseSensitive);
}

QString MsgRatingInvalido(const QString &rating)
{
    return QStringLiteral("O rating ") + rating + QStringLiteral(" não é válido para essa Agência de Rating.");
}

QString DicaRating(const QStringList &graus)
{
    return QStringLiteral("Avaliação de rating da resseguradora. \nEssa agência utiliza os seguintes códigos de "
                          "avaliação: \n")
           + graus.join(QStringLiteral(", "));
}
