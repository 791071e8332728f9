// The field-operator report: the quadros in force in the chosen month, the
// fields of a quadro with their parcel and operator, the fields of a
// publication model in its order (once each, whatever values the month
// holds), the selection window driving the preview, and one PDF.

#include "frame/Global.h"
#include "platform/report/Export.h"
#include "platform/report/Output.h"
#include "support/PdfText.h"
#include "support/PreviewRecorder.h"
#include "support/TestDb.h"
#include "validation/RelQuadrosOperadores.h"
#include "validation/RelatoriosOperadores.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace rpt = vek::report;

namespace {

const QDate Agosto2009(2009, 8, 1);

// Quadro 22A's total is bold. The insurance model lists claims before premiums
// and titles the claims its own way; two companies hold values of the month.
const char *const Fixture = R"(
INSERT INTO MesesReferencia (mrfMesAno) VALUES ('2009-06-01'), ('2009-08-01'), ('2011-03-01');
INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES
  ('01234', '2009-08-01', 'Seguradora Alfa'), ('05678', '2009-08-01', 'Seguradora Beta');
UPDATE bib_DefCampos SET cmpFormatacao = 1 WHERE cmpID = 1503;
UPDATE ModelosCampos SET cpdOrder = 5 WHERE modID = 3 AND cmpID = 4027;
UPDATE ModelosCampos SET cpdTitulo = 'Sinistros Retidos do Modelo' WHERE modID = 3 AND cmpID = 4030;
INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES
  ('01234', '2009-08-01', 'N', 4027, 10), ('05678', '2009-08-01', 'N', 4027, 20),
  ('01234', '2009-08-01', 'N', 4030, 5), ('05678', '2009-08-01', 'N', 4030, 6);
)";

QStringList Coluna(const rpt::Document &doc, const QString &nome)
{
    QStringList r;
    for (const rpt::Page &p : doc.pages)
        for (const rpt::PageItem *it : p.named(nome))
            r << it->text;
    return r;
}

QList<bool> Negritos(const rpt::Document &doc, const QString &nome)
{
    QList<bool> r;
    for (const rpt::PageItem *it : doc.pages.first().named(nome))
        r << it->font.bold();
    return r;
}

} // namespace

class TestRelQuadrosOperadores : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void camposDoQuadro();
    void modeloDePublicacao();
    void janela();
    void pdf();

private:
    std::unique_ptr<vek::test::TestDb> db;
};

void TestRelQuadrosOperadores::init()
{
    db = std::make_unique<vek::test::TestDb>();
    db->exec(Fixture);
    ConexaoBase = &db->connection();
}

void TestRelQuadrosOperadores::cleanup()
{
    ConexaoBase = nullptr;
    db.reset();
}

void TestRelQuadrosOperadores::camposDoQuadro()
{
    TrptQuadrosOperadores rel(34, Agosto2009);
    rel.TituloQuadro = "22A - Balanço Patrimonial - Ativo - ";
    const rpt::Document doc = rel.Documento();
    QCOMPARE(doc.pageCount(), 1);
    const rpt::Page &p = doc.pages.first();
    QCOMPARE(p.orientation, rpt::Orientation::Landscape);
    QCOMPARE(p.text("lblTitulo"), QString("22A - Balanço Patrimonial - Ativo - "));
    QCOMPARE(p.text("lblMesReferencia"), QString("Mês de Referência : "));
    QCOMPARE(p.text("lblMes"), QString("08/2009"));
    QCOMPARE(p.text("lblPagina"), QString("1"));
    QCOMPARE(p.named("imgLogo").size() + p.named("imgLogo2").size(), 2);
    QCOMPARE(Coluna(doc, "lblTituloCampo"), QStringList{"cmpID"});
    QCOMPARE(Coluna(doc, "lblTituloOperador"), QStringList{"Operador"});

    // The fields valid in 08/2009 by number (the deferred asset ended in 2008);
    // the total is a parcel of nothing and prints bold.
    QCOMPARE(Coluna(doc, "txtContador"), QStringList({"1 - ", "2 - ", "3 - "}));
    QCOMPARE(Coluna(doc, "txtCampo"), QStringList({"1501", "1502", "1503"}));
    QCOMPARE(Coluna(doc, "txtTitulo"), QStringList({"Ativo Circulante", "Ativo Não Circulante", "Total do Ativo"}));
    QCOMPARE(Coluna(doc, "txtParcela"), QStringList({"1503", "1503", ""}));
    QCOMPARE(Coluna(doc, "txtNumero"), QStringList({"1", "2", "4"}));
    QCOMPARE(Coluna(doc, "txtNome"), QStringList({"ATIVOCIRCULANTE", "ATIVONAOCIRCULANTE", "ATIVOTOTAL"}));
    QCOMPARE(Coluna(doc, "txtOperador"), QStringList({"+", "+", ""}));
    QCOMPARE(Negritos(doc, "txtTitulo"), QList<bool>({false, false, true}));
    QCOMPARE(Negritos(doc, "txtContador"), QList<bool>({false, false, true}));
    QCOMPARE(Negritos(doc, "txtNome"), QList<bool>({false, false, false}));

    // Its preview saves it as comma-separated text, HTML or plain text.
    QCOMPARE(doc.exports, QList<rpt::ExportFormat>({rpt::ExportFormat::Csv, rpt::ExportFormat::Html,
                                                    rpt::ExportFormat::Text}));
    const QStringList csv = rpt::exportLines(doc, rpt::ExportFormat::Csv);
    QVERIFY(csv.contains("Número,cmpID,Campo,Parcela De,cmpNumero,Nome do Campo,Operador"));
    QVERIFY2(csv.contains("3 - ,1503,Total do Ativo,,4,ATIVOTOTAL,"), qPrintable(csv.join('\n')));

    // A second run counts from 1 again; a quadro without fields prints its header.
    QCOMPARE(Coluna(rel.Documento(), "txtContador").first(), QString("1 - "));
    rel.Quadro = 157;
    rel.Mes = QDate(2000, 8, 1);
    const rpt::Document vazio = rel.Documento();
    QCOMPARE(vazio.pageCount(), 1);
    QVERIFY(vazio.pages.first().named("txtCampo").isEmpty());
    QCOMPARE(vazio.pages.first().text("lblTitulo"), QString("22A - Balanço Patrimonial - Ativo - "));
}

