// The registration window: which page each entry shows (a table of markets,
// prefixes and months on both sides of each threshold), the titles, the
// policy-key, DPVAT-date and ombudsman-process checks, the DPVAT boxes on a
// company row, and the window as a user drives it: every entry of an insurer,
// a pension entity and a broker, edits stored when a page is left, a failed
// post that returns to its page, the company-type refusal and the corrections
// on loading, retained premiums, the ombudsman process, the list pages, and
// closing.

#include "app/Princ.h"
#include "frame/ConfigValidacao.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVODBGrid.h"
#include "frame/QuadrosVigentes.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/TypingLimit.h"
#include "registry/CadPessoas.h"
#include "registry/DMCad.h"
#include "registry/DadosCadastrais.h"
#include "registry/RegrasDadosCadastrais.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using vek::test::controle;

using vek::test::DialogScript;
using vek::test::typeInto;
using vek::ui::Answer;
using vek::ui::MessageType;
namespace P = PaginasCadastro;

namespace {

// The usual reference month of these tests and the default of abre. It is the first day of a
// month, as in MesesReferencia and mrfMesAno, and campo repeats it as the text '2009-06-01', so
// the two have to change together.
const QDate Junho2009(2009, 6, 1);

// An insurer (market 2), a pension entity (1), a local reinsurer (3), an
// admitted reinsurer (4) and a reinsurance broker (8), in June 2009; the
// insurer also in May.
const char *const Empresas = R"(
    INSERT INTO ListaEntidades (entCodigo, ENTNOME) VALUES ('01234', 'Seguradora'), ('10001', 'Previdência'),
        ('31234', 'Resseguradora Local'), ('41234', 'Resseguradora Admitida'), ('71234', 'Corretora');
    INSERT INTO MesesReferencia VALUES ('2009-05-01'), ('2009-06-01');
    INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, entCGC, entFinsLucrativos, pdeOperSeguros, entpais,
                           entEndereco, entCidade, ufSigla, entCEP, entDPVAT, entOuvDPVAT)
        VALUES ('01234', '2009-05-01', 'Seguradora', '33000167000101', 'C', -1, 29, 'Rua A', 'Rio', 'RJ', '20000000', -1, -1),
               ('01234', '2009-06-01', 'Seguradora', '33000167000101', 'C', -1, 29, 'Rua A', 'Rio', 'RJ', '20000000', -1, 0),
               ('10001', '2009-06-01', 'Previdência', NULL, 'S', 0, 29, 'Rua B', 'Rio', 'RJ', NULL, 0, 0),
               ('31234', '2009-06-01', 'Resseguradora Local', NULL, 'C', -1, 29, 'Rua C', 'Rio', 'RJ', NULL, 0, 0),
               ('41234', '2009-06-01', 'Resseguradora Admitida', NULL, 'C', -1, 29, 'Rua D', 'Londres', NULL, NULL, 0, 0),
               ('71234', '2009-06-01', 'Corretora', NULL, 'C', 0, 29, 'Rua E', 'Rio', 'RJ', NULL, 0, 0);
    INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesNatureza, pesCPFCGC, pesRazaoSocial) VALUES
        ('01234', '2009-06-01', 0, 'J', '33000167000101', 'SEGURADORA'),
        ('01234', '2009-06-01', 1, 'F', '11144477735', 'ANA DIRETORA'),
        ('01234', '2009-06-01', 2, 'F', '52998224725', 'BRUNO PROCURADOR'),
        ('10001', '2009-06-01', 0, 'J', NULL, 'PREVIDENCIA'),
        ('71234', '2009-06-01', 0, 'J', NULL, 'CORRETORA');
)";

// The input side of one row of escolhaDaPagina: the entry asked for and the reference it is asked
// in. The test turns it into a TReferenciaCadastro. The company code and the market are given
// separately because the cases turn on one or the other, and nothing here checks that they agree,
// so a new row has to pair them itself, such as '41234' with 4.
struct Caso {
    int entrada;
    QString empresa;
    int mercado;
    bool seguros;
    QString fins;
    QDate mes;
    // Holds the exceptions and not the valid list: the test starts from every frame of the outline
    // and removes these, so an empty list means that everything is in force.
    QStringList fora; // quadros not valid
};

// Collects the frame numbers of the outline's entries as text, the form in which QuadrosValidos
// holds them. Entries whose Quadro is 0 have no frame and are skipped. A number shared by two
// entries would appear twice, which does no harm because the caller drops frames with removeAll.
QStringList QuadrosDoCadastro()
{
    QStringList q;
    for (int i = 1; i <= EntradasCadastro; ++i)
        if (EntradaCadastro(i).Quadro)
            q << QString::number(EntradaCadastro(i).Quadro);
    return q;
}

} // namespace

// The tests of the rules call the functions directly. The tests of the window start with abre,
// which seeds a database and builds the main window, then call janela to open the form, drive its
// controls by object name, and compare what the form shows with what SQL reads back. Dialogs are
// announced beforehand in a DialogScript, and finished() at the end shows that the announced ones
// came.
class TestDadosCadastrais : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    // --- the rules alone
    void escolhaDaPagina_data();
    void escolhaDaPagina();
    void outlineETitulos();
    void chaveApolice_data();
    void chaveApolice();
    void processoDPVAT_data();
    void processoDPVAT();
    void datasDPVAT_data();
    void datasDPVAT();
    void caixasDPVATNaLinha();

    // --- the window
    void percorreTodasAsEntradas_data();
    void percorreTodasAsEntradas();
    void edicoesGravadasAoSairDaPagina();
    void falhaAoGravarVoltaAPagina();
    void valorRecusadoUmaVezNaPaginaMostrada();
    void trocaDeReferenciaGravaOQueFoiDigitado();
    void tipoDeSociedadeEOperacoes();
    void vidaReverificaAsOutrasJanelas();
    void correcoesAoCarregar();
    void premiosRetidos();
    void caixasDPVATDaTela();
    void desfazerSoDepoisDeUmaMudanca();
    void ouvidoriaDPVAT();
    void processoDPVATRecusadoLevaAEmpresa();
    void listas_data();
    void listas();
    void contatosPorTipo();
    void fechaComDatasDPVATForaDeOrdem();

private:
    void abre(const QString &empresa, QDate mes = Junho2009, const char *extra = nullptr);
    TfrmDadosCadastrais *janela();
    // Goes through the form's own selection, so leaving the current page, with its storing and its
    // possible refusal, happens as part of the call.
    void escolhe(TfrmDadosCadastrais *frm, int entrada) { frm->SelecionaEntrada(entrada); }
    // Reads the company row from the database and not from the form's dataset, which lets a test
    // tell a stored value from one that is still being edited. The column goes into the SELECT as
    // it stands, so an expression such as "entAbRamo || entAbRegiao" works too.
    QVariant campo(const QString &coluna, const QString &empresa = "01234", const QString &mes = "2009-06-01")
    {
        return valor("SELECT " + coluna + " FROM Entidades WHERE entCodigo = '" + empresa + "' AND mrfMesAno = '" + mes
                     + "'");
    }
    int conta(const QString &sql) { return valor(sql).toInt(); }
    // Needs a live fixture: call it, campo or conta after abre and before fx.reset().
    QVariant valor(const QString &sql) { return fx->db().connection().scalar(sql); }
    // Owns the main window and the database of the running test. Pointers obtained from janela or
    // from the data module are dead after a reset, so a test that reopens has to fetch them again.
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

// QtTest runs this after each test function and after each data row, also when a failed check left
// the function early, so every row starts without the previous window or database.
void TestDadosCadastrais::cleanup()
{
    fx.reset();
}

void TestDadosCadastrais::abre(const QString &empresa, QDate mes, const char *extra)
{
    // The new fixture is built before the assignment destroys the old one. A test that opens a
    // second company therefore calls fx.reset() first, or two main windows and their shared
    // globals would exist at the same time.
    fx = std::make_unique<vek::test::MainWindowFixture>(
        [extra](vek::test::TestDb &db) {
            // The common companies go in before the extra SQL, because the extras update these
            // rows or add rows that refer to them.
            db.exec(Empresas);
            if (extra)
                db.exec(extra);
        },
        empresa, mes);
}

// Opens the form by its menu entry, as a user would, and looks it up by object name. The result is
// null when no form of that name exists. Messages shown while the form loads appear inside this
// call, so a script that expects one must be in place before it.
TfrmDadosCadastrais *TestDadosCadastrais::janela()
{
    fx->principal().ItemMenu("Entidades1")->trigger();
    return fx->principal().findChild<TfrmDadosCadastrais *>("frmDadosCadastrais");
}

// --- the rules alone -------------------------------------------------------------------------

