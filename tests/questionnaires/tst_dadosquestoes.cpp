// The data the printed questionnaire prepares for the pages that list rows:
// the lines of the text buffers, the totals and the has-rows flags, as
// golden lines per code on fixture companies of a pension entity (01001),
// an insurer (02002) and a capitalisation company (06006), quarter 20043.

#include "platform/sql/Connection.h"
#include "platform/text/Format.h"
#include "questionnaires/ImpressaoTrimestral.h"
#include "support/TestDb.h"

#include <QtTest>

// Checks what PreparaDadosQuestao() leaves in a TDadosImpressao for one question code, without
// printing a page. initTestCase() fills one database that the later tests share, and prepara()
// turns a company, market, code and quarter into a freshly prepared result. The table in
// linhas_data() drives linhas(), which picks the kind of output to read from the name in each row
// and compares it as a list of strings. emprestimos() and consultas() call prepara() themselves,
// for the loan buffers and for the order of query rows. QtTest runs the slots in declaration
// order, so rows that emprestimos() adds are still there when consultas() runs.
class TestDadosQuestoes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void linhas_data();
    void linhas();
    void emprestimos();
    void consultas();

private:
    // Created in initTestCase() and kept until the test object goes, so whatever a test inserts or
    // updates stays visible to the tests after it.
    std::unique_ptr<vek::test::TestDb> db;
    // The quarter is the year followed by one digit from 1 to 4, so 20043 is the third quarter of
    // 2004. Other last digits give no valid month in the date built from it.
    TDadosImpressao prepara(const QString &empresa, int mercado, const QString &codigo, int trimestre = 20043);
};

