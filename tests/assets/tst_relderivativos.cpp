// The derivative positions (quadros 76, 77) and the funds' compositions
// (78 to 80D): the texts of a cell, the lines each report takes, the running
// totals of the three shapes on the laid-out pages, the members' codes and
// messages, and the sample's quadros 78 and 80C from the report chooser as
// a PDF.

#include "assets/RelComposicaoFundos.h"
#include "assets/RelDerivativos.h"
#include "frame/Global.h"
#include "platform/report/Output.h"
#include "platform/text/Decimal.h"
#include "platform/text/Format.h"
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

// The fund that Pos assumes. As text it sorts after 11222333000181 and before 99888777000166, so
// expected lists in CNPJ order put 11222333000181 ahead of it even where its positions were
// inserted first.
const char *const Fundo = "45678901000175";

// A position of company 01234 in January 2010.
struct Pos {
    int id;
    const char *codigo;
    // A null pointer here, or in posicao, is stored as SQL NULL, while "" is stored as an empty
    // string; semFundo relies on the two being different rows.
    const char *fundo = Fundo;
    const char *posicao = "C";
    // This and the next three fields are pasted into the SQL without quotes, so they hold SQL
    // literals: a decimal point and not a comma, and the word NULL for a missing value.
    const char *quantidade = "NULL";
    const char *principal = "NULL";
    const char *taxa = "NULL";
    const char *valor = "NULL";
    const char *bem = "1188";
};

// Returns one INSERT per position, joined in the order given, so that a data row can carry a whole
// scenario as text and the test run it with a single exec. The columns not in Pos are fixed, and
// the tests count on them: they print as DOLAR, CDI, BOLSA, a blank negotiation, "Marcação a
// Mercado" and 01/03/2010.
QString Insere(std::initializer_list<Pos> posicoes)
{
    QString sql;
    for (const Pos &p : posicoes)
        sql += QStringLiteral("INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, bmvCGCFundo, "
                              "bmvPosicao, bmvQuantidade, bmvPrincipal, bmvTaxaJuros, bmvValorAvaliacao, bemCodigo, TpDID, "
                              "Tid, TpBId, Tpnid, Tpmid, bmvDataVencimento) VALUES ('01234', '2010-01-01', %1, '%2', %3, %4, "
                              "%5, %6, %7, %8, '%9', 1, 1, 2, 4, 1, '2010-03-01');")
                   .arg(p.id)
                   .arg(QLatin1String(p.codigo))
                   .arg(p.fundo ? QStringLiteral("'%1'").arg(QLatin1String(p.fundo)) : QStringLiteral("NULL"))
                   .arg(p.posicao ? QStringLiteral("'%1'").arg(QLatin1String(p.posicao)) : QStringLiteral("NULL"))
                   .arg(QLatin1String(p.quantidade), QLatin1String(p.principal), QLatin1String(p.taxa),
                        QLatin1String(p.valor), QLatin1String(p.bem));
    return sql;
}

} // namespace

// QtTest calls these slots by name: init and cleanup run around each test, and again around each
// row where a _data slot supplies rows. A row therefore starts with a new database and an empty
// message list, and no test depends on what another one stored.
class TestRelDerivativos : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void textos_data();
    void textos();
    void derivativos();
    void totaisFuturos_data();
    void totaisFuturos();
    void totaisOpcoesEAtivos_data();
    void totaisOpcoesEAtivos();
    void ativoSemAvaliacao();
    void estouro();
    void cabecalhoFundo_data();
    void cabecalhoFundo();
    void cabecalhoComAsPosicoes_data();
    void cabecalhoComAsPosicoes();
    void ativoForaDeVigencia();
    void membros_data();
    void membros();
    void semFundo();
    void cabecalhoSemEmpresaNoMes_data();
    void cabecalhoSemEmpresaNoMes();
    void amostraPdf();

private:
    // Owns the connection that the global ConexaoBase points to, so the pointer has to be set
    // again whenever this is replaced and cleared before it is released.
    std::unique_ptr<vek::test::TestDb> db_;
    // The texts the reports would have shown to the user, in order. Comparing the whole list also
    // proves that no further message was given.
    QStringList avisos_;
};

void TestRelDerivativos::init()
{
    db_ = std::make_unique<vek::test::TestDb>();
    // Supplies the company name printed in the page header; cabecalhoSemEmpresaNoMes deletes this
    // row to see what the header does without it.
    db_->exec("INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2010-01-01', 'Seguradora Exemplo');");
    ConexaoBase = &db_->connection();
    // Company and month must match the literals written by Insere, or the reports would find no
    // positions.
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2010, 1, 1)});
    avisos_.clear();
    // The handler captures this object, so cleanup takes it away again once the test is over.
    DefineAvisoRelatorio([this](const QString &texto, TTipoAviso) { avisos_ << texto; });
}

void TestRelDerivativos::cleanup()
{
    // The handler and the global pointer go first and the database last, so that nothing global
    // still refers to the connection when it is destroyed.
    DefineAvisoRelatorio(nullptr);
    ConexaoBase = nullptr;
    db_.reset();
}

