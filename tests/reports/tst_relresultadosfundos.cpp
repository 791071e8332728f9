// The funds' results and other values (quadros 75A to 75D and 81 to 81D):
// the keys and where each member starts its numbering again, the fields in
// force with their values and styles, the reactions when nothing is filled,
// and the sample's 75C and 81D of January 2010 as a PDF.

#include "frame/Global.h"
#include "platform/report/Output.h"
#include "reports/RelResultadosFundos.h"
#include "reports/Relatorios.h"
#include "support/DialogScript.h"
#include "support/PageTexts.h"
#include "support/PdfText.h"
#include "support/PreviewRecorder.h"
#include "support/Referencia.h"
#include "support/TestDb.h"

#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using vek::test::itemTexts;

// As text F1 sorts before FA and FA before F2. Several cases insert their rows out of this order,
// so that the expected sequences also prove the sorting of the report.
const char *const F1 = "12345678000195", *const F2 = "34567890000130", *const FA = "23456789000195";

// The headings and the lines as printed, a run of numbers as "first-last":
// "PGBL 12.345.678/0001-95 01-09".
QString Percurso(const vek::report::Document &doc)
{
    // The walk keeps one open run of numbers in primeiro and ultimo; primeiro below zero means
    // that no run is open. The result r takes headings and closed runs in the order of printing.
    QStringList r;
    int primeiro = -1, ultimo = -1;
    // Writes the open run, if there is one, as two numbers of at least two digits (1 and 9 give
    // "01-09") and marks it closed. Called with no run open it adds nothing, so two headings in a
    // row stay side by side. ultimo may keep its old value, because a negative primeiro is enough
    // to open the next run.
    auto fecha = [&] {
        if (primeiro >= 0)
            r << QStringLiteral("%1-%2").arg(primeiro, 2, 10, QLatin1Char('0')).arg(ultimo, 2, 10, QLatin1Char('0'));
        primeiro = -1;
    };
    for (const vek::report::Page &p : doc.pages)
        for (const vek::report::PageItem &i : p.items) {
            if (i.name == QLatin1String("QrlTitulo")) {
                // The number is the text before the first blank, so "07 - Resultado com Ações"
                // gives 7.
                const int n = i.text.section(QLatin1Char(' '), 0, 0).toInt();
                // A number that does not follow the last one opens a new run even without a
                // heading between them. A restart shows as "01-10 01-10" and a numbering that goes
                // on as "01-20", so the two cannot be confused.
                if (primeiro < 0 || n != ultimo + 1) {
                    fecha();
                    primeiro = n;
                }
                ultimo = n;
            } else if (i.name == QLatin1String("dbTpNome") || i.name == QLatin1String("dbFunCGC")
                       || i.name == QLatin1String("dbCNPJFIQE")) {
                // A heading closes the run even where the numbering goes on after it. This is why
                // the expected text for 75C has "01-10", the second fund and then "11-20".
                fecha();
                r << i.text;
            }
        }
    // The last run has no heading after it to close it.
    fecha();
    return r.join(QLatin1Char(' '));
}

// Builds the INSERT for one value. chaves names the key columns of the table, separated by commas,
// and valores gives their SQL literals in the same order, with the quotes already in place. valor
// is SQL text too: it takes a decimal point and may be NULL. The company and ENTCODIGOFUN are the
// same in every row, so rows that differ in ENTCODIGOFUN have to be written by hand.
QString Valor(const char *tabela, const char *mes, const QString &chaves, const QString &valores, int cmpID,
              const QString &valor)
{
    // The call with four strings fills %1 to %4 in one pass; the two calls after it then take the
    // lowest places left, %5 and %6. Changing the order of these calls would put the values in the
    // wrong columns.
    return QStringLiteral("INSERT INTO %1 (entCodigo, mrfMesAno, ENTCODIGOFUN, %2, cmpID, vdrValor) "
                          "VALUES ('01234', '%3', '01234', %4, %5, %6);\n")
        .arg(QLatin1String(tabela), chaves, QLatin1String(mes), valores)
        .arg(cmpID)
        .arg(valor);
}

} // namespace

