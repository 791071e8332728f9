// The reinsurer register and the claims provisions with reinsurers over the
// sample company in May 2010: the register of the occasional reinsurers and
// of those without kind, with no kind text, its ratings, currency and dashed
// code; the register of every kind with the kinds' names or "Seguradora";
// the foreign and admitted reinsurers with their brackets, totals and
// guarantees (one without any prints 0,00); the local ones with zeros where no
// bracket was filled; the messages; the menu item printing at once; quadro
// 134 to PDF.

#include "app/Princ.h"
#include "frame/Global.h"
#include "platform/report/Output.h"
#include "reinsurance/RelResseguradoras.h"
#include "reports/Relatorios.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/PageTexts.h"
#include "support/PdfText.h"
#include "support/PreviewRecorder.h"
#include "support/QuadrosImpressos.h"
#include "support/ReferenciaRelatorio.h"

#include <QAction>
#include <QPrinter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace rpt = vek::report;
using vek::test::itemTexts;

namespace {

// Reinsurer 7 of the register has no kind; 3 is a local one without brackets.
const char *const SemTipoELocal = R"(
    INSERT INTO OperacaoResseguradoras (ENTCODIGO, MRFMESANO, RSGID, RSSID) VALUES
        ('05432', '2010-05-01', 7, 7), ('05432', '2010-05-01', 3, 3);
)";

// Puts the sample database, company 05432 and a month in place for one test. previaDosQuadros
// takes just the quadro numbers, so a test builds one of these before asking for a preview and
// keeps it alive until its checks are done. avisos holds the messages raised meanwhile; an empty
// list means that the report came out without one.
class Amostra : public vek::test::ReferenciaRelatorio {
public:
    // linhas is extra SQL added to the sample's own rows; with the defaults a test sees the sample
    // as it is in May 2010.
    explicit Amostra(const QString &linhas = {}, QDate mes = QDate(2010, 5, 1))
        : ReferenciaRelatorio(vek::test::TestDb::WithSample, linhas, QStringLiteral("05432"), mes, 2)
    {
    }
};

// The texts of the items of that name that printed something.
QStringList Preenchidos(const rpt::Document &doc, const char *nome)
{
    // An item that printed nothing still gives an entry, an empty one. QString() equals an empty
    // string whether null or not, so {"", "Seguradora"} comes back as {"Seguradora"}.
    QStringList textos = itemTexts(doc, QString::fromLatin1(nome));
    textos.removeAll(QString());
    return textos;
}

} // namespace

// Each slot sets up its own data, so none depends on what another left behind. The checks read the
// printed items by name and in print order: entry 0 of one list and entry 0 of the next belong
// together as long as every block prints that item, which is why blanks are kept in most expected
// lists.
class TestRelResseguradoras : public QObject {
    Q_OBJECT
private slots:
    void eventuais();
    void todosOsTipos();
    void provisoesEstrangeiras();
    void provisoesLocais();
    void somasDeTrezeDigitos();
    void resseguradoraComSuasGarantias();
    // Qt Test calls this slot first and then runs the slot of the same name once for each row it
    // added.
    void blocoContinuadoSobSeuNome_data();
    void blocoContinuadoSobSeuNome();
    void nadaPreenchido();
    void itemDoMenu();
    void estrangeirasEmPdf();
};