void TestRelDerivativos::textos_data()
{
    QTest::addColumn<TFormatoCelula>("formato");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("texto");
    using F = TFormatoCelula;
    // Geral keeps the decimals the number has and groups no thousands: 2.5 gives 2,5, and 1234567
    // stays without points. The checks that read a quantity back with toInt need that.
    QTest::newRow("quantidade") << F::Geral << QVariant(2.5) << "2,5";
    QTest::newRow("quantidade inteira") << F::Geral << QVariant(1234567.0) << "1234567";
    // Valor rounds to two decimals and groups thousands, so 1234567.891 becomes 1.234.567,89. Taxa
    // does the same with five decimals and Unitario with six.
    QTest::newRow("principal") << F::Valor << QVariant(12.5) << "12,50";
    QTest::newRow("principal com milhares") << F::Valor << QVariant(1234567.891) << "1.234.567,89";
    QTest::newRow("taxa") << F::Taxa << QVariant(0.125) << "0,12500";
    QTest::newRow("taxa com milhares") << F::Taxa << QVariant(1234.5) << "1.234,50000";
    QTest::newRow("unitário") << F::Unitario << QVariant(1050.0) << "1.050,000000";
    // The date comes as ISO text, year first, and is turned round to day, month and year.
    QTest::newRow("data") << F::Data << QVariant(QStringLiteral("2011-10-03")) << "03/10/2011";
    QTest::newRow("comprada") << F::Posicao << QVariant(QStringLiteral("C")) << "Comprada";
    QTest::newRow("vendida") << F::Posicao << QVariant(QStringLiteral("V")) << "Vendida";
    // Just C and V have a text. Another letter gives a blank cell and no error, which is how the
    // "X" positions in the tests below print.
    QTest::newRow("outra posição") << F::Posicao << QVariant(QStringLiteral("X")) << "";
    QTest::newRow("sem posição") << F::Posicao << QVariant() << "";
    // A null gives an empty text and not 0,00, so a missing figure can be told from a zero on the
    // page.
    QTest::newRow("sem avaliação") << F::Valor << QVariant() << "";
    QTest::newRow("sem data") << F::Data << QVariant() << "";
}

void TestRelDerivativos::textos()
{
    QFETCH(TFormatoCelula, formato);
    QFETCH(QVariant, valor);
    QFETCH(QString, texto);
    QCOMPARE(TextoCelula(formato, valor), texto);
}

void TestRelDerivativos::derivativos()
{
    // Quadro 76 takes the "D" positions in the order of their key, whatever
    // the order they were stored in; 77 the "O" ones; fund codes neither.
    db_->exec(Insere({{9, "D", nullptr, "V", "2.5", "12.5", "0.125"},
                      {3, "D", nullptr, "X", "1"},
                      {5, "O", nullptr, "C", "100"},
                      {6, "F", nullptr, "C", "7"}}));
    // Insere has no field for the type or the index, so row 3 is changed afterwards to a type
    // without a description and to no index at all.
    db_->exec("UPDATE BensVinculados SET TpDID = 99, Tid = NULL WHERE bmvID = 3");
    {
        TRptRelDerivativo rel(MembroDerivativo(262));
        const vek::report::Document doc = rel.Documento();
        // Two spaces follow "Derivativos" in the label and are compared as they stand. amostraPdf
        // finds the same title with one space because it collapses the text of the PDF.
        QCOMPARE(doc.pages.at(0).text("lblTitulo"), QStringLiteral("Quadro 76 - Derivativos  - Futuros e Swaps"));
        QCOMPARE(doc.pages.at(0).text("lblEntNome"), QStringLiteral("Seguradora Exemplo"));
        QCOMPARE(doc.pages.at(0).text("lblMesFormat"), QStringLiteral("01/2010"));
        // Row 9 was stored before row 3 but prints after it. The lists below follow the same
        // order, so the first entry of each belongs to row 3.
        QCOMPARE(itemTexts(doc, "dbQuantidade1"), (QStringList{"1", "2,5"}));
        // Row 3 left principal and rate at NULL, hence the blanks; a 0,00 here would mean that
        // nulls are read as zero.
        QCOMPARE(itemTexts(doc, "dbPrincipal1"), (QStringList{"", "12,50"}));
        QCOMPARE(itemTexts(doc, "dbTaxa1"), (QStringList{"", "0,12500"}));
        // The unknown type and the missing index print blank, as does side "X".
        QCOMPARE(itemTexts(doc, "dbTipoDerivativo1"), (QStringList{"", "DOLAR"}));
        QCOMPARE(itemTexts(doc, "dbIndice1"), (QStringList{"", "CDI"}));
        QCOMPARE(itemTexts(doc, "dbPosicao1"), (QStringList{"", "Vendida"}));
        QCOMPARE(itemTexts(doc, "dbDatas2"), (QStringList{"01/03/2010", "01/03/2010"}));
        // The label is a column heading: it prints once although there are two lines under it.
        QCOMPARE(itemTexts(doc, "lblIndice"), QStringList{"Índice"});
    }
    TRptRelDerivativo rel(MembroDerivativo(263));
    const vek::report::Document doc = rel.Documento();
    // A single line, from the "O" row. The "F" row with quantity 7 was in neither list.
    QCOMPARE(itemTexts(doc, "dbQuantidade1"), QStringList{"100"});
    QCOMPARE(itemTexts(doc, "dbBolsa1"), QStringList{"BOLSA"});
    QCOMPARE(itemTexts(doc, "dbPosicao1"), QStringList{"Comprada"});

    // Nothing of the code in the month: the message, nothing printed.
    db_->exec("DELETE FROM BensVinculados WHERE bmvOperacaoVinculada = 'O'");
    // The "D" positions are still stored, so the message depends on the report's own code and not
    // on the month being empty.
    ImprimeRelDerivativo(263, false);
    QCOMPARE(avisos_, QStringList{"Não foram preenchidas informações para o Quadro 77 - Derivativos - Opções."});
}

