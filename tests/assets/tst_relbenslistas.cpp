// The asset listings by asset type and quadro 21: parts by plan situation
// (pages, titles, headings over each group, group and part totals), the
// lines each listing takes, the texts of a line's cells, the reaction when
// there is nothing to print, and the sample's quadro 17 from the report
// chooser as a PDF.

#include "assets/RelAtivosTotais.h"
#include "assets/RelBensListas.h"
#include "frame/FormatoCPFCNPJ.h"
#include "frame/Global.h"
#include "frame/RelatLista.h"
#include "platform/report/Output.h"
#include "platform/sql/Values.h"
#include "reports/Relatorios.h"
#include "support/DialogScript.h"
#include "support/PageTexts.h"
#include "support/PdfText.h"
#include "support/Referencia.h"
#include "support/TestDb.h"

#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using vek::test::itemTexts;

// Expected titles of quadro 17, shared by partes(), soBloqueados() and amostraPdf(). They are held
// as UTF-8 bytes, which both the QString constructor and QString::fromUtf8 decode, so the accents
// survive either way.
const char *const TituloNovos17 = "Quadro 17 - Bens Vinculados - Títulos Públicos - Planos Novos";
const char *const TituloBloqueados17 = "Quadro 17 - Bens Vinculados - Títulos Públicos - Planos Bloqueados";

// A line of company 01234 in January 2010.
QString Linha(int id, const char *posicao, const char *grupo, const char *situacao, const char *bem, double valor,
              const QString &resto = QStringLiteral("NULL, NULL"))
{
    // Each arg() fills the lowest marker still open in the whole string, so the calls must stay in
    // the order of the columns, and a value must not itself contain a percent sign with a digit. A
    // null posicao or situacao becomes a bare NULL instead of a quoted text. The resto argument is
    // raw SQL for the last two columns, bmvNomeEmitente and imoCodigo: "NULL, 1" ties the line to
    // property 1.
    return QStringLiteral("INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, grpCodigo, "
                          "bmvSituPlano, bemCodigo, bmvValorAvaliacao, bmvNomeEmitente, imoCodigo) VALUES ('01234', "
                          "'2010-01-01', %1, %2, '%3', %4, '%5', %6, %7);")
        .arg(id)
        .arg(posicao ? QStringLiteral("'%1'").arg(QLatin1String(posicao)) : QStringLiteral("NULL"))
        .arg(QLatin1String(grupo))
        .arg(situacao ? QStringLiteral("'%1'").arg(QLatin1String(situacao)) : QStringLiteral("NULL"))
        .arg(QLatin1String(bem))
        .arg(valor)
        .arg(resto);
}

// Gives one entry per page in page order, so comparing the list checks the number of pages as well
// as the numbering: {"1", "1"} means two parts that each start again, {"1", "2"} one run.
QStringList Pagina(const vek::report::Document &doc)
{
    QStringList r;
    for (const vek::report::Page &p : doc.pages)
        r << p.text("lblPagina");
    return r;
}

} // namespace

// QtTest calls init() and cleanup() around each test slot, and again for each row of a data-driven
// one, so no row sees the lines another row inserted. A slot ending in _data feeds the slot of the
// same name.
class TestRelBensListas : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void partes();
    void soBloqueados();
    void situacaoSemPlano();
    void membros_data();
    void membros();
    void detalhe_data();
    void detalhe();
    void textos();
    void ativosTotais();
    void vazio_data();
    void vazio();
    void amostraPdf();

private:
    // Owns the connection that the global ConexaoBase points to, so the two have to be set and
    // cleared together.
    std::unique_ptr<vek::test::TestDb> db_;
};

void TestRelBensListas::init()
{
    db_ = std::make_unique<vek::test::TestDb>();
    // The company row supplies the name in the page header. Property 1 is the only one registered,
    // so a test picks imoCodigo 1 for a property that is found and 99 for one that is not.
    db_->exec("INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2010-01-01', 'Seguradora Exemplo');"
              "INSERT INTO Imoveis (entCodigo, imoCodigo, ufSigla, imoRGI, imoEndereco, imoBairro, imoCEP, imoCidade, "
              "imoValorM2, imoCartorio) VALUES ('01234', 1, 'SP', '12345', 'RUA A, 10', 'CENTRO', '01001000', "
              "'SAO PAULO', 250, '1º OFÍCIO');");
    ConexaoBase = &db_->connection();
    // Company and month must match the ones written by Linha(), or the reports would select none
    // of the inserted lines.
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2010, 1, 1)});
}

