// The start-up migrations on fixtures of the layouts they change: the old
// ProcessosKervo, plans whose fund is held on the plan row, and line 49 in
// group 09; each run twice, as every start runs them.

#include "database/MigracoesInicio.h"
#include "frame/Global.h"
#include "platform/sql/Schema.h"
#include "support/DialogScript.h"
#include "support/TestDb.h"

#include <QtTest>

using vek::ui::MessageType;

namespace {

// ProcessosKervo and Ouvidorias as an old database has them: a process per
// month, no reference between the two. Process 1 of 01234 in May and June,
// process 2 in June; 01234 already has an ombudsman row in June.
const char *const ProcessosAntigos = R"(
    DROP TABLE ProcessosKervo;
    CREATE TABLE ProcessosKervo (prcID INTEGER, entCodigo VARCHAR(5), mrfMesAno DATE, prcNumProcesso VARCHAR(20),
        prcDataProcesso DATETIME, prcCartaGabinete VARCHAR(20), PESID INTEGER, PRCTIPO VARCHAR(1),
        PRCDDD2 VARCHAR(4), PRCDDD3 VARCHAR(4), PRCTEL2 VARCHAR(15), PRCTEL3 VARCHAR(15));
    DROP TABLE Ouvidorias;
    CREATE TABLE Ouvidorias (ENTCODIGO VARCHAR(5) NOT NULL, MRFMESANO DATE NOT NULL, OUVID INTEGER NOT NULL,
        PRCID INTEGER, PESID INTEGER, OUVATUAL INTEGER, OUVTIPO VARCHAR(1), OUVDDD2 VARCHAR(4), OUVDDD3 VARCHAR(4),
        OUVTEL2 VARCHAR(15), OUVTEL3 VARCHAR(15), PRIMARY KEY (ENTCODIGO, MRFMESANO, OUVID));
    CREATE INDEX Ouvidorias_PRCID ON Ouvidorias (PRCID);
    INSERT INTO ProcessosKervo VALUES
        (1, '01234', '2009-05-01', '15414.000001/2009-11', '2009-04-20', 'CG-05', 7, 'T', '21', NULL, '5550001', NULL),
        (1, '01234', '2009-06-01', '15414.000001/2009-11', '2009-04-21', 'CG-06', 7, 'E', '21', '11', '5550002', '5550003'),
        (2, '01234', '2009-06-01', '15414.000002/2009-22', NULL, NULL, 8, 'T', NULL, NULL, NULL, NULL);
    INSERT INTO Ouvidorias (ENTCODIGO, MRFMESANO, OUVID, PESID) VALUES ('01234', '2009-06-01', 3, 9);
)";

// Joins column x of a query's rows into one string so that a whole table fits in one comparison. A
// caller must name its column x and sort inside its own query, since the rows are joined as the
// subquery yields them.
QString linhas(vek::sql::Connection &c, const QString &sql)
{
    // group_concat skips a NULL x, and || gives NULL as soon as one operand is NULL. A row with an
    // unguarded empty column would drop out of the result unnoticed, which is why callers wrap
    // nullable columns in ifnull(..., '-').
    return c.scalar("SELECT group_concat(x, ' | ') FROM (" + sql + ")").toString();
}

// Two companies and their months; lines 49 of groups 09 and 07, and 48/08.
const char *const Ramos49 = R"(
    INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES ('49', '09', 'Ramo 49 (09)'),
        ('49', '07', 'Ramo 49 (07)'), ('48', '08', 'Ramo 48');
    INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('01234', '2010-12-01'), ('01234', '2011-01-01'),
        ('05678', '2011-01-01');
    INSERT INTO RamosOperacao VALUES ('01234', '2010-12-01', '49', '09'), ('01234', '2011-01-01', '49', '09'),
        ('01234', '2011-01-01', '49', '07'), ('01234', '2011-01-01', '48', '08'), ('05678', '2011-01-01', '49', '09');
    INSERT INTO ValoresMovRamos VALUES ('01234', '2010-12-01', '49', '09', 990, 1), ('01234', '2011-01-01', '49', '09', 990, 2),
        ('01234', '2011-01-01', '49', '07', 993, 3), ('01234', '2011-01-01', '48', '08', 990, 4),
        ('05678', '2011-01-01', '49', '09', 990, 5);
    INSERT INTO OperacaoResseguradoras (ENTCODIGO, MRFMESANO, RSGID) VALUES ('05678', '2011-01-01', 3);
    INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero, crsRamosCobertura, crsFinalizado) VALUES ('05678', '2011-01-01', 1, 'C', 'P', 0);
    INSERT INTO ContratosResseguroRamosSeguros (entCodigo, mrfMesAno, crsID, ramCodigo, graCodigo) VALUES ('05678', '2011-01-01', 1, '49', '09');
    INSERT INTO Cessoes (entCodigo, mrfMesAno, crsID, ramCodigo, rsgID, cmpID, cesCessoes, graCodigo)
        VALUES ('05678', '2011-01-01', 1, '49', 3, 990, 10.5, '09');
    INSERT INTO ValoresDistRegRamo VALUES ('01234', '2011-01-01', 'RJ', '49', '09', 990, 6);
)";

