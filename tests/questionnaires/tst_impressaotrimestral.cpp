// The printed quarterly questionnaire without windows: the boxes and their
// codes per market, the list of chosen codes, the print record of a question
// by the justification rule, the preparation of a print-out on the reference
// rows, and the pages laid out from prepared data.

#include "frame/Global.h"
#include "platform/report/Layout.h"
#include "platform/sql/Connection.h"
#include "questionnaires/ImpressaoTrimestral.h"
#include "questionnaires/RelQuestoes.h"
#include "questionnaires/Trimestral.h"
#include "support/PageTexts.h"
#include "support/Referencia.h"
#include "support/TestDb.h"

#include <QtTest>

using vek::test::itemTexts;

class TestImpressaoTrimestral : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void caixas_data();
    void caixas();
    void escolhidas();
    void registro_data();
    void registro();
    void preparacao();
    void capitalizacao();
    void juntaColunas_data();
    void juntaColunas();
    void paginas();
    void listasDeTexto();
    void meses();

private:
    std::unique_ptr<vek::test::TestDb> db;
    QStringList paginasDe(const QStringList &codigos, int mercado = 2, TDadosImpressao *saida = nullptr);
};

void TestImpressaoTrimestral::init()
{
    db = std::make_unique<vek::test::TestDb>();
    // The company's name changed after the quarter: the print-out shows the latest.
    db->exec("INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('05432', '2004-09-01', 'Nome Antigo');"
             "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('05432', '2005-02-01', 'Nome Novo S.A.');"
             "INSERT INTO TrimRespostas VALUES ('05432', 20043, '1a', -1, '  Mudou o controle.  ');"
             "INSERT INTO TrimRespostas VALUES ('05432', 20043, '1b', 0, 'Dois diretores.');"
             "INSERT INTO TrimRespostas VALUES ('05432', 20043, '3', -1, 'Empréstimos.');");
    vek::test::FixaReferencia({.Mercado = 2});
}

void TestImpressaoTrimestral::cleanup()
{
    db.reset();
    vek::test::FixaReferencia({});
}

QStringList TestImpressaoTrimestral::paginasDe(const QStringList &codigos, int mercado, TDadosImpressao *saida)
{
    vek::test::FixaReferencia({.Mercado = mercado});
    TfrmRelQuestionario consultas(db->connection());
    TDadosImpressao dados;
    TDadosImpressao &d = saida ? *saida : dados;
    if (!PreparaImpressao(consultas, {"05432", QDate(2004, 9, 1), mercado, 20043}, codigos, d))
        return {"(nada)"};
    return d.Relatorios;
}

void TestImpressaoTrimestral::caixas_data()
{
    QTest::addColumn<int>("mercado");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("codigo");
    QTest::newRow("pensão 3") << 1 << "3" << "18";
    QTest::newRow("pensão 9") << 1 << "9" << "12";
    QTest::newRow("pensão 10") << 1 << "10" << "33";
    QTest::newRow("pensão 1a sem código") << 1 << "1a" << "";
    QTest::newRow("seguros 3a") << 2 << "3a" << "3a";
    QTest::newRow("seguros 27") << 2 << "27" << "27";
    QTest::newRow("seguros 2 sem código") << 2 << "2" << "";
    QTest::newRow("capitalização 4") << 6 << "4" << "3";
    QTest::newRow("capitalização 19") << 6 << "19" << "18";
    QTest::newRow("capitalização 12a") << 6 << "12a" << "121";
    QTest::newRow("outro mercado") << 4 << "3" << "";
}

// Every number a market lists in the reference rows is a box whose code is the listed code.
void TestImpressaoTrimestral::caixas()
{
    QFETCH(int, mercado);
    QFETCH(QString, numero);
    QFETCH(QString, codigo);
    const TCaixaQuestao *c = CaixaDoNumero(numero);
    QVERIFY(c);
    QCOMPARE(CodigoDaCaixa(*c, mercado), codigo);

    if (QString(QTest::currentDataTag()) == "pensão 3") {
        QCOMPARE(int(CaixasQuestoes().size()), 45);
        int porColuna[3] = {0, 0, 0};
        for (const TCaixaQuestao &cx : CaixasQuestoes())
            ++porColuna[cx.Coluna];
        QCOMPARE(porColuna[0], 18);
        QCOMPARE(porColuna[1], 18);
        QCOMPARE(porColuna[2], 9);
        vek::sql::Query q(db->connection(), "SELECT merCodigo, qsmNum, qstCodigo FROM TrimQuestoesMercados");
        q.exec();
        while (q.next()) {
            const TCaixaQuestao *cx = CaixaDoNumero(q.value(1).toString());
            QVERIFY2(cx, qPrintable(q.value(1).toString()));
            QCOMPARE(CodigoDaCaixa(*cx, q.value(0).toInt()), q.value(2).toString());
        }
    }
}