// Quadro 125 over the sample plus reinsurers 7 and 3. Of the two added rows just 7, which has no
// kind, may join the occasional one; 3 is local and its absence from the names proves the filter.
void TestRelResseguradoras::eventuais()
{
    Amostra ref(QString::fromUtf8(SemTipoELocal));
    const rpt::Document doc = vek::test::previaDosQuadros({"125"});
    QCOMPARE(ref.avisos, QStringList());
    QVERIFY(!doc.pages.isEmpty());
    QCOMPARE(doc.pages.first().text("lblTitulo"), QString("Resseguradoras Eventuais"));
    QCOMPARE(itemTexts(doc, "dbrsgNome"), QStringList({"Baltic Occasional Re AG", "Companhia Paulista de Seguros"}));
    // The occasional reinsurer has no code, so its field stays blank and lblCodigoVazio prints the
    // dashes in its place. That label gives a single entry because the block of 01007 doesn't
    // print it.
    QCOMPARE(itemTexts(doc, "dbrsgCodigo"), QStringList({"", "01007"}));
    QCOMPARE(itemTexts(doc, "lblCodigoVazio"), QStringList{"-----"});
    // Reinsurer 7 has no currency, country or net worth here: its second entries must be blank,
    // not zero and not carried over from the block above.
    QCOMPARE(itemTexts(doc, "dbmoeDescricao"), QStringList({"Euro", ""}));
    QCOMPARE(itemTexts(doc, "dbNomePais"), QStringList({"Alemanha", ""}));
    QCOMPARE(itemTexts(doc, "dbrsgPatrimonioLiquido"), QStringList({"850.000.000,00", ""}));
    QCOMPARE(itemTexts(doc, "dbVinculo"), QStringList({"Não", "Não"}));
    // No kind text at all.
    QCOMPARE(itemTexts(doc, "dbTipo"), QStringList());
    // dbTipo must not be printed at all, while lblTipoAux may be there as long as it is blank,
    // hence the filter on this one alone.
    QCOMPARE(Preenchidos(doc, "lblTipoAux"), QStringList());
    QVERIFY(!itemTexts(doc, "lblTipo").contains("Tipo:"));
    // The ratings of the occasional one, by agency name.
    QCOMPARE(itemTexts(doc, "dbagrNome"),
             QStringList({"Agência de Classificação Leste", "Agência de Classificação Norte"}));
    // Entries pair up with the agency names above: Leste gave Aa3 on 10/02/2010, Norte gave AA- on
    // 15/03/2010. A change of sort order has to move the three lists together.
    QCOMPARE(itemTexts(doc, "dbrarRating"), QStringList({"Aa3", "AA-"}));
    QCOMPARE(itemTexts(doc, "dbrarExpedicaoRelatorio"), QStringList({"10/02/2010", "15/03/2010"}));
}

// Quadro 132 over the same rows as quadro 125, now with no filter by kind: the sample's five
// reinsurers and the two added ones make seven, sorted by name.
void TestRelResseguradoras::todosOsTipos()
{
    Amostra ref(QString::fromUtf8(SemTipoELocal));
    const rpt::Document doc = vek::test::previaDosQuadros({"132"});
    QCOMPARE(ref.avisos, QStringList());
    QVERIFY(!doc.pages.isEmpty());
    QCOMPARE(doc.pages.first().text("lblTitulo"), QString("Resseguradoras"));
    QCOMPARE(itemTexts(doc, "dbrsgNome"),
             QStringList({"Atlântica Resseguros S.A.", "Baltic Occasional Re AG", "Companhia Paulista de Seguros",
                          "Concentração - Seguro Saúde", "Nordic Reinsurance Ltd.", "Resseguradora Nacional S.A.",
                          "Seguradora Horizonte S.A."}));
    // The third entry is blank because Companhia Paulista de Seguros has no kind; the last one,
    // "Seguradora", is the name of a real kind.
    QCOMPARE(itemTexts(doc, "dbTipo"),
             QStringList({"Resseguradora Admitida", "Resseguradora Eventual", "", "Resseguradora Local",
                          "Resseguradora Admitida", "Resseguradora Local", "Seguradora"}));
    // The one filled fallback label belongs to the reinsurer without kind. A second entry would
    // mean that the label also prints where dbTipo already names the kind.
    QCOMPARE(Preenchidos(doc, "lblTipoAux"), QStringList{"Seguradora"});
    // Just the occasional reinsurer has ratings in the sample, so the other six blocks must add no
    // agency line.
    QCOMPARE(itemTexts(doc, "dbagrNome").size(), 2);
}

