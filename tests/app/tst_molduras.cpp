// Dialogs on a real desktop: an X display of the test's own under a window
// manager that draws a title bar and borders (support/TelaComMolduras.h), as
// the user's desktop does and the offscreen platform does not. A dialog opens
// again exactly where it was closed, frame and all; the statistics files
// window, hidden while its validation runs and shown again, comes back where
// it was, and where the window manager lost it meanwhile it is shown again,
// so that a modal window nobody sees never leaves the program deaf. Boxes
// and windows are the desktop's own, answered as they come up.

#include "app/Princ.h"
#include "frame/Global.h"
#include "platform/ui/Dialogs.h"
#include "statistics/DadosEstatisticos.h"
#include "statistics/ProcessaEstatisticos.h"
#include "submission/TermoResponsabilidade.h"
#include "support/MainWindowFixture.h"
#include "support/TelaComMolduras.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>

namespace {

// The test's own display, made by main() before the application.
const vek::test::TelaComMolduras *tela = nullptr;

using vek::test::TelaComMolduras;

// One window the desktop shows while a modal run goes on, and what to do
// with it. A message box is named by the start of its text.
struct Passo {
    QString janela;
    std::function<void(QWidget *)> acao;
};

// Whether the window manager has put its frame round the window and left it
// where it is (two readings a moment apart agree).
bool Assentada(QWidget *w)
{
    const QRect antes = TelaComMolduras::Moldura(w);
    if (!antes.isValid() || !TelaComMolduras::Mapeada(w))
        return false;
    QTest::qWait(60);
    return TelaComMolduras::Moldura(w) == antes;
}

bool EhOPasso(QWidget *m, const Passo &p)
{
    if (auto *caixa = qobject_cast<QMessageBox *>(m))
        return caixa->text().startsWith(p.janela);
    return m->objectName() == p.janela;
}

// Runs abre, which shows a modal window and returns when it closes, and
// takes the steps in order, each on the modal window on top once the
// desktop shows it. A step's action runs after the check that found it,
// so that it may start a modal run of its own. What is still up after
// the time allowed is closed (the steps not taken fail the test).
QStringList Percorre(const std::function<void()> &abre, QList<Passo> passos, int segundos = 60)
{
    QStringList falhas;
    QElapsedTimer relogio;
    relogio.start();
    bool ocupado = false;
    QTimer vigia;
    vigia.setInterval(50);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (ocupado)
            return;
        QWidget *m = QApplication::activeModalWidget();
        if (relogio.elapsed() > segundos * 1000) {
            if (!passos.isEmpty()) {
                falhas << QStringLiteral("never shown on the screen: %1").arg(passos.first().janela);
                passos.clear();
            }
            // Whatever is left goes, so that the test ends.
            if (auto *d = qobject_cast<QDialog *>(m))
                d->reject();
            return;
        }
        if (passos.isEmpty() || !m || !EhOPasso(m, passos.first()))
            return;
        ocupado = true;
        const bool pronta = Assentada(m);
        ocupado = false;
        if (!pronta)
            return;
        const Passo p = passos.takeFirst();
        QPointer<QWidget> alvo(m);
        QTimer::singleShot(0, m, [p, alvo] {
            if (alvo)
                p.acao(alvo);
        });
    });
    vigia.start();
    abre();
    vigia.stop();
    for (const Passo &p : std::as_const(passos))
        falhas << QStringLiteral("not reached: %1").arg(p.janela);
    return falhas;
}

void Fecha(QWidget *w)
{
    QTest::keyClick(w, Qt::Key_Escape);
}

void Aceita(QWidget *w)
{
    static_cast<QDialog *>(w)->accept();
}

// Counts the mouse presses a window receives.
struct ContaCliques : QObject {
    int n = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonPress)
            ++n;
        return false;
    }
};

// The window takes a click: nothing modal blocks it.
void TomaOClique(QWidget &janela)
{
    ContaCliques cliques;
    janela.installEventFilter(&cliques);
    QTest::mouseClick(janela.windowHandle(), Qt::LeftButton, {}, QPoint(600, 400));
    QTRY_VERIFY_WITH_TIMEOUT(cliques.n > 0, 5000);
    janela.removeEventFilter(&cliques);
}

} // namespace

