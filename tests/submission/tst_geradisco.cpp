/*
 * Operates the package window as a user would, with a script that answers the dialogs in the order
 * they open. The menu item leads to the monthly package, which is validated first, and
 * AbreGeraDisco to the administrators' package, which is not. A click on btnGera returns only when
 * the whole run is over, so the checks after it see the final state. Each test opens the main
 * window through abre and then looks at the files in the destination folder and at the texts that
 * were shown.
 */
#include "app/Princ.h"
#include "frame/Global.h"
#include "platform/ui/WindowMessage.h"
#include "submission/GeraArquivo.h"
#include "submission/GeraDisco.h"
#include "support/BaseDanificada.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Pacote.h"
#include "validation/Validacao.h"

#include <QComboBox>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using vek::ui::Answer;
using vek::ui::MessageType;

class TestGeraDisco : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void mensalValidaEGravaNaPasta();
    void mensalSemAprovacaoNadaGrava();
    void baseDanificadaNemValidaNemGera();
    void administradoresSemValidacao();
    void propoeAPastaDoUltimoDisco();

private:
    void abre();
    // Lists only what lies directly in the destination, so a database unpacked into a subfolder is
    // not counted.
    QStringList pacotes() const { return QDir(destino->path()).entryList({"*.VEK"}, QDir::Files); }
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    std::unique_ptr<TdmGeraArquivo> modulo;
    std::unique_ptr<QTemporaryDir> destino;
};

void TestGeraDisco::init()
{
    // These globals outlive a single test. Clearing PodeGerar in particular keeps an approval
    // given in one test from letting the next one generate without validation.
    PedeConfirmacaoAlertas = PrimeiraValidacao = MostraErrosRegra = false;
    PodeGerar = false;
    destino = std::make_unique<QTemporaryDir>();
}

void TestGeraDisco::cleanup()
{
    // The main window goes before the module, the reverse of the order in which abre creates them.
    fx.reset();
    modulo.reset();
    destino.reset();
}

void TestGeraDisco::abre()
{
    fx = vek::test::MainWindowFixture::withSample();
    modulo = std::make_unique<TdmGeraArquivo>();
}

void TestGeraDisco::mensalValidaEGravaNaPasta()
{
    abre();
    // With every rule switched off the validation has nothing to report, so the run reaches the
    // message without errors instead of the findings window.
    fx->db().connection().execute("UPDATE REGRAS SET REGVALIDAVEK = 'N'");
    vek::test::DialogScript script;
    script
        .dialog("frmGeraDisco",
                [](QDialog *d) {
                    auto *g = static_cast<TfrmGeraDisco *>(d);
                    QCOMPARE(g->windowTitle(), QString("Gera Disquete"));
                    QCOMPARE(g->Modo, 1);
                    // An empty drive list makes btnGera ask for a folder, whatever volumes the
                    // machine running the test has.
                    g->cmbDrives->clear(); // no removable volume here
                    QCOMPARE(g->cmbDrives->placeholderText(),
                             QString("Nenhuma unidade removível: \"Gera\" pedirá uma pasta"));
                    // The text shows whole, in a window that fits the screen.
                    QStyleOptionComboBox opcao;
                    // Measures the edit field as the current style lays it out, without frame and
                    // arrow; the width of the whole combo box would be too generous.
                    opcao.initFrom(g->cmbDrives);
                    const QRect campo = g->cmbDrives->style()->subControlRect(
                        QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxEditField, g->cmbDrives);
                    QVERIFY2(g->cmbDrives->fontMetrics().horizontalAdvance(g->cmbDrives->placeholderText())
                                 <= campo.width(),
                             qPrintable(QString::number(campo.width())));
                    QVERIFY2(g->cmbDrives->mapTo(g, QPoint(g->cmbDrives->width(), 0)).x() <= g->width(),
                             qPrintable(QString::number(g->width())));
                    QVERIFY(g->width() <= 1024);
                    g->btnGera->click();
                    QCOMPARE(g->bokGera->currentWidget(), g->pgBotoes);
                    QVERIFY(!g->Animando());
                })
        .message(MessageType::Information, "Não há erros de validação.", Answer::No)
        .folder(destino->path())
        .message(MessageType::Information, "Geração terminada com sucesso");
    // Triggering a disabled action does nothing, so this check tells a disabled menu item apart
    // from a window that failed to open.
    QVERIFY(fx->principal().ItemMenu("Geraodedisquete1")->isEnabled());
    fx->principal().ItemMenu("Geraodedisquete1")->trigger();
    // An answer still pending means that an expected dialog never appeared; pending() names it in
    // the failure text.
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(TipoTransmissao, QString("0"));

    const QStringList p = pacotes();
    QCOMPARE(p.size(), 1);
    QVERIFY(p.first().startsWith("05432-201001@") && !p.first().contains("_Adm"));
    // The box names the file written.
    QCOMPARE(script.shown().last().text,
             QString("Geração terminada com sucesso\n\nArquivo gravado: ") + destino->filePath(p.first()));
    const QString base = vek::test::ExtraiPacote(destino->filePath(p.first()), destino->filePath("lido"));
    QVERIFY(!base.isEmpty());
    vek::sql::Connection c;
    c.open(base);
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM ValoresBalanDemon").toInt(), 18);
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM TrimRespostas").toInt(), 3);
}

