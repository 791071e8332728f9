/*
 * Runs a compaction and words its failure for the user. CompactaBase passes on the engine's
 * result; when that is not ok, MensagemCompactacaoFalhou sets the caller's first line over the
 * text CausaCompactacao picks from the result's failure code. An empty cause, given for None and
 * InUse, is what makes the message suppose another user on the file.
 */
#include "database/Compactacao.h"

#include "frame/ExecutaComProgresso.h"
#include "frame/VerificaBase.h"
#include "platform/core/Exception.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/sql/Errors.h"

#include <QDir>
#include <QFileInfo>

vek::sql::CompactionResult CompactaBase(const QString &base, const QString &backup)
{
    // Filled by the lambda, which holds r, base and backup by reference: all three must live until
    // the work has ended.
    vek::sql::CompactionResult r;
    ExecutaComProgresso(QStringLiteral("Reorganizando a base de dados %1...").arg(QDir::toNativeSeparators(base)),
                        [&](const vek::sql::CheckProgress &progresso) {
                            r = vek::sql::compactInPlace(base, backup, progresso);
                        });
    return r;
}

const QString FalhaReorganizacao = QStringLiteral("Não foi possível gerar a reorganização da base de dados.");
const QString FalhaBackupDados = QStringLiteral("Não foi possível gerar o backup de dados.");

QString CausaCompactacao(const QString &base, const vek::sql::CompactionResult &r)
{
    using vek::sql::Failure;
    const QString pasta = QFileInfo(base).absolutePath();
    const QString copia = QStringLiteral("a cópia compactada da base de dados");
    switch (r.failure()) {
    case Failure::None:
    case Failure::InUse:
        return {};
    case Failure::DiskFull:
        return vek::sql::writeFailureMessage(Failure::DiskFull, copia, pasta, r.engineText,
                                             QStringLiteral(", onde ela ocupa até o tamanho da base"));
    case Failure::DiskError:
        return vek::sql::writeFailureMessage(r.failure(), copia, pasta, r.engineText);
    case Failure::ReadOnly:
    case Failure::CannotOpen:
        // Said by the compaction itself: the copy's folder, or why the file
        // could not be held (a folder shared by several users, the lock file).
        return r.problem.isEmpty() ? vek::sql::writeFailureMessage(r.failure(), copia, pasta, r.engineText) : r.problem;
    case Failure::Damaged:
        // Said as any damage found: the file is marked when the check finds it so.
        try {
            // Called for its exception, whose message becomes the cause. When the check passes
            // instead, the break leads to the messages below the switch.
            VerificaArquivoBase(base, vek::sql::CheckDepth::Full);
        } catch (const vek::Exception &e) {
            return e.message();
        }
        break;
    default:
        break;
    }
    // A rename the system refused once the copy was written.
    if (r.systemError != 0)
        return vek::sql::writeFailureMessage(r.failure(), copia, pasta, r.engineText);
    // The general answer, for a failure without a case of its own or damage the full check did not
    // confirm, when the system reported no error number either.
    return vek::sql::withDetail(QStringLiteral("A base de dados recusou a compactação."), r.engineText);
}

QString MensagemCompactacaoFalhou(const QString &primeiraLinha, const QString &base,
                                  const vek::sql::CompactionResult &r)
{
    const QString causa = CausaCompactacao(base, r);
    return primeiraLinha + QLatin1Char('\n')
           + (causa.isEmpty() ? QStringLiteral("Pode ser que outro usuário tenha se conectado a base.") : causa);
}
