// Programmed rules over the statement of results, whose values accumulate
// over the year: growth of capitalisation revenue and the loss ratios.
#include "validation/MesRegrasProgramadas.h"

#include <QtTest>
#include <tuple>

namespace {

// January is the edge of the accumulation: its values start the year, and its month before lies in
// the previous one.
const QDate Janeiro(2009, 1, 1), Fevereiro(2009, 2, 1), Marco(2009, 3, 1);

// Accumulated values of the statement: month, field, value.
QString valores(const QList<std::tuple<QString, int, int>> &linhas)
{
    // Each entry replaces what is stored: the delete clears the month and field first, so a case
    // need not know whether the data already has a row, and a repeated entry leaves only its last
    // value. An empty list gives an empty script.
    QString sql;
    for (const auto &[mes, campo, valor] : linhas)
        sql += QString("DELETE FROM ValoresBalanDemon WHERE mrfMesAno = '%1' AND cmpID = %2;"
                       "INSERT INTO ValoresBalanDemon VALUES ('04321', '%1', 'N', %2, %3);")
                   .arg(mes)
                   .arg(campo)
                   .arg(valor);
    return sql;
}

} // namespace

class TestRegrasResultados : public QObject {
    Q_OBJECT
private slots:
    void resultados_data();
    void resultados() { vek::test::comparaCasoDoMes(); }
};

void TestRegrasResultados::resultados_data()
{
    vek::test::colunasDoMes();

    // Revenue (4059) of 250 in February after 100 in January.
    const QString receita = "A 5627 [4059] %1 | %2: Receita Líquida de Capitalização no mês atual - Q23 deveria ser "
                            "menor ou igual a Excedeu em 10% da Receita Líquida de Capitalização no mês anterior - Q23";
    // The month's own revenue is 250 - 100 = 150, and the ceiling is 110% of January's 100.
    QTest::newRow("5627 February against January") << 5627 << Fevereiro << ""
                                                   << QStringList{receita.arg("150,00", "110,00")};
    // 210 - 100 = 110 equals the ceiling, and only more than that is reported.
    QTest::newRow("5627 at 110%") << 5627 << Fevereiro << valores({{"2009-02-01", 4059, 210}}) << QStringList();
    // December's own figure is 1000 - 950 = 50, so the ceiling is 55. January's 100 is taken as it
    // stands, with no December value subtracted.
    QTest::newRow("5627 January against December's own figure")
        << 5627 << Janeiro << valores({{"2008-12-01", 4059, 1000}, {"2008-11-01", 4059, 950}})
        << QStringList{receita.arg("100,00", "55,00")};
    QTest::newRow("5627 January without values") << 5627 << Janeiro
                                                 << "DELETE FROM ValoresBalanDemon WHERE cmpID = 4059" << QStringList();
    // March is 420 - 250 = 170 and February 250 - 100 = 150, which gives a ceiling of 165.
    QTest::newRow("5627 March against February's own figure") << 5627 << Marco << valores({{"2009-03-01", 4059, 420}})
                                                              << QStringList{receita.arg("170,00", "165,00")};

    // Claims (4030) of -50 in February, none in January; earned premium
    // (4027) of 100 in February after 60.
    const QString mes = "A 5618 [4030] %1 | %2: Sinistralidade no mês deveria ser menor ou igual a Excedeu o índice de "
                        "70% do Prêmio Ganho";
    // Claims are stored negative and compared without their sign: 50 against 70% of the month's
    // premium, 100 - 60 = 40, which is 28.
    QTest::newRow("5618 over 70%") << 5618 << Fevereiro << "" << QStringList{mes.arg("50,00", "28,00")};
    // February's values are replaced too, so March has claims of 50 - 20 = 30 and a premium of 100
    // - 60 = 40.
    QTest::newRow("5618 March")
        << 5618 << Marco
        << valores({{"2009-03-01", 4030, -50}, {"2009-03-01", 4027, 100}, {"2009-02-01", 4030, -20}, {"2009-02-01", 4027, 60}})
        << QStringList{mes.arg("30,00", "28,00")};
    QTest::newRow("5618 at 70%") << 5618 << Fevereiro << valores({{"2009-02-01", 4030, -28}}) << QStringList();
    // The large December values would change the result if they were subtracted; the expected
    // ceiling is 70% of January's own 60, that is 42.
    QTest::newRow("5618 January, the month's own values")
        << 5618 << Janeiro << valores({{"2009-01-01", 4030, -50}, {"2008-12-01", 4030, -1000}, {"2008-12-01", 4027, 900}})
        << QStringList{mes.arg("50,00", "42,00")};
    // A failure inside the rule is expected as a message naming the rule, not as silence.
    QTest::newRow("5618 a value that is not a number")
        << 5618 << Fevereiro << "UPDATE ValoresBalanDemon SET vdrValor = 'x' WHERE cmpID = 4030"
        << QStringList{"Erro na regra V de número 5618"};
    // The premium accumulates 60 in both months, so February's own is 0 and the claims of 50 are
    // not reported.
    QTest::newRow("5618 no premium earned in the month") << 5618 << Fevereiro << valores({{"2009-02-01", 4027, 60}})
                                                         << QStringList();

    const QString relacao = "A 5619 [4030] %1 | %2: Sinistralidade - Relação da Sinistralidade deveria ser menor ou igual "
                            "a Excedeu o índice de 10% da Sinistralidade do mês anterior";
    // February's ratio is 50 / 40 = 125%. January has no claims, so its ratio and the ceiling are
    // 0. In the next case January is 20 / 60 = 33,33%, which times 1,1 gives 36,67, and February
    // is 30 / 40 = 75%.
    QTest::newRow("5619 over 110% of the month before") << 5619 << Fevereiro << ""
                                                        << QStringList{relacao.arg("125,00", "0,00")};
    // February: January's accumulated values as they stand, not less December's.
    QTest::newRow("5619 February")
        << 5619 << Fevereiro << valores({{"2009-01-01", 4030, -20}, {"2008-12-01", 4030, -500}, {"2008-12-01", 4027, 900}})
        << QStringList{relacao.arg("75,00", "36,67")};
    // January: December's own figures, across the year.
    QTest::newRow("5619 January")
        << 5619 << Janeiro
        << valores({{"2009-01-01", 4030, -30}, {"2008-12-01", 4030, -400}, {"2008-11-01", 4030, -380},
                    {"2008-12-01", 4027, 900}, {"2008-11-01", 4027, 800}})
        << QStringList{relacao.arg("50,00", "22,00")};
    // March is 30 / 40 = 75%, below 110% of February's 125%. In the January case above, December
    // is 20 / 100 = 20%, hence its ceiling of 22.
    QTest::newRow("5619 within 110%") << 5619 << Marco << valores({{"2009-03-01", 4030, -80}, {"2009-03-01", 4027, 140}})
                                      << QStringList();
    // Without January's premium there is no ratio for the month before, so nothing is compared.
    QTest::newRow("5619 no premium earned the month before")
        << 5619 << Fevereiro << "DELETE FROM ValoresBalanDemon WHERE cmpID = 4027 AND mrfMesAno = '2009-01-01'"
        << QStringList();
}

QTEST_GUILESS_MAIN(TestRegrasResultados)
#include "tst_regrasresultados.moc"
