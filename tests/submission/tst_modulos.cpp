/*
 * Tests the transmission of chosen modules, from the functions that decide which modules and
 * quadros are offered to the windows that send them. The window tests call abre, queue the
 * expected dialogs in a DialogScript and then trigger a menu entry; the queued handlers run while
 * that trigger is still in progress, some nested inside a click made by another handler. The
 * choices travel through the globals TipoTransmissao and TipoRecarga and through the
 * ModulosRecarga text of the next window. The last test follows a package to a local server and
 * opens the database inside it.
 */
#include "app/Princ.h"
#include "frame/Global.h"
#include "frame/QuadrosVigentes.h"
#include "submission/EnviaDados.h"
#include "submission/GeraArquivo.h"
#include "submission/GeraDisco.h"
#include "submission/Modulos.h"
#include "submission/TermoResponsabilidade.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/Sandbox.h"
#include "support/Pacote.h"
#include "support/ServidorTransmissao.h"
#include "support/TestDb.h"
#include "validation/Validacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

using vek::ui::Answer;
using vek::ui::MessageType;

class TestModulos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void modulosPorOperacoes_data();
    void modulosPorOperacoes();
    void quadrosDoModulo();
    void modulosSelecionados();
    void termoComAsMarcas();
    void janelaDoTermo();
    void recargaParcialParaDisco();
    void internetComTermoRecusado();
    void internetComTermoAceito();

private:
    void abre();
    static QStringList itens(const QListWidget *l);
    static void clica(QListWidget *l, const QString &texto, bool duplo = false);
    // Empty in the tests of plain functions, which do not call abre; cleanup copes with that,
    // since resetting an empty pointer does nothing.
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    std::unique_ptr<TdmGeraArquivo> modulo;
    // The temporary folder of the run, where the packages made for sending go.
    std::unique_ptr<vek::test::TemporaryFolder> tmpdir;
};

void TestModulos::initTestCase()
{
    tmpdir = std::make_unique<vek::test::TemporaryFolder>();
}

void TestModulos::cleanupTestCase()
{
    tmpdir.reset();
}

void TestModulos::init()
{
    // The windows change these process-wide values, and what one test leaves behind would
    // otherwise be the starting point of the next.
    TipoRecarga = 0;
    TipoTransmissao = QStringLiteral("0");
}

void TestModulos::cleanup()
{
    fx.reset();
    modulo.reset();
}

void TestModulos::abre()
{
    // The fixture comes first, so the main window and its sample database are there when
    // TdmGeraArquivo is constructed.
    fx = vek::test::MainWindowFixture::withSample();
    modulo = std::make_unique<TdmGeraArquivo>();
}

QStringList TestModulos::itens(const QListWidget *l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text();
    return r;
}

// The text is matched from the start, so callers pass the number with its blank: "2 " finds module
// 2 but not 12. Item rectangles are in viewport coordinates, which is why the viewport gets the
// click. A failed check here leaves only this helper, and the calling handler goes on.
void TestModulos::clica(QListWidget *l, const QString &texto, bool duplo)
{
    const QList<QListWidgetItem *> achados = l->findItems(texto, Qt::MatchStartsWith);
    QVERIFY2(!achados.isEmpty(), qPrintable(texto));
    const QPoint ponto = l->visualItemRect(achados.first()).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, ponto);
    if (duplo)
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, ponto);
}

void TestModulos::modulosPorOperacoes_data()
{
    QTest::addColumn<QStringList>("quadros");
    QTest::addColumn<int>("operacoes");
    QTest::addColumn<QList<int>>("modulos");
    const QStringList todos{"139", "34", "143", "212", "214", "200", "2", "47", "226"};
    // The operations are bits that add up: from 1 to 3 module 19 joins, from 1 to 9 modules 13 and
    // 14 do. The value 11 sets the bits of all these rows together.
    QTest::newRow("seguros") << todos << 1 << QList<int>{1, 2, 3, 12};
    QTest::newRow("seguros e previdência") << todos << 3 << QList<int>{1, 2, 3, 12, 19};
    QTest::newRow("seguros e vida") << todos << 9 << QList<int>{1, 2, 3, 12, 13, 14};
    // All the operations are set here, yet only modules 1 and 3 are offered: a module also needs
    // at least one of its quadros in the list.
    QTest::newRow("sem quadro do módulo") << QStringList{"139", "143"} << 11 << QList<int>{1, 3};
    QTest::newRow("nenhum quadro") << QStringList{} << 11 << QList<int>{};
}

