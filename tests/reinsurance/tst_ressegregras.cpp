// The plain routines of the occasional reinsurers' register, their ratings
// and the claims provisions with reinsurers, on the sample company's May
// 2010 (an occasional reinsurer, 900001, beside companies 1, 2, 4 and 6 of
// the register; a letter of credit for 2 and a deposit for 900001).

#include "frame/Global.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Query.h"
#include "reinsurance/ProvisoesRessegRegras.h"
#include "reinsurance/RessegEventuaisRegras.h"
#include "support/TestDb.h"

#include <QtTest>

namespace {

// The SQL texts below repeat this company and the month after it as literals; a change here has to
// be made there too.
const QString Amostra = QStringLiteral("05432");
// A month is stored as its first day, so the queries must be given day 1 to match.
const QDate Maio(2010, 5, 1);

} // namespace

// Calls the rules directly on a database, with no window or report. Several tests insert or delete
// rows, which is harmless to the others because the database is made anew each time.
class TstRessegRegras : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test, and before each data row of one, so every row starts
    // from the untouched sample.
    void init() { db = std::make_unique<vek::test::TestDb>(vek::test::TestDb::WithSample); }
    void cleanup() { db.reset(); }

    void numeroPorEmpresa();
    void mesAno_data();
    void mesAno();
    void paisesSemOBrasilEmQualquerCaixa();
    void exclusaoRecusadaEnquantoOperada();
    void ratingExatoPorAgencia_data();
    void ratingExatoPorAgencia();

    void quadro65NomesSomasETotal();
    void quadro65SomasDeTrezeDigitos();
    void quadro66SoLocais();
    void haResseguradorasDoTipo();
    void numeroDaGarantia();
    void garantiaPedeBancoEMoeda_data();
    void garantiaPedeBancoEMoeda();

private:
    // Valid between init() and cleanup() alone, as db is null outside them.
    vek::sql::Connection &con() { return db->connection(); }
    std::unique_ptr<vek::test::TestDb> db;
};

// Numbers run separately for each company. The sample company has number 1 and gets 2; a company
// with none starts at 1.
void TstRessegRegras::numeroPorEmpresa()
{
    QCOMPARE(ProximoRseID(con(), Amostra), 2);
    QCOMPARE(ProximoRseID(con(), "01007"), 1);   // the first of a company
    con().execute("INSERT INTO RessegEventuais (entCodigo, rseID, rseNome, trsCodigo) VALUES ('01007', 7, 'X', 'E')");
    // One past the largest, not one past the count: with 7 as the single row the next is 8, where
    // counting would give 2.
    QCOMPARE(ProximoRseID(con(), "01007"), 8);    // never below the largest
    QCOMPARE(ProximoRseID(con(), Amostra), 2);
}

// Three outcomes are told apart: a month read, nothing typed (an invalid date and no refusal) and
// a text that is refused.
void TstRessegRegras::mesAno_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("data");     // invalid: nothing typed
    QTest::addColumn<bool>("recusado");
    QTest::newRow("month and year") << "05/2020" << QDate(2020, 5, 1) << false;
    QTest::newRow("December") << "12/1999" << QDate(1999, 12, 1) << false;
    // The mask's placeholder is dropped and the single digit read as the month, so "5_/2020" is
    // May.
    QTest::newRow("one-digit month") << "5_/2020" << QDate(2020, 5, 1) << false;
    QTest::newRow("month 13") << "13/2020" << QDate() << true;
    QTest::newRow("month 0") << "00/2020" << QDate() << true;
    // A year of two digits is refused, not taken as the year 20.
    QTest::newRow("year cut short") << "05/20__" << QDate() << true;
    QTest::newRow("placeholders") << "__/____" << QDate() << false;
    QTest::newRow("blanks") << "  /    " << QDate() << false;
    QTest::newRow("the mask's text") << "/" << QDate() << false;
    QTest::newRow("nothing") << "" << QDate() << false;
}

void TstRessegRegras::mesAno()
{
    QFETCH(QString, texto);
    QFETCH(QDate, data);
    QFETCH(bool, recusado);
    try {
        const std::optional<QDate> lido = LeMesAno(texto);
        // Reached when LeMesAno did not throw, so a row that expects a refusal fails here.
        QVERIFY(!recusado);
        QCOMPARE(lido.value_or(QDate()), data);
        // Reading and formatting must undo each other up to the padding: "5_/2020" loses its
        // placeholder, becomes "5/2020" and is filled to seven places as "05/2020". remove()
        // changes texto itself, which does no harm as it isn't used again.
        if (lido)
            QCOMPARE(FormataMesAno(*lido), texto.remove('_').rightJustified(7, '0'));
    } catch (const EVekError &e) {
        QVERIFY(recusado);
        QCOMPARE(e.message(), QString::fromUtf8(MsgMesAnoInvalido));
    }
}

