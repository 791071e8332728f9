/*
 * Builds export packages from a sample database and checks what ends up in them, what is reported,
 * and what is left on disk when a step fails. Each test gets a new sandbox, database, module and
 * destination folder; init makes the database visible to the code under test through globals, and
 * cleanup takes it back. Package tests run the generation through gera, unpack the result with
 * abrePacote and count rows over a separate connection, while Receptor stands in for the window.
 * The last tests copy months between the database and an archive through the module's own dbExport
 * connection, which must be opened before each copy.
 */
#include "database/ManutencaoBase.h"
#include "frame/Global.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Schema.h"
#include "platform/ui/WindowMessage.h"
#include "submission/GeraArquivo.h"
#include "support/BaseDanificada.h"
#include "support/DialogScript.h"
#include "support/Pacote.h"
#include "support/Referencia.h"
#include "support/Sandbox.h"
#include "support/TestDb.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Records the progress messages a window receives.
class Receptor : public QObject {
public:
    QList<QPair<int, qintptr>> mensagens;
    // Window messages arrive here as Qt events whose type is the message number. The cast to
    // WindowMessage holds only inside the tested range, so a progress message numbered outside
    // MsgInicioCopia..MsgFimGeracao would go unrecorded to QObject.
    bool event(QEvent *e) override
    {
        const int t = int(e->type());
        if (t >= MsgInicioCopia && t <= MsgFimGeracao) {
            mensagens.append({t, static_cast<vek::ui::WindowMessage *>(e)->wParam});
            return true;
        }
        return QObject::event(e);
    }
    // Drops the parameters and keeps the order of arrival, so a test can compare the whole
    // sequence or count one kind.
    QList<int> tipos() const
    {
        QList<int> r;
        for (const auto &m : mensagens)
            r << m.first;
        return r;
    }
};

// An invalid QVariant also converts to 0, so a zero from here does not by itself prove that the
// table exists; recargaParcialPorModulos asks tableExists as well for that reason.
int linhas(vek::sql::Connection &c, const QString &tabela)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(tabela)).toInt();
}

} // namespace

class TestGeraArquivo : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around every test function and, for pacoteDoMes, around each
    // data row, so no row sees the database changes of another.
    void init();
    void cleanup();
    void nomesETrimestres();
    void pacoteDoMes_data();
    void pacoteDoMes();
    void linhasVaziasSaoApagadas();
    void recargaParcialPorModulos();
    void recargaSemModuloERecusada();
    void tabelasQueFalhamSaoNomeadas();
    void modeloAusente();
    void baseDanificadaNaoGeraPacote();
    void falhaAoCompactarLimpaTudo();
    void arquivoUnicoParaTransmissao();
    void anosCopiaOMesEPulaTrimestreSemChave();
    void anosNaoCopiamOQueUmIndiceEsconde();
    void anosNaoDeixamOQueUmIndicePerdeu();

private:
    std::unique_ptr<vek::test::Sandbox> sandbox;
    std::unique_ptr<vek::test::TestDb> db;
    std::unique_ptr<TdmGeraArquivo> modulo;
    std::unique_ptr<QTemporaryDir> destino;
    // The defaults ask for a complete package with nobody listening. A recarga of 1 limits the
    // package to the modules in the comma-separated list.
    QString gera(int modo, QString &erro, Receptor *janela = nullptr, int recarga = 0, const QString &modulos = {});
    std::unique_ptr<vek::sql::Connection> abrePacote(const QString &pacote);
};

void TestGeraArquivo::init()
{
    // The sandbox holds Expt.dat, the template that tests copy into an archive or delete to
    // provoke a failure.
    sandbox = std::make_unique<vek::test::Sandbox>();
    db = std::make_unique<vek::test::TestDb>(vek::test::TestDb::WithSample);
    // A raw pointer into db: it is valid only while db lives, which is why cleanup clears it
    // before releasing the database.
    ConexaoBase = &db->connection();
    CaminhoBase = db->dir() + QLatin1Char('/');
    // January 2010 is the month used unless a test sets another. Its quarter key is 20094, so the
    // quarterly tables take part in the default package.
    vek::test::FixaReferencia({.Empresa = "05432", .MesAno = QDate(2010, 1, 1)});
    TipoTransmissao = QStringLiteral("0");
    modulo = std::make_unique<TdmGeraArquivo>();
    destino = std::make_unique<QTemporaryDir>();
}

