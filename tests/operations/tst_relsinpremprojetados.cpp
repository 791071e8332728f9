// The printed projections of claims and premiums: each set of group, line and
// region with its premiums beside its own claims (a set missing one side
// prints that side empty), the summary's sums, the lines built from the
// fields valid in the month and labelled by their own field, the message
// when nothing is filled; and both printed Quadro 68 and 82 reached from the
// report chooser on the sample insurer, previewed and printed to a PDF.

#include "app/Princ.h"
#include "frame/Global.h"
#include "frame/InsereControlesQR.h"
#include "frame/ListaQuadros.h"
#include "frame/RelatBase.h"
#include "operations/RelSinPremProjetados.h"
#include "platform/report/Output.h"
#include "reports/Relatorios.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/PageTexts.h"
#include "support/PdfText.h"
#include "support/PreviewRecorder.h"
#include "support/ReferenciaRelatorio.h"

#include <QAction>
#include <QCheckBox>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

namespace rpt = vek::report;
using vek::test::itemTexts;

namespace {

// Line 93 of 01234 in January 2010 with its start row: region 1 with premiums
// and claims, region 2 with claims only, region 3 with premiums only. Line 91
// has a premium but no start row.
const char *const Fixture = R"(
INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome, ramInicioVigencia, ramFimVigencia) VALUES
    ('93', '09', 'Vida em Grupo', '2001-01-01', '2100-01-01'),
    ('91', '09', 'Acidentes Pessoais', '2001-01-01', '2100-01-01');
INSERT INTO Entidades (entCodigo, mrfMesAno, entNome) VALUES ('01234', '2010-01-01', 'Seguradora Exemplo S.A.');
INSERT INTO SinPremProjetadosDataInicio VALUES
    ('01234', '2010-01-01', '09', '93', '2010-01-01', '07 Início de Operação em ramo(s)');
INSERT INTO ValoresSinPremProjetados (entCodigo, mrfMesAno, RegOperacao, ramCodigo, cmpID, sppValor, graCodigo) VALUES
    ('01234', '2010-01-01', '1', '93', 6337, 100, '09'), ('01234', '2010-01-01', '1', '93', 6338, 50, '09'),
    ('01234', '2010-01-01', '1', '93', 6349, 10, '09'),
    ('01234', '2010-01-01', '2', '93', 6350, 20, '09'),
    ('01234', '2010-01-01', '3', '93', 6337, 200, '09'),
    ('01234', '2010-01-01', '1', '91', 6337, 999, '09');
)";

// Gives one number per printed item of that name, page by page, so that two items can be compared
// for standing at the same height on the same page. The page number weighs 10000, more than a top
// on the page is expected to reach: top 60 on page number 2 gives 20060, which no item of page 1
// should equal.
QList<double> Topos(const rpt::Document &doc, const QString &nome)
{
    QList<double> r;
    for (const rpt::Page &p : doc.pages)
        for (const rpt::PageItem *i : p.named(nome))
            r << p.number * 10000 + i->rect.top();
    return r;
}

// Ticks exactly these quadros in the chooser's list: a quadro of a group is
// ticked through its parent box, grayed when the group has several parts.
void Marca(TfrmRelatorios *r, const QStringList &quadros)
{
    // Starts from nothing ticked, since the clicks below toggle and the result would otherwise
    // depend on the call before.
    r->btnDesmarcaTodos->click();
    // Boxes and ids run in parallel: the same index means the same line of the list, and an empty
    // id marks the parent box of a group.
    const QList<TCheckBoxQuadro *> caixas = r->fraListaQuadros1->Caixas();
    const QStringList ids = r->fraListaQuadros1->Ids();
    for (const QString &q : quadros) {
        qsizetype i = ids.indexOf(q), g = i;
        QVERIFY2(i >= 0, qPrintable(q));
        // A part that is disabled can't be clicked itself, so the walk goes back to the nearest
        // empty id, its parent. This needs a parent above each disabled part.
        if (!caixas.at(i)->isEnabled()) {
            while (!ids.at(g).isEmpty())
                --g;
            caixas.at(g)->click();
            // In Qt's own cycle a box of three states goes from unchecked to partially checked on
            // the first click and to checked on the second.
            if (caixas.at(g)->isTristate())
                caixas.at(g)->click();
        }
        // Goes through the parts up to the next parent or the end of the list, clicking those
        // whose tick differs from what is wanted. It looks in the whole of quadros, so parts of
        // the same group ticked for an earlier entry stay ticked. For a box without three states
        // the loop does not run.
        for (qsizetype k = g + 1; caixas.at(g)->isTristate() && k < ids.size() && !ids.at(k).isEmpty(); ++k)
            if (caixas.at(k)->isChecked() != quadros.contains(ids.at(k)))
                caixas.at(k)->click();
        // Still unticked here is a quadro with a box of its own, or one its parent's clicks did
        // not tick.
        if (!caixas.at(i)->isChecked())
            caixas.at(i)->click();
    }
    // Compares the text as a whole, so the caller has to name the quadros in the order in which
    // the list returns them.
    QCOMPARE(r->fraListaQuadros1->QuadrosSelecionados(), quadros.join(", "));
}

