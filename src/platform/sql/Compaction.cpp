#include "platform/sql/Compaction.h"

#include "platform/sql/DatabaseFile.h"
#include "platform/sql/Functions.h"
#include "platform/sql/InPlace.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace vek::sql {

namespace compaction_detail {

QString journal(const QString &target)
{
    return target + QStringLiteral("-journal");
}

} // namespace compaction_detail

Failure CompactionResult::failure() const
{
    return code != 0 ? failureOf(code) : systemError != 0 ? systemFailure(systemError) : Failure::None;
}

CompactionResult compactDatabase(const QString &source, const QString &target)
{
    using namespace compaction_detail;
    if (QFileInfo::exists(target))
        return {SQLITE_ERROR, QStringLiteral("output file already exists"), 0, {}};
    QFile::remove(journal(target));

    CompactionResult result;
    sqlite3 *h = nullptr;
    // A handle of the engine's own, as the program's connections are: an
    // index or a view may use the program's functions.
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        result.code = h ? sqlite3_extended_errcode(h) : SQLITE_NOMEM;
        result.engineText = QString::fromUtf8(h ? sqlite3_errmsg(h) : "out of memory");
    } else {
        sqlite3_busy_timeout(h, 5000);
        registerJetFunctions(h);
        sqlite3_stmt *st = nullptr;
        int rc = sqlite3_prepare_v2(h, "VACUUM INTO ?1", -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            const QByteArray nome = target.toUtf8();
            sqlite3_bind_text(st, 1, nome.constData(), int(nome.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(st);
        }
        if (rc != SQLITE_OK && rc != SQLITE_DONE) {
            result.code = sqlite3_extended_errcode(h);
            if (result.code == SQLITE_OK)
                result.code = rc;
            result.engineText = QString::fromUtf8(sqlite3_errmsg(h));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    if (!result.ok()) {
        QFile::remove(target);
        QFile::remove(journal(target));
    }
    return result;
}

QString compactedCopyPath(const QString &database)
{
    const QFileInfo info(database);
    return QDir(info.absolutePath()).filePath(info.completeBaseName() + QStringLiteral(".cmp"));
}

CompactionResult compactInPlace(const QString &database, const QString &backup, const CheckProgress &progress)
{
    // The engine copies a table whose indexes match its own tree by tree, a
    // damaged index as it stands: the copy's full check finds it so, and no
    // compaction puts such a copy in the file's place.
    const InPlaceResult feito = replaceInPlace(
        database,
        {compactedCopyPath(database), QStringLiteral("cópia compactada da base de dados"),
         [](const QString &source, const QString &copy, const ChoicePlan &, QString &engineText) {
             const CompactionResult c = compactDatabase(source, copy);
             engineText = c.engineText;
             return c.code;
         },
         false},
        backup, {}, progress);
    CompactionResult r;
    r.code = feito.code;
    r.systemError = feito.systemError;
    r.problem = feito.problem;
    r.engineText = feito.engineText.isEmpty() ? feito.problem : feito.engineText;
    return r;
}

} // namespace vek::sql
