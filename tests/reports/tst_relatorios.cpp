// The report chooser: its list adjustments, the calls a ticked list resolves
// to (on the chooser's rows and on rows of the test's own), its dispatch of
// the quadro 1 reports, a run that a failing report ends, the walk of the shareholding chain (levels, a cycle, the company
// itself) and the chain set of the reports; the shareholders' and
// participations' reports, whose groups print in name order with each
// company's own links under it; the window and the menu items as a user
// reaches them.

#include "app/Princ.h"
#include "frame/FormatoCPFCNPJ.h"
#include "frame/Global.h"
#include "frame/ListaQuadros.h"
#include "platform/report/Output.h"
#include "platform/sql/Query.h"
#include "registry/CadeiaAcionaria.h"
#include "registry/RelCadeiaAcionaria.h"
#include "reports/Relatorios.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/PageTexts.h"
#include "support/PdfText.h"
#include "support/PreviewRecorder.h"
#include "support/Referencia.h"
#include "support/Tela1024.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace rpt = vek::report;
using vek::test::itemTexts;
using vek::ui::MessageType;

namespace {

// 01234 (ZETA SEGUROS) is held by ALFA HOLDING and BETA PARTICIPAÇÕES; ALFA
// is held by a natural person. Downwards, ZETA holds GAMA, which holds DELTA.
// The groups print by name, ALFA before ZETA, unlike the chain's order.
const char *const Cadeia = R"(
    INSERT INTO ListaEntidades (entCodigo, ENTNOME, MERCODIGO) VALUES ('01234', 'ZETA SEGUROS', 2), ('05678', 'Outra', 2);
    INSERT INTO MesesReferencia VALUES ('2009-06-01');
    INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2009-06-01', 'ZETA SEGUROS'),
        ('05678', '2009-06-01', 'Outra');
    INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesNatureza, pesCPFCGC, pesRazaoSocial, paisID, ufSigla,
        pesQtdTotalOrdinaria, pesQtdTotalPreferencialSDV, pesQtdTotalPreferencialCDV, pesAcionistaPulverizada,
        pesAcionistaNaoPreenchida, pesParticipPulverizada, pesParticipNaoPreenchida) VALUES
        ('01234', '2009-06-01', 0, 'J', '11444777000161', 'ZETA SEGUROS', 29, 'RJ', 1000, 0, 0, 0, 0, 0, 0),
        ('01234', '2009-06-01', 1, 'J', '11222333000181', 'ALFA HOLDING', 12, NULL, 100, 50, 0, 0, -1, 0, 0),
        ('01234', '2009-06-01', 2, 'J', '04252011000110', 'BETA PARTICIPAÇÕES', 29, 'SP', 10, 0, 0, 0, 0, 0, 0),
        ('01234', '2009-06-01', 3, 'F', '12345678909', 'CARLOS SÓCIO', 29, 'RJ', NULL, NULL, NULL, -1, 0, 0, 0),
        ('01234', '2009-06-01', 5, 'J', '33445566000186', 'GAMA CAPITALIZAÇÃO', 29, 'RJ', 500, 0, 0, 0, 0, -1, 0),
        ('01234', '2009-06-01', 6, 'J', '55667788000186', 'DELTA SERVIÇOS', 29, 'RJ', 100, 0, 0, 0, 0, 0, -1);
    INSERT INTO AtoSocietarioProcesso (ATSID, ENTCODIGO, ATOID, ATSNUMPROCESSO, ATSDATAPROCESSO) VALUES
        (1, '01234', 2, '15414.000321/2008-11', '2008-06-10');
    UPDATE AtoSocietario SET ATODESCRICAO = 'Alteração do estatuto social com reforma integral do texto e consolidação das cláusulas vigentes'
        WHERE ATOID = 2;
    INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, pesIDParticipada, tpoid, prtQtdAcaoON,
        prtQtdAcaoPreferencialSDV, prtQtdAcaoPreferencialCDV, atsid) VALUES
        ('01234', '2009-06-01', 1, 0, 3, 600, 0, 0, 1),
        ('01234', '2009-06-01', 2, 0, 3, 400, 0, 0, NULL),
        ('01234', '2009-06-01', 3, 1, 3, 100, 50, 0, NULL),
        ('01234', '2009-06-01', 0, 5, 4, 450, 0, 0, NULL),
        ('01234', '2009-06-01', 5, 6, 4, 100, 0, 0, NULL);
)";

// 05678: held by A (1) and D (4); A held by B (2) and by the company itself;
// B held by A again and by a person C (3). Downwards: it holds A and X (5),
// X holds Y (6), Y holds X.
const char *const Ciclo = R"(
    INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesNatureza, pesRazaoSocial, pesAcionistaPulverizada,
                         pesParticipNaoPreenchida) VALUES
        ('05678', '2009-06-01', 0, 'J', 'OUTRA', 0, 0), ('05678', '2009-06-01', 1, 'J', 'A', -1, 0),
        ('05678', '2009-06-01', 2, 'J', 'B', 0, 0), ('05678', '2009-06-01', 3, 'F', 'C', 0, 0),
        ('05678', '2009-06-01', 4, 'J', 'D', 0, 0), ('05678', '2009-06-01', 5, 'J', 'X', 0, -1),
        ('05678', '2009-06-01', 6, 'J', 'Y', 0, 0);
    INSERT INTO AtoSocietarioProcesso (ATSID, ENTCODIGO, ATOID) VALUES (7, '05678', 1);
    INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, pesIDParticipada, tpoid, prtQtdAcaoON, atsid)
    VALUES ('05678', '2009-06-01', 1, 0, 3, 10, 7), ('05678', '2009-06-01', 4, 0, 3, 20, NULL),
        ('05678', '2009-06-01', 2, 1, 3, 30, NULL), ('05678', '2009-06-01', 0, 1, 3, 35, NULL),
        ('05678', '2009-06-01', 1, 2, 3, 40, NULL), ('05678', '2009-06-01', 3, 2, 3, 50, NULL),
        ('05678', '2009-06-01', 0, 5, 4, 60, NULL), ('05678', '2009-06-01', 5, 6, 4, 70, NULL),
        ('05678', '2009-06-01', 6, 5, 4, 80, NULL);
)";

// Procedures standing for reports of other families: each call is written down.
QStringList chamadas;
QString logico(bool v)
{
    return v ? "true" : "false";
}
void PGBLMov(bool Preview)
{
    chamadas << QString("PGBLMov(%1)").arg(logico(Preview));
}
void PgblAcao(bool Preview)
{
    chamadas << QString("PgblAcao(%1)").arg(logico(Preview));
}
void ValoresProvMat(bool Preview, int tipo)
{
    chamadas << QString("ValoresProvMat(%1, %2)").arg(logico(Preview)).arg(tipo);
}
void DistribuicaoPrevidencia(bool previdencia, bool Preview)
{
    chamadas << QString("DistribuicaoPrevidencia(%1, %2)").arg(logico(Preview), logico(previdencia));
}
void ResultadoModelo(int modelo, bool Preview)
{
    chamadas << QString("ResultadoPeriodo(%1, modelo %2)").arg(logico(Preview)).arg(modelo);
}
void ResultadoPeriodo(bool Preview)
{
    ResultadoModelo(0, Preview);
}

} // namespace

// Another report whose procedure has the same name as one above.
namespace outra {
void PGBLMov(bool Preview)
{
    chamadas << QString("outra::PGBLMov(%1)").arg(logico(Preview));
}
} // namespace outra