void TestModulos::modulosPorOperacoes()
{
    QFETCH(QStringList, quadros);
    QFETCH(int, operacoes);
    QFETCH(QList<int>, modulos);
    vek::test::TestDb db;
    const QStringList entradas = ModulosOferecidos(db.connection(), quadros, quint8(operacoes));
    QList<int> ids;
    // The number at the start of each entry is enough to compare the offer, and the list
    // comparison checks the order as well.
    for (const QString &e : entradas)
        ids << IdModulo(e);
    QCOMPARE(ids, modulos);
    if (!entradas.isEmpty())
        QCOMPARE(entradas.first(), QString("1 Cadastro da empresa"));
}

void TestModulos::quadrosDoModulo()
{
    vek::test::TestDb db;
    const QStringList validos{"2", "4", "212", "226"};
    auto quadros = [&](quint8 operacoes) {
        // The valid quadros and the operations shape the SQL text itself, while the module is
        // bound as a parameter. Another value of operations therefore needs another query, not
        // just a new binding.
        vek::sql::Query q(db.connection(), SqlQuadrosModulo(validos, operacoes));
        q.bind("id", 12);
        q.exec();
        QStringList r;
        while (q.next())
            r << q.value(0).toString();
        return r;
    };
    // Quadro 212 (number 6), the life plans, only for a company that operates life insurance.
    QCOMPARE(quadros(1), (QStringList{"2", "4", "8"}));
    QCOMPARE(quadros(9), (QStringList{"2", "4", "6", "8"}));
}

void TestModulos::modulosSelecionados()
{
    // Each entry contributes two characters and a comma, so a one-digit number keeps its blank: "2
    // Balanço" gives "2 ," and "11 Prêmios" gives "11,". The windows below hand the choice on in
    // this same form.
    QCOMPARE(MontaModulosSelecionados({"2 Balanço e demonstrações", "11 Prêmios e sinistros retidos"}),
             QString("2 ,11,"));
    QCOMPARE(MontaModulosSelecionados({}), QString());
    QCOMPARE(IdModulo("2 Balanço"), 2);
    QCOMPARE(IdModulo("19 Previdência"), 19);
}

void TestModulos::termoComAsMarcas()
{
    const QString modelo = TextoTermoResponsabilidade();
    QCOMPARE(modelo.split('\n').size(), 51);
    const QString termo = PreencheTermo(modelo, "Seguradora Exemplo S.A.", "10065", QDate(2010, 3, 1));
    const QStringList linhas = termo.split('\n');
    // Filling in the marks must keep the number of lines, since the checks below reach their lines
    // by index.
    QCOMPARE(linhas.size(), 51);
    // A name that ends with its own full stop gets no second one.
    QCOMPARE(linhas[4], QString("1. Seguradora Exemplo S.A."));
    // The last digit of the code is set apart with a hyphen: 10065 becomes 1006-5.
    QCOMPARE(linhas[6], QString("2. 1006-5."));
    QCOMPARE(linhas[10], QString("Sociedade no mês de Março de 2010, "));
    QVERIFY(!termo.contains("<<"));
    // Each mark at its first occurrence only, and with its case.
    QCOMPARE(PreencheTermo("<<ENTNOME>> <<ENTNOME>> <<entnome>>", "X", "10065", QDate(2010, 1, 1)),
             QString("X. <<ENTNOME>> <<entnome>>"));
    // The blank at the end of the name is dropped before its last character is looked at;
    // otherwise the stop before the blank would go unnoticed and a second one be added.
    QCOMPARE(PreencheTermo("1. <<ENTNOME>>", "Seguradora Amostra S.A. ", "10065", QDate(2010, 1, 1)),
             QString("1. Seguradora Amostra S.A."));
    QCOMPARE(NomeMesExtenso(1), QString("Janeiro"));
    QCOMPARE(NomeMesExtenso(12), QString("Dezembro"));
}

