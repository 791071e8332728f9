#include "platform/sql/Rebuild.h"

#include "platform/core/Exception.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Functions.h"
#include "platform/sql/Values.h"
#include "platform/system/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <cstring>
#include <sqlite3.h>

namespace vek::sql {

namespace rebuild_detail {

struct Handle {
    sqlite3 *db = nullptr;
    ~Handle() { sqlite3_close(db); }
    bool open(const QString &path, int flags)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr) != SQLITE_OK)
            return false;
        sqlite3_busy_timeout(db, 5000);
        return true;
    }
    QString error() const { return QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory"); }
    int code() const { return db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM; }
};

// The first column of each row, as text; false when a row could not be read.
bool column(Handle &h, const char *sql, QStringList &out)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h.db, sql, -1, &st, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

// The rows of a table read without its indexes (its own tree); -1 when the
// engine could not read them.
qint64 rowsOf(Handle &h, const QString &table)
{
    const QByteArray sql =
        QStringLiteral("SELECT COUNT(*) FROM %1 NOT INDEXED").arg(identifierLiteral(table)).toUtf8();
    sqlite3_stmt *st = nullptr;
    qint64 n = -1;
    if (sqlite3_prepare_v2(h.db, sql.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

QString nativo(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace rebuild_detail

bool damageInIndexesOnly(const QString &path, const QString &findings)
{
    using namespace rebuild_detail;
    const QStringList lines = findings.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return false;
    // integrity_check's words for an index that lost entries or holds others.
    static const QRegularExpression doIndice(QStringLiteral(
        R"(^(row \d+ missing from index |wrong # of entries in index |non-unique entry in UNIQUE index )\S)"));
    static const QRegularExpression daArvore(QStringLiteral(R"(^Tree (\d+) page \d+)"));
    QSet<QString> raizesIndices;
    bool raizesLidas = false;
    for (const QString &line : lines) {
        if (doIndice.match(line).hasMatch())
            continue;
        const QRegularExpressionMatch arvore = daArvore.match(line);
        if (!arvore.hasMatch())
            return false;
        // A page of a tree: an index's when its root is an index's.
        if (!raizesLidas) {
            Handle h;
            QStringList raizes;
            if (!h.open(path, SQLITE_OPEN_READONLY)
                || !column(h, "SELECT rootpage FROM sqlite_schema WHERE type = 'index' AND rootpage > 0", raizes))
                return false;
            raizesIndices = QSet<QString>(raizes.cbegin(), raizes.cend());
            raizesLidas = true;
        }
        if (!raizesIndices.contains(arvore.captured(1)))
            return false;
    }
    return true;
}

RebuildResult rebuildIndexes(const QString &source, const QString &target, RebuildMode mode,
                             const CheckProgress &progress)
{
    using namespace rebuild_detail;
    RebuildResult r;
    const auto avanca = [&progress](double feito) {
        if (progress)
            progress(feito);
    };
    if (QFileInfo::exists(target)) {
        r.code = SQLITE_CANTOPEN;
        r.problem = QStringLiteral("O arquivo %1 já existe.").arg(nativo(target));
        return r;
    }
    // Whatever fails leaves nothing at target.
    const auto limpa = qScopeGuard([&r, &target] {
        if (!r.ok) {
            QFile::remove(target);
            QFile::remove(target + QStringLiteral("-journal"));
        }
    });
    const auto recusa = [&r](int code, const QString &sentence, const QString &detail) {
        r.code = code;
        r.problem = withDetail(sentence, detail);
        return r;
    };

    // The copy holds the file's pages as they are, the damaged ones of its
    // indexes too: they go with the indexes.
    try {
        backupDatabase(source, target);
    } catch (const DatabaseError &e) {
        r.code = e.code() != 0 ? e.code() : SQLITE_ERROR;
        r.problem = e.message();
        return r;
    }
    avanca(0.2);
    {
        Handle copia;
        if (!copia.open(target, SQLITE_OPEN_READWRITE))
            return recusa(copia.code(), QStringLiteral("Não foi possível abrir a cópia %1.").arg(nativo(target)),
                          copia.error());
        // An index may use the program's functions.
        registerJetFunctions(copia.db);
        if (sqlite3_exec(copia.db, "REINDEX", nullptr, nullptr, nullptr) != SQLITE_OK) {
            const int code = copia.code();
            return recusa(code,
                          failureOf(code) == Failure::Duplicate
                              ? QStringLiteral("Um índice único encontrou duas linhas com a mesma chave: os índices "
                                               "não podem ser refeitos sem escolher entre elas.")
                              : QStringLiteral("Não foi possível refazer os índices na cópia %1.").arg(nativo(target)),
                          copia.error());
        }
        avanca(0.35);
        if (mode == RebuildMode::Compacted && sqlite3_exec(copia.db, "VACUUM", nullptr, nullptr, nullptr) != SQLITE_OK)
            return recusa(copia.code(), QStringLiteral("Não foi possível compactar a cópia %1.").arg(nativo(target)),
                          copia.error());
    }
    avanca(0.45);
    const DatabaseCheck verificacao = checkDatabase(target, CheckDepth::Full, [&avanca](double feito) {
        avanca(0.45 + 0.4 * feito);
    });
    if (!verificacao.sound())
        return recusa(verificacao.damaged ? SQLITE_CORRUPT : SQLITE_ERROR,
                      QStringLiteral("A cópia com os índices refeitos não passou na verificação completa."),
                      firstFindings(verificacao.problem));

    // Every row of each table, read from its own tree in both files.
    Handle origem, copia;
    if (!origem.open(source, SQLITE_OPEN_READONLY))
        return recusa(origem.code(), QStringLiteral("Não foi possível abrir o arquivo %1.").arg(nativo(source)),
                      origem.error());
    if (!copia.open(target, SQLITE_OPEN_READONLY))
        return recusa(copia.code(), QStringLiteral("Não foi possível abrir a cópia %1.").arg(nativo(target)),
                      copia.error());
    QStringList tabelas;
    if (!column(copia, "SELECT name FROM sqlite_schema WHERE type = 'table' AND sql NOT LIKE 'CREATE VIRTUAL%' "
                       "ORDER BY name",
                tabelas))
        return recusa(copia.code(), QStringLiteral("Não foi possível ler as tabelas da cópia %1.").arg(nativo(target)),
                      copia.error());
    for (qsizetype i = 0; i < tabelas.size(); ++i) {
        const QString &tabela = tabelas.at(i);
        const qint64 naBase = rowsOf(origem, tabela);
        if (naBase < 0)
            return recusa(origem.code(),
                          QStringLiteral("A tabela %1 não pôde ser lida inteira no arquivo %2: o dano não está só nos "
                                         "índices.")
                              .arg(tabela, nativo(source)),
                          origem.error());
        const qint64 naCopia = rowsOf(copia, tabela);
        if (naCopia != naBase)
            return recusa(SQLITE_CORRUPT,
                          QStringLiteral("A tabela %1 tem %2 linha(s) no arquivo %3 e %4 na cópia com os índices "
                                         "refeitos, contadas sem os índices.")
                              .arg(tabela)
                              .arg(naBase)
                              .arg(nativo(source))
                              .arg(naCopia),
                          naCopia < 0 ? copia.error() : QString());
        r.rows += naBase;
        avanca(0.85 + 0.15 * double(i + 1) / double(tabelas.size()));
    }
    avanca(1.0);
    r.ok = true;
    return r;
}

QString rebuiltCopyPath(const QString &database)
{
    const QFileInfo info(database);
    return QDir(info.absolutePath()).filePath(info.completeBaseName() + QStringLiteral(".rdx"));
}

RebuildResult rebuildInPlace(const QString &database, const QString &keep, RebuildMode mode,
                             const CheckProgress &progress)
{
    const QString copy = rebuiltCopyPath(database);
    QFile::remove(copy); // left by a rebuild that was interrupted
    QFile::remove(copy + QStringLiteral("-journal"));
    RebuildResult r;
    // A file someone else has open is not renamed under them.
    if (!exclusiveUse(database)) {
        r.code = SQLITE_BUSY;
        r.problem = errorSentence(SQLITE_BUSY, QString());
        return r;
    }
    r = rebuildIndexes(database, copy, mode, progress);
    if (!r.ok)
        return r;
    if (const int error = system::replaceKeeping(database, copy, keep)) {
        r.ok = false;
        r.systemError = error;
        r.problem = systemWriteFailureMessage(error, QStringLiteral("a base de dados reconstruída"),
                                              QFileInfo(database).absolutePath());
    }
    return r;
}

} // namespace vek::sql