// Qt Test runs init and cleanup around each test function and around each row of its data, so no
// case sees the rows or the messages of another. The messages the reports would show are collected
// in avisos_ instead of opening a box.
class TestRelResultadosFundos : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void numeracao_data();
    void numeracao();
    void linhas();
    void estilos();
    void mesmoFundoEmDoisTipos();
    void valoresDiferentes_data();
    void valoresDiferentes();
    void vazio();
    void amostraPdf();
    void amostraNaTela_data();
    void amostraNaTela();

private:
    // Owns the database that the global ConexaoBase points into. The pointer has to be set again
    // whenever this member is replaced.
    std::unique_ptr<vek::test::TestDb> db_;
    // The text and the kind of each message, in the order they were raised.
    QList<QPair<QString, TTipoAviso>> avisos_;
};

void TestRelResultadosFundos::init()
{
    db_ = std::make_unique<vek::test::TestDb>();
    // The company changes its name between the two months. A header that took the first or the
    // wrong month's row would print the old name, which linhas() checks for January 2010.
    db_->exec("INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2009-06-01', 'Seguradora Exemplo'),"
              " ('01234', '2010-01-01', 'Seguradora Exemplo Nova');");
    ConexaoBase = &db_->connection();
    // Only the company is set here; the tests set the reference again with the month they need.
    vek::test::FixaReferencia({.Empresa = "01234"});
    avisos_.clear();
    DefineAvisoRelatorio([this](const QString &texto, TTipoAviso tipo) { avisos_.append({texto, tipo}); });
}

// The notice handler and the global pointer are cleared before the database goes, so that neither
// outlives what it refers to.
void TestRelResultadosFundos::cleanup()
{
    DefineAvisoRelatorio(nullptr);
    ConexaoBase = nullptr;
    db_.reset();
}