void TestDadosCadastrais::escolhaDaPagina_data()
{
    // The values of each row follow this order of columns: the case, the entry really selected,
    // whether it can be validated, the page, and whether the policy-key rows are opened. The entry
    // in the case and the one in the second column differ when a heading is asked for.
    QTest::addColumn<Caso>("caso");
    QTest::addColumn<int>("entrada");
    QTest::addColumn<bool>("valida");
    QTest::addColumn<QString>("pagina");
    QTest::addColumn<bool>("abreChaves");

    const QDate jun09 = Junho2009;
    // Shortens the rows: without further arguments every frame is valid and the company is for
    // profit ('C'). Because fora comes before fins, a row that changes only the latter has to pass
    // {} for the former, as the non-profit rows do.
    auto c = [](int e, const char *empresa, int m, bool s, QDate mes, QStringList fora = {}, const char *fins = "C") {
        return Caso{e, QString::fromLatin1(empresa), m, s, QString::fromLatin1(fins), mes, fora};
    };
    // Lines operated: insurers always, local reinsurers until 10/2008,
    // admitted ones until 08/2008, brokers never; none without insurance.
    QTest::newRow("lines, insurer") << c(4, "01234", 2, true, jun09) << 4 << true << P::Ramos << false;
    QTest::newRow("lines, local 10/2008") << c(4, "31234", 3, true, QDate(2008, 10, 1)) << 4 << true << P::Ramos << false;
    // Validity and page are separate results: from 11/2008 the local reinsurer gets the page that
    // says the entry is not for its market, and yet the entry can still be validated, because its
    // frame is in the valid list.
    QTest::newRow("lines, local 11/2008") << c(4, "31234", 3, true, QDate(2008, 11, 1)) << 4 << true
                                          << P::NaoMercadoAtual << false;
    QTest::newRow("lines, admitted 08/2008") << c(4, "41234", 4, true, QDate(2008, 8, 1)) << 4 << true << P::Ramos
                                             << false;
    QTest::newRow("lines, admitted 09/2008") << c(4, "41234", 4, true, QDate(2008, 9, 1)) << 4 << true
                                             << P::NaoMercadoAtual << false;
    QTest::newRow("lines, broker") << c(4, "71234", 8, true, jun09) << 4 << true << P::NaoDisponCorretoresResseg
                                   << false;
    // A broker without insurance meets two refusals. The broker's page wins over the page about
    // insurance, while the lack of insurance still turns validation off; compare the row before,
    // where the same page comes with validation on.
    QTest::newRow("lines, broker without insurance") << c(4, "71234", 8, false, jun09) << 4 << false
                                                     << P::NaoDisponCorretoresResseg << false;
    // The frame is valid here and the entry still cannot be validated: for entries 4 and 12
    // operating insurance is a condition of its own.
    QTest::newRow("lines, no insurance") << c(4, "10001", 1, false, jun09) << 4 << false << P::Seguros << false;
    QTest::newRow("reinsurers, no insurance") << c(12, "10001", 1, false, jun09) << 12 << false << P::Seguros << false;
    // Headings select their first entry; the charts never validate.
    QTest::newRow("personnel") << c(5, "01234", 2, true, jun09) << 6 << true << P::Administradores << false;
    QTest::newRow("holdings") << c(8, "01234", 2, true, jun09) << 9 << true << P::Acionistas << false;
    QTest::newRow("charts") << c(13, "01234", 2, true, jun09) << 14 << false << P::Empresa << false;
    QTest::newRow("holding chart") << c(15, "01234", 2, true, jun09) << 15 << false << P::Empresa << false;
    // The same non-profit pension entity gets a page of its own for entry 9 but the ordinary
    // shareholders' page for entry 10, so the exception depends on the entry as well as on the
    // company.
    QTest::newRow("shareholders, non-profit pension") << c(9, "10001", 1, false, jun09, {}, "S") << 9 << true
                                                      << P::AcionistasPrevSemLucro << false;
    QTest::newRow("participations, non-profit pension") << c(10, "10001", 1, false, jun09, {}, "S") << 10 << true
                                                        << P::Acionistas << false;
    // Taking frame 10 out of the valid list turns validation off and shows the page about what is
    // in force, although company, market and month are the same as in the "personnel" row.
    QTest::newRow("administrators out of force") << c(6, "01234", 2, true, jun09, {"10"}) << 6 << false << P::Vigencia
                                                 << false;
    // Operations: capitalisation skips the check, brokers never see it, before 2008 it is out of force.
    QTest::newRow("operations 2008") << c(2, "01234", 2, true, QDate(2008, 1, 1)) << 2 << true << P::Operacoes << false;
    // One month before the threshold the page changes but validation stays on: the month decides
    // the page, and the list of valid frames decides the button.
    QTest::newRow("operations 12/2007") << c(2, "01234", 2, true, QDate(2007, 12, 1)) << 2 << true << P::Vigencia
                                        << false;
    QTest::newRow("operations, capitalisation") << c(2, "21234", 6, false, jun09, {"64"}) << 2 << true << P::Operacoes
                                                << false;
    // The reverse of the capitalisation row: here no frame is missing, and the broker is still
    // refused both the page and the validation.
    QTest::newRow("operations, broker") << c(2, "71234", 8, false, jun09) << 2 << false << P::NaoMercadoAtual << false;
    // Policy keys: with insurance from 03/2006; the rows are opened whenever 304 is valid.
    QTest::newRow("keys 02/2006") << c(16, "01234", 2, true, QDate(2006, 2, 1)) << 16 << true << P::Vigencia << true;
    QTest::newRow("keys 03/2006") << c(16, "01234", 2, true, QDate(2006, 3, 1)) << 16 << true << P::ApoliceEndosso
                                  << true;
    // Three results that do not follow one another: no insurance, so the insurance page and no
    // validation, but frame 304 is valid, so the rows are opened all the same.
    QTest::newRow("keys without insurance") << c(16, "10001", 1, false, jun09) << 16 << false << P::Seguros << true;
    // Without frame 304 the rows stay closed, but validation remains on. Entry 16 differs in this
    // from entry 18, where a missing frame turns validation off.
    QTest::newRow("keys not valid, insurer") << c(16, "01234", 2, true, jun09, {"304"}) << 16 << true << P::Vigencia
                                             << false;
    // With the frame missing, the market decides which page explains it: the insurer of the row
    // before is told that it is not in force, the local reinsurer that it is not for its market.
    QTest::newRow("keys not valid, local") << c(16, "31234", 3, true, jun09, {"304"}) << 16 << true
                                           << P::NaoMercadoAtual << false;
    // DPVAT ombudsman: insurers from 07/2007.
    QTest::newRow("ombudsman 06/2007") << c(17, "01234", 2, true, QDate(2007, 6, 1)) << 17 << true << P::Vigencia
                                       << false;
    QTest::newRow("ombudsman 07/2007") << c(17, "01234", 2, true, QDate(2007, 7, 1)) << 17 << true
                                       << P::OuvidoriaDPVAT << false;
    // For a company outside the market the missing frame 305 turns validation off, but the page
    // speaks of the market and not of what is in force.
    QTest::newRow("ombudsman, pension") << c(17, "10001", 1, false, jun09, {"305"}) << 17 << false
                                        << P::NaoMercadoAtual << false;
    // Regions: not for prefixes 3 to 7; from 2008.
    QTest::newRow("regions 12/2007") << c(18, "01234", 2, true, QDate(2007, 12, 1)) << 18 << true << P::Vigencia
                                     << false;
    QTest::newRow("regions 2008") << c(18, "01234", 2, true, QDate(2008, 1, 1)) << 18 << true << P::Regioes << false;
    QTest::newRow("regions not valid") << c(18, "01234", 2, true, jun09, {"308"}) << 18 << false << P::Vigencia
                                       << false;
    QTest::newRow("regions, local") << c(18, "31234", 3, true, jun09) << 18 << true << P::NaoMercadoAtual << false;
    // The reinsurance lists from 04/2008, by prefix.
    QTest::newRow("rating 03/2008") << c(19, "41234", 4, true, QDate(2008, 3, 1)) << 19 << true << P::Vigencia << false;
    QTest::newRow("rating 04/2008") << c(19, "41234", 4, true, QDate(2008, 4, 1)) << 19 << true
                                    << P::RatingRessegAdmitidas << false;
    // In June 2009 the month condition is met, so what this row isolates is the prefix: an insurer
    // gets the market's page, and the missing frame 314 turns validation off.
    QTest::newRow("rating, insurer") << c(19, "01234", 2, true, jun09, {"314"}) << 19 << false << P::NaoMercadoAtual
                                     << false;
    QTest::newRow("accounts, occasional") << c(20, "61234", 7, true, jun09) << 20 << true << P::ContasMoedaEstrangeira
                                          << false;
    QTest::newRow("accounts, capitalisation") << c(20, "21234", 6, false, jun09, {"315"}) << 20 << false
                                              << P::NaoMercadoAtual << false;
    QTest::newRow("representation") << c(21, "41234", 4, true, jun09) << 21 << true << P::Representacao << false;
    // The broker operates no insurance and still gets its page with validation on, so entry 22
    // does not share the insurance condition of entries 4 and 12.
    QTest::newRow("policies, broker") << c(22, "71234", 8, false, jun09) << 22 << true
                                      << P::ApoliceResponsabilidadeCivil << false;
    QTest::newRow("policies, insurer") << c(22, "01234", 2, true, jun09, {"320"}) << 22 << false << P::NaoMercadoAtual
                                       << false;
    // Groups: local reinsurers, admitted ones from 07/2009.
    QTest::newRow("groups, local") << c(23, "31234", 3, true, jun09) << 23 << true << P::GruposEmQueOpera << false;
    // June 2009 is the last month before the threshold for admitted reinsurers. The local
    // reinsurer of the row before already has the page in the same month, so the date applies to
    // prefix 4 alone in this pair.
    QTest::newRow("groups, admitted 06/2009") << c(23, "41234", 4, true, jun09) << 23 << true << P::NaoMercadoAtual
                                              << false;
    QTest::newRow("groups, admitted 07/2009") << c(23, "41234", 4, true, QDate(2009, 7, 1)) << 23 << true
                                              << P::GruposEmQueOpera << false;
}

// Runs the page choice with neither window nor database. percorreTodasAsEntradas relies on this
// table, because it takes its expected values from the same function.
void TestDadosCadastrais::escolhaDaPagina()
{
    QFETCH(Caso, caso);
    QFETCH(int, entrada);
    QFETCH(bool, valida);
    QFETCH(QString, pagina);
    QFETCH(bool, abreChaves);
    TReferenciaCadastro r;
    r.Empresa = caso.empresa;
    r.Mercado = caso.mercado;
    r.Mes = caso.mes;
    r.OperaSeguros = caso.seguros;
    r.FinsLucrativos = caso.fins;
    // Starting from every frame of the outline keeps the rows short and makes a newly added entry
    // valid by default in all the existing cases.
    r.QuadrosValidos = QuadrosDoCadastro();
    for (const QString &q : caso.fora)
        r.QuadrosValidos.removeAll(q);
    const TEscolhaPagina e = EscolhePaginaCadastro(caso.entrada, r);
    QCOMPARE(e.Entrada, entrada);
    QCOMPARE(e.Valida, valida);
    QCOMPARE(e.Pagina, pagina);
    QCOMPARE(e.AbreChaves, abreChaves);
}

