/*
 * Tests the conversion of a schema-5 database to schema 6, which puts a group code, graCodigo,
 * beside the line code in a set of tables. Before each test, init() builds a schema-5 file, closes
 * it and points the program's globals at it. A test then starts the conversion, through AbreBase
 * as a user would or directly through executaConversao(), while a DialogScript states the dialogs
 * expected and their answers. Afterwards the test reopens the file through db->connection() and
 * examines rows, layout, log and backups. main() can also write such a schema-5 file for use by
 * hand.
 */
#include "database/AbreBase.h"
#include "database/ConverteRamos.h"
#include "database/DlgGauge.h"
#include "frame/Global.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/system/ProgramDir.h"
#include "support/BaseEsquema5.h"
#include "support/DialogScript.h"
#include "support/Sandbox.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

QVariant valor(vek::sql::Connection &c, const QString &sql)
{
    return c.scalar(sql);
}

int conta(vek::sql::Connection &c, const QString &sql)
{
    return int(vek::sql::toInt(c.scalar(sql)));
}

// Turns a result into one string per row, the fields joined by a bar, so that whole results
// compare with a plain list: a row of 6, 92, 83 and -1 becomes "6|92|83|-1". The order is that of
// the query, so queries with several rows need an ORDER BY.
QStringList linhas(vek::sql::Connection &c, const QString &sql)
{
    vek::sql::Query q(c, sql);
    q.exec();
    QStringList r;
    while (q.next()) {
        QStringList campos;
        for (int i = 0; i < q.record().count(); ++i)
            campos << vek::sql::toText(q.value(i));
        r << campos.join('|');
    }
    return r;
}

// The tests meet three values: 5 before the conversion, 6 after it, and -1 in a file whose
// conversion began and did not finish.
QString esquema(vek::sql::Connection &c)
{
    return vek::sql::toText(c.scalar("SELECT cntVersaoEsquema FROM CONSTS"));
}

// Starts the conversion without the question AbreBase asks first. The tests expect 1 when it
// succeeds and 0 when it fails or is refused.
int executaConversao()
{
    return TfrmDlgGauge::ExecutaTarefa("Conversão de Ramos", 5, "VEKKERVO", 1);
}

// Returns bare names without the folder, sorted by name.
QStringList arquivos(const QString &dir, const QString &filtro)
{
    return QDir(dir).entryList({filtro}, QDir::Files, QDir::Name);
}

QString leLog()
{
    QFile f(LogConversaoRamos());
    // A log that cannot be opened reads as empty text, which then fails the checks for the
    // expected lines.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TestConverteRamos : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void converteEsquema5();
    void layoutDasTabelas();
    void ramoDesconhecidoMantemBackup();
    void conversaoInterrompidaRestauraBackup();
    void baseEmUsoNaoEConvertida();

private:
    // Should cleanup() not have run, these are destroyed in reverse order, which is the order
    // cleanup() uses: the connection, the database, the sandbox.
    std::unique_ptr<vek::test::Sandbox> sandbox;
    std::unique_ptr<vek::test::TestDb> db;
    std::unique_ptr<vek::sql::Connection> principal;
};

// QtTest calls this before each test, so each one converts a fresh file and none depends on what
// another left behind.
void TestConverteRamos::init()
{
    sandbox = std::make_unique<vek::test::Sandbox>();
    db = std::make_unique<vek::test::TestDb>();
    vek::test::FazBaseEsquema5(*db);
    // The code under test opens the file by itself. The tests reopen this same connection later to
    // look at the result.
    db->connection().close();
    CaminhoBase = db->dir() + '/';
    principal = std::make_unique<vek::sql::Connection>();
    // The global is a plain pointer; principal owns the connection and has to live as long as the
    // global points to it.
    ConexaoBase = principal.get();
    // AbreBase can leave this set, as converteEsquema5 verifies, and the flag would carry over
    // into the next test.
    ErroInicializacao = false;
}

