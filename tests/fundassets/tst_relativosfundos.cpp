// The assets of the funds by asset type: what each report shows in a month,
// the owner codes and plan-type names, the texts of a line's types, the lines
// fund by fund with their total, the messages when nothing was filled, and
// the sample's quadros 47B of January 2010 (to PDF) and 46A of May 2010.

#include "assets/DetalheBens.h"
#include "frame/Global.h"
#include "fundassets/RelAtivosFundos.h"
#include "platform/report/Output.h"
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

using vek::test::bandLines;
using vek::test::itemTexts;
using R = TRelAtivosFundos;

// A line of company 01234.
QString Linha(const char *tabela, const char *mes, int id, const char *codigo, const char *fundo, const char *fiqe,
              const char *bem, double valor, const char *tpn = "NULL")
{
    // The chained arg calls fill the lowest numbers still open, so the id lands both in bmvID and
    // in 'Emitente %3'. A line with id 4 is therefore printed as "Emitente 4", which is how the
    // tests recognise it. The feeder fund is quoted here or becomes a bare NULL when the pointer
    // is null; tpn goes in unquoted, so it must be a number or NULL. The closing semicolon lets
    // callers join several lines into one exec.
    return QStringLiteral("INSERT INTO %1 (entCodigo, mrfMesAno, bmvID, bmvOperacaoVinculada, funCGC, cnpjfiqe, bemCodigo, "
                          "bmvValorAvaliacao, bmvNomeEmitente, Tpnid) VALUES ('01234', '%2', %3, '%4', '%5', %6, '%7', "
                          "%8, 'Emitente %3', %9);")
        .arg(QLatin1String(tabela), QLatin1String(mes))
        .arg(id)
        .arg(QLatin1String(codigo), QLatin1String(fundo),
             fiqe ? QStringLiteral("'%1'").arg(QLatin1String(fiqe)) : QStringLiteral("NULL"), QLatin1String(bem))
        .arg(valor)
        .arg(QLatin1String(tpn));
}

// Lines of the windows' shared table, the own funds' code "0" included; the register's lines must
// go through Linha with BensAtivosFIE.
QString Vinculada(const char *mes, int id, const char *codigo, const char *fundo, const char *fiqe, const char *bem,
                  double valor, const char *tpn = "NULL")
{
    return Linha("BensVinculados", mes, id, codigo, fundo, fiqe, bem, valor, tpn);
}

} // namespace

// Each test works on the database that init has just built and reads it through the global
// ConexaoBase, so no line inserted by one test reaches the next. Tests pass the month to the
// report directly, or set the reference first when they go through MesAnoAtual or the report
// chooser.
class TestRelAtivosFundos : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function, and again before each row of a data-driven
    // one.
    void init();
    // Runs after a failed test too, so the globals are reset even when a QCOMPARE has left the
    // test halfway.
    void cleanup();
    void trocasMes_data();
    void trocasMes();
    void origens();
    void nomesTipos_data();
    void nomesTipos();
    void textosTipos_data();
    void textosTipos();
    void fundoAFundo();
    void gruposPorTipoDePlano();
    void colunasDoMes();
    void outrasSoO();
    void vazio_data();
    void vazio();
    void amostra47BPdf();
    void amostra46A();

private:
    // Owns the connection ConexaoBase points to. Whoever replaces the database must set
    // ConexaoBase again before anything reads it.
    std::unique_ptr<vek::test::TestDb> db_;
};

void TestRelAtivosFundos::init()
{
    db_ = std::make_unique<vek::test::TestDb>();
    // The name differs by month so that a report's heading tells which month's row it was taken
    // from; outrasSoO relies on this.
    db_->exec("INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2009-03-01', 'Nome de Março'),"
              " ('01234', '2009-08-01', 'Nome de Agosto'), ('01234', '2009-09-01', 'Nome de Setembro');");
    // A plain pointer into db_, so it can be set only once the database exists.
    ConexaoBase = &db_->connection();
    // August 2009 is the last month before the switch to the "A" titles. Tests that need another
    // month set the reference again or pass the month themselves.
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2009, 8, 1)});
}

void TestRelAtivosFundos::cleanup()
{
    // vazio installs a handler that holds a reference to its own local list; left in place, it
    // would write to a list that is gone.
    DefineAvisoRelatorio(nullptr);
    // Cleared before the database is destroyed, so the global does not outlive the connection.
    ConexaoBase = nullptr;
    db_.reset();
}

