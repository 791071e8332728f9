/*
 * Checks how the program starts and ends: the registration of listed libraries, a whole run of
 * ExecutaPrograma() on an empty folder, a refused database, a box over a closing splash, and a
 * user who declines the mandatory choice. init() gives each test a sandbox and clears the
 * registration log, which registrations() reads back. Two tests replace the message loop through
 * OpcoesPrograma, so checks on the living window happen inside that callback and the rest after
 * the return. The executable has two roles: main() runs the tests or, when the last test starts it
 * with --usuario-desiste, the program itself under a simulated user.
 */
#include "database/Referencia.h"
#include "frame/Global.h"
#include "app/Princ.h"
#include "app/Programa.h"
#include "frame/Splash.h"
#include "platform/settings/Registry.h"
#include "support/DialogScript.h"
#include "support/Sandbox.h"
#include "support/TestDb.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <iostream>

using vek::ui::Answer;
using vek::ui::MessageType;

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void registersListedLibraries_data();
    void registersListedLibraries();
    void unreadableListIsReportedAndKept();
    void freshInstallationStartsTheMainWindow();
    void refusedDatabaseRunsNoEventLoop();
    void boxOverTheSplashOutlivesIt();
    void givingUpTheMandatoryChoiceEndsTheProgram();

private:
    QString registrations() const;
    std::unique_ptr<vek::test::Sandbox> sandbox;
    QTemporaryDir logDir;
};

void TestStartup::init()
{
    sandbox = std::make_unique<vek::test::Sandbox>();
    qputenv("VEK_TEST_REGISTRATION_LOG", logDir.filePath("registrations.txt").toLocal8Bit());
    // The log folder is shared by the whole test object. Without this the "empty file" row, which
    // expects an empty log, would read what the row before it registered. Removing a log that does
    // not exist fails without effect.
    QFile::remove(logDir.filePath("registrations.txt"));
}

void TestStartup::cleanup()
{
    sandbox.reset();
}

QString TestStartup::registrations() const
{
    QFile f(logDir.filePath("registrations.txt"));
    // No log means nothing was registered: the null string returned here compares equal to the ""
    // that the "empty file" row expects.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

void TestStartup::registersListedLibraries_data()
{
    const QString a = vek::test::libDir() + "/libvektest_comserver_a.so";
    const QString b = vek::test::libDir() + "/libvektest_comserver_b.so";
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("registered");
    // The list names b before a, so a registration in alphabetical order would fail the
    // comparison.
    QTest::newRow("two libraries, in file order")
        << "Dlls.TXT" << (b + "\n" + a + "\n").toLocal8Bit() << "comserver_b\ncomserver_a\n";
    // The missing path stands between two real ones, to show that the library after it is still
    // registered. The row also mixes in CRLF line ends and a last line without any, neither of
    // which may end up in a library's path.
    QTest::newRow("a missing library is skipped, name in another case")
        << "dlls.txt" << (a + "\r\n/nowhere/libmissing.so\r\n" + b).toLocal8Bit() << "comserver_a\ncomserver_b\n";
    QTest::newRow("empty file") << "Dlls.TXT" << QByteArray() << "";
}

void TestStartup::registersListedLibraries()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, registered);
    sandbox->writeFile(fileName, content);
    RegistraServidoresListados();
    QCOMPARE(registrations(), registered);
    // A list that was worked through is removed, the one with a missing library included, so the
    // next start finds nothing to register.
    QVERIFY(!QFile::exists(sandbox->path(fileName)));
}

void TestStartup::unreadableListIsReportedAndKept()
{
    QVERIFY(QDir().mkdir(sandbox->path("Dlls.TXT"))); // exists, cannot be read as a file
    vek::test::DialogScript script;
    script.message(MessageType::Error, "Não foi possível ler o arquivo " + sandbox->path("Dlls.TXT"));
    RegistraServidoresListados();
    QVERIFY(script.finished());
    QVERIFY(QFileInfo::exists(sandbox->path("Dlls.TXT")));
}