namespace {

// Rows as other families write them: an unnamed row of the older form (52),
// the same procedure named (53) and through a wrapper of its own (54, so
// another call), a month condition (55 from 11/2002; 346 the same call in any month),
// arguments, a publication model given before the preview flag, and another
// procedure of the same name (58).
const TImpressao LinhasTeste[] = {
    {52, PGBLMov, false},
    {53, CHAMADA(PGBLMov)},
    {54, [](bool Preview) { PGBLMov(Preview); }, false},
    {.quadro = 55, .chamada = CHAMADA(PgblAcao), .aPartirDe = QDate(2002, 11, 1)},
    {346, CHAMADA(PgblAcao)},
    {47, CHAMADA(ValoresProvMat, 1)},
    {201, CHAMADA(ValoresProvMat, 2)},
    {29, CHAMADA(DistribuicaoPrevidencia, true)},
    {221, CHAMADA(DistribuicaoPrevidencia, false)},
    {36, CHAMADA(ResultadoPeriodo)},
    {.quadro = 238, .chamada = CHAMADA(ResultadoModelo, 3), .sempreVisualiza = true},
    {58, CHAMADA(outra::PGBLMov)},
};

// The calls of a resolved list: each by its name ("[52]" for an unnamed row),
// "*" when it is always previewed; then "box" and the ids without a row.
QString descreve(const TDespacho &d)
{
    QStringList r;
    for (const TImpressao *l : d.chamadas)
        r << (l->chamada.nome.isEmpty() ? QString("[%1]").arg(l->quadro) : l->chamada.nome)
                 + (l->sempreVisualiza ? " *" : "");
    QStringList caixa;
    for (int id : d.semRelatorio)
        caixa << QString::number(id);
    if (!caixa.isEmpty())
        r << "box " + caixa.join(" ");
    return r.join(", ");
}

// "holder>held level" for each entry, "*" when it is not to be walked.
QStringList descreve(const TListaCadeia &lista)
{
    QStringList r;
    for (const TItemCadeia &e : lista)
        r << QString("%1>%2 %3%4").arg(e.IdAcionista).arg(e.IdParticipada).arg(e.Nivel).arg(e.Expandido ? "" : " aberto");
    return r;
}

} // namespace

class TestRelatorios : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ajustaLista_data();
    void ajustaLista();
    void linhasDespacho_data();
    void linhasDespacho();
    void quadroOferecidoTemRelatorio();
    void tabelaDaDocumentacao();
    void chamadasComArgumentos();
    void falhaEncerraOLote();
    void linhaAviso_data();
    void linhaAviso();
    void avisosDaExecucao();
    void cadeiaComCicloETresNiveis();
    void conjuntoDaCadeia();
    void formatos_data();
    void formatos();
    void acionistas();
    void participadas();
    void semCadeia();
    void despacho();
    void janelaEMenu();
    void legendasInteiras();
    void amostraEmUmPdf();
    void umDocumentoPorExecucao();
    void execucoesSeguidas();
    void configuracaoDaEmpresaEMes();

private:
    std::unique_ptr<vek::test::TestDb> db;
    QStringList avisos;
};

void TestRelatorios::init()
{
    if (QTest::currentTestFunction() == QByteArray("janelaEMenu")
        || QTest::currentTestFunction() == QByteArray("legendasInteiras")
        || QTest::currentTestFunction() == QByteArray("amostraEmUmPdf")
        || QTest::currentTestFunction() == QByteArray("umDocumentoPorExecucao")
        || QTest::currentTestFunction() == QByteArray("execucoesSeguidas"))
        return; // the main window's fixture has a database of its own
    db = std::make_unique<vek::test::TestDb>();
    db->exec(Cadeia);
    db->exec(Ciclo);
    ConexaoBase = &db->connection();
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2009, 6, 1), .Mercado = 2});
    avisos.clear();
    DefineAvisoRelatorio([this](const QString &texto, TTipoAviso) { avisos << texto; });
}

void TestRelatorios::cleanup()
{
    DefineAvisoRelatorio(nullptr);
    ConexaoBase = nullptr;
    db.reset();
}

void TestRelatorios::ajustaLista_data()
{
    QTest::addColumn<QString>("marcados");
    QTest::addColumn<QString>("impressos");
    QTest::newRow("básicos duas vezes") << "11, 65" << "65";
    QTest::newRow("básicos antigos sós") << "11" << "11";
    QTest::newRow("cadastro e operações") << "64, 63, 9" << "63, 9";
    QTest::newRow("PGBL inteiro") << "52, 53, 54" << "52";
    QTest::newRow("PGBL em parte") << "52, 53" << "52, 53";
    QTest::newRow("eventuais") << "125, 137" << "125";
    // One report of the one of two quadros the company files, or a month's: both stay.
    QTest::newRow("25 e 25A") << "38, 223" << "38, 223";
    QTest::newRow("46 e 46A") << "55, 346" << "55, 346";
    QTest::newRow("provisões estrangeiras") << "151, 9, 152" << "9, 134";
    QTest::newRow("uma das provisões") << "152" << "134";
    QTest::newRow("cartas de crédito por último") << "151, 135" << "135, 134";
    QTest::newRow("nenhum") << "" << "";
}

void TestRelatorios::ajustaLista()
{
    QFETCH(QString, marcados);
    QFETCH(QString, impressos);
    QStringList lista = TfrmRelatorios::ListaQuadros(marcados);
    TfrmRelatorios::AjustaListaQuadros(lista);
    QCOMPARE(lista.join(", "), impressos);
}

