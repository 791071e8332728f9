// The questionnaire pages that print rows under their question, laid out from
// a print-out prepared on fixture companies: one-time headings, the ceding
// insurer and group of co-insurance, the claims' groups and block heights,
// the overdue guides by market, lists switched off without rows, the empty
// block of lawsuits and of the falling-due list of 14c, the totals.

#include "frame/Global.h"
#include "platform/report/Layout.h"
#include "platform/sql/Connection.h"
#include "questionnaires/ImpressaoTrimestral.h"
#include "questionnaires/RelQuestoes.h"
#include "support/PageTexts.h"
#include "support/Referencia.h"
#include "support/TestDb.h"

#include <QtTest>

using vek::test::itemTexts;

class TestRelQuestoesListas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void emprestimos();
    void cosseguros();
    void guias();
    void sinistros();
    void listaContinuadaSobSuaQuestao();
    void semRegistros();
    void capitalizacao();
    void grades();

private:
    std::unique_ptr<vek::test::TestDb> db;
    vek::report::Document imprime(const QString &empresa, int mercado, const QStringList &codigos);
};

void TestRelQuestoesListas::initTestCase()
{
    db = std::make_unique<vek::test::TestDb>();
    db->exec(
        "INSERT OR IGNORE INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES ('31', '05', 'Automóvel');"
        "INSERT OR IGNORE INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES ('44', '05', 'Carta Verde');"
        "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('02002', '2004-09-01', 'Seguradora');"
        "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01001', '2004-09-01', 'Previdência');"
        "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('02003', '2004-09-01', 'Seguradora Não');"
        "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('06006', '2004-09-01', 'Capitalização');"
        // insurer: every question answered "Sim"
        "INSERT INTO TrimRespostas SELECT '02002', 20043, qstCodigo, -1, 'Justificativa ' || qstCodigo"
        " FROM TrimQuestoesMercados WHERE merCodigo = 2;"
        "INSERT INTO TrimEmprestimosProvisoes VALUES ('02002', 20043, '3', '22233344000183', 1, 'C1', 150000, 1.23456, 24, 160000, -1);"
        "INSERT INTO TrimEmprestimosProvisoes VALUES ('02002', 20043, '3', '55566677000183', 1, 'C2', 80000.5, 0.98, 12, 50000, 0);"
        "INSERT INTO TrimEmprestimosProvisoes VALUES ('02002', 20043, '3', '66677788000183', 1, 'C3', 20000, 1.1, 6, 20000, -1);"
        "INSERT INTO TrimAceitacoesCosseguros VALUES ('02002', 20043, '9', '31', '05', '11111111000191', 5000);"
        "INSERT INTO TrimAceitacoesCosseguros VALUES ('02002', 20043, '9', '44', '05', '11111111000191', 1000);"
        "INSERT INTO TrimAceitacoesCosseguros VALUES ('02002', 20043, '9', '44', '05', '33344455000183', 2500.25);"
        "INSERT INTO TrimGuiasAtrasadas VALUES ('02002', 20043, 1, 'T', 'IRPJ', 1000, 30, '07/2004', '20/08/2004');"
        "INSERT INTO TrimGuiasAtrasadas VALUES ('02002', 20043, 2, 'C', 'INSS', 500, 60, '07/2004', '20/08/2004');"
        "INSERT INTO TrimGuiasAtrasadas VALUES ('02002', 20043, 3, 'T', 'CSLL', 250, 15, '07/2004', '20/08/2004');"
        "INSERT INTO DadosTrimestrais (entCodigo, dtrTrimestre, pciConta2262Per1a30, pciConta2264PerSup365)"
        " VALUES ('02002', 20043, 100, 7.5);"
        "INSERT INTO TrimSinistrosLiquidar VALUES ('02002', 20043, '31', '05', 1000, 0, 0, 0, 0, 0, 3000);"
        "INSERT INTO TrimSinistrosLiquidar VALUES ('02002', 20043, '44', '05', 200, 0, 0, 0, 0, 100, 0);"
        // insurer answering "Não" to 13: its lawsuit query never runs
        "INSERT INTO TrimRespostas VALUES ('02003', 20043, '13', 0, NULL);"
        // pension entity
        "INSERT INTO TrimRespostas SELECT '01001', 20043, qstCodigo, -1, NULL FROM TrimQuestoesMercados WHERE merCodigo = 1;"
        "INSERT INTO TrimGuiasAtrasadas VALUES ('01001', 20043, 1, 'C', 'INSS', 500, 60, '07/2004', '20/08/2004');"
        // capitalisation company
        "INSERT INTO TrimRespostas SELECT '06006', 20043, qstCodigo, -1, NULL FROM TrimQuestoesMercados WHERE merCodigo = 6;"
        "INSERT INTO TrimRecDesp VALUES ('06006', 20043, 1, 'D', 'Multas', 10);"
        "INSERT INTO TrimRecDesp VALUES ('06006', 20043, 2, 'R', 'Aluguéis', 1234.56);"
        "INSERT INTO TrimOutrosVencidas VALUES ('06006', 20043, '14c', 1, '1.2.3', 10, 0, 0, 0, 0, 5);"
        "INSERT INTO TrimOutrosVencidas VALUES ('06006', 20043, '14c', 2, '4.5.6', 1, 1, 1, 1, 1, 1);"
        "INSERT INTO TrimOutrosVencidas VALUES ('06006', 20043, '15c', 1, '7.8.9', 1, 0, 0, 0, 0, 0);");
}