void TestGeraArquivo::cleanup()
{
    // The module goes first, while the connection it may use still exists; then the global pointer
    // is cleared, and only then is the database destroyed. Another order would leave ConexaoBase
    // pointing at a dead object.
    modulo.reset();
    ConexaoBase = nullptr;
    db.reset();
    sandbox.reset();
    destino.reset();
}

// Returns the path that the generation writes into its output parameter; it stays empty when no
// package was made. The error text comes back separately in erro, and both can be filled at once,
// as tabelasQueFalhamSaoNomeadas shows.
QString TestGeraArquivo::gera(int modo, QString &erro, Receptor *janela, int recarga, const QString &modulos)
{
    QString pacote;
    modulo->GeraBaseExportacao(janela, modo, false, destino->path() + QLatin1Char('/'), erro, recarga, pacote, modulos);
    return pacote;
}

std::unique_ptr<vek::sql::Connection> TestGeraArquivo::abrePacote(const QString &pacote)
{
    // Unpacking into a subfolder keeps the extracted database apart from the packages that lie
    // directly in the destination.
    QDir(destino->path()).mkpath(QStringLiteral("lido"));
    const QString base = vek::test::ExtraiPacote(pacote, destino->filePath(QStringLiteral("lido")));
    // A null result leaves the failure to the caller's QVERIFY. The macro could not be used here,
    // since it expands to a return without a value.
    if (base.isEmpty())
        return nullptr;
    auto c = std::make_unique<vek::sql::Connection>();
    c->open(base);
    return c;
}

void TestGeraArquivo::nomesETrimestres()
{
    // A fixed day makes the expected names independent of when the test runs. They are built as
    // company, year and month, then @ and the day of generation; mode 2 adds _Adm.
    const QDate hoje(2011, 3, 9);
    QCOMPARE(NomeBaseExportacao("05432", QDate(2010, 1, 1), hoje, 1), QString("05432-201001@20110309.mdb"));
    QCOMPARE(NomeBaseExportacao("05432", QDate(2010, 1, 1), hoje, 2), QString("05432-201001@20110309_Adm.mdb"));
    QCOMPARE(NomePacote("05432-201001@20110309_Adm.mdb"), QString("05432-201001@20110309_Adm.VEK"));
    // Indexed by month minus one. The key is the year times ten plus the quarter: March and April
    // 2010 give 2010 * 10 + 1 = 20101, while January and February still belong to the last quarter
    // of 2009. May, June, November and December have no quarter at all.
    const QList<std::optional<int>> esperado = {20094, 20094, 20101, 20101, std::nullopt, std::nullopt,
                                                20102, 20102, 20103, 20103, std::nullopt, std::nullopt};
    for (int m = 1; m <= 12; ++m)
        QCOMPARE(TrimestreDoMes(QDate(2010, m, 1)), esperado[m - 1]);
    // The connection string's keys in their order, empty values as two quotes.
    const QString s = ConexaoBaseExportacao("/b/x.mdb");
    // Only the start and the end of the string are pinned; the keys between them are not checked
    // here.
    QVERIFY(s.startsWith("Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=/b/x.mdb;Mode=Share Deny None;"
                         "Extended Properties=\"\";"));
    QVERIFY(s.endsWith(";Jet OLEDB:SFP=False"));
}

void TestGeraArquivo::pacoteDoMes_data()
{
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<int>("modo");
    // A value of -1 means that the month has no quarterly tables, which is different from having
    // them with no rows. It lowers the expected row count to 0 and also selects the catalogue
    // query that leaves the quarterly tables out of the progress total.
    QTest::addColumn<int>("trimestrais"); // rows of the quarterly questionnaire in the package
    QTest::newRow("January: quarterly tables of quarter 4 of the year before") << QDate(2010, 1, 1) << 1 << 3;
    QTest::newRow("May: no quarterly table, administrator mode") << QDate(2010, 5, 1) << 2 << -1;
}