void TestModulos::janelaDoTermo()
{
    abre();
    TfrmTermoResponsabilidade termo;
    QCOMPARE(termo.windowTitle(), QString("Termo de Responsabilidade para transmissão de disco à KERVO"));
    // The name, the code 05432 and the month come from the sample database, as the window is given
    // no arguments.
    const QString texto = termo.txtTermoResponsabilidade->toPlainText();
    // The sample's name ends with its own full stop: the line gets no second one.
    QVERIFY(texto.contains("\n1. Seguradora Amostra S.A.\n"));
    QVERIFY(texto.contains("2. 0543-2."));
    QVERIFY(texto.contains("Sociedade no mês de Janeiro de 2010, "));
    QVERIFY(!termo.btnOk->isEnabled());
    termo.chkConcorda->click();
    QVERIFY(termo.btnOk->isEnabled());
    // The second click withdraws the consent, and the button must follow it back, not just be
    // enabled once.
    termo.chkConcorda->click();
    QVERIFY(!termo.btnOk->isEnabled());
}

void TestModulos::recargaParcialParaDisco()
{
    abre();
    vek::test::DialogScript script;
    // The entries stand in the order in which the windows open. The disk window is second because
    // it opens inside the btnTransmissao click made by the first handler.
    script
        .dialog("frmModulos",
                [&](QDialog *d) {
                    auto *m = static_cast<TfrmModulos *>(d);
                    QCOMPARE(m->windowTitle(), QString("Tipo de Transmissão"));
                    QCOMPARE(m->lblMesReferencia->text(), QString("Mês Referência : 01/2010"));
                    QVERIFY(!m->DGModulos->isEnabled() && !m->btnSel->isEnabled());
                    // Index 1 is the choice by modules: it enables the lists and leads to
                    // TipoTransmissao "5". Index 0 leads to "6" and needs no module.
                    m->cboTTransmissao->setCurrentIndex(1);
                    QVERIFY(m->DGModulos->isEnabled() && m->lbModulosSel->isEnabled());
                    // An insurer without life or pension operations.
                    QCOMPARE(itens(m->DGModulos),
                             (QStringList{"1 Cadastro da empresa", "2 Balanço e demonstrações",
                                          "3 Ramos e provisões técnicas", "4 Resseguro", "5 Mapas por vigência",
                                          "7 Questionários", "8 Ativos garantidores",
                                          "11 Prêmios e sinistros retidos", "12 Cadastro de planos"}));
                    // A single click only shows the quadros of the module in qryMRecargas; it
                    // takes a button or a double click to move the entry.
                    clica(m->DGModulos, "12 ");
                    QCOMPARE(m->qryMRecargas.recordCount(), 1); // 226; never 212 here
                    QCOMPARE(m->qryMRecargas.fieldByName("Desc").asString(), QString("Cadastro de Planos VGBL/VAGP/VRGP/VRSA/PRI"));

                    clica(m->DGModulos, "2 ");
                    m->btnSel->click();
                    clica(m->DGModulos, "11 ", true);
                    QCOMPARE(itens(m->lbModulosSel),
                             (QStringList{"2 Balanço e demonstrações", "11 Prêmios e sinistros retidos"}));
                    // Back to its place among the offered ones.
                    clica(m->lbModulosSel, "2 ");
                    m->btnNSel->click();
                    // The entry returns to index 1, between modules 1 and 3, and is not appended
                    // at the end of the list.
                    QCOMPARE(m->DGModulos->item(1)->text(), QString("2 Balanço e demonstrações"));
                    // Chosen again, module 2 now stands behind 11, which is the order the disk
                    // window is expected to receive.
                    clica(m->DGModulos, "2 ", true);
                    // An entry that was never offered is not taken.
                    m->DGModulos->addItem("99 Estranho");
                    clica(m->DGModulos, "99 ");
                    m->btnSel->click();
                    QCOMPARE(m->lbModulosSel->count(), 2);

                    m->btnTransmissao->click(); // the disk window, below
                    // The click returns once the disk window is closed. TipoRecarga was 1 while
                    // that window was open and is back to 0 here, with both lists emptied.
                    QCOMPARE(m->cboTTransmissao->currentIndex(), 0);
                    QVERIFY(m->DGModulos->count() == 0 && m->lbModulosSel->count() == 0);
                    QVERIFY(!m->DGModulos->isEnabled());
                    QVERIFY(m->ModulosEscolhidos().isEmpty());
                    QCOMPARE(TipoRecarga, 0);
                    // A click on this label closes the window.
                    QTest::mouseClick(m->lblModulos, Qt::LeftButton);
                    QVERIFY(!m->isVisible());
                })
        .dialog("frmGeraDisco", [](QDialog *d) {
            auto *g = static_cast<TfrmGeraDisco *>(d);
            QCOMPARE(g->Modo, 1);
            QCOMPARE(TipoTransmissao, QString("5"));
            QCOMPARE(TipoRecarga, 1);
            // The text follows the order of choice, not the numbers, and keeps the blank after the
            // single digit.
            QCOMPARE(g->ModulosRecarga, QString("11,2 ,"));
            QVERIFY(PedeConfirmacaoAlertas);
            g->btnSai->click();
        });
    fx->principal().ItemMenu("mnuRecargaporMdulosDisco")->trigger();
    // A window that failed to open would leave its handler unused, and the checks inside would be
    // missed without a word; pending names what is left.
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(RecargaPorDisco);
}

