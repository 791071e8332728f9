// The statement maps printed as crosstabs: the quadro-2 map on a small
// fixture (its columns, another company left out, the total row, a map of
// zeros, the headings from the short title or the title), every member on a
// month without fields in force, values of a company without its row of the
// month, the field headings of quadro 6 on the first
// page only, 24 against 24A, and the sample's maps as a user prints them.

#include "frame/Global.h"
#include "platform/report/Output.h"
#include "reports/RelMapas.h"
#include "reports/Relatorios.h"
#include "support/DialogScript.h"
#include "support/PageTexts.h"
#include "support/PdfText.h"
#include "support/PreviewRecorder.h"
#include "support/ReferenciaRelatorio.h"
#include "support/TestDb.h"

#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <map>

namespace rpt = vek::report;

namespace {

// The company and month of a test over the reference (or the sample), an
// insurer unless it says otherwise.
struct Referencia : vek::test::ReferenciaRelatorio {
    Referencia(vek::test::TestDb::Content conteudo, const QString &linhas, const QString &empresa, QDate mes,
               int mercado = 2)
        : ReferenciaRelatorio(conteudo, linhas, empresa, mes, mercado)
    {
    }
};

// Fields 101-103 of quadro 2 (16) in force in July 2009 (104 expired; 102 with
// a short title), values of two lines of business for 01234, one value of
// another company, and a third company without values. The reference's own
// fields of quadro 16 are parked elsewhere.
const char *const Fixture = R"(
UPDATE bib_DefCampos SET quaID = 9999 WHERE quaID = 16;
INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome, ramInicioVigencia, ramFimVigencia) VALUES
    ('18', '01', 'Incêndio', '2001-01-01', '2100-01-01'), ('32', '05', 'Automóvel', '2001-01-01', '2100-01-01'),
    ('15', '01', 'Compreensivo', '2001-01-01', '2100-01-01');
INSERT INTO bib_DefCampos (cmpID, quaID, cmpTitulo, cmpTituloResumido) VALUES (101, 16, 'Prêmios Emitidos', NULL),
    (102, 16, 'Prêmios Cedidos em Resseguro', 'Cedidos'), (103, 16, 'Variação', ''), (104, 16, 'Campo Antigo', NULL);
INSERT INTO VigenciaCampos (cmpID, cmpNumero, vgcInicioVigencia, vgcFimVigencia) VALUES
    (101, 1, '2000-01-01', '2099-12-01'), (102, 3, '2000-01-01', '2099-12-01'), (103, 2, '2000-01-01', '2099-12-01'),
    (104, 4, '2000-01-01', '2005-12-01');
INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2009-07-01', 'Seguradora Exemplo S.A.'),
    ('09999', '2009-07-01', 'Outra'), ('07777', '2009-07-01', 'Sem Valores'), ('01234', '1999-12-01', 'Seguradora Exemplo S.A.');
INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo) VALUES
    ('01234', '2009-07-01', '32', '05'), ('01234', '2009-07-01', '18', '01'), ('01234', '2009-07-01', '15', '01'),
    ('09999', '2009-07-01', '18', '01'), ('07777', '2009-07-01', '18', '01');
INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, graCodigo, ramCodigo, cmpID, vdrValor) VALUES
    ('01234', '2009-07-01', '05', '32', 101, 1000.5), ('01234', '2009-07-01', '05', '32', 102, 200),
    ('01234', '2009-07-01', '01', '18', 101, 10), ('01234', '2009-07-01', '01', '18', 104, 99),
    ('01234', '2009-07-01', '01', '15', 101, 0), ('09999', '2009-07-01', '01', '18', 101, 5000);
)";

// The data rows of a map, as text.
QList<QStringList> Dados(rpt::QueryDataSource &q)
{
    QList<QStringList> r;
    for (q.first(); !q.eof(); q.next()) {
        QStringList linha;
        for (const QString &f : q.fieldNames())
            linha << q.value(f).toString();
        r << linha;
    }
    return r;
}

// The detail lines as printed, texts joined by " | ".
QStringList Linhas(const rpt::Document &doc)
{
    return vek::test::bandLines(doc, QStringLiteral("qrbDetalhe"));
}

