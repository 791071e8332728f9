#include "support/TestDb.h"

#include "platform/sql/Loader.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "support/QuadrosTeste.h"
#include "validation/ValidaRegras.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QStandardPaths>
#include <QStringList>

namespace vek::test {

QString dataDir() { return QStringLiteral(VEK_DATA_DIR); }
QString binDir() { return QStringLiteral(VEK_BIN_DIR); }
QString testsDir() { return QStringLiteral(VEK_TESTS_DIR); }
QString libDir() { return QStringLiteral(VEK_LIB_DIR); }
QString exampleDir() { return QDir(testsDir()).filePath(QStringLiteral("support/reserva-exemplo")); }

namespace {

// The names of the triggers that refuse made-up rule ids begin so.
constexpr const char *PrefixoGuarda = "RegraDeTeste_";

// Every column named REGID (without regard to case) as table and column.
QList<QPair<QString, QString>> colunasRegra(vek::sql::Connection &c)
{
    vek::sql::Query q(c, QStringLiteral("SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) p "
                                        "WHERE m.type = 'table' AND p.name = 'REGID' COLLATE NOCASE ORDER BY m.name"));
    q.exec();
    QList<QPair<QString, QString>> r;
    while (q.next())
        r << qMakePair(q.value(0).toString(), q.value(1).toString());
    return r;
}

// The rule ids the database holds, in every table of rules.
QList<qint64> idsDeRegra(vek::sql::Connection &c)
{
    QStringList uniao;
    for (const auto &[tabela, coluna] : colunasRegra(c))
        uniao << QStringLiteral("SELECT %2 AS r FROM %1 WHERE %2 IS NOT NULL")
                     .arg(vek::sql::identifierLiteral(tabela), vek::sql::identifierLiteral(coluna));
    vek::sql::Query q(c, QStringLiteral("SELECT DISTINCT CAST(r AS INTEGER) FROM (%1) ORDER BY 1")
                             .arg(uniao.join(QStringLiteral(" UNION "))));
    q.exec();
    QList<qint64> r;
    while (q.next())
        r << q.value(0).toLongLong();
    return r;
}

// A test that makes up a rule takes an id of its range, so that a rule the
// data gains later never meets it. The database refuses any other id but
// those accepted (the data's, and the real ones a test names), in every
// table of rules and on every connection, and the error names the id. Made
// again when called again.
void guardaRegrasInventadas(vek::sql::Connection &c, const QList<qint64> &aceitas)
{
    {
        vek::sql::Query q(c, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND "
                                            "substr(name, 1, :n) = :prefixo"));
        q.bind(QStringLiteral("n"), int(qstrlen(PrefixoGuarda)));
        q.bind(QStringLiteral("prefixo"), QString::fromLatin1(PrefixoGuarda));
        q.exec();
        QStringList antigas;
        while (q.next())
            antigas << q.value(0).toString();
        for (const QString &nome : antigas)
            c.execute(QStringLiteral("DROP TRIGGER %1").arg(vek::sql::identifierLiteral(nome)));
    }
    QStringList lista;
    for (qint64 id : aceitas)
        lista << QString::number(id);
    if (lista.isEmpty())
        lista << QStringLiteral("NULL");
    // SQLite's RAISE takes a fixed text; a JSON path error carries one made
    // of the row's id.
    for (const auto &[tabela, coluna] : colunasRegra(c)) {
        const QString t = vek::sql::identifierLiteral(tabela), k = vek::sql::identifierLiteral(coluna);
        const QString quando =
            QStringLiteral("CAST(NEW.%1 AS INTEGER) NOT BETWEEN %2 AND %3 AND CAST(NEW.%1 AS INTEGER) NOT IN (%4)")
                .arg(k)
                .arg(PrimeiraRegraTeste)
                .arg(UltimaRegraTeste)
                .arg(lista.join(QStringLiteral(", ")));
        const QString corpo =
            QStringLiteral("BEGIN SELECT json_extract('{}', 'rule id ' || NEW.%1 || ' in %2 is made up: a test takes "
                           "rule ids of the data or %3 to %4 (tests/support/QuadrosTeste.h)'); END")
                .arg(k, tabela)
                .arg(PrimeiraRegraTeste)
                .arg(UltimaRegraTeste);
        const QString prefixo = QString::fromLatin1(PrefixoGuarda);
        c.executeScript(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 WHEN %3 %4;\n"
                                       "CREATE TRIGGER %5 BEFORE UPDATE OF %6 ON %2 WHEN %3 %4;")
                            .arg(vek::sql::identifierLiteral(prefixo + QStringLiteral("insere_") + tabela), t, quando,
                                 corpo, vek::sql::identifierLiteral(prefixo + QStringLiteral("altera_") + tabela), k));
    }
}

// The data's rule ids of each template, and the lock of the templates.
QHash<int, QList<qint64>> &idsDosDados()
{
    static QHash<int, QList<qint64>> ids;
    return ids;
}

QMutex &travaModelos()
{
    static QMutex mutex;
    return mutex;
}

// One built template per content kind, kept for the life of the test process.
QString templateFor(TestDb::Content content)
{
    static QTemporaryDir dir;
    static QHash<int, QString> built;
    QMutexLocker lock(&travaModelos());
    if (built.contains(content))
        return built.value(content);
    const QString path = dir.filePath(QStringLiteral("template_%1.db").arg(int(content)));
    vek::sql::BuildOptions o;
    o.dataDir = dataDir();
    if (content == TestDb::WithSample || content == TestDb::WithSampleAndExample)
        o.extraDirs << QDir(dataDir()).filePath(QStringLiteral("sample"));
    vek::sql::buildDatabase(path, o);
    {
        vek::sql::Connection c;
        c.open(path);
        if (content == TestDb::WithExample || content == TestDb::WithSampleAndExample) {
            // Its table after the others, its rows after the reference's: as
            // if they stood in data/schema and data/reference.
            vek::sql::createSchema(c, QDir(exampleDir()).filePath(QStringLiteral("schema")));
            vek::sql::loadRows(c, QDir(exampleDir()).filePath(QStringLiteral("reference")));
        }
        // As the build does for the shipped database.
        CompilaBaseRegras(c);
        idsDosDados().insert(content, idsDeRegra(c));
        guardaRegrasInventadas(c, idsDosDados().value(content));
    }
    built.insert(content, path);
    return path;
}

} // namespace

TestDb::TestDb(Content content) : content_(content)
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

void TestDb::allowRuleIds(const QList<qint64> &ids)
{
    aceitas_ += ids;
    QList<qint64> dados;
    {
        QMutexLocker lock(&travaModelos());
        dados = idsDosDados().value(content_);
    }
    guardaRegrasInventadas(*connection_, dados + aceitas_);
}

} // namespace vek::test
