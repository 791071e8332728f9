// The reference-table update: distributions made from data/ by the same
// builder the maintainers use, merged into fixture databases; rejected,
// known and unreadable distributions; the rollback of a merge that fails;
// and the update at the main window's first show.

#include "app/About.h"
#include "app/Princ.h"
#include "database/AtualizaFixas.h"
#include "database/GeraDistribuicao.h"
#include "frame/Global.h"
#include "platform/data/DataSet.h"
#include "platform/settings/Registry.h"
#include "platform/sql/DatabaseFile.h"
#include "support/BaseDanificada.h"
#include "support/DialogScript.h"
#include "support/Sandbox.h"
#include "support/TestDb.h"
#include "validation/ProcessaValidacao.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using vek::ui::MessageType;

namespace {

// Expected before every merge that is attempted, including those that fail later. Distributions
// that are refused or not newer do not announce it.
const QString Aviso = QStringLiteral("Devido à atualização da versão do sistema, os dados fixos serão atualizados");

// Changed and new rows of two reference tables, and statements before and
// after the merge (Jet SQL, as the regulator writes it).
const QMap<QString, QString> Alteracoes = {
    {"Mercados.csv", "MERCODIGO,merDescricao\n2,Seguradoras (nova descrição)\n9,Mercado novo\n"},
    {"GruposRamos.csv", "graCodigo,graNome\n01,01 - Patrimonial (novo)\n13,13 - Grupo novo\n"},
    {"RamosSeguros.csv", "ramCodigo,graCodigo,ramNome\n99,13,Ramo do grupo novo\n"},
    {"ComandosSQL.csv", "qryComando,qryMomento,qryOrdem\n"
                        "\"INSERT INTO Atualizacoes (atuID, AtuTexto, atuData) VALUES (900, \"\"Nota\"\", #03/15/2010#)\",A,2\n"
                        "DELETE FROM TabelaQueNaoExiste,A,1\n"
                        "UPDATE Mercados SET merDescricao = merDescricao & ' (D)' WHERE MERCODIGO = 9,D,1\n"},
    {"servidor.sql", "UPDATE CONSTS SET cntServidorKERVO = 'kervo''s.example', cntPortaKERVO = 6000;"},
};

// Writes a distribution beside the program (under the name given) from the
// shipped working database and the changes.
void distribuicao(const vek::test::Sandbox &sandbox, double versao, QMap<QString, QString> alteracoes,
                  const QString &nome = "AtualizaFixas.Mdb")
{
    // The change files are needed only while the builder runs and go when this function returns;
    // the finished distribution is written to the sandbox.
    QTemporaryDir dir;
    for (auto it = alteracoes.cbegin(); it != alteracoes.cend(); ++it) {
        // The file is closed at the end of each pass, so its contents are on disk before
        // GeraDistribuicao reads the directory.
        QFile f(dir.filePath(it.key()));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(it.value().toUtf8());
    }
    GeraDistribuicao(QDir(vek::test::binDir()).filePath("VekInstalacao"), sandbox.path(nome), versao, dir.path());
}

// A company of the working database, with an own row in a table the
// distribution also has (empty there).
const char *const Empresa = R"(
    INSERT INTO MesesReferencia VALUES ('2009-06-01');
    INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2009-06-01', 'Seguradora');
    INSERT INTO Mercados (MERCODIGO, merDescricao, MERPREFIXO) VALUES (99, 'Só da base', '9');
)";

QString texto(vek::sql::Connection &c, const QString &sql)
{
    return c.scalar(sql).toString();
}

int conta(vek::sql::Connection &c, const QString &sql)
{
    return c.scalar(sql).toInt();
}

} // namespace

