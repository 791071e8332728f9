// References between tables hold on every connection: after the program
// opens the database, after a month is opened with its copies and after a
// month is deleted; a write that would break one is refused with a
// Portuguese message and changes nothing; the builder loads parents first.

#include "app/Princ.h"
#include "database/ApagaMes.h"
#include "database/NovoMes.h"
#include "frame/Global.h"
#include "platform/core/Exception.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Loader.h"
#include "platform/settings/Registry.h"
#include "support/Conteudo.h"
#include "support/MesCompleto.h"
#include "support/Referencia.h"
#include "support/Sandbox.h"
#include "support/TestDb.h"
#include "validation/ProcessaValidacao.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The fixture keeps its rows in May, the month copied from; June has none until a test opens it
// with CriaMes.
const QDate Maio(2009, 5, 1), Junho(2009, 6, 1);

// June opened from May with every copy option.
TPedidoNovoMes junhoComTudo(int mercado)
{
    TPedidoNovoMes p;
    p.Empresa = "01234";
    p.Nome = "Seguradora Completa";
    p.NovoMes = Junho;
    p.MesOrigem = Maio;
    p.Mercado = mercado;
    p.Copia = true;
    // Takes the control name of each entry in the options table, so an option added there is
    // tested without a change here. A test that wants one copy left out removes its name from
    // Opcoes afterwards.
    for (const TDefinicaoOpcao &d : DefinicaoOpcoesNovoMes)
        p.Opcoes.insert(QString::fromLatin1(d.Controle));
    return p;
}

// "table rows" of the company's month, over every table keyed by month.
QStringList linhasDoMes(vek::sql::Connection &c, const QString &empresa, QDate mes)
{
    QStringList r;
    // The tables come from the catalogue, so a new monthly one is counted without touching this
    // helper. The fixed order lets two results be compared as plain lists. MesesReferencia is left
    // out, so a row there goes unnoticed by the callers.
    vek::sql::Query t(c, "SELECT tabNome FROM bib_Tabelas WHERE tabMensal <> 0 AND tabNome <> 'MesesReferencia' "
                         "ORDER BY tabNome");
    t.exec();
    while (t.next()) {
        const QString tabela = t.value(0).toString();
        // A table name cannot be a bound parameter, hence the arg(); company and month are bound.
        const int n = c.scalar(QString("SELECT COUNT(*) FROM %1 WHERE entCodigo = :e AND mrfMesAno = :m").arg(tabela),
                               {{"e", empresa}, {"m", mes}})
                          .toInt();
        // Tables without rows leave no entry, so a month with nothing stored gives an empty list,
        // which is what apagaMes compares with.
        if (n > 0)
            r << QString("%1 %2").arg(tabela).arg(n);
    }
    return r;
}

// Creates the missing folders first. The file is closed, and so flushed, when f goes out of scope,
// before the caller starts a build that reads it.
void escreveCsv(const QString &arquivo, const QByteArray &texto)
{
    QDir().mkpath(QFileInfo(arquivo).path());
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(texto);
}

} // namespace

// QtTest runs init and cleanup around each test function and each data row, so a test may delete
// or damage rows without affecting the next one.
class TestReferencias : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void abertaPeloPrograma();
    void novoMesComTodasAsCopias_data();
    void novoMesComTodasAsCopias();
    void contratosSemAsResseguradoras();
    void apagaMes_data();
    void apagaMes();
    void escritaQueQuebraReferencia_data();
    void escritaQueQuebraReferencia();
    void gravacaoDeJanelaRecusada();
    void carregaPaisAntesDosFilhos();

private:
    std::unique_ptr<vek::test::TestDb> db;
};

void TestReferencias::init()
{
    db = std::make_unique<vek::test::TestDb>();
    db->exec(vek::test::MesCompletoReferencias);
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = Maio});
}

void TestReferencias::cleanup()
{
    db.reset();
    // The company and month are global state; resetting them keeps May from leaking into the next
    // test.
    vek::test::FixaReferencia({});
}

