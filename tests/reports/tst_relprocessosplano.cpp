// The plan movement reports: what each plan kind lists and prints, the new
// and the blocked plans in parts, each on a page of its own (by plan every
// plan too), the dashes of empty values and zero sums, the redemptions' "Ativo"
// and their count overflow, the provisions numbered per plan and per fund
// with their totals, the message when there is nothing, and two quadros of
// the samples through the report chooser into a PDF.

#include "frame/Global.h"
#include "platform/report/Output.h"
#include "reports/RelProcessosPlano.h"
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

namespace rpt = vek::report;
using vek::test::itemTexts;

namespace {

// Company 01234 of market 1 in May 2010 with plans of every kind of the
// families and their neighbours (3, 7 and 17 are not of kind 4).
const char *const Tipos = R"(
    INSERT INTO ListaEntidades (entCodigo, ENTNOME, MERCODIGO) VALUES ('01234', 'ZETA PREVIDÊNCIA', 1);
    INSERT INTO MesesReferencia VALUES ('2010-05-01');
    INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2010-05-01', 'ZETA PREVIDÊNCIA');
    INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, plnSituPlano, plnAtivo) VALUES
        ('01234', 1, 3, 'T03', 'N', 'A'), ('01234', 2, 4, 'T04', 'N', 'A'), ('01234', 3, 5, 'T05', 'N', 'A'),
        ('01234', 4, 6, 'T06', 'N', 'A'), ('01234', 5, 7, 'T07', 'N', 'A'), ('01234', 6, 15, 'T15', 'N', 'A'),
        ('01234', 7, 16, 'T16', 'B', 'A'), ('01234', 8, 17, 'T17', 'N', 'A'), ('01234', 9, 1, 'T01', 'N', 'A');
    INSERT INTO Contribuicoes (entCodigo, mrfMesAno, plnCodigo, ctaContribuicao1)
        SELECT '01234', '2010-05-01', plnCodigo, 10 FROM Planos WHERE entCodigo = '01234';
)";

// Redemptions of three traditional plans flagged "A", "i" and nothing.
const char *const Resgates = R"(
    INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, plnSituPlano, plnAtivo, trgCodigo) VALUES
        ('01234', 11, 1, 'R1', 'N', 'A', 1), ('01234', 12, 1, 'R2', 'N', 'i', 2), ('01234', 13, 1, 'R3', 'N', NULL, 3);
    INSERT INTO Resgates (entCodigo, mrfMesAno, plnCodigo, rgtTotalValor, rgtPremiosTotal, rgtGanhosTotal, rgtQtdTotal,
                          rgtQuantResgatantesPremiosTotal, rgtParcialValor, rgtQtdParcial, rgtCarregPost) VALUES
        ('01234', '2010-05-01', 11, 100, 20, 3, 1, 2, NULL, NULL, 5),
        ('01234', '2010-05-01', 12, NULL, NULL, NULL, NULL, NULL, 50, 4, NULL),
        ('01234', '2010-05-01', 13, 7, NULL, NULL, 2, NULL, 1.5, 1, 1);
)";

// A new PGBL plan with one fund, a blocked one with eight: more blocks than a
// page holds; and a new one with a fund but no value in the month.
const char *const Fundos = R"(
    INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, plnSituPlano, plnAtivo) VALUES
        ('01234', 21, 4, 'F-NOVO', 'N', 'A'), ('01234', 22, 4, 'F-BLOQUEADO', 'B', 'A'),
        ('01234', 23, 4, 'F-SEM-VALORES', 'N', 'A');
    INSERT INTO PlanosCNPJ (entCodigo, plnCodigo, funCGC) VALUES ('01234', 21, '11111111000101'),
        ('01234', 22, '22222222000101'), ('01234', 22, '22222222000202'), ('01234', 22, '22222222000303'),
        ('01234', 22, '22222222000404'), ('01234', 22, '22222222000505'), ('01234', 22, '22222222000606'),
        ('01234', 22, '22222222000707'), ('01234', 22, '22222222000808');
    INSERT INTO ValoresProvMatFundo (entCodigo, mrfMesAno, funCGC, plnCodigo, cmpID, vdrValor, vdrNumero)
        SELECT '01234', '2010-05-01', funCGC, plnCodigo, 3651, 100, 1 FROM PlanosCNPJ WHERE entCodigo = '01234';
    INSERT INTO ValoresProvMatFundo (entCodigo, mrfMesAno, funCGC, plnCodigo, cmpID, vdrValor, vdrNumero)
        SELECT '01234', '2010-05-01', funCGC, plnCodigo, 3652, 5, NULL FROM PlanosCNPJ WHERE entCodigo = '01234';
    INSERT INTO PlanosCNPJ (entCodigo, plnCodigo, funCGC) VALUES ('01234', 23, '33333333000101');
    INSERT INTO ValoresProvMatFundo (entCodigo, mrfMesAno, funCGC, plnCodigo, cmpID, vdrValor, vdrNumero)
        VALUES ('01234', '2010-04-01', '33333333000101', 23, 3651, 1, 1);
)";

