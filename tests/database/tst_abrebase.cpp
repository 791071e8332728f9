/*
 * Runs AbreBase, LocalizaBase and AbreSelecionaDir against database files in temporary directories
 * and checks what the user is told, what gets opened and what is left on disk. Qt Test calls init
 * before and cleanup after each test function and each data row, so a case starts with an unopened
 * connection published through ConexaoBase and with the startup globals cleared. A typical test
 * prepares a file, closes its own connection to it, queues the expected boxes and answers in a
 * DialogScript, and then makes the call. The script has to be filled before that call, because the
 * boxes come up inside it. Results are read from the return value, the globals, the connection and
 * the bytes of the files.
 */
#include "database/AbreBase.h"
#include "frame/Global.h"
#include "app/Princ.h"
#include "frame/SelecionaDir.h"
#include "platform/settings/Registry.h"
#include "platform/sql/Compaction.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/sql/Rebuild.h"
#include "support/BaseDanificada.h"
#include "support/DialogScript.h"
#include "support/Sandbox.h"
#include "support/TestDb.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using vek::ui::Answer;
using vek::ui::MessageType;

// Qt Test finds the data for a test by name: abreBase_data feeds abreBase. Renaming one without
// the other leaves the test without its rows, so QFETCH fails.
class TestAbreBase : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void abreBase_data();
    void abreBase();
    void connectionFailure();
    void damagedFileIsNotOpened_data();
    void damagedFileIsNotOpened();
    void readOnlyDatabaseIsSaidAtOpening();
    void damageTheTablesReadPastIsRebuiltAtOpening();
    void offerAboutAFileAnotherCopyReplaced_data();
    void offerAboutAFileAnotherCopyReplaced();
    void leftoversOfAnInterruptedSwapGo_data();
    void leftoversOfAnInterruptedSwapGo();
    void freshInstallation();
    void freshInstallationWithoutInstallationFile();
    void existingDatabaseKeepsMarker();
    void asksForTheDirectory();
    void cancelAtFirstPrompt();
    void folderDialogRefusesDirectoryWithoutDatabase();
    void folderDialogKeepsOldConnectionOnFailure();

private:
    // Owns the object ConexaoBase points to. The code under test opens and closes it through that
    // global, and the tests then inspect it here.
    std::unique_ptr<vek::sql::Connection> conexao;
    // Declared after conexao, so default destruction would drop the sandbox first; cleanup
    // therefore resets both explicitly, connection first.
    std::unique_ptr<vek::test::Sandbox> sandbox;
};

void TestAbreBase::init()
{
    sandbox = std::make_unique<vek::test::Sandbox>();
    conexao = std::make_unique<vek::sql::Connection>();
    // The global is a plain pointer and owns nothing, so it is valid just until cleanup resets
    // conexao.
    ConexaoBase = conexao.get();
    // The globals outlive a test. A refused row leaves ErroInicializacao true, and without this
    // reset the next row expecting false would fail.
    ErroInicializacao = false;
    CaminhoBase.clear();
}

// Clears the global before destroying the connection it points to, so nothing can reach a dead
// object. Qt calls this after a failed check too, which keeps one failure from spreading to the
// next case.
void TestAbreBase::cleanup()
{
    ConexaoBase = nullptr;
    conexao.reset();
    sandbox.reset();
}