void TestDadosCadastrais::outlineETitulos()
{
    // Headings are entries too, numbered together with their children: 5, 8 and 13 are the parents
    // here, and 0 is the answer for an entry at the top level.
    QCOMPARE(PaiEntradaCadastro(7), 5);
    QCOMPARE(PaiEntradaCadastro(10), 8);
    QCOMPARE(PaiEntradaCadastro(15), 13);
    QCOMPARE(PaiEntradaCadastro(16), 0);
    // The comparison is exact, blanks included: the title of entry 7 begins with one blank and
    // ends with two, while that of entry 1 has none at the end.
    QCOMPARE(CabecalhoPaginaCadastro(7, false), QString(" Quadro 1 - Dados Cadastrais - Pessoal - Contatos  "));
    QCOMPARE(CabecalhoPaginaCadastro(1, false), QString(" Quadro 1 - Dados Cadastrais - Cadastro"));
    QCOMPARE(TituloEntradaCadastro(12, false), QString("Operação com Resseguradoras"));
    QCOMPARE(TituloEntradaCadastro(12, true), QString("Operação com Companhias"));
    // The wording changes from reinsurers to companies between August and September 2008. In the
    // tests set in June 2009 the titles therefore come in the companies' form.
    QVERIFY(!ModoCompanhias(QDate(2008, 8, 1)));
    QVERIFY(ModoCompanhias(QDate(2008, 9, 1)));
}

void TestDadosCadastrais::chaveApolice_data()
{
    // Each row gives the names chosen in the six boxes, the position of the box just clicked
    // counted from 0, whether it is the endorsement's key, and the warning, empty when the choice
    // is accepted. A policy key uses five boxes, so its sixth name is left empty.
    QTest::addColumn<QStringList>("nomes");
    QTest::addColumn<int>("clicada");
    QTest::addColumn<bool>("endosso");
    QTest::addColumn<QString>("aviso");
    const QString na = NaoAplicavel;
    QTest::newRow("policy, all different") << QStringList{"Ramo", "Ano", "Produto", "Sucursal", "Número Sequencial", ""}
                                           << 4 << false << "";
    QTest::newRow("policy, 4 and 5 not applicable") << QStringList{"Ramo", "Ano", "Produto", na, na, ""} << 4 << false
                                                    << "";
    // Boxes that do not apply are accepted as one block at the start, as here, or at the end, as
    // in the row before. The next row has them at positions 1 and 3 with "Produto" between them
    // and is refused as a wrong sequence.
    QTest::newRow("policy, 1 and 2 not applicable") << QStringList{na, na, "Produto", "Ano", "Ramo", ""} << 1 << false
                                                    << "";
    QTest::newRow("policy, 2 and 4 not applicable") << QStringList{"Ramo", na, "Produto", na, "Ano", ""} << 3 << false
                                                    << MsgSequenciaIncorreta();
    QTest::newRow("policy, all not applicable") << QStringList{na, na, na, na, na, ""} << 2 << false << "";
    // "Ramo" stands at positions 0 and 2, and the click was on position 2. The two boxes that do
    // not apply also hold equal text, but that is no repetition, as the row before shows with five
    // of them.
    QTest::newRow("policy, repeated") << QStringList{"Ramo", "Ano", "Ramo", na, na, ""} << 2 << false
                                      << MsgInformacaoJaSelecionada;
    // The sixth box takes part in an endorsement's key: "Ano" at position 5 repeats position 1 and
    // is refused.
    QTest::newRow("endorsement, repeated") << QStringList{"Ramo", "Ano", "Produto", "Sucursal", "Número do Endosso", "Ano"}
                                           << 5 << true << MsgInformacaoJaSelecionada;
    QTest::newRow("endorsement, repeated not applicable") << QStringList{"Ramo", "Ano", "Produto", "Sucursal", na, na}
                                                          << 5 << true << "";
    // Positions 2 and 5 do not apply, with "Sucursal" and "Produto" between them, so the sequence
    // is broken although no name is repeated.
    QTest::newRow("endorsement, gap") << QStringList{"Ramo", "Ano", na, "Sucursal", "Produto", na} << 2 << true
                                      << MsgSequenciaIncorreta();
    QTest::newRow("endorsement, first only") << QStringList{na, "Ramo", "Ano", "Produto", "Sucursal", "Dígito"} << 0
                                             << true << "";
}

void TestDadosCadastrais::chaveApolice()
{
    QFETCH(QStringList, nomes);
    QFETCH(int, clicada);
    QFETCH(bool, endosso);
    QFETCH(QString, aviso);
    QCOMPARE(ValidaChaveApolice(nomes, clicada, endosso), aviso);
}

void TestDadosCadastrais::processoDPVAT_data()
{
    // The three values are texts as the screen gives them, the date included, so an empty date and
    // an impossible one can be told from a good one. Each row spoils one value, which leaves the
    // order of the checks untested.
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("carta");
    QTest::addColumn<QString>("falha");
    const QString numero = "Campo obrigatório com preenchimento inválido: \"Processo KERVO Nº\".";
    const QString data = "Campo obrigatório com data inválida: \"Data\".";
    const QString carta = "Campo obrigatório com preenchimento inválido: \"Carta Gabinete\".";
    QTest::newRow("complete") << "15414.000123/2008-11" << "10/03/2008" << "12345/08" << "";
    // What a masked edit holds when nothing was typed: the separators stay and the digits are
    // blanks, so testing for an empty string would not find it.
    QTest::newRow("empty number") << "     .      /    -  " << "10/03/2008" << "12345/08" << numero;
    QTest::newRow("number with a letter") << "15414.0001A3/2008-11" << "10/03/2008" << "12345/08" << numero;
    // This text has 20 characters, as many as "15414.000123/2008-11", so a check of the length
    // alone would accept it; the separators must stand in their places.
    QTest::newRow("number without separators") << "15414000123200811000" << "10/03/2008" << "12345/08" << numero;
    QTest::newRow("no date") << "15414.000123/2008-11" << "" << "12345/08" << data;
    // The text has the right shape, but 31 February does not exist, so it has to be read as a
    // calendar date to be refused.
    QTest::newRow("impossible date") << "15414.000123/2008-11" << "31/02/2008" << "12345/08" << data;
    QTest::newRow("empty letter") << "15414.000123/2008-11" << "10/03/2008" << "     /  " << carta;
    // With its blanks this has the same eight characters as "12345/08"; each position needs a
    // digit.
    QTest::newRow("half a letter") << "15414.000123/2008-11" << "10/03/2008" << "123  /08" << carta;
}

void TestDadosCadastrais::processoDPVAT()
{
    QFETCH(QString, numero);
    QFETCH(QString, data);
    QFETCH(QString, carta);
    QFETCH(QString, falha);
    QCOMPARE(VerificaProcessoDPVAT(numero, data, carta), falha);
}

void TestDadosCadastrais::datasDPVAT_data()
{
    QTest::addColumn<QDate>("entrada");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("saida");
    QTest::addColumn<QString>("falha");
    // Three dates in rising order, d1 before d2 before d3, so each row shows its fault by the
    // order in which they are passed.
    const QDate d1(2008, 1, 10), d2(2008, 2, 10), d3(2008, 3, 10);
    QTest::newRow("in order") << d1 << d2 << d3 << "";
    // The messages say "menor", but equal dates are accepted: only a later date before an earlier
    // one is refused.
    QTest::newRow("equal dates pass") << d1 << d1 << d1 << "";
    QTest::newRow("none") << QDate() << QDate() << QDate() << "";
    QTest::newRow("start before entry") << d2 << d1 << d3
                                        << "A Data de Entrada do Convênio DPVAT tem que ser menor que a Data de Início do "
                                           "Processo Kervo";
    // With no start date the entry is compared directly with the exit, so a missing date in the
    // middle does not hide a wrong order at the two ends.
    QTest::newRow("exit before entry") << d2 << QDate() << d1
                                       << "A Data de Entrada do Convênio DPVAT tem que ser menor que a Data de Saída do "
                                          "Processo Kervo";
    // Without an entry date the remaining pair is still checked. Each of the three pairs has its
    // own message, and a pair with a missing date is passed over.
    QTest::newRow("exit before start") << QDate() << d3 << d2
                                       << "A Data de Início do Convênio DPVAT tem que ser menor que a Data de Saída do "
                                          "Processo Kervo";
}

void TestDadosCadastrais::datasDPVAT()
{
    QFETCH(QDate, entrada);
    QFETCH(QDate, inicio);
    QFETCH(QDate, saida);
    QFETCH(QString, falha);
    QCOMPARE(VerificaDatasDPVAT(entrada, inicio, saida), falha);
}

