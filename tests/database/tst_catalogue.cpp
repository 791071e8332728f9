#include "platform/core/Exception.h"
#include "platform/sql/Loader.h"
#include "platform/sql/Query.h"
#include "platform/sql/Schema.h"
#include "support/QuadrosTeste.h"
#include "support/TestDb.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

// What tools/next-id prints for its arguments, as a number (-1 when it fails).
int proximoId(const QStringList &argumentos)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            QStringList{QDir(vek::test::testsDir()).filePath(QStringLiteral("../tools/next-id"))} + argumentos);
    // A tool that cannot start, runs past 60 seconds, crashes or exits with a non-zero code gives
    // -1. No caller takes that for an id: nextIdIsFree asks for more than 0 and
    // nextIdReadsEveryFile compares with an exact number.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    bool ok = false;
    // The output must be one integer once the surrounding white space is gone. "368" and a newline
    // gives 368; empty output, or a number with words beside it, clears ok and gives -1.
    const int id = QString::fromUtf8(p.readAllStandardOutput()).trimmed().toInt(&ok);
    return ok ? id : -1;
}

// Writes a file of a fixture data folder.
void escreve(const QString &caminho, const QString &texto)
{
    // Opening a QFile creates the file but not its folder, so the folder part of the path, such as
    // reference/database, is made first.
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
}

// The tables and values of every column of that name holding the value.
QStringList ondeEsta(vek::sql::Connection &c, const QStringList &colunas, qint64 valor)
{
    QStringList onde;
    vek::sql::Query q(c, "SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) p "
                         "WHERE m.type = 'table'");
    q.exec();
    while (q.next()) {
        // The same column is spelled in different cases, as QUAID and quaID are, hence the
        // comparison without case.
        if (!colunas.contains(q.value(1).toString(), Qt::CaseInsensitive))
            continue;
        // Table and column names cannot be bound as SQL parameters, so they go into the text
        // inside double quotes; the value itself is bound.
        if (c.scalar(QString("SELECT COUNT(*) FROM \"%1\" WHERE \"%2\" = :v").arg(q.value(0).toString(),
                                                                                q.value(1).toString()),
                     {{"v", valor}})
                .toInt()
            > 0)
            onde << q.value(0).toString() + "." + q.value(1).toString();
    }
    return onde;
}


} // namespace

// QtTest pairs the slots by name: one ending in _data fills a table, and the slot without the
// suffix runs once for each row of it, reading the row with QFETCH. A new column has to be added
// in the first and fetched in the second under the same name and type.
class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
    void everyTableIsCatalogued();
    void catalogueRowsAreConsistent();
    void referencesFollowTheInsertOrder();
    void idsLeaveTheTestRange_data();
    void idsLeaveTheTestRange();
    void madeUpRulesAreRefused_data();
    void madeUpRulesAreRefused();
    void nextIdIsFree_data();
    void nextIdIsFree();
    void nextIdReadsEveryFile_data();
    void nextIdReadsEveryFile();
    void shippedDatabases_data();
    void shippedDatabases();
};

