// Backup, restore and reorganisation of the working database, through the
// backup window over the main window: the round trip, every refused or
// failed restore leaving the working file as it was, the exclusive-use test
// against a second running program and against a writing connection, and
// the reorganisation's kept copies.

#include "app/Princ.h"
#include "database/Backup.h"
#include "database/Referencia.h"
#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "platform/sql/Connection.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/sql/Query.h"
#include "submission/ConsultaEnvioWeb.h"
#include "support/BaseDanificada.h"
#include "support/DiscoCheio.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Typing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <iostream>
#include <sys/resource.h>
#include <utility>

using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

const char *const Empresa = R"(
    INSERT INTO MesesReferencia VALUES ('2009-06-01');
    INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2009-06-01', 'Seguradora');
    INSERT INTO ValoresBalanDemon VALUES ('01234', '2009-06-01', 'N', 1501, 100), ('01234', '2009-06-01', 'N', 1503, 250);
)";

// The rows a test changes, as one text.
QString valores(vek::sql::Connection &c)
{
    return c.scalar("SELECT group_concat(cmpID || '=' || vdrValor, ' ') FROM "
                    "(SELECT cmpID, vdrValor FROM ValoresBalanDemon ORDER BY cmpID)")
        .toString();
}

// The window's page with its file name typed and its button clicked.
std::function<void(QDialog *)> executa(const char *edit, const QString &arquivo, const char *botao)
{
    return [=](QDialog *d) {
        d->findChild<QLineEdit *>(edit)->setText(arquivo);
        d->findChild<QPushButton *>(botao)->click();
    };
}

// A second copy of the program: opens the database as the program does and
// keeps it open until its standard input closes.
int usaBase(const char *caminho)
{
    vek::sql::Connection c;
    vek::sql::holdUseLock(c);
    c.open(QString::fromLocal8Bit(caminho));
    std::cout << "aberta" << std::endl;
    std::string linha;
    std::getline(std::cin, linha);
    return 0;
}

} // namespace

class TestBackup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void nomesDeArquivo();
    void geraERecupera();
    void enterNoArquivoExecuta_data();
    void enterNoArquivoExecuta();
    void geracaoRecusada_data();
    void geracaoRecusada();
    void recuperacaoReleAReferencia_data();
    void recuperacaoReleAReferencia();
    void janelasDoInicioNaoContam();
    void outrasJanelasSoFechamConfirmando();
    void recuperacaoFalhaSemPerderABase_data();
    void recuperacaoFalhaSemPerderABase();
    void recuperacaoComBaseEmUso_data();
    void recuperacaoComBaseEmUso();
    void reorganizaGuardaCopias();
    void reorganizacaoSemBackup();
    void reorganizacaoSemEspacoNoDisco();
    void indiceDanificadoReconstruido_data();
    void indiceDanificadoReconstruido();

private:
    QString gera(const QString &nome);
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    QString base;
};

void TestBackup::init()
{
    fx = std::make_unique<vek::test::MainWindowFixture>([](vek::test::TestDb &db) { db.exec(Empresa); }, "01234",
                                                        QDate(2009, 6, 1));
    base = fx->db().path();
}

void TestBackup::cleanup()
{
    fx.reset();
}

// Generates a backup through the window; the file written.
QString TestBackup::gera(const QString &nome)
{
    vek::test::DialogScript script;
    script.dialog("frmBackup", executa("txtNomeGera", nome, "btnGera"))
        .message(MessageType::Information, "Backup concluído.");
    AbreBackupGeracao();
    if (!script.finished())
        vek::test::failTest(script.pending());
    return NomeArquivoBackup(nome);
}