// Each row gives a member of the family, a month, the SQL to insert and the sequence Percurso must
// return. One stored value is enough to bring in a fund with all its fields of the month. In the
// last row the short key '1234' is expected before the one of 14 digits, as it is a prefix of it
// and sorts first as text.
void TestRelResultadosFundos::numeracao_data()
{
    QTest::addColumn<TRelResultados>("rel");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("linhas");
    QTest::addColumn<QString>("percurso");
    // The keys go into the SQL as literals, so the quotes are added here once.
    const QString f1 = QStringLiteral("'%1'").arg(F1), f2 = QStringLiteral("'%1'").arg(F2),
                  fa = QStringLiteral("'%1'").arg(FA);
    const QString tf = QStringLiteral("tpCodigo, FUNCGC");
    // 75A in 06/2009: nine fields (the tenth ended in 12/2008, its value is
    // not listed); type 10 is not a plan type of the quadro.
    QTest::newRow("75A dois fundos de cada um desde 01")
        << TRelResultados::ResultVal << "2009-06-01"
        << Valor("ValoresResOutros", "2009-06-01", tf, "4, " + f2, 24701, "1")
               + Valor("ValoresResOutros", "2009-06-01", tf, "4, " + f1, 24710, "5")
               + Valor("ValoresResOutros", "2009-06-01", tf, "16, " + f1, 24702, "2")
               + Valor("ValoresResOutros", "2009-06-01", tf, "10, " + f1, 24701, "3")
        << "PGBL 12.345.678/0001-95 01-09 34.567.890/0001-30 01-09 PRI - Previdência 12.345.678/0001-95 01-09";
    // 75B is keyed by the plan type, the fund and a second fund, and prints a heading for each of
    // the three.
    const QString tfl = QStringLiteral("tpCodigo, FUNCGC, cnpjFiqe");
    // The first two rows share type and fund, so FA is printed once and the two linked funds
    // follow it, each numbered from 01. In the expected text the first 34.567.890 is the fund
    // linked to FA and the next one opens its own group. The row of type 11 leaves no trace in the
    // sequence.
    QTest::newRow("75B de novo a cada fundo e fundo de fundos")
        << TRelResultados::ResultValFIFE << "2009-06-01"
        << Valor("ValoresResOutrosFIFE", "2009-06-01", tfl, "5, " + fa + ", " + f1, 34001, "1")
               + Valor("ValoresResOutrosFIFE", "2009-06-01", tfl, "5, " + fa + ", " + f2, 34001, "1")
               + Valor("ValoresResOutrosFIFE", "2009-06-01", tfl, "5, " + f2 + ", " + f1, 34001, "1")
               + Valor("ValoresResOutrosFIFE", "2009-06-01", tfl, "11, " + f2 + ", " + f1, 34001, "1")
        << "PAGP 23.456.789/0001-95 12.345.678/0001-95 01-10 34.567.890/0001-30 01-10 "
           "34.567.890/0001-30 12.345.678/0001-95 01-10";
    // There is no plan type in this table. F2 is inserted first but comes second, and its ten
    // fields take the numbers 11 to 20 because the numbering is not restarted at a fund.
    QTest::newRow("75C corre de um fundo ao outro")
        << TRelResultados::ResultValFIE << "2010-01-01"
        << Valor("ValoresResOutrosFIE", "2010-01-01", "FUNCGC", f2, 34401, "1")
               + Valor("ValoresResOutrosFIE", "2010-01-01", "FUNCGC", f1, 34405, "1")
        << "12.345.678/0001-95 01-10 34.567.890/0001-30 11-20";
    // F1 has one linked fund and runs 01-10. FA has two, and the second goes on at 11-20: only a
    // change of the outer fund restarts the count.
    QTest::newRow("75D de novo a cada fundo, não a cada fundo ligado")
        << TRelResultados::ResultValFIF << "2010-01-01"
        << Valor("ValoresResOutrosFIF", "2010-01-01", "FUNCGC, cnpjFiqe", fa + ", " + f1, 34501, "1")
               + Valor("ValoresResOutrosFIF", "2010-01-01", "FUNCGC, cnpjFiqe", fa + ", " + f2, 34501, "1")
               + Valor("ValoresResOutrosFIF", "2010-01-01", "FUNCGC, cnpjFiqe", f1 + ", " + f2, 34501, "1")
        << "12.345.678/0001-95 34.567.890/0001-30 01-10 "
           "23.456.789/0001-95 12.345.678/0001-95 01-10 34.567.890/0001-30 11-20";
    // After the quadro's last month its keys print their headings alone.
    QTest::newRow("75A sem campos no mês")
        << TRelResultados::ResultVal << "2009-09-01"
        << Valor("ValoresResOutros", "2009-09-01", tf, "4, " + f1, 24701, "1") << "PGBL 12.345.678/0001-95";
    // 81: the fund's key as stored when it is not of 14 characters.
    QTest::newRow("81 de novo a cada fundo")
        << TRelResultados::R81 << "2010-01-01"
        << Valor("ValoresResOutros", "2010-01-01", tf, "10, " + f1, 26801, "1")
               + Valor("ValoresResOutros", "2010-01-01", tf, "10, '1234'", 26803, "1")
        << "1234 01-12 12.345.678/0001-95 01-12";
}

void TestRelResultadosFundos::numeracao()
{
    QFETCH(TRelResultados, rel);
    QFETCH(QString, mes);
    QFETCH(QString, linhas);
    QFETCH(QString, percurso);
    // Sets the month before the report is built, since it decides both the rows and the fields in
    // force.
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate::fromString(mes, Qt::ISODate)});
    db_->exec(linhas);
    // The report is kept in a variable because Documento() is called on the same object twice
    // below.
    const auto r = MontaResultadosFundos(rel);
    const vek::report::Document doc = r->Documento();
    QCOMPARE(Percurso(doc), percurso);
    // Every run numbers from the start again (the preview, then the printing).
    QCOMPARE(Percurso(r->Documento()), percurso);
}