// ORDER BY 1 sorts by the built text: company, then month, then line/group. 48/08 therefore comes
// before 49/07 within a month.
const QString OperacoesDepois = "SELECT entCodigo || ' ' || mrfMesAno || ' ' || ramCodigo || '/' || graCodigo AS x "
                                "FROM RamosOperacao ORDER BY 1";

} // namespace

// Each test opens its own TestDb and loads its fixture there, so no test depends on what another
// left behind.
class TestMigracoes : public QObject {
    Q_OBJECT
private slots:
    void processosKervo_data();
    void processosKervo();
    void processosKervoFailureRollsBack_data();
    void processosKervoFailureRollsBack();
    void planosCNPJ();
    void grupoRamo49();
    void grupoRamo49Collision();
};

// Both modes must give the same result: the expected rows in the test do not depend on the flag.
void TestMigracoes::processosKervo_data()
{
    QTest::addColumn<bool>("chavesEstrangeiras");
    QTest::newRow("foreign keys off") << false;
    QTest::newRow("foreign keys enforced") << true;
}

void TestMigracoes::processosKervo()
{
    QFETCH(bool, chavesEstrangeiras);
    vek::test::TestDb db;
    db.exec(ProcessosAntigos);
    vek::sql::Connection &c = db.connection();
    c.executeScript(chavesEstrangeiras ? "PRAGMA foreign_keys = ON" : "PRAGMA foreign_keys = OFF");
    for (int vez = 0; vez < 2; ++vez) {
        // Process 1 has rows for May and June and keeps June's date and CG-06. The three old rows
        // become three ombudsman rows: OUVID 1 in May, which had none, and 4 and 5 in June, after
        // the existing 3. A second pass that copied again would add more, so the same text is
        // expected both times.
        AtualizaProcessosKervo(c);
        // One process each, with its newest month's values.
        QCOMPARE(linhas(c, "SELECT prcID || ' ' || entCodigo || ' ' || tprID || ' ' || prcNumProcesso || ' ' || "
                           "ifnull(prcDataProcesso, '-') || ' ' || ifnull(prcCartaGabinete, '-') AS x "
                           "FROM ProcessosKervo ORDER BY prcID"),
                 QString("1 01234 1 15414.000001/2009-11 2009-04-21 CG-06 | 2 01234 1 15414.000002/2009-22 - -"));
        // One ombudsman row per old row, numbered after the month's largest.
        QCOMPARE(linhas(c, "SELECT MRFMESANO || ' ' || OUVID || ' ' || ifnull(PRCID, '-') || ' ' || PESID || ' ' || "
                           "ifnull(OUVATUAL, '-') || ' ' || ifnull(OUVTIPO, '-') || ' ' || ifnull(OUVDDD2, '-') || ' ' || "
                           "ifnull(OUVDDD3, '-') || ' ' || ifnull(OUVTEL2, '-') || ' ' || ifnull(OUVTEL3, '-') AS x "
                           "FROM Ouvidorias ORDER BY MRFMESANO, OUVID"),
                 QString("2009-05-01 1 1 7 1 T 21 - 5550001 - | 2009-06-01 3 - 9 - - - - - - | "
                         "2009-06-01 4 1 7 1 E 21 11 5550002 5550003 | 2009-06-01 5 2 8 1 T - - - -"));
    }
    // PRCTIPO exists only in the old layout, so its absence shows that the table was replaced. The
    // rollback test looks for the same column to show the opposite.
    QVERIFY(!vek::sql::columnNames(c, "ProcessosKervo").contains("PRCTIPO", Qt::CaseInsensitive));
    // The month is not part of the new key, which is why the two rows of process 1 have to become
    // one.
    QCOMPARE(vek::sql::primaryKeyColumns(c, "ProcessosKervo"), QStringList({"prcID", "entCodigo"}));
    QCOMPARE(c.scalar("SELECT \"table\" FROM pragma_foreign_key_list('Ouvidorias')").toString(), QString("ProcessosKervo"));
    QCOMPARE(c.scalar("SELECT \"table\" FROM pragma_foreign_key_list('ProcessosKervo')").toString(), QString("TiposProcessos"));
    // In SQLite, dropping a table drops its indexes too, so the index must exist again, once,
    // after Ouvidorias has gained its reference.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Ouvidorias_PRCID'").toInt(), 1);
    QCOMPARE(c.scalar("PRAGMA foreign_keys").toBool(), chavesEstrangeiras);
}

