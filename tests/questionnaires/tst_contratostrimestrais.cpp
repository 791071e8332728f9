// The reinsurance pages' rules without windows: the months of a quarter,
// which contracts a page may still take, one row per contract whatever the
// months it is copied into, who is involved in an arbitration, and the
// writes keyed by the contract's crsID.

#include "frame/Global.h"
#include "platform/data/DataSet.h"
#include "questionnaires/ContratosTrimestrais.h"
#include "support/TestDb.h"

#include <QtTest>

namespace {

// Company 01234's register: contract -1 in June (before the third quarter of
// 2004), -2 in September (the quarter's last month), -3 in October (the month
// after), -4 copied into July, August and September under numbers that
// changed, -5 and -6 with the same number; company 09999 has a crsID -2 of
// its own.
const char *const Registro =
    "INSERT INTO ContratosResseguro (entCodigo, mrfMesAno, crsID, crsNumero) VALUES "
    "('01234', '2004-06-01', -1, 'JUN'), ('01234', '2004-09-01', -2, 'SET'), ('01234', '2004-10-01', -3, 'OUT'), "
    "('01234', '2004-07-01', -4, 'TRI-7'), ('01234', '2004-08-01', -4, 'TRI-8'), ('01234', '2004-09-01', -4, 'TRI-9'), "
    "('01234', '2004-08-01', -5, 'DUP'), ('01234', '2004-08-01', -6, 'DUP'), "
    "('09999', '2004-09-01', -2, 'OUTRA'), "
    // The fourth quarter across December: -7 in December is in, -8 in January out.
    "('01234', '2004-12-01', -7, 'DEZ'), ('01234', '2005-01-01', -8, 'JAN');";

QStringList Candidatos(vek::sql::Connection &c, const QString &tabela, const TChavePagina &chave, int proprio = 0)
{
    vek::data::DataSet ds(c, SqlContratosNaoInseridos(tabela));
    DefineParametrosContratos(ds, chave, proprio);
    ds.open();
    QStringList r;
    for (ds.first(); !ds.eof(); ds.next())
        r << QString("%1:%2").arg(ds.fieldByName("crsID").asInteger()).arg(ds.fieldByName("crsNumero").asString());
    return r;
}

QStringList Listados(vek::sql::Connection &c, const TChavePagina &chave)
{
    vek::data::DataSet ds(c, SqlResseguroAssumido());
    DefineParametrosContratos(ds, chave);
    ds.open();
    QStringList r;
    for (ds.first(); !ds.eof(); ds.next())
        r << QString("%1:%2:%3")
                 .arg(ds.fieldByName("crsID").asInteger())
                 .arg(ds.fieldByName("crsNumero").asString(), ds.fieldByName("tcrJustificativa").asString());
    return r;
}

} // namespace

class TestContratosTrimestrais : public QObject {
    Q_OBJECT
private slots:
    void meses_data();
    void meses();
    void candidatos();
    void contratosAssumidos();
    void envolvidos_data();
    void envolvidos();
    void arbitragens();
};

void TestContratosTrimestrais::meses_data()
{
    QTest::addColumn<int>("trimestre");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("seguinte");
    QTest::newRow("first") << 20041 << QDate(2004, 1, 1) << QDate(2004, 4, 1);
    QTest::newRow("third") << 20043 << QDate(2004, 7, 1) << QDate(2004, 10, 1);
    QTest::newRow("fourth, across December") << 20044 << QDate(2004, 10, 1) << QDate(2005, 1, 1);
}

void TestContratosTrimestrais::meses()
{
    QFETCH(int, trimestre);
    QFETCH(QDate, inicio);
    QFETCH(QDate, seguinte);
    const TMesesTrimestre m = MesesTrimestre(trimestre);
    QCOMPARE(m.Inicio, inicio);
    QCOMPARE(m.Seguinte, seguinte);
}