void TestRelQuestoesListas::cleanupTestCase()
{
    db.reset();
    vek::test::FixaReferencia({});
}

vek::report::Document TestRelQuestoesListas::imprime(const QString &empresa, int mercado, const QStringList &codigos)
{
    vek::test::FixaReferencia({.Mercado = mercado});
    TfrmRelQuestionario consultas(db->connection());
    TDadosImpressao d;
    [&] { QVERIFY(PreparaImpressao(consultas, {empresa, QDate(2004, 9, 1), mercado, 20043}, codigos, d)); }();
    TPaginasQuestionario p(d);
    const vek::report::Document doc = p.Documento();
    // Every run of the same pages prints the same.
    [&] { QCOMPARE(p.Documento().texts(), doc.texts()); }();
    return doc;
}

namespace {
double Topo(const vek::report::Page &p, const QString &nome, int i = 0)
{
    const QList<const vek::report::PageItem *> l = p.named(nome);
    return i < l.size() ? l[i]->rect.top() : -1;
}
} // namespace

// Each kind's heading once, above its first loan; the three total texts.
void TestRelQuestoesListas::emprestimos()
{
    const vek::report::Document doc = imprime("02002", 2, {"3"});
    QCOMPARE(doc.pageCount(), 2);
    const vek::report::Page &p = doc.pages[1];
    QCOMPARE(itemTexts(doc, "QRLLigadas"), QStringList({"***** LIGADAS *****", "***** NÃO LIGADAS *****"}));
    QCOMPARE(itemTexts(doc, "empContrato"), QStringList({"C1", "C3", "C2"}));
    QCOMPARE(itemTexts(doc, "empValor"), QStringList({"150.000,00", "20.000,00", "80.000,50"}));
    QCOMPARE(itemTexts(doc, "empTaxaJuros").first(), QString("1,23456"));
    QCOMPARE(itemTexts(doc, "empCGCInstituicao").first(), QString("22233344000183"));
    // The second heading stands over the third block.
    QVERIFY(Topo(p, "QRLLigadas", 1) > Topo(p, "empContrato", 1));
    QVERIFY(Topo(p, "QRLLigadas", 1) < Topo(p, "empContrato", 2));
    QCOMPARE(p.text("QrmTotalLigadas"), QString("Total Ligadas\nValor (R$) : 170.000,00\nValor de cobertura : 180.000,00"));
    QCOMPARE(p.text("QrmTotalNLigadas"), QString("Total Não Ligadas\nValor (R$) : 80.000,50\nValor de cobertura : 50.000,00"));
    QCOMPARE(p.text("QrmTotalGeral"), QString("Total Geral\nValor (R$) : 250.000,50\nValor de cobertura : 230.000,00"));
    QVERIFY(Topo(p, "QrmTotalGeral") > Topo(p, "QrmTotalLigadas"));
    QVERIFY(Topo(p, "QrmTotalLigadas") > Topo(p, "empContrato", 2));
    QCOMPARE(p.text("QrmJustificativa"), QString("Justificativa 3"));
    // The sub-question and its answer after the question's justification; its blank texts leave no band.
    QCOMPARE(p.text("QrmqstSubTexto"), QString("Os empréstimos contratados com empresas ligadas foram quitados?"));
    QCOMPARE(p.text("QrlResposta2"), QString("R : Não."));
    QVERIFY(Topo(p, "QrmqstSubTexto") > Topo(p, "QrmJustificativa"));
    QVERIFY(!p.item("QrmresJustificativa"));
    QVERIFY(!p.item("QrmqstJustTit"));
}

