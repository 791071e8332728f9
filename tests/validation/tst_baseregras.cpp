// The authored rule base (data/reference/validation) compiled by the build's
// routine and run as the validation run runs it, on one company's month.
#include "frame/Global.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "support/MesExemplo.h"
#include "support/Referencia.h"
#include "support/TestDb.h"
#include "validation/ServicosValidacao.h"
#include "validation/ValidaRegras.h"

#include <QDir>
#include <QtTest>

namespace {

// The rows a rule's statement gives: "C0 C1" for value rules, keys joined by "-"
// for conditional rules; pivot rows are sorted.
QStringList executa(vek::sql::Connection &c, int regra, QDate mes)
{
    // The reference has to be fixed before the parameters are filled: mes is used nowhere else, so
    // this is how the month reaches the rule's SQL. The setting remains after the call, and init
    // puts it back to August 2009 for the next test.
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = mes});
    TParametros p;
    ParametrosPadraoCompilacao(c, p);
    const QString tipo = c.scalar("SELECT REGTIPO FROM REGRAS WHERE REGID = :r", {{"r", regra}}).toString();
    const int chaves = c.scalar("SELECT REGNUMCHAVESPIVOT FROM REGRAS WHERE REGID = :r", {{"r", regra}}).toInt();
    // The parameters are written into the statement's text before the query is made, so nothing is
    // bound afterwards.
    vek::sql::Query q(c, p.SubstituiParametros(c, c.scalar("SELECT REGSQLEXP FROM REGRAS WHERE REGID = :r",
                                                             {{"r", regra}}).toString()));
    q.exec();
    QStringList linhas;
    while (q.next()) {
        QStringList partes;
        // A conditional rule (type C) returns its keys from column 0. The other types put the two
        // operand values first, so their keys start at column 2.
        const int primeira = tipo == "C" ? 0 : 2;
        for (int i = primeira; i < primeira + chaves; ++i)
            partes << q.value(i).toString();
        QString linha = partes.join('-');
        // With two keys the line reads "31-05: 450 500"; with none the prefix and its colon
        // disappear and "1000 990" remains. The numbers are printed in their short form, so 1000.0
        // appears as 1000.
        if (tipo != "C")
            linha = (linha.isEmpty() ? QString() : linha + ": ")
                    + QStringLiteral("%1 %2").arg(vek::sql::toDouble(q.value(0))).arg(vek::sql::toDouble(q.value(1)));
        linhas << linha;
    }
    // Sorted as text, so the expected lists do not depend on the order in which the database
    // returns the rows.
    linhas.sort();
    return linhas;
}