void TestGeraArquivo::pacoteDoMes()
{
    QFETCH(QDate, mes);
    QFETCH(int, modo);
    QFETCH(int, trimestrais);
    // Replaces the month that init set; the generation takes company and month from this global
    // reference, not from its arguments.
    vek::test::FixaReferencia({.Empresa = "05432", .MesAno = mes});
    // Another company's rows of the same month stay out.
    db->exec("INSERT INTO ListaEntidades (entCodigo, ENTNOME, MERCODIGO) VALUES ('09999', 'Outra', 2);"
             "INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('09999', '" + mes.toString(Qt::ISODate) + "', 'Outra');"
             "UPDATE CONSTS SET cntVersaoExecutavel = 1.0, cntVersaoCompilacao = 100;");
    Receptor janela;
    QString erro;
    const QString pacote = gera(modo, erro, &janela);
    QCOMPARE(erro, QString());
    const QString nome = NomePacote(NomeBaseExportacao("05432", mes, QDate::currentDate(), modo));
    QCOMPARE(pacote, destino->filePath(nome));
    // The database itself does not stay beside the working database.
    QCOMPARE(QDir(db->dir()).entryList({"*.mdb"}, QDir::Files).filter("05432-"), QStringList());

    auto p = abrePacote(pacote);
    QVERIFY(p);
    // Exactly one row although the database now holds two companies for this month, so the copy
    // has to filter by company as well as by month.
    QCOMPARE(linhas(*p, "Entidades"), 1);
    QCOMPARE(p->scalar("SELECT entCodigo FROM Entidades").toString(), QString("05432"));
    // The expected counts are read from the sample with the same company and month filter, so they
    // hold for both data rows without fixed numbers.
    QCOMPARE(linhas(*p, "Pessoas"),
             db->connection()
                 .scalar("SELECT COUNT(*) FROM Pessoas WHERE entCodigo = '05432' AND mrfMesAno = :m", {{"m", mes}})
                 .toInt());
    QCOMPARE(linhas(*p, "ValoresBalanDemon"),
             db->connection()
                 .scalar("SELECT COUNT(*) FROM ValoresBalanDemon WHERE entCodigo = '05432' AND mrfMesAno = :m", {{"m", mes}})
                 .toInt());
    QCOMPARE(linhas(*p, "ValoresMovRamos"),
             db->connection()
                 .scalar("SELECT COUNT(*) FROM ValoresMovRamos WHERE entCodigo = '05432' AND mrfMesAno = :m", {{"m", mes}})
                 .toInt());
    QCOMPARE(p->scalar("SELECT COUNT(*) FROM ValoresMovRamos WHERE mrfMesAno <> :m", {{"m", mes}}).toInt(), 0);
    // In May the table must still exist in the package, with 0 rows; in January it has the 3 rows
    // of quarter 20094.
    QCOMPARE(linhas(*p, "TrimRespostas"), std::max(trimestrais, 0));
    // Reference tables travel empty; the versions row carries the program's version.
    QCOMPARE(linhas(*p, "RamosSeguros"), 0);
    QCOMPARE(linhas(*p, "CONSTS"), 1);
    // The setup stored 1.0 and 100 in CONSTS, so 2.2 and 215 can only come from the generation
    // itself. The check on the working database shows that the versions are written there too, not
    // just in the package.
    QCOMPARE(p->scalar("SELECT cntVersaoExecutavel FROM CONSTS").toDouble(), 2.2);
    QCOMPARE(p->scalar("SELECT cntVersaoCompilacao FROM CONSTS").toInt(), 215);
    QCOMPARE(db->connection().scalar("SELECT cntVersaoCompilacao FROM CONSTS").toInt(), 215);

    // Progress: the table count first, one step per table, the packing, the end last.
    const QList<int> t = janela.tipos();
    // first() and last() must not be called on an empty list, so this check has to come before
    // them. The two comparisons that follow also guarantee at least two messages, which the index
    // size() - 2 needs.
    QVERIFY(!t.isEmpty());
    QCOMPARE(t.first(), MsgInicioCopia);
    QCOMPARE(t.last(), MsgFimGeracao);
    QCOMPARE(t.count(MsgFimGeracao), 1);
    QCOMPARE(t.at(t.size() - 2), MsgInicioCompactacao);
    // The opening message carries the number of tables as its parameter, which a window can use as
    // the maximum of its progress bar; one MsgTabelaCopiada must then follow for each of them.
    const int tabelas = int(janela.mensagens.first().second);
    QCOMPARE(t.count(MsgTabelaCopiada), tabelas);
    // The total comes from the catalogue. Its flags are true when they are not zero, since they
    // may be stored as -1, so the query tests <> 0 and not = 1.
    const int esperadas = db->connection()
                              .scalar(trimestrais < 0 ? "SELECT COUNT(*) FROM bib_Tabelas WHERE tabMensal <> 0"
                                                      : "SELECT COUNT(*) FROM bib_Tabelas WHERE tabMensal <> 0 OR tabTrimestral <> 0")
                              .toInt();
    QCOMPARE(tabelas, esperadas);
    QCOMPARE(modulo->MensagemProgresso, QString("Movendo o arquivo para o disquete"));
}

