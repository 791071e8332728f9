// The ombudsman register's rules on a fixture: the one-process count, the
// process number, the new keys, the current mark (stale months, exclusive
// holder, the "Atual" text), the list statement, the channel checks in both
// orders and the change log.

#include "frame/Global.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Query.h"
#include "registry/Ouvidorias.h"
#include "registry/RegrasOuvidoria.h"
#include "support/TestDb.h"

#include <QtTest>

using vek::test::TestDb;

namespace {

// Holders of 01234: Ana current in May and June (June copied forward), Bruno
// in May only, the legal person in June, marked current in May by mistake;
// 05678 has a marked row of its own.
const char *const Registro = R"(
    INSERT INTO ProcessosKervo (prcID, entCodigo, tprID) VALUES (8, '05678', 1);
    INSERT INTO Ouvidorias (ENTCODIGO, MRFMESANO, OUVID, PRCID, PESID, OUVATUAL, OUVTIPO, CGOID, OUVDDD1, OUVTEL1) VALUES
        ('01234', '2009-05-01', 1, 7, 1, -1, 'P', 1, '21', '5551234'),
        ('01234', '2009-05-01', 2, 7, 2, 0, 'P', NULL, '21', '5550000'),
        ('01234', '2009-05-01', 3, 7, 3, -1, 'C', 2, '11', '30001000'),
        ('01234', '2009-06-01', 1, 7, 1, -1, 'P', 1, '21', '5551234'),
        ('01234', '2009-06-01', 3, 7, 3, 0, 'C', 2, '11', '30001000'),
        ('05678', '2009-06-01', 1, 8, 1, -1, 'P', NULL, '31', '1');
)";

// The companies, the process and the register above.
void comRegistro(TestDb &db)
{
    // Registro itself adds only process 8. Its 01234 rows name process 7, which has to come from
    // the scripts run before it, so keep this order.
    db.exec(vek::test::EmpresasOuvidoria);
    db.exec(vek::test::ProcessoOuvidoria);
    db.exec(Registro);
}

// The text is pasted straight after FROM, so callers pass a table name, optionally followed by a
// WHERE clause. No matching row gives 0.
int conta(vek::sql::Connection &c, const QString &where)
{
    return c.scalar("SELECT COUNT(*) FROM " + where).toInt();
}

// Turns the whole register into one line, so a test can compare every mark at once, including rows
// that must not change. A marked May row of person 1 reads "01234 2009-05 1 X": the date is cut to
// its first seven characters, and any non-zero OUVATUAL counts as marked because marks are stored
// as -1.
QString marcas(vek::sql::Connection &c)
{
    QStringList r;
    // The sort fixes the sequence of the text; without it the comparisons would hang on the order
    // in which the database returns rows. The third part is the person (PESID), not OUVID.
    vek::sql::Query q(c, "SELECT ENTCODIGO, MRFMESANO, PESID, OUVATUAL FROM Ouvidorias ORDER BY 1, 2, 3");
    q.exec();
    while (q.next())
        r << QString("%1 %2 %3 %4").arg(q.value(0).toString(), q.value(1).toString().left(7), q.value(2).toString(),
                                       q.value(3).toInt() ? "X" : "-");
    return r.join("; ");
}