void TestRelResultadosFundos::linhas()
{
    // A fund with some values: every field of the month in catalogue order,
    // "---" for those without, zero and negative values, the header's
    // company of the month, the title.
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2010, 1, 1)});
    const QString f1 = QStringLiteral("'%1'").arg(F1);
    // Five cases side by side: a value with thousands, a field without a row (34402), a stored
    // zero, a negative and a stored NULL. The rows of the other company and of the other month are
    // both on 34402, so that if either were read its 7 or 8 would stand in the place of the
    // expected "---".
    db_->exec(Valor("ValoresResOutrosFIE", "2010-01-01", "FUNCGC", f1, 34401, "1250000.5")
              + Valor("ValoresResOutrosFIE", "2010-01-01", "FUNCGC", f1, 34403, "0")
              + Valor("ValoresResOutrosFIE", "2010-01-01", "FUNCGC", f1, 34404, "-850.4")
              + Valor("ValoresResOutrosFIE", "2010-01-01", "FUNCGC", f1, 34405, "NULL")
              // another company, another month: not this report's
              + "INSERT INTO ValoresResOutrosFIE (entCodigo, mrfMesAno, ENTCODIGOFUN, FUNCGC, cmpID, vdrValor) VALUES "
                "('09999', '2010-01-01', '09999', '" + F1 + "', 34402, 7), ('01234', '2009-12-01', '01234', '" + F1
              + "', 34402, 8);");
    const auto r = MontaResultadosFundos(TRelResultados::ResultValFIE);
    const vek::report::Document doc = r->Documento();
    const QStringList titulos = itemTexts(doc, "QrlTitulo");
    QCOMPARE(titulos.size(), 10);
    QCOMPARE(titulos.first(), QString("01 - Patrimônio Líquido do Fundo"));
    QCOMPARE(titulos.last(), QString("10 - Taxa de Performance"));
    // Zero prints as "0,00", while a NULL (the fifth) looks the same as no row at all (the second
    // and the sixth).
    QCOMPARE(itemTexts(doc, "QrlValor").mid(0, 6),
             (QStringList{"1.250.000,50", "---", "0,00", "-850,40", "---", "---"}));
    QCOMPARE(itemTexts(doc, "lblFunCGC"), QStringList{"CNPJ do FIE :"});
    QCOMPARE(doc.pages.first().text("lblTitulo"), QString("Quadro 75C - Resultados e Outros Valores - FIE"));
    QCOMPARE(doc.pages.first().text("lblEntNome"), QString("Seguradora Exemplo Nova"));
    QCOMPARE(doc.pages.first().text("lblMesFormat"), QString("01/2010"));
    // A title of one line must not leave an empty second label on the page.
    QVERIFY(doc.pages.first().named("lblTitulo2").isEmpty());

    // 81B: the two title lines, the second bold; the fund heading bold.
    db_->exec(Valor("ValoresResOutros", "2010-01-01", "tpCodigo, FUNCGC", "12, " + f1, 28901, "1"));
    // This member reads the table that 75A and 81 also use; the type code and the field numbers
    // tell the quadros apart.
    const vek::report::Document b = MontaResultadosFundos(TRelResultados::R81B)->Documento();
    QCOMPARE(b.pages.first().text("lblTitulo"), QString("Quadro 81B - Composição de Fundos Exclusivos de Títulos Públicos -"));
    QCOMPARE(b.pages.first().text("lblTitulo2"), QString("Investimento Diferenciado - Resultados e Outros Valores"));
    QVERIFY(b.pages.first().named("lblTitulo2").first()->font.bold());
    QCOMPARE(itemTexts(b, "lblFunCGC"), QStringList{"CNPJ do Fundo : "});
    QVERIFY(b.pages.first().named("dbFunCGC").first()->font.bold());
    QCOMPARE(itemTexts(b, "QrlValor").first(), QString("1,00"));
}