void TestRelBensListas::cleanup()
{
    // The handler set by vazio() holds references to that function's locals, so it must not
    // outlive the test. Clearing it here also covers a test that left early on a failed check.
    DefineAvisoRelatorio(nullptr);
    // Cleared before the database goes, so the global never points to a destroyed connection.
    ConexaoBase = nullptr;
    db_.reset();
}

void TestRelBensListas::partes()
{
    // New plans in two groups, blocked plans in one: two parts, each from
    // page 1 under its title, the headings over every group, the totals.
    db_->exec(Linha(1, "S", "0", "B", "3100", 7) + Linha(2, "S", "1", "N", "3100", 200)
              + Linha(3, "S", "0", "N", "3100", 100) + Linha(4, "S", "0", "N", "3100", 50));
    // The lines go in before the report is constructed, because its query can be walked straight
    // after construction, as membros() does.
    TRptBensLista rel(ListaBens(TRelBens::Titulos));
    const vek::report::Document doc = rel.Documento();
    QCOMPARE(doc.pageCount(), 2);
    QCOMPARE(Pagina(doc), (QStringList{"1", "1"}));
    QCOMPARE(itemTexts(doc, "lblTitulo"), (QStringList{TituloNovos17, TituloBloqueados17}));
    // The heading is repeated for each group: groups 0 and 1 on the page of the new plans, group 0
    // alone on the page of the blocked ones.
    QCOMPARE(doc.pages.at(0).named("lblCodigoNome").size(), 2);
    QCOMPARE(doc.pages.at(1).named("lblCodigoNome").size(), 1);
    QCOMPARE(itemTexts(doc, "dbgrpCodigo"), (QStringList{"0", "0", "1", "0"}));
    // Group 0 of the new plans is 100 + 50 = 150 and group 1 is 200. The blocked plans' group 0 is
    // summed apart as 7, although its group code is the same.
    QCOMPARE(itemTexts(doc, "qrxTotalGrupo"), (QStringList{"150,00", "200,00", "7,00"}));
    QCOMPARE(itemTexts(doc, "lblTotalGrupo"), (QStringList(3, "Total do Grupo")));
    // The total starts again with each part: 150 + 200 = 350 for the new plans, then 7 for the
    // blocked ones.
    QCOMPARE(itemTexts(doc, "qrxTotalGeral"), (QStringList{"350,00", "7,00"}));
    QCOMPARE(itemTexts(doc, "lblTotalGeral"), (QStringList(2, "Total Geral")));
    QCOMPARE(doc.pages.at(0).orientation, vek::report::Orientation::Landscape);

    // The preview runs the report again for the printing: the same pages.
    const vek::report::Document outra = rel.Documento();
    QCOMPARE(Pagina(outra), Pagina(doc));
    QCOMPARE(itemTexts(outra, "lblTitulo"), itemTexts(doc, "lblTitulo"));
    QCOMPARE(itemTexts(outra, "qrxTotalGeral"), itemTexts(doc, "qrxTotalGeral"));

    // As a part of a composite: the key filters nothing, the lines are read
    // again and the first line's situation is current.
    QVERIFY(!rel.PreparaParte("B"));
    QCOMPARE(rel.Partes->SituacaoAtual, QString("N"));
    // All four lines are there, the three new and the one blocked, although the key passed was
    // "B".
    QCOMPARE(rel.sqlEntidade.recordCount(), 4);
    TRptBensLista imoveis(ListaBens(TRelBens::Imoveis));
    // The table has no line with a property code here, so this listing is empty, and the result is
    // true where the filled listing above gave false.
    QVERIFY(imoveis.PreparaParte("N"));
}