// A record that passes the channel checks: postal box, address, first telephone and site are all
// filled. Tests start from it and clear or change single fields. The history tests also expect
// some of these values literally, such as "Rio" and "20000-001", so a change here reaches them.
TDadosOuvidoria completo()
{
    TDadosOuvidoria d;
    d.Nome = "Ana Souza";
    d.CPF = "52998224725";
    d.Atual = true;
    d.Cargo = "Ouvidor";
    d.CxPostal = "123";
    d.CepCxPostal = "20000-000";
    d.CidadeCxPostal = "Rio";
    d.UFCxPostal = "RJ";
    d.Endereco = "Rua A 1";
    d.Bairro = "Centro";
    d.Cidade = "Rio";
    d.UF = "RJ";
    d.Email = "a@b.c";
    d.Fax = "22220000";
    d.CepEndereco = "20000-001";
    d.Site = "www.x.y";
    d.DDD1 = "21";
    d.Tel1 = "5551234";
    return d;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows of the
// slot with the same stem. Tests that need a database build their own TestDb, so no rows carry
// over and the slots do not depend on their order.
class TestRegrasOuvidoria : public QObject {
    Q_OBJECT
private slots:
    void processesAreCountedNotTopOne();
    void processNumber_data();
    void processNumber();
    void processIsWrittenOnce();
    void newKeys();
    void staleMarksKeepTheLatestMonth();
    void unmarkedCompanyStaysAsItIs();
    void otherHoldersLoseTheMark();
    void atualText();
    void listHasOneRowPerHolderInItsOrder();
    void channelChecks_data();
    void channelChecks();
    void insertLogsEveryField();
    void editLogsWhatChanged();
};

// Two ombudsman rows of one company: the count sees both (a LIMIT 1 query would not).
void TestRegrasOuvidoria::processesAreCountedNotTopOne()
{
    TestDb db;
    db.exec(vek::test::EmpresasOuvidoria);
    vek::sql::Connection &c = db.connection();
    QCOMPARE(ContaProcessosOuvidoria(c, "01234"), 0);
    db.exec(vek::test::ProcessoOuvidoria);
    // Neither row may raise the count: process 9 is of the same company but has tprID 2, and
    // process 10 has tprID 1 but belongs to 05678.
    db.exec("INSERT INTO ProcessosKervo (prcID, entCodigo, tprID) VALUES (9, '01234', 2), (10, '05678', 1)");
    QCOMPARE(ContaProcessosOuvidoria(c, "01234"), 1);
    db.exec("INSERT INTO ProcessosKervo (prcID, entCodigo, tprID) VALUES (11, '01234', 1)");
    QCOMPARE(ContaProcessosOuvidoria(c, "01234"), 2);
}

void TestRegrasOuvidoria::processNumber_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<bool>("valido");
    // The accepted form is 5 digits, a dot, 6 digits, a slash, 4 digits, a hyphen and 2 digits, 20
    // characters in all.
    QTest::newRow("complete") << "15414.000001/2009-10" << true;
    // An unfilled position of an input mask stays as an underscore, so this text has the full 20
    // characters and a length test alone would let it through.
    QTest::newRow("one digit missing (blank)") << "15414.00001_/2009-10" << false;
    QTest::newRow("one digit short") << "15414.00001/2009-10" << false;
    QTest::newRow("empty mask") << "_____.______/____-__" << false;
    QTest::newRow("letter") << "15414.0000A1/2009-10" << false;
    // Same length and same 17 digits as a valid number, but the dot stands after the sixth digit:
    // the position of each separator has to be checked.
    QTest::newRow("separators moved") << "154140.00001/2009-10" << false;
    QTest::newRow("empty") << "" << false;
}

void TestRegrasOuvidoria::processNumber()
{
    QFETCH(QString, numero);
    QFETCH(bool, valido);
    QCOMPARE(NumeroProcessoOuvidoriaValido(numero), valido);
}

void TestRegrasOuvidoria::processIsWrittenOnce()
{
    TestDb db;
    db.exec(vek::test::EmpresasOuvidoria);
    db.exec("INSERT INTO ProcessosKervo (prcID, entCodigo, tprID) VALUES (41, '05678', 2)");
    vek::sql::Connection &c = db.connection();
    // A null id asks for a new row. The key follows the largest prcID of the whole table, not of
    // the company: 41 belongs to 05678, and 01234 still gets 42. The null date and the empty
    // letter must be stored as NULL, which the next count checks.
    const qint64 novo = GravaProcessoOuvidoria(c, "01234", QVariant(), "15414.000001/2009-10", QDate(), QString());
    QCOMPARE(novo, 42); // after the whole table's largest
    QCOMPARE(conta(c, "ProcessosKervo WHERE prcID = 42 AND entCodigo = '01234' AND tprID = 1 "
                      "AND prcNumProcesso = '15414.000001/2009-10' AND prcDataProcesso IS NULL AND prcCartaGabinete IS NULL"),
             1);
    // With an existing id the same call rewrites that row and returns the id it was given.
    QCOMPARE(GravaProcessoOuvidoria(c, "01234", 42, "15414.000002/2009-20", QDate(2009, 4, 3), "00012/09"), 42);
    QCOMPARE(conta(c, "ProcessosKervo WHERE prcID = 42 AND prcNumProcesso = '15414.000002/2009-20' "
                      "AND prcDataProcesso = '2009-04-03' AND prcCartaGabinete = '00012/09'"),
             1);
    // Process 41 plus process 42: the second call updated its row instead of adding a third.
    QCOMPARE(conta(c, "ProcessosKervo"), 2);
}