void TestRelDerivativos::totaisFuturos_data()
{
    QTest::addColumn<int>("quaID");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("linhas");  // the quantities the lines print
    QTest::addColumn<QStringList>("fundos");  // "principal quantity rate" of each fund
    QTest::addColumn<QString>("geral");
    // Sold figures are subtracted from bought ones: principal 100 + 50.25 - 10 = 140.25, rate 0.5
    // + 0.25 - 0.125 = 0.625. The total quantity is a whole number, here 5, while the lines keep
    // their decimals.
    QTest::newRow("compradas e vendida")
        << 265
        << Insere({{1, "F", Fundo, "C", "2.5", "100", "0.5"},
                   {2, "F", Fundo, "C", "3.5", "50.25", "0.25"},
                   {3, "F", Fundo, "V", "1", "10", "0.125"}})
        << QStringList{"2,5", "3,5", "1"} << QStringList{"140,25 5 0,62500"} << "140,25 5 0,62500";
    // With nothing bought the totals go negative. The sold 0.5 prints as 0,5 on its line but
    // counts as 0 in the total, because halves go to the even number, so the grand quantity is 0 -
    // 2 = -2. The fund without a rate totals 0,00000 and not a blank.
    QTest::newRow("todas vendidas, dois fundos")
        << 265 << Insere({{1, "F", Fundo, "V", "2", "100"}, {2, "F", "11222333000181", "V", "0.5", "1000.5", "1"}})
        << QStringList{"0,5", "2"} << QStringList{"-1.000,50 0 -1,00000", "-100,00 -2 0,00000"}
        << "-1.100,50 -2 -1,00000";
    // The "X" position and the one without a side still print their lines, the two 9s, but add to
    // no total: just the bought 1 is counted.
    QTest::newRow("outra posição não conta")
        << 265
        << Insere({{1, "F", Fundo, "X", "9", "100", "1"}, {2, "F", Fundo, nullptr, "9", "100", "1"},
                   {3, "F", Fundo, "C", "1", "1", "1"}})
        << QStringList{"9", "9", "1"} << QStringList{"1,00 1 1,00000"} << "1,00 1 1,00000";
    // A total is the sum of the figures printed above it: the principals and
    // rates as their lines print them, rounded, not the sums of what is
    // stored (0,01 and 0,66667 here).
    QTest::newRow("totais dos fundos arredondados")
        << 265 << Insere({{1, "F", Fundo, "C", "1", "0.005", "0.333333"}, {2, "F", "11222333000181", "C", "1", "0.005", "0.333333"}})
        << QStringList{"1", "1"} << QStringList{"0,01 1 0,33333", "0,01 1 0,33333"} << "0,02 2 0,66666";
    // The case 2.675 is a hard one, since its nearest binary double lies slightly below the half
    // cent, yet it has to print 2,68. Two funds give 5,36, where the stored values would sum to
    // 5.35. The rates go the same way: 0,12346 twice is 0,24692, against 0.246912 stored.
    QTest::newRow("78A: meio centavo em dois fundos")
        << 281 << Insere({{1, "B", Fundo, "C", "1", "2.675", "0.123456"}, {2, "B", "11222333000181", "C", "1", "2.675", "0.123456"}})
        << QStringList{"1", "1"} << QStringList{"2,68 1 0,12346", "2,68 1 0,12346"} << "5,36 2 0,24692";
    // The same two positions in a single fund must give the same totals, which shows that the
    // rounding takes place line by line and not first at the fund's total.
    QTest::newRow("78: meio centavo duas vezes num fundo")
        << 265 << Insere({{1, "F", Fundo, "C", "1", "2.675", "0.123456"}, {2, "F", Fundo, "C", "1", "2.675", "0.123456"}})
        << QStringList{"1", "1"} << QStringList{"5,36 2 0,24692"} << "5,36 2 0,24692";
    // Four funds whose rates print rounded up (two), down (one) and as
    // 0,07345 bought less 0,03673 sold (one): what is stored would make
    // 0,03673 of the last and a grand rate of 0,14691.
    QTest::newRow("78D: quatro fundos, taxas arredondadas para cima e para baixo")
        << 297
        << Insere({{1, "Q", Fundo, "C", "1", "1", "0.036726"},
                   {2, "Q", "11222333000181", "C", "1", "1", "0.036726"},
                   {3, "Q", "99888777000166", "C", "1", "1", "0.073452"},
                   {4, "Q", "99888777000166", "V", "1", "1", "0.036726"},
                   {5, "Q", "22333444000155", "C", "1", "1", "0.036722"}})
        << QStringList{"1", "1", "1", "1", "1"}
        << QStringList{"1,00 1 0,03673", "1,00 1 0,03672", "1,00 1 0,03673", "0,00 0 0,03672"} << "3,00 3 0,14690";
}

void TestRelDerivativos::totaisFuturos()
{
    QFETCH(int, quaID);
    QFETCH(QString, sql);
    QFETCH(QStringList, linhas);
    QFETCH(QStringList, fundos);
    QFETCH(QString, geral);
    db_->exec(sql);
    TRptComposicaoFundos rel(MembroComposicao(quaID));
    // Joins the three total columns into one text per total, pairing them by position. The
    // principals set the number of entries; value(i) yields an empty text where another column is
    // shorter, so a missing total shows up as a failed comparison and not as an index out of
    // range.
    auto totais = [](const vek::report::Document &doc, const char *prefixo) {
        QStringList r;
        const QStringList p = itemTexts(doc, QString("%1Principal").arg(prefixo));
        const QStringList q = itemTexts(doc, QString("%1Quantidade").arg(prefixo));
        const QStringList t = itemTexts(doc, QString("%1Taxa").arg(prefixo));
        for (int i = 0; i < p.size(); ++i)
            r << p.at(i) + ' ' + q.value(i) + ' ' + t.value(i);
        return r;
    };
    // The preview and then the printing: each run starts from zero.
    for (int run = 0; run < 2; ++run) {
        // The same report object is asked twice for its document, so totals left over from the
        // first pass would double the second one's figures.
        const vek::report::Document doc = rel.Documento();
        QCOMPARE(itemTexts(doc, "dbQuantidade1"), linhas);
        QCOMPARE(totais(doc, "qrxFundo"), fundos);
        QCOMPARE(totais(doc, "qrxGeral"), QStringList{geral});
        // Counts the labels as well as the figures: one "Total do CNPJ:" for each fund.
        QCOMPARE(itemTexts(doc, "lblTotalFundo").size(), fundos.size());
        QCOMPARE(itemTexts(doc, "lblTotalGeral"), QStringList{"Total Geral:"});
    }
}

