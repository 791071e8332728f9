// Two users on one folder that every user may write (mode 1777): the first
// is this process (umask 022, a user's default), the second runs as nobody in
// a copy of this program (--outro-usuario). The tests run as root, which no
// file's permissions stop; the second user's side shows what they allow.

#include "platform/core/Exception.h"
#include "platform/sql/Compaction.h"
#include "platform/sql/Connection.h"
#include "platform/sql/DatabaseFile.h"
#include "platform/sql/Rebuild.h"
#include "support/TestDb.h"
#include "support/Tool.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>
#include <grp.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t Ninguem = 65534;
constexpr gid_t GrupoNinguem = 65534;
constexpr int NaoPodeSerOutro = 77;

// The second user's side: as nobody, takes the database for replacing it
// ("exclusivo": "livre", or "recusado" and why) or writes into it ("grava":
// "gravou", or "recusou" and the message).
int outroUsuario(const QString &acao, const QString &base)
{
    if (::setgroups(0, nullptr) != 0 || ::setgid(GrupoNinguem) != 0 || ::setuid(Ninguem) != 0)
        return NaoPodeSerOutro;
    ::umask(022);
    QTextStream out(stdout);
    if (acao == QLatin1String("exclusivo")) {
        QString problema;
        out << (vek::sql::exclusiveUse(base, &problema) ? "livre" : "recusado") << '\n' << problema << '\n';
        return 0;
    }
    vek::sql::Connection c;
    vek::sql::holdUseLock(c);
    try {
        c.open(base);
        c.execute("UPDATE CONSTS SET cntMaxRegID = cntMaxRegID + 1");
        out << "gravou\n";
    } catch (const vek::Exception &e) {
        out << "recusou\n" << e.message() << '\n';
    }
    return 0;
}

struct Resposta {
    bool possivel = false; // the second user could be started
    QString resultado;     // its first line
    QString texto;         // the rest
};

Resposta comoOutroUsuario(const QString &acao, const QString &base)
{
    const vek::test::ToolRun r =
        vek::test::runTool(QCoreApplication::applicationFilePath(), {"--outro-usuario", acao, base});
    Resposta resposta;
    resposta.possivel = r.started && r.exitCode == 0;
    const QString saida = QString::fromUtf8(r.out);
    resposta.resultado = saida.section('\n', 0, 0);
    resposta.texto = saida.section('\n', 1).trimmed();
    return resposta;
}

struct stat estado(const QString &arquivo)
{
    struct stat st = {};
    ::stat(QFile::encodeName(arquivo).constData(), &st);
    return st;
}

} // namespace

#define OUTRO_USUARIO(var, acao, base)                                                                                 \
    const Resposta var = comoOutroUsuario(acao, base);                                                               \
    if (!var.possivel)                                                                                                 \
        QSKIP("the second user's side could not run as nobody (setuid refused)");

class TestPastaCompartilhada : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void trocaMantemQuemGrava_data();
    void trocaMantemQuemGrava();
    void travaTomadaPeloOutroUsuario();

private:
    std::unique_ptr<QTemporaryDir> pasta;
    QString base;
    mode_t umaskAnterior = 0;
};

void TestPastaCompartilhada::init()
{
    if (::geteuid() != 0)
        QSKIP("the second user's side is started as nobody, which only root may do");
    umaskAnterior = ::umask(022);
    pasta = std::make_unique<QTemporaryDir>();
    QCOMPARE(::chmod(QFile::encodeName(pasta->path()).constData(), 01777), 0);
    base = pasta->filePath("VEK.MDB");
    vek::test::TestDb db;
    db.connection().close();
    QVERIFY(QFile::copy(db.path(), base));
    // The database is the second user's, and every user may write it.
    QCOMPARE(::chown(QFile::encodeName(base).constData(), Ninguem, GrupoNinguem), 0);
    QCOMPARE(::chmod(QFile::encodeName(base).constData(), 0666), 0);
    // The first user used it first: the use lock's file is made by them.
    vek::sql::Connection a;
    vek::sql::holdUseLock(a);
    a.open(base);
    a.close();
}

void TestPastaCompartilhada::cleanup()
{
    if (pasta)
        ::umask(umaskAnterior);
    pasta.reset();
}

void TestPastaCompartilhada::trocaMantemQuemGrava_data()
{
    QTest::addColumn<int>("troca");
    QTest::newRow("reorganização (compactação)") << 0;
    QTest::newRow("reconstrução") << 1;
    QTest::newRow("cópia posta no lugar (a conversão recuperando o seu backup)") << 2;
}