// The field headings of a page, left to right and line by line.
QStringList Cabecalhos(const rpt::Page &p)
{
    std::map<double, std::map<double, QString>> linhas;
    for (const rpt::PageItem &i : p.items)
        if (i.band == QLatin1String("qrbColunas") && i.kind == rpt::PageItem::Text && i.name.startsWith("lblCabecalho")
            && i.name != QLatin1String("lblCabecalho0"))
            linhas[i.rect.top()][i.rect.left()] = i.text;
    QStringList r;
    for (const auto &[topo, textos] : linhas)
        for (const auto &[x, t] : textos)
            r << t;
    return r;
}

rpt::Document Monta(TRptMapa &rel)
{
    rel.Monta();
    return rel.Documento();
}

} // namespace

class TestRelMapas : public QObject {
    Q_OBJECT
private slots:
    void quadro2();
    void semCamposNoMes_data();
    void semCamposNoMes();
    void semEmpresaNoMes();
    void cabecalhoEmTodaPagina();
    void mutacoes_data();
    void mutacoes();
    void amostraDezembro();
    void amostraMaio();
    void gruposResseguro();
    void quadro2EmPdf();
};

void TestRelMapas::quadro2()
{
    Referencia ref(vek::test::TestDb::Reference, Fixture, QStringLiteral("01234"), QDate(2009, 7, 1));
    TRptMapa rel(TMapa::PremiosEmitidos);
    QCOMPARE(rel.sqlMapas.fieldNames(), (QStringList{"ColunaPivot", "ID_101", "ID_103", "ID_102"}));
    // The line of zeros and the expired field left out, the other company's
    // value too; the total row last, over every column.
    const QList<QStringList> esperadas{
        {"01 - Incêndio", "10", "0", "0"},
        {"05 - Automóvel", "1000.5", "0", "200"},
        {"Total", "1010.5", "0", "200"},
    };
    QCOMPARE(Dados(rel.sqlMapas), esperadas);
    QVERIFY(!rel.Vazio());

    const rpt::Document doc = Monta(rel);
    QCOMPARE(doc.pages.first().orientation, rpt::Orientation::Landscape);
    QCOMPARE(doc.pages.first().text("lblTitulo"), QStringLiteral("Quadro 2 - Mapas Demonstrativos - Prêmios Ganhos"));
    QCOMPARE(doc.pages.first().text("lblEntNome"), QStringLiteral("Seguradora Exemplo S.A."));
    QCOMPARE(doc.pages.first().text("lblMesFormat"), QStringLiteral("07/2009"));
    QCOMPARE(doc.pages.first().text("lblCabecalho0"), QStringLiteral("Grupo - Ramo de Seguro"));
    // The short title where there is one, the title otherwise.
    QCOMPARE(Cabecalhos(doc.pages.first()), (QStringList{"Prêmios Emitidos", "Variação", "Cedidos"}));
    QCOMPARE(Linhas(doc), (QStringList{"01 - Incêndio | 10,00 | 0,00 | 0,00", "05 - Automóvel | 1.000,50 | 0,00 | 200,00",
                                       "Total | 1.010,50 | 0,00 | 200,00"}));

    // A company without values in the month: the total row alone, its cells empty.
    vek::test::FixaReferencia({.Empresa = "07777", .MesAno = QDate(2009, 7, 1), .Mercado = 2});
    TRptMapa zeros(TMapa::PremiosEmitidos);
    QVERIFY(!zeros.Vazio());
    const rpt::Document vazio = Monta(zeros);
    QCOMPARE(Linhas(vazio), QStringList{"Total"});
    QCOMPARE(vazio.pages.first().named("txtDetalhe3").size(), 1);
}