// Two ceding insurers whose first rows share a group: the second shows its
// line over a 21-unit block, without a group name.
void TestRelQuestoesListas::cosseguros()
{
    const vek::report::Document doc = imprime("02002", 2, {"9"});
    const vek::report::Page &p = doc.pages[1];
    QCOMPARE(itemTexts(doc, "QRLCongenere"), QStringList({"Congênere - 11.111.111/0001-91", "Congênere - 33.344.455/0001-83"}));
    QCOMPARE(itemTexts(doc, "QRLGrupo"), QStringList{"05 - Automóvel"});
    QCOMPARE(itemTexts(doc, "QRLCosseguros"),
             QStringList({"Automóvel - 5.000,00", "Carta Verde - 1.000,00", "Carta Verde - 2.500,25"}));
    // Blocks: 45 high with the group (taller where its line reaches lower: the
    // next block never starts over it), then 21 each.
    const double l0 = Topo(p, "QRLCosseguros", 0), l1 = Topo(p, "QRLCosseguros", 1), l2 = Topo(p, "QRLCosseguros", 2);
    QCOMPARE(l0 - Topo(p, "QRLGrupo"), 20.0);
    QVERIFY(l1 - l0 >= 45.0 - 32 + 2);
    QVERIFY(l1 - l0 <= 45.0 - 32 + 2 + 2);
    QCOMPARE(l2 - l1, 21.0);
    QCOMPARE(Topo(p, "QRLCongenere", 1), l2); // the insurer's line on top of its 21-unit block
}

// Taxes and contributions ordered by type, each under its heading once; the
// block by market.
void TestRelQuestoesListas::guias()
{
    const vek::report::Document seg = imprime("02002", 2, {"12"});
    QCOMPARE(itemTexts(seg, "QRLTipo"), QStringList({"***** CONTRIBUIÇÃO *****", "***** TRIBUTO *****"}));
    QCOMPARE(itemTexts(seg, "gatGuia"), QStringList({"INSS", "IRPJ", "CSLL"}));
    QCOMPARE(itemTexts(seg, "gatPerAtraso"), QStringList({"60", "30", "15"}));
    QVERIFY(itemTexts(seg, "gatCompetencia").isEmpty());
    const vek::report::Page &p = seg.pages[1];
    QCOMPARE(Topo(p, "gatPerAtraso") - Topo(p, "gatGuia"), 36.0); // on the competence line
    QCOMPARE(Topo(p, "gatGuia", 1) - Topo(p, "gatGuia"), 77.0);
    QCOMPARE(p.text("QrmTotalTributo"), QString("Total de tributos R$ 1.250,00"));
    QCOMPARE(p.text("QrmTotalGeral"), QString("Total geral R$ 1.750,00"));

    const vek::report::Document prev = imprime("01001", 1, {"12"});
    QCOMPARE(itemTexts(prev, "gatCompetencia"), QStringList{"07/2004"});
    QCOMPARE(itemTexts(prev, "gatVencimento"), QStringList{"20/08/2004"});
    QVERIFY(itemTexts(prev, "gatPerAtraso").isEmpty());
    QCOMPARE(itemTexts(prev, "lblgatCompetencia"), QStringList{"Competência :"});
}

// Two lines of business of one group: the second block has no group label
// and is 150 high, the first 182.
void TestRelQuestoesListas::sinistros()
{
    const vek::report::Document doc = imprime("02002", 2, {"14"});
    const vek::report::Page &p = doc.pages[1];
    QCOMPARE(itemTexts(doc, "QRLGrupo"), QStringList{"05 - Automóvel"});
    QCOMPARE(itemTexts(doc, "ramNome"), QStringList({"Automóvel", "Carta Verde"}));
    QCOMPARE(itemTexts(doc, "silValorDiscussao"), QStringList({"3.000,00", "0,00"}));
    QCOMPARE(itemTexts(doc, "lblsilPerSup365").first(), QString("Superior a 365 dias -"));
    QCOMPARE(Topo(p, "ramNome") - Topo(p, "QRLGrupo"), 28.0);
    const double bloco2 = Topo(p, "ramNome", 0) - 35 + 182;
    QCOMPARE(Topo(p, "ramNome", 1), bloco2 + 4);
    QCOMPARE(Topo(p, "silPer1a30", 1), bloco2 + 22);
    QVERIFY(itemTexts(doc, "QrlResposta").isEmpty()); // no answer on this page
}

