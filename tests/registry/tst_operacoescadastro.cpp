// What the company operates: the data each line, reinsurer, company and group
// takes with it when it is taken away (a fixture with rows in every dependent
// table, for two lines of one group, two reinsurers, two groups and another
// company with the same keys), a removal that fails halfway, the company
// lists by market and their batches, the register columns of a reinsurer,
// and the registration window's three pages as a user drives them.

#include "app/Princ.h"
#include "frame/KERVODBCtrlGrid.h"
#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "registry/DadosCadastrais.h"
#include "registry/OperacoesCadastro.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/TestDb.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

using vek::test::controle;

using vek::test::DialogScript;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

// The month picks the layout the window tests meet: the reinsurers' entry opens stacked page 0 for
// June 2008 and page 1 for June 2009. For the tests without a window, 2008 is also the month with
// no dependent rows, since init() seeds 2009 alone.
const QDate Junho2008(2008, 6, 1);
const QDate Junho2009(2009, 6, 1);

const char *const Referencias = R"(
    INSERT INTO ListaEntidades (entCodigo, ENTNOME) VALUES ('31234', 'Resseguradora Local'), ('05678', 'Outra');
    INSERT INTO MesesReferencia VALUES ('2008-06-01'), ('2009-06-01');
    INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, entFinsLucrativos, pdeOperSeguros) VALUES
        ('31234', '2008-06-01', 'Resseguradora Local', 'C', -1), ('31234', '2009-06-01', 'Resseguradora Local', 'C', -1),
        ('05678', '2008-06-01', 'Outra', 'C', -1), ('05678', '2009-06-01', 'Outra', 'C', -1);
    INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome, ramInicioVigencia, ramFimVigencia) VALUES
        ('11', '01', 'Incêndio', '2000-01-01', '2100-01-01'), ('15', '01', 'Lucros Cessantes', '2000-01-01', '2100-01-01'),
        ('31', '05', 'Automóvel', '2000-01-01', '2100-01-01');
    DELETE FROM GruposResseguros; -- the fixture's two groups only
    INSERT INTO GruposResseguros VALUES ('01', 'Patrimonial'), ('02', 'Automóvel');
    INSERT INTO RessegEventuais (entCodigo, rseID, rseNome, trsCodigo) VALUES ('31234', 1, 'Eventual Re', 'E');
)";