void TestRelDerivativos::totaisOpcoesEAtivos_data()
{
    // The fund totals (in CNPJ order) and the grand total of one column: the
    // grand total is the sum of the fund totals as they print, whatever the
    // sum of what is stored.
    QTest::addColumn<int>("quaID");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QStringList>("fundos");
    QTest::addColumn<QString>("geral");
    // In CNPJ order the names run Outro, Fundo, Terceiro, which is the order of the expected
    // lists.
    const char *const Outro = "11222333000181", *const Terceiro = "99888777000166";
    // Options keep half units in their totals, 0,5 three times making 1,5, unlike the futures
    // above, where a quantity of 0.5 counts as 0. The third one is sold and is added all the same.
    QTest::newRow("opções de meia unidade em três fundos")
        << 266 << Insere({{1, "E", Fundo, "C", "0.5"}, {2, "E", Outro, "C", "0.5"}, {3, "E", Terceiro, "V", "0.5"}})
        << "Quantidade" << QStringList{"0,5", "0,5", "0,5"} << "1,5";
    // A sold quantity adds as a bought one does.
    QTest::newRow("opções compradas e vendidas")
        << 266 << Insere({{1, "E", Fundo, "C", "2.5"}, {2, "E", Fundo, "V", "1"}, {3, "E", Outro, "V", "2"}})
        << "Quantidade" << QStringList{"2", "3,5"} << "5,5";
    // Shared by the next two rows, which total different columns of the same positions. The
    // 0.00005 and 0.00025 are below a cent but show in a rate of five decimals, and one valuation
    // is missing.
    const QString ativos = Insere({{11, "A", Fundo, nullptr, "10", "NULL", "0.00005", "100.00005"},
                                   {12, "A", Fundo, nullptr, "10", "NULL", "0.1", "NULL"},
                                   {13, "A", Outro, nullptr, "10", "NULL", "0.00025", "0.00025"}});
    // Fundo gives 0.00005 + 0.1 = 0.10005 and Outro 0.00025, together 0.10030: the fifth decimal
    // has to survive the summing.
    QTest::newRow("taxas de ativos") << 267 << ativos << "Taxa" << QStringList{"0,00025", "0,10005"} << "0,10030";
    // 100.00005 prints as 100,00 and 0.00025 as 0,00; the missing valuation adds nothing.
    QTest::newRow("avaliações de ativos") << 267 << ativos << "Valor" << QStringList{"0,00", "100,00"} << "100,00";
    QTest::newRow("taxas de cinco decimais")
        << 267 << Insere({{1, "A", Fundo, nullptr, "1", "NULL", "0.33333", "1"}, {2, "A", Fundo, nullptr, "1", "NULL", "0.33333", "1"}})
        << "Taxa" << QStringList{"0,66666"} << "0,66666";
    // Each 0.005 prints as 0,01, so the grand total is 0,02, although the stored values sum to
    // 0.01.
    QTest::newRow("avaliações de meio centavo")
        << 267 << Insere({{1, "A", Fundo, nullptr, "1", "NULL", "NULL", "0.005"}, {2, "A", Outro, nullptr, "1", "NULL", "NULL", "0.005"}})
        << "Valor" << QStringList{"0,01", "0,01"} << "0,02";
    QTest::newRow("avaliações de 1,01, 1,01, 0,00 e 0,00")
        << 267
        << Insere({{1, "A", Outro, nullptr, "1", "NULL", "NULL", "1.0051"},
                   {2, "A", "22333444000155", nullptr, "1", "NULL", "NULL", "1.0051"},
                   {3, "A", Fundo, nullptr, "1", "NULL", "NULL", "0.004"},
                   {4, "A", Terceiro, nullptr, "1", "NULL", "NULL", "0.004"}})
        << "Valor" << QStringList{"1,01", "1,01", "0,00", "0,00"} << "2,02";
    // The stored values sum to 0.012, which would print as 0,01, but under three totals of 0,00
    // the grand total has to be 0,00 too.
    QTest::newRow("três avaliações de 0,00")
        << 267
        << Insere({{1, "A", Outro, nullptr, "1", "NULL", "NULL", "0.004"}, {2, "A", Fundo, nullptr, "1", "NULL", "NULL", "0.004"},
                   {3, "A", Terceiro, nullptr, "1", "NULL", "NULL", "0.004"}})
        << "Valor" << QStringList{"0,00", "0,00", "0,00"} << "0,00";
    // Code P belongs to quadro 80C, id 293. The values are those of the 78A case above, so both
    // shapes are held to the same rounding.
    const QString cambial = Insere({{1, "P", Fundo, nullptr, "1", "NULL", "0.123456", "2.675"},
                                    {2, "P", Outro, nullptr, "1", "NULL", "0.123456", "2.675"}});
    QTest::newRow("80C: avaliações de meio centavo") << 293 << cambial << "Valor" << QStringList{"2,68", "2,68"} << "5,36";
    // The rates as their lines print them: in ten-thousandths they would make 0,24700.
    QTest::newRow("80C: taxas de seis decimais") << 293 << cambial << "Taxa" << QStringList{"0,12346", "0,12346"} << "0,24692";
}

void TestRelDerivativos::totaisOpcoesEAtivos()
{
    QFETCH(int, quaID);
    QFETCH(QString, sql);
    QFETCH(QString, coluna);
    QFETCH(QStringList, fundos);
    QFETCH(QString, geral);
    db_->exec(sql);
    TRptComposicaoFundos rel(MembroComposicao(quaID));
    // The preview and then the printing: each run starts from zero.
    for (int run = 0; run < 2; ++run) {
        const vek::report::Document doc = rel.Documento();
        // The column name completes the item's name, so "Taxa" reads qrxFundoTaxa here and
        // qrxGeralTaxa below; coluna must therefore match the names used on the page.
        QCOMPARE(itemTexts(doc, "qrxFundo" + coluna), fundos);
        QCOMPARE(itemTexts(doc, "qrxGeral" + coluna), QStringList{geral});
    }
}