// Claims of twelve lines of business run over several pages: each page
// they go on to names their question above them.
void TestRelQuestoesListas::listaContinuadaSobSuaQuestao()
{
    QString sql = "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('02004', '2004-09-01', 'Seguradora Longa');"
                  "INSERT INTO DadosTrimestrais (entCodigo, dtrTrimestre) VALUES ('02004', 20043);"
                  "INSERT INTO TrimRespostas SELECT '02004', 20043, qstCodigo, -1, NULL FROM TrimQuestoesMercados "
                  "WHERE merCodigo = 2;";
    for (int r = 70; r < 82; ++r)
        sql += QStringLiteral("INSERT OR IGNORE INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES ('%1', '05', 'Ramo %1');"
                              "INSERT INTO TrimSinistrosLiquidar VALUES ('02004', 20043, '%1', '05', 1, 2, 3, 4, 5, 6, 7);")
                   .arg(r);
    db->exec(sql);
    const vek::report::Document doc = imprime("02004", 2, {"14"});
    QVERIFY(doc.pageCount() > 2);
    QStringList ramos;
    for (const vek::report::Page &p : doc.pages) {
        const QList<const vek::report::PageItem *> linhas = p.named(QStringLiteral("ramNome"));
        if (linhas.isEmpty())
            continue;
        const vek::report::PageItem *questao = p.item(QStringLiteral("QrlQuestao"));
        QVERIFY2(questao && questao->text == QStringLiteral("Questão 14") && questao->rect.top() < linhas.first()->rect.top(),
                 qPrintable(QStringLiteral("página %1: %2 sem a questão acima").arg(p.number).arg(linhas.first()->text)));
        for (const vek::report::PageItem *l : linhas)
            ramos << l->text;
    }
    QCOMPARE(ramos.size(), 12);
    QCOMPARE(itemTexts(doc, "QrmTexto").size(), 1); // the question's text prints once
}

// Without rows: 5 prints its question and answer only; 13 one empty block
// and zero totals; 15b no totals.
void TestRelQuestoesListas::semRegistros()
{
    const vek::report::Document doc = imprime("02002", 2, {"5", "13", "15b"});
    QCOMPARE(doc.pageCount(), 4);
    const vek::report::Page &p5 = doc.pages[1];
    QCOMPARE(p5.text("QrlQuestao"), QString("Questão 5"));
    QCOMPARE(p5.text("QrlResposta"), QString("R : Sim."));
    QVERIFY(!p5.item("QrlFaixa"));
    QVERIFY(!p5.item("epcValor"));
    QVERIFY(!p5.item("QrlTotalGeral"));

    const vek::report::Page &p13 = doc.pages[2];
    QCOMPARE(p13.text("acjCPFCGCReclamante"), QString());
    QCOMPARE(p13.text("lblacjRazaoSocial"), QString("Razão Social :"));
    QCOMPARE(p13.text("acjValorReclamado"), QString("0,00"));
    QCOMPARE(p13.text("QrlTotalReclamado"), QString("Total Reclamado R$ 0,00"));
    QCOMPARE(p13.text("QrlTotalProvisionado"), QString("Total Provisionado R$ 0,00"));

    const vek::report::Page &p15b = doc.pages[3];
    QVERIFY(!p15b.item("QrmTextoTotal15b"));
    QVERIFY(!p15b.item("ngiValor"));

    // Answered "Não", 13 never queries its lawsuits: the empty block and the
    // totals carry no amounts rather than zeros nobody summed.
    const vek::report::Document nao = imprime("02003", 2, {"13"});
    const vek::report::Page &n13 = nao.pages[1];
    QCOMPARE(n13.text("QrlResposta"), QString("R : Não."));
    QCOMPARE(n13.text("lblacjValorReclamado"), QString("Valor reclamado (R$) :"));
    QCOMPARE(n13.text("acjValorReclamado"), QString());
    QCOMPARE(n13.text("acjValorProvisionado"), QString());
    QCOMPARE(n13.text("QrlTotalReclamado"), QString("Total Reclamado R$ "));
    QCOMPARE(n13.text("QrlTotalProvisionado"), QString("Total Provisionado R$ "));
}

