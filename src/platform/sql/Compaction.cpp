#include "platform/sql/Compaction.h"

#include "platform/core/Exception.h"
#include "platform/sql/Connection.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/system/Files.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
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
        return {SQLITE_ERROR, QStringLiteral("output file already exists")};
    QFile::remove(journal(target));

    CompactionResult result;
    try {
        // A connection of the program's own kind: an index or a view may use its functions.
        Connection c;
        c.open(source);
        sqlite3 *h = c.handle();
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
        c.close();
    } catch (const Exception &e) {
        // The source could not be opened: said in the engine's words, with
        // its code when it gave one.
        const auto *banco = dynamic_cast<const DatabaseError *>(&e);
        result.code = banco && banco->code() != 0 ? banco->code() : SQLITE_ERROR;
        result.engineText = e.message();
    }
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

CompactionResult compactInPlace(const QString &database, const QString &backup)
{
    const QString copy = compactedCopyPath(database);
    QFile::remove(copy); // left by a compaction that was interrupted
    // A file someone else has open is not renamed under them.
    if (!exclusiveUse(database))
        return {SQLITE_BUSY, QString()};
    CompactionResult r = compactDatabase(database, copy);
    if (!r.ok())
        return r;
    // The engine copies a table whose indexes match its own tree by tree, a
    // damaged index as it stands: no copy that fails the full check takes
    // the file's place.
    if (const DatabaseCheck c = runCheck(copy, CheckDepth::Full); !c.sound()) {
        QFile::remove(copy);
        QFile::remove(copy + QStringLiteral("-journal"));
        r.code = c.damaged ? SQLITE_CORRUPT : c.inUse ? SQLITE_BUSY : SQLITE_IOERR;
        r.engineText = c.problem;
        return r;
    }
    if (const int error = system::replaceKeeping(database, copy, backup)) {
        r.systemError = error;
        r.engineText = QString::fromLocal8Bit(std::strerror(error));
    }
    return r;
}

} // namespace vek::sql