void TestReferencias::abertaPeloPrograma()
{
    // The main window opens the file on a connection of its own and runs
    // the start-up migrations on it.
    vek::test::Sandbox sandbox;
    // Declared before the window, so it is destroyed after it.
    TdmProcessaValidacao modulo;
    ErroInicializacao = false;
    // Stored before the window is constructed, for its start-up to find; the month is text as
    // MM/yyyy, here the same May that init fixed.
    vek::settings::RegistryKey(ChaveVEKKERVO).writeString("Empresa", "01234");
    vek::settings::RegistryKey(ChaveVEKKERVO).writeString("MesAno", "05/2009");
    db->connection().close();
    TfrmPrinc frm(QStringList{db->dir()});
    frm.show();
    // Lets queued start-up work run before the connection is looked at.
    QCoreApplication::processEvents();
    QVERIFY(ConexaoBase && ConexaoBase->isOpen());
    // SQLite keeps this setting per connection, not in the file, so one connection enforcing
    // references says nothing about another. That is why both are asked.
    QCOMPARE(ConexaoBase->scalar("PRAGMA foreign_keys").toInt(), 1);
    // Turning the setting on does not check rows already stored, so these are searched separately;
    // an empty string means that none is broken.
    QCOMPARE(vek::test::referenciasQuebradas(*ConexaoBase), QString());
    QCOMPARE(db->connection().scalar("PRAGMA foreign_keys").toInt(), 1); // reopened on demand, enforced too
}

void TestReferencias::novoMesComTodasAsCopias_data()
{
    QTest::addColumn<int>("mercado");
    QTest::addColumn<QStringList>("filhas"); // tables holding children that June must have received
    QTest::newRow("contracts by line") << 2
                                       << QStringList{"Cessoes", "ContratosResseguroRamosSeguros",
                                                      "ContrRsgResseguradRamosSeguros", "Ouvidorias", "Pessoas",
                                                      "RamosOperacao", "Diretores"};
    // Market 3 keeps its contracts in another pair of tables, which the first row never reaches.
    QTest::newRow("contracts by group") << 3 << QStringList{"ContratosResseguroGruposR", "ContrRsgResseguradGruposR"};
}

void TestReferencias::novoMesComTodasAsCopias()
{
    QFETCH(int, mercado);
    QFETCH(QStringList, filhas);
    vek::sql::Connection &c = db->connection();
    CriaMes(c, junhoComTudo(mercado));
    QCOMPARE(vek::test::referenciasQuebradas(c), QString());
    // Each entry reads "table count", such as "Pessoas 3". Searching for the name followed by a
    // space keeps a longer name that merely starts with it from matching.
    const QStringList junho = linhasDoMes(c, "01234", Junho);
    for (const QString &t : filhas) {
        if (t == "Cessoes") // values of the month are never carried forward
            QVERIFY2(!junho.join(',').contains(t + ' '), qPrintable(junho.join(", ")));
        else
            QVERIFY2(junho.join(',').contains(t + ' '), qPrintable(t + " not copied: " + junho.join(", ")));
    }
}

void TestReferencias::contratosSemAsResseguradoras()
{
    // The contracts copied while the reinsurers they name are left behind:
    // the opening is refused as a whole.
    vek::sql::Connection &c = db->connection();
    TPedidoNovoMes p = junhoComTudo(2);
    // The options that copy the contracts stay, so the copies would name reinsurers that June does
    // not have.
    p.Opcoes.remove("chkOperacao");
    // The whole content is compared, not just the contracts, so a table copied before the refusal
    // and left behind would show.
    const QString antes = vek::test::conteudo(c);
    QVERIFY_THROWS_EXCEPTION(EVek, CriaMes(c, p));
    QCOMPARE(vek::test::conteudo(c), antes);
}

void TestReferencias::apagaMes_data()
{
    QTest::addColumn<QDate>("mes");
    QTest::newRow("the month copied from") << Maio;
    QTest::newRow("the month opened by the copy") << Junho;
}