// QtTest calls this once before the first test, not before each data row, so the inserts below are
// made a single time.
void TestDadosQuestoes::initTestCase()
{
    db = std::make_unique<vek::test::TestDb>();
    // The goldens are sums over these rows, so a changed amount has to be followed through
    // linhas_data(). Several rows exist only to be left out: another company, quarter, question
    // code or plan type. Flags are stored as -1 for true and 0 for false. The two branch inserts
    // use OR IGNORE, so a row already present under the same key does not stop the setup.
    db->exec(
        "INSERT OR IGNORE INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES ('31', '05', 'Automóvel');"
        "INSERT OR IGNORE INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES ('44', '05', 'Carta Verde');"
        // pension entity
        "INSERT INTO TrimGuiasAtrasadas VALUES ('01001', 20043, 1, 'C', 'INSS julho', 800, NULL, '07/2004', '20/08/2004');"
        "INSERT INTO TrimGuiasAtrasadas VALUES ('01001', 20043, 2, 'T', 'IRPJ', 1234.5, NULL, '06/2004', '30/07/2004');"
        "INSERT INTO TrimGuiasAtrasadas VALUES ('01001', 20043, 3, 'T', 'CSLL', 100, NULL, '06/2004', '30/07/2004');"
        "INSERT INTO TrimAdiantComissoes VALUES ('01001', 20043, 1000, 2000.5, 3000, 10, 0, NULL);"
        "INSERT INTO TrimInvestimentos VALUES ('01001', '6p', 20043, '11444777000161', 1, 250000, 'Banco Um');"
        "INSERT INTO TrimInvestimentos VALUES ('01001', '6p', 20043, '11444777000161', 2, 0.5, 'Banco Um');"
        "INSERT INTO TrimCredTrib VALUES ('01001', 20043, 1, '2004-03-31', 'Prejuízo fiscal', 5000, 4000, 1000);"
        // insurer
        "INSERT INTO DadosTrimestrais (entCodigo, dtrTrimestre, sacPremEmitVincendasPer1a30, sacSegurosVincendasPerSup365,"
        " sacPremEmitVencidasPer31a60, sacSegurosVencidasPer1a30, pciSegVencVincendasPer1a30, pciBenefALiqVincendasPer61a120,"
        " pciSegVencVencidasPer181a365, pciConta2262Per1a30, pciConta2262PerSup365, pciConta2264Per31a60, pciConta2268Per61a120)"
        " VALUES ('02002', 20043, 1000, 500.25, 300, 20, 700, 300, 99.99, 100, 0.5, 2000, 1234.56);"
        "INSERT INTO TrimGuiasAtrasadas VALUES ('02002', 20043, 1, 'T', 'IRPJ', 1000, 30, NULL, NULL);"
        "INSERT INTO Imoveis (entCodigo, imoCodigo, imoRGI, imoEndereco) VALUES ('02002', 1, '111', 'Rua A, 1');"
        "INSERT INTO Imoveis (entCodigo, imoCodigo, imoRGI, imoEndereco) VALUES ('02002', 2, '222', 'Rua B, 2');"
        "INSERT INTO Imoveis (entCodigo, imoCodigo, imoRGI, imoEndereco) VALUES ('02002', 3, '333', 'Rua C, 3');"
        "INSERT INTO TrimSituacaoImoveis VALUES ('02002', 20043, 1, -1, 1000, 100, 10, 1, 909, NULL);"
        "INSERT INTO TrimSituacaoImoveis VALUES ('02002', 20043, 2, 0, 2000, 200, 20, 2, 1818, NULL);"
        "INSERT INTO TrimSituacaoImoveis VALUES ('02002', 20043, 3, -1, 500, 50, 5, 0.5, 454.5, NULL);"
        "INSERT INTO TrimNegociacaoImoveis VALUES ('02002', 20043, '15b', 1, 'C', '1', 'A', 0, 0, 100, 'V', 0);"
        "INSERT INTO TrimNegociacaoImoveis VALUES ('02002', 20043, '15a', 2, 'V', '1', 'A', 1500, -200, 700, 'P', -1);"
        "INSERT INTO TrimNegociacaoImoveis VALUES ('02002', 20043, '15a', 3, 'V', '1', 'B', 500, 50, 0, 'V', 0);"
        "INSERT INTO TrimEmprestimosConcedidos VALUES ('02002', 20043, '6', '1', 1, 1000.5, 1, 12);"
        "INSERT INTO TrimEmprestimosConcedidos VALUES ('02002', 20043, '6', '2', 2, 99.5, 1, 12);"
        "INSERT INTO TrimEmprestimosConcedidos VALUES ('02002', 20043, '7', '2', 1, 5, 1, 12);"
        "INSERT INTO TrimRespostas VALUES ('02002', 20043, '9', -1, NULL);"
        "INSERT INTO TrimAceitacoesCosseguros VALUES ('02002', 20043, '9', '31', '05', '33344455000183', 10);"
        // another company's rows never count
        "INSERT INTO Imoveis (entCodigo, imoCodigo, imoRGI) VALUES ('09999', 1, '9');"
        "INSERT INTO Imoveis (entCodigo, imoCodigo, imoRGI) VALUES ('02004', 1, '4');"
        "INSERT INTO TrimNegociacaoImoveis VALUES ('02004', 20043, '15b', 1, 'C', '1', 'A', -50, 0, 100, 'V', 0);"
        "INSERT INTO TrimNegociacaoImoveis VALUES ('09999', 20043, '15b', 1, 'C', '1', 'A', 9000, 0, 100, 'V', 0);"
        "INSERT INTO TrimAcoesJudiciais VALUES ('09999', 20043, '1', 1, 'X', 10, 10);"
        // capitalisation company: two plans, redemptions for one in another quarter only
        "INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, plnNomePlano, plnNomeFantasia)"
        " VALUES ('06006', 1, 3, '15414.000001/2004-01', 'Plano Um', 'Sorte Um');"
        "INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, plnNomePlano, plnNomeFantasia)"
        " VALUES ('06006', 2, 3, '15414.000002/2004-02', 'Plano Dois', 'Sorte Dois');"
        "INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, plnNomePlano, plnNomeFantasia)"
        " VALUES ('06006', 3, 1, '15414.000003/2004-03', 'Previdência', 'Outro tipo');"
        "INSERT INTO TrimResgatesTitulos VALUES ('06006', 1, 20043, '11a', 100, 200, 0, 0, 0, 1234.5);"
        "INSERT INTO TrimResgatesTitulos VALUES ('06006', 2, 20042, '11a', 7, 7, 7, 7, 7, 7);"
        "INSERT INTO TrimResgatesTitulos VALUES ('06006', 2, 20043, '11b', 8, 8, 8, 8, 8, 8);"
        "INSERT INTO DadosTrimestraisCap (entCodigo, dtrTrimestre, capResgPagVincendasPer1a30, capTitSortVincendasPerSup365,"
        " capDepTerVincendasPer61a120, capResgPagVencidasPer31a60) VALUES ('06006', 20043, 100, 200, 300.5, 40);"
        "INSERT INTO TrimOutrosVencidas VALUES ('06006', 20043, '14c', 1, '1.2.3', 10, 0, 0, 0, 0, 5);"
        "INSERT INTO TrimOutrosVencidas VALUES ('06006', 20043, '14c', 2, '4.5.6', 1, 1, 1, 1, 1, 1);"
        "INSERT INTO TrimOutrosVencidas VALUES ('06006', 20043, '15c', 1, '7', 1, 0, 0, 0, 0, 0);"
        "INSERT INTO TrimPassivosAtivos VALUES ('06006', 20043, '16c', 1, '1', 1, 2, 3, 4, 5.5);"
        "INSERT INTO TrimRecDesp VALUES ('06006', 20043, 1, 'D', 'Multas', 10);"
        "INSERT INTO TrimRecDesp VALUES ('06006', 20043, 2, 'R', 'Aluguéis', 1234.56);"
        "INSERT INTO TrimRecDesp VALUES ('06006', 20043, 3, 'R', 'Juros', 0.44);"
        "INSERT INTO TrimComissaoCorretores VALUES ('06006', 20043, 1, 1500, '30 dias');");
}