void TestRelDerivativos::ativoSemAvaliacao()
{
    // A position without valuation prints blank and counts nothing.
    db_->exec(Insere({{11, "A", Fundo, nullptr, "10", "NULL", "0.1", "100.5"}, {12, "A", Fundo, nullptr, "10", "NULL", "0.1", "NULL"}}));
    TRptComposicaoFundos rel(MembroComposicao(267));
    const vek::report::Document doc = rel.Documento();
    // The assets shape is laid out on a landscape page.
    QCOMPARE(doc.pages.at(0).orientation, vek::report::Orientation::Landscape);
    QCOMPARE(itemTexts(doc, "dbValor2"), (QStringList{"100,50", ""}));
    QCOMPARE(itemTexts(doc, "qrxGeralValor"), QStringList{"100,50"});
}

void TestRelDerivativos::estouro()
{
    // A whole quantity beyond 32 bits stops the printing with its message.
    db_->exec(Insere({{1, "F", Fundo, "C", "2147483647"}, {2, "F", Fundo, "C", "1"}}));
    TRptComposicaoFundos rel(MembroComposicao(265));
    // Each quantity fits in 32 bits by itself; it is the running total, 2147483647 + 1, that goes
    // past the limit while the document is being built.
    QVERIFY_THROWS_EXCEPTION(EVekError, rel.Documento());
    QCOMPARE(InteiroMaisProximo(2147483647.4), 2147483647);
    // Just under the half, 2147483647.4 still rounds down to the largest value. The exact half
    // goes to the even neighbour, 2147483648, which no longer fits.
    QVERIFY_THROWS_EXCEPTION(EVekError, InteiroMaisProximo(2147483647.5));
    // Halves go to the even neighbour: -2.5 to -2 and 3.5 to 4.
    QCOMPARE(InteiroMaisProximo(-2.5), -2);
    QCOMPARE(InteiroMaisProximo(3.5), 4);
    // A valuation's sum in ten-thousandths: halves to the even count, and the
    // largest count of 64 bits.
    const auto decimal = [](const char *texto) {
        vek::text::Decimal d;
        vek::text::Decimal::parse(texto, &d);
        return d;
    };
    // In ten-thousandths the five values count 12, 12, 14, -12 and 2, which make 28, or 0,0028.
    // Rounding halves away from zero would give 13, 13, 14, -13 and 2, or 0,0029.
    TSomaDezMilesimos soma;
    for (const char *v : {"0,00125", "0,00125", "0,00135", "-0,00125", "0,00015"})
        soma.Soma(decimal(v));
    QCOMPARE(soma.Valor(), decimal("0,0028"));
    TSomaDezMilesimos maior;
    // 9223372036854775807 ten-thousandths, the largest signed count of 64 bits, so one more unit
    // must be refused.
    maior.Soma(decimal("922337203685477,5807"));
    QVERIFY_THROWS_EXCEPTION(EVekError, maior.Soma(decimal("0,0001")));
    // The failed addition leaves the sum as it was.
    QCOMPARE(maior.Valor(), decimal("922337203685477,5807"));
}

void TestRelDerivativos::cabecalhoFundo_data()
{
    QTest::addColumn<QVariant>("cnpj");
    QTest::addColumn<QString>("texto");
    // The mask is applied to a code of 14 digits; the shorter one below prints as it is stored,
    // with no digits filled in.
    QTest::newRow("14") << QVariant(QStringLiteral("45678901000175")) << "CNPJ do Fundo : 45.678.901/0001-75";
    QTest::newRow("menos") << QVariant(QStringLiteral("4567890100017")) << "CNPJ do Fundo : 4567890100017";
}

void TestRelDerivativos::cabecalhoFundo()
{
    QFETCH(QVariant, cnpj);
    QFETCH(QString, texto);
    QCOMPARE(CabecalhoFundo(cnpj), texto);
}

void TestRelDerivativos::cabecalhoComAsPosicoes_data()
{
    // Funds with 1 to 4 positions each (fund i has 1 + i % 4, or the count
    // given), in the three shapes: four funds whose third fund's positions
    // went on over the page with no heading, four whose fourth heading ended
    // the first page, and forty over many pages.
    QTest::addColumn<int>("quaID");
    QTest::addColumn<QList<int>>("posicoes");
    QList<int> quarenta;
    // The counts repeat as 2, 3, 4, 1, so forty funds bring 100 positions, and the page breaks
    // fall at varying places within a fund.
    for (int i = 1; i <= 40; ++i)
        quarenta << 1 + i % 4;
    QTest::newRow("80, quatro fundos, o terceiro em duas páginas") << 267 << QList<int>{2, 2, 2, 2};
    QTest::newRow("80, quatro fundos, o quarto ao pé") << 267 << QList<int>{3, 1, 1, 2};
    for (const auto &[id, nome] : {std::pair{265, "78"}, std::pair{266, "79"}, std::pair{267, "80"}})
        QTest::newRow(qPrintable(QStringLiteral("%1, quarenta fundos").arg(QLatin1String(nome)))) << id << quarenta;
}