// Puts the process-wide state that the reports read in place for one test and takes it back
// afterwards: the connection, the reference company and month, and the message handler. Two of
// these must not overlap, since the destructor of the first would clear the connection and the
// handler that the second had installed.
class Referencia {
public:
    // The previous reference is saved in the initializer list, before the body calls
    // FixaReferencia; saved any later, the destructor would restore the test's own values. The
    // extra rows go in before the connection is published, so a report finds them there from its
    // first query.
    Referencia(vek::test::TestDb::Content conteudo, const QString &linhas, const QString &empresa, QDate mes,
               int mercado)
        : db(conteudo), anterior_(ReferenciaAtual())
    {
        db.exec(linhas);
        // Points into this object, so a report can run only while the Referencia that a test holds
        // in ref is alive.
        ConexaoBase = &db.connection();
        vek::test::FixaReferencia({.Empresa = empresa, .MesAno = mes, .Mercado = mercado});
        // The handler keeps the texts in order of arrival and drops the kind of notice, so a test
        // can compare whole messages but not their severity. It captures this and has to be
        // removed before the object goes.
        DefineAvisoRelatorio([this](const QString &texto, TTipoAviso) { avisos << texto; });
    }
    // The body runs before the members are destroyed, so the handler and ConexaoBase are cleared
    // while avisos and db still exist and nothing global is left pointing into a dead object.
    ~Referencia()
    {
        DefineAvisoRelatorio(nullptr);
        ConexaoBase = nullptr;
        vek::test::RestauraReferencia(anterior_);
    }
    // ConexaoBase and the handler hold addresses inside this object, so a copy would leave them
    // tied to the wrong one. Deleting the copy operations also suppresses the implicit moves,
    // which is why the helpers below return a unique_ptr.
    Referencia(const Referencia &) = delete;
    Referencia &operator=(const Referencia &) = delete;

    // Public so that a test can change rows between two reports, as provisoesEmPartes does.
    vek::test::TestDb db;
    QStringList avisos;

private:
    // The reference in force before this object, handed back by the destructor.
    TReferencia anterior_;
};

// The sample database as it stands, with no rows added and always in market 2; the expected
// figures of the tests that use it come from the sample's own data.
std::unique_ptr<Referencia> Amostra(const QString &empresa, QDate mes)
{
    return std::make_unique<Referencia>(vek::test::TestDb::WithSample, QString(), empresa, mes, 2);
}

// Tipos runs before the caller's rows, which rely on its company and month. Its contributions are
// selected from the plans present at that moment, so plans added through linhas get none and stay
// out of the contribution figures.
std::unique_ptr<Referencia> Ensaio(const QString &linhas)
{
    // Tipos holds accented text, hence the explicit UTF-8 conversion before the two scripts are
    // joined into one.
    return std::make_unique<Referencia>(vek::test::TestDb::Reference, QString::fromUtf8(Tipos) + linhas,
                                        QStringLiteral("01234"), QDate(2010, 5, 1), 1);
}

// One string per printed line, its cells joined by " | ". Without a second argument only the
// detail band is read; the tests add "qrbTotal" or "qrbResumo" to see totals in their printed
// place among the details.
QStringList Linhas(const rpt::Document &doc, const QStringList &bandas = {"qrbDetalhe"})
{
    return vek::test::bandLines(doc, bandas);
}

// Each page: its number, its subtitle and the process numbers on it.
QStringList Paginas(const rpt::Document &doc)
{
    QStringList r;
    for (const rpt::Page &p : doc.pages) {
        // A plan with several funds repeats its process number in each block, so numbers are
        // gathered without repeats: a page full of F-BLOQUEADO blocks still gives "1 Planos
        // Bloqueados F-BLOQUEADO".
        QStringList processos;
        for (const rpt::PageItem *i : p.named(QStringLiteral("dbplnNumProc")))
            if (!processos.contains(i->text))
                processos << i->text;
        r << p.text(QStringLiteral("lblPagina")) + QLatin1Char(' ') + p.text(QStringLiteral("lblPlanoTit")) + QLatin1Char(' ')
                 + processos.join(QLatin1Char(','));
    }
    return r;
}

