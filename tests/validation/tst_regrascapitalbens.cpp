// The rules of quadro 90 against the total assets of quadro 20T (terms to
// maturity on the edges of the windows, the guarantee per issuer, tolerance
// 3), the capital requirement (its arithmetic against values worked out apart
// by cas_independente.py, then the rule over March 2011), and the whole base
// over that month.
#include "frame/Global.h"
#include "validation/Achados.h"
#include "validation/ExigenciaCapital.h"
#include "validation/MesCapitalBens.h"

#include <QtTest>

namespace {

// The finding of a rule of quadro 90 with its two values.
QString achado(int regra, const QString &valores) { return QString("E %1 [ ] %2").arg(regra).arg(valores); }

// The findings of quadro 90 up to their values; the others whole.
QStringList ateValores(const QStringList &achados)
{
    // Cuts an "E " finding at the first colon after its bar, so "E 6869 [ ] 1.000,00 | 1.002,50:
    // ..." ends at the second value. What starts otherwise, such as "Erro na regra V de número
    // 6904" or the "A 5998" lines, passes whole. The order and the number of findings are kept.
    QStringList linhas;
    for (const QString &a : achados)
        linhas << (a.startsWith("E ") ? a.left(a.indexOf(':', a.indexOf('|'))) : a);
    return linhas;
}

// The capital requirement's figure of the given name in the findings, as shown.
QString figura(const QStringList &achados, const QString &nome)
{
    // The prefix "A 5998 [ ] " is 11 characters long, so the figure runs from position 11 to the "
    // |" after it. The name is matched at the end of the line together with its ": ", and the
    // first match wins.
    for (const QString &a : achados)
        if (a.startsWith("A 5998") && a.endsWith(": " + nome))
            return a.mid(11, a.indexOf(" |") - 11);
    // A text no figure can equal: the row for pension entities expects it as proof that the item
    // is absent.
    return "(nenhum)";
}

// Only a premium of 100.000,00 (or a claim, with cmpID 6035) of line 31/05
// (class 6) in the state, in June 2010.
QString soValor(const QString &uf, int campo = 1701)
{
    // The result has no semicolon at its end, so rows that append another statement must start it
    // with ";". For 6035 the value goes to ValoresMovRamos, which takes no state here, and uf is
    // ignored.
    const QString limpa = "DELETE FROM ValoresDistRegRamo; DELETE FROM ValoresMovRamos;";
    if (campo == 6035)
        return limpa + "INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, ramCodigo, graCodigo, cmpID, vdrValor) "
                       "VALUES ('04321', '2010-06-01', '31', '05', 6035, 100000)";
    return limpa + QString("INSERT INTO ValoresDistRegRamo (entCodigo, mrfMesAno, ufSigla, ramCodigo, graCodigo, cmpID, "
                           "vdrValor) VALUES ('04321', '2010-06-01', '%1', '31', '05', %2, 100000)")
                       .arg(uf)
                       .arg(campo);
}

// Line 31/05 projected from the start month (NULL: no start date): a premium
// of 100.000,00 in the operating region, and the actual values gone.
QString projecao(const QString &inicio, const QString &regiao = "7")
{
    // The start goes into the SQL as it is given: the caller brings the quotes, "'2010-04-01'", or
    // the bare word NULL. The region is quoted here. With the actual values deleted, a capital
    // above zero can only come from the projection.
    return QString("DELETE FROM ValoresDistRegRamo; DELETE FROM ValoresMovRamos;"
                   "INSERT INTO SinPremProjetadosDataInicio (entCodigo, mrfMesAno, graCodigo, ramCodigo, sppDataInicio) "
                   "VALUES ('04321', '2011-03-01', '05', '31', %1);"
                   "INSERT INTO ValoresSinPremProjetados (entCodigo, mrfMesAno, RegOperacao, ramCodigo, cmpID, sppValor, "
                   "graCodigo) VALUES ('04321', '2011-03-01', '%2', '31', 6340, 100000, '05')")
        .arg(inicio, regiao);
}

// Ends with a semicolon, so a further statement can follow directly. The answers are spread over
// December 2010 and March 2011, and the value is stored as ' 1 ' with blanks around it; the row
// that expects 19.130,00 holds only if all of these are accepted.
const char *const ModeloInterno =
    "INSERT INTO RespostasSimNao (entcodigo, mrfmesano, qstid, RsnSimNao) VALUES ('04321', '2010-12-01', 77, 'S'), "
    "('04321', '2011-03-01', 78, 'S');"
    "INSERT INTO Respostas (resid, entcodigo, mrfmesano, qstid, tqtid, resvalor) VALUES "
    "(1, '04321', '2010-12-01', 78, 111, ' 1 ');";

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data only fills the table
// for the slot of the same name, which then runs once per row. Slots without such a partner run
// once, with their values inside.
class TestRegrasCapitalBens : public QObject {
    Q_OBJECT
private slots:
    void ativos_data();
    void ativos();
    void valorAusenteEhNumero();
    void completaZeros_data();
    void completaZeros();
    void projecaoVigente_data();
    void projecaoVigente();
    void capitalBase();
    void cas_data();
    void cas();
    void matrizInvalida();
    void itens_data();
    void itens();
    void exigencia_data();
    void exigencia();
    void mesInteiro();
};

void TestRegrasCapitalBens::ativos_data()
{
    // The columns must come before the first row, and each row must stream its values in this
    // order and with these exact types; QFETCH finds them by these names.
    QTest::addColumn<int>("regra");
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QString>("mudanca");
    QTest::addColumn<QStringList>("achados");
    const QString co = "04321";
    // Sets one declared field: the first arg is the value, the second the cmpID. A field that has
    // lost its row is not recreated by this UPDATE.
    const QString campo = "UPDATE ValoresCAcred2 SET vdrValor = %1 WHERE cmpID = %2;";
    // Placeholders in order: id, asset code, issuer, value, maturity. Issuer and maturity are raw
    // SQL, so they come with their own quotes or as NULL. Passing "%1" as one of the last four
    // leaves a fresh placeholder to be filled later.
    const QString linha = "INSERT INTO BensVinculados (ENTCODIGO, mrfMesAno, BMVID, BEMCODIGO, bmvOperacaoVinculada, "
                          "bmvCGCEmitente, BMVVALORAVALIACAO, BMVDATAVENCIMENTO) VALUES ('04321', '2011-03-01', %1, "
                          "'%2', 'T', %3, %4, %5);";
    // Removes the month's own DPGE lines, so that a row's expected total comes from the lines it
    // inserts itself.
    const QString semDpge = "DELETE FROM BensVinculados WHERE BEMCODIGO = '5337';";

    // Bank deposits: exact against tolerance 3.
    const QString soO = "DELETE FROM BensVinculados WHERE BEMCODIGO = '5332';";
    // Without 5332 the sum is 1.002,50 for both rules. 6869 reports the difference of 2,50, while
    // 7036 lets it pass in the next row.
    QTest::newRow("6869 1.002,50 against 1.000,00") << 6869 << co << soO << QStringList{achado(6869, "1.000,00 | 1.002,50")};
    QTest::newRow("7036 within 3") << 7036 << co << soO << QStringList();
    // The limit itself passes: 1.003,00 - 1.000,00 = 3 gives no finding, so the comparison with
    // the tolerance must stay strict.
    QTest::newRow("7036 exactly 3 apart") << 7036 << co << soO + "UPDATE BensVinculados SET BMVVALORAVALIACAO = 1003 WHERE BMVID = 1"
                                          << QStringList();
    QTest::newRow("7036 just over 3") << 7036 << co << soO + "UPDATE BensVinculados SET BMVVALORAVALIACAO = 1003.01 WHERE BMVID = 1"
                                      << QStringList{achado(7036, "1.000,00 | 1.003,01")};
    // A declared field with no row is compared as 0, not skipped. The 5332 line is still there,
    // hence 1.012,50 and not 1.002,50.
    QTest::newRow("7036 field without a row: 0") << 7036 << co << "DELETE FROM ValoresCAcred2 WHERE cmpID = 7395"
                                                 << QStringList{achado(7036, "0,00 | 1.012,50")};
    // 1.002,504 against 1.002,50 differs by less than a cent and shows the same text, so even the
    // rule without tolerance stays silent.
    QTest::newRow("6869 equal as displayed") << 6869 << co << soO + campo.arg("1002.504").arg(7395) << QStringList();

    // Financial issuers: 90 days from E either side for 6902, E to E + 90 for 7041.
    const QString vencida = linha.arg(20).arg("4014", "'33000167000101'", "50", "'2010-12-31'") + campo.arg(150).arg(7400);
    QTest::newRow("6902 matured 90 days before E counts") << 6902 << co << vencida << QStringList();
    // The same data seen by 7041: its sum stays at the month's 130, without the 50 of the matured
    // line.
    QTest::newRow("7041 matured 90 days before E does not")
        << 7041 << co << vencida << QStringList{achado(7041, "150,00 | 130,00")};
    // One day earlier, 30/12/2010, falls outside the window, and the sum drops back from 150 to
    // 100.
    QTest::newRow("6902 matured 91 days before E does not")
        << 6902 << co << linha.arg(20).arg("4014", "'33000167000101'", "50", "'2010-12-30'") + campo.arg(150).arg(7400)
        << QStringList{achado(6902, "150,00 | 100,00")};
    // The 500 would show at once if it were counted; the sum stays at 100 and equals the field.
    QTest::newRow("6902 and 6903 leave out lines without maturity")
        << 6902 << co << linha.arg(20).arg("4111", "NULL", "500", "NULL") + campo.arg(100).arg(7400) << QStringList();
    // 130 of the month plus 30 maturing on 31/03/2011 give 160, so the lower edge of the window is
    // inclusive.
    QTest::newRow("7041 the day of E counts")
        << 7041 << co << linha.arg(20).arg("4111", "NULL", "30", "'2011-03-31'") + campo.arg(160).arg(7400) << QStringList();
    // The pair of rows shares one change: with the field at 200, 7044 balances while 6903 finds
    // 220, the 20 more being what 4138 brings.
    QTest::newRow("7044 without 4138, as stored")
        << 7044 << co << campo.arg(200).arg(7406) << QStringList();
    QTest::newRow("6903 with 4138") << 6903 << co << campo.arg(200).arg(7406) << QStringList{achado(6903, "200,00 | 220,00")};
    QTest::newRow("7044 field without a row: 0") << 7044 << co << "DELETE FROM ValoresCAcred2 WHERE cmpID = 7406"
                                                 << QStringList{achado(7044, "0,00 | 200,00")};

    // DPGE line by line.
    const QString um = semDpge + linha.arg(20).arg("5337", "'60746948000112'", "30000000", "%1")
                       + campo.arg(0).arg(7402) + campo.arg(0).arg(7404);
    // The long line is split at the 20 millions of guarantee: 6904 takes 20 and 6905 the remaining
    // 10, which together make the 30 of the line.
    QTest::newRow("6904 a line of 30 millions in 2013") << 6904 << co << um.arg("'2013-06-30'")
                                                        << QStringList{achado(6904, "0,00 | 20.000.000,00")};
    QTest::newRow("6905 a line of 30 millions in 2013") << 6905 << co << um.arg("'2013-06-30'")
                                                        << QStringList{achado(6905, "0,00 | 10.000.000,00")};
    // A line maturing this soon is not split: 6904 takes all 30 millions and 6905 nothing, which
    // equals its field of 0.
    QTest::newRow("6904 maturing on 15/04/2011") << 6904 << co << um.arg("'2011-04-15'")
                                                 << QStringList{achado(6904, "0,00 | 30.000.000,00")};
    QTest::newRow("6905 maturing on 15/04/2011") << 6905 << co << um.arg("'2011-04-15'") << QStringList();

    // DPGE by issuer: the short-term lines first, whatever the order typed.
    const QString invertidas = semDpge + linha.arg(20).arg("5337", "'60746948000112'", "15000000", "'2013-06-30'")
                               + linha.arg(21).arg("5337", "'60746948000112'", "10000000", "'2011-04-15'")
                               + campo.arg(0).arg(7402) + campo.arg(0).arg(7404);
    // The 10 millions of April 2011 are taken first and leave 10 of the guarantee for the 15 of
    // 2013: 10 + 10 = 20 for 7042, and 15 - 10 = 5 for 7043.
    QTest::newRow("7042 fills the guarantee in maturity order")
        << 7042 << co << invertidas << QStringList{achado(7042, "0,00 | 20.000.000,00")};
    QTest::newRow("7043 what passes the guarantee")
        << 7043 << co << invertidas << QStringList{achado(7043, "0,00 | 5.000.000,00")};
    const QString doisEmissores = invertidas + linha.arg(22).arg("5337", "'11222333000181'", "8000000", "'2013-06-30'");
    // The 8 millions of the second issuer fit in a guarantee of their own: 20 + 8 = 28 here, and
    // in the next row the excess stays at 5. One guarantee shared by both would give other totals.
    QTest::newRow("7042 each issuer its own guarantee")
        << 7042 << co << doisEmissores << QStringList{achado(7042, "0,00 | 28.000.000,00")};
    QTest::newRow("7043 each issuer its own guarantee")
        << 7043 << co << doisEmissores << QStringList{achado(7043, "0,00 | 5.000.000,00")};
    // The edges of three months: E + 90 (29/06/2011) is no longer within them
    // for 7043; U = L + 90 (30/06/2011) still is for 7042.
    const QString umaLinha = semDpge + linha.arg(20).arg("5337", "'60746948000112'", "25000000", "%1")
                             + campo.arg(0).arg(7402) + campo.arg(0).arg(7404);
    // Counting from 31/03/2011, April 30, May 31 and June 29 make 90 days. On that day the line of
    // 25 millions already has 25 - 20 = 5 above the guarantee; one day earlier it has none.
    QTest::newRow("7043 a line maturing 90 days after E passes the guarantee")
        << 7043 << co << umaLinha.arg("'2011-06-29'") << QStringList{achado(7043, "0,00 | 5.000.000,00")};
    QTest::newRow("7043 a line maturing 89 days after E is guaranteed whole")
        << 7043 << co << umaLinha.arg("'2011-06-28'") << QStringList();
    // The last day of the window of 7042 is 30/06/2011, a day after the date on which 7043 already
    // sees an excess. The two rules keep separate edges, so moving one must not move the other.
    QTest::newRow("7042 a line maturing on U counts whole")
        << 7042 << co << umaLinha.arg("'2011-06-30'") << QStringList{achado(7042, "0,00 | 25.000.000,00")};
    QTest::newRow("7042 a line maturing the day after U fills the guarantee")
        << 7042 << co << umaLinha.arg("'2011-07-01'") << QStringList{achado(7042, "0,00 | 20.000.000,00")};
    // Two lines without issuer, of 25 and 3 millions. They are judged one by one and not added up
    // as if they shared an issuer.
    const QString semEmissor = semDpge + linha.arg(20).arg("5337", "NULL", "25000000", "'2013-06-30'")
                               + linha.arg(21).arg("5337", "''", "3000000", "'2013-06-30'")
                               + campo.arg(0).arg(7402) + campo.arg(0).arg(7404);
    // 7042 counts only the 3 millions: the 25 are above the guarantee and are dropped whole, not
    // cut to 20. For 7043 the same line still gives 25 - 20 = 5.
    QTest::newRow("7042 without issuer: a line above the guarantee adds nothing")
        << 7042 << co << semEmissor << QStringList{achado(7042, "0,00 | 3.000.000,00")};
    QTest::newRow("7043 without issuer: what passes the guarantee")
        << 7043 << co << semEmissor << QStringList{achado(7043, "0,00 | 5.000.000,00")};
    QTest::newRow("7043 field without a row: 0") << 7043 << co << "DELETE FROM ValoresCAcred2 WHERE cmpID = 7404"
                                                 << QStringList{achado(7043, "0,00 | 10.000.000,00")};

    // A DPGE line without maturity: the rules that read it through its text
    // fail; 7042 takes it as maturing before L.
    const QString semVencimento = linha.arg(20).arg("5337", "%1", "4000000", "NULL");
    // The failure itself is the expected finding. It does not begin with "E ", so ateValores
    // leaves the text whole and the number of the failing rule is checked too.
    for (const int regra : {6904, 6905, 7043})
        QTest::newRow(qPrintable(QString("%1 fails on a line without maturity").arg(regra)))
            << regra << co << semVencimento.arg("NULL") << QStringList{QString("Erro na regra V de número %1").arg(regra)};
    // The total remains the month's 20 millions although the line carries 4.
    QTest::newRow("7042 an issuer's line without maturity adds nothing")
        << 7042 << co << semVencimento.arg("'60746948000112'") << QStringList{achado(7042, "30.000.000,00 | 20.000.000,00")};
    // The same 4 millions without an issuer are counted, 20 + 4 = 24, because such lines go by
    // their own amount against the guarantee.
    QTest::newRow("7042 one without issuer within the guarantee counts")
        << 7042 << co << semVencimento.arg("NULL") << QStringList{achado(7042, "30.000.000,00 | 24.000.000,00")};

    // Non-financial issuers.
    const QString semNaoFinanceiras = "DELETE FROM BensVinculados WHERE BEMCODIGO = '4113';";
    // With no lines left, the absent sum equals a field of 0; the next row keeps the field at 10
    // and shows the absent sum as 0,00.
    QTest::newRow("6906 nothing on either side") << 6906 << co << semNaoFinanceiras + campo.arg(0).arg(7418) << QStringList();
    QTest::newRow("6906 a field without lines") << 6906 << co << semNaoFinanceiras << QStringList{achado(6906, "10,00 | 0,00")};

    // Admitted reinsurers: only the rules that every market runs.
    const QString admitida = "UPDATE ValoresCAcred2 SET entCodigo = '41234'; UPDATE BensVinculados SET ENTCODIGO = '41234';";
    for (const int regra : {6902, 6903, 7044, 6904, 6905, 7043, 6906})
        QTest::newRow(qPrintable(QString("%1 skips admitted reinsurers").arg(regra))) << regra << "41234" << admitida << QStringList();
    QTest::newRow("7041 runs for admitted reinsurers") << 7041 << "41234" << admitida << QStringList{achado(7041, "90,00 | 130,00")};
}

void TestRegrasCapitalBens::ativos()
{
    QFETCH(int, regra);
    QFETCH(QString, empresa);
    QFETCH(QString, mudanca);
    QFETCH(QStringList, achados);
    // The whole list is compared, so an empty expectation demands silence and an unexpected second
    // finding fails the row as well.
    QCOMPARE(ateValores(vek::test::achadosCapitalBens(regra, mudanca, empresa)), achados);
}

void TestRegrasCapitalBens::valorAusenteEhNumero()
{
    // What is shown "0,00" is kept as the number 0, and ERROS receives it as such.
    vek::test::TestDb db;
    // The connection is handed over by address, so db is declared before dm and outlives it.
    db.exec(QString::fromUtf8(vek::test::MesCapitalBens));
    db.exec("DELETE FROM BensVinculados WHERE BEMCODIGO = '4113'");
    TdmProcessaValidacao dm;
    dm.DefineConexao(&db.connection());
    vek::test::Execucao e;
    e.executa(dm, {}, 6906, vek::test::Marco2011, "04321");
    // QCOMPARE leaves the test when it fails, so the count guards the access to Erros[0] below.
    QCOMPARE(e.Erros.Count(), 1);
    // The type has to be checked apart from the value: an empty QVariant also converts to 0.0, and
    // the comparison after this one alone would accept it.
    QCOMPARE(e.Erros[0].ValorOp2.typeId(), QMetaType::Double);
    QCOMPARE(e.Erros[0].ValorOp2.toDouble(), 0.0);
}

void TestRegrasCapitalBens::completaZeros_data()
{
    // The second column is the minimum length: zeros are put in front until it is reached, and a
    // longer text such as "2011" is returned uncut.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QString>("resultado");
    QTest::newRow("a month") << "3" << 2 << "03";
    QTest::newRow("already two") << "11" << 2 << "11";
    QTest::newRow("longer stays") << "2011" << 2 << "2011";
    QTest::newRow("empty") << "" << 3 << "000";
}

void TestRegrasCapitalBens::completaZeros()
{
    QFETCH(QString, texto);
    QFETCH(int, tamanho);
    QFETCH(QString, resultado);
    QCOMPARE(CompletaZeros(texto, tamanho), resultado);
}

void TestRegrasCapitalBens::projecaoVigente_data()
{
    // A projection holds for twelve months counted from its start month: March 2009 to February
    // 2010. A start in January therefore ends in December of the same year, the case in which the
    // last month does not cross into the next.
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<bool>("vigente");
    QTest::newRow("March: its first month") << QDate(2009, 3, 1) << QDate(2009, 3, 1) << true;
    QTest::newRow("March: to February of the next year") << QDate(2009, 3, 1) << QDate(2010, 2, 1) << true;
    QTest::newRow("March: not the next March") << QDate(2009, 3, 1) << QDate(2010, 3, 1) << false;
    QTest::newRow("March: not before it") << QDate(2009, 3, 1) << QDate(2009, 2, 1) << false;
    QTest::newRow("January: to December of its year") << QDate(2009, 1, 1) << QDate(2009, 12, 1) << true;
    QTest::newRow("January: not the next January") << QDate(2009, 1, 1) << QDate(2010, 1, 1) << false;
    // The day of the start is ignored; here 01/02/2010 is still the twelfth month of a projection
    // begun on 15/03/2009.
    QTest::newRow("a start within a month counts as the month") << QDate(2009, 3, 15) << QDate(2010, 2, 1) << true;
    // A null date gives false instead of failing; the capital requirement relies on this case to
    // fall back on the actual values.
    QTest::newRow("no start date") << QDate() << QDate(2009, 3, 1) << false;
}

void TestRegrasCapitalBens::projecaoVigente()
{
    QFETCH(QDate, inicio);
    QFETCH(QDate, mes);
    QFETCH(bool, vigente);
    QCOMPARE(ProjecaoVigente(inicio, mes), vigente);
}

void TestRegrasCapitalBens::capitalBase()
{
    // No region at all still costs the fixed 1.200.000. The seventh flag alone adds 8.800.000 to
    // it, and all eight flags together add 13.800.000.
    QCOMPARE(CapitalBase({}), 1200000.0);
    QCOMPARE(CapitalBase({true, true, true, true, true, true, true, true}), 15000000.0);
    QCOMPARE(CapitalBase({false, false, false, false, false, false, true, false}), 10000000.0);
    QCOMPARE(RegiaoDaUF("ES"), QString("2"));
    // The state is accepted in lower case too.
    QCOMPARE(RegiaoDaUF("sp"), QString("3"));
    QCOMPARE(RegiaoDaUF("BA"), QString("1"));
    QCOMPARE(RegiaoDaOperacao("5"), QString("1"));
    QCOMPARE(RegiaoDaOperacao("8"), QString("2"));
    QCOMPARE(RegiaoDaOperacao("7"), QString("3"));
    // An unknown operating region gives an empty text and no error; the row "projected in region
    // 9" below shows such a value adding nothing.
    QCOMPARE(RegiaoDaOperacao("9"), QString());
}

void TestRegrasCapitalBens::cas_data()
{
    QTest::addColumn<bool>("correlacoes");
    QTest::addColumn<double>("esperado");
    // Worked out by cas_independente.py: with identity matrices the root of
    // 300² + 100² + 200² + 100² + 300².
    QTest::newRow("identity matrices") << false << 489.89794855663564;
    // Each correlated pair adds twice its coefficient times both risks: 2 x 0,5 x 300 x 100, 2 x
    // 0,25 x 300 x 200 and 2 x 0,5 x 100 x 300 give 30.000 each. 240.000 + 90.000 = 330.000, whose
    // root is 574,456...
    QTest::newRow("correlated risks") << true << 574.4562646538029;
}

void TestRegrasCapitalBens::cas()
{
    QFETCH(bool, correlacoes);
    QFETCH(double, esperado);
    // Two lines: one of class 2 in regions 1 and 3, one of class 5 in
    // region 1; the pairs are (class, region) in order, index 3(c - 1) + r - 1.
    auto c = std::make_unique<TRiscosSubscricao>();
    // With that formula, class 2 in region 3 is 3 x 1 + 2 = 5 and class 5 in region 1 is 3 x 4 + 0
    // = 12. Claims have no region, so their index is just the class less one.
    const size_t c2r1 = 3, c2r3 = 5, c5r1 = 12, s2 = 1, s5 = 4;
    // Value times factor gives the risks 300, 100 and 200 for the premiums, then 100 and 300 for
    // the claims, the terms of the sum quoted in cas_data.
    c->Premios[c2r1] = 1000, c->FatoresPremio[c2r1] = 0.3;
    c->Premios[c2r3] = 500, c->FatoresPremio[c2r3] = 0.2;
    c->Premios[c5r1] = 2000, c->FatoresPremio[c5r1] = 0.1;
    c->Sinistros[s2] = 400, c->FatoresSinistro[s2] = 0.25;
    c->Sinistros[s5] = 600, c->FatoresSinistro[s5] = 0.5;
    // A risk must correlate 1 with itself, otherwise its own square would be missing from the
    // variance.
    for (size_t i = 0; i < ParesPremio; ++i)
        c->CorrelacaoPremios[i][i] = 1;
    for (size_t i = 0; i < ClassesSinistro; ++i)
        c->CorrelacaoSinistros[i][i] = 1;
    // Risks without values weigh nothing, whatever their factors and correlations.
    c->FatoresPremio[0] = 9, c->CorrelacaoPremios[0][c2r1] = c->CorrelacaoPremios[c2r1][0] = 1;
    // Both halves of the matrix are filled, since it has to be symmetric for each pair to count
    // twice.
    if (correlacoes) {
        c->CorrelacaoPremios[c2r1][c2r3] = c->CorrelacaoPremios[c2r3][c2r1] = 0.5;
        c->CorrelacaoPremios[c2r1][c5r1] = c->CorrelacaoPremios[c5r1][c2r1] = 0.25;
        c->CorrelacaoSinistros[s2][s5] = c->CorrelacaoSinistros[s5][s2] = 0.5;
    }
    QCOMPARE(CapitalAdicionalSubscricao(*c), esperado);
}

void TestRegrasCapitalBens::matrizInvalida()
{
    // Correlations that make the variance negative are refused, not rooted.
    auto c = std::make_unique<TRiscosSubscricao>();
    // Two risks of 100: with -2 the variance is 10.000 + 10.000 - 2 x 2 x 10.000 = -20.000, which
    // has no real root.
    c->Premios[0] = c->Premios[1] = 100;
    c->FatoresPremio[0] = c->FatoresPremio[1] = 1;
    c->CorrelacaoPremios[0][0] = c->CorrelacaoPremios[1][1] = 1;
    c->CorrelacaoPremios[0][1] = c->CorrelacaoPremios[1][0] = -2;
    QVERIFY_THROWS_EXCEPTION(EVek, CapitalAdicionalSubscricao(*c));
    // Opposite risks correlated -1 leave a variance of nothing: zero.
    c->CorrelacaoPremios[0][1] = c->CorrelacaoPremios[1][0] = -1;
    // 10.000 + 10.000 - 2 x 10.000 = 0: the limit is still valid, so only a variance below zero
    // may raise the exception.
    QCOMPARE(CapitalAdicionalSubscricao(*c), 0.0);
}

void TestRegrasCapitalBens::itens_data()
{
    QTest::addColumn<double>("PLA");
    QTest::addColumn<double>("MS");
    QTest::addColumn<double>("CB");
    QTest::addColumn<double>("CAS");
    QTest::addColumn<QStringList>("ultimos"); // EC and what follows it
    // No regions, no values, zero factors: EC is the base capital.
    QTest::newRow("nothing but the base capital, PLA above it")
        << 1500000.0 << 0.0 << 1200000.0 << 0.0
        << QStringList{"Exigência de Capital - EC 1200000", "Suficiência de capital (% da EC) 25",
                       "Suficiência de capital (R$) 300000"};
    // The shortfall of 300.000 is 25 % of 1.200.000. The sign stays in the amount only; in the
    // percentage the word "Insuficiência" carries it.
    QTest::newRow("nothing but the base capital, PLA below it: a positive percentage")
        << 900000.0 << 0.0 << 1200000.0 << 0.0
        << QStringList{"Exigência de Capital - EC 1200000", "Insuficiência de capital (% da EC) 25",
                       "Insuficiência de capital (R$) -300000"};
    // Here MS exceeds the CMR of 1.000.000, so EC is 1.200.000. A difference of exactly 0 takes
    // the name of a sufficiency.
    QTest::newRow("PLA equal to EC: sufficiency of 0")
        << 1200000.0 << 1200000.0 << 1000000.0 << 0.0
        << QStringList{"Exigência de Capital - EC 1200000", "Suficiência de capital (% da EC) 0",
                       "Suficiência de capital (R$) 0"};
    // EC is the larger of MS and CMR: 2.000.000 against 1.200.000 + 300.000. The surplus of
    // 500.000 is measured against that EC, hence 25 %.
    QTest::newRow("MS above the CMR") << 2500000.0 << 2000000.0 << 1200000.0 << 300000.0
                                      << QStringList{"Exigência de Capital - EC 2000000",
                                                     "Suficiência de capital (% da EC) 25",
                                                     "Suficiência de capital (R$) 500000"};
    // CMR is 1.200.000 + 400.000 = 1.600.000; the PLA lacks 1.100.000 of it, and 1.100.000 /
    // 1.600.000 = 68,75 %.
    QTest::newRow("PLA between the CAS and the CMR: insufficient")
        << 500000.0 << 100000.0 << 1200000.0 << 400000.0
        << QStringList{"Exigência de Capital - EC 1600000", "Insuficiência de capital (% da EC) 68.75",
                       "Insuficiência de capital (R$) -1100000"};
    // A percentage of an EC of 0 would divide by zero, so the list ends with EC.
    QTest::newRow("EC of 0: nothing after it") << 500000.0 << 0.0 << 0.0 << 0.0
                                               << QStringList{"Exigência de Capital - EC 0"};
}

void TestRegrasCapitalBens::itens()
{
    QFETCH(double, PLA);
    QFETCH(double, MS);
    QFETCH(double, CB);
    QFETCH(double, CAS);
    QFETCH(QStringList, ultimos);
    const std::vector<TItemCapital> itens = ItensExigenciaCapital(PLA, MS, CB, CAS);
    QStringList nomes, obtidos;
    for (const TItemCapital &i : itens) {
        nomes << i.Nome;
        // Twelve significant digits keep the amounts in plain notation; the default of six would
        // turn 1200000 into 1.2e+06.
        obtidos << i.Nome + " " + QString::number(i.Valor, 'g', 12);
    }
    // The first five items have fixed names and a fixed order. This check also guarantees that the
    // fifth exists before itens[4] is read.
    QCOMPARE(nomes.mid(0, 5), QStringList({"Patrimônio Líquido Ajustado - PLA", "Margem de Solvência - MS",
                                           "Capital Base - CB", "Capital Adicional de Subscrição - CAS",
                                           "Capital Mínimo Requerido - CMR"}));
    QCOMPARE(itens[4].Valor, CB + CAS); // CMR = CB + CAS
    QCOMPARE(obtidos.mid(5), ultimos);
}

void TestRegrasCapitalBens::exigencia_data()
{
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QString>("mudanca");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("valor");
    const QString co = "04321";
    const QString cas = "Capital Adicional de Subscrição - CAS";
    const QString cb = "Capital Base - CB";
    QTest::newRow("March 2011, as worked out apart") << co << "" << cas << "406.820,14";
    QTest::newRow("no regions") << co << "DELETE FROM Regioes" << cb << "1.200.000,00";
    // Only six regions are switched on because the month already has 1 and 3, which is why its
    // base capital is 1.500.000,00 and not 1.200.000,00. A set flag is stored as -1.
    QTest::newRow("all eight regions")
        << co << "UPDATE Regioes SET rgoRegiao2 = -1, rgoRegiao4 = -1, rgoRegiao5 = -1, rgoRegiao6 = -1, "
                 "rgoRegiao7 = -1, rgoRegiao8 = -1"
        << cb << "15.000.000,00";
    // Takes away the regions, the values and the factors, leaving only the fixed part of the base
    // capital. It ends with a semicolon, so pla can append to it directly.
    const QString nada = "DELETE FROM Regioes; DELETE FROM ValoresDistRegRamo; DELETE FROM ValoresMovRamos;"
                         "UPDATE AnexoPremio SET apreFator = 0; UPDATE AnexoProvisao SET aproFator = 0;";
    QTest::newRow("nothing: CAS 0") << co << nada << cas << "0,00";
    QTest::newRow("nothing: CMR the base capital") << co << nada << "Capital Mínimo Requerido - CMR" << "1.200.000,00";
    // One value alone of class 6 gives its factor times it (annex 4: 0,25
    // by 1 in region 1, 0,95 in region 2, 0,9 in region 3; annex 5: 0,175).
    QTest::newRow("a premium of SP, region 3") << co << soValor("SP") << cas << "22.500,00";
    QTest::newRow("a premium of ES, region 2") << co << soValor("ES") << cas << "23.750,00";
    // Uses field 7292 instead of 1701, so it also shows that both fields count as premiums.
    QTest::newRow("a premium of BA, region 1") << co << soValor("BA", 7292) << cas << "25.000,00";
    QTest::newRow("a claim") << co << soValor("", 6035) << cas << "17.500,00";
    // The same premium that gave 22.500,00 is moved to the excluded line, so 0,00 can only come
    // from the exclusion.
    QTest::newRow("line 04/57 never counts")
        << co << soValor("SP") + ";UPDATE ValoresDistRegRamo SET ramCodigo = '57', graCodigo = '04'" << cas << "0,00";
    QTest::newRow("line 10/66 never counts")
        << co
        << soValor("SP")
               + ";INSERT INTO RamosSeguros (ramCodigo, graCodigo, ramNome) VALUES ('66', '10', 'Habitacional');"
                 "UPDATE ValoresDistRegRamo SET ramCodigo = '66', graCodigo = '10'"
        << cas << "0,00";
    QTest::newRow("internal model: annexes 1 and 2") << co << soValor("SP") + ";" + ModeloInterno << cas << "19.130,00";
    // The December "S" is overtaken by the "N" of January 2011, and the figure returns to the
    // 22.500,00 of the standard annexes.
    QTest::newRow("internal model: the latest answer says no")
        << co
        << soValor("SP") + ";" + ModeloInterno
               + "INSERT INTO RespostasSimNao (entcodigo, mrfmesano, qstid, RsnSimNao) VALUES ('04321', '2011-01-01', "
                 "77, 'N')"
        << cas << "22.500,00";
    QTest::newRow("internal model: table 111 not 1")
        << co << soValor("SP") + ";" + ModeloInterno + "UPDATE Respostas SET resvalor = '2'" << cas << "22.500,00";
    // March 2011 is the twelfth month from April 2010, the last one in force. Operating region 7
    // belongs to region 3, hence the same 22.500,00 as a premium of SP.
    QTest::newRow("projected from April 2010: to March 2011") << co << projecao("'2010-04-01'") << cas << "22.500,00";
    QTest::newRow("projected from March 2010: ended in February")
        << co << projecao("'2010-03-01'") << cas << "0,00";
    QTest::newRow("projected from January 2011") << co << projecao("'2011-01-01'") << cas << "22.500,00";
    // The projected premium is there but not used; the actual values take its place, and projecao
    // has deleted them.
    QTest::newRow("a start without date: actual values") << co << projecao("NULL") << cas << "0,00";
    QTest::newRow("projected in region 6") << co << projecao("'2011-01-01'", "6") << cas << "23.750,00";
    QTest::newRow("projected in region 9: no pair") << co << projecao("'2011-01-01'", "9") << cas << "0,00";
    // Changing REGWARNING must not turn the items into errors: figura finds only "A 5998" lines,
    // and exigencia checks the prefix of every line.
    QTest::newRow("warnings even as an error rule")
        << co << "UPDATE REGRAS SET REGWARNING = 'N' WHERE REGID = 5998" << "Exigência de Capital - EC" << "1.906.820,14";
    QTest::newRow("CMR above MS: EC") << co << "" << "Exigência de Capital - EC" << "1.906.820,14";
    // Field 1643 feeds the MS; at 2.500.000 it passes the CMR of 1.906.820,14 and becomes the EC.
    QTest::newRow("MS above CMR: EC")
        << co << "UPDATE ValoresBalanDemon SET vdrValor = 2500000 WHERE cmpID = 1643" << "Exigência de Capital - EC"
        << "2.500.000,00";
    // Nothing but the base capital of 1.200.000 to hold.
    const QString pla = nada + "DELETE FROM ValoresBalanDemon WHERE cmpID = 1643;"
                               "UPDATE ValoresBalanDemon SET vdrValor = %1 WHERE cmpID = 5047";
    QTest::newRow("nothing, PLA 1.500.000: sufficient")
        << co << pla.arg(1500000) << "Suficiência de capital (R$)" << "300.000,00";
    QTest::newRow("nothing, PLA 900.000: insufficient")
        << co << pla.arg(900000) << "Insuficiência de capital (% da EC)" << "25,00";
    QTest::newRow("not for pension entities") << "14321" << "" << cas << "(nenhum)";
}

void TestRegrasCapitalBens::exigencia()
{
    QFETCH(QString, empresa);
    QFETCH(QString, mudanca);
    QFETCH(QString, nome);
    QFETCH(QString, valor);
    const QStringList achados = vek::test::achadosCapitalBens(5998, mudanca, empresa);
    QCOMPARE(figura(achados, nome), valor);
    // Holds for every finding, not just the one looked up. With no findings the loop does nothing,
    // which the row for pension entities needs.
    for (const QString &a : achados)
        QVERIFY2(a.startsWith("A 5998 [ ] "), qPrintable(a));
}

void TestRegrasCapitalBens::mesInteiro()
{
    // The whole base over March 2011: one item of each rule of quadro 90
    // against the assets, the capital requirement's eight, and nothing else.
    const QStringList obtidos = ateValores(vek::test::achadosCapitalBens(0, {}));
    // Order counts: the rules of quadro 90 ascending, then the items of 5998 as
    // ItensExigenciaCapital lists them. The last figures follow from the first: 3.000.000,00 -
    // 1.906.820,14 = 1.093.179,86, which is 57,33 % of the EC.
    const QStringList esperados =
             QStringList({achado(6869, "1.000,00 | 1.002,50"),
                          achado(6902, "90,00 | 100,00"),
                          achado(6903, "210,00 | 220,00"),
                          achado(6904, "30.000.000,00 | 45.000.000,00"),
                          achado(6905, "7.000.000,00 | 5.000.000,00"),
                          achado(6906, "10,00 | 300,00"),
                          achado(7036, "1.000,00 | 1.012,50"),
                          achado(7041, "90,00 | 130,00"),
                          achado(7042, "30.000.000,00 | 20.000.000,00"),
                          achado(7043, "7.000.000,00 | 10.000.000,00"),
                          achado(7044, "210,00 | 200,00"),
                          "A 5998 [ ] 3.000.000,00 | : Patrimônio Líquido Ajustado - PLA",
                          "A 5998 [ ] 1.000.000,00 | : Margem de Solvência - MS",
                          "A 5998 [ ] 1.500.000,00 | : Capital Base - CB",
                          "A 5998 [ ] 406.820,14 | : Capital Adicional de Subscrição - CAS",
                          "A 5998 [ ] 1.906.820,14 | : Capital Mínimo Requerido - CMR",
                          "A 5998 [ ] 1.906.820,14 | : Exigência de Capital - EC",
                          "A 5998 [ ] 57,33 | : Suficiência de capital (% da EC)",
                          "A 5998 [ ] 1.093.179,86 | : Suficiência de capital (R$)"});
    QVERIFY2(obtidos == esperados, qPrintable(vek::test::diferencas(obtidos, esperados)));
}

// The tests need no window, so the main function creates a QCoreApplication only. Since the class
// with Q_OBJECT lives in this source file, the generated moc code has to be included after it.
QTEST_GUILESS_MAIN(TestRegrasCapitalBens)
#include "tst_regrascapitalbens.moc"