void TestRelDerivativos::cabecalhoComAsPosicoes()
{
    // On every page each position, and each "Total do CNPJ:", stands under
    // the heading of its own fund: a heading never ends a page, and a page
    // the positions of a fund go on to shows the fund's heading above them.
    // Each fund's total is the sum of its positions as they printed, on
    // whichever pages, and "Total Geral:" the sum of the funds' totals.
    QFETCH(int, quaID);
    QFETCH(QList<int>, posicoes);
    const TMembroComposicao &membro = MembroComposicao(quaID);
    QString sql;
    QStringList cabecalhos;
    int id = 0;
    for (int f = 1; f <= posicoes.size(); ++f) {
        // The base has 14 digits, so the heading prints masked, and adding f makes the CNPJ order
        // the same as the order of f. The expected lists below depend on that.
        const QString cnpj = QString::number(10000000000000LL + f);
        cabecalhos << CabecalhoFundo(cnpj);
        // The quantity names the fund of a position; principal and valuation
        // have cents.
        for (int k = 0; k < posicoes.at(f - 1); ++k) {
            // Makes a different amount for each position, with cents padded to two digits: fund 2,
            // k = 1 gives 2001.27. A position counted under the wrong fund would thus change a
            // total.
            const QString valor = QStringLiteral("%1.%2").arg(1000 * f + k).arg((7 * f + 13 * k) % 100, 2, 10, QLatin1Char('0'));
            // %5 stands twice, so principal and valuation get the same amount and the check works
            // for whichever of them the shape totals. The side is "C", so futures add up without a
            // sign change.
            sql += QStringLiteral("INSERT INTO BensVinculados (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, "
                                  "bmvCGCFundo, bmvPosicao, bmvQuantidade, bmvPrincipal, bmvValorAvaliacao, bemCodigo, "
                                  "Tpnid, Tpmid) VALUES ('01234', '2010-01-01', %1, '%2', '%3', 'C', %4, %5, %5, '3100', 1, 1);")
                       .arg(++id)
                       .arg(OperacaoComposicao(membro), cnpj)
                       .arg(f)
                       .arg(valor);
        }
    }
    db_->exec(sql);
    // The column each shape totals: a position's figure, the fund's, the grand one.
    const auto [figura, doFundo, geral] =
        membro.forma == TFormaComposicao::Futuros  ? std::tuple("dbPrincipal1", "qrxFundoPrincipal", "qrxGeralPrincipal")
        : membro.forma == TFormaComposicao::Opcoes ? std::tuple("dbQuantidade1", "qrxFundoQuantidade", "qrxGeralQuantidade")
                                                   : std::tuple("dbValor2", "qrxFundoValor", "qrxGeralValor");
    // Turns a printed figure back into a number by dropping the thousands points; the decimal
    // comma is what parse reads. A text that can't be parsed becomes -999999, which no sum of
    // these positive amounts equals, so it fails the comparison.
    auto numero = [](const QString &impresso) {
        vek::text::Decimal d;
        const bool ok = vek::text::Decimal::parse(QString(impresso).remove(QLatin1Char('.')).toLatin1(), &d);
        return ok ? d : vek::text::Decimal::fromInt(-999999);
    };
    TRptComposicaoFundos rel(membro);
    const vek::report::Document doc = rel.Documento();
    // With a single page the rules about headings at page breaks would go untested.
    QVERIFY(doc.pageCount() > 1);
    QStringList impressas, vistos; // the positions as printed, the headings' first printing
    // Declared outside the page loop because a fund's positions, and the sum of the funds, run on
    // over page breaks.
    vek::text::Decimal doFundoImpresso, somaFundos; // the positions of the fund so far, its totals so far
    int totais = 0;
    for (const vek::report::Page &p : doc.pages) {
        QList<const vek::report::PageItem *> linhas;
        for (const char *nome : {"lblFundo", "dbQuantidade1", "lblTotalFundo"})
            linhas += p.named(QLatin1String(nome));
        // For options the figure is dbQuantidade1 itself, already collected above; taking it again
        // would count each position twice.
        for (const char *nome : {figura, doFundo, geral})
            if (nome != QLatin1String("dbQuantidade1"))
                linhas += p.named(QLatin1String(nome));
        // Puts the items in reading order from top to bottom. The sort is stable, so items at the
        // same height keep the order they were collected in, with the position or total label
        // ahead of its figure.
        std::stable_sort(linhas.begin(), linhas.end(),
                         [](const auto *a, const auto *b) { return a->rect.top() < b->rect.top(); });
        const QString pagina = QStringLiteral("página %1: ").arg(p.number);
        // Starts again at 0 on each page, so positions carried over from the page before fail
        // unless the heading is printed again above them.
        int fundo = 0;       // the fund of the heading above
        bool aberto = false; // a heading without a position under it yet
        for (const vek::report::PageItem *l : linhas) {
            if (l->name == QLatin1String("lblFundo")) {
                QVERIFY2(!aberto, qPrintable(pagina + "um cabeçalho sem posição: " + cabecalhos.value(fundo - 1)));
                // indexOf gives -1 for a heading that isn't expected, which becomes fund 0 and
                // fails in the next check; otherwise the result is the f of the insertion loop.
                fundo = int(cabecalhos.indexOf(l->text)) + 1;
                QVERIFY2(fundo > 0, qPrintable(pagina + l->text));
                // A heading repeated on a following page is noted just once, so the list can be
                // compared with one heading per fund.
                if (!vistos.contains(l->text))
                    vistos << l->text;
                aberto = true;
            } else if (l->name == QLatin1String("dbQuantidade1")) {
                // The quantity stored was the fund's number, so the position itself tells which
                // heading it should stand under.
                QVERIFY2(fundo == l->text.toInt(),
                         qPrintable(pagina + "posição do fundo " + l->text + " sob o cabeçalho "
                                    + cabecalhos.value(fundo - 1, QStringLiteral("(nenhum)"))));
                impressas << l->text;
                aberto = false;
            } else if (l->name == QLatin1String("lblTotalFundo")) {
                QVERIFY2(fundo > 0 && !aberto, qPrintable(pagina + "\"Total do CNPJ:\" sem o fundo acima"));
            }
            // A separate chain and not a further else: for options a dbQuantidade1 item is both
            // the position checked above and the figure to be added.
            if (l->name == QLatin1String(figura)) {
                doFundoImpresso += numero(l->text);
            } else if (l->name == QLatin1String(doFundo)) {
                QVERIFY2(numero(l->text) == doFundoImpresso,
                         qPrintable(pagina + cabecalhos.value(fundo - 1) + ": total " + l->text + ", posições "
                                    + vek::text::decimalToStr(doFundoImpresso)));
                // The check above has just shown this sum to equal the printed total, so the grand
                // total is compared with the fund totals as printed.
                somaFundos += doFundoImpresso;
                // Cleared at the fund's total and not at a page break or a repeated heading, since
                // either can come in the middle of a fund.
                doFundoImpresso = {};
                ++totais;
            } else if (l->name == QLatin1String(geral)) {
                QCOMPARE(numero(l->text), somaFundos);
            }
        }
        // A heading still open after the last item of the page has its first position on the next
        // one.
        QVERIFY2(!aberto, qPrintable(pagina + "termina no cabeçalho " + cabecalhos.value(fundo - 1)));
    }
    QStringList esperadas;
    // The fund number repeated once per position: counts of 2, 3 and so on give 1, 1, 2, 2, 2. A
    // position lost, doubled or out of order breaks the comparison.
    for (int f = 1; f <= posicoes.size(); ++f)
        esperadas += QStringList(posicoes.at(f - 1), QString::number(f));
    QCOMPARE(impressas, esperadas);
    QCOMPARE(vistos, cabecalhos);
    QCOMPARE(itemTexts(doc, "lblTotalFundo").size(), posicoes.size());
    // The labels and the figures of the fund totals are counted apart, so one without the other is
    // noticed.
    QCOMPARE(totais, posicoes.size());
    QCOMPARE(itemTexts(doc, QLatin1String(geral)).size(), 1);
}