void TestRelResultadosFundos::estilos()
{
    // The title's style follows cmpFormatacao: 1 bold, else 2 italic, else 4
    // bold italic; 0 and null plain.
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2010, 1, 1)});
    // The subtraction gives the fields 30001 to 30005 the formats 0 to 4, and 30006 gets NULL.
    // Only 30001 has a value, as one is enough to list the fund with its ten titles.
    db_->exec(Valor("ValoresResOutros", "2010-01-01", "tpCodigo, FUNCGC", QStringLiteral("14, '%1'").arg(F1), 30001, "1")
              + "UPDATE bib_DefCampos SET cmpFormatacao = cmpID - 30001 WHERE cmpID BETWEEN 30001 AND 30005;"
                "UPDATE bib_DefCampos SET cmpFormatacao = NULL WHERE cmpID = 30006;");
    const vek::report::Document doc = MontaResultadosFundos(TRelResultados::R81D)->Documento();
    const QList<const vek::report::PageItem *> t = doc.pages.first().named("QrlTitulo");
    QCOMPARE(t.size(), 10);
    // Indexed by the formats 0 to 4, then NULL. Format 3 is the telling one: it holds both 1 and
    // 2, and as 1 is tested first the title is bold and not italic.
    const struct {
        bool negrito, italico;
    } esperado[] = {{false, false}, {true, false}, {false, true}, {true, false}, {true, true}, {false, false}};
    // Stops at six because the remaining titles keep the format of the catalogue, which this test
    // does not set.
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(t.at(i)->font.bold(), esperado[i].negrito);
        QCOMPARE(t.at(i)->font.italic(), esperado[i].italico);
    }
}

void TestRelResultadosFundos::mesmoFundoEmDoisTipos()
{
    // The same fund under quadros 81 and 81D: each lists it with its own
    // fields, once each; a fund with rows of 81D only is not in 81.
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2010, 1, 1)});
    const QString tf = QStringLiteral("tpCodigo, FUNCGC");
    // F1 has rows for both quadros and F2 for 81D alone. The three values differ, so each one
    // found in a document shows which row it came from.
    db_->exec(Valor("ValoresResOutros", "2010-01-01", tf, QStringLiteral("10, '%1'").arg(F1), 26801, "111")
              + Valor("ValoresResOutros", "2010-01-01", tf, QStringLiteral("14, '%1'").arg(F1), 30002, "222")
              + Valor("ValoresResOutros", "2010-01-01", tf, QStringLiteral("14, '%1'").arg(F2), 30001, "333")
              // a field of 81 kept under another type code too: still one line
              + Valor("ValoresResOutros", "2010-01-01", tf, QStringLiteral("13, '%1'").arg(F1), 26801, "111"));
    const vek::report::Document q81 = MontaResultadosFundos(TRelResultados::R81)->Documento();
    QCOMPARE(itemTexts(q81, "dbFunCGC"), QStringList{"12.345.678/0001-95"});
    QCOMPARE(itemTexts(q81, "QrlTitulo").size(), 12);
    // Twelve lines less the one with 111 leave eleven dashes; a 222 that slipped over from 81D
    // would lower the count.
    QCOMPARE(itemTexts(q81, "QrlValor").join(' ').count("---"), 11);
    QCOMPARE(itemTexts(q81, "QrlValor").first(), QString("111,00"));

    const vek::report::Document q81d = MontaResultadosFundos(TRelResultados::R81D)->Documento();
    QCOMPARE(itemTexts(q81d, "dbFunCGC"), (QStringList{"12.345.678/0001-95", "34.567.890/0001-30"}));
    // Two funds of ten fields each, although only one field of each has a value.
    QCOMPARE(itemTexts(q81d, "QrlTitulo").size(), 20);
    QCOMPARE(itemTexts(q81d, "QrlValor").mid(0, 3), (QStringList{"---", "222,00", "---"}));
    // The values come as one list for the whole document, so index 10 is the first field of the
    // second fund.
    QCOMPARE(itemTexts(q81d, "QrlValor").at(10), QString("333,00"));
}