// The months stand on both sides of the two switches: the fund of funds is off in March and on in
// August 2009, and from September the number gains its "A" while the plan-type column goes.
void TestRelAtivosFundos::trocasMes_data()
{
    QTest::addColumn<int>("rel");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<bool>("tipoPlano");
    QTest::addColumn<bool>("fife");
    // The opening shared by the messages; each row adds the quadro's name and the full stop, so
    // the whole text is compared.
    const QString nada = "Não foram preenchidas informações para o ";
    const QDate marco(2009, 3, 1), agosto(2009, 8, 1), setembro(2009, 9, 1);
    // This title has two spaces after "Ativos" and its message only one. The comparison is exact,
    // so both must stay as they are.
    QTest::newRow("46 03/2009") << int(R::Acoes) << marco << "Quadro 46 - Ativos  de Fundos - Ações"
                                << nada + "Quadro 46 - Ativos de Fundos - Ações." << true << false;
    QTest::newRow("46 08/2009") << int(R::Acoes) << agosto << "Quadro 46 - Ativos  de Fundos - Ações"
                                << nada + "Quadro 46 - Ativos de Fundos - Ações." << true << true;
    // The September title has a single space, unlike the one it replaces.
    QTest::newRow("46 09/2009") << int(R::Acoes) << setembro << "Quadro 46A - Ativos de Fundos - Ações"
                                << nada + "Quadro 46A - Ativos de Fundos - Ações." << false << true;
    QTest::newRow("47 08/2009") << int(R::Titulos) << agosto << "Quadro 47 - Ativos de Fundos - Títulos Públicos"
                                << nada + "Quadro 47 - Ativos de Fundos - Títulos Públicos." << true << true;
    QTest::newRow("47 09/2009") << int(R::Titulos) << setembro << "Quadro 47A - Ativos de Fundos - Títulos Públicos"
                                << nada + "Quadro 47A - Ativos de Fundos - Títulos Públicos." << false << true;
    QTest::newRow("48 03/2009") << int(R::Outras) << marco << "Quadro 48 - Ativos de Fundos - Outras Aplicações"
                                << nada + "Quadro 48 - Ativos de Fundos - Outras Aplicações." << true << false;
    QTest::newRow("48 09/2009") << int(R::Outras) << setembro << "Quadro 48A - Ativos de Fundos - Outras Aplicações"
                                << nada + "Quadro 48A - Ativos de Fundos - Outras Aplicações." << false << true;
    // The fund register's: no switch, the fund of funds always.
    QTest::newRow("46B 03/2009") << int(R::AcoesFIE) << marco << "Quadro 46B - Ativos  de Fundos - Ações"
                                 << nada + "Quadro 46B - Ativos de Fundos - Ações." << false << true;
    QTest::newRow("47B 08/2009") << int(R::TitulosFIE) << agosto << "Quadro 47B - Ativos de Fundos - Títulos Públicos"
                                 << nada + "Quadro 47B - Ativos de Fundos - Títulos Públicos." << false << true;
    QTest::newRow("48B 09/2009") << int(R::OutrasFIE) << setembro << "Quadro 48B - Ativos de Fundos - Outras Aplicações"
                                 << nada + "Quadro 48B - Ativos de Fundos - Outras Aplicações." << false << true;
}

void TestRelAtivosFundos::trocasMes()
{
    QFETCH(int, rel);
    QFETCH(QDate, mes);
    // The switches are worked out from the member and the month alone; no line of the database
    // takes part.
    const TTrocasMesAtivosFundos t = TrocasMesAtivosFundos(MembroRelAtivosFundos(R(rel)), mes);
    QTEST(t.titulo, "titulo");
    QTEST(t.mensagem, "mensagem");
    QTEST(t.tipoPlano, "tipoPlano");
    QTEST(t.fife, "fife");
}

void TestRelAtivosFundos::origens()
{
    // The codes and tables come from the fund asset windows' members.
    const TOrigemAtivosFundos planos = OrigemRelAtivosFundos(MembroRelAtivosFundos(R::Titulos));
    QCOMPARE(planos.tabela, QString("BensVinculados"));
    // Sorted on a copy, because the order in which the members give their codes is not part of the
    // rule. "L" is not in the list, which fundoAFundo uses for a line that must stay out.
    QStringList codigos = planos.codigos;
    codigos.sort();
    QCOMPARE(codigos, QStringList({"0", "4", "5", "6", "7", "8", "9", "K", "V", "X", "Z"}));
    const TOrigemAtivosFundos cadastro = OrigemRelAtivosFundos(MembroRelAtivosFundos(R::OutrasFIE));
    QCOMPARE(cadastro.tabela, QString("BensAtivosFIE"));
    // The register has the single code "0". The plan table uses "0" too, so the code alone does
    // not tell the two apart and the table has to be chosen with it.
    QCOMPARE(cadastro.codigos, QStringList{"0"});
}