void TestRelBensListas::soBloqueados()
{
    // Blocked plans only, a part of several pages: numbered from 1, the
    // blocked-plans title on each.
    QString linhas;
    // Forty lines of value 1 in a single group, meant to overflow one landscape page. The ids 0 to
    // 39 keep the lines distinct.
    for (int i = 0; i < 40; ++i)
        linhas += Linha(i, "S", "0", "B", "3100", 1);
    db_->exec(linhas);
    TRptBensLista rel(ListaBens(TRelBens::Titulos));
    const vek::report::Document doc = rel.Documento();
    // With a single page the checks below would prove nothing about numbering on or about the
    // repeated title. The exact count is left open, so a change of row height does not break the
    // test.
    QVERIFY(doc.pageCount() >= 2);
    QStringList numeros;
    for (int i = 1; i <= doc.pageCount(); ++i)
        numeros << QString::number(i);
    QCOMPARE(Pagina(doc), numeros);
    QCOMPARE(itemTexts(doc, "lblTitulo"), (QStringList(doc.pageCount(), TituloBloqueados17)));
    // One total for the whole part, 40 x 1, and not one per page.
    QCOMPARE(itemTexts(doc, "qrxTotalGeral"), QStringList{"40,00"});
}

void TestRelBensListas::situacaoSemPlano()
{
    // A line of no plan situation: a part of its own after the others, from
    // page 1, under the listing's title without a plan.
    db_->exec(Linha(1, "S", "0", nullptr, "4200", 15) + Linha(2, "S", "0", "N", "4100", 20));
    // The line without a situation was inserted first, yet its part is expected last. Codes 4100
    // and 4200 both belong to this listing, so only the situation separates the two parts.
    TRptBensLista rel(ListaBens(TRelBens::Outras));
    const vek::report::Document doc = rel.Documento();
    QCOMPARE(Pagina(doc), (QStringList{"1", "1"}));
    // The comparison is exact, so the two spaces after "Quadro 20" are part of the expected title.
    QCOMPARE(itemTexts(doc, "lblTitulo"),
             (QStringList{"Quadro 20  - Bens Vinculados - Outras Aplicações - Planos Novos",
                          "Quadro 20  - Bens Vinculados - Outras Aplicações"}));
}

void TestRelBensListas::membros_data()
{
    // The ids are expected in the order the query returns them. The last two columns tell whether
    // the listing has the group column and the V.A.R. column.
    QTest::addColumn<int>("membro");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<bool>("grupo");
    QTest::addColumn<bool>("var");
    // Lines 10-14 tied ("S"), 20-24 free, 30-34 total assets, each of a
    // bond, a share, a property, a deposit ("O") and a debenture ("M"); 40 a
    // property of a fund's owner code; 41 a tied property not in the register.
    QTest::newRow("17") << int(TRelBens::Titulos) << QList<int>{10} << true << false;
    QTest::newRow("18 by company and month") << int(TRelBens::Acoes) << QList<int>{11} << true << true;
    QTest::newRow("19 every position but L") << int(TRelBens::Imoveis) << QList<int>{12, 32, 40} << false << false;
    // Deposits and debentures share this listing, so each position gives two ids here, as it does
    // for 20A and 20T.
    QTest::newRow("20") << int(TRelBens::Outras) << QList<int>{13, 14} << true << true;
    QTest::newRow("17A") << int(TRelBens::LivresTitulos) << QList<int>{20} << true << false;
    QTest::newRow("18A") << int(TRelBens::LivresAcoes) << QList<int>{21} << true << true;
    QTest::newRow("19A") << int(TRelBens::LivresImoveis) << QList<int>{22} << false << false;
    QTest::newRow("20A") << int(TRelBens::LivresOutras) << QList<int>{23, 24} << true << true;
    QTest::newRow("17T") << int(TRelBens::AtivosTotaisTitulos) << QList<int>{30} << false << false;
    QTest::newRow("18T") << int(TRelBens::AtivosTotaisAcoes) << QList<int>{31} << false << false;
    QTest::newRow("20T") << int(TRelBens::AtivosTotaisOutras) << QList<int>{33, 34} << false << true;
}

