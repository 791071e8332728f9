// The ombudsman reports on a fixture: the register report's blocks (current
// holder first, stale marks cleared, a holder without position, telephones
// with and without area code, the channel marks), its process band and its
// empty case; the DPVAT report with the ombudsman of the month, outside every
// validity, with two valid rows and without a process; one PDF of each.

#include "frame/Global.h"
#include "frame/RelatBase.h"
#include "platform/report/Output.h"
#include "registry/Ouvidorias.h"
#include "registry/ProcessaOuvidoria.h"
#include "registry/RelCadOuvDPVAT.h"
#include "registry/RelCadOuvidoria.h"
#include "support/DialogScript.h"
#include "support/PdfText.h"
#include "support/PreviewRecorder.h"
#include "support/Referencia.h"
#include "support/TestDb.h"

#include <QPrinter>
#include <QScopeGuard>
#include <QtTest>

namespace rpt = vek::report;
using vek::ui::MessageType;

namespace {

// Bruno: current, position, every contact; Carla: no position, a second
// telephone without area code; Ana: marked in May only (a stale mark).
const char *const Registro = R"(
    INSERT INTO Ouvidorias (ENTCODIGO, MRFMESANO, OUVID, PRCID, PESID, OUVATUAL, OUVTIPO, CGOID, OUVCARGO,
        OUVCXPOSTAL, OUVCEPCXPOSTAL, OUVCIDADECXPOSTAL, OUVUFCXPOSTAL, OUVEND, OUVBAIRRO, OUVCIDADE, OUVUF, OUVEMAIL,
        OUVFAX, OUVCEPENDERECO, OUVSITE, OUVDDD1, OUVTEL1, OUVDDD2, OUVTEL2, OUVCANALEMAIL, OUVCANALTEL1) VALUES
        ('01234', '2009-05-01', 1, 7, 1, -1, 'P', NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
         NULL, NULL, NULL, '21', '5550001', NULL, NULL, 0, 0),
        ('01234', '2009-06-01', 2, 7, 2, -1, 'P', 1, -1, '1234', '20001-970', 'Rio de Janeiro', 'RJ', 'Rua da Quitanda 86',
         'Centro', 'Rio de Janeiro', 'RJ', 'ouvidoria@seguradora.exemplo', '2122220000', '20091-005', 'www.seguradora.exemplo',
         '21', '5551234', NULL, NULL, -1, -1),
        ('01234', '2009-06-01', 3, 7, 4, 0, 'C', NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
         NULL, NULL, NULL, '11', '30001000', '', '5559999', 0, 0);
)";

// Kept apart from the rows init() loads so that a test can leave it out: the tests that expect a
// DPVAT page insert it first, and dpvatWithoutProcess() runs without it.
const char *const ProcessoDPVAT = R"(
    INSERT INTO ProcessosKervo (prcID, entCodigo, tprID, prcNumProcesso, prcDataProcesso, prcCartaGabinete)
        VALUES (9, '01234', 2, '15414.000009/2005-11', '2005-12-01', '00009/05');
)";

// Gives the texts of the items sharing a name, in the order the page returns them. The register
// repeats its item names in every holder's block, so position 1 of each list belongs to the second
// holder. A block that printed no such item would shorten the list, while a printed item without
// text counts as an empty string.
QStringList textos(const rpt::Page &p, const QString &nome)
{
    QStringList r;
    for (const rpt::PageItem *i : p.named(nome))
        r << i->text;
    return r;
}

} // namespace

// Qt Test runs init() before and cleanup() after each private slot, so rows, reference month and
// captured notices do not pass from one test to the next.
class TestRelOuvidoria : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void registerBlocks();
    void registerWithoutHolders();
    void dpvatWithTheOmbudsmanOfTheMonth();
    void dpvatOutsideEveryValidity();
    void dpvatRefusesTwoValidOmbudsmen();
    void dpvatWithoutProcess();
    void bothAsPdf();

private:
    // Declared before the module: members are destroyed in reverse order, so the database outlives
    // it even without cleanup().
    std::unique_ptr<vek::test::TestDb> db;
    std::unique_ptr<TdmProcessaOuvidoria> modulo;
    // Notices the reports raised, each with its kind as prefix, such as "mensagem: Relatório sem
    // informações."
    QStringList avisos;
};