// Builds the lines before the document: MontaCampos puts the labels and values of the month's
// fields on the bands, and Documento then lays them out.
rpt::Document Monta(TRptSinistrosPremiosProjetados &rel)
{
    TInsereControlesQR fabrica;
    rel.MontaCampos(fabrica, rpt::designFont(QStringLiteral("Arial"), 8));
    return rel.Documento();
}

} // namespace

class TestRelSinPremProjetados : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ladoALado_data();
    void ladoALado();
    void catalogoDoMes();
    void dezTitulos();
    void semProjecoes();
    void doEscolhedorDeRelatorios();

private:
    // Held from init() to cleanup(), save in doEscolhedorDeRelatorios, which drops it early to
    // work on the sample insurer.
    std::unique_ptr<vek::test::ReferenciaRelatorio> ref;
};

void TestRelSinPremProjetados::init()
{
    // Qt Test calls this before each test function and again before each data row, so the rows of
    // ladoALado don't share a reference.
    ref = std::make_unique<vek::test::ReferenciaRelatorio>(Fixture, QStringLiteral("01234"), QDate(2010, 1, 1));
}

void TestRelSinPremProjetados::cleanup()
{
    // Also called by hand in doEscolhedorDeRelatorios; the second call by Qt Test then finds an
    // empty pointer, on which reset() does nothing.
    ref.reset();
}

// Each list holds one text per printed block, in the order of regions 1, 2 and 3; the summary's
// items have a single text.
void TestRelSinPremProjetados::ladoALado_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("textos");
    QTest::newRow("regions") << "dbRegOperacao" << QStringList{"1", "2", "3"};
    QTest::newRow("line without start row left out") << "dbramNome" << QStringList(3, "Vida em Grupo");
    QTest::newRow("start") << "dbsppDataInicio" << QStringList(3, "01/01/2010");
    QTest::newRow("NTA") << "dbsppTipoNTA" << QStringList(3, "07 Início de Operação em ramo(s)");
    QTest::newRow("premium 1") << "dbPremio6337" << QStringList{"100,00", "", "200,00"};
    // Blank and zero differ: region 2 has no premium at all and prints blank, while region 3 has a
    // premium in 6337 only, so its 6338 prints 0,00.
    QTest::newRow("premium 2") << "dbPremio6338" << QStringList{"50,00", "", "0,00"};
    QTest::newRow("claim 1") << "dbSinistro6349" << QStringList{"10,00", "0,00", ""};
    QTest::newRow("claim 2") << "dbSinistro6350" << QStringList{"0,00", "20,00", ""};
    QTest::newRow("premium caption") << "lblPremio6337" << QStringList(3, "Mês 1:");
    QTest::newRow("claim caption") << "lblSinistro6360" << QStringList(3, "Mês 12:");
    QTest::newRow("premium sum") << "qrxPremio6337" << QStringList{"300,00"};
    QTest::newRow("claim sum") << "qrxSinistro6350" << QStringList{"20,00"};
    QTest::newRow("sum of nothing") << "qrxPremio6348" << QStringList{"0,00"};
    QTest::newRow("summary caption") << "lblTotalSinistro6349" << QStringList{"Mês 1:"};
    QTest::newRow("summary") << "lblTotais" << QStringList{"Totais"};
}