void TestReferencias::apagaMes()
{
    QFETCH(QDate, mes);
    vek::sql::Connection &c = db->connection();
    CriaMes(c, junhoComTudo(2));
    // Both lists are taken after June is opened and before the deletion. The first exposes a
    // delete that forgets the month, the second one that forgets the company.
    const QStringList outroMes = linhasDoMes(c, "01234", mes == Maio ? Junho : Maio);
    const QStringList outraEmpresa = linhasDoMes(c, "05678", Maio);
    // An empty string is the success result; the checks below make sure the rows really went.
    QCOMPARE(ApagaMesEmpresa(c, "01234", mes), QString());
    QCOMPARE(vek::test::referenciasQuebradas(c), QString());
    QCOMPARE(linhasDoMes(c, "01234", mes), QStringList());
    QCOMPARE(linhasDoMes(c, "01234", mes == Maio ? Junho : Maio), outroMes);
    QCOMPARE(linhasDoMes(c, "05678", Maio), outraEmpresa);
    // Rows without a month stay: the company's processes, plans and funds.
    QCOMPARE(c.scalar("SELECT (SELECT COUNT(*) FROM ProcessosKervo) || (SELECT COUNT(*) FROM Planos) || "
                      "(SELECT COUNT(*) FROM PlanosCNPJ) || (SELECT COUNT(*) FROM CNPJFIE)")
                 .toString(),
             QString("1111"));
}

void TestReferencias::escritaQueQuebraReferencia_data()
{
    // The rows cover both directions: a child written without its parent, by INSERT or UPDATE, and
    // a parent deleted while children still name it.
    QTest::addColumn<QString>("sql");
    QTest::newRow("a line of business nobody registered")
        << "INSERT INTO RamosOperacao VALUES ('01234', '2009-05-01', '99', '12')";
    QTest::newRow("a person of a month the company does not have")
        << "INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID) VALUES ('01234', '2009-07-01', 0)";
    QTest::newRow("values of a line the company does not operate")
        << "INSERT INTO ValoresMovRamos VALUES ('05678', '2009-05-01', '93', '09', 990, 1)";
    QTest::newRow("a value of a field the catalogue lacks")
        << "INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID) VALUES ('01234', '2009-05-01', 'N', 999999)";
    QTest::newRow("a contribution of a plan the company lacks")
        << "INSERT INTO Contribuicoes (entCodigo, mrfMesAno, plnCodigo) VALUES ('01234', '2009-05-01', 2)";
    QTest::newRow("a cession with a reinsurer not operated") << "UPDATE Cessoes SET rsgID = 6";
    QTest::newRow("a line with values, contracts and cessions") << "DELETE FROM RamosOperacao WHERE ramCodigo = '11'";
    QTest::newRow("the company row of a month with rows") << "DELETE FROM Entidades WHERE entCodigo = '01234'";
    QTest::newRow("the process the ombudsman names") << "DELETE FROM ProcessosKervo";
    QTest::newRow("a group of lines in use") << "DELETE FROM GruposRamos WHERE graCodigo = '01'";
    // The INSERT is valid by itself and runs before the refused DELETE, so unchanged content at
    // the end proves that the earlier statement was undone too.
    QTest::newRow("several statements, the last one refused")
        << "INSERT INTO Dependencias (entCodigo, mrfMesAno, depSeq) VALUES ('01234', '2009-05-01', 9);"
           "DELETE FROM OperacaoResseguradoras";
}