// Adds the excluded name in two other spellings and a country whose name merely begins like it,
// which must stay in the list.
void TstRessegRegras::paisesSemOBrasilEmQualquerCaixa()
{
    con().execute("INSERT INTO Paises VALUES (900, 'BRASIL', 2), (901, 'brasil', 3), (902, 'Brasília do Sul', 4)");
    vek::sql::Query q(con(), SqlPaisesSemBrasil());
    q.bind("pais", QString::fromLatin1(PaisExcluido));
    q.exec();
    QStringList nomes;
    while (q.next())
        nomes << q.value("paisNome").toString();
    // An empty list would pass the loop below without checking anything.
    QVERIFY(!nomes.isEmpty());
    for (const QString &n : nomes)
        QVERIFY2(n.toUpper() != "BRASIL", qPrintable(n));
    QVERIFY(nomes.contains("Brasília do Sul"));
    QCOMPARE(nomes.first(), QString("Brasília do Sul"));   // in display order
    // Three rows fall out: the sample's own Brasil and the two added spellings, 900 and 901.
    QCOMPARE(nomes.size(), con().scalar("SELECT COUNT(*) FROM Paises").toInt() - 3);
}

// The occasional reinsurer 1 counts as operated because of row 900001 in OperacaoResseguradoras.
// Number 2 and another company's number 1 do not, and once that row is deleted neither does this
// one.
void TstRessegRegras::exclusaoRecusadaEnquantoOperada()
{
    QVERIFY(ResseguradoraEventualOperada(con(), Amostra, 1));
    QVERIFY(!ResseguradoraEventualOperada(con(), Amostra, 2));
    QVERIFY(!ResseguradoraEventualOperada(con(), "01007", 1));   // another company's number 1
    con().execute("DELETE FROM OperacaoResseguradoras WHERE RSGID = 900001");
    QVERIFY(!ResseguradoraEventualOperada(con(), Amostra, 1));
}

// A rating must equal one of the agency's own grades, character by character. An agency without
// grades accepts none, as the last row shows.
void TstRessegRegras::ratingExatoPorAgencia_data()
{
    QTest::addColumn<QString>("agencia");
    QTest::addColumn<QString>("rating");
    QTest::addColumn<bool>("valido");
    QTest::newRow("a grade of its own") << "1" << "AA-" << true;
    QTest::newRow("case matters") << "1" << "aa-" << false;
    QTest::newRow("no partial match") << "1" << "AA" << false;
    QTest::newRow("blanks matter") << "1" << "AA- " << false;
    QTest::newRow("another agency's grade") << "1" << "Aa3" << false;
    QTest::newRow("the other agency") << "3" << "Aa3" << true;
    QTest::newRow("an agency without grades") << "2" << "AAA" << false;
}

void TstRessegRegras::ratingExatoPorAgencia()
{
    QFETCH(QString, agencia);
    QFETCH(QString, rating);
    QFETCH(bool, valido);
    // The grades are read once into a map by agency code; RatingValido and DicaRating then work on
    // it without the database.
    const TGrausRating graus = LeGrausRating(con());
    QCOMPARE(RatingValido(graus, agencia, rating), valido);
    QCOMPARE(MsgRatingInvalido("X"), QString("O rating X não é válido para essa Agência de Rating."));
    QCOMPARE(DicaRating(graus.value("3")),
             QString("Avaliação de rating da resseguradora. \nEssa agência utiliza os seguintes códigos de avaliação: \nAa3"));
}