// Gives, for each pair of rows, the message expected and the value the line still shows in the
// document. A conflict stops the printing, but the document itself can be built.
void TestRelResultadosFundos::valoresDiferentes_data()
{
    // One line of the report kept in two rows of its table (the table's key
    // holds ENTCODIGOFUN, and for 81 the type code, beside the report's).
    QTest::addColumn<TRelResultados>("rel");
    QTest::addColumn<QString>("linhas");
    QTest::addColumn<QString>("aviso"); // empty: printed
    QTest::addColumn<QString>("valor"); // the line's value as printed
    // A template for two rows that differ only in ENTCODIGOFUN. The fund is put in here, and %2
    // and %3 stay open for the two values, which each case fills with fie.arg.
    const QString fie = QStringLiteral("INSERT INTO ValoresResOutrosFIE (entCodigo, mrfMesAno, ENTCODIGOFUN, FUNCGC, cmpID, "
                                       "vdrValor) VALUES ('01234', '2010-01-01', '01234', '%1', 34401, %2), "
                                       "('01234', '2010-01-01', '05555', '%1', 34401, %3);")
                            .arg(QLatin1String(F1));
    const QString caixa75C = QStringLiteral("O Quadro 75C não foi impresso: há valores diferentes gravados para o mesmo "
                                            "campo:\n- fundo 12.345.678/0001-95, campo \"Patrimônio Líquido do Fundo\".");
    // With 10 and 20 stored the line shows 20,00; in the case of 81 below, 111 and 112 show
    // 112,00.
    QTest::newRow("75C, two values") << TRelResultados::ResultValFIE << fie.arg("10", "20") << caixa75C << "20,00";
    // A value beside a NULL counts as a difference too, although the line can only show the 10.
    QTest::newRow("75C, a value and null") << TRelResultados::ResultValFIE << fie.arg("10", "NULL") << caixa75C
                                           << "10,00";
    // Equal values raise no message and give one line, not two; the same holds for two NULLs in
    // the next case.
    QTest::newRow("75C, the same value twice") << TRelResultados::ResultValFIE << fie.arg("10", "10") << QString()
                                               << "10,00";
    QTest::newRow("75C, null twice") << TRelResultados::ResultValFIE << fie.arg("NULL", "NULL") << QString() << "---";
    const QString tf = QStringLiteral("tpCodigo, FUNCGC");
    // Here the rows share ENTCODIGOFUN and differ in the type code, 10 and 13, both of which feed
    // the same line of 81.
    QTest::newRow("81, two type codes")
        << TRelResultados::R81
        << Valor("ValoresResOutros", "2010-01-01", tf, QStringLiteral("10, '%1'").arg(F1), 26801, "111")
               + Valor("ValoresResOutros", "2010-01-01", tf, QStringLiteral("13, '%1'").arg(F1), 26801, "112")
        << QString("O Quadro 81 não foi impresso: há valores diferentes gravados para o mesmo campo:\n"
                   "- fundo 12.345.678/0001-95, campo \"Patrimônio Líquido do Fundo\".")
        << "112,00";
}

void TestRelResultadosFundos::valoresDiferentes()
{
    QFETCH(TRelResultados, rel);
    QFETCH(QString, linhas);
    QFETCH(QString, aviso);
    QFETCH(QString, valor);
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2010, 1, 1)});
    db_->exec(linhas);
    const auto r = MontaResultadosFundos(rel);
    // The value is checked in the cases with a conflict as well, so the choice between the rows is
    // fixed by this test.
    QCOMPARE(itemTexts(r->Documento(), "QrlValor").first(), valor);
    QCOMPARE(ConflitosResultados(*r), aviso);

    // The print procedure names the lines in a box and prints nothing.
    if (aviso.isEmpty())
        return;
    QTemporaryDir dir;
    // The current printer is shared, and QCOMPARE and QVERIFY leave the function when they fail.
    // The guard puts the output file name back on that path too, and runs before dir is removed
    // because it was declared after it.
    const auto restaura = qScopeGuard([] { vek::report::currentPrinter().setOutputFileName(QString()); });
    vek::report::currentPrinter().setOutputFileName(dir.filePath("conflito.pdf"));
    // Printing straight to a file means that the absence of the file proves nothing was printed.
    ImprimeResultadosFundos(rel, false);
    QVERIFY(!QFile::exists(dir.filePath("conflito.pdf")));
    QCOMPARE(avisos_.size(), 1);
    QCOMPARE(avisos_.first().first, aviso);
    QCOMPARE(avisos_.first().second, TTipoAviso::Informacao);
}