void TestGeraArquivo::linhasVaziasSaoApagadas()
{
    // Three cases for Contribuicoes: a blank row of the current month, a row of that month holding
    // the value 10, and a blank row of December 2009. OR IGNORE accepts plans that the sample may
    // already contain.
    db->exec("INSERT OR IGNORE INTO Planos (entCodigo, plnCodigo) VALUES ('05432', 1), ('05432', 2);"
             "INSERT INTO Contribuicoes (entCodigo, mrfMesAno, plnCodigo) VALUES ('05432', '2010-01-01', 1);"
             "INSERT INTO Contribuicoes (entCodigo, mrfMesAno, plnCodigo, ctaContribuicao1) VALUES ('05432', '2010-01-01', 2, 10);"
             "INSERT INTO Contribuicoes (entCodigo, mrfMesAno, plnCodigo) VALUES ('05432', '2009-12-01', 1);"
             // Every column required: never a blank row, and no malformed statement either.
             "DROP TABLE Resgates;"
             "CREATE TABLE Resgates (entCodigo VARCHAR(5) NOT NULL, mrfMesAno DATE NOT NULL, rsgValor REAL NOT NULL);");
    modulo->LimpaLinhasVazias();
    vek::sql::Connection &c = db->connection();
    // Of the three rows only plan 1 of January 2010 is gone: the blank December row is outside the
    // current month, and plan 2 has a value. The date limit keeps later rows of the sample out of
    // the comparison.
    QCOMPARE(c.scalar("SELECT group_concat(c) FROM (SELECT mrfMesAno || '/' || plnCodigo AS c FROM Contribuicoes "
                      "WHERE mrfMesAno < '2010-05-01' ORDER BY 1)").toString(),
             QString("2009-12-01/1,2010-01-01/2"));
}

void TestGeraArquivo::recargaParcialPorModulos()
{
    QString erro;
    // The module list ends in a comma, and the generation has to accept it in that form.
    const QString pacote = gera(1, erro, nullptr, 1, QStringLiteral("2,3,"));
    QCOMPARE(erro, QString());
    auto p = abrePacote(pacote);
    QVERIFY(p);
    QCOMPARE(linhas(*p, "Entidades"), 1);         // always sent
    QCOMPARE(linhas(*p, "ValoresBalanDemon"), 18); // module 2
    QCOMPARE(linhas(*p, "ValoresMovRamos"),       // module 3
             db->connection()
                 .scalar("SELECT COUNT(*) FROM ValoresMovRamos WHERE entCodigo = '05432' AND mrfMesAno = :m",
                         {{"m", MesAnoAtual}})
                 .toInt());
    QCOMPARE(linhas(*p, "Pessoas"), 0);            // module 1, not chosen: present and empty
    QVERIFY(vek::sql::tableExists(*p, "Pessoas"));
}

void TestGeraArquivo::recargaSemModuloERecusada()
{
    QString erro;
    // A partial reload with an empty module list is an error, not a request for everything, and it
    // must be refused before anything reaches the destination.
    const QString pacote = gera(1, erro, nullptr, 1);
    QVERIFY(pacote.isEmpty());
    QCOMPARE(erro, QString("Nenhum módulo foi selecionado para a recarga."));
    QCOMPARE(QDir(destino->path()).entryList(QDir::Files), QStringList());
}