void TestRelAtivosFundos::nomesTipos_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("acoes");
    QTest::addColumn<QString>("titulos");
    // Code "K" is the one whose name depends on the report: "PRI-VIDA" for shares and "PRI-VI" for
    // bonds. The own funds' "0" and an empty code give no name.
    const struct {
        const char *codigo, *acoes, *titulos;
    } casos[] = {{"4", "PGBL", "PGBL"}, {"5", "PAGP", "PAGP"},   {"6", "PRGP", "PRGP"},
                 {"7", "VGBL", "VGBL"}, {"8", "VAGP", "VAGP"},   {"9", "VRGP", "VRGP"},
                 {"Z", "VRSA", "VRSA"}, {"V", "PRSA", "PRSA"},   {"X", "PRI-PREV.", "PRI-PREV."},
                 {"K", "PRI-VIDA", "PRI-VI"}, {"0", "", ""},     {"", "", ""}};
    for (const auto &c : casos)
        QTest::newRow(c.codigo) << c.codigo << c.acoes << c.titulos;
}

void TestRelAtivosFundos::nomesTipos()
{
    QFETCH(QString, codigo);
    QTEST(NomeTipoPlanoFundo(MembroRelAtivosFundos(R::Acoes), codigo), "acoes");
    QTEST(NomeTipoPlanoFundo(MembroRelAtivosFundos(R::Titulos), codigo), "titulos");
    // The other investments use the same names as the shares, hence the shared column.
    QTEST(NomeTipoPlanoFundo(MembroRelAtivosFundos(R::Outras), codigo), "acoes");
}

// The two texts leave out different types: 4 has no negotiation text, 3 has no marking text, and 0
// and null have neither. Type 2 shows in both.
void TestRelAtivosFundos::textosTipos_data()
{
    QTest::addColumn<QVariant>("id");
    QTest::addColumn<QString>("negociacao");
    QTest::addColumn<QString>("marcacao");
    QTest::newRow("0") << QVariant(0) << "" << "";
    QTest::newRow("4") << QVariant(4) << "" << "descrição";
    QTest::newRow("3") << QVariant(3) << "descrição" << "";
    // An invalid QVariant stands for a line whose type is NULL in the table.
    QTest::newRow("nulo") << QVariant() << "" << "";
    QTest::newRow("2") << QVariant(2) << "descrição" << "descrição";
}

void TestRelAtivosFundos::textosTipos()
{
    // Both functions get the same description, so only the id decides whether it is shown or left
    // empty.
    QFETCH(QVariant, id);
    QTEST(TextoNegociacao(id, QString("descrição")), "negociacao");
    QTEST(TextoMarcacao(id, QString("descrição")), "marcacao");
}