void TestRelatorios::linhasDespacho_data()
{
    QTest::addColumn<bool>("escolha"); // the chooser's rows, or the test's own
    QTest::addColumn<QString>("marcados");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("chamadas");
    const QDate junho(2009, 6, 1);
    QTest::newRow("10 em 09/2007") << true << "10" << QDate(2007, 9, 1) << "ImprimeAdministr";
    QTest::newRow("10 em 10/2007") << true << "10" << QDate(2007, 10, 1) << "ImprimeAdministr2";
    QTest::newRow("sempre visualizados")
        << true << "304, 9, 278, 335" << junho
        << "ImprimeRelApoliceEndosso *, ImprimeRamosOpera, ImprimeRelCadOuvidoria *, ImprimeGruposOpera *";
    QTest::newRow("sem relatório") << true << "9999, 14, 9998" << junho << "ImprimeDependencias, box 9999 9998";
    QTest::newRow("dados básicos uma vez") << true << "65, 11" << junho << "ImprimeDadosBasicos";
    QTest::newRow("cadeias na ordem") << true << "13, 12" << junho << "ImprimeCadeiaParticipadas, ImprimeCadeiaAcionistas";
    // The statements: 38 and 223 print quadro 25 once; 236 to 240 set their model, always previewed.
    QTest::newRow("demonstrações")
        << true << "34, 38, 223, 240, 36" << junho
        << "ImprimeDemonstracao(TDemonstracao::BalAtivo), ImprimeOrigensAplicacoesReceitas, "
           "ImprimeResultadoModelo(5) *, ImprimeResultadoPeriodo";
    // The statement maps: 14B/14C by their Boolean, 45 and 24/24A once.
    QTest::newRow("mapas")
        << true << "16, 29, 221, 52, 53, 37, 222, 331, 59" << junho
        << "ImprimeMapa(TMapa::PremiosEmitidos), ImprimeMapa(TMapa::DistribuicaoPrevidencia), "
           "ImprimeMapa(TMapa::DistribuicaoRegional), ImprimeMapa(TMapa::PGBLMov), "
           "ImprimeMapa(TMapa::MutacoesPatrimonioLiquido), ImprimeMapa(TMapa::LimiteRetR), ImprimeMapa(TMapa::PGBLUF)";
    // The quadros with a line per field and the credit-risk capital: 354 and
    // 360 print once; each first-part quadro its own report.
    QTest::newRow("campos e capital")
        << true << "28, 337, 339, 354, 360, 355, 357, 358, 359, 363, 367" << QDate(2011, 1, 1)
        << "ImprimeCamposQuadro(CamposQuadro(TCamposQuadro::DistribuicaoSegurosRamo)), "
           "ImprimeCamposQuadro(CamposQuadro(TCamposQuadro::MovResRepasse)) *, "
           "ImprimeCamposQuadro(CamposQuadro(TCamposQuadro::MovResAceite)) *, "
           "ImprimeRelCapAdiCred1Ress(354) *, ImprimeCapAdRiscCred1(355), ImprimeCapAdRiscCred1(357), "
           "ImprimeCapAdRiscCred1(358), ImprimeCapAdRiscCred1(359), ImprimeRelcapadicred2 *, ImprimePremiosSinRet *";
    // Quadro 16: its two parts with the quadro id, always previewed.
    QTest::newRow("provisões técnicas")
        << true << "33, 34" << junho << "ImprimeProvisoesTecnicas(33) *, ImprimeDemonstracao(TDemonstracao::BalAtivo)";
    // The derivatives and the funds' compositions: always previewed.
    QTest::newRow("derivativos e composições")
        << true << "262, 293, 265, 299, 263" << junho
        << "ImprimeRelDerivativo(262) *, ImprimeComposicaoFundos(293) *, ImprimeComposicaoFundos(265) *, "
           "ImprimeComposicaoFundos(299) *, ImprimeRelDerivativo(263) *";
    // The funds' results: 75A to 75D as chosen, 81 to 81D always previewed.
    QTest::newRow("resultados de fundos")
        << true << "247, 268, 340, 344, 345, 284, 289, 294, 300" << QDate(2010, 1, 1)
        << "ImprimeResultadosFundos(TRelResultados::ResultVal), ImprimeResultadosFundos(TRelResultados::R81) *, "
           "ImprimeResultadosFundos(TRelResultados::ResultValFIFE), ImprimeResultadosFundos(TRelResultados::ResultValFIE), "
           "ImprimeResultadosFundos(TRelResultados::ResultValFIF), ImprimeResultadosFundos(TRelResultados::R81A) *, "
           "ImprimeResultadosFundos(TRelResultados::R81B) *, "
           "ImprimeResultadosFundos(TRelResultados::R81C) *, ImprimeResultadosFundos(TRelResultados::R81D) *";
    // The plan movement reports: the kind of the quadro ticked, and the provisions by fund.
    QTest::newRow("processos de planos")
        << true << "201, 365, 50, 366, 229" << junho
        << "ImprimeContribuicoesArrecadadas(2), ImprimeValoresProvMatFundo(4), ImprimeValoresProvMat(1), "
           "ImprimeValoresProvMatFundo(7), ImprimeResgatesPagos(7)";
    // The reinsurance movements: 325 and 336 always previewed.
    QTest::newRow("movimentos de resseguro")
        << true << "133, 325, 318, 332, 333, 321, 336, 319" << junho
        << "ImprimeMovRsg(MembroMovRsg(133)), ImprimeMovResseg *, ImprimeMovRsg(MembroMovRsg(318)), "
           "ImprimeMovRsg(MembroMovRsg(332)), ImprimeMovRsg(MembroMovRsg(333)), ImprimeMovRsg(MembroMovRsg(321)), "
           "ImprimeMovRessegM *, ImprimeMovContMoedaEstrang";
    // The assets of the funds: 55 to 57 only from November 2002, 346 to 352 in any month.
    QTest::newRow("ativos de fundos em 10/2002")
        << true << "55, 56, 352, 57, 346" << QDate(2002, 10, 1)
        << "ImprimeRelAtivosFundos(TRelAtivosFundos::OutrasFIE), ImprimeRelAtivosFundos(TRelAtivosFundos::Acoes)";
    QTest::newRow("ativos de fundos em 11/2002")
        << true << "55, 347, 56, 57, 350, 351" << QDate(2002, 11, 1)
        << "ImprimeRelAtivosFundos(TRelAtivosFundos::Acoes), ImprimeRelAtivosFundos(TRelAtivosFundos::Titulos), "
           "ImprimeRelAtivosFundos(TRelAtivosFundos::Outras), ImprimeRelAtivosFundos(TRelAtivosFundos::AcoesFIE), "
           "ImprimeRelAtivosFundos(TRelAtivosFundos::TitulosFIE)";
    // The portability quadros ask in their dialogs; 49C and 49D always previewed.
    QTest::newRow("portabilidades e rentabilidades")
        << true << "51, 316, 58, 231, 232, 341, 342" << QDate(2010, 5, 1)
        << "ImprimePortabilidadesInternas, ImprimePortabilidadesExternas, ImprimePGBLRent, ImprimePGBLRentdiferimento, "
           "ImprimePGBLRentBeneficio, ImprimeRentFundosDiferimento *, ImprimeRentFundosBeneficio *";
    // Related companies, share portfolio and IBNR; the reinsurer register (125
    // and 137 one call, 132 every kind) and the claims provisions.
    QTest::newRow("ligadas e resseguradoras")
        << true << "66, 44, 46, 125, 137, 132, 134, 135" << QDate(2010, 5, 1)
        << "ImprimeEmpresasLigadas, ImprimeCarteiraAcoes, ImprimeProvisaoIBNR, ImprimeRelatRsg(false), "
           "ImprimeRelatRsg(true), ImprimeRelatProvSinistros, ImprimeRelatProvSinistrosLoc";
    // The capitalisation titles follow the button.
    QTest::newRow("títulos de capitalização") << true << "205, 204" << junho
                                              << "ImprimeRelatMovTit, ImprimeRelatProvTit";
    // A month condition that says no prints nothing and shows no box.
    QTest::newRow("antes de 11/2002") << false << "55" << QDate(2002, 10, 1) << "";
    QTest::newRow("a partir de 11/2002") << false << "55, 346" << QDate(2002, 11, 1) << "PgblAcao";
    QTest::newRow("346 em qualquer mês") << false << "55, 346" << QDate(2002, 10, 1) << "PgblAcao";
    // Two of 52 to 54 (which the list adjustments keep) print quadro 45 once.
    QTest::newRow("sem nome, uma vez") << false << "52, 53" << junho << "[52]";
    QTest::newRow("com nome, uma vez") << false << "53, 52" << junho << "PGBLMov";
    QTest::newRow("argumentos") << false << "201, 47, 29, 221" << junho
                                << "ValoresProvMat(2), ValoresProvMat(1), "
                                   "DistribuicaoPrevidencia(true), DistribuicaoPrevidencia(false)";
    QTest::newRow("modelo de publicação") << false << "238, 36" << junho
                                          << "ResultadoModelo(3) *, ResultadoPeriodo";
    // Two procedures of one name are two reports: neither quadro is dropped.
    QTest::newRow("mesmo nome, outro relatório") << false << "53, 58, 52" << junho << "PGBLMov, PGBLMov";
}

void TestRelatorios::linhasDespacho()
{
    QFETCH(bool, escolha);
    QFETCH(QString, marcados);
    QFETCH(QDate, mes);
    QFETCH(QString, chamadas);
    const std::span<const TImpressao> linhas = escolha ? TfrmRelatorios::Linhas() : std::span<const TImpressao>(LinhasTeste);
    QCOMPARE(descreve(LinhasDespacho(TfrmRelatorios::ListaQuadros(marcados), mes, linhas)), chamadas);
}

void TestRelatorios::quadroOferecidoTemRelatorio()
{
    // Every quadro the chooser may offer in some month prints something: the
    // menu's group headings and the registers printed from their own menu
    // items are not offered. 151 and 152 print quadro 134.
    QSet<int> comLinha{151, 152};
    for (const TImpressao &linha : TfrmRelatorios::Linhas())
        comLinha.insert(linha.quadro);
    vek::sql::Query q(db->connection(), QStringLiteral(
        "SELECT quaID, quaNum, quaNome FROM Quadros WHERE quaNaoParaRelatorio = 0 AND quaMultiSelecao = 0 "
        "AND quaID IN (SELECT quaID FROM QuadrosMercado) ORDER BY quaID"));
    q.exec();
    QStringList semRelatorio;
    while (q.next())
        if (!comLinha.contains(q.value(0).toInt()))
            semRelatorio << QStringLiteral("%1 (%2 - %3)").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    // The chooser's fixed exclusions: questionnaires and statistics tables.
    for (int fora : {234, 235, 123, 269, 270, 271, 272, 273, 279, 301, 302, 303, 306, 307, 322, 323, 324, 349, 353, 361, 362, 364})
        semRelatorio.removeIf([fora](const QString &s) { return s.startsWith(QString::number(fora) + QLatin1Char(' ')); });
    QVERIFY2(semRelatorio.isEmpty(), qPrintable(semRelatorio.join(QLatin1Char('\n'))));
}