void TestGeraArquivo::tabelasQueFalhamSaoNomeadas()
{
    // Two catalogued monthly tables the template lacks and whose key does not
    // fit what the database holds.
    db->exec("CREATE TABLE FalhaA (entCodigo TEXT, mrfMesAno DATE, x REAL);"
             "CREATE TABLE FalhaB (entCodigo TEXT, mrfMesAno DATE, y REAL);"
             "INSERT INTO bib_Tabelas (tabNome, tabFixa, tabInsertOrder, tabMensal) VALUES ('FalhaA', 0, 5001, -1), ('FalhaB', 0, 5002, -1);"
             "DROP TABLE FalhaA; DROP TABLE FalhaB;");
    // By now both tables have been dropped and only their catalogue entries remain, with insertion
    // orders 5001 and 5002; the message names them in that same sequence.
    QString erro;
    const QString pacote = gera(1, erro);
    // The text ends in a space and is compared whole. A filled erro does not mean that there is no
    // package: here the caller gets both, so it has to look at the returned path as well.
    QCOMPARE(erro, QString("Erro na geração da(s) tabela(s) FalhaA, FalhaB. "));
    // The package is still made, with the other tables.
    auto p = abrePacote(pacote);
    QVERIFY(p);
    QCOMPARE(linhas(*p, "ValoresBalanDemon"), 18);
}

void TestGeraArquivo::modeloAusente()
{
    // Without the template no export database can be created, so the failure comes before the
    // first table is copied.
    QFile::remove(sandbox->path("Expt.dat"));
    vek::test::DialogScript dialogos;
    // The script has to be in place before gera runs, because the box opens during that call. The
    // user reads this longer text, while the caller receives a different one in erro.
    dialogos.message(vek::ui::MessageType::Error, "Erro ao criar a base de exportação. Verifique a existência do arquivo \"expt.dat\"");
    Receptor janela;
    QString erro;
    const QString pacote = gera(1, erro, &janela);
    QCOMPARE(erro, QString("Não foi possível iniciar o processo."));
    QVERIFY(pacote.isEmpty());
    // The end message comes without any start message before it, so a receiver must be able to
    // take MsgFimGeracao on its own.
    QCOMPARE(janela.tipos(), QList<int>{MsgFimGeracao});
    QCOMPARE(QDir(db->dir()).entryList({"05432-*"}, QDir::Files), QStringList());
}

// Nothing is made from a damaged file, nor written into it (neither the
// clearing of empty rows nor the versions the package carries).
void TestGeraArquivo::baseDanificadaNaoGeraPacote()
{
    // The connection is closed first, so that the damage is done to a file this test no longer
    // holds open.
    db->connection().close();
    vek::test::DanificaPagina(db->path());
    // Taken after the damage was done: the later comparison of the bytes shows that the generation
    // wrote nothing to the file.
    const QByteArray antes = vek::test::ConteudoArquivo(db->path());
    Receptor janela;
    QString erro;
    const QString pacote = gera(1, erro, &janela);
    QVERIFY(pacote.isEmpty());
    QVERIFY2(erro.startsWith(QString("A base de dados %1 está danificada").arg(db->path())), qPrintable(erro));
    QCOMPARE(janela.tipos(), QList<int>{MsgFimGeracao});
    QCOMPARE(vek::test::ConteudoArquivo(db->path()), antes);
    QCOMPARE(QDir(destino->path()).entryList(QDir::Files), QStringList());
    QCOMPARE(QDir(db->dir()).entryList({"05432-*"}, QDir::Files), QStringList());
}

void TestGeraArquivo::falhaAoCompactarLimpaTudo()
{
    Receptor janela;
    QString erro;
    // Calls the module directly because gera always passes an existing folder. Here the tables can
    // be copied, and the failure comes when the package has to be written into a folder that does
    // not exist.
    const QString pacote = [&] {
        QString p;
        modulo->GeraBaseExportacao(&janela, 1, false, destino->filePath("nao-existe/"), erro, 0, p);
        return p;
    }();
    QVERIFY(pacote.isEmpty());
    QVERIFY2(erro.startsWith("Não foi possível gerar o pacote de envio"), qPrintable(erro));
    QCOMPARE(janela.tipos().last(), MsgFimGeracao);
    // The intermediate database lies beside the working one and has to be removed on this path
    // too, not only after a success.
    QCOMPARE(QDir(db->dir()).entryList({"05432-*"}, QDir::Files), QStringList());
}

