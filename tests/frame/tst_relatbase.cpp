/*
 * Builds reports on top of TfrmRelat against a small test database and checks the laid-out
 * document: texts, positions, fonts and page numbers. Before each test, a new database, the shared
 * ConexaoBase pointer and a fixed company and month are set up, and reports built afterwards read
 * from them. Two local report classes supply a one-line part for composite printing and a
 * query-driven month list. Tests either call Documento() for the pages or print in preview mode
 * while a recorder collects the documents. Warnings are checked through a scripted dialog or an
 * installed hook.
 */
#include "frame/Global.h"
#include "frame/RelatBase.h"
#include "platform/report/Layout.h"
#include "support/PreviewRecorder.h"
#include "support/DialogScript.h"
#include "support/Referencia.h"
#include "support/TestDb.h"

#include <QtTest>

namespace rpt = vek::report;

namespace {

// A report of one detail line, printed as a part of a composite document when
// its part key is "A".
class TRptParteTeste : public TfrmRelat {
public:
    explicit TRptParteTeste(const QString &titulo)
    {
        lblTitulo->caption = titulo;
        AbreEntidade();
        qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), 20)
            ->addLabel(QStringLiteral("lblParte"), QRectF(0, 0, 200, 15), titulo);
    }
    // The result reads in reverse: true means there is nothing to print, so the caller leaves the
    // part out. "A" gives false and is printed, "B" gives true and is skipped.
    bool PreparaParte(const QString &Parte) override { return Parte != QLatin1String("A"); }
};

// The example report of docs/reports.md.
class TRptMesesEmpresa : public TfrmRelat {
public:
    TRptMesesEmpresa();
    // ConexaoBase is read when the report is constructed, so it must be set before that.
    // listReport relies on the ORDER BY, since it inserts the months out of order.
    vek::report::QueryDataSource sqlMeses{ConexaoBase,
        "SELECT mrfMesAno FROM Entidades WHERE entCodigo = :entCodigo ORDER BY mrfMesAno"};
    static void ImprimeMesesEmpresa(bool Preview);
};

TRptMesesEmpresa::TRptMesesEmpresa()
{
    namespace rpt = vek::report;
    lblTitulo->caption = QStringLiteral("Meses de Referência");
    AbreEntidade();
    // The parameter has to be bound before open() runs the query. The company is taken at this
    // moment, so changing the reference later affects only reports built after the change.
    DefineParametro(sqlMeses, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    sqlMeses.open();

    qrBasico.dataSource = &sqlMeses;
    rpt::Band *det = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), 18);
    det->addDataText(QStringLiteral("dbMes"), QRectF(10, 2, 80, 15), &sqlMeses,
                     QStringLiteral("mrfMesAno"), QStringLiteral("mm/yyyy"));
    rpt::Band *res = qrBasico.addBand(rpt::BandType::Summary, QStringLiteral("qrbResumo"), 20);
    res->addLabel(QStringLiteral("lblTotal"), QRectF(10, 3, 60, 15), QStringLiteral("Meses:"));
    // Counts the detail rows: the three months of company 01234 print as "3".
    res->addAggregate(QStringLiteral("qrxTotal"), QRectF(70, 3, 40, 15), rpt::Aggregate::Count, QString());
}

void TRptMesesEmpresa::ImprimeMesesEmpresa(bool Preview)
{
    TRptMesesEmpresa rel;
    // The constructor has already opened the query, so emptiness can be tested here. With no rows
    // only the warning is given and no document is produced.
    if (rel.sqlMeses.isEmpty()) {
        AvisoRelatorio(QStringLiteral("Não foram preenchidas informações sobre Meses de Referência."));
        return;
    }
    rel.Imprime(Preview);
}

} // namespace

class TestRelatBase : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void formataCodigoEntidade_data();
    void formataCodigoEntidade();
    void aplicaFormatacao_data();
    void aplicaFormatacao();
    void header();
    void longTitleWhole();
    void headerWithoutCompanyRow();
    void landscape();
    void partsAndMessages();
    void listReport();

private:
    std::unique_ptr<vek::test::TestDb> db_;
};

void TestRelatBase::init()
{
    // QtTest calls init before each test function and each data row, so rows inserted by one test
    // never reach another.
    db_ = std::make_unique<vek::test::TestDb>();
    db_->exec("INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2009-07-01', 'Seguradora Exemplo S.A.')");
    ConexaoBase = &db_->connection();
    // Company and month match the row inserted above; without a match the header's company texts
    // come out empty.
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2009, 7, 1)});
}