// The window's sums at the field's width: typed Float as the window types
// them, they show and read back to the cent.
void TstRessegRegras::quadro65SomasDeTrezeDigitos()
{
    // The deposits of reinsurer 4 add up to -22962963296296.29 and its two brackets to
    // 17530864219753.08, 16 digits each and so beyond what a double is sure to keep. The single
    // letter of 250.25 is the ordinary case beside them.
    db->exec("UPDATE OperacaoResseguradoras SET preSemGarantia1 = 8765432109876.54, "
             "preSemGarantia31 = 8765432109876.54 WHERE ENTCODIGO = '05432' AND MRFMESANO = '2010-05-01' "
             "AND RSGID = 4;"
             "INSERT INTO ProvisoesGarantidas (MRFMESANO, ENTCODIGO, RSGID, PRCID, PRCVALOR, PRCTIPO) VALUES "
             "('2010-05-01', '05432', 4, 90, -7654321098765.43, 'D'), ('2010-05-01', '05432', 4, 91, "
             "-7654321098765.43, 'D'), ('2010-05-01', '05432', 4, 92, -7654321098765.43, 'D'), "
             "('2010-05-01', '05432', 4, 93, 250.25, 'C')");
    vek::data::DataSet ds(con(), SqlProvisoesEstrangeiras());
    // The fields are declared before PreparaProvisoes and open(), in the same order as the
    // parameters: what the dataset needs is set up while it is still closed.
    for (const char *soma : {"CartasCredito", "Depositos"})
        ds.addField(soma, vek::FieldType::Float);
    PreparaProvisoes(ds);
    DefineParametro(ds, "entCodigo", Amostra, vek::FieldType::String);
    DefineParametro(ds, "mrfMesAno", Maio, vek::FieldType::Date);
    ds.open();
    // The fields read below give the values of the current row, so the reinsurer has to be found
    // first.
    QVERIFY(ds.locate("RSGID", 4));
    for (const char *c : {"CartasCredito", "Depositos", "Total"})
        ds.fieldByName(c).setDisplayFormat(",#0.00");
    QCOMPARE(ds.fieldByName("Depositos").displayText(), QString("-22.962.963.296.296,29"));
    // displayText() follows the format set above, with points between thousands; asString() has
    // the decimal comma alone.
    QCOMPARE(ds.fieldByName("Depositos").asString(), QString("-22962963296296,29"));
    QCOMPARE(ds.fieldByName("Total").displayText(), QString("17.530.864.219.753,08"));
    // A sum a double holds stays the double it was.
    QCOMPARE(ds.fieldByName("CartasCredito").value(), QVariant(250.25));
}

void TstRessegRegras::quadro65NomesSomasETotal()
{
    // The letter of 500.5 joins the sample's 12.000 to make 12.500,50. The one of 99 belongs to
    // April and would give 12.599,50 if the month were not part of the match.
    con().execute("INSERT INTO ProvisoesGarantidas (MRFMESANO, ENTCODIGO, RSGID, PRCID, PRCVALOR, PRCTIPO) "
                  "VALUES ('2010-05-01', '05432', 2, 10, 500.5, 'C'), ('2010-05-01', '05432', 2, 11, 7, 'D'), "
                  "('2010-04-01', '05432', 2, 12, 99, 'C')");
    vek::data::DataSet ds(con(), SqlProvisoesEstrangeiras());
    PreparaProvisoes(ds);
    DefineParametro(ds, "entCodigo", Amostra, vek::FieldType::String);
    DefineParametro(ds, "mrfMesAno", Maio, vek::FieldType::Date);
    ds.open();
    // The admitted and the occasional ones: not the local 1 nor the insurer 6.
    QStringList ids;
    for (int r = 0; r < ds.recordCount(); ++r)
        ids << ds.rowValue(r, ds.fieldByName("RSGID")).toString();
    QCOMPARE(ids, QStringList({"2", "4", "900001"}));

    QVERIFY(ds.locate("RSGID", 2));
    QCOMPARE(ds.fieldByName("NOMERESSEGURADORA").asString(), QString("Atlântica Resseguros S.A."));
    QCOMPARE(ds.fieldByName("CartasCredito").asFloat(), 12500.5);   // another month's letter left out
    QCOMPARE(ds.fieldByName("Depositos").asFloat(), 7.0);
    QCOMPARE(ds.fieldByName("Total").asFloat(), 40000.0);
    QVERIFY(ds.locate("RSGID", 900001));
    QCOMPARE(ds.fieldByName("NOMERESSEGURADORA").asString(), QString("Baltic Occasional Re AG"));
    // Without letters the sum is null, not zero.
    QVERIFY(ds.fieldByName("CartasCredito").isNull());
    QCOMPARE(ds.fieldByName("Depositos").asFloat(), 5000.0);
    QCOMPARE(ds.fieldByName("Total").asFloat(), 10800.0);   // the guarantees are not part of it
    // Stays the current row for the edit below, which changes this reinsurer alone.
    QVERIFY(ds.locate("RSGID", 4));
    QCOMPARE(ds.fieldByName("Total").asFloat(), 0.0);        // every band empty

    // Only the bands are written, to the reinsurer's own row; Total follows them.
    QVERIFY(ds.fieldByName("NOMERESSEGURADORA").isReadOnly());
    QVERIFY(ds.fieldByName("RSSID").isReadOnly());
    ds.edit();
    ds.fieldByName("preSemGarantia91").setValue(250.25);
    // Total is worked out again as soon as the bracket changes, before post().
    QCOMPARE(ds.fieldByName("Total").asFloat(), 250.25);
    ds.post();
    // Read straight from the table, to show that the value was stored and not just kept in the
    // dataset.
    QCOMPARE(con().scalar("SELECT preSemGarantia91 FROM OperacaoResseguradoras WHERE ENTCODIGO = '05432' "
                          "AND MRFMESANO = '2010-05-01' AND RSGID = 4").toDouble(),
             250.25);
    // Counts over every company and month: a single filled row proves that the update touched no
    // other reinsurer.
    QCOMPARE(con().scalar("SELECT COUNT(*) FROM OperacaoResseguradoras WHERE preSemGarantia91 IS NOT NULL").toInt(), 1);
}

