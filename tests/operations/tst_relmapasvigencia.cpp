// The printed maps by term of cover in both generations: only the lines with
// maps, one block per field ordered by its title, figures with thousands and
// two decimals, an empty figure blank while the totals count it 0, the
// message when nothing valid is filled (whichever line holds the maps).

#include "frame/Global.h"
#include "frame/RelatBase.h"
#include "operations/RelMapasVigencia.h"
#include "support/PageTexts.h"
#include "support/PreviewRecorder.h"
#include "support/ReferenciaRelatorio.h"

#include <QtTest>

namespace rpt = vek::report;
using vek::test::itemTexts;

namespace {

// Company 01234 operates lines 14 and 31 in January 2010; line 31 has the
// maps of three fields, line 14 none.
const char *const Fixture = R"(
INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome, ramInicioVigencia, ramFimVigencia) VALUES
    ('14', '01', 'Compreensivo Residencial', '2001-01-01', '2100-01-01'),
    ('31', '05', 'Automóvel - Casco', '2001-01-01', '2100-01-01'),
    ('93', '09', 'Vida em Grupo', '2001-01-01', '2100-01-01');
INSERT INTO Entidades (entCodigo, mrfMesAno, entNome) VALUES ('01234', '2010-01-01', 'Seguradora Exemplo S.A.');
INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo) VALUES
    ('01234', '2010-01-01', '14', '01'), ('01234', '2010-01-01', '31', '05');
INSERT INTO MapasVigencia (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, Mes1, Anterior1, Mes12,
                           Mes1Risco, Mes1203, Anterior1203) VALUES
    ('01234', '2010-01-01', '31', '05', 1001, 1234.5, NULL, 10, 7, 1234.5, NULL),
    ('01234', '2010-01-01', '31', '05', 1002, 100, 50, NULL, NULL, NULL, 3),
    ('01234', '2010-01-01', '31', '05', 1004, NULL, 2, NULL, NULL, NULL, NULL);
)";

} // namespace

class TestRelMapasVigencia : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void blocos_data();
    void blocos();
    void nadaAImprimir_data();
    void nadaAImprimir();
    void totaisDeTrezeDigitos();

private:
    std::unique_ptr<vek::test::ReferenciaRelatorio> ref;
};

void TestRelMapasVigencia::init()
{
    ref = std::make_unique<vek::test::ReferenciaRelatorio>(Fixture, QStringLiteral("01234"), QDate(2010, 1, 1));
}

void TestRelMapasVigencia::cleanup()
{
    ref.reset();
}

void TestRelMapasVigencia::blocos_data()
{
    // Fields in the order of their titles, as the window lists them: 1001
    // "Provisão de Prêmios Não Ganhos", 1002 "Prêmios Emitidos", 1004
    // "Prêmios Restituídos e Devolvidos".
    QTest::addColumn<bool>("geracao2003");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("textos");
    QTest::newRow("titles") << false << "dbTitulo"
                            << QStringList{"Provisão de Prêmios Não Ganhos", "Prêmios Emitidos",
                                           "Prêmios Restituídos e Devolvidos"};
    QTest::newRow("figures") << false << "dbMes1" << QStringList{"1.234,50", "100,00", ""};
    QTest::newRow("empty figure") << false << "dbAnterior1" << QStringList{"", "50,00", "2,00"};
    QTest::newRow("bucket total") << false << "dbTotal1" << QStringList{"1.234,50", "150,00", "2,00"};
    QTest::newRow("month total") << false << "dbTotalMes" << QStringList{"1.244,50", "100,00", "0,00"};
    QTest::newRow("grand total") << false << "dbTotal" << QStringList{"1.244,50", "150,00", "2,00"};
    QTest::newRow("row captions") << false << "lblAnterior" << QStringList(3, "Anterior ao mês de Emissão");
    QTest::newRow("2003 figures") << true << "dbMes1203" << QStringList{"1.234,50", "", ""};
    QTest::newRow("2003 bucket total") << true << "dbTotal12" << QStringList{"1.234,50", "3,00", "0,00"};
    QTest::newRow("2003 grand total") << true << "dbTotal" << QStringList{"1.241,50", "3,00", "0,00"};
}