void TestRelatBase::cleanup()
{
    // The global points into the database object without owning it, so it is cleared before that
    // object is destroyed.
    ConexaoBase = nullptr;
    db_.reset();
}

void TestRelatBase::formataCodigoEntidade_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("esperado");
    // The rows expect at most five characters to be kept, with the dash before the last one kept:
    // "0123456" is cut to "01234" and gives "0123-4", while "123" gives "12-3".
    QTest::newRow("five") << "12345" << "1234-5";
    QTest::newRow("leading zero") << "01234" << "0123-4";
    QTest::newRow("longer") << "0123456" << "0123-4";
    QTest::newRow("shorter") << "123" << "12-3";
}

void TestRelatBase::formataCodigoEntidade()
{
    QFETCH(QString, codigo);
    QFETCH(QString, esperado);
    QCOMPARE(FormataCodigoEntidade(codigo), esperado);
}

void TestRelatBase::aplicaFormatacao_data()
{
    QTest::addColumn<int>("formatacao");
    QTest::addColumn<bool>("negrito");
    QTest::addColumn<bool>("italico");
    // 1 is bold, 2 italic and 4 both. When bits are combined the lowest one decides: 3 (1+2) is
    // only bold and 6 (2+4) only italic. 8 has none of the three bits and stays plain.
    QTest::newRow("0 plain") << 0 << false << false;
    QTest::newRow("1 bold") << 1 << true << false;
    QTest::newRow("2 italic") << 2 << false << true;
    QTest::newRow("4 bold italic") << 4 << true << true;
    QTest::newRow("3 bit 1 wins") << 3 << true << false;
    QTest::newRow("6 bit 2 wins") << 6 << false << true;
    QTest::newRow("8 plain") << 8 << false << false;
}

void TestRelatBase::aplicaFormatacao()
{
    QFETCH(int, formatacao);
    QFETCH(bool, negrito);
    QFETCH(bool, italico);
    TfrmRelat rel;
    rpt::Item *texto = rel.lblEntNome;
    // Both styles start switched on, so the rows that expect false prove that the call clears a
    // style as well as setting it.
    texto->font.setBold(true);
    texto->font.setItalic(true);
    TfrmRelat::AplicaFormatacao(quint8(formatacao), texto);
    QCOMPARE(texto->font.bold(), negrito);
    QCOMPARE(texto->font.italic(), italico);
}

void TestRelatBase::header()
{
    TfrmRelat rel;
    rel.lblTitulo->caption = QStringLiteral("Quadro 1 - Dados Cadastrais - Regiões");
    rel.AbreEntidade();
    // Pins the print time so that lblData can be compared; the 45 seconds do not appear in the
    // expected "10/12/2026 15:30".
    rel.qrBasico.setFixedTime(QDateTime(QDate(2026, 12, 10), QTime(15, 30, 45)));
    const rpt::Document doc = rel.Documento();
    QCOMPARE(doc.pageCount(), 1);
    QCOMPARE(doc.title, QStringLiteral("Quadro 1 - Dados Cadastrais - Regiões"));
    const rpt::Page &p = doc.pages.first();
    const QList<QPair<QString, QString>> textos{
        {"lblEmpresa", "Empresa: "},  {"lblEntCodigoPrinc", "0123-4"}, {"lblEntNome", "Seguradora Exemplo S.A."},
        {"lblRef", "Ref:"},           {"lblMesFormat", "07/2009"},     {"lblPag", "Pág:"},
        {"lblPagina", "1"},           {"lblImpPor", "Impresso por "},  {"lblEntCodigo", "0123-4"},
        {"lblEm", "em"},              {"lblData", "10/12/2026 15:30"},
        {"lblTitulo", "Quadro 1 - Dados Cadastrais - Regiões"}};
    for (const auto &t : textos)
        QCOMPARE(p.text(t.first), t.second);
    // Positions within the margins of 10 mm; the logo printed, the other not.
    const double margem = rpt::mmToUnits(10);
    QCOMPARE(p.item(QStringLiteral("lblEmpresa"))->rect.topLeft(), QPointF(margem + 92, margem + 13));
    QCOMPARE(p.item(QStringLiteral("shpHeader"))->rect, QRectF(margem, margem, rel.qrbHeader->width(), 77));
    // A portrait page of 210 mm less two margins of 10 mm leaves 190 mm, about 718 units; the
    // tolerance absorbs the fraction.
    QVERIFY(qAbs(rel.qrbHeader->width() - 718) < 1);
    QCOMPARE(p.item(QStringLiteral("ImgLogo"))->rect, QRectF(margem + 12, margem + 4, 53, 69));
    QVERIFY(!p.item(QStringLiteral("ImgLogoTBX")));
    QVERIFY(p.item(QStringLiteral("lblTitulo"))->font.bold());
    // False from the base class means the report is to be printed, whatever is expected of parts
    // that override it.
    QVERIFY(!rel.PreparaParte(QStringLiteral("N")));
}

