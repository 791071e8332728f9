#pragma once

#include "platform/sql/Connection.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace vek::test {

// A fresh working database for one test, built from data/schema and
// data/reference (and data/sample, or the example quadro, when asked) in its
// own temporary directory. The schema is built once per test process and
// copied for each database.
class TestDb {
public:
    // WithExample: the reference and the example quadro of
    // docs/adding-a-return.md, whose table and rows exampleDir() holds as
    // data/ would (schema/, reference/).
    enum Content { Reference, WithSample, WithExample };
    explicit TestDb(Content content = Reference);
    ~TestDb();

    QString dir() const { return dir_.path(); }
    QString path() const { return path_; }       // <dir>/VEK.MDB
    vek::sql::Connection &connection() { return *connection_; }

    // Runs a script of statements on the database (fixture rows of a test).
    void exec(const QString &script);

private:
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