QString PrimeiroTexto(const rpt::Document &doc, const QString &nome)
{
    const QStringList t = itemTexts(doc, nome);
    // An empty document gives an empty string, so the caller's QCOMPARE fails with a readable
    // difference instead of first() being called on an empty list.
    return t.isEmpty() ? QString() : t.first();
}

// The chooser prints the quadros ticked into a PDF file of the folder; the
// file's path, or what went wrong with the dialogs.
QString ImprimeEmPdf(const QTemporaryDir &dir, const QString &nome, const QStringList &quadros)
{
    const QString arquivo = dir.filePath(nome);
    // The printer is shared by the whole program. The guard clears the file name on both returns,
    // otherwise whatever prints next would go on writing to this test's file.
    const auto restaura = qScopeGuard([] { rpt::currentPrinter().setOutputFileName(QString()); });
    rpt::currentPrinter().setOutputFileName(arquivo);
    vek::test::DialogScript script;
    // The answer to the save dialog is laid down before the printing starts, and names the same
    // path that the printer was given.
    script.saveFile(arquivo);
    TfrmRelatorios::ImprimeRelatorios(quadros, false);
    // A script with answers left over means that an expected dialog did not appear. The text
    // returned then stands where the path would, and names what was still pending.
    if (!script.finished())
        return QStringLiteral("diálogos pendentes: ") + script.pending();
    return arquivo;
}

} // namespace

// Qt Test runs the private slots in order of declaration and pairs each "_data" slot with the test
// of the same name. Every test builds its own Referencia, so rows changed by one are not seen by
// the next, and a test can be run alone.
class TestRelProcessosPlano : public QObject {
    Q_OBJECT
private slots:
    void tabelaDosTipos_data();
    void tabelaDosTipos();
    void tiposDaFamilia();
    void provisoesEmPartes();
    void provisoesPorFundoEmPartes();
    void contribuicoesComTracos();
    void beneficiosETotais();
    void resgatesAtivoESomas();
    void resgatesEstouro();
    void resgatesDeTrezeDigitos();
    void provisoesPorFundoDaAmostra();
    void nadaAImprimir();
    void quadrosDaAmostraEmPdf();
    void todosOsQuadrosDaAmostra_data();
    void todosOsQuadrosDaAmostra();
};

// One row for each kind that heads a set of reports. Kinds 1 and 2 stand for themselves and filter
// through the bound parameter :tpCodigo, while 4 and 7 stand for families and carry a fixed IN
// list.
void TestRelProcessosPlano::tabelaDosTipos_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("cabecalho");
    QTest::addColumn<QString>("filtro");
    // The identifier of the quadro, not the number in its title: kind 1 expects 50 here, yet its
    // provisions are headed "Quadro 43" in provisoesEmPartes. The chooser takes these same
    // identifiers.
    QTest::addColumn<int>("quadroProvisoes");
    QTest::newRow("1") << 1 << "Quadro 40 - Movimento por Plano/Benefício - Contribuições Arrecadadas" << "Contribuição"
                       << "t3.tpCodigo = :tpCodigo" << 50;
    QTest::newRow("2") << 2 << "Quadro 57 - Movimento por Plano de Vida Individual/Dotal - Prêmios Retidos"
                       << "Prêmio Retido" << "t3.tpCodigo = :tpCodigo" << 214;
    // Kinds 15 and 16 belong here and 17 and 18 to the family of 7, so a family is not a run of
    // consecutive numbers and cannot be tested by a range.
    QTest::newRow("4") << 4 << "Quadro 61 - Mov. por Plano PGBL/PAGP/PRGP/PRSA/PRI-Prev. - Contribuições Arrecadadas"
                       << "Contribuição" << "t3.tpCodigo IN (4, 5, 6, 15, 16)" << 219;
    QTest::newRow("7") << 7 << "Quadro 71 - Mov. por Plano VGBL/VAGP/VRGP/VRSA/PRI-VIDA - Contribuições Arrecadadas"
                       << "Contribuição" << "t3.tpCodigo IN (7, 8, 9, 17, 18)" << 230;
}