// Quadro 134 takes the admitted and the occasional reinsurers together. They don't come in name
// order: Nordic stands before Baltic, as its number 4 comes before 900001.
void TestRelResseguradoras::provisoesEstrangeiras()
{
    Amostra ref;
    const rpt::Document doc = vek::test::previaDosQuadros({"134"});
    QCOMPARE(ref.avisos, QStringList());
    QVERIFY(!doc.pages.isEmpty());
    QCOMPARE(doc.pages.first().text("lblTitulo"), QString("Provisão de Sinistros - Resseguradoras Estrangeira"));
    QCOMPARE(itemTexts(doc, "dbNOMERESSEGURADORA"),
             QStringList({"Atlântica Resseguros S.A.", "Nordic Reinsurance Ltd.", "Baltic Occasional Re AG"}));
    QCOMPARE(itemTexts(doc, "dbpreSemGarantia1"), QStringList({"25.000,00", "0,00", "8.000,00"}));
    // The total adds the brackets and leaves the guarantees out: 25.000 + 10.000 + 5.000 = 40.000
    // for the first, 8.000 + 2.500 + 300 = 10.800 for the last, whose deposit of 5.000 is not in
    // it.
    QCOMPARE(itemTexts(doc, "dbTotal"), QStringList({"40.000,00", "0,00", "10.800,00"}));
    QCOMPARE(itemTexts(doc, "dbCartasCredito"), QStringList({"12.000,00", "0,00", "0,00"}));
    QCOMPARE(itemTexts(doc, "dbDepositos"), QStringList({"0,00", "0,00", "5.000,00"}));
    // One letter of credit (of the first) and one deposit (of the last), each under its caption.
    QCOMPARE(itemTexts(doc, "lblTituloCartas"), QStringList{"Garantia - Cartas de Crédito"});
    // The guarantee lines have one entry each, with no blanks for the other reinsurers, so they
    // can't be matched by position with the names above.
    QCOMPARE(itemTexts(doc, "cardbprcVinculo"), QStringList{"CC-2010/001"});
    QCOMPARE(itemTexts(doc, "cardbprcValor"), QStringList{"12.000,00"});
    QCOMPARE(itemTexts(doc, "cardbprcEmissao"), QStringList{"04/01/2010"});
    QCOMPARE(itemTexts(doc, "lblTituloDepositos"), QStringList{"Garantia - Depósitos"});
    QCOMPARE(itemTexts(doc, "depdbprcAgencia"), QStringList{"Paulista"});
    QCOMPARE(itemTexts(doc, "depdbprcValor"), QStringList{"5.000,00"});
}

// Quadro 135 needs the added reinsurer 3, a local one with no bracket filled, to show that empty
// brackets print as 0,00 instead of blank. Reinsurer 7 is added too and must stay out, as it has
// no kind.
void TestRelResseguradoras::provisoesLocais()
{
    Amostra ref(QString::fromUtf8(SemTipoELocal));
    const rpt::Document doc = vek::test::previaDosQuadros({"135"});
    QCOMPARE(ref.avisos, QStringList());
    QVERIFY(!doc.pages.isEmpty());
    QCOMPARE(doc.pages.first().text("lblTitulo"), QString("Provisão de Sinistros - Resseguradoras Locais"));
    QCOMPARE(doc.pages.first().text("lblpreSemGarantia1"), QString("até 31 dias"));
    QCOMPARE(itemTexts(doc, "dbRSSNOME"), QStringList({"Concentração - Seguro Saúde", "Resseguradora Nacional S.A."}));
    QCOMPARE(itemTexts(doc, "dbpreSemGarantia1"), QStringList({"0,00", "15.000,00"}));
    QCOMPARE(itemTexts(doc, "dbpreSemGarantia61"), QStringList({"0,00", "0,00"}));
    QCOMPARE(itemTexts(doc, "dbpreSemGarantia181"), QStringList({"0,00", "1.200,50"}));
    // The sum for Resseguradora Nacional is 15.000,00 + 1.200,50 plus 4.000,00 in brackets that
    // are not checked one by one here.
    QCOMPARE(itemTexts(doc, "dbTotal"), QStringList({"0,00", "20.200,50"}));
}

// Bands and guarantees at the field's width: each sum prints to the cent.
void TestRelResseguradoras::somasDeTrezeDigitos()
{
    // Two brackets of 8765432109876.54 make 17530864219753.08 and three letters of
    // -7654321098765.43 make -22962963296296.29. Both sums have 16 significant digits, one more
    // than a double is sure to keep, so adding them as doubles could lose the cent.
    Amostra ref("UPDATE OperacaoResseguradoras SET preSemGarantia1 = 8765432109876.54, "
                "preSemGarantia31 = 8765432109876.54 WHERE ENTCODIGO = '05432' AND MRFMESANO = '2010-05-01' "
                "AND RSGID = 4;"
                "INSERT INTO ProvisoesGarantidas (MRFMESANO, ENTCODIGO, RSGID, PRCID, PRCVALOR, PRCTIPO) VALUES "
                "('2010-05-01', '05432', 4, 90, -7654321098765.43, 'C'), ('2010-05-01', '05432', 4, 91, "
                "-7654321098765.43, 'C'), ('2010-05-01', '05432', 4, 92, -7654321098765.43, 'C');");
    const rpt::Document doc = vek::test::previaDosQuadros({"134"});
    // Entry 1 is Nordic, reinsurer 4, which the rows above changed; this check ties the two below
    // to it. value() gives an empty text when the list is too short, so a missing block fails the
    // comparison and doesn't crash.
    QCOMPARE(itemTexts(doc, "dbNOMERESSEGURADORA").value(1), QString("Nordic Reinsurance Ltd."));
    QCOMPARE(itemTexts(doc, "dbTotal").value(1), QString("17.530.864.219.753,08"));
    QCOMPARE(itemTexts(doc, "dbCartasCredito").value(1), QString("-22.962.963.296.296,29"));
}