// A file put in the place of the database by the first user keeps its
// permissions, owner and group: the second user goes on writing into it.
void TestPastaCompartilhada::trocaMantemQuemGrava()
{
    QFETCH(int, troca);
    const qint64 antes = [this] {
        vek::sql::Connection c;
        c.open(base);
        return c.scalar("SELECT cntMaxRegID FROM CONSTS").toLongLong();
    }();
    switch (troca) {
    case 0:
        QVERIFY(vek::sql::compactInPlace(base, pasta->filePath("VEKBackup_1.mdb")).ok());
        break;
    case 1: {
        const vek::sql::RebuildResult r = vek::sql::rebuildInPlace(base, pasta->filePath("VEKDanificada.mdb"));
        QVERIFY2(r.ok, qPrintable(r.problem));
        break;
    }
    default: {
        const QString copia = pasta->filePath("BackupRamos.fbk");
        QVERIFY(QFile::copy(base, copia));
        vek::sql::backupDatabase(copia, base);
        break;
    }
    }
    const struct stat depois = estado(base);
    QCOMPARE(depois.st_mode & 07777, mode_t(0666));
    QCOMPARE(depois.st_uid, Ninguem);
    QCOMPARE(depois.st_gid, GrupoNinguem);

    OUTRO_USUARIO(grava, "grava", base);
    QCOMPARE(grava.resultado, QString("gravou"));
    vek::sql::Connection c;
    c.open(base);
    QCOMPARE(c.scalar("SELECT cntMaxRegID FROM CONSTS").toLongLong(), antes + 1);
}

// The second user takes the use lock the first one's program made, as soon
// as nobody uses the file; what keeps them from it is said, never as the file
// in use when it is not.
void TestPastaCompartilhada::travaTomadaPeloOutroUsuario()
{
    const QString trava = vek::sql::useLockFile(base);
    QCOMPARE(estado(trava).st_mode & 07777, mode_t(0666));
    {
        vek::sql::Connection a;
        vek::sql::holdUseLock(a);
        a.open(base);
        OUTRO_USUARIO(emUso, "exclusivo", base);
        QCOMPARE(emUso.resultado, QString("recusado"));
        QCOMPARE(emUso.texto, QString());
    }
    {
        OUTRO_USUARIO(livre, "exclusivo", base);
        QCOMPARE(livre.resultado, QString("livre"));
    }
    // A lock file an older version made, the first user's, with their default permissions.
    QCOMPARE(::chown(QFile::encodeName(trava).constData(), 0, 0), 0);
    QCOMPARE(::chmod(QFile::encodeName(trava).constData(), 0644), 0);
    {
        OUTRO_USUARIO(semGravar, "exclusivo", base);
        QCOMPARE(semGravar.resultado, QString("recusado"));
        QVERIFY2(semGravar.texto.startsWith(QString("Não foi possível reservar a base de dados %1 para esta operação: "
                                                    "o arquivo %2, em que cada cópia do programa marca que usa a "
                                                    "base, não pode ser gravado por este usuário. Ele passa a ter as "
                                                    "permissões da base quando o seu dono, root, abre o programa")
                                                .arg(base, trava))
                     && semGravar.texto.endsWith("\n\nDetalhe: Permission denied"),
                 qPrintable(semGravar.texto));
    }
    // Its owner opening the database gives it the database's permissions.
    {
        vek::sql::Connection a;
        vek::sql::holdUseLock(a);
        a.open(base);
    }
    QCOMPARE(estado(trava).st_mode & 07777, mode_t(0666));
    {
        OUTRO_USUARIO(livre, "exclusivo", base);
        QCOMPARE(livre.resultado, QString("livre"));
    }
    // In this folder only a file's owner may rename it: said before any work.
    QCOMPARE(::chown(QFile::encodeName(base).constData(), 0, 0), 0);
    OUTRO_USUARIO(alheia, "exclusivo", base);
    QCOMPARE(alheia.resultado, QString("recusado"));
    QVERIFY2(alheia.texto.startsWith(QString("A base de dados %1 só pode ser substituída pelo seu dono, root: a pasta "
                                             "%2 é compartilhada por vários usuários")
                                         .arg(base, pasta->path())),
             qPrintable(alheia.texto));
}

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--outro-usuario") == 0) {
        QCoreApplication app(argc, argv);
        return outroUsuario(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QCoreApplication app(argc, argv);
    TestPastaCompartilhada t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_pastacompartilhada.moc"