void TestRelProcessosPlano::tabelaDosTipos()
{
    QFETCH(int, tipo);
    QFETCH(QString, titulo);
    QFETCH(QString, cabecalho);
    QFETCH(QString, filtro);
    QFETCH(int, quadroProvisoes);
    // No rows are added, as only captions and lookups are checked, but the reports are still built
    // with a connection and a reference in place.
    auto ref = Ensaio({});
    TRptFaixasPlano rel(TProcessoPlano::Contribuicoes, tipo);
    QCOMPARE(rel.lblTitulo->caption, titulo);
    QCOMPARE(rel.lblContrib->caption, cabecalho);
    QCOMPARE(FiltroTipoPlano(tipo, "t3.tpCodigo"), filtro);
    QCOMPARE(TipoPlanoRelatorio(tipo).Quadro(TProcessoPlano::ProvMat), quadroProvisoes);
    // Kind 3 heads no report and belongs to neither family, so the lookup has to throw rather than
    // fall back to some other kind.
    QVERIFY_THROWS_EXCEPTION(EVekError, TipoPlanoRelatorio(3));
    QVERIFY_THROWS_EXCEPTION(EVekError, TrptValoresProvMat(1, true)); // kind 1 has no provisions by fund
}

// Each of the nine plans in Tipos has a contribution, so a plan missing from a list was left out
// by the kind filter and not for want of data. T03 must turn up in none of the three lists.
void TestRelProcessosPlano::tiposDaFamilia()
{
    auto ref = Ensaio({});
    // The document is a value that outlives the temporary report which built it. T16 comes last
    // because it is the only blocked plan, and the blocked part follows the new one.
    const rpt::Document pgbl = TRptFaixasPlano(TProcessoPlano::Contribuicoes, 4).Documento();
    QCOMPARE(itemTexts(pgbl, "dbplnNumProc"), QStringList({"T04", "T05", "T06", "T15", "T16"}));
    // The blocked plan starts a page of its own, numbered 1.
    QCOMPARE(Paginas(pgbl).last(), QString("1 Planos Bloqueados T16"));
    QCOMPARE(itemTexts(TRptFaixasPlano(TProcessoPlano::Contribuicoes, 7).Documento(), "dbplnNumProc"),
             QStringList({"T07", "T17"}));
    // Kind 1 is bound, and only its own type prints.
    QCOMPARE(itemTexts(TRptFaixasPlano(TProcessoPlano::Contribuicoes, 1).Documento(), "dbplnNumProc"),
             QStringList({"T01"}));
}

void TestRelProcessosPlano::provisoesEmPartes()
{
    // The traditional plans of the sample: plan 3 new, plan 4 blocked.
    auto ref = Amostra("05432", QDate(2010, 5, 1));
    // The second argument chooses between provisions by plan (false) and by fund (true).
    TrptValoresProvMat rel(1, false);
    const rpt::Document doc = rel.Documento();
    // Two short plans would fit on one page, so two pages, both numbered 1, show that the break
    // and the restart of the numbering come from the change of part.
    QCOMPARE(Paginas(doc), QStringList({"1 Planos Novos 10.005123/1998-01", "1 Planos Bloqueados 10.005456/1995-02"}));
    QCOMPARE(PrimeiroTexto(doc, "lblTitulo"), QString("Quadro 43 - Mov. por Plano/Benefício - Prov. Matemáticas"));
    // Every field of the quadro for each plan, numbered from 01, "---" where nothing was entered.
    QCOMPARE(Linhas(doc, {"qrbDetalhe", "qrbTotal"}),
             QStringList({"01 - Provisão Matemática de Benefícios a Conceder | --- | ---",
                          "02 - Provisão Matemática de Benefícios Concedidos | 0,00 | 0",
                          "03 - Provisão de Benefícios a Regularizar | 0,00 | 0",
                          "04 - Provisão de Insuficiência de Contribuição | --- | ---", "TOTAL: | 0,00",
                          "01 - Provisão Matemática de Benefícios a Conceder | --- | ---",
                          "02 - Provisão Matemática de Benefícios Concedidos | 182.500,75 | 8",
                          "03 - Provisão de Benefícios a Regularizar | 3.200,00 | 1",
                          "04 - Provisão de Insuficiência de Contribuição | --- | ---", "TOTAL: | 185.700,75"}));
    // This report prints the stored flag as it is, unlike the redemptions, which turn it into
    // "Sim", "Não" or "N/A".
    QCOMPARE(itemTexts(doc, "dbplnAtivo"), QStringList({"A", "A"}));
    // A second run (the printing after the preview) prints the same.
    QCOMPARE(Paginas(rel.Documento()), Paginas(doc));

    // A plan whose rows hold no value: every value "---" and its total 0,00.
    ref->db.exec("UPDATE ValoresProvMat SET vdrValor = NULL WHERE entCodigo = '05432' AND plnCodigo = 3");
    // The report is built anew after the update. Only the values were set to null, so field 02
    // goes from "0,00 | 0" to "--- | 0": value and count get their dashes independently. The first
    // five lines are plan 3's block, four fields and the total, and a total without any value is
    // 0,00 rather than dashes.
    TrptValoresProvMat semValores(1, false);
    QCOMPARE(Linhas(semValores.Documento(), {"qrbDetalhe", "qrbTotal"}).mid(0, 5),
             QStringList({"01 - Provisão Matemática de Benefícios a Conceder | --- | ---",
                          "02 - Provisão Matemática de Benefícios Concedidos | --- | 0",
                          "03 - Provisão de Benefícios a Regularizar | --- | 0",
                          "04 - Provisão de Insuficiência de Contribuição | --- | ---", "TOTAL: | 0,00"}));
}

