#include "platform/sql/Compaction.h"

#include "platform/core/Exception.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Errors.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace vek::sql {

namespace compaction_detail {

int primary(int code)
{
    return code & 0xff;
}

QString journal(const QString &target)
{
    return target + QStringLiteral("-journal");
}

} // namespace compaction_detail

bool CompactionResult::diskFull() const
{
    return isDiskFull(code);
}

bool CompactionResult::inUse() const
{
    const int p = compaction_detail::primary(code);
    return p == SQLITE_BUSY || p == SQLITE_LOCKED;
}

bool CompactionResult::diskError() const
{
    return compaction_detail::primary(code) == SQLITE_IOERR;
}

bool CompactionResult::cannotCreate() const
{
    const int p = compaction_detail::primary(code);
    return p == SQLITE_CANTOPEN || p == SQLITE_READONLY || p == SQLITE_PERM;
}

bool CompactionResult::damaged() const
{
    const int p = compaction_detail::primary(code);
    return p == SQLITE_CORRUPT || p == SQLITE_NOTADB;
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
        // The source could not be opened: said in the engine's words.
        result.code = SQLITE_ERROR;
        result.engineText = e.message();
    }
    if (!result.ok()) {
        QFile::remove(target);
        QFile::remove(journal(target));
    }
    return result;
}

} // namespace vek::sql