void TestRelResseguradoras::resseguradoraComSuasGarantias()
{
    // The first reinsurer's letters of credit growing one by one, until the
    // last one's block has stood at the foot of a page: a reinsurer's block
    // never ends a page above its guarantees, whose caption follows it there.
    Amostra ref;
    // Turns true once a preview has gone past one page. Without it the loop could pass with no
    // page break ever reached.
    bool segundaPagina = false;
    // Starts at 2 because the sample already holds one letter for this reinsurer. The rows pile up
    // in the same database, so after each insert the number of letters equals cartas.
    for (int cartas = 2; cartas <= 16; ++cartas) {
        // Numbering from 102 up keeps the new guarantees clear of the sample's.
        ref.db.exec(QStringLiteral("INSERT INTO ProvisoesGarantidas (MRFMESANO, ENTCODIGO, RSGID, PRCID, BNCID, PRCVALOR, "
                                   "MOECODIGO, PRCTIPO) VALUES ('2010-05-01', '05432', 2, %1, 1, 1000, 'USD', 'C');")
                        .arg(100 + cartas));
        const rpt::Document doc = vek::test::previaDosQuadros({"134"});
        QCOMPARE(itemTexts(doc, "cardbprcValor").size(), cartas);
        segundaPagina = segundaPagina || doc.pages.size() > 1;
        for (const rpt::Page &p : doc.pages)
            for (const rpt::PageItem *r : p.named(QStringLiteral("dbNOMERESSEGURADORA"))) {
                if (r->text == QLatin1String("Nordic Reinsurance Ltd.")) // no guarantee
                    continue;
                bool garantia = false;
                // Captions count when they stand lower on the same page than the name, whichever
                // of the two kinds they are. A name left alone at the foot of a page finds none
                // and fails, even if its caption opens the next page.
                for (const char *titulo : {"lblTituloCartas", "lblTituloDepositos"})
                    for (const rpt::PageItem *t : p.named(QLatin1String(titulo)))
                        garantia = garantia || t->rect.top() > r->rect.top();
                QVERIFY2(garantia, qPrintable(QStringLiteral("%1 cartas, página %2: %3 sem as garantias")
                                                  .arg(cartas).arg(p.number).arg(r->text)));
            }
    }
    QVERIFY(segundaPagina);
}

// Each row names a quadro, the item with the reinsurer's name and the item that prints the marks
// which the test stores with its letters and ratings.
void TestRelResseguradoras::blocoContinuadoSobSeuNome_data()
{
    QTest::addColumn<QStringList>("quadro");
    QTest::addColumn<QString>("nome");  // the item that names the reinsurer
    QTest::addColumn<QString>("linha"); // a row of its block, "T<reinsurer>-<k>"
    // The letters carry their mark in PRCVINCULO, the ratings of the next row in rarModificadores;
    // both are free texts that the reports print as stored.
    QTest::newRow("134: cartas de crédito") << QStringList{"134"} << "dbNOMERESSEGURADORA" << "cardbprcVinculo";
    QTest::newRow("132: ratings") << QStringList{"132"} << "dbrsgNome" << "dbrarModificadores";
}

