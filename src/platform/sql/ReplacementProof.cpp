#include "platform/sql/ReplacementProof.h"

#include "platform/sql/EngineHandle.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Examination.h"
#include "platform/sql/Values.h"

#include <QDir>
#include <QLocale>
#include <algorithm>
#include <sqlite3.h>

namespace vek::sql {

namespace replacementproof_detail {

QString nativo(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// "3 linhas": the rows a sentence counts.
QString linhas(qint64 n)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n) + (n == 1 ? QStringLiteral(" linha")
                                                                               : QStringLiteral(" linhas"));
}

// The rows of each table of a file, read without its indexes; -1 for a table
// that could not be counted (error says why, with the code of the first).
QList<QPair<QString, qint64>> rowsOfTables(sqlite3 *db, QString &error, int &code)
{
    QList<QPair<QString, qint64>> r;
    const QStringList tabelas = engine::texts(
        db, QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND sql NOT LIKE 'CREATE VIRTUAL%'"));
    if (tabelas.isEmpty() && sqlite3_errcode(db) != SQLITE_OK && sqlite3_errcode(db) != SQLITE_DONE) {
        error = QString::fromUtf8(sqlite3_errmsg(db));
        code = sqlite3_extended_errcode(db);
    }
    for (const QString &t : tabelas) {
        engine::Stmt st(db, QStringLiteral("SELECT COUNT(*) FROM main.%1 NOT INDEXED").arg(identifierLiteral(t)));
        qint64 n = -1;
        if (st && sqlite3_step(st.get()) == SQLITE_ROW) {
            n = sqlite3_column_int64(st.get(), 0);
        } else if (error.isEmpty()) {
            error = QString::fromUtf8(sqlite3_errmsg(db));
            code = sqlite3_extended_errcode(db);
        }
        r << qMakePair(t, n);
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

} // namespace replacementproof_detail

ReplacementProof::ReplacementProof(const QString &database, const QString &what, const QList<ConflictChoice> &choices,
                                   bool builtAnew)
    : database_(database), what_(what), choices_(choices), builtAnew_(builtAnew)
{
}

bool ReplacementProof::fails(int code, const QString &sentence, const QString &engine)
{
    code_ = code;
    engineText_ = engine;
    problem_ = withDetail(sentence, firstFindings(engine));
    return false;
}

qint64 ReplacementProof::rowsLeftOut() const
{
    qint64 n = 0;
    for (const qint64 deixadas : leftOut_)
        n += deixadas;
    return n;
}

bool ReplacementProof::source(FileHold &hold, const CheckProgress &progress)
{
    using namespace replacementproof_detail;
    if (!builtAnew_) {
        QString erro;
        int codigo = 0;
        tableRows_ = rowsOfTables(hold.handle(), erro, codigo);
        const bool contadas = std::none_of(tableRows_.cbegin(), tableRows_.cend(),
                                           [](const QPair<QString, qint64> &t) { return t.second < 0; });
        if (!contadas || codigo != 0)
            return fails(codigo != 0 ? codigo : SQLITE_CORRUPT,
                         QStringLiteral("As linhas das tabelas da base de dados %1 não puderam ser contadas.")
                             .arg(nativo(database_)),
                         erro);
        return true;
    }
    // Every table whole, and every row an index disagrees on covered by a choice.
    const RebuildExamination exame = examineForRebuild(database_, hold.handle(), progress);
    if (!exame.tablesWhole) {
        code_ = exame.code != 0 ? exame.code : SQLITE_CORRUPT;
        problem_ = exame.problem;
        return false;
    }
    tableRows_ = exame.tableRows;
    for (const RowConflict &c : exame.conflicts) {
        if (!choiceFor(c, choices_))
            conflicts_ << c;
        else if (c.kind == RowConflict::Kind::SameKey)
            leftOut_[c.table] += c.versions.size() - 1;
    }
    if (!conflicts_.isEmpty())
        return fails(SQLITE_CORRUPT,
                     QStringLiteral("Em %1 da base de dados %2 uma tabela e um de seus índices discordam: é preciso "
                                    "escolher a versão que fica antes de refazer a base.")
                         .arg(linhas(conflicts_.size()), nativo(database_)),
                     QString());
    return true;
}

bool ReplacementProof::copy(const QString &copy, const CheckProgress &progress)
{
    using namespace replacementproof_detail;
    const DatabaseCheck verificacao = checkDatabase(copy, CheckDepth::Full, progress);
    if (!verificacao.sound())
        return fails(verificacao.damaged ? SQLITE_CORRUPT : verificacao.inUse ? SQLITE_BUSY : SQLITE_IOERR,
                     QStringLiteral("A %1 não passou na verificação completa.").arg(what_), verificacao.problem);
    // Every row of each table, read from its own tree in both files.
    engine::Handle c;
    if (!c.open(copy, SQLITE_OPEN_READONLY))
        return fails(SQLITE_CANTOPEN, QStringLiteral("Não foi possível abrir a %1 (%2).").arg(what_, nativo(copy)),
                     c.error());
    QString erro;
    int codigo = 0;
    QHash<QString, qint64> naCopia;
    for (const auto &[tabela, n] : rowsOfTables(c.get(), erro, codigo))
        naCopia.insert(tabela, n);
    rows_ = 0;
    for (const auto &[tabela, naBase] : std::as_const(tableRows_)) {
        const qint64 esperadas = naBase - leftOut_.value(tabela);
        const qint64 contadas = naCopia.value(tabela, -1);
        if (contadas != esperadas)
            return fails(SQLITE_CORRUPT,
                         QStringLiteral("A tabela %1 tem %2 no arquivo %3 e %4 na %5, contadas sem os índices%6.")
                             .arg(tabela, linhas(naBase), nativo(database_), linhas(std::max<qint64>(contadas, 0)), what_,
                                  leftOut_.value(tabela) > 0
                                      ? QStringLiteral(" (%1 deixadas de fora pelas escolhas)")
                                            .arg(linhas(leftOut_.value(tabela)))
                                      : QString()),
                         contadas < 0 ? erro : QString());
        rows_ += contadas;
    }
    if (naCopia.size() != tableRows_.size())
        return fails(SQLITE_CORRUPT,
                     QStringLiteral("A %1 não tem as mesmas tabelas que o arquivo %2.").arg(what_, nativo(database_)),
                     QString());
    return true;
}

bool ReplacementProof::unchanged(FileHold &hold)
{
    // It is replaced with the write lock held, so that nobody writes into it
    // until it has its new name.
    return hold.lockUnchanged() || fails(SQLITE_BUSY, hold.problem(), QString());
}

} // namespace vek::sql
