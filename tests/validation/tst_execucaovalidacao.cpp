// The validation run over a company's month: the rule kinds in their order,
// progress and cancel, failing rules, the switch of the reference, the
// findings and their storage in ERROS with the justifications.
#include "frame/Global.h"
#include "platform/sql/Errors.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/WindowMessage.h"
#include "support/BaseDanificada.h"
#include "support/DialogScript.h"
#include "support/MesExemplo.h"
#include "support/Referencia.h"
#include "support/TestDb.h"
#include "validation/Achados.h"
#include "validation/ArredondaBase.h"
#include "validation/ProcessaValidacao.h"
#include "validation/ProgRegras.h"

#include <QtTest>

namespace {

// Besides the faults of the example month (support/MesExemplo.h): a decrease
// of accumulated premiums in March (rule 115) and a table with dates before
// 1753 (the invalid-date check).
const char *MaisFalhas = R"(
INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) VALUES ('01234', '2009-03-01', 'N', 4027, 50);
CREATE TABLE Sinistros (entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL, mrfMesAno DATE NOT NULL, sinID INTEGER NOT NULL,
  sinDataAviso DATE, sinDataPagamento DATETIME, sinValor REAL, PRIMARY KEY (entCodigo, mrfMesAno, sinID));
INSERT INTO bib_Tabelas (tabNome, tabFixa, tabInsertOrder, tabMensal, tabTrimestral, TABSUPERNORMAL)
  VALUES ('Sinistros', 0, 5000, -1, 0, 0);
INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, quaID, cmpTitulo, cmpObrigatorio, cmpCasasDecimais, cmpReqVg)
  VALUES (9101, 'sinDataAviso', 'Sinistros', 143, 'Data do aviso', 0, NULL, 0),
         (9102, 'sinValor', 'Sinistros', 143, 'Valor do sinistro', 0, 2, 0);
INSERT INTO Sinistros VALUES ('01234', '2009-08-01', 1, '1752-12-31', '1753-01-01', 10.125),
  ('01234', '2009-08-01', 2, '2009-08-03', '1600-05-05 10:00:00', 20), ('01234', '2009-07-01', 3, '1700-01-01', NULL, 1);
)";

// The month a run uses unless a test passes another. It ends neither a quarter nor a year, which
// the periodicity rows of selecao_data rely on.
const QDate Agosto(2009, 8, 1);

using vek::test::descreve;
using vek::test::Execucao;

// A rule row for a test: kind, compiled SQL, texts and the other columns
// given as "COLUMN=value" pairs (SQL literals).
void insereRegra(vek::test::TestDb &db, int regId, const QString &tipo, const QString &sql,
                 const QStringList &outras = {})
{
    // Names and values are parallel lists, so an entry added to one needs its partner in the
    // other. The default validity covers the months these tests run.
    QStringList colunas{"REGID", "REGTIPO", "REGSQLEXP", "REGINICIOVIGENCIA", "REGFIMVIGENCIA"};
    QStringList valores{QString::number(regId), vek::sql::textLiteral(tipo), vek::sql::textLiteral(sql), "'2008-01-01'",
                        "'2100-01-01'"};
    for (const QString &o : outras) {
        // Only the first equals sign separates, so "OPCODIGO='='" splits at position 8 into
        // OPCODIGO and the literal '='.
        const int igual = int(o.indexOf('='));
        const QString coluna = o.left(igual);
        // A column that has a default is overwritten in place, so the INSERT names it once.
        // selecao_data uses this to end a rule's validity early through REGFIMVIGENCIA. The match
        // is case-sensitive, so names must be given in capitals.
        const int existente = int(colunas.indexOf(coluna));
        if (existente >= 0)
            valores[existente] = o.mid(igual + 1);
        else {
            colunas << coluna;
            valores << o.mid(igual + 1);
        }
    }
    // Both places are filled by one call, so a percent sign followed by a digit inside a rule's
    // SQL is not taken for a placeholder.
    db.exec(QStringLiteral("INSERT INTO REGRAS (%1) VALUES (%2)").arg(colunas.join(','), valores.join(',')));
}

// Receives the run's progress messages as the validation window does, and
// can cancel the run when a step's text comes up.
class Receptor : public QObject {
public:
    // Keeps a reference to the module, which therefore has to outlive the receiver.
    explicit Receptor(TdmProcessaValidacao &dm) : dm_(dm) {}
    // Stays -1 until the start message arrives, which tells a run that announced no steps from one
    // that announced zero.
    qintptr Passos = -1;
    QStringList Textos;
    // A counter and not a flag, so an end message sent twice would be noticed.
    int Fins = 0;
    // Must equal the step's text exactly, for example "Regra V de número: 104".
    QString CancelaEm;

    // Messages of the run are consumed here with true; other events go on to QObject.
    bool event(QEvent *e) override
    {
        if (vek::ui::isWindowMessage(e, WM_VALIDACAO_INICIO)) {
            // The cast is valid because the message number was tested just before. The start
            // message carries the number of steps in wParam.
            Passos = static_cast<vek::ui::WindowMessage *>(e)->wParam;
        } else if (vek::ui::isWindowMessage(e, WM_VALIDACAO_PASSO)) {
            // The message itself brings no text: it is read from the module, so it has to be
            // delivered while that step is still the current one.
            Textos << dm_.RegraEmExecucao;
            // Cancelling only sets the flag. The run looks at it at points of its own, so the step
            // that is being announced can still finish.
            if (dm_.RegraEmExecucao == CancelaEm)
                dm_.Cancelado = true;
        } else if (vek::ui::isWindowMessage(e, WM_VALIDACAO_FIM)) {
            ++Fins;
        } else {
            return QObject::event(e);
        }
        return true;
    }

private:
    TdmProcessaValidacao &dm_;
};

// What a programmed rule of this test saw of the run.
struct Visto {
    // The rules below fill this record by position, so a change in the order of the members has to
    // be repeated there.
    QString Empresa, Codigo, EntCodigoParametro;
    QDate Mes;
    quint8 Operacoes = 0;
    double Tolerancia = -1;
    int Mercado = -1;
};
// The rule functions are free functions with no access to the test object, so what they see goes
// into this shared list. init() empties it before each test.
QList<Visto> vistos;

// Reports the negative values of field 995 and then throws, to show that findings made before a
// failure are kept.
void Regra9001(TContextoRegra &r)
{
    // Copies the globals while the run is in progress; after it they hold the caller's reference
    // again.
    vistos << Visto{EmpresaAtual, CodigoEmpresaAtual, ModuloValidacao().ParametrosExecucao.Valor("ENTCODIGO").toString(),
                    MesAnoAtual, OperacoesEmpresa, r.ToleranciaRegraAtual, MercadoAtual};
    // The month expression from MesAnterior is placed into the SQL as text, while the company is
    // bound as a parameter below.
    auto q = r.CriaConsultaRegra("SELECT RAMCODIGO, VDRVALOR FROM VALORESMOVRAMOS WHERE ENTCODIGO = :ENTCODIGO "
                                 "AND MRFMESANO = " + MesAnterior(0, "S", MesAnoAtual) + " AND CMPID = 995 AND VDRVALOR < 0");
    DefineParametro(*q, "ENTCODIGO", CodigoEmpresaAtual, vek::FieldType::String);
    q->exec();
    // The three texts are the same for each row, so they are set once. Pivot, detail and values
    // change inside the loop before each report.
    r.Variaveis.TextoOp1 = "Sinistros ocorridos";
    r.Variaveis.TextoOperador = "deveriam ser maiores ou iguais a";
    r.Variaveis.TextoOp2 = "zero";
    while (q->next()) {
        r.Variaveis.Pivot = q->value(0);
        r.Variaveis.Detalhe = "(Para Ramo " + q->value(0).toString() + ")";
        r.Variaveis.ValorOp1 = q->value(1);
        // Given as formatted text on purpose: a programmed rule may supply a number or a text as a
        // value, and the finding shows "0,00" as written.
        r.Variaveis.ValorOp2 = "0,00";
        r.Reporta();
    }
    throw EVek("Falha depois do primeiro achado");
}
// Registering links the number to the function but runs nothing by itself. A test also has to
// insert a REGRAS row with this number and REGVALIDAPROG='S'.
REGISTRA_REGRA_PROGRAMADA(9001, Regra9001);

// Serves as a probe of the run's reference and as a rule that reports with almost nothing filled
// in.
void Regra9002(TContextoRegra &r)
{
    // The parameter's value is left empty here; only rule 9001 records it.
    vistos << Visto{EmpresaAtual, CodigoEmpresaAtual, {}, MesAnoAtual, OperacoesEmpresa, r.ToleranciaRegraAtual,
                    MercadoAtual};
    // Only label and pivot are set. The missing reason lets regrasProgramadas see which text the
    // run supplies for a conditional rule.
    r.Variaveis.Rotulo = "Quadro 10";
    r.Variaveis.Pivot = "X";
    r.Reporta();
}
REGISTRA_REGRA_PROGRAMADA(9002, Regra9002);

} // namespace

