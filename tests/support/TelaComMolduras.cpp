/*
 * Runs a private X server and a window manager as child processes, and reads window geometry back
 * by parsing the text of command-line X tools. The constructor looks for the programs first, then
 * Inicia starts the server, learns its display number through a pipe and starts the manager on it.
 * Inicia reports failure only through erro_, and the constructor then ends whatever was started.
 * The two process ids are the shared state: -1 means no child, which lets the constructor and the
 * destructor both end them.
 */
#include "support/TelaComMolduras.h"

#include <QDir>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vek::test {

namespace telamolduras_detail {

// A child that runs the program with its output thrown away, the variables
// given set in its environment, the descriptor given left open; it goes when
// the test does, also when the test dies.
pid_t Executa(const char *const argumentos[], const QList<QPair<QByteArray, QByteArray>> &ambiente = {},
              int manterAberto = -1)
{
    // Taken before the fork so that the child can compare it with getppid(): if the test died
    // before prctl took effect, no death signal would come, and the child leaves by itself.
    const pid_t pai = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != pai)
        _exit(127);
    for (const auto &[nome, valor] : ambiente)
        setenv(nome.constData(), valor.constData(), 1);
    const int nulo = open("/dev/null", O_RDWR);
    if (nulo >= 0) {
        dup2(nulo, STDIN_FILENO);
        dup2(nulo, STDOUT_FILENO);
        dup2(nulo, STDERR_FILENO);
    }
    // The test's other descriptors must not live on in the child; only the pipe end that Xvfb
    // writes to is spared.
    for (int fd = 3; fd < 256; ++fd)
        if (fd != manterAberto)
            close(fd);
    execvp(argumentos[0], const_cast<char *const *>(argumentos));
    // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers copied from
    // the test process.
    _exit(127);
}

// Asks with SIGTERM, waits up to 200 × 10 ms = 2 s, then forces with SIGKILL. If the loop already
// reaped the child, the next waitpid gives -1, not 0, so no SIGKILL is sent.
void Encerra(pid_t &pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    int estado = 0;
    for (int i = 0; i < 200 && waitpid(pid, &estado, WNOHANG) == 0; ++i)
        usleep(10000);
    if (waitpid(pid, &estado, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &estado, 0);
    }
    pid = -1;
}

// With WNOHANG, waitpid gives 0 only while the child is still running; a child that has ended is
// reaped here.
bool Vivo(pid_t pid)
{
    int estado = 0;
    return pid > 0 && waitpid(pid, &estado, WNOHANG) == 0;
}

// The output of an X tool about the window, or empty.
QString Consulta(const char *programa, const QWidget *janela, const QStringList &extra = {})
{
    // Checked before winId(), which would itself create a native window for a widget that has
    // none.
    if (!janela || !janela->windowHandle())
        return {};
    QProcess p;
    p.start(QString::fromLatin1(programa),
            QStringList{QStringLiteral("-id"), QString::number(janela->winId())} + extra);
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// INT_MIN stands for "not found" because negative coordinates are valid: "X: -5" gives -5.
int Numero(const QString &texto, const char *rotulo)
{
    const QRegularExpression r(QString::fromLatin1(rotulo) + QStringLiteral(":\\s*(-?\\d+)"));
    const QRegularExpressionMatch m = r.match(texto);
    return m.hasMatch() ? m.captured(1).toInt() : INT_MIN;
}

} // namespace telamolduras_detail