void TestRelMapas::semCamposNoMes_data()
{
    QTest::addColumn<int>("mapa");
    QTest::addColumn<QString>("aviso");
    const QString sobre = QStringLiteral("Não foram preenchidas informações sobre Quadro ");
    QTest::newRow("2") << int(TMapa::PremiosEmitidos) << sobre + "2 - Mapas Demonstrativos - Prêmios Ganhos.";
    QTest::newRow("4") << int(TMapa::PremiosNaoGanhos) << sobre + "4 - Mapas Demonstrativos - Prêmios Não Ganhos.";
    QTest::newRow("6") << int(TMapa::SinistrosRetidos) << sobre + "6 - Mapas Demonstrativos - Sinistros Retidos.";
    QTest::newRow("9") << int(TMapa::DCVariacao)
                       << sobre + "9 - Mapas Demonstrativos - Despesas de Comercialização - Variação.";
    QTest::newRow("10") << int(TMapa::DCDiferidaDescontos)
                        << sobre + "10 - Mapas Demonstrativos - Desp. de Comerc. -  Diferida e Descontos Diferidos.";
    QTest::newRow("52") << int(TMapa::LimiteRet) << "";
    QTest::newRow("54") << int(TMapa::ProvisoesComprometidas)
                        << sobre + "54 - Mapas Demonstrativos Provisão de Benefícios Concedidos.";
    QTest::newRow("2R") << int(TMapa::PremiosEmitidosR)
                        << sobre + "2R - Mapas Demonstrativos por Grupo - Prêmios Ganhos.";
    QTest::newRow("52R") << int(TMapa::LimiteRetR)
                         << sobre + "52R - Mapas Demonstrativos por Grupo - Limite de Retenção";
    QTest::newRow("14B") << int(TMapa::DistribuicaoPrevidencia)
                         << "Não foram preenchidas informações para o Quadro 14B - Distribuição Regional - Previdência "
                            "Tradicional.";
    QTest::newRow("14C") << int(TMapa::DistribuicaoRegional)
                         << "Não foram preenchidas informações para o Quadro 14C - Distribuição Regional.";
    QTest::newRow("14D") << int(TMapa::PGBLUF)
                         << "Não foram preenchidas informações para o Quadro 14D - PGBL - Distribuição Regional.";
    QTest::newRow("45") << int(TMapa::PGBLMov) << "";
    QTest::newRow("24") << int(TMapa::MutacoesPatrimonioLiquido) << "";
}

void TestRelMapas::semCamposNoMes()
{
    // December 1999: no field of any map is in force yet.
    QFETCH(int, mapa);
    QFETCH(QString, aviso);
    Referencia ref(vek::test::TestDb::Reference, Fixture, QStringLiteral("01234"), QDate(1999, 12, 1));
    vek::test::PreviewRecorder gravador;
    ImprimeMapa(TMapa(mapa), true);
    QVERIFY(gravador.documents.isEmpty());
    QCOMPARE(ref.avisos, aviso.isEmpty() ? QStringList() : QStringList{aviso});
}

void TestRelMapas::semEmpresaNoMes()
{
    // Values of a company without its row of the month: 14D says nothing was
    // filled, 14B and 45 print what there is.
    Referencia ref(vek::test::TestDb::Reference,
                   "INSERT INTO ValoresPGBLUF VALUES ('05555', '2009-07-01', 'SP', 4, 9477, 10);"
                   "INSERT INTO ValoresDistReg VALUES ('05555', '2009-07-01', 'SP', 9470, 20);"
                   "INSERT INTO Planos (entCodigo, plnCodigo, plnNumProc, plnNomeFantasia) VALUES "
                   "('05555', 1, '1', 'Plano Um');"
                   "INSERT INTO ValoresPGBLMov VALUES ('05555', '2009-07-01', 1, 45200, 30);",
                   QStringLiteral("05555"), QDate(2009, 7, 1));
    vek::test::PreviewRecorder gravador;
    ImprimeMapa(TMapa::PGBLUF, true);
    ImprimeMapa(TMapa::DistribuicaoPrevidencia, true);
    ImprimeMapa(TMapa::PGBLMov, true);
    QCOMPARE(ref.avisos, QStringList{"Não foram preenchidas informações para o Quadro 14D - PGBL - Distribuição Regional."});
    QCOMPARE(gravador.documents.size(), 2);
    QCOMPARE(Linhas(gravador.documents[0]).first(), QStringLiteral("São Paulo | 20,00 | 0,00 | 0,00 | 0,00"));
    QCOMPARE(Linhas(gravador.documents[1]).first().section(" | ", 0, 1), QStringLiteral("Plano Um | 30,00"));
}