// Each test works on its own database and module, made in init(). The reference, the dialog flag
// and the list of the programmed rules are global, so init() sets them back too; a test that needs
// a different reference changes it before it runs.
class TestExecucaoValidacao : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void mesComFalhas();
    void ordemEProgresso();
    void selecao_data();
    void selecao();
    void toleranciaNasBordas_data();
    void toleranciaNasBordas();
    void limiteDeRetencao_data();
    void limiteDeRetencao();
    void regraComFalha_data();
    void regraComFalha();
    void regraSobrePaginaDanificada();
    void cancelamento();
    void referenciaRestaurada();
    void falhaAntesDasRegras_data();
    void falhaAntesDasRegras();
    void trimestreDaExecucao();
    void regrasProgramadas();
    void camposObrigatorios_data();
    void camposObrigatorios();
    void comandosDe64Campos();
    void localDosCamposObrigatorios();
    void gravaErros();
    void gravaErrosFalhaNoMeio();
    void justificativasDeAchadosIndistintos();

private:
    // Declared before the module, so that even without cleanup() the module, which holds a pointer
    // to the connection, would be destroyed first.
    std::unique_ptr<vek::test::TestDb> db;
    std::unique_ptr<TdmProcessaValidacao> dm;
};

// Sets up the example month with the added faults and a reference that matches it.
void TestExecucaoValidacao::init()
{
    // A new database for each test, since several of them drop or rename parts of the schema, add
    // triggers or damage the file.
    db = std::make_unique<vek::test::TestDb>();
    db->exec(vek::test::MesExemplo);
    db->exec(MaisFalhas);
    dm = std::make_unique<TdmProcessaValidacao>();
    // The module only receives a pointer, so the database has to live at least as long as the
    // module does.
    dm->DefineConexao(&db->connection());
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = Agosto, .Operacoes = 1});
    // A test may leave this flag set, for instance when its run stops with an exception; without
    // the reset the next test's failing rules could open a dialog.
    MostraErrosRegra = false;
    vistos.clear();
}

void TestExecucaoValidacao::cleanup()
{
    // The module goes first because it still points to the connection of the database.
    dm.reset();
    db.reset();
}

// Fixes the complete result of the month: which list each finding lands in, its text, its order
// and its number.
void TestExecucaoValidacao::mesComFalhas()
{
    Execucao e;
    const int total = e.executa(*dm);
    // A failed check inside the lambda leaves only the lambda, not the test, so the three lists
    // are all compared before the test looks at the outcome.
    const auto confere = [](const QStringList &obtidos, const QStringList &esperados) {
        QVERIFY2(obtidos == esperados, qPrintable(vek::test::diferencas(obtidos, esperados)));
    };
    // Value findings show both operands: 1000 against 990 breaks an equality, and 250 against 200
    // breaks a "less than or equal".
    confere(descreve(e.Erros),
             QStringList({"101 [101] 1000 | 990: Total do Ativo igual a Total do Passivo",
                          "106 [14-01] 250 | 200: Prêmios Retidos do ramo menor ou igual a Prêmios Emitidos do ramo "
                          "(Para Ramo Compreensivo Residencial)"}));
    const QString dataInvalida = " está preenchido com data inválida. Este erro deve ser corrigido antes da geração de "
                                 "disquete. (Informação incorreta) | ";
    // The field findings follow the order of the kinds V, S, O, C. Rule 120 appears twice:
    // sinDataAviso has 1752-12-31 in row 1, and sinDataPagamento has a date of 1600 in row 2. The
    // second column has no entry in bib_DefCampos, so its title is empty. The value 1753-01-01 is
    // accepted, and the row of July is outside the month.
    confere(descreve(e.ErrosCampos),
             QStringList({
                 // V without a second operand's text: a field error
                 "107 [107] (Regra 107): Linhas dos mapas demonstrativos com ramo que não consta do cadastro de ramos "
                 "(Informação incorreta) | ",
                 // the invalid-date check, in place of rule 120
                 "120 [120] (Regra 120): Campo 'Data do aviso' do quadro 10 Mapas Demonstrativos" + dataInvalida,
                 "120 [120] (Regra 120): Campo ''" + dataInvalida,
                 // S: March is below January
                 "115 [03/2009] (Regra 115): Valores acumulados no ano não podem diminuir de um mês para o outro "
                 "(Para Mês 03/2009 e para Campo Prêmios Ganhos) (Informação incorreta) | ",
                 // O: out of validity, required without and with a pivot
                 "112 [22A-1504] Ativo Diferido: Em Quadro 22A - Balanço Patrimonial - Ativo/ "
                 "(Campo fora do período de vigência) | 1504",
                 "113 [0-5102] CNPJ: Em Quadro 0 - Dados Cadastrais/ (Campo obrigatório não preenchido) | 5102",
                 "114 [93-09] Prêmios Retidos: Em Quadro 11 - Resultado Líquido de Prêmios Ganhos/"
                 "Grupo: 09, Ramo: Vida em Grupo (Campo obrigatório não preenchido) | 993",
                 "114 [99-12] Prêmios Retidos: Em Quadro 11 - Resultado Líquido de Prêmios Ganhos/"
                 "Grupo: 12, Ramo: 99 (Campo obrigatório não preenchido) | 993",
                 // C
                 "110 [93-09] Prêmios Retidos do ramo com Prêmios Emitidos: (Para Ramo Vida em Grupo) "
                 "(Campo obrigatório não preenchido) | ",
                 "110 [99-12] Prêmios Retidos do ramo com Prêmios Emitidos: (Para Ramo ) "
                 "(Campo obrigatório não preenchido) | ",
                 "111 [93-09] Mapas demonstrativos: (Para Ramo Vida em Grupo) (Há valor negativo informado para o ramo) | ",
                 // a programmed rule: line 99 is not among the lines the company operates
                 "5785 [99] Existem valores inválidos informados: (Para Quadro 2 - , para Campo Prêmios Emitidos, "
                 "para Grupo 12 e para Ramo 99) (Grupo/Ramo não informado em ramos em que opera) | ",
                 // line 93/09 of group 09 without the retention fields of the maps
                 "7107 [ ] Limite de Retenção: Em Mapas Demostrativos - 52 Grupo: 09, Ramo: Vida em Grupo "
                 "(Campo obrigatório não preenchido.) | ",
                 "7107 [ ] Ativo Líquido: Em Mapas Demostrativos - 52 Grupo: 09, Ramo: Vida em Grupo "
                 "(Campo obrigatório não preenchido.) | ",
             }));
    // A rule marked as a warning goes to a list of its own: 1.2 exceeds the allowed 1, but it is
    // no error.
    confere(descreve(e.Avisos),
             QStringList({"104 [104] 1.2 | 1: Sinistralidade retida do mês menor ou igual a 100% dos Prêmios Ganhos do mês"}));
    // Needed because a failure in confere does not end this method. The lines below index into the
    // lists and would read items that may not be there.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(e.Avisos[0].Alerta, QString("W"));
    QVERIFY(e.AvisosCampos.Vazia());
    QVERIFY(e.Mensagens.isEmpty());
    // Set by the invalid-date check, so that a caller can tell this case without searching the
    // findings.
    QVERIFY(dm->DataInvalidaEncontrada);

    // Numbered in list order; value records carry their fields' decimals and keys.
    QList<int> seq;
    // The sequence is gathered in the order Erros, ErrosCampos, Avisos, the order in which the
    // numbers are expected to rise.
    for (const auto &r : e.Erros)
        seq << r->Sequencia;
    for (const auto &r : e.ErrosCampos)
        seq << r->Sequencia;
    seq << e.Avisos[0].Sequencia;
    // An uncancelled run returns the size of its lists together. cancelamento shows a different
    // value for a run that is cut short.
    QCOMPARE(total, e.total());
    QList<int> numeros;
    for (int i = 1; i <= total; ++i)
        numeros << i;
    QCOMPARE(seq, numeros);
    QCOMPARE(e.Erros[1].CasasDecimais, 2);
    // The keys are listed with GRACODIGO first, although the pivot text "14-01" puts the line
    // before the group. Take a key by its name, not by its position.
    QCOMPARE(e.Erros[1].Parametros->Nomes(), QStringList({"GRACODIGO", "RAMCODIGO"}));
    // The lower-case name shows that the look-up ignores case.
    QCOMPARE(e.Erros[1].Parametros->Valor("ramcodigo").toString(), QString("14"));
    // Rule 101 has no key columns. Both an absent parameter list and an empty one are accepted, so
    // code that reads it has to allow for null.
    QVERIFY(!e.Erros[0].Parametros || e.Erros[0].Parametros->Quantidade() == 0);

    // The month's values were rounded to the catalogue's decimals first.
    QCOMPARE(db->connection().scalar("SELECT sinValor FROM Sinistros WHERE sinID = 1").toDouble(), 10.13);
}