// Compares the two lists in both directions, since equal lengths would not reveal one table
// missing from the catalogue and another one left over in it.
void TestCatalogue::everyTableIsCatalogued()
{
    // The example quadro's table too, as the page that adds a return gives it.
    vek::test::TestDb db(vek::test::TestDb::WithExample);
    QStringList tables = vek::sql::tableNames(db.connection());
    QStringList catalogued;
    vek::sql::Query q(db.connection(), "SELECT tabNome FROM bib_Tabelas");
    q.exec();
    while (q.next())
        catalogued << q.value(0).toString();
    // The order only makes the failure message easier to read; the lookups below search the whole
    // list and do not need it sorted.
    std::sort(catalogued.begin(), catalogued.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    QStringList missingRow, missingTable;
    for (const QString &t : tables)
        if (!catalogued.contains(t)) // same spelling: the catalogue names the table as created
            missingRow << t;
    for (const QString &t : catalogued)
        if (!tables.contains(t))
            missingTable << t;
    QVERIFY2(missingRow.isEmpty(), qPrintable("tables without a bib_Tabelas row: " + missingRow.join(", ")));
    QVERIFY2(missingTable.isEmpty(), qPrintable("bib_Tabelas rows without a table: " + missingTable.join(", ")));
}

// The counting checks ask for the rows that break a rule and expect 0. Rows without an insert
// order are left out of the uniqueness check because GROUP BY puts NULLs into one group, which
// would otherwise count as a duplicate. The key check goes table by table so that a failure prints
// the table's name.
void TestCatalogue::catalogueRowsAreConsistent()
{
    vek::test::TestDb db(vek::test::TestDb::WithExample);
    vek::sql::Connection &c = db.connection();
    // Monthly and quarterly tables hold company data, never reference rows.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM bib_Tabelas WHERE tabFixa <> 0 AND (tabMensal <> 0 OR tabTrimestral <> 0)").toInt(), 0);
    // Insert orders are unique, so deletions and copies have one order.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM (SELECT tabInsertOrder FROM bib_Tabelas WHERE tabInsertOrder IS NOT NULL "
                      "GROUP BY tabInsertOrder HAVING COUNT(*) > 1)").toInt(), 0);
    // A monthly table keyed by month can be emptied month by month.
    vek::sql::Query q(c, "SELECT tabNome FROM bib_Tabelas WHERE tabMensal <> 0");
    q.exec();
    while (q.next()) {
        // The whole key is searched, so mrfMesAno may stand at any position in it.
        const QStringList key = vek::sql::primaryKeyColumns(c, q.value(0).toString());
        QVERIFY2(key.contains("mrfMesAno", Qt::CaseInsensitive), qPrintable(q.value(0).toString()));
    }
    // Vertical value tables are flagged as such.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM bib_Tabelas WHERE tabNome LIKE 'Valores%' AND TABSUPERNORMAL = 0").toInt(), 0);
}

void TestCatalogue::referencesFollowTheInsertOrder()
{
    // Copies walk the insert order up and deletions walk it down: every
    // declared reference names a table whose order comes before its own.
    vek::test::TestDb db(vek::test::TestDb::WithExample);
    vek::sql::Connection &c = db.connection();
    // The LEFT JOINs keep a reference whose table, on either side, has no catalogue row. Its order
    // then comes back as NULL and is reported below, where an inner join would drop the row
    // unseen. A reference over two columns gives two rows here.
    vek::sql::Query q(c, "SELECT m.name, f.\"table\", filho.tabInsertOrder, pai.tabInsertOrder "
                         "FROM sqlite_master m, pragma_foreign_key_list(m.name) f "
                         "LEFT JOIN bib_Tabelas filho ON filho.tabNome = m.name "
                         "LEFT JOIN bib_Tabelas pai ON pai.tabNome = f.\"table\" "
                         "WHERE m.type = 'table'");
    q.exec();
    QStringList erradas;
    int referencias = 0;
    while (q.next()) {
        ++referencias;
        // The comparison is strict: a parent at 300 and a child at 310 pass, while two tables at
        // 310 fail, since neither order of copying would then be certain. A table that refers to
        // itself would be reported too.
        if (q.value(2).isNull() || q.value(3).isNull() || q.value(3).toLongLong() >= q.value(2).toLongLong())
            erradas << q.value(0).toString() + " -> " + q.value(1).toString();
    }
    // Without this, a query that found no references at all would leave the list empty and let the
    // test pass.
    QVERIFY(referencias > 0);
    QVERIFY2(erradas.isEmpty(), qPrintable(erradas.join(", ")));
    // Enforcement is a setting of each SQLite connection, so it is checked on this one. The check
    // after it looks at the rows already stored, which switching enforcement on does not examine.
    QCOMPARE(c.scalar("PRAGMA foreign_keys").toInt(), 1);
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM pragma_foreign_key_check").toInt(), 0);
}

