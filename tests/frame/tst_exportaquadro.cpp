// The export of a statement quadro to a spreadsheet, read back by an
// independent reader: the sheet, the header cells, the column widths, one row
// per field valid in the month in cmpNumero order with the company's value of
// the month (empty when it has none), and the cases with nothing to export.

#include "frame/ExportaQuadro.h"
#include "frame/Global.h"
#include "operations/ExportacoesQuadros.h"
#include "support/DialogScript.h"
#include "support/OpenedUrls.h"
#include "support/Referencia.h"
#include "support/TestDb.h"
#include "support/Xlsx.h"

#include <QFile>
#include <QJsonArray>
#include <QtTest>

using vek::ui::MessageType;

namespace {

// Values of the assets (quadro 34) for 08/2009: the current company's, with
// one field empty and filled only for blocked plans and for another company.
const char *const Fixture = R"(
INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES
  ('01234', '2009-08-01', 'Seguradora Alfa'), ('05678', '2009-08-01', 'Seguradora Beta'),
  ('01234', '2011-03-01', 'Seguradora Alfa');
INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES
  ('01234', '2009-08-01', 'N', 1501, 1234.5), ('01234', '2009-08-01', 'N', 1503, 1234.567),
  ('01234', '2009-08-01', 'B', 1502, 99), ('05678', '2009-08-01', 'N', 1502, 77),
  ('01234', '2009-07-01', 'N', 1502, 55);
)";

} // namespace

class TestExportaQuadro : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void planilha();
    void semDados_data();
    void semDados();

private:
    std::unique_ptr<vek::test::TestDb> db;
};

void TestExportaQuadro::init()
{
    db = std::make_unique<vek::test::TestDb>();
    db->exec(Fixture);
    ConexaoBase = &db->connection();
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2009, 8, 1)});
    vek::test::clearOpenedUrls();
}

void TestExportaQuadro::cleanup()
{
    ConexaoBase = nullptr;
    db.reset();
}

void TestExportaQuadro::planilha()
{
    vek::test::DialogScript script;
    const QString arquivo = ExportaQuadroExcel(ExportacaoDoQuadro(34), "0123-4", "Seguradora Alfa", "08/2009");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(vek::test::openedUrls().size(), 1);
    QCOMPARE(vek::test::openedUrls().first().toLocalFile(), arquivo);

    const QJsonObject x = vek::test::readXlsx(arquivo);
    QFile::remove(arquivo);
    QCOMPARE(x["sheets"].toArray(), QJsonArray{"Plan1"});
    const QJsonObject c = x["cells"].toObject();
    auto valor = [&c](const char *celula) { return c[celula].toObject()["value"].toVariant(); };
    QCOMPARE(valor("A1").toString(), QString("Empresa: 0123-4 - Seguradora Alfa"));
    QCOMPARE(valor("A2").toString(), QString("Mês de referencia: 08/2009"));
    QCOMPARE(valor("A3").toString(), QString("Quadro: Q22A - Balanço Patrimonial - Ativo"));
    const QJsonObject larguras = x["widths"].toObject();
    QVERIFY(qAbs(larguras["A"].toDouble() - 86) < 1);
    QVERIFY(qAbs(larguras["B"].toDouble() - 12) < 1);
    for (const char *titulo : {"A5", "B5"}) {
        QVERIFY(c[titulo].toObject()["bold"].toBool());
        QCOMPARE(c[titulo].toObject()["align"].toString(), QString("center"));
    }
    QCOMPARE(valor("A5").toString(), QString("Nome da Conta"));
    QCOMPARE(valor("B5").toString(), QString("Societária"));

    // The fields valid in 08/2009 in cmpNumero order (the deferred asset ended
    // in 2008); a field without a value of the company, month and plan
    // situation "N" has an empty cell.
    QCOMPARE(valor("A6").toString(), QString("Ativo Circulante"));
    QCOMPARE(valor("A7").toString(), QString("Ativo Não Circulante"));
    QCOMPARE(valor("A8").toString(), QString("Total do Ativo"));
    QVERIFY(!c.contains("A9"));
    QCOMPARE(valor("B6").toDouble(), 1234.5);
    QVERIFY(!c.contains("B7") || c["B7"].toObject()["value"].isNull());
    QCOMPARE(valor("B8").toDouble(), 1234.567);
    const QJsonObject b6 = c["B6"].toObject();
    QCOMPARE(b6["kind"].toString(), QString("n"));
    QCOMPARE(b6["format"].toString(), QString("0.00"));
    QCOMPARE(b6["align"].toString(), QString("right"));
}

void TestExportaQuadro::semDados_data()
{
    QTest::addColumn<int>("quadro");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<bool>("exporta");
    // Fields but no values: the fields are still exported, with empty cells.
    QTest::newRow("quadro without values") << 35 << QDate(2009, 8, 1) << true;
    QTest::newRow("quadro without fields in force") << 311 << QDate(2007, 8, 1) << false;
    // The credit-risk capital quadro only while it is in force (from 2011).
    QTest::newRow("quadro 90 before it was in force") << 363 << QDate(2009, 8, 1) << false;
}

void TestExportaQuadro::semDados()
{
    QFETCH(int, quadro);
    QFETCH(QDate, mes);
    QFETCH(bool, exporta);
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = mes});
    if (quadro == 363) // a field of quadro 90 valid from 2011 on
        db->exec("INSERT INTO ValoresCAcred2 (entCodigo, mrfMesAno, cmpID, vdrValor) VALUES ('01234', '2011-03-01', 7398, 12)");
    vek::test::DialogScript script;
    if (!exporta)
        script.message(MessageType::Information, "Não existe dados para a exportação !");
    const QString arquivo = ExportaQuadroExcel(ExportacaoDoQuadro(quadro), "0123-4", "Seguradora Alfa", "08/2009");
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(arquivo.isEmpty(), !exporta);
    QCOMPARE(vek::test::openedUrls().size(), exporta ? 1 : 0);
    if (exporta) {
        const QJsonObject c = vek::test::readXlsx(arquivo)["cells"].toObject();
        QFile::remove(arquivo);
        QCOMPARE(c["A6"].toObject()["value"].toString(), QString("Passivo Circulante"));
        QVERIFY(!c.contains("B6"));
    }
    if (quadro == 363) { // in force from 2011: its value
        vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2011, 3, 1)});
        const QList<TLinhaExportacao> linhas = LinhasExportacaoQuadro(ExportacaoDoQuadro(363), "01234", MesAnoAtual);
        QCOMPARE(linhas.size(), 38); // every field of quadro 90, the second one valued
        QCOMPARE(linhas.at(0).Titulo, QString("Depósitos bancários"));
        QCOMPARE(linhas.at(1).Titulo, QString("Depósitos judiciais e fiscais"));
        QCOMPARE(linhas.at(1).Valor.toDouble(), 12.0);
    }
}

QTEST_MAIN(TestExportaQuadro)
#include "tst_exportaquadro.moc"