// Fundos gives each of the nine funds of plans 21 and 22 the value 100 with count 1 and the value
// 5 with no count. The fund of plan 23 is inserted after those selects and has a value only in
// April, so in May it must print no block.
void TestRelProcessosPlano::provisoesPorFundoEmPartes()
{
    auto ref = Ensaio(Fundos);
    TrptValoresProvMat rel(4, true);
    const rpt::Document doc = rel.Documento();
    const QStringList paginas = Paginas(doc);
    // The blocked plan starts a page of its own under its subtitle, numbered 1.
    QCOMPARE(paginas.at(0), QString("1 Planos Novos F-NOVO"));
    // The blocked part begins at index 1 with page number 1, so from there on the number equals
    // the index: index 2 is page 2 of the part.
    QCOMPARE(paginas.at(1), QString("1 Planos Bloqueados F-BLOQUEADO"));
    for (int i = 2; i < paginas.size(); ++i)
        QCOMPARE(paginas.at(i), QString("%1 Planos Bloqueados F-BLOQUEADO").arg(i));
    // Each fund's block numbered from 01, with its CNPJ and its total.
    const QStringList linhas = Linhas(doc, {"qrbDetalhe", "qrbTotal"});
    // The first block in full: 100,00 + 5,00 = 105,00, with dashes for the missing count.
    QCOMPARE(linhas.mid(0, 3), QStringList({"01 - Provisão Matemática de Benefícios a Conceder | 100,00 | 1",
                                            "02 - Provisão Matemática de Benefícios Concedidos | 5,00 | ---",
                                            "TOTAL: | 105,00"}));
    // One fund of F-NOVO plus eight of F-BLOQUEADO make nine blocks. A tenth would mean that
    // F-SEM-VALORES had been printed, and fewer that blocks were lost at a page break.
    QCOMPARE(linhas.count("TOTAL: | 105,00"), 9);
    QCOMPARE(linhas.count("01 - Provisão Matemática de Benefícios a Conceder | 100,00 | 1"), 9);
    // The fourteen stored digits come out masked: 11111111000101 becomes 11.111.111/0001-01.
    QCOMPARE(itemTexts(doc, "dbFunCgc").mid(0, 2), QStringList({"11.111.111/0001-01", "22.222.222/0001-01"}));
}

// Checks both places where dashes replace a number here: the fields of each plan, padded with four
// blanks on the left, and the sums of the summary, which are not padded.
void TestRelProcessosPlano::contribuicoesComTracos()
{
    // 10022's traditional plans in January 2011: nothing entered beyond some bands.
    auto ref = Amostra("10022", QDate(2011, 1, 1));
    TRptFaixasPlano rel(TProcessoPlano::Contribuicoes, 1);
    const rpt::Document doc = rel.Documento();
    QCOMPARE(itemTexts(doc, "dbplnNumProc"), QStringList({"10.007001/2003-11", "10.007003/2004-13", "10.007004/2004-14"}));
    QCOMPARE(itemTexts(doc, "dbctaCarregamento"), QStringList({"    --", "    --", "    --"}));
    QCOMPARE(itemTexts(doc, "dbctaQtdPartCancelados"), QStringList({"    --", "    --", "    --"}));
    QCOMPARE(itemTexts(doc, "lblFaixa1").first(), QString("Faixa 1"));
    // The summary: a zero sum prints "--", the others their value.
    QCOMPARE(Linhas(doc, {"qrbResumo"}),
             QStringList({"Total das Contribuições:", "Faixa 1 | 300,00", "Faixa 2 | 30,00", "Faixa 3 | --",
                          "Faixa 4 | 30,00", "Total do Carregamento: | --"}));
    QCOMPARE(PrimeiroTexto(doc, "lblPlanoTit"), QString("Planos Novos"));
}

