/*
 * Compares a database file with the copy meant to replace it. source records the rows of each
 * table and, for a copy built anew, plans the choices; copy holds the written file against those
 * counts and that plan; unchanged takes the lock on the original. The steps share tableRows_ and
 * plan_, so copy means something only after source has succeeded. A step that fails returns false
 * and leaves its code and sentence in the object, where the caller reads them.
 */
#include "platform/sql/ReplacementProof.h"

#include "platform/sql/EngineHandle.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Examination.h"
#include "platform/sql/FileSchema.h"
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
    // Digits are grouped the Brazilian way: 1 gives "1 linha", 1234 gives "1.234 linhas", and 0
    // takes the plural.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n) + (n == 1 ? QStringLiteral(" linha")
                                                                               : QStringLiteral(" linhas"));
}

// The rows of each table of a file, read without its indexes; -1 for a table
// that could not be counted (error says why, with the code of the first).
QList<QPair<QString, qint64>> rowsOfTables(sqlite3 *db, QString &error, int &code)
{
    QList<QPair<QString, qint64>> r;
    // A virtual table is known by the statement that created it and is skipped, as it has no tree
    // of its own to count. The engine's internal tables, such as sqlite_sequence, are listed and
    // counted like the others.
    const QStringList tabelas = engine::texts(
        db, QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND sql NOT LIKE 'CREATE VIRTUAL%'"));
    // An empty list may mean a file without tables or a query that failed; the connection's error
    // code tells which.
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

// Whether a row of the copy holds these values in these columns: none
// (holds nothing) for a row left out.
bool linhaTem(sqlite3 *db, const RowRef &linha, const QStringList &colunas)
{
    QVariantList esperados;
    for (const QString &c : colunas)
        esperados << linha.values.value(linha.columns.indexOf(c));
    // With no columns given, SELECT 1 tests only that the rowid is there, which is how copy looks
    // for rows left out.
    engine::Stmt st(db, QStringLiteral("SELECT %1 FROM main.%2 NOT INDEXED WHERE rowid = ?1")
                            .arg(colunas.isEmpty() ? QStringLiteral("1") : columnList(colunas),
                                 identifierLiteral(linha.table)));
    if (!st)
        return false;
    sqlite3_bind_int64(st.get(), 1, linha.rowid);
    if (sqlite3_step(st.get()) != SQLITE_ROW)
        return false;
    // The first value that differs settles it; type and content are compared as QVariant does.
    for (qsizetype k = 0; k < colunas.size(); ++k)
        if (engine::value(st.get(), int(k)) != esperados.at(k))
            return false;
    return true;
}

} // namespace replacementproof_detail

ReplacementProof::ReplacementProof(const QString &database, const QString &what, const QList<ConflictChoice> &choices,
                                   bool builtAnew)
    : database_(database), what_(what), choices_(choices), builtAnew_(builtAnew)
{
}

// Returns false in every case, so that a step can end with "return fails(...)". engineText_ keeps
// the engine's text whole, while problem_ carries only what firstFindings takes from it.
bool ReplacementProof::fails(int code, const QString &sentence, const QString &engine)
{
    code_ = code;
    engineText_ = engine;
    problem_ = withDetail(sentence, firstFindings(engine));
    return false;
}

bool ReplacementProof::source(FileHold &hold, const CheckProgress &progress)
{
    using namespace replacementproof_detail;
    // A copy that carries the file's indexes needs only the counts. No choice is planned, and
    // plan_ stays as it was constructed.
    if (!builtAnew_) {
        QString erro;
        int codigo = 0;
        tableRows_ = rowsOfTables(hold.handle(), erro, codigo);
        const bool contadas = std::none_of(tableRows_.cbegin(), tableRows_.cend(),
                                           [](const QPair<QString, qint64> &t) { return t.second < 0; });
        // Both tests are needed: when the list of tables itself fails, no entry is negative, and
        // only codigo shows the failure.
        if (!contadas || codigo != 0)
            return fails(codigo != 0 ? codigo : SQLITE_CORRUPT,
                         QStringLiteral("As linhas das tabelas da base de dados %1 não puderam ser contadas.")
                             .arg(nativo(database_)),
                         erro);
        return true;
    }
    // Every table whole, and every row an index disagrees on covered by a choice.
    const RebuildExamination exame = examineForRebuild(database_, hold.handle(), progress);
    // exame.problem is already a finished sentence, so it is stored directly and engineText_ isn't
    // touched.
    if (!exame.tablesWhole) {
        code_ = exame.code != 0 ? exame.code : SQLITE_CORRUPT;
        problem_ = exame.problem;
        return false;
    }
    tableRows_ = exame.tableRows;
    plan_ = planChoices(exame, choices_);
    // Conflicts without a choice are reported before refusals, so the user completes the choices
    // first and hears of clashes between them afterwards.
    if (!plan_.uncovered.isEmpty())
        return fails(SQLITE_CORRUPT,
                     QStringLiteral("Em %1 da base de dados %2 uma tabela e um de seus índices discordam: é preciso "
                                    "escolher a versão que fica antes de refazer a base.")
                         .arg(linhas(plan_.uncovered.size()), nativo(database_)),
                     QString());
    if (!plan_.refusals.isEmpty()) {
        // One refusal with orphans decides the message for all: refusals with 2, 0 and 3 orphans
        // give the foreign key code and "5 linhas". Only when the sum is 0 is a shared unique key
        // reported.
        qint64 orfas = 0;
        for (const ChoiceRefusal &x : plan_.refusals)
            orfas += x.orphanCount;
        return fails(orfas > 0 ? SQLITE_CONSTRAINT_FOREIGNKEY : SQLITE_CONSTRAINT_UNIQUE,
                     orfas > 0 ? QStringLiteral("As versões escolhidas deixariam %1 da base de dados %2 sem o registro "
                                                "a que se referem: é preciso escolher de novo a versão que fica.")
                                     .arg(linhas(orfas), nativo(database_))
                               : QStringLiteral("As versões escolhidas poriam duas linhas da base de dados %1 sob a "
                                                "mesma chave: é preciso escolher de novo a versão que fica.")
                                     .arg(nativo(database_)),
                     QString());
    }
    return true;
}

bool ReplacementProof::copy(const QString &copy, const CheckProgress &progress)
{
    using namespace replacementproof_detail;
    const DatabaseCheck verificacao = checkDatabase(copy, CheckDepth::Full, progress);
    // Damage outranks a file in use, and a check that failed for neither reason is given as an I/O
    // error.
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
    // The copy is counted by the same function as a file compacted in place, so the same tables
    // are listed and the same ones skipped.
    for (const auto &[tabela, n] : rowsOfTables(c.get(), erro, codigo))
        naCopia.insert(tabela, n);
    // Starts again from zero, so that a second call doesn't add to the first one's sum.
    rows_ = 0;
    for (const auto &[tabela, naBase] : std::as_const(tableRows_)) {
        const qint64 deixadas = plan_.leftOutOf(tabela);
        const qint64 esperadas = naBase - deixadas;
        // With 1000 rows in the file and 3 left out by the choices, 997 must be found. A table
        // that is absent from the copy or couldn't be counted gives -1, which matches no count;
        // the message shows it as 0 rows, with the engine's error when there is one.
        const qint64 contadas = naCopia.value(tabela, -1);
        if (contadas != esperadas)
            return fails(SQLITE_CORRUPT,
                         QStringLiteral("A tabela %1 tem %2 no arquivo %3 e %4 na %5, contadas sem os índices%6.")
                             .arg(tabela, linhas(naBase), nativo(database_), linhas(std::max<qint64>(contadas, 0)), what_,
                                  deixadas > 0 ? QStringLiteral(" (%1 deixadas de fora pelas escolhas)").arg(linhas(deixadas))
                                               : QString()),
                         contadas < 0 ? erro : QString());
        rows_ += contadas;
    }
    // Every table of the file has been matched by now, so a difference here means that the copy
    // has a table the file doesn't.
    if (naCopia.size() != tableRows_.size())
        return fails(SQLITE_CORRUPT,
                     QStringLiteral("A %1 não tem as mesmas tabelas que o arquivo %2.").arg(what_, nativo(database_)),
                     QString());
    // What the choices made of their rows.
    for (const LeftOutRow &l : plan_.leftOut)
        if (linhaTem(c.get(), l.row, {}))
            return fails(SQLITE_CORRUPT,
                         QStringLiteral("A linha %1 da tabela %2, deixada de fora pelas escolhas, está na %3.")
                             .arg(l.row.rowid)
                             .arg(l.row.table, what_),
                         QString());
    // A count can't show a row that is present with the wrong values, so each replaced row is read
    // back and compared in the columns its choice settled.
    for (const ReplacedKey &r : plan_.replaced)
        if (!linhaTem(c.get(), r.row, r.columns))
            return fails(SQLITE_CORRUPT,
                         QStringLiteral("A linha %1 da tabela %2 não está na %3 com a versão escolhida.")
                             .arg(r.row.rowid)
                             .arg(r.row.table, what_),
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