void TestRelOuvidoria::init()
{
    db = std::make_unique<vek::test::TestDb>();
    db->exec(vek::test::EmpresasOuvidoria);
    db->exec(vek::test::ProcessoOuvidoria);
    // A plain pointer into the connection db owns. It has to be set before the module is created
    // and cleared before db is released.
    ConexaoBase = &db->connection();
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2009, 6, 1)});
    modulo = std::make_unique<TdmProcessaOuvidoria>();
    avisos.clear();
    // The handler turns notices into text the tests can compare. It captures this, so cleanup()
    // takes it out again.
    DefineAvisoRelatorio([this](const QString &texto, TTipoAviso tipo) {
        avisos << (tipo == TTipoAviso::Mensagem ? "mensagem: " : "informação: ") + texto;
    });
}

// Undoes init() backwards: the module goes while the connection still exists, and the global
// pointer is cleared before the database it points into is destroyed.
void TestRelOuvidoria::cleanup()
{
    DefineAvisoRelatorio(nullptr);
    modulo.reset();
    ConexaoBase = nullptr;
    db.reset();
}

void TestRelOuvidoria::registerBlocks()
{
    db->exec(Registro);
    vek::test::PreviewRecorder recorder;
    // With true the report goes to the preview, where the recorder picks up the document;
    // bothAsPdf() passes false and gets a file instead.
    ImprimeRelCadOuvidoria(true);
    QVERIFY(avisos.isEmpty());
    QCOMPARE(recorder.documents.size(), 1);
    const rpt::Document &doc = recorder.documents.first();
    QCOMPARE(doc.pageCount(), 1);
    const rpt::Page &p = doc.pages.first();
    QCOMPARE(p.text("lblTitulo"), QString("Relatório do Cadastro das Ouvidorias"));
    QCOMPARE(p.text("lblEntNome"), QString("01234 - Seguradora Teste"));
    QVERIFY(!p.item("lblEmpresa"));
    QCOMPARE(p.text("lblEntCodigo"), QString("01234"));
    QCOMPARE(p.text("lblMesFormat"), QString("06/2009"));
    QCOMPARE(p.text("dbProcesso"), QString("15414.000001/2009-10"));
    QCOMPARE(p.text("dbCartaGabinete"), QString("00123/09"));
    QCOMPARE(p.text("dbDataRec"), QString("02/03/2009"));

    // The current holder first; Ana's May mark was stale, and May's row is hers.
    QCOMPARE(textos(p, "dbNome"), QStringList({"Bruno Lima", "Ana Souza", "Carla Dias"}));
    QCOMPARE(textos(p, "dbAtual"), QStringList({"Sim", "Não", "Não"}));
    // Ana's May row and Bruno's June row both start with OUVATUAL -1. The table is counted as well
    // because a page could print "Não" and still leave the old mark stored; the count spans all
    // months.
    QCOMPARE(db->connection().scalar("SELECT COUNT(*) FROM Ouvidorias WHERE OUVATUAL <> 0").toInt(), 1);
    QCOMPARE(textos(p, "dbCPFCNPJ"), QStringList({"111.444.777-35", "529.982.247-25", "123.456.789-09"}));
    QCOMPARE(textos(p, "dbTipo"), QStringList({"PRÓPRIA", "PRÓPRIA", "COLETIVA"}));
    QCOMPARE(textos(p, "dbCargo"), QStringList({"Ouvidor", "", ""})); // the others have none
    QCOMPARE(textos(p, "dbAcumulaCargo"), QStringList({"Sim", "Não", "Não"}));
        // Ana and Carla have NULL here, which must give an empty item and not drop their block.
        QCOMPARE(textos(p, "dbRua"), QStringList({"Rua da Quitanda 86", "", ""}));
    QCOMPARE(textos(p, "dbCxCidade"), QStringList({"Rio de Janeiro", "", ""}));
    QCOMPARE(textos(p, "dbSite"), QStringList({"www.seguradora.exemplo", "", ""}));
    // Area code and number are joined: '21' and '5551234' give "(21)5551234".
    QCOMPARE(textos(p, "dbTel1"), QStringList({"(21)5551234", "(21)5550001", "(11)30001000"}));
    // Carla's second area code is an empty string, so her number stands without parentheses. The
    // other two have neither part and print nothing, not "()".
    QCOMPARE(textos(p, "dbTel2"), QStringList({"", "", "5559999"}));
    QCOMPARE(textos(p, "dbCanalEmail"), QStringList({"X", "", ""}));
    QCOMPARE(textos(p, "dbCanalTel1"), QStringList({"X", "", ""}));
    // Bruno has a fax number but no fax channel marked in the fixture, so the mark must not be
    // derived from the contact being filled in.
    QCOMPARE(textos(p, "dbCanalFax"), QStringList(3, ""));
    QCOMPARE(textos(p, "lblCanalCartaCxPostal"), QStringList(3, "Carta - Caixa Postal"));

    // Blocks follow each other below the process band.
    const QList<const rpt::PageItem *> nomes = p.named("dbNome");
    // A smaller top is higher on the page. Indexing up to 2 is in range because the comparison of
    // dbNome above already required three names.
    QVERIFY(p.item("dbProcesso")->rect.top() < nomes[0]->rect.top());
    QVERIFY(nomes[0]->rect.top() < nomes[1]->rect.top() && nomes[1]->rect.top() < nomes[2]->rect.top());
    const QList<const rpt::PageItem *> marcas = p.named("dbCanalEmail");
    // Testing the centre ties the X to its box without demanding that the whole text rectangle fit
    // inside it.
    QVERIFY(p.item("shpCanalEmail")->rect.contains(marcas[0]->rect.center()));
}