void TestCatalogue::idsLeaveTheTestRange_data()
{
    // The bounds are inclusive on both ends. The table list does not limit the search; it is the
    // minimum the search must find.
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<int>("de");
    QTest::addColumn<int>("ate");
    QTest::addColumn<QStringList>("tabelas"); // some of the tables with the column
    QTest::newRow("quadro ids") << "QUAID" << vek::test::PrimeiroQuadroTeste << vek::test::UltimoQuadroTeste
                                << QStringList{"Quadros", "QuadrosMercado", "bib_DefCampos"};
    QTest::newRow("rule ids") << "REGID" << vek::test::PrimeiraRegraTeste << vek::test::UltimaRegraTeste
                              << QStringList{"REGRAS", "QuadrosRegras"};
}

void TestCatalogue::idsLeaveTheTestRange()
{
    QFETCH(QString, coluna);
    QFETCH(int, de);
    QFETCH(int, ate);
    QFETCH(QStringList, tabelas);
    // Every column of the name, in the reference and sample rows.
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    vek::sql::Connection &c = db.connection();
    // The column is looked up in the schema instead of in a fixed list, so a new table with such a
    // column is covered without a change here. NOCASE finds it in whatever case it was created.
    vek::sql::Query q(c, "SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) p "
                         "WHERE m.type = 'table' AND p.name = :coluna COLLATE NOCASE ORDER BY m.name");
    q.bind("coluna", coluna);
    q.exec();
    QStringList comColuna, dentro;
    while (q.next()) {
        const QString tabela = q.value(0).toString(), nome = q.value(1).toString();
        comColuna << tabela;
        // The name is used as the schema spells it, and DISTINCT reports an id once per table
        // however many rows hold it.
        vek::sql::Query ids(c, QString("SELECT DISTINCT \"%2\" FROM \"%1\" WHERE \"%2\" BETWEEN :de AND :ate")
                                   .arg(tabela, nome));
        ids.bind("de", de).bind("ate", ate);
        ids.exec();
        while (ids.next())
            dentro << tabela + " " + ids.value(0).toString();
    }
    // Guards the search itself: if it missed a table known to have the column, an empty list of
    // offenders would prove nothing.
    for (const QString &t : tabelas)
        QVERIFY2(comColuna.contains(t), qPrintable(comColuna.join(", ")));
    QVERIFY2(dentro.isEmpty(), qPrintable("ids in the tests' own range: " + dentro.join(", ")));
}