void TestRelSinPremProjetados::ladoALado()
{
    QFETCH(QString, item);
    QFETCH(QStringList, textos);
    TRptSinistrosPremiosProjetados rel;
    const rpt::Document doc = Monta(rel);
    QCOMPARE(itemTexts(doc, item), textos);
    QCOMPARE(doc.pages.first().text("lblTitulo"), QStringLiteral("Quadro 82 - Sinistros e Prêmios Projetados"));
    // Every claim prints on the line of its premium, in its own set's block.
    QCOMPARE(Topos(doc, "dbSinistro6350"), Topos(doc, "dbPremio6338"));
    // Holds for the captions too, and for blocks with one side blank: the blank items still have a
    // place on the page and count in the lists.
    QCOMPARE(Topos(doc, "lblSinistro6349"), Topos(doc, "dbPremio6337"));
}

void TestRelSinPremProjetados::catalogoDoMes()
{
    // 6338 out of force and a thirteenth premium field: every line is labelled
    // by its own field, and none is lost.
    ref->db.exec("UPDATE VigenciaCampos SET vgcFimVigencia = '2009-12-01' WHERE cmpID = 6338;"
             "INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, quaID, cmpTitulo, cmpGrupamento, cmpTituloResumido) "
             "VALUES (6399, 'PREMIOPROJETADO13', 'VALORESSINPREMPROJETADOS', 309, 'Prêmio Projetado - Mês 13', 0, NULL);"
             "INSERT INTO VigenciaCampos (cmpID, cmpNumero, vgcInicioVigencia, vgcFimVigencia) "
             "VALUES (6399, 13, '2001-01-01', '2100-01-01');"
             "INSERT INTO ValoresSinPremProjetados VALUES ('01234', '2010-01-01', '1', '93', 6399, 13, '09'),"
             "('01234', '2010-01-01', '1', '93', 6339, 3, '09');");
    // Constructed after the SQL, because the titles are checked straight away, before MontaCampos.
    TRptSinistrosPremiosProjetados rel;
    // Twelve premium fields less 6338 plus 6399 makes twelve again, so the count alone would not
    // show the change; the next check does, with 6339 moved up to index 1.
    QCOMPARE(rel.TitulosPremios.size(), size_t(12));
    QCOMPARE(rel.TitulosPremios.at(1).cmpID, 6339);
    const rpt::Document doc = Monta(rel);
    QVERIFY(itemTexts(doc, "lblPremio6338").isEmpty());
    // Second line, yet month 3: a label counted from the line's position would read "Mês 2:".
    QCOMPARE(itemTexts(doc, "lblPremio6339"), QStringList(3, "Mês 3:"));
    QCOMPARE(itemTexts(doc, "dbPremio6339"), QStringList({"3,00", "", "0,00"}));
    // Without a short title the field's own title.
    QCOMPARE(itemTexts(doc, "lblPremio6399"), QStringList(3, "Prêmio Projetado - Mês 13:"));
    QCOMPARE(itemTexts(doc, "dbPremio6399"), QStringList({"13,00", "", "0,00"}));
    QCOMPARE(itemTexts(doc, "qrxPremio6399"), QStringList{"13,00"});
    // The second line of premiums is 6339's.
    QCOMPARE(Topos(doc, "dbPremio6339"), Topos(doc, "dbSinistro6350"));
}

void TestRelSinPremProjetados::dezTitulos()
{
    ref->db.exec("UPDATE VigenciaCampos SET vgcFimVigencia = '2009-12-01' WHERE cmpID IN (6347, 6348);");
    TRptSinistrosPremiosProjetados rel;
    // Taken before MontaCampos, which makes the band higher; the growth is measured against it
    // below.
    const double altura = rel.banDados->height;
    TInsereControlesQR fabrica;
    // Calls MontaCampos itself instead of Monta, as the test looks at the items on the bands and
    // not at printed pages.
    rel.MontaCampos(fabrica, rpt::designFont(QStringLiteral("Arial"), 8));
    QStringList rotulos, colunas;
    // Takes the captions and values of the premium lines only; the claims' names don't match.
    static const QRegularExpression linhaPremio(QStringLiteral("^(lbl|db)Premio\\d+$"));
    for (const rpt::Item *it : rel.banDados->items()) {
        // Joins caption and field so that one list serves both kinds: a label is expected to give
        // its caption alone and a value its field alone, and any text in the other would fail the
        // comparison.
        if (linhaPremio.match(it->name).hasMatch())
            (it->kind() == rpt::ItemKind::Label ? rotulos : colunas) << (it->caption + it->field);
        QVERIFY2(it->rect.bottom() <= rel.banDados->height, qPrintable(it->name));
    }
    QStringList esperados, ids;
    for (int k = 1; k <= 10; ++k) {
        esperados << QStringLiteral("Mês %1:").arg(k);
        // Runs from ID_6337 for k = 1 to ID_6346 for k = 10; 6347 and 6348, out of force, must
        // leave no line behind.
        ids << QStringLiteral("ID_%1").arg(6336 + k);
    }
    QCOMPARE(rotulos, esperados);
    QCOMPARE(colunas, ids);
    // Lines from 60 every 20: the values at 100 and 220 lie below the band.
    QCOMPARE(rel.banDados->height, altura + 2 * 8 * TInsereControlesQR::AlturaValor);
    for (const rpt::Item *it : rel.banTotais->items())
        QVERIFY2(it->rect.bottom() <= rel.banTotais->height, qPrintable(it->name));
}