void TestImpressaoTrimestral::escolhidas()
{
    TQuestoesEscolhidas l;
    for (const char *c : {"1a", "3", "5", "3", ""})
        l.Marca(c);
    QCOMPARE(l.MontaListaQuestoes(), QStringList({"1a", "3", "5"}));
    // Untick and tick again: the code leaves a hole and goes to the end, once.
    l.Desmarca("3");
    QCOMPARE(l.MontaListaQuestoes(), QStringList({"1a", "5"}));
    l.Marca("3");
    QCOMPARE(l.MontaListaQuestoes(), QStringList({"1a", "5", "3"}));
    QCOMPARE(l.Entradas().first(), QString("1a"));
    QVERIFY(l.Entradas().contains(QString()));
    // The list grows past any size without losing an entry.
    for (int i = 0; i < 1500; ++i) {
        l.Desmarca("5");
        l.Marca("5");
    }
    QCOMPARE(l.MontaListaQuestoes(), QStringList({"1a", "3", "5"}));
    l.Limpa();
    QVERIFY(l.MontaListaQuestoes().isEmpty());
}

void TestImpressaoTrimestral::registro_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("sim");
    QTest::addColumn<bool>("justNoNao");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QStringList>("esperado"); // Resposta, JustTitulo, Justificativa
    QTest::addColumn<bool>("passo");
    const QStringList nada{"", "", ""};
    QTest::newRow("sim pedida no sim") << "1a" << true << false << " Descreva. " << QStringList{"R : Sim.", "Descreva.", "texto"} << true;
    QTest::newRow("não pedida no sim") << "1a" << false << false << "Descreva." << QStringList{"R : Não.", "", ""} << false;
    QTest::newRow("não pedida no não") << "1b" << false << true << "Informe." << QStringList{"R : Não.", "Informe.", "texto"} << true;
    QTest::newRow("sim pedida no não") << "1b" << true << true << "Informe." << QStringList{"R : Sim.", "", ""} << false;
    QTest::newRow("sem título") << "1a" << true << false << "" << QStringList{"R : Sim.", "", ""} << false;
    QTest::newRow("só resposta") << "5" << true << false << "Liste." << QStringList{"R : Sim.", "", ""} << true;
    QTest::newRow("resposta e título") << "9" << true << false << "Liste." << QStringList{"R : Sim.", "Liste.", ""} << true;
    QTest::newRow("sempre, sem resposta") << "14" << false << false << "" << nada << true;
    QTest::newRow("sempre, lista de texto") << "2ca" << true << false << "Liste." << nada << true;
}

// The record holds only the texts its code prints; the data step runs by the
// justification rule, or always for the codes that print no answer.
void TestImpressaoTrimestral::registro()
{
    QFETCH(QString, codigo);
    QFETCH(bool, sim);
    QFETCH(bool, justNoNao);
    QFETCH(QString, titulo);
    QFETCH(QStringList, esperado);
    QFETCH(bool, passo);
    TDadosImpressao d;
    TQuestaoImpressa q;
    q.Codigo = codigo;
    q.Numero = "7";
    q.Texto = "  Pergunta?  ";
    q.SubTexto = " Complemento. ";
    q.JustTitulo = titulo;
    q.JustNoNao = justNoNao;
    q.RespostaSim = sim;
    q.Justificativa = "  texto \n";
    bool rodou = false;
    PreparaQuestao(d, q, [&rodou] { rodou = true; });
    const TImpressaoQuestao r = d.Registro(codigo);
    QCOMPARE(r.Questao, QString("Questão 7"));
    QCOMPARE(r.Texto, QString("Pergunta? Complemento."));
    QCOMPARE((QStringList{r.Resposta, r.JustTitulo, r.Justificativa}), esperado);
    QCOMPARE(rodou, passo);

    // A code without a page keeps no record.
    q.Codigo = "3a";
    PreparaQuestao(d, q, {});
    QCOMPARE(d.Registro("3a").Questao, QString());
}