void TestRegrasOuvidoria::newKeys()
{
    TestDb db;
    db.exec(vek::test::EmpresasOuvidoria);
    vek::sql::Connection &c = db.connection();
    // With no rows there is no largest key to follow, and numbering starts at 1.
    QCOMPARE(NovoOuvID(c, "01234"), 1);
    QCOMPARE(NovoPrcID(c), 1);
    QCOMPARE(NovoHTOID(c), 1);
    db.exec(vek::test::ProcessoOuvidoria);
    db.exec(Registro);
    db.exec("INSERT INTO HISTOUVIDORIAS (HTOID) VALUES (17)");
    // OUVID is numbered per company. The largest in 01234 is 3, found in May and in June, so the
    // next is 4, while 05678 has only 1 and gets 2.
    QCOMPARE(NovoOuvID(c, "01234"), 4); // every month of the company
    QCOMPARE(NovoOuvID(c, "05678"), 2);
    // The process and history keys run over their whole tables: processes 7 and 8 give 9, and
    // history row 17 gives 18.
    QCOMPARE(NovoPrcID(c), 9);
    QCOMPARE(NovoHTOID(c), 18);
}

void TestRegrasOuvidoria::staleMarksKeepTheLatestMonth()
{
    TestDb db;
    comRegistro(db);
    vek::sql::Connection &c = db.connection();
    // Before the call 01234 has marks on persons 1 and 3 in May and on person 1 in June. June is
    // the latest marked month, so the two May marks go and June's stays. The 05678 row shows that
    // the clearing is limited to one company.
    LimpaOuvidoriaAtual(c, "01234");
    QCOMPARE(marcas(c), QString("01234 2009-05 1 -; 01234 2009-05 2 -; 01234 2009-05 3 -; "
                                "01234 2009-06 1 X; 01234 2009-06 3 -; 05678 2009-06 1 X"));
}

void TestRegrasOuvidoria::unmarkedCompanyStaysAsItIs()
{
    TestDb db;
    comRegistro(db);
    db.exec("UPDATE Ouvidorias SET OUVATUAL = 0 WHERE ENTCODIGO = '01234'");
    vek::sql::Connection &c = db.connection();
    const QString antes = marcas(c);
    // With no marked row there is no latest marked month to keep, and the call must neither set a
    // mark nor alter a row.
    LimpaOuvidoriaAtual(c, "01234");
    QCOMPARE(marcas(c), antes);
}

// Every month of the company, every other holder; the holder's own rows and
// the other company's keep their marks.
void TestRegrasOuvidoria::otherHoldersLoseTheMark()
{
    TestDb db;
    comRegistro(db);
    // Gives Bruno a mark as well, so that before the call each of the three holders is marked in
    // May and Ana also in June.
    db.exec("UPDATE Ouvidorias SET OUVATUAL = -1 WHERE ENTCODIGO = '01234' AND PESID = 2");
    vek::sql::Connection &c = db.connection();
    // Person 3 keeps the May mark, and the unmarked June row of the same person stays unmarked:
    // the call takes marks away from others but does not set the holder's own.
    LimpaOutrasOuvidoriasAtuais(c, "01234", 3);
    QCOMPARE(marcas(c), QString("01234 2009-05 1 -; 01234 2009-05 2 -; 01234 2009-05 3 X; "
                                "01234 2009-06 1 -; 01234 2009-06 3 -; 05678 2009-06 1 X"));
}