void TestRelAtivosFundos::fundoAFundo()
{
    // Codes "7", "4" and "0" in one report: "0" and "4" before "7", each fund
    // under its CNPJ and its lines by fund of funds; the own fund's line
    // prints no plan type, also right after a plan type's line of the same fund.
    db_->exec(Vinculada("2009-08-01", 1, "7", "22222222000122", nullptr, "2100", 300, "2")
              + Vinculada("2009-08-01", 2, "4", "11111111000111", "33333333000133", "2100", 50, "4")
              + Vinculada("2009-08-01", 3, "4", "11111111000111", nullptr, "2100", 100, "0")
              + Vinculada("2009-08-01", 4, "0", "11111111000111", nullptr, "2100", 10)
              + Vinculada("2009-08-01", 5, "4", "11111111000111", nullptr, "3100", 1000)   // a bond
              + Vinculada("2009-08-01", 6, "L", "11111111000111", nullptr, "2100", 1000)); // not a fund's
    // The report month is the reference set by init, August 2009, when both the plan-type column
    // and the fund of funds are printed.
    TRptAtivosFundos rel(MembroRelAtivosFundos(R::Acoes), MesAnoAtual);
    const vek::report::Document doc = rel.Documento();
    QCOMPARE(itemTexts(doc, "lblTitulo").value(0), QString("Quadro 46 - Ativos  de Fundos - Ações"));
    // Two funds give three headings: the first fund appears once for code "0" and once for "4", so
    // a change of code opens a new group even when the CNPJ stays the same. The heading names no
    // plan type here because the column does.
    QCOMPARE(bandLines(doc, "qrgFundo"), (QStringList{"CNPJ FIE : | 11.111.111/0001-11", "CNPJ FIE : | 11.111.111/0001-11",
                                                      "CNPJ FIE : | 22.222.222/0001-22"}));
    // Within fund 11.111.111/0001-11 and code "4", the line without a fund of funds comes before
    // the one that has it. A group without one still prints its label, with nothing after it.
    QCOMPARE(bandLines(doc, "qrgFIFE"), (QStringList{"CNPJ do FIFE", "CNPJ do FIFE", "CNPJ do FIFE | 33.333.333/0001-33",
                                                     "CNPJ do FIFE"}));
    // The ids were inserted in the order 1 to 4 and come out as 4, 3, 2, 1, so the order comes
    // from code, fund and fund of funds and not from the insertion.
    QCOMPARE(itemTexts(doc, "dbbmvNomeEmitente"), (QStringList{"Emitente 4", "Emitente 3", "Emitente 2", "Emitente 1"}));
    QCOMPARE(itemTexts(doc, "dbTipoPlanoCalc"), (QStringList{"", "PGBL", "PGBL", "VGBL"}));
    // Negotiation type 2 shows, 4 and 0 do not.
    QCOMPARE(itemTexts(doc, "dbNegociacaoCalc"),
             (QStringList{"", "", "", "Títulos Disponíveis para Venda"}));
    QCOMPARE(itemTexts(doc, "lblTotalGeral"), QStringList{"Total Geral :"});
    // 10 + 100 + 50 + 300 = 460. Either of the two lines of 1000 would show in the total if it
    // were let in.
    QCOMPARE(itemTexts(doc, "qrxTotalGeral"), QStringList{"460,00"});
    QCOMPARE(itemTexts(doc, "lblTipoPlano"), QStringList{"Tipo do Plano"});
    QCOMPARE(doc.pages.at(0).orientation, vek::report::Orientation::Landscape);
}

void TestRelAtivosFundos::gruposPorTipoDePlano()
{
    // September 2009 (no plan-type column): one fund held by the own funds
    // and by two plan types heads each group with the type it is.
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2009, 9, 1)});
    // The three lines share fund and asset type and differ only in code, so the code alone can
    // separate the groups.
    db_->exec(Vinculada("2009-09-01", 1, "7", "11111111000111", nullptr, "2100", 300)
              + Vinculada("2009-09-01", 2, "4", "11111111000111", nullptr, "2100", 50)
              + Vinculada("2009-09-01", 3, "0", "11111111000111", nullptr, "2100", 10));
    // The label differs by one word between the reports, "Tipo do Plano :" for shares and "Tipo de
    // Plano :" for other investments, so each pass carries its own.
    for (const auto &[rel, tipo] : {std::pair{R::Acoes, "Tipo do Plano :"}, std::pair{R::Outras, "Tipo de Plano :"}}) {
        // Shares must go first: the update turns the same three lines from "2100" into "5325",
        // after which the share report would find none.
        if (rel == R::Outras)
            db_->exec("UPDATE BensVinculados SET bemCodigo = '5325'");
        TRptAtivosFundos r(MembroRelAtivosFundos(rel), MesAnoAtual);
        const QString t = QString::fromUtf8(tipo);
        // The groups follow the codes "0", "4" and "7". The first, the own funds', ends after the
        // CNPJ, without even the label of the type.
        QCOMPARE(bandLines(r.Documento(), "qrgFundo"),
                 (QStringList{r.Membro.rotuloFundo + QStringLiteral(" | 11.111.111/0001-11"),
                              r.Membro.rotuloFundo + QStringLiteral(" | 11.111.111/0001-11 | ") + t + " | PGBL",
                              r.Membro.rotuloFundo + QStringLiteral(" | 11.111.111/0001-11 | ") + t + " | VGBL"}));
    }
}