void TestBackup::nomesDeArquivo()
{
    QCOMPARE(NomeArquivoBackup("/tmp/copia"), QString("/tmp/copia.fbk"));
    QCOMPARE(NomeArquivoBackup("/tmp/copia.bak"), QString("/tmp/copia.bak"));
    QCOMPARE(NomeArquivoBackup("/tmp/v1.2/copia"), QString("/tmp/v1.2/copia.fbk"));
    // Today's name in the process's current directory, whatever the database directory.
    QCOMPARE(NomeBackupPadrao(),
             QDir::current().filePath("Vek" + QDate::currentDate().toString("yyyyMMdd") + ".fbk"));
    vek::test::DialogScript script;
    script.dialog("frmBackup", [](QDialog *d) {
        QCOMPARE(d->windowTitle(), QString("Recuperar Backup"));
        QCOMPARE(d->findChild<QLineEdit *>("txtNomeRecupera")->text(), NomeBackupPadrao());
        d->findChild<QPushButton *>("btnSairRec")->click();
    });
    QVERIFY(!AbreBackupRecuperacao());
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    QTemporaryDir dir;
    const QDateTime quando(QDate(2011, 3, 9), QTime(14, 5, 7));
    QCOMPARE(NomeBaseSubstituida(dir.filePath("VEK.MDB"), quando), dir.filePath("VEKAntesRecuperacao_20110309_140507.fbk"));
    QFile(dir.filePath("VEKAntesRecuperacao_20110309_140507.fbk")).open(QIODevice::WriteOnly);
    QCOMPARE(NomeBaseSubstituida(dir.filePath("VEK.MDB"), quando), dir.filePath("VEKAntesRecuperacao_20110309_140507_2.fbk"));
    QCOMPARE(ProximoNomeBackup(dir.filePath("VEK.MDB")), dir.filePath("VEKBackup_1.mdb"));
    QFile(dir.filePath("VEKBackup_1.mdb")).open(QIODevice::WriteOnly);
    QFile(dir.filePath("vekbackup_3.MDB")).open(QIODevice::WriteOnly);
    QCOMPARE(ProximoNomeBackup(dir.filePath("VEK.MDB")), dir.filePath("VEKBackup_2.mdb"));
}

void TestBackup::geraERecupera()
{
    vek::sql::Connection &db = *fx->principal().dbVEK;
    const QString antes = valores(db);
    QTemporaryDir dir;
    BackupGerado = false;
    const QString copia = gera(dir.filePath("copia"));
    QVERIFY(BackupGerado);
    QCOMPARE(copia, dir.filePath("copia.fbk"));
    QVERIFY(QFile::exists(copia));

    db.execute("UPDATE ValoresBalanDemon SET vdrValor = 999");
    db.execute("DELETE FROM ValoresBalanDemon WHERE cmpID = 1503");
    const QString depois = valores(db);
    db.close();
    // Whoever could write the database writes the restored one, whatever the backup's permissions.
    const auto permissoes = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                            | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    QVERIFY(QFile::setPermissions(base, permissoes));
    QVERIFY(QFile::setPermissions(copia, QFileDevice::ReadOwner));
    const QByteArray substituida = vek::test::ConteudoArquivo(base);
    const QDir pasta = QFileInfo(base).dir();
    vek::test::DialogScript script;
    script.dialog("frmBackup", executa("txtNomeRecupera", copia, "btnRecupera"))
        .message(MessageType::Information, "Recuperação concluída.\n\nA base de dados substituída foi guardada no "
                                           "arquivo " + pasta.filePath("VEKAntesRecuperacao_"));
    QVERIFY(AbreBackupRecuperacao());
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(valores(db), antes);
    QVERIFY(db.isOpen());
    QVERIFY(!QFile::exists(pasta.filePath("vekOld.mdb")));
    QCOMPARE(QFile::permissions(base) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), permissoes);

    // The file replaced, with the work the backup lacks, is where the box
    // says, as it was; restoring it goes back to that work.
    const QStringList guardadas = pasta.entryList({"VEKAntesRecuperacao_*.fbk"}, QDir::Files);
    QCOMPARE(guardadas.size(), 1);
    const QString guardada = pasta.filePath(guardadas.first());
    QVERIFY2(script.shown().last().text.contains(guardada + ". Para voltar a ela, recupere esse arquivo"),
             qPrintable(script.shown().last().text));
    QCOMPARE(vek::test::ConteudoArquivo(guardada), substituida);
    script.dialog("frmBackup", executa("txtNomeRecupera", guardada, "btnRecupera"))
        .message(MessageType::Information, "Recuperação concluída.");
    QVERIFY(AbreBackupRecuperacao());
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(valores(db), depois);
}

void TestBackup::enterNoArquivoExecuta_data()
{
    QTest::addColumn<bool>("gerar");     // else restore
    QTest::addColumn<bool>("escolhido"); // the file chosen with "...", else typed
    QTest::newRow("Gerar Backup") << true << false;
    QTest::newRow("Gerar Backup, arquivo escolhido") << true << true;
    QTest::newRow("Recuperar Backup") << false << false;
    QTest::newRow("Recuperar Backup, arquivo escolhido") << false << true;
}