void TestRelSinPremProjetados::semProjecoes()
{
    // Values of a line without a start row only: nothing is printed.
    ref->db.exec("DELETE FROM SinPremProjetadosDataInicio;");
    // Has to exist before the call, to take the preview if one were shown.
    vek::test::PreviewRecorder recorder;
    ImprimeSinistrosPremiosProjetados(true);
    QVERIFY(recorder.documents.isEmpty());
    QCOMPARE(ref->avisos,
             QStringList{"Não foram preenchidas informações sobre Quadro 82 - Sinistros / Prêmios Projetados."});
}

void TestRelSinPremProjetados::doEscolhedorDeRelatorios()
{
    // Lets go of the 01234 reference before the main window's fixture sets up its own insurer.
    cleanup();
    auto fx = vek::test::MainWindowFixture::withSample();
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("quadros.pdf"));
    // The current printer is shared state, so the guard clears the file name however the test
    // ends, also on a failed check. Declared after dir, it runs before the temporary directory is
    // removed.
    const auto restaura = qScopeGuard([] { rpt::currentPrinter().setOutputFileName(QString()); });
    rpt::currentPrinter().setOutputFileName(arquivo);

    vek::test::PreviewRecorder recorder;
    vek::test::DialogScript script;
    // The steps are laid down before the menu item is triggered, because the chooser is worked
    // while trigger() runs.
    script.dialog("frmRelatorios", [](QDialog *d) {
        auto *r = static_cast<TfrmRelatorios *>(d);
        // One quadro at a time, as the preview button is enabled for a single one here; the order
        // fixes which document is at index 0 and which at 1.
        for (const char *q : {"241", "309"}) {
            Marca(r, {q});
            QVERIFY(r->btnPreview->isEnabled());
            r->btnPreview->click();
        }
        // With both ticked the preview is off but printing still works, and the two reports go to
        // the same PDF.
        Marca(r, {"241", "309"});
        QVERIFY(!r->btnPreview->isEnabled());
        r->btnImprimir->click();
        r->btnSai->click();
    });
    script.saveFile(arquivo);
    fx->principal().ItemMenu("Quadros1")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    // Two previews, one per quadro: the printing must not add a third document.
    QCOMPARE(recorder.documents.size(), 2);
    QCOMPARE(itemTexts(recorder.documents.at(0), "dbMes1203"), QStringList({"1.200,50", "4.800,00"}));
    QCOMPARE(itemTexts(recorder.documents.at(1), "qrxPremio6337"), QStringList{"24.000,00"});

    // Read only after the script has finished, when the print has been asked for and the chooser
    // closed.
    const QString texto = vek::test::pdfText(arquivo);
    for (const char *esperado :
         {"Relatório de Mapas por Vigência", "Ramo:", "Automóvel - Casco", "Campo:", "Provisão de Prêmios Não Ganhos",
          "No mês de Emissão", "Anterior ao mês de Emissão", "1.200,50", "1.250,75",
          "Quadro 82 - Sinistros e Prêmios Projetados", "Nome do Ramo:", "Vida em Grupo", "Tipo NTA:",
          "07 Início de Operação em ramo(s)", "Mês 1:", "15.000,00", "Totais", "24.000,00", "6.500,00"})
        QVERIFY2(texto.contains(QString::fromUtf8(esperado)),
                 qPrintable(QStringLiteral("%1 not in:\n%2").arg(esperado, texto)));
    // The reports follow the order of the quadros, 241 before 309. The loop above has found both
    // titles, so neither index is -1.
    QVERIFY(texto.indexOf("Mapas por Vigência") < texto.indexOf("Quadro 82"));
}

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included here,
// after it.
QTEST_MAIN(TestRelSinPremProjetados)
#include "tst_relsinpremprojetados.moc"