void TestDadosCadastrais::caixasDPVATNaLinha()
{
    // Works on a plain dataset over one company row, without a form, to check what the two boxes
    // do to the row itself. caixasDPVATDaTela checks the same boxes through the window.
    vek::test::TestDb db;
    db.exec(Empresas);
    // There is no WHERE, so every company row gets the dates, the process and the letter; the
    // dataset below opens the insurer's June row alone.
    db.exec("UPDATE Entidades SET entDataEntradaDPVAT = '2008-01-01', entDataInicioDPVAT = '2008-02-01', "
            "entDataSaidaDPVAT = '2009-01-01', entProcessoDPVAT = '15414.000123/2008-11', entCarta = '12345/08'");
    vek::data::DataSet e(db.connection(), "SELECT * FROM Entidades WHERE entCodigo = '01234' AND mrfMesAno = '2009-06-01'");
    e.open();
    auto texto = [&e](const char *c) { return e.fieldByName(c).asString(); };

    // The term replaces the process and drops the letter.
    MarcaTermoDPVAT(e, true, true);
    // The term is kept in the same column as the process number, so the process typed before is
    // overwritten and the text of the column is what tells the two apart.
    QCOMPARE(texto("entProcessoDPVAT"), TermoAdesaoConvenio);
    QVERIFY(e.fieldByName("entCarta").isNull());
    // Trailing blanks do not matter when the term is recognised, so a value padded by its column
    // still counts.
    QVERIFY(TermoAdesao(texto("entProcessoDPVAT") + "  "));
    // Unchecking it while DPVAT stays empties the process and the letter.
    MarcaTermoDPVAT(e, false, true);
    QVERIFY(e.fieldByName("entProcessoDPVAT").isNull());
    // Closes the edit that the calls above opened, so the next part starts from a stored row.
    e.post();

    // Unchecking DPVAT empties the dates too; checking it again brings nothing back.
    MarcaDPVAT(e, false);
    e.post();
    // Read by SQL to show that the 0 reached the table, and not just the dataset's buffer.
    QCOMPARE(db.connection().scalar("SELECT entDPVAT FROM Entidades WHERE entCodigo = '01234' AND mrfMesAno = '2009-06-01'")
                 .toInt(),
             0);
    for (const char *c : {"entDataEntradaDPVAT", "entDataInicioDPVAT", "entDataSaidaDPVAT", "entProcessoDPVAT", "entCarta"})
        QVERIFY2(e.fieldByName(c).isNull(), c);
    MarcaDPVAT(e, true);
    e.post();
    QVERIFY(e.fieldByName("entDPVAT").asBoolean());
    QVERIFY(e.fieldByName("entDataEntradaDPVAT").isNull());
    // Unchecking the term without DPVAT changes nothing.
    MarcaTermoDPVAT(e, false, false);
    // The row was posted just before, so a call that touched any field would have put it back into
    // edit; that it is not editing shows that nothing was written.
    QVERIFY(!e.isEditing());

    // The address abroad: another country, or a company of prefix 4 in Brazil.
    QVERIFY(!EnderecoEstrangeiro(QVariant(), "01234"));
    // 29 is the country of the seeded companies. A missing country, in the check before, counts as
    // this one and not as abroad.
    QVERIFY(!EnderecoEstrangeiro(29, "01234"));
    // With the same country 29 the prefix alone decides here: '41234' has an address abroad and
    // '01234' does not.
    QVERIFY(EnderecoEstrangeiro(29, "41234"));
    QVERIFY(EnderecoEstrangeiro(30, "01234"));
}

// --- the window ------------------------------------------------------------------------------

void TestDadosCadastrais::percorreTodasAsEntradas_data()
{
    QTest::addColumn<QString>("empresa");
    QTest::newRow("insurer") << "01234";
    QTest::newRow("pension entity") << "10001";
    QTest::newRow("broker") << "71234";
}