// Pages in the market's order (not the order of ticking), each code once,
// codes without a page leave none; the titles; the answers as stored or "Não"
// without a row; nothing accumulates from one preparation to the next.
void TestImpressaoTrimestral::preparacao()
{
    // "1a" listed again for a later period: still one page in this quarter.
    db->exec("INSERT INTO TrimQuestoesMercados VALUES ('1a', 2, '1a', 999, '2005-01-01', '2005-12-01')");
    TDadosImpressao d;
    QCOMPARE(paginasDe({"13", "3", "22", "1a", "1b", "27"}, 2, &d),
             QStringList({"FrmRelQuestao1a.QrRel", "FrmRelQuestao1b.QrRel", "FrmRelQuestao3.QrRel",
                          "FrmRelQuestao13.QrRel"}));
    QCOMPARE(d.TextoTitulo, QString("Questionário Trimestral - KERVO - 20043"));
    QCOMPARE(d.TextoEmpresa, QString("Empresa : 05432 - Nome Novo S.A."));
    QCOMPARE(d.Registro("1a").Questao, QString("Questão 1a"));
    QCOMPARE(d.Registro("1a").Texto, QString("Houve alteração no controle acionário da empresa no trimestre?"));
    QCOMPARE(d.Registro("1a").Resposta, QString("R : Sim."));
    QCOMPARE(d.Registro("1a").Justificativa, QString("Mudou o controle."));
    // 1b asks for its detail on "Não": printed.
    QCOMPARE(d.Registro("1b").Resposta, QString("R : Não."));
    QCOMPARE(d.Registro("1b").Justificativa, QString("Dois diretores."));
    // No answer row: "Não", and 13 asks for its detail on "Sim".
    QCOMPARE(d.Registro("13").Resposta, QString("R : Não."));
    QCOMPARE(d.Registro("13").JustTitulo, QString());

    const auto antes = d.Registros;
    QCOMPARE(paginasDe({"13", "3", "22", "1a", "1b", "27"}, 2, &d).size(), 4);
    QCOMPARE(d.Registros.size(), antes.size());
    QCOMPARE(d.Registro("1a").Justificativa, antes.at("1a").Justificativa);

    // Nothing chosen, or a market whose boxes have no codes.
    QCOMPARE(paginasDe({}), QStringList{"(nada)"});
    QCOMPARE(paginasDe(QStringList{"3", "1a"}, 4), QStringList());
}

// A capitalisation company's "Questão 4" is code "3" and prints on its page.
void TestImpressaoTrimestral::capitalizacao()
{
    TDadosImpressao d;
    QCOMPARE(paginasDe({"3", "1c"}, 6, &d), QStringList({"FrmRelQuestao1c.QrRel", "FrmRelQuestao3.QrRel"}));
    QCOMPARE(d.Registro("3").Questao, QString("Questão 4"));
    QCOMPARE(d.Registro("1c").Questao, QString("Questão 1"));
}

void TestImpressaoTrimestral::juntaColunas_data()
{
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QStringList>("memo");
    QTest::newRow("primeiro vazio") << QStringList{"", "b", "c"} << QStringList();
    QTest::newRow("curtos") << QStringList{"a", "b", "c"} << QStringList{"a" + QString(28, ' ') + "b" + QString(28, ' ') + "c"};
    QTest::newRow("longo fica inteiro") << QStringList{QString(31, 'x'), "", "c"}
                                        << QStringList{QString(31, 'x') + QString(29, ' ') + "c"};
}

void TestImpressaoTrimestral::juntaColunas()
{
    QFETCH(QStringList, textos);
    QFETCH(QStringList, memo);
    QStringList m;
    JuntaColunas(textos[0], textos[1], m, textos[2]);
    QCOMPARE(m, memo);
}