// Plan totals are formatted with separators and two decimals, while the summary prints bare
// numbers. Both views add up to the same amount: 2.050,50 + 640,00 = 2690,50 by plan, and 1840 +
// 850,5 = 2690,5 by band.
void TestRelProcessosPlano::beneficiosETotais()
{
    auto ref = Amostra("10022", QDate(2011, 1, 1));
    TRptFaixasPlano rel(TProcessoPlano::Beneficios, 1);
    const rpt::Document doc = rel.Documento();
    QCOMPARE(PrimeiroTexto(doc, "lblTitulo"), QString("Quadro 41 - Movimento por Plano/Benefício - Benefícios Pagos"));
    QCOMPARE(itemTexts(doc, "dbplnNumProc"), QStringList({"10.007002/2003-12", "10.007004/2004-14"}));
    QCOMPARE(itemTexts(doc, "qrxTotalPlano"), QStringList({"2.050,50", "640,00"}));
    // The caption in the plan block has no space before the digit, whereas the summary writes
    // "Faixa 4"; the two texts are separate and must not be unified in the expectations.
    QCOMPARE(itemTexts(doc, "lblFaixa4").first(), QString("Faixa4"));
    // Plain sums, a zero sum included.
    QCOMPARE(Linhas(doc, {"qrbResumo"}), QStringList({"Total dos Benefícios:", "Faixa 1 | 1840", "Faixa 2 | 850,5",
                                                      "Faixa 3 | 0", "Faixa 4 | 0"}));
}

// The total redemption adds three values and two counts, nulls taken as zero: R1 gives 100 + 20 +
// 3 = 123,00 and 1 + 2 = 3. The flag prints "Sim" for "A", "Não" for "i" and "N/A" for null.
void TestRelProcessosPlano::resgatesAtivoESomas()
{
    auto ref = Ensaio(Resgates);
    TRptResgatesPagos rel(1);
    const rpt::Document doc = rel.Documento();
    QCOMPARE(PrimeiroTexto(doc, "lblTitulo"), QString("Quadro 42 - Movimento por Plano/Benefício - Resgates Pagos"));
    // Lines have fewer cells than the nine headings because an empty cell leaves no text: these
    // plans are inserted without a benefit, and R2 has no loading either, so its line ends at the
    // count 4.
    QCOMPARE(Linhas(doc), QStringList({"R1 | Capitalização | Sim | 123,00 | 3 | 0,00 | 0 | 5,00",
                                       "R2 | Repartição Simples | Não | 0,00 | 0 | 50,00 | 4",
                                       "R3 | Repartição de Capitais de Cobertura | N/A | 7,00 | 2 | 1,50 | 1 | 1,00"}));
    // Column by column: 123 + 0 + 7 = 130, 3 + 0 + 2 = 5, 0 + 50 + 1,5 = 51,5, 0 + 4 + 1 = 5 and 5
    // + 0 + 1 = 6, printed without fixed decimals.
    QCOMPARE(Linhas(doc, {"qrbResumo"}), QStringList({"TOTAL: | 130 | 5 | 51,5 | 5 | 6"}));
    QCOMPARE(Linhas(doc, {"qrbColunas"}).value(0),
             QString("Número do Processo | Regime | Plano Benefício | Ativo | Resgate Total | Resgate Total | "
                     "Resgate Parcial | Resgate Parcial | Carregamento"));
}

// Plan 12 alone reaches 2147483647 + 1 = 2147483648, one more than a signed 32-bit integer holds.
void TestRelProcessosPlano::resgatesEstouro()
{
    // A count sum beyond 32 bits stops the printing with an error.
    auto ref = Ensaio(QString::fromUtf8(Resgates)
                      + "UPDATE Resgates SET rgtQtdTotal = 2147483647, rgtQuantResgatantesPremiosTotal = 1 "
                        "WHERE plnCodigo = 12;");
    TRptResgatesPagos rel(1);
    // The constructor above must succeed; the error is expected only when the document is built,
    // where the counts are added up.
    QVERIFY_THROWS_EXCEPTION(EVekError, rel.Documento());
    // The other side of the limit: 2147483646 + 1 is exactly the largest value accepted, and the
    // null adds nothing.
    QCOMPARE(SomaQuantidades({2147483646, 1, QVariant()}), 2147483647);
}