// Follows the progress messages of a full run, then of one restricted to a quadro.
void TestExecucaoValidacao::ordemEProgresso()
{
    // An action that removes line 99 before the value rules read the month.
    insereRegra(*db, 9130, "D",
                "DELETE FROM VALORESMOVRAMOS WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO AND RAMCODIGO = '99'");
    Receptor receptor(*dm);
    // The receiver has to be set for each run, because the run drops it when it ends.
    dm->HandleProgresso = &receptor;
    Execucao e;
    e.executa(*dm);

    QStringList arredondamento, regras;
    // The prefix separates the rounding steps from the rule steps, while each group keeps its
    // order of arrival.
    for (const QString &t : receptor.Textos)
        (t.startsWith("Arredondando tabela: ") ? arredondamento : regras) << t;
    QCOMPARE(receptor.Textos.mid(0, arredondamento.size()), arredondamento); // the rounding comes first
    // Each table to be rounded is one step, so this count is part of the total that the start
    // message announces.
    QCOMPARE(arredondamento.size(), ContaTabelasArredondamento(db->connection()));
    // This table exists only through the catalogue rows this test adds, so the rounding takes its
    // tables from the catalogue and not from a fixed list.
    QVERIFY(arredondamento.contains("Arredondando tabela: Sinistros"));
    QStringList esperadas;
    // The programmed rules run among their kinds; those of the plans' quadros
    // (47, 2, 4) do not, as the company runs no pension plans, nor those valid
    // from later months.
    for (const char *r : {"D 9130", "V 101",  "V 102",  "V 103",  "V 104",  "V 105",  "V 106",  "V 107",
                          "V 108",  "V 109",  "V 120",  "V 5247", "V 5618", "V 5619", "V 5627", "V 5650",
                          "V 6861", "V 6862", "V 6863", "V 6867", "V 6877", "V 6878", "V 6879", "V 6880",
                          "V 6881", "V 6882", "V 6883", "V 6884", "V 6885", "V 6886", "V 6887", "V 6888",
                          "V 6889", "V 6890", "V 6891", "V 6892", "V 6893", "V 6894", "V 6895", "V 6896",
                          "V 6897", "V 6898", "V 6899", "V 6900", "V 6901", "V 7010", "V 7032", "V 7045",
                          "V 7113", "V 7114", "V 7116", "V 7117", "S 115",  "O 112",  "O 113",  "O 114",  "C 110",  "C 111",  "C 5562",
                          "C 5564", "C 5621", "C 5624", "C 5628", "C 5629", "C 5630", "C 5632", "C 5778",
                          "C 5785", "C 5786", "C 5806", "C 5851", "C 5987", "C 5989", "C 5991", "C 6557",
                          "C 6562", "C 6642", "C 6643", "C 6718", "C 6719", "C 6720", "C 6721", "C 6722",
                          "C 6729", "C 6730", "C 6751", "C 7071", "C 7107"})
        esperadas << QString("Regra %1 de número: %2").arg(QString(r).left(1), QString(r).mid(2));
    // The order is by kind, D, V, S, O, C, and by rising number within a kind. That is why S 115
    // comes before O 112.
    QVERIFY2(regras == esperadas, qPrintable(vek::test::diferencas(regras, esperadas)));
    // The announced number of steps has to match the messages sent, roundings included, or a
    // progress bar would stop short or overrun.
    QCOMPARE(receptor.Passos, qintptr(receptor.Textos.size()));
    QCOMPARE(receptor.Fins, 1);
    QVERIFY(dm->HandleProgresso.isNull());
    // The action ran before the rules that would have found line 99.
    QVERIFY(!descreve(e.ErrosCampos).join('\n').contains("99-12"));

    // A validation of chosen quadros runs no action.
    receptor.Textos.clear();
    // Set again, since the first run cleared it.
    dm->HandleProgresso = &receptor;
    e.executa(*dm, "143");
    // Guards the next check: with no texts received, the absence of the action would prove
    // nothing.
    QVERIFY(!receptor.Textos.isEmpty());
    QVERIFY(!receptor.Textos.contains("Regra D de número: 9130"));
}

// Each row adds rule 9140 with some columns or further rows changed and says whether a run selects
// it. The rule breaks whenever it runs, so a finding shows that it was selected.
void TestExecucaoValidacao::selecao_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QStringList>("colunas"); // further columns of the rule
    QTest::addColumn<QString>("extra");       // further rows
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("quadros");
    QTest::addColumn<int>("regId");
    QTest::addColumn<bool>("roda");
    QTest::addColumn<QString>("empresa");
    // Months that close a quarter and a year, to set against August.
    const QDate setembro(2009, 9, 1), dezembro(2009, 12, 1);
    QTest::newRow("every month") << "V" << QStringList() << "" << Agosto << "" << 0 << true << "01234";
    // Zero switches the rule off for every month; leaving the column out, as in the row above,
    // lets it run each month.
    QTest::newRow("periodicity 0 never") << "V" << QStringList{"REGPERIODICIDADE=0"} << "" << Agosto << "" << 0 << false << "01234";
    // Three does not fit month 8 but fits month 9, and twelve fits month 12, as the next two rows
    // show.
    QTest::newRow("quarterly in August") << "V" << QStringList{"REGPERIODICIDADE=3"} << "" << Agosto << "" << 0 << false << "01234";
    QTest::newRow("quarterly in September") << "V" << QStringList{"REGPERIODICIDADE=3"} << "" << setembro << "" << 0 << true << "01234";
    QTest::newRow("yearly in December") << "V" << QStringList{"REGPERIODICIDADE=12"} << "" << dezembro << "" << 0 << true << "01234";
    // The exception pairs the rule with a month number without a year, so 8 stands for August of
    // any year.
    QTest::newRow("excepted month") << "V" << QStringList() << "INSERT INTO MesesExcecaoRegras VALUES (9140, 8)" << Agosto
                                    << "" << 0 << false << "01234";
    QTest::newRow("another excepted month") << "V" << QStringList() << "INSERT INTO MesesExcecaoRegras VALUES (9140, 9)"
                                            << Agosto << "" << 0 << true << "01234";
    // The same exception that stops a value rule has no effect on a conditional one. The next row
    // shows the same for the periodicity.
    QTest::newRow("C ignores exceptions") << "C" << QStringList{"REGNUMCHAVESPIVOT=1", "REGNUMCAMPOSPIVOT=1"}
                                          << "INSERT INTO MesesExcecaoRegras VALUES (9140, 8)" << Agosto << "" << 0 << true << "01234";
    QTest::newRow("C has no periodicity") << "C" << QStringList{"REGPERIODICIDADE=0", "REGNUMCHAVESPIVOT=1"} << ""
                                          << Agosto << "" << 0 << true << "01234";
    QTest::newRow("chosen quadro") << "V" << QStringList() << "INSERT INTO QuadrosRegras VALUES (34, 9140)" << Agosto
                                   << "34,35" << 0 << true << "01234";
    QTest::newRow("quadro not chosen") << "V" << QStringList() << "INSERT INTO QuadrosRegras VALUES (34, 9140)" << Agosto
                                       << "35" << 0 << false << "01234";
    // One quadro inside the choice is not enough: the rule also belongs to 143, which was not
    // chosen, so it is left out.
    QTest::newRow("also a quadro not chosen") << "V" << QStringList()
                                              << "INSERT INTO QuadrosRegras VALUES (34, 9140), (143, 9140)" << Agosto
                                              << "34" << 0 << false << "01234";
    // A rule tied to no quadro runs in a full validation but not in a validation of chosen
    // quadros.
    QTest::newRow("without quadros in a choice") << "V" << QStringList() << "" << Agosto << "34" << 0 << false << "01234";
    // Quadro 9001 is valid for market 1 only, while the company is of market 2. One invalid quadro
    // excludes the rule even though its other quadro, 34, is valid.
    QTest::newRow("quadro not valid for the market")
        << "V" << QStringList()
        << "INSERT INTO Quadros (QUAID, QUAORDEM, QUANUM) VALUES (9001, 1, '99');"
           "INSERT INTO QuadrosMercado (QUAID, MERCODIGO, quaInicioVigencia, quaFimVigencia) VALUES (9001, 1, '2001-01-01', '2100-01-01');"
           "INSERT INTO QuadrosRegras VALUES (9001, 9140), (34, 9140)"
        << Agosto << "" << 0 << false << "01234";
    // A company of no market has no valid quadro: only rules without quadros run.
    QTest::newRow("no valid quadros, rule without quadros") << "V" << QStringList() << "" << Agosto << "" << 0 << true
                                                            << "90001";
    // The opposite of the row before: a rule tied to a quadro has nothing valid to run on for this
    // company.
    QTest::newRow("no valid quadros, rule with one")
        << "V" << QStringList() << "INSERT INTO QuadrosRegras VALUES (34, 9140)" << Agosto << "" << 0 << false << "90001";
    QTest::newRow("the rule asked for") << "V" << QStringList() << "" << Agosto << "" << 9140 << true << "01234";
    // Asking for one rule leaves the others out, even those that would otherwise be selected.
    QTest::newRow("another rule asked for") << "V" << QStringList() << "" << Agosto << "" << 101 << false << "01234";
    QTest::newRow("not for this program") << "V" << QStringList{"REGVALIDAVEK='N'"} << "" << Agosto << "" << 0 << false << "01234";
    // The validity ends in July and the run is for August. The value replaces the default end date
    // of insereRegra.
    QTest::newRow("out of its period") << "V" << QStringList{"REGFIMVIGENCIA='2009-07-01'"} << "" << Agosto << "" << 0
                                       << false << "01234";
}