void TestStartup::freshInstallationStartsTheMainWindow()
{
    QTemporaryDir base;
    sandbox->writeFile("VEK.ISC");
    sandbox->writeFile("Dlls.TXT", (vek::test::libDir() + "/libvektest_comserver_a.so\n").toLocal8Bit());

    // The empty database has no company: the first show asks for one, and
    // giving up ends the program (the question comes again as long as the
    // dialog is asked to close).
    bool finalizou = false;
    // FinalizaSistema is global, so the former function is kept for putting back after the run.
    // The replacement just notes the call, and the window stays open for the checks below.
    const auto finalizaAnterior = std::exchange(FinalizaSistema, [&finalizou] { finalizou = true; });
    vek::test::DialogScript script;
    script.dialog("frmReferencia", [](QDialog *d) { d->findChild<QPushButton *>("btnCancel")->click(); })
        .message(MessageType::Confirmation, "Deseja finalizar o sistema?", Answer::Yes)
        .message(MessageType::Confirmation, "Deseja finalizar o sistema?", Answer::Yes);

    bool lacoRodou = false;
    OpcoesPrograma opcoes;
    opcoes.argumentos = {base.path()};
    opcoes.tempoMinimoSplash = 300;
    // Stands in for the program's message loop. The checks belong here because the main window
    // exists while it runs: after ExecutaPrograma() returns, frmPrinc is expected to be null.
    opcoes.lacoMensagens = [&]() -> int {
        lacoRodou = true;
        // The QVERIFY macros leave the enclosing function with a plain return, which a lambda
        // returning int does not allow. In this inner one a failed check skips the checks after
        // it, and the window is still closed below.
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(finalizou, 5000);
            QTRY_VERIFY_WITH_TIMEOUT(frmSplash == nullptr, 5000);
            QVERIFY(frmPrinc && frmPrinc->isVisible());
            QCOMPARE(frmPrinc->windowTitle(), QString("VEKKERVO 2.2"));
            QVERIFY(frmPrinc->dbVEK->isOpen());
            QCOMPARE(ConexaoBase, frmPrinc->dbVEK);
            QCOMPARE(CaminhoBase, base.path() + "/");
            // Qt's own buttons and pickers speak Portuguese.
            QDialogButtonBox botoes(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Open);
            QCOMPARE(botoes.button(QDialogButtonBox::Cancel)->text(), QString("Cancelar"));
            QCOMPARE(botoes.button(QDialogButtonBox::Open)->text(), QString("Abrir"));
            QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QString("Procurar em:"));
            // The question before a file is replaced speaks of a file.
            QCOMPARE(QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
                         .arg("Vek20261216.fbk"),
                     QString("Vek20261216.fbk já existe.\nDeseja substituí-lo?"));
        }();
        if (frmPrinc)
            frmPrinc->close();
        return 0;
    };
    QElapsedTimer relogio;
    relogio.start();
    QCOMPARE(ExecutaPrograma(opcoes), 0);
    QVERIFY(relogio.elapsed() >= 300);
    FinalizaSistema = finalizaAnterior;
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(lacoRodou);
    QVERIFY(QFile::exists(base.filePath("VEK.MDB")));
    QVERIFY(!QFile::exists(sandbox->path("VEK.ISC")));
    QCOMPARE(registrations(), QString("comserver_a\n"));
    QVERIFY(!QFile::exists(sandbox->path("Dlls.TXT")));
    // The window is gone and its placement stored.
    QVERIFY(frmPrinc == nullptr);
    QVERIFY(ConexaoBase == nullptr);
    QVERIFY(vek::settings::RegistryKey(ChaveStartUp).valueExists("Largura"));
}

void TestStartup::refusedDatabaseRunsNoEventLoop()
{
    vek::test::TestDb db;
    db.exec("UPDATE CONSTS SET cntVersaoEsquema = 7");
    db.connection().close();

    vek::test::DialogScript script;
    script.message(MessageType::Error, "A versão da base VEK.MDB que está em uso é incompatível com o sistema. O "
                                       "sistema não poderá importá-la");
    bool lacoRodou = false;
    OpcoesPrograma opcoes;
    opcoes.argumentos = {db.dir()};
    opcoes.tempoMinimoSplash = 0;
    opcoes.lacoMensagens = [&] {
        lacoRodou = true;
        return 0;
    };
    QCOMPARE(ExecutaPrograma(opcoes), 1);
    QVERIFY(script.finished());
    QVERIFY(!lacoRodou);
    QVERIFY(ErroInicializacao);
    QVERIFY(frmPrinc == nullptr);
    QVERIFY(frmSplash == nullptr);
}