// Fills a required-field template as the validation run does (for the month's
// required and out-of-validity fields of its table) and lists the findings:
// "keys: field id (obrigatório|fora)".
QStringList executaObrigatoria(vek::sql::Connection &c, int regra)
{
    const QString tabela = c.scalar("SELECT TABNOME FROM REGRAS WHERE REGID = :r", {{"r", regra}}).toString().toUpper();
    // Decides how a field is read. In a table with this flag a field is a row found by its CMPID,
    // with the number in vdrValor; otherwise it is a column of the table aliased T.
    const bool super = vek::sql::toBool(c.scalar("SELECT TABSUPERNORMAL FROM bib_Tabelas WHERE tabNome = :t", {{"t", tabela}}));
    const int chaves = c.scalar("SELECT REGNUMCHAVESPIVOT FROM REGRAS WHERE REGID = :r", {{"r", regra}}).toInt();
    // Takes the fields that are required or tied to a validity period. The EXISTS column tells
    // whether the reference month lies in one of the field's periods, with both ends included.
    vek::sql::Query campos(c, "SELECT C.CMPID, C.CMPNOME, C.CMPOBRIGATORIO, C.CMPREQVG, EXISTS (SELECT * FROM VigenciaCampos V "
                              "WHERE V.cmpID = C.cmpID AND V.vgcInicioVigencia <= :m AND :m <= V.vgcFimVigencia) "
                              "FROM bib_DefCampos C WHERE C.tabNome = :t AND (C.cmpReqVg <> 0 OR C.cmpObrigatorio > 0)");
    campos.bind({{"t", tabela}, {"m", MesAnoAtual}});
    campos.exec();
    QMap<QString, bool> fora; // "ID<id>" -> out of validity
    QStringList projecao, super_, testes;
    while (campos.next()) {
        const QString id = campos.value(0).toString();
        const bool reqVg = vek::sql::toBool(campos.value(3)), vigente = vek::sql::toBool(campos.value(4));
        // Validity counts only for fields that ask for it. A field without cmpReqVg is never out
        // of validity, even if it has no period at all.
        const bool foraDeVigencia = reqVg && !vigente;
        // A field that is valid in the month but not required may be filled or empty, so there is
        // nothing to test.
        if (!foraDeVigencia && campos.value(2).toInt() == 0)
            continue;
        fora["ID" + id] = foraDeVigencia;
        // Both forms end in a result column named ID plus the field's id. The loop over the
        // results relies on that name to find the field again.
        projecao << (super ? "ID" + id : "T." + campos.value(1).toString() + " AS ID" + id);
        // Turns rows into one column per field. SUM over nothing but NULLs is NULL, so a field
        // with no row in the group appears as not filled instead of as 0.
        super_ << QStringLiteral("SUM(IIF(%1.CMPID=%2, %1.vdrValor, NULL)) AS ID%2").arg(tabela, id);
        // A required field is a finding when it is NULL, a field out of validity when it is not.
        // For a required field 993 in a flagged table the test is "(ID993 IS NULL)".
        testes << QStringLiteral("(%1 IS %2NULL)").arg(super ? "ID" + id : "T." + campos.value(1).toString(),
                                                       foraDeVigencia ? "NOT " : "");
    }
    QString sql = c.scalar("SELECT REGSQLEXP FROM REGRAS WHERE REGID = :r", {{"r", regra}}).toString();
    sql.replace("^PROJECAO^", projecao.join(',')).replace("^PROJECAOSUPER^", super_.join(','));
    // The tests are joined with OR, so a row is returned as soon as one field breaks its rule. The
    // markers are replaced before the parameters, so the parameter step sees the finished
    // statement.
    sql.replace("^RESTRICOES^", "(" + testes.join(" OR ") + ")");
    TParametros p;
    ParametrosPadraoCompilacao(c, p);
    vek::sql::Query q(c, p.SubstituiParametros(c, sql));
    q.exec();
    QStringList achados;
    while (q.next()) {
        QStringList partes;
        for (int i = 0; i < chaves; ++i)
            partes << q.value(i).toString();
        const QSqlRecord r = q.record();
        // A returned row says only that some field failed, so each one is checked again to find
        // which. Columns not in the map, such as the keys, are passed over.
        for (int i = 0; i < r.count(); ++i) {
            const QString nome = r.fieldName(i).toUpper();
            if (!fora.contains(nome))
                continue;
            // mid(2) drops the "ID" prefix and leaves the field's number. A rule without keys
            // gives text that starts with the colon, as in ": 1504 fora".
            if (q.value(i).isNull() && !fora[nome])
                achados << partes.join('-') + ": " + nome.mid(2) + " obrigatório";
            if (!q.value(i).isNull() && fora[nome])
                achados << partes.join('-') + ": " + nome.mid(2) + " fora";
        }
    }
    achados.sort();
    return achados;
}

} // namespace

// Qt Test calls init and cleanup around every data row as well as every plain slot, so each case
// works on a newly built and compiled database. Rules inserted by one test, and the month fixed by
// executa, do not reach the next.
class TestBaseRegras : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { db.reset(); }
    void regras_data();
    void regras();
    void regrasObrigatorias_data();
    void regrasObrigatorias();
    void referenciaEmJaneiro();
    void mesAnteriorAtravessandoOAno();
    void variaveisExecutadasSozinhas_data();
    void variaveisExecutadasSozinhas();
    void baseInstaladaVemMontada();

private:
    std::unique_ptr<vek::test::TestDb> db;
};

// Fixes company and month, loads the example month and compiles the rules. executaObrigatoria
// depends on the month set here, because it reads MesAnoAtual without fixing a reference of its
// own.
void TestBaseRegras::init()
{
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = QDate(2009, 8, 1)});
    db = std::make_unique<vek::test::TestDb>();
    db->exec(vek::test::MesExemplo);
    // The test's database comes compiled as the shipped one; compile again
    // here so that a failure names the rule.
    CompilaBaseRegras(db->connection());
}