void TestExecucaoValidacao::selecao()
{
    QFETCH(QString, tipo);
    QFETCH(QStringList, colunas);
    QFETCH(QString, extra);
    QFETCH(QDate, mes);
    QFETCH(QString, quadros);
    QFETCH(int, regId);
    QFETCH(bool, roda);
    QFETCH(QString, empresa);
    // A rule that always finds one item when it runs.
    insereRegra(*db, 9140, tipo, "SELECT 1 AS C0, 2 AS C1", QStringList{"OPCODIGO='='", "REGTEXTOOP2='dois'"} + colunas);
    if (!extra.isEmpty())
        db->exec(extra);
    Execucao e;
    e.executa(*dm, quadros, regId, mes, empresa);
    // The two lists are searched because the kind decides where the finding goes: a value rule
    // with a second text gives a value finding, a conditional rule a field finding.
    bool achou = false;
    for (const auto &r : e.Erros)
        achou = achou || r->Regra == 9140;
    for (const auto &r : e.ErrosCampos)
        achou = achou || r->Regra == 9140;
    QCOMPARE(achou, roda);
    // When only this rule is asked for, its finding has to be the whole result, so no other rule
    // and no date check may have added to it.
    if (regId == 9140)
        QCOMPARE(e.total(), 1);
}

// The edge values are halves and quarters, which a double holds exactly, so "at the edge" tests
// the comparison and not a rounding error.
void TestExecucaoValidacao::toleranciaNasBordas_data()
{
    QTest::addColumn<QString>("operador");
    QTest::addColumn<double>("tolerancia");
    QTest::addColumn<QString>("valores"); // the rule's two columns
    QTest::addColumn<bool>("falha");
    // The tolerance widens the limit upwards: 10.4 and 10.5 pass against 10 + 0.5, and 10.75 does
    // not.
    QTest::newRow("<= within") << "<=" << 0.5 << "10.4, 10" << false;
    QTest::newRow("<= at the edge") << "<=" << 0.5 << "10.5, 10" << false;
    QTest::newRow("<= beyond") << "<=" << 0.5 << "10.75, 10" << true;
    // Equality allows the tolerance on either side, so 9.5 and 10.5 both pass against 10.
    QTest::newRow("= at the edge above") << "=" << 0.5 << "10.5, 10" << false;
    QTest::newRow("= at the edge below") << "=" << 0.5 << "9.5, 10" << false;
    QTest::newRow("= beyond") << "=" << 0.5 << "9.25, 10" << true;
    // Here the tolerance lowers the limit: 9.5 still reaches 10 - 0.5, and 9.25 does not.
    QTest::newRow(">= at the edge") << ">=" << 0.5 << "9.5, 10" << false;
    QTest::newRow(">= beyond") << ">=" << 0.5 << "9.25, 10" << true;
    // The comparison stays strict: 10.5 is not below 10 + 0.5, so the edge itself is a finding.
    QTest::newRow("< at the edge") << "<" << 0.5 << "10.5, 10" << true;
    // For "different" the tolerance works the other way round: a distance of 0.25 counts as equal
    // and is a finding, a distance of 0.75 counts as different and passes.
    QTest::newRow("<> within the tolerance") << "<>" << 0.5 << "10.25, 10" << true;
    QTest::newRow("<> beyond it") << "<>" << 0.5 << "10.75, 10" << false;
    QTest::newRow("null counts as zero") << "=" << 0.0 << "NULL, 0" << false;
    // The two values are equal, and still an operator the run does not know gives a finding
    // instead of passing unnoticed.
    QTest::newRow("unknown operator") << "?" << 0.0 << "1, 1" << true;
}

void TestExecucaoValidacao::toleranciaNasBordas()
{
    QFETCH(QString, operador);
    QFETCH(double, tolerancia);
    QFETCH(QString, valores);
    QFETCH(bool, falha);
    // QString::number writes a decimal point whatever the locale, which keeps the tolerance a
    // valid SQL literal.
    insereRegra(*db, 9141, "V", "SELECT " + valores,
                {"OPCODIGO=" + vek::sql::textLiteral(operador), "REGTOLERANCIA=" + QString::number(tolerancia),
                 "REGTEXTOOP1='A'", "REGTEXTOOP2='B'"});
    Execucao e;
    // Only this rule runs and it returns a single row, so the total is 1 when the comparison
    // breaks and 0 when it holds.
    QCOMPARE(e.executa(*dm, {}, 9141), falha ? 1 : 0);
}

// The rule itself is broken in each row, 300 against 100. The rows tell when the limit of three
// months earlier excuses it.
void TestExecucaoValidacao::limiteDeRetencao_data()
{
    QTest::addColumn<int>("regra");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("reducao"); // month of a negative field 1558, or empty
    QTest::addColumn<bool>("falha");
    const QDate maio(2009, 5, 1), junho(2009, 6, 1);
    // Three months before May is February, with a limit of 300. The retained 300 does not exceed
    // it, so there is no finding.
    QTest::newRow("May, the limit of February") << 800 << maio << "" << false;
    QTest::newRow("801 too") << 801 << maio << "" << false;
    // The same data under another number stays a finding: the excuse depends on the rule's number,
    // not on its SQL.
    QTest::newRow("another rule") << 9802 << maio << "" << true;
    // Three months before June is March, whose limit of 100 is below the retained 300 as well.
    QTest::newRow("not in June") << 800 << junho << "" << true;
    // A negative field 1558 inside the window withdraws the excuse. March and January 2009 lie
    // within it for a run of May, December 2008 lies before it.
    QTest::newRow("capital reduced in March") << 800 << maio << "2009-03-01" << true;
    QTest::newRow("capital reduced in January") << 800 << maio << "2009-01-01" << true;
    QTest::newRow("reduction before the window") << 800 << maio << "2008-12-01" << false;
}

void TestExecucaoValidacao::limiteDeRetencao()
{
    QFETCH(int, regra);
    QFETCH(QDate, mes);
    QFETCH(QString, reducao);
    QFETCH(bool, falha);
    // Retained 300 against a limit of 100 in the month; the line's limit
    // three months before May was 300. (Rule SQL is upper-cased whole, texts included.)
    // Rules 800 and 801 are the regulator's, which the run knows by their numbers.
    db->allowRuleIds({800, 801});
    // The two key columns form the pivot "31-05", and the name column supplies the text for the
    // line in the description.
    insereRegra(*db, regra, "V", "SELECT 300 AS C0, 100 AS C1, '31' AS RAMCODIGO, '05' AS GRACODIGO, 'Casco' AS RAMNOME",
                {"OPCODIGO='<='", "REGTEXTOOP1='Retido'", "REGTEXTOOP2='Limite'", "REGNUMCHAVESPIVOT=2",
                 "REGPIVOTLABEL='Ramo'"});
    // Old data: maps of months that have no registration rows here, written
    // without enforcing references.
    db->exec("PRAGMA foreign_keys = OFF;"
             "INSERT INTO ValoresMovRamos VALUES ('01234', '2009-02-01', '31', '05', 2011, 300),"
             "('01234', '2009-03-01', '31', '05', 2011, 100);"
             "PRAGMA foreign_keys = ON;");
    // The value is negative because only a reduction matters; the month alone varies between the
    // rows.
    if (!reducao.isEmpty()) // old data too: field 1558 is not in this catalogue
        db->exec(QString("PRAGMA foreign_keys = OFF;"
                         "INSERT INTO ValoresBalanDemon VALUES ('01234', '%1', 'N', 1558, -5);"
                         "PRAGMA foreign_keys = ON;")
                     .arg(reducao));
    Execucao e;
    QCOMPARE(e.executa(*dm, {}, regra, mes), falha ? 1 : 0);
    if (falha)
        QCOMPARE(descreve(e.Erros), QStringList({QString("%1 [31-05] 300 | 100: Retido menor ou igual a Limite (Para Ramo CASCO)")
                                                     .arg(regra)}));
}