void TestMigracoes::processosKervoFailureRollsBack_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("erro");
    // The old prcID column accepts NULL, so this row can be stored, but it cannot be carried into
    // a table where the process number is required.
    QTest::newRow("a process without id")
        << "INSERT INTO ProcessosKervo (prcID, entCodigo, mrfMesAno) VALUES (NULL, '01234', '2009-07-01');"
        << "O campo ProcessosKervo.prcID é obrigatório e ficou vazio.";
    // The old Ouvidorias declares no reference, so PRCID 7 is accepted although only processes 1
    // and 2 exist. The row becomes an error once the reference is in place.
    QTest::newRow("foreign keys enforced: an ombudsman row of an unknown process")
        << "INSERT INTO Ouvidorias (ENTCODIGO, MRFMESANO, OUVID, PRCID) VALUES ('01234', '2009-07-01', 1, 7);"
           "PRAGMA foreign_keys = ON;"
        << "a tabela Ouvidorias tem linhas sem a linha correspondente em ProcessosKervo";
}

void TestMigracoes::processosKervoFailureRollsBack()
{
    QFETCH(QString, fixture);
    QFETCH(QString, erro);
    vek::test::TestDb db;
    db.exec(ProcessosAntigos);
    db.exec(fixture);
    vek::sql::Connection &c = db.connection();
    // Counted after the extra fixture row, so the numbers include it: 4 processes and 1 ombudsman
    // row in the first case, 3 and 2 in the second.
    const int processos = c.scalar("SELECT COUNT(*) FROM ProcessosKervo").toInt();
    const int ouvidorias = c.scalar("SELECT COUNT(*) FROM Ouvidorias").toInt();
    vek::test::DialogScript script;
    // The expected message is registered before the migration runs, because this migration reports
    // its failure in a dialog and returns normally. CorrigeGrupoRamo49 throws instead.
    script.message(MessageType::Error, "Ocorreu um erro na atualização da tabela ProcessosKervo:" + erro);
    AtualizaProcessosKervo(c);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(vek::sql::columnNames(c, "ProcessosKervo").contains("PRCTIPO", Qt::CaseInsensitive));
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM ProcessosKervo").toInt(), processos);
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM Ouvidorias").toInt(), ouvidorias);
    // No reference on Ouvidorias means that its old definition is back too, not just its rows.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM pragma_foreign_key_list('Ouvidorias')").toInt(), 0);
    QVERIFY(!c.inTransaction());
}

