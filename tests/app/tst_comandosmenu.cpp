// The main menu's commands with logic of their own: the month rules and the
// contract pre-check in front of their windows (which stay disabled until
// their windows exist), the statement export, the field-operator window and
// the retention-limit report reached from the menu.

#include "app/Princ.h"
#include "frame/Global.h"
#include "platform/ui/Desktop.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/OpenedUrls.h"
#include "support/Referencia.h"
#include "support/Xlsx.h"

#include <QAction>
#include <QFile>
#include <QScopeGuard>
#include <QtTest>

using vek::ui::MessageType;

namespace {

// The data behind the statement test: the 100 under 1501 and the 250 under 1503 come back as cells
// B6 and B8 of the exported sheet, and the name in its cell A1. A change here has to be carried
// into exportacaoPeloMenu.
const char *const Empresa = R"(
    INSERT INTO MesesReferencia VALUES ('2009-08-01');
    INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2009-08-01', 'Seguradora Alfa');
    INSERT INTO ValoresBalanDemon VALUES ('01234', '2009-08-01', 'N', 1501, 100), ('01234', '2009-08-01', 'N', 1503, 250);
)";

const QString ForaVigencia = QStringLiteral("Quadro fora de vigência!");

} // namespace

// Expected boxes are queued in a DialogScript before the command runs, and finished() then tells
// whether they all came. A test that queues nothing therefore states that its command runs without
// a box.
class TestComandosMenu : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void regrasDoMes_data();
    void regrasDoMes();
    void contratosDoMes();
    void exportacaoPeloMenu();
    void relatoriosPeloMenu();
    void testeDeConexaoKERVO();

private:
    // Rebuilt for each test, and for each data row of regrasDoMes, so a month or contract set by
    // one does not reach the next.
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

void TestComandosMenu::init()
{
    // Company and month have to be those of the Empresa rows, or the export would find no amounts.
    fx = std::make_unique<vek::test::MainWindowFixture>([](vek::test::TestDb &db) { db.exec(Empresa); }, "01234",
                                                        QDate(2009, 8, 1));
    // The recorded list outlives the fixture, and two tests count on it starting empty: one
    // expects a single URL, the other compares the whole list.
    vek::test::clearOpenedUrls();
}

void TestComandosMenu::cleanup()
{
    // Without this, make_unique in init would build the next fixture while the old one still
    // stood, since the assignment destroys the old one last.
    fx.reset();
}

// Months are chosen next to the point where a rule changes its answer: the coverage map runs in
// 05/2002 and is refused in 06/2002, PGBL1 is refused in 10/2002 and runs in 11/2002.
void TestComandosMenu::regrasDoMes_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("recusa"); // empty: the command runs
    const QString mapa = "O Mapa de Cobertura - versão para a resolução 2.967/02 ainda não está disponível!";
    const QString trimestre = "Este quadro só está disponível nos meses de março, junho, setembro e dezembro.";
    QTest::newRow("coverage map, 05/2002") << "mnuMapaCobertura" << QDate(2002, 5, 1) << "";
    QTest::newRow("coverage map, 06/2002") << "mnuMapaCobertura" << QDate(2002, 6, 1) << mapa;
    QTest::newRow("ceding companies, 05/2010") << "MovimentaodeRessegurosporCedentes1" << QDate(2010, 5, 1) << trimestre;
    QTest::newRow("ceding companies, 06/2010") << "MovimentaodeRessegurosporCedentes1" << QDate(2010, 6, 1) << "";
    QTest::newRow("monthly ceding companies, 12/2010") << "MovRessegurosCedenteM" << QDate(2010, 12, 1) << "";
    // January is not a quarter month, so from this row on the calendar the monthly item answers
    // with the quarterly refusal, though it ran in 12/2010.
    QTest::newRow("monthly ceding companies, 01/2011") << "MovRessegurosCedenteM" << QDate(2011, 1, 1) << trimestre;
    QTest::newRow("PGBL assets, 10/2002") << "PGBL1" << QDate(2002, 10, 1) << ForaVigencia;
    QTest::newRow("PGBL assets, 11/2002") << "PGBL1" << QDate(2002, 11, 1) << "";
    QTest::newRow("VGBL assets, 10/2002") << "VGBL1" << QDate(2002, 10, 1) << ForaVigencia;
    QTest::newRow("VGBL assets, 11/2002") << "VGBL1" << QDate(2002, 11, 1) << "";
    QTest::newRow("PAGP assets, 12/2002") << "PAGP1" << QDate(2002, 12, 1) << ForaVigencia;
    QTest::newRow("VRGP assets, 01/2003") << "VRGP1" << QDate(2003, 1, 1) << "";
    QTest::newRow("PRI results, 02/2006") << "PRI7" << QDate(2006, 2, 1) << ForaVigencia;
    QTest::newRow("VRSA rentability, 03/2006") << "VRSA1" << QDate(2006, 3, 1) << "";
    QTest::newRow("an item without a rule") << "Q22A1" << QDate(2002, 1, 1) << "";
}