void TestModulos::internetComTermoRecusado()
{
    abre();
    auto recusaTermo = [](QDialog *d) { d->findChild<QPushButton *>("btnCancelar")->click(); };
    vek::test::DialogScript script;
    // Of the five clicks on btnTransmissao the first finds no module and brings the message. The
    // other four reach the term and are refused, hence four identical entries.
    script
        .dialog("frmModulos",
                [&](QDialog *d) {
                    auto *m = static_cast<TfrmModulos *>(d);
                    m->cboTTransmissao->setCurrentIndex(1);
                    m->btnTransmissao->click(); // nothing chosen: the message
                    clica(m->DGModulos, "2 ", true);
                    m->btnTransmissao->click();
                    QCOMPARE(m->ModulosEscolhidos(), QString("2 ,"));
                    // Refused again: the same modules, not appended twice.
                    m->btnTransmissao->click();
                    QCOMPARE(m->ModulosEscolhidos(), QString("2 ,"));
                    QCOMPARE(TipoTransmissao, QString("5"));
                    QCOMPARE(m->lbModulosSel->count(), 1);
                    // At index 0 the lists do not count: the earlier choice of module 2 is dropped
                    // and the term appears without any module.
                    m->cboTTransmissao->setCurrentIndex(0);
                    m->btnTransmissao->click();
                    QCOMPARE(TipoTransmissao, QString("6"));
                    QCOMPARE(TipoRecarga, 0);
                    QVERIFY(m->ModulosEscolhidos().isEmpty());
                    m->cboTTransmissao->setCurrentIndex(1);
                    // Leaves a refused choice pending when the window closes, which the last check
                    // of this test needs.
                    clica(m->DGModulos, "3 ", true);
                    m->btnTransmissao->click();
                    m->btnSair->click();
                })
        .message(MessageType::Information, "Favor selecionar no mínimo um módulo para transmissão!")
        .dialog("frmTermoResponsabilidade", recusaTermo)
        .dialog("frmTermoResponsabilidade", recusaTermo)
        .dialog("frmTermoResponsabilidade", recusaTermo)
        .dialog("frmTermoResponsabilidade", recusaTermo);
    fx->principal().ItemMenu("mnuRecargaporMdulosInternet")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(!RecargaPorDisco);
    // What was chosen and not sent reaches no later disk or sending.
    QCOMPARE(TipoRecarga, 0);
}