void TestGeraArquivo::arquivoUnicoParaTransmissao()
{
    const QString origem = destino->filePath("EST123.TXT");
    QFile f(origem);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("1;2;3\r\n");
    // Closing flushes the text to disk before the module reads the file by its path.
    f.close();
    QString erro, pacote;
    modulo->CompactaArquivoTransmissao(nullptr, true, erro, origem, pacote);
    QCOMPARE(erro, QString());
    // The package is named after the company and the source file, with the extension in lower
    // case, and goes to the temporary folder, not beside the source.
    QCOMPARE(pacote, JuntaCaminho(DiretorioTemp(), "05432-EST123.txt"));
    QVERIFY(QFile::exists(origem));
    const QString lido = vek::test::ExtraiPacote(pacote, destino->path() + "/x");
    // DiretorioTemp() is not the destination folder that cleanup deletes, so the test removes the
    // package itself, after unpacking it and before the check that may end the function.
    QFile::remove(pacote);
    QVERIFY(!lido.isEmpty());
    // A text left by the caller is worded as the failure of its files.
    erro = QStringLiteral("A.TXT, ");
    // erro is read as well as written: the list "A.TXT, " loses its last separator and comes back
    // inside a sentence. A caller must therefore pass an empty text when it has no failed files to
    // report.
    modulo->CompactaArquivoTransmissao(nullptr, true, erro, origem, pacote);
    QFile::remove(pacote);
    QCOMPARE(erro, QString("Erro na geração do(s) arquivo(s) A.TXT. "));
}

void TestGeraArquivo::anosCopiaOMesEPulaTrimestreSemChave()
{
    // Month by month into an archive made from the template: May has no
    // quarter, so the quarterly table is left alone instead of failing;
    // February's quarter is January's, whose rows are already there.
    const QString arquivo = destino->filePath("05432@DadosExp_20110309.fbk");
    QVERIFY(QFile::copy(sandbox->path("Expt.dat"), arquivo));
    // QFile::copy carries the permissions over, so a copy of a read-only template would be
    // read-only too and could not be filled.
    QFile::setPermissions(arquivo, QFile::permissions(arquivo) | QFileDevice::WriteOwner);
    modulo->dbExport->open(arquivo);
    for (const QDate mes : {QDate(2010, 1, 1), QDate(2010, 2, 1), QDate(2010, 5, 1)}) {
        Receptor janela;
        // One month per call, all into the same open archive: each call has to add to what the
        // earlier ones left there.
        QCOMPARE(modulo->GeraBaseAnos(&janela, {mes}, db->path(), SentidoAnos::Exportacao), QString());
        QCOMPARE(janela.tipos().last(), MsgFimGeracao);
    }
    vek::sql::Connection &a = *modulo->dbExport;
    QCOMPARE(a.scalar("SELECT group_concat(mrfMesAno) FROM (SELECT mrfMesAno FROM Entidades ORDER BY 1)").toString(),
             QString("2010-01-01,2010-02-01,2010-05-01"));
    // January alone accounts for 18 of these rows, as the package tests show; the other 13 come
    // from February and May.
    QCOMPARE(linhas(a, "ValoresBalanDemon"), 31);
    QCOMPARE(linhas(a, "TrimRespostas"), 3);
    modulo->dbExport->close();
}