void TestContratosTrimestrais::candidatos()
{
    vek::test::TestDb db;
    vek::sql::Connection &c = db.connection();
    c.executeScript(Registro);
    const TChavePagina q25{"01234", 20043, "25"};
    // The quarter's last month in, the months before and after out; a
    // contract of three months once, with its latest month's number; one
    // number, by crsID.
    QCOMPARE(Candidatos(c, "TrimContratosResseguros", q25),
             QStringList({"-6:DUP", "-5:DUP", "-2:SET", "-4:TRI-9"}));
    QCOMPARE(Candidatos(c, "TrimContratosResseguros", {"01234", 20044, "25"}), QStringList({"-7:DEZ", "-3:OUT"}));

    // A contract on the page for "25" stays a candidate for "30" and for Q31.
    IncluiContratoAssumido(c, q25, -4, "aceito");
    QCOMPARE(Candidatos(c, "TrimContratosResseguros", q25), QStringList({"-6:DUP", "-5:DUP", "-2:SET"}));
    // The row being edited keeps its own contract among them.
    QCOMPARE(Candidatos(c, "TrimContratosResseguros", q25, -4),
             QStringList({"-6:DUP", "-5:DUP", "-2:SET", "-4:TRI-9"}));
    QCOMPARE(Candidatos(c, "TrimContratosResseguros", {"01234", 20043, "30"}).size(), 4);
    QCOMPARE(Candidatos(c, "TrimArbitragensResseguro", {"01234", 20043, "31"}).size(), 4);
    c.execute("INSERT INTO TrimArbitragensResseguro (entCodigo, dtrTrimestre, qstCodigo, crsID) "
              "VALUES ('01234', 20043, '31', -2)");
    QCOMPARE(Candidatos(c, "TrimArbitragensResseguro", {"01234", 20043, "31"}),
             QStringList({"-6:DUP", "-5:DUP", "-4:TRI-9"}));
}

void TestContratosTrimestrais::contratosAssumidos()
{
    vek::test::TestDb db;
    vek::sql::Connection &c = db.connection();
    c.executeScript(Registro);
    const TChavePagina q25{"01234", 20043, "25"};
    IncluiContratoAssumido(c, q25, -4, "três meses");
    IncluiContratoAssumido(c, q25, -6, "segundo DUP");
    IncluiContratoAssumido(c, q25, -5, "primeiro DUP");
    IncluiContratoAssumido(c, {"01234", 20043, "30"}, -2, "renovado");
    // One row per contract, by number; the question's own rows only.
    QCOMPARE(Listados(c, q25), QStringList({"-6:DUP:segundo DUP", "-5:DUP:primeiro DUP", "-4:TRI-9:três meses"}));

    // Two contracts of one number: the edit and the delete act on the crsID given.
    AlteraContratoAssumido(c, q25, -6, -2, "agora SET");
    QCOMPARE(Listados(c, q25), QStringList({"-5:DUP:primeiro DUP", "-2:SET:agora SET", "-4:TRI-9:três meses"}));
    ExcluiContratoAssumido(c, q25, -2);
    QCOMPARE(Listados(c, q25), QStringList({"-5:DUP:primeiro DUP", "-4:TRI-9:três meses"}));
    QCOMPARE(Listados(c, {"01234", 20043, "30"}), QStringList({"-2:SET:renovado"}));

    // The number is the company's, from the quarter's latest month that holds it.
    QCOMPARE(NumeroContrato(c, "01234", 20043, -2), QString("SET"));
    QCOMPARE(NumeroContrato(c, "09999", 20043, -2), QString("OUTRA"));
    QCOMPARE(NumeroContrato(c, "01234", 20043, -4), QString("TRI-9"));
    QCOMPARE(NumeroContrato(c, "01234", 20043, -1), QString("JUN"));
    QCOMPARE(NumeroContrato(c, "01234", 20043, -99), QString());
}

void TestContratosTrimestrais::envolvidos_data()
{
    QTest::addColumn<int>("faltando");
    QTest::addColumn<QStringList>("selecionadas");
    QTest::addColumn<QString>("texto");
    QTest::newRow("none selected") << 3 << QStringList() << "Parte";
    QTest::newRow("one") << 2 << QStringList({"Nordic"}) << "Nordic";
    QTest::newRow("several") << 1 << QStringList({"Nordic", "Atlântica"}) << "Parte";
    QTest::newRow("every one") << 0 << QStringList({"Nordic", "Atlântica"}) << "Todos";
    QTest::newRow("the only one") << 0 << QStringList({"Nordic"}) << "Todos";
}

void TestContratosTrimestrais::envolvidos()
{
    QFETCH(int, faltando);
    QFETCH(QStringList, selecionadas);
    QFETCH(QString, texto);
    QCOMPARE(TextoEnvolvidos(faltando, selecionadas), texto);
}