// Each page's action is the window's default: Enter in the file field runs
// it, also right after a file was chosen with "..." (the chooser is not
// opened again). The restore's chooser opens beside the database, where a
// restore keeps the file it replaced.
void TestBackup::enterNoArquivoExecuta()
{
    QFETCH(bool, gerar);
    QFETCH(bool, escolhido);
    QTemporaryDir dir;
    const QString copia = gerar ? dir.filePath("copia.fbk") : gera(dir.filePath("copia"));
    vek::sql::Connection &db = *fx->principal().dbVEK;
    db.execute("UPDATE ValoresBalanDemon SET vdrValor = 7 WHERE cmpID = 1501");
    const QString agora = valores(db);
    const char *const botao = gerar ? "btnGera" : "btnRecupera";
    vek::test::DialogScript script;
    script.dialog("frmBackup", [&](QDialog *d) {
        auto *edit = d->findChild<QLineEdit *>(gerar ? "txtNomeGera" : "txtNomeRecupera");
        QVERIFY(d->findChild<QPushButton *>(botao)->isDefault());
        QVERIFY(!d->findChild<QPushButton *>(gerar ? "btnRecupera" : "btnGera")->isDefault());
        if (escolhido) {
            auto *path = d->findChild<QPushButton *>(gerar ? "btnPathBackup" : "btnPathRecup");
            path->setFocus();
            QTest::keyClick(path, Qt::Key_Space);
            QCOMPARE(edit->text(), copia);
        } else {
            edit->setFocus();
            edit->setText(copia);
        }
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    });
    if (escolhido && gerar)
        script.saveFile(copia);
    else if (escolhido)
        script.openFile(copia);
    script.message(MessageType::Information, gerar ? "Backup concluído." : "Recuperação concluída.");
    if (gerar)
        AbreBackupGeracao();
    else
        fx->principal().ExecutaComando("Recuperar1");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    if (gerar) {
        QVERIFY(QFile::exists(copia));
    } else {
        QVERIFY(valores(db) != agora); // the rows of the backup are back
    }
    if (escolhido && !gerar) {
        const vek::test::ShownDialog &escolha = script.shown().at(1);
        QCOMPARE(escolha.kind, vek::test::ShownDialog::OpenFile);
        QCOMPARE(escolha.start, QFileInfo(base).dir().filePath(QFileInfo(NomeBackupPadrao()).fileName()));
    }
}

void TestBackup::geracaoRecusada_data()
{
    // "pagina", "indice"; "travada": another program keeps the file locked;
    // none: the target's folder is missing
    QTest::addColumn<QString>("dano");
    QTest::addColumn<QString>("erro");  // %1 the working file, %2 the temporary folder
    QTest::newRow("página danificada") << "pagina" << "A base de dados %1 está danificada";
    // Rows missing from an index would be missing from the copy's readings too.
    QTest::newRow("índice danificado") << "indice" << "A base de dados %1 está danificada";
    QTest::newRow("pasta inexistente")
        << ""
        << "Erro na geração de backup.\n\nNão foi possível criar o arquivo '%2/falta/copia.fbk': a pasta '%2/falta' "
           "não existe.";
    // Waited for once, as a statement waits, by the check, then said: the
    // copy does not wait again, and the program is not held for as long as
    // the lock is.
    QTest::newRow("base travada por outro programa")
        << "travada"
        << "Não foi possível verificar o arquivo %1. A base de dados está em uso por outro programa. Tente novamente "
           "em alguns instantes.\n\nDetalhe: database is locked";
}

