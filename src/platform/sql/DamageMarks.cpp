#include "platform/sql/DamageMarks.h"

#include "platform/sql/Connection.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/sql/Errors.h"
#include "platform/system/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vek::sql {

namespace damagemarks_detail {

// A damaged file is known by its identity (device and inode: the file
// itself, not its name), and a descriptor of it is kept open for the rest of
// the run, so that its inode is never handed to another file (the database
// restored under its name, a new package) while it is marked. The descriptor
// is never closed: closing one would drop the locks SQLite holds on the file.
using system::FileId;

struct MarkedFile {
    FileId id;
    QString findings; // of the check that found it damaged
};

// The marks and the handler belong to the application's thread (see the
// header).
std::vector<MarkedFile> &markedFiles()
{
    checkApplicationThread("the damaged-file marks were used");
    static std::vector<MarkedFile> files;
    return files;
}

DamageHandler &damageHandler()
{
    checkApplicationThread("the damage handler was used");
    static DamageHandler h;
    return h;
}

const MarkedFile *findMark(const FileId &m)
{
    const std::vector<MarkedFile> &marks = markedFiles();
    const auto it = std::find_if(marks.cbegin(), marks.cend(), [&m](const MarkedFile &x) { return x.id == m; });
    return it == marks.cend() ? nullptr : &*it;
}

bool isMarked(const FileId &m)
{
    return findMark(m) != nullptr;
}

// Rolls back what each connection on the file had begun and keeps it from
// writing. True the first time the file is marked.
bool mark(const QString &path, const QString &findings)
{
    const std::optional<FileId> m = system::fileId(path);
    if (!m || isMarked(*m))
        return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false; // gone meanwhile: nothing can be written into it either
    markedFiles().push_back({*m, findings});
    for (Connection *c : Connection::all()) {
        sqlite3 *h = c->isOpen() ? c->handle() : nullptr;
        if (!h || system::fileId(c->databaseName()) != m)
            continue;
        if (sqlite3_get_autocommit(h) == 0)
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "PRAGMA query_only = ON", nullptr, nullptr, nullptr);
    }
    return true;
}

QString damageMessage(const QString &path, const QString &findings, FileUse use)
{
    if (const auto &f = damageHandler().message)
        if (QString texto = f(path, findings); !texto.isEmpty())
            return texto;
    return withDetail((use == FileUse::ReadOnly
                           ? QStringLiteral("O arquivo %1 está danificado ou não é uma base de dados válida.")
                           : QStringLiteral("O arquivo %1 está danificado ou não é uma base de dados válida; nada "
                                            "mais será gravado nele."))
                          .arg(QDir::toNativeSeparators(path)),
                      firstFindings(findings));
}

} // namespace damagemarks_detail

void checkApplicationThread(const char *what)
{
    const QCoreApplication *app = QCoreApplication::instance();
    const bool own = app ? QThread::currentThread() == app->thread() : ::gettid() == ::getpid();
    if (!own)
        qFatal("vek::sql: %s on a thread other than the application's", what);
}

void setDamageHandler(DamageHandler handler)
{
    damagemarks_detail::damageHandler() = std::move(handler);
}

DamagedDatabaseError damagedDatabase(const QString &file, const QString &findings, const QString &sql, FileUse use,
                                     const QString &engineText)
{
    using namespace damagemarks_detail;
    // Marked before anyone reads that nothing more is written into it.
    const bool first = use == FileUse::Written && mark(file, findings);
    if (first && damageHandler().found)
        damageHandler().found(file);
    const QString detail = engineText.isEmpty() ? findings
                           : findings.isEmpty() ? engineText
                                                : engineText + QLatin1Char('\n') + findings;
    return DamagedDatabaseError(damageMessage(file, detail, use), file, sql, findings);
}

bool isDamaged(const QString &file)
{
    using namespace damagemarks_detail;
    if (markedFiles().empty())
        return false;
    const std::optional<FileId> m = system::fileId(file);
    return m && isMarked(*m);
}

QString damageFindings(const QString &file)
{
    using namespace damagemarks_detail;
    if (markedFiles().empty())
        return {};
    const std::optional<FileId> m = system::fileId(file);
    const MarkedFile *marca = m ? findMark(*m) : nullptr;
    return marca ? marca->findings : QString();
}

} // namespace vek::sql