void TestRegrasOuvidoria::atualText()
{
    TestDb db;
    comRegistro(db);
    vek::sql::Connection &c = db.connection();
    const QDate mai(2009, 5, 1), jun(2009, 6, 1);
    // Before the stale marks are cleared: only a marked row of the latest marked month says "Sim".
    QCOMPARE(SituacaoOuvidoria(c, "01234", jun, true), QString("Sim"));
    // The row is marked, but Ana's June mark is later, so a May row is no longer the current one.
    QCOMPARE(SituacaoOuvidoria(c, "01234", mai, true), QString("Não"));
    QCOMPARE(SituacaoOuvidoria(c, "01234", jun, false), QString("Não"));
    db.exec("UPDATE Ouvidorias SET OUVATUAL = 0");
    // The flag passed in says marked, but no stored mark is left, so there is no latest marked
    // month for June to match.
    QCOMPARE(SituacaoOuvidoria(c, "01234", jun, true), QString("Não"));
}

// Each holder once, with its latest ombudsman and person rows; unmarked
// holders first, later months first, then by name; the other company is not listed.
void TestRegrasOuvidoria::listHasOneRowPerHolderInItsOrder()
{
    TestDb db;
    comRegistro(db);
    // Only the June person row gets the longer name, so the name in the list tells which month's
    // person row was read.
    db.exec("UPDATE Pessoas SET pesRazaoSocial = 'Ana Souza Lima' WHERE entCodigo = '01234' AND mrfMesAno = '2009-06-01' "
            "AND pesID = 1");
    vek::sql::Connection &c = db.connection();
    // Removes the May marks first, as the list is expected to show one marked holder.
    LimpaOuvidoriaAtual(c, "01234");
    vek::data::DataSet ds(c, SqlCadastroOuvidoria());
    // The statement takes the company as a parameter, which has to be set before the data set is
    // opened.
    DefineParametro(ds, "empresa", "01234", vek::FieldType::String);
    ds.open();
    QStringList linhas;
    for (ds.first(); !ds.eof(); ds.next())
        linhas << QString("%1 %2 %3 %4 %5")
                      .arg(ds.fieldByName("pesrazaosocial").asString(), ds.fieldByName("Omrfmesano").asDate().toString("MM"),
                           ds.fieldByName("peMrfmesano").asDate().toString("MM"), ds.fieldByName("Tipo").asString(),
                           ds.fieldByName("ouvAtual").asBoolean() ? "X" : "-");
    // Bruno shows why both months are printed: his last ombudsman row is of May, while his person
    // row is of June. The legal person comes before him because June is later than May, and Ana
    // comes last because she is marked.
    QCOMPARE(linhas, QStringList({"Ouvidoria Externa S.A. 06 06 C -", "Bruno Lima 05 06 P -", "Ana Souza Lima 06 06 P X"}));
}