// Each test builds its own TestDb, and those that need a distribution their own Sandbox, so
// neither rows nor files pass from one to the next. What they do share is the process-wide state,
// such as ErroInicializacao.
class TestAtualizaFixas : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row, so an error recorded by one
    // start-up cannot affect the next.
    void init() { ErroInicializacao = false; }
    void mergesReferenceTables();
    void distributionNotMerged_data();
    void distributionNotMerged();
    void failingMergeChangesNothing_data();
    void failingMergeChangesNothing();
    void keyList();
    void correcaoPontualDados_data();
    void correcaoPontualDados();
    void startUp_data();
    void startUp();
    void longWaitForQueries();
};

// Covers a merge that succeeds from start to end: rows updated, added and left alone, the
// statements run before and after it, the new values in CONSTS, and the removal of the
// distribution.
void TestAtualizaFixas::mergesReferenceTables()
{
    vek::test::Sandbox sandbox;
    vek::test::TestDb db;
    db.exec(Empresa);
    vek::sql::Connection &c = db.connection();
    // The setting belongs to this connection, which is the one handed to the merge. Without it
    // SQLite would accept a child row ahead of its parent and a wrong table order would go
    // unnoticed.
    c.executeScript("PRAGMA foreign_keys = ON"); // parents merge before their children
    // Counted after Empresa has added market 99, so that row is already included. The changes
    // update market 2 and add market 9, which gives exactly one more.
    const int mercados = conta(c, "SELECT COUNT(*) FROM Mercados");
    const int grupos = conta(c, "SELECT COUNT(*) FROM GruposRamos");
    const QString mercado1 = texto(c, "SELECT merDescricao FROM Mercados WHERE MERCODIGO = 1");
    distribuicao(sandbox, 90, Alteracoes);

    vek::test::DialogScript script;
    script.message(MessageType::Information, Aviso);
    AtualizaTabelasFixas(c);
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    // Updated, new and unchanged rows; a row only the working file has stays.
    QCOMPARE(conta(c, "SELECT COUNT(*) FROM Mercados"), mercados + 1);
    QCOMPARE(texto(c, "SELECT merDescricao FROM Mercados WHERE MERCODIGO = 2"), QString("Seguradoras (nova descrição)"));
    // Mercados.csv has no MERPREFIXO column, so the 0 shows that a column left out of the changes
    // keeps its value instead of being blanked.
    QCOMPARE(texto(c, "SELECT MERPREFIXO FROM Mercados WHERE MERCODIGO = 2"), QString("0"));
    QCOMPARE(texto(c, "SELECT merDescricao FROM Mercados WHERE MERCODIGO = 1"), mercado1);
    QCOMPARE(texto(c, "SELECT merDescricao FROM Mercados WHERE MERCODIGO = 99"), QString("Só da base"));
    QCOMPARE(conta(c, "SELECT COUNT(*) FROM GruposRamos"), grupos + 1);
    QCOMPARE(texto(c, "SELECT graNome FROM GruposRamos WHERE graCodigo = '01'"), QString("01 - Patrimonial (novo)"));
    QCOMPARE(texto(c, "SELECT graNome FROM GruposRamos WHERE graCodigo = '13'"), QString("13 - Grupo novo"));
    QCOMPARE(texto(c, "SELECT ramNome FROM RamosSeguros WHERE graCodigo = '13'"), QString("Ramo do grupo novo"));
    // The statements: the failing one passed over, the Jet one run before the
    // merge, the one after it on a row the merge brought.
    QCOMPARE(texto(c, "SELECT atuData FROM Atualizacoes WHERE atuID = 900"), QString("2010-03-15"));
    // The statement marked D appends ' (D)' with Jet's & operator. Market 9 exists only once the
    // merge has brought it, so run any earlier the UPDATE would match no row and the suffix would
    // be missing.
    QCOMPARE(texto(c, "SELECT merDescricao FROM Mercados WHERE MERCODIGO = 9"), QString("Mercado novo (D)"));
    // The company's rows are not the distribution's business.
    QCOMPARE(conta(c, "SELECT COUNT(*) FROM Entidades"), 1);
    QCOMPARE(conta(c, "SELECT COUNT(*) FROM MesesReferencia"), 1);
    // CONSTS: the version and the server with its quote; the file is gone.
    QCOMPARE(conta(c, "SELECT COUNT(*) FROM CONSTS"), 1);
    QCOMPARE(conta(c, "SELECT cntVersaoTabelasFixas FROM CONSTS"), 90);
    // The doubled quote in servidor.sql is stored as a single one. Copying that value into the
    // working database must not let the quote end an SQL string early.
    QCOMPARE(texto(c, "SELECT cntServidorKERVO FROM CONSTS"), QString("kervo's.example"));
    QCOMPARE(conta(c, "SELECT cntPortaKERVO FROM CONSTS"), 6000);
    QVERIFY(!QFile::exists(sandbox.path("AtualizaFixas.Mdb")));
    QCOMPARE(conta(c, "SELECT COUNT(*) FROM pragma_database_list"), 1);
}