namespace {

TDadosImpressao DadosFixos()
{
    TDadosImpressao d;
    d.TextoTitulo = "Questionário Trimestral - KERVO - 20043";
    d.TextoEmpresa = "Empresa : 05432 - Seguradora";
    d.MesAno = QDate(2004, 9, 1);
    d.Registros["1a"] = {"Questão 1a", "Pergunta um?", "R : Sim.", "Descreva.", "Justificado."};
    d.Registros["1b"] = {"Questão 1b", "Pergunta dois?", "R : Não.", "Informe.", "  \n \n "};
    d.Registros["2a"] = {"Questão 2a", "Pergunta três?", "", " ", ""};
    d.Registros["11"] = {"Questão 11", "Pergunta onze?", "R : Sim.", "Título.", "Onze."};
    d.Relatorios = {"FrmRelQuestao1a.QrRel", "FrmRelQuestao1b.QrRel", "FrmRelQuestao3a.QrRel",
                    "FrmRelQuestao2a.QrRel", "FrmRelQuestao11.QrRel"};
    return d;
}

const vek::report::PageItem *Item(const vek::report::Page &p, const char *nome)
{
    return p.item(QString::fromLatin1(nome));
}

} // namespace

// The title page first, then a page per entry with a page; a blank title or
// justification removes its band and the bands after it move up.
void TestImpressaoTrimestral::paginas()
{
    TDadosImpressao d = DadosFixos();
    TPaginasQuestionario p(d);
    const vek::report::Document doc = p.Documento();
    QCOMPARE(doc.title, QString("Composite Report"));
    QCOMPARE(doc.pageCount(), 5); // title, 1a, 1b, 2a, 11 (an entry without a page is skipped)
    for (const vek::report::Page &pg : doc.pages) {
        QCOMPARE(pg.paper, vek::report::PaperSize::A4);
        QCOMPARE(pg.text("lblEmpresa"), QString("Empresa : 05432 - Seguradora"));
        QCOMPARE(pg.text("lblTitulo"), QString("Questionário Trimestral - KERVO - 20043"));
        QCOMPARE(pg.text("lblRef"), QString("Ref.: 09/2004"));
    }
    QVERIFY(!Item(doc.pages[0], "QrlQuestao"));
    QCOMPARE(itemTexts(doc, "QrlQuestao"), QStringList({"Questão 1a", "Questão 1b", "Questão 2a", "Questão 11"}));
    QCOMPARE(itemTexts(doc, "QrlResposta"), QStringList({"R : Sim.", "R : Não.", "", "R : Sim."}));

    const vek::report::Page &p1a = doc.pages[1];
    QCOMPARE(p1a.text("QrmJustTitulo"), QString("Descreva."));
    QCOMPARE(p1a.text("QrmJustificativa"), QString("Justificado."));
    QVERIFY(Item(p1a, "QrmJustificativa")->rect.top() > Item(p1a, "QrmJustTitulo")->rect.top());

    // Blank justification: its band is gone, the title stays.
    const vek::report::Page &p1b = doc.pages[2];
    QCOMPARE(p1b.text("QrmJustTitulo"), QString("Informe."));
    QVERIFY(!Item(p1b, "QrmJustificativa"));
    // Blank title, empty answer: the title band goes, the answer line stays empty.
    const vek::report::Page &p2a = doc.pages[3];
    QVERIFY(!Item(p2a, "QrmJustTitulo"));
    QVERIFY(!Item(p2a, "QrmJustificativa"));
    // Page 11's justification memo has a name of its own.
    QCOMPARE(doc.pages[4].text("QrmTexto11"), QString("Onze."));
    QVERIFY(!Item(doc.pages[4], "QrmJustificativa"));

    // Another run prints the same pages.
    QCOMPARE(p.Documento().texts(), doc.texts());
}