void TestRelDerivativos::ativoForaDeVigencia()
{
    // Type 3099 ends in 2005: its code and " - " alone; negotiation 4 blank.
    db_->exec(Insere({{1, "P", Fundo, nullptr, "10", "NULL", "NULL", "5", "3099"},
                      {2, "P", Fundo, nullptr, "10", "NULL", "NULL", "5", "3100"}}));
    TRptComposicaoFundos rel(MembroComposicao(293));
    const vek::report::Document doc = rel.Documento();
    // The position of the expired type is still printed, with its code, and is not dropped from
    // the report.
    QCOMPARE(itemTexts(doc, "dbCodigoNome1"), (QStringList{"3099 - ", "3100 - Notas do Tesouro Nacional"}));
    QCOMPARE(itemTexts(doc, "dbNegociacao1"), QStringList(2, QString()));
    QCOMPARE(itemTexts(doc, "dbMarcacao1"), (QStringList(2, QStringLiteral("Marcação a Mercado"))));
    QCOMPARE(itemTexts(doc, "lblFundo"), QStringList{"CNPJ do Fundo : 45.678.901/0001-75"});
    QCOMPARE(doc.pages.at(0).text("lblTitulo"),
             QStringLiteral("Quadro 80C - Composição de Fundos Exclusivos de Títulos Públicos - Investimento Cambial -  Ativos"));
}

void TestRelDerivativos::membros_data()
{
    QTest::addColumn<int>("quaID");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("mensagem");
    // The message names the quadro and the shape; %2 already ends with the full stop in the table
    // below.
    const QString m = QStringLiteral("Não foram preenchidas informações para o Quadro %1 - Composição dos Fundos - %2");
    const struct {
        int id;
        const char *codigo, *quadro, *fim;
    } casos[] = {
        {265, "F", "78", "Futuros e Swaps."}, {266, "E", "79", "Opções."},  {267, "A", "80", "Ativos."},
        {281, "B", "78A", "Futuros e Swaps."}, {282, "C", "79A", "Opções."}, {283, "G", "80A", "Ativos."},
        {286, "H", "78B", "Futuros e Swaps."}, {287, "I", "79B", "Opções."}, {288, "J", "80B", "Ativos."},
        {291, "M", "78C", "Futuros e Swaps."}, {292, "N", "79C", "Opções."}, {293, "P", "80C", "Ativos."},
        {297, "Q", "78D", "Futuros e Swaps."}, {298, "R", "79D", "Opções."}, {299, "U", "80D", "Ativos."},
    };
    // The rows are named by quadro, so a failure tells which member it was. The endings hold
    // accented letters and are decoded as UTF-8 explicitly.
    for (const auto &c : casos)
        QTest::newRow(c.quadro) << c.id << c.codigo << m.arg(c.quadro, QString::fromUtf8(c.fim));
}

void TestRelDerivativos::membros()
{
    QFETCH(int, quaID);
    QFETCH(QString, codigo);
    QFETCH(QString, mensagem);
    const TMembroComposicao &membro = MembroComposicao(quaID);
    QCOMPARE(OperacaoComposicao(membro), codigo);
    QCOMPARE(MensagemComposicao(membro), mensagem);
    // Nothing of the code: the member's message, nothing printed.
    ImprimeComposicaoFundos(quaID, false);
    QCOMPARE(avisos_, QStringList{mensagem});
}

void TestRelDerivativos::semFundo()
{
    // Positions without a fund CNPJ print in no report: alone they give the message.
    db_->exec(Insere({{1, "F", nullptr, "C", "5"}, {2, "F", "", "C", "5"}}));
    ImprimeComposicaoFundos(265, false);
    QCOMPARE(avisos_.size(), 1);
    // The two earlier rows are still stored. One line and a grand total of 1, not 11, show that
    // they are left out of the sums as well as the lines.
    db_->exec(Insere({{3, "F", Fundo, "C", "1"}}));
    TRptComposicaoFundos rel(MembroComposicao(265));
    const vek::report::Document doc = rel.Documento();
    QCOMPARE(itemTexts(doc, "dbQuantidade1"), QStringList{"1"});
    QCOMPARE(itemTexts(doc, "qrxGeralQuantidade"), QStringList{"1"});
}

void TestRelDerivativos::cabecalhoSemEmpresaNoMes_data()
{
    QTest::addColumn<QString>("quaID");
    // The ids are texts because the report chooser takes a list of texts.
    for (const char *q : {"262", "263", "265", "266", "267", "268", "300"})
        QTest::newRow(q) << q;
}