void TestRelatBase::longTitleWhole()
{
    // A title that needs more than the label's two lines prints smaller, whole;
    // a short one keeps its size.
    for (const QString &titulo : {QStringLiteral("Quadro 64A - Mov. por Plano PGBL/PAGP/PRGP/PRSA/PRI-Prev. - Prov. "
                                                 "Matemáticas por Fundo"),
                                  QStringLiteral("Quadro 1 - Dados Cadastrais - Regiões")}) {
        TfrmRelat rel;
        rel.lblTitulo->caption = titulo;
        rel.AbreEntidade();
        const rpt::Document doc = rel.Documento();
        const rpt::PageItem *item = doc.pages.first().item(QStringLiteral("lblTitulo"));
        // Joining the wrapped lines with single spaces must give back the title, so no word may be
        // cut or lost.
        QCOMPARE(item->lines.join(QLatin1Char(' ')), titulo);
        // 60 only tells the two titles apart, with 87 and 37 characters; it is not a limit of the
        // layout. The long one must print below the size of Arial 11, the short one must not.
        QCOMPARE(item->font.pointSizeF() < rpt::printFont(rpt::designFont(QStringLiteral("Arial"), 11)).pointSizeF(),
                 titulo.size() > 60);
    }
}

void TestRelatBase::headerWithoutCompanyRow()
{
    // No company row for the month: the header's company texts are empty,
    // and the report still prints.
    vek::test::FixaReferencia({.Empresa = "09999", .MesAno = QDate(2009, 7, 1)});
    TfrmRelat rel;
    rel.AbreEntidade();
    const rpt::Document doc = rel.Documento();
    QCOMPARE(doc.pageCount(), 1);
    QCOMPARE(doc.pages.first().text(QStringLiteral("lblEntNome")), QString());
    // The month is blank too, although the reference has one, so this text depends on the company
    // row.
    QCOMPARE(doc.pages.first().text(QStringLiteral("lblMesFormat")), QString());
    QCOMPARE(doc.pages.first().text(QStringLiteral("lblEmpresa")), QStringLiteral("Empresa: "));
}

void TestRelatBase::landscape()
{
    TfrmRelat rel;
    rel.AbreEntidade();
    // Width and rectangles are taken before the page is turned, as the base for the comparisons
    // below.
    const double retrato = rel.qrbHeader->width();
    const QRectF pag = rel.lblPag->rect, titulo = rel.lblTitulo->rect;
    rel.DefinePaisagem();
    rel.DefinePaisagem(); // once is enough
    const double acrescimo = rel.qrbHeader->width() - retrato;
    // The gain is 297 - 210 = 87 mm. Had the second call widened the header again, the difference
    // would be larger and fail here.
    QVERIFY(qAbs(acrescimo - (rpt::mmToUnits(297) - rpt::mmToUnits(210))) < 0.01);
    // Widening treats items differently: the page label moves right by the gain, while the frame
    // and the title stretch, the title keeping its left edge.
    QCOMPARE(rel.lblPag->rect, pag.translated(acrescimo, 0));
    QCOMPARE(rel.shpHeader->rect.width(), rel.qrbHeader->width());
    QCOMPARE(rel.lblTitulo->rect.left(), titulo.left());
    QCOMPARE(rel.lblTitulo->rect.width(), titulo.width() + acrescimo);
    // Copied by value, because the temporary document is gone at the end of this statement.
    const rpt::Page p = rel.Documento().pages.first();
    QCOMPARE(p.orientation, rpt::Orientation::Landscape);
    QCOMPARE(p.item(QStringLiteral("shpHorPrinc"))->rect.right(), p.item(QStringLiteral("shpHeader"))->rect.right());
}