TDadosImpressao TestDadosQuestoes::prepara(const QString &empresa, int mercado, const QString &codigo, int trimestre)
{
    // This object lives only as long as the call, while the tests read buffers and query rows from
    // the returned value afterwards.
    TfrmRelQuestionario consultas(db->connection());
    // The reference date is the first day of the quarter's last month: for 20043, year 20043 / 10
    // = 2004 and month 3 * 3 = 9, so 1 September 2004.
    const TReferenciaImpressao ref{empresa, QDate(trimestre / 10, (trimestre % 10) * 3, 1), mercado, trimestre};
    TDadosImpressao dados;
    // The step ties queries, reference, result and question code together; the preparation
    // receives only this and writes its output into dados through it.
    TPassoDados passo{consultas, ref, dados, codigo};
    PreparaDadosQuestao(passo);
    return dados;
}

// QtTest calls this to build the table for linhas(), which then runs once per row. A row names a
// company, its market, the question code, the output to read and its expected lines.
void TestDadosQuestoes::linhas_data()
{
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<int>("mercado");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("saida"); // a buffer, a total, or "TemRegistros"
    // An empty list means that the buffer has no lines or is absent, or, for "TemRegistros", that
    // no flag is set.
    QTest::addColumn<QStringList>("esperado");

    // pension entity
    QTest::newRow("12 tributos e contribuições") << "01001" << 1 << "12" << "MTotalTributo12"
                                                 << QStringList{"Total de tributos R$ 1.334,50"};
    // The grand total takes both kinds of guide: 800 of kind 'C' plus 1234.5 and 100 of kind 'T'
    // gives 2134.50. The row above takes the 'T' guides alone, the next one the 'C' guide alone.
    QTest::newRow("12 geral") << "01001" << 1 << "12" << "MTotalGeral12" << QStringList{"Total geral R$ 2.134,50"};
    QTest::newRow("12 contribuições") << "01001" << 1 << "12" << "MTotalContrib12"
                                      << QStringList{"Total de contribuições R$ 800,00"};
    // The month names follow from the quarter: its third has July, August and September.
    QTest::newRow("8p terceiro trimestre") << "01001" << 1 << "8p" << "NomeMes"
                                           << QStringList{"Julho", "Agosto", "Setembro"};
    // The fixture row holds three monthly commissions followed by three monthly advances, so the
    // second month pairs 2000.5 with an advance of 0.
    QTest::newRow("8p meses") << "01001" << 1 << "8p" << "MMes28p"
                              << QStringList{"Comis. Pagas R$ 2.000,50", "Adiantamentos R$ 0,00"};
    // The third advance is stored as NULL and prints as 0,00, just like the stored zero of the
    // second month.
    QTest::newRow("8p nulo") << "01001" << 1 << "8p" << "MMes38p"
                             << QStringList{"Comis. Pagas R$ 3.000,00", "Adiantamentos R$ 0,00"};
    // Two investments with the same CNPJ and bank stay two separate blocks instead of being
    // merged. Each block ends with a line holding one blank, the last one too, and the 14 stored
    // digits of the CNPJ are printed with punctuation.
    QTest::newRow("6p") << "01001" << 1 << "6p" << "MTexto6p"
                        << QStringList{"CNPJ da instituição administradora : 11.444.777/0001-61",
                                       "Nome da instituição administradora : Banco Um", "Valor (R$) : 250.000,00", " ",
                                       "CNPJ da instituição administradora : 11.444.777/0001-61",
                                       "Nome da instituição administradora : Banco Um", "Valor (R$) : 0,50", " "};
    QTest::newRow("6p total") << "01001" << 1 << "6p" << "TotalQuestao6p" << QStringList{"250.000,50"};
    // The date is stored as 2004-03-31 and printed day first.
    QTest::newRow("11p") << "01001" << 1 << "11p" << "MTexto11p"
                         << QStringList{"Data da constituição : 31/03/2004", "Origem : Prejuízo fiscal",
                                        "Valor Constituído (R$) : 5.000,00",
                                        "Valor existente na data do balancete (R$) : 4.000,00",
                                        "Perspectiva de amortização do saldo (R$) : 1.000,00", " "};
    // The only lawsuit in the fixture belongs to 09999, so this entity has none. The total must
    // still be stored as zero, because linhas() rejects one that is absent.
    QTest::newRow("13 sem ações") << "01001" << 1 << "13" << "TotalReclamado13" << QStringList{"0,00"};
    QTest::newRow("13 sem ações provisionado") << "01001" << 1 << "13" << "TotalProvisionado13" << QStringList{"0,00"};

    // insurer
    QTest::newRow("12 seguradora") << "02002" << 2 << "12" << "MTotalContrib12"
                                   << QStringList{"Total de contribuições R$ 0,00"};
    // Properties 1 and 3 carry the flag -1 and are summed here: 1000 + 500 = 1500 for the cost and
    // 909 + 454.5 = 1363.50 for the book value. Property 2, with flag 0, makes up the next row
    // alone.
    QTest::newRow("15 vinculados") << "02002" << 2 << "15" << "MTotalVinculado"
                                   << QStringList{"Totais Vinculados :", "Custo de aquisicão atualizado : 1.500,00",
                                                  "Depreciação acumulada : 150,00",
                                                  "Saldo residual de reavaliações : 15,00",
                                                  "Provisão para perdas : 1,50", "Valor contábil : 1.363,50"};
    QTest::newRow("15 não vinculados") << "02002" << 2 << "15" << "MTotalNVinculado"
                                       << QStringList{"Totais Não Vinculados :", "Custo de aquisicão acumulado : 2.000,00",
                                                      "Depreciação acumulada : 200,00",
                                                      "Saldo residual de reavaliações : 20,00",
                                                      "Provisão para perdas : 2,00", "Valor contábil : 1.818,00"};
    QTest::newRow("15 tem registros") << "02002" << 2 << "15" << "TemRegistros" << QStringList{"10"};
    // Sums the two sales of code 15a: 1500 + 500 = 2000, -200 + 50 = -150 and 700 + 0 = 700. The
    // purchase under 15b stays out.
    QTest::newRow("15a") << "02002" << 2 << "15a" << "MTextoTotal15a"
                         << QStringList{"Total Valor R$ 2.000,00", "Total Lucro/Prejuízo R$ -150,00",
                                        "Total Saldo a receber R$ 700,00"};
    // Without sales the three lines are still written, with zeros, unlike 15b below, which writes
    // no lines.
    QTest::newRow("15a sem vendas") << "01001" << 1 << "15a" << "MTextoTotal15a"
                                    << QStringList{"Total Valor R$ 0,00", "Total Lucro/Prejuízo R$ 0,00",
                                                   "Total Saldo a receber R$ 0,00"};
    // The purchase has value 0 but a balance of 100. The balance alone does not bring the total
    // lines out; the value decides.
    QTest::newRow("15b valor zero") << "02002" << 2 << "15b" << "MTextoTotal15b" << QStringList{};
    // A value of -50 gives no lines either, so the total has to be above zero, not merely
    // different from it.
    QTest::newRow("15b valor negativo") << "02004" << 2 << "15b" << "MTextoTotal15b" << QStringList{};
    // The flag depends on the rows and not on the total: it is set here although the text buffer
    // stays empty.
    QTest::newRow("15b negativo tem registros") << "02004" << 2 << "15b" << "TemRegistros" << QStringList{"12"};
    QTest::newRow("15b sem compras") << "01001" << 1 << "15b" << "MTextoTotal15b" << QStringList{};
    // With a positive value, 9000, both lines appear. This company's rows also show that the
    // totals above are kept apart by company.
    QTest::newRow("15b outra empresa") << "09999" << 2 << "15b" << "MTextoTotal15b"
                                       << QStringList{"Total Valor R$ 9.000,00", "Total Saldo R$ 100,00"};
    // Adds the amounts falling due over the age bands, 1000 + 500.25; the overdue ones go to a
    // buffer of their own, 300 + 20 = 320.
    QTest::newRow("16") << "02002" << 2 << "16" << "MTextoTotal16Vincendas" << QStringList{"Total Vincendas R$ 1.500,25"};
    QTest::newRow("16 vencidas") << "02002" << 2 << "16" << "MTextoTotal16Vencidas" << QStringList{"Total Vencidas R$ 320,00"};
    QTest::newRow("16 tem registros") << "02002" << 2 << "16" << "TemRegistros" << QStringList{"15"};
    // Here one buffer holds both lines, despite its name: 700 + 300 falling due, then 99.99
    // overdue.
    QTest::newRow("17") << "02002" << 2 << "17" << "MTextoTotal17Vincendas"
                        << QStringList{"Total Vincendas R$ 1.000,00", "Total Vencidas R$ 99,99"};
    // The columns named pciConta2262, 2264 and 2268 feed the lines printed as 2292, 2294 and 2298.
    // The first adds two bands, 100 + 0.5, and the grand total is 100.50 + 2000 + 1234.56 =
    // 3335.06.
    QTest::newRow("17a") << "02002" << 2 << "17a" << "MTexto17a"
                         << QStringList{"Total da Conta 2292 - Cobrança Antec. Prêmio : 100,50",
                                        "Total da Conta 2294 - Prêmio e Emol. Recebidos : 2.000,00",
                                        "Total da Conta 2298 - Outros Depósitos : 1.234,56", " ",
                                        "Total Geral : 3.335,06"};
    QTest::newRow("17a tem registros") << "02002" << 2 << "17a" << "TemRegistros" << QStringList{"18"};
    QTest::newRow("17a sem linha") << "01001" << 1 << "17a" << "TemRegistros" << QStringList{};
    // Adds the loans of code 6 only, 1000.5 + 99.5 = 1100; the loan of 5 under code 7 is left out.
    QTest::newRow("6 concedidos") << "02002" << 2 << "6" << "TotalQuestao6" << QStringList{"1.100,00"};
    QTest::newRow("6 tem registros") << "02002" << 2 << "6" << "TemRegistros" << QStringList{"1"};
    QTest::newRow("8 sem registros") << "02002" << 2 << "8" << "TemRegistros" << QStringList{};
    QTest::newRow("9 tem registros") << "02002" << 2 << "9" << "TemRegistros" << QStringList{"4"};

    // capitalisation company
    QTest::newRow("11a plano sem resgates")
        << "06006" << 6 << "11a" << "MTexto11a"
        << QStringList{"15414.000001/2004-01 - Plano Um - Sorte Um", "De 1 a 30 dias - 100,00",
                       "De 31 a 60 dias - 200,00", "De 61 a 120 dias - 0,00", "De 121 a 180 dias - 0,00",
                       "De 181 a 365 dias - 0,00", "Acima de 365 dias - 1.234,50", " ",
                       "15414.000002/2004-02 - Plano Dois - Sorte Dois", "De 1 a 30 dias - 0,00",
                       "De 31 a 60 dias - 0,00", "De 61 a 120 dias - 0,00", "De 121 a 180 dias - 0,00",
                       "De 181 a 365 dias - 0,00", "Acima de 365 dias - 0,00", " "};
    // One buffer carries both totals: 100 + 200 + 300.5 = 600.50 falling due and 40 overdue. In
    // this question no blank follows "R$".
    QTest::newRow("13c") << "06006" << 6 << "13c" << "MTotalVincendas13c"
                         << QStringList{"Total Vincendas R$600,50", "Total Vencidas R$40,00"};
    // Overdue rows alone are enough to set the flag; this company has no rows falling due for 14c.
    QTest::newRow("14c só vencidas") << "06006" << 6 << "14c" << "TemRegistros" << QStringList{"9"};
    // Every band of both rows counts: 10 + 5 = 15 from the first and six times 1 from the second,
    // 21 in all. The row of code 15c stays out.
    QTest::newRow("14c vencidas") << "06006" << 6 << "14c" << "TotalVencidas14c" << QStringList{"21,00"};
    QTest::newRow("14c vincendas") << "06006" << 6 << "14c" << "TotalVincendas14c" << QStringList{"0,00"};
    QTest::newRow("15c só vencidas") << "06006" << 6 << "15c" << "TemRegistros" << QStringList{"14"};
    // Sums the five amounts of the single row: 1 + 2 + 3 + 4 + 5.5 = 15.50.
    QTest::newRow("16c") << "06006" << 6 << "16c" << "TotalQuestao16c" << QStringList{"15,50"};
    QTest::newRow("16c tem registros") << "06006" << 6 << "16c" << "TemRegistros" << QStringList{"16"};
    QTest::newRow("17c sem registros") << "06006" << 6 << "17c" << "TemRegistros" << QStringList{};
    // Rows of kind 'R' only: 1234.56 + 0.44 = 1235.00. The 'D' row of 10 is the expense total
    // below.
    QTest::newRow("18c receitas") << "06006" << 6 << "18c" << "TotalReceitas18c" << QStringList{"1.235,00"};
    QTest::newRow("18c despesas") << "06006" << 6 << "18c" << "TotalDespesas18c" << QStringList{"10,00"};
    QTest::newRow("2ca") << "06006" << 6 << "2ca" << "MTexto2ca"
                         << QStringList{"Prazo médio pagamento : 30 dias", "Valor (R$) : 1.500,00", " "};
}