// A year copied out of a database one of whose indexes lost entries: read
// through that index the copy lacks rows, and the engine says nothing. The
// rows counted without the index tell; the copy keeps nothing. Every failure
// comes back as the text, none is raised.
void TestGeraArquivo::anosNaoCopiamOQueUmIndiceEsconde()
{
    const QString arquivo = destino->filePath("05432@DadosExp_20110309.fbk");
    QVERIFY(QFile::copy(sandbox->path("Expt.dat"), arquivo));
    QFile::setPermissions(arquivo, QFile::permissions(arquivo) | QFileDevice::WriteOwner);
    const QList<QDate> meses{QDate(2010, 1, 1), QDate(2010, 2, 1), QDate(2010, 5, 1)};
    vek::sql::Connection &a = *modulo->dbExport;
    a.open(arquivo);

    // A source that cannot be opened is reported in the returned text. This runs before the
    // damage, and the archive must remain usable for the copy that follows.
    const QString ausente = destino->filePath("falta/VEK.MDB");
    const QString semOrigem = modulo->GeraBaseAnos(nullptr, meses, ausente, SentidoAnos::Exportacao);
    QVERIFY2(semOrigem.contains("unable to open database"), qPrintable(semOrigem));

    // SQLite gives names of this form to the indexes it creates for PRIMARY KEY and UNIQUE
    // constraints.
    vek::test::DanificaIndice(db->path(), "sqlite_autoindex_ValoresMovRamos_1");
    Receptor janela;
    const QString erro = modulo->GeraBaseAnos(&janela, meses, db->path(), SentidoAnos::Exportacao);
    // The list of failed tables comes first, then a blank line and the detail of the mismatch,
    // which names the file whose count differs.
    QVERIFY2(erro.startsWith("Erro na geração da(s) tabela(s) ValoresMovRamos. \n\nA cópia da tabela ValoresMovRamos de "),
             qPrintable(erro));
    QVERIFY2(erro.contains(" não confere: o arquivo " + db->path() + " tem "), qPrintable(erro));
    QCOMPARE(janela.tipos().last(), MsgFimGeracao);
    // Entidades is empty as well: the failure of one table undoes the tables that were copied
    // without trouble.
    QCOMPARE(linhas(a, "Entidades"), 0);
    QCOMPARE(linhas(a, "ValoresMovRamos"), 0);
    a.close();
}

// An import into a database whose index lost a row of a month it replaces:
// the deletion of that month, through the index, leaves the row behind,
// beside its copy from the archive. The target is counted without its
// indexes too: the copy fails, naming the table and the month, and rolls
// back; read without indexes, the month is as it was.
void TestGeraArquivo::anosNaoDeixamOQueUmIndicePerdeu()
{
    const QString arquivo = destino->filePath("05432@DadosExp_20110309.fbk");
    QVERIFY(QFile::copy(sandbox->path("Expt.dat"), arquivo));
    QFile::setPermissions(arquivo, QFile::permissions(arquivo) | QFileDevice::WriteOwner);
    const QList<QDate> meses{QDate(2010, 1, 1)};
    vek::sql::Connection &c = *modulo->dbExport;
    c.open(arquivo);
    QVERIFY(modulo->GeraBaseAnos(nullptr, meses, db->path(), SentidoAnos::Exportacao).isEmpty());
    // Marks the archive's rows, so that a row imported by mistake would change the sum read at the
    // end.
    c.execute("UPDATE ValoresMovRamos SET vdrValor = 9999");
    // The same connection object serves as the archive now and as the target database below, so it
    // has to let go of the archive first.
    c.close();

    db->connection().close();
    vek::test::TiraDoIndice(db->path(), "sqlite_autoindex_ValoresMovRamos_1", "ValoresMovRamos",
                            "rowid = (SELECT MIN(rowid) FROM ValoresMovRamos WHERE entCodigo = '05432' "
                            "AND mrfMesAno = '2010-01-01')");
    // NOT INDEXED makes SQLite read the table itself, so the row without an index entry is
    // counted. Count and sum are joined in one text to reveal a changed value as well as a lost or
    // doubled row.
    const QString lidas = "SELECT COUNT(*) || ' ' || SUM(vdrValor) FROM ValoresMovRamos NOT INDEXED "
                          "WHERE entCodigo = '05432' AND mrfMesAno = '2010-01-01'";
    const QString antes = db->connection().scalar(lidas).toString();
    c.open(db->path());
    // For an import the roles are swapped: dbExport is open on the database and the archive is
    // passed as the source path. The deletion is handed over as a callback, not run beforehand, so
    // that the copy can undo it when it fails.
    const QString erro = modulo->GeraBaseAnos(nullptr, meses, arquivo, SentidoAnos::Importacao,
                                              [&c] { ApagaMesArquivo(c, "05432", QDate(2010, 1, 1)); });
    c.close();
    QVERIFY2(erro.contains("A cópia da tabela ValoresMovRamos de 01/2010 não confere"), qPrintable(erro));
    QCOMPARE(db->connection().scalar(lidas).toString(), antes);
}

// The class is declared in a .cpp file, so the moc file has to be included at the end for its
// slots to be found and run.
QTEST_MAIN(TestGeraArquivo)
#include "tst_geraarquivo.moc"