// Each case changes a fresh database, opens it and checks what the user saw.
void TestAbreBase::abreBase_data()
{
    // SQL run on the fresh database before it is opened; empty leaves the database as created.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("question");      // -1: no conversion question; else the answer (0 No, 1 Yes)
    QTest::addColumn<QString>("finalBox");  // error box after the question
    QTest::addColumn<QString>("refusal");   // text of the raised refusal
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("erroInicializacao");

    // These texts are compared whole with the message of the raised exception, so a change of
    // wording in the refusals has to be made here as well.
    const QString antiga = "A versão da base VEK.MDB que está em uso é muito antiga. O sistema não poderá importá-la";
    const QString incompativel =
        "A versão da base VEK.MDB que está em uso é incompatível com o sistema. O sistema não poderá importá-la";
    const QString anterior82 =
        "A versão da base VEK.MDB que está em uso é anterior a 82. Favor realizar a atualização antes de prosseguir.";

    QTest::newRow("current schema") << "" << -1 << "" << "" << true << false;
    // With the current schema, old reference tables do not cause a refusal: 50 opens here, while
    // 81 under schema 5 is refused further down.
    QTest::newRow("old reference tables open without a message")
        << "UPDATE CONSTS SET cntVersaoTabelasFixas = 50" << -1 << "" << "" << true << false;
    // The engine compares table names without regard to case, so renaming CONSTS straight to
    // consts would collide with itself; the detour through x_consts avoids that.
    QTest::newRow("table list holds lower-case consts")
        << "ALTER TABLE CONSTS RENAME TO x_consts; ALTER TABLE x_consts RENAME TO consts" << -1 << "" << "" << true
        << false;
    // A missing table gives the "muito antiga" text; a table with an unusable version, or with no
    // row at all, gives the "incompatível" one.
    QTest::newRow("no CONSTS") << "DROP TABLE CONSTS" << -1 << "" << antiga << false << true;
    // The accepted current schema is 6, so 7 stands for a database newer than the program; 4 and 0
    // are older, and all three get the same refusal.
    QTest::newRow("schema 7") << "UPDATE CONSTS SET cntVersaoEsquema = 7" << -1 << "" << incompativel << false << true;
    QTest::newRow("schema 4") << "UPDATE CONSTS SET cntVersaoEsquema = 4" << -1 << "" << incompativel << false << true;
    QTest::newRow("schema 0") << "UPDATE CONSTS SET cntVersaoEsquema = 0" << -1 << "" << incompativel << false << true;
    // NULL must be refused just as a wrong number is, not taken for a current schema.
    QTest::newRow("schema empty") << "UPDATE CONSTS SET cntVersaoEsquema = NULL" << -1 << "" << incompativel << false
                                  << true;
    QTest::newRow("CONSTS without its row") << "DELETE FROM CONSTS" << -1 << "" << incompativel << false << true;
    // Schema 5 is judged by its reference tables: 81 is below 82, so the user is told to update
    // first instead of being told the database is incompatible.
    QTest::newRow("schema 5 with reference tables 81")
        << "UPDATE CONSTS SET cntVersaoEsquema = 5, cntVersaoTabelasFixas = 81" << -1 << "" << anterior82 << false
        << true;
    // Schema -1 marks a conversion that was begun and not completed, so the question comes up
    // again. Answering No gives false without an exception, leaves ErroInicializacao false and
    // keeps the connection open, unlike the refusals above.
    QTest::newRow("unfinished conversion, declined")
        << "UPDATE CONSTS SET cntVersaoEsquema = -1, cntVersaoTabelasFixas = 83" << 0 << "" << "" << false << false;
}

// Runs one row: applies the setup, scripts the question if there is one, calls AbreBase and
// compares the exception text, return value, global and connection with the columns.
void TestAbreBase::abreBase()
{
    QFETCH(QString, setup);
    QFETCH(int, question);
    QFETCH(QString, finalBox);
    QFETCH(QString, refusal);
    QFETCH(bool, result);
    QFETCH(bool, erroInicializacao);

    vek::test::TestDb db;
    if (!setup.isEmpty())
        db.exec(setup);
    // The test's own connection is closed first, so AbreBase meets a file that nobody else has
    // open.
    db.connection().close();

    vek::test::DialogScript script;
    // A question of -1 scripts nothing, 0 answers No and 1 answers Yes.
    if (question >= 0)
        script.message(MessageType::Confirmation,
                       "Sua base de dados precisa ser atualizada para contemplar os grupos de ramos. Deseja iniciar o "
                       "processo?",
                       question ? Answer::Yes : Answer::No);
    if (!finalBox.isEmpty())
        script.message(MessageType::Error, finalBox);

    bool aberta = false;
    QString recusa;
    // A refusal arrives as an exception, so aberta keeps its initial false; that is why the
    // refused rows also expect false in the result column.
    try {
        aberta = AbreBase(db.path());
    } catch (const EVek &e) {
        recusa = e.message();
    }
    QCOMPARE(recusa, refusal);
    QCOMPARE(aberta, result);
    QCOMPARE(ErroInicializacao, erroInicializacao);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Only a usable database stays connected; a refused one is never worked on.
    QCOMPARE(conexao->isOpen(), result || question == 0);
    // Holds for the refused rows too: the connection is closed, yet its string still names the
    // file that was tried.
    QCOMPARE(LeChaveConexao(*conexao, "Data Source"), db.path());
}