void TestRelatorios::tabelaDaDocumentacao()
{
    // docs/report-chooser.md lists the rows as the chooser has them: id, the
    // quadro's number, the call, always previewed, the months.
    auto mes = [](QDate d) { return d.toString(QStringLiteral("MM/yyyy")); };
    QStringList doCodigo;
    for (const TImpressao &linha : TfrmRelatorios::Linhas()) {
        const QString numero = ConexaoBase->scalar(QStringLiteral("SELECT quaNum FROM Quadros WHERE quaID = :q"),
                                                   {{QStringLiteral("q"), linha.quadro}}).toString();
        QStringList meses;
        if (linha.aPartirDe.isValid())
            meses << "from " + mes(linha.aPartirDe);
        if (linha.antesDe.isValid())
            meses << "before " + mes(linha.antesDe);
        doCodigo << QStringList{QString::number(linha.quadro), numero, "`" + linha.chamada.nome + "`",
                                linha.sempreVisualiza ? "yes" : "", meses.join(", ")}
                        .join(" | ");
    }
    QFile arquivo(QStringLiteral(VEK_TESTS_DIR "/../docs/report-chooser.md"));
    QVERIFY(arquivo.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList daPagina;
    const QRegularExpression linhaTabela(QStringLiteral("^\\|\\s*\\d+\\s*\\|"));
    for (const QString &linha : QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n')))
        if (linhaTabela.match(linha).hasMatch()) {
            QStringList celulas = linha.split(QLatin1Char('|'));
            celulas = celulas.mid(1, celulas.size() - 2);
            for (QString &c : celulas)
                c = c.trimmed();
            daPagina << celulas.join(" | ");
        }
    QStringList falta, sobra = daPagina;
    for (const QString &l : doCodigo)
        if (!sobra.removeOne(l))
            falta << l;
    QVERIFY2(falta.isEmpty() && sobra.isEmpty(),
             qPrintable("missing from the page:\n" + falta.join('\n') + "\nnot in the code:\n" + sobra.join('\n')));
}

void TestRelatorios::chamadasComArgumentos()
{
    // The run gives each call its arguments, its preview and the model set before it.
    chamadas.clear();
    const bool Preview = false;
    const TDespacho d = LinhasDespacho({"47", "238", "221", "54", "52", "58", "53"}, MesAnoAtual, LinhasTeste);
    for (const TImpressao *l : d.chamadas)
        l->chamada.imprime(l->sempreVisualiza || Preview);
    QCOMPARE(chamadas, QStringList({"ValoresProvMat(false, 1)", "ResultadoPeriodo(true, modelo 3)",
                                    "DistribuicaoPrevidencia(false, false)", "PGBLMov(false)", "PGBLMov(false)",
                                    "outra::PGBLMov(false)"}));
}

void TestRelatorios::falhaEncerraOLote()
{
    // The shareholders' report cannot read its corporate acts: the run ends
    // there with the error shown, its chain list goes, neither 14 nor the box
    // of 9999 comes, and the participations printed before it are written.
    db->exec("ALTER TABLE AtoSocietarioProcesso RENAME TO AtoSocietarioProcessoFora");
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("lote.pdf");
    const auto restaura = qScopeGuard([] { rpt::currentPrinter().setOutputFileName(QString()); });
    rpt::currentPrinter().setOutputFileName(arquivo);
    vek::test::DialogScript script;
    script.message(MessageType::Error, QString()).saveFile(arquivo);
    QVERIFY_THROWS_EXCEPTION(vek::Abort, TfrmRelatorios::ImprimeRelatorios({"9", "13", "12", "9999", "14"}, false));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY2(script.shown().first().text.contains("AtoSocietarioProcesso"), qPrintable(script.shown().first().text));
    QVERIFY(!ListaAcionistas);
    QCOMPARE(avisos, QStringList{"Não foram preenchidas informações sobre Quadro 1 - Dados Cadastrais - Ramos em que opera."});
    const QString texto = vek::test::pdfText(arquivo);
    QVERIFY2(texto.contains("GAMA CAPITALIZAÇÃO") && !texto.contains("CARLOS SÓCIO"), qPrintable(texto));
}

void TestRelatorios::linhaAviso_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("linha");
    QTest::newRow("names its quadro") << "4" << "Não foram preenchidas informações sobre Quadro 4 - Mapas."
                                      << "Não foram preenchidas informações sobre Quadro 4 - Mapas.";
    QTest::newRow("short form") << "55" << "Não há valores no Q55 - Provisão." << "Não há valores no Q55 - Provisão.";
    QTest::newRow("names none") << "9" << "Relatório sem informações." << "Quadro 9 - Ouvidorias: Relatório sem informações.";
    QTest::newRow("names another") << "14" << "Não foram preenchidas informações para o Quadro 14D - PGBL."
                                   << "Quadro 14 - Ouvidorias: Não foram preenchidas informações para o Quadro 14D - PGBL.";
}

void TestRelatorios::linhaAviso()
{
    QFETCH(QString, numero);
    QFETCH(QString, texto);
    QFETCH(QString, linha);
    QCOMPARE(LinhaAviso(numero, "Ouvidorias", texto), linha);
}

// The reports' messages as a user meets them (no hook): a run of several
// reports gathers them into one list at its end, each naming its quadro,
// after the file is written; a report alone shows its own box, titled as
// every information box; a run a failure ends shows its error, then what
// the reports before it said.
void TestRelatorios::avisosDaExecucao()
{
    DefineAvisoRelatorio(nullptr);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("avisos.pdf");
    const auto restaura = qScopeGuard([] { rpt::currentPrinter().setOutputFileName(QString()); });
    rpt::currentPrinter().setOutputFileName(arquivo);
    const QString lista = "Os relatórios abaixo não foram impressos:\n\n- ";
    const QString ramos = "Não foram preenchidas informações sobre Quadro 1 - Dados Cadastrais - Ramos em que opera.";
    const QString fie = "Não existem valores informados para o Quadro 75A - Resultados e Outros Valores - FIE ";
    {
        vek::test::DialogScript script;
        script.saveFile(arquivo).message(MessageType::Information, lista);
        TfrmRelatorios::ImprimeRelatorios({"9", "278", "12", "247", "14"}, false);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QCOMPARE(script.shown().last().text,
                 lista + ramos + "\n- Quadro 9 - Ouvidorias: Relatório sem informações." + "\n- " + fie
                     + "\n- Não foram preenchidas informações sobre Quadro 1 - Dados Cadastrais - Dependências.");
    }
    QVERIFY(vek::test::pdfText(arquivo).contains("ALFA HOLDING"));
    for (const QString &texto : {QString("Relatório sem informações."), fie}) {
        vek::test::DialogScript script;
        script.message(MessageType::Information, texto);
        TfrmRelatorios::ImprimeRelatorios({texto == fie ? "247" : "278"}, false);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QCOMPARE(script.shown().last().text, texto);
        QCOMPARE(script.shown().last().caption, QString("Informação"));
    }
    db->exec("ALTER TABLE AtoSocietarioProcesso RENAME TO AtoSocietarioProcessoFora");
    vek::test::userActs(); // the failure may have been told before, to another action
    {
        vek::test::DialogScript script;
        script.message(MessageType::Error, QString()).message(MessageType::Information, lista);
        QVERIFY_THROWS_EXCEPTION(vek::Abort, TfrmRelatorios::ImprimeRelatorios({"9", "12", "14"}, false));
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QCOMPARE(script.shown().last().text, lista + ramos);
    }
}

void TestRelatorios::cadeiaComCicloETresNiveis()
{
    vek::test::FixaReferencia({.Empresa = "05678", .MesAno = QDate(2009, 6, 1), .Mercado = 2});
    TListaCadeia acionistas;
    {
        TCadeiaEmUso uso(ListaAcionistas, acionistas);
        TfrmRelatorios::MontaCadeiaAcionaria(0, -1, 0);
    }
    QVERIFY(!ListaAcionistas);
    // The company's holders first; A is walked once (its entry under B is not
    // walked again) and the company itself never.
    QCOMPARE(descreve(acionistas), QStringList({"1>0 1", "4>0 1", "0>1 2", "2>1 2", "1>2 3", "3>2 3"}));
    QCOMPARE(acionistas.first().AtsID, 7);
    QCOMPARE(acionistas.first().QtdAcaoON, 10.0);
    QVERIFY(acionistas.first().Pulverizada);  // A's marks as a shareholder
    QVERIFY(!acionistas.at(1).Pulverizada);

    TListaCadeia participadas;
    {
        TCadeiaEmUso uso(ListaParticipadas, participadas);
        TfrmRelatorios::MontaCadeiaAcionaria(-1, 0, 0);
    }
    // A's holdings lead back to the company, Y's back to X: neither is walked again.
    QCOMPARE(descreve(participadas), QStringList({"0>1 1", "0>5 1", "1>0 2", "1>2 2", "5>6 2", "2>1 3", "6>5 3"}));
    QVERIFY(participadas.at(1).NaoPreenchida); // X's marks as a held company
    QVERIFY(!participadas.at(0).NaoPreenchida);
    QCOMPARE(participadas.first().AtsID, 0);
}

void TestRelatorios::conjuntoDaCadeia()
{
    // Depth first: A's holders before D.
    QCOMPARE(ConjuntoCadeia(db->connection(), "05678", MesAnoAtual, true), QStringList({"0", "1", "2", "3", "4"}));
    QCOMPARE(ConjuntoCadeia(db->connection(), "05678", MesAnoAtual, false), QStringList({"0", "1", "2", "5", "6"}));
    QCOMPARE(ConjuntoCadeia(db->connection(), "05678", QDate(2009, 5, 1), true), QStringList{"0"});
}

void TestRelatorios::formatos_data()
{
    QTest::addColumn<QString>("digitos");
    QTest::addColumn<QString>("formatado");
    QTest::newRow("CPF") << "12345678909" << "123.456.789-09";
    QTest::newRow("CNPJ") << "11222333000181" << "11.222.333/0001-81";
    QTest::newRow("curto") << "1122233" << "11.222.33";
    QTest::newRow("sem número") << "" << "";
}

void TestRelatorios::formatos()
{
    QFETCH(QString, digitos);
    QFETCH(QString, formatado);
    QCOMPARE(FormataCPFCNPJ(digitos, TFormatoCPFCNPJ::Parcial), formatado);
    QCOMPARE(PercentualCadeia(1, 3), QString("33,333 %"));
    QCOMPARE(PercentualCadeia(0, 0.09), QString("0 %"));
    QCOMPARE(PercentualCadeia(5, 0.1), QString("5000,000 %"));
}

void TestRelatorios::acionistas()
{
    vek::test::PreviewRecorder recorder;
    TfrmRelatorios::ImprimeCadeiaAcionistas(true);
    QVERIFY(avisos.isEmpty());
    QVERIFY(!ListaAcionistas);
    QCOMPARE(recorder.documents.size(), 1);
    const rpt::Document &doc = recorder.documents.first();
    QCOMPARE(doc.title, QString("Acionistas Diretos"));
    QCOMPARE(doc.pages.first().text("lblTitulo"), QString("Quadro 1 - Dados Cadastrais - Participações - Acionistas"));

    // Groups: the legal persons with shareholders, by name; the person only under ALFA.
    QCOMPARE(itemTexts(doc, "dbNome"), QStringList({"ALFA HOLDING", "1 ZETA SEGUROS"}));
    QCOMPARE(itemTexts(doc, "dbNivel"), QStringList({"2", "1"}));
    QCOMPARE(itemTexts(doc, "dbpesQtdTotalOrdinaria"), QStringList({"100", "1.000"}));
    QCOMPARE(itemTexts(doc, "dbTotalSDV"), QStringList({"PN sem direito a voto:  50", "PN sem direito a voto:  0"}));
    // Each group's own shareholders, by nature and number.
    QCOMPARE(itemTexts(doc, "dbpesRazaoSocial"), QStringList({"CARLOS SÓCIO", "BETA PARTICIPAÇÕES", "ALFA HOLDING"}));
    QCOMPARE(itemTexts(doc, "dbNatureza"), QStringList({"Pessoa Física", "Pessoa Jurídica", "Pessoa Jurídica"}));
    QCOMPARE(itemTexts(doc, "dbCNPJCPF"), QStringList({"123.456.789-09", "04.252.011/0001-10", "11.222.333/0001-81"}));
    QCOMPARE(itemTexts(doc, "dbpaisNome"), QStringList({"Brasil", "Brasil", "Bermudas"}));
    QCOMPARE(itemTexts(doc, "dbufSigla"), QStringList({"RJ", "SP", ""}));
    QCOMPARE(itemTexts(doc, "dbQtdON"), QStringList({"100", "400", "600"}));
    QCOMPARE(itemTexts(doc, "dbPercON"), QStringList({"100,000 %", "40,000 %", "60,000 %"}));
    QCOMPARE(itemTexts(doc, "dbPercSDV"), QStringList({"100,000 %", "0 %", "0 %"}));
    QCOMPARE(itemTexts(doc, "dbPercCDV"), QStringList({"0 %", "0 %", "0 %"}));
    QCOMPARE(itemTexts(doc, "dbPulverizadaTexto"), QStringList({"Sim", "Não", "Não"}));
    QCOMPARE(itemTexts(doc, "dbPreenchimentoDesnecessario"), QStringList({"Não", "Não", "Sim"}));
    // The act of ALFA's holding, its description cut to 75 characters.
    const QStringList atos = itemTexts(doc, "dbAtoSocietario");
    QCOMPARE(atos.size(), 3);
    QCOMPARE(atos.at(0), QString());
    QCOMPARE(atos.at(2), QString("Alteração do estatuto social com reforma integral do texto e consolidação d"));
    QCOMPARE(atos.at(2).size(), 75);
    QCOMPARE(itemTexts(doc, "dbatsNumProcesso"), QStringList({"", "", "15414.000321/2008-11"}));
    QCOMPARE(itemTexts(doc, "dbatsDataProcesso"), QStringList({"", "", "10/06/2008"}));
    QCOMPARE(itemTexts(doc, "lblAcoesSDV").first(), QString("Ações Preferenciais sem direito a voto:"));

    // Each block follows its own group.
    const rpt::Page &p = doc.pages.first();
    const QList<const rpt::PageItem *> grupos = p.named("dbNome");
    const QList<const rpt::PageItem *> blocos = p.named("dbpesRazaoSocial");
    QVERIFY(grupos.at(0)->rect.top() < blocos.at(0)->rect.top());
    QVERIFY(blocos.at(0)->rect.top() < grupos.at(1)->rect.top());
    QVERIFY(grupos.at(1)->rect.top() < blocos.at(1)->rect.top());
}

void TestRelatorios::participadas()
{
    vek::test::PreviewRecorder recorder;
    TfrmRelatorios::ImprimeCadeiaParticipadas(true);
    QVERIFY(avisos.isEmpty());
    QCOMPARE(recorder.documents.size(), 1);
    const rpt::Document &doc = recorder.documents.first();
    QCOMPARE(doc.pages.first().text("lblTitulo"), QString("Quadro 1 - Dados Cadastrais - Participações - Participadas"));
    QCOMPARE(itemTexts(doc, "dbNome"), QStringList({"2 GAMA CAPITALIZAÇÃO", "1 ZETA SEGUROS"}));
    QCOMPARE(itemTexts(doc, "dbpesRazaoSocial"), QStringList({"DELTA SERVIÇOS", "GAMA CAPITALIZAÇÃO"}));
    QCOMPARE(itemTexts(doc, "dbCNPJCPF"), QStringList({"55.667.788/0001-86", "33.445.566/0001-86"}));
    QCOMPARE(itemTexts(doc, "dbQtdON"), QStringList({"100", "450"}));
    QCOMPARE(itemTexts(doc, "dbPercON"), QStringList({"100,000 %", "90,000 %"}));
    QCOMPARE(itemTexts(doc, "dbTotalON"), QStringList({"100", "500"}));
    QCOMPARE(itemTexts(doc, "lblTotalON"), QStringList(2, "de um total de:"));
    QCOMPARE(itemTexts(doc, "dbPulverizadaTexto"), QStringList({"Não", "Sim"}));
    QCOMPARE(itemTexts(doc, "dbPreenchimentoDesnecessario"), QStringList({"Sim", "Não"}));
    // Nature and nationality have their captions and no value here.
    QCOMPARE(itemTexts(doc, "lblNatureza"), QStringList(2, "Natureza:"));
    QVERIFY(itemTexts(doc, "dbNatureza").isEmpty());
    QVERIFY(itemTexts(doc, "dbpaisNome").isEmpty());
}

void TestRelatorios::semCadeia()
{
    vek::test::PreviewRecorder recorder;
    // No link of the first level: the chooser's messages.
    db->exec("DELETE FROM ParticipacoesAcionarias WHERE entCodigo = '01234'");
    TfrmRelatorios::ImprimeCadeiaAcionistas(true);
    TfrmRelatorios::ImprimeCadeiaParticipadas(true);
    QCOMPARE(avisos, QStringList({"Não foram preenchidas informações sobre o Quadro 1 - Dados Cadastrais - Acionistas.",
                                  "Não foram preenchidas informações sobre o Quadro 1 - Dados Cadastrais - Participadas."}));
    avisos.clear();
    // Called without a chain list: nothing.
    ImprimeAcionistas(true);
    ImprimeParticipadas(true);
    QVERIFY(avisos.isEmpty());
    // No company row in the month: the shareholders' report says so, the other is silent.
    vek::test::FixaReferencia({.Empresa = "09999", .MesAno = QDate(2009, 6, 1), .Mercado = 2});
    TListaCadeia lista{TItemCadeia{}};
    TCadeiaEmUso a(ListaAcionistas, lista);
    TCadeiaEmUso p(ListaParticipadas, lista);
    ImprimeAcionistas(true);
    ImprimeParticipadas(true);
    QCOMPARE(avisos, QStringList{"Não foram preenchidas informações para o Quadro 1 - Dados Cadastrais - Participações - "
                                 "Acionistas."});
    QVERIFY(recorder.documents.isEmpty());
}

void TestRelatorios::despacho()
{
    db->exec("INSERT INTO MesesReferencia VALUES ('2007-09-01'), ('2007-10-01');"
             "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2007-09-01', 'Z'), ('01234', '2007-10-01', 'Z');"
             "INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesRazaoSocial) VALUES ('01234', '2007-09-01', 1, 'ANA'),"
             "  ('01234', '2007-10-01', 1, 'ANA');"
             "INSERT INTO Diretores (entCodigo, mrfMesAno, dirSeq, pesID) VALUES ('01234', '2007-09-01', 0, 1),"
             "  ('01234', '2007-10-01', 0, 1);"
             "INSERT INTO ChaveApolice (entcodigo, mrfmesano, chpTipoReg, ccaid1) VALUES ('01234', '2009-06-01', 0, 1);");
    vek::test::PreviewRecorder recorder;
    // Quadro 10: the older layout until 09/2007, the newer from 10/2007.
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2007, 9, 1), .Mercado = 2});
    TfrmRelatorios::ImprimeRelatorios({"10"}, true);
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2007, 10, 1), .Mercado = 2});
    TfrmRelatorios::ImprimeRelatorios({"10"}, true);
    QCOMPARE(recorder.documents.size(), 2);
    QVERIFY(recorder.documents.at(0).pages.first().item("lbldircarta"));
    QVERIFY(!recorder.documents.at(0).pages.first().item("lbldirhomologado"));
    QVERIFY(recorder.documents.at(1).pages.first().item("lbldirhomologado"));

    // The policy key is always previewed; a quadro without a report says so;
    // the others run one after the other, their messages included; the
    // shareholders' and the participations' chains go to the printer, which
    // is a file here, and both end in the one file, in order.
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2009, 6, 1), .Mercado = 2});
    recorder.documents.clear();
    QTemporaryDir dir;
    const auto restaura = qScopeGuard([] { rpt::currentPrinter().setOutputFileName(QString()); });
    rpt::currentPrinter().setOutputFileName(dir.filePath("acionistas.pdf"));
    vek::test::DialogScript script;
    script.saveFile(dir.filePath("acionistas.pdf")).message(MessageType::Information, "Não há relatório para o quadro 9999.");
    TfrmRelatorios::ImprimeRelatorios({"9999", "304", "14", "12", "13"}, false);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(recorder.documents.size(), 1);
    QCOMPARE(recorder.documents.first().pages.first().text("lblTitulo"), QString("Quadro 1 - Dados Cadastrais - Apólice / Endosso"));
    QCOMPARE(avisos, QStringList{"Não foram preenchidas informações sobre Quadro 1 - Dados Cadastrais - Dependências."});
    const QString texto = vek::test::pdfText(dir.filePath("acionistas.pdf"));
    QVERIFY2(texto.contains("1 ZETA SEGUROS") && texto.contains("CARLOS SÓCIO"), qPrintable(texto));
    QVERIFY2(texto.contains("GAMA CAPITALIZAÇÃO") && texto.contains("DELTA SERVIÇOS"), qPrintable(texto));
    QVERIFY(texto.indexOf("CARLOS SÓCIO") < texto.indexOf("DELTA SERVIÇOS"));
}