void TestRelResultadosFundos::vazio()
{
    // Nothing filled in the month: each member's box, plain for 75A to 75D,
    // an information box for 81 to 81D; nothing is printed.
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2010, 1, 1)});
    QTemporaryDir dir;
    const auto restaura = qScopeGuard([] { vek::report::currentPrinter().setOutputFileName(QString()); });
    vek::report::currentPrinter().setOutputFileName(dir.filePath("vazio.pdf"));
    // Goes through the chooser with the number of each member, so the path from that number to the
    // member and its message is covered as well. The messages come in the order of the list: 75A
    // to 75D at 0 to 3, then 81 to 81D at 4 to 8.
    for (const TResultadosFundos &m : MembrosResultadosFundos())
        TfrmRelatorios::ImprimeRelatorios({QString::number(m.Quadro())}, false);
    QVERIFY(!QFile::exists(dir.filePath("vazio.pdf")));
    // Nine members, one box each: none is silent and none speaks twice.
    QCOMPARE(avisos_.size(), 9);
    // The blank at the end of the 75 messages is part of the text compared.
    QCOMPARE(avisos_.at(0).first, QString("Não existem valores informados para o Quadro 75A - Resultados e Outros Valores - FIE "));
    QCOMPARE(avisos_.at(0).second, TTipoAviso::Mensagem);
    QCOMPARE(avisos_.at(3).first, QString("Não existem valores informados para o Quadro 75D - Resultados e Outros Valores - FIFE "));
    QCOMPARE(avisos_.at(4).first,
             QString("Não foram preenchidas informações para o Quadro 81 - Fundos - Resultados e Outros Valores."));
    QCOMPARE(avisos_.at(4).second, TTipoAviso::Informacao);
    QCOMPARE(avisos_.at(8).first, QString("Não foram preenchidas informações para o Quadro 81D - Composição dos Fundos - "
                                          "Resultados e Outros Valores."));
    for (int i = 0; i < 9; ++i)
        QCOMPARE(avisos_.at(i).second, i < 4 ? TTipoAviso::Mensagem : TTipoAviso::Informacao);
}

