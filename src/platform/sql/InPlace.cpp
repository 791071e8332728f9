#include "platform/sql/InPlace.h"

#include "platform/sql/Compaction.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Values.h"
#include "platform/system/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QScopeGuard>
#include <cstring>
#include <sqlite3.h>

namespace vek::sql {

namespace inplace_detail {

QString nativo(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString journal(const QString &file)
{
    return file + QStringLiteral("-journal");
}

// The rows of each table of a file, read without its indexes; -1 for a table
// that could not be read.
QHash<QString, qint64> rowsOfTables(sqlite3 *db, QString &error)
{
    QHash<QString, qint64> r;
    QStringList tabelas;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT name FROM sqlite_schema WHERE type = 'table' AND sql NOT LIKE 'CREATE VIRTUAL%'",
                           -1, &st, nullptr)
        == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            tabelas << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    } else {
        error = QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_finalize(st);
    for (const QString &t : tabelas) {
        const QByteArray sql =
            QStringLiteral("SELECT COUNT(*) FROM main.%1 NOT INDEXED").arg(identifierLiteral(t)).toUtf8();
        qint64 n = -1;
        st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int64(st, 0);
        else if (error.isEmpty())
            error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        r.insert(t, n);
    }
    return r;
}

// The choice made for a conflict found now: the same conflict, versions and
// all (the file is held: it cannot have changed since the examination that
// showed it, unless it was another file or another moment).
const ConflictChoice *choiceFor(const RowConflict &c, const QList<ConflictChoice> &choices)
{
    for (const ConflictChoice &e : choices)
        if (e.conflict == c && e.kept >= 0 && e.kept < c.versions.size() && c.versions.at(e.kept).keepable)
            return &e;
    return nullptr;
}

// "3 linhas": the rows a sentence counts.
QString linhas(qint64 n)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n) + (n == 1 ? QStringLiteral(" linha")
                                                                               : QStringLiteral(" linhas"));
}

} // namespace inplace_detail