void TestRegrasOuvidoria::channelChecks_data()
{
    QTest::addColumn<bool>("insercao");
    QTest::addColumn<QStringList>("vazios"); // fields of a complete record left empty
    QTest::addColumn<QString>("mensagem");
    const QStringList cxPostal{"CxPostal", "CepCxPostal", "CidadeCxPostal", "UFCxPostal"};
    const QStringList endereco{"Endereco", "Bairro", "Cidade", "UF", "Email", "Fax", "CepEndereco"};
    const QStringList tels{"DDD1", "Tel1", "DDD2", "Tel2", "DDD3", "Tel3"};
    // The common cases run in both modes and expect the same message; the modes part only in the
    // rows after the loop.
    for (bool ins : {true, false}) {
        const char *m = ins ? "insert: " : "edit: ";
        QTest::newRow(QByteArray(m) + "complete") << ins << QStringList() << "";
        QTest::newRow(QByteArray(m) + "postal box without CEP")
            << ins << QStringList{"CepCxPostal"} << MsgCanalCaixaPostal;
        // Both groups are incomplete here, and the postal box is reported because it is checked
        // first.
        QTest::newRow(QByteArray(m) + "postal box and address incomplete")
            << ins << QStringList{"UFCxPostal", "Fax"} << MsgCanalCaixaPostal;
        QTest::newRow(QByteArray(m) + "address without e-mail") << ins << QStringList{"Email"} << MsgCanalEndereco;
        // A group that is entirely empty is accepted; it is the partly filled group that draws a
        // message.
        QTest::newRow(QByteArray(m) + "no address at all, no postal box")
            << ins << cxPostal + endereco << "";
        QTest::newRow(QByteArray(m) + "no first telephone") << ins << QStringList{"Tel1"} << MsgCanalTelefone;
        QTest::newRow(QByteArray(m) + "only the first telephone")
            << ins << cxPostal + endereco + QStringList{"Site"} << "";
    }
    // Nothing at all: an insert names the telephone first, an edit the channels.
    QTest::newRow("insert: nothing") << true << QStringList{"Site"} + QStringList{"CxPostal", "CepCxPostal",
        "CidadeCxPostal", "UFCxPostal"} + endereco + tels << MsgCanalTelefone;
    QTest::newRow("edit: nothing") << false << QStringList{"Site"} + cxPostal + endereco + tels << MsgCanalNenhum;
    // The incomplete address is reported ahead of the "no channel" message, although both
    // telephones are empty too.
    QTest::newRow("edit: nothing but an incomplete address")
        << false << QStringList{"Site", "Bairro"} + cxPostal + tels << MsgCanalEndereco;
    // On an edit the second telephone does not count as a channel: with it alone filled, the
    // record is treated as having none.
    QTest::newRow("edit: second telephone only")
        << false << QStringList{"Site", "DDD1", "Tel1"} + cxPostal + endereco << MsgCanalNenhum;
    QTest::newRow("insert: second telephone only")
        << true << QStringList{"Site", "DDD1", "Tel1"} + cxPostal + endereco << MsgCanalTelefone;
}

void TestRegrasOuvidoria::channelChecks()
{
    QFETCH(bool, insercao);
    QFETCH(QStringList, vazios);
    QFETCH(QString, mensagem);
    TDadosOuvidoria d = completo();
    // Fills the second telephone on top of the complete record. The "second telephone only" rows
    // rely on it, and rows that want it empty have to list it in vazios.
    d.DDD2 = "21";
    d.Tel2 = "5559999";
    // Maps each field name to the member of d, so that a data row can name the fields to empty.
    // Every name used in vazios must be a key here: value() returns a null pointer for an unknown
    // name, and the loop below calls through it.
    QHash<QString, QString *> campos{
        {"CxPostal", &d.CxPostal}, {"CepCxPostal", &d.CepCxPostal}, {"CidadeCxPostal", &d.CidadeCxPostal},
        {"UFCxPostal", &d.UFCxPostal}, {"Endereco", &d.Endereco}, {"Bairro", &d.Bairro}, {"Cidade", &d.Cidade},
        {"UF", &d.UF}, {"Email", &d.Email}, {"Fax", &d.Fax}, {"CepEndereco", &d.CepEndereco}, {"Site", &d.Site},
        {"DDD1", &d.DDD1}, {"Tel1", &d.Tel1}, {"DDD2", &d.DDD2}, {"Tel2", &d.Tel2}, {"DDD3", &d.DDD3}, {"Tel3", &d.Tel3}};
    for (const QString &v : vazios)
        campos.value(v)->clear();
    QCOMPARE(VerificaCanaisOuvidoria(d, insercao), mensagem);
}

