#include "platform/core/Exception.h"
#include "platform/sql/Compaction.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Query.h"
#include "platform/sql/Rebuild.h"
#include "platform/sql/Schema.h"
#include "platform/sql/Statement.h"
#include "platform/sql/Values.h"
#include "support/BaseDanificada.h"
#include "support/CamadaArquivos.h"
#include "support/DiscoCheio.h"
#include "support/Falha.h"
#include "support/TestDb.h"

#include <QElapsedTimer>
#include <QtTest>
#include <chrono>
#include <functional>
#include <iterator>
#include <memory>
#include <csignal>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vek::sql;

class TestSql : public QObject {
    Q_OBJECT
private slots:
    void parametersAreFoundOutsideLiterals_data();
    void parametersAreFoundOutsideLiterals();
    void repeatedNameBindsEveryOccurrenceWithoutCase();
    void unknownNameChangesNothing();
    void typedBinding();
    void readersAreNullSafe();
    void transactionRollsBackAndNests();
    void transactionWaitsForAnotherWriter();
    void closedConnectionReopensOnUse();
    void missingFileIsRefused();
    void schemaLookups();
    void engineErrorsReadAsPortuguese_data();
    void engineErrorsReadAsPortuguese();
    void failuresAreToldByTheirCodes_data();
    void failuresAreToldByTheirCodes();
    void readOnlyConnection();
    void statementReadsAsTheQueryDoes();
    void statementBindsAsTheQueryDoes();
    void halfACharacterIsNeverStored();
    void statementReportsEveryFailure();
    void damageMetStopsEveryWrite();
    void damagedAttachedFileIsTheOneNamed();
    void fullCheckFindsWhatQuickMisses();
    void damageOnlyTheFullCheckSeesIsTheArchives();
    void readRefusedIsNoDamage_data();
    void readRefusedIsNoDamage();
    void damageMarksBelongToOneThread();
    void damageMarksBelongToTheApplicationThread_data();
    void damageMarksBelongToTheApplicationThread();
    void damageMetInALargeTransaction_data();
    void damageMetInALargeTransaction();
    void checkReportsItsProgress();
    void commitAfterAFaultThrowsTheFault_data();
    void commitAfterAFaultThrowsTheFault();
    void compactionInPlace_data();
    void compactionInPlace();
    void indexDamageIsRebuiltWithEveryRow_data();
    void indexDamageIsRebuiltWithEveryRow();
    void choicesAreProvenAsAWhole_data();
    void choicesAreProvenAsAWhole();
};

void TestSql::parametersAreFoundOutsideLiterals_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("plain") << "SELECT * FROM T WHERE a = :entCodigo AND b = :mrfMesAno"
                           << QStringList{"entCodigo", "mrfMesAno"};
    QTest::newRow("repeated, case") << "WHERE a = :Ent OR b = :ENT" << QStringList{"Ent"};
    QTest::newRow("in literal") << "WHERE a = ':nao' AND b = :sim" << QStringList{"sim"};
    QTest::newRow("in double quotes") << "WHERE a = \":nao\" AND b=:sim" << QStringList{"sim"};
    QTest::newRow("in brackets") << "SELECT [a:b] FROM T WHERE c=:c" << QStringList{"c"};
    QTest::newRow("time literal") << "WHERE d = '10:30:00'" << QStringList{};
    QTest::newRow("comment") << "SELECT 1 -- :x\nFROM T WHERE y = :y" << QStringList{"y"};
    QTest::newRow("subquery") << "SELECT (SELECT MAX(x) FROM U WHERE k=:k) FROM T WHERE k=:K" << QStringList{"k"};
}

void TestSql::parametersAreFoundOutsideLiterals()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, names);
    QCOMPARE(parameterNames(sql), names);
}

void TestSql::repeatedNameBindsEveryOccurrenceWithoutCase()
{
    vek::test::TestDb db;
    db.exec("CREATE TABLE T (a VARCHAR(5) COLLATE NOCASE, b VARCHAR(5) COLLATE NOCASE);"
            "INSERT INTO T VALUES ('x', 'x'); INSERT INTO T VALUES ('x', 'y'); INSERT INTO T VALUES ('X', 'X');");
    Query q(db.connection(), "SELECT COUNT(*) FROM T WHERE a = :Valor AND b = :VALOR");
    q.bind("valor", "x");
    q.exec();
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2); // NOCASE text: 'X' matches 'x'
}

void TestSql::unknownNameChangesNothing()
{
    Parameters p;
    p.parse("SELECT :a");
    QVERIFY(!p.set("b", 1));
    QVERIFY(p.set("A", 1));
    QCOMPARE(p.value("a").toInt(), 1);
}

void TestSql::typedBinding()
{
    vek::test::TestDb db;
    db.exec("CREATE TABLE T (d DATE, dt DATETIME, f BOOLEAN, n REAL, s VARCHAR(10))");
    db.connection().execute("INSERT INTO T VALUES (:d, :dt, :f, :n, :s)",
                            {{"d", QDate(2009, 7, 1)},
                             {"dt", QDateTime(QDate(2009, 7, 1), QTime(13, 5, 9))},
                             {"f", true},
                             {"n", QVariant()},
                             {"s", "O'Brien"}});
    Query q(db.connection(), "SELECT d, dt, f, n IS NULL, s, typeof(f) FROM T");
    q.exec();
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("2009-07-01"));
    QCOMPARE(q.value(1).toString(), QString("2009-07-01 13:05:09"));
    QCOMPARE(q.value(2).toInt(), -1);
    QCOMPARE(q.value(3).toInt(), 1);
    QCOMPARE(q.value(4).toString(), QString("O'Brien"));
    QCOMPARE(q.value(5).toString(), QString("integer"));

    // A date-time at midnight is stored as the date, so it equals a date key.
    QCOMPARE(db.connection().scalar("SELECT COUNT(*) FROM T WHERE d = :m",
                                    {{"m", QDateTime(QDate(2009, 7, 1), QTime(0, 0))}}).toInt(), 1);
    // A Boolean field given a number stores -1/0.
    Parameters p;
    p.parse(":b");
    p.set("b", 5, vek::FieldType::Boolean);
    QCOMPARE(toSql(p.value("b"), vek::FieldType::Boolean).toInt(), -1);
}

void TestSql::readersAreNullSafe()
{
    QCOMPARE(toDouble(QVariant()), 0.0);
    QCOMPARE(toDouble(QVariant(), 7.0), 7.0);
    QCOMPARE(toDouble(QString("1.234,5")), 1234.5);
    QCOMPARE(toDouble(QString("12.5")), 12.5);
    QCOMPARE(toDouble(QString(" 1,5 ")), 1.5);
    QCOMPARE(toDouble(QString("1,5x"), 7.0), 7.0);
    QVERIFY(toBool(QVariant(-1)));
    QVERIFY(toBool(QVariant(1)));
    QVERIFY(!toBool(QVariant(0)));
    QVERIFY(!toBool(QVariant()));
    QCOMPARE(toDate(QString("2009-07-01")), QDate(2009, 7, 1));
    QCOMPARE(toDate(QString("2009-07-01 10:00:00")), QDate(2009, 7, 1));
    QCOMPARE(toDate(QString("01/07/2009")), QDate(2009, 7, 1));
    QVERIFY(!toDate(QString("2009-13-01")).isValid());
    QCOMPARE(textLiteral("d'Ávila"), QString("'d''Ávila'"));
    QCOMPARE(numberLiteral(1234.5), QString("1234.5"));
    QCOMPARE(numberLiteral(-3), QString("-3"));
}

void TestSql::transactionRollsBackAndNests()
{
    vek::test::TestDb db;
    Connection &c = db.connection();
    db.exec("CREATE TABLE T (x INTEGER)");
    {
        Transaction outer(c);
        c.execute("INSERT INTO T VALUES (1)");
        {
            Transaction inner(c);
            c.execute("INSERT INTO T VALUES (2)");
        } // inner left without commit: only its row goes
        QCOMPARE(c.scalar("SELECT COUNT(*) FROM T").toInt(), 1);
        outer.commit();
    }
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM T").toInt(), 1);
    try {
        Transaction t(c);
        c.execute("INSERT INTO T VALUES (3)");
        c.execute("INSERT INTO NaoExiste VALUES (1)");
        t.commit();
        QFAIL("the failing statement must throw");
    } catch (const vek::DatabaseError &) {
    }
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM T").toInt(), 1);
    QVERIFY(!c.inTransaction());
}

void TestSql::transactionWaitsForAnotherWriter()
{
    // Another program holds the write lock for a moment; a transaction that
    // reads before it writes waits for it instead of failing at once.
    vek::test::TestDb db;
    Connection &c = db.connection();
    db.exec("CREATE TABLE T (x INTEGER)");
    sqlite3 *outro = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(c.databaseName()).constData(), &outro, SQLITE_OPEN_READWRITE, nullptr),
             SQLITE_OK);
    const auto fecha = qScopeGuard([outro] { sqlite3_close(outro); });
    QCOMPARE(sqlite3_exec(outro, "BEGIN IMMEDIATE; INSERT INTO T VALUES (1)", nullptr, nullptr, nullptr), SQLITE_OK);
    QElapsedTimer relogio;
    relogio.start();
    std::thread solta([outro] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        sqlite3_exec(outro, "COMMIT", nullptr, nullptr, nullptr);
    });
    QString falha;
    try {
        Transaction t(c);
        const int lidas = c.scalar("SELECT COUNT(*) FROM T").toInt();
        c.execute("INSERT INTO T VALUES (:x)", {{"x", lidas + 10}});
        t.commit();
    } catch (const vek::Exception &e) {
        falha = e.message();
    }
    solta.join();
    QCOMPARE(falha, QString());
    QVERIFY(relogio.elapsed() >= 300);
    QCOMPARE(c.scalar("SELECT GROUP_CONCAT(x) FROM (SELECT x FROM T ORDER BY x)").toString(), QString("1,11"));
    QVERIFY(!c.inTransaction());
}