// Revenues before expenses with two decimals; 14c with overdue rows only
// prints one empty falling-due block, 15c none and no totals; 16c without
// rows its question block alone.
void TestRelQuestoesListas::capitalizacao()
{
    const vek::report::Document doc = imprime("06006", 6, {"14c", "15c", "16c", "18c"});
    QCOMPARE(doc.pageCount(), 5);
    const vek::report::Page &p14 = doc.pages[1];
    QCOMPARE(p14.named("QRLVincendas").size(), 1);
    QCOMPARE(p14.text("QRLVincendas"), QString("Vincendas"));
    QCOMPARE(p14.named("QRLabel1").size(), 1);
    QCOMPARE(p14.text("QRLabel1"), QString("Conta : "));
    QCOMPARE(p14.text("oviVincendasPer1a30"), QString("0,00"));
    QCOMPARE(p14.named("QRLVencidas").size(), 1);
    QCOMPARE(p14.named("QRLabel8").size(), 2);
    QCOMPARE(p14.text("QRLabel8"), QString("Conta : 1.2.3"));
    QVERIFY(Topo(p14, "QRLVencidas") > Topo(p14, "QRLabel1"));
    QCOMPARE(p14.text("oveVencidasPerSup365"), QString("5,00"));
    QCOMPARE(p14.text("QrmTotalVincendas"), QString("Total Vincendas R$ 0,00"));
    QCOMPARE(p14.text("QrmTotalVencidas"), QString("Total Vencidas R$ 21,00"));
    QCOMPARE(p14.text("QrmTotalGeral"), QString("Total Geral R$ 21,00"));

    const vek::report::Page &p15 = doc.pages[2];
    QVERIFY(!p15.item("QRLVincendas"));
    QVERIFY(!p15.item("QRLabel1"));
    QCOMPARE(p15.text("QRLVencidas"), QString("Vencidas"));
    QCOMPARE(p15.text("QRLabel8"), QString("Conta : 7.8.9"));
    QCOMPARE(p15.text("lbloveVencidasPer181a365"), QString("De 181 a 360 dias :"));
    QVERIFY(!p15.item("QrmTotalGeral"));
    QVERIFY(!p15.item("QrmTotalVencidas"));

    const vek::report::Page &p16 = doc.pages[3];
    QCOMPARE(p16.text("QrmJustTitulo"), QString("Relacione as contas por prazo."));
    QVERIFY(!p16.item("QrlFaixa"));
    QVERIFY(!p16.item("QrlTotalVincendas"));
    QVERIFY(!p16.item("QRLabel2"));

    const vek::report::Page &p18 = doc.pages[4];
    QCOMPARE(p18.text("QrlRespostaFixa"), QString("Resposta"));
    QCOMPARE(itemTexts(doc, "QRLTipo"), QStringList({"***** RECEITAS *****", "***** DESPESAS *****"}));
    QCOMPARE(itemTexts(doc, "recValor"), QStringList({"1.234,56", "10,00"}));
    QCOMPARE(p18.text("QrmTotalReceitas"), QString("Total Receitas R$ 1.234,56"));
    QCOMPARE(p18.text("QrmTotalDespesas"), QString("Total Despesas R$ 10,00"));
}

// The grid over the quarter's row: 17a's account titles over the 2262, 2264
// and 2268 columns, and its totals.
void TestRelQuestoesListas::grades()
{
    const vek::report::Document doc = imprime("02002", 2, {"17a", "16"});
    const vek::report::Page &p = doc.pages[2];
    QCOMPARE(p.text("QRLTitulo1"), QString("Conta 2292 - Cobrança Antec. Prêmio"));
    QCOMPARE(p.text("QRLTitulo2"), QString("Conta 2294 - Prêmio e Emol. Recebidos"));
    QCOMPARE(p.text("pciConta2262Per1a30"), QString("100,00"));
    QCOMPARE(p.text("pciConta2264PerSup365"), QString("7,50"));
    QCOMPARE(p.text("lblpciConta2264PerSup365"), QString("Superior a 365 dias -"));
    QVERIFY(Topo(p, "pciConta2262Per1a30") > Topo(p, "QRLTitulo1"));
    QVERIFY(Topo(p, "pciConta2264Per1a30") > Topo(p, "QRLTitulo2"));
    QVERIFY(p.text("QrmTotal").endsWith("Total Geral : 107,50"));
    // 16: the row is there, the grid prints its zeros.
    const vek::report::Page &p16 = doc.pages[1];
    QCOMPARE(p16.text("QRLTitulo1"), QString("VINCENDAS"));
    QCOMPARE(p16.text("sacPremEmitVincendasPer1a30"), QString("0,00"));
    QCOMPARE(p16.text("QrmTotalVincendas"), QString("Total Vincendas R$ 0,00"));
}

QTEST_MAIN(TestRelQuestoesListas)
#include "tst_relquestoeslistas.moc"