void TestRelAtivosFundos::colunasDoMes()
{
    // March 2009: no fund of funds; September 2009: 47A without the plan type.
    db_->exec(Vinculada("2009-03-01", 1, "4", "11111111000111", "33333333000133", "3100", 10)
              + Vinculada("2009-09-01", 2, "4", "11111111000111", "33333333000133", "3100", 20));
    const TMembroRelAtivosFundos &titulos = MembroRelAtivosFundos(R::Titulos);
    // The month goes in as an argument and differs from the reference, still August 2009, so what
    // is printed must follow the argument.
    TRptAtivosFundos marco(titulos, QDate(2009, 3, 1));
    const vek::report::Document m = marco.Documento();
    // The March line does have a feeder fund stored, so it is the month that removes the band and
    // not an empty field.
    QVERIFY(bandLines(m, "qrgFIFE").isEmpty());
    QCOMPARE(itemTexts(m, "dbTipoPlanoCalc"), QStringList{"PGBL"});
    QCOMPARE(itemTexts(m, "lblTipoPlano"), QStringList{"Tipo do Plano"});
    TRptAtivosFundos setembro(titulos, QDate(2009, 9, 1));
    const vek::report::Document s = setembro.Documento();
    QCOMPARE(itemTexts(s, "lblTitulo").value(0), QString("Quadro 47A - Ativos de Fundos - Títulos Públicos"));
    QCOMPARE(bandLines(s, "qrgFIFE"), QStringList{"CNPJ do FIFE | 33.333.333/0001-33"});
    QVERIFY(itemTexts(s, "dbTipoPlanoCalc").isEmpty());
    QVERIFY(itemTexts(s, "lblTipoPlano").isEmpty());
    // The purchase price heading remains when the plan-type column is gone.
    QCOMPARE(itemTexts(s, "lblPrecoCompra"), QStringList{"Preço de Compra"});
    // Without the colon that the share report has in its "Total Geral :".
    QCOMPARE(itemTexts(s, "lblTotalGeral"), QStringList{"Total Geral"});
}

void TestRelAtivosFundos::outrasSoO()
{
    // 48: other investments of type "O" only, under the company's name of its
    // latest month; 48B reads the fund register's lines alone.
    db_->exec(Vinculada("2009-08-01", 1, "4", "11111111000111", nullptr, "5325", 70)
              + Vinculada("2009-08-01", 2, "4", "11111111000111", nullptr, "4200", 500) // "M": not listed
              + Linha("BensAtivosFIE", "2009-08-01", 3, "0", "55555555000155", nullptr, "5325", 9));
    // The reference is August 2009 and September is the latest month registered for the company,
    // so the two names cannot be confused in the heading.
    TRptAtivosFundos outras(MembroRelAtivosFundos(R::Outras), MesAnoAtual);
    const vek::report::Document doc = outras.Documento();
    QCOMPARE(itemTexts(doc, "dbbmvNomeEmitente"), QStringList{"Emitente 1"});
    QCOMPARE(itemTexts(doc, "qrxTotalGeral"), QStringList{"70,00"});
    QCOMPARE(itemTexts(doc, "lblEntNome"), QStringList{"Nome de Setembro"});
    // The quantity as stored; after it the unit value over the currency.
    db_->exec("UPDATE BensVinculados SET bmvQuantidade = 12500.5, bmvValorUnitario = 2.4 WHERE bmvID = 1");
    // A new report is built because the update must be read from the table; the document made
    // before it keeps the old values.
    const vek::report::Document q = TRptAtivosFundos(MembroRelAtivosFundos(R::Outras), MesAnoAtual).Documento();
    // No thousands separator and no padding: 12500.5 prints as "12500,5", while the unit value 2.4
    // is padded to five decimals.
    QCOMPARE(itemTexts(q, "dbbmvQuantidade"), QStringList{"12500,5"});
    QCOMPARE(itemTexts(q, "dbbmvValorUnitario"), QStringList{"2,40000"});
    // The positions are compared with each other and not with fixed numbers: the currency heading
    // lies under the unit value's at the same left edge, and the unit heading touches neither the
    // quantity on its left nor the issue date on its right.
    const vek::report::Page &p = q.pages.first();
    const QRectF unitario = p.named("lblUnitario").first()->rect, moeda = p.named("lblMoeda").first()->rect;
    QCOMPARE(moeda.left(), unitario.left());
    QVERIFY(moeda.top() > unitario.top() + 10); // the next heading line
    QVERIFY(p.named("lblQuantidade").first()->rect.right() < unitario.left());
    QVERIFY(unitario.right() < p.named("lblEmissao").first()->rect.left());
    // The value must start where its heading starts, or the column would read as another one's.
    QCOMPARE(p.named("dbbmvValorUnitario").first()->rect.left(), unitario.left());
    TRptAtivosFundos fie(MembroRelAtivosFundos(R::OutrasFIE), MesAnoAtual);
    const vek::report::Document b = fie.Documento();
    QCOMPARE(bandLines(b, "qrgFundo"), QStringList{"CNPJ do FIE | 55.555.555/0001-55"});
    QCOMPARE(itemTexts(b, "qrxTotalGeral"), QStringList{"9,00"});
    QVERIFY(itemTexts(b, "lblTipoPlano").isEmpty());
}