// Reduces each kind of output to a list of strings so that one comparison serves them all. Text
// buffers are the last case: their names begin with M, so "MTotalGeral12" does not match the
// "Total" prefix.
void TestDadosQuestoes::linhas()
{
    QFETCH(QString, empresa);
    QFETCH(int, mercado);
    QFETCH(QString, codigo);
    QFETCH(QString, saida);
    QFETCH(QStringList, esperado);
    const TDadosImpressao d = prepara(empresa, mercado, codigo);
    QStringList obtido;
    if (saida == "TemRegistros") {
        // Lists the index of every flag that is set, so a golden of "10" also proves that no other
        // flag was raised.
        for (int i = 0; i < int(d.TemRegistros.size()); ++i)
            if (d.TemRegistros[i])
                obtido << QString::number(i);
    } else if (saida == "NomeMes") {
        obtido = QStringList{d.NomeMes1, d.NomeMes2, d.NomeMes3};
    } else if (saida.startsWith("Total")) {
        // A total that was never stored fails here by name, so a golden of 0,00 stands for a zero
        // that was really stored.
        QVERIFY2(d.Totais.count(saida), qPrintable(saida));
        obtido << vek::text::formatDecimal("#,##0.00", d.Total(saida));
    } else {
        // Looked up with find() because some goldens expect no lines: an absent buffer leaves the
        // list empty and compares equal to an empty one.
        const auto it = d.Memos.find(saida);
        if (it != d.Memos.end())
            obtido = it->second;
    }
    QCOMPARE(obtido, esperado);
}