class TestMolduras : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void dialogOpensWhereItWasClosed_data();
    void dialogOpensWhereItWasClosed();
    void dialogMovedComesBackWhereItWasLeft();
    void dialogLostByTheDesktopComesBack();
    void statisticsWindowKeepsItsPlaceAndComesBack_data();
    void statisticsWindowKeepsItsPlaceAndComesBack();

private:
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

// One program for the whole test: each dialog keeps its own place.
void TestMolduras::initTestCase()
{
    if (!tela->Faltando().isEmpty())
        QSKIP(qPrintable(tela->Erro()));
    QVERIFY2(tela->Erro().isEmpty(), qPrintable(tela->Erro()));
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    fx = vek::test::MainWindowFixture::withSample();
    // The desktop's answers, not a script's.
    vek::ui::setDialogBackend(nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(&fx->principal()));
    QTRY_VERIFY(TelaComMolduras::Moldura(&fx->principal()).isValid());
}

void TestMolduras::cleanupTestCase()
{
    fx.reset();
}

void TestMolduras::dialogOpensWhereItWasClosed_data()
{
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("comando"); // a menu item, or empty for the term
    QTest::addColumn<QString>("antes");   // a window on the way, accepted by its "btnOk"
    QTest::newRow("Empresa e Mês de Referência") << "frmReferencia" << "mnuTrocaReferencia" << "";
    QTest::newRow("Apagar Mês") << "frmDlgApagaMes" << "mnuApagaMes" << "";
    QTest::newRow("backup") << "frmBackup" << "Gerar1" << "";
    QTest::newRow("Configuração da Validação") << "frmConfigValidacao" << "mnuValidacao" << "";
    QTest::newRow("Validação de dados") << "frmValidacao" << "mnuValidacao" << "frmConfigValidacao";
    QTest::newRow("escolha de relatórios") << "frmRelatorios" << "Quadros1" << "";
    QTest::newRow("termo") << "frmTermoResponsabilidade" << "" << "";
}

// Opened three times and closed as it opened: each time at the same place,
// inside and frame, not a title bar higher than the time before.
void TestMolduras::dialogOpensWhereItWasClosed()
{
    QFETCH(QString, janela);
    QFETCH(QString, comando);
    QFETCH(QString, antes);
    const auto abre = [this, &comando] {
        if (comando.isEmpty())
            AbreTermoResponsabilidade();
        else
            fx->principal().ExecutaComandoMenu(comando);
    };
    QList<QRect> dentro, fora;
    for (int vez = 0; vez < 3; ++vez) {
        QList<Passo> passos;
        if (!antes.isEmpty())
            passos.append({antes, [](QWidget *w) { w->findChild<QPushButton *>("btnOk")->click(); }});
        passos.append({janela, [&](QWidget *w) {
                           dentro << TelaComMolduras::Interior(w);
                           fora << TelaComMolduras::Moldura(w);
                           Fecha(w);
                       }});
        const QStringList falhas = Percorre(abre, passos);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join("; ")));
    }
    QCOMPARE(dentro.size(), 3);
    QVERIFY2(dentro[0] != fora[0], "the window manager drew no frame");
    for (int vez = 1; vez < 3; ++vez) {
        QCOMPARE(dentro[vez], dentro[0]);
        QCOMPARE(fora[vez], fora[0]);
    }
}

// Moved by the window manager (as the user drags it) and closed there, it
// opens there again.
void TestMolduras::dialogMovedComesBackWhereItWasLeft()
{
    const auto abre = [this] { fx->principal().ExecutaComandoMenu("mnuTrocaReferencia"); };
    const QPoint destino(150, 120);
    QRect deixada, reaberta;
    QStringList falhas = Percorre(abre, {{"frmReferencia", [&](QWidget *w) {
                                              QProcess::execute("xdotool", {"windowmove", QString::number(w->winId()),
                                                                            QString::number(destino.x()),
                                                                            QString::number(destino.y())});
                                              QTRY_COMPARE(TelaComMolduras::Interior(w).topLeft(), destino);
                                              QTRY_COMPARE(w->geometry().topLeft(), destino);
                                              deixada = TelaComMolduras::Interior(w);
                                              Fecha(w);
                                          }}});
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join("; ")));
    falhas = Percorre(abre, {{"frmReferencia", [&](QWidget *w) {
                                  reaberta = TelaComMolduras::Interior(w);
                                  Fecha(w);
                              }}});
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join("; ")));
    QCOMPARE(deixada.topLeft(), destino);
    QCOMPARE(reaberta, deixada);
}