void TestAbreBase::connectionFailure()
{
    QTemporaryDir dir;
    // A folder where the file should be: nothing to check, nothing to open.
    const QString path = dir.filePath("VEK.MDB");
    // Creates a directory named VEK.MDB, so the path exists but cannot be opened as a file.
    QVERIFY(QDir().mkpath(path));

    vek::test::DialogScript script;
    script.message(MessageType::Error, "Erro ao conectar com o banco de dados.\nO sistema será finalizado.\n\n");
    QVERIFY(!AbreBase(path));
    QVERIFY(script.finished());
    // A scripted text needs to match just the beginning of the box. The longer length shows that a
    // reason was appended after the fixed words.
    QVERIFY(script.shown().first().text.size() > QString("Erro ao conectar com o banco de dados.\nO sistema será finalizado.\n\n").size());
    QVERIFY(!conexao->isOpen());
}

void TestAbreBase::damagedFileIsNotOpened_data()
{
    QTest::addColumn<bool>("texto"); // else one page of a sound database overwritten
    // The first row leaves a database with one bad page, the second a file that is not a database
    // at all; both must take the same path through the boxes.
    QTest::newRow("page overwritten") << false;
    QTest::newRow("text file") << true;
}

// A damaged file is neither opened nor written; the user may restore a backup
// in its place, and the restored file is opened instead.
void TestAbreBase::damagedFileIsNotOpened()
{
    QFETCH(bool, texto);
    vek::test::TestDb db;
    // The value 4242 identifies this content, so the end of the test can tell that the backup's
    // data is what was opened.
    db.exec("UPDATE CONSTS SET cntMaxRegID = 4242");
    db.connection().close();
    QTemporaryDir dir;
    const QString backup = dir.filePath("copia.fbk");
    // Copied after the close and before the damage, so the backup is sound and already holds 4242.
    QVERIFY(QFile::copy(db.path(), backup));
    if (texto) {
        QFile f(db.path());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("this is not a database file, only some text long enough for the engine to look at");
    } else {
        vek::test::DanificaPagina(db.path());
    }
    // Taken after the damage, as the reference for proving that a declined restore writes nothing
    // to the file.
    const QByteArray danificada = vek::test::ConteudoArquivo(db.path());
    const QString aviso = QString("A base de dados %1 está danificada").arg(db.path());
    const QString pergunta = "Deseja recuperar um backup da base de dados agora?";
    {
        // First round: the user declines the restore, so AbreBase returns false and the damaged
        // file stays as it was. The block ends this script before the next one starts.
        vek::test::DialogScript script;
        script.message(MessageType::Error, aviso).message(MessageType::Confirmation, pergunta, Answer::No);
        QVERIFY(!AbreBase(db.path()));
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        // What to do, and the engine's findings after it.
        const QString caixa = script.shown().first().text;
        QVERIFY2(caixa.contains("Recupere o backup mais recente da base (menu Arquivo > Backup > Recuperar...).")
                     && caixa.contains("\n\nDetalhe: "),
                 qPrintable(caixa));
        QVERIFY(!conexao->isOpen());
        QCOMPARE(vek::test::ConteudoArquivo(db.path()), danificada);
    }
    {
        // Second round on the same damaged file: the user accepts, and the restore dialog runs
        // inside the AbreBase call.
        vek::test::DialogScript script;
        script.message(MessageType::Error, aviso)
            .message(MessageType::Confirmation, pergunta, Answer::Yes)
            .dialog("frmBackup",
                    [&backup](QDialog *d) {
                        QCOMPARE(d->windowTitle(), QString("Recuperar Backup"));
                        // Typing the path and clicking stands for the user's choice of backup; the
                        // completion box scripted last follows from this click.
                        d->findChild<QLineEdit *>("txtNomeRecupera")->setText(backup);
                        d->findChild<QPushButton *>("btnRecupera")->click();
                    })
            .message(MessageType::Information, "Recuperação concluída.");
        // True in the same call: once the restore is done, the file is opened without a restart.
        QVERIFY(AbreBase(db.path()));
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QVERIFY(conexao->isOpen());
    // The backup was copied into the database's place, so the connection names the original path
    // and not copia.fbk.
    QCOMPARE(LeChaveConexao(*conexao, "Data Source"), db.path());
    QCOMPARE(conexao->scalar("SELECT cntMaxRegID FROM CONSTS").toInt(), 4242);
    QVERIFY(!ErroInicializacao);
}

// The quick check at opening finds an index page damaged, in the engine's own
// words ("Fragmentation of 26 bytes reported as 0 on page N"): every table reads whole, so the
// rebuild is offered, not the restore; the rebuilt file is opened, every row
// of it kept, the damaged one kept beside it.
void TestAbreBase::damageTheTablesReadPastIsRebuiltAtOpening()
{
    vek::test::TestDb db;
    db.exec("UPDATE CONSTS SET cntMaxRegID = 4242");
    db.connection().close();
    // Read while the file is still sound, to be compared with the rows of the rebuilt file.
    const QStringList linhas = vek::test::LinhasSemIndices(db.path());
    // The damage is confined to an index page. Indexes can be made again from the tables, so no
    // row is lost and a rebuild is enough.
    vek::test::DanificaCabecalhoIndice(db.path(), "bib_DefCampos_tabNome", "celula");
    const QByteArray danificada = vek::test::ConteudoArquivo(db.path());
    vek::test::DialogScript script;
    // Both boxes begin with the same words; the type and the longer text tell the damage notice
    // from the offer to rebuild.
    script.message(MessageType::Error, QString("A base de dados %1 está danificada").arg(db.path()))
        .message(MessageType::Confirmation,
                 QString("A base de dados %1 está danificada, mas todas as linhas das tabelas puderam ser lidas")
                     .arg(db.path()),
                 Answer::Yes)
        .message(MessageType::Information, "Reconstrução concluída.");
    QVERIFY(AbreBase(db.path()));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY2(script.shown().first().text.contains("Todas as tabelas puderam ser lidas por inteiro")
                 && script.shown().first().text.contains("Fragmentation of "),
             qPrintable(script.shown().first().text));
    QVERIFY(conexao->isOpen());
    QCOMPARE(conexao->scalar("SELECT cntMaxRegID FROM CONSTS").toInt(), 4242);
    // Closed before the helpers below read the file by its path.
    conexao->close();
    QCOMPARE(vek::test::Integridade(db.path()), QString("ok"));
    QCOMPARE(vek::test::LinhasSemIndices(db.path()), linhas);
    // The pattern is that of the name given to the damaged file set aside. Exactly one must exist,
    // with the same bytes as before the rebuild.
    const QStringList guardadas = QFileInfo(db.path()).dir().entryList({"VEKDanificada_*.mdb"}, QDir::Files);
    QCOMPARE(guardadas.size(), 1);
    QCOMPARE(vek::test::ConteudoArquivo(QFileInfo(db.path()).dir().filePath(guardadas.first())), danificada);
}

void TestAbreBase::offerAboutAFileAnotherCopyReplaced_data()
{
    QTest::addColumn<bool>("naPergunta");  // the other copy acts while the rebuild's question is up, else the damage box
    QTest::addColumn<bool>("danificada");  // the file it puts in place is damaged too (a damaged backup restored)
    QTest::newRow("rebuilt while the damage box was up") << false << false;
    QTest::newRow("rebuilt while the rebuild's question was up") << true << false;
    // The file put in place is damaged as well, so after the notice of the replacement the offer
    // is made again, this time about the new file.
    QTest::newRow("a damaged backup restored while the damage box was up") << false << true;
}

// Another copy of the program on the same folder rebuilds the damaged file,
// or puts another in its place, while this one's box is up: nothing is
// offered, nor rebuilt, about a file that is no longer the one found
// damaged; the one now there is checked and what was found is said.
void TestAbreBase::offerAboutAFileAnotherCopyReplaced()
{
    QFETCH(bool, naPergunta);
    QFETCH(bool, danificada);
    vek::test::TestDb db;
    db.exec("UPDATE CONSTS SET cntMaxRegID = 4242");
    db.connection().close();
    const QString base = db.path();
    const QDir pasta = QFileInfo(base).dir();
    QTemporaryDir outra;
    const QString restaurada = outra.filePath("VEK.MDB");
    // Copied before its value is changed: the file in use keeps 4242 and the copy gets 777, so the
    // final query tells which content was opened.
    QVERIFY(QFile::copy(base, restaurada));
    vek::sql::Connection c;
    c.open(restaurada);
    c.execute("UPDATE CONSTS SET cntMaxRegID = 777");
    c.close();
    vek::test::DanificaCabecalhoIndice(base, "bib_DefCampos_tabNome", "celula");
    vek::test::DanificaCabecalhoIndice(restaurada, "bib_DefCampos_tabNome", "celula");
    const QString guardadaPelaOutra = pasta.filePath("VEKDanificada_outra.mdb");
    // Plays the other copy of the program. The script runs it while a box is up, between the
    // finding of the damage and the user's answer. A failed QVERIFY in here leaves just the
    // lambda, not the test.
    const auto outraCopia = [&] {
        if (danificada) {
            // QFile::copy does not overwrite, so the file in place has to be moved away first. Its
            // new name does not match VEKDanificada_*.mdb and so stays out of the count below.
            QVERIFY(QFile::rename(base, pasta.filePath("VEKAntesRecuperacao_outra.fbk")));
            QVERIFY(QFile::copy(restaurada, base));
        } else {
            // Rebuilds the file at the same path and keeps the damaged one under a name the test
            // knows, which the last check looks for.
            const vek::sql::RebuildResult r = vek::sql::rebuildInPlace(base, guardadaPelaOutra);
            QVERIFY2(r.ok, qPrintable(r.problem));
        }
    };
    const QString aviso = QString("A base de dados %1 está danificada").arg(base);
    const QString oferta =
        QString("A base de dados %1 está danificada, mas todas as linhas das tabelas puderam ser lidas").arg(base);
    vek::test::DialogScript script;
    // The replacement is tied to one box: with naPergunta the damage box gets an empty function
    // and the question gets outraCopia, otherwise the reverse holds.
    script.message(MessageType::Error, aviso, Answer::Ok, naPergunta ? std::function<void()>() : outraCopia);
    // The answer is Yes, but the file has changed by then; the script expects no "Reconstrução
    // concluída." box here, so that Yes must not start a rebuild.
    if (naPergunta)
        script.message(MessageType::Confirmation, oferta, Answer::Yes, outraCopia);
    if (danificada) {
        // The notice carries the new damage text as %2. Then comes a second offer, and its Yes
        // does rebuild, because the file it speaks of is still the one in place.
        script
            .message(MessageType::Error,
                     QString("A base de dados %1 foi substituída por outra cópia do programa (uma reconstrução, ou a "
                             "recuperação de um backup) depois que o dano foi encontrado. A que está agora no lugar "
                             "dela também está danificada.\n\n%2")
                         .arg(base, aviso))
            .message(MessageType::Confirmation, oferta, Answer::Yes)
            .message(MessageType::Information, "Reconstrução concluída.");
    } else {
        script.message(MessageType::Information,
                       QString("A base de dados %1 foi substituída por outra cópia do programa (uma reconstrução, ou "
                               "a recuperação de um backup) depois que o dano foi encontrado. Ela foi verificada por "
                               "inteiro e está em bom estado: o sistema continua com ela.")
                           .arg(base));
    }
    QVERIFY(AbreBase(base));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(conexao->isOpen());
    // With a damaged backup restored, the rebuilt file holds the backup's 777; with the other
    // copy's rebuild, the original 4242 is still there.
    QCOMPARE(conexao->scalar("SELECT cntMaxRegID FROM CONSTS").toInt(), danificada ? 777 : 4242);
    conexao->close();
    QCOMPARE(vek::test::Integridade(base), QString("ok"));
    // This copy set aside only the file it found damaged, the one the other copy restored.
    const QStringList guardadas = pasta.entryList({"VEKDanificada_*.mdb"}, QDir::Files);
    if (danificada) {
        QCOMPARE(guardadas.size(), 1);
        QCOMPARE(vek::test::ConteudoArquivo(pasta.filePath(guardadas.first())), vek::test::ConteudoArquivo(restaurada));
    } else {
        // No second file was set aside: the one match is the file the other copy kept, so this one
        // did not rebuild again.
        QCOMPARE(guardadas, QStringList{QFileInfo(guardadaPelaOutra).fileName()});
    }
}

void TestAbreBase::leftoversOfAnInterruptedSwapGo_data()
{
    QTest::addColumn<bool>("substituindo"); // another copy of the program is replacing the file now
    QTest::newRow("a rebuild and a compaction ended halfway") << false;
    QTest::newRow("another copy of the program rebuilding it now") << true;
}

// The copy and the journal a rebuild or a compaction killed halfway left
// beside the database (up to twice its size) go at the next opening, unless
// another copy of the program is making them.
void TestAbreBase::leftoversOfAnInterruptedSwapGo()
{
    QFETCH(bool, substituindo);
    vek::test::TestDb db;
    db.connection().close();
    // The names come from the same functions the rebuild and the compaction offer, so the test
    // follows any change to them; the journals add a suffix.
    const QStringList sobras = {vek::sql::rebuiltCopyPath(db.path()), vek::sql::rebuiltCopyPath(db.path()) + "-journal",
                                vek::sql::compactedCopyPath(db.path()),
                                vek::sql::compactedCopyPath(db.path()) + "-journal"};
    for (const QString &s : sobras) {
        QFile f(s);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    }
    // A hold on the database stands in for the other copy at work. It is declared outside the if
    // so that it lasts through AbreBase and the checks.
    std::unique_ptr<vek::sql::FileHold> outro;
    if (substituindo)
        outro = std::make_unique<vek::sql::FileHold>(db.path());
    QVERIFY(AbreBase(db.path()));
    // Existence must equal substituindo: all four files gone without a hold, all four kept with
    // one.
    for (const QString &s : sobras)
        QCOMPARE(QFile::exists(s), substituindo);
}

void TestAbreBase::readOnlyDatabaseIsSaidAtOpening()
{
    vek::test::TestDb db;
    db.connection().close();
    // Set before opening, this makes the connection read-only without touching the file's
    // permissions.
    conexao->setConnectionString("Mode=Read");
    vek::test::DialogScript script;
    script.message(MessageType::Warning, QString("A base de dados %1 não pode ser gravada: o arquivo é somente leitura "
                                                 "ou o seu diretório não permite escrita.")
                                             .arg(db.path()));
    // Being read-only is a warning and not a refusal: the call still returns true.
    QVERIFY(AbreBase(db.path()));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(!ErroInicializacao);
    // It is still read; a write later fails in Portuguese.
    QCOMPARE(conexao->scalar("SELECT cntVersaoEsquema FROM CONSTS").toInt(), 6);
    QVERIFY_THROWS_EXCEPTION(vek::DatabaseError, conexao->execute("UPDATE CONSTS SET cntMaxRegID = 1"));
}

void TestAbreBase::freshInstallation()
{
    QTemporaryDir base;
    // VEK.ISC marks a new installation; together with a directory that has no database, it makes
    // LocalizaBase put the shipped one there.
    sandbox->writeFile("VEK.ISC");
    // Passed with a trailing separator here and without one in other tests; both forms must work,
    // and the Data Source below must hold a single separator.
    QVERIFY(LocalizaBase(base.path() + "/", "VEK.MDB"));
    QVERIFY(QFile::exists(base.filePath("VEK.MDB")));
    // The marker goes once the database is in place, so the next start does not install again.
    QVERIFY(!QFile::exists(sandbox->path("VEK.ISC")));
    QVERIFY(conexao->isOpen());
    QCOMPARE(LeChaveConexao(*conexao, "Data Source"), base.filePath("VEK.MDB"));
    // The installed file is the shipped empty database.
    QCOMPARE(conexao->scalar("SELECT cntVersaoEsquema FROM CONSTS").toInt(), 6);
    QVERIFY(conexao->scalar("SELECT COUNT(*) FROM bib_Tabelas").toInt() > 0);
}

void TestAbreBase::freshInstallationWithoutInstallationFile()
{
    // Takes away the place the installation database comes from, so the marker is found but there
    // is nothing to copy.
    QFile::remove(sandbox->path("VekInstalacao"));
    sandbox->writeFile("VEK.ISC");
    QTemporaryDir base;
    vek::test::DialogScript script;
    script.message(MessageType::Error, QString("A base de instalação não foi encontrada no diretório %1, por favor "
                                               "copie uma nova base e reinicie o processo")
                                           .arg(sandbox->path("VekInstalacao")));
    QVERIFY(!LocalizaBase(base.path(), "VEK.MDB"));
    QVERIFY(script.finished());
    QVERIFY(QFile::exists(sandbox->path("VEK.ISC"))); // the next start tries again
    // The failed installation must not leave a file behind, since the next start would take it for
    // an existing database.
    QVERIFY(!QFile::exists(base.filePath("VEK.MDB")));
}

void TestAbreBase::existingDatabaseKeepsMarker()
{
    vek::test::TestDb db;
    // Tells the user's database from a newly installed one: if the marker caused an overwrite,
    // 4242 would be gone.
    db.exec("UPDATE CONSTS SET cntMaxRegID = 4242");
    db.connection().close();
    // Spelled in another case: still found.
    QVERIFY(QFile::rename(db.path(), db.dir() + "/vek.mdb"));
    sandbox->writeFile("VEK.ISC");
    // Marker and database are both present: the existing database wins, and the marker is left
    // alone because nothing was installed.
    QVERIFY(LocalizaBase(db.dir(), "VEK.MDB"));
    QVERIFY(QFile::exists(sandbox->path("VEK.ISC")));
    QCOMPARE(conexao->scalar("SELECT cntMaxRegID FROM CONSTS").toInt(), 4242);
    // The connection uses the name found on disk, vek.mdb, not the VEK.MDB that was asked for;
    // this matters where file names are case-sensitive.
    QCOMPARE(LeChaveConexao(*conexao, "Data Source"), db.dir() + "/vek.mdb");
}

namespace {
// Enters a directory in the selection dialog and confirms it. The click is handled before this
// returns, so a caller can check at once whether the dialog is still open.
void choose(QDialog *d, const QString &dir)
{
    d->findChild<QLineEdit *>("txtDir")->setText(dir);
    d->findChild<QPushButton *>("btnSelecionar")->click();
}
} // namespace

void TestAbreBase::asksForTheDirectory()
{
    // Neither a database nor a marker is present, which leads to the question about the directory
    // instead of an installation.
    QTemporaryDir vazio;
    vek::test::TestDb db;
    db.connection().close();
    vek::test::DialogScript script;
    script.message(MessageType::Information, "A base de dados não foi localizada no diretório selecionado. Isso pode "
                                             "ser devido à instalação em rede \nlocal. Por favor, indique o caminho "
                                             "da base de dados")
        .dialog("frmSelecionaDir", [&db](QDialog *d) { choose(d, db.dir()); });
    QVERIFY(LocalizaBase(vazio.path(), "VEK.MDB"));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // Typed without the trailing separator, kept with it.
    QCOMPARE(CaminhoBase, db.dir() + "/");
    // The chosen directory is also stored in the registry, so it outlasts this run.
    QCOMPARE(vek::settings::RegistryKey(ChaveVEKKERVO).readString("PathBase"), db.dir() + "/");
    QVERIFY(conexao->isOpen());
    // Compared in canonical form, so another spelling of the same path, such as one through a
    // link, still counts as equal.
    QCOMPARE(QFileInfo(LeChaveConexao(*conexao, "Data Source")).canonicalFilePath(),
             QFileInfo(db.path()).canonicalFilePath());
}

void TestAbreBase::cancelAtFirstPrompt()
{
    QTemporaryDir vazio;
    vek::test::DialogScript script;
    script.message(MessageType::Information, "A base de dados não foi localizada")
        .dialog("frmSelecionaDir", [](QDialog *d) { d->findChild<QPushButton *>("btnSair")->click(); });
    QVERIFY(!LocalizaBase(vazio.path(), "VEK.MDB"));
    QVERIFY(script.finished());
    // Cancelling leaves no directory stored, so no unusable path is remembered.
    QVERIFY(!vek::settings::RegistryKey(ChaveVEKKERVO).valueExists("PathBase"));
}

void TestAbreBase::folderDialogRefusesDirectoryWithoutDatabase()
{
    vek::test::TestDb atual;
    // Opened directly, since what is tested is how the dialog treats a connection already in use.
    conexao->open(atual.path());
    QTemporaryDir vazio;
    // Filled inside the dialog's callback and checked after AbreSelecionaDir has returned, when
    // the dialog itself is gone.
    bool ficouAberto = false;
    vek::test::DialogScript script;
    script.dialog("frmSelecionaDir", [&](QDialog *d) {
        // On show, the directory of the database in use.
        QCOMPARE(d->findChild<QLineEdit *>("txtDir")->text(), atual.dir() + "/");
        choose(d, vazio.path());
        ficouAberto = d->isVisible();
        // The refused choice leaves the dialog open, so it has to be closed here for
        // AbreSelecionaDir to return.
        d->findChild<QPushButton *>("btnSair")->click();
    });
    // This box appears while the callback above is still running, from the click in choose, so it
    // follows the dialog in the script and is queued before the call.
    script.message(MessageType::Error, "O banco de dados não pode ser encontrado no diretório especificado.");
    QCOMPARE(AbreSelecionaDir(0), QString());
    QVERIFY(ficouAberto);
    QVERIFY(conexao->isOpen());
    QCOMPARE(LeChaveConexao(*conexao, "Data Source"), atual.path());
}

void TestAbreBase::folderDialogKeepsOldConnectionOnFailure()
{
    vek::test::TestDb atual;
    conexao->open(atual.path());
    // Given a known value so that the end of the test can show the failed choice did not change
    // it.
    CaminhoBase = atual.dir() + "/";
    QTemporaryDir estragado;
    QFile f(estragado.filePath("VEK.MDB"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A file with the right name but no database in it passes the search and fails at the opening,
    // a later step than in the test above.
    f.write(QByteArray(4096, 'x'));
    // Closing writes the buffered bytes out, so the dialog finds the full 4096 bytes.
    f.close();

    bool ficouAberto = false;
    vek::test::DialogScript script;
    script.dialog("frmSelecionaDir", [&](QDialog *d) {
        choose(d, estragado.path());
        ficouAberto = d->isVisible();
        d->findChild<QPushButton *>("btnSair")->click();
    });
    script.message(MessageType::Error, "Erro ao conectar com o banco de dados no diretório especificado.\n\n");
    // A directory whose database could not be opened is not returned.
    QCOMPARE(AbreSelecionaDir(0), QString());
    QVERIFY(ficouAberto);
    QVERIFY(script.finished());
    // The attempt on the other directory must end with the former database connected, so that work
    // can go on after the dialog is closed.
    QVERIFY(conexao->isOpen());
    QCOMPARE(LeChaveConexao(*conexao, "Data Source"), atual.path());
    QCOMPARE(CaminhoBase, atual.dir() + "/");
    // The path is stored after a successful opening; a failed one must not become the directory
    // used at the next start.
    QVERIFY(!vek::settings::RegistryKey(ChaveVEKKERVO).valueExists("PathBase"));
}

// Supplies main with the application object the dialogs need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestAbreBase)
#include "tst_abrebase.moc"
