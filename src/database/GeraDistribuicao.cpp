/*
 * Builds a distribution database under a provisional name and moves it to its final name once
 * complete. The new table, the version and the change rows go in one transaction; the rule base is
 * compiled after that commit, on the final rows. An error between the copy and the close deletes
 * the provisional file.
 */
#include "database/GeraDistribuicao.h"

#include "platform/core/Exception.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Loader.h"
#include "platform/sql/Query.h"
#include "validation/ValidaRegras.h"

#include <QFile>

void GeraDistribuicao(const QString &base, const QString &destino, double versao, const QString &alteracoes)
{
    const QString provisorio = destino + QStringLiteral(".building");
    // QFile::copy does not overwrite, so a leftover of an interrupted run would make the copy
    // fail.
    QFile::remove(provisorio);
    if (!QFile::copy(base, provisorio))
        throw vek::Exception(QStringLiteral("Não foi possível copiar %1 para %2").arg(base, provisorio));
    // The copy takes over the permissions of base; a read-only one could not be written below.
    QFile(provisorio).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    try {
        vek::sql::Connection c;
        c.open(provisorio);
        {
            vek::sql::Transaction transacao(c);
            // The change files go in name order, not parents first.
            c.executeScript(QStringLiteral("PRAGMA defer_foreign_keys = ON"));
            // Only distributions carry statements; the working database has no such table.
            c.execute(QStringLiteral("CREATE TABLE ComandosSQL (qryComando TEXT COLLATE NOCASE, "
                                     "qryMomento VARCHAR(1) COLLATE NOCASE, qryOrdem INTEGER)"));
            c.execute(QStringLiteral("UPDATE CONSTS SET cntVersaoTabelasFixas = :versao"), {{QStringLiteral("versao"), versao}});
            if (!alteracoes.isEmpty()) // last, so that a change may touch CONSTS too
                vek::sql::loadRows(c, alteracoes, {}, vek::sql::ExistingRows::Update);
            transacao.commit();
        }
        CompilaBaseRegras(c);
        c.close();
    } catch (...) {
        QFile::remove(provisorio);
        throw;
    }
    // QFile::rename refuses an existing target, so the old distribution goes first.
    QFile::remove(destino);
    if (!QFile::rename(provisorio, destino))
        throw vek::Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(destino));
}