void TestRelResseguradoras::blocoContinuadoSobSeuNome()
{
    // Occasional reinsurers "Resseguradora Teste 12", 11... added one by one,
    // each before the ones already there (so that the page ends fall
    // elsewhere in every layout), with one or two letters of credit and one
    // to three ratings each: on every page each letter and rating stands
    // under its own reinsurer's name, also where it goes on from the page
    // before.
    QFETCH(QStringList, quadro);
    QFETCH(QString, nome);
    QFETCH(QString, linha);
    Amostra ref;
    // Counts the pages that open with a reinsurer already named on the page before.
    int continuados = 0;
    for (int n = 12; n >= 1; --n) {
        // The register's number is 900000 plus the occasional one's own rseID, as with the
        // sample's 900001 and 1. For n = 12 that gives 900022 and 22.
        const int rsg = 900010 + n;
        // The number in the name is padded to two digits so that "02" sorts before "10" and the
        // mark can be cut at a fixed place. The marker %1 occurs twice and a single arg() fills
        // both.
        QString sql = QStringLiteral("INSERT INTO RessegEventuais (entCodigo, rseID, rseNome, trsCodigo) "
                                     "VALUES ('05432', %1, 'Resseguradora Teste %2', 'E');"
                                     "INSERT INTO OperacaoResseguradoras (ENTCODIGO, MRFMESANO, RSGID, ENTCODIGORSGEVENT, RSEID) "
                                     "VALUES ('05432', '2010-05-01', %3, '05432', %1);")
                          .arg(10 + n)
                          .arg(n, 2, 10, QLatin1Char('0'))
                          .arg(rsg);
        for (int k = 1; k <= 3; ++k) {
            const QString marca = QStringLiteral("T%1-%2").arg(n, 2, 10, QLatin1Char('0')).arg(k);
            // An even n gets one letter, an odd n two. PRCID moves by 3 for each n, so the numbers
            // never meet: 537 for n = 12, 534 and 535 for n = 11.
            if (k <= 1 + n % 2)
                sql += QStringLiteral("INSERT INTO ProvisoesGarantidas (MRFMESANO, ENTCODIGO, RSGID, PRCID, BNCID, PRCVALOR, "
                                      "MOECODIGO, PRCVINCULO, PRCTIPO) VALUES ('2010-05-01', '05432', %1, %2, 1, 1000, "
                                      "'USD', '%3', 'C');")
                           .arg(rsg)
                           .arg(500 + 3 * n + k)
                           .arg(marca);
            // One to three ratings by the remainder of n: 12 gets one, 11 three, 10 two. k also
            // serves as the agency, so no reinsurer has the same agency twice.
            if (k <= 1 + n % 3)
                sql += QStringLiteral("INSERT INTO ResseguradorasAgenciasRating (entCodigo, mrfMesAno, rsgID, agrID, "
                                      "rarRating, rarModificadores) VALUES ('05432', '2010-05-01', %1, %2, 'AA', '%3');")
                           .arg(rsg)
                           .arg(k)
                           .arg(marca);
        }
        ref.db.exec(sql);
        // The first five reinsurers are inserted without a preview. From n = 7 on there are six or
        // more, enough for the second page that is required below.
        if (n > 7)
            continue;
        const rpt::Document doc = vek::test::previaDosQuadros(quadro);
        QVERIFY(doc.pageCount() > 1);
        QStringList anteriores; // the reinsurers named on the page before
        for (const rpt::Page &p : doc.pages) {
            // Names and rows come as two lists and are merged by height to read the page from top
            // to bottom. Names go in first and the sort is stable, so a name at the same height as
            // a row still comes before it.
            QList<const rpt::PageItem *> itens = p.named(nome) + p.named(linha);
            std::stable_sort(itens.begin(), itens.end(),
                             [](const auto *a, const auto *b) { return a->rect.top() < b->rect.top(); });
            // Starts empty on every page. A block that goes on without its name being printed
            // again leaves it empty, and the first row of that block fails.
            QString acima;
            QStringList nomeados;
            for (const rpt::PageItem *i : itens) {
                if (i->name == nome) {
                    nomeados << (acima = i->text);
                    continue;
                }
                if (!i->text.startsWith(QLatin1Char('T')))
                    continue; // the sample's own
                // The owner is read from the mark itself: "T07-2" gives "07" and so "Resseguradora
                // Teste 07".
                const QString dono = QStringLiteral("Resseguradora Teste ") + i->text.mid(1, 2);
                QVERIFY2(acima == dono, qPrintable(QStringLiteral("%1 resseguradoras, página %2: %3 sob \"%4\"")
                                                       .arg(n).arg(p.number).arg(i->text, acima)));
            }
            // The condition adds 1 or 0. Just the first name of the page matters, as a block
            // carried over can stand nowhere else.
            continuados += !nomeados.isEmpty() && anteriores.contains(nomeados.first());
            anteriores = nomeados;
        }
    }
    // Proves that a block did go on to another page at least once, in whichever quadro the row
    // prints; otherwise the checks above would say nothing about that case.
    QVERIFY(continuados > 0);
}