// The rows follow one rule: a distribution that can be read but does not fit, by schema or by
// version, is deleted, while one whose versions cannot be read is reported and kept.
void TestAtualizaFixas::distributionNotMerged_data()
{
    QTest::addColumn<double>("versao");
    // Two values are keywords rather than SQL: "lixo" writes plain text in place of a database,
    // and "pagina" damages the page that holds CONSTS.
    QTest::addColumn<QString>("esquema");   // a statement for the distribution; "lixo": not a database
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<bool>("mantido");
    QTest::newRow("other schema: rejected and deleted")
        << 90.0 << "UPDATE CONSTS SET cntVersaoEsquema = 5;"
        << "O formato deste atualizafixas não é compatível com esta base de dados." << false;
    QTest::newRow("no CONSTS row: schema 0") << 90.0 << "DELETE FROM CONSTS;"
                                             << "O formato deste atualizafixas não é compatível com esta base de dados." << false;
    // The working database is at version 84, so 84 is equal and 80 is older. Only a higher number
    // leads to a merge.
    QTest::newRow("same version: deleted silently") << 84.0 << "" << "" << false;
    QTest::newRow("older version: deleted silently") << 80.0 << "" << "" << false;
    QTest::newRow("not a database: kept") << 90.0 << "lixo" << "Erro ao tentar abrir arquivo de distribuição da base fixa" << true;
    QTest::newRow("no CONSTS table: kept") << 90.0 << "DROP TABLE CONSTS;"
                                           << "Erro ao tentar abrir arquivo de distribuição da base fixa" << true;
    // Only read: refused each time, never marked, no descriptor of it kept.
    QTest::newRow("its versions on a damaged page: kept") << 90.0 << "pagina"
                                                          << "Erro ao tentar abrir arquivo de distribuição da base fixa"
                                                          << true;
}