void TestRelBensListas::membros()
{
    QFETCH(int, membro);
    QFETCH(QList<int>, ids);
    QFETCH(bool, grupo);
    QFETCH(bool, var);
    QString linhas;
    const char *const posicoes[] = {"S", "L", "T"};
    const char *const bens[] = {"3100", "2100", "1100", "4100", "4200"};
    // The id encodes the position in its tens and the asset code in its units: p = 1 and b = 3
    // give 23, a free line of code 4100. A change to either array shifts the ids expected in
    // membros_data().
    for (int p = 0; p < 3; ++p)
        for (int b = 0; b < 5; ++b)
            linhas += Linha(10 * (p + 1) + b, posicoes[p], "0", "N", bens[b], 1, QStringLiteral("NULL, 1"));
    linhas += Linha(40, "4", "0", "N", "1100", 1, QStringLiteral("NULL, 1"))
              + Linha(41, "S", "0", "N", "1100", 1, QStringLiteral("NULL, 99"));
    // Another month and another company count nowhere.
    linhas += "INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bmvSituPlano, bemCodigo) "
              "VALUES ('01234', '2009-12-01', 10, 'S', 'N', '3100'), ('09999', '2010-01-01', 10, 'S', 'N', '3100');";
    db_->exec(linhas);
    TRptBensLista rel(ListaBens(TRelBens(membro)));
    QList<int> obtidos;
    // Reads the query directly, before Documento() runs it for the pages, so a wrong filter shows
    // up as a list of ids and not as a layout difference.
    for (rel.sqlEntidade.first(); !rel.sqlEntidade.eof(); rel.sqlEntidade.next())
        obtidos << int(vek::sql::toInt(rel.sqlEntidade.value("bmvID")));
    QCOMPARE(obtidos, ids);
    const vek::report::Document doc = rel.Documento();
    // Only the first page is examined, so a column heading is found once or not at all.
    QCOMPARE(doc.pages.at(0).named("lblG").size(), grupo ? 1 : 0);
    QCOMPARE(doc.pages.at(0).named("lblVar").size(), var ? 1 : 0);
    QCOMPARE(doc.pages.at(0).text("lblEntNome"), QString("Seguradora Exemplo"));
    QCOMPARE(doc.pages.at(0).text("lblMesFormat"), QString("01/2010"));
}

void TestRelBensListas::detalhe_data()
{
    QTest::addColumn<int>("membro");
    // Raw SQL for the seven columns, in this order, that detalhe() appends to its fixed ones.
    QTest::addColumn<QString>("linha"); // bemCodigo, acCodigo, Tpnid, Tpmid, bmvQuantidade, bmvValorUnitario, bmvVAR
    // Several item names may be joined by a bar; the expected text then has its pieces in the same
    // order.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("texto");
    const int titulos = int(TRelBens::Titulos), acoes = int(TRelBens::Acoes), outras = int(TRelBens::Outras);
    QTest::newRow("negotiation 4 blank") << titulos << "'3100', NULL, 4, 1, 1, 1, NULL" << "dbNegociacaoCalc" << "";
    QTest::newRow("negotiation 1") << titulos << "'3100', NULL, 1, 1, 1, 1, NULL" << "dbNegociacaoCalc"
                                   << "Títulos para Negociação";
    QTest::newRow("negotiation 2 on two lines") << titulos << "'3100', NULL, 2, 1, 1, 1, NULL" << "dbNegociacaoCalc"
                                                << "Títulos Disponíveis para Venda";
    QTest::newRow("negotiation 3 of another investment")
        << outras << "'4100', NULL, 3, 1, 1, 1, NULL" << "dbNegociacaoCalc" << "Títulos Mantidos até o Vencimento";
    QTest::newRow("marking 3 blank") << titulos << "'3100', NULL, 1, 3, 1, 1, NULL" << "dbMarcacaoCalc" << "";
    QTest::newRow("marking 1") << titulos << "'3100', NULL, 1, 1, 1, 1, NULL" << "dbMarcacaoCalc"
                               << "Marcação a Mercado";
    // Same quantity and unit value as the next row. Only the asset code differs, and with it the
    // number of decimals: nine for 1188, six for 4100.
    QTest::newRow("fund quota, nine decimals") << outras << "'1188', NULL, 1, 1, 12500, 2.4, NULL"
                                               << "dbQuantidadeCalc|dbUnitarioCalc"
                                               << "12.500,000000000|2,400000000";
    QTest::newRow("not a fund, six decimals") << outras << "'4100', NULL, 1, 1, 12500, 2.4, NULL"
                                              << "dbQuantidadeCalc|dbUnitarioCalc" << "12.500,000000|2,400000";
    QTest::newRow("no quantity stays blank") << outras << "'1188', NULL, 1, 1, NULL, 2.4, NULL" << "dbQuantidadeCalc"
                                             << "";
    // The same 1.25 prints with two decimals in the shares listing and with six in the listing of
    // other investments, as the next row expects.
    QTest::newRow("V.A.R. of a share") << acoes << "'2100', 'PETR4', 1, 1, 1, 1, 1.25" << "dbVarCalc" << "1,25%";
    QTest::newRow("V.A.R. of another investment") << outras << "'4100', NULL, 1, 1, 1, 1, 1.25" << "dbVarCalc"
                                                  << "1,250000%";
    QTest::newRow("V.A.R. null hidden") << acoes << "'2100', 'PETR4', 1, 1, 1, 1, NULL" << "dbVarCalc" << "";
    QTest::newRow("share in the share table") << acoes << "'2100', 'PETR4', 1, 1, 1, 1, NULL"
                                              << "dbacNomeFantasia|dbacEspPapel" << "PETROBRAS|PN";
    // The line must still be listed when its share code has no row in the share table. The
    // expected text ends in a bar because the third piece, the share's name, is empty.
    QTest::newRow("share without a share row") << acoes << "'2100', 'XYZW3', 1, 1, 1, 1, NULL"
                                               << "dbbemCodigo|dbacCodigo|dbacNomeFantasia" << "2100|XYZW3|";
}