void TestRelMapas::cabecalhoEmTodaPagina()
{
    // Forty lines of quadro 6, and of quadro 2: several pages each. Every page
    // carries the field headings over its lines.
    QString linhas = QStringLiteral("INSERT INTO Entidades (entCodigo, mrfMesAno) VALUES ('01234', '2009-12-01');");
    for (int k = 10; k < 50; ++k)
        linhas += QStringLiteral("INSERT INTO RamosSeguros VALUES ('%1', '02', 'Ramo %1', '2001-01-01', '2100-01-01');"
                                 "INSERT INTO RamosOperacao VALUES ('01234', '2009-12-01', '%1', '02');"
                                 "INSERT INTO ValoresMovRamos SELECT '01234', '2009-12-01', '%1', '02', cmpID, %1 "
                                 "FROM bib_DefCampos WHERE quaID IN (16, 20);")
                      .arg(k);
    Referencia ref(vek::test::TestDb::Reference, linhas, QStringLiteral("01234"), QDate(2009, 12, 1));
    for (const TMapa mapa : {TMapa::SinistrosRetidos, TMapa::PremiosEmitidos}) {
        TRptMapa rel(mapa);
        rel.Monta();
        // Twice: the preview and then the printing.
        for (int vez = 0; vez < 2; ++vez) {
            const rpt::Document doc = rel.Documento();
            QVERIFY(doc.pageCount() >= 2);
            QCOMPARE(doc.pages.first().text("lblCabecalho0"), QStringLiteral("Grupo - Ramo de Seguro"));
            for (const rpt::Page &p : doc.pages) {
                QCOMPARE(p.text("lblCabecalho0"), QStringLiteral("Grupo - Ramo de Seguro"));
                QVERIFY(!p.named("lblCabecalho1").isEmpty());
                // The headings above the lines.
                QVERIFY(p.item("lblCabecalho1")->rect.bottom() <= p.item("txtDetalhe0")->rect.top());
            }
            QCOMPARE(doc.pages.last().named("txtDetalhe0").last()->text, QStringLiteral("Total"));
        }
    }
}

void TestRelMapas::mutacoes_data()
{
    QTest::addColumn<int>("mercado");
    QTest::addColumn<QString>("finsLucrativos");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QStringList>("linhas");
    const QString q24 = QStringLiteral("Quadro 24 - Demonstração - Mutações do Patrimônio Líquido");
    const QStringList linhas24{"Saldos no início do período | 0,00 | 0,00 | 0,00 | 0,00 | 0,00",
                               "Aumento de capital | 0,00 | 0,00 | 0,00 | 0,00 | 0,00",
                               "Lucro líquido do período | 0,00 | 0,00 | 0,00 | 0,00 | 0,00",
                               "Dividendos propostos | 0,00 | 0,00 | 0,00 | 0,00 | 0,00",
                               "Saldos no fim do período | 0,00 | 0,00 | 0,00 | 0,00 | 0,00"};
    QTest::newRow("previdência sem fins lucrativos")
        << 1 << "S" << "Quadro 24A - Demonstração - Mutações do Patrimônio Líquido"
        << QStringList{"Saldos no início do período | 100,00 | 0,00 | 7,50",
                       "Superávit ou déficit do período | 0,00 | 0,00 | 0,00",
                       "Saldos no fim do período | 0,00 | 0,00 | 0,00"};
    QTest::newRow("previdência com fins lucrativos") << 1 << "N" << q24 << linhas24;
    QTest::newRow("seguradora marcada S") << 2 << "S" << q24 << linhas24;
}

void TestRelMapas::mutacoes()
{
    // Rows are the quadro's fields marked cmpFiltroSuperNormal, columns the
    // others; a row without values prints zeros.
    QFETCH(int, mercado);
    QFETCH(QString, finsLucrativos);
    QFETCH(QString, titulo);
    QFETCH(QStringList, linhas);
    Referencia ref(vek::test::TestDb::Reference,
                   QStringLiteral("INSERT INTO Entidades (entCodigo, mrfMesAno, entFinsLucrativos) VALUES "
                                  "('01234', '2009-12-01', '%1');"
                                  "INSERT INTO ValoresMutacoes VALUES ('01234', '2009-12-01', 5721, 5731, 100), "
                                  "('01234', '2009-12-01', 5721, 5733, 7.5), ('01234', '2009-11-01', 5722, 5731, 9);")
                       .arg(finsLucrativos),
                   QStringLiteral("01234"), QDate(2009, 12, 1), mercado);
    vek::test::PreviewRecorder gravador;
    ImprimeMapa(TMapa::MutacoesPatrimonioLiquido, true);
    QCOMPARE(gravador.documents.size(), 1);
    const rpt::Document &doc = gravador.documents.first();
    QCOMPARE(doc.pages.first().text("lblTitulo"), titulo);
    QCOMPARE(doc.pages.first().text("lblCabecalho0"), QStringLiteral("Itens Mutações"));
    QCOMPARE(Linhas(doc), linhas);
}