void TestConverteRamos::cleanup()
{
    // The global goes first, so that it never points at a destroyed connection. The connection
    // then goes before the database and its folder.
    ConexaoBase = nullptr;
    principal.reset();
    db.reset();
    sandbox.reset();
    CaminhoBase.clear();
}

// Through the opening of the database, as the user meets it.
void TestConverteRamos::converteEsquema5()
{
    {
        vek::test::DialogScript script;
        script.message(MessageType::Confirmation, "Sua base de dados precisa ser atualizada", Answer::Yes)
            .message(MessageType::Information, "Base atualizada com sucesso. Reinicie o VEKKERVO.");
        // AbreBase returns false even though the conversion succeeds: the program has to be
        // restarted, and ErroInicializacao tells it not to go on.
        QVERIFY(!AbreBase(db->path()));
        // finished() shows that each scripted dialog really appeared; pending() names those that
        // did not.
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QVERIFY(ErroInicializacao);
    }
    vek::sql::Connection &c = db->connection();
    c.open(db->path());
    QCOMPARE(linhas(c, "SELECT cntVersaoEsquema, cntVersaoCompilacao, cntVersaoTabelasFixas, cntMostraAtualizacao "
                       "FROM CONSTS"),
             QStringList{"6|92|83|-1"});

    // Every row is there, in the group of its line.
    for (const QString &t : TabelasGruposRamos())
        QCOMPARE(conta(c, "SELECT COUNT(*) FROM " + t), vek::test::LinhasEsquema5(t));
    QCOMPARE(linhas(c, "SELECT ramCodigo, graCodigo FROM RamosSeguros ORDER BY ramCodigo"),
             (QStringList{"11|01", "31|05", "49|08", "61|11", "93|09"}));
    for (const QString &t : TabelasGruposRamos()) {
        // RamosSeguros is the other side of the join below. MapasVigencia holds codes such as 5
        // and 95 that RamosSeguros lacks, so the join would lose its rows; its groups are checked
        // one by one further down.
        if (t == "RamosSeguros" || t == "MapasVigencia")
            continue;
        // A reinsurer's global cover has no line, so no group.
        const int globais = t == "ContrRsgResseguradRamosSeguros" ? 1 : 0;
        // The join counts the rows whose line and group both agree with RamosSeguros. A NULL
        // equals nothing in SQL, so the global cover drops out of the count and is taken off the
        // expected number as well.
        QCOMPARE(conta(c, "SELECT COUNT(*) FROM " + t + " T JOIN RamosSeguros R ON R.ramCodigo = T.ramCodigo AND "
                                                         "R.graCodigo = T.graCodigo"),
                 vek::test::LinhasEsquema5(t) - globais);
    }
    QCOMPARE(linhas(c, "SELECT rrsID FROM ContrRsgResseguradRamosSeguros WHERE ramCodigo IS NULL AND graCodigo IS NULL"),
             QStringList{"4"});
    // Codes 5 and 95 get groups 11 and 09 although RamosSeguros has no such lines, so the group
    // cannot have come from a lookup in that table.
    QCOMPARE(linhas(c, "SELECT ramCodigo, graCodigo FROM MapasVigencia ORDER BY entCodigo, ramCodigo"),
             (QStringList{"31|05", "5|11", "95|09", "93|09"}));
    QCOMPARE(linhas(c, "SELECT ramCodigo FROM RamosCamposExcluidos ORDER BY ramCodigo"), (QStringList{"31", "93"}));
    // A fresh TestDb supplies the expected groups, so this test holds no copy of them. The
    // temporary lives until the end of the full expression, which keeps its database there while
    // linhas() reads it.
    QCOMPARE(linhas(c, "SELECT graCodigo, graNome FROM GruposRamos ORDER BY graCodigo"),
             linhas(vek::test::TestDb().connection(), "SELECT graCodigo, graNome FROM GruposRamos ORDER BY graCodigo"));
    // The conversion works on tables named Temp followed by the real name, and none may remain.
    QCOMPARE(conta(c, "SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'Temp%'"), 0);

    // The references hold.
    c.execute("PRAGMA foreign_keys = ON");
    QVERIFY(linhas(c, "PRAGMA foreign_key_check").isEmpty());

    // The catalogue and the note.
    QCOMPARE(linhas(c, "SELECT tabFixa, tabInsertOrder FROM bib_Tabelas WHERE tabNome = 'GruposRamos'"),
             QStringList{"-1|305"});
    // The contract table's graCodigo is the one listed with cmpChave 0 among the references: it
    // may be empty, so it cannot be part of the key.
    QCOMPARE(linhas(c, "SELECT cmpID, tabNome, cmpNome, cmpChave, cmpEstrangeira, cmpTipo FROM bib_DefCampos "
                       "WHERE cmpID IN (5565, 5566, 5567, 5575, 5577) ORDER BY cmpID"),
             (QStringList{"5565|GruposRamos|graCodigo|-1|0|VARCHAR(2)", "5566|GruposRamos|graNome|0|0|VARCHAR(2)",
                          "5567|RamosOperacao|graCodigo|-1|-1|VARCHAR(2)",
                          "5575|ContrRsgResseguradRamosSeguros|graCodigo|0|-1|VARCHAR(2)",
                          "5577|RamosCamposExcluidos|graCodigo|-1|-1|VARCHAR(2)"}));
    // The range includes both ends, 5577 - 5565 + 1 = 13, so each id in it must be in use.
    QCOMPARE(conta(c, "SELECT COUNT(*) FROM bib_DefCampos WHERE cmpID BETWEEN 5565 AND 5577"), 13);
    const QString nota = "SELECT atuID, AtuVersaoCompilacao, AtuVersaoBase, atuData FROM Atualizacoes WHERE atuID = 46";
    QCOMPARE(linhas(c, nota), linhas(vek::test::TestDb().connection(), nota));
    // The note's text, its line breaks CR LF.
    const QString texto = vek::sql::toText(valor(c, "SELECT AtuTexto FROM Atualizacoes WHERE atuID = 46"));
    QVERIFY(texto.startsWith("Esta atualização foi feita especialmente para a inclusão do campo de agrupamento"));
    QVERIFY(texto.contains("por ramos.\r\n\r\nPara quem utiliza"));
    // Equal counts mean that no line feed stands without its carriage return.
    QCOMPARE(texto.count('\n'), texto.count("\r\n"));
    c.close();

    // The backup under its dated name; no copy of the file left behind.
    QVERIFY(!QFile::exists(BackupConversaoRamos()));
    // While the conversion runs, its backup has the fixed name BackupConversaoRamos() gives; after
    // success only the name with twelve digits may be left. The fixed name is what a failed run
    // leaves behind, as ramoDesconhecidoMantemBackup checks.
    const QStringList backups = arquivos(db->dir(), "BackupRamos*.fbk");
    QCOMPARE(backups.size(), 1);
    QVERIFY2(QRegularExpression("^BackupRamos\\d{12}\\.fbk$").match(backups.first()).hasMatch(), qPrintable(backups.first()));
    QVERIFY(arquivos(db->dir(), "VEKBackup_*").isEmpty());
    QVERIFY(arquivos(db->dir(), "*.cmp").isEmpty());

    // The log, statement by statement.
    const QString log = leLog();
    // The log is compared to the letter, including the line that holds a single blank after each
    // statement.
    QVERIFY(log.contains("Atualizando os ramos: UPDATE TempRamosSeguros SET graCodigo = '01' WHERE ramCodigo IN "
                         "('11','15','41','67','71','73','14','16','18','96','12','42','13','17','43','76')\n \n"));
    QVERIFY(log.contains("Excluindo tabela: DROP TABLE ValoresDistRegRamo\n \n"));
    QVERIFY(log.contains("Atualizando versão do Esquema: UPDATE CONSTS SET cntVersaoEsquema = 6\n \n"));
    QVERIFY(log.contains("Tabela ContrRsgResseguradRamosSeguros: 1 linha(s) sem ramo (cobertura global) mantida(s) "
                         "sem grupo\n"));
    QVERIFY(log.endsWith("Processo finalizado com sucesso\n"));

    // The converted file opens.
    ErroInicializacao = false;
    QVERIFY(AbreBase(db->path()));
}