void TestRelBensListas::detalhe()
{
    QFETCH(int, membro);
    QFETCH(QString, linha);
    QFETCH(QString, item);
    QFETCH(QString, texto);
    // A single line of fixed company, month, position and group, with the values under test put in
    // at the end through the only marker.
    db_->exec(QStringLiteral("INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, grpCodigo, "
                             "bmvSituPlano, bmvValorAvaliacao, bmvCGCEmitente, bemCodigo, acCodigo, Tpnid, Tpmid, "
                             "bmvQuantidade, bmvValorUnitario, bmvVAR) VALUES ('01234', '2010-01-01', 1, 'S', '0', 'N', "
                             "10, '33000167000101', %1);")
                  .arg(linha));
    TRptBensLista rel(ListaBens(TRelBens(membro)));
    const vek::report::Document doc = rel.Documento();
    QStringList obtidos;
    // Texts of the same name are joined without a separator, so an item that prints blank and one
    // that is not printed both give an empty piece.
    for (const QString &nome : item.split('|'))
        obtidos << itemTexts(doc, nome).join(QString());
    QCOMPARE(obtidos.join('|'), texto);
    // A wrapped type text shows every line it breaks into.
    for (const char *nome : {"dbNegociacaoCalc", "dbMarcacaoCalc"})
        for (const vek::report::PageItem *i : doc.pages.at(0).named(QLatin1String(nome)))
            QCOMPARE(i->lines.join(QLatin1Char(' ')), i->text);
}

void TestRelBensListas::textos()
{
    // The masked CNPJ and the address joined from the parts that are filled.
    QCOMPARE(FormataCPFCNPJ(QString("33000167000101"), TFormatoCPFCNPJ::CNPJ), QString("33.000.167/0001-01"));
    // A text too short for the mask comes back as it was, without padding.
    QCOMPARE(FormataCPFCNPJ(QString("123"), TFormatoCPFCNPJ::CNPJ), QString("123"));
    // QString treats null and empty as equal in a comparison, so this accepts either.
    QCOMPARE(FormataCPFCNPJ(QString(), TFormatoCPFCNPJ::CNPJ), QString());
    // The empty second part is skipped together with its separator, so no double comma appears.
    QCOMPARE(TextoEndereco({"RUA A, 10", "", "SAO PAULO", "SP", "01001000"}),
             QString("RUA A, 10, SAO PAULO, SP, 01001000"));
    // Uses the property registered in init(); the listing takes the address, the value per square
    // metre and the registry number from there.
    db_->exec(Linha(1, "S", "0", "N", "1100", 10, QStringLiteral("NULL, 1")));
    TRptBensLista rel(ListaBens(TRelBens::Imoveis));
    const vek::report::Document doc = rel.Documento();
    QCOMPARE(itemTexts(doc, "dbEndereco"), QStringList{"RUA A, 10, CENTRO, SAO PAULO, SP, 01001000"});
    // This number prints without decimals or a currency format, unlike the totals.
    QCOMPARE(itemTexts(doc, "dbimoValorM2"), QStringList{"250"});
    QCOMPARE(itemTexts(doc, "dbimoRGI"), QStringList{"12345"});
}