// In January 2010 the company has no reinsurers, so each routine must leave its own message and
// show no preview. The messages are compared as one list, in the order of the four calls.
void TestRelResseguradoras::nadaPreenchido()
{
    Amostra ref({}, QDate(2010, 1, 1));
    vek::test::PreviewRecorder gravador;
    ImprimeRelatRsg(false, true);
    ImprimeRelatRsg(true, true);
    ImprimeRelatProvSinistros(true);
    ImprimeRelatProvSinistrosLoc(true);
    QVERIFY(gravador.documents.isEmpty());
    QCOMPARE(ref.avisos,
             QStringList({"Não foram preenchidas informações sobre Resseguradoras Eventuais.",
                          "Não foram preenchidas informações sobre Resseguradoras.",
                          "Não foram preenchidas informações sobre Provisão de Sinistros - Resseguradoras Estrangeira.",
                          "Não foram preenchidas informações sobre Provisão de Sinistros - Resseguradoras Locais."}));
}

// Uses the main window with another company and month instead of Amostra, as it goes through the
// menu item itself.
void TestRelResseguradoras::itemDoMenu()
{
    // The occasional reinsurer of the sample reinsurer, printed at once.
    const auto fx = vek::test::MainWindowFixture::withSample(QStringLiteral("30015"), QDate(2009, 1, 1));
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("eventuais.pdf");
    // The printer is shared by the whole program, so its file name is cleared however the test
    // ends, also when a check returns early. Being declared after dir, the guard runs before the
    // folder is deleted.
    const auto restaura = qScopeGuard([] { rpt::currentPrinter().setOutputFileName(QString()); });
    rpt::currentPrinter().setOutputFileName(arquivo);
    QAction *item = fx->principal().ItemMenu("Cadastroderesseguradoraseventuais1");
    QVERIFY(item && item->isEnabled());
    QVERIFY(fx->principal().ItemMenu("Resseguradoras1")->isVisible());
    {
        vek::test::PreviewRecorder gravador;
        vek::test::DialogScript script;
        // The answer to the save dialog has to be lined up before trigger(), which returns after
        // the dialog has been dealt with.
        script.saveFile(arquivo);
        item->trigger();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        // An empty recorder shows that the item printed without passing through a preview.
        QVERIFY(gravador.documents.isEmpty());
    }
    const QString falta = vek::test::pdfLinesInOrder(arquivo, {"Código: ----- Nome: Andes Occasional Re S.A.",
                                                               "País de Origem: Argentina Moeda do Patrimônio Líquido: "
                                                               "Dólar dos Estados Unidos"});
    QVERIFY2(falta.isEmpty(), qPrintable(falta));
}

void TestRelResseguradoras::estrangeirasEmPdf()
{
    Amostra ref;
    // Filled by quadrosEmPdf with what was left undone; it is checked before the lines, which mean
    // little when the printing didn't get to its end.
    QString pendente;
    const QStringList linhas = vek::test::quadrosEmPdf({"134"}, pendente);
    QVERIFY2(pendente.isEmpty(), qPrintable(pendente));
    QCOMPARE(ref.avisos, QStringList());
    // Gives back what it did not find in this order, so an empty text is success. Each row of
    // amounts holds six brackets and the total: 8.000 + 0 + 2.500 + 0 + 0 + 300 = 10.800.
    const QString falta = vek::test::linesInOrder(
        linhas, {"Provisão de Sinistros - Resseguradoras Estrangeira", "Resseguradora: Atlântica Resseguros S.A.",
                  "Sem Garantia (dias)", "até 30: 31 a 60: 61 a 90: 91 a 120: 121 a 180: Acima de 180: Total:",
                  "25.000,00 10.000,00 5.000,00 0,00 0,00 0,00 40.000,00",
                  "Garantia - Carta de Crédito: 12.000,00 Garantia - Depósito: 0,00", "Garantia - Cartas de Crédito",
                  "Número da Carta de Crédito: CC-2010/001",
                  "Agência: Centro Número da Agência: 0001", "Emissão: 04/01/2010 Vencimento: 03/01/2011", "Resseguradora: Nordic Reinsurance Ltd.",
                  "0,00 0,00 0,00 0,00 0,00 0,00 0,00", "Resseguradora: Baltic Occasional Re AG",
                  "8.000,00 0,00 2.500,00 0,00 0,00 300,00 10.800,00",
                  "Garantia - Carta de Crédito: 0,00 Garantia - Depósito: 5.000,00", "Garantia - Depósitos",
                  "Agência: Paulista Número da Agência: 0233", "Valor: 5.000,00 Moeda: €"});
    QVERIFY2(falta.isEmpty(), qPrintable(falta));
}

// The class is declared in a .cpp file, so the moc output has to be included after it; without
// that its slots would not be linked in.
QTEST_MAIN(TestRelResseguradoras)
#include "tst_relresseguradoras.moc"