// For a company and month: lines 11 and 15 of group 01, reinsurers 1 and 2,
// groups 01 and 02, each with rows in every table that hangs on it.
QString Dependentes(const QString &e, const QString &m)
{
    return QStringLiteral(R"(
    INSERT INTO RamosOperacao VALUES ('%1', '%2', '11', '01'), ('%1', '%2', '15', '01');
    INSERT INTO OperacaoResseguradoras (ENTCODIGO, MRFMESANO, RSGID, RSSID) VALUES ('%1', '%2', 1, 1), ('%1', '%2', 2, 2);
    INSERT INTO GruposOperacao VALUES ('%1', '%2', '01'), ('%1', '%2', '02');
    INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero) VALUES ('%1', '%2', 1, 'C-1');
    INSERT INTO ContratosResseguroR (entCodigo, mrfMesAno, crsID, crsNumero) VALUES ('%1', '%2', 1, 'R-1');
    INSERT INTO ValoresSinPremProjetados VALUES ('%1', '%2', 'S', '11', 1600, 1, '01'), ('%1', '%2', 'S', '15', 1600, 1, '01');
    INSERT INTO SinPremProjetadosDataInicio (entCodigo, mrfMesAno, graCodigo, ramCodigo) VALUES
        ('%1', '%2', '01', '11'), ('%1', '%2', '01', '15');
    INSERT INTO ContratosResseguroRamosSeguros (entCodigo, mrfMesAno, crsID, ramCodigo, graCodigo) VALUES ('%1', '%2', 1, '11', '01'), ('%1', '%2', 1, '15', '01');
    INSERT INTO ContrRsgResseguradRamosSeguros (rrsID, entCodigo, mrfMesAno, crsID, ramCodigo, rsgID, graCodigo) VALUES (1, '%1', '%2', 1, '11', 1, '01'), (2, '%1', '%2', 1, '11', 2, '01'),
        (3, '%1', '%2', 1, '15', 1, '01'), (4, '%1', '%2', 1, '15', 2, '01');
    INSERT INTO Cessoes (entCodigo, mrfMesAno, crsID, ramCodigo, rsgID, CmpId, graCodigo) VALUES
        ('%1', '%2', 1, '11', 1, 1600, '01'), ('%1', '%2', 1, '11', 2, 1600, '01'),
        ('%1', '%2', 1, '15', 1, 1600, '01'), ('%1', '%2', 1, '15', 2, 1600, '01');
    INSERT INTO Aceites (entCodigo, mrfMesAno, crsID, ramCodigo, rsgID, cmpID, graCodigo) VALUES
        ('%1', '%2', 1, '11', 1, 1600, '01'), ('%1', '%2', 1, '15', 2, 1600, '01');
    INSERT INTO MapasVigencia (entCodigo, mrfMesAno, ramCodigo, cmpID, graCodigo) VALUES
        ('%1', '%2', '11', 1600, '01'), ('%1', '%2', '15', 1600, '01');
    INSERT INTO ValoresMovRamos VALUES ('%1', '%2', '11', '01', 1600, 1), ('%1', '%2', '15', '01', 1600, 1);
    INSERT INTO ValoresDistRegRamo VALUES ('%1', '%2', 'RJ', '11', '01', 1600, 1), ('%1', '%2', 'RJ', '15', '01', 1600, 1);
    INSERT INTO PremiosSinistrosRetidos (psrId, entCodigo, mrfMesAno, graCodigo, ramCodigo) VALUES (1, '%1', '%2', '01', '11'), (2, '%1', '%2', '01', '15'),
        (3, '%1', '%2', '02', NULL);
    INSERT INTO ContratosResseguroResseguradoras VALUES ('%1', '%2', 1, 1), ('%1', '%2', 1, 2);
    INSERT INTO MovRessegCedente (Entcodigo, mrfmesano, Rssid) VALUES ('%1', '%2', 1), ('%1', '%2', 2);
    INSERT INTO MovRessegCedenteM (Entcodigo, mrfmesano, Rssid) VALUES ('%1', '%2', 1), ('%1', '%2', 2);
    INSERT INTO ProvisoesGarantidas (MRFMESANO, ENTCODIGO, RSGID, PRCID) VALUES ('%2', '%1', 1, 1), ('%2', '%1', 2, 2);
    INSERT INTO ResseguradorasAgenciasRating (entCodigo, mrfMesAno, rsgID, agrID) VALUES ('%1', '%2', 1, 1), ('%1', '%2', 2, 1);
    INSERT INTO ContratosResseguroResseguradorasR VALUES ('%1', '%2', 1, 1), ('%1', '%2', 1, 2);
    INSERT INTO ContrRsgResseguradGruposR (rrsID, entCodigo, mrfMesAno, crsID, rsgID, grrCodigo) VALUES (1, '%1', '%2', 1, 1, '01'), (2, '%1', '%2', 1, 2, '02');
    INSERT INTO CessoesR (entCodigo, mrfMesAno, crsID, rsgID, CmpId, grrCodigo) VALUES
        ('%1', '%2', 1, 1, 1600, '01'), ('%1', '%2', 1, 2, 1600, '02');
    INSERT INTO AceitesR (entCodigo, mrfMesAno, crsID, rsgID, CmpId, GrrCodigo) VALUES
        ('%1', '%2', 1, 1, 1600, '01'), ('%1', '%2', 1, 2, 1600, '02');
    INSERT INTO ValoresMovResAceite VALUES ('%1', '%2', 1, 1, 1600, 1), ('%1', '%2', 1, 2, 1600, 1);
    INSERT INTO ValoresMovResRepasse VALUES ('%1', '%2', 1, 1, 1600, 1), ('%1', '%2', 1, 2, 1600, 1);
    INSERT INTO ValoresResMovGrupos VALUES ('%1', '%2', '01', 1600, 1), ('%1', '%2', '02', 1600, 1);
    INSERT INTO ContratosResseguroGruposR (entCodigo, mrfMesAno, crsID, grrCodigo) VALUES ('%1', '%2', 1, '01'), ('%1', '%2', 1, '02');
)")
        .arg(e, m);
}

// Conta() looks at these tables alone, so a table named in a condition but absent or spelled
// differently here is ignored without any failure. The last three hold the operated items
// themselves; they are counted to prove that a cascade leaves the item's own row in place.
const QStringList TabelasDependentes = {
    "ValoresSinPremProjetados", "SinPremProjetadosDataInicio", "ContrRsgResseguradRamosSeguros",
    "ContratosResseguroRamosSeguros", "Cessoes", "Aceites", "MapasVigencia", "ValoresMovRamos", "ValoresDistRegRamo",
    "PremiosSinistrosRetidos", "ContratosResseguroResseguradoras", "MovRessegCedente", "MovRessegCedenteM",
    "ProvisoesGarantidas", "ResseguradorasAgenciasRating", "ContratosResseguroResseguradorasR",
    "ContrRsgResseguradGruposR", "CessoesR", "AceitesR", "ValoresMovResAceite", "ValoresMovResRepasse",
    "ValoresResMovGrupos", "ContratosResseguroGruposR", "RamosOperacao", "OperacaoResseguradoras", "GruposOperacao"};