// The number chosen does not fix the title: 347 answers with "47" in August, and 57 with "48A" in
// September. The month decides, except for the register's quadros 350 and 352, which keep their
// "B".
void TestRelAtivosFundos::vazio_data()
{
    QTest::addColumn<QString>("quadro");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("mensagem");
    const QString nada = "Não foram preenchidas informações para o ";
    QTest::newRow("55 08/2009") << "55" << QDate(2009, 8, 1) << nada + "Quadro 46 - Ativos de Fundos - Ações.";
    QTest::newRow("346 09/2009") << "346" << QDate(2009, 9, 1) << nada + "Quadro 46A - Ativos de Fundos - Ações.";
    QTest::newRow("347 08/2009") << "347" << QDate(2009, 8, 1)
                                 << nada + "Quadro 47 - Ativos de Fundos - Títulos Públicos.";
    QTest::newRow("57 09/2009") << "57" << QDate(2009, 9, 1)
                                << nada + "Quadro 48A - Ativos de Fundos - Outras Aplicações.";
    QTest::newRow("350 08/2009") << "350" << QDate(2009, 8, 1) << nada + "Quadro 46B - Ativos de Fundos - Ações.";
    QTest::newRow("352 09/2009") << "352" << QDate(2009, 9, 1)
                                 << nada + "Quadro 48B - Ativos de Fundos - Outras Aplicações.";
}

// Goes through the report chooser, so it covers the way from a quadro's number to its member as
// well as the message.
void TestRelAtivosFundos::vazio()
{
    // A line of another type and one of the other table: the member's message, nothing printed.
    QFETCH(QString, quadro);
    QFETCH(QDate, mes);
    QFETCH(QString, mensagem);
    // The chooser is given only the quadro's number and takes the month from the reference, so
    // init's August has to be replaced for the September rows.
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = mes});
    const QString m = mes.toString("yyyy-MM-dd");
    // Both lines have an accepted code, month and company, and only the asset type "1100" keeps
    // them out. The tables are therefore not empty, and the message must come from the report's
    // own selection.
    db_->exec(Vinculada(qPrintable(m), 1, "0", "11111111000111", nullptr, "1100", 10)
              + Linha("BensAtivosFIE", qPrintable(m), 2, "0", "11111111000111", nullptr, "1100", 10));
    QStringList avisos;
    // The handler stands in for the message box and collects the texts. A failed QCOMPARE in here
    // leaves only the handler, and the text is then missing from the list compared below.
    DefineAvisoRelatorio([&](const QString &texto, TTipoAviso tipo) {
        QCOMPARE(tipo, TTipoAviso::Informacao);
        avisos << texto;
    });
    QTemporaryDir dir;
    // The printer is shared by the whole program, so its file name is put back on every way out.
    // The guard is declared after the directory and so runs before the directory is removed.
    const auto restaura = qScopeGuard([] { vek::report::currentPrinter().setOutputFileName(QString()); });
    vek::report::currentPrinter().setOutputFileName(dir.filePath("vazio.pdf"));
    TfrmRelatorios::ImprimeRelatorios({quadro}, false);
    // Comparing the whole list also proves that the message came exactly once.
    QCOMPARE(avisos, QStringList{mensagem});
    QVERIFY(!QFile::exists(dir.filePath("vazio.pdf")));
}