// One failing rule of each kind, with the message the user is expected to see.
void TestExecucaoValidacao::regraComFalha_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("colunas");
    QTest::addColumn<QString>("erro");
    const QString sql = "SELECT * FROM TABELAINEXISTENTE";
    // The message first names the missing table in plain words and then gives the database's own
    // text as a detail.
    const QString tabela = "A tabela TABELAINEXISTENTE não existe na base de dados.\n\nDetalhe: no such table: TABELAINEXISTENTE";
    QTest::newRow("D") << "D" << sql << QStringList() << tabela;
    QTest::newRow("V") << "V" << sql << QStringList{"OPCODIGO='='"} << tabela;
    QTest::newRow("S") << "S" << sql << QStringList() << tabela;
    // The SQL of this kind is a template: the run fills in the two marked places with fields of
    // the table named in TABNOME. The marks have to be there for the failure to come from the
    // missing table.
    QTest::newRow("O") << "O" << "SELECT ^PROJECAO^ FROM TABELAINEXISTENTE T WHERE ^RESTRICOES^"
                       << QStringList{"TABNOME='ValoresBalanDemon'"} << tabela;
    QTest::newRow("C") << "C" << sql << QStringList() << tabela;
    // A failure on a later row is a failure too, not the end of the rows.
    const QString segunda = "SELECT 1 AS C0, CASE WHEN N = 2 THEN ABS(-9223372036854775807 - 1) ELSE 1 END AS C1 "
                            "FROM (SELECT 1 AS N UNION ALL SELECT 2)";
    // The first row is 1 against 1 and passes. In the second, ABS gets the smallest 64-bit
    // integer, whose positive value does not fit, so SQLite fails in the middle of reading. The
    // number is written as a subtraction because its digits alone would be read as a real.
    QTest::newRow("V, second row") << "V" << segunda << QStringList{"OPCODIGO='='"} << vek::sql::userErrorMessage(QStringLiteral("integer overflow"));
    QTest::newRow("S, second row") << "S" << segunda << QStringList() << vek::sql::userErrorMessage(QStringLiteral("integer overflow"));
}

void TestExecucaoValidacao::regraComFalha()
{
    QFETCH(QString, tipo);
    QFETCH(QString, sql);
    QFETCH(QStringList, colunas);
    QFETCH(QString, erro);
    // Taken before the failing rule exists, so the later run can be compared with an undisturbed
    // one.
    const int achados = Execucao().executa(*dm); // the month's, before the rule that fails
    insereRegra(*db, 9150, tipo, sql, colunas);
    // Asks for a dialog on each failing rule; without it the failure only reaches the message
    // list.
    MostraErrosRegra = true;
    vek::test::DialogScript script;
    // Prepared before the run, because the dialog opens while the run is still going on.
    script.message(vek::ui::MessageType::Warning,
                   QString("Regra: 9150(%1)\nApresentou o seguinte erro:\"%2").arg(tipo, erro));
    Execucao e;
    // The other rules still find what they find.
    QCOMPARE(e.executa(*dm), achados);
    // The list holds a short text with kind and number; the cause appears only in the dialog.
    QCOMPARE(e.Mensagens, QStringList({QString("Erro na regra %1 de número 9150").arg(tipo)}));
    // Shows that the dialog did appear: an unused script entry would stay pending.
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QVERIFY(!MostraErrosRegra); // cleared when the conditional rules end

    // Without the flag only the message list hears of it; the list is the
    // caller's and keeps what it held.
    e.executa(*dm);
    QCOMPARE(e.Mensagens.size(), 2);
}

void TestExecucaoValidacao::cancelamento()
{
    // The full count, needed at the end to show that a cancelled run leaves nothing behind for the
    // next one.
    const int achados = Execucao().executa(*dm); // the month's, run to its end
    Receptor receptor(*dm);
    // A step in the middle of the value rules, so there are rules before it, after it and of later
    // kinds.
    receptor.CancelaEm = "Regra V de número: 104";
    dm->HandleProgresso = &receptor;
    // A company other than the one validated, to see that the reference comes back after a cancel
    // as well.
    vek::test::FixaReferencia({.Empresa = "09999", .MesAno = Agosto, .Operacoes = 1});
    Execucao e;
    // The result of a cancelled run is not the size of its lists: 1 is expected here, while Erros,
    // Avisos and ErrosCampos hold one item each.
    QCOMPARE(e.executa(*dm), 1);
    QVERIFY(dm->Cancelado);
    // Rule 104 is finished, the next value rules and the decimals are not;
    // the ordering rules run to their end, the required-field and conditional
    // rules stop at once.
    QCOMPARE(descreve(e.Erros), QStringList({"101 [101] 1000 | 990: Total do Ativo igual a Total do Passivo"}));
    QCOMPARE(e.Erros[0].CasasDecimais, 0);
    QCOMPARE(e.Avisos.Count(), 1);
    QCOMPARE(e.ErrosCampos.Count(), 1);
    QCOMPARE(e.ErrosCampos[0].Regra, 115);
    QVERIFY(!receptor.Textos.contains("Regra O de número: 112"));
    QVERIFY(!receptor.Textos.contains("Regra C de número: 110"));
    // The end message is sent after a cancel too, and only once, so a window waiting for it can
    // close.
    QCOMPARE(receptor.Fins, 1);
    QCOMPARE(EmpresaAtual, QString("09999"));
    QVERIFY(dm->HandleProgresso.isNull());

    // The next run starts afresh.
    QCOMPARE(e.executa(*dm), achados);
    // The run itself resets the flag when it starts; the test does not touch it between the two
    // runs.
    QVERIFY(!dm->Cancelado);
}

// The run replaces the global reference with its own company and month and has to put back what it
// found, on success and on failure.
void TestExecucaoValidacao::referenciaRestaurada()
{
    // The probe rule records the globals from inside the run, the only place where the replaced
    // values can be seen.
    insereRegra(*db, 9002, "C", "", {"REGVALIDAPROG='S'"});
    // Company, month, market and operations all differ from those of the run, so a value that was
    // not replaced or not restored shows up.
    vek::test::FixaReferencia({.Empresa = "09999", .MesAno = QDate(2009, 7, 1), .Mercado = 1, .Operacoes = 8});
    // Fills the execution parameters for the old reference, so that their return can be checked as
    // well.
    dm->DefineParametrosPadrao(EmpresaAtual, nullptr, MesAnoAtual);
    Execucao e;
    e.executa(*dm, {}, 9002);
    QCOMPARE(vistos.size(), 1);
    QCOMPARE(vistos[0].Empresa, QString("01234"));
    QCOMPARE(vistos[0].Codigo, QString("01234"));
    QCOMPARE(vistos[0].Mes, Agosto);
    QCOMPARE(vistos[0].Operacoes, quint8(1));
    QCOMPARE(vistos[0].Mercado, 2); // the run's company's market
    QCOMPARE(EmpresaAtual, QString("09999"));
    QCOMPARE(CodigoEmpresaAtual, QString("09999"));
    QCOMPARE(MesAnoAtual, QDate(2009, 7, 1));
    QCOMPARE(OperacoesEmpresa, quint8(8));
    QCOMPARE(MercadoAtual, 1);
    // The parameters are a second copy of the company beside the globals and have to be restored
    // together with them.
    QCOMPARE(dm->ParametrosExecucao.Valor("ENTCODIGO").toString(), QString("09999"));

    // Also when the run fails outside the rules.
    db->exec("DROP TABLE MesesExcecaoRegras");
    Receptor receptor(*dm);
    dm->HandleProgresso = &receptor;
    // Selecting the rules needs the dropped table. A failure there belongs to no rule, so it
    // reaches the caller as an exception instead of an entry in the message list.
    QVERIFY_THROWS_EXCEPTION(vek::DatabaseError, e.executa(*dm));
    QCOMPARE(EmpresaAtual, QString("09999"));
    QCOMPARE(MesAnoAtual, QDate(2009, 7, 1));
    QCOMPARE(MercadoAtual, 1);
    // The end message goes out even though the run left by an exception.
    QCOMPARE(receptor.Fins, 1);
    QVERIFY(dm->HandleProgresso.isNull());

    // A quadro list that is not a list of numbers changes nothing.
    QVERIFY_THROWS_EXCEPTION(EVekError, e.executa(*dm, "34,x"));
    QCOMPARE(EmpresaAtual, QString("09999"));
}

// A rule that meets a damaged page stops the run, naming the file: no rule
// can be trusted on it, and nothing more is written into it.
void TestExecucaoValidacao::regraSobrePaginaDanificada()
{
    // 500 rows of 200 characters make about 100,000 bytes, more than one database page can hold,
    // so the table has pages of its own to damage.
    db->exec("CREATE TABLE DanoFx (n INTEGER, t TEXT);"
             "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 500) "
             "INSERT INTO DanoFx SELECT i, printf('%0200d', i) FROM s");
    // MAX over the whole table makes the rule read each row, so it cannot miss the damaged page.
    insereRegra(*db, 9160, "V", "SELECT 1 AS C0, MAX(LENGTH(t)) AS C1 FROM DanoFx", {"OPCODIGO='='"});
    // Closed first, so that the file is changed while this connection holds no page of it in
    // memory.
    db->connection().close();
    vek::test::DanificaPaginaDe(db->path(), "DanoFx");
    // With the flag set, an ordinary rule failure would open a dialog. This test scripts none,
    // since the run has to stop with an exception instead.
    MostraErrosRegra = true;
    Execucao e;
    // Caught by hand because the text of the exception is checked, not only its type.
    try {
        e.executa(*dm);
        QFAIL("the run went on over the damaged page");
    } catch (const vek::Exception &erro) {
        // The text has to name the file and contain the stem "danificad", which fits both genders
        // of the Portuguese word.
        QVERIFY2(erro.message().contains(db->path()) && erro.message().contains("danificad"), qPrintable(erro.message()));
    }
    // The damage is not listed as the failure of rule 9160, unlike the failing rules of
    // regraComFalha, after which the run goes on.
    QCOMPARE(e.Mensagens, QStringList());
    try {
        // After the damage was met, a later write through the same connection has to be refused
        // too, even to another table.
        db->connection().execute("DELETE FROM ERROS");
        QFAIL("a write into the damaged file was taken");
    } catch (const vek::Exception &erro) {
        QVERIFY2(erro.message().contains(db->path()), qPrintable(erro.message()));
    }
}