void TestRelatBase::partsAndMessages()
{
    // The parts that have something to print, as one document numbered across them.
    std::vector<std::unique_ptr<TRptParteTeste>> partes;
    // Holds plain pointers; partes owns the reports. Since each is held by unique_ptr, growth of
    // the vector does not move them and the pointers stay valid.
    QList<TfrmRelat *> imprimir;
    for (const char *parte : {"A", "B", "A"}) {
        // Numbered by position in the loop, skipped parts included, so the printed titles are
        // "Parte 1" and "Parte 3".
        partes.push_back(std::make_unique<TRptParteTeste>(QStringLiteral("Parte %1").arg(partes.size() + 1)));
        if (!partes.back()->PreparaParte(QLatin1String(parte)))
            imprimir << partes.back().get();
    }
    // Must exist before printing starts, so that the preview document is captured.
    vek::test::PreviewRecorder recorder;
    TfrmRelat::ImprimePartes(imprimir, true);
    QCOMPARE(recorder.documents.size(), 1);
    const rpt::Document &doc = recorder.documents.first();
    QCOMPARE(doc.pageCount(), 2);
    QCOMPARE(doc.pages[0].text(QStringLiteral("lblTitulo")), QStringLiteral("Parte 1"));
    QCOMPARE(doc.pages[1].text(QStringLiteral("lblTitulo")), QStringLiteral("Parte 3"));
    QCOMPARE(doc.pages[1].text(QStringLiteral("lblPagina")), QStringLiteral("2"));

    // Messages go to the hook when one is installed; without one, to the dialog service.
    {
        // The inner scope ends the script before the hook is installed. The expected text is just
        // the beginning of the message, and finished() confirms that the message was shown.
        vek::test::DialogScript script;
        script.message(vek::ui::MessageType::Information, QStringLiteral("Não foram preenchidas"));
        AvisoRelatorio(QStringLiteral("Não foram preenchidas informações sobre Teste."));
        QVERIFY(script.finished());
    }
    QList<QPair<QString, TTipoAviso>> avisos;
    DefineAvisoRelatorio([&](const QString &texto, TTipoAviso tipo) { avisos.append({texto, tipo}); });
    AvisoRelatorio(QStringLiteral("Não existem valores a serem impressos."), TTipoAviso::Mensagem);
    // The hook refers to the local list, so it is removed once the message has been given.
    DefineAvisoRelatorio(nullptr);
    QCOMPARE(avisos.size(), 1);
    QCOMPARE(avisos.first().first, QStringLiteral("Não existem valores a serem impressos."));
    QCOMPARE(avisos.first().second, TTipoAviso::Mensagem);
}

void TestRelatBase::listReport()
{
    // With July from init, company 01234 has three months, inserted out of order to exercise the
    // sorting. The row of 05555 must be filtered out.
    db_->exec("INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('01234', '2009-08-01');"
              "INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('01234', '2009-06-01');"
              "INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('05555', '2009-06-01');");
    QStringList avisos;
    DefineAvisoRelatorio([&](const QString &texto, TTipoAviso) { avisos << texto; });
    vek::test::PreviewRecorder recorder;
    TRptMesesEmpresa::ImprimeMesesEmpresa(true);
    QCOMPARE(recorder.documents.size(), 1);
    const rpt::Page &p = recorder.documents.first().pages.first();
    QStringList meses;
    for (const rpt::PageItem *it : p.named(QStringLiteral("dbMes")))
        meses << it->text;
    QCOMPARE(meses, (QStringList{"06/2009", "07/2009", "08/2009"}));
    QCOMPARE(p.text(QStringLiteral("qrxTotal")), QStringLiteral("3"));
    // 10 mm of margin, 115 units above the first detail band, and the 2 units by which dbMes sits
    // below the top of its band.
    QCOMPARE(p.item(QStringLiteral("dbMes"))->rect.top(), rpt::mmToUnits(10) + 115 + 2);

    // A company without rows: the recorder still holds just the first document, and the single
    // warning comes from this second run.
    vek::test::FixaReferencia({.Empresa = "07777", .MesAno = QDate(2009, 7, 1)});
    TRptMesesEmpresa::ImprimeMesesEmpresa(true);
    QCOMPARE(recorder.documents.size(), 1);
    QCOMPARE(avisos, QStringList{"Não foram preenchidas informações sobre Meses de Referência."});
    DefineAvisoRelatorio(nullptr);
}

// The test class is declared in this source file, so its generated meta-object code has to be
// included after it.
QTEST_MAIN(TestRelatBase)
#include "tst_relatbase.moc"
