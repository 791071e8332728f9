#include "platform/sql/Query.h"
#include "platform/sql/Schema.h"
#include "support/QuadrosTeste.h"
#include "support/TestDb.h"

#include <QDir>
#include <QtTest>

class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
    void everyTableIsCatalogued();
    void catalogueRowsAreConsistent();
    void referencesFollowTheInsertOrder();
    void quadroIdsLeaveTheTestRange();
    void shippedDatabases_data();
    void shippedDatabases();
};

void TestCatalogue::everyTableIsCatalogued()
{
    vek::test::TestDb db;
    QStringList tables = vek::sql::tableNames(db.connection());
    QStringList catalogued;
    vek::sql::Query q(db.connection(), "SELECT tabNome FROM bib_Tabelas");
    q.exec();
    while (q.next())
        catalogued << q.value(0).toString();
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

void TestCatalogue::catalogueRowsAreConsistent()
{
    vek::test::TestDb db;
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
    vek::test::TestDb db;
    vek::sql::Connection &c = db.connection();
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
        if (q.value(2).isNull() || q.value(3).isNull() || q.value(3).toLongLong() >= q.value(2).toLongLong())
            erradas << q.value(0).toString() + " -> " + q.value(1).toString();
    }
    QVERIFY(referencias > 0);
    QVERIFY2(erradas.isEmpty(), qPrintable(erradas.join(", ")));
    QCOMPARE(c.scalar("PRAGMA foreign_keys").toInt(), 1);
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM pragma_foreign_key_check").toInt(), 0);
}

void TestCatalogue::quadroIdsLeaveTheTestRange()
{
    // Every column that holds a quadro id, in the reference and sample rows.
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    vek::sql::Connection &c = db.connection();
    vek::sql::Query q(c, "SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) p "
                         "WHERE m.type = 'table' AND p.name = 'QUAID' COLLATE NOCASE ORDER BY m.name");
    q.exec();
    QStringList colunas, dentro;
    while (q.next()) {
        const QString tabela = q.value(0).toString(), coluna = q.value(1).toString();
        colunas << tabela;
        vek::sql::Query ids(c, QString("SELECT DISTINCT \"%2\" FROM \"%1\" WHERE \"%2\" BETWEEN :de AND :ate")
                                   .arg(tabela, coluna));
        ids.bind("de", vek::test::PrimeiroQuadroTeste).bind("ate", vek::test::UltimoQuadroTeste);
        ids.exec();
        while (ids.next())
            dentro << tabela + " " + ids.value(0).toString();
    }
    QVERIFY2(colunas.contains("Quadros") && colunas.contains("QuadrosMercado") && colunas.contains("bib_DefCampos"),
             qPrintable(colunas.join(", ")));
    QVERIFY2(dentro.isEmpty(), qPrintable("quadro ids in the tests' own range: " + dentro.join(", ")));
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
    QVERIFY2(QFile::exists(path), qPrintable(path));
    vek::sql::Connection c;
    c.open(path);
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM CONSTS").toInt(), 1);
    QCOMPARE(c.scalar("SELECT cntVersaoEsquema FROM CONSTS").toInt(), 6);
    QVERIFY(c.scalar("SELECT cntVersaoTabelasFixas FROM CONSTS").toInt() >= 83);
    QCOMPARE(c.scalar("SELECT cntVersaoExecutavel FROM CONSTS").toDouble(), 2.2);
    QCOMPARE(c.scalar("SELECT cntVersaoCompilacao FROM CONSTS").toInt(), 215);
    QVERIFY(vek::sql::tableExists(c, "ERROS"));
    if (file == "VekInstalacao") {
        QCOMPARE(c.scalar("SELECT COUNT(*) FROM GruposRamos").toInt(), 12);
        QCOMPARE(c.scalar("SELECT MERCODIGO FROM Mercados WHERE MERPREFIXO = '0'").toInt(), 2);
        QVERIFY(c.scalar("SELECT COUNT(*) FROM Operadores").toInt() >= 8);
    } else {
        QCOMPARE(c.scalar("SELECT COUNT(*) FROM bib_Tabelas").toInt(), 0);
        QCOMPARE(c.scalar("SELECT COUNT(*) FROM Entidades").toInt(), 0);
    }
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