void TestReferencias::escritaQueQuebraReferencia()
{
    QFETCH(QString, sql);
    vek::sql::Connection &c = db->connection();
    const QString antes = vek::test::conteudo(c);
    QString mensagem;
    try {
        // Lives inside the try block, so the exception destroys it uncommitted before the handler
        // runs; the final checks rely on the rollback having happened by then.
        vek::sql::Transaction transacao(c);
        c.executeScript(sql);
        transacao.commit();
        QFAIL("the write was accepted");
    } catch (const vek::ReferenceError &e) {
        // Only the message is kept here and checked below. An exception of another type is not
        // caught and fails the test.
        mensagem = e.message();
    }
    // The text has two parts: a sentence for the user, then, after a blank line, SQLite's own
    // wording as the detail.
    QVERIFY2(mensagem.startsWith("A gravação foi recusada porque deixaria dados sem o registro a que se referem."),
             qPrintable(mensagem));
    QVERIFY2(mensagem.contains("\n\nDetalhe: FOREIGN KEY constraint failed"), qPrintable(mensagem));
    QCOMPARE(vek::test::conteudo(c), antes);
    // Equal content alone would not show a transaction left open, which would hold up later
    // writes.
    QVERIFY(!c.inTransaction());
}

void TestReferencias::gravacaoDeJanelaRecusada()
{
    // A window's post of a row that names a missing line: refused, nothing
    // stored, and the row stays in insert for the user to correct.
    vek::sql::Connection &c = db->connection();
    vek::data::DataSet ds(c, "SELECT * FROM RamosOperacao WHERE entCodigo = '01234'");
    ds.open();
    ds.append();
    ds.fieldByName("entCodigo").setValue("01234");
    ds.fieldByName("mrfMesAno").setValue(Maio);
    ds.fieldByName("ramCodigo").setValue("99");
    ds.fieldByName("graCodigo").setValue("12");
    QVERIFY_THROWS_EXCEPTION(vek::ReferenceError, ds.post());
    QCOMPARE(ds.state(), vek::data::DataSetState::Insert);
    // Asked of the database itself, since the dataset still holds the refused row in its buffer.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM RamosOperacao WHERE ramCodigo = '99'").toInt(), 0);
}

void TestReferencias::carregaPaisAntesDosFilhos()
{
    // Extra rows whose files come, by path, before the rows they refer to.
    QTemporaryDir dir;
    const QString linhas = dir.filePath("linhas");
    // Folder a sorts before b, so loading in path order would insert this row while neither its
    // company nor its line exists.
    escreveCsv(linhas + "/a/RamosOperacao.csv", "entCodigo,mrfMesAno,ramCodigo,graCodigo\n01234,2009-05-01,11,01\n");
    escreveCsv(linhas + "/b/Entidades.csv", "entCodigo,mrfMesAno\n01234,2009-05-01\n");
    escreveCsv(linhas + "/b/RamosSeguros.csv", "ramCodigo,graCodigo,ramNome\n11,01,Incêndio\n");
    vek::sql::BuildOptions o;
    o.dataDir = vek::test::dataDir();
    o.extraDirs << linhas;
    const QString arquivo = dir.filePath("base.db");
    vek::sql::buildDatabase(arquivo, o);
    vek::sql::Connection c;
    c.open(arquivo);
    // The child row must be loaded, not dropped to keep the references whole.
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM RamosOperacao").toInt(), 1);
    QCOMPARE(vek::test::referenciasQuebradas(c), QString());
    // The file is removed and built again below, so no connection may hold it open.
    c.close();

    // A row naming nothing fails the build with its file and line; no file is left.
    escreveCsv(linhas + "/b/Pessoas.csv", "entCodigo,mrfMesAno,pesID\n01234,2009-05-01,0\n01234,2009-06-01,0\n");
    // Removes the good database, so that a file found at the end could only come from the failed
    // build.
    QFile::remove(arquivo);
    try {
        vek::sql::buildDatabase(arquivo, o);
        QFAIL("a dangling row was loaded");
    } catch (const vek::ReferenceError &e) {
        QVERIFY2(e.message().contains("Pessoas.csv, linha 3"), qPrintable(e.message()));
    }
    QVERIFY(!QFile::exists(arquivo));
}

QTEST_MAIN(TestReferencias)
#include "tst_referencias.moc"
