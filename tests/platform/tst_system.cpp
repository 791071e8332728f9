/*
 * Exercises the platform's system layer: registry keys stored in a settings file, the program
 * directory and its fallback, loading a server library to register it, and exceptions that end in
 * an error box. Each test first builds its own sandbox, temporary directory or dialog script, then
 * calls the platform functions and checks both their results and what they left on disk. The
 * directory functions take no context argument, so the sandbox or setProgramDirectory must come
 * before them.
 */
#include "platform/core/Exception.h"
#include "platform/core/ExceptionHandler.h"
#include "platform/settings/Registry.h"
#include "platform/system/Library.h"
#include "platform/system/ProgramDir.h"
#include "support/DialogScript.h"
#include "support/Sandbox.h"
#include "support/TestDb.h"

#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

class TestSystem : public QObject {
    Q_OBJECT
private slots:
    void registryKeysKeepTheirPathsAndNames();
    void programDirectory();
    void filesDirectoryFallsBackToUserData();
    void registerServerLibrary();
    void handlerErrorsReachTheErrorBox();
};

void TestSystem::registryKeysKeepTheirPathsAndNames()
{
    vek::test::Sandbox sandbox;
    {
        // The inner scope destroys both keys before the file is read back.
        vek::settings::RegistryKey raiz("\\SOFTWARE\\KERVO\\VEKKERVO");
        QVERIFY(!raiz.valueExists("PathBase"));
        raiz.writeString("PathBase", "/srv/vek/");
        raiz.writeString("MesAno", "07/2009");
        vek::settings::RegistryKey inicio("\\SOFTWARE\\KERVO\\VEKKERVO\\StartUp");
        inicio.writeInteger("PosX", -8);
        QCOMPARE(inicio.readInteger("PosX"), -8);
        // PosY was never written, so the default 77 comes back.
        QCOMPARE(inicio.readInteger("PosY", 77), 77);
        QVERIFY(!inicio.valueExists("PathBase"));
        QVERIFY(raiz.deleteValue("MesAno"));
        QVERIFY(!raiz.deleteValue("MesAno"));
    }
    // Read back as any other program would read the file.
    QSettings ini(sandbox.settingsFile(), QSettings::IniFormat);
    // The key's root path leaves no trace in the file: its values sit at the top level, and
    // StartUp becomes a group.
    QCOMPARE(ini.value("PathBase").toString(), QString("/srv/vek/"));
    QCOMPARE(ini.value("StartUp/PosX").toInt(), -8);
    QVERIFY(!ini.contains("MesAno"));
}

void TestSystem::programDirectory()
{
    vek::test::Sandbox sandbox(vek::test::Sandbox::Empty);
    QVERIFY(sandbox.programDir().endsWith('/'));
    QCOMPARE(vek::system::filesDirectory(), sandbox.programDir());
    sandbox.writeFile("VekINSTALACAO");
    // The lookup ignores case and returns the name as it is spelled on disk.
    QCOMPARE(vek::system::besideProgram("VekInstalacao"), sandbox.path("VekINSTALACAO"));
    // A path for writing is returned although the file doesn't exist yet.
    QCOMPARE(vek::system::besideProgramForWriting("TransBeta.txt"), sandbox.path("TransBeta.txt"));
    QVERIFY(vek::system::fileExists(sandbox.programDir(), "vekinstalacao"));
    QVERIFY(!vek::system::fileExists(sandbox.programDir(), "Expt.dat"));
}

void TestSystem::filesDirectoryFallsBackToUserData()
{
    vek::test::Sandbox sandbox;
    // Ends in a slash because file names are appended directly to the directory.
    const QString instalado = sandbox.programDir() + "no-such-dir/";
    vek::system::setProgramDirectory(instalado);
    const QString dados = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/";
    QCOMPARE(vek::system::filesDirectory(), dados);
    QVERIFY(QFileInfo(dados).isDir());
    QCOMPARE(vek::system::besideProgramForWriting("TransBeta.txt"), dados + "TransBeta.txt");
}

void TestSystem::registerServerLibrary()
{
    QTemporaryDir dir;
    // Set before the library loads, so its registration entry can find the log.
    qputenv("VEK_TEST_REGISTRATION_LOG", dir.filePath("log").toLocal8Bit());
    QVERIFY(vek::system::registerServerLibrary(vek::test::libDir() + "/libvektest_comserver_a.so"));
    // Loadable, but no registration entry.
    QVERIFY(!vek::system::registerServerLibrary(vek::test::libDir() + "/libvekplatform.so"));
    QVERIFY(!vek::system::registerServerLibrary(dir.filePath("libnothing.so")));
    QFile log(dir.filePath("log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // One line proves a single registration; the two failed calls added nothing.
    QCOMPARE(log.readAll(), QByteArray("comserver_a\n"));
}

void TestSystem::handlerErrorsReachTheErrorBox()
{
    // A control's handler and runGuarded end in the same error box; an abort is silent.
    vek::test::DialogScript script;
    // Boxes are expected in this order, with none for the Abort between them.
    script.message(vek::ui::MessageType::Error, "Valor inválido")
        .message(vek::ui::MessageType::Error, "Outro erro");
    vek::guarded([] { throw vek::Exception("Valor inválido"); });
    vek::guarded([] { throw vek::Abort(); });
    vek::ui::runGuarded([] { throw vek::Exception("Outro erro"); });
    QVERIFY(script.finished());
}

// Runs on QCoreApplication, so no test here may create a widget.
QTEST_GUILESS_MAIN(TestSystem)
#include "tst_system.moc"