void TestRelResultadosFundos::amostraPdf()
{
    // The sample company's 75C from the chooser and its 81D, January 2010, in one PDF.
    db_ = std::make_unique<vek::test::TestDb>(vek::test::TestDb::WithSample);
    // The assignment above destroyed the database made by init, so the global pointer must be
    // moved to the new one before anything queries.
    ConexaoBase = &db_->connection();
    vek::test::FixaReferencia({.Empresa = "05432", .MesAno = QDate(2010, 1, 1)});
    // A check of the sample itself: the count is 9 only if all the ids listed exist and have -1 in
    // quaRelatPreview.
    QCOMPARE(ConexaoBase
                 ->scalar("SELECT COUNT(*) FROM Quadros WHERE quaRelatPreview = -1 AND quaID IN "
                          "(247, 340, 344, 345, 268, 284, 289, 294, 300)")
                 .toInt(),
             9);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("resultados.pdf");
    const auto restaura = qScopeGuard([] { vek::report::currentPrinter().setOutputFileName(QString()); });
    vek::report::currentPrinter().setOutputFileName(arquivo);
    {
        vek::test::DialogScript script;
        // The answer to the save dialog is laid down before the printing that will ask for it.
        script.saveFile(arquivo);
        // Holds the two reports together as one print job. That they share it shows in the
        // expected lines, where the first page of 81D is page 2.
        vek::report::PrintBatch lote;
        TfrmRelatorios::ImprimeRelatorios({"344"}, false);
        ImprimeResultadosFundos(TRelResultados::R81D, false);
        // Ends the batch before the script is asked whether all its steps were used; pending()
        // then names those left over.
        lote.finish();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QVERIFY(avisos_.isEmpty());
    // The lines must appear in this order, but others may stand between them: 03 to 06 of the
    // first fund are left out here. The second fund of 75C goes on at 11, while 81D begins at 01
    // again.
    const QString falta = vek::test::pdfLinesInOrder(arquivo, {
        "Empresa: 0543-2 Seguradora Amostra S.A. Ref: 01/2010 Pág: 1",
        "CNPJ do FIE : 12.345.678/0001-95",
        "01 - Patrimônio Líquido do Fundo 1.250.000,50",
        "02 - Valor da Quota 1,25",
        "07 - Resultado com Ações -850,40",
        "08 - Resultado com Derivativos 0,00",
        "10 - Taxa de Performance 0,00",
        "CNPJ do FIE : 34.567.890/0001-30",
        "11 - Patrimônio Líquido do Fundo 640.000,00",
        "12 - Valor da Quota 1,08",
        "13 - Quantidade de Quotas Emitidas ---",
        "19 - Taxa de Administração 533,33",
        "20 - Taxa de Performance ---",
        "Empresa: 0543-2 Seguradora Amostra S.A. Ref: 01/2010 Pág: 2", // one run: its pages numbered through
        "Investimento de Renda Fixa - Resultados e Outros Valores",
        "CNPJ do Fundo : 45.678.901/0001-75",
        "01 - Patrimônio Líquido do Fundo 2.450.000,00",
        "02 - Valor da Quota 1,96",
        "03 - Quantidade de Quotas ---",
        "04 - Resultado de Títulos Públicos 18.300,50",
        "10 - Valores a Receber ---"});
    QVERIFY2(falta.isEmpty(), qPrintable(falta));
}

void TestRelResultadosFundos::amostraNaTela_data()
{
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("quadro");
    QTest::addColumn<QString>("chaves");
    // May hold fewer values than the quadro has lines; the whole number of lines is checked apart,
    // in linhas.
    QTest::addColumn<QStringList>("valores"); // the first lines'
    QTest::addColumn<int>("linhas");
    // The same fund in two months of the sample, with twelve lines in both but different values.
    QTest::newRow("81 em 06/2004") << QDate(2004, 6, 1) << "268" << "45.678.901/0001-75"
                                   << QStringList{"1.250.000,00", "---"} << 12;
    QTest::newRow("81 em 06/2006") << QDate(2006, 6, 1) << "268" << "45.678.901/0001-75"
                                   << QStringList{"1.800.000,00", "2,60", "---"} << 12;
    QTest::newRow("75D em 01/2010") << QDate(2010, 1, 1) << "345" << "23.456.789/0001-95 12.345.678/0001-95"
                                    << QStringList{"415.000,00", "332.000,00", "1,25", "2.650,10"} << 10;
}

void TestRelResultadosFundos::amostraNaTela()
{
    // The sample's quadros from the chooser, previewed: 81 always, 75D when asked.
    QFETCH(QDate, mes);
    QFETCH(QString, quadro);
    QFETCH(QString, chaves);
    QFETCH(QStringList, valores);
    QFETCH(int, linhas);
    db_ = std::make_unique<vek::test::TestDb>(vek::test::TestDb::WithSample);
    ConexaoBase = &db_->connection();
    vek::test::FixaReferencia({.Empresa = "05432", .MesAno = mes});
    // Has to exist before the report is asked for, since it receives the preview in place of a
    // window.
    vek::test::PreviewRecorder recorder;
    // The second argument is false for 81 (268) and true for 75D (345). Both must reach the
    // recorder, which shows that 81 is previewed without being asked.
    TfrmRelatorios::ImprimeRelatorios({quadro}, quadro != "268");
    QVERIFY(avisos_.isEmpty());
    QCOMPARE(recorder.documents.size(), 1);
    const vek::report::Document &doc = recorder.documents.first();
    // All the funds come first and then all the linked ones, not the order on the page. The two
    // agree here because the rows have at most one of each.
    QCOMPARE((itemTexts(doc, "dbFunCGC") + itemTexts(doc, "dbCNPJFIQE")).join(' '), chaves);
    QCOMPARE(itemTexts(doc, "QrlTitulo").size(), linhas);
    QCOMPARE(itemTexts(doc, "QrlValor").mid(0, valores.size()), valores);
}

// The test class with its Q_OBJECT is declared in this source file, so the output of moc has to be
// included here as well.
QTEST_MAIN(TestRelResultadosFundos)
#include "tst_relresultadosfundos.moc"