InPlaceResult replaceInPlace(const QString &database, const QString &copy, const QString &keep, const QString &what,
                             const CopyMaker &make, const QList<ConflictChoice> &choices, const CheckProgress &progress)
{
    using namespace inplace_detail;
    InPlaceResult r;
    const auto avanca = [&progress](double feito) {
        if (progress)
            progress(feito);
    };
    const auto falha = [&r](int code, const QString &sentence, const QString &engine) {
        r.code = code;
        r.engineText = engine;
        r.problem = withDetail(sentence, firstFindings(engine));
        return r;
    };
    // Left by a replacement that was interrupted.
    QFile::remove(copy);
    QFile::remove(journal(copy));

    // A file someone else has open is not renamed under them, and nobody
    // opens it or commits into it until it is replaced.
    FileHold hold(database);
    if (!hold.held())
        return falha(hold.code() != 0 ? hold.code() : SQLITE_BUSY, hold.problem(), QString());

    // Whatever fails leaves nothing beside the file.
    const auto limpa = qScopeGuard([&r, &copy] {
        if (!r.ok) {
            QFile::remove(copy);
            QFile::remove(journal(copy));
        }
    });

    // The file as it is held: every table whole, and every row an index
    // disagrees on covered by a choice.
    const RebuildExamination exame =
        examineForRebuild(hold.handle(), [&avanca](double feito) { avanca(0.3 * feito); });
    if (!exame.tablesWhole)
        return falha(exame.code != 0 ? exame.code : SQLITE_CORRUPT, exame.problem, QString());
    QHash<QString, qint64> deixadas;
    for (const RowConflict &c : exame.conflicts) {
        const ConflictChoice *e = choiceFor(c, choices);
        if (!e) {
            r.conflicts << c;
            continue;
        }
        if (c.kind == RowConflict::Kind::SameKey)
            deixadas[c.table] += c.versions.size() - 1;
    }
    if (!r.conflicts.isEmpty())
        return falha(SQLITE_CORRUPT,
                     QStringLiteral("Em %1 da base de dados %2 uma tabela e um de seus índices discordam: é preciso "
                                    "escolher a versão que fica antes de refazer a base.")
                         .arg(linhas(r.conflicts.size()), nativo(database)),
                     QString());
    avanca(0.3);

    QString engine;
    if (const int rc = make(database, copy, choices, engine); rc != SQLITE_OK) {
        const QString pasta = QFileInfo(database).absolutePath();
        switch (failureOf(rc)) {
        case Failure::DiskFull:
        case Failure::DiskError:
        case Failure::ReadOnly:
        case Failure::CannotOpen:
            r.code = rc;
            r.engineText = engine;
            r.problem = writeFailureMessage(failureOf(rc), QStringLiteral("a ") + what, pasta, engine,
                                            QStringLiteral(", onde ela ocupa até o tamanho da base"));
            return r;
        case Failure::Duplicate:
            return falha(rc,
                         QStringLiteral("Um índice único encontrou duas linhas com a mesma chave na %1: é preciso "
                                        "escolher de novo a versão que fica.")
                             .arg(what),
                         engine);
        case Failure::Reference:
            return falha(rc,
                         QStringLiteral("Uma versão escolhida deixa uma linha da %1 sem o registro a que ela se "
                                        "refere: é preciso escolher de novo a versão que fica.")
                             .arg(what),
                         engine);
        default:
            return falha(rc, QStringLiteral("Não foi possível fazer a %1 (%2).").arg(what, nativo(copy)), engine);
        }
    }
    avanca(0.55);

    const DatabaseCheck verificacao =
        checkDatabase(copy, CheckDepth::Full, [&avanca](double feito) { avanca(0.55 + 0.35 * feito); });
    if (!verificacao.sound())
        return falha(verificacao.damaged ? SQLITE_CORRUPT : verificacao.inUse ? SQLITE_BUSY : SQLITE_IOERR,
                     QStringLiteral("A %1 não passou na verificação completa.").arg(what), verificacao.problem);

    // Every row of each table, read from its own tree in both files.
    {
        sqlite3 *c = nullptr;
        const auto fecha = qScopeGuard([&c] { sqlite3_close(c); });
        if (sqlite3_open_v2(QFile::encodeName(copy).constData(), &c, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            return falha(SQLITE_CANTOPEN, QStringLiteral("Não foi possível abrir a %1 (%2).").arg(what, nativo(copy)),
                         QString::fromUtf8(c ? sqlite3_errmsg(c) : "out of memory"));
        QString erro;
        const QHash<QString, qint64> naCopia = rowsOfTables(c, erro);
        for (const auto &[tabela, naBase] : exame.tableRows) {
            const qint64 esperadas = naBase - deixadas.value(tabela);
            const qint64 contadas = naCopia.value(tabela, -1);
            if (contadas != esperadas)
                return falha(SQLITE_CORRUPT,
                             QStringLiteral("A tabela %1 tem %2 no arquivo %3 e %4 na %5, contadas sem os índices%6.")
                                 .arg(tabela, linhas(naBase), nativo(database), linhas(std::max<qint64>(contadas, 0)),
                                      what,
                                      deixadas.value(tabela) > 0
                                          ? QStringLiteral(" (%1 deixadas de fora pelas escolhas)")
                                                .arg(linhas(deixadas.value(tabela)))
                                          : QString()),
                             contadas < 0 ? erro : QString());
            r.rows += contadas;
        }
        if (naCopia.size() != exame.tableRows.size())
            return falha(SQLITE_CORRUPT,
                         QStringLiteral("A %1 não tem as mesmas tabelas que o arquivo %2.").arg(what, nativo(database)),
                         QString());
    }
    for (qint64 n : std::as_const(deixadas))
        r.rowsLeftOut += n;
    avanca(0.97);

    // Nobody waits to write into the file, or wrote into it: it is replaced
    // with the write lock held, so that nobody can until it has its new name.
    if (!hold.lockUnchanged())
        return falha(SQLITE_BUSY, hold.problem(), QString());
    if (const int error = system::replaceKeeping(database, copy, keep)) {
        r.systemError = error;
        r.engineText = QString::fromLocal8Bit(std::strerror(error));
        r.problem = systemWriteFailureMessage(error, QStringLiteral("a ") + what, QFileInfo(database).absolutePath());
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