void TestRelBensListas::ativosTotais()
{
    // New plans first; the blocked plans on a new page numbered on, under
    // their title; the sums of both parts at the end, as plain numbers.
    db_->exec("INSERT INTO AtivosLivres (entCodigo, mrfMesAno, bemCodigo, atlSituPlano, atlCobertura, atlLivreCobertura, "
              "atlTotal) VALUES ('01234', '2010-01-01', '3100', 'B', 40000, 0, 40000), "
              "('01234', '2010-01-01', '3100', 'N', 140000, 10000, 150000), "
              "('01234', '2010-01-01', '2100', 'N', 25000, 5000, 30000), "
              "('01234', '2009-12-01', '2100', 'N', 1, 1, 2);");
    TRptAtivosTotais rel;
    const vek::report::Document doc = rel.Documento();
    QCOMPARE(Pagina(doc), (QStringList{"1", "2"}));
    QCOMPARE(itemTexts(doc, "lblTitulo"), (QStringList{"Quadro 21 - Bens Vinculados - Ativos Totais - Planos Novos",
                                                       "Quadro 21 - Bens Vinculados - Ativos Totais - Planos Bloqueados"}));
    // Within the new plans the codes are sorted, 2100 before 3100, though they were inserted the
    // other way round. The blocked 3100 comes last although it was inserted first.
    QCOMPARE(itemTexts(doc, "dbbemCodigo"), (QStringList{"2100", "3100", "3100"}));
    QCOMPARE(itemTexts(doc, "dbatlTotal"), (QStringList{"30.000,00", "150.000,00", "40.000,00"}));
    // 30000 + 150000 + 40000 = 220000 over both parts. The line of December 2009 would make it
    // 220002 if the month were not filtered.
    QCOMPARE(doc.pages.at(1).text("qrxSomaatlTotal"), QString("220000"));
    // 25000 + 140000 + 40000 = 205000 covered and 5000 + 10000 + 0 = 15000 free, which together
    // give the 220000 above.
    QCOMPARE(doc.pages.at(1).text("qrxSomaatlCobertura"), QString("205000"));
    QCOMPARE(doc.pages.at(1).text("qrxSomaatlLivreCobertura"), QString("15000"));
}

void TestRelBensListas::vazio_data()
{
    QTest::addColumn<QString>("quadro");
    QTest::addColumn<QString>("mensagem");
    // An empty message stands for a listing that gives no notice at all; vazio() turns it into an
    // empty list of notices.
    const QString silencio;
    // The second column is the quadro's id as the report chooser takes it, not the number printed
    // in the title: id 60 is quadro 19.
    QTest::newRow("19") << "60" << "Não foram preenchidas informações para o Quadro 19 - Bens Vinculados - Imóveis.";
    QTest::newRow("19A") << "245" << "Não foram preenchidas informações para o Quadro 19A - Bens Livres - Imóveis.";
    QTest::newRow("21") << "62" << "Não foram preenchidas informações para o Quadro 21 - Bens Vinculados - Ativos Totais.";
    for (const char *q : {"31", "32", "61", "243", "244", "246", "275", "276", "277"})
        QTest::newRow(q) << q << silencio;
}