void TestAtualizaFixas::distributionNotMerged()
{
    QFETCH(double, versao);
    QFETCH(QString, esquema);
    QFETCH(QString, mensagem);
    QFETCH(bool, mantido);
    vek::test::Sandbox sandbox;
    vek::test::TestDb db;
    vek::sql::Connection &c = db.connection();
    // The rows for the same and the older version depend on this starting value; if the shipped
    // version changes, their numbers must change with it.
    QCOMPARE(conta(c, "SELECT cntVersaoTabelasFixas FROM CONSTS"), 84);
    const QString mercado2 = texto(c, "SELECT merDescricao FROM Mercados WHERE MERCODIGO = 2");
    if (esquema == "lixo") {
        sandbox.writeFile("AtualizaFixas.Mdb", "isto não é uma base de dados");
    } else {
        // Market 2 gets another description so that a merge which should not happen would show in
        // the comparison with mercado2.
        distribuicao(sandbox, versao, {{"Mercados.csv", "MERCODIGO,merDescricao\n2,Outra\n"}});
        // Altered after it was built: the builder compiles the rules, which
        // a distribution without CONSTS could not have.
        if (esquema == "pagina") {
            vek::test::DanificaPaginaDe(sandbox.path("AtualizaFixas.Mdb"), "CONSTS");
        } else {
            vek::sql::Connection dist;
            dist.open(sandbox.path("AtualizaFixas.Mdb"));
            dist.executeScript(esquema);
            // Closed before the update runs, so the altered file is complete and this connection
            // does not count among the descriptors searched for below.
            dist.close();
        }
    }

    vek::test::DialogScript script;
    // Rows with an empty text register no message, since those distributions are to disappear
    // without a dialog.
    if (!mensagem.isEmpty())
        script.message(MessageType::Error, mensagem);
    AtualizaTabelasFixas(c);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(texto(c, "SELECT merDescricao FROM Mercados WHERE MERCODIGO = 2"), mercado2);
    QCOMPARE(conta(c, "SELECT cntVersaoTabelasFixas FROM CONSTS"), 84);
    QCOMPARE(QFile::exists(sandbox.path("AtualizaFixas.Mdb")), mantido);
    if (mantido) {
        QVERIFY(!vek::sql::isDamaged(sandbox.path("AtualizaFixas.Mdb")));
        const QString nome = QFileInfo(sandbox.path("AtualizaFixas.Mdb")).canonicalFilePath();
        // Each entry here is a link to a file this process has open. The name is made canonical
        // first, because a symbolic link in the sandbox path would otherwise keep the two from
        // comparing equal.
        for (const QFileInfo &fd : QDir("/proc/self/fd").entryInfoList(QDir::System | QDir::NoDotAndDotDot))
            QVERIFY2(fd.symLinkTarget() != nome, qPrintable(nome));
    }
}

// Every row tries to slip a transaction command past the merge in a different disguise. If one
// took effect, the later failure could no longer undo what had been done before it.
void TestAtualizaFixas::failingMergeChangesNothing_data()
{
    // A statement of the distribution that would end the merge's transaction
    // (an SQL expression giving its text), run after the note of version 900.
    QTest::addColumn<QString>("fim");
    QTest::newRow("commit") << "'COMMIT'";
    QTest::newRow("commit behind a comment") << "'/* x */ COMMIT'";
    // The expression yields "-- nota", a line feed and "  END". The line feed closes the comment,
    // so END is a live statement, which SQLite treats as COMMIT.
    QTest::newRow("end behind a line comment") << "'-- nota' || char(10) || '  END'";
    // Names the savepoint the merge runs under. In SQLite, releasing an outermost savepoint that
    // began the transaction commits it.
    QTest::newRow("release of the merge") << "'/**/RELEASE vek_sp_1'";
    // A tab, a block comment and a line comment come before the command, so looking only at the
    // first word of the text would miss ROLLBACK.
    QTest::newRow("rollback behind blanks and comments") << "char(9) || '/* a */ -- b' || char(10) || 'ROLLBACK'";
    QTest::newRow("a new transaction") << "'/* */BEGIN'";
}

// Runs each disguised command inside a merge that is bound to fail, then checks that rows, notes,
// version, attached databases and transaction state are as they were before.
void TestAtualizaFixas::failingMergeChangesNothing()
{
    QFETCH(QString, fim);
    vek::test::Sandbox sandbox;
    vek::test::TestDb db;
    vek::sql::Connection &c = db.connection();
    // Joins all the rows into one string, so a market changed, added or lost by a partial merge
    // makes the comparison fail.
    const QString antes = texto(c, "SELECT group_concat(MERCODIGO || merDescricao) FROM Mercados");
    // Mercados merges first; GruposRamos, later, lacks a column of the working table.
    QMap<QString, QString> alteracoes = Alteracoes;
    // fim is pasted in as an SQL expression, and its result is stored as a statement for moment A
    // with order 3. It therefore runs after orders 1 and 2 of Alteracoes, the second of which
    // inserts note 900.
    alteracoes["quebra.sql"] = "ALTER TABLE GruposRamos DROP COLUMN graNome;"
                               "INSERT INTO ComandosSQL VALUES (" + fim + ", 'A', 3);";
    distribuicao(sandbox, 90, alteracoes);

    vek::test::DialogScript script;
    script.message(MessageType::Information, Aviso);
    try {
        // The failure reaches the caller as an exception whose text names the table. startUp()
        // shows the main window turning the same failure into an error box.
        AtualizaTabelasFixas(c);
        QFAIL("the merge should have failed");
    } catch (const vek::Exception &e) {
        QVERIFY2(e.message().startsWith("Não foi possível atualizar os dados fixos"), e.what());
        QVERIFY2(e.message().contains("Tabela GruposRamos: "), e.what());
    }
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(texto(c, "SELECT group_concat(MERCODIGO || merDescricao) FROM Mercados"), antes);
    // Note 900 was inserted just before fim ran. Had a COMMIT got through, the note would have
    // survived the rollback and the count would be 1.
    QCOMPARE(conta(c, "SELECT COUNT(*) FROM Atualizacoes WHERE atuID = 900"), 0);
    QCOMPARE(conta(c, "SELECT cntVersaoTabelasFixas FROM CONSTS"), 84);
    // Unlike a distribution refused for its schema, one whose merge failed stays on disk.
    QVERIFY(QFile::exists(sandbox.path("AtualizaFixas.Mdb")));
    QCOMPARE(conta(c, "SELECT COUNT(*) FROM pragma_database_list"), 1);
    QVERIFY(!c.inTransaction());
}