// Redemptions at the field's width: each line and the plain total keep their cents.
void TestRelProcessosPlano::resgatesDeTrezeDigitos()
{
    // The update has no WHERE, so all three plans get the same amounts, while their counts stay as
    // Resgates set them. That is why the summary still shows 5 and 5, and 0 for the loading that
    // was cleared.
    auto ref = Ensaio(QString::fromUtf8(Resgates)
                      + "UPDATE Resgates SET rgtTotalValor = -9999999999999.99, rgtPremiosTotal = -9999999999999.99, "
                        "rgtGanhosTotal = -9999999999999.99, rgtParcialValor = 8765432109876.54, rgtCarregPost = NULL;");
    TRptResgatesPagos rel(1);
    const rpt::Document doc = rel.Documento();
    // Three times -9999999999999.99 is -29999999999999.97 per plan.
    QCOMPARE(itemTexts(doc, "dbVlTotalCalc"),
             QStringList({"-29.999.999.999.999,97", "-29.999.999.999.999,97", "-29.999.999.999.999,97"}));
    // Three such plans make -89999999999999,91, and 3 × 8765432109876,54 = 26296296329629,62.
    // These are sixteen significant digits, about as many as a double can carry, so a less careful
    // sum or number format would lose the cents.
    QCOMPARE(Linhas(doc, {"qrbResumo"}),
             QStringList({"TOTAL: | -89999999999999,91 | 5 | 26296296329629,62 | 5 | 0"}));
}

// By fund, a field without a row is left out: the second fund prints only field 01, where the
// report by plan would list the field with dashes. Both blocks belong to one new plan and share
// its single page.
void TestRelProcessosPlano::provisoesPorFundoDaAmostra()
{
    // The PGBL plan of the sample in two funds: two blocks, each from 01.
    auto ref = Amostra("05432", QDate(2010, 5, 1));
    TrptValoresProvMat rel(4, true);
    const rpt::Document doc = rel.Documento();
    QCOMPARE(itemTexts(doc, "dbFunCgc"), QStringList({"12.345.678/0001-95", "23.456.789/0001-95"}));
    QCOMPARE(Linhas(doc, {"qrbDetalhe", "qrbTotal"}),
             QStringList({"01 - Provisão Matemática de Benefícios a Conceder | 800.000,50 | 200",
                          "02 - Provisão Matemática de Benefícios Concedidos | 40.000,00 | 5", "TOTAL: | 840.000,50",
                          "01 - Provisão Matemática de Benefícios a Conceder | 450.000,00 | 120",
                          "TOTAL: | 450.000,00"}));
    QCOMPARE(Paginas(doc), QStringList({"1 Planos Novos 15414.000101/2009-11"}));
}

// With nothing to list, the print function reports through the notice handler instead of printing.
// Comparing the whole list also makes sure that the message comes just once.
void TestRelProcessosPlano::nadaAImprimir()
{
    auto ref = Amostra("05432", QDate(2010, 5, 1));
    ImprimeBeneficiosPagos(true, 7);
    QCOMPARE(ref->avisos, QStringList({"Não foram preenchidas informações sobre o Quadro 72 - Movimento por Plano "
                                           "VGBL/VAGP/VRGP/PRSA/PRI-VIDA - Benefícios Pagos."}));
}

void TestRelProcessosPlano::quadrosDaAmostraEmPdf()
{
    // Declared outside the blocks so that the folder lasts for both files, while each block ends
    // its Referencia before the next one is created.
    QTemporaryDir dir;
    {
        auto ref = Amostra("10022", QDate(2011, 1, 1));
        // "47" is the identifier of the quadro whose title says 40, and "365" further down that of
        // the provisions by fund for kind 4.
        const QString arquivo = ImprimeEmPdf(dir, "q40.pdf", {"47"});
        QCOMPARE(ref->avisos, QStringList());
        // The lines must be found in this order, which tells the "Faixa 1 300,00" of the summary
        // from the bands of the plans before it. The result is empty when everything was found,
        // and otherwise serves as the failure message.
        const QString falta = vek::test::pdfLinesInOrder(
            arquivo, {"Planos Novos", "Nº do processo: 10.007001/2003-11 Plano/Benefício: Pecúlio por Morte",
                      "Regime: Capitalização Ativo: A", "Contribuição Idade Frequência Tempo de Permanência",
                      "Faixa 1 100,00", "Faixa 2 50,00", "Faixa 3", "Carregamento: --",
                      "Número de contribuintes cancelados: --",
                      "Nº do processo: 10.007003/2004-13 Plano/Benefício: Pecúlio por Morte", "Faixa 2 -20,00",
                      "Faixa 4 30,00", "Nº do processo: 10.007004/2004-14 Plano/Benefício: Pensão por Morte",
                      "Total das Contribuições:", "Faixa 1 300,00", "Faixa 2 30,00", "Faixa 3 --", "Faixa 4 30,00",
                      "Total do Carregamento: --"});
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
    }
    {
        auto ref = Amostra("05432", QDate(2010, 5, 1));
        const QString arquivo = ImprimeEmPdf(dir, "q64a.pdf", {"365"});
        QCOMPARE(ref->avisos, QStringList());
        // The same figures as in provisoesPorFundoDaAmostra, now read from the finished PDF, where
        // the cells of a line are joined by blanks instead of " | ".
        const QString falta = vek::test::pdfLinesInOrder(
            arquivo, {"Planos Novos",
                      "Nº do processo: 15414.000101/2009-11 Plano/Benefício: Renda por Sobrevivência e Pecúlio",
                      "Regime: Capitalização Ativo: A", "Cnpj do Fundo: 12.345.678/0001-95",
                      "Provisões Valores Nº Benef.", "01 - Provisão Matemática de Benefícios a Conceder 800.000,50 200",
                      "02 - Provisão Matemática de Benefícios Concedidos 40.000,00 5", "TOTAL: 840.000,50",
                      "Cnpj do Fundo: 23.456.789/0001-95",
                      "01 - Provisão Matemática de Benefícios a Conceder 450.000,00 120", "TOTAL: 450.000,00"});
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
    }
}