// Quadro 66 takes its kind from the register alone. Of the sample's five reinsurers just number 1
// comes out, even after the occasional one has been given the local kind.
void TstRessegRegras::quadro66SoLocais()
{
    // A local kind in the occasional register does not make it a local reinsurer of the register.
    con().execute("UPDATE RessegEventuais SET trsCodigo = 'L' WHERE rseID = 1");
    vek::data::DataSet ds(con(), SqlProvisoesLocais());
    PreparaProvisoes(ds);
    DefineParametro(ds, "entCodigo", Amostra, vek::FieldType::String);
    DefineParametro(ds, "mrfMesAno", Maio, vek::FieldType::Date);
    ds.open();
    QCOMPARE(ds.recordCount(), 1);
    QCOMPARE(ds.fieldByName("RSGID").asInteger(), 1);
    QCOMPARE(ds.fieldByName("RSSNOME").asString(), QString("Resseguradora Nacional S.A."));
    QCOMPARE(ds.fieldByName("Total").asFloat(), 20200.5);
}

// One reinsurer of any of the listed kinds in that company and month is enough. With 900001 gone
// the kind "E" has none left, and January has none of the three kinds.
void TstRessegRegras::haResseguradorasDoTipo()
{
    QVERIFY(OperaComResseguradoras(con(), Amostra, Maio, {"E", "A"}));
    QVERIFY(OperaComResseguradoras(con(), Amostra, Maio, {"L"}));
    QVERIFY(!OperaComResseguradoras(con(), Amostra, Maio, {"C"}));   // no broker in the month
    con().execute("DELETE FROM OperacaoResseguradoras WHERE RSGID = 900001");
    QVERIFY(!OperaComResseguradoras(con(), Amostra, Maio, {"E"}));
    QVERIFY(!OperaComResseguradoras(con(), Amostra, QDate(2010, 1, 1), {"E", "A", "L"}));
}

// Unlike the occasional reinsurers' numbers, these run over all companies and months: the 40 of
// company 01007 in 2009 makes the next one 41. An empty table starts at 0, not at 1.
void TstRessegRegras::numeroDaGarantia()
{
    QCOMPARE(ProximoPRCID(con()), 3);   // over the whole table
    con().execute("INSERT INTO ProvisoesGarantidas (MRFMESANO, ENTCODIGO, RSGID, PRCID) VALUES ('2009-01-01', '01007', 5, 40)");
    QCOMPARE(ProximoPRCID(con()), 41);
    con().execute("DELETE FROM ProvisoesGarantidas");
    QCOMPARE(ProximoPRCID(con()), 0);
}

// campo is the field found missing and is empty when both are given. A null QVariant stands for a
// field not filled in.
void TstRessegRegras::garantiaPedeBancoEMoeda_data()
{
    QTest::addColumn<QVariant>("banco");
    QTest::addColumn<QVariant>("moeda");
    QTest::addColumn<QString>("campo");
    QTest::newRow("both") << QVariant(1) << QVariant("USD") << QString();
    QTest::newRow("no bank") << QVariant() << QVariant("USD") << QString("BNCID");
    QTest::newRow("neither: the bank first") << QVariant() << QVariant() << QString("BNCID");
    QTest::newRow("no currency") << QVariant(1) << QVariant() << QString("MOECODIGO");
}

// With both missing just the bank is reported, so the user is led to one field at a time. The
// expected message is derived from the field, which keeps the two in step.
void TstRessegRegras::garantiaPedeBancoEMoeda()
{
    QFETCH(QVariant, banco);
    QFETCH(QVariant, moeda);
    QFETCH(QString, campo);
    const TFaltaGarantia f = VerificaGarantia(banco, moeda);
    QCOMPARE(f.Campo, campo);
    QCOMPARE(f.Mensagem, campo.isEmpty() ? QString()
                         : campo == "BNCID" ? QString::fromUtf8(MsgSemBanco)
                                            : QString::fromUtf8(MsgSemMoeda));
}

// The test class lives in this .cpp file, so its moc output is included here, after the
// declaration it refers to.
QTEST_MAIN(TstRessegRegras)
#include "tst_ressegregras.moc"
