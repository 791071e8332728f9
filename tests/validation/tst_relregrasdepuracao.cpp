// The rule-debugging report over the authored rule base in August 2009: its
// rows per rule and field, the numbering columns, the line of a field in its
// vertical quadro, the filter's choice, and the report as a PDF.

#include "frame/Global.h"
#include "platform/report/Output.h"
#include "support/DialogScript.h"
#include "support/PdfText.h"
#include "support/PreviewRecorder.h"
#include "support/Referencia.h"
#include "support/TestDb.h"
#include "validation/RelRegrasDepuracao.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QDate Agosto(2009, 8, 1);

// Collects the texts of the items with one name, page by page, so a whole report column can be
// compared as a list. A name that is not on the page gives an empty list.
QStringList Textos(const vek::report::Document &doc, const QString &nome)
{
    QStringList r;
    for (const auto &pagina : doc.pages)
        for (const vek::report::PageItem *it : pagina.named(nome))
            r << it->text;
    return r;
}

} // namespace

class TestRelRegrasDepuracao : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void twoRulesWithTheirFields();
    void oneRuleOrEveryRule_data();
    void oneRuleOrEveryRule();
    void filterPrintsWithItsChoice();
    void pdf();

private:
    // Owns the database; the global ConexaoBase only borrows its connection between init and
    // cleanup.
    std::unique_ptr<vek::test::TestDb> db;
};

// Qt runs this before each test and each data row, so every case starts from a new database and
// may change REGRAS freely. The reference month is fixed here because the filter is opened with a
// rule number only, while the other tests pass Agosto themselves.
void TestRelRegrasDepuracao::init()
{
    db = std::make_unique<vek::test::TestDb>();
    ConexaoBase = &db->connection();
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = Agosto});
    db->exec("INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2009-08-01', 'Seguradora Exemplo S.A.')");
}

void TestRelRegrasDepuracao::cleanup()
{
    // The global is cleared before the database goes, so it does not point to a destroyed
    // connection.
    ConexaoBase = nullptr;
    db.reset();
}

void TestRelRegrasDepuracao::twoRulesWithTheirFields()
{
    // Only 101 and 102 stay value rules; 103 ends before the month.
    db->exec("UPDATE REGRAS SET REGTIPO = 'X' WHERE REGID NOT IN (101, 102, 103);"
             "UPDATE REGRAS SET REGFIMVIGENCIA = '2009-07-01' WHERE REGID = 103");
    // Asks for every rule, so only the rule type and the end of validity can keep rules out.
    TfrmrelRegrasDepuracao rel(Agosto, true, QString());
    const vek::report::Document doc = rel.Documento();
    QCOMPARE(doc.pageCount(), 1);
    QCOMPARE(doc.pages.first().text("lblTitulo"), QString("Depuração das Regras de Validação"));
    // Each rule number prints once, although the two rules have five field rows: the first two
    // entries of the field columns below belong to 101, the last three to 102.
    QCOMPARE(Textos(doc, "txtRegId"), QStringList({"101", "102"}));
    // 101 reads the assets' total on the left and the liabilities' on the right.
    QCOMPARE(Textos(doc, "txtCmpNome"),
             QStringList({"ATIVOTOTAL", "PASSIVOTOTAL", "ATIVOTOTAL", "ATIVOCIRCULANTE", "ATIVONAOCIRCULANTE"}));
    QCOMPARE(Textos(doc, "txtPosicao"), QStringList({"Esquerda", "Direita", "Esquerda", "Direita", "Direita"}));
    // The two numbering columns are independent: the fifth field shows ---- here but 22A.010 in
    // the next one.
    QCOMPARE(Textos(doc, "txtItbNumero"), QStringList({"22.1.01", "22.2.01", "22.1.01", "22.1.02", "----"}));
    QCOMPARE(Textos(doc, "txtItbNumeroNovo"), QStringList({"22A.001", "22B.001", "22A.001", "22A.002", "22A.010"}));
    // The line among the quadro's fields in force in the month, by cmpNumero
    // (1504 ended in 2008: the total is the third line of quadro 34).
    QCOMPARE(Textos(doc, "txtLinha"), QStringList({"3", "4", "3", "1", "2"}));
    QCOMPARE(Textos(doc, "txtQuaNum").first(), QString("22A"));
    // The rule's text and its formula each end with a line of three dashes. The comparison is
    // exact, down to the CR LF line breaks.
    QCOMPARE(Textos(doc, "lblRegra").first(),
             QString("Total do Ativo = Total do Passivo\r\n---\r\n#ValoresBalanDemon.AtivoTotal = "
                     "#ValoresBalanDemon.PassivoTotal\r\n---"));
}