void TestRelProcessosPlano::todosOsQuadrosDaAmostra_data()
{
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QDate>("mes");
    // How many of the eighteen quadros have nothing to print in that month, hence how many notices
    // must arrive: 10 leaves eight printed quadros, 13 leaves five.
    QTest::addColumn<int>("vazios");
    // Samples from different quadros in the order in which they stand in the file, not its full
    // text.
    QTest::addColumn<QStringList>("linhas");
    QTest::newRow("05432 em 05/2010")
        << "05432" << QDate(2010, 5, 1) << 10
        << QStringList{"Planos Novos", "Faixa 1 0,00 0 0 0", "Faixa 3 --", "Planos Bloqueados",
                       "02 - Provisão Matemática de Benefícios Concedidos 182.500,75 8", "TOTAL: 185.700,75",
                       "01 - Provisão Matemática de Benefícios a Conceder 95.000,00 40",
                       "01 - Provisão Matemática de Benefícios a Conceder 1.250.000,50 320",
                       "15414.000202/2009-22 Capitalização Renda por Sobrevivência Sim 16.250,50 6 0,00 0 120,00",
                       "TOTAL: 16250,5 6 0 0 120", "01 - Provisão Matemática de Benefícios a Conceder 830.000,00 210",
                       "Cnpj do Fundo: 12.345.678/0001-95", "Cnpj do Fundo: 34.567.890/0001-30"};
    QTest::newRow("10022 em 01/2011")
        << "10022" << QDate(2011, 1, 1) << 13
        << QStringList{"Faixa 1 300,00", "Total dos Benefícios:", "Faixa 2 850,5",
                       "03 - Provisão de Benefícios a Regularizar 800,00 ---", "TOTAL: 800,00",
                       "Faixa 1 80,50", "Faixa 1 40,00"};
}

void TestRelProcessosPlano::todosOsQuadrosDaAmostra()
{
    // Every plan movement quadro ticked at once: one file, the empty ones named in messages.
    QFETCH(QString, empresa);
    QFETCH(QDate, mes);
    QFETCH(int, vazios);
    QFETCH(QStringList, linhas);
    // Kept as strings because the same list feeds both the chooser and the SQL below. A quadro
    // added here also changes the expected number of notices in both data rows.
    const QStringList quadros{"47", "48", "49", "50", "201", "200", "202", "214", "216",
                              "217", "218", "219", "227", "228", "229", "230", "365", "366"};
    auto ref = Amostra(empresa, mes);
    // Each may also be previewed alone.
    QCOMPARE(ConexaoBase->scalar("SELECT COUNT(*) FROM Quadros WHERE quaRelatPreview = -1 AND quaID IN (" + quadros.join(", ") + ")")
                 .toInt(),
             quadros.size());
    QTemporaryDir dir;
    const QString arquivo = ImprimeEmPdf(dir, "planos.pdf", quadros);
    QCOMPARE(ref->avisos.size(), vazios);
    // This quadro is empty for both companies, so the check can stand outside the data rows.
    QVERIFY(ref->avisos.contains("Não foram preenchidas informações sobre o Quadro 58 - Movimento por Plano de Vida "
                                 "Individual/Dotal - Benefícios Pagos."));
    const QString falta = vek::test::pdfLinesInOrder(arquivo, linhas);
    QVERIFY2(falta.isEmpty(), qPrintable(falta));
}

// Supplies main() with the application object that the dialogs need. The .moc include has to
// follow because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(TestRelProcessosPlano)
#include "tst_relprocessosplano.moc"