void TestRelBensListas::vazio()
{
    // Only a free property (nothing for the tied listing) and a property line
    // whose property is not registered: the listing's reaction, nothing printed.
    QFETCH(QString, quadro);
    QFETCH(QString, mensagem);
    // The free property would give 19A a line to print, so it is left out for that listing alone.
    if (quadro != "245")
        db_->exec(Linha(1, "L", "0", "N", "1100", 10, QStringLiteral("NULL, 1")));
    db_->exec(Linha(2, "S", "0", "N", "1100", 10, QStringLiteral("NULL, 99")));
    QStringList avisos;
    // A failed QCOMPARE in here returns from the lambda only: the test is marked as failed, the
    // text is not recorded, and vazio() goes on.
    DefineAvisoRelatorio([&](const QString &texto, TTipoAviso tipo) {
        QCOMPARE(tipo, TTipoAviso::Informacao);
        avisos << texto;
    });
    QTemporaryDir dir;
    // The printer is shared by the whole program, so its file name is reset even when a check
    // below returns early. Being declared after dir, the guard runs before the directory is
    // removed.
    const auto restaura = qScopeGuard([] { vek::report::currentPrinter().setOutputFileName(QString()); });
    vek::report::currentPrinter().setOutputFileName(dir.filePath("vazio.pdf"));
    TfrmRelatorios::ImprimeRelatorios({quadro}, false);
    QCOMPARE(avisos, mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    // The printer already had this file name, so any printing would have left the file behind.
    QVERIFY(!QFile::exists(dir.filePath("vazio.pdf")));
}

void TestRelBensListas::amostraPdf()
{
    // The sample's quadro 17 of January 2010 from the report chooser: the new
    // plans' bonds, then the blocked plans' bond from page 1 again.
    db_ = std::make_unique<vek::test::TestDb>(vek::test::TestDb::WithSample);
    ConexaoBase = &db_->connection();
    vek::test::FixaReferencia({.Empresa = "05432", .MesAno = QDate(2010, 1, 1)});
    // These are the same twelve ids that vazio_data() passes to the chooser; each must be marked
    // this way in the sample's Quadros table.
    QCOMPARE(ConexaoBase
                 ->scalar("SELECT COUNT(*) FROM Quadros WHERE quaRelatPreview = -1 AND quaID IN "
                          "(31, 32, 60, 61, 62, 243, 244, 245, 246, 275, 276, 277)")
                 .toInt(),
             12);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("q17.pdf");
    const auto restaura = qScopeGuard([] { vek::report::currentPrinter().setOutputFileName(QString()); });
    vek::report::currentPrinter().setOutputFileName(arquivo);
    {
        // The save step is queued before the print call that has to consume it, and finished()
        // then proves that the dialog really came up.
        vek::test::DialogScript script;
        script.saveFile(arquivo);
        TfrmRelatorios::ImprimeRelatorios({"31"}, false);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // The extracted text has a form feed after each page, so the split would otherwise end in an
    // empty piece.
    const QStringList paginas = vek::test::pdfText(arquivo).split('\f', Qt::SkipEmptyParts);
    QVERIFY2(paginas.size() >= 2, qPrintable(paginas.join("\n----\n")));
    const QString novos = paginas.at(0), bloqueados = paginas.at(1);
    // Extracted text may break or pad a phrase, so a match in either the raw text or the one with
    // collapsed spaces is enough.
    for (const char *t : {TituloNovos17, "Pág: 1", "Seguradora Amostra", "01/2010", "Total do Grupo", "150.000,00",
                          "Total Geral", "760199", "760100", "Notas do Tesouro Nacional"})
        QVERIFY2(novos.contains(QString::fromUtf8(t)) || novos.simplified().contains(QString::fromUtf8(t)),
                 qPrintable(QString::fromUtf8(t) + "\n" + novos));
    for (const char *t : {TituloBloqueados17, "Pág: 1", "760150", "40.000,00", "Total Geral"})
        QVERIFY2(bloqueados.simplified().contains(QString::fromUtf8(t)), qPrintable(QString::fromUtf8(t) + "\n" + bloqueados));
    // 760199 was found on the new plans' page above; finding it here would mean that the parts are
    // not separated.
    QVERIFY(!bloqueados.contains("760199"));
}

// The class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included below
// for its meta-object to be linked.
QTEST_MAIN(TestRelBensListas)
#include "tst_relbenslistas.moc"