// Each entry is the table name, an equals sign and its key columns in key order, each closed by a
// semicolon. A table without a primary key is still listed, with nothing after the sign.
void TestAtualizaFixas::keyList()
{
    vek::test::TestDb db;
    db.exec("CREATE TABLE SemChaveFx (a INTEGER);"
            "INSERT INTO bib_Tabelas (tabNome, tabFixa, tabInsertOrder) VALUES ('SemChaveFx', -1, 2);");
    const QStringList chaves = ListaChavesTabelasFixas(db.connection());
    // The insert order given to SemChaveFx, 2, places it between bib_Tabelas and Mercados, so this
    // also checks that the list follows tabInsertOrder.
    QCOMPARE(chaves.mid(0, 4), QStringList({"bib_Tabelas=tabNome;", "SemChaveFx=", "Mercados=MERCODIGO;",
                                            "Quadros=QUAID;"}));
    QVERIFY(chaves.contains("QuadrosMercado=QUAID;MERCODIGO;quaInicioVigencia;"));
    QVERIFY(chaves.contains("RamosCamposExcluidos=ramCodigo;graCodigo;cmpID;"));
    // The anchor and the equals sign make the pattern match whole table names only. Company data
    // and CONSTS must not be in the list.
    QVERIFY(chaves.filter(QRegularExpression("^(Entidades|CONSTS|ProcessosKervo)=")).isEmpty());
}

void TestAtualizaFixas::correcaoPontualDados_data()
{
    QTest::addColumn<int>("versao");
    QTest::addColumn<int>("restantes");
    QTest::newRow("172: September 2009 of every company goes") << 172 << 1;
    // The correction depends on the stored version. Of the three rows inserted, two are from
    // September 2009, for different companies, and one is from October: 172 removes the two and
    // leaves 1, while 173 leaves all 3.
    QTest::newRow("173: nothing") << 173 << 3;
}

void TestAtualizaFixas::correcaoPontualDados()
{
    QFETCH(int, versao);
    QFETCH(int, restantes);
    vek::test::TestDb db;
    db.exec(QString("UPDATE CONSTS SET cntVersaoTabelasFixas = %1;"
                    "INSERT INTO ValoresResOutrosFIF VALUES ('01234', '2009-09-01', '1', '1', '2', 990, 1),"
                    "  ('05678', '2009-09-01', '1', '1', '2', 990, 2), ('01234', '2009-10-01', '1', '1', '2', 990, 3);")
                .arg(versao));
    CorrecaoPontualDados(db.connection());
    QCOMPARE(conta(db.connection(), "SELECT COUNT(*) FROM ValoresResOutrosFIF"), restantes);
}