void TestRelQuadrosOperadores::modeloDePublicacao()
{
    // Quadro 238 is model 3: its fields in the model's order, each once although
    // two companies hold values of the month, the model's title where it has one.
    TrptQuadrosOperadores rel(238, Agosto2009);
    const rpt::Document doc = rel.Documento();
    QCOMPARE(Coluna(doc, "txtCampo"), QStringList({"4030", "4027"}));
    QCOMPARE(Coluna(doc, "txtNumero"), QStringList({"2", "5"}));
    QCOMPARE(Coluna(doc, "txtTitulo"), QStringList({"Sinistros Retidos do Modelo", "Prêmios Ganhos"}));
    QCOMPARE(Coluna(doc, "txtContador"), QStringList({"1 - ", "2 - "}));

    // Only fields of a version of quadro 23 in force in the month.
    db->exec("UPDATE bib_DefCampos SET vpcVersao = 2 WHERE cmpID = 4030");
    QCOMPARE(Coluna(rel.Documento(), "txtCampo"), QStringList{"4027"});
}

void TestRelQuadrosOperadores::janela()
{
    vek::test::PreviewRecorder recorder;
    TfrmRelQuadrosOperadores w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QString("Relatorio dos quadros com operadores dos campos"));

    // The latest month first; a quadro of several markets listed once; the count.
    QCOMPARE(w.cboMes->count(), 3);
    QCOMPARE(w.cboMes->currentText(), QString("03/2011"));
    auto itens = [&w] {
        QStringList r;
        for (QAbstractButton *b : w.grpQuadros->buttons())
            r << b->text();
        return r;
    };
    QCOMPARE(itens().count("22A - Balanço Patrimonial - Ativo - "), 1);
    QVERIFY(itens().contains("90 - Capital Adicional - Parcela 2 (CACred2) - "));
    QCOMPARE(w.lblTotal->text(), QString("Total de quadros:%1").arg(itens().size()));
    QCOMPARE(w.cboMes->currentData().toDate(), QDate(2011, 3, 1));

    // Another month lists its own quadros; nothing is chosen, so nothing previews.
    w.cboMes->setCurrentIndex(1);
    QCOMPARE(w.cboMes->currentData().toDate(), Agosto2009);
    QVERIFY(!itens().contains("90 - Capital Adicional - Parcela 2 (CACred2) - "));
    QVERIFY(!w.btnVisualizar->isEnabled());
    w.btnVisualizarClick();
    QVERIFY(recorder.documents.isEmpty());

    const int i = int(itens().indexOf("22A - Balanço Patrimonial - Ativo - "));
    QTest::mouseClick(w.grpQuadros->button(i), Qt::LeftButton);
    QVERIFY(w.btnVisualizar->isEnabled());
    QTest::mouseClick(w.btnVisualizar, Qt::LeftButton);
    QCOMPARE(w.Quadros.at(w.grpQuadros->checkedId()).QuaId, 34);
    QCOMPARE(recorder.documents.size(), 1);
    const rpt::Document &doc = recorder.documents.first();
    QCOMPARE(doc.pages.first().text("lblTitulo"), QString("22A - Balanço Patrimonial - Ativo - "));
    QCOMPARE(doc.pages.first().text("lblMes"), QString("08/2009"));
    QCOMPARE(Coluna(doc, "txtCampo"), QStringList({"1501", "1502", "1503"}));

    QTest::mouseClick(w.btnSair, Qt::LeftButton);
    QVERIFY(!w.isVisible());
}

void TestRelQuadrosOperadores::pdf()
{
    TrptQuadrosOperadores rel(34, Agosto2009);
    rel.TituloQuadro = "22A - Balanço Patrimonial - Ativo - ";
    rel.qrQuadros.setFixedTime(QDateTime(QDate(2009, 9, 15), QTime(10, 30)));
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("operadores.pdf");
    rpt::writePdf(rel.Documento(), arquivo);
    const QString texto = vek::test::pdfText(arquivo);
    for (const char *esperado : {"22A - Balanço Patrimonial - Ativo", "Mês de Referência :", "08/2009",
                                 "15/09/2009 10:30", "Parcela De", "Nome do Campo", "3-", "Total do Ativo",
                                 "ATIVONAOCIRCULANTE"})
        QVERIFY2(texto.contains(QString::fromUtf8(esperado)), qPrintable(QString::fromUtf8(esperado) + "\n" + texto));
}

QTEST_MAIN(TestRelQuadrosOperadores)
#include "tst_relquadrosoperadores.moc"