void TestRegrasOuvidoria::insertLogsEveryField()
{
    TestDb db;
    // A history row is already there, so the new keys must start after it, at 41.
    db.exec("INSERT INTO HISTOUVIDORIAS (HTOID, HTOCAMPO) VALUES (40, 'outro')");
    vek::sql::Connection &c = db.connection();
    TDadosOuvidoria d = completo();
    d.Site.clear();
    const QStringList novos = ValoresHistoricoOuvidoria(d);
    QCOMPARE(novos.size(), CamposHistoricoOuvidoria);
    // A null list of old values means an insert. Each of the 23 fields is logged, the empty ones
    // too, which gives keys 41 to 63 with a single blank as old value and HtoStatusIns -1.
    QCOMPARE(GravaHistoricoOuvidoria(c, "01234", QDate(2009, 6, 1), nullptr, novos, "Ana Souza"), 23);
    QCOMPARE(conta(c, "HISTOUVIDORIAS WHERE HTOID BETWEEN 41 AND 63 AND ENTCODIGO = '01234' AND MRFMESANO = '2009-06-01' "
                      "AND HTOVALANT = ' ' AND HTONOMEPES = 'Ana Souza' AND HtoStatusIns = -1"),
             23);
    // Joins the label and the new value with "=". The keys follow the field order, so key 43 is
    // the third field and 57 the seventeenth. Blanks at either end of a label are part of the
    // stored text.
    auto valor = [&c](int id) {
        return c.scalar(QString("SELECT HTOCAMPO || '=' || HTOVALNOVO FROM HISTOUVIDORIAS WHERE HTOID = %1").arg(id)).toString();
    };
    QCOMPARE(valor(41), QString(" Nome =Ana Souza"));
    QCOMPARE(valor(43), QString(" Atual=sim"));
    QCOMPARE(valor(45), QString(" Acumula Cargo=não"));
    QCOMPARE(valor(57), QString(" Site= "));     // empty: one blank
    QCOMPARE(valor(63), QString(" Telefones - Telefone 3 = "));
}

void TestRegrasOuvidoria::editLogsWhatChanged()
{
    TestDb db;
    vek::sql::Connection &c = db.connection();
    TDadosOuvidoria d = completo();
    d.Fax.clear();
    const QStringList antes = ValoresHistoricoOuvidoria(d);
    // Equal old and new lists write nothing, the empty fax included, which is why the next call
    // still gets key 1.
    QCOMPARE(GravaHistoricoOuvidoria(c, "01234", QDate(2009, 6, 1), &antes, antes, "Ana Souza"), 0);

    d.CepEndereco = "20000-999";
    QStringList novos = ValoresHistoricoOuvidoria(d);
    QCOMPARE(GravaHistoricoOuvidoria(c, "01234", QDate(2009, 6, 1), &antes, novos, "Ana Souza"), 1);
    QCOMPARE(conta(c, "HISTOUVIDORIAS WHERE HTOID = 1 AND HTOCAMPO = ' Endereço - CEP ' AND HTOVALANT = '20000-001' "
                      "AND HTOVALNOVO = '20000-999' AND HtoStatusIns = 0"),
             1);

    // An empty text before the edit is logged as empty, not as a blank; case counts.
    d = completo();
    d.Fax = "X";
    d.Cidade = "RIO";
    novos = ValoresHistoricoOuvidoria(d);
    // The values before the edit: the complete record with an empty fax. Compared with d only the
    // fax and the city differ, so two rows are expected. "Rio" against "RIO" counts as a change.
    const QStringList fotografia = ValoresHistoricoOuvidoria([] {
        TDadosOuvidoria a = completo();
        a.Fax.clear();
        return a;
    }());
    QCOMPARE(GravaHistoricoOuvidoria(c, "01234", QDate(2009, 6, 1), &fotografia, novos, "Ana Souza"), 2);
    QCOMPARE(conta(c, "HISTOUVIDORIAS WHERE HTOCAMPO = ' Endereço - Fax ' AND HTOVALANT = '' AND HTOVALNOVO = 'X'"), 1);
    QCOMPARE(conta(c, "HISTOUVIDORIAS WHERE HTOCAMPO = ' Endereço - Cidade ' AND HTOVALANT = 'Rio' AND HTOVALNOVO = 'RIO'"),
             1);
}

// These tests need no widgets, so a main without a GUI is enough. The moc file is included because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRegrasOuvidoria)
#include "tst_regrasouvidoria.moc"