// With the installation's database beside the program, as on every
// installation, a converted table keeps the columns the file gave it, old
// ones included, and takes graCodigo with the keys, references and indexes
// of schema 6.
void TestConverteRamos::layoutDasTabelas()
{
    // A precondition of the layout checks: without this file beside the test program, they would
    // not describe an ordinary installation.
    QVERIFY(QFile::exists(vek::system::besideProgram("VekInstalacao")));
    vek::test::DialogScript script;
    QCOMPARE(executaConversao(), 1);
    vek::sql::Connection &c = db->connection();
    c.open(db->path());
    // cesMoeda is one of the old columns. Its values must survive in each of the five rows, the
    // blank one included.
    QCOMPARE(linhas(c, "SELECT cesMoeda FROM Cessoes ORDER BY entCodigo, mrfMesAno, ramCodigo"),
             (QStringList{"BRL", "BRL", "USD", "", "BRL"}));
    QCOMPARE(linhas(c, "SELECT ramCodigo || ':' || graCodigo FROM Cessoes WHERE CmpId IS NULL"), QStringList{"93:09"});
    QCOMPARE(linhas(c, "SELECT vdrObservacao FROM ValoresMovRamos WHERE vdrObservacao IS NOT NULL"),
             QStringList{"conferido"});
    // pk is a column's position in the primary key, counted from 1, and 0 outside it. The new
    // column comes last, behind the five the key already had.
    QCOMPARE(linhas(c, "SELECT name FROM pragma_table_info('Cessoes') WHERE pk > 0 ORDER BY pk"),
             (QStringList{"entCodigo", "mrfMesAno", "ramCodigo", "rsgID", "crsID", "graCodigo"}));
    // Empty groups are allowed here because a global cover has no line, whereas RamosOperacao,
    // where the group is part of the key, must refuse them.
    QCOMPARE(linhas(c, "SELECT \"notnull\" FROM pragma_table_info('ContrRsgResseguradRamosSeguros') "
                       "WHERE name = 'graCodigo'"),
             QStringList{"0"});
    QCOMPARE(linhas(c, "SELECT \"notnull\" FROM pragma_table_info('RamosOperacao') WHERE name = 'graCodigo'"),
             QStringList{"1"});
    QCOMPARE(linhas(c, "SELECT \"table\" || ':' || \"from\" FROM pragma_foreign_key_list('ValoresDistRegRamo') "
                       "WHERE \"table\" = 'UFs'"),
             QStringList{"UFs:ufSigla"});
    // No reference to RamosSeguros is listed, which fits the codes 5 and 95 that this table holds
    // and RamosSeguros does not.
    QCOMPARE(linhas(c, "SELECT \"table\" || ':' || \"from\" FROM pragma_foreign_key_list('MapasVigencia')"),
             QStringList{"CamposMapasVigencia:cmpID"});
    // Origin c marks an index made by CREATE INDEX, as opposed to one SQLite adds for a key or a
    // UNIQUE constraint.
    QCOMPARE(linhas(c, "SELECT name FROM pragma_index_list('RamosSeguros') WHERE \"unique\" AND origin = 'c'"),
             QStringList{"RamosSeguros_ramNome"});
    // The questionnaire's tables get their keys, the references to the
    // tables the file has, and their indexes.
    QCOMPARE(linhas(c, "SELECT name FROM pragma_table_info('TrimSinistrosLiquidar') WHERE pk > 0 ORDER BY pk"),
             (QStringList{"entCodigo", "ramCodigo", "graCodigo", "dtrTrimestre"}));
    // Line and group form a single reference over two columns. SQLite lists it as two rows with
    // the same id, and seq keeps the columns in order.
    QCOMPARE(linhas(c, "SELECT \"table\", \"from\", \"to\" FROM pragma_foreign_key_list('TrimAceitacoesCosseguros') "
                       "WHERE \"table\" = 'RamosSeguros' ORDER BY id, seq"),
             (QStringList{"RamosSeguros|ramCodigo|ramCodigo", "RamosSeguros|graCodigo|graCodigo"}));
    QCOMPARE(linhas(c, "SELECT \"from\" FROM pragma_foreign_key_list('TrimAceitacoesCosseguros') "
                       "WHERE \"table\" = 'TrimRespostas' ORDER BY seq"),
             (QStringList{"entCodigo", "dtrTrimestre", "qstCodigo"}));
    QCOMPARE(linhas(c, "SELECT name FROM pragma_index_list('TrimSinistrosLiquidar') WHERE origin = 'c' ORDER BY name"),
             (QStringList{"TrimSinistrosLiquidar_entCodigo_dtrTrimestre", "TrimSinistrosLiquidar_ramCodigo"}));
    // The index covers dtrTrimestre, although its name mentions ramCodigo.
    QCOMPARE(linhas(c, "SELECT name FROM pragma_index_info('TrimSinistrosLiquidar_ramCodigo')"),
             QStringList{"dtrTrimestre"});
    c.close();
}