// A rule a test makes up takes an id of the tests' range: outside it, the
// next rule of the data that takes the id would meet the test's. The tests'
// database refuses any other id the data does not hold, however the test
// writes it, and names it.
void TestCatalogue::madeUpRulesAreRefused_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("outraConexao"); // run on a connection of its own to the file
    QTest::addColumn<QString>("recusa");    // what the refusal names; empty when the write passes
    // %1 takes the id as SQL text, so a row can pass a plain number or, in quotes, a string.
    const QString regra = QStringLiteral("INSERT INTO REGRAS (REGID, REGTIPO) VALUES (%1, 'V')");
    QTest::newRow("a made-up rule") << regra.arg(150) << false << "rule id 150 in REGRAS";
    QTest::newRow("the range's first") << regra.arg(vek::test::PrimeiraRegraTeste) << false << "";
    QTest::newRow("the range's last") << regra.arg(vek::test::UltimaRegraTeste) << false << "";
    // The blank after the number closes it: without it, an expected "rule id 15" would also be
    // found in a message about 150.
    QTest::newRow("just below the range") << regra.arg(vek::test::PrimeiraRegraTeste - 1) << false
                                          << QString("rule id %1 ").arg(vek::test::PrimeiraRegraTeste - 1);
    QTest::newRow("just above the range") << regra.arg(vek::test::UltimaRegraTeste + 1) << false
                                          << QString("rule id %1 ").arg(vek::test::UltimaRegraTeste + 1);
    // Rule 101 belongs to the data and stays allowed even after its row is deleted, so a test may
    // replace it.
    QTest::newRow("a rule of the data written again")
        << "DELETE FROM REGRAS WHERE REGID = 101; INSERT INTO REGRAS (REGID, REGTIPO) VALUES (101, 'V')" << false << "";
    // The id arrives here through an UPDATE, so guarding inserts alone would not pass this row.
    QTest::newRow("a rule of the data given a made-up id")
        << "UPDATE REGRAS SET REGID = 151 WHERE REGID = 101" << false << "rule id 151 in REGRAS";
    QTest::newRow("a quadro given a made-up rule") << "INSERT INTO QuadrosRegras (QUAID, REGID) VALUES (34, 152)"
                                                   << false << "rule id 152 in QuadrosRegras";
    QTest::newRow("a made-up rule written as text") << regra.arg("'153'") << false << "rule id 153 ";
    // A NULL REGID names no rule and has to pass.
    QTest::newRow("a finding of no rule")
        << "INSERT INTO ERROS (ENTCODIGO, MRFMESANO, REGID, ERRORIGEM, ERRSEQ) VALUES ('05432', '2010-01-01', NULL, 1, 1)"
        << false << "";
    // The refusal must come with the file and not with the connection TestDb holds, so the write
    // goes through a second one.
    QTest::newRow("on another connection to the file") << regra.arg(154) << true << "rule id 154 in REGRAS";
}

void TestCatalogue::madeUpRulesAreRefused()
{
    QFETCH(QString, sql);
    QFETCH(bool, outraConexao);
    QFETCH(QString, recusa);
    vek::test::TestDb db;
    // Declared after db, so it is destroyed before it and does not outlive the database whose file
    // it opened.
    vek::sql::Connection outra;
    if (outraConexao)
        outra.open(db.path());
    vek::sql::Connection &c = outraConexao ? outra : db.connection();
    QString erro;
    // A refusal arrives as a DatabaseError; its message is kept for the comparison, and an empty
    // text afterwards means that the script ran through.
    try {
        c.executeScript(sql);
    } catch (const vek::DatabaseError &e) {
        erro = e.message();
    }
    // The passing case needs its own branch, because contains() with an empty string is true for
    // whatever message came back.
    if (recusa.isEmpty())
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
    else
        QVERIFY2(erro.contains(recusa), qPrintable(erro));
}

// tools/next-id gives an id no row of the reference, the sample or the
// example quadro holds, outside the tests' ranges, and one that a new row takes.
void TestCatalogue::nextIdIsFree_data()
{
    // Each row holds the tool's arguments, the columns to search for the id and an INSERT that
    // uses it as :id. The quadro rows also derive QUAORDEM from it, so that 368 would get 3680.
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QStringList>("colunas"); // where the id must not stand
    QTest::addColumn<QString>("insere");      // a row that takes it
    QTest::newRow("quadro") << QStringList{"quadro"} << QStringList{"QUAID"}
                            << "INSERT INTO Quadros (QUAID, QUAORDEM, QUANUM, QUANOME) VALUES (:id, :id * 10, 'N', 'Novo')";
    QTest::newRow("report") << QStringList{"report"} << QStringList{"QUAID"}
                            << "INSERT INTO Quadros (QUAID, QUAORDEM, QUANUM, QUANOME) VALUES (:id, :id * 10, 'N', 'Novo')";
    // A field's id may also stand in CMPIDPARCELADE, so both columns are searched.
    QTest::newRow("field of quadro 204, which has fields") << QStringList{"field", "204"}
                                                           << QStringList{"cmpID", "CMPIDPARCELADE"}
                                                           << "INSERT INTO bib_DefCampos (cmpID, quaID) VALUES (:id, 204)";
    QTest::newRow("rule") << QStringList{"rule"} << QStringList{"REGID"}
                          << "INSERT INTO REGRAS (REGID, REGTIPO) VALUES (:id, 'V')";
    QTest::newRow("insert order of operations") << QStringList{"order", "operations"} << QStringList{"tabInsertOrder"}
                                                << "INSERT INTO bib_Tabelas (tabNome, tabFixa, tabInsertOrder) "
                                                   "VALUES ('Nova', 0, :id)";
}

