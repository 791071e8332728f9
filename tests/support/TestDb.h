#pragma once

#include "platform/sql/Connection.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace vek::test {

// A fresh working database for one test, built from data/schema and
// data/reference (and data/sample when asked) in its own temporary directory.
// The schema is built once per test process and copied for each database.
class TestDb {
public:
    enum Content { Reference, WithSample };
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

} // namespace vek::test