// A line without a group stops the conversion: the file stays marked, the
// tables as they were, the backup in place, and the log names the table and
// the line. The next opening offers the conversion again.
void TestConverteRamos::ramoDesconhecidoMantemBackup()
{
    db->exec("INSERT INTO RamosSeguros (ramCodigo, ramNome) VALUES ('98', 'Ramo sem grupo');"
             "INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo) VALUES ('00002', '2005-02-01', '98');");
    db->connection().close();
    {
        // The inner block ends this script before the second one is made further down.
        vek::test::DialogScript script;
        script.message(MessageType::Error, "Erro na conversão dos Ramos, favor entrar em contato com a KERVO.");
        QCOMPARE(executaConversao(), 0);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    vek::sql::Connection &c = db->connection();
    c.open(db->path());
    // The mark -1 is what makes the next opening speak of an unfinished conversion and not simply
    // start a new one.
    QCOMPARE(esquema(c), QString("-1"));
    QVERIFY(!vek::sql::toBool(valor(c, "SELECT COUNT(*) FROM pragma_table_info('RamosOperacao') WHERE name = 'graCodigo'")));
    // The count includes the row added above.
    QCOMPARE(conta(c, "SELECT COUNT(*) FROM RamosOperacao"), vek::test::LinhasEsquema5("RamosOperacao") + 1);
    QCOMPARE(conta(c, "SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'Temp%'"), 0);
    c.close();
    QVERIFY(QFile::exists(BackupConversaoRamos()));
    const QString log = leLog();
    QVERIFY2(log.contains("Erro na tabela: RamosOperacao - ramos sem grupo: '98'"), qPrintable(log));
    QVERIFY(log.endsWith("Erro na conversão dos Ramos, favor entrar em contato com a KERVO.\n"));

    // Declining the restore leaves both files as they are.
    const QByteArray antes = [&] {
        QFile f(db->path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    vek::test::DialogScript script;
    // The dialogs follow one another: the offer to update, the question about restoring the
    // backup, answered No, and two messages that end the start of the program.
    script.message(MessageType::Confirmation, "Sua base de dados precisa ser atualizada", Answer::Yes)
        .message(MessageType::Error, "O processo de conversão de ramos não foi finalizado corretamente. O backup será "
                                     "restaurado antes de prosseguir. Deseja continuar?",
                 Answer::No)
        .message(MessageType::Error, "O sistema não pode rodar até que o processo seja concluído.")
        .message(MessageType::Error, "Não foi possível atualizar a base. O programa será finalizado");
    QVERIFY(!AbreBase(db->path()));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QFile f(db->path());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The bytes are compared, so even a write that left the rows unchanged would show.
    QCOMPARE(f.readAll(), antes);
    QVERIFY(QFile::exists(BackupConversaoRamos()));
}

// A conversion that stopped half-way: its backup goes back in place first.
void TestConverteRamos::conversaoInterrompidaRestauraBackup()
{
    // The backup has to be taken while the file is still a whole schema-5 database. The statements
    // after it then imitate a run that stopped: the -1 mark, a leftover working table and a table
    // already emptied.
    vek::sql::backupDatabase(db->path(), BackupConversaoRamos());
    db->exec("UPDATE CONSTS SET cntVersaoEsquema = -1;"
             "CREATE TABLE TempRamosSeguros AS SELECT * FROM RamosSeguros;"
             "DELETE FROM ValoresMovRamos;");
    db->connection().close();

    vek::test::DialogScript script;
    script.message(MessageType::Confirmation, "Sua base de dados precisa ser atualizada", Answer::Yes)
        .message(MessageType::Error, "O processo de conversão de ramos não foi finalizado corretamente.", Answer::Yes)
        .message(MessageType::Information, "Base atualizada com sucesso. Reinicie o VEKKERVO.");
    QVERIFY(!AbreBase(db->path()));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    vek::sql::Connection &c = db->connection();
    c.open(db->path());
    QCOMPARE(esquema(c), QString("6"));
    // The rows deleted above are back, which shows that the conversion started from the backup and
    // not from the damaged file.
    QCOMPARE(conta(c, "SELECT COUNT(*) FROM ValoresMovRamos"), vek::test::LinhasEsquema5("ValoresMovRamos"));
    c.close();
}

// Another copy of the program has the file open: nothing is converted.
void TestConverteRamos::baseEmUsoNaoEConvertida()
{
    vek::sql::Connection outro;
    // The lock is asked for before the file is opened, so that this connection counts as another
    // running copy of the program.
    vek::sql::holdUseLock(outro);
    outro.open(db->path());
    {
        vek::test::DialogScript script;
        script.message(MessageType::Error, "Não foi possível gerar a reorganização da base de dados.\nPode ser que outro "
                                           "usuário tenha se conectado a base.");
        QCOMPARE(executaConversao(), 0);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // Still 5 and not -1: the refusal came before the file was marked, so the next opening has
    // nothing to restore. The connection that was open all along does the reading.
    QCOMPARE(esquema(outro), QString("5"));
    outro.close();
    QVERIFY(arquivos(db->dir(), "VEKBackup_*").isEmpty());
}

// "--base-esquema5 <dir>" writes a schema-5 VEK.MDB into the directory, to try
// the conversion by hand.
int main(int argc, char **argv)
{
    // QTEST_MAIN would leave no room for this switch, so main() is written out. The switch needs
    // exactly one argument, an existing folder; other command lines go to QtTest.
    if (argc == 3 && qstrcmp(argv[1], "--base-esquema5") == 0) {
        QCoreApplication app(argc, argv);
        vek::test::TestDb db;
        vek::test::FazBaseEsquema5(db);
        db.connection().close();
        const QString destino = QDir(QString::fromLocal8Bit(argv[2])).filePath("VEK.MDB");
        // QFile::copy does not overwrite and would fail if the file were there from an earlier
        // run.
        QFile::remove(destino);
        return QFile::copy(db.path(), destino) ? 0 : 1;
    }
    // The conversion shows dialogs, so the tests need a full QApplication, while writing the file
    // above does with a QCoreApplication. Each branch makes its own, as a process may have only
    // one at a time.
    QApplication app(argc, argv);
    TestConverteRamos t;
    // QTEST_MAIN normally does this; it tells QtTest where the source lies, so that test data can
    // be found relative to it.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_converteramos.moc"
