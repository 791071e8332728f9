#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vek::sql {

class Connection;

// Builds database files from a data folder: schema/*.sql (DDL) first, then the
// rows of reference/ (and of any further folders): every <Table>.csv is loaded
// into <Table>, parents first (bib_Tabelas, then the tables in their
// tabInsertOrder, then the others, each in order of its files' paths), and
// then every *.sql file is run in order of the paths.
struct BuildOptions {
    QString dataDir;
    bool loadReference = true;
    QStringList onlyTables;   // when not empty, rows are loaded only into these tables
    QStringList extraDirs;    // further row folders, such as a sample company
};

// What becomes of a loaded row whose key is already in the table: refused,
// or the row there takes the loaded columns' values (the others stay).
enum class ExistingRows { Refuse, Update };

void buildDatabase(const QString &path, const BuildOptions &options); // writes the file atomically
void createSchema(Connection &c, const QString &schemaDir);
void loadRows(Connection &c, const QString &dir, const QStringList &onlyTables = {},
              ExistingRows existing = ExistingRows::Refuse);
void loadCsv(Connection &c, const QString &table, const QString &file, ExistingRows existing = ExistingRows::Refuse);

// CSV as written in data/: comma separated, UTF-8, "" inside quotes for a
// quote. An unquoted empty field reads as NULL (a null QString), a quoted one
// as an empty text.
QList<QStringList> parseCsv(const QString &text);

} // namespace vek::sql