void TestBaseRegras::regras_data()
{
    QTest::addColumn<int>("regra");
    QTest::addColumn<QStringList>("linhas");
    QTest::newRow("101 assets against liabilities") << 101 << QStringList{"1000 990"};
    QTest::newRow("102 total of the assets") << 102 << QStringList{"1000 1000"};
    // The left value is August's and the right one the month before. The same 700 appears again in
    // mesAnteriorAtravessandoOAno and in the variable run on its own.
    QTest::newRow("103 month before") << 103 << QStringList{"800 700"};
    QTest::newRow("104 loss ratio with DIV") << 104 << QStringList{"1.2 1"};
    QTest::newRow("105 percent variation") << 105 << QStringList{"20 50"};
    // One line per pair of keys. Lines of business whose left side is 0, such as 93-09, are still
    // listed, so a one-sided amount does not vanish from the comparison.
    QTest::newRow("106 by line of business")
        << 106 << QStringList{"14-01: 250 200", "31-05: 450 500", "93-09: 0 100", "99-12: 0 50"};
    QTest::newRow("107 sub-query") << 107 << QStringList{"1 0"};
    QTest::newRow("108 IF over a horizontal column") << 108 << QStringList{"800 0"};
    QTest::newRow("109 MAX") << 109 << QStringList{"300 990"};
    // Conditional rules have no operand values to show; the result is just the keys of the rows
    // they pick out.
    QTest::newRow("110 conditional, field not filled") << 110 << QStringList{"93-09", "99-12"};
    QTest::newRow("111 conditional sub-query") << 111 << QStringList{"93-09"};
}

void TestBaseRegras::regras()
{
    QFETCH(int, regra);
    QFETCH(QStringList, linhas);
    // Compares the complete list, so a pivot row too many fails the test just as a wrong number
    // does.
    QCOMPARE(executa(db->connection(), regra, QDate(2009, 8, 1)), linhas);
}

void TestBaseRegras::regrasObrigatorias_data()
{
    QTest::addColumn<int>("regra");
    QTest::addColumn<QStringList>("achados");
    // The kinds of finding differ: field 1504 is filled outside its validity, while 5102 in the
    // next row is required and empty. Neither rule has keys, hence the empty text before the
    // colon.
    QTest::newRow("112 balance sheet") << 112 << QStringList{": 1504 fora"};
    QTest::newRow("113 company header") << 113 << QStringList{": 5102 obrigatório"};
    QTest::newRow("114 lines of business") << 114 << QStringList{"93-09: 993 obrigatório", "99-12: 993 obrigatório"};
}

void TestBaseRegras::regrasObrigatorias()
{
    QFETCH(int, regra);
    QFETCH(QStringList, achados);
    QCOMPARE(executaObrigatoria(db->connection(), regra), achados);
}

void TestBaseRegras::referenciaEmJaneiro()
{
    // In January the month before within the year does not exist: the
    // accumulated values of December do not count.
    QCOMPARE(executa(db->connection(), 103, QDate(2009, 1, 1)), QStringList{"90 0"});
}

void TestBaseRegras::mesAnteriorAtravessandoOAno()
{
    // The previous month across the year, written as docs/rules.md shows it: a
    // sub-query on :MRFMESANO_Y1. In January it reads December of the year
    // before, where [1] reads nothing.
    db->exec("INSERT INTO REGRAS (REGID, REGTIPO, OPCODIGO, REGEXPOP1, REGEXPOP2, REGTEMPIVOT, REGVALIDAPROG, "
             "REGTRATADOPELOPROG, REGINICIOVIGENCIA, REGFIMVIGENCIA) VALUES "
             "(9105, 'V', '>=', '#ValoresBalanDemon.PremioGanho[1]', "
             "'@SQL{SELECT COALESCE(SUM(X.VDRVALOR), 0) FROM VALORESBALANDEMON X WHERE X.CMPID = 4027 "
             "AND X.ENTCODIGO = :ENTCODIGO AND X.MRFMESANO = :MRFMESANO_Y1 AND X.VALSITUPLANO = :VALSITUPLANO}', "
             "0, 'N', 0, '2008-01-01', '2100-01-01')");
    // The rule was inserted after init had compiled the base, so it has no SQL yet. The compiler
    // needs its connection before it is asked to build rule 9105.
    TdmValidaRegras compilador;
    compilador.DefineConexao(&db->connection());
    compilador.MontaSqlRegra(9105);
    // In January the two sides part: [1] gives 0, while the sub-query finds December's 1200. In
    // August the month before is in the same year, so both give 700.
    QCOMPARE(executa(db->connection(), 9105, QDate(2009, 1, 1)), QStringList{"0 1200"});
    QCOMPARE(executa(db->connection(), 9105, QDate(2009, 8, 1)), QStringList{"700 700"});
}