void TestCatalogue::nextIdIsFree()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QStringList, colunas);
    QFETCH(QString, insere);
    // The tool runs before the database is built and without --data, so it answers from its
    // default folder.
    const int id = proximoId(argumentos);
    QVERIFY2(id > 0, qPrintable(argumentos.join(' ')));
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    vek::sql::Connection &c = db.connection();
    // The example quadro is added to the sample by hand, the tables first because its rows are
    // loaded into them.
    vek::sql::createSchema(c, QDir(vek::test::exampleDir()).filePath("schema"));
    vek::sql::loadRows(c, QDir(vek::test::exampleDir()).filePath("reference"));
    QVERIFY2(ondeEsta(c, colunas, id).isEmpty(), qPrintable(QString::number(id) + ": " + ondeEsta(c, colunas, id).join(", ")));
    // A field id is its quadro's number followed by two digits: for quadro 204 the whole division
    // accepts 20400 to 20499.
    if (argumentos.first() == "field")
        QCOMPARE(id / 100, 204);
    else if (argumentos.first() == "order")
        QVERIFY(id >= 1000);
    else
        QVERIFY(id < vek::test::PrimeiroQuadroTeste || id > vek::test::UltimoQuadroTeste);
    // This has to precede the insert. A rule id that is new to the data and outside the tests'
    // range is otherwise refused by the database, as madeUpRulesAreRefused shows.
    db.allowRuleIds({id}); // the row plays one the data gains
    c.execute(insere, {{"id", id}});
    if (argumentos.first() == "report")
        QCOMPARE(id, proximoId({"quadro"})); // a report is known by its quadro's id
}

// Every file of the folder counts, not only the first of a name: the
// largest id stands in another subsystem's file, or only in the sample; the
// tests' range is skipped.
void TestCatalogue::nextIdReadsEveryFile_data()
{
    // Each file is one string, its path and its contents parted by the first equals sign. The
    // expected ids are exact, as the folder holds nothing but these files.
    QTest::addColumn<QStringList>("arquivos"); // path=contents
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("id");
    const QString quadros = "QUAID,QUAORDEM,QUANUM,QUANOME\n";
    QTest::newRow("the largest quadro in a later file")
        << QStringList{"reference/database/Quadros.csv=" + quadros + "5,50,5,A\n300,3000,9,B\n",
                       "reference/operations/Quadros.csv=" + quadros + "12,120,12,C\n",
                       "reference/plans/Quadros.csv=" + quadros + "367,3670,91,D\n"}
        << QStringList{"quadro"} << 368;
    // The sample's quaId column holds 40, more than the 5 of the reference, so the answer is 41
    // and not 6.
    QTest::newRow("a quadro only the sample names")
        << QStringList{"reference/database/Quadros.csv=" + quadros + "5,50,5,A\n",
                       "sample/2-valores/ValoresX.csv=entCodigo,quaId\n05432,40\n"}
        << QStringList{"quadro"} << 41;
    // 8999 would lead to 9000, which the range covers, and 9500 lies inside it and must not count
    // as the largest. The answer is therefore 10000, neither 9000 nor 9501.
    QTest::newRow("the tests' range skipped")
        << QStringList{"reference/database/Quadros.csv=" + quadros + "8999,89990,1,A\n9500,95000,2,B\n"}
        << QStringList{"quadro"} << 10000;
    QTest::newRow("a rule in the second file")
        << QStringList{"reference/validation/REGRAS.csv=REGID,REGTIPO\n101,V\n",
                       "reference/statistics/REGRAS.csv=REGID,REGTIPO\n5712,E\n"}
        << QStringList{"rule"} << 5713;
    // 36801 is taken in the first file, 36803 and 36802 in the second, the latter only as a
    // CMPIDPARCELADE. Reading the first file alone would give 36802.
    QTest::newRow("a field taken by another quadro")
        << QStringList{"reference/operations/bib_DefCampos.csv=cmpID,quaID\n36801,368\n",
                       "reference/plans/VigenciaCampos.csv=cmpID,CMPIDPARCELADE\n36803,36802\n"}
        << QStringList{"field", "368"} << 36804;
    // The last order of operations is 1140. The next one, 1141, is held by plans, so the answer
    // moves on to 1142.
    QTest::newRow("an insert order after the subsystem's last, free everywhere")
        << QStringList{"reference/operations/bib_Tabelas.csv=tabNome,tabInsertOrder\nA,340\nB,1100\nC,1140\n",
                       "reference/plans/bib_Tabelas.csv=tabNome,tabInsertOrder\nD,1141\n"}
        << QStringList{"order", "operations"} << 1142;
}