// A run that fails before it selects its rules still ends as every run does:
// the end message, the reference as it was, no progress receiver.
void TestExecucaoValidacao::falhaAntesDasRegras_data()
{
    // Each row breaks a different step ahead of the selection: a list that is not numeric, or a
    // renamed column that makes a look-up query fail.
    QTest::addColumn<QString>("preparo");
    QTest::addColumn<QString>("quadros");
    QTest::newRow("quadro list") << "" << "34,x";
    QTest::newRow("market look-up") << "ALTER TABLE Mercados RENAME COLUMN MERPREFIXO TO MERPREFIXOX" << "";
    QTest::newRow("valid quadros") << "ALTER TABLE QuadrosMercado RENAME COLUMN QUAFIMVIGENCIA TO QUAFIMX" << "";
}

void TestExecucaoValidacao::falhaAntesDasRegras()
{
    QFETCH(QString, preparo);
    QFETCH(QString, quadros);
    // Different from the run's company and month, so that a reference left half replaced would be
    // seen.
    vek::test::FixaReferencia({.Empresa = "09999", .MesAno = QDate(2009, 7, 1), .Operacoes = 8});
    if (!preparo.isEmpty())
        db->exec(preparo);
    Receptor receptor(*dm);
    dm->HandleProgresso = &receptor;
    Execucao e;
    // The base type is expected because the rows fail in different ways: referenciaRestaurada
    // shows EVekError for a bad list and DatabaseError for a failing query.
    QVERIFY_THROWS_EXCEPTION(vek::Exception, e.executa(*dm, quadros));
    QCOMPARE(receptor.Fins, 1);
    QVERIFY(dm->HandleProgresso.isNull());
    QCOMPARE(EmpresaAtual, QString("09999"));
    QCOMPARE(CodigoEmpresaAtual, QString("09999"));
    QCOMPARE(MesAnoAtual, QDate(2009, 7, 1));
    QCOMPARE(OperacoesEmpresa, quint8(8));
}

// The run rounds the quarter of its own month, not that of the reference it replaces.
void TestExecucaoValidacao::trimestreDaExecucao()
{
    // A quarterly table whose key holds year and quarter: 20093 contains August 2009 and 20092
    // contains May. Both rows start at 1.25 in a column with one decimal.
    db->exec("CREATE TABLE Trimestrais (entCodigo VARCHAR(5) COLLATE NOCASE NOT NULL, dtrTrimestre INTEGER NOT NULL, "
             "trmValor REAL, PRIMARY KEY (entCodigo, dtrTrimestre));"
             "INSERT INTO bib_Tabelas (tabNome, tabFixa, tabInsertOrder, tabMensal, tabTrimestral, TABSUPERNORMAL) "
             "VALUES ('Trimestrais', 0, 5001, 0, -1, 0);"
             "INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, cmpCasasDecimais) VALUES "
             "(9301, 'dtrTrimestre', 'Trimestrais', NULL), (9302, 'trmValor', 'Trimestrais', 1);"
             "INSERT INTO Trimestrais VALUES ('01234', 20093, 1.25), ('01234', 20092, 1.25);");
    // May lies in the second quarter. If the rounding used this reference, row 20092 would change
    // in place of row 20093.
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2009, 5, 1), .Operacoes = 1});
    Execucao e;
    e.executa(*dm, {}, 99999); // no such rule: the rounding alone
    const auto valor = [this](int trimestre) {
        return db->connection()
            .scalar(QStringLiteral("SELECT trmValor FROM Trimestrais WHERE dtrTrimestre = %1").arg(trimestre))
            .toDouble();
    };
    // 1.25 is an exact half in a double, and it goes up to 1.3.
    QCOMPARE(valor(20093), 1.3);
    // Unchanged, since its quarter is not that of the run.
    QCOMPARE(valor(20092), 1.25);
}

void TestExecucaoValidacao::regrasProgramadas()
{
    // 9001 as a value rule reports one line and then fails; 9002 as a
    // conditional rule reports with no texts; 9003 has no function.
    insereRegra(*db, 9001, "V", "", {"REGVALIDAPROG='S'", "REGTOLERANCIA=0.5", "REGWARNING='N'"});
    // The SQL is empty because REGVALIDAPROG='S' sends the run to the registered function. The
    // warning mark takes the finding to AvisosCampos instead of ErrosCampos.
    insereRegra(*db, 9002, "C", "", {"REGVALIDAPROG='S'", "REGWARNING='W'"});
    insereRegra(*db, 9003, "V", "", {"REGVALIDAPROG='S'"});
    Execucao e;
    e.executa(*dm, {}, 9001);
    // The finding made before the exception is kept, and the next line shows the failure beside
    // it.
    QCOMPARE(descreve(e.Erros), QStringList({"9001 [93] -10 | 0,00: Sinistros ocorridos deveriam ser maiores ou iguais a "
                                             "zero (Para Ramo 93)"}));
    QCOMPARE(e.Mensagens, QStringList({"Erro na regra V de número 9001"}));
    // A separate run, yet the probe still sees the 0.5 that rule 9001 left, because rule 9002 sets
    // no tolerance of its own.
    e.executa(*dm, {}, 9002);
    // The rule gave no reason, so the run supplied the one for a required field that is not filled
    // in.
    QCOMPARE(descreve(e.AvisosCampos), QStringList({"9002 [X] Quadro 10:  (Campo obrigatório não preenchido) | "}));
    // Field warnings leave this mark empty, whereas the value warning in mesComFalhas carries "W".
    // The list tells that it is a warning, not this field.
    QVERIFY(e.AvisosCampos[0].Alerta.isEmpty());
    // A conditional rule sees the tolerance of the last value rule.
    QCOMPARE(vistos.last().Tolerancia, 0.5);
    // Messages pile up from run to run, so the earlier one has to go before the check for none.
    e.Mensagens.clear();
    // A programmed rule without a registered function is passed over: no finding and no message.
    QCOMPARE(e.executa(*dm, {}, 9003), 0);
    QVERIFY(e.Mensagens.isEmpty());
}

// Rule 112 makes two checks: a field filled outside its validity, and a required field left empty.
// The rows combine the two.
void TestExecucaoValidacao::camposObrigatorios_data()
{
    QTest::addColumn<QString>("mudanca");
    QTest::addColumn<QString>("quadros");
    QTest::addColumn<QStringList>("achados");
    // The number of the quadro and that of the field each occur twice in the text, and one arg
    // call fills both places.
    const QString campo = "112 [%1-%2] %3: Em Quadro %1 - Balanço Patrimonial - %5/ (Campo %4) | %2";
    const QString fora1504 = campo.arg("22A", "1504", "Ativo Diferido", "fora do período de vigência", "Ativo");
    const QString falta1503 = campo.arg("22A", "1503", "Total do Ativo", "obrigatório não preenchido", "Ativo");
    const QString fora1552 = campo.arg("22P", "1552", "Passivo Não Circulante", "fora do período de vigência", "Passivo");
    const QString falta1552 = campo.arg("22P", "1552", "Passivo Não Circulante", "obrigatório não preenchido", "Passivo");
    const QString exige1552 = "UPDATE bib_DefCampos SET cmpObrigatorio = 1 WHERE cmpID = 1552;";
    // The validity starts in September, so in August the field is not valid yet.
    const QString vence1552 = "UPDATE VigenciaCampos SET vgcInicioVigencia = '2009-09-01' WHERE cmpID = 1552;";
    const QString apaga = "DELETE FROM ValoresBalanDemon WHERE cmpID IN (%1);";
    QTest::newRow("as filled") << "" << "" << QStringList{fora1504};
    // A field outside its validity is a finding only when it holds a value; with the value deleted
    // nothing is left to report.
    QTest::newRow("out of validity and empty") << apaga.arg(1504) << "" << QStringList();
    // The out-of-validity finding comes first although 1504 is the higher field number: the order
    // follows the check, not the field.
    QTest::newRow("required and empty") << apaga.arg(1503) << "" << QStringList{fora1504, falta1503};
    // Validity goes before the requirement: a required field that is not valid in the month may
    // stay empty.
    QTest::newRow("required, out of validity, empty") << exige1552 + vence1552 + apaga.arg("1504, 1552") << ""
                                                      << QStringList();
    // Filled, the same field gives one finding for the validity and none for the requirement.
    QTest::newRow("required, out of validity, filled") << exige1552 + vence1552 + apaga.arg(1504) << ""
                                                       << QStringList{fora1552};
    // The exception names quadro 34 and month 8. It silences both checks there, so the usual
    // finding on 1504 disappears as well.
    QTest::newRow("the quadro's excepted month") << apaga.arg(1503) + "INSERT INTO MesesExcecao VALUES (34, 8)" << ""
                                                 << QStringList();
    // 1503 and 1552 are both empty, but only 1552 belongs to the chosen quadro 35; the finding on
    // 1504 stays out for the same reason.
    QTest::newRow("chosen quadro") << exige1552 + apaga.arg("1503, 1552") << "35" << QStringList{falta1552};
}