// A dialog the window manager takes off the screen while the user works in
// it (it unmaps it, the program still counting it as shown) blocks the main
// window while nobody sees it: it comes back where it was, takes the keys,
// and once closed leaves the main window taking the mouse.
void TestMolduras::dialogLostByTheDesktopComesBack()
{
    QRect antes, depois;
    bool perdida = false;
    const QStringList falhas =
        Percorre([this] { fx->principal().ExecutaComandoMenu("mnuTrocaReferencia"); },
                 {{"frmReferencia",
                   [&](QWidget *w) {
                       antes = TelaComMolduras::Interior(w);
                       QProcess::execute("xdotool", {"windowunmap", QString::number(w->winId())});
                       QTRY_VERIFY(!TelaComMolduras::Mapeada(w));
                       perdida = w->isVisible() && QApplication::activeModalWidget() == w;
                   }},
                  {"frmReferencia", [&](QWidget *w) {
                       depois = TelaComMolduras::Interior(w);
                       // A real key, through the X server to the window it focuses.
                       QProcess::execute("xdotool", {"key", "Escape"});
                   }}},
                 20);
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join("; ")));
    QVERIFY(perdida);
    QVERIFY(antes.isValid());
    QCOMPARE(depois, antes);
    QCOMPARE(QGuiApplication::modalWindow(), nullptr);
    TomaOClique(fx->principal());
}

void TestMolduras::statisticsWindowKeepsItsPlaceAndComesBack_data()
{
    QTest::addColumn<bool>("perde"); // the window manager loses the window while the list is up
    QTest::newRow("validação") << false;
    QTest::newRow("perdida pelo gerenciador de janelas") << true;
}

// "Dados Estatísticos", a broken table-270 file, "Validar": the window is
// hidden while the rules run and shown again around the error list. In one
// row, while the list is up, the window manager loses the window (it unmaps
// it, as when it was still taking the window away when it came back). After "Gravar"
// and "Cancelar" the window is on the screen again where it stood, and once
// it is closed nothing is modal any more: the main window takes the mouse.
void TestMolduras::statisticsWindowKeepsItsPlaceAndComesBack()
{
    QFETCH(bool, perde);
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QString arquivo = pasta.filePath("EST270.txt");
    {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("xxxx quebrado\r\n123;abc\r\nlinha ruim\r\n");
    }
    TdmProcessaEstatisticos modulo;
    QRect antes, depois;
    bool mostrada = false;
    const QStringList falhas = Percorre(
        [this] { fx->principal().ExecutaComandoMenu("mnuTransEst"); },
        {
            {"frmDadosEstatisticos",
             [&](QWidget *w) {
                 antes = TelaComMolduras::Interior(w);
                 static_cast<TfrmDadosEstatisticos *>(w)->CampoArquivo(270)->setText(arquivo);
                 w->findChild<QPushButton *>("btnCarga")->click();
             }},
            {"Quadros que necessitam de envio", Aceita},
            {"Corrigir os erros de formatação", Aceita},
            {"frmValidacaoEstatisticos",
             [&](QWidget *w) {
                 QWidget *arquivos = frmDadosEstatisticos;
                 QVERIFY(arquivos && arquivos->isVisible());
                 if (perde) {
                     QProcess::execute("xdotool", {"windowunmap", QString::number(arquivos->winId())});
                     QTRY_VERIFY(!TelaComMolduras::Mapeada(arquivos));
                 }
                 mostrada = arquivos->isVisible();
                 w->findChild<QPushButton *>("btnGravar")->click();
             }},
            {"Gravação bem sucedida", Aceita},
            {"frmValidacaoEstatisticos", [](QWidget *w) { w->findChild<QPushButton *>("btnCancelar")->click(); }},
            {"frmDadosEstatisticos",
             [&](QWidget *w) {
                 depois = TelaComMolduras::Interior(w);
                 w->findChild<QPushButton *>("btnSair")->click();
             }},
        });
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join("; ")));
    QVERIFY(mostrada);
    QVERIFY(antes.isValid());
    QCOMPARE(depois, antes);
    QVERIFY(!frmDadosEstatisticos);
    QCOMPARE(QGuiApplication::modalWindow(), nullptr);
    TomaOClique(fx->principal());
}

int main(int argc, char **argv)
{
    // Before the application, which then opens on this display; it goes
    // when the test ends.
    const vek::test::TelaComMolduras propria;
    tela = &propria;
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestMolduras t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_molduras.moc"