// init() loads a process but no holder, so this shows that a process alone does not produce a
// page: one notice is raised and no document reaches the preview.
void TestRelOuvidoria::registerWithoutHolders()
{
    vek::test::PreviewRecorder recorder;
    ImprimeRelCadOuvidoria(true);
    QCOMPARE(avisos, QStringList{"mensagem: Relatório sem informações."});
    QVERIFY(recorder.documents.isEmpty());
}

void TestRelOuvidoria::dpvatWithTheOmbudsmanOfTheMonth()
{
    db->exec(ProcessoDPVAT);
    TRptCadOuvDPVAT rel;
    // Builds the document directly, without preview or printer. The ombudsman's data comes from
    // the row init() loaded, the process from ProcessoDPVAT.
    const rpt::Document doc = rel.Documento();
    QCOMPARE(doc.pageCount(), 1);
    const rpt::Page &p = doc.pages.first();
    QCOMPARE(p.text("lblTitulo"), QString("Quadro 1 - Dados Cadastrais - Ouvidoria DPVAT"));
    // The company code is printed with its last digit split off: 01234 becomes 0123-4.
    QCOMPARE(p.text("lblEntCodigoPrinc"), QString("0123-4"));
    QCOMPARE(p.text("dbProcesso"), QString("15414.000009/2005-11"));
    QCOMPARE(p.text("dbCartaGabinete"), QString("00009/05"));
    QCOMPARE(p.text("dbData"), QString("01/12/2005"));
    QCOMPARE(p.text("lblDadosOuvidoria"), QString("Dados da Ouvidoria"));
    QCOMPARE(p.text("dbNome"), QString("OUVIDORIA DO CONSÓRCIO DPVAT"));
    QCOMPARE(p.text("dbUF"), QString("RJ"));
    QCOMPARE(p.text("dbDDD"), QString("21"));
    QCOMPARE(p.text("dbTelefone"), QString("30000000"));
    QCOMPARE(p.text("dbSite"), QString("www.ouvidoriadpvat.exemplo"));
    // All texts are joined before searching, so the number would be found whatever item carried
    // it.
    QVERIFY(!doc.texts().join(' ').contains("15414.000001/2005-11")); // the ombudsman's own process is not printed
}

void TestRelOuvidoria::dpvatOutsideEveryValidity()
{
    db->exec(ProcessoDPVAT);
    // Moves the start of validity past the reference month, June 2009, so no row applies. The
    // process and the labels must still print, with the ombudsman's values blank.
    db->exec("UPDATE OuvidoriaDPVAT SET OvdInicioVigencia = '2010-01-01'");
    TRptCadOuvDPVAT rel;
    // The page is copied, so the checks below do not depend on how long the document returned by
    // Documento() lives.
    const rpt::Page p = rel.Documento().pages.first();
    QCOMPARE(p.text("dbProcesso"), QString("15414.000009/2005-11"));
    QCOMPARE(p.text("lblNome"), QString("Nome:"));
    QCOMPARE(p.text("dbNome"), QString());
    QCOMPARE(p.text("dbSite"), QString());
}