void TestRelMapas::amostraDezembro()
{
    Referencia ref(vek::test::TestDb::WithSample, {}, QStringLiteral("05432"), QDate(2009, 12, 1));
    // Quadro 2: 18 fields at 8 a line make 3 lines of 6 cells per row.
    TRptMapa q2(TMapa::PremiosEmitidos);
    QCOMPARE(q2.CamposDados(), 18);
    const rpt::Document doc = Monta(q2);
    QCOMPARE(q2.qrbDetalhe->height, 45.0);
    QVERIFY(!q2.qrbDetalhe->item("shpDetalheResto"));
    for (int k : {1, 7, 13})
        QCOMPARE(q2.qrbDetalhe->item(QStringLiteral("shpDetalhe%1").arg(k))->rect.left(), 301.0);
    QCOMPARE(q2.qrbDetalhe->item("shpDetalhe13")->rect.top(), 29.0);
    QStringList primeira;
    for (const rpt::PageItem *i : doc.pages.first().named("txtDetalhe0"))
        primeira << i->text;
    QCOMPARE(primeira, (QStringList{"01 - Compreensivo Residencial", "05 - Automóvel - Casco", "09 - Vida em Grupo", "Total"}));

    // The changes in equity: an insurer prints 24, its items as rows.
    vek::test::PreviewRecorder gravador;
    ImprimeMapa(TMapa::MutacoesPatrimonioLiquido, true);
    ImprimeMapa(TMapa::SinistrosRetidos, true);
    QCOMPARE(gravador.documents.size(), 2);
    const QStringList mutacoes = Linhas(gravador.documents[0]);
    QCOMPARE(mutacoes.size(), 5);
    QCOMPARE(mutacoes.first(), QStringLiteral("Saldos no início do período | 500,00 | 0,00 | 40,00 | 0,00 | 540,00"));
    QCOMPARE(mutacoes.last(), QStringLiteral("Saldos no fim do período | 500,00 | 0,00 | 40,00 | 0,00 | 540,00"));
    QVERIFY(ref.avisos.isEmpty());
}

void TestRelMapas::amostraMaio()
{
    Referencia ref(vek::test::TestDb::WithSample, {}, QStringLiteral("05432"), QDate(2010, 5, 1));
    vek::test::PreviewRecorder gravador;
    ImprimeMapa(TMapa::DistribuicaoPrevidencia, true);
    ImprimeMapa(TMapa::PGBLUF, true);
    ImprimeMapa(TMapa::PGBLMov, true);
    QCOMPARE(gravador.documents.size(), 3);
    QVERIFY(ref.avisos.isEmpty());

    // 14B: one row per state, the total last.
    const rpt::Document &b = gravador.documents[0];
    QCOMPARE(b.pages.first().text("lblTitulo"), QStringLiteral("Quadro 14B - Distribuição Regional - Previdência Tradicional"));
    QCOMPARE(Linhas(b), (QStringList{"Rio de Janeiro | 26.000,00 | 0,00 | 95,00 | 0,00",
                                     "São Paulo | 84.000,00 | 12.500,00 | 310,00 | 0,00",
                                     "Total | 110.000,00 | 12.500,00 | 405,00 | 0,00"}));

    // 14D: the plan type first, then the state under "UF", then the fields.
    const rpt::Document &d = gravador.documents[1];
    QCOMPARE(d.pages.first().text("lblCabecalho0"), QStringLiteral("Tipo Plano"));
    QCOMPARE(Cabecalhos(d.pages.first()).first(), QStringLiteral("UF"));
    // The quadro's own fields by plan type and state; the VGBL values belong
    // to another quadro and leave their row without figures.
    QCOMPARE(Cabecalhos(d.pages.first()), (QStringList{"UF", "Contribuições por UF", "Resgates por UF",
                                                       "Quantidade de Participantes por UF"}));
    const QStringList pgbluf = Linhas(d);
    QCOMPARE(pgbluf.size(), 4);
    QCOMPARE(pgbluf.mid(0, 2), (QStringList{"PGBL | Rio de Janeiro | 18.000,00 | 0,00 | 15,00",
                                            "PGBL | São Paulo | 52.000,00 | 3.100,00 | 48,00"}));
    QVERIFY2(pgbluf[2].startsWith("VGBL | São Paulo | "), qPrintable(pgbluf[2]));
    QCOMPARE(pgbluf.last(), QStringLiteral("Total | 70.000,00 | 3.100,00 | 63,00"));
    QVERIFY(d.pages.first().named("txtDetalhe0").first()->font.bold());

    // 45: the fields of quadros 52, 53 and 54 in that order, no total row.
    const rpt::Document &m = gravador.documents[2];
    const QStringList cab = Cabecalhos(m.pages.first());
    QCOMPARE(cab.size(), 10);
    QCOMPARE(cab.first(), QStringLiteral("Provisão Matemática de Benefícios a Conceder - Saldo Anterior"));
    QCOMPARE(cab[4], QStringLiteral("Resgates Totais"));
    QCOMPARE(cab.last(), QStringLiteral("Quantidade de Participantes Contribuintes"));
    QStringList planos;
    for (const rpt::PageItem *i : m.pages.first().named("txtDetalhe0"))
        planos << i->text;
    QCOMPARE(planos, QStringList{"Amostra PGBL Composto"});

    // Ticked together, 52 and 53 print quadro 45 once.
    const TDespacho despacho = LinhasDespacho({"52", "53"}, MesAnoAtual, TfrmRelatorios::Linhas());
    QCOMPARE(despacho.chamadas.size(), 1);
    QCOMPARE(despacho.chamadas.first()->chamada.nome, QStringLiteral("ImprimeMapa(TMapa::PGBLMov)"));
}