void TestRelatorios::janelaEMenu()
{
    vek::test::MainWindowFixture fx([](vek::test::TestDb &d) { d.exec(Cadeia); }, "01234", QDate(2009, 6, 1));
    TfrmPrinc &principal = fx.principal();
    QTemporaryDir dir;
    const auto restaura = qScopeGuard([] { rpt::currentPrinter().setOutputFileName(QString()); });
    rpt::currentPrinter().setOutputFileName(dir.filePath("menu.pdf"));

    vek::test::PreviewRecorder recorder;
    vek::test::DialogScript script;
    script.dialog("frmRelatorios", [&script](QDialog *d) {
        auto *r = static_cast<TfrmRelatorios *>(d);
        QCOMPARE(r->windowTitle(), QString("Relatórios"));
        QCOMPARE(r->height(), 415);
        QVERIFY(r->width() >= 760);
        QCOMPARE(r->fraListaQuadros1->QuadrosSelecionados(), QString()); // nothing ticked
        QVERIFY(!r->btnPreview->isEnabled());
        // The quadros of quadro 1 are the parts of one group: grayed, they are
        // ticked one by one.
        const QList<TCheckBoxQuadro *> caixas = r->fraListaQuadros1->Caixas();
        const QStringList ids = r->fraListaQuadros1->Ids();
        const qsizetype doze = ids.indexOf("12");
        QVERIFY(doze > 0 && ids.contains("13") && ids.contains("14"));
        qsizetype grupo = doze;
        while (!ids.at(grupo).isEmpty())
            --grupo;
        caixas.at(grupo)->click();
        caixas.at(grupo)->click();
        QCOMPARE(caixas.at(grupo)->checkState(), Qt::PartiallyChecked);
        auto caixa = [&](const char *quadro) { return caixas.at(ids.indexOf(quadro)); };
        for (qsizetype i = grupo + 1; i < ids.size() && !ids.at(i).isEmpty(); ++i)
            if (caixas.at(i)->isChecked() && i != doze)
                caixas.at(i)->click();
        QCOMPARE(r->fraListaQuadros1->QuadrosSelecionados(), QString("12"));
        QVERIFY(r->btnPreview->isEnabled());
        caixa("14")->click();
        QVERIFY(!r->btnPreview->isEnabled()); // two quadros: printed, not previewed
        caixa("14")->click();
        r->btnPreview->click();
        caixa("12")->click();
        script.message(MessageType::Information, "Nenhum quadro foi marcado para impressão.");
        r->btnImprimir->click();
        r->btnSai->click();
    });
    QAction &quadros = *principal.ItemMenu("Quadros1");
    QVERIFY(quadros.isEnabled());
    quadros.trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(recorder.documents.size(), 1);
    QCOMPARE(itemTexts(recorder.documents.first(), "dbNome"), QStringList({"ALFA HOLDING", "1 ZETA SEGUROS"}));
    QVERIFY(!principal.findChild<TfrmRelatorios *>());

    // The persons' register prints at once from its menu item.
    QAction &pessoas = *principal.ItemMenu("Cadastrodepessoasfsicasjurdicas1");
    QVERIFY(pessoas.isEnabled() && principal.ItemMenu("Cadastrodeimveis1")->isEnabled());
    {
        vek::test::DialogScript arquivo;
        arquivo.saveFile(dir.filePath("menu.pdf"));
        pessoas.trigger();
        QVERIFY2(arquivo.finished(), qPrintable(arquivo.pending()));
    }
    const QString texto = vek::test::pdfText(dir.filePath("menu.pdf"));
    QVERIFY2(texto.contains("Cadastro de Pessoas Físicas e Jurídicas") && texto.contains("CARLOS SÓCIO"), qPrintable(texto));
}

