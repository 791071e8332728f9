/*
 * Swaps a database file for a copy built from it, once both have been proven. replaceInPlace keeps
 * a fixed order: hold the file, prove the source, write the copy, prove the copy, confirm that the
 * source has not changed, rename. The plan worked out while proving the source is the one the
 * maker applies, and the rows counted in the copy go into the result. removeInPlaceLeftovers
 * clears away what an interrupted run left behind.
 */
#include "platform/sql/InPlace.h"

#include "platform/sql/Compaction.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Rebuild.h"
#include "platform/sql/ReplacementProof.h"
#include "platform/system/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <cstring>
#include <sqlite3.h>

namespace vek::sql {

namespace inplace_detail {

// SQLite names a rollback journal after its database, so a stale one could be rolled back into a
// new file at the same path. That is why each removal of a copy removes this as well.
QString journal(const QString &file)
{
    return file + QStringLiteral("-journal");
}

// Why the copy could not be written, in the user's words.
QString copyFailureMessage(int rc, const CopyMaking &copy, const QString &folder, const QString &engine)
{
    switch (failureOf(rc)) {
    case Failure::DiskFull:
    case Failure::DiskError:
    case Failure::ReadOnly:
    case Failure::CannotOpen:
        return writeFailureMessage(failureOf(rc), QStringLiteral("a ") + copy.what, folder, engine,
                                   QStringLiteral(", onde ela ocupa até o tamanho da base"));
    // A duplicate key or a broken reference is put down to the versions chosen, so these two
    // messages send the user back to the choices and not to the disk.
    case Failure::Duplicate:
        return withDetail(QStringLiteral("Um índice único encontrou duas linhas com a mesma chave na %1: é preciso "
                                         "escolher de novo a versão que fica.")
                              .arg(copy.what),
                          firstFindings(engine));
    case Failure::Reference:
        return withDetail(QStringLiteral("Uma versão escolhida deixa uma linha da %1 sem o registro a que ela se "
                                         "refere: é preciso escolher de novo a versão que fica.")
                              .arg(copy.what),
                          firstFindings(engine));
    default:
        return withDetail(QStringLiteral("Não foi possível fazer a %1 (%2).").arg(copy.what, QDir::toNativeSeparators(copy.path)),
                          firstFindings(engine));
    }
}

} // namespace inplace_detail

InPlaceResult replaceInPlace(const QString &database, const CopyMaking &copy, const QString &keep,
                             const QList<ConflictChoice> &choices, const CheckProgress &progress)
{
    using namespace inplace_detail;
    InPlaceResult r;
    const auto avanca = [&progress](double feito) {
        if (progress)
            progress(feito);
    };
    // Left by a replacement that was interrupted.
    QFile::remove(copy.path);
    QFile::remove(journal(copy.path));

    // A file someone else has open is not renamed under them, and nobody
    // opens it or commits into it until it is replaced.
    FileHold hold(database);
    if (!hold.held()) {
        // A hold refused without a code still has to report one, as 0 would read as a failed
        // rename.
        r.code = hold.code() != 0 ? hold.code() : SQLITE_BUSY;
        r.problem = hold.problem();
        return r;
    }

    // Whatever fails leaves nothing beside the file.
    const auto limpa = qScopeGuard([&r, &copy] {
        // Locals die in reverse order, so this runs after prova is gone and while hold still
        // stands. Declared above hold, it would delete the copy only after the file was released.
        if (!r.ok) {
            QFile::remove(copy.path);
            QFile::remove(journal(copy.path));
        }
    });
    ReplacementProof prova(database, copy.what, choices, copy.indexesBuiltAnew);
    const auto falhou = [&r, &prova] {
        r.code = prova.code();
        r.problem = prova.problem();
        r.engineText = prova.engineText();
        r.conflicts = prova.plan().uncovered;
        return r;
    };
    if (!prova.source(hold, [&avanca](double feito) { avanca(0.3 * feito); }))
        return falhou();
    avanca(0.3);

    QString engine;
    if (const int rc = copy.make(database, copy.path, prova.plan(), engine); rc != SQLITE_OK) {
        r.code = rc;
        r.engineText = engine;
        r.problem = copyFailureMessage(rc, copy, QFileInfo(database).absolutePath(), engine);
        return r;
    }
    avanca(0.55);

    // The source check fills 0 to 0.3 of the progress and this one 0.55 to 0.9: halfway through it
    // reports 0.55 + 0.35 * 0.5 = 0.725.
    if (!prova.copy(copy.path, [&avanca](double feito) { avanca(0.55 + 0.35 * feito); }))
        return falhou();
    // Filled before the last two steps, so a failed result may still carry rows and leftOut; only
    // ok tells success.
    r.rows = prova.rows();
    r.leftOut = prova.plan().leftOut;
    avanca(0.97);

    // Asked right before the rename: a write made during the copying would be absent from the copy
    // and lost with the swap.
    if (!prova.unchanged(hold))
        return falhou();
    // A nonzero return is the system's error number. code stays 0 here, which tells a failed
    // rename from an engine failure.
    if (const int error = system::replaceKeeping(database, copy.path, keep)) {
        r.systemError = error;
        r.engineText = QString::fromLocal8Bit(std::strerror(error));
        r.problem = systemWriteFailureMessage(error, QStringLiteral("a ") + copy.what, QFileInfo(database).absolutePath());
        return r;
    }
    avanca(1.0);
    r.ok = true;
    return r;
}

void removeInPlaceLeftovers(const QString &database)
{
    using namespace inplace_detail;
    // Another copy of the program may be making them now.
    if (!nobodyReplaces(database))
        return;
    for (const QString &copy : {compactedCopyPath(database), rebuiltCopyPath(database)}) {
        QFile::remove(copy);
        QFile::remove(journal(copy));
    }
}

} // namespace vek::sql