void TestRelMapasVigencia::blocos()
{
    QFETCH(bool, geracao2003);
    QFETCH(QString, item);
    QFETCH(QStringList, textos);
    std::unique_ptr<TrptMapasVigencia> rel;
    if (geracao2003)
        rel = std::make_unique<TrptMapasVigencia2003>();
    else
        rel = std::make_unique<TrptMapasVigencia>();
    const rpt::Document doc = rel->Documento();
    QCOMPARE(itemTexts(doc, item), textos);

    // One line, the one with maps, in the report's header and captions.
    QCOMPARE(itemTexts(doc, "lblRamo"), QStringList{"Ramo:"});
    QCOMPARE(itemTexts(doc, "dbRamNome"), QStringList{"Automóvel - Casco"});
    QCOMPARE(itemTexts(doc, "lblCampo").size(), 3);
    const rpt::Page &p = doc.pages.first();
    QCOMPARE(p.text("lblTitulo"), QStringLiteral("Relatório de Mapas por Vigência"));
    QCOMPARE(p.text("lblColuna1"), geracao2003 ? QStringLiteral("Até 1 mês ( com risco expirado até o fim do mês)")
                                               : QStringLiteral("Até 1 mês:"));
    QCOMPARE(p.text(geracao2003 ? "lblColuna9" : "lblColuna5"), QStringLiteral("Total:"));
    QCOMPARE(p.orientation, geracao2003 ? rpt::Orientation::Landscape : rpt::Orientation::Portrait);
    // The captions fit over their figures.
    const rpt::PageItem *coluna = p.item("lblColuna2");
    const rpt::PageItem *figura = p.item(geracao2003 ? "dbMes1NaoRisco" : "dbMes1a12");
    QCOMPARE(coluna->rect.left(), figura->rect.left());
    QVERIFY(coluna->rect.bottom() < figura->rect.top());
    QCOMPARE(coluna->lines.join(' '), coluna->text);
}

void TestRelMapasVigencia::nadaAImprimir_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("ramos"); // printed; none: the message
    QTest::newRow("no map") << "DELETE FROM MapasVigencia;" << QStringList();
    QTest::newRow("maps of a line not operated")
        << "UPDATE MapasVigencia SET ramCodigo = '93', graCodigo = '09';" << QStringList();
    QTest::newRow("maps of a field out of force")
        << "UPDATE VigenciaCampos SET vgcFimVigencia = '2009-12-01' WHERE cmpID IN (1001, 1002, 1004);"
        << QStringList();
    // The first line's maps are all of a field out of force; the next line has maps.
    QTest::newRow("first line without valid maps")
        << "UPDATE VigenciaCampos SET vgcFimVigencia = '2009-12-01' WHERE cmpID = 1003;"
           "INSERT INTO MapasVigencia (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, Mes1) VALUES "
           "('01234', '2010-01-01', '14', '01', 1003, 5);"
        << QStringList{"Automóvel - Casco"};
    QTest::newRow("both lines")
        << "INSERT INTO MapasVigencia (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, Mes1) VALUES "
           "('01234', '2010-01-01', '14', '01', 1003, 5);"
        << QStringList{"Compreensivo Residencial", "Automóvel - Casco"};
}

void TestRelMapasVigencia::nadaAImprimir()
{
    QFETCH(QString, script);
    QFETCH(QStringList, ramos);
    ref->db.exec(script);
    for (auto imprime : {ImprimeMapasVigencia, ImprimeMapasVigencia2003}) {
        ref->avisos.clear();
        vek::test::PreviewRecorder recorder;
        imprime(true);
        if (ramos.isEmpty()) {
            QCOMPARE(ref->avisos, QStringList{"Não foram preenchidas informações sobre Mapas por Vigência."});
            QVERIFY(recorder.documents.isEmpty());
        } else {
            QVERIFY(ref->avisos.isEmpty());
            QCOMPARE(recorder.documents.size(), 1);
            // A line whose maps go on to the next page names it there again.
            QStringList impressos = itemTexts(recorder.documents.first(), "dbRamNome");
            impressos.removeDuplicates();
            QCOMPARE(impressos, ramos);
        }
    }
}

// Totals of 13-digit figures print to the cent: summed as decimals.
void TestRelMapasVigencia::totaisDeTrezeDigitos()
{
    ref->db.exec("UPDATE MapasVigencia SET Mes1 = 8765432109876.54, Anterior1 = 8765432109876.54 WHERE cmpID = 1002;"
                 "UPDATE MapasVigencia SET Mes1 = -7654321098765.43, Mes1a12 = -7654321098765.43, "
                 "Mes12 = -7654321098765.43 WHERE cmpID = 1001;");
    const rpt::Document doc = TrptMapasVigencia().Documento();
    QCOMPARE(itemTexts(doc, "dbTotal1"), (QStringList{"-7.654.321.098.765,43", "17.530.864.219.753,08", "2,00"}));
    QCOMPARE(itemTexts(doc, "dbTotalMes"), (QStringList{"-22.962.963.296.296,29", "8.765.432.109.876,54", "0,00"}));
}

QTEST_MAIN(TestRelMapasVigencia)
#include "tst_relmapasvigencia.moc"