// Every entry shows a page with its title, without a message, and the busy
// state ends each time.
void TestDadosCadastrais::percorreTodasAsEntradas()
{
    QFETCH(QString, empresa);
    abre(empresa);
    // No dialog is announced, so the test expects the whole walk to pass without one.
    DialogScript script;
    TfrmDadosCadastrais *frm = janela();
    QVERIFY(frm);
    QCOMPARE(frm->EntradaSelecionada(), 1);
    QCOMPARE(frm->PaginaMostrada(), P::Cadastro);
    for (int i = 1; i <= EntradasCadastro; ++i) {
        frm->SelecionaEntrada(i);
        // The expected page is computed from the same globals and the same row that the window
        // uses, inside the loop so that it follows changes made on the way. The braces fill the
        // fields by position: bit 1 of OperacoesEmpresa is the insurance flag, followed by the
        // flag stored in the row, so a new field in TReferenciaCadastro has to be added here in
        // its place.
        const TEscolhaPagina esperada = EscolhePaginaCadastro(i, TReferenciaCadastro{
            EmpresaAtual, MesAnoAtual, MercadoAtual, (OperacoesEmpresa & 1) != 0,
            frm->dm->tblEntidades->fieldByName("pdeOperSeguros").asBoolean(),
            frm->dm->tblEntidades->fieldByName("entFinsLucrativos").asString(), QuadrosValidos});
        // Compared with the entry in the answer and not with i, because selecting a heading moves
        // on to a child: 5 ends on 6, 8 on 9 and 13 on 14.
        QCOMPARE(frm->EntradaSelecionada(), esperada.Entrada);
        // An empty page name means that the rule names no page for the entry, so there is nothing
        // to compare.
        if (!esperada.Pagina.isEmpty())
            QCOMPARE(frm->PaginaMostrada(), esperada.Pagina);
        QCOMPARE(controle<QPushButton>(frm, "btnValidar")->isEnabled(), esperada.Valida);
        QCOMPARE(controle<QLabel>(frm, "pnlNomePagina")->text(),
                 CabecalhoPaginaCadastro(esperada.Entrada, ModoCompanhias(MesAnoAtual)));
        // Checked after every entry, because a state left on by one change of page would otherwise
        // be hidden by the next.
        QVERIFY(!AmpulhetaLigada());
        QVERIFY(!TfrmDadosCadastrais::TrocandoPagina);
    }
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// What is typed on a page is in the database once the page is left: the
// company row, the regions (with the next id over the whole table) and the
// policy keys (new rows with the default component).
void TestDadosCadastrais::edicoesGravadasAoSairDaPagina()
{
    // Another company already holds region id 4. The insurer has no region row, so its new row
    // must get 5, which shows that the id is counted over the whole table and not by company.
    abre("01234", Junho2009, "INSERT INTO Regioes (entcodigo, mrfmesano, rgoID) VALUES ('41234', '2009-06-01', 4);");
    DialogScript script;
    TfrmDadosCadastrais *frm = janela();
    typeInto(controle<vek::data::DBEdit>(frm, "txtRua"), "Rua Nova 10");
    // District, city and letter take 20 characters; the area code has its mask.
    typeInto(controle<vek::data::DBEdit>(frm, "txtBairro"), "Jardim das Laranjeiras Novas");
    typeInto(controle<vek::data::DBEdit>(frm, "txtCidade"), "Sao Joao do Meriti de Cima");
    controle<vek::data::DBEdit>(frm, "txtDDD")->setFocus();
    // In a masked edit the typed digits go in from the cursor, so it is put at the start to fill
    // the three blanks of the area code from the first.
    controle<vek::data::DBEdit>(frm, "txtDDD")->setCursorPosition(0);
    QCOMPARE(controle<vek::data::DBEdit>(frm, "txtDDD")->displayText(), QString("(___)"));
    QTest::keyClicks(controle<vek::data::DBEdit>(frm, "txtDDD"), "021");
    QCOMPARE(vek::ui::typingLimit(controle<vek::data::DBEdit>(frm, "txtCarta")), 20);
    // The row is posted by leaving entry 1; the checks that follow read the database and would
    // still find the old address without this step.
    escolhe(frm, 3);
    QCOMPARE(campo("entEndereco").toString(), QString("Rua Nova 10"));
    // The text typed has more than 20 characters, and the edit stops at the twentieth: "Jardim das
    // Laranjeiras Novas" ends after "Laranjeir". The city is cut in the same way.
    QCOMPARE(campo("entBairro").toString(), QString("Jardim das Laranjeir"));
    QCOMPARE(campo("entCidade").toString(), QString("Sao Joao do Meriti d"));
    // The parentheses belong to the mask on the screen and are not stored: three digits reach the
    // column.
    QCOMPARE(campo("entDDD").toString(), QString("021"));

    typeInto(controle<vek::data::DBEdit>(frm, "txtQtdFuncionarios"), "250");
    // Selects the accountant by key, so the column receives 1, the pesID of 'ANA DIRETORA', and
    // not the name.
    vek::test::chooseKey(controle<vek::data::DBLookupComboBox>(frm, "cmbContador"), frm->dm->sqlPessoas, "pesID", 1);
    typeInto(controle<vek::data::DBEdit>(frm, "txtContadorReg"), "CRC123");
    escolhe(frm, 2);
    QCOMPARE(frm->PaginaMostrada(), P::Operacoes);
    QCOMPARE(campo("pdeQtdFuncionarios").toInt(), 250);
    QCOMPARE(campo("pesIDContador").toInt(), 1);
    QCOMPARE(campo("pdeNumRegContador").toString(), QString("CRC123"));

    controle<vek::data::DBCheckBox>(frm, "chkOperCorretora")->click();
    escolhe(frm, 18);
    // True is stored as -1 in these flag columns, and false as 0; tests that compare with 1 would
    // fail.
    QCOMPARE(campo("pdeOperCorretor").toInt(), -1);
    QCOMPARE(frm->PaginaMostrada(), P::Regioes);
    QCOMPARE(controle<QLineEdit>(frm, "edtRegNumProcesso")->displayText(), QString("_____.______/____-__"));
    controle<vek::data::DBCheckBox>(frm, "chkRegiao3")->click();
    // The digits are typed without separators and the mask puts them in: 15414000123200811 becomes
    // 15414.000123/2008-11, the form found in the table below.
    typeInto(controle<QLineEdit>(frm, "edtRegNumProcesso"), "15414000123200811");
    escolhe(frm, 16);
    // The four columns are joined so that one comparison covers them: id 5, region 3 checked,
    // region 1 not touched but stored as 0, and the process. In SQL a null would make the whole
    // text null, so this also shows that region 1 was given a value.
    QCOMPARE(valor("SELECT rgoID || ';' || rgoRegiao3 || ';' || rgoRegiao1 || ';' || rgoNumProcesso FROM Regioes "
                   "WHERE entcodigo = '01234'")
                 .toString(),
             QString("5;-1;0;15414.000123/2008-11"));

    QCOMPARE(frm->PaginaMostrada(), P::ApoliceEndosso);
    // The form fills a new key with the component that does not apply, so the user has to choose
    // just the boxes in use.
    QCOMPARE(controle<vek::data::DBLookupComboBox>(frm, "DBLBox2")->currentText(), NaoAplicavel);
    vek::test::chooseKey(controle<vek::data::DBLookupComboBox>(frm, "DBLBox1"), frm->dm->qryCmpChaveApoliceA, "ccaid",
                         1);
    escolhe(frm, 1);
    // "0:177-" reads as type 0, first component 1 as chosen, second and fifth 7, the default shown
    // as not applicable, and "-" for a sixth that is null. A stored endorsement would add a second
    // group after a blank.
    QCOMPARE(valor("SELECT group_concat(chpTipoReg || ':' || ccaid1 || ccaid2 || ccaid5 || ifnull(ccaid6, '-'), ' ') "
                   "FROM (SELECT * FROM ChaveApolice WHERE entcodigo = '01234' ORDER BY chpTipoReg)")
                 .toString(),
             QString("0:177-")); // the endorsement's key, left as it came, is not stored
    QVERIFY2(script.finished(), qPrintable(script.pending()));

    // Opened again, the window shows what was stored.
    QPointer<TfrmDadosCadastrais> aberta = frm;
    // Closing destroys the form later, from the event loop, so the test waits for the guarded
    // pointer to become null before it opens the form again; otherwise janela could find the old
    // one.
    controle<QPushButton>(frm, "btnSair")->click();
    QTRY_VERIFY(aberta.isNull());
    frm = janela();
    QCOMPARE(controle<vek::data::DBEdit>(frm, "txtRua")->text(), QString("Rua Nova 10"));
    escolhe(frm, 18);
    QVERIFY(controle<vek::data::DBCheckBox>(frm, "chkRegiao3")->isChecked());
    QCOMPARE(controle<QLineEdit>(frm, "edtRegNumProcesso")->text(), QString("15414.000123/2008-11"));
    escolhe(frm, 16);
    QCOMPARE(controle<vek::data::DBLookupComboBox>(frm, "DBLBox1")->currentText(), QString("Ramo"));
}

void TestDadosCadastrais::falhaAoGravarVoltaAPagina()
{
    // Raises the field's setting in bib_DefCampos so that an empty address is an error, which
    // gives the test a post that is bound to fail.
    abre("01234", Junho2009, "UPDATE bib_DefCampos SET cmpObrigatorio = 2 WHERE cmpNome = 'entEndereco';");
    TfrmDadosCadastrais *frm = janela();
    typeInto(controle<vek::data::DBEdit>(frm, "txtRua"), "");
    {
        // In its own block so that this script ends before the next one is created further down.
        DialogScript script;
        script.message(MessageType::Error, "O campo 'Rua' deve ter um valor.");
        escolhe(frm, 3);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // The outline, the visible page, the page number and the title all have to go back together;
    // if one stayed on entry 3, the form would save or label the wrong page afterwards.
    QCOMPARE(frm->EntradaSelecionada(), 1);
    QCOMPARE(frm->PaginaMostrada(), P::Cadastro);
    QCOMPARE(frm->PaginaAtual, 1);
    QCOMPARE(controle<QLabel>(frm, "pnlNomePagina")->text(), CabecalhoPaginaCadastro(1, true));
    // The refused row left the table as it was seeded.
    QCOMPARE(campo("entEndereco").toString(), QString("Rua A"));
    QVERIFY(!AmpulhetaLigada());
    QVERIFY(!TfrmDadosCadastrais::TrocandoPagina);

    DialogScript script;
    typeInto(controle<vek::data::DBEdit>(frm, "txtRua"), "Rua B");
    escolhe(frm, 3);
    QCOMPARE(frm->PaginaMostrada(), P::DadosBasicos);
    QCOMPARE(campo("entEndereco").toString(), QString("Rua B"));

    // A new reference: the edit that cannot be stored is reported and
    // dropped, and the window shows the new month.
    escolhe(frm, 1);
    typeInto(controle<vek::data::DBEdit>(frm, "txtRua"), "");
    script.message(MessageType::Error, "O campo 'Rua' deve ter um valor.");
    // Unlike a change of page, a change of reference cannot keep the user on the failed edit,
    // since the window moves to another row; the emptied street is reported and given up.
    fx->principal().DefineReferencia("01234", QDate(2009, 5, 1));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    QCOMPARE(controle<vek::data::DBEdit>(frm, "txtRua")->text(), QString("Rua A"));
    // June keeps "Rua B", stored by the last successful change of page: neither the emptied text
    // nor May's "Rua A" was written over it.
    QCOMPARE(campo("entEndereco").toString(), QString("Rua B"));
}

// A number the field cannot hold, left by Tab, is refused and takes the focus
// back selected; a click on another entry leaves it again and saves the page:
// the refusal is shown once for the click, and the outline stays on the page
// shown (the click delivered as the desktop does: press, the box running the
// event loop, release). The correction typed over it is stored.
void TestDadosCadastrais::valorRecusadoUmaVezNaPaginaMostrada()
{
    abre("01234");
    TfrmDadosCadastrais *frm = janela();
    escolhe(frm, 3);
    QCOMPARE(frm->PaginaMostrada(), P::DadosBasicos);
    auto *arvore = controle<QTreeWidget>(frm, "outPaginas");
    QTreeWidgetItem *mostrado = arvore->currentItem();
    QTreeWidgetItem *operacoes = nullptr;
    // Each outline item carries its entry number in Qt::UserRole, so entry 2 is found by number
    // and not by a title that depends on the month.
    for (QTreeWidgetItemIterator it(arvore); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == 2)
            operacoes = *it;
    QVERIFY(operacoes);
    // Uses a real click on the tree's viewport and not SelecionaEntrada, because the fault under
    // test depends on the order of focus loss, message box and mouse release. The item is scrolled
    // into view first, so that its rectangle lies where a click can reach it.
    const auto clica = [arvore](QTreeWidgetItem *item) {
        arvore->scrollToItem(item);
        vek::test::deliverClick(arvore->viewport(), arvore->visualItemRect(item).center());
    };
    auto *capital = controle<vek::data::DBEdit>(frm, "txtCapitalSocial");
    // Twenty nines are more than the capital field can hold. The text fits the edit and is refused
    // when the edit passes it to the field.
    const QString noves(20, QLatin1Char('9'));
    const QString recusa = "O valor '" + noves + "' excede o tamanho do campo";
    {
        DialogScript script;
        script.onScreen().message(MessageType::Error, recusa);
        typeInto(capital, noves);
        QTest::keyClick(capital, Qt::Key_Tab);
        // Gives the event loop time to deliver what was posted by the refusal, such as the focus
        // going back to the edit, before it is checked.
        QTest::qWait(20);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QVERIFY(capital->hasFocus());
    QCOMPARE(capital->selectedText(), noves);
    {
        DialogScript script;
        // One message is announced for a click that has two reasons to refuse: the edit loses the
        // focus and the page is saved.
        script.onScreen().message(MessageType::Error, recusa);
        clica(operacoes);
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(frm->PaginaMostrada(), P::DadosBasicos);
    // The current item and the selection are separate states of a QTreeWidget, so both are
    // checked; the click on entry 2 must leave neither of them there.
    QCOMPARE(arvore->currentItem(), mostrado);
    QCOMPARE(arvore->selectedItems(), QList<QTreeWidgetItem *>{mostrado});
    QVERIFY(capital->hasFocus());
    QCOMPARE(capital->selectedText(), noves);

    DialogScript script;
    // The refused text is still selected, so this one key replaces the twenty nines and the field
    // becomes 5.
    QTest::keyClicks(capital, "5");
    clica(operacoes);
    QCOMPARE(frm->PaginaMostrada(), P::Operacoes);
    QCOMPARE(arvore->selectedItems(), QList<QTreeWidgetItem *>{operacoes});
    QCOMPARE(campo("pdeValorCapitalSocial").toDouble(), 5.0);
}

void TestDadosCadastrais::trocaDeReferenciaGravaOQueFoiDigitado()
{
    abre("01234");
    DialogScript script;
    TfrmDadosCadastrais *frm = janela();
    escolhe(frm, 3);
    typeInto(controle<vek::data::DBEdit>(frm, "txtQtdFuncionarios"), "77");
    // The typed number has not been stored by a change of page; the change of reference has to
    // post it to June before it reads May.
    fx->principal().DefineReferencia("01234", QDate(2009, 5, 1));
    QCOMPARE(campo("pdeQtdFuncionarios").toInt(), 77);
    // The number must not follow the user to the new month, where the column was empty and has to
    // stay so.
    QVERIFY(campo("pdeQtdFuncionarios", "01234", "2009-05-01").isNull());
    QCOMPARE(frm->EntradaSelecionada(), 3);
    QCOMPARE(frm->PaginaMostrada(), P::DadosBasicos);
    QCOMPARE(controle<vek::data::DBEdit>(frm, "txtQtdFuncionarios")->text(), QString());
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// "Sem fins lucrativos" is refused while the company has shareholders; the
// operation boxes rebuild the menus, and with them what the pages allow.
void TestDadosCadastrais::tipoDeSociedadeEOperacoes()
{
    abre("10001");
    TfrmDadosCadastrais *frm = janela();
    QVERIFY(controle<vek::data::DBRadioGroup>(frm, "pnlTipoSociedade")->isEnabled());
    // Added after the form is open: had the shareholder been there on loading, the form would have
    // corrected the company to 'C' at once, as correcoesAoCarregar shows.
    fx->db().exec("INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, pesIDParticipada, tpoid) "
                  "VALUES ('10001', '2009-06-01', 0, 0, 3)");
    // Button 0 stands for 'C' and button 1 for 'S'. The seeded company is 'S', so it is first
    // moved to 'C', which is allowed, to make the click on button 1 a real change.
    controle<vek::data::DBRadioGroup>(frm, "pnlTipoSociedade")->button(0)->click();
    // Lets the work that the click left in the event queue run before the next script and click.
    QCoreApplication::processEvents();
    {
        DialogScript script;
        script.message(MessageType::Confirmation, MsgSemFinsComAcionistas);
        controle<vek::data::DBRadioGroup>(frm, "pnlTipoSociedade")->button(1)->click();
        QTRY_VERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // The refusal has to undo both sides: the field goes back to 'C', and the button that shows it
    // is checked again.
    QCOMPARE(frm->dm->tblEntidades->fieldByName("entFinsLucrativos").asString(), QString("C"));
    QVERIFY(controle<vek::data::DBRadioGroup>(frm, "pnlTipoSociedade")->button(0)->isChecked());

    DialogScript script;
    fx->db().exec("DELETE FROM ParticipacoesAcionarias");
    controle<vek::data::DBRadioGroup>(frm, "pnlTipoSociedade")->button(1)->click();
    QCoreApplication::processEvents();
    escolhe(frm, 9);
    QCOMPARE(frm->PaginaMostrada(), P::AcionistasPrevSemLucro);
    QCOMPARE(campo("entFinsLucrativos", "10001").toString(), QString("S"));
    // Without profit the capital is the constitution fund.
    QVERIFY(controle<vek::data::DBEdit>(frm, "txtCapitalSocial")->dataField().isEmpty());
    // One column serves two edits: without profit the capital's edit is detached and the fund's
    // edit is bound to pdeValorCapitalSocial, so the two do not write the same field together.
    QCOMPARE(controle<vek::data::DBEdit>(frm, "txtFundoConst")->dataField(), QString("pdeValorCapitalSocial"));
    QVERIFY(!controle<QGroupBox>(frm, "pnlAcoes")->isEnabled());
    // The first window has to be gone before abre builds the next one, and frm is invalid from
    // here until it is assigned again.
    fx.reset();

    // A local reinsurer without insurance sees no reinsurers' page until it
    // says it operates insurance.
    abre("31234", Junho2009, "UPDATE Entidades SET pdeOperSeguros = 0 WHERE entCodigo = '31234';");
    frm = janela();
    escolhe(frm, 12);
    QCOMPARE(frm->PaginaMostrada(), P::Seguros);
    QVERIFY(!controle<QPushButton>(frm, "btnValidar")->isEnabled());
    escolhe(frm, 2);
    QVERIFY(controle<vek::data::DBCheckBox>(frm, "chkOperSeguros")->isEnabled());
    QVERIFY(!controle<vek::data::DBCheckBox>(frm, "chkOperVida")->isEnabled());
    controle<vek::data::DBCheckBox>(frm, "chkOperSeguros")->click();
    // The global flag changes with the click, before the row is stored; the choice of page for
    // entry 12 depends on it.
    QVERIFY(OperacoesEmpresa & 1);
    escolhe(frm, 12);
    QCOMPARE(frm->PaginaMostrada(), P::Resseguradoras);
    QVERIFY(controle<QPushButton>(frm, "btnValidar")->isEnabled());
    // The flag was posted when entry 2 was left for entry 12, with -1 for true.
    QCOMPARE(campo("pdeOperSeguros", "31234").toInt(), -1);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// "Operou com vida" makes every other open window load again; this one
// keeps what is being edited.
void TestDadosCadastrais::vidaReverificaAsOutrasJanelas()
{
    abre("01234");
    DialogScript script;
    // Opens a second window of the application first, to have one that can be seen to load again.
    AbreCadPessoas();
    auto *pessoas = fx->principal().findChild<TfrmCadPessoas *>("frmCadPessoas");
    QVERIFY(pessoas);
    const int antes = pessoas->sqlCadastro->recordCount();
    TfrmDadosCadastrais *frm = janela();
    escolhe(frm, 2);
    // Written behind the application's back by SQL, so the people's list shows it only if its
    // query is run again: its count then rises by exactly one.
    fx->db().exec("INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesNatureza, pesRazaoSocial) "
                  "VALUES ('01234', '2009-06-01', 9, 'F', 'NOVA PESSOA')");
    controle<vek::data::DBCheckBox>(frm, "chkOperVida")->click();
    QCOMPARE(pessoas->sqlCadastro->recordCount(), antes + 1);
    // Had this form loaded again like the others, the click on the box itself would have been lost
    // with the edit.
    QVERIFY(frm->dm->tblEntidades->isEditing());
    QVERIFY(!frm->RecargaSuspensa);
    // Bit 8 of OperacoesEmpresa stands for life, as bit 1 does for insurance.
    QVERIFY(OperacoesEmpresa & 8);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

void TestDadosCadastrais::correcoesAoCarregar()
{
    {
        // The seeded pension entity is 'S', and a shareholder row contradicts that, so the form
        // has something to correct when it loads.
        abre("10001", Junho2009,
             "INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, pesIDParticipada, tpoid) "
             "VALUES ('10001', '2009-06-01', 0, 0, 3);");
        DialogScript script;
        script.message(MessageType::Warning, MsgFinsLucrativosCorrigido);
        janela();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        // The correction is already in the table, with no page left and no button pressed.
        QCOMPARE(campo("entFinsLucrativos", "10001").toString(), QString("C"));
        fx.reset();
    }
    // Any other market is "com fins lucrativos".
    abre("31234", Junho2009, "UPDATE Entidades SET entFinsLucrativos = 'S' WHERE entCodigo = '31234';");
    DialogScript script;
    janela();
    // Corrected without a message, unlike the pension entity: the script announces none.
    QCOMPARE(campo("entFinsLucrativos", "31234").toString(), QString("C"));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

void TestDadosCadastrais::premiosRetidos()
{
    // Two rows belong to the open company and month, and the third to another company and month.
    // The third has to survive the deletion.
    abre("31234", Junho2009,
         "INSERT INTO PremiosSinistrosRetidos (psrId, entCodigo, mrfMesAno) VALUES (1, '31234', '2009-06-01'), "
         "(2, '31234', '2009-06-01'), (1, '01234', '2009-05-01');");
    DialogScript script;
    TfrmDadosCadastrais *frm = janela();
    escolhe(frm, 3);
    QVERIFY(controle<QComboBox>(frm, "CbRamo")->isEnabled());
    // QComboBox emits activated for a choice by the user and not for setCurrentIndex, so the
    // signal is sent by hand. Index 0 is the yes that is stored as 'S'.
    const auto escolheSim = [frm](QComboBox *caixa) {
        caixa->setCurrentIndex(0);
        emit caixa->activated(0);
    };
    script.message(MessageType::Confirmation, "Os Registros do Q91", Answer::No);
    escolheSim(controle<QComboBox>(frm, "CbRamo"));
    // The answer was No, so the two June rows and the other company's row are still there.
    QCOMPARE(conta("SELECT COUNT(*) FROM PremiosSinistrosRetidos"), 3);
    // Declining puts the stored answer back and writes it ("N" for none).
    QCOMPARE(frm->dm->tblEntidades->fieldByName("entAbRamo").asString(), QString("N"));
    QCOMPARE(controle<QComboBox>(frm, "CbRamo")->currentIndex(), 1);

    script.message(MessageType::Confirmation, "Os Registros do Q91", Answer::Yes);
    escolheSim(controle<QComboBox>(frm, "CbRegiao"));
    QCOMPARE(conta("SELECT COUNT(*) FROM PremiosSinistrosRetidos WHERE mrfMesAno = '2009-06-01'"), 0);
    QCOMPARE(conta("SELECT COUNT(*) FROM PremiosSinistrosRetidos"), 1);
    escolheSim(controle<QComboBox>(frm, "CbRamo")); // nothing left to ask about
    escolhe(frm, 1);
    // Both answers were stored when entry 3 was left: 'S' for the lines, asked again with nothing
    // to delete, and 'S' for the regions.
    QCOMPARE(campo("entAbRamo || entAbRegiao", "31234").toString(), QString("SS"));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

void TestDadosCadastrais::caixasDPVATDaTela()
{
    abre("01234", Junho2009,
         "UPDATE Entidades SET entDataEntradaDPVAT = '2008-01-01', entProcessoDPVAT = '15414.000123/2008-11', "
         "entCarta = '123' WHERE entCodigo = '01234';");
    DialogScript script;
    TfrmDadosCadastrais *frm = janela();
    QVERIFY(controle<QGroupBox>(frm, "grpDPVAT")->isEnabled());
    QVERIFY(controle<QCheckBox>(frm, "CbDPVAT")->isChecked());
    QVERIFY(!controle<QCheckBox>(frm, "cbTermo")->isChecked());
    QVERIFY(!controle<TKERVODBDateEdit>(frm, "SDBDataEntradaDPVAT")->isReadOnly());

    controle<QCheckBox>(frm, "cbTermo")->click();
    // The process edit and its label serve the term as well, since both are kept in
    // entProcessoDPVAT.
    QCOMPARE(controle<QLabel>(frm, "lblNumProcesso")->text(), QString("Termo:"));
    QCOMPARE(controle<vek::data::DBEdit>(frm, "txtNumProcesso")->text(), TermoAdesaoConvenio);
    QVERIFY(!controle<vek::data::DBEdit>(frm, "txtCarta")->isEnabled());

    // The term depends on DPVAT: unchecking this box also unchecks and disables the other, and
    // empties the dates in the row.
    controle<QCheckBox>(frm, "CbDPVAT")->click();
    QVERIFY(!controle<QCheckBox>(frm, "cbTermo")->isChecked());
    QVERIFY(!controle<QCheckBox>(frm, "cbTermo")->isEnabled());
    QVERIFY(!controle<TKERVODBDateEdit>(frm, "SDBDataEntradaDPVAT")->isEnabled());
    QVERIFY(frm->dm->tblEntidades->fieldByName("entDataEntradaDPVAT").isNull());

    // "Desfazer" brings the row and the boxes back.
    controle<QPushButton>(frm, "btnCancel2")->click();
    // None of the clicks has been stored yet, so cancelling the edit restores the row as seeded;
    // the boxes, which are plain check boxes, have to be set again from it.
    QVERIFY(controle<QCheckBox>(frm, "CbDPVAT")->isChecked());
    QCOMPARE(controle<vek::data::DBEdit>(frm, "txtNumProcesso")->text(), QString("15414.000123/2008-11"));
    QCOMPARE(frm->dm->tblEntidades->fieldByName("entDataEntradaDPVAT").asDate(), QDate(2008, 1, 1));

    // A country abroad takes the state away and opens the foreign fields.
    vek::test::chooseKey(controle<vek::data::DBLookupComboBox>(frm, "dblkcbbentpais"), frm->dm->qrycdspaises, "paisID",
                         12);
    QVERIFY(!controle<vek::data::DBLookupComboBox>(frm, "cmbUF")->isEnabled());
    QVERIFY(controle<vek::data::DBEdit>(frm, "txtDDI")->isEnabled());
    // The state and the postal code are emptied in the row itself, so no value of the old address
    // is stored for a company abroad.
    QVERIFY(frm->dm->tblEntidades->fieldByName("ufSigla").isNull());
    QVERIFY(frm->dm->tblEntidades->fieldByName("entCEP").isNull());
    vek::test::chooseKey(controle<vek::data::DBLookupComboBox>(frm, "dblkcbbentpais"), frm->dm->qrycdspaises, "paisID",
                         29);
    QVERIFY(controle<vek::data::DBLookupComboBox>(frm, "cmbUF")->isEnabled());
    QVERIFY(!controle<vek::data::DBEdit>(frm, "txtDDI")->isEnabled());
    QVERIFY2(script.finished(), qPrintable(script.pending()));
    fx.reset();

    // Only insurers have the DPVAT box.
    abre("31234");
    // The old form went with the fixture, so the pointer is fetched again.
    frm = janela();
    QVERIFY(!controle<QGroupBox>(frm, "grpDPVAT")->isEnabled());
}

// "Desfazer" has something to take back only after a change: disabled on
// every page as the window opens, enabled by what is typed, disabled again
// once the change is taken back.
void TestDadosCadastrais::desfazerSoDepoisDeUmaMudanca()
{
    abre("01234");
    DialogScript script;
    TfrmDadosCadastrais *frm = janela();
    const QStringList botoes{"btnCancel1", "btnCancel2", "btnCancel3", "BtnDesfazer3", "btnCancelRegioes"};
    for (int i = 1; i <= EntradasCadastro; ++i) {
        escolhe(frm, i);
        // A page may have none of these buttons, and isVisible leaves out those of hidden pages.
        // Walking through the entries shows each page in turn, so each button is checked while a
        // user could see it.
        for (const QString &nome : botoes)
            if (auto *b = frm->findChild<QPushButton *>(nome); b && b->isVisible())
                QVERIFY2(!b->isEnabled(), qPrintable(QString("%1 na entrada %2").arg(nome).arg(i)));
    }
    escolhe(frm, 1);
    auto *portaria = controle<vek::data::DBEdit>(frm, "txtNumPortaria");
    auto *desfazer = controle<QPushButton>(frm, "btnCancel2");
    // The text is noted before typing so that the test does not depend on what the seeded row
    // holds.
    const QString antes = portaria->text();
    portaria->setFocus();
    QTest::keyClicks(portaria, "9");
    QVERIFY(desfazer->isEnabled());
    desfazer->click();
    QCOMPARE(portaria->text(), antes);
    QVERIFY(!desfazer->isEnabled());
    // A process number that is no column of the row counts as well.
    escolhe(frm, 18);
    QCOMPARE(frm->PaginaMostrada(), P::Regioes);
    auto *processo = controle<QLineEdit>(frm, "edtRegNumProcesso");
    auto *desfazRegioes = controle<QPushButton>(frm, "btnCancelRegioes");
    QVERIFY(!desfazRegioes->isEnabled());
    processo->setFocus();
    // Selecting first makes the typed digit replace what is there, so the edit changes whether it
    // was empty or not.
    processo->selectAll();
    QTest::keyClicks(processo, "1");
    QVERIFY(desfazRegioes->isEnabled());
    desfazRegioes->click();
    QVERIFY(!desfazRegioes->isEnabled());
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// The ombudsman process is checked before it is stored; it belongs to the
// company, and goes only when no month keeps the ombudsman and the user agrees.
void TestDadosCadastrais::ouvidoriaDPVAT()
{
    abre("01234");
    TfrmDadosCadastrais *frm = janela();
    // Presses the button with a script of its own, so each step accounts for its own dialogs. A
    // failed check inside a lambda leaves the lambda and not the test, but QtTest still records
    // the failure.
    const auto valida = [this, frm](const std::function<void(DialogScript &)> &roteiro) {
        DialogScript script;
        roteiro(script);
        controle<QPushButton>(frm, "btnValidar")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    };
    // A successful save leads to the validation's own dialog, which is rejected here, so the test
    // ends there and no validation is run. Where it is scripted, its appearance is also the sign
    // that the save went through.
    const auto aceita = [](DialogScript &s) { s.dialog("frmConfigValidacao", [](QDialog *d) { d->reject(); }); };
    const QString processos = "SELECT COUNT(*) FROM ProcessosKervo WHERE entCodigo = '01234' AND tprID = 2";

    escolhe(frm, 17);
    QCOMPARE(frm->PaginaMostrada(), P::OuvidoriaDPVAT);
    QVERIFY(!controle<QCheckBox>(frm, "CbOuvDPVAT")->isChecked());
    QVERIFY(!controle<QLineEdit>(frm, "edtNumProcesso")->isEnabled());
    controle<QCheckBox>(frm, "CbOuvDPVAT")->click();
    QVERIFY(controle<QLineEdit>(frm, "edtNumProcesso")->isEnabled());
    QCOMPARE(frm->dm->QrydadosOuvidor->recordCount(), 1);
    // Leaving the page with an empty process raises no message. The check belongs to btnValidar,
    // which is pressed from entry 1 so that the form has to bring the user back to entry 17.
    escolhe(frm, 1);
    valida([](DialogScript &s) {
        s.message(MessageType::Error, "Campo obrigatório com preenchimento inválido: \"Processo KERVO Nº\".");
    });
    QCOMPARE(frm->PaginaMostrada(), P::OuvidoriaDPVAT);
    QCOMPARE(frm->EntradaSelecionada(), 17);
    // A process that fails the check must leave nothing in the table.
    QCOMPARE(conta(processos), 0);

    typeInto(controle<QLineEdit>(frm, "edtNumProcesso"), "15414000123200811");
    typeInto(controle<QLineEdit>(frm, "edtCartaGab"), "1234508");
    controle<vek::ui::DateEdit>(frm, "dteDataRec")->setDate(QDate(2008, 3, 10));
    valida(aceita);
    // The typed digits are stored with the separators of the masks: 1234508 as 12345/08. The row
    // gets id 1, the first in the empty table.
    QCOMPARE(valor("SELECT prcNumProcesso || ' ' || prcCartaGabinete || ' ' || date(prcDataProcesso) || ' ' || prcID "
                   "FROM ProcessosKervo WHERE tprID = 2")
                 .toString(),
             QString("15414.000123/2008-11 12345/08 2008-03-10 1"));
    // Stored again, the same row changes.
    typeInto(controle<QLineEdit>(frm, "edtCartaGab"), "5432108");
    valida(aceita);
    QCOMPARE(conta(processos), 1);
    QCOMPARE(valor("SELECT prcCartaGabinete FROM ProcessosKervo").toString(), QString("54321/08"));

    // May keeps the ombudsman: unchecking June keeps the process.
    controle<QCheckBox>(frm, "CbOuvDPVAT")->click();
    QVERIFY(!controle<QLineEdit>(frm, "edtNumProcesso")->isEnabled());
    // The query behind the page's ombudsman data is closed when the box is unchecked; it was open
    // with one row while it was checked.
    QCOMPARE(frm->dm->QrydadosOuvidor->isActive(), false);
    valida(aceita);
    QCOMPARE(campo("entOuvDPVAT").toInt(), 0);
    // May was seeded with the ombudsman and June without it, so one month still needs the process
    // and no question is asked.
    QCOMPARE(conta(processos), 1);
    // With no month left, the user is asked.
    fx->db().exec("UPDATE Entidades SET entOuvDPVAT = 0 WHERE mrfMesAno = '2009-05-01'");
    // May is now 0 as well. Declining keeps the process, and the save goes on to the validation
    // dialog all the same.
    valida([&](DialogScript &s) {
        s.message(MessageType::Confirmation, MsgExclusaoProcessoDPVAT, Answer::No);
        aceita(s);
    });
    QCOMPARE(conta(processos), 1);
    // The question comes again at the next save, because the process is still there and no month
    // uses it; this time the row is deleted.
    valida([&](DialogScript &s) {
        s.message(MessageType::Confirmation, MsgExclusaoProcessoDPVAT, Answer::Yes);
        aceita(s);
    });
    QCOMPARE(conta(processos), 0);
}

// The company's row and its DPVAT process are stored together: a refused
// process leaves the row as typed and unstored; the retry stores both.
void TestDadosCadastrais::processoDPVATRecusadoLevaAEmpresa()
{
    // The trigger makes the database refuse the insert of the process, while the company's own row
    // would be accepted; the test needs a failure in the second of two writes.
    abre("01234", Junho2009, "CREATE TRIGGER falha BEFORE INSERT ON ProcessosKervo BEGIN SELECT RAISE(ABORT, 'falha'); END;");
    TfrmDadosCadastrais *frm = janela();
    escolhe(frm, 17);
    controle<QCheckBox>(frm, "CbOuvDPVAT")->click();
    typeInto(controle<QLineEdit>(frm, "edtNumProcesso"), "15414000123200811");
    typeInto(controle<QLineEdit>(frm, "edtCartaGab"), "1234508");
    controle<vek::ui::DateEdit>(frm, "dteDataRec")->setDate(QDate(2008, 3, 10));
    {
        DialogScript script;
        script.message(MessageType::Error, "A base de dados recusou a operação.");
        controle<QPushButton>(frm, "btnValidar")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // The new flag is not in the table although that row had no fault, so the failure of the
    // process took the company's update back with it.
    QCOMPARE(campo("entOuvDPVAT").toInt(), 0);
    // The edit has to stay open with the typed value, or the retry below would have nothing left
    // to store.
    QVERIFY(frm->dm->tblEntidades->isEditing());
    QCOMPARE(frm->dm->tblEntidades->fieldByName("entOuvDPVAT").asBoolean(), true);
    fx->db().exec("DROP TRIGGER falha");
    {
        // The button is pressed again without typing anything: the values kept by the form are
        // enough for the second try.
        DialogScript script;
        script.dialog("frmConfigValidacao", [](QDialog *d) { d->reject(); });
        controle<QPushButton>(frm, "btnValidar")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    QCOMPARE(campo("entOuvDPVAT").toInt(), -1);
    QCOMPARE(conta("SELECT COUNT(*) FROM ProcessosKervo WHERE entCodigo = '01234' AND tprID = 2"), 1);
}

void TestDadosCadastrais::listas_data()
{
    // The last column is the number of rows seeded for the company in June 2009, and it has to
    // match the SQL in listas. The frame is the object name of the list on the page.
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<int>("entrada");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<int>("linhas");
    QTest::newRow("administrators") << "01234" << 6 << "FrameFiltroCadastro2" << "Diretores" << 2;
    QTest::newRow("branches") << "01234" << 11 << "FrameFiltroCadastro1" << "Dependencias" << 2;
    QTest::newRow("ratings") << "41234" << 19 << "FrameFiltroCadastro4" << "RatingRessegAdmitidas" << 2;
    QTest::newRow("accounts") << "41234" << 20 << "FrameFiltroCadastro6" << "ContasMoedaEstrangeira" << 2;
    QTest::newRow("representation") << "41234" << 21 << "FrameFiltroCadastro7" << "Representacao" << 1;
    QTest::newRow("policies") << "71234" << 22 << "FrameFiltroCadastro8" << "ApoliceResponsabilidadeCivil" << 2;
}

// Each list shows the company's rows of the month; a delete takes the
// current row only, and the list is read again.
void TestDadosCadastrais::listas()
{
    QFETCH(QString, empresa);
    QFETCH(int, entrada);
    QFETCH(QString, frame);
    QFETCH(QString, tabela);
    QFETCH(int, linhas);
    // Directors and branches also get a May row with the same sequence number as a June one, so a
    // delete that left the month out of its condition would take two rows and be noticed.
    abre(empresa, Junho2009, R"(
        INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesNatureza, pesCPFCGC, pesRazaoSocial)
            VALUES ('01234', '2009-05-01', 1, 'F', '11144477735', 'ANA DIRETORA');
        INSERT INTO Diretores (entCodigo, mrfMesAno, dirSeq, pesID, orgCodigo, cgsID) VALUES
            ('01234', '2009-06-01', 0, 1, 'D', 3), ('01234', '2009-06-01', 1, 2, 'D', 4), ('01234', '2009-05-01', 0, 1, 'D', 3);
        INSERT INTO Dependencias (entCodigo, mrfMesAno, depSeq, depNome, ufSigla) VALUES
            ('01234', '2009-06-01', 0, 'SUCURSAL SP', 'SP'), ('01234', '2009-06-01', 1, 'SUCURSAL MG', 'MG'),
            ('01234', '2009-05-01', 0, 'SUCURSAL SP', 'SP');
        INSERT INTO RatingRessegAdmitidas (entCodigo, mrfMesAno, rraSeq, rraAgenciaRating, rraRating) VALUES
            ('41234', '2009-06-01', 0, 1, 1), ('41234', '2009-06-01', 1, 1, 2);
        INSERT INTO RatingRessegDemais (entCodigo, mrfMesAno, rrdSeq, rrdAgenciaRating, rrdRating) VALUES
            ('41234', '2009-06-01', 0, 'OUTRA AGENCIA', 'A-');
        INSERT INTO ContasMoedaEstrangeira (entCodigo, mrfMesAno, cmeSeq, cmeInstBancaria, cmeSaldoMinimo) VALUES
            ('41234', '2009-06-01', 0, 1, 1000000), ('41234', '2009-06-01', 1, 2, 5000000);
        INSERT INTO Representacao (entCodigo, mrfMesAno, repSeq, repRua, repPais) VALUES ('41234', '2009-06-01', 0, 'RUA X', 29);
        INSERT INTO ApoliceResponsabilidadeCivil (entCodigo, mrfMesAno, arcSeq, arcNumero, arcSeguradora) VALUES
            ('71234', '2009-06-01', 0, 'RC-1', 1), ('71234', '2009-06-01', 1, 'RC-2', 2);
    )");
    DialogScript script;
    TfrmDadosCadastrais *frm = janela();
    // This list holds the company's other ratings, with one row seeded for '41234'. It is checked
    // before any entry is selected, so it has to be filled as the window opens.
    QCOMPARE(controle<TFrameFiltroCadastro>(frm, "FrameFiltroCadastro5")->DataSet()->recordCount(),
             empresa == "41234" ? 1 : 0);
    escolhe(frm, entrada);
    auto *f = frm->findChild<TFrameFiltroCadastro *>(frame);
    QVERIFY(f);
    // The list's parent is the page itself, so its object name must be the name that the form
    // reports as shown.
    QCOMPARE(frm->PaginaMostrada(), f->parentWidget()->objectName());
    QCOMPARE(f->DataSet()->recordCount(), linhas);
    const QString doMes = QString("SELECT COUNT(*) FROM %1 WHERE entCodigo = '%2' AND mrfMesAno = '2009-06-01'")
                              .arg(tabela, empresa);
    // Counts the rows of other months or companies, which the delete must not change. For
    // directors: 3 in all less the 2 of June leaves 1.
    const int outros = conta("SELECT COUNT(*) FROM " + tabela) - linhas;
    f->DataSet()->first();
    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes);
    f->btnDeleta->click();
    QCOMPARE(conta(doMes), linhas - 1);
    QCOMPARE(conta("SELECT COUNT(*) FROM " + tabela) - (linhas - 1), outros);
    QCOMPARE(f->DataSet()->recordCount(), linhas - 1);
    // Declining deletes nothing.
    if (linhas > 1) {
        script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::No);
        f->btnDeleta->click();
        QCOMPARE(conta(doMes), linhas - 1);
    }
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// The type box lists "TODOS" and the types valid in the month; choosing one
// lists that type's contacts by its own id.
void TestDadosCadastrais::contatosPorTipo()
{
    abre("01234", Junho2009, R"(
        INSERT INTO Contatos (entCodigo, mrfMesAno, pesID, tpcID, ufSigla) VALUES
            ('01234', '2009-06-01', 1, 1, 'RJ'), ('01234', '2009-06-01', 2, 14, 'RJ'),
            ('01234', '2009-06-01', 1, 2, 'RJ'), ('01234', '2009-05-01', 2, 14, 'RJ');
    )");
    DialogScript script;
    TfrmDadosCadastrais *frm = janela();
    escolhe(frm, 7);
    QComboBox *tipo = controle<QComboBox>(frm, "txtTipoContato");
    QCOMPARE(tipo->count(), 9); // TODOS, 1, 3 to 8, 14
    QCOMPARE(tipo->currentText(), QString("TODOS"));
    vek::data::DataSet *lista = frm->dm->sqlPessoasContatos;
    QCOMPARE(lista->recordCount(), 2); // type 2 ended in 2006
    const int procurador = tipo->findText("PROCURADOR");
    // The position in the box is not the type's id: this type stands at 8 and has id 14. A form
    // that used the position as id would list type 8, and the two checks below would fail.
    QCOMPARE(procurador, 8);
    tipo->setCurrentIndex(procurador);
    // Sent by hand, because setting the index from code does not count as a choice by the user.
    emit tipo->activated(procurador);
    QCOMPARE(lista->recordCount(), 1);
    QCOMPARE(lista->fieldByName("tpcID").asInteger(), 14);
    QVERIFY(controle<TFrameFiltroCadastro>(frm, "FrameFiltroCadastro3")->btnEdita->isEnabled());

    script.message(MessageType::Confirmation, "Confirma a exclusão do registro ?", Answer::Yes);
    controle<TFrameFiltroCadastro>(frm, "FrameFiltroCadastro3")->btnDeleta->click();
    QCOMPARE(conta("SELECT COUNT(*) FROM Contatos WHERE tpcID = 14"), 1); // May's stays
    // The list is read again after the delete, but the chosen type must stay, even when that
    // leaves the list empty.
    QCOMPARE(tipo->currentIndex(), procurador);
    QCOMPARE(lista->recordCount(), 0);
    QVERIFY(!controle<TFrameFiltroCadastro>(frm, "FrameFiltroCadastro3")->btnEdita->isEnabled());
    QVERIFY(!controle<TFrameFiltroCadastro>(frm, "FrameFiltroCadastro3")->btnDeleta->isEnabled());
    tipo->setCurrentIndex(0);
    emit tipo->activated(0);
    QCOMPARE(lista->recordCount(), 1);
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

void TestDadosCadastrais::fechaComDatasDPVATForaDeOrdem()
{
    // The entry date is later than the exit date, so the row is already out of order when the
    // window opens, and the fault shows when the user tries to leave.
    abre("01234", Junho2009,
         "UPDATE Entidades SET entDataEntradaDPVAT = '2009-02-01', entDataSaidaDPVAT = '2009-01-01' "
         "WHERE entCodigo = '01234';");
    TfrmDadosCadastrais *frm = janela();
    QPointer<TfrmDadosCadastrais> aberta = frm;
    typeInto(controle<vek::data::DBEdit>(frm, "txtSite"), "www.seguradora.exemplo");
    {
        DialogScript script;
        script.message(MessageType::Error, "A Data de Entrada do Convênio DPVAT tem que ser menor que a Data de Saída");
        controle<QPushButton>(frm, "btnSair")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // A form that had closed in spite of the error would be waiting for its deferred deletion.
    // Running it now makes the next check meaningful: the form is still there because it refused
    // to close.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!aberta.isNull());
    QVERIFY(frm->isVisible());
    DialogScript script;
    // The digits are day, month and year: 1 March 2009 comes after the entry date of 1 February,
    // so the order is right and the window may close.
    typeInto(controle<TKERVODBDateEdit>(frm, "SDBDataSaidaDPVAT"), "01032009");
    controle<QPushButton>(frm, "btnSair")->click();
    QTRY_VERIFY(aberta.isNull());
    QCOMPARE(campo("entDataSaidaDPVAT").toString(), QString("2009-03-01"));
    // Typed before the refused closing and stored by the second one, so the refusal did not lose
    // the edit.
    QCOMPARE(campo("entSite").toString(), QString("www.seguradora.exemplo"));
    QVERIFY2(script.finished(), qPrintable(script.pending()));
}

// Supplies main with an application object and runs the private slots. The .moc include after it
// is needed because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestDadosCadastrais)
#include "tst_dadoscadastrais.moc"
