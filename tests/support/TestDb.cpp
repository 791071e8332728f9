#include "support/TestDb.h"

#include "platform/sql/Loader.h"
#include "validation/ValidaRegras.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QStandardPaths>

namespace vek::test {

QString dataDir() { return QStringLiteral(VEK_DATA_DIR); }
QString binDir() { return QStringLiteral(VEK_BIN_DIR); }
QString testsDir() { return QStringLiteral(VEK_TESTS_DIR); }
QString libDir() { return QStringLiteral(VEK_LIB_DIR); }
QString exampleDir() { return QDir(testsDir()).filePath(QStringLiteral("support/reserva-exemplo")); }

namespace {

// One built template per content kind, kept for the life of the test process.
QString templateFor(TestDb::Content content)
{
    static QMutex mutex;
    static QTemporaryDir dir;
    static QHash<int, QString> built;
    QMutexLocker lock(&mutex);
    if (built.contains(content))
        return built.value(content);
    const QString path = dir.filePath(QStringLiteral("template_%1.db").arg(int(content)));
    vek::sql::BuildOptions o;
    o.dataDir = dataDir();
    if (content == TestDb::WithSample)
        o.extraDirs << QDir(dataDir()).filePath(QStringLiteral("sample"));
    vek::sql::buildDatabase(path, o);
    {
        vek::sql::Connection c;
        c.open(path);
        if (content == TestDb::WithExample) {
            // Its table after the others, its rows after the reference's: as
            // if they stood in data/schema and data/reference.
            vek::sql::createSchema(c, QDir(exampleDir()).filePath(QStringLiteral("schema")));
            vek::sql::loadRows(c, QDir(exampleDir()).filePath(QStringLiteral("reference")));
        }
        // As the build does for the shipped database.
        CompilaBaseRegras(c);
    }
    built.insert(content, path);
    return path;
}

} // namespace

TestDb::TestDb(Content content)
{
    path_ = QDir(dir_.path()).filePath(QStringLiteral("VEK.MDB"));
    QFile::copy(templateFor(content), path_);
    QFile(path_).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    connection_ = std::make_unique<vek::sql::Connection>();
    connection_->open(path_);
}

TestDb::~TestDb()
{
    connection_.reset();
}

void TestDb::exec(const QString &script)
{
    connection_->executeScript(script);
}

} // namespace vek::test