namespace {

// Ticks these quadros of the chooser's "Dados Cadastrais" group, as a user
// does: the group grayed, its quadros ticked one by one.
void marcaCadastrais(TfrmRelatorios *r, const QStringList &quadros)
{
    const QList<TCheckBoxQuadro *> caixas = r->fraListaQuadros1->Caixas();
    const QStringList ids = r->fraListaQuadros1->Ids();
    qsizetype grupo = ids.indexOf("9");
    while (!ids.at(grupo).isEmpty())
        --grupo;
    caixas.at(grupo)->click();
    caixas.at(grupo)->click();
    for (qsizetype i = grupo + 1; i < ids.size() && !ids.at(i).isEmpty(); ++i)
        if (caixas.at(i)->isChecked() != quadros.contains(ids.at(i)))
            caixas.at(i)->click();
}

} // namespace

void TestRelatorios::amostraEmUmPdf()
{
    // The sample company in January 2010: three quadros of its register ticked
    // in the window and printed into one file, in the order ticked.
    const auto fx = vek::test::MainWindowFixture::withSample();
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("quadros.pdf");
    const auto restaura = qScopeGuard([] { rpt::currentPrinter().setOutputFileName(QString()); });
    rpt::currentPrinter().setOutputFileName(arquivo);
    vek::test::DialogScript script;
    script.dialog("frmRelatorios", [](QDialog *d) {
        auto *r = static_cast<TfrmRelatorios *>(d);
        marcaCadastrais(r, {"9", "14", "63"});
        QCOMPARE(r->fraListaQuadros1->QuadrosSelecionados(), QString("9, 14, 63"));
        r->btnImprimir->click();
        r->btnSai->click();
    });
    script.saveFile(arquivo); // a printer pointed at a file asks for its name
    fx->principal().ItemMenu("Quadros1")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    // Each report on a page of its own, the pages numbered through the file;
    // the printing time left out.
    QStringList linhas = vek::test::pdfLines(arquivo);
    linhas.replaceInStrings(QRegularExpression(" em \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"), "");
    const QString cabecalho = "Empresa: 0543-2 Seguradora Amostra S.A. Ref: 01/2010 Pág: %1";
    const QString falta = vek::test::linesInOrder(linhas, {
        cabecalho.arg(1),
        "Quadro 1 - Dados Cadastrais Ramos em que opera",
        "Ramo de Seguro Nome do Ramo de Seguro",
        "31 Automóvel - Casco",
        "14 Compreensivo Residencial",
        "93 Vida em Grupo",
        cabecalho.arg(2),
        "Quadro 1 - Dados Cadastrais - Dependências",
        "Nome : ESCRITÓRIO CAMPINAS CNPJ/CPF :",
        "Tipo : Escritório",
        "Cidade : CAMPINAS Estado : SP País : BRASIL",
        "Responsável : RITA GOMES Tipo de Ocorrência: ENCERRAMENTO Dependências no Exterior: Não",
        "Nome : SUCURSAL SÃO PAULO CNPJ/CPF : 11.444.777/0002-42",
        "Endereço : AVENIDA PAULISTA, 1000",
        "DDD : 11 Telefone : 30300000 Fax : 30300001",
        "Responsável : PEDRO SANTOS Tipo de Ocorrência: INSTALAÇÃO Dependências no Exterior: Não",
        cabecalho.arg(3),
        "Quadro 1 - Dados Cadastrais - Cadastro",
        "CNPJ: 11.444.777/0001-61 Nº da Portaria: PORTARIA 123/1975",
        "Endereço: AVENIDA RIO BRANCO, 100 - 10º ANDAR",
        "Natureza: Seguros Com/Sem fins lucrativos: Com",
        "Grupo Econômico: Grupo Segurador Beta",
        "Entrada: 01/12/2004 Início: 01/01/2005 Saída:",
        "Operou com PGBL/PAGP/PRGP/PRSA/PRI? Não",
    });
    QVERIFY2(falta.isEmpty(), qPrintable(falta));
    QCOMPARE(linhas.filter(QRegularExpression("^Empresa: ")).size(), 3);
}

