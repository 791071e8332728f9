#include "frame/VerificaBase.h"

#include "frame/Global.h"
#include "frame/Principal.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace verificabase_detail {

// The check lists up to a hundred damaged pages; a few say enough.
constexpr int LinhasDetalhe = 5;

// The file of the program's connection, whatever name it was given.
bool BaseTrabalho(const QString &arquivo)
{
    if (!ConexaoBase)
        return false;
    const QFileInfo a(arquivo), b(ConexaoBase->databaseName());
    const QString ca = a.canonicalFilePath(), cb = b.canonicalFilePath();
    return ca.isEmpty() || cb.isEmpty() ? a.absoluteFilePath() == b.absoluteFilePath() : ca == cb;
}

// The working database gets the advice to restore and the offer to do it;
// any other file (an archive, a distribution) the plain sentence.
const bool TratamentoInstalado = [] {
    vek::sql::DamageHandler tratamento;
    tratamento.message = [](const QString &arquivo, const QString &achados) {
        return BaseTrabalho(arquivo) ? MensagemBaseDanificada(arquivo, achados) : QString();
    };
    tratamento.found = [](const QString &arquivo) {
        if (TServicosPrincipal *principal = Principal(); principal && BaseTrabalho(arquivo))
            principal->BaseDanificada(arquivo);
    };
    vek::sql::setDamageHandler(std::move(tratamento));
    return true;
}();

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
                       "dano, nada mais será gravado nela.\n")
                .arg(QDir::toNativeSeparators(arquivo))
            + (conselho.isEmpty() ? QStringLiteral("Recupere o backup mais recente da base "
                                                   "(menu Arquivo > Backup > Recuperar...).")
                                  : conselho),
        linhas.join(QLatin1Char('\n')));
}

QString PerguntaRecuperaBackup()
{
    return QStringLiteral("Deseja recuperar um backup da base de dados agora?\nSem uma base de dados em bom estado o "
                          "sistema será finalizado.");
}

void VerificaBaseIntegra(const vek::sql::Connection &db, vek::sql::CheckDepth profundidade)
{
    VerificaArquivoBase(db.databaseName(), profundidade);
}

void VerificaArquivoBase(const QString &arquivo, vek::sql::CheckDepth profundidade)
{
    const vek::sql::DatabaseCheck verificacao = vek::sql::checkDatabase(arquivo, profundidade);
    // Damage a statement met stays, whatever a check of the file finds now.
    if (verificacao.damaged || vek::sql::isDamaged(arquivo))
        throw vek::sql::damagedDatabase(arquivo, verificacao.problem);
    // Pages the disk refused say nothing of the file: nothing is marked, and
    // the next action reads it again.
    if (verificacao.unreadable)
        throw vek::sql::unreadableDatabase({arquivo}, verificacao.problem);
}