using Contagem = QMap<QString, int>;

// The rows of each dependent table of a company and month, and those that
// match a condition on the item's key (a table without one counts none).
Contagem Conta(vek::sql::Connection &c, const QString &empresa, QDate mes, const QMap<QString, QString> &condicoes = {})
{
    // With no conditions the result has every table of the list; with conditions it has just the
    // tables they name. cascatas() relies on that to subtract one result from the other key by
    // key.
    Contagem r;
    for (const QString &t : TabelasDependentes) {
        const QString onde = condicoes.contains(t) ? " AND " + condicoes.value(t) : QString();
        if (!condicoes.isEmpty() && onde.isEmpty())
            continue;
        r[t] = c.scalar("SELECT COUNT(*) FROM " + t + " WHERE entCodigo = :e AND mrfMesAno = :m" + onde,
                        {{"e", empresa}, {"m", mes}})
                   .toInt();
    }
    return r;
}

// One data row of cascatas(). The key is what the cascade receives, while the conditions state
// separately, in plain SQL, which rows should go, so a mistake in the cascade's own table list
// cannot hide itself.
struct Caso {
    // Not owned: it points at the object the Cascata functions return by reference, which has to
    // outlive the data row.
    const TCascata *cascata;
    vek::sql::Params chave;
    QMap<QString, QString> condicoes; // the rows that go, by table
};

// Gives every table the same condition, so the column must exist under that name in all of them.
// Tables that call the key something else, such as rssID, are added by hand afterwards.
QMap<QString, QString> Condicoes(const QStringList &tabelas, const QString &condicao)
{
    QMap<QString, QString> r;
    for (const QString &t : tabelas)
        r[t] = condicao;
    return r;
}

} // namespace

// The tests run against one of two databases: the data tests use the bare one made by init(), and
// the window tests call abre() first, which replaces it with a main window fixture. con() hides
// the difference from the queries.
class TestOperacoesCadastro : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() before each test function and each data row, and cleanup() after it, so
    // no test sees what another removed.
    void init();
    void cleanup();

    void cascatas_data();
    void cascatas();
    void cascataQueFalhaNaoApagaNada();
    void listasDeCompanhias();
    void lotesDeCompanhias();
    void registroDaResseguradora();

    void ramosNaJanela();
    void resseguradorasNaListaAntiga();
    void gruposGravadosACadaClique();
    void companhiasNaJanela();

private:
    void abre(QDate mes);
    TfrmDadosCadastrais *janela(int entrada);
    int conta(const QString &sql) { return con().scalar(sql).toInt(); }
    // The window's database wins when there is one. abre() destroys the other, so a reference
    // taken from con() before abre() must not be used after it.
    vek::sql::Connection &con() { return fx ? fx->db().connection() : db->connection(); }
    // Set by init() and emptied by abre(); at any point in a test either this or fx holds the
    // database.
    std::unique_ptr<vek::test::TestDb> db;
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

void TestOperacoesCadastro::init()
{
    db = std::make_unique<vek::test::TestDb>();
    db->exec(Referencias);
    // Two companies get identical keys, so a deletion that leaves out the company also empties
    // 05678 and is caught by the counts.
    for (const char *e : {"31234", "05678"})
        db->exec(Dependentes(e, "2009-06-01"));
}

void TestOperacoesCadastro::cleanup()
{
    // Without this the next test's con() would still answer with the old window's database,
    // because it prefers fx over the fresh db.
    fx.reset();
    db.reset();
}

void TestOperacoesCadastro::abre(QDate mes)
{
    // The database from init() is released first; from here on the test works on the fixture's
    // own.
    db.reset();
    // The seeding function fills the fixture's database with the same rows as init(), but in the
    // month asked for. ISO format gives "2008-06-01", the same text Referencias uses, so the
    // dependent rows match the month the window opens with.
    fx = std::make_unique<vek::test::MainWindowFixture>(
        [mes](vek::test::TestDb &d) {
            d.exec(Referencias);
            for (const char *e : {"31234", "05678"})
                d.exec(Dependentes(e, mes.toString(Qt::ISODate)));
        },
        "31234", mes);
}

// Opens the registration window through its menu item, as a user would, and goes to an entry.
// Entry 4 shows the lines, 12 the reinsurers and 23 the groups; the tests go to entry 1 to leave a
// page and so trigger its storing. Needs abre() first, since it works on fx.
TfrmDadosCadastrais *TestOperacoesCadastro::janela(int entrada)
{
    fx->principal().ItemMenu("Entidades1")->trigger();
    auto *frm = fx->principal().findChild<TfrmDadosCadastrais *>("frmDadosCadastrais");
    frm->SelecionaEntrada(entrada);
    return frm;
}