namespace {

// The pages of a printed file: "Pág: n" of each page header, and the titles
// the reports print, in the file's order.
QStringList paginasETitulos(const QString &arquivo)
{
    QStringList r;
    static const QRegularExpression pagina(" (Pág: \\d+)$"), titulo("^(Quadro \\d+ .*) em \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$");
    for (const QString &linha : vek::test::pdfLines(arquivo)) {
        if (const QRegularExpressionMatch m = pagina.match(linha); m.hasMatch() && linha.startsWith("Empresa: "))
            r << m.captured(1);
        else if (const QRegularExpressionMatch t = titulo.match(linha); t.hasMatch())
            r << t.captured(1);
    }
    return r;
}

} // namespace

// The sample insurer's month printed from the chooser as a user does, two of
// the ticked quadros always previewed and printed from their previews: the
// whole run goes into one file, in run order, its pages numbered through,
// with one question for the file at most; the file is named in the status
// bar. Once with no printer installed (the file asked for), once with the file
// named in "Configurar Impressora..." (nothing asked).
void TestRelatorios::umDocumentoPorExecucao()
{
    const auto fx = vek::test::MainWindowFixture::withSample();
    TfrmPrinc &principal = fx->principal();
    QTemporaryDir dir;
    const QString pedido = dir.filePath("pedido.pdf"), configurado = dir.filePath("configurado.pdf");
    QPrinter &impressora = rpt::currentPrinter();
    const auto restaura = qScopeGuard([&impressora] { impressora.setOutputFileName(QString()); });
    // No printer installed: the PDF file is the printer, no file named yet.
    impressora.setOutputFileName(QString());
    impressora.setOutputFormat(QPrinter::PdfFormat);

    const QStringList marcados{"9", "14", "63", "304", "33"};
    // The run's progress, as the user sees it over the previews it opens.
    QStringList progresso;
    const auto progressoVisivel = [&progresso] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<QProgressDialog *>(w); p && p->objectName() == "printProgress" && p->isVisible()
                                                                && p->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
                progresso << p->labelText();
    };
    int previas = 0;
    const auto imprimeDaPrevia = [&previas, &progressoVisivel](QDialog *d) {
        ++previas;
        progressoVisivel();
        d->findChild<QAction *>("actImprimir")->trigger();
    };
    vek::test::DialogScript script;
    script.dialog("frmRelatorios", [&](QDialog *d) {
        auto *r = static_cast<TfrmRelatorios *>(d);
        marcaCadastrais(r, marcados);
        r->fraListaQuadros1->Caixas().at(r->fraListaQuadros1->Ids().indexOf("33"))->click(); // Quadro 16
        QCOMPARE(r->fraListaQuadros1->QuadrosSelecionados(), marcados.join(", "));
        script.dialog("previewDialog", imprimeDaPrevia)
            .dialog("previewDialog", imprimeDaPrevia)
            .saveFile(pedido, progressoVisivel);
        r->btnImprimir->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QCOMPARE(previas, 2);
        QCOMPARE(progresso, QStringList({"Quadro 4 de 5", "Quadro 5 de 5", "Quadro 5 de 5"}));
        QVERIFY2(principal.StatusBar1->currentMessage().contains(pedido), qPrintable(principal.StatusBar1->currentMessage()));

        // The set-up reads as one: it chooses the printer, it prints nothing.
        script.dialog("PrinterSetupDialog1", [&impressora, &configurado](QDialog *p) {
            QCOMPARE(p->windowTitle(), QString("Configurar Impressora"));
            QCOMPARE(p->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->text(), QString("OK"));
            impressora.setOutputFileName(configurado);
            p->done(QDialog::Accepted);
        });
        r->BtnConfigurarImpressora->click();
        script.dialog("previewDialog", imprimeDaPrevia).dialog("previewDialog", imprimeDaPrevia);
        r->btnImprimir->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QVERIFY(principal.StatusBar1->currentMessage().contains(configurado));

        // The file question answered with no file: nothing is written, the
        // run says so, and the status bar no longer names the file of the run before.
        script.dialog("previewDialog", imprimeDaPrevia)
            .dialog("previewDialog", imprimeDaPrevia)
            .saveFile(QString())
            .message(MessageType::Information, "A impressão foi cancelada: nenhum arquivo foi gravado.");
        r->btnImprimir->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QCOMPARE(principal.StatusBar1->currentMessage(), QString());
        r->btnSai->click();
    });
    principal.ItemMenu("Quadros1")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    const QString cadastrais = "Quadro 1 - Dados Cadastrais";
    const QStringList esperado{
        "Pág: 1", cadastrais + " Ramos em que opera", "Pág: 2", cadastrais + " - Dependências",
        "Pág: 3", cadastrais + " - Cadastro", "Pág: 4", cadastrais + " - Apólice / Endosso",
        "Pág: 5", cadastrais + " - Apólice / Endosso", "Pág: 6", "Quadro 16 - Provisões Técnicas - Planos Novos"};
    QCOMPARE(paginasETitulos(pedido), esperado);
    QCOMPARE(paginasETitulos(configurado), esperado);
    // The run's document is titled for the run, not after its first report.
    QCOMPARE(vek::test::pdfTitle(pedido), QString("Relatórios - 0543-2 Seguradora Amostra S.A. - 01/2010"));
}