// Text-list pages: the buffer in place of a justification, the total after
// it, both gone when the buffer is blank.
void TestImpressaoTrimestral::listasDeTexto()
{
    TDadosImpressao d;
    d.Registros["2ca"] = {"Questão 2", "Comissões?", "", "", ""};
    d.Registros["11a"] = {"Questão 11a", "Resgates?", "", "", ""};
    d.Registros["6p"] = {"Questão 6", "Investimentos?", "R : Sim.", "Liste.", ""};
    d.Relatorios = {"FrmRelQuestao2ca.QrRel", "FrmRelQuestao11a.QrRel", "FrmRelQuestao6p.QrRel"};
    {
        TPaginasQuestionario p(d);
        const vek::report::Document doc = p.Documento();
        QCOMPARE(doc.pageCount(), 4);
        QVERIFY(itemTexts(doc, "QrmJustificativa").isEmpty());
        QVERIFY(itemTexts(doc, "QrlTotalGeral").isEmpty());
        QCOMPARE(itemTexts(doc, "QrmJustTitulo"), QStringList{"Liste."});
        QCOMPARE(itemTexts(doc, "QrlResposta"), QStringList{"R : Sim."});
    }
    d.Memos["MTexto2ca"] = {"Prazo médio pagamento : 30", "Valor (R$) : 1.234,50", " "};
    d.Memos["MTexto11a"] = {" ", ""};
    d.Memos["MTexto6p"] = {"Nome da instituição administradora : Banco"};
    d.Totais["TotalQuestao2ca"] = vek::text::Decimal::fromDouble(1234.5);
    d.Totais["TotalQuestao6p"] = vek::text::Decimal::fromInt(1000000);
    TPaginasQuestionario p(d);
    const vek::report::Document doc = p.Documento();
    QCOMPARE(doc.pages[1].text("QrmJustificativa"), QString("Prazo médio pagamento : 30\nValor (R$) : 1.234,50\n "));
    QCOMPARE(doc.pages[1].text("QrlTotalGeral"), QString("Total Geral R$ 1.234,50"));
    QVERIFY(!Item(doc.pages[2], "QrmJustificativa")); // blank lines only
    QVERIFY(!Item(doc.pages[1], "QrlResposta"));
    QCOMPARE(doc.pages[3].text("QrlTotalGeral"), QString("Total Geral R$ 1.000.000,00"));
}

// 8p's month table: absent without month names; otherwise the three months
// over two lines of three 29-character columns.
void TestImpressaoTrimestral::meses()
{
    TDadosImpressao d;
    d.Registros["8p"] = {"Questão 8", "Comissões?", "R : Sim.", "Informe.", ""};
    d.Relatorios = {"FrmRelQuestao8p.QrRel"};
    {
        TPaginasQuestionario p(d);
        QVERIFY(!p.Documento().pages[1].item("QrmMes"));
    }
    d.NomeMes1 = "Julho";
    d.NomeMes2 = "Agosto";
    d.NomeMes3 = "Setembro";
    d.Memos["MMes18p"] = {"Comis. Pagas R$ 1.000,00", "Adiantamentos R$ 50,00"};
    d.Memos["MMes28p"] = {"Comis. Pagas R$ 2.000,00", "Adiantamentos R$ 0,00"};
    d.Memos["MMes38p"] = {"Comis. Pagas R$ 3.000,00", "Adiantamentos R$ 10,00"};
    TPaginasQuestionario p(d);
    const vek::report::Page pg = p.Documento().pages[1];
    QCOMPARE((QStringList{pg.text("QrlMes1"), pg.text("QrlMes2"), pg.text("QrlMes3")}),
             QStringList({"Julho", "Agosto", "Setembro"}));
    const vek::report::PageItem *mes = pg.item("QrmMes");
    QVERIFY(mes);
    QCOMPARE(mes->font.family(), QString("Liberation Mono"));
    QCOMPARE(mes->lines, QStringList({"Comis. Pagas R$ 1.000,00     Comis. Pagas R$ 2.000,00     Comis. Pagas R$ 3.000,00",
                                      "Adiantamentos R$ 50,00       Adiantamentos R$ 0,00        Adiantamentos R$ 10,00"}));
    // The second column starts under its heading, within a character.
    const QFont mono = vek::report::designFont("Courier New", 10);
    const double coluna = vek::report::textWidth(mono, QString(29, 'x'));
    const double passo = pg.item("QrlMes2")->rect.left() - pg.item("QrlMes1")->rect.left();
    QVERIFY2(qAbs(passo - coluna) < vek::report::textWidth(mono, "x"), qPrintable(QString("%1 %2").arg(passo).arg(coluna)));
}

QTEST_MAIN(TestImpressaoTrimestral)
#include "tst_impressaotrimestral.moc"