void TestMigracoes::planosCNPJ()
{
    vek::test::TestDb db;
    // Of the four plans, two name a fund. The NULL and the empty string both count as no fund and
    // must give no row.
    db.exec("INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, funCGC) VALUES ('01234', 1, 4, '11222333000181'),"
            "  ('01234', 2, 4, NULL), ('01234', 3, 7, ''), ('05678', 1, 7, '44555666000102');");
    vek::sql::Connection &c = db.connection();
    const QString fundos = "SELECT entCodigo || ' ' || plnCodigo || ' ' || funCGC AS x FROM PlanosCNPJ ORDER BY 1";
    AtualizaPlanosCNPJ(c);
    QCOMPARE(linhas(c, fundos), QString("01234 1 11222333000181 | 05678 1 44555666000102"));
    // Once it holds rows, a later start copies nothing.
    c.execute("UPDATE Planos SET funCGC = '77888999000110' WHERE plnCodigo = 2");
    // Only plan 2 of 01234 matches the update, and it now has a fund that a first run would have
    // copied. A third row here would mean that the copy had run again.
    AtualizaPlanosCNPJ(c);
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM PlanosCNPJ").toInt(), 2);
}

void TestMigracoes::grupoRamo49()
{
    vek::test::TestDb db;
    db.exec(Ramos49);
    vek::sql::Connection &c = db.connection();
    // With enforcement on, changing a group in one table while a row elsewhere still refers to the
    // old one can fail, so the order of the changes matters.
    c.executeScript("PRAGMA foreign_keys = ON");
    for (int vez = 0; vez < 2; ++vez) {
        CorrigeGrupoRamo49(c);
        // Every company's month with 49/09 has 49/07 once; 49/09 is gone.
        QCOMPARE(linhas(c, OperacoesDepois),
                 QString("01234 2010-12-01 49/07 | 01234 2011-01-01 48/08 | 01234 2011-01-01 49/07 | 05678 2011-01-01 49/07"));
        QCOMPARE(linhas(c, "SELECT entCodigo || ' ' || mrfMesAno || ' ' || ramCodigo || '/' || graCodigo || ' ' || cmpID "
                           "AS x FROM ValoresMovRamos ORDER BY 1"),
                 QString("01234 2010-12-01 49/07 990 | 01234 2011-01-01 48/08 990 | 01234 2011-01-01 49/07 990 | "
                         "01234 2011-01-01 49/07 993 | 05678 2011-01-01 49/07 990"));
        QCOMPARE(c.scalar("SELECT graCodigo FROM ContratosResseguroRamosSeguros").toString(), QString("07"));
        // Joining the group to the amount checks both at once: '07' and 10.5 give 0710.5, so the
        // cession moved with its value intact.
        QCOMPARE(c.scalar("SELECT graCodigo || cesCessoes FROM Cessoes").toString(), QString("0710.5"));
        QCOMPARE(c.scalar("SELECT graCodigo FROM ValoresDistRegRamo").toString(), QString("07"));
    }
    // This check lists each row whose reference has no parent, whether or not enforcement was on
    // when it was written.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM pragma_foreign_key_check").toInt(), 0);
}

void TestMigracoes::grupoRamo49Collision()
{
    // The same field of line 49 in both groups: moving it would overwrite a
    // value, so nothing moves and the error is reported.
    vek::test::TestDb db;
    db.exec(Ramos49);
    // 05678 now has field 990 for January 2011 under 49/09 with 5 and under 49/07 with 9. The
    // doubled operation row alone would be no obstacle, as 01234 shows in the test above; the
    // values are what collide.
    db.exec("INSERT INTO RamosOperacao VALUES ('05678', '2011-01-01', '49', '07');"
            "INSERT INTO ValoresMovRamos VALUES ('05678', '2011-01-01', '49', '07', 990, 9)");
    vek::sql::Connection &c = db.connection();
    // Taken before the attempt, so it holds 05678 under both 49/07 and 49/09, and a partial merge
    // would change it.
    const QString antes = linhas(c, OperacoesDepois);
    try {
        CorrigeGrupoRamo49(c);
        QFAIL("the correction should have failed");
    } catch (const vek::Exception &e) {
        // Only the start of the message is compared, so the text after it may vary.
        QVERIFY2(e.message().startsWith("Não foi possível passar o ramo 49 do grupo 09 para o grupo 07"), e.what());
    }
    QCOMPARE(linhas(c, OperacoesDepois), antes);
    // The three are 01234 in December and January and 05678 in January. The rows of 01234 could
    // have moved without a clash, so their staying shows that the correction is all or nothing
    // across companies.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM ValoresMovRamos WHERE graCodigo = '09'").toInt(), 3);
}

QTEST_MAIN(TestMigracoes)
#include "tst_migracoes.moc"