// Which of two valid rows would be printed is a guess: the report refuses.
void TestRelOuvidoria::dpvatRefusesTwoValidOmbudsmen()
{
    db->exec(ProcessoDPVAT);
    // Runs from January to December 2009 and so overlaps the fixture's row in June 2009.
    db->exec("INSERT INTO OuvidoriaDPVAT (Ovdid, OvdNome, OvdInicioVigencia, OvdFimVigencia) "
             "VALUES (2, 'Outro', '2009-01-01', '2009-12-01')");
    vek::test::PreviewRecorder recorder;
    try {
        ImprimeCadOuvDPVAT(true);
        // Reached when no exception came; QFAIL then ends the test as failed.
        QFAIL("printed");
    } catch (const EVekError &e) {
        QCOMPARE(e.message(), QString("Há mais de um ouvidor DPVAT vigente em 06/2009 na tabela OuvidoriaDPVAT: não é "
                                      "possível saber qual imprimir."));
    }
    // The refusal has to come before anything is shown, not after a page with one of the two.
    QVERIFY(recorder.documents.isEmpty());
    // A month where only one is valid prints.
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2010, 1, 1)});
    // January 2010 lies after the second row's end, 2009-12-01, which leaves the fixture's row
    // alone in force. Company rows are stored by month, so the new month gets its own.
    db->exec("INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2010-01-01', 'Seguradora Teste')");
    TRptCadOuvDPVAT rel;
    QCOMPARE(rel.Documento().pages.first().text("dbNome"), QString("OUVIDORIA DO CONSÓRCIO DPVAT"));
}

// The reverse of dpvatOutsideEveryValidity(): here the ombudsman is valid but the process is
// absent, and the report gives a notice instead of a page with blanks.
void TestRelOuvidoria::dpvatWithoutProcess()
{
    vek::test::PreviewRecorder recorder;
    ImprimeCadOuvDPVAT(true);
    QCOMPARE(avisos, QStringList{"informação: Não foram preenchidas informações sobre Quadro 1 - Dados Cadastrais - "
                                 "Cadastro de Ouvidoria DPVAT."});
    QVERIFY(recorder.documents.isEmpty());
}

void TestRelOuvidoria::bothAsPdf()
{
    db->exec(Registro);
    db->exec(ProcessoDPVAT);
    QTemporaryDir dir;
    // The printer is shared beyond this test, so its output name is restored even when a failed
    // check returns early. Declared after dir, the guard runs before the directory is removed.
    const auto restaura = qScopeGuard([] { rpt::currentPrinter().setOutputFileName(QString()); });
    rpt::currentPrinter().setOutputFileName(dir.filePath("impressos.pdf"));
    {
        vek::test::DialogScript script;
        // The file names are used up in this order, so the register must be printed before the
        // DPVAT report.
        script.saveFile(dir.filePath("cadastro.pdf")).saveFile(dir.filePath("dpvat.pdf"));
        ImprimeRelCadOuvidoria(false);
        ImprimeCadOuvDPVAT(false);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }

    const QString cadastro = vek::test::pdfText(dir.filePath("cadastro.pdf"));
    QVERIFY2(cadastro.contains("Relatório do Cadastro das Ouvidorias"), qPrintable(cadastro));
    QVERIFY(cadastro.contains("15414.000001/2009-10"));
    QVERIFY(cadastro.contains("Bruno Lima"));
    QVERIFY(cadastro.contains("Canais de acesso:"));
    QVERIFY(cadastro.contains("(21)5551234"));
    // If Carla were absent, indexOf would give -1 and the comparison would fail, so this checks
    // her presence as well as the order.
    QVERIFY(cadastro.indexOf("Bruno Lima") < cadastro.indexOf("Carla Dias"));
    const QString dpvat = vek::test::pdfText(dir.filePath("dpvat.pdf"));
    QVERIFY2(dpvat.contains("Quadro 1 - Dados Cadastrais - Ouvidoria DPVAT"), qPrintable(dpvat));
    QVERIFY(dpvat.contains("OUVIDORIA DO CONSÓRCIO DPVAT"));
    QVERIFY(dpvat.contains("15414.000009/2005-11"));
}

QTEST_MAIN(TestRelOuvidoria)
#include "tst_relouvidoria.moc"
