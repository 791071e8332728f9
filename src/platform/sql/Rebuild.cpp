/*
 * Hands replaceInPlace the copy's path, the copy's name for messages and copyFromTables, then
 * passes the outcome on field by field; the conflicts and left-out rows travel with it, for the
 * caller to show.
 */
#include "platform/sql/Rebuild.h"

#include "platform/sql/InPlace.h"
#include "platform/sql/TableCopy.h"

#include <QDir>
#include <QFileInfo>

namespace vek::sql {

QString rebuiltCopyPath(const QString &database)
{
    const QFileInfo info(database);
    // Only the last extension goes: "a.b.mdb" gives "a.b.rdx", in the database's own folder.
    return QDir(info.absolutePath()).filePath(info.completeBaseName() + QStringLiteral(".rdx"));
}

RebuildResult rebuildInPlace(const QString &database, const QString &keep, const QList<ConflictChoice> &choices,
                             const CheckProgress &progress)
{
    const InPlaceResult feito = replaceInPlace(
        database,
        {rebuiltCopyPath(database), QStringLiteral("cópia da base de dados refeita a partir das tabelas"),
         copyFromTables, true},
        keep, choices, progress);
    RebuildResult r;
    r.ok = feito.ok;
    r.code = feito.code;
    r.systemError = feito.systemError;
    r.problem = feito.problem;
    r.rows = feito.rows;
    r.conflicts = feito.conflicts;
    r.leftOut = feito.leftOut;
    return r;
}

} // namespace vek::sql
