#pragma once

#include "platform/sql/Connection.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace vek::test {

// A fresh working database for one test, built from data/schema and
// data/reference (and data/sample, or the example quadro, when asked) in its
// own temporary directory. The schema is built once per test process and
// copied for each database. The database refuses a rule id (in REGRAS and
// every other table with a REGID column) that is neither the data's nor one
// of the tests' range of support/QuadrosTeste.h, naming the id.
class TestDb {
public:
    // WithSample: the reference and data/sample. WithExample: the reference
    // and the example quadro of docs/adding-a-return.md, whose table and rows
    // exampleDir() holds as data/ would (schema/, reference/);
    // WithSampleAndExample: both. Each kind is built once per test process,
    // so a fixture over the sample costs a file copy.
    enum Content { Reference, WithSample, WithExample, WithSampleAndExample };
    explicit TestDb(Content content = Reference);
    ~TestDb();

    QString dir() const { return dir_.path(); }
    QString path() const { return path_; }       // <dir>/VEK.MDB
    vek::sql::Connection &connection() { return *connection_; }

    // Runs a script of statements on the database (fixture rows of a test).
    void exec(const QString &script);
    // Real rule ids the data does not hold, which a test writes: a rule the
    // program knows by its number, a row the data gains. They pass from now on.
    void allowRuleIds(const QList<qint64> &ids);

private:
    Content content_;
    QList<qint64> aceitas_; // real rule ids the test named
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<vek::sql::Connection> connection_;
};

QString dataDir();     // the source tree's data/
QString binDir();      // where the program and its shipped databases are built
QString testsDir();    // the source tree's tests/
QString libDir();      // where the build puts shared libraries and loadable modules
QString exampleDir();  // tests/support/reserva-exemplo: the example quadro's schema and rows

} // namespace vek::test