// No backup is made: an earlier backup of the same name stays as it was, and
// the window waits for another name. A damaged file is written no more, and
// once the window is closed the program offers to restore a backup or to end.
void TestBackup::geracaoRecusada()
{
    QFETCH(QString, dano);
    QFETCH(QString, erro);
    const bool danificada = dano == "pagina" || dano == "indice";
    QTemporaryDir dir;
    const QString copia = dano.isEmpty() ? dir.filePath("falta/copia.fbk") : gera(dir.filePath("copia"));
    const QByteArray anterior = vek::test::ConteudoArquivo(copia);
    if (danificada) {
        fx->principal().dbVEK->close();
        if (dano == "pagina")
            vek::test::DanificaPagina(base);
        else
            vek::test::DanificaIndice(base);
    }
    const QByteArray trabalho = vek::test::ConteudoArquivo(base);
    vek::sql::Connection travando;
    if (dano == "travada") {
        travando.open(base);
        travando.execute("BEGIN EXCLUSIVE");
    }
    BackupGerado = false;
    bool finalizou = false;
    const auto finaliza = std::exchange(FinalizaSistema, [&finalizou] { finalizou = true; });
    const auto repoe = qScopeGuard([&finaliza] { FinalizaSistema = finaliza; });
    vek::test::DialogScript script;
    erro.replace("%1", base).replace("%2", dir.path());
    script.dialog("frmBackup", [&copia, &script, &erro, danificada](QDialog *d) {
              auto *arquivo = d->findChild<QLineEdit *>("txtNomeGera");
              arquivo->setText(copia);
              d->findChild<QPushButton *>("btnGera")->click();
              // The name is there to be corrected.
              QCOMPARE(d->focusWidget(), arquivo);
              QCOMPARE(arquivo->selectedText(), copia);
              if (!danificada)
                  return;
              // Asked again, it says why again: another press of the user's
              // is another action.
              const qsizetype caixas = script.shown().size();
              QTest::mouseClick(d->findChild<QPushButton *>("btnGera"), Qt::LeftButton);
              QCOMPARE(script.shown().size(), caixas + 2);
              QVERIFY2(script.shown().last().text.startsWith(erro), qPrintable(script.shown().last().text));
              // And Enter right after, which runs "Gerar" as it goes down
              // and is let go under the boxes: told whole again.
              QTest::keyClick(arquivo, Qt::Key_Return);
              QCOMPARE(script.shown().size(), caixas + 4);
              QVERIFY2(script.shown().last().text.startsWith(erro), qPrintable(script.shown().last().text));
              // However the presses were counted (this click is none of the
              // desktop's), the lead box is followed by why.
              d->findChild<QPushButton *>("btnGera")->click();
              QCOMPARE(script.shown().size(), caixas + 6);
              QVERIFY2(script.shown().last().text.startsWith(erro), qPrintable(script.shown().last().text));
              d->findChild<QPushButton *>("btnSairGera")->click();
          })
        .message(MessageType::Error, "Erro ao gerar o backup.")
        .message(MessageType::Error, erro);
    for (int vez = 0; danificada && vez < 3; ++vez)
        script.message(MessageType::Error, "Erro ao gerar o backup.").message(MessageType::Error, erro);
    // Damage in the indexes alone: the rebuild is offered first.
    if (dano == "indice")
        script.message(MessageType::Confirmation,
                       QString("A base de dados %1 está danificada, mas todas as linhas das tabelas puderam ser lidas")
                           .arg(base),
                       Answer::No);
    if (danificada)
        script.message(MessageType::Confirmation,
                       QString("A base de dados %1 está danificada.\nDeseja recuperar um backup").arg(base), Answer::No);
    // While the check waits for the lock, the program's windows are
    // repainted (its timers run) and the check shows its progress.
    int batidas = 0;
    bool progresso = false;
    QTimer relogio;
    relogio.setInterval(100);
    QObject::connect(&relogio, &QTimer::timeout, &relogio, [&batidas, &progresso] {
        ++batidas;
        for (const QWidget *w : QApplication::topLevelWidgets())
            progresso = progresso || (w->objectName() == "frmVerificaBase" && w->isVisible());
    });
    relogio.start();
    QElapsedTimer tempo;
    tempo.start();
    AbreBackupGeracao();
    const qint64 ms = tempo.elapsed();
    relogio.stop();
    QTRY_VERIFY2(script.finished(), qPrintable(script.pending()));
    if (dano == "travada") {
        qInfo("em uso após %lld ms, %d batidas do relógio", ms, batidas);
        QVERIFY2(ms < 8500, "the lock was waited for twice");
        QVERIFY(progresso);
        QVERIFY(batidas > 10);
    }
    travando.close();
    QCOMPARE(finalizou, danificada);
    QVERIFY(!BackupGerado);
    QCOMPARE(vek::test::ConteudoArquivo(copia), anterior);
    QCOMPARE(vek::test::ConteudoArquivo(base), trabalho);
}

void TestBackup::recuperacaoReleAReferencia_data()
{
    QTest::addColumn<QString>("noBackup");   // what the backup holds instead of the fixture's month
    QTest::addColumn<int>("escolha");        // -1 no choice asked; 1 accepted; 0 cancelled
    QTest::addColumn<QString>("empresa");    // the reference afterwards
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("nome");
    const QString semJunho =
        "DELETE FROM ValoresBalanDemon; DELETE FROM Entidades WHERE entCodigo = '01234' AND mrfMesAno = '2009-06-01';";
    QTest::newRow("mesma empresa e mês") << "UPDATE Entidades SET ENTNOME = 'Seguradora Renomeada'" << -1 << "01234"
                                          << QDate(2009, 6, 1) << "Seguradora Renomeada";
    QTest::newRow("mês que o arquivo não tem")
        << "INSERT INTO MesesReferencia VALUES ('2009-05-01'); INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) "
           "VALUES ('01234', '2009-05-01', 'Seguradora Maio');" + semJunho
        << 1 << "01234" << QDate(2009, 5, 1) << "Seguradora Maio";
    QTest::newRow("empresa que o arquivo não tem, escolha cancelada")
        << "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('05555', '2009-06-01', 'Outra Seguradora');"
               + semJunho
        << 0 << "05555" << QDate(2009, 6, 1) << "Outra Seguradora";
}