void TestContratosTrimestrais::arbitragens()
{
    vek::test::TestDb db;
    vek::sql::Connection &c = db.connection();
    c.executeScript(Registro);
    const TChavePagina q31{"01234", 20043, "31"};
    const auto seleciona = [&](int crsID, QList<int> rsgIDs) {
        for (int r : rsgIDs)
            c.execute("INSERT INTO TrimArbitragensResseguroResseguradoras (entCodigo, qstCodigo, dtrTrimestre, crsID, "
                      "rsgID) VALUES ('01234', '31', 20043, :c, :r)",
                      {{"c", crsID}, {"r", r}});
    };
    c.execute("INSERT INTO TrimArbitragensResseguro (entCodigo, dtrTrimestre, qstCodigo, crsID) VALUES "
              "('01234', 20043, '31', -2), ('01234', 20043, '31', -4), ('01234', 20043, '31', -5)");
    seleciona(-2, {4});
    seleciona(-4, {1, 2});
    QCOMPARE(Envolvidos(c, q31, -2), QString("Nordic Reinsurance Ltd."));
    QCOMPARE(Envolvidos(c, q31, -4), QString("Parte"));
    QCOMPARE(Envolvidos(c, q31, -5), QString("Parte"));
    // Every reinsurer of the register.
    c.execute("INSERT INTO TrimArbitragensResseguroResseguradoras (entCodigo, qstCodigo, dtrTrimestre, crsID, rsgID) "
              "SELECT '01234', '31', 20043, -5, RSGID FROM V_RESSEGURADORAS");
    QCOMPARE(Envolvidos(c, q31, -5), QString("Todos"));
    QCOMPARE(ResseguradorasSelecionadas(c, q31, -4), 2);

    // The reinsurers offered: those the company operated with from the
    // quarter's first month to its last, once each, with the arbitration's ticked.
    c.executeScript("INSERT INTO OperacaoResseguradoras (ENTCODIGO, MRFMESANO, RSGID) VALUES "
                    "('01234', '2004-06-01', 5), ('01234', '2004-07-01', 4), ('01234', '2004-09-01', 4), "
                    "('01234', '2004-09-01', 2), ('01234', '2004-10-01', 1), ('09999', '2004-09-01', 6);");
    vek::data::DataSet fonte(c, QString::fromLatin1(SqlSourceResseguradoras));
    const auto oferecidas = [&](int crsID, int descartadas) {
        fonte.close();
        DefineParametro(fonte, "entCodigo", "01234", vek::FieldType::String);
        DefineParametro(fonte, "dtrTrimestre", 20043, vek::FieldType::Integer);
        DefineParametro(fonte, "qstCodigo", "31", vek::FieldType::String);
        DefineParametro(fonte, "crsID", crsID, vek::FieldType::Integer);
        DefineParametro(fonte, "MesAnoInicial", PrimeiroMesTrimestre(20043), vek::FieldType::Date);
        DefineParametro(fonte, "MesAnoFinal", UltimoMesTrimestre(20043), vek::FieldType::Date);
        DefineParametro(fonte, "Descartadas", descartadas, vek::FieldType::Integer);
        fonte.open();
        QStringList r;
        for (fonte.first(); !fonte.eof(); fonte.next())
            r << fonte.fieldByName("rsgNome").asString() + (fonte.fieldByName("chkrsgID").isNull() ? "" : " [x]");
        return r;
    };
    QCOMPARE(oferecidas(-4, 0), QStringList({"Atlântica Resseguros S.A. [x]", "Nordic Reinsurance Ltd."}));
    QCOMPARE(oferecidas(-2, 0), QStringList({"Atlântica Resseguros S.A.", "Nordic Reinsurance Ltd. [x]"}));
    QCOMPARE(oferecidas(-2, 1), QStringList({"Atlântica Resseguros S.A.", "Nordic Reinsurance Ltd."}));

    // Deleting an arbitration deletes its reinsurers, and only its own.
    ExcluiArbitragem(c, q31, -4);
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM TrimArbitragensResseguro WHERE crsID = -4").toInt(), 0);
    QCOMPARE(ResseguradorasSelecionadas(c, q31, -4), 0);
    QCOMPARE(ResseguradorasSelecionadas(c, q31, -2), 1);

    // A delete whose second statement fails leaves the reinsurers as they were.
    c.execute("CREATE TRIGGER falha BEFORE DELETE ON TrimArbitragensResseguro BEGIN SELECT RAISE(ABORT, 'falha'); END");
    QVERIFY_THROWS_EXCEPTION(std::exception, ExcluiArbitragem(c, q31, -2));
    QCOMPARE(ResseguradorasSelecionadas(c, q31, -2), 1);
    QCOMPARE(c.scalar("SELECT COUNT(*) FROM TrimArbitragensResseguro WHERE crsID = -2").toInt(), 1);
}

QTEST_MAIN(TestContratosTrimestrais)
#include "tst_contratostrimestrais.moc"