void TestRelRegrasDepuracao::oneRuleOrEveryRule_data()
{
    QTest::addColumn<bool>("todas");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QStringList>("regras");
    QTest::newRow("one rule") << false << "102" << QStringList{"102"};
    // 103 is listed because its end date was changed only in the other test's database.
    QTest::newRow("all: the number is ignored") << true << "102" << QStringList{"101", "102", "103"};
    // A required-field rule is no value rule: the page header only.
    QTest::newRow("not a value rule") << false << "112" << QStringList();
    // An empty number selects no rule; it does not stand for all of them.
    QTest::newRow("no number") << false << "" << QStringList();
}

void TestRelRegrasDepuracao::oneRuleOrEveryRule()
{
    QFETCH(bool, todas);
    QFETCH(QString, numero);
    QFETCH(QStringList, regras);
    // 112 keeps its own type, so the row that asks for it tests that type and not the 'X' given to
    // the rest.
    db->exec("UPDATE REGRAS SET REGTIPO = 'X' WHERE REGID NOT IN (101, 102, 103, 112)");
    TfrmrelRegrasDepuracao rel(Agosto, todas, numero);
    const vek::report::Document doc = rel.Documento();
    // One page is expected even when no rule matches, since the header still prints.
    QCOMPARE(doc.pageCount(), 1);
    QCOMPARE(doc.pages.first().text("lblTitulo"), QString("Depuração das Regras de Validação"));
    QStringList vistas = Textos(doc, "txtRegId");
    // Only the first occurrence of each number stays, so the order of the rules is still checked.
    vistas.removeDuplicates();
    QCOMPARE(vistas, regras);
}

void TestRelRegrasDepuracao::filterPrintsWithItsChoice()
{
    db->exec("UPDATE REGRAS SET REGTIPO = 'X' WHERE REGID NOT IN (101, 102)");
    vek::test::PreviewRecorder previa;
    vek::test::DialogScript script;
    // The handler must be registered before the filter is opened below. A failed check in it
    // returns only from the lambda and skips the clicks that follow, including the one on btnSair.
    script.dialog("frmrelRegrasDepuracaoFiltro", [](QDialog *d) {
        auto *f = static_cast<TfrmrelRegrasDepuracaoFiltro *>(d);
        QCOMPARE(f->edtNumeroRegra->text(), QString("102"));
        QVERIFY(f->btnImprimir->isDefault());
        f->btnImprimir->click();
        // The filter stays open for another print, now of every rule.
        f->chkTodas->setChecked(true);
        QVERIFY(!f->edtNumeroRegra->isEnabled());
        f->btnImprimir->click();
        f->btnSair->click();
    });
    AbreRelRegrasDepuracaoFiltro(102);
    // Shows that the handler really ran; otherwise its checks would be skipped unnoticed.
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(previa.documents.size(), 2);
    QCOMPARE(Textos(previa.documents.at(0), "txtRegId"), QStringList({"102"}));
    QCOMPARE(Textos(previa.documents.at(1), "txtRegId"), QStringList({"101", "102"}));
    // The global pointer to the filter must be null again once it has closed.
    QVERIFY(!frmrelRegrasDepuracaoFiltro);
}

void TestRelRegrasDepuracao::pdf()
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("depuracao.pdf");
    TfrmrelRegrasDepuracao rel(Agosto, false, "101");
    vek::report::writePdf(rel.Documento(), arquivo);
    const QString texto = vek::test::pdfText(arquivo);
    // The texts cover the title, the labels and the data of rule 101; 22B.001 comes from the field
    // on its right side.
    for (const char *esperado : {"Depuração das Regras de Validação", "Num. Reg.", "Texto da Regra", "Operadores:",
                                 "Total do Ativo = Total do Passivo", "Itb Novo:", "22B.001", "Esquerda"})
        QVERIFY2(texto.contains(QString::fromUtf8(esperado)), esperado);
}

// The filter test opens widgets, so this needs the full application object and not the guiless
// variant.
QTEST_MAIN(TestRelRegrasDepuracao)
#include "tst_relregrasdepuracao.moc"