// After a restore the window shows the company and month of the restored
// file, never one it lacks.
void TestBackup::recuperacaoReleAReferencia()
{
    QFETCH(QString, noBackup);
    QFETCH(int, escolha);
    QFETCH(QString, empresa);
    QFETCH(QDate, mes);
    QFETCH(QString, nome);
    QTemporaryDir dir;
    const QString copia = gera(dir.filePath("copia"));
    {
        vek::sql::Connection c;
        c.open(copia);
        c.executeScript(noBackup);
    }
    vek::test::DialogScript script;
    script.dialog("frmBackup", executa("txtNomeRecupera", copia, "btnRecupera"))
        .message(MessageType::Information, "Recuperação concluída.");
    if (escolha >= 0)
        script.dialog("frmReferencia", [escolha](QDialog *d) {
            // It starts at the same company when the file has it.
            QCOMPARE(d->findChild<QComboBox *>("cmbEntidade")->currentText().startsWith("0123-4"), escolha == 1);
            d->findChild<QPushButton *>(escolha ? "btnOk" : "btnCancel")->click();
        });
    fx->principal().ExecutaComando("Recuperar1");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(EmpresaAtual, empresa);
    QCOMPARE(MesAnoAtual, mes);
    QCOMPARE(fx->principal().txtNome->text(), nome);
    QCOMPARE(fx->principal().txtMesANo->text(), mes.toString("MM/yyyy"));
}

// The windows the program makes hidden at start-up are not open to the user:
// with only the backup window shown, nothing is asked and nothing closed.
void TestBackup::janelasDoInicioNaoContam()
{
    CriaConsultaEnvioWeb(&fx->principal());
    QPointer<TfrmConsultaEnvioWebVek> consulta = frmConsultaEnvioWebVek;
    QVERIFY(consulta && !consulta->isVisible());
    QTemporaryDir dir;
    BackupGerado = false;
    QVERIFY(QFile::exists(gera(dir.filePath("a"))));
    QVERIFY(BackupGerado);
    QVERIFY(consulta);
}