void TestComandosMenu::regrasDoMes()
{
    QFETCH(QString, item);
    QFETCH(QDate, mes);
    QFETCH(QString, recusa);
    // The month alone is replaced; the company stays the fixture's 01234.
    vek::test::AlteraReferencia([mes](TReferencia &r) { r.MesAno = mes; });
    vek::test::DialogScript script;
    // With recusa empty nothing is queued, so the command must be allowed silently. For 05/2010
    // the quarterly text is queued and PermiteComando must return false.
    if (!recusa.isEmpty())
        script.message(MessageType::Information, recusa);
    QCOMPARE(fx->principal().PermiteComando(item), recusa.isEmpty());
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    if (!recusa.isEmpty())
        QCOMPARE(script.shown().first().text, recusa);
}

// The same question is asked before and after contracts exist. The row of 2009-08-01 lets the
// first item through, while the second item is still refused because that row is not in its table.
void TestComandosMenu::contratosDoMes()
{
    TfrmPrinc &frm = fx->principal();
    {
        // The inner block ends this script before the second one below is created.
        vek::test::DialogScript script;
        script.message(MessageType::Information, "Não existem Contratos de Resseguros neste mês de referência");
        QVERIFY(!frm.PermiteComando("Cadastrodecontratosderesseguro1"));
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // A contract of another month or of the other table does not count.
    fx->db().exec("INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero) VALUES "
                  "('01234', '2009-07-01', 1, 'A1'), ('01234', '2009-08-01', 2, 'A2')");
    vek::test::DialogScript script;
    // Asked before any message is queued: a box here would be unexpected. The message queued next
    // belongs to the second item.
    QVERIFY(frm.PermiteComando("Cadastrodecontratosderesseguro1"));
    script.message(MessageType::Information, "Não existem Contratos de Resseguros neste mês de referência");
    QVERIFY(!frm.PermiteComando("CadastrodeContratosdeResseguro2"));
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    // The coverage study's item stays hidden: the coverage map runs its command.
    QVERIFY(!frm.ItemMenu("mnuMapaCobertura")->isVisible());
    QVERIFY(frm.ItemMenu("Cadastrodecontratosderesseguro1")->isEnabled());
}

// Goes through the QAction, so the menu's wiring is tested along with the export. The file's path
// is known from the URL handed to the desktop.
void TestComandosMenu::exportacaoPeloMenu()
{
    QAction *item = fx->principal().ItemMenu("Q22A1");
    QVERIFY(item->isEnabled());
    QVERIFY(item->isVisible());
    vek::test::DialogScript script;
    item->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(vek::test::openedUrls().size(), 1);
    const QString arquivo = vek::test::openedUrls().first().toLocalFile();
    const QJsonObject c = vek::test::readXlsx(arquivo)["cells"].toObject();
    // Removed before the comparisons, because a failing QCOMPARE returns at once and would leave
    // the file behind. The cells are already in memory.
    QFile::remove(arquivo);
    // The header's company and month.
    QCOMPARE(c["A1"].toObject()["value"].toString(), QString("Empresa: 0123-4 - Seguradora Alfa"));
    QCOMPARE(c["A2"].toObject()["value"].toString(), QString("Mês de referencia: 08/2009"));
    QCOMPARE(c["B6"].toObject()["value"].toDouble(), 100.0);
    QCOMPARE(c["B8"].toObject()["value"].toDouble(), 250.0);
}

void TestComandosMenu::relatoriosPeloMenu()
{
    TfrmPrinc &frm = fx->principal();
    // The limit report by quadro 157; the by-company submenu stays hidden.
    QVERIFY(frm.ItemMenu("mnuValidacaoLRVEK")->isVisible());
    QVERIFY(!frm.ItemMenu("mnuValidacaoLRTAMBRIX")->isVisible());
    QVERIFY(frm.ItemMenu("mnuQuadrosOp")->isEnabled());

    vek::test::DialogScript script;
    // The fixture has no retention limit, so the report ends in this message. The operator window
    // comes second, in the order of the triggers below, and is closed by reject() so that the test
    // can go on.
    script.message(MessageType::Information, "Empresa não apresenta limite de retenção preenchido.")
        .dialog("frmRelQuadrosOperadores", [](QDialog *d) { d->reject(); });
    frm.ItemMenu("mnuValidacaoLRVEK")->trigger();
    frm.ItemMenu("mnuQuadrosOp")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

void TestComandosMenu::testeDeConexaoKERVO()
{
    // The regulator's test page in the desktop's browser, on the configured server.
    QAction *item = fx->principal().ItemMenu("mnuTestarConexao");
    QVERIFY(item->isEnabled());
    item->trigger();
    QCOMPARE(vek::test::openedUrls(),
             QList<QUrl>{QUrl("https://www.kervo.gov.br/safe/menumercado/EnvioWeb/teste_conexao.asp")});

    // A desktop with no browser to take it: the user is told, in a box.
    const vek::ui::OpenUrlHook gravador = vek::ui::setOpenUrlHook([](const QUrl &) { return false; });
    // The guard puts the recorder back even when a check below fails and returns early. It holds
    // gravador by reference, which is sound because gravador is declared first and so destroyed
    // last.
    const auto repoe = qScopeGuard([&gravador] { vek::ui::setOpenUrlHook(gravador); });
    vek::test::DialogScript script;
    script.message(MessageType::Error, "Não foi possível abrir a página "
                                       "https://www.kervo.gov.br/safe/menumercado/EnvioWeb/teste_conexao.asp "
                                       "no navegador de Internet.");
    item->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

QTEST_MAIN(TestComandosMenu)
#include "tst_comandosmenu.moc"