void TestModulos::internetComTermoAceito()
{
    vek::test::ServidorTransmissao servidor;
    // Global waiting times, shortened for the local server and put back after the windows are
    // done, since later code in the process reads the same variable.
    TemposTransmissao = vek::test::TemposDeTeste();
    abre();
    // Points the program at the test server. This has to follow abre, which creates the database,
    // and precede the menu entry that starts the sending.
    fx->db().connection().execute("UPDATE CONSTS SET cntServidorKERVO = '127.0.0.1', cntPortaKERVO = :porta",
                                  {{"porta", servidor.porta()}});
    fx->db().connection().execute("UPDATE REGRAS SET REGVALIDAVEK = 'N'");
    vek::test::DialogScript script;
    script
        .dialog("frmModulos",
                [&](QDialog *d) {
                    auto *m = static_cast<TfrmModulos *>(d);
                    m->cboTTransmissao->setCurrentIndex(1);
                    clica(m->DGModulos, "2 ", true);
                    m->btnTransmissao->click(); // term, validation, transmission window, below
                    QCOMPARE(m->cboTTransmissao->currentIndex(), 0);
                    QVERIFY(m->ModulosEscolhidos().isEmpty());
                    m->btnSair->click();
                })
        .dialog("frmTermoResponsabilidade",
                [](QDialog *d) {
                    d->findChild<QCheckBox *>("chkConcorda")->click();
                    d->findChild<QPushButton *>("btnOk")->click();
                })
        .message(MessageType::Information, "Não há erros de validação.", Answer::No)
        .dialog("frmEnviaDados",
                [](QDialog *d) {
                    QCOMPARE(TipoTransmissao, QString("5"));
                    QCOMPARE(static_cast<TfrmEnviaDados *>(d)->ModulosRecarga, QString("2 ,"));
                    // The window closes by itself when the exchange ends. The macro keeps events
                    // running meanwhile and gives up after 20 seconds.
                    QTRY_VERIFY_WITH_TIMEOUT(!d->isVisible(), 20000);
                })
        .dialog("frmDlgFinal", [](QDialog *d) { d->reject(); });
    fx->principal().ItemMenu("mnuRecargaporMdulosInternet")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    TemposTransmissao = TTemposTransmissao();

    // The server got the partial reload of module 2: its tables and none of the others.
    QVERIFY(servidor.esperaEncerradas(3));
    QCOMPARE(servidor.envios().size(), 1);
    const vek::test::EnvioRecebido e = servidor.envios().first();
    QCOMPARE(e.tipoArquivo, QString("5"));
    // The window held "2 ,"; the blank and the final comma are gone on the wire.
    QCOMPARE(e.modulos, QString("2"));
    QTemporaryDir d;
    QFile zip(d.filePath("recebido.zip"));
    QVERIFY(zip.open(QIODevice::WriteOnly));
    zip.write(e.arquivo);
    // Closing writes out what is still buffered, so the extraction sees the whole package.
    zip.close();
    const QString base = vek::test::ExtraiPacote(zip.fileName(), d.filePath("extraido"));
    QVERIFY(!base.isEmpty());
    vek::sql::Connection c;
    c.open(base);
    const int balanco = fx->db().connection().scalar("SELECT COUNT(*) FROM ValoresBalanDemon "
                                                     "WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01'").toInt();
    // Without rows in the source, the equality below would also hold for an empty package.
    QVERIFY(balanco > 0);
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM ValoresBalanDemon").toInt(), balanco);
    // The table of another module exists in the package but must be empty.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM ValoresMovRamos").toInt(), 0);
}

// The windows need a full QApplication, which this macro creates because the widgets module is in
// use.
QTEST_MAIN(TestModulos)
#include "tst_modulos.moc"