void TestBackup::outrasJanelasSoFechamConfirmando()
{
    QPointer<TFormVEK> outra = new TFormVEK(&fx->principal());
    outra->show();
    QTemporaryDir dir;
    vek::sql::Connection &db = *fx->principal().dbVEK;
    db.open();
    {
        vek::test::DialogScript script;
        script.dialog("frmBackup", executa("txtNomeGera", dir.filePath("a"), "btnGera"))
            .message(MessageType::Confirmation, "Todas as telas abertas serão fechadas. Deseja prosseguir?", Answer::No);
        AbreBackupGeracao();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // No: nothing happened.
    QVERIFY(!QFile::exists(dir.filePath("a.fbk")));
    QVERIFY(db.isOpen());
    QVERIFY(outra && outra->isVisible());
    {
        vek::test::DialogScript script;
        script.dialog("frmBackup", executa("txtNomeGera", dir.filePath("a"), "btnGera"))
            .message(MessageType::Confirmation, "Todas as telas abertas serão fechadas.", Answer::Yes)
            .message(MessageType::Information, "Backup concluído.");
        AbreBackupGeracao();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QVERIFY(QFile::exists(dir.filePath("a.fbk")));
    QVERIFY(!outra || !outra->isVisible());
    delete outra;
}

void TestBackup::recuperacaoFalhaSemPerderABase_data()
{
    QTest::addColumn<QByteArray>("conteudo"); // the backup file's bytes; empty: no file
    QTest::addColumn<QStringList>("erros");   // the error boxes, in order
    // %1: the backup file; the second box of a failed test names it.
    QTest::newRow("sem arquivo") << QByteArray() << QStringList{"Arquivo de backup não encontrado.\n\nArquivo: %1"};
    const QString teste = "Erro na recuperação do backup. Verifique se há alguém usando o sistema e tente outra vez.";
    const QString invalido = "O arquivo de backup %1 não é uma base de dados válida ou está danificado.\n\nDetalhe: ";
    QTest::newRow("não é base") << QByteArray(8192, 'x') << QStringList{teste, invalido + "file is not a database"};
    QTest::newRow("base truncada") << QByteArray("truncada") << QStringList{teste, invalido};
    QTest::newRow("base de outro sistema")
        << QByteArray("outra") << QStringList{teste, "O arquivo de backup %1 não é uma base de dados do VEKKERVO."};
    // The copy into place fails half-way (a file-size limit): the box says
    // so after its first line, naming the folder.
    QTest::newRow("cópia que o disco recusa")
        << QByteArray("limite")
        << QStringList{"Erro na recuperação do backup\n\nHouve um erro de leitura ou gravação no disco ao gravar a "
                       "cópia do backup (pasta %2)"};
}

void TestBackup::recuperacaoFalhaSemPerderABase()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QStringList, erros);
    vek::sql::Connection &db = *fx->principal().dbVEK;
    QTemporaryDir dir;
    const QString copia = dir.filePath("copia.fbk");
    if (conteudo == "limite") {
        QVERIFY(QFile::copy(gera(dir.filePath("inteira")), copia));
    } else if (conteudo == "truncada") {
        // A real backup cut in half: its first pages still open.
        const QString inteira = gera(dir.filePath("inteira"));
        QFile f(inteira);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QFile t(copia);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write(bytes.left(bytes.size() / 2));
    } else if (conteudo == "outra") {
        vek::sql::Connection c;
        QFile(copia).open(QIODevice::WriteOnly);
        c.open(copia);
        c.execute("CREATE TABLE X (n INTEGER)");
    } else if (!conteudo.isEmpty()) {
        QFile f(copia);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    db.execute("UPDATE ValoresBalanDemon SET vdrValor = 7 WHERE cmpID = 1501");
    const QString antes = valores(db);

    vek::test::DialogScript script;
    script.dialog("frmBackup", executa("txtNomeRecupera", copia, "btnRecupera"));
    for (const QString &e : erros)
        script.message(MessageType::Error,
                       QString(e).replace("%1", copia).replace("%2", QFileInfo(base).absolutePath()));
    rlimit tamanhos{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &tamanhos), 0);
    const auto sinalAnterior = std::signal(SIGXFSZ, SIG_IGN);
    if (conteudo == "limite") {
        rlimit limite = tamanhos;
        limite.rlim_cur = rlim_t(QFileInfo(copia).size() / 2);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
    }
    const bool recuperada = AbreBackupRecuperacao();
    setrlimit(RLIMIT_FSIZE, &tamanhos);
    std::signal(SIGXFSZ, sinalAnterior);
    QVERIFY(!recuperada);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    // The working file is back under its name, connected, with its rows.
    QVERIFY(QFile::exists(base));
    QVERIFY(!QFile::exists(QFileInfo(base).dir().filePath("vekOld.mdb")));
    QCOMPARE(QFileInfo(base).dir().entryList({"VEKAntesRecuperacao_*"}, QDir::Files), QStringList());
    QVERIFY(db.isOpen());
    QCOMPARE(valores(db), antes);
}

void TestBackup::recuperacaoComBaseEmUso_data()
{
    QTest::addColumn<bool>("outroPrograma"); // else a connection of this process in a write transaction
    QTest::newRow("outra cópia do programa") << true;
    QTest::newRow("conexão escrevendo") << false;
}

