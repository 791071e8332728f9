#include "frame/VerificaBase.h"

#include "frame/ExecutaComProgresso.h"
#include "frame/Global.h"
#include "frame/Principal.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Rebuild.h"
#include "platform/system/Files.h"

#include <QDir>
#include <sqlite3.h>
#include <utility>

namespace verificabase_detail {

// The file of the program's connection, whatever name it was given.
bool BaseTrabalho(const QString &arquivo)
{
    return ConexaoBase && vek::system::sameFile(arquivo, ConexaoBase->databaseName());
}

const QString ConselhoRecuperar =
    QStringLiteral("Recupere o backup mais recente da base (menu Arquivo > Backup > Recuperar...).");
const QString ConselhoReconstruir =
    QStringLiteral("Todas as tabelas puderam ser lidas por inteiro: a seguir o sistema oferece reconstruir a base numa "
                   "cópia dela, feita a partir das tabelas.");

// The advice while a way back already under way says what follows (ConselhoDano).
QString &ConselhoEmVigor()
{
    static QString conselho;
    return conselho;
}

// Whether the rebuild comes next: every table reads whole (read once for a
// file as it is, with its progress shown when it takes long).
bool TabelasInteiras(const QString &arquivo)
{
    bool inteiras = false;
    ExecutaComProgresso(QStringLiteral("Lendo as tabelas do arquivo %1...").arg(QDir::toNativeSeparators(arquivo)),
                        [&](const vek::sql::CheckProgress &) { inteiras = vek::sql::tablesReadWhole(arquivo); });
    return inteiras;
}

// The working database gets the advice to restore and the offer to do it;
// any other file (an archive, a distribution) the plain sentence.
const bool TratamentoInstalado = [] {
    vek::sql::DamageHandler tratamento;
    // The advice by what the check found (achados also holds the engine's
    // words of the statement that met the damage).
    tratamento.message = [](const QString &arquivo, const QString &achados) {
        if (!BaseTrabalho(arquivo))
            return QString();
        return MensagemBaseDanificada(arquivo, achados);
    };
    tratamento.found = [](const QString &arquivo) {
        if (TServicosPrincipal *principal = Principal(); principal && BaseTrabalho(arquivo))
            principal->BaseDanificada(arquivo);
    };
    vek::sql::setDamageHandler(std::move(tratamento));
    return true;
}();

// The program's checks show their progress (vek::sql::runCheck).
const bool ExecucaoInstalada = [] {
    vek::sql::setCheckRunner([](const QString &arquivo, vek::sql::CheckDepth profundidade) {
        vek::sql::DatabaseCheck r;
        ExecutaComProgresso(QStringLiteral("Verificando o arquivo %1...").arg(QDir::toNativeSeparators(arquivo)),
                            [&](const vek::sql::CheckProgress &progresso) {
                                r = vek::sql::checkDatabase(arquivo, profundidade, progresso);
                            });
        return r;
    });
    return true;
}();

} // namespace verificabase_detail

QString MensagemBaseDanificada(const QString &arquivo, const QString &achados, const QString &conselho,
                               vek::sql::FileUse uso)
{
    using namespace verificabase_detail;
    const QString recomendacao = !conselho.isEmpty()                                   ? conselho
                                 : !ConselhoEmVigor().isEmpty() && BaseTrabalho(arquivo) ? ConselhoEmVigor()
                                 : TabelasInteiras(arquivo)                              ? ConselhoReconstruir
                                                                                         : ConselhoRecuperar;
    return vek::sql::withDetail(
        (uso == vek::sql::FileUse::ReadOnly
             ? QStringLiteral("A base de dados %1 está danificada ou não é uma base de dados válida. O sistema só a "
                              "lê: nada foi gravado nela.\n")
             : QStringLiteral("A base de dados %1 está danificada ou não é uma base de dados válida. Para não agravar "
                              "o dano, nada mais será gravado nela.\n"))
                .arg(QDir::toNativeSeparators(arquivo))
            + recomendacao,
        vek::sql::firstFindings(achados));
}

ConselhoDano::ConselhoDano(const QString &conselho) : anterior_(verificabase_detail::ConselhoEmVigor())
{
    verificabase_detail::ConselhoEmVigor() = conselho;
}

ConselhoDano::~ConselhoDano()
{
    verificabase_detail::ConselhoEmVigor() = anterior_;
}

QString PerguntaRecuperaBackup()
{
    return QStringLiteral("Deseja recuperar um backup da base de dados agora?\nSem uma base de dados em bom estado o "
                          "sistema será finalizado.\nO que foi digitado depois do backup recuperado ficará só na base "
                          "danificada, que será guardada ao lado da recuperada.");
}

vek::sql::DamagedDatabaseError ArquivoDanificado(const QString &arquivo, const QString &achados, const QString &conselho,
                                                 vek::sql::FileUse uso)
{
    vek::sql::DamagedDatabaseError erro = vek::sql::damagedDatabase(arquivo, achados, QString(), uso);
    if (conselho.isEmpty())
        return erro;
    return vek::sql::DamagedDatabaseError(MensagemBaseDanificada(arquivo, achados, conselho, uso), arquivo);
}

void VerificaBaseIntegra(const vek::sql::Connection &db, vek::sql::CheckDepth profundidade)
{
    VerificaArquivoBase(db.databaseName(), profundidade);
}

void VerificaArquivoBase(const QString &arquivo, vek::sql::CheckDepth profundidade, const QString &conselho)
{
    const vek::sql::DatabaseCheck verificacao = vek::sql::runCheck(arquivo, profundidade);
    // Damage a statement met stays, whatever a check of the file finds now.
    if (verificacao.damaged || vek::sql::isDamaged(arquivo))
        throw ArquivoDanificado(arquivo, verificacao.problem, conselho);
    // Pages the disk refused say nothing of the file: nothing is marked, and
    // the next action reads it again.
    if (verificacao.unreadable)
        throw vek::sql::unreadableDatabase({arquivo}, verificacao.problem);
    // Whatever would use it now would wait for the lock as long again.
    if (verificacao.inUse)
        throw vek::DatabaseError(MensagemArquivoEmUso(arquivo, verificacao.problem), QString(), SQLITE_BUSY);
}

QString MensagemArquivoEmUso(const QString &arquivo, const QString &detalhe)
{
    return vek::sql::withDetail(QStringLiteral("Não foi possível verificar o arquivo %1. %2")
                                    .arg(QDir::toNativeSeparators(arquivo), vek::sql::errorSentence(SQLITE_BUSY, detalhe)),
                                detalhe);
}