void TestExecucaoValidacao::camposObrigatorios()
{
    QFETCH(QString, mudanca);
    QFETCH(QString, quadros);
    QFETCH(QStringList, achados);
    if (!mudanca.isEmpty())
        db->exec(mudanca);
    Execucao e;
    e.executa(*dm, quadros, 112);
    QCOMPARE(descreve(e.ErrosCampos), achados);
}

void TestExecucaoValidacao::comandosDe64Campos()
{
    // 129 required fields of quadro 143 give three statements: 64, 64 and 1 field.
    for (int i = 0; i < 129; ++i)
        db->exec(QString("INSERT INTO bib_DefCampos (cmpID, cmpNome, tabNome, quaID, cmpTitulo, cmpObrigatorio) "
                         "VALUES (%1, 'CAMPO%1', 'VALORESMOVRAMOS', 143, 'Campo %1', 1)").arg(20000 + i));
    // Sets the company and month for building the statements outside a run; RestauraContexto below
    // undoes it.
    dm->DefineContexto("01234", Agosto);
    QStringList comandos;
    TListaCamposRegraO obrigatorios, fora;
    // Uses the stored template of rule 114, so the test follows the SQL that a run would expand.
    const QString modelo = db->connection().scalar("SELECT REGSQLEXP FROM REGRAS WHERE REGID = 114").toString();
    // Returns whether there is anything to test. The commands and the two field lists are results,
    // and 143 is given as the valid quadro.
    QVERIFY(dm->MontaSqlObrigatorios(modelo, comandos, obrigatorios, fora, {}, {"143"}, true, "ValoresMovRamos"));
    dm->RestauraContexto();
    // The two lists show how the fields were sorted: all 129 count as required and none as out of
    // its validity.
    QCOMPARE(obrigatorios.size(), 129);
    QCOMPARE(fora.size(), 0);
    QList<int> campos;
    // Each tested field adds one column named ID to its statement, so counting the name counts the
    // fields.
    for (const QString &c : comandos)
        campos << int(c.count(" AS ID"));
    QCOMPARE(campos, QList<int>({64, 64, 1}));
    // Without a valid quadro the table has nothing to test.
    QVERIFY(!dm->MontaSqlObrigatorios(modelo, comandos, obrigatorios, fora, {}, {}, true, "ValoresMovRamos"));
    // The list still held three statements from the first call, so it has to be emptied even when
    // there is nothing to build.
    QVERIFY(comandos.isEmpty());
}

// Each required-field rule of the rule base names, in every finding, the
// quadro its field belongs to, by the number and name of the quadro's row, and
// no other; a finding of a line of business names the line. With every field
// of the catalogue required, the rules find fields of many quadros.
void TestExecucaoValidacao::localDosCamposObrigatorios()
{
    // With every field required, the rules give far more findings than the example month alone
    // would.
    db->exec("UPDATE bib_DefCampos SET cmpObrigatorio = 1");
    vek::sql::Query regras(db->connection(), "SELECT REGID FROM REGRAS WHERE REGTIPO = 'O' ORDER BY REGID");
    regras.exec();
    QList<int> ids;
    // The numbers are collected first, so no run starts while this query is still being read.
    while (regras.next())
        ids << regras.value(0).toInt();
    // The required-field rules these fixtures know, and any a quadro adds.
    QCOMPARE(ids.mid(0, 3), QList<int>({112, 113, 114}));
    const QHash<QString, QString> linhas{{"93-09", "Grupo: 09, Ramo: Vida em Grupo"},
                                         {"31-05", "Grupo: 05, Ramo: Automóvel - Casco"},
                                         {"14-01", "Grupo: 01, Ramo: Compreensivo Residencial"},
                                         {"99-12", "Grupo: 12, Ramo: 99"}};
    for (int regra : ids) {
        Execucao e;
        e.executa(*dm, {}, regra);
        // Without a finding the loop below would check nothing and the test would pass for the
        // wrong reason.
        QVERIFY2(!e.ErrosCampos.Vazia(), qPrintable(QString::number(regra)));
        QSet<QString> quadros;
        for (const auto &r : e.ErrosCampos) {
            // The expected quadro is looked up again from the field of the finding, independently
            // of the text the run built.
            vek::sql::Query q(db->connection(), "SELECT Q.QUANUM, Q.QUANOME FROM BIB_DEFCAMPOS C "
                                                "INNER JOIN QUADROS Q ON Q.QUAID = C.QUAID WHERE C.CMPID = :CMPID");
            q.bind("CMPID", r->CampoErro);
            q.exec();
            QVERIFY(q.next());
            const QString local = "Em Quadro " + q.value(0).toString() + " - " + q.value(1).toString();
            const QString achado = QString("%1 %2: %3").arg(regra).arg(r->CampoErro.toString(), r->Descricao);
            // The description has its place on the first line, split off at the line break.
            // Equality, not mere containment, rules out added text.
            QVERIFY2(r->Descricao.section("\r\n", 0, 0) == local, qPrintable(achado));
            // A single occurrence of the word shows that no second quadro is mentioned further
            // down.
            QVERIFY2(r->Descricao.count("Quadro") == 1, qPrintable(achado));
            // Only this rule has a line of business. A pivot missing from the table compares with
            // "?" and so fails instead of being skipped.
            if (regra == 114)
                QVERIFY2(r->Descricao.section("\r\n", 1) == linhas.value(r->Pivot.toString(), "?"), qPrintable(achado));
            quadros << q.value(0).toString();
        }
        // The maps' table holds fields of several quadros, each named as its own.
        if (regra == 114)
            QVERIFY(quadros.size() > 3);
    }
}