void TestSql::closedConnectionReopensOnUse()
{
    vek::test::TestDb db;
    db.connection().close();
    QVERIFY(!db.connection().isOpen());
    QCOMPARE(db.connection().scalar("SELECT COUNT(*) FROM CONSTS").toInt(), 1);
    QVERIFY(db.connection().isOpen());
}

void TestSql::missingFileIsRefused()
{
    Connection c;
    QVERIFY_THROWS_EXCEPTION(vek::DatabaseError, c.open("/nao/existe/VEK.MDB"));
    QTemporaryDir dir;
    QFile f(dir.filePath("lixo.mdb"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    QVERIFY_THROWS_EXCEPTION(vek::DatabaseError, c.open(dir.filePath("lixo.mdb")));
}

void TestSql::schemaLookups()
{
    vek::test::TestDb db;
    Connection &c = db.connection();
    QVERIFY(tableExists(c, "entidades"));
    QCOMPARE(tableName(c, "ENTIDADES"), QString("Entidades"));
    QCOMPARE(primaryKeyColumns(c, "entidades"), (QStringList{"entCodigo", "mrfMesAno"}));
    QVERIFY(primaryKeyColumns(c, "CONSTS").isEmpty());
    const QList<ColumnInfo> cols = columns(c, "Entidades");
    QCOMPARE(cols.first().typeCode, 129);
    QCOMPARE(cols.first().maxLength, 5);
    QCOMPARE(cols.at(1).typeCode, 7);
    const QStringList tables = tableNames(c);
    QVERIFY(tables.contains("bib_Tabelas"));
    QVERIFY(!tables.join(',').contains("sqlite_"));
}


// Real refusals of the engine, as the user reads them: a sentence, then the
// engine's own text as detail.
void TestSql::engineErrorsReadAsPortuguese_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("engine");
    QTest::newRow("duplicate key") << "INSERT INTO T VALUES (1, 'a')"
                                   << "Já existe um registro com os mesmos valores de T.k."
                                   << "UNIQUE constraint failed: T.k";
    QTest::newRow("required column") << "INSERT INTO T VALUES (2, NULL)" << "O campo T.n é obrigatório e ficou vazio."
                                     << "NOT NULL constraint failed: T.n";
    QTest::newRow("reference") << "INSERT INTO F VALUES (9)"
                               << "A gravação foi recusada porque deixaria dados sem o registro a que se referem."
                               << "FOREIGN KEY constraint failed";
    QTest::newRow("check") << "UPDATE T SET n = '' WHERE k = 1" << "Um valor não é aceito pela regra nome da base de dados."
                           << "CHECK constraint failed: nome";
    QTest::newRow("table") << "SELECT * FROM Nenhuma" << "A tabela Nenhuma não existe na base de dados."
                           << "no such table: Nenhuma";
    QTest::newRow("column") << "SELECT x FROM T" << "A coluna x não existe na base de dados." << "no such column: x";
    QTest::newRow("syntax") << "SELEC 1" << "O comando SQL tem um erro de sintaxe." << "near \"SELEC\": syntax error";
    QTest::newRow("a trigger's own refusal") << "DELETE FROM T" << "A base de dados recusou a operação." << "recusado";
}

void TestSql::engineErrorsReadAsPortuguese()
{
    QFETCH(QString, statement);
    QFETCH(QString, sentence);
    QFETCH(QString, engine);
    vek::test::TestDb db;
    db.exec("CREATE TABLE T (k INTEGER PRIMARY KEY, n TEXT NOT NULL CONSTRAINT nome CHECK (n <> ''));"
            "CREATE TABLE F (k INTEGER REFERENCES T (k));"
            "INSERT INTO T VALUES (1, 'a');"
            "CREATE TRIGGER recusa BEFORE DELETE ON T BEGIN SELECT RAISE(ABORT, 'recusado'); END;"
            "PRAGMA foreign_keys = ON;");
    const QString expected = sentence + "\n\nDetalhe: " + engine;
    try {
        db.connection().execute(statement);
        QFAIL("no error");
    } catch (const vek::DatabaseError &e) {
        QCOMPARE(e.message(), expected);
    }
    // A script fails the same way; a message made once is not wrapped again.
    try {
        db.connection().executeScript(statement);
        QFAIL("no error");
    } catch (const vek::DatabaseError &e) {
        QCOMPARE(e.message(), expected);
        QCOMPARE(userErrorMessage(e.message()), expected);
    }
}

namespace {

// A database of its own: T and its index spread over many pages, U fits in one.
QString criaBase(const QTemporaryDir &dir, const QString &nome)
{
    const QString arquivo = dir.filePath(nome);
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(arquivo).constData(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE T (id INTEGER PRIMARY KEY, texto TEXT); CREATE INDEX T_texto ON T (texto);"
                 "CREATE TABLE U (n INTEGER);"
                 "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 2000) "
                 "INSERT INTO T SELECT i, printf('%0200d', i) FROM s;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return arquivo;
}

// How a failure of the engine is brought about.
enum Recusa {
    DiscoSemEspaco,
    DiscoNaoGrava,
    DiscoNaoLe,
    TravadaPorOutro,
    ReferenciaQuebrada,
    AnexoNaoEBase,
    GatilhoDiz
};

} // namespace

// What failed is told by the engine's code, never by its words: a trigger's
// own refusal that quotes the engine is still the trigger's, and a file
// that cannot be attached is said as such without checking or marking the
// connection's. Each by the driver's way and the engine's own.
void TestSql::failuresAreToldByTheirCodes_data()
{
    QTest::addColumn<int>("recusa");
    QTest::addColumn<QString>("texto"); // what the trigger says
    QTest::addColumn<int>("falha");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("a full disk") << int(DiscoSemEspaco) << QString() << int(Failure::DiskFull)
                                 << "Não há espaço no disco para gravar a base de dados.";
    // A device that fails: no damage of the file, which is never checked for it.
    QTest::newRow("a write the disk refuses") << int(DiscoNaoGrava) << QString() << int(Failure::DiskError)
                                              << "Erro de leitura ou gravação no disco da base de dados.";
    // A share that does not answer: the engine says a read error (EIO it
    // calls damage, which the damage path tells from a read error).
    QTest::newRow("a read the disk refuses") << int(DiscoNaoLe) << QString() << int(Failure::DiskError)
                                             << "Erro de leitura ou gravação no disco da base de dados.";
    QTest::newRow("a lock held by another program")
        << int(TravadaPorOutro) << QString() << int(Failure::InUse)
        << "A base de dados está em uso por outro programa. Tente novamente em alguns instantes.";
    QTest::newRow("a broken reference") << int(ReferenciaQuebrada) << QString() << int(Failure::Reference)
                                        << "A gravação foi recusada porque deixaria dados sem o registro a que se "
                                           "referem.";
    QTest::newRow("an attached file that is no database")
        << int(AnexoNaoEBase) << QString() << int(Failure::Damaged)
        << "O arquivo não é uma base de dados válida ou está danificado.";
    for (const char *texto : {"FOREIGN KEY constraint failed", "database is locked", "database or disk is full",
                              "database disk image is malformed"})
        QTest::newRow(qPrintable(QString("a trigger that says %1").arg(texto)))
            << int(GatilhoDiz) << QString(texto) << int(Failure::Other) << "A base de dados recusou a operação.";
}

void TestSql::failuresAreToldByTheirCodes()
{
    QFETCH(int, recusa);
    QFETCH(QString, texto);
    QFETCH(int, falha);
    QFETCH(QString, sentence);
    QTemporaryDir dir;
    const bool discoRecusa = recusa == DiscoSemEspaco || recusa == DiscoNaoGrava;
    const QString arquivo = criaBase(dir, discoRecusa ? "cheia.cheio" : "base.db");
    {
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(arquivo).constData(), &db);
        const QByteArray gatilho = "CREATE TABLE P (k INTEGER PRIMARY KEY); CREATE TABLE F (k INTEGER REFERENCES P (k));"
                                   "CREATE TABLE R (x); CREATE TRIGGER recusa BEFORE INSERT ON R BEGIN "
                                   "SELECT RAISE(ABORT, '" + texto.toUtf8() + "'); END;";
        QCOMPARE(sqlite3_exec(db, gatilho.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // Connections opened while it lives write through a disk that is full past the file's size.
    std::unique_ptr<vek::test::DiscoCheio> cheio;
    if (discoRecusa)
        cheio = std::make_unique<vek::test::DiscoCheio>(".cheio", QFileInfo(arquivo).size(),
                                                        recusa == DiscoSemEspaco ? SQLITE_FULL : SQLITE_IOERR_WRITE);
    Connection c;
    c.open(arquivo);
    // From the first page on, once the connection read the schema.
    std::unique_ptr<vek::test::LeituraRecusada> naoLe;
    if (recusa == DiscoNaoLe)
        naoLe = std::make_unique<vek::test::LeituraRecusada>(arquivo, 0, -1, 1, ETIMEDOUT);
    sqlite3 *outro = nullptr;
    const auto fecha = qScopeGuard([&outro] { sqlite3_close(outro); });
    if (recusa == TravadaPorOutro) {
        sqlite3_busy_timeout(c.handle(), 0);
        QCOMPARE(sqlite3_open(QFile::encodeName(arquivo).constData(), &outro), SQLITE_OK);
        QCOMPARE(sqlite3_exec(outro, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    const QString naoBase = dir.filePath("lixo.db");
    {
        QFile f(naoBase);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    }
    const QString sql = discoRecusa                 ? "INSERT INTO U VALUES (zeroblob(200000))"
                        : recusa == TravadaPorOutro ? "INSERT INTO U VALUES (1)"
                        : recusa == GatilhoDiz      ? "INSERT INTO R VALUES (1)"
                        : recusa == DiscoNaoLe      ? "SELECT COUNT(*) FROM T NOT INDEXED"
                                                    : "INSERT INTO F VALUES (9)";
    QList<std::function<void()>> caminhos;
    if (recusa == AnexoNaoEBase)
        caminhos << [&] { c.attach(naoBase, "outra"); };
    else if (recusa == DiscoNaoLe)
        caminhos << [&] { c.scalar(sql); } << [&] { Statement(c, sql).scalar(); };
    else
        caminhos << [&] { c.execute(sql); } << [&] { Statement(c, sql).execute(); };
    for (const auto &caminho : caminhos) {
        try {
            caminho();
            QFAIL("no error");
        } catch (const DatabaseFileError &e) {
            QFAIL(qPrintable("a file was blamed: " + e.message()));
        } catch (const vek::DatabaseError &e) {
            QCOMPARE(int(failureOf(e.code())), falha);
            QVERIFY2(e.message().startsWith(sentence + "\n\nDetalhe: "), qPrintable(e.message()));
            QCOMPARE(dynamic_cast<const vek::ReferenceError *>(&e) != nullptr, falha == int(Failure::Reference));
        }
    }
    QVERIFY(!isDamaged(arquivo));
    QVERIFY(!isDamaged(naoBase));
}

void TestSql::readOnlyConnection()
{
    vek::test::TestDb db;
    Connection &c = db.connection();
    QVERIFY(c.isWritable());
    c.close();
    c.setConnectionString(setConnectionStringKey(c.connectionString(), "Mode", "Read"));
    c.open();
    QVERIFY(!c.isWritable());
    QCOMPARE(c.scalar("SELECT cntVersaoEsquema FROM CONSTS").toInt(), 6);
    try {
        c.execute("UPDATE CONSTS SET cntMaxRegID = 1");
        QFAIL("written");
    } catch (const vek::DatabaseError &e) {
        QCOMPARE(e.message(), QString("A base de dados não pode ser gravada: o arquivo é somente leitura ou o seu "
                                      "diretório não permite escrita.\n\nDetalhe: attempt to write a readonly database"));
    }
}

void TestSql::statementReadsAsTheQueryDoes()
{
    // Every kind of value, and a column name with quotes: the engine's own
    // reading gives what the Qt layer gives.
    vek::test::TestDb db;
    const QString sql = "SELECT 42, -7.25, 'Ávila d''Oeste', NULL, X'00FF', 3 AS \"Col\"\"Q\", '1,5' "
                        "UNION ALL SELECT 9007199254740993, 0.1, '', 'x', NULL, NULL, NULL";
    Query q(db.connection(), sql);
    q.exec();
    Statement s(db.connection(), sql);
    QCOMPARE(s.columnCount(), q.record().count());
    for (int i = 0; i < s.columnCount(); ++i)
        QCOMPARE(s.columnName(i), q.record().fieldName(i));
    QCOMPARE(s.fieldIndex("colq"), 5);
    int linhas = 0;
    while (q.next()) {
        QVERIFY(s.next());
        ++linhas;
        for (int i = 0; i < s.columnCount(); ++i) {
            const QVariant a = s.value(i), b = q.value(i);
            QCOMPARE(a.metaType(), b.metaType());
            QCOMPARE(a.isNull(), b.isNull());
            QCOMPARE(a, b);
            QCOMPARE(s.toDouble(i), toDouble(b));
            QCOMPARE(s.text(i), toText(b));
        }
    }
    QCOMPARE(linhas, 2);
    QVERIFY(!s.next());
}

void TestSql::statementBindsAsTheQueryDoes()
{
    // Names without regard to case, a name used twice, and each kind of
    // value stored as the Qt layer stores it.
    vek::test::TestDb db;
    Connection &c = db.connection();
    c.execute("CREATE TABLE T (k INTEGER, d DATE, b BOOLEAN, r REAL, t TEXT COLLATE NOCASE, n TEXT, x BLOB)");
    const Params valores{{"K", 1}, {"d", QDate(2009, 6, 1)}, {"b", true}, {"r", 2.5}, {"t", QString("Ávila")},
                         {"n", QVariant()}, {"x", QByteArray("\x00\xff", 2)}, {"sobra", 7}};
    const QString insert = "INSERT INTO T VALUES (:k, :D, :b, :r, :t, :n, :x)";
    QCOMPARE(Statement(c, insert, valores).execute(), 1);
    Query q(c, insert);
    q.bind(valores);
    q.exec();
    QVERIFY_THROWS_EXCEPTION(vek::DatabaseError, Statement(c, "SELECT k FROM T WHERE k = :k", {{"kk", 1}}));
    Statement t(c, "SELECT COUNT(DISTINCT k || d || b || r || t || IFNULL(n, '-') || HEX(x)), typeof(d), b, "
                   "COUNT(*) FROM T WHERE k = :k AND :K = 1", {{"k", 1}});
    QVERIFY(t.next());
    QCOMPARE(t.value(0).toInt(), 1); // both rows alike
    QCOMPARE(t.text(1), QString("text"));
    QCOMPARE(t.value(2).toInt(), -1);
    QCOMPARE(t.value(3).toInt(), 2);
    QCOMPARE(Statement(c, "SELECT MAX(d) FROM T WHERE t = :t", {{"T", QString("ÁVILA")}}).scalar(), QVariant("2009-06-01"));
    QVERIFY(Statement(c, "SELECT 1 WHERE 0").scalar().isNull());
}

// A text holding half of a surrogate pair alone (no character) is stored as
// UTF-8 text, the half as U+FFFD, by a query and by a statement alike; a
// whole pair is stored as its character.
void TestSql::halfACharacterIsNeverStored()
{
    vek::test::TestDb db;
    Connection &c = db.connection();
    c.execute("CREATE TABLE T (k INTEGER, t TEXT)");
    const QChar alta(0xD83D), baixa(0xDE00); // U+1F600 as UTF-16
    const QString texto = QString("a") + alta + "b" + baixa + alta + baixa + alta;
    const char *const guardado = "61EFBFBD62EFBFBDF09F9880EFBFBD"; // a ? b ? emoji ?
    c.execute("INSERT INTO T VALUES (1, :t)", {{"t", texto}});
    QCOMPARE(Statement(c, "INSERT INTO T VALUES (2, :t)", {{"t", texto}}).execute(), 1);
    Statement t(c, "SELECT hex(t), length(t) FROM T ORDER BY k");
    for (int k = 1; k <= 2; ++k) {
        QVERIFY(t.next());
        QCOMPARE(t.text(0), QString(guardado));
        QCOMPARE(t.value(1).toInt(), 6);
    }
}

void TestSql::statementReportsEveryFailure()
{
    vek::test::TestDb db;
    Connection &c = db.connection();
    QVERIFY_THROWS_EXCEPTION(vek::DatabaseError, Statement(c, "SELECT * FROM NaoExiste"));
    QVERIFY_THROWS_EXCEPTION(vek::DatabaseError, Statement(c, "SELECT 1; SELECT 2"));
    QVERIFY_THROWS_EXCEPTION(vek::DatabaseError, Statement(c, "SELECT :semValor"));
    // A failure on a later row is not the end of the rows.
    Statement s(c, "SELECT CASE WHEN n = 2 THEN ABS(-9223372036854775807 - 1) ELSE n END "
                   "FROM (SELECT 1 AS n UNION ALL SELECT 2)");
    QVERIFY(s.next());
    QVERIFY_THROWS_EXCEPTION(vek::DatabaseError, s.next());
}


// One page overwritten under a connection: the statement that meets it says
// which file is damaged, what the open transaction wrote goes, and nothing
// more is written into that file by any connection, while it can still be
// read; a sound file put in its place is written as any other.
void TestSql::damageMetStopsEveryWrite()
{
    QTemporaryDir dir;
    const QString arquivo = criaBase(dir, "danificada.db");
    vek::test::DanificaPaginaDe(arquivo, "T");
    const QByteArray danificada = vek::test::ConteudoArquivo(arquivo);
    Connection c;
    c.open(arquivo);
    auto t = std::make_unique<Transaction>(c);
    c.execute("INSERT INTO U VALUES (1)");
    // The rows end with the damage, never silently short.
    int lidas = 0;
    const QString achou = vek::test::MensagemDe([&] {
        Query q(c, "SELECT id, texto FROM T NOT INDEXED ORDER BY id");
        q.exec();
        while (q.next())
            ++lidas;
    });
    QVERIFY2(achou.contains(arquivo) && achou.endsWith("database disk image is malformed"), qPrintable(achou));
    QVERIFY(lidas < 2000);
    QVERIFY2(vek::test::MensagemDe([&] { t->commit(); }).contains(arquivo), "the commit after the damage");
    t.reset();
    const QList<std::function<void()>> escritas = {
        [&] { c.execute("INSERT INTO U VALUES (2)"); },
        [&] { Statement(c, "UPDATE U SET n = 3").execute(); },
        [&] { c.executeScript("DELETE FROM U; DELETE FROM T WHERE id < 10"); },
        [&] {
            Transaction outra(c);
            c.execute("INSERT INTO U VALUES (4)");
            outra.commit();
        },
        [&] {
            Connection depois;
            depois.open(arquivo);
            QCOMPARE(depois.scalar("SELECT COUNT(*) FROM T WHERE id < 10").toInt(), 9);
            depois.execute("INSERT INTO U VALUES (5)");
        },
    };
    for (const auto &escrita : escritas) {
        const QString recusa = vek::test::MensagemDe(escrita);
        QVERIFY2(recusa.contains(arquivo), qPrintable(recusa));
    }
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM U").toInt(), 0);
    c.close();
    QCOMPARE(vek::test::ConteudoArquivo(arquivo), danificada);

    QVERIFY(QFile::rename(arquivo, dir.filePath("antiga.db")));
    QVERIFY(QFile::copy(criaBase(dir, "sa.db"), arquivo));
    c.open(arquivo);
    c.execute("INSERT INTO U VALUES (6)");
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM U").toInt(), 1);
}

// The engine does not say which file of a statement is damaged: a damaged
// file attached to a sound one is named, and the sound one stays writable.
void TestSql::damagedAttachedFileIsTheOneNamed()
{
    QTemporaryDir dir;
    const QString propria = criaBase(dir, "propria.db");
    const QString anexa = criaBase(dir, "anexa.db");
    vek::test::DanificaPaginaDe(anexa, "T");
    Connection c;
    c.open(propria);
    c.execute("ATTACH DATABASE :a AS outra", {{"a", anexa}});
    const QString achou = vek::test::MensagemDe([&] { c.scalar("SELECT SUM(LENGTH(texto)) FROM outra.T NOT INDEXED"); });
    QVERIFY2(achou.contains(anexa) && !achou.contains(propria), qPrintable(achou));
    c.execute("INSERT INTO main.U VALUES (1)");
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM main.U").toInt(), 1);
}

// An index page replaced by a well-formed copy of another of its pages: the
// quick check passes it, the full one finds the rows missing from the index.
void TestSql::fullCheckFindsWhatQuickMisses()
{
    QTemporaryDir dir;
    const QString arquivo = criaBase(dir, "indice.db");
    QVERIFY(vek::sql::checkDatabase(arquivo, vek::sql::CheckDepth::Full).sound());
    vek::test::DanificaIndice(arquivo, "T_texto");
    QVERIFY(vek::sql::checkDatabase(arquivo).sound());
    const vek::sql::DatabaseCheck completa = vek::sql::checkDatabase(arquivo, vek::sql::CheckDepth::Full);
    QVERIFY(completa.damaged);
    QVERIFY2(completa.problem.contains("missing from index T_texto"), qPrintable(completa.problem));
}

// The archive attached to a sound database has an index page of another
// kind, which only the full check sees: the statement that reads through
// that index names the archive, and the database stays writable.
void TestSql::damageOnlyTheFullCheckSeesIsTheArchives()
{
    QTemporaryDir dir;
    const QString propria = criaBase(dir, "propria.db");
    const QString anexa = criaBase(dir, "anexa.db");
    vek::test::DanificaTipoPaginaIndice(anexa, "T_texto", "T");
    Connection c;
    c.open(propria);
    c.execute("ATTACH DATABASE :a AS outra", {{"a", anexa}});
    {
        Transaction t(c);
        c.execute("INSERT INTO main.U VALUES (1)");
        try {
            c.scalar("SELECT COUNT(*) FROM outra.T INDEXED BY T_texto WHERE texto > ''");
            QFAIL("the damaged index was read");
        } catch (const DamagedDatabaseError &e) {
            QCOMPARE(e.file(), anexa);
            QVERIFY2(e.message().contains(anexa) && !e.message().contains(propria), qPrintable(e.message()));
        }
    }
    QVERIFY(isDamaged(anexa));
    QVERIFY(!isDamaged(propria));
    c.execute("INSERT INTO main.U VALUES (2)");
    QCOMPARE(c.scalar("SELECT GROUP_CONCAT(n) FROM main.U").toString(), QString("2"));
}

namespace {

// The page in the middle of a table's leaves, from a handle of its own (a
// connection that read it would keep it).
qint64 folhaDoMeio(const QString &arquivo, const char *tabela)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr;
    qint64 pagina = 0;
    const QByteArray sql = QByteArray("SELECT pageno FROM dbstat WHERE name = '") + tabela
        + "' AND pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET (SELECT COUNT(*) / 2 FROM dbstat WHERE name = '"
        + tabela + "' AND pagetype = 'leaf')";
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        pagina = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return pagina;
}

} // namespace

void TestSql::readRefusedIsNoDamage_data()
{
    QTest::addColumn<bool>("naAnexa");  // the refused file: the attached one, or the connection's own
    QTest::addColumn<bool>("umaPagina"); // one page of T, or every read of the file
    QTest::addColumn<int>("vezes");      // how many reads are refused (-1: all)
    QTest::addColumn<QStringList>("nomeados");
    QTest::newRow("every read of the file") << false << false << -1 << QStringList{"propria"};
    QTest::newRow("one page") << false << true << -1 << QStringList{"propria"};
    // The full check reads it well: no file can be said damaged, each is named.
    QTest::newRow("one page once, sound at the second reading") << false << true << 1 << QStringList{"propria", "anexa"};
    QTest::newRow("a page of the attached file") << true << true << -1 << QStringList{"anexa"};
}

// The disk refuses reads (EIO), which the engine reports as a damaged page:
// the box says the file could not be read, names it, and nothing is marked;
// what the transaction wrote goes, and once the disk reads again the same
// connection reads and writes the file, which checks sound.
void TestSql::readRefusedIsNoDamage()
{
    QFETCH(bool, naAnexa);
    QFETCH(bool, umaPagina);
    QFETCH(int, vezes);
    QFETCH(QStringList, nomeados);
    QTemporaryDir dir;
    const QMap<QString, QString> arquivos{{"propria", criaBase(dir, "propria.db")}, {"anexa", criaBase(dir, "anexa.db")}};
    const QString recusado = arquivos.value(naAnexa ? "anexa" : "propria");
    const qint64 pagina = umaPagina ? folhaDoMeio(recusado, "T") : 0;
    Connection c;
    c.open(arquivos.value("propria"));
    c.execute("ATTACH DATABASE :a AS outra", {{"a", arquivos.value("anexa")}});
    const QString leitura =
        QString("SELECT SUM(LENGTH(texto)) FROM %1.T NOT INDEXED").arg(naAnexa ? "outra" : "main");
    QStringList esperados;
    for (const QString &n : nomeados)
        esperados << arquivos.value(n);
    {
        Transaction t(c);
        c.execute("INSERT INTO main.U VALUES (1)");
        vek::test::LeituraRecusada falha(recusado, pagina, vezes);
        try {
            c.scalar(leitura);
            QFAIL("the refused read went unseen");
        } catch (const DamagedDatabaseError &e) {
            QFAIL(qPrintable("called damaged: " + e.message()));
        } catch (const UnreadableDatabaseError &e) {
            QCOMPARE(e.files(), esperados);
            const QString inicio = esperados.size() == 1
                ? QString("O arquivo %1 não pôde ser lido do disco; nada foi gravado.").arg(esperados.first())
                : QString("Os arquivos %1 e %2 não puderam ser lidos do disco; nada foi gravado.")
                      .arg(esperados.first(), esperados.last());
            QVERIFY2(e.message().startsWith(inicio), qPrintable(e.message()));
        }
        QVERIFY(falha.recusadas() > 0);
    }
    for (const QString &arquivo : arquivos)
        QVERIFY2(!isDamaged(arquivo), qPrintable(arquivo));
    QCOMPARE(c.scalar(leitura).toLongLong(), 2000LL * 200);
    c.execute("INSERT INTO main.U VALUES (2)");
    QCOMPARE(c.scalar("SELECT GROUP_CONCAT(n) FROM main.U").toString(), QString("2"));
    c.close();
    for (const QString &arquivo : arquivos)
        QVERIFY2(checkDatabase(arquivo, CheckDepth::Full).sound(), qPrintable(arquivo));
}

namespace {

// Runs what a worker thread does in a child process of its own, the
// application's thread having used the marks already: true when the child
// ended by the abort of a fatal error.
bool paraNoTrabalhador(void (*fazer)())
{
    const pid_t filho = fork();
    if (filho == 0) {
        // The test's own message and crash handlers stay out of the child.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        std::signal(SIGABRT, SIG_DFL);
        std::thread outra(fazer);
        outra.join();
        _exit(0);
    }
    int estado = 0;
    return filho > 0 && waitpid(filho, &estado, 0) == filho && WIFSIGNALED(estado) && WTERMSIG(estado) == SIGABRT;
}

} // namespace

// The marks of damaged files belong to the application's thread: a second
// thread that reads them ends the program, rather than race it.
void TestSql::damageMarksBelongToOneThread()
{
    QVERIFY(!isDamaged(QStringLiteral("/nenhum/arquivo")));
    QVERIFY2(paraNoTrabalhador([] { isDamaged(QStringLiteral("/nenhum/arquivo")); }), "a second thread used the marks");
}

namespace {

// What a thread other than the application's may not do: each ends the program.
struct FazerAlheio {
    const char *nome;
    void (*fazer)();
};
const FazerAlheio FazeresAlheios[] = {
    {"a worker marks a file", [] { damagedDatabase(QStringLiteral("/nenhum/arquivo"), QString()); }},
    {"a worker sets the damage handler", [] { setDamageHandler({}); }},
    {"a worker makes a connection", [] { Connection c; }},
};

} // namespace

void TestSql::damageMarksBelongToTheApplicationThread_data()
{
    QTest::addColumn<int>("fazer");
    for (int i = 0; i < int(std::size(FazeresAlheios)); ++i)
        QTest::newRow(FazeresAlheios[i].nome) << i;
}

// The marks of damaged files, and the connections a mark acts on, belong to
// the application's thread: a worker that marks, handles or connects ends
// the program, rather than race it.
void TestSql::damageMarksBelongToTheApplicationThread()
{
    QFETCH(int, fazer);
    QVERIFY(!isDamaged(QStringLiteral("/nenhum/arquivo")));
    QVERIFY2(paraNoTrabalhador(FazeresAlheios[fazer].fazer), "a worker did what the application's thread does");
}

namespace {

// Another handle cannot read the file now (a writer holds it locked).
bool travada(const QString &arquivo)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const int rc = sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc == SQLITE_BUSY;
}

// While it lives, another program holds the file as a writer about to
// write does (the engine's pending lock): nobody may begin to read it.
class LeituraBloqueada {
public:
    explicit LeituraBloqueada(const QString &arquivo)
        : fd_(::open(QFile::encodeName(arquivo).constData(), O_RDWR | O_CLOEXEC))
    {
        struct flock fl = {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = 0x40000000; // the engine's pending byte
        fl.l_len = 1;
        // A lock of its own open file description: it conflicts with this
        // process's own locks too, as another program's would.
        travou_ = fd_ >= 0 && fcntl(fd_, F_OFD_SETLK, &fl) == 0;
    }
    ~LeituraBloqueada() { ::close(fd_); }
    bool travou() const { return travou_; }

private:
    int fd_;
    bool travou_ = false;
};

} // namespace

void TestSql::damageMetInALargeTransaction_data()
{
    QTest::addColumn<bool>("outroPrograma");
    // The connection's write lock, held since its cache spilled, keeps every
    // other reader out: the check too, until the transaction is rolled back.
    QTest::newRow("the transaction spilled its cache") << false;
    // Nobody can check the file: that is no read error of the disk.
    QTest::newRow("another program about to write the file") << true;
}

// A transaction wrote more than the page cache holds, then a statement met a
// damaged page: the file is named damaged and marked at once (not after the
// lock's time-out). When another program keeps every reader out, the file is
// said not to be checked, never a disk that refused to read. Either way what
// the transaction wrote is gone, and nothing more is written until it ends.
void TestSql::damageMetInALargeTransaction()
{
    QFETCH(bool, outroPrograma);
    QTemporaryDir dir;
    const QString arquivo = criaBase(dir, "grande.db");
    vek::test::DanificaPaginaDe(arquivo, "T");
    Connection c;
    c.open(arquivo);
    if (!outroPrograma)
        c.executeScript("PRAGMA cache_size = 10");
    QString recusa;
    qint64 ms = 0;
    {
        Transaction t(c);
        c.execute("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 5000) "
                  "INSERT INTO U SELECT i FROM s");
        std::unique_ptr<LeituraBloqueada> bloqueio;
        if (outroPrograma) {
            bloqueio = std::make_unique<LeituraBloqueada>(arquivo);
            QVERIFY(bloqueio->travou());
        } else {
            c.execute("CREATE TABLE V AS SELECT printf('%0500d', n) AS x FROM U");
            QVERIFY2(travada(arquivo), "the transaction did not spill");
        }
        QElapsedTimer relogio;
        relogio.start();
        try {
            c.scalar("SELECT SUM(LENGTH(texto)) FROM T NOT INDEXED");
            QFAIL("the damaged page went unseen");
        } catch (const DamagedDatabaseError &e) {
            QVERIFY2(!outroPrograma, qPrintable(e.message()));
            QCOMPARE(e.file(), arquivo);
            recusa = e.message();
        } catch (const UnreadableDatabaseError &e) {
            QFAIL(qPrintable("called a read error of the disk: " + e.message()));
        } catch (const DatabaseFileError &e) {
            QVERIFY2(outroPrograma, qPrintable(e.message()));
            recusa = e.message();
        }
        ms = relogio.elapsed();
        bloqueio.reset();
        // Nothing more goes in while the caller's transaction lasts.
        QVERIFY(!vek::test::MensagemDe([&] { c.execute("INSERT INTO U VALUES (-1)"); }).isEmpty());
    }
    qInfo("box after %lld ms: %s", ms, qPrintable(recusa.section('\n', 0, 0)));
    QVERIFY2(recusa.contains(arquivo), qPrintable(recusa));
    QVERIFY2(!recusa.contains("não pôde ser lido do disco"), qPrintable(recusa));
    QCOMPARE(isDamaged(arquivo), !outroPrograma);
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM U").toInt(), 0);
    QVERIFY(!c.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'V'").toBool());
    if (outroPrograma) {
        c.execute("INSERT INTO U VALUES (1)");
        QCOMPARE(c.scalar("SELECT COUNT(*) FROM U").toInt(), 1);
    }
}

// The check reports how far it is, up to the end.
void TestSql::checkReportsItsProgress()
{
    QTemporaryDir dir;
    const QString arquivo = criaBase(dir, "progresso.db");
    for (const CheckDepth profundidade : {CheckDepth::Quick, CheckDepth::Full}) {
        QList<double> feitos;
        QVERIFY(checkDatabase(arquivo, profundidade, [&feitos](double f) { feitos << f; }).sound());
        QVERIFY(feitos.size() > 10);
        QVERIFY(std::is_sorted(feitos.cbegin(), feitos.cend()));
        QVERIFY(feitos.first() < 0.1);
        QCOMPARE(feitos.last(), 1.0);
    }
}

void TestSql::commitAfterAFaultThrowsTheFault_data()
{
    QTest::addColumn<bool>("ilegivel"); // the disk refuses the page, or the page is damaged
    QTest::addColumn<bool>("aninhada"); // the fault met inside a savepoint of the transaction
    QTest::newRow("a damaged attached file") << false << false;
    QTest::newRow("a damaged attached file, in a nested transaction") << false << true;
    QTest::newRow("a page the disk refuses") << true << false;
    QTest::newRow("a page the disk refuses, in a nested transaction") << true << true;
}

// A fault inside a transaction rolled it back: its commit, and a nested
// one's, throws that fault's own error, not the engine's words about a
// transaction or a savepoint that is gone; nothing it wrote stays, and once
// it ends the connection writes again.
void TestSql::commitAfterAFaultThrowsTheFault()
{
    QFETCH(bool, ilegivel);
    QFETCH(bool, aninhada);
    QTemporaryDir dir;
    const QString propria = criaBase(dir, "propria.db");
    const QString anexa = criaBase(dir, "anexa.db");
    if (!ilegivel)
        vek::test::DanificaPaginaDe(anexa, "T");
    Connection c;
    c.open(propria);
    c.execute("ATTACH DATABASE :a AS outra", {{"a", anexa}});
    QString falta;
    {
        Transaction t(c);
        c.execute("INSERT INTO main.U VALUES (1)");
        auto n = aninhada ? std::make_unique<Transaction>(c) : nullptr;
        c.execute("INSERT INTO main.U VALUES (2)");
        {
            std::unique_ptr<vek::test::LeituraRecusada> recusa;
            if (ilegivel)
                recusa = std::make_unique<vek::test::LeituraRecusada>(anexa, folhaDoMeio(anexa, "T"));
            falta = vek::test::MensagemDe([&] { c.scalar("SELECT SUM(LENGTH(texto)) FROM outra.T NOT INDEXED"); });
        }
        QVERIFY2(falta.contains(anexa), qPrintable(falta));
        if (n)
            QCOMPARE(vek::test::MensagemDe([&] { n->commit(); }), falta);
        QCOMPARE(vek::test::MensagemDe([&] { t.commit(); }), falta);
    }
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM main.U").toInt(), 0);
    c.execute("INSERT INTO main.U VALUES (3)");
    QCOMPARE(c.scalar("SELECT GROUP_CONCAT(n) FROM main.U").toString(), QString("3"));
}

void TestSql::compactionInPlace_data()
{
    QTest::addColumn<QString>("obstaculo");
    QTest::addColumn<int>("falha");
    QTest::newRow("nothing in the way") << "" << int(Failure::None);
    QTest::newRow("another program has the file open") << "em uso" << int(Failure::InUse);
    QTest::newRow("no room on the disk for the copy") << "disco cheio" << int(Failure::DiskFull);
    // The copy is written, the file cannot take the backup's name.
    QTest::newRow("a file under the backup's name") << "nome tomado" << int(Failure::Other);
    // The engine copies the damaged index as it stands: the copy fails the
    // full check, and does not take the file's place.
    QTest::newRow("an index that lost rows") << "indice" << int(Failure::Damaged);
    // Held from the test to the rename: another copy of the program does not
    // open it meanwhile, and a writer that waits makes the compaction fail.
    QTest::newRow("another copy of the program opens the file meanwhile") << "abre" << int(Failure::None);
    QTest::newRow("a writer waits to write at the end") << "escritor" << int(Failure::InUse);
    // In the instant between the end of the hold's read and its write lock:
    // what it committed would be lost to the swap.
    QTest::newRow("a writer commits as the read ends, before the write lock") << "entre" << int(Failure::InUse);
}

// The file compacted in place keeps its rows and the file as it was goes to
// the backup's name; whatever fails on the way leaves the file under its name
// as it was and nothing beside it.
void TestSql::compactionInPlace()
{
    QFETCH(QString, obstaculo);
    QFETCH(int, falha);
    QTemporaryDir dir;
    const QString arquivo = criaBase(dir, "VEK.MDB");
    {
        Connection c;
        c.open(arquivo);
        c.execute("DELETE FROM T WHERE id > 100");
    }
    if (obstaculo == "indice")
        vek::test::TiraDoIndice(arquivo, "T_texto", "T", "id IN (7, 8)");
    const QByteArray antes = vek::test::ConteudoArquivo(arquivo);
    const QString backup = dir.filePath("VEKBackup_1.mdb");
    if (obstaculo == "nome tomado") {
        QFile f(backup);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("ocupado");
    }
    Connection outro;
    holdUseLock(outro);
    if (obstaculo == "em uso")
        outro.open(arquivo);
    std::unique_ptr<vek::test::DiscoCheio> cheio;
    if (obstaculo == "disco cheio")
        cheio = std::make_unique<vek::test::DiscoCheio>(".cmp", 8192);
    QString recusa;
    sqlite3 *escritor = nullptr;
    std::unique_ptr<vek::test::DepoisDaLeitura> entre;
    if (obstaculo == "entre")
        entre = std::make_unique<vek::test::DepoisDaLeitura>("VEK.MDB", [&arquivo] {
            sqlite3 *db = nullptr;
            sqlite3_open(QFile::encodeName(arquivo).constData(), &db);
            QCOMPARE(sqlite3_exec(db, "INSERT INTO U VALUES (3)", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        });
    const CompactionResult r = compactInPlace(arquivo, backup, [&](double f) {
        if (entre && f >= 0.9)
            entre->arma();
        if (obstaculo == "abre" && recusa.isEmpty())
            recusa = vek::test::MensagemDe([&] { outro.open(arquivo); });
        if (obstaculo == "escritor" && !escritor && f >= 0.9) {
            sqlite3_open(QFile::encodeName(arquivo).constData(), &escritor);
            sqlite3_exec(escritor, "BEGIN IMMEDIATE; INSERT INTO U VALUES (2)", nullptr, nullptr, nullptr);
            QCOMPARE(sqlite3_exec(escritor, "COMMIT", nullptr, nullptr, nullptr), SQLITE_BUSY);
        }
    });
    if (escritor) {
        QCOMPARE(vek::test::ConteudoArquivo(arquivo), antes);
        sqlite3_exec(escritor, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(escritor);
    }
    if (obstaculo == "abre")
        QVERIFY2(recusa.contains("está em uso por outra cópia do programa"), qPrintable(recusa));
    cheio.reset();
    outro.close();
    QCOMPARE(int(r.failure()), falha);
    QCOMPARE(r.ok(), falha == int(Failure::None));
    QVERIFY(!QFile::exists(compactedCopyPath(arquivo)));
    QVERIFY(!QFile::exists(compactedCopyPath(arquivo) + "-journal"));
    if (r.ok()) {
        QCOMPARE(vek::test::ConteudoArquivo(backup), antes);
        QVERIFY(QFileInfo(arquivo).size() < antes.size());
        Connection c;
        c.open(arquivo);
        QCOMPARE(c.scalar("SELECT COUNT(*) FROM T").toInt(), 100);
        QVERIFY(checkDatabase(arquivo, CheckDepth::Full).sound());
    } else if (obstaculo == "entre") {
        // What it committed stays in the file, which is not replaced.
        QVERIFY(entre->executou());
        QVERIFY(!QFile::exists(backup));
        Connection c;
        c.open(arquivo);
        QCOMPARE(c.scalar("SELECT COUNT(*) FROM U WHERE n = 3").toInt(), 1);
    } else {
        QCOMPARE(vek::test::ConteudoArquivo(arquivo), antes);
        QCOMPARE(QFile::exists(backup), obstaculo == "nome tomado");
    }
}

namespace {

// A row of a table as LinhasSemIndices writes it.
QString linhaDe(const RowConflict &c, const RowVersion &v)
{
    QStringList valores;
    for (const QVariant &x : v.values)
        valores << x.toString();
    return c.table + ": " + valores.join('|');
}

const QByteArray Zeros(199, '0');

} // namespace

void TestSql::indexDamageIsRebuiltWithEveryRow_data()
{
    QTest::addColumn<QString>("dano");
    QTest::addColumn<QString>("palavras");  // what the engine's full check says of it
    QTest::addColumn<bool>("oferece");      // every table reads whole: the rebuild is offered
    QTest::addColumn<int>("conflito");      // the kind of the one row in conflict, -1 none
    QTest::addColumn<int>("mostrada");      // the version the windows showed
    QTest::addColumn<int>("escolhe");       // the version kept, -1 no choice made
    QTest::addColumn<QString>("durante");   // what happens while the file is held
    QTest::addColumn<bool>("reconstroi");   // and the rebuild is proven
    const int nenhum = -1;
    const int outra = int(RowConflict::Kind::KeyDiffers), duas = int(RowConflict::Kind::SameKey);
    QTest::newRow("rows missing from an index")
        << "tira" << "missing from index T_texto" << true << nenhum << 0 << -1 << "" << true;
    QTest::newRow("an index page holding another of its pages")
        << "copia" << "" << true << nenhum << 0 << -1 << "" << true;
    // The engine's words differ for each; whether the tables read whole decides.
    QTest::newRow("an index page of another kind: the check stops")
        << "tipo" << "database disk image is malformed" << true << nenhum << 0 << -1 << "" << true;
    QTest::newRow("a cell of an index page out of its page")
        << "celula" << "On tree page " << true << nenhum << 0 << -1 << "" << true;
    QTest::newRow("an index page of no kind")
        << "tipopagina" << "btreeInitPage() returns error code 11" << true << nenhum << 0 << -1 << "" << true;
    QTest::newRow("an index page's free bytes miscounted")
        << "fragmentos" << "Fragmentation of 0 bytes reported as 20 on page" << true << nenhum << 0 << -1 << "" << true;
    // Which side holds what was typed nobody can tell: nothing is rebuilt
    // until one is chosen. A window finds a row of T by its key, the rowid,
    // in the table's own tree: the table's is the one it showed.
    QTest::newRow("a key changed in a table page, nothing chosen")
        << "chave na tabela" << "row 7 missing from index T_texto" << true << outra << 0 << -1 << "" << false;
    QTest::newRow("a key changed in a table page, the table's kept")
        << "chave na tabela" << "" << true << outra << 0 << 0 << "" << true;
    QTest::newRow("a key changed in a table page, the index's kept")
        << "chave na tabela" << "" << true << outra << 0 << 1 << "" << true;
    QTest::newRow("a key changed in an index entry, the index's kept")
        << "chave no indice" << "row 7 missing from index T_texto" << true << outra << 0 << 1 << "" << true;
    QTest::newRow("a key changed in an index entry, nothing chosen")
        << "chave no indice" << "" << true << outra << 0 << -1 << "" << false;
    QTest::newRow("a unique index that lost a row, then took another under its key, nothing chosen")
        << "unico" << "" << true << duas << 1 << -1 << "" << false;
    QTest::newRow("a unique index that lost a row, then took another under its key, the one shown kept")
        << "unico" << "" << true << duas << 1 << 1 << "" << true;
    QTest::newRow("a unique index that lost a row, then took another under its key, the other kept")
        << "unico" << "" << true << duas << 1 << 0 << "" << true;
    QTest::newRow("two rows under one key of a unique index, both in it")
        << "nao unico" << "non-unique entry in index sqlite_autoindex_Chave_1" << true << duas << 0 << 0 << "" << true;
    QTest::newRow("a page of the table") << "tabela" << "" << false << nenhum << 0 << -1 << "" << false;
    // While the file is held nobody opens it or writes into it, and the copy is proven.
    QTest::newRow("another copy of the program opens the file during the swap")
        << "tira" << "" << true << nenhum << 0 << -1 << "outro programa" << true;
    QTest::newRow("a writer waits to write into the file at the end of the swap")
        << "tira" << "" << true << nenhum << 0 << -1 << "escritor" << false;
    QTest::newRow("the copy fails its full check")
        << "tira" << "" << true << nenhum << 0 << -1 << "copia falha" << false;
    QTest::newRow("the copy lost a row") << "tira" << "" << true << nenhum << 0 << -1 << "copia perde" << false;
    QTest::newRow("no room on the disk for the copy") << "tira" << "" << true << nenhum << 0 << -1 << "disco" << false;
}

// Damage that leaves every table readable: a new file made from the tables
// takes the file's place, proven whole (the full check, the rows of each
// table counted in both, no index disagreeing with its table unless a
// version was chosen), the damaged file kept as it was under the name given.
// Whatever cannot be proven leaves the file as it was and nothing beside it.
void TestSql::indexDamageIsRebuiltWithEveryRow()
{
    QFETCH(QString, dano);
    QFETCH(QString, palavras);
    QFETCH(bool, oferece);
    QFETCH(int, conflito);
    QFETCH(int, mostrada);
    QFETCH(int, escolhe);
    QFETCH(QString, durante);
    QFETCH(bool, reconstroi);
    QTemporaryDir dir;
    const QString arquivo = criaBase(dir, "VEK.MDB");
    const QString guardada = dir.filePath("VEKDanificada.mdb");
    if (dano == "unico" || dano == "nao unico") {
        Connection c;
        c.open(arquivo);
        c.executeScript("CREATE TABLE Chave (k TEXT UNIQUE, v INTEGER);"
                        "INSERT INTO Chave SELECT printf('k%04d', id), id FROM T");
    }
    if (dano == "tira") {
        vek::test::TiraDoIndice(arquivo, "T_texto", "T", "id IN (5, 6, 1999)");
    } else if (dano == "copia") {
        vek::test::DanificaIndice(arquivo, "T_texto");
    } else if (dano == "tipo") {
        vek::test::DanificaTipoPaginaIndice(arquivo, "T_texto", "T");
    } else if (dano == "celula" || dano == "fragmentos") {
        vek::test::DanificaCabecalhoIndice(arquivo, "T_texto", dano);
    } else if (dano == "tipopagina") {
        vek::test::DanificaCabecalhoIndice(arquivo, "T_texto", "tipo");
    } else if (dano == "chave na tabela") {
        vek::test::TrocaBytes(arquivo, "T", Zeros + "7", Zeros + "9");
    } else if (dano == "chave no indice") {
        vek::test::TrocaBytes(arquivo, "T_texto", Zeros + "7", Zeros + "8");
    } else if (dano == "unico") {
        vek::test::TiraDoIndice(arquivo, "sqlite_autoindex_Chave_1", "Chave", "v = 10");
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(arquivo).constData(), &db);
        QCOMPARE(sqlite3_exec(db, "INSERT INTO Chave VALUES ('k0010', -10)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    } else if (dano == "nao unico") {
        vek::test::TrocaBytes(arquivo, "Chave", "k0011", "k0010");
        vek::test::TrocaBytes(arquivo, "sqlite_autoindex_Chave_1", "k0011", "k0010");
    } else {
        vek::test::DanificaPaginaDe(arquivo, "T");
    }
    const QByteArray danificada = vek::test::ConteudoArquivo(arquivo);
    QStringList linhas = vek::test::LinhasSemIndices(arquivo);
    const DatabaseCheck verificacao = checkDatabase(arquivo, CheckDepth::Full);
    QVERIFY(verificacao.damaged);
    QVERIFY2(verificacao.problem.contains(palavras), qPrintable(verificacao.problem));
    QCOMPARE(tablesReadWhole(arquivo), oferece);

    // The rows in conflict, each version, the one the windows showed marked.
    const RebuildExamination exame = examineForRebuild(arquivo);
    QCOMPARE(exame.tablesWhole, oferece);
    QList<ConflictChoice> escolhas;
    if (oferece) {
        QCOMPARE(exame.conflicts.size(), conflito < 0 ? 0 : 1);
        if (conflito >= 0) {
            const RowConflict &c = exame.conflicts.first();
            QCOMPARE(int(c.kind), conflito);
            QCOMPARE(c.versions.size(), 2);
            for (int i = 0; i < 2; ++i)
                QCOMPARE(c.versions.at(i).shown, i == mostrada);
            if (escolhe >= 0) {
                escolhas << ConflictChoice{c, escolhe};
                // What is kept: the version chosen, in place of the table's rows it stands for.
                for (const RowVersion &v : c.versions)
                    if (v.index.isEmpty() || c.kind == RowConflict::Kind::SameKey)
                        linhas.removeAll(linhaDe(c, v));
                linhas << linhaDe(c, c.versions.at(escolhe));
            }
        }
    }
    linhas.sort();

    std::unique_ptr<vek::test::DiscoCheio> cheio;
    if (durante == "disco")
        cheio = std::make_unique<vek::test::DiscoCheio>(".rdx", 8192);
    Connection outroPrograma;
    holdUseLock(outroPrograma);
    QString recusaOutro;
    sqlite3 *escritor = nullptr;
    int escrita = SQLITE_OK;
    bool feito = false;
    const RebuildResult r = rebuildInPlace(arquivo, guardada, escolhas, [&](double f) {
        if (feito)
            return;
        if (durante == "outro programa") {
            feito = true;
            recusaOutro = vek::test::MensagemDe([&] {
                outroPrograma.open(arquivo);
                outroPrograma.execute("INSERT INTO U VALUES (1)");
            });
        } else if (durante == "escritor" && f >= 0.9) {
            feito = true;
            sqlite3_open(QFile::encodeName(arquivo).constData(), &escritor);
            sqlite3_exec(escritor, "BEGIN IMMEDIATE; INSERT INTO U VALUES (2)", nullptr, nullptr, nullptr);
            escrita = sqlite3_exec(escritor, "COMMIT", nullptr, nullptr, nullptr);
        } else if (durante.startsWith("copia") && f >= 0.55) {
            feito = true;
            const QString copia = rebuiltCopyPath(arquivo);
            if (durante == "copia falha") {
                vek::test::DanificaPaginaDe(copia, "T");
            } else {
                sqlite3 *db = nullptr;
                sqlite3_open(QFile::encodeName(copia).constData(), &db);
                QCOMPARE(sqlite3_exec(db, "DELETE FROM T WHERE id = 1", nullptr, nullptr, nullptr), SQLITE_OK);
                sqlite3_close(db);
            }
        }
    });
    cheio.reset();
    if (escritor) {
        // Its commit waited for the hold, and its write never reached the file.
        QCOMPARE(escrita, SQLITE_BUSY);
        QCOMPARE(vek::test::ConteudoArquivo(arquivo), danificada);
        sqlite3_exec(escritor, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(escritor);
    }
    if (durante == "outro programa") {
        QVERIFY2(recusaOutro.contains("está em uso por outra cópia do programa"), qPrintable(recusaOutro));
        QVERIFY(!outroPrograma.isOpen());
    }
    if (durante == "disco")
        QVERIFY2(r.problem.contains("Não há espaço livre no disco"), qPrintable(r.problem));
    QVERIFY(!QFile::exists(rebuiltCopyPath(arquivo)));
    QVERIFY(!QFile::exists(rebuiltCopyPath(arquivo) + "-journal"));
    QCOMPARE(r.ok, reconstroi);
    if (!reconstroi) {
        QVERIFY(!r.problem.isEmpty());
        QCOMPARE(r.conflicts, escolhe < 0 ? exame.conflicts : QList<RowConflict>());
        QVERIFY(!QFile::exists(guardada));
        QCOMPARE(vek::test::ConteudoArquivo(arquivo), danificada);
        return;
    }
    QCOMPARE(vek::test::ConteudoArquivo(guardada), danificada);
    QCOMPARE(vek::test::Integridade(arquivo), QString("ok"));
    QStringList depois = vek::test::LinhasSemIndices(arquivo);
    depois.sort();
    QCOMPARE(depois, linhas);
    QCOMPARE(r.rows, qint64(linhas.size()));
    // Through the rebuilt indexes every row is found again.
    Connection c;
    c.open(arquivo);
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM T INDEXED BY T_texto WHERE texto > ''").toInt(), 2000);
}

namespace {

// Companies' months (Pai) and their values (Filho, which refer to them); the
// value (EMPA, 2009-12-01, 7) refers to a month the file lacks, stored while
// the references were not enforced.
QString criaFamilia(const QTemporaryDir &dir)
{
    const QString arquivo = dir.filePath("VEK.MDB");
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(arquivo).constData(), &db);
    const int rc = sqlite3_exec(
        db,
        "CREATE TABLE Pai (k TEXT COLLATE NOCASE NOT NULL, m TEXT NOT NULL, nome TEXT, PRIMARY KEY (k, m));"
        "CREATE INDEX Pai_m ON Pai (m);"
        "CREATE TABLE Filho (k TEXT COLLATE NOCASE NOT NULL, m TEXT NOT NULL, n INTEGER NOT NULL, v REAL, "
        "PRIMARY KEY (k, m, n), FOREIGN KEY (k, m) REFERENCES Pai (k, m));"
        "INSERT INTO Pai VALUES ('EMPA', '2010-01-01', 'janeiro'), ('EMPA', '2010-02-01', 'fevereiro'), "
        "('EMPA', '2010-05-01', 'maio');"
        "INSERT INTO Filho VALUES ('EMPA', '2010-01-01', 2, 12.5), ('EMPA', '2010-01-01', 3, 13.5), "
        "('EMPA', '2010-05-01', 2, 52.5), ('EMPA', '2010-05-01', 3, 53.5), ('EMPA', '2009-12-01', 7, 97.5);",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc == SQLITE_OK ? arquivo : QString();
}

// What a file holds, read without its indexes: Pai's months, and Filho's
// values numbered 2 ("month|value").
QString Familia(const QString &arquivo)
{
    QStringList r;
    for (const QString &l : vek::test::LinhasSemIndices(arquivo)) {
        const QStringList v = l.section(": ", 1).split('|');
        if (l.startsWith("Pai: "))
            r << "Pai " + v.at(1);
        else if (l.startsWith("Filho: ") && v.at(2) == "2")
            r << "Filho " + v.at(1) + "|" + v.at(3);
    }
    r.sort();
    return r.join(", ");
}

} // namespace

void TestSql::choicesAreProvenAsAWhole_data()
{
    QTest::addColumn<QString>("dano");
    QTest::addColumn<QList<int>>("mostradas"); // the version marked shown of each conflict, -1 none
    QTest::addColumn<QList<int>>("recusadas"); // the version refused of each conflict, the others as by default
    QTest::addColumn<QList<int>>("escolhas");  // the version kept of each, -1 the default
    QTest::addColumn<bool>("reconstroi");
    QTest::addColumn<QString>("fica");         // what the file holds afterwards
    QTest::addColumn<QString>("referencias");  // the rows that refer to nothing afterwards
    const QString antes = "Filho 2010-01-01|12.5, Filho 2010-05-01|52.5, Pai 2010-01-01, Pai 2010-02-01, Pai 2010-05-01";
    // A parent's key changed in the entry of its key's index: the windows
    // showed it under that key, which its values do not refer to.
    QTest::newRow("a parent's key changed in its index entry, the defaults")
        << "pai no indice" << QList<int>{1} << QList<int>{1} << QList<int>{-1} << true << antes << "Filho";
    QTest::newRow("a parent's key changed in its index entry, the table's kept")
        << "pai no indice" << QList<int>{1} << QList<int>{1} << QList<int>{0} << true << antes << "Filho";
    QTest::newRow("a parent's key changed in its index entry, the index's kept")
        << "pai no indice" << QList<int>{1} << QList<int>{1} << QList<int>{1} << false << "" << "";
    // Changed in its table row: its values refer to what the index holds.
    QTest::newRow("a parent's key changed in its table row, the defaults")
        << "pai na tabela" << QList<int>{1} << QList<int>{0} << QList<int>{-1} << true << antes << "Filho";
    QTest::newRow("a parent's key changed in its table row, the table's kept")
        << "pai na tabela" << QList<int>{1} << QList<int>{0} << QList<int>{0} << false << "" << "";
    QTest::newRow("a parent's key changed in its table row, the index's kept")
        << "pai na tabela" << QList<int>{1} << QList<int>{0} << QList<int>{1} << true << antes << "Filho";
    // A value's month changed in its table row onto another value's key: the
    // row differs from its index, and shares a key with the other row. Kept
    // as the windows showed both, no row is left out.
    QTest::newRow("a row in two conflicts, the defaults")
        << "chave repetida" << QList<int>{1, 1} << QList<int>{-1, -1} << QList<int>{-1, -1} << true << antes
        << "Filho";
    QTest::newRow("a row in two conflicts, its table's key and the other row kept")
        << "chave repetida" << QList<int>{1, 1} << QList<int>{-1, -1} << QList<int>{0, 1} << true
        << "Filho 2010-05-01|52.5, Pai 2010-01-01, Pai 2010-02-01, Pai 2010-05-01" << "Filho";
    QTest::newRow("a row in two conflicts, its table's key and itself kept")
        << "chave repetida" << QList<int>{1, 1} << QList<int>{-1, -1} << QList<int>{0, 0} << true
        << "Filho 2010-05-01|12.5, Pai 2010-01-01, Pai 2010-02-01, Pai 2010-05-01" << "Filho";
    // Kept under the key the other row holds, and taken away from it by its
    // own: the other row is left out, as chosen.
    QTest::newRow("a row in two conflicts, its index's key and itself kept")
        << "chave repetida" << QList<int>{1, 1} << QList<int>{-1, -1} << QList<int>{1, 0} << true
        << "Filho 2010-01-01|12.5, Pai 2010-01-01, Pai 2010-02-01, Pai 2010-05-01" << "Filho";
    // A value that referred to nothing in the file blocks no choice.
    QTest::newRow("a reference already broken in the file, the table's kept")
        << "referencia quebrada" << QList<int>{1} << QList<int>{-1} << QList<int>{0} << true << antes << "Filho";
    QTest::newRow("a reference already broken in the file, the index's kept")
        << "referencia quebrada" << QList<int>{1} << QList<int>{-1} << QList<int>{1} << true << antes << "Filho";
    // The index of the key lost the row, a second index holds it under
    // another: nobody can tell what the windows showed.
    QTest::newRow("a row the key's index lacks, under another key in a second index")
        << "sem como saber" << QList<int>{-1} << QList<int>{-1} << QList<int>{-1} << true << antes << "Filho";
}

// The versions kept of the rows in conflict are applied as a whole and
// proven against the damaged file read without its indexes, before anything
// is written: a row is left out only where another was kept under its key;
// no reference the file held, to any version of a row, is broken (a choice
// that would is refused, naming the rows, and the file stays as it was);
// one already broken never blocks a choice. The version marked shown is the
// one a lookup by the row's key finds, and the default only where accepted.
void TestSql::choicesAreProvenAsAWhole()
{
    QFETCH(QString, dano);
    QFETCH(QList<int>, mostradas);
    QFETCH(QList<int>, recusadas);
    QFETCH(QList<int>, escolhas);
    QFETCH(bool, reconstroi);
    QFETCH(QString, fica);
    QFETCH(QString, referencias);
    QTemporaryDir dir;
    const QString arquivo = criaFamilia(dir);
    QVERIFY(!arquivo.isEmpty());
    if (dano == "pai no indice") {
        vek::test::TrocaBytes(arquivo, "sqlite_autoindex_Pai_1", "EMPA2010-01-01", "EMPA2010-01-02");
    } else if (dano == "pai na tabela") {
        vek::test::TrocaBytes(arquivo, "Pai", "EMPA2010-01-01", "EMPA2010-01-02");
    } else if (dano == "chave repetida") {
        vek::test::TrocaBytes(arquivo, "Filho", "EMPA2010-01-01\x02", "EMPA2010-05-01\x02");
    } else if (dano == "referencia quebrada") {
        vek::test::TrocaBytes(arquivo, "Filho", "EMPA2009-12-01\x07", "EMPA2009-12-01\x08");
    } else {
        vek::test::TiraDoIndice(arquivo, "sqlite_autoindex_Pai_1", "Pai", "m = '2010-02-01'");
        vek::test::TrocaBytes(arquivo, "Pai_m", "2010-02-01", "2010-02-02");
    }
    const QByteArray danificada = vek::test::ConteudoArquivo(arquivo);
    const QStringList linhas = vek::test::LinhasSemIndices(arquivo);

    const RebuildExamination exame = examineForRebuild(arquivo);
    QVERIFY(exame.tablesWhole);
    QCOMPARE(exame.conflicts.size(), mostradas.size());
    const QList<ConflictChoice> padrao = defaultChoices(exame);
    const QList<QList<std::optional<ChoiceRefusal>>> recusas = versionRefusals(exame, padrao);
    QList<ConflictChoice> escolhidas;
    for (qsizetype c = 0; c < exame.conflicts.size(); ++c) {
        const QList<RowVersion> &versoes = exame.conflicts.at(c).versions;
        for (qsizetype v = 0; v < versoes.size(); ++v) {
            QCOMPARE(versoes.at(v).shown, v == mostradas.at(c));
            // Refused, naming the values it would leave referring to nothing.
            QCOMPARE(bool(recusas.at(c).at(v)), v == recusadas.at(c));
            if (recusas.at(c).at(v)) {
                QCOMPARE(recusas.at(c).at(v)->orphanCount, 2);
                QCOMPARE(recusas.at(c).at(v)->orphans.first().table, QString("Filho"));
            }
        }
        // By default the one shown, unless refused.
        const int padraoEsperado = mostradas.at(c) >= 0 && mostradas.at(c) != recusadas.at(c) ? mostradas.at(c)
                                   : recusadas.at(c) == 0                                     ? 1
                                                                                              : 0;
        QCOMPARE(padrao.at(c).kept, padraoEsperado);
        escolhidas << ConflictChoice{exame.conflicts.at(c), escolhas.at(c) < 0 ? padrao.at(c).kept : escolhas.at(c)};
    }

    const QString guardada = dir.filePath("VEKDanificada.mdb");
    const RebuildResult r = rebuildInPlace(arquivo, guardada, escolhidas);
    QCOMPARE(r.ok, reconstroi);
    if (!reconstroi) {
        QCOMPARE(int(failureOf(r.code)), int(Failure::Reference));
        QVERIFY2(r.problem.contains("sem o registro a que se referem"), qPrintable(r.problem));
        QVERIFY(!QFile::exists(guardada));
        QCOMPARE(vek::test::ConteudoArquivo(arquivo), danificada);
        return;
    }
    QCOMPARE(vek::test::ConteudoArquivo(guardada), danificada);
    QCOMPARE(vek::test::Integridade(arquivo), QString("ok"));
    QCOMPARE(Familia(arquivo), fica);
    // The value that referred to nothing in the file still does, and no other.
    QCOMPARE(vek::test::Referencias(arquivo), referencias);
    // Every row but those left out, each named.
    QCOMPARE(vek::test::LinhasSemIndices(arquivo).size() + r.leftOut.size(), linhas.size());
    for (const LeftOutRow &l : r.leftOut)
        QVERIFY(linhas.contains("Filho: " + l.row.values.at(0).toString() + "|" + l.row.values.at(1).toString() + "|"
                                + l.row.values.at(2).toString() + "|" + l.row.values.at(3).toString()));
}

QTEST_GUILESS_MAIN(TestSql)
#include "tst_sql.moc"