// Runs one after another in the chooser, as a user makes them: the file
// question proposes the run's own company and month in the folder last used
// (after another company's printing there); an Enter after a run starts no
// other until the ticks change; the status bar names a file only when the
// last run wrote one; a run given no file says it was cancelled, not which
// reports had nothing to print.
void TestRelatorios::execucoesSeguidas()
{
    const auto fx = vek::test::MainWindowFixture::withSample();
    TfrmPrinc &principal = fx->principal();
    QTemporaryDir dir;
    QPrinter &impressora = rpt::currentPrinter();
    const auto restaura = qScopeGuard([&impressora] { impressora.setOutputFileName(QString()); });
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(dir.filePath("10022-201101.pdf")); // the pension entity's month, printed last
    const QString proprio = dir.filePath("05432-201001.pdf");
    const QString cancelada = "A impressão foi cancelada: nenhum arquivo foi gravado.";

    vek::test::DialogScript script;
    script.dialog("frmRelatorios", [&](QDialog *d) {
        auto *r = static_cast<TfrmRelatorios *>(d);
        const auto caixa = [r](const char *id) {
            return r->fraListaQuadros1->Caixas().at(r->fraListaQuadros1->Ids().indexOf(id));
        };
        const auto enter = [](QWidget *w) {
            w->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(w, Qt::Key_Return);
        };
        marcaCadastrais(r, {"9", "14"});
        script.saveFile(proprio);
        QTest::mouseClick(r->btnImprimir, Qt::LeftButton);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QCOMPARE(script.shown().last().start, proprio);
        QVERIFY(QFile::exists(proprio) && QFile(proprio).size() > 0);
        QVERIFY(principal.StatusBar1->currentMessage().contains(proprio));

        // Enter, on the button or in the list, starts no second run (it would ask for the file).
        enter(r->btnImprimir);
        enter(caixa("14"));
        QVERIFY2(script.finished(), qPrintable(script.pending()));

        // A single report with nothing to print: its own box, and no file named.
        caixa("9")->click();
        caixa("14")->click();
        caixa("17")->click(); // quadro 3: no fields in the month
        script.message(MessageType::Information, "Não foram preenchidas informações");
        QTest::mouseClick(r->btnImprimir, Qt::LeftButton);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QCOMPARE(principal.StatusBar1->currentMessage(), QString());

        // The ticks changed: Enter prints again. Given no file, the run says it
        // was cancelled, and not which reports had nothing to print.
        caixa("9")->click();
        QCOMPARE(r->fraListaQuadros1->QuadrosSelecionados(), QString("9, 17"));
        script.saveFile(QString()).message(MessageType::Information, cancelada);
        enter(caixa("9"));
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QCOMPARE(script.shown().last().text, cancelada);
        QCOMPARE(script.shown().at(script.shown().size() - 2).start, proprio);
        QCOMPARE(principal.StatusBar1->currentMessage(), QString());
        r->btnSai->click();
    });
    principal.ItemMenu("Quadros1")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// The path of a user: a month's run of one company, then "Configurar
// Impressora...", which shows the current company and month's file, taken
// with OK; after the change to another company the run asks its own question
// with its own name, and the first company's printout stays as it was.
void TestRelatorios::configuracaoDaEmpresaEMes()
{
    const auto fx = vek::test::MainWindowFixture::withSample();
    TfrmPrinc &principal = fx->principal();
    QTemporaryDir dir;
    QPrinter &impressora = rpt::currentPrinter();
    const auto restaura = qScopeGuard([&impressora] { impressora.setOutputFileName(QString()); });
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(dir.filePath("10022-201101.pdf")); // another company's month, printed last
    const QString seguradora = dir.filePath("05432-201001.pdf"), capitalizacao = dir.filePath("20011-201005.pdf");

    vek::test::DialogScript script;
    const auto imprime = [&script](TfrmRelatorios *r, const QStringList &quadros, const QString &arquivo) {
        for (const QString &id : quadros)
            r->fraListaQuadros1->Caixas().at(r->fraListaQuadros1->Ids().indexOf(id))->click();
        script.saveFile(arquivo);
        r->btnImprimir->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        QCOMPARE(script.shown().last().start, arquivo);
    };
    QString mostrado;
    script.dialog("frmRelatorios", [&](QDialog *d) {
        auto *r = static_cast<TfrmRelatorios *>(d);
        marcaCadastrais(r, {"9", "14"});
        imprime(r, {}, seguradora);
        script.dialog("PrinterSetupDialog1", [&mostrado](QDialog *p) {
            mostrado = p->findChild<QLineEdit *>("filename")->text();
            p->done(QDialog::Accepted);
        });
        r->BtnConfigurarImpressora->click();
        r->btnSai->click();
    });
    principal.ItemMenu("Quadros1")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(mostrado, seguradora);
    const QString titulo = "Relatórios - 0543-2 Seguradora Amostra S.A. - 01/2010";
    QCOMPARE(vek::test::pdfTitle(seguradora), titulo);

    principal.DefineReferencia("20011", QDate(2010, 5, 1));
    script.dialog("frmRelatorios", [&](QDialog *d) {
        auto *r = static_cast<TfrmRelatorios *>(d);
        imprime(r, {"204"}, capitalizacao); // quadro 55
        r->btnSai->click();
    });
    principal.ItemMenu("Quadros1")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(principal.StatusBar1->currentMessage().contains(capitalizacao));
    QVERIFY(QFile(capitalizacao).size() > 0);
    QCOMPARE(vek::test::pdfTitle(seguradora), titulo);
}

// On a 1024x768 screen the longest caption of the insurer's month shows whole,
// without scrolling sideways, in the second of the two columns.
void TestRelatorios::legendasInteiras()
{
    auto fx = vek::test::MainWindowFixture::withSample(QStringLiteral("05432"), QDate(2010, 1, 1));
    vek::test::DialogScript script;
    script.dialog("frmRelatorios", [](QDialog *d) {
        auto *r = static_cast<TfrmRelatorios *>(d);
        QScrollArea *lista = r->fraListaQuadros1->pnlQuadros;
        const TCheckBoxQuadro *maior = nullptr;
        for (const TCheckBoxQuadro *c : r->fraListaQuadros1->Caixas())
            if (!maior || c->geometry().right() > maior->geometry().right())
                maior = c;
        QVERIFY(maior);
        QCOMPARE(maior->text(), QString("83 - Movimentação de Conta de Moeda Estrangeira Vinculada"));
        QVERIFY(maior->x() > r->fraListaQuadros1->Caixas().constFirst()->geometry().right()); // the second column
        QVERIFY(maior->width() >= maior->sizeHint().width());
        QVERIFY2(maior->geometry().right() < lista->viewport()->width(),
                 qPrintable(QStringLiteral("%1 de %2").arg(maior->geometry().right()).arg(lista->viewport()->width())));
        QVERIFY(!lista->horizontalScrollBar()->isVisible());
        QVERIFY(r->frameGeometry().width() <= 1024);
        QCOMPARE(r->height(), 415);
        r->btnSai->click();
    });
    fx->principal().ItemMenu("Quadros1")->trigger();
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

QTEST_MAIN(TestRelatorios)
#include "tst_relatorios.moc"