void TestCatalogue::nextIdReadsEveryFile()
{
    QFETCH(QStringList, arquivos);
    QFETCH(QStringList, argumentos);
    QFETCH(int, id);
    QTemporaryDir dados;
    // section('=', 0, 0) is the part before the first equals sign and section('=', 1) is the rest,
    // so the contents may hold such signs themselves.
    for (const QString &a : arquivos)
        escreve(dados.filePath(a.section('=', 0, 0)), a.section('=', 1));
    QCOMPARE(proximoId(QStringList{"--data", dados.path()} + argumentos), id);
}

void TestCatalogue::shippedDatabases_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("working database") << "VekInstalacao";
    QTest::newRow("submission template") << "Expt.dat";
}

void TestCatalogue::shippedDatabases()
{
    QFETCH(QString, file);
    const QString path = QDir(vek::test::binDir()).filePath(file);
    // Checked before opening, so that a missing file fails with its path.
    QVERIFY2(QFile::exists(path), qPrintable(path));
    vek::sql::Connection c;
    c.open(path);
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM CONSTS").toInt(), 1);
    QCOMPARE(c.scalar("SELECT cntVersaoEsquema FROM CONSTS").toInt(), 6);
    // The fixed tables' version may rise above 83 without a change here; the schema, program and
    // build numbers around it must match exactly and have to be updated along with the databases.
    QVERIFY(c.scalar("SELECT cntVersaoTabelasFixas FROM CONSTS").toInt() >= 83);
    QCOMPARE(c.scalar("SELECT cntVersaoExecutavel FROM CONSTS").toDouble(), 2.2);
    QCOMPARE(c.scalar("SELECT cntVersaoCompilacao FROM CONSTS").toInt(), 215);
    QVERIFY(vek::sql::tableExists(c, "ERROS"));
    // The working database comes with its reference rows, while the template must have its
    // catalogue and its entities empty.
    if (file == "VekInstalacao") {
        QCOMPARE(c.scalar("SELECT COUNT(*) FROM GruposRamos").toInt(), 12);
        QCOMPARE(c.scalar("SELECT MERCODIGO FROM Mercados WHERE MERPREFIXO = '0'").toInt(), 2);
        QVERIFY(c.scalar("SELECT COUNT(*) FROM Operadores").toInt() >= 8);
    } else {
        QCOMPARE(c.scalar("SELECT COUNT(*) FROM bib_Tabelas").toInt(), 0);
        QCOMPARE(c.scalar("SELECT COUNT(*) FROM Entidades").toInt(), 0);
    }
}

// The tests run without a GUI application object. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