// --- the data an item takes with it --------------------------------------------------------

void TestOperacoesCadastro::cascatas_data()
{
    QTest::addColumn<Caso>("caso");
    const QStringList linha = {"ValoresSinPremProjetados", "SinPremProjetadosDataInicio", "ContrRsgResseguradRamosSeguros",
                               "ContratosResseguroRamosSeguros", "Cessoes", "Aceites", "MapasVigencia",
                               "ValoresMovRamos", "ValoresDistRegRamo", "PremiosSinistrosRetidos"};
    // One line of a group: its own rows; the other line's retained premiums stay.
    QTest::newRow("line") << Caso{&CascataRamo(),
                                  {{"ramCodigo", "11"}, {"graCodigo", "01"}},
                                  Condicoes(linha, "ramCodigo = '11' AND graCodigo = '01'")};
    // Reinsurer 1 takes half of the rows in these tables: for example 2 of 4 Cessoes, 1 of 2
    // Aceites and 1 of 2 ProvisoesGarantidas.
    QMap<QString, QString> resseguradora = Condicoes({"ContratosResseguroResseguradoras", "ContrRsgResseguradRamosSeguros",
                                                      "Cessoes", "Aceites", "ProvisoesGarantidas",
                                                      "ResseguradorasAgenciasRating"},
                                                     "rsgID = 1");
    // This table names its key rssID, not rsgID; in the fixture both numbers are the same for a
    // given reinsurer.
    resseguradora["MovRessegCedente"] = "rssID = 1";
    // The check list takes the seven tables of the lines' contracts, not the group contracts'.
    QTest::newRow("reinsurer") << Caso{&CascataResseguradora(), {{"rsgID", 1}}, resseguradora};
    // The company cascade is a superset of the reinsurer one: the same seven tables, plus the six
    // group contract tables and MovRessegCedenteM, fourteen in all. This is the difference between
    // removing from the 2008 check list and from the 2009 company lists.
    QMap<QString, QString> companhia = resseguradora;
    companhia.insert(Condicoes({"ContratosResseguroResseguradorasR", "ContrRsgResseguradGruposR", "CessoesR", "AceitesR",
                                "ValoresMovResAceite", "ValoresMovResRepasse"},
                               "rsgID = 1"));
    companhia["MovRessegCedenteM"] = "rssID = 1";
    QTest::newRow("company") << Caso{&CascataCompanhia(), {{"rsgID", 1}}, companhia};
    QMap<QString, QString> grupo = Condicoes(
        {"AceitesR", "CessoesR", "ContrRsgResseguradGruposR", "ValoresResMovGrupos", "ContratosResseguroGruposR"},
        "grrCodigo = '02'");
    // The cascade is given grrCodigo, but here the same code is stored as graCodigo. The row that
    // goes is the one with group 02 and no line; the two rows of group 01 stay.
    grupo["PremiosSinistrosRetidos"] = "graCodigo = '02'";
    QTest::newRow("group") << Caso{&CascataGrupo(), {{"grrCodigo", "02"}}, grupo};
}

void TestOperacoesCadastro::cascatas()
{
    QFETCH(Caso, caso);
    vek::sql::Connection &c = con();
    // The three counts must be taken before the cascade runs: all rows of the company, those that
    // should go, and all rows of the other company.
    const Contagem antes = Conta(c, "31234", Junho2009);
    const Contagem vao = Conta(c, "31234", Junho2009, caso.condicoes);
    const Contagem outra = Conta(c, "05678", Junho2009);
    // Guards the fixture: a condition matching nothing would subtract zero, and the test would
    // pass without showing that the cascade touches that table.
    for (auto it = vao.cbegin(); it != vao.cend(); ++it)
        QVERIFY2(it.value() > 0, qPrintable(it.key()));

    QVERIFY(ExisteDependencia(c, *caso.cascata, "31234", Junho2009, caso.chave));
    // June 2008 has no dependent rows, so a check that forgot the month would answer yes here.
    QVERIFY(!ExisteDependencia(c, *caso.cascata, "31234", QDate(2008, 6, 1), caso.chave));
    ExecutaCascata(c, *caso.cascata, "31234", Junho2009, caso.chave);

    Contagem esperado = antes;
    for (auto it = vao.cbegin(); it != vao.cend(); ++it)
        esperado[it.key()] -= it.value();
    QCOMPARE(Conta(c, "31234", Junho2009), esperado);
    QCOMPARE(Conta(c, "05678", Junho2009), outra);
    // The check and the removal have to cover the same tables; otherwise the user would be asked
    // again about data already removed.
    QVERIFY(!ExisteDependencia(c, *caso.cascata, "31234", Junho2009, caso.chave));
}