// Loans 3: without rows, zero totals and no marker; with two related loans
// and one other, the sums apart, the marker, and the related rows first;
// the sub-question's texts.
void TestDadosQuestoes::emprestimos()
{
    {
        // This company has no rows in TrimEmprestimosProvisoes, yet the total buffers must exist:
        // at() throws if one is missing.
        const TDadosImpressao d = prepara("02002", 2, "3");
        QCOMPARE(d.Memo("MarcaLigadas3"), QString());
        QCOMPARE(d.Memos.at("MTotalLigadas3"), QStringList({"Total Ligadas", "Valor (R$) : 0,00", "Valor de cobertura : 0,00"}));
        QCOMPARE(d.Memos.at("MTotalGeral3"), QStringList({"Total Geral", "Valor (R$) : 0,00", "Valor de cobertura : 0,00"}));
        // The sub-question without an answer.
        QCOMPARE(d.Memo("SubTexto3"), QString("Os empréstimos contratados com empresas ligadas foram quitados?"));
        // The company has answered only question 9, and a sub-question without an answer reads as
        // "Não".
        QCOMPARE(d.Memo("RespostaSub3"), QString("R : Não."));
        QCOMPARE(d.Memo("JustificativaSub3"), QString());
    }
    // Company 02003 is used by no other test, so these loans leave the other goldens alone. The
    // last value of a loan marks it as related: C2 and C3 are, C1 is not. C3 has no cover value,
    // and C9 belongs to question 3 and must not count. The blanks around the texts are there to be
    // trimmed, and the sub-question is in force on the reference date, 1 September 2004.
    db->exec("INSERT INTO TrimEmprestimosProvisoes VALUES ('02003', 20043, '4', '1', 1, 'C1', 100, 1, 12, 150, 0);"
             "INSERT INTO TrimEmprestimosProvisoes VALUES ('02003', 20043, '4', '2', 1, 'C2', 1000.25, 1, 12, 900, -1);"
             "INSERT INTO TrimEmprestimosProvisoes VALUES ('02003', 20043, '4', '3', 1, 'C3', 50, 1, 12, NULL, -1);"
             "INSERT INTO TrimEmprestimosProvisoes VALUES ('02003', 20043, '3', '3', 1, 'C9', 7, 1, 12, 7, -1);"
             "INSERT INTO TrimQuestoes (qstCodigo, qstCodigoMestre, qstSeq, qstTexto, qstSubTexto, qstJustTitulo,"
             " qstInicioVigencia, qstFimVigencia) VALUES ('4s', '4', 1, ' As garantias cobrem? ', ' Todas. ', ' Quais? ',"
             " '2001-01-01', '2004-12-01');"
             "INSERT INTO TrimRespostas VALUES ('02003', 20043, '4s', -1, ' Imóveis. ');");
    TDadosImpressao d = prepara("02003", 2, "4");
    QCOMPARE(d.Memo("MarcaLigadas4"), QString("Ligadas"));
    // Related loans C2 and C3: 1000.25 + 50 = 1050.25. The NULL cover of C3 counts as zero, which
    // leaves 900.
    QCOMPARE(d.Memos.at("MTotalLigadas4"), QStringList({"Total Ligadas", "Valor (R$) : 1.050,25", "Valor de cobertura : 900,00"}));
    QCOMPARE(d.Memos.at("MTotalNLigadas4"), QStringList({"Total Não Ligadas", "Valor (R$) : 100,00", "Valor de cobertura : 150,00"}));
    // Both groups together: 1050.25 + 100 = 1150.25 and 900 + 150 = 1050.
    QCOMPARE(d.Memos.at("MTotalGeral4"), QStringList({"Total Geral", "Valor (R$) : 1.150,25", "Valor de cobertura : 1.050,00"}));
    // Text and subtext are trimmed separately and joined by one blank.
    QCOMPARE(d.Memo("SubTexto4"), QString("As garantias cobrem? Todas."));
    QCOMPARE(d.Memo("RespostaSub4"), QString("R : Sim."));
    QCOMPARE(d.Memo("JustificativaSub4"), QString("Imóveis."));
    QCOMPARE(d.Memo("JustTituloSub4"), QString("Quais?"));
    // Questions 3 and 4 have the same set of buffers under their own numbers; preparing 4 must not
    // create those of 3.
    QVERIFY(!d.Memos.count("MTotalLigadas3"));
    vek::report::RowsDataSource q = *d.Consulta("QryRel4");
    QStringList contratos;
    for (q.first(); !q.eof(); q.next())
        contratos << q.value("empContrato").toString();
    // Dropping two rows must leave exactly C1, which proves that there are three rows, that C9 is
    // not among them and that the unrelated loan comes last. The order of C2 and C3 between
    // themselves is left open.
    QCOMPARE(contratos.mid(2), QStringList{"C1"}); // true rows first

    // A "Não" to the sub-question: no justification.
    db->exec("UPDATE TrimRespostas SET resSN = 0 WHERE qstCodigo = '4s'");
    // The result has to be prepared again, since d still holds the texts built from the earlier
    // answer.
    d = prepara("02003", 2, "4");
    QCOMPARE(d.Memo("RespostaSub4"), QString("R : Não."));
    // The text " Imóveis. " is still stored; the answer alone keeps it from being printed.
    QCOMPARE(d.Memo("JustificativaSub4"), QString());
}