void TestRelDerivativos::cabecalhoSemEmpresaNoMes()
{
    // A month without the company's row: the header's code, month and
    // "Impresso por" are the positions' (the funds'); only the name is missing.
    QFETCH(QString, quaID);
    // One position for each of the five position reports; the two rows of ValoresResOutros below
    // are there for ids 268 and 300.
    db_->exec(Insere({{1, "D", nullptr, "C", "1"}, {2, "O", nullptr, "C", "1"}, {3, "F", Fundo, "C", "1"},
                      {4, "E", Fundo, "C", "1"}, {5, "A", Fundo, nullptr, "1", "NULL", "0.1", "10"}}));
    db_->exec("INSERT INTO ValoresResOutros (entCodigo, mrfMesAno, ENTCODIGOFUN, tpCodigo, FUNCGC, cmpID, vdrValor) "
              "VALUES ('01234', '2010-01-01', '01234', 10, '45678901000175', 26801, 1), "
              "('01234', '2010-01-01', '01234', 14, '45678901000175', 30001, 1);"
              "DELETE FROM Entidades;");
    QList<vek::report::Document> docs;
    // The handler keeps a reference to the local docs, so it must not outlive this function. The
    // guard below removes it even when a failed QCOMPARE returns early.
    vek::report::setPreviewHandler([&](const vek::report::Document &doc) { docs << doc; });
    const auto restaura = qScopeGuard([] { vek::report::setPreviewHandler(nullptr); });
    TfrmRelatorios::ImprimeRelatorios({quaID}, false);
    // An empty list shows that the report found its rows; the "nothing filled in" message would
    // appear here.
    QCOMPARE(avisos_, QStringList());
    QCOMPARE(docs.size(), 1);
    const vek::report::Page &p = docs.first().pages.first();
    // The code 01234 prints with its last digit set off by a hyphen.
    QCOMPARE(p.text("lblEntCodigoPrinc"), QStringLiteral("0123-4"));
    QCOMPARE(p.text("lblMesFormat"), QStringLiteral("01/2010"));
    QCOMPARE(p.text("lblEntCodigo"), QStringLiteral("0123-4"));
    QCOMPARE(p.text("lblEntNome"), QString());
}

void TestRelDerivativos::amostraPdf()
{
    // The sample's quadro 78 of June 2006 and 80C of January 2010 from the
    // report chooser, always previewed: the preview is written to a PDF.
    db_ = std::make_unique<vek::test::TestDb>(vek::test::TestDb::WithSample);
    ConexaoBase = &db_->connection();
    vek::test::FixaReferencia({.Empresa = "05432", .MesAno = QDate(2010, 1, 1)});
    // Makes sure the sample marks all 17 position reports for preview: the rest of the test
    // collects its pages through the preview handler.
    QCOMPARE(ConexaoBase->scalar("SELECT COUNT(*) FROM Quadros WHERE quaRelatPreview = -1 AND quaID IN "
                                 "(262, 263, 265, 266, 267, 281, 282, 283, 286, 287, 288, 291, 292, 293, 297, 298, 299)")
                 .toInt(),
             17);
    QTemporaryDir dir;
    QStringList paginas;
    vek::report::setPreviewHandler([&](const vek::report::Document &doc) {
        // The number of texts collected so far names the file, so each preview gets a file of its
        // own: q0.pdf, q1.pdf, q2.pdf.
        const QString arquivo = dir.filePath(QString("q%1.pdf").arg(paginas.size()));
        vek::report::writePdf(doc, arquivo);
        // simplified turns line breaks and repeated spaces into single spaces, so the phrases
        // searched for below don't depend on how the PDF spaces its text.
        paginas << vek::test::pdfText(arquivo).simplified();
    });
    const auto restaura = qScopeGuard([] { vek::report::setPreviewHandler(nullptr); });
    // The two quadros come from different months of the sample, so the reference is moved before
    // each call to the chooser.
    vek::test::FixaReferencia({.Empresa = "05432", .MesAno = QDate(2006, 6, 1)});
    TfrmRelatorios::ImprimeRelatorios({"265"}, false);
    vek::test::FixaReferencia({.Empresa = "05432", .MesAno = QDate(2010, 1, 1)});
    // Printed in the order given: 293 becomes paginas.at(1) and 262 paginas.at(2), which the
    // checks below rely on.
    TfrmRelatorios::ImprimeRelatorios({"293", "262"}, false);
    QCOMPARE(paginas.size(), 3);
    // The whole page text goes into the failure message, since the missing phrase alone wouldn't
    // show what was printed instead.
    for (const char *t : {"Quadro 78 - Composição dos Fundos - Futuros e Swaps", "06/2006", "Seguradora Amostra",
                          "CNPJ do Fundo : 45.678.901/0001-75", "DOLAR", "Comprada", "01/09/2006", "Total do CNPJ:",
                          "Total Geral:"})
        QVERIFY2(paginas.at(0).contains(QString::fromUtf8(t)), qPrintable(QString::fromUtf8(t) + "\n" + paginas.at(0)));
    for (const char *t : {"Investimento Cambial", "01/2010", "3100 - Notas do Tesouro Nacional", "760199", "1.050,000000",
                          // the negotiation wraps in its column
                          "84.000,00", "Títulos Disponíveis", "para Venda", "Marcação a Mercado", "PRE", "Total Geral:"})
        QVERIFY2(paginas.at(1).contains(QString::fromUtf8(t)), qPrintable(QString::fromUtf8(t) + "\n" + paginas.at(1)));
    for (const char *t : {"Quadro 76 - Derivativos - Futuros e Swaps", "SWAP", "Vendida", "500.000,00", "10,50000", "CDI"})
        QVERIFY2(paginas.at(2).contains(QString::fromUtf8(t)), qPrintable(QString::fromUtf8(t) + "\n" + paginas.at(2)));
}

// The test class is declared in this source file, so its moc output has to be included after it;
// without that the members Q_OBJECT declares would have no definition.
QTEST_MAIN(TestRelDerivativos)
#include "tst_relderivativos.moc"
