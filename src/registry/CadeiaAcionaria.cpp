/*
 * Walks the shareholding links of a company for one month, starting from person 0, and returns the
 * persons reached as text ids. The same recursive walk serves both directions; only the statement
 * differs in which column it filters and which it returns. The two global list pointers start as
 * null and are defined here for the reports to share.
 */
#include "registry/CadeiaAcionaria.h"

#include "platform/sql/Query.h"
#include "platform/sql/Values.h"

#include <functional>

TListaCadeia *ListaAcionistas = nullptr;
TListaCadeia *ListaParticipadas = nullptr;

QStringList ConjuntoCadeia(vek::sql::Connection &conexao, const QString &empresa, QDate mes, bool acionistas)
{
    const QString sql = acionistas ? QStringLiteral("SELECT pesIDAcionista FROM ParticipacoesAcionarias\n"
                                                    "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno\n"
                                                    "AND pesIDParticipada = :pesID\n"
                                                    "ORDER BY 1")
                                   : QStringLiteral("SELECT pesIDParticipada FROM ParticipacoesAcionarias\n"
                                                    "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno\n"
                                                    "AND pesIDAcionista = :pesID\n"
                                                    "ORDER BY 1");
    // Starting with "0" also keeps a link that leads back to the company from being walked again.
    QStringList cadeia{QStringLiteral("0")};
    std::function<void(qint64)> expande = [&](qint64 pesID) {
        // The ids are gathered first and the query ends with its scope, so no statement stays open
        // while the recursion goes deeper.
        QList<qint64> ligados;
        {
            vek::sql::Query q(conexao, sql);
            q.bind(QStringLiteral("entCodigo"), empresa, vek::FieldType::String)
                .bind(QStringLiteral("mrfMesAno"), mes, vek::FieldType::Date)
                .bind(QStringLiteral("pesID"), pesID, vek::FieldType::Integer);
            q.exec();
            while (q.next())
                ligados << vek::sql::toInt(q.value(0));
        }
        for (qint64 id : std::as_const(ligados)) {
            const QString texto = QString::number(id);
            // This test also ends circular holdings: with links 0 to 5, 5 to 7 and 7 to 5, the
            // result is "0", "5", "7".
            if (!cadeia.contains(texto)) {
                cadeia << texto;
                expande(id);
            }
        }
    };
    expande(0);
    return cadeia;
}