void TestBackup::recuperacaoComBaseEmUso()
{
    QFETCH(bool, outroPrograma);
    vek::sql::Connection &db = *fx->principal().dbVEK;
    QTemporaryDir dir;
    const QString copia = gera(dir.filePath("copia"));
    db.execute("UPDATE ValoresBalanDemon SET vdrValor = 7 WHERE cmpID = 1501");
    const QString antes = valores(db);

    QProcess outro;
    vek::sql::Connection escrevendo;
    if (outroPrograma) {
        outro.start(QCoreApplication::applicationFilePath(), {"--usa-base", base});
        QVERIFY(outro.waitForReadyRead(10000));
        QCOMPARE(outro.readLine().trimmed(), QByteArray("aberta"));
    } else {
        escrevendo.open(base);
        escrevendo.execute("BEGIN IMMEDIATE");
        escrevendo.execute("UPDATE ValoresBalanDemon SET vdrValor = 8 WHERE cmpID = 1503");
    }
    {
        vek::test::DialogScript script;
        script.dialog("frmBackup", executa("txtNomeRecupera", copia, "btnRecupera"))
            .message(MessageType::Error, "Banco de dados em uso. Impossível recuperar backup");
        vek::test::userActs(); // the menu chosen anew
        QVERIFY(!AbreBackupRecuperacao());
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    if (outroPrograma) {
        outro.closeWriteChannel();
        QVERIFY(outro.waitForFinished(10000));
    } else {
        escrevendo.execute("ROLLBACK");
        escrevendo.close();
    }
    QCOMPARE(valores(db), antes);
    // Once the other user is gone the file may be replaced.
    db.close();
    QVERIFY(vek::sql::exclusiveUse(base));
}

void TestBackup::reorganizaGuardaCopias()
{
    vek::sql::Connection &db = *fx->principal().dbVEK;
    const QString antes = valores(db);
    const QDir pasta = QFileInfo(base).dir();
    QTemporaryDir dir;
    for (int n = 1; n <= 2; ++n) {
        db.execute("CREATE TABLE Lixo (x TEXT)");
        db.execute("INSERT INTO Lixo VALUES (zeroblob(200000))");
        db.execute("DROP TABLE Lixo");
        const qint64 tamanho = QFileInfo(base).size();
        vek::test::DialogScript script;
        script.message(MessageType::Confirmation, "O sistema irá solicitar a geração de backup antes de iniciar a "
                                                  "reorganização.\n\nConfirmar a reorganização da base de dados?",
                       Answer::Yes)
            .dialog("frmBackup", executa("txtNomeGera", dir.filePath(QString("antes%1").arg(n)), "btnGera"))
            .message(MessageType::Information, "Backup concluído.")
            .message(MessageType::Information, "Reorganização realizada com sucesso.");
        fx->principal().ExecutaComando("mnuCompactaBase");
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        // The uncompacted file is kept beside the compacted one.
        const QString guardada = pasta.filePath(QString("VEKBackup_%1.mdb").arg(n));
        QVERIFY(QFile::exists(guardada));
        QCOMPARE(QFileInfo(guardada).size(), tamanho);
        QVERIFY(QFileInfo(base).size() < tamanho);
        QVERIFY(!QFile::exists(pasta.filePath("VEK.cmp")));
        QVERIFY(db.isOpen());
        QCOMPARE(valores(db), antes);
    }
}

void TestBackup::reorganizacaoSemBackup()
{
    const QDir pasta = QFileInfo(base).dir();
    {
        vek::test::DialogScript script;
        script.message(MessageType::Confirmation, "O sistema irá solicitar", Answer::No);
        ReorganizaBase(base);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    {
        vek::test::DialogScript script;
        script.message(MessageType::Confirmation, "O sistema irá solicitar", Answer::Yes)
            .dialog("frmBackup", [](QDialog *d) { d->findChild<QPushButton *>("btnSairGera")->click(); })
            .message(MessageType::Information, "A reorganização da base de dados não pode ser feita, devido o backup "
                                               "não ter sido gerado.");
        ReorganizaBase(base);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QVERIFY(!QFile::exists(pasta.filePath("VEKBackup_1.mdb")));
}

// A disk without room for the compacted copy: the box says so instead of
// blaming another user, and nothing is left beside the database, which is as
// it was and in use again.
void TestBackup::reorganizacaoSemEspacoNoDisco()
{
    vek::sql::Connection &db = *fx->principal().dbVEK;
    const QString antes = valores(db);
    const QFileInfo info(base);
    QTemporaryDir dir;
    {
        const vek::test::DiscoCheio cheio(".cmp", 64 * 1024);
        vek::test::DialogScript script;
        script.message(MessageType::Confirmation, "O sistema irá solicitar", Answer::Yes)
            .dialog("frmBackup", executa("txtNomeGera", dir.filePath("antes"), "btnGera"))
            .message(MessageType::Information, "Backup concluído.")
            .message(MessageType::Information,
                     "Não foi possível gerar a reorganização da base de dados.\nNão há espaço livre no disco para a "
                     "cópia compactada da base de dados (pasta " + info.absolutePath() + ",");
        fx->principal().ExecutaComando("mnuCompactaBase");
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(info.dir().entryList({info.completeBaseName() + ".cmp*", "VEKBackup_*"}, QDir::Files), QStringList());
    QVERIFY(db.isOpen());
    QCOMPARE(valores(db), antes);
}

void TestBackup::indiceDanificadoReconstruido_data()
{
    QTest::addColumn<bool>("reorganiza");
    // The backup is refused, the rebuild offered once its window closes.
    QTest::newRow("backup") << false;
    // The reorganisation repairs the file so, compacted, and keeps the
    // damaged one under a name of its own, not as the day's backup.
    QTest::newRow("reorganização") << true;
}

// A row typed after the last backup, then an index page written back from
// before that row came: every row of the tables is still there. The indexes
// are rebuilt in a copy that takes the file's place once proven: the file
// passes the full check, holds every row (321 among them), is written
// again, and the damaged file is kept, byte for byte, under the name the
// box gives; the day's backup stays as it was.
void TestBackup::indiceDanificadoReconstruido()
{
    QFETCH(bool, reorganiza);
    vek::sql::Connection &db = *fx->principal().dbVEK;
    QTemporaryDir dir;
    const QString copia = gera(dir.filePath("copia"));
    const QByteArray copiaAntes = vek::test::ConteudoArquivo(copia);
    db.execute("UPDATE ValoresBalanDemon SET vdrValor = 321 WHERE cmpID = 1501");
    const QString depois = valores(db);
    db.close();
    vek::test::TiraDoIndice(base, "sqlite_autoindex_ValoresBalanDemon_1", "ValoresBalanDemon", "cmpID = 1501");
    const QByteArray danificada = vek::test::ConteudoArquivo(base);
    const QStringList linhas = vek::test::LinhasSemIndices(base);
    QCOMPARE(linhas.filter("ValoresBalanDemon: 01234|2009-06-01|N|1501|321").size(), 1);
    const QDir pasta = QFileInfo(base).dir();
    bool finalizou = false;
    const auto finaliza = std::exchange(FinalizaSistema, [&finalizou] { finalizou = true; });
    const auto repoe = qScopeGuard([&finaliza] { FinalizaSistema = finaliza; });
    vek::test::DialogScript script;
    if (reorganiza)
        script.message(MessageType::Confirmation, "O sistema irá solicitar", Answer::Yes);
    script.dialog("frmBackup", executa("txtNomeGera", copia, "btnGera"))
        .message(MessageType::Error, "Erro ao gerar o backup.")
        .message(MessageType::Error, QString("A base de dados %1 está danificada ou não é uma base de dados válida. "
                                             "Para não agravar o dano, nada mais será gravado nela.\nTodas as tabelas "
                                             "puderam ser lidas por inteiro")
                                         .arg(base))
        .message(MessageType::Confirmation,
                 QString("A base de dados %1 está danificada, mas todas as linhas das tabelas puderam ser lidas")
                     .arg(base),
                 Answer::Yes)
        .message(MessageType::Information,
                 reorganiza ? "Reorganização realizada com sucesso." : "Reconstrução concluída.");
    if (reorganiza)
        fx->principal().ExecutaComando("mnuCompactaBase");
    else
        AbreBackupGeracao();
    QTRY_VERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(!finalizou);

    const QStringList guardadas = pasta.entryList({"VEKDanificada_*.mdb"}, QDir::Files);
    QCOMPARE(guardadas.size(), 1);
    const QString guardada = pasta.filePath(guardadas.first());
    const QString pergunta = script.shown().at(script.shown().size() - 2).text;
    QVERIFY2(pergunta.contains(guardada), qPrintable(pergunta));
    QVERIFY2(script.shown().last().text.contains(guardada), qPrintable(script.shown().last().text));
    QCOMPARE(vek::test::ConteudoArquivo(guardada), danificada);
    QCOMPARE(vek::test::Integridade(base), QString("ok"));
    QCOMPARE(vek::test::LinhasSemIndices(base), linhas);
    QVERIFY(!vek::sql::isDamaged(base));
    QTRY_VERIFY(db.isOpen());
    QCOMPARE(valores(db), depois);
    db.execute("UPDATE ValoresBalanDemon SET vdrValor = 5 WHERE cmpID = 1503");
    QCOMPARE(db.scalar("SELECT vdrValor FROM ValoresBalanDemon WHERE cmpID = 1503").toInt(), 5);
    QCOMPARE(vek::test::ConteudoArquivo(copia), copiaAntes);
    QCOMPARE(pasta.entryList({"VEKBackup_*", "VEK.rdx*", "VEK.cmp*"}, QDir::Files), QStringList());
}

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--usa-base") == 0) {
        QCoreApplication app(argc, argv);
        return usaBase(argv[2]);
    }
    QApplication app(argc, argv);
    TestBackup t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_backup.moc"