// Stores the findings of two runs and then of none, and checks numbers, stored columns and
// justifications each time.
void TestExecucaoValidacao::gravaErros()
{
    vek::sql::Connection &c = db->connection();
    // A row of another origin, which the three writes have to leave as it is.
    c.execute("INSERT INTO ERROS (ENTCODIGO, MRFMESANO, REGID, ERRORIGEM, ERRSEQ, ERRDESCRICAO) VALUES "
              "('01234', '2009-08-01', 9701, 2, 1, 'estatística')");
    Execucao e;
    e.executa(*dm);
    // The month's items are numbered 1 to n (mesComFalhas); each is stored
    // under the number its record carries.
    const int n = e.total();
    // Gives the number of the finding with this rule and pivot. The other lists contribute 0, so
    // the sum is the number itself, and a finding in no list gives "0".
    const auto numero = [&e](int regra, const QString &pivot) {
        // Generic because the error and warning lists are of different types.
        const auto em = [&](const auto &lista) {
            for (const auto &r : lista)
                if (r->Regra == regra && r->Pivot.toString() == pivot)
                    return r->Sequencia;
            return 0;
        };
        return QString::number(em(e.Erros) + em(e.ErrosCampos) + em(e.Avisos) + em(e.AvisosCampos));
    };
    // A programmed rule may give its values as texts: they are stored as numbers.
    AdicionaErroCruzamento(e.Erros, 5650, "20", TDadosCruzamento{"1.234,50", "0,00", "Bens", "Fundos", {}, "igual a"})
        .Sequencia = n + 1;
    // One call writes the four lists, together with the crossing added by hand.
    dm->GravaErros("01234", e.Erros, Agosto, e.ErrosCampos, e.Avisos, e.AvisosCampos);
    const QString crossing = QString(" FROM ERROS WHERE ERRSEQ = %1 AND REGID = 5650").arg(n + 1);
    // "1.234,50" has to arrive as 1234.5, with the dot as thousands separator and the comma as
    // decimal sign. The factor 10 would make a wrong second value visible.
    QCOMPARE(db->connection().scalar("SELECT ERRVALOROP1 + ERRVALOROP2 * 10" + crossing).toDouble(), 1234.5);
    // The column type alone would not prove it, since SQLite can keep a text in a numeric column;
    // typeof shows what was really stored.
    QCOMPARE(db->connection().scalar("SELECT typeof(ERRVALOROP2)" + crossing).toString(), QString("real"));
    const auto linhas = [&c](const QString &where) {
        vek::sql::Query q(c, "SELECT REGID, ERRORIGEM, ERRSEQ, typeof(ERRVALOROP1), ERRVALOROP2, CMPID, ERRPIVOT, "
                             "ERRDESCRICAO, ERRJUSTIFICATIVA FROM ERROS WHERE " + where + " ORDER BY ERRORIGEM, ERRSEQ");
        q.exec();
        QStringList r;
        while (q.next()) {
            QStringList campos;
            // Null is written out so that it differs from an empty text. The 9 has to match the
            // number of columns selected above.
            for (int i = 0; i < 9; ++i)
                campos << (q.value(i).isNull() ? "null" : q.value(i).toString());
            r << campos.join('|');
        }
        return r;
    };
    const QStringList primeira = linhas("REGID IN (101, 106, 107, 113, 104) AND ERRORIGEM = 1");
    QCOMPARE(primeira, QStringList({
                           "101|1|" + numero(101, "101") + "|real|990|null|101|Total do Ativo igual a Total do Passivo|null",
                           "106|1|" + numero(106, "14-01")
                               + "|real|200|null|14-01|Prêmios Retidos do ramo menor ou igual a Prêmios Emitidos do ramo|null",
                           "107|1|" + numero(107, "107")
                               + "|null|null|null|107|Linhas dos mapas demonstrativos com ramo que não consta do cadastro "
                                 "de ramos (Informação incorreta)|null",
                           "113|1|" + numero(113, "0-5102")
                               + "|null|null|5102|0-5102|Em Quadro 0 - Dados Cadastrais\r\n (Campo obrigatório não preenchido)|null",
                           "104|1|" + numero(104, "104")
                               + "|real|1|null|104|Sinistralidade retida do mês menor ou igual a 100% dos Prêmios "
                                 "Ganhos do mês|null",
                       }));
    QCOMPARE(numero(104, "104"), QString::number(n)); // the warning last
    // The n findings of the run plus the crossing added by hand.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM ERROS WHERE ERRORIGEM = 1").toInt(), n + 1);

    // The user justifies three findings; the next run corrects line 14 and
    // the company's tax number, and finds line 31.
    c.execute("UPDATE ERROS SET ERRJUSTIFICATIVA = 'Ativo conferido' WHERE REGID = 101");
    c.execute("UPDATE ERROS SET ERRJUSTIFICATIVA = 'Linha 14 em revisão' WHERE REGID = 106");
    c.execute("UPDATE ERROS SET ERRJUSTIFICATIVA = 'Ramos novos' WHERE REGID = 110 AND ERRPIVOT = '99-12'");
    c.execute("UPDATE ValoresMovRamos SET vdrValor = 150 WHERE ramCodigo = '14' AND cmpID = 993");
    c.execute("UPDATE ValoresMovRamos SET vdrValor = 600 WHERE ramCodigo = '31' AND cmpID = 993");
    c.execute("UPDATE Entidades SET entCGC = '11222333000181' WHERE mrfMesAno = '2009-08-01'");
    e.executa(*dm);
    // The stored numbers reach n + 1, counting the added crossing, so the new run starts at n + 2.
    QCOMPARE(e.Erros[0].Sequencia, n + 2); // after the stored ones
    dm->GravaErros("01234", e.Erros, Agosto, e.ErrosCampos, e.Avisos, e.AvisosCampos);
    // Justifications are carried over by what the finding is, not by its number: 101 has a new
    // number and keeps its text, 106 for another line starts with null, and of the two findings of
    // rule 110 only 99-12 has one.
    QCOMPARE(linhas("REGID IN (101, 106, 110) AND ERRORIGEM = 1"),
             QStringList({"101|1|" + numero(101, "101") + "|real|990|null|101|Total do Ativo igual a Total do Passivo|Ativo conferido",
                          "106|1|" + numero(106, "31-05")
                              + "|real|500|null|31-05|Prêmios Retidos do ramo menor ou igual a Prêmios Emitidos do ramo|null",
                          "110|1|" + numero(110, "93-09")
                              + "|null|null|null|93-09|(Para Ramo Vida em Grupo) (Campo obrigatório não preenchido)|null",
                          "110|1|" + numero(110, "99-12")
                              + "|null|null|null|99-12|(Para Ramo ) (Campo obrigatório não preenchido)|Ramos novos"}));
    QCOMPARE(numero(101, "101"), QString::number(n + 2));
    // No row may be left under origin 0 once a write is complete.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM ERROS WHERE ERRORIGEM = 0").toInt(), 0);
    // Exactly the findings of the last run: the earlier results are replaced, not added to.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM ERROS WHERE ERRORIGEM = 1").toInt(), e.total());
    QCOMPARE(linhas("ERRORIGEM = 2"), QStringList({"9701|2|1|null|null|null|null|estatística|null"}));

    // A run without findings leaves no results of origin 1.
    TListaRegra vazia, vaziaCampos;
    TListaRegraW vaziaAvisos, vaziaAvisosCampos;
    dm->GravaErros("01234", vazia, Agosto, vaziaCampos, vaziaAvisos, vaziaAvisosCampos);
    // The one row left is the one of origin 2 inserted at the start.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM ERROS").toInt(), 1);
}

// A write that breaks off halfway has to leave the table as it was, with the justification the
// user typed.
void TestExecucaoValidacao::gravaErrosFalhaNoMeio()
{
    vek::sql::Connection &c = db->connection();
    Execucao e;
    e.executa(*dm);
    dm->GravaErros("01234", e.Erros, Agosto, e.ErrosCampos, e.Avisos, e.AvisosCampos);
    c.execute("UPDATE ERROS SET ERRJUSTIFICATIVA = 'Justificado' WHERE REGID = 101");
    // Takes a text copy of the whole table in a fixed order, so one comparison covers each row and
    // column.
    const auto conteudo = [&c] {
        vek::sql::Query q(c, "SELECT * FROM ERROS ORDER BY ERRORIGEM, ERRSEQ");
        q.exec();
        QStringList r;
        while (q.next()) {
            QStringList campos;
            // The number of columns comes from the record, because the query selects whatever
            // columns the table has.
            for (int i = 0; i < q.record().count(); ++i)
                campos << q.value(i).toString();
            r << campos.join('|');
        }
        return r;
    };
    const QStringList antes = conteudo();

    // The field findings' inserts fail after the previous results were parked.
    c.execute("CREATE TRIGGER falha BEFORE INSERT ON ERROS WHEN NEW.REGID = 112 BEGIN SELECT RAISE(ABORT, 'falha'); END");
    e.executa(*dm);
    // The trigger refuses only rule 112, so the failure comes after value findings have been
    // handled, not at the very first insert.
    QVERIFY_THROWS_EXCEPTION(vek::DatabaseError,
                             dm->GravaErros("01234", e.Erros, Agosto, e.ErrosCampos, e.Avisos, e.AvisosCampos));
    // Equal to the copy taken after the justification was typed: neither the old rows nor their
    // texts are lost.
    QCOMPARE(conteudo(), antes);
    // The failed write must also close its transaction, or the next one would start inside it.
    QVERIFY(!c.inTransaction());

    // The next write still finds the justification.
    c.execute("DROP TRIGGER falha");
    // The same lists are written again without a new run, so a failed write can simply be repeated
    // once its cause is gone.
    dm->GravaErros("01234", e.Erros, Agosto, e.ErrosCampos, e.Avisos, e.AvisosCampos);
    QCOMPARE(c.scalar("SELECT ERRJUSTIFICATIVA FROM ERROS WHERE REGID = 101").toString(), QString("Justificado"));
}

// A rule's fields reported without their field or pivot under one
// description are stored alike: each keeps, run after run of the same data,
// the justification typed for it, and one left without stays without.
void TestExecucaoValidacao::justificativasDeAchadosIndistintos()
{
    vek::sql::Connection &c = db->connection();
    // Stores three findings of one rule, numbered from the given start. They share pivot, place
    // and reason and differ only in the title, which the stored row does not show.
    const auto grava = [this](int primeira) {
        TListaRegra erros, campos;
        TListaRegraW avisos, avisosCampos;
        for (const char *titulo : {"Prêmios", "Sinistros", "Despesas"})
            AdicionaErroCampo(campos, 7107, QStringLiteral(" "),
                              TDadosCampo{{}, QString::fromUtf8(titulo), "Em Mapas - Ramo 93", "Campo obrigatório não preenchido."})
                .Sequencia = primeira++;
        dm->GravaErros("01234", erros, Agosto, campos, avisos, avisosCampos);
    };
    grava(1);
    // The first and the third get a text and the middle one none, so a justification that slips by
    // one place would be noticed.
    c.execute("UPDATE ERROS SET ERRJUSTIFICATIVA = 'Prêmios a lançar' WHERE ERRSEQ = 1");
    c.execute("UPDATE ERROS SET ERRJUSTIFICATIVA = 'Despesas a lançar' WHERE ERRSEQ = 3");
    // The same three findings again, now numbered 4 to 6.
    grava(4);
    // Findings that look alike are paired by their order: 1 with 4, 2 with 5, 3 with 6. The dash
    // marks a missing justification, and the sorted inner query fixes the order in which the
    // entries are joined.
    QCOMPARE(c.scalar("SELECT group_concat(ERRSEQ || '=' || IFNULL(ERRJUSTIFICATIVA, '-'), ';') FROM "
                      "(SELECT * FROM ERROS WHERE REGID = 7107 ORDER BY ERRSEQ)").toString(),
             QString("4=Prêmios a lançar;5=-;6=Despesas a lançar"));
}

// Runs with a core application only; the one dialog these tests expect is answered by
// DialogScript.
QTEST_GUILESS_MAIN(TestExecucaoValidacao)
#include "tst_execucaovalidacao.moc"