// Damaged while the program works on it: neither the validation that comes
// first nor the package writes into the file, and nothing is made from it.
void TestGeraDisco::baseDanificadaNemValidaNemGera()
{
    abre();
    const QString base = fx->db().path();
    // The damage comes after the main window has opened the database, so it is the generation that
    // has to notice it and not the start of the program.
    vek::test::DanificaPagina(base);
    const QByteArray antes = vek::test::ConteudoArquivo(base);
    vek::test::DialogScript script;
    // The script holds no folder question and no validation window: the error must come before
    // either of them.
    script.dialog("frmGeraDisco", [](QDialog *d) { static_cast<TfrmGeraDisco *>(d)->btnGera->click(); })
        .message(MessageType::Error, QString("A base de dados %1 está danificada").arg(base));
    fx->principal().ItemMenu("Geraodedisquete1")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(!PodeGerar);
    QCOMPARE(pacotes(), QStringList());
    QCOMPARE(vek::test::ConteudoArquivo(base), antes);
}

void TestGeraDisco::mensalSemAprovacaoNadaGrava()
{
    abre();
    // The month has findings; the user leaves the validation without going on.
    fx->db().connection().execute("UPDATE ValoresBalanDemon SET vdrValor = 1 WHERE cmpID = 1503");
    vek::test::DialogScript script;
    script
        .dialog("frmGeraDisco",
                [](QDialog *d) {
                    auto *g = static_cast<TfrmGeraDisco *>(d);
                    g->cmbDrives->clear();
                    g->btnGera->click();
                    QCOMPARE(g->bokGera->currentWidget(), g->pgBotoes);
                })
        .dialog("frmValidacao", [](QDialog *d) { static_cast<TfrmValidacao *>(d)->btnCancelar->click(); });
    QVERIFY(fx->principal().ItemMenu("Geraodedisquete1")->isEnabled());
    fx->principal().ItemMenu("Geraodedisquete1")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(pacotes(), QStringList());
}

void TestGeraDisco::administradoresSemValidacao()
{
    abre();
    // No validation has run since the start: the administrators' package is
    // written all the same, and the window will not close while it works.
    QVERIFY(!PodeGerar);
    vek::test::DialogScript script;
    script
        .dialog("frmGeraDisco",
                [](QDialog *d) {
                    auto *g = static_cast<TfrmGeraDisco *>(d);
                    QCOMPARE(g->Modo, 2);
                    // Progress messages are sent by hand to hold the window in its working state,
                    // which a real run would leave before the click returned. The parameter 4 is
                    // the table count and becomes the maximum of the bar.
                    vek::ui::sendMessage(g, MsgInicioCopia, 4);
                    QVERIFY(g->Animando());
                    g->btnSai->click();
                    QVERIFY(g->isVisible());
                    vek::ui::sendMessage(g, MsgTabelaCopiada);
                    QCOMPARE(g->barGeracao->value(), 1);
                    QCOMPARE(g->barGeracao->maximum(), 4);
                    // The end message alone releases the window, though only one of the four
                    // tables was reported; after that btnSai closes it again.
                    vek::ui::sendMessage(g, MsgFimGeracao);
                    QVERIFY(!g->Animando());
                    g->cmbDrives->clear();
                    g->btnGera->click();
                    g->btnSai->click();
                    QVERIFY(!g->isVisible());
                })
        .folder(destino->path())
        .message(MessageType::Information, "Geração terminada com sucesso");
    AbreGeraDisco();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    const QStringList p = pacotes();
    QCOMPARE(p.size(), 1);
    QVERIFY(p.first().endsWith("_Adm.VEK"));
    QCOMPARE(script.shown().last().text,
             QString("Geração terminada com sucesso\n\nArquivo gravado: ") + destino->filePath(p.first()));
    QVERIFY(!vek::test::ExtraiPacote(destino->filePath(p.first()), destino->filePath("lido")).isEmpty());
}

// The folder question proposes the folder the last package was written to,
// also after the program started again; the home folder before any package,
// after a question given up, and once that folder is gone.
void TestGeraDisco::propoeAPastaDoUltimoDisco()
{
    abre();
    // Runs the window once and returns the folder that the question proposed. An empty pasta
    // stands for a question given up, after which no success message is expected.
    const auto gera = [](const QString &pasta) {
        vek::test::DialogScript script;
        script.dialog("frmGeraDisco",
                      [](QDialog *d) {
                          auto *g = static_cast<TfrmGeraDisco *>(d);
                          g->cmbDrives->clear();
                          g->btnGera->click();
                          g->btnSai->click();
                      })
            .folder(pasta);
        if (!pasta.isEmpty())
            script.message(MessageType::Information, "Geração terminada com sucesso");
        AbreGeraDisco();
        // QVERIFY2 expands to a plain return, which does not compile in a lambda that returns a
        // string, so it gets one of its own. A failure is recorded, but gera still goes on.
        [&script] { QVERIFY2(script.finished(), qPrintable(script.pending())); }();
        for (const vek::test::ShownDialog &s : script.shown())
            if (s.kind == vek::test::ShownDialog::Folder)
                return s.start;
        return QStringLiteral("(nenhuma pergunta)");
    };
    // Each call shows the effect of the one before: giving up leaves the home folder in place, and
    // the package written by the second call makes the third propose destino.
    QCOMPARE(gera(""), QDir::homePath());
    QCOMPARE(gera(destino->path()), QDir::homePath());
    QCOMPARE(gera(""), destino->path());
    // Reopening discards the main window, so the proposal that follows can only come from a stored
    // setting.
    fx->reabre();
    QTemporaryDir outra;
    QCOMPARE(gera(outra.path()), destino->path());
    QCOMPARE(gera(""), outra.path());
    // The folder is deleted while it is still the remembered one, so the last call has to fall
    // back to the home folder.
    QVERIFY(outra.remove());
    QCOMPARE(gera(""), QDir::homePath());
}

QTEST_MAIN(TestGeraDisco)
#include "tst_geradisco.moc"