void TestRelMapas::gruposResseguro()
{
    Referencia ref(vek::test::TestDb::WithSample, {}, QStringLiteral("30015"), QDate(2009, 1, 1));
    vek::test::PreviewRecorder gravador;
    ImprimeMapa(TMapa::PremiosEmitidosR, true);
    // 52R's single field, the limit of each group, prints as quadro 52 does.
    ImprimeMapa(TMapa::LimiteRetR, true);
    QCOMPARE(gravador.documents.size(), 2);
    QVERIFY(ref.avisos.isEmpty());
    const rpt::Document &doc = gravador.documents.first();
    QCOMPARE(doc.pages.first().text("lblCabecalho0"), QStringLiteral("Grupo"));
    QCOMPARE(Linhas(doc), (QStringList{"Patrimonial | 2.000,00 | -300,00 | 0,00", "Pessoas | 800,00 | 0,00 | 0,00",
                                       "Total | 2.800,00 | -300,00 | 0,00"}));
    const rpt::Document &limite = gravador.documents.last();
    QCOMPARE(limite.pages.first().text("lblTitulo"),
             QStringLiteral("Quadro 52R - Mapas Demonstrativos por Grupo - Limite de Retenção"));
    QCOMPARE(Cabecalhos(limite.pages.first()), QStringList{"Limite de Retenção"});
    QCOMPARE(Linhas(limite), (QStringList{"Pessoas | 250,00", "Total | 250,00"}));
}

void TestRelMapas::quadro2EmPdf()
{
    Referencia ref(vek::test::TestDb::WithSample, {}, QStringLiteral("05432"), QDate(2009, 12, 1));
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("quadro2.pdf");
    const auto restaura = qScopeGuard([] { rpt::currentPrinter().setOutputFileName(QString()); });
    rpt::currentPrinter().setOutputFileName(arquivo);
    {
        vek::test::DialogScript script;
        script.saveFile(arquivo);
        TfrmRelatorios::ImprimeRelatorios({"16"}, false);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QVERIFY(ref.avisos.isEmpty());
    // Each text on a line of its own after the one before (a row's caption
    // shares its line with values, the title with the printing time).
    const QStringList linhas = vek::test::pdfLines(arquivo);
    qsizetype de = 0;
    for (const char *esperado : {"Seguradora Amostra S.A.", "Quadro 2 - Mapas Demonstrativos - Prêmios Ganhos",
                                 "Grupo - Ramo de Seguro", "01 - Compreensivo Residencial", "05 - Automóvel - Casco",
                                 "09 - Vida em Grupo", "Total"}) {
        qsizetype i = de;
        while (i < linhas.size() && !linhas.at(i).contains(QString::fromUtf8(esperado)))
            ++i;
        QVERIFY2(i < linhas.size(), qPrintable(QStringLiteral("%1 não vem depois da linha %2:\n%3")
                                                   .arg(QString::fromUtf8(esperado)).arg(de).arg(linhas.join('\n'))));
        de = i + 1;
    }
}

QTEST_MAIN(TestRelMapas)
#include "tst_relmapas.moc"