// The page queries keep their rows in the order the pages print them.
void TestDadosQuestoes::consultas()
{
    // Walks a prepared query from its first row and collects one column as text, in row order. The
    // result of Consulta() is dereferenced at once, so the name must be that of a query the
    // question prepares.
    auto coluna = [](const TDadosImpressao &d, const QString &consulta, const char *campo) {
        QStringList r;
        vek::report::RowsDataSource q = *d.Consulta(consulta);
        for (q.first(); !q.eof(); q.next())
            r << q.value(campo).toString();
        return r;
    };
    // The guides follow their sequence numbers 1, 2, 3; by name, CSLL would come first.
    QCOMPARE(coluna(prepara("01001", 1, "12"), "QryRel12", "gatGuia"), QStringList({"INSS julho", "IRPJ", "CSLL"}));
    // Linked properties come first, 1 and 3 by code, then the unlinked one, although its code 2
    // lies between them.
    QCOMPARE(coluna(prepara("02002", 2, "15"), "QryRel15", "imoRGI"), QStringList({"111", "333", "222"}));
    // Revenue precedes expense, so "Multas" comes last although its sequence number is 1.
    QCOMPARE(coluna(prepara("06006", 6, "18c"), "QryRel18c", "recConta"), QStringList({"Aluguéis", "Juros", "Multas"}));
    // The fixture makes sure of two branches, but only 31 has an accepted coinsurance, so "Carta
    // Verde" must not show.
    QCOMPARE(coluna(prepara("02002", 2, "9"), "QryRel9", "ramNome"), QStringList({"Automóvel"}));
    const TDadosImpressao c = prepara("06006", 6, "15c");
    QCOMPARE(coluna(c, "QryRelVencidas15c", "oveConta"), QStringList{"7"});
    // The query for amounts falling due must be present even when it has no rows.
    QVERIFY(coluna(c, "QryRelVincendas15c", "oviConta").isEmpty());
}

// Expands to the program's main(). The moc file is included after it because the class with
// Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestDadosQuestoes)
#include "tst_dadosquestoes.moc"