// A variable is identified by its rule, its side of the expression (0 left, 1 right), its field
// and how many months back it reads. The expected numbers match the sides in regras_data: rule 101
// gives 1000 on the left and 990 on the right.
void TestBaseRegras::variaveisExecutadasSozinhas_data()
{
    QTest::addColumn<int>("regra");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<int>("cmpId");
    QTest::addColumn<int>("referencia");
    QTest::addColumn<double>("valor");
    QTest::newRow("101 left") << 101 << 0 << 1503 << 0 << 1000.0;
    QTest::newRow("101 right") << 101 << 1 << 1554 << 0 << 990.0;
    QTest::newRow("103 earlier month") << 103 << 1 << 4027 << 1 << 700.0;
    QTest::newRow("105 percent") << 105 << 0 << 1553 << 1 << 20.0;
    QTest::newRow("106 pivot row 31-05") << 106 << 0 << 993 << 0 << 450.0;
    // The variable alone gives the column's stored -1. The 800 seen for this rule in regras_data
    // comes from the IF around it, which is not part of the variable's command.
    QTest::newRow("108 horizontal") << 108 << 0 << 5103 << 0 << -1.0;
}

// Takes the stored command of one variable and completes it in two rounds of substitution, so that
// it runs without the rule it belongs to.
void TestBaseRegras::variaveisExecutadasSozinhas()
{
    QFETCH(int, regra);
    QFETCH(int, posicao);
    QFETCH(int, cmpId);
    QFETCH(int, referencia);
    QFETCH(double, valor);
    vek::sql::Connection &c = db->connection();
    const QString texto = c.scalar("SELECT rgcsqlOp FROM RegrasDetalhes WHERE regId = :r AND rgcPosExp = :p AND cmpID = :c "
                                   "AND rgcRef = :ref",
                                   {{"r", regra}, {"p", posicao}, {"c", cmpId}, {"ref", referencia}})
                              .toString();
    // Stops on a variable that was not stored, which would otherwise show up later as a puzzling
    // failure of an empty command.
    QVERIFY(!texto.isEmpty());
    // As the error-detail dialog does: the run's parameters, "V." becomes ":",
    // then the pivot row's key values.
    TParametros execucao, linha;
    ParametrosPadraoCompilacao(c, execucao);
    linha.Define("RAMCODIGO", "31");
    linha.Define("GRACODIGO", "05");
    // The order is fixed. The run's parameters go in first; then "V.RAMCODIGO" turns into
    // ":RAMCODIGO", and only then does the second set find names it can fill with the key values
    // 31 and 05.
    const QString comando = linha.SubstituiParametros(c, execucao.SubstituiParametros(c, ComandoVariavel(texto)).replace("V.", ":"));
    QCOMPARE(vek::sql::toDouble(c.scalar(comando)), valor);
}

void TestBaseRegras::baseInstaladaVemMontada()
{
    // The build compiled the shipped database: every rule the run executes by
    // its SQL has it, the same as compiled here.
    vek::sql::Connection instalada;
    // A second connection, to the shipped file, so that its texts can be compared with those
    // compiled in init.
    instalada.open(QDir(vek::test::binDir()).filePath("VekInstalacao"));
    vek::sql::Query q(instalada, "SELECT REGID, REGSQLEXP FROM REGRAS WHERE REGTIPO IN ('V', 'A', 'C', 'O') "
                                 "AND REGVALIDAPROG = 'N' AND REGTRATADOPELOPROG = 0 ORDER BY REGID");
    q.exec();
    int n = 0;
    while (q.next()) {
        // Counts the rules compared. Without the check after the loop, a shipped base with no
        // rules or with some missing would pass.
        ++n;
        const QString texto = q.value(1).toString();
        QVERIFY2(!texto.isEmpty(), qPrintable(q.value(0).toString()));
        QCOMPARE(texto, db->connection().scalar("SELECT REGSQLEXP FROM REGRAS WHERE REGID = :r", {{"r", q.value(0)}}).toString());
    }
    QCOMPARE(n, db->connection().scalar("SELECT COUNT(*) FROM REGRAS WHERE REGTIPO IN ('V', 'A', 'C', 'O') "
                                        "AND REGVALIDAPROG = 'N' AND REGTRATADOPELOPROG = 0").toInt());
    // The stored variables are compared by number of rows, not by content.
    QCOMPARE(instalada.scalar("SELECT COUNT(*) FROM RegrasDetalhes").toInt(),
             db->connection().scalar("SELECT COUNT(*) FROM RegrasDetalhes").toInt());
}

QTEST_GUILESS_MAIN(TestBaseRegras)
#include "tst_baseregras.moc"
