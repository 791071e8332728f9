// The chart-of-accounts change guide: its dates, its text for a fixture
// quadro against an expected file, the window's checks, two guides one below
// the other, and the file's bytes in the single-byte code page.

#include "app/Princ.h"
#include "frame/Global.h"
#include "platform/text/Cp1252.h"
#include "support/DialogScript.h"
#include "support/FxTables.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"
#include "validation/RoteiroPlanoContas.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using vek::test::DialogScript;
using vek::ui::MessageType;

namespace {

// The guide is built around 1 June 2009: fields and rules ending that day leave, and those
// starting on 1 July enter. Field 9802 is in force on both sides. Rules 9202 and 9203 have a null
// operator and the code '%%', next to the ordinary '=' and '>'. The BETWEEN links both groups of
// rules to quadro 9901, while 9201 also belongs to two other quadros.
const char *Fixture =
    "INSERT INTO Quadros (QUAID, QUAORDEM, QUANUM, QUANOME, QUASUBNOME) VALUES "
    "(9901, 1, 'Z1', 'Quadro Z', 'Sub'), (9902, 2, 'Z2', 'Outro', ''), (9903, 3, 'Z3', 'Mais um', '');"
    "INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, quaID, cmpTitulo) VALUES "
    "(9801, 'SAI', 'VALORESMOVRAMOS', 9901, '  Campo que sai '), (9802, 'FICA', 'VALORESMOVRAMOS', 9901, 'Campo que fica'), "
    "(9803, 'SAI2', 'VALORESMOVRAMOS', 9901, 'Campo que sai também'), (9804, 'NOVO', 'VALORESMOVRAMOS', 9901, 'Campo novo');"
    "INSERT INTO VigenciaCampos (cmpID, cmpNumero, vgcInicioVigencia, vgcFimVigencia) VALUES "
    "(9801, 1, '2001-01-01', '2009-06-01'), (9802, 2, '2001-01-01', '2100-01-01'), "
    "(9803, 3, '2001-01-01', '2009-06-01'), (9804, 4, '2009-07-01', '2100-01-01');"
    "INSERT INTO REGRAS (REGID, REGTIPO, REGINICIOVIGENCIA, REGFIMVIGENCIA) VALUES "
    "(9101, 'V', '2001-01-01', '2009-06-01'), (9102, 'V', '2001-01-01', '2009-06-01'), "
    "(9103, 'V', '2001-01-01', '2009-06-01'), (9104, 'V', '2001-01-01', '2009-06-01'), "
    "(9105, 'V', '2001-01-01', '2009-06-01'), (9106, 'V', '2001-01-01', '2009-06-01'), "
    "(9107, 'C', '2001-01-01', '2009-06-01');"
    "INSERT INTO REGRAS (REGID, REGTIPO, OPCODIGO, REGTEXTOOP1, REGTEXTOOP2, REGINICIOVIGENCIA, REGFIMVIGENCIA) VALUES "
    "(9201, 'V', '=', 'Ativo', 'Passivo', '2009-07-01', '2100-01-01'), "
    "(9202, 'V', NULL, 'Sem', 'código', '2009-07-01', '2100-01-01'), "
    "(9203, 'V', '%%', 'Sem', 'operador', '2009-07-01', '2100-01-01'), "
    "(9204, 'V', '>', 'Total', 'Zero', '2009-07-01', '2100-01-01');"
    "INSERT INTO QuadrosRegras (QUAID, REGID) SELECT 9901, REGID FROM REGRAS WHERE REGID BETWEEN 9101 AND 9204;"
    "INSERT INTO QuadrosRegras (QUAID, REGID) VALUES (9902, 9201), (9903, 9201);";

// The file is read as stored, in UTF-8 with plain line feeds; guideAndFile converts the text
// before comparing it with the saved bytes.
QString Esperado()
{
    QFile f(vek::test::testsDir() + "/validation/data/RoteiroEsperado.txt");
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

} // namespace

// dates checks the two date functions alone, while guideAndFile drives the real window from the
// menu command to the saved file. Each test gets its own main window and database.
class TestRoteiroPlanoContas : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dates_data();
    void dates();
    void guideAndFile();

private:
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

void TestRoteiroPlanoContas::init()
{
    // The tables must be created before the rows are inserted, and both are done in the callback
    // that receives the fixture's database.
    fx = std::make_unique<vek::test::MainWindowFixture>(
        [](vek::test::TestDb &db) {
            vek::test::createFxTables(db);
            db.exec(Fixture);
        },
        "01234", QDate(2009, 8, 1));
}

void TestRoteiroPlanoContas::cleanup()
{
    fx.reset();
}

// Column d is the end date, a the expected InicioRoteiro and s the expected SeguinteRoteiro. In
// these rows s is the same day one month later, and a is the first of a month that falls on s or
// next after it.
void TestRoteiroPlanoContas::dates_data()
{
    QTest::addColumn<QDate>("d");
    QTest::addColumn<QDate>("a");
    QTest::addColumn<QDate>("s");
    QTest::newRow("first day") << QDate(2009, 6, 1) << QDate(2009, 7, 1) << QDate(2009, 7, 1);
    // February 2009 has no 31st, so s stops at the 28th, and the next first of a month is 1 March.
    QTest::newRow("31 January") << QDate(2009, 1, 31) << QDate(2009, 3, 1) << QDate(2009, 2, 28);
    QTest::newRow("30 April") << QDate(2009, 4, 30) << QDate(2009, 6, 1) << QDate(2009, 5, 30);
}

void TestRoteiroPlanoContas::dates()
{
    QFETCH(QDate, d);
    QFETCH(QDate, a);
    QFETCH(QDate, s);
    QCOMPARE(InicioRoteiro(d), a);
    QCOMPARE(SeguinteRoteiro(d), s);
}

// The steps depend on each other: every click meets the state left by the one before, and the
// messages are expected in that same order.
void TestRoteiroPlanoContas::guideAndFile()
{
    // The menu item is hidden, yet its command must still open the window.
    QVERIFY(!fx->principal().ItemMenu("RoteirodoPlanodeContas1")->isVisible());
    fx->principal().ExecutaComando("RoteirodoPlanodeContas1");
    auto *frm = fx->principal().findChild<TFrmRoteiroPlanoContas *>("FrmRoteiroPlanoContas");
    QVERIFY(frm);
    QCOMPARE(frm->edtArquivo->text(), QString("Roteiro de Testes VEK.txt"));

    QTemporaryDir pasta;
    const QString antes = QDir::currentPath();
    // The suggested file name has no folder, so the file goes to the current directory; the
    // temporary one keeps it out of the place the tests run from.
    QDir::setCurrent(pasta.path());
    {
        // Three warnings cover a missing quadro, a missing end date and a save with no guide yet;
        // the last message confirms the file.
        DialogScript script;
        script.message(MessageType::Warning, "Atenção.\rInforme o Código do Quadro.")
            .message(MessageType::Warning, "Atenção.\rInforme a data de fim da vigência.")
            .message(MessageType::Warning, "Atenção.\rNão há dados a serem gravados para arquivo.")
            .message(MessageType::Information, "Arquivo criado com sucesso.\rAbra em ");
        frm->btnRoteiro->click();
        // Selects by quadro id rather than by position, so other entries in the list do not
        // matter.
        frm->cboQuadro->setCurrentIndex(frm->cboQuadro->findData(9901));
        frm->btnRoteiro->click();
        frm->btnGerarArquivo->click();
        frm->edtDataFim->setText("01/06/2009");
        frm->btnRoteiro->click();
        // The expected file ends with a line feed that the text box does not hold, so one is
        // added.
        QCOMPARE(frm->memRoteiro->toPlainText() + "\n", Esperado());
        frm->btnGerarArquivo->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QFile f(pasta.filePath("Roteiro de Testes VEK.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // On disk the guide has CRLF line ends and one byte per character, so the expected text is
    // converted the same way.
    QCOMPARE(bytes, vek::text::toCp1252(QString(Esperado()).replace("\n", "\r\n")));
    // C7 and C3 are Ç and Ã in Windows-1252; in UTF-8 each would take two bytes. The month is July
    // because the end date is 1 June.
    QVERIFY(bytes.startsWith("PUBLICA\xC7\xC3O PARA __julho DE 2009\r\n"));
    QDir::setCurrent(antes);

    // A second run adds a second guide below the first.
    frm->btnRoteiro->click();
    QCOMPARE(frm->memRoteiro->toPlainText().count("PUBLICAÇÃO PARA"), 2);
}

QTEST_MAIN(TestRoteiroPlanoContas)
#include "tst_roteiroplanocontas.moc"