void TestOperacoesCadastro::cascataQueFalhaNaoApagaNada()
{
    vek::sql::Connection &c = con();
    // The last deletion of a line fails: the nine before it are undone.
    c.execute("CREATE TRIGGER falha BEFORE DELETE ON PremiosSinistrosRetidos BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    // In SQLite, RAISE(ABORT) undoes just the statement that failed and keeps the earlier ones of
    // the transaction. Equal counts afterwards therefore show that ExecutaCascata itself rolls
    // back the deletions already made.
    const Contagem antes = Conta(c, "31234", Junho2009);
    const vek::sql::Params linha{{"ramCodigo", "11"}, {"graCodigo", "01"}};
    QVERIFY_THROWS_EXCEPTION(vek::Exception, ExecutaCascata(c, CascataRamo(), "31234", Junho2009, linha));
    QCOMPARE(Conta(c, "31234", Junho2009), antes);
    QVERIFY(ExisteDependencia(c, CascataRamo(), "31234", Junho2009, linha));
}

void TestOperacoesCadastro::listasDeCompanhias()
{
    vek::sql::Connection &c = con();
    // Shortens each company to its id and kind, such as "3R", so that one comparison checks which
    // companies are listed, their kind and their order.
    auto nomes = [&](int mercado, ListaCompanhias lista) {
        QStringList r;
        for (const TCompanhia &k : CarregaListaCompanhias(c, "31234", Junho2009, mercado, lista))
            r << QString::number(k.rsgID) + k.TipoCompanhia;
        return r;
    };
    // An insurer sees the reinsurers it does not operate with; the others
    // also insurers (one without a kind), after the reinsurers; nobody the broker.
    QCOMPARE(nomes(2, ListaCompanhias::Disponiveis), QStringList({"3R", "4R", "5R"}));
    QCOMPARE(nomes(3, ListaCompanhias::Disponiveis), QStringList({"3R", "4R", "5R", "7S", "6S"}));
    // The order is not by id: 2 comes before 1.
    QCOMPARE(nomes(3, ListaCompanhias::Selecionadas), QStringList({"2R", "1R"}));
    QCOMPARE(CarregaListaCompanhias(c, "31234", Junho2009, 3, ListaCompanhias::Selecionadas).first().Texto(),
             QString("40002 - Atlântica Resseguros S.A."));
}

void TestOperacoesCadastro::lotesDeCompanhias()
{
    vek::sql::Connection &c = con();
    // The ids the company operates with in June 2009, as "1,2". The inner ORDER BY feeds them to
    // group_concat in order, so the text does not depend on the order of insertion.
    auto operadas = [&] {
        return c.scalar("SELECT group_concat(RSGID, ',') FROM (SELECT RSGID FROM OperacaoResseguradoras "
                        "WHERE ENTCODIGO = '31234' AND MRFMESANO = '2009-06-01' ORDER BY RSGID)")
            .toString();
    };
    // A failure on the second company stores neither.
    c.execute("CREATE TRIGGER falha BEFORE INSERT ON OperacaoResseguradoras WHEN NEW.RSGID = 4 "
              "BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    // The trigger lets 3 in and refuses 4, so finding "1,2" afterwards means that the accepted
    // insert was undone along with the refused one.
    QVERIFY_THROWS_EXCEPTION(vek::Exception, IncluiCompanhias(c, "31234", Junho2009, QList<qint64>{3, 4}));
    QCOMPARE(operadas(), QString("1,2"));
    c.execute("DROP TRIGGER falha");
    IncluiCompanhias(c, "31234", Junho2009, {3, 4});
    QCOMPARE(operadas(), QString("1,2,3,4"));

    // Three to remove, No for the second: the first and the third go, the
    // second keeps its row and its data; a company without data is not asked for.
    QStringList perguntas;
    // Counts the questions, not the companies. Company 1 makes it 1 and gets yes, company 2 makes
    // it 2 and gets no; company 3 was added moments ago, has no data and does not reach the
    // function.
    int vez = 0;
    const QList<TCompanhia> tres = {{1, "R", "Resseguradora Nacional S.A.", "30001"},
                                    {2, "R", "Atlântica Resseguros S.A.", "40002"},
                                    {3, "R", "Concentração - Seguro Saúde", "09999"}};
    RemoveCompanhias(c, "31234", Junho2009, tres, [&](const QString &p) {
        perguntas << p;
        return ++vez != 2;
    });
    // Of 1,2,3,4 the removal takes 1 and 3. Company 4 was not in the list given, and 2 was refused
    // without stopping the one after it.
    QCOMPARE(operadas(), QString("2,4"));
    QCOMPARE(perguntas.size(), 2);
    QVERIFY(perguntas.at(1).endsWith("\nConfirma remoção da resseguradora 40002 - Atlântica Resseguros S.A.?"));
    // The condition "1 = 1" filters no rows; it is there to limit the count to these two tables.
    // Each had one row for company 1 and one for company 2, and the latter remains.
    QCOMPARE(Conta(c, "31234", Junho2009, Condicoes({"CessoesR", "MovRessegCedenteM"}, "1 = 1")),
             Contagem({{"CessoesR", 1}, {"MovRessegCedenteM", 1}}));
    QVERIFY(!ExisteMovimentoCompanhia(c, "31234", Junho2009, 1));
    QVERIFY(ExisteMovimentoCompanhia(c, "31234", Junho2009, 2));
    // The other company has rows under the same id 1, and they must survive.
    QVERIFY(ExisteMovimentoCompanhia(c, "05678", Junho2009, 1));
}

void TestOperacoesCadastro::registroDaResseguradora()
{
    vek::sql::Connection &c = con();
    // An ordinary reinsurer is identified by Rssid alone; the two columns for occasional ones stay
    // null.
    const TRegistroResseguradora registro = RegistroResseguradora(c, "31234", 4);
    QCOMPARE(registro.Rssid.toInt(), 4);
    QVERIFY(registro.EntCodigoRsgEvent.isNull() && registro.Rseid.isNull());
    // An occasional reinsurer of the company: the company and its own number.
    const TRegistroResseguradora eventual = RegistroResseguradora(c, "31234", 900001);
    QVERIFY(eventual.Rssid.isNull());
    QCOMPARE(eventual.EntCodigoRsgEvent.toString(), QString("31234"));
    QCOMPARE(eventual.Rseid.toInt(), 1);
    // Another company's occasional reinsurer is none of this one's.
    QVERIFY(RegistroResseguradora(c, "05678", 900001).EntCodigoRsgEvent.isNull());
}

// --- the window --------------------------------------------------------------------------------

void TestOperacoesCadastro::ramosNaJanela()
{
    abre(Junho2008);
    TfrmDadosCadastrais *frm = janela(4);
    QCOMPARE(frm->PaginaMostrada(), PaginasCadastro::Ramos);
    QCOMPARE(controle<vek::data::DBLookupComboBox>(frm, "cmbGrupoRamo")->keyValue().toString(), QString("01"));
    TKERVODBCtrlGridVEKTipo2 *g = controle<TKERVODBCtrlGridVEKTipo2>(frm, "grpRamosSelecionados");
    QCOMPARE(g->RowCount(), 2);
    QCOMPARE(g->RowCaption(0), QString("Incêndio"));
    QVERIFY(g->IsChecked(0) && g->IsChecked(1));
    const QString dependentes = "SELECT COUNT(*) FROM ValoresMovRamos WHERE entCodigo = '31234' AND ramCodigo = '11'";
    {
        // No: the box is checked again and leaving the page stores nothing.
        DialogScript script;
        // The expected dialog has to be scripted before the click, because the click itself brings
        // up the question.
        script.message(MessageType::Confirmation, MsgCascataRamo, Answer::No);
        g->CheckBox(0)->click();
        QVERIFY(script.finished());
    }
    QVERIFY(g->IsChecked(0));
    // Leaving the page is what stores the checked lines, so the count is made after this step to
    // show that the refused removal changed nothing.
    frm->SelecionaEntrada(1);
    QCOMPARE(conta("SELECT COUNT(*) FROM RamosOperacao WHERE entCodigo = '31234'"), 2);
    QCOMPARE(conta(dependentes), 1);

    frm->SelecionaEntrada(4);
    {
        DialogScript script;
        script.message(MessageType::Confirmation, MsgCascataRamo, Answer::Yes);
        g->CheckBox(0)->click();
        QVERIFY(script.finished());
    }
    // Removed at once; the line itself goes when the page is left.
    QCOMPARE(conta(dependentes), 0);
    QCOMPARE(conta("SELECT COUNT(*) FROM PremiosSinistrosRetidos WHERE entCodigo = '31234' AND ramCodigo = '15'"), 1);
    QCOMPARE(conta("SELECT COUNT(*) FROM RamosOperacao WHERE entCodigo = '31234'"), 2);
    frm->SelecionaEntrada(1);
    QCOMPARE(con().scalar("SELECT group_concat(ramCodigo) FROM RamosOperacao WHERE entCodigo = '31234'").toString(),
             QString("15"));

    // Another group: its lines; unchecking a line nothing hangs on asks nothing.
    frm->SelecionaEntrada(4);
    auto *grupo = controle<vek::data::DBLookupComboBox>(frm, "cmbGrupoRamo");
    // Qt emits activated for a user's choice and not for a change of index made by code, so the
    // test emits it to have the page react as it would to a user.
    emit grupo->activated(grupo->findText("05 - Automóvel"));
    QCOMPARE(g->RowCount(), 1);
    g->CheckBox(0)->click();
    frm->SelecionaEntrada(1);
    QCOMPARE(conta("SELECT COUNT(*) FROM RamosOperacao WHERE entCodigo = '31234' AND graCodigo = '05'"), 1);
}

void TestOperacoesCadastro::resseguradorasNaListaAntiga()
{
    abre(Junho2008);
    TfrmDadosCadastrais *frm = janela(12);
    QCOMPARE(frm->PaginaMostrada(), PaginasCadastro::Resseguradoras);
    QCOMPARE(controle<QStackedWidget>(frm, "pgcResseguradoras")->currentIndex(), 0);
    TKERVODBCtrlGridVEKTipo2 *g = controle<TKERVODBCtrlGridVEKTipo2>(frm, "grpResseguradoras");
    // Finds a row by its caption, or gives -1, so the test does not depend on the order of the
    // grid.
    auto linha = [g](const QString &nome) {
        for (int i = 0; i < g->RowCount(); ++i)
            if (g->RowCaption(i) == nome)
                return i;
        return -1;
    };
    // The occasional reinsurer of the company is listed; the broker and the
    // insurer without a kind are not.
    QVERIFY(linha("Eventual Re") >= 0);
    QCOMPARE(linha("Corretora de Resseguros Exemplo Ltda."), -1);
    QCOMPARE(linha("Companhia Paulista de Seguros"), -1);

    // The company starts with reinsurers 1 and 2. These two clicks add the occasional one and
    // number 4 without a question; the scripted click below takes 1 away.
    g->CheckBox(linha("Eventual Re"))->click();
    g->CheckBox(linha("Nordic Reinsurance Ltd."))->click();
    {
        DialogScript script;
        script.message(MessageType::Confirmation, MsgCascataResseguradora, Answer::Yes);
        g->CheckBox(linha("Resseguradora Nacional S.A."))->click();
        QVERIFY(script.finished());
    }
    QCOMPARE(conta("SELECT COUNT(*) FROM Cessoes WHERE entCodigo = '31234' AND rsgID = 1"), 0);
    // The group contracts' cession stays, because the check list uses CascataResseguradora, which
    // does not cover CessoesR. In the 2009 lists the same kind of row goes.
    QCOMPARE(conta("SELECT COUNT(*) FROM CessoesR WHERE entCodigo = '31234' AND rsgID = 1"), 1);
    frm->SelecionaEntrada(1);
    // Each row reads as RSGID:RSSID:ENTCODIGORSGEVENT:RSEID, with "-" for null. IFNULL is needed
    // because joining a null with || gives null, and group_concat would then drop the whole row.
    // "4:4:-:-" is an ordinary reinsurer and "900001:-:31234:1" the occasional one, as in
    // registroDaResseguradora().
    QCOMPARE(con().scalar("SELECT group_concat(RSGID || ':' || IFNULL(RSSID, '-') || ':' || "
                          "IFNULL(ENTCODIGORSGEVENT, '-') || ':' || IFNULL(RSEID, '-'), ' ') FROM "
                          "(SELECT * FROM OperacaoResseguradoras WHERE ENTCODIGO = '31234' ORDER BY RSGID)")
                 .toString(),
             QString("2:2:-:- 4:4:-:- 900001:-:31234:1"));
}

void TestOperacoesCadastro::gruposGravadosACadaClique()
{
    abre(Junho2009);
    TfrmDadosCadastrais *frm = janela(23);
    QCOMPARE(frm->PaginaMostrada(), PaginasCadastro::GruposEmQueOpera);
    TKERVODBCtrlGridVEKTipo2 *g = controle<TKERVODBCtrlGridVEKTipo2>(frm, "grpGruposSelecionados");
    QCOMPARE(g->RowCount(), 2);
    const QString grupos = "SELECT group_concat(GRRCODIGO) FROM GruposOperacao WHERE ENTCODIGO = '31234'";
    {
        DialogScript script;
        script.message(MessageType::Confirmation, MsgCascataGrupo, Answer::No);
        // Row 1 is group 02. After No it has to be checked again and both groups still stored.
        g->CheckBox(1)->click();
        QVERIFY(script.finished());
    }
    QVERIFY(g->IsChecked(1));
    QCOMPARE(con().scalar(grupos).toString(), QString("01,02"));
    {
        DialogScript script;
        script.message(MessageType::Confirmation, MsgCascataGrupo, Answer::Yes);
        g->CheckBox(1)->click();
        QVERIFY(script.finished());
    }
    // Stored at the click, with the group's data gone.
    QCOMPARE(con().scalar(grupos).toString(), QString("01"));
    QCOMPARE(conta("SELECT COUNT(*) FROM ValoresResMovGrupos WHERE entCodigo = '31234' AND grrCodigo = '02'"), 0);
    // Checking the group again stores its row at once and asks nothing. Unlike the lines, no
    // change of page is needed before the query sees it.
    g->CheckBox(1)->click();
    QCOMPARE(con().scalar(grupos).toString(), QString("01,02"));
}

void TestOperacoesCadastro::companhiasNaJanela()
{
    abre(Junho2009);
    TfrmDadosCadastrais *frm = janela(12);
    QCOMPARE(controle<QStackedWidget>(frm, "pgcResseguradoras")->currentIndex(), 1);
    // isVisibleTo asks whether the legend would show if the form did, so the result does not
    // depend on the window being on screen.
    QVERIFY(controle<QGroupBox>(frm, "gbxLegenda")->isVisibleTo(frm));
    QListWidget *disponiveis = controle<QListWidget>(frm, "lbxCompanhiasDisponiveis");
    QListWidget *selecionadas = controle<QListWidget>(frm, "lbxCompanhiasSelecionadas");
    // The same five as in listasDeCompanhias() for market 3: three reinsurers, then two insurers.
    QCOMPARE(disponiveis->count(), 5);
    QCOMPARE(disponiveis->item(0)->text(), QString("09999 - Concentração - Seguro Saúde"));
    // The colour tells the kinds apart: item 0 is a reinsurer in red, item 4 an insurer in dark
    // blue.
    QCOMPARE(disponiveis->item(0)->foreground().color(), QColor(Qt::red));
    QCOMPARE(disponiveis->item(4)->foreground().color(), QColor(0, 0, 128));

    // One of each kind, ids 3 and 7, goes in a single batch: available falls from 5 to 3 and
    // selected rises from 2 to 4. The add button must stay enabled, as there are still companies
    // to add.
    disponiveis->item(0)->setSelected(true);
    disponiveis->item(3)->setSelected(true);
    controle<QPushButton>(frm, "btnAdd")->click();
    QCOMPARE(disponiveis->count(), 3);
    QCOMPARE(selecionadas->count(), 4);
    QVERIFY(controle<QPushButton>(frm, "btnAdd")->isEnabled());

    // A refused write stores none of the batch and says so.
    con().execute("CREATE TRIGGER falha BEFORE INSERT ON OperacaoResseguradoras WHEN NEW.RSGID = 5 "
                  "BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    // The three left are 4, 5 and 6. The refusal of 5 has to undo the whole batch, so the selected
    // list stays at 4.
    disponiveis->selectAll();
    {
        DialogScript script;
        script.message(MessageType::Error, "Ocorreu um erro ao tentar manipular as informações na base.\n"
                                           "As informações não foram gravadas.\n");
        controle<QPushButton>(frm, "btnAdd")->click();
        QVERIFY(script.finished());
    }
    QCOMPARE(selecionadas->count(), 4);

    // A double click on a company with data asks first.
    const int atlantica = selecionadas->row(selecionadas->findItems("40002", Qt::MatchStartsWith).first());
    {
        DialogScript script;
        script.message(MessageType::Confirmation, "As informações de Movimentação financeira", Answer::Yes);
        // Emitting the signal stands in for the mouse, so no item position on screen is needed.
        emit selecionadas->itemDoubleClicked(selecionadas->item(atlantica));
        QVERIFY(script.finished());
    }
    QCOMPARE(selecionadas->count(), 3);
    QCOMPARE(conta("SELECT COUNT(*) FROM OperacaoResseguradoras WHERE ENTCODIGO = '31234' AND RSGID = 2"), 0);
    // The group contracts' data goes too, because the company lists remove with the wider
    // CascataCompanhia; compare the check list of 2008, which leaves CessoesR alone.
    QCOMPARE(conta("SELECT COUNT(*) FROM CessoesR WHERE entCodigo = '31234' AND rsgID = 2"), 0);
}

// The widgets need the application object that QTEST_MAIN creates. The moc file is included after
// it because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestOperacoesCadastro)
#include "tst_operacoescadastro.moc"
