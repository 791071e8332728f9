/*
 * Builds a SQLite file from a folder of SQL scripts and CSV files. buildDatabase drives the work:
 * it fills a side file inside one transaction, running createSchema first and then loadRows for
 * each folder, and puts the result in place of the target only after the commit. loadRows decides
 * which files count and in what order, and loadCsv turns the output of parseCsv into inserts
 * through one prepared statement. Database errors are thrown with the name of the file at hand in
 * front, and buildDatabase relies on those exceptions to roll back.
 */
#include "platform/sql/Loader.h"

#include "platform/core/Exception.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QHash>
#include <algorithm>
#include <climits>
#include <sqlite3.h>

namespace vek::sql {

namespace {

QString readUtf8(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo %1").arg(file));
    return QString::fromUtf8(f.readAll());
}

// QDirIterator promises no order, so the full paths are sorted; execution order thus depends on
// folder and file names alone.
QStringList filesUnder(const QString &dir, const QStringList &filters)
{
    QStringList r;
    QDirIterator it(dir, filters, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        r << it.next();
    std::sort(r.begin(), r.end());
    return r;
}

} // namespace

// Walks the text once, character by character; inside quotes, commas and line breaks are plain
// content. The line x,"b ""c""" gives the two fields x and b "c". Blank lines give no row.
QList<QStringList> parseCsv(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false, inQuotes = false, any = false;
    const int n = int(text.size());
    auto endField = [&]() {
        row << ((field.isEmpty() && !quoted) ? QString() : field);
        if (quoted && field.isEmpty())
            row.last() = QLatin1String("");
        field.clear();
        quoted = false;
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            inQuotes = true;
            quoted = true;
            // Marks the line as having content even if its text is empty: a line holding only ""
            // is a row of one field, while a blank line is none.
            any = true;
        } else if (c == QLatin1Char(',')) {
            endField();
            any = true;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            if (any || !field.isEmpty()) {
                endField();
                rows << row;
            }
            row.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    // The last line may lack a line break; its row is still pending here.
    if (any || !field.isEmpty()) {
        endField();
        rows << row;
    }
    return rows;
}

// Scripts run in path order, so one may use what an earlier one created.
void createSchema(Connection &c, const QString &schemaDir)
{
    for (const QString &file : filesUnder(schemaDir, {QStringLiteral("*.sql")})) {
        try {
            c.executeScript(readUtf8(file));
        } catch (const DatabaseError &e) {
            throw DatabaseError(QStringLiteral("%1: %2").arg(QFileInfo(file).fileName(), e.message()), e.sql());
        }
    }
}

// The first row names the columns and each later one is inserted. An empty file changes nothing.
// No transaction is opened here, so rows inserted before a failing one are undone only if the
// caller rolls back.
void loadCsv(Connection &c, const QString &table, const QString &file, ExistingRows existing)
{
    const QList<QStringList> rows = parseCsv(readUtf8(file));
    if (rows.isEmpty())
        return;
    const QStringList header = rows.first();
    QStringList marks;
    for (int i = 0; i < header.size(); ++i)
        marks << QStringLiteral("?");
    QStringList cols;
    for (const QString &h : header)
        cols << identifierLiteral(h.trimmed());
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(identifierLiteral(table), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    // With no conflict target the clause answers a clash on any unique key. For the columns Id and
    // Name it sets both from excluded, the row that was about to go in.
    if (existing == ExistingRows::Update) {
        QStringList sets;
        for (const QString &col : cols)
            sets << col + QStringLiteral(" = excluded.") + col;
        sql += QStringLiteral(" ON CONFLICT DO UPDATE SET ") + sets.join(QLatin1Char(','));
    }
    QSqlQuery q(c.database());
    if (!q.prepare(sql))
        throw DatabaseError(QStringLiteral("%1: %2").arg(QFileInfo(file).fileName(), q.lastError().text()), sql);
    for (int r = 1; r < rows.size(); ++r) {
        const QStringList &row = rows[r];
        // Values bind by position, so a row of another length would not line up with the columns.
        // The number reported counts parsed rows with the header as 1.
        if (row.size() != header.size())
            throw DatabaseError(QStringLiteral("%1: linha %2 tem %3 campos, o cabeçalho tem %4")
                                    .arg(QFileInfo(file).fileName())
                                    .arg(r + 1)
                                    .arg(row.size())
                                    .arg(header.size()));
        // Values go in as text, which leaves conversion to the affinity of each column.
        for (int i = 0; i < row.size(); ++i)
            q.bindValue(i, row[i].isNull() ? QVariant() : QVariant(row[i]));
        if (!q.exec())
            throwStatementError(QStringLiteral("%1, linha %2: %3").arg(QFileInfo(file).fileName()).arg(r + 1).arg(q.lastError().text()),
                                sql, sqlite3_extended_errcode(c.handle()));
    }
}

void loadRows(Connection &c, const QString &dir, const QStringList &onlyTables, ExistingRows existing)
{
    // Parents before children, so that enforced references hold row by row:
    // the catalogue first, then the tables in their insert order, tables
    // without one after them; the files of one table in path order. Scripts
    // run last, in path order.
    QList<QPair<QString, QString>> csvs; // table, file
    QStringList scripts;
    for (const QString &file : filesUnder(dir, {QStringLiteral("*.sql"), QStringLiteral("*.csv")})) {
        const QFileInfo fi(file);
        if (fi.suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0) {
            // Only the file name picks the table, so files of the same name in different
            // subfolders all load into it.
            const QString table = fi.completeBaseName();
            if (onlyTables.isEmpty() || onlyTables.contains(table, Qt::CaseInsensitive))
                csvs.append({table, file});
        } else if (onlyTables.isEmpty()) {
            // A script may write to any table, so a table filter leaves all scripts out.
            scripts << file;
        }
    }
    const QString catalogue = QStringLiteral("bib_Tabelas");
    for (const auto &[table, file] : std::as_const(csvs))
        if (table.compare(catalogue, Qt::CaseInsensitive) == 0)
            loadCsv(c, table, file, existing);
    QHash<QString, qint64> order;
    // The schema may have no catalogue table, and then every table counts as unlisted. Rows stored
    // by an earlier load also count, so a further folder follows the order already in the
    // database.
    if (c.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :t COLLATE NOCASE"),
                 {{QStringLiteral("t"), catalogue}})
            .isValid()) {
        Query q(c, QStringLiteral("SELECT tabNome, tabInsertOrder FROM bib_Tabelas WHERE tabInsertOrder IS NOT NULL"));
        q.exec();
        while (q.next())
            order.insert(q.value(0).toString().toLower(), q.value(1).toLongLong());
    }
    QList<QPair<QString, QString>> others;
    for (const auto &csv : std::as_const(csvs))
        if (csv.first.compare(catalogue, Qt::CaseInsensitive) != 0)
            others << csv;
    // Unlisted tables get the largest key and go last; the stable sort keeps path order among
    // equals. With A unlisted, B at 20 and C at 10, the order is C, B, A.
    std::stable_sort(others.begin(), others.end(), [&order](const auto &a, const auto &b) {
        return order.value(a.first.toLower(), LLONG_MAX) < order.value(b.first.toLower(), LLONG_MAX);
    });
    for (const auto &[table, file] : std::as_const(others))
        loadCsv(c, table, file, existing);
    for (const QString &file : std::as_const(scripts)) {
        try {
            c.executeScript(readUtf8(file));
        } catch (const DatabaseError &e) {
            throw DatabaseError(QStringLiteral("%1: %2").arg(QFileInfo(file).fileName(), e.message()), e.sql());
        }
    }
}

void buildDatabase(const QString &path, const BuildOptions &options)
{
    // The side file lies next to the target, so the final rename stays within one folder. A
    // leftover from an interrupted build is removed first.
    const QString tmp = path + QStringLiteral(".building");
    QFile::remove(tmp);
    {
        QFile f(tmp);
        if (!f.open(QIODevice::WriteOnly))
            throw Exception(QStringLiteral("Não foi possível criar o arquivo %1").arg(tmp));
    }
    {
        Connection c;
        c.open(tmp);
        // The page size must be set before anything is written to the new file, and it cannot
        // change inside a transaction, so it precedes BEGIN.
        c.executeScript(QStringLiteral("PRAGMA page_size = 4096; BEGIN"));
        try {
            createSchema(c, QDir(options.dataDir).filePath(QStringLiteral("schema")));
            if (options.loadReference)
                loadRows(c, QDir(options.dataDir).filePath(QStringLiteral("reference")), options.onlyTables);
            // The table filter applies to the reference folder only; further folders load whole,
            // scripts included.
            for (const QString &extra : options.extraDirs)
                loadRows(c, extra);
            c.executeScript(QStringLiteral("COMMIT"));
        } catch (...) {
            c.executeScript(QStringLiteral("ROLLBACK"));
            c.close();
            QFile::remove(tmp);
            throw;
        }
        c.close();
    }
    // QFile::rename does not overwrite, so the old file has to go first. This point is reached
    // only after the commit and close, so a build that fails earlier leaves the old file
    // untouched.
    QFile::remove(path);
    if (!QFile::rename(tmp, path))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1").arg(path));
}

} // namespace vek::sql