void TestStartup::boxOverTheSplashOutlivesIt()
{
    // The desktop's own box, over the splash, which closes as the start-up closes it before a box.
    vek::ui::DialogBackend *anterior = vek::ui::setDialogBackend(nullptr);
    frmSplash = new TfrmSplash;
    frmSplash->show();
    // Turns null once the splash is deleted, which is how the timer and the last check learn that
    // it is gone.
    QPointer<TfrmSplash> splash(frmSplash);
    // Posted, not handled at once: the request waits until events are processed, which happens in
    // the box's own loop. The splash thus closes while the box that was given it as parent is
    // open.
    vek::ui::postMessage(frmSplash, WM_FECHA_SPLASH);
    QElapsedTimer relogio;
    relogio.start();
    QTimer responde;
    // messageBox() blocks, so the answer has to come from a timer served by the box's loop. The
    // click waits for the splash to go; after 3000 ms it comes anyway, so that a splash that stays
    // fails the last check instead of hanging the test.
    connect(&responde, &QTimer::timeout, [&] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (caixa && (!splash || relogio.elapsed() > 3000))
            caixa->buttons().first()->click();
    });
    responde.start(10);
    const vek::ui::Answer resposta = vek::ui::messageBox("Base instalada.", MessageType::Information,
                                                         vek::ui::Buttons::Ok, {}, frmSplash);
    // Put back before the comparisons, because a failed one returns at once and would leave the
    // later tests without their backend.
    vek::ui::setDialogBackend(anterior);
    QCOMPARE(resposta, vek::ui::Answer::Ok);
    QVERIFY(!splash);
}

void TestStartup::givingUpTheMandatoryChoiceEndsTheProgram()
{
    // The program itself, in a process of its own, on a database without a
    // company: the choice of company and month must be answered.
    vek::test::TestDb db;
    db.connection().close();
    QProcess programa;
    programa.start(QCoreApplication::applicationFilePath(), {"--usuario-desiste", db.dir()});
    QVERIFY(programa.waitForStarted(10000));
    const bool terminou = programa.waitForFinished(30000);
    // The child is ended before the checks on its result, so a failure leaves no process behind
    // and the output can still be read for the message.
    if (!terminou) {
        programa.kill();
        programa.waitForFinished();
    }
    const QString visto = QString::fromUtf8(programa.readAllStandardOutput());
    QVERIFY2(terminou, qPrintable("the program runs on after \"Sim\"; it saw:\n" + visto));
    QCOMPARE(programa.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programa.exitCode(), 0);
    // Two rounds: after "Não" the same choice must come again, and "Sim" ends the program, here
    // with exit code 0.
    QCOMPARE(visto, QString("frmReferencia: Cancelar\nDeseja finalizar o sistema?: Não\n"
                            "frmReferencia: Cancelar\nDeseja finalizar o sistema?: Sim\n"));
}

namespace {

// The program as main() runs it, with the desktop's own boxes, and a user
// who cancels the mandatory choice, says "Não" to ending, cancels again and
// says "Sim", each with a click on the button. What the user met goes to the
// standard output.
int usuarioDesiste(const QString &base)
{
    vek::ui::setDialogBackend(nullptr);
    int respostas = 0;
    // Keeps a box from being answered twice while its click is pending. Being a QPointer it turns
    // null when the box is deleted, so a new box at the same address is not taken for the old one.
    // The choice window gets its second answer because the question answered in between has
    // replaced it here.
    QPointer<QWidget> respondida;
    QTimer usuario;
    QObject::connect(&usuario, &QTimer::timeout, [&respostas, &respondida] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == respondida)
            return;
        auto clica = [modal, &respondida](const QString &botao) {
            for (auto *b : modal->findChildren<QAbstractButton *>())
                if (b->text().remove('&') == botao) {
                    respondida = modal;
                    // Told before the click: what it leads to comes meanwhile.
                    std::cout << (modal->objectName() == "frmReferencia" ? QString("frmReferencia")
                                                                         : modal->property("texto").toString())
                                     .toStdString()
                              << ": " << botao.toStdString() << std::endl;
                    // Clicked once this look ends: the box it opens runs its own loop.
                    QTimer::singleShot(0, b, [b] { QTest::mouseClick(b, Qt::LeftButton); });
                    return;
                }
        };
        auto *caixa = qobject_cast<QMessageBox *>(modal);
        if (modal->objectName() == "frmReferencia") {
            clica("Cancelar");
        } else if (caixa) {
            caixa->setProperty("texto", caixa->text());
            // The count rises only for the question about ending: 1 gives "Não", 2 gives "Sim".
            // Another box is answered with "OK" and leaves the count alone.
            clica(caixa->text() != "Deseja finalizar o sistema?" ? "OK" : ++respostas > 1 ? "Sim" : "Não");
        }
    });
    usuario.start(100);
    OpcoesPrograma opcoes;
    opcoes.argumentos = {base};
    return ExecutaPrograma(opcoes);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--usuario-desiste") == 0) {
        QApplication app(argc, argv);
        return usuarioDesiste(QString::fromLocal8Bit(argv[2]));
    }
    QApplication app(argc, argv);
    TestStartup t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "tst_startup.moc"