TelaComMolduras::TelaComMolduras(QSize tamanho)
{
    for (const char *programa : {"Xvfb", "openbox", "xwininfo", "xprop", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty())
            faltando_ << QString::fromLatin1(programa);
    if (!faltando_.isEmpty()) {
        erro_ = QStringLiteral("not installed: %1 (tools/setup installs them)").arg(faltando_.join(QStringLiteral(", ")));
        return;
    }
    Inicia(tamanho);
    if (!erro_.isEmpty()) {
        telamolduras_detail::Encerra(gerente_);
        telamolduras_detail::Encerra(servidor_);
        return;
    }
    // Set only once both processes are up, so a failure leaves the test's platform as it was.
    qputenv("DISPLAY", display_);
    qputenv("QT_QPA_PLATFORM", "xcb");
}

void TelaComMolduras::Inicia(QSize tamanho)
{
    namespace d = telamolduras_detail;
    // A writable array, since mkdtemp replaces the X's in place.
    char modelo[] = "/tmp/vek-tela-XXXXXX";
    if (!mkdtemp(modelo)) {
        erro_ = QStringLiteral("no temporary folder: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return;
    }
    pasta_ = modelo;

    // The server picks a free display and writes its number into the pipe.
    int canal[2];
    if (pipe(canal) != 0) {
        erro_ = QStringLiteral("no pipe");
        return;
    }
    const QByteArray fd = QByteArray::number(canal[1]);
    const QByteArray tela = QByteArray::number(tamanho.width()) + 'x' + QByteArray::number(tamanho.height()) + "x24";
    const char *const xvfb[] = {"Xvfb", "-displayfd", fd.constData(), "-screen", "0", tela.constData(),
                                "-nolisten", "tcp", "-noreset", nullptr};
    servidor_ = d::Executa(xvfb, {}, canal[1]);
    // With the test's copy of the write end closed, read returns 0 as soon as Xvfb dies, instead
    // of the loop waiting out its 300 polls of 100 ms.
    close(canal[1]);
    QByteArray numero;
    for (int espera = 0; espera < 300 && !numero.endsWith('\n'); ++espera) {
        pollfd p{canal[0], POLLIN, 0};
        if (poll(&p, 1, 100) > 0) {
            char c[16];
            const ssize_t n = read(canal[0], c, sizeof c);
            if (n <= 0)
                break;
            numero.append(c, n);
        }
    }
    close(canal[0]);
    // The newline marks a complete number: "99\n" becomes display ":99".
    if (!numero.endsWith('\n') || !d::Vivo(servidor_)) {
        erro_ = QStringLiteral("Xvfb did not start (is it installed? tools/setup installs it)");
        return;
    }
    display_ = ':' + numero.trimmed();

    // The window manager says it is ready by making a file.
    const QByteArray pronto = pasta_ + "/pronto";
    const QByteArray inicio = "touch " + pronto;
    const char *const openbox[] = {"openbox", "--sm-disable", "--startup", inicio.constData(), nullptr};
    // Home and XDG folders point into the temporary folder, which keeps the user's own openbox
    // settings out of the test.
    gerente_ = d::Executa(openbox, {{"DISPLAY", display_},
                                    {"HOME", pasta_},
                                    {"XDG_CONFIG_HOME", pasta_},
                                    {"XDG_CACHE_HOME", pasta_}});
    struct stat info;
    for (int espera = 0; espera < 300 && stat(pronto.constData(), &info) != 0; ++espera) {
        if (!d::Vivo(gerente_))
            break;
        usleep(100000);
    }
    if (stat(pronto.constData(), &info) != 0)
        erro_ = QStringLiteral("openbox did not start on %1 (is it installed? tools/setup installs it)")
                    .arg(QString::fromLatin1(display_));
}

TelaComMolduras::~TelaComMolduras()
{
    // The manager is a client of the display, so it ends before the server.
    telamolduras_detail::Encerra(gerente_);
    telamolduras_detail::Encerra(servidor_);
    // What the window manager left in its folders goes with it.
    if (!pasta_.isEmpty())
        QDir(QString::fromLocal8Bit(pasta_)).removeRecursively();
}

QRect TelaComMolduras::Interior(const QWidget *janela)
{
    namespace d = telamolduras_detail;
    const QString info = d::Consulta("xwininfo", janela);
    const int x = d::Numero(info, "Absolute upper-left X"), y = d::Numero(info, "Absolute upper-left Y");
    const int w = d::Numero(info, "Width"), h = d::Numero(info, "Height");
    if (x == INT_MIN || y == INT_MIN || w == INT_MIN || h == INT_MIN)
        return {};
    return QRect(x, y, w, h);
}

QRect TelaComMolduras::Moldura(const QWidget *janela)
{
    namespace d = telamolduras_detail;
    const QRect interior = Interior(janela);
    // _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom
    const QString info = d::Consulta("xprop", janela, {QStringLiteral("_NET_FRAME_EXTENTS")});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)")).match(info);
    if (!interior.isValid() || !m.hasMatch())
        return {};
    // QMargins takes left, top, right, bottom, hence captures 2 and 3 swapped. An inside of
    // 400x300 at (101, 120) with extents 1, 1, 20, 5 gives a frame of 402x325 at (100, 100).
    return interior.marginsAdded(
        QMargins(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt(), m.captured(4).toInt()));
}

// Also false when the window cannot be queried, as the text is then empty.
bool TelaComMolduras::Mapeada(const QWidget *janela)
{
    return telamolduras_detail::Consulta("xwininfo", janela).contains(QLatin1String("IsViewable"));
}

} // namespace vek::test
