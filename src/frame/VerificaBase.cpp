#include "frame/VerificaBase.h"

#include "frame/Global.h"
#include "platform/sql/Connection.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/sql/Errors.h"

#include <QDir>
#include <QStringList>

namespace verificabase_detail {

// The check lists up to a hundred damaged pages; a few say enough.
constexpr int LinhasDetalhe = 5;

} // namespace verificabase_detail

QString MensagemBaseDanificada(const QString &arquivo, const QString &achados, const QString &conselho)
{
    QStringList linhas = achados.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (linhas.size() > verificabase_detail::LinhasDetalhe) {
        linhas = linhas.mid(0, verificabase_detail::LinhasDetalhe);
        linhas << QStringLiteral("...");
    }
    return vek::sql::withDetail(
        QStringLiteral("A base de dados %1 está danificada ou não é uma base de dados válida. Para não agravar o "
                       "dano, nada foi gravado nela nem copiado dela.\n")
                .arg(QDir::toNativeSeparators(arquivo))
            + (conselho.isEmpty() ? QStringLiteral("Recupere o backup mais recente da base "
                                                   "(menu Arquivo > Backup > Recuperar...).")
                                  : conselho),
        linhas.join(QLatin1Char('\n')));
}

void VerificaBaseIntegra(const vek::sql::Connection &db)
{
    VerificaArquivoBase(db.databaseName());
}

void VerificaArquivoBase(const QString &arquivo)
{
    const vek::sql::DatabaseCheck verificacao = vek::sql::checkDatabase(arquivo);
    if (verificacao.damaged)
        throw EVek(MensagemBaseDanificada(arquivo, verificacao.problem));
}