void TestRelAtivosFundos::amostra47BPdf()
{
    // The sample's quadro 47B of January 2010 from the report chooser: the
    // bonds fund by fund, the fund of quotas' bond under its feeder fund.
    db_ = std::make_unique<vek::test::TestDb>(vek::test::TestDb::WithSample);
    ConexaoBase = &db_->connection();
    vek::test::FixaReferencia({.Empresa = "05432", .MesAno = QDate(2010, 1, 1)});
    // The nine quadros of these reports must all be in the sample with the flag -1, the register's
    // 351 used below among them.
    QCOMPARE(ConexaoBase
                 ->scalar("SELECT COUNT(*) FROM Quadros WHERE quaRelatPreview = -1 AND quaID IN "
                          "(55, 56, 57, 346, 347, 348, 350, 351, 352)")
                 .toInt(),
             9);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("q47b.pdf");
    const auto restaura = qScopeGuard([] { vek::report::currentPrinter().setOutputFileName(QString()); });
    vek::report::currentPrinter().setOutputFileName(arquivo);
    {
        // The script answers the save dialog with the file's path. Its own block ends the script
        // before the PDF is read.
        vek::test::DialogScript script;
        script.saveFile(arquivo);
        TfrmRelatorios::ImprimeRelatorios({"351"}, false);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // Runs of spaces and line breaks become one space, so a text can be found wherever the page
    // breaks it between words.
    const QString texto = vek::test::pdfText(arquivo).simplified();
    // "Títulos Disponíveis para" and "Venda" are looked for apart because the text can be split
    // over two lines of its column. The last amount is the total of the two before it: 10.000,00 +
    // 20.000,00 = 30.000,00.
    for (const char *t : {"Quadro 47B - Ativos de Fundos - Títulos Públicos", "Seguradora Amostra", "01/2010",
                          "Preço de Compra", "CNPJ do FIE", "12.345.678/0001-95", "23.456.789/0001-95",
                          "CNPJ do FIFE", "760199", "Notas do Tesouro Nacional", "Títulos Disponíveis para", "Venda",
                          "10.000,00", "20.000,00", "Total Geral", "30.000,00"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), qPrintable(QString::fromUtf8(t) + "\n" + texto));
    // PETROBRAS belongs to the shares, as amostra46A shows, and must not come up among the bonds.
    QVERIFY(!texto.contains("PETROBRAS"));
    QVERIFY(!texto.contains("Tipo do Plano"));
    QVERIFY(!texto.contains("Não Informado")); // negotiation 4 and marking 3
    // The first position of each CNPJ counts. The first fund is also a feeder fund of the second,
    // so it may appear again further down.
    QVERIFY(texto.indexOf("12.345.678/0001-95") < texto.indexOf("23.456.789/0001-95"));
}

void TestRelAtivosFundos::amostra46A()
{
    // May 2010: the company's own plan funds print as 46A to 48A.
    db_ = std::make_unique<vek::test::TestDb>(vek::test::TestDb::WithSample);
    ConexaoBase = &db_->connection();
    // The reference is deliberately not the month printed: the "A" titles can come only from the
    // May 2010 passed to the report, since August 2009 would give them without the "A".
    vek::test::FixaReferencia({.Empresa = "05432", .MesAno = QDate(2009, 8, 1)});
    const QDate maio(2010, 5, 1);
    // For each report, one text that identifies a line of its type and the total of all its lines.
    const struct {
        R rel;
        const char *titulo, *linha, *total;
    } casos[] = {{R::Acoes, "Quadro 46A - Ativos de Fundos - Ações", "PETROBRAS", "12.000,00"},
                 {R::Titulos, "Quadro 47A - Ativos de Fundos - Títulos Públicos", "760199", "25.000,00"},
                 {R::Outras, "Quadro 48A - Ativos de Fundos - Outras Aplicações", "BANCO AMOSTRA", "6.000,00"}};
    for (const auto &c : casos) {
        TRptAtivosFundos rel(MembroRelAtivosFundos(c.rel), maio);
        const vek::report::Document doc = rel.Documento();
        QCOMPARE(itemTexts(doc, "lblTitulo").value(0), QString::fromUtf8(c.titulo));
        // The detail lines are joined so that the text may be in any of them; on failure they are
        // printed one to a line.
        QVERIFY2(bandLines(doc, "qrbDetalhe").join(" ").contains(QLatin1String(c.linha)),
                 qPrintable(bandLines(doc, "qrbDetalhe").join("\n")));
        QCOMPARE(itemTexts(doc, "qrxTotalGeral"), QStringList{QString::fromUtf8(c.total)});
    }
}

// Supplies main with the application object. The moc file is included after it because the
// Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestRelAtivosFundos)
#include "tst_relativosfundos.moc"