void TestAtualizaFixas::startUp_data()
{
    QTest::addColumn<bool>("quebrada");
    QTest::newRow("distribution beside the program") << false;
    QTest::newRow("broken distribution") << true;
}

// Takes the update through the main window instead of calling it directly. A broken distribution
// must cost only an error message: the program still opens on the stored company with its old
// tables.
void TestAtualizaFixas::startUp()
{
    QFETCH(bool, quebrada);
    vek::test::Sandbox sandbox;
    vek::test::TestDb db;
    db.exec(Empresa);
    // The window opens the database in this directory through its own connection, so the fixture's
    // is closed first.
    db.connection().close();
    QMap<QString, QString> alteracoes = Alteracoes;
    if (quebrada)
        alteracoes["quebra.sql"] = "ALTER TABLE GruposRamos DROP COLUMN graNome;";
    distribuicao(sandbox, 90, alteracoes, "atualizafixas.MDB"); // found without regard to case
    // The window takes its company and month from these two settings; they must match the rows
    // that Empresa inserted.
    vek::settings::RegistryKey(ChaveVEKKERVO).writeString("Empresa", "01234");
    vek::settings::RegistryKey(ChaveVEKKERVO).writeString("MesAno", "06/2009");

    // Declared before frm and therefore destroyed after it, so the module exists for the whole
    // life of the window.
    TdmProcessaValidacao modulo;
    vek::test::DialogScript script;
    script.message(MessageType::Information, Aviso);
    if (quebrada)
        script.message(MessageType::Error, "Não foi possível atualizar os dados fixos");
    QString versaoMostrada;
    script.dialog("frmAbout", [&versaoMostrada](QDialog *d) {
        // The text is copied out before accept() ends the dialog, and is compared only after
        // AbreAbout() has returned.
        versaoMostrada = d->findChild<QLabel *>("lblCompilacao")->text();
        d->accept();
    });
    TfrmPrinc frm({db.dir()});
    frm.show();
    QCoreApplication::processEvents(); // the first show
    // Opened after the first show so that it displays the version the update left behind. It comes
    // last in the script, after the notice and any error.
    AbreAbout();
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    // The program is up on the stored reference either way.
    QCOMPARE(EmpresaAtual, QString("01234"));
    // The window must hold the version that is really in the database: 90 after the merge, or 84
    // when it was rolled back.
    QCOMPARE(frm.VersaoTabelasFixas, quebrada ? 84 : 90);
    QCOMPARE(versaoMostrada, QString("Compilação 215 - Base %1").arg(quebrada ? 84 : 90));
    QCOMPARE(QFile::exists(sandbox.path("atualizafixas.MDB")), quebrada);
    QCOMPARE(conta(*frm.dbVEK, "SELECT COUNT(*) FROM GruposRamos WHERE graCodigo = '13'"), quebrada ? 0 : 1);
}

void TestAtualizaFixas::longWaitForQueries()
{
    vek::test::TestDb db;
    vek::sql::Connection &c = db.connection();
    QObject janela;
    // The dataset sits two levels below janela, so the call has to search the whole object tree
    // and not just direct children. janela owns both objects and is destroyed before db, so the
    // dataset never outlives its connection.
    auto *consulta = new vek::data::DataSet(c, "SELECT * FROM Mercados", new QObject(&janela));
    Q_UNUSED(consulta);
    // Establishes that the long wait is not there from the start, so the value read next must come
    // from the call.
    QVERIFY(conta(c, "PRAGMA busy_timeout") < 999999000);
    AjustaTimeoutConsultas(&janela);
    // SQLite counts this in milliseconds, so 999999000 is 999999 seconds.
    QCOMPARE(conta(c, "PRAGMA busy_timeout"), 999999000);
    c.close();
    c.open();
    // SQLite keeps the timeout per open handle and forgets it on close, so the connection object
    // has to remember the value and apply it again when it reopens.
    QCOMPARE(conta(c, "PRAGMA busy_timeout"), 999999000);
}

QTEST_MAIN(TestAtualizaFixas)
#include "tst_atualizafixas.moc"
